// The differential runner on public test ROMs and on small machines: limits,
// progress and final lines, the mismatch report, fallbacks, scripted input,
// the known differences of step granularity, and what it puts back.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/differential.h"
#include "diag_special_xlat.h"
#include "app/differential_compare.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/dispatch.h"
#include "runtime/exec_helpers.h"
#include "runtime/fallback.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "sound/apu.h"
#include "lcd/ppu.h"
#include "tests/runtime/machine.h"

namespace {

const std::string kRoms = QUENVALE_TESTROM_DIR "/blargg";

std::vector<uint8_t> read_rom(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Two machines prepared alike, as the launcher prepares them.
struct RomPair {
    std::vector<uint8_t> rom;
    GBContext* generated = nullptr;
    GBContext* interpreter = nullptr;

    explicit RomPair(const std::string& path, uint32_t model = 1) : rom(read_rom(path)) {
        GBConfig config = Quenvale__USA__default_config();
        config.model = model;
        config.cgb_compatibility_mode = 0;
        for (GBContext** c : {&generated, &interpreter}) {
            *c = gb_context_create(&config);
            gb_context_load_rom(*c, rom.data(), rom.size());
            (*c)->mbc_type = rom.at(0x147);
            gb_context_reset(*c, true);
        }
    }
    ~RomPair() {
        gb_context_destroy(generated);
        gb_context_destroy(interpreter);
    }
};

struct Outcome {
    bool ok;
    std::string err;
    GBDiffResult result;
};

Outcome run(GBContext* g, GBContext* i, const GBDiffOptions* options, bool with_result = true) {
    Outcome r{};
    testing::internal::CaptureStderr();
    r.ok = gb_run_differential(g, i, options, with_result ? &r.result : nullptr);
    r.err = testing::internal::GetCapturedStderr();
    return r;
}

GBDiffOptions options(uint64_t steps, uint64_t frames = 0, uint64_t log = 0) {
    GBDiffOptions o{};
    o.step_limit = steps;
    o.frame_limit = frames;
    o.log_interval = log;
    o.compare_memory = true;
    return o;
}

size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        out.push_back(text.substr(start, end - start));
    return out;
}

const std::string kSpecial = kRoms + "/cpu_instrs/individual/01-special.gb";

TEST(Differential, DefaultRunOnATestRom) {
    RomPair p(kSpecial);
    zorv_instruction_limit = 5; // a "--limit" must not end a differential run
    zorv_instruction_count = 3;
    Outcome r = run(p.generated, p.interpreter, nullptr, false);
    EXPECT_EQ(zorv_instruction_limit, 5u);
    EXPECT_EQ(zorv_instruction_count, 3u);
    zorv_instruction_limit = 0;
    zorv_instruction_count = 0;
    EXPECT_TRUE(r.ok) << r.err;
    std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 11u) << r.err;
    for (int k = 1; k <= 10; k++) {
        std::regex progress("\\[DIFF\\] Matched " + std::to_string(k * 1000) +
                            "/10000 steps at [0-9A-F]{3}:[0-9A-F]{4} \\(frames=[0-9]+\\)");
        EXPECT_TRUE(std::regex_match(lines[k - 1], progress)) << lines[k - 1];
    }
    EXPECT_TRUE(std::regex_match(lines[10], std::regex("\\[DIFF\\] Matched generated and interpreter execution for "
                                                       "10000 steps / [0-9]+ frames")))
        << lines[10];
    EXPECT_EQ(p.generated->pc, p.interpreter->pc);
    EXPECT_EQ(p.generated->completed_frames, p.interpreter->completed_frames);

    // The same with a result record.
    RomPair q(kSpecial);
    r = run(q.generated, q.interpreter, nullptr);
    EXPECT_TRUE(r.result.success);
    EXPECT_EQ(r.result.steps, 10000u);
    EXPECT_EQ(r.result.failed_step, 0u);
    EXPECT_EQ(r.result.address, q.generated->pc);
    EXPECT_EQ(r.result.bank, gb_resolve_rom_bank(q.generated, q.generated->pc));
    EXPECT_EQ(r.result.frames, q.generated->completed_frames);
    EXPECT_STREQ(r.result.message, "matched");
}

std::string g_serial;
void on_serial(GBContext*, uint8_t byte) {
    if (g_serial.size() < 4096) g_serial.push_back((char)byte);
}

