// The ticker's line: the centred first line by its measured width, the
// measure rules, the shift by one glyph, the step timer and a control code
// met in the scroll.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/bank3f/text_codes/text_codes_machine.h"

namespace {

using namespace text_codes;

constexpr uint16_t kTickerTimer = 0xD0DE, kTickerPad = 0xD0ED;
constexpr uint16_t kLine = 0x6123; // the text the ticker shows, bank 0x3F

struct Ticker : Machine {
    explicit Ticker(const std::vector<uint8_t>& text) {
        put_rom(0x3F, kLine, text);
        set7(kTextPointer, {kLine & 0xFF, kLine >> 8});
        set7(kTickerPad, {0xFF});
        set7(kCodes, std::vector<uint8_t>(16, 0x77));
        put_rom(0x1C, 0x4720 + 0x30 * 16, std::vector<uint8_t>(0x50 * 16, 0x00)); // glyphs 0x30-0x7F
    }
    gbx::Result run(const std::string& routine) {
        regs(0, 0, 0, 0xD0, 0, 0, 0);
        return call(address(routine));
    }
    bool z() const { return translated()->f_z; }
    // Which slots of the glyph buffer hold a drawn glyph (not all 0xFF).
    std::string slots() const {
        std::string out;
        std::vector<uint8_t> buffer = wram(7, kGlyphs, 0x200);
        for (int k = 0; k < 16; ++k) {
            bool drawn = false;
            for (int i = 0; i < 32; ++i) drawn |= buffer[32 * k + i] != 0xFF;
            out += drawn ? '#' : '.';
        }
        return out;
    }
};

std::vector<uint8_t> glyphs(int n, uint8_t end = 0x01) {
    std::vector<uint8_t> t;
    for (int i = 0; i < n; ++i) t.push_back(uint8_t(0x41 + i));
    t.push_back(end);
    return t;
}

// The first line centred, the odd free column on the right; a line of 16
// or more fills the buffer and stops after its 16th glyph.
TEST(TextTickerSteps, CentredLine) {
    struct Case {
        int n;
        uint8_t pad;
        const char* slots;
        uint16_t hl;
    } cases[] = {
        {10, 6, "...##########...", kLine + 11}, {9, 7, "...#########....", kLine + 10},
        {1, 15, ".......#........", kLine + 2},  {16, 0, "################", kLine + 16},
        {20, 0, "################", kLine + 16},
    };
    {
        Ticker m({0x10, 0x10, 0x01}); // the lowest glyph byte
        m.put_rom(0x1C, 0x4720 + 0x10 * 16, std::vector<uint8_t>(16, 0x00));
        m.set7(kLineEnd, {0xFF});
        ASSERT_TRUE(m.run("func_3f_54cd").ok);
        EXPECT_EQ(m.w7(kTickerPad), 14);
        EXPECT_EQ(m.slots(), ".......##.......");
        Ticker e({0x41, 0x42, 0x00, 0x43, 0x44, 0x01}); // the text's end ends the line
        e.set7(kLineEnd, {0xFF});
        ASSERT_TRUE(e.run("func_3f_54cd").ok);
        EXPECT_EQ(e.w7(kTickerPad), 14);
        EXPECT_EQ(e.slots(), ".......##.......");
        EXPECT_EQ(e.w7(kLineEnd), 0);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        Ticker m(glyphs(c.n));
        m.set7(kLineEnd, {0xFF});
        m.set7(kTextBank, {0x3F});
        ASSERT_TRUE(m.run("func_3f_54cd").ok);
        EXPECT_FALSE(m.z());
        EXPECT_EQ(m.w7(kTickerPad), c.pad);
        EXPECT_EQ(m.slots(), c.slots);
        EXPECT_EQ(m.hl(), c.hl);
        int shown = c.n < 16 ? c.n : 16;
        std::vector<uint8_t> codes = glyphs(shown, 0);
        codes.pop_back();
        codes.resize(16, 0);
        EXPECT_EQ(m.wram(7, kCodes, 16), codes);
        EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{kLine & 0xFF, kLine >> 8}));
        EXPECT_EQ(m.w7(kTextBank), 0x3F);
    }
}

