// What translated code is built on: the execution helpers, and the
// trampoline through which routines pass control on.
//
// g++ makes no promise of tail calls (and makes none at -O0), so a routine
// never calls the next one: it returns it, and the loop in gb_xlat_run calls
// it. However deep the SM83 call chain, the native stack holds one routine.
#pragma once

#include <cstdio>
#include <cstring>

#include "runtime/data_mod.h"
#include "runtime/exec_helpers.h"
#include "runtime/fallback.h"
#include "runtime/run_loop.h"
#include "runtime/sha256.h"

struct GBXlatNext;
using GBXlatRoutine = GBXlatNext (*)(GBContext*);
// The routine to run next, or null to go back to the dispatcher (which then
// goes on at `pc`, unless the machine must stop).
struct GBXlatNext {
    GBXlatRoutine next;
};

inline void gb_xlat_run(GBContext* ctx, GBXlatRoutine routine) {
    do routine = routine(ctx).next;
    while (routine);
}

// A page dispatcher: `banks[bank][address & 0xFF]` numbers the routine in
// `routines` that serves the address, 0 none. An address that another bank
// has code at falls back as not compiled for this bank, with how many banks
// have it.
inline void gb_xlat_dispatch_page(GBContext* ctx, uint16_t address, uint16_t bank, const GBXlatRoutine* routines,
                                  const uint16_t* const* banks, unsigned count) {
    const unsigned low = address & 0xFF;
    if (bank < count && banks[bank]) {
        if (const uint16_t r = banks[bank][low]) return gb_xlat_run(ctx, routines[r]);
    }
    uint16_t variants = 0;
    for (unsigned b = 0; b < count; b++) variants += banks[b] && banks[b][low];
    zorv_execute_dispatch_fallback(ctx, bank, address,
                                   variants ? GB_FALLBACK_BANK_NOT_COMPILED : GB_FALLBACK_ADDRESS_NOT_COMPILED, variants);
}

// After every instruction: back to the runtime when it asked for it, and
// where the next instruction's fetch falls in an OAM DMA's bus conflict,
// which only the interpreter's fetches see (the dispatcher hands such code
// to it). Nothing is owed while a transfer runs or waits to, so every
// instruction comes this way then.
inline bool gb_xlat_yield(const GBContext* ctx) {
    if (ctx->stopped | ctx->single_step) return true;
    return (ctx->dma.pending | ctx->dma.active) && gb_oam_dma_blocks_cpu_addr(ctx, ctx->pc);
}

// The check after an instruction that took the full path. When the code
// goes on inside the dispatcher (which pays what is owed when it returns),
// this is an instruction boundary like one of its passes: owing starts again
// there if it may (an access outside inert memory, or a call past the quiet
// span, ended it), so a loop that never returns to the dispatcher still owes
// its time.
inline bool gb_xlat_boundary(GBContext* ctx) {
    if (gb_xlat_yield(ctx)) return true;
    if (!ctx->tick_defer && ctx->tick_carry) zorv_tick_defer_begin(ctx);
    return false;
}

// An instruction's last timed step fused with the check after it. Only a tick
// that takes the full path can stop the code, and nothing is owed while
// single-stepping, so time that is owed needs no check. The owed step is
// inline; the full one is out of line and does exactly what the unfused
// helper does. The ones with `next` end with pc = next, after the step, as
// the unfused ones have it.
#define GB_XLAT_FAST inline __attribute__((always_inline))
#define GB_XLAT_FULL inline __attribute__((noinline, cold))

// zorv_tick_owe without its EI test: translated code never owes the tick
// of its EI (below), and an EI run elsewhere is completed by its own tick,
// which ends owing, so inside translated code no EI is ever pending while
// time is owed.
GB_XLAT_FAST bool gb_xlat_owe(GBContext* ctx, uint32_t count) {
    if (!ctx->tick_defer || count >= ctx->tick_quiet) return false;
    ctx->tick_quiet -= count;
    ctx->tick_owed += count;
    return true;
}

