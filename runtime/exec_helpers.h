// The execution helpers: the one definition of SM83 instruction semantics and
// timing, shared by translated code, the executors for code in RAM and the
// interpreter. Every memory access of an instruction falls on the last T-cycle
// of its machine cycle: a tick of n-1 precedes it and a tick of 1 follows.
//
// Each helper takes the CPU it runs on: the machine record itself (translated
// code, the dispatcher's executors), or an interpreter session, which keeps
// the registers in host locals and reaches time and memory through its own
// versions of the zorv_cpu_ functions below (runtime/interpreter.cpp).
#pragma once

#include <cstdint>

#include "runtime/bus.h"
#include "runtime/gb_context.h"
#include "runtime/oam_bug.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"

// ---------------------------------------------------------------------------
// Flags and conditions.

template <class Cpu> inline void gb_pack_flags(Cpu* ctx) {
    ctx->f = (uint8_t)((ctx->f_z ? 0x80 : 0) | (ctx->f_n ? 0x40 : 0) | (ctx->f_h ? 0x20 : 0) | (ctx->f_c ? 0x10 : 0));
}

// Unpack a flag byte (POP AF); the low nibble never exists.
template <class Cpu> inline void gb_unpack_flags(Cpu* ctx, uint8_t f) {
    ctx->f = f & 0xF0;
    ctx->f_z = (f >> 7) & 1;
    ctx->f_n = (f >> 6) & 1;
    ctx->f_h = (f >> 5) & 1;
    ctx->f_c = (f >> 4) & 1;
}

// 0 NZ, 1 Z, 2 NC, 3 C.
template <class Cpu> inline bool zorv_condition_true(const Cpu* ctx, uint8_t code) {
    switch (code) {
    case 0: return ctx->f_z == 0;
    case 1: return ctx->f_z != 0;
    case 2: return ctx->f_c == 0;
    case 3: return ctx->f_c != 0;
    default: return false;
    }
}

template <class Cpu> inline void gb_set_flags(Cpu* ctx, bool z, bool n, bool h, bool c) {
    ctx->f_z = z;
    ctx->f_n = n;
    ctx->f_h = h;
    ctx->f_c = c;
}

// ---------------------------------------------------------------------------
// ALU, rotates and shifts.

template <class Cpu> inline void gb_add8(Cpu* ctx, uint8_t v) {
    unsigned a = ctx->a, r = a + v;
    gb_set_flags(ctx, (uint8_t)r == 0, false, (a & 0xF) + (v & 0xF) > 0xF, r > 0xFF);
    ctx->a = (uint8_t)r;
}

template <class Cpu> inline void gb_adc8(Cpu* ctx, uint8_t v) {
    unsigned a = ctx->a, c = ctx->f_c ? 1 : 0, r = a + v + c;
    gb_set_flags(ctx, (uint8_t)r == 0, false, (a & 0xF) + (v & 0xF) + c > 0xF, r > 0xFF);
    ctx->a = (uint8_t)r;
}

template <class Cpu> inline void gb_sub8(Cpu* ctx, uint8_t v) {
    unsigned a = ctx->a;
    uint8_t r = (uint8_t)(a - v);
    gb_set_flags(ctx, r == 0, true, (v & 0xF) > (a & 0xF), v > a);
    ctx->a = r;
}

template <class Cpu> inline void gb_sbc8(Cpu* ctx, uint8_t v) {
    int a = ctx->a, c = ctx->f_c ? 1 : 0, r = a - v - c;
    gb_set_flags(ctx, (uint8_t)r == 0, true, (v & 0xF) + c > (a & 0xF), r < 0);
    ctx->a = (uint8_t)r;
}

template <class Cpu> inline void gb_and8(Cpu* ctx, uint8_t v) {
    ctx->a &= v;
    gb_set_flags(ctx, ctx->a == 0, false, true, false);
}

template <class Cpu> inline void gb_or8(Cpu* ctx, uint8_t v) {
    ctx->a |= v;
    gb_set_flags(ctx, ctx->a == 0, false, false, false);
}

template <class Cpu> inline void gb_xor8(Cpu* ctx, uint8_t v) {
    ctx->a ^= v;
    gb_set_flags(ctx, ctx->a == 0, false, false, false);
}

