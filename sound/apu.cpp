// Sound channels, registers, frame sequencer and the state image.
#include "sound/apu.h"

#include <cstdlib>
#include <cstring>

#include "runtime/gb_context.h"
#include "sound/audio_debug.h"
#include "sound/channels.h"

namespace {

using namespace audio_channels;

// Written to reserved_a4 by creation and reset. It is part of the saved image, and a power change
// through NR52 leaves it alone.
constexpr uint32_t CREATION_MARK = 95;

// Registers 0xFF10-0xFF26 by name; the unused slots trace as "WAVE".
constexpr const char* REGISTER_NAMES[0x17] = {
    "NR10", "NR11", "NR12", "NR13", "NR14", "WAVE", "NR21", "NR22",
    "NR23", "NR24", "NR30", "NR31", "NR32", "NR33", "NR34", "WAVE",
    "NR41", "NR42", "NR43", "NR44", "NR50", "NR51", "NR52",
};

// The range check comes first because the table has 0x17 entries, exactly 0xFF10 to 0xFF26; wave
// RAM addresses fall through to the last return.
const char* register_name(uint16_t address) {
    if (address >= 0xFF10 && address <= 0xFF26) return REGISTER_NAMES[address - 0xFF10];
    return "WAVE";
}

// A period field of 0 loads the timer with 8. 0xF3 gives 3 and 0xF0 gives 8.
inline int32_t envelope_period(uint8_t nrx2) { return (nrx2 & 7) ? (nrx2 & 7) : 8; }
inline int32_t sweep_period(uint8_t nr10) { return ((nr10 >> 4) & 7) ? ((nr10 >> 4) & 7) : 8; }

// The length counts down even if the channel is already silent. It stops at 0 and stays there
// until a trigger or a length write loads it again.
inline void clock_length(uint8_t length_enable, int32_t* length, uint8_t* enabled) {
    if (length_enable == 1 && *length > 0) {
        if (--*length == 0) *enabled = 0;
    }
}

// Moves channel 1's frequency by a fraction of itself. The new value goes into the shadow and back
// into NR13 and NR14, where the next sweep step and the trace find it.
void clock_sweep(GBApu* apu) {
    if (!apu->ch1_enabled || !apu->ch1_sweep_enabled) return;
    if (apu->ch1_sweep_timer > 0) apu->ch1_sweep_timer--;
    if (apu->ch1_sweep_timer > 0) return;
    apu->ch1_sweep_timer = sweep_period(apu->nr10);
    const uint32_t period = (apu->nr10 >> 4) & 7;
    const uint32_t shift = apu->nr10 & 7;
    // The timer has been reloaded by now, so with a zero period or shift it keeps running while
    // the frequency stays as it is.
    if (period == 0 || shift == 0) return;
    const bool down = (apu->nr10 & 0x08) != 0;
    uint32_t shadow = apu->ch1_sweep_shadow;
    uint32_t next = down ? shadow - (shadow >> shift) : shadow + (shadow >> shift);
    // Frequencies have 11 bits. Going down cannot wrap below 0, since the amount taken off is at
    // most the shadow itself, so this catches the upward case.
    if (next > 2047) {
        apu->ch1_enabled = 0;
        return;
    }
    apu->ch1_sweep_shadow = uint16_t(next);
    apu->nr13 = uint8_t(next & 0xFF);
    apu->nr14 = uint8_t((apu->nr14 & ~7u) | ((next >> 8) & 7));
    // The hardware checks the following step at once too.
    uint32_t again = down ? next - (next >> shift) : next + (next >> shift);
    // With shadow 1024, shift 1 and sweep up, next is 1536 and is stored; the step after it would
    // be 2304, so the channel stops now although 1536 itself was valid.
    if (again >= 2048) apu->ch1_enabled = 0;
}

// Restarts one channel from its registers. gb_audio_write stores the register and the length
// enable before it calls this, so the values read here are the new ones.
void trigger(GBContext* ctx, GBApu* apu, int channel) {
    switch (channel) {
    case 1: {
        // At least 8 means that one of the upper five bits is set: start volume or direction. 0x08
        // starts at volume 0 and can rise, while 0x07 leaves the channel off.
        apu->ch1_enabled = apu->nr12 >= 8;
        // A length that has not run out is kept; an expired one restarts at the full 64.
        if (apu->ch1_length == 0) apu->ch1_length = 64;
        apu->ch1_timer = 0;
        apu->ch1_duty_pos = 0;
        apu->ch1_volume = apu->nr12 >> 4;
        apu->ch1_envelope_timer = envelope_period(apu->nr12);
        const uint16_t f = uint16_t(frequency(apu->nr13, apu->nr14));
        apu->ch1_sweep_shadow = f;
        apu->ch1_sweep_timer = sweep_period(apu->nr10);
        const uint32_t shift = apu->nr10 & 7;
        apu->ch1_sweep_enabled = (((apu->nr10 >> 4) & 7) != 0 || shift != 0) ? 1 : 0;
        // With a shift set, the first sweep result is checked at the trigger but not stored.
        // Frequency 1500 with shift 1 going up gives 2250, so the channel is switched off again at
        // once.
        if (shift) {
            uint16_t next = (apu->nr10 & 0x08) ? uint16_t(f - (f >> shift)) : uint16_t(f + (f >> shift));
            if (next >= 2048) apu->ch1_enabled = 0;
        }
        audio_debug_dump_state(ctx, apu, "trigger-ch1");
        break;
    }
    case 2:
        apu->ch2_enabled = apu->nr22 >= 8;
        if (apu->ch2_length == 0) apu->ch2_length = 64;
        apu->ch2_timer = 0;
        apu->ch2_duty_pos = 0;
        apu->ch2_volume = apu->nr22 >> 4;
        apu->ch2_envelope_timer = envelope_period(apu->nr22);
        audio_debug_dump_state(ctx, apu, "trigger-ch2");
        break;
    case 3:
        // Channel 3 has no envelope, so its on bit in NR30 decides instead of a volume register.
        apu->ch3_enabled = (apu->nr30 & 0x80) ? 1 : 0;
        if (apu->ch3_length == 0) apu->ch3_length = 256;
        apu->ch3_wave_pos = 0;
        apu->ch3_timer = 0;
        audio_debug_dump_state(ctx, apu, "trigger-ch3");
        break;
    // Channel 4, the one other number that gb_audio_write passes.
    default:
        apu->ch4_enabled = apu->nr42 >= 8;
        if (apu->ch4_length == 0) apu->ch4_length = 64;
        apu->ch4_timer = 0;
        apu->ch4_volume = apu->nr42 >> 4;
        apu->ch4_envelope_timer = envelope_period(apu->nr42);
        // All 15 bits start set. Bit 0 is among them, so gb_audio_read_pcm34 reports 0 for this
        // channel until a shift brings a clear bit down.
        apu->ch4_lfsr = 0x7FFF;
        audio_debug_dump_state(ctx, apu, "trigger-ch4");
        break;
    }
}

// Switching off clears the registers and channel state; switching on from off restarts the
// sequencer and sample timing. Writing "on" while already on leaves both untouched.
void write_nr52(GBContext* ctx, GBApu* apu, uint8_t value) {
    const bool was_on = audio_powered(apu);
    // Bit 7 alone is taken from the CPU. This must precede the memset, which ends just before nr52
    // and so keeps the new power bit.
    apu->nr52 = uint8_t((apu->nr52 & 0x0F) | (value & 0x80));
    if (!(value & 0x80)) {
        // Everything up to NR51 goes, wave RAM included; the DC history stays.
        std::memset(apu, 0, offsetof(GBApu, nr52));
        // These fields lie behind nr52 in the record, out of the memset's reach, and are cleared
        // by hand.
        apu->reserved_98 = 0;
        apu->power_cycles = 0;
        // The sequencer adds 1 before it acts, so 7 makes its next clock step 0.
        apu->frame_seq_step = 7;
        apu->sample_accum = 0;
        apu->last_left = 0;
        apu->last_right = 0;
        audio_debug_dump_state(ctx, apu, "nr52-power-off");
        return;
    }
    if (!was_on) {
        apu->reserved_98 = 0;
        apu->frame_seq_step = 7;
        apu->power_cycles = 0;
        apu->sample_accum = 0;
        apu->last_left = 0;
        apu->last_right = 0;
    }
    audio_debug_dump_state(ctx, apu, "nr52-power-on");
}

} // namespace

