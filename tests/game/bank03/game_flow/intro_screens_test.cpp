// The intro screens of game state 2, step by step through the driver: the
// first screen's bands, blink, upward view and pan with their sprite lists;
// the second screen's walk, cues, wave and flash; the third screen's scroll
// with its tile copies and figures, the unfolding band and the flash that
// hands over to the title; and the palette flash's rhythms.
#include <algorithm>
#include <cmath>

#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kDriver = 0x4E8E;
constexpr uint16_t kScreen = 0xCBB5, kStep = 0xC2E7, kCountdown = 0xCBB3;

// Two sprites in each list, the first at (0x78, 0x30), (0x40, 0x30) and
// (0x40, 0x30), with tiles telling the list: 0xA0 (53A5), 0xB0 (543E),
// 0xC0 (5493).
void sprite_lists(Machine& m) {
    m.put_at("intro_sprites_a", {2, 0x78, 0x30, 0xA0, 0x00, 0x10, 0x08, 0xA1, 0x00});
    m.put_at("intro_sprites_b", {2, 0x40, 0x30, 0xB0, 0x00, 0x10, 0x08, 0xB1, 0x00});
    m.put_at("intro_sprites_c", {2, 0x40, 0x30, 0xC0, 0x00, 0x10, 0x28, 0xC1, 0x00});
}

// The first sprite of the shadow OAM as (y, x, tile).
V first_sprite(const Machine& m) { return m.bytes(0xCB00, 3); }

Machine& at(Machine& m, uint8_t screen, uint8_t step) {
    m.small_graphics();
    m.allow_fallback(0x03, 0x5054, 0x5057); // the second screen's dispatch has no translation
    sprite_lists(m);
    m.write(kScreen, {screen});
    m.write(kStep, {step});
    m.write(0xFFB2, {0xA0, 0xA0});
    for (const char* name : {"func_0602", "func_04e7", "func_02ea", "func_0c74", "func_3ac6", "func_05b6", "func_1372",
                             "func_1393", "func_03_4d03", "func_03_51e0", "func_3600", "func_01_474f", "func_01_47ab"})
        m.watch(name);
    m.map_game_bank(3);
    return m;
}

::testing::AssertionResult frame(Machine& m) { return m.run(kDriver); }

// The LCD on, and every shadow-OAM entry shown, before a set-up frame.
void screen_shown(Machine& m) {
    m.write(0xFF40, {0x91});
    m.write(0xFF9B, {0x00});
    m.write(0xFF9C, {0xE0});
    m.write(0xFF9E, {0x00});
    for (uint16_t a = 0xCB00; a < 0xCBA0; a += 4) m.write(a, {0x33});
}
// The set-up's preset turns the LCD on again at once; what stays of its
// switch-off is the raster mode of a frame without LCD.
bool lcd_switched_off(const Machine& m) { return m.hram(0xFF9B) == 3; }
// The running thread's slot and the extra sprites' fill beside the OAM fill.
void expect_beside_fill(const Machine& m) {
    EXPECT_EQ(m.hram(0xFF9C), 0xE0);
    EXPECT_EQ(m.hram(0xFF9E), 0x00);
}
// Shadow-OAM entries from `first` on hidden.
void expect_hidden_from(const Machine& m, int first) {
    for (int e = first; e < 40; e++) EXPECT_EQ(m.read(uint16_t(0xCB00 + 4 * e)), 0xE0) << e;
}

// Every scripted record from D240 to DF40 taken.
void fill_scripted(Machine& m) {
    for (int p = 0xD2; p <= 0xDF; p++) m.put_wram(1, uint16_t(p << 8 | 0x40), {0x01});
}

std::vector<std::string> trace(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        char buf[48];
        if (c.name == "func_0602" || c.name == "func_04e7" || c.name == "func_02ea" || c.name == "func_0c74" ||
            c.name == "func_05b6" || c.name == "func_1372" || c.name == "func_1393" || c.name == "func_315c")
            std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.a);
        else
            std::snprintf(buf, sizeof buf, "%s", c.name.c_str());
        out.push_back(buf);
    }
    return out;
}

// --- the first screen -------------------------------------------------------

TEST(IntroFirstScreen, SetUpFrame) {
    Machine m;
    m.write(0xCBA0, V(0x460, 0x77));
    m.put_wram(1, 0xD000, {0x5A});
    m.put_wram(1, 0xD242, {0x55});
    at(m, 0, 0);
    screen_shown(m);
    ASSERT_TRUE(frame(m));
    EXPECT_TRUE(lcd_switched_off(m));
    EXPECT_EQ(m.wram_byte(1, 0xD000), 0x5A) << "the clear ends at CFFF";
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_0602 9B", "func_04e7 90", "func_02ea 08", "func_0c74 3F",
                                                  "func_3ac6", "func_315c 14"}));
    EXPECT_EQ(m.bytes(kCountdown, 2), (V{0x7E, 0x03}));
    EXPECT_EQ(m.read(0xCBB6), 0x22);
    EXPECT_EQ(m.read(0xCBBA), 0x01);
    EXPECT_EQ(m.read(0xCFFF), 0x00) << "CBA0-CFFF cleared";
    EXPECT_EQ(m.read(0xCBA0), 0x00);
    EXPECT_EQ(m.read(0xC4B5), 0x01) << "palette_fade_phase";
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0x75, 0x00}));
    EXPECT_EQ(m.hram(0xFF9D), 0x10);
    EXPECT_EQ(m.read(kStep), 1);
}

