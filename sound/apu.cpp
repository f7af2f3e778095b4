#include "sound/apu.h"

#include <cstdlib>

struct GBApu {
    uint8_t bytes[192];
};

GBApu* gb_audio_create() { return static_cast<GBApu*>(std::calloc(1, sizeof(GBApu))); }
void gb_audio_destroy(GBApu* apu) { std::free(apu); }
void gb_audio_reset(GBApu*) {}
uint8_t gb_audio_read(GBContext*, uint16_t) { return 0xFF; }
void gb_audio_write(GBContext*, uint16_t, uint8_t) {}
uint8_t gb_audio_read_pcm12(GBApu*) { return 0; }
uint8_t gb_audio_read_pcm34(GBApu*) { return 0; }
void gb_audio_div_reset(GBApu*, uint16_t, bool) {}
size_t gb_audio_state_size() { return sizeof(GBApu); }
bool gb_audio_save_state(GBApu*, void*, size_t) { return false; }
bool gb_audio_load_state(GBApu*, const void*, size_t) { return false; }
void gb_audio_step_timed(GBContext*, uint16_t, uint32_t, bool, uint8_t) {}
uint32_t gb_audio_cycles_until_sample(GBApu*) { return 0xFFFFFFFFu; }
void gb_audio_get_samples(GBApu*, int16_t* left, int16_t* right) {
    if (left) *left = 0;
    if (right) *right = 0;
}
void gb_audio_set_debug(bool) {}
void gb_audio_set_debug_capture_seconds(uint32_t) {}
void gb_audio_set_debug_trace(bool) {}
