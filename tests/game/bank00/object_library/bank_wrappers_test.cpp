// The crossings into one routine or table of a fixed bank: the object
// graphics and item services of bank 0x3F, the game-flow trampolines, the
// table readers and the screen services of bank 0x02. Each maps its bank
// (the shadow as the mapper has it when the routine runs) and gives the
// caller back its bank; the common form also its flags and A = its bank.
#include "library.h"
#include "tests/game/fixture/sound_tick.h"

#include <cstdlib>
#include <functional>

namespace {

using lib::Bytes;
using lib::Call;
using lib::Machine;

struct Wrapper {
    uint16_t entry;
    const char* routine;
    uint8_t bank;
    std::function<void(const Call&)> at_call; // what the routine was given
    std::function<void(Machine&)> setup = {};  // what the routine finds
    std::vector<std::string> then = {};        // the routines it runs on into
};

// A crossing must name its bank in rom_bank_shadow before it reads from it.
using gbx::sound_tick_in;

// The tick landed with `bank` in the shadow and the mapper and HL = hl.
void expect_tick_found(const Machine& m, uint8_t bank, uint16_t hl) {
    const std::vector<Call> ticks = m.calls_of("func_0ce3");
    ASSERT_EQ(ticks.size(), 1u);
    EXPECT_EQ(ticks[0].rom_bank, bank);
    EXPECT_EQ(ticks[0].shadow, bank);
    EXPECT_EQ(ticks[0].hl(), hl);
}

// The bytes beside the shadow, which no crossing touches.
void beside_shadow(Machine& m) {
    m.write(0xFF96, {0x5A});
    m.write(0xFF98, {0xA5});
}
void expect_beside_shadow(const Machine& m) {
    EXPECT_EQ(m.hram(0xFF96), 0x5A);
    EXPECT_EQ(m.hram(0xFF98), 0xA5);
}

// Object graphics set 0x79, the last of its group: 0x200 bytes of bank
// 0x30 unpacked as they are, with the LCD off so that they land at once.
const Bytes kSetTiles = [] {
    Bytes b(0x200);
    for (size_t i = 0; i < b.size(); i++) b[i] = uint8_t(i * 5 + 3);
    return b;
}();
void group_after_0x78(Machine& m) {
    m.put_rom(0x3F, 0x5AFB + 3 * 0x79, {0x30, 0xD0, 0x00});
    m.put_rom(0x30, 0x5000, kSetTiles);
    m.write(0xFF40, {0x00});
}

// A path program's record: secondary, on page D6, sub_id 1; HL the path
// table. At its next command the pointer is on the wait after the first leg.
void path_record(Machine& m) {
    m.write(0xFFAC, {0xC0}); // active_object_class
    m.ram(0xD6C2, {0x01});
    m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x6B, 0x30);
}
void path_record_at_wait(Machine& m) {
    path_record(m);
    const uint16_t wait = uint16_t(m.address("path_table_secondary_0b.r01_legs") + 2);
    m.ram(0xD6F0, {uint8_t(wait), uint8_t(wait >> 8)});
}
void cutscene_kept(const Call& c) {
    EXPECT_EQ(c.bc(), 0x1234);
    EXPECT_EQ(c.de(), 0xD600);
    EXPECT_EQ(c.hl(), 0x9ABC);
}
void path_kept(const Call& c) {
    EXPECT_EQ(c.bc(), 0x1234);
    EXPECT_EQ(c.de(), 0xD678);
    EXPECT_EQ(c.hl(), 0x6B30);
}

