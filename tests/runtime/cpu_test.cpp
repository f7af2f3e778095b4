// SM83 semantics: every opcode's time and next pc, the flag rules of the
// helpers, interrupt entry, HALT, STOP and EI.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "machine.h"
#include "runtime/dispatch.h"
#include "runtime/exec_helpers.h"
#include "runtime/interpreter.h"
#include "runtime/run_loop.h"
#include "runtime/sm83_opcodes.h"
#include "runtime/switches.h"

namespace {

constexpr uint16_t kRetAddress = 0x1234;

// A clean CPU state at `pc` with a return address on the stack; memory
// operands all land in work RAM.
void prepare(GBContext* c, uint16_t pc) {
    c->pc = pc;
    c->a = 0x10;
    c->bc = 0xC200;
    c->de = 0xC300;
    c->hl = 0xC100;
    c->sp = 0xDFF0;
    c->wram[0x1FF0] = kRetAddress & 0xFF;
    c->wram[0x1FF1] = kRetAddress >> 8;
    c->ime = c->ime_pending = c->halted = c->stopped = c->stop_mode_active = c->halt_bug = 0;
    c->io[GB_IO_IE] = 0;
    c->io[GB_IO_IF] = 0;
}

// Flags that make condition `code` (0 NZ, 1 Z, 2 NC, 3 C) come out `taken`.
void set_condition(GBContext* c, uint8_t code, bool taken) {
    c->f_z = code == 0 ? !taken : code == 1 ? taken : 0;
    c->f_c = code == 2 ? !taken : code == 3 ? taken : 0;
}

bool is_conditional(uint8_t op) { return SM83_OPCODES[op].cycles != SM83_OPCODES[op].cycles_taken; }

// Where control goes; `base` is the instruction's address, operands 12 34.
uint16_t expected_pc(uint8_t op, uint16_t base, bool taken) {
    const SM83OpInfo& info = SM83_OPCODES[op];
    uint16_t next = (uint16_t)(base + info.length);
    switch (op) {
    case 0x18: return (uint16_t)(base + 2 + 0x12);
    case 0x20: case 0x28: case 0x30: case 0x38: return taken ? (uint16_t)(base + 2 + 0x12) : next;
    case 0xC3: return 0x3412;
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: return taken ? 0x3412 : next;
    case 0xCD: return 0x3412;
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: return taken ? 0x3412 : next;
    case 0xC9: case 0xD9: return kRetAddress;
    case 0xC0: case 0xC8: case 0xD0: case 0xD8: return taken ? kRetAddress : next;
    case 0xE9: return 0xC100;
    case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF: return op & 0x38;
    case 0x10: return (uint16_t)(base + 2);
    default: return next;
    }
}

struct Place {
    const char* name;
    uint16_t at;
    int use_interpreter;
};

// Every base opcode (both outcomes of the conditional ones) and every CB
// opcode, run where translated code cannot be: in ROM through the
// interpreter and the dispatcher, in work RAM and high RAM, where the
// executors take their subset. Each must spend the table's time and leave pc
// where the instruction sends it.
TEST(Cpu, EveryOpcodeTimeAndNextPc) {
    const Place places[] = {{"ROM, interpreter", 0x0200, 1},
                            {"ROM, dispatcher", 0x0200, 0},
                            {"work RAM, dispatcher", 0xC400, 0},
                            {"work RAM, interpreter", 0xC400, 1},
                            {"high RAM, dispatcher", 0xFF90, 0}};
    for (const Place& p : places) {
        Machine m;
        testing::internal::CaptureStderr(); // the unused-opcode lines
        for (int op = 0; op < 256; op++) {
            if (op == 0xCB) continue; // the prefix: the CB table below
            int outcomes = is_conditional((uint8_t)op) ? 2 : 1;
            for (int o = 0; o < outcomes; o++) {
                bool taken = outcomes == 1 || o == 0;
                if (p.at < 0x8000) {
                    m->rom[p.at] = (uint8_t)op; // the context's own copy, which the bus reads
                    m->rom[p.at + 1] = 0x12;
                    m->rom[p.at + 2] = 0x34;
                } else {
                    m.ram_code(p.at, {(uint8_t)op, 0x12, 0x34});
                }
                prepare(m.ctx, p.at);
                if (outcomes == 2) set_condition(m.ctx, (op >> 3) & 3, taken);
                uint32_t spent = gb_debug_step(m.ctx, p.use_interpreter);
                const SM83OpInfo& info = SM83_OPCODES[op];
                uint32_t want = taken ? info.cycles_taken : info.cycles;
                EXPECT_EQ(spent, want) << p.name << " op " << std::hex << op << " taken " << taken;
                EXPECT_EQ(m->pc, expected_pc((uint8_t)op, p.at, taken))
                    << p.name << " op " << std::hex << op << " taken " << taken;
            }
        }
        for (int cb = 0; cb < 256; cb++) {
            if (p.at < 0x8000) {
                m->rom[p.at] = 0xCB;
                m->rom[p.at + 1] = (uint8_t)cb;
            } else {
                m.ram_code(p.at, {0xCB, (uint8_t)cb});
            }
            prepare(m.ctx, p.at);
            uint32_t spent = gb_debug_step(m.ctx, p.use_interpreter);
            EXPECT_EQ(spent, SM83_CB_OPCODES[cb].cycles) << p.name << " CB " << std::hex << cb;
            EXPECT_EQ(m->pc, p.at + 2) << p.name << " CB " << std::hex << cb;
        }
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find("Executed unused opcode 0xD3"), std::string::npos);
    }
}

