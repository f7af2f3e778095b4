// The LCD unit's dot clock: modes, LY/LYC/STAT and their interrupts, the CPU
// side of the LCD registers, reset and state checks.
#include "lcd/ppu.h"

#include <cstring>

#include "lcd/compat_palettes.h"
#include "lcd/ppu_internal.h"
#include "runtime/dma.h"
#include "runtime/trace.h"

uint8_t zorv_rgb_framebuffer_enabled = 1;

namespace {

constexpr int kIoIf = 0x0F;
constexpr int kOamScanDots = 80;
constexpr int kLineDots = 456;
constexpr int kStartupDrawDot = 79;

inline void stat_update(GBPpu* ppu, GBContext* ctx) {
    ppu->stat = static_cast<uint8_t>((ppu->stat & 0xF8) | (ppu->visible_mode & 3) | (ppu->ly == ppu->lyc ? 4 : 0));
    if (ctx) {
        ctx->io[0x41] = ppu->stat;
        ctx->io[0x44] = ppu->ly;
    }
}

inline int min_dots(uint32_t available, int64_t wanted) {
    if (wanted <= 0) return 0;
    return available < wanted ? static_cast<int>(available) : static_cast<int>(wanted);
}

void start_drawing(GBPpu* ppu, GBContext* ctx) {
    const uint8_t latch[8] = {ppu->lcdc, ppu->scy, ppu->scx, ppu->bgp, ppu->obp0, ppu->obp1, ppu->wy, ppu->wx};
    std::memcpy(ppu->mode3_latch, latch, sizeof latch);

    ppu->sprite_height = (ppu->lcdc & 0x04) ? 16 : 8;
    unsigned selected = 0;
    const int ly = ppu->ly;
    for (unsigned i = 0; i < 40 && selected < 10; ++i) {
        const uint8_t y = ctx->oam[i * 4];
        const int top = y - 16;
        if (top <= ly && ly < top + ppu->sprite_height) {
            ppu->sprite_oam_index[selected] = static_cast<uint8_t>(i);
            ppu->sprite_y[selected] = y;
            ppu->sprite_x[selected] = ctx->oam[i * 4 + 1];
            ++selected;
        }
    }
    ppu->sprites = static_cast<uint8_t>(selected);

    ppu->mode_cycles = 0;
    ppu->mode3_dots = 0;
    ppu->pixel_x = 0;
    ppu->mode3_delay = static_cast<uint8_t>((ppu->scx & 7) + 12);
    ppu->fetch_delay = 0;
    ppu->sprite_fetched = 0;
    ppu->penalty_tiles = 0;
    ppu->window_active = 0;
    ppu->window_on_line = 0;
    ppu->window_x = 0;
    if (ppu->ly == ppu->wy) ppu->window_y_matched = 1;
}

void end_drawing(GBPpu* ppu, GBContext* ctx) {
    ppu->mode3_dots = static_cast<uint16_t>(ppu->mode_cycles);
    const int line_rest = ppu->startup == 2 ? 373 : 376;
    const int hblank = line_rest - static_cast<int>(ppu->mode_cycles);
    ppu->hblank_dots = static_cast<uint16_t>(hblank > 0 ? hblank : 0);
    if (ppu->startup == 2) ppu->startup = 3;
    if (ppu->window_on_line) ++ppu->window_line;
    if (ctx->ppu_trace_file) {
        if (ppu->ly == 0) zorv_log_oam_snapshot(ctx, "scanline-0");
        zorv_log_ppu_scanline(ctx, ppu->ly, static_cast<uint8_t>(ppu->mode), ppu->lcdc, ppu->stat, ppu->scx, ppu->scy,
                              ppu->wx, ppu->wy, ppu->bgp, ppu->obp0, ppu->obp1, ppu->window_line,
                              ppu->window_triggered);
    }
    ppu->mode = 0;
    // Without sprites STAT keeps showing mode 3 for one more dot.
    if (ppu->sprites) ppu->visible_mode = 0;
    ppu->irq_mode = 0;
    ppu->mode_cycles = 0;
    stat_update(ppu, ctx);
    check_stat_interrupt(ppu, ctx, "draw->hblank");
    zorv_hdma_hblank(ctx);
}

// Dots the sprites reaching this pixel cost; marks them settled.
int sprite_penalty(GBPpu* ppu, PpuFlavour flavour) {
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    const bool counted = flavour == PpuFlavour::CgbNative || (ppu->lcdc & 0x02);
    int penalty = 0;
    for (unsigned i = 0; i < count; ++i) {
        if (ppu->sprite_fetched & (1u << i)) continue;
        const int x = ppu->sprite_x[i];
        if (x > 167) continue;
        const int left = x - 8 > 0 ? x - 8 : 0;
        if (left != ppu->pixel_x) continue;
        ppu->sprite_fetched = static_cast<uint16_t>(ppu->sprite_fetched | (1u << i));
        if (!counted) continue;
        penalty += 6;
        unsigned p, column;
        if (ppu->window_active) {
            p = ppu->window_x;
            column = 32 + (p >> 3);
        } else {
            p = (x - 8 + ppu->scx) & 0xFF;
            column = p >> 3;
        }
        const uint64_t bit = uint64_t{1} << column;
        if (!(ppu->penalty_tiles & bit)) {
            ppu->penalty_tiles |= bit;
            if ((p & 7) <= 4) penalty += 5 - static_cast<int>(p & 7);
        }
    }
    return penalty;
}

// How many of the next dots output one pixel each and nothing else: up to
// the window start, the next sprite to be settled, and the line's last pixel
// (which ends drawing on its own dot). Needs `pixel_x` at most 158.
int plain_pixels_ahead(const GBPpu* ppu, PpuFlavour flavour, uint32_t dots) {
    const int x = ppu->pixel_x;
    int length = 159 - x;
    if (static_cast<uint32_t>(length) > dots) length = static_cast<int>(dots);
    const int window_at = ppu_window_start_x(ppu, flavour);
    if (window_at >= x && window_at - x < length) length = window_at - x;
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    for (unsigned i = 0; i < count; ++i) {
        if (ppu->sprite_fetched & (1u << i) || ppu->sprite_x[i] > 167) continue;
        const int at = ppu->sprite_x[i] > 8 ? ppu->sprite_x[i] - 8 : 0;
        if (at >= x && at - x < length) length = at - x;
    }
    return length;
}

// Drawing. Returns the dots used; stops at the end of the line's drawing.
uint32_t run_drawing(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    const PpuFlavour flavour = ppu_flavour(ctx);
    const bool tracing = ctx->ppu_trace_file != nullptr;
    uint32_t used = 0;
    while (used < dots) {
        const uint32_t left = dots - used;
        // Delay dots only count down, so a whole run of them is taken at once;
        // nothing outside sees the unit between two dots of one call.
        const uint32_t delay = static_cast<uint32_t>(ppu->mode3_delay) + ppu->fetch_delay;
        if (delay) {
            const uint32_t n = delay < left ? delay : left;
            const uint32_t first = n < ppu->mode3_delay ? n : ppu->mode3_delay;
            ppu->mode3_delay = static_cast<uint8_t>(ppu->mode3_delay - first);
            ppu->fetch_delay = static_cast<uint8_t>(ppu->fetch_delay - (n - first));
            ppu->mode_cycles += n;
            used += n;
            if (ppu->visible_mode != 3 && ppu->mode_cycles >= 3) {
                ppu->visible_mode = 3;
                stat_update(ppu, ctx);
            }
            continue;
        }
        if (left >= 2 && ppu->visible_mode == 3 && !tracing && ppu->pixel_x <= 158) {
            const int length = plain_pixels_ahead(ppu, flavour, left);
            if (length >= 2) {
                ppu_render_run(ppu, ctx, flavour, length, true);
                ppu->pixel_x = static_cast<uint16_t>(ppu->pixel_x + length);
                if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(ppu->window_x + length);
                ppu->mode_cycles += static_cast<uint32_t>(length);
                used += static_cast<uint32_t>(length);
                continue;
            }
        }

        ++used;
        ++ppu->mode_cycles;
        if (ppu->visible_mode != 3 && ppu->mode_cycles >= 3) {
            ppu->visible_mode = 3;
            stat_update(ppu, ctx);
        }
        if (ppu_window_start_x(ppu, flavour) == ppu->pixel_x) {
            ppu->window_active = 1;
            ppu->window_on_line = 1;
            ppu->window_triggered = 1;
            ppu->window_x = static_cast<uint8_t>(ppu->wx < 7 ? 7 - ppu->wx : 0);
            ppu->fetch_delay = (ppu->wx == 0 && (ppu->scx & 7)) ? 4 : 5;
            continue;
        }
        if (ppu->sprites) {
            const int penalty = sprite_penalty(ppu, flavour);
            if (penalty) {
                ppu->fetch_delay = static_cast<uint8_t>(penalty - 1);
                continue;
            }
        }
        ppu_render_run(ppu, ctx, flavour, 1, true);
        ++ppu->pixel_x;
        if (ppu->window_active) ++ppu->window_x;
        if (ppu->pixel_x >= GB_LCD_WIDTH) {
            end_drawing(ppu, ctx);
            break;
        }
    }
    return used;
}

uint32_t run_oam_scan(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    if (ppu->visible_mode == 0 && ppu->mode_cycles < 4) {
        if (ppu->irq_mode != 2) {
            const int n = min_dots(dots, 3 - static_cast<int64_t>(ppu->mode_cycles));
            ppu->mode_cycles += n;
            if (ppu->mode_cycles < 3) return n;
            ppu->irq_mode = 2;
            check_stat_interrupt(ppu, ctx, "oam-irq-early");
            return n;
        }
        const int n = min_dots(dots, 4 - static_cast<int64_t>(ppu->mode_cycles));
        ppu->mode_cycles += n;
        if (ppu->mode_cycles >= 4) {
            ppu->visible_mode = 2;
            stat_update(ppu, ctx);
        }
        return n;
    }
    const int n = min_dots(dots, kOamScanDots - static_cast<int64_t>(ppu->mode_cycles));
    ppu->mode_cycles += n;
    if (ppu->mode_cycles < kOamScanDots) return n;
    ppu->mode = 3;
    ppu->irq_mode = 3;
    start_drawing(ppu, ctx);
    stat_update(ppu, ctx);
    check_stat_interrupt(ppu, ctx, "oam->draw");
    return n;
}

uint32_t run_hblank(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    // Lines without sprites show mode 3 for one dot into HBlank.
    if (ppu->visible_mode == 3 && ppu->mode_cycles == 0) {
        ppu->mode_cycles = 1;
        ppu->visible_mode = 0;
        stat_update(ppu, ctx);
        return 1;
    }
    const int64_t at = ppu->mode_cycles;
    if (ppu->startup == 1) {
        const int n = min_dots(dots, kStartupDrawDot - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < kStartupDrawDot) return n;
        ppu->mode = 3;
        ppu->visible_mode = 3;
        ppu->irq_mode = 3;
        ppu->mode_cycles = 0;
        ppu->startup = 2;
        start_drawing(ppu, ctx);
        stat_update(ppu, ctx);
        check_stat_interrupt(ppu, ctx, "lcd-startup-draw");
        return n;
    }

    const int64_t end = ppu->hblank_dots;
    if (ppu->startup == 0 && ppu->scanline <= 142 && at < end - 1) {
        const int n = min_dots(dots, end - 1 - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < end - 1) return n;
        ppu->ly = static_cast<uint8_t>(ppu->scanline + 1);
        update_stat_deferring_lyc_rise(ppu, ctx);
        ppu->irq_mode = 2;
        check_stat_interrupt(ppu, ctx, "oam-irq-early");
        return n;
    }
    if (ppu->scanline == 143 && ctx->config.model == 1 && end >= 4 && at < end - 4) {
        const int n = min_dots(dots, end - 4 - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < end - 4) return n;
        ppu->irq_mode = 2;
        check_stat_interrupt(ppu, ctx, "vblank-oam-cgb-early");
        return n;
    }
    const int n = min_dots(dots, end - at);
    ppu->mode_cycles += n;
    if (ppu->mode_cycles < end) return n;

    ppu->mode_cycles = 0;
    ppu->scanline = static_cast<uint8_t>(ppu->scanline + 1);
    ppu->ly = ppu->scanline;
    if (ppu->startup == 3) {
        ppu->mode = 2;
        ppu->visible_mode = 0;
        ppu->irq_mode = 0;
        ppu->startup = 0;
        update_stat_deferring_lyc_rise(ppu, ctx);
        check_stat_interrupt(ppu, ctx, "lcd-startup-line1");
    } else if (ppu->scanline == GB_LCD_HEIGHT) {
        ppu->mode = 1;
        ppu->visible_mode = 1;
        ppu->irq_mode = 1;
        ppu->vblank_oam_pulse = ctx->config.model == 1 ? 0 : 1;
        if (!ppu->frame_ready) {
            if (zorv_rgb_framebuffer_enabled == 1) convert_to_rgb(ppu);
            ppu->frame_ready = 1;
            ctx->frame_done = 1;
        }
        ctx->io[kIoIf] |= 0x01;
        stat_update(ppu, ctx);
        check_stat_interrupt(ppu, ctx, "hblank->next");
        if (ppu->vblank_oam_pulse) {
            ppu->vblank_oam_pulse = 0;
            check_stat_interrupt(ppu, ctx, "vblank-oam-dmg-end");
        }
    } else {
        ppu->mode = 2;
        ppu->visible_mode = 0;
        if (ppu->irq_mode != 2) ppu->irq_mode = 0;
        update_stat_deferring_lyc_rise(ppu, ctx);
        check_stat_interrupt(ppu, ctx, "hblank->next");
    }
    return n;
}

uint32_t run_vblank(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    const int64_t at = ppu->mode_cycles;
    if (ppu->scanline >= 153 && at < 4) {
        // LY already reads 0 for most of the last line.
        const int n = min_dots(dots, 4 - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < 4) return n;
        ppu->ly = 0;
        stat_update(ppu, ctx);
        check_stat_interrupt(ppu, ctx, "ly153-dot4");
        return n;
    }
    const int n = min_dots(dots, kLineDots - at);
    ppu->mode_cycles += n;
    if (ppu->mode_cycles < kLineDots) return n;
    ppu->mode_cycles = 0;
    if (ppu->scanline >= 153) {
        ppu->scanline = 0;
        ppu->ly = 0;
        ppu->window_line = 0;
        ppu->window_triggered = 0;
        ppu->window_y_matched = 0;
        ppu->window_active = 0;
        ppu->window_on_line = 0;
        ppu->mode = 2;
        ppu->visible_mode = 2;
        ppu->irq_mode = 2;
    } else {
        ppu->scanline = static_cast<uint8_t>(ppu->scanline + 1);
        ppu->ly = ppu->scanline;
        ppu->visible_mode = 1;
        ppu->irq_mode = 1;
    }
    stat_update(ppu, ctx);
    check_stat_interrupt(ppu, ctx, "vblank->next");
    return n;
}

void reset_line_state(GBPpu* ppu) {
    ppu->ly = 0;
    ppu->scanline = 0;
    ppu->mode = 0;
    ppu->visible_mode = 0;
    ppu->irq_mode = 0;
    ppu->startup = 0;
    ppu->mode_cycles = 0;
    ppu->mode3_dots = 172;
    ppu->hblank_dots = 204;
    ppu->window_line = 0;
    ppu->window_triggered = 0;
    ppu->window_y_matched = 0;
    ppu->window_active = 0;
    ppu->window_on_line = 0;
    ppu->frame_ready = 0;
}

void write_lcdc(GBPpu* ppu, GBContext* ctx, uint8_t value) {
    const uint8_t old = ppu->lcdc;
    ppu->lcdc = value;
    if ((old ^ value) & 0x80) {
        reset_line_state(ppu);
        if (value & 0x80) {
            ppu->startup = 1;
            ppu->stat = static_cast<uint8_t>((ppu->stat & 0xF8) | (ppu->lyc == 0 ? 4 : 0));
        } else {
            ppu->stat &= 0xFC;
        }
        if (ctx) {
            ctx->io[0x41] = ppu->stat;
            ctx->io[0x44] = ppu->ly;
            if (value & 0x80) check_stat_interrupt(ppu, ctx, "lcd-enable-lyc");
            zorv_note_lcd_transition(ctx, (value & 0x80) != 0, old, value, ppu->ly, static_cast<uint8_t>(ppu->mode));
        }
    }
}

void write_palette_data(GBPpu* ppu, uint8_t* index, uint8_t* ram, uint8_t value) {
    if (ppu->mode != 3) ram[*index & 0x3F] = value;
    if (*index & 0x80) *index = static_cast<uint8_t>(((*index + 1) & 0x3F) | 0x80);
}

} // namespace

