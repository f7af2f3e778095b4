/*
 * Reads the command line into GBLaunchOptions. Most options sit in tables that pair a word with a
 * member pointer, so one loop per table stores them; the rest go through a chain of comparisons.
 * The help scan and the parser share needs_argument, so both agree on which words are arguments
 * and which are options. The parser can also act at once, setting trace switches and passing
 * values to the platform, but only if its caller asks for that.
 */
#include "app/options.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/host.h"
#include "runtime/switches.h"
#include "runtime/trace.h"

// Lenient: text without a number gives 0, trailing text is dropped (12x gives 12), and a value too
// large gives the largest uint64_t.
uint64_t gb_option_u64(const char* text) { return std::strtoull(text, nullptr, 10); }

// Parses the sign by hand so that the result is the same whatever the width of the library's
// types. Values too large in either direction give 0xFFFFFFFF, and smaller negative ones wrap: -2
// gives 4294967294.
uint32_t gb_option_u32(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    // Only a digit may follow the one sign. strtoull would itself accept a second sign, so --5 is
    // turned into 0 here.
    if (*p < '0' || *p > '9') return 0;
    // strtoull sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise look like a new one.
    errno = 0;
    unsigned long long magnitude = std::strtoull(p, nullptr, 10);
    if (errno == ERANGE || magnitude > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    return negative ? uint32_t(0u - uint32_t(magnitude)) : uint32_t(magnitude);
}

// Text without a number gives 0, which switches off the slow-frame and slow-vsync logs that use
// this value.
double gb_option_double(const char* text) { return std::strtod(text, nullptr); }

// The whole text must be decimal digits that fit in 64 bits. Blanks, signs, an empty text and 12x
// are all refused, and *out is written only on success.
bool gb_option_strict_u64(const char* text, uint64_t* out) {
    if (!text || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno == ERANGE || *end != '\0') return false;
    *out = v;
    return true;
}

// A frame count alone replaces the default step count: --differential-frames 100 returns 0. With
// --differential 5000 as well, the explicit 5000 is returned.
uint64_t gb_differential_step_limit(const GBLaunchOptions& o) {
    return (!o.differential_count_given && o.differential_frames != 0) ? 0 : o.differential_steps;
}

// The last use wins. A --log-file with no word after it is ignored, and null means the option was
// not given. The result points into argv.
const char* gb_find_log_file(int argc, char** argv) {
    const char* path = nullptr;
    for (int i = 1; i < argc; i++) {
        if (std::strcmp(argv[i], "--log-file") == 0 && i + 1 < argc) {
            path = argv[i + 1];
            i++;
        }
    }
    return path;
}

namespace {

// Options whose word stands alone and sets one flag.
struct FlagOption {
    const char* name;
    // A pointer to member names the field without an object, so the parser can apply one table to
    // whichever GBLaunchOptions it is given.
    bool GBLaunchOptions::*field;
};
// A flag added here needs no change in the parser. Flags can only be switched on, so repeating one
// has no further effect.
const FlagOption kFlags[] = {
    {"--ignore-rtc-persistence", &GBLaunchOptions::ignore_rtc_persistence},
    {"--debug-performance", &GBLaunchOptions::debug_performance},
    {"--debug-audio", &GBLaunchOptions::debug_audio},
    {"--debug-audio-trace", &GBLaunchOptions::debug_audio_trace},
    {"--audio-stats", &GBLaunchOptions::audio_stats},
    {"--no-audio", &GBLaunchOptions::no_audio},
    {"--log-frame-fallbacks", &GBLaunchOptions::log_frame_fallbacks},
    {"--log-lcd-transitions", &GBLaunchOptions::log_lcd_transitions},
    {"--report-interpreter-hotspots", &GBLaunchOptions::report_interpreter_hotspots},
    {"--report-performance-counters", &GBLaunchOptions::report_performance_counters},
    {"--scalar-timer", &GBLaunchOptions::scalar_timer},
    {"--eager-audio", &GBLaunchOptions::eager_audio},
    {"--differential-no-memory", &GBLaunchOptions::differential_no_memory},
    {"--differential-log-fallbacks", &GBLaunchOptions::differential_log_fallbacks},
    {"--differential-fail-on-fallback", &GBLaunchOptions::differential_fail_on_fallback},
    {"--differential-full-compare", &GBLaunchOptions::differential_full_compare},
    {"--benchmark", &GBLaunchOptions::benchmark},
    {"--headless", &GBLaunchOptions::headless},
    {"--serial-stdout", &GBLaunchOptions::serial_stdout},
    {"--stop-on-serial-verdict", &GBLaunchOptions::stop_on_serial_verdict},
};

// Options whose argument is kept as text for later.
struct PathOption {
    const char* name;
    const char* GBLaunchOptions::*field;
};
// The stored pointers lead into argv and are not copies, so they stay valid only as long as argv
// does. An entry here also makes needs_argument true for its word.
const PathOption kPaths[] = {
    {"--dump-state", &GBLaunchOptions::dump_state},
    {"--save-state-file", &GBLaunchOptions::save_state_file},
    {"--load-state-file", &GBLaunchOptions::load_state_file},
    {"--data-mod", &GBLaunchOptions::data_mod},
    {"--save-dir", &GBLaunchOptions::save_dir},
    {"--model", &GBLaunchOptions::model},
    {"--differential-state", &GBLaunchOptions::differential_state},
};

// Numbers read with gb_option_u64, so a malformed one becomes 0 without an error.
struct CountOption {
    const char* name;
    uint64_t GBLaunchOptions::*field;
};
const CountOption kCounts[] = {
    {"--differential-frames", &GBLaunchOptions::differential_frames},
    {"--differential-log", &GBLaunchOptions::differential_log},
    {"--differential-inject-mismatch", &GBLaunchOptions::differential_inject_mismatch},
};

// Options that need an argument but are not in the tables above.
const char* const kOtherArgOptions[] = {
    "--trace-entries", "--limit", "--limit-frames", "--input", "--rtc-unix-time", "--record-input",
    "--dump-frames", "--dump-present-frames", "--screenshot-prefix", "--log-file", "--debug-audio-seconds",
    "--log-slow-frames", "--log-slow-vsync", "--interpreter-hotspot-limit", "--native-presentation",
};

// The word --differential is missing on purpose from these tables, because its count is optional
// and the parser decides on it by looking at the next word. A word added to kOtherArgOptions also
// needs a branch in the parser, or its argument is skipped without effect.
bool needs_argument(const char* w) {
    for (const PathOption& o : kPaths)
        if (!std::strcmp(w, o.name)) return true;
    for (const CountOption& o : kCounts)
        if (!std::strcmp(w, o.name)) return true;
    for (const char* o : kOtherArgOptions)
        if (!std::strcmp(w, o)) return true;
    return false;
}

} // namespace

// Runs before the real parsing, so asking for help changes no switch and opens no log file.
bool gb_wants_help(int argc, char** argv) {
    for (int i = 1; i < argc; i++) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) return true;
        // Skips the argument, so in --save-dir --help the second word is a directory name and not
        // a request for help.
        if (needs_argument(argv[i])) i++;
    }
    return false;
}

