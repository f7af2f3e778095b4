// The glyph string drawer and the text entry's drawing side: the grid's
// glyphs, the text field, the cursor's screen cell and its sprites.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

// Fonts whose every row of glyph g is g (set 0) or g ^ 0xFF (set 1), so
// that each glyph drawn shows which it was.
struct Glyphs : Machine {
    // The fixture replaces both fonts so a test can read a glyph's identity straight from the
    // drawn bytes. A set 0 glyph 0x41 has sixteen rows of 0x41, while glyph 0x05 of set 1 shows as
    // 0xFA.
    Glyphs() {
        Bytes set0, set1;
        for (int g = 0; g < 0x80; g++)
            for (int r = 0; r < 16; r++) set1.push_back(uint8_t(g ^ 0xFF));
        for (int g = 0; g < 0x80; g++)
            for (int r = 0; r < 16; r++) set0.push_back(uint8_t(g));
        put_rom(0x1C, 0x4000, set1);
        // Set 0 has to be written second. Set 1 spans 0x4000-0x47FF, so this overwrites its last
        // 14 glyphs, 0x72 and up; a set 1 code in a test string must stay below 0x72 to read back
        // as code ^ 0xFF.
        put_rom(0x1C, 0x4720, set0);
        // This byte is XORed into the drawn rows; zero lets the font values come through
        // unchanged.
        ram(0xCBBA, {0x00});
    }
    // The glyph values drawn from `at`: the row byte of each 32-byte glyph,
    // checked to fill the glyph.
    Bytes glyphs(uint8_t bank, uint16_t at, size_t n) const {
        Bytes out;
        const Bytes raw = wram(bank, at, 32 * n);
        for (size_t i = 0; i < n; i++) {
            // The first byte stands for the whole glyph. A mismatch further in fails the test with
            // the glyph's index but does not stop the decoding.
            out.push_back(raw[32 * i]);
            for (int j = 1; j < 32; j++) EXPECT_EQ(raw[32 * i + j], raw[32 * i]) << i;
        }
        return out;
    }
};

constexpr uint16_t kString = 0x7E00; // bank 0x02, past its routines

