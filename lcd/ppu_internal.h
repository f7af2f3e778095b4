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

// check_stat_interrupt as the dot clock makes it, inline: without a trace
// only the line's state and IF move.
inline void ppu_stat_check(GBPpu* ppu, GBContext* ctx, const char* reason) {
    if (__builtin_expect(ctx->ppu_trace_file != nullptr, 0)) {
        check_stat_interrupt(ppu, ctx, reason);
        return;
    }
    const unsigned enables = (ppu->stat >> 3) & 0x0F;
    if (!enables) {
        ppu->stat_irq_state = 0;
        return;
    }
    const unsigned mode = ppu->irq_mode;
    const unsigned conditions = (mode == 0 ? 1u : 0u) | (mode == 1 ? 2u : 0u) |
                                ((mode == 2 || ppu->vblank_oam_pulse) ? 4u : 0u) | ((ppu->stat & 4) ? 8u : 0u);
    const unsigned active = conditions & enables;
    if (active && !ppu->stat_irq_state) ctx->io[0x0F] = static_cast<uint8_t>(ctx->io[0x0F] | 0x02);
    ppu->stat_irq_state = active ? 1 : 0;
}

// update_stat_deferring_lyc_rise, inline.
inline void ppu_stat_update_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx) {
    const bool was_set = ppu->stat & 4;
    ppu_stat_update(ppu, ctx);
    if (!was_set && (ppu->stat & 4)) {
        ppu->stat &= 0xFB;
        if (ctx) ctx->io[0x41] = ppu->stat;
    }
}

// Column at which the window starts on this line, or -1 when it cannot start.
inline int ppu_window_start_x(const GBPpu* ppu, PpuFlavour flavour) {
    if (ppu->window_active || !ppu->window_y_matched || !(ppu->lcdc & 0x20)) return -1;
    if (flavour != PpuFlavour::CgbNative && !(ppu->lcdc & 0x01)) return -1;
    if (ppu->wx > 166) return -1;
    return ppu->wx < 7 ? 0 : ppu->wx - 7;
}
