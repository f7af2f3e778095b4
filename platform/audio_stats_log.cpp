/*
 * Turns the running counts in g_audio_stats into figures for each interval of a second or more,
 * and formats them for the console or as a summary text. The tick closes an interval by copying
 * the counts, printing if asked and starting again from zero, while the buffer figures are updated
 * separately.
 */
#include "platform/audio_stats_log.h"

#include <cstdio>

namespace {
char g_stats_buffer[512];
}

void audio_stats_set_log_to_console(int on) { g_audio_stats.log_to_console = on ? 1 : 0; }

void audio_stats_update_buffer(uint32_t fill, uint32_t capacity, uint32_t rate) {
    GBAudioStats& s = g_audio_stats;
    s.fill = fill;
    s.capacity = capacity;
    s.device_rate = rate;
    // A rate of 0 leaves the previous value standing; 3528 frames at 44100 Hz are 80 ms.
    if (rate != 0) s.buffered_ms = float(double(fill) * 1000.0 / rate);
    if (fill > s.max_fill) s.max_fill = fill;
}

void audio_stats_tick(uint64_t now_ms) {
    GBAudioStats& s = g_audio_stats;
    if (!s.enabled) return;
    // 0 means that no interval has begun, so the first call only sets its start.
    if (s.last_interval_ms == 0) {
        s.last_interval_ms = now_ms;
        return;
    }
    if (now_ms < s.last_interval_ms || now_ms - s.last_interval_ms < 1000) return;
    // Divides by the time really elapsed: 44100 frames in 1050 ms are 42000 Hz.
    s.measured_rate = float(double(s.generated) * 1000.0 / double(now_ms - s.last_interval_ms));
    s.last_generated = s.generated;
    s.last_queued = s.queued;
    s.last_dropped = s.dropped;
    // Has to come before the counts are zeroed, as the underruns printed have no copy of their
    // own.
    if (s.log_to_console == 1) audio_stats_print();
    s.generated = 0;
    s.queued = 0;
    s.dropped = 0;
    s.underruns = 0;
    s.last_interval_ms = now_ms;
}

void audio_stats_print() {
    const GBAudioStats& s = g_audio_stats;
    std::printf("[AUDIO] Rate: %.0f Hz (expected: 44100) | Generated: %u | Queued: %u | Dropped: %u | Buffer: "
                "%u/%u samples (%.1f ms) | Underruns: %u\n",
                s.measured_rate, s.last_generated, s.last_queued, s.last_dropped, s.fill, s.capacity,
                s.buffered_ms, s.underruns);
    // The added 1 keeps the division valid when nothing was queued.
    if (s.last_dropped != 0)
        std::printf("[AUDIO] WARNING: %.1f%% samples dropped!\n",
                    double(s.last_dropped) * 100.0 / (double(s.last_queued) + 1.0));
    if (s.buffered_ms < 10.0f) std::printf("[AUDIO] WARNING: Low buffer (%.1f ms) - risk of underrun!\n", s.buffered_ms);
}

const char* audio_stats_get_summary() {
    const GBAudioStats& s = g_audio_stats;
    // Drops outrank underruns, and those a low buffer. Drops are from the last closed interval,
    // underruns from the running one.
    const char* status = s.last_dropped ? "DROPS!" : s.underruns ? "XRUN" : s.buffered_ms < 15.0f ? "LOW BUF" : "OK";
    double drop_rate = s.last_queued ? double(s.last_dropped) * 100.0 / s.last_queued : 0.0;
    std::snprintf(g_stats_buffer, sizeof g_stats_buffer,
                  "Audio: %.0f Hz | Buf: %.0f ms | Fill: %u/%u | %s\nDropped: %llu | Underruns: %llu | Drop Rate: "
                  "%.2f%%",
                  s.measured_rate, s.buffered_ms, s.fill, s.capacity, status, (unsigned long long)s.total_dropped,
                  (unsigned long long)s.total_underruns, drop_rate);
    return g_stats_buffer;
}
