// The status bar's item slots: an item's display record decoded into its
// slot, the full refresh with icon tiles and the attributes under the
// icons, and the counts of each style, also with the inventory's
// attribute byte.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kLayout = 0xCBE9, kRefresh = 0xCBEA, kSlots = 0xCBEB;
constexpr uint16_t kItems = 0xC680, kVariants = 0xC6B0, kLevels = 0xC6B1, kHealth = 0xC6A2;
constexpr uint16_t kUpper = 0xD240, kLower = 0xD260, kAttributes = 0x400;

struct Slots : Machine {
    Slots() {
        map_wram_bank(4);
        ram(kHealth, {0x0C, 0x10});
        ram(kItems, {0x05, 0x06});
        ram(kLayout, {0x10, 0x00});
        for (const char* name : {"func_02_5480", "func_16a5", "func_1717"}) watch(name);
        put_wram(4, kUpper, Bytes(0x40, 0x33));
        put_wram(4, kUpper + kAttributes, Bytes(0x40, 0x44));
    }
    // Items 0x05 and 0x06 both show `r`, their display records.
    void record(const Bytes& r) {
        for (uint8_t item : {0x05, 0x06}) gbx::put_display_record(*this, item, r);
    }
    uint8_t tile(uint16_t at) const { return wram(4, at, 1)[0]; }
    uint8_t attribute(uint16_t at) const { return wram(4, uint16_t(at + kAttributes), 1)[0]; }
};

