// The executor for code in RAM: the instructions it takes, as the dispatcher
// and the interpreter both run them (inline, so that the interpreter's
// sessions do not pay a call for each).
#pragma once

#include <cstdint>

#include "runtime/exec_helpers.h"
#include "runtime/gb_context.h"
#include "runtime/switches.h"

// The offset is signed and counts from the instruction after the two-byte jump. With pc C000, e =
// FE is -2 and gives C000 again, a loop onto itself; e = 05 gives C007. The cast wraps the sum at
// 16 bits.
inline uint16_t zorv_jr_target(uint16_t pc, uint8_t e) { return (uint16_t)(pc + 2 + (int8_t)e); }

// Condition code of the JR/JP/CALL/RET cc opcodes (bits 3-4).
inline uint8_t zorv_cc_of(uint8_t op) { return (op >> 3) & 3; }

// An access on the last T-cycle of an n-cycle instruction.
template <class Cpu> inline uint8_t zorv_ram_final_read8(Cpu* ctx, uint16_t address, uint8_t n) {
    // n is the cost of the whole instruction, operand fetches included. Where the address is inert
    // and the cycles can be owed, the read happens at once and no tick runs here. The order of the
    // test matters: the debt is only asked for once the address has passed, otherwise the cycles
    // would be charged twice.
    if (zorv_inert_read(address) && zorv_cpu_owe(ctx, n)) return zorv_cpu_read8(ctx, address);
    zorv_cpu_tick(ctx, n - 1u);
    uint8_t v = zorv_cpu_read8(ctx, address);
    zorv_cpu_tick(ctx, 1);
    return v;
}

template <class Cpu> inline void zorv_ram_final_write8(Cpu* ctx, uint16_t address, uint8_t value, uint8_t n) {
    if (zorv_inert_write(address) && zorv_cpu_owe(ctx, n)) {
        zorv_cpu_write8(ctx, address, value);
        return;
    }
    // With n = 12 the write comes after 11 ticks and one more follows, so hardware that changes
    // with time sees it at the right T-cycle. n must be at least 1, or the subtraction wraps.
    zorv_cpu_tick(ctx, n - 1u);
    zorv_cpu_write8(ctx, address, value);
    zorv_cpu_tick(ctx, 1);
}

