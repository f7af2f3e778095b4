// The text stream's control codes as the line composers meet them: the
// dispatcher with the read position in HL (bank 0x3F), the cell in DE and
// the glyph slot in BC. The texts that codes look up are found through an
// index in ROM fill (text_codes_machine.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/bank3f/text_codes/text_codes_machine.h"

namespace {

using namespace text_codes;

// Line and text ends, sounds and waits: each reads its argument (if any)
// and sets its one variable; the line goes on after the setters.
TEST(TextControlCodes, SettersAndLineEnd) {
    struct Case {
        uint8_t code, arg;
        uint16_t variable;
        uint8_t value, line_end;
        uint16_t hl;
    } cases[] = {
        {0x01, 0x55, kLineEnd, 1, 1, kArgs},
        {0x0B, 0x6A, kCharSound, 0x6A, 0xFF, kArgs + 1},
        {0x0D, 0x3C, kAutoClose, 0x3C, 0xFF, kArgs + 1},
        {0x0E, 0x91, kExtraSound, 0x91, 0xFF, kArgs + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.code));
        Machine m;
        ASSERT_TRUE(m.code(c.code, {c.arg}, 3).ok);
        EXPECT_EQ(m.w7(c.variable), c.value);
        EXPECT_EQ(m.w7(kLineEnd), c.line_end);
        EXPECT_EQ(m.hl(), c.hl);
        EXPECT_EQ(m.de(), 0xD403);
        EXPECT_EQ(m.bc(), kGlyphs + 3 * 32);
    }
}

// Code 0x00 with nothing embedded ends the whole text.
TEST(TextControlCodes, EndOfAnUnembeddedText) {
    Machine m;
    m.write(kGroup, {0x12});
    m.set7(kTextPointer, {0x34, 0x12});
    ASSERT_TRUE(m.code(0x00, {}).ok);
    EXPECT_EQ(m.w7(kLineEnd), 0);
    EXPECT_EQ(m.read(kGroup), 0);
    EXPECT_EQ(m.w7(kTextBank), 0);
    EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.hl(), 0);
    EXPECT_EQ(m.bc(), kGlyphs);
    EXPECT_EQ(m.de(), 0xD400);
}

// Codes 0x02-0x05 embed an entry of groups 0-3; code 0x00 at its end goes
// back behind the argument, in the embedding text's group and bank.
TEST(TextControlCodes, EmbedAndReturn) {
    for (uint8_t code = 2; code <= 5; ++code) {
        SCOPED_TRACE(int(code));
        Machine m;
        m.write(kGroup, {0x12});
        m.set7(kTextPointer, {0x99, 0x99});
        uint16_t at = uint16_t(0x20 * code);
        m.text(uint8_t(code - 2), 0x07, at, {0x41, 0x00});
        ASSERT_TRUE(m.code(code, {0x07}).ok);
        EXPECT_EQ(m.read(kEntry), 0x07);
        EXPECT_EQ(m.read(kGroup), code - 2);
        EXPECT_EQ(m.hl(), kText + at);
        EXPECT_EQ(m.w7(kTextBank), kTextsBank);
        EXPECT_EQ(m.wram(7, kStack, 4), (std::vector<uint8_t>{0x3F, 0x11, 0x60, 0x12}));
        EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{0x99, 0x99})); // not written
        EXPECT_EQ(m.w7(kLineEnd), 0xFF);
        EXPECT_EQ(m.de(), 0xD400);
        EXPECT_EQ(m.bc(), kGlyphs);

        ASSERT_TRUE(m.code(0x00, {}, 4).ok);
        EXPECT_EQ(m.hl(), kArgs + 1);
        EXPECT_EQ(m.bc(), kGlyphs + 4 * 32);
        EXPECT_EQ(m.read(kGroup), 0x12);
        EXPECT_EQ(m.w7(kTextBank), 0x3F);
        EXPECT_EQ(m.w7(kLineEnd), 0xFF);
        EXPECT_EQ(m.wram(7, kStack, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
    }
    // A way back at the start of a page is not an empty stack.
    Machine m;
    m.set7(kStack, {0x1D, 0x00, 0x61, 0x12});
    ASSERT_TRUE(m.code(0x00, {}).ok);
    EXPECT_EQ(m.hl(), 0x6100);
    EXPECT_EQ(m.w7(kTextBank), 0x1D);
    EXPECT_EQ(m.w7(kLineEnd), 0xFF);
}

