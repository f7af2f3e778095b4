// The item subscreen's page images: the icons, the grid of page 0, the
// layout and equip slots of page 1, the ring and options of page 2, and the
// picture of item 0x36.
#include "item_subscreens.h"

#include <algorithm>

namespace {

using is::Bytes;

constexpr uint16_t kItems = 0xC680, kTexts = 0xD3E0, kLevel = 0xC6C6, kSlots = 0xC6C0,
                   kBits40 = 0xC6BB, kCount2b = 0xC6A4, kRoomProperties = 0xCC50, kLastMap = 0xC63A,
                   kAreaByte = 0xCC61, kArea = 0xCC4E, kState = 0xCBCD, kPage = 0xCBCF, kScx = 0xC48D,
                   kWx = 0xC48F;

class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        write(0xFF9D, {0x10});
        for (const char* name : {"func_3f_46fe", "func_02_722f"}) watch(name);
    }
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    // Every id below 0x60 whose low three bits are among `classes` owned.
    void own(std::initializer_list<uint8_t> classes) {
        for (int id = 1; id < 0x60; id++)
            for (uint8_t c : classes)
                if ((id & 7) == c) {
                    gbx::own_item(*this, uint8_t(id));
                    owned_.push_back(uint8_t(id));
                }
    }
    // `v` in the variable of every owned id that has one.
    void value(uint8_t v) {
        for (uint8_t id : owned_)
            if (gbx::item_variable(*this, id)) gbx::set_item_value(*this, id, v);
    }
    Bytes page(uint16_t at, size_t n) const { return wram(4, at, n); }
    // The top and bottom tiles of a column of the page image, and their
    // attributes.
    Bytes column(uint16_t at) const {
        return {wram(4, at, 1)[0], wram(4, at + 0x20, 1)[0], wram(4, at + 0x400, 1)[0], wram(4, at + 0x420, 1)[0]};
    }
    Bytes looked_up() const {
        Bytes out;
        for (const gbx::Call& c : calls_of("func_3f_46fe")) out.push_back(c.l);
        return out;
    }

private:
    Bytes owned_;
};

// A half: code k is tiles 2k over 2k + 1 with the attribute + 2 (bank 1
// from 0x80); code 0 the empty half. The number goes to the lower right.
TEST(ItemPages, Icon) {
    struct Case {
        uint8_t tile, attr;
        Bytes column;
    } cases[] = {
        {0x00, 0x05, {0x02, 0x02, 0x01, 0x01}}, {0x05, 0x03, {0x0A, 0x0B, 0x05, 0x05}},
        {0x80, 0x01, {0x00, 0x01, 0x0B, 0x0B}}, {0xFF, 0x00, {0xFE, 0xFF, 0x0A, 0x0A}},
        {0x7F, 0x05, {0xFE, 0xFF, 0x07, 0x07}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.attr));
        Machine m;
        m.watch("func_02_5372");
        m.put_rom(0x02, 0x7F90, {c.tile, c.attr, 0x01, 0x02, 0x04});
        m.write(0xFF8B, {0x37});
        m.set([](GBContext* x) { x->h = 0x7F, x->l = 0x90, x->d = 0xD1, x->e = 0x2E; });
        m.go("func_02_5ccf");
        EXPECT_EQ(m.column(0xD12E), c.column);
        // The second half's upper tile; its lower one is the number's.
        const Bytes right = m.column(0xD12F);
        EXPECT_EQ(right[0], 0x02);
        EXPECT_EQ(right[2], 0x04);
        ASSERT_EQ(m.calls_of("func_02_5372").size(), 1u);
        const gbx::Call& n = m.calls_of("func_02_5372")[0];
        EXPECT_EQ(n.a, 0x04);
        EXPECT_EQ(n.b, 0x37);
        EXPECT_EQ(n.c, 0x07);
        EXPECT_EQ(n.de(), 0xD14F);
        EXPECT_EQ(m.hl(), 0x7F95) << "past the record";
    }
    Machine m;  // the lower right on the next page
    m.watch("func_02_5372");
    m.put_rom(0x02, 0x7F90, {0x01, 0x00, 0x01, 0x00, 0x04});
    m.set([](GBContext* x) { x->h = 0x7F, x->l = 0x90, x->d = 0xD0, x->e = 0xF0; });
    m.go("func_02_5ccf");
    ASSERT_EQ(m.calls_of("func_02_5372").size(), 1u);
    EXPECT_EQ(m.calls_of("func_02_5372")[0].de(), 0xD111);
}

