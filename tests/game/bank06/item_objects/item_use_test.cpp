// The item-use records' services: every record ended, the buttons marked
// again, and the frame's upkeep with its button checks, page rules and the
// run of each live record.
#include "item_objects.h"

namespace {

using iob::Bytes;

class Machine : public iob::Machine {
public:
    Machine() {
        watch("func_06_48f3");
        watch("func_06_4994");
        watch("func_1c5d");
    }
    // The service C of 06:4822, D and E as a caller might leave them.
    void service(uint8_t c, uint16_t de = 0x1234) {
        set([c, de](GBContext* x) { x->c = c; x->d = uint8_t(de >> 8); x->e = uint8_t(de); });
        gbx::Result r = call(address("func_06_4822"));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // One button's check: mask D, slot E.
    void button(uint8_t mask, uint8_t slot) {
        set([mask, slot](GBContext* x) { x->d = mask; x->e = slot; });
        gbx::Result r = call(address("func_06_48f3"));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    Bytes record(uint8_t page) const { return ram_bytes(uint16_t(page << 8), 4); }
    std::vector<std::pair<uint8_t, uint8_t>> runs() const {  // page, E
        std::vector<std::pair<uint8_t, uint8_t>> out;
        for (const gbx::Call& c : calls_of("func_06_4994")) out.push_back({c.d, c.e});
        return out;
    }
    Bytes buttons() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_06_48f3")) out.push_back(c.d);
        return out;
    }
};

TEST(ItemUse, EndEveryRecord) {
    Machine m;
    for (uint8_t page : {0xD2, 0xD3, 0xD4, 0xD5}) m.ram(uint16_t(page << 8), {0x31, 0x07, 0x00, 0x01, 0x01});
    m.ram(iob::kReactionFlags, {0xFF});
    m.ram(iob::kPoseOwners, {0x0F});
    m.ram(iob::kDirectionLock, {0x0F});
    m.ram(iob::kFrontAttack, {2});
    m.ram(iob::kForcedItem, {0x80});
    m.ram(iob::kPullState, {0x41});
    m.service(0);
    Bytes pages;
    for (const gbx::Call& c : m.calls_of("func_06_49e7")) pages.push_back(c.d);
    EXPECT_EQ(pages, (Bytes{0xD2, 0xD3, 0xD4, 0xD5}));
    for (uint8_t page : {0xD2, 0xD3, 0xD4, 0xD5}) EXPECT_EQ(m.record(page), Bytes(4, 0));
    EXPECT_EQ(m.byte(iob::kReactionFlags), 0x00);
    EXPECT_EQ(m.byte(iob::kPoseOwners), 0x00);
    EXPECT_EQ(m.byte(iob::kDirectionLock), 0x00);
    EXPECT_EQ(m.byte(iob::kFrontAttack), 0);
    EXPECT_EQ(m.byte(iob::kForcedItem), 0);
    EXPECT_EQ(m.byte(iob::kPullState), 0);
    EXPECT_EQ(m.de(), 0x1234);
    EXPECT_EQ(m.translated()->h << 8 | m.translated()->l, 0xCCEA) << "HL left at the block list's end";
}

TEST(ItemUse, MarkButtons) {
    Machine m;
    m.ram(iob::kButtonB, {0x07, 0x0C});  // B, A
    m.ram(0xD200, {0x31, 0x07, 0x00, 0x01});
    m.ram(0xD300, {0x71, 0x0C, 0x00, 0x02});
    m.ram(0xD400, {0x01, 0x17, 0x00, 0x01});
    m.ram(0xD500, {0x00, 0x0C, 0x00, 0x02});  // free: 0 whatever its id
    for (uint8_t page : {0xD0, 0xD1, 0xD6}) m.ram(uint16_t(page << 8), {0x01, 0x07, 0x00, 0x5A});  // not item-use pages
    m.service(1);
    EXPECT_EQ(m.field(0xD2, iob::kParam), 2);
    EXPECT_EQ(m.field(0xD3, iob::kParam), 1);
    EXPECT_EQ(m.field(0xD4, iob::kParam), 0);
    EXPECT_EQ(m.field(0xD5, iob::kParam), 0);
    for (uint8_t page : {0xD0, 0xD1, 0xD6}) EXPECT_EQ(m.field(page, iob::kParam), 0x5A) << std::hex << int(page);
    EXPECT_EQ(m.translated()->h << 8 | m.translated()->l, 0xD603);
    // The same item on both buttons is the B button's.
    m.ram(iob::kButtonB, {0x07, 0x07});
    m.service(1);
    EXPECT_EQ(m.field(0xD2, iob::kParam), 2);
}

TEST(ItemUse, ButtonCheck) {
    struct Case {
        const char* what;
        uint8_t item;              // in the A button's slot
        uint8_t other;             // in the B button's
        uint8_t held, pressed;
        std::vector<std::pair<uint8_t, Bytes>> records;  // already there
        uint8_t override_, equipped;
        uint8_t page;              // 0 = none made
        Bytes made;
    } cases[] = {
        {"rule 3 on a press", 0x07, 0, 0x00, 0x01, {}, 0, 0xFF, 0xD2, {0x31, 0x07, 0x00, 0x01}},
        {"a press item only held", 0x07, 0, 0x01, 0x00, {}, 0, 0xFF, 0, {}},
        {"a held item", 0x16, 0, 0x01, 0x00, {}, 0, 0xFF, 0xD2, {0x11, 0x16, 0x00, 0x01}},
        {"rule 0", 0x04, 0, 0x01, 0x01, {}, 0, 0xFF, 0, {}},
        {"not an item-use id", 0x20, 0, 0x01, 0x01, {}, 0, 0xFF, 0, {}},
        {"rule 5", 0x0E, 0, 0x00, 0x01, {}, 0, 0xFF, 0xD5, {0x01, 0x0E, 0x00, 0x01}},
        {"rule 5, D500 in use", 0x0E, 0, 0x00, 0x01, {{0xD5, {0x01, 0x01}}}, 0, 0xFF, 0, {}},
        {"rule 1", 0x17, 0, 0x00, 0x01, {}, 0, 0xFF, 0xD3, {0x01, 0x17, 0x00, 0x01}},
        {"rule 1, D300 in use", 0x17, 0, 0x00, 0x01, {{0xD3, {0x01, 0x06}}}, 0, 0xFF, 0xD4, {0x01, 0x17, 0x00, 0x01}},
        {"rule 1, both in use", 0x17, 0, 0x00, 0x01, {{0xD3, {0x01, 0x06}}, {0xD4, {0x01, 0x0D}}}, 0, 0xFF, 0, {}},
        {"rule 2", 0x06, 0, 0x00, 0x01, {{0xD3, {0x01, 0x17}}}, 0, 0xFF, 0xD4, {0x01, 0x06, 0x00, 0x01}},
        {"rule 2, one on D300", 0x06, 0, 0x00, 0x01, {{0xD3, {0x01, 0x06}}}, 0, 0xFF, 0, {}},
        {"rule 2, one on D400", 0x06, 0, 0x00, 0x01, {{0xD4, {0x01, 0x06}}}, 0, 0xFF, 0, {}},
        {"rule 2, its id on a free D400", 0x06, 0, 0x00, 0x01, {{0xD3, {0x01, 0x01}}, {0xD4, {0x00, 0x06}}}, 0, 0xFF, 0,
         {}},
        {"rule 3 over a lower one", 0x0C, 0, 0x00, 0x01, {{0xD2, {0x31, 0x07, 0x05, 0x02}}}, 0, 0xFF, 0xD2,
         {0x71, 0x0C, 0x00, 0x01}},
        {"rule 3 over an equal one", 0x07, 0, 0x00, 0x01, {{0xD2, {0x31, 0x07, 0x05, 0x02}}}, 0, 0xFF, 0xD2,
         {0x31, 0x07, 0x00, 0x01}},
        {"rule 3 under a higher one", 0x07, 0, 0x00, 0x01, {{0xD2, {0x71, 0x0C, 0x05, 0x02}}}, 0, 0xFF, 0, {}},
        {"rule 3 one under", 0x07, 0, 0x00, 0x01, {{0xD2, {0x32, 0x07, 0x05, 0x02}}}, 0, 0xFF, 0, {}},
        {"empty, override", 0x00, 0x07, 0x00, 0x01, {}, 1, 0xFF, 0xD2, {0x01, 0x02, 0x00, 0x01}},
        {"empty, bare hands", 0x00, 0x00, 0x00, 0x01, {}, 0, 0x0B, 0xD2, {0x01, 0x02, 0x00, 0x01}},
        {"empty, bare hands 0x3D", 0x00, 0x00, 0x00, 0x01, {}, 0, 0x3D, 0xD2, {0x01, 0x02, 0x00, 0x01}},
        {"empty, the other slot holds one", 0x00, 0x07, 0x00, 0x01, {}, 0, 0x0B, 0, {}},
        {"empty", 0x00, 0x00, 0x00, 0x01, {}, 0, 0xFF, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(iob::kButtonB, {c.other, c.item});
        m.ram(iob::kInputHeld, {c.held, c.pressed});
        m.ram(0xCCC9, {c.override_});
        m.ram(iob::kEquipped, {c.equipped});
        m.ram(iob::kPullState, {0x41});
        m.ram(iob::kForcedItem, {0x05});
        for (const auto& [page, bytes] : c.records) m.ram(uint16_t(page << 8), bytes);
        const uint8_t serial[2] = {m.io(0xFF01), m.io(0xFF02)};
        m.button(0x01, 0x81);
        EXPECT_EQ(m.io(0xFF01), serial[0]) << "no stray store into the I/O registers";
        EXPECT_EQ(m.io(0xFF02), serial[1]);
        for (uint8_t page : {0xD2, 0xD3, 0xD4, 0xD5}) {
            Bytes before(4, 0);
            for (const auto& r : c.records)
                if (r.first == page) std::copy(r.second.begin(), r.second.end(), before.begin());
            // A refused start leaves the record it was refused for alone.
            EXPECT_EQ(m.record(page), page == c.page ? c.made : before) << std::hex << int(page);
        }
        // Only a rule-3 start clears the pull and a forced state.
        const bool took_d2 = c.page == 0xD2;  // every such item has rule 3
        EXPECT_EQ(m.byte(iob::kPullState), took_d2 ? 0x00 : 0x41);
        EXPECT_EQ(m.byte(iob::kForcedItem), took_d2 ? 0x00 : 0x05);
        EXPECT_EQ(m.ram_bytes(iob::kInputHeld, 2), (Bytes{c.held, c.pressed})) << "a refusal writes nothing";
        EXPECT_EQ(m.calls_of("func_1c5d").size(), 0u);
    }
}

// The B button's check: the same rules by its own slot, C680, the A
// button's slot being the other one; an id past the table makes nothing.
TEST(ItemUse, ButtonCheckOfB) {
    struct Case {
        const char* what;
        uint8_t item, other;  // B's slot, A's
        uint8_t override_, equipped;
        bool made;
    } cases[] = {
        {"empty, bare hands", 0x00, 0x00, 0, 0x0B, true},
        {"empty, the other slot holds one", 0x00, 0x07, 0, 0x0B, false},
        {"empty, override", 0x00, 0x07, 1, 0xFF, true},
        {"empty", 0x00, 0x00, 0, 0xFF, false},
        {"past the table", 0x22, 0x00, 0, 0xFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(0xC67F, {0x00, c.item, c.other});
        m.ram(iob::kInputHeld, {0x00, 0x02});
        m.ram(0xCC21, {0xFF});  // the input byte item 0x22's row would name
        m.ram(0xCCC9, {c.override_});
        m.ram(iob::kEquipped, {c.equipped});
        m.button(0x02, 0x80);
        EXPECT_EQ(m.record(0xD2), c.made ? (Bytes{0x01, 0x02, 0x00, 0x02}) : Bytes(4, 0));
        for (uint8_t page : {0xD3, 0xD4, 0xD5}) EXPECT_EQ(m.record(page), Bytes(4, 0));
    }
}

// The frame's upkeep before any record runs, and what is left after.
TEST(ItemUse, Upkeep) {
    for (uint8_t timer : {0, 1, 5}) {
        SCOPED_TRACE(int(timer));
        Machine m;
        m.ram(iob::kBlockTimer, {timer});
        m.ram(iob::kReactionFlags, {0xA5});
        m.ram(iob::kFrontAttack, {2});
        m.set([](GBContext* x) { x->hram[0xAC - 0x80] = 0x40; x->hram[0xAD - 0x80] = 0xD7; });
        m.service(2);
        EXPECT_EQ(m.byte(iob::kBlockTimer), timer ? timer - 1 : 0);
        EXPECT_EQ(m.byte(iob::kReactionFlags), 0x05);
        EXPECT_EQ(m.byte(iob::kFrontAttack), 0);
        EXPECT_EQ(m.hram(0xFFAC), 0x00);
        EXPECT_EQ(m.hram(0xFFAD), 0xD0);
        EXPECT_EQ(m.translated()->d, 0xD0);
    }
}

TEST(ItemUse, WhichButtonsAreTested) {
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
        bool side_view;
        Bytes buttons;
    } cases[] = {
        {"both", 0xC000, 0, false, {0x01, 0x02}},
        {"a ground effect", iob::kGroundEffect, 2, false, {}},
        {"a ground effect in side view", iob::kGroundEffect, 2, true, {0x02}},
        {"side view alone", 0xC000, 0, true, {0x01, 0x02}},
        {"item use off", iob::kFrameStatus, 0x80, false, {}},
        {"airborne", iob::kAirborne, 0x80, false, {}},
        {"airborne, low bits", iob::kAirborne, 0x01, false, {0x01, 0x02}},
        {"an item block", iob::kBlockFrame, 1, false, {}},
        {"carrying", iob::kCarryState, 0x83, false, {}},
        {"facing up held", iob::kFaceUp, 0xFF, false, {}},
        {"forced, going", iob::kForcedItem, 0x80, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        if (c.address != 0xC000) m.ram(c.address, {c.value});
        m.ram(iob::kRoomProperties, {uint8_t(c.side_view ? 0x20 : 0x00)});
        m.service(2);
        EXPECT_EQ(m.buttons(), c.buttons);
    }
}

// Two of the blockers at once still block (the test joins them by OR).
TEST(ItemUse, TwoBlockersAtOnce) {
    const std::pair<uint16_t, uint16_t> pairs[] = {{iob::kFrameStatus, iob::kAirborne}, {iob::kBlockFrame, iob::kCarryState}};
    for (const auto& [first, second] : pairs) {
        SCOPED_TRACE(testing::Message() << std::hex << first);
        Machine m;
        const uint8_t value = first == iob::kFrameStatus ? 0x80 : 0x01;
        m.ram(first, {value});
        m.ram(second, {value});
        m.service(2);
        EXPECT_EQ(m.buttons(), Bytes{});
    }
}

// A and B pressed together: A's item is made first, and B's may then take
// its page under rule 3; both run in the same frame, in page order, E = 0.
TEST(ItemUse, BothButtonsAndTheRun) {
    Machine m;
    m.ram(iob::kButtonB, {0x09, 0x09});  // rule 0: no record
    m.ram(iob::kInputPressed, {0x03});
    m.ram(0xD400, {0x01, 0x0B, 0x00, 0x02});
    m.ram(iob::kFrameStatus, {0x0F});
    m.ram(0xD1FF, {0x01});  // the byte before D200 is no record
    m.set([](GBContext* x) { x->hram[0xAC - 0x80] = 0x40; x->hram[0xAD - 0x80] = 0xD7; });
    m.service(2);
    // The handler (id 0x0B's, the end) runs as class 0x00 of its page.
    ASSERT_EQ(m.calls_of("func_06_49e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_06_49e7")[0].hram[0xAC - 0x80], 0x00);
    EXPECT_EQ(m.calls_of("func_06_49e7")[0].hram[0xAD - 0x80], 0xD4);
    EXPECT_EQ(m.buttons(), (Bytes{0x01, 0x02}));
    // Item 0x09 has rule 0: nothing is made; the record on D400 runs alone.
    ASSERT_EQ(m.runs().size(), 1u);
    EXPECT_EQ(m.runs()[0], (std::pair<uint8_t, uint8_t>{0xD4, 0x00}));
    EXPECT_EQ(m.byte(iob::kFrameStatus), 0x0B) << "the running page's bit goes";
    EXPECT_EQ(m.record(0xD4), Bytes(4, 0));

    Machine n;
    n.ram(iob::kButtonB, {0x0C, 0x07});  // B 0x0C (priority 7), A 0x07 (3)
    n.ram(iob::kInputPressed, {0x03});
    n.ram(0xD300, {0x01, 0x09});
    n.ram(0xD500, {0x01, 0x0B});
    n.ram(iob::kFrameStatus, {0x7F});
    n.service(2);
    std::vector<std::pair<uint8_t, uint8_t>> runs = {{0xD2, 0}, {0xD3, 0}, {0xD5, 0}};
    EXPECT_EQ(n.runs(), runs);
    EXPECT_EQ(n.field(0xD2, iob::kId), 0x0C) << "B's item took the page from A's";
    EXPECT_EQ(n.field(0xD2, iob::kParam), 0x02);
    EXPECT_EQ(n.byte(iob::kFrameStatus), 0x74) << "the bits of D2, D3 and D5 go";

    // A alone: A's own slot, C681.
    Machine a;
    a.ram(iob::kButtonB, {0x09, 0x07});
    a.ram(iob::kInputPressed, {0x01});
    a.service(2);
    EXPECT_EQ(a.record(0xD2), (Bytes{0x31, 0x07, 0x00, 0x01}));
}

// The handler table has words for ids 0x00-0x1F alone: a record of a
// higher id is left alone (its page's frame bit goes all the same); id
// 0x1F, the last, runs its handler, the end.
TEST(ItemUse, IdsPastTheTableAreLeftAlone) {
    Machine m;
    m.ram(0xD300, {0x01, 0x20, 0x00, 0x01, 0x03});
    m.ram(0xD400, {0x01, 0xFF, 0x00, 0x02, 0x03});
    m.ram(0xD500, {0x01, 0x1F});
    m.ram(iob::kFrameStatus, {0x0F});
    const Bytes d3 = m.ram_bytes(0xD300, 0x40), d4 = m.ram_bytes(0xD400, 0x40);
    m.service(2);
    std::vector<std::pair<uint8_t, uint8_t>> runs = {{0xD3, 0}, {0xD4, 0}, {0xD5, 0}};
    EXPECT_EQ(m.runs(), runs);
    EXPECT_EQ(m.ram_bytes(0xD300, 0x40), d3);
    EXPECT_EQ(m.ram_bytes(0xD400, 0x40), d4);
    ASSERT_EQ(m.calls_of("func_06_49e7").size(), 1u);
    EXPECT_EQ(m.calls_of("func_06_49e7")[0].d, 0xD5);
    EXPECT_EQ(m.byte(iob::kFrameStatus), 0x01) << "the bits of D3, D4 and D5 go";
    // An id with bit 7 runs the handler of its low seven bits, as the RST
    // reads it.
    Machine h;
    h.ram(0xD300, {0x01, 0x9F, 0x00, 0x01, 0x03});
    h.ram(iob::kFrameStatus, {0x0F});
    h.service(2);
    ASSERT_EQ(h.calls_of("func_06_49e7").size(), 1u);
    EXPECT_EQ(h.calls_of("func_06_49e7")[0].d, 0xD3);
}

TEST(ItemUse, ForcedStart) {
    Machine m;
    m.ram(0xD300, {0x01, 0x17, 0x00, 0x01});
    m.ram(iob::kForcedItem, {0xFF});
    m.ram(iob::kPullState, {0x41});
    m.ram(iob::kInputPressed, {0x03});
    m.ram(iob::kButtonB, {0x07, 0x07});
    m.service(2);
    EXPECT_EQ(m.buttons(), Bytes{}) << "no button starts an item";
    EXPECT_EQ(m.field(0xD3, iob::kEnabled), 0x00) << "every record was ended first";
    EXPECT_EQ(m.byte(iob::kForcedItem), 0x80);
    EXPECT_EQ(m.field(0xD2, iob::kEnabled), 0xF1);
    EXPECT_EQ(m.byte(iob::kPullState), 0x00);
    ASSERT_EQ(m.runs().size(), 1u);
    EXPECT_EQ(m.runs()[0].first, 0xD2);
    EXPECT_EQ(m.calls_of("func_06_4994")[0].c, 0xF1) << "its first run has the start's rule byte in C";
    EXPECT_EQ(m.field(0xD2, iob::kId), 0x05);
    EXPECT_EQ(m.field(0xD2, iob::kParam), 0xFF);

    // Once going, no new start: the records there run on.
    Machine n;
    n.ram(0xD300, {0x01, 0x0B});
    n.ram(iob::kForcedItem, {0x80});
    n.service(2);
    EXPECT_EQ(n.runs(), (std::vector<std::pair<uint8_t, uint8_t>>{{0xD3, 0}}));
    EXPECT_EQ(n.record(0xD2), Bytes(4, 0));
}

TEST(ItemUse, ItemsDisabled) {
    struct Case {
        uint8_t carry, pressed;
        bool searched;
    } cases[] = {{0x00, 0x01, true}, {0x00, 0x02, true}, {0x00, 0x00, false}, {0x41, 0x01, false},
                   {0x81, 0x01, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.carry) << " " << int(c.pressed));
        Machine m;
        m.ram(iob::kItemsDisabled, {1});
        m.ram(iob::kCarryState, {c.carry});
        m.ram(iob::kInputPressed, {c.pressed});
        m.ram(iob::kButtonB, {0x07, 0x07});
        m.ram(0xD300, {0x01, 0x09});
        m.ram(iob::kHeldId, {0x5A});
        m.set([](GBContext* x) { x->hram[0xAD - 0x80] = 0xD7; });
        m.service(2, 0x5566);
        EXPECT_EQ(m.runs().size(), 0u);
        EXPECT_EQ(m.buttons(), Bytes{});
        EXPECT_EQ(m.calls_of("func_1c5d").size(), c.searched ? 1u : 0u);
        EXPECT_EQ(m.byte(iob::kCarryState), c.carry) << "nothing in reach";
        EXPECT_EQ(m.byte(iob::kHeldId), 0x5A) << "no id kept";
        EXPECT_EQ(m.hram(0xFFAD), 0xD7);
        EXPECT_EQ(m.translated()->d, 0x55);
    }
    // A candidate in reach is taken up.
    Machine m;
    m.ram(iob::kItemsDisabled, {1});
    m.ram(iob::kInputPressed, {0x01});
    m.ram(0xD000, {0x01, 0x00});
    m.ram(0xD00B, {0x50, 0x00, 0x50});
    m.ram(0xD026, {4, 4});
    m.ram(0xD900, {0x01, 0x03});
    m.ram(0xD90B, {0x4A, 0x00, 0x50});
    m.ram(0xD926, {4, 4});
    m.ram(0xCC8E, {0x00, 0xD9});
    m.set([](GBContext* x) { x->hram[0xAD - 0x80] = 0xD7; });
    m.service(2);
    EXPECT_EQ(m.byte(iob::kCarryState), 0x83);
    EXPECT_EQ(m.ram_bytes(0xD018, 2), (Bytes{0x00, 0xD9}));
    EXPECT_EQ(m.byte(iob::kHeldId), 0x03) << "its id kept";
    // and nothing else: no record runs after the pick-up.
    EXPECT_EQ(m.runs().size(), 0u);
    EXPECT_EQ(m.hram(0xFFAD), 0xD7);
}

} // namespace
