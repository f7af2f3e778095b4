// The cutscene of the descending and rising pictures, far-called each frame:
// the take-over, the picture sliding down in the window with its map windows
// and strip tiles, the room scenes, the window moving down again, and the
// rising picture with its animation up to the room change.
#include "sequences.h"

namespace {

using namespace ss;

// These bytes lie inside the sixteen screen variables that start at kScreenState (0xCBB3): the
// index is byte 4, the line byte 5, the strip count and frame bytes 10 and 11, the y base byte 12.
// A state change that clears the block therefore resets them too, and one write at kWindowIndex or
// kStripCount can set neighbours together.
constexpr uint16_t kWindowLine = 0xCBB8, kWindowIndex = 0xCBB7, kObjectYBase = 0xCBBF;
constexpr uint16_t kStripCount = 0xCBBD, kStripFrame = 0xCBBE;

::testing::AssertionResult far_frame(Machine& m) {
    // Bank 1 is mapped here, not bank 3, so the entry is reached through the far call at 0x008A:
    // bank 0x03 goes in E and the address 0x66FF in HL.
    m.map_game_bank(0x01);
    m.regs(0x00, 0x00, 0x00, 0x00, 0x03, 0x66, 0xFF);
    gbx::Result r = m.call(0x008A, 4'000'000);
    // Emptying the copy queue stands for the VBlank between frames. Without it the jobs of one
    // call would still be pending in the next.
    m.write(0xFFA3, {0x00});
    m.last = r;
    if (!r.ok) return ::testing::AssertionFailure() << r.failure;
    return ::testing::AssertionSuccess();
}
::testing::AssertionResult pass(Machine& m) {
    // Successive passes stand for frames eight apart, so a test can run the slow movement without
    // the seven frames between. Frames off the pass need far_frame with a tick set by hand.
    m.set8(kFrameTick, 8); // a frame whose frame_tick AND 7 is 0
    return far_frame(m);
}

// The strip patterns in WRAM bank 2 tell where each byte came from, the
// second page apart from the first.
V patterns() {
    // Five patterns of 0x40 bytes. The low byte of the index alone would repeat after 0x100, so
    // the fifth pattern would look like the first; the added 0x35 makes offset 0x100 hold 0x35
    // where offset 0 holds 0.
    V p(0x140);
    for (size_t i = 0; i < p.size(); i++) p[i] = uint8_t(i + 0x35 * (i >> 8));
    return p;
}

// The two strip tiles as the staging buffer must hold them: 16 bytes of each
// pattern from `base`, starting at row n of the window line.
V strip(const V& p, size_t base, uint8_t line) {
    const size_t n = 2 * (line & 7);
    return V(p.begin() + base + n, p.begin() + base + n + 16) + V(p.begin() + base + 0x20 + n, p.begin() + base + 0x30 + n);
}

// The window registers the cutscene keeps for line `line`.
void expect_window(Machine& m, uint8_t line) {
    // WX counts from seven pixels left of the screen, so 0xA5 puts the window's left edge at
    // column 158. The line is held in three places that have to agree: this WY, the one for the
    // split and the copy in the screen variables.
    EXPECT_EQ(m.bytes(kDisplayNext + 3, 2), (V{line, 0xA5})) << "WY and WX";
    EXPECT_EQ(m.at(kDisplayNext + 9), line) << "the split WY";
    EXPECT_EQ(m.at(0xCBBC), line) << "window_line_copy";
}

// Cutscene state 0 does the take-over in one call. State 1 then starts at screen state 0, which
// waits for a pass before it loads anything, so the test first shows two idle frames and then the
// pass that opens the window.
TEST(WindowPictureCutscene, TakeOverThenTheFirstWindowOnAPass) {
    const V p = patterns();
    Machine m;
    // Non-zero filler goes into whatever the take-over should clear, here and in the writes below,
    // so that a skipped clear shows. The bytes at 0xCBB2 and 0xCBC3 lie just outside the sixteen
    // screen variables and catch a clear that runs too far.
    m.put_wram(1, 0xD000, repeat(0x1000, 0x44));
    // This is the vertical scroll, byte 7 after kDisplayNext. The take-over has to put it in
    // 0xCBBA after clearing the screen variables, since 0xCBBA is itself one of them.
    m.write(0xC48C, {0x2C});
    m.set8(0xCCA4, 0x80);
    m.set8(0xCD00, 0x05);
    m.write(kScreenState, repeat(16, 0x3E));
    m.write(0xCBB2, {0x5B});
    m.write(0xCBC3, {0x5C});
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kCutsceneState), 1);
    EXPECT_EQ(m.bytes(0xCBB2, 1) + m.bytes(0xCBC3, 1), (V{0x5B, 0x5C})) << "just the screen variables";
    EXPECT_EQ(m.bytes(kScreenState, 16), repeat(7, 0) + V{0x2C} + repeat(8, 0)) << "a clean start, then the kept scroll";
    EXPECT_EQ(m.at(kCutsceneActive), 0x80);
    EXPECT_EQ(m.at(0xCBBA), 0x2C) << "the room's vertical scroll kept";
    EXPECT_EQ(m.wram(1, 0xD000, 0x1000), repeat(0x1000, 0));
    EXPECT_EQ(m.bytes(0xCCA4, 1) + m.bytes(0xCD00, 1), (V{0, 0}));
    // Frames off the pass draw the corner sprite alone.
    m.put_wram(2, 0xD800, patterns());
    for (uint8_t tick : {3, 1}) {
        SCOPED_TRACE(tick);
        // A fill of 0x10 means four shadow OAM entries are already taken. The sprite has to be
        // appended there and move the fill on by its four bytes, to 0x14, rather than overwrite
        // the first entry.
        m.set8(kShadowOamFill, 0x10);
        m.set8(kFrameTick, tick);
        ASSERT_TRUE(far_frame(m));
        EXPECT_EQ(m.bytes(kShadowOam + 0x10, 8), (V{0x10, 0xA6, 0x4C, 0x09, 0, 0, 0, 0})) << "one sprite";
        EXPECT_EQ(m.hram(kShadowOamFill), 0x14);
        EXPECT_EQ(m.at(kScreenState), 0);
        EXPECT_EQ(m.count("func_0602"), 0u);
    }
    // The pass: the picture and patterns, the split screen, window 0.
    m.map_wram_bank(1);
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kScreenState), 1);
    EXPECT_EQ(m.args("func_0602"), (V{0x51, 0x54}));
    EXPECT_EQ(m.hram(0xFF9B), 4) << "lcd_effect_mode_next";
    // The first two copies are a pair 0x400 apart in WRAM: the map cells for 0x9C00, then their
    // attributes, where the low bit of 0x9C01 selects VRAM bank 1. Source 0xD0C0 is row 6 of the
    // picture's map, at 0x20 bytes a row. The third copy sends the strip tiles.
    const std::vector<Call> copies = m.calls_of("func_0566");
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ((std::vector<uint16_t>{copies[0].hl(), copies[0].de(), copies[0].bc()}),
              (std::vector<uint16_t>{0xD0C0, 0x9C00, 0x0F02}));
    EXPECT_EQ((std::vector<uint16_t>{copies[1].hl(), copies[1].de(), copies[1].bc()}),
              (std::vector<uint16_t>{0xD4C0, 0x9C01, 0x0F02}));
    EXPECT_EQ((std::vector<uint16_t>{copies[2].hl(), copies[2].de(), copies[2].bc()}),
              (std::vector<uint16_t>{0xD9E0, 0x94E1, 0x0102}));
    EXPECT_EQ(m.at(kWindowIndex), 1);
    EXPECT_EQ(m.at(kWindowLine), 8);
    EXPECT_EQ(m.bytes(kScreenState, 16), (V{1, 4, 0, 0, 1, 8, 0, 0x2C, 0, 8, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.bytes(kDisplayNext + 3, 2), (V{0x08, 0xA5}));
    EXPECT_EQ(m.bytes(kDisplayNext + 9, 3), (V{0x08, 0x47, 0x40}));
    EXPECT_EQ(m.at(0xCBBC), 8);
    // Window line 8: the strips show rows 0-7 of the patterns (n = 0).
    EXPECT_EQ(m.wram(2, 0xD9E0, 32), strip(p, 0, 8));
    EXPECT_EQ(m.wram(2, 0xDA00, 16), repeat(16, 0)) << "16 bytes of each pattern";
    // The strips are built in WRAM bank 2, so the bank has to be put back before other code reads
    // 0xD000. Writing 0 to SVBK maps bank 1, which is why 1 is expected here.
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 afterwards";
}

// Starts directly in state 1 with zeroed screen variables, so the take-over is not needed. The
// text box and the fade have no thread to finish them here; the test clears their flags itself,
// and each clear releases the step that was waiting.
TEST(WindowPictureCutscene, TheDescendingPictureStepByStep) {
    const V p = patterns();
    Machine m;
    m.put_wram(2, 0xD800, patterns());
    m.set8(kCutsceneState, 1);
    ASSERT_TRUE(pass(m));
    // Step 1: four passes, then the text and the tile block.
    ASSERT_TRUE(pass(m));
    // The pass before these used up the first of the four, so the step must still be 1 after these
    // two and the next one.
    ASSERT_TRUE(pass(m));
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kScreenState), 1);
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kScreenState), 2);
    ASSERT_EQ(m.count("func_184b"), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4E00);
    const std::vector<Call> tiles = m.calls_of("func_3a52");
    ASSERT_EQ(tiles.size(), 15u);
    // The high digit of a cell is its row and the low digit its column: three rows of five,
    // columns 4 to 8, all set to tile 0x0F.
    const uint8_t cells[] = {0x04, 0x05, 0x06, 0x07, 0x08, 0x14, 0x15, 0x16, 0x17, 0x18, 0x24, 0x25, 0x26, 0x27, 0x28};
    for (size_t i = 0; i < 15; i++) EXPECT_EQ((V{tiles[i].a, tiles[i].c}), (V{0x0F, cells[i]})) << i;
    // Step 2: the box ends the whole call; the corner sprite still drawn.
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kScreenState), 2);
    EXPECT_EQ(m.count("func_3048"), 0u);
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kScreenState), 3);
    ASSERT_EQ(m.count("func_3048"), 1u);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7DD9);
    EXPECT_EQ(m.sounds(), V{0x20});
    // Step 3: six more windows, one every eighth line; the y base never
    // jumps back.
    int passes = 0;
    std::vector<uint16_t> windows;
    // The limit of 100 passes ends the loop if the step never moves on; the count checked
    // afterwards then reports it.
    while (m.at(kScreenState) == 3 && passes < 100) {
        ASSERT_TRUE(pass(m));
        passes++;
        // The recorded calls are those of the latest frame. Three copies mean a new window, its
        // cells and attributes plus the strip, and the first of them names the map row it starts
        // from.
        if (m.count("func_0566") == 3) windows.push_back(m.calls_of("func_0566")[0].hl());
        EXPECT_EQ(m.at(kObjectYBase), passes) << "one up each pass";
        EXPECT_EQ(m.at(kDisplayNext + 3), m.at(kWindowLine));
        const uint8_t line = m.at(kWindowLine);
        expect_window(m, line);
        EXPECT_EQ(m.bytes(kDisplayNext + 10, 2), (V{0x47, 0x40}));
        EXPECT_EQ(m.wram(2, 0xD9E0, 48), strip(p, 0, line) + repeat(16, 0)) << "line " << int(line);
    }
    // The line runs from 8 to 0x10, eight passes for a window. Six new windows and the last run
    // down make 7 * 8 = 56, and the y base, which is not set back with the line, also ends at 56.
    EXPECT_EQ(passes, 56);
    EXPECT_EQ(windows, (std::vector<uint16_t>{0xD0A0, 0xD080, 0xD060, 0xD040, 0xD020, 0xD000})) << "rows 5 up to 0";
    EXPECT_EQ(m.at(kWindowLine), 0x10) << "the table is exhausted at line 0x10";
    EXPECT_EQ(m.at(kWindowIndex), 7);
    // Step 4: down to 0x30, the fade; step 5 goes on until it is over.
    passes = 0;
    while (m.at(kScreenState) == 4 && passes < 100) {
        ASSERT_TRUE(pass(m));
        passes++;
        const uint8_t line = m.at(kWindowLine);
        expect_window(m, line);
        EXPECT_EQ(m.bytes(kDisplayNext + 10, 2), (V{0x47, 0x40}));
        EXPECT_EQ(m.wram(2, 0xD9E0, 32), strip(p, 0, line)) << "line " << int(line);
    }
    // One line a pass from 0x10 to 0x30 makes 32. Reaching 0x30 starts the fade, and the window
    // goes on down while it runs.
    EXPECT_EQ(passes, 32);
    EXPECT_EQ(m.at(kWindowLine), 0x30);
    EXPECT_EQ(m.at(kFadeKind), 1);
    ASSERT_TRUE(pass(m));
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kWindowLine), 0x32);
    EXPECT_EQ(m.at(kDisplayNext + 3), 0x32);
    expect_window(m, 0x32);
    EXPECT_EQ(m.bytes(kDisplayNext + 10, 2), (V{0x47, 0x40})) << "while the fade runs";
    EXPECT_EQ(m.wram(2, 0xD9E0, 32), strip(p, 0, 0x32));
    m.set8(kFadeKind, 0);
    // Room variables and the last screen variable get values that the change of state must clear,
    // while 0xCBB2 and 0xCBC3, one byte to either side of the block, must survive it.
    m.set8(kRoomVars, 0x5A);
    m.write(0xCBB2, {0x5B});
    m.write(kSceneStep, {0x5D, 0x5C});
    ASSERT_TRUE(pass(m));
    EXPECT_EQ(m.at(kCutsceneState), 2);
    EXPECT_EQ(m.bytes(0xCBB2, 1) + m.bytes(0xCBC3, 1), (V{0x5B, 0x5C})) << "just the screen variables";
    EXPECT_EQ(m.bytes(kDisplayNext + 3, 1) + m.bytes(kDisplayNext + 9, 1), (V{0xC7, 0xC7}));
    EXPECT_EQ(m.hram(0xFF9B), 3);
    EXPECT_EQ(m.bytes(kScreenState, 16), repeat(16, 0));
    EXPECT_EQ(m.at(kRoomVars), 0);
}

