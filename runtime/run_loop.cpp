#include "runtime/run_loop.h"

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/interpreter.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"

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

} // namespace

// How far a halted CPU may skip ahead. Every CGB machine, and a DMG whose
// timer, DMA or serial port is counting, idles 4 T-cycles at a time; a DMG
// with only the LCD running jumps to its next mode change (or, in benchmark
// runs with only VBlank enabled, to the next VBlank).
uint32_t zorv_halted_skip_cycles(GBContext* ctx, uint32_t budget, uint32_t start) {
    bool bounded = budget_bounded(budget);
    const GBPpu* ppu = ctx->ppu;
    uint32_t step = 4;
    bool idle_dmg = ppu && (ctx->io[GB_IO_LCDC] & 0x80) && ctx->config.model == 0 && !(ctx->io[GB_IO_TAC] & 4) &&
                    !ctx->tima_reload_state && !ctx->dma.pending && !ctx->dma.active && !ctx->serial_active;
    if (idle_dmg) {
        bool decided = false;
        if (zorv_benchmark_fast_tick_enabled == 1 && (ctx->io[GB_IO_IE] & 0x1F) == 1 && !(ctx->io[GB_IO_IF] & 1)) {
            uint32_t position;
            switch (ppu->mode) {
            case 0: position = ppu->mode_cycles + ppu->mode3_dots + 80; break;
            case 1: case 2: position = ppu->mode_cycles; break;
            case 3: position = ppu->mode_cycles + 80; break;
            default: position = 0; break;
            }
            if (!(ppu->mode <= 3 && position > 455) && ppu->scanline <= 153) {
                uint32_t t = ppu->scanline * 456u + position;
                uint32_t target = t < 65664 ? 65664 : 135888;
                step = round4(target - t);
                if (step == 0) step = 4;
                decided = true;
            }
        }
        if (!decided) {
            uint32_t end;
            switch (ppu->mode) {
            case 0: end = ppu->hblank_dots; break;
            case 1: end = (ppu->scanline == 153 && ppu->mode_cycles < 4) ? 4 : 456; break;
            case 2: end = 80; break;
            case 3: end = ppu->mode_cycles + 4; break;
            default: end = 0; break;
            }
            step = end > ppu->mode_cycles ? round4(end - ppu->mode_cycles) : 0;
            if (step == 0) step = 4;
        }
    }
    if (bounded) {
        uint32_t used = ctx->cycles - start;
        if (used >= budget) return 4;
        uint32_t left = budget - used;
        if (step > left) step = left >= 4 ? round4(left) : left;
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
        if (ctx->ime && pending) gb_handle_interrupts(ctx);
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
        if (ctx->halted) gb_tick(ctx, zorv_halted_skip_cycles(ctx, budget, start));
    }
    if (bounded) {
        ctx->cycle_budget = saved_budget;
        ctx->cycle_budget_start = saved_start;
        zorv_tick_forget(ctx);
    }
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

uint32_t gb_debug_step(GBContext* ctx, int use_interpreter) {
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

void gb_handle_interrupts(GBContext* ctx) {
    if (!ctx->ime || !gb_pending_interrupts(ctx)) return;
    uint8_t if_before = ctx->io[GB_IO_IF];
    uint8_t ie_before = ctx->io[GB_IO_IE];
    ctx->ime = 0;
    ctx->halted = 0;
    ctx->stop_mode_active = 0;
    uint16_t pc = ctx->pc;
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
