// The warp check of every normal play frame: the warp tiles of the room
// types with their position windows and the cell beside, the arrival cell
// that holds a warp back, and the screen-edge exits that lead through a warp.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kCheck = 0x5F84;

// The first character (the controlled one) at y, x in room 0x2C of type 0
// of group 0, on a cell holding tile, with the collision byte given; no
// guard. The room's warp list holds a warp tile's record and, with
// edge_warp, a record of the top edge's left part, where the character is.
struct Scene {
    uint8_t y = 0x49, x = 0x54, tile = 0xE6, collision = 0, type = 0, group = 0;
    uint8_t transition = 1;
    bool edge_warp = false;
};

constexpr uint8_t kRoom = 0x2C;
// The destinations of the two records: room 0x21 of group 3 with kind 7,
// and room 0x22 of group 4 with kind 6 (bit 0 clear, for the edge kinds ORed
// in after it).
const Bytes kTileRecord = {0x00, kRoom, 0x21, 0x37};
const Bytes kTopLeftRecord = {0x01, kRoom, 0x22, 0x46};
const Bytes kTileDestination = {0x03, 0x21}, kEdgeDestination = {0x04, 0x22}, kNoDestination = {0, 0};

void set_up(Machine& m, const Scene& s) {
    m.ram(0xCD00, {s.transition});
    m.ram(0xCC48, {0xD0});
    m.ram(0xCC49, {s.group});
    m.ram(0xCC4C, {kRoom});
    Bytes records = kTileRecord;
    if (s.edge_warp) records.insert(records.end(), kTopLeftRecord.begin(), kTopLeftRecord.end());
    m.warp_list(s.group, records);
    m.ram(0xCC4F, {s.type});
    m.ram(0xCCA8, {0xFF});
    m.ram(0xD00B, {s.y, 0, s.x, 0, 0});
    uint8_t cell = uint8_t(((s.y + 4) & 0xF0) | (s.x >> 4));
    m.ram(uint16_t(0xCF00 + cell), {s.tile});
    m.ram(uint16_t(0xCE00 + cell), {s.collision});
    m.ram(0xCC65, {0x02});
}

bool started(const Machine& m) { return m.byte(0xCCA4) == 0x1E; }
// warp_dest_group and warp_dest_room.
Bytes destination(const Machine& m) { return m.bytes(0xCC63, 2); }

void expect_started(const Machine& m, uint8_t transition) {
    EXPECT_TRUE(m.translated()->f_c) << "carry";
    EXPECT_EQ(m.byte(0xCD00), 0) << "the exit request dropped";
    EXPECT_EQ(m.byte(0xCCA4), 0x1E) << "freeze_flags";
    EXPECT_EQ(m.byte(0xCC6A), 0x0A) << "player_state_request";
    EXPECT_EQ(m.byte(0xCBCA), 1) << "interaction_disable";
    EXPECT_EQ(m.byte(0xCC65), transition) << "warp_transition";
}

void expect_nothing(const Machine& m, uint8_t transition = 1) {
    EXPECT_FALSE(m.translated()->f_c) << "carry";
    EXPECT_EQ(m.byte(0xCD00), transition);
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.byte(0xCC6A), 0);
    EXPECT_EQ(m.byte(0xCBCA), 0);
    EXPECT_EQ(m.byte(0xCC65), 0x02);
}

