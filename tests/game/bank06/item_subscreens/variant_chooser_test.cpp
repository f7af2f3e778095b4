// The item subscreen's variant chooser (the box, its icons and counts, the
// choice) and the page change's slide.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kState = 0xCBCD, kSubState = 0xCBCE, kPage = 0xCBCF, kGridCursor = 0xCBD0, kBgSelect = 0xCBBA,
                   kVariantCursor = 0xCBB5, kAssignSlot = 0xCBB6, kAssignId = 0xCBB7, kVariantCount = 0xCBB8,
                   kTimer = 0xCBBE, kBox = 0xCBBF, kOwned = 0xC696, kCounts = 0xC6B5, kVariant19 = 0xC6BE,
                   kVariant13 = 0xC6BF, kPressed = 0xC482, kHeld = 0xC481, kItems = 0xC680,
                   kShown = 0xCBBB, kLcdc = 0xC48B, kScx = 0xC48D, kWx = 0xC48F;

class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        Bytes words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {0x10, 0x7F});
        put_rom(1, 0x66D0, words);  // every copy group: one harmless record
        put_rom(1, 0x6926, words);
        put_rom(1, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        write(0xFF9D, {0x10});
        for (const char* name : {"func_05b6", "func_1839", "func_02_557c", "func_02_59ef", "func_02_563d",
                                 "func_3f_46fe"})
            watch(name);
    }
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    void press(uint8_t keys, int held = -1) { ram(kHeld, {uint8_t(held < 0 ? keys : held), keys, 0x00, 0x00}); }
    Bytes oam(size_t n) const { return ram_bytes(0xCB10, n); }
};

TEST(VariantChooser, Opening) {
    struct Case {
        uint8_t item, owned, count, stored, grid_cursor, cursor, width, offset;
    } cases[] = {
        {0x19, 0x15, 3, 2, 5, 1, 10, 0xAA}, {0x13, 0x15, 3, 4, 12, 2, 10, 0x0A}, {0x19, 0x03, 2, 0, 8, 0, 8, 0x0A},
        {0x13, 0x1F, 5, 3, 7, 3, 16, 0xAA}, {0x19, 0x1E, 4, 1, 0, 0, 16, 0xAA},
        // A stored variant not owned (a save's byte): the search ends, on the
        // first owned one.
        {0x19, 0x15, 3, 1, 5, 0, 10, 0xAA}, {0x13, 0x18, 2, 0xFF, 12, 0, 8, 0x0A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.item) << " " << int(c.owned) << " " << int(c.stored));
        Machine m;
        m.ram(kAssignId, {c.item});
        m.ram(kOwned, {c.owned});
        m.ram(kVariantCount, {c.count});
        m.ram(c.item == 0x19 ? kVariant19 : kVariant13, {c.stored});
        m.ram(c.item == 0x19 ? kVariant13 : kVariant19, {0x07});
        m.ram(kGridCursor, {c.grid_cursor});
        m.ram(kState, {2, 0});
        m.go("func_02_5704");
        EXPECT_EQ(m.byte(kVariantCursor), c.cursor);
        EXPECT_EQ(m.ram_bytes(kTimer, 5), (Bytes{1, c.width, 0, 1, c.offset}));
        EXPECT_EQ(m.byte(kSubState), 1);
    }
}