// Record bytes 0-5 into the slot: the first half's palette with tile bank
// 1 (lowered by 3 with bit 0 for halves below 0x86), the second half's
// attributes or 0x08 alone, its offset 8 or 0, the count style.
TEST(StatusBarSlots, DecodeOneItem) {
    struct Case {
        const char* what;
        Bytes record, slot;
        bool icon;
    } cases[] = {
        {"two halves", {0x21, 0x80, 0x05, 0x84, 0x03, 0x01, 0x99}, {0x21, 0x0B, 0x0B, 0x08, 0x01}, true},
        {"one half", {0x0D, 0xA0, 0x05, 0x00, 0x00, 0x01, 0x99}, {0x0D, 0x0D, 0x08, 0x00, 0x01}, true},
        {"half 0x85", {0x0D, 0x85, 0x05, 0x00, 0x07, 0x02, 0x99}, {0x0D, 0x0B, 0x08, 0x00, 0x02}, true},
        {"half 0x86", {0x0D, 0x86, 0x05, 0x00, 0x00, 0x02, 0x99}, {0x0D, 0x0D, 0x08, 0x00, 0x02}, true},
        {"palette 2 below 0x86 wraps", {0x07, 0x10, 0x02, 0x00, 0x00, 0x02, 0x99}, {0x07, 0xFF, 0x08, 0x00, 0x02}, true},
        {"mirrored", {0x30, 0x90, 0x04, 0x90, 0x23, 0x85, 0x99}, {0x30, 0x0C, 0x2B, 0x08, 0x85}, true},
        {"second half 0x08", {0x30, 0x41, 0x04, 0x08, 0x01, 0x01, 0x99}, {0x30, 0x09, 0x09, 0x08, 0x01}, true},
        {"nothing shown", {0x00, 0x00, 0x05, 0x84, 0x03, 0x01, 0x99}, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, false},
        {"second half attributes with bit 3", {0x30, 0x90, 0x04, 0x90, 0x2B, 0x85, 0x99}, {0x30, 0x0C, 0x2B, 0x08, 0x85}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slots m;
        m.record(k.record);
        m.ram(kSlots, Bytes(10, 0x55));
        m.set([](GBContext* x) {
            x->a = 0x05;
            x->d = 0xCB;
            x->e = 0xF0;
        });
        m.run("func_02_52f0");
        EXPECT_EQ(m.bytes(0xCBF0, 5), k.slot);
        EXPECT_EQ(m.bytes(kSlots, 5), Bytes(5, 0x55));
        EXPECT_EQ(m.carry(), k.icon);
        EXPECT_EQ(m.de(), 0xCBF5);
        if (k.icon) { EXPECT_EQ(m.bc(), uint16_t(k.record[1] << 8 | k.record[3])); }
    }
}

// Both slots from the same record: icon tiles for each shown slot, then
// attribute 0 under the icons in both rows, the second slot a column
// further left in the wide layout; a fixed layout or empty slots do nothing.
TEST(StatusBarSlots, FullRefresh) {
    struct Case {
        const char* what;
        Bytes record;
        bool wide, fixed;
        Bytes cleared; // columns whose attributes become 0
    } cases[] = {
        {"two halves", {0x21, 0x80, 0x05, 0x84, 0x03, 0x01}, false, false, {1, 2, 6, 7}},
        {"one half", {0x0D, 0xA0, 0x05, 0x00, 0x00, 0x01}, false, false, {1, 6}},
        {"two halves, wide", {0x21, 0x80, 0x05, 0x84, 0x03, 0x01}, true, false, {1, 2, 5, 6}},
        {"empty", {0x00, 0x00, 0x05, 0x84, 0x03, 0x01}, false, false, {}},
        {"fixed picture", {0x21, 0x80, 0x05, 0x84, 0x03, 0x01}, false, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slots m;
        m.record(k.record);
        if (k.wide) m.ram(kHealth, {0x3C, 0x3C}), m.ram(kLayout, {0x11});
        if (k.fixed) m.ram(kItems, {0x0C}), m.ram(kLayout, {0x90});
        m.ram(kSlots, Bytes(10, 0x55));
        m.run("func_02_52a4");
        const bool shown = !k.fixed && k.record[1] != 0;
        const std::vector<gbx::Call> copies = m.calls_of("func_02_5480");
        ASSERT_EQ(copies.size(), shown ? 2u : 0u);
        if (shown) {
            EXPECT_EQ(copies[0].e, 0x80);
            EXPECT_EQ(copies[1].e, 0xC0);
            EXPECT_EQ(copies[1].bc(), uint16_t(k.record[1] << 8 | k.record[3]));
        }
        if (!k.fixed) {
            ASSERT_EQ(m.count("func_16a5"), 2u);
            EXPECT_EQ(m.calls_of("func_16a5")[0].a, 0x05);
            EXPECT_EQ(m.calls_of("func_16a5")[1].a, 0x06);
        }
        if (!k.fixed) EXPECT_EQ(m.bytes(kSlots, 5), m.bytes(0xCBF0, 5));
        else EXPECT_EQ(m.bytes(kSlots, 10), Bytes(10, 0x55));
        for (uint16_t column = 0; column < 32; column++) {
            const bool cleared = std::find(k.cleared.begin(), k.cleared.end(), column) != k.cleared.end();
            SCOPED_TRACE(column);
            EXPECT_EQ(m.attribute(uint16_t(kUpper + column)), cleared ? 0x00 : 0x44);
            EXPECT_EQ(m.attribute(uint16_t(kLower + column)), cleared ? 0x00 : 0x44);
        }
    }
}

// The count styles at the lower cell c = 2: the cells written, their tiles
// and attributes, with the status bar's 0x80 and the inventory's 0x07.
TEST(StatusBarSlots, CountStyles) {
    struct Cell {
        uint16_t at;
        uint8_t tile, attribute;
    };
    struct Case {
        const char* what;
        uint8_t style, value, attribute, variants, levels;
        std::vector<Cell> cells;
    } cases[] = {
        {"digits", 0x01, 0x07, 0x80, 0, 0, {{kLower + 2, 0x10, 0x80}, {kLower + 3, 0x17, 0x80}}},
        {"digits, inventory", 0x01, 0x42, 0x07, 0, 0, {{kLower + 2, 0x14, 0x07}, {kLower + 3, 0x12, 0x07}}},
        {"marks 0x05", 0x02, 0x00, 0x80, 0x05, 0, {{kLower + 2, 0x1C, 0x80}, {kUpper + 3, 0x1E, 0x80}}},
        {"marks 0x0A", 0x02, 0x00, 0x07, 0x0A, 0, {{kUpper + 2, 0x1D, 0x07}, {kLower + 3, 0x1F, 0x07}}},
        {"marks 0xF0", 0x02, 0x00, 0x80, 0xF0, 0, {}},
        {"marks 0x06", 0x02, 0x00, 0x80, 0x06, 0, {{kUpper + 2, 0x1D, 0x80}, {kUpper + 3, 0x1E, 0x80}}},
        {"level mark", 0x03, 0x00, 0x07, 0, 0x01, {{kLower + 2, 0x0A, 0x87}}},
        {"level mark clear", 0x03, 0x00, 0x80, 0, 0xFE, {}},
        {"sign 0x1B", 0x04, 0x35, 0x80, 0, 0, {{kLower + 2, 0x1B, 0x80}, {kLower + 3, 0x15, 0x80}}},
        {"style 0", 0x00, 0x29, 0x07, 0, 0, {{kLower + 2, 0x1A, 0x07}, {kLower + 3, 0x19, 0x07}}},
        {"style 0x7F", 0x7F, 0x01, 0x80, 0, 0, {{kLower + 2, 0x1A, 0x80}, {kLower + 3, 0x11, 0x80}}},
        {"no count", 0x81, 0x01, 0x80, 0x0F, 0x01, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slots m;
        m.ram(kVariants, {k.variants, 0x00, k.levels});
        m.set([&k](GBContext* x) {
            x->a = k.style;
            x->b = k.value;
            x->c = k.attribute;
            x->d = 0xD2;
            x->e = 0x62;
        });
        m.run("func_02_5372");
        for (uint16_t at = kUpper; at < kUpper + 0x40; at++) {
            uint8_t tile = 0x33, attribute = 0x44;
            for (const Cell& c : k.cells)
                if (c.at == at) tile = c.tile, attribute = c.attribute;
            SCOPED_TRACE(at);
            EXPECT_EQ(m.tile(at), tile);
            EXPECT_EQ(m.attribute(at), attribute);
        }
    }
}

// Marks at a lower cell low in its page: the upper row is found by the low
// address byte alone, so it lies at the page's end, and the lower row comes
// back to the cell after.
TEST(StatusBarSlots, MarksAtThePageStart) {
    Slots m;
    m.put_wram(4, 0xD300, Bytes(0x100, 0x33));
    m.put_wram(4, 0xD700, Bytes(0x100, 0x44));
    m.ram(kVariants, {0x0F});
    m.set([](GBContext* x) { x->a = 0x02, x->c = 0x07, x->d = 0xD3, x->e = 0x01; });
    m.run("func_02_5372");
    Bytes tiles(0x100, 0x33), attributes(0x100, 0x44);
    for (auto [at, tile] : {std::pair{0x01, 0x1C}, {0xE1, 0x1D}, {0xE2, 0x1E}, {0x02, 0x1F}})
        tiles[at] = uint8_t(tile), attributes[at] = 0x07;
    EXPECT_EQ(m.wram(4, 0xD300, 0x100), tiles);
    EXPECT_EQ(m.wram(4, 0xD700, 0x100), attributes);
}

// Two different slots: each is cleared under by its own offset, in both
// rows, whichever comes first; the full refresh takes the layout from the
// health first, and with the key item the fixed picture draws nothing.
TEST(StatusBarSlots, TwoDifferentSlots) {
    const Bytes two = {0x21, 0x80, 0x05, 0x84, 0x03, 0x85}, one = {0x0D, 0xA0, 0x05, 0x00, 0x00, 0x85};
    struct Case {
        const char* what;
        const char* routine;
        bool two_first;
        uint8_t layout;
        Bytes cleared;
    } cases[] = {
        {"counts, two then one", "func_02_532a", true, 0x10, {1, 2, 6}},
        {"counts, one then two", "func_02_532a", false, 0x10, {1, 6, 7}},
        {"full, two then one", "func_02_52a4", true, 0x10, {1, 2, 6}},
        {"full, one then two, layout out of date", "func_02_52a4", false, 0x11, {1, 6, 7}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slots m;
        gbx::put_display_record(m, 0x05, k.two_first ? two : one);
        gbx::put_display_record(m, 0x06, k.two_first ? one : two);
        m.ram(kLayout, {k.layout});
        m.run(k.routine);
        EXPECT_EQ(m.byte(kLayout), 0x10);
        Bytes first = {0x21, 0x0B, 0x0B, 0x08, 0x85}, second = {0x0D, 0x0D, 0x08, 0x00, 0x85};
        if (!k.two_first) std::swap(first, second);
        EXPECT_EQ(m.bytes(kSlots, 5), first);
        EXPECT_EQ(m.bytes(kSlots + 5, 5), second);
        for (uint16_t column = 0; column < 32; column++) {
            const bool cleared = std::find(k.cleared.begin(), k.cleared.end(), column) != k.cleared.end();
            SCOPED_TRACE(column);
            EXPECT_EQ(m.attribute(uint16_t(kUpper + column)), cleared ? 0x00 : 0x44);
            EXPECT_EQ(m.attribute(uint16_t(kLower + column)), cleared ? 0x00 : 0x44);
        }
    }
    // The key item first: the layout becomes the fixed picture, the slots
    // are cleared and nothing is decoded.
    Slots m;
    m.record(two);
    m.ram(kItems, {0x0C});
    m.run("func_02_52a4");
    EXPECT_EQ(m.byte(kLayout), 0x90);
    EXPECT_EQ(m.bytes(kSlots, 10), Bytes(10, 0x00));
    EXPECT_EQ(m.count("func_16a5"), 0u);
}

// The count refresh decodes both slots again, clears under them and draws
// both counts from the counted item's value: the second at column 7 (6 in
// the wide layout), the first at column 2; no icon tiles.
TEST(StatusBarSlots, CountRefresh) {
    for (bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        Slots m;
        m.map_wram_bank(1);
        gbx::give_item(m, 0x21, 0x36); // the record's counted item
        m.record({0x21, 0x80, 0x05, 0x84, 0x03, 0x01});
        m.ram(kLayout, {uint8_t(wide ? 0x11 : 0x10)});
        m.run("func_02_532a");
        EXPECT_EQ(m.wram_bank(), 4);
        EXPECT_EQ(m.count("func_02_5480"), 0u);
        EXPECT_EQ(m.bytes(kSlots, 5), Bytes({0x21, 0x0B, 0x0B, 0x08, 0x01}));
        const uint16_t second = wide ? kLower + 6 : kLower + 7;
        for (uint16_t at : {uint16_t(kLower + 2), second}) {
            SCOPED_TRACE(at);
            EXPECT_EQ(m.tile(at), 0x13);
            EXPECT_EQ(m.tile(uint16_t(at + 1)), 0x16);
            EXPECT_EQ(m.attribute(uint16_t(at + 1)), 0x80);
        }
        EXPECT_EQ(m.attribute(kLower + 1), 0x00) << "cleared under the icon";
        EXPECT_EQ(m.attribute(kLower + 2), 0x80) << "then the count over it";
    }
}

// No count for a style with bit 7 (the item is not even queried), none at
// all with the fixed picture.
TEST(StatusBarSlots, CountRefreshWithoutCounts) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        Slots m;
        m.record({0x21, 0x80, 0x05, 0x84, 0x03, 0x85});
        m.ram(kSlots, Bytes(10, 0x55));
        if (fixed) m.ram(kLayout, {0x90});
        m.run("func_02_532a");
        EXPECT_EQ(m.count("func_1717"), 0u);
        EXPECT_EQ(m.bytes(kSlots, 10), fixed ? Bytes(10, 0x55) : Bytes({0x21, 0x0B, 0x0B, 0x08, 0x85, 0x21, 0x0B, 0x0B, 0x08, 0x85}));
        for (uint16_t at : {uint16_t(kLower + 2), uint16_t(kLower + 3), uint16_t(kLower + 7)}) EXPECT_EQ(m.tile(at), 0x33);
    }
}

} // namespace
