// The five-sequence cutscene: its dispatcher, the routines its sequences
// share, and sequence 3, the opening that the start of play runs.
#include "sequences.h"

namespace {

using namespace ss;

// The second address is the routine the dispatcher reaches for E = 3. Tests that call it directly
// need no sequence number in E.
constexpr uint16_t kDispatch = 0x72FF, kSequence3 = 0x7AD7;

TEST(CutsceneSequences, DispatcherRunsTheFrameRoutineOfSequenceE) {
    const char* const frames[] = {"func_03_730b", "func_03_760a", "func_03_779c", "func_03_7ad7", "func_03_7bfb"};
    for (uint8_t e = 0; e < 5; e++) {
        SCOPED_TRACE(int(e));
        Machine m;
        for (const char* f : frames) m.watch(f);
        m.set8(kFadeKind, 1); // the first steps wait for it
        // Step 1 of sequence 3 counts kScreenState down, so with 5 in it one frame cannot finish
        // the step.
        m.set8(kCutsceneState, e == 3 ? 1 : 0);
        m.set8(kScreenState, 5);
        m.regs(0, 0, 0, 0, e, 0, 0);
        ASSERT_TRUE(m.frame(kDispatch));
        // Counting all five routines also catches a dispatcher that falls through into a
        // neighbour.
        for (uint8_t other = 0; other < 5; other++) EXPECT_EQ(m.count(frames[other]), other == e ? 1u : 0u) << frames[other];
    }
}

TEST(CutsceneSequences, StepAdvanceKeepsTheOtherRegistersAndWraps) {
    // Two calls add two, so 0xFF has to wrap through 0x00 to 0x01.
    for (uint8_t state : {0x00, 0x07, 0xFF}) {
        Machine m;
        m.set8(kCutsceneState, state);
        m.regs(0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE);
        ASSERT_TRUE(m.frame(0x7A66));
        ASSERT_TRUE(m.frame(0x7A66));
        EXPECT_EQ(m.at(kCutsceneState), uint8_t(state + 2));
        const GBContext& x = m.cpu();
        // HL is the exception among the registers: it went in as 0xBCDE and comes back as 0xCC03.
        EXPECT_EQ((std::vector<int>{x.a, x.b, x.c, x.d, x.e, x.h, x.l}),
                  (std::vector<int>{0x12, 0x34, 0x56, 0x78, 0x9A, 0xCC, 0x03}));
    }
}

// The expected values are worked out here with the same 16-bit generator. Seed 0x1234 times 3 is
// 0x369C; the high byte 0x36 plus the old low byte 0x34 gives 0x6A, so the state becomes 0x366A
// and entry 2 is added: 0x00 + 0x02 = 0x02. The next state is 0xA30D, entry 5, and 0x40 + 0xFD
// wraps to 0x3D.
TEST(CutsceneSequences, RandomJitterAddsTheTableEntryOfTheNextRandomNumber) {
    // The offsets lie in free room of bank 3, as the callers' tables do.
    const V offsets = {0x00, 0x01, 0x02, 0x03, 0xFC, 0xFD, 0xFE, 0xFF};
    for (uint16_t seed : {0x0000, 0x1234, 0xBEEF}) {
        SCOPED_TRACE(seed);
        Machine m;
        m.put_rom(0x03, 0x7F00, offsets);
        // The generator state is stored low byte first.
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        m.write(0xC486, {0x00, 0x40});
        // Two calls with the same table for two bytes, as the callers do.
        uint16_t state = seed;
        V want(2);
        for (int i = 0; i < 2; i++) {
            const uint16_t t = uint16_t(3 * state);
            const uint8_t high = uint8_t(t >> 8), low = uint8_t(high + (state & 0xFF));
            state = uint16_t(high << 8 | low);
            // Entries 0xFC to 0xFF act as -4 to -1 through byte wrap-around.
            want[i] = uint8_t((i == 0 ? 0x00 : 0x40) + offsets[low & 7]);
        }
        // The seed is not written again, so the second call carries on from the state the first
        // one left. HL, DE and C must survive for callers that chain calls like this, and A
        // returns the byte just stored.
        for (uint16_t de : {0xC486, 0xC487}) {
            m.regs(0x00, 0x00, 0x5C, uint8_t(de >> 8), uint8_t(de), 0x7F, 0x00);
            ASSERT_TRUE(m.frame(0x79CD));
            EXPECT_EQ(m.hl(), 0x7F00);
            EXPECT_EQ(m.de(), de);
            EXPECT_EQ(m.cpu().c, 0x5C);
            EXPECT_EQ(m.cpu().a, m.at(de));
        }
        EXPECT_EQ(m.bytes(0xC486, 2), want);
    }
}

TEST(CutsceneSequences, BackgroundMapAndMapImageClears) {
    Machine m;
    m.write(0xFF40, {0x11}); // LCD off, as the callers leave it
    // 0x77 differs from every value the routines write. Reading one byte more than the cleared
    // length therefore shows both a clear that stops short and one that runs over.
    m.put_vram(0, 0x9800, repeat(0x800, 0x77));
    m.put_vram(1, 0x9800, repeat(0x800, 0x77));
    m.put_wram(4, 0xD000, repeat(0x800, 0x77));
    m.put_wram(3, 0xD800, repeat(0x800, 0x77));
    // Bank 2 is neither of the banks being cleared (3 and 4), so a routine that fails to restore
    // the bank is noticed.
    m.map_wram_bank(2);
    m.regs(0x81, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7A6B));
    // A fills only the map in VRAM bank 1; the same range in bank 0 is always zeroed.
    EXPECT_EQ(m.vram(1, 0x9800, 0x401), repeat(0x400, 0x81) + V{0x77});
    EXPECT_EQ(m.vram(0, 0x9800, 0x401), repeat(0x400, 0x00) + V{0x77});
    EXPECT_EQ(m.io(0xFF4F) & 1, 0) << "VBK 0 afterwards";
    EXPECT_EQ(m.hram(0xFF8B), 0x81);

