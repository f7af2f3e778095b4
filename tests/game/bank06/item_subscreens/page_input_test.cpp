// The input of the item subscreen's pages 1 and 2: the cursors, the equip
// choice with its marker, and option 2 of page 2.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kPage1Cursor = 0xCBD1, kPage2Cursor = 0xCBD2, kOption = 0xCBB9, kLevel = 0xC6C6,
                   kSlots = 0xC6C0, kEquipped = 0xC6C5, kOverride = 0xCCC9, kHeld = 0xC481, kTexts = 0xD3E0,
                   kShown = 0xCBBB, kKind = 0xCBCB, kScreenState = 0xCBB3, kRoomProperties = 0xCC50;
// The direction bits run Right, Left, Up, Down from bit 4, and tests combine them with A or with
// each other.
constexpr uint8_t kA = 0x01, kRight = 0x10, kLeft = 0x20, kUp = 0x40, kDown = 0x80;

class Machine : public is::Machine {
public:
    Machine() {
        map_game_bank(2);
        map_wram_bank(4);
        write(0xFF9D, {0x10});
        watch("func_1839");
        Bytes texts;
        // Position i gets low byte 0x40 + i, so the BC of a text call names the position it was
        // made for: 0x0947 is position 7.
        for (uint8_t i = 0; i < 32; i++) texts.push_back(uint8_t(0x40 + i));
        put_wram(4, kTexts, texts);
        ram(kShown, {0xFF});
        ram(kSlots, Bytes(5, 0xFF));
        ram(kEquipped, {0xFF});
    }
    // A failed call leaves only this function, not the test that called it, so the checks after it
    // still run.
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    // Held and pressed get the same keys, as in the first frame of a press, and the two bytes
    // after them are cleared. A key that is held but not newly pressed has to be written to kHeld
    // directly.
    void press(uint8_t keys) { ram(kHeld, {keys, keys, 0x00, 0x00}); }
    std::vector<uint16_t> texts() const {
        std::vector<uint16_t> out;
        for (const gbx::Call& c : calls_of("func_1839")) out.push_back(c.bc());
        return out;
    }
    // 0xCB10 is entry 4 of the sprite buffer at 0xCB00, four bytes to an entry; the brackets take
    // entries 4 and 5, and the marker entry 6.
    Bytes oam(size_t n) const { return ram_bytes(0xCB10, n); }
};

// A on a slot equips its item, or unequips the one equipped; refused while
// the default item is forced.
TEST(PageInput, EquipChoice) {
    struct Case {
        // Any nonzero override refuses the choice with sound 0x5A, as 0x80 on position 17 shows.
        // Choosing an empty slot (0xFF) clears what is equipped, but with nothing equipped it
        // changes nothing and stays silent.
        uint8_t cursor, override_, slot_value, equipped, after;
        Bytes sound;
    } cases[] = {
        {10, 0, 0x05, 0xFF, 0xFF, {}},      {16, 1, 0x05, 0xFF, 0xFF, {0x5A}}, {16, 1, 0x05, 0x05, 0x05, {0x5A}},
        {16, 0, 0x05, 0xFF, 0x05, {0x56}},  {16, 0, 0x05, 0x05, 0xFF, {0x56}}, {16, 0, 0xFF, 0x05, 0xFF, {0x56}},
        {16, 0, 0xFF, 0xFF, 0xFF, {}},      {18, 0, 0x07, 0x05, 0x07, {0x56}}, {17, 0x80, 0x07, 0x05, 0x05, {0x5A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cursor) << " " << int(c.override_) << " " << std::hex
                                        << int(c.slot_value) << " " << int(c.equipped));
        Machine m;
        m.press(kA);
        // Level 3 makes all five slots usable, so positions 16 to 20 can be chosen.
        m.ram(kLevel, {3});
        m.ram(kPage1Cursor, {c.cursor});
        m.ram(kOverride, {c.override_});
        // Position 16 is slot 0, so 18 writes 0xC6C2. Position 10 is no slot; its value goes into
        // slot 0, where the choice must ignore it.
        m.ram(uint16_t(kSlots + (c.cursor >= 16 ? c.cursor - 16 : 0)), {c.slot_value});
        m.ram(kEquipped, {c.equipped});
        m.go("func_02_5686");
        EXPECT_EQ(m.byte(kEquipped), c.after);
        EXPECT_EQ(m.sounds(), c.sound);
        EXPECT_EQ(m.byte(kPage1Cursor), c.cursor) << "A moves nothing";
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(0x0940 + c.cursor)}) << "the position's text";
    }
}

