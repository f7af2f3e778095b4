// Id 0x60, the item pickup: its set-up from the row table, the touch test,
// the give routine, the presentations after the pickup and the entrances.
#include "bank09_objects.h"

namespace {

using namespace b09;

constexpr uint16_t kRows = 0x5129;

struct Item : Machine {
    // A record of item id with param, made fresh, and the item's row.
    Item(uint8_t id, std::vector<uint8_t> row, uint8_t param = 0) {
        set_field(kId, {0x60, id, param});
        set_field(kY, {0x48, 0x00, 0x58});
        put_rom(0x15, uint16_t(kRows + 4 * id), row);
    }
    // The row byte 0 of an entrance, a room mark and a presentation.
    static uint8_t kinds(uint8_t entrance, bool mark, uint8_t presentation) {
        return uint8_t(entrance << 4 | (mark ? 8 : 0) | presentation);
    }
    // The sound the item's grant leaves to the pickup.
    void sound_of_item(uint8_t item, uint8_t sound) { gbx::defer_grant_sound(*this, item, sound); }
    // Settled room, the character standing on the item.
    void reachable() {
        ram(0xCD00, {0x01});
        ram(0xD00B, {field(kY), 0x00, field(kX)});
    }
    void step() { frame("func_09_4000"); }
    // A frame entered with B = 0, so that a test of B instead of A differs.
    void step_b0() {
        regs(0x5A, 0x00, 0x00, kPage, 0x41, 0x00, 0x00);
        gbx::Result r = call(address("func_09_4000"));
        EXPECT_TRUE(r.ok) << r.failure;
    }
};

TEST(ItemPickup, SetUpFromTheRow) {
    struct Case {
        const char* what;
        uint8_t id, param, override_;
        std::vector<uint8_t> row;   // the item's main row
        std::vector<uint8_t> sub;   // a sub-table at 15:6000, row param
        uint8_t entrance, presentation, mark, parameter, text, variant, draw_flags;
    } cases[] = {
        {"lies in place", 0x0E, 0, 0x00, {0x0A, 0x05, 0x12, 0x03}, {}, 0, 2, 8, 0x05, 0x12, 0x03, 0xC2},
        {"override 0xFF keeps the row's", 0x0E, 0, 0xFF, {0x02, 0x05, 0x12, 0x03}, {}, 0, 2, 0, 0x05, 0x12, 0x03, 0xC2},
        {"override replaces it", 0x0E, 0, 0x41, {0x02, 0x05, 0x12, 0x03}, {}, 0, 2, 0, 0x41, 0x12, 0x03, 0xC2},
        {"a sub-table row by param", 0x28, 2, 0x00, {0x80, 0x00, 0x60, 0x00},
         {0x31, 0x07, 0xFF, 0x01}, 3, 1, 0, 0x07, 0xFF, 0x01, 0x00},
        {"a puff entrance is not drawn yet", 0x30, 0, 0x00, {0x10, 0x01, 0xFF, 0x02}, {}, 1, 0, 0, 0x01, 0xFF, 0x02, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Item m(k.id, k.row, k.param);
        m.set_field(kLocal38, {k.override_});
        if (!k.sub.empty()) m.put_rom(0x15, uint16_t(0x6000 + 4 * k.param), k.sub);
        m.watch("func_15e9");
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal30), k.id);
        EXPECT_EQ(m.field(kLocal31), k.entrance);
        EXPECT_EQ(m.field(kLocal32), k.presentation);
        EXPECT_EQ(m.field(kLocal33), k.mark);
        EXPECT_EQ(m.field(kLocal34), k.parameter);
        EXPECT_EQ(m.field(kLocal38), k.override_) << "the override is left as it was";
        EXPECT_EQ(m.field(kLocal35), k.text);
        EXPECT_EQ(m.field(kSubId), k.variant);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    }
}