void gb_print_usage(std::FILE* out) {
    // fputs takes the text literally, so a percent sign in it would need no doubling.
    std::fputs(
        "usage: quenvale [options]\n"
        "The game's ROM is asked for at start (QUENVALE_ROM=path picks it; empty means the built-in image).\n"
        "\n"
        "  --model auto|dmg|cgb            machine model (auto: as the cartridge header says)\n"
        "  --headless                      no window and no sound\n"
        "  --benchmark                     no window, no sound, no pacing; prints frame rates\n"
        "  --limit-frames N, --limit N     stop after N frames / N instructions\n"
        "  --save-dir DIR                  where battery saves, clock records and slots live\n"
        "  --serial-stdout                 print serial output; --stop-on-serial-verdict ends on Passed/Failed\n"
        "  --log-file PATH                 write the program's lines to PATH\n"
        "  --no-audio, --eager-audio       no sound unit / step sound on every tick\n"
        "  --data-mod FILE                 apply a data-mod file to the ROM\n"
        "  --load-state-file FILE, --save-state-file FILE, --dump-state FILE\n"
        "  --dump-frames LIST, --dump-present-frames LIST, --screenshot-prefix PREFIX\n"
        "  --input SCRIPT, --record-input FILE\n"
        "  --trace, --trace-entries FILE, --log-frame-fallbacks, --log-lcd-transitions,\n"
        "  --report-interpreter-hotspots, --report-performance-counters, --debug-performance\n"
        "  --differential [N], --differential-frames N, --differential-log N, --differential-no-memory,\n"
        "  --differential-log-fallbacks, --differential-fail-on-fallback, --differential-inject-mismatch N,\n"
        "  --differential-full-compare, --differential-state FILE\n"
        "                                  run translated code against the interpreter\n"
        "\n"
        "Unknown words are ignored. In the window: Escape menu, F1 overlay, F5/F8 save/load slot.\n"
        "The README lists every option.\n",
        out);
}

