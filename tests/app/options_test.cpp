/*
 * Checks how command-line words become launch settings. A helper puts a program name in front of
 * the words, runs the parser and returns the filled options, which the tests then inspect field by
 * field. The number readers and the scan for the log path are called directly, without a full
 * parse. The cases centre on odd input: missing arguments, stray words, repeated options, and
 * numbers that are malformed or out of range.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "app/options.h"

namespace {

GBLaunchOptions parse(std::vector<std::string> words) {
    // Settings point into the argument vector, which lives for the whole run.
    static std::list<std::vector<std::string>> alive;
    // A list does not move its elements as it grows, so pointers held by options from earlier
    // calls stay valid, even to short strings stored inside the string object itself.
    alive.push_back(std::move(words));
    std::vector<char*> argv{const_cast<char*>("quenvale")};
    for (std::string& w : alive.back()) argv.push_back(w.data());
    GBLaunchOptions o;
    EXPECT_TRUE(gb_parse_launch_options(int(argv.size()), argv.data(), &o, false));
    return o;
}

TEST(Options, NumbersAreReadForgivingly) {
    struct U64Case {
        const char* text;
        uint64_t value;
    } u64[] = {{"12", 12}, {"  12abc", 12}, {"abc", 0}, {"", 0}, {"-1", UINT64_MAX},
               {"99999999999999999999", UINT64_MAX}};
    // A leading number counts and what follows it is ignored; with no digits the result is 0. A
    // minus sign wraps around, while a value too large stops at the maximum.
    for (const auto& c : u64) EXPECT_EQ(gb_option_u64(c.text), c.value) << '"' << c.text << '"';
    struct U32Case {
        const char* text;
        uint32_t value;
    } u32[] = {{"8", 8}, {"-1", 0xFFFFFFFFu}, {"-5", 0xFFFFFFFBu}, {"5000000000", 0xFFFFFFFFu}, {"x", 0}};
    // 5000000000 is held at the 32-bit maximum, where cutting off the high bits would give
    // 705032704. "-5" wraps to 2^32 - 5, which is 0xFFFFFFFB.
    for (const auto& c : u32) EXPECT_EQ(gb_option_u32(c.text), c.value) << '"' << c.text << '"';
    EXPECT_DOUBLE_EQ(gb_option_double("2.5ms"), 2.5);
    EXPECT_DOUBLE_EQ(gb_option_double("-2"), -2.0);
}

TEST(Options, RtcTimeMustBeAWholeNumber) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {{"0", true}, {"1700000000", true}, {"12x", false}, {"", false}, {" 5", false},
                 {"-5", false}, {"18446744073709551616", false}};
    // Unlike the forgiving readers, this one refuses trailing letters, a leading space, a sign and
    // empty text. The last case is 2^64, one more than 64 bits can hold.
    for (const auto& c : cases) {
        uint64_t v = 99;
        EXPECT_EQ(gb_option_strict_u64(c.text, &v), c.ok) << '"' << c.text << '"';
    }
}

TEST(Options, DifferentialCountAndStepLimit) {
    struct Case {
        std::vector<std::string> words;
        uint64_t steps, frames;
        bool benchmark;
    } cases[] = {
        {{"--differential", "500"}, 500, 0, false},
        {{"--differential", "--benchmark"}, 10000, 0, true},
        {{"--differential", "--differential-frames", "3"}, 0, 3, false},
        {{"--differential", "20", "--differential-frames", "3"}, 20, 3, false},
        {{"--differential"}, 10000, 0, false},
    };
    // The count is optional: --benchmark after --differential is not taken for it, so the default
    // 10000 stays and benchmark is still set. A frame limit without a count gives 0, no step
    // limit.
    for (const Case& c : cases) {
        GBLaunchOptions o = parse(c.words);
        EXPECT_TRUE(o.differential);
        EXPECT_EQ(gb_differential_step_limit(o), c.steps) << c.words.size();
        EXPECT_EQ(o.differential_frames, c.frames);
        EXPECT_EQ(o.benchmark, c.benchmark);
    }
}

TEST(Options, LastWordArgumentsStrayWordsAndRepeats) {
    GBLaunchOptions o = parse({"--limit-frames"});
    EXPECT_EQ(o.frame_limit, 0u) << "an option without its argument is ignored";
    o = parse({"--headless", "--dump-state"});
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dump_state, nullptr);
    // The misspelt option is a stray word and so is the 7 after it; of the two valid ones, 9 comes
    // last.
    o = parse({"rom.gb", "--limt-frames", "7", "--limit-frames", "4", "--limit-frames", "9"});
    EXPECT_EQ(o.frame_limit, 9u) << "stray words ignored, the later occurrence wins";
    o = parse({"--smooth-lcd-transitions", "--no-smooth-lcd-transitions"});
    EXPECT_EQ(o.smooth_lcd, GBSmoothLcdOption::off);
    o = parse({"--log-file", "--benchmark"});
    EXPECT_FALSE(o.benchmark) << "the log path is consumed, even when it looks like an option";
    o = parse({"--model", "cgb", "--native-presentation", "native", "--debug-audio-seconds", "3",
               "--interpreter-hotspot-limit", "20", "--log-slow-vsync", "0.5"});
    EXPECT_STREQ(o.model, "cgb");
    EXPECT_EQ(o.native_presentation, 1);
    EXPECT_EQ(o.debug_audio_seconds, 3u);
    EXPECT_EQ(o.interpreter_hotspot_limit, 20u);
    EXPECT_DOUBLE_EQ(o.log_slow_vsync_ms, 0.5);
}

TEST(Options, LogFileScan) {
    struct Case {
        std::vector<std::string> words;
        const char* expected;
    } cases[] = {
        {{"--log-file", "A", "--log-file", "B"}, "B"},
        {{"--log-file", "A", "--log-file"}, "A"},
        {{"--log-file"}, nullptr},
        {{"--log-file", ""}, ""},
        {{"--headless"}, nullptr},
    };
    // A final --log-file without a path does not undo the earlier "A", and an empty path is still
    // a path, not the null that means none was given.
    for (Case& c : cases) {
        std::vector<char*> argv{const_cast<char*>("quenvale")};
        for (std::string& w : c.words) argv.push_back(w.data());
        const char* got = gb_find_log_file(int(argv.size()), argv.data());
        if (!c.expected)
            EXPECT_EQ(got, nullptr);
        else
            EXPECT_STREQ(got, c.expected);
    }
}

} // namespace
