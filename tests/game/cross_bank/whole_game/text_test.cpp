// A text, whole: a scripted object's script (id 0x29, the shared
// script-driven handler) sets the number and the entry slot its text prints,
// then opens a box through the script interpreter. The real text engine runs
// in its own thread under the real scheduler, frame by frame, with the real
// VBlank handler doing its uploads: it composes lines with control codes
// (colour, an embedded text, a number, an entry of the home group, a page
// break, two choice markers), reveals them, waits for A, scrolls, starts a
// fresh page, offers the choice, takes the d-pad and A, and puts the
// background back; the script then branches on the choice. A second talker
// asks in a box that hands control back at the choice and answers in a new
// one. The buttons come through the joypad as the frame loop reads it.
#include "tests/game/cross_bank/whole_game/whole_game.h"

#include <algorithm>
#include <array>
#include <string>

namespace whole {
namespace {

// The game-play slot E8 runs this in place of the play thread: each frame
// the frame count the prompt's blink reads, the scripted objects, a wait;
// after the frames asked for it ends the run where the next frame begins.
constexpr uint16_t kPlayThread = 0xC300;
constexpr uint16_t kFramesLeft = 0xC3FF;
const Bytes kPlayThreadCode = {
    0x31, 0x20, 0xC2,       // ld sp, gameplay_thread_stack_top (drops the fixture's sentinel)
    0xAF,                   // .frame: xor a
    0xE0, 0x97,             // ldh [rom_bank_shadow], a: the objects' callers map bank 0
    0xEA, 0x22, 0x22,       // ld [$2222], a
    0x21, 0x00, 0xCC,       // ld hl, frame_tick
    0x34,                   // inc [hl]
    0xCD, 0x0A, 0x3B,       // call func_3b0a: every scripted object
    0xCD, 0xDA, 0x08,       // call func_08da: wait a frame
    0x21, 0xFF, 0xC3,       // ld hl, kFramesLeft
    0x35,                   // dec [hl]
    0x20, 0xEA,             // jr nz, .frame
    0xC3, 0xFE, 0x3F,       // jp sentinel
};

constexpr uint16_t kRecord = 0xD240; // the talker: class 0x40 of page D2

// A talker of the shared script-driven handler: its id and the script that
// the id's script list names, in bank 0x0B's free room.
struct Talker {
    uint8_t id;
    uint16_t script;
    Bytes bytes;
};

// Id 0x29's script (its list at 08:598A): the number and the entry slot its
// text prints, the text, then a branch on the choice.
constexpr uint16_t kScript = 0x5041, kAfterText = 0x5050, kChoseNo = 0x5058, kEnd = 0x505B;
const Talker kTalker = {0x29, kScript, {
    0x91, 0xA8, 0xCB, 0x42, // write_ram text_number = 42 (BCD)
    0x91, 0xA9, 0xCB, 0x00, //   its hundreds 0
    0x91, 0xB0, 0xCB, 0x07, // write_ram the entry slot 0xFE names = 7
    0x98, 0x10, 0x03,       // show_text group 0x10 (index group 0x14), entry 3
    0xC3, 0x01, uint8_t(kChoseNo), uint8_t(kChoseNo >> 8), // jump_if_text_choice 1: the second option
    0x8E, 0x7E, 0x10,       // set_field local_3e = 0x10: the first option
    0x00,
    0x8E, 0x7E, 0x11,       // set_field local_3e = 0x11: the second
    0x00,
}};

// Id 0x2F's script (its list at 08:59A4): a question whose box hands control
// back at the choice, so the script answers while the box is still shown.
constexpr uint16_t kAsk = 0x50BD, kAfterAsk = 0x50C3, kAnswerOff = 0x50CB, kAskEnd = 0x50CE;
const Talker kAsker = {0x2F, kAsk, {
    0xE0, 0xAC, 0x26,       // call func_26ac: keep running while the scripted objects are held
    0x9A, 0x10, 0x04,       // show_choice_text 0x10:04
    0xC3, 0x01, uint8_t(kAnswerOff), uint8_t(kAnswerOff >> 8), // the second option
    0x98, 0x10, 0x05,       // show_text 0x10:05, the first answer
    0x00,
    0x98, 0x10, 0x06,       // show_text 0x10:06, the second answer
    0x00,
}};

// Texts from the first region's base (1C:7382) on, by offset.
constexpr uint16_t kMainText = 0x0000, kEmbedded = 0x0100, kHomeEntry = 0x0110;
constexpr uint16_t kQuestion = 0x0120, kAnswerUp = 0x0130, kAnswerOffText = 0x0138;
const Bytes kMainTextBytes = {
    'H', 'I', 0x09, 0x85, 'Y', 'O', 0x01,         // colour 0x85 from the third column
    0x09, 0x80, 0x03, 0x05, 'Z', 0x01,            // group 1's entry 5 embedded
    0x09, 0x85, 'N', 0x09, 0x80, 0x0C, 0x08, 0x01, // the number
    0x0F, 0xFE, 'S', 0x0C, 0x18, 0x01,            // the home group's entry of slot 0xFE, a page break
    'O', 'K', '?', 0x01,
    0x0C, 0x10, 'Y', 'E', 'S', 0x0C, 0x10, 'N', 'O', 0x00, // two options
};
const Bytes kEmbeddedBytes = {'X', 'Y', 0x00};
const Bytes kHomeEntryBytes = {'M', 'E', 0x00};
const Bytes kQuestionBytes = {'G', 'O', '?', 0x01, 0x0C, 0x10, 'U', 'P', 0x0C, 0x10, 'O', 'F', 'F', 0x00};
const Bytes kAnswerUpBytes = {'U', 'P', 0x00};
const Bytes kAnswerOffBytes = {'O', 'F', 'F', 0x00};

constexpr uint16_t kIndexGroup = 0x14;

// The text index at 1C:5C00: 100 group words, groups 0-3 with 256 entries
// each right behind them, then group 0x14's table; groups without texts
// point at group 0's.
Bytes text_index() {
    constexpr uint16_t kFirstTable = 0x00C8, kGroup14 = kFirstTable + 4 * 0x200;
    Bytes index(kGroup14 + 2 * 8, 0);
    auto word = [&](size_t at, uint16_t v) {
        index[at] = uint8_t(v);
        index[at + 1] = uint8_t(v >> 8);
    };
    for (uint16_t g = 0; g < 100; g++)
        word(2 * g, g < 4 ? uint16_t(kFirstTable + 0x200 * g) : g == kIndexGroup ? kGroup14 : kFirstTable);
    word(kFirstTable + 0x200 + 2 * 5, kEmbedded);
    word(kGroup14 + 2 * 3, kMainText);
    word(kGroup14 + 2 * 4, kQuestion);
    word(kGroup14 + 2 * 5, kAnswerUp);
    word(kGroup14 + 2 * 6, kAnswerOffText);
    word(kGroup14 + 2 * 7, kHomeEntry);
    return index;
}

// The one-bit font glyph of a character: every row the code itself, so that
// each glyph in VRAM tells its character.
Bytes glyph(uint8_t code) { return Bytes(16, code); }
// As the engine draws it (style 2): each row as plane 0 over a full plane 1.
Bytes drawn(uint8_t code) {
    Bytes out;
    for (int row = 0; row < 16; row++) out.insert(out.end(), {code, 0xFF});
    return out;
}

// The room's background as the room code leaves it: the image in WRAM bank
// 3 and the same in both VRAM maps, no cell of it a box tile.
uint8_t room_tile(int row, int column) { return uint8_t(0x80 | ((row * 5 + column) & 0x3F)); }
uint8_t room_attribute(int row, int column) { return uint8_t((row + column) & 0x07); }

void place_data(Game& m, const Talker& talker) {
    put_data(m, 0x0B, talker.script, talker.bytes);
    put_data(m, 0x1C, 0x5C00, text_index());
    put_data(m, 0x1C, 0x7382 + kMainText, kMainTextBytes);
    put_data(m, 0x1C, 0x7382 + kEmbedded, kEmbeddedBytes);
    put_data(m, 0x1C, 0x7382 + kHomeEntry, kHomeEntryBytes);
    put_data(m, 0x1C, 0x7382 + kQuestion, kQuestionBytes);
    put_data(m, 0x1C, 0x7382 + kAnswerUp, kAnswerUpBytes);
    put_data(m, 0x1C, 0x7382 + kAnswerOffText, kAnswerOffBytes);
    Bytes font;
    for (int c = 0x20; c <= 0x5A; c++) {
        const Bytes g = glyph(uint8_t(c));
        font.insert(font.end(), g.begin(), g.end());
    }
    put_data(m, 0x1C, 0x4720 + 16 * 0x20, font); // glyph set 0
    // The talker's appearance: set 0, no tiles to load, default animation 0.
    put_data(m, 0x3F, uint16_t(0x6424 + 3 * talker.id), {0x00, 0x00, 0x00});
    // Its animations (all four facings one looping entry) and frame list.
    put_data(m, 0x14, uint16_t(0x5325 + 2 * talker.id), {0xC5, 0x56});
    put_data(m, 0x14, 0x56C5, {0x3F, 0x5B, 0x3F, 0x5B, 0x3F, 0x5B, 0x3F, 0x5B});
    put_data(m, 0x14, 0x5B3F, {0x10, 0x00, 0x00, 0xFF, 0xFC});
    put_data(m, 0x14, uint16_t(0x54F5 + 2 * talker.id), {0xA7, 0x67});
    put_data(m, 0x14, 0x67A7, {0x00, 0x40});
    // The box's palette header 0x0E: background palette 0 from 16:4000.
    put_data(m, 0x01, 0x6290 + 2 * 0x0E, {0x0C, 0x64});
    put_data(m, 0x01, 0x640C, {0x00, 0x00, 0x40});
    put_data(m, 0x16, 0x4000, {0xFF, 0x7F, 0xB5, 0x56, 0x4A, 0x29, 0x00, 0x00});
}

using Map = std::array<uint8_t, 0x400>;
struct Screen {
    Map tiles{}, attributes{};
};

Screen background() {
    Screen s;
    for (int r = 0; r < 32; r++)
        for (int c = 0; c < 32; c++) {
            s.tiles[32 * r + c] = room_tile(r, c);
            s.attributes[32 * r + c] = room_attribute(r, c);
        }
    return s;
}

// The box as the engine draws it with the camera at the room's origin and
// the talker's listener high in the view: five rows from map row 10, map
// columns 1-18, the text in columns 2-17, the prompt in column 18 of the
// last row.
constexpr int kTop = 10, kLeft = 1;

Screen empty_box(uint8_t prompt = 0x02) {
    Screen s = background();
    for (int r = kTop; r < kTop + 5; r++)
        for (int c = kLeft; c < kLeft + 18; c++) {
            s.tiles[32 * r + c] = 0x02;
            s.attributes[32 * r + c] = 0x80;
        }
    s.tiles[32 * (kTop + 4) + kLeft + 17] = prompt;
    return s;
}

// A text line in the upper (0) or lower (1) line of the box: its tile
// numbers by column, one column for each attribute given ('0' 0x80, '5' 0x85).
void line(Screen& s, int which, const std::string& attributes) {
    const uint8_t base = which == 0 ? 0x40 : 0x60;
    for (size_t k = 0; k < attributes.size(); k++) {
        const int cell = 32 * (kTop + 2 * which) + kLeft + 1 + int(k);
        s.tiles[cell] = uint8_t(base + 2 * k);
        s.tiles[cell + 32] = uint8_t(base + 2 * k + 1);
        const uint8_t a = attributes[k] == '5' ? 0x85 : 0x80;
        s.attributes[cell] = a;
        s.attributes[cell + 32] = a;
    }
}

// The talker's room, its script at its first frame, the scheduler's slots
// with the play thread and the fade thread, the display running.
class TextScene : public Game {
public:
    explicit TextScene(const Talker& talker) : checks_(*this) {
        place_data(*this, talker);
        put_wram(0, kPlayThread, kPlayThreadCode);
        for (uint16_t bank : {0, 1}) allow_fallback(bank, kPlayThread, uint16_t(kPlayThread + kPlayThreadCode.size() - 1));

        map_wram_bank(1);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(1, 0xD000, {0x01});                // the controlled character,
        put_wram(1, 0xD00B, {0x30, 0x00, 0x90});    // high in the view, far from the talker
        put_wram(1, kRecord, {0x01, talker.id, 0x00, 0x00, 0x00});
        put_wram(1, kRecord + 0x0B, {0x30, 0x00, 0x20});
        write(0xCC48, {0xD0});                      // controlled_object_page
        write(0xCD00, {0x01});                      // screen_transition: play has begun
        write(0xC629, {4});                         // text_speed_option: two frames a character
        write(0xC62A, {0});                         // text_variant
        write(0xCBA0, Bytes(0x13, 0));              // no box
        write(0xCBCB, {0});                         // no subscreen
        write(0xCD08, {0, 0});                      // room_bg_origin
        write(0xFFA8, {0});
        write(0xFFAA, {0});                         // the camera at the origin
        write(0xCC00, {0});                         // frame_tick

        // The room's background image (WRAM bank 3) and what the screen shows.
        const Screen bg = background();
        Bytes image(0x800);
        std::copy(bg.tiles.begin(), bg.tiles.end(), image.begin());
        std::copy(bg.attributes.begin(), bg.attributes.end(), image.begin() + 0x400);
        put_wram(3, 0xD800, image);
        put_vram(0, 0x9800, Bytes(bg.tiles.begin(), bg.tiles.end()));
        put_vram(1, 0x9800, Bytes(bg.attributes.begin(), bg.attributes.end()));

        // Slots: E0 and F0 stopped, E8 the play thread, F8 the fade thread.
        write(0xC2E0, {0x00, 0x00, 0x80, 0xC1, 0x4E, 0x2C, 0, 0,
                       0x02, 0x00, 0x20, 0xC2, uint8_t(kPlayThread), uint8_t(kPlayThread >> 8), 0, 0,
                       0x00, 0x00, 0x70, 0xC2, 0xBE, 0x08, 0, 0,
                       0x02, 0x00, 0xC0, 0xC2, 0x2B, 0x32, 0, 0});
        const gbx::Label& dma = label("oam_dma_routine");
        const auto rom = game_rom();
        const size_t at = size_t(dma.bank) * 0x4000 + (dma.address - 0x4000);
        write(0xFF80, Bytes(rom.begin() + at, rom.begin() + at + dma.size));
        write(0xC485, {0x91, 0, 0, 0, 7, 0xC7});   // LCD on, no LY = LYC line
        write(0xC497, {0x91, 0, 0, 0, 7, 0xC7});
        write(0xC49D, {0x00});                      // frame_ready
        write(0xFFA3, {0x00});                      // no VRAM job
        write(0xFFB2, {0xA0, 0xA0});                // the sound ring empty
        write(0xFFB5, {0x00});                      // irq_status
        write(0xFFB7, {0x00});                      // no reset combination
        write(0xFF0F, {0x00});
        write(0xFFFF, {0x01});                      // VBlank only: the sounds wait in the ring
        set([](GBContext* c) { c->ime = 1; });
        g_joypad_dpad = 0xFF;
        g_joypad_buttons = 0xFF;
    }
    ~TextScene() {
        g_joypad_dpad = 0xFF;
        g_joypad_buttons = 0xFF;
    }