TEST(WarpTiles, PositionWindows) {
    struct Case {
        const char* why;
        uint8_t y, x, collision;
        bool warp;
    } cases[] = {
        {"plain cell: y low 9, x low 4", 0x49, 0x54, 0, true},
        {"plain cell: y low 0, x low 13", 0x40, 0x5D, 0, true},
        {"plain cell: y low 10", 0x4A, 0x54, 0, false},
        {"plain cell: x low 3", 0x49, 0x53, 0, false},
        {"plain cell: x low 14", 0x49, 0x5E, 0, false},
        {"plain cell: y low 15 (the cell below the probe's row)", 0x3F, 0x54, 0, false},
        {"collision cell: y low 2 whatever x", 0x42, 0x50, 0x0C, true},
        {"collision cell: y low 11", 0x4B, 0x5F, 0x03, true},
        {"collision cell: y low 1", 0x41, 0x58, 0x0C, false},
        {"collision cell: y low 12", 0x4C, 0x58, 0x0C, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.y = c.y, s.x = c.x, s.collision = c.collision;
        set_up(m, s);
        ASSERT_TRUE(m.run(kCheck));
        uint8_t cell = uint8_t(((c.y + 4) & 0xF0) | (c.x >> 4));
        EXPECT_EQ(m.hram(0xFF8C), 0xE6) << "the probe tile";
        EXPECT_EQ(m.hram(0xFF8D), cell) << "the probe cell";
        EXPECT_EQ(m.byte(0xCCA8), 0xFF);
        if (c.warp) {
            expect_started(m, 0x07);
            EXPECT_EQ(destination(m), kTileDestination);
        } else {
            expect_nothing(m);
            EXPECT_EQ(destination(m), kNoDestination);
            EXPECT_EQ(m.byte(0xCEC0), 0xFF) << "the edge warp is tried after";
        }
    }
}

TEST(WarpTiles, TileBeside) {
    struct Case {
        const char* why;
        uint8_t y, x, collision;
        int beside; // cell offset of the second warp tile
        bool warp;
    } cases[] = {
        {"after: x ignored, y low 9 with offset 4", 0x49, 0x5F, 0, 1, true},
        {"before: x ignored", 0x40, 0x50, 0, -1, true},
        {"after: y low 10", 0x4A, 0x54, 0, 1, false},
        {"collision 0x0C: offset 2, y low 11", 0x4B, 0x5F, 0x0C, 1, true},
        {"collision 0x0C: y low 1", 0x41, 0x54, 0x0C, 1, false},
        {"collision 0x03: offset 4, y low 11", 0x4B, 0x54, 0x03, 1, false},
        {"column 15: the next cell is column 0 of the next row", 0x49, 0xF8, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.y = c.y, s.x = c.x, s.collision = c.collision;
        set_up(m, s);
        uint8_t cell = uint8_t(((c.y + 4) & 0xF0) | (c.x >> 4));
        m.ram(uint16_t(0xCF00 + uint8_t(cell + c.beside)), {0xED});
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), c.warp);
    }
    // A tile of another room type beside counts for nothing.
    Machine m;
    Scene s;
    s.x = 0x5F;
    set_up(m, s);
    m.ram(0xCF55, {0x34});
    ASSERT_TRUE(m.run(kCheck));
    EXPECT_FALSE(started(m)) << "x low 15 on a lone warp tile";
}

TEST(WarpTiles, ListsAndKinds) {
    struct Case {
        const char* why;
        uint8_t type, tile, carrying, z_controlled, z_first, page, y, x;
        bool warp, let_go;
    } cases[] = {
        {"type 3: 0x47", 3, 0x47, 0, 0, 0, 0xD0, 0x49, 0x54, true, false},
        {"type 4: 0x4F", 4, 0x4F, 0, 0, 0, 0xD0, 0x49, 0x54, true, false},
        {"type 4: 0x34 is type 3's", 4, 0x34, 0, 0, 0, 0xD0, 0x49, 0x54, false, false},
        {"type 2: 0xE6 is not there", 2, 0xE6, 0, 0, 0, 0xD0, 0x49, 0x54, false, false},
        {"type 5: no warp tiles", 5, 0xE6, 0, 0, 0, 0xD0, 0x49, 0x54, false, false},
        {"kind 0 while carrying", 0, 0xE6, 1, 0, 0, 0xD0, 0x49, 0x54, false, false},
        {"kind 1: carrying, anywhere in the cell", 0, 0xEB, 1, 0, 0, 0xD0, 0x4F, 0x5F, true, true},
        {"kind 1: the first character off the ground", 0, 0xEB, 0, 0, 3, 0xD1, 0x49, 0x54, false, false},
        {"kind 0: the controlled one off the ground", 0, 0xE6, 0, 2, 0, 0xD1, 0x49, 0x54, false, false},
        {"the second controlled, both on the ground", 0, 0xEB, 0, 0, 0, 0xD1, 0x49, 0x54, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.type = c.type, s.tile = c.tile, s.y = c.y, s.x = c.x;
        set_up(m, s);
        m.ram(0xCC48, {c.page});
        m.ram(0xCC75, {c.carrying});
        m.ram(0xD00F, {c.z_first});
        if (c.page != 0xD0) m.ram(uint16_t(c.page << 8 | 0x0F), {c.z_controlled});
        m.ram(0xCC76, {0x42});
        m.ram(0xD300, {1, 0x05}); // an item-use record
        m.watch("func_04_4662");
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), c.warp);
        EXPECT_EQ(destination(m), c.warp ? kTileDestination : kNoDestination);
        EXPECT_EQ(m.count("func_2b57"), c.let_go ? 1u : 0u);
        EXPECT_EQ(m.count("func_2b8a"), c.let_go ? 1u : 0u);
        EXPECT_EQ(m.count("func_2af0"), c.let_go ? 1u : 0u);
        EXPECT_EQ(m.bytes(0xCC75, 2), c.let_go ? bytes({0, 0}) : bytes({c.carrying, 0x42})) << "carry_state, carried_object";
        EXPECT_EQ(m.bytes(0xD300, 2), c.let_go ? bytes({0, 0}) : bytes({1, 0x05})) << "the item-use records end";
        if (c.let_go) {
            EXPECT_EQ(m.names(), (std::vector<std::string>{"func_1435", "func_2b57", "func_2b8a", "func_2af0",
                                                           "func_04_4662"}));
            EXPECT_EQ(m.calls_of("func_04_4662")[0].rom_bank, 4);
            EXPECT_EQ(m.mapped_bank(), 1);
        }
    }
    // A cutscene holds the tile warps.
    Machine m;
    set_up(m, Scene{});
    m.ram(0xCC02, {1});
    ASSERT_TRUE(m.run(kCheck));
    EXPECT_FALSE(started(m));
}