TEST(GlyphStrings, ZeroEndedAndCountedModes) {
    // The byte 0x06 takes the next byte as a set 1 code: 0x06 0x05 is one glyph, 0x05 ^ 0xFF =
    // 0xFA. Zero-ended strings skip 0x01 and stop at 0x00, but counted ones draw both as glyph
    // 0x20. The count is in glyphs, so three of them can use four bytes.
    struct Case {
        const char* what;
        Bytes string;
        int count;      // -1: zero-ended
        Bytes glyphs;   // as drawn (set 1 as code ^ 0xFF)
        // The ending zero is included: 0x41 0x42 0x00 reads 3 bytes for two glyphs.
        size_t read;    // bytes read
    } cases[] = {
        {"plain", {0x41, 0x42, 0x00, 0x43}, -1, {0x41, 0x42}, 3},
        {"skips and set 1", {0x01, 0x41, 0x06, 0x05, 0x01, 0x0D, 0x00}, -1, {0x41, 0xFA, 0x20}, 7},
        {"only skips", {0x01, 0x01, 0x00}, -1, {}, 3},
        {"set 1 glyph 0 goes on", {0x06, 0x00, 0x41, 0x00}, -1, {0xFF, 0x41}, 4},
        {"counted glyphs, not bytes", {0x00, 0x01, 0x06, 0x07, 0x45}, 3, {0x20, 0x20, 0xF8}, 4},
        {"counted one", {0x7A, 0x00}, 1, {0x7A}, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Glyphs m;
        m.put_rom(2, kString, k.string);
        // A filler that no expected glyph uses, so that a glyph drawn too many shows at the first
        // byte past the output.
        m.ram(0xD800, Bytes(0x100, 0x5A));
        m.set([&](GBContext* x) {
            x->h = kString >> 8, x->l = kString & 0xFF, x->d = 0xD8, x->e = 0x00;
            x->b = k.count < 0 ? 0x05 : uint8_t(k.count);
        });
        m.run(k.count < 0 ? "func_02_40ce" : "func_02_40d0");
        EXPECT_EQ(m.glyphs(1, 0xD800, k.glyphs.size()), k.glyphs);
        EXPECT_EQ(m.byte(uint16_t(0xD800 + 32 * k.glyphs.size())), 0x5A);
        EXPECT_EQ(m.de(), 0xD800 + 32 * k.glyphs.size());
        EXPECT_EQ(m.hl(), kString + k.read);
        // B tells the modes apart at the end: the zero-ended entry leaves the 0x05 it was given
        // with bit 7 set, 0x85, and the counted one has counted down to 0.
        EXPECT_EQ(m.bc() >> 8, k.count < 0 ? 0x85 : 0x00);
    }
    // By number from the string table.
    Glyphs m;
    // The table holds little-endian addresses. Number 2 is the pair at offset 4, 0x7E04, where
    // 0x30 0x31 0x00 begins; reading through the zero leaves HL at 0x7E07.
    m.put_rom(2, 0x4DEE, {0x00, 0x7E, 0x01, 0x6E, 0x04, 0x7E});
    m.put_rom(2, kString, {0x00, 0x00, 0x00, 0x00, 0x30, 0x31, 0x00});
    m.set([](GBContext* x) { x->a = 2, x->d = 0xD8, x->e = 0x00, x->b = 0; });
    m.run("func_02_40c7");
    EXPECT_EQ(m.glyphs(1, 0xD800, 2), Bytes({0x30, 0x31}));
    EXPECT_EQ(m.hl(), kString + 7);
}

// The grid's glyphs in WRAM bank 5: 59 codes from 0x40 for names, the 64
// code symbols for codes; SVBK comes back.
TEST(TextFields, GridGlyphs) {
    for (bool code : {false, true}) {
        SCOPED_TRACE(code);
        Glyphs m;
        // Bank 4 differs from the bank drawn into, so the check at the end can tell a restored
        // bank from one left at 5.
        m.map_wram_bank(4);
        m.ram(0xCBB7, {uint8_t(code ? 0x80 : 0x00)});
        // The mask starts set, yet the glyphs are expected unmasked: the routine has to clear it
        // before it draws, not just afterwards.
        m.ram(0xCBBA, {0xFF});
        m.put_wram(5, 0xD000, Bytes(0x900, 0x5A));
        m.set([](GBContext* x) { x->h = 0x00, x->l = 0xC5; }); // a string at hand, never to be drawn
        m.run("func_02_4965");
        Bytes want;
        if (code)
            for (uint8_t c : std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789!?"))
                want.push_back(c);
        else
            for (int k = 0; k < 0x3B; k++) want.push_back(uint8_t(0x40 + k));
        EXPECT_EQ(m.glyphs(5, 0xD000, want.size()), want);
        // One glyph past the end stays untouched: 0xD760 after 59 glyphs, 0xD800 after 64.
        EXPECT_EQ(m.wram(5, uint16_t(0xD000 + 32 * want.size()), 0x20), Bytes(0x20, 0x5A));
        EXPECT_EQ(m.byte(0xCBBA), 0x00);
        EXPECT_EQ(m.wram_bank(), 4);
    }
}

// The 24 bytes from the buffer's start, a byte 0 as the space glyph; the
// copy to VRAM follows.
TEST(TextFields, TextField) {
    Glyphs m;
    m.watch("func_05b6");
    m.map_wram_bank(4);
    Bytes names = {'A', 'B', 'C', 'D', 'E', 0x00, 0x06, 0x03, 'F', 'G', 'H', 'I'};
    for (int i = 0; i < 12; i++) names.push_back(uint8_t(0x50 + i));
    // The 25th byte is needed because the 0x06 0x03 pair uses two bytes for one glyph, so 24
    // glyphs reach this far.
    names.push_back(0x77);
    m.put_wram(4, 0xD7A0, names);
    m.put_wram(4, 0xDC00, Bytes(0x320, 0x5A));
    m.ram(0xCBB7, {0x00});
    m.run("func_02_49e2");
    Bytes want = {'A', 'B', 'C', 'D', 'E', 0x20, 0xFC, 'F', 'G', 'H', 'I'};
    for (int i = 0; i < 12; i++) want.push_back(uint8_t(0x50 + i));
    want.push_back(0x77);
    EXPECT_EQ(m.glyphs(4, 0xDC00, 24), want) << "a 0x06 pair is one glyph";
    // 24 glyphs of 32 bytes end at 0xDEFF.
    EXPECT_EQ(m.wram(4, 0xDF00, 1), Bytes{0x5A});
    ASSERT_EQ(m.count("func_05b6"), 1u);
    EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x07);
}

// The field is drawn with the mask found, and the mask is cleared after.
TEST(TextFields, TextFieldMaskClearedAfter) {
    Glyphs m;
    m.map_wram_bank(4);
    m.put_wram(4, 0xD7A0, Bytes(0x18, 'A'));
    m.ram(0xCBB7, {0x00});
    // The mask is the second byte, 0xCBBA; 0x77 guards its neighbour against a clear that is too
    // wide.
    m.ram(0xCBB9, {0x77, 0xFF});
    m.run("func_02_49e2");
    EXPECT_EQ(m.glyphs(4, 0xDC00, 24), Bytes(24, uint8_t('A' ^ 0xFF)));
    EXPECT_EQ(m.bytes(0xCBB9, 2), Bytes({0x77, 0x00}));
}

// Bit 7 of the mode picks the buffer, 0xD7A0 or 0xD7C0, and the offset is added: mode 0x81 with
// 0x1F gives 0xD7DF. One entry takes the offset from 0xCBBE, the other from A; each case leaves
// the unused source at 0 so that a mix-up shows.
TEST(TextFields, BufferAddresses) {
    struct Case {
        uint8_t mode, position;
        bool by_position;
        uint8_t a;
        uint16_t hl;
    } cases[] = {
        {0x00, 0x03, true, 0x00, 0xD7A3}, {0x80, 0x13, true, 0x00, 0xD7D3}, {0x81, 0x00, false, 0x1F, 0xD7DF},
        {0x02, 0x00, false, 0x05, 0xD7A5},
    };
    for (const Case& k : cases) {
        Machine m;
        m.ram(0xCBB7, {k.mode});
        m.ram(0xCBBE, {k.position});
        m.set([&](GBContext* x) { x->a = k.a; });
        m.run(k.by_position ? "func_02_49f7" : "func_02_49fa");
        EXPECT_EQ(m.hl(), k.hl);
    }
}

// The screen cell of the cursor and the sprites of both layouts.
TEST(TextFields, CursorCellsAndSprites) {
    struct Case {
        const char* what;
        // The cursor has its row in the high nibble and its column in the low one. On the button
        // row the option sets the sprites' x.
        uint8_t mode, cursor, option, position;
        // The cell counts the gaps between column groups: name column 6 becomes 8, code column 8
        // becomes 9. The grid sprites' x is 0x20 + 8 * the cell's column, so cell 8 gives 0x60.
        uint8_t cell;
        // The third sprite marks the text position. In a name its x is 0x58 + 8 * position. A code
        // has ten positions to a line with a gap of 8 after the fifth: position 9 is 0x38 + 72 + 8
        // = 0x88, and position 10 starts the second line at 0x38.
        Bytes sprites; // y, x, tile, attributes
    } cases[] = {
        {"name, first cell", 0x00, 0x00, 0x00, 0x00, 0x00,
         {0x3A, 0x20, 0x2C, 0x02, 0x38, 0x20, 0x2A, 0x81, 0x1A, 0x58, 0x2C, 0x82}},
        {"name, column 6", 0x00, 0x06, 0x00, 0x02, 0x08,
         {0x3A, 0x60, 0x2C, 0x02, 0x38, 0x60, 0x2A, 0x81, 0x1A, 0x68, 0x2C, 0x82}},
        {"name, row 4 column 11", 0x00, 0x4B, 0x00, 0x04, 0x4D,
         {0x7A, 0x88, 0x2C, 0x02, 0x78, 0x88, 0x2A, 0x81, 0x1A, 0x78, 0x2C, 0x82}},
        {"name, OK button", 0x00, 0x52, 0x02, 0x01, 0x52,
         {0x8A, 0x80, 0x2C, 0x01, 0x8A, 0x88, 0x2C, 0x01, 0x1A, 0x60, 0x2C, 0x82}},
        {"name, row 1 column 3", 0x00, 0x13, 0x00, 0x03, 0x13,
         {0x4A, 0x38, 0x2C, 0x02, 0x48, 0x38, 0x2A, 0x81, 0x1A, 0x70, 0x2C, 0x82}},
        {"name, move-left button", 0x00, 0x50, 0x00, 0x00, 0x50,
         {0x8A, 0x20, 0x2C, 0x01, 0x8A, 0x28, 0x2C, 0x01, 0x1A, 0x58, 0x2C, 0x82}},
        {"name, move-right button", 0x00, 0x51, 0x01, 0x02, 0x51,
         {0x8A, 0x38, 0x2C, 0x01, 0x8A, 0x40, 0x2C, 0x01, 0x1A, 0x68, 0x2C, 0x82}},
        {"code, position 9", 0x80, 0x50, 0x00, 0x09, 0x50,
         {0x8A, 0x20, 0x2C, 0x01, 0x8A, 0x28, 0x2C, 0x01, 0x12, 0x88, 0x2C, 0x02}},
        {"code, column 8", 0x80, 0x18, 0x00, 0x00, 0x19,
         {0x4A, 0x68, 0x2C, 0x02, 0x48, 0x68, 0x2A, 0x81, 0x12, 0x38, 0x2C, 0x02}},
        {"code, column 7", 0x81, 0x07, 0x00, 0x05, 0x07,
         {0x3A, 0x58, 0x2C, 0x02, 0x38, 0x58, 0x2A, 0x81, 0x12, 0x68, 0x2C, 0x02}},
        {"code, quit button, position 0x13", 0x80, 0x50, 0x02, 0x13, 0x50,
         {0x8A, 0x5C, 0x2C, 0x01, 0x8A, 0x64, 0x2C, 0x01, 0x22, 0x88, 0x2C, 0x02}},
        {"code, position 4", 0x80, 0x50, 0x00, 0x04, 0x50,
         {0x8A, 0x20, 0x2C, 0x01, 0x8A, 0x28, 0x2C, 0x01, 0x12, 0x58, 0x2C, 0x02}},
        {"code, position 14", 0x80, 0x50, 0x01, 0x0E, 0x50,
         {0x8A, 0x38, 0x2C, 0x01, 0x8A, 0x40, 0x2C, 0x01, 0x22, 0x58, 0x2C, 0x02}},
        {"code, position 10", 0x80, 0x50, 0x03, 0x0A, 0x50,
         {0x8A, 0x80, 0x2C, 0x01, 0x8A, 0x88, 0x2C, 0x01, 0x22, 0x38, 0x2C, 0x02}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        {
            Machine m;
            m.ram(0xCBB7, {k.mode});
            m.ram(0xCBBC, {k.cursor});
            // DE is loaded only to show that the routine preserves it.
            m.set([](GBContext* x) { x->d = 0x12, x->e = 0x34; });
            m.run("func_02_47bb");
            EXPECT_EQ(m.a(), k.cell);
            EXPECT_EQ(m.bc() >> 8, k.cursor & 0xF0);
            EXPECT_EQ(m.de(), 0x1234);
        }
        Machine m;
        m.ram(0xCBB7, {k.mode});
        m.ram(0xCBBC, {k.cursor, k.option, k.position});
        m.ram(0xCB00, Bytes(0x10, 0x00));
        // This is the fill offset into the sprite buffer at 0xCB00. From 0, three sprites of four
        // bytes leave it at 12.
        m.write(0xFF9D, {0x00});
        m.run(k.mode & 0x80 ? "func_02_483e" : "func_02_47de");
        EXPECT_EQ(m.hram(0xFF9D), k.sprites.size());
        EXPECT_EQ(m.bytes(0xCB00, k.sprites.size()), k.sprites);
        EXPECT_EQ(m.read(uint16_t(0xCB00 + k.sprites.size())), 0x00) << "nothing past the lists";
    }
}

} // namespace
