// Query, give and remove through the home-bank entries: ownership, the
// effects by type with their BCD limits, the bonus and replacement items,
// reward points, sounds queued or handed back, and the inventory slots.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "bank3f_items.h"

using namespace items;

namespace {

struct Bytes {
    uint16_t address;
    std::vector<uint8_t> bytes;
};

// Give A with C through the home bank: A back.
uint8_t give(Machine& m, uint8_t id, uint8_t param) {
    m.map_game_bank(0x05);
    m.regs(id, 0, param, 0x12, 0x34, 0x56, 0x78);
    gbx::Result r = m.run("func_16eb");
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.mapped_bank(), 0x05);
    EXPECT_EQ(m.de(), 0x1234);
    EXPECT_EQ(m.hl(), 0x5678);
    EXPECT_EQ(m.zero(), m.a() == 0);
    return m.a();
}

// Remove A through the home bank: the time it took.
uint32_t remove(Machine& m, uint8_t id) {
    m.regs(id, 0, 0x11, 0x22, 0x33, 0x44, 0x55);
    gbx::Result r = m.run("func_1702");
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.hl(), 0x4455);
    return r.cycles;
}

} // namespace

// Owned or not, the value, ids without a variable, 0x60-0x67 by their own
// bits; id 0 answers at once without the bank.
TEST(ItemQuery, OwnershipAndValue) {
    struct Case {
        uint8_t id;
        bool flag;          // its item_flags bit
        uint8_t bits6067;
        bool owned;
        uint8_t value;      // below 0x60 and owned
    };
    const std::vector<Case> cases = {
        {0x0C, true, 0, true, 0x00},   {0x0C, false, 0, false, 0},  {0x02, true, 0, true, 0x37},
        {0x28, true, 0, true, 0x50},   {0x5F, true, 0, true, 0x00}, {0x63, false, 0x08, true, 0},
        {0x63, true, 0xF7, false, 0},  {0x67, false, 0x80, true, 0}, {0x60, false, 0x01, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Machine m;
        m.write(kItem02, {0x37});
        m.write(kMoney, {0x50, 0x09});
        m.write(kBits6067, {c.bits6067});
        if (c.flag) m.own(c.id);
        m.map_game_bank(0x08);
        m.regs(c.id, 0xAB, 0xCD, 0x12, 0x34, 0x56, 0x78);
        ASSERT_TRUE(m.run("func_1717").ok);
        EXPECT_EQ(m.carry(), c.owned);
        if (c.owned && c.id < 0x60) { EXPECT_EQ(m.a(), c.value); }
        EXPECT_EQ(m.bc(), 0xABCD);
        EXPECT_EQ(m.de(), 0x1234);
        EXPECT_EQ(m.hl(), 0x5678);
        EXPECT_EQ(m.mapped_bank(), 0x08);
        if (c.id < 0x60) { EXPECT_EQ(m.hram(0xFF8B), c.id); }
    }
    Machine m;
    m.watch("func_3f_446d");
    m.regs(0, 0, 0, 0, 0, 0x56, 0x78);
    ASSERT_TRUE(m.run("func_1717").ok);
    EXPECT_EQ(m.a(), 0);
    EXPECT_TRUE(m.zero());
    EXPECT_FALSE(m.carry());
    EXPECT_TRUE(m.calls_of("func_3f_446d").empty());
    // Direct: H = 1 or 0 (0x60-0x67 by their own bit, a flag alone does not
    // count), BC and DE kept, and nothing else touched (item B stays).
    struct Direct {
        uint8_t id, bits;
        bool flag;
        uint8_t h;
    };
    for (const Direct& c : {Direct{0x63, 0x08, false, 1}, Direct{0x63, 0xF7, true, 0}, Direct{0x3A, 0xFF, false, 0}}) {
        const uint8_t bits = c.bits, h = c.h;
        Machine d;
        d.write(kBits6067, {bits});
        if (c.flag) d.own(c.id);
        d.own(0x05);
        d.write(kItemList, {0x05});
        d.regs(0, 0x05, 0xCD, 0x12, 0x34, 0x00, c.id);
        ASSERT_TRUE(d.run("func_3f_446d").ok);
        EXPECT_EQ(d.translated()->h, h) << int(bits);
        EXPECT_EQ(d.bc(), 0x05CD);
        EXPECT_EQ(d.de(), 0x1234);
        EXPECT_TRUE(d.owned(0x05));
        EXPECT_EQ(d.read(kItemList), 0x05);
    }
}

// One grant of each effect type: the variable after it, the sound queued
// or handed back, the refresh bits and the reward points.
TEST(ItemGive, EffectsByType) {
    struct Case {
        const char* what;
        uint8_t id, param;
        std::vector<Bytes> before, after;
        uint8_t result;
        std::vector<uint8_t> sounds;
        uint8_t hud;
        uint16_t points = 0;
    };
    const std::vector<Case> cases = {
        {"none", 0x4C, 0x12, {}, {}, 0, {0x4C}, 0},
        {"bit", 0x07, 0x02, {{0xC6B0, {0x00, 0x01}}}, {{0xC6B0, {0x04, 0x01}}}, 0x4C, {}, 0},
        // a bit number past its byte sets nothing (bit 10 would be item_levels')
        {"bit past its byte", 0x07, 0x0A, {{0xC6B0, {0x00, 0x01}}}, {{0xC6B0, {0x00, 0x01}}}, 0x4C, {}, 0},
        {"bit 7", 0x07, 0x07, {{0xC6B0, {0x00, 0x00}}}, {{0xC6B0, {0x80, 0x00}}}, 0x4C, {}, 0},
        {"bit 8", 0x07, 0x08, {{0xC6B0, {0x00, 0x00}}}, {{0xC6B0, {0x00, 0x00}}}, 0x4C, {}, 0},
        {"points and bit", 0x40, 0x03, {}, {{0xC6BB, {0x08}}}, 0, {0x10}, 0, 0x96},
        {"wrap", 0x2B, 0x40, {{0xC6A4, {0xFF}}}, {{0xC6A4, {0x00}}}, 0, {0x4C}, 0, 0x64},
        {"BCD one", 0x62, 0x00, {{kCapacity, {0x09}}}, {{kCapacity, {0x10}}}, 0x4C, {}, 0},
        {"BCD one stops", 0x62, 0x00, {{kCapacity, {0x99}}}, {{kCapacity, {0x99}}}, 0x4C, {}, 0},
        {"BCD add", 0x0D, 0x15, {{0xC6AD, {0x27}}}, {{0xC6AD, {0x42}}}, 0, {0x4C}, 0},
        {"BCD add stops", 0x34, 0x50, {{0xC6BA, {0x60}}}, {{0xC6BA, {0x99}}}, 0, {0x5E}, 0},
        {"value", 0x41, 0x07, {{0xC6BC, {0x03}}}, {{0xC6BC, {0x07}}}, 0, {0x4C}, 0, 0x64},
        {"section bit", 0x32, 0x00, {{kSection, {0x09}}}, {{kSectionFlags, {0, 0, 0, 0x02, 0, 0}}}, 0x4C, {}, 0},
        {"section count", 0x30, 0x00, {{kSection, {0x0B}}, {kSectionCounts + 0x0B, {0xFF}}},
         {{kSectionCounts + 0x0A, {0x00, 0x00, 0x00}}}, 0x5E, {}, 0x10},
        // outside the sections of its set or counts: nothing, not the bytes
        // after them (item_flags, the next set, section_item_flags)
        {"section bit outside a section", 0x32, 0x00, {{kSection, {0xFF}}},
         {{kSectionFlags, {0, 0, 0, 0, 0, 0}}, {kItemFlags + 9, {0x00}}}, 0x4C, {}, 0},
        {"section bit 15", 0x32, 0x00, {{kSection, {0x0F}}}, {{kSectionFlags, {0, 0, 0, 0x80, 0, 0}}}, 0x4C, {}, 0},
        {"section bit past 16", 0x32, 0x00, {{kSection, {0x10}}}, {{kSectionFlags, {0, 0, 0, 0, 0, 0}}}, 0x4C, {}, 0},
        {"section count past 12", 0x30, 0x00, {{kSection, {0x0C}}, {kItemList, std::vector<uint8_t>(18, 0)}},
         {{kSectionCounts, std::vector<uint8_t>(12, 0)}, {kSectionFlags, {0x00}}, {kItemList, std::vector<uint8_t>(18, 0)}},
         0x5E, {}, 0},
        {"section count outside a section", 0x30, 0x00, {{kSection, {0xFF}}},
         {{kSectionCounts - 1, std::vector<uint8_t>(13, 0)}}, 0x5E, {}, 0},
        {"level rises", 0x2C, 0x03, {{0xC6C6, {0x02}}}, {{0xC6C6, {0x03}}}, 0, {0x4C}, 0x01},
        {"level kept", 0x2C, 0x02, {{0xC6C6, {0x02}}}, {{0xC6C6, {0x02}}}, 0, {0x4C}, 0},
        {"wrap add", 0x2A, 0xF0, {{kHealth, {0x20, 0x20}}}, {{kHealth, {0x10, 0x10}}}, 0x4C, {}, 0, 0x40},
        {"60-67 bit", 0x65, 0x05, {}, {{kBits6067, {0x20}}, {kItemFlags + 12, {0x20}}}, 0, {}, 0},
        {"60-67 bit past its byte", 0x65, 0x0D, {}, {{kBits6067, {0x00, 0x00}}}, 0, {}, 0},
        {"capped count", 0x03, 0x30, {{0xC6AA, {0x15, 0x40}}}, {{0xC6AA, {0x40, 0x40}}}, 0, {0x5E}, 0},
        {"under the cap", 0x03, 0x10, {{0xC6AA, {0x15, 0x40}}}, {{0xC6AA, {0x25, 0x40}}}, 0, {0x5E}, 0},
        {"counter at cap", 0x22, 0x99, {{kCapacity, {2}}, {kCounts2024 + 2, {0x10}}}, {{kCounts2024 + 2, {0x50}}}, 0, {0x5E}, 0x02},
        {"counter level 0", 0x20, 0x20, {{kCapacity, {0}}, {kCounts2024, {0x90}}}, {{kCounts2024, {0x99}}}, 0, {0x5E}, 0x02},
        {"counter level 3", 0x24, 0x20, {{kCapacity, {3}}, {kCounts2024 + 4, {0x45}}}, {{kCounts2024 + 4, {0x65}}}, 0, {0x5E}, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.write(kItemList, {0x1F, 0x1E}); // both button slots taken
        for (const Bytes& b : c.before) m.write(b.address, b.bytes);
        EXPECT_EQ(give(m, c.id, c.param), c.result);
        for (const Bytes& b : c.after) EXPECT_EQ(m.bytes(b.address, b.bytes.size()), b.bytes) << std::hex << b.address;
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.read(kHud), c.hud);
        EXPECT_EQ(m.word(kPoints), c.points);
        EXPECT_TRUE(m.owned(c.id));
        EXPECT_EQ(m.hram(0xFF8B), c.id == 0x2A ? 0x29 : c.id);
    }
}

// Amounts: BCD, low byte first, stopping at 0x0999 with a sound; money also
// counts into its total until that total overflows and sets game flag 1.
TEST(ItemGive, Amounts) {
    struct Case {
        uint8_t id, index;
        uint16_t amount, total;
        uint8_t flags;
        uint16_t amount_after, total_after;
        uint8_t flags_after;
        std::vector<uint8_t> sounds;
    };
    const std::vector<Case> cases = {
        {0x28, 0x0C, 0x0950, 0x0000, 0x00, 0x0999, 0x0100, 0x00, {0x61}},
        {0x28, 0x0C, 0x0950, 0x0000, 0x02, 0x0999, 0x0000, 0x02, {0x61}},
        {0x28, 0x04, 0x0123, 0x9950, 0x00, 0x0133, 0x9960, 0x00, {}},
        {0x28, 0x0C, 0x0123, 0x9950, 0x00, 0x0223, 0x6363, 0x02, {}},
        {0x28, 0x30, 0x0000, 0x0000, 0x00, 0x0999, 0x0999, 0x00, {}},
        {0x37, 0x12, 0x0050, 0x1234, 0x00, 0x0950, 0x1234, 0x00, {}},
        {0x37, 0x12, 0x0150, 0x1234, 0x00, 0x0999, 0x1234, 0x00, {0x61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " " << c.amount << "+" << int(c.index));
        Machine m;
        uint16_t var = c.id == 0x28 ? kMoney : 0xC6A7;
        m.write(var, {uint8_t(c.amount), uint8_t(c.amount >> 8)});
        m.write(kMoneyTotal, {uint8_t(c.total), uint8_t(c.total >> 8)});
        m.write(kFlags, {c.flags});
        EXPECT_EQ(give(m, c.id, c.index), 0);
        EXPECT_EQ(m.word(var), c.amount_after);
        EXPECT_EQ(m.word(kMoneyTotal), c.total_after);
        EXPECT_EQ(m.read(kFlags), c.flags_after);
        EXPECT_EQ(m.sounds(), c.sounds);
    }
}

// Health: up to its maximum; already full only the full-bar sound. Either
// way the parameter is the reward.
TEST(ItemGive, HealthAndItsBonus) {
    {
        Machine m;
        m.write(kHealth, {0x30, 0x30});
        m.write(kPoints, {0xF8, 0xFF});
        EXPECT_EQ(give(m, 0x29, 0x10), 0);
        EXPECT_EQ(m.bytes(kHealth, 2), (std::vector<uint8_t>{0x30, 0x30}));
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x57});
        EXPECT_EQ(m.word(kPoints), 0xFFFF);
    }
    {
        Machine m;
        m.write(kHealth, {0x20, 0x30});
        EXPECT_EQ(give(m, 0x29, 0x08), 0);
        EXPECT_EQ(m.bytes(kHealth, 2), (std::vector<uint8_t>{0x28, 0x30}));
        EXPECT_TRUE(m.sounds().empty());
    }
    // The bonus item 0x29 with 0x40 follows the new maximum; the maximum's
    // deferred sound comes back although the bonus queued one of its own.
    for (uint8_t health : {uint8_t(0x28), uint8_t(0x40)}) {
        Machine m;
        m.write(kHealth, {health, 0x30});
        EXPECT_EQ(give(m, 0x2A, 0x10), 0x4C);
        EXPECT_EQ(m.read(kHealthMax), 0x40);
        EXPECT_EQ(m.read(kHealth), 0x40);
        EXPECT_EQ(m.word(kPoints), 0x40);
        EXPECT_TRUE(m.owned(0x29));
        EXPECT_EQ(m.sounds(), health == 0x40 ? std::vector<uint8_t>{0x57} : std::vector<uint8_t>{});
    }
}