    // n frames of the frame loop; the run ends as frame n + 1 begins, after
    // its joypad read.
    void frames(uint8_t n, const std::string& stage) {
        write(kFramesLeft, {n});
        if (!started_) sp(0xC110);
        gbx::Result r = call(started_ ? kPlayThread : 0x090F, 40'000 * uint64_t(n) + 100'000);
        started_ = true;
        ASSERT_TRUE(r.ok) << stage << ": " << r.failure;
        checks_.check(stage);
    }
    // Frames one at a time until `done` holds; false when `limit` ran out.
    template <class Done>
    bool until(Done done, int limit, const std::string& stage) {
        for (int i = 0; i < limit; i++) {
            if (done()) return true;
            frames(1, stage);
            if (testing::Test::HasFatalFailure()) return false;
        }
        return done();
    }
    // A press held for one frame, through the joypad lines (active low): the
    // frame loop reads it as the next frame begins, so its effect shows a
    // frame later.
    void press(uint8_t buttons, uint8_t dpad, const std::string& stage) {
        g_joypad_buttons = uint8_t(~buttons);
        g_joypad_dpad = uint8_t(~dpad);
        frames(1, stage);
        g_joypad_buttons = 0xFF;
        g_joypad_dpad = 0xFF;
    }

    // The sound id queued last, as the sound tick would read it.
    uint8_t last_sound() const { return read(uint16_t(0xC000 | 0xA0 | ((read(0xFFB3) - 1) & 0x0F))); }
    uint8_t w7(uint16_t address) const { return wram(7, address, 1)[0]; }
    uint8_t w1(uint16_t address) const { return wram(1, address, 1)[0]; }
    uint16_t script_pointer() const {
        const Bytes p = wram(1, kRecord + 0x18, 2);
        return uint16_t(p[0] | p[1] << 8);
    }
    void expect_screen(const Screen& s, const std::string& stage) const {
        const Bytes tiles = vram(0, 0x9800, 0x400), attributes = vram(1, 0x9800, 0x400);
        int reported = 0;
        for (int i = 0; i < 0x400 && reported < 6; i++) {
            if (tiles[i] == s.tiles[i] && attributes[i] == s.attributes[i]) continue;
            ADD_FAILURE() << stage << ": map row " << i / 32 << " column " << i % 32 << std::hex << " holds tile "
                          << int(tiles[i]) << " attribute " << int(attributes[i]) << ", not " << int(s.tiles[i])
                          << " " << int(s.attributes[i]);
            reported++;
        }
    }

private:
    RunChecks checks_;
    bool started_ = false;
};

constexpr uint16_t kOpen = 0xCBA0, kState = 0xCBA1, kEntry = 0xCBA2, kGroup = 0xCBA3, kHomeGroup = 0xCBA4;
constexpr uint16_t kChoiceResult = 0xCBA5, kFlags = 0xCBAE, kPosition = 0xCBAC;
constexpr uint16_t kSubstate = 0xD0C0, kEngineFlags = 0xD0C1, kPromptTile = 0xD0C8, kRevealIndex = 0xD0D0;
constexpr uint16_t kChoices = 0xD0E0, kChoiceIndex = 0xD0E8;
constexpr uint8_t kA = 0x01, kRight = 0x01;

TEST(WholeGame, TextWhole) {
    TextScene m(kTalker);

    // The talker's first frame: the handler starts its script.
    m.frames(1, "first frame");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w1(kRecord + 0x04), 1) << "the handler's running state";
    EXPECT_EQ(m.script_pointer(), kScript);
    EXPECT_EQ(m.read(kOpen), 0);

