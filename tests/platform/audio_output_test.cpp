/*
 * Follows sound from a pushed frame to the callback's output, first on rings of its own and then
 * through the SDL device. Frames are pushed, become visible to the consumer when published, and
 * leave through the consume call, which applies volume and mute and pads with silence. The
 * statistics are driven with made-up clock values, so no test waits for real time. The device
 * tests work on global ring, speed and threshold variables, which the fixture sets before each
 * test and partly restores afterwards.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/audio_output.h"
#include "platform/audio_stats_log.h"
#include "platform/input.h"
#include "platform/presentation.h"

namespace {

std::unique_ptr<GBAudioRing> new_ring() {
    auto ring = std::make_unique<GBAudioRing>();
    // Passing false zeroes the counters as well, so tests can check exact underrun totals.
    gb_audio_ring_clear(*ring, false);
    return ring;
}

// The ring must have room for all the frames. A failed push ends only this helper, not the test
// that called it. The right channel gets the negated value, so swapped channels would show.
void push_published(GBAudioRing& ring, int frames, int16_t value = 1000) {
    for (int i = 0; i < frames; i++) ASSERT_TRUE(gb_audio_ring_push(ring, value, int16_t(-value)));
    gb_audio_ring_publish(ring);
}

TEST(AudioThresholds, FollowTheTargetLatency) {
    struct Case {
        uint32_t latency, rate, buffer, start, low;
    } cases[] = {
        {80, 44100, 2048, 3528, 1764},   // defaults
        {250, 44100, 2048, 8192, 4096},  // capped
        {20, 44100, 2048, 2048, 1024},   // never below one callback
        {80, 0, 0, 3528, 1764},          // unknown rate and buffer: 44,100 and 512
        {1, 44100, 0, 512, 256},
    };
    for (const Case& c : cases) {
        // The start level is latency times rate, at least one callback buffer and at most 8,192
        // frames, and the low mark is half of it. 80 ms at 44,100 gives 3,528 and 1,764. 250 ms
        // would be 11,025 and is capped, while 20 ms would be 882 and is raised to 2,048.
        GBAudioThresholds t = gb_audio_thresholds(c.latency, c.rate, c.buffer);
        EXPECT_EQ(t.start, c.start) << c.latency << " ms";
        EXPECT_EQ(t.low_watermark, c.low) << c.latency << " ms";
    }
}

TEST(AudioRing, FramesBecomeVisibleOnlyWhenPublished) {
    auto ring = new_ring();
    for (int i = 0; i < 31; i++) gb_audio_ring_push(*ring, 1, 1);
    EXPECT_EQ(gb_audio_ring_fill(*ring), 0u);
    gb_audio_ring_push(*ring, 1, 1);
    // Publishing returns how many frames it made visible. The second call has none to hand over
    // and does not count as a publication.
    EXPECT_EQ(gb_audio_ring_publish(*ring), 32u);
    EXPECT_EQ(gb_audio_ring_fill(*ring), 32u);
    EXPECT_EQ(gb_audio_ring_publish(*ring), 0u) << "nothing pending";
    EXPECT_EQ(ring->publications, 1u);
}

TEST(AudioRing, HoldsAtMostOneFrameLessThanItsSize) {
    auto ring = new_ring();
    push_published(*ring, GB_AUDIO_RING_FRAMES - 1);
    EXPECT_EQ(gb_audio_ring_fill(*ring), GB_AUDIO_RING_FRAMES - 1);
    EXPECT_FALSE(gb_audio_ring_push(*ring, 5, 5)) << "full: the newest frame is dropped";
    std::vector<int16_t> out(2 * 100);
    // The buffer holds two samples for each frame, left and right, hence 200 values for 100
    // frames.
    gb_audio_ring_consume(*ring, out.data(), 100, 100, false);
    EXPECT_TRUE(gb_audio_ring_push(*ring, 5, 5)) << "room again after the consumer moved";
}

TEST(AudioRing, CallbackMixesVolumeMuteAndUnderruns) {
    struct Case {
        int volume;
        bool muted;
        int16_t in_left, in_right, out_left, out_right;
    } cases[] = {
        {100, false, 30000, -30000, 30000, -30000},
        {150, false, 30000, -30000, 32767, -32768}, // clamped
        {50, false, -3, 3, -1, 1},                  // truncated toward zero
        {0, false, 1234, 1234, 0, 0},
        {100, true, 1234, 1234, 0, 0},
        {200, false, -100, 100, -200, 200},
    };
    for (const Case& c : cases) {
        auto ring = new_ring();
        for (int i = 0; i < 100; i++) gb_audio_ring_push(*ring, c.in_left, c.in_right);
        gb_audio_ring_publish(*ring);
        // Filled with 77 so the zeros checked below must have been written by the call.
        std::vector<int16_t> out(2 * 2048, 77);
        uint32_t padded = gb_audio_ring_consume(*ring, out.data(), 2048, c.volume, c.muted);
        // 100 frames are queued for a request of 2,048, which leaves 1,948 to pad. The same number
        // goes to the underrun counter.
        EXPECT_EQ(padded, 1948u);
        EXPECT_EQ(ring->underruns.load(), 1948u);
        EXPECT_EQ(out[0], c.out_left) << "volume " << c.volume;
        // Index 199 is the right sample of the last queued frame, and index 200 starts the
        // padding.
        EXPECT_EQ(out[199], c.out_right) << "volume " << c.volume;
        EXPECT_EQ(out[200], 0) << "silence after the queued frames";
        EXPECT_EQ(out[4095], 0);
        EXPECT_EQ(gb_audio_ring_fill(*ring), 0u) << "muted output still drains the ring";
    }
}

TEST(AudioRing, ConsumesAcrossTheEndOfTheRing) {
    auto ring = new_ring();
    std::vector<int16_t> out(2 * 2048);
    // Filling and draining all but ten places leaves both ends ten frames before the wrap. Of the
    // 20 frames pushed next, ten go before it and ten after.
    push_published(*ring, GB_AUDIO_RING_FRAMES - 10);
    while (gb_audio_ring_fill(*ring)) gb_audio_ring_consume(*ring, out.data(), 2048, 100, false);
    for (int i = 0; i < 20; i++) gb_audio_ring_push(*ring, int16_t(i), int16_t(-i));
    gb_audio_ring_publish(*ring);
    // The return value counts the padding of this call only, so underruns from the draining loop
    // do not matter.
    EXPECT_EQ(gb_audio_ring_consume(*ring, out.data(), 20, 100, false), 0u);
    for (int i = 0; i < 20; i++) {
        EXPECT_EQ(out[2 * i], i);
        EXPECT_EQ(out[2 * i + 1], -i);
    }
}

TEST(AudioRing, ClearKeepsOrResetsTheCounters) {
    auto ring = new_ring();
    push_published(*ring, 64);
    std::vector<int16_t> out(2 * 100);
    gb_audio_ring_consume(*ring, out.data(), 100, 100, false);
    gb_audio_ring_clear(*ring, true);
    EXPECT_EQ(gb_audio_ring_fill(*ring), 0u);
    // 100 frames were asked for and 64 were there, so 36 were missing. Passing true keeps that
    // total while the ring itself is emptied.
    EXPECT_EQ(ring->underruns.load(), 36u);
    EXPECT_EQ(ring->samples_written, 64u);
    gb_audio_ring_clear(*ring, false);
    EXPECT_EQ(ring->underruns.load(), 0u);
    EXPECT_EQ(ring->samples_written, 0u);
}

TEST(AudioStats, IntervalsCompleteAfterOneSecond) {
    audio_stats_init();
    g_audio_stats.generated = 44100;
    audio_stats_tick(5000);
    EXPECT_EQ(g_audio_stats.last_interval_ms, 5000u) << "the first tick only records the time";
    // 999 ms after the first tick the interval is still open, and the count is not moved to
    // last_generated until the full second.
    audio_stats_tick(5999);
    EXPECT_EQ(g_audio_stats.last_generated, 0u);
    audio_stats_tick(6000);
    EXPECT_EQ(g_audio_stats.last_generated, 44100u);
    EXPECT_FLOAT_EQ(g_audio_stats.measured_rate, 44100.0f);
    EXPECT_EQ(g_audio_stats.generated, 0u);

    // 441 frames at 44,100 a second are 10 ms of sound.
    audio_stats_update_buffer(441, 16384, 44100);
    EXPECT_FLOAT_EQ(g_audio_stats.buffered_ms, 10.0f);
    EXPECT_NE(std::string(audio_stats_get_summary()).find("| LOW BUF\n"), std::string::npos);
    // The rate is dropped over queued, 5 / 100. Dividing by the sum of both would give 4.76%.
    g_audio_stats.last_dropped = 5;
    g_audio_stats.last_queued = 100;
    EXPECT_NE(std::string(audio_stats_get_summary()).find("DROPS!"), std::string::npos);
    EXPECT_NE(std::string(audio_stats_get_summary()).find("Drop Rate: 5.00%"), std::string::npos);
}

// The device glue on SDL's dummy driver: what reaches the ring at which speed.
class AudioDevice : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the audio subsystem starts, because SDL picks its driver then. The
        // dummy driver needs no sound hardware.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        audio_stats_init();
        set_default_input_bindings();
        g_speed_percent = 100;
        g_max_speed_mode = false;
        g_benchmark_mode = false;
        // Opened last, when the statistics, key bindings and speed settings are already in their
        // starting state.
        ASSERT_TRUE(open_audio_output_device(nullptr, false));
    }
    void TearDown() override {
        // The device is closed while the subsystem that owns it is still running.
        close_audio_output_device();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        g_speed_percent = 100;
        g_max_speed_mode = false;
    }
    // Each call delivers one stereo frame, as the emulator would.
    static void samples(int n) {
        for (int i = 0; i < n; i++) on_audio_sample(nullptr, 100, 100);
    }
    static void key(int scancode, bool down) {
        // Zeroed first, so the event carries no modifier keys and is no key repeat. It goes
        // straight to the handler and not through SDL's queue.
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.keysym.scancode = SDL_Scancode(scancode);
        handle_runtime_event(e, nullptr);
    }
};

TEST_F(AudioDevice, PlaybackArmsAtTheStartThreshold) {
    EXPECT_EQ(g_audio_start_threshold, 3528u);
    EXPECT_EQ(g_audio_low_watermark, 1764u);
    // 3,520 is 110 groups of 32 frames, just short of the threshold. The next group brings the
    // ring to 3,552.
    samples(3520);
    EXPECT_FALSE(g_audio_started);
    EXPECT_EQ(g_audio_stats.queued, 3520u);
    samples(32);
    EXPECT_TRUE(g_audio_started) << "armed by the first publication at or past 3,528 frames";
}

TEST_F(AudioDevice, OtherSpeedsPauseAndEmptyTheRing) {
    samples(3552);
    ASSERT_TRUE(g_audio_started);
    key(53, true); // backquote: max speed on
    key(53, false);
    EXPECT_TRUE(g_max_speed_mode);
    EXPECT_FALSE(g_audio_started);
    EXPECT_EQ(gb_audio_ring_fill(g_audio_ring), 0u) << "a speed change empties the ring";
    samples(5000);
    EXPECT_EQ(gb_audio_ring_fill(g_audio_ring), 0u) << "no sample enters while the speed is not 100 %";
    key(53, true);
    key(53, false);
    EXPECT_FALSE(g_max_speed_mode);
    // Two full groups of 32, so all the frames are published and show in the fill.
    samples(64);
    EXPECT_EQ(gb_audio_ring_fill(g_audio_ring), 64u);

    g_speed_percent = 200;
    EXPECT_FALSE(audio_output_should_run());
    g_speed_percent = 100;
    g_audio_output_enabled = false;
    EXPECT_FALSE(audio_output_should_run());
    // Put back by hand, since neither SetUp nor TearDown resets this flag.
    g_audio_output_enabled = true;
    EXPECT_TRUE(audio_output_should_run());
}

TEST_F(AudioDevice, WithoutADeviceEverySampleIsDiscarded) {
    close_audio_output_device();
    // Empties the ring after closing, so the position checked below can move only through the
    // samples that follow. TearDown then closes the device a second time.
    reset_audio_output_buffer(false);
    samples(100);
    EXPECT_EQ(g_audio_ring.producer_pos, 0u);
    EXPECT_EQ(g_audio_stats.dropped, 0u) << "discarded, not counted as dropped";
}

} // namespace
