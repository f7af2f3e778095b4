// Room records and tile bookkeeping: the byte-pair lookups on lists of the
// test's own and on the kernel's tables, the hazard under a record, the
// bookkeeping of a changed tile (points, room flags, opened sides with and
// without a section), the 0xF1 collision fix-up, and the three small records.
#include "kernel_rooms.h"

namespace {

using namespace kr;

// The word at C514, entry 2 of the table at C510, holds 00 C5 with the low byte first, so a lookup
// by map_group 2 lands in this list.
constexpr uint16_t kList = 0xC500;

// The key goes into A or E, whichever the entry point reads, and the other register holds 0x99, so
// a routine that used the wrong one would miss its pair. `value` is what A holds afterwards. `hl`
// is where the search stopped: one past the value on a hit, one past the end byte on a miss. In
// the list at C500, key 0x20 sits at C502 and its value at C503, giving C504; a miss reads the
// zero at C504, giving C505.
struct LookupCase {
    const char* what;
    uint16_t entry;
    uint8_t a, e;
    uint8_t map_group, room_type;
    bool found;
    uint8_t value;
    uint16_t hl;
};

// The entry points differ in how the list is chosen. 1DC4 takes the list itself in HL and the key
// in E. 1DBC takes a word table in HL, picks the list by map_group and has its key in A. 1DDD does
// the same by room_type, and 1DDE is that lookup with the key in E.
TEST(RoomRecords, BytePairLookups) {
    // C500: [10 20][20 33][00]: a value equal to a key is not a key.
    // C510: word table by map_group whose group 2 names C500.
    const std::vector<LookupCase> cases = {
        {"found after a value that looks like the key", 0x1DC4, 0x99, 0x20, 0, 0, true, 0x33, 0xC504},
        {"the first pair", 0x1DC4, 0x99, 0x10, 0, 0, true, 0x20, 0xC502},
        {"not listed: the end byte", 0x1DC4, 0x99, 0x30, 0, 0, false, 0, 0xC505},
        {"key 0 never matches", 0x1DC4, 0x99, 0x00, 0, 0, false, 0, 0xC505},
        {"by map_group", 0x1DBC, 0x20, 0x99, 2, 0, true, 0x33, 0xC504},
        {"by room_type: the points of tile 0x39 in type 4", 0x1DDD, 0x39, 0x99, 0, 4, true, 0x64, 0x11B5},
        {"type 1 shares the tail of type 0's list", 0x1DDD, 0xE2, 0x99, 0, 1, true, 0x32, 0x119B},
        {"type 1 does not see the head", 0x1DDD, 0xC6, 0x99, 0, 1, false, 0, 0x11A0},
        {"type 5 lists nothing", 0x1DDD, 0x30, 0x99, 0, 5, false, 0, 0x11BA},
        {"the key already in E", 0x1DDE, 0x99, 0x31, 0, 3, true, 0x64, 0x11A4},
    };
    for (const LookupCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kList, {0x10, 0x20, 0x20, 0x33, 0x00});
        m.ram(0xC510, {0, 0, 0, 0, 0x00, 0xC5});
        m.ram(0xCC49, {k.map_group});
        m.ram(0xCC4F, {k.room_type});
        // The lookups by room_type run on tile_points_table at 1187, so their expected HL values
        // are ROM addresses. Type 4's list starts at 11A9; tile 0x39 is its sixth pair, at 11B3,
        // so HL ends at 11B5.
        uint16_t hl = k.entry == 0x1DC4 ? kList : k.entry == 0x1DBC ? 0xC510 : 0x1187;
        m.regs(k.a, 0x11, 0x22, 0xD4, k.e, uint8_t(hl >> 8), uint8_t(hl));
        // Carry goes in as the opposite of the expected result, so a routine that left it
        // untouched would fail.
        m.flags(false, false, false, !k.found);
        ASSERT_TRUE(m.run(k.entry));
        const GBContext& x = m.cpu();
        EXPECT_EQ(x.f_c, k.found) << "carry";
        if (!k.found) {
            EXPECT_EQ(x.f_z, 1) << "Z";
        }
        EXPECT_EQ(x.a, k.value);
        EXPECT_EQ(x.hl, k.hl);
        EXPECT_EQ(x.e, k.entry == 0x1DC4 || k.entry == 0x1DDE ? k.e : k.a) << "E = the key";
        EXPECT_EQ(x.bc, 0x1122);
        EXPECT_EQ(x.d, 0xD4);
    }
}

