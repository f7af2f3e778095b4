// Span stepping against the DIV counter, the 44,100 Hz sample clock, stereo
// mixing through NR50/NR51 and the DC blocker.
#include <cstdint>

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

} // namespace

void audio_advance(GBContext* ctx, GBApu* apu, uint32_t cycles) {
    while (cycles) {
        const uint32_t accum = apu->sample_accum;
        uint32_t step = 1;
        if (accum < SOUND_CLOCK) {
            step = (SAMPLE_CEIL - accum) / SAMPLE_RATE;
            if (step > cycles) step = cycles;
        }
        audio_channels::clock_channels(apu, step);
        apu->power_cycles += step;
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