// Returns a zeroed record, or null if the allocation fails. With nr52 at 0 the unit is off until
// gb_audio_reset or a write to NR52 turns it on.
GBApu* gb_audio_create() {
    GBApu* apu = static_cast<GBApu*>(std::calloc(1, sizeof(GBApu)));
    if (apu) apu->reserved_a4 = CREATION_MARK;
    return apu;
}

// Closes the debug files first, so buffered samples reach the disk. A null apu is fine, as free
// ignores it.
void gb_audio_destroy(GBApu* apu) {
    audio_debug_capture_reset();
    std::free(apu);
}

void gb_audio_reset(GBApu* apu) {
    if (!apu) return;
    audio_debug_capture_reset();
    // Unlike a power-off, this wipes the DC history too. The mark, the sequencer step and the
    // registers must be set after it.
    std::memset(apu, 0, sizeof(GBApu));
    apu->reserved_a4 = CREATION_MARK;
    apu->frame_seq_step = 7;
    apu->nr10 = 0x80;
    apu->nr11 = 0xBF;
    apu->nr12 = 0xF3;
    apu->nr13 = 0x00;
    apu->nr14 = 0xBF;
    apu->nr21 = 0x3F;
    apu->nr22 = 0x00;
    apu->nr23 = 0x00;
    apu->nr24 = 0xBF;
    apu->nr30 = 0x7F;
    apu->nr31 = 0xFF;
    apu->nr32 = 0x9F;
    apu->nr33 = 0x00;
    apu->nr34 = 0xBF;
    apu->nr41 = 0xFF;
    apu->nr42 = 0x00;
    apu->nr43 = 0x00;
    apu->nr44 = 0xBF;
    apu->nr50 = 0x77;
    apu->nr51 = 0xF3;
    apu->nr52 = 0xF1;
    // There is no context here, so the trace line carries cycle 0.
    audio_debug_dump_state(nullptr, apu, "reset");
}