// The kernel's three tables by room type, pair by pair through the lookup:
// every listed tile with its value, and tile 0x01, listed nowhere, not found.
TEST(RoomRecords, TablesByRoomType) {
    using Pairs = std::vector<std::pair<uint8_t, uint8_t>>;
    auto tiles = [](std::initializer_list<int> keys, uint8_t value, Pairs& out) {
        for (int k : keys) out.push_back({uint8_t(k), value});
    };
    // Both ends are included. The counter is an int, so even a range ending at 0xFF would stop
    // instead of wrapping to 0.
    auto range = [](int first, int last, uint8_t value, Pairs& out) {
        for (int k = first; k <= last; k++) out.push_back({uint8_t(k), value});
    };
    // The index into by_type is the room type. An entry left empty, such as type 2, stands for a
    // list with no pairs.
    struct Table {
        const char* name;
        uint16_t address;
        Pairs by_type[6];
    } tables[3] = {{"hazard_tile_table", 0x23C3, {}}, {"tile_points_table", 0x1187, {}}, {"tile_change_flag_table", 0x1152, {}}};
    Pairs* h = tables[0].by_type;
    tiles({0xF3}, 0x02, h[0]), tiles({0xFD, 0xFE, 0xFF, 0xD1, 0xD2, 0xD3, 0xD4}, 0x01, h[0]), range(0x7B, 0x7F, 0x04, h[0]);
    tiles({0xF3, 0xF4}, 0x02, h[1]), range(0x7B, 0x7F, 0x04, h[1]), range(0xC0, 0xCF, 0x04, h[1]);
    // Types 3 and 4 get the same pairs because their words name one list, at 2419.
    for (int t : {3, 4}) {
        range(0xF3, 0xF7, 0x02, h[t]), range(0x48, 0x4B, 0x02, h[t]), tiles({0xD0}, 0x42, h[t]);
        range(0x61, 0x65, 0x04, h[t]), tiles({0xFD}, 0x01, h[t]);
    }
    range(0x0C, 0x0E, 0x04, h[5]), range(0x1A, 0x1F, 0x01, h[5]);
    Pairs* p = tables[1].by_type;
    tiles({0xC6, 0xC2, 0xE3, 0xE2}, 0x32, p[0]), tiles({0xCB, 0xC5}, 0x1E, p[0]);
    tiles({0xE2}, 0x32, p[1]), tiles({0xCB, 0xC5}, 0x1E, p[1]);
    range(0x30, 0x33, 0x64, p[3]);
    range(0x30, 0x33, 0x32, p[4]), range(0x38, 0x3B, 0x64, p[4]);
    // The bookkeeping cases further down show what these values lead to. 0x00, 0x02 and 0x07 set
    // bits 0, 2 and 7 of the room's flag byte. 0x44 and 0x4C open the right and left side on page
    // C8. 0x80, 0x84, 0x88 and 0x8C open up, right, down and left.
    Pairs* f = tables[2].by_type;
    tiles({0xC6, 0xC1, 0xC2, 0xE3, 0xE2, 0xCB, 0xC5}, 0x07, f[0]);
    tiles({0xE2, 0xCB, 0xC5}, 0x07, f[1]);
    f[3] = {{0x30, 0x00}, {0x31, 0x44}, {0x32, 0x02}, {0x33, 0x4C}};
    f[4] = {{0x30, 0x80}, {0x31, 0x84}, {0x32, 0x88}, {0x33, 0x8C}, {0x38, 0x80}, {0x39, 0x84}, {0x3A, 0x88}, {0x3B, 0x8C}};
    for (const Table& t : tables) {
        for (uint8_t type = 0; type < 6; type++) {
            Pairs pairs = t.by_type[type];
            // The absent tile is appended to each list, so a type without pairs still gets one
            // lookup.
            pairs.push_back({0x01, 0x00});
            for (const auto& [tile, value] : pairs) {
                SCOPED_TRACE(::testing::Message() << t.name << " type " << int(type) << " tile " << std::hex << int(tile));
                Machine m;
                m.ram(0xCC4F, {type});
                m.regs(tile, 0x11, 0x22, 0xD4, 0x33, uint8_t(t.address >> 8), uint8_t(t.address));
                ASSERT_TRUE(m.run(0x1DDD));
                // Carry has to decide here, since A cannot: tile 0x30 of type 3 in
                // tile_change_flag_table is listed with value 0x00, the same A that a miss leaves.
                EXPECT_EQ(m.cpu().f_c, tile != 0x01) << "found";
                EXPECT_EQ(m.cpu().a, value);
            }
        }
    }
}