struct AluCase {
    const char* why;
    void (*fn)(GBContext*, uint8_t);
    uint8_t a, v, c_in, a_out, z, n, h, c;
};

const AluCase kAlu[] = {
    {"ADD half carry", gb_add8, 0x0F, 0x01, 0, 0x10, 0, 0, 1, 0},
    {"ADD carry to zero", gb_add8, 0xFF, 0x01, 0, 0x00, 1, 0, 1, 1},
    {"ADC with carry in", gb_adc8, 0x0E, 0x01, 1, 0x10, 0, 0, 1, 0},
    {"ADC carry out", gb_adc8, 0xFF, 0x00, 1, 0x00, 1, 0, 1, 1},
    {"SUB borrow", gb_sub8, 0x10, 0x01, 0, 0x0F, 0, 1, 1, 0},
    {"SUB to zero", gb_sub8, 0x42, 0x42, 1, 0x00, 1, 1, 0, 0},
    {"SUB underflow", gb_sub8, 0x00, 0x01, 0, 0xFF, 0, 1, 1, 1},
    {"SBC with carry", gb_sbc8, 0x10, 0x0F, 1, 0x00, 1, 1, 1, 0},
    {"SBC underflow", gb_sbc8, 0x00, 0x00, 1, 0xFF, 0, 1, 1, 1},
    {"AND sets H", gb_and8, 0xF0, 0x0F, 1, 0x00, 1, 0, 1, 0},
    {"OR", gb_or8, 0xF0, 0x0F, 1, 0xFF, 0, 0, 0, 0},
    {"XOR self", gb_xor8, 0x5A, 0x5A, 1, 0x00, 1, 0, 0, 0},
    {"CP equal", gb_cp8, 0x42, 0x42, 0, 0x42, 1, 1, 0, 0},
    {"CP larger", gb_cp8, 0x10, 0x21, 0, 0x10, 0, 1, 1, 1},
};

TEST(Helpers, AluFlagRules) {
    Machine m;
    for (const auto& t : kAlu) {
        SCOPED_TRACE(t.why);
        m->a = t.a;
        m->f_c = t.c_in;
        t.fn(m.ctx, t.v);
        EXPECT_EQ(m->a, t.a_out);
        EXPECT_EQ(m->f_z, t.z);
        EXPECT_EQ(m->f_n, t.n);
        EXPECT_EQ(m->f_h, t.h);
        EXPECT_EQ(m->f_c, t.c);
    }
}

