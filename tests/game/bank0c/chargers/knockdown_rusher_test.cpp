// Hittable object 0x14: the rush that speeds up and stops at a wall, the
// rest it cuts short, and the knock-down by some hits with its bouncing
// knock-back, the shaking and the hop up.
#include <set>

#include "chargers.h"

namespace {

using namespace hc;

// In line within 8 pixels: a rush from 0x0A, 5 more every fourth frame
// from the second on, up to 0x3C on the 38th.
TEST(KnockdownRusher, RushSpeedsUpUntilAWall) {
    Machine m;
    m.spawn(0x14, 0, 0x58, 0x18);
    m.frame();
    ASSERT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    m.player(0x5F, 0xF0);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kCounter2), 0x96);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    m.player(0x10, 0x10);  // out of line: the rush goes on all the same
    for (int n = 1; n <= 40; n++) {
        m.frame();
        const int expect = std::min(0x0A + 5 * ((n + 2) / 4), 0x3C);
        ASSERT_EQ(m.field(kSpeed), expect) << n;
    }
    m.cell(0x58, int(m.field(kX)) + 0x18, 0x0F);
    int frames = 0;
    while (m.field(kState) == 9 && frames < 30) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    // The rest ends after 30 frames, or at once with the character in line.
    m.frames(0x1D);
    EXPECT_EQ(m.field(kState), 0x0A);
    m.player(0x58, 0x08);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field(kCounter2), 0x96);
}

// In line means within 8 pixels on either axis.
TEST(KnockdownRusher, LineIsEightPixelsWide) {
    struct Case { uint8_t py, px; bool rushes; };
    const Case cases[] = {{0x60, 0xF0, true}, {0x61, 0xF0, false}, {0x50, 0xF0, true}, {0x4F, 0xF0, false},
                          {0x10, 0x60, true}, {0x10, 0x61, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.py) << "," << int(c.px));
        Machine m;
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.player(c.py, c.px);
        m.frame();
        EXPECT_EQ(m.field(kState), c.rushes ? 9 : 8);
    }
}

TEST(KnockdownRusher, RestEndsInAWander) {
    std::set<int> stints;
    for (int seed = 0; seed < 8; seed++) {
        Machine m;
        m.write(kRng, {uint8_t(seed * 53), uint8_t(seed * 29 + 3)});
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0A, 0x00, 0x02});
        m.set(kSpeed, {0x3C});
        m.frame();
        EXPECT_EQ(m.field(kState), 0x0A);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x0A);
        EXPECT_GE(m.field(kCounter), 0x30);
        EXPECT_LE(m.field(kCounter), 0x60);
        EXPECT_EQ(m.field(kCounter) & 0x0F, 0);
        stints.insert(m.field(kCounter) << 8 | m.field(kAngle));
    }
    EXPECT_GT(stints.size(), 2u);
}

// A wall ends a stint at once; states 1-4, 6 and 7 stand still.
TEST(KnockdownRusher, WanderAtAWallAndIdleStates) {
    Machine m;
    m.spawn(0x14, 0, 0x58, 0x56);
    m.frame();
    m.cell(0x58, 0x48, 0x0F);
    m.set(kAngle, {0x18});
    m.set(kCounter, {0x50});
    m.frame();
    EXPECT_NE(m.field(kCounter), 0x4F);  // a new stint
    EXPECT_EQ(m.field(kX), 0x56);
    // The last frame of a stint: a new one, and the counter counts.
    m.cell(0x58, 0x48, 0x00);
    m.set(kAngle, {0x08});
    m.set(kCounter, {0x02});
    m.set(kAnimCounter, {0x10});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x01);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    m.frame();
    EXPECT_GE(m.field(kCounter), 0x30);
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        m.set(kState, {state});
        m.set(kAngle, {0x08});
        m.set(kCounter, {0x50});
        const uint16_t x = m.field16(kXFraction);
        m.frame();
        EXPECT_EQ(m.field16(kXFraction), x) << int(state);
        EXPECT_EQ(m.field(kCounter), 0x50) << int(state);
    }
}