// Goes through the words from left to right, so a later use of an option overrides an earlier one.
// With apply false only *o is filled: trace switches, the instruction limit and platform settings
// stay untouched. Returns false at the first invalid value, and *o then keeps what was read up to
// that point.
bool gb_parse_launch_options(int argc, char** argv, GBLaunchOptions* o, bool apply) {
    for (int i = 1; i < argc; i++) {
        const char* w = argv[i];
        // An option that needs an argument but is the last word is ignored.
        if (needs_argument(w) && i + 1 >= argc) continue;
        // Null when w is the last word. Options that require an argument never get this far
        // without one, so only --differential has to test for null.
        const char* arg = i + 1 < argc ? argv[i + 1] : nullptr;

        bool matched = false;
        for (const FlagOption& f : kFlags) {
            if (!std::strcmp(w, f.name)) {
                o->*f.field = true;
                matched = true;
                break;
            }
        }
        if (matched) continue;
        for (const PathOption& p : kPaths) {
            if (!std::strcmp(w, p.name)) {
                o->*p.field = arg;
                matched = true;
                break;
            }
        }
        if (!matched) {
            for (const CountOption& c : kCounts) {
                if (!std::strcmp(w, c.name)) {
                    o->*c.field = gb_option_u64(arg);
                    matched = true;
                    break;
                }
            }
        }
        if (matched) {
            // Steps over the argument just stored, whatever it looks like, so a value starting
            // with a dash is not read as an option.
            i++;
            continue;
        }

        if (!std::strcmp(w, "--trace")) {
            if (apply) {
                zorv_trace_enabled = 1;
                std::printf("Trace enabled\n");
            }
        } else if (!std::strcmp(w, "--stop-on-test-breakpoint")) {
            if (apply) zorv_test_breakpoint_enabled = 1;
        } else if (!std::strcmp(w, "--estimate-visibility-regions")) {
            // Accepted for compatibility; it has no effect.
        } else if (!std::strcmp(w, "--smooth-lcd-transitions")) {
            o->smooth_lcd = GBSmoothLcdOption::on;
        } else if (!std::strcmp(w, "--no-smooth-lcd-transitions")) {
            o->smooth_lcd = GBSmoothLcdOption::off;
        } else if (!std::strcmp(w, "--differential")) {
            o->differential = true;
            // The next word is a count unless it starts with a dash: --differential 5000 sets the
            // steps, while --differential --headless keeps the default and leaves --headless to be
            // read next. Other text is taken as a count too and gives 0.
            if (arg && arg[0] != '-') {
                o->differential_steps = gb_option_u64(arg);
                o->differential_count_given = true;
                i++;
            }
        } else if (!needs_argument(w)) {
            // A stray word or a misspelt option: ignored.
        } else {
            // Every word that reaches this branch needs an argument, and the check at the top of
            // the loop has made sure there is one. It is consumed here once for all the options
            // below, including those that do nothing with it.
            i++;
            if (!std::strcmp(w, "--trace-entries")) {
                if (apply) zorv_set_trace_file(arg);
            } else if (!std::strcmp(w, "--limit")) {
                uint64_t n = gb_option_u64(arg);
                if (apply) {
                    zorv_instruction_limit = n;
                    std::printf("Instruction limit: %llu\n", (unsigned long long)n);
                }
            } else if (!std::strcmp(w, "--limit-frames")) {
                o->frame_limit = gb_option_u64(arg);
                if (apply) std::printf("Frame limit: %llu\n", (unsigned long long)o->frame_limit);
            } else if (!std::strcmp(w, "--input")) {
                // The text is kept as well as passed on, because the differential run reads the
                // script from the options. It is checked here only when apply is set.
                o->input = arg;
                if (apply && !gb_platform_set_input_script(arg)) {
                    std::fprintf(stderr, "Invalid input script\n");
                    return false;
                }
            } else if (!std::strcmp(w, "--rtc-unix-time")) {
                // Strict, because a lenient parse would turn a typing error into time 0 without a
                // word. The override flag is set only once the value has been accepted.
                if (!gb_option_strict_u64(arg, &o->rtc_unix_time)) {
                    std::fprintf(stderr, "Invalid RTC Unix time: %s\n", arg);
                    return false;
                }
                o->rtc_override = true;
            } else if (!std::strcmp(w, "--record-input")) {
                if (apply) gb_platform_set_input_record_file(arg);
            } else if (!std::strcmp(w, "--dump-frames")) {
                if (apply) gb_platform_set_dump_frames(arg);
            } else if (!std::strcmp(w, "--dump-present-frames")) {
                if (apply) gb_platform_set_dump_present_frames(arg);
            } else if (!std::strcmp(w, "--screenshot-prefix")) {
                if (apply) gb_platform_set_screenshot_prefix(arg);
            } else if (!std::strcmp(w, "--log-file")) {
                // Handled before the option pass.
            } else if (!std::strcmp(w, "--debug-audio-seconds")) {
                // Stops at 0xFFFFFFFF for a number too large, where a plain cast from 64 bits
                // would wrap 4294967296 to 0.
                o->debug_audio_seconds = gb_option_u32(arg);
            } else if (!std::strcmp(w, "--log-slow-frames")) {
                o->log_slow_frames_ms = gb_option_double(arg);
            } else if (!std::strcmp(w, "--log-slow-vsync")) {
                o->log_slow_vsync_ms = gb_option_double(arg);
            } else if (!std::strcmp(w, "--interpreter-hotspot-limit")) {
                o->interpreter_hotspot_limit = gb_option_u32(arg);
            } else if (!std::strcmp(w, "--native-presentation")) {
                // Only these two exact words are accepted, and any other ends the parse with an
                // error instead of falling back to a default.
                if (!std::strcmp(arg, "native")) {
                    o->native_presentation = 1;
                } else if (!std::strcmp(arg, "original")) {
                    o->native_presentation = 0;
                } else {
                    std::fprintf(stderr, "Unknown native presentation '%s' (expected native or original)\n", arg);
                    return false;
                }
            }
        }
    }
    return true;
}