uint8_t gb_audio_read(GBContext* ctx, uint16_t address) {
    const GBApu* apu = ctx ? ctx->apu : nullptr;
    if (!apu) return 0xFF;
    // ch3_wave_pos counts 4-bit samples, two to a byte. While channel 3 plays the address is
    // ignored: at position 5 any address in this range returns byte 2.
    if (address >= 0xFF30 && address <= 0xFF3F) {
        // While playing, the CPU sees the byte the channel is reading.
        if (apu->ch3_enabled) return apu->wave_ram[(apu->ch3_wave_pos & 31) >> 1];
        return apu->wave_ram[address - 0xFF30];
    }
    // Bits that cannot be read back come out as 1 through the OR masks: NR11 holding 0x80 reads
    // 0xBF. Write-only registers such as 0xFF13 land in the default and read 0xFF.
    switch (address) {
    case 0xFF10: return apu->nr10 | 0x80;
    case 0xFF11: return apu->nr11 | 0x3F;
    case 0xFF12: return apu->nr12;
    case 0xFF14: return apu->nr14 | 0xBF;
    case 0xFF16: return apu->nr21 | 0x3F;
    case 0xFF17: return apu->nr22;
    case 0xFF19: return apu->nr24 | 0xBF;
    case 0xFF1A: return apu->nr30 | 0x7F;
    case 0xFF1C: return apu->nr32 | 0x9F;
    case 0xFF1E: return apu->nr34 | 0xBF;
    case 0xFF21: return apu->nr42;
    case 0xFF22: return apu->nr43;
    case 0xFF23: return apu->nr44 | 0xBF;
    case 0xFF24: return apu->nr50;
    case 0xFF25: return apu->nr51;
    // The low four bits come from the live channel flags, not from the stored nr52. Powered on
    // with channels 1 and 3 playing, this reads 0xF5.
    case 0xFF26:
        return uint8_t((apu->nr52 & 0x80) | 0x70 | (apu->ch1_enabled ? 0x01 : 0) |
                       (apu->ch2_enabled ? 0x02 : 0) | (apu->ch3_enabled ? 0x04 : 0) |
                       (apu->ch4_enabled ? 0x08 : 0));
    default: return 0xFF;
    }
}