// With every record taken there is no figure, but the fade starts all the same.
TEST(IntroFirstScreen, SetUpWithAFullClassStillFades) {
    Machine m;
    at(m, 0, 0);
    fill_scripted(m);
    m.write(0xC040, {0x5A, 0x5A});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.calls_of("func_3ac6").size(), 1u);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0x00, 0x00}));
    EXPECT_EQ(m.bytes(0xC040, 2), (V{0x5A, 0x5A}));
    ASSERT_EQ(m.calls_of("func_315c").size(), 1u);
    EXPECT_EQ(m.calls_of("func_315c")[0].a, 0x14);
    EXPECT_EQ(m.read(0xC4B5), 0x01);
    EXPECT_EQ(m.read(kStep), 1);
}

// The bands grow by two lines a frame up to their limits; on the last
// frame they grow once more before the next preset replaces them.
TEST(IntroFirstScreen, BandsGrowThenTheBlinkPictureComes) {
    struct Case {
        uint8_t lyc, wy, lyc_after, wy_after;
    } cases[] = {{0x00, 0x90, 0x02, 0x8E}, {0x14, 0x7A, 0x16, 0x78}, {0x16, 0x79, 0x17, 0x78}, {0x17, 0x78, 0x17, 0x78}};
    for (const auto& c : cases) {
        Machine m;
        at(m, 0, 1);
        m.write(kCountdown, {0x05, 0x00});
        m.write(0xC48A, {c.lyc});
        m.write(0xC48E, {c.wy});
        m.write(0xC48C, {0x11, 0x22});
        m.write(0xCBB6, {0x01});
        m.write(0xCBBA, {0x01});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xC48A), c.lyc_after);
        EXPECT_EQ(m.read(0xC48E), c.wy_after);
        EXPECT_EQ(m.read(kStep), 1);
        EXPECT_EQ(m.bytes(0xC48C, 2), (V{0x11, 0x22})) << "no blink yet";
        EXPECT_EQ(m.read(0xCBB6), 0x01);
        EXPECT_EQ(m.read(0xCBBA), 0x01);
    }
    Machine m;
    at(m, 0, 1);
    m.write(kCountdown, {0x01, 0x00});
    m.write(0xC485, {0xA7, 0x00, 0x00, 0x90, 0x07, 0x04, 0xA7, 0x40, 0x00, 0x90, 0x07, 0xC7});
    m.write(0xCBBB, {0x55, 0x55});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_3110", "func_04e7 96", "func_02ea 0C"}));
    EXPECT_EQ(m.bytes(0xCBBB, 2), (V{0xF0, 0x00})) << "the split set of preset 0x0C";
    EXPECT_EQ(m.bytes(kCountdown, 2), (V{0x58, 0x01}));
    EXPECT_EQ(first_sprite(m), (V{0x50, 0x30, 0xB0})) << "list 543E at (-0xF0, 0)";
    EXPECT_EQ(m.hram(0xFF9D), 8);
    EXPECT_EQ(m.read(kStep), 2);
}

// The split set shows (base + 5, base + 6) in phase 1 and the base in
// phase 0, and the list moves with it.
TEST(IntroFirstScreen, BlinkMovesTheSplitSetAndItsSprites) {
    struct Case {
        uint8_t count, phase;
        V base, split, sprite;
        uint8_t count_after;
    } cases[] = {{0x10, 1, {0xF0, 0x00}, {0xF5, 0x06}, {0x4B, 0x2A, 0xB0}, 0x0F},
                 {0x01, 1, {0xF0, 0x00}, {0xF0, 0x00}, {0x50, 0x30, 0xB0}, 0x05},
                 {0x01, 0, {0xF0, 0x00}, {0xF5, 0x06}, {0x4B, 0x2A, 0xB0}, 0x22},
                 {0x03, 0, {0xF0, 0x00}, {0xF0, 0x00}, {0x50, 0x30, 0xB0}, 0x02},
                 // the two offsets are added apart: no carry from y into x
                 {0x10, 1, {0xFD, 0x10}, {0x02, 0x16}, {0x3E, 0x1A, 0xB0}, 0x0F}};
    for (const auto& c : cases) {
        Machine m;
        at(m, 0, 2);
        m.write(kCountdown, {0x40, 0x00});
        m.write(0xCBB6, {c.count});
        m.write(0xCBBA, {c.phase});
        m.write(0xCBBB, c.base);
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.bytes(0xC48C, 2), c.split);
        EXPECT_EQ(first_sprite(m), c.sprite);
        EXPECT_EQ(m.read(0xCBB6), c.count_after) << "one blink step a frame";
        EXPECT_EQ(m.read(kStep), 2);
    }
    Machine m;
    at(m, 0, 2);
    screen_shown(m);
    m.write(kCountdown, {0x01, 0x00});
    ASSERT_TRUE(frame(m));
    EXPECT_TRUE(lcd_switched_off(m));
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_04e7 92", "func_0602 9C", "func_02ea 0A"}));
    EXPECT_EQ(first_sprite(m), (V{0x08, 0x30, 0xA0})) << "list 53A5 at (-0x70, 0)";
    EXPECT_EQ(m.read(kStep), 3);
}

