// The room's tile and collision maps: the collision map of a room build
// with its walls by room size, tiles and collision bytes by position and
// under a record, setting tiles, the build-time copy, the searches, and the
// collision tests at pixel precision with their three pattern tables.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint16_t kTiles = 0xCF00, kCollision = 0xCE00;

// The current record: class 0x40 of page D4 at (y, x).
void record_at(Machine& m, uint8_t y, uint8_t x) {
    m.write(0xFFAC, {0x40});
    m.ram(0xD44B, {y, 0, x});
}

// Tile t has collision byte t XOR 0x5A in this tile set, so that every
// derived byte shows where it came from.
void tile_set(Machine& m) {
    Bytes table(256);
    for (int t = 0; t < 256; t++) table[size_t(t)] = uint8_t(t ^ 0x5A);
    m.put_wram(3, 0xDB00, table);
}

// The two wall helpers write 0xFF whatever A holds: 16 cells of a row, or
// a cell and the 10 below it.
TEST(RoomMaps, WallHelpers) {
    struct Case {
        uint16_t entry, hl;
        std::vector<int> cells;
    } cases[] = {
        {0x15A4, 0xCE30, {0x30, 0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F}},
        {0x15AD, 0xCE05, {0x05, 0x15, 0x25, 0x35, 0x45, 0x55, 0x65, 0x75, 0x85, 0x95, 0xA5}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry);
        Machine m;
        m.ram(kCollision, lib::repeat(0x100, 0x33));
        m.regs(0x12, 0x34, 0x56, 0x78, 0x9A, uint8_t(k.hl >> 8), uint8_t(k.hl));
        ASSERT_TRUE(m.run(k.entry));
        Bytes want = lib::repeat(0x100, 0x33);
        for (int c : k.cells) want[size_t(c)] = 0xFF;
        EXPECT_EQ(m.bytes(kCollision, 0x100), want);
    }
}

