// The sound unit: four channels, frame sequencer, mixing and resampling to
// 44,100 Hz stereo. GBApu is a 192-byte record whose bytes are the sound
// image of a savestate.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

struct GBContext;

// Little-endian, reserved bytes zero. The savestate stores these bytes as they
// are, so the layout below is fixed.
struct GBApu {
    uint8_t nr10, nr11, nr12, nr13, nr14;   // 0x00
    uint8_t reserved_05[3];
    int32_t ch1_length;                     // 0x08
    uint8_t ch1_length_enable;              // 0x0C
    uint8_t reserved_0d[3];
    int32_t ch1_volume;                     // 0x10
    int32_t ch1_envelope_timer;             // 0x14
    uint8_t ch1_enabled;                    // 0x18
    uint8_t reserved_19[3];
    int32_t ch1_sweep_timer;                // 0x1C
    uint16_t ch1_sweep_shadow;              // 0x20
    uint8_t ch1_sweep_enabled;              // 0x22
    uint8_t reserved_23;
    uint32_t ch1_timer;                     // 0x24
    uint32_t ch1_duty_pos;                  // 0x28

    uint8_t nr21, nr22, nr23, nr24;         // 0x2C
    uint8_t reserved_30[4];
    int32_t ch2_length;                     // 0x34
    uint8_t ch2_length_enable;              // 0x38
    uint8_t reserved_39[3];
    int32_t ch2_volume;                     // 0x3C
    int32_t ch2_envelope_timer;             // 0x40
    uint8_t ch2_enabled;                    // 0x44
    uint8_t reserved_45[3];
    uint32_t ch2_timer;                     // 0x48
    uint32_t ch2_duty_pos;                  // 0x4C

    uint8_t nr30, nr31, nr32, nr33, nr34;   // 0x50
    uint8_t wave_ram[16];                   // 0x55, high nibble first
    uint8_t reserved_65[3];
    int32_t ch3_length;                     // 0x68
    uint8_t ch3_length_enable;              // 0x6C
    uint8_t ch3_enabled;                    // 0x6D
    uint8_t reserved_6e[2];
    uint32_t ch3_wave_pos;                  // 0x70
    uint32_t ch3_timer;                     // 0x74

    uint8_t nr41, nr42, nr43, nr44;         // 0x78
    int32_t ch4_length;                     // 0x7C
    uint8_t ch4_length_enable;              // 0x80
    uint8_t reserved_81[3];
    int32_t ch4_volume;                     // 0x84
    int32_t ch4_envelope_timer;             // 0x88
    uint16_t ch4_lfsr;                      // 0x8C
    uint8_t ch4_enabled;                    // 0x8E
    uint8_t reserved_8f;
    uint32_t ch4_timer;                     // 0x90

    uint8_t nr50, nr51, nr52;               // 0x94
    uint8_t reserved_97;
    uint32_t reserved_98;                   // 0 at every power change
    uint32_t frame_seq_step;                // 0x9C
    uint32_t power_cycles;                  // 0xA0
    uint32_t reserved_a4;                   // 95 at creation and reset
    uint32_t sample_accum;                  // 0xA8
    int32_t dc_in_left;                     // 0xAC
    int32_t dc_in_right;                    // 0xB0
    int32_t dc_out_left;                    // 0xB4
    int32_t dc_out_right;                   // 0xB8
    int16_t last_left;                      // 0xBC
    int16_t last_right;                     // 0xBE
};