// Page 0 full: the two cell bytes, then items 0x20-0x2F, every record
// shown, item 2 owned.
void sixteen_cells(Machine& m) {
    Bytes items = {0x0C, 0x0C};
    for (uint8_t n = 0; n < 16; n++) items.push_back(uint8_t(0x20 + n));
    m.ram(kItems, items);
    gbx::every_display_record(m, {0x22, 0x05, 0x03, 0x06, 0x04, 0xFF, 0x20});
    m.own({2});
}

// Page 0: every cell from the last one back, at its place in the grid.
TEST(ItemPages, Grid) {
    Machine m;
    sixteen_cells(m);
    m.value(0x37);
    m.watch("func_02_5372");
    m.go("func_02_5ae3");
    ASSERT_EQ(m.calls_of("func_02_5372").size(), 16u);
    for (const gbx::Call& n : m.calls_of("func_02_5372")) {
        EXPECT_EQ(n.b, 0x37) << "the value of the record's item";
        EXPECT_EQ(n.a, 0xFF);
    }
    Bytes expected;
    for (int n = 15; n >= 0; n--) expected.push_back(uint8_t(0x20 + n));
    EXPECT_EQ(m.looked_up(), expected);
    const uint16_t cells[16] = {0xD063, 0xD067, 0xD06B, 0xD06F, 0xD0C3, 0xD0C7, 0xD0CB, 0xD0CF,
                                0xD123, 0xD127, 0xD12B, 0xD12F, 0xD183, 0xD187, 0xD18B, 0xD18F};
    for (uint16_t at : cells) {
        SCOPED_TRACE(at);
        EXPECT_EQ(m.column(at), (Bytes{0x0A, 0x0B, 0x05, 0x05}));
        EXPECT_EQ(m.column(at + 1), (Bytes{0x0C, 0x0D, 0x06, 0x06}));
    }
    EXPECT_EQ(m.page(0xD065, 2), (Bytes{0x00, 0x00})) << "between the cells";
}

// The number is the value of the item the record names, not of the cell's
// own item or of anything left in A.
TEST(ItemPages, GridNumberOfTheRecordsItem) {
    Machine m;
    sixteen_cells(m);
    m.value(0x11);
    gbx::set_item_value(m, 0x22, 0x37);
    m.watch("func_02_5372");
    m.go("func_02_5ae3");
    ASSERT_EQ(m.calls_of("func_02_5372").size(), 16u);
    for (const gbx::Call& n : m.calls_of("func_02_5372")) EXPECT_EQ(n.b, 0x37);
}