void check_stat_interrupt(GBPpu* ppu, GBContext* ctx, const char* reason) {
    const uint8_t conditions = static_cast<uint8_t>((ppu->irq_mode == 0 ? 1 : 0) | (ppu->irq_mode == 1 ? 2 : 0) |
                                                    ((ppu->irq_mode == 2 || ppu->vblank_oam_pulse) ? 4 : 0) |
                                                    ((ppu->stat & 4) ? 8 : 0));
    const uint8_t enables = (ppu->stat >> 3) & 0x0F;
    const uint8_t active = conditions & enables;
    const uint8_t previous = ppu->stat_irq_state;
    const bool tracing = ctx && ctx->ppu_trace_file;
    if (tracing)
        zorv_log_stat_irq_check(ctx, reason, ppu->ly, static_cast<uint8_t>(ppu->mode), ppu->stat, conditions, enables,
                                active, previous, active ? 1 : 0);
    if (active && !previous && ctx) {
        const uint8_t before = ctx->io[kIoIf];
        ctx->io[kIoIf] = static_cast<uint8_t>(before | 0x02);
        if (tracing)
            zorv_log_stat_irq_request(ctx, reason, ppu->ly, static_cast<uint8_t>(ppu->mode), ppu->stat, active, before,
                                      ctx->io[kIoIf]);
    }
    ppu->stat_irq_state = active ? 1 : 0;
}

