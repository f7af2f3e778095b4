// The time base: gb_tick is the only way machine time advances.
//
// Every unit gb_tick steps is current when it returns. The full path steps
// them all and then works out how many CPU T-cycles may pass before any of
// them has something to do: the LCD unit's next event, the end of the sound
// unit's span, the next TIMA increment, the end of the run loop's budget
// (`tick_quiet`). Until then a call only counts the counters, the divider,
// the LCD unit's dots and the sound unit's span; inside an interpreter
// session it is only owed (below).
#pragma once

#include <cstdint>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/timer.h"
#include "runtime/trace.h"

// The counter update with n machine T-cycles.
void gb_add_cycles(GBContext* ctx, uint32_t n);
inline void zorv_count_cycles(GBContext* ctx, uint32_t n) {
    ctx->cycles += n;
    ctx->total_cycles += n;
    ctx->frame_cycles += n;
    if (ctx->cycle_budget && ctx->cycles - ctx->cycle_budget_start >= ctx->cycle_budget) ctx->stopped = 1;
    if (ctx->lcd_off_active) {
        ctx->lcd_off_cycles += n;
        ctx->total_lcd_off_cycles += n;
    }
}
// Hand every gathered cycle to the sound unit, which makes the samples that
// fall in them; due before sound state is touched and before the run loop
// returns.
void zorv_audio_sync(GBContext* ctx);

// Every path of a tick: exact, benchmark, and the quiet span that follows.
void zorv_tick_full(GBContext* ctx, uint32_t count);

// A halted CPU's time up to its next stop (run_loop.cpp), with every switch
// off and no benchmark ticks: the full path without the quiet span, which a
// halted CPU, stopping only where something can happen, has no use for.
void zorv_tick_halted(GBContext* ctx, uint32_t count);

// Before a look at the LCD unit's record that does not catch it up (benchmark
// ticks): the unit taken to where the rule last caught it up.
void zorv_benchmark_lcd_catch_up(GBContext* ctx);
inline void zorv_benchmark_lcd_settle(GBContext* ctx) {
    if (ctx->lcd_rule_lag) zorv_benchmark_lcd_catch_up(ctx);
}

// What a unit will do next has changed: the next tick takes the full path.
inline void zorv_tick_forget(GBContext* ctx) { ctx->tick_quiet = 0; }

// A call that is not owed: counted inside the quiet span, else the full path.
void zorv_tick(GBContext* ctx, uint32_t count);
void zorv_tick_pay(GBContext* ctx);

// Benchmark ticks, for the interpreter's quick loop: the call that reaches a
// catch-up boundary (`count`, with the time owed before it), made where the
// rule only counts there, and only if the next span has room for the
// instruction's `tail` cycles after that call, which the caller then owes.
// False, with nothing done: the instruction goes the whole way.
bool zorv_benchmark_cross_owed(GBContext* ctx, uint32_t count, uint32_t tail);

// CPU T-cycles to the timer's next increment (none while it is stopped).
inline uint32_t zorv_cycles_to_timer_edge(const GBContext* ctx) {
    const uint8_t tac = ctx->io[GB_IO_TAC];
    if (!(tac & 4)) return 0xFFFFFFFFu;
    const uint32_t period = 2u * gb_timer_mask.masks[tac & 3];
    return period - (ctx->div_counter & (period - 1));
}

// The benchmark rule's quiet span from `count` cycles on (short of the
// timer's next increment): `room`, short of that increment and the budget's
// end (none once the budget is spent).
inline uint32_t zorv_benchmark_room(const GBContext* ctx, uint32_t count, uint32_t room) {
    if (const uint32_t to_edge = zorv_cycles_to_timer_edge(ctx) - count; to_edge < room) room = to_edge;
    if (ctx->cycle_budget) {
        const uint32_t used = ctx->cycles + count - ctx->cycle_budget_start;
        if (used >= ctx->cycle_budget) return 0;
        if (ctx->cycle_budget - used < room) room = ctx->cycle_budget - used;
    }
    return room;
}