template <class Cpu> inline void gb_cp8(Cpu* ctx, uint8_t v) {
    unsigned a = ctx->a;
    gb_set_flags(ctx, a == v, true, (v & 0xF) > (a & 0xF), v > a);
}

template <class Cpu> inline uint8_t gb_inc8(Cpu* ctx, uint8_t v) {
    uint8_t r = (uint8_t)(v + 1);
    ctx->f_z = r == 0;
    ctx->f_n = 0;
    ctx->f_h = (v & 0xF) == 0xF;
    return r;
}

template <class Cpu> inline uint8_t gb_dec8(Cpu* ctx, uint8_t v) {
    uint8_t r = (uint8_t)(v - 1);
    ctx->f_z = r == 0;
    ctx->f_n = 1;
    ctx->f_h = (v & 0xF) == 0;
    return r;
}

template <class Cpu> inline void gb_add16(Cpu* ctx, uint16_t v) {
    unsigned hl = ctx->hl, r = hl + v;
    ctx->f_n = 0;
    ctx->f_h = (hl & 0xFFF) + (v & 0xFFF) > 0xFFF;
    ctx->f_c = r > 0xFFFF;
    ctx->hl = (uint16_t)r;
}

template <class Cpu> inline uint8_t gb_shift_result(Cpu* ctx, uint8_t r, bool carry) {
    gb_set_flags(ctx, r == 0, false, false, carry);
    return r;
}

template <class Cpu> inline uint8_t gb_rlc(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v << 1 | v >> 7), v & 0x80);
}
template <class Cpu> inline uint8_t gb_rrc(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v >> 1 | v << 7), v & 1);
}
template <class Cpu> inline uint8_t gb_rl(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v << 1 | (ctx->f_c ? 1 : 0)), v & 0x80);
}
template <class Cpu> inline uint8_t gb_rr(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v >> 1 | (ctx->f_c ? 0x80 : 0)), v & 1);
}
template <class Cpu> inline uint8_t gb_sla(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v << 1), v & 0x80);
}
template <class Cpu> inline uint8_t gb_sra(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)((v >> 1) | (v & 0x80)), v & 1);
}
template <class Cpu> inline uint8_t gb_srl(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v >> 1), v & 1);
}
template <class Cpu> inline uint8_t gb_swap(Cpu* ctx, uint8_t v) {
    return gb_shift_result(ctx, (uint8_t)(v << 4 | v >> 4), false);
}

template <class Cpu> inline void gb_bit(Cpu* ctx, uint8_t bit, uint8_t v) {
    ctx->f_z = ((v >> (bit & 7)) & 1) == 0;
    ctx->f_n = 0;
    ctx->f_h = 1;
}

// The accumulator rotates always clear Z.
template <class Cpu> inline void gb_rlca(Cpu* ctx) { ctx->a = gb_rlc(ctx, ctx->a); ctx->f_z = 0; }
template <class Cpu> inline void gb_rrca(Cpu* ctx) { ctx->a = gb_rrc(ctx, ctx->a); ctx->f_z = 0; }
template <class Cpu> inline void gb_rla(Cpu* ctx) { ctx->a = gb_rl(ctx, ctx->a); ctx->f_z = 0; }
template <class Cpu> inline void gb_rra(Cpu* ctx) { ctx->a = gb_rr(ctx, ctx->a); ctx->f_z = 0; }

template <class Cpu> inline void gb_daa(Cpu* ctx) {
    unsigned t = ctx->a;
    if (ctx->f_n) {
        if (ctx->f_h) t = (t - 6) & 0xFF;
        if (ctx->f_c) t -= 0x60;
    } else {
        if (ctx->f_h || (ctx->a & 0xF) > 9) t += 6;
        if (ctx->f_c || t >= 0xA0) t += 0x60;
        if (t >= 0x100) ctx->f_c = 1;
    }
    ctx->f_h = 0;
    ctx->a = (uint8_t)t;
    ctx->f_z = ctx->a == 0;
}

// SP + e for ADD SP,e and LD HL,SP+e: H and C come from the low byte.
template <class Cpu> inline uint16_t gb_sp_plus_e(Cpu* ctx, uint8_t e) {
    unsigned sp = ctx->sp;
    gb_set_flags(ctx, false, false, (sp & 0xF) + (e & 0xF) > 0xF, (sp & 0xFF) + e > 0xFF);
    return (uint16_t)(sp + (int8_t)e);
}