    // The script's setters and show_text in one frame; the text thread starts
    // in the same frame and draws the empty box at the listener's far side.
    m.frames(1, "box opens");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.read(kOpen), 1);
    EXPECT_EQ(m.read(kGroup), kIndexGroup);
    EXPECT_EQ(m.read(kHomeGroup), kIndexGroup);
    EXPECT_EQ(m.read(kEntry), 3);
    EXPECT_EQ(m.read(kChoiceResult), 0xFF);
    EXPECT_EQ(m.read(kPosition), 2) << "the listener stands in the upper part of the view";
    EXPECT_EQ(m.bytes(0xCBA8, 2), (Bytes{0x42, 0x00})) << "the script's number";
    EXPECT_EQ(m.read(0xCBB0), 7) << "the script's entry slot";
    EXPECT_EQ(m.script_pointer(), kAfterText) << "the item after show_text runs once the box has closed";
    EXPECT_EQ(m.read(0xC2F0), 0x01) << "the text thread waits for its next frame";
    m.expect_screen(empty_box(), "box opens");

    // The upper line comes in character by character.
    ASSERT_TRUE(m.until([&] { return m.w7(kSubstate) == 0x02 && m.w7(kRevealIndex) == 2; }, 20, "revealing"));
    Screen revealing = empty_box();
    line(revealing, 0, "00");
    m.expect_screen(revealing, "revealing");

