// The room-specific setup: the lookup by map group and room, the routines'
// conditions and what each leaves in the picture, the room maps, the
// object graphics slot and the room-play flags; the block, copy, map-block
// and strip readers with the records a scenario brings.
#include "room_maps.h"

namespace {

using rm::Machine;

using Bytes = std::vector<uint8_t>;

// Setup lists: group 0 at 7E60, groups 1-3 at 7E80, the others empty.
void lists(Machine& m, const Bytes& group0, const Bytes& group1) {
    m.rom(0x7E60, group0);
    m.rom(0x7E80, group1);
    m.rom(0x7E9F, {0x00});
    for (int g = 0; g < 8; g++) m.word(uint16_t(0x671A + 2 * g), g == 0 ? 0x7E60 : g <= 3 ? 0x7E80 : 0x7E9F);
}

void room(Machine& m, uint8_t group, uint8_t index) {
    m.ram(0xCC49, {group});
    m.ram(0xCC4C, {index});
}

// A picture block's pairs: tile 0x40 + i, attribute 0x80 + i.
Bytes block_pairs(int n) {
    Bytes out;
    for (int i = 0; i < n; i++) {
        out.push_back(uint8_t(0x40 + i));
        out.push_back(uint8_t(0x80 + i));
    }
    return out;
}

// Image row r, column c of the picture.
uint8_t tile_at(const Machine& m, int r, int c) { return m.wram(3, uint16_t(0xD800 + 0x20 * r + c), 1)[0]; }
uint8_t attribute_at(const Machine& m, int r, int c) { return m.wram(3, uint16_t(0xDC00 + 0x20 * r + c), 1)[0]; }

void expect_block(const Machine& m, int row, int column, int rows, int columns) {
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            EXPECT_EQ(tile_at(m, row + r, column + c), 0x40 + r * columns + c) << r << " " << c;
            EXPECT_EQ(attribute_at(m, row + r, column + c), 0x80 + r * columns + c) << r << " " << c;
        }
}

int picture_bytes_changed(const Machine& m) {
    int n = 0;
    for (uint8_t b : m.wram(3, 0xD800, 0x800)) n += b != 0;
    return n;
}

struct Case {
    const char* what;
    uint8_t group, index;
    uint8_t flags_c6cb, flags_c6cc; // game flags 0x08-0x0F and 0x10-0x17
    int object_set;                 // the special slot afterwards, -1 untouched
    std::vector<std::string> chain; // the calls of func_1632
    int blocks;                     // picture bytes changed
};

