// The pixel pipeline: background, window and sprites, the palettes and the
// three frame buffers.
#include <array>

#include "lcd/ppu_internal.h"

namespace {

// Turns the PPU's current position into pixels: a background or window tile is read from VRAM, a
// palette is applied, and shades or raw indexes go to framebuffer while RGB555 goes to
// color_framebuffer. ppu_output_pixel mixes in sprites for one dot; ppu_render_span draws
// background alone within a single tile fetch. Both leave pixel_x and window_x unmoved, so their
// caller must advance them, as ppu_render_background_span does before restoring them.
// convert_to_rgb is a separate pass that expands the RGB555 buffer into ARGB.
constexpr uint16_t dmg_palette_rgb555[4] = {0x67DC, 0x32EE, 0x2A66, 0x0841};

constexpr unsigned kBgMapLow = 0x1800;
constexpr unsigned kBgMapHigh = 0x1C00;
constexpr unsigned kVramBank1 = 0x2000;

// A palette takes 8 bytes and a colour 2, low byte first: palette 3, colour 2 starts at byte 28.
// The masks keep the offset within 0-62.
inline uint16_t palette_word(const uint8_t* ram, unsigned palette, unsigned colour) {
    const unsigned at = (palette & 7) * 8 + (colour & 3) * 2;
    return static_cast<uint16_t>((ram[at] | ram[at + 1] << 8) & 0x7FFF);
}

// Two bits per index, lowest first: with reg 0x1B, index 0 gives shade 3 and index 3 gives shade
// 0.
inline unsigned shade_of(uint8_t reg, unsigned index) { return (reg >> (2 * index)) & 3; }

inline uint16_t bg_rgb(const GBPpu* ppu, PpuFlavour flavour, unsigned palette, unsigned index, uint8_t reg) {
    switch (flavour) {
    case PpuFlavour::Dmg: return dmg_palette_rgb555[shade_of(reg, index)];
    case PpuFlavour::Compat: return palette_word(ppu->bg_palette_ram, 0, shade_of(reg, index));
    default: return palette_word(ppu->bg_palette_ram, palette, index);
    }
}

inline uint16_t obj_rgb(const GBPpu* ppu, PpuFlavour flavour, unsigned palette, unsigned index, uint8_t reg) {
    switch (flavour) {
    case PpuFlavour::Dmg: return dmg_palette_rgb555[shade_of(reg, index)];
    // The register remaps the index first, and the resulting shade then picks the colour in one of
    // two palettes.
    case PpuFlavour::Compat: return palette_word(ppu->obj_palette_ram, palette & 1, shade_of(reg, index));
    default: return palette_word(ppu->obj_palette_ram, palette, index);
    }
}

struct TileRow {
    uint8_t low, high, attr;
    unsigned column; // 0-7 inside the tile
};

// Map coordinates of background/window pixel `x` of the current line.
inline TileRow fetch_tile_row(const GBPpu* ppu, const uint8_t* vram, PpuFlavour flavour, unsigned x) {
    unsigned row, column, map;
    // The window ignores `x`: its column comes from window_x, which must therefore advance in step
    // with pixel_x.
    if (ppu->window_active) {
        row = ppu->window_line;
        column = ppu->window_x;
        map = (ppu->lcdc & 0x40) ? kBgMapHigh : kBgMapLow;
    } else {
        // Masking wraps the 256-pixel map: scy 250 with ly 10 reads row 4.
        row = (ppu->scy + ppu->ly) & 0xFF;
        column = (ppu->scx + x) & 0xFF;
        map = (ppu->lcdc & 0x08) ? kBgMapHigh : kBgMapLow;
    }
    map += (row >> 3) * 32 + (column >> 3);
    const uint8_t tile = vram[map];
    // Attributes sit at the same map offset in bank 1. Zero for the other flavours turns off
    // flips, bank choice and priority below.
    const uint8_t attr = flavour == PpuFlavour::CgbNative ? vram[kVramBank1 + map] : 0;
    // With LCDC bit 4 clear the tile number is signed around 0x1000: 0x80 gives 0x0800, 0x7F gives
    // 0x17F0.
    unsigned base = (ppu->lcdc & 0x10) ? tile * 16u : 0x1000u + static_cast<int8_t>(tile) * 16;
    unsigned y = row & 7;
    if (attr & 0x40) y = 7 - y;
    if (attr & 0x08) base += kVramBank1;
    return {vram[base + 2 * y], vram[base + 2 * y + 1], attr, column & 7};
}

inline unsigned tile_pixel(uint8_t low, uint8_t high, unsigned column, bool hflip) {
    // Bit 7 is the leftmost pixel, so an unflipped column counts down from it; column must be 0-7.
    const unsigned bit = hflip ? column : 7 - column;
    return ((low >> bit) & 1) | (((high >> bit) & 1) << 1);
}

// Outside CgbNative, LCDC bit 0 clear blanks the background and window; on CgbNative it only
// affects sprite priority.
inline bool bg_fetched(const GBPpu* ppu, PpuFlavour flavour) {
    return flavour == PpuFlavour::CgbNative || (ppu->lcdc & 0x01);
}

} // namespace

