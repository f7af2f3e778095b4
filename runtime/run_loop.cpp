#include "runtime/run_loop.h"

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/interpreter.h"
#include "runtime/switches.h"
#include "runtime/timer.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"
#include "sound/apu.h"

namespace {

struct InterruptSource {
    const char* name;
    uint16_t vector;
};
constexpr InterruptSource kSources[5] = {
    {"VBLANK", 0x0040}, {"STAT", 0x0048}, {"TIMER", 0x0050}, {"SERIAL", 0x0058}, {"JOYPAD", 0x0060},
};

inline bool budget_bounded(uint32_t budget) { return budget != 0 && budget != 0xFFFFFFFFu; }

inline uint32_t round4(uint32_t v) { return v & ~3u; }

// The CPU cycles of the first call that reaches something due `ticks`
// machine T-cycles from now (at least 1).
inline uint64_t cpu_cycles_to(const GBContext* ctx, uint64_t ticks) {
    if (!ctx->cgb_double_speed) return ticks;
    return 2 * ticks - (ctx->cgb_system_cycle_remainder & 1);
}

// Benchmark ticks at normal speed catch the LCD unit up only in the 4-cycle
// step that reaches a multiple of 1,024 cycles: the CPU cycles to the end of
// the next such step.
inline uint32_t cycles_to_lcd_catch_up(const GBContext* ctx) {
    const uint32_t phase = ctx->cycles & 3;
    const uint32_t k = ((phase - ctx->cycles) & 0x3FF) / 4;
    return 4 * (k ? k : 256);
}

constexpr uint64_t kFar = 1u << 24;

// The CPU cycles a halted CPU may let pass in one call: up to the first call
// of 4-cycle steps that reaches the next thing that can happen, so that the
// machine lands where idling 4 cycles at a time would. These: a request of
// the LCD unit that IE enables or the end of its frame, a TIMA overflow, the
// end of a serial transfer, with benchmark ticks the LCD unit's next
// catch-up while the LCD is on. The sound unit's samples are no stop: the
// span they fall in is handed over as a whole. 0 while anything else moves
// (OAM DMA, a TIMA reload, stall cycles, EI) or a switch or the LCD trace
// wants every call, and while an interrupt already waits (the HALT's own
// cycles raised it): then it idles by 4.
uint64_t halted_due(const GBContext* ctx) {
    if ((zorv_instruction_limit | zorv_trace_enabled | zorv_force_eager_audio | zorv_force_scalar_timer) != 0 ||
        ctx->ppu_trace_file || gb_pending_interrupts(ctx))
        return 0;
    if ((ctx->dma.pending | ctx->dma.active | ctx->tima_reload_state | ctx->stall_in_progress | ctx->ime_pending) !=
            0 ||
        ctx->stall_cycles)
        return 0;
    uint64_t due = kFar;
    if (!ctx->cgb_double_speed && zorv_benchmark_fast_tick_enabled == 1) {
        // With the LCD off a catch-up moves nothing (the time base marks it).
        if (!ctx->ppu || (ctx->ppu->lcdc & 0x80)) due = cycles_to_lcd_catch_up(ctx);
        // Nor do the catch-ups the time base lets the unit lag through (the
        // dots up to them raise nothing): the step may run to the last of
        // them. Not past it: a step that went on to where the unit may raise
        // would catch it up at its own end, not at the boundary.
        if (const GBPpu* ppu = ctx->ppu; ppu && (ppu->lcdc & 0x80)) {
            const uint64_t loud = ppu_loud_dots(ppu, ctx), lag = ctx->cycles - ctx->last_sync_cycles;
            if (lag + due < loud) due += (loud - 1 - lag - due) / 1024 * 1024;
            if (due > kFar) due = kFar;
        }
    } else if (const GBPpu* ppu = ctx->ppu) {
        if (ctx->cycles != ctx->last_sync_cycles) return 0;
        const uint32_t dots = ppu_wake_dots(ppu, ctx);
        if (!dots) return 0;
        if (dots != 0xFFFFFFFFu && cpu_cycles_to(ctx, dots) < due) due = cpu_cycles_to(ctx, dots);
    }
    const uint8_t tac = ctx->io[GB_IO_TAC];
    if (tac & 4) {
        const uint32_t period = 2u * gb_timer_mask.masks[tac & 3];
        const uint64_t overflow =
            period - (ctx->div_counter & (period - 1)) + uint64_t{255u - ctx->io[GB_IO_TIMA]} * period;
        if (overflow < due) due = overflow;
    }
    if (ctx->serial_active && ctx->serial_cycles_remaining < due) due = ctx->serial_cycles_remaining;
    return due;
}

// Whole 4-cycle steps up to the due call, within the budget.
inline uint32_t halted_step(const GBContext* ctx, uint64_t due, uint32_t budget, uint32_t start) {
    uint32_t step = due <= 4 ? 4 : (uint32_t)((due + 3) & ~uint64_t{3});
    if (budget_bounded(budget)) {
        uint32_t used = ctx->cycles - start;
        if (used >= budget) return 4;
        uint32_t left = budget - used;
        if (step > left) step = left >= 4 ? round4(left) : left;
    }
    return step;
}

// The CPU idles until an interrupt it waits for is requested, the frame ends
// or the budget is spent: as the run loop would, pass by pass, but stopping
// only where something can happen, and without the quiet spans of the time
// base, which a halted CPU has no use for.
void halted_run(GBContext* ctx, uint32_t budget, uint32_t start) {
    const bool exact = ctx->cgb_double_speed || zorv_benchmark_fast_tick_enabled != 1;
    uint64_t due = exact && !ctx->frame_done ? halted_due(ctx) : 0;
    if (!due) {
        gb_tick(ctx, zorv_halted_skip_cycles(ctx, budget, start));
        return;
    }
    for (;;) {
        const uint32_t step = halted_step(ctx, due, budget, start);
        zorv_tick_halted(ctx, step);
        if (ctx->frame_done || gb_pending_interrupts(ctx) || (budget && ctx->cycles - start >= budget)) return;
        ctx->stopped = 0; // as the run loop's next pass would leave it
        if (due > step) {
            due -= step;
        } else if (!(due = halted_due(ctx))) {
            return;
        }
    }
}

// The entry tick by tick, where its time cannot all be owed at once or a
// push may reach IE or IF.
[[gnu::noinline]] void enter_interrupt_ticked(GBContext* ctx, uint8_t if_before, uint8_t ie_before) {
    const uint16_t pc = ctx->pc;
    gb_tick(ctx, 11);
    ctx->sp--;
    gb_write8(ctx, ctx->sp, (uint8_t)(pc >> 8));
    gb_tick(ctx, 1);
    // The high-byte push can land in IE and withdraw the interrupt.
    uint8_t ie = ctx->io[GB_IO_IE];
    gb_tick(ctx, 3);
    ctx->sp--;
    uint8_t iflag = ctx->io[GB_IO_IF];
    gb_write8(ctx, ctx->sp, (uint8_t)pc);
    // A low-byte push onto IF itself is decided by the value before the write.
    if (ctx->sp != 0xFF0F) iflag = ctx->io[GB_IO_IF];
    uint8_t candidates = ie & iflag & 0x1F;
    gb_tick(ctx, 1);
    int bit = -1;
    for (int i = 0; i < 5; i++) {
        if (candidates & (1 << i)) {
            bit = i;
            break;
        }
    }
    uint16_t vector = bit < 0 ? 0x0000 : kSources[bit].vector;
    zorv_log_interrupt_service(ctx, bit < 0 ? "CANCELLED" : kSources[bit].name, vector, if_before, ie_before,
                               bit < 0 ? 0 : (uint8_t)(1 << bit), pc, (uint16_t)(ctx->sp + 2));
    if (bit >= 0) ctx->io[GB_IO_IF] &= (uint8_t)~(1 << bit);
    gb_tick(ctx, 3);
    ctx->pc = vector;
    gb_tick(ctx, 1);
}

// Both pushes, to `high` and the byte below it, land in inert memory: work
// RAM or high RAM short of IE, each range whole.
inline bool pushes_inert(uint16_t high) {
    return (uint16_t)(high - 0xC001) < 0x1FFF || (uint16_t)(high - 0xFF81) < 0x7E;
}

// The entry up to the handler's first instruction, its time owed where it
// can be (the caller pays it or leaves it to the dispatcher).
inline void enter_interrupt(GBContext* ctx) {
    uint8_t if_before = ctx->io[GB_IO_IF];
    uint8_t ie_before = ctx->io[GB_IO_IE];
    ctx->ime = 0;
    ctx->halted = 0;
    ctx->stop_mode_active = 0;
    // With IME clear no tick of the entry can stop the code: its time is
    // owed where it can be (the pushes and IF go through the bus or pay
    // first).
    zorv_tick_defer_begin(ctx);
    const uint16_t pc = ctx->pc;
    const uint16_t high = (uint16_t)(ctx->sp - 1), low = (uint16_t)(ctx->sp - 2);
    if (ctx->tick_defer && !ctx->ime_pending && ctx->tick_quiet > 20 && !(ctx->dma.active | ctx->dma.pending) &&
        pushes_inert(high) && !ctx->ppu_trace_file) {
        // Every tick below would be owed and neither push reaches IE or IF:
        // nothing can tell on which cycle of the twenty anything fell.
        ctx->tick_quiet -= 20;
        ctx->tick_owed += 20;
        gb_write8(ctx, high, (uint8_t)(pc >> 8));
        gb_write8(ctx, low, (uint8_t)pc);
        ctx->sp = low;
        const uint8_t candidates = ctx->io[GB_IO_IE] & ctx->io[GB_IO_IF] & 0x1F;
        if (!candidates) {
            ctx->pc = 0x0000;
            return;
        }
        const int bit = __builtin_ctz(candidates);
        ctx->io[GB_IO_IF] &= (uint8_t)~(1 << bit);
        ctx->pc = kSources[bit].vector;
        return;
    }
    enter_interrupt_ticked(ctx, if_before, ie_before);
}

// The run loop's next step is a dispatcher pass that carries owed time on,
// with nothing between that counts or traces it, and that pass would owe
// again (the entry's own ticks may have ended the frame): the entry's time
// goes with the handler's first session and is paid with it.
inline bool entry_owed_on(const GBContext* ctx) {
    return ctx->tick_defer && !ctx->frame_done && !ctx->ime_pending && !ctx->single_step && !ctx->halt_bug &&
           (zorv_instruction_limit | zorv_trace_enabled) == 0 && !ctx->entry_trace_enabled && !ctx->ppu_trace_file &&
           zorv_dispatch_fallback_tracking_enabled != 1;
}

} // namespace

