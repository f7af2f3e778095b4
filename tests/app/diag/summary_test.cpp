// The interpreter summary at process exit: each of the instruction limit's
// stops prints it exactly once, whether the stop calls it or only the exit
// handler does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "runtime/dispatch.h"
#include "runtime/fallback.h"
#include "runtime/interpreter.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "tests/runtime/machine.h"

namespace {

enum class Stop { dispatch, interpreter, tick };

// Arms the summary as the launcher does, then runs into the limit.
[[noreturn]] void run_into_limit(Stop stop) {
    static Machine m;
    zorv_interpreter_summary_ctx = m.ctx;
    zorv_interpreter_summary_enabled = 1;
    zorv_interpreter_summary_limit = 8;
    zorv_instruction_limit_callback = zorv_flush_interpreter_summary;
    std::atexit(zorv_flush_interpreter_summary);
    zorv_instruction_limit = 1;
    switch (stop) {
    case Stop::dispatch:
        zorv_instruction_count = 1; // reached before the dispatcher's pass
        gb_dispatch(m.ctx, 0x0100);
        break;
    case Stop::interpreter:
        zorv_instruction_count = 1;
        gb_interpret(m.ctx, 0x0100);
        break;
    case Stop::tick:
        zorv_instruction_count = 0;
        gb_tick(m.ctx, 4);
        break;
    }
    std::abort();
}

TEST(InterpreterSummaryDeathTest, OnceAtEveryLimitStop) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const char* summary = "\\[INTERP\\] Fallback inventory: sites=0 dropped=0 complete=yes\n"
                          "\\[INTERP\\] No interpreter fallback recorded\\.\n$";
    const std::string tagged = std::string("^\\[LIMIT\\] Reached instruction limit 1\n") + summary;
    EXPECT_EXIT(run_into_limit(Stop::dispatch), testing::ExitedWithCode(0), tagged);
    EXPECT_EXIT(run_into_limit(Stop::interpreter), testing::ExitedWithCode(0), tagged);
    EXPECT_EXIT(run_into_limit(Stop::tick), testing::ExitedWithCode(0), std::string("^") + summary);
}

std::string summary_of(GBContext* ctx) {
    zorv_interpreter_summary_ctx = ctx;
    zorv_interpreter_summary_enabled = 1;
    testing::internal::CaptureStderr();
    zorv_flush_interpreter_summary();
    return testing::internal::GetCapturedStderr();
}

TEST(InterpreterSummary, WithoutTrackingAndWithACoverageGap) {
    // Untracked fallbacks still run and count as sessions and hotspots, but
    // leave no site and no per-frame record.
    Machine m;
    m->single_step = 1;
    zorv_dispatch_fallback_tracking_enabled = 0;
    for (int i = 0; i < 3; i++) zorv_execute_dispatch_fallback(m.ctx, 0, 0x0100, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
    EXPECT_EQ(m->fallback_site_count, 0);
    EXPECT_EQ(m->frame_fallbacks, 0u);
    EXPECT_EQ(m->frame_first_fallback_address, 0);
    EXPECT_EQ(m->fallback_in_step, 0);
    EXPECT_EQ(m->interpreter_entries, 3u);
    EXPECT_TRUE(m->hotspots[0].used);
    m->coverage_gap = 1;
    m->coverage_gap_opcode = 0xDD;
    m->coverage_gap_bank = 3;
    m->coverage_gap_address = 0x4000;
    EXPECT_EQ(summary_of(m.ctx), "[INTERP] Fallback inventory: sites=0 dropped=0 complete=yes\n"
                                 "[INTERP] Summary: fallbacks=0 interpreter_entries=3 interpreter_instructions=3 "
                                 "interpreter_cycles=12\n"
                                 "[INTERP] Hotspot #1 000:0100 entries=3 instructions=3 cycles=12 last_frame=1\n"
                                 "[INTERP] Coverage gap: opcode=DD at 003:4000\n");
    // A gap alone is enough for the long form.
    Machine n;
    n->coverage_gap = 1;
    EXPECT_EQ(summary_of(n.ctx), "[INTERP] Fallback inventory: sites=0 dropped=0 complete=yes\n"
                                 "[INTERP] Summary: fallbacks=0 interpreter_entries=0 interpreter_instructions=0 "
                                 "interpreter_cycles=0\n"
                                 "[INTERP] Coverage gap: opcode=00 at 000:0000\n");
}

} // namespace
