// Steps of the scenes of bank 0x0A's objects: creatures at the caller, the
// payment and the reward by sub_id, the item test, the spawns along the
// position table, the trade for a reward object, the timed effects, the
// room change, the controlled character's states and the facings.
#include <tuple>

#include "routines_fixture.h"
#include "tests/game/fixture/items.h"

namespace scene_steps {
namespace {

constexpr uint16_t kMoney = 0xC6A5;

Bytes made(uint8_t id, uint8_t sub_id, uint8_t y, uint8_t x, uint8_t z = 0, uint8_t param = 0) {
    Bytes r(0x40, 0);
    r[kEnabled] = 1, r[kId] = id, r[kSubId] = sub_id, r[kParam] = param, r[kY] = y, r[kX] = x, r[kZ] = z;
    return r;
}

// A counted creature at the caller's y, x and z: 0x20 with sub_id 1, or
// 0x4A with the new record's 0. None and no count when all are taken.
TEST(PaymentSteps, CreaturesAtTheCaller) {
    for (const auto& [entry, id, sub_id] : std::vector<std::tuple<const char*, uint8_t, uint8_t>>{
             {"func_15_61fa", 0x20, 1}, {"func_15_6206", 0x4A, 0}}) {
        for (bool full : {false, true}) {
            SCOPED_TRACE(testing::Message() << entry << (full ? " full" : ""));
            Machine m;
            m.write(kEnemyCount, {2});
            if (full) m.fill_class(0x80);
            m.put_wram(1, 0xD082, {0x99});  // shows whether sub_id is written
            m.run(entry);
            EXPECT_EQ(m.read(kEnemyCount), full ? 2 : 3);
            EXPECT_EQ(m.echo(), Bytes(0x100, 0));
            if (!full) { EXPECT_EQ(m.record(0xD080), made(id, sub_id ? sub_id : 0x99, 0x58, 0x68, 0xFC)); }
        }
    }
}

// The price of sub_id comes off money_bcd, clamped at 0; local_3f says
// whether there was any money (either byte), and with none nothing is taken.
TEST(PaymentSteps, Payment) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        uint16_t money, after;
        uint8_t paid;
    };
    const std::vector<Case> cases = {
        {"300 from 500", 0, 0x0500, 0x0200, 1}, {"200 from 1000", 1, 0x1000, 0x0800, 1},
        {"100 from 100", 2, 0x0100, 0x0000, 1}, {"300 from 999", 3, 0x0999, 0x0699, 1},
        {"100 from 150", 4, 0x0150, 0x0050, 1}, {"200 from 250", 5, 0x0250, 0x0050, 1},
        {"50 from 10", 6, 0x0010, 0x0000, 1},   {"100 from 101", 7, 0x0101, 0x0001, 1},
        {"no money", 6, 0x0000, 0x0000, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.allow_fallback(0x15, 0x620F, 0x6221);
        m.put_caller(kSubId, {k.sub_id});
        m.put_caller(kLocal3f, {0x77});
        m.write(kMoney, {uint8_t(k.money), uint8_t(k.money >> 8)});
        m.run("script_routines_5ea6_payment");
        EXPECT_EQ(m.word(kMoney), k.after);
        EXPECT_EQ(m.caller(kLocal3f), k.paid);
    }
}

// Item 0x28 with the amount index of sub_id: 300, 200, 100, 300, 100, 200,
// 50, 100.
TEST(PaymentSteps, Reward) {
    const Bytes index = {0x10, 0x0D, 0x0C, 0x10, 0x0C, 0x0D, 0x0B, 0x0C};
    for (uint8_t sub_id = 0; sub_id < 8; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.watch("func_16eb");
        m.put_caller(kSubId, {sub_id});
        m.run("script_routines_5ea6_reward");
        const auto given = m.calls_of("func_16eb");
        ASSERT_EQ(given.size(), 1u);
        EXPECT_EQ(given[0].a, 0x28);
        EXPECT_EQ(given[0].c, index[sub_id]);
    }
}

// room_vars = 0 when item 0x40's value has bit 3, else 1; an item not owned
// reads 0x92, which has not.
TEST(PaymentSteps, ItemTest) {
    struct Case {
        bool owned;
        uint8_t value, result;
    };
    for (const Case& k : std::vector<Case>{{true, 0x08, 0}, {true, 0xFF, 0}, {true, 0xF7, 1}, {false, 0x92, 1}}) {
        SCOPED_TRACE(testing::Message() << k.owned << " " << int(k.value));
        Machine m;
        gbx::own_item(m, 0x40, k.owned);
        gbx::set_item_value(m, 0x40, k.value);
        m.write(kRoomVars, {0x77});
        m.watch("func_1717");
        const Bytes objects = m.objects();
        m.run("script_routines_5ea6_item_test");
        EXPECT_EQ(m.read(kRoomVars), k.result);
        ASSERT_EQ(m.calls_of("func_1717").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1717")[0].a, 0x40);
        EXPECT_EQ(m.objects(), objects);
    }
}

// Effect objects 5 at the positions local_3e counts through: one or two per
// call. local_3e counts on when no record is free, so that point is lost.
TEST(PaymentSteps, SpawnsAlongTheTable) {
    const std::vector<std::pair<uint8_t, uint8_t>> table = {
        {0x1E, 0x2E}, {0x1E, 0x42}, {0x26, 0x38}, {0x16, 0x2E}, {0x16, 0x42}, {0x0E, 0x38}, {0x1A, 0x38},
        {0x1E, 0x3E}, {0x1E, 0x52}, {0x26, 0x48}, {0x16, 0x3E}, {0x16, 0x52}, {0x0E, 0x48}, {0x1A, 0x48},
        {0x1E, 0x4E}, {0x1E, 0x62}, {0x26, 0x58}, {0x16, 0x4E}, {0x16, 0x62}, {0x0E, 0x58}, {0x1A, 0x58},
        {0x1E, 0x5E}, {0x1E, 0x72}, {0x26, 0x68}, {0x16, 0x5E}, {0x16, 0x72}, {0x0E, 0x68}, {0x1A, 0x68},
    };
    // The whole table, 28 points in the script's order of one and two, the
    // records freed after each call.
    Machine m;
    uint8_t next = 0;
    while (next < 28) {
        const bool two = next % 7 != 2;
        SCOPED_TRACE(int(next));
        m.run(two ? "func_15_624c" : "func_15_624f");
        for (int k = 0; k < (two ? 2 : 1); k++, next++) {
            const uint16_t at = k ? 0xD440 : 0xD240;
            EXPECT_EQ(m.record(at), made(5, 0, table[next].first, table[next].second)) << int(next);
            m.put_wram(1, at, Bytes(0x40, 0));
        }
        EXPECT_EQ(m.caller(kLocal3e), next);
    }
    // No record free: the points go by all the same. Nothing bounds the
    // count: a 29th point comes from the two bytes after the table.
    Machine full;
    full.fill_class(0x40, 0xD2);
    full.put_caller(kLocal3e, {26});
    full.run("func_15_624c");
    EXPECT_EQ(full.caller(kLocal3e), 28);
    full.put_wram(1, 0xD740, {0, 0});
    full.run("func_15_624f");
    EXPECT_EQ(full.caller(kLocal3e), 29);
    EXPECT_EQ(full.record(0xD740), made(5, 0, full.read(0x62A2), full.read(0x62A3)));
    EXPECT_EQ(full.echo(), Bytes(0x100, 0));
}

// The reward object 0x60/1 at the controlled character: param is item 1's
// value when owned, at most 2, else 0. The trade gives up item 0x52 first,
// also when no record is free afterwards.
TEST(PaymentSteps, TradeAndRewardObject) {
    struct Case {
        const char* what;
        const char* entry;
        bool owned;
        uint8_t value;
        bool full;
        uint8_t param;
    };
    const std::vector<Case> cases = {
        {"value 5", "script_routines_5ea6_reward_object", true, 5, false, 2},
        {"value 3", "script_routines_5ea6_reward_object", true, 3, false, 2},
        {"value 2", "script_routines_5ea6_reward_object", true, 2, false, 2},
        {"value 1", "script_routines_5ea6_reward_object", true, 1, false, 1},
        {"not owned", "script_routines_5ea6_reward_object", false, 0x92, false, 0},
        {"traded", "script_routines_5ea6_trade", true, 1, false, 1},
        {"traded, no record free", "script_routines_5ea6_trade", true, 1, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_1702");
        m.watch("func_1717");
        gbx::own_item(m, 0x01, k.owned);
        gbx::set_item_value(m, 0x01, k.value);
        m.put_wram(1, kPlayer + kY, {0x48, 0x11, 0x78, 0x22, 0xF8});
        if (k.full) m.fill_class(0x40, 0xD2);
        const Bytes objects = m.objects();
        m.run(k.entry);
        const bool trade = std::string(k.entry) == "script_routines_5ea6_trade";
        const auto removed = m.calls_of("func_1702");
        ASSERT_EQ(removed.size(), trade ? 1u : 0u);
        if (trade) { EXPECT_EQ(removed[0].a, 0x52); }
        ASSERT_EQ(m.calls_of("func_1717").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1717")[0].a, 1);
        EXPECT_EQ(m.objects(), k.full ? objects
                                       : objects_with(objects, {{0xD240, made(0x60, 1, 0x48, 0x78, 0xF8, k.param)}}));
        EXPECT_EQ(m.echo(), Bytes(0x100, 0));
        EXPECT_EQ(m.de(), uint16_t(kPage << 8 | 0x5A)) << "DE kept";
    }
}

// Timed effects 0x9F through the bank-0x0A maker: A frames, 13 above the
// caller (the y wrapping in 8 bits), or 0x40 frames 8 above and 16 left;
// sound 0x50 when made, nothing at all when no record is free.
TEST(PaymentSteps, TimedEffects) {
    struct Case {
        const char* what;
        const char* entry;
        uint8_t a, y;
        bool full;
        uint8_t counter, made_y, made_x;
    };
    const std::vector<Case> cases = {
        {"above", "script_routines_5ea6_effect_above", 0x1E, 0x58, false, 0x1E, 0x4B, 0x68},
        {"above, y wraps", "script_routines_5ea6_effect_above", 0x1E, 0x05, false, 0x1E, 0xF8, 0x68},
        {"above, full", "script_routines_5ea6_effect_above", 0x1E, 0x58, true, 0, 0, 0},
        {"aside", "script_routines_5ea6_effect_aside", 0x00, 0x58, false, 0x40, 0x50, 0x58},
        {"aside, full", "script_routines_5ea6_effect_aside", 0x00, 0x58, true, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.allow_fallback(0x15, 0x62D3, 0x62D8);
        if (k.full) m.fill_class(0x40, 0xD2);
        m.put_caller(kY, {k.y});
        m.run(k.entry, k.a);
        EXPECT_EQ(m.sounds(), k.full ? Bytes{} : Bytes{0x50});
        if (!k.full) {
            Bytes want = made(0x9F, 0, k.made_y, k.made_x, 0xFC);
            want[kCounter] = k.counter;
            EXPECT_EQ(m.record(0xD240), want);
        }
        EXPECT_EQ(m.mapped_bank(), 0x15);
    }
}

// Game flags 0x16 and 0x2F, the room change to room 0x5B of group 0 at cell
// 0x14, and sound 0xBC.
TEST(PaymentSteps, RoomChange) {
    Machine m;
    m.run("func_15_62e2");
    EXPECT_EQ(m.bytes(0xCC63, 5), (Bytes{0x80, 0x5B, 0x00, 0x14, 0x83}));
    EXPECT_EQ(m.bytes(kGlobalFlags, 16), with(Bytes(16, 0), {{2, 0x40}, {5, 0x80}}));
    EXPECT_EQ(m.sounds(), Bytes{0xBC});
}

// Player state 8 with its argument 0, and the controlled character's bytes
// each step names: facing up, on the ground, facing right and shown.
TEST(PaymentSteps, ControlledCharacterStates) {
    struct Case {
        const char* entry;
        std::vector<std::pair<uint16_t, uint8_t>> changes;
        uint8_t airborne;
    };
    const std::vector<Case> cases = {
        {"script_routines_5ea6_face_up", {{kDirection, 0}}, 0x77},
        {"func_15_6304", {{kZFraction, 0}, {kZ, 0}, {0x14, 0}, {0x15, 0}}, 0},
        {"script_routines_5ea6_face_right", {{kDirection, 1}, {kDrawFlags, 0x82}}, 0x77},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        Bytes before(0x40);
        for (size_t i = 0; i < before.size(); i++) before[i] = uint8_t(0x41 + i);
        before[kId] = 0x05;
        before[kDrawFlags] = 0x02;
        m.put_wram(1, kPlayer, before);
        m.write(kStateRequest, {0x77, 0x77});
        m.write(0xCC77, {0x77});
        m.run(k.entry);
        EXPECT_EQ(m.bytes(kStateRequest, 2), (Bytes{8, 0}));
        Bytes want = before;
        for (const auto& [field, value] : k.changes) want[field] = value;
        EXPECT_EQ(m.record(kPlayer), want);
        EXPECT_EQ(m.read(0xCC77), k.airborne);
        EXPECT_TRUE(m.animations().empty());
    }
}

// screen_state counts on, 0xFF wrapping to 0.
TEST(PaymentSteps, NextScreenState) {
    for (const auto& [from, to] : std::vector<std::pair<uint8_t, uint8_t>>{{5, 6}, {0xFF, 0}}) {
        Machine m;
        m.write(0xCBB3, {from});
        m.run("script_routines_5ea6_next_screen_state");
        EXPECT_EQ(m.read(0xCBB3), to);
        EXPECT_TRUE(m.animations().empty());
    }
}

// The caller's facings: toward the controlled character (its angle and
// direction unwritten), a random one of the four, and the side the
// controlled character stands on, taken also from the distance test's value
// when it is 16 pixels away or more.
TEST(PaymentSteps, Facings) {
    struct Case {
        const char* what;
        const char* entry;
        int dy, dx;
        uint8_t animation;
    };
    const std::vector<Case> cases = {
        {"toward, right", "script_routines_5ea6_face_player", 0, 0x30, 1},
        {"toward, below", "script_routines_5ea6_face_player", 0x30, 0, 2},
        {"toward, left", "script_routines_5ea6_face_player", 0, -0x30, 3},
        {"side: 10 left, 3 below", "script_routines_5ea6_face_side", 3, -10, 3},
        {"side: 3 left, 10 below", "script_routines_5ea6_face_side", 10, -3, 2},
        {"side: 10 above", "script_routines_5ea6_face_side", -10, 2, 0},
        {"side: 10 right", "script_routines_5ea6_face_side", 2, 10, 1},
        {"side: 15 right, the nearest", "script_routines_5ea6_face_side", 0, 15, 1},
        {"side: 16 right, too far: |dx|", "script_routines_5ea6_face_side", 0, 16, 0},
        {"side: far right, |dx| 0x20", "script_routines_5ea6_face_side", 0, 0x20, 0},
        {"side: far below, 16 - 20", "script_routines_5ea6_face_side", 20, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.allow_fallback(0x15, 0x62CA, 0x62CC);
        m.put_wram(1, kPlayer + kY, {uint8_t(0x58 + k.dy), 0, uint8_t(0x68 + k.dx)});
        m.put_caller(kDirection, {0x77, 0x77});
        m.run(k.entry);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{k.animation});
        EXPECT_EQ(m.caller(kDirection), 0x77);
        EXPECT_EQ(m.caller(kAngle), 0x77);
    }
}

// A random animation: the generator's next byte AND 3.
TEST(PaymentSteps, RandomAnimation) {
    for (const auto& [lo, hi] : std::vector<std::pair<uint8_t, uint8_t>>{{0x12, 0x34}, {0x01, 0x00}, {0xFF, 0x7F}}) {
        Machine m;
        m.allow_fallback(0x15, 0x630F, 0x6311);
        m.write(kRng, {lo, hi});
        m.run("script_routines_5ea6_random_animation");
        const uint16_t t = uint16_t(3 * (hi << 8 | lo));
        const uint8_t next = uint8_t(lo + (t >> 8));
        EXPECT_EQ(m.read(kRng), next);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(next & 3)});
    }
}

}  // namespace
}  // namespace scene_steps