// Code 0x0F: the home group's entry, given or from a slot; the home group is
// what the embedded text returns to. Code 0x07 jumps with nothing pushed.
TEST(TextControlCodes, HomeGroupEntryAndJump) {
    struct Case {
        uint8_t arg, entry;
    } cases[] = {{0xFE, 0x52}, {0xFF, 0x51}, {0xFC, 0x54}, {0xFB, 0xFB}, {0x00, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.arg));
        Machine m;
        m.write(kGroup, {0x12});
        m.write(kHomeGroup, {0x09});
        m.write(kSlots, {0x51, 0x52, 0x53, 0x54});
        m.text(0x09, c.entry, 0x40, {0x41, 0x00});
        ASSERT_TRUE(m.code(0x0F, {c.arg}, 2).ok);
        EXPECT_EQ(m.read(kEntry), c.entry);
        EXPECT_EQ(m.read(kGroup), 0x09);
        EXPECT_EQ(m.hl(), kText + 0x40);
        EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{0x40, 0x70}));
        EXPECT_EQ(m.wram(7, kStack, 4), (std::vector<uint8_t>{0x3F, 0x11, 0x60, 0x09}));
        EXPECT_EQ(m.bc(), kGlyphs + 64);
        EXPECT_EQ(m.de(), 0xD402);
        ASSERT_TRUE(m.code(0x00, {}).ok);
        EXPECT_EQ(m.read(kGroup), 0x09);
        EXPECT_EQ(m.hl(), kArgs + 1);
    }
    Machine m;
    m.write(kGroup, {0x12});
    m.watch("func_3f_5024");
    m.text(0x12, 0x21, 0x60, {0x41, 0x00});
    ASSERT_TRUE(m.code(0x07, {0x21}, 5).ok);
    EXPECT_EQ(m.bc(), kGlyphs + 5 * 32);
    EXPECT_EQ(m.de(), 0xD405);
    EXPECT_EQ(m.read(kEntry), 0x21);
    EXPECT_EQ(m.read(kGroup), 0x12);
    EXPECT_EQ(m.hl(), kText + 0x60);
    EXPECT_EQ(m.calls_of("func_3f_5024").size(), 1u);
    EXPECT_EQ(m.wram(7, kStack, 4), (std::vector<uint8_t>{0, 0, 0, 0}));
}

// Code 0x08 leaves the follow-up row unread at HL.
TEST(TextControlCodes, FollowUp) {
    Machine m;
    m.set7(kEngineFlags, {0x01});
    ASSERT_TRUE(m.code(0x08, {0x03}, 6).ok);
    EXPECT_EQ(m.bc(), kGlyphs + 6 * 32);
    EXPECT_EQ(m.de(), 0xD406);
    EXPECT_EQ(m.w7(kEngineFlags), 0x11);
    EXPECT_EQ(m.w7(kLineEnd), 0);
    EXPECT_EQ(m.hl(), kArgs);
}

// Code 0x09: a row of the colour table, an attribute of its own from 0x80,
// and nothing but the step over its argument in boxes of flag bit 0.
TEST(TextControlCodes, Colour) {
    struct Case {
        uint8_t box_flags, arg, attribute, style;
    } cases[] = {
        {0, 0, 0x80, 2}, {0, 1, 0x80, 1}, {0, 2, 0x81, 0}, {0, 3, 0x81, 1}, {0, 4, 0x81, 2},
        {0, 0x85, 0x85, 0x07}, {0x01, 2, 0x55, 0x07}, {0xFE, 2, 0x81, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.arg) + 256 * c.box_flags);
        Machine m;
        m.write(kBoxFlags, {c.box_flags});
        m.set7(kGlyphAttr, {0x55});
        m.write(kStyle, {0x07});
        ASSERT_TRUE(m.code(0x09, {c.arg}, 5).ok);
        EXPECT_EQ(m.w7(kGlyphAttr), c.attribute);
        EXPECT_EQ(m.read(kStyle), c.style);
        EXPECT_EQ(m.hl(), kArgs + 1);
        EXPECT_EQ(m.bc(), kGlyphs + 5 * 32);
        EXPECT_EQ(m.de(), 0xD405);
    }
}

