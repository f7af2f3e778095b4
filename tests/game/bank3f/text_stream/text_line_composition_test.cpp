// Composing a line into the glyph buffer and the column tables (no further
// than 16 columns), its upload, and the character reveal with its timer and
// sounds. The control codes are
// the game's: 00 ends the text (or an embedded one), 01 the line, 0E sets
// the one-shot sound, 05 and 0F embed a text.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bank3f_text_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

constexpr uint16_t kJoypadPressed = 0xC482;
constexpr uint16_t kEngineFlags = 0xD0C1, kLineEnd = 0xD0C2, kExtraSound = 0xD0C3, kCharSound = 0xD0C4;
constexpr uint16_t kCharDelay = 0xD0C5, kDelayCounter = 0xD0C6, kGlyphAttribute = 0xD0C7, kBoxColumn = 0xD0CC;
constexpr uint16_t kRevealIndex = 0xD0D0, kTileBase = 0xD0D3, kTextBank = 0xD0D4, kTextPointer = 0xD0D5;
constexpr uint16_t kInputLock = 0xD0D7, kSoundCooldown = 0xD0EE;
constexpr uint16_t kWindowTiles = 0xD000, kWindowAttributes = 0xD100, kGlyphBuffer = 0xD200;
constexpr uint16_t kCodes = 0xD400, kAttributes = 0xD410, kDelays = 0xD420, kSounds = 0xD430, kExtras = 0xD440;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_wram_bank(7);
        map_game_bank(0x3F);
        watch("func_0c74");
    }
    uint8_t w7(uint16_t a) const { return wram(7, a, 1)[0]; }
    void w7(uint16_t a, const std::vector<uint8_t>& b) { put_wram(7, a, b); }
    uint8_t a() const { return translated()->a; }
    bool zero() const { return translated()->f_z; }
    bool carry() const { return translated()->f_c; }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : calls_of("func_0c74"))
            if (c.a) out.push_back(c.a);
        return out;
    }
    gbx::Result run(const char* routine) { return call(address(routine)); }
    // Entry `entry` of group `group` an empty text (its 00 alone) at 1C:7482,
    // through the index at 1C:5C00.
    void empty_text(uint8_t group, uint8_t entry) {
        put_wram(7, 0xD0F0, {0x00, 0x5C, 0x1C});
        put_rom(0x1C, uint16_t(0x5C00 + 2 * group), {0x00, 0x04});
        put_rom(0x1C, uint16_t(0x6000 + 2 * entry), {0x00, 0x01});
        put_rom(0x1C, 0x7482, {0x00});
    }
};

