/*
 * Keeps the divider and TIMA in step with CPU time and applies the side effects of writes to DIV,
 * TAC, TIMA and TMA. Ticks go through gb_timer_tick, which jumps from overflow to overflow and
 * drops to single cycles while a reload is in progress. Everything hangs on div_counter and
 * tima_reload_state, so a write that moves the watched bit must raise the same falling edge that
 * counting would.
 */
#include "runtime/timer.h"

#include "runtime/bus.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "sound/apu.h"

namespace {

inline uint16_t selected_mask(uint8_t tac) { return gb_timer_mask.masks[tac & 3]; }

inline bool timer_signal(uint8_t tac, uint16_t div) {
    return (tac & 4) && (div & selected_mask(tac));
}

// An overflow only zeroes TIMA and starts the countdown; timer_step raises the interrupt when the
// countdown ends.
void tima_increment(GBContext* ctx) {
    uint8_t& tima = ctx->io[GB_IO_TIMA];
    if (tima == 0xFF) {
        tima = 0;
        ctx->tima_reload_state = 4;
    } else {
        tima++;
    }
}

// One T-cycle: the reload countdown first, then the divider edge.
inline void timer_step(GBContext* ctx) {
    // This runs before the edge test, so an overflow found below is first counted down on the next
    // cycle and the reload lands four cycles after it.
    uint8_t& state = ctx->tima_reload_state;
    if (state >= 1 && state <= 4) {
        if (--state == 0) {
            ctx->io[GB_IO_TIMA] = ctx->io[GB_IO_TMA];
            ctx->io[GB_IO_IF] |= 0x04;
            state = GB_TIMA_RELOAD_WINDOW | 4;
        }
    } else if (state & GB_TIMA_RELOAD_WINDOW) {
        state = state == (GB_TIMA_RELOAD_WINDOW | 1) ? 0 : (uint8_t)(state - 1);
    }
    uint8_t tac = ctx->io[GB_IO_TAC];
    bool before = timer_signal(tac, ctx->div_counter);
    ctx->div_counter++;
    bool after = timer_signal(ctx->io[GB_IO_TAC], ctx->div_counter);
    if (before && !after) tima_increment(ctx);
}

} // namespace

void gb_timer_tick_scalar(GBContext* ctx, uint32_t cycles) {
    for (uint32_t i = 0; i < cycles; i++) timer_step(ctx);
    ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
}

void gb_timer_tick(GBContext* ctx, uint32_t cycles) {
    if (zorv_force_scalar_timer) {
        gb_timer_tick_scalar(ctx, cycles);
        return;
    }
    while (cycles) {
        // Reload states change every cycle, so the arithmetic below is valid only once the state
        // is back to 0.
        while (cycles && ctx->tima_reload_state) {
            timer_step(ctx);
            cycles--;
        }
        if (!cycles) break;
        uint8_t tac = ctx->io[GB_IO_TAC];
        if (!(tac & 4)) {
            ctx->div_counter = (uint16_t)(ctx->div_counter + cycles);
            break;
        }
        // Falling edges of bit b come every P = 2b cycles; the first one after
        // F cycles.
        uint32_t period = 2u * selected_mask(tac);
        uint32_t first = period - (ctx->div_counter & (period - 1));
        if (cycles < first) {
            ctx->div_counter = (uint16_t)(ctx->div_counter + cycles);
            break;
        }
        // With mask 8 the period is 16; a divider at 0x0C gives first = 4, so 40 cycles hold edges
        // at 4, 20 and 36: (40 - 4) / 16 + 1 = 3.
        uint32_t edges = (cycles - first) / period + 1;
        uint32_t tima = ctx->io[GB_IO_TIMA];
        if (tima + edges < 256) {
            ctx->io[GB_IO_TIMA] = (uint8_t)(tima + edges);
            ctx->div_counter = (uint16_t)(ctx->div_counter + cycles);
            break;
        }
        // Stops exactly on the overflowing edge: with TIMA at 254, first = 4 and period 16, that
        // is 4 + 16 = 20 cycles. The remaining cycles go round again through the reload.
        uint32_t to_overflow = first + (255 - tima) * period;
        ctx->div_counter = (uint16_t)(ctx->div_counter + to_overflow);
        ctx->io[GB_IO_TIMA] = 0;
        ctx->tima_reload_state = 4;
        cycles -= to_overflow;
    }
    ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
}

void gb_timer_write_div(GBContext* ctx) {
    // Cycles gathered so far belong to the old divider, so they are handed over before it is
    // cleared.
    zorv_audio_sync(ctx);
    bool was_high = timer_signal(ctx->io[GB_IO_TAC], ctx->div_counter);
    uint16_t old = ctx->div_counter;
    ctx->div_counter = 0;
    ctx->io[GB_IO_DIV] = 0;
    if (ctx->apu) gb_audio_div_reset(ctx->apu, old, ctx->cgb_double_speed != 0);
    // Clearing the divider is a falling edge of the watched bit.
    if (was_high) tima_increment(ctx);
}

void gb_timer_write_tac(GBContext* ctx, uint8_t v) {
    zorv_tick_forget(ctx); // the next increment moves
    uint8_t old = ctx->io[GB_IO_TAC];
    uint16_t div = ctx->div_counter;
    if (old & 4) {
        bool old_signal = timer_signal(old, div);
        bool new_signal = timer_signal(v, div);
        // Disabling the timer on the CGB model never increments.
        bool cgb_disable = gb_is_cgb_model(ctx) && !(v & 4);
        if (old_signal && !new_signal && !cgb_disable) tima_increment(ctx);
    } else if (v & 4) {
        // Enabling catches an edge that happened on the last counter step.
        uint16_t mask = selected_mask(v);
        // With mask 8 and the divider at 0x10, 0x0F had the bit and 0x10 has not, so TIMA steps.
        // The cast makes a divider of 0 look back to 0xFFFF.
        if (((uint16_t)(div - 1) & mask) && !(div & mask)) tima_increment(ctx);
    }
    ctx->io[GB_IO_TAC] = v;
}

void gb_timer_write_tima(GBContext* ctx, uint8_t v) {
    zorv_tick_forget(ctx);
    if (ctx->tima_reload_state & GB_TIMA_RELOAD_WINDOW) return;
    ctx->io[GB_IO_TIMA] = v;
    ctx->tima_reload_state = 0; // cancels a pending reload and its interrupt
}

void gb_timer_write_tma(GBContext* ctx, uint8_t v) {
    ctx->io[GB_IO_TMA] = v;
    // The reload has already copied the old TMA, so the new value must follow into TIMA. During
    // the countdown no copy is needed, as the reload reads TMA when it happens.
    if (ctx->tima_reload_state & GB_TIMA_RELOAD_WINDOW) ctx->io[GB_IO_TIMA] = v;
}