// Every cell of 0x00-0xAF is derived from its tile; the walls of the room's
// size overwrite what lies under them; rows 11-15 are left alone but for
// the walls.
TEST(RoomMaps, CollisionMapOfARoomBuild) {
    for (uint8_t group : {0, 2, 3, 4, 5, 7}) {
        SCOPED_TRACE(testing::Message() << "group " << int(group));
        const bool large = group >= 4;
        Machine m;
        tile_set(m);
        Bytes tiles(0xC0);
        for (size_t c = 0; c < tiles.size(); c++) tiles[c] = uint8_t(c * 7);
        m.ram(kTiles, tiles);
        m.ram(kCollision, lib::repeat(0x100, 0x33));
        m.ram(0xCDFF, {0x77});
        m.write(0xCC49, {group});
        m.map_wram_bank(2);
        const gbx::Result r = m.call(0x1569);
        ASSERT_TRUE(r.ok) << r.failure;
        // 40 T-cycles in, 56 a cell (the last 4 fewer), the walls (912
        // common, then 424 for a large room's row, 868 for a small room's row
        // and column) and 32 out: a room build is timed to the cycle.
        EXPECT_EQ(r.cycles, 40u + 0xB0 * 56 - 4 + 24 + 912 + (large ? 424u : 868u) + 32);
        EXPECT_EQ(m.byte(0xCDFF), 0x77) << "nothing below the collision map";
        const Bytes map = m.bytes(kCollision, 0x100);
        for (int c = 0; c < 0x100; c++) {
            const int row = c >> 4, column = c & 15;
            uint8_t want = c < 0xB0 ? uint8_t((c * 7) ^ 0x5A) : 0x33;
            if (row == 15 || (column == 15 && row <= 10)) want = 0xFF;
            if (large && row == 11) want = 0xFF;
            if (!large && (row == 8 || (column == 10 && row <= 10))) want = 0xFF;
            EXPECT_EQ(map[size_t(c)], want) << std::hex << "cell " << c;
        }
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
}

TEST(RoomMaps, TilesAndCollisionBytesByPosition) {
    Machine m;
    Bytes cells(0x100);
    for (int c = 0; c < 0x100; c++) cells[size_t(c)] = uint8_t(c + 1);
    m.ram(kTiles, cells);
    Bytes collision(0x100);
    collision[0x93] = 0x2B;
    m.ram(kCollision, collision);
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t y, x;         // of the record, or B and C for the position entries
        uint8_t dy, dx;       // B and C for func_1423
        uint8_t b, c, cell;   // the position read and its cell
    } cases[] = {
        {"tile at the position", 0x1435, 0x9F, 0x3C, 0, 0, 0x9F, 0x3C, 0x93},
        {"tile under the record", 0x1432, 0x9F, 0x3C, 0, 0, 0x9F, 0x3C, 0x93},
        {"tile at an offset", 0x1423, 0x10, 0x20, 0x05, 0xF8, 0x15, 0x18, 0x11},
        {"an offset past the top wraps to row 15", 0x1423, 0x02, 0x20, 0xFA, 0x00, 0xFC, 0x20, 0xF2},
        {"collision byte at the position", 0x14A5, 0x9F, 0x3C, 0, 0, 0x9F, 0x3C, 0x93},
        {"collision byte under the record", 0x149B, 0x9F, 0x3C, 0, 0, 0x9F, 0x3C, 0x93},
        {"a free cell", 0x14A5, 0x40, 0x40, 0, 0, 0x40, 0x40, 0x44},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const bool by_record = k.entry == 0x1432 || k.entry == 0x149B || k.entry == 0x1423;
        record_at(m, k.y, k.x);
        m.regs(0x77, by_record ? k.dy : k.y, by_record ? k.dx : k.x, 0xD4, 0x66, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        const bool tile = k.entry < 0x1440;
        EXPECT_EQ(m.cpu().b, k.b);
        EXPECT_EQ(m.cpu().c, k.c);
        EXPECT_EQ(m.cpu().hl, uint16_t((tile ? kTiles : kCollision) | k.cell));
        EXPECT_EQ(m.cpu().a, tile ? uint8_t(k.cell + 1) : collision[k.cell]);
        EXPECT_EQ(m.cpu().d, 0xD4);
        if (k.entry == 0x1432) {
            EXPECT_EQ(m.cpu().e, 0x4D);
        } else {
            EXPECT_EQ(m.cpu().e, 0x66);
        }
        if (!tile) {
            EXPECT_EQ(m.zf(), collision[k.cell] == 0);
            EXPECT_FALSE(m.cf());
        }
    }
}

// The offsets are added to a record's place without the carry found at
// entry, and the carry of y + B does not reach x + C.
TEST(RoomMaps, TileAtAnOffsetFromTheRecordOfL) {
    Machine m;
    Bytes cells(0x100);
    for (int c = 0; c < 0x100; c++) cells[size_t(c)] = uint8_t(c + 1);
    m.ram(kTiles, cells);
    m.ram(0xD44B, {0x20, 0x99, 0x30});
    m.regs(0x77, 0xF8, 0x05, 0xD4, 0x66, 0x00, 0x4B);
    m.flags(false, false, false, true);
    ASSERT_TRUE(m.run(0x1428));
    EXPECT_EQ(m.cpu().b, 0x18);
    EXPECT_EQ(m.cpu().c, 0x35);
    EXPECT_EQ(m.cpu().hl, 0xCF13);
    EXPECT_EQ(m.cpu().a, 0x14);
    EXPECT_EQ(m.cpu().de, 0xD466);
}

// A tile and its collision byte go in together and SVBK is left 0; the
// build-time copy changes only through its own entry, which keeps SVBK and
// the flags.
TEST(RoomMaps, SettingATileAndTheBuildTimeCopy) {
    for (uint8_t svbk : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "SVBK " << int(svbk));
        Machine m;
        tile_set(m);
        m.put_wram(3, 0xDF37, {0x11});
        m.map_wram_bank(svbk);
        m.regs(0xC4, 0x99, 0x37, 0x12, 0x34, 0x56, 0x78);
        ASSERT_TRUE(m.run(0x140A));
        EXPECT_EQ(m.byte(0xCF37), 0xC4);
        EXPECT_EQ(m.byte(0xCE37), 0xC4 ^ 0x5A);
        EXPECT_EQ(m.wram(3, 0xDF37, 1)[0], 0x11) << "the copy is not changed";
        EXPECT_EQ(m.cpu().a, 0xC4 ^ 0x5A);
        EXPECT_EQ(m.cpu().l, 0xC4 ^ 0x5A);
        EXPECT_EQ(m.cpu().b, 0xCE);
        EXPECT_EQ(m.cpu().h, 0xDB);
        EXPECT_EQ(m.cpu().de, 0x1234);
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";

        m.map_wram_bank(svbk);
        m.regs(0x00, 0x5E, 0x37, 0x12, 0x34, 0x56, 0x78);
        m.flags(true, false, true, true);
        ASSERT_TRUE(m.run(0x1414));
        EXPECT_EQ(m.wram(3, 0xDF37, 1)[0], 0x5E);
        EXPECT_EQ(m.wram_bank(), svbk == 0 ? 1 : svbk);
        EXPECT_EQ(m.cpu().b, 0xDF);
        EXPECT_EQ(m.cpu().c, 0x37);
        EXPECT_EQ(m.cpu().hl, 0x5678);
        EXPECT_TRUE(m.zf() && m.cf()) << "flags as found";
    }
}

