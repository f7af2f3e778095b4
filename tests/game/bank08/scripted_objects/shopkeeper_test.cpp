// The shopkeeper of id 0x46: its set-up, shop 0's side test, the exit
// line, talking and selling, the end of its scripts, and the host's game.
#include "scripted_objects.h"

namespace {

using namespace sob;

constexpr uint16_t kItemsDisabled = 0xCCEA, kSaleFlags = 0xC63F, kRevealed = 0xCCBC, kCarryState = 0xCC75,
                   kPriceResult = 0xCCEC, kMoney = 0xC6A5, kBlockList = 0xCCCA;

void own(Machine& m, const std::vector<uint8_t>& items) {
    for (uint8_t i : items) gbx::own_item(m, i);
}

// A keeper of a shop at y 0x30, x 0x50, the character far below it.
void keeper(Machine& m, uint8_t shop) {
    m.animations(0x46, {{0x40, 0x00, 0x00}, {0x40, 0x01, 0x00}});
    m.record(0x46, shop);
    m.set_field(kY, {0x30, 0x00, 0x50});
    m.character(0x50, 0x80);
    m.ram(0xD024, {0x80});
}

// A script in bank 0x0B that ends at once.
void ending_script(Machine& m, uint16_t at) { m.script(at, {0x00}); }

TEST(Shopkeeper, Setup) {
    struct Case { uint8_t shop, sale_flags, want_sub_id; bool item_53; };
    for (Case k : {Case{1, 0x0F, 0x81, false}, Case{1, 0x3F, 0x81, false}, Case{1, 0x07, 0x01, true}, Case{0, 0x0F, 0x00, false},
                   Case{0, 0x0F, 0x00, true},
                   Case{2, 0x0F, 0x02, false}}) {
        SCOPED_TRACE(testing::Message() << "shop " << int(k.shop) << " flags " << int(k.sale_flags));
        Machine m;
        if (k.item_53) own(m, {0x53});
        m.ram(kSaleFlags, {k.sale_flags});
        keeper(m, k.shop);
        m.ram(kItemsDisabled, {0x05});
        m.dispatch(kPage);
        EXPECT_EQ(m.byte(kItemsDisabled), 0x01) << "the price row refreshed first";
        EXPECT_EQ(m.field(kSubId), k.want_sub_id);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.byte(kRevealed), 0x80);
        EXPECT_EQ(m.field(kAngle), 0x04);
        EXPECT_EQ(m.field(kRadiusY), 0x06);
        EXPECT_EQ(m.field(kRadiusX), 0x14);
        EXPECT_EQ(m.field(kLocal30), 0x8E);
        EXPECT_EQ(m.field(kLocal33), 0x0E);
        EXPECT_EQ(m.field(kLocal3E), k.item_53 ? 1 : 0);
        EXPECT_EQ(m.wram(1, kBlockList, 2), (std::vector<uint8_t>{kPage, 0x71}));
        EXPECT_EQ(m.field(kAnimCounter), 0x3F) << "its default animation, ticked once";
    }
}

// Shop 0: at or left of the keeper's x the box is narrow (state 6); one
// pixel right of it, back to standing with the wide box.
TEST(Shopkeeper, ShopZeroSideOfTheCharacter) {
    Machine m;
    keeper(m, 0);
    m.set_field(kParam, {0x01}); // the shop is sub_id alone
    m.dispatch(kPage);
    m.character(0x70, 0x50);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 6);
    EXPECT_EQ(m.field(kRadiusX), 0x06);
    EXPECT_EQ(m.field(kLocal3D), kPage);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 6) << "still at or left of it";
    m.character(0x70, 0x51);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kRadiusY), 0x06);
    EXPECT_EQ(m.field(kRadiusX), 0x14);
    EXPECT_EQ(m.word_field(kAnimPointer), 0x718A) << "animation 1 started";
    EXPECT_EQ(m.wram(1, kBlockList, 4), (std::vector<uint8_t>{kPage, 0x71, kPage, 0x71})) << "listed again, not searched";
    // From standing, out of contact: the side by x alone, on the ground or in the air.
    for (auto [x, z, state] : {std::tuple<uint8_t, uint8_t, uint8_t>{0x51, 0x00, 1}, {0x51, 0xF0, 1}, {0x4F, 0xF0, 6}}) {
        SCOPED_TRACE(testing::Message() << "x " << int(x) << " z " << int(z));
        Machine n;
        keeper(n, 0);
        n.dispatch(kPage);
        n.character(0x70, x);
        n.ram(0xD00F, {z});
        n.dispatch(kPage);
        EXPECT_EQ(n.field(kState), state);
    }
}