TEST(WarpTiles, HeldBeforeTheTile) {
    struct Case {
        const char* why;
        uint16_t address;
        uint8_t value;
        bool held;
    } cases[] = {
        {"airborne low bits", 0xCC77, 0x01, true},
        {"airborne bit 7 alone", 0xCC77, 0x80, false},
        {"mounted", 0xCC88, 0x01, true},
        {"in the warp state", 0xD004, 0x0A, true},
        {"another state", 0xD004, 0x09, false},
        {"a text box", 0xCBA0, 0x01, true},
        {"warp_check_disable", 0xCCAA, 0x01, true},
        {"no screen transition", 0xCD00, 0x00, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        set_up(m, Scene{});
        m.ram(0xCCA8, {0x30});
        m.hram_set(0xFF8C, 0x55);
        m.hram_set(0xFF8D, 0x55);
        m.ram(c.address, {c.value});
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), !c.held);
        EXPECT_EQ(m.byte(0xCCA8), c.held ? 0x30 : 0xFF) << "the guard";
        EXPECT_EQ(m.hram(0xFF8C), c.held ? 0x55 : 0xE6) << "the probe tile";
    }
}

TEST(WarpTiles, ArrivalCellGuard) {
    // The probe cell is 0x45 (y 0x49, x 0x54).
    struct Case {
        const char* why;
        uint8_t guard, tile;
        bool warp;
        uint8_t guard_after;
    } cases[] = {
        {"on the arrival cell", 0x45, 0xE6, false, 0x45},
        {"on the cell before it, a warp tile", 0x46, 0xE6, false, 0x46},
        {"on the cell before it, no warp tile", 0x46, 0x01, false, 0xFF},
        {"on the cell after it", 0x44, 0xE6, true, 0xFF},
        {"another cell, no warp tile", 0x10, 0x01, false, 0xFF},
        {"no guard", 0xFF, 0xE6, true, 0xFF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.tile = c.tile;
        set_up(m, s);
        m.ram(0xCCA8, {c.guard});
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), c.warp);
        EXPECT_EQ(m.byte(0xCCA8), c.guard_after);
    }
}