GB_XLAT_FULL bool gb_xlat_tick_full(GBContext* ctx, uint32_t count) {
    zorv_tick(ctx, count);
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_tick(GBContext* ctx, uint32_t count) {
    if (gb_xlat_owe(ctx, count)) return false;
    return gb_xlat_tick_full(ctx, count);
}

GB_XLAT_FULL bool gb_xlat_jump_full(GBContext* ctx, uint16_t target, uint8_t n) {
    zorv_timed_jump(ctx, target, n);
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_jump(GBContext* ctx, uint16_t target, uint8_t n) {
    if (n == 0 || gb_xlat_owe(ctx, n)) {
        ctx->pc = target;
        return false;
    }
    return gb_xlat_jump_full(ctx, target, n);
}

// A run of plain instructions owes its whole time at once (see the
// translator); an instruction in it whose check fails gives back the time
// from it on, and its own code owes it again.
GB_XLAT_FAST void gb_xlat_unowe(GBContext* ctx, uint32_t count) {
    ctx->tick_quiet += count;
    ctx->tick_owed -= count;
}

// Inside a run the quiet span's room is kept in `quiet`: owing and giving
// back move the time owed by as much the other way, so leaving settles both
// from the room the run started with.
GB_XLAT_FAST bool gb_xlat_owe_local(uint32_t& quiet, uint32_t count) {
    if (count >= quiet) return false;
    quiet -= count;
    return true;
}
GB_XLAT_FAST void gb_xlat_settle(GBContext* ctx, uint32_t start, uint32_t quiet) {
    ctx->tick_owed += start - quiet;
    ctx->tick_quiet = quiet;
}

// INC rr / DEC rr of a value in FE00-FEFF corrupt OAM on their cycle.
GB_XLAT_FAST bool gb_xlat_step16_owes(uint16_t value) { return (value & 0xFF00) != 0xFE00; }

GB_XLAT_FULL bool gb_xlat_step16_full(GBContext* ctx, uint16_t* reg, bool up, uint16_t next) {
    if (up) zorv_timed_inc16(ctx, reg);
    else zorv_timed_dec16(ctx, reg);
    ctx->pc = next;
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_inc16(GBContext* ctx, uint16_t* reg, uint16_t next) {
    const uint16_t old = *reg;
    if (gb_xlat_step16_owes(old) && gb_xlat_owe(ctx, 8)) {
        *reg = (uint16_t)(old + 1);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_step16_full(ctx, reg, true, next);
}
GB_XLAT_FAST bool gb_xlat_dec16(GBContext* ctx, uint16_t* reg, uint16_t next) {
    const uint16_t old = *reg;
    if (gb_xlat_step16_owes(old) && gb_xlat_owe(ctx, 8)) {
        *reg = (uint16_t)(old - 1);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_step16_full(ctx, reg, false, next);
}

// One access of inert memory whose instruction's whole time is owed: nothing
// can tell on which T-cycle it fell. Owing implies no OAM DMA (the quiet span
// is closed while one is pending or running).
GB_XLAT_FAST bool gb_xlat_owe_read(GBContext* ctx, uint16_t address, uint32_t cycles) {
    return zorv_inert_read(address) && gb_xlat_owe(ctx, cycles);
}
GB_XLAT_FAST bool gb_xlat_owe_write(GBContext* ctx, uint16_t address, uint32_t cycles) {
    return zorv_inert_write(address) && gb_xlat_owe(ctx, cycles);
}
GB_XLAT_FAST uint8_t gb_xlat_inert_read(GBContext* ctx, uint16_t address) {
    if (address < 0x8000) return gb_rom_read(ctx, address);
    if (address >= 0xFF80) return ctx->hram[address - 0xFF80];
    if (address < 0xD000) return ctx->wram[address - 0xC000];
    return ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)];
}
GB_XLAT_FAST void gb_xlat_inert_write(GBContext* ctx, uint16_t address, uint8_t value) {
    if (address >= 0xFF80) {
        ctx->hram[address - 0xFF80] = value;
        return;
    }
    const uint32_t at = address < 0xD000 ? address - 0xC000u : ctx->wram_bank * 4096u + (address - 0xD000u);
    ctx->wram[at] = value;
    zorv_note_write(ctx, GB_WRITE_WRAM, at);
}

// A run's copy of the registers, laid out as the context has them, so that
// the register helpers take either.
struct GBXlatRegs {
    union { struct { uint8_t f, a; }; uint16_t af; };
    union { struct { uint8_t c, b; }; uint16_t bc; };
    union { struct { uint8_t e, d; }; uint16_t de; };
    union { struct { uint8_t l, h; }; uint16_t hl; };
    uint16_t sp;
    uint8_t f_z, f_n, f_h, f_c;
};

// LD A,(HL+) and its kin once the address was found inert and the time owed,
// on the registers of `regs`.
template <class Cpu> GB_XLAT_FAST void gb_xlat_hl_read_owed(GBContext* ctx, Cpu& regs, int8_t delta) {
    const uint16_t old = regs.hl;
    regs.hl = (uint16_t)(old + delta);
    regs.a = gb_xlat_inert_read(ctx, old);
}
template <class Cpu> GB_XLAT_FAST void gb_xlat_hl_write_owed(GBContext* ctx, Cpu& regs, uint8_t value, int8_t delta) {
    const uint16_t old = regs.hl;
    regs.hl = (uint16_t)(old + delta);
    gb_xlat_inert_write(ctx, old, value);
}
GB_XLAT_FAST void gb_xlat_hl_read_owed(GBContext* ctx, int8_t delta) { gb_xlat_hl_read_owed(ctx, *ctx, delta); }
GB_XLAT_FAST void gb_xlat_hl_write_owed(GBContext* ctx, uint8_t value, int8_t delta) {
    gb_xlat_hl_write_owed(ctx, *ctx, value, delta);
}

// LD A,(HL+) / LD A,(HL-), and the stores.
GB_XLAT_FULL bool gb_xlat_hl_read_auto_full(GBContext* ctx, int8_t delta, uint16_t next) {
    ctx->a = zorv_timed_hl_read_auto(ctx, delta);
    ctx->pc = next;
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_hl_read_auto(GBContext* ctx, int8_t delta, uint16_t next) {
    const uint16_t old = ctx->hl;
    if (zorv_inert_read(old) && gb_xlat_owe(ctx, 8)) {
        gb_xlat_hl_read_owed(ctx, delta);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_hl_read_auto_full(ctx, delta, next);
}
GB_XLAT_FULL bool gb_xlat_hl_write_auto_full(GBContext* ctx, uint8_t value, int8_t delta, uint16_t next) {
    zorv_timed_hl_write_auto(ctx, value, delta);
    ctx->pc = next;
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_hl_write_auto(GBContext* ctx, uint8_t value, int8_t delta, uint16_t next) {
    const uint16_t old = ctx->hl;
    if (zorv_inert_write(old) && gb_xlat_owe(ctx, 8)) {
        gb_xlat_hl_write_owed(ctx, value, delta);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_hl_write_auto_full(ctx, value, delta, next);
}

// Stack traffic, calls and returns: owed whole where both bytes are inert.
template <class Cpu> GB_XLAT_FAST bool gb_xlat_stack_inert_write(const GBContext*, const Cpu& regs) {
    return zorv_inert_write((uint16_t)(regs.sp - 1)) && zorv_inert_write((uint16_t)(regs.sp - 2));
}
template <class Cpu> GB_XLAT_FAST bool gb_xlat_stack_inert_read(const GBContext*, const Cpu& regs) {
    return zorv_inert_read(regs.sp) && zorv_inert_read((uint16_t)(regs.sp + 1));
}
template <class Cpu> GB_XLAT_FAST void gb_xlat_stack_put(GBContext* ctx, Cpu& regs, uint16_t value) {
    const uint16_t sp = regs.sp;
    gb_xlat_inert_write(ctx, (uint16_t)(sp - 1), (uint8_t)(value >> 8));
    gb_xlat_inert_write(ctx, (uint16_t)(sp - 2), (uint8_t)value);
    regs.sp = (uint16_t)(sp - 2);
}
template <class Cpu> GB_XLAT_FAST uint16_t gb_xlat_stack_take(GBContext* ctx, Cpu& regs) {
    const uint16_t sp = regs.sp;
    const uint16_t value = (uint16_t)(gb_xlat_inert_read(ctx, sp) | gb_xlat_inert_read(ctx, (uint16_t)(sp + 1)) << 8);
    regs.sp = (uint16_t)(sp + 2);
    return value;
}
GB_XLAT_FAST bool gb_xlat_stack_inert_write(const GBContext* ctx) { return gb_xlat_stack_inert_write(ctx, *ctx); }
GB_XLAT_FAST bool gb_xlat_stack_inert_read(const GBContext* ctx) { return gb_xlat_stack_inert_read(ctx, *ctx); }
GB_XLAT_FAST bool gb_xlat_stack_owe_write(GBContext* ctx, uint32_t cycles) {
    return gb_xlat_stack_inert_write(ctx) && gb_xlat_owe(ctx, cycles);
}
GB_XLAT_FAST void gb_xlat_stack_put(GBContext* ctx, uint16_t value) { gb_xlat_stack_put(ctx, *ctx, value); }
GB_XLAT_FAST bool gb_xlat_stack_owe_read(GBContext* ctx, uint32_t cycles) {
    return gb_xlat_stack_inert_read(ctx) && gb_xlat_owe(ctx, cycles);
}
GB_XLAT_FAST uint16_t gb_xlat_stack_take(GBContext* ctx) { return gb_xlat_stack_take(ctx, *ctx); }

GB_XLAT_FULL bool gb_xlat_push16_full(GBContext* ctx, uint16_t value, uint16_t next) {
    zorv_timed_push16(ctx, value);
    ctx->pc = next;
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_push16(GBContext* ctx, uint16_t value, uint16_t next) {
    if (!gb_xlat_stack_owe_write(ctx, 16)) return gb_xlat_push16_full(ctx, value, next);
    gb_xlat_stack_put(ctx, value);
    ctx->pc = next;
    return false;
}
GB_XLAT_FULL bool gb_xlat_pop16_full(GBContext* ctx, uint16_t* reg, uint16_t next) {
    *reg = zorv_timed_pop16(ctx);
    ctx->pc = next;
    return gb_xlat_boundary(ctx);
}
GB_XLAT_FAST bool gb_xlat_pop16(GBContext* ctx, uint16_t* reg, uint16_t next) {
    if (!gb_xlat_stack_owe_read(ctx, 12)) return gb_xlat_pop16_full(ctx, reg, next);
    *reg = gb_xlat_stack_take(ctx);
    ctx->pc = next;
    return false;
}
GB_XLAT_FULL bool gb_xlat_call_full(GBContext* ctx, uint16_t target, uint16_t return_address, uint8_t lead) {
    zorv_timed_stack_write16(ctx, return_address, lead, true, target);
    return gb_xlat_boundary(ctx);
}
// CALL (lead 16) and RST (lead 8).
GB_XLAT_FAST bool gb_xlat_call(GBContext* ctx, uint16_t target, uint16_t return_address, uint8_t lead) {
    if (!gb_xlat_stack_owe_write(ctx, lead + 8u)) return gb_xlat_call_full(ctx, target, return_address, lead);
    gb_xlat_stack_put(ctx, return_address);
    ctx->pc = target;
    return false;
}
// RET (lead 4) and a taken RET cc (lead 8): the code returns to the
// dispatcher after them whatever happens.
GB_XLAT_FULL void gb_xlat_ret_full(GBContext* ctx, uint8_t lead) {
    zorv_timed_stack_read16(ctx, lead, true);
    zorv_cpu_tick(ctx, 4);
}
GB_XLAT_FAST void gb_xlat_ret(GBContext* ctx, uint8_t lead) {
    if (!gb_xlat_stack_owe_read(ctx, lead + 12u)) return gb_xlat_ret_full(ctx, lead);
    ctx->pc = gb_xlat_stack_take(ctx);
}
#undef GB_XLAT_FAST
#undef GB_XLAT_FULL

// Translations are of one exact image: any other ROM runs interpreted, and
// so does the image under a data-mod that patches the translated code.
inline bool gb_xlat_attach(GBContext* ctx, const GBDispatchTable* table, const uint8_t sha256[32]) {
    if (!ctx) return false;
    bool same = false;
    if (ctx->rom && ctx->rom_length) {
        uint8_t h[32];
        zorv_sha256(ctx->rom, ctx->rom_length, h);
        same = std::memcmp(h, sha256, 32) == 0;
    }
    ctx->dispatch = same ? table : nullptr;
    if (!same && ctx->rom_length)
        std::fprintf(stderr, "[ZORV] The loaded ROM is not the image the code was translated from; it runs in the interpreter\n");
    return same && !zorv_data_mod_guard_translation(ctx);
}

inline bool gb_xlat_rom_is(const GBContext* ctx, const uint8_t sha256[32]) {
    if (!ctx || !ctx->rom || !ctx->rom_length) return false;
    uint8_t h[32];
    zorv_sha256(ctx->rom, ctx->rom_length, h);
    return std::memcmp(h, sha256, 32) == 0;
}