TEST(Differential, TranslatedCodeThroughItsVerdict) {
    // 01-special translated ahead of time on the generated side, frame by
    // frame up to its verdict; every memory is compared at each frame end.
    RomPair p(kSpecial);
    p.generated->dispatch = &diag_special_dispatch_table;
    p.generated->callbacks.serial_byte = on_serial;
    g_serial.clear();
    GBDiffOptions o = options(0, 1);
    o.compare_memory = false;
    uint64_t steps = 0;
    for (int frame = 0; frame < 3000 && g_serial.find("Passed") == std::string::npos; frame++) {
        Outcome r = run(p.generated, p.interpreter, &o);
        ASSERT_TRUE(r.ok) << r.err;
        steps += r.result.steps;
        char message[GB_DIFF_MESSAGE_SIZE];
        ASSERT_TRUE(gb_diff_compare_state(p.generated, p.interpreter, true, message)) << message;
    }
    EXPECT_NE(g_serial.find("Passed"), std::string::npos) << g_serial;
    // The test's code in ROM ran translated (what it copies to RAM cannot).
    EXPECT_LT(p.generated->interpreter_instructions, p.interpreter->interpreter_instructions * 3 / 4);
    EXPECT_GT(steps, 1000000u);
}

TEST(Differential, InjectedMismatchReport) {
    RomPair p(kSpecial);
    GBDiffOptions o = options(1000, 0, 1);
    o.inject_mismatch_step = 5;
    Outcome r = run(p.generated, p.interpreter, &o);
    EXPECT_FALSE(r.ok);
    std::vector<std::string> lines = lines_of(r.err);
    ASSERT_EQ(lines.size(), 9u) << r.err;
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("\\[DIFF\\] Matched 4/1000 steps at .*"))) << lines[3];
    EXPECT_EQ(lines[4], "[DIFF] Injected mismatch at step 5");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[5], m,
                                 std::regex("\\[DIFF\\] Mismatch at step 5 before ([0-9A-F]{3}):([0-9A-F]{4}) "
                                            "opcode=([0-9A-F]{2}) ([0-9A-F]{2}) ([0-9A-F]{2})")))
        << lines[5];
    uint16_t pc = (uint16_t)std::stoul(m[2], nullptr, 16);
    EXPECT_EQ(r.result.address, pc);
    EXPECT_EQ(r.result.bank, std::stoul(m[1], nullptr, 16));
    for (int k = 0; k < 3; k++) EXPECT_EQ(std::stoul(m[3 + k], nullptr, 16), p.rom[pc + k]);
    char expected[64];
    std::snprintf(expected, sizeof expected, "a mismatch: %u != %u", p.generated->a, p.generated->a ^ 1u);
    EXPECT_EQ(lines[6], std::string("[DIFF] ") + expected);
    EXPECT_EQ(lines[7].rfind("[DIFF] Generated PC=", 0), 0u);
    EXPECT_EQ(lines[8].rfind("[DIFF] Interpreter PC=", 0), 0u);
    // The two state lines differ in A only.
    EXPECT_EQ(lines[7].substr(lines[7].find(" A=") + 5), lines[8].substr(lines[8].find(" A=") + 5));
    EXPECT_FALSE(r.result.success);
    EXPECT_EQ(r.result.steps, 4u);
    EXPECT_EQ(r.result.failed_step, 5u);
    EXPECT_STREQ(r.result.message, expected);

    // An injection beyond the limit changes nothing.
    RomPair q(kSpecial);
    o.step_limit = 100;
    o.inject_mismatch_step = 101;
    o.log_interval = 0;
    r = run(q.generated, q.interpreter, &o);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.err, "[DIFF] Matched generated and interpreter execution for 100 steps / 0 frames\n");
}