// An open text box holds state 1 (not state 6), but the per-frame
// service still pushes the character out of the keeper's box.
TEST(Shopkeeper, TextBoxOpen) {
    Machine m;
    keeper(m, 2);
    m.dispatch(kPage);
    m.ram(0xCBA0, {0x01});
    m.set_field(kLocal31, {0x01});
    m.character(0x30, 0x5A);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal31), 0x01);
    EXPECT_TRUE(m.byte(0xD00B) != 0x30 || m.byte(0xD00D) != 0x5A) << "pushed out";
    m.set_field(kState, {6});
    m.set_field(kLocal31, {0x40}); // any bit
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 2) << "state 6 does not wait for the box";
}

TEST(Shopkeeper, ShopZeroGreeting) {
    Machine m;
    keeper(m, 0);
    m.dispatch(kPage);
    m.set_field(kLocal3C, {0x01, 0x00, 0x01}); // only local_3d ends the greeting
    m.character(0x5C, 0x58);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kRadiusY), 0x30);
    EXPECT_EQ(m.field(kRadiusX), 0x08);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.word_field(kPointer), 0x4791);
    // Once greeted, a character inside the greeting box at the keeper's x
    // meets the side test: state 6, not another greeting.
    Machine n;
    keeper(n, 0);
    n.dispatch(kPage);
    n.set_field(kLocal3D, {0x01});
    n.character(0x5C, 0x50);
    n.dispatch(kPage);
    EXPECT_EQ(n.field(kState), 6);
    EXPECT_EQ(n.field(kRadiusY), 0x06);
    EXPECT_EQ(n.field(kRadiusX), 0x06);
}

TEST(Shopkeeper, ExitLine) {
    struct Case {
        uint8_t shop, y;
        bool carrying, stopped;
        uint16_t script;
        uint8_t line;
        uint8_t x = 0x80, keeper_x = 0x50;
    };
    const std::vector<Case> cases = {
        {2, 0x6A, true, true, 0x489B, 0x69}, {2, 0x69, true, false, 0, 0}, {2, 0x70, false, false, 0, 0},
        {2, 0x40, true, false, 0, 0}, {1, 0x26, true, true, 0x48AD, 0x27}, {1, 0x27, true, false, 0, 0},
        {1, 0x26, false, false, 0, 0},
        // Left of the keeper only shop 0 has a side test.
        {2, 0x6A, true, true, 0x489B, 0x69, 0x40},
        // Shop 0 by its sub_id, whatever the parity of its x.
        {0, 0x6A, true, true, 0x489B, 0x69, 0x80, 0x4F},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "shop " << int(k.shop) << " y " << std::hex << int(k.y) << " x " << int(k.x));
        Machine m;
        keeper(m, k.shop);
        m.dispatch(kPage);
        m.set_field(kX, {k.keeper_x});
        m.set_field(kRadiusY, {0x30, 0x08});
        m.character(k.y, k.x);
        m.ram(kCarryState, {uint8_t(k.carrying ? 2 : 0)});
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), k.stopped ? 4 : 1);
        EXPECT_EQ(m.field(kRadiusY), 0x06);
        EXPECT_EQ(m.field(kRadiusX), k.stopped ? 0x06 : 0x14);
        if (!k.stopped) {
            EXPECT_EQ(m.byte(0xD00B), k.y);
            continue;
        }
        EXPECT_EQ(m.byte(0xD00B), k.line);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        EXPECT_EQ(m.word_field(kPointer), k.script);
    }
}

