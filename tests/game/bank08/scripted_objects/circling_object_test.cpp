// The appearing and circling object of id 0x50 and the hover bob it
// shares with other banks' handlers.
#include "scripted_objects.h"

namespace {

using namespace sob;

constexpr uint16_t kRoomVars = 0xCFC0, kMusic = 0xCC51;

// Pages made by the record, in order of their making.
std::vector<uint8_t> made(const Machine& m, uint8_t id) {
    std::vector<uint8_t> pages;
    for (int page = 0xD2; page <= 0xDF; page++)
        if (page != kPage && m.field(kEnabled, uint8_t(page)) && m.field(kId, uint8_t(page)) == id) pages.push_back(uint8_t(page));
    return pages;
}

void circling(Machine& m, uint8_t param) {
    m.animations(0x50, {{0x7F, 0x00, 0x00}});
    m.character(0x60, 0x50);
    m.record(0x50, 0x02);
    m.set_field(kParam, {param});
    m.set_field(kY, {0x18, 0x00, 0x70});
}

TEST(CirclingObject, Appears) {
    Machine m;
    circling(m, 0x00);
    m.set_field(kZ, {0x33});
    m.frame();
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kEnabled), 0x81);
    EXPECT_EQ(m.byte(kMusic), 0x0F);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x0F});
    EXPECT_TRUE(made(m, 0x05).empty());
    m.frame();
    EXPECT_EQ(made(m, 0x05).size(), 1u) << "the effect in the second frame";
    m.frames(15);
    EXPECT_EQ(m.field(kDrawFlags), 0x00) << "invisible for 16 frames";
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x78);
    ASSERT_EQ(made(m, 0x84).size(), 1u);
    EXPECT_EQ(m.field(kSubId, made(m, 0x84)[0]), 0x00);
}

// It blinks for 120 frames, flies up until it leaves row 0x10, spirals in
// on the character and reports its arrival 16 pixels above it.
TEST(CirclingObject, FliesOffAndCirclesIn) {
    Machine m;
    circling(m, 0x00);
    m.frames(18);
    for (int i = 0; i < 4; i++) {
        uint8_t tick = m.byte(kFrameTick);
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, (tick & 1) ? 0x80 : 0x00) << "tick " << int(tick);
    }
    m.frames(115);
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kLocal3A), 0x30);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
    EXPECT_EQ(m.sounds().back(), 0x4F);
    int up = 0;
    while (m.field(kState) == 2 && up < 40) {
        m.frame();
        up++;
    }
    EXPECT_EQ(up, 16) << "17 half pixels from 0x18 to below 0x10, the first in the frame before";
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kLocal3B), 1) << "one step round, on an odd frame";
    size_t markers = made(m, 0x84).size();
    m.frames(16);
    EXPECT_EQ(made(m, 0x84).size(), markers + 2) << "a marker every 8 frames";
    int frames = 16;
    uint8_t least_radius = 0x30;
    while (m.field(kState) == 3 && frames < 400) {
        m.frame();
        least_radius = std::min(least_radius, m.field(kLocal3A));
        EXPECT_LE(std::abs(m.field(kLocal38) - 0x60), 1) << "the centre keeps to the character";
        EXPECT_LE(std::abs(m.field(kLocal39) - 0x50), 1);
        frames++;
    }
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.byte(kRoomVars) & 0x02, 0x02);
    int dy = 0x60 - m.field(kY), dx = m.field(kX) - 0x50;
    EXPECT_GE(dy, 12);
    EXPECT_LE(dy, 20);
    EXPECT_LE(std::abs(dx), 2);
    EXPECT_LT(least_radius, 0x30);
    m.ram(kRoomVars, {0x87});
    m.frames(3);
    EXPECT_FALSE(m.record_free()) << "0x07 exactly";
    m.ram(kRoomVars, {0x07});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// With a param it reports at once and waits in place; its marker gets the
// record's counter, through 0xE046 when no record was free.
TEST(CirclingObject, WaitsInPlace) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        circling(m, 0x01);
        m.frames(17);
        if (full) m.fill_records();
        m.frame();
        EXPECT_EQ(m.field(kCounter), 0x3C);
        if (full) {
            EXPECT_EQ(m.read(0xC046), 0x3C) << "written through the echo";
        } else {
            ASSERT_EQ(made(m, 0x84).size(), 1u);
            EXPECT_EQ(m.field(kSubId, made(m, 0x84)[0]), 0x07);
            EXPECT_EQ(m.field(kCounter, made(m, 0x84)[0]), 0x3C);
        }
        m.frames(59);
        EXPECT_EQ(m.field(kState), 1);
        m.frame();
        EXPECT_EQ(m.field(kState), 5);
        EXPECT_EQ(m.byte(kRoomVars), 0x02);
        EXPECT_EQ(m.field(kY), 0x18);
        m.frames(10);
        if (!full) {
            for (uint8_t page : made(m, 0x84)) m.set_field(kEnabled, {0x00}, page);
        }
        m.ram(kRoomVars, {0x07});
        size_t effects = made(m, 0x05).size();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(made(m, 0x05).size(), effects + (full ? 0 : 1));
    }
}

TEST(CirclingObject, ArrivalWindow) {
    struct Case { int dy, dx; bool arrived; };
    for (Case k : {Case{-20, 0, true}, Case{-21, 0, false}, Case{-12, 0, true}, Case{-11, 0, false},
                   Case{-16, -2, true}, Case{-16, 2, true}, Case{-16, 3, false}, Case{-16, -3, false}}) {
        SCOPED_TRACE(testing::Message() << "dy " << k.dy << " dx " << k.dx);
        Machine m;
        m.character(0x60, 0x50);
        m.set_field(kY, {uint8_t(0x60 + k.dy), 0x00, uint8_t(0x50 + k.dx)});
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_08_50dd"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->f_c, k.arrived);
    }
}

// z follows the 64-frame cycle on every 8th frame only, on the scripted
// record of page D whatever class is current; also from another bank
// through the home bank's wrapper.
TEST(HoverBob, Cycle) {
    struct Case { uint8_t tick, z; };
    for (Case k : {Case{0x00, 0xFF}, Case{0x08, 0xFE}, Case{0x18, 0x00}, Case{0x28, 0x02}, Case{0x30, 0x01},
                   Case{0x38, 0x00}, Case{0x40, 0xFF}, Case{0x05, 0x55}, Case{0x0F, 0x55}}) {
        SCOPED_TRACE(int(k.tick));
        for (bool wrapper : {false, true}) {
            Machine m;
            m.write(0xFFAC, {0x00});
            m.set_field(kZ, {0x55});
            m.ram(kFrameTick, {k.tick});
            if (wrapper) m.map_game_bank(0x0A);
            m.regs(0, 0, 0, kPage, 0, 0, 0);
            gbx::Result r = m.call(wrapper ? 0x26E7 : m.address("func_08_50f6"));
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.field(kZ), k.z);
            if (wrapper) {
                EXPECT_EQ(m.mapped_bank(), 0x0A);
            }
        }
    }
}

} // namespace