// The tile a cell had when the room was built: carry for a quarter-solid
// tile (collision byte 0x01-0x0F); SVBK as found.
TEST(RoomMaps, BuildTimeTileOfACell) {
    struct Case {
        uint8_t collision;
        bool quarter;
    } cases[] = {{0x00, false}, {0x01, true}, {0x0F, true}, {0x10, false}, {0xFF, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "collision " << int(k.collision));
        Machine m;
        m.put_wram(3, 0xDF42, {0x9C});
        m.put_wram(3, 0xDB9C, {k.collision});
        m.map_wram_bank(5);
        m.regs(0x42, 0, 0, 0x12, 0, 0, 0);
        ASSERT_TRUE(m.run(0x15C5));
        EXPECT_EQ(m.cpu().a, 0x9C);
        EXPECT_EQ(m.cpu().e, 0x9C);
        EXPECT_EQ(m.cpu().l, 0x9C);
        EXPECT_EQ(m.cpu().b, k.collision);
        EXPECT_EQ(m.cpu().c, 0x42);
        EXPECT_EQ(m.cf(), k.quarter);
        EXPECT_EQ(m.wram_bank(), 5);
    }
}

// The highest cell of rows 0-11 holding a tile, then each lower one from
// the cell below the last match.
TEST(RoomMaps, TileSearchFindsEveryOccurrenceDownward) {
    Machine m;
    m.ram(kTiles, lib::repeat(0x100, 0x00));
    m.ram(0xCF23, {0x7E});
    m.ram(0xCF57, {0x7E});
    m.ram(0xCFB4, {0x6D}); // row 11 lies outside both room sizes
    m.ram(0xCFC5, {0x7E}); // past row 11: never looked at from the top
    struct Case {
        uint16_t entry, hl;
        uint8_t tile;
        bool found;
        uint16_t at;
    } cases[] = {
        {0x15BA, 0, 0x7E, true, 0xCF57}, {0x15BE, 0xCF56, 0x7E, true, 0xCF23}, {0x15BE, 0xCF22, 0x7E, false, 0xCF00},
        {0x15BA, 0, 0x6D, true, 0xCFB4}, {0x15BA, 0, 0x55, false, 0xCF00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " from " << k.hl);
        m.regs(k.tile, 0, 0, 0, 0, uint8_t(k.hl >> 8), uint8_t(k.hl));
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.zf(), k.found);
        EXPECT_EQ(m.cpu().hl, k.at);
        EXPECT_EQ(m.cpu().a, k.tile);
    }
    // Cell 0 is compared last, and A is kept there too.
    m.ram(kTiles, {0x7E});
    m.regs(0x7E, 0, 0, 0, 0, 0xCF, 0x22);
    ASSERT_TRUE(m.run(0x15BE));
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.cpu().hl, 0xCF00);
    EXPECT_EQ(m.cpu().a, 0x7E);
}

