// The map subscreens' set-up pieces: the map type and start cell, the floor
// map's values and item count, and the overlay blocks.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// kLastMap opens a run of four bytes: group, room, cell and floor. The type test fills the first
// two, the floor map test all four.
constexpr uint16_t kLastMap = 0xC63A, kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kType = 0xCBB3, kOrigin = 0xCBB5,
                   kSection = 0xCC55, kShownFloors = 0xCBBA, kPlayerCell = 0xCBBB, kPlayerFloor = 0xCBBC;

class Machine : public is::Machine {
public:
    Machine() {
        // ROM bank 2 and WRAM bank 4 must be mapped before the first call, since the routines and
        // the map buffers are reached through the switchable windows.
        map_game_bank(2);
        map_wram_bank(4);
    }
    void go(const std::string& name) {
        // A failed ASSERT leaves only this helper, so the calling test still goes on to its EXPECT
        // lines.
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
};

TEST(MapSetup, MapTypeAndStartCell) {
    // The cell is normally the room itself. The exceptions here are group 0 room C9 (cell 40),
    // group 2 room 17 (cell C9), and group 4, which drops to type 0 and cell 0 when map group 3
    // and room index 98 come together; changing either one, or using group 5, gives type 2 and the
    // room again.
    struct Case {
        uint8_t group, room, map_group, room_index, type, cell;
    } cases[] = {
        {0, 0x35, 0, 0, 0, 0x35}, {0, 0xC9, 0, 0, 0, 0x40}, {1, 0xC9, 0, 0, 1, 0xC9}, {2, 0x17, 2, 0x17, 0, 0xC9},
        {3, 0x44, 0, 0, 0, 0x44}, {4, 0x12, 3, 0x98, 0, 0x00}, {4, 0x12, 3, 0x97, 2, 0x12}, {4, 0x12, 2, 0x98, 2, 0x12},
        {5, 0x20, 3, 0x98, 2, 0x20}, {6, 0x21, 0, 0, 2, 0x21}, {7, 0x22, 0, 0, 2, 0x22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.group) << " " << std::hex << int(c.room) << " " << int(c.map_group)
                                        << " " << int(c.room_index));
        Machine m;
        m.ram(kLastMap, {c.group, c.room});
        m.ram(kMapGroup, {c.map_group});
        m.ram(kRoomIndex, {c.room_index});
        m.go("func_02_5f8d");
        EXPECT_EQ(m.byte(kType), c.type);
        EXPECT_EQ(m.byte(kOrigin), c.cell);
    }
}

// The floors shown (with the section's extra floors when its second item
// flag is set), the player's room and floor, and the item count's tiles.
TEST(MapSetup, FloorMapValues) {
    // Extra floors are ORed in: 15 with 30 gives 35, not the sum 45. Each section has its own flag
    // bit, so 04 in the first byte counts for section 2 but not for section 10. Map group 5 with
    // room index 9E replaces the player's cell 2A by 13.
    struct Case {
        uint8_t section, flags, map_group, room_index, count;
        uint8_t shown, cell;
    } cases[] = {
        {3, 0x00, 4, 0x10, 0, 0x15, 0x2A}, {3, 0x08, 4, 0x10, 3, 0x35, 0x2A}, {10, 0x04, 5, 0x9E, 9, 0x15, 0x13},
        {10, 0x00, 5, 0x9D, 1, 0x15, 0x2A}, {2, 0x04, 4, 0x9E, 0, 0x35, 0x2A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.section) << " " << std::hex << int(c.flags));
        Machine m;
        m.ram(kSection, {c.section});
        m.ram(uint16_t(0xC662 + c.section), {0x15});
        m.ram(uint16_t(0xC66E + c.section), {c.count});
        m.ram(0xC67C, {c.flags, 0x00});
        m.ram(0xCC5E, {0x30});
        m.ram(kLastMap, {4, 0x77, 0x2A, 0x02});
        m.ram(kMapGroup, {c.map_group});
        m.ram(kRoomIndex, {c.room_index});
        m.put_wram(4, 0xD225, {0x55, 0x66});
        m.go("func_02_5fe3");
        EXPECT_EQ(m.byte(kShownFloors), c.shown);
        EXPECT_EQ(m.byte(kPlayerCell), c.cell);
        EXPECT_EQ(m.byte(kPlayerFloor), 0x02);
        m.go("func_02_5fd5");
        // A count of 3 writes 9A 93; a count of zero must leave the 55 66 placed there beforehand.
        EXPECT_EQ(m.wram(4, 0xD225, 2), c.count ? (Bytes{0x9A, uint8_t(0x90 + c.count)}) : (Bytes{0x55, 0x66}));
    }
}

// Each overlay copies its blocks, tiles and attributes, row by row.
TEST(MapSetup, Overlays) {
    struct Block {
        uint16_t to, from;
        int rows, columns;
    };
    // Indexed by the value passed in A. Entry 4 has no blocks and must change nothing.
    const std::vector<Block> entries[8] = {
        {{0xD0A8, 0xD0B6, 4, 5}}, {{0xD0A8, 0xD0BB, 4, 5}}, {{0xD207, 0xD213, 2, 13}}, {{0xD20D, 0xD213, 2, 13}},
        {},                       {{0xD0E2, 0xD0F4, 2, 2}}, {{0xD1E4, 0xD1FE, 2, 1}, {0xD1F0, 0xD1FF, 1, 1}},
        {{0xD168, 0xD178, 2, 1}},
    };
    for (uint8_t entry = 0; entry < 8; entry++) {
        SCOPED_TRACE(int(entry));
        Machine m;
        Bytes tiles(0x240), attrs(0x240);
        for (size_t i = 0; i < tiles.size(); i++) tiles[i] = uint8_t(i), attrs[i] = uint8_t(i ^ 0xA5);
        m.put_wram(4, 0xD000, tiles);
        m.put_wram(4, 0xD400, attrs);
        m.set([entry](GBContext* x) { x->a = entry; });
        m.go("func_02_5dc2");
        Bytes want_tiles = tiles, want_attrs = attrs;
        for (const Block& b : entries[entry]) {
            for (int r = 0; r < b.rows; r++) {
                for (int c = 0; c < b.columns; c++) {
                    // Reads the untouched copy because source and target may overlap: entry 3
                    // fills D20D-D219 from D213-D21F, so a copy running backwards would overwrite
                    // cells before reading them.
                    want_tiles[b.to - 0xD000 + 32 * r + c] = tiles[b.from - 0xD000 + 32 * r + c];
                    want_attrs[b.to - 0xD000 + 32 * r + c] = attrs[b.from - 0xD000 + 32 * r + c];
                }
            }
        }
        EXPECT_EQ(m.wram(4, 0xD000, 0x240), want_tiles);
        EXPECT_EQ(m.wram(4, 0xD400, 0x240), want_attrs);
    }
}

} // namespace
