// The script command loop with bank 0x0B's script_step, the commands of the
// home bank, the exits of the command routines and the setters of a
// record's script. The scripts use two commands of one byte: 0xD9 goes on
// (the health shown equals the health, both 0 here) and 0x99 ends the turn
// (no text box open).
#include "library.h"

namespace {

using lib::Bytes;
using lib::Call;
using lib::Machine;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kScript = 0xC500;
constexpr uint16_t kSource = 0x7000; // bank 0x20, for command 0x83

struct LoopCase {
    const char* what;
    Bytes script;
    bool end;          // carry: the script stands on its end byte
    uint16_t resume;   // HL
    size_t steps;      // calls of script_step
};

TEST(ScriptHelpers, CommandLoopRunsUntilATurnEndsOrTheEndByte) {
    const uint16_t probe = Machine().address("probe");
    const std::vector<LoopCase> cases = {
        {"the end byte at once", {0x00}, true, kScript, 0},
        {"commands that go on, then one that ends the turn", {0xD9, 0xD9, 0x99, 0x00}, false, kScript + 3, 3},
        {"commands that go on up to the end byte", {0xD9, 0xD9, 0x00, 0x99}, true, kScript + 2, 2},
        {"0xE0 goes on after its routine", {0xE0, uint8_t(probe), uint8_t(probe >> 8), 0x99}, false, kScript + 4, 2},
        {"0xE1 too, past its parameter", {0xE1, uint8_t(probe), uint8_t(probe >> 8), 0x5A, 0x00}, true, kScript + 4,
         1},
    };
    for (const LoopCase& k : cases)
        for (bool carry_in : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.what << ", carry at entry " << carry_in);
            Machine m;
            m.watch("func_0b_4000");
            m.write(0xFFAD, {kPage});
            m.ram(kScript, k.script);
            m.regs(0x77, 0x11, 0x22, kPage, 0x33, uint8_t(kScript >> 8), uint8_t(kScript));
            m.flags(!k.end, true, true, carry_in);
            ASSERT_TRUE(m.run(0x24D2));
            const GBContext& x = m.cpu();
            EXPECT_EQ(x.f_c != 0, k.end);
            EXPECT_EQ(x.hl, k.resume);
            if (k.end) {
                EXPECT_EQ(x.a, lib::kCallerBank) << "A = the bank restored";
            } else {
                EXPECT_EQ(x.a, 0);
                EXPECT_TRUE(x.f_z);
            }
            EXPECT_TRUE(m.caller_bank_back());
            EXPECT_EQ(x.d, kPage);
            EXPECT_EQ(x.sp, lib::kStack);
            std::vector<Call> steps = m.calls_of("func_0b_4000");
            EXPECT_EQ(steps.size(), k.steps);
            for (const Call& c : steps) {
                EXPECT_EQ(c.rom_bank, 0x0B);
                EXPECT_EQ(c.shadow, 0x0B);
                EXPECT_EQ(c.a, m.byte(c.hl())) << "A = the byte at HL";
            }
            // The routine of 0xE0/0xE1 runs with bank 0x15, the record's page,
            // its own address in BC and HL, and the parameter in A and E.
            std::vector<Call> routine = m.calls_of("probe");
            ASSERT_EQ(routine.size(), size_t(k.script[0] >= 0xE0));
            for (const Call& c : routine) {
                EXPECT_EQ(c.rom_bank, 0x15);
                EXPECT_EQ(c.shadow, 0x15);
                EXPECT_EQ(c.d, kPage);
                EXPECT_EQ(c.bc(), probe);
                EXPECT_EQ(c.hl(), probe);
                const uint8_t parameter = k.script[0] == 0xE1 ? 0x5A : 0x33; // 0xE0: E as it was
                EXPECT_EQ(c.a, parameter);
                EXPECT_EQ(c.e, parameter);
                EXPECT_EQ(c.top, 0x256B) << "it returns into the loop's return point";
            }
        }
}