TEST(Helpers, IncDecAdd16ShiftsAndBit) {
    Machine m;
    GBContext* c = m.ctx;
    c->f_c = 1;
    EXPECT_EQ(gb_inc8(c, 0x0F), 0x10);
    EXPECT_EQ(c->f_h, 1);
    EXPECT_EQ(c->f_c, 1); // INC leaves C
    EXPECT_EQ(gb_dec8(c, 0x10), 0x0F);
    EXPECT_EQ(c->f_h, 1);
    EXPECT_EQ(c->f_n, 1);
    EXPECT_EQ(gb_dec8(c, 0x01), 0x00);
    EXPECT_EQ(c->f_z, 1);
    c->hl = 0x0FFF;
    c->f_z = 1;
    gb_add16(c, 0x0001);
    EXPECT_EQ(c->hl, 0x1000);
    EXPECT_EQ(c->f_h, 1);
    EXPECT_EQ(c->f_c, 0);
    EXPECT_EQ(c->f_z, 1); // ADD HL leaves Z
    gb_add16(c, 0xF000);
    EXPECT_EQ(c->hl, 0x0000);
    EXPECT_EQ(c->f_c, 1);
    c->f_c = 0;
    EXPECT_EQ(gb_rl(c, 0x80), 0x00);
    EXPECT_EQ(c->f_c, 1);
    EXPECT_EQ(c->f_z, 1);
    EXPECT_EQ(gb_rr(c, 0x00), 0x80);
    EXPECT_EQ(gb_sra(c, 0x81), 0xC0);
    EXPECT_EQ(c->f_c, 1);
    EXPECT_EQ(gb_swap(c, 0xF1), 0x1F);
    EXPECT_EQ(c->f_c, 0);
    c->a = 0x80;
    gb_rlca(c);
    EXPECT_EQ(c->a, 0x01);
    EXPECT_EQ(c->f_z, 0);
    c->a = 0x01;
    c->f_c = 0;
    gb_rra(c);
    EXPECT_EQ(c->a, 0x00);
    EXPECT_EQ(c->f_z, 0); // the A rotates never set Z
    EXPECT_EQ(c->f_c, 1);
    c->f_c = 0;
    gb_bit(c, 7, 0x7F);
    EXPECT_EQ(c->f_z, 1);
    EXPECT_EQ(c->f_h, 1);
    EXPECT_EQ(c->f_c, 0);
}

TEST(Helpers, Daa) {
    struct Case {
        uint8_t a, n, h, c, a_out, z, c_out;
    } cases[] = {
        {0x9A, 0, 0, 0, 0x00, 1, 1}, {0x00, 1, 1, 1, 0x9A, 0, 1}, {0x15, 0, 0, 0, 0x15, 0, 0},
        {0x0A, 0, 0, 0, 0x10, 0, 0}, {0x99, 0, 1, 0, 0x9F, 0, 0}, {0x45, 1, 0, 1, 0xE5, 0, 1},
    };
    Machine m;
    for (const auto& t : cases) {
        m->a = t.a, m->f_n = t.n, m->f_h = t.h, m->f_c = t.c;
        gb_daa(m.ctx);
        EXPECT_EQ(m->a, t.a_out) << std::hex << (int)t.a;
        EXPECT_EQ(m->f_z, t.z);
        EXPECT_EQ(m->f_c, t.c_out);
        EXPECT_EQ(m->f_h, 0);
    }
}