TEST(Differential, FrameAndStepLimits) {
    // Only a frame limit: the progress lines have no step limit, and the step
    // that reaches the frame limit prints none.
    RomPair p(kSpecial);
    GBDiffOptions o = options(0, 2, 1);
    Outcome r = run(p.generated, p.interpreter, &o);
    EXPECT_TRUE(r.ok);
    std::vector<std::string> lines = lines_of(r.err);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("\\[DIFF\\] Matched 1 steps at 000:0[0-9A-F]{3} \\(frames=0\\)")))
        << lines[0];
    uint64_t steps = r.result.steps;
    EXPECT_EQ(lines.size(), steps); // steps - 1 progress lines and the final line
    EXPECT_EQ(lines.back(), "[DIFF] Matched generated and interpreter execution for " + std::to_string(steps) +
                                " steps / 2 frames");
    EXPECT_EQ(r.result.frames, 2u);
    EXPECT_EQ(count_of(r.err, "(frames=2)"), 0u);

    // Both limits: the first reached ends the run.
    RomPair q(kSpecial);
    o = options(50, 2);
    r = run(q.generated, q.interpreter, &o);
    EXPECT_EQ(r.err, "[DIFF] Matched generated and interpreter execution for 50 steps / 0 frames\n");
    RomPair s(kSpecial);
    o = options(steps + 1000, 2);
    r = run(s.generated, s.interpreter, &o);
    EXPECT_EQ(r.result.steps, steps);
    // Step limit 0 and frame limit 0 are the default 10,000 steps; log 0 prints no progress.
    RomPair t(kSpecial);
    o = options(0, 0, 0);
    r = run(t.generated, t.interpreter, &o);
    EXPECT_EQ(r.result.steps, 10000u);
    EXPECT_EQ(lines_of(r.err).size(), 1u);
}

// A program that turns the LCD off for good: with only a frame limit, a
// second of frames' times without a frame passes, then each further one
// counts, so the run ends (it never did).
TEST(Differential, FrameLimitEndsARunWithTheLcdOff) {
    Machine g, i;
    for (Machine* m : {&g, &i}) {
        m->rom_code(0x150, {0xAF, 0xE0, 0x40, 0x18, 0xFE}); // XOR A; LDH [LCDC],A; JR -2
        m->ctx->pc = 0x150;
    }
    // 62 frames' times of 12-cycle jumps, counted from the machines' first
    // cycle; a step limit far beyond keeps a run that never counts finite.
    const uint64_t jumps = (62 * 70224 - 16) / 12;
    GBDiffOptions o = options(2 * jumps, 2);
    o.compare_memory = false;
    Outcome r = run(g.ctx, i.ctx, &o);
    EXPECT_TRUE(r.ok) << r.err;
    EXPECT_EQ(r.result.frames, 2u);
    EXPECT_NEAR(double(r.result.steps), double(jumps), 62.0);
    EXPECT_EQ(g->cycles, i->cycles);
}

TEST(Differential, MemoryComparisonCanBeLeftOut) {
    // A byte in a WRAM bank the test never maps differs from the start.
    GBDiffOptions o = options(200);
    RomPair p(kSpecial);
    p.interpreter->wram[7 * 4096 + 0x123] = 0x55;
    Outcome r = run(p.generated, p.interpreter, &o);
    EXPECT_FALSE(r.ok);
    EXPECT_STREQ(r.result.message, "WRAM mismatch at offset 0x7123: 00 != 55");
    EXPECT_EQ(r.result.failed_step, 1u);
    o.compare_memory = false;
    RomPair q(kSpecial);
    q.interpreter->wram[7 * 4096 + 0x123] = 0x55;
    r = run(q.generated, q.interpreter, &o);
    EXPECT_TRUE(r.ok);
}

TEST(Differential, FallbacksLoggedOrFatal) {
    // Without translated code every generated step falls back.
    RomPair p(kSpecial);
    GBDiffOptions o = options(100);
    o.fail_on_fallback = true;
    zorv_dispatch_fallback_tracking_enabled = 0;
    Outcome r = run(p.generated, p.interpreter, &o);
    EXPECT_EQ(zorv_dispatch_fallback_tracking_enabled, 0);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err, "[DIFF] generated fallback to interpreter at 000:0100\n");
    EXPECT_EQ(r.result.steps, 0u);
    EXPECT_EQ(r.result.failed_step, 1u);
    EXPECT_EQ(r.result.address, 0x0100);
    EXPECT_STREQ(r.result.message, "generated fallback to interpreter at 000:0100");
    // Not even a mismatch in the same step is reported over it.
    RomPair q(kSpecial);
    o.inject_mismatch_step = 1;
    r = run(q.generated, q.interpreter, &o);
    EXPECT_EQ(r.err, "[DIFF] Injected mismatch at step 1\n[DIFF] generated fallback to interpreter at 000:0100\n");

    // Logged: one line per change of site; code in RAM shows its bytes.
    struct Case {
        const char* why;
        std::vector<uint8_t> rom_code; // at 0150
        std::vector<uint8_t> ram_code; // at C000
        uint16_t start;
        size_t lines;
        const char* bytes_line;
    } cases[] = {
        {"one site many times", {0x18, 0xFE}, {}, 0x0150, 1, nullptr},
        {"two sites in turn", {0x00, 0x18, 0xFD}, {}, 0x0150, 20, nullptr},
        {"code in RAM", {}, {0x01, 0x34, 0x12, 0x18, 0xFB}, 0xC000, 1,
         "[DIFF] Generated fallback bytes at 000:C000: 01 34 12 18 FB 00 00 00\n"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.why);
        Machine g, i;
        for (Machine* m : {&g, &i}) {
            std::copy(t.rom_code.begin(), t.rom_code.end(), m->rom.begin() + 0x150);
            m->load();
            for (size_t k = 0; k < t.ram_code.size(); k++) m->ctx->wram[k] = t.ram_code[k];
            m->ctx->pc = t.start;
        }
        GBDiffOptions lo = options(20);
        lo.log_fallbacks = true;
        r = run(g.ctx, i.ctx, &lo);
        EXPECT_TRUE(r.ok) << r.err;
        EXPECT_EQ(count_of(r.err, "[DIFF] Generated fallback to interpreter at "), t.lines) << r.err;
        if (t.bytes_line) {
            EXPECT_NE(r.err.find("[DIFF] Generated fallback to interpreter at 000:C000\n"), std::string::npos);
            EXPECT_NE(r.err.find(t.bytes_line), std::string::npos) << r.err;
        }
    }
    EXPECT_EQ(zorv_dispatch_fallback_tracking_enabled, 0);
}

