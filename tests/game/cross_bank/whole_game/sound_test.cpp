// A sound from a behaviour, heard: a room-event script's countdown makes its
// object and queues effect 0x4D; the timer's sound tick hands the request to
// the real driver, which reads the effect's table entry, header and sequence
// (the shapes and bytes its description gives), takes pulse channel 1 and
// plays the seven falling notes; the sound unit's samples carry their pitch.
#include "tests/game/cross_bank/whole_game/whole_game.h"

#include <cmath>

#include "runtime/time_base.h"
#include "sound/apu.h"
#include "tests/game/fixture/listening.h"

namespace whole {
namespace {

// Effect 0x4D: bank offset 1 (bank 0x3A), header 39:5505 with channel 2 at
// priority 12, its sequence at 3A:5520.
void place_effect_4d(Game& m) {
    put_data(m, 0x39, uint16_t(0x57CF + 3 * 0x4D), {0x01, 0x05, 0x55});
    put_data(m, 0x39, 0x5505, {0xB2, 0x20, 0x55, 0xFF});
    put_data(m, 0x3A, 0x5520, {0xF6, 0x02, 0xDF, 0xE0, 0x01, 0x42, 0x08, 0x41, 0x08, 0x3E, 0x08, 0x3B, 0x08,
                             0x37, 0x08, 0x3F, 0x08, 0x43, 0x08, 0xE0, 0x01, 0x47, 0x0F, 0xFF});
}

// The countdown's last frame (15:5601) as a script enters it: D = the
// calling record's page, a free class-80 record for the object it makes.
void count_down_last_frame(Game& m) {
    constexpr uint16_t kCaller = 0xD340;
    m.map_game_bank(0x15);
    m.map_wram_bank(1);
    m.put_wram(1, 0xD000, Bytes(0x1000, 0));
    m.write(0xFFAC, {0x40});   // the class-40 runner's class
    m.write(0xCC49, {5});      // map group
    m.write(0xCC4C, {0x42});   // room
    m.write(0xCA42, {0x01});   // its room byte
    m.write(0xCC00, {0});      // frame_tick: an even frame
    m.write(0xCC7A, {0});      // item_reaction_flags
    m.put_wram(1, kCaller, {1, 0x20});
    m.put_wram(1, kCaller + 0x08, {1}); // direction: the last step
    m.put_wram(1, kCaller + 0x0B, {0x58, 0, 0x68, 0, 0xFC});
    m.regs(0xA5, 0x56, 0x01, 0xD3, 0x41, 0x56, 0x01);
    m.run("func_15_5601");
}

TEST(WholeGame, SoundFromABehaviour) {
    Game m;
    RunChecks checks(m);
    gbx::SampleTap tap(m.free_run());
    const std::vector<int16_t>& samples = tap.samples();
    auto flush = [&] { m.set([](GBContext* c) { zorv_audio_sync(c); }); };

    place_effect_4d(m);
    m.run("func_0c93");  // the driver started, the timer ticking, the ring empty
    checks.check("driver start-up");
    ASSERT_FALSE(testing::Test::HasFailure());
    count_down_last_frame(m);
    checks.check("countdown");
    ASSERT_FALSE(testing::Test::HasFailure());
    EXPECT_EQ(m.read(0xC0A0), 0x4D) << "the countdown's sound queued";
    EXPECT_EQ(m.read(0xFFB3), 0xA1);
    EXPECT_EQ(m.wram(1, 0xD080, 2), (Bytes{0x01, 0x1D})) << "and its object made";

    // The first sound tick takes the request and reads the first note.
    m.idle(0x04, 1);
    checks.check("first tick");
    EXPECT_EQ(m.read(0xFFB2), 0xA1) << "the ring read up to its write index";
    EXPECT_EQ(m.read(0xC06D + 2), 12) << "channel 2 held at the header's priority";
    EXPECT_EQ(m.read(0xC057 + 2), 0x80) << "F6 02: duty 2";
    EXPECT_EQ(m.read(0xC07D + 2), 15) << "DF: volume 15";
    EXPECT_EQ(m.translated()->apu->nr11 & 0xC0, 0x80) << "NR11's duty as the sequence set it";
    EXPECT_EQ(m.translated()->apu->nr50, 0x77);
    flush();
    const size_t first = samples.size();
    m.idle(0x04, 7);  // the rest of note 0x42's eight ticks
    checks.check("note 0x42");
    flush();
    const gbx::Heard note = gbx::heard(samples, first, samples.size());
    const double f42 = 65.406 * std::pow(2.0, (0x42 - 0x0C) / 12.0); // F#6, about 1,480 Hz
    EXPECT_NEAR(note.frequency, f42, f42 * 0.03);
    EXPECT_GT(note.rms, 300.0) << "not silent";

    // Note 0x41 follows, a semitone lower; after the last note the channel is free.
    const size_t second = samples.size();
    m.idle(0x04, 8);
    checks.check("note 0x41");
    flush();
    const double f41 = f42 / std::pow(2.0, 1.0 / 12.0);
    EXPECT_NEAR(gbx::heard(samples, second, samples.size()).frequency, f41, f41 * 0.03);
    m.idle(0x04, 6 * 8 + 15 + 2);
    checks.check("the last notes");
    EXPECT_EQ(m.read(0xC06D + 2), 0) << "the sequence's end frees the channel";
}

} // namespace
} // namespace whole
