// Holding emulated time to real time on a performance counter, in whole
// counter ticks with the fraction carried from frame to frame.
#pragma once

#include <cstdint>

constexpr uint32_t GB_FRAME_CYCLES = 70224;       // 154 lines of 456 dots
constexpr uint64_t GB_MACHINE_CLOCK_HZ = 4194304; // T-cycles per second at 100 %

// The counter the pacer reads and the sleep it uses; tests inject their own.
struct GBPacingClock {
    uint64_t (*counter)(void* user);
    uint64_t (*frequency)(void* user);
    void (*delay_ms)(void* user, uint32_t ms);
    void* user;
};

struct GBFramePacer {
    uint64_t frame_remainder; // in units of T-cycles x ticks per second x 100
    uint64_t next_frame_time; // counter value at which this frame ends; 0 = not set
};

// Counter ticks for `cycles` at `speed_percent`, carrying the remainder in
// the pacer. Never less than one tick. The product is formed in 128 bits so a
// GHz counter cannot overflow it.
uint64_t gb_pacing_ticks(GBFramePacer* pacer, uint32_t cycles, uint64_t frequency, int speed_percent,
                         bool max_speed);

// One pacing call: move the deadline by the frame's ticks and wait for it.
// With `skip_wait` (the sound ring runs low) it does not wait and the
// deadline becomes now, so the lead that refills the ring is kept. A backlog
// of more than three frames is dropped. Returns the counter value after.
uint64_t gb_pace_frame(GBFramePacer* pacer, const GBPacingClock& clock, uint32_t cycles, int speed_percent,
                       bool max_speed, bool skip_wait);