// Registers at entry, but where a case gives its own: A = 0x0C, BC = 0x1234,
// DE = 0xD678, HL = 0x9ABC.
TEST(BankWrappers, CommonFormGivesBackBankAndFlags) {
    auto e_is_a = [](const Call& c) { EXPECT_EQ(c.e, 0x0C) << "E = A"; };
    auto b_is_a = [](const Call& c) { EXPECT_EQ(c.b, 0x0C) << "B = A"; };
    auto kept = [](const Call& c) {
        EXPECT_EQ(c.bc(), 0x1234);
        EXPECT_EQ(c.de(), 0xD678);
        EXPECT_EQ(c.hl(), 0x9ABC);
    };
    const std::vector<Wrapper> cases = {
        {0x1606, "func_3f_4154", 0x3F, kept},
        // No slot holds a set: the reload ends in the special slot's service.
        {0x161E, "func_3f_4125", 0x3F, kept, {}, {"func_3f_41f5"}},
        // E = 0x78: after the upkeep, set 0x79 (the group's last) into slot 4.
        {0x1632, "func_3f_41ec", 0x3F, kept, group_after_0x78, {"func_3f_4154"}},
        // The set and the pack already there.
        {0x1646, "func_3f_41f5", 0x3F, e_is_a, [](Machine& m) { m.ram(0xCC18, {0x0C}); }},
        {0x165B, "func_3f_445b", 0x3F, e_is_a, [](Machine& m) { m.ram(0xCC1B, {0x0C}); }},
        {0x1702, "func_3f_44a1", 0x3F, b_is_a},
        {0x16A5, "func_3f_46fe", 0x3F, [](const Call& c) { EXPECT_EQ(c.l, 0x0C) << "L = A"; }},
        {0x2CA6, "func_03_51e0", 0x03, kept},
        // The second character is the scene hopper (id 0x0F), its record on
        // page D6 new: set up, in a new hop cycle.
        {0x2CD5, "func_06_69c9", 0x06, kept,
         [](Machine& m) {
             m.ram(0xD101, {0x0F});
             m.ram(0xCBB5, {0x77});
         }},
        // Id 0x08's sequence 0 in its first step, on page D6: down with the
        // d-pad, still above the height that ends the step.
        {0x2CE9, "func_06_6dec", 0x06, kept,
         [](Machine& m) {
             m.ram(0xD604, {0x01, 0x00});
             m.ram(0xD60B, {0x50});
             m.ram(0xCC45, {0x80}); // player_input_held: down
             m.ram(0xCC47, {0x00}); // player_input_angle
         }},
        {0x2CFD, "func_01_54c1", 0x01, kept},
        // The secondary record of page D6 on sub_id 1's route of the path
        // table at 0D:6B30 (HL): started, and at its next command.
        {0x2D7A, "func_0d_798f", 0x0D, path_kept, path_record},
        {0x2D8E, "path_next_command", 0x0D, path_kept, path_record_at_wait},
        // Cutscene 0 (E = 0) running, in its third step: the status bar
        // refreshed (with its four item slots' records), the step, a frame of
        // the world and the collision pass.
        {0x2DB1, "func_03_54ec", 0x03, cutscene_kept,
         [](Machine& m) {
             m.regs(0x0C, 0x12, 0x34, 0xD6, 0x00, 0x9A, 0xBC);
             m.ram(0xCC03, {0x01});       // cutscene_state
             m.ram(0xCBC1, {0x00, 0x02}); // scene_phase, scene_step
         },
         {"screen_service", "func_3f_46fe", "func_3f_46fe", "func_3f_46fe", "func_3f_46fe", "func_3382", "func_05_4000",
          "func_3b0a", "func_06_44bf", "func_04_575e"}},
    };
    for (const Wrapper& k : cases) {
        for (bool flags : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.routine << " flags " << flags);
            Machine m;
            m.ram(0xCC50, {0x08}); // room_properties: the section has floor grids
            m.ram(0xCC17, {0x01}); // object_gfx_load_request
            m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
            m.flags(flags, !flags, flags, !flags);
            if (k.setup) k.setup(m);
            // Every case's routine, and what the last crossing runs into: a
            // crossing that ran on into the next one would call its routine.
            for (const Wrapper& w : cases) m.watch(w.routine);
            m.watch("func_2dc5");
            ASSERT_TRUE(m.run(k.entry));
            const std::vector<Call> runs = m.calls_of(k.routine);
            ASSERT_EQ(runs.size(), 1u);
            std::vector<std::string> names = {k.routine};
            names.insert(names.end(), k.then.begin(), k.then.end());
            EXPECT_EQ(m.call_names(), names) << "that service alone";
            EXPECT_EQ(runs[0].rom_bank, k.bank);
            EXPECT_EQ(runs[0].shadow, k.bank);
            k.at_call(runs[0]);
            if (k.entry == 0x2CD5) {
                EXPECT_EQ(m.byte(0xD604), 0x01) << "set up";
                EXPECT_EQ(m.byte(0xCBB5), 0x00) << "no cue";
            }
            if (k.entry == 0x2CE9) {
                EXPECT_EQ(m.byte(0xD60B), 0x51) << "y";
                EXPECT_EQ(m.bytes(0xD604, 2), (Bytes{0x01, 0x00}));
            }
            if (k.entry == 0x2DB1) {
                EXPECT_EQ(m.byte(0xCBC2), 0x03) << "the next step";
                EXPECT_EQ(m.byte(0xC4AB), 0x01) << "a fade to white begun";
                // The runner's HL comes back, not the placement list of scene B
                // that the next crossing would give.
                const uint16_t list = uint16_t(0x5744 + 2 * m.cpu().b);
                EXPECT_NE(m.cpu().hl, m.rom(0x11, list) | m.rom(0x11, uint16_t(list + 1)) << 8);
            }
            EXPECT_TRUE(m.caller_bank_back());
            EXPECT_EQ(m.cpu().a, lib::kCallerBank);
            if (k.entry == 0x2CFD) {
                // The flags pushed are those of its test of bit 3.
                EXPECT_TRUE(!m.zf() && !m.cpu().f_n && m.cpu().f_h && !m.cf());
            } else {
                EXPECT_EQ(m.cpu().f_z, flags);
                EXPECT_EQ(m.cpu().f_n, !flags);
                EXPECT_EQ(m.cpu().f_h, flags);
                EXPECT_EQ(m.cpu().f_c, !flags);
            }
            if (k.entry == 0x1606) {
                EXPECT_EQ(m.byte(0xCC17), 0) << "the request served";
            }
            if (k.entry == 0x2D7A) {
                // Route 1: speed 0x3C, facing up, then its first leg right to x 0x48.
                EXPECT_EQ(m.byte(0xD6D0), 0x3C);
                EXPECT_EQ(m.byte(0xD6C8), 0x00);
                EXPECT_EQ(m.byte(0xD6C4), 0x09) << "the leg right";
                EXPECT_EQ(m.byte(0xD6C9), 0x08) << "angle";
                EXPECT_EQ(m.byte(0xD6F3), 0x48) << "target x";
                EXPECT_EQ(m.word(0xD6F0), m.address("path_table_secondary_0b.r01_legs") + 2);
            }
            if (k.entry == 0x2D8E) {
                EXPECT_EQ(m.byte(0xD6C4), 0x0C) << "the wait";
                EXPECT_EQ(m.byte(0xD6C6), 0x14) << "its frames";
                EXPECT_EQ(m.word(0xD6F0), m.address("path_table_secondary_0b.r01_legs") + 4);
            }
            if (k.entry == 0x1632) {
                EXPECT_EQ(m.bytes(0xCC0F, 2), (Bytes{0x79, 0x01})) << "slot 4";
                EXPECT_EQ(m.vram(0, 0x8800, 0x200), kSetTiles) << "the set in slot 4's tiles";
            }
        }
    }
}