// The four neighbours in the order up, right, down, left, wrapping in the
// page: the first match gives its direction with Z.
TEST(RoomMaps, NeighbourSearchOrder) {
    struct Case {
        uint8_t cell;  // holding the tile
        uint8_t result;
    } cases[] = {{0xF5, 0}, {0x06, 1}, {0x15, 2}, {0x04, 3}, {0x33, 0xFF}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << "tile in " << int(k.cell));
        Machine m;
        m.ram(kTiles, lib::repeat(0x100, 0x01));
        m.ram(uint16_t(kTiles | k.cell), {0x2E});
        m.ram(0xCF05, {0x2E}); // the record's own cell does not count
        record_at(m, 0x0A, 0x5C);
        m.regs(0x2E, 0, 0, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(0x1444));
        EXPECT_EQ(m.cpu().a, k.result);
        EXPECT_EQ(m.zf(), k.result != 0xFF);
        EXPECT_EQ(m.cpu().e, 0x05);
        EXPECT_EQ(m.cpu().h, 0xCF);
        EXPECT_EQ(m.cpu().l, k.result == 0xFF ? 0x04 : k.cell) << "the last cell compared";
        EXPECT_EQ(m.hram(0xFF8B), 0x2E);
    }
    // Neighbours holding higher tiles leave a carry after each compare; the
    // next cell is E + its offset all the same.
    Machine m;
    m.ram(kTiles, lib::repeat(0x100, 0xFF));
    m.ram(0xCF06, {0x2E});
    record_at(m, 0x0A, 0x5C);
    m.regs(0x2E, 0, 0, 0xD4, 0, 0, 0);
    ASSERT_TRUE(m.run(0x1444));
    EXPECT_EQ(m.cpu().a, 1);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.cpu().l, 0x06);
}