// A text that begins with 0x01 is empty: Z, nothing composed.
TEST(TextTickerSteps, EmptyLine) {
    Ticker m({0x01, 0x41, 0x42, 0x01});
    ASSERT_TRUE(m.run("func_3f_54cd").ok);
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.w7(kTickerPad), 0xFF);
    EXPECT_EQ(m.slots(), "................");
    EXPECT_EQ(m.wram(7, kCodes, 16), std::vector<uint8_t>(16, 0x77));
}

// A first line measured past 16 through code 0x06 (the 16-column test
// follows glyph bytes only) starts at slot 7, the pad taken modulo 256: its
// special glyphs are drawn up to slot 15 and dropped after it, and nothing
// is written past the glyph buffer or the line's cells.
TEST(TextTickerSteps, WidthPast16ThroughSpecialGlyphs) {
    std::vector<uint8_t> text;
    for (int i = 0; i < 18; ++i) text.insert(text.end(), {0x06, 0x05});
    text.push_back(0x01);
    Ticker m(text);
    m.put_rom(0x1C, 0x4000 + 0x05 * 16, std::vector<uint8_t>(16, 0xA5));
    m.put_rom(0x1C, 0x4720 + 0x05 * 16, std::vector<uint8_t>(16, 0x00));
    m.set7(kLineEnd, {0xFF});
    m.set7(0xD410, std::vector<uint8_t>(0x110, 0xAA));
    ASSERT_TRUE(m.run("func_3f_54cd").ok);
    EXPECT_EQ(m.w7(kTickerPad), 0xFE);
    EXPECT_EQ(m.slots(), ".......#########");
    std::vector<uint8_t> codes(16, 0);
    for (int c = 0; c < 9; ++c) codes[size_t(c)] = 0x06;
    EXPECT_EQ(m.wram(7, kCodes, 16), codes);
    std::vector<uint8_t> rest = m.wram(7, 0xD410, 0x110);
    for (int table = 1; table <= 4; ++table)  // the columns' own entries in the four tables
        for (int c = 0; c < 9; ++c) rest[size_t(0x10 * (table - 1) + c)] = 0xAA;
    EXPECT_EQ(rest, std::vector<uint8_t>(0x110, 0xAA));
}

// The measure counts a string by its length and follows an embedded text
// back into the embedding one; the empty stack's pop leaves group 0.
TEST(TextTickerSteps, MeasuredThroughCodes) {
    Ticker m({0x41, 0x42, 0x43, 0x0A, 0x02, 0x01});
    m.set7(0xD460, {0x61, 0x62, 0x63, 0x64, 0x65, 0x00});
    m.set7(kLineEnd, {0xFF});
    ASSERT_TRUE(m.run("func_3f_54cd").ok);
    EXPECT_EQ(m.w7(kTickerPad), 8);
    EXPECT_EQ(m.slots(), "....########....");
    EXPECT_EQ(m.wram(7, kCodes, 9), (std::vector<uint8_t>{0x41, 0x42, 0x43, 0x61, 0x62, 0x63, 0x64, 0x65, 0}));

    Ticker e({0x41, 0x42, 0x03, 0x05, 0x43, 0x01});
    e.text(0x01, 0x05, 0x100, {0x58, 0x59, 0x5A, 0x00}); // group 1's alone
    e.write(kGroup, {0x12});
    e.set7(kLineEnd, {0xFF});
    ASSERT_TRUE(e.run("func_3f_54cd").ok);
    EXPECT_EQ(e.w7(kTickerPad), 10);
    EXPECT_EQ(e.slots(), ".....######.....");
    EXPECT_EQ(e.wram(7, kCodes, 7), (std::vector<uint8_t>{0x41, 0x42, 0x58, 0x59, 0x5A, 0x43, 0}));
    EXPECT_EQ(e.read(kEntry), 0x05);
    EXPECT_EQ(e.read(kGroup), 0);
}