// The two that may do nothing: no bank is mapped, A = 0 and Z.
TEST(BankWrappers, NothingToDo) {
    struct Case {
        uint16_t entry;
        uint16_t address;
        uint8_t value;
        const char* routine;
    } cases[] = {
        {0x1601, 0xCC17, 0x00, "func_3f_4154"}, // no load requested
        {0x2CFD, 0xCC50, 0xF7, "func_01_54c1"}, // no floor grids
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.routine);
        Machine m;
        m.ram(k.address, {k.value});
        m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        m.flags(false, true, true, true);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_TRUE(m.calls_of(k.routine).empty());
        EXPECT_EQ(m.cpu().a, 0);
        EXPECT_TRUE(m.zf());
        EXPECT_TRUE(m.caller_bank_back());
    }
    // With a request, 0x1601 is 0x1606 with the flags of its test.
    Machine m;
    m.ram(0xCC17, {0x05});
    m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0x0A); // L shares no bit with the request
    m.flags(true, false, false, true);
    ASSERT_TRUE(m.run(0x1601));
    EXPECT_EQ(m.calls_of("func_3f_4154").size(), 1u);
    EXPECT_EQ(m.byte(0xCC17), 0);
    EXPECT_FALSE(m.zf());
    EXPECT_FALSE(m.cf());
    EXPECT_EQ(m.cpu().a, lib::kCallerBank);
}