// ---------------------------------------------------------------------------
// Memory fast paths for translated code: work RAM and high RAM bypass the bus
// while OAM DMA is idle (the bus models the DMA conflict).

inline uint8_t Quenvale__USA__fast_read8(GBContext* ctx, uint16_t address) {
    if (!ctx->dma.active) {
        if (address < 0x8000) return gb_read8(ctx, address);
        if (address >= 0xD000 && address < 0xE000) return ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)];
        if (address >= 0xC000 && address < 0xD000) return ctx->wram[address - 0xC000];
        if (address >= 0xFF80 && address != 0xFFFF) return ctx->hram[address - 0xFF80];
        // Benchmark runs read the LCD registers and DIV without catching up
        // (but not without the time owed).
        if (zorv_benchmark_fast_tick_enabled) {
            if (address >= 0xFF40 && address <= 0xFF4B) {
                zorv_tick_settle(ctx);
                zorv_benchmark_lcd_settle(ctx);
                return ctx->io[address - 0xFF00];
            }
            if (address == 0xFF04) {
                zorv_tick_settle(ctx);
                return (uint8_t)(ctx->div_counter >> 8);
            }
        }
    }
    return gb_read8(ctx, address);
}

inline void Quenvale__USA__fast_write8(GBContext* ctx, uint16_t address, uint8_t value) {
    if (!ctx->dma.active) {
        if (address >= 0xD000 && address < 0xE000) {
            const uint32_t at = ctx->wram_bank * 4096u + (address - 0xD000u);
            ctx->wram[at] = value;
            zorv_note_write(ctx, GB_WRITE_WRAM, at);
            return;
        }
        if (address >= 0xC000 && address < 0xD000) {
            ctx->wram[address - 0xC000] = value;
            zorv_note_write(ctx, GB_WRITE_WRAM, address - 0xC000u);
            return;
        }
        if (address >= 0xFF80 && address != 0xFFFF) {
            ctx->hram[address - 0xFF80] = value;
            return;
        }
    }
    gb_write8(ctx, address, value);
}

// ---------------------------------------------------------------------------
// ---------------------------------------------------------------------------
// How an instruction reaches time and memory when it runs on the machine
// record itself.

inline GBContext* zorv_cpu_machine(GBContext* ctx) { return ctx; }
// The machine stops: the code hands control back after this instruction.
inline void zorv_cpu_stop(GBContext* ctx) { ctx->stopped = 1; }
inline void zorv_cpu_tick(GBContext* ctx, uint32_t n) { gb_tick(ctx, n); }
inline bool zorv_cpu_owe(GBContext* ctx, uint32_t n) { return zorv_tick_owe(ctx, n); }
inline uint8_t zorv_cpu_read8(GBContext* ctx, uint16_t address) { return gb_read8(ctx, address); }
inline void zorv_cpu_write8(GBContext* ctx, uint16_t address, uint8_t value) { gb_write8(ctx, address, value); }
// Stack accesses: the bus with its own OAM check off (the helpers run theirs).
inline uint8_t zorv_cpu_stack_read8(GBContext* ctx, uint16_t address) { return zorv_read8_impl(ctx, address, false); }
inline void zorv_cpu_stack_write8(GBContext* ctx, uint16_t address, uint8_t value) {
    zorv_write8_impl(ctx, address, value, false);
}
inline void zorv_cpu_oam_check_read(GBContext* ctx, uint16_t address) { zorv_oam_check_read(ctx, address); }
inline void zorv_cpu_oam_check_write(GBContext* ctx, uint16_t address) { zorv_oam_check_write(ctx, address); }

// Timed stack and control-flow helpers. Stack traffic runs its own OAM
// corruption checks at the points where the address is on the bus, so its
// accesses go to the bus with the bus's own check off. Where every access
// is to inert memory and the time can be owed (zorv_cpu_owe), a helper owes
// its whole time at once: no check can fire there and no unit can tell.

