// Tile actions and the item-use services through bank 0x06, carry
// candidates and letting go, the ground effect, state 7 of the controlled
// character, and the player-side record helpers.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// The tile reactions run in the interpreter; their result crosses the bank
// restore in E, whose bit 7 takes the flags saved before. Room type 5 lists
// tile 0x12 alone, with reaction record 0x2F; the act 5 is only asked.
TEST(Carrying, TileActionCrossesTheBankRestoreWithItsCarry) {
    struct Case {
        bool reacts, carry_before;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "reacts " << k.reacts << " carry before " << k.carry_before);
        Machine m;
        m.allow_fallback(0x06, 0x4713, 0x4723); // the tile action's first instructions
        m.watch("apply_tile_action");
        m.watch("func_06_4822"); // the item-use services that follow the wrapper
        m.put_rom(0x06, 0x76E4 + 5 * 0x2F, {0x20, 0x00, 0x00, 0x00, 0x00}); // record 0x2F: act 5
        m.ram(0xCC4F, {5});                                                // room_type
        const uint8_t tile = k.reacts ? 0x12 : 0x13;
        m.ram(0xCF46, {tile}); // the cell of (0x45, 0x67)
        m.ram(0xD30B, {0x45, 0, 0x67});
        m.regs(0x85, 0, 0, 0xD3, 0x01, 0, 0);
        m.flags(false, false, false, k.carry_before);
        ASSERT_TRUE(m.run(0x2B36));
        const std::vector<gbx::Call> runs = m.calls_of("apply_tile_action");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(m.calls().size(), 1u) << "the wrapper ends at its own return";
        EXPECT_EQ(runs[0].bc(), 0x4567) << "the position of the record's y and x";
        EXPECT_EQ(runs[0].rom_bank, 0x06);
        EXPECT_EQ(runs[0].shadow, 0x06);
        EXPECT_EQ(m.hram(0xFF8F), 0x85) << "the action";
        EXPECT_EQ(m.hram(0xFF92), tile) << "the tile looked at";
        EXPECT_EQ(m.hram(0xFF93), 0x46) << "its cell";
        EXPECT_EQ(m.byte(0xCF46), tile) << "only asked: the tile stays";
        EXPECT_EQ(m.cf(), k.reacts);
        EXPECT_EQ(m.cpu().e >> 7, int(k.carry_before));
        EXPECT_EQ(m.cpu().d, 0xD3);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

TEST(Carrying, ItemUseServicesInBankSix) {
    for (auto [entry, service] : {std::pair<uint16_t, uint8_t>{0x2B57, 0}, {0x2B5B, 1}, {0x2B5F, 2}}) {
        Machine m;
        m.watch("func_06_4822");
        m.write(0xFF96, {0x5A});
        m.write(0xFF98, {0xA5});
        m.write(0xFFAC, {0x80});
        m.regs(0, 0, 0, 0xD4, 0, 0, 0); // what the candidate list would take, were it run next
        ASSERT_TRUE(m.run(entry));
        const std::vector<gbx::Call> runs = m.calls_of("func_06_4822");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].c, service);
        EXPECT_EQ(runs[0].rom_bank, 0x06);
        EXPECT_EQ(runs[0].shadow, 0x06);
        EXPECT_TRUE(m.caller_bank_back());
        EXPECT_EQ(m.hram(0xFF96), 0x5A);
        EXPECT_EQ(m.hram(0xFF98), 0xA5);
        EXPECT_EQ(m.bytes(0xCC8E, 2), (Bytes{0, 0}));
    }
}

