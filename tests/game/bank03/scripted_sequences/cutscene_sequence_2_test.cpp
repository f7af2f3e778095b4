// Sequence 2 of the five-sequence cutscene: the shaking display, the window
// drift, the six pictures with their rooms, the palette cycle and the return
// to the start of play.
#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kFrame = 0x779C, kPictureCue = 0xCFD3;

// rng_state one step on, as the game's random number routine moves it.
uint8_t next_random(uint16_t& state) {
    const uint16_t t = uint16_t(3 * state);
    const uint8_t high = uint8_t(t >> 8), low = uint8_t(high + (state & 0xFF));
    state = uint16_t(high << 8 | low);
    return low;
}

const int8_t kRows[3][8] = {{0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0, -1, 0}, {-1, 1, 0, 1, 0, 0, -1, 0}};

TEST(CutsceneSequence2, TheBackdropAndItsObjects) {
    Machine m;
    m.set8(kPictureCue, 0x55);
    m.set8(kFadeKind, 2);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 0);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x77, 0x01}));
    EXPECT_EQ(m.wram(1, 0xD340, 3), (V{1, 0x77, 0x00}));
    EXPECT_EQ(m.args("func_0602"), V{0x24});
    EXPECT_EQ(m.args("func_04e7"), V{0x98});
    EXPECT_EQ(m.args("func_02ea"), V{0x0E});
    EXPECT_EQ(m.hram(kCameraY), 0x01);
    EXPECT_EQ(m.hram(kCameraX), 0x00);
    EXPECT_EQ(m.bytes(kScreenState, 5), (V{0x3C, 0x1E, 0x00, 0x4C, 0x4C}));
    EXPECT_EQ(m.at(kPictureCue), 0);
    EXPECT_EQ(m.sounds(), V{0x21});
}

// The display of shaking frames from shake phase `phase` with its count: SCY
// and WY from the camera and the window byte, each moved by a random entry
// of the phase's row; the rumble every sixteenth frame.
TEST(CutsceneSequence2, TheDisplayUpdateShakesByThePhaseRowAndCountsThePhases) {
    for (uint8_t start : {0, 2}) {
        SCOPED_TRACE(int(start));
        Machine m;
        m.set8(kCutsceneState, 1);
        m.set8(kScreenState, 0); // step 1's count: 256 frames, it does not end here
        m.write(kScreenSubstate, {0x1E, start, 0x40, 0x50});
        m.write(kCameraY, {0x12});
        m.write(kCameraX, {0x34});
        uint16_t rng = 0x4321;
        m.write(0xFF94, {uint8_t(rng), uint8_t(rng >> 8)});
        uint8_t phase = start, left = 0x1E;
        for (int f = 1; f <= 60; f++) {
            m.set8(kFrameTick, uint8_t(f));
            ASSERT_TRUE(m.frame(kFrame));
            if (phase != 2 && --left == 0) left = phase++ == 0 ? 0x14 : 0x00;
            const uint8_t scy = uint8_t(0x12 + kRows[phase][next_random(rng) & 7]);
            const uint8_t wy = uint8_t(0x40 + kRows[phase][next_random(rng) & 7]);
            EXPECT_EQ(m.bytes(0xC486, 4), (V{scy, 0x34, wy, 0x50})) << "frame " << f;
            EXPECT_EQ(m.at(kScreenVars), phase);
            if (start == 0) {
                EXPECT_EQ(m.at(kScreenSubstate), left);
            }
            else {
                EXPECT_EQ(m.at(kScreenSubstate), 0x1E) << "phase 2 never counts";
            }
            EXPECT_EQ(m.sounds(), (f & 15) == 0 ? V{0xB8} : V{}) << "frame " << f;
        }
        EXPECT_EQ(phase, 2);
    }
}

TEST(CutsceneSequence2, StepOneEndsWithFiveObjectsAndTheDriftMovesTheWindow) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.write(kScreenState, {0x02, 0x00, 0x02, 0x40, 0x50});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 2);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(m.wram(1, uint16_t((0xD2 + i) << 8 | 0x41), 2), (V{0x86, uint8_t(4 - i)})) << i;
    EXPECT_EQ(m.at(kScreenState), 0xB4);
    // Step 2: the window down one pixel every seventh frame.
    for (int f = 1; f <= 14; f++) {
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kScreenVars + 1), 0x40 + f / 7) << f;
    }
}

