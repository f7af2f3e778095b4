// Id 0x81: the items for sale, their offer chains, the check of what the
// player can pay, and the hand-over.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kLocal31 = 0x31, kLocal37 = 0x37, kLocal3b = 0x3B, kLocal3d = 0x3D;

uint16_t pointer(const Machine& m) { return uint16_t(m.field(Field(0x18)) | m.field(Field(0x19)) << 8); }

// One frame as the $40 runner enters a bank-0x09 handler: B = the bank, A
// and HL = the handler's address.
void run(Machine& m) {
    uint16_t at = m.address("func_09_772d");
    m.regs(uint8_t(at), 0x09, 0x5C, kPage, 0x41, uint8_t(at >> 8), uint8_t(at));
    gbx::Result r = m.call(at);
    EXPECT_TRUE(r.ok) << r.failure;
}

// The look and animation fields (attributes_base to anim_pointer) a fresh
// record of the page gets from `routine` with A = a.
std::vector<uint8_t> look(uint8_t sub_id, const std::string& routine, uint8_t a,
                          const std::vector<uint8_t>& base = {}) {
    Machine r;
    r.set_field(kId, {0x81, sub_id});
    if (!base.empty()) r.set_field(Field(0x1B), base);
    r.regs(a, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
    gbx::Result res = r.call(r.address(routine));
    EXPECT_TRUE(res.ok) << res.failure;
    return r.wram(1, uint16_t(kRecord + 0x1B), 9);
}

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
        {"0x0D bit 2 clear, no 0x53", 0x0D, 0x00, 0, 0xFB, {}, 0x0E, {0xB8, 0x20, 0x00}},
        {"0x0D item 0x53", 0x0D, 0x00, 0, 0x04, {0x53}, 0x0E, {0xB8, 0x20, 0x00}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.set_field(kId, {0x81, k.placed});
        m.ram(0xC642, {k.sold});
        m.ram(0xC6A9, {k.level});
        m.ram(0xC6BB, {k.bits});
        // Item 0x01's value is item_01_level: owned at level 0 is a real case.
        for (uint8_t item : k.owned) m.item(item, 0x01);
        m.ram(0xC6A9, {k.level});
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

// Every row: its sold bit moves the offer on, every other bit keeps it,
// and the row shown goes to local_37-39 with its own graphics set.
TEST(ShopItems, OfferRows) {
    const uint8_t rows[15][4] = {
        {0x01, 0x00, 0x00, 0x00}, {0x04, 0xAA, 0x10, 0x0B}, {0x08, 0xB6, 0x20, 0x06}, {0x00, 0xB6, 0x20, 0x0C},
        {0x02, 0xB5, 0x10, 0x05}, {0x10, 0x00, 0x00, 0x07}, {0x20, 0x00, 0x00, 0x06}, {0x40, 0x00, 0x00, 0x0B},
        {0x80, 0x00, 0x00, 0x09}, {0x00, 0x00, 0x00, 0x03}, {0x00, 0xB5, 0x05, 0x00}, {0x00, 0x00, 0x00, 0x0A},
        {0x00, 0x00, 0x00, 0x04}, {0x00, 0x00, 0x00, 0x03}, {0x00, 0xB8, 0x20, 0x00},
    };
    for (uint8_t offer = 0; offer < 15; offer++) {
        for (bool sold : {false, true}) {
            const uint8_t mask = rows[offer][0];
            if (sold && !mask) continue;
            SCOPED_TRACE(testing::Message() << "offer " << int(offer) << (sold ? " sold" : ""));
            Machine m;
            m.set_field(kId, {0x81, offer});
            m.ram(0xC642, {uint8_t(sold ? mask : ~mask)});
            m.ram(0xC6BB, {0x04});
            m.frame("func_09_772d");
            const uint8_t shown = uint8_t(sold ? offer + 1 : offer);
            EXPECT_EQ(m.field(kSubId), shown);
            EXPECT_EQ(m.wram(1, uint16_t(kRecord + kLocal37), 3), std::vector<uint8_t>(rows[shown] + 1, rows[shown] + 4));
            std::vector<uint8_t> set = look(shown, "func_15e9", 0x00);
            EXPECT_NE(set, std::vector<uint8_t>(9, 0x00));
            EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x1B), 9), set);
        }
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
        {"counter C6B5, price 20", 0x04, 0xB5, 0x10, 0x0020, false, 1, {0x20, 0x00}, 0x707B},
        {"no counter, price 30", 0x05, 0x00, 0x00, 0x0030, false, 1, {0x30, 0x00}, 0x7086},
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
        m.set_field(Field(kLocal3b), {0x55});
        m.set_field(Field(0x1A), {0x00});
        m.frame("func_09_772d");
        EXPECT_EQ(m.field(kState), 0x01); // untouched
        EXPECT_EQ(m.field(Field(0x20)), 0x4F); // the animation ticks
        EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, 0xC0);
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

