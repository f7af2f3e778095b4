// The room event controller of id 0x90 (the four item spots and their
// opening, the scripted events, the reveal watcher and the item after the
// reveal) and the placed-item display of id 0x92.
#include "bank0a_objects.h"
#include "tests/game/fixture/copied_script.h"

namespace {

using namespace b0a;
using V = std::vector<uint8_t>;

constexpr uint16_t kPlacedBits = 0xC6E1, kRoomByte = 0xC710, kRoomIndex = 0xCC4C, kVariant = 0xCC01,
                   kFreezeFlags = 0xCCA4, kCutscene = 0xCC02, kStateRequest = 0xCC6A, kShake = 0xCD18,
                   kRevealSuppress = 0xCCBB, kRevealedCell = 0xCCBC, kRevealOverride = 0xCCBD,
                   kPlayerDefeated = 0xCC34;
constexpr uint8_t kDirection = 0x08;

class Event : public Machine {
public:
    // Scripts that end at once stand in for the events' own, but for the
    // one the image is to give.
    explicit Event(uint8_t sub_id, uint16_t image_script = 0) {
        animations(0x92, {{0x10, 0x00, 0x00}});
        ram(kRoomIndex, {0x10});
        ram(0xD024, {0x80}); // the controlled character free to act
        record(0x90, sub_id, 0xD2);
        set_field(kY, {0x50}, 0xD2);
        set_field(kX, {0x60}, 0xD2);
        for (uint16_t s : {0x733C, 0x7341, 0x7345, 0x735B, 0x737E, 0x7382, 0x738A})
            if (s != image_script) put_rom(0x0B, s, {0x00});
        watch("func_24fe");
        watch("func_250c");
    }
    void at(uint8_t y, uint8_t x, uint8_t direction) {
        ram(0xD00B, {y});
        ram(0xD00D, {x});
        ram(uint16_t(0xD000 + kDirection), {direction});
    }
    void own(uint8_t item) { gbx::own_item(*this, item); }
    uint8_t f(Field field) const { return Machine::field(field, 0xD2); }
    void step() { frame(0xD2); }
    void steps(int n) { for (int i = 0; i < n; i++) step(); }
    uint16_t script() const {
        auto c = calls_of("func_24fe");
        return c.empty() ? 0 : c.back().hl();
    }
    // The records made from page 0xD3 on: id, sub_id, y, x.
    std::vector<V> made() const {
        std::vector<V> out;
        for (int page = 0xD3; page <= 0xDF; page++) {
            uint16_t r = uint16_t(page << 8 | 0x40);
            if (byte(r)) out.push_back({byte(r + 1), byte(r + 2), byte(r + 0x0B), byte(r + 0x0D)});
        }
        return out;
    }
};

struct Stand {
    uint8_t y, x, direction, owned;
    bool sets;
    uint8_t item;
};

// Facing up within a pixel of a spot, y 0x22-0x36, with the spot's item.
TEST(RoomEvent, ItemSpotTest) {
    const std::vector<Stand> cases = {
        {0x22, 0x23, 0, 0x4C, true, 0x4C}, {0x36, 0x25, 0, 0x4C, true, 0x4C}, {0x30, 0x24, 0, 0x4C, true, 0x4C},
        {0x30, 0x34, 0, 0x4D, true, 0x4D}, {0x30, 0x6D, 0, 0x4E, true, 0x4E}, {0x30, 0x7B, 0, 0x4F, true, 0x4F},
        {0x21, 0x24, 0, 0x4C, false, 0}, {0x37, 0x24, 0, 0x4C, false, 0},  {0x30, 0x22, 0, 0x4C, false, 0},
        {0x30, 0x26, 0, 0x4C, false, 0}, {0x30, 0x24, 1, 0x4C, false, 0},  {0x30, 0x24, 0, 0x4D, false, 0},
        {0x30, 0x34, 0, 0x4C, false, 0}, {0x30, 0x50, 0, 0x4C, false, 0},
        {0x30, 0x33, 0, 0x4D, true, 0x4D}, {0x30, 0x6B, 0, 0x4E, true, 0x4E},
        // x next to an item byte, or to the code past the table's end, with
        // the byte after it owned
        {0x30, 0x4C, 0, 0x34, false, 0}, {0x30, 0x4C, 0, 0x4F, false, 0}, {0x30, 0x4E, 0, 0x21, false, 0},
    };
    for (const Stand& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x) << " direction "
                                        << int(c.direction) << " owned " << int(c.owned));
        Event m(0);
        m.ram(kPlacedBits, {0x02});
        m.step();
        m.at(c.y, c.x, c.direction);
        m.own(c.owned);
        m.ram(0xD007, {0x33});
        m.ram(0xD009, {0x44});
        m.watch("func_1702");
        m.step();
        if (!c.sets) {
            EXPECT_EQ(m.f(kSubState), 0);
            EXPECT_TRUE(m.calls_of("func_1702").empty());
            continue;
        }
        uint8_t n = uint8_t(c.item - 0x4C);
        ASSERT_EQ(m.calls_of("func_1702").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1702")[0].a, c.item);
        EXPECT_EQ(m.byte(kPlacedBits), 0x02 | 1 << n);
        EXPECT_EQ(m.made().back(), (V{0x92, n, 0x00, 0x00}));
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        EXPECT_EQ(m.byte(kCutscene), 0x81);
        EXPECT_EQ(m.sounds(), V{0x4D});
        EXPECT_EQ(m.byte(kStateRequest), 8);
        EXPECT_EQ(m.byte(0xD007), 0x33) << "only the direction is written";
        EXPECT_EQ(m.byte(0xD009), 0x44);
        EXPECT_EQ(m.f(kSubState), 1);
        EXPECT_EQ(m.script(), 0x733C);
    }
}

