// Hittable object 0x14: the rush that speeds up and stops at a wall, the
// rest it cuts short, and the knock-down by some hits with its bouncing
// knock-back, the shaking and the hop up.
#include <set>

#include "chargers.h"
#include "tests/game/fixture/game_rng.h"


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
    gbx::Rng r{0x3C5A};
    r.next();  // the first frame's own draw comes first
    r.next();
    EXPECT_EQ(m.field(kAngle), (r.last_t >> 8) & 0x18) << "a straight angle at random";
    EXPECT_EQ(m.field(kCounter), (r.last_t & 0x30) + 0x30);
    m.player(0x5F, 0xF0);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kCounter2), 0x96);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    m.player(0x10, 0x10);  // out of line: the rush goes on all the same
    for (int n = 1; n <= 46; n++) {  // past two more fourth frames at the top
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
    for (uint8_t state : {8, 0x0A}) {  // wandering, and resting after a rush
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(state) << ": " << int(c.py) << "," << int(c.px));
            Machine m;
            m.spawn(0x14, 0, 0x58, 0x58);
            m.frame();
            if (state == 0x0A) m.set(kState, {0x0A, 0x00, 0x50});
            m.player(c.py, c.px);
            m.frame();
            EXPECT_EQ(m.field(kState), c.rushes ? 9 : state);
        }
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
    const uint16_t x0 = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x01);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    EXPECT_EQ(m.field16(kXFraction), x0 + 0x40) << "one step of a quarter pixel";
    EXPECT_EQ(m.field(kCounter2), 0) << "no rush count";
    m.frame();
    EXPECT_GE(m.field(kCounter), 0x30);
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        m.set(kState, {state});
        m.set(kAngle, {0x08});
        m.set(kCounter, {0x50});
        const std::vector<uint8_t> before = m.bytes(record(kPage), 0x40);
        m.frame();
        EXPECT_EQ(m.bytes(record(kPage), 0x40), before) << int(state);
    }
}

// A hit that finds it on the ground after a knock-down ends the bouncing
// knock-back: the next knock-back is the standard one.
TEST(KnockdownRusher, HitOnTheGroundEndsTheBounce) {
    for (uint8_t z : {0x00, 0xF0, 0xA0}) {  // any height above the ground keeps the bounce
        const bool in_air = z != 0;
        SCOPED_TRACE(int(z));
        Machine m;
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0B, 0x00, 0x80});
        m.set(kLocal30, {0x01});
        m.set(kZ, {z});
        m.set(kCollisionResult, {0x84});
        m.set(kKnockbackAngle, {0x08, 0x02});
        m.frame();
        EXPECT_EQ(m.field(kLocal30), in_air ? 1 : 0);
        EXPECT_EQ(m.field(kZ), z);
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
        // A second knocking hit changes nothing, on the ground or in the air.
        for (uint8_t z : {0xF0, 0x00}) {  // the one in the air first: it keeps local_30
            m.set(kCollisionResult, {c.result});
            m.set(kCounter, {0x50});
            m.set(kZ, {z});
            m.frame();
            EXPECT_EQ(m.field(kCounter), 0x50) << int(z);
            EXPECT_EQ(m.sounds().size(), 1u);
        }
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
        const uint16_t at = m.field16(kXFraction);
        m.frame();
        bounce++;
        EXPECT_EQ(m.field(kCounter), 0xB4);
        EXPECT_EQ(uint16_t(m.field16(kXFraction) - at), 0x00E0) << "0x23 along knockback_angle, frame " << bounce;
    }
    // Up at -1.5 pixels a frame under gravity 0x18, back down, then bounces at
    // half the landing speed until that is under half a pixel.
    EXPECT_EQ(bounce, 50);
    EXPECT_EQ(m.field(kZ), 0);
    const uint8_t x = m.field(kX);
    EXPECT_GT(x, 0x60);  // pushed to the right
    for (int i = 0; i < 0xB4 - 0x3C; i++) {
        m.frame();
        ASSERT_EQ(m.field(kX), x) << "no shaking before the last 60 frames, frame " << i;
    }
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
        const uint8_t tick = m.field(kAnimCounter);
        m.frame();
        hop++;
        if (m.field(kState) == 0x0C) { EXPECT_NE(m.field(kAnimCounter), tick) << "animated, hop frame " << hop; }
    }
    EXPECT_EQ(hop, 33) << "one arc from -1.5 pixels a frame under gravity 0x18";
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_LT(m.field(kX), x);  // it hops toward the side the hit came from
}

// The knock-down turns it away from the push: angle = knockback_angle XOR 0x10.
TEST(KnockdownRusher, KnockDownFacesAwayFromThePush) {
    for (uint8_t push : {0x08, 0x18, 0x00, 0x0C}) {
        SCOPED_TRACE(int(push));
        Machine m;
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0A, 0x00, 0x50});
        m.set(kAngle, {0x04});
        m.set(kCollisionResult, {0x81});
        m.set(kKnockbackAngle, {push});
        m.frame();
        EXPECT_EQ(m.field(kAngle), push ^ 0x10);
        EXPECT_EQ(m.field(kCounter), 0xB4);
    }
}

// The hop up ends in a rush when the character is in line within 16
// pixels, else in a wander.
TEST(KnockdownRusher, HopEndsInARushWhenInLine) {
    struct Case { uint8_t py; bool rushes; };
    for (const Case& c : {Case{0x68, true}, Case{0x69, false}, Case{0x48, true}, Case{0x47, false}}) {
        SCOPED_TRACE(int(c.py));
        Machine m;
        m.spawn(0x14, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0C});
        m.set(kAngle, {0x08});
        m.set(kSpeed, {0x1E});
        m.set(kSpeedZ, {0xF0, 0xFF});
        m.set(kZ, {0xFF});
        m.player(c.py, 0xF0);
        int n = 0;
        while (m.field(kState) == 0x0C && n < 20) {
            m.frame();
            n++;
        }
        ASSERT_EQ(m.field(kY), 0x58);
        EXPECT_EQ(m.field(kState), c.rushes ? 9 : 8);
    }
}

// A hazard under it takes the frame before anything else; health 0 is the
// defeat.
TEST(KnockdownRusher, HazardAndDefeat) {
    Machine m;
    m.spawn(0x14, 0, 0x58, 0x58);
    m.frame();
    m.write(uint16_t(kTileMap + 0x55), {0xF3});  // a sinking tile
    m.write(kEnemyCount, {2});
    m.frame();
    EXPECT_EQ(m.field(kLocal3f) & 0x07, 0x02);
    EXPECT_EQ(m.field(kCounter), 0x3B);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0);
    EXPECT_EQ(m.field(kState), 8);

    Machine d;
    d.write(kEnemyCount, {3});
    d.spawn(0x14, 0, 0x58, 0x58);
    d.frames(2);
    d.set(kHealth, {0});
    d.allow_fallback(0x10, 0x5FBC, 0x5FC1);
    d.frame();
    EXPECT_TRUE(d.gone());
}

} // namespace
