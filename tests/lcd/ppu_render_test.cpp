// Pictures drawn from hand-made VRAM/OAM scenes: background, window,
// sprites, priorities and palettes on the three flavours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "lcd/ppu_pixels.h"
#include "lcd_machine.h"

namespace {

constexpr uint8_t kSolid1 = 1, kSolid2 = 2, kSolid3 = 3;

// Tiles 1-3 solid in their own colour index, in bank 0 at 0x8000.
void solid_tiles(LcdMachine& m) {
    // A tile takes 16 bytes, so 0x8010 is tile 1. Tile 0 is left as it is: video memory starts
    // zeroed, so map entries that a test doesn't set draw colour index 0.
    m.fill_tile(0, 0x8010, 1);
    m.fill_tile(0, 0x8020, 2);
    m.fill_tile(0, 0x8030, 3);
}

// Each scroll pair draws a whole frame, and all 160 x 144 pixels are held against the formula that
// built the tiles and the map. Wrong pixels are counted, so a broken scroll gives one failure per
// pair and not thousands.
TEST(LcdPicture, BackgroundScrollWrapsAround) {
    // Tile t, column c, row y has colour index (t ^ (c + 3y)) & 3.
    LcdMachine m;
    for (unsigned t = 0; t < 256; ++t)
        for (unsigned y = 0; y < 8; ++y) {
            uint8_t row[8];
            // The factor 3 shifts the ramp from row to row, so a slip in either direction changes
            // the colour. Only the low two bits of the tile number reach the pixel.
            for (unsigned c = 0; c < 8; ++c) row[c] = static_cast<uint8_t>((t ^ (c + 3 * y)) & 3);
            m.set_tile_row(0, 0x8000 + t * 16, y, row);
        }
    // The sum is cut to 8 bits: column 31 of row 31 gives 217 + 93 + 961 = 1271, stored as 247.
    // The expected picture below calls the same function, so map and check can't drift apart.
    auto map_tile = [](unsigned tx, unsigned ty) { return static_cast<uint8_t>(tx * 7 + ty * 3 + (tx * ty)); };
    for (unsigned ty = 0; ty < 32; ++ty)
        for (unsigned tx = 0; tx < 32; ++tx) m.vram[0x1800 + ty * 32 + tx] = map_tile(tx, ty);
    // 0xE4 is 11 10 01 00 in bits, which maps each colour index to the same shade. That is what
    // lets shade() be compared with a colour index here and in the other DMG tests that write it.
    m.write(0xFF47, 0xE4);

    const std::pair<uint8_t, uint8_t> scrolls[] = {{0, 0}, {5, 3}, {250, 200}, {255, 255}, {96, 130}};
    for (const auto& [scx, scy] : scrolls) {
        m.write(0xFF43, scx);
        m.write(0xFF42, scy);
        m.draw_frame(0x91);
        int wrong = 0;
        for (int y = 0; y < 144; ++y)
            for (int x = 0; x < 160; ++x) {
                const unsigned X = (x + scx) & 255, Y = (y + scy) & 255;
                // For SCX 5, SCY 3 the top left pixel is map position (5, 3) in tile 0: (0 ^ (5 +
                // 9)) & 3 = 2.
                const unsigned expect = (map_tile(X / 8, Y / 8) ^ ((X & 7) + 3 * (Y & 7))) & 3;
                wrong += m.shade(x, y) != expect;
            }
        EXPECT_EQ(wrong, 0) << "SCX " << int(scx) << " SCY " << int(scy);
    }
}

TEST(LcdPicture, WindowLineCounterSkipsHiddenLines) {
    // Window tile row r, line y encodes its window line 8r+y in pixels 0-3.
    LcdMachine m;
    for (unsigned r = 0; r < 32; ++r) {
        for (unsigned y = 0; y < 8; ++y) {
            const unsigned line = r * 8 + y;
            uint8_t row[8] = {static_cast<uint8_t>(line & 3), static_cast<uint8_t>((line >> 2) & 3),
                              static_cast<uint8_t>((line >> 4) & 3), static_cast<uint8_t>((line >> 6) & 3),
                              3, 3, 3, 3};
            m.set_tile_row(0, 0x8000 + (100 + r) * 16, y, row);
        }
        // The window map is the one at 0x9C00, chosen by bit 6 of LCDC. The background map at
        // 0x9800 stays zero, so wherever the window is absent the screen shows colour 0.
        for (unsigned c = 0; c < 32; ++c) m.vram[0x1C00 + r * 32 + c] = static_cast<uint8_t>(100 + r);
    }
    m.write(0xFF47, 0xE4);
    m.write(0xFF4A, 10);
    m.write(0xFF4B, 7 + 16);
    m.restart(0xF1);
    m.run_to_line(50);
    m.write(0xFF40, 0xD1); // hide
    m.run_to_line(60);
    m.write(0xFF40, 0xF1); // show again
    while (!m.ppu->frame_ready) m.tick(4);

    // Puts the two-bit pixels back together: 1, 3, 1, 1 gives 1 + 12 + 16 + 64 = 93. The window
    // starts at x 16, so these are its pixels 0-3.
    auto window_line_at = [&](int y) {
        return m.shade(16, y) | m.shade(17, y) << 2 | m.shade(18, y) << 4 | m.shade(19, y) << 6;
    };
    for (int y = 0; y < 144; ++y) {
        const bool shown = (y >= 10 && y < 50) || y >= 60;
        if (!shown) {
            EXPECT_EQ(m.shade(20, y), 0) << "line " << y;
            continue;
        }
        EXPECT_EQ(m.shade(15, y), 0) << "window starts at WX - 7, line " << y;
        EXPECT_EQ(m.shade(20, y), 3) << "line " << y;
        EXPECT_EQ(window_line_at(y), y < 50 ? y - 10 : y - 20) << "line " << y;
    }
    EXPECT_EQ(m.ppu->window_line, 40 + 84);
}

// WX 3 puts the window's left edge at x -4, so its first four pixels are cut off and pixel 4 lands
// on x 0. Pixels 0-3 of the tile are 0, so a window that wrongly started with its pixel 0 would
// show up at once.
TEST(LcdPicture, WindowLeftOfTheScreenEdge) {
    LcdMachine m;
    const uint8_t row[8] = {0, 0, 0, 0, 1, 2, 3, 1};
    for (unsigned y = 0; y < 8; ++y) m.set_tile_row(0, 0x8050, y, row);
    // Every map entry names tile 5, whose rows are alike, so the three lines checked below must
    // look the same.
    for (unsigned i = 0; i < 1024; ++i) m.vram[0x1C00 + i] = 5;
    m.write(0xFF47, 0xE4);
    m.write(0xFF4B, 3);
    m.draw_frame(0xF1);
    for (int y : {0, 77, 143}) {
        EXPECT_EQ(m.shade(0, y), 1) << "x 0 shows window pixel 4";
        EXPECT_EQ(m.shade(1, y), 2);
        EXPECT_EQ(m.shade(2, y), 3);
        EXPECT_EQ(m.shade(3, y), 1);
        EXPECT_EQ(m.shade(4, y), 0) << "next window tile";
    }
}

TEST(LcdPicture, SpriteOverSpritePriority) {
    struct Case {
        Flavour flavour;
        uint8_t opri;
        int overlap; // colour index where OAM 5 (X 20) and OAM 2 (X 24) overlap
    };
    // Only the CGB with opri 0 goes by OAM index, so OAM 2 wins there. In the other three cases
    // the smaller X wins, which is OAM 5.
    const Case cases[] = {
        {Flavour::Dmg, 1, 1}, {Flavour::Compat, 1, 1}, {Flavour::Cgb, 1, 1}, {Flavour::Cgb, 0, 2}};
    for (const Case& c : cases) {
        LcdMachine m(c.flavour);
        solid_tiles(m);
        const uint8_t left3_right0[8] = {0, 0, 0, 0, 3, 3, 3, 3};
        for (unsigned y = 0; y < 8; ++y) m.set_tile_row(0, 0x8040, y, left3_right0);
        m.write(0xFF48, 0xE4);
        m.ppu->opri = c.opri;
        // A sprite's screen column is its X less 8: OAM 5 covers 12-19 and OAM 2 covers 16-23.
        // They overlap on 16-19, so column 17 is the contested one, while 13 and 21 each belong to
        // one sprite.
        m.set_sprite(5, 16, 20, 1, 0);
        m.set_sprite(2, 16, 24, 2, 0);
        m.set_sprite(7, 32, 50, 2, 0); // same X: the lower OAM index wins
        m.set_sprite(3, 32, 50, 1, 0);
        // OAM 0 covers columns 72-79 and OAM 1 covers 74-81. OAM 0 has both the smaller X and the
        // lower index, yet its pixel 2 at column 74 is colour 0, so OAM 1's colour 2 must come
        // through there.
        m.set_sprite(0, 48, 80, 4, 0); // transparent left half
        m.set_sprite(1, 48, 82, 2, 0);
        m.draw_frame(0x93);
        const int f = static_cast<int>(c.flavour);
        EXPECT_EQ(m.shade(13, 0), 1) << f;
        EXPECT_EQ(m.shade(17, 0), c.overlap) << f;
        EXPECT_EQ(m.shade(21, 0), 2) << f;
        EXPECT_EQ(m.shade(45, 16), 1) << f;
        EXPECT_EQ(m.shade(74, 32), 2) << "transparent pixel lets the next sprite through " << f;
        EXPECT_EQ(m.shade(76, 32), 3) << f;
    }
}

// One solid sprite lies over a background of a single colour index. A pixel inside the sprite
// tells who won, and one outside it tells what the background alone looks like.
TEST(LcdPicture, SpriteAgainstBackgroundPriority) {
    struct Case {
        const char* why;
        Flavour flavour;
        uint8_t lcdc_bg, bg_index, bg_attr, sprite_flags;
        bool sprite_shows;
    };
    const Case cases[] = {
        {"DMG: over colour 0 even behind", Flavour::Dmg, 1, 0, 0, 0x80, true},
        {"DMG: in front of colour 3", Flavour::Dmg, 1, 3, 0, 0x00, true},
        {"DMG: behind colour 3", Flavour::Dmg, 1, 3, 0, 0x80, false},
        {"DMG: background off, behind still shows", Flavour::Dmg, 0, 3, 0, 0x80, true},
        {"compat: behind colour 3", Flavour::Compat, 1, 3, 0, 0x80, false},
        {"compat: attributes are not read", Flavour::Compat, 1, 3, 0x80, 0x00, true},
        {"CGB: in front", Flavour::Cgb, 1, 3, 0x00, 0x00, true},
        {"CGB: tile priority bit", Flavour::Cgb, 1, 3, 0x80, 0x00, false},
        {"CGB: tile priority over colour 0", Flavour::Cgb, 1, 0, 0x80, 0x00, true},
        {"CGB: sprite behind", Flavour::Cgb, 1, 3, 0x00, 0x80, false},
        {"CGB: master priority off", Flavour::Cgb, 0, 3, 0x80, 0x80, true},
    };
    for (const Case& c : cases) {
        LcdMachine m(c.flavour);
        solid_tiles(m);
        m.fill_tile(0, 0x8100, c.bg_index);
        for (unsigned i = 0; i < 1024; ++i) {
            m.vram[0x1800 + i] = 0x10;
            // The same map position in bank 1 holds the CGB attributes. They are filled in on all
            // flavours, so the compatibility case with 0x80 proves that the byte is ignored there.
            m.vram[0x3800 + i] = c.bg_attr;
        }
        m.write(0xFF47, 0xE4);
        m.write(0xFF48, 0xE4);
        m.set_sprite(0, 16, 16, 1, c.sprite_flags);
        m.draw_frame(static_cast<uint8_t>(0x92 | c.lcdc_bg));
        // Bit 0 of LCDC means two things: on the DMG a clear bit blanks the background, on a
        // native CGB it only takes away the background's priority and the tiles are still drawn.
        const bool bg_drawn = c.lcdc_bg || c.flavour == Flavour::Cgb;
        const int expected = c.sprite_shows ? 1 : (bg_drawn ? c.bg_index : 0);
        EXPECT_EQ(m.shade(10, 3), expected) << c.why;
        EXPECT_EQ(m.shade(20, 3), bg_drawn ? c.bg_index : 0) << c.why;
    }
}

TEST(LcdPicture, TallSpritesAndFlips) {
    LcdMachine m;
    m.fill_tile(0, 0x8140, 1); // tile 0x14
    m.fill_tile(0, 0x8150, 2); // tile 0x15
    const uint8_t last[8] = {3, 3, 3, 3, 3, 3, 3, 3};
    // Only the last row of tile 0x15 has colour 3. It marks the bottom edge of the tall sprite, so
    // the test can see where a vertical flip puts it.
    m.set_tile_row(0, 0x8150, 7, last);
    // The ramp differs at both ends. Flipped it reads 0, 3, 3, 3, 3, 3, 2, 1 over columns 72-79.
    const uint8_t ramp[8] = {1, 2, 3, 3, 3, 3, 3, 0};
    for (unsigned y = 0; y < 8; ++y) m.set_tile_row(0, 0x8060, y, ramp);
    m.write(0xFF48, 0xE4);
    m.set_sprite(0, 16, 8, 0x15, 0x00);   // lines 0-15, x 0-7
    m.set_sprite(1, 16, 40, 0x15, 0x40);  // vertical flip
    m.set_sprite(2, 16, 80, 0x06, 0x20);  // horizontal flip of the ramp
    m.set_sprite(3, 48, 100, 0x14, 0x00); // tile 0x14 also covers 0x15 below
    // 0x97 is 0x93 with bit 2 set, which makes sprites 16 lines tall.
    m.draw_frame(0x97);
    EXPECT_EQ(m.shade(0, 0), 1);
    EXPECT_EQ(m.shade(0, 7), 1);
    EXPECT_EQ(m.shade(0, 8), 2);
    EXPECT_EQ(m.shade(0, 15), 3);
    EXPECT_EQ(m.shade(0, 16), 0);
    EXPECT_EQ(m.shade(32, 0), 3) << "flipped top row is the last row of 0x15";
    EXPECT_EQ(m.shade(32, 1), 2);
    EXPECT_EQ(m.shade(32, 8), 1);
    EXPECT_EQ(m.shade(72, 0), 0);
    EXPECT_EQ(m.shade(73, 0), 3);
    EXPECT_EQ(m.shade(78, 0), 2);
    EXPECT_EQ(m.shade(79, 0), 1);
    EXPECT_EQ(m.shade(92, 32), 1);
    EXPECT_EQ(m.shade(92, 40), 2);

    // 8x8: the vertical flip reads the tile's own rows backwards.
    m.fill_tile(0, 0x8070, 1);
    m.set_tile_row(0, 0x8070, 0, last);
    m.set_sprite(4, 80, 120, 0x07, 0x40);
    m.draw_frame(0x93);
    EXPECT_EQ(m.shade(112, 64), 1);
    EXPECT_EQ(m.shade(112, 71), 3);
}

// Both flavours draw the same memory. The native CGB must follow the attribute bytes, while
// compatibility mode must draw each tile unflipped from bank 0, so every check has two expected
// values.
TEST(LcdPicture, BackgroundAttributesAndBanks) {
    for (Flavour flavour : {Flavour::Cgb, Flavour::Compat}) {
        LcdMachine m(flavour);
        const bool cgb = flavour == Flavour::Cgb;
        // Tile 0x10: bank 0 row 0 is a ramp, other rows 2; bank 1 solid 3.
        m.fill_tile(0, 0x8100, 2);
        const uint8_t ramp[8] = {1, 2, 2, 2, 2, 2, 2, 3};
        m.set_tile_row(0, 0x8100, 0, ramp);
        m.fill_tile(1, 0x8100, 3);
        m.fill_tile(0, 0x8010, 1);
        m.fill_tile(1, 0x8010, 3);
        for (unsigned i = 0; i < 1024; ++i) m.vram[0x1800 + i] = 0x10;
        m.vram[0x3800 + 0] = 0x20; // map (0,0): horizontal flip
        m.vram[0x3800 + 1] = 0x40; // map (1,0): vertical flip
        m.vram[0x3800 + 2] = 0x08; // map (2,0): bank 1 tile data
        m.write(0xFF47, 0xE4);
        m.write(0xFF48, 0xE4);
        m.set_sprite(0, 32, 8, 1, 0x08); // bank-1 tile in CGB native only
        m.draw_frame(0x93);
        // The ramp of row 0 starts with 1 and ends with 3, so a horizontal flip swaps the values
        // at columns 0 and 7.
        EXPECT_EQ(m.shade(0, 0), cgb ? 3 : 1);
        EXPECT_EQ(m.shade(7, 0), cgb ? 1 : 3);
        EXPECT_EQ(m.shade(8, 0), cgb ? 2 : 1);
        EXPECT_EQ(m.shade(8, 7), cgb ? 1 : 2);
        EXPECT_EQ(m.shade(15, 7), cgb ? 3 : 2);
        EXPECT_EQ(m.shade(16, 3), cgb ? 3 : 2);
        EXPECT_EQ(m.shade(0, 16), cgb ? 3 : 1);
    }
}

TEST(LcdPicture, TenSpritesPerLine) {
    LcdMachine m;
    solid_tiles(m);
    m.write(0xFF48, 0xE4);
    m.set_sprite(0, 0, 8, 1, 0); // never on screen, not counted
    // Sprites 12 columns apart and 8 wide never overlap, so each has a column of its own, 12i + 2,
    // where its absence would show background.
    for (int i = 1; i <= 11; ++i) m.set_sprite(i, 16, static_cast<uint8_t>(8 + 12 * i), 1, 0);
    m.draw_frame(0x93);
    // Sprite 10 is visible only if OAM 0, at Y 0, took none of the ten places on the line.
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(m.shade(12 * i + 2, 4), 1) << "OAM " << i;
    EXPECT_EQ(m.shade(12 * 11 + 2, 4), 0) << "eleventh sprite on the line is dropped";
}

// The same three map entries are drawn under both tile addressing modes. Tile 0x80 lies at 0x8800
// in either, while 0x7F and 0 move between the blocks and change colour.
TEST(LcdPicture, SignedTileAddressing) {
    LcdMachine m;
    m.fill_tile(0, 0x8800, 1);
    m.fill_tile(0, 0x97F0, 2);
    m.fill_tile(0, 0x87F0, 3);
    m.fill_tile(0, 0x9000, 3);
    m.vram[0x1800] = 0x80;
    m.vram[0x1801] = 0x7F;
    m.vram[0x1802] = 0x00;
    m.write(0xFF47, 0xE4);
    // With bit 4 of LCDC clear the tile number is signed and counts from 0x9000: 0x80 is -128, so
    // its data is at 0x9000 - 0x800 = 0x8800.
    m.draw_frame(0x81);
    EXPECT_EQ(m.shade(0, 0), 1);
    EXPECT_EQ(m.shade(8, 0), 2) << "tile 0x7F at 0x97F0";
    EXPECT_EQ(m.shade(16, 0), 3) << "tile 0 at 0x9000";
    m.draw_frame(0x91);
    EXPECT_EQ(m.shade(0, 0), 1);
    EXPECT_EQ(m.shade(8, 0), 3);
    EXPECT_EQ(m.shade(16, 0), 0);
}

TEST(LcdPicture, PalettesOnAllThreeFlavours) {
    struct Case {
        const char* why;
        Flavour flavour;
        uint8_t bgp, obp1;
        int bg_shade;      // framebuffer value of the background pixel
        uint16_t bg_color;
        int obj_shade;
        uint16_t obj_color;
    };
    // The background pixel has index 2 and the sprite pixel index 1. BGP 0x1B turns 2 into (0x1B
    // >> 4) & 3 = 1, and OBP1 0x0C turns 1 into (0x0C >> 2) & 3 = 3. The native CGB uses neither
    // register and keeps the raw indices.
    const Case cases[] = {
        {"DMG shades", Flavour::Dmg, 0xE4, 0x0C, 2, 0x2A66, 3, 0x0841},
        {"DMG shades reversed", Flavour::Dmg, 0x1B, 0xE4, 1, 0x32EE, 1, 0x32EE},
        {"compatibility: shade picks the colour of palette 0", Flavour::Compat, 0x1B, 0x0C, 1, 0x1111, 3, 0x4444},
        {"CGB native: raw index, palette from attributes", Flavour::Cgb, 0x1B, 0x0C, 2, 0x5555, 1, 0x6666},
    };
    for (const Case& c : cases) {
        LcdMachine m(c.flavour);
        solid_tiles(m);
        for (unsigned i = 0; i < 1024; ++i) {
            m.vram[0x1800 + i] = 2;
            m.vram[0x3800 + i] = 5;
        }
        // Each entry is the one that a single rule should reach. In compatibility mode background
        // shade 1 takes palette 0, colour 1, and an OBP1 sprite of shade 3 takes object palette 1,
        // colour 3. The native CGB takes background palette 5, colour 2, and object palette 6,
        // colour 1.
        m.set_palette_color(false, 0, 1, 0x1111);
        m.set_palette_color(false, 5, 2, 0x5555);
        m.set_palette_color(true, 1, 3, 0x4444);
        m.set_palette_color(true, 6, 1, 0x6666);
        m.write(0xFF47, c.bgp);
        m.write(0xFF49, c.obp1);
        m.set_sprite(0, 16, 8, 1, 0x16); // OBP1, CGB palette 6
        m.draw_frame(0x93);
        EXPECT_EQ(m.shade(20, 0), c.bg_shade) << c.why;
        EXPECT_EQ(m.color(20, 0), c.bg_color) << c.why;
        EXPECT_EQ(m.shade(0, 0), c.obj_shade) << c.why;
        EXPECT_EQ(m.color(0, 0), c.obj_color) << c.why;
    }
}

TEST(LcdPicture, BackgroundEnableBit) {
    // DMG: colour BGP & 3 everywhere, no window; CGB native: both still drawn.
    for (Flavour flavour : {Flavour::Dmg, Flavour::Cgb}) {
        LcdMachine m(flavour);
        solid_tiles(m);
        for (unsigned i = 0; i < 1024; ++i) {
            m.vram[0x1800 + i] = 2;
            m.vram[0x1C00 + i] = 3;
        }
        // 0xE7 maps index 0 to shade 3, so a blanked DMG background is dark and can't be confused
        // with tile 2.
        m.write(0xFF47, 0xE7);
        // WX 87 starts the window at column 80, so x 10 samples the background and x 100 the
        // window.
        m.write(0xFF4B, 87);
        m.draw_frame(0xF0);
        const bool cgb = flavour == Flavour::Cgb;
        EXPECT_EQ(m.shade(10, 10), cgb ? 2 : 3);
        EXPECT_EQ(m.shade(100, 10), cgb ? 3 : 3);
        EXPECT_EQ(m.color(10, 10), cgb ? 0x7FFF : 0x0841);
    }
}

TEST(LcdPicture, PaletteRewrittenOnEveryLine) {
    // A raster palette effect: new colours in each HBlank, so each line shows
    // its own, on top of the colours kept for a picture.
    for (Flavour flavour : {Flavour::Dmg, Flavour::Compat, Flavour::Cgb}) {
        LcdMachine m(flavour);
        solid_tiles(m);
        for (unsigned i = 0; i < 1024; ++i) m.vram[0x1800 + i] = static_cast<uint8_t>(1 + i % 3);
        m.write(0xFF47, 0xE4);
        m.restart(0x91);
        for (int line = 0; line < 144; ++line) {
            m.run_to_line(line + 1 < 144 ? line + 1 : 144);
            if (line == 143) break;
            // In HBlank of `line`, for the next one.
            const uint8_t bgp = static_cast<uint8_t>(line % 2 ? 0xE4 : 0x1B);
            m.write(0xFF47, bgp);
            // 0x82 selects byte 2 of background palette memory, the low byte of palette 0, colour
            // 1, and sets auto-increment, so the second write to FF69 reaches the high byte.
            m.write(0xFF68, 0x82);
            const uint16_t colour = static_cast<uint16_t>(line * 100);
            m.write(0xFF69, static_cast<uint8_t>(colour));
            m.write(0xFF69, static_cast<uint8_t>(colour >> 8));
        }
        for (int y = 1; y < 144; ++y) {
            const int index = 1 + (y / 8 * 32) % 3; // tile of column 0 on line y
            const uint8_t bgp = (y - 1) % 2 ? 0xE4 : 0x1B;
            const int shade = (bgp >> (2 * index)) & 3;
            switch (flavour) {
            case Flavour::Dmg: EXPECT_EQ(m.shade(0, y), shade) << "line " << y; break;
            case Flavour::Compat:
                EXPECT_EQ(m.shade(0, y), shade) << "line " << y;
                // Only colour 1 of palette 0 is rewritten, so the colour is checked just where the
                // shade selects it.
                if (shade == 1) {
                    EXPECT_EQ(m.color(0, y), (y - 1) * 100) << "line " << y;
                }
                break;
            default:
                EXPECT_EQ(m.shade(0, y), index) << "line " << y;
                if (index == 1) {
                    EXPECT_EQ(m.color(0, y), (y - 1) * 100) << "line " << y;
                }
                break;
            }
        }
    }
}

TEST(LcdPicture, ArgbConversion) {
    // Each 5-bit channel is scaled by 255 / 31 and rounded down: 1 gives 8, and 16 gives 4080 / 31
    // = 131, or 0x83. Red is in the low bits of the source word but above green and blue in the
    // result. Bit 15 has no effect.
    const std::pair<uint16_t, uint32_t> cases[] = {
        {0x0000, 0xFF000000}, {0x7FFF, 0xFFFFFFFF}, {0x001F, 0xFFFF0000}, {0x03E0, 0xFF00FF00},
        {0x7C00, 0xFF0000FF}, {0x0001, 0xFF080000}, {0x0010, 0xFF830000}, {0x8000, 0xFF000000},
    };
    for (const auto& [rgb555, argb] : cases) EXPECT_EQ(ppu_rgb555_to_argb(rgb555), argb) << std::hex << rgb555;

    // The whole-frame conversion equals the per-channel formula for every
    // word, with the CPU's widest lanes and with the narrow ones.
    auto formula = [](uint32_t c) {
        return 0xFF000000u | ((c & 31) * 255 / 31) << 16 | (((c >> 5) & 31) * 255 / 31) << 8 | ((c >> 10) & 31) * 255 / 31;
    };
    auto frame = std::make_unique<GBPpu>();
    for (void (*convert)(GBPpu*) : {convert_to_rgb, convert_to_rgb_narrow}) {
        int wrong_words = 0;
        // A frame holds 23,040 pixels, so three frames cover all 65,536 words. The last one runs
        // past the end and wraps back to small words, which the mask in the check below allows
        // for.
        for (uint32_t base = 0; base < 0x10000; base += GB_LCD_PIXELS) {
            for (int i = 0; i < GB_LCD_PIXELS; ++i) frame->color_framebuffer[i] = static_cast<uint16_t>(base + i);
            convert(frame.get());
            for (int i = 0; i < GB_LCD_PIXELS; ++i)
                wrong_words += frame->rgb_framebuffer[i] != formula((base + i) & 0x7FFF);
        }
        EXPECT_EQ(wrong_words, 0);
    }

    LcdMachine m(Flavour::Cgb);
    // Video memory is all zero, so every pixel is colour 0 of palette 0, and one palette entry
    // paints the whole frame red.
    m.set_palette_color(false, 0, 0, 0x001F);
    m.draw_frame(0x91);
    int wrong = 0;
    for (int i = 0; i < GB_LCD_PIXELS; ++i) wrong += m.ppu->rgb_framebuffer[i] != 0xFFFF0000u;
    EXPECT_EQ(wrong, 0);

    // With the switch off a green frame is drawn: the 15-bit buffer must turn green while the ARGB
    // buffer keeps the red of the frame before. The switch is global, so it is set back before the
    // checks for the tests that follow.
    zorv_rgb_framebuffer_enabled = 0;
    m.set_palette_color(false, 0, 0, 0x03E0);
    m.draw_frame(0x91);
    zorv_rgb_framebuffer_enabled = 1;
    EXPECT_EQ(m.ppu->rgb_framebuffer[0], 0xFFFF0000u) << "conversion switched off";
    EXPECT_EQ(m.ppu->color_framebuffer[0], 0x03E0);
}

// Random scenes (STAT sources and LYC too) and mid-frame register and OAM
// writes, drawn once strictly dot by dot (an open trace file keeps every
// shortcut off) and once in uneven chunks, short ones as a running CPU
// makes and long ones as a halted one, with the runs and late drawing. At
// every write, and wherever both have put out what they passed, the records
// must be equal.
TEST(LcdPicture, SpanPathMatchesDotByDot) {
    // The fixed seed repeats the same scenes in each run, so the scene number in a failure is
    // enough to find it again. An extra or missing draw from rng changes all that comes after it.
    std::mt19937 rng(12345);
    auto byte = [&] { return static_cast<uint8_t>(rng()); };
    struct Write {
        uint32_t dot;
        uint16_t address; // 0xFE00-0xFE9F: OAM, as the bus writes it after a catch-up
        uint8_t value;
    };
    const uint16_t registers[] = {0xFF40, 0xFF42, 0xFF43, 0xFF47, 0xFF4A, 0xFF4B, 0xFF69,
                                  0xFF48, 0xFF49, 0xFE00, 0xFF41, 0xFF45};
    for (int scene = 0; scene < 60; ++scene) {
        // Flavours go round by threes and sprite-free scenes by fours, so twelve scenes meet each
        // pairing. The cast relies on the enumerators being numbered 0 to 2.
        const Flavour flavour = static_cast<Flavour>(scene % 3);
        LcdMachine a(flavour), b(flavour);
        const bool with_sprites = scene % 4 != 3;
        std::vector<uint8_t> vram(16384), palettes(128), oam(160);
        for (auto& v : vram) v = byte();
        for (auto& v : palettes) v = byte();
        // Sprites crowd a few bands of lines, where ten are selected.
        for (int i = 0; i < 160; i += 4) {
            oam[i] = static_cast<uint8_t>(16 + (rng() % 3) * 40 + rng() % 12);
            oam[i + 1] = static_cast<uint8_t>(rng() % 176);
            oam[i + 2] = byte();
            oam[i + 3] = byte();
        }
        // Bit 7 is forced on here and in the mid-frame writes, because switching the LCD off would
        // break up the 70,224-dot frame that the loop counts on.
        uint8_t lcdc = static_cast<uint8_t>((byte() | 0x80) & (with_sprites ? 0xFF : 0xFD));
        const uint8_t scx = byte(), scy = byte(), bgp = byte(), wy = static_cast<uint8_t>(rng() % 150);
        const uint8_t wx = static_cast<uint8_t>(rng() % 170);
        // STAT sources as a scene's handlers would want them (none in some).
        const uint8_t stat = scene % 5 ? static_cast<uint8_t>(byte() & 0x78) : 0, lyc = static_cast<uint8_t>(rng() % 154);
        std::vector<Write> writes;
        for (int i = 0; i < 40; ++i) {
            Write w{static_cast<uint32_t>(rng() % 70224), registers[rng() % 12], byte()};
            if (w.address == 0xFF40) w.value = static_cast<uint8_t>((w.value | 0x80) & (with_sprites ? 0xFF : 0xFD));
            // 0xFE00 in the register list only stands for OAM as a whole; the byte that is really
            // written is drawn here, up to 0xFE9F.
            if (w.address == 0xFE00) w.address = static_cast<uint16_t>(0xFE00 + rng() % 160);
            writes.push_back(w);
        }
        // The loop below takes the writes in order of dot. Writes on the same dot may land in any
        // order, but both machines get them in that one order.
        std::sort(writes.begin(), writes.end(), [](const Write& x, const Write& y) { return x.dot < y.dot; });
        for (LcdMachine* m : {&a, &b}) {
            std::copy(vram.begin(), vram.end(), m->vram.begin());
            std::copy(oam.begin(), oam.end(), m->oam.begin());
            for (int i = 0; i < 64; ++i) {
                m->ppu->bg_palette_ram[i] = palettes[i];
                m->ppu->obj_palette_ram[i] = palettes[64 + i];
            }
            m->ppu->opri = flavour == Flavour::Cgb ? scene & 1 : 1;
            m->write(0xFF43, scx);
            m->write(0xFF42, scy);
            m->write(0xFF47, bgp);
            m->write(0xFF4A, wy);
            m->write(0xFF4B, wx);
            m->write(0xFF41, stat);
            m->write(0xFF45, lyc);
            // Points palette writes at byte 0 with auto-increment, so the random writes to FF69
            // walk through background palette memory.
            m->write(0xFF68, 0x80);
            m->restart(lcdc);
        }
        std::FILE* trace = std::fopen("/dev/null", "w");
        ASSERT_NE(trace, nullptr);
        a.ctx->ppu_trace_file = trace;
        // Machine b may still owe pixels, so it is flushed first; a draws each dot as it comes.
        // The whole record is compared byte for byte, frame buffers and counters included, and
        // then the I/O registers.
        auto same = [&](const char* where) {
            ppu_flush_pixels(b.ppu, b.ctx.get());
            ASSERT_EQ(std::memcmp(a.ppu, b.ppu, sizeof(GBPpu)), 0) << "scene " << scene << " " << where;
            ASSERT_EQ(std::memcmp(a.io.data(), b.io.data(), a.io.size()), 0) << "scene " << scene << " " << where;
        };
        uint32_t now = 0;
        size_t next = 0;
        while (now < 70224) {
            const uint32_t stop = next < writes.size() ? writes[next].dot : 70224;
            while (now < stop) {
                const uint32_t chunk = rng() % 4 ? 2 + rng() % 40 : 1 + rng() % 1200;
                // The chunk is cut at the next write, so that both machines have reached exactly
                // the same dot when the write is made.
                const uint32_t n = std::min<uint32_t>(stop - now, chunk);
                b.tick(n);
                for (uint32_t k = 0; k < n; ++k) a.tick(1);
                now += n;
                // The comparison flushes b, so it is made after only about one chunk in sixteen.
                // Comparing each time would never let late pixels pile up across several calls.
                if (rng() % 16 == 0) same("between writes");
            }
            for (; next < writes.size() && writes[next].dot == now; ++next) {
                const Write& w = writes[next];
                if (w.address < 0xFF00) {
                    // The OAM byte is changed directly in memory, so pixels already passed must be
                    // drawn first or they would see the new sprite data.
                    ppu_flush_pixels(b.ppu, b.ctx.get());
                    a.oam[w.address - 0xFE00] = b.oam[w.address - 0xFE00] = w.value;
                } else {
                    a.write(w.address, w.value);
                    b.write(w.address, w.value);
                }
                same("after a write");
            }
        }
        a.ctx->ppu_trace_file = nullptr;
        std::fclose(trace);
        same("at the end");
    }
}

TEST(LcdPicture, PixelsPassedAreDrawnBeforeVramChanges) {
    // Drawing may put passed pixels into the frame buffers late; a flush (the
    // bus's catch-up before HDMA) must draw them from the VRAM they saw.
    LcdMachine m(Flavour::Cgb);
    m.fill_tile(0, 0x8000, 1);
    m.restart(0x91);
    m.run_to_line(5);
    while (m.ppu->mode != 3 || m.ppu->pixel_x < 40) m.tick(2);
    // A precondition of the test: if no pixels were pending, the flush would have nothing to do
    // and the check would prove nothing.
    ASSERT_GT(m.ppu->mode3_dots, 0) << "nothing was left to draw late";
    const int split = m.ppu->pixel_x;
    ppu_flush_pixels(m.ppu, m.ctx.get());
    m.fill_tile(0, 0x8000, 2); // as a general-purpose HDMA block would
    m.run_to_line(6);
    for (int x = 0; x < 160; ++x) ASSERT_EQ(m.shade(x, 5), x < split ? 1 : 2) << x;
}

TEST(LcdPicture, PublicSpanDrawsLikeSingleDots) {
    // The exported span renderer across tile edges, without moving the counters.
    for (Flavour flavour : {Flavour::Dmg, Flavour::Compat, Flavour::Cgb}) {
        LcdMachine m(flavour);
        std::mt19937 rng(7);
        for (auto& v : m.vram) v = static_cast<uint8_t>(rng());
        for (int i = 0; i < 64; ++i) m.ppu->bg_palette_ram[i] = static_cast<uint8_t>(rng());
        m.write(0xFF43, 13);
        m.write(0xFF42, 200);
        m.write(0xFF47, 0x9C);
        m.draw_frame(0x91);
        std::vector<uint16_t> drawn(m.ppu->color_framebuffer + 40 * 160, m.ppu->color_framebuffer + 41 * 160);
        std::vector<uint8_t> shades(m.ppu->framebuffer + 40 * 160, m.ppu->framebuffer + 41 * 160);
        std::fill(m.ppu->color_framebuffer + 40 * 160, m.ppu->color_framebuffer + 41 * 160, 0);
        // The span renderer takes its place from the record, so line, column and window state are
        // set by hand. Afterwards ly goes back to 144, where draw_frame stopped.
        m.ppu->ly = 40;
        m.ppu->pixel_x = 0;
        m.ppu->window_active = 0;
        ppu_render_background_span(m.ppu, m.ctx.get(), 160);
        m.ppu->ly = 144;
        EXPECT_EQ(m.ppu->pixel_x, 0);
        EXPECT_EQ(std::vector<uint16_t>(m.ppu->color_framebuffer + 40 * 160, m.ppu->color_framebuffer + 41 * 160),
                  drawn);
        EXPECT_EQ(std::vector<uint8_t>(m.ppu->framebuffer + 40 * 160, m.ppu->framebuffer + 41 * 160), shades);
    }
}

#if defined(QUENVALE_AVX2_TILES)
TEST(LcdPicture, TileRowsWideAndNarrowAgree) {
    // Random tiles, attributes on the CGB (both banks, either flip, all eight
    // palettes), palettes with bit 15 set, random monochrome palettes,
    // sprites, scrolls and a window: on every flavour the wide tile rows draw
    // what the table path draws, pixel by pixel.
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no wide lanes on this CPU";
    // The switch is global to the program, so its value is kept and put back at the end for the
    // other tests.
    const bool was = ppu_pixels::g_wide_tiles;
    struct Scene {
        uint8_t scx, scy, wx, wy, lcdc;
    };
    const Scene scenes[] = {{0, 0, 200, 0, 0x91},   {3, 250, 200, 0, 0x81},  {255, 17, 7 + 45, 30, 0xF3},
                            {133, 96, 7 + 3, 100, 0xB7}, {250, 5, 7, 0, 0xE1}};
    std::mt19937 rng(58);
    for (const Flavour flavour : {Flavour::Dmg, Flavour::Compat, Flavour::Cgb})
    for (const Scene& scene : scenes) {
        SCOPED_TRACE(flavour == Flavour::Dmg ? "DMG" : flavour == Flavour::Compat ? "compatibility" : "CGB");
        std::vector<uint16_t> colours[2];
        std::vector<uint8_t> shades[2];
        LcdMachine m(flavour);
        for (auto& v : m.vram) v = static_cast<uint8_t>(rng());
        for (int i = 0; i < 64; ++i) m.ppu->bg_palette_ram[i] = m.ppu->obj_palette_ram[i] = static_cast<uint8_t>(rng());
        for (uint16_t reg : {0xFF47, 0xFF48, 0xFF49}) m.write(reg, static_cast<uint8_t>(rng()));
        for (int i = 0; i < 10; ++i)
            m.set_sprite(i, static_cast<uint8_t>(16 + rng() % 150), static_cast<uint8_t>(rng() % 176),
                         static_cast<uint8_t>(rng()), static_cast<uint8_t>(rng()));
        m.write(0xFF43, scene.scx);
        m.write(0xFF42, scene.scy);
        m.write(0xFF4B, scene.wx);
        m.write(0xFF4A, scene.wy);
        for (int wide = 0; wide < 2; ++wide) {
            ppu_pixels::g_wide_tiles = wide;
            // The second frame draws with the palettes' tables built.
            for (int frame = 0; frame < 2; ++frame) m.draw_frame(scene.lcdc, 456);
            colours[wide].assign(m.ppu->color_framebuffer, m.ppu->color_framebuffer + 160 * 144);
            shades[wide].assign(m.ppu->framebuffer, m.ppu->framebuffer + 160 * 144);
        }
        EXPECT_EQ(colours[1], colours[0]) << "LCDC " << std::hex << int(scene.lcdc) << " SCX " << std::dec
                                          << int(scene.scx);
        EXPECT_EQ(shades[1], shades[0]) << "LCDC " << std::hex << int(scene.lcdc);
        // Runs that start and end inside tiles, as register writes cut them.
        for (const auto& [x, count] : std::vector<std::pair<int, int>>{{0, 1}, {3, 5}, {5, 30}, {17, 64}, {0, 159},
                                                                       {1, 159}, {100, 60}, {159, 1}}) {
            std::vector<uint16_t> run_colours[2];
            std::vector<uint8_t> run_shades[2];
            for (int wide = 0; wide < 2; ++wide) {
                ppu_pixels::g_wide_tiles = wide;
                for (int pass = 0; pass < 2; ++pass) {
                    // Both buffers are refilled before each pass, so old output can't pass for
                    // new. 9 is no shade, so a pixel that one path writes outside the run, or
                    // leaves out inside it, shows as a difference.
                    std::fill(m.ppu->color_framebuffer + 70 * 160, m.ppu->color_framebuffer + 71 * 160, 0x7FFF);
                    std::fill(m.ppu->framebuffer + 70 * 160, m.ppu->framebuffer + 71 * 160, 9);
                    m.ppu->ly = 70;
                    m.ppu->pixel_x = static_cast<uint16_t>(x);
                    m.ppu->window_active = 0;
                    ppu_render_background_span(m.ppu, m.ctx.get(), count);
                }
                run_colours[wide].assign(m.ppu->color_framebuffer + 70 * 160, m.ppu->color_framebuffer + 71 * 160);
                run_shades[wide].assign(m.ppu->framebuffer + 70 * 160, m.ppu->framebuffer + 71 * 160);
            }
            m.ppu->ly = 144;
            m.ppu->pixel_x = 0;
            EXPECT_EQ(run_colours[1], run_colours[0]) << "run from " << x << ", " << count << " pixels";
            EXPECT_EQ(run_shades[1], run_shades[0]) << "run from " << x << ", " << count << " pixels";
        }
    }
    ppu_pixels::g_wide_tiles = was;
}

TEST(LcdPicture, SpriteRunsWideAndNarrowAgree) {
    // Lines of up to ten selected sprites (slots naming no OAM entry, rows
    // outside the sprite, both heights, every flag, X off either edge, ties
    // in X) drawn as runs that start and end anywhere: the wide sprite fetch
    // and lanes draw what the narrow ones draw, in OAM order and X order.
    if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no wide lanes on this CPU";
    const bool was = ppu_pixels::g_wide_tiles;
    std::mt19937 rng(91);
    const std::pair<int, int> runs[] = {{0, 160}, {0, 1}, {0, 7}, {3, 9}, {5, 30}, {17, 64}, {40, 17},
                                        {1, 159}, {100, 60}, {152, 8}, {159, 1}, {9, 31}};
    for (const Flavour flavour : {Flavour::Dmg, Flavour::Compat, Flavour::Cgb})
    for (int line = 0; line < 40; ++line) {
        const char* name = flavour == Flavour::Dmg ? "DMG" : flavour == Flavour::Compat ? "compat" : "CGB";
        SCOPED_TRACE(testing::Message() << name << " line " << line);
        LcdMachine m(flavour);
        for (auto& v : m.vram) v = static_cast<uint8_t>(rng());
        for (auto& v : m.oam) v = static_cast<uint8_t>(rng());
        for (int i = 0; i < 64; ++i) m.ppu->bg_palette_ram[i] = m.ppu->obj_palette_ram[i] = static_cast<uint8_t>(rng());
        for (uint16_t reg : {0xFF47, 0xFF48, 0xFF49, 0xFF42, 0xFF43}) m.write(reg, static_cast<uint8_t>(rng()));
        GBPpu& p = *m.ppu;
        // Written straight into the record, with the LCD, sprites and background on. Tile
        // addressing, background map and sprite height are random, and odd lines are always tall.
        p.lcdc = static_cast<uint8_t>(0x83 | (rng() & 0x1C) | (line & 1 ? 0x04 : 0));
        p.opri = static_cast<uint8_t>(line & 2 ? 1 : 0);
        p.ly = 70;
        p.window_active = 0;
        // Since LCDC was not set through a register write, the height has to be brought into line
        // with bit 2 by hand.
        p.sprite_height = p.lcdc & 0x04 ? 16 : 8;
        // The first lines' ten sprites all in OAM and on the screen: every
        // slot chosen for a whole line.
        const bool all_in = line < 8;
        p.sprites = static_cast<uint8_t>(line < 8 ? 10 : 1 + rng() % 10);
        for (int i = 0; i < 10; ++i) {
            // About one slot in eight names an entry from 40 to 49, past the 40 that OAM holds,
            // except on the first eight lines.
            p.sprite_oam_index[i] = static_cast<uint8_t>(all_in || rng() % 8 ? rng() % 40 : 40 + rng() % 10);
            // Some share an X; most rows land inside the sprite.
            p.sprite_x[i] = static_cast<uint8_t>(i && rng() % 5 == 0 ? p.sprite_x[i - 1]
                                                 : all_in           ? 8 + rng() % 153
                                                                    : rng() % 176);
            p.sprite_y[i] = static_cast<uint8_t>(70 + 16 - (rng() % 8 ? rng() % p.sprite_height : rng() % 40));
        }
        for (const auto& [x, count] : runs) {
            std::vector<uint16_t> colours[2];
            std::vector<uint8_t> shades[2];
            for (int wide = 0; wide < 2; ++wide) {
                ppu_pixels::g_wide_tiles = wide;
                std::fill(p.color_framebuffer + 70 * 160, p.color_framebuffer + 71 * 160, 0x7FFF);
                std::fill(p.framebuffer + 70 * 160, p.framebuffer + 71 * 160, 9);
                p.pixel_x = static_cast<uint16_t>(x);
                // The flavour is a template argument of the renderer, so each one needs its own
                // call; the record alone does not select it.
                switch (flavour) {
                case Flavour::Dmg: ppu_pixels::render_run<PpuFlavour::Dmg>(m.ppu, m.ctx.get(), count, true); break;
                case Flavour::Compat:
                    ppu_pixels::render_run<PpuFlavour::Compat>(m.ppu, m.ctx.get(), count, true);
                    break;
                case Flavour::Cgb:
                    ppu_pixels::render_run<PpuFlavour::CgbNative>(m.ppu, m.ctx.get(), count, true);
                    break;
                }
                colours[wide].assign(p.color_framebuffer + 70 * 160, p.color_framebuffer + 71 * 160);
                shades[wide].assign(p.framebuffer + 70 * 160, p.framebuffer + 71 * 160);
            }
            EXPECT_EQ(colours[1], colours[0]) << "run from " << x << ", " << count << " pixels";
            EXPECT_EQ(shades[1], shades[0]) << "run from " << x << ", " << count << " pixels";
        }
    }
    ppu_pixels::g_wide_tiles = was;
}
#endif

} // namespace
