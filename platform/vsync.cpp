#include <SDL.h>

#include "platform/audio_output.h"
#include "platform/audio_stats_log.h"
#include "platform/frame_pacing.h"
#include "platform/input.h"
#include "platform/presentation.h"

namespace {

GBFramePacer g_pacer{};
uint64_t g_samples_at_last_pace = 0;

uint64_t sdl_counter(void*) { return SDL_GetPerformanceCounter(); }
uint64_t sdl_frequency(void*) { return SDL_GetPerformanceFrequency(); }
void sdl_delay(void*, uint32_t ms) { SDL_Delay(ms); }
const GBPacingClock kSdlClock{sdl_counter, sdl_frequency, sdl_delay, nullptr};

double counter_ms(uint64_t counter, uint64_t freq) { return double(counter) * 1000.0 / double(freq ? freq : 1); }

} // namespace

void gb_platform_vsync(uint32_t cycles) {
    if (cycles == 0) cycles = GB_FRAME_CYCLES;
    if (g_benchmark_mode || g_app_suspended) {
        g_last_timing.vsync_cycles = cycles;
        g_last_timing.vsync_wait_ms = 0;
        return;
    }
    uint64_t freq = SDL_GetPerformanceFrequency();
    double t0 = counter_ms(SDL_GetPerformanceCounter(), freq);
    // Running ahead refills a ring that is close to running dry, but only
    // while the machine is producing sound: a sound unit that has gone quiet
    // would otherwise leave the game running unpaced.
    uint64_t samples = g_audio_ring.samples_written;
    bool fed = samples != g_samples_at_last_pace;
    g_samples_at_last_pace = samples;
    bool skip_wait = fed && audio_output_should_run() && g_audio_started &&
                     gb_audio_ring_fill(g_audio_ring) < g_audio_low_watermark;
    gb_pace_frame(&g_pacer, kSdlClock, cycles, gb_current_effective_speed(), g_max_speed_mode, skip_wait);
    update_audio_stats_from_ring();
    audio_stats_tick(SDL_GetTicks64());
    g_last_timing.vsync_cycles = cycles;
    g_last_timing.vsync_wait_ms = counter_ms(SDL_GetPerformanceCounter(), freq) - t0;
    g_timing_vsync_total += g_last_timing.vsync_wait_ms;
    g_timing_frame_count++;
}