// The rising picture when the frame count and the strip count fall out of
// step (a frame the game missed): a full strip frame on an odd line, the
// window registers written again on a frame that moves nothing, and a new
// window while a copy is already queued.
TEST(WindowPictureCutscene, TheRisingPictureOutOfStep) {
    const V p = patterns();
    Machine m;
    m.put_wram(2, 0xD800, p);
    m.write(kScreenState, {2, 0});
    m.set8(kCutsceneState, 5);
    m.write(kWindowIndex, {1, 0x0B});
    m.write(kStripCount, {1, 2, 0x40});
    m.write(kDisplayNext + 3, {0, 0});
    m.set8(kDisplayNext + 9, 0);
    m.set8(kFrameTick, 1);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kWindowLine), 0x0B);
    expect_window(m, 0x0B);
    // The count runs out and is reloaded with 0x10, and the frame number moves on to 3. The frame
    // just sent is still 2, whose pattern starts at 0x40 * (2 + 1) = 0xC0.
    EXPECT_EQ(m.bytes(kStripCount, 2), (V{0x10, 3}));
    EXPECT_EQ(m.wram(2, 0xD9C0, 64), strip(p, 0xC0, 0) + strip(p, 0xC0, 0x0B)) << "frame 2, its strip shifted by 3 rows";
    m.set8(kWindowLine, 9);
    m.set8(kFrameTick, 8);
    m.write(0xFFA3, {0x08}); // a copy queued earlier in the frame
    ASSERT_TRUE(far_frame(m));
    ASSERT_GE(m.count("func_0566"), 1u);
    EXPECT_EQ(m.calls_of("func_0566")[0].hl(), 0xD040) << "picture row 2";
    EXPECT_EQ(m.bytes(kWindowIndex, 2), (V{2, 0x10}));
    expect_window(m, 0x10);
    EXPECT_EQ(m.at(kObjectYBase), 0x3F);
}

