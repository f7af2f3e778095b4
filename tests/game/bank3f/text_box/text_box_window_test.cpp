// The text box's placement on the map, the background saved under it, the
// empty box and the upload of its five rows.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/game/bank3f/text_box/text_box_machine.h"

namespace {

using text_box::Machine;
using namespace text_box;

// Placement: rounding to the nearest tile, the row table, the map's wrap at
// 32 rows, the copy's bank by the subscreen, the view's column.
TEST(TextBoxWindow, Placement) {
    struct Case {
        uint8_t cam_y, cam_x, origin_y, origin_x, position, subscreen;
        uint8_t bank;
        uint16_t copy, vram;
        uint8_t column;
    } cases[] = {
        {3, 0, 0, 0, 0, 0, 3, 0xD820, 0x9820, 0},          // y 3 rounds to row 0
        {4, 3, 0, 4, 0, 0, 3, 0xD840, 0x9840, 1},          // y 4 to row 1, x 3 + 4 to column 1
        {0x80, 0x2C, 0x90, 0x10, 2, 0, 3, 0xDB46, 0x9980, 8},
        {0x20, 0xFC, 0xC0, 0x00, 3, 0, 3, 0xDA00, 0x9900, 0}, // map rows wrap; x 0xFC + 4 wraps to 0
        {0x00, 0x08, 0x00, 0xF0, 1, 1, 4, 0xD0A1, 0x98A0, 31}, // a subscreen's copy in WRAM bank 4
        {0x00, 0x00, 0x00, 0x00, 6, 0, 3, 0xD860, 0x9860, 0},
        {0x00, 0x00, 0x00, 0x00, 4, 0, 3, 0xD960, 0x9960, 0},
        {0x00, 0x00, 0x00, 0x00, 5, 0, 3, 0xD8C0, 0x98C0, 0},
        // sums past 0xFF wrap, their carry not added: 0x103 is pixel 3, tile 0
        {0x83, 0x83, 0x80, 0x80, 0, 0, 3, 0xDA30, 0x9820, 0},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(kCameraY, {c.cam_y});
        m.write(kCameraX, {c.cam_x});
        m.write(kOrigin, {c.origin_y, c.origin_x});
        m.write(kPosition, {c.position});
        m.write(kSubscreen, {c.subscreen});
        m.write(kFlags, {0x01});
        m.write(kSpeed, {2});
        // The box's text, entry 0 of group 0, at offset 0 (1C:7382) of the
        // index at 1C:5C00: the start leaves B = 0 and L = 0x82, sharing no
        // bit with the subscreen's kind.
        m.put_rom(0x1C, 0x5C00, {0x00, 0x04});
        m.put_rom(0x1C, 0x6000, {0x00, 0x00});
        m.put_rom(0x1C, 0x7382, {0x41, 0x01});
        ASSERT_TRUE(m.run("func_3f_4ea1").ok);
        SCOPED_TRACE(int(c.position));
        EXPECT_EQ(m.w7word(kTextPointer), 0x7382);
        EXPECT_EQ(m.w7(kCopyBank), c.bank);
        EXPECT_EQ(m.w7word(kCopyAddress), c.copy);
        EXPECT_EQ(m.w7word(kVramAddress), c.vram);
        EXPECT_EQ(m.w7(kColumn), c.column);
        EXPECT_EQ(m.w7(0xD0C4), 0x66);
        EXPECT_EQ(m.w7(kCharDelay), 4);
        EXPECT_EQ(m.w7(0xD0C8), 3);
    }
}

// The text index pointer by the text variant, then the text is started.
TEST(TextBoxWindow, IndexSelectedBeforeTheText) {
    Machine m;
    m.put_rom(0x3F, 0x5012, {0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0x44, 0, 0});
    m.write(kVariant, {2});
    m.write(kFlags, {0x01});
    m.watch("func_3f_5024");
    ASSERT_TRUE(m.run("func_3f_4ea1").ok);
    EXPECT_EQ(m.wram(7, 0xD0F0, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x00}));
    ASSERT_EQ(m.calls_of("func_3f_5024").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3f_5024")[0].wram_bank, 7);
}

// The palette by the flags: bit 0 none, bit 4 before bit 2, bit 2 alone
// with the glyph attribute 0x81.
TEST(TextBoxWindow, Palette) {
    struct Case {
        uint8_t flags;
        int header; // -1 = none
        uint8_t attribute;
    } cases[] = {
        {0x00, 0x0E, 0x80}, {0x10, 0xBD, 0x80}, {0x14, 0xBD, 0x80},
        {0x04, 0x0D, 0x81}, {0x15, -1, 0x80},   {0x08, 0x0E, 0x80},
    };
    for (const Case& c : cases) {
        Machine m;
        m.write(kFlags, {c.flags});
        m.watch("func_04e7");
        ASSERT_TRUE(m.run("func_3f_4ea1").ok);
        SCOPED_TRACE(int(c.flags));
        std::vector<gbx::Call> loads = m.calls_of("func_04e7");
        if (c.header < 0) {
            EXPECT_TRUE(loads.empty());
        } else {
            ASSERT_EQ(loads.size(), 1u);
            EXPECT_EQ(loads[0].a, c.header);
        }
        EXPECT_EQ(m.w7(kGlyphAttr), c.attribute);
        EXPECT_EQ(m.read(kFlags), c.flags);
    }
}

uint8_t cell(int row, int column, bool attribute) {
    return uint8_t(row * 32 + column + (attribute ? 0x55 : 0));
}

// The save: six rows, each wrapping on both sides within its 32 columns,
// from the room's copy in WRAM bank 3 or a subscreen's in bank 4.
TEST(TextBoxWindow, BackgroundSaveWraps) {
    struct Case {
        uint8_t bank;
        uint16_t base;
        int first_row, source_column;
        uint8_t column;
    } cases[] = {{3, 0xD800, 4, 5, 30}, {4, 0xD000, 26, 29, 0}};
    for (const Case& c : cases) {
        Machine m;
        std::vector<uint8_t> tiles(0x400), attrs(0x400);
        for (int r = 0; r < 32; r++)
            for (int k = 0; k < 32; k++) {
                tiles[r * 32 + k] = cell(r, k, false);
                attrs[r * 32 + k] = cell(r, k, true);
            }
        m.put_wram(c.bank, c.base, tiles);
        m.put_wram(c.bank, uint16_t(c.base + 0x400), attrs);
        m.set7(kCopyBank, {c.bank});
        uint16_t copy = uint16_t(c.base + 32 * c.first_row + c.source_column);
        m.set7(kCopyAddress, {uint8_t(copy), uint8_t(copy >> 8)});
        m.set7(kColumn, {c.column});
        ASSERT_TRUE(m.run("func_3f_510c").ok);
        EXPECT_EQ(m.wram_bank(), 7);
        std::vector<uint8_t> window = m.wram(7, 0xD000, 0xC0), window_attrs = m.wram(7, 0xD100, 0xC0);
        for (int r = 0; r < 6; r++)
            for (int k = 0; k < 32; k++) {
                int to = r * 32 + (c.column + k) % 32;
                int row = c.first_row + r, col = (c.source_column + k) % 32;
                ASSERT_EQ(window[to], cell(row, col, false)) << r << "," << k;
                ASSERT_EQ(window_attrs[to], cell(row, col, true)) << r << "," << k;
            }
    }
}

// The fill: rows 0-4, the 18 columns from the view's column + 1, wrapping;
// row 5 and the other columns keep what they had.
TEST(TextBoxWindow, FillWraps) {
    for (uint8_t column : {uint8_t(0), uint8_t(30), uint8_t(31)}) {
        Machine m;
        m.set7(0xD000, std::vector<uint8_t>(0xC0, 0x11));
        m.set7(0xD100, std::vector<uint8_t>(0xC0, 0x22));
        m.set7(kColumn, {column});
        ASSERT_TRUE(m.run("func_3f_5179").ok);
        std::vector<uint8_t> t = m.wram(7, 0xD000, 0xC0), a = m.wram(7, 0xD100, 0xC0);
        for (int r = 0; r < 6; r++)
            for (int k = 0; k < 32; k++) {
                bool in_box = r < 5 && ((k - column - 1 + 64) % 32) < 18;
                ASSERT_EQ(t[r * 32 + k], in_box ? 0x02 : 0x11) << int(column) << ":" << r << "," << k;
                ASSERT_EQ(a[r * 32 + k], in_box ? 0x80 : 0x22) << int(column) << ":" << r << "," << k;
            }
    }
}

// The upload: five rows of both planes, split at the end of the map into
// two parts each (four copies), never row 5.
TEST(TextBoxWindow, Upload) {
    struct Case {
        uint8_t base;
        uint16_t vram;
        size_t copies;
    } cases[] = {{0x98, 0x9B60, 2}, {0x98, 0x9B80, 4}, {0x9C, 0x9FE0, 4}, {0x9C, 0x9B80, 2}};
    for (const Case& c : cases) {
        Machine m;
        std::vector<uint8_t> t(0xC0), a(0xC0);
        for (int i = 0; i < 0xC0; i++) {
            t[i] = uint8_t(i);
            a[i] = uint8_t(0xFF - i);
        }
        m.set7(0xD000, t);
        m.set7(0xD100, a);
        m.write(kMapBase, {c.base});
        m.set7(kVramAddress, {uint8_t(c.vram), uint8_t(c.vram >> 8)});
        m.put_vram(0, 0x9800, std::vector<uint8_t>(0x800, 0xEE));
        m.put_vram(1, 0x9800, std::vector<uint8_t>(0x800, 0xEE));
        m.watch("func_0566");
        m.flags(false, false, false, true); // a carry from the caller is not added to the map's end
        ASSERT_TRUE(m.run("func_3f_51a2").ok);
        SCOPED_TRACE(c.vram);
        EXPECT_EQ(m.calls_of("func_0566").size(), c.copies);
        uint16_t map = uint16_t(c.base << 8);
        std::vector<uint8_t> v0 = m.vram(0, 0x9800, 0x800), v1 = m.vram(1, 0x9800, 0x800);
        size_t written = 0;
        for (int i = 0; i < 0xA0; i++) {
            uint16_t to = uint16_t(map + ((c.vram - map + i) & 0x3FF));
            if (c.vram < map || c.vram >= map + 0x400) to = uint16_t(c.vram + i); // outside this map: no wrap
            ASSERT_EQ(v0[to - 0x9800], t[i]) << i;
            ASSERT_EQ(v1[to - 0x9800], a[i]) << i;
        }
        for (uint8_t b : v0) written += b != 0xEE;
        EXPECT_LE(written, 0xA0u);
    }
}

// With the LCD on, both planes are queued as VBlank jobs: the tiles from
// D000 to VRAM bank 0, the attributes from D100 to bank 1.
TEST(TextBoxWindow, UploadQueuedWithTheLcdOn) {
    Machine m;
    m.write(0xFF40, {0x91});
    m.write(0xFFA3, {0x00});
    m.write(kMapBase, {0x98});
    m.set7(kVramAddress, {0x60, 0x98});
    ASSERT_TRUE(m.run("func_3f_51a2").ok);
    EXPECT_EQ(m.hram(0xFFA3), 0x10);
    std::vector<uint8_t> jobs = m.bytes(0xC400, 16);
    EXPECT_EQ(std::vector<uint8_t>(jobs.begin() + 1, jobs.begin() + 8),
              (std::vector<uint8_t>{0x07, 0xD0, 0x00, 0x60, 0x98, 0x60, 0x09}));
    EXPECT_EQ(std::vector<uint8_t>(jobs.begin() + 9, jobs.end()),
              (std::vector<uint8_t>{0x07, 0xD1, 0x00, 0x61, 0x98, 0x61, 0x09}));
}

} // namespace