// A line up to its break: the characters in the columns with the values in
// force, the one-shot sound on one column only, the glyphs drawn slot by
// slot, the untouched columns' old values kept, the position behind the
// break. The highest code (0F, an empty text of the home group) is no
// character, the lowest glyph (10) is one.
TEST(TextLineComposition, ComposeUpToTheLineBreak) {
    Machine m;
    m.watch("func_18a6");
    m.put_rom(0x1C, 0x7382, {0x41, 0x42, 0x0F, 0x05, 0x0E, 0x77, 0x20, 0x10, 0x01, 0x50});
    m.empty_text(0x00, 0x05);
    m.w7(kTextBank, {0x1C});
    m.w7(kTextPointer, {0x82, 0x73});
    m.w7(kExtraSound, {0x00, 0x33, 0x02, 0x00, 0x85});
    m.w7(kCodes, std::vector<uint8_t>(16, 0x99));
    m.w7(kAttributes, std::vector<uint8_t>(0x40, 0xAA));
    m.w7(kRevealIndex, {0x07});
    m.regs(0x00, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_5084").ok);
    EXPECT_EQ(m.wram(7, kCodes, 16), (std::vector<uint8_t>{0x41, 0x42, 0x20, 0x10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    std::vector<uint8_t> attrs(16, 0xAA), delays(16, 0xAA), sounds(16, 0xAA), extras(16, 0xAA);
    for (int c = 0; c < 4; c++) { attrs[c] = 0x85; delays[c] = 0x02; sounds[c] = 0x33; extras[c] = c == 2 ? 0x77 : 0; }
    EXPECT_EQ(m.wram(7, kAttributes, 16), attrs);
    EXPECT_EQ(m.wram(7, kDelays, 16), delays);
    EXPECT_EQ(m.wram(7, kSounds, 16), sounds);
    EXPECT_EQ(m.wram(7, kExtras, 16), extras);
    EXPECT_EQ(m.w7(kExtraSound), 0x00);
    std::vector<uint8_t> glyphs;
    for (const gbx::Call& c : m.calls_of("func_18a6")) {
        glyphs.push_back(c.a);
        EXPECT_EQ(uint16_t(c.b << 8 | c.c), kGlyphBuffer + 32 * (glyphs.size() - 1));
    }
    EXPECT_EQ(glyphs, (std::vector<uint8_t>{0x41, 0x42, 0x20, 0x10}));
    EXPECT_EQ(m.wram(7, kGlyphBuffer + 4 * 32, 12 * 32), std::vector<uint8_t>(12 * 32, 0xFF));
    EXPECT_EQ(m.w7(kLineEnd), 0x01);
    EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{0x8B, 0x73}));
    EXPECT_EQ(m.w7(kTextBank), 0x1C);
    EXPECT_EQ(m.wram(7, 0xD1C0, 4), std::vector<uint8_t>(4, 0x00)); // the way back taken
    EXPECT_EQ(m.w7(kRevealIndex), 0x00);
    EXPECT_EQ(m.a(), 0x00);
    EXPECT_EQ(m.de(), kRevealIndex);
    EXPECT_EQ(m.shadow_bank(), 0x3F);
}

// Lines of no character and of sixteen, one running over a bank end and
// one ending the text (its read position then the empty return stack's,
// 0:0000); an embedded empty text (05) and a one-shot sound 1 do not end a
// line.
TEST(TextLineComposition, EmptyAndFullLines) {
    struct Case {
        uint8_t bank;
        uint16_t at;
        std::vector<uint8_t> text;
        int characters;
        uint8_t line_end, bank_after;
        uint16_t pointer_after;
    };
    std::vector<uint8_t> full(16, 0x5A), last(16, 0x5A);
    full.push_back(0x01);
    last.push_back(0x00);
    const std::vector<Case> cases = {
        {0x1C, 0x7382, {0x01, 0x41}, 0, 0x01, 0x1C, 0x7383},
        {0x1C, 0x7000, full, 16, 0x01, 0x1C, 0x7011},
        {0x1C, 0x7FF8, full, 16, 0x01, 0x1D, 0x4009},
        {0x1C, 0x7000, last, 16, 0x00, 0x00, 0x0000},
        {0x1C, 0x7382, {0x5A, 0x05, 0x07, 0x0E, 0x01, 0x5A, 0x01, 0x41}, 2, 0x01, 0x1C, 0x7389},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        Machine m;
        for (size_t i = 0; i < c.text.size(); i++) {
            uint32_t linear = c.bank * 0x4000u + (c.at - 0x4000u) + i;
            m.put_rom(uint16_t(linear / 0x4000), uint16_t(0x4000 + linear % 0x4000), {c.text[i]});
        }
        m.empty_text(0x03, 0x07);
        m.w7(kTextBank, {c.bank});
        m.w7(kTextPointer, {uint8_t(c.at), uint8_t(c.at >> 8)});
        m.w7(kGlyphBuffer, std::vector<uint8_t>(0x200, 0x00));
        m.put_rom(0x1C, 0x4720 + 0x5A * 16, std::vector<uint8_t>(16, 0x00)); // a blank glyph
        m.w7(kCodes, std::vector<uint8_t>(0x20, 0x66));
        ASSERT_TRUE(m.run("func_3f_5084").ok);
        std::vector<uint8_t> codes(16, 0);
        for (int i = 0; i < c.characters; i++) codes[i] = 0x5A;
        EXPECT_EQ(m.wram(7, kCodes, 16), codes);
        if (c.characters == 0) EXPECT_EQ(m.wram(7, kGlyphBuffer, 0x200), std::vector<uint8_t>(0x200, 0xFF));
        else EXPECT_NE(m.wram(7, kGlyphBuffer + (c.characters - 1) * 32, 32), std::vector<uint8_t>(32, 0xFF));
        EXPECT_EQ(m.w7(kLineEnd), c.line_end);
        EXPECT_EQ(m.w7(kTextBank), c.bank_after);
        EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{uint8_t(c.pointer_after), uint8_t(c.pointer_after >> 8)}));
    }
}