TEST(Helpers, StackPointerOffsets) {
    struct Case {
        uint16_t sp;
        uint8_t e;
        uint16_t result;
        uint8_t h, c;
    } cases[] = {{0x0000, 0xFF, 0xFFFF, 0, 0}, {0x00FF, 0xFF, 0x00FE, 1, 1}, {0x000F, 0x01, 0x0010, 1, 0},
                 {0xFFF8, 0x08, 0x0000, 1, 1}};
    Machine m;
    for (const auto& t : cases) {
        m->wram[0] = t.e;
        m->sp = t.sp;
        m->f_z = 1;
        zorv_timed_ld_hl_sp_n(m.ctx, 0xC000);
        EXPECT_EQ(m->hl, t.result);
        uint32_t before = m->cycles;
        zorv_timed_add_sp(m.ctx, 0xC000);
        EXPECT_EQ(m->cycles - before, 16u);
        EXPECT_EQ(m->sp, t.result);
        EXPECT_EQ(m->f_z, 0);
        EXPECT_EQ(m->f_h, t.h);
        EXPECT_EQ(m->f_c, t.c);
    }
}

TEST(Helpers, PushPopAfAndJump) {
    Machine m({}, 0);
    m.rom_code(0x0200, {0xF1, 0xF5});
    prepare(m.ctx, 0x0200);
    m->wram[0x1FF0] = 0xFF;
    m->wram[0x1FF1] = 0x12;
    gb_debug_step(m.ctx, 1); // POP AF of 0x12FF
    EXPECT_EQ(m->a, 0x12);
    EXPECT_EQ(m->f, 0xF0);
    EXPECT_TRUE(m->f_z && m->f_n && m->f_h && m->f_c);
    m->f_n = 0;
    gb_debug_step(m.ctx, 1); // PUSH AF
    EXPECT_EQ(m->wram[0x1FF0], 0xB0);
    EXPECT_EQ(m->wram[0x1FF1], 0x12);
    uint32_t before = m->cycles;
    zorv_timed_jump(m.ctx, 0x4444, 0);
    EXPECT_EQ(m->pc, 0x4444);
    EXPECT_EQ(m->cycles, before);
    EXPECT_TRUE(zorv_condition_true(m.ctx, 1));
    EXPECT_FALSE(zorv_condition_true(m.ctx, 4));
}

// ---------------------------------------------------------------------------
// Interrupt entry, HALT, STOP, EI.

struct Irq {
    Machine m;
    explicit Irq(uint32_t model = 0) : m({}, model) {
        prepare(m.ctx, 0x0200);
        m->sp = 0xD000;
    }
};

TEST(Interrupts, EntryPushesAndVectors) {
    Irq t;
    GBContext* c = t.m.ctx;
    c->ime = 1;
    c->io[GB_IO_IE] = 0x05;
    c->io[GB_IO_IF] = 0x05; // VBlank and timer
    uint32_t before = c->cycles;
    gb_handle_interrupts(c);
    EXPECT_EQ(c->cycles - before, 20u);
    EXPECT_EQ(c->pc, 0x0040);
    EXPECT_EQ(c->io[GB_IO_IF], 0x04);
    EXPECT_EQ(c->sp, 0xCFFE);
    EXPECT_EQ(c->wram[0x0FFF], 0x02);
    EXPECT_EQ(c->wram[0x0FFE], 0x00);
    EXPECT_EQ(c->ime, 0);
    EXPECT_EQ(c->stopped, 1);
    gb_handle_interrupts(c); // ime now clear: nothing
    EXPECT_EQ(c->pc, 0x0040);
}

TEST(Interrupts, PushOntoIeOrIf) {
    struct Case {
        const char* why;
        uint16_t sp, pc;
        uint8_t ie, iflag;
        uint16_t vector;
        uint8_t if_after;
    } cases[] = {
        // SP 0: the high byte of pc (0x02) lands in IE and withdraws VBlank.
        {"high byte into IE cancels", 0x0000, 0x0200, 0x01, 0x01, 0x0000, 0x01},
        {"high byte into IE keeps the timer", 0x0000, 0x0400, 0x04, 0x04, 0x0050, 0x00},
        // SP 0xFF11: the low byte lands in IF; IF from before that write decides.
        {"low byte into IF", 0xFF11, 0x1200, 0x1F, 0x04, 0x0050, 0x00},
        // SP 0xFF10: the high byte lands in IF first and decides.
        {"high byte into IF", 0xFF10, 0x0100, 0x1F, 0x04, 0x0040, 0x00},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Irq irq;
        GBContext* c = irq.m.ctx;
        c->ime = 1;
        c->sp = t.sp;
        c->pc = t.pc;
        c->io[GB_IO_IE] = t.ie;
        c->io[GB_IO_IF] = t.iflag;
        uint32_t before = c->cycles;
        gb_handle_interrupts(c);
        EXPECT_EQ(c->cycles - before, 20u);
        EXPECT_EQ(c->pc, t.vector);
        EXPECT_EQ(c->io[GB_IO_IF] & 0x1F, t.if_after);
    }
}