void update_stat_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx) {
    const bool was_set = ppu->stat & 4;
    stat_update(ppu, ctx);
    if (!was_set && (ppu->stat & 4)) {
        ppu->stat &= 0xFB;
        if (ctx) ctx->io[0x41] = ppu->stat;
    }
}

void ppu_tick(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    if (dots == 0 || !(ppu->lcdc & 0x80) || !ctx) return;
    while (dots) {
        uint32_t used;
        switch (ppu->mode) {
        case 0: used = run_hblank(ppu, ctx, dots); break;
        case 1: used = run_vblank(ppu, ctx, dots); break;
        case 2: used = run_oam_scan(ppu, ctx, dots); break;
        case 3: used = run_drawing(ppu, ctx, dots); break;
        default: return; // not a state the unit can run from
        }
        dots -= used;
    }
}

uint8_t ppu_read_register(GBPpu* ppu, uint16_t address) {
    switch (address) {
    case 0xFF40: return ppu->lcdc;
    case 0xFF41: return ppu->stat | 0x80;
    case 0xFF42: return ppu->scy;
    case 0xFF43: return ppu->scx;
    case 0xFF44: return ppu->ly;
    case 0xFF45: return ppu->lyc;
    case 0xFF46: return ppu->dma;
    case 0xFF47: return ppu->bgp;
    case 0xFF48: return ppu->obp0;
    case 0xFF49: return ppu->obp1;
    case 0xFF4A: return ppu->wy;
    case 0xFF4B: return ppu->wx;
    case 0xFF68: return ppu->bgpi | 0x40;
    case 0xFF69: return ppu->visible_mode == 3 ? 0xFF : ppu->bg_palette_ram[ppu->bgpi & 0x3F];
    case 0xFF6A: return ppu->obpi | 0x40;
    case 0xFF6B: return ppu->visible_mode == 3 ? 0xFF : ppu->obj_palette_ram[ppu->obpi & 0x3F];
    default: return 0xFF;
    }
}