// Item 0x19 raises the capacity level, then fills counter 0x20 up to the
// new level's cap.
TEST(ItemGive, CapacityBonus) {
    Machine m;
    m.write(kItemList, {0x1F, 0x1E});
    m.write(kCounts2024, {0x15});
    EXPECT_EQ(give(m, 0x19, 0x00), 0);
    EXPECT_EQ(m.read(kCapacity), 1);
    EXPECT_EQ(m.read(kCounts2024), 0x20);
    EXPECT_TRUE(m.owned(0x20));
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x4C, 0x5E}));
    EXPECT_EQ(m.read(kHud), 0x02);
    EXPECT_EQ(m.bytes(kItemList, 4), (std::vector<uint8_t>{0x1F, 0x1E, 0x19, 0x00}));
    EXPECT_EQ(m.hram(0xFF8B), 0x20);
}

// Replacements run before the grant; a listed item 0 is removed like any
// other: its flag goes and the first empty slot counts as its own.
TEST(ItemGive, Replacements) {
    {
        Machine m;
        m.own(0x00);
        m.own(0x45);
        std::vector<uint8_t> full(18, 0x1D);
        full[17] = 0;
        m.write(kItemList, full);
        EXPECT_EQ(give(m, 0x46, 0), 0);
        EXPECT_FALSE(m.owned(0x45));
        EXPECT_FALSE(m.owned(0x00));
        EXPECT_TRUE(m.owned(0x46));
        EXPECT_EQ(m.read(kHud), 0x01);
        EXPECT_EQ(m.bytes(kItemList, 18), full);
    }
    {
        Machine m;
        m.own(0x00);
        m.own(0x01);
        m.own(0x1E);
        m.own(0x50);
        m.own(0x51);
        m.write(kItemList, {0x1F, 0x1D, 0x1C, 0x1B, 0x1E, 0x1A, 0x1E});
        EXPECT_EQ(give(m, 0x17, 0x01), 0);
        EXPECT_FALSE(m.owned(0x1E));
        EXPECT_FALSE(m.owned(0x00));
        EXPECT_TRUE(m.owned(0x01));
        EXPECT_TRUE(m.owned(0x50));
        EXPECT_EQ(m.bytes(kItemList, 8), (std::vector<uint8_t>{0x1F, 0x1D, 0x1C, 0x1B, 0x17, 0x1A, 0x1E, 0x00}));
        EXPECT_EQ(m.read(0xC6B4), 0x01);
        EXPECT_EQ(m.read(kHud), 0x01); // the removal; the level rise
    }
    {
        Machine m;
        m.own(0x50);
        m.own(0x51);
        give(m, 0x52, 0);
        EXPECT_FALSE(m.owned(0x50));
        EXPECT_FALSE(m.owned(0x51));
        EXPECT_TRUE(m.owned(0x52));
    }
}