// The blink's base is the split set of the step before, whatever BC holds.
TEST(IntroFirstScreen, BlinkBackToTheBase) {
    Machine m;
    m.map_game_bank(3);
    m.write(0xCBB6, {0x01});
    m.write(0xCBBA, {0x01});
    m.write(0xCBBB, {0xF0, 0x08});
    m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run(0x5367));
    EXPECT_EQ(m.bytes(0xC48C, 2), (V{0xF0, 0x08}));
    EXPECT_EQ(m.read(0xCBB6), 0x05);
}

TEST(IntroFirstScreen, ViewMovesUpThenHolds) {
    struct Case {
        uint8_t step, scy, count;
        uint8_t scy_after, count_after, step_after;
    } cases[] = {{3, 0x70, 0x00, 0x6F, 0x00, 3}, {3, 0x01, 0x00, 0x00, 0xCC, 4}, {4, 0x00, 0x05, 0x00, 0x04, 4}};
    for (const auto& c : cases) {
        Machine m;
        at(m, 0, c.step);
        m.write(0xC486, {c.scy});
        m.write(0xCBB6, {c.count});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xC486), c.scy_after);
        EXPECT_EQ(m.read(0xCBB6), c.count_after);
        EXPECT_EQ(m.read(kStep), c.step_after);
        EXPECT_EQ(first_sprite(m), (V{uint8_t(0x78 - c.scy_after), 0x30, 0xA0}));
    }
}

TEST(IntroFirstScreen, PanSetUpMakesTwoFiguresAndStopsAtAFullClass) {
    for (bool full : {false, true}) {
        Machine m;
        at(m, 0, 4);
        screen_shown(m);
        m.write(0xCBB6, {0x01});
        if (full) fill_scripted(m);
        ASSERT_TRUE(frame(m));
        EXPECT_TRUE(lcd_switched_off(m));
        expect_hidden_from(m, 2);
        expect_beside_fill(m);
        std::vector<std::string> expected = {"func_04e7 93", "func_0602 9D", "func_3110", "func_02ea 0B", "func_3ac6"};
        if (!full) expected.push_back("func_3ac6");
        EXPECT_EQ(trace(m), expected);
        EXPECT_EQ(m.bytes(kCountdown, 2), (V{0x90, 0x01}));
        EXPECT_EQ(m.read(0xCBB6), 0xB4);
        EXPECT_EQ(m.read(0xCBBB), 0x05);
        EXPECT_EQ(m.hram(0xFF9D), 8);
        EXPECT_EQ(first_sprite(m), (V{0x40, 0x10, 0xC0})) << "list 5493 at (0, -0x20)";
        if (!full) {
            EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0x75, 0x02}));
            EXPECT_EQ(m.wram(1, 0xD340, 3), (V{0x01, 0x75, 0x01}));
        }
        EXPECT_EQ(m.read(kStep), 5);
    }
}

// The pan: SCX down by one every five frames while screen_vars + 1 counts.
TEST(IntroFirstScreen, PanCountsItsDividerWhileItsTimerRuns) {
    struct Case {
        uint8_t timer, divider, scx;
        uint8_t timer_after, divider_after, scx_after;
    } cases[] = {
        {0x10, 0x03, 0x20, 0x0F, 0x02, 0x20},
        {0x10, 0x01, 0x20, 0x0F, 0x05, 0x1F},
        {0x10, 0x01, 0x00, 0x0F, 0x01, 0x00}, // SCX at 0: the divider rests
        {0x00, 0x01, 0x10, 0x00, 0x01, 0x10}, // the timer at 0: nothing moves
        {0x01, 0x01, 0x20, 0x00, 0x05, 0x1F}, // the timer's last frame still moves
        {0x10, 0x01, 0x01, 0x0F, 0x05, 0x00},
    };
    for (const auto& c : cases) {
        Machine m;
        at(m, 0, 5);
        m.write(kCountdown, {0x10, 0x00});
        m.write(0xCBB6, {c.timer});
        m.write(0xCBBB, {c.divider});
        m.write(0xC487, {c.scx});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xCBB6), c.timer_after);
        EXPECT_EQ(m.read(0xCBBB), c.divider_after);
        EXPECT_EQ(m.read(0xC487), c.scx_after);
        EXPECT_EQ(first_sprite(m), (V{0x40, uint8_t(0x30 - c.scx_after), 0xC0}));
    }
    Machine m;
    at(m, 0, 5);
    m.write(kCountdown, {0x01, 0x00});
    m.write(0xCBB6, {0x10});
    m.write(0xCBBB, {0x01});
    m.write(0xC487, {0x20});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.calls_of("func_3144").size(), 1u);
    EXPECT_EQ(m.read(kStep), 6);
    EXPECT_EQ(m.read(0xCBB6), 0x10) << "no pan on the last frame";
    EXPECT_EQ(m.read(0xC487), 0x20);
    EXPECT_EQ(first_sprite(m), (V{0x40, 0x10, 0xC0})) << "but the list is drawn";
}

// The list of the pan at (0, -SCX), whatever B holds.
TEST(IntroFirstScreen, PanListAtTheTopWhateverB) {
    Machine m;
    sprite_lists(m);
    m.map_game_bank(3);
    m.write(0xC487, {0x08});
    m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run(0x4FF8));
    EXPECT_EQ(first_sprite(m), (V{0x40, 0x28, 0xC0}));
}

