// Sections, exits and tracked rooms: the section set-up with its floor grids,
// the last place remembered, the room a screen-edge exit leads into with the
// five rooms of their own, and the tracked rooms of group 0.
#include "room_setup.h"

namespace {

using namespace rs;

// A floor grid of bank 0x01: 64 room numbers, all 0 but the cells given.
void grid(Machine& m, int g, std::initializer_list<std::pair<int, int>> cells) {
    Bytes b(64, 0);
    for (auto [cell, room] : cells) b[size_t(cell)] = uint8_t(room);
    m.rom(1, uint16_t(0x4F41 + 64 * g), b);
}

TEST(Sections, SetUp) {
    struct Case {
        uint8_t section, room, properties;
        int floor, cell;
        uint16_t copied;     // bytes of floor grids copied
        uint8_t visited;     // section_floors_visited byte of the section
    } cases[] = {
        {4, 0x81, 0x08, 2, 35, 3 * 64, 0x04}, // the entrance, on the section's third grid
        {4, 0x85, 0x28, 0, 9, 3 * 64, 0x00},  // properties bit 5: no floor bit
        {6, 0xBA, 0x08, 4, 63, 5 * 64, 0x10}, // five floors
        {0, 0x01, 0x08, 0, 0, 64, 0x01},      // grid 0 as the listing has it
        {11, 0x30, 0x08, 0, 12, 64, 0x01},    // the table's last section
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.section) * 0x100 + c.room);
        Machine m;
        // other rooms before the one searched for
        grid(m, 5, {{2, 0x84}, {9, 0x85}});
        grid(m, 6, {{1, 0x86}});
        grid(m, 7, {{3, 0x80}, {35, 0x81}});
        for (int g = 9; g < 14; g++) grid(m, g, {{g == 13 ? 63 : 0, g == 13 ? 0xBA : 0x90 + g}});
        grid(m, 14, {{12, 0x30}});
        m.put_wram(2, 0xDC00, Bytes(0x200, 0x99));
        m.map_wram_bank(5);
        m.ram(0xCC55, {c.section});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCC50, {c.properties});
        m.ram(0xCC49, {c.section == 0 ? 4 : 4});
        ASSERT_TRUE(m.run(0x54C1));
        EXPECT_EQ(m.byte(0xCC57), c.floor) << "section_floor";
        EXPECT_EQ(m.byte(0xCC56), c.cell) << "section_grid_position";
        Bytes grids = m.wram(2, 0xDC00, 0x200);
        for (size_t i = c.copied; i < 0x200; i++) ASSERT_EQ(grids[i], 0) << "cleared past the floors " << i;
        EXPECT_EQ(grids[size_t(64 * c.floor + c.cell)], c.room);
        EXPECT_EQ(m.byte(uint16_t(0xC662 + c.section)), c.visited);
        EXPECT_EQ(m.bytes(0xCC59, 4), m.wram(1, 0xCC59, 4));
        EXPECT_NE(m.byte(uint16_t(0xC900 + c.room)) & 0x10, 0) << "the room is visited";
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
    // Grid 0 copied whole for section 0, its eight rooms where the listing has them.
    {
        Machine m;
        m.ram(0xCC55, {0});
        m.ram(0xCC4C, {0x01});
        m.ram(0xCC49, {4});
        ASSERT_TRUE(m.run(0x54C1));
        Bytes grid0(64, 0);
        for (auto [cell, room] : {std::pair{0, 1}, {19, 2}, {20, 3}, {26, 4}, {27, 5}, {28, 6}, {35, 7}, {36, 8}})
            grid0[size_t(cell)] = uint8_t(room);
        EXPECT_EQ(m.wram(2, 0xDC00, 64), grid0);
    }
    // The record of section 4 copied whole.
    Machine m;
    grid(m, 7, {{35, 0x81}});
    m.ram(0xCC55, {4});
    m.ram(0xCC4C, {0x81});
    m.ram(0xCC49, {4});
    ASSERT_TRUE(m.run(0x54C1));
    EXPECT_EQ(m.bytes(0xCC59, 8), bytes({0xC9, 0x81, 0x05, 3, 0x02, 0x07, 0, 0}));
}

