// The differential runner's inputs: translated code and the interpreter run
// in lockstep on two contexts.
#pragma once

#include <cstdint>

struct GBContext;

struct GBDiffOptions {
    uint64_t step_limit;
    uint64_t frame_limit;
    uint64_t log_interval;
    uint8_t compare_memory;
    uint8_t log_fallbacks;
    uint8_t fail_on_fallback;
    uint64_t inject_mismatch_step;
    const char* input_script;
};

struct GBDiffResult {
    uint64_t steps;
    uint64_t frames;
    uint8_t mismatch;
};

// True when the two machines stayed equal.
bool gb_run_differential(GBContext* translated, GBContext* interpreted, const GBDiffOptions* options,
                         GBDiffResult* result);