TEST(RoomEvent, ItemSpotWaitsForTheCharacter) {
    Event m(0);
    m.step();
    m.at(0x30, 0x24, 0);
    m.own(0x4C);
    m.ram(0xD001, {0x01});
    m.step();
    EXPECT_EQ(m.f(kSubState), 0);
    EXPECT_EQ(m.byte(kPlacedBits), 0x00);
}

// Set-up shows every item set in; after the opening the controller goes.
TEST(RoomEvent, SetUpShowsPlacedItems) {
    for (bool opened : {false, true}) {
        Event m(0);
        m.ram(kPlacedBits, {0x0D});
        if (opened) m.ram(kRoomByte, {0x80});
        m.step();
        EXPECT_EQ(m.made(), (std::vector<V>{{0x92, 0, 0, 0}, {0x92, 2, 0, 0}, {0x92, 3, 0, 0}}));
        EXPECT_EQ(m.script(), 0x733C);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        EXPECT_EQ(m.record_free(0xD2), opened);
        // The display places itself at its spot.
        m.frame(0xD4);
        EXPECT_EQ(m.field(kState, 0xD4), 1);
        EXPECT_EQ(m.field(kY, 0xD4), 0x2C);
        EXPECT_EQ(m.field(kX, 0xD4), 0x6C);
        EXPECT_EQ(m.field(kDrawFlags, 0xD4), 0x83);
        m.set_field(kX, {0x00}, 0xD4);
        m.frame(0xD4);
        EXPECT_EQ(m.field(kX, 0xD4), 0x00);
    }
}