uint32_t zorv_halted_skip_cycles(GBContext* ctx, uint32_t budget, uint32_t start) {
    // A finished frame ends the run after this one step.
    if (ctx->frame_done) return 4;
    const uint64_t due = halted_due(ctx);
    const uint32_t step = halted_step(ctx, due ? due : 4, budget, start);
    // Benchmark ticks catch the LCD unit up at the end of the 4-cycle step
    // that reaches a boundary: a longer step ends at the last it reaches.
    if (!ctx->cgb_double_speed && zorv_benchmark_fast_tick_enabled == 1 && ctx->ppu && (ctx->ppu->lcdc & 0x80)) {
        const uint32_t first = cycles_to_lcd_catch_up(ctx);
        if (step > first) return first + (step - first) / 1024 * 1024;
    }
    return step;
}

uint32_t gb_run_cycles(GBContext* ctx, uint32_t budget) {
    uint32_t start = ctx->cycles;
    bool bounded = budget_bounded(budget);
    uint32_t saved_budget = ctx->cycle_budget, saved_start = ctx->cycle_budget_start;
    if (bounded) {
        ctx->cycle_budget = budget;
        ctx->cycle_budget_start = start;
        zorv_tick_forget(ctx);
    }
    while (!ctx->frame_done) {
        if (budget && ctx->cycles - start >= budget) break;
        uint8_t pending = gb_pending_interrupts(ctx);
        if (ctx->ime && pending) {
            enter_interrupt(ctx);
            if (!entry_owed_on(ctx)) zorv_tick_settle(ctx);
            ctx->stopped = 1;
        }
        if (ctx->halted && gb_pending_interrupts(ctx)) ctx->halted = 0;
        ctx->stopped = 0;
        if (ctx->stop_mode_active) {
            if (!gb_stop_should_resume(ctx)) {
                gb_tick(ctx, 4);
                gb_sync(ctx);
                continue;
            }
            ctx->stop_mode_active = 0;
        }
        if (!ctx->halted) gb_step(ctx);
        if (ctx->halted) halted_run(ctx, budget, start);
    }
    if (bounded) {
        ctx->cycle_budget = saved_budget;
        ctx->cycle_budget_start = saved_start;
        zorv_tick_forget(ctx);
    }
    // The host gets every sample of the run before it returns.
    if (ctx->audio_pending_cycles) zorv_audio_sync(ctx);
    zorv_benchmark_lcd_settle(ctx);
    return ctx->cycles - start;
}

