// Channels, registers, frame sequencer and the state image.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "sound/apu.h"
#include "sound_fixture.h"

namespace {

TEST(SoundRegisters, ReadMasksAfterReset) {
    SoundMachine m;
    struct Case { uint16_t address; uint8_t expected; };
    // The post-boot values seen through the read masks; unused addresses read 0xFF.
    const Case cases[] = {
        {0xFF10, 0x80}, {0xFF11, 0xBF}, {0xFF12, 0xF3}, {0xFF13, 0xFF}, {0xFF14, 0xBF},
        {0xFF15, 0xFF}, {0xFF16, 0x3F}, {0xFF17, 0x00}, {0xFF18, 0xFF}, {0xFF19, 0xBF},
        {0xFF1A, 0x7F}, {0xFF1B, 0xFF}, {0xFF1C, 0x9F}, {0xFF1D, 0xFF}, {0xFF1E, 0xBF},
        {0xFF1F, 0xFF}, {0xFF20, 0xFF}, {0xFF21, 0x00}, {0xFF22, 0x00}, {0xFF23, 0xBF},
        {0xFF24, 0x77}, {0xFF25, 0xF3}, {0xFF26, 0xF0}, {0xFF27, 0xFF}, {0xFF2F, 0xFF},
    };
    for (const Case& c : cases) EXPECT_EQ(m.read(c.address), c.expected) << std::hex << c.address;

    // Every writable bit a register does not mask reads back.
    m.write(0xFF10, 0x00);
    EXPECT_EQ(m.read(0xFF10), 0x80);
    m.write(0xFF1C, 0x00);
    EXPECT_EQ(m.read(0xFF1C), 0x9F);
    m.write(0xFF22, 0x5A);
    EXPECT_EQ(m.read(0xFF22), 0x5A);
}

TEST(SoundRegisters, PowerOffClearsAndIgnoresWrites) {
    SoundMachine m;
    m.write(0xFF30, 0x12);
    m.write(0xFF3F, 0x34);
    m.write(0xFF26, 0x00);
    EXPECT_EQ(m.read(0xFF26), 0x70);
    EXPECT_EQ(m.read(0xFF24), 0x00);
    EXPECT_EQ(m.read(0xFF25), 0x00);
    EXPECT_EQ(gb_audio_cycles_until_sample(m.apu()), 0xFFFFFFFFu);

    // Only NR52 and wave RAM take writes while off.
    m.write(0xFF20, 0x3F);
    EXPECT_EQ(m.apu()->nr41, 0);
    EXPECT_EQ(m.apu()->ch4_length, 0);
    m.write(0xFF12, 0xF0);
    EXPECT_EQ(m.read(0xFF12), 0x00);
    m.write(0xFF31, 0x77);

    m.run(100000);
    EXPECT_TRUE(m.samples.empty());

    m.write(0xFF26, 0x80);
    EXPECT_EQ(m.read(0xFF26), 0xF0);
    EXPECT_EQ(m.apu()->frame_seq_step, 7u);
    for (uint16_t a = 0xFF30; a <= 0xFF3F; ++a) EXPECT_EQ(m.read(a), a == 0xFF31 ? 0x77 : 0x00) << std::hex << a;
    EXPECT_NE(gb_audio_cycles_until_sample(m.apu()), 0xFFFFFFFFu);
}

TEST(SoundRegisters, DacOffDisablesChannel) {
    SoundMachine m;
    struct Case { uint16_t dac, trig; uint8_t dac_value; bool enabled_after_trigger; uint8_t flag; };
    const Case cases[] = {
        {0xFF12, 0xFF14, 0x08, true, 0x01},  {0xFF12, 0xFF14, 0x07, false, 0x01},
        {0xFF17, 0xFF19, 0xF0, true, 0x02},  {0xFF17, 0xFF19, 0x00, false, 0x02},
        {0xFF21, 0xFF23, 0x10, true, 0x08},  {0xFF21, 0xFF23, 0x07, false, 0x08},
        {0xFF1A, 0xFF1E, 0x80, true, 0x04},  {0xFF1A, 0xFF1E, 0x7F, false, 0x04},
    };
    for (const Case& c : cases) {
        m.write(c.dac, c.dac_value);
        m.write(c.trig, 0x80);
        EXPECT_EQ((m.read(0xFF26) & c.flag) != 0, c.enabled_after_trigger) << std::hex << c.dac;
    }
    // Turning the DAC off stops a playing channel at once and silences it.
    m.write(0xFF12, 0xF0);
    m.write(0xFF14, 0x80);
    int32_t out[4];
    audio_channel_outputs(m.apu(), out);
    EXPECT_NE(out[0], 0);
    m.write(0xFF12, 0x07);
    EXPECT_EQ(m.read(0xFF26) & 0x01, 0);
    audio_channel_outputs(m.apu(), out);
    EXPECT_EQ(out[0], 0);
}

TEST(SoundFrameSequencer, LengthStepsOnEvenSteps) {
    SoundMachine m;
    // Reset leaves the sequencer on step 7, so the very next clock counts lengths.
    m.write(0xFF12, 0xF0);
    m.write(0xFF11, 0x3F); // length 1
    m.write(0xFF14, 0xC0);
    ASSERT_EQ(m.read(0xFF26) & 1, 1);
    audio_clock_frame_sequencer(m.apu());
    EXPECT_EQ(m.apu()->frame_seq_step, 0u);
    EXPECT_EQ(m.read(0xFF26) & 1, 0);

    // A length of 4 on channel 2 lasts exactly four length steps (eight clocks).
    m.write(0xFF17, 0xF0);
    m.write(0xFF16, 64 - 4);
    m.write(0xFF19, 0xC0);
    std::vector<int> alive;
    for (int i = 0; i < 9; ++i) {
        audio_clock_frame_sequencer(m.apu());
        alive.push_back(m.read(0xFF26) & 2 ? 1 : 0);
    }
    // Clocks land on steps 1,2,...,7,0,1: lengths count on 2, 4, 6, 0.
    EXPECT_EQ(alive, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 0, 0}));

    // Length enable clear: the counter does not move.
    m.write(0xFF21, 0xF0);
    m.write(0xFF20, 0x3F);
    m.write(0xFF23, 0x80);
    for (int i = 0; i < 16; ++i) audio_clock_frame_sequencer(m.apu());
    EXPECT_EQ(m.apu()->ch4_length, 1);
    EXPECT_EQ(m.read(0xFF26) & 8, 8);

    // A trigger reloads a spent length with the full count.
    m.write(0xFF1A, 0x80);
    m.write(0xFF1B, 0xFF);
    m.write(0xFF1E, 0xC0);
    for (int i = 0; i < 8; ++i) audio_clock_frame_sequencer(m.apu());
    EXPECT_EQ(m.apu()->ch3_length, 0);
    EXPECT_EQ(m.read(0xFF26) & 4, 0);
    m.write(0xFF1E, 0x80);
    EXPECT_EQ(m.apu()->ch3_length, 256);
}