TEST(IntroFirstScreen, LastStepWaitsForTheFadeThenGoesOn) {
    Machine m;
    at(m, 0, 6);
    m.write(0xC4AB, {1});
    m.write(0xCB00, {0xEE});
    m.set([](GBContext* x) { x->ram_bank = 2; });
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.t()->ram_bank, 2) << "no write into the mapper";
    EXPECT_EQ(first_sprite(m), (V{0x40, 0x30, 0xC0}));
    m.write(0xC4AB, {0});
    m.write(0xCB00, {0xEE});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_3554"}));
    EXPECT_EQ(m.read(0xCB00), 0xEE) << "nothing drawn";
    EXPECT_EQ(m.read(kScreen), 1);
    EXPECT_EQ(m.read(kStep), 0);
}

// --- the second screen ------------------------------------------------------

TEST(IntroSecondScreen, SetUpPlacesTheCharacterAndThreeFigures) {
    Machine m;
    at(m, 1, 0);
    screen_shown(m);
    m.watch("func_2a20");
    m.write(0xCBB9, {0x55});
    ASSERT_TRUE(frame(m));
    EXPECT_TRUE(lcd_switched_off(m));
    expect_hidden_from(m, 0);
    expect_beside_fill(m);
    EXPECT_EQ(m.hram(0xFF9D), 0x10) << "the objects drawn after the screen's four sprites";
    EXPECT_EQ(m.bytes(0xD000, 2), (V{0x01, 0x08}));
    EXPECT_EQ(m.read(0xD00B), 0xD0) << "main SCY 0x70 + 0x60";
    EXPECT_EQ(m.read(0xD00D), 0x50);
    EXPECT_EQ(m.hram(0xFFA8), 0x70) << "camera_y";
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_0602 9E", "func_04e7 91", "func_02ea 09", "func_3600",
                                                  "func_2a20", "func_2964", "func_3ac6", "func_3ac6", "func_3ac6",
                                                  "func_3171"}));
    const std::vector<gbx::Call> playback = m.calls_of("func_2964");
    ASSERT_EQ(playback.size(), 1u);
    EXPECT_EQ(playback[0].hl(), m.address("intro_input"));
    EXPECT_EQ(playback[0].a, 3);
    struct Figure {
        uint16_t record;
        uint8_t sub_id, x;
    } figures[] = {{0xD240, 2, 0x30}, {0xD340, 1, 0x50}, {0xD440, 0, 0x70}};
    for (const Figure& f : figures) {
        EXPECT_EQ(m.wram(1, f.record, 3), (V{0x01, 0x4A, f.sub_id}));
        EXPECT_EQ(m.wram(1, uint16_t(f.record + 0x0B), 3), (V{0x19, 0x00, f.x}));
    }
    EXPECT_EQ(m.read(0xCD25), 0x18);
    EXPECT_EQ(m.calls_of("func_3600")[0].a, 0x18);
    EXPECT_EQ(m.read(0xCD00), 1);
    EXPECT_EQ(m.read(0xCC02), 1) << "cutscene_active";
    EXPECT_EQ(m.read(0xC4AB), 2) << "the fade from white";
    EXPECT_EQ(m.read(0xCBB9), 0);
    EXPECT_EQ(m.read(kStep), 1);
}

TEST(IntroSecondScreen, SetUpWithAFullClassHasNoFigures) {
    Machine m;
    at(m, 1, 0);
    fill_scripted(m);
    m.write(0xC040, {0x5A, 0x5A, 0x5A});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.calls_of("func_3ac6").size(), 1u);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0x00, 0x00}));
    EXPECT_EQ(m.bytes(0xC040, 3), (V{0x5A, 0x5A, 0x5A}));
    EXPECT_EQ(m.read(0xCC02), 1);
    EXPECT_EQ(m.read(0xC4AB), 2);
    EXPECT_EQ(m.read(kStep), 1);
}

// Step 1 waits for the fade from white, whatever kind is running.
TEST(IntroSecondScreen, WaitsForTheFadeIn) {
    for (uint8_t kind : {1, 2}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        at(m, 1, 1);
        m.write(0xC4AA, {0x00, kind, 0x00});
        m.regs(0, 0x01, 0, 0, 0, 0, 0);
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(kStep), 1);
        m.write(0xC4AA, {0x01, 0x00, 0x01});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(kStep), 2);
    }
}

TEST(IntroSecondScreen, RecordedInputListIsTheWalk) {
    Machine m;
    m.map_game_bank(3);
    const V walk = {0x2D, 0x00, 0x00, 0x10, 0x00, 0x40, 0x30, 0x00, 0x00, 0x20, 0x00, 0x40, 0x18, 0x00, 0x00,
                    0x20, 0x00, 0x40, 0x30, 0x00, 0x00, 0x22, 0x00, 0x40, 0x70, 0x00, 0x00, 0x05, 0x00, 0x40,
                    0x20, 0x00, 0x00, 0x05, 0x00, 0x40, 0x24, 0x00, 0x00, 0x05, 0x00, 0x40, 0x24, 0x00, 0x00,
                    0x05, 0x00, 0x40, 0x24, 0x00, 0x00, 0x0C, 0x00, 0x40, 0xFF, 0xFF};
    EXPECT_EQ(m.bytes(m.address("intro_input"), walk.size()), walk);
}