// The waiting item (state 2) is taken only in a settled room, with nothing
// pending for a standing or walking controlled D000 record; a registered
// hit stands in for the overlap.
TEST(ItemPickup, TouchConditions) {
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint8_t>> set;
        bool on_item, hit, taken;
    } cases[] = {
        {"standing on it", {}, true, false, true},
        {"walking", {{0xD004, 8}}, true, false, true},
        {"room not settled", {{0xCD00, 0x02}}, true, false, false},
        {"state request pending", {{0xCC6A, 4}}, true, true, false},
        {"state request 8 pending", {{0xCC6A, 8}}, true, true, false},
        {"item busy", {{0xCCA7, 1}}, true, true, false},
        {"item busy, bit 7", {{0xCCA7, 0x80}}, true, true, false},
        {"character in another state", {{0xD004, 2}}, true, true, false},
        {"another record controlled", {{0xCC48, 0xD1}}, true, true, false},
        {"away from it", {}, false, false, false},
        {"away, but hit", {}, false, true, true},
        {"away, but hit by kind 0x80", {{kRecord + kCollisionResult, 0x80}}, false, false, true},
        {"carrying something", {{0xCC75, 0x02}}, true, false, false},
        {"defeated", {{0xCC34, 1}}, true, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // Item 0x01: the bytes after the touch test, run as code, would act on it.
        Item m(0x01, {0x02, 0x05, 0xFF, 0x03});
        m.set_field(kState, {2});
        m.set_field(kLocal30, {0x01, 0x00, 0x02, 0x00, 0x05, 0xFF});
        m.reachable();
        if (!k.on_item) m.ram(0xD00B, {0x10, 0x00, 0x10});
        if (k.hit) m.set_field(kCollisionResult, {1});
        m.set_field(kSubState, {0x05});
        for (auto [at, v] : k.set) m.ram(at, {v});
        // A hit takes it in the air too; an overlap only on the ground.
        m.set_field(kZFraction, {0x33, uint8_t(m.field(kCollisionResult) ? 0x44 : 0x00), 0x55});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.watch("func_16eb");
        m.step_b0();
        EXPECT_EQ(m.calls_of("func_16eb").size(), k.taken ? 1u : 0u);
        EXPECT_EQ(m.field(kState), k.taken ? 3 : 2);
        if (k.taken) {
            EXPECT_TRUE(m.field(kEnabled) & 0x80);
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.field(kZFraction), 0);
            EXPECT_EQ(m.field(kZ), 0);
            EXPECT_EQ(m.field(kSpeed), 0x55) << "nothing past z";
        } else {
            EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
        }
    }
}

// What the pickup gives, plays, shows and marks.
TEST(ItemPickup, GiveRoutine) {
    struct Case {
        const char* what;
        uint8_t item, presentation, mark, text, equipped, character_y;
        uint8_t given_parameter;
        bool sound;
        uint8_t box_position;
    } cases[] = {
        {"text, box at the bottom", 0x0E, 2, 0, 0x12, 0xFF, 0x50, 0x05, true, 2},
        {"text, box at the top", 0x0E, 2, 0, 0x12, 0xFF, 0x58, 0x05, true, 0},
        {"text, 0x47 below the view's top", 0x0E, 2, 0, 0x12, 0xFF, 0x57, 0x05, true, 2},
        {"room marked", 0x0E, 2, 8, 0xFF, 0xFF, 0x50, 0x05, true, 0xEE},
        {"presentation 3 plays nothing", 0x0E, 3, 0, 0xFF, 0xFF, 0x50, 0x05, false, 0xEE},
        {"item 0x37 with 0x26 equipped", 0x37, 2, 0, 0xFF, 0x26, 0x50, 0x06, true, 0xEE},
        {"item 0x37 with 0x27 equipped", 0x37, 2, 0, 0xFF, 0x27, 0x50, 0x06, true, 0xEE},
        {"item 0x37 with 0x28 equipped", 0x37, 2, 0, 0xFF, 0x28, 0x50, 0x05, true, 0xEE},
        {"item 0x36 with 0x26 equipped", 0x36, 2, 0, 0xFF, 0x26, 0x50, 0x05, true, 0xEE},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Item m(k.item, {});
        m.set_field(kLocal30, {k.item, 0x00, k.presentation, k.mark, 0x05, k.text});
        m.sound_of_item(k.item, 0x52);     // bit 3 clear, unlike the mark bit
        m.room_flag_byte(0x01);
        m.ram(0xC6C5, {k.equipped});
        m.ram(0xD00B, {uint8_t(k.character_y + 0x10)});
        m.write(0xFFA7, {0x30, 0x10, 0x30}); // camera_y between two other bytes
        m.ram(0xCBAC, {0xEE});
        m.watch("func_16eb");
        m.watch("func_0c74");
        m.frame("func_09_42c4");
        ASSERT_EQ(m.calls_of("func_16eb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16eb")[0].a, k.item);
        EXPECT_EQ(m.calls_of("func_16eb")[0].c, k.given_parameter);
        EXPECT_EQ(m.sounds(), k.sound ? std::vector<uint8_t>{0x52} : std::vector<uint8_t>{});
        EXPECT_EQ(m.byte(0xCBA0), k.text != 0xFF ? 1 : 0);
        if (k.text != 0xFF) {
            EXPECT_EQ(m.byte(0xCBA2), k.text);
            EXPECT_EQ(m.byte(0xCBA3), 4) << "group 0";
        }
        EXPECT_EQ(m.byte(0xCBAC), k.box_position);
        EXPECT_EQ(m.byte(m.room_flag_address()), k.mark ? 0x21 : 0x01);
    }
}

