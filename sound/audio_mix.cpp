// Span stepping against the DIV counter, the 44,100 Hz sample clock, stereo
// mixing through NR50/NR51 and the DC blocker.
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/gb_context.h"
#include "sound/apu.h"
#include "sound/audio_debug.h"
#include "sound/audio_stats.h"
#include "sound/channels.h"

namespace {

constexpr uint32_t SAMPLE_RATE = 44100;
constexpr uint32_t SOUND_CLOCK = 0x400000; // sound cycles per second
// Adding SAMPLE_RATE - 1 makes the division round up to the next sample point.
constexpr uint32_t SAMPLE_CEIL = SOUND_CLOCK + SAMPLE_RATE - 1;
// From a clock below SAMPLE_RATE the next sample is SHORT_GAP cycles away,
// or one more below LONG_GAP_BELOW.
constexpr uint32_t SHORT_GAP = SOUND_CLOCK / SAMPLE_RATE;
constexpr uint32_t LONG_GAP_BELOW = SOUND_CLOCK - SHORT_GAP * SAMPLE_RATE;
static_assert(LONG_GAP_BELOW < SAMPLE_RATE);

inline int32_t saturate32(int64_t v) {
    return v < INT32_MIN ? INT32_MIN : (v > INT32_MAX ? INT32_MAX : int32_t(v));
}
inline int16_t clamp16(int32_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : int16_t(v)); }

// y = x - x' + floor(y' * 255 / 256); an arithmetic shift floors toward minus infinity.
inline int32_t dc_block(int32_t in, int32_t* prev_in, int32_t* prev_out) {
    const int64_t out = int64_t(in) - *prev_in + ((int64_t(*prev_out) * 255) >> 8);
    *prev_in = in;
    *prev_out = saturate32(out);
    return *prev_out;
}

void make_sample(GBContext* ctx, GBApu* apu) {
    if (g_audio_stats.enabled) {
        g_audio_stats.generated++;
        g_audio_stats.total_generated++;
    }
    const audio_channels::Levels levels = audio_channels::levels(apu);
    const int32_t* ch = levels.ch;
    const uint32_t routing = apu->nr51;
    int32_t right = 0, left = 0;
    for (int i = 0; i < 4; ++i) {
        right += ch[i] & -int32_t((routing >> i) & 1);
        left += ch[i] & -int32_t((routing >> (4 + i)) & 1);
    }
    const int32_t in_left = left * int32_t(((apu->nr50 >> 4) & 7) + 1) * 64;
    const int32_t in_right = right * int32_t((apu->nr50 & 7) + 1) * 64;
    const int32_t dc_left = dc_block(in_left, &apu->dc_in_left, &apu->dc_out_left);
    const int32_t dc_right = dc_block(in_right, &apu->dc_in_right, &apu->dc_out_right);
    apu->last_left = clamp16(dc_left);
    apu->last_right = clamp16(dc_right);
    if (g_audio_debug_active) {
        audio_debug_on_sample(ctx, apu, apu->last_left, apu->last_right, dc_left, dc_right, ch);
    }
    gb_audio_callback(ctx, apu->last_left, apu->last_right);
}

// Advance over `units` DIV units; in double speed two units make one sound cycle.
inline void advance_units(GBContext* ctx, GBApu* apu, uint32_t units, bool double_speed, uint32_t* remainder) {
    if (!double_speed) {
        audio_advance(ctx, apu, units);
        return;
    }
    const uint64_t total = uint64_t(*remainder) + units;
    *remainder = uint32_t(total & 1);
    audio_advance(ctx, apu, uint32_t(total >> 1));
}

// The channels and the mixer as one run of samples sees them: nothing but
// the clocks and the DC blocker changes until the run ends (registers,
// lengths, envelopes and sweeps only change between runs), so each channel's
// contribution to the two mixer inputs is a table by its position, both
// inputs packed in one word (left + right * 2^32: sums of such words add
// both at once), and their sum changes only where a channel steps.
struct SampleRun {
    int64_t pulse[2][8];
    int64_t wave[32];
    int64_t noise[2];

