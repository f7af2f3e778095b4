// The interactive and benchmark frame loops and their end-of-run sequences.
#pragma once

#include <cstdint>

struct GBContext;

struct GBRunSettings {
    uint64_t frame_limit = 0;
    double slow_frame_ms = 0;
    double slow_vsync_ms = 0;
    bool log_frame_fallbacks = false;
    bool stop_on_serial_verdict = false;
    bool interpreter_report = false;
    bool performance_counters = false;
    const char* dump_state = nullptr;
    const char* save_state_file = nullptr;
};

// Each runs until its end, writes what the settings ask for, destroys the
// context and returns the exit code.
int gb_run_interactive_loop(GBContext* ctx, const GBRunSettings& settings);
int gb_run_benchmark_loop(GBContext* ctx, const GBRunSettings& settings);
