// Id 0xCE: the sale item's set-up (the group move by item level, the
// printed price, the solid cell, the interaction byte, the tile sprite),
// its wait for the buyer, the dialogue's checks and the sale, and the tile
// sprite riding on its item.
#include "sale_markers.h"

namespace {

using namespace markers;

constexpr uint8_t kTile = 0xD2; // the first free record below the item
// Money is two BCD bytes, low byte first. Bit 3 of kItem40Bits decides whether the group starting
// at sub id 0x06 is offered.
constexpr uint16_t kMoney = 0xC6A5, kLevel = 0xC6A9, kItem40Bits = 0xC6BB, kText = 0xCBA8;
// A cell number has the row in its high nibble and the column in its low one: 0x48 & 0xF0 gives
// 0x40, 0x58 >> 4 gives 5, together 0x45.
constexpr uint16_t kAnswer = 0xCBA5, kBoxOpen = 0xCBA0, kCell = 0x45; // y 0x48, x 0x58

// The machine with a sale item in state 0, ready for its set-up frame. The default sub id 0x09 is
// not moved by the item level and prints no price, which suits the tests that are not about
// either.
struct Sale : Machine {
    explicit Sale(uint8_t sub_id = 0x09) {
        set_field(kEnabled, {0x01, 0xCE, sub_id});
        set_field(kY, {0x48, 0x00, 0x58, 0x00, 0x03});
        animations(0xCE, {0, 1, 2, 1, 0, 0});
        // Bit 3 set; without it an item of the 0x06 group would delete itself during set-up.
        ram(kItem40Bits, {0x08});
        // Recognisable fills: 0xEE still standing means that no price was printed, and 0xAA in the
        // tile cell makes its clearing to 0 visible.
        ram(kText, {0xEE, 0xEE});
        ram(uint16_t(0xCF00 + kCell), {0xAA});
        for (const char* w : {"func_25cb", "func_22f6", "func_1847", "func_184b", "func_16eb", "func_1751",
                              "func_0c74", "func_25b8"})
            watch(w);
    }
    // On puts the character 8 pixels from the item (0x50 - 0x48, same x). Off puts it 0x38 + 0x28
    // = 0x60 away, well beyond the limit of 0x20.
    void near(bool on) { ram(0xD00B, {uint8_t(on ? 0x50 : 0x80), 0x00, uint8_t(on ? 0x58 : 0x80)}); }
    // The character |dy| + |dx| = distance away.
    void away(uint8_t distance) { ram(0xD00B, {uint8_t(0x48 - distance / 2), 0x00, uint8_t(0x58 + distance - distance / 2)}); }
    // Takes the amount as BCD digits: 0x0150 means 150 and is stored as 0x50, 0x01.
    void money(uint16_t bcd) { ram(kMoney, {uint8_t(bcd), uint8_t(bcd >> 8)}); }
    uint16_t money() const { return uint16_t(byte(kMoney) | byte(kMoney + 1) << 8); }
    // Item 0 is none.
    void owned(uint8_t item) {
        if (item) gbx::own_item(*this, item);
    }
    // The dialogue after a closed question with the given answer.
    void answered(uint8_t answer) {
        // Jumps straight to the dialogue state with the press flag set, as after a real press. A
        // test that needs the set-up must run its frame before this, because state 0 is gone
        // afterwards.
        set_field(kState, {0x02});
        set_field(kLocal31, {0x01});
        ram(kAnswer, {answer});
    }
    // 0xFF stands for no animation set in the last frame; the numbers the tests expect run from 1
    // to 5.
    uint8_t last_anim() const {
        auto c = calls_of("func_25cb");
        return c.empty() ? 0xFF : c.back().a;
    }
    // 0 means that func_184b opened no text. The question goes through func_1847 and does not show
    // up here.
    uint16_t last_text() const {
        auto c = calls_of("func_184b");
        return c.empty() ? 0 : c.back().bc();
    }
};

TEST(SaleItem, SetUpTakesTheMemberForTheItemLevel) {
    // Levels 0 and 1 keep the first member, 2 adds one to the sub id and 3 adds two: 0x03 at level
    // 3 becomes 0x05 and prints 0x50, 0x01, which is 150 low byte first. 0x09 and 0x0A stay as
    // they are and print nothing, so the fill remains.
    struct Case {
        uint8_t sub_id, level, moved;
        std::vector<uint8_t> price;
    } cases[] = {
        {0x00, 0, 0x00, {0x50, 0x00}}, {0x00, 1, 0x00, {0x50, 0x00}}, {0x00, 2, 0x01, {0x00, 0x01}},
        {0x00, 3, 0x02, {0x50, 0x01}}, {0x03, 0, 0x03, {0x50, 0x00}}, {0x03, 2, 0x04, {0x00, 0x01}}, {0x03, 3, 0x05, {0x50, 0x01}},
        {0x06, 1, 0x06, {0x50, 0x00}}, {0x06, 2, 0x07, {0x00, 0x01}}, {0x06, 3, 0x08, {0x50, 0x01}}, {0x09, 3, 0x09, {0xEE, 0xEE}},
        {0x0A, 2, 0x0A, {0xEE, 0xEE}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " level " << int(k.level));
        Sale m(k.sub_id);
        m.ram(kLevel, {k.level});
        m.frame();
        EXPECT_EQ(m.field(kSubId), k.moved);
        EXPECT_EQ(m.wram(1, kText, 2), k.price);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), 6) << "the solid box on every path";
        EXPECT_EQ(m.field(kRadiusX), 6);
    }
}