// Page 1's cursor: across every valid position, up and down in the item
// rows, along the links past the slots not in use.
TEST(PageInput, Page1Cursor) {
    struct Case {
        // Positions 0 to 14 are three rows of five, 15 the holder and 16 to 20 the slots. The
        // level sets the last valid position: 14 at level 0, 16 at 1, 18 at 2 and 20 at 3. Right
        // from the last wraps to 0 and Left from 0 goes back to it. Down from 12 reaches 18 at
        // level 2, but at level 1 that slot is not in use and the cursor lands on 2.
        uint8_t level, cursor, keys, after;
    } cases[] = {
        {0, 0, kUp, 10},     {0, 10, kDown, 0},   {0, 0, kLeft, 14},   {0, 14, kRight, 0},  {0, 7, kUp, 2},
        {2, 18, kRight, 0},  {2, 0, kLeft, 18},   {2, 12, kDown, 18},  {2, 18, kUp, 12},    {2, 15, kDown, 0},
        {2, 15, kUp, 10},    {2, 16, kDown, 0},   {1, 12, kDown, 2},   {1, 2, kUp, 12},     {1, 16, kRight, 0},
        {3, 14, kDown, 20},  {3, 4, kUp, 20},     {3, 3, kDown, 8},    {3, 20, kDown, 4},   {3, 15, kLeft, 14},
        {3, 5, kRight | kUp, 6},
        {1, 15, kRight, 16}, {1, 0, kLeft, 16},   {0, 14, kUp, 9},     {3, 9, kDown, 14},   {3, 10, kDown, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.level) << " " << int(c.cursor) << " " << std::hex << int(c.keys));
        Machine m;
        m.press(c.keys);
        m.ram(kLevel, {c.level});
        m.ram(kPage1Cursor, {c.cursor});
        m.go("func_02_5686");
        EXPECT_EQ(m.byte(kPage1Cursor), c.after);
        EXPECT_EQ(m.sounds(), Bytes{0x84});
        // The text is already that of the new position, so the move comes before the lookup within
        // the same call.
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(0x0940 + c.after)});
    }
}