// The view follows the character while y - 0x40 is below 0x70; the
// playback's end moves on to the cue wait.
TEST(IntroSecondScreen, ViewFollowsTheWalk) {
    struct Case {
        uint8_t y, mode;
        uint8_t scy, step;
    } cases[] = {{0xD0, 0x00, 0x55, 2}, {0xAF, 0x01, 0x6F, 2}, {0xB0, 0x01, 0x55, 2}, {0x40, 0x00, 0x00, 2},
                 {0x3F, 0x00, 0x55, 2}, {0x80, 0x80, 0x40, 3}};
    for (const auto& c : cases) {
        Machine m;
        at(m, 1, 2);
        m.put_wram(1, 0xD00B, {c.y});
        m.write(0xCBC3, {c.mode});
        m.write(0xC486, {0x55});
        m.write(0xFFA8, {0x55});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xC486), c.scy);
        EXPECT_EQ(m.hram(0xFFA8), c.scy);
        EXPECT_EQ(m.read(kStep), c.step);
        if (c.step == 3) { EXPECT_EQ(m.read(0xCBC3), 0); }
    }
}

TEST(IntroSecondScreen, CueThreeFadesOutAndTheWaveStartsWithTheFadeIn) {
    Machine m;
    at(m, 1, 3);
    m.write(0xCBB9, {2});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 3) << "waits for cue 3";
    m.write(0xCBB9, {3});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_3144"}));
    EXPECT_EQ(m.read(kStep), 4);
    m.write(0xC4AB, {1});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(trace(m), std::vector<std::string>{}) << "waits for the fade to white (kind 1)";
    EXPECT_EQ(m.read(kStep), 4);
    m.write(0xC4AB, {0});
    m.write(0xCC00, {0x40});
    m.write(0xFF9B, {0x01});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_1372 20", "func_01_474f", "func_3171", "func_1393 02",
                                                  "func_01_47ab"}));
    // One sine period of amplitude 0x20, and a scroll per line read from it
    // two entries apart, from the phase of the frame tick the step moved on.
    V wave(0x80);
    for (int i = 0; i < 0x20; i++) {
        const int sine = std::min(0xFF, int(std::lround(256 * std::sin(i * M_PI / 64))));
        wave[i] = wave[0x3F - i] = uint8_t(sine * 0x20 >> 8);
    }
    for (int i = 0; i < 0x40; i++) wave[0x40 + i] = uint8_t(-wave[0x3F - i]);
    EXPECT_EQ(m.wram(2, 0xD800, 0x80), wave);
    V raster(0x100);
    for (int i = 0; i < 0x100; i++) raster[i] = wave[(0x41 + 2 * i) & 0x7F];
    EXPECT_EQ(m.bytes(0xC300, 0x100), raster);
    EXPECT_EQ(m.read(0xC48A), 1);
    EXPECT_EQ(m.read(0xC490), 2);
    EXPECT_EQ(m.hram(0xFF9B), 0) << "per-line SCX";
    EXPECT_EQ(m.read(0xCC00), 0x41) << "the wave step ran in the set-up frame";
    EXPECT_EQ(m.read(kStep), 5);
}

// Step 6 ends and step 7 starts in one frame (the wave steps twice). The
// flash's counter and phase start from A as the wave step leaves it: the
// SVBK value that func_1393 restored, which after SVBK 0 reads back 0xF9.
// So the counter starts past every threshold and the flash ends in its
// first frame; the normal palettes, cue 6 and sound 0x91 follow at once.
TEST(IntroSecondScreen, FlashStartsFromTheWavesResult) {
    Machine m;
    at(m, 1, 6);
    m.map_wram_bank(0);
    m.write(0xCBB6, {1});
    m.write(0xCC00, {0x10});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(0xCC00), 0x12);
    EXPECT_EQ(m.read(0xCBB6), 0xFA) << "0xF9, then the flash's first count";
    EXPECT_EQ(m.read(0xCBBA), 0xF8) << "0xF9 - 1: neither 0 nor 1";
    EXPECT_TRUE(m.calls_of("func_03_51e0").empty());
    EXPECT_EQ(m.calls_of("func_3110").size(), 1u);
    EXPECT_EQ(m.read(0xCBB9), 6);
    EXPECT_EQ(m.read(0xC0A0), 0x91);
    EXPECT_EQ(m.read(kStep), 8);
    EXPECT_EQ(m.read(kScreen), 1);
}

// Every step from the wave on runs the wave once a frame, also while it waits.
TEST(IntroSecondScreen, WaveStepsEveryFrameFromStepFive) {
    struct Case {
        uint8_t step, count, cue, fade;
    } cases[] = {{5, 0x05, 0, 1}, {6, 0x05, 0, 0}, {7, 0x00, 0, 0}, {8, 0x05, 6, 0},
                 {9, 0x05, 0, 0}, {10, 0x05, 0, 0}, {11, 0x05, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.step));
        Machine m;
        at(m, 1, c.step);
        m.write(0xCBB6, {c.count});
        m.write(0xCBBA, {0xFF});
        m.write(0xCBB9, {c.cue});
        m.write(0xC4AB, {c.fade});
        m.write(0xCC00, {0x30});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xCC00), 0x31);
        const std::vector<gbx::Call> wave = m.calls_of("func_1393");
        ASSERT_EQ(wave.size(), 1u);
        EXPECT_EQ(wave[0].a, 2);
        EXPECT_EQ(m.read(kStep), c.step);
    }
}