TEST(SaleItem, SetUpMakesTheCellSolidAndItsTileSprite) {
    Sale m;
    // Not in the fixture's list, so it has to be watched before the set-up frame runs.
    m.watch("func_15e9");
    m.frame();
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    EXPECT_EQ(m.field(kEnabled), 0x81) << "runs under an open text box";
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_EQ(m.field(kRadiusX), 6);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.byte(0xCE00 + kCell), 0x0F);
    EXPECT_EQ(m.byte(0xCF00 + kCell), 0x00);
    // The pair is the page and low byte of the item's local_31, the press flag that the waiting
    // state reads.
    EXPECT_EQ(m.wram(1, 0xCCCA, 2), (std::vector<uint8_t>{kPage, 0x71})) << "local_31 registered";
    EXPECT_EQ(m.field(kId, kTile), 0xCE);
    EXPECT_EQ(m.field(kSubId, kTile), 0x80);
    // The sprite keeps the item's page as its link back. Its state is still 0 because its own
    // set-up needs a frame(kTile).
    EXPECT_EQ(m.field(kPointer, kTile), kPage);
    EXPECT_EQ(m.field(kState, kTile), 0);
    EXPECT_EQ(m.wram(1, 0xD24B, 5), (std::vector<uint8_t>{0x48, 0x00, 0x58, 0x00, 0x03}));
}

