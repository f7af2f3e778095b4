// The trampolines and small services of 3A9C-3E8F: the area variant of
// group 0's rooms, the progress test's result in B and C, the two-bank and
// three-call trampolines, a bank-0x14 picture drawn at a scripted object,
// and the destination room of a warp.
#include "flow.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint8_t kCallerBank = 0x08;

Machine& caller(Machine& m) {
    m.map_game_bank(kCallerBank);
    m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    m.flags(true, false, true, false);
    return m;
}

void expect_caller(const Machine& m) {
    EXPECT_EQ(m.shadow_bank(), kCallerBank);
    EXPECT_EQ(m.mapped_bank(), kCallerBank);
    EXPECT_EQ(m.t()->a, kCallerBank);
    EXPECT_TRUE(m.t()->f_z && m.t()->f_h && !m.t()->f_n && !m.t()->f_c) << "the caller's flags";
}

TEST(BankServices, AreaVariantOnlyInGroupZeroBelowAreaF1) {
    struct Case {
        uint8_t group, area;
        bool writes;
    } cases[] = {{0, 0x10, true}, {0, 0xF0, true}, {0, 0xF1, false}, {0, 0xFF, false}, {1, 0x10, false},
                 {4, 0x10, false}}; // a group sharing no bit with A
    for (const Case& c : cases) {
        Machine m;
        m.write(0xCC49, {c.group});
        m.write(0xCC4D, {c.area, 0x00});
        m.write(0xCC68, {0x00});
        m.regs(0x03, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x3A9C));
        EXPECT_EQ(m.read(0xCC4E), c.writes ? 0x03 : 0x00);
        EXPECT_EQ(m.read(0xCC68), c.writes ? 0x02 : 0x00);
        EXPECT_EQ(m.t()->b, 0x03);
        EXPECT_EQ(m.t()->a, c.writes ? 0x02 : c.group ? c.group : c.area) << "what was tested last";
    }
}

