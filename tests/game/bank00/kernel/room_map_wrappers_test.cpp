// The room-change and map-rebuild wrappers, the scripted-object creation
// wrappers, the bank-0x08 list test and the tile-command dispatch: which
// bank each callee ran in, what it was given, and what the caller gets back.
#include "kernel_objects.h"

namespace {

using ko::Machine;

constexpr uint8_t kCallerBank = 0x09;

void expect_caller_bank(const Machine& m) {
    EXPECT_EQ(m.read(0xFF97), kCallerBank);
    EXPECT_EQ(m.t()->rom_bank, kCallerBank);
}

TEST(KernelObjectsRoomMap, RoomChangeRunsBothBanks) {
    Machine m;
    m.map_game_bank(kCallerBank);
    m.watch("func_04_6c6d");
    m.watch("func_02_403e");
    m.run(0x381A);
    // Area record in bank 4, then the mark in bank 2 reached by the far call.
    ASSERT_EQ(m.call_names(), (std::vector<std::string>{"func_04_6c6d", "func_02_403e"}));
    EXPECT_EQ(m.calls()[0].rom_bank, 0x04);
    EXPECT_EQ(m.calls()[0].shadow, 0x04);
    EXPECT_EQ(m.calls()[1].rom_bank, 0x02);
    EXPECT_EQ(m.calls()[1].shadow, 0x02);
    EXPECT_EQ(m.calls()[1].a, 0x02) << "A = E of the far call";
    expect_caller_bank(m);
}

TEST(KernelObjectsRoomMap, RebuildReloadsOnlyAChangedTileset) {
    struct Case {
        uint8_t loaded;
        bool reload;
    } cases[] = {{0x12, false}, {0xFF, true}, {0x11, true}};
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(kCallerBank);
        m.map_wram_bank(2);
        m.write(0xCD23, {0x12});
        m.write(0xCD2A, {c.loaded});
        // The group's one change: a flag cell of room 0 (flag bit 4) at cell
        // 0x10, and no patch for the room.
        m.put_rom(4, 0x6005, {0x15, 0x60});
        m.put_rom(4, 0x6015, {0x00, 0x10, 0x10, 0x77, 0x00, 0x00});
        m.put_rom(4, 0x6114, {0x24, 0x61});
        m.put_rom(4, 0x6124, {0x00});
        m.write(0xC700, {0x10});
        m.watch("func_04_5d94");
        kernel_listed::small_room_layouts(m);
        m.put_wram(3, 0xDF00, std::vector<uint8_t>(0xC1, 0xEE)); // the copy's bytes, and the one past it
        m.run(0x3836);
        // The tileset, the layout, then the rebuild in bank 4.
        std::vector<std::string> expected = {"func_3894", "func_04_5d94"};
        if (c.reload) expected.insert(expected.begin(), "func_36b7");
        ASSERT_EQ(m.call_names(), expected) << std::hex << int(c.loaded);
        EXPECT_EQ(m.calls_of("func_04_5d94")[0].rom_bank, 0x04);
        EXPECT_EQ(m.read(0xCD2A), 0x12);
        // The copy in WRAM bank 3 holds the finished map, the group's change included.
        const uint8_t* bank3 = m.t()->wram + 3 * 0x1000 + 0xF00;
        for (uint16_t i = 0; i < 0xC0; i++) ASSERT_EQ(bank3[i], m.read(uint16_t(0xCF00 + i))) << std::hex << i;
        EXPECT_EQ(bank3[0x10], 0x77);
        EXPECT_EQ(bank3[0xC0], 0xEE) << "0xC0 bytes, no more";
        EXPECT_EQ(m.t()->wram_bank, 1) << "SVBK 0";
        expect_caller_bank(m);
    }
}