// Rows 12-14 of the collision page are not the map: an item placed there
// writes neither its collision byte nor the tile page's byte, which there
// is room_vars; its set-up goes on. Rows 11 and 15 take both.
TEST(SaleItem, SetUpMarksItsCellOnTheMapAlone) {
    // Both edges of the skipped rows are tried: 0xBF and 0xF0 are the nearest cells still written,
    // 0xC0 and 0xEF the first and last left alone.
    struct Case {
        uint8_t y, x;
        bool map;
    } cases[] = {{0xBF, 0xF8, true}, {0xC0, 0x00, false}, {0xC8, 0x58, false}, {0xEF, 0xF8, false},
                 {0xF0, 0x00, true}, {0xF8, 0x58, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        // y 0xC8 and x 0x58 give 0xC0 | 0x05 = 0xC5, a cell in row 12.
        const uint16_t cell = uint16_t((k.y & 0xF0) | k.x >> 4);
        Sale m;
        m.set_field(kY, {k.y, 0x00, k.x});
        // 0x25 and 0x5A differ from the 0x0F and 0x00 of the set-up, so a missing write shows as
        // clearly as an unwanted one.
        m.ram(uint16_t(0xCE00 + cell), {0x25});
        m.ram(uint16_t(0xCF00 + cell), {0x5A});
        m.frame();
        EXPECT_EQ(m.byte(uint16_t(0xCE00 + cell)), k.map ? 0x0F : 0x25);
        EXPECT_EQ(m.byte(uint16_t(0xCF00 + cell)), k.map ? 0x00 : 0x5A);
        EXPECT_EQ(m.field(kDrawFlags), 0x80) << "the set-up goes on";
        EXPECT_EQ(m.field(kSubId, kTile), 0x80);
    }
}

TEST(SaleItem, WithoutAFreeRecordItWorksAlone) {
    Sale m;
    // Marks the record pages 0xD2 to 0xDF as in use through the enabled byte at offset 0x40,
    // passing over the item's own page, whose fields the fixture has already filled.
    for (int p = 0xD2; p < 0xE0; p++)
        if (p != kPage) m.ram(uint16_t(p << 8 | 0x40), {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    // The loop gave that record nothing but its enabled byte, so an id other than 0 would mean the
    // item had written over a record in use.
    EXPECT_EQ(m.field(kId, kTile), 0x00);
    EXPECT_EQ(m.byte(0xC041), 0x00) << "nothing written through the full search's answer";
    m.near(true);
    m.frame();
    EXPECT_EQ(m.field(kLocal39), 1);
}

TEST(SaleItem, ThirdGroupNeedsItsBitAndNoSecondCharacterOfKind0D) {
    // Sub id 0x06 must pass both conditions. 0xF7 has all bits except bit 3 and removes it; 0x88
    // includes bit 3 and keeps it. Kind 0x0D counts only while enabled is non-zero: with enabled 0
    // the same id is ignored.
    struct Case {
        uint8_t sub_id, enabled, id, bits;
        bool removed;
    } cases[] = {
        {0x06, 0, 0x0D, 0x08, false}, {0x06, 1, 0x0D, 0x08, true}, {0x06, 1, 0x0C, 0x08, false},
        {0x06, 0, 0x00, 0xF7, true},  {0x06, 1, 0x0C, 0x00, true}, {0x06, 0, 0x00, 0x88, false},
        {0x00, 1, 0x0D, 0x00, false}, {0x0A, 1, 0x0D, 0x00, false},
        {0x06, 0x80, 0x0D, 0x08, true}, // any enabled byte counts as present
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.enabled) << " " << int(k.id) << " "
                                        << int(k.bits));
        Sale m(k.sub_id);
        m.ram(0xD100, {k.enabled, k.id});
        m.ram(kItem40Bits, {k.bits});
        m.frame();
        EXPECT_EQ(m.deleted(), k.removed);
        // A removed item may leave no tile sprite behind, since the sprite would go on pointing at
        // its page.
        EXPECT_EQ(m.deleted(kTile), k.removed);
        if (!k.removed) { EXPECT_EQ(m.field(kSubId, kTile), 0x80); }
    }
}

TEST(SaleItem, TileSpriteLooksLikeTheGroupsMetatile) {
    for (uint8_t group : {0, 1, 3}) {
        SCOPED_TRACE(int(group));
        Sale m;
        m.ram(0xCC49, {group});
        // The order matters: the item's frame creates the sprite's record, and the sprite's frame
        // then runs that record's set-up.
        m.frame();
        m.frame(kTile);
        ASSERT_EQ(m.calls_of("func_22f6").size(), 1u);
        // Group 0 asks for 0xC4, while groups 1 and 3 share 0x20.
        EXPECT_EQ(m.calls_of("func_22f6")[0].a, group == 0 ? 0xC4 : 0x20);
        EXPECT_EQ(m.last_anim(), 5);
        EXPECT_EQ(m.field(kDrawFlags, kTile), 0x80);
        EXPECT_EQ(m.field(kState, kTile), 1);
        EXPECT_EQ(m.field(kAttributes, kTile), 0x0E);
    }
}

// Raised by the item's pose, with its draw flags; never its x, never its
// own animation; nothing at all while the screen changes.
TEST(SaleItem, TileSpriteRidesOnTheItem) {
    // The pose value picks the lift: 0 gives none, 1 gives 8 (0x48 to 0x40), 2 gives 0x0B (0x48 to
    // 0x3D). Transition values 0x00, 0x01 and 0x10 let the sprite follow; 0x02, 0x04 and 0x08
    // leave the planted 0x99.
    struct Case {
        uint8_t transition, param, y;
    } cases[] = {
        {0x01, 0, 0x48}, {0x01, 1, 0x40}, {0x01, 2, 0x3D}, {0x00, 2, 0x3D}, {0x10, 1, 0x40},
        {0x02, 1, 0x99}, {0x04, 2, 0x99}, {0x08, 0, 0x99},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.transition) << " " << int(k.param));
        Sale m;
        m.frame();
        m.frame(kTile);
        // Planted after both set-ups, which write these fields themselves. x 0x11 is far from the
        // item's 0x58, so a copied x would show.
        m.set_field(kY, {0x99, 0x00, 0x11}, kTile);
        m.set_field(kDrawFlags, {0xC2}, kPage);
        m.set_field(kAnimParam, {k.param});
        m.ram(0xCD00, {k.transition});
        m.frame(kTile);
        // Asked before the item's frame, because that frame animates the item through the same
        // func_25b8 and replaces the recorded calls.
        EXPECT_TRUE(m.calls_of("func_25b8").empty()) << "the tile sprite never animates";
        m.frame();
        EXPECT_EQ(m.field(kY, kTile), k.y);
        EXPECT_EQ(m.field(kX, kTile), 0x11);
        // 0x80 is what the sprite's own set-up left; 0xC2 is the value taken over from the item.
        EXPECT_EQ(m.field(kDrawFlags, kTile), k.y == 0x99 ? 0x80 : 0xC2);
        EXPECT_EQ(m.calls_of("func_25b8").size(), k.y == 0x99 ? 0u : 1u);
    }
}

