// Wave and noise channels: the wave note's pitch and level, rests, the music
// option and turning the music off, the effect wave channel's hold on the
// hardware, the wave load with and without a sound unit, the drum table of
// the music noise channel and the effect noise channel's restarts.
#include "tests/game/bank39/sound_channels/channel_fixture.h"

#include <cmath>

namespace channels {
namespace {

const Bytes kTriangle = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                         0xED, 0xCB, 0xA9, 0x87, 0x65, 0x43, 0x21, 0x00};

Bytes wave_ram(const Driver& m) { return Bytes(m.apu()->wave_ram, m.apu()->wave_ram + 16); }

// Note 0x0C sounds about 65.4 Hz on the wave channel (entry 12) and on a
// pulse channel (entry 0); the wave note writes level and period, no restart.
TEST(SoundWave, NoteHasThePulsePitch) {
    Driver m;
    m.start(4, 0x5000, {0x0C, 0x10, 0xFF});
    m.start(0, 0x5100, {0x0C, 0x10, 0xFF});
    m.poison(&GBApu::nr31, 0x5A);
    m.tick();
    EXPECT_EQ(m.period(4), 0x416);
    EXPECT_EQ(m.period(0), 0x02D);
    EXPECT_NEAR(65536.0 / (2048 - m.period(4)), 65.4, 0.1);
    EXPECT_NEAR(131072.0 / (2048 - m.period(0)), 65.4, 0.1);
    EXPECT_EQ(m.apu()->nr32, 0x20);
    EXPECT_EQ(m.apu()->nr33, 0x16);
    EXPECT_EQ(m.apu()->nr34, 0x04);
    EXPECT_EQ(m.apu()->nr31, 0x5A) << "the note leaves the length alone";
    EXPECT_EQ(m.at(kWaveLevel, 4), 0x20);
    // the update: period again, no restart, and NR31 = 0; the level is the
    // same, so NR32 is left alone
    m.poison(&GBApu::nr32, 0x5A);
    m.tick();
    EXPECT_EQ(m.apu()->nr32, 0x5A);
    EXPECT_EQ(m.apu()->nr31, 0x00);
    EXPECT_EQ(m.apu()->nr34, 0x04);
    // a slide moves it on, past the high byte
    m.set_at(kSlide, 4, 0xE0);
    m.tick();
    EXPECT_EQ(m.period(4), 0x3F6);
    EXPECT_EQ(m.apu()->nr33, 0xF6);
    EXPECT_EQ(m.apu()->nr34, 0x03);
}

// The noise channels and the effect wave channel have no envelope step:
// their updates count the wait and write nothing else.
TEST(SoundWave, UpdatesWithoutEnvelope) {
    for (int ch : {5, 6, 7}) {
        SCOPED_TRACE(ch);
        Driver m;
        Bytes arrays(0x48);
        for (size_t i = 0; i < arrays.size(); i++) arrays[i] = uint8_t(0x21 + 3 * i);
        m.write(0xC025, arrays);
        for (int other = 0; other < 8; other++) m.set_at(kActive, other, 0);
        m.set_at(kActive, ch, 1);
        m.set_at(kWait, ch, 5);
        m.set_at(kFlags, 5, 0);
        m.set_at(kSlide, 5, 0);
        m.set_at(kVibratoOn, 5, 0);
        m.set_at(kVibratoCounter, 5, 9);
        m.write(kEnvelopeByte, {0x77});
        const Bytes before = m.bytes(0xC01D, 0x68);
        for (uint8_t GBApu::*reg : {&GBApu::nr12, &GBApu::nr22, &GBApu::nr32, &GBApu::nr42, &GBApu::nr10})
            m.poison(reg, 0x5A);
        m.tick();
        Bytes after = m.bytes(0xC01D, 0x68);
        EXPECT_EQ(after[kWait + ch - 0xC01D], 4);
        after[kWait + ch - 0xC01D] = 5;
        if (ch == 5) {
            // its slide-and-vibrato step: the delay and the output period
            EXPECT_EQ(after[kVibratoCounter + 5 - 0xC01D], 8);
            after[kVibratoCounter + 5 - 0xC01D] = 9;
            after[kOutputPeriod - 0xC01D] = before[kOutputPeriod - 0xC01D];
            after[kOutputPeriod + 1 - 0xC01D] = before[kOutputPeriod + 1 - 0xC01D];
        }
        EXPECT_EQ(after, before);
        EXPECT_EQ(m.apu()->nr12, 0x5A);
        EXPECT_EQ(m.apu()->nr22, 0x5A);
        EXPECT_EQ(m.apu()->nr32, 0x5A);
        EXPECT_EQ(m.apu()->nr42, 0x5A);
        EXPECT_EQ(m.apu()->nr10, 0x5A);
    }
}

// A rest mutes the level and leaves the wave running; the next note brings
// the level back. A raw period after a rest plays at level 0.
TEST(SoundWave, RestsAndRawPeriods) {
    Driver m;
    m.start(4, 0x5000, {0xF6, 0x16, 0x30, 0x02, 0x60, 0x02, 0x31, 0x02, 0x60, 0x02, 0xF0, 0x00, 0x07, 0x11, 0x02,
                        0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr32, 0x20);
    m.ticks(2);
    EXPECT_EQ(m.apu()->nr32, 0x00);
    EXPECT_EQ(m.at(kWaveRest, 4), 1);
    EXPECT_EQ(m.at(kWaveLevel, 4), 0x00);
    EXPECT_EQ(m.apu()->ch3_enabled, 1) << "the wave keeps running";
    m.ticks(2);
    EXPECT_EQ(m.apu()->nr32, 0x20);
    EXPECT_EQ(m.period(4), 0x78A);
    m.ticks(2);
    EXPECT_EQ(m.apu()->nr32, 0x00);
    m.ticks(2);
    EXPECT_EQ(m.period(4), 0x711);
    EXPECT_EQ(m.apu()->nr33, 0x11);
    EXPECT_EQ(m.apu()->nr34, 0x07);
    EXPECT_EQ(m.apu()->nr32, 0x00) << "the rest is not cleared by a raw period";
}

// A rest after a volume command and a raw period after the rest, on either
// wave channel: the rest's level is 0 whatever the command left in the
// registers, and the raw period keeps the rest.
TEST(SoundWave, RestThenRawPeriodOnEitherChannel) {
    for (int ch : {4, 5}) {
        SCOPED_TRACE(ch);
        Driver m;
        m.start(ch, 0x5000, {0x30, 0x02, 0xDA, 0x60, 0x02, 0xF0, 0x00, 0x07, 0x11, 0x02, 0xFF});
        m.tick();
        EXPECT_EQ(m.apu()->nr32, 0x20);
        m.ticks(2);
        EXPECT_EQ(m.apu()->nr32, 0x00);
        EXPECT_EQ(m.at(kWaveLevel, ch), 0x00);
        EXPECT_EQ(m.at(kWaveRest, ch), 1);
        m.ticks(2);
        EXPECT_EQ(m.period(ch), 0x711);
        EXPECT_EQ(m.apu()->nr33, 0x11);
        EXPECT_EQ(m.apu()->nr32, 0x00);
        EXPECT_EQ(m.at(kWait, ch), 1);
    }
}

// With the music off (state 2) channel 4's wave load, rest and note write
// nothing to the wave channel.
TEST(SoundWave, MusicOffLeavesTheWaveAlone) {
    Driver m;
    m.option(0);
    m.write(kMusicOff, {2});
    m.start(4, 0x5000, {0xF6, 0x16, 0x60, 0x02, 0x30, 0x02, 0xFF});
    const Bytes wave = wave_ram(m);
    for (uint8_t GBApu::*reg : {&GBApu::nr30, &GBApu::nr32, &GBApu::nr33, &GBApu::nr34}) m.poison(reg, 0x5A);
    for (int t = 0; t < 4; t++) {
        m.tick();
        SCOPED_TRACE(t);
        EXPECT_EQ(m.apu()->nr30, 0x5A);
        EXPECT_EQ(m.apu()->nr32, 0x5A);
        EXPECT_EQ(m.apu()->nr33, 0x5A);
        EXPECT_EQ(m.apu()->nr34, 0x5A);
        EXPECT_EQ(wave_ram(m), wave);
    }
    EXPECT_EQ(m.at(kTimbre, 4), 0x16);
    EXPECT_EQ(m.period(4), 0x783);
}

// The music wave channel's level follows the option; the effect wave channel
// plays at full level whatever it is.
TEST(SoundWave, LevelByOption) {
    const struct { int ch; uint8_t option, level; int8_t fine_tune; } cases[] = {
        {4, 3, 0x20, 0}, {4, 2, 0x40, -1}, {4, 1, 0x60, 0}, {4, 0, 0x00, 0},
        {5, 1, 0x20, 3}, {5, 0, 0x20, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ch " << c.ch << " option " << int(c.option));
        Driver m;
        m.option(c.option);
        m.start(c.ch, 0x5000, {0xD3, 0x30, 0x10, 0xFF});
        m.set_at(kFineTune, c.ch, uint8_t(c.fine_tune));
        m.tick();
        EXPECT_EQ(m.apu()->nr32, c.level);
        EXPECT_EQ(m.at(kWaveLevel, c.ch), c.level);
        EXPECT_EQ(m.period(c.ch), 0x783 + c.fine_tune);
    }
}

// Turning the music off mutes channel 4 in the tick of the change; from its
// end channel 4 leaves the wave channel alone, notes included, until the
// option is raised, which takes effect in the same tick.
TEST(SoundWave, MusicTurnedOffAndOn) {
    Driver m;
    m.start(4, 0x5000, {0x30, 0x06, 0x32, 0x06, 0xFF});
    m.tick();
    m.option(1);
    m.tick();
    EXPECT_EQ(m.apu()->nr32, 0x60) << "the refresh follows the option";
    EXPECT_EQ(m.at(kWaveLevel, 4), 0x60);
    m.option(0);
    m.write(kMusicOff, {1});
    m.tick();
    EXPECT_EQ(m.apu()->nr32, 0x00);
    EXPECT_EQ(m.byte(kMusicOff), 2);
    m.poison(&GBApu::nr32, 0x5A);
    m.poison(&GBApu::nr33, 0x5A);
    m.poison(&GBApu::nr34, 0x5A);
    m.ticks(4);  // updates and the second note
    EXPECT_EQ(m.period(4), 0x790);
    EXPECT_EQ(m.apu()->nr32, 0x5A);
    EXPECT_EQ(m.apu()->nr33, 0x5A);
    EXPECT_EQ(m.apu()->nr34, 0x5A);
    m.option(2);
    m.write(kMusicOff, {0});
    m.tick();
    EXPECT_EQ(m.apu()->nr32, 0x40);
    EXPECT_EQ(m.apu()->nr33, 0x90);
}

// While channel 5 plays, channel 4's notes, refreshes, period writes and
// wave loads write nothing; its sequence and pattern index go on.
TEST(SoundWave, EffectChannelHoldsTheWave) {
    Driver m;
    m.start(5, 0x5100, {0xF6, 0x16, 0x3C, 0x40, 0xFF});
    m.tick();
    ASSERT_EQ(wave_ram(m), kTriangle);
    // pattern 6, brought by the test: an even index, so that the refusal
    // cannot be read off its low bit
    m.put_rom(0x39, 0x4D6C, {0x00, 0x78});
    m.put_rom(0x39, 0x7800, Bytes(16, 0x77));
    m.start(4, 0x5000, {0xF6, 0x06, 0x30, 0x02, 0x60, 0x02, 0x32, 0x02, 0xFF});
    m.option(2);
    const uint8_t nr33 = m.apu()->nr33, nr34 = m.apu()->nr34;
    for (int t = 0; t < 6; t++) {
        if (t == 5) m.option(1);  // a refresh with a new level
        m.tick();
        ASSERT_EQ(m.apu()->nr32, 0x20) << t;
        ASSERT_EQ(m.apu()->nr33, nr33) << t;
        ASSERT_EQ(m.apu()->nr34 & 0x7F, nr34 & 0x7F) << t;
    }
    EXPECT_EQ(wave_ram(m), kTriangle);
    EXPECT_EQ(m.at(kTimbre, 4), 6);
    EXPECT_EQ(m.period(4), 0x790);
    EXPECT_EQ(m.at(kWaveLevel, 4), 0x60);
}

// Command F6 loads a pattern: the wave channel off, the 16 bytes into wave
// RAM, on again and restarted with the period's high bits 0. The game's
// music does this; without a sound unit both waits end at once all the same.
TEST(SoundWave, WaveLoad) {
    for (bool sound_unit : {true, false}) {
        SCOPED_TRACE(sound_unit ? "sound unit" : "no sound unit");
        Driver m(sound_unit);
        if (sound_unit) {
            // a wave already playing, which the load must stop first
            m.write(0xFF1A, {0x80});
            m.write(0xFF1E, {0x87});
            // and the other channels sound: the wait is for the wave alone
            for (uint16_t nrx2 : {0xFF12, 0xFF17, 0xFF21}) m.write(nrx2, {0xF0});
            for (uint16_t nrx4 : {0xFF14, 0xFF19, 0xFF23}) m.write(nrx4, {0x80});
            ASSERT_EQ(m.read(0xFF26) & 0x0F, 0x0F);
        }
        const uint8_t lcdc = m.read(0xFF40);
        m.start(4, 0x5000, {0xF6, 0x16, 0x60, 0x03, 0xF6, 0x00, 0x30, 0x03, 0xFF});
        m.tick();
        EXPECT_EQ(m.at(kTimbre, 4), 0x16);
        EXPECT_EQ(m.byte(kWaveIndex), 0x16);
        EXPECT_EQ(m.at(kWait, 4), 2) << "the rest after the load was read";
        if (sound_unit) {
            EXPECT_EQ(wave_ram(m), kTriangle);
            EXPECT_EQ(m.apu()->nr30, 0x80);
            EXPECT_EQ(m.apu()->nr34, 0x80);
            EXPECT_EQ(m.apu()->ch3_enabled, 1);
            EXPECT_EQ(m.read(0xFF26) & 0x04, 0x04);
        }
        m.ticks(3);
        EXPECT_EQ(m.at(kTimbre, 4), 0x00);
        EXPECT_EQ(m.read(0xFF40), lcdc) << "sixteen bytes, no more";
        EXPECT_EQ(m.period(4), 0x783);
        if (sound_unit) {
            EXPECT_EQ(wave_ram(m), Bytes({0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x78, 0x9A, 0xA9, 0x88, 0x77, 0x66,
                                          0x55, 0x44, 0x33, 0x22}));
            EXPECT_EQ(m.apu()->nr34, 0x07);
        }
    }
}

// F6 on a noise channel has no timbre entry to keep its index in (the
// envelope states of channels 0 and 1 lie there), but loads the pattern as
// the wave channels' F6 does: the index and wave RAM change, the arrays do
// not.
TEST(SoundWave, NoiseChannelsLoadAPatternWithoutKeepingIt) {
    for (int ch : {6, 7}) {
        SCOPED_TRACE(ch);
        Driver m;
        m.start(ch, 0x5000, {0xF6, 0x16, 0x60, 0x03, 0xFF});
        const Bytes started = m.bytes(0xC025, 0x60);
        m.tick();
        EXPECT_EQ(m.byte(kWaveIndex), 0x16);
        EXPECT_EQ(wave_ram(m), kTriangle);
        EXPECT_EQ(m.apu()->nr30, 0x80);
        EXPECT_EQ(m.apu()->nr34, 0x80);
        EXPECT_EQ(m.pointer(ch), 0x5004);
        Bytes after = m.bytes(0xC025, 0x60);
        EXPECT_EQ(after[kWait + ch - 0xC025], 2);
        after[kWait + ch - 0xC025] = started[kWait + ch - 0xC025];
        EXPECT_EQ(after, started) << "no entry keeps the index";
    }
}

// The patterns this listing gives, loaded by the effect wave channel.
TEST(SoundWave, GivenPatterns) {
    const struct { uint8_t index; Bytes pattern; } cases[] = {
        {0, {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x78, 0x9A, 0xA9, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22}},
        {2, {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {14, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88}},
        {15, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33}},
        {22, kTriangle},
        {30, {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, 0x00}},
    };
    Driver m;
    Bytes sequence;
    for (const auto& c : cases) {
        sequence.insert(sequence.end(), {0xF6, c.index, 0x60, 0x01});
    }
    sequence.push_back(0xFF);
    m.start(5, 0x5000, sequence);
    for (const auto& c : cases) {
        m.tick();
        EXPECT_EQ(wave_ram(m), c.pattern) << int(c.index);
    }
}

struct DrumCase {
    const char* what;
    Bytes sequence;
    uint8_t option;
    bool effect_active;
    int nr42, nr43;  // -1: not written
};

// Channel 6 looks its note up in the drum table and restarts the noise with
// the scaled volume and the entry's envelope and NR43; no entry, or an
// active channel 7, writes nothing.
TEST(SoundNoise, MusicDrums) {
    const DrumCase cases[] = {
        {"volume 8, option 3", {0x26, 0x04}, 3, false, 0x82, 0x26},
        {"option 2", {0x26, 0x04}, 2, false, 0x42, 0x26},
        {"option 1", {0x26, 0x04}, 1, false, 0x22, 0x26},
        {"option 0", {0x26, 0x04}, 0, false, 0x02, 0x26},
        {"first entry", {0xDF, 0x24, 0x04}, 3, false, 0xF1, 0x47},
        {"last entry", {0xDA, 0x30, 0x04}, 3, false, 0xA0, 0x07},
        {"entry 0x52", {0x52, 0x04}, 3, false, 0x83, 0x17},
        {"no entry", {0x60, 0x04}, 3, false, -1, -1},
        {"nor for 0x25", {0x25, 0x04}, 3, false, -1, -1},
        {"an NR43 byte is no note", {0x47, 0x04}, 3, false, -1, -1},
        {"nor an envelope nibble", {0x02, 0x04}, 3, false, -1, -1},
        {"the search ends at the table's end", {0x4F, 0x04}, 3, false, -1, -1},
        {"the end mark is no entry of note 0", {0x00, 0x04}, 3, false, -1, -1},
        {"channel 7 plays", {0x26, 0x04}, 3, true, -1, -1},
    };
    for (const DrumCase& c : cases) {
        SCOPED_TRACE(c.what);
        Driver m;
        m.option(c.option);
        Bytes sequence = c.sequence;
        sequence.push_back(0xFF);
        m.start(6, 0x5000, sequence);
        if (c.effect_active) {
            m.set_at(kActive, 7, 1);  // in the middle of a note
            m.set_at(kWait, 7, 10);
        }
        m.poison(&GBApu::nr42, 0x5A);
        m.poison(&GBApu::nr43, 0x5A);
        m.poison(&GBApu::nr44, 0x5A);
        m.tick();
        EXPECT_EQ(m.at(kWait, 6), 3);
        EXPECT_EQ(m.apu()->nr42, c.nr42 < 0 ? 0x5A : c.nr42);
        EXPECT_EQ(m.apu()->nr43, c.nr43 < 0 ? 0x5A : c.nr43);
        EXPECT_EQ(m.apu()->nr44, c.nr42 < 0 ? 0x5A : 0x80);
    }
}

// Every drum of the table, at volume 15.
TEST(SoundNoise, DrumTable) {
    const uint8_t drums[][3] = {
        {0x24, 1, 0x47}, {0x22, 0, 0x47}, {0x23, 2, 0x46}, {0x26, 2, 0x26}, {0x28, 0, 0x35},
        {0x27, 2, 0x14}, {0x2A, 1, 0x14}, {0x2E, 6, 0x07}, {0x52, 3, 0x17}, {0x32, 2, 0x37},
        {0x2F, 2, 0x45}, {0x29, 2, 0x47}, {0x30, 0, 0x07},
    };
    Driver m;
    Bytes sequence = {0xDF};
    for (const auto& d : drums) sequence.insert(sequence.end(), {d[0], 0x01});
    sequence.push_back(0xFF);
    m.start(6, 0x5000, sequence);
    for (const auto& d : drums) {
        m.poison(&GBApu::nr44, 0x5A);
        m.tick();
        SCOPED_TRACE(int(d[0]));
        EXPECT_EQ(m.apu()->nr42, 0xF0 | d[1]);
        EXPECT_EQ(m.apu()->nr43, d[2]);
        EXPECT_EQ(m.apu()->nr44, 0x80);
    }
}

// Channel 7: F0 0x90 sets the envelope and arms a restart, which the first
// note takes; the next note changes NR43 of the running noise only.
TEST(SoundNoise, EffectNoise) {
    Driver m;
    m.poison(&GBApu::nr41, 0x5A);
    // a volume between, which nothing reads, takes no restart away
    m.start(7, 0x5000, {0xF0, 0x90, 0xD3, 0x57, 0x02, 0x64, 0x02, 0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr42, 0x90);
    EXPECT_EQ(m.apu()->nr41, 0x00);
    EXPECT_EQ(m.apu()->nr43, 0x57);
    EXPECT_EQ(m.apu()->nr44, 0x80);
    EXPECT_EQ(m.apu()->ch4_volume, 9) << "restarted with the new envelope";
    EXPECT_EQ(m.byte(kNoiseTrigger), 0);
    m.poison(&GBApu::nr44, 0x5A);
    m.poison(&GBApu::nr41, 0x5A);
    m.ticks(2);
    EXPECT_EQ(m.apu()->nr43, 0x64);
    EXPECT_EQ(m.apu()->nr41, 0x00);
    EXPECT_EQ(m.apu()->nr44, 0x5A) << "no restart";
    // F0 writes NR41 = 0 itself, also with no note after it
    Driver e;
    e.poison(&GBApu::nr41, 0x5A);
    e.start(7, 0x5000, {0xF0, 0x9F, 0xFF});
    e.tick();
    EXPECT_EQ(e.apu()->nr41, 0x00);
    EXPECT_EQ(e.byte(kNoiseTrigger), 0x80);
}

} // namespace
} // namespace channels