// The slots: a new item in the first empty one; 0x0C new in a button slot
// takes both and the other slot's item moves on; an item already in a
// button slot only asks for a refresh; elsewhere nothing.
TEST(ItemGive, InventorySlots) {
    struct Case {
        const char* what;
        uint8_t id;
        std::vector<uint8_t> before, after;
        uint8_t hud;
    };
    const std::vector<Case> cases = {
        {"0C takes both", 0x0C, {0x00, 0x05, 0x1F, 0x00}, {0x0C, 0x0C, 0x1F, 0x05}, 0x01},
        {"0C into slot 1", 0x0C, {0x05, 0x00, 0x1F, 0x00}, {0x0C, 0x0C, 0x1F, 0x05}, 0x01},
        {"0C beside nothing", 0x0C, {0x00, 0x00, 0x1F, 0x00}, {0x0C, 0x0C, 0x1F, 0x00}, 0x01},
        {"0C already", 0x0C, {0x1F, 0x0C, 0x00, 0x00}, {0x1F, 0x0C, 0x00, 0x00}, 0x02},
        {"new button item", 0x05, {0x1F, 0x00, 0x00, 0x00}, {0x1F, 0x05, 0x00, 0x00}, 0x01},
        {"in a button slot", 0x05, {0x1F, 0x05, 0x00, 0x00}, {0x1F, 0x05, 0x00, 0x00}, 0x02},
        {"in the bag", 0x1C, {0x1F, 0x05, 0x00, 0x1C}, {0x1F, 0x05, 0x00, 0x1C}, 0x00},
        {"new in the bag", 0x1C, {0x1F, 0x05, 0x00, 0x00}, {0x1F, 0x05, 0x1C, 0x00}, 0x00},
        {"past other items", 0x10, {0x0F, 0x05, 0x01, 0x00}, {0x0F, 0x05, 0x01, 0x10}, 0x00},
        {"not listed", 0x20, {0x00, 0x00, 0x00, 0x00}, {0x00, 0x00, 0x00, 0x00}, 0x02},
        {"0C moves 19 on", 0x0C, {0x00, 0x19, 0x1F, 0x00}, {0x0C, 0x0C, 0x1F, 0x19}, 0x01},
        {"1F is listed", 0x1F, {0x05, 0x00, 0x00, 0x00}, {0x05, 0x1F, 0x00, 0x00}, 0x01},
        {"in slot 0", 0x05, {0x05, 0x1F, 0x00, 0x00}, {0x05, 0x1F, 0x00, 0x00}, 0x02},
        {"in slot 17", 0x1C, {0x1F, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1C},
         {0x1F, 0x05, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x1C}, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.write(kItemList, c.before);
        m.write(0xC6AC, {0x05}); // item 0x05's level stays put
        // The bytes on both sides of the list hold the item: only the 18 slots count.
        m.write(0xC67F, {c.id});
        m.write(kItemFlags, {c.id});
        const uint8_t result = give(m, c.id, 0);
        EXPECT_EQ(m.bytes(kItemList, c.after.size()), c.after);
        EXPECT_EQ(m.read(kHud), c.hud);
        if (c.id != 0x20) { EXPECT_FALSE(m.owned(0x20)) << "no bonus for the item that moved on"; }
        if (c.id == 0x0C) {  // its own entry's sound, whatever item moved on
            EXPECT_EQ(result, 0);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4C});
        }
    }
    {
        // The refresh bits join those already set.
        Machine h;
        h.write(kHud, {0x13});
        h.write(kItemList, {0x1F, 0x00});
        h.write(0xC6AC, {0x05});
        give(h, 0x05, 0);
        EXPECT_EQ(h.read(kHud), 0x13);
    }
    // Removing 0x0C clears its first slot only.
    Machine m;
    m.own(0x0C);
    m.write(kItemList, {0x0C, 0x0C, 0x05});
    remove(m, 0x0C);
    EXPECT_EQ(m.bytes(kItemList, 3), (std::vector<uint8_t>{0x00, 0x0C, 0x05}));
    EXPECT_FALSE(m.owned(0x0C));
    EXPECT_EQ(m.read(kHud), 0x01);
}