// The word tables by room type, whole: the lists that are empty must name an
// end byte of their own, which no lookup of a listed tile can show.
TEST(RoomRecords, ListWordsByRoomType) {
    struct Table {
        const char* name;
        uint16_t address;
        std::vector<uint16_t> words;
    };
    const std::vector<Table> tables = {
        {"tile_change_flag_table", 0x1152, {0x115E, 0x1166, 0x116C, 0x116D, 0x1176, 0x1186}},
        {"tile_points_table", 0x1187, {0x1193, 0x1199, 0x119F, 0x11A0, 0x11A9, 0x11B9}},
        {"hazard_tile_table", 0x23C3, {0x23CF, 0x23EA, 0x2418, 0x2419, 0x2419, 0x243A}},
    };
    Machine m;
    // The qualified name selects the base class's two-argument rom, which reads a byte; the
    // three-argument rom used in later tests puts bytes there.
    const auto rom = [&m](uint16_t address) { return m.gbx::Machine::rom(0, address); };
    for (const Table& t : tables) {
        SCOPED_TRACE(t.name);
        std::vector<uint16_t> words;
        for (size_t i = 0; i < t.words.size(); i++) {
            const uint16_t at = uint16_t(t.address + 2 * i);
            // Words are stored low byte first: 5E 11 at 1152 gives 0x115E.
            words.push_back(uint16_t(rom(at) | rom(uint16_t(at + 1)) << 8));
        }
        EXPECT_EQ(words, t.words);
        // Type 2's word names the zero that ends type 1's list. In tile_points_table, type 1
        // starts at 1199 and has three pairs, so its end byte is at 119F, which is type 2's word.
        EXPECT_EQ(rom(t.words[2]), 0) << "type 2 lists nothing";
        // hazard_tile_table is left out because its type 5 has pairs of its own. In the other two
        // tables, type 5 names the end byte of type 4's list: 11A9 plus eight pairs is 11B9.
        if (t.address != 0x23C3) {
            EXPECT_EQ(rom(t.words[5]), 0) << "type 5 lists nothing";
        }
    }
}

// `hazard` is the expected carry and `bits` the expected A. The two are separate because A can be
// nonzero without a hazard: a record in the air with z 0xF0 leaves 0x80, the sign bit, with carry
// clear.
struct HazardCase {
    const char* what;
    uint16_t entry;
    uint8_t room_type, tile, z;
    bool hazard;
    uint8_t bits;
};