    explicit SampleRun(const GBApu* a) {
        using namespace audio_channels;
        const int64_t gain_left = int64_t(((a->nr50 >> 4) & 7) + 1) * 64;
        const int64_t gain_right = int64_t((a->nr50 & 7) + 1) * 64;
        // A channel's word per unit of level: the mixer is linear in it.
        int64_t unit[4];
        for (int c = 0; c < 4; ++c)
            unit[c] = ((a->nr51 >> (4 + c)) & 1 ? gain_left : 0) +
                      ((a->nr51 >> c) & 1 ? gain_right : 0) * (int64_t{1} << 32);
        const uint8_t duty[2] = {a->nr11, a->nr21};
        const bool pulse_on[2] = {a->ch1_enabled != 0, a->ch2_enabled != 0};
        const int32_t volume[2] = {volume_of(a->ch1_volume), volume_of(a->ch2_volume)};
        for (int c = 0; c < 2; ++c) {
            const int64_t high = pulse_on[c] ? volume[c] * unit[c] : 0;
            const uint8_t pattern = kDutyPatterns[duty[c] >> 6];
            for (uint32_t pos = 0; pos < 8; ++pos) pulse[c][pos] = (pattern >> pos) & 1 ? high : -high;
        }
        const uint32_t code = (a->nr32 >> 5) & 3;
        if (a->ch3_enabled && (a->nr30 & 0x80) && code) {
            for (uint32_t i = 0; i < 16; ++i) {
                const uint8_t byte = a->wave_ram[i];
                wave[2 * i] = (int64_t((byte >> 4) >> (code - 1)) - 8) * unit[2];
                wave[2 * i + 1] = (int64_t((byte & 0x0F) >> (code - 1)) - 8) * unit[2];
            }
        } else {
            for (int64_t& level : wave) level = 0;
        }
        const int64_t v = a->ch4_enabled ? volume_of(a->ch4_volume) * unit[3] : 0;
        noise[0] = v;
        noise[1] = -v;
    }
};

// A channel's clock in a run, counting down the cycles to its next step (1
// to `period`) from a timer below the period. A channel that is off never
// steps: a run is far shorter than its count.
struct RunClock {
    uint32_t to_step, period;
};
struct Stepped {
    uint32_t steps, to_step;
};
// The steps of a clock that reaches its next one in `cycles`.
[[gnu::noinline]] Stepped pass_clock(uint32_t cycles, uint32_t to_step, uint32_t period) {
    uint32_t over = cycles - to_step;
    uint32_t steps = 1;
    if (over >= period) {
        steps += over / period;
        over %= period;
    }
    return {steps, period - over};
}
constexpr uint32_t NEVER = 0xFFFFFFFFu;

// The DC blocker without the saturation: exact while the outputs stay below
// 2^30 in size, which inputs of the mixer's range (below 2^20) keep them.
inline int32_t dc_block_small(int32_t in, int32_t* prev_in, int32_t* prev_out) {
    const int32_t out = int32_t(int64_t(in) - *prev_in + ((int64_t(*prev_out) * 255) >> 8));
    *prev_in = in;
    *prev_out = out;
    return out;
}

inline bool small_level(int32_t v, int32_t limit) { return v > -limit && v < limit; }

// Samples made but not yet handed to the host: at most this many at a time,
// so that the sample loop calls nothing and keeps its state in registers.
constexpr uint32_t RUN_BATCH = 64;

struct RunSample {
    int16_t left, right;
    uint32_t clock;
};

