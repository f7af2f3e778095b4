// The launcher's command line: every run setting with its default.
#pragma once

#include <cstdint>
#include <cstdio>

enum class GBSmoothLcdOption : int8_t { unset, on, off };

struct GBLaunchOptions {
    uint64_t frame_limit = 0;
    const char* dump_state = nullptr;
    const char* save_state_file = nullptr;
    const char* load_state_file = nullptr;
    const char* data_mod = nullptr;
    const char* input = nullptr;
    const char* save_dir = nullptr;
    bool rtc_override = false;
    uint64_t rtc_unix_time = 0;
    bool ignore_rtc_persistence = false;
    bool debug_performance = false;
    bool debug_audio = false;
    uint32_t debug_audio_seconds = 10;
    bool debug_audio_trace = false;
    bool audio_stats = false;
    bool no_audio = false;
    double log_slow_frames_ms = 0;
    double log_slow_vsync_ms = 0;
    bool log_frame_fallbacks = false;
    bool log_lcd_transitions = false;
    bool report_interpreter_hotspots = false;
    bool report_performance_counters = false;
    bool scalar_timer = false;
    bool eager_audio = false;
    uint32_t interpreter_hotspot_limit = 8;
    GBSmoothLcdOption smooth_lcd = GBSmoothLcdOption::unset;
    const char* model = "auto";
    bool differential = false;
    bool differential_count_given = false;
    uint64_t differential_steps = 10000;
    uint64_t differential_frames = 0;
    const char* differential_state = nullptr;
    uint64_t differential_log = 1000;
    bool differential_no_memory = false;
    bool differential_log_fallbacks = false;
    bool differential_fail_on_fallback = false;
    bool differential_full_compare = false;
    uint64_t differential_inject_mismatch = 0;
    bool benchmark = false;
    bool headless = false;
    uint8_t native_presentation = 0;
    bool serial_stdout = false;
    bool stop_on_serial_verdict = false;
};

// The last "--log-file" path that has a following argument, or null.
const char* gb_find_log_file(int argc, char** argv);

// The option pass over argv[1..]. With `apply`, options that act at once do
// so in command-line order (switches, trace file, host settings and their
// lines); without it only `out` is filled. False after printing the reason of
// the first failing option.
bool gb_parse_launch_options(int argc, char** argv, GBLaunchOptions* out, bool apply);

// "--help" or "-h" as an option word (not as the argument of another).
bool gb_wants_help(int argc, char** argv);
// The usage text "--help" prints.
void gb_print_usage(std::FILE* out);

// The differential runner's step limit: none when only a frame limit was
// given, else the count after "--differential" (10,000 by default).
uint64_t gb_differential_step_limit(const GBLaunchOptions& o);

// The forgiving number readings of the command line (those of the C
// library's conversions: no digits gives 0, too large gives the maximum, a
// minus sign negates modulo the type).
uint64_t gb_option_u64(const char* text);
uint32_t gb_option_u32(const char* text);
double gb_option_double(const char* text);
// The strict reading of "--rtc-unix-time": digits only, within 64 bits.
bool gb_option_strict_u64(const char* text, uint64_t* out);
