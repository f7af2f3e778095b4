// Process-wide runtime switches. The launcher (or a tool) sets them before the
// machine runs; the core only reads them, so each costs one load where it is
// tested.
#pragma once

#include <cstdint>

extern uint8_t zorv_benchmark_fast_tick_enabled; // benchmark tick paths, cheap LCD/DIV reads
extern uint8_t zorv_test_breakpoint_enabled;     // LD B,B stops the machine
extern uint8_t zorv_force_eager_audio;           // step the sound unit on every tick
extern uint8_t zorv_force_scalar_timer;          // timer one T-cycle at a time
extern uint8_t zorv_dispatch_fallback_tracking_enabled;

// Instruction limit: counts dispatch passes, ticks and interpreted
// instructions together; 0 means no limit. Reaching it ends the process.
extern uint64_t zorv_instruction_limit;
extern uint64_t zorv_instruction_count;
extern void (*zorv_instruction_limit_callback)();

// The two shapes of the limit stop; both call the callback and exit(0).
[[noreturn]] void zorv_instruction_limit_exit_plain();  // "Instruction limit reached (%llu)" on stdout
[[noreturn]] void zorv_instruction_limit_exit_tagged(bool call_callback); // "[LIMIT] ..." on stderr
