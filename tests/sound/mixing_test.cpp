// Sample clock, span stepping, mixing and lazy/eager equivalence.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sound/apu.h"
#include "sound/audio_debug.h"
#include "sound/audio_mix.h"
#include "sound/audio_stats.h"
#include "sound_fixture.h"

namespace {

constexpr uint32_t SOUND_CLOCK = 4194304;

// Cycle (after reset) at which sample n (1-based) is made: the first whole
// cycle count whose accumulated n * 44,100 reaches n * 0x400000.
uint64_t sample_cycle(uint64_t n) { return (n * SOUND_CLOCK + 44099) / 44100; }

// Register writes that set up a case.
struct Write {
    uint16_t address;
    uint8_t value;
};
struct WritesCase {
    const char* why;
    std::vector<Write> writes;
};

TEST(SoundSampleClock, ExactRateWhateverTheSpans) {
    for (uint32_t chunk : {1u, 4u, 7u, 95u, 96u, 1000u, 8191u, 8192u, 65536u, SOUND_CLOCK}) {
        SoundMachine m;
        m.run(SOUND_CLOCK, chunk);
        EXPECT_EQ(m.samples.size(), 44100u) << chunk;
        EXPECT_EQ(m.apu()->sample_accum, 0u) << chunk;
    }
    SoundMachine m;
    EXPECT_EQ(gb_audio_cycles_until_sample(m.apu()), 96u);
    m.run(95);
    EXPECT_EQ(gb_audio_cycles_until_sample(m.apu()), 1u);
    m.run(1);
    EXPECT_EQ(m.samples.size(), 1u);
    EXPECT_EQ(gb_audio_cycles_until_sample(nullptr), 0xFFFFFFFFu);
}

TEST(SoundSampleClock, CountsGeneratedSamplesWhileStatisticsAreOn) {
    audio_stats_init();
    EXPECT_EQ(g_audio_stats.enabled, 1);
    EXPECT_EQ(g_audio_stats.log_to_console, 0);
    SoundMachine m;
    m.run(SOUND_CLOCK, 1000);
    EXPECT_EQ(g_audio_stats.generated, 44100u);
    EXPECT_EQ(g_audio_stats.total_generated, 44100u);
    g_audio_stats.enabled = 0;
    m.run(SOUND_CLOCK / 2, 1000);
    EXPECT_EQ(g_audio_stats.total_generated, 44100u);
    audio_stats_init();
    EXPECT_EQ(g_audio_stats.total_generated, 0u);
}

// Counts frame sequencer clocks over `units` DIV units fed in `chunk`s.
struct SpanRun {
    size_t samples = 0;
    uint32_t sequencer_clocks = 0;
};
SpanRun run_spans(bool double_speed, uint32_t units, uint32_t chunk, uint16_t div_start) {
    SoundMachine m;
    uint16_t div = div_start;
    uint8_t rem = 0;
    SpanRun r;
    uint32_t last_step = m.apu()->frame_seq_step;
    while (units) {
        const uint32_t n = units < chunk ? units : chunk;
        gb_audio_step_timed(m.ctx.get(), div, n, double_speed, rem);
        if (double_speed) rem = uint8_t((rem + n) & 1);
        div = uint16_t(div + n);
        units -= n;
        r.sequencer_clocks += (m.apu()->frame_seq_step - last_step) & 7;
        last_step = m.apu()->frame_seq_step;
    }
    r.samples = m.samples.size();
    return r;
}

TEST(SoundSampleClock, DoubleSpeedHalvesUnits) {
    struct Case { uint32_t chunk; uint16_t div_start; };
    for (const Case c : {Case{4, 0}, Case{3, 0x1234}, Case{4095, 0xFFFF}, Case{1, 7}}) {
        SpanRun normal = run_spans(false, SOUND_CLOCK, c.chunk, c.div_start);
        SpanRun twice = run_spans(true, 2 * SOUND_CLOCK, c.chunk, c.div_start);
        EXPECT_EQ(normal.samples, 44100u) << c.chunk;
        EXPECT_EQ(twice.samples, 44100u) << c.chunk;
        EXPECT_EQ(normal.sequencer_clocks, 512u) << c.chunk;
        EXPECT_EQ(twice.sequencer_clocks, 512u) << c.chunk;
    }
}

TEST(SoundMixing, InputScaleAndDcBlocker) {
    SoundMachine m;
    m.write(0xFF24, 0x77);
    m.write(0xFF25, 0x11);
    m.write(0xFF11, 0x80); // duty 2: high for the first 8,192 cycles at f = 0
    m.write(0xFF12, 0xF0);
    m.write(0xFF13, 0x00);
    m.write(0xFF14, 0x80);
    m.run(96 * 40);
    ASSERT_GE(m.samples.size(), 40u);
    // 15 * 8 * 64 on both sides, then a decay of 255/256 per sample (floored).
    int32_t expected = 7680;
    for (size_t i = 0; i < 40; ++i) {
        EXPECT_EQ(m.samples[i].first, expected) << i;
        EXPECT_EQ(m.samples[i].second, expected) << i;
        expected = (expected * 255) >> 8;
    }
    EXPECT_EQ(m.apu()->dc_in_left, 7680);

    // NR50 scales each side on its own; bits 3 and 7 do nothing.
    SoundMachine s;
    s.write(0xFF24, 0x8B); // left level 0, right level 3
    s.write(0xFF25, 0x11);
    s.write(0xFF11, 0x80);
    s.write(0xFF12, 0x40);
    s.write(0xFF14, 0x80);
    s.run(96);
    ASSERT_EQ(s.samples.size(), 1u);
    EXPECT_EQ(s.samples[0].first, 4 * 1 * 64);
    EXPECT_EQ(s.samples[0].second, 4 * 4 * 64);

    // Negative swings floor toward minus infinity: -1 stays -1.
    s.apu()->dc_in_left = 0;
    s.apu()->dc_out_left = -1;
    s.write(0xFF25, 0x00);
    s.run(96);
    EXPECT_EQ(s.samples.back().first, -1);
}

TEST(SoundMixing, RoutingSilenceAndWaveLevels) {
    SoundMachine m;
    m.write(0xFF25, 0x00);
    m.write(0xFF12, 0xF0);
    m.write(0xFF14, 0x80);
    m.write(0xFF21, 0xF0);
    m.write(0xFF23, 0x80);
    m.run(SOUND_CLOCK / 10, 17);
    for (const auto& s : m.samples) ASSERT_TRUE(s.first == 0 && s.second == 0);

    // Wave level codes: 0 mutes, 1-3 shift, then the sample is centred by -8.
    struct Case { uint8_t nr32; uint8_t nibble; int32_t out; };
    const Case cases[] = {
        {0x00, 15, 0}, {0x00, 0, 0}, {0x20, 15, 7}, {0x20, 0, -8},
        {0x40, 15, -1}, {0x40, 0, -8}, {0x60, 15, -5}, {0x60, 8, -6},
    };
    for (const Case& c : cases) {
        SoundMachine w;
        w.write(0xFF30, uint8_t(c.nibble << 4));
        w.write(0xFF1A, 0x80);
        w.write(0xFF1C, c.nr32);
        w.write(0xFF1E, 0x80);
        int32_t out[4];
        audio_channel_outputs(w.apu(), out);
        EXPECT_EQ(out[2], c.out) << std::hex << int(c.nr32) << " " << int(c.nibble);
    }
}

TEST(SoundMixing, RisingEnvelopeBecomesAudibleOnTime) {
    SoundMachine m;
    m.write(0xFF25, 0x11);
    m.write(0xFF11, 0x80);
    m.write(0xFF12, 0x0F); // volume 0, rising every 7 envelope steps
    m.write(0xFF13, 0x00);
    m.write(0xFF14, 0x80);
    m.run(SOUND_CLOCK / 8);
    // The 7th envelope step is sequencer clock 56, taken where DIV reaches
    // 56 * 8192; the first sample after it is number 4,824.
    ASSERT_GT(m.samples.size(), 4824u);
    for (size_t i = 0; i < 4823; ++i) ASSERT_EQ(m.samples[i].first, 0) << i;
    EXPECT_EQ(m.samples[4823].first, 512);
    EXPECT_EQ(m.samples[4823].second, 512);
}

TEST(SoundMixing, SquareWaveSignPattern) {
    SoundMachine m;
    m.write(0xFF25, 0x11);
    m.write(0xFF11, 0x80); // duty 2: high on positions 5, 6, 7 and 0
    m.write(0xFF12, 0xF0);
    m.write(0xFF13, 0x00); // f = 0: 8,192 cycles per position, 64 Hz
    m.write(0xFF14, 0x80);
    m.run(SOUND_CLOCK, 20);
    ASSERT_EQ(m.samples.size(), 44100u);
    static constexpr int HIGH[8] = {1, 0, 0, 0, 0, 1, 1, 1};
    size_t mismatches = 0, changes = 0;
    for (size_t i = 0; i < m.samples.size(); ++i) {
        const int expected = HIGH[(sample_cycle(i + 1) / 8192) % 8] ? 1 : -1;
        const int got = m.samples[i].first > 0 ? 1 : (m.samples[i].first < 0 ? -1 : 0);
        if (got != expected) ++mismatches;
        if (i && (m.samples[i].first > 0) != (m.samples[i - 1].first > 0)) ++changes;
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(changes, 128u); // two edges in each of 64 periods
}

// Drives one machine as the time base does: every tick eagerly, or lazily in
// one span that closes only when the unit is touched.
struct TimeBase {
    SoundMachine m;
    bool lazy;
    bool double_speed = false;
    uint8_t remainder = 0;
    uint32_t cycles = 0; // machine T-cycles
    uint32_t pending = 0;
    bool open = false;
    uint16_t span_div = 0;
    uint8_t span_remainder = 0;
    bool span_double_speed = false;
    uint32_t span_cycles = 0;

    explicit TimeBase(bool lazy_) : lazy(lazy_) {}

    void sync() {
        if (pending) {
            m.ctx->audio_clock = span_cycles;
            gb_audio_step_timed(m.ctx.get(), span_div, pending, span_double_speed, span_remainder);
        }
        pending = 0;
        open = false;
    }
    void tick(uint32_t count) {
        const uint8_t r = remainder;
        uint32_t ticks = count;
        if (double_speed) {
            ticks = count / 2 + ((r && (count & 1)) ? 1 : 0);
            remainder = uint8_t((count & 1) ^ r);
        } else {
            remainder = 0;
        }
        const uint16_t noted = m.div;
        const uint32_t start = cycles;
        m.div = uint16_t(m.div + count);
        cycles += ticks;
        if (!lazy) {
            sync();
            m.ctx->audio_clock = start;
            gb_audio_step_timed(m.ctx.get(), noted, count, double_speed, r);
            return;
        }
        if (open && span_double_speed != double_speed) sync();
        if (!open) {
            if (!audio_powered(m.apu())) return;
            span_div = noted;
            span_remainder = r;
            span_double_speed = double_speed;
            span_cycles = start;
            open = true;
        }
        pending += count;
    }
    void write(uint16_t address, uint8_t value) {
        sync();
        m.write(address, value);
    }
    void write_div() {
        sync();
        gb_audio_div_reset(m.apu(), m.div, double_speed);
        m.div = 0;
    }
    void switch_speed() {
        sync();
        double_speed = !double_speed;
    }
};

void play_script(TimeBase& tb) {
    uint32_t seed = 12345;
    auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    auto run = [&](uint32_t cycles) {
        while (cycles > 24) {
            const uint32_t n = 1 + next() % 24; // odd counts exercise the double-speed remainder
            tb.tick(n);
            cycles -= n;
        }
    };
    tb.write(0xFF25, 0xFF);
    tb.write(0xFF24, 0x77);
    tb.write(0xFF10, 0x23);
    tb.write(0xFF11, 0x81);
    tb.write(0xFF12, 0xF3);
    tb.write(0xFF13, 0x20);
    tb.write(0xFF14, 0xC6);
    run(30000);
    tb.write(0xFF16, 0x40);
    tb.write(0xFF17, 0x0F);
    tb.write(0xFF18, 0xF0);
    tb.write(0xFF19, 0x87);
    for (int i = 0; i < 16; ++i) tb.write(uint16_t(0xFF30 + i), uint8_t(next()));
    tb.write(0xFF1A, 0x80);
    tb.write(0xFF1B, 0xF0);
    tb.write(0xFF1C, 0x20);
    tb.write(0xFF1D, 0x40);
    tb.write(0xFF1E, 0xC7);
    run(50000);
    tb.write(0xFF20, 0x20);
    tb.write(0xFF21, 0xA2);
    tb.write(0xFF22, 0x2B);
    tb.write(0xFF23, 0xC0);
    run(40000);
    tb.write_div();
    tb.write(0xFF13, 0x90);
    run(70000);
    tb.switch_speed();
    run(120001);
    tb.tick(3);
    tb.write(0xFF1E, 0x86);
    tb.write_div();
    run(90000);
    tb.write(0xFF26, 0x00);
    run(20000);
    tb.write(0xFF26, 0x80);
    tb.write(0xFF25, 0x33);
    tb.write(0xFF12, 0xF1);
    tb.write(0xFF14, 0x80);
    tb.switch_speed();
    run(60000);
    tb.sync();
}

// Runs of samples against the mixer one sample at a time at full volume,
// where the two pulses, the wave and the noise swing together and the DC
// blocker's output leaves the sample range: the same clamped samples.
TEST(SoundMixing, LoudRunsClampAsSingleSamples) {
    SoundMachine run, single;
    for (SoundMachine* m : {&run, &single}) {
        m->write(0xFF24, 0x77);
        m->write(0xFF25, 0xFF);
        for (int i = 0; i < 16; ++i) m->write(uint16_t(0xFF30 + i), 0xF0); // wave: 15, 0, 15, 0, ...
        m->write(0xFF1A, 0x80);
        m->write(0xFF1C, 0x20);
        m->write(0xFF1D, 0x00); // wave steps every 2 * 2048 cycles: 32 of them make its period
        m->write(0xFF11, 0x80);
        m->write(0xFF12, 0xF0);
        m->write(0xFF13, 0x00); // 50% duty, a step every 4 * 2048 cycles
        m->write(0xFF16, 0x80);
        m->write(0xFF17, 0xF0);
        m->write(0xFF18, 0x00);
        m->write(0xFF21, 0xF0);
        m->write(0xFF22, 0x20); // noise: a shift every 32 cycles
        m->write(0xFF14, 0x80);
        m->write(0xFF19, 0x80);
        m->write(0xFF1E, 0x80);
        m->write(0xFF23, 0x80);
    }
    run.run(400000, 5000);
    g_audio_debug_active = true; // no hook is on: only the path changes
    single.run(400000, 5000);
    g_audio_debug_active = false;
    ASSERT_EQ(run.samples.size(), single.samples.size());
    EXPECT_TRUE(run.samples == single.samples);
    size_t clamped = 0;
    for (const auto& [l, r] : single.samples) clamped += l == 32767 || l == -32768 || r == 32767 || r == -32768;
    EXPECT_GT(clamped, 0u);
}

// Channels that run but hold one level (a pulse and the noise at volume 0, a
// flat wave) after a step the DC blocker settles from: the runs that make one
// sample over and over make the same samples on the same cycles as the mixer
// one sample at a time, and leave the channels' clocks where it does; without
// a callback the last sample and the clock are the same too.
TEST(SoundMixing, QuietRunsAsSingleSamples) {
    auto play = [](SoundMachine& m, bool with_callback) {
        if (!with_callback) m.ctx->callbacks.audio_sample = nullptr;
        m.write(0xFF24, 0x77);
        m.write(0xFF25, 0xFF);
        for (int i = 0; i < 16; ++i) m.write(uint16_t(0xFF30 + i), 0x99); // 9 everywhere: one level
        m.write(0xFF1A, 0x80);
        m.write(0xFF1C, 0x20);
        m.write(0xFF1D, 0x37);
        m.write(0xFF12, 0x08); // volume 0 with the DAC on
        m.write(0xFF13, 0x51);
        m.write(0xFF21, 0x08);
        m.write(0xFF22, 0x21);
        m.write(0xFF14, 0x87);
        m.write(0xFF1E, 0x86);
        m.write(0xFF23, 0x80);
        m.run(150000, 4000);
        m.write(0xFF1C, 0x40); // half the level: a falling step
        m.run(250000, 7000);
    };
    struct Outcome {
        std::vector<std::pair<int16_t, int16_t>> samples;
        std::vector<uint32_t> cycles;
        int16_t last_left, last_right;
        uint32_t clock, timers[4], positions[3];
        uint16_t lfsr;
    };
    auto outcome = [](SoundMachine& m) {
        const GBApu* a = m.apu();
        return Outcome{m.samples, m.sample_cycles, a->last_left, a->last_right, m.ctx->audio_clock,
                       {a->ch1_timer, a->ch2_timer, a->ch3_timer, a->ch4_timer},
                       {a->ch1_duty_pos, a->ch2_duty_pos, a->ch3_wave_pos}, a->ch4_lfsr};
    };
    for (bool with_callback : {true, false}) {
        SCOPED_TRACE(with_callback ? "callback" : "no callback");
        SoundMachine run, single;
        play(run, with_callback);
        g_audio_debug_active = true; // no hook is on: only the path changes
        play(single, with_callback);
        g_audio_debug_active = false;
        const Outcome r = outcome(run), s = outcome(single);
        EXPECT_TRUE(r.samples == s.samples);
        EXPECT_TRUE(r.cycles == s.cycles);
        if (with_callback) {
            EXPECT_GT(r.samples.size(), 4000u);
        }
        EXPECT_EQ(r.last_left, s.last_left);
        EXPECT_EQ(r.last_right, s.last_right);
        EXPECT_EQ(r.clock, s.clock);
        for (int c = 0; c < 4; ++c) EXPECT_EQ(r.timers[c], s.timers[c]) << "channel " << c + 1;
        for (int c = 0; c < 3; ++c) EXPECT_EQ(r.positions[c], s.positions[c]) << "channel " << c + 1;
        EXPECT_EQ(r.lfsr, s.lfsr);
        EXPECT_NE(s.lfsr, 0x7FFF); // the noise did shift
    }
}

// `span` run as it comes and `single` one sample at a time (the path the
// debug hooks take; none is on), both for `cycles` in one call.
void run_span_and_single(SoundMachine& span, SoundMachine& single, uint32_t cycles) {
    span.run(cycles, cycles);
    g_audio_debug_active = true;
    single.run(cycles, cycles);
    g_audio_debug_active = false;
}

// Both units as a savestate holds them.
void expect_same_unit(SoundMachine& a, SoundMachine& b) {
    std::vector<uint8_t> x(gb_audio_state_size()), y(gb_audio_state_size());
    ASSERT_TRUE(gb_audio_save_state(a.apu(), x.data(), x.size()));
    ASSERT_TRUE(gb_audio_save_state(b.apu(), y.data(), y.size()));
    EXPECT_TRUE(x == y);
}

// Sequencer clocks inside one long span, each changing something the mixer
// reads (a volume reaching the end of its envelope, a length running out, a
// sweep moving the frequency), or nothing: the span makes the samples the
// mixer one sample at a time makes, and leaves the same unit.
TEST(SoundMixing, SequencerClocksInsideOneSpan) {
    const WritesCase cases[] = {
        {"a rising envelope reaches 15", {{0xFF12, 0xD9}, {0xFF13, 0x00}, {0xFF14, 0x87}}},
        {"a falling envelope reaches 0", {{0xFF17, 0x21}, {0xFF18, 0x80}, {0xFF19, 0x86}}},
        {"the noise envelope rises", {{0xFF21, 0xC9}, {0xFF22, 0x31}, {0xFF23, 0x80}}},
        {"a length runs out", {{0xFF30, 0x1F}, {0xFF1A, 0x80}, {0xFF1B, 0xFE}, {0xFF1C, 0x20}, {0xFF1E, 0xC6}}},
        {"a sweep moves the frequency", {{0xFF10, 0x11}, {0xFF12, 0xF0}, {0xFF13, 0x00}, {0xFF14, 0x84}}},
        {"nothing changes", {{0xFF12, 0xF0}, {0xFF13, 0x40}, {0xFF14, 0x87}}},
    };
    for (const WritesCase& c : cases) {
        SCOPED_TRACE(c.why);
        SoundMachine span, single;
        for (SoundMachine* m : {&span, &single}) {
            m->write(0xFF24, 0x77);
            m->write(0xFF25, 0xFF);
            for (const Write& w : c.writes) m->write(w.address, w.value);
        }
        run_span_and_single(span, single, 300000);
        EXPECT_TRUE(span.samples == single.samples);
        EXPECT_TRUE(span.sample_cycles == single.sample_cycles);
        expect_same_unit(span, single);
    }
}

// Ten seconds in one call, every sequencer clock in it changing nothing:
// sound time runs through them, cut into runs of a bounded length, and makes
// the samples the mixer one sample at a time makes.
TEST(SoundMixing, LongSpanAsSingleSamples) {
    SoundMachine span, single;
    for (SoundMachine* m : {&span, &single}) {
        m->write(0xFF24, 0x77);
        m->write(0xFF25, 0xFF);
        for (int i = 0; i < 16; ++i) m->write(uint16_t(0xFF30 + i), uint8_t(0x3C * i));
        m->write(0xFF12, 0xF0);
        m->write(0xFF13, 0x40);
        m->write(0xFF14, 0x87);
        m->write(0xFF1A, 0x80);
        m->write(0xFF1C, 0x40);
        m->write(0xFF1D, 0xC0);
        m->write(0xFF1E, 0x86);
        m->write(0xFF21, 0xF0);
        m->write(0xFF22, 0x13);
        m->write(0xFF23, 0x80);
    }
    run_span_and_single(span, single, 10 * SOUND_CLOCK);
    ASSERT_EQ(single.samples.size(), 441000u);
    EXPECT_TRUE(span.samples == single.samples);
    EXPECT_TRUE(span.sample_cycles == single.sample_cycles);
    expect_same_unit(span, single);
}

// A restored image may hold positions past their tables, timers past their
// periods and a noise register with bit 15 set: runs long and short treat
// them as the mixer one sample at a time does.
TEST(SoundMixing, RestoredClocksAsSingleSamples) {
    for (uint32_t cycles : {100u, 5000u}) {
        SCOPED_TRACE(cycles);
        SoundMachine run, single;
        for (SoundMachine* m : {&run, &single}) {
            m->write(0xFF24, 0x77);
            m->write(0xFF25, 0xFF);
            for (int i = 0; i < 16; ++i) m->write(uint16_t(0xFF30 + i), uint8_t(0x17 * i));
            m->write(0xFF12, 0xF0);
            m->write(0xFF14, 0x80); // period 8192: no step in the short run
            m->write(0xFF17, 0xF0);
            m->write(0xFF18, 0xF0);
            m->write(0xFF19, 0x87);
            m->write(0xFF1A, 0x80);
            m->write(0xFF1C, 0x20);
            m->write(0xFF1E, 0x80);
            m->write(0xFF21, 0xF0);
            m->write(0xFF22, 0x08); // 7-bit noise
            m->write(0xFF23, 0x80);
            GBApu* a = m->apu();
            a->ch1_duty_pos = 13;
            a->ch1_timer = 10;
            a->ch2_duty_pos = 9;
            a->ch2_timer = 5000; // past its period of 64
            a->ch3_wave_pos = 45;
            a->ch3_timer = 3;
            a->ch4_lfsr = 0xC5A3;
            a->ch4_timer = 900;
        }
        run_span_and_single(run, single, cycles);
        ASSERT_FALSE(single.samples.empty());
        EXPECT_TRUE(run.samples == single.samples);
        expect_same_unit(run, single);
    }
}

// Runs whose channels are laid out ahead of their samples, against the mixer
// one sample at a time, with someone taking the samples and without: periods
// on either side of the shortest laid out, edges of two pulses falling on one
// sample, a wave repeating samples, noise of both widths, and runs of many
// blocks that end and start again in the middle of a period, from clocks a
// restored image may hold.
TEST(SoundMixing, LaidOutRunsAsSingleSamples) {
    const std::vector<Write> pulses = {{0xFF12, 0xF0}, {0xFF17, 0xA0}, {0xFF14, 0x87}, {0xFF19, 0x87}};
    const std::vector<Write> wave = {{0xFF1A, 0x80}, {0xFF1C, 0x20}, {0xFF1E, 0x87}};
    const std::vector<Write> noise = {{0xFF21, 0xF0}, {0xFF23, 0x80}};
    const WritesCase cases[] = {
        {"two pulses of one period, duties 12.5% and 25%", {{0xFF11, 0x00}, {0xFF13, 0x00}, {0xFF16, 0x40}, {0xFF18, 0x00}}},
        {"duty 50% at the shortest laid out, 75% just below", {{0xFF11, 0x80}, {0xFF13, 0xFC}, {0xFF16, 0xC0}, {0xFF18, 0xFD}}},
        {"duties 75% and 50% a little apart", {{0xFF11, 0xC0}, {0xFF13, 0x31}, {0xFF16, 0x80}, {0xFF18, 0x2F}}},
        {"a wave repeating samples at the shortest laid out", {{0xFF1D, 0xE0}}},
        {"a wave just below it", {{0xFF1D, 0xE1}}},
        {"a wave at a quarter", {{0xFF1D, 0x80}, {0xFF1C, 0x60}}},
        {"15-bit noise at the shortest laid out", {{0xFF22, 0x13}}},
        {"7-bit noise at the shortest laid out", {{0xFF22, 0x1B}}},
        {"noise just below it", {{0xFF22, 0x05}}},
    };
    // The DC blocker's passes take the CPU's encoding, or the SSE2 one.
    struct Way {
        bool callback, avx;
        const char* name;
    };
    const bool avx = g_audio_avx_runs;
    const Way ways[] = {{true, avx, "callback"}, {true, false, "callback, SSE2"}, {false, avx, "no callback"},
                        {false, false, "no callback, SSE2"}};
    for (const WritesCase& c : cases) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(c.why) + ", " + way.name);
            const bool with_callback = way.callback;
            g_audio_avx_runs = way.avx;
            SoundMachine span, single;
            for (SoundMachine* m : {&span, &single}) {
                if (!with_callback) m->ctx->callbacks.audio_sample = nullptr;
                m->write(0xFF24, 0x77);
                m->write(0xFF25, 0xFF);
                for (int i = 0; i < 16; ++i) m->write(uint16_t(0xFF30 + i), uint8_t(i < 8 ? 0x33 : 0x3C + i));
                const uint16_t first = c.writes.front().address;
                const auto& on = first == 0xFF1D ? wave : first == 0xFF22 ? noise : pulses;
                for (const Write& w : on) m->write(w.address, w.value);
                for (const Write& w : c.writes) m->write(w.address, w.value);
                GBApu* a = m->apu();
                a->ch1_duty_pos = 13;
                a->ch2_timer = 9000;
                a->ch3_wave_pos = 45;
                a->ch4_lfsr = 0xC5A3;
            }
            // The last run ends on a noise step: 424,416 cycles are 4,421 periods of 96.
            for (uint32_t cycles : {961u, 300000u, 123455u}) {
                run_span_and_single(span, single, cycles);
                expect_same_unit(span, single);
            }
            EXPECT_EQ(span.samples.size(), with_callback ? 4462u : 0u);
            EXPECT_TRUE(span.samples == single.samples);
            EXPECT_TRUE(span.sample_cycles == single.sample_cycles);
        }
    }
    g_audio_avx_runs = avx;
}

