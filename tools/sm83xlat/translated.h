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

// After every instruction: back to the runtime when it asked for it.
inline bool gb_xlat_yield(const GBContext* ctx) { return (ctx->stopped | ctx->single_step) != 0; }

// An instruction's last timed step fused with the check after it. Only a tick
// that takes the full path can stop the code, and nothing is owed while
// single-stepping, so time that is owed needs no check. The owed step is
// inline; the full one is out of line and does exactly what the unfused
// helper does. The ones with `next` end with pc = next, after the step, as
// the unfused ones have it.
#define GB_XLAT_FAST inline __attribute__((always_inline))
#define GB_XLAT_FULL inline __attribute__((noinline, cold))

GB_XLAT_FULL bool gb_xlat_tick_full(GBContext* ctx, uint32_t count) {
    zorv_tick(ctx, count);
    return gb_xlat_yield(ctx);
}
GB_XLAT_FAST bool gb_xlat_tick(GBContext* ctx, uint32_t count) {
    if (zorv_tick_owe(ctx, count)) return false;
    return gb_xlat_tick_full(ctx, count);
}

GB_XLAT_FULL bool gb_xlat_jump_full(GBContext* ctx, uint16_t target, uint8_t n) {
    zorv_timed_jump(ctx, target, n);
    return gb_xlat_yield(ctx);
}
GB_XLAT_FAST bool gb_xlat_jump(GBContext* ctx, uint16_t target, uint8_t n) {
    if (n == 0 || zorv_cpu_owe(ctx, n)) {
        ctx->pc = target;
        return false;
    }
    return gb_xlat_jump_full(ctx, target, n);
}

GB_XLAT_FULL bool gb_xlat_step16_full(GBContext* ctx, uint16_t* reg, bool up, uint16_t next) {
    if (up) zorv_timed_inc16(ctx, reg);
    else zorv_timed_dec16(ctx, reg);
    ctx->pc = next;
    return gb_xlat_yield(ctx);
}
GB_XLAT_FAST bool gb_xlat_inc16(GBContext* ctx, uint16_t* reg, uint16_t next) {
    const uint16_t old = *reg;
    if ((old & 0xFF00) != 0xFE00 && zorv_cpu_owe(ctx, 8)) {
        *reg = (uint16_t)(old + 1);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_step16_full(ctx, reg, true, next);
}
GB_XLAT_FAST bool gb_xlat_dec16(GBContext* ctx, uint16_t* reg, uint16_t next) {
    const uint16_t old = *reg;
    if ((old & 0xFF00) != 0xFE00 && zorv_cpu_owe(ctx, 8)) {
        *reg = (uint16_t)(old - 1);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_step16_full(ctx, reg, false, next);
}

// LD A,(HL+) / LD A,(HL-), and the stores.
GB_XLAT_FULL bool gb_xlat_hl_read_auto_full(GBContext* ctx, int8_t delta, uint16_t next) {
    ctx->a = zorv_timed_hl_read_auto(ctx, delta);
    ctx->pc = next;
    return gb_xlat_yield(ctx);
}
GB_XLAT_FAST bool gb_xlat_hl_read_auto(GBContext* ctx, int8_t delta, uint16_t next) {
    const uint16_t old = ctx->hl;
    if (zorv_inert_read(old) && zorv_cpu_owe(ctx, 8)) {
        ctx->hl = (uint16_t)(old + delta);
        ctx->a = zorv_cpu_read8(ctx, old);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_hl_read_auto_full(ctx, delta, next);
}
GB_XLAT_FULL bool gb_xlat_hl_write_auto_full(GBContext* ctx, uint8_t value, int8_t delta, uint16_t next) {
    zorv_timed_hl_write_auto(ctx, value, delta);
    ctx->pc = next;
    return gb_xlat_yield(ctx);
}
GB_XLAT_FAST bool gb_xlat_hl_write_auto(GBContext* ctx, uint8_t value, int8_t delta, uint16_t next) {
    const uint16_t old = ctx->hl;
    if (zorv_inert_write(old) && zorv_cpu_owe(ctx, 8)) {
        ctx->hl = (uint16_t)(old + delta);
        zorv_cpu_write8(ctx, old, value);
        ctx->pc = next;
        return false;
    }
    return gb_xlat_hl_write_auto_full(ctx, value, delta, next);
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