// Page 1: the owned entries of the layout in order (a later one on the
// same cell wins), each with its text at its position.
TEST(ItemPages, LayoutOfPage1) {
    struct Case {
        std::initializer_list<uint8_t> classes;  // owned ids by their low three bits
        Bytes looked_up, positions;
    } cases[] = {
        {{1}, {0x41, 0x49, 0x51}, {2, 7, 12}},
        {{6}, {0x2E, 0x36, 0x4E, 0x46}, {0, 3, 9, 10}},
        {{5, 6}, {0x2E, 0x36, 0x4D, 0x4E, 0x45, 0x46, 0x45, 0x2D}, {0, 3, 9, 10, 14}},
        {{2, 3}, {0x42, 0x43, 0x4A, 0x4B, 0x52, 0x53}, {5, 6, 7, 8, 11, 13}},
        {{7}, {0x2F, 0x4F, 0x47}, {1, 9, 10}},
        {{0}, {0x48, 0x58, 0x50}, {6, 7, 11}},
    };
    for (const Case& c : cases) {
        Machine m;
        m.own(c.classes);
        m.ram(kLevel, {3});
        m.ram(kSlots, Bytes(5, 0xFF));
        gbx::every_display_record(m, {0x00, 0x05, 0x03, 0x06, 0x04, 0x01, 0x99});
        m.value(0x37);
        m.watch("func_02_5372");
        m.go("func_02_5b2b");
        EXPECT_EQ(m.looked_up(), c.looked_up);
        ASSERT_EQ(m.calls_of("func_02_5372").size(), c.looked_up.size());
        const uint8_t first = c.looked_up[0];
        EXPECT_EQ(m.calls_of("func_02_5372")[0].b, gbx::item_variable(m, first) ? 0x37 : 0x00)
            << "the owned item's value (0 for an item without a variable)";
        Bytes texts(15, 0x00);
        for (uint8_t p : c.positions) texts[p] = 0x99;
        EXPECT_EQ(m.page(kTexts, 15), texts);
    }
    Machine m;  // the cells: 0x41 at cell 0x07 (row 3, column 9), 0x51 at 0x67
    m.own({1});
    m.ram(kLevel, {3});
    m.ram(kSlots, Bytes(5, 0xFF));
    gbx::every_display_record(m, {0x00, 0x05, 0x03, 0x06, 0x04, 0xFF, 0x99});
    m.go("func_02_5b2b");
    EXPECT_EQ(m.column(0xD069), (Bytes{0x0A, 0x0B, 0x05, 0x05}));
    EXPECT_EQ(m.column(0xD129), (Bytes{0x0A, 0x0B, 0x05, 0x05}));
    EXPECT_EQ(m.column(0xD0A9), (Bytes{0x0A, 0x0B, 0x05, 0x05})) << "0x49 at cell 0x27";
    Machine more;
    more.own({2, 4});
    more.ram(kLevel, {3});
    more.ram(kSlots, Bytes(5, 0xFF));
    gbx::every_display_record(more, {0x00, 0x05, 0x03, 0x06, 0x04, 0xFF, 0x99});
    more.go("func_02_5b2b");
    for (uint16_t at : {0xD063, 0xD06F, 0xD0C3, 0xD0C9, 0xD0CF, 0xD123, 0xD126}) {
        EXPECT_EQ(more.column(at), (Bytes{0x0A, 0x0B, 0x05, 0x05})) << at;
    }
    EXPECT_EQ(more.column(0xD128), (Bytes{0x00, 0x00, 0x00, 0x00})) << "0x52's right half ends at column 7";
}

// A layout cell byte to its tile; BC kept.
TEST(ItemPages, LayoutCell) {
    for (auto [cell, at] : {std::pair<uint8_t, uint16_t>{0x01, 0xD063}, {0x6D, 0xD12F}, {0x4E, 0xD0F0}, {0xF0, 0xD242}}) {
        SCOPED_TRACE(int(cell));
        Machine m;
        m.set([cell](GBContext* x) { x->a = cell, x->b = 0x12, x->c = 0x34; });
        m.go("func_02_5ba7");
        EXPECT_EQ(m.de(), at);
        EXPECT_EQ(m.bc(), 0x1234);
    }
}

