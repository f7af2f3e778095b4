// The room map rebuild: flag cells, flag-bit tile swaps over the whole
// 192-byte map, the revealed cell, the steps by map group (object graphics,
// edge tiles with their objects, toggle cells, the patch), each with the
// tables a test brings in bank 0x04.
#include "room_maps.h"
#include "tests/game/fixture/room_patches.h"

namespace {

using rm::Machine;

constexpr uint8_t kRoom = 0x42;
constexpr uint16_t kMap = 0xCF00;
constexpr uint8_t kFillTile = 0x01;

// Tables for every map group: empty flag cell lists, swap lists and patch
// lists (a single end byte at 7E10) unless a scenario names others.
void empty_tables(Machine& m) {
    m.rom(0x7E10, {0x00, 0x00, 0x00});
    for (int g = 0; g < 8; g++) {
        m.word(uint16_t(0x6005 + 2 * g), 0x7E10);
        m.word(uint16_t(0x6114 + 2 * g), 0x7E10);
        for (int t = 0; t < 5; t++) m.word(uint16_t(0x5E26 + 0x10 * t + 2 * g), 0x7E10);
    }
    m.rom(0x5F90, {0x00});
    m.rom(0x5FD1, {0x00});
    // The room record list of bank 0x15 for every group: none.
    for (int g = 0; g < 8; g++) m.put_rom(0x15, uint16_t(0x4F6C + 2 * g), {0x80, 0x4F});
    m.put_rom(0x15, 0x4F80, {0xFF});
}

// The room's flag byte, on the page of its map group.
void room_flags(Machine& m, uint8_t group, uint8_t value) {
    const uint8_t pages[] = {0xC7, 0xC8, 0xC8, 0xC8, 0xC9, 0xCA, 0xC9, 0xCA};
    m.ram(uint16_t(pages[group] << 8 | kRoom), {value});
}

void room(Machine& m, uint8_t group) {
    m.ram(0xCC49, {group});
    m.ram(0xCC4C, {kRoom});
}

void patch_for_room(Machine& m, uint8_t group, uint8_t number) {
    m.rom(0x7E20, {0x11, 0x05, kRoom, number, 0x00});
    m.word(uint16_t(0x6114 + 2 * group), 0x7E20);
    m.word(uint16_t(0x60B6 + 2 * number), m.address("test_patch"));
}

std::vector<uint8_t> map(const Machine& m) { return m.ram_bytes(kMap, 0xC0); }

// Flag cells, then the swaps of bits 0 and 7 (bit 7's list swapping what
// bit 0's wrote), then the revealed cell, in map group 0; then the extra
// object graphics and the patch.
TEST(RoomMapRebuild, FlagCellsSwapsAndRevealedCell) {
    Machine m;
    empty_tables(m);
    room(m, 0);
    room_flags(m, 0, 0xB5); // bits 0, 2, 4, 5, 7
    // Flag cells: [room][mask][cell][tile]; the entry after the end is not read.
    m.rom(0x7E30, {kRoom, 0x10, 0x22, 0x40, kRoom, 0x02, 0x23, 0x41, 0x43, 0x10, 0x24, 0x42,
                   kRoom, 0x80, 0x22, 0x43, 0x00, 0x00, kRoom, 0x10, 0x25, 0x44});
    m.word(0x6005, 0x7E30);
    // Bit 0: 0x43 -> 0x50 and 0x30 -> 0x60; bit 7: 0x50 -> 0x52. Bits 1-3 set no list.
    m.rom(0x7E50, {0x50, 0x43, 0x60, 0x30, 0x00});
    m.rom(0x7E58, {0x52, 0x50, 0x00});
    m.word(0x5E26, 0x7E50);
    m.word(0x5E66, 0x7E58);
    m.rom(0x7E70, {0x77, kFillTile, 0x00}); // bits 1 and 3 are clear: never run
    m.word(0x5E36, 0x7E70);
    m.word(0x5E56, 0x7E70);
    m.rom(0x7E5C, {0x70, 0x71, 0x00}); // bit 2: 0x71 -> 0x70
    m.word(0x5E46, 0x7E5C);
    // The room's record in bank 0x15: revealed cell 0x37.
    m.put_rom(0x15, 0x4F80, {0x10, 0x41, 0, 0, 0x37, kRoom, 0, 0, 0xFF});
    m.ram(0xC63A, {1});
    patch_for_room(m, 0, 0x07);
    std::vector<uint8_t> before(0xC0, 0x01);
    for (uint8_t cell : {0x00, 0x01, 0x55, 0xBF}) before[cell] = 0x30;
    before[0x60] = 0x50; // decoded as 0x50: bit 7's list takes it too
    before[0x70] = 0x71;
    m.ram(kMap, before);
    m.ram(0xCFC0, {0x30});
    m.ram(0xCEFF, {0x30});
    m.object_graphics();
    m.watch("func_04_5dbc");
    ASSERT_TRUE(m.run(m.address("func_04_5d94")));
    std::vector<uint8_t> want = before;
    for (uint8_t cell : {0x00, 0x01, 0x55, 0xBF}) want[cell] = 0x60;
    want[0x22] = 0x52; // 0x40, overwritten by 0x43, swapped to 0x50, then 0x52
    want[0x60] = 0x52;
    want[0x37] = 0xF0;
    want[0x70] = 0x70;
    EXPECT_EQ(map(m), want);
    EXPECT_EQ(m.ram_byte(0xCFC0), 0x30) << "past the map";
    EXPECT_EQ(m.ram_byte(0xCEFF), 0x30) << "before the map";
    EXPECT_EQ(m.hram(0xFF8B), 0xB5) << "the flag byte kept";
    ASSERT_EQ(m.services(), (std::vector<std::string>{"func_04_5dbc", "func_1632", "test_patch"}));
    EXPECT_EQ(m.calls_of("func_1632")[0].e, 6) << "object graphics from set 7 on";
    EXPECT_EQ(m.object_slot(4), (std::vector<uint8_t>{7, 1}));
    const gbx::Call patch = m.calls_of("test_patch")[0];
    EXPECT_EQ(patch.e, kRoom);
    EXPECT_EQ(patch.hl(), m.address("test_patch"));
    EXPECT_EQ(patch.a, uint8_t(m.address("test_patch")));
    EXPECT_EQ(patch.rom_bank, 4);
}

// The swap lists of the flag bits 0-3 and 7, in that order, each working on
// what the ones before it left: list k turns the fill tile and the tiles of
// the lists before it into 0x60 + k, so the map ends with the tile of the
// last list that ran.
TEST(RoomMapRebuild, FlagBitSwapOrder) {
    const uint8_t bits[] = {0, 1, 2, 3, 7};
    struct Case {
        uint8_t flags;
        int last; // the last list run, -1 none
    } cases[] = {{0x00, -1}, {0x01, 0}, {0x02, 1}, {0x03, 1}, {0x05, 2}, {0x09, 3}, {0x08, 3},
                 {0x80, 4}, {0x81, 4}, {0x8F, 4}, {0x70, -1}, {0x06, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        Machine m;
        empty_tables(m);
        room(m, 1);
        room_flags(m, 1, c.flags & 0xDF); // no revealed cell
        for (int k = 0; k < 5; k++) {
            std::vector<uint8_t> list = {uint8_t(0x60 + k), kFillTile};
            for (int j = 0; j < k; j++) list.insert(list.end(), {uint8_t(0x60 + k), uint8_t(0x60 + j)});
            list.push_back(0x00);
            const uint16_t at = uint16_t(0x7E80 + 0x10 * k);
            m.rom(at, list);
            m.word(uint16_t(0x5E26 + 0x10 * (k == 4 ? 4 : bits[k]) + 2 * 1), at);
        }
        m.ram(kMap, std::vector<uint8_t>(0xC0, kFillTile));
        ASSERT_TRUE(m.run(m.address("func_04_5d94")));
        EXPECT_EQ(map(m), std::vector<uint8_t>(0xC0, c.last < 0 ? kFillTile : uint8_t(0x60 + c.last)));
    }
}

// Which steps each map group takes after the first three.
TEST(RoomMapRebuild, StepsByMapGroup) {
    struct Case {
        uint8_t group, last_place;
        std::vector<std::string> steps;
        uint8_t e; // for func_1632
    } cases[] = {
        {0, 0, {"func_04_5dbc", "test_patch"}, 0},
        {1, 1, {"func_04_5dbc", "func_1632", "test_patch"}, 6},
        {2, 1, {"func_1632"}, 3}, // no patch, though its list names the room
        {3, 2, {"func_04_5dbc", "test_patch"}, 0},
        {4, 1, {"func_04_5ebd", "func_04_5f62", "test_patch"}, 0},
        {7, 1, {"func_04_5ebd", "func_04_5f62", "test_patch"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        Machine m;
        empty_tables(m);
        room(m, c.group);
        room_flags(m, c.group, 0x00);
        m.ram(0xC63A, {c.last_place});
        m.ram(0xCC55, {0x03});
        patch_for_room(m, c.group, 0x2E);
        m.object_graphics();
        for (const char* name : {"func_04_5dbc", "func_04_5ebd", "func_04_5f62"}) m.watch(name);
        ASSERT_TRUE(m.run(m.address("func_04_5d94")));
        EXPECT_EQ(m.services(), c.steps);
        if (c.e) {
            EXPECT_EQ(m.calls_of("func_1632").at(0).e, c.e);
            EXPECT_EQ(m.object_slot(4), (std::vector<uint8_t>{uint8_t(c.e + 1), 1}));
        }
        EXPECT_EQ(m.wram_bank(), 1);
    }
}

// The patch dispatch through the image's word table of key lists: a list
// of the scenario's at each address the table gives (groups 2 and 3 share
// one), and the empty list of groups 6 and 7 in the image, which a pair
// just after it would otherwise answer.
TEST(RoomMapRebuild, PatchKeyListTable) {
    const uint8_t list_of_group[] = {0, 1, 2, 2, 3, 4};
    for (uint8_t g = 0; g < 8; g++) {
        SCOPED_TRACE(int(g));
        Machine m;
        for (uint8_t n = 0; n < 5; n++) {
            m.rom(gbx::kRoomPatchKeyLists[n], {kRoom, uint8_t(0x10 + n), 0x00});
            m.word(uint16_t(0x60B6 + 2 * (0x10 + n)), m.address("test_patch"));
        }
        m.rom(0x6188, {0x01, 0x17});
        m.word(0x60B6 + 2 * 0x17, m.address("test_patch"));
        m.ram(0xCC49, {g});
        m.ram(0xCC4C, {uint8_t(g < 6 ? kRoom : 0x01)});
        m.watch("rst_00");
        ASSERT_TRUE(m.run(m.address("func_04_60ab")));
        const std::vector<gbx::Call> dispatch = m.calls_of("rst_00");
        if (g < 6) {
            ASSERT_EQ(dispatch.size(), 1u);
            EXPECT_EQ(dispatch[0].a, 0x10 + list_of_group[g]) << "the patch of the group's list";
            EXPECT_EQ(m.calls_of("test_patch").size(), 1u);
        } else {
            EXPECT_TRUE(dispatch.empty()) << "no patch";
            EXPECT_FALSE(m.cpu().f_c);
            EXPECT_EQ(m.hl(), 0x6188) << "just past the end byte at 6187";
        }
    }
}

// Edge tiles 0x78-0x7F of map group 4 and the objects they make, by the
// entering side; the toggle cells of map groups 4 and 5.
struct EdgeCase {
    const char* what;
    uint8_t section, transition, direction, x, y;
    std::vector<std::pair<uint8_t, uint8_t>> changed; // cell, tile
    std::vector<std::pair<uint8_t, uint8_t>> objects; // sub_id, cell, in order of creation
};

// The tiles, by cell: the scan runs from cell 0xAE down to 0x01.
const std::vector<std::pair<uint8_t, uint8_t>> kEdgeTiles = {
    {0x00, 0x7C}, {0xAF, 0x7E}, {0xAE, 0x7F}, {0xA4, 0x7E}, {0xA6, 0x7E}, {0xA8, 0x7A}, {0x10, 0x78}, {0x11, 0x79},
    {0x12, 0x7B}, {0x1E, 0x79}, {0x08, 0x78}, {0x60, 0x7B}, {0x13, 0x7C}, {0x14, 0x7D}, {0x15, 0x7F}, {0x5E, 0x7D}, {0x50, 0x7F}, {0x04, 0x7C},
    {0x01, 0x7A}};

TEST(RoomMapRebuild, EdgeTiles) {
    const EdgeCase cases[] = {
        {"no room change: 0x7C-0x7F make objects", 3, 0x01, 0, 0x48, 0x10, {},
         {{0x0F, 0xAE}, {0x0E, 0xA6}, {0x0E, 0xA4}, {0x0D, 0x5E}, {0x0F, 0x50}, {0x0F, 0x15}, {0x0D, 0x14}, {0x0C, 0x13},
          {0x0C, 0x04}}},
        {"entering upward at x 0x48: the bottom side, entry cell 0xA4", 3, 0x08, 0, 0x48, 0x10, {{0xA4, 0x5E}},
         {{0x0E, 0xA6}, {0x0E, 0xA4}}},
        {"entering downward at x 0x48: the top side, entry cell 0x04", 3, 0x08, 2, 0x48, 0x10, {{0x04, 0x5E}},
         {{0x0C, 0x13}, {0x0C, 0x04}}},
        {"entering leftward at y 0x58: the right side, entry cell 0x5E", 3, 0x08, 3, 0x10, 0x58, {{0x5E, 0x5D}},
         {{0x0D, 0x5E}, {0x0D, 0x14}}},
        {"entering rightward at y 0x58: the left side, entry cell 0x50", 3, 0x08, 1, 0x10, 0x58, {{0x50, 0x5D}},
         {{0x0F, 0xAE}, {0x0F, 0x50}, {0x0F, 0x15}}},
        {"entering upward at x 0x88: 0x7A at the entry cell takes 0xA0, no object", 3, 0x08, 0, 0x88, 0x10,
         {{0xA8, 0xA0}}, {{0x0E, 0xA6}, {0x0E, 0xA4}}},
        {"entering leftward at y 0x18: 0x79 at the entry cell takes 0xA0, no object", 3, 0x08, 3, 0x10, 0x18,
         {{0x1E, 0xA0}}, {{0x0D, 0x5E}, {0x0D, 0x14}}},
        {"entering downward at x 0x88: 0x78 at the entry cell takes 0xA0", 3, 0x08, 2, 0x88, 0x10, {{0x08, 0xA0}},
         {{0x0C, 0x13}, {0x0C, 0x04}}},
        {"entering rightward at y 0x68: 0x7B at the entry cell takes 0xA0", 3, 0x08, 1, 0x10, 0x68, {{0x60, 0xA0}},
         {{0x0F, 0xAE}, {0x0F, 0x50}, {0x0F, 0x15}}},
        {"transition_direction 0x82 matches no side", 3, 0x08, 0x82, 0x48, 0x10, {}, {}},
        {"no section: no edge tile is handled", 0xFF, 0x01, 0, 0x48, 0x10, {}, {}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        empty_tables(m);
        room(m, 4);
        room_flags(m, 4, 0x00);
        m.ram(0xCC55, {c.section});
        m.ram(0xCD00, {c.transition});
        m.ram(0xCD02, {c.direction});
        m.ram(0xCC48, {0xD1});
        m.ram(0xD10B, {c.y, 0, c.x});
        m.ram(0xD00B, {0x99, 0, 0x99}); // not the controlled record
        for (int p = 0xD2; p <= 0xDF; p++) m.ram(uint16_t(p << 8 | 0x40), {0, 0x77, 0x77});
        for (const auto& [cell, tile] : kEdgeTiles) m.ram(uint16_t(kMap + cell), {tile});
        const std::vector<uint8_t> before = map(m);
        ASSERT_TRUE(m.run(m.address("func_04_5d94")));
        std::vector<uint8_t> want = before;
        for (const auto& [cell, tile] : c.changed) want[cell] = tile;
        EXPECT_EQ(map(m), want);
        for (size_t i = 0; i < 14; i++) {
            const uint16_t record = uint16_t((0xD2 + i) << 8 | 0x40);
            SCOPED_TRACE(i);
            if (i < c.objects.size()) {
                EXPECT_EQ(m.ram_bytes(record, 3), (std::vector<uint8_t>{1, 0x1E, c.objects[i].first}));
                EXPECT_EQ(m.ram_byte(uint16_t(record + 0x0B)), c.objects[i].second) << "y = the cell";
            } else {
                EXPECT_EQ(m.ram_bytes(record, 3), (std::vector<uint8_t>{0, 0x77, 0x77}));
            }
        }
    }
}

// With every scripted-object record in use the tiles get no objects, the
// entry cell still takes its tile, and the rebuild goes on to the toggles.
TEST(RoomMapRebuild, EdgeTilesWithoutFreeRecords) {
    Machine m;
    empty_tables(m);
    room(m, 4);
    room_flags(m, 4, 0x00);
    m.ram(0xCC55, {0x03});
    m.ram(0xCD00, {0x08});
    m.ram(0xCD02, {0});
    m.ram(0xCC48, {0xD0});
    m.ram(0xD00D, {0x48});
    for (int p = 0xD2; p <= 0xDF; p++) m.ram(uint16_t(p << 8 | 0x40), {1, 0x55});
    m.ram(kMap + 0xA4, {0x7E});
    m.ram(0xC000, std::vector<uint8_t>(0x100, 0x5A)); // behind E040, where the search ends
    m.rom(0x5F90, {kRoom, 0x01, 0x66, 0x11, 0x00});
    m.ram(0xCC32, {0x01});
    ASSERT_TRUE(m.run(m.address("func_04_5d94")));
    EXPECT_EQ(m.ram_byte(kMap + 0xA4), 0x5E);
    EXPECT_EQ(m.ram_byte(kMap + 0x11), 0x66);
    for (int p = 0xD2; p <= 0xDF; p++) EXPECT_EQ(m.ram_byte(uint16_t(p << 8 | 0x41)), 0x55);
    EXPECT_EQ(m.ram_bytes(0xC000, 0x100), std::vector<uint8_t>(0x100, 0x5A)) << "no record written";
}

// The flag cell list of map group 5, [room][mask][cell][tile]: entries
// skipped for their room or mask hold bytes that would write if read from
// the wrong place (the kept room number as a cell, a met mask as a tile).
TEST(RoomMapRebuild, FlagCellList) {
    Machine m;
    empty_tables(m);
    room(m, 5);
    room_flags(m, 5, 0x95); // bits 0, 2, 4, 7
    m.ram(0xCC48, {0xD0});
    m.ram(0xCC4A, {0x02});
    m.ram(0xCC55, {0xFF});
    m.rom(0x7E30, {kRoom, 0x10, kRoom, 0x45, // written
                   0x43, 0x10, 0x26, 0x46,   // another room
                   kRoom, 0x02, kRoom, 0x10, // mask not met
                   0x27, 0x04, 0x28, 0x47,   // another room
                   kRoom, 0x80, 0x30, 0x48,  // written
                   0x00, 0x00, 0x00, 0x00});
    m.word(0x6005 + 2 * 5, 0x7E30);
    m.ram(kMap, std::vector<uint8_t>(0xC0, kFillTile));
    ASSERT_TRUE(m.run(m.address("func_04_5d94")));
    std::vector<uint8_t> want(0xC0, kFillTile);
    want[0x42] = 0x45;
    want[0x30] = 0x48;
    EXPECT_EQ(map(m), want);
}

// Tile 0xF0 at the room's revealed cell only with bit 5 of its flag byte;
// in map group 4 the toggle cells come after the edge tiles, so an edge
// tile a toggle writes makes no object.
TEST(RoomMapRebuild, RevealedCell) {
    struct Case {
        uint8_t group, flags;
        bool revealed;
    } cases[] = {{0, 0x20, true}, {0, 0x10, false}, {0, 0xDF, false}, {4, 0x20, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        SCOPED_TRACE(int(c.group));
        Machine m;
        empty_tables(m);
        room(m, c.group);
        room_flags(m, c.group, c.flags);
        m.put_rom(0x15, 0x4F80, {0x10, 0x41, 0, 0, 0x37, kRoom, 0, 0, 0xFF});
        m.ram(0xCC55, {0x03});
        m.ram(0xCD00, {0x01});
        m.rom(0x5F90, {kRoom, 0x01, 0x7C, 0x11, 0x00});
        m.ram(0xCC32, {0x01});
        for (int p = 0xD2; p <= 0xDF; p++) m.ram(uint16_t(p << 8 | 0x40), {0, 0x77, 0x77});
        ASSERT_TRUE(m.run(m.address("func_04_5d94")));
        std::vector<uint8_t> want(0xC0, 0);
        if (c.revealed) want[0x37] = 0xF0;
        if (c.group == 4) want[0x11] = 0x7C;
        EXPECT_EQ(map(m), want);
        for (int p = 0xD2; p <= 0xDF; p++)
            EXPECT_EQ(m.ram_bytes(uint16_t(p << 8 | 0x40), 3), (std::vector<uint8_t>{0, 0x77, 0x77})) << p;
    }
}

// The revealed cell must lie in the map's 176 cells: a room with the bit but
// no record (the list's end byte 0xFF) or a cell past the map writes nothing
// there (CFFF, CFB0 stay); cell 0xAF, the last, takes the tile.
TEST(RoomMapRebuild, RevealedCellOutsideTheMap) {
    struct Case {
        std::vector<uint8_t> records;
        int written; // the cell that takes 0xF0, -1 none
    } cases[] = {
        {{0xFF}, -1},
        {{0x37, 0x41, 0, 0, 0xFF}, -1}, // another room's record only
        {{0xB0, kRoom, 0, 0, 0xFF}, -1},
        {{0xAF, kRoom, 0, 0, 0xFF}, 0xAF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Machine m;
        empty_tables(m);
        room(m, 0);
        room_flags(m, 0, 0x20);
        m.put_rom(0x15, 0x4F80, c.records);
        m.ram(kMap, std::vector<uint8_t>(0x100, 0x11));
        ASSERT_TRUE(m.run(m.address("func_04_5f53")));
        std::vector<uint8_t> want(0x100, 0x11);
        if (c.written >= 0) want[size_t(c.written)] = 0xF0;
        EXPECT_EQ(m.ram_bytes(kMap, 0x100), want);
    }
}

// The entry cell from the controlled record's position: an odd column, a y
// with low bits, a tile beside one of another side, a tile 0x80.
TEST(RoomMapRebuild, EdgeTileEntryCells) {
    using Cells = std::vector<std::pair<uint8_t, uint8_t>>;
    struct Case {
        const char* what;
        uint8_t direction, x, y;
        Cells tiles, changed;
    } cases[] = {
        {"entering upward at x 0x58: column 5, entry cell 0xA5; 0x80 is no edge tile", 0, 0x58, 0x10,
         {{0xA5, 0x7A}, {0xA6, 0x80}}, {{0xA5, 0xA0}}},
        {"entering leftward at y 0x59: entry cell 0x5E", 3, 0x10, 0x59, {{0x5E, 0x79}}, {{0x5E, 0xA0}}},
        {"entering rightward at y 0x78: 0x7C at the entry cell, 0x7D above it", 1, 0x10, 0x78,
         {{0x71, 0x7D}, {0x70, 0x7C}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        empty_tables(m);
        room(m, 4);
        room_flags(m, 4, 0x00);
        m.ram(0xCC55, {0x03});
        m.ram(0xCD00, {0x08});
        m.ram(0xCD02, {c.direction});
        m.ram(0xCC48, {0xD1});
        m.ram(0xD10B, {c.y, 0, c.x});
        for (int p = 0xD2; p <= 0xDF; p++) m.ram(uint16_t(p << 8 | 0x40), {0, 0x77, 0x77});
        for (const auto& [cell, tile] : c.tiles) m.ram(uint16_t(kMap + cell), {tile});
        const std::vector<uint8_t> before = map(m);
        ASSERT_TRUE(m.run(m.address("func_04_5d94")));
        std::vector<uint8_t> want = before;
        for (const auto& [cell, tile] : c.changed) want[cell] = tile;
        EXPECT_EQ(map(m), want);
        for (int p = 0xD2; p <= 0xDF; p++)
            EXPECT_EQ(m.ram_bytes(uint16_t(p << 8 | 0x40), 3), (std::vector<uint8_t>{0, 0x77, 0x77})) << p;
    }
}

TEST(RoomMapRebuild, ToggleCells) {
    // [room][mask][tile][cell]; a room byte of 0 ends the list. Group 5's
    // list has room for two entries only.
    // The entry of room 0x43 holds the room and a met mask where its tile
    // and cell are: a walk that lost its place would take them.
    const std::vector<uint8_t> list = {kRoom, 0x02, 0x66, 0x11, kRoom, 0x04, 0x67, 0x12, 0x43, 0x02, kRoom, 0x02,
                                       kRoom, 0x0A, 0x69, 0x14, 0x00, 0x02, 0x6A, 0x15, kRoom, 0x02, 0x6B, 0x16};
    const std::vector<uint8_t> short_list = {kRoom, 0x0A, 0x66, 0x11, kRoom, 0x04, 0x67, 0x12, 0x00};
    struct Case {
        uint8_t group;
        uint16_t table;
        bool applies;
    } cases[] = {{4, 0x5F90, true}, {5, 0x5FD1, true}, {4, 0x5FD1, false}, {6, 0x5F90, false}, {6, 0x5FD1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        Machine m;
        empty_tables(m);
        room(m, c.group);
        room_flags(m, c.group, 0x00);
        m.ram(0xCC55, {0xFF});
        m.rom(c.table, c.table == 0x5FD1 ? short_list : list);
        m.ram(0xCC31, {0xFF, 0x02, 0xFF});
        ASSERT_TRUE(m.run(m.address("func_04_5d94")));
        std::vector<uint8_t> want(0xC0, 0);
        if (c.applies) want[0x11] = 0x66;
        if (c.applies && c.table == 0x5F90) want[0x14] = 0x69;
        EXPECT_EQ(map(m), want);
    }
}

// The swap list alone, with the home bank's search: every occurrence in
// cells 0x00-0xBF, highest cell first; after a match at cell 1 only cell 0
// is examined, so old tiles in the bytes past the map (0xCFC0-0xCFFF), which
// the search from cell 0 would go on to, stay. A = 0 and DE at the end byte
// after.
std::vector<uint8_t> swap_model(std::vector<uint8_t> page, const std::vector<std::pair<uint8_t, uint8_t>>& pairs) {
    for (const auto& [tile, old] : pairs)
        for (int cell = 0xBF; cell >= 0; cell--)
            if (page[cell] == old) page[cell] = tile;
    return page;
}

TEST(RoomMapRebuild, SwapList) {
    struct Case {
        const char* what;
        std::vector<uint8_t> cells;
        bool past_map; // the old tile in 0xCFC0-0xCFFF too
    } cases[] = {{"cell 0 alone", {0x00}, true},          {"cell 1 but not 0", {0x01}, false},
                 {"cell 1 but not 0, and past the map", {0x01}, true},
                 {"the spare bytes", {0xB0, 0xBF}, true}, {"cells 0 and 1 and more", {0x00, 0x01, 0x7F, 0x80}, true},
                 {"nowhere in the map", {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.rom(0x7E40, {0x99, 0x33, 0x98, 0x99, 0x00});
        std::vector<uint8_t> page(0x100, 0x11);
        for (int i = 0xC0; i < 0x100; i++) page[i] = c.past_map ? 0x33 : 0x44;
        for (uint8_t cell : c.cells) page[cell] = 0x33;
        m.ram(kMap, page);
        m.ram(kMap - 1, {0x33});
        m.ram(0xD000, {0x33});
        m.regs(0x55, 0x77, 0x66, 0x7E, 0x40, 0, 0);
        ASSERT_TRUE(m.run(m.address("func_04_5dc7")));
        const std::vector<uint8_t> want = swap_model(page, {{0x99, 0x33}, {0x98, 0x99}});
        EXPECT_EQ(m.ram_bytes(kMap, 0xC0), std::vector<uint8_t>(want.begin(), want.begin() + 0xC0));
        EXPECT_EQ(m.ram_bytes(0xCFC0, 0x40), std::vector<uint8_t>(0x40, c.past_map ? 0x33 : 0x44)) << "past the map";
        EXPECT_EQ(m.ram_byte(kMap - 1), 0x33) << "the page before";
        EXPECT_EQ(m.ram_byte(0xD000), 0x33) << "the page after";
        EXPECT_EQ(m.cpu().a, 0);
        EXPECT_EQ(m.de(), 0x7E44);
        EXPECT_EQ(m.cpu().b, 0x77) << "B kept";
    }
    // A pair of a tile with itself ends as well, the walk going down from
    // each cell it rewrote, and from cell 1 to cell 0 alone.
    Machine m;
    m.rom(0x7E40, {0x33, 0x33, 0x00});
    std::vector<uint8_t> page(0x100, 0x33);
    page[0x00] = 0x11;
    m.ram(kMap, page);
    m.regs(0x55, 0x77, 0x66, 0x7E, 0x40, 0, 0);
    ASSERT_TRUE(m.run(m.address("func_04_5dc7")));
    EXPECT_EQ(m.ram_bytes(kMap, 0x100), page);
    EXPECT_EQ(m.de(), 0x7E42);
}

} // namespace
