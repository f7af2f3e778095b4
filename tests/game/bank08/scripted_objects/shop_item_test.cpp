// The shop article of id 0x47: the stock chain and the price it shows,
// carrying and putting back, the sale, and the end of the pass when it
// deletes itself.
#include "scripted_objects.h"

#include <algorithm>

namespace {

using namespace sob;

constexpr uint16_t kItemsDisabled = 0xCCEA, kSaleFlags = 0xC63F, kStockFlags = 0xC640, kItem01Level = 0xC6A9,
                   kEventFlags43 = 0xC643, kItem40Bits = 0xC6BB, kSaveVariant = 0xCC01, kMoney = 0xC6A5,
                   kCarriedObject = 0xCC76, kCarryState = 0xCC75, kPressed = 0xCC46;

void own(Machine& m, const std::vector<uint8_t>& items) {
    for (uint8_t i : items) gbx::own_item(m, i);
}

void article(Machine& m, uint8_t sub_id, uint8_t x = 0x50) {
    m.ram(kItemsDisabled, {0x02});
    m.record(0x47, sub_id);
    m.set_field(kY, {0x28, 0x00, x});
}

TEST(ShopItem, WaitsForTheShopMark) {
    Machine m;
    own(m, {0x05, 0x0D});
    article(m, 0x01);
    for (uint8_t flags : {0x00, 0x01, 0x04}) {
        m.ram(kItemsDisabled, {flags});
        m.frames(2);
        EXPECT_EQ(m.field(kState), 0) << int(flags);
    }
}

TEST(ShopItem, StockChain) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        std::vector<std::pair<uint16_t, uint8_t>> ram;
        bool variant;
        uint8_t want_sub_id, want_x;
        bool sold_out;
        std::vector<uint8_t> owned = {0x05, 0x0D};
        uint8_t x = 0x50;
        uint8_t stock = 0xFF; // bits 3 and 5-4 set: worked out afresh
    };
    const std::vector<Case> cases = {
        {"0x03 becomes 0x13 in the variant", 0x03, {}, true, 0x13, 0x50, false},
        {"then back to 0x03 and on to 0x11 and 0x12", 0x03, {{kSaleFlags, 0x20}, {kItem01Level, 0x03}}, true, 0x12, 0x50, false},
        {"0x03 to 0x11 only", 0x03, {{kItem01Level, 0x02}}, false, 0x11, 0x50, false},
        {"0x07 moves right to 0x09 (item 0x0D owned)", 0x07, {}, false, 0x09, 0x68, false},
        {"0x0B stays while item 0x0D is owned", 0x0B, {}, false, 0x0B, 0x50, false, {0x05, 0x0D}, 0x50, 0xFE},
        {"0x01 to 0x0D by bit 3", 0x01, {{kItem40Bits, 0x02}}, false, 0x0D, 0x54, false},
        {"0x01 stays with event bit 5", 0x01, {{kItem40Bits, 0x02}, {kEventFlags43, 0x20}}, false, 0x01, 0x50, false},
        {"0x01 stays in the variant", 0x01, {{kItem40Bits, 0x02}}, true, 0x01, 0x50, false},
        {"0x00 sold out", 0x00, {{kSaleFlags, 0x01}}, false, 0, 0, true},
        {"0x0A sold out", 0x0A, {{kSaleFlags, 0x40}}, false, 0, 0, true},
        // Item 0x0E's value names an owned item, which must not pass for item 0x0D.
        {"0x01 stays with item 0x0E owned", 0x01, {{kItem40Bits, 0x02}, {0xC610, 0x05}}, false, 0x01, 0x50, false, {0x05, 0x0E}, 0x50, 0xFE},
        {"0x07 moves past x 0xFF", 0x07, {}, false, 0x09, 0x08, false, {0x05, 0x0D}, 0xF0},
        {"0x08 on to 0x0A past x 0xFF, sold out", 0x08, {{kSaleFlags, 0x40}}, false, 0, 0, true, {0x05, 0x0D}, 0xF8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        own(m, k.owned);
        for (auto [at, v] : k.ram) m.ram(at, {v});
        m.ram(kSaveVariant, {uint8_t(k.variant ? 1 : 0)});
        m.ram(kStockFlags, {k.stock});
        article(m, k.sub_id, k.x);
        m.animations(0x47, {{0x40, 0x00, 0x00}});
        m.default_animation(0);
        m.write(0x0000, {0x0A}); // cartridge RAM: the stock table is ROM, writing it selects a RAM bank
        m.write(0xA000, {0x5A});
        m.loop(); // a sold-out article leaves the pass
        EXPECT_EQ(m.read(0xA000), 0x5A);
        if (k.sold_out) {
            EXPECT_TRUE(m.record_free());
            continue;
        }
        EXPECT_EQ(m.field(kSubId), k.want_sub_id);
        EXPECT_EQ(m.field(kX), k.want_x);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal30), 0x28);
        EXPECT_EQ(m.field(kLocal31), k.want_x);
        EXPECT_EQ(m.field(kRadiusY), 7);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.word_field(kAnimPointer), 0x71C5) << "its default animation started";
        const bool d_owned = std::find(k.owned.begin(), k.owned.end(), 0x0D) != k.owned.end();
        EXPECT_EQ(m.byte(kStockFlags) & 0x30, d_owned ? 0x10 : 0x20) << "item 0x0D owned or not";
        EXPECT_EQ(m.byte(kStockFlags) & 0xC7, k.stock & 0xC7) << "the other bits kept";
        EXPECT_EQ(m.byte(kStockFlags) & 0x08, k.want_sub_id == 0x0D ? 0x08 : 0);
        m.frame();
        EXPECT_EQ(m.wram(1, 0xCC8E, 4), (std::vector<uint8_t>{0x40, kPage, 0x00, 0x00})) << "offered for carrying";
    }
}

