/*
 * Passes stereo frames from one producer thread to one consumer thread without a lock. Pushed
 * frames stay private to the producer until a publication releases them as a batch; the consumer
 * copies what is visible, pads with silence and then frees the space by moving read_pos. One slot
 * stays unused, so equal positions can only mean an empty ring.
 */
#include "platform/audio_ring.h"

#include <algorithm>
#include <cstring>

bool gb_audio_ring_push(GBAudioRing& ring, int16_t left, int16_t right) {
    uint32_t next = (ring.producer_pos + 1) % GB_AUDIO_RING_FRAMES;
    // Pairs with the release in gb_audio_ring_consume: a slot is reused only after the consumer
    // has finished copying it.
    if (next == ring.read_pos.load(std::memory_order_acquire)) return false;
    ring.data[ring.producer_pos * 2] = left;
    ring.data[ring.producer_pos * 2 + 1] = right;
    ring.producer_pos = next;
    ring.pending++;
    return true;
}

uint32_t gb_audio_ring_publish(GBAudioRing& ring) {
    uint32_t n = ring.pending;
    if (n == 0) return 0;
    ring.write_pos.store(ring.producer_pos, std::memory_order_release);
    ring.publications++;
    ring.samples_written += n;
    ring.pending = 0;
    return n;
}

namespace {

void scale_run(int16_t* out, const int16_t* in, uint32_t samples, int volume) {
    for (uint32_t i = 0; i < samples; i++) {
        // Widened first, as volumes above 100 can leave the 16-bit range: 30000 at 150 gives
        // 45000, clamped to 32767.
        int32_t v = int32_t(in[i]) * volume / 100;
        out[i] = int16_t(std::clamp<int32_t>(v, -32768, 32767));
    }
}

} // namespace

uint32_t gb_audio_ring_consume(GBAudioRing& ring, int16_t* out, uint32_t frames, int volume, bool muted) {
    uint32_t write = ring.write_pos.load(std::memory_order_acquire);
    uint32_t read = ring.read_pos.load(std::memory_order_relaxed);
    // Unsigned wrap-around is harmless because the ring size is a power of two: write 10 and read
    // 16380 give 14.
    uint32_t fill = (write - read) % GB_AUDIO_RING_FRAMES;
    uint32_t k = std::min(fill, frames);
    bool silent = muted || volume <= 0;
    uint32_t done = 0;
    while (done < k) {
        uint32_t pos = (read + done) % GB_AUDIO_RING_FRAMES;
        // A run stops at the end of the array, so those 14 frames are copied as 4 and then 10.
        uint32_t run = std::min(k - done, GB_AUDIO_RING_FRAMES - pos);
        int16_t* dst = out + done * 2;
        const int16_t* src = ring.data + pos * 2;
        if (silent)
            std::memset(dst, 0, run * 4);
        else if (volume == 100)
            std::memcpy(dst, src, run * 4);
        else
            scale_run(dst, src, run * 2, volume);
        done += run;
    }
    uint32_t missing = frames - k;
    if (missing) {
        std::memset(out + k * 2, 0, size_t(missing) * 4);
        ring.underruns.fetch_add(missing, std::memory_order_relaxed);
    }
    ring.read_pos.store((read + k) % GB_AUDIO_RING_FRAMES, std::memory_order_release);
    return missing;
}

void gb_audio_ring_clear(GBAudioRing& ring, bool keep_counters) {
    ring.producer_pos = 0;
    ring.pending = 0;
    ring.write_pos.store(0, std::memory_order_relaxed);
    ring.read_pos.store(0, std::memory_order_relaxed);
    std::memset(ring.data, 0, sizeof ring.data);
    if (!keep_counters) {
        ring.underruns.store(0, std::memory_order_relaxed);
        ring.samples_written = 0;
        ring.publications = 0;
    }
}

GBAudioThresholds gb_audio_thresholds(uint32_t latency_ms, uint32_t rate, uint32_t buffer_frames) {
    if (rate == 0) rate = 44100;
    if (buffer_frames == 0) buffer_frames = 512;
    uint64_t target = (uint64_t(latency_ms) * rate + 999) / 1000;
    // At least one device buffer and at most 8192 frames, which the ring can hold: 500 ms at 44100
    // Hz would be 22050 and becomes 8192.
    uint64_t start = std::min<uint64_t>(std::max<uint64_t>(target, buffer_frames), 8192);
    return GBAudioThresholds{uint32_t(start), std::max<uint32_t>(uint32_t(start) / 2, 1)};
}