    // Two lines come without a press; the box then waits for A or B.
    ASSERT_TRUE(m.until([&] { return m.w7(kSubstate) == 0x05; }, 60, "first page"));
    Screen page1 = empty_box(m.w7(0xD080 + kLeft + 17));
    line(page1, 0, "0055");   // HIYO, colour 0x85 from its third column
    line(page1, 1, "000");    // XY of the embedded text, then Z
    m.expect_screen(page1, "first page");
    EXPECT_EQ(m.vram(0, 0x9400, 32), drawn('H')) << "the upper line's first glyph";
    EXPECT_EQ(m.vram(0, 0x9400 + 32 * 3, 32), drawn('O'));
    EXPECT_EQ(m.vram(0, 0x9600, 32), drawn('X')) << "the embedded text's first glyph";
    EXPECT_EQ(m.vram(0, 0x9600 + 32 * 2, 32), drawn('Z')) << "and the text goes on behind it";
    // Without a press it keeps waiting, the prompt blinking every 16 frames
    // (its first blink puts the box tile it already shows).
    for (int blink = 0; blink < 2; blink++) {
        const uint8_t before = m.w7(kPromptTile);
        m.frames(16, "waiting");
        ASSERT_FALSE(testing::Test::HasFailure());
        EXPECT_EQ(m.w7(kSubstate), 0x05);
        const uint8_t now = m.w7(kPromptTile);
        EXPECT_EQ(now, before == 0x03 ? 0x02 : 0x03) << "the prompt blinks";
        page1.tiles[32 * (kTop + 4) + kLeft + 17] = now;
        m.expect_screen(page1, "waiting");
    }

