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

// The dots lie inside the LCD unit's quiet span.
inline bool zorv_lcd_quiet_covers(const GBContext* ctx, uint32_t dots) {
    const uint8_t kind = ctx->lcd_quiet_kind;
    if (kind < GB_LCD_QUIET_COUNT) return kind == GB_LCD_QUIET_OFF;
    return ctx->ppu && ctx->ppu->mode_cycles + dots < ctx->lcd_quiet_end;
}

// The LCD unit's dots inside its quiet span, counted as ppu_tick would; the
// unit runs them itself where they reach its next event (one that nothing
// outside it sees: the span ends short of those).
inline void zorv_lcd_count_quiet(GBContext* ctx, uint32_t dots) {
    const uint8_t kind = ctx->lcd_quiet_kind;
    if (kind == GB_LCD_QUIET_OFF) return;
    GBPpu* p = ctx->ppu;
    if (!p) return;
    if (kind == GB_LCD_QUIET_NONE || p->mode_cycles + dots >= ctx->lcd_quiet_end) {
        if (dots) ppu_tick(p, ctx, dots);
        return;
    }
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

// What a counted call does after the LCD unit: the stops and the EI.
inline void zorv_tick_count_end(GBContext* ctx, uint16_t div) {
    if (ctx->frame_done || (ctx->ime && gb_pending_interrupts(ctx))) ctx->stopped = 1;
    if (ctx->ime_pending) {
        ctx->ime = 1;
        ctx->ime_pending = 0;
        ctx->tick_defer = 0;
    }
    ctx->io[GB_IO_DIV] = (uint8_t)(div >> 8);
}

// The LCD unit runs the dots itself: out of line, so that counting alone
// calls nothing.
[[gnu::noinline]] void zorv_tick_count_run(GBContext* ctx, uint32_t ticks, uint16_t div) {
    if (ticks) ppu_tick(ctx->ppu, ctx, ticks);
    zorv_tick_count_end(ctx, div);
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
    if (ctx->audio_span_room) {
        ctx->audio_pending_cycles += count;
        ctx->audio_span_room -= ticks;
    }
    const uint8_t kind = ctx->lcd_quiet_kind;
    if (GBPpu* p = ctx->ppu; kind != GB_LCD_QUIET_OFF && p) {
        if (kind == GB_LCD_QUIET_NONE || p->mode_cycles + ticks >= ctx->lcd_quiet_end) {
            zorv_tick_count_run(ctx, ticks, div);
            return;
        }
        zorv_lcd_count_quiet(ctx, ticks);
    }
    zorv_tick_count_end(ctx, div);
}

uint32_t last_log = 0; // `cycles` at the last "[TICK]" line, shared by every context

// OAM DMA, a serial transfer or a TIMA reload under way: units beside the
// timer that move on every call.
inline uint32_t side_units_busy(const GBContext* ctx) {
    return ctx->dma.pending | ctx->dma.active | ctx->serial_active | ctx->tima_reload_state;
}

// DMA, serial port and timer. In the common case (no DMA, no transfer, timer
// off, no reload pending) only the divider moves.
inline void side_units(GBContext* ctx, uint32_t count) {
    if ((side_units_busy(ctx) | (ctx->io[GB_IO_TAC] & 4) | zorv_force_scalar_timer) == 0) {
        ctx->div_counter = (uint16_t)(ctx->div_counter + count);
        ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
        return;
    }
    if (ctx->dma.pending | ctx->dma.active) gb_dma_tick(ctx, count);
    if (ctx->serial_active) gb_serial_tick(ctx, count);
    gb_timer_tick(ctx, count);
}

void run_stalls(GBContext* ctx);

// The LCD unit caught up to the present, which leaves no rule's lag.
inline void catch_up_lcd(GBContext* ctx) {
    ctx->lcd_rule_lag = 0;
    if (ctx->cycles != ctx->last_sync_cycles) {
        uint32_t dots = ctx->cycles - ctx->last_sync_cycles;
        ctx->last_sync_cycles = ctx->cycles;
        if (ctx->ppu) ppu_tick(ctx->ppu, ctx, dots);
    }
}

// LCD catch-up, then the stall cycles HDMA asked for, ticked by a nested call
// (guarded, so stalls that arrive meanwhile wait for this loop).
inline void sync_units(GBContext* ctx) {
    catch_up_lcd(ctx);
    if (ctx->stall_cycles && !ctx->stall_in_progress) run_stalls(ctx);
}

// Out of line: stalls are rare, and the catch-up is inlined everywhere.
[[gnu::noinline]] void run_stalls(GBContext* ctx) {
    do {
        uint32_t stall = ctx->stall_cycles;
        ctx->stall_cycles = 0;
        ctx->stall_in_progress = 1;
        zorv_tick(ctx, stall);
        ctx->stall_in_progress = 0;
        catch_up_lcd(ctx);
    } while (ctx->stall_cycles);
}

inline void raise_stopped(GBContext* ctx) {
    if (ctx->frame_done || (ctx->ime && gb_pending_interrupts(ctx))) ctx->stopped = 1;
}

inline void complete_ei(GBContext* ctx) {
    if (ctx->ime_pending) {
        ctx->ime = 1;
        ctx->ime_pending = 0;
        ctx->tick_defer = 0;
    }
}

// Machine T-cycles a sound span may take before it is handed over on its
// own: far beyond a frame, short of what its CPU T-cycles can count.
constexpr uint32_t kSoundSpanRoom = 1u << 26;

// Opens a sound span at DIV `div`, remainder bit `r` and machine cycle
// `start`; none while the unit is powered off (it would do nothing with the
// time).
inline void open_sound_span(GBContext* ctx, uint16_t div, uint8_t r, uint32_t start) {
    if (!audio_powered(ctx->apu)) return;
    ctx->audio_span_div = div;
    ctx->audio_span_remainder = r;
    ctx->audio_span_double_speed = ctx->cgb_double_speed;
    ctx->audio_span_cycles = start;
    ctx->audio_span_room = kSoundSpanRoom;
}

// Lazy sound: the cycles of the calls are gathered into one span, which the
// unit runs in one piece (making the samples that fall inside it, each with
// its own cycle) when anyone needs its state (zorv_audio_sync) or the run
// loop returns. A call that starts at machine cycle `start` from DIV
// `div_before` and remainder bit `r` opens the span where none is open.
inline void sound_step(GBContext* ctx, uint32_t count, uint32_t ticks, uint16_t div_before, uint8_t r,
                       uint32_t start) {
    if (zorv_force_eager_audio == 1) {
        zorv_audio_sync(ctx);
        ctx->audio_clock = start;
        gb_audio_step_timed(ctx, div_before, count, ctx->cgb_double_speed != 0, r);
        return;
    }
    if (ctx->audio_span_room && ctx->audio_span_double_speed != ctx->cgb_double_speed) zorv_audio_sync(ctx);
    if (!ctx->audio_span_room) {
        open_sound_span(ctx, div_before, r, start);
        if (!ctx->audio_span_room) return;
    }
    ctx->audio_pending_cycles += count;
    if (ctx->audio_span_room > ticks) {
        ctx->audio_span_room -= ticks;
        return;
    }
    zorv_audio_sync(ctx); // full: the next call opens the next one
}

void exact_path(GBContext* ctx, uint32_t count, uint32_t ticks, uint8_t r) {
    if (zorv_instruction_limit != 0 || zorv_trace_enabled != 0) {
        if (zorv_instruction_limit && ++zorv_instruction_count >= zorv_instruction_limit)
            zorv_instruction_limit_exit_plain();
        if (zorv_trace_enabled == 1 && ctx->cycles - last_log >= 10000) {
            last_log = ctx->cycles;
            std::fprintf(stderr, "[TICK] Cycles: %u, PC: 0x%04X, IME: %d, IF: 0x%02X, IE: 0x%02X\n", ctx->cycles,
                         ctx->pc, ctx->ime, ctx->io[GB_IO_IF], ctx->io[GB_IO_IE]);
        }
    }
    zorv_count_cycles(ctx, ticks);
    const uint32_t start = ctx->cycles - ticks;
    if (ctx->rtc_clock_cartridge && ctx->rtc.active == 1) gb_rtc_tick(ctx, ticks);
    uint16_t div_before = ctx->div_counter;
    side_units(ctx, count);
    // Before the LCD unit: the stall of an HBlank transfer it starts is a
    // tick of its own, whose time follows this call's.
    if (count && ctx->apu) sound_step(ctx, count, ticks, div_before, r, start);
    if (ticks) {
        const uint32_t dots = ctx->cycles - ctx->last_sync_cycles;
        if (!ctx->stall_cycles && zorv_lcd_quiet_covers(ctx, dots)) {
            zorv_lcd_count_quiet(ctx, dots);
            ctx->last_sync_cycles = ctx->cycles;
        } else {
            sync_units(ctx);
        }
    }
    raise_stopped(ctx);
    complete_ei(ctx);
}

// The LCD is off: a catch-up moves nothing in the LCD unit (the dots are
// discarded).
inline bool lcd_idle(const GBContext* ctx) { return ctx->ppu && !(ctx->ppu->lcdc & 0x80); }

// A span with the LCD off: long, short of what the counters can take at once.
constexpr uint32_t kIdleRoom = 1u << 24;

// Benchmark ticks at normal speed: the rule below, not the exact one.
inline bool benchmark_ticks(const GBContext* ctx) {
    return zorv_benchmark_fast_tick_enabled == 1 && !ctx->cgb_double_speed;
}

// Benchmark ticks with the LCD on: a catch-up at a boundary whose dots raise
// nothing (no request, no frame end, no HBlank block) changes nothing but
// where the unit stands. Only the machine seen between runs and translated
// code's cheap reads of the LCD registers show that, and both take the unit
// to where the rule has it first (zorv_benchmark_lcd_settle); so the unit
// may lag on while it stays quiet. Not while OAM DMA runs: how the dots are
// cut up changes what they draw.
//
// What the unit allows is looked at once for each place it stands at
// (`lcd_loud_dots`); it cannot change while the unit lags but by an access
// to it (gb_sync) or its quiet span forgotten.
inline uint32_t benchmark_loud_dots(GBContext* ctx, const GBPpu* p) {
    if (ctx->lcd_loud_sync != ctx->last_sync_cycles || !ctx->lcd_loud_dots) {
        ctx->lcd_loud_dots = ppu_loud_dots(p, ctx);
        ctx->lcd_loud_sync = ctx->last_sync_cycles;
    }
    return ctx->lcd_loud_dots;
}

inline bool benchmark_lcd_may_lag(GBContext* ctx) {
    const GBPpu* p = ctx->ppu;
    if (!p || ctx->ppu_trace_file || (ctx->dma.pending | ctx->dma.active | ctx->stall_cycles | ctx->stall_in_progress))
        return false;
    return ctx->cycles - ctx->last_sync_cycles < benchmark_loud_dots(ctx, p);
}

// The benchmark rule for calls inside its quiet span: no timer edge, no
// budget end and nothing else moves, and a catch-up boundary only with the
// LCD off (where the rule marks it and nothing else), so a call only counts
// and moves the divider, and owed calls add up to one such call.
// An interrupt that waits still catches the LCD unit up, as the rule has it;
// owed calls were each made with none waiting (owing starts only so, and
// what could change that pays first), so their sum needs no look.
inline void benchmark_count(GBContext* ctx, uint32_t count, bool owed) {
    ctx->cgb_system_cycle_remainder = 0;
    zorv_count_cycles(ctx, count);
    ctx->div_counter = (uint16_t)(ctx->div_counter + count);
    ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
    if ((ctx->cycles & 0x3FF) < count) ctx->last_sync_cycles = ctx->cycles & ~0x3FFu;
    if (!owed && ctx->ime && gb_pending_interrupts(ctx)) {
        sync_units(ctx);
        raise_stopped(ctx);
        zorv_tick_forget(ctx);
    }
    complete_ei(ctx);
}

// Benchmark, normal speed: the LCD unit is caught up only at 1,024-cycle
// boundaries or when an interrupt waits. Every call follows this rule; the
// quiet span below only spares calls the work it would not do. A frame the
// bus finished between catch-ups stops the code at once, as on the exact
// path: else a budget's end, which stops it too, would move the frame's end.
// With the LCD off and no stall due, the catch-up at a boundary only marks the
// unit caught up to that boundary, whatever call reached it, so that owed
// calls and a halted CPU may run past boundaries and land the same.
//
// The rule's quiet span then follows: up to the next catch-up boundary (with the
// LCD on), the timer's next increment and the budget's end. None while
// anything else moves, once the frame has ended (every call stops the code),
// or while a switch or the LCD trace wants every call on the rule's path.
//
// The looks the rule and its span share are taken once. Only a catch-up
// (the LCD unit, a stall's nested tick) can change what was looked at, so
// after one the window looks afresh. Completing an EI leaves none pending.
[[gnu::noinline]] void benchmark_full(GBContext* ctx, uint32_t count) {
    const uint32_t switches = zorv_instruction_limit | zorv_trace_enabled | zorv_force_eager_audio;
    const uint8_t scalar = zorv_force_scalar_timer;
    ctx->cgb_system_cycle_remainder = 0;
    zorv_count_cycles(ctx, count);
    const uint8_t tac = ctx->io[GB_IO_TAC];
    uint32_t busy = side_units_busy(ctx);
    if ((busy | (tac & 4) | scalar) == 0) {
        ctx->div_counter = (uint16_t)(ctx->div_counter + count);
        ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
    } else {
        side_units(ctx, count);
        busy = side_units_busy(ctx);
    }
    bool interrupt = ctx->ime && gb_pending_interrupts(ctx);
    if ((ctx->cycles & 0x3FF) < count || interrupt) {
        if (!interrupt && !ctx->stall_cycles && lcd_idle(ctx)) {
            ctx->last_sync_cycles = ctx->cycles & ~0x3FFu;
        } else if (!interrupt && benchmark_lcd_may_lag(ctx)) {
            ctx->lcd_rule_lag = ctx->cycles - ctx->last_sync_cycles;
        } else {
            sync_units(ctx);
            interrupt = ctx->ime && gb_pending_interrupts(ctx);
            busy = side_units_busy(ctx);
        }
    }
    if (ctx->frame_done || interrupt) ctx->stopped = 1;
    if (ctx->ime_pending) {
        ctx->ime = 1;
        ctx->ime_pending = 0;
        ctx->tick_defer = 0;
        interrupt = gb_pending_interrupts(ctx) != 0;
    }
    ctx->tick_quiet = 0;
    if ((switches | scalar) != 0 || ctx->ppu_trace_file) return;
    if ((busy | ctx->stall_cycles | ctx->stall_in_progress | ctx->frame_done) != 0 || interrupt) return;
    ctx->tick_quiet = zorv_benchmark_room(ctx, 0, lcd_idle(ctx) ? kIdleRoom : 0x400u - (ctx->cycles & 0x3FFu));
}

// The call that ends the rule's quiet span by reaching the next catch-up
// boundary, with the LCD on and no timer increment due, while the unit may
// lag through the boundary: all the rule does then is count, note the lag
// and open the next span (benchmark_full's own steps, less what it would find
// unchanged since it opened this span), with room for `tail` more cycles.
// False: benchmark_full's case, the call that reaches the budget's end (which
// stops the code) among them.
inline bool benchmark_cross(GBContext* ctx, uint32_t count, uint32_t tail = 0) {
    const GBPpu* p = ctx->ppu;
    if (!ctx->tick_quiet || ctx->ime_pending || !p || ((ctx->cycles + count) & 0x3FFu) >= count) return false;
    if ((zorv_instruction_limit | zorv_trace_enabled) != 0) return false;
    benchmark_loud_dots(ctx, p); // 0 with the LCD off
    return zorv_benchmark_cross_counted(ctx, count, tail);
}

// CPU T-cycles the next calls may take with nothing falling due anywhere:
// the LCD unit's quiet span, the room left in the sound span, the timer's
// next increment and the run loop's budget, all short of the cycle they
// happen on. None while anything else moves (DMA, a transfer, a reload, the clock,
// stall cycles) or a switch wants every call.
inline bool switches_want_every_call(bool double_speed) {
    return (zorv_instruction_limit | zorv_trace_enabled | zorv_force_eager_audio | zorv_force_scalar_timer) != 0 ||
           (!double_speed && zorv_benchmark_fast_tick_enabled == 1);
}

// Machine T-cycles as a window of CPU T-cycles: calls each below the window
// add up to at most one less than it, and in double speed with a carried
// cycle those make at most `ticks` machine T-cycles.
inline uint64_t cpu_window(bool double_speed, uint32_t ticks) { return double_speed ? 2ull * ticks : ticks + 1ull; }

// With no switch on.
inline void quiet_window(GBContext* ctx) {
    const bool double_speed = ctx->cgb_double_speed != 0;
    ctx->tick_quiet = 0;
    if ((side_units_busy(ctx) | ctx->stall_cycles | ctx->rtc_clock_cartridge) != 0 ||
        ctx->cycles != ctx->last_sync_cycles)
        return;
    // Machine T-cycles first.
    uint32_t ticks = 0x7FFFFFFF;
    if (const GBPpu* p = ctx->ppu) {
        if (ctx->lcd_quiet_kind != GB_LCD_QUIET_OFF) {
            const uint32_t loud = ppu_loud_dots(p, ctx);
            if (!loud) return;
            ticks = loud - 1;
        }
    }
    if (ctx->apu) {
        if (ctx->audio_span_room) {
            if (ctx->audio_span_double_speed != ctx->cgb_double_speed) return;
            if (ctx->audio_span_room - 1 < ticks) ticks = ctx->audio_span_room - 1;
        } else if (audio_powered(ctx->apu)) {
            return; // the next call opens a span
        }
    }
    if (ctx->cycle_budget) {
        const uint32_t used = ctx->cycles - ctx->cycle_budget_start;
        if (used >= ctx->cycle_budget) return;
        if (ctx->cycle_budget - used - 1 < ticks) ticks = ctx->cycle_budget - used - 1;
    }
    uint64_t other = cpu_window(double_speed, ticks);
    if (const uint32_t to_edge = zorv_cycles_to_timer_edge(ctx); to_edge < other) other = to_edge;
    ctx->tick_quiet = other > 0xFFFFFFFFull ? 0xFFFFFFFFu : (uint32_t)other;
}

// The exact path with every switch off, in one piece.
__attribute__((always_inline)) inline void plain_units(GBContext* ctx, uint32_t count) {
    const uint8_t r = ctx->cgb_system_cycle_remainder & 1;
    uint32_t ticks = count;
    uint8_t remainder = 0;
    if (ctx->cgb_double_speed) {
        ticks = count / 2 + (r & count & 1);
        remainder = (uint8_t)((count & 1) ^ r);
    }
    ctx->cgb_system_cycle_remainder = remainder;
    zorv_count_cycles(ctx, ticks);
    const uint32_t start = ctx->cycles - ticks;
    if (ctx->rtc_clock_cartridge && ctx->rtc.active == 1) gb_rtc_tick(ctx, ticks);
    const uint16_t div_before = ctx->div_counter;
    if (side_units_busy(ctx)) {
        side_units(ctx, count);
    } else {
        // The timer alone: TIMA moves only where the watched divider bit falls.
        const uint8_t tac = ctx->io[GB_IO_TAC];
        const uint32_t period = (tac & 4) ? 2u * gb_timer_mask.masks[tac & 3] : 0x20000u;
        if ((div_before & (period - 1)) + count < period) {
            ctx->div_counter = (uint16_t)(div_before + count);
            ctx->io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
        } else {
            gb_timer_tick(ctx, count);
        }
    }
    if (count && ctx->apu) sound_step(ctx, count, ticks, div_before, r, start); // before a stall, as above
    if (ticks) {
        const uint32_t dots = ctx->cycles - ctx->last_sync_cycles;
        if (!ctx->stall_cycles && zorv_lcd_quiet_covers(ctx, dots)) {
            zorv_lcd_count_quiet(ctx, dots);
            ctx->last_sync_cycles = ctx->cycles;
        } else {
            sync_units(ctx);
        }
    }
    raise_stopped(ctx);
    complete_ei(ctx);
}

// The full path with every switch off: the exact path, then the quiet span
// that follows.
void plain_full(GBContext* ctx, uint32_t count) {
    plain_units(ctx, count);
    quiet_window(ctx);
}

} // namespace