// Width first, two columns a step; then down to 4 rows; a step every second
// frame, the page image copied after each; 15 frames with 2 variants.
TEST(VariantChooser, BoxGrows) {
    Machine m;
    m.ram(kOwned, {0x11});
    m.ram(kVariantCount, {2});
    m.ram(kGridCursor, {5});
    m.ram(kState, {2, 1});
    m.ram(kTimer, {1, 8, 0, 1, 0xAA});
    m.put_wram(4, 0xD100, Bytes(0x100, 0x55));
    m.put_wram(4, 0xD500, Bytes(0x100, 0x55));
    std::vector<Bytes> boxes;
    int frame = 0;
    size_t copies = 0, icons = 0;
    while (m.byte(kSubState) == 1 && frame < 40) {
        frame++;
        m.go("func_02_5704");
        boxes.push_back(m.ram_bytes(kBox + 1, 3));
        copies += m.calls_of("func_05b6").size();
        icons += m.calls_of("func_02_59ef").size();
    }
    EXPECT_EQ(frame, 15);
    EXPECT_EQ(m.byte(kSubState), 2);
    EXPECT_EQ(boxes[0], (Bytes{2, 1, 0xA9}));
    EXPECT_EQ(boxes[6], (Bytes{8, 1, 0xA6}));
    EXPECT_EQ(boxes[8], (Bytes{8, 2, 0xA6}));
    EXPECT_EQ(boxes[14], (Bytes{8, 4, 0xA6}));
    EXPECT_EQ(copies, 8u);
    EXPECT_EQ(icons, 1u);
    // Columns 6-13 of rows 9-12, tile 0 with attribute 1 (the counts of
    // variants 0 and 4 in row 11); the row below untouched.
    for (int row = 9; row <= 13; row++) {
        SCOPED_TRACE(row);
        const uint16_t at = uint16_t(0xD000 + 0x20 * row);
        const Bytes tiles = m.wram(4, at + 5, 10), attrs = m.wram(4, at + 0x405, 10);
        const uint8_t t = row < 13 ? 0x00 : 0x55, a = row < 13 ? 0x01 : 0x55, d = row == 11 ? 0x10 : t;
        EXPECT_EQ(tiles, (Bytes{0x55, t, d, d, t, t, d, d, t, 0x55}));
        EXPECT_EQ(attrs, (Bytes{0x55, a, a, a, a, a, a, a, a, 0x55}));
    }
}

// The icons at the places of the owned variants, their counts in the box's
// third row, the cursor at its place.
TEST(VariantChooser, IconsAndCounts) {
    struct Case {
        uint8_t owned, count, grid_cursor, cursor;
        Bytes columns;
    } cases[] = {
        {0x15, 3, 5, 1, {6, 9, 12}}, {0x11, 2, 9, 0, {7, 11}}, {0x0F, 4, 12, 3, {3, 7, 11, 15}},
        {0x1F, 5, 2, 4, {3, 6, 9, 12, 15}},
        {0x13, 3, 7, 2, {6, 9, 12}}, {0x12, 2, 8, 1, {7, 11}}, {0x35, 3, 5, 1, {6, 9, 12}},
    };
    const uint8_t tiles[5] = {0x06, 0x08, 0x0A, 0x0C, 0x0E}, attrs[5] = {0x0A, 0x0B, 0x09, 0x09, 0x08};
    const Bytes counts = {0x07, 0x99, 0x12, 0x30, 0x45};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.owned) << " " << int(c.grid_cursor));
        Machine m;
        m.ram(kOwned, {c.owned});
        m.ram(kVariantCount, {c.count});
        m.ram(kGridCursor, {c.grid_cursor});
        m.ram(kVariantCursor, {c.cursor});
        m.ram(kCounts, counts);
        m.go("func_02_59ef");
        const bool low = c.grid_cursor >= 8;
        const uint8_t y = low ? 0x20 : 0x48;
        const uint16_t row = low ? 0xD0C0 : 0xD160;
        Bytes oam;
        size_t k = 0;
        for (uint8_t v = 0; v < 5; v++) {
            if (!(c.owned >> v & 1)) continue;
            const uint8_t column = c.columns[k++];
            oam.insert(oam.end(), {uint8_t(0x14 + y), uint8_t(0x0C + 8 * column), tiles[v], attrs[v]});
            EXPECT_EQ(m.wram(4, uint16_t(row + column), 2),
                      (Bytes{uint8_t(0x10 + (counts[v] >> 4)), uint8_t(0x10 + (counts[v] & 0x0F))}))
                << int(v);
        }
        oam.insert(oam.end(), {uint8_t(0x28 + y), uint8_t(0x0C + 8 * c.columns[c.cursor]), 0x0E, 0x03});
        oam.insert(oam.end(), {0x00, 0x00, 0x00, 0x00});  // one sprite each, nothing after
        EXPECT_EQ(m.oam(oam.size()), oam);
    }
}

// Only the bits of the set count: the stored variant the last owned one, and
// a set bit in the byte after the set (the first count).
// The search starts at the first position whatever C held, a step a
// position; a stored variant no position gives (8: a bit past the five, set
// in the byte after them) is not found past the owned ones.
TEST(VariantChooser, OpeningSearchFromTheFirstPosition) {
    struct Case {
        uint8_t stored, entry_c, cursor;
    } cases[] = {{4, 0x03, 2}, {0, 0x03, 0}, {2, 0x00, 1}, {8, 0xFF, 0}};
    uint32_t cycles[2] = {};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.stored) << " " << int(c.entry_c));
        Machine m;
        m.ram(kAssignId, {0x19});
        m.ram(kOwned, {0x15, 0x01});
        m.ram(kVariantCount, {3});
        m.ram(kVariant19, {c.stored});
        m.ram(kGridCursor, {3});
        m.ram(kState, {2, 0});
        m.set([&c](GBContext* x) { x->c = c.entry_c; });
        gbx::Result r = m.call(m.address("func_02_5704"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.byte(kVariantCursor), c.cursor);
        if (c.entry_c == 0x03) cycles[c.stored ? 1 : 0] = r.cycles;
    }
    EXPECT_LT(cycles[0], cycles[1]) << "position 0 is the first asked";
}