// The current record into the first pair whose page byte has bit 7 clear;
// a full list stays as it was.
TEST(Carrying, CandidatesTakeTheFirstFreePair) {
    struct Case {
        const char* what;
        Bytes before, after;
        uint16_t hl; // the class byte written
    } cases[] = {
        {"empty", {}, {0x80, 0xD4}, 0xCC8E},
        {"a page byte 0 is free whatever its class byte", {0x40, 0x00, 0x80, 0xD2}, {0x80, 0xD4, 0x80, 0xD2}, 0xCC8E},
        {"after two in use", {0x40, 0xD2, 0x00, 0xD3}, {0x40, 0xD2, 0x00, 0xD3, 0x80, 0xD4}, 0xCC92},
        {"bit 7 alone is in use, bit 6 alone free", {0x40, 0x80, 0x00, 0x40}, {0x40, 0x80, 0x80, 0xD4}, 0xCC90},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCC8E, k.before);
        m.write(0xFFAC, {0x80});
        m.regs(0, 0, 0, 0xD4, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2B75));
        Bytes want = k.after;
        want.resize(16);
        EXPECT_EQ(m.bytes(0xCC8E, 16), want);
        EXPECT_EQ(m.cpu().hl, k.hl);
    }
    // The bytes after a full list would be free pairs.
    Machine m;
    Bytes full;
    for (int i = 0; i < 8; i++) full.insert(full.end(), {0x40, uint8_t(0xD2 + i)});
    full.insert(full.end(), {0x00, 0x00, 0x00, 0x00});
    m.ram(0xCC8E, full);
    m.write(0xFFAC, {0x80});
    m.regs(0, 0, 0, 0xD4, 0, 0, 0);
    ASSERT_TRUE(m.run(0x2B75));
    EXPECT_EQ(m.bytes(0xCC8E, 20), full);
}

// Letting go: a held record (carry_state low bits 2 or 3) still in state 2
// gets sub_state 3 and angle 0xFF, unless items are disabled; the carry
// variables are cleared in every case. Only the record taken up is written:
// one made in its block since, in state 2 of its own, is left alone, as is
// one of its id once the follow step found the block without it.
TEST(Carrying, LettingGo) {
    struct Case {
        const char* what;
        uint8_t items_disabled, carry_state, state, id, kept;
        bool released;
    } cases[] = {
        {"held", 0, 0x83, 2, 0x4D, 0x4D, true},      {"low bits 2", 0, 0xC2, 2, 0x4D, 0x4D, true},
        {"low bits 1", 0, 0x41, 2, 0x4D, 0x4D, false}, {"low bits 4", 0, 0x84, 2, 0x4D, 0x4D, false},
        {"not in state 2", 0, 0x83, 3, 0x4D, 0x4D, false}, {"items disabled", 1, 0x83, 2, 0x4D, 0x4D, false},
        {"another record in its block", 0, 0x83, 2, 0x12, 0x4D, false},
        {"its id, once found gone", 0, 0x83, 2, 0x4D, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xCCEA, {k.items_disabled});
        m.write(0xCC75, {k.carry_state, 0x5A});
        m.write(0xCC38, {k.kept});
        m.ram(0xD018, {0x40, 0xD7});
        m.ram(0xD740, {0x01, k.id});
        m.ram(0xD744, {k.state, 0x01, 0, 0, 0, 0x10});
        // B and L share no bit with items_disabled; HL names a byte checked below.
        m.regs(0x99, 0x12, 0x34, 0x56, 0x78, 0xD7, 0x48);
        ASSERT_TRUE(m.run(0x2B8A));
        EXPECT_EQ(m.bytes(0xCC75, 2), (Bytes{0, 0}));
        EXPECT_EQ(m.cpu().hl, 0xCC76);
        EXPECT_EQ(m.bytes(0xD744, 6), k.released ? (Bytes{2, 3, 0, 0, 0, 0xFF}) : (Bytes{k.state, 1, 0, 0, 0, 0x10}));
        EXPECT_EQ(m.cpu().a, 0);
    }
}

