// Sequence 4 of the five-sequence cutscene, from the hidden status bar to
// the room change.
#include "sequences.h"

namespace {

using namespace ss;

// Frames entered here run func_3445 as well as the step; it starts six bytes before kStep.
constexpr uint16_t kFrame = 0x7BFB;
// The step alone, without the scripted objects' frame: once the scene's
// objects stand in the records, that frame would run their behaviours,
// which are tested with their banks.
constexpr uint16_t kStep = 0x7C01;

// One machine carries the whole run from step 0 to step 7, so each block starts from the state the
// last one left, and bytes planted at the top are checked much later.
TEST(CutsceneSequence4, FromTheTextToTheDarkenedScene) {
    Machine m;
    // The table has three bytes per id, so id 0xA5's entry lies at 0x6424 + 0x1EF = 0x6613. It
    // must be in place before step 2 makes the object, and its 0x22 comes back at 0xCC07.
    m.put_rom(0x3F, 0x6424 + 3 * 0xA5, {0x22, 0x00, 0x00}); // id 0xA5's graphics: set 0x22
    m.set8(kFadeKind, 1);
    m.put_wram(1, 0xD01A, {0x80});
    m.set8(kRoomVars, 0x33);
    m.write(0xCD08, {0x12, 0x34});
    // This byte and kScreenSubstate sit on either side of kScreenState at 0xCBB3. A write that is
    // too wide or goes to the wrong counter would change 0x5B or 0x5E.
    m.write(0xCBB2, {0x5B});
    m.set8(kScreenSubstate, 0x5E); // beside the one counter the sequence uses
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 0);
    EXPECT_EQ(m.count("func_3445"), 1u) << "the objects every frame";
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.count("func_1a66"), 1u);
    EXPECT_EQ(m.count("func_3554"), 1u);
    EXPECT_EQ(m.sounds(), V{0xFA});
    EXPECT_EQ(m.wram(1, 0xD01A, 1), V{0x00});
    EXPECT_EQ(m.at(kRoomVars), 0);
    // Step 1: 60 frames, then the text; its 20 frames count once it closes.
    ASSERT_TRUE(m.frames(kFrame, 60));
    EXPECT_EQ(m.at(kCutsceneState), 2);
    EXPECT_EQ(m.at(kScreenState), 0x14);
    EXPECT_EQ(m.at(0xCBAE), 0x04);
    ASSERT_EQ(m.count("func_184b"), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x1719);
    // Thirty frames is longer than the count of 20, so a step that ignored the open box would
    // already have ended.
    ASSERT_TRUE(m.frames(kFrame, 30));
    EXPECT_EQ(m.at(kScreenState), 0x14) << "no count while the box is open";
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(m.frames(kFrame, 19));
    EXPECT_EQ(m.at(kCutsceneState), 2);
    // The twentieth count makes object 0xA5. From here on the frames go through kStep, so its
    // behaviour does not run.
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0xA5, 0x06}));
    EXPECT_EQ(m.bytes(0xCC07, 4), (V{0x22, 1, 0x23, 1})) << "the group of id 0xA5's graphics taken";
    EXPECT_EQ(m.count("func_1606"), 1u);
    EXPECT_EQ(m.count("func_02c1"), 1u);
    EXPECT_EQ(m.args("func_0602"), V{0x2E});
    EXPECT_EQ(m.args("func_04e7"), V{0x97});
    EXPECT_EQ(m.args("func_3600"), V{0x18});
    EXPECT_EQ(m.bytes(0xCD08, 2), (V{0, 0}));
    EXPECT_EQ(m.at(0xCD00), 1);
    EXPECT_EQ(m.at(0xCD25), 0x18);
    EXPECT_EQ(m.hram(kCameraY), 0x10);
    EXPECT_EQ(m.hram(kCameraX), 0x30);
    EXPECT_EQ(m.at(kBlinkParity), 0xFF);
    EXPECT_EQ(m.sounds(), V{0xD2});
    // Step 3: the flash of pattern 1, then every colour 16 levels down.
    ASSERT_TRUE(m.frames(kStep, 16));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    // The flash counts up from 0, unlike the waits, which count down. After 16 frames it is still
    // running, and the seventeenth ends it.
    EXPECT_EQ(m.bytes(0xCBB2, 3), (V{0x5B, 16, 0x5E})) << "the flash counts in screen_state";
    m.write(0xFFA4, {0, 0, 0, 0});
    // The step passes the floor in 0xFF8B, so the bytes on both sides get marks that must survive
    // it.
    m.write(0xFF8A, {0x66, 0x77, 0x88});
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 4);
    ASSERT_EQ(m.count("func_35cc"), 1u);
    // 0xF0 is -16 as a signed byte, the 16 levels down.
    EXPECT_EQ(m.calls_of("func_35cc")[0].c, 0xF0);
    EXPECT_EQ(m.calls_of("func_35cc")[0].hram[0x0B], 0x00) << "the floor in hram_temp + 1";
    EXPECT_EQ(m.at(0xC4AE), 0xF0);
    EXPECT_EQ(m.bytes(0xFFA4, 4), (V{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ((V{m.hram(0xFF8A), m.hram(0xFF8C)}), (V{0x66, 0x88}));
    EXPECT_EQ(m.bytes(0xCBB2, 3), (V{0x5B, 0x3C, 0x5E}));
    EXPECT_EQ(m.sounds(), V{0x21});
    // Steps 4 and 5: the sprites, then the background.
    ASSERT_TRUE(m.frames(kStep, 59));
    EXPECT_EQ(m.at(kCutsceneState), 4) << "60 frames darkened";
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.at(kFadeKind), 6);
    // The masks come in background, sprite pairs: here the sprites fade and the background holds,
    // and step 5 swaps them.
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0x00, 0xFF, 0x00, 0xFF}));
    ASSERT_TRUE(m.frames(kStep, 5));
    EXPECT_EQ(m.at(kScreenState), 0x3C) << "no count while the sprites fade";
    // The test ends the fade by hand, and the 60 frames count from here.
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frames(kStep, 59));
    EXPECT_EQ(m.at(kCutsceneState), 5) << "60 frames after the fade";
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 6);
    EXPECT_EQ(m.at(0xC2FF), 0xF0) << "the fade back starts from the darkened level";
    EXPECT_EQ(m.at(0xC4AE), 0x00) << "toward level 0";
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0xFF, 0x00, 0xFF, 0x00}));
    // The fade is not cleared by hand this time: step 6 counts its 90 frames without waiting for
    // it.
    ASSERT_TRUE(m.frames(kStep, 89));
    EXPECT_EQ(m.at(kCutsceneState), 6) << "90 frames";
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 7);
    // Object 0xA5 still holds the record at D240, so the new one goes into the next, D340.
    EXPECT_EQ(m.wram(1, 0xD340, 3), (V{1, 0x4F, 0x05}));
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (V{0xFF, 0x00, 0xFF, 0x00})) << "the background fade's masks kept";
}