// Ids past the tables (0x68 on) are neither given nor removed: no flag
// past item_flags, no effect, no points, no sound, A = 0.
TEST(ItemGive, IdsPastTheTables) {
    for (uint8_t id : {uint8_t(0x68), uint8_t(0x80), uint8_t(0xFF)}) {
        SCOPED_TRACE(int(id));
        Machine m;
        std::vector<uint8_t> save(0x100);
        for (int i = 0; i < 0x100; i++) save[size_t(i)] = uint8_t(i * 7 + 1);
        m.write(0xC600, save);
        m.write(kQueueIndex, {0xA0});
        const std::vector<uint8_t> before = m.bytes(0xC600, 0x100);
        EXPECT_EQ(give(m, id, 0x03), 0);
        EXPECT_EQ(m.bytes(0xC600, 0x100), before);
        EXPECT_TRUE(m.sounds().empty());
        remove(m, id);
        EXPECT_EQ(m.bytes(0xC600, 0x100), before);
        // every flag and slot set: the removal still clears nothing
        Machine f;
        f.write(0xC600, std::vector<uint8_t>(0x100, 0xFF));
        remove(f, id);
        EXPECT_EQ(f.bytes(0xC600, 0x100), std::vector<uint8_t>(0x100, 0xFF));
    }
    // 0x67, the last id of the tables, is still removed
    Machine m;
    m.write(kItemFlags, std::vector<uint8_t>(13, 0xFF));
    remove(m, 0x67);
    EXPECT_FALSE(m.owned(0x67));
    EXPECT_TRUE(m.owned(0x66));
}