TEST(VariantChooser, OpeningCountsOnlyTheSet) {
    struct Case {
        uint8_t owned, count, stored, first_count, cursor;
    } cases[] = {{0x03, 2, 1, 0x00, 1}, {0x15, 3, 2, 0x99, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.owned) << " " << int(c.first_count));
        Machine m;
        m.ram(kAssignId, {0x19});
        m.ram(kOwned, {c.owned});
        m.ram(kCounts, {c.first_count});
        m.ram(kVariantCount, {c.count});
        m.ram(kVariant19, {c.stored});
        m.ram(kGridCursor, {3});
        m.ram(kState, {2, 0});
        m.go("func_02_5704");
        EXPECT_EQ(m.byte(kVariantCursor), c.cursor);
    }
}

// The box over grid rows 2-3 (from row 4): its last row ends a page of the
// map, and it still grows to 4 rows in 15 frames.
TEST(VariantChooser, BoxGrowsOverThePageEnd) {
    Machine m;
    m.ram(kOwned, {0x11});
    m.ram(kVariantCount, {2});
    m.ram(kGridCursor, {9});
    m.ram(kState, {2, 1});
    m.ram(kTimer, {1, 8, 0, 1, 0x0A});
    int frame = 0;
    while (m.byte(kSubState) == 1 && frame < 40) {
        frame++;
        m.go("func_02_5704");
    }
    EXPECT_EQ(frame, 15);
    EXPECT_EQ(m.ram_bytes(kBox + 1, 3), (Bytes{8, 4, 0x06}));
}

// Every step draws within the box: rows 8 and 13-15 and the columns beside
// it keep what they held.
TEST(VariantChooser, BoxDrawsNothingBeside) {
    Machine m;
    m.ram(kOwned, {0x11});
    m.ram(kVariantCount, {2});
    m.ram(kGridCursor, {5});
    m.ram(kState, {2, 1});
    m.ram(kTimer, {1, 8, 0, 1, 0xAA, 0x03});
    m.put_wram(4, 0xD100, Bytes(0x100, 0x55));
    m.put_wram(4, 0xD500, Bytes(0x100, 0x55));
    for (int frame = 0; frame < 15; frame++) m.go("func_02_5704");
    for (int row = 8; row < 16; row++)
        for (int column = 0; column < 32; column++) {
            if (row >= 9 && row <= 12 && column >= 6 && column <= 13) continue;
            const uint16_t at = uint16_t(0xD000 + 0x20 * row + column);
            ASSERT_EQ(m.wram(4, at, 1), Bytes{0x55}) << row << " " << column;
            ASSERT_EQ(m.wram(4, at + 0x400, 1), Bytes{0x55}) << row << " " << column;
        }
}

// A, B or Start: the variant is stored and the item goes onto its button.
TEST(VariantChooser, Choice) {
    struct Case {
        uint8_t item, keys, cursor, variant;
    } cases[] = {{0x19, 0x01, 1, 2}, {0x13, 0x02, 2, 4}, {0x19, 0x08, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.item) << " " << int(c.keys));
        Machine m;
        m.press(c.keys);
        m.ram(kOwned, {0x15});
        m.ram(kVariantCount, {3});
        m.ram(kVariantCursor, {c.cursor});
        m.ram(kVariant19, {0x09, 0x09});
        m.ram(kAssignId, {c.item});
        m.ram(kAssignSlot, {0x81});
        m.ram(kGridCursor, {4});
        m.ram(uint16_t(kItems + 2 + 4), {c.item});
        m.ram(kState, {2, 2});
        m.go("func_02_5704");
        EXPECT_EQ(m.ram_bytes(kVariant19, 2),
                  c.item == 0x19 ? (Bytes{c.variant, 0x09}) : (Bytes{0x09, c.variant}));
        EXPECT_EQ(m.byte(0xC681), c.item);
        EXPECT_EQ(m.ram_bytes(kState, 2), (Bytes{1, 0}));
        EXPECT_EQ(m.sounds(), Bytes{0x56});
    }
}

