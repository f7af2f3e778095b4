// Id 0x81: the items for sale, their offer chains, the check of what the
// player can pay, and the hand-over.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kLocal31 = 0x31, kLocal37 = 0x37, kLocal3b = 0x3B, kLocal3d = 0x3D;

uint16_t pointer(const Machine& m) { return uint16_t(m.field(Field(0x18)) | m.field(Field(0x19)) << 8); }

// The chains by the sold bits of C642, and the two offers that give way by
// items; the row of the final offer goes to local_37-39.
TEST(ShopItems, OfferChains) {
    struct Case {
        const char* what;
        uint8_t placed, sold, level, bits;
        std::vector<uint8_t> owned;
        uint8_t offer;
        std::vector<uint8_t> row;
    } cases[] = {
        {"0x00 all sold", 0x00, 0x0D, 0, 0, {}, 0x03, {0xB6, 0x20, 0x0C}},
        {"0x00 bit 0", 0x00, 0x01, 0, 0, {}, 0x01, {0xAA, 0x10, 0x0B}},
        {"0x00 bit 2 only", 0x00, 0x04, 0, 0, {}, 0x00, {0x00, 0x00, 0x00}},
        {"0x04 all sold", 0x04, 0xF2, 0, 0, {}, 0x09, {0x00, 0x00, 0x03}},
        {"0x0A", 0x0A, 0xFF, 1, 0, {}, 0x0A, {0xB5, 0x05, 0x00}},
        {"0x0A level 2", 0x0A, 0x00, 2, 0, {}, 0x0B, {0x00, 0x00, 0x0A}},
        {"0x0A item 0x01", 0x0A, 0x00, 0, 0, {0x01}, 0x0B, {0x00, 0x00, 0x0A}},
        {"0x0D", 0x0D, 0x00, 0, 0x04, {}, 0x0D, {0x00, 0x00, 0x03}},
        {"0x0D bit 2 clear", 0x0D, 0x00, 0, 0xFB, {0x53}, 0x0E, {0xB8, 0x20, 0x00}},
        {"0x0D item 0x53", 0x0D, 0x00, 0, 0x04, {0x53}, 0x0E, {0xB8, 0x20, 0x00}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set_field(kId, {0x81, k.placed});
        m.ram(0xC642, {k.sold});
        m.ram(0xC6A9, {k.level});
        m.ram(0xC6BB, {k.bits});
        for (uint8_t item : k.owned) m.item(item, 0x01);
        m.frame("func_09_772d");
        EXPECT_EQ(m.field(kSubId), k.offer);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + kLocal37), 3), k.row);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{6, 6}));
        EXPECT_EQ(m.field(Field(0x1A)), 0x82);
        EXPECT_EQ(m.wram(1, 0xCCCA, 2), (std::vector<uint8_t>{kPage, 0x71}));
    }
}

// Touched: the check of what the player can pay (equal amounts pass) and
// the offer's purchase script.
TEST(ShopItems, OfferCheck) {
    struct Case {
        const char* what;
        uint8_t offer, counter_at, counter;
        uint16_t amount;
        bool item_45;
        uint8_t can;
        std::vector<uint8_t> price; // CBA8-CBA9
        uint16_t script;
    } cases[] = {
        {"counter and amount equal", 0x01, 0xAA, 0x10, 0x0050, false, 1, {0x50, 0x00}, 0x7061},
        {"counter short", 0x01, 0xAA, 0x09, 0x0999, false, 0, {0x50, 0x00}, 0x7061},
        {"amount short", 0x01, 0xAA, 0x99, 0x0049, false, 0, {0x50, 0x00}, 0x7061},
        {"no counter, price 100", 0x03, 0xB6, 0x20, 0x0100, false, 1, {0x00, 0x01}, 0x7070},
        {"price 0, 5 units", 0x0A, 0xB5, 0x05, 0x0000, false, 1, {0x00, 0x00}, 0x70B9},
        {"price 0, 4 units", 0x0A, 0xB5, 0x04, 0x0999, false, 0, {0x00, 0x00}, 0x70B9},
        {"exchange", 0x00, 0x00, 0x00, 0x0000, true, 1, {0x77, 0x77}, 0x7056},
        {"exchange without 0x45", 0x00, 0x00, 0x00, 0x0999, false, 0, {0x77, 0x77}, 0x7056},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set_field(kEnabled, {0x81, 0x81, k.offer, 0x00, 0x01});
        Machine probe; // the row the set-up gives
        probe.set_field(kId, {0x81, k.offer});
        probe.ram(0xC6BB, {0x04});
        probe.frame("func_09_772d");
        m.set_field(Field(kLocal37), probe.wram(1, uint16_t(kRecord + kLocal37), 3));
        m.set_field(Field(0x20), {0x50});
        if (k.counter_at) m.ram(uint16_t(0xC600 | k.counter_at), {k.counter});
        m.ram(0xC6A7, {uint8_t(k.amount), uint8_t(k.amount >> 8)});
        if (k.item_45) m.item(0x45, 0x01);
        m.ram(0xCBA8, {0x77, 0x77});
        m.set_field(Field(kLocal3d), {0x55});
        m.frame("func_09_772d");
        EXPECT_EQ(m.field(kState), 0x01); // untouched
        m.set_field(Field(kLocal31), {0x01});
        m.frame("func_09_772d");
        EXPECT_EQ(m.field(kState), 0x02);
        EXPECT_EQ(m.field(Field(kLocal31)), 0x00);
        EXPECT_EQ(m.field(Field(kLocal3d)), 0x00);
        EXPECT_EQ(m.field(Field(kLocal3b)), k.can);
        EXPECT_EQ(m.wram(1, 0xCBA8, 2), k.price);
        EXPECT_EQ(pointer(m), k.script);
    }
}