// The copy ends on the last cell, whose tile is left in A: the WRAM bank is
// set to 0 afterwards whatever it is. In a room with variants the rebuild
// takes the variant's layout index first.
TEST(KernelObjectsRoomMap, RebuildSetsSvbkZeroAndTakesTheVariant) {
    struct Case {
        bool flag;
        uint8_t layout;
    } cases[] = {{false, 0x99}, {true, 0xD9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flag);
        Machine m;
        m.map_game_bank(kCallerBank);
        m.map_wram_bank(2);
        m.write(0xCD23, {0x12});
        m.write(0xCD2A, {0x12});
        m.write(0xC6CC, {uint8_t(c.flag ? 0x20 : 0xDF)}); // game flag 0x15
        m.write(0xCC49, {0x00});
        m.write(0xCC4B, {0x99, 0x15, 0x00, 0x02});         // layout, room 0x15, variant 2
        // The group's one change: the last cell, tile 0x77.
        m.put_rom(4, 0x6005, {0x15, 0x60});
        m.put_rom(4, 0x6015, {0x15, 0x10, 0xBF, 0x77, 0x00, 0x00});
        m.put_rom(4, 0x6114, {0x24, 0x61});
        m.put_rom(4, 0x6124, {0x00});
        m.write(0xC715, {0x10});
        kernel_listed::small_room_layouts(m);
        m.put_wram(3, 0xDF00, std::vector<uint8_t>(0xC1, 0xEE));
        m.run(0x3836);
        EXPECT_EQ(m.read(0xCC4B), c.layout) << "room_layout_index";
        const uint8_t* bank3 = m.t()->wram + 3 * 0x1000 + 0xF00;
        for (uint16_t i = 0; i < 0xC0; i++) ASSERT_EQ(bank3[i], m.read(uint16_t(0xCF00 + i))) << std::hex << i;
        EXPECT_EQ(bank3[0xBF], 0x77);
        EXPECT_EQ(m.t()->wram_bank, 1) << "SVBK 0";
        expect_caller_bank(m);
    }
}

// The rooms with variants are those of map group 0 from 0x14 to 0x33 whose
// (room - 4) AND 0x0F is below 4; the largest sum of room and offset,
// 0x27 + 0xC8, stays below 0x100.
TEST(KernelObjectsRoomMap, LayoutIndexOfVariantRooms) {
    struct Case {
        bool flag;
        uint8_t group, variant, room, layout;
        bool tested;
    } cases[] = {
        {false, 0, 2, 0x15, 0x99, false}, // flag 0x15 clear: no test at all
        {true, 0, 2, 0x20, 0x99, true},   // not a room with variants
        {true, 1, 2, 0x15, 0x99, true},   // nor in another map group
        {true, 0, 2, 0x15, 0xD9, true},   // 0x15 + 0xC4
        {true, 0, 0, 0x24, 0xE0, true},   // 0x24 + 0xBC
        {true, 0, 1, 0x25, 0xE5, true},   // 0x25 + 0xC0
        {true, 0, 3, 0x27, 0xEF, true},   // 0x27 + 0xC8
    };
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(kCallerBank);
        m.write(0xC6CC, {uint8_t(c.flag ? 0x20 : 0xDF)}); // game flag 0x15 is bit 5 of C6CC
        m.write(0xCC49, {c.group});
        m.write(0xCC4B, {0x99, c.room, 0x00, c.variant});
        m.watch("func_04_6cff");
        m.run(0x3870);
        EXPECT_EQ(m.read(0xCC4B), c.layout) << int(c.variant) << " " << int(c.room);
        EXPECT_EQ(m.call_names(), c.tested ? std::vector<std::string>{"func_04_6cff"} : std::vector<std::string>{});
        EXPECT_EQ(m.read(0xFF97), c.flag ? 0x04 : kCallerBank) << "bank 0x04 stays once the test ran";
        if (c.layout != 0x99) {
            EXPECT_EQ(m.t()->h << 8 | m.t()->l, 0xCC4B) << "room_layout_index";
            EXPECT_FALSE(m.t()->f_n) << "the flags of the sum";
        }
    }
}

TEST(KernelObjectsRoomMap, ScriptedObjectCreation) {
    struct Case {
        uint16_t entry;
        uint8_t parameter, sub_id;
        bool z, c;
    } cases[] = {{0x273F, 0x33, 0, true, false}, {0x2745, 0x44, 1, false, true}, {0x273F, 0x00, 0, false, false}};
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(kCallerBank);
        m.regs(c.parameter, 0xFA, 0xFC, 0xD5, 0x40, 0, 0);
        m.flags(c.z, true, false, c.c);
        m.watch("func_0a_432d");
        m.run(c.entry);
        const std::vector<gbx::Call> made = m.calls_of("func_0a_432d");
        ASSERT_EQ(made.size(), 1u) << std::hex << c.entry;
        EXPECT_EQ(made[0].rom_bank, 0x0A);
        EXPECT_EQ(made[0].shadow, 0x0A);
        EXPECT_EQ((std::vector<int>{made[0].b, made[0].c, made[0].d}), (std::vector<int>{0xFA, 0xFC, 0xD5}));
        EXPECT_EQ(made[0].high(0xFF8B), c.parameter) << "parameter";
        EXPECT_EQ(made[0].high(0xFF8D), c.sub_id) << "sub-id";
        EXPECT_EQ(m.bytes(0xD240, 4), (std::vector<uint8_t>{0x01, 0xA0, c.sub_id, c.parameter})) << "the new record";
        expect_caller_bank(m);
        EXPECT_EQ(m.t()->a, kCallerBank);
        EXPECT_EQ(m.t()->f_z, c.z);
        EXPECT_EQ(m.t()->f_n, 1);
        EXPECT_EQ(m.t()->f_c, c.c) << "the creation's carry is not passed back";
    }
}