// A ground-effect record at the current record: id 3, or 4 with bit 6 of
// ground_effect_state; 3 pixels higher with bit 5 of room_properties.
TEST(Carrying, GroundEffectRecord) {
    struct Case {
        uint8_t effect_state, properties, id, y;
    } cases[] = {{0x00, 0x00, 3, 0x40}, {0x40, 0x00, 4, 0x40}, {0x00, 0x20, 3, 0x3D}, {0xC0, 0x20, 4, 0x3D}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.effect_state) << " " << int(k.properties));
        Machine m;
        m.write(0xCC78, {k.effect_state});
        m.write(0xCC50, {k.properties});
        m.write(0xFFAC, {0x00});
        m.ram(0xD00B, {0x40, 0, 0x50, 0, 0xFF});
        m.regs(0, 0, 0, 0xD0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2BC5));
        EXPECT_EQ(m.bytes(0xD240, 3), (Bytes{1, k.id, 0}));
        EXPECT_EQ(m.bytes(0xD24B, 5), (Bytes{k.y, 0, 0x50, 0, 0xFF}));
    }
    Machine m;
    for (int p = 0xD2; p < 0xE0; p++) m.ram(uint16_t(p << 8 | 0x40), {0x01});
    m.write(0xCC50, {0x20});
    m.ram(0xC040, {0x77}); // E040, where the search ends, echoes it
    m.regs(0, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x2BC5)) << "no record free: nothing made";
    EXPECT_EQ(m.byte(0xC040), 0x77);
}

// State 7: sub-state 0 drops what is held (bank 0x05), goes on to 1, stops
// the character and starts animation 3; 1 ticks it; 2 lands it 4 pixels
// lower and enters state 0x0A, whose drop in from above (room change kind
// 5) starts at once: 4 pixels up again, facing down, sub-state 1.
TEST(Carrying, StateSevenOfTheControlledCharacter) {
    Machine m;
    m.put_rom(0x06, 0x446F, {0x00, 0x58});
    m.put_rom(0x06, 0x5800, {0, 0, 0, 0, 0, 0, 0x00, 0x59});
    m.put_rom(0x06, 0x5900, {0x05, 0x31, 0x00});
    m.map_game_bank(0x05);
    Bytes record(0x40, 0x5A);
    record[0] = 0x01;
    record[1] = 0x00;
    record[4] = 0x07;
    record[5] = 0x00;
    m.ram(0xD000, record);
    m.write(0xCC77, {0x00});
    m.regs(0, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x2BF4));
    EXPECT_EQ(m.calls_of("func_05_4ded").size(), 1u);
    EXPECT_EQ(m.calls_of("func_05_4ded")[0].rom_bank, 0x05) << "the caller's bank";
    EXPECT_EQ(m.byte(0xD033), 0) << "let go";
    EXPECT_EQ(m.byte(0xD005), 1);
    EXPECT_EQ(m.byte(0xD024), 0);
    for (uint16_t a : {0xD036, 0xD010, 0xD03E, 0xD012}) EXPECT_EQ(m.byte(a), 0) << std::hex << a;
    EXPECT_EQ(m.byte(0xD013), 0x5A) << "only the low byte of velocity_x";
    EXPECT_EQ(m.byte(0xD009), 0xFF);
    EXPECT_EQ(m.read(0xCC77), 0x80);
    EXPECT_EQ(m.byte(0xD030), 3) << "animation 3";
    EXPECT_EQ(m.byte(0xD031), 0x31);

    m.ram(0xD020, {0x02});
    ASSERT_TRUE(m.run(0x2BF4));
    EXPECT_EQ(m.byte(0xD020), 0x01) << "sub-state 1 ticks the animation";

    m.ram(0xD005, {0x02});
    m.ram(0xD00B, {0x70});
    ASSERT_TRUE(m.run(0x2BF4));
    EXPECT_EQ(m.read(0xCC77), 0x00);
    EXPECT_EQ(m.read(0xCC65), 0x05) << "warp_transition";
    EXPECT_EQ(m.byte(0xD00B), 0x70);
    const std::vector<gbx::Call> states = m.calls_of("func_05_5471");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].a, 0x0A);
    EXPECT_EQ(states[0].rom_bank, 0x05);
    EXPECT_EQ(m.bytes(0xD004, 2), (Bytes{0x0A, 0x01}));
    EXPECT_EQ(m.byte(0xD008), 0x02);
}