TEST(RoomRecords, HazardUnderTheRecord) {
    const std::vector<HazardCase> cases = {
        {"water in type 0", 0x21CB, 0, 0xFD, 0, true, 0x01},
        {"z 1 is on the ground: only the sign counts", 0x21CB, 0, 0xFD, 0x01, true, 0x01},
        {"a hole in type 0", 0x21CB, 0, 0xF3, 0x10, true, 0x02},
        {"the last of type 0's list", 0x21CB, 0, 0x7F, 0, true, 0x04},
        {"the last of type 1's list", 0x21CB, 1, 0xCF, 0, true, 0x04},
        {"type 2 has no hazards", 0x21CB, 2, 0xF3, 0, false, 0},
        {"0xD0 in type 3", 0x21CB, 3, 0xD0, 0, true, 0x42},
        {"type 4 shares type 3's list", 0x21CB, 4, 0xD0, 0, true, 0x42},
        {"the end of type 3's list", 0x21CB, 4, 0xFD, 0, true, 0x01},
        {"type 5", 0x21CB, 5, 0x1F, 0, true, 0x01},
        {"a plain tile", 0x21CB, 0, 0x00, 0, false, 0},
        {"nothing under a record in the air", 0x21CB, 0, 0xFD, 0xF0, false, 0x80},
        {"without the height test", 0x21D4, 0, 0xFD, 0xF0, true, 0x01},
    };
    for (const HazardCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // Together with 0xD2 in D this names the record at D240, whose y, x and z are at offsets
        // 0x0B, 0x0D and 0x0F.
        m.write(0xFFAC, {0x40});
        m.ram(0xD24B, {0x48});        // y: 5 below is row 0x4D
        m.ram(0xD24D, {0x36});        // x
        m.ram(0xD24F, {k.z});
        // The point tested is y + 5 = 0x4D and x = 0x36. Their high digits give row 4 and column
        // 3, so the tile comes from cell 0x43 of the map at CF00.
        m.ram(0xCF43, {k.tile});
        m.ram(0xCC4F, {k.room_type});
        m.regs(0x77, 0x11, 0x22, 0xD2, 0x33, 0x44, 0x55);
        m.flags(false, false, false, !k.hazard);
        ASSERT_TRUE(m.run(k.entry));
        const GBContext& x = m.cpu();
        EXPECT_EQ(x.f_c, k.hazard);
        EXPECT_EQ(x.a, k.bits);
        if (k.z == 0xF0 && k.entry == 0x21CB) {
            EXPECT_EQ(x.f_z, 0) << "NZ in the air";
        }
        // A = 0x80 marks the air case, for which no point is expected in BC. None of the hazard
        // values used here is 0x80, so the other cases do get this check.
        if (x.a != 0x80) {
            EXPECT_EQ(x.bc, 0x4D36) << "the point looked at";
        }
        EXPECT_EQ(x.d, 0xD2);
    }
}

// A run of bytes at one address, used both to set memory up and to state what it must hold
// afterwards.
struct Bytes {
    uint16_t address;
    std::vector<uint8_t> bytes;
};

// `before` is laid over the common room set-up, so a case may replace the group, room or section
// bytes. `after` also names bytes that must remain 0, which shows that a flag did not land on
// another page as well.
struct ChangeCase {
    const char* what;
    uint8_t room_type, tile;
    std::vector<Bytes> before;
    std::vector<Bytes> after;
    uint16_t points; // tile_points after, from 0x0100
};

// Room 0x12 of group 0 with no section, of type `room_type`, in a floor
// whose position p holds room p + 7.
void tile_change_room(Machine& m, uint8_t room_type) {
    m.ram(0xCC49, {0x00});
    m.ram(0xCC4C, {0x12});
    m.ram(0xCC4F, {room_type});
    // 0xFF here means no section. The section cases overwrite it with 0x00 and add their position
    // at CC56 and their flag page at CC59.
    m.ram(0xCC55, {0xFF});
    // The offset of 7 keeps a position from passing for a room number. Position 0x1A holds room
    // 0x21, whose flags are at C921 when the page is C9. Rows are 8 wide, so the room above is at
    // position 0x12, room 0x19, and the one below at 0x22, room 0x29.
    std::vector<uint8_t> grid(0x40);
    for (size_t i = 0; i < grid.size(); i++) grid[i] = uint8_t(i + 7);
    m.wram(2, 0xDC40, grid);
}