void gb_audio_write(GBContext* ctx, uint16_t address, uint8_t value) {
    GBApu* apu = ctx ? ctx->apu : nullptr;
    if (!apu) return;
    // Logged before any check below, so writes that are then ignored show up in the trace as well.
    if (g_audio_debug_trace_enabled) {
        audio_debug_trace_log("[WRITE] cyc=%u addr=%04X %s <= %02X\n", ctx->cycles, address,
                              register_name(address), value);
    }
    // Handled ahead of the power check, so wave RAM can be written while the unit is off. Writes
    // made while channel 3 plays are dropped.
    if (address >= 0xFF30 && address <= 0xFF3F) {
        if (!apu->ch3_enabled) apu->wave_ram[address - 0xFF30] = value;
        return;
    }
    // Has to come before the power check, or a unit that is off could not be turned on again.
    if (address == 0xFF26) {
        write_nr52(ctx, apu, value);
        return;
    }
    if (!audio_powered(apu)) return;

    switch (address) {
    case 0xFF10: apu->nr10 = value; break;
    case 0xFF11:
        apu->nr11 = value;
        // The register holds the time already used up: 0x3F leaves 1 step, 0 leaves 64.
        apu->ch1_length = 64 - (value & 0x3F);
        break;
    case 0xFF12:
        apu->nr12 = value;
        // Clearing the upper five bits silences the channel at once, but setting them again does
        // not revive it; that takes a trigger. A new start volume also waits for the trigger,
        // while step_envelope uses the new period and direction from its next reload.
        if (value <= 7) apu->ch1_enabled = 0;
        break;
    case 0xFF13: apu->nr13 = value; break;
    case 0xFF14:
        apu->nr14 = value;
        apu->ch1_length_enable = (value >> 6) & 1;
        if (value & 0x80) trigger(ctx, apu, 1);
        break;
    case 0xFF16:
        apu->nr21 = value;
        apu->ch2_length = 64 - (value & 0x3F);
        break;
    case 0xFF17:
        apu->nr22 = value;
        if (value <= 7) apu->ch2_enabled = 0;
        break;
    case 0xFF18: apu->nr23 = value; break;
    case 0xFF19:
        apu->nr24 = value;
        apu->ch2_length_enable = (value >> 6) & 1;
        if (value & 0x80) trigger(ctx, apu, 2);
        break;
    case 0xFF1A:
        apu->nr30 = value;
        if (!(value & 0x80)) apu->ch3_enabled = 0;
        break;
    case 0xFF1B:
        apu->nr31 = value;
        // Channel 3 uses all eight bits: 0xFF leaves 1 step, 0 leaves 256.
        apu->ch3_length = 256 - value;
        break;
    case 0xFF1C: apu->nr32 = value; break;
    case 0xFF1D: apu->nr33 = value; break;
    case 0xFF1E:
        apu->nr34 = value;
        apu->ch3_length_enable = (value >> 6) & 1;
        if (value & 0x80) trigger(ctx, apu, 3);
        break;
    case 0xFF20:
        apu->nr41 = value;
        apu->ch4_length = 64 - (value & 0x3F);
        break;
    case 0xFF21:
        apu->nr42 = value;
        if (value <= 7) apu->ch4_enabled = 0;
        break;
    case 0xFF22: apu->nr43 = value; break;
    case 0xFF23:
        apu->nr44 = value;
        apu->ch4_length_enable = (value >> 6) & 1;
        if (value & 0x80) trigger(ctx, apu, 4);
        break;
    case 0xFF24: apu->nr50 = value; break;
    case 0xFF25: apu->nr51 = value; break;
    default: break; // 0xFF15, 0xFF1F, 0xFF27-0xFF2F
    }
}

