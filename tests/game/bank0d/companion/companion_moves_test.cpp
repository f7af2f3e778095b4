// The companion's moves during the leader's patterns: the thrust, the leap
// and the jump grab with its throw of the controlled character.
#include "companion.h"

namespace {

using namespace comp;

constexpr uint16_t kPlayer = 0xD000;
constexpr uint8_t kPlayerZ = 0x0F, kPlayerInvincible = 0x2B, kPlayerKnockAngle = 0x2C, kPlayerKnockCounter = 0x2D;

// Per frame, the y motion in 1/256 px (0 = hold) by the thrust's schedule:
// 29 frames back at 0.25 px, 3 held, 9 out at 3 px, 19 held, 19 back at
// 1 px; then attached.
int thrust_step(int n) {
    if (n <= 29) return -64;
    if (n <= 32) return 0;
    if (n <= 41) return 768;
    if (n <= 60) return 0;
    if (n <= 79) return -256;
    return 0;
}

// Facing down: back is up, out is down. The offset moves, not the room
// position, so a leader that moves carries the companion along; the draw
// priority follows the leader's facing on every step.
TEST(CompanionMoves, ThrustDrawsBackShootsOutAndReturns) {
    Machine m(3, 2);
    m.write(kRecord + 0x0A, {0x80});   // y fraction: the return ends a pixel short
    int y256 = ((0x50 + 4) << 8) + 0x80;
    int leader_x = 0x60;
    for (int n = 1; n <= 84; n++) {
        SCOPED_TRACE(testing::Message() << "frame " << n);
        if (n == 50) m.leader(kX, uint8_t(leader_x += 5));
        const bool turned = n >= 50 && n < 55;   // facing up for a while
        m.leader(kLocal30, turned ? 0 : 2);
        ASSERT_TRUE(m.step().ok);
        y256 += thrust_step(n);
        EXPECT_EQ(m.field(kRow), 0x04);
        if (n < 80) {
            EXPECT_EQ(m.dy(), int8_t((y256 >> 8) - 0x50));
        } else {
            EXPECT_EQ(m.dy(), 4);   // attached, the timer run out
            EXPECT_EQ(m.field(kCounter2), 0);
        }
        EXPECT_EQ(m.dx(), 4);
        EXPECT_EQ(m.field(kDrawFlags), turned ? 0x82 : 0x81);
        EXPECT_EQ(m.leader(kX), leader_x);
        EXPECT_EQ(m.leader(kY), 0x50);
    }
    EXPECT_EQ(int8_t((y256 >> 8) - 0x50), 5);
    EXPECT_EQ(m.field(kSubState), 5);
}

// The thrust's direction follows the facing: back against it, out along it.
TEST(CompanionMoves, ThrustAxisFollowsTheFacing) {
    constexpr int kSign[4][2] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    constexpr int kAttach[4][2] = {{-5, -4}, {1, 6}, {4, 4}, {1, -4}};
    for (uint8_t facing = 0; facing < 4; facing++) {
        SCOPED_TRACE(testing::Message() << "facing " << int(facing));
        Machine m(3, facing);
        m.write(kRecord + 0x0A, {0x80});
        m.write(kRecord + 0x0C, {0x80});
        for (int n = 1; n <= 41; n++) ASSERT_TRUE(m.step().ok);
        // 7.25 px back and 27 px out from half a pixel: 19.75 px out.
        EXPECT_EQ(m.dy(), kAttach[facing][0] + kSign[facing][0] * 20);
        EXPECT_EQ(m.dx(), kAttach[facing][1] + kSign[facing][1] * 20);
        EXPECT_EQ(m.field(kAngle), facing * 8);
        EXPECT_EQ(m.field(kSpeed), 0x78);
    }
}

// The leap waits for the leader's take-off, then goes 9 frames out at 2 px
// on the leader's angle, rising on the arc, and 8 frames back at 2.5 px (the
// first still on the arc), then attached. Facing right, leaping right or
// left (then the companion passes the leader).
TEST(CompanionMoves, LeapGoesOutOnTheArcAndBack) {
    for (const auto& [angle, sign] : {std::pair{8, 1}, std::pair{24, -1}}) {
        SCOPED_TRACE(testing::Message() << "angle " << angle);
        Machine m(4, 1);
        m.leader(kAngle, uint8_t(angle));
        m.leader(kZ, 0);
        for (uint8_t leader_step : {0, 1, 1}) {
            m.leader(kSubState, leader_step);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kRow), 0x57);
            EXPECT_EQ(m.field(kSubState), 1);
            EXPECT_EQ(m.dx(), 6);
        }
        m.leader(kSubState, 2);
        int x256 = (0x60 + 6) << 8;
        uint16_t height = 0, speed_z = 0xFF80;
        for (int n = 1; n <= 20; n++) {
            SCOPED_TRACE(testing::Message() << "frame " << n);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kRow), 0x58);
            if (n <= 9) x256 += sign * 512;
            else if (n <= 17) x256 -= sign * 640;
            if (n <= 10) {
                height = uint16_t((height & 0xFF) - speed_z);   // the whole byte is the leader's again
                speed_z = uint16_t(speed_z + 0x80);
            } else {
                height &= 0xFF;
            }
            if (n <= 17) {
                EXPECT_EQ(m.dx(), int8_t((x256 >> 8) - 0x60));
            } else {
                EXPECT_EQ(m.dx(), 6);
            }
            EXPECT_EQ(m.dy(), 1);
            EXPECT_EQ(m.field(kZ), uint8_t(height >> 8));
            EXPECT_EQ(m.field(kZFraction), uint8_t(height));
            EXPECT_EQ(m.speed_z(), speed_z);
        }
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.field(kAngle), angle ^ 16);
    }
}