// A line of more than 16 characters fills the 16 columns and slots and
// writes nothing past them: the characters after the 16th are read and
// dropped, up to the line's break.
TEST(TextLineComposition, LongerLineStaysInTheBuffers) {
    Machine m;
    std::vector<uint8_t> text(20, 0x5A);
    text.push_back(0x01);
    m.put_rom(0x1C, 0x7382, text);
    m.put_rom(0x1C, 0x4720 + 0x5A * 16, std::vector<uint8_t>(16, 0x00)); // a blank glyph
    m.w7(kTextBank, {0x1C});
    m.w7(kTextPointer, {0x82, 0x73});
    m.w7(kExtraSound, {0x00, 0x33, 0x02, 0x00, 0x85});
    m.w7(kAttributes, std::vector<uint8_t>(0x40, 0xAA));
    m.w7(kExtras + 0x10, std::vector<uint8_t>(0x70, 0xAA));
    m.regs(0x00, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_5084").ok);
    EXPECT_EQ(m.wram(7, kCodes, 16), std::vector<uint8_t>(16, 0x5A));
    EXPECT_EQ(m.wram(7, kAttributes, 16), std::vector<uint8_t>(16, 0x85));
    EXPECT_EQ(m.wram(7, kDelays, 16), std::vector<uint8_t>(16, 0x02));
    EXPECT_EQ(m.wram(7, kSounds, 16), std::vector<uint8_t>(16, 0x33));
    EXPECT_EQ(m.wram(7, kExtras, 16), std::vector<uint8_t>(16, 0x00));
    EXPECT_EQ(m.wram(7, kExtras + 0x10, 0x70), std::vector<uint8_t>(0x70, 0xAA));
    EXPECT_NE(m.wram(7, kGlyphBuffer + 15 * 32, 32), std::vector<uint8_t>(32, 0xFF));
    EXPECT_EQ(m.w7(kLineEnd), 0x01);
    EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{0x97, 0x73}));
}

// The blank glyphs and the empty columns, with what the two leave in the
// registers.
TEST(TextLineComposition, ClearTheLineBuffers) {
    Machine m;
    m.w7(kCodes - 1, std::vector<uint8_t>(0x12, 0x66));
    m.regs(0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run("func_3f_50c0").ok);
    EXPECT_EQ(m.wram(7, kGlyphBuffer, 0x200), std::vector<uint8_t>(0x200, 0xFF));
    EXPECT_EQ(m.w7(kCodes), 0x66);
    EXPECT_EQ(m.hl(), kCodes);
    EXPECT_EQ(m.bc(), 0x0000);
    EXPECT_EQ(m.a(), 0x00);
    EXPECT_EQ(m.translated()->e, 0xFF);
    m.regs(0x55, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    ASSERT_TRUE(m.run("func_3f_50cb").ok);
    EXPECT_EQ(m.wram(7, kCodes - 1, 0x12), (std::vector<uint8_t>{0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x66}));
    EXPECT_EQ(m.de(), kCodes);
    EXPECT_EQ(m.hl(), kAttributes);
    EXPECT_EQ(m.a(), 0x00);
    EXPECT_EQ(m.translated()->b, 0x00);
}

// A cell's values lie 0x10 apart within its page, wrapping there, whatever
// the carry.
TEST(TextLineComposition, StoreACharacterInItsPage) {
    for (uint16_t cell : {uint16_t(0xD403), uint16_t(0xD4F5), uint16_t(0xD4E5), uint16_t(0xD4D5)}) {
        SCOPED_TRACE(cell);
        Machine m;
        m.w7(kExtraSound, {0x21, 0x22, 0x23, 0x00, 0x27});
        m.regs(0x48, 0x12, 0x34, uint8_t(cell >> 8), uint8_t(cell), 0x56, 0x78);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run("func_3f_50d5").ok);
        uint8_t e = uint8_t(cell);
        EXPECT_EQ(m.w7(cell), 0x48);
        EXPECT_EQ(m.w7(uint16_t(0xD400 | uint8_t(e + 0x10))), 0x27);
        EXPECT_EQ(m.w7(uint16_t(0xD400 | uint8_t(e + 0x20))), 0x23);
        EXPECT_EQ(m.w7(uint16_t(0xD400 | uint8_t(e + 0x30))), 0x22);
        EXPECT_EQ(m.w7(uint16_t(0xD400 | uint8_t(e + 0x40))), 0x21);
        EXPECT_EQ(m.w7(kExtraSound), 0x00);
        EXPECT_EQ(m.a(), 0x48);
        EXPECT_EQ(m.de(), uint16_t(0xD400 | uint8_t(e + 1)));
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.hl(), 0x5678);
    }
}

