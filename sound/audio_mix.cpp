// Span stepping against the DIV counter, the 44,100 Hz sample clock, stereo
// mixing through NR50/NR51 and the DC blocker.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "runtime/gb_context.h"
#include "sound/apu.h"
#include "sound/audio_debug.h"
#include "sound/audio_mix.h"
#include "sound/audio_stats.h"
#include "sound/channels.h"

#if defined(__x86_64__) && defined(__GNUC__)
bool g_audio_avx_runs = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}();
#else
bool g_audio_avx_runs = false;
#endif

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

// From a sample `point` to the next, with the sample clock `after` it.
[[gnu::always_inline]] inline void next_sample_point(uint32_t& point, uint32_t& after) {
    if (after < LONG_GAP_BELOW) [[unlikely]] {
        after += SAMPLE_RATE - LONG_GAP_BELOW;
        point += SHORT_GAP + 1;
    } else {
        after -= LONG_GAP_BELOW;
        point += SHORT_GAP;
    }
}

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
// contribution to the two mixer inputs is a table by its position and their
// sum changes only where a channel steps. Both inputs share one word, the
// left one plus LANE_BIAS in the low half and the right one in the high
// half: with every level below LANE_BIAS in size, the low half of a sum of
// four never carries into the high half, and sums of words add both at once.
// The word for a level is LANE_BIAS + level * unit, the mixer being linear.
constexpr uint64_t LANE_BIAS = 1 << 15;
constexpr int32_t RUN_BIAS = 4 * LANE_BIAS;

inline int32_t left_of(uint64_t both) { return int32_t(uint32_t(both)) - RUN_BIAS; }
inline int32_t right_of(uint64_t both) { return int32_t(uint32_t(both >> 32)); }

// The two sides of the DC blocker in 32-bit lanes, left first.
#if defined(__SSE2__)
struct Lanes {
    __m128i v;
};
inline Lanes lanes(int32_t left, int32_t right) { return {_mm_set_epi32(0, 0, right, left)}; }
inline Lanes lanes_of(uint64_t word) { return {_mm_cvtsi64_si128(int64_t(word))}; }
inline Lanes operator+(Lanes a, Lanes b) { return {_mm_add_epi32(a.v, b.v)}; }
inline Lanes operator-(Lanes a, Lanes b) { return {_mm_sub_epi32(a.v, b.v)}; }
inline Lanes quarter_byte(Lanes a) { return {_mm_srai_epi32(a.v, 8)}; }
inline Lanes lanes_at(const uint32_t* pair) { return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair))}; }
inline void store_lanes(uint32_t* pair, Lanes a) { _mm_storel_epi64(reinterpret_cast<__m128i*>(pair), a.v); }
inline int32_t left_lane(Lanes a) { return _mm_cvtsi128_si32(a.v); }
inline int32_t right_lane(Lanes a) { return _mm_cvtsi128_si32(_mm_srli_si128(a.v, 4)); }
// Both sides clamped to 16 bits in one word, left in the low half: a saturating pack.
inline uint32_t clamped(Lanes a) { return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packs_epi32(a.v, a.v))); }
#else
struct Lanes {
    int32_t left, right;
};
inline Lanes lanes(int32_t left, int32_t right) { return {left, right}; }
inline Lanes lanes_of(uint64_t word) { return {int32_t(uint32_t(word)), int32_t(uint32_t(word >> 32))}; }
inline Lanes operator+(Lanes a, Lanes b) { return {a.left + b.left, a.right + b.right}; }
inline Lanes operator-(Lanes a, Lanes b) { return {a.left - b.left, a.right - b.right}; }
inline Lanes quarter_byte(Lanes a) { return {a.left >> 8, a.right >> 8}; }
inline Lanes lanes_at(const uint32_t* pair) { return {int32_t(pair[0]), int32_t(pair[1])}; }
inline void store_lanes(uint32_t* pair, Lanes a) { pair[0] = uint32_t(a.left), pair[1] = uint32_t(a.right); }
inline int32_t left_lane(Lanes a) { return a.left; }
inline int32_t right_lane(Lanes a) { return a.right; }
inline uint32_t clamped(Lanes a) { return uint16_t(clamp16(a.left)) | uint32_t(uint16_t(clamp16(a.right))) << 16; }
#endif

struct SampleRun {
    uint64_t pulse_up[2], pulse_down[2];
    uint8_t pattern[2];
    uint64_t wave_word[16]; // by the shifted sample
    uint8_t wave[32];       // the shifted samples by position
    uint64_t noise[2];
    // A channel whose level cannot change in the run (off, silent or a flat
    // wave) leaves the sum alone: it is clocked once for the whole run.
    bool still[4];

