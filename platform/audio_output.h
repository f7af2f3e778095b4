// The host's audio output: the sample ring's producer, the device callback,
// the device itself and when playback may run.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_ring.h"

struct GBContext;

extern GBAudioRing g_audio_ring;
extern bool g_audio_started;
extern uint32_t g_audio_start_threshold;
extern uint32_t g_audio_low_watermark;
extern uint64_t g_audio_reported_underruns;
extern uint32_t g_audio_device; // SDL_AudioDeviceID, 0 = none
extern uint32_t g_audio_device_sample_rate;
extern uint32_t g_audio_device_buffer_samples;
extern std::vector<std::string> g_audio_output_devices;
extern std::string g_audio_target_device_name;
extern std::string g_audio_active_device_name;
extern bool g_audio_output_enabled;
extern uint32_t g_audio_latency_ms;
// Read by the audio thread once per callback.
extern std::atomic<bool> g_audio_muted;
extern std::atomic<int> g_audio_volume_percent;

void on_audio_sample(GBContext* ctx, int16_t left, int16_t right);
void sdl_audio_callback(void* user, uint8_t* stream, int length);
void publish_audio_write_batch();
void reset_audio_output_buffer(bool keep_counters);
bool audio_output_should_run();
void refresh_audio_device_pause_state();
bool open_audio_output_device(const char* name, bool keep_counters);
void close_audio_output_device();
void reopen_audio_output_device(bool keep_counters);
void refresh_audio_output_devices();
void update_audio_stats_from_ring();
