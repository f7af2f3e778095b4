// The CPU side of the LCD unit: its registers, the STAT line, LCD on and off,
// reset and the check of a loaded image.
#include "lcd/ppu.h"

#include <cstring>

#include "lcd/compat_palettes.h"
#include "lcd/ppu_internal.h"
#include "runtime/trace.h"

uint8_t zorv_rgb_framebuffer_enabled = 1;

namespace {

constexpr int kIoIf = 0x0F;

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
    // Only a change of bit 7 restarts the unit; other LCDC writes just store the value.
    if ((old ^ value) & 0x80) {
        reset_line_state(ppu);
        if (value & 0x80) {
            ppu->startup = 1;
            // LY has just become 0, so the coincidence bit depends on LYC being 0: STAT 0x81 with
            // LYC 0 becomes 0x84.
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
    // During drawing the byte is dropped, yet an auto-incrementing index still advances. The index
    // wraps within its low six bits: 0xBF becomes 0x80.
    if (ppu->mode != 3) ram[*index & 0x3F] = value;
    if (*index & 0x80) *index = static_cast<uint8_t>(((*index + 1) & 0x3F) | 0x80);
}

} // namespace

// Treats the enabled STAT sources as one line and requests an interrupt when it rises from low to
// high. A source that becomes active while another holds the line high makes no new request.
// stat_irq_state carries the level from one call to the next.
void check_stat_interrupt(GBPpu* ppu, GBContext* ctx, const char* reason) {
    const bool tracing = ctx && ctx->ppu_trace_file;
    // With a trace open the full path runs even without enabled sources and ends the same way:
    // nothing active, level 0.
    if (!(ppu->stat & 0x78) && !tracing) {
        // No source enabled: the line is low, whatever the conditions.
        ppu->stat_irq_state = 0;
        return;
    }
    // The four condition bits line up with STAT bits 3 to 6 shifted down by three. STAT 0x44 gives
    // coincidence condition 8 and enable 8, so the line is high; STAT 0x04 has the condition but
    // not the enable.
    const uint8_t conditions = static_cast<uint8_t>((ppu->irq_mode == 0 ? 1 : 0) | (ppu->irq_mode == 1 ? 2 : 0) |
                                                    ((ppu->irq_mode == 2 || ppu->vblank_oam_pulse) ? 4 : 0) |
                                                    ((ppu->stat & 4) ? 8 : 0));
    const uint8_t enables = (ppu->stat >> 3) & 0x0F;
    const uint8_t active = conditions & enables;
    const uint8_t previous = ppu->stat_irq_state;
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

void update_stat_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx) { ppu_stat_update_deferring_lyc_rise(ppu, ctx); }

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
    // Reads are blocked by visible_mode, whereas write_palette_data goes by mode.
    case 0xFF69: return ppu->visible_mode == 3 ? 0xFF : ppu->bg_palette_ram[ppu->bgpi & 0x3F];
    case 0xFF6A: return ppu->obpi | 0x40;
    case 0xFF6B: return ppu->visible_mode == 3 ? 0xFF : ppu->obj_palette_ram[ppu->obpi & 0x3F];
    default: return 0xFF;
    }
}