    explicit SampleRun(const GBApu* a) {
        using namespace audio_channels;
        const uint64_t gain_left = uint64_t(((a->nr50 >> 4) & 7) + 1) * 64;
        const uint64_t gain_right = uint64_t((a->nr50 & 7) + 1) * 64;
        uint64_t unit[4];
        for (int c = 0; c < 4; ++c)
            unit[c] = ((a->nr51 >> (4 + c)) & 1 ? gain_left : 0) + ((a->nr51 >> c) & 1 ? gain_right << 32 : 0);
        const uint8_t duty[2] = {a->nr11, a->nr21};
        const bool pulse_on[2] = {a->ch1_enabled != 0, a->ch2_enabled != 0};
        const int32_t volume[2] = {volume_of(a->ch1_volume), volume_of(a->ch2_volume)};
        for (int c = 0; c < 2; ++c) {
            const uint64_t high = pulse_on[c] ? uint64_t(volume[c]) * unit[c] : 0;
            pulse_up[c] = LANE_BIAS + high;
            pulse_down[c] = LANE_BIAS - high;
            pattern[c] = kDutyPatterns[duty[c] >> 6];
            still[c] = high == 0;
        }
        const uint32_t code = (a->nr32 >> 5) & 3;
        if (a->ch3_enabled && (a->nr30 & 0x80) && code) {
            const uint32_t shift = code - 1;
#if defined(__SSE2__)
            // Sixteen bytes a shift: a 16-bit lane's other byte only brings
            // bits above the mask.
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a->wave_ram));
            const __m128i mask = _mm_set1_epi8(char(0x0F >> shift));
            const __m128i high = _mm_and_si128(_mm_srl_epi16(bytes, _mm_cvtsi32_si128(int(4 + shift))), mask);
            const __m128i low = _mm_and_si128(_mm_srl_epi16(bytes, _mm_cvtsi32_si128(int(shift))), mask);
            const __m128i front = _mm_unpacklo_epi8(high, low), back = _mm_unpackhi_epi8(high, low);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wave), front);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(wave + 16), back);
            const __m128i first = _mm_set1_epi8(char(_mm_cvtsi128_si32(front)));
            still[2] = _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(front, first), _mm_cmpeq_epi8(back, first))) == 0xFFFF;
#else
            for (uint32_t i = 0; i < 16; ++i) {
                const uint8_t byte = a->wave_ram[i];
                wave[2 * i] = uint8_t((byte >> 4) >> shift);
                wave[2 * i + 1] = uint8_t((byte & 0x0F) >> shift);
            }
            uint64_t first, differ = 0;
            std::memcpy(&first, wave, 8);
            for (int i = 0; i < 4; ++i) {
                uint64_t part;
                std::memcpy(&part, wave + 8 * i, 8);
                differ |= part ^ first;
            }
            still[2] = differ == 0 && first == (first & 0xFF) * 0x0101010101010101u;
#endif
        } else {
            std::memset(wave, 0, sizeof wave);
            unit[2] = 0;
            still[2] = true;
        }
        uint64_t word = LANE_BIAS - 8 * unit[2];
        for (uint64_t& w : wave_word) {
            w = word;
            word += unit[2];
        }
        const uint64_t v = a->ch4_enabled ? uint64_t(volume_of(a->ch4_volume)) * unit[3] : 0;
        noise[0] = LANE_BIAS + v;
        noise[1] = LANE_BIAS - v;
        still[3] = v == 0;
    }
    bool flat() const { return still[0] && still[1] && still[2] && still[3]; }
    uint64_t pulse_at(int c, uint32_t pos) const { return (pattern[c] >> pos) & 1 ? pulse_up[c] : pulse_down[c]; }
    uint64_t wave_at(uint32_t pos) const { return wave_word[wave[pos]]; }
};

// The steps a clock due at `due` takes by `at` (at >= due), moving `due` on
// past it: a sample's gap passes one step at most unless the period is short.
inline uint32_t take_steps(uint32_t at, uint32_t* due, uint32_t period) {
    *due += period;
    if (at < *due) [[likely]]
        return 1;
    const uint32_t more = (at - *due) / period + 1;
    *due += more * period;
    return 1 + more;
}
constexpr uint32_t NEVER = 0xFFFFFFFFu;
// Runs are cut to this many cycles, so that a channel's next step in run
// time (below the run's end plus its period) never reaches NEVER.
constexpr uint32_t RUN_LIMIT = 1u << 24;