// What the routine of 0xE0 returns has no effect: func_181f gives carry
// clear and HL = 0xCCFE, and the script goes on at its next byte.
TEST(ScriptHelpers, CallCommandGoesOnWhateverTheRoutineReturns) {
    Machine m;
    m.watch("func_181f");
    m.write(0xFFAD, {kPage});
    m.ram(0xCCFD, {0x40, 0xD2});
    m.ram(kScript, {0xE0, 0x1F, 0x18, 0xD9, 0x99});
    m.regs(0x77, 0x11, 0x22, kPage, 0x33, uint8_t(kScript >> 8), uint8_t(kScript));
    ASSERT_TRUE(m.run(0x24D2));
    EXPECT_EQ(m.cpu().hl, kScript + 5);
    EXPECT_FALSE(m.cf());
    EXPECT_EQ(m.bytes(0xCCFD, 2), Bytes({0, 0}));
    EXPECT_EQ(m.calls_of("func_181f").size(), 1u);
    EXPECT_TRUE(m.caller_bank_back());
}

// The command routines take their operands from the address pushed for
// them, whatever HL holds, and go on in the frame from their return point.
TEST(ScriptHelpers, CallCommandsReadTheirPushedAddress) {
    const uint16_t probe = Machine().address("probe");
    for (bool with : {false, true}) {
        SCOPED_TRACE(with ? "0xE1" : "0xE0");
        Machine m;
        m.write(0xFFAD, {kPage});
        m.ram(kScript, {uint8_t(with ? 0xE1 : 0xE0), uint8_t(probe), uint8_t(probe >> 8), 0x5A});
        m.regs(0x77, 0x11, 0x22, kPage, 0x33, uint8_t(kScript >> 8), uint8_t(kScript));
        ASSERT_TRUE(m.run(with ? "call_command_with" : "call_command"));
        ASSERT_EQ(m.calls_of("probe").size(), 1u);
        EXPECT_EQ(m.calls_of("probe")[0].a, with ? 0x5A : 0x33);
        EXPECT_EQ(m.cpu().hl, kScript + (with ? 4 : 3));
        EXPECT_TRUE(m.cf());
        EXPECT_EQ(m.cpu().d, kPage);
        EXPECT_TRUE(m.caller_bank_back());
        EXPECT_EQ(m.cpu().sp, lib::kStack);
    }
}

// Command 0x83 copies 256 bytes of its bank to 0xC300 and the loop runs the
// copy at once; the turn that ends there leaves HL in the copy.
TEST(ScriptHelpers, RamCopyRunsAtOnce) {
    Machine m;
    m.watch("func_0b_4000");
    Bytes source(256);
    for (size_t i = 0; i < source.size(); i++) source[i] = uint8_t(0xA0 + i);
    source[0] = 0xD9;
    source[1] = 0x99;
    m.put_rom(0x20, kSource, source);
    m.put_rom(0x0B, kSource, Bytes(256, 0x11)); // what the script's own bank holds there
    m.write(0xFFAD, {kPage});
    m.ram(0xC300, Bytes(256, 0xEE));
    m.ram(kScript, {0x83, 0x20, uint8_t(kSource), uint8_t(kSource >> 8), 0x05});
    m.regs(0x77, 0x11, 0x22, kPage, 0x33, uint8_t(kScript >> 8), uint8_t(kScript));
    ASSERT_TRUE(m.run(0x24D2));
    EXPECT_EQ(m.bytes(0xC300, 256), source);
    EXPECT_EQ(m.cpu().hl, 0xC302);
    EXPECT_FALSE(m.cf());
    EXPECT_EQ(m.cpu().d, kPage);
    EXPECT_TRUE(m.caller_bank_back());
    std::vector<uint16_t> at;
    for (const Call& c : m.calls_of("func_0b_4000")) {
        at.push_back(c.hl());
        EXPECT_EQ(c.rom_bank, 0x0B) << "bank 0x0B again for the copy";
    }
    EXPECT_EQ(at, std::vector<uint16_t>({kScript, 0xC300, 0xC301}));
}

struct ExitCase {
    const char* what;
    uint16_t entry;
    bool carry_in;
    uint16_t hl;
    bool carry, z;
};