// Page 1's equip slots: those beyond the usable ones blanked, the filled
// ones with their block and text, the holder with the level.
TEST(ItemPages, EquipSlots) {
    struct Case {
        uint8_t level;
        Bytes slots;
        uint8_t blank_start, blank_width;
        std::vector<uint16_t> blocks;  // DE of each block drawn
        Bytes texts;                   // positions 15-20
    } cases[] = {
        {0, {0x01, 0x02, 0x03, 0x04, 0x05}, 0x81, 18, {}, {0, 0, 0, 0, 0, 0}},
        {1, {0x05, 0x02, 0x03, 0x04, 0x05}, 0x87, 12, {0xD184, 0xD182}, {0x1D, 0xC5, 0, 0, 0, 0}},
        {2, {0x07, 0xFF, 0x41, 0x04, 0x05}, 0x8D, 6, {0xD18A, 0xD184, 0xD182}, {0x1E, 0xC7, 0, 0xC1, 0, 0}},
        {3, {0xFF, 0x02, 0xFF, 0x04, 0x3F}, 0, 0, {0xD190, 0xD18D, 0xD187, 0xD182}, {0x1F, 0, 0xC2, 0, 0xC4, 0xFF}},
        // A save's level above 3: the five slots of level 3, its holder
        // text the level's own.
        {4, {0xFF, 0x02, 0xFF, 0x04, 0x3F}, 0, 0, {0xD190, 0xD18D, 0xD187, 0xD182}, {0x20, 0, 0xC2, 0, 0xC4, 0xFF}},
        {0xFF, {0x01, 0xFF, 0xFF, 0xFF, 0xFF}, 0, 0, {0xD184, 0xD182}, {0x1B, 0xC1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.level));
        Machine m;
        m.own({});
        m.ram(kLevel, {c.level});
        m.ram(kSlots, c.slots);
        m.watch("func_02_5cb8");
        m.put_wram(4, 0xD400, {0x77});
        m.go("func_02_5b2b");
        EXPECT_EQ(m.page(0xD400, 1)[0], 0x77) << "past the texts";
        EXPECT_EQ(m.calls_of("func_02_5cb8").size(), c.level < 3 ? 1u : 0u) << "the blanking";
        std::vector<uint16_t> blocks;
        for (const gbx::Call& call : m.calls_of("func_02_722f")) blocks.push_back(call.de());
        EXPECT_EQ(blocks, c.blocks);
        // Each slot's block is the slot's own byte.
        for (size_t i = 0; i + 1 < blocks.size(); i++) {
            EXPECT_EQ(m.calls_of("func_02_722f")[i].a, c.slots[((blocks[i] & 0xFF) - 0x84) / 3]) << i;
        }
        if (!blocks.empty()) {
            EXPECT_EQ(m.calls_of("func_02_722f").back().a, 0xFE) << "the holder";
        }
        EXPECT_EQ(m.page(kTexts + 15, 6), c.texts);
        for (uint16_t row = 0; row < 3; row++) {
            SCOPED_TRACE(row);
            const Bytes tiles = m.page(uint16_t(0xD181 + 0x20 * row), 19);
            for (size_t i = 0; i < 19; i++) {
                const bool blank = c.blank_width && 0x81 + i >= c.blank_start &&
                                   0x81 + i < size_t(c.blank_start + c.blank_width);
                EXPECT_EQ(tiles[i] == 0xE7, blank) << i;
            }
        }
        if (c.level < 3) {
            EXPECT_EQ(m.page(uint16_t(0xD100 + c.blank_start + 0x400), 1)[0], 0x01);
        }
        const Bytes below = m.page(0xD1E1, 19);
        EXPECT_EQ(std::count(below.begin(), below.end(), 0xE7), 0) << "three rows blanked, not four";
    }
}