TEST(Differential, ScriptedInput) {
    // A press while both lines are selected raises the joypad interrupt on
    // both machines at the set-up, before the first step.
    Machine g, i;
    for (Machine* m : {&g, &i}) {
        m->rom[0x150] = 0x18; // JR -2
        m->rom[0x151] = 0xFE;
        m->load();
        m->ctx->pc = 0x150;
        m->ctx->io[GB_IO_P1] = 0x00;
        m->ctx->io[GB_IO_IF] = 0x00;
    }
    const uint8_t* own = g->joypad_source;
    GBDiffOptions o = options(30);
    o.input_script = "0:A:1000,C40:R:40";
    Outcome r = run(g.ctx, i.ctx, &o);
    EXPECT_TRUE(r.ok) << r.err;
    EXPECT_EQ(g->io[GB_IO_IF] & 0x10, 0x10);
    EXPECT_EQ(i->io[GB_IO_IF] & 0x10, 0x10);
    EXPECT_EQ(g->last_joypad, 0xFE); // A held; R released again
    EXPECT_EQ(g->joypad_source, own);
    EXPECT_EQ(i->joypad_source, own);

    // A bad script refuses the run before anything is touched.
    uint32_t cycles = g->cycles;
    o.input_script = "0:A:1,5:A:0";
    r = run(g.ctx, i.ctx, &o);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err, "[DIFF] invalid input script token: 5\n");
    EXPECT_STREQ(r.result.message, "invalid input script token: 5");
    EXPECT_EQ(r.result.failed_step, 0u);
    EXPECT_EQ(g->cycles, cycles);
    EXPECT_EQ(i->cycles, cycles);
}