uint32_t gb_step(GBContext* ctx) {
    if (zorv_instruction_limit && ++zorv_instruction_count >= zorv_instruction_limit)
        zorv_instruction_limit_exit_plain();
    if (ctx->halt_bug) {
        gb_interpret(ctx, ctx->pc);
        return 0;
    }
    uint32_t before = ctx->cycles;
    gb_dispatch(ctx, ctx->pc);
    return ctx->cycles - before;
}

namespace {

uint32_t debug_step(GBContext* ctx, int use_interpreter) {
    uint32_t before = ctx->cycles;
    gb_handle_interrupts(ctx);
    if (gb_pending_interrupts(ctx)) ctx->halted = 0;
    ctx->stopped = 0;
    if (ctx->stop_mode_active) {
        if (!gb_stop_should_resume(ctx)) {
            gb_tick(ctx, 4);
            return ctx->cycles - before;
        }
        ctx->stop_mode_active = 0;
    }
    if (ctx->halted) {
        gb_tick(ctx, 4);
        return ctx->cycles - before;
    }
    uint8_t saved_single_step = ctx->single_step;
    ctx->single_step = 1;
    ctx->fallback_in_step = 0;
    if (use_interpreter == 1 || ctx->halt_bug) gb_interpret(ctx, ctx->pc);
    else gb_dispatch(ctx, ctx->pc);
    ctx->single_step = saved_single_step;
    return ctx->cycles - before;
}

} // namespace