// Page 2: the ring by item_40_bits, the counter, option 0's area or its
// blank. One description of the page adds the counter to the text of cell 9
// (option 1); the description of the routine whole adds it to cell 8
// (option 0), as here, and that one holds.
TEST(ItemPages, Page2) {
    struct Case {
        uint8_t bits, count, properties, last_map, area_byte, area;
        Bytes texts;
        uint8_t area_tile;  // the top left tile at D06E, 0xE7 when blanked
    } cases[] = {
        {0x05, 0x00, 0x00, 0x00, 0x00, 0x03, {1, 0, 3, 0, 0, 0, 0, 0, 0x59, 0x52, 0x51}, 0x38},
        {0xFF, 0x02, 0x00, 0x02, 0x00, 0x03, {1, 2, 3, 4, 5, 6, 7, 8, 0x58, 0x52, 0x51}, 0x20},
        {0x80, 0x01, 0x00, 0x00, 0xFF, 0x02, {0, 0, 0, 0, 0, 0, 0, 8, 0x57, 0x52, 0x51}, 0x20},
        {0x00, 0x03, 0x04, 0x00, 0x00, 0x01, {0, 0, 0, 0, 0, 0, 0, 0, 0x59, 0x52, 0x51}, 0xE7},
        {0x00, 0x00, 0x04, 0x00, 0x00, 0x01, {0, 0, 0, 0, 0, 0, 0, 0, 0x56, 0x52, 0x51}, 0xE7},
        {0xFF, 0x01, 0x00, 0x00, 0x00, 0x02, {1, 2, 3, 4, 5, 6, 7, 8, 0x59, 0x52, 0x51}, 0x30},
    };
    const uint16_t cells[8] = {0xD084, 0xD087, 0xD0C9, 0xD129, 0xD167, 0xD164, 0xD122, 0xD0C2};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.bits) << " " << int(c.count) << " "
                                        << int(c.properties));
        Machine m;
        for (uint16_t at : cells) {
            m.put_wram(4, at, {0x66, 0x66});
            m.put_wram(4, at + 0x20, {0x66, 0x66});
        }
        m.put_wram(4, 0xD14F, {0x66});
        m.ram(kBits40, {c.bits});
        m.ram(kCount2b, {c.count});
        m.ram(kRoomProperties, {c.properties});
        m.ram(kLastMap, {c.last_map});
        m.ram(kAreaByte, {c.area_byte});
        m.ram(kArea, {c.area});
        m.go("func_02_5bc6");
        EXPECT_EQ(m.page(kTexts, 11), c.texts);
        for (int i = 0; i < 8; i++) {
            SCOPED_TRACE(i);
            const uint8_t t = c.bits >> i & 1 ? 0x66 : 0x00;
            EXPECT_EQ(m.page(cells[i], 2), (Bytes{t, t}));
            EXPECT_EQ(m.page(uint16_t(cells[i] + 0x20), 2), (Bytes{t, t}));
            if (!t) {
                EXPECT_EQ(m.page(uint16_t(cells[i] + 0x400), 1)[0], 0x07);
                EXPECT_EQ(m.page(uint16_t(cells[i] + 0x402), 1)[0], 0x00) << "two columns wide";
            }
        }
        EXPECT_EQ(m.page(0xD14F, 1)[0], c.count ? 0x10 + c.count : 0x66);
        // The counter icons at D0CE, D10E and D110 in turn.
        const uint16_t counters[3] = {0xD0CE, 0xD10E, 0xD110};
        const Bytes halves[3] = {{0xF0, 0xF1, 0x07, 0x07, 0xF2, 0xF3, 0x07, 0x07},
                                 {0xF4, 0xF5, 0x07, 0x07, 0xF6, 0xF7, 0x07, 0x07},
                                 {0xF6, 0xF7, 0x27, 0x27, 0xF4, 0xF5, 0x27, 0x27}};
        for (int i = 0; i < 3; i++) {
            SCOPED_TRACE(i);
            Bytes drawn = m.column(counters[i]), right = m.column(uint16_t(counters[i] + 1));
            drawn.insert(drawn.end(), right.begin(), right.end());
            EXPECT_EQ(drawn, i < c.count ? halves[i] : Bytes(8, 0x00));
        }
        EXPECT_EQ(m.page(0xD06E, 1)[0], c.area_tile);
        if (c.area_tile == 0xE7) {
            EXPECT_EQ(m.page(0xD04D, 6), Bytes(6, 0xE7));
            EXPECT_EQ(m.page(0xD0AD, 6), Bytes(6, 0xE7));
            EXPECT_EQ(m.page(0xD053, 1)[0], 0x00) << "six columns wide";
            EXPECT_EQ(m.page(0xD0CD, 1)[0], 0x00);
        }
    }
}

// Option 0's two icons by area, with no numbers.
TEST(ItemPages, Option0Icons) {
    const uint8_t icons[4][10] = {{0x10, 0x00, 0x11, 0x00, 0xFF, 0x12, 0x00, 0x13, 0x00, 0xFF},
                                  {0x14, 0x02, 0x15, 0x02, 0xFF, 0x16, 0x02, 0x17, 0x02, 0xFF},
                                  {0x18, 0x03, 0x19, 0x03, 0xFF, 0x1A, 0x03, 0x1B, 0x03, 0xFF},
                                  {0x1C, 0x01, 0x1D, 0x01, 0xFF, 0x1E, 0x01, 0x1F, 0x01, 0xFF}};
    for (uint8_t area = 0; area < 4; area++) {
        SCOPED_TRACE(int(area));
        Machine m;
        m.watch("func_02_5372");
        m.ram(kBits40, {0xFF});
        m.ram(kArea, {area});
        m.go("func_02_5bc6");
        const uint16_t columns[4] = {0xD06E, 0xD06F, 0xD070, 0xD071};
        const uint8_t halves[4][2] = {{icons[area][0], icons[area][1]}, {icons[area][2], icons[area][3]},
                                      {icons[area][5], icons[area][6]}, {icons[area][7], icons[area][8]}};
        for (int i = 0; i < 4; i++) {
            const uint8_t t = halves[i][0], a = uint8_t(halves[i][1] + 2);
            EXPECT_EQ(m.column(columns[i]), (Bytes{uint8_t(2 * t), uint8_t(2 * t + 1), a, a})) << i;
        }
        ASSERT_EQ(m.calls_of("func_02_5372").size(), 2u);
        EXPECT_EQ(m.calls_of("func_02_5372")[0].a, 0xFF);
        EXPECT_EQ(m.calls_of("func_02_5372")[1].a, 0xFF);
    }
}