// The set-up beside its results: the header's eight bytes and not a ninth,
// the grids' clear stopping at their end, a floor bit ORed into those the
// section has, and SVBK 0 when properties bit 5 skips the floor bit.
TEST(Sections, SetUpLeavesTheRest) {
    for (uint8_t properties : {0x0C, 0x2D}) {
        SCOPED_TRACE(int(properties));
        Machine m;
        grid(m, 7, {{35, 0x81}});
        m.put_wram(2, 0xDC00, Bytes(0x280, 0x99));
        m.ram(0xCC55, {4});
        m.ram(0xCC4C, {0x81});
        m.ram(0xCC49, {4});
        m.ram(0xCC50, {properties});
        m.ram(0xCC59, Bytes(9, 0x77));
        m.ram(0xC666, {0x05});      // the floor's bit set already, and another
        ASSERT_TRUE(m.run(0x54C1));
        EXPECT_EQ(m.bytes(0xCC59, 9), bytes({0xC9, 0x81, 0x05, 3, 0x02, 0x07, 0, 0, 0x77}));
        EXPECT_EQ(m.wram(2, 0xDE00, 0x80), Bytes(0x80, 0x99)) << "past the grids";
        EXPECT_EQ(m.byte(0xC666), 0x05);
        EXPECT_EQ(m.wram_bank(), 1);
    }
}

// A room the section's grids do not hold (it stands on a grid after them)
// stops the search at the section's last grid: the floor, the cell and the
// floor bits stay, the grids and the room's visited bit as usual. A section
// past the header table's twelve gets no header and no floor either.
TEST(Sections, RoomOffTheGridsAndSectionsPastTheTable) {
    struct Case {
        uint8_t section, room;
        uint16_t copied; // bytes of floor grids copied
    } cases[] = {{3, 0x5A, 2 * 64}, {12, 0x5A, 0}, {13, 0x5A, 0}, {14, 0x5A, 0}, {0xFE, 0x5A, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.section));
        Machine m;
        grid(m, 3, {{9, 0x4B}});
        grid(m, 4, {{1, 0x4C}});
        grid(m, 5, {{7, 0x5A}});
        m.put_wram(2, 0xDC00, Bytes(0x200, 0x99));
        m.ram(0xCC55, {c.section});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCC50, {0x08});
        m.ram(0xCC49, {4});
        m.ram(0xCC56, {0x21, 0x01});
        m.ram(0xCC59, Bytes(8, 0x77));
        m.ram(0xC662, Bytes(0x10, 0x55)); // floor 1's bit clear
        ASSERT_TRUE(m.run(0x54C1));
        EXPECT_EQ(m.bytes(0xCC56, 2), bytes({0x21, 0x01})) << "section_grid_position and section_floor";
        EXPECT_EQ(m.bytes(0xC662, 0x10), Bytes(0x10, 0x55)) << "no floor bit";
        Bytes grids = m.wram(2, 0xDC00, 0x200);
        for (size_t i = c.copied; i < 0x200; i++) ASSERT_EQ(grids[i], 0) << "cleared " << i;
        if (c.section == 3) {
            EXPECT_EQ(m.bytes(0xCC59, 8), bytes({0xC9, 0x4B, 0x03, 2, 0x02, 0x00, 0, 0}));
            EXPECT_EQ(grids[9], 0x4B);
            EXPECT_EQ(grids[64 + 1], 0x4C);
        } else {
            EXPECT_EQ(m.bytes(0xCC59, 8), Bytes(8, 0x77)) << "no header";
        }
        EXPECT_NE(m.byte(uint16_t(0xC900 + c.room)) & 0x10, 0) << "the room is visited";
        EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
    }
}

