// Pulse notes: periods (the notes below 0x0C included), the envelope's
// attack, hold, decay and release, the music option, vibrato, slide, the
// effect channels' precedence and the hardware length mode.
#include "tests/game/bank39/sound_channels/channel_fixture.h"

#include <cmath>

namespace channels {
namespace {

// The periods of the 87 semitones, and the attack table behind them.
const uint16_t kNotePeriods[87] = {
    0x02D, 0x09D, 0x108, 0x16C, 0x1CB, 0x224, 0x279, 0x2C8, 0x313, 0x358, 0x39B, 0x3DB,
    0x416, 0x44F, 0x484, 0x4B6, 0x4E5, 0x512, 0x53C, 0x564, 0x58A, 0x5AC, 0x5CE, 0x5ED,
    0x60B, 0x627, 0x642, 0x65B, 0x673, 0x689, 0x69E, 0x6B2, 0x6C5, 0x6D6, 0x6E7, 0x6F7,
    0x706, 0x714, 0x721, 0x72E, 0x739, 0x745, 0x74F, 0x759, 0x762, 0x76B, 0x773, 0x77B,
    0x783, 0x78A, 0x790, 0x797, 0x79D, 0x7A2, 0x7A8, 0x7AD, 0x7B1, 0x7B6, 0x7BA, 0x7BE,
    0x7C1, 0x7C5, 0x7C8, 0x7CB, 0x7CE, 0x7D1, 0x7D4, 0x7D6, 0x7D9, 0x7DB, 0x7DD, 0x7DF,
    0x7E1, 0x7E2, 0x7E4, 0x7E6, 0x7E7, 0x7E9, 0x7EA, 0x7EB, 0x7EC, 0x7ED, 0x7EE, 0x7EF,
    0x7F0, 0x7F1, 0x7F2,
};
const uint8_t kAttackTimes[14][8] = {
    {0, 1, 2, 3, 4, 5, 6, 7},          {0, 2, 4, 6, 7, 9, 11, 13},        {0, 3, 6, 8, 11, 14, 17, 20},
    {0, 4, 7, 11, 15, 19, 22, 26},     {0, 5, 9, 14, 19, 23, 28, 33},     {0, 6, 11, 17, 22, 28, 34, 39},
    {0, 7, 13, 20, 26, 33, 39, 46},    {0, 7, 15, 22, 30, 37, 45, 52},    {0, 8, 17, 25, 34, 42, 50, 59},
    {0, 9, 19, 28, 37, 47, 56, 65},    {0, 10, 21, 31, 41, 51, 62, 72},   {0, 11, 22, 34, 45, 56, 67, 78},
    {0, 12, 24, 36, 49, 61, 73, 85},   {0, 13, 26, 39, 52, 65, 78, 91},
};

struct PeriodCase {
    uint8_t note;
    int8_t fine_tune;
    uint16_t period;
};

// The period of a note is table entry n - 12 plus the fine tune; the offset
// is 8-bit, so notes below 0x0C take words of the attack table behind it.
TEST(SoundPulse, NotePeriods) {
    const PeriodCase cases[] = {
        {0x0C, 0, 0x02D}, {0x18, 0, 0x416}, {0x2D, 0, 0x6D6}, {0x5F, 0, 0x7EF}, {0x62, 0, 0x7F2},
        {0x18, 5, 0x41B}, {0x18, -2, 0x414}, {0x0C, -0x30, 0xFFFD}, {0x18, 0x50, 0x466}, {0x30, -0x70, 0x696},
        {0x02, 0, 0x342D}, {0x05, 0, 0x2A22}, {0x08, 0, 0x1C13},
    };
    for (const PeriodCase& c : cases) {
        for (int ch : {0, 1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "note " << int(c.note) << " fine " << int(c.fine_tune) << " ch " << ch);
            Driver m;
            m.start(ch, 0x5000, {0xF6, 0x01, c.note, 0x04, 0xFF});
            m.set_at(kFineTune, ch, uint8_t(c.fine_tune));
            m.tick();
            EXPECT_EQ(m.period(ch), c.period);
            EXPECT_EQ(m.output_period(), c.period);
            const GBApu* apu = m.apu();
            const bool pulse2 = ch & 1;
            const uint8_t nr13 = pulse2 ? apu->nr23 : apu->nr13;
            const uint8_t nr14 = pulse2 ? apu->nr24 : apu->nr14;
            const uint8_t nr11 = pulse2 ? apu->nr21 : apu->nr11;
            EXPECT_EQ(nr13, uint8_t(c.period));
            EXPECT_EQ(nr14, uint8_t(0x80 | c.period >> 8)) << "restart, the period's high byte unclamped";
            EXPECT_EQ(nr11, 0x40);
        }
    }
}

// Every note of the pulse range is tuned to equal temperament from C at
// 65.41 Hz: its period lies within a unit of the ideal one (up to two and a
// half in the lowest octaves, where a unit is a fraction of a cent).
TEST(SoundPulse, EveryNoteInTune) {
    Driver m;
    Bytes sequence;
    std::vector<uint8_t> notes;
    for (int n = 0x0C; n <= 0x5F; n++) notes.push_back(uint8_t(n));
    notes.push_back(0x62);
    for (uint8_t n : notes) {
        sequence.push_back(n);
        sequence.push_back(0x01);
    }
    sequence.push_back(0xFF);
    m.start(2, 0x5000, sequence);
    uint16_t last = 0;
    for (size_t i = 0; i < notes.size(); i++) {
        m.tick();
        const int semitone = notes[i] == 0x62 ? 86 : notes[i] - 12;
        const double ideal = 2048 - 131072.0 / (65.406 * std::pow(2.0, semitone / 12.0));
        SCOPED_TRACE(testing::Message() << "note " << int(notes[i]));
        EXPECT_NEAR(m.period(2), ideal, semitone < 12 ? 2.5 : semitone < 24 ? 1.5 : 1.0);
        EXPECT_GT(m.period(2), last);
        last = m.period(2);
    }
}

// Every note byte takes the word at the period table plus its 8-bit offset,
// (n - 12) x 2 on a pulse channel and n x 2 on a wave channel: the notes
// past the table's end read on into the attack table (bytes low first).
TEST(SoundPulse, EveryNoteByteReadsItsWord) {
    Bytes words;
    for (uint16_t p : kNotePeriods) words.insert(words.end(), {uint8_t(p), uint8_t(p >> 8)});
    for (const auto& row : kAttackTimes) words.insert(words.end(), row, row + 8);
    for (int ch : {2, 5}) {
        SCOPED_TRACE(ch);
        Driver m;
        Bytes sequence, notes;
        for (int n = 0x00; n <= 0xCF; n++) {
            if (n == 0x60 || (ch < 4 && n == 0x61)) continue;  // release, hold or rest
            notes.push_back(uint8_t(n));
            sequence.insert(sequence.end(), {uint8_t(n), 0x01});
        }
        sequence.push_back(0xFF);
        m.start(ch, 0x5000, sequence);
        for (uint8_t n : notes) {
            m.tick();
            const uint8_t offset = uint8_t((ch < 4 ? n - 12 : n) * 2);
            ASSERT_EQ(m.period(ch), words[offset] | words[offset + 1] << 8) << "note " << int(n);
        }
    }
}

// Attack pace 2 at volume 8: the note starts at volume 1 rising (timer 17)
// and restarts at volume 8 with its decay in the 18th update after it.
TEST(SoundPulse, AttackThenDecay) {
    Driver m;
    m.start(3, 0x5000, {0xE2, 0x03, 0x30, 0x40, 0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr22, 0x1A);
    EXPECT_EQ(m.at(kAttackTimer, 3), 17);
    EXPECT_EQ(m.at(kEnvelopeState, 3), 1);
    for (int update = 1; update <= 17; update++) {
        m.poison(&GBApu::nr22, 0x5A);
        m.tick();
        SCOPED_TRACE(update);
        EXPECT_EQ(m.apu()->nr22, 0x5A) << "no envelope write during the attack";
        EXPECT_EQ(m.apu()->nr24, 0x07) << "the period without a restart";
        EXPECT_EQ(m.at(kEnvelopeState, 3), 1);
    }
    EXPECT_EQ(m.at(kAttackTimer, 3), 0);
    m.tick();
    EXPECT_EQ(m.apu()->nr22, 0x83);
    EXPECT_EQ(m.apu()->nr24, 0x87);
    EXPECT_EQ(m.at(kEnvelopeState, 3), 3);
    m.poison(&GBApu::nr22, 0x5A);
    m.tick();
    EXPECT_EQ(m.apu()->nr22, 0x5A);
    EXPECT_EQ(m.apu()->nr24, 0x07);
}

// An attack that ends in a hold: state 2, the volume held, nothing more.
TEST(SoundPulse, AttackThenHold) {
    Driver m;
    m.start(0, 0x5000, {0xDD, 0xE1, 0x00, 0x0C, 0x40, 0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr12, 0x19);
    EXPECT_EQ(m.at(kAttackTimer, 0), 13);
    m.ticks(14);
    EXPECT_EQ(m.apu()->nr12, 0xD0);
    EXPECT_EQ(m.apu()->nr14, 0x80);
    EXPECT_EQ(m.at(kEnvelopeState, 0), 2);
    m.tick();
    EXPECT_EQ(m.apu()->nr14, 0x00);
}

// Every pitched note restarts the channel with its envelope, also after a
// note that decays, and with a fine tune below 0.
TEST(SoundPulse, EveryNoteRestarts) {
    for (int8_t fine_tune : {0, -1}) {
        for (int ch : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << "ch " << ch << " fine " << int(fine_tune));
            Driver m;
            m.start(ch, 0x5000, {0xFD, uint8_t(fine_tune), 0xDB, 0xE0, 0x02, 0x30, 0x02, 0x0C, 0x02, 0xFF});
            m.ticks(2);
            EXPECT_EQ(m.at(kEnvelopeState, ch), 3);
            m.poison(&GBApu::nr12, 0x5A);
            m.poison(&GBApu::nr22, 0x5A);
            m.tick();
            const bool pulse2 = ch & 1;
            EXPECT_EQ(pulse2 ? m.apu()->nr22 : m.apu()->nr12, 0xB2);
            EXPECT_EQ(pulse2 ? m.apu()->nr24 : m.apu()->nr14, 0x80);
            EXPECT_EQ(pulse2 ? m.apu()->nr23 : m.apu()->nr13, uint8_t(0x2D + fine_tune));
        }
    }
}

// The attack times of every effective volume and pace, as the attack
// starts them.
TEST(SoundPulse, AttackTimeTable) {
    Driver m;
    for (uint8_t volume = 0; volume < 14; volume++) {
        for (uint8_t pace = 1; pace < 8; pace++) {
            m.set_at(kVolume, 3, volume);
            m.set_at(kAttack, 3, pace);
            m.set_at(kEnvelopeState, 3, 0);
            m.run("func_39_464c", 3);
            ASSERT_EQ(m.at(kAttackTimer, 3), kAttackTimes[volume][pace]) << int(volume) << " " << int(pace);
        }
    }
}

// Attack rows for volumes 14 and 15 are bytes of the vibrato shapes.
TEST(SoundPulse, AttackTimesPastTheTable) {
    const struct { uint8_t volume, pace, timer; } cases[] = {
        {13, 7, 91}, {14, 2, 1}, {14, 4, 2}, {15, 2, 0xFF}, {15, 4, 0xFE}, {0, 5, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.volume) << " " << int(c.pace));
        Driver m;
        m.start(2, 0x5000, {uint8_t(0xD0 | c.volume), uint8_t(0xE0 | c.pace), 0x00, 0x30, 0x40, 0xFF});
        m.tick();
        EXPECT_EQ(m.at(kAttackTimer, 2), c.timer);
        EXPECT_EQ(m.apu()->nr12, 0x18 | c.pace);
    }
}

// The music option scales the music pulse channels, never the effects; with
// option 0 a music note writes no envelope and no restart.
TEST(SoundPulse, MusicOptionScalesVolume) {
    const struct { int ch; uint8_t option; int nr12; } cases[] = {
        {0, 3, 0x63}, {0, 2, 0x33}, {0, 1, 0x13}, {0, 0, -1},
        {1, 1, 0x13}, {1, 0, -1}, {2, 1, 0x63}, {2, 0, 0x63}, {3, 0, 0x63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ch " << c.ch << " option " << int(c.option));
        Driver m;
        m.option(c.option);
        m.start(c.ch, 0x5000, {0xD6, 0xE0, 0x03, 0x0C, 0x10, 0xFF});
        m.poison(&GBApu::nr12, 0x5A);
        m.poison(&GBApu::nr22, 0x5A);
        m.poison(&GBApu::nr10, 0x5A);
        m.tick();
        const bool pulse2 = c.ch & 1;
        const uint8_t nr12 = pulse2 ? m.apu()->nr22 : m.apu()->nr12;
        const uint8_t nr14 = pulse2 ? m.apu()->nr24 : m.apu()->nr14;
        if (c.nr12 < 0) {
            EXPECT_EQ(nr12, 0x5A);
            EXPECT_EQ(nr14, 0x00) << "the period without a restart";
        } else {
            EXPECT_EQ(nr12, c.nr12);
            EXPECT_EQ(nr14, 0x80);
        }
        if (!pulse2) {
            EXPECT_EQ(m.apu()->nr10, c.nr12 < 0 ? 0x5A : 0x08) << "sweep off with the envelope";
        }
    }
}

// Vibrato 0xE1: 28 updates at the base period, then offsets 0, +1, +2, +1, 0,
// -1, -2, -1 over and over; the base period stays. The next note starts the
// delay again. The wave channels do the same.
TEST(SoundPulse, Vibrato) {
    // a base with a low byte of 0, so that -1 borrows; a fine tune below 0
    // on a wave channel, whose sign the note must not keep
    const struct { int ch; uint8_t vibrato; uint16_t base; int8_t fine_tune; } cases[] = {
        {0, 0xE1, 0x706, 0}, {3, 0xE3, 0x706, 0}, {4, 0xE2, 0x783, 0}, {5, 0x21, 0x783, 0}, {1, 0x02, 0x700, -6},
        {4, 0x22, 0x780, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ch);
        Driver m;
        m.start(c.ch, 0x5000, {0xFD, uint8_t(c.fine_tune), 0xF9, c.vibrato, 0x30, 0x40, 0x30, 0x40, 0xFF});
        m.tick();
        const int delay = (c.vibrato >> 4) * 2, depth = c.vibrato & 0x0F;
        for (int round = 0; round < 2; round++) {
            for (int update = 1; update <= delay; update++) {
                m.tick();
                ASSERT_EQ(m.output_period(), c.base) << update;
            }
            const int shape[8] = {0, 1, 2, 1, 0, -1, -2, -1};
            const int updates = round == 0 ? 0x3F - delay : 12;
            for (int update = 0; update < updates; update++) {
                m.tick();
                const uint16_t want = uint16_t(c.base + depth * shape[update % 8]);
                ASSERT_EQ(m.output_period(), want) << update;
                const uint8_t low = c.ch >= 4 ? m.apu()->nr33 : (c.ch & 1) ? m.apu()->nr23 : m.apu()->nr13;
                ASSERT_EQ(low, uint8_t(want)) << update;
                ASSERT_EQ(m.period(c.ch), c.base);
                ASSERT_EQ(m.at(kVibratoOn, c.ch), 0x10);
            }
            if (round == 0) {
                m.tick();  // the second note
                ASSERT_EQ(m.output_period(), c.base);
                ASSERT_EQ(m.at(kVibratoOn, c.ch), 0);
            }
        }
    }
}

// Slide 0x80 and 0x00 are none; 0xFC lowers the base period by 4 a tick, and
// a new note starts from the table again.
TEST(SoundPulse, Slide) {
    for (uint8_t slide : {0x00, 0x80, 0xFC, 0x05}) {
        SCOPED_TRACE(int(slide));
        Driver m;
        m.start(1, 0x5000, {0xF8, slide, 0x30, 0x05, 0x30, 0x02, 0xFF});
        m.tick();
        const int step = (slide & 0x7F) ? int8_t(slide) : 0;
        for (int update = 1; update <= 4; update++) {
            m.tick();
            EXPECT_EQ(m.period(1), uint16_t(0x706 + step * update));
            EXPECT_EQ(m.apu()->nr23, uint8_t(0x706 + step * update));
        }
        m.tick();
        EXPECT_EQ(m.period(1), 0x706);
    }
}

// A release restarts a held note at its volume, falling at pace 1, with the
// slide step, and ends a running attack; on a decaying note it writes
// nothing. A hold writes nothing.
TEST(SoundPulse, ReleaseAndHold) {
    {
        Driver m;
        // tile data at the decay's address doubled, which the release must not read
        m.put_vram(0, 0x80D2, {0x5A});
        m.start(2, 0x5000, {0xDA, 0xF8, 0x02, 0xE5, 0x00, 0x30, 0x02, 0x60, 0x03, 0x61, 0x02, 0xFF});
        m.ticks(2);
        EXPECT_EQ(m.at(kEnvelopeState, 2), 1) << "in the attack";
        m.tick();
        EXPECT_EQ(m.apu()->nr12, 0xA1);
        EXPECT_EQ(m.apu()->nr14, 0x87);
        EXPECT_EQ(m.period(2), 0x706 + 2 * 2) << "the release's step slides too";
        EXPECT_EQ(m.at(kEnvelopeState, 2), 2);
        EXPECT_EQ(m.at(kWait, 2), 2);
        m.poison(&GBApu::nr12, 0x5A);
        m.ticks(2);
        EXPECT_EQ(m.apu()->nr12, 0x5A) << "the attack is over";
        EXPECT_EQ(m.apu()->nr14, 0x07);
        m.poison(&GBApu::nr13, 0x5A);
        m.tick();
        EXPECT_EQ(m.apu()->nr12, 0x5A) << "hold";
        EXPECT_EQ(m.apu()->nr13, 0x5A);
        EXPECT_EQ(m.at(kWait, 2), 1);
    }
    // decay 4 has none of the bits of the decay entry's address
    for (uint8_t decay : {2, 4}) {
        SCOPED_TRACE(int(decay));
        Driver m;
        m.start(2, 0x5000, {0xE0, decay, 0x30, 0x02, 0x60, 0x03, 0xFF});
        m.ticks(2);
        m.poison(&GBApu::nr12, 0x5A);
        m.poison(&GBApu::nr13, 0x5A);
        m.tick();
        EXPECT_EQ(m.apu()->nr12, 0x5A);
        EXPECT_EQ(m.apu()->nr13, 0x5A);
        EXPECT_EQ(m.at(kEnvelopeState, 2), 3);
        EXPECT_EQ(m.at(kWait, 2), 2);
    }
}

// While effect channel 3 plays, music channel 1 reads its notes and runs its
// envelope but writes nothing to pulse channel 2; channel 0 is not affected.
TEST(SoundPulse, EffectChannelHoldsTheHardware) {
    Driver m;
    m.start(3, 0x5100, {0xD9, 0x40, 0x40, 0xFF});
    m.start(1, 0x5000, {0xE1, 0x00, 0xF8, 0x01, 0x30, 0x03, 0x60, 0x03, 0x31, 0x03, 0xFF});
    m.start(0, 0x5200, {0x30, 0x10, 0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr22, 0x90);
    EXPECT_EQ(m.apu()->nr12, 0x80) << "channel 0 plays";
    for (int t = 0; t < 8; t++) {
        m.tick();
        // the effect's own updates: its period, no restart
        ASSERT_EQ(m.apu()->nr22, 0x90) << t;
        ASSERT_EQ(m.apu()->nr23, 0x9D) << t;
        ASSERT_EQ(m.apu()->nr24, 0x07) << t;
    }
    // the music channel went on: release, a new note with its attack, slides
    EXPECT_EQ(m.pointer(1), 0x500A);
    EXPECT_EQ(m.period(1), 0x716);
    EXPECT_EQ(m.at(kEnvelopeState, 1), 1);
    EXPECT_EQ(m.at(kAttackTimer, 1), 6);
}

// A music pulse channel's envelope write, skipped while its partner plays
// or the music is off, writes nothing and leaves no restart for the period
// write: the byte is 0, not the partner's priority.
TEST(SoundPulse, SkippedEnvelopeWriteLeavesNoRestart) {
    const struct { int ch; uint8_t partner, option; } cases[] = {{0, 5, 3}, {1, 0x0C, 2}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ch " << c.ch << " partner " << int(c.partner));
        Driver m;
        m.option(c.option);
        m.set_at(kActive, c.ch + 2, c.partner);
        m.write(kEnvelopeByte, {0x77});
        m.poison(&GBApu::nr10, 0x5A);
        m.poison(&GBApu::nr12, 0x5A);
        m.poison(&GBApu::nr22, 0x5A);
        m.run("func_39_4714", c.ch);
        EXPECT_EQ(m.byte(kEnvelopeByte), 0);
        EXPECT_EQ(m.apu()->nr10, 0x5A);
        EXPECT_EQ(m.apu()->nr12, 0x5A);
        EXPECT_EQ(m.apu()->nr22, 0x5A);
    }
}

// Each music pulse channel yields to its own partner only.
TEST(SoundPulse, PartnersByPair) {
    for (int music : {0, 1}) {
        for (int effect : {2, 3}) {
            SCOPED_TRACE(testing::Message() << music << " with " << effect);
            Driver m;
            m.set_at(kActive, effect, 1);  // in the middle of a note of its own length
            m.set_at(kWait, effect, 20);
            m.set_at(kFlags, effect, 0x41);
            m.start(music, 0x5000, {0x30, 0x02, 0xFF});
            m.poison(&GBApu::nr12, 0x5A);
            m.poison(&GBApu::nr13, 0x5A);
            m.poison(&GBApu::nr22, 0x5A);
            m.poison(&GBApu::nr23, 0x5A);
            m.ticks(2);
            const bool pulse2 = music == 1;
            const bool held = effect == music + 2;
            EXPECT_EQ(pulse2 ? m.apu()->nr22 : m.apu()->nr12, held ? 0x5A : 0x80);
            EXPECT_EQ(pulse2 ? m.apu()->nr23 : m.apu()->nr13, held ? 0x5A : 0x06);
            EXPECT_EQ(pulse2 ? m.apu()->nr12 : m.apu()->nr22, 0x5A) << "the other pulse channel untouched";
        }
    }
}

// The effect channels write whatever the other channels do.
TEST(SoundPulse, EffectsAlwaysWrite) {
    for (int ch : {2, 3}) {
        SCOPED_TRACE(ch);
        Driver m;
        m.option(0);
        for (int other = 0; other < 8; other++) {
            if (other == ch) continue;
            m.set_at(kActive, other, 1);  // each in a note of its own length
            m.set_at(kWait, other, 20);
            if (other < 6) m.set_at(kFlags, other, 0x41);
        }
        m.start(ch, 0x5000, {0x30, 0x02, 0xFF});
        m.tick();
        EXPECT_EQ((ch & 1) ? m.apu()->nr22 : m.apu()->nr12, 0x80);
        EXPECT_EQ((ch & 1) ? m.apu()->nr24 : m.apu()->nr14, 0x87);
    }
}

// Hardware length mode: the note restarts with the length enabled; the
// updates count the wait and write nothing.
TEST(SoundPulse, HardwareLengthMode) {
    Driver m;
    m.start(2, 0x5000, {0xF0, 0x9F, 0xF8, 0x10, 0xF9, 0x01, 0x07, 0x06, 0x05, 0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr14, 0xC7);
    EXPECT_EQ(m.apu()->nr11, 0x9F);
    EXPECT_EQ(m.apu()->nr12, 0x80);
    m.poison(&GBApu::nr13, 0x5A);
    m.poison(&GBApu::nr12, 0x5A);
    m.ticks(4);
    EXPECT_EQ(m.apu()->nr13, 0x5A);
    EXPECT_EQ(m.apu()->nr12, 0x5A);
    EXPECT_EQ(m.period(2), 0x706);
    EXPECT_EQ(m.at(kWait, 2), 0);
}

} // namespace
} // namespace channels