// An entry embedded by code 0x0F is measured and composed in place, and
// the line goes on behind it, from a position whose low byte is 0; a code
// that leaves A below 2 does not end the line.
TEST(TextTickerSteps, EmbeddedEntryInTheLine) {
    Ticker m({});
    m.put_rom(0x3F, 0x61FD, {0x41, 0x0F, 0x22, 0x42, 0x43, 0x01});
    // The home group's entry at 1D:4100: the lookup leaves B = 0x0D, its
    // offset's high byte, which shares no bit with the way back's page 0x62.
    m.text_at(0x00, 0x22, 0x1D, 0x4100, {0x58, 0x59, 0x5A, 0x00});
    m.set7(kTextPointer, {0xFD, 0x61});
    m.set7(kLineEnd, {0xFF});
    ASSERT_TRUE(m.run("func_3f_54cd").ok);
    EXPECT_FALSE(m.z());
    EXPECT_EQ(m.w7(kTickerPad), 10);
    EXPECT_EQ(m.slots(), ".....######.....");
    EXPECT_EQ(m.wram(7, kCodes, 7), (std::vector<uint8_t>{0x41, 0x58, 0x59, 0x5A, 0x42, 0x43, 0}));
    EXPECT_EQ(m.read(kEntry), 0x22);

    // Only text_line_end ends the line, not a code's A: a sound of 1.
    Ticker o({0x41, 0x0B, 0x01, 0x42, 0x01});
    o.set7(kLineEnd, {0xFF});
    ASSERT_TRUE(o.run("func_3f_54cd").ok);
    EXPECT_EQ(o.w7(kTickerPad), 14);
    EXPECT_EQ(o.slots(), ".......##.......");
    EXPECT_EQ(o.wram(7, kCodes, 3), (std::vector<uint8_t>{0x41, 0x42, 0}));
    EXPECT_EQ(o.w7(kCharSound), 0x01);
}

