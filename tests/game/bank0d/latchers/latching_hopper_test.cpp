// The latching hopper (id 0x43): rest, creep, crouch and leap; the latch on
// the controlled character's touch, the clinging and the leap off; the
// statuses and the imposed states.
#include "latchers.h"

namespace {

using namespace latch;

constexpr uint16_t kEntry = 0x5D6A;
constexpr uint16_t kItemBlock = 0xCCEF, kDirectionLock = 0xCC7C, kPressed = 0xCC46, kFrameTick = 0xCC00;
constexpr uint8_t kController_Y = 0x0B, kController_X = 0x0D, kController_Angle = 0x09;

std::vector<uint8_t> record(const Machine& m) { return m.bytes(kRecord, 0x40); }

void controller(Machine& m, uint8_t y, uint8_t x, uint8_t angle) {
    m.write(kController + kController_Y, {y});
    m.write(kController + kController_X, {x});
    m.write(kController + kController_Angle, {angle});
}

TEST(LatchingHopper, FirstFrame) {
    Machine m(0x43);
    m.write(0xD200, {0x5A});  // where the ground check leaves E (the tile, 0)
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.read(0xD200), 0x5A);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_EQ(m.field(kSpeed), 0x10);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

// The end of a rest: one draw in eight (low bits 0) crouches, the others
// creep at the player; the crouch's frame does not tick the animation.
TEST(LatchingHopper, RestEndsInCreepOrCrouch) {
    for (bool crouch : {false, true}) {
        SCOPED_TRACE(crouch ? "crouch" : "creep");
        Machine m(0x43);
        m.player(0x60, 0x90);   // straight to the right
        m.field(kState, 8);
        m.field(kCounter, 1);
        m.field(kSpeed, 0x10);
        m.field(kAngle, 0x18);
        m.field(kAnimCounter, 9);
        const uint16_t seed = Rng::find([&](Rng r) { return ((r.next() & 7) == 0) == crouch; });
        m.rng(seed);
        Rng r{seed};
        r.next();
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.rng(), r.s);
        if (crouch) {
            EXPECT_EQ(m.field(kState), 10);
            EXPECT_EQ(m.field(kCounter), 48);
            EXPECT_EQ(m.field(kSpeed), 0x10);
            EXPECT_EQ(m.field(kAngle), 0x18);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        } else {
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kCounter), 8);
            EXPECT_EQ(m.field(kSpeed), 0x0A);
            EXPECT_EQ(m.field(kAngle), 8);
            EXPECT_TRUE(m.animations().empty());
            EXPECT_EQ(m.field(kAnimCounter), 8);
        }
    }
    // Mid-rest: the count and the animation only.
    Machine m(0x43);
    m.player(0x60, 0x90);
    m.field(kAngle, 0x18);
    m.field(kState, 8);
    m.field(kCounter, 5);
    m.field(kAnimCounter, 9);
    m.rng(0x4321);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kCounter), 4);
    EXPECT_EQ(m.field(kAnimCounter), 8);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.rng(), 0x4321);
}

// Eight frames of creep at a quarter pixel, then a rest of 16.
TEST(LatchingHopper, CreepThenRest) {
    Machine m(0x43);
    m.field(kState, 9);
    m.field(kCounter, 8);
    m.field(kSpeed, 0x0A);
    m.field(kAngle, 8);
    m.field(kAnimCounter, 0x30);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 20), 8);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_EQ(m.field(kX), 0x52);
    EXPECT_EQ(m.field(kAnimCounter), 0x28);
}

// Boxed in, the creep moves not at all but still counts its steps.
TEST(LatchingHopper, BoxedInCreepStillCounts) {
    Machine m(0x43);
    for (uint8_t cell : {0x54, 0x55, 0x56, 0x64, 0x65, 0x66, 0x74, 0x75, 0x76}) m.wall(cell);
    m.field(kState, 9);
    m.field(kCounter, 1);
    m.field(kSpeed, 0x0A);
    m.field(kAngle, 8);
    const auto map = m.bytes(0xCE00, 0xC0);  // the map, not the scratch after it
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_EQ(m.word(kRecord + 0x0C), 0x5000);
    EXPECT_EQ(m.bytes(0xCE00, 0xC0), map);
}

