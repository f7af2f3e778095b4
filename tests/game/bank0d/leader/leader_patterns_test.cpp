// The leader's five attack patterns, each run from its first step to the
// return to state 8, frame by frame.
#include "leader.h"

namespace {

using namespace leader;

// One frame of a pattern as seen from outside.
struct Step {
    uint8_t sub_state, counter, z, collisions;
    uint16_t speed_z;
    int dx;      // change of x in this frame
    bool moved;  // of x with its fraction
    uint16_t step; // of x with its fraction
    bool ticked; // the animation counted
};

// The character below the leader, the frame tick at 0: a turning leader
// would face down at once.

class Attack : public Leader {
public:
    explicit Attack(uint8_t pattern) {
        at(0x40, 0x50);
        field(kState, 12);
        field(kParam, pattern);
        field(kLocal31, uint8_t(pattern + 1));
        field(kSubState, 0);
        field(kLocal30, 1);  // facing right: forward is +x
        character(0x70, 0x50);
        player(0x40, 0x90);
        write(kFrameTick, {0});
    }
    std::vector<Step> run(int limit = 200) {
        std::vector<Step> out;
        while (field(kState) == 12 && int(out.size()) < limit) {
            const uint16_t x16 = word(kRecord + 0x0C);
            const uint8_t x = field(kX), anim = field(kAnimCounter);
            if (!frame(kEntry).ok) {
                ADD_FAILURE() << "frame " << out.size();
                break;
            }
            out.push_back({field(kSubState), field(kCounter), field(kZ), uint8_t(field(kCollisionFlags) & 0x80),
                           speed_z(), int(int8_t(field(kX) - x)), word(kRecord + 0x0C) != x16,
                           uint16_t(word(kRecord + 0x0C) - x16),
                           field(kAnimCounter) != anim});
        }
        return out;
    }
    void ends_in_state_8() {
        EXPECT_EQ(field(kState), 8);
        EXPECT_EQ(field(kLocal31), 0);
        EXPECT_EQ(field(kSpeed), 0x0F);
        EXPECT_EQ(field(kReactionRow), 0x56);
    }
};

// Pattern 0: one hop in place, the animation ticking in the air; the
// only pattern during which the leader turns (checked with the facing).
TEST(LeaderPatterns, OneHop) {
    Attack m(0);
    const auto steps = m.run();
    ASSERT_GT(steps.size(), 2u);
    for (size_t i = 0; i + 1 < steps.size(); i++) {
        EXPECT_NE(steps[i].z, 0) << i;
        EXPECT_TRUE(steps[i].ticked) << i;
    }
    EXPECT_EQ(steps.back().z, 0);
    EXPECT_FALSE(steps.back().ticked);
    EXPECT_EQ(m.field(kLocal30), 2);
    m.ends_in_state_8();
}

// Pattern 1: 60 frames without hop, move or animation.
TEST(LeaderPatterns, StandStill) {
    Attack m(1);
    const auto steps = m.run();
    EXPECT_EQ(steps.size(), 60u);
    for (const Step& s : steps) {
        EXPECT_EQ(s.z, 0);
        EXPECT_EQ(s.dx, 0);
        EXPECT_FALSE(s.ticked);
    }
    EXPECT_EQ(m.field(kLocal30), 1);
    m.ends_in_state_8();
}

// Pattern 2: 29 frames back at 0.25 pixel, 3 still, a lunge of 4 frames at
// 2 pixels along the facing held from the start, then 54 frames still.
TEST(LeaderPatterns, BackOffAndLunge) {
    Attack m(2);
    m.at(0x40, 0x60);
    const auto steps = m.run();
    ASSERT_EQ(steps.size(), 91u);
    int back = 0;
    for (size_t i = 0; i < steps.size(); i++) {
        const int n = int(i) + 1;
        if (n <= 29) back += steps[i].dx;
        else if (n >= 33 && n <= 36) EXPECT_EQ(steps[i].dx, 2) << n;
        else EXPECT_EQ(steps[i].dx, 0) << n;
        EXPECT_FALSE(steps[i].ticked);
        EXPECT_EQ(steps[i].z, 0);
    }
    // The backward angle of another facing.
    Attack left(2);
    left.field(kLocal30, 3);
    ASSERT_TRUE(left.frame(kEntry).ok);
    EXPECT_EQ(left.field(kAngle), 0x08);
    EXPECT_GE(back, -8);
    EXPECT_LE(back, -7);
    EXPECT_EQ(steps[29].sub_state, 2);
    EXPECT_EQ(steps[32].sub_state, 3);
    EXPECT_EQ(steps[61].sub_state, 4);
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.field(kAngle), 0x08);
    m.ends_in_state_8();
}

