#include "runtime/time_base.h"

#include <cstdio>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/dma.h"
#include "runtime/run_loop.h"
#include "runtime/serial.h"
#include "runtime/switches.h"
#include "runtime/timer.h"
#include "runtime/trace.h"
#include "sound/apu.h"

namespace {

uint32_t last_log = 0; // `cycles` at the last "[TICK]" line, shared by every context

// DMA, serial port and timer. In the common case (no DMA, no transfer, timer
// off, no reload pending) only the divider moves.
inline void side_units(GBContext* ctx, uint32_t count) {
    if ((ctx->dma.pending | ctx->dma.active | ctx->serial_active | ctx->tima_reload_state |
         (ctx->io[GB_IO_TAC] & 4) | zorv_force_scalar_timer) == 0) {
        ctx->div_counter = (uint16_t)(ctx->div_counter + count);
        ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
        return;
    }
    if (ctx->dma.pending | ctx->dma.active) gb_dma_tick(ctx, count);
    if (ctx->serial_active) gb_serial_tick(ctx, count);
    gb_timer_tick(ctx, count);
}

// LCD catch-up, then the stall cycles HDMA asked for, ticked by a nested call
// (guarded, so stalls that arrive meanwhile wait for this loop).
inline void sync_units(GBContext* ctx) {
    for (;;) {
        if (ctx->cycles != ctx->last_sync_cycles) {
            uint32_t dots = ctx->cycles - ctx->last_sync_cycles;
            ctx->last_sync_cycles = ctx->cycles;
            if (ctx->ppu) ppu_tick(ctx->ppu, ctx, dots);
        }
        if (!ctx->stall_cycles || ctx->stall_in_progress) return;
        uint32_t stall = ctx->stall_cycles;
        ctx->stall_cycles = 0;
        ctx->stall_in_progress = 1;
        gb_tick(ctx, stall);
        ctx->stall_in_progress = 0;
    }
}

inline void add_cycles(GBContext* ctx, uint32_t n) {
    ctx->cycles += n;
    ctx->total_cycles += n;
    ctx->frame_cycles += n;
    if (ctx->cycle_budget && ctx->cycles - ctx->cycle_budget_start >= ctx->cycle_budget) ctx->stopped = 1;
    if (ctx->lcd_off_active) {
        ctx->lcd_off_cycles += n;
        ctx->total_lcd_off_cycles += n;
    }
}

inline void raise_stopped(GBContext* ctx) {
    if (ctx->frame_done || (ctx->ime && gb_pending_interrupts(ctx))) ctx->stopped = 1;
}

inline void complete_ei(GBContext* ctx) {
    if (ctx->ime_pending) {
        ctx->ime = 1;
        ctx->ime_pending = 0;
    }
}

// Lazy sound: the unit is stepped once per output sample, or earlier when
// anyone needs its state (zorv_audio_sync).
inline void sound_step(GBContext* ctx, uint32_t count, uint32_t ticks, uint16_t div_before, uint8_t r) {
    if (zorv_force_eager_audio == 1) {
        zorv_audio_sync(ctx);
        gb_audio_step_timed(ctx, div_before, count, ctx->cgb_double_speed != 0, r);
        return;
    }
    if (ctx->audio_pending_cycles && ctx->audio_span_double_speed != ctx->cgb_double_speed) zorv_audio_sync(ctx);
    if (!ctx->audio_pending_cycles) {
        uint32_t until = gb_audio_cycles_until_sample(ctx->apu);
        if (until == 0xFFFFFFFFu) return; // powered off: no sample will come
        ctx->audio_span_div = div_before;
        ctx->audio_span_remainder = r;
        ctx->audio_span_double_speed = ctx->cgb_double_speed;
        ctx->audio_cycles_until_sample = until;
    }
    ctx->audio_pending_cycles += count;
    if (ctx->audio_cycles_until_sample > ticks) ctx->audio_cycles_until_sample -= ticks;
    else zorv_audio_sync(ctx);
}

__attribute__((always_inline)) inline void exact_path(GBContext* ctx, uint32_t count, uint32_t ticks, uint8_t r) {
    if (__builtin_expect(zorv_instruction_limit != 0 || zorv_trace_enabled != 0, 0)) {
        if (zorv_instruction_limit && ++zorv_instruction_count >= zorv_instruction_limit)
            zorv_instruction_limit_exit_plain();
        if (zorv_trace_enabled == 1 && ctx->cycles - last_log >= 10000) {
            last_log = ctx->cycles;
            std::fprintf(stderr, "[TICK] Cycles: %u, PC: 0x%04X, IME: %d, IF: 0x%02X, IE: 0x%02X\n", ctx->cycles,
                         ctx->pc, ctx->ime, ctx->io[GB_IO_IF], ctx->io[GB_IO_IE]);
        }
    }
    add_cycles(ctx, ticks);
    if (ctx->rtc_clock_cartridge && ctx->rtc.active == 1) gb_rtc_tick(ctx, ticks);
    uint16_t div_before = ctx->div_counter;
    side_units(ctx, count);
    if (ticks) sync_units(ctx);
    raise_stopped(ctx);
    if (count && ctx->apu) sound_step(ctx, count, ticks, div_before, r);
    complete_ei(ctx);
}

// Benchmark, normal speed, every call the fast path cannot take: the LCD unit
// is caught up only at 1,024-cycle boundaries or when an interrupt waits.
void batched_path(GBContext* ctx, uint32_t count) {
    add_cycles(ctx, count);
    side_units(ctx, count);
    bool interrupt = ctx->ime && gb_pending_interrupts(ctx);
    if ((ctx->cycles & 0x3FF) < count || interrupt) {
        sync_units(ctx);
        raise_stopped(ctx);
    }
    complete_ei(ctx);
}

} // namespace

