/*
 * Plays the sound unit's frames through an SDL callback device, with a ring between the main
 * thread and SDL's audio thread. on_audio_sample pushes frames and publishes them in batches; once
 * enough are queued, the device is unpaused and sdl_audio_callback drains the ring. Whether the
 * device may play is worked out from the speed, suspend, benchmark and enable flags, so code that
 * changes one has to refresh the pause state. A reset or a reopened device returns to the paused
 * state and waits for the ring to fill again.
 */
#include "platform/audio_output.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/audio_stats_log.h"
#include "platform/input.h"
#include "platform/presentation.h"

GBAudioRing g_audio_ring;
bool g_audio_started = false;
uint32_t g_audio_start_threshold = 0;
uint32_t g_audio_low_watermark = 0;
// The part of the ring's underrun count already carried into the statistics; only the difference
// to it is new.
uint64_t g_audio_reported_underruns = 0;
uint32_t g_audio_device = 0;
uint32_t g_audio_device_sample_rate = 44100;
uint32_t g_audio_device_buffer_samples = 0;
std::vector<std::string> g_audio_output_devices;
std::string g_audio_target_device_name;
std::string g_audio_active_device_name;
bool g_audio_output_enabled = true;
uint32_t g_audio_latency_ms = 80;
std::atomic<bool> g_audio_muted{false};
std::atomic<int> g_audio_volume_percent{100};

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
constexpr int kCallbackFrames = 2048;

// Keeps a reopened device from registering the exit handler a second time.
bool g_close_at_exit_registered = false;

// The instruction limit ends the process from inside the machine; the device
// thread must be gone before static destructors run.
void close_audio_at_exit() {
    if (g_audio_device) {
        SDL_CloseAudioDevice(g_audio_device);
        g_audio_device = 0;
    }
}

} // namespace

bool audio_output_should_run() {
    if (!g_audio_device || !g_audio_output_enabled || g_benchmark_mode || g_app_suspended) return false;
    // A percentage of 0 or less does not count as a changed speed here: 50 or 200 stops the
    // output, 0 does not.
    if (g_speed_percent > 0 && g_speed_percent != 100) return false;
    return !g_fast_forward_active && !g_max_speed_mode;
}

void refresh_audio_device_pause_state() {
    if (!g_audio_device) return;
    // SDL takes 0 for play and 1 for pause. Permission to run is not enough: the ring must also
    // have reached its start threshold since the last reset.
    SDL_PauseAudioDevice(g_audio_device, (audio_output_should_run() && g_audio_started) ? 0 : 1);
}

void publish_audio_write_batch() {
    uint32_t n = gb_audio_ring_publish(g_audio_ring);
    if (n == 0) return;
    if (g_audio_stats.enabled) {
        g_audio_stats.queued += n;
        g_audio_stats.total_queued += n;
    }
    // Starting on a filled ring gives the callback a reserve. At 80 ms and 44100 Hz the threshold
    // is 3528 frames, which batches of 32 cross with the 111th, at 3552.
    if (!g_audio_started && gb_audio_ring_fill(g_audio_ring) >= g_audio_start_threshold) {
        g_audio_started = true;
        refresh_audio_device_pause_state();
    }
}

void on_audio_sample(GBContext*, int16_t left, int16_t right) {
    if (!audio_output_should_run()) return;
    if (!gb_audio_ring_push(g_audio_ring, left, right)) {
        // On a full ring this frame is lost, but the pending ones are published so that the
        // callback can play them and make room.
        publish_audio_write_batch();
        if (g_audio_stats.enabled) {
            g_audio_stats.dropped++;
            g_audio_stats.total_dropped++;
        }
        return;
    }
    if (g_audio_ring.pending >= GB_AUDIO_PUBLISH_BATCH) publish_audio_write_batch();
}

void sdl_audio_callback(void*, uint8_t* stream, int length) {
    if (length <= 0) return;
    bool muted = g_audio_muted.load(std::memory_order_relaxed);
    int volume = g_audio_volume_percent.load(std::memory_order_relaxed);
    // The length is in bytes and a stereo frame of 16-bit samples takes 4, so 8192 bytes ask for
    // 2048 frames.
    gb_audio_ring_consume(g_audio_ring, reinterpret_cast<int16_t*>(stream), uint32_t(length) / 4, volume, muted);
}