struct Circle {
    uint8_t anim;
    int dy, dx;
    uint8_t draw;
};

// Before the jump: round the leader by its animation, collisions off; the
// take-off turns them on and starts the jump in the same frame.
TEST(CompanionMoves, GrabCirclesUntouchableThenJumps) {
    for (const Circle c : {Circle{0, -5, -4, 0x82}, Circle{2, 1, 6, 0x81}, Circle{4, 4, 4, 0x81}, Circle{6, 1, -4, 0x81}}) {
        SCOPED_TRACE(testing::Message() << "anim " << int(c.anim));
        Machine m(5, 0);
        m.leader(kAnimParam, c.anim);
        m.leader(kZ, 0xFA);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kCollisionFlags), 0x5F);
        EXPECT_EQ(m.field(kRow), 0x58);
        EXPECT_EQ(m.dy(), c.dy);
        EXPECT_EQ(m.dx(), c.dx);
        EXPECT_EQ(m.field(kZ), 0xFA);
        EXPECT_EQ(m.field(kDrawFlags), c.draw);
    }
    Machine m(5, 0);
    m.leader(kSubState, 1);
    for (int n = 0; n < 2; n++) {
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0x5F);
    }
    m.leader(kSubState, 2);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0xDF);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter2), 0x1D);
    EXPECT_EQ(m.field(kZ), 0xFB);   // 0xFBC0 from the leader's ground
    EXPECT_EQ(m.field(kZFraction), 0xC0);
    EXPECT_EQ(m.speed_z(), 0xFBF4);
    // Back on the ground: height 0, speed_z kept.
    m.speed_z(0x0100);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kZFraction), 0);
    EXPECT_EQ(m.speed_z(), 0x0100);
    EXPECT_EQ(m.field(kCounter2), 0x1C);   // counted, unheeded
    EXPECT_EQ(m.field(kLocal34), 0);       // no throw pending, none counted
}

struct Grab {
    uint8_t angle;
    int dy, dx;
};

