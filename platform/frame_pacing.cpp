#include "platform/frame_pacing.h"

namespace {
constexpr uint64_t kMaxSpeedDivisor = 2097152000; // 500 % x 4,194,304
}

uint64_t gb_pacing_ticks(GBFramePacer* pacer, uint32_t cycles, uint64_t frequency, int speed_percent,
                         bool max_speed) {
    if (cycles == 0) cycles = GB_FRAME_CYCLES;
    if (speed_percent <= 0) speed_percent = 100;
    uint64_t d = max_speed ? kMaxSpeedDivisor : uint64_t(speed_percent) << 22;
    unsigned __int128 n = (unsigned __int128)cycles * frequency * 100 + pacer->frame_remainder;
    if (n < d) {
        pacer->frame_remainder = uint64_t(n);
        return 1;
    }
    pacer->frame_remainder = uint64_t(n % d);
    unsigned __int128 ticks = n / d;
    return ticks > UINT64_MAX ? UINT64_MAX : uint64_t(ticks);
}

uint64_t gb_pace_frame(GBFramePacer* pacer, const GBPacingClock& clock, uint32_t cycles, int speed_percent,
                       bool max_speed, bool skip_wait) {
    uint64_t f = clock.frequency(clock.user);
    if (f == 0) f = 1;
    uint64_t now = clock.counter(clock.user);
    uint64_t ticks = gb_pacing_ticks(pacer, cycles, f, speed_percent, max_speed);
    pacer->next_frame_time = (pacer->next_frame_time ? pacer->next_frame_time : now) + ticks;

    if (skip_wait) {
        // Keep the lead: a deadline left in the future would be waited out by
        // the next frames, so a device that plays a little fast would drain
        // the ring for good.
        if (pacer->next_frame_time > now) pacer->next_frame_time = now;
    } else {
        // Sleeps are coarse: stop 2 ms early and spin out the last 1.5 ms.
        while (now < pacer->next_frame_time) {
            uint64_t remaining = uint64_t((unsigned __int128)(pacer->next_frame_time - now) * 1000000 / f);
            uint32_t us = remaining > UINT32_MAX ? UINT32_MAX : uint32_t(remaining);
            if (us > 4000)
                clock.delay_ms(clock.user, us / 1000 - 2);
            else if (us > 1500)
                clock.delay_ms(clock.user, 1);
            else
                break;
            now = clock.counter(clock.user);
        }
        while (now < pacer->next_frame_time) now = clock.counter(clock.user);
        now = clock.counter(clock.user);
    }

    // A pause (suspension, a debugger) ends in one resynchronisation, not a burst.
    unsigned __int128 late_limit = (unsigned __int128)pacer->next_frame_time + (unsigned __int128)ticks * 3;
    if (now > late_limit) {
        pacer->next_frame_time = now;
        pacer->frame_remainder = 0;
    }
    return now;
}