void update_audio_stats_from_ring() {
    uint64_t underruns = g_audio_ring.underruns.load(std::memory_order_relaxed);
    if (underruns != g_audio_reported_underruns) {
        uint64_t delta = underruns - g_audio_reported_underruns;
        if (g_audio_stats.enabled) {
            uint64_t interval = uint64_t(g_audio_stats.underruns) + delta;
            // Held at the 32-bit maximum, so that a long run of underruns cannot wrap to a small
            // number.
            g_audio_stats.underruns = interval > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(interval);
            g_audio_stats.total_underruns += delta;
        }
        // Moves on even while statistics are off, so that switching them on later does not report
        // old underruns as new.
        g_audio_reported_underruns = underruns;
    }
    audio_stats_update_buffer(gb_audio_ring_fill(g_audio_ring), GB_AUDIO_RING_FRAMES, g_audio_device_sample_rate);
}

void reset_audio_output_buffer(bool keep_counters) {
    // The clear rewrites the consumer's position too, so the callback has to be kept out until it
    // is done.
    if (g_audio_device) SDL_LockAudioDevice(g_audio_device);
    gb_audio_ring_clear(g_audio_ring, keep_counters);
    g_audio_started = false;
    // Has to go back to 0 together with the ring's own count, or the unsigned difference taken
    // next would wrap to a huge number.
    if (!keep_counters) g_audio_reported_underruns = 0;
    update_audio_stats_from_ring();
    refresh_audio_device_pause_state();
    if (g_audio_device) SDL_UnlockAudioDevice(g_audio_device);
}

bool open_audio_output_device(const char* name, bool keep_counters) {
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16LSB;
    want.channels = kChannels;
    want.samples = kCallbackFrames;
    want.callback = sdl_audio_callback;
    // A null name asks for the default device. With no allowed changes SDL converts to the
    // requested format itself, so the callback can rely on 16-bit stereo.
    SDL_AudioDeviceID id = SDL_OpenAudioDevice(name && name[0] ? name : nullptr, 0, &want, &have, 0);
    if (id == 0) return false;
    if (!g_close_at_exit_registered) {
        std::atexit(close_audio_at_exit);
        g_close_at_exit_registered = true;
    }
    // SDL opens devices paused, so the callback does not run before the thresholds and the ring
    // are set up below. The old id is overwritten: an earlier device must be closed by now.
    g_audio_device = id;
    g_audio_device_sample_rate = have.freq > 0 ? uint32_t(have.freq) : uint32_t(kSampleRate);
    g_audio_device_buffer_samples = have.samples;
    g_audio_active_device_name = name && name[0] ? name : "System Default";
    GBAudioThresholds t = gb_audio_thresholds(g_audio_latency_ms, g_audio_device_sample_rate, have.samples);
    g_audio_start_threshold = t.start;
    g_audio_low_watermark = t.low_watermark;
    reset_audio_output_buffer(keep_counters);
    std::fprintf(stderr,
                 "[SDL] Audio initialized: %d Hz, %d channels, device '%s', buffer %d samples, target latency %u ms\n",
                 int(g_audio_device_sample_rate), int(have.channels), g_audio_active_device_name.c_str(),
                 int(have.samples), g_audio_latency_ms);
    return true;
}

// Leaves queued frames in the ring; the next successful open clears them. With the id at 0,
// on_audio_sample takes no more frames.
void close_audio_output_device() {
    if (g_audio_device) {
        SDL_CloseAudioDevice(g_audio_device);
        g_audio_device = 0;
    }
    g_audio_started = false;
    g_audio_start_threshold = 0;
    g_audio_low_watermark = 0;
    g_audio_device_sample_rate = kSampleRate;
    g_audio_device_buffer_samples = 0;
    g_audio_active_device_name.clear();
}

void reopen_audio_output_device(bool keep_counters) {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
    close_audio_output_device();
    // The requested name stays stored when the fallback is used, so the next reopen tries that
    // device again.
    if (!g_audio_target_device_name.empty()) {
        if (open_audio_output_device(g_audio_target_device_name.c_str(), keep_counters)) return;
        std::fprintf(stderr, "[SDL] Failed to open requested audio device '%s': %s. Falling back to default output.\n",
                     g_audio_target_device_name.c_str(), SDL_GetError());
    }
    if (!open_audio_output_device(nullptr, keep_counters))
        std::fprintf(stderr, "[SDL] Failed to open audio: %s\n", SDL_GetError());
}

void refresh_audio_output_devices() {
    g_audio_output_devices.clear();
    if (!SDL_WasInit(SDL_INIT_AUDIO)) return;
    int n = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < n; i++) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        // Nameless devices are skipped, so a position in this list need not be an SDL device
        // index.
        if (name && name[0]) g_audio_output_devices.emplace_back(name);
    }
}