// Code 0x0A: a string of RAM up to its 0, each byte a character with the
// column's attribute, delay and sounds.
TEST(TextControlCodes, Strings) {
    Machine m;
    m.write(0xC602, {0x41, 0x42, 0x43, 0x00});
    m.set7(kGlyphAttr, {0x81});
    m.set7(kCharDelay, {4});
    m.set7(kCharSound, {0x66});
    m.set7(kExtraSound, {0x12});
    ASSERT_TRUE(m.code(0x0A, {0x00}, 1).ok);
    EXPECT_EQ(m.hl(), kArgs + 1);
    EXPECT_EQ(m.de(), 0xD404);
    EXPECT_EQ(m.bc(), kGlyphs + 4 * 32);
    EXPECT_EQ(m.wram(7, kCodes, 5), (std::vector<uint8_t>{0, 0x41, 0x42, 0x43, 0}));
    EXPECT_EQ(m.wram(7, 0xD411, 3), (std::vector<uint8_t>{0x81, 0x81, 0x81}));
    EXPECT_EQ(m.wram(7, 0xD441, 3), (std::vector<uint8_t>{0x12, 0, 0})); // one-shot
    EXPECT_NE(m.wram(7, kGlyphs + 32, 96), std::vector<uint8_t>(96, 0));

    Machine s;
    s.set7(0xD46C, {0x5A, 0x00});
    ASSERT_TRUE(s.code(0x0A, {0x03}, 2).ok);
    EXPECT_EQ(s.w7(0xD402), 0x5A);
    EXPECT_EQ(s.de(), 0xD403);

    Machine t; // the second name
    t.write(0xC608, {0x66, 0x67, 0x00});
    ASSERT_TRUE(t.code(0x0A, {0x01}, 0).ok);
    EXPECT_EQ(t.wram(7, kCodes, 2), (std::vector<uint8_t>{0x67, 0}));

    Machine e; // the empty string puts nothing
    e.set7(0xD460, {0x00});
    ASSERT_TRUE(e.code(0x0A, {0x02}, 6).ok);
    EXPECT_EQ(e.de(), 0xD406);
    EXPECT_EQ(e.bc(), kGlyphs + 6 * 32);
    EXPECT_EQ(e.hl(), kArgs + 1);
    EXPECT_EQ(e.w7(0xD406), 0);
}

// Code 0x06: a picture glyph's 32 bytes as they are, the style back after
// it; a glyph below 0x80 from the second set. The column's code is 6.
TEST(TextControlCodes, SpecialGlyph) {
    std::vector<uint8_t> picture(32);
    for (int i = 0; i < 32; ++i) picture[i] = uint8_t(0x11 * (i & 15) ^ i);
    Machine m;
    m.put_rom(0x1C, 0x4620, picture);
    m.write(kStyle, {0x01});
    m.set7(kExtraSound, {0x33});
    ASSERT_TRUE(m.code(0x06, {0x81}, 4).ok);
    EXPECT_EQ(m.wram(7, kGlyphs + 4 * 32, 32), picture);
    EXPECT_EQ(m.read(kStyle), 0x01);
    EXPECT_EQ(m.w7(0xD404), 6);
    EXPECT_EQ(m.w7(0xD444), 0x33);
    EXPECT_EQ(m.w7(kGlyphSet), 0);
    EXPECT_EQ(m.de(), 0xD405);
    EXPECT_EQ(m.bc(), kGlyphs + 5 * 32);
    EXPECT_EQ(m.hl(), kArgs + 1);

    // Picture 0x93 lies in the slot the glyph writer always converts, so its
    // raw style outlives it: the next picture's old style is 0x23, and it is
    // still drawn raw.
    Machine r;
    r.put_rom(0x1C, 0x4620, picture);
    r.write(kStyle, {0x02});
    ASSERT_TRUE(r.code(0x06, {0x93}, 0).ok);
    EXPECT_EQ(r.read(kStyle), 0x23);
    ASSERT_TRUE(r.code(0x06, {0x81}, 1).ok);
    EXPECT_EQ(r.wram(7, kGlyphs + 32, 32), picture);
    EXPECT_EQ(r.read(kStyle), 0x03);

    // Below 0x80 a one-bit glyph of the second set, as the glyph writer
    // draws it from there.
    for (uint8_t glyph : {uint8_t(0x05), uint8_t(0x7F)}) {
        SCOPED_TRACE(int(glyph));
        Machine a, b;
        for (Machine* x : {&a, &b}) {
            x->put_rom(0x1C, 0x4000 + glyph * 16, std::vector<uint8_t>(16, 0xA5));
            x->put_rom(0x1C, 0x4720 + glyph * 16, std::vector<uint8_t>(16, 0x00));
        }
        ASSERT_TRUE(a.code(0x06, {glyph}).ok);
        EXPECT_EQ(a.w7(kCodes), 6);
        EXPECT_EQ(a.w7(kGlyphSet), 0);
        b.set7(kGlyphSet, {1});
        b.regs(glyph, 0xD2, 0x00, 0xD4, 0x00, 0, 0);
        ASSERT_TRUE(b.call(b.address("func_18a6")).ok);
        EXPECT_EQ(a.wram(7, kGlyphs, 32), b.wram(7, kGlyphs, 32));
        EXPECT_NE(a.wram(7, kGlyphs, 32), std::vector<uint8_t>(32, 0xFF));
    }
}