// After a room load: the place copied, the status bar, display preset 2.
TEST(Sections, AfterALoad) {
    Machine m;
    for (const char* name : {"func_1108", "func_1a5e", "func_02ea"}) m.watch(name);
    ASSERT_TRUE(m.run(0x5782));
    EXPECT_EQ(m.names(), (std::vector<std::string>{"func_1108", "func_1a5e", "func_02ea"}));
    EXPECT_EQ(m.calls_of("func_02ea")[0].a, 2);
}

TEST(Sections, LastPlace) {
    struct Case {
        uint8_t group, section;
        bool stored;
    } cases[] = {{0, 0xFF, true}, {2, 0xFF, true}, {3, 0x02, false}, {4, 0x02, true},
                 {4, 0xFF, false}, {5, 0x07, true}, {6, 0x02, false}, {7, 0x09, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        Machine m;
        m.ram(0xCC49, {c.group});
        m.ram(0xCC55, {c.section});
        m.ram(0xCC4C, {0x31});
        m.ram(0xCC56, {0x12, 0x03});
        m.ram(0xC63A, {9, 9, 9, 9});
        ASSERT_TRUE(m.run(0x578D));
        EXPECT_EQ(m.bytes(0xC63A, 4), c.stored ? bytes({c.group, 0x31, 0x12, 0x03}) : bytes({9, 9, 9, 9}));
        if (c.stored) {
            EXPECT_EQ(m.hl(), 0xC63A);
        }
    }
}

// The floor grid of the current floor in WRAM bank 2.
void floor_grid(Machine& m, int floor, std::initializer_list<std::pair<int, int>> cells) {
    Bytes b(64, 0);
    for (auto [cell, room] : cells) b[size_t(cell)] = uint8_t(room);
    m.put_wram(2, uint16_t(0xDC00 + 64 * floor), b);
}

struct Exit {
    uint8_t group, room, section, direction;
    uint8_t room_after, position_after;
    bool carry;
};
// One exit through func_01_5d8b; returns the machine for more checks.
void exit(Machine& m, uint8_t direction) {
    m.ram(0xCD00, {4});
    m.ram(0xCD02, {direction});
    ASSERT_TRUE(m.run(0x5D8B));
}

TEST(Exits, Neighbours) {
    Exit cases[] = {
        {1, 0x15, 0xFF, 3, 0x14, 0x12, true}, {1, 0x15, 0xFF, 0, 0x05, 0x12, true},
        {4, 0x15, 0xFF, 1, 0x16, 0x12, true}, {7, 0x15, 0xFF, 2, 0x25, 0x12, true},
        {5, 0x33, 0x02, 2, 0x47, 0x1A, true}, {5, 0x33, 0x02, 0, 0x41, 0x0A, true},
        {0, 0x41, 0xFF, 1, 0x42, 0x12, true},
    };
    for (const Exit& c : cases) {
        SCOPED_TRACE(int(c.group) * 0x1000 + c.room * 0x10 + c.direction);
        Machine m;
        floor_grid(m, 1, {{0x1A, 0x47}, {0x0A, 0x41}, {0x12, 0x33}});
        m.ram(0xCC49, {c.group});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCC55, {c.section});
        m.ram(0xCC56, {0x12, 1});
        m.ram(0xCC53, {2, 1});
        exit(m, c.direction);
        EXPECT_EQ(m.translated()->f_c, c.carry);
        EXPECT_EQ(m.byte(0xCC4C), c.room_after);
        EXPECT_EQ(m.byte(0xCC56), c.position_after);
        EXPECT_EQ(m.bytes(0xCC53, 2), bytes({0, 0})) << "a normal exit clears both counters";
    }
    // No exit pending: nothing.
    Machine m;
    m.ram(0xCC4C, {0x15});
    m.ram(0xCD00, {1});
    ASSERT_TRUE(m.run(0x5D8B));
    EXPECT_FALSE(m.translated()->f_c);
    EXPECT_EQ(m.byte(0xCC4C), 0x15);
}

