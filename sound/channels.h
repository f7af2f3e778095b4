// The four channels' clocks and output levels, inline for the sample loop
// (sound/audio_mix.cpp) and the register side (sound/apu.cpp).
#pragma once

#include <cstdint>

#include "sound/apu.h"

namespace audio_channels {

// Duty patterns by NRx1 bits 6-7, bit n for position n: 12.5%, 25%, 50%, 75%.
constexpr uint8_t kDutyPatterns[4] = {0x80, 0x81, 0xE1, 0x7E};
constexpr uint32_t kNoiseDivisors[8] = {8, 16, 32, 48, 64, 80, 96, 112};

inline uint32_t frequency(uint8_t lo, uint8_t hi) { return (uint32_t(hi & 7) << 8) | lo; }

// Volumes come from a restored image too; anything outside 0-15 is read as the nearest.
inline int32_t volume_of(int32_t v) { return v < 0 ? 0 : (v > 15 ? 15 : v); }

inline bool pulse_high(uint8_t nrx1, uint32_t pos) { return (kDutyPatterns[nrx1 >> 6] >> (pos & 7)) & 1; }

// The wave sample at the current position after the NR32 level shift (0-15).
inline int32_t wave_sample(const GBApu* apu) {
    const uint32_t pos = apu->ch3_wave_pos & 31;
    const uint8_t byte = apu->wave_ram[pos >> 1];
    const uint32_t nibble = (pos & 1) ? (byte & 0x0F) : (byte >> 4);
    const uint32_t code = (apu->nr32 >> 5) & 3;
    return code ? int32_t(nibble >> (code - 1)) : 0;
}

// Adds `cycles` to a channel timer; every full period moves `pos` on (mod mask + 1).
inline void advance_timer(uint32_t* timer, uint32_t* pos, uint32_t period, uint32_t mask, uint32_t cycles) {
    uint64_t t = uint64_t(*timer) + cycles;
    if (t >= period) {
        // A sample's worth of cycles passes one period at most, mostly: no division.
        t -= period;
        uint64_t k = 1;
        if (t >= period) {
            const uint64_t more = t / period;
            t -= more * period;
            k += more;
        }
        *pos = uint32_t((*pos + k) & mask);
    }
    *timer = uint32_t(t);
}

// The noise register after `shifts` clocks. Up to 14 clocks at once in 15-bit
// mode (6 in 7-bit mode) take their feedback bits from the register as it
// stands: bit j of r ^ (r >> 1) is the j-th new bit.
inline uint16_t noise_shift(uint16_t lfsr, uint64_t shifts, bool seven_bit) {
    // The register repeats every 32,767 shifts (127 in 7-bit mode once the upper
    // bits have refilled), so a huge count from a restored timer is folded.
    constexpr uint64_t settle = 16;
    const uint64_t cycle = seven_bit ? 127 : 32767;
    if (shifts > settle + cycle) shifts = settle + (shifts - settle) % cycle;
    uint32_t r = lfsr;
    if ((r & 0x8000) && shifts) {
        // A restored bit 15 falls into bit 14 on the first clock.
        const uint32_t b = (r ^ (r >> 1)) & 1;
        r = (r >> 1) | (b << 14);
        if (seven_bit) r = (r & ~0x40u) | (b << 6);
        shifts--;
    }
    const uint32_t most = seven_bit ? 6 : 14;
    while (shifts) {
        const uint32_t k = shifts < most ? uint32_t(shifts) : most;
        const uint32_t ones = (1u << k) - 1;
        const uint32_t bits = (r ^ (r >> 1)) & ones;
        r = ((r >> k) & ~(ones << (15 - k))) | (bits << (15 - k));
        if (seven_bit) r = (r & ~(ones << (7 - k))) | (bits << (7 - k));
        shifts -= k;
    }
    return uint16_t(r);
}

// One clock of the noise register, any bit 15 included, as noise_shift(lfsr,
// 1, seven_bit) with keep = ~0x40 and feed = 0x4040 in 7-bit mode, ~0 and
// 0x4000 otherwise.
inline uint16_t noise_shift_once(uint32_t r, uint32_t keep, uint32_t feed) {
    const uint32_t b = (r ^ (r >> 1)) & 1;
    return uint16_t(((r >> 1) & keep) | (feed & (0u - b)));
}

inline uint32_t noise_period(uint8_t nr43) { return kNoiseDivisors[nr43 & 7] << (nr43 >> 4); }

// The noise channel's clock and register after `cycles` sound cycles.
inline void clock_noise(GBApu* apu, uint32_t cycles) {
    const uint32_t period = noise_period(apu->nr43);
    uint64_t t = uint64_t(apu->ch4_timer) + cycles;
    if (t >= period) {
        const uint64_t shifts = t / period;
        t -= shifts * period;
        apu->ch4_lfsr = noise_shift(apu->ch4_lfsr, shifts, (apu->nr43 & 0x08) != 0);
    }
    apu->ch4_timer = uint32_t(t);
}

// Advance the channel clocks by `cycles` sound cycles.
inline void clock_channels(GBApu* apu, uint32_t cycles) {
    if (apu->ch1_enabled)
        advance_timer(&apu->ch1_timer, &apu->ch1_duty_pos, (2048 - frequency(apu->nr13, apu->nr14)) * 4, 7, cycles);
    if (apu->ch2_enabled)
        advance_timer(&apu->ch2_timer, &apu->ch2_duty_pos, (2048 - frequency(apu->nr23, apu->nr24)) * 4, 7, cycles);
    if (apu->ch3_enabled)
        advance_timer(&apu->ch3_timer, &apu->ch3_wave_pos, (2048 - frequency(apu->nr33, apu->nr34)) * 2, 31, cycles);
    if (apu->ch4_enabled) clock_noise(apu, cycles);
}

struct Levels {
    int32_t ch[4];
};

// Channel outputs as the mixer sees them: signed, 0 for a silent channel.
inline Levels levels(const GBApu* apu) {
    Levels l;
    int32_t v = volume_of(apu->ch1_volume);
    l.ch[0] = apu->ch1_enabled ? (pulse_high(apu->nr11, apu->ch1_duty_pos) ? v : -v) : 0;
    v = volume_of(apu->ch2_volume);
    l.ch[1] = apu->ch2_enabled ? (pulse_high(apu->nr21, apu->ch2_duty_pos) ? v : -v) : 0;
    // Volume code 0 mutes the wave channel outright rather than centring it at -8.
    l.ch[2] = (apu->ch3_enabled && (apu->nr30 & 0x80) && ((apu->nr32 >> 5) & 3)) ? wave_sample(apu) - 8 : 0;
    v = volume_of(apu->ch4_volume);
    l.ch[3] = apu->ch4_enabled ? ((apu->ch4_lfsr & 1) ? -v : v) : 0;
    return l;
}

} // namespace audio_channels
