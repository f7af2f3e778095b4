// The single-producer, single-consumer ring between the sound unit (main
// thread) and the audio device callback (SDL's audio thread).
#pragma once

#include <atomic>
#include <cstdint>
#include <type_traits>

constexpr uint32_t GB_AUDIO_RING_FRAMES = 16384;
constexpr uint32_t GB_AUDIO_PUBLISH_BATCH = 32;

struct GBAudioRing {
    int16_t data[GB_AUDIO_RING_FRAMES * 2]; // interleaved left, right
    uint32_t producer_pos;                  // next frame written, not yet visible
    uint32_t pending;                       // frames written since the last publication
    // The producer owns write_pos and the consumer read_pos; the frames of a
    // batch are stored before write_pos is released.
    std::atomic<uint32_t> write_pos;
    std::atomic<uint32_t> read_pos;
    std::atomic<uint64_t> underruns; // frames the consumer filled with silence
    uint64_t samples_written;
    uint64_t publications;
};
// The audio thread may still run while the process exits: the ring must
// never be torn down under it.
static_assert(std::is_trivially_destructible_v<GBAudioRing>);

// Frames queued for the consumer; at most GB_AUDIO_RING_FRAMES - 1.
inline uint32_t gb_audio_ring_fill(const GBAudioRing& ring) {
    return (ring.write_pos.load(std::memory_order_acquire) - ring.read_pos.load(std::memory_order_acquire)) %
           GB_AUDIO_RING_FRAMES;
}

// Producer: false when the ring is full (the frame is not stored).
bool gb_audio_ring_push(GBAudioRing& ring, int16_t left, int16_t right);
// Producer: makes the pending frames visible; returns how many.
uint32_t gb_audio_ring_publish(GBAudioRing& ring);
// Consumer: delivers up to `frames` frames into `out` at `volume_percent`
// (0-200) or silence when muted, pads the rest with silence and returns the
// number of padded frames (also added to the underrun count).
uint32_t gb_audio_ring_consume(GBAudioRing& ring, int16_t* out, uint32_t frames, int volume_percent, bool muted);
// Empties the ring (both threads' positions: the caller keeps the consumer
// out). Without `keep_counters` the underrun and write counters start over.
void gb_audio_ring_clear(GBAudioRing& ring, bool keep_counters);

// Start threshold and low-water mark for a target latency, in frames.
struct GBAudioThresholds {
    uint32_t start;
    uint32_t low_watermark;
};
GBAudioThresholds gb_audio_thresholds(uint32_t latency_ms, uint32_t rate, uint32_t buffer_frames);