// The four column tables after the codes, with column 15's entries as
// written and the rest as they were.
std::vector<uint8_t> tables_but_column_15(const Machine& m, const std::vector<uint8_t>& kept) {
    std::vector<uint8_t> want = kept, now = m.wram(7, 0xD410, 0x40);
    for (size_t t = 0; t < 4; ++t) want[0x10 * t + 0x0F] = now[0x10 * t + 0x0F];
    return want;
}

// Codes that print do so only inside the line: a cell past the 16th is not
// stored and a slot outside the glyph buffer not drawn (the ticker's scroll
// passes BC = 0, which would draw into the cartridge's registers); what is
// not written leaves its cell or slot where it is.
TEST(TextControlCodes, PrintingStaysInTheLine) {
    const std::vector<uint8_t> kept(0x40, 0xAA);
    {
        SCOPED_TRACE("a string from column 15");
        Machine m;
        m.write(0xC602, {0x41, 0x42, 0x43, 0x00});
        m.set7(0xD410, kept);
        ASSERT_TRUE(m.code(0x0A, {0x00}, 15).ok);
        EXPECT_EQ(m.w7(0xD40F), 0x41);
        EXPECT_EQ(m.wram(7, kCodes, 15), std::vector<uint8_t>(15, 0));
        EXPECT_EQ(m.wram(7, 0xD410, 0x40), tables_but_column_15(m, kept));
        EXPECT_EQ(m.de(), 0xD410);
        EXPECT_EQ(m.bc(), kGlyphs + 16 * 32);
        EXPECT_EQ(m.hl(), kArgs + 1);
    }
    {
        SCOPED_TRACE("a number from column 15");
        Machine m;
        m.write(kNumber, {0x23, 0x01});
        m.set7(0xD410, kept);
        ASSERT_TRUE(m.code(0x0C, {0x08}, 15).ok);
        EXPECT_EQ(m.w7(0xD40F), 0x31);
        EXPECT_EQ(m.wram(7, 0xD410, 0x40), tables_but_column_15(m, kept));
        EXPECT_EQ(m.de(), 0xD410);
    }
    {
        SCOPED_TRACE("a special glyph at column 16");
        Machine m;
        m.write(kStyle, {0x01});
        m.set7(0xD410, kept);
        ASSERT_TRUE(m.code(0x06, {0x81}, 16).ok);
        EXPECT_EQ(m.wram(7, 0xD410, 0x40), kept);
        EXPECT_EQ(m.read(kStyle), 0x01);
        EXPECT_EQ(m.w7(kGlyphSet), 0);
        EXPECT_EQ(m.de(), 0xD410);
        EXPECT_EQ(m.bc(), kGlyphs + 16 * 32);
        EXPECT_EQ(m.hl(), kArgs + 1);
    }
    {
        SCOPED_TRACE("a special glyph past the line with its slot inside the buffer");
        Machine m;
        m.write(kStyle, {0x01});
        m.set7(0xD410, kept);
        const std::vector<uint8_t> glyphs = m.wram(7, kGlyphs, 0x200);
        m.put_rom(0x3F, kArgs, {0x81, 0, 0, 0, 0});
        const uint16_t slot = uint16_t(kGlyphs + 3 * 32);
        m.regs(0x06, uint8_t(slot >> 8), uint8_t(slot), 0xD4, 0x10, kArgs >> 8, kArgs & 0xFF);
        const gbx::Result r = m.call(m.address("func_3f_5713"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, 552u) << "the cell's check alone";
        EXPECT_EQ(m.wram(7, 0xD410, 0x40), kept);
        EXPECT_EQ(m.wram(7, kGlyphs, 0x200), glyphs);
        EXPECT_EQ(m.read(kStyle), 0x01);
        EXPECT_EQ(m.w7(kGlyphSet), 0);
        EXPECT_EQ(m.de(), 0xD410);
        EXPECT_EQ(m.bc(), slot);
        EXPECT_EQ(m.hl(), kArgs + 1);
    }
    {
        SCOPED_TRACE("a string with the slot at 0000");
        Machine m;
        m.write(0xC602, {0x41, 0x42, 0x00});
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        m.put_rom(0x3F, kArgs, {0x00, 0x00});
        m.regs(0x0A, 0x00, 0x00, 0xD4, 0x00, kArgs >> 8, kArgs & 0xFF);
        ASSERT_TRUE(m.call(m.address("func_3f_5713")).ok);
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.wram(7, kCodes, 3), (std::vector<uint8_t>{0x41, 0x42, 0x00}));
        EXPECT_EQ(m.bc(), 0x0000);
        EXPECT_EQ(m.de(), 0xD402);
    }
}

