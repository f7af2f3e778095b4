/*
 * Runs the machine from a program counter until it stops, halts or has made one single step. Each
 * pass takes the pc from the context, resolves its ROM bank and picks one way to execute: the
 * small executors for code in high memory and RAM, a page function of the translated code, or the
 * interpreter. Whatever runs leaves the next pc in ctx->pc, which is how control reaches the
 * following pass. The order of the tests matters, because several of these paths can accept the
 * same address. Time is owed during the passes and settled once at the end of gb_dispatch.
 */
#include "runtime/dispatch.h"

#include <cstdio>

#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/exec_helpers.h"
#include "runtime/fallback.h"
#include "runtime/interpreter.h"
#include "runtime/ram_executor.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"

namespace {

constexpr uint8_t kDmaWaitFull[] = {0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9};
constexpr uint8_t kDmaWaitDelay[] = {0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9};
constexpr uint8_t kDmaWaitLoop[] = {0x3D, 0x20, 0xFD, 0xC9};

// HRAM is writable, so the translated routine may stand in for it only while all ten bytes still
// match; the test is therefore repeated at each dispatch to it.
bool canonical_routine_present(GBContext* ctx) {
    for (int i = 0; i < 10; i++) {
        uint8_t b = ctx->dma.active ? gb_read8(ctx, (uint16_t)(0xFF80 + i)) : ctx->hram[i];
        if (b != GB_CANONICAL_OAM_DMA_ROUTINE[i]) return false;
    }
    return true;
}

// The interpreter where there is no translated code; straight in unless the
// fallback sites are counted.
inline void fall_back(GBContext* ctx, uint16_t pc, uint16_t bank, uint32_t reason) {
    // The reason is used only when fallbacks are counted; the plain interpreter call drops it.
    if (zorv_dispatch_fallback_tracking_enabled != 1) gb_interpret_in_bank(ctx, pc, bank);
    else zorv_execute_dispatch_fallback(ctx, bank, pc, reason, 0);
}

// Translated code for the page of pc, or the interpreter when there is none.
void run_page(GBContext* ctx, uint16_t pc, uint16_t bank, unsigned page_index) {
    // A null dispatch table, as left by the data-mod guard, sends every page to the interpreter.
    GBPageDispatchFn fn = ctx->dispatch ? ctx->dispatch->pages[page_index] : nullptr;
    if (fn) fn(ctx, pc, bank);
    else fall_back(ctx, pc, bank, GB_FALLBACK_ADDRESS_NOT_COMPILED);
}

} // namespace

uint8_t zorv_stub_final_read8(GBContext* ctx, uint16_t address, uint8_t n) {
    return zorv_ram_final_read8(ctx, address, n);
}

void zorv_stub_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t n) {
    zorv_ram_final_write8(ctx, address, value, n);
}

bool zorv_match_hram_bytes(GBContext* ctx, uint16_t address, const uint8_t* pattern, uint16_t length) {
    // The last byte compared may be at most FFFE: 8 bytes at FFF7 give 0xFFFF and pass, while 8
    // bytes at FFF8 give 0x10000 and are refused.
    if (!pattern || address < 0xFF80 || address > 0xFFFE || (uint32_t)address + length > 0xFFFF) return false;
    for (uint16_t i = 0; i < length; i++)
        if (gb_read8(ctx, (uint16_t)(address + i)) != pattern[i]) return false;
    return true;
}

// Replaces the whole countdown with its final state and a single tick. The flags are those of the
// last decrement, from 1 to 0, and carry is left alone because DEC does not change it. Entered at
// FF80 with both leading instructions, it costs 12 + 8 + 624 + 12 = 656 T-cycles before the RET.
void zorv_execute_oam_dma_wait_loop(GBContext* ctx, uint16_t pc, bool write_ff46, bool has_ld) {
    ctx->pc = pc;
    uint32_t t = 0;
    uint16_t w = pc;
    if (write_ff46) {
        // The DMA starts before any of the loop's time passes.
        gb_write8(ctx, 0xFF46, ctx->a);
        t = 12;
        w = (uint16_t)(w + 2);
    }
    uint32_t loop;
    if (has_ld) {
        t += 8;
        w = (uint16_t)(w + 2);
        loop = 624; // A = 0x28: 39 taken passes of 16 T-cycles
    } else {
        // The decrement comes before the test, so A = 1 loops back zero times, while A = 0 wraps
        // and loops back 255 times, for 4080 T-cycles.
        loop = ((ctx->a - 1u) & 0xFF) * 16;
    }
    ctx->a = 0;
    ctx->f_z = 1;
    ctx->f_n = 1;
    ctx->f_h = 0;
    // Skips the one-byte decrement and the two-byte jump, leaving pc on the RET. It is set before
    // the tick so that the early return below resumes at the right place.
    ctx->pc = (uint16_t)(w + 3);
    gb_tick(ctx, t + loop + 12);
    if (ctx->stopped) return; // the RET runs on the next dispatch
    zorv_timed_stack_read16(ctx, 4, true);
    gb_tick(ctx, 4);
}

