// The mirror walker (id 0x4E): its first frame, the walk against the d-pad
// with the facing against the controlled character's, the statuses and the
// lifted-and-dropped state.
#include "latchers.h"

#include <cstdlib>

namespace {

using namespace latch;

constexpr uint16_t kEntry = 0x6104;
constexpr uint16_t kInputAngle = 0xCC47, kControllerDirection = 0xD008;

std::vector<uint8_t> record(const Machine& m) { return m.bytes(kRecord, 0x40); }

TEST(MirrorWalker, FirstFrameFacesAgainstTheCharacter) {
    for (uint8_t dir : {0, 1, 2, 3}) {
        Machine m(0x4E);
        m.write(kControllerDirection, {dir});
        ASSERT_TRUE(m.frame(kEntry).ok);
        const uint8_t facing = uint8_t((dir + 2) & 3);
        EXPECT_EQ(m.field(kLocal30), facing) << int(dir);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{facing});
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

constexpr int kAngleOnly = 9;   // a steep angle: the step's size is not checked

struct WalkCase {
    uint8_t input;       // d-pad angle
    uint8_t direction;   // of the controlled character
    uint8_t facing;      // local_30 before
    uint8_t angle;       // of the step
    int dy, dx;
    bool turns;
};

// One pixel a frame against the d-pad (diagonals too); the facing comes
// from the character, and a new one restarts the animation.
TEST(MirrorWalker, WalksAgainstTheDpad) {
    for (const WalkCase c : {WalkCase{0x00, 0, 2, 0x10, 1, 0, false}, WalkCase{0x08, 1, 2, 0x18, 0, -1, true},
                             WalkCase{0x04, 0, 2, 0x14, 1, -1, false}, WalkCase{0x1C, 3, 3, 0x0C, 1, 1, true},
                             WalkCase{0x00, 1, 3, 0x10, 1, 0, false}, WalkCase{0x18, 2, 1, 0x08, 0, 1, true},
                             WalkCase{0x03, 0, 2, 0x13, kAngleOnly, 0, false}, WalkCase{0x1F, 0, 2, 0x0F, kAngleOnly, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "input " << int(c.input) << " direction " << int(c.direction));
        Machine m(0x4E);
        m.field(kState, 8);
        m.field(kSpeed, 0x28);
        m.field(kLocal30, c.facing);
        m.field(kAnimCounter, 9);
        m.write(kInputAngle, {c.input});
        m.write(kControllerDirection, {c.direction});
        int y = m.field(kY), x = m.field(kX);
        for (int i = 0; i < 4; i++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (i == 0) {
                if (c.turns) {
                    EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t((c.direction + 2) & 3)});
                } else {
                    EXPECT_TRUE(m.animations().empty());
                    EXPECT_EQ(m.field(kAnimCounter), 8);
                }
            } else {
                EXPECT_TRUE(m.animations().empty());
            }
        }
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kLocal30), (c.direction + 2) & 3);
        if (c.dy == kAngleOnly) continue;
        if (c.dy && c.dx) {   // a diagonal: less than a pixel a frame on each axis
            EXPECT_EQ(m.field(kY) - y > 0, c.dy > 0);
            EXPECT_EQ(m.field(kX) - x > 0, c.dx > 0);
            for (int d : {m.field(kY) - y, m.field(kX) - x}) {
                EXPECT_GE(std::abs(d), 2);
                EXPECT_LE(std::abs(d), 3);
            }
        } else {
            EXPECT_EQ(m.field(kY), y + 4 * c.dy);
            EXPECT_EQ(m.field(kX), x + 4 * c.dx);
        }
    }
}

// Without d-pad input nothing moves, turns or animates, whatever the
// character's facing.
TEST(MirrorWalker, StandsWithoutInput) {
    Machine m(0x4E);
    m.field(kState, 8);
    m.field(kSpeed, 0x28);
    m.field(kLocal30, 0);
    m.field(kAngle, 0x04);
    m.field(kAnimCounter, 9);
    m.write(kInputAngle, {0xFF});
    m.write(kControllerDirection, {1});
    const auto before = record(m);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(record(m), before);
    EXPECT_TRUE(m.animations().empty());
}

