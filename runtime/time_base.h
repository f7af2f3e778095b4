// The time base: gb_tick is the only way machine time advances.
//
// Every unit gb_tick steps is current when it returns. The full path steps
// them all and then works out how many CPU T-cycles may pass before any of
// them has something to do: the LCD unit's next event, the next sample of
// the sound unit, the next TIMA increment, the end of the run loop's budget
// (`tick_quiet`). Until then a call only counts: the counters, the divider,
// the LCD unit's dot counts and the sound unit's span, inline.
#pragma once

#include <cstdint>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/trace.h"

// The counter update with n machine T-cycles.
void gb_add_cycles(GBContext* ctx, uint32_t n);
// Hand every gathered cycle to the sound unit; call before touching sound state.
void zorv_audio_sync(GBContext* ctx);

// Every path of a tick: exact, benchmark, and the quiet span that follows.
void zorv_tick_full(GBContext* ctx, uint32_t count);

// What a unit will do next has changed: the next tick takes the full path.
inline void zorv_tick_forget(GBContext* ctx) { ctx->tick_quiet = 0; }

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

// The dots lie inside the LCD unit's quiet span.
inline bool zorv_lcd_quiet_covers(const GBContext* ctx, uint32_t dots) {
    const uint8_t kind = ctx->lcd_quiet_kind;
    if (kind < GB_LCD_QUIET_COUNT) return kind == GB_LCD_QUIET_OFF;
    return ctx->ppu && ctx->ppu->mode_cycles + dots < ctx->lcd_quiet_end;
}

// The LCD unit's dots inside its quiet span, counted as ppu_tick would.
inline void zorv_lcd_count_quiet(GBContext* ctx, uint32_t dots) {
    const uint8_t kind = ctx->lcd_quiet_kind;
    if (kind < GB_LCD_QUIET_COUNT) return; // the LCD is off
    GBPpu* p = ctx->ppu;
    p->mode_cycles += dots;
    if (__builtin_expect(kind == GB_LCD_QUIET_COUNT, 1)) return;
    if (kind == GB_LCD_QUIET_DELAY) {
        p->mode3_delay = (uint8_t)(p->mode3_delay - dots);
        return;
    }
    p->pixel_x = (uint16_t)(p->pixel_x + dots);
    p->mode3_dots = (uint16_t)(p->mode3_dots + dots);
    if (p->window_active) p->window_x = (uint8_t)(p->window_x + dots);
}

// The counting of a call inside the quiet span (the caller keeps the span).
inline void zorv_tick_count(GBContext* ctx, uint32_t count) {
    const uint8_t r = ctx->cgb_system_cycle_remainder & 1;
    uint32_t ticks = count;
    uint8_t remainder = 0;
    if (ctx->cgb_double_speed) {
        // Two CPU cycles make one machine cycle; the odd one is carried.
        ticks = count / 2 + (r & count & 1);
        remainder = (uint8_t)((count & 1) ^ r);
    }
    ctx->cgb_system_cycle_remainder = remainder;
    zorv_count_cycles(ctx, ticks);
    ctx->last_sync_cycles = ctx->cycles;
    const uint16_t div = (uint16_t)(ctx->div_counter + count);
    ctx->div_counter = div;
    if (ctx->audio_cycles_until_sample) {
        ctx->audio_pending_cycles += count;
        ctx->audio_cycles_until_sample -= ticks;
    }
    zorv_lcd_count_quiet(ctx, ticks);
    if (ctx->frame_done || (ctx->ime && gb_pending_interrupts(ctx))) ctx->stopped = 1;
    if (ctx->ime_pending) {
        ctx->ime = 1;
        ctx->ime_pending = 0;
    }
    ctx->io[GB_IO_DIV] = (uint8_t)(div >> 8);
}

// A call that is not owed: counted inside the quiet span, else the full path.
void zorv_tick(GBContext* ctx, uint32_t count);
void zorv_tick_pay(GBContext* ctx);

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

// At an instruction boundary of a session: owing is safe unless a tick would
// stop the session or complete an EI.
inline void zorv_tick_defer_begin(GBContext* ctx) {
    if (!ctx->ime_pending && !ctx->frame_done && !(ctx->ime && gb_pending_interrupts(ctx))) ctx->tick_defer = 1;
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
    if (!ctx->tick_defer || count >= ctx->tick_quiet) return false;
    ctx->tick_quiet -= count;
    ctx->tick_owed += count;
    return true;
}

// `count` CPU T-cycles have passed (twice as fast as machine time in double speed).
inline void gb_tick(GBContext* ctx, uint32_t count) {
    if (ctx->tick_defer && count < ctx->tick_quiet) {
        ctx->tick_quiet -= count;
        ctx->tick_owed += count;
        return;
    }
    zorv_tick(ctx, count);
}