// Channel 1 goes in the low nibble and channel 2 in the high one: levels 9 and 3 read as 0x39. A
// pulse in its low phase counts as 0.
uint8_t gb_audio_read_pcm12(GBApu* apu) {
    if (!apu || !audio_powered(apu)) return 0;
    int32_t ch1 = (apu->ch1_enabled && pulse_high(apu->nr11, apu->ch1_duty_pos)) ? volume_of(apu->ch1_volume) : 0;
    int32_t ch2 = (apu->ch2_enabled && pulse_high(apu->nr21, apu->ch2_duty_pos)) ? volume_of(apu->ch2_volume) : 0;
    return uint8_t(ch1 | (ch2 << 4));
}

uint8_t gb_audio_read_pcm34(GBApu* apu) {
    if (!apu || !audio_powered(apu)) return 0;
    int32_t ch3 = apu->ch3_enabled ? wave_sample(apu) : 0;
    // The noise channel is high while bit 0 of its shift register is clear.
    int32_t ch4 = (apu->ch4_enabled && !(apu->ch4_lfsr & 1)) ? volume_of(apu->ch4_volume) : 0;
    return uint8_t(ch3 | (ch4 << 4));
}

// The watched bit is one higher at double speed, where the counter runs twice as fast, so the
// sequencer keeps its rate. At normal speed an old counter of 0x1800 clocks one step and 0x0800
// none.
void gb_audio_div_reset(GBApu* apu, uint16_t old_div_counter, bool double_speed) {
    if (!apu || !audio_powered(apu)) return;
    // Clearing the counter makes the watched bit fall if it was set.
    const uint16_t bit = double_speed ? 0x2000 : 0x1000;
    if (old_div_counter & bit) audio_clock_frame_sequencer(apu);
}

size_t gb_audio_state_size() { return sizeof(GBApu); }

// The record holds no pointers, so a plain copy is the whole image. The size must match exactly.
bool gb_audio_save_state(GBApu* apu, void* dest, size_t size) {
    if (!apu || !dest || size != sizeof(GBApu)) return false;
    std::memcpy(dest, apu, sizeof(GBApu));
    return true;
}

// A refused image leaves the unit as it was. The debug capture and trace are not part of the image
// and carry on.
bool gb_audio_load_state(GBApu* apu, const void* src, size_t size) {
    if (!apu || !src || size != sizeof(GBApu)) return false;
    std::memcpy(apu, src, sizeof(GBApu));
    return true;
}

void gb_audio_get_samples(GBApu* apu, int16_t* left, int16_t* right) {
    if (left) *left = apu ? apu->last_left : 0;
    if (right) *right = apu ? apu->last_right : 0;
}

// With NRx2 at 0xF3 the volume falls by one on every third call. Reaching 0 does not switch the
// channel off. A period of 0 keeps the timer running at 8 without moving the volume.
void step_envelope(int32_t* timer, int32_t* volume, uint8_t nrx2) {
    if (*timer <= 0) return;
    if (--*timer != 0) return;
    const int32_t period = nrx2 & 7;
    if (period == 0) {
        *timer = 8;
        return;
    }
    *timer = period;
    if (nrx2 & 0x08) {
        if (*volume < 15) ++*volume;
    } else if (*volume > 0) {
        --*volume;
    }
}

