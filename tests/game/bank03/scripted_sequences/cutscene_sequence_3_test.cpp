// Sequence 3 of the five-sequence cutscene, the opening that the start of
// play runs, in both variants.
#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kDispatch = 0x72FF, kSequence3 = 0x7AD7;

TEST(CutsceneSequence3, WithoutTheVariantStepsZeroAndTenShareTheFirstFrame) {
    Machine m;
    m.set8(kVariant, 0);
    m.set8(kFadeKind, 2);
    m.regs(0, 0, 0, 0, 3, 0, 0);
    ASSERT_TRUE(m.frame(kDispatch));
    EXPECT_EQ(m.at(kCutsceneState), 0) << "the fade still runs";
    m.set8(kFadeKind, 0);
    m.regs(0, 0, 0, 0, 3, 0, 0);
    ASSERT_TRUE(m.frame(kDispatch));
    EXPECT_EQ(m.at(kCutsceneState), 0x0B);
    EXPECT_EQ(m.count("func_03_7d44"), 1u);
    EXPECT_EQ(m.wram(1, 0xD000, 3), (V{1, 0x08, 0x0A})) << "the character as id 8, sub-id 0x0A";
    EXPECT_EQ(m.count("func_3382"), 1u) << "one game-play frame after the step";
    EXPECT_EQ(m.sounds(), V{0x0D}) << "step 10's sound, not the scene's";
}

TEST(CutsceneSequence3, TheVariantSceneStepByStep) {
    Machine m;
    m.set8(kCutsceneState, 1); // step 0 has set the scene up
    m.set8(kScreenState, 0x3C);
    // Step 1: 60 frames, then 150 for step 2, each ending with sound 0xCF.
    ASSERT_TRUE(m.frames(kSequence3, 59));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 2);
    EXPECT_EQ(m.at(kScreenState), 0x96);
    EXPECT_EQ(m.sounds(), V{0xCF});
    ASSERT_TRUE(m.frames(kSequence3, 150));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.at(kScreenState), 0x3C);
    EXPECT_EQ(m.sounds(), V{0xCF});
    // Step 3: the fade back for BG 0-1 and OBJ 4.
    ASSERT_TRUE(m.frames(kSequence3, 59));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    EXPECT_EQ(m.at(kFadeKind), 4);
    EXPECT_EQ(m.at(0xC4AC), 3) << "at step 3";
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0x03, 0x10, 0x03, 0x10}));
    EXPECT_EQ(m.sounds(), V{0x72});
    // Step 4 waits for it, then the rest for 14 frames, which step 5 cuts off.
    ASSERT_TRUE(m.frames(kSequence3, 3));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.at(kFadeKind), 4);
    EXPECT_EQ(m.at(0xC4AC), 1);
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0xFC, 0xEF, 0xFC, 0xEF}));
    ASSERT_TRUE(m.frames(kSequence3, 13));
    EXPECT_EQ(m.at(kFadeKind), 4) << "still fading";
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kFadeKind), 0) << "stopped where it stood";
    EXPECT_EQ(m.at(kCutsceneState), 6);
    // Step 6: 120 frames, then the text box.
    ASSERT_TRUE(m.frames(kSequence3, 120));
    EXPECT_EQ(m.at(kCutsceneState), 7);
    EXPECT_EQ(m.at(0xCBAE), 0x08);
    EXPECT_EQ(m.at(0xCBAC), 0x03);
    ASSERT_EQ(m.count("func_184b"), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x0C15);
    // Step 7 waits for the box.
    m.set8(kTextBoxOpen, 1);
    ASSERT_TRUE(m.frames(kSequence3, 4));
    EXPECT_EQ(m.at(kCutsceneState), 7);
    m.set8(kTextBoxOpen, 0);
    m.set8(kBlinkParity, 0x00);
    m.write(0xCBB2, {0x5A, 0x33, 0x5B});
    m.regs(0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A); // what the caller leaves
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 8);
    EXPECT_EQ(m.bytes(0xCBB2, 3), (V{0x5A, 0x00, 0x5B})) << "the blink counts from 0";
    EXPECT_EQ(m.at(kBlinkParity), 0xFF);
    EXPECT_EQ(m.count("func_0c8e"), 1u);
    EXPECT_EQ(m.sounds(), V{0xBC});
    // Step 8: blink pattern 3 lasts 41 frames and ends white.
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.bytes(0xCBB2, 3), (V{0x5A, 0x01, 0x5B})) << "counted in screen_state";
    ASSERT_TRUE(m.frames(kSequence3, 39));
    EXPECT_EQ(m.at(kCutsceneState), 8);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 9);
    EXPECT_EQ(m.at(kBlinkParity), 0);
    EXPECT_EQ(m.at(kFadeKind), 9);
    EXPECT_EQ(m.at(0xC4B0), 2);
    // Step 9: the fade, then 60 frames.
    ASSERT_TRUE(m.frames(kSequence3, 10));
    EXPECT_EQ(m.at(kScreenState), 0x3C);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frames(kSequence3, 59));
    EXPECT_EQ(m.at(kCutsceneState), 9);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 10);
    EXPECT_EQ((V{m.at(kScreenState), m.at(kFadeKind)}), (V{0, 0})) << "no count and no fade left behind";
    // Step 10 through the table.
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.count("func_03_7d44"), 1u);
}

TEST(CutsceneSequence3, ThePlayerObjectEndsItAndPlayStartsAgainWithTheFlag) {
    Machine m;
    m.set8(kCutsceneState, 11);
    // The player object as step 10 makes it; it runs in the game-play
    // frames and clears screen_cue in its first.
    m.put_wram(1, 0xD000, {1, 0x08, 0x0A, 7, 0, 0});
    for (int i = 0; i < 5; i++) {
        m.set8(kScreenVars + 4, 6);
        ASSERT_TRUE(m.frame(kSequence3));
    }
    EXPECT_EQ(m.at(kCutsceneState), 11);
    m.set8(kScreenVars + 4, 7);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 12);
    EXPECT_EQ(m.wram(1, 0xD000, 6), repeat(6, 0));
    m.write(kGameplayState, {2, 0x0D});
    ASSERT_TRUE(m.frames(kSequence3, 59));
    EXPECT_EQ(m.at(kGameplayState), 2);
    m.regs(0x00, 0x55, 0x00, 0x00, 0x00, 0x00, 0x00);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.bytes(kGameplayState, 2), (V{0, 0}));
    EXPECT_EQ(m.sounds(), V{0xF0});
    EXPECT_EQ(m.at(0xC6CA + 5) & 0x04, 0x04) << "game flag 0x2A";
    EXPECT_EQ(m.at(kCutsceneState), 12) << "the last step";
}

// The steps that wait for a fade hold while any fade kind runs.
TEST(CutsceneSequence3, AnyFadeHoldsTheWaitingSteps) {
    for (uint8_t state : {4, 9}) {
        for (int bit = 0; bit < 8; bit++) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << " fade " << (1 << bit));
            Machine m;
            m.set8(kCutsceneState, state);
            m.set8(kScreenState, 1);
            m.set8(kFadeKind, uint8_t(1 << bit));
            m.regs(0, 0, 0, 0, 0, 0, 0);
            ASSERT_TRUE(m.frame(kSequence3));
            EXPECT_EQ(m.at(kCutsceneState), state);
            EXPECT_EQ(m.at(kScreenState), 1);
            EXPECT_EQ(m.at(kFadeKind), uint8_t(1 << bit));
        }
    }
}

} // namespace