// A wall stops the step; the facing still follows.
TEST(MirrorWalker, BlockedByAWall) {
    Machine m(0x4E);
    m.at(0x68, 0x58);
    m.wall(0x66);
    m.field(kState, 8);
    m.field(kSpeed, 0x28);
    m.field(kLocal30, 0);
    m.write(kInputAngle, {0x18});   // left: the walker goes right
    m.write(kControllerDirection, {0});
    for (int i = 0; i < 12; i++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_LT(m.field(kX), 0x60);
    EXPECT_EQ(m.field(kLocal30), 2);
}

// Walled in on every side it stays put, and the facing is still its own:
// kept when it is the right one, else set with a new animation.
TEST(MirrorWalker, WalledInKeepsItsFacing) {
    for (uint8_t facing : {2, 0}) {
        SCOPED_TRACE(int(facing));
        Machine m(0x4E);
        m.at(0x68, 0x58);
        for (uint8_t row : {0x50, 0x60, 0x70})
            for (uint8_t col : {4, 5, 6}) m.wall(uint8_t(row | col));
        m.field(kState, 8);
        m.field(kSpeed, 0x28);
        m.field(kLocal30, facing);
        m.field(kAnimCounter, 9);
        m.write(kInputAngle, {0x18});
        m.write(kControllerDirection, {0});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kY), 0x68);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kLocal30), 2);
        EXPECT_EQ(m.animations(), facing == 2 ? std::vector<uint8_t>{} : std::vector<uint8_t>{2});
    }
}

TEST(MirrorWalker, Statuses) {
    for (Status s : {Status(1), kFrozen, kHit}) {
        Machine m(0x4E);
        m.field(kState, 8);
        m.field(kSpeed, 0x28);
        m.write(kInputAngle, {0x08});
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry, s).ok);
        EXPECT_EQ(record(m), before) << int(s);
    }
    {   // Knocked back: 2 pixels along knockback_angle, no step of its own.
        Machine m(0x4E);
        m.field(kState, 8);
        m.field(kSpeed, 0x28);
        m.field(kKnockbackAngle, 24);
        m.field(kKnockbackCounter, 2);
        m.write(kInputAngle, {0x00});
        ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
        EXPECT_EQ(m.field(kX), 0x4E);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kState), 8);
    }
    {   // Already in a hazard of the first kind: gone before any state runs.
        Machine m(0x4E);
        m.field(kState, 8);
        m.field(kSpeed, 0x28);
        m.field(kLocal3f, 0x01);
        m.write(kEnemyCount, {3});
        m.write(kInputAngle, {0x08});
        const auto r = m.frame(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.read(kEnemyCount), 2);
    }
    {   // Defeated: the record goes.
        Machine m(0x4E);
        m.field(kState, 8);
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
        const auto r = m.frame(kEntry, kDefeated);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.field(kId), 0);
    }
}

// Imposed states: 1, 2, 4, 6, 7 stand still; 3 waits to be dropped, then
// falls and walks again; 5 shakes.
TEST(MirrorWalker, ImposedStates) {
    for (uint8_t state : {1, 2, 4, 6, 7}) {
        Machine m(0x4E);
        m.field(kState, state);
        m.write(kInputAngle, {0x08});
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), before) << "state " << int(state);
    }
    for (uint8_t sub : {0, 1, 2}) {
        Machine m(0x4E);
        m.field(kState, 3);
        m.field(kSubState, sub);
        m.write(kInputAngle, {0x08});
        auto expected = record(m);
        expected[kSubState] = sub == 0 ? 1 : sub;
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), expected) << "sub-state " << int(sub) << ": only the sub-state steps";
    }
    Machine m(0x4E);
    m.field(kState, 3);
    m.field(kSubState, 3);
    m.field(kSpeed, 0x28);
    m.field(kZ, 0xF8);
    m.speed_z(0);
    m.write(kInputAngle, {0x08});
    const int fall = m.frames_until(kEntry, [&] { return m.field(kState) != 3; }, 40);
    // z 8 pixels up, the speed from 0 by 0x20 a frame.
    int expect = 0;
    for (uint16_t z = 0xF800, v = 0; ++expect;) {
        z = uint16_t(z + v);
        if (!(z & 0x8000)) break;
        v = uint16_t(v + 0x20);
    }
    EXPECT_EQ(fall, expect);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kZ), 0);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kX), 0x4F);

    Machine s(0x4E);
    s.field(kState, 5);
    s.field(kCounter2, 2);
    ASSERT_TRUE(s.frame(kEntry).ok);
    EXPECT_EQ(s.field(kX), 0x52);
    EXPECT_EQ(s.field(kCounter2), 1);
}

} // namespace