    m.regs(0x02, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7A88));
    // 0x240 bytes are 18 rows of 32 tiles. The first block is zeroed and the block 0x400 above it
    // takes the value from A.
    EXPECT_EQ(m.wram(4, 0xD000, 0x241), repeat(0x240, 0) + V{0x77});
    EXPECT_EQ(m.wram(4, 0xD400, 0x241), repeat(0x240, 0x02) + V{0x77});
    EXPECT_EQ(m.wram_bank(), 2) << "SVBK as it was";

    m.regs(0x99, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7DB8));
    EXPECT_EQ(m.wram(3, 0xD800, 0x241), repeat(0x240, 0) + V{0x77});
    EXPECT_EQ(m.wram(3, 0xDC00, 0x241), repeat(0x240, 0x02) + V{0x77}) << "2 whatever A holds";
    EXPECT_EQ(m.wram_bank(), 2);
}

TEST(CutsceneSequences, PictureSceneSetsUpItsObjectAndTheCameraFromThePreset) {
    struct Case {
        uint8_t preset, sub_id;
        bool record_free;
        uint8_t camera_y, camera_x;
    } cases[] = {{0x09, 0, true, 0x70, 0x00}, {0x07, 1, true, 0x00, 0x00}, {0x0D, 3, false, 0x10, 0x30}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.preset));
        Machine m;
        // Marking the record at 0x40 in all 14 pages as used leaves no room for the object. The
        // rest of the set-up must still happen, and the first record keeps its bytes instead of
        // receiving 0x88 and the sub-id.
        if (!k.record_free)
            for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
        m.regs(k.preset, k.sub_id, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.frame(0x7AA9));
        EXPECT_EQ(m.args("func_0602"), V{0x2F});
        EXPECT_EQ(m.args("func_04e7"), (V{0x0F, 0x3B}));
        EXPECT_EQ(m.args("func_02ea"), V{k.preset});
        EXPECT_EQ(m.count("func_02c1"), 1u);
        EXPECT_EQ(m.wram(1, 0xD240, 3), k.record_free ? (V{1, 0x88, k.sub_id}) : (V{1, 0, 0}));
        EXPECT_EQ(m.hram(kCameraY), k.camera_y);
        EXPECT_EQ(m.hram(kCameraX), k.camera_x);
    }
}

// Once the fade is over, step 0 jumps to step 10, which runs in the same frame and advances again.
// The state therefore goes from 0 to 0x0B without 0x0A being seen between frames.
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
    EXPECT_EQ(m.count("func_3382"), 1u) << "one game-play frame after the step";
    EXPECT_EQ(m.sounds(), V{});
}