// `cycles` sound cycles as one run (see SampleRun), from a sample clock below
// SOUND_CLOCK and a DC history inside the blocker's range, with at least one
// sample in it. The samples are those make_sample would make; the unit's
// state is written back at the end, so inside the callback only the output
// sample and the clock are current.
// A run in which every channel holds one level and the DC blocker rests at
// that input makes the same sample at every sample point: only the clocks
// and the count move, worked out in one go (the channels' clocks add up the
// same in one step as in many).
bool advance_flat_run(GBContext* ctx, GBApu* apu, const SampleRun& run, uint32_t cycles) {
    if (run.pulse[0][0] | run.pulse[1][0] | run.noise[0]) return false;
    for (int i = 1; i < 32; ++i)
        if (run.wave[i] != run.wave[0]) return false;
    const int64_t both = run.wave[0];
    const int32_t left = int32_t(uint32_t(uint64_t(both)));
    const int32_t right = int32_t((both - left) >> 32);
    // floor(y * 255 / 256) = y for y in [-255, 0]: the output stays put.
    const auto resting = [](int32_t y) { return y >= -255 && y <= 0; };
    if (apu->dc_in_left != left || apu->dc_in_right != right || !resting(apu->dc_out_left) ||
        !resting(apu->dc_out_right))
        return false;
    const int16_t out_l = int16_t(apu->dc_out_left), out_r = int16_t(apu->dc_out_right);
    const uint32_t accum = apu->sample_accum, clock = ctx->audio_clock;
    const uint64_t total = uint64_t(accum) + uint64_t(cycles) * SAMPLE_RATE;
    const uint32_t made = uint32_t(total / SOUND_CLOCK);
    if (made) {
        apu->last_left = out_l;
        apu->last_right = out_r;
        if (const GBAudioSampleFn sample = ctx->callbacks.audio_sample) {
            for (uint32_t k = 1; k <= made; ++k) {
                // The sample point: the first cycle at which the clock reaches k samples.
                ctx->audio_clock = clock + uint32_t((uint64_t(k) * SOUND_CLOCK - accum + SAMPLE_RATE - 1) / SAMPLE_RATE);
                sample(ctx, out_l, out_r);
            }
        }
    }
    audio_channels::clock_channels(apu, cycles);
    apu->sample_accum = uint32_t(total - uint64_t(made) * SOUND_CLOCK);
    apu->power_cycles += cycles;
    ctx->audio_clock = clock + cycles;
    if (g_audio_stats.enabled) {
        g_audio_stats.generated += made;
        g_audio_stats.total_generated += made;
    }
    return true;
}

