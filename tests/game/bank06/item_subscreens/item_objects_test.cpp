// The item-use records of pages D2-D5: the common start and its table, the
// linked record, the cancel check, the end, the held attack and the poses.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// Every animation of D000's list (id 0) is one entry of 8 ticks with param
// 0x06, then one with 0x86: the pose ends in the run after the eighth tick.
class Machine : public is::Machine {
public:
    Machine() {
        Bytes words, entries;
        for (int i = 0; i < 0x38; i++) {
            const uint16_t at = uint16_t(0x7000 + 6 * i);
            words.insert(words.end(), {uint8_t(at), uint8_t(at >> 8)});
            entries.insert(entries.end(), {0x08, uint8_t(i), 0x06, 0x7F, uint8_t(i), 0x86});
        }
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, entries);
        ram(0xCC47, {0xFF});  // no d-pad angle: the turn keeps the direction
    }
    // An item-use record as the runner makes it.
    void item(uint8_t page, uint8_t id, uint8_t enabled = 0x01, uint8_t param = 0x02) {
        ram(uint16_t(page << 8), {enabled, id, 0, param, 0});
    }
    uint16_t linked(uint8_t page) const { return uint16_t(byte(uint16_t(page << 8 | 0x18)) | byte(uint16_t(page << 8 | 0x19)) << 8); }
    std::vector<uint8_t> started() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_06_4408")) out.push_back(c.a);
        return out;
    }
};

TEST(ItemObjects, CommonStartTakesItsRow) {
    struct Case {
        uint8_t id;
        bool second;            // D100 controlled
        uint16_t linked;
        uint8_t priority;
        bool flagged;
        uint8_t animation;
    } cases[] = {
        {0x00, false, 0xD000, 0, false, 0x00}, {0x02, false, 0xD600, 5, true, 0x21},
        {0x02, true, 0xD600, 5, true, 0x25},   {0x0C, true, 0xD600, 7, true, 0x27},
        {0x03, true, 0xD000, 3, false, 0x12},  {0x0E, false, 0xD000, 7, false, 0x1B},
        {0x15, true, 0xD000, 3, true, 0x1A},   {0x16, true, 0xD000, 4, false, 0x14},
        {0x1E, false, 0xD600, 6, true, 0x22},  {0x19, true, 0xD000, 2, true, 0x25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << (c.second ? " second" : ""));
        Machine m;
        m.ram(is::kControlled, {uint8_t(c.second ? 0xD1 : 0xD0)});
        m.ram(is::kReactionFlags, {0x02, 0xA0, 0x08});
        m.item(0xD4, c.id);
        m.ram(0xD418, {0x77});  // a stale low byte of the link, cleared
        m.run("func_06_52e2", 0xD4);
        EXPECT_EQ(m.field(0xD4, is::kState), 1);
        EXPECT_EQ(m.linked(0xD4), c.linked);
        EXPECT_EQ(m.field(0xD4, is::kLocal3F), c.priority);
        EXPECT_EQ(m.byte(is::kReactionFlags), c.flagged ? 0x46 : 0x02);
        EXPECT_EQ(m.byte(is::kPoseOwners), 0xA4);
        EXPECT_EQ(m.byte(is::kDirectionLock), 0x0C);
        EXPECT_EQ(m.field(0xD4, is::kLocal30), c.animation);
        EXPECT_EQ(m.field(0xD4, is::kAnimCounter), 0x08) << "the first entry at once";
        EXPECT_EQ(m.t()->e, 0x31);
    }
}

TEST(ItemObjects, TheTableRowsOfTheUnusedIds) {
    // The rows no handler reads still lie in the table, byte for byte.
    Machine m;
    const Bytes rows = {0x00, 0x00, 0x00, 0x00, 0xD6, 0x21, 0x30, 0x12, 0xD6, 0x22, 0xE6, 0x22, 0xB0, 0x21,
                        0xD6, 0x22, 0x60, 0x00, 0x80, 0x00, 0xF6, 0x21, 0x80, 0x00, 0xF6, 0x23, 0x30, 0x21,
                        0x70, 0x1B, 0xC6, 0x21, 0x80, 0x00, 0x70, 0x1E, 0x80, 0x00, 0xC6, 0x21, 0x80, 0x00,
                        0xB0, 0x1A, 0x40, 0x14, 0x80, 0x00, 0x80, 0x00, 0xA0, 0x21, 0x80, 0x00, 0x80, 0x00,
                        0x80, 0x00, 0x80, 0x00, 0xE6, 0x22};
    const gbx::Label& table = m.label("item_object_setup_table");
    const gbx::Image image = gbx_test_image();
    EXPECT_EQ(Bytes(image.rom + 6 * 0x4000 + (table.address - 0x4000),
                    image.rom + 6 * 0x4000 + (table.address - 0x4000) + rows.size()),
              rows);
}