TEST(Shopkeeper, TalkAndItsScript) {
    struct Case {
        const char* what;
        uint8_t shop;
        bool item_05, carrying, article_on_sale;
        uint16_t script;
        uint8_t local_38;
        uint8_t article_page = 0xD4;
        uint8_t carry = 0x02, touch = 0x01, article_enabled = 0x01;
    };
    const std::vector<Case> cases = {
        {"without item 0x05", 0, false, false, true, 0x4986, 0},
        {"carrying bombs at capacity in shop 0", 0, true, true, true, 0x47B8, 1},
        {"carrying bombs at capacity in shop 1", 1, true, true, true, 0x47B8, 0},
        {"nothing on sale", 2, true, false, false, 0x47B5, 0},
        {"on sale in shop 2", 2, true, false, true, 0x47B2, 0},
        {"on sale in shop 0", 0, true, false, true, 0x47AF, 0},
        {"on sale on the first page searched", 0, true, false, true, 0x47AF, 0, 0xD2},
        {"on sale on the last page searched", 0, true, false, true, 0x47AF, 0, 0xDF},
        {"carrying bombs at capacity in shop 2", 2, true, true, true, 0x47B8, 0},
        {"carrying, another carry state", 0, true, true, true, 0x47B8, 1, 0xD4, 0x41},
        {"spoken to with another bit", 2, true, false, true, 0x47B2, 0, 0xD4, 0x02, 0x40},
        {"an article not enabled", 2, true, false, true, 0x47B5, 0, 0xD4, 0x02, 0x01, 0x00},
        {"an article enabled by other bits", 2, true, false, true, 0x47B2, 0, 0xD4, 0x02, 0x01, 0x82},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (k.item_05) own(m, {0x05});
        m.ram(0xC6AA, {0x10, 0x10});
        m.ram(0xC6A2, {0x01, 0x05});
        m.ram(kMoney, {0x00, 0x01});
        keeper(m, k.shop);
        m.animations(0x46, {{0x40, 0x00, 0x00}, {0x40, 0x01, 0x00}, {0x40, 0x02, 0x00}, {0x40, 0x03, 0x00}});
        m.dispatch(kPage);
        if (k.article_on_sale) {
            m.record(0x47, 0x04, k.article_page);
            m.set_field(kEnabled, {k.article_enabled}, k.article_page);
        }
        // The look of an article where a search from another start would
        // meet it first, or one that went on past page DF: neither is searched.
        m.ram(0xCF40, {0x01, 0x47});
        m.ram(0xC040, {0x01, 0x47});
        if (k.carrying) {
            m.ram(kCarryState, {k.carry});
            m.ram(0xD019, {0xD4});
        }
        m.ram(kPriceResult, {0x55});
        m.ram(0xCBA8, {0x55, 0x55, 0x00, 0x00, 0x55});
        m.set_field(kLocal31, {k.touch});
        m.character(0x50, 0x50);
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        EXPECT_EQ(m.field(kLocal31), 0x00);
        EXPECT_EQ(m.wram(1, kBlockList, 2), (std::vector<uint8_t>{0x00, 0x00})) << "taken off the list";
        EXPECT_EQ(m.field(kAngle), 0x10) << "turned to the character below";
        EXPECT_EQ(m.field(kDirection), 0x02);
        EXPECT_EQ(m.word_field(kAnimPointer), 0x7191) << "animation 2 started";
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.word_field(kPointer), k.script);
        EXPECT_EQ(m.field(kLocal38), k.local_38);
        if (k.carrying) {
            EXPECT_EQ(m.field(kLocal3B), 0xD4);
            EXPECT_EQ(m.field(kLocal37), 0x04);
            EXPECT_EQ(m.byte(kPriceResult), 0) << "20 against 100";
            EXPECT_EQ(m.wram(1, 0xCBA8, 6), (std::vector<uint8_t>{0x20, 0x00, 0x00, 0x00, 0x55, 0x00}));
        }
    }
}

TEST(ShopkeeperGame, HostTalks) {
    Machine m;
    m.ram(kSaleFlags, {0x0F});
    m.ram(kMoney, {0x10, 0x00});
    m.ram(0xCCEC, {0x05});
    keeper(m, 1);
    m.dispatch(kPage);
    m.set_field(kLocal31, {0x01});
    m.dispatch(kPage);
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.word_field(kPointer), 0x48BA);
    EXPECT_EQ(m.byte(0xCCEC), 0x00) << "the fee checked";
    EXPECT_EQ(m.wram(1, 0xCBA8, 2), (std::vector<uint8_t>{0x10, 0x00}));
}