// The services that leave at once take no step of the rest: a removal past
// the tables, and a section count outside the sections (the time of that
// return alone, and no mapper register written).
TEST(ItemServices, EarlyReturnsTakeNoFurtherStep) {
    for (uint8_t id : {uint8_t(0x68), uint8_t(0xFF)}) {
        Machine m;
        EXPECT_EQ(remove(m, id), 312u) << int(id);
    }
    Machine m;
    m.write(kSection, {0xFF});
    m.write(kItemList, {0x1F, 0x1E});
    const uint8_t ram_bank = m.translated()->ram_bank;
    m.map_game_bank(0x05);
    m.regs(0x30, 0, 0, 0x12, 0x34, 0x56, 0x78);
    const gbx::Result r = m.run("func_16eb");
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(r.cycles, 1856u);
    EXPECT_EQ(m.translated()->ram_bank, ram_bank);
}

// With all 18 slots taken a new item below 0x20 gets none: it is owned, and
// nothing is written after the list.
TEST(ItemGive, NoFreeSlot) {
    Machine m;
    std::vector<uint8_t> full(18);
    for (int i = 0; i < 18; i++) full[size_t(i)] = uint8_t(0x01 + i);
    m.write(kItemList, full);
    m.write(kItemFlags, std::vector<uint8_t>(0x10, 0x00));
    give(m, 0x1E, 0);
    EXPECT_EQ(m.bytes(kItemList, 18), full);
    EXPECT_TRUE(m.owned(0x1E));
    std::vector<uint8_t> flags(0x10, 0x00);
    flags[3] = 0x40;
    EXPECT_EQ(m.bytes(kItemFlags, 0x10), flags);
    EXPECT_EQ(m.read(kHud), 0x00);
    // the last slot alone free still takes it
    Machine n;
    full.back() = 0;
    n.write(kItemList, full);
    n.write(kItemFlags, std::vector<uint8_t>(0x10, 0x00));
    give(n, 0x1E, 0);
    full.back() = 0x1E;
    EXPECT_EQ(n.bytes(kItemList, 18), full);
}

