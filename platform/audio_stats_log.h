// The interval side of the audio statistics: once a second the counts of the
// sound unit and the ring become the last interval, optionally printed.
#pragma once

#include <cstdint>

#include "sound/audio_stats.h"

void audio_stats_set_log_to_console(int on);
void audio_stats_tick(uint64_t now_ms);
void audio_stats_print();
void audio_stats_update_buffer(uint32_t fill, uint32_t capacity, uint32_t rate);
// Overwritten by each call.
const char* audio_stats_get_summary();
