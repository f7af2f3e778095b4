/*
 * Holds the process-wide switches, all off at start, and the two exits for a reached instruction
 * limit, which report it, run the callback if one is set (the tagged exit only when asked) and end
 * with status 0.
 */
#include "runtime/switches.h"

#include <cstdio>
#include <cstdlib>

uint8_t zorv_benchmark_fast_tick_enabled = 0;
uint8_t zorv_test_breakpoint_enabled = 0;
uint8_t zorv_force_eager_audio = 0;
uint8_t zorv_force_scalar_timer = 0;
uint8_t zorv_dispatch_fallback_tracking_enabled = 0;

uint64_t zorv_instruction_limit = 0;
uint64_t zorv_instruction_count = 0;
void (*zorv_instruction_limit_callback)() = nullptr;

void zorv_instruction_limit_exit_plain() {
    std::printf("Instruction limit reached (%llu)\n", (unsigned long long)zorv_instruction_limit);
    // Flushed first, so the message is out even if the callback never returns.
    std::fflush(stdout);
    if (zorv_instruction_limit_callback) zorv_instruction_limit_callback();
    std::exit(0);
}

void zorv_instruction_limit_exit_tagged(bool call_callback) {
    std::fprintf(stderr, "[LIMIT] Reached instruction limit %llu\n", (unsigned long long)zorv_instruction_limit);
    if (call_callback && zorv_instruction_limit_callback) zorv_instruction_limit_callback();
    std::exit(0);
}