// A touch (collision_result exactly 0x80) lifts the character by 8 beside
// the companion's position before this frame's placing, on the side of the
// leader's angle; the throw comes 8 frames after the last touch.
TEST(CompanionMoves, GrabLiftsAndThrowsTheCharacter) {
    for (const Grab g : {Grab{0, -4, 0}, Grab{3, -4, 0}, Grab{4, 0, 4}, Grab{12, 4, 0}, Grab{20, 0, -4}, Grab{28, -4, 0}}) {
        SCOPED_TRACE(testing::Message() << "angle " << int(g.angle));
        Machine m(5, 0);
        m.leader(kAngle, g.angle);
        ASSERT_TRUE(m.step().ok);
        m.leader(kSubState, 2);
        ASSERT_TRUE(m.step().ok);
        m.write(kPlayer + kPlayerZ, {0x04});   // on a ledge: the lift borrows
        m.write(kPlayer + kPlayerInvincible, {0x09, 0x05, 0x07});
        const uint8_t y = m.field(kY), x = m.field(kX);
        m.field(kCollisionResult, 0x80);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.read(kPlayer + kPlayerZ), 0xFC);
        EXPECT_EQ(m.read(kPlayer + kPlayerInvincible), 0);
        EXPECT_EQ(m.read(kPlayer + kPlayerKnockCounter), 0);
        EXPECT_EQ(m.read(kPlayer + kPlayerKnockAngle), g.angle);
        EXPECT_EQ(m.read(kPlayer + kY), uint8_t(y + g.dy));
        EXPECT_EQ(m.read(kPlayer + kX), uint8_t(x + g.dx));
        EXPECT_EQ(m.field(kLocal34), 8);
    }

    // Touched again in the 3rd frame: lifted again, and thrown 8 frames later.
    Machine m(5, 0);
    ASSERT_TRUE(m.step().ok);
    m.leader(kSubState, 2);
    ASSERT_TRUE(m.step().ok);
    m.write(kPlayer + kPlayerZ, {0x00});
    int thrown = 0;
    for (int n = 1; n <= 14 && !thrown; n++) {
        m.field(kCollisionResult, n == 1 || n == 3 ? 0x80 : 0x81);
        ASSERT_TRUE(m.step().ok);
        if (m.read(kPlayer + kPlayerKnockCounter) == 0x14) thrown = n;
    }
    EXPECT_EQ(thrown, 11);
    EXPECT_EQ(m.read(kPlayer + kPlayerInvincible), 0x14);
    EXPECT_EQ(m.read(kPlayer + kPlayerZ), 0xF0);   // two lifts
    EXPECT_EQ(m.field(kLocal34), 0);
}

// The throw ends its step: a touch in the same frame lifts the character
// beside the companion where it stood, not above the leader where a stun
// would put it, and starts the count again.
TEST(CompanionMoves, TouchInTheFrameOfTheThrow) {
    Machine m(5, 0);
    m.leader(kAngle, 0);
    ASSERT_TRUE(m.step().ok);
    m.leader(kSubState, 2);
    ASSERT_TRUE(m.step().ok);
    m.write(kPlayer + kPlayerZ, {0x00});
    for (int n = 1; n <= 9; n++) {
        SCOPED_TRACE(n);
        const uint8_t y = m.field(kY), x = m.field(kX);
        m.field(kCollisionResult, n == 1 || n == 9 ? 0x80 : 0x81);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kLocal34), n == 9 ? 8 : 9 - n);
        if (n == 9) {
            EXPECT_EQ(m.read(kPlayer + kY), uint8_t(y - 4));
            EXPECT_EQ(m.read(kPlayer + kX), x);
            EXPECT_EQ(m.read(kPlayer + kPlayerZ), 0xF0) << "two lifts";
        }
    }
}

// The throw timer runs only in the jump: a pattern that ends first keeps the
// count for the next jump grab.
TEST(CompanionMoves, PendingThrowWaitsForTheNextJump) {
    Machine m(0, 0);
    m.field(kLocal34, 2);
    m.field(kCollisionResult, 0x80);
    for (int n = 0; n < 5; n++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal34), 2);
    EXPECT_EQ(m.read(kPlayer + kPlayerKnockCounter), 0);
    m.leader(kLocal31, 5);
    ASSERT_TRUE(m.step().ok);   // circling, collisions off
    EXPECT_EQ(m.field(kLocal34), 2);
    m.leader(kSubState, 2);
    m.field(kCollisionResult, 0x00);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal34), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal34), 0);
    EXPECT_EQ(m.read(kPlayer + kPlayerKnockCounter), 0x14);
    EXPECT_EQ(m.read(kPlayer + kPlayerInvincible), 0x14);
}

} // namespace
