// The item subscreen: the slot texts, the opening, the page build, state 1
// and the item grid of page 0 with its button assignment.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kState = 0xCBCD, kSubState = 0xCBCE, kPage = 0xCBCF, kGridCursor = 0xCBD0,
                   kPage2Cursor = 0xCBD2, kOption = 0xCBB9, kBgSelect = 0xCBBA, kShown = 0xCBBB,
                   kInserts = 0xCBB1, kSlotTexts = 0xD3E0, kRefresh = 0xCBEA, kRoomProperties = 0xCC50,
                   kFade = 0xC4AB, kPressed = 0xC482, kHeld = 0xC481, kItems = 0xC680, kOwnedVariants = 0xC696,
                   kAssignSlot = 0xCBB6, kAssignId = 0xCBB7, kVariantCount = 0xCBB8,
                   kSubscreenState = 0xCBCC, kCount2d = 0xC6C7;
constexpr uint8_t kA = 0x01, kB = 0x02, kSelect = 0x04, kStart = 0x08, kRight = 0x10, kLeft = 0x20, kUp = 0x40,
                  kDown = 0x80;

// Bank 0x02 mapped and WRAM bank 4 at D000; every load and copy group and
// palette header has one harmless record.
class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        table(0x6926, 0x7F00, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        table(0x66D0, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        table(0x6290, 0x7F20, {0x00, 0x00, 0x40});
        write(0xFFB5, {0x00});
        for (const char* name : {"func_1839", "func_0602", "func_05b6", "func_04e7", "func_1a5e", "func_1a62",
                                 "func_3168", "func_02ea", "func_02_4f7b", "func_02_55d7", "func_02_563d", "func_02_5ae3",
                                 "func_02_5b2b", "func_02_5bc6", "func_02_5d26", "func_02_5686", "func_02_56ca",
                                 "func_02_557c"})
            watch(name);
    }
    void table(uint16_t address, uint16_t record, const Bytes& bytes) {
        Bytes words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {uint8_t(record), uint8_t(record >> 8)});
        put_rom(1, address, words);
        put_rom(1, record, bytes);
    }
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    void press(uint8_t keys) {
        ram(kHeld, {keys, keys, 0x00, 0x00});  // held, pressed, the repeat's bits and count
    }
    Bytes args(const std::string& name) const {
        Bytes out;
        for (const gbx::Call& c : calls_of(name)) out.push_back(c.a);
        return out;
    }
    std::vector<uint16_t> texts() const {
        std::vector<uint16_t> out;
        for (const gbx::Call& c : calls_of("func_1839")) out.push_back(c.bc());
        return out;
    }
    Bytes grid() const { return ram_bytes(kItems, 18); }
};

// A code opens its box once; from 0x80 on the pair text with its inserts.
TEST(ItemSubscreen, SlotTexts) {
    struct Case {
        uint8_t shown, code;
        int text;
        uint8_t first, second;
    } cases[] = {
        {0xFF, 0x00, 0x0900, 0, 0},       {0x00, 0x00, -1, 0, 0},           {0x12, 0x7F, 0x097F, 0, 0},
        {0x00, 0x85, 0x30C1, 0x45, 0x85}, {0x85, 0xC5, 0x30C1, 0x45, 0x85}, {0x00, 0xBF, 0x30C1, 0x7F, 0xBF},
        {0xC5, 0xC5, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.shown) << " " << int(c.code));
        Machine m;
        m.ram(kShown, {c.shown});
        m.set([&](GBContext* x) { x->a = c.code; });
        m.go("func_02_5500");
        EXPECT_EQ(m.texts(), c.text < 0 ? std::vector<uint16_t>{} : std::vector<uint16_t>{uint16_t(c.text)});
        EXPECT_EQ(m.byte(kShown), c.code);
        EXPECT_EQ(m.ram_bytes(kInserts, 2), (Bytes{c.first, c.second}));
    }
    Machine m;  // by cursor slot
    m.put_wram(4, kSlotTexts + 0x1F, {0x33});
    m.set([](GBContext* x) { x->a = 0x1F; });
    m.go("func_02_54fb");
    EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0933});
}