TEST(Interrupts, HaltWaitsForTheTimer) {
    Irq t;
    GBContext* c = t.m.ctx;
    t.m.rom_code(0x0200, {0x76, 0x00});
    prepare(c, 0x0200);
    c->ime = 1;
    c->io[GB_IO_IE] = 0x04;
    c->io[GB_IO_TAC] = 0x05;
    c->io[GB_IO_TIMA] = 0xFF;
    gb_debug_step(c, 1);
    EXPECT_EQ(c->halted, 1);
    EXPECT_EQ(c->pc, 0x0201);
    int steps = 0;
    while (!(c->io[GB_IO_IF] & 4) && steps++ < 100) gb_debug_step(c, 1);
    ASSERT_LT(steps, 100);
    EXPECT_EQ(c->halted, 1);
    uint32_t spent = gb_debug_step(c, 1); // entry and the handler's first instruction
    EXPECT_EQ(c->pc, 0x0051);
    EXPECT_EQ(spent, 24u);
    EXPECT_EQ(c->halted, 0);
}

TEST(Interrupts, HaltWithImeClear) {
    // Nothing pending: halted until something is, then go on after HALT.
    Irq t;
    GBContext* c = t.m.ctx;
    t.m.rom_code(0x0200, {0x76, 0x3C});
    prepare(c, 0x0200);
    c->io[GB_IO_IE] = 0x01;
    gb_debug_step(c, 1);
    EXPECT_EQ(c->halted, 1);
    gb_debug_step(c, 1);
    EXPECT_EQ(c->halted, 1);
    c->io[GB_IO_IF] = 0x01;
    gb_debug_step(c, 1);
    EXPECT_EQ(c->halted, 0);
    EXPECT_EQ(c->pc, 0x0202);
    EXPECT_EQ(c->a, 0x11);
}

TEST(Interrupts, HaltBugRunsTheNextOpcodeTwice) {
    struct Case {
        const char* why;
        uint8_t next, operand;
        uint8_t a;
        uint16_t pc;
    } cases[] = {
        {"INC A counted twice", 0x3C, 0x00, 0x12, 0x0202},
        {"LD A,n takes the opcode as operand", 0x3E, 0x77, 0x3E, 0x0202},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Irq irq;
        GBContext* c = irq.m.ctx;
        irq.m.rom_code(0x0200, {0x76, t.next, t.operand, 0x00});
        prepare(c, 0x0200);
        c->io[GB_IO_IE] = 0x01;
        c->io[GB_IO_IF] = 0x01;
        gb_run_cycles(c, 12);
        EXPECT_EQ(c->halt_bug, 0);
        EXPECT_EQ(c->halted, 0);
        EXPECT_EQ(c->a, t.a);
        EXPECT_EQ(c->pc, t.pc);
    }
}

// HALT tests IE and IF in the I/O store: on DMG an OAM DMA would answer a
// bus read of them with 0xFF and fake the HALT bug.
TEST(Interrupts, HaltDuringOamDmaOnDmg) {
    Irq t;
    GBContext* c = t.m.ctx;
    c->io[GB_IO_IE] = 0x04;
    gb_write8(c, 0xFF46, 0xC0);
    gb_tick(c, 20);
    ASSERT_TRUE(c->dma.active);
    zorv_execute_halt(c, 0x0201, 4);
    EXPECT_EQ(c->halted, 1);
    EXPECT_EQ(c->halt_bug, 0);
}