TEST(SoundFrameSequencer, EnvelopeStepsOnStepSeven) {
    struct Case { uint8_t nrx2; std::vector<int> volumes; };
    // Volume after each of the first envelope steps (one per 8 sequencer clocks).
    const Case cases[] = {
        {0x0F, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 2}}, // rising, period 7
        {0xF1, {14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}},
        {0x19, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
        {0xF8, {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}}, // period 0: never moves
        {0x21, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SoundMachine m;
        m.write(0xFF17, c.nrx2);
        m.write(0xFF19, 0x80);
        std::vector<int> seen;
        for (size_t step = 0; step < c.volumes.size(); ++step) {
            for (int i = 0; i < 8; ++i) audio_clock_frame_sequencer(m.apu());
            seen.push_back(m.apu()->ch2_volume);
        }
        EXPECT_EQ(seen, c.volumes) << std::hex << int(c.nrx2);
    }

    // Rising to the top stops at 15.
    SoundMachine m;
    m.write(0xFF21, 0xE9);
    m.write(0xFF23, 0x80);
    for (int i = 0; i < 8 * 10; ++i) audio_clock_frame_sequencer(m.apu());
    EXPECT_EQ(m.apu()->ch4_volume, 15);
}

TEST(SoundSweep, OverflowOnTriggerAndStep) {
    struct Case {
        uint8_t nr10;
        uint16_t f;
        bool enabled_after_trigger;
        int sweep_steps;            // sweep clocks (sequencer steps 2 and 6) to run
        bool enabled_after;
        uint16_t shadow_after;
    };
    const Case cases[] = {
        {0x11, 0x7FF, false, 0, false, 0x7FF}, // 0x7FF + 0x3FF overflows at once
        {0x11, 0x400, true, 1, false, 0x600},  // 0x600 stored, the check of 0x900 fails
        {0x12, 0x400, true, 1, true, 0x500},   // 0x500, then 0x640: still fine
        {0x19, 0x7FF, true, 3, true, 0x7FF - 0x3FF - 0x200 - 0x100},
        {0x01, 0x7FF, false, 0, false, 0x7FF}, // period 0: the trigger check still runs
        {0x01, 0x200, true, 8, true, 0x200},   // period 0: steps only reload the timer with 8
        {0x10, 0x7FF, true, 4, true, 0x7FF},   // shift 0: no calculation at all
    };
    for (const Case& c : cases) {
        SoundMachine m;
        m.write(0xFF10, c.nr10);
        m.write(0xFF12, 0xF0);
        m.write(0xFF13, uint8_t(c.f));
        m.write(0xFF14, uint8_t(0x80 | (c.f >> 8)));
        EXPECT_EQ(m.read(0xFF26) & 1, c.enabled_after_trigger ? 1 : 0) << std::hex << int(c.nr10) << " " << c.f;
        // From step 7: clocks 3 and 7 land on steps 2 and 6.
        int sweeps = 0;
        while (sweeps < c.sweep_steps) {
            audio_clock_frame_sequencer(m.apu());
            uint32_t s = m.apu()->frame_seq_step;
            if (s == 2 || s == 6) ++sweeps;
        }
        EXPECT_EQ(m.read(0xFF26) & 1, c.enabled_after ? 1 : 0) << std::hex << int(c.nr10) << " " << c.f;
        EXPECT_EQ(m.apu()->ch1_sweep_shadow, c.shadow_after) << std::hex << int(c.nr10) << " " << c.f;
        if (c.enabled_after && (c.nr10 & 0x70) == 0) {
            EXPECT_EQ(m.apu()->ch1_sweep_timer, 8);
        }
    }

    // The swept frequency is written back into NR13/NR14 bits 0-2.
    SoundMachine m;
    m.write(0xFF10, 0x12);
    m.write(0xFF12, 0xF0);
    m.write(0xFF13, 0x00);
    m.write(0xFF14, 0xC4);
    for (int i = 0; i < 3; ++i) audio_clock_frame_sequencer(m.apu());
    EXPECT_EQ(m.apu()->nr13, 0x00);
    EXPECT_EQ(m.apu()->nr14 & 0xC7, 0xC5);
}

TEST(SoundNoise, LfsrWidths) {
    // 15-bit mode repeats after 32,767 shifts, 7-bit mode after 127.
    struct Case { uint8_t nr43; uint32_t period; };
    for (const Case c : {Case{0x00, 32767}, Case{0x08, 127}}) {
        SoundMachine m;
        m.write(0xFF22, c.nr43); // divisor 8, one shift every 8 cycles
        m.write(0xFF21, 0xF0);
        m.write(0xFF23, 0x80);
        EXPECT_EQ(m.apu()->ch4_lfsr, 0x7FFF);
        // Settle past the upper bits that 7-bit mode refills, then look for the first repeat.
        audio_clock_channels(m.apu(), 8 * 20);
        const uint16_t start = m.apu()->ch4_lfsr;
        uint32_t shifts = 0;
        do {
            audio_clock_channels(m.apu(), 8);
            ++shifts;
        } while (m.apu()->ch4_lfsr != start && shifts <= 40000);
        EXPECT_EQ(shifts, c.period) << int(c.nr43);
    }

    // The first shifts from the trigger value: feedback from bits 0 and 1 enters at bit 14 (and bit 6).
    SoundMachine m;
    m.write(0xFF22, 0x08);
    m.write(0xFF21, 0xF0);
    m.write(0xFF23, 0x80);
    audio_clock_channels(m.apu(), 8);
    EXPECT_EQ(m.apu()->ch4_lfsr, 0x3FFF & ~0x40);
    audio_clock_channels(m.apu(), 7);
    EXPECT_EQ(m.apu()->ch4_lfsr, 0x3FBF);
    audio_clock_channels(m.apu(), 1);
    EXPECT_EQ(m.apu()->ch4_lfsr, 0x1F9F);

    // A long span in one call gives the same register as many short ones.
    for (uint8_t nr43 : {uint8_t(0x00), uint8_t(0x08)}) {
        SoundMachine a, b;
        for (SoundMachine* x : {&a, &b}) {
            x->write(0xFF22, nr43);
            x->write(0xFF21, 0xF0);
            x->write(0xFF23, 0x80);
        }
        audio_clock_channels(a.apu(), 8u * 1000003u);
        for (int i = 0; i < 1000003; ++i) audio_clock_channels(b.apu(), 8);
        EXPECT_EQ(a.apu()->ch4_lfsr, b.apu()->ch4_lfsr) << int(nr43);
    }

    // Spans of 1 to 40 shifts from any register (a restored one may have bit
    // 15 set), against the shifts one by one.
    for (uint8_t nr43 : {uint8_t(0x00), uint8_t(0x08)}) {
        for (uint32_t lfsr : {0x0001u, 0x1234u, 0x7FFFu, 0x5A5Au, 0x8001u, 0xFFFFu, 0xC3A5u}) {
            for (uint32_t shifts = 1; shifts <= 40; ++shifts) {
                uint32_t r = lfsr;
                for (uint32_t i = 0; i < shifts; ++i) {
                    const uint32_t b = (r ^ (r >> 1)) & 1;
                    r = (r >> 1) | (b << 14);
                    if (nr43 & 0x08) r = (r & ~0x40u) | (b << 6);
                }
                SoundMachine m;
                m.write(0xFF22, nr43);
                m.write(0xFF21, 0xF0);
                m.write(0xFF23, 0x80);
                m.apu()->ch4_lfsr = uint16_t(lfsr);
                audio_clock_channels(m.apu(), 8 * shifts);
                EXPECT_EQ(m.apu()->ch4_lfsr, r) << int(nr43) << " " << lfsr << " " << shifts;
            }
        }
    }
}

TEST(SoundWave, RamWhilePlaying) {
    SoundMachine m;
    for (int i = 0; i < 16; ++i) m.write(uint16_t(0xFF30 + i), uint8_t(i * 0x11));
    m.write(0xFF1A, 0x80);
    m.write(0xFF1C, 0x20);
    m.write(0xFF1D, 0x00);
    m.write(0xFF1E, 0x87); // f = 0x700: one sample every 512 cycles
    // Writes are dropped while the channel plays; reads see the byte being played.
    m.write(0xFF35, 0xAB);
    EXPECT_EQ(m.read(0xFF3F), 0x00);
    EXPECT_EQ(m.apu()->wave_ram[5], 0x55);
    audio_clock_channels(m.apu(), 512 * 5);
    EXPECT_EQ(m.apu()->ch3_wave_pos, 5u);
    EXPECT_EQ(m.read(0xFF30), 0x22);
    EXPECT_EQ(gb_audio_read_pcm34(m.apu()) & 0x0F, 0x02);

    m.write(0xFF1A, 0x00); // DAC off stops the channel
    m.write(0xFF35, 0xAB);
    EXPECT_EQ(m.read(0xFF35), 0xAB);
    EXPECT_EQ(m.read(0xFF30), 0x00);
    EXPECT_EQ(gb_audio_read_pcm34(m.apu()), 0);
}

TEST(SoundPcm, DigitalOutputs) {
    SoundMachine m;
    EXPECT_EQ(gb_audio_read_pcm12(nullptr), 0);
    m.write(0xFF11, 0x80); // duty 2: high at position 0
    m.write(0xFF12, 0xA0);
    m.write(0xFF14, 0x80);
    m.write(0xFF16, 0x00); // duty 0: low at position 0
    m.write(0xFF17, 0x70);
    m.write(0xFF19, 0x80);
    EXPECT_EQ(gb_audio_read_pcm12(m.apu()), 0x0A);
    m.write(0xFF21, 0x50);
    m.write(0xFF23, 0x80); // LFSR 0x7FFF: bit 0 set, output low
    EXPECT_EQ(gb_audio_read_pcm34(m.apu()) >> 4, 0);
    m.write(0xFF26, 0x00);
    EXPECT_EQ(gb_audio_read_pcm12(m.apu()), 0);
}

TEST(SoundDivReset, ClocksSequencerWhenWatchedBitFalls) {
    struct Case { uint16_t old_div; bool double_speed; bool clocks; };
    const Case cases[] = {
        {0x1000, false, true}, {0x0FFF, false, false}, {0x2000, false, false}, {0xF000, false, true},
        {0x2000, true, true},  {0x1000, true, false},  {0x3FFF, true, true},
    };
    for (const Case& c : cases) {
        SoundMachine m;
        gb_audio_div_reset(m.apu(), c.old_div, c.double_speed);
        EXPECT_EQ(m.apu()->frame_seq_step, c.clocks ? 0u : 7u) << std::hex << c.old_div << " " << c.double_speed;
    }
    SoundMachine off;
    off.write(0xFF26, 0x00);
    gb_audio_div_reset(off.apu(), 0x1000, false);
    EXPECT_EQ(off.apu()->frame_seq_step, 7u);
    gb_audio_div_reset(nullptr, 0x1000, false);
}

TEST(SoundState, ImageRoundTripAndRefusals) {
    SoundMachine m;
    EXPECT_EQ(gb_audio_state_size(), 192u);
    EXPECT_EQ(m.apu()->reserved_a4, 95u);
    m.write(0xFF12, 0xF3);
    m.write(0xFF14, 0x87);
    m.write(0xFF21, 0x3A);
    m.write(0xFF23, 0x80);
    m.run(50000);

    uint8_t image[192];
    ASSERT_TRUE(gb_audio_save_state(m.apu(), image, sizeof image));
    image[0x05] = 0xA5; // reserved bytes travel too
    image[0x97] = 0x5A;

    GBApu* fresh = gb_audio_create();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->nr52, 0); // created powered off
    ASSERT_TRUE(gb_audio_load_state(fresh, image, sizeof image));
    uint8_t again[192];
    ASSERT_TRUE(gb_audio_save_state(fresh, again, sizeof again));
    EXPECT_EQ(std::memcmp(image, again, 192), 0);

    EXPECT_FALSE(gb_audio_save_state(fresh, again, 191));
    EXPECT_FALSE(gb_audio_save_state(fresh, nullptr, 192));
    EXPECT_FALSE(gb_audio_save_state(nullptr, again, 192));
    EXPECT_FALSE(gb_audio_load_state(fresh, image, 193));
    EXPECT_FALSE(gb_audio_load_state(fresh, nullptr, 192));
    gb_audio_destroy(fresh);
}

TEST(SoundState, HostileImageStaysInBounds) {
    // Every field at its extreme: stepping, mixing and register reads must stay
    // inside the record and finish promptly.
    for (uint8_t fill : {uint8_t(0xFF), uint8_t(0x80), uint8_t(0x7F)}) {
        SoundMachine m;
        uint8_t image[192];
        std::memset(image, fill, sizeof image);
        image[0x96] = 0x80; // powered
        ASSERT_TRUE(gb_audio_load_state(m.apu(), image, sizeof image));
        m.run(44100, 97);
        for (uint16_t a = 0xFF10; a <= 0xFF3F; ++a) (void)m.read(a);
        (void)gb_audio_read_pcm12(m.apu());
        (void)gb_audio_read_pcm34(m.apu());
        EXPECT_GE(m.samples.size(), 400u) << int(fill);
        EXPECT_LT(m.apu()->sample_accum, 0x400000u) << int(fill);
    }
}

} // namespace