// Code 0x0C, sub-command 0 and the default delay: the speed option's row.
// The room checks answer by the cell and the slot alone: a character put
// with the carry set on entry is stored and drawn all the same.
TEST(TextControlCodes, PutKeepsNoCarryItCameWith) {
    Machine m;
    m.watch("func_18a6");
    m.set7(kCodes, std::vector<uint8_t>(16, 0x99));
    m.regs(0x41, uint8_t((kGlyphs + 32) >> 8), uint8_t(kGlyphs + 32), 0xD4, 0x01, 0, 0);
    m.flags(false, false, false, true);
    ASSERT_TRUE(m.call(m.address("text_put")).ok);
    EXPECT_EQ(m.w7(kCodes + 1), 0x41);
    ASSERT_EQ(m.calls_of("func_18a6").size(), 1u);
    EXPECT_EQ(m.calls_of("func_18a6")[0].bc(), kGlyphs + 32);
}

TEST(TextSubcommands, CharacterDelay) {
    struct Case {
        uint8_t option, arg, delay;
    } cases[] = {
        {0, 0x02, 7}, {4, 0x03, 2}, {0, 0x06, 7}, {2, 0x00, 2}, {1, 0x01, 4}, {3, 0x03, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.arg) + 256 * c.option);
        Machine m;
        m.write(kSpeed, {c.option});
        ASSERT_TRUE(m.code(0x0C, {c.arg}, 7).ok);
        EXPECT_EQ(m.w7(kCharDelay), c.delay);
        EXPECT_EQ(m.hl(), kArgs + 1);
        EXPECT_EQ(m.bc(), kGlyphs + 7 * 32);
        EXPECT_EQ(m.de(), 0xD407);
    }
    const uint8_t table[5][4] = {{4, 5, 7, 8}, {3, 4, 5, 7}, {2, 3, 4, 5}, {2, 2, 3, 3}, {1, 1, 2, 2}};
    for (uint8_t option = 0; option < 5; ++option)
        for (uint8_t p = 0; p < 4; ++p) {
            Machine m;
            m.write(kSpeed, {option});
            m.set7(kInputLock, {0});
            ASSERT_TRUE(m.code(0x0C, {p}).ok);
            EXPECT_EQ(m.w7(kCharDelay), table[option][p]) << int(option) << " " << int(p);
            EXPECT_EQ(m.w7(kInputLock), 0);
            EXPECT_EQ(m.translated()->ram_bank, 0); // nothing written into the ROM's range
        }
    // The whole table; columns 4-7 are no sub-command's.
    const std::vector<uint8_t> whole = {4, 5, 7, 8, 10, 12, 14, 15, 3, 4, 5, 7, 8, 10, 11, 12, 2, 3, 4, 5,
                                        6, 8, 8, 10, 2, 2, 3, 3, 4, 6, 6, 8, 1, 1, 2, 2, 3, 3, 4, 5};
    Machine t;
    EXPECT_EQ(t.bytes(0x58A4, whole.size()), whole);
    const uint8_t defaults[] = {7, 5, 4, 3, 2};
    for (uint8_t option = 0; option < 5; ++option) {
        Machine m;
        m.write(kSpeed, {option});
        m.regs(0, 0, 0, 0, 0, 0x12, 0x34);
        m.flags(false, false, false, true); // the carry does not count
        ASSERT_TRUE(m.call(m.address("func_3f_5885")).ok);
        EXPECT_EQ(m.translated()->a, defaults[option]);
        EXPECT_EQ(m.hl(), 0x1234);
    }
}