void zorv_tick_full(GBContext* ctx, uint32_t count) {
    if (__builtin_expect(!switches_want_every_call(ctx->cgb_double_speed != 0), 1)) {
        plain_full(ctx, count);
        return;
    }
    if (benchmark_ticks(ctx)) {
        benchmark_full(ctx, count);
        return;
    }
    uint8_t r = ctx->cgb_system_cycle_remainder & 1;
    if (ctx->cgb_double_speed) {
        // Two CPU cycles make one machine cycle; the odd one is carried.
        uint32_t ticks = count / 2 + ((r && (count & 1)) ? 1 : 0);
        ctx->cgb_system_cycle_remainder = (uint8_t)((count & 1) ^ r);
        exact_path(ctx, count, ticks, r);
    } else {
        ctx->cgb_system_cycle_remainder = 0;
        exact_path(ctx, count, count, r);
    }
    zorv_tick_forget(ctx);
}

void zorv_tick_halted(GBContext* ctx, uint32_t count) {
    if (ctx->tick_owed) zorv_tick_pay(ctx);
    plain_units(ctx, count);
    // The wake: the interrupt entry's ticks come next and find their span
    // ready. While the CPU waits on, the next step is all that comes.
    if (gb_pending_interrupts(ctx) && !switches_want_every_call(ctx->cgb_double_speed != 0)) quiet_window(ctx);
    else zorv_tick_forget(ctx);
}