void ppu_write_register(GBPpu* ppu, GBContext* ctx, uint16_t address, uint8_t value) {
    const uint8_t before = ppu_read_register(ppu, address);
    const bool lcd_on = ppu->lcdc & 0x80;
    switch (address) {
    case 0xFF40: write_lcdc(ppu, ctx, value); break;
    case 0xFF41:
        ppu->stat = static_cast<uint8_t>((ppu->stat & 0x07) | (value & 0x78));
        if (lcd_on) {
            stat_update(ppu, ctx);
            check_stat_interrupt(ppu, ctx, "stat-write");
        }
        break;
    case 0xFF42: ppu->scy = value; break;
    case 0xFF43: ppu->scx = value; break;
    case 0xFF44: break;
    case 0xFF45:
        ppu->lyc = value;
        if (lcd_on) {
            stat_update(ppu, ctx);
            check_stat_interrupt(ppu, ctx, "lyc-write");
        }
        break;
    case 0xFF46: ppu->dma = value; break;
    case 0xFF47: ppu->bgp = value; break;
    case 0xFF48: ppu->obp0 = value; break;
    case 0xFF49: ppu->obp1 = value; break;
    case 0xFF4A: ppu->wy = value; break;
    case 0xFF4B: ppu->wx = value; break;
    case 0xFF68: ppu->bgpi = value & 0xBF; break;
    case 0xFF69: write_palette_data(ppu, &ppu->bgpi, ppu->bg_palette_ram, value); break;
    case 0xFF6A: ppu->obpi = value & 0xBF; break;
    case 0xFF6B: write_palette_data(ppu, &ppu->obpi, ppu->obj_palette_ram, value); break;
    default: return;
    }
    if (!ctx) return;
    if (address <= 0xFF4B || address == 0xFF68 || address == 0xFF6A) {
        ctx->io[address - 0xFF00] = ppu_read_register(ppu, address);
    } else {
        const uint16_t index_register = address - 1;
        ctx->io[index_register - 0xFF00] = ppu_read_register(ppu, index_register);
    }
    zorv_log_ppu_register_write(ctx, address, before, ppu_read_register(ppu, address), ppu->ly,
                                static_cast<uint8_t>(ppu->mode));
}