// Translated code for two instructions at 0150: LD B,B (which, like every
// translation, stops at the breakpoint before its 4 T-cycles) and JR -3.
void translated_page_01(GBContext* ctx, uint16_t pc, uint16_t bank) {
    if (pc == 0x0150) {
        ctx->pc = 0x0151;
        if (zorv_test_breakpoint_enabled == 1) {
            ctx->stopped = 1;
            return;
        }
        gb_tick(ctx, 4);
        return;
    }
    if (pc == 0x0151) {
        zorv_timed_jump(ctx, 0x0150, 12);
        return;
    }
    zorv_execute_dispatch_fallback(ctx, bank, pc, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
}

TEST(Differential, TestBreakpointTimingIsNoMismatch) {
    GBDispatchTable table{};
    table.pages[0x01] = translated_page_01;
    auto prepare = [&](Machine& g, Machine& i) {
        for (Machine* m : {&g, &i}) {
            m->rom[0x150] = 0x40; // LD B,B
            m->rom[0x151] = 0x18; // JR -3
            m->rom[0x152] = 0xFD;
            m->load();
            m->ctx->pc = 0x150;
        }
        g->dispatch = &table;
    };
    zorv_test_breakpoint_enabled = 1;
    {
        // Stepped by hand the two sides part at the breakpoint.
        Machine g, i;
        prepare(g, i);
        gb_debug_step(g.ctx, 0);
        gb_debug_step(i.ctx, 1);
        EXPECT_EQ(i->cycles - g->cycles, 4u);
    }
    Machine g, i;
    prepare(g, i);
    GBDiffOptions o = options(40);
    o.fail_on_fallback = true; // the translation covers the whole loop
    Outcome r = run(g.ctx, i.ctx, &o);
    EXPECT_TRUE(r.ok) << r.err;
    EXPECT_EQ(zorv_test_breakpoint_enabled, 1);
    zorv_test_breakpoint_enabled = 0;
}

TEST(Differential, WaitLoopTakenInSmallerStepsIsCaughtUp) {
    // DEC A; JR NZ,-3; RET at FF86 with A = 3 and a return address on the stack.
    Machine g, i;
    for (Machine* m : {&g, &i}) {
        const uint8_t loop[] = {0x3D, 0x20, 0xFD, 0xC9};
        for (int k = 0; k < 4; k++) m->ctx->hram[6 + k] = loop[k];
        m->ctx->pc = 0xFF86;
        m->ctx->a = 3;
        m->ctx->sp = 0xDFF0;
        m->ctx->wram[0x1FF0] = 0x50;
        m->ctx->wram[0x1FF1] = 0x01;
    }
    gb_debug_step(g.ctx, 0); // the executor: the whole loop and its RET
    EXPECT_EQ(g->pc, 0x0150);
    // An interpreter that took only the first DEC A.
    i->single_step = 1;
    ASSERT_TRUE(zorv_execute_ram_stub_opcode(i.ctx, 0xFF86, 0x3D));
    i->single_step = 0;
    EXPECT_EQ(i->pc, 0xFF87);
    EXPECT_EQ(gb_diff_align_wait_loop(g.ctx, i.ctx, 0xFF86, 4), 2u);
    char message[GB_DIFF_MESSAGE_SIZE];
    EXPECT_TRUE(gb_diff_compare_state(g.ctx, i.ctx, true, message)) << message;
    // Machines that agree are left alone, and so is anything outside a loop.
    EXPECT_EQ(gb_diff_align_wait_loop(g.ctx, i.ctx, 0xFF86, 4), 0u);
    EXPECT_EQ(gb_diff_align_wait_loop(g.ctx, i.ctx, 0x0150, 0), 0u);
}

// The comparison of what was written against the walk of every memory: runs
// alike but for one difference that arises mid-run, through each path that
// writes a memory or in a unit's own state, end at the same step with the
// same report either way.
const std::string kWriters = DIAG_WRITERS_ROM;

struct Verdict {
    Outcome outcome;
    uint64_t at = 0; // steps before the run that found it
};

void expect_same(const Verdict& whole, const Verdict& written, const char* region, bool later = true) {
    const GBDiffResult& a = whole.outcome.result;
    const GBDiffResult& b = written.outcome.result;
    EXPECT_FALSE(a.success);
    EXPECT_EQ(std::string(a.message).rfind(region, 0), 0u) << a.message;
    if (later) EXPECT_GT(a.failed_step, 1u) << "found by the first step's whole comparison only";
    else EXPECT_EQ(a.failed_step, 1u);
    EXPECT_EQ(whole.at, written.at);
    EXPECT_EQ(b.success, a.success);
    EXPECT_EQ(b.failed_step, a.failed_step);
    EXPECT_EQ(b.address, a.address);
    EXPECT_EQ(b.bank, a.bank);
    EXPECT_STREQ(b.message, a.message);
    EXPECT_EQ(written.outcome.err, whole.outcome.err);
}

TEST(Differential, WrittenMemoriesFoundAsByTheWholeWalk) {
    // A byte of the interpreter's ROM copy that only one path carries into
    // memory: the immediate of its `ld [hl], n` or a DMA source.
    struct Case {
        const char* why;
        int immediate;   // the n of the path's `ld [hl], n`, or
        uint16_t source; // a byte the DMA copies
        const char* region;
    } cases[] = {
        {"work RAM bank 3", 0xA1, 0, "WRAM mismatch at offset 0x3"},
        {"work RAM bank 7 through the echo", 0xA2, 0, "WRAM mismatch at offset 0x7"},
        {"work RAM bank 0", 0xA3, 0, "WRAM mismatch at offset 0x2"},
        {"VRAM bank 1", 0xA4, 0, "VRAM mismatch at offset 0x21"},
        {"VRAM bank 0", 0xA5, 0, "VRAM mismatch at offset 0x"},
        {"cartridge RAM bank 2", 0xA6, 0, "ERAM mismatch at offset 0x43"},
        {"cartridge RAM bank 0", 0xA7, 0, "ERAM mismatch at offset 0x1F"},
        {"OAM", 0xA8, 0, "OAM mismatch"},
        {"HRAM", 0xA9, 0, "HRAM mismatch at offset 0x40"},
        {"OAM DMA", -1, 0x3F05, "OAM mismatch at offset 0x5"},
        {"general HDMA", -1, 0x3E03, "VRAM mismatch at offset 0x8"},
        {"HBlank HDMA", -1, 0x3D07, "VRAM mismatch at offset 0x10"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.why);
        Verdict v[2];
        for (int full = 0; full < 2; full++) {
            RomPair p(kWriters);
            uint64_t at = t.source;
            if (t.immediate >= 0) {
                const uint8_t pattern[2] = {0x36, (uint8_t)t.immediate};
                auto found = std::search(p.rom.begin(), p.rom.end(), pattern, pattern + 2);
                ASSERT_NE(found, p.rom.end());
                ASSERT_EQ(std::search(found + 1, p.rom.end(), pattern, pattern + 2), p.rom.end());
                at = (uint64_t)(found - p.rom.begin()) + 1;
            }
            p.interpreter->rom[at] ^= 0x10;
            GBDiffOptions o = options(400000);
            o.full_compare = full;
            v[full].outcome = run(p.generated, p.interpreter, &o);
        }
        expect_same(v[1], v[0], t.region);
    }
}

// Both machines of a pair stepped as the runner steps them, until `ready`.
template <class Ready> uint64_t advance(RomPair& p, Ready ready, uint64_t limit) {
    uint64_t n = 0;
    for (; n < limit && !ready(p.interpreter); n++) {
        gb_debug_step(p.generated, 0);
        gb_debug_step(p.interpreter, 1);
        for (GBContext* c : {p.generated, p.interpreter}) {
            gb_sync(c);
            zorv_audio_sync(c);
        }
        if (p.generated->frame_done) {
            gb_reset_frame(p.generated);
            gb_reset_frame(p.interpreter);
        }
    }
    return n;
}

TEST(Differential, UnitStateFoundAsByTheWholeWalk) {
    // A part of a unit that no comparison reads, changed between runs in the
    // interpreter only: what it makes differ later is found where the walk
    // finds it. Memories changed by hand between runs are found by the first
    // step, which reads everything.
    struct Case {
        const char* why;
        bool (*ready)(GBContext*);
        void (*change)(GBContext*);
        const char* region;
        bool later; // found after the first step
    } cases[] = {
        {"the LCD drops the sprites of the line it draws",
         [](GBContext* c) { return c->ppu->mode == 3 && c->ppu->sprites > 0 && c->ppu->pixel_x < 8; },
         [](GBContext* c) { c->ppu->sprites = 0; }, "PPU framebuffer mismatch", true},
        {"a sound channel's volume",
         [](GBContext* c) { return c->apu->ch1_enabled && c->apu->ch1_volume > 4; },
         [](GBContext* c) { c->apu->ch1_volume -= 3; }, "audio sample mismatch", true},
        {"the timer's reload, due at once", [](GBContext* c) { return c->io[GB_IO_TIMA] < 0x80; },
         [](GBContext* c) { c->tima_reload_state = 4; }, "IO mismatch at offset 0xF", false},
        {"work RAM by hand", [](GBContext*) { return true; }, [](GBContext* c) { c->wram[5 * 4096 + 9] ^= 1; },
         "WRAM mismatch at offset 0x5009", false},
        {"the ARGB picture by hand", [](GBContext*) { return true; },
         [](GBContext* c) { c->ppu->rgb_framebuffer[777] ^= 1; }, "PPU RGB framebuffer mismatch at offset 0xC24",
         false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.why);
        Verdict v[2];
        for (int full = 0; full < 2; full++) {
            RomPair p(kWriters);
            v[full].at = advance(p, t.ready, 300000);
            ASSERT_TRUE(t.ready(p.interpreter));
            t.change(p.interpreter);
            GBDiffOptions o = options(300000);
            o.full_compare = full;
            v[full].outcome = run(p.generated, p.interpreter, &o);
        }
        expect_same(v[1], v[0], t.region, t.later);
    }
}

} // namespace