template <class Cpu>
inline void zorv_timed_stack_write16(Cpu* ctx, uint16_t value, uint8_t lead, bool set_pc, uint16_t new_pc) {
    const uint16_t sp = ctx->sp;
    if (zorv_inert_write((uint16_t)(sp - 1)) && zorv_inert_write((uint16_t)(sp - 2)) && zorv_cpu_owe(ctx, lead + 8u)) {
        zorv_cpu_write8(ctx, (uint16_t)(sp - 1), (uint8_t)(value >> 8));
        zorv_cpu_write8(ctx, (uint16_t)(sp - 2), (uint8_t)value);
        ctx->sp = (uint16_t)(sp - 2);
        if (set_pc) ctx->pc = new_pc;
        return;
    }
    zorv_cpu_tick(ctx, lead - 4u);
    zorv_cpu_oam_check_write(ctx, ctx->sp);
    zorv_cpu_tick(ctx, 4);
    ctx->sp--;
    zorv_cpu_oam_check_write(ctx, ctx->sp);
    zorv_cpu_tick(ctx, 3);
    zorv_cpu_stack_write8(ctx, ctx->sp, (uint8_t)(value >> 8));
    zorv_cpu_tick(ctx, 1);
    ctx->sp--;
    zorv_cpu_oam_check_write(ctx, ctx->sp);
    zorv_cpu_tick(ctx, 3);
    zorv_cpu_stack_write8(ctx, ctx->sp, (uint8_t)value);
    if (set_pc) ctx->pc = new_pc;
    zorv_cpu_tick(ctx, 1);
}

template <class Cpu> inline void zorv_timed_push16(Cpu* ctx, uint16_t value) {
    zorv_timed_stack_write16(ctx, value, 8, false, 0);
}

template <class Cpu> inline void zorv_timed_call(Cpu* ctx, uint16_t target, uint16_t return_address) {
    zorv_timed_stack_write16(ctx, return_address, 16, true, target);
}

// After the interpreter's 12-cycle operand fetch.
template <class Cpu> inline void zorv_timed_call_after_imm16(Cpu* ctx, uint16_t target, uint16_t return_address) {
    zorv_timed_stack_write16(ctx, return_address, 4, true, target);
}

template <class Cpu> inline void zorv_timed_rst(Cpu* ctx, uint8_t vector, uint16_t return_address) {
    zorv_timed_stack_write16(ctx, return_address, 8, true, vector);
}

template <class Cpu> inline uint16_t zorv_timed_stack_read16(Cpu* ctx, uint8_t lead, bool set_pc) {
    const uint16_t sp = ctx->sp;
    if (zorv_inert_read(sp) && zorv_inert_read((uint16_t)(sp + 1)) && zorv_cpu_owe(ctx, lead + 8u)) {
        const uint16_t value = (uint16_t)(zorv_cpu_read8(ctx, sp) | zorv_cpu_read8(ctx, (uint16_t)(sp + 1)) << 8);
        ctx->sp = (uint16_t)(sp + 2);
        if (set_pc) ctx->pc = value;
        return value;
    }
    zorv_cpu_tick(ctx, lead);
    zorv_cpu_oam_check_read(ctx, ctx->sp);
    zorv_cpu_tick(ctx, 3);
    uint8_t lo = zorv_cpu_stack_read8(ctx, ctx->sp);
    ctx->sp++;
    zorv_cpu_tick(ctx, 1);
    zorv_cpu_oam_check_read(ctx, ctx->sp);
    zorv_cpu_tick(ctx, 3);
    uint8_t hi = zorv_cpu_stack_read8(ctx, ctx->sp);
    ctx->sp++;
    uint16_t value = (uint16_t)(lo | hi << 8);
    if (set_pc) ctx->pc = value;
    zorv_cpu_tick(ctx, 1);
    return value;
}

template <class Cpu> inline uint16_t zorv_timed_pop16(Cpu* ctx) { return zorv_timed_stack_read16(ctx, 4, false); }

template <class Cpu> inline void zorv_timed_ret(Cpu* ctx) {
    zorv_timed_stack_read16(ctx, 4, true);
    zorv_cpu_tick(ctx, 4);
}

template <class Cpu> inline void zorv_timed_ret_cc(Cpu* ctx) {
    zorv_timed_stack_read16(ctx, 8, true);
    zorv_cpu_tick(ctx, 4);
}

// RETI with an interrupt already waiting hands control back at once, so the
// interrupt is entered right after it.
template <class Cpu> inline void zorv_timed_reti(Cpu* ctx) {
    zorv_timed_ret(ctx);
    GBContext* m = zorv_cpu_machine(ctx);
    m->ime = 1;
    m->ime_pending = 0;
    if (gb_pending_interrupts(m)) zorv_cpu_stop(ctx);
}