TEST(ShopItem, ShowsItsPrice) {
    struct Case { uint8_t sub_id; uint16_t at; std::vector<uint8_t> tiles; };
    const std::vector<Case> cases = {
        {0x07, 0xD86B, {0x33, 0x30, 0x30}}, // 0x09 after the chain: 300
        {0x01, 0xD86F, {0x31, 0x30}},       // 10
        {0x12, 0xD86C, {0x38, 0x30}},       // 80
        {0x00, 0xD866, {0x33, 0x30, 0x30}}, // 300, the table's first entry
        {0x06, 0xD86A, {0x35, 0x30, 0x30}}, // 500
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        own(m, {0x05, 0x0D});
        m.put_wram(3, 0xD860, std::vector<uint8_t>(32, 0x7F));
        m.put_wram(3, 0xDC60, std::vector<uint8_t>(32, 0x7F));
        article(m, k.sub_id);
        m.frame();
        std::vector<uint8_t> tiles = k.tiles;
        tiles.push_back(0x7F);
        std::vector<uint8_t> attributes(k.tiles.size(), 0x03);
        attributes.push_back(0x7F);
        EXPECT_EQ(m.wram(3, k.at, tiles.size()), tiles);
        EXPECT_EQ(m.wram(3, uint16_t(k.at + 0x400), attributes.size()), attributes);
        EXPECT_EQ(m.byte(kItemsDisabled), 0x06) << "row refresh requested";
        EXPECT_EQ(m.wram_bank(), 1) << "WRAM bank 1 mapped again";
    }
    Machine none;
    own(none, {0x05, 0x0D});
    article(none, 0x0C);
    none.write(0x0000, {0x0A});
    none.write(0xA000, {0x5A});
    none.frame();
    EXPECT_EQ(none.field(kState), 1);
    EXPECT_EQ(none.byte(kItemsDisabled), 0x02) << "no price, no refresh";
    EXPECT_EQ(none.read(0xA000), 0x5A) << "nothing written to the table (a RAM bank)";
}

// The copy gives the caller back the WRAM bank it had mapped.
TEST(ShopItem, PriceCopyKeepsTheBank) {
    Machine m;
    m.put_wram(0, 0xC800, {0x70, 0xD8, 0x01, 0x35, 0x03});
    m.map_wram_bank(4);
    m.regs(0x06, 0, 0, kPage, 0x40, 0xC8, 0x00);
    gbx::Result r = m.call(m.address("shop_price_copy"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.wram_bank(), 4);
    EXPECT_EQ(m.wram(3, 0xD870, 1)[0], 0x35);
    EXPECT_EQ(m.wram(3, 0xDC70, 1)[0], 0x03);
}

// Without item 0x05 the articles go, and the pass ends with them: the
// record on the next page runs in the next frame only.
TEST(ShopItem, LeavingEndsThePass) {
    Machine m;
    article(m, 0x01);
    m.record(0x18, 0x00, 0xD4);
    m.loop();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.field(kState, 0xD4), 0) << "not run in this frame";
    m.loop();
    EXPECT_EQ(m.field(kState, 0xD4), 1);
}

// Carried: the price is blanked (only its own digits), and A or B in the
// window around the home x, facing up above y 0x3D, puts it back.
TEST(ShopItem, CarryAndPutBack) {
    struct Case { uint8_t pressed, x, y, direction; bool back; uint8_t home = 0x50; };
    const std::vector<Case> cases = {
        {0x01, 0x44, 0x30, 0, true}, {0x02, 0x5D, 0x3C, 0, true}, {0x01, 0x43, 0x30, 0, false},
        {0x01, 0x5E, 0x30, 0, false}, {0x01, 0x50, 0x3D, 0, false}, {0x01, 0x50, 0x30, 1, false},
        {0x00, 0x50, 0x30, 0, false}, {0x10, 0x50, 0x30, 0, false},
        // Any direction but up, whatever the window's left end (home - 0x0D) has in common with it.
        {0x01, 0x51, 0x30, 1, false, 0x51},
        // The window's left end itself (1) is outside it.
        {0x01, 0x01, 0x30, 0, false, 0x0E},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "x " << int(k.x) << " y " << int(k.y) << " pressed " << int(k.pressed));
        Machine m;
        own(m, {0x05, 0x0D});
        m.put_wram(3, 0xD860, std::vector<uint8_t>(32, 0x7F));
        article(m, 0x01, k.home);
        m.frame();
        m.set_field(kState, {2, 0});
        m.set_field(kY, {0x40, 0x00, 0x60, 0x00, 0x05});
        m.ram(kCarryState, {0x02});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.byte(kCarriedObject), 0x08);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.wram(3, 0xD86F, 3), (std::vector<uint8_t>{0x20, 0x20, 0x7F}));
        m.ram(kPressed, {k.pressed});
        m.ram(0xD008, {k.direction});
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.frame();
        if (!k.back) {
            EXPECT_EQ(m.field(kState), 2);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), 0x28);
        EXPECT_EQ(m.field(kX), k.home);
        EXPECT_EQ(m.field(kZ), 0x00);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.wram(3, 0xD86F, 2), (std::vector<uint8_t>{0x31, 0x30}));
        EXPECT_EQ(m.byte(kCarryState), 0x00);
    }
}

