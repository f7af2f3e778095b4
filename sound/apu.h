// The sound unit: four channels, frame sequencer, mixing and resampling to
// 44,100 Hz stereo. GBApu is a 192-byte record whose bytes are the sound
// image of a savestate.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;
struct GBApu;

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
