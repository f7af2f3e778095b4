// Time base and run loop: double speed, the benchmark paths, budgets, the
// halted skip-ahead, frames, the instruction limit, lazy sound, and the
// split invariance of the units gb_tick steps.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "halted_programs.h"
#include "lcd/ppu.h"
#include "machine.h"
#include "runtime/dma.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "sound/apu.h"

namespace {

TEST(TimeBase, DoubleSpeedCarriesTheOddCycle) {
    Machine m({}, 1);
    m->cgb_double_speed = 1;
    uint32_t c0 = m->cycles, f0 = m->frame_cycles;
    uint16_t d0 = m->div_counter;
    gb_tick(m.ctx, 5);
    EXPECT_EQ(m->cycles - c0, 2u);
    EXPECT_EQ(m->cgb_system_cycle_remainder, 1);
    gb_tick(m.ctx, 3);
    EXPECT_EQ(m->cycles - c0, 4u);
    EXPECT_EQ(m->cgb_system_cycle_remainder, 0);
    gb_tick(m.ctx, 4);
    EXPECT_EQ(m->cycles - c0, 6u);
    EXPECT_EQ(m->frame_cycles - f0, 6u);
    EXPECT_EQ((uint16_t)(m->div_counter - d0), 12); // the timer counts CPU cycles
    EXPECT_EQ(m->total_cycles, (uint64_t)m->cycles);
}

TEST(TimeBase, TickOfZero) {
    Machine m;
    uint32_t c0 = m->cycles;
    zorv_instruction_limit = 1000000;
    uint64_t n0 = zorv_instruction_count;
    m->ime_pending = 1;
    m->io[GB_IO_IE] = 0x01;
    m->io[GB_IO_IF] = 0x01;
    gb_tick(m.ctx, 0);
    EXPECT_EQ(zorv_instruction_count, n0 + 1);
    zorv_instruction_limit = 0;
    EXPECT_EQ(m->cycles, c0);
    EXPECT_EQ(m->ime, 1);         // EI completed
    EXPECT_EQ(m->stopped, 0);     // tested before the completion
    gb_tick(m.ctx, 0);
    EXPECT_EQ(m->stopped, 1);
}

TEST(TimeBase, BenchmarkPaths) {
    Machine m;
    zorv_benchmark_fast_tick_enabled = 1;
    m->cycles = m->last_sync_cycles = 1016;
    gb_tick(m.ctx, 4); // fast path: counters only
    EXPECT_EQ(m->cycles, 1020u);
    EXPECT_EQ(m->last_sync_cycles, 1016u);
    gb_tick(m.ctx, 4); // reaches 1024: batched path, the LCD catches up
    EXPECT_EQ(m->cycles, 1024u);
    EXPECT_EQ(m->last_sync_cycles, 1024u);
    m->io[GB_IO_TAC] = 0x04;
    uint8_t tima = m->io[GB_IO_TIMA];
    gb_tick(m.ctx, 4); // timer running: batched, and the timer moves
    gb_tick(m.ctx, 1024);
    EXPECT_NE(m->io[GB_IO_TIMA], tima);
    zorv_benchmark_fast_tick_enabled = 0;
}

// An interrupt comes to wait inside the rule's quiet span by a write of IE,
// which the span does not end: the call that reaches the boundary still
// catches the LCD unit up and stops, as the rule has it, rather than lag.
// The same for the call that completes an EI and after a frame's end.
TEST(TimeBase, BenchmarkBoundarySeesAWaitingInterrupt) {
    Machine m;
    // Into a visible line, quiet for more than the dots below.
    gb_run_cycles(m.ctx, 0);
    gb_reset_frame(m.ctx);
    gb_run_cycles(m.ctx, 2000);
    ASSERT_GT(ppu_loud_dots(m->ppu, m.ctx), 8u);
    const BenchmarkTicks benchmark;
    zorv_tick_forget(m.ctx);
    m->cycles = m->last_sync_cycles = 1016;
    m->ime = 1;
    m->io[GB_IO_IE] = 0x00;
    m->io[GB_IO_IF] = 0x04;
    gb_tick(m.ctx, 4);
    ASSERT_EQ(m->tick_quiet, 4u) << "the span up to the boundary";
    m->io[GB_IO_IE] = 0x04; // as the bus writes it
    gb_tick(m.ctx, 4);
    EXPECT_EQ(m->cycles, 1024u);
    EXPECT_EQ(m->last_sync_cycles, 1024u);
    EXPECT_EQ(m->lcd_rule_lag, 0u);
    EXPECT_EQ(m->stopped, 1);

    // The same boundary reached by the tick that completes an EI: the
    // interrupt waiting then leaves no span.
    m->cycles = m->last_sync_cycles = 2040;
    m->stopped = 0;
    m->ime = 0;
    m->io[GB_IO_IE] = 0x00;
    gb_tick(m.ctx, 4);
    ASSERT_EQ(m->tick_quiet, 4u);
    m->ime_pending = 1;
    m->io[GB_IO_IE] = 0x04;
    gb_tick(m.ctx, 4);
    EXPECT_EQ(m->ime, 1);
    EXPECT_EQ(m->ime_pending, 0);
    EXPECT_EQ(m->tick_quiet, 0u);

    // A frame the bus finished ends the span: the boundary's call stops the code.
    m->cycles = m->last_sync_cycles = 3068;
    m->ime = 0;
    m->io[GB_IO_IF] = 0x00;
    m->frame_done = 1;
    gb_tick(m.ctx, 4);
    EXPECT_EQ(m->stopped, 1);
}

TEST(RunLoop, BudgetsAndFrames) {
    Machine m;
    m.rom_code(0x0100, {0x18, 0xFE}); // JR -2 forever
    gb_write8(m.ctx, 0xFF40, 0x00);   // LCD off: no frame ends the run
    m->cycle_budget = 777;
    uint32_t ran = gb_run_cycles(m.ctx, 70224);
    EXPECT_GE(ran, 70224u);
    EXPECT_LT(ran, 70224u + 12);
    EXPECT_EQ(m->cycle_budget, 777u);
    m->cycle_budget = 0;

    // A budget of 100 ends inside a 12-cycle JR; the JR completes.
    ran = gb_run_cycles(m.ctx, 100);
    EXPECT_EQ(ran, 108u);
    EXPECT_EQ(m->pc, 0x0100);

    m->frame_done = 1;
    EXPECT_EQ(gb_run_cycles(m.ctx, 0), 0u);
    uint64_t frames = m->completed_frames;
    gb_reset_frame(m.ctx);
    gb_reset_frame(m.ctx);
    EXPECT_EQ(m->completed_frames, frames + 1);
    EXPECT_EQ(m->frame_done, 0);
    EXPECT_EQ(m->frame_cycles, 0u);

    gb_write8(m.ctx, 0xFF40, 0x91); // LCD on: a budget of 0 runs to the frame's end
    gb_run_cycles(m.ctx, 0);
    EXPECT_EQ(m->frame_done, 1);
    EXPECT_EQ(m->ppu->ly, 144);
}

// STAT with its HBlank source alone, enabled in IE, and SCX.
void hblank_only(GBContext* c, uint8_t scx) {
    c->io[GB_IO_IE] = 0x03;
    c->ppu->stat = 0x08;
    c->ppu->scx = scx;
}
// The window on from line `wy`, at `wx`.
void window_at(GBContext* c, uint8_t wy, uint8_t wx) {
    c->ppu->lcdc = 0xB1;
    c->ppu->wy = wy;
    c->ppu->wx = wx;
}
// OAM entry `i` at Y, X.
void sprite(GBContext* c, unsigned i, uint8_t y, uint8_t x) {
    c->oam[i * 4] = y;
    c->oam[i * 4 + 1] = x;
}
// Sprites on line 10 (Y 26, 8 high): at X 8 (column 0, 5 dots more), X 12
// (column 0 again: no more), X 100 (column 11 at 4: 1 more) and X 170 (past
// the line: no fetch); one from line 11 on (Y 27) and one below (Y 40).
void sprites_on_line_10(GBContext* c) {
    c->ppu->lcdc |= 0x02;
    sprite(c, 0, 26, 8);
    sprite(c, 1, 26, 12);
    sprite(c, 2, 40, 50);
    sprite(c, 3, 26, 100);
    sprite(c, 4, 26, 170);
    sprite(c, 5, 27, 60);
}
// Line 10's HBlank at dot `at` of `length`.
void in_hblank(GBContext* c, uint16_t at, uint16_t length) {
    GBPpu* p = c->ppu;
    p->mode = p->visible_mode = p->irq_mode = 0;
    p->mode_cycles = at;
    p->hblank_dots = length;
    p->window_y_matched = 0;
}

// A halted CPU lets the time pass up to the 4-cycle step that reaches the
// next thing that can happen. The machine: DMG or CGB, IE VBlank only, the LCD
// on line 10 at dot 20 of its OAM scan, timer, serial, DMA and sound idle.
TEST(RunLoop, HaltedSkipAhead) {
    // 60 + 373 dots to the end of line 10, at least 453 for each of lines 11-143.
    constexpr uint32_t kToVblank = 60 + 373 + 133 * 453;
    struct Case {
        const char* why;
        uint32_t model;
        std::function<void(GBContext*)> setup;
        uint32_t budget, used;
        uint32_t step;
    } const cases[] = {
        {"to the VBlank", 0, [](GBContext*) {}, 0, 0, (kToVblank + 3) & ~3u},
        {"CGB double speed: twice the CPU cycles", 1, [](GBContext* c) { c->cgb_double_speed = 1; }, 0, 0,
         2 * kToVblank},
        {"LY=LYC 50: to the line before it", 0,
         [](GBContext* c) {
             c->io[GB_IO_IE] = 0x03;
             c->ppu->stat = 0x40;
             c->ppu->lyc = 50;
         },
         0, 0, (60 + 373 + 38 * 453 + 3) & ~3u},
        {"LY=LYC enabled in STAT but not in IE", 0,
         [](GBContext* c) {
             c->ppu->stat = 0x40;
             c->ppu->lyc = 50;
         },
         0, 0, (kToVblank + 3) & ~3u},
        // HBlank alone: the end of the drawing to come, at the least its OAM
        // scan, the delay (12 dots and SCX's fine scroll), 160 pixels and the
        // window's start (its dot and a fetch of 5, 4 with WX 0 and a fine
        // scroll). Totals a multiple of 4, so a dot more is another step.
        {"STAT HBlank: to this line's drawing end", 0, [](GBContext* c) { hblank_only(c, 4); }, 0, 0,
         60 + 172 + 4},
        {"STAT HBlank, the window on this line", 0,
         [](GBContext* c) {
             hblank_only(c, 2);
             window_at(c, 10, 7);
         },
         0, 0, 60 + 172 + 2 + 6},
        {"STAT HBlank, the window at WX 0 with a fine scroll", 0,
         [](GBContext* c) {
             hblank_only(c, 3);
             window_at(c, 10, 0);
         },
         0, 0, 60 + 172 + 3 + 5},
        {"STAT HBlank, DMG, LCDC bit 0 clear: no window", 0,
         [](GBContext* c) {
             hblank_only(c, 4);
             window_at(c, 10, 7);
             c->ppu->lcdc = 0xB0;
         },
         0, 0, 60 + 172 + 4},
        {"STAT HBlank, CGB, LCDC bit 0 clear: the window all the same", 1,
         [](GBContext* c) {
             hblank_only(c, 2);
             window_at(c, 10, 7);
             c->ppu->lcdc = 0xB0;
         },
         0, 0, 60 + 172 + 2 + 6},
        {"STAT HBlank, sprites: 6 dots each and the first in each tile column its penalty", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             sprites_on_line_10(c);
         },
         0, 0, 60 + 172 + 11 + 6 + 7},
        {"STAT HBlank, sprites off on a DMG: no fetches", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             sprites_on_line_10(c);
             c->ppu->lcdc &= ~0x02;
         },
         0, 0, 60 + 172},
        {"STAT HBlank, sprites off on a CGB: fetched all the same", 1,
         [](GBContext* c) {
             hblank_only(c, 0);
             sprites_on_line_10(c);
             c->ppu->lcdc &= ~0x02;
         },
         0, 0, 60 + 172 + 11 + 6 + 7},
        {"STAT HBlank, sprites and the window's start: 6 dots each", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             window_at(c, 10, 7);
             sprites_on_line_10(c);
         },
         0, 0, 60 + 172 + 6 + 3 * 6},
        {"STAT HBlank, ten sprites past the line first: the eleventh not fetched", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             c->ppu->lcdc |= 0x02;
             for (unsigned i = 0; i < 10; i++) sprite(c, i, 26, 170);
             sprite(c, 10, 26, 8);
         },
         0, 0, 60 + 172},
        {"STAT HBlank in HBlank: the next line's sprites", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             c->ppu->lcdc |= 0x02;
             sprite(c, 0, 19, 8);   // lines 3-10
             sprite(c, 1, 27, 100); // lines 11-18
             in_hblank(c, 99, 200);
         },
         0, 0, 101 + 80 + 172 + 7},
        {"STAT HBlank, CGB double speed, the window below", 1,
         [](GBContext* c) {
             c->cgb_double_speed = 1;
             hblank_only(c, 4);
             window_at(c, 11, 7);
         },
         0, 0, 2 * (60 + 172 + 4)},
        {"STAT HBlank in HBlank: the next line's drawing end", 0,
         [](GBContext* c) {
             hblank_only(c, 2);
             window_at(c, 11, 7);
             in_hblank(c, 100, 200);
         },
         0, 0, 100 + 80 + 172 + 2 + 6},
        {"STAT HBlank in HBlank, the window further down", 0,
         [](GBContext* c) {
             hblank_only(c, 4);
             window_at(c, 12, 7);
             in_hblank(c, 100, 200);
         },
         0, 0, 100 + 80 + 172 + 4},
        {"STAT HBlank in VBlank: line 0's drawing end (a sprite from line 1 on)", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             window_at(c, 0, 7);
             c->ppu->lcdc |= 0x02;
             sprite(c, 0, 17, 50);
             GBPpu* p = c->ppu;
             p->mode = p->visible_mode = p->irq_mode = 1;
             p->scanline = p->ly = 150;
             p->mode_cycles = 98;
         },
         0, 0, 358 + 3 * 456 + 80 + 172 + 6},
        {"STAT HBlank while drawing: the delays, the pixels and the window's start left", 0,
         [](GBContext* c) {
             hblank_only(c, 0);
             window_at(c, 10, 127);
             GBPpu* p = c->ppu;
             p->mode = p->visible_mode = p->irq_mode = 3;
             p->mode_cycles = 120;
             p->pixel_x = 100;
             p->mode3_dots = 0;
             p->fetch_delay = 2;
             p->window_y_matched = 1;
         },
         0, 0, 2 + 60 + 6},
        {"the step that reaches a TIMA overflow", 0,
         [](GBContext* c) {
             c->io[GB_IO_TAC] = 0x05; // an increment every 16 cycles
             c->io[GB_IO_TIMA] = 0xFE;
             c->div_counter = 4;
         },
         0, 0, 28},
        {"the end of a serial transfer", 0,
         [](GBContext* c) {
             c->serial_active = 1;
             c->serial_cycles_remaining = 4095;
         },
         0, 0, 4096},
        {"LCD off: the budget", 0, [](GBContext* c) { c->ppu->lcdc = 0; }, 5000, 0, 5000},
        {"budget clips", 0, [](GBContext*) {}, 50, 10, 40},
        {"budget nearly used", 0, [](GBContext*) {}, 50, 47, 3},
        {"budget used", 0, [](GBContext*) {}, 50, 50, 4},
        {"a finished frame ends the run after one step", 0, [](GBContext* c) { c->frame_done = 1; }, 0, 0, 4},
        {"OAM DMA moves: 4", 0, [](GBContext* c) { c->dma.active = 1; }, 0, 0, 4},
        {"TIMA reload under way: 4", 0, [](GBContext* c) { c->tima_reload_state = 3; }, 0, 0, 4},
        {"stall cycles owed: 4", 1, [](GBContext* c) { c->stall_cycles = 32; }, 0, 0, 4},
        {"LCD trace: 4", 0, [](GBContext* c) { c->ppu_trace_file = stderr; }, 0, 0, 4},
        {"benchmark ticks: to the LCD unit's next catch-up", 0,
         [](GBContext* c) {
             zorv_benchmark_fast_tick_enabled = 1;
             c->cycles = 1016;
             c->ppu->stat = 0x20; // the OAM source: the unit may raise at the next scan
         },
         0, 0, 8},
        {"benchmark ticks, just caught up", 0,
         [](GBContext* c) {
             zorv_benchmark_fast_tick_enabled = 1;
             c->cycles = 2050;
             c->ppu->stat = 0x20;
         },
         0, 0, 1024},
        // No source: nothing is seen before VBlank, 60,682 dots on (line 10's
        // rest 433, 133 lines of at least 453), and the catch-ups before it
        // only let the unit lag.
        {"benchmark ticks, the unit quiet: to the last catch-up before VBlank", 0,
         [](GBContext* c) {
             zorv_benchmark_fast_tick_enabled = 1;
             c->cycles = 1016;
         },
         0, 0, 8 + 59 * 1024},
        {"benchmark ticks, the unit quiet, the budget clips: to the last catch-up it reaches", 0,
         [](GBContext* c) {
             zorv_benchmark_fast_tick_enabled = 1;
             c->cycles = 1016;
         },
         5000, 0, 8 + 4 * 1024},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m({}, t.model);
        m->halted = 1;
        m->io[GB_IO_IE] = 0x01;
        m->io[GB_IO_IF] = 0;
        m->io[GB_IO_TAC] = 0;
        GBPpu* p = m->ppu;
        p->lcdc = 0x91;
        p->stat = 0;
        p->startup = 0;
        p->mode = 2;
        p->mode_cycles = 20;
        p->scanline = p->ly = 10;
        t.setup(m.ctx);
        m->last_sync_cycles = m->cycles;
        const uint32_t start = m->cycles - t.used;
        EXPECT_EQ(zorv_halted_skip_cycles(m.ctx, t.budget, start), t.step);
        zorv_benchmark_fast_tick_enabled = 0;
        m->ppu_trace_file = nullptr;
    }
}