TEST(EdgeWarps, ByGroup) {
    struct Case {
        const char* why;
        uint8_t group, tile, transition, guard;
        bool found, warp;
        uint8_t warp_transition;
        bool tile_warp;
    } cases[] = {
        {"group 0: the tile warp first", 0, 0xE6, 4, 0xFF, true, true, 0x07, true},
        {"group 0: the edge warp", 0, 0x01, 4, 0xFF, true, true, 0x16, false},
        {"group 5: on the arrival cell, the guard ignored", 5, 0x01, 4, 0x45, true, true, 0x16, false},
        {"group 5: the guard ignored for the tile warp too", 5, 0xE6, 4, 0x45, false, true, 0x07, true},
        {"group 6: warp tiles not looked at", 6, 0xE6, 4, 0xFF, true, true, 0x36, false},
        {"group 7: the edge warp, guard cleared", 7, 0xE6, 4, 0x45, true, true, 0x36, false},
        {"group 7: no edge warp", 7, 0xE6, 4, 0x45, false, false, 0x02, false},
        {"group 0: nothing found", 0, 0x01, 4, 0xFF, false, false, 0x02, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.group = c.group, s.tile = c.tile, s.transition = c.transition, s.edge_warp = c.found;
        set_up(m, s);
        m.ram(0xCCA8, {c.guard});
        ASSERT_TRUE(m.run(kCheck));
        if (c.warp) {
            expect_started(m, c.warp_transition);
            EXPECT_EQ(destination(m), c.tile_warp ? kTileDestination : kEdgeDestination);
        } else {
            expect_nothing(m, c.transition);
            EXPECT_EQ(m.byte(0xCEC0), 0xFF) << "the found marker";
            EXPECT_EQ(destination(m), kNoDestination);
        }
        EXPECT_EQ(m.byte(0xCCA8), 0xFF) << "an exit request clears the guard";
    }
}

TEST(EdgeWarps, SecondCharacter) {
    struct Case {
        const char* why;
        uint8_t page, transition, state, text;
        bool found, warp, asked;
    } cases[] = {
        {"the second one leaves through a warp", 0xD1, 4, 0, 0, true, true, true},
        {"not the second one: the airborne first one is held", 0xD0, 4, 0, 0, true, false, false},
        {"no exit request", 0xD1, 1, 0, 0, true, false, false},
        {"the first one in the warp state", 0xD1, 4, 0x0A, 0, true, false, false},
        {"a text box", 0xD1, 4, 0, 1, true, false, false},
        {"nothing found: the first one's check goes on, held", 0xD1, 4, 0, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.transition = c.transition, s.edge_warp = c.found;
        set_up(m, s);
        m.ram(0xCC48, {c.page});
        m.ram(0xCC77, {0x01}); // the first character airborne holds the rest of the check
        m.ram(0xD004, {c.state});
        m.ram(0xCBA0, {c.text});
        m.ram(0xCEC0, {0x77});
        m.hram_set(0xFF8D, 0x55);
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(m.byte(0xCEC0), c.asked ? (c.found ? 0 : 0xFF) : 0x77) << "the edge warp asked";
        if (c.warp) {
            // The look-up makes the D000 record the controlled one again and
            // asks for the load at once, with kind 1.
            expect_started(m, 0x11);
            EXPECT_EQ(destination(m), kEdgeDestination);
            EXPECT_EQ(m.byte(0xCC67), 1) << "warp_pending";
            EXPECT_EQ(m.byte(0xCC48), 0xD0);
            // (the hand-over copies the second character's place to the first)
            EXPECT_EQ(m.names(), (std::vector<std::string>{"func_32f1", "func_21fd"})) << "no tile probe";
        } else {
            expect_nothing(m, c.transition);
            EXPECT_EQ(m.hram(0xFF8D), 0x55) << "the tile not read";
        }
    }
}

// The holds test whole bytes whatever L the play state comes with (0xFE
// here shares no bit with a flag of 1).
TEST(WarpTiles, HeldWhateverL) {
    struct Case {
        const char* why;
        uint8_t page, transition;
        uint16_t address;
        uint8_t value;
        bool held;
    } cases[] = {
        {"no hold: the tile warp", 0xD0, 1, 0xCC30, 0x00, false},
        {"mounted", 0xD0, 1, 0xCC88, 0x01, true},
        {"a text box", 0xD0, 1, 0xCBA0, 0x01, true},
        {"warp_check_disable", 0xD0, 1, 0xCCAA, 0x01, true},
        {"a text box, the second one leaving", 0xD1, 4, 0xCBA0, 0x01, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.transition = c.transition, s.edge_warp = true;
        set_up(m, s);
        m.ram(0xCC48, {c.page});
        m.ram(c.address, {c.value});
        m.regs(0, 0, 0, 0, 0, 0xC0, 0xFE);
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), !c.held);
    }
}

// Bytes that share no bit with the register a slip could test them against
// (L 0x0B or 0x0F, B 0x4D, the probe's y): the collision byte 0x30, the z
// bytes 0x20 and 0x02, the cutscene flag 0x80 and the carry state 0x02.
TEST(WarpTiles, WholeBytes) {
    struct Case {
        const char* why;
        uint8_t y, x, tile, collision, page;
        uint16_t address;
        uint8_t value;
        bool warp;
    } cases[] = {
        {"collision 0x30: offset 2, y low 11", 0x4B, 0x5F, 0xE6, 0x30, 0xD0, 0xCC30, 0, true},
        {"collision 0x30: the x window not looked at", 0x4B, 0x53, 0xE6, 0x30, 0xD0, 0xCC30, 0, true},
        {"the controlled one at z 0x20", 0x49, 0x54, 0xE6, 0, 0xD1, 0xD10F, 0x20, false},
        {"cutscene_active 0x80", 0x49, 0x54, 0xE6, 0, 0xD0, 0xCC02, 0x80, false},
        {"carry state 0x02", 0x49, 0x54, 0xE6, 0, 0xD0, 0xCC75, 0x02, false},
        {"kind 1, the first one at z 0x02", 0x49, 0x54, 0xEB, 0, 0xD1, 0xD00F, 0x02, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.y = c.y, s.x = c.x, s.tile = c.tile, s.collision = c.collision;
        set_up(m, s);
        m.ram(0xCC48, {c.page});
        m.ram(c.address, {c.value});
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), c.warp);
    }
    // A warp tile beside on a cell of collision 0x0C: y low 2 is inside with
    // offset 2.
    Machine m;
    Scene s;
    s.y = 0x42, s.x = 0x54, s.collision = 0x0C;
    set_up(m, s);
    m.ram(0xCF46, {0xED});
    ASSERT_TRUE(m.run(kCheck));
    EXPECT_TRUE(started(m));
}