// Each display at its own spot, and the set-up starts from item 0 whatever
// C holds; the bits past item 3 are not looked at.
TEST(RoomEvent, DisplaysOfTheFourSpots) {
    Event m(0);
    m.ram(kPlacedBits, {0x0F});
    m.step();
    ASSERT_EQ(m.made().size(), 4u);
    m.watch("func_15e9");
    const uint8_t xs[4] = {0x24, 0x34, 0x6C, 0x7C};
    for (int n = 0; n < 4; n++) {
        m.frame(uint8_t(0xD3 + n));
        EXPECT_EQ(m.field(kX, uint8_t(0xD3 + n)), xs[n]) << n;
        EXPECT_EQ(m.field(kY, uint8_t(0xD3 + n)), 0x2C) << n;
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "the graphics set";
    }

    Event k(0);
    std::vector<uint8_t> bits(32, 0x00);
    bits[0] = 0x1D;
    bits[1] = 0x01;
    bits[31] = 0x80;
    k.ram(kPlacedBits, bits);
    k.write(0xFFAD, {0xD2});
    k.regs(0x00, 0x00, 0x02, 0xD2, 0x00, 0x00, 0x00);
    gbx::Result r = k.call(k.address("func_0a_51a6"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(k.made(), (std::vector<V>{{0x92, 0, 0, 0}, {0x92, 2, 0, 0}, {0x92, 3, 0, 0}}));
}

// With every record taken nothing is written through the search's echo
// address (0xE040 / 0xE0C0 mirror 0xC040 / 0xC0C0).
TEST(RoomEvent, NoRecordFreeWritesNothing) {
    auto low = [](const Event& m) { return m.wram(1, 0xC040, 0x10); };
    auto low_c0 = [](const Event& m) { return m.wram(1, 0xC0C0, 0x10); };
    {
        Event m(0);
        m.ram(kPlacedBits, {0x0F});
        m.fill_records({0xD2});
        V before = low(m);
        m.step();
        EXPECT_EQ(low(m), before);
    }
    {
        Event m(2);
        for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
        V before = low_c0(m);
        m.step();
        EXPECT_EQ(low_c0(m), before);
    }
    {
        Event m(7);
        m.ram(kVariant, {0x01});
        m.ram(kRoomByte, {0x20});
        m.fill_records({0xD2});
        V before = low(m);
        m.step();
        EXPECT_EQ(low(m), before);
        EXPECT_FALSE(m.record_free(0xD2));
    }
    {
        Event m(6);
        m.ram(kVariant, {0x01});
        m.step();
        m.set_field(kState, {0x01, 0x02, 0x01}, 0xD2);
        m.fill_records({0xD2});
        V before = low(m);
        m.step();
        EXPECT_EQ(low(m), before);
        EXPECT_FALSE(m.record_free(0xD2));
        EXPECT_EQ(m.byte(kRoomByte), 0x00);
    }
}

// A script still running keeps the opening where it is.
TEST(RoomEvent, OpeningWaitsForItsScripts) {
    Event m(0);
    m.step();
    m.ram(kPlacedBits, {0x0F});
    m.ram(kTextBoxOpen, {0x01});
    for (uint8_t sub : {1, 2}) {
        m.set_field(kState, {0x01, sub}, 0xD2);
        m.ram(kFreezeFlags, {0x81});
        m.step();
        EXPECT_EQ(m.f(kSubState), sub);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
    }
}

// After an item: back to waiting until the byte is exactly 0x0F; then the
// opening, mixed cells first, the tiles 30 frames later, the end 60 after.
TEST(RoomEvent, FourthItemOpensTheBlock) {
    for (uint8_t bits : {0x07, 0x1F, 0x0F}) {
        SCOPED_TRACE(testing::Message() << "bits " << int(bits));
        Event m(0);
        m.step();
        m.set_field(kState, {0x01, 0x01}, 0xD2);
        m.ram(kPlacedBits, {bits});
        m.ram(kFreezeFlags, {0x81});
        m.ram(kCutscene, {0x81});
        m.step();
        if (bits != 0x0F) {
            EXPECT_EQ(m.f(kSubState), 0);
            EXPECT_EQ(m.byte(kFreezeFlags), 0);
            EXPECT_EQ(m.byte(kCutscene), 0);
            continue;
        }
        EXPECT_EQ(m.f(kSubState), 2);
        EXPECT_EQ(m.script(), 0x7341);
        m.step();
        EXPECT_EQ(m.f(kSubState), 3);
        m.watch("func_3a7c");
        m.watch("func_3a52");
        m.step();
        auto mixed = m.calls_of("func_3a7c");
        ASSERT_EQ(mixed.size(), 4u);
        const uint8_t rows[4][4] = {{0x14, 0xAD, 0xA0, 3}, {0x15, 0xAD, 0xA0, 1}, {0x24, 0xAD, 0xA1, 3},
                                    {0x25, 0xAD, 0xA1, 1}};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(mixed[i].a, rows[i][3]) << i;
            EXPECT_EQ(mixed[i].high(0xFF8C), rows[i][0]) << i;
            EXPECT_EQ(mixed[i].high(0xFF8F), rows[i][1]) << i;
            EXPECT_EQ(mixed[i].high(0xFF8E), rows[i][2]) << i;
        }
        EXPECT_TRUE(m.calls_of("func_3a52").empty());
        EXPECT_EQ(m.f(kSubState), 4);
        EXPECT_EQ(m.made(), (std::vector<V>{{0x05, 0, 0x18, 0x48}, {0x05, 0, 0x18, 0x58}, {0x05, 0, 0x28, 0x48},
                                            {0x05, 0, 0x28, 0x58}}));
        EXPECT_EQ(m.sounds(), (V{0x73, 0x70}));
        EXPECT_EQ(m.wram(1, kShake, 2), (V{6, 6}));
        m.steps(29);
        EXPECT_EQ(m.f(kSubState), 4);
        m.step();
        auto tiles = m.calls_of("func_3a52");
        ASSERT_EQ(tiles.size(), 4u);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(tiles[i].a, 0xAD);
            EXPECT_EQ(tiles[i].c, rows[i][0]);
        }
        EXPECT_EQ(m.made(), (std::vector<V>{{0x05, 0, 0x18, 0x48}, {0x05, 0, 0x18, 0x58}, {0x05, 0, 0x28, 0x48},
                                            {0x05, 0, 0x28, 0x58}, {0x05, 0, 0x18, 0x40}, {0x05, 0, 0x18, 0x60},
                                            {0x05, 0, 0x28, 0x40}, {0x05, 0, 0x28, 0x60}}));
        EXPECT_EQ(m.sounds(), (V{0x73, 0x70, 0x70, 0x73}));
        EXPECT_EQ(m.f(kSubState), 5);
        m.steps(59);
        EXPECT_FALSE(m.record_free(0xD2));
        m.step();
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_EQ(m.byte(kFreezeFlags), 0);
        EXPECT_EQ(m.byte(kCutscene), 0);
        EXPECT_EQ(m.sounds().back(), 0x4D);
    }
}