TEST(Shopkeeper, BuyRulesOfShopZero) {
    struct Case {
        uint8_t article;
        std::vector<uint8_t> owned;
        uint8_t health, health_max;
        uint8_t want;
        uint8_t count = 3, capacity = 9;
    };
    const std::vector<Case> cases = {
        {0x13, {}, 5, 5, 0}, {0x03, {0x01}, 1, 5, 1}, {0x11, {}, 5, 5, 0}, {0x11, {0x01}, 1, 5, 1}, {0x12, {0x01}, 1, 5, 1},
        {0x0D, {0x0E}, 1, 5, 1}, {0x0D, {}, 5, 5, 0}, {0x02, {}, 5, 5, 1}, {0x02, {}, 4, 5, 0},
        {0x04, {}, 5, 5, 0}, {0x04, {}, 1, 5, 1, 9, 9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.article));
        Machine m;
        own(m, k.owned);
        m.ram(0xC6A2, {k.health, k.health_max});
        m.ram(0xC6AA, {k.count, k.capacity});
        keeper(m, 0);
        m.set_field(kLocal38, {0x77});
        m.regs(k.article, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_08_4a54"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kLocal38), k.want);
    }
}

TEST(Shopkeeper, PriceCheck) {
    struct Case { uint8_t article; uint16_t money; uint8_t result, low, high; };
    for (Case k : {Case{0x06, 0x0499, 1, 0x00, 0x05}, Case{0x06, 0x0500, 0, 0x00, 0x05}, Case{0x0C, 0x0009, 1, 0x10, 0x00},
                   Case{0x0C, 0x0010, 0, 0x10, 0x00}}) {
        Machine m;
        m.ram(kMoney, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.ram(kRevealed, {0x27});
        m.ram(kRoomTileMap + 0x27, {0xF0});
        m.regs(k.article, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_08_4a33"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.byte(kRoomTileMap + 0x27), 0xF0) << "no cell covered";
        EXPECT_EQ(m.byte(kPriceResult), k.result);
        EXPECT_EQ(m.byte(0xCBAD), k.result);
        EXPECT_EQ(m.wram(1, 0xCBA8, 2), (std::vector<uint8_t>{k.low, k.high}));
    }
}

// The end of the purchase dialogue sets the article's state; an outcome
// with no article recorded sets none and leaves the cartridge's RAM
// switch alone.
TEST(Shopkeeper, PurchaseOutcome) {
    // A script ending at 0x5000 leaves HL on the cartridge's RAM-bank
    // register: with no article nothing is written through it.
    // Page 0's block at 0x0040 reads as enabled with id 0xC5: held as that,
    // nothing is written either.
    struct Case { uint8_t outcome, article_page, state, freeze; uint16_t script = 0x7000; uint8_t held = 0x47; };
    for (Case k : {Case{0x01, 0xD4, 3, 0x81}, Case{0xFF, 0xD4, 4, 0x00}, Case{0x00, 0xD4, 0, 0x00}, Case{0xFF, 0x00, 0, 0x00},
                   Case{0x01, 0x00, 0, 0x81}, Case{0x01, 0x00, 0, 0x81, 0x5000}, Case{0x01, 0x00, 0, 0x81, 0x7000, 0xC5}}) {
        SCOPED_TRACE(testing::Message() << "outcome " << int(k.outcome) << " page " << int(k.article_page) << " script "
                                        << k.script);
        Machine m;
        ending_script(m, k.script);
        keeper(m, 2);
        m.dispatch(kPage);
        m.record(0x47, 0x04, 0xD4);
        m.ram(kCarryState, {0x02});
        m.ram(0xCC76, {0x08});
        m.ram(0xCC38, {k.held});
        m.write(0x0000, {0x0A});
        m.write(0xA000, {0x5A});
        m.set_field(kState, {4});
        m.set_field(kPointer, {uint8_t(k.script), uint8_t(k.script >> 8)});
        m.set_field(kLocal3A, {k.outcome, k.article_page});
        m.set_field(kSubState, {2});
        m.ram(kFreezeFlags, {0x55});
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kSubState), 2) << "the keeper's own sub_state kept";
        EXPECT_EQ(m.translated()->ram_bank, 0) << "the RAM bank register left alone";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3A), 0);
        EXPECT_EQ(m.field(kState, 0xD4), k.state);
        EXPECT_EQ(m.byte(kFreezeFlags), k.freeze);
        EXPECT_EQ(m.byte(kCarryState), k.outcome ? 0 : 2);
        EXPECT_EQ(m.read(0xA000), 0x5A) << "cartridge RAM still on";
    }
}