// Step 5 waits for the fade-in with the wave running, then sets the wave's
// length.
TEST(IntroSecondScreen, WaveWaitsForTheFadeThenRunsItsCount) {
    for (uint8_t kind : {1, 2}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        at(m, 1, 5);
        m.write(0xCBB5, {1, 0x33, 0x44});
        m.write(0xC4AA, {0x00, kind, 0x00});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.bytes(0xCBB5, 3), (V{1, 0x33, 0x44}));
        EXPECT_EQ(m.read(kStep), 5);
        m.write(0xC4AA, {0x01, 0x00, 0x01});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.bytes(0xCBB5, 3), (V{1, 0x78, 0x44}));
        EXPECT_EQ(m.read(kStep), 6);
    }
    // The wave's count runs down a frame at a time.
    Machine m;
    at(m, 1, 6);
    m.write(0xCBB6, {2});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(0xCBB6), 1);
    EXPECT_EQ(m.read(kScreen), 1);
    EXPECT_EQ(m.read(kStep), 6);
}

// With the counter from 0 and the phase 0xFF, pattern 0 shows white on
// counts 1-2, 5-6 and 13-14 and ends at 15.
TEST(IntroSecondScreen, FlashOfPatternZero) {
    Machine m;
    at(m, 1, 7);
    m.write(0xCBB6, {0});
    m.write(0xCBBA, {0xFF});
    int frames = 0, whites = 0;
    while (m.read(kStep) == 7 && frames < 40) {
        ASSERT_TRUE(frame(m));
        whites += int(m.calls_of("func_03_51e0").size());
        frames++;
    }
    EXPECT_EQ(frames, 15);
    EXPECT_EQ(whites, 3);
    EXPECT_EQ(m.read(0xCBB9), 6);
    EXPECT_EQ(m.read(0xC0A0), 0x91);
}

TEST(IntroSecondScreen, CueSevenThenTwoPausesAndTheFadeOut) {
    Machine m;
    at(m, 1, 8);
    m.put_rom(0x03, 0x54E0 + 8, {0x3C});
    m.put_wram(1, 0xD000, V(0x40, 0x33));
    m.write(0xCBB9, {6});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.read(kStep), 8) << "waits for cue 7";
    m.write(0xCBB9, {7});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.wram(1, 0xD000, 0x40), V(0x40, 0)) << "the character leaves";
    EXPECT_EQ(m.calls_of("func_2c8f")[0].b, 8);
    EXPECT_EQ(m.read(kStep), 9);
    int frames = 0;
    while (m.read(kStep) != 11 && frames < 200) {
        ASSERT_TRUE(frame(m));
        frames++;
    }
    EXPECT_EQ(frames, 120) << "two pauses of 60 frames";
    EXPECT_EQ(m.read(0xC0A0), 0xB4);
    EXPECT_EQ(m.calls_of("func_3144").size(), 1u);
    for (uint8_t kind : {1, 2}) {
        m.write(0xC4AA, {0x00, kind});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(kStep), 11) << "waits for the fade-out";
    }
    m.write(0xC4AA, {0x01, 0x00});
    m.put_wram(1, 0xD340, V(0x40, 0x44));
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.wram(1, 0xD340, 0x40), V(0x40, 0)) << "the figures gone";
    EXPECT_EQ(m.read(kScreen), 2);
    EXPECT_EQ(m.read(kStep), 0);
}

// --- the third screen -------------------------------------------------------

TEST(IntroThirdScreen, SetUpMakesItsFigures) {
    Machine m;
    at(m, 2, 0);
    screen_shown(m);
    m.watch("func_1606");
    m.write(0xFFA8, {0x55});
    ASSERT_TRUE(frame(m));
    EXPECT_TRUE(lcd_switched_off(m));
    EXPECT_EQ(m.hram(0xFFA8), 0x00) << "camera_y";
    EXPECT_EQ(m.read(0xC4AB), 2) << "the fade from white";
    std::vector<std::string> calls = {"func_0602 9F", "func_04e7 94", "func_1606", "func_02ea 0A"};
    for (int k = 0; k < 9; k++) calls.push_back("func_3ac6");
    calls.insert(calls.end(), {"func_3171", "func_0c74 40"});
    EXPECT_EQ(trace(m), calls);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0x4A, 0x08}));
    EXPECT_EQ(m.wram(1, 0xD24A, 4), (V{0x60, 0x60, 0x00, 0x3D}));
    for (int k = 0; k < 8; k++) EXPECT_EQ(m.wram(1, uint16_t((0xD3 + k) << 8 | 0x40), 3), (V{0x01, 0xD3, uint8_t(7 - k)}));
    EXPECT_EQ(m.read(0xCD25), 0xFF);
    EXPECT_EQ(m.read(0xCBBA), 3);
    EXPECT_EQ(m.read(0xCBB6), 3);
    EXPECT_EQ(m.read(0xC0A0), 0x40);
    EXPECT_EQ(m.read(kStep), 1);
}

TEST(IntroThirdScreen, SetUpWithAFullClassHasNoFigures) {
    Machine m;
    at(m, 2, 0);
    fill_scripted(m);
    m.write(0xC040, {0x5A, 0x5A, 0x5A, 0x5A});
    ASSERT_TRUE(frame(m));
    EXPECT_EQ(m.calls_of("func_3ac6").size(), 2u);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0x00, 0x00}));
    EXPECT_EQ(m.bytes(0xC040, 4), V(4, 0x5A));
    EXPECT_EQ(m.read(0xCBBA), 3);
    EXPECT_EQ(m.read(0xC4AB), 2);
    EXPECT_EQ(m.read(kStep), 1);
}

