// The differential runner: translated code (through the dispatcher) and the
// interpreter run in lockstep on two contexts prepared alike, their whole
// state compared after every step.
#pragma once

#include <cstdint>

#include "app/differential_input.h"

struct GBContext;

struct GBDiffOptions {
    uint64_t step_limit;        // 0: none, allowed only with a frame limit
    uint64_t frame_limit;       // 0: none
    uint64_t log_interval;      // a progress line every N steps; 0: none
    bool compare_memory;        // also the LCD unit's buffers and all memories
    bool log_fallbacks;         // a line when the generated side falls back
    bool fail_on_fallback;      // the first generated fallback fails the run
    uint64_t inject_mismatch_step; // flip bit 0 of the interpreter's A after this step; 0: never
    const char* input_script;   // borrowed; null or empty: none
    bool full_compare;          // every memory at every step, not only what was written (the slow reference)
};

struct GBDiffResult {
    bool success;
    uint64_t steps;
    uint64_t frames;
    uint64_t failed_step;
    uint16_t address;
    uint16_t bank;
    char message[GB_DIFF_MESSAGE_SIZE];
};

// True when the run reached its limit with the two machines equal. Both
// contexts are borrowed; every pointer and global changed here is put back
// before it returns. `options` and `result` may be null.
bool gb_run_differential(GBContext* generated, GBContext* interpreter, const GBDiffOptions* options,
                         GBDiffResult* result);

// After a step from `start`: when the generated side ran an HRAM wait loop
// at `start` as one step and the interpreter is still inside it, steps the
// interpreter on until it leaves the loop or has spent as much time. Returns
// the extra interpreter steps.
uint32_t gb_diff_align_wait_loop(GBContext* generated, GBContext* interpreter, uint16_t start, uint16_t length);