// Marking the record's cell solid overwrites any byte and hands back the
// old one; the quarter it stands on reads any byte as a quarter byte.
TEST(RoomMaps, SolidMarkAndQuarterUnderTheRecord) {
    for (uint8_t old : {0x00, 0x25, 0xFF}) {
        Machine m;
        record_at(m, 0x28, 0x34);
        m.ram(0xCE23, {old});
        m.regs(0, 0, 0, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2070));
        EXPECT_EQ(m.byte(0xCE23), 0x0F);
        EXPECT_EQ(m.cpu().a, old);
        EXPECT_EQ(m.zf(), old == 0);
        EXPECT_EQ(m.cpu().hl, 0xCE23);
        EXPECT_EQ(m.cpu().bc, 0x2834);
    }
    // Rows 12-14 of the page are loader_scratch and cell_claim_table, not
    // the map: a record there leaves them alone. Row 11 and row 15 are the
    // map's walls and take the mark.
    struct Position {
        uint8_t y, x;
    } positions[] = {{0xBF, 0xF8}, {0xC0, 0x00}, {0xC8, 0x34}, {0xDF, 0x34},
                     {0xE0, 0x34}, {0xEF, 0xF8}, {0xF0, 0x00}, {0xFF, 0x34}};
    for (const Position& k : positions) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        const bool map = k.y < 0xC0 || k.y >= 0xF0;
        const uint16_t cell = uint16_t(kCollision | (k.y & 0xF0) | k.x >> 4);
        Machine m;
        record_at(m, k.y, k.x);
        m.ram(cell, {0x25});
        m.regs(0, 0, 0, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2070));
        EXPECT_EQ(m.byte(cell), map ? 0x0F : 0x25);
        EXPECT_EQ(m.cpu().a, 0x25);
        EXPECT_FALSE(m.zf());
        EXPECT_FALSE(m.cf());
        EXPECT_EQ(m.cpu().hl, cell);
        EXPECT_EQ(m.cpu().bc, uint16_t(k.y << 8 | k.x));
    }
    struct Case {
        uint8_t y, x, bit;
    } quarters[] = {{0x23, 0x44, 0}, {0x23, 0x4C, 1}, {0x2B, 0x44, 0}, {0x2B, 0x4C, 1}}; // 0x25: bits 2, 0
    for (const Case& k : quarters) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        Machine m;
        record_at(m, k.y, k.x);
        m.ram(0xCE24, {0x25});
        m.regs(0, 0, 0, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(0x1475));
        EXPECT_EQ(m.cpu().a, k.bit);
        EXPECT_EQ(m.zf(), k.bit == 0);
        EXPECT_FALSE(m.cf());
        EXPECT_EQ(m.cpu().hl, 0xCE24);
    }
    // 0x96 has the quarter bits 2 and 1: the rows differ as well as the
    // columns.
    for (const Case& k : {Case{0x23, 0x44, 0}, Case{0x23, 0x4C, 1}, Case{0x2B, 0x44, 1}, Case{0x2B, 0x4C, 0}}) {
        SCOPED_TRACE(testing::Message() << std::hex << "0x96 at " << int(k.y) << "," << int(k.x));
        Machine m;
        record_at(m, k.y, k.x);
        m.ram(0xCE24, {0x96});
        m.regs(0, 0, 0, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(0x1475));
        EXPECT_EQ(m.cpu().a, k.bit);
        EXPECT_EQ(m.zf(), k.bit == 0);
    }
}

// Solid or not at a position: the quarter bits below 0x10, the strips of
// the entry's pattern table above, Z set only after a pattern test that
// finds nothing solid.
TEST(CollisionTests, QuartersAndPatternsByTable) {
    enum { A = 1, B = 2, C = 4 }; // the tables that find the position solid
    struct Case {
        uint8_t byte, y, x;
        int solid;
    } cases[] = {
        {0x08, 0x23, 0x44, A | B | C}, // top-left quarter
        {0x08, 0x2B, 0x44, 0},
        {0x08, 0x23, 0x4C, 0},
        {0x01, 0x2F, 0x4F, A | B | C}, // bottom-right
        {0x0F, 0x28, 0x40, A | B | C},
        {0x00, 0x23, 0x44, 0},
        {0x12, 0x2F, 0x43, A | B | C}, // n 2 along x: pixels 0-3
        {0x12, 0x20, 0x44, 0},
        {0x3B, 0x2C, 0x40, A | B | C}, // n 11 along y: pixels 12-15
        {0x3B, 0x2B, 0x4F, 0},
        {0x2D, 0x21, 0x40, A | B | C}, // n 13: 0-1 and 12-15
        {0x2D, 0x22, 0x40, 0},
        {0x10, 0x20, 0x40, B},         // n 0
        {0x1C, 0x20, 0x40, B | C},     // n 12 at y offset 0
        {0x1C, 0x2E, 0x40, A | B | C},
        {0x11, 0x25, 0x46, C},         // n 1: table C all along x
        {0x14, 0x20, 0x40, C},         // n 4
        {0x19, 0x26, 0x40, C},         // n 9
        {0x16, 0x20, 0x4E, A | B | C}, // n 6 along x: pixels 12-15 too
        {0x16, 0x20, 0x47, 0},
        {0x17, 0x20, 0x40, 0},         // n 7: nowhere
        {0x1E, 0x27, 0x40, A | B | C}, // n 14 along y: everywhere
        {0x1F, 0x27, 0x40, B},         // n 15: only with table B
        {0xFF, 0x28, 0x48, B},         // the boundary byte
    };
    struct Entry {
        uint16_t address;
        int table;
        bool by_record, by_cell;
    } entries[] = {{0x14B5, A, true, false}, {0x14BF, A, false, false}, {0x14CA, A, false, true},
                   {0x14E6, B, true, false}, {0x14F0, B, false, false}, {0x1517, C, false, true}};
    for (const Case& k : cases)
        for (const Entry& e : entries) {
            SCOPED_TRACE(testing::Message() << std::hex << "byte " << int(k.byte) << " at " << int(k.y) << ","
                                            << int(k.x) << " entry " << e.address);
            Machine m;
            const uint8_t cell = uint8_t((k.y & 0xF0) | k.x >> 4);
            m.ram(uint16_t(kCollision | cell), {k.byte});
            record_at(m, k.y, k.x);
            m.regs(0, e.by_record ? 0 : k.y, e.by_record ? 0 : k.x, 0xD4, 0x3C, 0x77, e.by_cell ? cell : 0x00);
            m.flags(false, false, false, true); // a carry at entry reaches no offset
            ASSERT_TRUE(m.run(e.address));
            const bool solid = (k.solid & e.table) != 0;
            EXPECT_EQ(m.cf(), solid);
            EXPECT_EQ(m.zf(), k.byte >= 0x10 && !solid) << "Z after a pattern test that finds nothing";
            EXPECT_EQ(m.cpu().b, k.y);
            EXPECT_EQ(m.cpu().c, k.x);
            EXPECT_EQ(m.cpu().de, 0xD43C);
            if (k.byte < 0x10) {
                EXPECT_EQ(m.cpu().hl, uint16_t(kCollision | cell)) << "the cell, as read";
            }
        }
    // The test of a byte in A leaves the caller's HL after a quarter test.
    Machine m;
    m.regs(0x08, 0x23, 0x44, 0, 0, 0x12, 0x34);
    ASSERT_TRUE(m.run(0x14CD));
    EXPECT_TRUE(m.cf());
    EXPECT_EQ(m.cpu().hl, 0x1234);
}