// The scroll: a line every third frame, the copies at SCY 0x10 and 0xB0,
// four figures with the first, and the end at 0x88 (Z).
TEST(IntroThirdScreen, ScrollCopiesTilesAndEndsAtLine88) {
    struct Case {
        uint8_t count, scy;
        uint8_t scy_after, step_after;
        std::vector<std::string> calls;
        bool full = false;
    } cases[] = {
        {2, 0x50, 0x50, 1, {}},
        {1, 0x50, 0x4F, 1, {}},
        {1, 0x11, 0x10, 1, {"func_05b6 0D", "func_3ac6", "func_3ac6", "func_3ac6", "func_3ac6"}},
        {1, 0x11, 0x10, 1, {"func_05b6 0D", "func_3ac6"}, true},
        {1, 0xB1, 0xB0, 1, {"func_05b6 2A"}},
        {1, 0x00, 0xFF, 1, {}},
        {1, 0x02, 0x01, 1, {}},
        {1, 0x89, 0x88, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.scy) << 1 | c.full);
        Machine m;
        at(m, 2, 1);
        if (c.full) fill_scripted(m);
        m.write(0xC2FF, {0x5A});
        m.write(0xC390, {0x5A});
        m.write(0xCBB6, {c.count});
        m.write(0xCBBA, {3});
        m.write(0xC486, {c.scy});
        if (c.step_after == 2) m.write(0xCBB3, {0x77, 0x05}); // the sub-state ends cleared, the byte before kept
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xC486), c.scy_after);
        EXPECT_EQ(m.read(kStep), c.step_after);
        std::vector<std::string> t = trace(m);
        if (c.step_after == 2) {
            EXPECT_EQ(m.bytes(0xCBB3, 2), (V{0x77, 0x00}));
            EXPECT_EQ(m.read(0xC48A), 1);
            EXPECT_EQ(m.read(0xC490), 2);
            EXPECT_EQ(m.hram(0xFF9B), 1) << "per-line SCY";
            // Lines 0x00-0x8F at SCY 0x88, but for the band of size 1.
            V raster(0x90, 0x88);
            raster[0x37] = 0x21;
            raster[0x38] = 0x4F;
            EXPECT_EQ(m.bytes(0xC300, 0x90), raster);
            EXPECT_EQ(m.read(0xC2FF), 0x5A);
            EXPECT_EQ(m.read(0xC390), 0x5A);
            EXPECT_EQ(m.read(0xCBB6), 0x10);
        } else {
            EXPECT_EQ(t, c.calls);
            EXPECT_EQ(m.read(0xCBB6), c.count == 1 ? 3 : c.count - 1);
        }
        if (c.scy_after == 0x10 && !c.full) {
            for (int k = 0; k < 4; k++)
                EXPECT_EQ(m.wram(1, uint16_t((0xD2 + k) << 8 | 0x40), 3), (V{0x01, 0xD2, uint8_t(3 - k)}));
        }
    }
}

// The band of size s shows background lines 0x58-0x87 on lines 0x38 - s to
// 0x37 + s, every c-th line from each edge toward the middle.
TEST(IntroThirdScreen, BandBuilderScalesTheMiddleLines) {
    for (uint8_t s : {1, 2, 3, 4, 6, 8, 0x0C, 0x18, 5, 0x10, 0xFA}) {
        SCOPED_TRACE(int(s));
        Machine m;
        m.write(0xC300, V(0x100, 0xEE));
        m.map_game_bank(3);
        m.regs(s, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A);
        ASSERT_TRUE(m.run(0x52C1));
        const V table = m.bytes(0xC300, 0x100);
        V expected(0x100, 0xEE);
        if (0x18 % s == 0) {
            const int c = 0x18 / s;
            for (int k = 0; k < s; k++) {
                int line = 0x38 - s + k;
                expected[size_t(line)] = uint8_t(0x58 + c * k - line);
                line = 0x37 + s - k;
                expected[size_t(line)] = uint8_t(0x87 - c * k - line);
            }
        }
        EXPECT_EQ(table, expected);
    }
}

// The band of size s drawn over `table` (raster_table from C300).
void band(V& table, int s) {
    if (0x18 % s) return;
    const int c = 0x18 / s;
    for (int k = 0; k < s; k++) {
        int line = 0x38 - s + k;
        table[size_t(line)] = uint8_t(0x58 + c * k - line);
        line = 0x37 + s - k;
        table[size_t(line)] = uint8_t(0x87 - c * k - line);
    }
}