    // A: the lower line scrolls up, the third comes in below it, scrolls up
    // at once, and the fourth ends on a page break.
    m.press(kA, 0, "press A");
    m.frames(1, "pressed");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w7(kSubstate), 0x06) << "the scroll begins";
    EXPECT_EQ(m.last_sound(), 0x89);
    ASSERT_TRUE(m.until([&] { return m.w7(kSubstate) == 0x04 && (m.w7(kEngineFlags) & 0x02) && m.w7(kRevealIndex) == 3; },
                        80, "second page"));
    Screen page2 = empty_box();
    line(page2, 0, "500");   // N, then 42 printed from text_number
    line(page2, 1, "000");   // ME of the home group's entry 7, then S
    page2.tiles[32 * (kTop + 4) + kLeft + 17] = m.w7(0xD080 + kLeft + 17);
    m.expect_screen(page2, "second page");
    EXPECT_EQ(m.vram(0, 0x9400, 32), drawn('N')) << "the scrolled line keeps its glyphs in the upper tiles";
    EXPECT_EQ(m.vram(0, 0x9400 + 32, 32), drawn('4'));
    EXPECT_EQ(m.vram(0, 0x9400 + 64, 32), drawn('2'));
    EXPECT_EQ(m.vram(0, 0x9600, 32), drawn('M'));
    EXPECT_EQ(m.vram(0, 0x9600 + 64, 32), drawn('S'));
    m.frames(20, "page break");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w7(kSubstate), 0x04) << "the page break waits for A or B";
    EXPECT_EQ(m.read(kState), 0);

    // A: a fresh box with the last two lines, then the choice's cursor on
    // the first option.
    m.press(kA, 0, "press A again");
    ASSERT_TRUE(m.until([&] { return m.read(kState) == 1 && m.w7(kSubstate) == 0x02; }, 80, "choice"));
    Screen choice = empty_box();
    line(choice, 0, "000");     // OK?
    line(choice, 1, "0000000"); // marker, YES, marker, NO
    choice.tiles[32 * (kTop + 3) + kLeft + 1] = 0x04;
    m.expect_screen(choice, "choice");
    EXPECT_EQ(m.wram(7, kChoices, 3), (Bytes{0x61, 0x69, 0x00})) << "the markers of columns 0 and 4";
    EXPECT_EQ(m.vram(0, 0x9600 + 32, 32), drawn('Y'));

    // Right moves the cursor to the second option.
    m.press(0, kRight, "right");
    m.frames(1, "right shown");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.last_sound(), 0x84);
    EXPECT_EQ(m.w7(kChoiceIndex), 1);
    choice.tiles[32 * (kTop + 3) + kLeft + 1] = 0x61;
    choice.tiles[32 * (kTop + 3) + kLeft + 5] = 0x04;
    m.expect_screen(choice, "cursor moved");

    // A chooses it; the box gives the background back and ends its thread.
    m.press(kA, 0, "choose");
    m.frames(1, "chosen");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.read(kChoiceResult), 1) << "the choice, in the frame of the press";
    EXPECT_EQ(m.read(kOpen), 1) << "the box still shown";
    EXPECT_EQ(m.last_sound(), 0x56);
    ASSERT_TRUE(m.until([&] { return m.read(kOpen) == 0; }, 10, "closing"));
    m.expect_screen(background(), "closed");
    EXPECT_EQ(m.read(kChoiceResult), 1);
    EXPECT_EQ(m.read(kFlags), 0);
    EXPECT_EQ(m.read(0xC2F0), 0x00) << "the text thread has stopped";
    EXPECT_EQ(m.script_pointer(), kAfterText) << "the script has not run while the box was open";

    // The script goes on with the choice: its branch, then its end.
    m.frames(1, "script goes on");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w1(kRecord + 0x3E), 0x11) << "the second option's branch";
    EXPECT_EQ(m.script_pointer(), kEnd);
    m.frames(2, "script ended");
    EXPECT_EQ(m.script_pointer(), kEnd);
    m.expect_screen(background(), "after");
}

