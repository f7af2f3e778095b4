// The chasing hopper (id 0x30): its first rest, the rest-crouch-hop cycle
// with both take-offs, the statuses, the catch and the idle states.
#include "hoppers.h"

namespace {

using namespace hop;

constexpr uint16_t kEntry = 0x450F;

std::vector<uint8_t> record(const Machine& m) { return m.bytes(kRecord, 0x40); }

TEST(ChasingHopper, FirstFrameSetsTheRestBaseAndAShortFirstRest) {
    for (uint8_t sub_id : {0, 1, 2, 3}) {
        for (uint16_t seed : {0x0001, 0x1234, 0xBEEF, 0x7F7F}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " seed " << seed);
            Machine m(0x30, sub_id);
            m.rng(seed);
            ASSERT_TRUE(m.frame(kEntry).ok);
            Rng r{seed};
            const uint8_t draw = r.next();
            EXPECT_EQ(m.rng(), r.s);
            EXPECT_EQ(m.field(kLocal31), (sub_id & 1) ? 0x2D : 0x5A);
            EXPECT_EQ(m.field(kCounter), uint8_t((draw & 0x7F) + 1));
            EXPECT_EQ(m.field(kSpeed), 0x32);
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        }
    }
}

TEST(ChasingHopper, RestCountsDownWithTheAnimationRunning) {
    Machine m(0x30);
    m.field(kState, 8);
    m.field(kCounter, 3);
    m.field(kAnimCounter, 5);
    m.rng(0x4321);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_EQ(m.field(kAnimCounter), 4);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.rng(), 0x4321);
}

struct HopCase {
    bool high;       // the one-in-eight take-off
    uint8_t base;    // local_31
    int frames;      // of state 11, the landing frame counted
};

// Rest end, 24 frames of crouch, take-off, the hop and the landing, with
// the draws, animations, sound and heights of each step.
TEST(ChasingHopper, CycleFromRestToLanding) {
    for (const HopCase c : {HopCase{false, 0x5A, 50}, HopCase{true, 0x2D, 65}}) {
        SCOPED_TRACE(c.high ? "record B" : "record A");
        Machine m(0x30);
        m.player(0x60, 0x90);   // straight to the right
        m.field(kState, 8);
        m.field(kCounter, 1);
        m.field(kLocal31, c.base);
        m.field(kSpeed, 0x32);
        m.field(kAnimCounter, 9);
        // The rest's draw, then the take-off's draw with the wanted low bits.
        const uint16_t seed = Rng::find([&](Rng r) {
            r.next();
            return ((r.next() & 7) == 0) == c.high;
        });
        m.rng(seed);
        Rng r{seed};

        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), uint8_t((r.next() & 0x7F) + c.base));
        EXPECT_EQ(m.field(kCounter2), 0x18);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        const uint8_t held = m.field(kAnimCounter);

        int crouch = m.frames_until(kEntry, [&] { return m.field(kState) == 10; }, 40);
        EXPECT_EQ(crouch, 24);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.rng(), r.s);

        ASSERT_TRUE(m.frame(kEntry).ok);
        r.next();
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.speed_z(), c.high ? 0xFE80 : 0xFEAA);
        EXPECT_EQ(m.field(kLocal30), c.high ? 0x0C : 0x0E);
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kX), 0x50);

        // The hop itself: the record moves right in the air, not in the
        // landing frame, and the animation stands still.
        uint8_t x_before = 0;
        int hop = m.frames_until(kEntry, [&] {
            if (m.field(kState) == 11) x_before = m.field(kX);
            return m.field(kState) == 8;
        }, 100);
        EXPECT_EQ(hop, c.frames);
        EXPECT_EQ(m.field(kX), x_before);
        EXPECT_GT(x_before, 0x50 + c.frames - 2);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kAnimCounter), held);
        EXPECT_EQ(m.field(kCounter), uint8_t((r.next() & 0x7F) + c.base));
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