// The owed calls were each inside the span when made, and nothing has
// changed since but what they count: their sum lies inside it too.
namespace {

// Benchmark ticks out of the exact path's way: paying owed calls, and a call
// inside the quiet span or past it.
[[gnu::noinline]] void benchmark_pay(GBContext* ctx) {
    const uint32_t owed = ctx->tick_owed;
    ctx->tick_owed = 0;
    benchmark_count(ctx, owed, true);
}

[[gnu::noinline]] void benchmark_tick(GBContext* ctx, uint32_t count) {
    if (const uint32_t owed = ctx->tick_owed) {
        ctx->tick_owed = 0;
        // Owed calls reach no boundary the LCD on would catch up at, no timer
        // edge and no budget end: they go with a call that leaves the span
        // as one. Not where they complete an EI, which that call would see.
        if (count >= ctx->tick_quiet && !ctx->ime_pending) {
            if (!benchmark_cross(ctx, owed + count)) benchmark_full(ctx, owed + count);
            return;
        }
        benchmark_count(ctx, owed, true);
    }
    if (count < ctx->tick_quiet) {
        ctx->tick_quiet -= count;
        benchmark_count(ctx, count, false);
    } else if (!benchmark_cross(ctx, count)) {
        benchmark_full(ctx, count);
    }
}

} // namespace