// A hit that finds it on the ground after a knock-down ends the bouncing
// knock-back: the next knock-back is the standard one.
TEST(KnockdownRusher, HitOnTheGroundEndsTheBounce) {
    for (bool in_air : {false, true}) {
        SCOPED_TRACE(in_air);
        Machine m;
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0B, 0x00, 0x80});
        m.set(kLocal30, {0x01});
        m.set(kZ, {uint8_t(in_air ? 0xF0 : 0x00)});
        m.set(kCollisionResult, {0x84});
        m.set(kKnockbackAngle, {0x08, 0x02});
        m.frame();
        EXPECT_EQ(m.field(kLocal30), in_air ? 1 : 0);
        const uint8_t x = m.field(kX);
        m.frame();
        if (in_air) {
            EXPECT_LT(uint8_t(m.field(kX) - x), 2);  // the bounce's 0x23
        } else {
            EXPECT_EQ(m.field(kX), uint8_t(x + 2));
        }
    }
}

// Which hits knock it down.
TEST(KnockdownRusher, KnockingDownHits) {
    struct Case { uint8_t result; bool down; };
    const Case cases[] = {{0x81, true}, {0x82, true}, {0x83, true}, {0x8D, true}, {0x84, false}, {0x80, false}, {0x9E, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.result));
        Machine m;
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0A, 0x00, 0x50}); // resting: the set-up's state 8 would show
        m.set(kCollisionResult, {c.result});
        m.set(kKnockbackAngle, {0x08});
        m.set(kReactionRow, {0x17});
        m.frame();
        if (!c.down) {
            EXPECT_EQ(m.field(kState), 0x0A) << "the rest goes on";
            EXPECT_EQ(m.field(kCounter), 0x4F);
            EXPECT_EQ(m.field(kLocal30), 0);
            EXPECT_TRUE(m.sounds().empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x0B);
        EXPECT_EQ(m.field(kLocal30), 1);
        EXPECT_EQ(m.field(kReactionRow), 0x4E);
        EXPECT_EQ(m.field(kCounter), 0xB4);
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFE80);
        EXPECT_EQ(m.field(kAnimParam), 1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x52});
        // A second knocking hit changes nothing.
        m.set(kCollisionResult, {c.result});
        m.set(kCounter, {0x50});
        m.frame();
        EXPECT_EQ(m.field(kCounter), 0x50);
        EXPECT_EQ(m.sounds().size(), 1u);
    }
}

// The knock-down's knock-back bounces it along knockback_angle and keeps
// the status until the bounce is over; 180 running frames down, shaking at
// the end with a net pixel to the left, then the hop up puts it back.
TEST(KnockdownRusher, DownAndUpAgain) {
    Machine m;
    m.spawn(0x14, 0, 0x58, 0x58);
    m.frame();
    m.set(kCollisionResult, {0x82});
    m.set(kKnockbackAngle, {0x08, 0x02});
    m.frame();
    ASSERT_EQ(m.field(kState), 0x0B);
    int bounce = 0;
    while (m.field(kKnockbackCounter) != 0 && bounce < 100) {
        m.frame();
        bounce++;
        EXPECT_EQ(m.field(kCounter), 0xB4);
    }
    EXPECT_GT(bounce, 10);
    EXPECT_EQ(m.field(kZ), 0);
    const uint8_t x = m.field(kX);
    EXPECT_GT(x, 0x60);  // pushed to the right
    m.frames(0xB4 - 0x3C);
    EXPECT_EQ(m.field(kX), x);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    m.frames(0x3B);
    EXPECT_EQ(m.field(kX), uint8_t(x - 1));
    EXPECT_EQ(m.field(kState), 0x0B);
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.field(kX), x);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.field(kReactionRow), 0x17);
    EXPECT_EQ(m.field16(kSpeedZ), 0xFE80);
    EXPECT_EQ(m.field(kAnimParam), 0);
    int hop = 0;
    while (m.field(kState) == 0x0C && hop < 100) {
        m.frame();
        hop++;
    }
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_LT(m.field(kX), x);  // it hops toward the side the hit came from
}

} // namespace
