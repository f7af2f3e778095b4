// Shared by the LCD unit's timing and drawing halves; not for other units.
#pragma once

#include "lcd/ppu.h"
#include "runtime/gb_context.h"

enum class PpuFlavour : uint8_t { Dmg, Compat, CgbNative };

inline PpuFlavour ppu_flavour(const GBContext* ctx) {
    if (!ctx || ctx->config.model != 1) return PpuFlavour::Dmg;
    return ctx->config.cgb_compatibility_mode ? PpuFlavour::Compat : PpuFlavour::CgbNative;
}

// Column at which the window starts on this line, or -1 when it cannot start.
inline int ppu_window_start_x(const GBPpu* ppu, PpuFlavour flavour) {
    if (ppu->window_active || !ppu->window_y_matched || !(ppu->lcdc & 0x20)) return -1;
    if (flavour != PpuFlavour::CgbNative && !(ppu->lcdc & 0x01)) return -1;
    if (ppu->wx > 166) return -1;
    return ppu->wx < 7 ? 0 : ppu->wx - 7;
}

// Draws `count` pixels of the current line from `pixel_x` on (sprites too
// when asked), exactly as that many single drawing dots would; no counter moves.
void ppu_render_run(GBPpu* ppu, GBContext* ctx, PpuFlavour flavour, int count, bool with_sprites);