TEST(RunLoop, InstructionLimitEndsTheProcess) {
    EXPECT_EXIT(
        {
            Machine m;
            zorv_instruction_limit = 5;
            zorv_instruction_count = 0;
            gb_run_cycles(m.ctx, 0);
        },
        testing::ExitedWithCode(0), "");
}

// The cycle each sample fell on, as the unit gives it to the callback.
std::vector<uint32_t> g_sample_cycles;
void note_sample_cycle(GBContext* ctx, int16_t, int16_t) { g_sample_cycles.push_back(ctx->audio_clock); }

// Lazy sound: ticks gather one span, which the unit runs when it is touched
// or the run loop returns, making the samples inside it then, each with the
// cycle it fell on.
TEST(TimeBase, LazySoundSpans) {
    Machine m({}, 0, false, true);
    ASSERT_NE(m->apu, nullptr);
    g_sample_cycles.clear();
    m->callbacks.audio_sample = note_sample_cycle;
    gb_write8(m.ctx, 0xFF26, 0x00); // powered off: no span opens
    gb_tick(m.ctx, 400);
    EXPECT_EQ(m->audio_pending_cycles, 0u);
    EXPECT_EQ(m->audio_span_room, 0u);
    gb_write8(m.ctx, 0xFF26, 0x80);
    const uint16_t div = m->div_counter;
    const uint32_t start = m->cycles;
    gb_tick(m.ctx, 4);
    EXPECT_EQ(m->audio_span_div, div);
    EXPECT_EQ(m->audio_span_cycles, start);
    EXPECT_EQ(m->audio_pending_cycles, 4u);
    EXPECT_GT(m->audio_span_room, 0u);
    for (int i = 0; i < 1000; i++) gb_tick(m.ctx, 4);
    EXPECT_EQ(m->audio_pending_cycles, 4004u); // samples fell due, none was made
    EXPECT_TRUE(g_sample_cycles.empty());
    gb_read8(m.ctx, 0xFF26); // any sound register access hands the span over
    EXPECT_EQ(m->audio_pending_cycles, 0u);
    EXPECT_EQ(m->audio_span_room, 0u);
    ASSERT_EQ(g_sample_cycles.size(), 4004u / 96 + 1);
    EXPECT_GT(g_sample_cycles.front(), start);
    EXPECT_LE(g_sample_cycles.back(), start + 4004);
    for (size_t i = 1; i < g_sample_cycles.size(); i++) {
        const uint32_t gap = g_sample_cycles[i] - g_sample_cycles[i - 1];
        EXPECT_TRUE(gap == 95 || gap == 96) << i << ": " << gap;
    }
    // The run loop returns with every sample handed over: the next falls
    // after its end.
    gb_run_cycles(m.ctx, 1000);
    EXPECT_EQ(m->audio_pending_cycles, 0u);
    EXPECT_LE(g_sample_cycles.back(), m->cycles);
    EXPECT_LT(m->cycles - g_sample_cycles.back(), 96u);
    zorv_force_eager_audio = 1;
    gb_tick(m.ctx, 4);
    EXPECT_EQ(m->audio_pending_cycles, 0u);
    zorv_force_eager_audio = 0;
    m->callbacks.audio_sample = nullptr;
}