// Sub-commands 1 and 6: numbers without leading zeros.
TEST(TextSubcommands, Numbers) {
    struct Case {
        uint8_t low, hundreds;
        std::vector<uint8_t> printed;
    } cases[] = {
        {0x05, 0, {0x35}}, {0x40, 0, {0x34, 0x30}}, {0x05, 1, {0x31, 0x30, 0x35}},
        {0x00, 0, {0x30}}, {0x99, 9, {0x39, 0x39, 0x39}}, {0x10, 0, {0x31, 0x30}},
    };
    for (const Case& c : cases) {
        for (uint8_t arg : {uint8_t(0x08), uint8_t(0x30)}) {
            SCOPED_TRACE(int(c.low) + 256 * c.hundreds + 65536 * arg);
            Machine m;
            if (arg == 0x08) {
                m.write(kNumber, {c.low, c.hundreds});
            } else {
                m.write(kNumber, {0x77, 0x07});
                m.write(kNumber2, {c.low, c.hundreds});
            }
            ASSERT_TRUE(m.code(0x0C, {arg}, 2).ok);
            size_t n = c.printed.size();
            std::vector<uint8_t> want(1, 0);
            want.insert(want.end(), c.printed.begin(), c.printed.end());
            want.push_back(0);
            EXPECT_EQ(m.wram(7, kCodes + 1, n + 2), want);
            EXPECT_EQ(m.de(), 0xD402 + n);
            EXPECT_EQ(m.bc(), kGlyphs + 32 * (2 + n));
            EXPECT_EQ(m.hl(), kArgs + 1);
            EXPECT_EQ(m.bytes(kNumber, 2), (std::vector<uint8_t>{c.low, c.hundreds}));
        }
    }
}

// Sub-command 2: markers in the first free bytes, the columns blank.
TEST(TextSubcommands, ChoiceMarkers) {
    Machine m;
    m.set7(kChoices, std::vector<uint8_t>(10, 0));
    m.set7(kCodes, std::vector<uint8_t>(16, 0x77));
    ASSERT_TRUE(m.code(0x0C, {0x10}, 1).ok);
    EXPECT_EQ(m.de(), 0xD402);
    EXPECT_EQ(m.hl(), kArgs + 1);
    EXPECT_EQ(m.bc(), kGlyphs + 2 * 32); // the blank drawn in the column's own slot
    ASSERT_TRUE(m.code(0x0C, {0x10}, 9).ok);
    ASSERT_TRUE(m.code(0x0C, {0x13}, 15).ok);
    EXPECT_EQ(m.wram(7, kChoices, 4), (std::vector<uint8_t>{0x63, 0x73, 0x7F, 0}));
    EXPECT_EQ(m.w7(kCodes + 1), 0x20);
    EXPECT_EQ(m.w7(kCodes + 9), 0x20);
    EXPECT_EQ(m.w7(kCodes + 2), 0x77);
    EXPECT_EQ(m.w7(kEngineFlags), 0x04);

    Machine f; // the other flags stay
    f.set7(kEngineFlags, {0x21});
    ASSERT_TRUE(f.code(0x0C, {0x10}, 0).ok);
    EXPECT_EQ(f.w7(kEngineFlags), 0x25);

    Machine g; // a gap left by an earlier choice is taken first
    g.set7(kChoices, {0x41, 0x00, 0x45, 0x00});
    ASSERT_TRUE(g.code(0x0C, {0x10}, 0).ok);
    EXPECT_EQ(g.wram(7, kChoices, 4), (std::vector<uint8_t>{0x41, 0x61, 0x45, 0}));
}

