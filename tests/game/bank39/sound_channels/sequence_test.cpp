// The sequence interpreter: the commands and what they store, the end codes,
// durations and the time base, jumps, and two of the game's effect sequences
// played through.
#include "tests/game/bank39/sound_channels/channel_fixture.h"

namespace channels {
namespace {

// A note event that ends the step without touching the hardware: a hold on
// the pulse channels, a rest on the wave channels, an unknown drum on channel
// 6; channel 7 writes NR43 whatever the byte.
Bytes quiet_note(int ch, uint8_t duration) {
    if (ch < 4) return {0x61, duration};
    if (ch < 6) return {0x60, duration};
    return {0x60, duration};
}

struct CommandCase {
    const char* what;
    int ch;
    Bytes commands;
    uint16_t array;   // where the command stores
    uint8_t value;    // what the array entry holds afterwards
};

// One step per case: the commands, then a note of duration 5 in the same
// tick; the array entry as the case says, every operand consumed.
TEST(SoundSequences, CommandsStoreTheirOperands) {
    const CommandCase cases[] = {
        {"volume", 0, {0xD5}, kVolume, 0x05},
        {"volume on the effect wave channel", 5, {0xDC}, kVolume, 0x0C},
        {"volume on channel 7", 7, {0xD3}, kVolume, 0x03},
        {"volume ignored on channel 4", 4, {0xD3}, kVolume, 0x08},
        {"attack pace without bit 3", 1, {0xEB, 0x1A}, kAttack, 0x03},
        {"decay pace of the operand's low bits", 1, {0xEB, 0x1A}, kDecay, 0x02},
        {"attack 7, decay 7", 0, {0xEF, 0x0F}, kAttack, 0x07},
        {"decay 7", 0, {0xEF, 0x0F}, kDecay, 0x07},
        {"slide", 2, {0xF8, 0x61}, kSlide, 0x61},
        {"slide on the effect wave channel", 5, {0xF8, 0x61}, kSlide, 0x61},
        {"vibrato on the effect wave channel", 5, {0xF9, 0x12}, kVibrato, 0x12},
        {"fine tune on the effect wave channel", 5, {0xFD, 0x12}, kFineTune, 0x12},
        {"vibrato", 3, {0xF9, 0xE1}, kVibrato, 0xE1},
        {"fine tune", 0, {0xFD, 0xFE}, kFineTune, 0xFE},
        {"fine tune on a wave channel", 4, {0xFD, 0x03}, kFineTune, 0x03},
        {"length mode: timbre", 2, {0xF0, 0xBF}, kTimbre, 0xBF},
        {"length mode: flags", 2, {0xF0, 0xBF}, kFlags, 0x41},
        {"length bit 0", 2, {0xF0, 0x81}, kFlags, 0x41},
        {"raw periods: timbre keeps the duty", 2, {0xF0, 0x80}, kTimbre, 0x80},
        {"raw periods: duty 3", 3, {0xF0, 0xC0}, kTimbre, 0xC0},
        {"raw periods: flags", 2, {0xF0, 0x80}, kFlags, 0x01},
        {"duty from the low two bits", 0, {0xF6, 0x06}, kTimbre, 0x80},
        {"duty 3", 1, {0xF6, 0x03}, kTimbre, 0xC0},
        {"wave pattern on the effect wave channel", 5, {0xF6, 0x16}, kTimbre, 0x16},
        {"F1 F2 F3 change nothing", 0, {0xF1, 0xF2, 0xF3, 0xD4}, kVolume, 0x04},
        {"commands run on until the note", 3, {0xD1, 0xF2, 0xF9, 0x22, 0xF8, 0x33, 0xDE}, kVolume, 0x0E},
        // F2's handler leaves DE as the table lookup had it
        {"attack after F2", 1, {0xF2, 0xE3, 0x05}, kAttack, 0x03},
        {"decay after F2", 1, {0xF2, 0xE3, 0x05}, kDecay, 0x05},
        // the vibrato's entry is still in HL
        {"volume ignored on channel 4 after a vibrato", 4, {0xF9, 0x22, 0xD3}, kVibrato, 0x22},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        Driver m;
        Bytes sequence = c.commands;
        // after F0 the hold is a raw period: one byte more
        Bytes note = quiet_note(c.ch, 5);
        if (c.commands[0] == 0xF0) note.insert(note.begin() + 1, 0x23);
        sequence.insert(sequence.end(), note.begin(), note.end());
        sequence.push_back(0xFF);
        m.start(c.ch, 0x5000, sequence);
        m.poison(&GBApu::nr42, 0x5A);
        m.tick();
        EXPECT_EQ(m.at(c.array, c.ch), c.value);
        EXPECT_EQ(m.byte(kNoiseTrigger), 0);
        EXPECT_EQ(m.byte(kWaveIndex), c.ch == 5 && c.commands[0] == 0xF6 ? c.commands[1] : 0)
            << "a pattern only for the wave channels' F6";
        EXPECT_EQ(m.apu()->nr42, c.ch >= 6 ? m.apu()->nr42 : 0x5A) << "the noise is channel 7's alone";
        EXPECT_EQ(m.pointer(c.ch), 0x5000 + sequence.size() - 1);
        EXPECT_EQ(m.at(kWait, c.ch), 4);
        EXPECT_EQ(m.at(kActive, c.ch), 1);
    }
}

// F8, F9 and FD on the noise channels consume their operand and store
// nothing, not even into the arrays' neighbours or through the handler's
// address in HL.
TEST(SoundSequences, NoiseChannelsDropPitchCommands) {
    for (int ch : {6, 7}) {
        SCOPED_TRACE(ch);
        Driver m;
        m.start(ch, 0x5000, {0xF8, 0x61, 0xF9, 0xE1, 0xFD, 0x05, 0x60, 0x03, 0xFF});
        const std::vector<uint8_t> started = m.bytes(0xC025, 0x60);
        const uint8_t ram_bank = m.translated()->ram_bank;
        m.tick();
        EXPECT_EQ(m.translated()->ram_bank, ram_bank) << "nor into the mapper's registers";
        EXPECT_EQ(m.pointer(ch), 0x5008);
        EXPECT_EQ(m.at(kWait, ch), 2);
        std::vector<uint8_t> after = m.bytes(0xC025, 0x60);
        after[kWait + ch - 0xC025] = started[kWait + ch - 0xC025];
        EXPECT_EQ(after, started);
    }
}

// Commands whose arrays do not cover the channel read and drop their
// operand: E0-EF on channels 4-7 (the paces of 0-3 end where the decay and
// the channels' priorities begin), F0 on channel 6. Nothing else of the
// arrays changes. (F6 on channels 6 and 7: SoundWave.)
TEST(SoundSequences, CommandsPastTheirArraysDropTheOperand) {
    struct Case {
        const char* what;
        int ch;
        uint8_t command, operand;
    } cases[] = {
        {"E3 on the music wave", 4, 0xE3, 0x05}, {"EF on the effect wave", 5, 0xEF, 0x07},
        {"E1 on the music noise", 6, 0xE1, 0x02}, {"E7 on the effect noise", 7, 0xE7, 0x06},
        {"F0 on the music noise", 6, 0xF0, 0x81},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Driver m;
        m.start(k.ch, 0x5000, {k.command, k.operand, 0xD3, 0xFF});
        const Bytes started = m.bytes(kWaveLevel, 0x60);
        const uint8_t wave_index = m.byte(kWaveIndex), noise_trigger = m.byte(kNoiseTrigger);
        m.tick();
        EXPECT_EQ(m.at(kActive, k.ch), 0) << "the end code after the operand ended it";
        EXPECT_EQ(m.pointer(k.ch), 0x5004);
        Bytes after = m.bytes(kWaveLevel, 0x60);
        // what the volume command and the end change of the channel's own
        for (uint16_t a : {uint16_t(kActive + k.ch), uint16_t(kVolume + k.ch)})
            after[size_t(a - kWaveLevel)] = started[size_t(a - kWaveLevel)];
        EXPECT_EQ(after, started);
        EXPECT_EQ(m.byte(kWaveIndex), wave_index);
        EXPECT_EQ(m.byte(kNoiseTrigger), noise_trigger);
    }
}

// A jump that follows 48 others with no note between them ends the channel:
// a loop without a note would hold the sound tick for ever. 48 jumps in a
// row, then a note, still play it.
TEST(SoundSequences, JumpsWithoutANote) {
    {
        Driver m;
        m.start(2, 0x5000, {0xFE, 0x00, 0x50});
        m.tick();
        EXPECT_EQ(m.at(kActive, 2), 0);
        m.tick();
        EXPECT_EQ(m.at(kActive, 2), 0);
    }
    for (int jumps : {48, 49}) {
        SCOPED_TRACE(jumps);
        Driver m;
        Bytes chain;
        for (int k = 0; k < jumps; k++) {
            const uint16_t next = uint16_t(0x5100 + 3 * (k + 1));
            chain.insert(chain.end(), {0xFE, uint8_t(next), uint8_t(next >> 8)});
        }
        chain.insert(chain.end(), {0x61, 0x03, 0xFF});
        m.start(2, 0x5100, chain);
        m.tick();
        EXPECT_EQ(m.at(kActive, 2), jumps == 48 ? 1 : 0);
        if (jumps == 48) {
            EXPECT_EQ(m.pointer(2), 0x5100 + 3 * 48 + 2);
            EXPECT_EQ(m.at(kWait, 2), 2);
        }
    }
}

// Notes reach up to 0xCF: on channel 7 the byte is NR43 itself.
TEST(SoundSequences, HighestNoteByte) {
    Driver m;
    m.start(7, 0x5000, {0xCF, 0x02, 0xFF});
    m.tick();
    EXPECT_EQ(m.apu()->nr43, 0xCF);
    EXPECT_EQ(m.at(kVolume, 7), 8);
    EXPECT_EQ(m.at(kWait, 7), 1);
}

// The byte reader: A = the byte of the channel's bank, the pointer moved on,
// BC, DE and HL as they were.
TEST(SoundSequences, ByteReader) {
    for (int ch : {0, 5, 7}) {
        SCOPED_TRACE(ch);
        Driver m;
        m.put_rom(0x3C, 0x50FF, {0x9A, 0x9B});
        m.start(ch, 0x50FF, {});
        m.write(uint16_t(kChannelBank + ch), {0x3C});
        m.regs(0x00, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        m.run("func_39_4366", ch);
        EXPECT_EQ(m.translated()->a, 0x9A);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.hl(), 0x9ABC);
        EXPECT_EQ(m.pointer(ch), 0x5100);
        EXPECT_EQ(m.mapped_bank(), 0x39);
        EXPECT_EQ(m.hram(0xFFD8), 0x39) << "sound_bank";
    }
}

// Every end code frees the channel in the tick that reads it.
TEST(SoundSequences, EndCodes) {
    for (uint8_t end : {0xFF, 0xF4, 0xF5, 0xF7, 0xFA, 0xFB, 0xFC}) {
        SCOPED_TRACE(int(end));
        Driver m;
        m.start(2, 0x5000, {0xD7, end, 0x30, 0x01});
        m.tick();
        EXPECT_EQ(m.at(kActive, 2), 0);
        EXPECT_EQ(m.at(kVolume, 2), 7);
        EXPECT_EQ(m.pointer(2), 0x5002);
    }
}

// A note read in tick t with duration d: updates in t+1 ... t+d-1, the next
// byte read in tick t+d; a duration of 0 lasts 256 ticks.
TEST(SoundSequences, DurationsCountTicks) {
    Driver m;
    m.start(1, 0x5000, {0x30, 0x03, 0x31, 0x00, 0x32, 0x01, 0xFF});
    m.tick();
    EXPECT_EQ(m.pointer(1), 0x5002);
    EXPECT_EQ(m.at(kWait, 1), 2);
    m.ticks(2);
    EXPECT_EQ(m.pointer(1), 0x5002) << "still the first note";
    EXPECT_EQ(m.at(kWait, 1), 0);
    m.tick();
    EXPECT_EQ(m.pointer(1), 0x5004);
    EXPECT_EQ(m.at(kWait, 1), 0xFF) << "duration 0";
    m.set_at(kWait, 1, 1);  // skip most of the 256 ticks
    m.tick();
    EXPECT_EQ(m.pointer(1), 0x5004);
    m.tick();
    EXPECT_EQ(m.pointer(1), 0x5006);
    EXPECT_EQ(m.at(kWait, 1), 0);
    m.tick();
    EXPECT_EQ(m.at(kActive, 1), 0);
}

// FE lo hi jumps within the channel's bank, to another page too; a sequence
// that jumps back to a note plays on.
TEST(SoundSequences, JumpLoops) {
    Driver m;
    m.put_rom(0x3B, 0x6100, {0xD2, 0x00, 0x00, 0xFF});  // the same address in another bank
    m.start(6, 0x6000, {0xD9, 0x60, 0x02, 0xFE, 0x00, 0x61});
    m.put_rom(kDataBank, 0x6100, {0x60, 0x02, 0xFE, 0x01, 0x60});
    m.tick();
    EXPECT_EQ(m.at(kVolume, 6), 9);
    EXPECT_EQ(m.pointer(6), 0x6003);
    for (int round = 0; round < 3; round++) {
        m.ticks(2);
        EXPECT_EQ(m.pointer(6), 0x6102) << round;
        m.ticks(2);
        EXPECT_EQ(m.pointer(6), 0x6003) << round;
        EXPECT_EQ(m.at(kActive, 6), 1);
    }
    EXPECT_EQ(m.at(kVolume, 6), 9);
    EXPECT_EQ(m.hram(kChannelBank + 6), kDataBank);
    // a jump as a step's first byte, to a low byte that no register holds
    Driver j;
    j.start(2, 0x5000, {0xFE, 0x34, 0x52});
    j.put_rom(kDataBank, 0x5234, {0x61, 0x03, 0xFF});
    j.tick();
    EXPECT_EQ(j.pointer(2), 0x5236);
    EXPECT_EQ(j.at(kWait, 2), 2);
}

// Effect 0x4D on channel 2, from the image's sequence at 3A:5520: duty 2,
// volume 15, decay pace 1, seven notes of 8 ticks and one of 15, then the
// end, at tick 72.
TEST(SoundSequences, EffectSequencePlaysThrough) {
    Driver m;
    m.start(2, 0x5520, 12);
    const uint16_t periods[] = {0x7A8, 0x7A2, 0x790, 0x77B, 0x759, 0x797, 0x7AD, 0x7BE};
    int note = 0;
    for (int t = 1; t <= 72; t++) {
        m.tick();
        SCOPED_TRACE(t);
        EXPECT_EQ(m.at(kActive, 2), t < 72 ? 12 : 0);
        if (t <= 57 && (t - 1) % 8 == 0) {
            ASSERT_LT(note, 8);
            EXPECT_EQ(m.period(2), periods[note]);
            EXPECT_EQ(m.apu()->nr12, 0xF1) << "volume 15, falling at pace 1";
            EXPECT_EQ(m.apu()->nr11, 0x80);
            EXPECT_EQ(m.apu()->nr13, uint8_t(periods[note]));
            note++;
        }
    }
    EXPECT_EQ(note, 8);
    EXPECT_EQ(m.at(kActive, 2), 0);
    EXPECT_EQ(m.at(kVolume, 2), 15);
    EXPECT_EQ(m.at(kAttack, 2), 0);
    EXPECT_EQ(m.at(kDecay, 2), 1);
    EXPECT_EQ(m.at(kEnvelopeState, 2), 3);
}

// Effect 0x98: raw periods on channel 2 (and music channel 0 alike) with a
// slide of +0x61 and then -0x61 per tick. Raw periods stay on; the note's own
// tick applies no slide.
TEST(SoundSequences, RawPeriodsWithSlide) {
    for (int ch : {2, 0}) {
        SCOPED_TRACE(ch);
        Driver m;
        m.start(ch, 0x5000, {0xDD, 0xF0, 0x80, 0xF8, 0x61, 0x05, 0x39, 0x03, 0xF8, 0x9F, 0x06, 0x3F, 0x03,
                            0xF0, 0x00, 0x07, 0x00, 0x01, 0xFF});
        m.tick();
        EXPECT_EQ(m.period(ch), 0x539);
        EXPECT_EQ(m.apu()->nr12, 0xD0);
        EXPECT_EQ(m.apu()->nr11, 0x80);
        m.tick();
        EXPECT_EQ(m.period(ch), 0x539 + 0x61);
        m.tick();
        EXPECT_EQ(m.period(ch), 0x539 + 2 * 0x61);
        EXPECT_EQ(m.apu()->nr13, uint8_t(0x539 + 2 * 0x61));
        m.tick();
        EXPECT_EQ(m.period(ch), 0x63F);
        EXPECT_EQ(m.apu()->nr14, 0x86) << "restart, no length";
        m.tick();
        EXPECT_EQ(m.period(ch), 0x63F - 0x61);
        m.ticks(2);
        EXPECT_EQ(m.at(kFlags, ch), 0x01) << "F0 00: raw periods still";
        EXPECT_EQ(m.at(kTimbre, ch), 0x00);
        EXPECT_EQ(m.period(ch), 0x700);
    }
}

} // namespace
} // namespace channels