// The crouch's last frame starts the leap at the player; the leap takes 27
// frames, 1 pixel sideways each, about 14 pixels high, and lands in a rest.
TEST(LatchingHopper, CrouchLeapAndLanding) {
    Machine m(0x43);
    m.player(0x60, 0x90);
    m.field(kState, 10);
    m.field(kCounter, 2);
    m.field(kSpeed, 0x0A);
    m.field(kAnimCounter, 9);
    m.field(kCollisionFlags, 0x00);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kAnimCounter), 8);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.speed_z(), 0xFE00);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);

    int8_t top = 0;
    const uint8_t held = m.field(kAnimCounter);
    const int leap = m.frames_until(kEntry, [&] {
        top = std::min(top, int8_t(m.field(kZ)));
        return m.field(kState) != 11;
    }, 60);
    EXPECT_EQ(leap, 27);
    EXPECT_EQ(leap, air_frames(0xFE00, 0x28));
    EXPECT_EQ(top, -14);
    EXPECT_EQ(m.field(kX), 0x50 + 27);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kAnimCounter), held);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

// A wall ahead stops the sideways move, not the leap.
TEST(LatchingHopper, LeapAgainstAWall) {
    Machine m(0x43);
    m.at(0x68, 0x5C);
    m.wall(0x66);
    m.field(kState, 11);
    m.field(kAngle, 8);
    m.field(kSpeed, 0x28);
    m.field(kZ, 0xF0);
    m.speed_z(0xFF00);
    for (int i = 0; i < 4; i++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_LE(m.field(kX), 0x5C);
    EXPECT_EQ(m.field(kState), 11);
}

// The touch of collision type 0 latches in any state, in the same frame;
// any other touch runs the states as usual, with no knock-back.
TEST(LatchingHopper, TouchLatchesInAnyState) {
    struct Case {
        uint8_t state, result;
        Status status;
        bool latches;
    };
    for (const Case c : {Case{8, 0x80, kHit, true}, Case{11, 0x80, kHit, true}, Case{13, 0x80, kHit, true},
                         Case{9, 0x80, kKnockedBack, true}, Case{8, 0x81, kHit, false},
                         Case{8, 0x00, kKnockedBack, false}}) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " result " << int(c.result));
        Machine m(0x43);
        m.field(kState, c.state);
        m.field(kCounter, 5);
        m.field(kCounter2, 7);
        m.field(kCollisionResult, c.result);
        m.field(kKnockbackAngle, 24);
        m.field(kKnockbackCounter, 2);
        m.field(kZ, c.state == 11 ? 0xF8 : 0);
        m.speed_z(c.state == 11 ? 0xFF80 : 0);
        m.field(kSpeed, 0x0A);
        m.field(kAngle, 8);
        ASSERT_TRUE(m.frame(kEntry, c.status).ok);
        if (c.latches) {
            EXPECT_EQ(m.field(kState), 13);
            EXPECT_EQ(m.field(kCounter2), 0x78);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
            EXPECT_EQ(m.field(kX), 0x50);   // not yet on the character
            EXPECT_EQ(m.field(kZ), c.state == 11 ? 0xF8 : 0);
        } else {
            EXPECT_EQ(m.field(kState), c.state);
            EXPECT_EQ(m.field(kCounter), 4);
            EXPECT_EQ(m.field(kX), 0x50);   // no knock-back
        }
    }
}

struct ClingCase {
    uint8_t counter2;   // before the frame
    uint8_t pressed;
    uint8_t tick;
    uint8_t left;       // counter2 after it
    bool flashes;
};