// Each room scene's set-up waits for any fade: kinds of different bits.
TEST(WindowPictureCutscene, EachRoomSceneWaitsForTheFade) {
    for (uint8_t state : {2, 3, 4, 5})
        for (uint8_t kind : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "state " << int(state) << " fade " << int(kind));
            Machine m;
            m.set8(kCutsceneState, state);
            m.set8(kFadeKind, kind);
            m.write(0xC0A0, repeat(16, 0xC9)); // the sound queue's cells as earlier requests left them
            ASSERT_TRUE(far_frame(m));
            EXPECT_EQ(m.bytes(kCutsceneState, 1) + m.bytes(kScreenState, 1), (V{state, 0}));
            // The counts cannot be negative, so a sum of 0 shows that none of the three routines
            // was called.
            EXPECT_EQ(m.count("func_02c1") + m.count("func_3048") + m.count("func_12dd"), 0u);
            EXPECT_EQ(m.at(kFadeKind), kind);
        }
}

// States 2 to 5 as the objects' scripts, the text thread and the fade thread
// answer them.
TEST(WindowPictureCutscene, TheRoomScenesAndTheRisingPictureToTheRoomChange) {
    const V p = patterns();
    Machine m;
    m.put_wram(2, 0xD800, patterns());
    // This routine is not in the shared watch list, so it has to be registered before the frame
    // whose calls are counted.
    m.watch("func_128c");
    m.set8(kCutsceneState, 2);
    m.set8(kFadeKind, 1);
    m.set8(0xCC4E, 0x02);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.count("func_02c1"), 0u) << "the set-up waits for the fade";
    m.set8(kFadeKind, 0);
    // A value the set-up must clear, and a guard at 0xCCFF just before the transition byte at
    // 0xCD00, which would be hit by a write that starts too early.
    m.set8(0xCC6A, 0x07);
    m.set8(0xCCFF, 0x5A);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kScreenState), 1);
    for (const char* step : {"func_3525", "func_32dc", "func_381a", "func_3737", "func_12dd", "func_128c"})
        EXPECT_EQ(m.count(step), 1u) << step;
    EXPECT_EQ(m.count("func_02c1"), 2u) << "the LCD off for the room, and again by the status bar's set-up";
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x05, 0xD4, 0x02}))
        << "area_variant as it was";
    const V player = m.wram(1, 0xD000, 14);
    EXPECT_EQ((V{player[0], player[8], player[11], player[13]}), (V{0x03, 0x02, 0x58, 0x70}));
    EXPECT_EQ(m.bytes(0xCC6A, 1) + m.bytes(0xCCAE, 1), (V{0x00, 0x01}));
    EXPECT_EQ(m.args("func_1a5e"), V{0xFF}) << "the A the fade starter leaves";
    EXPECT_EQ(m.at(0xCD00), 1) << "screen_transition";
    EXPECT_EQ(m.at(0xCCFF), 0x5A) << "the byte before it left alone";
    EXPECT_EQ(m.at(0xCD01), 0) << "small_room_mode: the rooms of map group 5 are large";
    EXPECT_EQ(m.args("func_02ea"), V{0x02});
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E14);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kScreenState), 1) << "the script moves it on";
    // No object script moves the scene on in this test, so its write to the screen state is made
    // by hand. Value 2 ends the scene, and the fade started then is what the next state's set-up
    // waits for.
    m.set8(kScreenState, 2);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kCutsceneState), 3);
    EXPECT_EQ(m.at(kFadeKind), 1);
    // State 3: the picture in the window, 30 frames, the text.
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xFE, 0x01}));
    EXPECT_EQ(m.calls_of("func_1632")[0].e, 0x0C);
    EXPECT_EQ(m.count("func_02c1") + m.count("func_3525"), 3u) << "and the status bar's set-up";
    EXPECT_EQ(m.args("func_0602"), (V{kRoomGraphics, 0x52} + kStatusBarGraphics)) << "the room's, the picture's, the status bar's";
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7DF0);
    EXPECT_EQ(m.args("func_02ea"), V{0x11});
    const std::vector<Call> stripes = m.calls_of("func_3a52");
    ASSERT_EQ(stripes.size(), 16u);
    // Four rows of four cells. For i = 5 the row is 1 and the column entry is 0x06, giving cell
    // 0x16 and tile 0xAD.
    for (size_t i = 0; i < 16; i++) {
        // Rows 0-3, columns 5 and 6 of tile 0xAD, 8 and 9 of 0xAE.
        const uint8_t cells[] = {0x05, 0x06, 0x08, 0x09};
        EXPECT_EQ((V{stripes[i].c, stripes[i].a}), (V{uint8_t(0x10 * (i / 4) + cells[i % 4]), uint8_t(i % 4 < 2 ? 0xAD : 0xAE)})) << i;
    }
    EXPECT_EQ(m.bytes(kWindowLine, 1) + m.bytes(kObjectYBase, 1), (V{0x40, 0x40}));
    // Three bytes reach from the Y coordinate at 0xFFA8 to the X coordinate at 0xFFAA, so both
    // start non-zero and the zeros checked later must come from the step.
    m.write(kCameraY, {0x21, 0x22, 0x23});
    m.set8(kFadeKind, 2); // the fade of the set-up: step 1 counts all the same
    // After 29 frames the text must not have started; the next frame is the thirtieth and starts
    // it.
    for (int f = 0; f < 29; f++) ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.count("func_184b"), 0u);
    ASSERT_TRUE(far_frame(m));
    ASSERT_EQ(m.count("func_184b"), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x4E09);
    EXPECT_EQ((V{m.hram(kCameraY), m.hram(kCameraX)}), (V{0, 0})) << "the camera at the picture's corner";
    m.set8(kFadeKind, 0);
    m.set8(kTextBoxOpen, 1);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kRoomVars), 0x00) << "the box still open";
    m.set8(kTextBoxOpen, 0);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kRoomVars), 0xFF);
    // Down a line on every eighth frame only.
    for (uint8_t tick : {3, 1}) {
        m.set8(kFrameTick, tick);
        ASSERT_TRUE(far_frame(m));
        EXPECT_EQ(m.at(kWindowLine), 0x40);
    }
    m.set8(kSceneStep, 0x5C); // cleared with the rest when state 4 begins
    m.set8(0xCBC3, 0x5D);
    int passes = 0;
    bool held = false;
    V heard;
    while (m.at(kCutsceneState) == 3 && passes < 200) {
        if (m.at(kScreenState) == 4 && !held) {
            held = true;
            const uint8_t line = m.at(kWindowLine);
            m.set8(kFrameTick, 1);
            ASSERT_TRUE(far_frame(m));
            EXPECT_EQ(m.at(kWindowLine), line) << "the fade's frames move on the eighth only";
        }
        if (m.at(kFadeKind) && passes > 50) m.set8(kFadeKind, 0);
        const bool fading = m.at(kFadeKind) != 0;
        const uint8_t before = m.at(kWindowLine), step = m.at(kScreenState);
        ASSERT_TRUE(pass(m));
        passes++;
        if (fading) {
            EXPECT_EQ(m.at(kCutsceneState), 3) << "not while the fade runs";
            EXPECT_EQ(m.at(kDisplayNext + 4), 0xA5) << "WX";
        }
        if (step >= 3 && m.at(kCutsceneState) == 3) {
            EXPECT_EQ(m.at(kWindowLine), uint8_t(before + 1)) << "step " << int(step);
        }
        if (m.at(kCutsceneState) == 3) expect_window(m, m.at(kWindowLine));
        const V now = m.sounds();
        heard = heard + now;
        if (m.at(kScreenState) == 4 && now == V{0xFB}) {
            EXPECT_EQ(m.at(kWindowLine), 0x70);
        }
    }
    EXPECT_EQ(heard, V{0xFB});
    EXPECT_EQ(m.at(0xCBC3), 0x5D) << "just the screen variables cleared";
    EXPECT_EQ(m.at(kCutsceneState), 4);
    EXPECT_EQ(passes, 0x30 + 4) << "down from 0x40 to 0x70, then until the fade is over";
    EXPECT_EQ(m.bytes(kDisplayNext + 3, 1) + m.bytes(kDisplayNext + 9, 1), (V{0xC7, 0xC7})) << "the window off";
    EXPECT_EQ(m.at(kRoomVars), 0xFF) << "kept into state 4";
    EXPECT_EQ(m.at(kSceneStep), 0);
    // State 4, once the fade is over.
    m.set8(kFadeKind, 1);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kRoomVars), 0xFF);
    m.set8(kFadeKind, 0);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kRoomVars), 0);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E2E);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1), (V{0x05, 0xD4})) << "room 0x05:0xD4 again";
    EXPECT_EQ(m.wram(1, 0xD000, 1), V{0x03});
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.bytes(kCutsceneState, 1) + m.bytes(kScreenState, 1), (V{4, 1})) << "the script moves it on";
    EXPECT_EQ(m.count("func_0566") + m.count("func_12dd") + m.count("func_3048") + m.count("func_02ea"), 0u);
    m.set8(kScreenState, 2);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.at(kCutsceneState), 5);
    EXPECT_EQ(m.at(kFadeKind), 1);
    // State 5: the rising picture.
    m.set8(kFadeKind, 0);
    m.set8(kShadowOamFill, 0x10);
    // The table is replaced just before the set-up so that its loads leave a non-zero E behind.
    // The E of 0 expected for func_1632 must then be set by the scene, not left over by chance.
    m.table(0x01, 0x66D0, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x20, 0x00}); // the room's copies leave E at 0x20
    // Gives the room a tile animation, so that the 0xFF checked afterwards shows it was switched
    // off.
    m.room_tile_animation(0x07);
    ASSERT_TRUE(far_frame(m));
    EXPECT_EQ(m.bytes(kShadowOam + 0x10, 4), (V{0x10, 0xA6, 0x4C, 0x09})) << "the corner sprite";
    EXPECT_EQ(m.count("func_02c1") + m.count("func_3525"), 3u) << "and the status bar's set-up";
    EXPECT_EQ(m.calls_of("func_1632")[0].e, 0x00);
    EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7DFA);
    EXPECT_EQ(m.bytes(0xCC49, 1) + m.bytes(0xCC4C, 1) + m.bytes(0xCC4E, 1), (V{0x00, 0xF2, 0x03}));
    EXPECT_EQ(m.at(0xCD25), 0xFF) << "the room's tile animation off";
    EXPECT_EQ(m.args("func_0602"), (V{kRoomGraphics, 0x53, 0x54} + kStatusBarGraphics));
    EXPECT_EQ(m.args("func_02ea"), V{0x12});
    EXPECT_EQ(m.bytes(kWindowLine, 1) + m.bytes(kStripCount, 1) + m.bytes(kObjectYBase, 1), (V{0x90, 0x10, 0x90}));
    // The first 15 frames send frame 3's shifted strip, the 16th frame 0 in full.
    int frame = 0;
    // The strip count starts at 0x10, so 15 frames pass before a full frame is due. Until then the
    // frame before number 0, which is 3, supplies the strip: 0x40 * (3 + 1) = 0x100.
    for (; frame < 15; frame++) {
        m.set8(kFrameTick, uint8_t(frame + 1));
        ASSERT_TRUE(far_frame(m));
        const std::vector<Call> copies = m.calls_of("func_0566");
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ((std::vector<uint16_t>{copies[0].hl(), copies[0].de(), copies[0].bc()}),
                  (std::vector<uint16_t>{0xD9E0, 0x8CE0, 0x0102}));
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 afterwards";
        expect_window(m, m.at(kWindowLine));
    }
    EXPECT_EQ(m.wram(2, 0xD9E0, 32), strip(p, 0x100, m.at(kWindowLine))) << "frame 3 at D900";
    m.set8(kFrameTick, 16);
    ASSERT_TRUE(far_frame(m));
    frame++;
    EXPECT_EQ(m.calls_of("func_0566").size(), 2u);
    EXPECT_EQ(m.calls_of("func_0566")[0].de(), 0x88E1);
    EXPECT_EQ(m.calls_of("func_0566")[0].hl(), 0xD9C0);
    EXPECT_EQ(m.calls_of("func_0566")[0].bc(), 0x0102);
    EXPECT_EQ(m.calls_of("func_0566")[1].de(), 0x8CE0);
    EXPECT_EQ(m.calls_of("func_0566")[1].hl(), 0xD9E0);
    EXPECT_EQ(m.calls_of("func_0566")[1].bc(), 0x0102);
    EXPECT_EQ(m.wram(2, 0xDA00, 16), repeat(16, 0)) << "16 bytes of each half";
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 afterwards";
    EXPECT_EQ(m.wram(2, 0xD9C0, 32), V(p.begin() + 0x40, p.begin() + 0x50) + V(p.begin() + 0x60, p.begin() + 0x70))
        << "frame 0 at D840: its tiles 0 and 2";
    // With a line up every fourth frame, 16 frames bring the line from 0x90 to 0x8C. Its row in
    // the tile is 4, so the strip starts 8 bytes into each half.
    const uint8_t n0 = m.at(kWindowLine) & 7;
    EXPECT_EQ(m.wram(2, 0xD9E0, 32),
              V(p.begin() + 0x40 + 2 * n0, p.begin() + 0x50 + 2 * n0) + V(p.begin() + 0x60 + 2 * n0, p.begin() + 0x70 + 2 * n0))
        << "and its strip shifted by the window line";
    EXPECT_EQ(m.at(kStripFrame), 1);
    // Up every fourth frame to the first window, then every eighth through
    // the others, then the room change.
    std::vector<uint16_t> sources, want;
    int lines_up = 0;
    int sent = 0, last_full = frame; // the frame last sent in full
    m.set8(0xCC51, 0x01);
    while (!m.at(kWarp + 4) && frame < 2000) {
        frame++;
        // The tick wraps at 256, which is a multiple of 4, 8 and 16, so the wrap does not disturb
        // the movement.
        m.set8(kFrameTick, uint8_t(frame));
        const uint8_t line = m.at(kWindowLine), base = m.at(kObjectYBase);
        ASSERT_TRUE(far_frame(m));
        // A frame that opens a new window sets the line from 8 back to 0x10 and is not counted
        // here, although the y base goes down in that frame as well.
        if (m.at(kWindowLine) == uint8_t(line - 1)) {
            lines_up++;
            EXPECT_EQ(m.at(kObjectYBase), uint8_t(base - 1)) << "the objects up with the window";
        }
        const std::vector<Call> copies = m.calls_of("func_0566");
        // A window goes out as two copies in a fixed order, cells first and attributes straight
        // after, so the entry following the one for 0x9C00 must be its partner.
        for (size_t i = 0; i < copies.size(); i++)
            if (copies[i].de() == 0x9C00) {
                EXPECT_EQ(copies[i].bc(), 0x2102);
                ASSERT_LT(i + 1, copies.size());
                EXPECT_EQ(copies[i + 1].hl(), copies[i].hl() + 0x400) << "the attributes";
                EXPECT_EQ(copies[i + 1].de(), 0x9C01) << "to VRAM bank 1";
                sources.push_back(copies[i].hl());
                EXPECT_EQ(m.at(kWindowLine), 0x10) << "a new window from line 0x10";
            }
        // The frame that requests the room change queues no tiles, so the checks below would fail
        // on it.
        if (m.at(kWarp + 4)) break;
        const uint8_t now = m.at(kWindowLine);
        expect_window(m, now);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 afterwards";
        ASSERT_FALSE(copies.empty());
        EXPECT_EQ((std::vector<uint16_t>{copies.back().hl(), copies.back().de(), copies.back().bc()}),
                  (std::vector<uint16_t>{0xD9E0, 0x8CE0, 0x0102}));
        bool full = false;
        for (const Call& c : copies) full = full || c.de() == 0x88E1;
        if (full) {
            EXPECT_EQ(frame - last_full, 16) << "frame " << frame;
            last_full = frame;
            // Follows the frame last sent in full, 0 to 3 and round again. kStripFrame already
            // names the one after it, and the pattern offset is 0x40 * (sent + 1): frame 1 is at
            // 0x80 and frame 3 at 0x100.
            sent = (sent + 1) & 3;
            EXPECT_EQ(m.at(kStripFrame), (sent + 1) & 3);
            EXPECT_EQ(m.at(kStripCount), 0x10);
            EXPECT_EQ(m.wram(2, 0xD9C0, 32), strip(p, 0x40 * (sent + 1), 0)) << "frame " << frame;
        }
        EXPECT_EQ(m.wram(2, 0xD9E0, 32), strip(p, 0x40 * (sent + 1), now)) << "frame " << frame;
    }
    // 144 - 136 - 72 is -64, which wraps to 0xC0 in a byte. The y base passes below 0 because it
    // follows the whole rise, while the line is set back for each window.
    EXPECT_EQ(m.at(kObjectYBase), uint8_t(0x90 - 0x88 - 9 * 8))
        << "down from 0x90 to line 8, then eight lines for each window and the last";
    for (uint16_t row = 1; row <= 9; row++) want.push_back(uint16_t(0xD000 + 0x20 * row));
    EXPECT_EQ(sources, want) << "picture rows 1 to 9";
    EXPECT_GT(lines_up, 0);
    // 0x90 down to 8 is 136 lines at four frames each, 544. Nine windows of eight lines at eight
    // frames each make the other 576.
    EXPECT_EQ(frame, 544 + 576);
    EXPECT_EQ(m.bytes(kWarp, 5), (V{0x80, 0xE2, 0x0F, 0x66, 0x03}));
    // Flag 0x17 is 23 = 2 * 8 + 7, so it is bit 7 of its byte, mask 0x80.
    EXPECT_EQ(m.at(0xC6CC) & 0x80, 0x80) << "game flag 0x17";
    EXPECT_EQ(m.at(0xCC51), 0) << "music_playing";
    EXPECT_EQ(m.count("func_0566"), 0u) << "no tiles in the last frame";
    EXPECT_EQ(m.at(kWindowLine), 8);
}

} // namespace
