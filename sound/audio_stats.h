// Audio statistics shared by the sound unit (which counts generated samples)
// and the host's audio output (which counts the ring side).
#pragma once

#include <cstdint>

struct GBAudioStats {
    uint32_t generated;
    uint32_t queued;
    uint32_t dropped;
    uint32_t fill;
    uint32_t capacity;
    uint32_t max_fill;
    float buffered_ms;
    uint32_t device_rate;
    uint64_t last_interval_ms;
    float measured_rate;
    uint32_t last_generated;
    uint32_t last_queued;
    uint32_t last_dropped;
    uint32_t underruns;
    uint64_t total_generated;
    uint64_t total_queued;
    uint64_t total_dropped;
    uint64_t total_underruns;
    uint8_t enabled;
    uint8_t log_to_console;
};

extern GBAudioStats g_audio_stats;

void audio_stats_init();