TEST(PlayerRecords, DeleteFaceAndFindFree) {
    Machine m;
    m.ram(0xD700, Bytes(0x80, 0x66));
    m.regs(0x77, 0x12, 0x34, 0xD7, 0x56, 0x99, 0x5A);
    ASSERT_TRUE(m.run(0x2C29));
    EXPECT_EQ(m.bytes(0xD700, 0x40), Bytes(0x40, 0));
    EXPECT_EQ(m.bytes(0xD740, 0x40), Bytes(0x40, 0x66)) << "the scripted record of the page stays";
    EXPECT_EQ(m.cpu().hl, 0xD740);
    EXPECT_TRUE(m.zf());
    EXPECT_EQ(m.cpu().c, 0x34);
    EXPECT_EQ(m.cpu().de, 0xD756);

    for (auto [direction, angle] : {std::pair<uint8_t, uint8_t>{0, 0x00}, {1, 0x08}, {2, 0x10}, {3, 0x18}, {0x15, 0xA8}}) {
        m.ram(0xD308, {direction});
        m.regs(0, 0, 0, 0xD3, 0, 0, 0);
        ASSERT_TRUE(m.run(0x2C37));
        EXPECT_EQ(m.byte(0xD309), angle) << int(direction);
        EXPECT_EQ(m.cpu().a, angle);
        EXPECT_EQ(m.cpu().hl, 0xD308);
    }

    struct Case {
        std::vector<uint8_t> used;
        bool found;
        uint16_t hl;
    } cases[] = {{{}, true, 0xD700}, {{0xD7, 0xD8, 0xD9, 0xDA}, true, 0xDB00}, {{0xD7, 0xD8, 0xD9, 0xDA, 0xDB}, false, 0xDC00}};
    for (const Case& k : cases) {
        Machine n;
        n.ram(0xD600, {0x00});
        for (uint8_t p : k.used) n.ram(uint16_t(p << 8), {0x01});
        ASSERT_TRUE(n.run(0x2C40));
        EXPECT_EQ(n.zf(), k.found);
        EXPECT_EQ(n.cpu().hl, k.hl);
        EXPECT_EQ(n.cpu().a, k.found ? 0 : 0xDC);
        if (k.found) {
            EXPECT_EQ(n.byte(k.hl), 0) << "not marked";
        }
    }
}

// Sub-state 2 of state 7: back on the ground 4 pixels lower, the room
// change kind 5, and state 0x0A through bank 0x05, whose first step, the
// drop in from above, lifts it 4 pixels again.
TEST(PlayerRecords, BackOnTheGroundAfterTheRoomChange) {
    Machine m;
    m.map_game_bank(0x05);
    m.ram(0xD00B, {0x7E});
    m.ram(0xCC77, {0x01}); // player_airborne
    m.ram(0xCC65, {0x00}); // warp_transition
    m.regs(0x77, 0x12, 0x34, 0xD0, 0x56, 0x9A, 0xBC);
    ASSERT_TRUE(m.run(0x2C15));
    EXPECT_EQ(m.byte(0xD00B), 0x7E) << "y";
    EXPECT_EQ(m.bytes(0xD004, 2), (Bytes{0x0A, 0x01})) << "state 0x0A, its drop begun";
    EXPECT_EQ(m.byte(0xCC77), 0x00);
    EXPECT_EQ(m.byte(0xCC65), 0x05);
    ASSERT_EQ(m.calls_with_banks(), std::vector<std::string>({"func_05_5471 05"}));
    EXPECT_EQ(m.calls()[0].a, 0x0A);
    EXPECT_EQ(m.calls()[0].top, 0x3FFE) << "a jump";
}

} // namespace