static_assert(std::endian::native == std::endian::little, "the sound image is the record's bytes");
static_assert(sizeof(GBApu) == 192);
static_assert(offsetof(GBApu, ch1_length) == 0x08);
static_assert(offsetof(GBApu, ch1_length_enable) == 0x0C);
static_assert(offsetof(GBApu, ch1_volume) == 0x10);
static_assert(offsetof(GBApu, ch1_envelope_timer) == 0x14);
static_assert(offsetof(GBApu, ch1_enabled) == 0x18);
static_assert(offsetof(GBApu, ch1_sweep_timer) == 0x1C);
static_assert(offsetof(GBApu, ch1_sweep_shadow) == 0x20);
static_assert(offsetof(GBApu, ch1_sweep_enabled) == 0x22);
static_assert(offsetof(GBApu, ch1_timer) == 0x24);
static_assert(offsetof(GBApu, ch1_duty_pos) == 0x28);
static_assert(offsetof(GBApu, nr21) == 0x2C);
static_assert(offsetof(GBApu, ch2_length) == 0x34);
static_assert(offsetof(GBApu, ch2_length_enable) == 0x38);
static_assert(offsetof(GBApu, ch2_volume) == 0x3C);
static_assert(offsetof(GBApu, ch2_envelope_timer) == 0x40);
static_assert(offsetof(GBApu, ch2_enabled) == 0x44);
static_assert(offsetof(GBApu, ch2_timer) == 0x48);
static_assert(offsetof(GBApu, ch2_duty_pos) == 0x4C);
static_assert(offsetof(GBApu, nr30) == 0x50);
static_assert(offsetof(GBApu, wave_ram) == 0x55);
static_assert(offsetof(GBApu, ch3_length) == 0x68);
static_assert(offsetof(GBApu, ch3_length_enable) == 0x6C);
static_assert(offsetof(GBApu, ch3_enabled) == 0x6D);
static_assert(offsetof(GBApu, ch3_wave_pos) == 0x70);
static_assert(offsetof(GBApu, ch3_timer) == 0x74);
static_assert(offsetof(GBApu, nr41) == 0x78);
static_assert(offsetof(GBApu, ch4_length) == 0x7C);
static_assert(offsetof(GBApu, ch4_length_enable) == 0x80);
static_assert(offsetof(GBApu, ch4_volume) == 0x84);
static_assert(offsetof(GBApu, ch4_envelope_timer) == 0x88);
static_assert(offsetof(GBApu, ch4_lfsr) == 0x8C);
static_assert(offsetof(GBApu, ch4_enabled) == 0x8E);
static_assert(offsetof(GBApu, ch4_timer) == 0x90);
static_assert(offsetof(GBApu, nr50) == 0x94);
static_assert(offsetof(GBApu, nr51) == 0x95);
static_assert(offsetof(GBApu, nr52) == 0x96);
static_assert(offsetof(GBApu, reserved_98) == 0x98);
static_assert(offsetof(GBApu, frame_seq_step) == 0x9C);
static_assert(offsetof(GBApu, power_cycles) == 0xA0);
static_assert(offsetof(GBApu, reserved_a4) == 0xA4);
static_assert(offsetof(GBApu, sample_accum) == 0xA8);
static_assert(offsetof(GBApu, dc_in_left) == 0xAC);
static_assert(offsetof(GBApu, dc_in_right) == 0xB0);
static_assert(offsetof(GBApu, dc_out_left) == 0xB4);
static_assert(offsetof(GBApu, dc_out_right) == 0xB8);
static_assert(offsetof(GBApu, last_left) == 0xBC);
static_assert(offsetof(GBApu, last_right) == 0xBE);

GBApu* gb_audio_create();
void gb_audio_destroy(GBApu* apu);
void gb_audio_reset(GBApu* apu);

// Register access for 0xFF10-0xFF3F; the bus syncs pending sound time first.
uint8_t gb_audio_read(GBContext* ctx, uint16_t address);
void gb_audio_write(GBContext* ctx, uint16_t address, uint8_t value);
uint8_t gb_audio_read_pcm12(GBApu* apu);
uint8_t gb_audio_read_pcm34(GBApu* apu);
// A DIV write: clock the frame sequencer when the watched bit falls.
void gb_audio_div_reset(GBApu* apu, uint16_t old_div_counter, bool double_speed);

size_t gb_audio_state_size();
bool gb_audio_save_state(GBApu* apu, void* dest, size_t size);
bool gb_audio_load_state(GBApu* apu, const void* src, size_t size);

// Advance over `count` units of the DIV counter starting at `div_start`.
void gb_audio_step_timed(GBContext* ctx, uint16_t div_start, uint32_t count, bool double_speed,
                         uint8_t remainder);
uint32_t gb_audio_cycles_until_sample(GBApu* apu);
void gb_audio_get_samples(GBApu* apu, int16_t* left, int16_t* right);

void gb_audio_set_debug(bool on);
void gb_audio_set_debug_capture_seconds(uint32_t seconds);
void gb_audio_set_debug_trace(bool on);

// Inside the unit (and its tests).
inline bool audio_powered(const GBApu* apu) { return (apu->nr52 & 0x80) != 0; }
void audio_clock_frame_sequencer(GBApu* apu);
// Whether the sequencer's next clock leaves alone everything the channel
// clocks and the mixer read (registers, enables, volumes): it may still
// count lengths and envelope and sweep timers.
bool audio_frame_step_inert(const GBApu* apu);
void step_envelope(int32_t* timer, int32_t* volume, uint8_t nrx2);
// Advance the channel clocks by `cycles` sound cycles (no samples).
void audio_clock_channels(GBApu* apu, uint32_t cycles);
// Advance the channels and make the samples that fall due in `cycles`.
void audio_advance(GBContext* ctx, GBApu* apu, uint32_t cycles);
// Channel outputs as the mixer sees them: signed, 0 for a silent channel.
void audio_channel_outputs(const GBApu* apu, int32_t out[4]);