// Every pattern byte of the three tables along its axis, strip by strip;
// the other coordinate does not matter.
TEST(CollisionTests, EveryPatternOfEveryTable) {
    const uint8_t tables[3][16] = {
        {0x00, 0xC3, 0x03, 0xC0, 0x00, 0xC3, 0xC3, 0x00, 0x00, 0xC3, 0x03, 0xC0, 0xC0, 0xC1, 0xFF, 0x00},
        {0xFF, 0xC3, 0x03, 0xC0, 0x00, 0xC3, 0xC3, 0x00, 0x00, 0xC3, 0x03, 0xC0, 0xC1, 0xC1, 0xFF, 0xFF},
        {0x00, 0xFF, 0x03, 0xC0, 0xC3, 0xC3, 0xC3, 0x00, 0x00, 0xFF, 0x03, 0xC0, 0xC1, 0xC1, 0xFF, 0x00},
    };
    const uint16_t entries[3] = {0x14BF, 0x14F0, 0x1517}; // tables A, B, C
    for (int t = 0; t < 3; t++)
        for (uint8_t n = 0; n < 16; n++) {
            SCOPED_TRACE(testing::Message() << "table " << char('A' + t) << " n " << int(n));
            Machine m;
            m.ram(uint16_t(kCollision | 0x34), {uint8_t(0x50 | n)});
            for (uint8_t p = 0; p < 16; p++) {
                const uint8_t y = n < 8 ? uint8_t(0x30 | (p * 5 & 0x0F)) : uint8_t(0x30 | p);
                const uint8_t x = n < 8 ? uint8_t(0x40 | p) : uint8_t(0x40 | (p * 5 & 0x0F));
                m.regs(0, y, x, 0xD4, 0x3C, 0x77, 0x34);
                ASSERT_TRUE(m.run(entries[t]));
                EXPECT_EQ(m.cf(), (tables[t][n] >> (p >> 1) & 1) != 0) << "pixel " << int(p);
            }
        }
}

} // namespace