TEST(BankServices, TrampolinesCallTheirTargetsInTheirBanks) {
    struct Case {
        uint16_t entry;
        std::vector<std::pair<std::string, uint8_t>> targets;
    } cases[] = {
        {0x3AB2, {{"func_01_7e6e", 0x01}}},
        // the situation asks for item 0x40; the hint asks for the save variant
        {0x3E20, {{"func_09_7d8b", 0x09}, {"func_1717", 0x09}, {"func_15_60fc", 0x15}, {"func_196b", 0x15}}},
        {0x3E52, {{"func_0a_69d4", 0x0A}, {"func_0a_69e7", 0x0A}, {"func_0a_6a0a", 0x0A}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        Machine m;
        if (c.entry == 0x3E52) { // real listings: their entries are watched, and what follows
            for (const auto& t : c.targets) m.watch(t.first);
            m.watch("func_0d3d");
        }
        if (c.entry == 0x3E20) m.watch("func_15_60fc");
        if (c.entry == 0x3AB2) {
            m.watch("func_01_7e6e");
            m.write(0xCC4D, {0x11, 0x55}); // area 0x11, its variant in bank 1's table 2
        }
        caller(m);
        ASSERT_TRUE(m.run(c.entry));
        if (c.entry == 0x3AB2) { EXPECT_EQ(m.read(0xCC4E), 0x02) << "area_variant from the table in bank 1"; }
        std::vector<std::pair<std::string, uint8_t>> seen;
        for (const gbx::Call& k : m.calls()) {
            if (k.name != "func_3ac6") seen.push_back({k.name, uint8_t(k.rom_bank)});
            EXPECT_EQ(k.shadow, k.rom_bank) << k.name << ": the shadow names the bank mapped";
        }
        EXPECT_EQ(seen, c.targets);
        if (c.entry == 0x3E52) { EXPECT_EQ(m.calls_of("func_0a_69e7")[0].a, 1) << "entry 1 of its table"; }
        expect_caller(m);
    }
    // The situation goes on to its hint text: all 0x1F pieces of item 0x40
    // with game flag 0x27 set make situation 0x0B, whose hint entry is 0x11,
    // 0x1B later in the save variant.
    for (uint8_t variant : {0, 1}) {
        SCOPED_TRACE(variant);
        Machine m;
        m.write(0xC69A, {0x01}); // item 0x40 owned
        m.write(0xC6BB, {0x1F}); // its pieces
        m.write(0xC6CE, {0x80}); // game flag 0x27
        m.write(0xCC01, {variant});
        caller(m);
        ASSERT_TRUE(m.run(0x3E20));
        EXPECT_EQ(m.read(0xCC39), 0x0B);
        EXPECT_EQ(m.read(0xC6E5), variant ? 0x11 + 0x1B : 0x11);
        expect_caller(m);
    }
}

// The test's A and flags come back in B and C, whatever A and F become:
// the save variant with game flags 0x19 and 0x1F give its 0x02 (NZ) or 0.
TEST(BankServices, ProgressTestAnswersInBAndC) {
    struct Case { uint8_t variant, flags, result; }; // flags: global_flags + 3 (0x19 = bit 1, 0x1F = bit 7)
    for (const Case& k : std::vector<Case>{{0x00, 0x02, 0x00}, {0x01, 0x02, 0x02}, {0x01, 0x82, 0x00}}) {
        Machine m;
        m.write(0xCC01, {k.variant});
        m.write(0xC6CD, {k.flags});
        m.watch("func_0a_7a7b");
        caller(m);
        ASSERT_TRUE(m.run(0x3D3D));
        EXPECT_EQ(m.t()->b, k.result);
        EXPECT_EQ(m.t()->c & 0x80, k.result ? 0x00 : 0x80) << "bit 7: Z";
        EXPECT_EQ(m.t()->c & 0x0F, 0x00) << "the low nibble of a flag byte is 0";
        EXPECT_EQ(m.calls_of("func_0a_7a7b")[0].rom_bank, 0x0A);
        EXPECT_EQ(m.calls_of("func_0a_7a7b")[0].shadow, 0x0A);
        expect_caller(m);
    }
}

TEST(BankServices, PictureOfAScriptedObjectIsDrawnAtItsOffset) {
    Machine m;
    m.put_wram(1, 0xD543, {0x03});
    m.put_rom(0x14, 0x4006, {0x28, 0x45}); // the picture's low byte unlike B and C
    m.put_rom(0x14, 0x4528, {2, 0x10, 0x08, 0x41, 0x02, 0xF0, 0x00, 0x42, 0x03});
    m.put_rom(0x04, 0x7655, {0x52}); // what the warp room service after it would copy
    m.write(0xCC64, {0x00});
    m.write(0xFF9D, {0x10});
    caller(m);
    m.regs(0x77, 0x20, 0x30, 0x56, 0x78, 0xD5, 0x00);
    m.watch("func_0d3d");
    ASSERT_TRUE(m.run(0x3E6E));
    ASSERT_EQ(m.calls_of("func_0d3d").size(), 1u);
    EXPECT_EQ(m.calls_of("func_0d3d")[0].rom_bank, 0x14);
    EXPECT_EQ(m.calls_of("func_0d3d")[0].shadow, 0x14);
    EXPECT_EQ(m.read(0xCC64), 0x00) << "the routine ends at its own RET";
    EXPECT_EQ(m.bytes(0xCB10, 8), (V{0x30, 0x38, 0x41, 0x02, 0x10, 0x30, 0x42, 0x03})) << "y + B, x + C";
    EXPECT_EQ(m.hram(0xFF9D), 0x18);
    EXPECT_EQ(m.de(), 0x5678);
    expect_caller(m);
}

TEST(BankServices, WarpRoomFromBankFour) {
    Machine m;
    m.put_rom(0x04, 0x7655, {0x52});
    caller(m);
    ASSERT_TRUE(m.run(0x3E8F));
    EXPECT_EQ(m.read(0xCC64), 0x52);
    EXPECT_EQ(m.hl(), 0x7655);
    expect_caller(m);
    // A sound tick landing while bank 4 is mapped finds it in the shadow, and maps it back.
    for (uint8_t tima : {0xFB, 0xF9}) {
        Machine t;
        t.put_rom(0x04, 0x7655, {0x52});
        caller(t);
        gbx::sound_tick_in(t, tima);
        ASSERT_TRUE(t.run(0x3E8F));
        const std::vector<gbx::Call> ticks = t.calls_of("func_0ce3");
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_EQ(ticks[0].rom_bank, 0x04);
        EXPECT_EQ(ticks[0].shadow, 0x04);
        EXPECT_EQ(t.read(0xCC64), 0x52);
    }
}

} // namespace