uint32_t gb_debug_step(GBContext* ctx, int use_interpreter) {
    const uint32_t used = debug_step(ctx, use_interpreter);
    zorv_benchmark_lcd_settle(ctx);
    return used;
}

void gb_handle_interrupts(GBContext* ctx) {
    if (!ctx->ime || !gb_pending_interrupts(ctx)) return;
    enter_interrupt(ctx);
    zorv_tick_settle(ctx);
    ctx->stopped = 1;
}

void zorv_execute_halt(GBContext* ctx, uint16_t next_pc, uint32_t cycles) {
    ctx->pc = next_pc;
    if (ctx->ime) {
        ctx->halted = 1;
        ctx->halt_bug = 0;
    } else if (!gb_pending_interrupts(ctx)) {
        // IE and IF come from the I/O store: a bus read could be refused by an
        // OAM DMA on DMG and fake a pending interrupt.
        ctx->halted = 1;
        ctx->halt_bug = 0;
    } else {
        // The HALT bug: HALT ends at once and the next opcode is read twice.
        ctx->halted = 0;
        ctx->halt_bug = 1;
    }
    gb_tick(ctx, cycles);
}

void gb_stop(GBContext* ctx) {
    zorv_tick_settle(ctx);
    zorv_tick_forget(ctx); // a speed switch changes what a CPU cycle is
    if (gb_is_cgb_mode(ctx) && (ctx->io[GB_IO_KEY1] & 1)) {
        // The armed speed switch: the sound unit gets every cycle counted at
        // the old speed first.
        zorv_audio_sync(ctx);
        zorv_benchmark_lcd_settle(ctx); // the exact ticks that follow know no rule's lag
        ctx->io[GB_IO_KEY1] &= (uint8_t)~1;
        ctx->cgb_double_speed = ctx->cgb_double_speed ? 0 : 1;
    } else {
        ctx->stop_mode_active = 1;
    }
    ctx->stopped = 1;
}

bool gb_stop_should_resume(GBContext* ctx) {
    if (!ctx || !ctx->stop_mode_active) return false;
    if (gb_pending_interrupts(ctx)) return true;
    return (gb_read8(ctx, 0xFF00) & 0x0F) != 0x0F;
}

void gb_reset_frame(GBContext* ctx) {
    if (ctx->frame_done || ctx->frame_cycles) ctx->completed_frames++;
    ctx->frame_done = 0;
    ctx->frame_cycles = 0;
    ctx->frame_fallbacks = 0;
    ctx->frame_first_fallback_bank = 0;
    ctx->frame_first_fallback_address = 0;
    ctx->frame_last_fallback_bank = 0;
    ctx->frame_last_fallback_address = 0;
    ctx->frame_interpreter_instructions = 0;
    ctx->frame_interpreter_cycles = 0;
    ctx->lcd_off_cycles = 0;
    ctx->lcd_transitions = 0;
    ctx->lcd_spans = 0;
    if (ctx->ppu) ppu_clear_frame_ready(ctx->ppu);
}

uint32_t* gb_get_framebuffer(GBContext* ctx) { return ctx && ctx->ppu ? ppu_get_framebuffer(ctx->ppu) : nullptr; }