TEST(Interrupts, EiTakesEffectAfterTheNextInstruction) {
    Irq t;
    GBContext* c = t.m.ctx;
    t.m.rom_code(0x0200, {0xFB, 0x00, 0x00, 0x00});
    prepare(c, 0x0200);
    c->sp = 0xD000;
    c->io[GB_IO_IE] = 0x01;
    c->io[GB_IO_IF] = 0x01;
    gb_run_cycles(c, 8 + 20);
    EXPECT_EQ(c->pc, 0x0041); // entry and the handler's first instruction in one pass
    EXPECT_EQ(c->wram[0x0FFE], 0x02); // return address 0x0202: after EI and one NOP
    EXPECT_EQ(c->wram[0x0FFF], 0x02);
}

TEST(Interrupts, RetiWithAPendingInterrupt) {
    Irq t;
    GBContext* c = t.m.ctx;
    t.m.rom_code(0x0200, {0xD9});
    prepare(c, 0x0200);
    c->io[GB_IO_IE] = 0x04;
    c->io[GB_IO_IF] = 0x04;
    gb_interpret(c, 0x0200);
    EXPECT_EQ(c->pc, kRetAddress);
    EXPECT_EQ(c->ime, 1);
    EXPECT_EQ(c->stopped, 1);
}

TEST(Stop, SpeedSwitchAndStopMode) {
    {
        SCOPED_TRACE("CGB mode with the switch armed");
        Machine m({}, 1);
        m.rom_code(0x0200, {0x10, 0x00, 0x00});
        prepare(m.ctx, 0x0200);
        gb_write8(m.ctx, 0xFF4D, 0x01);
        gb_debug_step(m.ctx, 1);
        EXPECT_EQ(m->cgb_double_speed, 1);
        EXPECT_EQ(m->stop_mode_active, 0);
        EXPECT_EQ(gb_read8(m.ctx, 0xFF4D), 0xFE);
        EXPECT_EQ(m->pc, 0x0202);
        uint32_t before = m->cycles;
        gb_tick(m.ctx, 8);
        EXPECT_EQ(m->cycles - before, 4u);
    }
    for (bool compat : {false, true}) {
        SCOPED_TRACE(compat ? "compatibility mode: stop mode" : "DMG: stop mode");
        Machine m({}, compat ? 1 : 0, compat);
        m.rom_code(0x0200, {0x10, 0x00, 0x3C});
        prepare(m.ctx, 0x0200);
        m->io[GB_IO_KEY1] = 0x01;
        gb_debug_step(m.ctx, 1);
        EXPECT_EQ(m->stop_mode_active, 1);
        EXPECT_EQ(m->cgb_double_speed, 0);
        uint8_t buttons[2] = {0xFF, 0xFF};
        m->joypad_source = buttons;
        gb_write8(m.ctx, 0xFF00, 0x10); // buttons selected
        gb_debug_step(m.ctx, 1);
        EXPECT_EQ(m->stop_mode_active, 1);
        buttons[1] = 0xFE; // A pressed
        gb_debug_step(m.ctx, 1);
        EXPECT_EQ(m->stop_mode_active, 0);
        EXPECT_EQ(m->a, 0x11);
        m->joypad_source = nullptr;
    }
}