void gb_sync(GBContext* ctx) {
    sync_units(ctx);
    // The bus is about to touch VRAM, OAM or an LCD register: pixels the LCD
    // unit has passed must be drawn from what they saw.
    if (ctx->ppu) ppu_flush_pixels(ctx->ppu, ctx);
}

void gb_add_cycles(GBContext* ctx, uint32_t n) { add_cycles(ctx, n); }

void gb_tick(GBContext* ctx, uint32_t count) {
    uint8_t r = ctx->cgb_system_cycle_remainder & 1;
    if (ctx->cgb_double_speed) {
        // Two CPU cycles make one machine cycle; the odd one is carried.
        uint32_t ticks = count / 2 + ((r && (count & 1)) ? 1 : 0);
        ctx->cgb_system_cycle_remainder = (uint8_t)((count & 1) ^ r);
        exact_path(ctx, count, ticks, r);
        return;
    }
    ctx->cgb_system_cycle_remainder = 0;
    if (zorv_benchmark_fast_tick_enabled != 1) {
        exact_path(ctx, count, count, r);
        return;
    }
    if (count == 4 && !ctx->dma.pending && !ctx->dma.active && !ctx->serial_active && !(ctx->io[GB_IO_TAC] & 4) &&
        !ctx->tima_reload_state && ((ctx->cycles + 4) & 0x3FC) != 0 && !(ctx->ime && gb_pending_interrupts(ctx))) {
        add_cycles(ctx, 4);
        ctx->div_counter = (uint16_t)(ctx->div_counter + 4);
        ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
        complete_ei(ctx);
        return;
    }
    batched_path(ctx, count);
}

void zorv_audio_sync(GBContext* ctx) {
    if (!ctx || !ctx->apu || !ctx->audio_pending_cycles) return;
    gb_audio_step_timed(ctx, ctx->audio_span_div, ctx->audio_pending_cycles, ctx->audio_span_double_speed != 0,
                        ctx->audio_span_remainder);
    ctx->audio_pending_cycles = 0;
    ctx->audio_cycles_until_sample = 0;
}