// Remove: the flag; below 0x20 the slot too; 0x60-0x67 stay owned for
// query while their own bit is set.
TEST(ItemRemove, FlagsAndSlots) {
    {
        Machine m;
        m.write(kItemFlags, {0x1D}); // right after the 18 slots
        m.own(0x1D);
        m.write(kItemList, {0x1F, 0x05});
        m.write(0xC6A0, {0x1D});
        remove(m, 0x1D);
        EXPECT_FALSE(m.owned(0x1D));
        EXPECT_EQ(m.read(kHud), 0x00);
        EXPECT_EQ(m.read(kItemFlags), 0x1D);
        EXPECT_EQ(m.read(0xC6A0), 0x1D);
        EXPECT_EQ(m.bytes(kItemList, 2), (std::vector<uint8_t>{0x1F, 0x05}));
    }
    {
        Machine m;
        m.own(0x25);
        std::vector<uint8_t> list(18, 0x25);
        m.write(kItemList, list);
        remove(m, 0x25);
        EXPECT_FALSE(m.owned(0x25));
        EXPECT_EQ(m.bytes(kItemList, 18), list);
        EXPECT_EQ(m.read(kHud), 0x00);
    }
    {
        Machine m;
        std::vector<uint8_t> list(18, 0x01);
        list[17] = 0x1A;
        m.write(kItemList, list);
        remove(m, 0x1A);
        list[17] = 0;
        EXPECT_EQ(m.bytes(kItemList, 18), list);
        EXPECT_EQ(m.read(kHud), 0x01);
    }
    // Only items below 0x20 have slots.
    for (uint8_t id : {uint8_t(0x1F), uint8_t(0x20)}) {
        Machine m;
        m.write(kItemList, {0x05, id});
        remove(m, id);
        EXPECT_EQ(m.read(kItemList + 1), id == 0x1F ? 0 : id) << int(id);
    }
    Machine m;
    m.own(0x63);
    m.write(kBits6067, {0x08});
    remove(m, 0x63);
    EXPECT_FALSE(m.owned(0x63));
    m.regs(0x63, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_1717").ok);
    EXPECT_TRUE(m.carry());
}

// Every item from a blank state with parameter 1: the one byte of page C6
// (or item_60_67_bits) its effect changes, and its sound, queued or handed
// back. The bonus items are left to their own tests.
TEST(ItemGive, EveryItemsVariableAndSound) {
    struct Want {
        uint16_t variable = 0;  // 0: nothing changes
        uint8_t value = 1;
        uint8_t sound = 0;
        bool deferred = false;
    };
    std::vector<Want> want(0x68);
    auto set = [&](std::vector<int> ids, uint16_t var, uint8_t sound, bool deferred = false, uint8_t value = 1) {
        for (int id : ids) want[size_t(id)] = {var, value, sound, deferred};
    };
    set({0x04, 0x0A, 0x0C, 0x0F, 0x42, 0x43, 0x44, 0x45, 0x47, 0x49, 0x4C, 0x4D, 0x4E, 0x4F, 0x50, 0x51, 0x52, 0x54}, 0, 0x4C);
    set({0x16, 0x1E}, 0, 0x5E);
    set({0x07}, 0xC6B0, 0x4C, true, 0x02);
    set({0x40}, 0xC6BB, 0x10, false, 0x02);
    set({0x15}, 0xC6E6, 0x4C);
    set({0x2B}, 0xC6A4, 0x4C);
    set({0x62}, 0xC6AE, 0x4C, true);
    set({0x0D}, 0xC6AD, 0x4C);
    set({0x34}, 0xC6BA, 0x5E);
    set({0x0E}, 0xC610, 0x4C);
    set({0x41}, 0xC6BC, 0x4C);
    set({0x48}, 0xC6E6, 0x4C);
    set({0x4A}, 0xC6BD, 0x4C);
    set({0x31}, 0xC67A, 0x4C, true, 0x08);  // room section 3
    set({0x32}, 0xC67C, 0x4C, true, 0x08);
    set({0x33}, 0xC67E, 0x4C, true, 0x08);
    set({0x30}, 0xC671, 0x5E, true);
    set({0x01}, 0xC6A9, 0x4C);
    set({0x05}, 0xC6AC, 0x4C, true);
    set({0x06}, 0xC6B1, 0x4C);
    set({0x08}, 0xC6B2, 0x5E);
    set({0x13}, 0xC6B3, 0x5E);
    set({0x17}, 0xC6B4, 0x4C);
    set({0x2C}, 0xC6C6, 0x4C);
    set({0x2D}, 0xC6C7, 0x5E);
    set({0x60, 0x61}, kBits6067, 0x4C, false, 0x02);
    set({0x63, 0x64, 0x65, 0x66, 0x67}, kBits6067, 0x00, false, 0x02);
    set({0x03}, 0, 0x5E);   // its cap, 0, holds it
    set({0x28}, 0xC6A5, 0x00);
    set({0x37}, 0xC6A7, 0x00);
    for (int id = 0x20; id <= 0x24; id++) set({id}, uint16_t(0xC6B5 + id - 0x20), 0x5E);
    set({0x02}, 0, 0x00);
    want[0x29] = {0, 1, 0x57, false};    // full at 0 of 0: only the full-bar sound
    for (int id = 1; id < 0x68; id++) {
        if (id == 0x19 || id == 0x2A || id == 0x49) continue;
        SCOPED_TRACE(testing::Message() << std::hex << "item " << id);
        const Want& w = want[size_t(id)];
        Machine m;
        m.write(0xC600, std::vector<uint8_t>(0x100, 0));
        m.write(kSavedValues, std::vector<uint8_t>(64, 0xFF));
        m.write(kItemList, {0x1B, 0x1A});
        m.write(kSection, {3});
        std::vector<uint8_t> before = m.bytes(0xC600, 0x100);
        EXPECT_EQ(give(m, uint8_t(id), 1), w.deferred ? w.sound : 0);
        EXPECT_EQ(m.sounds(), w.deferred || !w.sound ? std::vector<uint8_t>{} : std::vector<uint8_t>{w.sound});
        std::vector<uint8_t> after = m.bytes(0xC600, 0x100);
        for (uint16_t a = 0xC600; a <= 0xC6FF; a++) {
            bool skipped = (a >= kItemList && a <= 0xC69E) || a == kPoints || a == kPoints + 1 || a == kMoneyTotal ||
                           (id == 0x2D && a >= 0xC5C0);
            if (skipped) continue;
            uint8_t expected = a == w.variable ? w.value : before[a - 0xC600];
            EXPECT_EQ(after[a - 0xC600], expected) << std::hex << a;
        }
        EXPECT_EQ(m.read(kBits6067), w.variable == kBits6067 ? w.value : 0);
        const uint16_t points = id == 0x40 ? 0x96 : id == 0x2B || id == 0x41 ? 0x64 : id == 0x29 ? 1 : 0;
        EXPECT_EQ(m.word(kPoints), points);
    }
}

// Query of every owned item below 0x60: the value of its variable, 0 for
// items without one.
TEST(ItemQuery, EveryItemsVariable) {
    std::vector<uint16_t> var(0x60, 0);
    const std::vector<std::pair<int, uint16_t>> vars = {
        {0x02, 0xC608}, {0x07, 0xC6B0}, {0x40, 0xC6BB}, {0x19, 0xC6AE}, {0x2B, 0xC6A4}, {0x0D, 0xC6AD},
        {0x34, 0xC6BA}, {0x0E, 0xC610}, {0x41, 0xC6BC}, {0x4A, 0xC6BD}, {0x31, 0xC67A}, {0x32, 0xC67C},
        {0x33, 0xC67E}, {0x30, 0xC66E}, {0x01, 0xC6A9}, {0x05, 0xC6AC}, {0x06, 0xC6B1}, {0x08, 0xC6B2},
        {0x13, 0xC6B3}, {0x17, 0xC6B4}, {0x2C, 0xC6C6}, {0x2D, 0xC6C7}, {0x2A, 0xC6A3}, {0x29, 0xC6A2},
        {0x03, 0xC6AA}, {0x28, 0xC6A5}, {0x37, 0xC6A7}, {0x20, 0xC6B5}, {0x21, 0xC6B6}, {0x22, 0xC6B7},
        {0x23, 0xC6B8}, {0x24, 0xC6B9},
    };
    for (auto [id, address] : vars) var[size_t(id)] = address;
    Machine m;
    std::vector<uint8_t> page(0x100);
    for (int i = 0; i < 0x100; i++) page[size_t(i)] = uint8_t(i ^ 0x5A);
    m.write(0xC600, page);
    m.write(kItemFlags, std::vector<uint8_t>(13, 0xFF));
    for (int id = 1; id < 0x60; id++) {
        m.regs(uint8_t(id), 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_1717").ok);
        EXPECT_TRUE(m.carry()) << std::hex << id;
        EXPECT_EQ(m.a(), var[size_t(id)] ? uint8_t(var[size_t(id)] ^ 0x5A) : 0) << std::hex << id;
    }
}

// The item tables byte for byte: by item, the bonus and replacement lists
// with their end keys, the points with the byte of 0x29 that nothing reads,
// and the caps by level, whose first is the return before them.
TEST(ItemTables, Whole) {
    struct Table {
        uint16_t address;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Table> tables = {
        {0x6C2B, {
        0x00, 0x00, 0x00,  0xA9, 0x08, 0x4C,  0x08, 0x00, 0x00,  0xAA, 0x0D, 0x5E,
        0x00, 0x00, 0x4C,  0xAC, 0x88, 0x4C,  0xB1, 0x08, 0x4C,  0xB0, 0x81, 0x4C,
        0xB2, 0x08, 0x5E,  0x00, 0x00, 0x00,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x4C,  0xAD, 0x04, 0x4C,  0x10, 0x05, 0x4C,  0x00, 0x00, 0x4C,
        0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0xB3, 0x08, 0x5E,
        0x00, 0x00, 0x00,  0x00, 0x02, 0x4C,  0x00, 0x00, 0x5E,  0xB4, 0x08, 0x4C,
        0x00, 0x00, 0x00,  0xAE, 0x02, 0x4C,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x5E,  0x00, 0x00, 0x00,
        0xB5, 0x0F, 0x5E,  0xB6, 0x0F, 0x5E,  0xB7, 0x0F, 0x5E,  0xB8, 0x0F, 0x5E,
        0xB9, 0x0F, 0x5E,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0xA5, 0x0E, 0x00,  0xA2, 0x0C, 0x00,  0xA3, 0x8A, 0x4C,  0xA4, 0x02, 0x4C,
        0xC6, 0x08, 0x4C,  0xC7, 0x09, 0x5E,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0x6E, 0x87, 0x5E,  0x7A, 0x86, 0x4C,  0x7C, 0x86, 0x4C,  0x7E, 0x86, 0x4C,
        0xBA, 0x04, 0x5E,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0xA7, 0x0E, 0x00,
        0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0xBB, 0x01, 0x10,  0xBC, 0x05, 0x4C,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,
        0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x00,  0x00, 0x00, 0x4C,
        0x00, 0x05, 0x4C,  0x00, 0x00, 0x4C,  0xBD, 0x05, 0x4C,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,
        0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x4C,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x4C,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,  0x00, 0x00, 0x00,
        0x00, 0x0B, 0x4C,  0x00, 0x0B, 0x4C,  0xAE, 0x83, 0x4C,  0x00, 0x0B, 0x00,
        0x00, 0x0B, 0x00,  0x00, 0x0B, 0x00,  0x00, 0x0B, 0x00,  0x00, 0x0B, 0x00,
        }},
        {0x453A, {0x19, 0x20, 0x20, 0x2A, 0x29, 0x40, 0x49, 0x58, 0x00, 0x00}},
        {0x4544, {0x46, 0x45, 0x00, 0x52, 0x50, 0x51, 0x17, 0x1E, 0x00, 0x00}},
        {0x4B1D, {0x40, 0x96, 0x2B, 0x64, 0x41, 0x64, 0x29, 0x04, 0x00}},
        {0x4616, {0xC9, 0x20, 0x50, 0x99}},
    };
    Machine m;
    for (const Table& t : tables) {
        std::vector<uint8_t> rom;
        for (size_t i = 0; i < t.bytes.size(); i++) rom.push_back(m.rom(0x3F, uint16_t(t.address + i)));
        EXPECT_EQ(rom, t.bytes) << std::hex << t.address;
    }
}