uint16_t resolve_bg_color(GBPpu* ppu, GBContext* ctx, uint8_t cgb_palette, uint8_t index, uint8_t palette_register) {
    return bg_rgb(ppu, ppu_flavour(ctx), cgb_palette, index & 3, palette_register);
}

uint16_t resolve_obj_color(GBPpu* ppu, GBContext* ctx, uint8_t cgb_palette, uint8_t index, uint8_t palette_register) {
    return obj_rgb(ppu, ppu_flavour(ctx), cgb_palette, index & 3, palette_register);
}

void ppu_output_pixel(GBPpu* ppu, GBContext* ctx, PpuFlavour flavour) {
    const unsigned x = ppu->pixel_x;
    const unsigned ly = ppu->ly;
    if (x >= GB_LCD_WIDTH || ly >= GB_LCD_HEIGHT) return;

    unsigned bg_index = 0;
    uint8_t bg_attr = 0;
    if (bg_fetched(ppu, flavour)) {
        const TileRow t = fetch_tile_row(ppu, ctx->vram, flavour, x);
        bg_index = tile_pixel(t.low, t.high, t.column, t.attr & 0x20);
        bg_attr = t.attr;
    }

    // The winning opaque sprite, if any.
    int win = -1;
    unsigned win_index = 0;
    uint8_t win_flags = 0;
    if (ppu->sprites && (ppu->lcdc & 0x02)) {
        const bool x_priority = flavour != PpuFlavour::CgbNative || ppu->opri;
        const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
        const int height = ppu->sprite_height;
        // Above any 8-bit X, so the first opaque candidate is accepted.
        unsigned best_x = 0x100;
        for (unsigned i = 0; i < count; ++i) {
            const unsigned oam_index = ppu->sprite_oam_index[i];
            if (oam_index >= 40) continue;
            // OAM X is stored 8 too high: sprite_x 20 starts at pixel 12, so pixel 15 is column 3.
            const int column = static_cast<int>(x) - (ppu->sprite_x[i] - 8);
            if (column < 0 || column > 7) continue;
            // Equal X keeps the earlier entry, which has the lower OAM index because the selection
            // is in OAM order.
            if (x_priority && ppu->sprite_x[i] >= best_x) continue;
            const uint8_t* entry = ctx->oam + oam_index * 4;
            uint8_t tile = entry[2];
            const uint8_t flags = entry[3];
            int row = static_cast<int>(ly) + 16 - ppu->sprite_y[i];
            // Row 2 of an 8-line sprite becomes 5. A row outside the sprite stays outside, so the
            // range check can follow.
            if (flags & 0x40) row = height - 1 - row;
            if (row < 0 || row >= height) continue;
            // A tall sprite starts on an even tile; rows 8-15 run on into the next one.
            if (height == 16) tile &= 0xFE;
            unsigned address = (tile * 16u + static_cast<unsigned>(row) * 2) & 0x1FFE;
            if (flavour == PpuFlavour::CgbNative && (flags & 0x08)) address += kVramBank1;
            const unsigned index = tile_pixel(ctx->vram[address], ctx->vram[address + 1], column, flags & 0x20);
            // A transparent pixel must not claim the win or update best_x, or it would hide an
            // opaque sprite behind it.
            if (!index) continue;
            win = static_cast<int>(i);
            win_index = index;
            win_flags = flags;
            // In OAM order the first opaque sprite is final; by X, a later entry may still lie
            // further left.
            if (!x_priority) break;
            best_x = ppu->sprite_x[i];
        }
    }

    bool sprite_shows = win >= 0;
    // Priority bits matter only over background indexes 1-3; index 0 lets the sprite through. On
    // CgbNative either side's bit 7 hides the sprite, but only while LCDC bit 0 is set.
    if (sprite_shows && bg_index != 0) {
        if (flavour == PpuFlavour::CgbNative)
            sprite_shows = !((ppu->lcdc & 0x01) && ((bg_attr | win_flags) & 0x80));
        else
            sprite_shows = !(win_flags & 0x80);
    }

    const unsigned at = ly * GB_LCD_WIDTH + x;
    if (sprite_shows) {
        const uint8_t reg = (win_flags & 0x10) ? ppu->obp1 : ppu->obp0;
        const unsigned palette = flavour == PpuFlavour::CgbNative ? (win_flags & 7) : ((win_flags >> 4) & 1);
        // CgbNative stores the raw index here, since the DMG palette registers play no part in its
        // colours.
        ppu->framebuffer[at] =
            static_cast<uint8_t>(flavour == PpuFlavour::CgbNative ? win_index : shade_of(reg, win_index));
        ppu->color_framebuffer[at] = obj_rgb(ppu, flavour, palette, win_index, reg);
    } else {
        ppu->framebuffer[at] =
            static_cast<uint8_t>(flavour == PpuFlavour::CgbNative ? bg_index : shade_of(ppu->bgp, bg_index));
        ppu->color_framebuffer[at] = bg_rgb(ppu, flavour, bg_attr & 7, bg_index, ppu->bgp);
    }
}