// Too few records: the effects stop at the first one lacking.
TEST(RoomEvent, EffectsStopWhenNoRecordIsFree) {
    Event m(0);
    m.step();
    m.set_field(kState, {0x01, 0x03}, 0xD2);
    m.fill_records({0xD2, 0xD5, 0xD6});
    m.step();
    EXPECT_EQ(m.byte(0xD541), 0x05);
    EXPECT_EQ(m.byte(0xD641), 0x05);
    EXPECT_EQ(m.f(kSubState), 4);
    EXPECT_EQ(m.sounds(), (V{0x73, 0x70}));
    EXPECT_EQ(m.wram(1, 0xC040, 0x10), V(0x10, 0x00)) << "nothing through the echo address";
}

struct Scripted {
    uint8_t sub_id;
    bool variant;
    uint16_t script;
    size_t steps;  // script steps in the set-up frame
    uint8_t y;
};

// Events 1-5: the script of the event, run at once but for event 2, three
// times for event 3; the record goes when it ends.
TEST(RoomEvent, ScriptedEvents) {
    const std::vector<Scripted> cases = {
        {1, false, 0x7345, 1, 0x50}, {1, true, 0x7345, 1, 0x48}, {2, false, 0x735B, 0, 0x50},
        {3, false, 0x737E, 3, 0x50}, {4, false, 0x7382, 1, 0x50}, {5, true, 0x738A, 1, 0x50},
    };
    for (const Scripted& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " variant " << c.variant);
        Event m(c.sub_id);
        m.ram(kVariant, {uint8_t(c.variant)});
        m.step();
        EXPECT_EQ(m.script(), c.script);
        EXPECT_EQ(m.calls_of("func_250c").size(), c.steps);
        EXPECT_EQ(m.record_free(0xD2), c.steps > 0);
        if (c.sub_id == 1) {
            Event k(1);
            k.ram(kVariant, {uint8_t(c.variant)});
            k.ram(kTextBoxOpen, {0x01}); // the script waits
            k.step();
            EXPECT_EQ(k.f(kY), c.y);
        }
        if (c.sub_id == 2) {
            EXPECT_EQ(m.wram(1, 0xD0C0, 2), (V{0x01, 0x06}));
            EXPECT_EQ(m.byte(0xD0CB), 0x78);
            EXPECT_EQ(m.byte(0xD0CD), 0x78);
            m.step();
            EXPECT_TRUE(m.record_free(0xD2));
        }
    }
    Event m(2);
    m.ram(kRoomByte, {0x40});
    m.step();
    EXPECT_EQ(m.byte(0xD0C0), 0);
}

// Event 3's own script copies 14:50D3 to 0xC300 and goes on there in its
// first step; the copy's wait is counted down by the frame's other two.
TEST(RoomEvent, SequenceGoesOnInItsCopy) {
    Event m(3, 0x737E);
    const V copy = gbx::copied_script(0x30);
    m.put_rom(0x14, 0x50D3, copy);
    m.step();
    EXPECT_EQ(m.wram(0, gbx::kCopiedScript, 256), copy);
    EXPECT_EQ(m.wram(1, 0xD258, 2), (V{0x02, 0xC3})) << "on after the copy's wait";
    EXPECT_EQ(m.f(kCounter), 0x2E);
    EXPECT_FALSE(m.record_free(0xD2));
}