// The upload into the upper or lower line's tiles: at once with the LCD
// off, queued with it on.
TEST(TextLineComposition, UploadTheGlyphBuffer) {
    std::vector<uint8_t> glyphs(0x200);
    for (size_t i = 0; i < glyphs.size(); i++) glyphs[i] = uint8_t(i * 5 + 1);
    for (uint8_t line : {0, 2}) {
        SCOPED_TRACE(int(line));
        Machine m;
        m.write(0xFF40, {0x11});
        m.w7(kGlyphBuffer, glyphs);
        m.regs(line, 0, 0, 0, 0x01, 0, 0);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run("func_3f_50fb").ok);
        uint16_t to = uint16_t(0x9400 + 0x100 * line);
        EXPECT_EQ(m.vram(0, to, 0x200), glyphs);
        EXPECT_EQ(m.vram(0, uint16_t(line ? 0x9400 : 0x9600), 0x200), std::vector<uint8_t>(0x200, 0));
        EXPECT_EQ(m.vram(1, to, 0x200), std::vector<uint8_t>(0x200, 0));
        EXPECT_EQ(m.hl(), kGlyphBuffer);
        EXPECT_EQ(m.de(), to);
        EXPECT_FALSE(m.carry());
    }
    Machine m;
    m.write(0xFF40, {0x91});
    m.regs(2, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_50fb").ok);
    EXPECT_TRUE(m.carry());
    EXPECT_EQ(m.hl(), kGlyphBuffer);
    EXPECT_EQ(m.de(), 0x9600);
}