void ppu_write_register(GBPpu* ppu, GBContext* ctx, uint16_t address, uint8_t value) {
    // Pixels already passed show the registers as they were.
    ppu_flush_pixels(ppu, ctx);
    // The scroll and the DMG palettes move no event of the unit (SCX counts
    // only at the start of drawing, a sprite's fetch and the window's start,
    // where every quiet span ends): its quiet span stands.
    const bool timing_kept = address == 0xFF42 || address == 0xFF43 || address == 0xFF47 || address == 0xFF48 ||
                             address == 0xFF49;
    if (!timing_kept) ppu_forget_quiet(ctx);
    const uint8_t before = ppu_read_register(ppu, address);
    const bool lcd_on = ppu->lcdc & 0x80;
    switch (address) {
    case 0xFF40: write_lcdc(ppu, ctx, value); break;
    case 0xFF41:
        // Bits 0 to 2 belong to the unit, bits 3 to 6 to the program: writing 0xFF over 0x85
        // stores 0x7D, which reads back as 0xFD.
        ppu->stat = static_cast<uint8_t>((ppu->stat & 0x07) | (value & 0x78));
        // With the LCD off the new enables are just stored; write_lcdc runs the interrupt check
        // when the LCD is switched on.
        if (lcd_on) {
            ppu_stat_update(ppu, ctx);
            check_stat_interrupt(ppu, ctx, "stat-write");
        }
        break;
    case 0xFF42: ppu->scy = value; break;
    case 0xFF43: ppu->scx = value; break;
    // LY cannot be written, but this case keeps the write out of the default branch, so the mirror
    // and the log below still run.
    case 0xFF44: break;
    case 0xFF45:
        ppu->lyc = value;
        if (lcd_on) {
            ppu_stat_update(ppu, ctx);
            check_stat_interrupt(ppu, ctx, "lyc-write");
        }
        break;
    case 0xFF46: ppu->dma = value; break;
    case 0xFF47: ppu->bgp = value; break;
    case 0xFF48: ppu->obp0 = value; break;
    case 0xFF49: ppu->obp1 = value; break;
    case 0xFF4A: ppu->wy = value; break;
    case 0xFF4B: ppu->wx = value; break;
    // Bit 6 is not stored and reads back as 1: writing 0xFF keeps 0xBF and reads 0xFF.
    case 0xFF68: ppu->bgpi = value & 0xBF; break;
    case 0xFF69: write_palette_data(ppu, &ppu->bgpi, ppu->bg_palette_ram, value); break;
    case 0xFF6A: ppu->obpi = value & 0xBF; break;
    case 0xFF6B: write_palette_data(ppu, &ppu->obpi, ppu->obj_palette_ram, value); break;
    default: return;
    }
    if (!ctx) return;
    // ctx->io mirrors what a read returns. A write to a palette data port may have moved the
    // index, so the index register beside it is refreshed instead: 0xFF69 updates io[0x68].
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

// Zeroing first covers any field that ppu_reset does not name; the null context skips the I/O
// mirror.
void ppu_init(GBPpu* ppu) {
    std::memset(ppu, 0, sizeof(GBPpu));
    ppu_reset(ppu, nullptr);
}

void ppu_reset(GBPpu* ppu, GBContext* ctx) {
    ppu_forget_quiet(ctx);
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
    // The three mode fields have separate uses here: mode gates palette writes, visible_mode
    // palette reads and irq_mode the STAT conditions. They start equal, in vertical blank.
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
    // ppu_state_valid accepts just 8 and 16, so a zero here would make it refuse a freshly reset
    // unit.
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
        // Must come before compat_palette_load, which fills three palettes and leaves the others
        // at the zeros written here.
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
        // Bit 0 carries opri and the rest read as 1, giving 0xFE for native colour and 0xFF
        // otherwise.
        ctx->io[0x6C] = ppu->opri | 0xFE;
    }
}

bool ppu_state_valid(const GBPpu* ppu) {
    if (!ppu || ppu->mode > 3 || ppu->visible_mode > 3 || ppu->irq_mode > 3 || ppu->startup > 3) return false;
    // Lines run from 0 to 153. pixel_x may equal the width, which is a finished line.
    if (ppu->scanline > 153 || ppu->ly > 153 || ppu->pixel_x > GB_LCD_WIDTH) return false;
    if (ppu->sprites > 10 || (ppu->sprite_height != 8 && ppu->sprite_height != 16)) return false;
    // The count has been limited to 10 before it bounds this loop; entries past it are not
    // checked. OAM holds 40 sprites, numbered 0 to 39.
    for (unsigned i = 0; i < ppu->sprites; ++i)
        if (ppu->sprite_oam_index[i] >= 40) return false;
    // Drawing writes row LY of the frame buffers, and owes at most the
    // pixels it has passed.
    if (ppu->mode == 3 && (ppu->ly >= GB_LCD_HEIGHT || ppu->scanline >= GB_LCD_HEIGHT || ppu->mode3_dots > ppu->pixel_x))
        return false;
    return true;
}
