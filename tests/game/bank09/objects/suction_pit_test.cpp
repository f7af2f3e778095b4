// Id 0x5E, the suction pit: the gate, the hand-over of its centre, the
// drag with its offset area, the fall, and the room change 60 frames on.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Pit : Machine {
    explicit Pit(uint8_t sub_id = 0) {
        set_field(kId, {0x5E, sub_id});
        set_field(kY, {0x48, 0x00, 0x58});
        ram(0xCD00, {0x01});
    }
    void character(uint8_t y, uint8_t x, uint8_t z = 0) {
        ram(0xD00B, {y, 0x00, x, 0x00, z});
    }
    void step() { frame("func_09_4bce"); }
};

TEST(SuctionPit, NothingBeforeTheRoomSettles) {
    Pit m;
    m.ram(0xCD00, {0x02});
    m.ram(0xD5C0, {0x01, 0x01});
    m.ram(0xD5CB, {0x48, 0x00, 0x58});
    m.character(0x46, 0x58);
    m.step();
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.byte(0xD5F1), 0);
    EXPECT_EQ(m.byte(0xCC6A), 0);
}

TEST(SuctionPit, HandsItsCentreOver) {
    for (uint8_t state : {uint8_t(0), uint8_t(1)}) {
    SCOPED_TRACE(int(state));
    Pit m;
    m.set_field(kState, {state});
    auto place = [&](uint16_t record, uint8_t id, uint8_t y, uint8_t x, uint8_t z = 0) {
        m.ram(record, {0x01, id});
        m.ram(uint16_t(record + 0x0B), {y, 0x00, x, 0x00, z});
    };
    place(0xD2C0, 0x01, 0x30, 0x40);        // secondary id 1, inside
    place(0xD3C0, 0x01, 0x48, 0x58, 0xF0);  // airborne
    place(0xD4C0, 0x01, 0x48, 0x79);        // just outside (dx 0x21)
    place(0xD5C0, 0x02, 0x48, 0x58);        // another id
    place(0xD640, 0x4D, 0x50, 0x60);        // the carriable
    place(0xD740, 0x4D, 0x50, 0x60);        // only the first one
    place(0xD700, 0x03, 0x40, 0x50);        // player-side id 3: the first two
    place(0xD900, 0x03, 0x40, 0x50);
    place(0xDA00, 0x03, 0x40, 0x50);
    place(0xDB00, 0x21, 0x40, 0x50);
    place(0xD8C0, 0x01, 0x48, 0x78);        // dx 0x20: inside, after records handled and passed
    place(0xD0C0, 0x01, 0x48, 0x58);        // the first page
    place(0xDFC0, 0x01, 0x40, 0x50);        // the last page
    place(0xDCC0, 0x01, 0x48, 0x58, 0x80);  // airborne by bit 7 alone
    place(0xDDC0, 0x01, 0x20, 0x58);        // only its x inside
    place(0xCFC0, 0x01, 0x48, 0x58);        // below the records
    place(0xC0C0, 0x01, 0x48, 0x58);        // the echo of 0xE0C0, past them
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xD4CB), 0x48) << "one outside keeps its place";
    auto got = [&](uint16_t at) { return m.wram(1, at, 2); };
    const std::vector<uint8_t> centre{0x48, 0x58}, none{0x00, 0x00};
    EXPECT_EQ(got(0xD2F1), centre);
    EXPECT_EQ(got(0xD3F1), none);
    EXPECT_EQ(got(0xD4F1), none);
    EXPECT_EQ(got(0xD5F1), none);
    EXPECT_EQ(got(0xD67A), centre);
    EXPECT_EQ(got(0xD77A), none);
    EXPECT_EQ(got(0xD731), centre);
    EXPECT_EQ(got(0xD931), centre);
    EXPECT_EQ(got(0xDA31), none);
    EXPECT_EQ(got(0xDB31), centre);
    EXPECT_EQ(got(0xD8F1), centre);
    EXPECT_EQ(got(0xD0F1), centre);
    EXPECT_EQ(got(0xDFF1), centre);
    EXPECT_EQ(got(0xDCF1), none);
    EXPECT_EQ(got(0xDDF1), none);
    EXPECT_EQ(got(0xCFF1), none);
    EXPECT_EQ(got(0xC0F1), none);
    }
}