TEST(RoomSetup, RoutinesByRoom) {
    const Bytes group0 = {0x67, 9, 0x72, 10, 0x10, 11, 0x5F, 12, 0x9E, 13, 0x78, 6, 0xE8, 7, 0xD9, 15, 0xE2, 0, 0x00};
    const Bytes group1 = {0x9C, 4, 0xAA, 5, 0x00};
    const Case cases[] = {
        {"routine 9: set 7, a block at row 4, column 8", 0, 0x67, 0, 0, 7, {}, 24},
        {"routine 10: the same block with set 8", 0, 0x72, 0, 0, 8, {}, 24},
        {"routine 11", 0, 0x10, 0, 0, 9, {}, 24},
        {"routine 12", 0, 0x5F, 0, 0, 9, {}, 24},
        {"routine 13", 0, 0x9E, 0, 0, 0x0A, {}, 24},
        {"routine 6", 0, 0x78, 0, 0, 1, {}, 24},
        {"routine 7", 0, 0xE8, 0, 0, 1, {}, 8},
        {"routine 15 alone", 0, 0xD9, 0, 0, -1, {}, 0},
        {"routine 0 without game flag 0x17", 0, 0xE2, 0, 0x00, -1, {}, 0},
        {"routine 4 in group 2", 2, 0x9C, 0, 0, 3, {}, 0},
        {"routine 5 with game flag 0x16", 1, 0xAA, 0, 0x40, -1, {"func_1632"}, 48},
        {"routine 5 without", 1, 0xAA, 0, 0x00, -1, {}, 0},
        {"a room not listed", 0, 0x68, 0, 0, -1, {}, 0},
        {"a room not listed, though routine 0 would run", 0, 0x68, 0, 0x80, -1, {}, 0},
        {"room 0", 0, 0x00, 0, 0, -1, {}, 0},
        {"group 5 lists nothing", 5, 0x67, 0, 0, -1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        lists(m, group0, group1);
        room(m, c.group, c.index);
        for (uint16_t b : {0x6781, 0x67AC, 0x67CD, 0x67F4, 0x69E1}) m.rom(uint16_t(b + 4), block_pairs(12));
        m.rom(0x69A2 + 4, block_pairs(24));
        m.rom(0x6A0E + 4, block_pairs(4));
        m.ram(0xC6CB, {c.flags_c6cb, c.flags_c6cc});
        m.ram(0xCC18, {0xEE});
        m.put_wram(3, 0xD800, Bytes(0x800, 0));
        m.map_wram_bank(3);
        m.object_graphics();
        ASSERT_TRUE(m.run(m.address("func_04_66ef")));
        EXPECT_EQ(m.ram_byte(0xCC18), c.object_set < 0 ? 0xEE : c.object_set) << "special slot";
        std::vector<std::string> chain;
        for (const gbx::Call& k : m.calls())
            if (k.name == "func_1632") chain.push_back(k.name);
        EXPECT_EQ(chain, c.chain);
        EXPECT_EQ(picture_bytes_changed(m), c.blocks);
        const bool loads = c.object_set >= 0 || !c.chain.empty();
        EXPECT_EQ(m.wram_bank(), loads ? 1 : 3) << "SVBK: a set's load leaves WRAM bank 1";
        const bool hittables = c.index == 0xE8 || c.index == 0xD9;
        EXPECT_EQ(m.ram_byte(0xCCF4), hittables && c.group == 0 ? 1 : 0) << "hittable_spawn_blocked";
        EXPECT_EQ(m.ram_byte(0xCCEA), c.index == 0x9C ? 0x02 : 0x00) << "items_disabled";
        if (!c.blocks) continue;
        if (c.index == 0x67 || c.index == 0x72) expect_block(m, 4, 8, 3, 4);
        if (c.index == 0x10) expect_block(m, 2, 8, 3, 4);
        if (c.index == 0x5F) expect_block(m, 4, 6, 3, 4);
        if (c.index == 0xE8) expect_block(m, 6, 10, 2, 2);
        if (c.index == 0x78) expect_block(m, 2, 11, 3, 4);
        if (c.index == 0x9E) expect_block(m, 4, 8, 3, 4);
        if (c.index == 0xAA && c.flags_c6cc) {
            expect_block(m, 2, 12, 4, 6);
            EXPECT_EQ(m.calls_of("func_1632").at(0).e, 8) << "the chain from set 9";
            EXPECT_EQ(m.object_slot(4), (Bytes{9, 1}));
        }
    }
}

// The room map steps through the home bank from another bank: the picture
// built, then the room's set-up (routine 9: object set 7 and a block); the
// caller's ROM bank and SVBK come back, though the set's load left WRAM
// bank 1.
TEST(RoomSetup, MapStepsFromTheHomeBank) {
    Machine m;
    lists(m, {0x67, 9, 0x00}, {0x00});
    room(m, 0, 0x67);
    m.rom(0x6781 + 4, block_pairs(12));
    m.ram(0xCF00, Bytes(0xC0, 0));
    m.put_wram(3, 0xD000, Bytes(0x800, 0x01)); // every metatile's record
    m.put_wram(3, 0xD800, Bytes(0x800, 0xEE));
    m.ram(0xCC18, {0xEE});
    m.object_graphics();
    m.ram(0xCEC0, Bytes(9, 0x99)); // loader_scratch, which a metatile copy would fill
    m.map_game_bank(0x06);
    m.map_wram_bank(5);
    m.regs(0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
    ASSERT_TRUE(m.run(m.address("func_3a06")));
    EXPECT_EQ(tile_at(m, 0, 0), 0x01) << "the picture built";
    EXPECT_EQ(m.ram_bytes(0xCEC0, 9), Bytes(9, 0x99));
    expect_block(m, 4, 8, 3, 4);
    EXPECT_EQ(m.ram_byte(0xCC18), 7);
    EXPECT_EQ(m.shadow_bank(), 0x06);
    EXPECT_EQ(m.mapped_bank(), 0x06);
    EXPECT_EQ(m.wram_bank(), 5);
}

// Routine 4 keeps the other bits of items_disabled.
TEST(RoomSetup, ItemsDisabledKeepsItsBits) {
    Machine m;
    m.ram(0xCCEA, {0x81});
    m.object_graphics();
    ASSERT_TRUE(m.run(m.address("func_04_6ada")));
    EXPECT_EQ(m.ram_byte(0xCCEA), 0x83);
    EXPECT_EQ(m.ram_byte(0xCC18), 3);
}

// The spot of routine 8: the room's bit in spot_flags, its counter, and the
// highest cell holding 0xE0; the picture is drawn again from the maps.
TEST(RoomSetup, Spot) {
    struct Case {
        const char* what;
        bool marked;
        uint8_t counter;
        std::vector<uint8_t> e0_cells;
        std::vector<std::pair<uint8_t, uint8_t>> tiles, collision;
    } cases[] = {
        {"counter 0x13: the spot tile", true, 0x13, {0x57}, {{0x57, 0xF5}}, {{0x57, 0x00}}},
        {"counter 0x14: the 2 x 2 block", true, 0x14, {0x57},
         {{0x47, 0x75}, {0x48, 0x76}, {0x57, 0x85}, {0x58, 0x86}},
         {{0x47, 0x0F}, {0x48, 0x0F}, {0x57, 0x0F}, {0x58, 0x0F}}},
        {"two cells: the higher one", true, 0x00, {0x23, 0x91}, {{0x91, 0xF5}}, {{0x91, 0x00}}},
        {"row 1: the block's upper row in row 0", true, 0x14, {0x13},
         {{0x03, 0x75}, {0x04, 0x76}, {0x13, 0x85}, {0x14, 0x86}},
         {{0x03, 0x0F}, {0x04, 0x0F}, {0x13, 0x0F}, {0x14, 0x0F}}},
        // No row above for the block: its lower row alone, and the picture.
        {"the top row: the block's lower row", true, 0x14, {0x05}, {{0x05, 0x85}, {0x06, 0x86}},
         {{0x05, 0x0F}, {0x06, 0x0F}}},
        {"cell 0x0F, the top row's last", true, 0x14, {0x0F}, {{0x0F, 0x85}, {0x10, 0x86}}, {{0x0F, 0x0F}, {0x10, 0x0F}}},
        {"cell 0x10: the block's upper row is row 0", true, 0x14, {0x10},
         {{0x00, 0x75}, {0x01, 0x76}, {0x10, 0x85}, {0x11, 0x86}},
         {{0x00, 0x0F}, {0x01, 0x0F}, {0x10, 0x0F}, {0x11, 0x0F}}},
        {"the top row takes the spot tile", true, 0x13, {0x05}, {{0x05, 0xF5}}, {{0x05, 0x00}}},
        {"not marked", false, 0x14, {0x57}, {}, {}},
        {"no 0xE0 in the map", true, 0x14, {}, {}, {}},
        {"no 0xE0 in the map, the counter below 0x14", true, 0x13, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        room(m, 0, 0xAC); // place 11 of the image's spot room list
        m.ram(0xC64A, {0x00, uint8_t(c.marked ? 0x08 : 0xF7)});
        Bytes counters(16, 0x50);
        counters[11] = c.counter;
        m.ram(0xC64C, counters);
        Bytes map(0xC0, 0x02), walls(0xB0, 0x33);
        for (uint8_t cell : c.e0_cells) map[cell] = 0xE0;
        m.ram(0xCF00, map);
        m.ram(0xCE00, walls);
        // Metatile t's record: tiles t, t, t, t; attributes 1.
        Bytes records(0x800);
        for (int t = 0; t < 256; t++)
            for (int k = 0; k < 8; k++) records[8 * t + k] = k < 4 ? uint8_t(t) : 1;
        m.put_wram(3, 0xD000, records);
        m.put_wram(3, 0xD800, Bytes(0x800, 0xEE));
        m.map_wram_bank(3);
        ASSERT_TRUE(m.run(m.address("func_04_6a1a")));
        Bytes want_map = map, want_walls = walls;
        for (const auto& [cell, tile] : c.tiles) want_map[cell] = tile;
        for (const auto& [cell, value] : c.collision) want_walls[cell] = value;
        EXPECT_EQ(m.ram_bytes(0xCF00, 0xC0), want_map);
        EXPECT_EQ(m.ram_bytes(0xCE00, 0xB0), want_walls);
        const bool drawn = !c.tiles.empty();
        EXPECT_EQ(tile_at(m, 21, 31), drawn ? 0x02 : 0xEE) << "the picture drawn again (cell 0xAF)";
        for (const auto& [cell, tile] : c.tiles)
            EXPECT_EQ(tile_at(m, 2 * (cell >> 4) + 1, 2 * (cell & 0x0F) + 1), tile) << std::hex << int(cell);
        EXPECT_EQ(m.wram_bank(), 3);
    }
}

// Routines 3 and 14: strips two tiles high, the collision cells, the bank
// and SVBK from before, and object set 2.
TEST(RoomSetup, Strips) {
    // Two strips: row 2 column 14 with tiles 0x10 and 0xFF, row 9 column
    // 0x1F with one; then cells 0x07 (0x0F), 0xE5 (cell 0x65, 0x05) and
    // 0x81 (cell 0x01, 0x05: bit 7 alone decides, not a sum with the last
    // tile 0x31 or the list's low address byte).
    const Bytes strips = {0x4E, 0xD8, 0x10, 0x21, 0xFF, 0x22, 0x00, 0x3F, 0xD9,
                          0x30, 0x23, 0x00, 0x00, 0x07, 0xE5, 0x81, 0x00};
    struct Case {
        uint16_t entry, list;
        bool runs;
        uint8_t room_flags, game_flags; // C798, C6CB
    } cases[] = {{0x68BA, 0x691D, true, 0x00, 0x00}, {0x68BA, 0x691D, false, 0x40, 0x00},
                 {0x68BA, 0x691D, true, 0xBF, 0x00}, // the cleared cells take 0, not the flag byte
                 {0x6962, 0x6975, true, 0x00, 0x00}, {0x6962, 0x6975, false, 0x00, 0x04}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        SCOPED_TRACE(c.runs);
        Machine m;
        m.rom(c.list, strips);
        room(m, 0, 0x98);
        m.ram(0xC798, {c.room_flags});
        m.ram(0xC6CB, {c.game_flags});
        m.ram(0xCF00, Bytes(0x30, 0x09));
        m.ram(0xCE00, Bytes(0xB0, 0x33));
        m.ram(0xCC18, {0xEE});
        m.put_wram(3, 0xD800, Bytes(0x800, 0x00));
        m.map_wram_bank(5);
        m.write(0xFF96, {0x11});
        m.write(0xFF98, {0x22});
        m.object_graphics();
        m.watch("func_1646");
        ASSERT_TRUE(m.run(c.entry));
        const std::vector<gbx::Call> set = m.calls_of("func_1646");
        ASSERT_EQ(set.size(), c.runs ? 1u : 0u);
        if (c.runs) { EXPECT_EQ(set[0].wram_bank, 5) << "SVBK back before the object set"; }
        EXPECT_EQ(m.wram_bank(), c.runs ? 1 : 5) << "the set's load leaves WRAM bank 1";
        EXPECT_EQ(m.read(0xFF96), 0x11) << "only rom_bank_shadow of the high bytes";
        EXPECT_EQ(m.read(0xFF98), 0x22);
        EXPECT_EQ(m.shadow_bank(), 4);
        EXPECT_EQ(m.mapped_bank(), 4);
        EXPECT_EQ(m.ram_byte(0xCC18), c.runs ? 2 : 0xEE);
        const bool cleared = c.runs && c.entry == 0x68BA;
        EXPECT_EQ(m.ram_byte(0xCF14), cleared ? 0x00 : 0x09);
        EXPECT_EQ(m.ram_byte(0xCF24), cleared ? 0x00 : 0x09);
        EXPECT_EQ(m.ram_byte(0xCF13), 0x09);
        if (!c.runs) {
            EXPECT_EQ(picture_bytes_changed(m), 0);
            EXPECT_EQ(m.ram_bytes(0xCE00, 0xB0), Bytes(0xB0, 0x33));
            continue;
        }
        const struct {
            int r, c;
            uint8_t tile, attribute;
        } drawn[] = {{2, 14, 0x10, 0x21}, {3, 14, 0x11, 0x21}, {2, 15, 0xFF, 0x22}, {3, 15, 0x00, 0x22},
                     {9, 31, 0x30, 0x23}, {10, 31, 0x31, 0x23}};
        for (const auto& d : drawn) {
            EXPECT_EQ(tile_at(m, d.r, d.c), d.tile) << d.r << " " << d.c;
            EXPECT_EQ(attribute_at(m, d.r, d.c), d.attribute) << d.r << " " << d.c;
        }
        EXPECT_EQ(picture_bytes_changed(m), 11) << "one tile byte of 0x00";
        Bytes walls(0xB0, 0x33);
        walls[0x07] = 0x0F;
        walls[0x65] = 0x05;
        walls[0x01] = 0x05;
        EXPECT_EQ(m.ram_bytes(0xCE00, 0xB0), walls);
    }
}

// The image's strip lists of routines 3 and 14: where each strip starts
// and how many columns it has, the list's end and the collision cells; the
// scenario brings only the strips' tile and attribute pairs.
TEST(RoomSetup, StripListsAsGiven) {
    struct Strip {
        int row, column, pairs;
    };
    struct Case {
        uint16_t entry, list;
        std::vector<Strip> strips;
        std::vector<std::pair<uint8_t, uint8_t>> walls; // cell, value
    } cases[] = {{0x68BA,
                  0x691D,
                  {{0, 14, 3}, {2, 16, 2}, {8, 10, 2}, {12, 11, 5}, {14, 10, 1}, {14, 12, 6}},
                  {{0x07, 0x0F}, {0x08, 0x0F}, {0x18, 0x0F}, {0x45, 0x0F}, {0x65, 0x05}, {0x66, 0x0F},
                   {0x67, 0x0F}, {0x75, 0x0F}, {0x76, 0x0F}, {0x77, 0x0F}, {0x78, 0x0F}}},
                 {0x6962, 0x6975, {{10, 10, 4}, {12, 10, 4}}, {{0x55, 0x0F}, {0x56, 0x0F}, {0x65, 0x0F}, {0x66, 0x0F}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Machine m;
        uint16_t at = c.list;
        int n = 0;
        for (const Strip& strip : c.strips) {
            const Bytes pairs = block_pairs(n + strip.pairs);
            m.rom(uint16_t(at + 2), Bytes(pairs.begin() + 2 * n, pairs.end()));
            at = uint16_t(at + 2 + 2 * strip.pairs + 1);
            n += strip.pairs;
        }
        room(m, 0, 0x98);
        m.ram(0xCE00, Bytes(0xB0, 0x33));
        m.put_wram(3, 0xD800, Bytes(0x800, 0x00));
        m.object_graphics();
        ASSERT_TRUE(m.run(c.entry));
        n = 0;
        for (const Strip& strip : c.strips)
            for (int k = 0; k < strip.pairs; k++, n++) {
                const int r = strip.row, col = strip.column + k;
                EXPECT_EQ(tile_at(m, r, col), 0x40 + n) << r << " " << col;
                EXPECT_EQ(tile_at(m, r + 1, col), 0x41 + n) << r + 1 << " " << col;
                EXPECT_EQ(attribute_at(m, r, col), 0x80 + n) << r << " " << col;
                EXPECT_EQ(attribute_at(m, r + 1, col), 0x80 + n) << r + 1 << " " << col;
            }
        EXPECT_EQ(picture_bytes_changed(m), 4 * n) << "nothing more in the picture";
        Bytes walls(0xB0, 0x33);
        for (const auto& [cell, value] : c.walls) walls[cell] = value;
        EXPECT_EQ(m.ram_bytes(0xCE00, 0xB0), walls);
    }
}

// The copy of a rectangle from WRAM bank 2 into the picture, as routine 1
// does it: 20 rows of 10 from D140 to row 0, column 8.
TEST(RoomSetup, CopyFromBank2) {
    Machine m;
    Bytes source(0x400);
    for (int i = 0; i < 0x400; i++) source[i] = uint8_t(i * 5 + 1);
    m.put_wram(2, 0xD000, source);
    m.put_wram(3, 0xD800, Bytes(0x800, 0));
    m.map_wram_bank(6);
    m.regs(0, 0, 0, 0, 0, 0x68, 0x96);
    ASSERT_TRUE(m.run(m.address("func_04_6a8b")));
    EXPECT_EQ(m.wram_bank(), 6);
    int changed = 0;
    for (int r = 0; r < 22; r++)
        for (int c = 0; c < 32; c++) {
            const bool inside = r < 20 && c >= 8 && c < 18;
            const uint8_t want = inside ? source[0x140 + 0x20 * r + (c - 8)] : 0;
            EXPECT_EQ(tile_at(m, r, c), want) << r << " " << c;
            changed += inside;
        }
    EXPECT_EQ(changed, 200);
}

// A map block into both room maps, rows 16 cells apart whatever carry the
// caller leaves; it ends there, without running on into routine 4.
TEST(RoomSetup, MapBlock) {
    for (bool carry : {false, true}) {
        SCOPED_TRACE(carry);
        Machine m;
        m.rom(0x7EA0, {0x34, 0xCF, 2, 3, 1, 0x11, 2, 0x12, 3, 0x13, 4, 0x14, 5, 0x15, 6, 0x16});
        m.regs(0, 0, 0, 0, 0, 0x7E, 0xA0);
        m.flags(false, false, false, carry);
        m.ram(0xCCEA, {0x00});
        m.ram(0xCC18, {0xEE});
        ASSERT_TRUE(m.run(m.address("func_04_6abc")));
        EXPECT_EQ(m.ram_byte(0xCCEA), 0x00) << "items_disabled";
        EXPECT_EQ(m.ram_byte(0xCC18), 0xEE) << "special slot";
        Bytes tiles(0xC0, 0), walls(0xB0, 0);
        const uint8_t cells[] = {0x34, 0x35, 0x36, 0x44, 0x45, 0x46};
        for (int i = 0; i < 6; i++) {
            tiles[cells[i]] = uint8_t(1 + i);
            walls[cells[i]] = uint8_t(0x11 + i);
        }
        EXPECT_EQ(m.ram_bytes(0xCF00, 0xC0), tiles);
        EXPECT_EQ(m.ram_bytes(0xCE00, 0xB0), walls);
    }
}

// A picture block into WRAM bank 3 whatever WRAM bank is mapped, rows 0x20
// apart; SVBK as it was and HL just past the block.
TEST(RoomSetup, PictureBlock) {
    Machine m;
    Bytes block = {0x6B, 0xD8, 2, 3};
    const Bytes pairs = block_pairs(6);
    block.insert(block.end(), pairs.begin(), pairs.end());
    m.rom(0x7EA0, block);
    m.put_wram(3, 0xD800, Bytes(0x800, 0));
    m.put_wram(5, 0xD800, Bytes(0x800, 0));
    m.map_wram_bank(5);
    m.regs(0, 0, 0, 0, 0, 0x7E, 0xA0);
    ASSERT_TRUE(m.run(m.address("func_04_6a66")));
    EXPECT_EQ(m.wram_bank(), 5);
    EXPECT_EQ(m.hl(), 0x7EA0 + block.size());
    expect_block(m, 3, 11, 2, 3);
    EXPECT_EQ(picture_bytes_changed(m), 12);
    EXPECT_EQ(m.wram(5, 0xD800, 0x800), Bytes(0x800, 0)) << "bank 5 untouched";
}

} // namespace

namespace {

// The routine table and the list table whole, and the end byte that is
// the list of groups 5-7.
TEST(RoomSetup, RoutineAndListTables) {
    const uint16_t words[24] = {0x6810, 0x6874, 0x364F, 0x68BA, 0x6ADA, 0x6991, 0x69D6, 0x69FD,
                                0x6A1A, 0x6776, 0x679D, 0x67A1, 0x67C8, 0x67E9, 0x6962, 0x6A08,
                                0x672A, 0x6765, 0x6765, 0x6765, 0x6770, 0x6775, 0x6775, 0x6775};
    Bytes want;
    for (uint16_t w : words) want.insert(want.end(), {uint8_t(w), uint8_t(w >> 8)});
    Machine m;
    EXPECT_EQ(m.bytes(0x66FA, want.size()), want);
    EXPECT_EQ(m.read(0x6775), 0x00);
}

// The listing's own list table: group 0's list at 672A, groups 1-3 share
// 6765, group 4 has 6770, groups 5-7 the end byte at 6775.
TEST(RoomSetup, ListTable) {
    struct Case {
        uint8_t group, index;
        bool runs;
    } cases[] = {{0, 0xD9, true}, {0, 0xE9, true}, {1, 0x33, true}, {3, 0x33, true}, {2, 0xD9, false},
                 {4, 0x44, true}, {4, 0x33, false}, {5, 0xD9, false}, {6, 0x44, false}, {7, 0x33, false}};
    for (const Case& c : cases) {
        Machine m;
        m.rom(0x672A, {0x55, 0x04, 0xD9, 15, 0xE9, 15, 0x00});
        m.rom(0x6765, {0x33, 15, 0x00});
        m.rom(0x6770, {0x44, 15, 0x00});
        room(m, c.group, c.index);
        ASSERT_TRUE(m.run(m.address("func_04_66ef")));
        EXPECT_EQ(m.ram_byte(0xCCF4), c.runs ? 1 : 0) << int(c.group) << " " << std::hex << int(c.index);
    }
}

// Routines 0 and 1 with game flag 0x17: the chain, the picture of graphics
// group 0x55 or 0x56 in WRAM bank 2 (a scenario's group loads 16 bytes of
// it), its tiles and attributes pasted into the picture, and a map block.
TEST(RoomSetup, PicturesFromBank2) {
    struct Case {
        uint16_t entry;
        uint8_t group;
        int rows, row, source; // source offset in WRAM bank 2 from D000
        uint8_t first_cell;
        int map_rows;
        uint16_t map_data;
    } cases[] = {{0x6810, 0x55, 10, 6, 0x000, 0x34, 5, 0x6842}, {0x6874, 0x56, 20, 0, 0x140, 0x04, 2, 0x68A6}};
    for (const Case& c : cases) {
        for (bool flag : {true, false}) {
            SCOPED_TRACE(c.entry);
            SCOPED_TRACE(flag);
            Machine m;
            m.ram(0xC6CC, {uint8_t(flag ? 0x80 : 0x7F)}); // game flag 0x17
            // Graphics group: 16 bytes from 20:7000 to WRAM bank 2 at D000 + source.
            m.put_rom(1, uint16_t(0x6926 + 2 * c.group), {0x00, 0x7F});
            const uint16_t to = uint16_t(0xD000 + c.source);
            m.put_rom(1, 0x7F00, {0x20, 0x70, 0x00, uint8_t(to >> 8), uint8_t(to | 0x02), 0x00});
            Bytes loaded(16);
            for (int i = 0; i < 16; i++) loaded[i] = uint8_t(0xC0 + i);
            m.put_rom(0x20, 0x7000, loaded);
            Bytes bank2(0x1000);
            for (int i = 0; i < 0x1000; i++) bank2[i] = uint8_t(i * 3 + (i >> 8));
            m.put_wram(2, 0xD000, bank2);
            for (int i = 0; i < 16; i++) bank2[c.source + i] = loaded[i];
            Bytes pairs;
            for (int i = 0; i < 5 * c.map_rows; i++) {
                pairs.push_back(uint8_t(0x60 + i));
                pairs.push_back(uint8_t(0x10 + i));
            }
            m.rom(c.map_data, pairs);
            m.put_wram(3, 0xD800, Bytes(0x800, 0));
            m.map_wram_bank(3);
            m.object_graphics();
            ASSERT_TRUE(m.run(c.entry));
            EXPECT_EQ(m.calls_of("func_1632").size(), flag ? 1u : 0u);
            if (!flag) {
                EXPECT_EQ(picture_bytes_changed(m), 0);
                EXPECT_EQ(m.ram_bytes(0xCF00, 0xC0), Bytes(0xC0, 0));
                continue;
            }
            EXPECT_EQ(m.calls_of("func_1632")[0].e, 0) << "the chain from set 1";
            EXPECT_EQ(m.object_slot(4), (Bytes{1, 1}));
            int changed = 0;
            for (int r = 0; r < 22; r++)
                for (int col = 0; col < 32; col++) {
                    const bool inside = r >= c.row && r < c.row + c.rows && col >= 8 && col < 18;
                    const int at = c.source + 0x20 * (r - c.row) + (col - 8);
                    EXPECT_EQ(tile_at(m, r, col), inside ? bank2[at] : 0) << r << " " << col;
                    EXPECT_EQ(attribute_at(m, r, col), inside ? bank2[0x400 + at] : 0) << r << " " << col;
                    changed += inside;
                }
            EXPECT_EQ(changed, 100 * (c.rows / 10));
            Bytes tiles(0xC0, 0), walls(0xB0, 0);
            for (int i = 0; i < 5 * c.map_rows; i++) {
                const uint8_t cell = uint8_t(c.first_cell + 0x10 * (i / 5) + i % 5);
                tiles[cell] = uint8_t(0x60 + i);
                walls[cell] = uint8_t(0x10 + i);
            }
            EXPECT_EQ(m.ram_bytes(0xCF00, 0xC0), tiles) << "the map block, no more rows";
            EXPECT_EQ(m.ram_bytes(0xCE00, 0xB0), walls);
        }
    }
}

} // namespace