// May draw fewer than `count` pixels: starting at tile column 5, one call yields at most 3.
// Callers must split runs at tile edges or pixels are left undrawn.
void ppu_render_span(GBPpu* ppu, GBContext* ctx, PpuFlavour flavour, int count) {
    const unsigned x0 = ppu->pixel_x;
    const unsigned ly = ppu->ly;
    if (x0 >= GB_LCD_WIDTH || ly >= GB_LCD_HEIGHT || count <= 0) return;
    unsigned n = static_cast<unsigned>(count);
    if (n > GB_LCD_WIDTH - x0) n = GB_LCD_WIDTH - x0;
    uint8_t* shades = ppu->framebuffer + ly * GB_LCD_WIDTH + x0;
    uint16_t* colours = ppu->color_framebuffer + ly * GB_LCD_WIDTH + x0;

    // A blank background is index 0 passed through BGP, not a fixed white. No tile edge limits
    // this fill.
    if (!bg_fetched(ppu, flavour)) {
        const uint8_t shade = static_cast<uint8_t>(shade_of(ppu->bgp, 0));
        const uint16_t colour = bg_rgb(ppu, flavour, 0, 0, ppu->bgp);
        for (unsigned k = 0; k < n; ++k) {
            shades[k] = shade;
            colours[k] = colour;
        }
        return;
    }

    const TileRow t = fetch_tile_row(ppu, ctx->vram, flavour, x0);
    uint8_t shade[4];
    uint16_t colour[4];
    // Resolve the four possible colours once, so that each pixel needs just a lookup.
    for (unsigned i = 0; i < 4; ++i) {
        shade[i] = static_cast<uint8_t>(flavour == PpuFlavour::CgbNative ? i : shade_of(ppu->bgp, i));
        colour[i] = bg_rgb(ppu, flavour, t.attr & 7, i, ppu->bgp);
    }
    const bool hflip = t.attr & 0x20;
    // One fetch covers the rest of the tile only.
    if (n > 8 - t.column) n = 8 - t.column;
    for (unsigned k = 0; k < n; ++k) {
        const unsigned index = tile_pixel(t.low, t.high, t.column + k, hflip);
        shades[k] = shade[index];
        colours[k] = colour[index];
    }
}

void ppu_render_background_span(GBPpu* ppu, GBContext* ctx, int count) {
    if (!ppu || !ctx) return;
    const PpuFlavour flavour = ppu_flavour(ctx);
    // Walk tile by tile on copies of the position counters, which stay as they were.
    const uint16_t pixel_x = ppu->pixel_x;
    const uint8_t window_x = ppu->window_x;
    while (count > 0 && ppu->pixel_x < GB_LCD_WIDTH) {
        // Must agree with the column fetch_tile_row uses, or chunks would overrun the fetched tile
        // and leave gaps.
        const unsigned column = ppu->window_active ? ppu->window_x : ((ppu->scx + ppu->pixel_x) & 0xFF);
        int chunk = 8 - static_cast<int>(column & 7);
        if (chunk > count) chunk = count;
        ppu_render_span(ppu, ctx, flavour, chunk);
        ppu->pixel_x = static_cast<uint16_t>(ppu->pixel_x + chunk);
        if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(ppu->window_x + chunk);
        count -= chunk;
    }
    // The loop moved the real counters because ppu_render_span reads its position from them; put
    // them back for the dot clock.
    ppu->pixel_x = pixel_x;
    ppu->window_x = window_x;
}

namespace {
// Scales 0-31 to the full 0-255 range, rounding down: 16 becomes 131 and 31 becomes 255.
constexpr std::array<uint8_t, 32> kExpand5 = [] {
    std::array<uint8_t, 32> t{};
    for (unsigned i = 0; i < 32; ++i) t[i] = static_cast<uint8_t>(i * 255 / 31);
    return t;
}();
} // namespace

// Red is in the low five bits but goes to bits 16-23: 0x001F becomes 0xFFFF0000. Bit 15 is ignored
// and alpha is opaque.
uint32_t ppu_rgb555_to_argb(uint16_t color) {
    return 0xFF000000u | static_cast<uint32_t>(kExpand5[color & 31]) << 16 |
           static_cast<uint32_t>(kExpand5[(color >> 5) & 31]) << 8 | kExpand5[(color >> 10) & 31];
}

void convert_to_rgb(GBPpu* ppu) {
    const uint16_t* src = ppu->color_framebuffer;
    uint32_t* dst = ppu->rgb_framebuffer;
    for (int i = 0; i < GB_LCD_PIXELS; ++i) dst[i] = ppu_rgb555_to_argb(src[i]);
}

// Hands out the live buffer, not a copy: it changes when convert_to_rgb next runs and does not
// follow color_framebuffer by itself.
uint32_t* ppu_get_framebuffer(GBPpu* ppu) { return ppu->rgb_framebuffer; }