// Lazy spans, eager ticks and the mixer one sample at a time (as the debug
// hooks want it) make the same samples on the same cycles.
TEST(SoundTimeBase, LazyAndEagerAgree) {
    TimeBase eager(false), lazy(true), single(false);
    play_script(eager);
    play_script(lazy);
    g_audio_debug_active = true; // no hook is on: only the path changes
    play_script(single);
    g_audio_debug_active = false;
    EXPECT_TRUE(single.m.samples == eager.m.samples);
    EXPECT_TRUE(single.m.sample_cycles == eager.m.sample_cycles);
    ASSERT_GT(eager.m.samples.size(), 3000u);
    EXPECT_EQ(eager.m.samples.size(), lazy.m.samples.size());
    EXPECT_TRUE(eager.m.samples == lazy.m.samples);
    EXPECT_TRUE(eager.m.sample_cycles == lazy.m.sample_cycles);
    for (size_t i = 1; i < lazy.m.sample_cycles.size(); ++i)
        ASSERT_GE(lazy.m.sample_cycles[i] - lazy.m.sample_cycles[i - 1], 95u) << i;
    expect_same_unit(eager.m, lazy.m);
    bool audible = false;
    for (const auto& s : eager.m.samples) audible |= s.first != 0;
    EXPECT_TRUE(audible);
}

} // namespace