// The brackets at the position's tile, and the marker under the first
// usable slot that holds the equipped item.
TEST(PageInput, Page1Sprites) {
    struct Case {
        uint8_t cursor, level, equipped;
        // Eight bytes of brackets, then either the marker's entry or an 0xE0 that shows it was not
        // drawn. The marker's x is 0x2E + 0x18 * slot, so slot 1 gives 0x46 and slot 4 gives 0x8E.
        // When slots 1 and 2 both hold 0x07, the marker goes to slot 1. At level 2 an item in slot
        // 4 gets none, because only slots 0 to 2 are usable.
        Bytes slots, oam;
    } cases[] = {
        {7, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x40, 0x48, 0x0C, 0x22, 0x40, 0x60, 0x0C, 0x02, 0xE0}},
        {20, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x70, 0x80, 0x0C, 0x22, 0x70, 0x98, 0x0C, 0x02, 0xE0}},
        {6, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x40, 0x30, 0x0C, 0x22, 0x40, 0x48, 0x0C, 0x02, 0xE0}},
        {9, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x40, 0x78, 0x0C, 0x22, 0x40, 0x90, 0x0C, 0x02, 0xE0}},
        {13, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x58, 0x60, 0x0C, 0x22, 0x58, 0x78, 0x0C, 0x02, 0xE0}},
        {2, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0x28, 0x48, 0x0C, 0x22, 0x28, 0x60, 0x0C, 0x02, 0xE0}},
        {4, 3, 0xFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x28, 0x78, 0x0C, 0x22, 0x28, 0x98, 0x0C, 0x02, 0xE0}},
        {15, 2, 0x07, {0x03, 0x07, 0x07, 0xFF, 0xFF},
         {0x70, 0x0C, 0x0C, 0x22, 0x70, 0x24, 0x0C, 0x02, 0x6E, 0x46, 0xEC, 0x04}},
        {19, 3, 0x09, {0x01, 0x02, 0x03, 0x04, 0x09},
         {0x70, 0x68, 0x0C, 0x22, 0x70, 0x80, 0x0C, 0x02, 0x6E, 0x8E, 0xEC, 0x04}},
        {0, 2, 0x09, {0x01, 0x02, 0x03, 0x04, 0x09}, {0x28, 0x18, 0x0C, 0x22, 0x28, 0x30, 0x0C, 0x02, 0xE0}},
        {0, 0, 0x01, {0x01, 0x02, 0x03, 0x04, 0x09}, {0x28, 0x18, 0x0C, 0x22, 0x28, 0x30, 0x0C, 0x02, 0xE0}},
        {16, 1, 0x05, {0x05, 0xFF, 0xFF, 0xFF, 0xFF},
         {0x70, 0x20, 0x0C, 0x22, 0x70, 0x38, 0x0C, 0x02, 0x6E, 0x2E, 0xEC, 0x04, 0xE0, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.cursor) << " " << int(c.level) << " " << std::hex << int(c.equipped));
        Machine m;
        // Only the first byte of each of the 40 entries is set, so an entry the page leaves alone
        // still begins with 0xE0.
        for (int i = 0; i < 40; i++) m.write(uint16_t(0xCB00 + 4 * i), {0xE0});
        m.ram(kLevel, {c.level});
        m.ram(kPage1Cursor, {c.cursor});
        m.ram(kSlots, c.slots);
        m.ram(kEquipped, {c.equipped});
        m.go("func_02_5686");
        // The expected list sets how much is compared; the 16-byte case also covers the entry
        // after the marker.
        EXPECT_EQ(m.oam(c.oam.size()), c.oam);
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(0x0940 + c.cursor)});
    }
}

// Every position's brackets: the tile table whole, the wide and holder
// shapes only where they belong, and nothing drawn past the two entries.
TEST(PageInput, Page1EveryPosition) {
    // Row and column of each position's tile, 0x18 apart in both directions. The bottom row starts
    // at x = 0x00 instead of 0x10, because the holder comes before the slots.
    const uint8_t tile[21][2] = {
        {0x28, 0x10}, {0x28, 0x28}, {0x28, 0x40}, {0x28, 0x58}, {0x28, 0x70}, {0x40, 0x10}, {0x40, 0x28},
        {0x40, 0x40}, {0x40, 0x58}, {0x40, 0x70}, {0x58, 0x10}, {0x58, 0x28}, {0x58, 0x40}, {0x58, 0x58},
        {0x58, 0x70}, {0x70, 0x00}, {0x70, 0x18}, {0x70, 0x30}, {0x70, 0x48}, {0x70, 0x60}, {0x70, 0x78},
    };
    for (uint8_t cursor = 0; cursor < 21; cursor++) {
        SCOPED_TRACE(int(cursor));
        Machine m;
        for (int i = 0; i < 40; i++) m.write(uint16_t(0xCB00 + 4 * i), {0xE0});
        m.ram(kLevel, {3});
        m.ram(kPage1Cursor, {cursor});
        m.go("func_02_5686");
        uint8_t y = tile[cursor][0], x = tile[cursor][1];
        uint8_t left = cursor == 15 ? 0x0C : 0x08;
        // The right bracket normally stands 0x18 past the left one; positions 4 and 14 widen that
        // to 0x20. The holder keeps the 0x18 but shifts both by 4: 0x0C and 0x24. For position 4,
        // x = 0x70 gives 0x78 and 0x98.
        uint8_t right = cursor == 15 ? 0x24 : cursor == 4 || cursor == 14 ? 0x28 : 0x20;
        EXPECT_EQ(m.oam(12), (Bytes{y, uint8_t(x + left), 0x0C, 0x22, y, uint8_t(x + right), 0x0C, 0x02, 0xE0, 0, 0, 0}));
        EXPECT_TRUE(m.sounds().empty()) << "no key, no step";
        EXPECT_EQ(m.byte(kPage1Cursor), cursor);
    }
}

