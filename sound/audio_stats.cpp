/*
 * Owns the one shared statistics record and resets it to zeros with `enabled` set.
 */
#include "sound/audio_stats.h"

GBAudioStats g_audio_stats{};

void audio_stats_init() {
    g_audio_stats = GBAudioStats{};
    g_audio_stats.enabled = 1;
    g_audio_stats.log_to_console = 0;
}
