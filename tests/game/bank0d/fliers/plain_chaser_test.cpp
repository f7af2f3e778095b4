// Id 0x4D: the first frame, the walk at the character with walls, the
// statuses and the idle states.
#include "fliers.h"

namespace {

using namespace fly;

constexpr uint16_t kEntry = 0x60CF;

// Copies the record's 0x40 bytes, so comparing a copy from before a frame with one from after
// catches a change to any field.
std::vector<uint8_t> record(const Machine& m) { return m.bytes(kRecord, 0x40); }

TEST(PlainChaser, FirstFrame) {
    // No state is set here. The walking tests below write state 8 and speed 0x0F by hand, which
    // lets them skip this frame.
    Machine m(0x4D);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

// 0.375 pixel a frame at the character, turning at once when it passes.
TEST(PlainChaser, WalksAtTheCharacter) {
    Machine m(0x4D);
    m.watch("func_275f");
    m.field(kState, 8);
    m.field(kSpeed, 0x0F);
    m.at(0x60, 0x50);
    m.player(0x60, 0x90);
    const uint16_t x16 = m.word(kRecord + 0x0C);
    for (int n = 1; n <= 4; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), 8);
        // The word holds x in 1/256 pixel with the whole pixel in its high byte, so 0x60 is 0.375
        // pixel.
        EXPECT_EQ(m.word(kRecord + 0x0C), uint16_t(x16 + n * 0x60));
        EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
        EXPECT_TRUE(m.animations().empty());
    }
    // Four steps add 0x180, taking x from 0x5000 to 0x5180, so x 0x51 puts the character straight
    // above: angle 0.
    m.player(0x20, 0x51);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 0);
    EXPECT_EQ(m.field(kY), 0x5F);
}

TEST(PlainChaser, StopsAtAWall) {
    for (uint8_t wall : {0x0F, 0xFF}) {
        Machine m(0x4D);
        m.field(kState, 8);
        m.field(kSpeed, 0x0F);
        m.at(0x68, 0x59);
        m.player(0x68, 0x90);
        m.wall(0x66, wall);
        int n = 0;
        // Unblocked, x would go from 0x59 to 0x60 in 19 frames, so 40 are enough to show that the
        // wall holds.
        for (; n < 40 && m.field(kX) < 0x60; n++) ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_LT(m.field(kX), 0x60) << "wall " << int(wall);
        EXPECT_EQ(m.field(kState), 8);
    }
}

TEST(PlainChaser, Statuses) {
    for (uint8_t status : {0, 1, 2, 4, 5}) {
        Machine m(0x4D);
        m.field(kState, 8);
        m.field(kSpeed, 0x0F);
        m.field(kAnimCounter, 3);
        // Angle 24 pushes left while the character stands to the right, so the sign of the x
        // change tells a push from a walk.
        m.field(kKnockbackAngle, 24);
        m.field(kKnockbackCounter, 2);
        m.player(0x60, 0x90);
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        if (status == 5) {
            EXPECT_EQ(m.field(kX), 0x4E);   // pushed, not walked
            EXPECT_EQ(m.field(kAnimCounter), 3);
        } else if (status == 0) {
            // One step gives 0x5060, still pixel 0x50, so only the full word shows the walk.
            EXPECT_GT(m.word(kRecord + 0x0C), 0x5000);
        } else {
            EXPECT_EQ(record(m), before) << "status " << int(status);
        }
    }
    Machine m(0x4D);
    m.field(kState, 8);
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1);
    const auto r = m.frame(kEntry, kDefeated);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(kEnabled), 0);
}

// A record already in a hazard of kind 1 goes, in a run frame as in a
// knocked-back one.
TEST(PlainChaser, HazardTakesTheFrameOver) {
    for (uint8_t status : {0, 5}) {
        Machine m(0x4D);
        m.field(kState, 8);
        m.field(kSpeed, 0x0F);
        m.field(kLocal3f, 1);
        m.field(kKnockbackAngle, 24);
        m.field(kKnockbackCounter, 2);
        m.player(0x60, 0x90);
        const auto r = m.frame(kEntry, status);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0) << int(status);
    }
}

TEST(PlainChaser, IdleStates) {
    // States 0, 5 and 8 are left out because they do act: first frame, shake and walk.
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Machine m(0x4D);
        m.field(kState, state);
        // A running animation would count this down and show up in the comparison.
        m.field(kAnimCounter, 3);
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), before) << "state " << int(state);
    }
}

} // namespace
