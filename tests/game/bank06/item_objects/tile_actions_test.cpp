// The tile action: whether the room tile at a point reacts to an act, and
// what a reaction leaves: the new tile, the count, the sound, the drop and
// the class-0x40 object; and the two object makers.
#include "item_objects.h"

namespace {

using iob::Bytes;

constexpr uint16_t kTiles = 0xCF00, kRoomType = 0xCC4F, kMapGroup = 0xCC49, kF2Count = 0xC626, kMarked = 0xCCC5;

// Room type 0's list at 06:75CC: tile 0x21 -> record 1, 0xF2 -> record 2,
// 0x22 -> record 3, 0x10 -> record 4. Record 1 reacts to acts 1, 6 and 0x13
// (drop class 3, sound, object kind 0x15, becomes 0x04); record 2 to act 6
// (no drop, bookkeeping, no object, stays); record 3 to act 0 (becomes 0x05,
// kind 0x1F); record 4 to act 1 (becomes 0x06).
class Machine : public iob::Machine {
public:
    Machine() {
        allow_fallback(0x06, 0x4713, 0x4723);
        put_rom(0x06, 0x75CC, {0x21, 0x01, 0xF2, 0x02, 0x22, 0x03, 0x10, 0x04, 0x00});
        put_rom(0x06, 0x76E4 + 5, {0x42, 0x00, 0x38, 0x55, 0x04});
        put_rom(0x06, 0x76E4 + 10, {0x40, 0x00, 0x00, 0x9F, 0x00});
        put_rom(0x06, 0x76E4 + 15, {0x01, 0x00, 0x00, 0x1F, 0x05});
        put_rom(0x06, 0x76E4 + 20, {0x02, 0x00, 0x00, 0x1F, 0x06});
        ram(kTiles, Bytes(0xB0, 0x00));
        ram(kMarked, {0xFF});
        field(0xD0, iob::kDirection, 3);
        for (const char* name : {"func_3a52", "func_1414", "func_111f", "func_06_47ef", "func_06_47c8", "func_16ba"})
            watch(name);
    }
    // Through the bank-0x00 wrapper, as every caller does.
    bool act(uint8_t action, uint8_t y, uint8_t x) {
        set([action, y, x](GBContext* t) { t->a = action; t->b = y; t->c = x; t->d = 0xD0; });
        gbx::Result r = call(address("func_2b3d"));
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->f_c;
    }
};

TEST(TileActions, WhetherItReacts) {
    struct Case {
        const char* what;
        uint8_t room_type, tile, action;
        bool reacts, changed;
    } cases[] = {
        {"listed, its act", 0, 0x21, 0x01, true, true},
        {"listed, another act", 0, 0x21, 0x02, false, false},
        {"act 0x13, byte 2's bit", 0, 0x21, 0x13, true, true},
        {"not listed", 0, 0x23, 0x01, false, false},
        {"only asked", 0, 0x21, 0x81, true, false},
        {"only asked, another act", 0, 0x21, 0x82, false, false},
        {"room type 2 has the same list", 2, 0x21, 0x06, true, true},
        {"room type 1 has another", 1, 0x21, 0x01, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(kRoomType, {c.room_type});
        m.ram(kTiles + 0x5A, {c.tile});
        EXPECT_EQ(m.act(c.action, 0x53, 0xA1), c.reacts);
        EXPECT_EQ(m.hram(0xFF90), 0x58);
        EXPECT_EQ(m.hram(0xFF91), 0xA8);
        EXPECT_EQ(m.hram(0xFF92), c.tile);
        EXPECT_EQ(m.hram(0xFF93), 0x5A);
        EXPECT_EQ(m.calls_of("func_3a52").size(), c.changed ? 1u : 0u);
        if (!c.changed) {
            EXPECT_EQ(m.calls_of("func_06_47ef").size(), 0u);
            EXPECT_EQ(m.calls_of("func_06_47c8").size(), 0u);
            EXPECT_EQ(m.sounds(), Bytes{});
        }
    }
}

TEST(TileActions, WhatAReactionLeaves) {
    Machine m;
    m.ram(kTiles + 0x5A, {0x21});
    EXPECT_TRUE(m.act(0x01, 0x58, 0xA8));
    ASSERT_EQ(m.calls_of("func_1414").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1414")[0].b, 0x04);
    EXPECT_EQ(m.calls_of("func_1414")[0].c, 0x5A);
    ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3a52")[0].a, 0x04);
    EXPECT_EQ(m.calls_of("func_3a52")[0].c, 0x5A);
    EXPECT_EQ(m.hram(0xFF8D), 0x03);
    EXPECT_EQ(m.hram(0xFF8E), 0x55);
    EXPECT_EQ(m.sounds(), Bytes{0x4D});
    ASSERT_EQ(m.calls_of("func_06_47ef").size(), 1u);
    EXPECT_EQ(m.calls_of("func_06_47ef")[0].a, 0x03);
    EXPECT_EQ(m.calls_of("func_111f").size(), 0u);
    EXPECT_EQ(m.byte(kF2Count), 0x00) << "only tile 0xF2 counts";
    // The object: id 5, sub_id 1, facing as the first character.
    ASSERT_EQ(m.calls_of("func_06_47c8").size(), 1u);
    EXPECT_EQ(m.ram_bytes(0xD241, 2), (Bytes{0x05, 0x01}));
    EXPECT_EQ(m.ram_bytes(0xD248, 2), (Bytes{0x03, 0x18}));
    EXPECT_EQ(m.field(0xD2, iob::Field(0x4B)), 0x58);
    EXPECT_EQ(m.field(0xD2, iob::Field(0x4D)), 0xA8);
}

// A point whose cell lies past the room map (0xB0-0xFF, where a sweep's
// 8-bit sums wrap to) has its byte read as a tile. A reaction that would
// replace it does not happen at all: nothing is written past the maps, and
// the point does not sound, drop or make an object again at every later
// act. Asking, and a reaction that keeps the tile, read the byte as any.
TEST(TileActions, CellsPastTheRoomMapDoNotReact) {
    struct Case {
        uint8_t y, x, cell;
        bool in_map;
    } cases[] = {
        {0xA3, 0xF5, 0xAF, true}, {0xB0, 0x00, 0xB0, false}, {0xC5, 0x58, 0xC5, false},
        {0xF2, 0x2A, 0xF2, false}, {0xF7, 0xE9, 0xFE, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.cell));
        Machine m;
        m.ram(uint16_t(kTiles + c.cell), {0x21});
        EXPECT_EQ(m.act(0x81, c.y, c.x), true) << "only asked";
        EXPECT_EQ(m.act(0x01, c.y, c.x), c.in_map);
        EXPECT_EQ(m.hram(0xFF93), c.cell);
        EXPECT_EQ(m.calls_of("func_1414").size(), c.in_map ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_3a52").size(), c.in_map ? 1u : 0u);
        EXPECT_EQ(m.sounds(), c.in_map ? Bytes{0x4D} : Bytes{});
        EXPECT_EQ(m.calls_of("func_06_47ef").size(), c.in_map ? 1u : 0u) << "the drop";
        EXPECT_EQ(m.calls_of("func_06_47c8").size(), c.in_map ? 1u : 0u) << "the object";
    }
    SCOPED_TRACE("tile 0xF2 past the map: kept, so counted and bookkept");
    Machine m;
    m.ram(kTiles + 0xC5, {0xF2});
    EXPECT_TRUE(m.act(0x06, 0xC5, 0x58));
    EXPECT_EQ(m.byte(kF2Count), 0x01);
    EXPECT_EQ(m.calls_of("func_111f").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3a52").size(), 0u);
}

TEST(TileActions, CountsBookkeepingAndActsWithoutObjects) {
    {
        SCOPED_TRACE("tile 0xF2: counted up to 0xFF, the tile stays");
        for (uint8_t count : {0x00, 0xFE, 0xFF}) {
            Machine m;
            m.ram(kTiles + 0x11, {0xF2});
            m.ram(kF2Count, {count});
            EXPECT_TRUE(m.act(0x06, 0x10, 0x10));
            EXPECT_EQ(m.byte(kF2Count), count == 0xFF ? 0xFF : count + 1);
            EXPECT_EQ(m.calls_of("func_3a52").size(), 0u);
            ASSERT_EQ(m.calls_of("func_111f").size(), 1u);
            EXPECT_EQ(m.calls_of("func_111f")[0].a, 0xF2);
            EXPECT_EQ(m.calls_of("func_06_47ef").size(), 0u);
            EXPECT_EQ(m.sounds(), Bytes{}) << "effects bit 6 clear";
            EXPECT_EQ(m.field(0xD2, iob::Field(0x41)), 0x00) << "kind 0x1F: none";
        }
    }
    for (uint8_t action : {0x00, 0x08, 0x0C, 0x12, 0x01, 0x13}) {
        SCOPED_TRACE(testing::Message() << "act " << std::hex << int(action));
        Machine m;
        // Record 1 with every act.
        m.put_rom(0x06, 0x76E4 + 5, {0xFF, 0xFF, 0x3F, 0x55, 0x04});
        m.ram(kTiles + 0x11, {0x21});
        EXPECT_TRUE(m.act(action, 0x10, 0x10));
        const bool object = action != 0x00 && action != 0x08 && action != 0x0C && action != 0x12;
        EXPECT_EQ(m.calls_of("func_06_47c8").size(), object ? 1u : 0u);
    }
}

TEST(TileActions, MarkedCellAndTileSixteen) {
    {
        SCOPED_TRACE("the marked cell: no drop");
        Machine m;
        m.ram(kTiles + 0x11, {0x21});
        m.ram(kMarked, {0x11});
        EXPECT_TRUE(m.act(0x01, 0x10, 0x10));
        EXPECT_EQ(m.byte(kMarked), 0xFF);
        EXPECT_EQ(m.calls_of("func_06_47ef").size(), 0u);
        EXPECT_EQ(m.calls_of("func_06_47c8").size(), 1u);
    }
    struct Case {
        uint8_t group, built, collision;
        bool copy_written;
        uint8_t becomes;
    } cases[] = {
        {2, 0x30, 0x00, true, 0x06},   // early groups: the record's tile
        {3, 0x30, 0x00, false, 0x30},  // the tile the room was built with
        {3, 0x30, 0x10, false, 0x30},
        {3, 0x30, 0x01, true, 0x06},   // quarter-solid: the record's tile
        {3, 0x30, 0x0F, true, 0x06},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.group) << " " << int(c.collision));
        Machine m;
        m.ram(kTiles + 0x11, {0x10});
        m.ram(kMapGroup, {c.group});
        m.put_wram(3, 0xDF11, {c.built});
        m.put_wram(3, uint16_t(0xDB00 + c.built), {c.collision});
        EXPECT_TRUE(m.act(0x01, 0x10, 0x10));
        EXPECT_EQ(m.calls_of("func_1414").size(), c.copy_written ? 1u : 0u);
        ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3a52")[0].a, c.becomes);
    }
}

TEST(TileActions, Drops) {
    struct Case {
        uint8_t item, action;
        bool made;
        uint8_t param;
    } cases[] = {{0x05, 0x01, true, 0}, {0x0F, 0x01, true, 2}, {0x0F, 0x06, true, 3}, {0x05, 0x06, true, 1},
                 {0xFF, 0x01, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.item) << " " << int(c.action));
        Machine m;
        gbx::drop_kind(m, 3, c.item);
        gbx::own_item(m, 0x20);   // kind 0x05 available
        m.ram(0xC608, {0x01});    // and kind 0x0F
        m.put_rom(0x06, 0x76E4 + 5, {0xFF, 0xFF, 0x3F, 0x1F, 0x00}); // drop class 3
        m.ram(kTiles + 0x13, {0x21});
        EXPECT_TRUE(m.act(c.action, 0x10, 0x30));
        ASSERT_EQ(m.calls_of("func_06_47ef").size(), 1u);
        if (!c.made) {
            EXPECT_EQ(m.field(0xD0, iob::Field(0xC0)), 0x00);
            continue;
        }
        EXPECT_EQ(m.ram_bytes(0xD0C0, 4), (Bytes{0x01, 0x01, c.item, c.param}));
        EXPECT_EQ(m.field(0xD0, iob::Field(0xC9)), 0x18);
        EXPECT_EQ(m.field(0xD0, iob::Field(0xCB)), 0x18);
        EXPECT_EQ(m.field(0xD0, iob::Field(0xCD)), 0x38);
    }
}

// The object a player-side record leaves: its param is the kind.
TEST(TileActions, ObjectOfARecord) {
    for (uint8_t kind : {0x00, 0x1A, 0x0F, 0x1F}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        m.ram(0xD700, {0x01, 0x10, 0x00, kind});
        m.ram(0xD70B, {0x44, 0x00, 0x66});
        m.field(0xD0, iob::kDirection, 1);
        m.run("func_06_47bb", 0xD7);
        if (kind == 0x1F) {
            EXPECT_EQ(m.field(0xD2, iob::Field(0x40)), 0x00);
            continue;
        }
        EXPECT_EQ(m.ram_bytes(0xD240, 3), (Bytes{0x01, uint8_t(kind & 0x0F), uint8_t(kind >> 4 & 1)}));
        EXPECT_EQ(m.ram_bytes(0xD248, 2), (Bytes{0x01, 0x08}));
        EXPECT_EQ(m.field(0xD2, iob::Field(0x4B)), 0x44);
        EXPECT_EQ(m.field(0xD2, iob::Field(0x4D)), 0x66);
    }
}

// A later map group gives back the build-time tile only for tile 0x10; a
// tile that becomes none is counted only when it is 0xF2, and its own
// effects byte (not the tile) asks for the bookkeeping.
TEST(TileActions, LaterGroupsAndTilesThatStay) {
    {
        SCOPED_TRACE("group 3, tile 0x21: the record's tile");
        Machine m;
        m.ram(kTiles + 0x11, {0x21});
        m.ram(kMapGroup, {3});
        m.put_wram(3, 0xDF11, {0x30});
        EXPECT_TRUE(m.act(0x01, 0x10, 0x10));
        ASSERT_EQ(m.calls_of("func_1414").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1414")[0].b, 0x04);
        ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
        EXPECT_EQ(m.calls_of("func_3a52")[0].a, 0x04);
    }
    {
        SCOPED_TRACE("tile 0x23 as record 2: not counted, bookkept");
        Machine m;
        m.put_rom(0x06, 0x75CC + 8, {0x23, 0x02, 0x00});
        m.ram(kTiles + 0x11, {0x23});
        m.ram(kF2Count, {0x05});
        EXPECT_TRUE(m.act(0x06, 0x10, 0x10));
        EXPECT_EQ(m.byte(kF2Count), 0x05);
        EXPECT_EQ(m.calls_of("func_3a52").size(), 0u);
        ASSERT_EQ(m.calls_of("func_111f").size(), 1u);
        EXPECT_EQ(m.calls_of("func_111f")[0].a, 0x23);
    }
}

// With every class-0x40 record in use the maker writes nothing, not even
// through page E0 onto C041-C04D; and it makes no drop after the object.
TEST(TileActions, ObjectWithoutRecords) {
    Machine m;
    for (uint16_t page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
    m.ram(0xC041, Bytes(13, 0x5A));
    m.ram(0xD700, {0x01, 0x10, 0x00, 0x1A});
    m.ram(0xD70B, {0x44, 0x00, 0x66});
    m.run("func_06_47bb", 0xD7);
    EXPECT_EQ(m.ram_bytes(0xC041, 13), Bytes(13, 0x5A));
    EXPECT_EQ(m.field(0xD3, iob::Field(0x41)), 0x00);

    Machine one;
    one.ram(0xD700, {0x01, 0x10, 0x00, 0x1A});
    one.ram(0xD70B, {0x44, 0x00, 0x66});
    one.run("func_06_47bb", 0xD7);
    EXPECT_EQ(one.calls_of("func_16ba").size(), 0u) << "no drop after the object";
}

// A drop lands at the cell's centre and leaves D as it was; with every
// secondary record in use nothing is written, not even through page E0.
TEST(TileActions, DropPlaceAndFullRecords) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        gbx::drop_kind(m, 3, 0x05);
        gbx::own_item(m, 0x20);
        m.put_rom(0x06, 0x76E4 + 5, {0xFF, 0xFF, 0x3F, 0x1F, 0x00});
        m.ram(kTiles + 0x53, {0x21});
        if (full) {
            for (uint16_t page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
        }
        m.ram(0xC0C0, Bytes(16, 0x5A));
        EXPECT_TRUE(m.act(0x01, 0x50, 0x30));
        EXPECT_EQ(m.translated()->d, 0xD0);
        EXPECT_EQ(m.ram_bytes(0xC0C0, 16), Bytes(16, 0x5A));
        if (full) continue;
        EXPECT_EQ(m.ram_bytes(0xD0C0, 3), (Bytes{0x01, 0x01, 0x05}));
        EXPECT_EQ(m.field(0xD0, iob::Field(0xCB)), 0x58);
        EXPECT_EQ(m.field(0xD0, iob::Field(0xCD)), 0x38);
    }
}

// The marked cell skips the drop only: an act that makes no object makes
// none there either.
TEST(TileActions, MarkedCellWithAnActWithoutObject) {
    Machine m;
    m.put_rom(0x06, 0x76E4 + 5, {0xFF, 0xFF, 0x3F, 0x55, 0x04});
    m.ram(kTiles + 0x11, {0x21});
    m.ram(kMarked, {0x11});
    EXPECT_TRUE(m.act(0x08, 0x10, 0x10));
    EXPECT_EQ(m.byte(kMarked), 0xFF);
    EXPECT_EQ(m.calls_of("func_06_47c8").size(), 0u);
}

// What a reaction leaves beside its result: no drop leaves marked_cell and
// the mapper alone, and a tile that changes touches nothing on page DB.
TEST(TileActions, LeavesTheRestAlone) {
    {
        SCOPED_TRACE("no item dropped");
        Machine m;
        gbx::drop_kind(m, 3, 0xFF);
        m.put_rom(0x06, 0x76E4 + 5, {0xFF, 0xFF, 0x3F, 0x1F, 0x00});
        m.ram(kTiles + 0x13, {0x21});
        const uint8_t bank = m.translated()->ram_bank;
        EXPECT_TRUE(m.act(0x01, 0x10, 0x30));
        ASSERT_EQ(m.calls_of("func_06_47ef").size(), 1u);
        EXPECT_EQ(m.byte(kMarked), 0xFF);
        EXPECT_EQ(m.translated()->ram_bank, bank) << "the class table lies where a write picks the RAM bank";
    }
    {
        SCOPED_TRACE("tile changed");
        Machine m;
        m.ram(kTiles + 0x5A, {0x21});
        m.ram(0xDB00, Bytes(0x100, 0x00));
        EXPECT_TRUE(m.act(0x01, 0x58, 0xA8));
        ASSERT_EQ(m.calls_of("func_3a52").size(), 1u);
        EXPECT_EQ(m.ram_bytes(0xDB00, 0x100), Bytes(0x100, 0x00));
    }
}

} // namespace