TEST(SaleItem, WaitsForTheBuyer) {
    // Arriving plays animation 1, leaving 3 and an accepted press 2. A press counts only if the
    // character was already near: {true, 0, 1} plays the arrival and stays in state 1, {true, 1,
    // 1} opens the question. From far away it does nothing.
    struct Case {
        bool near;
        uint8_t was_near, pressed;
        uint8_t now_near, state, anim;
    } cases[] = {
        {false, 0, 1, 0, 1, 0xFF}, {false, 1, 1, 0, 1, 3}, {true, 0, 1, 1, 1, 1},
        {true, 1, 0, 1, 1, 0xFF},  {true, 1, 1, 1, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.near << " " << int(k.was_near) << " " << int(k.pressed));
        Sale m;
        m.frame();
        m.near(k.near);
        m.set_field(kLocal31, {k.pressed});
        m.set_field(kLocal39, {k.was_near});
        m.frame();
        EXPECT_EQ(m.field(kLocal39), k.now_near);
        EXPECT_EQ(m.field(kState), k.state);
        EXPECT_EQ(m.calls_of("func_25cb").size(), k.anim == 0xFF ? 0u : 1u);
        if (k.anim != 0xFF) { EXPECT_EQ(m.last_anim(), k.anim); }
        EXPECT_EQ(m.calls_of("func_1847").size(), k.state == 2 ? 1u : 0u);
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0);
    }
}

TEST(SaleItem, NearMeansCloserThan32Pixels) {
    // 0x1F is the last distance that is near and 0x20 the first that is not. For 0x1F, away()
    // takes 0x0F off y and adds 0x10 to x, and 15 + 16 = 31.
    for (uint8_t d : {0x00, 0x1F, 0x20, 0x21}) {
        SCOPED_TRACE(int(d));
        Sale m;
        m.frame();
        m.away(d);
        m.frame();
        EXPECT_EQ(m.field(kLocal39), d < 0x20 ? 1 : 0);
    }
}