TEST(ItemSubscreen, Opening) {
    struct Case {
        uint8_t page2_cursor, properties, cursor_after, option;
    } cases[] = {{0x05, 0x03, 0x00, 0}, {0x82, 0x04, 0x82, 1}, {0x08, 0xFC, 0x08, 1}, {0x07, 0x00, 0x00, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.page2_cursor) << " " << int(c.properties));
        Machine m;
        m.ram(kPage2Cursor, {c.page2_cursor});
        m.ram(kRoomProperties, {c.properties});
        m.ram(kPage, {2});
        m.ram(kBgSelect, {1});
        m.ram(kShown, {0x00});  // as the framework leaves it
        m.ram(kOption, {0x55});
        m.ram(0xC5C0, Bytes(64, 0xFF));
        m.ram(0xC5C0 + 9, {0x01, 0x41});
        m.go("func_02_5529");
        EXPECT_EQ(m.byte(kPage2Cursor), c.cursor_after);
        EXPECT_EQ(m.byte(kOption), c.option);
        EXPECT_EQ(m.args("func_1a5e"), Bytes{c.option});
        EXPECT_EQ(m.byte(kPage), 0);
        EXPECT_EQ(m.byte(kBgSelect), 0);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0900}) << "the first page build opens text 0";
        EXPECT_EQ(m.byte(kState), 1);
        EXPECT_EQ(m.byte(kCount2d), 0x02);
        EXPECT_EQ(m.byte(kRefresh), 0xFF);
        // The opening's own groups, the page's, then its copy to 9800.
        Bytes loads = m.args("func_0602");
        ASSERT_GE(loads.size(), 2u);
        EXPECT_EQ(Bytes(loads.end() - 2, loads.end()), (Bytes{0x08, 0x09}));
        Bytes copies = m.args("func_05b6");
        ASSERT_GE(copies.size(), 2u);
        EXPECT_EQ(Bytes(copies.end() - 2, copies.end()), (Bytes{0x06, 0x04}));
        EXPECT_EQ(m.args("func_04e7"), Bytes{0x0A});
        EXPECT_EQ(m.calls_of("func_3168").size(), 1u);
        EXPECT_EQ(m.args("func_02ea"), Bytes{0x03});
        EXPECT_EQ(m.io(0xFF40) & 0x80, 0x80) << "the LCD is on again";
    }
}

// The page build: slot texts cleared, text 0, the page's template and
// drawing, the copy to the BG map of item_subscreen_bg_select.
TEST(ItemSubscreen, PageBuild) {
    struct Case {
        uint8_t page, select, group;
        const char* drawing;
        uint8_t copy;
    } cases[] = {
        {0, 0, 0x09, "func_02_5ae3", 4}, {1, 1, 0x0A, "func_02_5b2b", 5}, {2, 3, 0x0B, "func_02_5bc6", 5},
        {0, 2, 0x09, "func_02_5ae3", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.page) << " " << int(c.select));
        Machine m;
        m.ram(kPage, {c.page});
        m.ram(kBgSelect, {c.select});
        m.ram(kShown, {0x07});
        m.put_wram(4, kSlotTexts, Bytes(32, 0x77));
        m.put_wram(4, 0xD400, {0x66});
        m.go("func_02_557c");
        EXPECT_EQ(m.wram(4, 0xD400, 1)[0], 0x66) << "the texts end at D3FF";
        Bytes texts(32, 0x00);  // page 2 sets its options' texts again
        if (c.page == 2) {
            texts[8] = 0x56, texts[9] = 0x52, texts[10] = 0x51;
        }
        EXPECT_EQ(m.wram(4, kSlotTexts, 32), texts);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0900});
        EXPECT_EQ(m.args("func_0602"), Bytes{c.group});
        EXPECT_EQ(m.calls_of(c.drawing).size(), 1u);
        EXPECT_EQ(m.args("func_05b6"), Bytes{c.copy});
        EXPECT_EQ(m.byte(kRefresh), c.page == 0 ? 0xFF : 0x00);
    }
}