// A script that has not ended keeps the record in its dialogue, its
// animation and draw flags kept up.
TEST(ShopItems, DialogueRunning) {
    Machine m;
    m.set_field(kEnabled, {0x81, 0x81, 0x02, 0x00, 0x02, 0x07, 0x02});
    m.set_field(Field(0x1A), {0x00});
    m.set_field(Field(0x20), {0x50});
    m.put_script(0x7F00, {0x00});
    m.set_field(Field(0x18), {0x00, 0x7F});
    m.ram(0xCC02, {0x00});
    m.frame("func_09_772d");
    EXPECT_EQ(m.field(kState), 0x02);
    EXPECT_EQ(m.field(kSubState), 0x07);
    EXPECT_EQ(m.field(kCounter), 0x01);
    EXPECT_EQ(m.field(Field(0x20)), 0x4F);
    EXPECT_EQ(m.field(Field(0x1A)) & 0xC0, 0xC0);
    EXPECT_EQ(m.byte(0xCC02), 0x00);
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

// Every offer's reward, text and payment, from the rows of the offer; a
// payment short of the price leaves no amount.
TEST(ShopItems, HandOverEveryOffer) {
    const std::vector<uint8_t> list2 = {0x0F, 0x12, 0x1D, 0x39, 0x3C, 0x3D, 0x23, 0x22};
    const std::vector<uint8_t> list3 = {0x0A, 0x2C, 0x1B, 0x1E, 0x1F, 0x20, 0x2A, 0x2B};
    struct Case {
        uint8_t offer;
        std::vector<uint8_t> row;
        uint8_t item, param; // param: the list number for item 0x2D
        uint8_t text;
        uint16_t amount_before, amount_after;
        uint8_t counter_after;
    } cases[] = {
        {0x00, {0x00, 0x00, 0x00}, 0x46, 0x00, 0x41, 0x0999, 0x0999, 0},
        {0x02, {0xB6, 0x20, 0x06}, 0x34, 0x01, 0x4B, 0x0999, 0x0959, 0x10},
        {0x03, {0xB6, 0x20, 0x0C}, 0x34, 0x01, 0x4B, 0x0999, 0x0899, 0x10},
        {0x04, {0xB5, 0x10, 0x05}, 0x2B, 0x01, 0x17, 0x0999, 0x0979, 0x20},
        {0x05, {0x00, 0x00, 0x07}, 0x2D, 3, 0x54, 0x0999, 0x0969, 0},
        {0x06, {0x00, 0x00, 0x06}, 0x2D, 3, 0x54, 0x0999, 0x0959, 0},
        {0x07, {0x00, 0x00, 0x0B}, 0x2D, 3, 0x54, 0x0999, 0x0949, 0},
        {0x08, {0x00, 0x00, 0x09}, 0x2D, 2, 0x54, 0x0999, 0x0929, 0},
        {0x09, {0x00, 0x00, 0x03}, 0x20, 0x04, 0x4F, 0x0999, 0x0994, 0},
        {0x0A, {0xB5, 0x05, 0x00}, 0x01, 0x01, 0x1F, 0x0999, 0x0999, 0x25},
        {0x0B, {0x00, 0x00, 0x0A}, 0x22, 0x10, 0x50, 0x0999, 0x0974, 0},
        {0x0C, {0x00, 0x00, 0x04}, 0x29, 0x0C, 0x4C, 0x0999, 0x0989, 0},
        {0x0D, {0x00, 0x00, 0x03}, 0x53, 0x10, 0x45, 0x0999, 0x0994, 0},
        {0x0E, {0xB8, 0x20, 0x00}, 0x37, 0x04, 0x4E, 0x0999, 0x0999, 0x10},
        {0x0C, {0x00, 0x00, 0x04}, 0x29, 0x0C, 0x4C, 0x0009, 0x0000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "offer " << int(k.offer) << " amount " << k.amount_before);
        Machine m;
        m.set_field(kEnabled, {0x81, 0x81, k.offer, 0x00, 0x03, 0x00});
        m.set_field(Field(kLocal37), k.row);
        m.ram(0xC6A7, {uint8_t(k.amount_before), uint8_t(k.amount_before >> 8)});
        if (k.row[0]) m.ram(uint16_t(0xC600 | k.row[0]), {0x30});
        m.ram(0xD00B, {0x50, 0x00, 0x38});
        m.ram(0xCCEA, {0x05});
        m.write(0xFF94, {0x13, 0x57});
        m.watch("func_16eb");
        uint8_t before = m.hram(0xFFB3);
        run(m);
        EXPECT_EQ(m.wram(1, 0xC6A7, 2), (std::vector<uint8_t>{uint8_t(k.amount_after), uint8_t(k.amount_after >> 8)}));
        if (k.row[0]) { EXPECT_EQ(m.byte(uint16_t(0xC600 | k.row[0])), k.counter_after); }
        EXPECT_EQ(m.field(kY), 0x42);
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, k.item);
        uint8_t param = k.param;
        if (k.item == 0x2D) param = (k.param == 2 ? list2 : list3)[m.hram(0xFF94) & 7];
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, param);
        EXPECT_EQ(m.wram(1, 0xCBA2, 3), (std::vector<uint8_t>{k.text, 0x04, 0x04})); // entry, group 0 (+4) twice
        std::vector<uint8_t> sounds = m.sounds_since(before);
        if (k.offer != 0x04) {
            ASSERT_FALSE(sounds.empty());
            EXPECT_EQ(sounds.back(), 0x4C);
        }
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
    m.set_field(Field(0x1C), {0x34});
    m.ram(0xC6A7, {0x50, 0x00});
    m.ram(0xC6AA, {0x12, 0x30});
    m.ram(0xD00B, {0x50, 0x00, 0x38});
    m.watch("func_16eb");
    run(m);
    EXPECT_TRUE(m.calls_of("func_16eb").empty());
    EXPECT_EQ(m.field(kSubState), 0x02);
    EXPECT_EQ(m.byte(0xC6AA), 0x02);
    EXPECT_EQ(m.wram(1, 0xC6A7, 2), (std::vector<uint8_t>{0x00, 0x00}));
    std::vector<int> toggled;
    uint8_t attributes = m.field(Field(0x1C));
    for (int frame = 1; frame < 128; frame++) {
        run(m);
        if (m.field(Field(0x1C)) != attributes) {
            toggled.push_back(frame);
            EXPECT_EQ(m.field(Field(0x1C)), attributes ^ 0x01);
        }
        attributes = m.field(Field(0x1C));
    }
    ASSERT_EQ(toggled.size(), 31u);
    EXPECT_EQ(toggled.front(), 4);
    EXPECT_EQ(toggled.back(), 124);
    EXPECT_EQ(m.field(kSubState), 0x02);
    uint8_t before = m.hram(0xFFB3);
    run(m);
    EXPECT_EQ(m.field(kSubState), 0x03);
    // attributes_base, attributes and tile_base, then animation 8 on them
    std::vector<uint8_t> look8 = look(0x01, "func_25cb", 8, {0x0A, 0x0A, 0x0C});
    EXPECT_EQ(std::vector<uint8_t>(look8.begin(), look8.begin() + 3), (std::vector<uint8_t>{0x0A, 0x0A, 0x0C}));
    EXPECT_NE(look8, look(0x01, "func_25cb", 7, {0x0A, 0x0A, 0x0C}));
    EXPECT_NE(look8, look(0x01, "func_25cb", 9, {0x0A, 0x0A, 0x0C}));
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x1B), 9), look8);
    EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0xBC}));
    EXPECT_EQ(m.byte(0xC4AB), 0x01);
    m.set_field(Field(0x20), {0x50});
    run(m);
    EXPECT_EQ(m.field(kSubState), 0x03); // the fade runs, the animation too
    EXPECT_EQ(m.field(Field(0x20)), 0x4F);
    EXPECT_EQ(m.field(kCounter2), 0x1E);
    m.set_field(Field(0x20), {0x01}); // the next entry read on the way
    run(m);
    EXPECT_EQ(m.field(kSubState), 0x03);
    EXPECT_EQ(m.field(kCounter2), 0x1E);
    m.ram(0xC4AB, {0x00});
    for (int frame = 1; frame < 30; frame++) run(m);
    EXPECT_EQ(m.field(kSubState), 0x03);
    m.ram(0xCBEA, {0x00});
    run(m);
    EXPECT_EQ(m.field(kSubState), 0x04);
    EXPECT_EQ(m.field(Field(0x1A)), 0x00);
    EXPECT_EQ(m.wram(1, 0xC6AA, 2), (std::vector<uint8_t>{0x50, 0x50}));
    EXPECT_EQ(m.byte(0xCBEA), 0x02);
    EXPECT_EQ(m.byte(0xC4AB), 0x02);
    m.ram(0xCCA4, {0x11});
    m.ram(0xCC01, {0x66, 0x80, 0x66});
    run(m);
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.byte(0xCC02), 0x80);
    m.ram(0xC4AB, {0x00});
    run(m);
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCCA4), 0x00);
    EXPECT_EQ(m.wram(1, 0xCC01, 3), (std::vector<uint8_t>{0x66, 0x00, 0x66}));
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
