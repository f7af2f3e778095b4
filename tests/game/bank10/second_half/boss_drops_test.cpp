// The hanging shot: 60 frames in place, the way to the player taken once,
// the flight to a 0xFF cell with the probe's uneven reach; hits do nothing.
// The homing drop: the fresh aim each run down to y 0x88, straight on to
// 0xB8, the end on any hit before anything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kHanging = 0x7938, kHoming = 0x796F, kSoundIndex = 0xFFB3;
constexpr uint16_t kPlayerY = 0xFFAE, kCollisionMap = 0xCE00;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id) : SecondaryMachine(gbx_test_image(), kPage) {
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {3, 0, 0, 3, 2, 0, 0xFF, 0xF9});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50});
        field(kEnabled, 1);
        field(kId, id);
        field(kRadiusY, 6);
        field(kRadiusX, 6);
        set_up_graphics();
    }
    void run(uint16_t entry, uint8_t status = 0) { run_at(entry, status); }
};

// Set up, then 59 runs in place animating; the 60th takes the way to the
// player of that moment (sound 0xD3) and already moves; hits never matter.
TEST(HangingShot, WaitThenFly) {
    Machine m(0x49);
    m.field(kY, 0x40);
    m.field(kX, 0x50);
    m.run(kHanging, 1);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x6E);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    for (int run = 1; run < 60; run++) {
        const uint8_t anim = m.field(kAnimCounter);
        m.run(kHanging, run & 1);
        ASSERT_EQ(m.field(kState), 1) << run;
        EXPECT_EQ(m.field(kY), 0x40);
        EXPECT_NE(m.field(kAnimCounter), anim);
    }
    EXPECT_TRUE(m.sounds.empty());
    m.write(kPlayerY, {0x80, 0x90});
    const uint8_t want = m.angle_to(0x80, 0x90);
    m.run(kHanging, 2);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), want);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xD3}));
    EXPECT_TRUE(m.field(kY) != 0x40 || m.field(kX) != 0x50);
    // The player moves on; the way stays.
    m.write(kPlayerY, {0x10, 0x10});
    for (int run = 0; run < 5; run++) m.run(kHanging, 1);
    EXPECT_EQ(m.field(kAngle), want);
    EXPECT_EQ(m.sounds.size(), 1u);
}

// The probe reaches 5 pixels up or left but 4 down or right: a 0xFF cell
// just beyond either reach lets the shot move on.
TEST(HangingShot, WallAhead) {
    struct Case {
        uint8_t angle, y, x;
        int cell;
        bool stops;
    } cases[] = {{0x00, 0x34, 0x58, 0x25, true},  {0x00, 0x35, 0x58, 0x25, false},
                 {0x10, 0x3C, 0x58, 0x45, true},  {0x10, 0x3B, 0x58, 0x45, false},
                 {0x18, 0x38, 0x44, 0x33, true},  {0x18, 0x38, 0x45, 0x33, false},
                 {0x08, 0x38, 0x5C, 0x36, true},  {0x08, 0x38, 0x5B, 0x36, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.angle) * 256 + k.y);
        Machine m(0x49);
        m.field(kState, 2);
        m.field(kSpeed, 0x6E);
        m.field(kAngle, k.angle);
        m.field(kY, k.y);
        m.field(kX, k.x);
        m.write(uint16_t(kCollisionMap + k.cell), {0xFF});
        m.run(kHanging);
        EXPECT_EQ(m.gone(), k.stops);
    }
}

// Homing: a fresh angle toward (0x9A, local_31) every run while above
// 0x88; from 0x88 on the last angle stays; gone in the run it reaches 0xB8.
TEST(HomingDrop, HomeThenStraight) {
    Machine m(0x4A);
    m.field(kY, 0x20);
    m.field(kX, 0x20);
    m.field(kLocal31, 0x90);
    m.run(kHoming);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x5A);
    EXPECT_EQ(m.field(kRadiusY), 4);
    EXPECT_EQ(m.field(kRadiusX), 4);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    int runs = 0;
    while (m.field(kState) == 1 && runs < 200) {
        const uint8_t want = m.angle_to(0x9A, uint8_t(0x90 - runs));
        m.field(kLocal31, uint8_t(0x90 - runs));
        const int y = m.field(kY) * 256 + m.read(uint16_t(kRecord + 0x0A));
        const int x = m.field(kX) * 256 + m.read(uint16_t(kRecord + 0x0C));
        std::vector<uint8_t> before = m.wram(1, 0xD000, 0x1000);
        m.run(kHoming);
        runs++;
        ASSERT_EQ(m.field(kAngle), want) << runs;
        // One move of 2.25 pixels a run, and nothing written outside the
        // record.
        const double dy = (m.field(kY) * 256 + m.read(uint16_t(kRecord + 0x0A)) - y) / 256.0;
        const double dx = (m.field(kX) * 256 + m.read(uint16_t(kRecord + 0x0C)) - x) / 256.0;
        EXPECT_NEAR(dy * dy + dx * dx, 2.25 * 2.25, 0.5) << runs;
        std::vector<uint8_t> after = m.wram(1, 0xD000, 0x1000);
        for (int i = 0; i < 0x40; i++) before[0x3C0 + i] = after[0x3C0 + i];
        EXPECT_EQ(after, before) << runs;
    }
    EXPECT_GE(m.field(kY), 0x88);
    EXPECT_LE(m.field(kY), 0x8A);  // straight on from the first run at 0x88 or below
    const uint8_t angle = m.field(kAngle);
    m.field(kLocal31, 0x00);
    int straight = 0;
    while (!m.gone() && straight < 100) {
        const uint8_t y = m.field(kY);
        m.run(kHoming);
        straight++;
        if (!m.gone()) {
            EXPECT_EQ(m.field(kAngle), angle);
            EXPECT_LT(m.field(kY), 0xB8);
            EXPECT_GT(m.field(kY), y);
        }
    }
    EXPECT_TRUE(m.gone());
    EXPECT_GT(straight, 3);
    // The line is y 0xB8 itself: 2.25 pixels from 0xB5.C0 reach it, from
    // 0xB5.80 they do not.
    for (uint8_t fraction : {0xC0, 0x80}) {
        Machine d(0x4A);
        d.field(kState, 2);
        d.field(kSpeed, 0x5A);
        d.field(kAngle, 0x10);
        d.field(kY, 0xB5);
        d.write(uint16_t(kRecord + 0x0A), {fraction});
        d.run(kHoming);
        EXPECT_EQ(d.gone(), fraction == 0xC0);
    }
}

// Any non-zero status ends it before its state is looked at.
// The switch to straight on comes at y 0x88 exactly (held still by speed 0).
TEST(HomingDrop, SwitchAtY88) {
    for (uint8_t y : {0x87, 0x88}) {
        Machine m(0x4A);
        m.field(kY, 0x20);
        m.field(kX, 0x20);
        m.field(kLocal31, 0x90);
        m.run(kHoming);
        m.field(kSpeed, 0);
        m.field(kY, y);
        m.run(kHoming);
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kState), y < 0x88 ? 1 : 2) << int(y);
    }
}

TEST(HomingDrop, EndsOnAnyHit) {
    for (uint8_t state : {1, 2})
        for (uint8_t status : {1, 2}) {
            Machine m(0x4A);
            m.field(kState, state);
            m.field(kY, 0x40);
            m.run(kHoming, status);
            EXPECT_TRUE(m.gone());
        }
}

}  // namespace