// Clinging: on the controlled character, the hold shortened by buttons to
// no less than 1, a flash every fourth count, the item blocked and the
// turning on odd frames.
TEST(LatchingHopper, Clinging) {
    for (const ClingCase c : {ClingCase{0x78, 0, 0, 0x77, false}, ClingCase{0x75, 0, 1, 0x74, true},
                              ClingCase{0x0A, 0x10, 1, 0x06, false}, ClingCase{0x0B, 0x01, 0, 0x07, false},
                              ClingCase{0x08, 0x01, 0, 0x04, true}, ClingCase{0x04, 0x20, 0, 0x01, false},
                              ClingCase{0x02, 0x80, 1, 0x01, false}}) {
        SCOPED_TRACE(testing::Message() << "counter2 " << int(c.counter2) << " pressed " << int(c.pressed));
        Machine m(0x43);
        controller(m, 0x34, 0x78, 0x08);
        m.field(kState, 13);
        m.field(kCounter2, c.counter2);
        m.field(kDrawFlags, 0xC2);
        m.field(kZ, 0xF8);
        m.field(kAnimCounter, 9);
        m.write(kPressed, {c.pressed});
        m.write(kFrameTick, {c.tick});
        m.write(kItemBlock, {0x01});
        m.write(kDirectionLock, {0x02});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kY), 0x34);
        EXPECT_EQ(m.field(kX), 0x78);
        EXPECT_EQ(m.field(kZ), 0xF8);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kCounter2), c.left);
        EXPECT_EQ(m.field(kDrawFlags), c.flashes ? 0xC5 : 0xC2);
        EXPECT_EQ(m.read(kItemBlock), 0x21);
        EXPECT_EQ(m.read(kDirectionLock), c.tick & 1 ? 0x22 : 0x02);
        EXPECT_EQ(m.field(kAnimCounter), 8);
    }
}

// The hold running out (or already out) leaps off against the character's
// movement, or anywhere when it stands still; nothing is blocked then.
TEST(LatchingHopper, LetsGo) {
    struct Case {
        uint8_t counter2, angle;
    };
    for (const Case c : {Case{1, 0x08}, Case{0, 0x1C}, Case{1, 0x80}, Case{1, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << "counter2 " << int(c.counter2) << " angle " << int(c.angle));
        Machine m(0x43);
        controller(m, 0x34, 0x78, c.angle);
        m.field(kState, 13);
        m.field(kCounter2, c.counter2);
        m.field(kDrawFlags, 0xC5);
        m.write(kPressed, {0x10});
        m.write(kFrameTick, {1});
        m.rng(0x2468);
        ASSERT_TRUE(m.frame(kEntry).ok);
        Rng r{0x2468};
        if (c.angle & 0x80) {
            EXPECT_EQ(m.field(kAngle), r.next() & 0x1F);
        } else {
            EXPECT_EQ(m.field(kAngle), c.angle ^ 0x10);
        }
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kY), 0x34);
        EXPECT_EQ(m.field(kX), 0x78);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.speed_z(), 0xFE00);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_EQ(m.read(kItemBlock), 0);
        EXPECT_EQ(m.read(kDirectionLock), 0);
    }
}

TEST(LatchingHopper, StatusesAndImposedStates) {
    for (Status s : {Status(1), kFrozen}) {
        Machine m(0x43);
        m.field(kState, 9);
        m.field(kCounter, 3);
        m.field(kSpeed, 0x0A);
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry, s).ok);
        EXPECT_EQ(record(m), before);
    }
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Machine m(0x43);
        m.field(kState, state);
        m.field(kCounter, 1);
        m.field(kAnimCounter, 1);
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), before) << "state " << int(state);
    }
    {   // Defeated: the record goes.
        Machine m(0x43);
        m.field(kState, 13);
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
        const auto r = m.frame(kEntry, kDefeated);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.field(kId), 0);
    }
    {   // Already in a hazard of the first kind: gone before any state runs.
        Machine m(0x43);
        m.field(kState, 13);
        m.field(kCounter2, 0x20);
        m.field(kLocal3f, 0x01);
        m.write(kEnemyCount, {3});
        controller(m, 0x34, 0x78, 0x08);
        const auto r = m.frame(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.read(kEnemyCount), 2);
        EXPECT_EQ(m.read(0xCCEF), 0);
    }
    {   // State 5 shakes first.
        Machine m(0x43);
        m.field(kState, 5);
        m.field(kCounter2, 2);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kX), 0x52);
        EXPECT_EQ(m.field(kCounter2), 1);
    }
}

} // namespace