// An opened side is one bit in this room's byte, paired with the opposite bit in the neighbour's:
// 0x01 up with 0x04 down, 0x02 right with 0x08 left. Bits already there survive, so 0x10 becomes
// 0x12 when the right side opens. Type 3 finds its neighbour by room number plus or minus 1, in
// one byte, so 0xFF leads to 0x00. Type 4 without a section marks this room alone.
TEST(RoomRecords, TileChangeBookkeeping) {
    // Map group 0 (flags on page C7), room 0x12, no section unless a case sets one.
    const std::vector<ChangeCase> cases = {
        {"type 3 tile 0x30: bit 0 of the room's flags and 0x64 points", 3, 0x30, {{0xC712, {0x40}}},
         {{0xC712, {0x41}}}, 0x0164},
        {"type 3 tile 0x31: right side here, left side next door, page C8", 3, 0x31, {{0xC812, {0x10}}},
         {{0xC812, {0x12}}, {0xC813, {0x08}}, {0xC712, {0x00}}}, 0x0164},
        {"type 3 tile 0x31, both sides open already: the bytes kept", 3, 0x31, {{0xC812, {0x12, 0x18}}},
         {{0xC812, {0x12, 0x18}}}, 0x0164},
        {"type 3 tile 0x33: left side here, right side on the left", 3, 0x33, {},
         {{0xC812, {0x08}}, {0xC811, {0x02}}}, 0x0164},
        {"type 3 tile 0x31 in room 0xFF: the neighbour wraps to 0", 3, 0x31, {{0xCC4C, {0xFF}}},
         {{0xC8FF, {0x02}}, {0xC800, {0x08}}}, 0x0164},
        {"type 4 tile 0x31: an opened right side", 4, 0x31, {}, {{0xC712, {0x02}}, {0xC812, {0x00}}}, 0x0132},
        {"type 4 tile 0x31, the side open already: the byte kept", 4, 0x31, {{0xC712, {0x12}}}, {{0xC712, {0x12}}},
         0x0132},
        {"type 4 tile 0x38 in a section, both sides open already: the bytes kept", 4, 0x38,
         {{0xCC55, {0x00}}, {0xCC56, {0x1A}}, {0xCC57, {0x01}}, {0xCC59, {0xC9}}, {0xC921, {0x41}}, {0xC919, {0x24}}},
         {{0xC921, {0x41}}, {0xC919, {0x24}}}, 0x0164},
        {"type 3 tile 0x30 in group 5: page CA, the bit set already", 3, 0x30, {{0xCC49, {0x05}}, {0xCA12, {0x41}}},
         {{0xCA12, {0x41}}, {0xC712, {0x00}}}, 0x0164},
        {"type 4 tile 0x38 in a section: up here, down in the room above", 4, 0x38,
         {{0xCC55, {0x00}}, {0xCC56, {0x1A}}, {0xCC57, {0x01}}, {0xCC59, {0xC9}}},
         {{0xC921, {0x01}}, {0xC919, {0x04}}, {0xC712, {0x00}}}, 0x0164},
        {"type 4 tile 0x32 in a section: down here, up in the room below", 4, 0x32,
         {{0xCC55, {0x00}}, {0xCC56, {0x1A}}, {0xCC57, {0x01}}, {0xCC59, {0xC9}}},
         {{0xC921, {0x04}}, {0xC929, {0x01}}, {0xC712, {0x00}}}, 0x0132},
        {"type 4 tile 0x39 in a section: right here, left in the room to the right", 4, 0x39,
         {{0xCC55, {0x00}}, {0xCC56, {0x1A}}, {0xCC57, {0x01}}, {0xCC59, {0xC9}}},
         {{0xC921, {0x02}}, {0xC922, {0x08}}, {0xC712, {0x00}}}, 0x0164},
        {"type 4 tile 0x3B in a section: left here, right in the room to the left", 4, 0x3B,
         {{0xCC55, {0x00}}, {0xCC56, {0x1A}}, {0xCC57, {0x01}}, {0xCC59, {0xC9}}},
         {{0xC921, {0x08}}, {0xC920, {0x02}}, {0xC712, {0x00}}}, 0x0164},
        {"type 0 tile 0xC6: bit 7 and 0x32 points", 0, 0xC6, {}, {{0xC712, {0x80}}}, 0x0132},
        {"type 0 tile 0xC1: bit 7, no points", 0, 0xC1, {}, {{0xC712, {0x80}}}, 0x0100},
        {"type 0 tile 0xE2, from the shared tails", 0, 0xE2, {}, {{0xC712, {0x80}}}, 0x0132},
        {"type 1 tile 0xCB: 0x1E points", 1, 0xCB, {}, {{0xC712, {0x80}}}, 0x011E},
        {"type 2 keeps nothing", 2, 0x30, {}, {{0xC712, {0x00}}, {0xC812, {0x00}}}, 0x0100},
        {"points stop at 0xFFFF", 3, 0x32, {{0xC65C, {0xF0, 0xFF}}}, {{0xC712, {0x04}}}, 0xFFFF},
    };
    for (const ChangeCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        tile_change_room(m, k.room_type);
        // The points start at 0x0100, low byte first, so an untouched total differs from a cleared
        // one. The limit case replaces this with 0xFFF0; adding 0x64 would pass 0xFFFF, so the
        // total stops there.
        m.ram(0xC65C, {0x00, 0x01});
        // These writes must come after the common set-up, or it would overwrite the section, group
        // and room that a case chooses.
        for (const Bytes& b : k.before) m.ram(b.address, b.bytes);
        m.regs(k.tile, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x111F));
        for (const Bytes& b : k.after) EXPECT_EQ(m.bytes(b.address, b.bytes.size()), b.bytes) << std::hex << b.address;
        EXPECT_EQ(m.word(0xC65C), k.points) << "tile_points";
        // The floor's grid lies in WRAM bank 2, so a lookup in a section has to switch banks and
        // put bank 1 back.
        EXPECT_EQ(m.cpu().wram_bank, 1) << "WRAM bank 1 at D000 again";
    }
}

