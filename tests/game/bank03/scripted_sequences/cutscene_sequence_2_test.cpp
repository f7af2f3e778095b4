// Sequence 2 of the five-sequence cutscene: the shaking display, the window
// drift, the six pictures with their rooms, the palette cycle and the return
// to the start of play.
#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kFrame = 0x779C, kPictureCue = 0xCFD3, kRespawnRecord = 0xC62B;

// rng_state one step on, as the game's random number routine moves it.
uint8_t next_random(uint16_t& state) {
    const uint16_t t = uint16_t(3 * state);
    const uint8_t high = uint8_t(t >> 8), low = uint8_t(high + (state & 0xFF));
    state = uint16_t(high << 8 | low);
    return low;
}

const int8_t kRows[3][8] = {{0, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 1, 0, 0, 0, -1, 0}, {-1, 1, 0, 1, 0, 0, -1, 0}};

// The records D240-DF40 with their first byte set: none free.
// The search for a record ends at E040, which echoes C040: that stays too.
void take_every_record(Machine& m) {
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1, 0, 0});
    m.write(0xC040, {0x5A, 0x5A});
}
bool records_untouched(const Machine& m) {
    for (int page = 0xD2; page <= 0xDF; page++)
        if (m.wram(1, uint16_t(page << 8 | 0x40), 3) != V{1, 0, 0}) return false;
    return m.bytes(0xC040, 2) == V{0x5A, 0x5A};
}

// The scroll and window of the next frame as the display update leaves
// them: SCX and WX are not shaken.
void expect_display_updated(const Machine& m, uint8_t camera_x, uint8_t window_x) {
    EXPECT_EQ(m.at(0xC487), camera_x);
    EXPECT_EQ(m.at(0xC489), window_x);
}

TEST(CutsceneSequence2, TheBackdropAndItsObjects) {
    Machine m;
    m.set8(kPictureCue, 0x55);
    // Preset 0x0E with a scroll and window each unlike the others.
    m.put_rom(0x00, 0x0306 + 0x0E * 12 + 1, {0x11, 0x22, 0x33, 0x44});
    m.write(kCameraX, {0x77});
    for (uint8_t fade : {2, 4, 8}) {
        m.set8(kFadeKind, fade);
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kCutsceneState), 0) << "fade " << int(fade);
    }
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{1, 0x77, 0x01}));
    EXPECT_EQ(m.wram(1, 0xD340, 3), (V{1, 0x77, 0x00}));
    EXPECT_EQ(m.wram(1, 0xD440, 1), V{0}) << "two records only";
    EXPECT_EQ(m.count("func_02c1"), 1u);
    EXPECT_EQ(m.args("func_0602"), V{0x24});
    EXPECT_EQ(m.args("func_04e7"), V{0x98});
    EXPECT_EQ(m.args("func_02ea"), V{0x0E});
    EXPECT_EQ(m.hram(kCameraY), 0x11);
    EXPECT_EQ(m.hram(kCameraX), 0x22);
    EXPECT_EQ(m.bytes(kScreenState, 5), (V{0x3C, 0x1E, 0x00, 0x33, 0x44}));
    EXPECT_EQ(m.at(kPictureCue), 0);
    EXPECT_EQ(m.sounds(), V{0x21});
}

// With every record taken the objects are left out and the rest goes on.
TEST(CutsceneSequence2, NoFreeRecordLeavesTheObjectsOut) {
    Machine m;
    take_every_record(m);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_TRUE(records_untouched(m));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.count("func_02c1"), 1u);
    EXPECT_EQ(m.args("func_02ea"), V{0x0E});

    Machine n;
    take_every_record(n);
    n.set8(kCutsceneState, 1);
    n.write(kScreenState, {0x01, 0x07, 0x02, 0x40, 0x50});
    ASSERT_TRUE(n.frame(kFrame));
    EXPECT_TRUE(records_untouched(n));
    EXPECT_EQ(n.at(kCutsceneState), 2);
    EXPECT_EQ(n.bytes(kScreenState, 2), (V{0xB4, 0x00}));
}