// The article's page is kept when the talk begins and its state comes at
// the script's end: a block that no longer holds the record taken up, or
// the block of this class on the page of a record of another class, gets
// no state; the let-go, the freeze and the keeper's end are as ever.
TEST(Shopkeeper, OutcomeOnlyForTheArticleCarried) {
    struct Case {
        const char* what;
        uint8_t id; // the block of class 0x40 on page D4 at the script's end (0: freed)
        uint8_t held_id;
    } cases[] = {
        {"freed", 0x00, 0x47},
        {"another record made there", 0x4D, 0x47},
        {"a record of another class carried", 0x47, 0x33},
        {"forgotten once gone", 0x47, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        ending_script(m, 0x7000);
        keeper(m, 2);
        m.dispatch(kPage);
        std::vector<uint8_t> block(0x40, 0);
        if (c.id) {
            block[0] = 1;
            block[1] = c.id;
            block[2] = 0x04;
            block[4] = 2;
        }
        m.ram(0xD440, block);
        m.ram(kCarryState, {0x02});
        m.ram(0xCC76, {0x08});
        m.ram(0xCC38, {c.held_id});
        m.set_field(kState, {4});
        m.set_field(kPointer, {0x00, 0x70});
        m.set_field(kLocal3A, {0x01, 0xD4});
        m.dispatch(kPage);
        EXPECT_EQ(m.bytes(0xD440, 0x40), block);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        EXPECT_EQ(m.byte(kCarryState), 0);
    }
}

// A script's end puts the keeper back to standing with the box by the
// character's side of it; shop 1's seller checks no fee, and a script
// that goes on keeps state 4.
TEST(Shopkeeper, ScriptEndBackToStanding) {
    struct Case { uint8_t x, radius_x; };
    for (Case k : {Case{0x4F, 0x06}, Case{0x50, 0x06}, Case{0x51, 0x14}}) {
        SCOPED_TRACE(int(k.x));
        Machine m;
        m.script(0x7000, {0x00});
        m.script(0x7010, {0xD7, 0x05, 0x00});
        keeper(m, 1);
        m.dispatch(kPage);
        m.ram(kPriceResult, {0x55});
        m.ram(kFreezeFlags, {0x81});
        m.set_field(kState, {4});
        m.set_field(kPointer, {0x10, 0x70});
        m.set_field(kRadiusY, {0x30, 0x08});
        m.character(0x70, k.x);
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x81);
        m.set_field(kCounter, {0x00, 0x00});
        m.set_field(kPointer, {0x00, 0x70});
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
        EXPECT_EQ(m.field(kRadiusY), 0x06);
        EXPECT_EQ(m.field(kRadiusX), k.radius_x);
        EXPECT_EQ(m.word_field(kAnimPointer), 0x718A) << "animation 1 started";
        EXPECT_EQ(m.wram(1, kBlockList, 4), (std::vector<uint8_t>{kPage, 0x71, kPage, 0x71}));
        EXPECT_EQ(m.byte(kPriceResult), 0x55) << "no fee";
    }
}

// Shop 1's host in state 4, its script at its end and local 0x3F at 2, with
// the prize lists of bank 0x3F and 9 in the purse.
void prize_scene(Machine& m) {
    ending_script(m, 0x7000);
    m.put_rom(0x3F, 0x47B1, {0x00, 0x7E, 0x00, 0x7E, 0x08, 0x7E});
    m.put_rom(0x3F, 0x7E08, std::vector<uint8_t>(8, 0x1D));
    m.ram(kSaleFlags, {0x0F});
    m.ram(kMoney, {0x09, 0x00});
    keeper(m, 1);
    m.dispatch(kPage);
    m.set_field(kState, {4});
    m.set_field(kPointer, {0x00, 0x70});
    m.set_field(kLocal3F, {0x02});
}