// What the bookkeeping leaves in HL, by the path a tile takes: the byte it
// set last, or the side record it read.
TEST(RoomRecords, TileChangeLeavesHL) {
    struct Case {
        const char* what;
        uint8_t room_type, tile;
        std::vector<Bytes> before;
        uint16_t hl;
    };
    const std::vector<Case> cases = {
        {"the room's flag byte", 3, 0x30, {}, 0xC712},
        {"an opened side without a section: the room's flag byte", 4, 0x31, {}, 0xC712},
        {"an opened side in a section: the neighbour's byte", 4, 0x38,
         {{0xCC55, {0x00}}, {0xCC56, {0x1A}}, {0xCC57, {0x01}}, {0xCC59, {0xC9}}}, 0xC919},
        {"side bits on page C8: the neighbour's bit in room_side_table", 3, 0x31, {}, 0x11F2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        tile_change_room(m, k.room_type);
        for (const Bytes& b : k.before) m.ram(b.address, b.bytes);
        // HL goes in as 0x4455, a value no case expects, so a match has to come from the routine.
        m.regs(k.tile, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x111F));
        EXPECT_EQ(m.cpu().hl, k.hl);
    }
}

// `remembered` is the position kept at CCB9 of the cell whose collision byte was cleared, with 0
// for none. The last byte fields are what CCB9 and the collision bytes of cells 0x45 and 0x46 hold
// afterwards.
struct FixupCase {
    const char* what;
    uint8_t remembered, player_tile, position;
    uint8_t remembered_after, collision_45, collision_46;
    // -1 means the row does not check the register. It lies outside both register ranges, so 0
    // remains usable as an expected value.
    int a = -1, bc = -1; // what is left in A and BC, where a row names them
};