// State 1: nothing while the fade runs; Start before Select; else the page.
TEST(ItemSubscreen, SelectionState) {
    struct Case {
        uint8_t fade, keys, page;
        const char* runs;
        uint8_t state;
    } cases[] = {
        {0x02, kStart, 0, nullptr, 1},         {0x00, kStart, 0, "func_02_4f7b", 1},
        {0x00, kStart | kSelect, 1, "func_02_4f7b", 1}, {0x00, kSelect | kA, 0, nullptr, 3},
        {0x00, 0x00, 0, "func_02_55d7", 1},    {0x00, kA, 1, "func_02_5686", 1},
        {0x00, kB, 2, "func_02_56ca", 1},
    };
    const char* all[] = {"func_02_4f7b", "func_02_55d7", "func_02_5686", "func_02_56ca"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.fade) << " " << std::hex << int(c.keys) << " " << int(c.page));
        Machine m;
        m.ram(kFade, {c.fade});
        m.press(c.keys);
        m.ram(kPage, {c.page});
        m.ram(kState, {1, 5});
        m.ram(kSubscreenState, {1});
        m.go("func_02_55b3");
        for (const char* name : all) {
            EXPECT_EQ(m.calls_of(name).size(), c.runs && std::string(name) == c.runs ? 1u : 0u) << name;
        }
        EXPECT_EQ(m.byte(kState), c.state);
        EXPECT_EQ(m.byte(kSubState), c.state == 3 ? 0 : 5);
        EXPECT_EQ(m.byte(kSubscreenState), c.runs && std::string(c.runs) == "func_02_4f7b" ? 2 : 1);
    }
}

// The grid cursor wraps over all 16 cells; Right > Left > Up > Down; the
// text follows the item under it and the brackets follow the cell.
TEST(ItemSubscreen, GridCursor) {
    struct Case {
        uint8_t cursor, keys, after;
    } cases[] = {
        {3, kRight, 4}, {4, kLeft, 3},  {15, kRight, 0},         {0, kLeft, 15},         {2, kUp, 14},
        {14, kDown, 2}, {1, kUp, 13},   {5, kRight | kLeft, 6},  {5, kLeft | kUp, 4},    {5, kUp | kDown, 1},
        {9, 0x00, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cursor) << " " << std::hex << int(c.keys));
        Machine m;
        m.watch("func_3f_46fe");
        m.press(c.keys);
        m.ram(kGridCursor, {c.cursor});
        m.ram(uint16_t(kItems + 2 + c.after), {0x2A});
        gbx::every_display_record(m, {0, 0, 0, 0, 0, 0, 0x44});
        m.write(0xFF9D, {0x10});
        m.go("func_02_55d7");
        EXPECT_EQ(m.byte(kGridCursor), c.after);
        EXPECT_EQ(m.sounds(), c.keys ? Bytes{0x84} : Bytes{});
        ASSERT_EQ(m.calls_of("func_3f_46fe").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3f_46fe")[0].l, 0x2A);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0944});
        const uint8_t y = uint8_t(0x28 + 24 * (c.after >> 2)), x = uint8_t(0x18 + 32 * (c.after & 3));
        EXPECT_EQ(m.ram_bytes(0xCB10, 12),
                  (Bytes{y, x, 0x0C, 0x22, y, uint8_t(x + 0x20), 0x0C, 0x02, 0, 0, 0, 0}));
    }
}

// A direction held repeats after 40 frames, then every fourth.
TEST(ItemSubscreen, GridCursorRepeats) {
    Machine m;
    m.ram(kGridCursor, {0});
    m.press(kRight);
    m.go("func_02_55d7");
    EXPECT_EQ(m.byte(kGridCursor), 1);
    m.ram(kPressed, {0x00});
    std::vector<int> steps;
    for (int frame = 1; frame <= 48; frame++) {
        const uint8_t before = m.byte(kGridCursor);
        m.go("func_02_55d7");
        if (m.byte(kGridCursor) != before) steps.push_back(frame);
    }
    EXPECT_EQ(steps, (std::vector<int>{40, 44, 48}));
}