// The picture of item 0x36 on page 1, moving with the window or the
// background while the page changes.
TEST(ItemPages, PictureOfItem36) {
    struct Case {
        bool owned;
        uint8_t state, sub_state, page, wx, scx;
        int x;  // of the first sprite; -1 none
    } cases[] = {
        {false, 1, 0, 1, 0, 0, -1}, {true, 1, 0, 1, 0x00, 0x00, 0x68}, {true, 1, 0, 0, 0, 0, -1},
        {true, 2, 1, 2, 0, 0, -1},  {true, 3, 0, 1, 0x50, 0x50, 0x68}, {true, 3, 1, 1, 0x27, 0x00, 0x88},
        {true, 3, 1, 2, 0x00, 0x30, 0x38}, {true, 3, 2, 0, 0x27, 0x30, -1},
        {true, 3, 0, 2, 0x27, 0x30, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.owned << " " << int(c.state) << " " << int(c.sub_state) << " "
                                        << int(c.page));
        Machine m;
        if (c.owned) m.own({6});
        m.ram(kState, {c.state, c.sub_state, c.page});
        m.ram(kScx, {c.scx, 0x00, c.wx});
        m.set([](GBContext* x) { x->h = 0x00, x->l = 0x00; });  // nothing the sub-state could be tested with
        m.go("func_02_5d26");
        if (c.x < 0) {
            EXPECT_EQ(m.hram(0xFF9D), 0x10);
            continue;
        }
        const uint8_t x = uint8_t(c.x);
        EXPECT_EQ(m.ram_bytes(0xCB10, 20), (Bytes{0x28, x, 0xFE, 0x0C, 0x28, uint8_t(x + 8), 0xFE, 0x2C, 0x28, x,
                                                   0xFA, 0x0F, 0x28, uint8_t(x + 8), 0xFC, 0x0F, 0, 0, 0, 0}));
    }
}

// Page 1's layout, byte for byte: [item][cell][position], ended by 0.
TEST(ItemPages, LayoutTable) {
    const Bytes layout = {
        0x54, 0x01, 0,  0x2E, 0x01, 0,  0x2F, 0x04, 1,  0x41, 0x07, 2,  0x36, 0x0A, 3,  0x34, 0x0D, 4,
        0x42, 0x31, 5,  0x48, 0x34, 6,  0x43, 0x34, 6,  0x49, 0x27, 7,  0x58, 0x47, 7,  0x4A, 0x37, 7,
        0x4B, 0x3A, 8,  0x4C, 0x3D, 9,  0x4D, 0x3E, 9,  0x4E, 0x4D, 9,  0x4F, 0x4E, 9,
        0x45, 0x61, 10, 0x46, 0x61, 10, 0x45, 0x61, 10, 0x47, 0x61, 10, 0x44, 0x61, 10,
        0x50, 0x64, 11, 0x52, 0x64, 11, 0x51, 0x67, 12, 0x53, 0x6A, 13, 0x2D, 0x6D, 14, 0x00};
    Machine m;
    const uint16_t at = m.address("item_page1_layout");
    Bytes rom;
    for (size_t i = 0; i < layout.size(); i++) rom.push_back(m.rom(0x02, uint16_t(at + i)));
    EXPECT_EQ(rom, layout);
}

} // namespace