void advance_run(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    using namespace audio_channels;
    const SampleRun run(apu);
    if (advance_flat_run(ctx, apu, run, cycles)) return;
    const bool on1 = apu->ch1_enabled, on2 = apu->ch2_enabled, on3 = apu->ch3_enabled, on4 = apu->ch4_enabled;
    // A timer at or past its period (a restored image, a new frequency)
    // takes its whole periods first: the clocks add up the same either way.
    RunClock clock1{NEVER, (2048 - frequency(apu->nr13, apu->nr14)) * 4};
    RunClock clock2{NEVER, (2048 - frequency(apu->nr23, apu->nr24)) * 4};
    RunClock clock3{NEVER, (2048 - frequency(apu->nr33, apu->nr34)) * 2};
    RunClock clock4{NEVER, kNoiseDivisors[apu->nr43 & 7] << (apu->nr43 >> 4)};
    const bool seven_bit = (apu->nr43 & 0x08) != 0;
    uint32_t d1 = apu->ch1_duty_pos, d2 = apu->ch2_duty_pos, w = apu->ch3_wave_pos;
    uint16_t lfsr = apu->ch4_lfsr;
    if (on1) {
        advance_timer(&apu->ch1_timer, &d1, clock1.period, 7, 0);
        clock1.to_step = clock1.period - apu->ch1_timer;
    }
    if (on2) {
        advance_timer(&apu->ch2_timer, &d2, clock2.period, 7, 0);
        clock2.to_step = clock2.period - apu->ch2_timer;
    }
    if (on3) {
        advance_timer(&apu->ch3_timer, &w, clock3.period, 31, 0);
        clock3.to_step = clock3.period - apu->ch3_timer;
    }
    if (on4) {
        if (apu->ch4_timer >= clock4.period) {
            lfsr = noise_shift(lfsr, apu->ch4_timer / clock4.period, seven_bit);
            apu->ch4_timer %= clock4.period;
        }
        clock4.to_step = clock4.period - apu->ch4_timer;
    }
    int64_t level1 = run.pulse[0][d1 & 7], level2 = run.pulse[1][d2 & 7], level3 = run.wave[w & 31];
    int64_t level4 = run.noise[lfsr & 1];
    int64_t both = level1 + level2 + level3 + level4;
    int32_t in_l = apu->dc_in_left, in_r = apu->dc_in_right;
    int32_t out_l = apu->dc_out_left, out_r = apu->dc_out_right;
    uint32_t accum = apu->sample_accum;
    uint32_t clock = ctx->audio_clock;
    uint32_t made = 0;
    const uint32_t run_cycles = cycles;
    // Where a channel steps, its level changes and the sum with it.
    const auto clock_channels = [&](uint32_t step) {
        if (step < clock1.to_step) {
            clock1.to_step -= step;
        } else {
            const Stepped p = pass_clock(step, clock1.to_step, clock1.period);
            clock1.to_step = p.to_step;
            d1 = (d1 + p.steps) & 7;
            both += run.pulse[0][d1] - level1;
            level1 = run.pulse[0][d1];
        }
        if (step < clock2.to_step) {
            clock2.to_step -= step;
        } else {
            const Stepped p = pass_clock(step, clock2.to_step, clock2.period);
            clock2.to_step = p.to_step;
            d2 = (d2 + p.steps) & 7;
            both += run.pulse[1][d2] - level2;
            level2 = run.pulse[1][d2];
        }
        if (step < clock3.to_step) {
            clock3.to_step -= step;
        } else {
            const Stepped p = pass_clock(step, clock3.to_step, clock3.period);
            clock3.to_step = p.to_step;
            w = (w + p.steps) & 31;
            both += run.wave[w] - level3;
            level3 = run.wave[w];
        }
        if (step < clock4.to_step) {
            clock4.to_step -= step;
        } else {
            const Stepped p = pass_clock(step, clock4.to_step, clock4.period);
            clock4.to_step = p.to_step;
            lfsr = noise_shift(lfsr, p.steps, seven_bit);
            both += run.noise[lfsr & 1] - level4;
            level4 = run.noise[lfsr & 1];
        }
        clock += step;
    };
    RunSample batch[RUN_BATCH];
    static_assert(offsetof(RunSample, right) == 2);
#if defined(__SSE2__)
    __m128i dc_in = _mm_set_epi32(0, 0, in_r, in_l), dc_out = _mm_set_epi32(0, 0, out_r, out_l);
    const __m128i round_up = _mm_set1_epi32(255);
#endif
    uint32_t to_sample = (SAMPLE_CEIL - accum) / SAMPLE_RATE;
    while (to_sample <= cycles) {
        uint32_t n = 0;
        do {
            clock_channels(to_sample);
            cycles -= to_sample;
            accum = accum + to_sample * SAMPLE_RATE - SOUND_CLOCK;
#if defined(__SSE2__)
            // Both sides at once in 32-bit lanes: the high word of `both`
            // borrowed one where the left side is below zero, and
            // floor(y * 255 / 256) is y - ceil(y / 256); a saturating pack
            // clamps.
            const __m128i raw = _mm_cvtsi64_si128(both);
            const __m128i in = _mm_sub_epi32(raw, _mm_slli_epi64(_mm_srai_epi32(raw, 31), 32));
            dc_out = _mm_add_epi32(_mm_sub_epi32(in, dc_in),
                                   _mm_sub_epi32(dc_out, _mm_srai_epi32(_mm_add_epi32(dc_out, round_up), 8)));
            dc_in = in;
            const uint32_t pair = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packs_epi32(dc_out, dc_out)));
            std::memcpy(&batch[n].left, &pair, 4);
#else
            const int32_t left = int32_t(uint32_t(uint64_t(both)));
            const int32_t right = int32_t((both - left) >> 32);
            batch[n].left = clamp16(dc_block_small(left, &in_l, &out_l));
            batch[n].right = clamp16(dc_block_small(right, &in_r, &out_r));
#endif
            batch[n].clock = clock;
            ++n;
            // Right after a sample the clock lies below SAMPLE_RATE.
            to_sample = SHORT_GAP + (accum < LONG_GAP_BELOW);
        } while (n < RUN_BATCH && to_sample <= cycles);
        made += n;
        if (!ctx->callbacks.audio_sample) {
            // Nobody takes them: only the last one is left to be seen.
            apu->last_left = batch[n - 1].left;
            apu->last_right = batch[n - 1].right;
            ctx->audio_clock = batch[n - 1].clock;
            continue;
        }
        for (uint32_t i = 0; i < n; ++i) {
            apu->last_left = batch[i].left;
            apu->last_right = batch[i].right;
            ctx->audio_clock = batch[i].clock;
            if (const GBAudioSampleFn sample = ctx->callbacks.audio_sample) sample(ctx, batch[i].left, batch[i].right);
        }
    }
    if (cycles) {
        clock_channels(cycles);
        accum += cycles * SAMPLE_RATE;
    }
#if defined(__SSE2__)
    in_l = _mm_cvtsi128_si32(dc_in);
    in_r = _mm_cvtsi128_si32(_mm_srli_si128(dc_in, 4));
    out_l = _mm_cvtsi128_si32(dc_out);
    out_r = _mm_cvtsi128_si32(_mm_srli_si128(dc_out, 4));
