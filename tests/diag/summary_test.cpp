// The interpreter summary at process exit: each of the instruction limit's
// stops prints it exactly once, whether the stop calls it or only the exit
// handler does.
#include <gtest/gtest.h>

#include <cstdlib>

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

} // namespace