// A wall ahead turns the hop back (probe set 2 sees only the boundary).
TEST(ChasingHopper, HopBouncesOffTheBoundary) {
    Machine m(0x30);
    m.at(0x68, 0x5C);
    m.wall(0x66, 0xFF);
    m.field(kState, 11);
    m.field(kAngle, 8);
    m.field(kSpeed, 0x32);
    m.field(kLocal30, 0x0E);
    m.field(kZ, 0xF0);
    m.speed_z(0xFF00);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 24);
    EXPECT_LT(m.field(kX), 0x5C);
}

TEST(ChasingHopper, StatusesOtherThanRun) {
    // Frozen and hit mid-hop: nothing at all.
    for (Status s : {kFrozen, kHit}) {
        Machine m(0x30);
        m.field(kState, 11);
        m.field(kSpeed, 0x32);
        m.field(kZ, 0xF0);
        m.speed_z(0xFF20);
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry, s).ok);
        EXPECT_EQ(record(m), before);
    }
    {   // Defeated: the record goes.
        Machine m(0x30);
        m.field(kState, 8);
        m.field(kCounter, 5);
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
        const auto r = m.frame(kEntry, kDefeated);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.field(kId), 0);
    }
    {   // Knocked back: 2 pixels along knockback_angle, the state kept.
        Machine m(0x30);
        m.field(kState, 9);
        m.field(kCounter2, 7);
        m.field(kKnockbackAngle, 24);
        m.field(kKnockbackCounter, 2);
        ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
        EXPECT_EQ(m.field(kX), 0x4E);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter2), 7);
    }
}

// Imposed states: 1, 2, 4, 6, 7 stand still; 3 follows the catcher.
TEST(ChasingHopper, ImposedStates) {
    for (uint8_t state : {1, 2, 4, 6, 7}) {
        Machine m(0x30);
        m.field(kState, state);
        m.field(kCounter, 1);
        m.field(kAnimCounter, 1);
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), before) << "state " << int(state);
    }
    for (uint8_t sub : {0, 1, 2}) {
        Machine m(0x30);
        m.field(kState, 3);
        m.field(kSubState, sub);
        m.field(kCounter, 1);
        m.field(kAnimCounter, 1);
        m.field(kAngle, 5);
        auto want = record(m);
        want[kSubState] = sub == 0 ? 1 : sub;
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), want) << "sub_state " << int(sub);  // held: nothing else
        EXPECT_TRUE(m.sounds().empty());
    }
    {   // The ground check comes first: a hazard takes the frame.
        Machine hole(0x30);
        hole.field(kState, 8);
        hole.field(kCounter, 5);
        hole.field(kLocal3f, 0x01);
        hole.write(kEnemyCount, {2});
        ASSERT_TRUE(hole.frame(kEntry).ok);
        EXPECT_EQ(hole.field(kEnabled), 0);
        EXPECT_EQ(hole.read(kEnemyCount), 1);
    }
    // Let go in the air: a fall with gravity 0x20, then a rest of
    // local_31 + 0-127 frames from one draw in the landing frame.
    Machine m(0x30);
    m.field(kState, 3);
    m.field(kSubState, 3);
    m.field(kLocal31, 0x2D);
    m.field(kZ, 0xF8);
    m.speed_z(0);
    m.rng(0x1357);
    int fall = m.frames_until(kEntry, [&] { return m.field(kState) != 3; }, 40);
    // z 8 pixels up, the speed from 0 by 0x20 a frame.
    int expect = 0;
    for (uint16_t z = 0xF800, v = 0; ++expect;) {
        z = uint16_t(z + v);
        if (!(z & 0x8000)) break;
        v = uint16_t(v + 0x20);
    }
    EXPECT_EQ(fall, expect);
    Rng r{0x1357};
    EXPECT_EQ(m.field(kCounter), uint8_t((r.next() & 0x7F) + 0x2D));
    EXPECT_EQ(m.rng(), r.s);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

TEST(ChasingHopper, LaunchedStateShakesFirst) {
    Machine m(0x30);
    m.field(kState, 5);
    m.field(kCounter2, 2);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kX), 0x52);
    EXPECT_EQ(m.field(kCounter2), 1);
}

} // namespace