// Crossings that read their bank without a call: a tick landing while they
// read finds their bank in the shadow, and maps it back.
TEST(BankWrappers, TicksInsideReadsFindTheBank) {
    // The colours of bank 0x16, the tick in the middle of the loop.
    {
        Machine m;
        Bytes source;
        for (int i = 0; i < 0x60; i++) source.push_back(uint8_t(i * 7));
        m.put_rom(0x16, 0x5000, source);
        m.put_rom(lib::kCallerBank, 0x5000, Bytes(0x60, 0xEE));
        m.map_wram_bank(2);
        sound_tick_in(m, 0xF0);
        m.regs(0x77, 0x11, 0x22, 0xDA, 0x00, 0x50, 0x00);
        ASSERT_TRUE(m.run(0x13D7));
        const std::vector<Call> ticks = m.calls_of("func_0ce3");
        ASSERT_FALSE(ticks.empty());
        for (const Call& t : ticks) {
            EXPECT_EQ(t.rom_bank, 0x16);
            EXPECT_EQ(t.shadow, 0x16);
            EXPECT_GT(t.hl(), 0x5000) << "inside the loop";
        }
        EXPECT_EQ(m.wram(2, 0xDA8D, 3), (Bytes{uint8_t((0x5F * 7 << 3 | (0x5E * 7 & 0xFF) >> 5) & 0x1F),
                                               uint8_t((0x5F * 7 & 0xFF) >> 2 & 0x1F), uint8_t(0x5E * 7 & 0x1F)}))
            << "the last colour from bank 0x16";
        EXPECT_TRUE(m.caller_bank_back());
    }
    // A record of recorded input, in bank 0x07.
    for (uint8_t tima : {0xF2, 0xF0}) { // before and while the record is read
        SCOPED_TRACE(int(tima));
        Machine m;
        m.put_rom(0x07, 0x6010, {2, 0, 0x40, 0xFF, 0xFF});
        m.put_rom(lib::kCallerBank, 0x6010, Bytes(5, 0x33));
        m.regs(0x07, 0, 0, 0, 0, 0x60, 0x10);
        ASSERT_TRUE(m.run(0x2964));
        sound_tick_in(m, tima);
        ASSERT_TRUE(m.run(0x297A));
        const std::vector<Call> ticks = m.calls_of("func_0ce3");
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].rom_bank, 0x07);
        EXPECT_EQ(ticks[0].shadow, 0x07);
        EXPECT_EQ(m.cpu().a, 0x40);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// The graphics set-up of a scripted record runs its service in bank 0x3F,
// shadow and mapper alike, then starts the animation in the caller's bank.
TEST(BankWrappers, ScriptedGraphicsSetUpMapsItsBank) {
    Machine m;
    m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
    m.watch("func_3f_4404");
    m.watch("func_25cb");
    ASSERT_TRUE(m.run(0x15E9));
    const std::vector<Call> runs = m.calls_of("func_3f_4404");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rom_bank, 0x3F);
    EXPECT_EQ(runs[0].shadow, 0x3F);
    const std::vector<Call> starts = m.calls_of("func_25cb");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].shadow, lib::kCallerBank);
    EXPECT_TRUE(m.caller_bank_back());
}

struct Result {
    const char* what;
    uint16_t entry;
    uint8_t a_in;
    std::function<void(Machine&)> setup;
    uint8_t a;         // A returned
    bool z;
    std::function<void(const Machine&)> check = {}; // the routine's own effect
};

void blink_counter(Machine& m, uint8_t counter) {
    m.ram(0xC800, {counter});
    m.ram(0xCBBA, {0x00}); // blink_parity
    m.regs(0x03, 0x00, 0x34, 0xD6, 0x78, 0xC8, 0x00);
}