template <class Cpu> inline void zorv_timed_jump(Cpu* ctx, uint16_t target, uint8_t n) {
    if (n == 0 || zorv_cpu_owe(ctx, n)) {
        ctx->pc = target;
        return;
    }
    zorv_cpu_tick(ctx, n - 1u);
    ctx->pc = target;
    zorv_cpu_tick(ctx, 1);
}

// INC rr / DEC rr put the old value on the address bus.
template <class Cpu> inline void zorv_timed_inc16(Cpu* ctx, uint16_t* reg) {
    uint16_t old = *reg;
    if ((old & 0xFF00) != 0xFE00 && zorv_cpu_owe(ctx, 8)) {
        *reg = (uint16_t)(old + 1);
        return;
    }
    zorv_cpu_tick(ctx, 4);
    zorv_cpu_oam_check_write(ctx, old);
    *reg = (uint16_t)(old + 1);
    zorv_cpu_tick(ctx, 4);
}

template <class Cpu> inline void zorv_timed_dec16(Cpu* ctx, uint16_t* reg) {
    uint16_t old = *reg;
    if ((old & 0xFF00) != 0xFE00 && zorv_cpu_owe(ctx, 8)) {
        *reg = (uint16_t)(old - 1);
        return;
    }
    zorv_cpu_tick(ctx, 4);
    zorv_cpu_oam_check_write(ctx, old);
    *reg = (uint16_t)(old - 1);
    zorv_cpu_tick(ctx, 4);
}

// LD A,(HL+) and LD A,(HL-).
template <class Cpu> inline uint8_t zorv_timed_hl_read_auto(Cpu* ctx, int8_t delta) {
    uint16_t old = ctx->hl;
    if (zorv_inert_read(old) && zorv_cpu_owe(ctx, 8)) {
        ctx->hl = (uint16_t)(old + delta);
        return zorv_cpu_read8(ctx, old);
    }
    zorv_cpu_tick(ctx, 4);
    ctx->hl = (uint16_t)(old + delta);
    zorv_cpu_oam_check_read(ctx, old);
    zorv_cpu_tick(ctx, 3);
    uint8_t v = zorv_cpu_stack_read8(ctx, old);
    zorv_cpu_tick(ctx, 1);
    return v;
}

// LD (HL+),A and LD (HL-),A.
template <class Cpu> inline void zorv_timed_hl_write_auto(Cpu* ctx, uint8_t value, int8_t delta) {
    uint16_t old = ctx->hl;
    if (zorv_inert_write(old) && zorv_cpu_owe(ctx, 8)) {
        ctx->hl = (uint16_t)(old + delta);
        zorv_cpu_write8(ctx, old, value);
        return;
    }
    zorv_cpu_tick(ctx, 4);
    ctx->hl = (uint16_t)(old + delta);
    zorv_cpu_oam_check_write(ctx, old);
    zorv_cpu_tick(ctx, 3);
    zorv_cpu_stack_write8(ctx, old, value);
    zorv_cpu_tick(ctx, 1);
}

// ADD SP,e and LD HL,SP+e, whole instruction including the opcode fetch.
template <class Cpu> inline void zorv_timed_add_sp(Cpu* ctx, uint16_t operand_address) {
    zorv_cpu_tick(ctx, 7);
    uint8_t e = zorv_cpu_read8(ctx, operand_address);
    zorv_cpu_tick(ctx, 9);
    ctx->sp = gb_sp_plus_e(ctx, e);
}

template <class Cpu> inline void zorv_timed_ld_hl_sp_n(Cpu* ctx, uint16_t operand_address) {
    zorv_cpu_tick(ctx, 7);
    uint8_t e = zorv_cpu_read8(ctx, operand_address);
    zorv_cpu_tick(ctx, 5);
    ctx->hl = gb_sp_plus_e(ctx, e);
}

template <class Cpu> inline uint8_t zorv_timed_bus_read8(Cpu* ctx, uint16_t address, uint8_t lead) {
    if (zorv_inert_read(address) && zorv_cpu_owe(ctx, lead + 1u)) return zorv_cpu_read8(ctx, address);
    zorv_cpu_tick(ctx, lead);
    uint8_t v = zorv_cpu_read8(ctx, address);
    zorv_cpu_tick(ctx, 1);
    return v;
}