// Pattern 3: three hops in place, counted by landings; the dash of 9
// frames at 1 pixel starts in the frame of the third landing; 40 frames
// of waiting.
TEST(LeaderPatterns, HopsThenDash) {
    Attack m(3);
    const auto steps = m.run(300);
    int landings = 0;
    size_t dash = 0;
    for (size_t i = 0; i < steps.size(); i++) {
        if (i > 0 && steps[i].z == 0 && steps[i - 1].z != 0) {
            landings++;
            if (landings == 3) dash = i;
        }
        if (!dash) { EXPECT_EQ(steps[i].dx, 0) << i; }
    }
    ASSERT_EQ(landings, 3);
    for (size_t i = dash; i < steps.size(); i++) EXPECT_EQ(steps[i].dx, i < dash + 9 ? 1 : 0) << i;
    EXPECT_EQ(steps.size() - dash, 9u + 40u);
    EXPECT_EQ(steps[dash].sub_state, 2);
    m.ends_in_state_8();
}

// Pattern 4: collisions off from the first step until the top of the high
// jump; the hop goes at the player, the jump moves forward only while
// rising; the landing faces down.
TEST(LeaderPatterns, JumpGrab) {
    Attack m(4);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    const auto steps = m.run(300);
    size_t jump = 0;
    while (jump < steps.size() && steps[jump].sub_state == 1) {
        EXPECT_EQ(steps[jump].dx, 1) << jump;
        EXPECT_EQ(steps[jump].collisions, 0) << jump;
        jump++;
    }
    ASSERT_GT(jump, 2u);
    ASSERT_LT(jump, steps.size());
    for (size_t i = 0; i < jump; i++) EXPECT_TRUE(steps[i].ticked) << i;
    EXPECT_EQ(steps[jump].speed_z, 0xFCE8);
    EXPECT_EQ(int(steps.size() - jump), air_frames(0xFCC0, 0x28));
    bool on = false;
    for (size_t i = jump; i < steps.size(); i++) {
        const Step& s = steps[i];
        if (!on && s.collisions) {
            on = true;
            EXPECT_EQ(s.speed_z >> 8, 0) << i;
        }
        if (i + 1 < steps.size()) {
            EXPECT_EQ(s.moved, bool(s.speed_z & 0x8000)) << i;
            if (s.moved) { EXPECT_LT(s.step, 0x0080) << i; }  // the jump's slow speed
            EXPECT_TRUE(s.ticked) << i;
        }
    }
    EXPECT_TRUE(on);
    EXPECT_EQ(steps.back().z, 0);
    EXPECT_GT(steps.size() - jump, 20u);
    EXPECT_EQ(m.field(kLocal30), 2);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    m.ends_in_state_8();
}

// A stun abandons the pattern; the companion's mode stays until the stun
// ends.
TEST(LeaderPatterns, StunAbandonsThePattern) {
    Attack m(2);
    for (int i = 0; i < 5; i++) ASSERT_TRUE(m.frame(kEntry).ok);
    m.field(kCollisionResult, 0x0A);
    ASSERT_TRUE(m.frame(kEntry, kHit).ok);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.field(kLocal31), 3);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 20), 9);
    EXPECT_EQ(m.field(kLocal31), 0);
}

} // namespace
