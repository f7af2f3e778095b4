// The wall clock in Unix seconds, behind a switch so tests can pin it.
#pragma once

#include <cstdint>

// Seconds since 1970 from the C library, or the pinned value.
int64_t zorv_wall_clock_now();
// Pin the clock to `seconds` (on) or return to the real one (off).
void zorv_wall_clock_pin(bool on, int64_t seconds);