// The arrival cell guard at cell 0, a guard above the probe cell, and a
// probe cell whose number is a warp tile of the room type (0x46 in type 3)
// while the guard is elsewhere.
TEST(WarpTiles, GuardCells) {
    struct Case {
        const char* why;
        uint8_t y, x, type, tile, guard;
        bool warp;
    } cases[] = {
        {"on the arrival cell 0", 0x05, 0x08, 0, 0xE6, 0x00, false},
        {"the guard at 0x50", 0x49, 0x54, 0, 0xE6, 0x50, true},
        {"type 3, cell 0x45, the guard at 0x10", 0x49, 0x54, 3, 0x47, 0x10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        Scene s;
        s.y = c.y, s.x = c.x, s.type = c.type, s.tile = c.tile;
        set_up(m, s);
        m.ram(0xCCA8, {c.guard});
        ASSERT_TRUE(m.run(kCheck));
        EXPECT_EQ(started(m), c.warp);
        EXPECT_EQ(m.byte(0xCCA8), c.warp ? 0xFF : c.guard);
    }
}

// An edge warp ORs its kind into the warp_transition the look-up stored
// (here kind 5 with 0x40 for the bottom edge) and writes no neighbour of
// interaction_disable. The first character stands off the cell's windows:
// the carry is the start's own.
TEST(EdgeWarps, KeepWhatIsThere) {
    for (uint8_t group : {0, 6}) {
        SCOPED_TRACE(int(group));
        Machine m;
        Scene s;
        s.group = group, s.tile = 0x01, s.transition = 4, s.y = 0x4A;
        set_up(m, s);
        m.warp_list(group, {0x04, kRoom, 0x22, 0x45}); // the bottom edge's left part
        m.ram(0xCD02, {2});
        m.ram(0xCBC9, {0x77, 0, 0x77});
        ASSERT_TRUE(m.run(kCheck));
        expect_started(m, group == 6 ? 0x75 : 0x55);
        EXPECT_EQ(destination(m), kEdgeDestination);
        EXPECT_EQ(m.bytes(0xCBC9, 3), bytes({0x77, 1, 0x77}));
    }
}

// The group dispatch and the warp-tile lists, byte for byte: a kind or a tile
// of a type no scenario stands on is still the game's.
TEST(WarpTiles, Tables) {
    Machine m;
    Bytes dispatch;
    for (int g = 0; g < 8; g++) dispatch.push_back(g < 6 ? 0xDE : 0xE8), dispatch.push_back(0x5F);
    EXPECT_EQ(m.rom01(0x5FCE, 16), dispatch) << "groups 0-5 the tile warp, 6 and 7 edge warps only";
    EXPECT_EQ(m.rom01(0x60E8, 0x52),
              bytes({0xF4, 0x60, 0x07, 0x61, 0x14, 0x61, 0x1F, 0x61, 0x2E, 0x61, 0x39, 0x61,
                     0xE6, 0, 0xE7, 0, 0xE8, 0, 0xE9, 0, 0xEA, 0, 0xEB, 1, 0xED, 0, 0xEE, 0, 0xEF, 0, 0,
                     0xE6, 0, 0xE7, 0, 0xE8, 0, 0xED, 0, 0xEE, 0, 0xEF, 0, 0,
                     0xEA, 0, 0xEB, 0, 0xEC, 0, 0xED, 0, 0xE8, 0, 0,
                     0x34, 0, 0x36, 0, 0x4F, 0, 0x44, 0, 0x45, 0, 0x46, 0, 0x47, 0, 0,
                     0x44, 0, 0x45, 0, 0x46, 0, 0x47, 0, 0x4F, 0, 0,
                     0}));
}

} // namespace