bool zorv_try_execute_hram_stub(GBContext* ctx, uint16_t pc) {
    // Each shorter pattern is the tail of the longer one, so code entered two or four bytes into
    // the full routine is recognised as well.
    if (zorv_match_hram_bytes(ctx, pc, kDmaWaitFull, sizeof kDmaWaitFull)) {
        zorv_execute_oam_dma_wait_loop(ctx, pc, true, true);
    } else if (zorv_match_hram_bytes(ctx, pc, kDmaWaitDelay, sizeof kDmaWaitDelay)) {
        zorv_execute_oam_dma_wait_loop(ctx, pc, false, true);
    } else if (zorv_match_hram_bytes(ctx, pc, kDmaWaitLoop, sizeof kDmaWaitLoop)) {
        zorv_execute_oam_dma_wait_loop(ctx, pc, false, false);
    } else {
        return false;
    }
    return true;
}

// Executes one control-flow, NOP or interrupt-enable instruction fetched from FF00 to FF7F. Any
// other opcode returns false with pc and time untouched, so the caller can try the next path.
bool zorv_try_execute_highmem_stub(GBContext* ctx, uint16_t pc) {
    if (pc < 0xFF00 || pc > 0xFF7F || ctx->dma.active) return false;
    uint8_t op = gb_read8(ctx, pc);
    switch (op) {
    case 0x00:
        ctx->pc = (uint16_t)(pc + 1);
        gb_tick(ctx, 4);
        return true;
    case 0x18:
        ctx->pc = zorv_jr_target(pc, gb_read8(ctx, (uint16_t)(pc + 1)));
        gb_tick(ctx, 12);
        return true;
    case 0x20: case 0x28: case 0x30: case 0x38: {
        uint8_t e = gb_read8(ctx, (uint16_t)(pc + 1));
        if (zorv_condition_true(ctx, zorv_cc_of(op))) {
            ctx->pc = zorv_jr_target(pc, e);
            gb_tick(ctx, 12);
        } else {
            ctx->pc = (uint16_t)(pc + 2);
            gb_tick(ctx, 8);
        }
        return true;
    }
    case 0xC0: case 0xC8: case 0xD0: case 0xD8:
        if (zorv_condition_true(ctx, zorv_cc_of(op))) {
            zorv_timed_ret_cc(ctx);
        } else {
            // The tick is split so that pc changes with one T-cycle of the instruction left: 7 + 1
            // = 8 here, and 15 + 1 or 11 + 1 for the jumps below.
            gb_tick(ctx, 7);
            ctx->pc = (uint16_t)(pc + 1);
            gb_tick(ctx, 1);
        }
        return true;
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: {
        uint16_t nn = gb_read16(ctx, (uint16_t)(pc + 1));
        bool taken = zorv_condition_true(ctx, zorv_cc_of(op));
        gb_tick(ctx, taken ? 15 : 11);
        ctx->pc = taken ? nn : (uint16_t)(pc + 3);
        gb_tick(ctx, 1);
        return true;
    }
    case 0xC3: {
        uint16_t nn = gb_read16(ctx, (uint16_t)(pc + 1));
        gb_tick(ctx, 15);
        ctx->pc = nn;
        gb_tick(ctx, 1);
        return true;
    }
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: {
        uint16_t nn = gb_read16(ctx, (uint16_t)(pc + 1));
        if (zorv_condition_true(ctx, zorv_cc_of(op))) {
            zorv_timed_stack_write16(ctx, (uint16_t)(pc + 3), 16, true, nn);
        } else {
            gb_tick(ctx, 11);
            ctx->pc = (uint16_t)(pc + 3);
            gb_tick(ctx, 1);
        }
        return true;
    }
    case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
        // The target is held in the opcode itself: 0xEF & 0x38 = 0x28. The return address is pc +
        // 1, as the instruction is one byte long.
        zorv_timed_stack_write16(ctx, (uint16_t)(pc + 1), 8, true, op & 0x38);
        return true;
    case 0xC9: zorv_timed_ret(ctx); return true;
    case 0xCD: {
        uint16_t nn = gb_read16(ctx, (uint16_t)(pc + 1));
        zorv_timed_stack_write16(ctx, (uint16_t)(pc + 3), 16, true, nn);
        return true;
    }
    case 0xD9: zorv_timed_reti(ctx); return true;
    case 0xE9:
        gb_tick(ctx, 3);
        ctx->pc = ctx->hl;
        gb_tick(ctx, 1);
        return true;
    case 0xF3:
        ctx->ime = 0;
        // Also cancels an EI whose effect is still pending; otherwise interrupts could come on
        // after the DI.
        ctx->ime_pending = 0;
        ctx->pc = (uint16_t)(pc + 1);
        gb_tick(ctx, 4);
        return true;
    case 0xFB:
        // Only marks the enable as pending, since EI takes effect after the following instruction.
        ctx->ime_pending = 1;
        ctx->pc = (uint16_t)(pc + 1);
        gb_tick(ctx, 4);
        return true;
    default: return false;
    }
}