// Event 6: variant 0 names the reveal's item; variant 1 waits for the
// reveal and makes an id-0x05 and an id-0xE3 record.
TEST(RoomEvent, RevealWatcher) {
    {
        Event m(6);
        m.ram(kRoomByte, {0x20});
        m.step();
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_EQ(m.wram(1, kRevealOverride, 2), (V{0, 0}));
    }
    {
        Event m(6);
        m.step();
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_EQ(m.wram(1, kRevealOverride, 2), (V{0x34, 0x01}));
        EXPECT_EQ(m.script(), 0x73AA);
    }
    Event m(6);
    m.ram(kVariant, {0x01});
    m.ram(kRevealedCell, {0x45});
    m.step();
    EXPECT_EQ(m.byte(kRevealedCell), 0);
    EXPECT_EQ(m.byte(kRevealSuppress), 1);
    m.steps(3);
    EXPECT_EQ(m.f(kSubState), 0);
    m.ram(kRevealedCell, {0x11}); // no bit in common with L = 0x46 there
    m.ram(kPlayerDefeated, {0x01});
    m.step();
    EXPECT_EQ(m.f(kSubState), 0);
    m.ram(kPlayerDefeated, {0x00});
    m.step();
    EXPECT_EQ(m.f(kSubState), 1);
    EXPECT_EQ(m.byte(kCutscene), 0x80);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
    // No record free when the first is due: tried again 256 frames later.
    m.fill_records({0xD2});
    m.steps(30);
    EXPECT_EQ(m.f(kSubState), 1);
    EXPECT_EQ(m.f(kCounter), 0);
    for (int page = 0xD3; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x00, 0x00});
    m.steps(255);
    EXPECT_EQ(m.f(kSubState), 1);
    m.step();
    EXPECT_EQ(m.f(kSubState), 2);
    EXPECT_EQ(m.made(), (std::vector<V>{{0x05, 0x80, 0x4C, 0x60}}));
    EXPECT_EQ(m.sounds(), V{0x85});
    m.steps(15);
    EXPECT_EQ(m.f(kSubState), 2);
    m.step();
    EXPECT_TRUE(m.record_free(0xD2));
    EXPECT_EQ(m.made(), (std::vector<V>{{0x05, 0x80, 0x4C, 0x60}, {0xE3, 0x00, 0x4C, 0x60}}));
    EXPECT_EQ(m.byte(kRoomByte), 0x20);
    EXPECT_EQ(m.byte(kCutscene), 0x80);
}

// Event 7: only in variant 1, after the reveal and before the item.
TEST(RoomEvent, ItemAfterTheReveal) {
    struct Case {
        bool variant;
        uint8_t room;
        bool stays;
    };
    for (const Case& c : {Case{false, 0x20, false}, Case{true, 0xA0, false}, Case{true, 0x00, false},
                          Case{true, 0x20, true}}) {
        SCOPED_TRACE(testing::Message() << "variant " << c.variant << " room " << int(c.room));
        Event m(7);
        m.ram(kVariant, {uint8_t(c.variant)});
        m.ram(kRoomByte, {c.room});
        m.step();
        EXPECT_EQ(m.script(), 0x73AA);
        EXPECT_EQ(m.record_free(0xD2), !c.stays);
        if (!c.stays) {
            EXPECT_TRUE(m.made().empty());
            continue;
        }
        EXPECT_EQ(m.made(), (std::vector<V>{{0x60, 0x4D, 0x50, 0x60}}));
        EXPECT_EQ(m.byte(0xD343), 0x01);
        m.steps(2);
        EXPECT_FALSE(m.record_free(0xD2));
        m.own(0x4D);
        m.step();
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_EQ(m.byte(kRoomByte), 0xA0);
    }
}

// A sub_id past the eight events (no placement makes one) is deleted in its
// first frame, no script started from the bytes after the table and no
// other record touched.
TEST(RoomEvent, SubIdPastTheEvents) {
    for (uint8_t sub_id : {8, 9, 0x80, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Event m(sub_id);
        const auto others = m.other_records(0xD2);
        m.frame(0xD2);
        EXPECT_TRUE(m.record_free(0xD2));
        EXPECT_EQ(m.other_records(0xD2), others);
        EXPECT_TRUE(m.calls_of("func_24fe").empty());
    }
}

} // namespace