// The script's end: declined or refused back on display, else the
// hand-over.
TEST(ShopItems, DialogueEnd) {
    for (uint8_t outcome : {0xFF, 0x80, 0x01}) {
        SCOPED_TRACE(int(outcome));
        Machine m;
        m.set_field(kEnabled, {0x81, 0x81, 0x02, 0x00, 0x02, 0x07});
        m.set_field(Field(kLocal3d), {outcome});
        m.put_script(0x7F00, {0x00});
        m.set_field(Field(0x18), {0x00, 0x7F});
        m.frame("func_09_772d");
        bool bought = !(outcome & 0x80);
        EXPECT_EQ(m.field(kState), bought ? 3 : 1);
        EXPECT_EQ(m.field(kSubState), bought ? 0 : 7);
        EXPECT_EQ(m.byte(0xCC02), bought ? 0x80 : 0x00);
    }
}

// The hand-over: the price and the cost taken, the player holding the item
// up under the record, the item and its text; the end waits for the text.
TEST(ShopItems, HandOver) {
    struct Case {
        uint8_t offer;
        std::vector<uint8_t> row;
        uint8_t item, param, text;
        bool sound;
        uint16_t amount_after;
        uint8_t counter_after;
    } cases[] = {
        {0x02, {0xB6, 0x20, 0x06}, 0x34, 0x01, 0x4B, true, 0x0060, 0x05},
        // No hand-over sound, but item 0x2B's grant queues 0x4C of its own.
        {0x04, {0xB5, 0x10, 0x05}, 0x2B, 0x01, 0x17, true, 0x0080, 0x15},
        {0x00, {0x00, 0x00, 0x00}, 0x46, 0x00, 0x41, true, 0x0100, 0x25},
        {0x0C, {0x00, 0x00, 0x04}, 0x29, 0x0C, 0x4C, true, 0x0090, 0x25},
        {0x03, {0xB6, 0x20, 0x0C}, 0x34, 0x01, 0x4B, true, 0x0000, 0x05},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.offer));
        Machine m;
        m.set_field(kEnabled, {0x81, 0x81, k.offer, 0x00, 0x03, 0x00});
        m.set_field(Field(kLocal37), k.row);
        m.ram(0xC6A7, {0x00, 0x01});
        if (k.row[0]) m.ram(uint16_t(0xC600 | k.row[0]), {0x25});
        m.ram(0xD00B, {0x50, 0x00, 0x38});
        m.ram(0xCCEA, {0x05});
        m.ram(0xCCA4, {0x11});
        m.ram(0xCC02, {0x80});
        m.watch("func_16eb");
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_772d");
        EXPECT_EQ(m.wram(1, 0xC6A7, 2), (std::vector<uint8_t>{uint8_t(k.amount_after), uint8_t(k.amount_after >> 8)}));
        if (k.row[0]) { EXPECT_EQ(m.byte(uint16_t(0xC600 | k.row[0])), k.counter_after); }
        // Item 0x46 replaces 0x45 and item 0, whose removal finds an empty
        // item slot and asks for the slots' refresh (bit 0).
        EXPECT_EQ(m.byte(0xCBEA), k.offer ? 0xFF : 0x05);
        EXPECT_EQ(m.byte(0xCCEA), 0x04);
        EXPECT_EQ(m.wram(1, 0xCC6A, 2), (std::vector<uint8_t>{0x04, 0x01}));
        EXPECT_EQ(m.field(kY), 0x42);
        EXPECT_EQ(m.field(kX), 0x38);
        EXPECT_EQ(m.field(Field(0x1A)), 0x80);
        EXPECT_EQ(m.field(kSubState), 0x01);
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, k.item);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, k.param);
        EXPECT_EQ(m.byte(0xCBA2), k.text);
        EXPECT_EQ(m.byte(0xCBA4), 0x04); // group 0
        std::vector<uint8_t> sounds = m.sounds_since(before);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x4C), k.sound ? 1 : 0);
        m.frame("func_09_772d"); // the text is still open
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.byte(0xCCA4), 0x11);
        m.ram(0xCBA0, {0x00});
        m.frame("func_09_772d");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.byte(0xCCA4), 0x00);
        EXPECT_EQ(m.byte(0xCC02), 0x00);
    }
}