// Presentations 1/4 and 2/5 hold the item up over the character's head
// until the box closes; without a text box it ends in the pickup frame.
TEST(ItemPickup, HoldUp) {
    struct Case {
        uint8_t presentation, argument, x_offset;
    } cases[] = {{1, 0x80, 0xFC}, {2, 0x81, 0x00}, {4, 0x80, 0xFC}, {5, 0x81, 0x00}};
    for (const Case& k : cases) {
        for (bool text : {false, true}) {
            SCOPED_TRACE(int(k.presentation) * 10 + text);
            Item m(0x0E, {});
            m.set_field(kState, {3});
            m.set_field(kLocal32, {k.presentation});
            m.ram(0xD00B, {0x50, 0x00, 0x60});
            m.ram(0xCCA4, {0x04});
            if (text) m.ram(0xCBA0, {0x80});
            m.watch("func_0c74");
            m.step();
            EXPECT_EQ(m.byte(0xCC6A), 4);
            EXPECT_EQ(m.byte(0xCC6B), k.argument);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4C});
            if (!text) {
                EXPECT_TRUE(m.deleted());
                EXPECT_EQ(m.byte(0xCC85), 0x0F);
                EXPECT_EQ(m.byte(0xCCA4), 0x04);
                continue;
            }
            EXPECT_FALSE(m.deleted()) << "any bit of text_box_open holds it";
            EXPECT_EQ(m.field(kSubState), 1);
            EXPECT_EQ(m.field(kY), 0x42);
            EXPECT_EQ(m.field(kX), uint8_t(0x60 + k.x_offset));
            EXPECT_EQ(m.field(kDrawFlags), 0x80);
            EXPECT_EQ(m.byte(0xCCA4), 0x05);
            m.step();
            EXPECT_FALSE(m.deleted());
            m.ram(0xCBA0, {0x00});
            m.step();
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(0xCC85), 0x0F);
            EXPECT_EQ(m.byte(0xCCA4), 0x04);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{}) << "the sound only once";
        }
    }
}

// An entrance kind past its seven words, or a presentation past its six,
// comes from no row of the game's: the handler does nothing with it and
// returns at once, the record and work RAM as they were, frame after frame.
// Where the word after the table points a probe stands that would mark
// C000: no such word is jumped through.
TEST(ItemPickup, KindsPastTheTablesDoNothing) {
    struct Case {
        uint8_t state, entrance, presentation;
    } cases[] = {{1, 7, 2}, {3, 0, 6}, {3, 0, 7}, {1, 7, 7}, {1, 0x87, 2}, {3, 0, 0x86}};
    const std::vector<uint8_t> probe = {0x3E, 0x77, 0xEA, 0x00, 0xC0, 0xC9}; // ld a, $77; ld [$C000], a; ret
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " " << int(k.entrance) << " " << int(k.presentation));
        Item m(0x0E, {});
        const uint16_t table = uint16_t(m.address(k.state == 1 ? "item_entrance" : "item_presentation") + 4);
        const uint16_t past = m.word(uint16_t(table + 2 * ((k.state == 1 ? k.entrance : k.presentation) & 0x7F)));
        if (past < 0x8000) {
            m.put_rom(past < 0x4000 ? 0x00 : 0x09, past, probe);
            m.allow_fallback(past < 0x4000 ? 0x00 : 0x09, past, uint16_t(past + 5));
        } else if (past >= 0xC000 && past < 0xFE00) {
            m.ram(uint16_t(past & 0xDFFF), probe);
        }
        m.set_field(kState, {k.state});
        m.set_field(kLocal30, {0x0E, k.entrance, k.presentation, 0x08, 0x05, 0x10});
        m.reachable();
        const std::vector<uint8_t> before = m.wram(1, 0xC000, 0x2000);
        for (int frame = 0; frame < 3; frame++) {
            const gbx::Result r = m.frame("func_09_4000");
            EXPECT_LT(r.steps, 40u) << "back from the dispatch at once";
            EXPECT_EQ(r.cycles, k.state == 1 ? 204u : 188u) << "the dispatch and the bound, nothing after";
        }
        EXPECT_EQ(m.byte(0xC000), before[0]) << "no probe ran";
        EXPECT_EQ(m.wram(1, 0xC000, 0x2000), before);
    }
}

