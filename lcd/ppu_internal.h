// Shared by the LCD unit's timing and drawing halves; not for other units.
#pragma once

#include "lcd/ppu.h"
#include "runtime/gb_context.h"

enum class PpuFlavour : uint8_t { Dmg, Compat, CgbNative };

inline PpuFlavour ppu_flavour(const GBContext* ctx) {
    if (!ctx || ctx->config.model != 1) return PpuFlavour::Dmg;
    return ctx->config.cgb_compatibility_mode ? PpuFlavour::Compat : PpuFlavour::CgbNative;
}

// STAT bits 0-2 from the visible mode and LY=LYC, mirrored with LY into the I/O bytes.
inline void ppu_stat_update(GBPpu* ppu, GBContext* ctx) {
    ppu->stat = static_cast<uint8_t>((ppu->stat & 0xF8) | (ppu->visible_mode & 3) | (ppu->ly == ppu->lyc ? 4 : 0));
    if (ctx) {
        ctx->io[0x41] = ppu->stat;
        ctx->io[0x44] = ppu->ly;
    }
}

// Column at which the window starts on this line, or -1 when it cannot start.
inline int ppu_window_start_x(const GBPpu* ppu, PpuFlavour flavour) {
    if (ppu->window_active || !ppu->window_y_matched || !(ppu->lcdc & 0x20)) return -1;
    if (flavour != PpuFlavour::CgbNative && !(ppu->lcdc & 0x01)) return -1;
    if (ppu->wx > 166) return -1;
    return ppu->wx < 7 ? 0 : ppu->wx - 7;
}