// The measure rule of each code: the width, the read position, what it
// looks up and pushes.
TEST(TextTickerSteps, MeasureRules) {
    struct Case {
        uint8_t code, arg;
        uint8_t width;
        uint16_t hl;
        int entry;      // -1: not written
        uint8_t group;  // after
        bool pushed;
    } cases[] = {
        {0x06, 0x81, 4, kArgs + 1, -1, 0x12, false}, {0x09, 0x02, 3, kArgs + 1, -1, 0x12, false},
        {0x0B, 0x66, 3, kArgs + 1, -1, 0x12, false}, {0x0C, 0x08, 3, kArgs + 1, -1, 0x12, false},
        {0x0D, 0x10, 3, kArgs + 1, -1, 0x12, false}, {0x0E, 0x10, 3, kArgs + 1, -1, 0x12, false},
        {0x08, 0x44, 3, kArgs, -1, 0x12, false},     {0x0A, 0x03, 5, kArgs + 1, -1, 0x12, false},
        {0x0A, 0x02, 4, kArgs + 1, -1, 0x12, false},
        {0x07, 0x21, 3, kText, 0x21, 0x12, false},   {0x0F, 0x22, 3, kText, 0x22, 0x12, true},
        {0x0F, 0xFE, 3, kText, 0x52, 0x12, true},    {0x0F, 0xFC, 3, kText, 0x54, 0x12, true},
        {0x0F, 0xFB, 3, kText, 0xFB, 0x12, true},    {0x02, 0x31, 3, kText, 0x31, 0, true},
        {0x05, 0x31, 3, kText, 0x31, 3, true},      {0x03, 0x31, 3, kText, 0x31, 1, true},
        {0x04, 0x31, 3, kText, 0x31, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        Machine m;
        m.put_rom(0x3F, kArgs, {c.arg, 0x00});
        m.write(kGroup, {0x12});
        m.write(kHomeGroup, {0x09});
        m.write(kEntry, {0xEE});
        m.write(kSlots, {0x51, 0x52, 0x53, 0x54});
        m.set7(0xD46C, {0x30, 0x31, 0x00});
        m.set7(0xD460, {0x12, 0x00}); // a byte that shares no bit with its address's low byte after the read
        m.regs(c.code, 0, 0, 0xD0, 3, kArgs >> 8, kArgs & 0xFF);
        ASSERT_TRUE(m.call(m.address("func_3f_553f")).ok);
        EXPECT_EQ(m.de() & 0xFF, c.width);
        EXPECT_EQ(m.hl(), c.hl);
        EXPECT_EQ(m.read(kEntry), c.entry < 0 ? 0xEE : c.entry);
        EXPECT_EQ(m.read(kGroup), c.group);
        std::vector<uint8_t> pushed{0x3F, 0x11, 0x60, 0x12};
        EXPECT_EQ(m.wram(7, kStack, 4), c.pushed ? pushed : std::vector<uint8_t>(4, 0));
    }
}

// The shift: slots 1-15 into 0-14, slot 15 as it was; HL = text_pointer.
TEST(TextTickerSteps, Shift) {
    Machine m;
    std::vector<uint8_t> buffer(0x200);
    for (int i = 0; i < 0x200; ++i) buffer[i] = uint8_t(i * 13 + i / 32);
    m.set7(kGlyphs, buffer);
    m.set7(kTextPointer, {0x34, 0x62});
    ASSERT_TRUE(m.call(m.address("func_3f_55ae")).ok);
    std::vector<uint8_t> want(buffer.begin() + 32, buffer.end());
    want.insert(want.end(), buffer.end() - 32, buffer.end());
    EXPECT_EQ(m.wram(7, kGlyphs, 0x200), want);
    EXPECT_EQ(m.hl(), 0x6234);
    EXPECT_EQ(m.bc(), 0);
    EXPECT_EQ(m.de(), 0xD400);
}

// The step timer: Z with A = 0 when it runs out, reloaded with 8.
TEST(TextTickerSteps, StepTimer) {
    struct Case {
        uint8_t before, after;
        bool z;
    } cases[] = {{1, 8, true}, {2, 1, false}, {8, 7, false}, {0, 0xFF, false}};
    for (const Case& c : cases) {
        Machine m;
        m.set7(kTickerTimer, {c.before});
        m.regs(0x55, 0x12, 0x34, 0xD0, 0xC0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_3f_55c6")).ok);
        EXPECT_EQ(m.w7(kTickerTimer), c.after);
        EXPECT_EQ(m.translated()->f_z, c.z);
        if (c.z) { EXPECT_EQ(m.translated()->a, 0); }
        EXPECT_EQ(m.hl(), kTickerTimer);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0xD0C0);
    }
}

// A code in the scroll: 0x06 draws into slot 15 with its column entries
// out of the line's tables (Z); another code is carried out where the
// caller stands (NZ).
TEST(TextTickerSteps, CodeInTheScroll) {
    std::vector<uint8_t> picture(32);
    for (int i = 0; i < 32; ++i) picture[i] = uint8_t(0x5A ^ i);
    Machine m;
    m.put_rom(0x1C, 0x4600, picture);
    m.put_rom(0x3F, kArgs, {0x80});
    m.set7(kGlyphAttr, {0x81});
    m.set7(kCharDelay, {4});
    m.set7(kCharSound, {0x66});
    m.set7(kExtraSound, {0x12});
    m.set7(kCodes, std::vector<uint8_t>(16, 0x77));
    m.regs(0x06, 0x00, 0x00, 0xD4, 0x00, kArgs >> 8, kArgs & 0xFF);
    ASSERT_TRUE(m.call(m.address("func_3f_55cf")).ok);
    EXPECT_TRUE(m.translated()->f_z);
    EXPECT_EQ(m.hl(), kArgs + 1);
    EXPECT_EQ(m.wram(7, kGlyphs + 15 * 32, 32), picture);
    EXPECT_EQ(m.w7(0xD5E0), 6);
    EXPECT_EQ(m.w7(0xD5F0), 0x81);
    EXPECT_EQ(m.w7(0xD500), 4);
    EXPECT_EQ(m.w7(0xD510), 0x66);
    EXPECT_EQ(m.w7(0xD520), 0x12);
    EXPECT_EQ(m.wram(7, kCodes, 16), std::vector<uint8_t>(16, 0x77));

    Machine o;
    o.put_rom(0x3F, kArgs, {0x6A});
    o.regs(0x0B, 0x00, 0x00, 0xD4, 0x00, kArgs >> 8, kArgs & 0xFF);
    ASSERT_TRUE(o.call(o.address("func_3f_55cf")).ok);
    EXPECT_FALSE(o.translated()->f_z);
    EXPECT_EQ(o.w7(kCharSound), 0x6A);
    EXPECT_EQ(o.hl(), kArgs + 1);
    EXPECT_EQ(o.bc(), 0x0000);
    EXPECT_EQ(o.de(), 0xD400);

    Machine end;
    end.regs(0x01, 0x00, 0x00, 0xD4, 0x00, kArgs >> 8, kArgs & 0xFF);
    ASSERT_TRUE(end.call(end.address("func_3f_55cf")).ok);
    EXPECT_FALSE(end.translated()->f_z);
    EXPECT_EQ(end.w7(kLineEnd), 1);
}

} // namespace