// A row is one call with a given memory of the last cell. Stepping on clears the cell's collision
// byte and remembers its position, standing there changes nothing, and stepping off writes the
// byte back and forgets the position.
TEST(RoomRecords, CollisionFixupUnderTileF1) {
    const std::vector<FixupCase> cases = {
        {"stepping onto 0xF1 clears its collision byte", 0, 0xF1, 0x45, 0x45, 0x00, 0x06},
        {"other tiles are left alone", 0, 0x10, 0x45, 0, 0x05, 0x06},
        {"standing on the cell keeps it cleared", 0x45, 0xF1, 0x45, 0x45, 0x05, 0x06},
        {"stepping off restores it from the cell's tile now", 0x45, 0x10, 0x46, 0, 0x0F, 0x06},
        {"another tile: A is left holding it", 0, 0x10, 0x45, 0, 0x05, 0x06, 0x10},
        // 0x46 shares no bit with B (0x11) or with L (0xB9).
        {"standing on cell 0x46 keeps it cleared, A the position", 0x46, 0xF1, 0x46, 0x46, 0x05, 0x06, 0x46},
        {"stepping off: BC at the restored collision byte, A = 0", 0x45, 0x10, 0x46, 0, 0x0F, 0x06, 0x00, 0xCE45},
    };
    for (const FixupCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCCB9, {k.remembered});
        m.ram(0xCCB4, {k.player_tile});
        m.ram(0xCCB3, {k.position});
        // Cell 0x45 starts at 0x05 even in the row that stands on it, so a second clearing would
        // show up as 0x00.
        m.ram(0xCE45, {0x05, 0x06});
        // Tile 0x22 has collision byte 0x0F, unlike the 0x05 already in place. Getting 0x0F after
        // stepping off shows that the byte is looked up from the present tile.
        m.ram(0xCF45, {0x22});        // the tile has changed since the character stepped on
        m.wram(3, 0xDB22, std::vector<uint8_t>{0x0F});    // the collision byte of tile 0x22
        m.regs(0x77, 0x11, 0x22, 0xD0, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(0x1213));
        EXPECT_EQ(m.byte(0xCCB9), k.remembered_after);
        EXPECT_EQ(m.bytes(0xCE45, 2), (std::vector<uint8_t>{k.collision_45, k.collision_46}));
        EXPECT_EQ(m.cpu().de, 0xD033);
        if (k.a >= 0) {
            EXPECT_EQ(m.cpu().a, k.a) << "A";
        }
        if (k.bc >= 0) {
            EXPECT_EQ(m.cpu().bc, k.bc) << "BC";
        }
        // The collision bytes by tile lie in WRAM bank 3, so the restoring path must map bank 1
        // again before it returns.
        EXPECT_EQ(m.cpu().wram_bank, 1) << "WRAM bank 1 at D000 again";
    }
}

// A record is four bytes: the value for E, the room, then B and C. The list ends with 0xFF in the
// first place, and a room not found gives E = 0xFF, B = 0x28, C = 0x00.
TEST(RoomRecords, HiddenObjectRecord) {
    struct Case {
        uint8_t room;
        uint8_t e, b, c;
    };
    // Room 7 is listed twice and the first record must win. Room 9 appears just past the end byte,
    // so a search that ran on would return 1 and 2 in B and C.
    for (const Case& k : std::vector<Case>{{7, 0x34, 0xCC, 0xDD}, {5, 0x12, 0xAA, 0x07}, {9, 0xFF, 0x28, 0x00}}) {
        SCOPED_TRACE(int(k.room));
        Machine m;
        // Group 3's word in the table of lists, pointing the lookup at 6000.
        m.rom(0x15, 0x4F6C + 2 * 3, {0x00, 0x60});
        // The first record's last two bytes would read as a record of room 7.
        m.rom(0x15, 0x6000, {0x12, 5, 0xAA, 0x07, 0x34, 7, 0xCC, 0xDD, 0x56, 7, 0xEE, 0xFF, 0xFF, 9, 1, 2});
        m.ram(0xCC49, {3});
        m.ram(0xCC4C, {k.room});
        m.ram(0xC62B, std::vector<uint8_t>(13, 0xEE)); // respawn_record, the routine after this one
        m.regs(0x77, 0x11, 0x22, 0xD4, 0x33, 0x44, 0x55);
        m.watch("rst_18");
        ASSERT_TRUE(m.run(0x109A));
        for (const Call& c : m.calls_of("rst_18")) {
            EXPECT_EQ(c.shadow, 0x15) << "bank 0x15 mapped the game's way, shadow first";
            EXPECT_EQ(c.rom_bank, 0x15);
        }
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.e, x.b, x.c}), (std::vector<int>{k.e, k.b, k.c})) << "E B C";
        EXPECT_EQ(x.d, 0xD4);
        EXPECT_EQ(m.shadow_bank(), kCallerBank);
        EXPECT_EQ(m.mapped_bank(), kCallerBank);
        EXPECT_EQ(m.bytes(0xC62B, 13), std::vector<uint8_t>(13, 0xEE)) << "respawn_record";
    }
}