// A run's DC blocker goes without the saturation: exact while the outputs
// stay below 2^30 in size, which inputs of the mixer's range (below 2^20)
// keep them.
inline bool small_level(int32_t v, int32_t limit) { return v > -limit && v < limit; }

// Samples made but not yet handed to the host: at most this many at a time,
// so that the sample loop calls nothing and keeps its state in registers.
constexpr uint32_t RUN_BATCH = 64;

struct RunSample {
    int16_t left, right;
    uint32_t clock; // cycles into the run
};

// A run's samples handed over in order, each at its own clock.
inline void hand_over(GBContext* ctx, GBApu* apu, uint32_t clock, const RunSample* batch, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) {
        apu->last_left = batch[i].left;
        apu->last_right = batch[i].right;
        ctx->audio_clock = clock + batch[i].clock;
        if (const GBAudioSampleFn sample = ctx->callbacks.audio_sample) sample(ctx, batch[i].left, batch[i].right);
    }
}

// A run in which every channel holds one level and the DC blocker rests at
// that input makes the same sample at every sample point: only the clocks
// and the count move, worked out in one go (the channels' clocks add up the
// same in one step as in many).
bool advance_flat_run(GBContext* ctx, GBApu* apu, const SampleRun& run, uint32_t cycles) {
    if (!run.flat()) return false;
    const uint64_t both = run.pulse_at(0, 0) + run.pulse_at(1, 0) + run.wave_at(0) + run.noise[0];
    const int32_t left = left_of(both), right = right_of(both);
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

// Where a step falls among a run's samples: one due at cycle `due` (from 1)
// is first seen by the sample numbered key >> SAMPLE_SHIFT (from 0), key =
// accum + (due - 1) * SAMPLE_RATE, as that sample's clock reaches a whole
// SOUND_CLOCK at `due` or later.
constexpr uint32_t SAMPLE_SHIFT = 22;
static_assert(SOUND_CLOCK == 1u << SAMPLE_SHIFT);
inline uint64_t step_key(uint32_t accum, uint32_t due) { return accum + uint64_t(due - 1) * SAMPLE_RATE; }

// The shortest periods whose steps are laid out ahead of the samples: below
// them a channel changes the inputs more often than a sample at a time costs.
// The noise steps at most once between two samples from the longest gap on,
// the one-shift form then making every step.
constexpr uint32_t LAID_OUT_PULSE = 16, LAID_OUT_WAVE = 64, LAID_OUT_NOISE = SHORT_GAP + 1;

// The changes to the two mixer inputs by the sample of a block they fall on,
// left and right side by side as the pass loads them in lanes; keys count
// from the block's first sample.
inline void add_change(uint32_t* changes, uint64_t key, Lanes change) {
    uint32_t* const at = changes + 2 * (key >> SAMPLE_SHIFT);
    store_lanes(at, lanes_at(at) + change);
}

// A pulse changes level only twice a period: every duty pattern is one run
// of high positions around the table, so its edges alternate rise and fall.
struct PulseEdges {
    uint64_t key = 0, gap[2] = {};
    Lanes delta[2] = {};
    uint64_t level[2] = {}; // the channel's word before each edge

    PulseEdges() = default;
    PulseEdges(const SampleRun& run, int c, uint32_t pos, uint64_t first_key, uint32_t period) {
        const uint8_t pattern = run.pattern[c];
        const uint32_t high_now = (pattern >> pos) & 1;
        // The positions after this one from bit 1 on, those at the other level set.
        const uint32_t turned = uint32_t(pattern) | uint32_t(pattern) << 8;
        const uint32_t other = ((turned >> pos) ^ (0u - high_now)) & 0xFE;
        const uint32_t to_edge = uint32_t(std::countr_zero(other));
        const uint64_t step = uint64_t(period) * SAMPLE_RATE;
        const uint64_t high = uint64_t(std::popcount(pattern)) * step, low = 8 * step - high;
        level[0] = run.pulse_at(c, pos);
        level[1] = run.pulse_at(c, (pos + to_edge) & 7);
        const Lanes edge = lanes_of(level[1]) - lanes_of(level[0]);
        key = first_key + (to_edge - 1) * step;
        delta[0] = edge;
        delta[1] = lanes(0, 0) - edge;
        gap[0] = high_now ? low : high;
        gap[1] = high_now ? high : low;
    }
    void lay_out(uint32_t* changes, uint64_t end) {
        uint64_t k = key;
        for (;;) {
            if (k >= end) break;
            add_change(changes, k, delta[0]);
            k += gap[0];
            if (k >= end) {
                std::swap(delta[0], delta[1]);
                std::swap(gap[0], gap[1]);
                std::swap(level[0], level[1]);
                break;
            }
            add_change(changes, k, delta[1]);
            k += gap[1];
        }
        key = k - end;
    }
};

struct WaveSteps {
    uint64_t key = 0, step = 0;
    uint32_t pos = 0;

    void lay_out(const SampleRun& run, uint32_t* changes, uint64_t end) {
        uint64_t k = key;
        uint32_t p = pos;
        Lanes was = lanes_of(run.wave_at(p));
        while (k < end) {
            p = (p + 1) & 31;
            const Lanes now = lanes_of(run.wave_at(p));
            add_change(changes, k, now - was);
            was = now;
            k += step;
        }
        key = k - end;
        pos = p;
    }
};

struct NoiseSteps {
    uint64_t key = 0, step = 0;
    Lanes change[4] = {}; // by the low bit before and after
    uint32_t due = 0, period = 0, keep = 0, feed = 0;
    uint16_t lfsr = 0;

    void lay_out(uint32_t* changes, uint64_t end) {
        uint64_t k = key;
        uint32_t r = lfsr, d = due;
        while (k < end) {
            const uint32_t from = r & 1;
            r = audio_channels::noise_shift_once(r, keep, feed);
            add_change(changes, k, change[from << 1 | (r & 1)]);
            k += step;
            d += period;
        }
        key = k - end;
        lfsr = uint16_t(r);
        due = d;
    }
};

// The DC blocker through a block without a callback: from the first
// sample's x before its changes to the last sample's x, clearing the changes
// as it reads them for the next block.
#if defined(__SSE2__)
[[gnu::always_inline]] inline Lanes through_block(Lanes next, uint32_t* changes, uint32_t n) {
    // Two samples' changes a load: the second one's ride in the upper lanes,
    // which nothing reads, until shifted down.
    const auto sample = [](__m128i p, __m128i c) __attribute__((always_inline)) {
        p = _mm_add_epi32(p, c);
        return _mm_sub_epi32(p, _mm_srai_epi32(p, 8));
    };
    __m128i p = next.v;
    const __m128i zero = _mm_setzero_si128();
    __m128i* at = reinterpret_cast<__m128i*>(changes);
    const uint32_t eights = (n - 1) / 8;
    for (__m128i* const stop = at + 4 * eights; at != stop; at += 4) {
        for (int k = 0; k < 4; ++k) {
            const __m128i two = _mm_load_si128(at + k);
            _mm_store_si128(at + k, zero);
            p = sample(p, two);
            p = sample(p, _mm_srli_si128(two, 8));
        }
    }
    Lanes x{p};
    for (uint32_t i = 8 * eights;; ++i) {
        x = x + lanes_at(changes + 2 * i);
        store_lanes(changes + 2 * i, Lanes{zero});
        if (i + 1 == n) return x;
        x = x - quarter_byte(x);
    }
}
#if defined(__x86_64__) && defined(__GNUC__)
// The same pass in the three-operand encoding, which needs no copy for the shift.
[[gnu::target("avx"), gnu::noinline]] Lanes through_block_avx(Lanes next, uint32_t* changes, uint32_t n) {
    return through_block(next, changes, n);
}
#define QUENVALE_AVX_SOUND_PASS 1
#endif
#else
inline Lanes through_block(Lanes next, uint32_t* changes, uint32_t n) {
    Lanes x = next;
    for (uint32_t i = 0;; ++i) {
        x = x + lanes_at(changes + 2 * i);
        changes[2 * i] = changes[2 * i + 1] = 0;
        if (i + 1 == n) return x;
        x = x - quarter_byte(x);
    }
}
#endif

// The DC blocker through a block with a callback: each sample clamped into
// the batch with its point, `at` and `after` moving on as in the sample loop.
[[gnu::always_inline]] inline Lanes fill_batch(Lanes next, uint32_t* changes, uint32_t n, RunSample* batch,
                                               uint32_t* at, uint32_t* after) {
    const Lanes round_up = lanes(255, 255);
    uint32_t point = *at, clock = *after;
    Lanes x = next;
    for (uint32_t i = 0; i < n; ++i) {
        x = next + lanes_at(changes + 2 * i);
        store_lanes(changes + 2 * i, lanes(0, 0));
        const uint32_t pair = clamped(x - round_up);
        std::memcpy(&batch[i].left, &pair, 4);
        batch[i].clock = point;
        next = x - quarter_byte(x);
        next_sample_point(point, clock);
    }
    *at = point;
    *after = clock;
    return x;
}
#if defined(QUENVALE_AVX_SOUND_PASS)
[[gnu::target("avx"), gnu::noinline]] Lanes fill_batch_avx(Lanes next, uint32_t* changes, uint32_t n,
                                                         RunSample* batch, uint32_t* at, uint32_t* after) {
    return fill_batch(next, changes, n, batch, at, after);
}
#endif

// Every pass clears the changes it reads, so the block is all zero between
// runs (a callback, seeing it cleared, may even start another unit's run).
constexpr uint32_t CHANGES_BLOCK = 256;
alignas(16) thread_local uint32_t g_changes[2 * CHANGES_BLOCK];
static_assert(RUN_BATCH <= CHANGES_BLOCK);

// The steps of a clock first due at `due` taken by `at`.
inline uint32_t steps_by(uint32_t at, uint32_t due, uint32_t period) { return at < due ? 0 : (at - due) / period + 1; }

// `cycles` sound cycles (at most RUN_LIMIT) as one run (see SampleRun), from
// a sample clock below SOUND_CLOCK and a DC history inside the blocker's
// range, with at least one sample in it. The samples are those make_sample
// would make; the unit's state is written back at the end, so inside the
// callback only the output sample and the clock are current. Without a
// callback only the last sample is seen. kNoise: the noise channel is not
// still (see SampleRun).
template <bool kCallback, bool kNoise>
void advance_run(GBContext* ctx, GBApu* apu, const SampleRun& run, uint32_t cycles) {
    using namespace audio_channels;
    const bool live1 = !run.still[0], live2 = !run.still[1], live3 = !run.still[2], live4 = kNoise;
    // Clocks count in cycles into the run: each channel's next step is due
    // at 1 to `period`, a channel that holds its level never.
    uint32_t due1 = NEVER, due2 = NEVER, due3 = NEVER, due4 = NEVER;
    const uint32_t period1 = (2048 - frequency(apu->nr13, apu->nr14)) * 4;
    const uint32_t period2 = (2048 - frequency(apu->nr23, apu->nr24)) * 4;
    const uint32_t period3 = (2048 - frequency(apu->nr33, apu->nr34)) * 2;
    const uint32_t period4 = noise_period(apu->nr43);
    const bool seven_bit = (apu->nr43 & 0x08) != 0;
    const uint32_t noise_keep = seven_bit ? ~0x40u : ~0u, noise_feed = seven_bit ? 0x4040u : 0x4000u;
    // A timer at or past its period (a restored image, a new frequency)
    // takes its whole periods first: the clocks add up the same either way.
    if (apu->ch1_enabled) {
        advance_timer(&apu->ch1_timer, &apu->ch1_duty_pos, period1, 7, live1 ? 0 : cycles);
        if (live1) due1 = period1 - apu->ch1_timer;
    }
    if (apu->ch2_enabled) {
        advance_timer(&apu->ch2_timer, &apu->ch2_duty_pos, period2, 7, live2 ? 0 : cycles);
        if (live2) due2 = period2 - apu->ch2_timer;
    }
    if (apu->ch3_enabled) {
        advance_timer(&apu->ch3_timer, &apu->ch3_wave_pos, period3, 31, live3 ? 0 : cycles);
        if (live3) due3 = period3 - apu->ch3_timer;
    }
    if (apu->ch4_enabled) {
        clock_noise(apu, live4 ? 0 : cycles);
        if (live4) due4 = period4 - apu->ch4_timer;
    }
    // A position from a restored image may lie past the table: it only
    // wraps where the channel steps.
    uint32_t d1 = apu->ch1_duty_pos & 7, d2 = apu->ch2_duty_pos & 7, w = apu->ch3_wave_pos & 31;
    const uint32_t first1 = due1, first2 = due2, first3 = due3;
    uint16_t lfsr = apu->ch4_lfsr;
    uint32_t low_bit = lfsr & 1;
    // The DC blocker as x = out + 255: with s = out - in, s moves on by
    // ceil(out / 256) = x >> 8 a sample (floor(y * 255 / 256) is
    // y - ceil(y / 256)), so x' = x - (x >> 8) + in' - in, and y below is
    // the next sample's x as far as the steps so far take it. Where a
    // channel steps, its level changes and y with it.
    const auto word_at = [&]() {
        return run.pulse_at(0, d1) + run.pulse_at(1, d2) + run.wave_at(w) + run.noise[low_bit];
    };
    const uint64_t first = word_at();
    const Lanes before = lanes(apu->dc_out_left + 255, apu->dc_out_right + 255);
    Lanes y = before - quarter_byte(before) +
              lanes(left_of(first) - apu->dc_in_left, right_of(first) - apu->dc_in_right);
    const auto clock_to = [&](uint32_t at) {
        if (at >= due1) [[unlikely]] {
            const uint32_t from = d1;
            d1 = (d1 + take_steps(at, &due1, period1)) & 7;
            y = y + (lanes_of(run.pulse_at(0, d1)) - lanes_of(run.pulse_at(0, from)));
        }
        if (at >= due2) [[unlikely]] {
            const uint32_t from = d2;
            d2 = (d2 + take_steps(at, &due2, period2)) & 7;
            y = y + (lanes_of(run.pulse_at(1, d2)) - lanes_of(run.pulse_at(1, from)));
        }
        if (at >= due3) [[unlikely]] {
            const uint32_t from = w;
            w = (w + take_steps(at, &due3, period3)) & 31;
            y = y + (lanes_of(run.wave_at(w)) - lanes_of(run.wave_at(from)));
        }
        if (kNoise && at >= due4) [[unlikely]] {
            const uint32_t from = low_bit;
            const uint32_t steps = take_steps(at, &due4, period4);
            lfsr = steps == 1 ? noise_shift_once(lfsr, noise_keep, noise_feed) : noise_shift(lfsr, steps, seven_bit);
            low_bit = lfsr & 1;
            y = y + (lanes_of(run.noise[low_bit]) - lanes_of(run.noise[from]));
        }
    };
    const uint32_t accum = apu->sample_accum;
    const uint64_t total = uint64_t(accum) + uint64_t(cycles) * SAMPLE_RATE;
    const uint32_t made = uint32_t(total / SOUND_CLOCK);
    // The first sample point, then the sample clock right after each, below SAMPLE_RATE.
    uint32_t at = (SAMPLE_CEIL - accum) / SAMPLE_RATE;
    uint32_t after = accum + at * SAMPLE_RATE - SOUND_CLOCK;
    const uint32_t clock = ctx->audio_clock;
    const Lanes round_up = lanes(255, 255);
    Lanes out = lanes(apu->dc_out_left, apu->dc_out_right);
    const auto laid_out = [](bool live, uint32_t period, uint32_t shortest) { return !live || period >= shortest; };
    if (laid_out(live1, period1, LAID_OUT_PULSE) && laid_out(live2, period2, LAID_OUT_PULSE) &&
        laid_out(live3, period3, LAID_OUT_WAVE) && laid_out(live4, period4, LAID_OUT_NOISE)) {
        // Each channel's steps are laid out over a block of samples as the
        // changes they make to the inputs; then the DC blocker alone runs
        // through the block.
        PulseEdges edges1, edges2;
        if (live1) edges1 = PulseEdges(run, 0, d1, step_key(accum, due1), period1);
        if (live2) edges2 = PulseEdges(run, 1, d2, step_key(accum, due2), period2);
        WaveSteps wave;
        if (live3) wave = {step_key(accum, due3), uint64_t(period3) * SAMPLE_RATE, w};
        NoiseSteps noise;
        if constexpr (kNoise) {
            noise.key = step_key(accum, due4);
            noise.step = uint64_t(period4) * SAMPLE_RATE;
            noise.change[1] = lanes_of(run.noise[1]) - lanes_of(run.noise[0]);
            noise.change[2] = lanes_of(run.noise[0]) - lanes_of(run.noise[1]);
            noise.due = due4;
            noise.period = period4;
            noise.keep = noise_keep;
            noise.feed = noise_feed;
            noise.lfsr = lfsr;
        }
        constexpr uint32_t block = kCallback ? RUN_BATCH : CHANGES_BLOCK;
        uint32_t* const changes = g_changes;
        Lanes x = y, next = y;
        for (uint32_t done = 0; done < made;) {
            const uint32_t n = made - done < block ? made - done : block;
            const uint64_t end = uint64_t(n) << SAMPLE_SHIFT;
            if (live1) edges1.lay_out(changes, end);
            if (live2) edges2.lay_out(changes, end);
            if (live3) wave.lay_out(run, changes, end);
            if constexpr (kNoise) noise.lay_out(changes, end);
            if constexpr (kCallback) {
                RunSample batch[block];
#if defined(QUENVALE_AVX_SOUND_PASS)
                x = g_audio_avx_runs ? fill_batch_avx(next, changes, n, batch, &at, &after)
                                     : fill_batch(next, changes, n, batch, &at, &after);
#else
                x = fill_batch(next, changes, n, batch, &at, &after);
#endif
                next = x - quarter_byte(x);
                hand_over(ctx, apu, clock, batch, n);
            } else {
#if defined(QUENVALE_AVX_SOUND_PASS)
                x = g_audio_avx_runs ? through_block_avx(next, changes, n) : through_block(next, changes, n);
#else
                x = through_block(next, changes, n);
#endif
                next = x - quarter_byte(x);
            }
            done += n;
        }
        if (made) {
            out = x - round_up;
            if constexpr (!kCallback) {
                const uint32_t pair = clamped(out);
                std::memcpy(&apu->last_left, &pair, 4);
            }
            // The last sample's input: where the laid-out channels stand
            // after their last change before the run's end, the others as they began.
            const uint64_t last = (live1 ? edges1.level[0] : run.pulse_at(0, d1)) +
                                  (live2 ? edges2.level[0] : run.pulse_at(1, d2)) + run.wave_at(live3 ? wave.pos : w) +
                                  run.noise[(kNoise ? noise.lfsr : lfsr) & 1];
            apu->dc_in_left = left_of(last);
            apu->dc_in_right = right_of(last);
            apu->dc_out_left = left_lane(out);
            apu->dc_out_right = right_lane(out);
        }
        const auto write_back = [cycles](uint32_t* timer, uint32_t* pos, uint32_t from, uint32_t due,
                                         uint32_t period, uint32_t mask) {
            const uint32_t steps = steps_by(cycles, due, period);
            *timer = period - (due + steps * period - cycles);
            if (steps) *pos = (from + steps) & mask;
        };
        if (live1) write_back(&apu->ch1_timer, &apu->ch1_duty_pos, d1, due1, period1, 7);
        if (live2) write_back(&apu->ch2_timer, &apu->ch2_duty_pos, d2, due2, period2, 7);
        if (live3) write_back(&apu->ch3_timer, &apu->ch3_wave_pos, w, due3, period3, 31);
        if constexpr (kNoise) {
            // Fewer cycles than a period follow the last sample.
            uint32_t r = noise.lfsr;
            if (noise.due <= cycles) {
                r = noise_shift_once(r, noise_keep, noise_feed);
                noise.due += period4;
            }
            apu->ch4_timer = period4 - (noise.due - cycles);
            apu->ch4_lfsr = uint16_t(r);
        }
        apu->sample_accum = uint32_t(total - uint64_t(made) * SOUND_CLOCK);
        apu->power_cycles += cycles;
        ctx->audio_clock = clock + cycles;
        if (g_audio_stats.enabled) {
            g_audio_stats.generated += made;
            g_audio_stats.total_generated += made;
        }
        return;
    }
    if constexpr (kCallback) {
        RunSample batch[RUN_BATCH];
        static_assert(offsetof(RunSample, right) == 2);
        for (uint32_t left = made; left;) {
            const uint32_t n = left < RUN_BATCH ? left : RUN_BATCH;
            for (uint32_t i = 0; i < n; ++i) {
                clock_to(at);
                out = y - round_up;
                const uint32_t pair = clamped(out);
                std::memcpy(&batch[i].left, &pair, 4);
                batch[i].clock = at;
                y = y - quarter_byte(y);
                next_sample_point(at, after);
            }
            left -= n;
            hand_over(ctx, apu, clock, batch, n);
        }
    } else if (made) {
        clock_to(at);
        next_sample_point(at, after);
        while (at <= cycles) {
            y = y - quarter_byte(y);
            clock_to(at);
            next_sample_point(at, after);
        }
        out = y - round_up;
        const uint32_t pair = clamped(out);
        std::memcpy(&apu->last_left, &pair, 4);
        static_assert(offsetof(GBApu, last_right) == offsetof(GBApu, last_left) + 2);
    }
    if (made) {
        // The last sample's input and output.
        const uint64_t last = word_at();
        apu->dc_in_left = left_of(last);
        apu->dc_in_right = right_of(last);
        apu->dc_out_left = left_lane(out);
        apu->dc_out_right = right_lane(out);
    }
    clock_to(cycles);
    if (live1) {
        apu->ch1_timer = period1 - (due1 - cycles);
        if (due1 != first1) apu->ch1_duty_pos = d1;
    }
    if (live2) {
        apu->ch2_timer = period2 - (due2 - cycles);
        if (due2 != first2) apu->ch2_duty_pos = d2;
    }
    if (live3) {
        apu->ch3_timer = period3 - (due3 - cycles);
        if (due3 != first3) apu->ch3_wave_pos = w;
    }
    if (live4) {
        apu->ch4_timer = period4 - (due4 - cycles);
        apu->ch4_lfsr = lfsr;
    }
    apu->sample_accum = uint32_t(total - uint64_t(made) * SOUND_CLOCK);
    apu->power_cycles += cycles;
    ctx->audio_clock = clock + cycles;
    if (g_audio_stats.enabled) {
        g_audio_stats.generated += made;
        g_audio_stats.total_generated += made;
    }
}

void advance_run(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    const SampleRun run(apu);
    if (advance_flat_run(ctx, apu, run, cycles)) return;
    // A silent noise channel, the most common one to hold, costs no test a sample.
    const bool noise = !run.still[3];
    if (ctx->callbacks.audio_sample) {
        noise ? advance_run<true, true>(ctx, apu, run, cycles) : advance_run<true, false>(ctx, apu, run, cycles);
    } else {
        noise ? advance_run<false, true>(ctx, apu, run, cycles) : advance_run<false, false>(ctx, apu, run, cycles);
    }
}
#if defined(QUENVALE_AVX_SOUND_PASS)
// The whole run in the three-operand encoding.
[[gnu::target("avx"), gnu::flatten]] void advance_run_avx(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    advance_run(ctx, apu, cycles);
}
#endif

inline bool runs_whole(const GBApu* apu) {
    constexpr int32_t kIn = 1 << 20, kOut = 1 << 30;
    return apu->sample_accum < SOUND_CLOCK && !g_audio_debug_active && small_level(apu->dc_in_left, kIn) &&
           small_level(apu->dc_in_right, kIn) && small_level(apu->dc_out_left, kOut) &&
           small_level(apu->dc_out_right, kOut);
}

} // namespace