// A session reads its code from a window of host memory; code that maps
// other memory under itself (a ROM bank, a work RAM bank) runs on in what is
// mapped now.
TEST(Sessions, CodeThatSwitchesItsOwnBankRunsOnInTheNewOne) {
    {
        RomSpec spec;
        spec.type = 0x01; // MBC1
        spec.size = 0x10000;
        Machine m(spec);
        const uint8_t bank1[] = {0x3E, 0x02, 0xEA, 0x00, 0x20, 0x06, 0x11, 0x18, 0xFE}; // LD A,2; LD [2000],A; ...
        std::copy(std::begin(bank1), std::end(bank1), m.rom.begin() + 0x4010);
        const uint8_t bank2[] = {0x06, 0x22, 0x18, 0xFE};                              // LD B,$22; JR -2
        std::copy(std::begin(bank2), std::end(bank2), m.rom.begin() + 0x8015);
        m.load();
        prepare(m.ctx, 0x4010);
        gb_interpret(m.ctx, 0x4010);
        EXPECT_EQ(m->rom_bank, 2);
        EXPECT_EQ(m->b, 0x22) << "the instruction after the switch came from the old bank";
        EXPECT_EQ(m->pc, 0x4017);
    }
    {
        RomSpec spec;
        spec.cgb_flag = 0x80;
        Machine m(spec, 1);
        gb_write8(m.ctx, 0xFF70, 1);
        const uint8_t bank1[] = {0x3E, 0x02, 0xE0, 0x70, 0x06, 0x11, 0x18, 0xFE}; // LD A,2; LDH [70],A; ...
        std::copy(std::begin(bank1), std::end(bank1), m->wram + 0x1000);
        const uint8_t bank2[] = {0x06, 0x22, 0x18, 0xFE};
        std::copy(std::begin(bank2), std::end(bank2), m->wram + 0x2004);
        prepare(m.ctx, 0xD000);
        gb_interpret(m.ctx, 0xD000);
        EXPECT_EQ(m->wram_bank, 2);
        EXPECT_EQ(m->b, 0x22) << "the instruction after the switch came from the old bank";
        EXPECT_EQ(m->pc, 0xD006);
    }
}

// An OAM DMA started from code in ROM holds the bus the code is read over:
// a session then reads its next opcodes as the bus serves them, as a session
// on the record does.
TEST(Sessions, CodeThatStartsAnOamDmaReadsOnOverTheBus) {
    Machine plain, traced;
    FILE* trace = std::tmpfile();
    for (Machine* m : {&plain, &traced}) {
        // LD A,$02; LDH [46],A; then loads of B, C, D, E, H, L and JR -2.
        m->rom_code(0x0200, {0x3E, 0x02, 0xE0, 0x46, 0x06, 0x11, 0x0E, 0x22, 0x16, 0x33, 0x1E, 0x44, 0x26, 0x55,
                              0x2E, 0x66, 0x18, 0xFE});
        if (m == &traced) traced->ppu_trace_file = trace; // its sessions run on the record
        prepare(m->ctx, 0x0200);
        gb_interpret(m->ctx, 0x0200);
    }
    EXPECT_EQ(plain->bc, traced->bc);
    EXPECT_EQ(plain->de, traced->de);
    EXPECT_EQ(plain->hl, traced->hl);
    EXPECT_EQ(plain->pc, traced->pc);
    EXPECT_EQ(plain->cycles, traced->cycles);
    EXPECT_NE(traced->de, 0x3344) << "the DMA never held the bus";
    traced->ppu_trace_file = nullptr;
    std::fclose(trace);
}

TEST(Breakpoint, LdBbStopsAfterItsTime) {
    zorv_test_breakpoint_enabled = 1;
    Machine m;
    m.rom_code(0x0200, {0x40, 0x3C});
    prepare(m.ctx, 0x0200);
    uint32_t before = m->cycles;
    gb_interpret(m.ctx, 0x0200);
    EXPECT_EQ(m->cycles - before, 4u);
    EXPECT_EQ(m->stopped, 1);
    EXPECT_EQ(m->pc, 0x0201);
    EXPECT_EQ(m->a, 0x10);
    m.ram_code(0xC400, {0x40});
    prepare(m.ctx, 0xC400);
    before = m->cycles;
    EXPECT_TRUE(zorv_try_execute_ram_stub(m.ctx, 0xC400));
    EXPECT_EQ(m->cycles - before, 4u);
    EXPECT_EQ(m->stopped, 1);
    zorv_test_breakpoint_enabled = 0;
}

} // namespace