// Step 1 and step 8 wait for the fade; step 1 goes on shaking meanwhile.
TEST(CutsceneSequence2, StepsWaitForTheFade) {
    Machine m;
    m.set8(kCutsceneState, 1);
    m.write(kScreenState, {0x01, 0x07, 0x02, 0x40, 0x50});
    m.write(kCameraX, {0x34});
    m.write(0xC4AA, {0x00, 0x02, 0x00}); // a fade of kind 2 runs
    m.set8(kFrameTick, 0x10);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.at(kScreenState), 0x01) << "not counted during the fade";
    EXPECT_EQ(m.wram(1, 0xD240, 1), V{0}) << "no objects yet";
    expect_display_updated(m, 0x34, 0x50);
    EXPECT_EQ(m.sounds(), V{0xB8});

    Machine n;
    n.set8(kCutsceneState, 8);
    n.write(kScreenState, {0x01});
    n.write(0xC4AA, {0x00, 0x03, 0x00}); // step 7's fade toward black
    n.write(kGameplayState, {2, 8});
    ASSERT_TRUE(n.frame(kFrame));
    EXPECT_EQ(n.at(kScreenState), 0x01);
    EXPECT_EQ(n.bytes(kGameplayState, 2), (V{2, 8}));
    EXPECT_EQ(n.count("func_01_5d0d"), 0u);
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
    m.write(kScreenState, {0x02, 0x05, 0x02, 0x40, 0x50});
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 2);
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(m.wram(1, uint16_t((0xD2 + i) << 8 | 0x41), 2), (V{0x86, uint8_t(4 - i)})) << i;
    EXPECT_EQ(m.wram(1, 0xD740, 1), V{0}) << "five records only";
    EXPECT_EQ(m.bytes(kScreenState, 2), (V{0xB4, 0x00})) << "the drift's counter from 0";
    // Step 2: the window down one pixel every seventh frame.
    for (int f = 1; f <= 14; f++) {
        ASSERT_TRUE(m.frame(kFrame));
        EXPECT_EQ(m.at(kScreenVars + 1), 0x40 + f / 7) << f;
        EXPECT_EQ(m.at(kScreenState), 0xB4 - f) << f;
    }
}

TEST(CutsceneSequence2, PicturesZeroToTwoThenTheBackdropWithTheSavedDisplay) {
    Machine m;
    m.set8(kCutsceneState, 2);
    m.write(kScreenState, {0x01, 0x03, 0x02, 0x40, 0x50});
    // Each byte unlike preset 4's, which the pictures load.
    const V display = {0xE7, 0x01, 0x02, 0x4C, 0x4D, 0x4E, 0xC1, 0x02, 0x03, 0x44, 0x45, 0x46};
    m.write(kDisplayNext, display + V{0x5A});
    m.write(0xCBE1, {0xA5});
    m.set8(kScreenVars + 4, 0x66);
    m.set8(kScreenVars + 5, 0x05);
    m.write(kShadowOam, V(0xA0, 0x11));
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.bytes(0xCBD5, 13), display + V{0xA5}) << "the display set saved, the byte past it kept";
    EXPECT_EQ(m.hram(kShadowOamFill), 0x10);
    for (int i = 0; i < 40; i++) EXPECT_EQ(m.at(uint16_t(kShadowOam + 4 * i)), 0xE0) << "sprite " << i << " hidden";
    EXPECT_EQ(m.bytes(kScreenSubstate, 2), (V{0x00, 0x02})) << "picture 0; the shake phase kept";
    EXPECT_EQ(m.at(kScreenVars + 4), 0x66) << "no palette cycle for pictures 0-2";
    EXPECT_EQ(m.count("func_02c1"), 1u);
    EXPECT_EQ(m.at(kPictureCue), 0x81);
    EXPECT_EQ(m.args("func_0602"), V{0x25});
    EXPECT_EQ(m.args("func_04e7"), (V{0x5F, 0x0F}));
    EXPECT_EQ(m.args("func_02ea"), V{0x04});
    EXPECT_EQ(m.count("func_05b6"), 0u) << "no room for pictures 0-2";
    EXPECT_EQ(m.at(kScreenState), 0x5A);
    // Per new screen: its group, the picture shown, its palettes, the LCD off.
    struct Shown {
        uint8_t group, shown;
        V palettes;
        size_t lcd_off;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;
    size_t rooms = 0;
    for (int f = 0; f < 3 * 90; f++) {
        m.set8(0xC489, 0xEE);
        ASSERT_TRUE(m.frame(kFrame));
        for (uint8_t g : m.args("func_0602"))
            shown.push_back({g, m.at(kScreenSubstate), m.args("func_04e7"), m.count("func_02c1")});
        if (m.count("func_0602") == 0) {
            EXPECT_EQ(m.at(0xC489), 0x50) << "the display updated, frame " << f;
        }
        rooms += m.count("func_369b") + m.count("func_05b6");
    }
    const std::vector<Shown> want = {
        {0x26, 1, {0x5F, 0x0F}, 1}, {0x27, 2, {0x5F, 0x0F}, 1}, {0x24, 0, {0x98}, 1}};
    EXPECT_TRUE(shown == want);
    EXPECT_EQ(rooms, 0u) << "pictures 1 and 2 have no room either";
    EXPECT_EQ(m.at(kCutsceneState), 4);
    EXPECT_EQ(m.at(kPictureCue), 0x04) << "0x83 + 1 with bit 7 cleared";
    EXPECT_EQ(m.bytes(kDisplayNext, 13), display + V{0x5A}) << "the saved set back, no byte more";
    EXPECT_EQ(m.io(0xFF40), 0xE7) << "the saved LCDC at once";
    EXPECT_EQ(m.at(0xC497), 0xE7);
    EXPECT_EQ(m.at(kScreenVars + 5), 0x05) << "no palette cycle frame";
    EXPECT_EQ(m.bytes(kScreenState, 2), (V{0x78, 0x00}));
}