bool zorv_try_execute_ram_stub(GBContext* ctx, uint16_t pc) {
    bool hram = pc >= 0xFF80 && pc <= 0xFFFE;
    // Work RAM and its echo are declined during OAM DMA, but HRAM stays reachable, as programs
    // wait there for the transfer to end.
    bool wram = pc >= 0xC000 && pc <= 0xFDFF && !ctx->dma.active;
    if (!hram && !wram) return false;
    return zorv_execute_ram_stub_opcode(ctx, pc, gb_read8(ctx, pc));
}

bool zorv_execute_ram_stub_opcode(GBContext* ctx, uint16_t pc, uint8_t op) { return zorv_ram_executor(ctx, pc, op); }

namespace {

// gb_resolve_rom_bank inline, once a pass.
inline uint16_t pass_bank(GBContext* ctx, uint16_t pc) {
    if (pc >= 0x8000) return 0;
    // The map must be current before it is indexed, or a bank switch made by the previous pass
    // would be missed. pc 0x4000 to 0x7FFF uses slot 1, lower addresses slot 0.
    if (!gb_rom_map_current(ctx)) gb_rom_map_refresh(ctx);
    return ctx->rom_map.bank[pc >> 14];
}

void dispatch_passes(GBContext* ctx, uint16_t pc) {
    ctx->pc = pc;
    for (;;) {
        if (ctx->stopped || ctx->halted) return;
        if (!ctx->tick_defer) zorv_tick_defer_begin(ctx);
        pc = ctx->pc;
        uint16_t bank = pass_bank(ctx, pc);
        // A limit of zero turns the check off. What is counted here is passes, and one pass can
        // cover many instructions.
        if (zorv_instruction_limit) {
            if (zorv_instruction_count >= zorv_instruction_limit) zorv_instruction_limit_exit_tagged(false);
            zorv_instruction_count++;
        }
        if (ctx->entry_trace_enabled == 1) zorv_log_trace(ctx, bank, pc);
        if (zorv_trace_enabled == 1) std::fprintf(stderr, "[TRACE] Dispatch 0x%04X (Bank %d)\n", pc, bank);
        // ROM code fetched where OAM DMA holds the bus reads the conflict's
        // bytes, and only the interpreter fetches through the bus (code
        // elsewhere has no translation, or runs in HRAM, which never conflicts).
        if (pc < 0x8000 && (ctx->dma.active | ctx->dma.pending) && gb_oam_dma_blocks_cpu_addr(ctx, pc)) {
            gb_interpret_in_bank(ctx, pc, bank);
            if (ctx->single_step) return;
            continue;
        }

        // The wait-loop matcher goes first because the RAM executor also takes the opcodes those
        // loops begin with, and would then step through the countdown instead of finishing it at
        // once.
        if (pc >= 0xC000 &&
            (zorv_try_execute_hram_stub(ctx, pc) || zorv_try_execute_highmem_stub(ctx, pc) ||
             zorv_try_execute_ram_stub(ctx, pc))) {
            if (ctx->single_step) return;
            continue;
        }
        // The mask admits only listed entry points: for FF86 bit 6 of 0x2DF is set, for FF85 bit 5
        // is clear and the interpreter takes over.
        if (pc >= 0xFF80 && pc <= 0xFF89 && ((GB_CANONICAL_OAM_DMA_ENTRIES >> (pc - 0xFF80)) & 1) &&
            canonical_routine_present(ctx)) {
            run_page(ctx, pc, bank, GB_DISPATCH_PAGES - 1);
        } else if (pc >= 0xFF80 && pc <= 0xFFFE) {
            fall_back(ctx, pc, bank, GB_FALLBACK_WRITABLE_HRAM);
        } else {
            unsigned page = pc >> 8;
            // ROM pages index the table directly, and page FF uses its last slot. Only FF00 to
            // FF7F and FFFF get that far, since the HRAM branches above have taken the rest.
            if (page < 0x80) run_page(ctx, pc, bank, page);
            else if (page == 0xFF) run_page(ctx, pc, bank, GB_DISPATCH_PAGES - 1);
            else fall_back(ctx, pc, bank, GB_FALLBACK_PAGE_NOT_COMPILED);
        }
        if (ctx->single_step) return;
    }
}

} // namespace

// Translated code and the executors owe time as the interpreter does; what
// they owe is paid before the run loop sees the machine.
void gb_dispatch(GBContext* ctx, uint16_t pc) {
    // Saved and restored rather than cleared, so a dispatch nested in code that already carries
    // time leaves that setting on.
    const uint8_t carry = ctx->tick_carry;
    ctx->tick_carry = 1;
    dispatch_passes(ctx, pc);
    ctx->tick_carry = carry;
    zorv_tick_settle(ctx);
}
