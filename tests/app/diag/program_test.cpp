// The program's differential mode as a user runs it, the LCD trace's frame
// window from the environment, and the interpreter summary on every way a
// run can end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/app/process.h"

namespace {

const std::string kCpuInstrs = QUENVALE_TESTROM_DIR "/blargg/cpu_instrs/cpu_instrs.gb";

// The search resumes one character after each hit, not after the whole match, so overlapping
// occurrences count separately: "aa" is found twice in "aaa".
size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// One run of the program. Each string in err_has must occur somewhere in its stderr and none in
// err_lacks may; exit_code is 1 for a mismatch or a refused input script, 0 for the rest.
struct Case {
    const char* why;
    std::vector<std::string> args;
    int exit_code;
    std::vector<std::string> err_has;
    std::vector<std::string> err_lacks = {};
};

// The built-in image runs in both machines: translated and interpreted.
TEST(DifferentialProgram, OptionsAndVerdicts) {
    // With progress every 1000 steps, 3000 steps give a line at 1000 and one at 3000. A bare
    // --differential stands for 10000 steps, but --differential-frames alone drops that limit, so
    // the frames-only row expects "Matched 1000 steps" with no total and rejects "/10000 steps".
    const Case cases[] = {
        {"a match", {"--differential", "3000"}, 0,
         {"[DIFF] Matched 1000/3000 steps at ", "[DIFF] Matched 3000/3000 steps at ",
          "[DIFF] Matched generated and interpreter execution for 3000 steps / 0 frames\n"}},
        {"an injected mismatch", {"--differential", "3000", "--differential-inject-mismatch", "5"}, 1,
         {"[DIFF] Injected mismatch at step 5\n", "[DIFF] Mismatch at step 5 before 000:0", "[DIFF] a mismatch: ",
          "\n[DIFF] Generated PC=", "\n[DIFF] Interpreter PC="},
         {"[DIFF] Matched generated"}},
        {"frames only: no step limit", {"--differential", "--differential-frames", "2"}, 0,
         {"[DIFF] Matched 1000 steps at ", " steps / 2 frames\n"}, {"/10000 steps"}},
        {"no progress lines", {"--differential", "2500", "--differential-log", "0"}, 0,
         {"[DIFF] Matched generated and interpreter execution for 2500 steps / 0 frames\n"}, {"[DIFF] Matched 1000"}},
        {"without memories", {"--differential", "500", "--differential-no-memory"}, 0,
         {"for 500 steps / 0 frames\n"}},
        {"every memory at every step, the same report",
         {"--differential", "3000", "--differential-inject-mismatch", "5", "--differential-full-compare"}, 1,
         {"[DIFF] Injected mismatch at step 5\n", "[DIFF] Mismatch at step 5 before 000:0", "[DIFF] a mismatch: "}},
        {"all translated: no fallback to fail on or log",
         {"--differential", "500", "--differential-fail-on-fallback", "--differential-log-fallbacks"}, 0,
         {"for 500 steps / 0 frames\n"}, {"fallback"}},
        {"the instruction limit does not apply", {"--differential", "500", "--limit", "20"}, 0,
         {"for 500 steps / 0 frames\n"}, {"LIMIT", "limit reached"}},
        {"a periodic token the host accepts is refused here", {"--differential", "500", "--input", "P0-100/10:A:5"}, 1,
         {"[DIFF] invalid input script token: P0-100/10\n"}, {"[DIFF] Matched"}},
        {"scripted input", {"--differential", "500", "--input", "0:A:3,C100:UR:400"}, 0,
         {"for 500 steps / 0 frames\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new folder for each case, removed at the end of the iteration, so no save or trace of
        // one run can reach the next.
        TempDir dir;
        ProcessResult r = run_program(c.args, {}, dir.path);
        // A killed run has no exit code of its own to compare. ASSERT leaves the whole test here,
        // so the cases after a hang are not run.
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
        // Each search starts at the beginning of stderr, so the order of the strings in a row is
        // not checked. The full stderr goes into the failure message because the folder is gone
        // afterwards.
        for (const std::string& s : c.err_has) EXPECT_NE(r.err.find(s), std::string::npos) << s << "\n" << r.err;
        for (const std::string& s : c.err_lacks) EXPECT_EQ(r.err.find(s), std::string::npos) << s << "\n" << r.err;
    }
}

TEST(DifferentialProgram, OnlyTheTranslatedMachineTraces) {
    // The start-up's first ten instructions, one dispatcher pass each; the
    // interpreter's session and jump lines would be mixed in otherwise.
    TempDir dir;
    // Both file names are relative: run_program changes the child's directory to dir.path, so that
    // is where the traces land and where read_file looks for them.
    ProcessResult r = run_program({"--differential", "10", "--trace-entries", "entries.txt"},
                                  {{"ZORV_PPU_TRACE", "lcd.txt"}}, dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    // Exactly one announcement for each trace: if the second machine opened them as well, the
    // count would be 2.
    EXPECT_EQ(count_of(r.err, "[ZORV] Tracing entry points to entries.txt"), 1u) << r.err;
    EXPECT_EQ(count_of(r.err, "[ZORV] Tracing PPU state to lcd.txt"), 1u) << r.err;
    // The whole file is compared, so ten steps must leave exactly ten lines, and one extra line
    // from the interpreter's side fails the test.
    EXPECT_EQ(read_file(dir.path / "entries.txt"),
              "0:0100\n0:0101\n0:0150\n0:0151\n0:0152\n0:0154\n0:0156\n0:0158\n0:0159\n0:015b\n");
}

// The LCD trace's frame window comes from the environment, as "n" or "first-last".
TEST(TraceProgram, FrameWindowFromTheEnvironment) {
    // A lone number is a window of one frame, so "4" has first and last both 4.
    const struct {
        const char* frames;
        unsigned first, last;
    } cases[] = {{"2-3", 2, 3}, {"4", 4, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frames);
        TempDir dir;
        // Six frames run past the end of both windows (3 and 4), so the last frame in the trace is
        // set by the window and not by the end of the run.
        ProcessResult r = run_program({"--headless", "--limit-frames", "6"},
                                      {{"QUENVALE_ROM", kCpuInstrs.c_str()},
                                       {"ZORV_PPU_TRACE", "lcd.txt"},
                                       {"ZORV_PPU_TRACE_FRAMES", c.frames}},
                                      dir.path);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        // The program reports a range even for a single frame, so "4" is expected as "(frames
        // 4-4)".
        const std::string window = std::to_string(c.first) + "-" + std::to_string(c.last);
        EXPECT_NE(r.err.find("[ZORV] Tracing PPU state to lcd.txt (frames " + window + ")"), std::string::npos)
            << r.err;
        const std::string trace = read_file(dir.path / "lcd.txt");
        std::set<unsigned> seen;
        // " frame=" is seven characters long, so at + 7 is the first digit. The slice of 12 may
        // reach into the next field, but stoul stops at the first character that is not a digit.
        // The leading space keeps out longer field names that end in "frame=".
        for (size_t at = trace.find(" frame="); at != std::string::npos; at = trace.find(" frame=", at + 1))
            seen.insert(unsigned(std::stoul(trace.substr(at + 7, 12))));
        // The lines below dereference begin() and rbegin(), which is undefined on an empty set, so
        // this has to be an ASSERT.
        ASSERT_FALSE(seen.empty());
        // The set is sorted, so these are the lowest and highest frames traced. Gaps between them
        // would not be noticed.
        EXPECT_EQ(*seen.begin(), c.first);
        EXPECT_EQ(*seen.rbegin(), c.last);
    }
}

// Fourteen runs in all: two that end at a frame limit and twelve that stop at instruction limits 1
// to 12. Each must print the inventory line once and exit with 0.
TEST(InterpreterSummary, PrintedOnceHoweverTheRunEnds) {
    struct Run {
        const char* why;
        std::vector<std::string> args;
    };
    std::vector<Run> runs = {
        {"benchmark loop end", {"--benchmark", "--limit-frames", "3"}},
        {"interactive loop end", {"--headless", "--limit-frames", "3"}},
    };
    // From the first step on, instruction limits land in the run loop's step
    // or a tick (both print "Instruction limit reached") and in an
    // interpreted instruction ("[LIMIT]"); each stop calls the summary itself.
    std::vector<std::string> limits;
    // Twelve limits in a row make the stop fall at different places in the program; the checks
    // after the loop require that both kinds of stop message turned up.
    for (int n = 1; n <= 12; n++) limits.push_back(std::to_string(n));
    for (const std::string& n : limits) runs.push_back({"instruction limit", {"--headless", "--limit", n}});
    size_t tick_stops = 0, tagged_stops = 0;
    for (const Run& run : runs) {
        // The last word is still the limit here, as in "instruction limit 7"; the report option is
        // added later, and to a copy.
        SCOPED_TRACE(std::string(run.why) + " " + run.args.back());
        TempDir dir;
        std::vector<std::string> args = run.args;
        args.push_back("--report-interpreter-hotspots");
        ProcessResult r = run_program(args, {{"QUENVALE_ROM", kCpuInstrs.c_str()}}, dir.path);
        ASSERT_FALSE(r.timed_out);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(count_of(r.err, "[INTERP] Fallback inventory: "), 1u) << r.err;
        // The summary has a long form and a short one. The sum must be 1, so a run that prints
        // both fails just like a run that prints neither.
        EXPECT_EQ(count_of(r.err, "[INTERP] Summary: ") + count_of(r.err, "[INTERP] No interpreter fallback recorded."),
                  1u)
            << r.err;
        // The two stop messages go to different streams: the untagged one to stdout, the tagged
        // one to stderr.
        tick_stops += count_of(r.out, "Instruction limit reached (");
        tagged_stops += count_of(r.err, "[LIMIT] Reached instruction limit ");
    }
    EXPECT_GT(tick_stops, 0u);
    EXPECT_GT(tagged_stops, 0u);
    // The total must be 12, which is one message for each instruction-limited run and none for the
    // two frame-limited ones.
    EXPECT_EQ(tick_stops + tagged_stops, limits.size());
}

} // namespace