void ppu_clear_frame_ready(GBPpu* ppu) { ppu->frame_ready = 0; }

void ppu_init(GBPpu* ppu) {
    std::memset(ppu, 0, sizeof(GBPpu));
    ppu_reset(ppu, nullptr);
}

void ppu_reset(GBPpu* ppu, GBContext* ctx) {
    const PpuFlavour flavour = ppu_flavour(ctx);
    const bool cgb_native = flavour == PpuFlavour::CgbNative;
    const uint16_t fill = cgb_native ? 0x7FFF : 0x67DC;
    // The DMG-style start picture is a fixed tint, not the conversion of `fill`.
    const uint32_t fill_rgb = cgb_native ? ppu_rgb555_to_argb(fill) : 0xFFE0F8D0u;

    std::memset(ppu->framebuffer, 0, sizeof ppu->framebuffer);
    for (int i = 0; i < GB_LCD_PIXELS; ++i) {
        ppu->color_framebuffer[i] = fill;
        ppu->rgb_framebuffer[i] = fill_rgb;
    }

    ppu->lcdc = 0x91;
    ppu->stat = 0x81;
    ppu->scy = 0;
    ppu->scx = 0;
    ppu->ly = 0x91;
    ppu->scanline = 0x91;
    ppu->lyc = 0;
    ppu->dma = (ctx && ctx->config.model == 1) ? 0x00 : 0xFF;
    ppu->bgp = 0xFC;
    ppu->obp0 = 0xFF;
    ppu->obp1 = 0xFF;
    ppu->wy = 0;
    ppu->wx = 0;
    ppu->bgpi = 0xC0;
    ppu->obpi = 0xC0;
    ppu->opri = cgb_native ? 0 : 1;
    static constexpr uint8_t kLatch[8] = {0x91, 0x00, 0x00, 0xFC, 0xFF, 0xFF, 0x00, 0x00};
    std::memcpy(ppu->mode3_latch, kLatch, sizeof kLatch);
    ppu->stat_irq_state = 0;
    std::memset(ppu->reserved_19, 0, sizeof ppu->reserved_19);
    ppu->mode = 1;
    ppu->visible_mode = 1;
    ppu->irq_mode = 1;
    ppu->vblank_oam_pulse = 0;
    ppu->startup = 0;
    ppu->mode_cycles = 4;
    ppu->mode3_dots = 172;
    ppu->hblank_dots = 204;
    ppu->pixel_x = 0;
    ppu->mode3_delay = 0;
    ppu->fetch_delay = 0;
    ppu->sprites = 0;
    std::memset(ppu->sprite_oam_index, 0, sizeof ppu->sprite_oam_index);
    std::memset(ppu->sprite_x, 0, sizeof ppu->sprite_x);
    std::memset(ppu->sprite_y, 0, sizeof ppu->sprite_y);
    ppu->sprite_height = 8;
    ppu->sprite_fetched = 0;
    std::memset(ppu->reserved_52, 0, sizeof ppu->reserved_52);
    ppu->penalty_tiles = 0;
    ppu->window_line = 0;
    ppu->window_triggered = 0;
    ppu->window_y_matched = 0;
    ppu->window_active = 0;
    ppu->window_on_line = 0;
    ppu->window_x = 0;
    std::memset(ppu->reserved_10e66, 0, sizeof ppu->reserved_10e66);
    ppu->frame_ready = 0;
    std::memset(ppu->reserved_276e9, 0, sizeof ppu->reserved_276e9);

    if (cgb_native) {
        for (int i = 0; i < 64; i += 2) {
            ppu->bg_palette_ram[i] = ppu->obj_palette_ram[i] = 0xFF;
            ppu->bg_palette_ram[i + 1] = ppu->obj_palette_ram[i + 1] = 0x7F;
        }
    } else {
        std::memset(ppu->bg_palette_ram, 0, sizeof ppu->bg_palette_ram);
        std::memset(ppu->obj_palette_ram, 0, sizeof ppu->obj_palette_ram);
        if (flavour == PpuFlavour::Compat)
            compat_palette_load(compat_palette_combination(ctx), ppu->bg_palette_ram, ppu->obj_palette_ram);
    }

    if (ctx && ctx->io) {
        for (uint16_t address = 0xFF40; address <= 0xFF4B; ++address)
            ctx->io[address - 0xFF00] = ppu_read_register(ppu, address);
        ctx->io[0x41] = ppu->stat;
        ctx->io[0x68] = ppu->bgpi | 0x40;
        ctx->io[0x6A] = ppu->obpi | 0x40;
        ctx->io[0x6C] = ppu->opri | 0xFE;
    }
}

bool ppu_state_valid(const GBPpu* ppu) {
    if (!ppu || ppu->mode > 3 || ppu->visible_mode > 3 || ppu->irq_mode > 3 || ppu->startup > 3) return false;
    if (ppu->scanline > 153 || ppu->ly > 153 || ppu->pixel_x > GB_LCD_WIDTH) return false;
    if (ppu->sprites > 10 || (ppu->sprite_height != 8 && ppu->sprite_height != 16)) return false;
    for (unsigned i = 0; i < ppu->sprites; ++i)
        if (ppu->sprite_oam_index[i] >= 40) return false;
    // Drawing writes row LY of the frame buffers.
    if (ppu->mode == 3 && (ppu->ly >= GB_LCD_HEIGHT || ppu->scanline >= GB_LCD_HEIGHT)) return false;
    return true;
}