// A held but not pressed this frame chooses nothing; A pressed with a
// direction chooses and does not move the cursor on page 1, but on page 2
// the cursor moves wherever A does nothing.
TEST(PageInput, APressedOrHeld) {
    {
        Machine m;
        // press() would mark A as pressed too, so the held byte is written alone.
        m.ram(kHeld, {kA, 0x00, 0x00, 0x00});
        m.ram(kLevel, {3});
        m.ram(kPage1Cursor, {16});
        m.ram(kSlots, {0x05});
        m.go("func_02_5686");
        EXPECT_EQ(m.byte(kEquipped), 0xFF);
        EXPECT_TRUE(m.sounds().empty());
    }
    {
        Machine m;
        m.ram(kHeld, {kA, 0x00, 0x00, 0x00});
        // Bit 7 puts the cursor in the option column, and the low bits keep the ring cell it came
        // from. With option 2 selected, a pressed A would change kKind, so an unchanged 1 shows
        // that holding it is not enough.
        m.ram(kPage2Cursor, {0x83});
        m.ram(kOption, {2});
        m.ram(kKind, {1});
        m.go("func_02_56ca");
        EXPECT_EQ(m.byte(kKind), 1);
        EXPECT_TRUE(m.sounds().empty());
    }
    {
        Machine m;
        for (int i = 0; i < 40; i++) m.write(uint16_t(0xCB00 + 4 * i), {0xE0});
        // Position 17 is valid at level 3, so Right alone would move there; the cursor staying on
        // 16 shows that the choice uses up the frame.
        m.press(kA | kRight);
        m.ram(kLevel, {3});
        m.ram(kPage1Cursor, {16});
        m.ram(kSlots, {0x05});
        m.go("func_02_5686");
        EXPECT_EQ(m.byte(kEquipped), 0x05);
        EXPECT_EQ(m.byte(kPage1Cursor), 16);
        EXPECT_EQ(m.sounds(), Bytes{0x56});
        // The brackets are still drawn at position 16 in the frame of the choice.
        EXPECT_EQ(m.oam(8), (Bytes{0x70, 0x20, 0x0C, 0x22, 0x70, 0x38, 0x0C, 0x02}));
    }
    struct Case {
        uint8_t properties, cursor, option, cursor_after, option_after;
    } cases[] = {{0x00, 0x02, 1, 0x03, 1}, {0x04, 0x81, 1, 0x81, 2}};
    // From ring cell 2, Down goes to cell 3; from option 1 it goes to option 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cursor));
        Machine m;
        m.press(kA | kDown);
        m.ram(kRoomProperties, {c.properties});
        m.ram(kPage2Cursor, {c.cursor});
        m.ram(kOption, {c.option});
        m.ram(kKind, {1});
        m.go("func_02_56ca");
        EXPECT_EQ(m.byte(kPage2Cursor), c.cursor_after);
        EXPECT_EQ(m.byte(kOption), c.option_after);
        // The second case lands on option 2 with A pressed in the same frame, yet kKind stays 1: A
        // is judged by the option selected before the move.
        EXPECT_EQ(m.byte(kKind), 1);
        EXPECT_EQ(m.sounds(), Bytes{0x84});
    }
}

