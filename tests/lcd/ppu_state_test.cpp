// Reset state of the three flavours, the compatibility palettes, and the
// checks that keep a loaded image from driving the unit out of its buffers.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "lcd/compat_palettes.h"
#include "lcd_machine.h"

namespace {

using Palette = std::array<uint16_t, 4>;

// Each palette takes eight bytes, four colours of two bytes with the low byte first, so colour 2
// of palette 1 comes from bytes 12 and 13. The caller must pass RAM that reaches at least to the
// end of the palette asked for.
Palette palette_at(const uint8_t* ram, int palette) {
    Palette p{};
    for (int c = 0; c < 4; ++c) p[c] = static_cast<uint16_t>(ram[palette * 8 + c * 2] | ram[palette * 8 + c * 2 + 1] << 8);
    return p;
}

TEST(LcdState, ResetOnEachFlavour) {
    // The 15-bit and 32-bit colours are listed separately because one is not a plain multiple of
    // the other: in 0x67DC green is 30, and 30 * 8 gives 0xF0, while the 32-bit value holds 0xF8.
    struct Case {
        Flavour flavour;
        uint8_t dma, opri_io;
        uint16_t color;
        uint32_t argb;
    };
    const Case cases[] = {
        {Flavour::Dmg, 0xFF, 0xFF, 0x67DC, 0xFFE0F8D0},
        {Flavour::Compat, 0x00, 0xFF, 0x67DC, 0xFFE0F8D0},
        {Flavour::Cgb, 0x00, 0xFE, 0x7FFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        LcdMachine m(c.flavour);
        const int f = static_cast<int>(c.flavour);
        EXPECT_EQ(m.read(0xFF40), 0x91) << f;
        EXPECT_EQ(m.read(0xFF41), 0x81) << f;
        EXPECT_EQ(m.read(0xFF44), 0x91) << f;
        EXPECT_EQ(m.read(0xFF46), c.dma) << f;
        EXPECT_EQ(m.read(0xFF47), 0xFC) << f;
        EXPECT_EQ(m.read(0xFF68), 0xC0) << f;
        // The raw I/O bytes are checked as well as the bus reads, so the stored copy and the value
        // a program sees must agree from the start.
        EXPECT_EQ(m.io[0x41], 0x81) << f;
        EXPECT_EQ(m.io[0x44], 0x91) << f;
        EXPECT_EQ(m.io[0x46], c.dma) << f;
        EXPECT_EQ(m.io[0x68], 0xC0) << f;
        EXPECT_EQ(m.io[0x6C], c.opri_io) << f;
        EXPECT_EQ(m.ppu->mode, 1u) << f;
        EXPECT_EQ(m.ppu->mode_cycles, 4u) << f;
        // Mismatches are summed over the whole screen, so a bad fill gives one failure with a
        // count instead of one for each pixel.
        int wrong = 0;
        for (int i = 0; i < GB_LCD_PIXELS; ++i)
            wrong += m.ppu->color_framebuffer[i] != c.color || ppu_get_framebuffer(m.ppu)[i] != c.argb ||
                     m.ppu->framebuffer[i] != 0;
        EXPECT_EQ(wrong, 0) << f;
    }

    LcdMachine cgb(Flavour::Cgb);
    // The index is written with bit 7 clear, so the position is set by hand on each pass. Even
    // bytes are 0xFF and odd bytes 0x7F, which makes every colour 0x7FFF, white.
    for (int i = 0; i < 64; ++i) {
        cgb.write(0xFF68, static_cast<uint8_t>(i));
        cgb.write(0xFF6A, static_cast<uint8_t>(i));
        ASSERT_EQ(cgb.read(0xFF69), i & 1 ? 0x7F : 0xFF) << i;
        ASSERT_EQ(cgb.read(0xFF6B), i & 1 ? 0x7F : 0xFF) << i;
    }
    LcdMachine dmg(Flavour::Dmg);
    EXPECT_EQ(palette_at(dmg.ppu->bg_palette_ram, 0), (Palette{0, 0, 0, 0}));

    // Without a context: DMG defaults.
    GBPpu alone{};
    ppu_init(&alone);
    EXPECT_EQ(alone.dma, 0xFF);
    EXPECT_EQ(alone.opri, 1);
    // Checking the last pixel shows that the fill ran to the end of the buffer.
    EXPECT_EQ(alone.rgb_framebuffer[GB_LCD_PIXELS - 1], 0xFFE0F8D0u);
    EXPECT_EQ(alone.sprite_height, 8);
}

// Drawing keeps the registers it began with, in the record's order.
TEST(LcdState, DrawingLatchesItsRegisters) {
    LcdMachine m(Flavour::Dmg);
    m.restart(0x93);
    // The values all differ from one another and from 0x93, so two registers latched in the wrong
    // order cannot go unnoticed.
    const uint8_t regs[][2] = {{0x42, 0x21}, {0x43, 0x35}, {0x47, 0xE4}, {0x48, 0xD2}, {0x49, 0x1B},
                               {0x4A, 0x50}, {0x4B, 0x67}};
    for (const auto& r : regs) m.write(static_cast<uint16_t>(0xFF00 + r[0]), r[1]);
    m.run_to_line(5);
    // The OAM scan takes the first 80 dots of a line, so the 81st is the first one in mode 3.
    m.tick(81); // one dot into drawing
    ASSERT_EQ(m.ppu->mode, 3u);
    const uint8_t expected[8] = {0x93, 0x21, 0x35, 0xE4, 0xD2, 0x1B, 0x50, 0x67};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(m.ppu->mode3_latch[i], expected[i]) << i;
}

// Builds a 32 KiB image whose title bytes add up to the wanted checksum, modulo 256. Only two
// title bytes are set: the fourth letter, and a first byte that makes up the difference. For 0xB3
// with 'B' (0x42) the first byte becomes 0x71.
std::vector<uint8_t> cartridge(uint8_t old_licensee, const char new_licensee[2], uint8_t checksum, char fourth) {
    std::vector<uint8_t> rom(0x8000);
    rom[0x137] = static_cast<uint8_t>(fourth);
    rom[0x134] = static_cast<uint8_t>(checksum - rom[0x137]);
    rom[0x144] = static_cast<uint8_t>(new_licensee[0]);
    rom[0x145] = static_cast<uint8_t>(new_licensee[1]);
    rom[0x14B] = old_licensee;
    return rom;
}

TEST(LcdState, CompatibilityPalettesFromTheHeader) {
    const Palette obj_default = {0x7FFF, 0x421F, 0x1CF2, 0x0000};
    const Palette bg_default = {0x7FFF, 0x1BEF, 0x6180, 0x0000};
    const Palette p8 = {0x7FFF, 0x42B5, 0x3DC8, 0x0000}, p9 = {0x7E74, 0x03FF, 0x0180, 0x0000};
    const Palette p16 = {0x7FFF, 0x01DF, 0x0112, 0x0000}, p18 = {0x7FFF, 0x03EA, 0x011F, 0x0000};
    const Palette p19 = {0x299F, 0x001A, 0x000C, 0x0000}, p22 = {0x7FFF, 0x7EEB, 0x001F, 0x7C00};
    // Starts with the last colour of p22, as a four-colour read beginning three entries into that
    // palette would. Palette starts therefore need not be multiples of four.
    const Palette p22_23 = {0x7C00, 0x7FFF, 0x3FFF, 0x7E00};
    struct Case {
        const char* why;
        std::vector<uint8_t> rom;
        Palette obj0, obj1, bg;
    };
    // An old licensee of 0x33 hands the decision to the two-character code, so "01" counts there
    // but not beside 0x02. Checksum 0xB3 is shared by several titles, and the fourth letter picks
    // among them. The short image has 0x14B bytes, so its last index is 0x14A, just before the old
    // licensee byte.
    const Case cases[] = {
        {"licensee 01, unique checksum", cartridge(0x01, "00", 0x88, 0), p9, p9, p9},
        {"new licensee 01", cartridge(0x33, "01", 0x88, 0), p9, p9, p9},
        {"new licensee 02 does not qualify", cartridge(0x33, "02", 0x88, 0), obj_default, obj_default, bg_default},
        {"other licensee does not qualify", cartridge(0x02, "01", 0x88, 0), obj_default, obj_default, bg_default},
        {"unknown checksum", cartridge(0x01, "00", 0x02, 0), obj_default, obj_default, bg_default},
        {"shared checksum, first letter", cartridge(0x01, "00", 0xB3, 'B'), p19, p22_23, p9},
        {"shared checksum, second occurrence", cartridge(0x01, "00", 0xB3, 'U'), p16, p16, p8},
        {"shared checksum, last entry", cartridge(0x01, "00", 0xB3, 'R'), p18, p22, p18},
        {"shared checksum, no letter matches", cartridge(0x01, "00", 0xB3, 'Z'), obj_default, obj_default, bg_default},
        {"header cut short", std::vector<uint8_t>(0x14B, 0x01), obj_default, obj_default, bg_default},
    };
    for (const Case& c : cases) {
        LcdMachine m(Flavour::Compat, c.rom);
        EXPECT_EQ(palette_at(m.ppu->obj_palette_ram, 0), c.obj0) << c.why;
        EXPECT_EQ(palette_at(m.ppu->obj_palette_ram, 1), c.obj1) << c.why;
        EXPECT_EQ(palette_at(m.ppu->bg_palette_ram, 0), c.bg) << c.why;
        // Only background palette 0 and object palettes 0 and 1 are filled from the header; the
        // others must stay zero.
        for (int p = 1; p < 8; ++p) EXPECT_EQ(palette_at(m.ppu->bg_palette_ram, p), (Palette{})) << c.why;
        for (int p = 2; p < 8; ++p) EXPECT_EQ(palette_at(m.ppu->obj_palette_ram, p), (Palette{})) << c.why;
    }
    // The same cartridge on DMG or in CGB native is not coloured this way.
    LcdMachine cgb(Flavour::Cgb, cartridge(0x01, "00", 0x88, 0));
    // This header gives p9 in the first case above, but here the palette keeps the white of a CGB
    // reset.
    EXPECT_EQ(palette_at(cgb.ppu->bg_palette_ram, 0), (Palette{0x7FFF, 0x7FFF, 0x7FFF, 0x7FFF}));
}

TEST(LcdState, EveryCompatibilityEntryStaysInsideItsTables) {
    for (int i = 0; i < COMPAT_CHECKSUM_COUNT; ++i) {
        // Only the low seven bits form the combination number. It is asserted to be in range
        // before it indexes the offset table on the next lines.
        const int combination = compat_palette_per_checksum[i] & 0x7F;
        ASSERT_LT(combination, COMPAT_COMBINATION_COUNT) << i;
        // A palette reads four entries from its offset, so 116 is the highest start that fits in
        // 120.
        for (int k = 0; k < 3; ++k) ASSERT_LE(compat_palette_combo_offsets[combination][k] + 4, 120) << i;
    }
}

TEST(LcdState, ValidityOfALoadedImage) {
    LcdMachine m;
    // The untouched state must pass first; otherwise the cases expecting false would prove nothing
    // about the field they change.
    EXPECT_TRUE(ppu_state_valid(m.ppu));
    struct Case {
        const char* why;
        void (*spoil)(GBPpu&);
        bool valid;
    };
    // Most limits are tried on both sides. Sprite indices count only below the sprite count: with
    // 3 sprites slot 2 is checked, with 2 it is ignored. While drawing, mode3_dots may equal
    // pixel_x but not exceed it, so 10 against 10 passes and 11 against 10 fails.
    const Case cases[] = {
        {"mode 4", [](GBPpu& p) { p.mode = 4; }, false},
        {"visible mode 4", [](GBPpu& p) { p.visible_mode = 4; }, false},
        {"scanline 154", [](GBPpu& p) { p.scanline = 154; }, false},
        {"ly 154", [](GBPpu& p) { p.ly = 154; }, false},
        {"ly 153", [](GBPpu& p) { p.ly = 153; }, true},
        {"pixel_x 161", [](GBPpu& p) { p.pixel_x = 161; }, false},
        {"pixel_x 160", [](GBPpu& p) { p.pixel_x = 160; }, true},
        {"11 sprites", [](GBPpu& p) { p.sprites = 11; }, false},
        {"OAM index 40 in use", [](GBPpu& p) { p.sprites = 3; p.sprite_oam_index[2] = 40; }, false},
        {"OAM index 40 unused", [](GBPpu& p) { p.sprites = 2; p.sprite_oam_index[2] = 40; }, true},
        {"sprite height 9", [](GBPpu& p) { p.sprite_height = 9; }, false},
        {"sprite height 16", [](GBPpu& p) { p.sprite_height = 16; }, true},
        {"drawing on a VBlank line", [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 150; }, false},
        {"drawing on line 143", [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 143; p.mode3_dots = 0; }, true},
        {"drawing owes pixels it has passed", [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 9; p.pixel_x = 10; p.mode3_dots = 10; }, true},
        {"drawing owes pixels it has not passed", [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 9; p.pixel_x = 10; p.mode3_dots = 11; }, false},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one change from leaking into the next.
        GBPpu copy = *m.ppu;
        c.spoil(copy);
        EXPECT_EQ(ppu_state_valid(&copy), c.valid) << c.why;
    }
}

TEST(LcdState, BadImagesStayInsideTheRecord) {
    // The drawing loops guard their own indices even for images the loader
    // would refuse; the bytes after the record must stay untouched.
    struct Guarded {
        GBPpu ppu;
        // A byte array needs no alignment, so it begins right behind the record and catches writes
        // up to 4096 bytes past its end.
        uint8_t guard[4096];
    };
    auto spoils = std::vector<void (*)(GBPpu&)>{
        [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 200; p.pixel_x = 3; },
        [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 143; p.pixel_x = 60000; },
        [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 100; p.sprites = 255; memset(p.sprite_oam_index, 255, 10); memset(p.sprite_x, 20, 10); },
        [](GBPpu& p) { p.mode = 3; p.ly = p.scanline = 100; p.sprites = 4; p.sprite_height = 0; p.window_line = 255; p.window_x = 250; p.window_active = 1; },
        [](GBPpu& p) { p.mode = 0; p.mode_cycles = 0xFFFFFFFF; p.hblank_dots = 0xFFFF; p.scanline = 250; },
        [](GBPpu& p) { p.mode = 1; p.mode_cycles = 0xFFFFFF00; p.scanline = 255; },
        [](GBPpu& p) { p.mode = 7; },
    };
    for (size_t i = 0; i < spoils.size(); ++i) {
        LcdMachine m(static_cast<Flavour>(i % 3));
        for (int k = 0; k < 160; ++k) m.oam[k] = static_cast<uint8_t>(k * 7);
        auto guarded = std::make_unique<Guarded>();
        // The record is copied from a working machine before it is spoiled, so everything else in
        // it, pointers included, stays usable.
        guarded->ppu = *m.ppu;
        memset(guarded->guard, 0xA5, sizeof guarded->guard);
        spoils[i](guarded->ppu);
        m.ppu = &guarded->ppu;
        // The machine and its context each hold a pointer to the unit, and both must move to the
        // guarded copy before the write and the ticks below.
        m.ctx->ppu = m.ppu;
        // 0xF7 turns on the display, background, window and 8x16 sprites together, so that all the
        // drawing paths can run.
        m.write(0xFF40, 0xF7);
        // A frame is 154 lines of 456 dots, 70224 in all; three of them give the bad values time
        // to work through every mode.
        m.tick(3 * 70224);
        int touched = 0;
        for (uint8_t b : guarded->guard) touched += b != 0xA5;
        EXPECT_EQ(touched, 0) << i;
    }
}

} // namespace