// A or B: the cell's item and the button exchange; 0x0C is on both buttons
// or on neither.
TEST(ItemSubscreen, ButtonAssignment) {
    struct Case {
        uint8_t keys, cursor;
        Bytes before, after;  // item_list: slot 0 (B), slot 1 (A), 16 cells
    } cases[] = {
        // a plain exchange; B first when both are pressed
        {kB | kA, 3, {0x05, 0x06, 1, 2, 3, 0x07, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x07, 0x06, 1, 2, 3, 0x05, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // an empty cell takes the button's item
        {kA, 0, {0x05, 0x09, 0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x05, 0x00, 0x09, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // both buttons on 0x0C: the pressed one takes the item, the other empties
        {kA, 2, {0x0C, 0x0C, 1, 2, 0x07, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x00, 0x07, 1, 2, 0x0C, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {kB, 2, {0x0C, 0x0C, 1, 2, 0x07, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x07, 0x00, 1, 2, 0x0C, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // 0x0C chosen: X to its cell, Y to the first empty cell (an earlier one)
        {kB, 5, {0x03, 0x04, 1, 0, 3, 4, 5, 0x0C, 7, 0, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x0C, 0x0C, 1, 0x04, 3, 4, 5, 0x03, 7, 0, 9, 10, 11, 12, 13, 14, 15, 16}},
        // 0x0C chosen with an empty button: the cell empties and takes the
        // other button's item, the first empty one
        {kA, 1, {0x03, 0x00, 1, 0x0C, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x0C, 0x0C, 1, 0x03, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // the other button's item into cell 0; 0x10 shares no bit with the
        // low address byte of the 0x0C cell
        {kA, 5, {0x10, 0x20, 0, 2, 3, 4, 5, 0x0C, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x0C, 0x0C, 0x10, 2, 3, 4, 5, 0x20, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        // the last cell the only empty one
        {kB, 5, {0x03, 0x04, 1, 2, 3, 4, 5, 0x0C, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0},
         {0x0C, 0x0C, 1, 2, 3, 4, 5, 0x03, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0x04}},
        // no empty cell: the other button's item has nowhere to go
        {kB, 5, {0x03, 0x04, 1, 2, 3, 4, 5, 0x0C, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {0x0C, 0x0C, 1, 2, 3, 4, 5, 0x03, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.keys) << " " << int(c.cursor));
        Machine m;
        m.press(c.keys);
        m.ram(kGridCursor, {c.cursor});
        m.ram(kItems, c.before);
        m.ram(kState, {1, 4});
        m.ram(kShown, {0x00});
        m.ram(kVariantCount, {0xFF});  // left by an earlier chooser
        m.write(0xFF9D, {0x10});
        m.go("func_02_55d7");
        EXPECT_EQ(m.grid(), c.after);
        EXPECT_EQ(m.ram_bytes(0xC692, 4), Bytes(4, 0x00)) << "the item flags after the grid";
        const uint8_t y = uint8_t(0x28 + 24 * (c.cursor >> 2)), x = uint8_t(0x18 + 32 * (c.cursor & 3));
        EXPECT_EQ(m.ram_bytes(0xCB10, 8), (Bytes{y, x, 0x0C, 0x22, y, uint8_t(x + 0x20), 0x0C, 0x02}))
            << "the brackets drawn again";
        EXPECT_EQ(m.byte(kAssignSlot), c.keys & kB ? 0x80 : 0x81);
        EXPECT_EQ(m.byte(kAssignId), c.before[2 + c.cursor]);
        EXPECT_EQ(m.sounds(), Bytes{0x56});
        EXPECT_EQ(m.ram_bytes(kState, 2), (Bytes{1, 0}));
        EXPECT_EQ(m.calls_of("func_02_5ae3").size(), 2u) << "the grid, then the page build's";
        EXPECT_EQ(m.calls_of("func_02_557c").size(), 1u);
        EXPECT_EQ(m.byte(kRefresh), 0xFF);
    }
}

// Buttons held from an earlier frame do nothing; the chooser's assignment
// too returns to state 1.
TEST(ItemSubscreen, HeldButtonsAndAssignmentState) {
    Machine m;
    m.ram(kHeld, {uint8_t(kStart | kSelect | kB | kA), 0x00, 0x00, 0x00});
    m.ram(kGridCursor, {5});
    m.ram(kState, {1, 5});
    m.ram(kSubscreenState, {1});
    gbx::every_display_record(m, {0, 0, 0, 0, 0, 0, 0x44});
    m.go("func_02_55b3");
    EXPECT_TRUE(m.calls_of("func_02_4f7b").empty());
    EXPECT_EQ(m.calls_of("func_02_55d7").size(), 1u);
    EXPECT_TRUE(m.calls_of("func_02_563d").empty());
    EXPECT_EQ(m.ram_bytes(kState, 2), (Bytes{1, 5}));
    EXPECT_EQ(m.byte(kGridCursor), 5);

    Machine a;
    a.ram(kGridCursor, {2});
    a.ram(kItems, {0x05, 0x06, 1, 2, 0x07});
    a.ram(kAssignSlot, {0x81});
    a.ram(kState, {2, 4});
    a.write(0xFFB3, {0x04});  // the sound queued leaves A = 5
    a.go("func_02_55d7.assign");
    EXPECT_EQ(a.ram_bytes(kItems, 5), (Bytes{0x05, 0x07, 1, 2, 0x06}));
    EXPECT_EQ(a.ram_bytes(kState, 2), (Bytes{1, 0}));
}

// Items 0x19 and 0x13 open the chooser with two owned variants or more.
TEST(ItemSubscreen, VariantChooserOpens) {
    struct Case {
        uint8_t item, owned;
        bool chooser;
        uint8_t count;
    } cases[] = {
        {0x19, 0x05, true, 2},  {0x13, 0x1F, true, 5},  {0x19, 0x01, false, 1}, {0x13, 0xE0, false, 0},
        {0x13, 0xF0, false, 1}, {0x18, 0x1F, false, 0xAA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.item) << " " << int(c.owned));
        Machine m;
        m.press(kA);
        m.ram(kGridCursor, {6});
        m.ram(uint16_t(kItems + 2 + 6), {c.item});
        m.ram(kOwnedVariants, {c.owned});
        m.ram(kVariantCount, {0xAA});
        m.ram(kState, {1, 4});
        m.go("func_02_55d7");
        EXPECT_EQ(m.byte(kVariantCount), c.count);
        EXPECT_EQ(m.ram_bytes(kState, 2), c.chooser ? (Bytes{2, 0}) : (Bytes{1, 0}));
        EXPECT_EQ(m.calls_of("func_02_563d").size(), c.chooser ? 0u : 1u);
        EXPECT_EQ(m.sounds(), c.chooser ? Bytes{} : Bytes{0x56});
        EXPECT_EQ(m.byte(0xC681), c.chooser ? 0x00 : c.item);
    }
}

// The frame: sprites from the fifth entry on, WRAM bank 4 for the state,
// bank 0 for the status bar's upkeep.
TEST(ItemSubscreen, Frame) {
    Machine m;
    m.watch("func_02_55b3");
    m.map_wram_bank(1);
    m.ram(kState, {1});
    m.ram(kFade, {0x01});
    m.write(0xCB10, {0x50, 0x50, 0x01, 0x00});
    m.write(0xFF9D, {0x40});
    m.go("func_02_54d8");
    ASSERT_EQ(m.calls_of("func_02_55b3").size(), 1u);
    EXPECT_EQ(m.calls_of("func_02_55b3")[0].wram_bank, 4);
    ASSERT_EQ(m.calls_of("func_02_5d26").size(), 1u);
    EXPECT_EQ(m.calls_of("func_02_5d26")[0].wram_bank, 4);
    ASSERT_EQ(m.calls_of("func_1a62").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1a62")[0].a, 0);
    EXPECT_EQ(m.calls_of("func_1a62")[0].wram_bank, 1);
    EXPECT_EQ(m.calls_of("func_1a62")[0].high(0xFF9D), 0x10);
    EXPECT_EQ(m.read(0xCB10), 0xE0) << "the last frame's sprites are gone";
    for (uint8_t state : {0, 2}) {  // the other states through the dispatch
        SCOPED_TRACE(int(state));
        Machine d;
        d.watch("func_02_5529");
        d.watch("func_02_5704");
        d.ram(kState, {state, 0});
        d.ram(0xCBB7, {0x19});
        d.ram(0xC6BE, {0x00});
        d.ram(kOwnedVariants, {0x03});
        d.ram(kVariantCount, {2});
        d.go("func_02_54ef");
        EXPECT_EQ(d.calls_of(state ? "func_02_5704" : "func_02_5529").size(), 1u);
        EXPECT_EQ(d.ram_bytes(kState, 2), state ? (Bytes{2, 1}) : (Bytes{1, 0}));
    }
}

} // namespace