// Every ring cell's and option's brackets, and nothing drawn past them.
TEST(PageInput, Page2EveryPosition) {
    // Ring cells 0 to 7 first, then options 0 to 2, in the same order as their texts.
    const uint8_t place[11][2] = {
        {0x30, 0x20}, {0x30, 0x38}, {0x40, 0x48}, {0x58, 0x48}, {0x68, 0x38}, {0x68, 0x20},
        {0x58, 0x10}, {0x40, 0x10}, {0x28, 0x70}, {0x58, 0x70}, {0x70, 0x70},
    };
    for (uint8_t cell = 0; cell < 11; cell++) {
        SCOPED_TRACE(int(cell));
        Machine m;
        for (int i = 0; i < 40; i++) m.write(uint16_t(0xCB00 + 4 * i), {0xE0});
        m.ram(kPage2Cursor, {uint8_t(cell < 8 ? cell : 0x80)});
        // Entries 8 to 10 become options 0 to 2 with cursor 0x80. For a ring cell the option is a
        // fixed 1, which must not affect the brackets.
        m.ram(kOption, {uint8_t(cell < 8 ? 1 : cell - 8)});
        m.go("func_02_56ca");
        uint8_t y = place[cell][0], x = place[cell][1];
        // An option is wider than a ring cell, so its right bracket stands 0x28 from the left one
        // instead of 0x18.
        uint8_t right = cell < 8 ? 0x18 : 0x28;
        EXPECT_EQ(m.oam(12), (Bytes{y, x, 0x0C, 0x22, y, uint8_t(x + right), 0x0C, 0x02, 0xE0, 0, 0, 0}));
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(0x0940 + cell)});
        EXPECT_TRUE(m.sounds().empty());
    }
}

// A on option 2 asks for the save screen; elsewhere A does nothing more.
TEST(PageInput, Page2Option2) {
    for (uint8_t option : {2, 1}) {
        SCOPED_TRACE(int(option));
        Machine m;
        m.press(kA);
        m.ram(kPage2Cursor, {0x83});
        m.ram(kOption, {option});
        m.ram(kKind, {1});
        // This run of bytes covers kOption at offset 6, so the option under test is repeated
        // there; any other value would overwrite the one set above. The last byte, 0x34, lies just
        // past the range that gets cleared.
        m.ram(kScreenState, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, option, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD,
                             0xEE, 0xFF, 0x12, 0x34});
        m.go("func_02_56ca");
        if (option == 2) {
            EXPECT_EQ(m.byte(kKind), 3);
            EXPECT_EQ(m.sounds(), Bytes{0x56});
            // Sixteen bytes are cleared, the option among them, and the seventeenth must survive.
            EXPECT_EQ(m.ram_bytes(kScreenState, 17), (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x34}));
            // The call ends without asking for the option's text, unlike the option 1 case below.
            EXPECT_TRUE(m.texts().empty());
            EXPECT_EQ(m.hram(0xFF9D), 0x10);
        } else {
            EXPECT_EQ(m.byte(kKind), 1);
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0949});
            EXPECT_EQ(m.oam(8), (Bytes{0x58, 0x70, 0x0C, 0x22, 0x58, 0x98, 0x0C, 0x02}));
        }
    }
}

// A on a ring cell does nothing, whatever the option column holds.
TEST(PageInput, Page2RingIgnoresA) {
    Machine m;
    m.press(kA);
    m.ram(kPage2Cursor, {0x03});
    // Option 2 is the one A acts on, so only the clear bit 7 of the cursor keeps A from doing
    // anything here.
    m.ram(kOption, {2});
    m.ram(kKind, {1});
    m.go("func_02_56ca");
    EXPECT_EQ(m.byte(kKind), 1);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.texts(), std::vector<uint16_t>{0x0943});
}