// A ninth marker finds the eight taken and is not kept: the choice's index
// and saved tile after the list stay; the column still gets its blank and
// the text its choice flag.
TEST(TextSubcommands, NinthChoiceMarker) {
    Machine m;
    const std::vector<uint8_t> eight = {0x41, 0x45, 0x49, 0x4D, 0x61, 0x65, 0x69, 0x6D};
    m.set7(kChoices, eight);
    m.set7(kChoices + 8, {0x00, 0x00, 0x00});
    ASSERT_TRUE(m.code(0x0C, {0x10}, 3).ok);
    EXPECT_EQ(m.wram(7, kChoices, 11), (std::vector<uint8_t>{0x41, 0x45, 0x49, 0x4D, 0x61, 0x65, 0x69, 0x6D, 0, 0, 0}));
    EXPECT_EQ(m.w7(kCodes + 3), 0x20);
    EXPECT_EQ(m.w7(kEngineFlags), 0x04);
    EXPECT_EQ(m.de(), 0xD404);
    EXPECT_EQ(m.bc(), kGlyphs + 4 * 32);
    EXPECT_EQ(m.hl(), kArgs + 1);
    // with seven taken the eighth is still kept
    Machine n;
    const std::vector<uint8_t> seven = {0x1E, 0x45, 0x49, 0x4D, 0x61, 0x65, 0x69};
    n.set7(kChoices, seven);
    n.set7(kChoices + 7, {0x00, 0x00});
    ASSERT_TRUE(n.code(0x0C, {0x10}, 3).ok);
    const std::vector<uint8_t> kept = n.wram(7, kChoices, 9);
    EXPECT_EQ(std::vector<uint8_t>(kept.begin(), kept.begin() + 7), seven);
    EXPECT_NE(kept[7], 0);
    EXPECT_EQ(kept[8], 0);
}

// Sub-commands 8-31 (arguments 0x40 on) have no handler and do nothing: the
// argument is read and the line goes on.
TEST(TextSubcommands, PastTheTable) {
    for (uint8_t arg : {uint8_t(0x40), uint8_t(0x7B), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(arg));
        Machine m;
        m.set7(kEngineFlags, {0x01});
        m.set7(kInputLock, {0});
        m.set7(kCharDelay, {9});
        const std::vector<uint8_t> engine = m.wram(7, 0xD0C0, 0x40);
        ASSERT_TRUE(m.code(0x0C, {arg}, 4).ok);
        EXPECT_EQ(m.wram(7, 0xD0C0, 0x40), engine);
        EXPECT_EQ(m.wram(7, kCodes, 16), std::vector<uint8_t>(16, 0));
        EXPECT_EQ(m.hl(), kArgs + 1);
        EXPECT_EQ(m.de(), 0xD404);
        EXPECT_EQ(m.bc(), kGlyphs + 4 * 32);
        EXPECT_EQ(m.translated()->ram_bank, 0);
    }
}

// Sub-commands 3, 4, 5 and 7: flags and the input lock, nothing else.
TEST(TextSubcommands, FlagsAndLock) {
    struct Case {
        uint8_t arg, flags, lock;
    } cases[] = {{0x18, 0x03, 0}, {0x20, 0x01, 0}, {0x28, 0x23, 0}, {0x38, 0x01, 0x78}, {0x1F, 0x03, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.arg));
        Machine m;
        m.set7(kEngineFlags, {0x01});
        m.set7(kInputLock, {0});
        m.set7(kCharDelay, {9});
        ASSERT_TRUE(m.code(0x0C, {c.arg}, 4).ok);
        EXPECT_EQ(m.w7(kEngineFlags), c.flags);
        EXPECT_EQ(m.w7(kInputLock), c.lock);
        EXPECT_EQ(m.w7(kCharDelay), 9);
        EXPECT_EQ(m.w7(kLineEnd), 0xFF);
        EXPECT_EQ(m.hl(), kArgs + 1);
        EXPECT_EQ(m.de(), 0xD404);
        EXPECT_EQ(m.bc(), kGlyphs + 4 * 32);
        EXPECT_EQ(m.w7(kCodes + 4), 0);
        EXPECT_EQ(m.translated()->ram_bank, 0); // nothing written into the ROM's range
    }
}

} // namespace