// The units gb_tick steps (LCD, timer, DMA, serial) end in the same state
// however a span of time is cut into calls.
void start_everything(Machine& m) {
    for (int i = 0; i < 0x2000; i++) m->vram[i] = (uint8_t)(i * 7);
    for (int i = 0; i < 160; i++) m->wram[0x100 + i] = (uint8_t)(i * 3 + 1);
    gb_write8(m.ctx, 0xFF07, 0x05);
    gb_write8(m.ctx, 0xFF06, 0xF0);
    gb_write8(m.ctx, 0xFF01, 0x42);
    gb_write8(m.ctx, 0xFF02, 0x81);
    gb_write8(m.ctx, 0xFF42, 0x13);
    gb_write8(m.ctx, 0xFF43, 0x05);
    gb_write8(m.ctx, 0xFF46, 0xC1);
    gb_write8(m.ctx, 0xFF41, 0x78);
}

void expect_same_units(Machine& a, Machine& b) {
    EXPECT_EQ(a->cycles, b->cycles);
    EXPECT_EQ(a->frame_done, b->frame_done);
    EXPECT_EQ(a->div_counter, b->div_counter);
    EXPECT_EQ(a->tima_reload_state, b->tima_reload_state);
    EXPECT_EQ(std::memcmp(a->io, b->io, 129), 0);
    EXPECT_EQ(std::memcmp(a->oam, b->oam, 160), 0);
    EXPECT_EQ(std::memcmp(&a->dma, &b->dma, sizeof a->dma), 0);
    EXPECT_EQ(a->serial_active, b->serial_active);
    EXPECT_EQ(a->serial_cycles_remaining, b->serial_cycles_remaining);
    EXPECT_EQ(std::memcmp(a->ppu, b->ppu, sizeof(GBPpu)), 0);
}