// Page 2's cursor: ring and column exchange, the ring wraps, option 0 only
// where it is there; the text and brackets follow.
TEST(PageInput, Page2Cursor) {
    struct Case {
        // Left and Right toggle bit 7 and keep the cell, so 0x05 goes to 0x85 and back. The text
        // number is the cell in the ring and 8 + option in the column. With properties 0x00 the
        // options wrap through 0, so Down from 2 gives 0; with 0x04 option 0 is passed over, and
        // Down from 2 gives 1.
        uint8_t properties, cursor, option, keys, cursor_after, option_after, text;
        Bytes oam;
    } cases[] = {
        {0x00, 0x05, 1, kRight, 0x85, 1, 9, {0x58, 0x70, 0x0C, 0x22, 0x58, 0x98, 0x0C, 0x02}},
        {0x00, 0x85, 1, kLeft, 0x05, 1, 5, {0x68, 0x20, 0x0C, 0x22, 0x68, 0x38, 0x0C, 0x02}},
        {0x00, 0x07, 0, kDown, 0x00, 0, 0, {0x30, 0x20, 0x0C, 0x22, 0x30, 0x38, 0x0C, 0x02}},
        {0x00, 0x00, 0, kUp, 0x07, 0, 7, {0x40, 0x10, 0x0C, 0x22, 0x40, 0x28, 0x0C, 0x02}},
        {0x00, 0x80, 0, kUp, 0x80, 2, 10, {0x70, 0x70, 0x0C, 0x22, 0x70, 0x98, 0x0C, 0x02}},
        {0x00, 0x80, 2, kDown, 0x80, 0, 8, {0x28, 0x70, 0x0C, 0x22, 0x28, 0x98, 0x0C, 0x02}},
        {0x04, 0x81, 1, kUp, 0x81, 2, 10, {0x70, 0x70, 0x0C, 0x22, 0x70, 0x98, 0x0C, 0x02}},
        {0x04, 0x81, 2, kDown, 0x81, 1, 9, {0x58, 0x70, 0x0C, 0x22, 0x58, 0x98, 0x0C, 0x02}},
        {0x80, 0x84, 1, kDown, 0x84, 2, 10, {0x70, 0x70, 0x0C, 0x22, 0x70, 0x98, 0x0C, 0x02}},
        {0x00, 0x02, 0, kDown, 0x03, 0, 3, {0x58, 0x48, 0x0C, 0x22, 0x58, 0x60, 0x0C, 0x02}},
        {0x00, 0x07, 0, kUp, 0x06, 0, 6, {0x58, 0x10, 0x0C, 0x22, 0x58, 0x28, 0x0C, 0x02}},
        {0x04, 0x80, 1, kLeft, 0x00, 1, 0, {0x30, 0x20, 0x0C, 0x22, 0x30, 0x38, 0x0C, 0x02}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.properties) << " " << int(c.cursor) << " "
                                        << int(c.option) << " " << int(c.keys));
        Machine m;
        m.press(c.keys);
        m.ram(kRoomProperties, {c.properties});
        m.ram(kPage2Cursor, {c.cursor});
        m.ram(kOption, {c.option});
        m.go("func_02_56ca");
        EXPECT_EQ(m.byte(kPage2Cursor), c.cursor_after);
        EXPECT_EQ(m.byte(kOption), c.option_after);
        EXPECT_EQ(m.sounds(), Bytes{0x84});
        EXPECT_EQ(m.texts(), std::vector<uint16_t>{uint16_t(0x0940 + c.text)});
        // The brackets are compared at the new place, so they must be drawn after the move, in the
        // same call.
        EXPECT_EQ(m.oam(8), c.oam);
    }
}

} // namespace