// The frame timer: the cooldowns, A or B (not while the input lock still
// counts, but in the frame it runs out), and the character delay.
TEST(TextReveal, FrameTimer) {
    struct Case {
        uint8_t cooldown, lock, pressed, delay;
        uint8_t cooldown_after, lock_after, flags_after, delay_after;
        bool now;
    };
    const std::vector<Case> cases = {
        {3, 0, 0x01, 5, 2, 0, 0x01, 5, true},
        {0, 0, 0x02, 5, 0, 0, 0x01, 5, true},
        {0, 5, 0x01, 5, 0, 4, 0x00, 4, false},
        {0, 0x28, 0x01, 5, 0, 0x27, 0x00, 4, false},
        {1, 1, 0x02, 5, 0, 0, 0x01, 5, true},
        {0, 0, 0x0C, 2, 0, 0, 0x00, 1, false},
        {0, 0, 0x00, 1, 0, 0, 0x00, 0, true},
        {2, 3, 0x00, 1, 1, 2, 0x00, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "lock " << int(c.lock) << " pressed " << int(c.pressed) << " delay " << int(c.delay));
        Machine m;
        m.w7(kSoundCooldown, {c.cooldown});
        m.w7(kInputLock, {c.lock});
        m.w7(kDelayCounter, {c.delay});
        m.w7(kEngineFlags, {0x00});
        m.write(kJoypadPressed, {c.pressed});
        m.regs(0x77, 0, 0, 0xD0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_3f_51e8").ok);
        EXPECT_EQ(m.w7(kSoundCooldown), c.cooldown_after);
        EXPECT_EQ(m.w7(kInputLock), c.lock_after);
        EXPECT_EQ(m.w7(kEngineFlags), c.flags_after);
        EXPECT_EQ(m.w7(kDelayCounter), c.delay_after);
        EXPECT_EQ(m.zero(), c.now);
        if (c.flags_after) { EXPECT_EQ(m.a(), 0); }
    }
}

// A composed line of five columns with their own attributes, delays and
// sounds; column 1 a space, column 3 silent but for its one-shot sound.
void line_of_five(Machine& m, uint8_t base, uint8_t column) {
    m.w7(kCodes, {0x41, 0x20, 0x42, 0x43, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    m.w7(kAttributes, {0x81, 0x82, 0x83, 0x84, 0x85});
    m.w7(kDelays, {0x11, 0x12, 0x13, 0x14, 0x15});
    m.w7(kSounds, {0x0C, 0x32, 0x33, 0x00, 0x35, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x5F});
    m.w7(kExtras, {0x40, 0x42, 0x00, 0x44, 0x00});
    m.w7(kTileBase, {base});
    m.w7(kBoxColumn, {column});
    m.w7(kCharSound, {0x3C});
}

// One character at a time: its two tiles and attributes in the window, its
// delay and sounds (no character sound for a space or while the cooldown
// runs; the one-shot sound always).
TEST(TextReveal, OneCharacterAtATime) {
    struct Case {
        uint8_t index, cooldown;
        std::vector<uint8_t> sounds;
        uint8_t cooldown_after;
    };
    const std::vector<Case> cases = {
        {0, 0, {0x0C, 0x40}, 4},
        {0, 2, {0x40}, 2},
        {1, 0, {0x42}, 0},
        {2, 0, {0x33}, 4},
        {3, 0, {0x44}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index));
        Machine m;
        line_of_five(m, 0x40, 0);
        m.w7(kRevealIndex, {c.index});
        m.w7(kSoundCooldown, {c.cooldown});
        m.regs(0, 0, 0, 0xD0, 0xC0, 0, 0);
        ASSERT_TRUE(m.run("func_3f_520a").ok);
        uint16_t p = uint16_t(2 + c.index);
        EXPECT_EQ(m.w7(kWindowTiles + p), 0x40 + 2 * c.index);
        EXPECT_EQ(m.w7(kWindowTiles + p + 0x20), 0x41 + 2 * c.index);
        EXPECT_EQ(m.w7(kWindowAttributes + p), 0x81 + c.index);
        EXPECT_EQ(m.w7(kWindowAttributes + p + 0x20), 0x81 + c.index);
        EXPECT_EQ(m.w7(kWindowTiles + p + 1), 0x00);
        EXPECT_EQ(m.w7(kRevealIndex), c.index + 1);
        EXPECT_EQ(m.w7(kDelayCounter), 0x11 + c.index);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.w7(kSoundCooldown), c.cooldown_after);
        EXPECT_EQ(m.hram(0xFF8B), m.w7(kCodes + c.index));
        EXPECT_FALSE(m.zero());
        EXPECT_EQ(m.de(), 0xD0C0);
    }
}

// The lower line in a box whose view starts at map column 20: rows 2-3,
// column 10 of the line wrapping to map column 0.
TEST(TextReveal, LowerLineWrapsInTheMapRow) {
    for (uint8_t index : {0, 10}) {
        SCOPED_TRACE(int(index));
        Machine m;
        line_of_five(m, 0x60, 20);
        m.w7(kCodes + index, {0x41});
        m.w7(kAttributes + index, {0x8A});
        m.w7(kRevealIndex, {index});
        ASSERT_TRUE(m.run("func_3f_520a").ok);
        uint16_t p = uint16_t(((20 + 2 + index) & 0x1F) + 0x40);
        EXPECT_EQ(m.w7(kWindowTiles + p), 0x60 + 2 * index);
        EXPECT_EQ(m.w7(kWindowTiles + p + 0x20), 0x61 + 2 * index);
        EXPECT_EQ(m.w7(kWindowAttributes + p), 0x8A);
        EXPECT_EQ(m.w7(kWindowAttributes + p + 0x20), 0x8A);
    }
}

// The sixteenth character completes the line at once: no delay, no sound.
// The fast reveal puts the rest of a line in at once with one sound at the
// end, none while the cooldown runs.
TEST(TextReveal, EndOfLineAndFastReveal) {
    {
        Machine m;
        m.w7(kCodes, std::vector<uint8_t>(16, 0x41));
        m.w7(kSounds, std::vector<uint8_t>(16, 0x31));
        m.w7(kExtras, std::vector<uint8_t>(16, 0x44));
        m.w7(kTileBase, {0x40});
        m.w7(kRevealIndex, {15});
        m.w7(kDelayCounter, {0x09});
        m.w7(kCharSound, {0x3C});
        ASSERT_TRUE(m.run("func_3f_520a").ok);
        EXPECT_EQ(m.w7(kWindowTiles + 17), 0x40 + 30);
        EXPECT_EQ(m.w7(kRevealIndex), 16);
        EXPECT_EQ(m.w7(kDelayCounter), 0x09);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});
        EXPECT_EQ(m.w7(kSoundCooldown), 0x00);
        EXPECT_TRUE(m.zero());
    }
    struct Case {
        std::vector<uint8_t> codes;
        uint8_t cooldown, index_after;
        std::vector<uint8_t> sounds;
        uint8_t cooldown_after;
    };
    std::vector<uint8_t> five = {0x41, 0x20, 0x42, 0x43, 0x44, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const std::vector<Case> cases = {
        {five, 0, 5, {0x3C}, 4},
        {five, 1, 5, {}, 1},
        {std::vector<uint8_t>(16, 0x41), 0, 16, {0x3C}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.index_after));
        Machine m;
        line_of_five(m, 0x40, 0);
        m.w7(kCodes, c.codes);
        m.w7(kRevealIndex, {1});
        m.w7(kSoundCooldown, {c.cooldown});
        m.w7(kEngineFlags, {0x01});
        m.w7(kDelayCounter, {0x09});
        ASSERT_TRUE(m.run("func_3f_520a").ok);
        for (int i = 1; i < c.index_after; i++) EXPECT_EQ(m.w7(kWindowTiles + 2 + i), 0x40 + 2 * i) << i;
        EXPECT_EQ(m.w7(kWindowTiles + 2), 0x00);
        EXPECT_EQ(m.w7(kRevealIndex), c.index_after);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.w7(kSoundCooldown), c.cooldown_after);
        EXPECT_EQ(m.w7(kDelayCounter), 0x09);
        EXPECT_TRUE(m.zero());
    }
}