TEST(TimeBase, UnitsAreSplitInvariant) {
    for (uint32_t model : {0u, 1u}) {
        for (bool double_speed : {false, true}) {
            if (double_speed && model == 0) continue;
            SCOPED_TRACE(model * 2 + double_speed);
            Machine whole({}, model), pieces({}, model);
            for (Machine* m : {&whole, &pieces}) {
                start_everything(*m);
                m->ctx->cgb_double_speed = double_speed;
            }
            std::mt19937 rng(77 + model);
            const uint32_t span = 3 * 70224 + 1234;
            uint32_t done = 0;
            while (done < span) {
                uint32_t n = rng() % 8 == 0 ? rng() % 3000 : rng() % 25;
                if (n > span - done) n = span - done;
                gb_tick(pieces.ctx, n);
                done += n;
            }
            gb_tick(whole.ctx, span);
            expect_same_units(whole, pieces);
        }
    }
}

// A halted CPU's jumps end where they end whatever budgets cut the time:
// each frame run whole, and run in slices of a few hundred cycles. Slices of
// whole 4-cycle steps at normal speed: a budget that ends inside a step (and
// in double speed every budget does) moves the steps that follow.
TEST(RunLoop, HaltedRunsAreSplitInvariant) {
    for (const HaltedCase& c : kHaltedCases) {
        if (c.lcd_off || c.double_speed) continue; // frames are what both runs end on
        SCOPED_TRACE(c.why);
        const BenchmarkTicks benchmark(c.benchmark_ticks);
        Machine whole({}, c.model, false, true), sliced({}, c.model, false, true);
        uint8_t joypad[2][2] = {{0x0F, 0x0F}, {0x0F, 0x0F}};
        int i = 0;
        for (Machine* m : {&whole, &sliced}) {
            m->rom = halted_program(c);
            m->load();
            m->ctx->joypad_source = joypad[i++];
        }
        std::mt19937 rng(3);
        for (int frame = 0; frame < 30; frame++) {
            if (c.presses && frame % 3 == 0) {
                halted_press(whole.ctx, joypad[0], frame % 6 == 0);
                halted_press(sliced.ctx, joypad[1], frame % 6 == 0);
            }
            gb_run_cycles(whole.ctx, 0);
            while (!sliced->frame_done) gb_run_cycles(sliced.ctx, 4 + 4 * (rng() % 200));
            for (Machine* m : {&whole, &sliced}) ppu_flush_pixels(m->ctx->ppu, m->ctx);
            ASSERT_EQ(whole->cycles, sliced->cycles) << "frame " << frame;
            ASSERT_EQ(whole->pc, sliced->pc) << "frame " << frame;
            ASSERT_EQ(whole->div_counter, sliced->div_counter) << "frame " << frame;
            ASSERT_EQ(std::memcmp(whole->io, sliced->io, 129), 0) << "frame " << frame;
            ASSERT_EQ(std::memcmp(whole->wram, sliced->wram, 0x100), 0) << "frame " << frame;
            ASSERT_EQ(std::memcmp(whole->ppu, sliced->ppu, sizeof(GBPpu)), 0) << "frame " << frame;
            ASSERT_EQ(std::memcmp(whole->apu, sliced->apu, sizeof(GBApu)), 0) << "frame " << frame;
            gb_reset_frame(whole.ctx);
            gb_reset_frame(sliced.ctx);
        }
        EXPECT_NE(whole->wram[0], 0) << "the CPU never woke";
    }
}

} // namespace