// The host checks the fee (article 0x0C, 10) in every frame of its
// scripts, and a prize list named at the script's end gives a record.
TEST(ShopkeeperGame, FeeCheckAndPrize) {
    Machine m;
    prize_scene(m);
    m.ram(0xD00B, {0x44, 0x00, 0x66, 0x00, 0x03});
    m.dispatch(kPage);
    EXPECT_EQ(m.byte(kPriceResult), 1);
    EXPECT_EQ(m.wram(1, 0xCBA8, 2), (std::vector<uint8_t>{0x10, 0x00}));
    EXPECT_EQ(m.field(kLocal3F), 0);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x01);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kId, 0xD2), 0x60);
    EXPECT_EQ(m.field(kSubId, 0xD2), 0x2D);
    EXPECT_EQ(m.field(kParam, 0xD2), 0x00);
    EXPECT_EQ(m.field(kLocal38, 0xD2), 0x1D | 0x40);
    EXPECT_EQ(m.field(kY, 0xD2), 0x44);
    EXPECT_EQ(m.field(kX, 0xD2), 0x66);
}

// An uncovered cell against the one still covered: its side is 1 when it
// lies right of it; a miss when that is the hidden side.
TEST(ShopkeeperGame, HitAndMiss) {
    struct Case {
        uint8_t hidden, uncovered;
        bool hit, full;
        uint8_t win_x;
        std::vector<uint8_t> covered = {0x25, 0x27};
    };
    const std::vector<Case> cases = {
        {0, 0x27, true, false, 0x78}, {0, 0x25, false, false, 0}, {1, 0x25, true, false, 0x58},
        {1, 0x27, false, false, 0}, {0, 0x27, true, true, 0x78},
        {0, 0x4A, true, false, 0x78, {0x48, 0x4A}},
        // No covered cell left: against cell 0, by bit 7 of the difference
        // alone (0x80 has it, with no borrow), whatever cell 0 holds.
        {0, 0x80, false, false, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "hidden " << int(k.hidden) << " cell " << std::hex << int(k.uncovered));
        Machine m;
        m.ram(kSaleFlags, {0x0F});
        keeper(m, 1);
        m.dispatch(kPage);
        std::vector<uint8_t> tiles(0xC0, 0x01);
        tiles[0x00] = 0xF5;
        for (uint8_t c : k.covered) tiles[c] = 0xF1;
        tiles[k.uncovered] = 0xF0;
        m.ram(kRoomTileMap, tiles);
        if (k.full) m.fill_records();
        m.set_field(kState, {5, 1});
        m.set_field(kLocal39, {k.hidden});
        m.set_field(kLocal3C, {0x02});
        m.ram(kRevealed, {0x00});
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), 5) << "waits for an uncovered cell";
        m.ram(kRevealed, {k.uncovered});
        std::vector<uint8_t> driver = m.wram(1, 0xC040, 0x40);
        m.dispatch(kPage);
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kLocal3C), k.hit ? 3 : 0);
        EXPECT_EQ(m.word_field(kPointer), k.hit ? 0x4921 : 0x490D);
        if (!k.hit) continue;
        if (k.full) {
            EXPECT_EQ(m.wram(1, 0xC040, 0x40), driver) << "nothing written through the echo";
            continue;
        }
        EXPECT_EQ(m.wram(1, 0xD240, 4), (std::vector<uint8_t>{0x01, 0x60, 0x28, 0x08}));
        EXPECT_EQ(m.field(kLocal31, 0xD2), 0x03);
        EXPECT_EQ(m.field(kLocal39, 0xD2), 0x01);
        EXPECT_EQ(m.field(kY, 0xD2), 0x20);
        EXPECT_EQ(m.field(kX, 0xD2), k.win_x);
    }
}

