// OAM DMA and CGB HDMA.
#pragma once

#include <cstdint>

struct GBContext;

void gb_dma_tick(GBContext* ctx, uint32_t cycles);
void gb_dma_advance_active(GBContext* ctx, uint32_t cycles);
void gb_hdma_start(GBContext* ctx, uint8_t value);
void gb_hdma_copy_block(GBContext* ctx);
// Called by the LCD unit at every start of HBlank that follows drawing.
void zorv_hdma_hblank(GBContext* ctx);
uint8_t gb_hdma_status_read(GBContext* ctx);
void gb_hdma_refresh_registers(GBContext* ctx);