// zorv_benchmark_cross_owed's call inside the rule's open span at normal
// speed, with what the LCD unit allows known (`lcd_loud_dots`): the lag it
// may take through the boundary, and nothing else falling due there or in
// the tail (the timer's next increment, the budget's end, an OAM DMA, a
// transfer, a reload, a stall, an interrupt waiting with IME set). All the
// rule does then is count, note the lag and open the next span, up to the
// next boundary, the timer's next increment and the budget's end.
__attribute__((always_inline)) inline bool zorv_benchmark_cross_counted(GBContext* ctx, uint32_t count, uint32_t tail) {
    const uint32_t end = ctx->cycles + count;
    const uint32_t lag = end - ctx->last_sync_cycles;
    if ((end & 0x3FFu) >= count || ctx->lcd_loud_sync != ctx->last_sync_cycles || lag >= ctx->lcd_loud_dots) return false;
    if ((ctx->dma.pending | ctx->dma.active | ctx->serial_active | ctx->tima_reload_state | ctx->stall_in_progress |
         ctx->stall_cycles | zorv_force_eager_audio | zorv_force_scalar_timer) != 0)
        return false;
    if (zorv_cycles_to_timer_edge(ctx) <= count) return false;
    // 0 where the call reaches the budget's end (where it would stop the code).
    const uint32_t room = zorv_benchmark_room(ctx, count, 0x400u - (end & 0x3FFu));
    if (room <= tail || (ctx->ime && gb_pending_interrupts(ctx))) return false;
    zorv_count_cycles(ctx, count); // short of the budget's end: no stop
    ctx->cgb_system_cycle_remainder = 0;
    ctx->div_counter = (uint16_t)(ctx->div_counter + count);
    ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
    ctx->lcd_rule_lag = lag;
    ctx->tick_owed = 0;
    ctx->tick_quiet = room;
    return true;
}

// Owed time. Calls inside the quiet span can only count, and nothing can tell
// one call from several until something looks at the machine. So while the
// interpreter runs a session, such calls add up in `tick_owed` (and
// `tick_quiet` keeps what is left of the span), and the sum is counted in one
// go before the interpreter reads or writes anything but ROM, work RAM and
// high RAM, before EI, STOP or the end of the session, and before the first
// call that would leave the span.
inline void zorv_tick_settle(GBContext* ctx) {
    ctx->tick_defer = 0;
    if (ctx->tick_owed) zorv_tick_pay(ctx);
}

// At an instruction boundary (of an interpreter session or a dispatcher
// pass): owing is safe unless a tick would stop the code or complete an EI.
// Completing an EI ends it until the next boundary, so that the first tick
// after it can stop the code for a waiting interrupt. Nothing is owed while
// single-stepping: translated code then takes the full path, whose check
// returns after each instruction.
inline void zorv_tick_defer_begin(GBContext* ctx) {
    if (!ctx->ime_pending && !ctx->single_step && !ctx->frame_done && !(ctx->ime && gb_pending_interrupts(ctx)))
        ctx->tick_defer = 1;
}

// ROM, work RAM and high RAM: nothing the other units do changes them or
// depends on them between two events.
inline bool zorv_inert_read(uint16_t address) {
    return address < 0x8000 || (address >= 0xC000 && address < 0xE000) || (address >= 0xFF80 && address != 0xFFFF);
}
inline bool zorv_inert_write(uint16_t address) {
    return (address >= 0xC000 && address < 0xE000) || (address >= 0xFF80 && address != 0xFFFF);
}

// A whole instruction's (or helper's) time owed in one go, when it is owed at
// all: its accesses touch inert memory only, so nothing can tell on which
// T-cycle they fell. False means nothing was owed: tick as usual.
inline bool zorv_tick_owe(GBContext* ctx, uint32_t count) {
    if (!ctx->tick_defer || count >= ctx->tick_quiet || ctx->ime_pending) return false;
    ctx->tick_quiet -= count;
    ctx->tick_owed += count;
    return true;
}

// `count` CPU T-cycles have passed (twice as fast as machine time in double speed).
inline void gb_tick(GBContext* ctx, uint32_t count) {
    // Never the tick that completes an EI (it must be able to stop the code).
    if (ctx->tick_defer && count < ctx->tick_quiet && !ctx->ime_pending) {
        ctx->tick_quiet -= count;
        ctx->tick_owed += count;
        return;
    }
    zorv_tick(ctx, count);
}