// Whether a character waits: below 16 and a code in the column.
TEST(TextReveal, CharacterWaiting) {
    struct Case {
        uint8_t index, code, a;
        bool waiting;
    };
    for (const Case& c : std::vector<Case>{{16, 0x41, 0x10, false}, {3, 0x00, 0x00, false}, {3, 0x41, 0x41, true}, {15, 0x20, 0x20, true}}) {
        SCOPED_TRACE(int(c.index));
        Machine m;
        m.w7(kCodes, std::vector<uint8_t>(17, c.code ? 0x00 : 0x55));
        m.w7(uint16_t(kCodes + c.index), {c.code});
        m.w7(kRevealIndex, {c.index});
        ASSERT_TRUE(m.run("func_3f_52b7").ok);
        EXPECT_EQ(m.a(), c.a);
        EXPECT_EQ(m.zero(), !c.waiting);
    }
}

// Frames of the show-a-line step (timer, then reveal): with a delay of two
// frames the character sound plays on every second character, with four on
// every one.
TEST(TextReveal, SoundCadenceByDelay) {
    for (uint8_t delay : {2, 4}) {
        SCOPED_TRACE(int(delay));
        Machine m;
        m.w7(kCodes, std::vector<uint8_t>(8, 0x41));
        m.w7(kDelays, std::vector<uint8_t>(8, delay));
        m.w7(kSounds, std::vector<uint8_t>(8, 0x31));
        m.w7(kTileBase, {0x40});
        m.w7(kDelayCounter, {1});
        int played = 0;
        for (int frame = 0; frame < 64 && m.w7(kRevealIndex) < 8; frame++) {
            ASSERT_TRUE(m.run("func_3f_51e8").ok);
            if (!m.zero()) continue;
            ASSERT_TRUE(m.run("func_3f_520a").ok);
            played += int(m.sounds().size());
        }
        EXPECT_EQ(m.w7(kRevealIndex), 8);
        EXPECT_EQ(played, delay == 2 ? 4 : 8);
    }
}

// A revealed line of a choice text that more text follows: the line end
// moves its markers up a line (two of them, so L and B are left even) and
// the box goes on to the lower line, with the delay reloaded.
TEST(TextReveal, ChoiceLineMovesOn) {
    Machine m;
    m.write(0xCBA0, {0x01, 0x00});
    m.w7(0xD0C0, {0x02, 0x04, 0x01});
    m.w7(kCharDelay, {0x05, 0x99});
    m.w7(kRevealIndex, {0x10});
    m.w7(0xD0E0, {0x61, 0x63, 0x00});
    m.regs(0x00, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_4b73").ok);
    EXPECT_EQ(m.w7(0xD0C0), 0x03);
    EXPECT_EQ(m.w7(kDelayCounter), 0x05);
    EXPECT_EQ(m.wram(7, 0xD0E0, 3), (std::vector<uint8_t>{0x41, 0x43, 0x00}));
}

} // namespace