bool zorv_benchmark_cross_owed(GBContext* ctx, uint32_t count, uint32_t tail) {
    return benchmark_ticks(ctx) && benchmark_cross(ctx, count, tail);
}

void zorv_benchmark_lcd_catch_up(GBContext* ctx) {
    const uint32_t dots = ctx->lcd_rule_lag;
    ctx->lcd_rule_lag = 0;
    ctx->last_sync_cycles += dots;
    if (ctx->ppu) ppu_tick(ctx->ppu, ctx, dots);
}

void zorv_tick_pay(GBContext* ctx) {
    if (__builtin_expect(benchmark_ticks(ctx), 0)) {
        benchmark_pay(ctx);
        return;
    }
    const uint32_t owed = ctx->tick_owed;
    ctx->tick_owed = 0;
    zorv_tick_count(ctx, owed);
}

void zorv_tick(GBContext* ctx, uint32_t count) {
    if (__builtin_expect(benchmark_ticks(ctx), 0)) {
        benchmark_tick(ctx, count);
        return;
    }
    if (ctx->tick_owed) {
        const uint32_t owed = ctx->tick_owed;
        ctx->tick_owed = 0;
        zorv_tick_count(ctx, owed);
    }
    const bool plain = ctx->cycles == ctx->last_sync_cycles &&
                       (zorv_instruction_limit | zorv_trace_enabled | zorv_force_eager_audio) == 0;
    if (__builtin_expect(count < ctx->tick_quiet && plain, 1)) {
        ctx->tick_quiet -= count;
        zorv_tick_count(ctx, count);
    } else {
        zorv_tick_full(ctx, count);
    }
}