TEST(ItemObjects, LinkedRecordOrTheEnd) {
    struct Case {
        uint8_t code;     // high byte of related_object2 before
        bool made;
    } cases[] = {{0xD6, true}, {0x01, false}, {0xD0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        Machine m;
        m.item(0xD3, 0x15);
        m.ram(0xD318, {0x00, c.code});
        m.ram(is::kReactionFlags, {0x22, 0x02, 0x02});
        m.ram(0xD600, {0x05, 0x33});
        m.run("calls_linked_record", 0xD3);
        ASSERT_EQ(m.calls_of("probe").size(), 1u) << "a caller goes on either way";
        const gbx::Call& p = m.calls_of("probe")[0];
        if (c.made) {
            EXPECT_FALSE(p.cy);
            const uint8_t page = c.code == 0xD6 ? 0xD6 : 0xD7;
            EXPECT_EQ(m.linked(0xD3), page << 8);
            EXPECT_EQ(m.field(page, is::kEnabled), c.code == 0xD6 ? 0x06 : 0x01);
            EXPECT_EQ(m.field(page, is::kId), 0x15);
            EXPECT_EQ(m.ram_bytes(uint16_t(page << 8 | 0x16), 2), (Bytes{0x00, 0xD3}));
            EXPECT_EQ(m.field(0xD3, is::kEnabled), 0x01);
        } else {
            EXPECT_EQ(p.hl(), 0xCCEA) << "where the block-list scan stops";
            EXPECT_EQ(m.ram_bytes(0xD300, 0x40), Bytes(0x40, 0));
            EXPECT_EQ(m.ram_bytes(is::kReactionFlags, 3), (Bytes{0x00, 0x00, 0x00}));
            EXPECT_EQ(m.ram_bytes(0xD600, 2), (Bytes{0x05, 0x33}));
        }
    }
}

TEST(ItemObjects, CancelCheck) {
    struct Case {
        uint8_t frame_status, face_up, block_frame, block_timer, state;
        bool goes_on;
        bool sound;
    } cases[] = {
        {0x00, 0x00, 0x00, 0x00, 0, true, false},
        {0x7F, 0xFE, 0x00, 0x00, 1, true, false},
        {0x80, 0x00, 0x00, 0x00, 0, false, false},  // item use off: silent
        {0x00, 0xFF, 0x00, 0x00, 0, false, false},
        {0x00, 0x00, 0x00, 0x03, 0, false, true},   // blocked in the first run
        {0x00, 0x00, 0x01, 0x00, 0, false, true},
        {0x00, 0x00, 0x01, 0x00, 1, false, false},  // blocked later: silent
        {0xC1, 0x00, 0x00, 0x00, 0, false, false},  // other bits beside bit 7
        {0x00, 0x00, 0x01, 0x01, 0, false, true},   // frame and timer alike
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.frame_status) << " " << int(c.face_up) << " "
                                        << int(c.block_frame) << " " << int(c.block_timer) << " " << int(c.state));
        Machine m;
        m.item(0xD2, 0x07, 0x31, 0x01);
        m.field(0xD2, is::kState, c.state);
        m.ram(is::kFrameStatus, {c.frame_status});
        m.ram(is::kFaceUp, {c.face_up});
        m.ram(is::kBlockFrame, {c.block_frame});
        m.ram(is::kBlockTimer, {c.block_timer});
        m.ram(is::kForcedItem, {0x80});
        m.run("runs_cancel_check");
        EXPECT_EQ(m.calls_of("probe").size(), c.goes_on ? 1u : 0u);
        EXPECT_EQ(m.sounds(), c.sound ? Bytes{0x5A} : Bytes{});
        EXPECT_EQ(m.byte(is::kForcedItem), c.goes_on ? 0x80 : 0x00) << "cleared on every cancel";
        EXPECT_EQ(m.field(0xD2, is::kId), c.goes_on ? 0x07 : 0x00);
    }
}