TEST(KernelObjectsRoomMap, EffectEvery64thFrame) {
    for (uint8_t tick : {0x40, 0x41, 0x00, 0xBF}) {
        Machine m;
        m.map_game_bank(kCallerBank);
        m.write(0xCC00, {tick});
        m.regs(0x77, 0, 0, 0xD3, 0, 0, 0);
        m.watch("func_0a_432d");
        m.run(0x3D30);
        const std::vector<gbx::Call> made = m.calls_of("func_0a_432d");
        ASSERT_EQ(made.size(), (tick & 0x3F) == 0 ? 1u : 0u) << std::hex << int(tick);
        for (const gbx::Call& c : made) {
            EXPECT_EQ((std::vector<int>{c.b, c.c, c.d}), (std::vector<int>{0xFA, 0xFC, 0xD3}));
            EXPECT_EQ(c.high(0xFF8B), 0x00);
            EXPECT_EQ(c.high(0xFF8D), 0x00);
        }
        expect_caller_bank(m);
    }
}

// C = 1 when 08:57DB finds the progress level in the list of the record's
// sub-id, else 0; the level comes back in B and the caller's flags in F.
TEST(KernelObjectsRoomMap, ListTestGivesCAndKeepsFlags) {
    struct Case {
        uint8_t list, sub_id;
        bool flag_28; // game flag 0x28 makes the level 10, else it is 0
        uint8_t level, c;
    } cases[] = {
        {0x03, 0, false, 0, 1},  // list 3 is list 2: every level
        {0x04, 1, false, 0, 0},  // level 3 only
        {0x00, 6, true, 10, 1},  // level 10 only
        {0x00, 6, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.list) << " " << int(c.sub_id) << " " << c.flag_28);
        Machine m;
        m.map_game_bank(kCallerBank);
        m.watch("func_08_57db");
        m.put_wram(1, 0xD742, {c.sub_id});                       // the scripted object's sub-id
        if (c.flag_28) m.put_wram(0, 0xC6CA + 0x28 / 8, {0x01}); // global_flags
        m.regs(0, c.list, 0x99, 0xD7, 0, 0, 0);
        m.flags(true, false, true, false);
        m.run(0x3E07);
        EXPECT_EQ(m.t()->c, c.c);
        EXPECT_EQ(m.t()->b, c.level);
        ASSERT_EQ(m.call_names(), std::vector<std::string>{"func_08_57db"});
        EXPECT_EQ(m.calls()[0].rom_bank, 0x08) << "ran in bank 0x08";
        EXPECT_EQ(m.calls()[0].b, c.list);
        EXPECT_EQ(m.calls()[0].d, 0xD7);
        expect_caller_bank(m);
        EXPECT_EQ(m.t()->a, kCallerBank);
        EXPECT_EQ(m.t()->f_z, 1);
        EXPECT_EQ(m.t()->f_h, 1);
        EXPECT_EQ(m.t()->f_c, 0);
    }
}

// The command routine gets the position after the command byte, pushed;
// command 0 drops it and returns.
TEST(KernelObjectsRoomMap, TileCommandDispatch) {
    struct Case {
        uint8_t command;
        const char* routine;
        uint16_t hl_after;
    } cases[] = {{0, nullptr, 0xC301}, {1, "body_3d9e", 0xC302}, {7, "body_3de1", 0xC305}};
    for (const Case& c : cases) {
        Machine m;
        m.watch("body_3d9e");
        m.watch("body_3de1");
        m.write(0xC300, {c.command, 0x5A});
        m.regs(0, 0, 0, 0xD3, 0, 0xC3, 0x00);
        m.run(0x3D87);
        if (!c.routine) {
            EXPECT_EQ(m.calls().size(), 0u);
        } else {
            // The command routine first (command 7 then draws its cells).
            ASSERT_FALSE(m.calls().empty());
            ASSERT_EQ(m.call_names()[0], c.routine) << int(c.command);
            EXPECT_EQ(m.calls()[0].top, 0xC301) << "the position after the command byte, pushed";
        }
        if (c.command == 1) {
            EXPECT_EQ(m.read(0xD346), 0x5A) << "the wait into the record's counter";
        }
        EXPECT_EQ(m.hl(), c.hl_after) << int(c.command);
        EXPECT_EQ(m.t()->sp, ko::kStack) << "the pushed position is dropped";
    }
}

} // namespace
