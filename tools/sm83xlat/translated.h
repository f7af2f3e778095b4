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

// After every instruction: back to the runtime when it asked for it.
inline bool gb_xlat_yield(const GBContext* ctx) { return (ctx->stopped | ctx->single_step) != 0; }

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