// Buttons held, not newly pressed, choose nothing.
TEST(VariantChooser, HeldButtonsChooseNothing) {
    Machine m;
    m.press(0x00, 0x0B);
    m.ram(kOwned, {0x15});
    m.ram(kVariantCount, {3});
    m.ram(kAssignId, {0x19});
    m.ram(kState, {2, 2});
    m.go("func_02_5704");
    EXPECT_EQ(m.ram_bytes(kState, 2), (Bytes{2, 2}));
    EXPECT_TRUE(m.calls_of("func_02_563d").empty());
}

// Right and Left wrap over the owned variants; Up and Down are silent; the
// text is the variant's, five further on for item 0x13.
TEST(VariantChooser, CursorAndText) {
    struct Case {
        uint8_t item, keys, cursor, after;
        bool sound;
    } cases[] = {
        {0x19, 0x10, 2, 0, true}, {0x19, 0x20, 0, 2, true}, {0x13, 0x10, 0, 1, true},
        {0x19, 0x40, 1, 1, false}, {0x13, 0x80, 1, 1, false}, {0x19, 0x04, 1, 1, false},
    };
    const uint8_t owned_variants[3] = {0, 2, 4};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.item) << " " << int(c.keys) << " " << int(c.cursor));
        Machine m;
        m.press(c.keys);
        m.ram(kOwned, {0x15});
        m.ram(kVariantCount, {3});
        m.ram(kVariantCursor, {c.cursor});
        m.ram(kAssignId, {c.item});
        m.ram(kShown, {0xFF});
        gbx::every_display_record(m, {0, 0, 0, 0, 0, 0, 0x30});
        m.ram(kState, {2, 2});
        m.go("func_02_5704");
        EXPECT_EQ(m.byte(kVariantCursor), c.after);
        EXPECT_EQ(m.sounds(), c.sound ? Bytes{0x84} : Bytes{});
        ASSERT_EQ(m.calls_of("func_3f_46fe").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3f_46fe")[0].l, 0x20 + owned_variants[c.after]);
        ASSERT_EQ(m.calls_of("func_1839").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1839")[0].bc(), c.item == 0x13 ? 0x0935 : 0x0930);
        EXPECT_EQ(m.calls_of("func_02_59ef").size(), 1u);
        EXPECT_EQ(m.byte(kSubState), 2);
    }
}

// The next page into the other map, then 12 pixels a frame until the maps
// exchange roles.
TEST(VariantChooser, PageChange) {
    for (uint8_t page : {0, 1, 2}) {
        SCOPED_TRACE(int(page));
        Machine m;
        m.allow_fallback(0x02, 0x57D3, 0x57DC);
        m.ram(kPage, {page});
        m.ram(kBgSelect, {uint8_t(page & 1)});
        m.ram(kLcdc, {0xF7, 0x00, 0x00, 0x00, 0x10});
        m.ram(kState, {3, 0});
        m.go("func_02_54ef");
        EXPECT_EQ(m.byte(kPage), (page + 1) % 3);
        EXPECT_EQ(m.byte(kBgSelect), (page & 1) ^ 1);
        ASSERT_EQ(m.calls_of("func_05b6").size(), 1u);
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 4 + ((page & 1) ^ 1));
        EXPECT_EQ(m.byte(kWx), 0x9F);
        EXPECT_EQ(m.sounds(), Bytes{0x54});
        EXPECT_EQ(m.byte(kSubState), 1);
        Bytes wx, scx;
        int frames = 0;
        while (m.byte(kState) == 3 && frames < 20) {
            frames++;
            m.go("func_02_54ef");
            wx.push_back(m.byte(kWx));
            scx.push_back(m.byte(kScx));
        }
        EXPECT_EQ(scx[0], 12);
        EXPECT_EQ(scx[11], 144);
        EXPECT_EQ(frames, 13);
        EXPECT_EQ(wx[0], 0x93);
        EXPECT_EQ(wx[1], 0x87);
        EXPECT_EQ(wx[11], 0x0F);
        EXPECT_EQ(wx[12], 0xC7);
        EXPECT_EQ(m.byte(kScx), 0x00);
        EXPECT_EQ(m.byte(kLcdc), 0xBF);
        EXPECT_EQ(m.ram_bytes(kState, 2), (Bytes{1, 0}));
    }
}

} // namespace