#endif
    if (on1) apu->ch1_timer = clock1.period - clock1.to_step;
    apu->ch1_duty_pos = d1;
    if (on2) apu->ch2_timer = clock2.period - clock2.to_step;
    apu->ch2_duty_pos = d2;
    if (on3) apu->ch3_timer = clock3.period - clock3.to_step;
    apu->ch3_wave_pos = w;
    if (on4) apu->ch4_timer = clock4.period - clock4.to_step;
    apu->ch4_lfsr = lfsr;
    apu->dc_in_left = in_l;
    apu->dc_in_right = in_r;
    apu->dc_out_left = out_l;
    apu->dc_out_right = out_r;
    apu->sample_accum = accum;
    apu->power_cycles += run_cycles;
    ctx->audio_clock = clock;
    if (g_audio_stats.enabled) {
        g_audio_stats.generated += made;
        g_audio_stats.total_generated += made;
    }
}

inline bool runs_whole(const GBApu* apu) {
    constexpr int32_t kIn = 1 << 20, kOut = 1 << 30;
    return apu->sample_accum < SOUND_CLOCK && !g_audio_debug_active && small_level(apu->dc_in_left, kIn) &&
           small_level(apu->dc_in_right, kIn) && small_level(apu->dc_out_left, kOut) &&
           small_level(apu->dc_out_right, kOut);
}

} // namespace

void audio_advance(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    if (cycles && apu->sample_accum < SOUND_CLOCK && cycles < (SAMPLE_CEIL - apu->sample_accum) / SAMPLE_RATE) {
        // No sample falls: the clocks only (the frame sequencer's single cycles).
        audio_channels::clock_channels(apu, cycles);
        apu->power_cycles += cycles;
        ctx->audio_clock += cycles;
        apu->sample_accum += cycles * SAMPLE_RATE;
        return;
    }
    if (cycles && runs_whole(apu)) {
        advance_run(ctx, apu, cycles);
        return;
    }
    // One sample at a time: a restored clock at or past SOUND_CLOCK takes
    // one cycle per sample, a restored DC history may need the saturation,
    // and the debug hooks see the whole unit at each.
    while (cycles) {
        const uint32_t accum = apu->sample_accum;
        uint32_t step = 1;
        if (accum < SOUND_CLOCK) {
            step = (SAMPLE_CEIL - accum) / SAMPLE_RATE;
            if (step > cycles) step = cycles;
        }
        audio_channels::clock_channels(apu, step);
        apu->power_cycles += step;
        ctx->audio_clock += step;
        const uint64_t next = uint64_t(accum) + uint64_t(step) * SAMPLE_RATE;
        if (next >= SOUND_CLOCK) {
            apu->sample_accum = uint32_t(next - SOUND_CLOCK);
            make_sample(ctx, apu);
        } else {
            apu->sample_accum = uint32_t(next);
        }
        cycles -= step;
    }
}

void gb_audio_step_timed(GBContext* ctx, uint16_t div_start, uint32_t count, bool double_speed,
                         uint8_t remainder) {
    GBApu* apu = ctx ? ctx->apu : nullptr;
    if (!apu || count == 0 || !audio_powered(apu)) return;
    // The frame sequencer follows DIV bit 12 (bit 13 in double speed) and is
    // clocked where that bit falls, i.e. where the counter reaches a multiple of P.
    const uint32_t P = double_speed ? 0x4000 : 0x2000;
    uint32_t d = div_start;
    uint32_t n = count;
    uint32_t rem = remainder & 1;
    for (;;) {
        const uint32_t e = ((d | (P - 1)) + 1) - d; // 1..P
        if (e > n) {
            advance_units(ctx, apu, n, double_speed, &rem);
            return;
        }
        if (e >= 2) {
            advance_units(ctx, apu, e - 1, double_speed, &rem);
            d += e - 1;
            n -= e - 1;
        }
        audio_clock_frame_sequencer(apu);
        if (!double_speed) {
            audio_advance(ctx, apu, 1);
        } else {
            if (rem) audio_advance(ctx, apu, 1);
            rem ^= 1;
        }
        d = (d + 1) & 0xFFFF;
        if (--n == 0) return;
    }
}

uint32_t gb_audio_cycles_until_sample(GBApu* apu) {
    if (!apu || !audio_powered(apu)) return 0xFFFFFFFFu;
    if (apu->sample_accum >= SOUND_CLOCK) return 1;
    return (SAMPLE_CEIL - apu->sample_accum) / SAMPLE_RATE;
}