// Wrappers that turn the routine's result into A and the flags after the
// bank restore.
TEST(BankWrappers, ResultsAcrossTheRestore) {
    const std::vector<Result> cases = {
        // Class 3 made to drop kind 0x0F, available while item 0x02's variable is not 0.
        {"a drop", 0x16BA, 0x03, [](Machine& m) { gbx::drop_kind(m, 3, 0x0F); m.ram(0xC608, {1}); }, 0x0F, false},
        {"no drop", 0x16BA, 0x03, [](Machine& m) { gbx::drop_kind(m, 3, 0xFF); }, 0xFF, true},
        // Kind 4 is available with item 0x03 owned; on the last map position
        // 1, kind 1 is kind 0x0C, available on an odd position; kind 0x0A never.
        {"available", 0x16D2, 0x04, [](Machine& m) { gbx::own_item(m, 0x03); }, 0x04, false},
        {"remapped", 0x16D2, 0x01, [](Machine& m) { m.ram(0xC63A, {1}); }, 0x0C, false},
        {"not available", 0x16D2, 0x0A, [](Machine&) {}, 0xFF, true},
        // Item 0x01's grant queues its sound; item 0x30's defers it to the caller.
        {"given, its sound queued", 0x16EB, 0x01, [](Machine&) {}, 0x00, true},
        {"given, its sound deferred", 0x16EB, 0x30, [](Machine&) {}, 0x5E, false},
        // Pattern 0 at its counter 0xC800: a step at the phase blink_parity
        // already shows, and the step past its last threshold (0x0E).
        {"a blink step", 0x2CBA, 0x03, [](Machine& m) { blink_counter(m, 0x00); }, 0, true},
        {"the blink sequence ended", 0x2CBA, 0x03, [](Machine& m) { blink_counter(m, 0x0E); }, 1, false},
        // Operation 2 finds the unpacked code's id the save's own; operation
        // 3 gives an id-less save the low bytes of the play time, the high
        // one without bit 7.
        {"a WRAM-bank-7 operation giving 0", 0x19F4, 0x02,
         [](Machine& m) {
             m.regs(0x02, 0x02, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
             m.ram(0xC600, {0x34, 0x12}); // profile_id
             m.ram(0xCEC2, {0x34, 0x12}); // the code's id
         },
         0, true},
        {"a WRAM-bank-7 operation giving 5", 0x19F4, 0x02,
         [](Machine& m) {
             m.regs(0x02, 0x03, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
             m.ram(0xC622, {0x21, 0x85}); // play_frame_count
         },
         5, false, [](const Machine& m) { EXPECT_EQ(m.bytes(0xC600, 2), (Bytes{0x21, 0x05})) << "the new id"; }},
        {"the status-bar sprites", 0x2DDE, 0x02, [](Machine&) {}, 0, true},
    };
    for (const Result& k : cases) {
        for (bool flags : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.what << " flags " << flags);
            Machine m;
            m.regs(k.a_in, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
            k.setup(m);
            for (const char* routine : {"func_3f_4757", "func_3f_4795", "func_3f_44c8", "func_03_4836", "func_03_51b4"})
                m.watch(routine);
            m.flags(flags, flags, flags, flags);
            ASSERT_TRUE(m.run(k.entry));
            ASSERT_EQ(m.calls().size(), 1u);
            EXPECT_EQ(m.calls()[0].rom_bank, m.calls()[0].shadow);
            EXPECT_NE(m.calls()[0].rom_bank, lib::kCallerBank);
            EXPECT_TRUE(m.caller_bank_back());
            EXPECT_EQ(m.cpu().a, k.a);
            EXPECT_EQ(m.zf(), k.z);
            // CP 0xFF leaves carry for every other id; OR and XOR clear it.
            EXPECT_EQ(m.cf(), (k.entry == 0x16BA || k.entry == 0x16D2) && k.a != 0xFF);
            if (k.entry == 0x16BA || k.entry == 0x16D2) {
                EXPECT_EQ(m.cpu().c, k.a) << "C = A";
                EXPECT_EQ(m.calls()[0].c, k.a_in) << "C = the class or item";
            }
            if (k.entry == 0x16D2) {
                EXPECT_EQ(m.calls()[0].a, k.a_in);
            }
            if (k.entry == 0x16EB) {
                EXPECT_EQ(m.cpu().b, k.a);
                EXPECT_EQ(m.calls()[0].b, k.a_in);
                EXPECT_EQ(m.calls()[0].c, 0x34) << "the parameter";
                EXPECT_EQ(m.cpu().hl, 0x9ABC);
                EXPECT_EQ(m.cpu().de, 0xD678);
            }
            if (k.entry == 0x2CBA || k.entry == 0x19F4) {
                EXPECT_EQ(m.cpu().b, k.a) << "B = A";
            }
            if (k.entry == 0x19F4) {
                EXPECT_EQ(m.wram_bank(), 1) << "WRAM bank 7 only for the operation";
            }
            if (k.check) k.check(m);
            if (k.entry != 0x16BA && k.entry != 0x16D2) {
                EXPECT_FALSE(m.cpu().f_h || m.cpu().f_n) << "the flags of OR A";
            }
            if (k.entry == 0x2DDE) {
                EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0 after the sprites' bank 4";
            }
        }
    }
}

// The item query: carry = owned; A = the item's value (item 0x5F has no
// variable: 0); Z; item 0 never asked. BC, DE, HL kept.
TEST(BankWrappers, ItemQuery) {
    struct Case {
        uint8_t item, owned, value;
        bool asked;
    } cases[] = {{0x00, 1, 0x55, false}, {0x21, 1, 0x09, true}, {0x21, 0, 0x09, true}, {0x5F, 1, 0x00, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "item " << int(k.item) << " owned " << int(k.owned));
        Machine m;
        if (k.item) {
            gbx::own_item(m, k.item, k.owned);
            gbx::set_item_value(m, k.item, k.value);
        }
        m.watch("func_3f_446d");
        m.regs(k.item, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        m.flags(false, true, true, !k.asked);
        ASSERT_TRUE(m.run(0x1717));
        EXPECT_EQ(m.calls_of("func_3f_446d").size(), size_t(k.asked));
        if (k.asked) {
            EXPECT_EQ(m.calls()[0].l, k.item);
            EXPECT_EQ(m.calls()[0].rom_bank, 0x3F);
            EXPECT_EQ(m.calls()[0].shadow, 0x3F);
            EXPECT_EQ(m.cpu().a, k.owned ? k.value : 0x92) << "not owned: the low byte of item_flags";
        } else {
            EXPECT_EQ(m.cpu().a, 0);
        }
        EXPECT_EQ(m.cf(), k.asked && k.owned);
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.cpu().bc, 0x1234);
        EXPECT_EQ(m.cpu().de, 0xD678);
        EXPECT_EQ(m.cpu().hl, 0x9ABC);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// Table readers: the table lies in the bank mapped for the read; the same
// address in the caller's bank holds other bytes.
TEST(BankWrappers, TableReaders) {
    // The wait times of 03:54E0, as the table has them.
    const Bytes waits = {0x3C, 0xB4, 0x3C, 0x50, 0x78, 0xB4, 0x3C, 0x3C, 0x3C, 0x70, 0x78, 0x78};
    // B = 9 once more with a tick landing before the table is read.
    for (int b : {0, 9, 11, -9}) {
        SCOPED_TRACE(b);
        const bool tick = b < 0;
        b = tick ? -b : b;
        Machine m;
        m.put_rom(0x03, 0x54E0, waits);
        m.put_rom(0x20, 0x54E0, Bytes(12, 0xEE));
        beside_shadow(m);
        if (tick) sound_tick_in(m, 0xFA);
        m.regs(0x0C, uint8_t(b), 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        m.flags(true, false, true, false);
        ASSERT_TRUE(m.run(0x2C8F));
        if (tick) expect_tick_found(m, 0x03, 0x54E0);
        expect_beside_shadow(m);
        EXPECT_EQ(m.cpu().b, waits[size_t(b)]);
        EXPECT_EQ(m.cpu().hl, 0x54E0 + b);
        EXPECT_EQ(m.cpu().a, lib::kCallerBank);
        EXPECT_TRUE(m.zf() && m.cpu().f_h && !m.cf());
        EXPECT_TRUE(m.caller_bank_back());
    }
    // A scene's placement list: word B of 11:5744, also with a tick landing
    // before it is read.
    for (bool tick : {false, true}) {
        SCOPED_TRACE(tick ? "a tick" : "no tick");
        Machine m;
        m.put_rom(0x11, 0x5744, {0x00, 0x60, 0x10, 0x60, 0x20, 0x61});
        m.put_rom(0x20, 0x5744, Bytes(6, 0xEE));
        beside_shadow(m);
        if (tick) sound_tick_in(m, 0xF9);
        m.regs(0x0C, 2, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        m.flags(false, true, false, true);
        ASSERT_TRUE(m.run(0x2DC5));
        if (tick) expect_tick_found(m, 0x11, 0x5744);
        expect_beside_shadow(m);
        EXPECT_EQ(m.cpu().hl, 0x6120);
        EXPECT_EQ(m.cpu().bc, 0x0234);
        EXPECT_EQ(m.cpu().de, 0xD678);
        EXPECT_EQ(m.cpu().a, lib::kCallerBank);
        EXPECT_TRUE(!m.zf() && m.cpu().f_n && m.cf());
        EXPECT_TRUE(m.caller_bank_back());
    }
    // The per-room byte of the map group's parity (01:4D3D), into
    // section_room_byte (0x2D2A, room_index) or B (0x1A9D, room B); group
    // 5 at 0x2D2A once more with a tick landing before the table is read.
    for (int group : {4, 5, 6, 7, -5}) {
        for (uint16_t entry : {0x2D2A, 0x1A9D}) {
            const bool tick = group < 0;
            if (tick && entry != 0x2D2A) continue;
            SCOPED_TRACE(testing::Message() << "group " << group << " entry " << entry);
            Machine m;
            m.put_rom(0x01, 0x4D3D, {0x41, 0x4D, 0x41, 0x4E});
            Bytes even(256), odd(256);
            for (int i = 0; i < 256; i++) {
                even[size_t(i)] = uint8_t(i);
                odd[size_t(i)] = uint8_t(~i);
            }
            m.put_rom(0x01, 0x4D41, even);
            m.put_rom(0x01, 0x4E41, odd);
            m.put_rom(0x20, 0x4D3D, Bytes(0x200, 0xEE));
            m.ram(0xCC49, {uint8_t(std::abs(group))});
            m.ram(0xCC4C, {0x37});
            if (tick) sound_tick_in(m, 0xF9);
            m.write(0xFF96, {0x5A}); // the bytes beside the shadow
            m.write(0xFF98, {0xA5});
            m.regs(0x0C, 0x52, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
            m.flags(true, true, false, false);
            ASSERT_TRUE(m.run(entry));
            if (tick) expect_tick_found(m, 0x01, 0x4D3D);
            EXPECT_EQ(m.hram(0xFF96), 0x5A);
            EXPECT_EQ(m.hram(0xFF98), 0xA5);
            const uint8_t room = entry == 0x2D2A ? 0x37 : 0x52;
            const uint16_t table = group & 1 ? 0x4E41 : 0x4D41;
            const uint8_t want = group & 1 ? uint8_t(~room) : room;
            EXPECT_EQ(m.cpu().hl, table + room);
            if (entry == 0x2D2A) {
                EXPECT_EQ(m.byte(0xCC58), want);
                EXPECT_EQ(m.cpu().bc, room);
            } else {
                EXPECT_EQ(m.cpu().b, want);
            }
            EXPECT_EQ(m.cpu().a, lib::kCallerBank);
            EXPECT_TRUE(m.zf() && m.cpu().f_n && !m.cf());
            EXPECT_TRUE(m.caller_bank_back());
        }
    }
}

// The scene lists whose words the image holds: scene 7, the scattering
// walkers', and scene 12.
TEST(BankWrappers, SceneListsOfTheImage) {
    for (auto [scene, list] : {std::pair{7, 0x57EB}, std::pair{12, 0x580D}}) {
        SCOPED_TRACE(scene);
        Machine m;
        m.regs(0x0C, uint8_t(scene), 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(0x2DC5));
        EXPECT_EQ(m.cpu().hl, list);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// Copies from another bank: 0x20 bytes of bank B (0x1A49), 8 bytes of
// bank 0x1C into loader_scratch (0x1ABD); a sprite list of bank E into the
// shadow OAM (0x2DF5), also from the caller's own bank.
TEST(BankWrappers, CopiesFromAnotherBank) {
    Bytes source(0x20);
    for (size_t i = 0; i < source.size(); i++) source[i] = uint8_t(0x40 + i);
    {
        Machine m;
        m.put_rom(0x07, 0x6000, source);
        m.put_rom(0x20, 0x6000, Bytes(0x20, 0xEE));
        m.ram(0xC800, Bytes(0x22, 0x99));
        m.regs(0x0C, 0x07, 0x34, 0xC8, 0x00, 0x60, 0x00);
        m.flags(true, false, false, true);
        ASSERT_TRUE(m.run(0x1A49));
        Bytes want = source;
        want.insert(want.end(), {0x99, 0x99});
        EXPECT_EQ(m.bytes(0xC800, 0x22), want);
        EXPECT_EQ(m.cpu().hl, 0x6020);
        EXPECT_EQ(m.cpu().de, 0xC820);
        EXPECT_EQ(m.cpu().b, 0);
        EXPECT_EQ(m.cpu().a, lib::kCallerBank);
        EXPECT_TRUE(m.zf() && m.cf());
        EXPECT_TRUE(m.caller_bank_back());
    }
    {
        Machine m;
        m.put_rom(0x1C, 0x5000, source);
        m.ram(0xCEC0, Bytes(9, 0x99));
        m.regs(0x0C, 0x12, 0x34, 0xD6, 0x78, 0x50, 0x04);
        ASSERT_TRUE(m.run(0x1ABD));
        Bytes want(source.begin() + 4, source.begin() + 12);
        want.push_back(0x99);
        EXPECT_EQ(m.bytes(0xCEC0, 9), want);
        EXPECT_EQ(m.cpu().hl, 0x500C);
        EXPECT_EQ(m.cpu().de, 0xCEC8);
        EXPECT_EQ(m.cpu().b, 0);
        EXPECT_TRUE(m.caller_bank_back());
    }
    // Bank 7 once more with a tick landing before the list is read.
    for (int bank : {0x07, int(lib::kCallerBank), -0x07}) {
        SCOPED_TRACE(bank);
        const bool tick = bank < 0;
        bank = tick ? -bank : bank;
        Machine m;
        m.put_rom(0x07, 0x6100, {1, 0x10, 0x20, 0x33, 0x44});
        m.put_rom(lib::kCallerBank, 0x6100, {1, 0x30, 0x40, 0x55, 0x66});
        m.write(0xFF9D, {0x08});
        beside_shadow(m);
        if (tick) sound_tick_in(m, 0xF8);
        m.regs(0x0C, 0x02, 0x03, 0xD6, uint8_t(bank), 0x61, 0x00);
        m.flags(false, false, true, false);
        ASSERT_TRUE(m.run(0x2DF5));
        if (tick) expect_tick_found(m, 0x07, 0x6100);
        expect_beside_shadow(m);
        const Bytes want = bank == 0x07 ? Bytes{0x12, 0x23, 0x33, 0x44} : Bytes{0x32, 0x43, 0x55, 0x66};
        EXPECT_EQ(m.bytes(0xCB08, 4), want);
        EXPECT_EQ(m.hram(0xFF9D), 0x0C);
        EXPECT_EQ(m.cpu().a, lib::kCallerBank);
        EXPECT_TRUE(m.cpu().f_h && !m.zf());
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// The numbered services of bank 0x02 (H = the number, L = A) and the menu
// buttons of play: bank 0x02 mapped, then the caller's bank and SVBK back
// (B and C hold them); the services return A = that SVBK.
TEST(BankWrappers, ScreenServices) {
    const uint16_t services[9] = {0x1A5E, 0x1A62, 0x1A66, 0x1A6A, 0x1A6E, 0x1A72, 0x1A76, 0x1A7A, 0x1A7E};
    for (uint8_t n = 0; n < 9; n++) {
        SCOPED_TRACE(int(n));
        Machine m;
        lib::one_record_headers(m);
        m.map_wram_bank(3);
        m.regs(0x5C, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(services[n]));
        const std::vector<Call> runs = m.calls_of("screen_service");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].h, n);
        EXPECT_EQ(runs[0].l, 0x5C);
        EXPECT_EQ(runs[0].rom_bank, 0x02);
        EXPECT_EQ(runs[0].shadow, 0x02);
        EXPECT_TRUE(m.caller_bank_back());
        EXPECT_EQ(m.cpu().a, m.read(0xFF70)) << "A = SVBK as read";
        EXPECT_EQ(m.read(0xFF70) & 7, 3);
        EXPECT_EQ(m.cpu().b, lib::kCallerBank);
        EXPECT_EQ(m.wram_bank(), 3);
    }
    // The input subscreen: its request and a result of 1 meanwhile, then
    // service 6 with A = 6.
    {
        Machine m;
        m.ram(0xCCA2, {0, 0});
        m.regs(0x2B, 0x12, 0x34, 0xD6, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(0x1A0A));
        EXPECT_EQ(m.bytes(0xCCA2, 2), Bytes({0x2B, 0x01}));
        const std::vector<Call> runs = m.calls_of("screen_service");
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].h, 6);
        EXPECT_EQ(runs[0].l, 6);
    }
    // The menu buttons: A = subscreen_kind, Z when none is shown, whatever
    // the hook leaves in BC, SVBK and the flags.
    struct Buttons {
        const char* what;
        std::function<void(Machine&)> setup;
        uint8_t kind; // subscreen_kind after
    } buttons[] = {
        {"none shown", [](Machine&) {}, 0},
        // The hook returns at once, NZ.
        {"none shown, a room change", [](Machine& m) { m.ram(0xCD00, {0x02}); }, 0},
        // START with game flag 0x0A set opens the inventory, C = its kind.
        {"START opens the inventory",
         [](Machine& m) {
             m.ram(0xC482, {0x08});
             m.ram(0xC6CB, {0x04});
         },
         1},
        {"the map waits for its fade to white", [](Machine& m) { m.ram(0xCBCB, {0x02}); }, 2},
        // Its frame maps WRAM bank 4 for the status-bar sprites.
        {"the save screen's frame",
         [](Machine& m) {
             m.ram(0xCBCB, {0x03, 0x01}); // subscreen_kind, subscreen_state
             m.ram(0xCBB3, {0x01});       // screen_state: the choice, after the fade
         },
         3},
    };
    for (const Buttons& k : buttons) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.map_wram_bank(5);
        m.ram(0xC4AB, {0x01}); // palette_fade_kind
        k.setup(m);
        ASSERT_TRUE(m.run(0x1A17));
        EXPECT_EQ(m.calls_of("func_02_4f90").size(), 1u);
        EXPECT_EQ(m.calls()[0].rom_bank, 0x02);
        EXPECT_EQ(m.calls()[0].shadow, 0x02);
        EXPECT_EQ(m.byte(0xCBCB), k.kind);
        EXPECT_EQ(m.cpu().a, k.kind);
        EXPECT_EQ(m.zf(), k.kind == 0);
        EXPECT_EQ(m.cpu().b, lib::kCallerBank);
        EXPECT_EQ(m.cpu().c, m.read(0xFF70));
        EXPECT_EQ(m.wram_bank(), 5);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

} // namespace