// The 0x21 is looked for without any id 3; a search that finds nothing
// hands nothing over at its miss (0xE0xx, the echo of 0xC0xx).
TEST(SuctionPit, HandOverWithoutTheOthers) {
    for (bool with_21 : {true, false}) {
        SCOPED_TRACE(with_21);
        Pit m;
        if (with_21) {
            m.ram(0xDB00, {0x01, 0x21});
            m.ram(0xDB0B, {0x40, 0x00, 0x50});
        }
        m.ram(0xC00B, {0x48, 0x00, 0x58, 0x00, 0x00});
        m.ram(0xC04B, {0x48, 0x00, 0x58, 0x00, 0x00});
        m.step();
        EXPECT_EQ(m.wram(1, 0xDB31, 2), with_21 ? (std::vector<uint8_t>{0x48, 0x58}) : (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.wram(1, 0xC031, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.wram(1, 0xC07A, 2), (std::vector<uint8_t>{0, 0}));
    }
}

TEST(SuctionPit, DragsTheCharacter) {
    struct Case {
        uint8_t y, x, z, state, equipped;
        bool dragged;
        uint8_t angle;
    } cases[] = {
        {0x30, 0x58, 0x00, 1, 0xFF, true, 0x10},   // above: pulled down
        {0x62, 0x58, 0x00, 1, 0xFF, true, 0x00},
        {0x48, 0x70, 0x00, 1, 0xFF, true, 0x18},
        {0x26, 0x58, 0x00, 1, 0xFF, true, 0x10},   // inside only by the offset
        {0x23, 0x58, 0x00, 1, 0xFF, true, 0x10},   // 5 pixels: the last row inside
        {0x30, 0x58, 0x01, 1, 0xFF, false, 0},
        {0x30, 0x58, 0x10, 1, 0xFF, false, 0},
        {0x30, 0x58, 0x04, 1, 0xFF, false, 0},
        {0x30, 0x58, 0x20, 1, 0xFF, false, 0},
        {0x68, 0x58, 0x00, 1, 0xFF, false, 0},     // outside by the offset
        {0x22, 0x58, 0x00, 1, 0xFF, false, 0},     // 0x21 above with the offset
        {0x30, 0x58, 0xFC, 1, 0xFF, false, 0},     // airborne
        {0x30, 0x58, 0x00, 2, 0xFF, false, 0},
        {0x30, 0x58, 0x00, 1, 0x23, false, 0},     // the item that holds it
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.y) << " " << int(k.x));
        Pit m;
        m.character(k.y, k.x, k.z);
        m.ram(0xD004, {k.state});
        m.ram(0xC6C5, {k.equipped});
        m.watch("func_22d9");
        m.step();
        auto pushes = m.calls_of("func_22d9");
        ASSERT_EQ(pushes.size(), k.dragged ? 1u : 0u);
        if (k.dragged) {
            EXPECT_EQ(pushes[0].b, 0x14);
            EXPECT_EQ(pushes[0].c, k.angle);
        }
        EXPECT_EQ(m.byte(0xCC6A), 0);
    }
}

TEST(SuctionPit, PlainPitDropsOnly) {
    Pit m;
    m.ram(0xC6C5, {0x23});                   // no drag, still a fall
    m.ram(0xCCC1, {0x00});
    m.character(0x45, 0x58);
    m.step();
    EXPECT_EQ(m.byte(0xCC6A), 0) << "3 pixels off: no fall";
    m.character(0x46, 0x5A);
    m.step();
    EXPECT_EQ(m.byte(0xCC6A), 2);
    EXPECT_EQ(m.byte(0xCC6C), 1);
    EXPECT_EQ(m.byte(0xCC6B), 0);
    EXPECT_EQ(m.byte(0xD00B), 0x48);
    EXPECT_EQ(m.byte(0xD00D), 0x58);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kRadiusY), 3);
    EXPECT_EQ(m.byte(0xCCC1), 0) << "no pit marked";
}