void audio_advance(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    for (; cycles > RUN_LIMIT; cycles -= RUN_LIMIT) audio_advance(ctx, apu, RUN_LIMIT);
    if (cycles && apu->sample_accum < SOUND_CLOCK && cycles < (SAMPLE_CEIL - apu->sample_accum) / SAMPLE_RATE) {
        // No sample falls: the clocks only (the frame sequencer's single cycles).
        audio_channels::clock_channels(apu, cycles);
        apu->power_cycles += cycles;
        ctx->audio_clock += cycles;
        apu->sample_accum += cycles * SAMPLE_RATE;
        return;
    }
    if (cycles && runs_whole(apu)) {
#if defined(QUENVALE_AVX_SOUND_PASS)
        // With a callback only the batch pass gains by the encoding, and it takes it on its own.
        g_audio_avx_runs && !ctx->callbacks.audio_sample ? advance_run_avx(ctx, apu, cycles)
                                                         : advance_run(ctx, apu, cycles);
#else
        advance_run(ctx, apu, cycles);
#endif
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
    // Units not yet run: a clock of the sequencer that changes nothing the
    // channel clocks or the mixer read lets them run on past it in one go
    // (the debug hooks see the whole unit at each sample, so not for them).
    uint32_t owed = 0;
    for (;;) {
        const uint32_t e = ((d | (P - 1)) + 1) - d; // 1..P
        if (e > n) {
            owed += n;
            break;
        }
        // The sequencer is clocked as the e-th unit begins.
        if (g_audio_debug_active || !audio_frame_step_inert(apu)) {
            if (owed + e - 1) advance_units(ctx, apu, owed + e - 1, double_speed, &rem);
            owed = 0;
        } else {
            owed += e - 1;
        }
        audio_clock_frame_sequencer(apu);
        ++owed;
        d = (d + e) & 0xFFFF;
        n -= e;
        if (n == 0) break;
    }
    if (owed) advance_units(ctx, apu, owed, double_speed, &rem);
}

uint32_t gb_audio_cycles_until_sample(GBApu* apu) {
    if (!apu || !audio_powered(apu)) return 0xFFFFFFFFu;
    if (apu->sample_accum >= SOUND_CLOCK) return 1;
    return (SAMPLE_CEIL - apu->sample_accum) / SAMPLE_RATE;
}
