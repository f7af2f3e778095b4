#include "lcd/ppu.h"

#include <cstring>

uint8_t zorv_rgb_framebuffer_enabled = 1;

void ppu_init(GBPpu* ppu) { std::memset(ppu, 0, sizeof(GBPpu)); }
void ppu_reset(GBPpu* ppu, GBContext*) { ppu_init(ppu); }
void ppu_tick(GBPpu*, GBContext*, uint32_t) {}
uint8_t ppu_read_register(GBPpu*, uint16_t) { return 0xFF; }
void ppu_write_register(GBPpu*, GBContext*, uint16_t, uint8_t) {}
void ppu_clear_frame_ready(GBPpu* ppu) { ppu->frame_ready = 0; }
uint32_t* ppu_get_framebuffer(GBPpu* ppu) { return ppu->rgb_framebuffer; }