void gb_sync(GBContext* ctx) {
    zorv_tick_settle(ctx);
    sync_units(ctx);
    ctx->lcd_loud_dots = 0; // the access may change what the unit would do
    // The frame has ended: the next tick stops the code (benchmark calls
    // inside their span would not look).
    if (ctx->frame_done) zorv_tick_forget(ctx);
    // The bus is about to touch VRAM, OAM or an LCD register: pixels the LCD
    // unit has passed must be drawn from what they saw.
    if (ctx->ppu) ppu_flush_pixels(ctx->ppu, ctx);
}

void gb_add_cycles(GBContext* ctx, uint32_t n) { zorv_count_cycles(ctx, n); }

void zorv_audio_sync(GBContext* ctx) {
    if (!ctx) return;
    // A sound register or DIV is about to change, or the speed: the next
    // tick asks the sound unit afresh.
    zorv_tick_forget(ctx);
    if (!ctx->apu) return;
    if (ctx->audio_pending_cycles) {
        ctx->audio_clock = ctx->audio_span_cycles;
        gb_audio_step_timed(ctx, ctx->audio_span_div, ctx->audio_pending_cycles, ctx->audio_span_double_speed != 0,
                            ctx->audio_span_remainder);
    }
    ctx->audio_pending_cycles = 0;
    ctx->audio_span_room = 0;
}