// Talking during the game, the last step run directly, and a script
// that has not ended yet.
TEST(ShopkeeperGame, TalkAndScriptSteps) {
    Machine m;
    m.script(0x7000, {0x00});
    m.script(0x7010, {0xD7, 0x05, 0x00});
    m.ram(kSaleFlags, {0x0F});
    keeper(m, 1);
    m.dispatch(kPage);
    m.set_field(kState, {5, 1});
    m.set_field(kLocal31, {0x40}); // any bit
    m.ram(kRevealed, {0x27});
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kLocal31), 0x00);
    EXPECT_EQ(m.word_field(kPointer), 0x496E);
    m.set_field(kState, {5, 3});
    m.set_field(kPointer, {0x00, 0x70});
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kSubState), 0);
    m.set_field(kState, {5, 2});
    m.set_field(kAngle, {0x00});
    m.set_field(kLocal39, {0x00});
    m.set_field(kPointer, {0x10, 0x70});
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kSubState), 3) << "the script goes on";
}

TEST(ShopkeeperGame, NewTurnAndCoverAgain) {
    Machine m;
    ending_script(m, 0x7000);
    m.ram(kSaleFlags, {0x0F});
    keeper(m, 1);
    m.dispatch(kPage);
    m.write(0xFF94, {0x12, 0x34});
    m.set_field(kState, {5, 0});
    m.set_field(kLocal39, {0x77});
    m.set_field(kLocal3F, {0x03});
    m.set_field(kLocal31, {0x01});
    m.ram(kRevealed, {0x27});
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 5);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal31), 0x01) << "a word waits for the next frame";
    EXPECT_EQ(m.field(kLocal39), 0) << "0x3412 x 3: 0x9C36, 0x9C + 0x12 = 0xAE";
    EXPECT_EQ(m.byte(kRoomTileMap + 0x27), 0xF1) << "covered again";
    EXPECT_EQ(m.byte(kRevealed), 0);
    EXPECT_EQ(m.field(kLocal3F), 0);
    // After a win: the cell is covered once the script has turned the host
    // to the hidden side; then the script runs to its end.
    // Bank 0 of the cartridge RAM: nothing here selects another.
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
    for (auto [angle, covers] : std::vector<std::pair<uint8_t, bool>>{{0x08, false}, {0x18, true}}) {
        m.ram(uint16_t(kRoomTileMap + 0x25), {0xF0});
        m.ram(kRevealed, {0x25});
        m.set_field(kState, {5, 2});
        m.set_field(kLocal39, {1});
        m.set_field(kAngle, {angle});
        m.set_field(kPointer, {0x00, 0x70});
        m.dispatch(kPage);
        EXPECT_EQ(m.byte(kRoomTileMap + 0x25), covers ? 0xF1 : 0xF0);
        EXPECT_EQ(m.field(kSubState), 0) << "the script ended in the same frame";
        EXPECT_EQ(m.read(0xA000), 0x5A);
    }
    m.ram(kRevealed, {0x80});
    m.set_field(kState, {5, 0});
    m.ram(uint16_t(kRoomTileMap + 0x25), {0xF0});
    m.dispatch(kPage);
    EXPECT_EQ(m.byte(kRoomTileMap + 0x25), 0xF0) << "bit 7: nothing to cover";
    EXPECT_EQ(m.byte(kRoomTileMap + 0x80), 0x00);
    m.write(0xFF94, {0x01, 0x00});
    m.set_field(kState, {5, 0});
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kLocal39), 1) << "0x0001 x 3: 0x0003, 0x00 + 0x01";
}

// With no record free for the prize, play is not frozen: nothing would end
// the freeze.
TEST(ShopkeeperGame, PrizeWithNoFreeRecordLeavesPlayRunning) {
    Machine m;
    prize_scene(m);
    m.fill_records();
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kLocal3F), 0);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    EXPECT_EQ(m.field(kState), 1);
}

// The host is shop 1's keeper: a carrier stopped at its exit gets shop 1's
// exit script.
TEST(ShopkeeperGame, HostStopsACarrierWithShopOnesScript) {
    Machine m;
    m.ram(kSaleFlags, {0x0F});
    keeper(m, 1);
    m.dispatch(kPage);
    ASSERT_EQ(m.field(kSubId), 0x81);
    m.set_field(kRadiusY, {0x30, 0x08});
    m.character(0x26, 0x80);
    m.ram(kCarryState, {0x02});
    m.dispatch(kPage);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.byte(0xD00B), 0x27);
    EXPECT_EQ(m.word_field(kPointer), 0x48AD);
}

} // namespace