// Room 0x40 of group 0 and room 0xC9: the sequences by exit and variant.
TEST(Exits, RoomForty) {
    struct Step {
        uint8_t direction, variant, room_after, first, second;
    };
    struct Case {
        const char* why;
        std::vector<Step> steps;
    } cases[] = {
        {"left, down, right, up: room 0x30",
         {{3, 3, 0x40, 1, 1}, {2, 2, 0x40, 2, 0}, {1, 0, 0x40, 3, 0}, {0, 1, 0x30, 0, 0}}},
        {"four times left: room 0xC9, then back to 0x40",
         {{3, 3, 0x40, 1, 1}, {3, 2, 0x40, 0, 2}, {3, 0, 0x40, 0, 3}, {3, 1, 0xC9, 0, 0}, {2, 0, 0x40, 0, 0}}},
        {"right at the last step of the first: back in, the second kept",
         {{3, 3, 0x40, 1, 1}, {2, 2, 0x40, 2, 0}, {1, 0, 0x40, 3, 0}, {1, 1, 0x40, 0, 0}}},
        {"right with the counters at 0: the neighbour", {{1, 2, 0x41, 0, 0}}},
        {"down out of step: back in", {{2, 0, 0x40, 0, 0}}},
        {"down at the wrong variant: the first back to its start", {{3, 3, 0x40, 1, 1}, {2, 0, 0x40, 0, 0}}},
        {"right at the second's last step: back in, both at 0",
         {{3, 3, 0x40, 1, 1}, {3, 2, 0x40, 0, 2}, {3, 0, 0x40, 0, 3}, {1, 0, 0x40, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.ram(0xCC49, {0});
        m.ram(0xCC4C, {0x40});
        m.ram(0xCC55, {0xFF});
        for (const Step& s : c.steps) {
            SCOPED_TRACE(int(s.direction) * 10 + s.variant);
            m.ram(0xCC4E, {s.variant});
            exit(m, s.direction);
            EXPECT_TRUE(m.translated()->f_c);
            EXPECT_EQ(m.byte(0xCC4C), s.room_after);
            EXPECT_EQ(m.bytes(0xCC53, 2), bytes({s.first, s.second}));
        }
    }
}

// Room 0x9C counts in the first sequence's byte and can leave it past its
// four steps: room 0x40 then takes no step of the first sequence and the
// count stays; the second sequence and the way back in go on, and a
// normal exit clears the count. The step is read without bit 7, as the RST
// reads it: a count from 0x80 takes the step of its low seven bits.
TEST(Exits, RoomFortyWithACountPastTheSteps) {
    struct Case {
        uint8_t count, direction, variant, room_after, first, second;
    } cases[] = {
        {4, 3, 3, 0x40, 4, 1},       // left at variant 3: the second's first step
        {5, 0, 1, 0x40, 5, 0},       // up: back in
        {0xFF, 2, 2, 0x40, 0xFF, 0}, // down: back in
        {6, 1, 2, 0x41, 0, 0},       // right, not at step 3: the neighbour
        {0x80, 3, 3, 0x40, 0x81, 1}, // step 0 counts on
        {0x80, 2, 2, 0x40, 0, 0},    // step 0 by another exit: back to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.count) * 0x10 + c.direction);
        Machine m;
        m.ram(0xCC49, {0});
        m.ram(0xCC4C, {0x40});
        m.ram(0xCC55, {0xFF});
        m.ram(0xCC4E, {c.variant});
        m.ram(0xCC53, {c.count, 0});
        exit(m, c.direction);
        EXPECT_TRUE(m.translated()->f_c);
        EXPECT_EQ(m.byte(0xCC4C), c.room_after);
        EXPECT_EQ(m.bytes(0xCC53, 2), bytes({c.first, c.second}));
        EXPECT_EQ(m.io(0xFF40), 0x11) << "LCDC as it was: no step's word past the table";
    }
}

TEST(Exits, RoomsOfGroupFive) {
    struct Case {
        uint8_t room, direction, flags, count, way;
        uint8_t room_after, position_after, count_after;
    } cases[] = {
        {0x93, 1, 0x00, 0, 0, 0x98, 0x34, 0}, {0x95, 3, 0x00, 0, 0, 0x96, 0x32, 0},
        {0x94, 0, 0x00, 0, 0, 0x94, 0x12, 0}, {0x94, 0, 0x40, 0, 0, 0x41, 0x0A, 0},
        {0x94, 2, 0x00, 0, 0, 0x47, 0x1A, 0},
        // Room 0x9C counts exits in exit_sequence_direction.
        {0x9C, 0, 0x00, 4, 0, 0x9C, 0x12, 5}, {0x9C, 0, 0x00, 5, 0, 0x41, 0x0A, 0},
        {0x9C, 3, 0x00, 4, 0, 0x9C, 0x12, 0}, {0x9C, 1, 0x00, 2, 1, 0x9C, 0x12, 3},
        {0x9C, 0, 0x00, 3, 1, 0x9C, 0x12, 0}, {0x9C, 2, 0x00, 3, 0, 0x47, 0x1A, 0},
        // The direction is taken AND 3; a normal exit clears the count, and
        // only up leads out on a count of 6 or more.
        {0x93, 5, 0x00, 0, 0, 0x98, 0x34, 0}, {0x94, 2, 0x00, 3, 0, 0x47, 0x1A, 0},
        {0x9C, 7, 0x00, 4, 3, 0x9C, 0x12, 5}, {0x9C, 2, 0x00, 3, 2, 0x47, 0x1A, 0},
        {0x9C, 1, 0x00, 6, 1, 0x9C, 0x12, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.room) * 0x100 + c.direction * 0x10 + c.count);
        Machine m;
        floor_grid(m, 1, {{0x1A, 0x47}, {0x0A, 0x41}});
        m.ram(0xCC49, {5});
        m.ram(0xCC4C, {c.room});
        m.ram(0xCC55, {3});
        m.ram(0xCC56, {0x12, 1});
        m.ram(0xCC53, {c.count, 0});
        m.ram(0xCCBF, {c.way});
        m.ram(uint16_t(0xCA00 + c.room), {c.flags});
        exit(m, c.direction);
        EXPECT_TRUE(m.translated()->f_c);
        EXPECT_EQ(m.byte(0xCC4C), c.room_after);
        EXPECT_EQ(m.byte(0xCC56), c.position_after);
        EXPECT_EQ(m.byte(0xCC53), c.count_after);
    }
}

// Room 0xC9 clears both counters; going back into room 0x40 writes
// room_index alone; room 0x9C's clearing leaves the mapper as it was.
TEST(Exits, SpecialExitsWriteTheirBytesAlone) {
    Machine m;
    m.ram(0xCC49, {0});
    m.ram(0xCC4C, {0xC9});
    m.ram(0xCC55, {0xFF});
    m.ram(0xCC53, {2, 3});
    exit(m, 1);
    EXPECT_TRUE(m.translated()->f_c);
    EXPECT_EQ(m.byte(0xCC4C), 0x40);
    EXPECT_EQ(m.bytes(0xCC53, 2), bytes({0, 0}));
    m.ram(0xCC4B, {0x5A});
    m.ram(0xCC4D, {0xA5});
    m.ram(0xCC4E, {0});
    exit(m, 2);
    EXPECT_EQ(m.bytes(0xCC4B, 3), bytes({0x5A, 0x40, 0xA5}));
    Machine g5;
    floor_grid(g5, 1, {{0x1A, 0x47}});
    g5.ram(0xCC49, {5});
    g5.ram(0xCC4C, {0x9C});
    g5.ram(0xCC55, {3});
    g5.ram(0xCC56, {0x12, 1});
    g5.ram(0xCC53, {4, 0});
    uint8_t ram_bank = g5.translated()->ram_bank;
    exit(g5, 3);
    EXPECT_EQ(g5.byte(0xCC53), 0);
    EXPECT_EQ(g5.byte(0xCC4C), 0x9C);
    EXPECT_EQ(g5.translated()->ram_bank, ram_bank);
}

TEST(Exits, RoomBounds) {
    for (uint8_t large : {0, 1}) {
        SCOPED_TRACE(int(large));
        Machine m;
        m.ram(0xCC4A, {large});
        m.ram(0xCCA0, {0x55, 0x55});
        // A, L and Z the other way round from what the size gives.
        m.regs(large ? 0x00 : 0x01, 0, 0, 0, 0, 0, large ? 0x00 : 0xFF);
        m.flags(large != 0, false, false, false);
        ASSERT_TRUE(m.run(0x5D46));
        EXPECT_EQ(m.bytes(0xCCA0, 2), large ? bytes({0xC0, 0xF0}) : bytes({0x80, 0xA0}));
    }
}

TEST(Exits, NeighbourIsVisited) {
    Machine m;
    m.ram(0xCC49, {1});
    m.ram(0xCC4C, {0x15});
    m.ram(0xCC55, {0xFF});
    exit(m, 1);
    EXPECT_EQ(m.byte(0xC816), 0x10) << "bit 4 of room 0x16's flag byte (page C8 for group 1)";
}

// Tracked rooms of group 0: room, list (WRAM bank 3) and flag bit.
constexpr uint8_t kTracked[8] = {0xF8, 0x9E, 0x67, 0x72, 0x5F, 0x10, 0x6F, 0xF6};
uint16_t list_of(int k) { return uint16_t(0xDFC0 + 8 * k); }

TEST(TrackedRooms, Lists) {
    Machine m;
    m.ram(0xCC49, {0});
    m.ram(0xCC69, {0x00});
    auto enter = [&](uint8_t room) {
        m.ram(0xCC4C, {room});
        m.map_wram_bank(4);
        EXPECT_TRUE(m.run(0x5ECE));
        EXPECT_EQ(m.wram_bank(), 1);
    };
    for (uint8_t room : {0x21, 0x22, 0x21, 0x22, 0x23}) enter(room);
    for (int k = 0; k < 8; k++) EXPECT_EQ(m.wram(3, list_of(k), 8), bytes({0x21, 0x22, 0x23, 0, 0, 0, 0, 0})) << k;
    // Entering tracked room 0x10 lists it in the others and empties its own.
    enter(0x10);
    EXPECT_EQ(m.wram(3, list_of(5), 8), Bytes(8, 0));
    EXPECT_EQ(m.wram(3, list_of(0), 4), bytes({0x21, 0x22, 0x23, 0x10}));
    EXPECT_EQ(m.byte(0xCC69), 0) << "not full: only emptied";
    // Four more fill list 0 (eight entries); entering 0xF8 makes it due.
    for (uint8_t room : {0x31, 0x32, 0x33, 0x34, 0x35}) enter(room);
    EXPECT_EQ(m.wram(3, list_of(0), 8), bytes({0x21, 0x22, 0x23, 0x10, 0x31, 0x32, 0x33, 0x34})) << "full: 0x35 left out";
    enter(0xF8);
    EXPECT_EQ(m.byte(0xCC69), 0x80);
    EXPECT_EQ(m.wram(3, list_of(0), 8), Bytes(8, 0));
    // While due, nothing is listed for it.
    enter(0x41);
    EXPECT_EQ(m.wram(3, list_of(0), 8), Bytes(8, 0));
    EXPECT_EQ(m.wram(3, list_of(1), 1), bytes({0x21}));
    EXPECT_EQ(m.wram(3, list_of(5), 8), bytes({0x31, 0x32, 0x33, 0x34, 0x35, 0xF8, 0x41, 0})) << "the others list it";
}

TEST(TrackedRooms, SevenListedOnlyEmpties) {
    Machine m;
    m.ram(0xCC49, {0});
    m.ram(0xCC69, {0x03});          // pairs 6 and 7 due already: the bits are ORed in
    m.put_wram(3, list_of(7), {1, 2, 3, 4, 5, 6, 7, 0});
    m.ram(0xCC4C, {0xF6});
    ASSERT_TRUE(m.run(0x5ECE));
    EXPECT_EQ(m.byte(0xCC69), 0x03);
    EXPECT_EQ(m.wram(3, list_of(7), 8), Bytes(8, 0));
    m.put_wram(3, list_of(7), {1, 2, 3, 4, 5, 6, 7, 8});
    m.ram(0xCC69, {0x03});
    ASSERT_TRUE(m.run(0x5ECE));
    EXPECT_EQ(m.byte(0xCC69), 0x03) << "ORed, not flipped";
    // A full list ends its scan at its eighth entry: the empty list after it,
    // due and so not scanned itself, is left alone.
    m.put_wram(3, 0xDFC0, Bytes(0x40, 0));
    const Bytes full = {0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
    m.put_wram(3, list_of(0), full);
    m.ram(0xCC69, {0x40});
    m.ram(0xCC4C, {0x41});
    ASSERT_TRUE(m.run(0x5ECE));
    EXPECT_EQ(m.wram(3, list_of(0), 8), full);
    EXPECT_EQ(m.wram(3, list_of(1), 8), Bytes(8, 0));
    EXPECT_EQ(m.wram(3, list_of(2), 8), bytes({0x41, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(TrackedRooms, OutsideGroupZeroAndReset) {
    Machine m;
    m.ram(0xCC49, {1});
    m.ram(0xCC4C, {0x21});
    m.map_wram_bank(5);
    ASSERT_TRUE(m.run(0x5ECE));
    EXPECT_EQ(m.wram_bank(), 5) << "SVBK untouched";
    EXPECT_EQ(m.wram(3, list_of(0), 1), bytes({0}));
    m.put_wram(3, 0xDFC0, Bytes(0x40, 0x33));
    m.ram(0xC000, Bytes(0xC0, 0x33)); // what lies past the lists, through the echo
    // The second character controlled with an exit request: what follows the
    // reset in the bank (the edge warp) would ask bank 0x04.
    m.ram(0xCC48, {0xD1});
    m.ram(0xCD00, {0x04});
    m.ram(0xCEC0, {0x77}); // the edge warp's caller marks it 0xFF first
    m.regs(0x77, 0x10, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x5F53));
    EXPECT_EQ(m.byte(0xCC69), 0xFC);
    EXPECT_EQ(m.wram(3, 0xDFC0, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.bytes(0xC000, 0xC0), Bytes(0xC0, 0x33));
    EXPECT_EQ(m.byte(0xCEC0), 0x77) << "the edge warp not asked";
    EXPECT_EQ(m.wram_bank(), 1);
    (void)kTracked;
}

// Entering a tracked room counts its list to eight exactly: seven entries
// only empty it, eight make it due even with the next list empty behind it.
TEST(TrackedRooms, EightMakeItDue) {
    struct Case {
        Bytes list;
        uint8_t flags;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 0}, 0x00},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.flags));
        Machine m;
        m.ram(0xCC49, {0});
        m.ram(0xCC69, {0x00});
        m.put_wram(3, list_of(6), c.list);
        m.ram(0xCC4C, {0x6F});
        ASSERT_TRUE(m.run(0x5ECE));
        EXPECT_EQ(m.byte(0xCC69), c.flags);
        EXPECT_EQ(m.wram(3, list_of(6), 8), Bytes(8, 0));
        EXPECT_EQ(m.wram(3, list_of(7), 8), bytes({0x6F, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// Any map group but 0 leaves the lists, whatever L the caller comes with.
TEST(TrackedRooms, OtherGroupsWhateverL) {
    Machine m;
    m.ram(0xCC49, {4});
    m.ram(0xCC4C, {0x21});
    m.map_wram_bank(5);
    m.regs(0, 0, 0, 0, 0, 0, 0x03);
    ASSERT_TRUE(m.run(0x5ECE));
    EXPECT_EQ(m.wram_bank(), 5);
    EXPECT_EQ(m.wram(3, list_of(0), 1), bytes({0}));
}

// The steps by direction, the special exits by group and the tracked rooms,
// byte for byte: no scenario walks every direction, group or pair.
TEST(Exits, Tables) {
    Machine m;
    EXPECT_EQ(m.rom01(0x5D83, 8), bytes({0xF0, 0x01, 0x10, 0xFF, 0xF8, 0x01, 0x08, 0xFF}))
        << "room index and grid position steps";
    EXPECT_EQ(m.rom01(0x5DB5, 30), bytes({0xC5, 0x5D, 0xC9, 0x5D, 0xC9, 0x5D, 0xC9, 0x5D, 0xC9, 0x5D,
                                          0xCA, 0x5D, 0xC9, 0x5D, 0xC9, 0x5D,
                                          0x40, 0, 0xC9, 1, 0,
                                          0x93, 2, 0x94, 2, 0x95, 2, 0x9C, 3, 0}))
        << "special exit lists: groups 0 and 5";
    EXPECT_EQ(m.rom01(0x5EED, 16), bytes({0xF8, 0xC0, 0x9E, 0xC8, 0x67, 0xD0, 0x72, 0xD8,
                                          0x5F, 0xE0, 0x10, 0xE8, 0x6F, 0xF0, 0xF6, 0xF8}))
        << "tracked rooms and their list bytes";
}

// The section headers whole: the word table, the twelve records (room flag
// page, entrance, first grid, floors, map offset and floor bits, two unused)
// and the two words of the room byte table.
TEST(Sections, HeaderTables) {
    const uint8_t kHeaders[12][8] = {
        {0xC9, 0x04, 0x00, 0x01, 0x03, 0x00, 0x00, 0x00},
        {0xC9, 0x1C, 0x01, 0x01, 0x03, 0x03, 0x00, 0x00},
        {0xC9, 0x39, 0x02, 0x01, 0x03, 0x01, 0x00, 0x00},
        {0xC9, 0x4B, 0x03, 0x02, 0x02, 0x00, 0x00, 0x00},
        {0xC9, 0x81, 0x05, 0x03, 0x02, 0x07, 0x00, 0x00},
        {0xC9, 0xA7, 0x08, 0x01, 0x03, 0x01, 0x00, 0x00},
        {0xC9, 0xBA, 0x09, 0x05, 0x03, 0x07, 0x00, 0x00},
        {0xCA, 0x5B, 0x0F, 0x03, 0x01, 0x00, 0x00, 0x00},
        {0xCA, 0x87, 0x12, 0x02, 0x02, 0x00, 0x00, 0x00},
        {0xCA, 0x97, 0x14, 0x01, 0x03, 0x00, 0x00, 0x00},
        {0xCA, 0x9D, 0x15, 0x01, 0x03, 0x00, 0x00, 0x00},
        {0xCA, 0x30, 0x0E, 0x01, 0x03, 0x00, 0x00, 0x00}};
    Machine m;
    Bytes table = m.rom_bytes(0x4CC5, 24);
    for (int i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[size_t(2 * i)] | table[size_t(2 * i + 1)] << 8, 0x4CDD + 8 * i);
        EXPECT_EQ(m.rom_bytes(uint16_t(0x4CDD + 8 * i), 8), Bytes(kHeaders[i], kHeaders[i] + 8));
    }
    EXPECT_EQ(m.rom_bytes(0x4D3D, 4), bytes({0x41, 0x4D, 0x41, 0x4E})) << "groups 4 and 6, then 5 and 7";
}

} // namespace