// Three digits are blanked when the price has them; an article without a
// price is put back all the same.
TEST(ShopItem, BlankAndPutBackWithoutPrice) {
    Machine m;
    own(m, {0x05, 0x0D});
    article(m, 0x07);
    m.frame();
    m.set_field(kState, {2, 0});
    m.frame();
    EXPECT_EQ(m.wram(3, 0xD86B, 3), (std::vector<uint8_t>{0x20, 0x20, 0x20}));
    Machine n;
    own(n, {0x05, 0x0D});
    article(n, 0x0C);
    n.frame();
    n.set_field(kState, {2, 0});
    n.frame();
    EXPECT_EQ(n.byte(kItemsDisabled), 0x02) << "nothing to blank";
    n.set_field(kDrawFlags, {0x00});
    n.set_field(kState, {4});
    n.frame();
    EXPECT_EQ(n.field(kState), 1);
    EXPECT_EQ(n.field(kDrawFlags), 0x83);
}

TEST(ShopItem, Sold) {
    struct Case { uint8_t sub_id; uint16_t money_before, money_after; uint8_t item, param, text; };
    const std::vector<Case> cases = {
        {0x02, 0x0350, 0x0050, 0x34, 0x01, 0x4B},
        {0x0C, 0x0005, 0x0000, 0x2D, 0x16, 0x00}, // random prize: list 0's entry, no text
        {0x00, 0x0300, 0x0000, 0x19, 0x01, 0x46},
        {0x0C, 0x0015, 0x0005, 0x2D, 0x16, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.watch("func_16eb");
        m.watch("func_17e5");
        own(m, {0x05, 0x0D});
        m.put_rom(0x3F, 0x47B1, {0x00, 0x7E});
        m.put_rom(0x3F, 0x7E00, std::vector<uint8_t>(8, 0x16));
        gbx::defer_grant_sound(m, k.item, 0x4C); // the text's group is 0 whatever the grant hands back
        m.ram(kMoney, {uint8_t(k.money_before), uint8_t(k.money_before >> 8)});
        m.ram(kFreezeFlags, {0x81});
        m.ram(0xCC02, {0x01});
        article(m, k.sub_id);
        m.set_field(kParam, {0x05}); // the article is sub_id alone
        // The regive loop leaves E at 0x25: that byte of the page would pick text 0x4B.
        m.ram(uint16_t(gbx::bank08::kPage << 8 | 0x25), {0x02});
        m.frame();
        m.set_field(kState, {3});
        m.frame();
        EXPECT_EQ(m.wram(1, kMoney, 2), (std::vector<uint8_t>{uint8_t(k.money_after), uint8_t(k.money_after >> 8)}));
        // Item 0x19's grant brings item 0x20 with it, which the regive loop
        // after the sale then gives again.
        const std::vector<gbx::Call> gives = m.calls_of("func_16eb");
        ASSERT_EQ(gives.size(), k.sub_id == 0 ? 2u : 1u);
        EXPECT_EQ(gives[0].a, k.item);
        EXPECT_EQ(gives[0].c, k.param);
        if (k.sub_id == 0) {
            EXPECT_EQ(gives[1].a, 0x20);
            EXPECT_EQ(gives[1].c, 0x99);
        }
        EXPECT_EQ(m.calls_of("func_17e5").size(), k.sub_id == 0 ? 1u : 0u);
        EXPECT_EQ(m.field(kState), 5);
        EXPECT_EQ(m.byte(0xCC6A), 0x04);
        EXPECT_EQ(m.byte(0xCC6B), 0x01);
        EXPECT_EQ(m.byte(0xCBA0) != 0, k.text != 0);
        if (k.text) {
            EXPECT_EQ(m.byte(0xCBA2), k.text);
            EXPECT_EQ(m.byte(0xCBA3), 0x04) << "group 0x00";
            m.frame();
            EXPECT_FALSE(m.record_free()) << "waits for the text box";
            m.ram(0xCBA0, {0x00});
        }
        m.loop();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
        EXPECT_EQ(m.byte(0xCC02), 0x00);
    }
}

} // namespace