// The RST 00 drops bit 7: entrance 0x80 lies in place, waiting to be
// taken, and presentation 0x80 takes its first row, the deletion.
TEST(ItemPickup, KindsWithBitSevenTakeTheRowOfTheirLowBits) {
    Item in_place(0x0E, {});
    in_place.set_field(kState, {1});
    in_place.set_field(kLocal30, {0x0E, 0x80, 0x02, 0x08, 0x05, 0x10});
    in_place.frame("func_09_4000");
    EXPECT_EQ(in_place.field(kState), 2);
    Item presented(0x0E, {});
    presented.set_field(kState, {3});
    presented.set_field(kLocal30, {0x0E, 0x00, 0x80, 0x08, 0x05, 0x10});
    presented.frame("func_09_4000");
    EXPECT_TRUE(presented.deleted());
}

TEST(ItemPickup, PresentationZeroDeletes) {
    Item m(0x0E, {});
    m.set_field(kState, {3});
    m.step();
    EXPECT_TRUE(m.deleted());
    Item n(0x0E, {});
    n.set_field(kState, {4});
    n.step();
    EXPECT_TRUE(n.deleted());
}

// Presentation 3: the character's code plays the forced item out.
TEST(ItemPickup, ForcedItemSequence) {
    Item m(0x05, {});
    m.set_field(kState, {3});
    m.set_field(kLocal32, {3});
    m.set_field(kDrawFlags, {0xC2});
    m.ram(0xD00B, {0x50, 0x00, 0x60});
    m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(0xCCA4), 0x81);
    EXPECT_EQ(m.byte(0xCC6A), 8);
    EXPECT_EQ(m.byte(0xCC6B), 0xFF);
    EXPECT_EQ(m.field(kDrawFlags), 0x42) << "hidden";
    for (int i = 0; i < 3; i++) m.step();
    EXPECT_EQ(m.field(kSubState), 1);
    m.step();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(0xCC7E), 0xFF);
    m.step();
    EXPECT_EQ(m.field(kSubState), 2) << "waits for forced_item_state";
    m.ram(0xCC7E, {0x01});
    m.step_b0();
    EXPECT_EQ(m.field(kSubState), 2) << "any value of forced_item_state";
    m.ram(0xCC7E, {0x00});
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.byte(0xCC6B), 0x0E);
    EXPECT_EQ(m.field(kY), 0x42);
    EXPECT_EQ(m.field(kX), 0x5C);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xAB});
    m.step_b0();
    EXPECT_FALSE(m.deleted());
    m.ram(0xCCA4, {0x01});
    m.step();
    EXPECT_FALSE(m.deleted()) << "any bit of freeze_flags";
    m.ram(0xCCA4, {0x00});
    m.ram(0xCC85, {0x00});
    m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCC85), 0x78) << "set every frame, the last one too";
}

TEST(ItemPickup, ForcedItemNearTheTop) {
    Item m(0x05, {});
    m.set_field(kState, {3, 2});
    m.set_field(kLocal32, {3});
    m.ram(0xD00B, {0x08, 0x00, 0x60});
    m.step();
    EXPECT_EQ(m.field(kY), 0xFA);
    EXPECT_EQ(m.field(kX), 0x5C);
}

} // namespace