TEST(IntroThirdScreen, BandGrowsOnEverySecondFrameThenTheFlashHandsOver) {
    Machine m;
    at(m, 2, 2);
    m.write(0xCBB4, {0});
    m.write(0xCBB6, {0x10});
    m.write(0xC300, V(0x100, 0xEE));
    // The sizes after the first band, one a growth frame; the eighth byte
    // read is no size of 0x18 and draws nothing.
    const int sizes[] = {2, 3, 4, 6, 8, 0x0C, 0x18, 0xFA};
    V table(0x100, 0xEE);
    std::vector<uint8_t> substates;
    for (int f = 0; f < 18 && m.read(kStep) == 2; f++) {
        SCOPED_TRACE(f);
        m.write(0xCBB7, {uint8_t(0x20 + f)});
        if (f == 16) m.write(0xCBB6, {0x05});
        ASSERT_TRUE(frame(m));
        substates.push_back(m.read(0xCBB4));
        if (f % 2 == 0 && f < 16) band(table, sizes[f / 2]);
        EXPECT_EQ(m.bytes(0xC300, 0x100), table);
        if (f == 15) { EXPECT_EQ(m.read(0xC0A0), 0xAB) << "the sound on the 16th frame"; }
    }
    EXPECT_EQ(substates, (V{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 8})) << "the ninth growth frame ends it";
    EXPECT_EQ(m.read(kStep), 3);
    EXPECT_EQ(m.read(0xCBB6), 0);
    EXPECT_EQ(m.read(0xCBBA), 0xFF);
    // Size 0x18 was the last band drawn: lines 0x20-0x4F unscaled.
    EXPECT_EQ(m.read(0xC320), uint8_t(0x58 - 0x20));
    EXPECT_EQ(m.read(0xC34F), uint8_t(0x87 - 0x4F));
    int frames = 0;
    while (m.calls_of("func_03_4d03").empty() && frames < 30) {
        ASSERT_TRUE(frame(m));
        frames++;
    }
    EXPECT_EQ(frames, 17) << "pattern 1 ends at counter 17";
    EXPECT_EQ(m.bytes(0xC2E6, 2), (V{3, 1})) << "the title's set-up in the same frame";
}

// The sound's countdown on frames the band rests: it plays once, at 1, and
// stays at 0; the band's parity is the frame counter's alone.
TEST(IntroThirdScreen, SoundCountdownBesideTheBand) {
    struct Case {
        uint8_t count, count_after;
        bool sound;
    } cases[] = {{0x00, 0x00, false}, {0x05, 0x04, false}, {0x10, 0x0F, false}, {0x01, 0x00, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.count));
        Machine m;
        at(m, 2, 2);
        m.write(0xCBB4, {3});
        m.write(0xCBB6, {c.count});
        m.write(0xCBB7, {0x21});
        ASSERT_TRUE(frame(m));
        EXPECT_EQ(m.read(0xCBB6), c.count_after);
        const std::vector<gbx::Call> sounds = m.calls_of("func_0c74");
        ASSERT_EQ(sounds.size(), c.sound ? 1u : 0u);
        if (c.sound) { EXPECT_EQ(sounds[0].a, 0xAB); }
        EXPECT_EQ(m.read(0xCBB4), 3) << "an odd frame: no growth";
    }
}

// --- the palette flash ------------------------------------------------------

// For counters 1, 2, ... the frames in which the white set (W) or the normal
// palettes (N) are chosen, and the end (E).
TEST(PaletteFlash, PatternsGiveTheirRhythm) {
    struct Case {
        uint8_t pattern;
        const char* rhythm;
    } cases[] = {{0, "WWNNWWNNNNNNWWE"}, {1, "WWNNWWNNWWWWNNWWE"}, {2, "WWNNWWNNWWNNWWE"},
                 {3, "WNNNNWNNNNWNNNNWWNNNNWNNNNWWNNNNWWNNNNWWE"}, {4, "WNWWNNWWNNWWE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.pattern));
        Machine m;
        m.write(0xCBB3, {0});
        m.write(0xCBBA, {0xFF});
        m.map_game_bank(3);
        std::string rhythm;
        for (int n = 1; n <= 48 && (rhythm.empty() || rhythm.back() != 'E'); n++) {
            m.regs(0, c.pattern, 0, 0, 0, 0xCB, 0xB3);
            ASSERT_TRUE(m.run(0x51B4));
            if (!m.t()->f_z) rhythm += 'E';
            else rhythm += m.read(0xCBBA) == 0 ? 'W' : 'N';
        }
        EXPECT_EQ(rhythm, c.rhythm);
    }
}

TEST(PaletteFlash, WhiteSetAndItsReturn) {
    Machine m;
    m.put_wram(2, 0xDF00, V(0x100, 0x12));
    m.write(0xC000, {0x5A});
    m.write(0xFFA4, {0x01, 0x02, 0x03, 0x04});
    m.map_wram_bank(3);
    m.map_game_bank(3);
    m.regs(0x77, 0x10, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run(0x51E0));
    EXPECT_EQ(m.wram(2, 0xDF80, 0x80), V(0x80, 0xFF));
    EXPECT_EQ(m.wram(2, 0xDF00, 0x80), V(0x80, 0x12));
    EXPECT_EQ(m.read(0xC000), 0x5A) << "nothing past the buffer";
    EXPECT_EQ(m.bytes(0xFFA4, 4), V(4, 0xFF));
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    EXPECT_EQ(m.t()->a, 0);
    EXPECT_TRUE(m.t()->f_z);
    // Returning to the normal palettes is the fade reset.
    m.write(0xCBB3, {2});
    m.write(0xCBBA, {0x00});
    m.regs(0, 0, 0, 0, 0, 0xCB, 0xB3);
    ASSERT_TRUE(m.run(0x51B4));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_3110"}));
    EXPECT_EQ(m.read(0xCBBA), 1);
    EXPECT_TRUE(m.t()->f_z);
}

} // namespace
