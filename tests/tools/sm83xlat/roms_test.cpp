// Public test ROMs translated by the discovery mode, with name prefixes of
// their own: each passes with its translations attached, and runs from
// reset to its verdict in lockstep with the interpreter without a mismatch.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "cpu_instrs_xlat.h"
#include "instr_timing_xlat.h"
#include "mem_timing_xlat.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

std::map<const GBContext*, std::string> g_serial;

void on_serial(GBContext* ctx, uint8_t byte) {
    std::string& s = g_serial[ctx];
    if (s.size() < 65536) s.push_back(char(byte));
}

enum class Verdict { none, passed, failed };

Verdict verdict(const GBContext* ctx) {
    const std::string& s = g_serial[ctx];
    if (s.find("Passed") != std::string::npos) return Verdict::passed;
    if (s.find("Failed") != std::string::npos) return Verdict::failed;
    return Verdict::none;
}

struct Rom {
    const char* name;
    gbx::Image image;
    uint64_t max_cycles; // well past the verdict
};

const Rom kCpuInstrs{"cpu_instrs", {&cpu_instrs_dispatch_table, cpu_instrs_source_image, cpu_instrs_source_image_size},
                     300'000'000};
const Rom kInstrTiming{"instr_timing",
                       {&instr_timing_dispatch_table, instr_timing_source_image, instr_timing_source_image_size},
                       40'000'000};
const Rom kMemTiming{"mem_timing", {&mem_timing_dispatch_table, mem_timing_source_image, mem_timing_source_image_size},
                     40'000'000};

GBContext* start(const Rom& rom, uint32_t model, bool translated) {
    GBContext* ctx = gbx::make_context(rom.image, model, translated);
    ctx->callbacks.serial_byte = on_serial;
    g_serial[ctx].clear();
    return ctx;
}

// At full speed through the run loop, translations attached.
void run_translated(const Rom& rom, uint32_t model) {
    GBContext* ctx = start(rom, model, true);
    while (verdict(ctx) == Verdict::none && ctx->total_cycles < rom.max_cycles) {
        gb_run_cycles(ctx, 70224);
        if (ctx->frame_done) gb_reset_frame(ctx);
    }
    EXPECT_EQ(verdict(ctx), Verdict::passed) << rom.name << " model " << model << ":\n" << g_serial[ctx];
    gb_context_destroy(ctx);
}

// Two machines stepped together and compared after every step.
void run_lockstep(const Rom& rom, uint32_t model) {
    GBContext* t = start(rom, model, true);
    GBContext* i = start(rom, model, false);
    uint64_t steps = 0;
    std::string diff;
    while (verdict(t) == Verdict::none && t->total_cycles < rom.max_cycles) {
        diff = gbx::lockstep_step(t, i);
        steps++;
        if (!diff.empty()) break;
        if (t->frame_done) {
            gb_reset_frame(t);
            gb_reset_frame(i);
        }
    }
    EXPECT_EQ(diff, "") << rom.name << " model " << model << ", step " << steps;
    EXPECT_EQ(verdict(t), Verdict::passed) << rom.name << " model " << model << ":\n" << g_serial[t];
    EXPECT_EQ(g_serial[t], g_serial[i]);
    gb_context_destroy(t);
    gb_context_destroy(i);
}

TEST(XlatRomsTranslated, CpuInstrs) {
    run_translated(kCpuInstrs, 0);
    run_translated(kCpuInstrs, 1);
}
TEST(XlatRomsTranslated, InstrTiming) {
    run_translated(kInstrTiming, 0);
    run_translated(kInstrTiming, 1);
}
TEST(XlatRomsTranslated, MemTiming) {
    run_translated(kMemTiming, 0);
    run_translated(kMemTiming, 1);
}

TEST(XlatRomsLockstep, CpuInstrsDmg) { run_lockstep(kCpuInstrs, 0); }
TEST(XlatRomsLockstep, InstrTimingDmg) { run_lockstep(kInstrTiming, 0); }
TEST(XlatRomsLockstep, InstrTimingCgb) { run_lockstep(kInstrTiming, 1); }
TEST(XlatRomsLockstep, MemTimingDmg) { run_lockstep(kMemTiming, 0); }
TEST(XlatRomsLockstep, MemTimingCgb) { run_lockstep(kMemTiming, 1); }

// Benchmark ticks with translations attached, at normal speed: the LCD unit
// may lag where nothing it does is seen, yet translated code's cheap reads of
// its registers see it where the rule has it. The reference machine has an
// LCD trace open, which takes the rule call by call. Instruction by
// instruction, then slices of every length.
TEST(XlatRomsBenchmark, TranslatedReadsSeeTheRulesLcd) {
    zorv_benchmark_fast_tick_enabled = 1;
    for (const Rom* rom : {&kCpuInstrs, &kInstrTiming}) {
        SCOPED_TRACE(rom->name);
        GBContext* quick = start(*rom, 0, true);
        GBContext* ruled = start(*rom, 0, true);
        std::FILE* trace = std::tmpfile();
        ruled->ppu_trace_file = trace;
        const auto compare = [&] {
            gbx::settle(quick);
            gbx::settle(ruled);
            return gbx::compare_machines(quick, ruled);
        };
        std::string diff;
        for (int step = 0; step < 200000 && diff.empty(); step++) {
            gb_debug_step(quick, 0);
            gb_debug_step(ruled, 0);
            diff = compare();
            if (!diff.empty()) diff = "step " + std::to_string(step) + ": " + diff;
            for (GBContext* c : {quick, ruled})
                if (c->frame_done) gb_reset_frame(c);
        }
        for (int slice = 0; slice < 400 && diff.empty() && verdict(quick) == Verdict::none; slice++) {
            for (GBContext* c : {quick, ruled}) {
                gb_run_cycles(c, slice % 3 ? 70224 : 1 + 997u * slice % 9000);
                if (c->frame_done) gb_reset_frame(c);
            }
            diff = compare();
            if (!diff.empty()) diff = "slice " + std::to_string(slice) + ": " + diff;
        }
        EXPECT_EQ(diff, "");
        EXPECT_EQ(g_serial[quick], g_serial[ruled]);
        ruled->ppu_trace_file = nullptr;
        std::fclose(trace);
        gb_context_destroy(quick);
        gb_context_destroy(ruled);
    }
    zorv_benchmark_fast_tick_enabled = 0;
}

} // namespace
