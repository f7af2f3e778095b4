// The memory bus: the one place where a CPU access to the 64 KiB address
// space takes effect. The bus spends no time; callers place each access on
// the last T-cycle of its machine cycle.
#pragma once

#include <cstdint>

#include "runtime/cartridge.h"
#include "runtime/gb_context.h"

// I/O register indices (address - 0xFF00).
enum GBIoRegister : uint8_t {
    GB_IO_P1 = 0x00, GB_IO_SB = 0x01, GB_IO_SC = 0x02, GB_IO_DIV = 0x04, GB_IO_TIMA = 0x05,
    GB_IO_TMA = 0x06, GB_IO_TAC = 0x07, GB_IO_IF = 0x0F, GB_IO_NR52 = 0x26, GB_IO_LCDC = 0x40,
    GB_IO_STAT = 0x41, GB_IO_LY = 0x44, GB_IO_DMA = 0x46, GB_IO_KEY1 = 0x4D, GB_IO_VBK = 0x4F,
    GB_IO_HDMA1 = 0x51, GB_IO_HDMA2 = 0x52, GB_IO_HDMA3 = 0x53, GB_IO_HDMA4 = 0x54,
    GB_IO_HDMA5 = 0x55, GB_IO_RP = 0x56, GB_IO_BCPS = 0x68, GB_IO_OCPS = 0x6A, GB_IO_OPRI = 0x6C,
    GB_IO_SVBK = 0x70,
};

// The bus proper. With `oam_bug` an access to FE00-FEFF first gives the DMG
// OAM corruption its turn.
uint8_t zorv_read8_impl(GBContext* ctx, uint16_t address, bool oam_bug);
void zorv_write8_impl(GBContext* ctx, uint16_t address, uint8_t value, bool oam_bug);

bool gb_oam_dma_blocks_cpu_addr(const GBContext* ctx, uint16_t address);
bool gb_ppu_blocks_cpu_oam_write(const GBContext* ctx);
// A read without side effects or access rules (the DMA source path).
uint8_t gb_direct_read_dma_source(GBContext* ctx, uint16_t address);

// No OAM DMA at all means no bus conflict; then ROM, work RAM and high RAM
// are served here without the general dispatch on the address.
inline uint8_t gb_read8(GBContext* ctx, uint16_t address) {
    if (!(ctx->dma.active | ctx->dma.pending)) {
        if (address < 0x8000) return gb_rom_read(ctx, address);
        if (address >= 0xC000 && address < 0xE000) {
            if (address < 0xD000) return ctx->wram[address - 0xC000];
            return ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)];
        }
        if (address >= 0xFF80 && address != 0xFFFF) return ctx->hram[address - 0xFF80];
    }
    return zorv_read8_impl(ctx, address, true);
}

inline void gb_write8(GBContext* ctx, uint16_t address, uint8_t value) {
    if (!(ctx->dma.active | ctx->dma.pending)) {
        if (address >= 0xC000 && address < 0xE000) {
            const uint32_t at = address < 0xD000 ? address - 0xC000u : ctx->wram_bank * 4096u + (address - 0xD000u);
            ctx->wram[at] = value;
            zorv_note_write(ctx, GB_WRITE_WRAM, at);
            return;
        }
        if (address >= 0xFF80 && address != 0xFFFF) {
            ctx->hram[address - 0xFF80] = value;
            return;
        }
    }
    zorv_write8_impl(ctx, address, value, true);
}

inline uint16_t gb_read16(GBContext* ctx, uint16_t address) {
    uint8_t lo = gb_read8(ctx, address);
    uint8_t hi = gb_read8(ctx, (uint16_t)(address + 1));
    return (uint16_t)(lo | hi << 8);
}

inline void gb_write16(GBContext* ctx, uint16_t address, uint16_t value) {
    gb_write8(ctx, address, (uint8_t)value);
    gb_write8(ctx, (uint16_t)(address + 1), (uint8_t)(value >> 8));
}