TEST(CutsceneSequence2, PicturesThreeToFiveGoToTheirRoomsUnderThePaletteCycle) {
    {
        // Step 4's drift before the picture: the window and the display.
        Machine d;
        d.set8(kCutsceneState, 4);
        d.write(kScreenState, {0x10, 0x06, 0x02, 0x40, 0x50});
        ASSERT_TRUE(d.frame(kFrame));
        EXPECT_EQ(d.bytes(kScreenState, 4), (V{0x0F, 0x00, 0x02, 0x41}));
        expect_display_updated(d, 0x00, 0x50);
    }
    Machine m;
    m.set8(kCutsceneState, 4);
    m.write(kScreenState, {0x01, 0x06, 0x02, 0x40, 0x50});
    m.set8(kScreenVars + 4, 3);
    m.regs(0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A); // what the caller leaves
    ASSERT_TRUE(m.frame(kFrame));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.count("func_02c1"), 2u) << "the LCD off for the room, then for the picture";
    EXPECT_EQ(m.at(kPictureCue), 0xFF);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xB8, 0x01}));
    EXPECT_EQ(m.args("func_05b6"), V{0x31});
    EXPECT_EQ(m.args("func_0602"), (V{kRoomGraphics, 0x28})) << "the room's, then the picture's";
    EXPECT_EQ(m.args("func_04e7"), (V{kRoomPalettes, 0x11, 0x0F}));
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
    std::vector<int> stepped;
    std::vector<uint16_t> sets, all_sets;
    auto frame = [&](int f) {
        m.set8(0xC489, 0xEE);
        ASSERT_TRUE(m.frame(kFrame));
        if (m.count("func_0602") == 0) {
            EXPECT_EQ(m.at(0xC489), 0x50) << "the display updated, frame " << f;
        }
        for (const Call& c : m.calls_of("func_13b4")) all_sets.push_back(c.bc());
    };
    for (int f = 0; f < 89; f++) {
        frame(f);
        steps += int(m.count("func_35ec"));
        if (m.count("func_35ec")) stepped.push_back(f);
        for (const Call& c : m.calls_of("func_35ec")) EXPECT_EQ(c.hl(), 0xCBB8);
        for (const Call& c : m.calls_of("func_13b4")) sets.push_back(c.bc());
    }
    EXPECT_EQ(steps, 44);
    ASSERT_GE(stepped.size(), 2u);
    EXPECT_EQ(stepped[0], 1) << "every second frame from the second";
    EXPECT_EQ(stepped[1], 3);
    EXPECT_EQ(sets, std::vector<uint16_t>{0x49B0}) << "the next set after 31 steps";
    frame(89);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xC6, 0x02}));
    EXPECT_EQ(m.args("func_04e7"), (V{kRoomPalettes, 0x13, 0x0F})) << "picture 4's palette";
    EXPECT_EQ(m.at(kScreenVars + 4), 0x03) << "picture 4's own set";
    for (int f = 90; f < 180; f++) frame(f);
    EXPECT_EQ(m.args("func_05b6"), V{0x0F}) << "picture 5";
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xC8, 0x02}));
    EXPECT_EQ(m.args("func_04e7"), (V{kRoomPalettes, 0x12, 0x0F}));
    EXPECT_EQ(m.at(kScreenVars + 4), 0x01);
    for (int f = 180; f < 270; f++) frame(f);
    EXPECT_EQ(m.at(kCutsceneState), 6);
    // Each picture restarts the set count it is at; the sets change every
    // 62 frames of the step.
    EXPECT_EQ(all_sets, (std::vector<uint16_t>{0x49B0, 0x49B0, 0x49E0, 0x4A40}));
}

TEST(CutsceneSequence2, ThePictureSceneTheTextAndBackToTheStartOfPlay) {
    Machine m;
    m.watch("func_01_5d0d");
    m.write(kRespawnRecord, repeat(8, 0x99));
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
    EXPECT_EQ(m.bytes(kRespawnRecord, 8), (V{0x00, 0xB6, 0x03, 0x02, 0x48, 0x78, 0x00, 0x99}))
        << "preset 0's seven bytes, the record's next one untouched";
    EXPECT_EQ(m.at(kCutsceneState), 8);
}

} // namespace