TEST(SaleItem, QuestionBySubId) {
    // Low bytes of the question's text id, whose high byte is 0x45: sub id 6 gives 0x4502. The
    // three members of a group share one question.
    const uint8_t entries[] = {0x09, 0x09, 0x09, 0x0B, 0x0B, 0x0B, 0x02, 0x02, 0x02, 0x0D, 0x0C};
    for (uint8_t s = 0; s < 11; s++) {
        SCOPED_TRACE(int(s));
        Sale m;
        m.set_field(kSubId, {s});
        // Beginning in state 1 passes over the set-up, so members such as 1 or 8, which it reaches
        // through the item level, can be written directly.
        m.set_field(kState, {0x01});
        m.set_field(kLocal31, {0x01});
        // Already near; otherwise this frame would count as the arrival and open no question.
        m.set_field(kLocal39, {0x01});
        m.near(true);
        m.frame();
        ASSERT_EQ(m.calls_of("func_1847").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1847")[0].bc(), 0x4500 | entries[s]);
        EXPECT_EQ(m.field(kLocal31), 1) << "a second press changes nothing";
    }
}

TEST(SaleItem, DialogueWaitsForTheBoxAndEndsOnAClosedText) {
    Sale m;
    m.frame();
    m.answered(0x80);
    // 0x81 keeps the dialogue waiting although an answer is already there; 0x80 below lets it end
    // in the next frame.
    m.ram(kBoxOpen, {0x81});
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "the animation ticks all the same";
    m.ram(kBoxOpen, {0x80});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(kBoxOpen), 0);
    // If the press flag stayed at 1, the next frame with the character still near would open the
    // question again.
    EXPECT_EQ(m.field(kLocal31), 0);
    // 0 is the answer that buys, so the used byte goes back to 0xFF and not to 0.
    EXPECT_EQ(m.byte(kAnswer), 0xFF);
    EXPECT_EQ(m.last_anim(), 4);
    EXPECT_EQ(m.last_text(), 0);
}

// Declined, too little money (checked before the goods), refused goods at
// their exact limits, and sales; nothing changes but on a sale.
TEST(SaleItem, DialogueChecksAndSells) {
    // The texts are 0x4505 sold, 0x4506 declined, 0x4507 too little money and 0x4508 goods
    // refused. {0x00, 0, 0x0049, 1} is both short of money and already owned, and gets 0x4507. For
    // 0x09 the count must equal the capacity to be refused: 0x20 of 0x20 is, 0x21 of 0x20 sells.
    // For 0x0A the counter's limit follows its level, 0x20, 0x50 or 0x99, so 0x20 at level 2 still
    // sells.
    struct Case {
        uint8_t sub_id, answer;
        uint16_t money;
        uint8_t owned, count, capacity, counter_level, counter;
        uint16_t text;
    } cases[] = {
        {0x00, 1, 0x0999, 0, 0, 0, 1, 0, 0x4506},
        {0x00, 2, 0x0999, 0, 0, 0, 1, 0, 0x4506},
        {0x00, 0, 0x0049, 1, 0, 0, 1, 0, 0x4507},
        {0x00, 0, 0x0050, 0, 0, 0, 1, 0, 0x4505},
        {0x00, 0, 0x0050, 1, 0, 0, 1, 0, 0x4508},
        {0x02, 0, 0x0149, 0, 0, 0, 1, 0, 0x4507},
        {0x02, 0, 0x0150, 0, 0, 0, 1, 0, 0x4505},
        {0x09, 0, 0x0030, 0, 0x20, 0x20, 1, 0, 0x4508},
        {0x09, 0, 0x0030, 3, 0x19, 0x20, 1, 0, 0x4505},
        {0x09, 0, 0x0030, 0, 0x21, 0x20, 1, 0, 0x4505},
        {0x09, 0, 0x0030, 0, 0x19, 0x20, 1, 0x20, 0x4505}, // item 0x20's cap is not asked
        {0x0A, 0, 0x0020, 0, 0, 0, 1, 0x20, 0x4508},
        {0x0A, 0, 0x0020, 0, 0, 0, 2, 0x50, 0x4508},
        {0x0A, 0, 0x0020, 0, 0, 0, 3, 0x99, 0x4508},
        {0x0A, 0, 0x0020, 0x20, 0, 0, 2, 0x20, 0x4505},
        {0x0A, 0, 0x0019, 0, 0, 0, 1, 0x20, 0x4507},
    };
    // These arrays are indexed by sub id; the zeros fill the places of sub ids that the table does
    // not use.
    const uint8_t item[] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 3, 0x20}, param[] = {1, 0, 3, 0, 0, 0, 0, 0, 0, 0x10, 0x10};
    const uint8_t index[] = {0x0B, 0, 0x0F, 0, 0, 0, 0, 0, 0, 0x07, 0x05};
    const uint16_t price[] = {0x50, 0, 0x150, 0, 0, 0, 0, 0, 0, 0x30, 0x20};
    // The sound each item's grant queues, from the item table.
    const uint8_t gift_sound[] = {0x4C, 0, 0x4C, 0, 0, 0, 0, 0, 0, 0x5E, 0x5E};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " money " << std::hex << k.money << " text " << k.text);
        Sale m(k.sub_id);
        m.frame();
        m.money(k.money);
        m.owned(k.owned);
        // Two neighbouring bytes: the count at 0xC6AA and the capacity at 0xC6AB.
        m.ram(0xC6AA, {k.count, k.capacity});
        m.ram(0xC6AE, {k.counter_level});
        m.ram(0xC6B5, {k.counter});
        m.answered(k.answer);
        m.set_field(Field(0x20), {0x01}); // its animation steps on in the same frame
        m.frame();
        EXPECT_EQ(m.last_text(), k.text);
        EXPECT_EQ(m.field(kState), 2);
        const bool sold = k.text == 0x4505;
        // The selling rows hold exactly the price, so the remainder is 0 and plain subtraction
        // serves for these BCD values.
        EXPECT_EQ(m.money(), sold ? uint16_t(k.money - price[k.sub_id]) : k.money);
        ASSERT_EQ(m.calls_of("func_16eb").size(), sold ? 1u : 0u);
        // Without a sale nothing was granted, so there are no calls to index below.
        if (!sold) continue;
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, item[k.sub_id]);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, param[k.sub_id]);
        EXPECT_EQ(m.calls_of("func_1751")[0].a, index[k.sub_id]);
        EXPECT_EQ(m.field(kLocal38), index[k.sub_id]);
        std::vector<uint8_t> sounds;
        for (const gbx::Call& c : m.calls_of("func_0c74")) sounds.push_back(c.a);
        EXPECT_EQ(sounds, (std::vector<uint8_t>{gift_sound[k.sub_id], 0x5E})) << "the gift's, then the sale's";
        std::vector<std::string> order;
        // Keeps just the four functions of a sale, so animation calls in the same frame do not
        // disturb the comparison. The order is the grant, its sound, the price, the sale's sound,
        // and the reply text last.
        for (const std::string& n : m.call_names())
            if (n == "func_16eb" || n == "func_1751" || n == "func_0c74" || n == "func_184b") order.push_back(n);
        EXPECT_EQ(order, (std::vector<std::string>{"func_16eb", "func_0c74", "func_1751", "func_0c74", "func_184b"}));
    }
}