// Even steps clock the lengths, steps 2 and 6 the sweep as well, step 7 the envelopes; 1, 3 and 5
// do nothing. Power is not tested here, so callers check it first, as gb_audio_div_reset does.
void audio_clock_frame_sequencer(GBApu* apu) {
    const uint32_t step = (apu->frame_seq_step + 1) & 7;
    apu->frame_seq_step = step;
    if ((step & 1) == 0) {
        clock_length(apu->ch1_length_enable, &apu->ch1_length, &apu->ch1_enabled);
        clock_length(apu->ch2_length_enable, &apu->ch2_length, &apu->ch2_enabled);
        clock_length(apu->ch3_length_enable, &apu->ch3_length, &apu->ch3_enabled);
        clock_length(apu->ch4_length_enable, &apu->ch4_length, &apu->ch4_enabled);
        // Runs after the lengths, so a channel 1 that has just expired is no longer swept.
        if (step == 2 || step == 6) clock_sweep(apu);
    } else if (step == 7) {
        if (apu->ch1_enabled) step_envelope(&apu->ch1_envelope_timer, &apu->ch1_volume, apu->nr12);
        if (apu->ch2_enabled) step_envelope(&apu->ch2_envelope_timer, &apu->ch2_volume, apu->nr22);
        if (apu->ch4_enabled) step_envelope(&apu->ch4_envelope_timer, &apu->ch4_volume, apu->nr42);
    }
}

// Predicts audio_clock_frame_sequencer without changing anything, so a change to the lengths,
// sweep or envelope there needs its counterpart here. It may answer false for a harmless sweep
// step, but true has to be exact.
bool audio_frame_step_inert(const GBApu* apu) {
    const uint32_t step = (apu->frame_seq_step + 1) & 7;
    if (step == 7) {
        // An envelope moves the volume where its timer runs out, unless the
        // period is 0 or the volume is at the end it heads for.
        const auto holds = [](uint8_t enabled, int32_t timer, int32_t volume, uint8_t nrx2) {
            // The timer is decremented before it is tested, so 1 is the value that runs out on the
            // coming clock.
            if (!enabled || timer != 1 || (nrx2 & 7) == 0) return true;
            return (nrx2 & 0x08) ? volume >= 15 : volume <= 0;
        };
        return holds(apu->ch1_enabled, apu->ch1_envelope_timer, apu->ch1_volume, apu->nr12) &&
               holds(apu->ch2_enabled, apu->ch2_envelope_timer, apu->ch2_volume, apu->nr22) &&
               holds(apu->ch4_enabled, apu->ch4_envelope_timer, apu->ch4_volume, apu->nr42);
    }
    if (step & 1) return true;
    // A length stops its channel where it runs out.
    const auto runs = [](uint8_t length_enable, int32_t length, uint8_t enabled) {
        // True if this length will not stop its channel: counting is off, more or less than one
        // step is left, or the channel is already silent.
        return length_enable != 1 || length != 1 || !enabled;
    };
    if (!runs(apu->ch1_length_enable, apu->ch1_length, apu->ch1_enabled) ||
        !runs(apu->ch2_length_enable, apu->ch2_length, apu->ch2_enabled) ||
        !runs(apu->ch3_length_enable, apu->ch3_length, apu->ch3_enabled) ||
        !runs(apu->ch4_length_enable, apu->ch4_length, apu->ch4_enabled))
        return false;
    // The sweep may change the frequency or stop the channel once its timer runs out.
    return !((step == 2 || step == 6) && apu->ch1_enabled && apu->ch1_sweep_enabled && apu->ch1_sweep_timer <= 1);
}

void audio_clock_channels(GBApu* apu, uint32_t cycles) { clock_channels(apu, cycles); }

void audio_channel_outputs(const GBApu* apu, int32_t out[4]) {
    const Levels l = levels(apu);
    for (int i = 0; i < 4; ++i) out[i] = l.ch[i];
}