TEST(CutsceneSequence2, PicturesZeroToTwoThenTheBackdropWithTheSavedDisplay) {
    Machine m;
    m.set8(kCutsceneState, 2);
    m.write(kScreenState, {0x01, 0x03, 0x02, 0x40, 0x50});
    m.write(kDisplayNext, {0xE7, 0x01, 0x00, 0x4C, 0x4C, 0xC7, 0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.bytes(0xCBD5, 12), (V{0xE7, 0x01, 0x00, 0x4C, 0x4C, 0xC7, 0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7}))
        << "the display set saved";
    EXPECT_EQ(m.hram(kShadowOamFill), 0x10);
    EXPECT_EQ(m.at(kPictureCue), 0x81);
    EXPECT_EQ(m.args("func_0602"), V{0x25});
    EXPECT_EQ(m.args("func_04e7"), (V{0x5F, 0x0F}));
    EXPECT_EQ(m.args("func_02ea"), V{0x04});
    EXPECT_EQ(m.count("func_05b6"), 0u) << "no room for pictures 0-2";
    EXPECT_EQ(m.at(kScreenState), 0x5A);
    std::vector<uint8_t> groups;
    size_t rooms = 0;
    for (int f = 0; f < 3 * 90; f++) {
        ASSERT_TRUE(m.frame(kFrame));
        for (uint8_t g : m.args("func_0602")) groups.push_back(g);
        rooms += m.count("func_369b") + m.count("func_05b6");
    }
    EXPECT_EQ(groups, (V{0x26, 0x27, 0x24}));
    EXPECT_EQ(rooms, 0u) << "pictures 1 and 2 have no room either";
    EXPECT_EQ(m.at(kCutsceneState), 4);
    EXPECT_EQ(m.at(kPictureCue), 0x04) << "0x83 + 1 with bit 7 cleared";
    EXPECT_EQ(m.bytes(kDisplayNext, 12), (V{0xE7, 0x01, 0x00, 0x4C, 0x4C, 0xC7, 0xC7, 0x00, 0x00, 0xC7, 0xC7, 0xC7}));
    EXPECT_EQ(m.io(0xFF40), 0xE7) << "the saved LCDC at once";
    EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x78, 0x00}));
}

TEST(CutsceneSequence2, PicturesThreeToFiveGoToTheirRoomsUnderThePaletteCycle) {
    Machine m;
    m.set8(kCutsceneState, 4);
    m.write(kScreenState, {0x01, 0x06, 0x02, 0x40, 0x50});
    m.set8(kScreenVars + 4, 3);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.at(kPictureCue), 0xFF);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xB8, 0x01}));
    EXPECT_EQ(m.args("func_05b6"), V{0x31});
    EXPECT_EQ(m.args("func_0602"), V{0x28});
    EXPECT_EQ(m.args("func_04e7"), (V{0x11, 0x0F}));
    // The cycle starts at once: level 0x1F, the set after the picture's.
    EXPECT_EQ(m.at(kScreenVars + 3), 0x1F);
    EXPECT_EQ(m.at(kScreenVars + 4), 0x03) << "0x02 + 1";
    ASSERT_EQ(m.count("func_13b4"), 1u);
    EXPECT_EQ(m.calls_of("func_13b4")[0].hl(), 0xDE90);
    EXPECT_EQ(m.calls_of("func_13b4")[0].bc(), 0x4A40);
    EXPECT_EQ(m.at(kFadeKind), 0) << "the sequence steps the cross-fade itself";
    EXPECT_EQ(m.count("func_35ec"), 1u);
    // A cross-fade step every second frame, 31 to a set.
    int steps = 0;
    std::vector<uint16_t> sets;
    for (int f = 0; f < 89; f++) {
        ASSERT_TRUE(m.frame(kFrame));
        steps += int(m.count("func_35ec"));
        for (const Call& c : m.calls_of("func_35ec")) EXPECT_EQ(c.hl(), 0xCBB8);
        for (const Call& c : m.calls_of("func_13b4")) sets.push_back(c.bc());
    }
    EXPECT_EQ(steps, 44);
    EXPECT_EQ(sets, std::vector<uint16_t>{0x49B0}) << "the next set after 31 steps";
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xC6, 0x02}));
    EXPECT_EQ(m.args("func_04e7"), (V{0x13, 0x0F})) << "picture 4's palette";
    EXPECT_EQ(m.at(kScreenVars + 4), 0x03) << "picture 4's own set";
    for (int f = 0; f < 90; f++) ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.args("func_05b6"), V{0x0F}) << "picture 5";
    EXPECT_EQ(m.args("func_04e7"), (V{0x12, 0x0F}));
    EXPECT_EQ(m.at(kScreenVars + 4), 0x01);
}

TEST(CutsceneSequence2, ThePictureSceneTheTextAndBackToTheStartOfPlay) {
    Machine m;
    m.set8(kCutsceneState, 5);
    m.write(kScreenState, {0x01, 0x05, 0x02, 0x40, 0x50});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 6);
    EXPECT_EQ(m.count("func_161e"), 1u);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x88, 0x01}));
    EXPECT_EQ(m.args("func_02ea"), V{0x07});
    EXPECT_EQ(m.count("func_3110"), 1u);
    ASSERT_TRUE(m.frames(kFrame, 59));
    EXPECT_EQ(m.count("func_184b"), 0u);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneActive), 1);
    ASSERT_EQ(m.count("func_184b"), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x1E04);
    EXPECT_EQ(m.at(kCutsceneState), 7);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 7) << "the box is open";
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 8);
    EXPECT_EQ(m.at(kFadeKind), 3);
    m.set8(kFadeKind, 0);
    m.write(kGameplayState, {2, 8});
    ASSERT_TRUE(m.frames(kFrame, 89));
    EXPECT_EQ(m.at(kGameplayState), 2);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.bytes(kGameplayState, 2), (V{0, 0}));
    ASSERT_EQ(m.count("func_01_5d0d"), 1u);
    EXPECT_EQ(m.calls_of("func_01_5d0d")[0].c, 0) << "respawn preset 0";
    EXPECT_EQ(m.calls_of("func_01_5d0d")[0].rom_bank, 0x01);
    EXPECT_EQ(m.at(kCutsceneState), 8);
}

} // namespace
