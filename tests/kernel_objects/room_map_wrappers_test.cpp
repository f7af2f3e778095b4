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
    m.run(0x381A);
    // Area record in bank 4, then the mark in bank 2 reached by the far call.
    EXPECT_EQ(m.log(), (std::vector<uint8_t>{0x6C, 0x04, 0x40, 0x02, 0x02}));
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
        m.run(0x3836);
        std::vector<uint8_t> expected = {0x38, 0x5D, 0x04}; // layout, then the group's changes in bank 4
        if (c.reload) expected.insert(expected.begin(), 0x36);
        EXPECT_EQ(m.log(), expected) << std::hex << int(c.loaded);
        EXPECT_EQ(m.read(0xCD2A), 0x12);
        // The copy in WRAM bank 3 holds the finished map, the group's change included.
        const uint8_t* bank3 = m.t()->wram + 3 * 0x1000 + 0xF00;
        for (uint16_t i = 0; i < 0xC0; i++) ASSERT_EQ(bank3[i], m.read(uint16_t(0xCF00 + i))) << std::hex << i;
        EXPECT_EQ(bank3[0x10], 0x77);
        EXPECT_EQ(m.t()->wram_bank, 1) << "SVBK 0";
        expect_caller_bank(m);
    }
}

TEST(KernelObjectsRoomMap, LayoutIndexOfVariantRooms) {
    struct Case {
        bool flag, variant_room;
        uint8_t variant, room, layout;
        std::vector<uint8_t> log;
    } cases[] = {
        {false, true, 2, 0x15, 0x99, {}},     // flag 0x15 clear: no test at all
        {true, false, 2, 0x15, 0x99, {0x6D}}, // not a room with variants
        {true, true, 2, 0x15, 0xD9, {0x6D}},  // 0x15 + 0xC4
        {true, true, 0, 0x20, 0xDC, {0x6D}},  // 0x20 + 0xBC
        {true, true, 3, 0x40, 0x08, {0x6D}},  // 0x40 + 0xC8, in 8 bits
    };
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(kCallerBank);
        m.write(0xC6CC, {uint8_t(c.flag ? 0x20 : 0xDF)}); // game flag 0x15 is bit 5 of C6CC
        m.write(ko::kScenario, {uint8_t(c.variant_room)});
        m.write(0xCC4B, {0x99, c.room, 0x00, c.variant});
        m.run(0x3870);
        EXPECT_EQ(m.read(0xCC4B), c.layout) << int(c.variant) << " " << int(c.room);
        EXPECT_EQ(m.log(), c.log);
        EXPECT_EQ(m.read(0xFF97), c.flag ? 0x04 : kCallerBank) << "bank 0x04 stays once the test ran";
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
        m.run(c.entry);
        EXPECT_EQ(m.log(), (std::vector<uint8_t>{0x43, 0x0A, 0xFA, 0xFC, 0xD5, c.parameter, c.sub_id}))
            << std::hex << c.entry;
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
        m.run(0x3D30);
        std::vector<uint8_t> expected;
        if ((tick & 0x3F) == 0) expected = {0x43, 0x0A, 0xFA, 0xFC, 0xD3, 0x00, 0x00};
        EXPECT_EQ(m.log(), expected) << std::hex << int(tick);
        expect_caller_bank(m);
    }
}

TEST(KernelObjectsRoomMap, ListTestGivesCAndKeepsFlags) {
    struct Case {
        uint8_t list, c;
    } cases[] = {{0x03, 1}, {0x04, 0}};
    for (const Case& c : cases) {
        Machine m;
        m.map_game_bank(kCallerBank);
        m.write(0xD742, {0x03}); // the object's sub-id
        m.regs(0, c.list, 0x99, 0xD7, 0, 0, 0);
        m.flags(true, false, true, false);
        m.run(0x3E07);
        EXPECT_EQ(m.t()->c, c.c);
        EXPECT_EQ(m.log(), std::vector<uint8_t>{0x08}) << "ran in bank 0x08";
        expect_caller_bank(m);
        EXPECT_EQ(m.t()->a, kCallerBank);
        EXPECT_EQ(m.t()->f_z, 1);
        EXPECT_EQ(m.t()->f_h, 1);
        EXPECT_EQ(m.t()->f_c, 0);
    }
}

TEST(KernelObjectsRoomMap, TileCommandDispatch) {
    struct Case {
        uint8_t command;
        std::vector<uint8_t> log;
    } cases[] = {{0, {}}, {1, {0xD1}}, {7, {0xD7}}};
    for (const Case& c : cases) {
        Machine m;
        m.write(0xC300, {c.command, 0x5A});
        m.regs(0, 0, 0, 0, 0, 0xC3, 0x00);
        m.run(0x3D87);
        EXPECT_EQ(m.log(), c.log) << int(c.command);
        EXPECT_EQ(m.hl(), 0xC301) << "the command gets the position after its byte";
        EXPECT_EQ(m.t()->sp, ko::kStack) << "the pushed position is dropped";
    }
}

} // namespace