// The exits command routines jump to: HL at an address operand (0x1234) or
// three bytes on.
TEST(ScriptHelpers, CommandExits) {
    const std::vector<ExitCase> cases = {
        {"jump, this frame", 0x257F, false, 0x1234, true, false},
        {"jump, next frame", 0x2582, true, 0x1234, false, true},
        {"three on, this frame", 0x258A, false, kScript + 3, true, false},
        {"three on, flags kept (no carry)", 0x258B, false, kScript + 3, false, false},
        {"three on, flags kept (carry)", 0x258B, true, kScript + 3, true, false},
    };
    for (const ExitCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xFFAD, {kPage});
        m.ram(kScript, {0x34, 0x12});
        m.regs(0x77, 0x11, 0x22, 0x44, 0x33, uint8_t(kScript >> 8), uint8_t(kScript));
        m.flags(false, true, true, k.carry_in);
        ASSERT_TRUE(m.run(k.entry));
        const GBContext& x = m.cpu();
        EXPECT_EQ(x.hl, k.hl);
        EXPECT_EQ(x.f_c != 0, k.carry);
        EXPECT_EQ(x.f_z != 0, k.z);
        if (k.entry < 0x258A) {
            EXPECT_EQ(x.d, kPage);
            EXPECT_EQ(x.a, kPage);
        } else {
            EXPECT_EQ(x.d, 0x44) << "D untouched";
        }
        if (k.entry == 0x258B) {
            EXPECT_TRUE(x.f_n && x.f_h) << "every flag kept";
        }
    }
}

TEST(ScriptHelpers, ScriptSetters) {
    const uint16_t record = kPage << 8 | 0x40;
    // The text group: local_30 never 0.
    for (uint8_t group : {0x00, 0x05, 0x85}) {
        SCOPED_TRACE(int(group));
        Machine m;
        m.ram(uint16_t(record + 0x30), {0x00, 0x11, 0x22, 0x33});
        m.regs(group, 0x11, 0x22, kPage, 0x99, 0x44, 0x55);
        m.flags(true, false, true, false);
        ASSERT_TRUE(m.run(0x24F5));
        EXPECT_EQ(m.bytes(uint16_t(record + 0x30), 4), Bytes({uint8_t(group | 0x80), 0x11, 0x22, group}));
        EXPECT_EQ(m.cpu().a, group | 0x80);
        EXPECT_EQ(m.cpu().e, 0x70);
        EXPECT_TRUE(m.zf() && m.cpu().f_h && !m.cf()) << "flags kept";
    }
    // A script started: pointer and both counters.
    {
        Machine m;
        m.ram(uint16_t(record + 0x06), {7, 9});
        m.ram(uint16_t(record + 0x18), {0xFF, 0xFF});
        m.regs(0x77, 0x11, 0x22, kPage, 0x99, 0x4A, 0xBC);
        m.flags(false, true, true, true);
        ASSERT_TRUE(m.run(0x24FE));
        EXPECT_EQ(m.bytes(uint16_t(record + 0x06), 2), Bytes({0, 0}));
        EXPECT_EQ(m.word(uint16_t(record + 0x18)), 0x4ABC);
        EXPECT_EQ(m.cpu().a, 0);
        EXPECT_TRUE(m.zf() && !m.cf());
        EXPECT_EQ(m.cpu().hl, record + 0x08);
        EXPECT_EQ(m.cpu().e, 0x59);
    }
    // The pointer alone, carry kept either way.
    for (bool carry : {false, true}) {
        Machine m;
        m.ram(uint16_t(record + 0x06), {7, 9});
        m.regs(0x77, 0x11, 0x22, kPage, 0x99, 0xC3, 0x10);
        m.flags(false, false, false, carry);
        ASSERT_TRUE(m.run(0x2542));
        EXPECT_EQ(m.word(uint16_t(record + 0x18)), 0xC310);
        EXPECT_EQ(m.bytes(uint16_t(record + 0x06), 2), Bytes({7, 9}));
        EXPECT_EQ(m.cpu().a, 0xC3);
        EXPECT_EQ(m.cpu().e, 0x59);
        EXPECT_EQ(m.cf(), carry);
    }
}

} // namespace
