// How far a halted CPU may let the LCD unit run before anything it waits
// for can happen.
#include "lcd/ppu.h"

#include "lcd/ppu_internal.h"

#include "runtime/gb_context.h"

namespace {

constexpr uint32_t kOamScanDots = 80;
// Lower bounds: drawing and HBlank take at least 373 dots together, so a
// visible line at least 453; VBlank lines take 456.
constexpr uint32_t kDrawAndHblankDots = 373;
constexpr uint32_t kLineDots = kOamScanDots + kDrawAndHblankDots;
constexpr uint32_t kLines = 154;
// Drawing takes at least its delay before the first pixel (12 dots and the
// fine scroll) and a dot for each pixel.
constexpr uint32_t kMinDrawingDots = 12 + GB_LCD_WIDTH;

// Dots to the rest of the current line, at least.
uint32_t line_rest(const GBPpu* ppu) {
    const uint32_t at = ppu->mode_cycles;
    switch (ppu->mode) {
    case 0: return ppu->hblank_dots > at ? ppu->hblank_dots - at : 0;
    case 1: return at < 456 ? 456 - at : 0;
    case 2: return (at < kOamScanDots ? kOamScanDots - at : 0) + kDrawAndHblankDots;
    default: return at < kDrawAndHblankDots ? kDrawAndHblankDots - at : 0;
    }
}

// Dots to the start of line `line`, at least (0 on that line itself).
uint32_t dots_to_line(const GBPpu* ppu, uint32_t line) {
    const uint32_t now = ppu->scanline;
    if (line == now) return 0;
    const uint32_t between = (line + kLines - now - 1) % kLines;
    return line_rest(ppu) + between * kLineDots;
}

// The dots a window start adds to a line's drawing where it starts: the dot
// it is found on and its fetch. `matched`: the window's line has come.
uint32_t window_dots(const GBPpu* ppu, const GBContext* ctx, bool matched) {
    if (!matched || !(ppu->lcdc & 0x20) || ppu->wx > 166) return 0;
    if (ppu_flavour(ctx) != PpuFlavour::CgbNative && !(ppu->lcdc & 0x01)) return 0;
    return 1 + ppu_window_fetch_dots(ppu->wx, ppu->scx);
}

// The dots the sprite fetches add to the drawing of line `ly` when it starts
// afresh, at the least: the first ten entries covering it, 6 dots each and,
// on a line without a window start, each tile column's penalty for the first
// sprite to reach it (as the dot loop settles them; OAM cannot change while
// the CPU is halted without a DMA).
uint32_t sprite_dots(const GBPpu* ppu, const GBContext* ctx, unsigned ly, bool window) {
    if (ppu_flavour(ctx) != PpuFlavour::CgbNative && !(ppu->lcdc & 0x02)) return 0;
    const unsigned height = (ppu->lcdc & 0x04) ? 16 : 8;
    const uint8_t* oam = ctx->oam;
    uint8_t xs[10];
    unsigned selected = 0;
    for (uint64_t hits = ppu_oam_line_hits(oam, static_cast<int>(ly), height); hits && selected < 10;
         hits &= hits - 1, ++selected)
        xs[selected] = oam[__builtin_ctzll(hits) * 4 + 1];
    return ppu_sprite_fetch_dots(xs, (1u << selected) - 1, ppu->scx, !window, 0).dots;
}

} // namespace

uint32_t ppu_wake_dots(const GBPpu* ppu, const GBContext* ctx) {
    if (!(ppu->lcdc & 0x80)) return 0xFFFFFFFFu;
    if (ppu->startup != 0 || ppu->mode > 3 || ppu->scanline >= kLines) return ppu_loud_dots(ppu, ctx);
    // VBlank: its request and the end of the frame.
    uint32_t wake = dots_to_line(ppu, GB_LCD_HEIGHT);
    if (ppu->scanline == GB_LCD_HEIGHT && ppu->mode == 1) wake = line_rest(ppu) + (kLines - 1) * kLineDots;
    const uint8_t sources = ppu->stat & 0x78;
    if (!(ctx->io[GB_IO_IE] & 0x02) || !sources) return wake;
    uint32_t stat = 0;
    if (sources == 0x08 && ppu->mode == 3) {
        // Drawing ends on the dot of the line's last pixel: the delays left
        // put out none, and no dot puts out more than one.
        if (ppu->pixel_x < GB_LCD_WIDTH) {
            stat = ppu->mode3_delay + ppu->fetch_delay + (GB_LCD_WIDTH - uint32_t{ppu->pixel_x});
            if (ppu_window_start_x(ppu, ppu_flavour(ctx)) >= ppu->pixel_x) stat += window_dots(ppu, ctx, true);
        }
    } else if (sources == 0x08 && (ppu->mode != 0 || ppu->scanline < GB_LCD_HEIGHT - 1)) {
        // HBlank alone rises only where a line's drawing ends, and the next
        // line to draw has an OAM scan, its delay and 160 pixels ahead of
        // that (while halted nothing writes SCX or shortens them).
        const uint32_t next_line = ppu->mode == 1 ? line_rest(ppu) + (kLines - 1u - ppu->scanline) * 456u
                                   : ppu->mode == 0 ? line_rest(ppu)
                                                    : 0;
        const uint32_t scan_rest = ppu->mode == 2 && ppu->mode_cycles < kOamScanDots ? kOamScanDots - ppu->mode_cycles
                                   : ppu->mode == 2                                  ? 0
                                                                                     : kOamScanDots;
        // The window's line has come by the start of that drawing (LY = WY
        // there, or earlier in the frame; VBlank starts the frame afresh).
        const bool matched = ppu->mode == 1   ? ppu->wy == 0
                             : ppu->mode == 0 ? ppu->window_y_matched || ppu->wy == ppu->scanline + 1u
                                              : ppu->window_y_matched || ppu->wy == ppu->ly;
        const unsigned ly = ppu->mode == 1 ? 0 : ppu->mode == 0 ? ppu->scanline + 1u : ppu->ly;
        const uint32_t window = window_dots(ppu, ctx, matched);
        stat = next_line + scan_rest + kMinDrawingDots + (ppu->scx & 7u) + window + sprite_dots(ppu, ctx, ly, window);
    }
    if (sources == 0x40) {
        // LY=LYC alone rises only where LY takes the value of LYC: from the
        // end of the line before (line 153 for LYC 0) through that line.
        if (ppu->lyc >= kLines) return wake;
        const uint32_t before = ppu->lyc ? ppu->lyc - 1u : kLines - 1;
        if (ppu->scanline != before && ppu->scanline != ppu->lyc) stat = dots_to_line(ppu, before);
    }
    if (!stat) stat = ppu_loud_dots(ppu, ctx);
    return stat < wake ? stat : wake;
}