// A question whose box hands control back at the choice: the talker keeps
// running while the scripted objects are held, its script runs again as soon
// as the option is taken, with the box and its cursor still shown, and opens
// its answer in a new box over the old one, which the answer's closing
// clears.
TEST(WholeGame, TextHandedBackAtTheChoice) {
    TextScene m(kAsker);
    m.frames(2, "question opens");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w1(kRecord), 0x81) << "the talker runs in the held loop too";
    EXPECT_EQ(m.read(kOpen), 1);
    EXPECT_EQ(m.read(kFlags), 0x02) << "the box hands control back";
    EXPECT_EQ(m.script_pointer(), kAfterAsk);

    ASSERT_TRUE(m.until([&] { return m.read(kState) == 1 && m.w7(kSubstate) == 0x02; }, 80, "choice"));
    Screen choice = empty_box();
    line(choice, 0, "000");    // GO?
    line(choice, 1, "0000000"); // marker, UP, marker, OFF
    choice.tiles[32 * (kTop + 3) + kLeft + 1] = 0x04;
    m.expect_screen(choice, "choice");
    EXPECT_EQ(m.wram(7, kChoices, 3), (Bytes{0x61, 0x67, 0x00}));

    // B puts the cursor on the last option, A takes it.
    m.press(0x02, 0, "B");
    m.frames(1, "B seen");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w7(kChoiceIndex), 1);
    EXPECT_EQ(m.read(kChoiceResult), 0xFF) << "B chooses nothing";
    choice.tiles[32 * (kTop + 3) + kLeft + 1] = 0x61;
    choice.tiles[32 * (kTop + 3) + kLeft + 4] = 0x04;
    m.expect_screen(choice, "cursor on the last option");
    m.press(kA, 0, "A");
    m.frames(1, "A seen");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.read(kChoiceResult), 1);
    EXPECT_EQ(m.read(kOpen), 0x80) << "held: the engine waits for its opener";
    EXPECT_EQ(m.read(kFlags), 0x00);
    EXPECT_EQ(m.script_pointer(), kAfterAsk) << "the talker's turn in this frame came before the box's";
    m.expect_screen(choice, "held");

    // The next frame the script branches on the choice and opens its answer;
    // the new box starts afresh over the old one.
    m.frames(1, "answer opens");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.script_pointer(), kAskEnd);
    EXPECT_EQ(m.read(kOpen), 1);
    EXPECT_EQ(m.read(kEntry), 6) << "the second option's answer";
    EXPECT_EQ(m.read(kChoiceResult), 0xFF) << "a new box";
    m.expect_screen(empty_box(), "answer opens");

    // A one-line text: shown, then a wait for any button.
    ASSERT_TRUE(m.until([&] { return m.w7(kSubstate) == 0x0F; }, 40, "answer"));
    Screen answer = empty_box();
    line(answer, 0, "000"); // OFF
    m.expect_screen(answer, "answer");
    m.frames(10, "answer waits");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.w7(kSubstate), 0x0F);
    m.press(0x08, 0, "Start"); // any button ends the last wait
    ASSERT_TRUE(m.until([&] { return m.read(kOpen) == 0; }, 10, "closing"));
    m.expect_screen(background(), "closed");
    EXPECT_EQ(m.read(0xC2F0), 0x00) << "the text thread has stopped";
    m.frames(1, "script ended");
    EXPECT_EQ(m.script_pointer(), kAskEnd);
}

} // namespace
} // namespace whole
