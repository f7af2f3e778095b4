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
    m.default_animation(0);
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
    EXPECT_EQ(m.word_field(kAnimPointer), 0x7405) << "its default animation started";
    EXPECT_EQ(m.field(kAnimCounter), 0x7E) << "and ticked";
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
        // A tick skipped halfway: the parity is the tick's, not the counter's.
        if (i == 2) m.ram(kFrameTick, {uint8_t(m.byte(kFrameTick) + 1)});
        uint8_t tick = m.byte(kFrameTick);
        uint8_t anim = m.field(kAnimCounter);
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, (tick & 1) ? 0x80 : 0x00) << "tick " << int(tick);
        EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1)) << "the animation runs";
    }
    m.ram(kFrameTick, {0x30});
    m.frame();
    EXPECT_EQ(m.field(kZ), 0x01) << "it hovers while blinking";
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x00) << "an even tick, whatever z is";
    m.frames(114);
    m.set_field(kAngle, {0x55});
    m.set_field(kZ, {0x33});
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x00) << "straight up";
    EXPECT_EQ(m.field(kZ), 0x00);
    m.set_field(kLocal3B, {0x10});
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
    EXPECT_EQ(m.field(kCounter), 3) << "the radius shrinks every 4 frames from here";
    for (int i = 0; i < 16; i++) {
        const size_t markers = made(m, 0x84).size();
        const uint8_t tick = m.byte(kFrameTick);
        m.frame();
        EXPECT_EQ(made(m, 0x84).size(), markers + ((tick & 7) == 0 ? 1 : 0)) << "a marker every 8 frames, tick " << int(tick);
        if ((tick & 7) == 0) {
            EXPECT_EQ(m.field(kSubId, made(m, 0x84).back()), 0x01);
        }
        if (i == 2) {
            EXPECT_EQ(m.field(kLocal3A), 0x2F);
        }
    }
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
    m.ram(kFrameTick, {0x28});
    m.frame();
    EXPECT_EQ(m.field(kZ), 0x02) << "it hovers where it sits";
    m.ram(kRoomVars, {0x87});
    m.frames(3);
    EXPECT_FALSE(m.record_free()) << "0x07 exactly";
    m.ram(kRoomVars, {0x07});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// With a param it reports at once and waits in place; its marker gets the
// record's counter, and with no record free nothing does (the sound
// driver's byte that the echo would hit stays).
TEST(CirclingObject, WaitsInPlace) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        circling(m, 0x01);
        m.frames(17);
        if (full) m.fill_records();
        m.ram(0xC046, {0xA5});
        m.watch("func_2b8a");
        m.frame();
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_TRUE(m.calls_of("func_2b8a").empty()) << "the marker's counter returns";
        if (full) {
            EXPECT_EQ(m.read(0xC046), 0xA5) << "nothing written through the echo";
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
        m.ram(kFrameTick, {0x28});
        m.frame();
        EXPECT_EQ(m.field(kZ), 0x02) << "it hovers in place";
        m.frames(9);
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

// One frame of the spiral from a set-up state: the place on the orbit
// about the centre, by the radius after this frame's shrink and by the
// orbit angle; the centre one step toward the character.
struct Orbit { uint8_t radius, counter, angle; };
std::pair<uint8_t, uint8_t> orbit_place(Orbit o, uint8_t character_x = 0x50) {
    Machine m;
    circling(m, 0x00);
    m.character(0x60, character_x);
    m.set_field(kState, {3, 0, o.counter});
    m.set_field(kSpeed, {0x14});
    m.set_field(kLocal38, {0x40, 0x50, o.radius, o.angle});
    m.ram(kFrameTick, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    return {m.field(kY), m.field(kX)};
}

TEST(CirclingObject, OrbitPlace) {
    EXPECT_EQ(orbit_place({0x00, 3, 0x05}), std::make_pair(uint8_t(0x40), uint8_t(0x50))) << "radius 0: the centre";
    const auto up = orbit_place({0x10, 3, 0x00});
    EXPECT_EQ(orbit_place({0x11, 1, 0x00}), up) << "placed with the radius just shrunk";
    EXPECT_NE(orbit_place({0x10, 3, 0x08}), up) << "placed by the orbit angle";
    // The centre chases the character: 8 frames toward one 0x20 to the right.
    Machine m;
    circling(m, 0x00);
    m.character(0x40, 0x70);
    m.set_field(kState, {3, 0, 3});
    m.set_field(kSpeed, {0x14});
    m.set_field(kLocal38, {0x40, 0x50, 0x00, 0x00});
    m.frames(8);
    EXPECT_EQ(m.field(kLocal38), 0x40);
    EXPECT_GT(m.field(kLocal39), 0x50);
}

// The radius: one less when the counter runs out (then 4 again), nothing
// at 0; DE left on it. The orbit angle: one step on odd frames, modulo 0x20.
TEST(CirclingObject, RadiusAndOrbitSteps) {
    struct Case { uint8_t radius, counter, want_radius, want_counter; };
    for (Case k : {Case{0x05, 0x01, 0x04, 0x04}, Case{0x05, 0x03, 0x05, 0x02}, Case{0x00, 0x01, 0x00, 0x01}}) {
        SCOPED_TRACE(testing::Message() << int(k.radius) << " " << int(k.counter));
        Machine m;
        m.set_field(kCounter, {k.counter});
        m.set_field(kLocal3A, {k.radius, 0x07});
        m.ram(kFrameTick, {0x01});
        m.ram(0xC000, {0x00});
        m.regs(0x00, 0xC0, 0x00, kPage, 0x00, 0xD3, 0x02);
        gbx::Result r = m.call(m.address("func_08_50c2"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kLocal3A), k.want_radius);
        EXPECT_EQ(m.field(kCounter), k.want_counter);
        EXPECT_EQ(m.field(kLocal3B), 0x07) << "the orbit angle left alone";
        EXPECT_EQ(m.translated()->e, 0x7A);
    }
    struct Step { uint8_t tick, a, angle, want; };
    for (Step k : {Step{0x01, 0x00, 0x07, 0x08}, Step{0x02, 0x01, 0x07, 0x07}, Step{0x03, 0x00, 0x1F, 0x00}}) {
        SCOPED_TRACE(int(k.tick));
        Machine m;
        m.set_field(kLocal3B, {k.angle});
        m.ram(kFrameTick, {k.tick});
        m.regs(k.a, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_08_50d0"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kLocal3B), k.want);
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
                   Case{0x38, 0x00}, Case{0x40, 0xFF}, Case{0x05, 0x55}, Case{0x0F, 0x55},
                   // bit 0 alone holds it still; the top bits never reach the index
                   Case{0x09, 0x55}, Case{0x88, 0xFE}, Case{0xE8, 0x02}}) {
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