// Pits 1-5 fall the same way whichever pit is marked: only the one marked
// is set, its number kept for the room change.
TEST(SuctionPit, MarkedOrNotTheFallIsTheSame) {
    struct Case {
        uint8_t sub_id, marked, equipped;
    } cases[] = {{3, 3, 0x23}, {2, 2, 0xFF}, {2, 4, 0xFF}, {5, 1, 0xFF}, {1, 0, 0xFF}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.marked));
        Pit m(k.sub_id);
        m.ram(0xCCC1, {k.marked});
        m.ram(0xC6C5, {k.equipped});
        m.ram(0xCC75, {0x01});
        m.character(0x48, 0x58);
        m.step();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kCounter2), k.marked);
        EXPECT_EQ(m.byte(0xCCC1), k.marked && k.marked == k.sub_id ? k.marked | 0x80 : k.marked);
        EXPECT_EQ(m.byte(0xCC6A), 2);
        EXPECT_EQ(m.byte(0xCC6C), 3);
        EXPECT_EQ(m.byte(0xCC75), 0) << "let go";
    }
}

TEST(SuctionPit, MarkedPitLeadsOn) {
    Pit m(3);
    m.ram(0xCCC1, {0x03});
    m.character(0x48, 0x58);
    m.watch("func_2b57");
    m.step();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kCounter2), 3);
    EXPECT_EQ(m.byte(0xCCC1), 0x83) << "marked while the character stood in it";
    EXPECT_EQ(m.byte(0xCC6A), 2);
    EXPECT_EQ(m.byte(0xCC6C), 3);
    EXPECT_EQ(m.calls_of("func_2b57").size(), 1u);
    for (int i = 0; i < 59; i++) {
        m.ram(0xCCC1, {0x02});
        m.step();
        EXPECT_EQ(m.byte(0xCCC1), 0);
    }
    EXPECT_EQ(m.byte(0xCC67), 0);
    m.step();
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x85, 0xD2, 0x05, 0x57, 0x03}));
    EXPECT_TRUE(m.deleted());
}

TEST(SuctionPit, Destinations) {
    struct Case {
        uint8_t sub_id, marked, tick;
        std::vector<uint8_t> warp;
    } cases[] = {
        {5, 5, 0, {0x84, 0xF4, 0x05, 0x27, 0x03}},
        {5, 0, 1, {0x84, 0xF4, 0x05, 0x27, 0x03}},
        {2, 2, 1, {0x85, 0xD2, 0x05, 0x57, 0x03}},
        {2, 4, 0, {0x85, 0xD0, 0x05, 0x57, 0x03}},
        {1, 0, 1, {0x85, 0xD1, 0x05, 0x57, 0x03}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.marked));
        Pit m(k.sub_id);
        m.set_field(kState, {0x02, 0x00, 0x01, k.marked});
        m.ram(0xCC00, {uint8_t(0x40 | k.tick)});
        m.step();
        EXPECT_EQ(m.wram(1, 0xCC63, 5), k.warp);
        EXPECT_TRUE(m.deleted());
    }
}

// Paths in T-cycles, from the entry to its return: the pit runs inside the
// frame, so the length of each path decides where the interrupts after it
// land.
TEST(SuctionPit, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        const char* entry;
        uint32_t cycles;
    } cases[] = {
        {"the marked pit marks itself", "func_09_4ca3", 96},
        {"no player-side id 3", "func_09_4ce8", 1264},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Pit m;
        m.set_field(kSubId, {0x02});
        m.ram(0xCCC1, {0x02});
        m.regs(0x5A, 0x5B, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = m.call(m.address(k.entry));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, k.cycles);
    }
}

} // namespace