// Item 0x2D's parameter is drawn from the list its row names.
TEST(ShopItems, RandomParameter) {
    std::vector<uint8_t> words;
    for (int list = 0; list < 5; list++)
        words.insert(words.end(), {uint8_t(list == 3 ? 0xD3 : 0xCB), 0x47});
    Machine m;
    m.put_rom(0x3F, 0x47B1, words);
    m.put_rom(0x3F, 0x47D3, {0x0A, 0x2C, 0x1B, 0x1E, 0x1F, 0x20, 0x2A, 0x2B});
    m.set_field(kEnabled, {0x81, 0x81, 0x06, 0x00, 0x03, 0x00});
    m.set_field(Field(kLocal37), {0x00, 0x00, 0x06});
    m.ram(0xC6A7, {0x00, 0x01});
    m.write(0xFF94, {0x13, 0x57});
    m.watch("func_16eb");
    m.frame("func_09_772d");
    ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_16eb")[0].a, 0x2D);
    const std::vector<uint8_t> list3 = {0x0A, 0x2C, 0x1B, 0x1E, 0x1F, 0x20, 0x2A, 0x2B};
    EXPECT_EQ(m.calls_of("func_16eb")[0].c, list3[m.hram(0xFF94) & 7]);
    EXPECT_EQ(m.byte(0xCBA2), 0x54);
}

// Sub_id 0x01: 128 frames of flashing (31 toggles), a white fade, 30
// frames, the capacity up by 0x20 and the count filled, the fade back, and
// its text without a wait.
TEST(ShopItems, CapacityRaise) {
    Machine m;
    m.set_field(kEnabled, {0x81, 0x81, 0x01, 0x00, 0x03, 0x00});
    m.set_field(Field(kLocal37), {0xAA, 0x10, 0x0B});
    m.ram(0xC6A7, {0x50, 0x00});
    m.ram(0xC6AA, {0x12, 0x30});
    m.ram(0xD00B, {0x50, 0x00, 0x38});
    m.watch("func_16eb");
    m.frame("func_09_772d");
    EXPECT_TRUE(m.calls_of("func_16eb").empty());
    EXPECT_EQ(m.field(kSubState), 0x02);
    EXPECT_EQ(m.byte(0xC6AA), 0x02);
    EXPECT_EQ(m.wram(1, 0xC6A7, 2), (std::vector<uint8_t>{0x00, 0x00}));
    int toggles = 0;
    uint8_t attributes = m.field(Field(0x1C));
    for (int frame = 1; frame < 128; frame++) {
        m.frame("func_09_772d");
        if (m.field(Field(0x1C)) != attributes) toggles++;
        attributes = m.field(Field(0x1C));
    }
    EXPECT_EQ(toggles, 31);
    EXPECT_EQ(m.field(kSubState), 0x02);
    uint8_t before = m.hram(0xFFB3);
    m.frame("func_09_772d");
    EXPECT_EQ(m.field(kSubState), 0x03);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x1B), 3), (std::vector<uint8_t>{0x0A, 0x0A, 0x0C}));
    EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0xBC}));
    EXPECT_EQ(m.byte(0xC4AB), 0x01);
    m.frame("func_09_772d");
    EXPECT_EQ(m.field(kSubState), 0x03); // the fade runs
    m.ram(0xC4AB, {0x00});
    for (int frame = 1; frame < 30; frame++) m.frame("func_09_772d");
    EXPECT_EQ(m.field(kSubState), 0x03);
    m.frame("func_09_772d");
    EXPECT_EQ(m.field(kSubState), 0x04);
    EXPECT_EQ(m.field(Field(0x1A)), 0x00);
    EXPECT_EQ(m.wram(1, 0xC6AA, 2), (std::vector<uint8_t>{0x50, 0x50}));
    EXPECT_EQ(m.byte(0xC4AB), 0x02);
    m.ram(0xCCA4, {0x11});
    m.frame("func_09_772d");
    EXPECT_FALSE(m.deleted());
    m.ram(0xC4AB, {0x00});
    m.frame("func_09_772d");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCCA4), 0x00);
    EXPECT_EQ(m.byte(0xCBA2), 0x0E);
    EXPECT_EQ(m.byte(0xCBA4), 0x2B + 4);
}

// Every offer starts its own purchase script.
TEST(ShopItems, ScriptTable) {
    const uint16_t scripts[15] = {0x7056, 0x7061, 0x7070, 0x7070, 0x707B, 0x7086, 0x7091, 0x709C,
                                  0x70A7, 0x70B2, 0x70B9, 0x70C0, 0x70C7, 0x70CE, 0x70D5};
    for (uint8_t offer = 0; offer < 15; offer++) {
        SCOPED_TRACE(int(offer));
        Machine m;
        m.set_field(kEnabled, {0x81, 0x81, offer, 0x00, 0x01});
        m.set_field(Field(0x20), {0x50});
        m.set_field(Field(kLocal31), {0x01});
        m.frame("func_09_772d");
        EXPECT_EQ(pointer(m), scripts[offer]);
    }
}

} // namespace