TEST(CutsceneSequence4, TheSceneWithoutAFreeRecordMakesNoObject) {
    Machine m;
    // A nonzero first byte marks a record as taken. The ids after it stay 0, so an object written
    // over a taken record would show at D241.
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
    m.write(0xCD08, {0x12, 0x34});
    m.set8(kCutsceneState, 2);
    // With a count of 1 and no text box open, step 2 ends in the very next frame.
    m.set8(kScreenState, 1);
    ASSERT_TRUE(m.frame(kStep));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.wram(1, 0xD241, 2), (V{0, 0}));
    EXPECT_EQ(m.at(0xCC1D), 0x00) << "no graphics request";
    EXPECT_EQ(m.count("func_1606"), 0u);
    // The two bytes are cleared even when no object could be made, so the scene setup does not
    // depend on the record search.
    EXPECT_EQ(m.bytes(0xCD08, 2), (V{0, 0})) << "the scene all the same";
    EXPECT_EQ(m.args("func_0602"), V{0x2E});
    EXPECT_EQ(m.bytes(0xC040, 2), (V{0, 0})) << "nothing written past the records";
}

// With a record free, object 0x4F's script sets room_vars byte 0 and step 7
// waits for it; with none, step 6 sets it for the object that is not there,
// and step 7 does not wait.
TEST(CutsceneSequence4, TheRoomChangeWaitsForRoomVarsAndEndsTheSequence) {
    for (bool records_full : {false, true}) {
        SCOPED_TRACE(records_full);
        Machine m;
        if (records_full)
            for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
        m.set8(kCutsceneState, 6);
        m.set8(kScreenState, 1);
        // The four bytes differ from the values expected at the end, and the fifth starts at 0, so
        // a room change requested too early would show.
        m.write(kWarp, {0x11, 0x22, 0x33, 0x44, 0x00});
        ASSERT_TRUE(m.frame(kStep));
        EXPECT_EQ(m.at(kCutsceneState), 7) << "on with or without the object";
        EXPECT_EQ(m.wram(1, 0xD241, 1), records_full ? V{0} : V{0x4F});
        EXPECT_EQ(m.bytes(0xC040, 2), (V{0, 0})) << "nothing written past the records";
        EXPECT_EQ(m.at(kRoomVars), records_full ? 0x02 : 0x00) << "the bit the object's script toggles";
        EXPECT_EQ(m.at(kWarp + 4), 0) << "the room change waits for the next frame";
        EXPECT_EQ(m.count("func_1a6a"), 0u);
        if (!records_full) {
            ASSERT_TRUE(m.frames(kStep, 3));
            EXPECT_EQ(m.at(kWarp + 4), 0);
            // Bit 7 is not the bit step 6 sets itself (0x02), so step 7 must test the whole byte
            // for nonzero.
            m.set8(kRoomVars, 0x80); // any value set
        } else {
            // The next sound goes to C0AF, and the index must then wrap from 0xAF to 0xA0 instead
            // of moving on to 0xB0.
            m.write(0xFFB3, {0xAF}); // the sound queue's last cell
        }
        // With the records full, this is the first frame after step 6, which shows that step 7
        // passes without a wait.
        ASSERT_TRUE(m.frame(kStep));
        EXPECT_EQ(m.count("func_1a6a"), 1u);
        if (records_full)
            EXPECT_EQ((V{m.wram(0, 0xC0AF, 1)[0], m.hram(0xFFB3)}), (V{0xFA, 0xA0}));
        else
            EXPECT_EQ(m.sounds(), V{0xFA});
        EXPECT_EQ(m.bytes(kWarp, 5), (V{0x82, 0x5D, 0x00, 0x00, 0x03}));
        // Step 7 is the last: it writes the room change and leaves the state where it is.
        EXPECT_EQ(m.at(kCutsceneState), 7);
    }
}

} // namespace