// The groups' lists as the image has them: the words, group 0's first
// record, and each list's end after its count of records. The records the
// image lacks are brought here, all of another room; read from a wrong
// place, the lookup would find the room: the byte after each end, a list
// one byte off, and a page past the lists of groups 5-7.
TEST(RoomRecords, HiddenObjectRecordsOfTheImage) {
    {
        SCOPED_TRACE("group 0's first record");
        Machine m;
        m.ram(0xCC49, {0});
        m.ram(0xCC4C, {0xF5});
        ASSERT_TRUE(m.run(0x109A));
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.e, x.b, x.c}), (std::vector<int>{0x11, 0x28, 0x03})) << "E B C";
    }
    struct List {
        uint16_t at;
        int records;
    };
    // The entries follow the map groups. Each end byte comes right after the last record: 4F7C
    // plus 8 records of 4 bytes is 4F9C, and the next list starts at 4F9D. Groups 2 and 3 share a
    // list, and groups 6 and 7 name the end byte of group 5's list, as 5098 + 4 * 36 = 5128.
    const List lists[] = {{0x4F7C, 8}, {0x4F9D, 2}, {0x4FA6, 2}, {0x4FA6, 2},
                          {0x4FAF, 58}, {0x5098, 36}, {0x5128, 0}, {0x5128, 0}};
    constexpr uint8_t kRoom = 0x42;
    for (uint8_t group = 0; group < 8; group++) {
        SCOPED_TRACE(int(group));
        Machine m;
        for (const List& l : lists) {
            // Group 0's first record keeps the image's own bytes, hence the start at 1. The
            // records written have 0x43 in the room's place and kRoom in the other three, so a
            // correctly aligned search passes them and a shifted one finds a match.
            for (int i = l.at == 0x4F7C ? 1 : 0; i < l.records; i++)
                m.rom(0x15, uint16_t(l.at + 4 * i), {kRoom, 0x43, kRoom, kRoom});
        }
        for (uint16_t at : {0x5129, 0x5198, 0x5228}) m.rom(0x15, at, {kRoom, kRoom});
        m.ram(0xCC49, {group});
        m.ram(0xCC4C, {kRoom});
        ASSERT_TRUE(m.run(0x109A));
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.e, x.b, x.c}), (std::vector<int>{0xFF, 0x28, 0x00})) << "E B C";
    }
}

TEST(RoomRecords, RespawnAndPositionCopies) {
    Machine m;
    m.ram(0xCC49, {0x02});
    m.ram(0xCC4C, {0x3C});
    m.ram(0xCC4E, {0x01});
    m.ram(0xD008, {0x06});
    m.ram(0xD00B, {0x58});
    m.ram(0xD00D, {0x70});
    m.ram(0xCC40, {0xA1, 0xA2, 0xA3, 0xA4, 0xA5});
    m.ram(0xCC48, {0xD1});
    // C635 is offset 0x0A of the record at C62B. The routine skips that byte, so the 0xEE must
    // reappear between the copy of CC48 and the last two bytes, which come from CC43 and CC44.
    m.ram(0xC635, {0xEE});
    ASSERT_TRUE(m.run(0x10CE));
    EXPECT_EQ(m.bytes(0xC62B, 13),
              (std::vector<uint8_t>{0x02, 0x3C, 0x01, 0x06, 0x58, 0x70, 0xA1, 0xA2, 0xA3, 0xD1, 0xEE, 0xA4, 0xA5}));
    EXPECT_EQ(m.cpu().hl, 0xC637) << "the record's last byte";

    // CC48 still holds 0xD1, and this copy reads its object from that page. The respawn record
    // above took its direction, y and x from page D0 although CC48 was the same.
    m.ram(0xD108, {0x02});
    m.ram(0xD10B, {0x33});
    m.ram(0xD10D, {0x44});
    m.flags(true, true, true, true);
    ASSERT_TRUE(m.run(0x1108));
    EXPECT_EQ(m.bytes(0xCC3D, 3), (std::vector<uint8_t>{0x33, 0x44, 0x02})) << "y, x, direction";
    const GBContext& x = m.cpu();
    EXPECT_TRUE(x.f_z && x.f_n && x.f_h && x.f_c) << "the flags are the caller's";
    EXPECT_EQ(x.hl, 0xD108) << "the direction's byte";
}

} // namespace