// Every offer with money enough and goods free: its goods, its price
// index, and the price taken in BCD.
TEST(SaleItem, EveryOfferAtItsPrice) {
    // The price index follows the member's place in its group and repeats every three sub ids:
    // 0x00, 0x03 and 0x06 all use 0x0B.
    const uint8_t index[] = {0x0B, 0x0C, 0x0F, 0x0B, 0x0C, 0x0F, 0x0B, 0x0C, 0x0F, 0x07, 0x05};
    // From 0x0999, a price of 0x50 leaves 0x949, 0x100 leaves 0x899, 0x150 leaves 0x849, 0x30
    // leaves 0x969 and 0x20 leaves 0x979.
    const uint16_t left[] = {0x949, 0x899, 0x849, 0x949, 0x899, 0x849, 0x949, 0x899, 0x849, 0x969, 0x979};
    for (uint8_t s = 0; s < 11; s++) {
        SCOPED_TRACE(int(s));
        Sale m;
        // No set-up frame runs here: answered() goes straight to state 2, so neither the move by
        // item level nor the 0x06 group's removal check comes into play.
        m.set_field(kSubId, {s});
        m.money(0x0999);
        // A count of 0x10 against a capacity of 0x20, and a counter of 0x10 under level 1's limit
        // of 0x20, keep sub ids 9 and 10 from being refused.
        m.ram(0xC6AA, {0x10, 0x20});
        m.ram(0xC6AE, {1});
        m.ram(0xC6B5, {0x10});
        m.answered(0);
        m.frame();
        EXPECT_EQ(m.last_text(), 0x4505);
        EXPECT_EQ(m.field(kLocal38), index[s]);
        EXPECT_EQ(m.money(), left[s]);
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, s < 9 ? 0x01 : s == 9 ? 0x03 : 0x20);
        // The grant's parameter counts 1, 2, 3 within a group and starts again: sub id 5 gives 5 %
        // 3 + 1 = 3, sub id 6 gives 1.
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, s < 9 ? s % 3 + 1 : 0x10);
    }
}

} // namespace