TEST(CutsceneSequence3, TheVariantSceneStepByStep) {
    Machine m;
    m.set8(kCutsceneState, 1); // step 0 has set the scene up
    // 0x3C is 60: after 59 frames the step still holds, and the 60th ends it and loads the next
    // countdown, 0x96 = 150.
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
    // The list holds only sounds newer than the previous check, so this 0xCF is a second one.
    EXPECT_EQ(m.sounds(), V{0xCF});
    // Step 3: the fade back for BG 0-1 and OBJ 4.
    ASSERT_TRUE(m.frames(kSequence3, 60));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    EXPECT_EQ(m.at(kFadeKind), 4);
    EXPECT_EQ(m.at(0xC4AC), 3) << "at step 3";
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0x03, 0x10, 0x03, 0x10}));
    EXPECT_EQ(m.sounds(), V{0x72});
    // Step 4 waits for it, then the rest for 14 frames, which step 5 cuts off.
    ASSERT_TRUE(m.frames(kSequence3, 3));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    // Nothing in these frames ends the fade, so the test clears it by hand to release step 4.
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.at(kFadeKind), 4);
    EXPECT_EQ(m.at(0xC4AC), 1);
    // These masks are the complements of the ones in step 3 (0x03 and 0xFC, 0x10 and 0xEF), so the
    // two fades together cover every palette exactly once.
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0xFC, 0xEF, 0xFC, 0xEF}));
    ASSERT_TRUE(m.frames(kSequence3, 13));
    EXPECT_EQ(m.at(kFadeKind), 4) << "still fading";
    // Here the routine itself clears the fade on the 14th frame, without waiting for it to finish.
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
    // Starting from 0 makes the first flip visible: the frame that sees the box closed also starts
    // the blink and enters step 8.
    m.set8(kBlinkParity, 0x00);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 8);
    EXPECT_EQ(m.at(kBlinkParity), 0xFF);
    EXPECT_EQ(m.count("func_0c8e"), 1u);
    EXPECT_EQ(m.sounds(), V{0xBC});
    // Step 8: blink pattern 3 lasts 41 frames and ends white.
    ASSERT_TRUE(m.frames(kSequence3, 40));
    EXPECT_EQ(m.at(kCutsceneState), 8);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 9);
    EXPECT_EQ(m.at(kBlinkParity), 0);
    EXPECT_EQ(m.at(kFadeKind), 9);
    EXPECT_EQ(m.at(0xC4B0), 2);
    // Step 9: the fade, then 60 frames.
    ASSERT_TRUE(m.frames(kSequence3, 10));
    // The countdown must not move while the fade runs, so its full 60 frames are still left after
    // ten frames of waiting.
    EXPECT_EQ(m.at(kScreenState), 0x3C);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frames(kSequence3, 60));
    EXPECT_EQ(m.at(kCutsceneState), 10);
}

TEST(CutsceneSequence3, ThePlayerObjectEndsItAndPlayStartsAgainWithTheFlag) {
    Machine m;
    m.set8(kCutsceneState, 11);
    // All six bytes are nonzero, so the check for zeros below proves that the record was cleared.
    m.put_wram(1, 0xD000, {1, 0x08, 0x0A, 7, 7, 7});
    m.set8(kScreenVars + 4, 6);
    ASSERT_TRUE(m.frames(kSequence3, 5));
    EXPECT_EQ(m.at(kCutsceneState), 11);
    // Step 11 waits for this variable to reach 7; with 6 it holds.
    m.set8(kScreenVars + 4, 7);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.at(kCutsceneState), 12);
    EXPECT_EQ(m.wram(1, 0xD000, 6), repeat(6, 0));
    // Both bytes start nonzero so that their reset shows, and it must come on the 60th frame of
    // step 12, not earlier.
    m.write(kGameplayState, {2, 0x0D});
    ASSERT_TRUE(m.frames(kSequence3, 59));
    EXPECT_EQ(m.at(kGameplayState), 2);
    ASSERT_TRUE(m.frame(kSequence3));
    EXPECT_EQ(m.bytes(kGameplayState, 2), (V{0, 0}));
    EXPECT_EQ(m.sounds(), V{0xF0});
    // Flag 0x2A is 42 = 5 * 8 + 2, so it is bit 2, mask 0x04, of the fifth byte after the base.
    EXPECT_EQ(m.at(0xC6CA + 5) & 0x04, 0x04) << "game flag 0x2A";
    EXPECT_EQ(m.at(kCutsceneState), 12) << "the last step";
}

} // namespace