// Returns true when the instruction has been run in full, with ctx->pc and the cycles brought up
// to date. Each false comes before any operand read, tick or register change, so the caller can
// still run the same instruction another way. A new case has to keep to that. Addresses are worked
// out from the pc argument, not from ctx->pc.
template <class Cpu> inline bool zorv_ram_executor(Cpu* ctx, uint16_t pc, uint8_t op) {
    auto next = [&](unsigned n) { ctx->pc = (uint16_t)(pc + n); };
    auto operand8 = [&]() { return zorv_cpu_read8(ctx, (uint16_t)(pc + 1)); };
    auto operand16 = [&]() {
        // The low byte is read in a statement of its own because C++ leaves the order of two reads
        // within one expression open. Neither read ticks here; the case pays for them in its
        // total.
        const uint8_t lo = zorv_cpu_read8(ctx, (uint16_t)(pc + 1));
        return (uint16_t)(lo | zorv_cpu_read8(ctx, (uint16_t)(pc + 2)) << 8);
    };
    switch (op) {
    // In the register cases the pc moves before the tick, so whatever the tick runs sees the
    // address of the next instruction.
    case 0x00: next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x04: ctx->b = gb_inc8(ctx, ctx->b); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x0C: ctx->c = gb_inc8(ctx, ctx->c); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x14: ctx->d = gb_inc8(ctx, ctx->d); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x1C: ctx->e = gb_inc8(ctx, ctx->e); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x24: ctx->h = gb_inc8(ctx, ctx->h); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x2C: ctx->l = gb_inc8(ctx, ctx->l); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x3C: ctx->a = gb_inc8(ctx, ctx->a); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x05: ctx->b = gb_dec8(ctx, ctx->b); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x0D: ctx->c = gb_dec8(ctx, ctx->c); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x15: ctx->d = gb_dec8(ctx, ctx->d); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x1D: ctx->e = gb_dec8(ctx, ctx->e); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x25: ctx->h = gb_dec8(ctx, ctx->h); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x2D: ctx->l = gb_dec8(ctx, ctx->l); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x3D: ctx->a = gb_dec8(ctx, ctx->a); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0x06: ctx->b = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x0E: ctx->c = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x16: ctx->d = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x1E: ctx->e = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x26: ctx->h = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x2E: ctx->l = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x3E: ctx->a = operand8(); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0x18: ctx->pc = zorv_jr_target(pc, operand8()); zorv_cpu_tick(ctx, 12); return true;
    case 0x20: case 0x28: case 0x30: case 0x38: {
        uint8_t e = operand8();
        bool taken = zorv_condition_true(ctx, zorv_cc_of(op));
        // The operand is read either way; a taken jump costs 12 cycles, an untaken one 8.
        ctx->pc = taken ? zorv_jr_target(pc, e) : (uint16_t)(pc + 2);
        zorv_cpu_tick(ctx, taken ? 12 : 8);
        return true;
    }
    // No tick here: the timed helper accounts for the access and is told which way to step HL.
    case 0x22: zorv_timed_hl_write_auto(ctx, ctx->a, 1); next(1); return true;
    case 0x32: zorv_timed_hl_write_auto(ctx, ctx->a, -1); next(1); return true;
    case 0x2A: ctx->a = zorv_timed_hl_read_auto(ctx, 1); next(1); return true;
    case 0x3A: ctx->a = zorv_timed_hl_read_auto(ctx, -1); next(1); return true;
    case 0x40:
        next(1);
        zorv_cpu_tick(ctx, 4);
        // The stop comes last, so the pc is already past the instruction and its 4 cycles are
        // counted. With the switch off this is a plain no-op.
        if (zorv_test_breakpoint_enabled == 1) zorv_cpu_stop(ctx);
        return true;
    case 0x77: zorv_ram_final_write8(ctx, ctx->hl, ctx->a, 8); next(1); return true;
    case 0x7E: ctx->a = zorv_ram_final_read8(ctx, ctx->hl, 8); next(1); return true;
    // A xor A is zero whatever A held, so the result and the flags (Z set, the rest clear) are
    // written directly.
    case 0xAF: ctx->a = 0; gb_set_flags(ctx, true, false, false, false); next(1); zorv_cpu_tick(ctx, 4); return true;
    case 0xC0: case 0xC8: case 0xD0: case 0xD8:
        if (zorv_condition_true(ctx, zorv_cc_of(op))) {
            zorv_timed_ret_cc(ctx);
        } else {
            // Not taken costs 8 cycles, with the pc moving before the last one. When taken, the
            // helper sets the pc, so next() must not follow it.
            zorv_cpu_tick(ctx, 7);
            next(1);
            zorv_cpu_tick(ctx, 1);
        }
        return true;
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: {
        // At FFFD the operand still fits in FFFE and FFFF; from FFFE on it would wrap to 0000, so
        // the instruction is declined.
        if (pc > 0xFFFD) return false;
        uint16_t nn = operand16();
        if (zorv_condition_true(ctx, zorv_cc_of(op))) zorv_timed_jump(ctx, nn, 16);
        else zorv_timed_jump(ctx, (uint16_t)(pc + 3), 12);
        return true;
    }
    case 0xC3: {
        uint16_t nn = operand16();
        zorv_cpu_tick(ctx, 15);
        ctx->pc = nn;
        zorv_cpu_tick(ctx, 1);
        return true;
    }
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: {
        // One lower than the limit for jumps, because the return address pc + 3 must not wrap
        // either: FFFC gives FFFF, FFFD would give 0000.
        if (pc > 0xFFFC) return false;
        uint16_t nn = operand16();
        if (zorv_condition_true(ctx, zorv_cc_of(op))) {
            zorv_timed_stack_write16(ctx, (uint16_t)(pc + 3), 16, true, nn);
        } else {
            zorv_cpu_tick(ctx, 11);
            next(3);
            zorv_cpu_tick(ctx, 1);
        }
        return true;
    }
    case 0xC9: zorv_timed_ret(ctx); return true;
    case 0xCD: {
        if (pc > 0xFFFC) return false;
        // The target is an argument, so it is read before the helper starts to push. A stack that
        // overlaps this code cannot change where the call goes.
        zorv_timed_stack_write16(ctx, (uint16_t)(pc + 3), 16, true, operand16());
        return true;
    }
    case 0xD9: zorv_timed_reti(ctx); return true;
    case 0xE0: {
        uint8_t n = operand8();
        // The operand is an offset into the top page: n = 80 writes FF80, and FF reaches FFFF
        // without overflow.
        zorv_ram_final_write8(ctx, (uint16_t)(0xFF00 + n), ctx->a, 12);
        next(2);
        return true;
    }
    case 0xE2: zorv_ram_final_write8(ctx, (uint16_t)(0xFF00 + ctx->c), ctx->a, 8); next(1); return true;
    case 0xE6: gb_and8(ctx, operand8()); next(2); zorv_cpu_tick(ctx, 8); return true;
    // The helper gets the address of the offset byte rather than its value, and the pc has already
    // moved on when it runs.
    case 0xE8: next(2); zorv_timed_add_sp(ctx, (uint16_t)(pc + 1)); return true;
    case 0xE9:
        zorv_cpu_tick(ctx, 3);
        ctx->pc = ctx->hl;
        zorv_cpu_tick(ctx, 1);
        return true;
    case 0xEA: {
        if (pc > 0xFFFD) return false;
        zorv_ram_final_write8(ctx, operand16(), ctx->a, 16);
        next(3);
        return true;
    }
    case 0xEE: gb_xor8(ctx, operand8()); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0xF0: {
        uint8_t n = operand8();
        ctx->a = zorv_ram_final_read8(ctx, (uint16_t)(0xFF00 + n), 12);
        next(2);
        return true;
    }
    case 0xF2: ctx->a = zorv_ram_final_read8(ctx, (uint16_t)(0xFF00 + ctx->c), 8); next(1); return true;
    case 0xF6: gb_or8(ctx, operand8()); next(2); zorv_cpu_tick(ctx, 8); return true;
    case 0xF8: next(2); zorv_timed_ld_hl_sp_n(ctx, (uint16_t)(pc + 1)); return true;
    case 0xFA: {
        if (pc > 0xFFFD) return false;
        // A is assigned only after the helper has returned, when all 16 cycles are ticked or owed.
        ctx->a = zorv_ram_final_read8(ctx, operand16(), 16);
        next(3);
        return true;
    }
    case 0xFE: gb_cp8(ctx, operand8()); next(2); zorv_cpu_tick(ctx, 8); return true;
    default: return false;
    }
}
