// The driver heard through the sound unit: a short sequence played tick by
// tick with a frame's time between the ticks, and the samples' pitch and
// loudness compared.
#include "tests/game/bank39/sound_channels/channel_fixture.h"

#include <cmath>

#include "runtime/time_base.h"
#include "tests/game/fixture/listening.h"

namespace channels {
namespace {

constexpr uint32_t kTickCycles = 70224;  // about a sound tick at normal speed

class Listener : public Driver {
public:
    Listener() : tap_(free_run()) {}
    // n ticks, each followed by a tick's time of the machine idling.
    void play(int n) {
        for (int i = 0; i < n; i++) {
            tick();
            if (testing::Test::HasFatalFailure()) return;
            set([](GBContext* c) {
                for (uint32_t done = 0; done < kTickCycles; done += 456) gb_tick(c, 456);
                zorv_audio_sync(c);
            });
        }
    }
    // Pitch and loudness of the samples from `from` on.
    gbx::Heard heard(size_t from) const { return gbx::heard(tap_.samples(), from, tap_.count()); }
    size_t count() const { return tap_.count(); }

private:
    gbx::SampleTap tap_;
};

// Note 0x2D is A at 440 Hz on a pulse channel and on the wave channel; the
// music option quarters the pulse music's volume; no channel, no sound.
TEST(SoundListening, ChannelsSoundTheirNotes) {
    double pulse_full = 0;
    const struct { const char* what; int ch; Bytes sequence; uint8_t option; } cases[] = {
        {"pulse, full", 0, {0xF6, 0x02, 0xDF, 0x2D, 0x20, 0xFF}, 3},
        {"pulse, a quarter", 0, {0xF6, 0x02, 0xDF, 0x2D, 0x20, 0xFF}, 1},
        {"effect pulse, option 1", 3, {0xF6, 0x02, 0xDF, 0x2D, 0x20, 0xFF}, 1},
        {"wave, triangle", 4, {0xF6, 0x16, 0x2D, 0x20, 0xFF}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Listener m;
        m.option(c.option);
        m.start(c.ch, 0x5000, c.sequence);
        m.play(2);
        const size_t settled = m.count();
        m.play(12);
        const gbx::Heard h = m.heard(settled);
        EXPECT_NEAR(h.frequency, 440.0, 440.0 * 0.02);
        EXPECT_GT(h.rms, 300.0);
        if (c.ch == 0 && c.option == 3) pulse_full = h.rms;
        if (c.ch == 0 && c.option == 1) {
            EXPECT_NEAR(h.rms / pulse_full, 3.0 / 15.0, 0.06) << "volume 15 >> 2";
        }
        if (c.ch == 3) {
            EXPECT_NEAR(h.rms / pulse_full, 1.0, 0.1) << "effects are not scaled";
        }
    }
    Listener quiet;
    quiet.play(4);
    EXPECT_LT(quiet.heard(0).rms, 50.0);
}

// A falling sequence of three notes: each part of the sound has its pitch.
TEST(SoundListening, NotesFollowInTime) {
    Listener m;
    m.start(1, 0x5000, {0xF6, 0x02, 0xDC, 0x2D, 0x0A, 0x21, 0x0A, 0x15, 0x0A, 0xFF});
    const double expected[] = {440.0, 220.0, 110.0};
    for (double f : expected) {
        m.play(2);
        const size_t from = m.count();
        m.play(8);
        const gbx::Heard h = m.heard(from);
        EXPECT_NEAR(h.frequency, f, f * 0.03);
    }
}

} // namespace
} // namespace channels