TEST(ItemObjects, EndClearsThePagesBitsOnly) {
    // Two flagged records on D2 and D4; the one on D2 ends as a handler
    // (id 0x09's table entry) and leaves its linked record D600.
    Machine m;
    m.item(0xD4, 0x02);
    m.run("func_06_52e2", 0xD4);
    m.item(0xD2, 0x13);
    m.run("func_06_52e2", 0xD2);
    EXPECT_EQ(m.byte(is::kReactionFlags), 0x55);
    m.ram(0xD600, {0x01, 0x13});
    m.field(0xD2, is::kId, 0x09);
    m.run("func_06_49e7", 0xD2);
    EXPECT_EQ(m.ram_bytes(is::kReactionFlags, 3), (Bytes{0x44, 0x04, 0x04}));
    EXPECT_EQ(m.ram_bytes(0xD200, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.ram_bytes(0xD600, 2), (Bytes{0x01, 0x13}));
    EXPECT_EQ(m.field(0xD4, is::kId), 0x02);
    // The variant for a record named by H keeps DE.
    m.set([](GBContext* x) { x->h = 0xD4; x->d = 0x12; x->e = 0x34; });
    gbx::Result r = m.call(m.address("func_06_49f5"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.de(), 0x1234);
    EXPECT_EQ(m.ram_bytes(is::kReactionFlags, 3), (Bytes{0x00, 0x00, 0x00}));
    EXPECT_EQ(m.field(0xD4, is::kEnabled), 0);
}

TEST(ItemObjects, PosePlaysToItsEnd) {
    // Both states that play the pose: an entry of param 0x86 loaded in one run
    // ends the record in the next.
    for (const char* state : {"func_06_4dc7", "func_06_4a97"}) {
        SCOPED_TRACE(state);
        Machine m;
        m.item(0xD3, 0x02);
        m.run("func_06_52e2", 0xD3);
        int runs = 0;
        while (m.field(0xD3, is::kId) != 0 && runs < 20) {
            m.run(state, 0xD3);
            runs++;
        }
        EXPECT_EQ(runs, 9) << "8 ticks, then the end";
        EXPECT_EQ(m.calls_of("func_06_4414").size(), 0u) << "no tick in the last run";
    }
}

TEST(ItemObjects, HeldAttack) {
    struct Case {
        uint8_t held, controlled, ground_effect, frame_status, other;
        bool alive, attack;
    } cases[] = {
        {0x01, 0xD0, 0, 0x00, 0, true, true},
        {0x03, 0xD0, 0, 0x7F, 0, true, true},
        {0x01, 0xD0, 0, 0x00, 0x01, true, false},  // another record: no box
        {0x02, 0xD0, 0, 0x00, 0, false, false},    // its button let go
        {0x01, 0xD1, 0, 0x00, 0, false, false},
        {0x01, 0xD0, 1, 0x00, 0, false, false},
        {0x01, 0xD0, 0, 0x80, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.held) << " " << int(c.controlled) << " " << int(c.ground_effect)
                                        << " " << int(c.frame_status) << " " << int(c.other));
        Machine m;
        m.item(0xD5, 0x01, 0x01, 0x01);
        m.ram(0xD300, {c.other});
        m.ram(is::kInputHeld, {c.held});
        m.ram(is::kControlled, {c.controlled});
        m.ram(0xCC78, {c.ground_effect});
        m.ram(is::kFrameStatus, {c.frame_status});
        m.ram(0xC6A9, {0x02});
        m.ram(is::kFrontAttack, {0x55});
        for (int run = 0; run < 2; run++) {
            m.set([](GBContext* x) { x->l = 0xFC; });  // as the handler table's jump leaves it
            m.run("func_06_49fc", 0xD5);
            EXPECT_EQ(m.calls_of("func_2aab").size(), 0u) << "no pose";
            EXPECT_EQ(m.field(0xD5, is::kId), c.alive ? 0x01 : 0x00);
            EXPECT_EQ(m.byte(is::kFrontAttack), c.attack ? 0x02 : c.alive ? 0x55 : 0x00);
            EXPECT_EQ(m.sounds(), run == 0 && c.attack ? Bytes{0x76} : Bytes{}) << "run " << run;
            EXPECT_EQ(m.field(0xD5, is::kState), c.attack ? 1 : 0);
        }
    }
}

TEST(ItemObjects, PoseItemsSetUp) {
    struct Case {
        const char* handler;
        uint8_t id, equipped, controlled, ground_type;
        uint8_t enabled, animation, sub_id;
    } cases[] = {
        {"func_06_4a6b", 0x02, 0x05, 0xD0, 0, 0xFF, 0x21, 0},
        {"func_06_4a6b", 0x02, 0x0B, 0xD0, 0, 0xFF, 0x34, 1},
        {"func_06_4a6b", 0x02, 0x0B, 0xD1, 0, 0xFF, 0x35, 1},
        {"func_06_4a40", 0x07, 0x0B, 0xD0, 8, 0xFF, 0x22, 0},
        {"func_06_4a40", 0x07, 0x0B, 0xD0, 7, 0x31, 0x22, 0},  // replaceable
        {"func_06_4a4b", 0x0C, 0x05, 0xD0, 0, 0xFF, 0x23, 0},
        {"func_06_4a4e", 0x1E, 0x05, 0xD1, 0, 0xFF, 0x26, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handler << " " << int(c.equipped) << " " << int(c.controlled) << " "
                                        << int(c.ground_type));
        Machine m;
        m.item(0xD2, c.id, 0x31);
        m.ram(is::kEquipped, {c.equipped});
        m.ram(is::kControlled, {c.controlled});
        m.ram(is::kGroundType, {c.ground_type});
        m.ram(0xD600, {0x00, 0x00, 0x07});
        const uint8_t ram_bank = m.translated()->ram_bank;
        m.run(c.handler);
        EXPECT_EQ(m.translated()->ram_bank, ram_bank) << "no stray store into the mapper";
        EXPECT_EQ(m.field(0xD2, is::kEnabled), c.enabled);
        EXPECT_EQ(m.field(0xD2, is::kState), 1);
        EXPECT_EQ(m.started().back(), c.animation);
        EXPECT_EQ(m.field(0xD2, is::kLocal30), c.animation);
        EXPECT_EQ(m.calls_of("func_2aab").size(), 1u);
        EXPECT_EQ(m.linked(0xD2), 0xD600);
        EXPECT_EQ(m.ram_bytes(0xD600, 3), (Bytes{0x01, c.id, c.sub_id}));
        EXPECT_EQ(m.started().size(), c.animation >= 0x34 ? 2u : 1u) << "the start's animation once";
        EXPECT_EQ(m.byte(is::kBlockTimer), 0x00);
    }
}

// Item 0x0B equipped but no linked record made (id 0x00's any free page, all
// in use): the pose is 0x35 for the second character all the same, and
// nothing counts a sub_id up.
TEST(ItemObjects, PoseItemWithoutItsRecord) {
    Machine m;
    m.item(0xD2, 0x00, 0x31);
    m.ram(is::kEquipped, {0x0B});
    m.ram(is::kControlled, {0xD1});
    for (uint8_t page = 0xD7; page <= 0xDB; page++) m.ram(uint16_t(page << 8), {0x01, 0x11});
    m.ram(0xDC00, {0x01, 0x11, 0x00});
    m.run("func_06_4a6b");
    EXPECT_EQ(m.started().back(), 0x35);
    EXPECT_EQ(m.field(0xD2, is::kSubId), 0x00);
    EXPECT_EQ(m.ram_bytes(0xD218, 2), (Bytes{0x00, 0xD0}));
    EXPECT_EQ(m.ram_bytes(0xDC00, 3), (Bytes{0x01, 0x11, 0x00}));
}

// Each pose item by its state byte alone: state 0 sets up (and turns),
// state 1 plays the pose, ticking it or ending on an entry of bit 7.
TEST(ItemObjects, PoseItemsByState) {
    const struct {
        const char* handler;
        uint8_t id;
    } handlers[] = {{"func_06_4a40", 0x07}, {"func_06_4a4b", 0x0C}, {"func_06_4a4e", 0x1E}, {"func_06_4a6b", 0x02}};
    for (const auto& h : handlers)
    for (uint8_t state : {0, 1})
    for (uint8_t param : {0x06, 0x86}) {
        SCOPED_TRACE(testing::Message() << h.handler << " " << int(state) << " " << std::hex << int(param));
        Machine m;
        m.item(0xD2, h.id, 0x31);
        m.field(0xD2, is::kState, state);
        m.field(0xD2, is::kSubState, uint8_t(state ^ 1));
        m.field(0xD2, is::kAnimCounter, 0x05);
        m.field(0xD2, is::kAnimParam, param);
        m.run(h.handler);
        const bool ends = state == 1 && param & 0x80;
        EXPECT_EQ(m.calls_of("func_2aab").size(), state == 0 ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_06_4414").size(), state == 1 && !ends ? 1u : 0u);
        EXPECT_EQ(m.field(0xD2, is::kId), ends ? 0x00 : h.id);
        if (state == 1 && !ends) { EXPECT_EQ(m.field(0xD2, is::kAnimCounter), 0x04); }
    }
}

TEST(ItemObjects, PoseItemsThatCanBeCancelled) {
    // Ids 0x07 and 0x0C run the cancel check first, in either state; 0x1E
    // and 0x02 have none.
    for (const char* handler : {"func_06_4a40", "func_06_4a4b", "func_06_4a4e", "func_06_4a6b"}) {
        for (uint8_t state : {0, 1}) {
            SCOPED_TRACE(testing::Message() << handler << " " << int(state));
            Machine m;
            m.item(0xD2, 0x0C, 0x71);
            m.field(0xD2, is::kState, state);
            m.ram(is::kFrameStatus, {0x80});
            m.run(handler);
            const bool checks = std::string(handler) == "func_06_4a40" || std::string(handler) == "func_06_4a4b";
            EXPECT_EQ(m.field(0xD2, is::kId), checks ? 0x00 : 0x0C);
        }
    }
}

} // namespace
