// The pixel pipeline, inline for the drawing loop: background, window and
// sprite pixels, their priorities, palettes and the frame buffer writes.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lcd/ppu_internal.h"

namespace ppu_pixels {

inline constexpr uint16_t dmg_palette_rgb555[4] = {0x67DC, 0x32EE, 0x2A66, 0x0841};

inline constexpr unsigned kBgMapLow = 0x1800;
inline constexpr unsigned kBgMapHigh = 0x1C00;
inline constexpr unsigned kVramBank1 = 0x2000;

inline uint16_t palette_word(const uint8_t* ram, unsigned palette, unsigned colour) {
    const unsigned at = (palette & 7) * 8 + (colour & 3) * 2;
    return static_cast<uint16_t>((ram[at] | ram[at + 1] << 8) & 0x7FFF);
}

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
    case PpuFlavour::Compat: return palette_word(ppu->obj_palette_ram, palette & 1, shade_of(reg, index));
    default: return palette_word(ppu->obj_palette_ram, palette, index);
    }
}

// A tile row's two bit planes as eight colour indices, one byte per pixel
// (leftmost in the lowest byte), plain and mirrored.
struct PlaneTables {
    uint64_t plain[256];
    uint64_t mirrored[256];
};
inline constexpr PlaneTables kPlanes = [] {
    PlaneTables t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned c = 0; c < 8; ++c) {
            t.plain[b] |= static_cast<uint64_t>((b >> (7 - c)) & 1) << (8 * c);
            t.mirrored[b] |= static_cast<uint64_t>((b >> c) & 1) << (8 * c);
        }
    return t;
}();

inline uint64_t decode_row(uint8_t low, uint8_t high, bool hflip) {
    const uint64_t* t = hflip ? kPlanes.mirrored : kPlanes.plain;
    return t[low] | t[high] << 1;
}

inline void decode_row(uint8_t low, uint8_t high, bool hflip, uint8_t out[8]) {
    const uint64_t v = decode_row(low, high, hflip);
    std::memcpy(out, &v, 8);
}

inline bool bg_fetched(const GBPpu* ppu, PpuFlavour flavour) {
    return flavour == PpuFlavour::CgbNative || (ppu->lcdc & 0x01);
}

// Calls `segment(k, count, indices, attr)` for each tile-aligned piece of the
// `n` background/window pixels from `pixel_x`; `indices` holds the piece's
// colour indices, one byte each, its first pixel in the lowest byte. Only for
// a fetched background.
template <PpuFlavour F, typename Segment>
inline void for_each_background_tile(const GBPpu* ppu, const uint8_t* vram, unsigned n, Segment&& segment) {
    unsigned row, column, map;
    if (ppu->window_active) {
        row = ppu->window_line;
        column = ppu->window_x;
        map = (ppu->lcdc & 0x40) ? kBgMapHigh : kBgMapLow;
    } else {
        row = (ppu->scy + ppu->ly) & 0xFF;
        column = (ppu->scx + ppu->pixel_x) & 0xFF;
        map = (ppu->lcdc & 0x08) ? kBgMapHigh : kBgMapLow;
    }
    map += (row >> 3) * 32;
    const bool unsigned_tiles = ppu->lcdc & 0x10;
    for (unsigned k = 0; k < n;) {
        const unsigned col = (column + k) & 0xFF;
        const unsigned entry = map + (col >> 3);
        const uint8_t tile = vram[entry];
        const uint8_t attr = F == PpuFlavour::CgbNative ? vram[kVramBank1 + entry] : 0;
        unsigned base = unsigned_tiles ? tile * 16u : 0x1000u + static_cast<int8_t>(tile) * 16;
        if (attr & 0x08) base += kVramBank1;
        const unsigned y = (attr & 0x40) ? 7 - (row & 7) : (row & 7);
        const uint64_t pixels = decode_row(vram[base + 2 * y], vram[base + 2 * y + 1], attr & 0x20);
        const unsigned first = col & 7;
        const unsigned count = 8 - first < n - k ? 8 - first : n - k;
        segment(k, count, pixels >> (8 * first), attr);
        k += count;
    }
}

// The winning opaque sprite pixel of each of `n` pixels from `x0` (index 0:
// none). Sprites are visited in priority order and the first opaque one
// claims a pixel. False when no selected sprite reaches the run.
inline bool fetch_sprites(const GBPpu* ppu, const GBContext* ctx, PpuFlavour flavour, unsigned x0, unsigned n,
                          uint8_t* index, uint8_t* flags_out) {
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    uint8_t order[10];
    unsigned found = 0;
    for (unsigned i = 0; i < count; ++i) {
        const int left = ppu->sprite_x[i] - 8;
        if (ppu->sprite_oam_index[i] >= 40 || left + 8 <= static_cast<int>(x0) || left >= static_cast<int>(x0 + n))
            continue;
        order[found++] = static_cast<uint8_t>(i);
    }
    if (!found) return false;
    if (flavour != PpuFlavour::CgbNative || ppu->opri) {
        // Smallest X first; selection (OAM) order breaks ties.
        for (unsigned a = 1; a < found; ++a) {
            const uint8_t v = order[a];
            unsigned b = a;
            for (; b > 0 && ppu->sprite_x[order[b - 1]] > ppu->sprite_x[v]; --b) order[b] = order[b - 1];
            order[b] = v;
        }
    }
    std::memset(index, 0, n);
    const int height = ppu->sprite_height;
    for (unsigned j = 0; j < found; ++j) {
        const unsigned i = order[j];
        const uint8_t* entry = ctx->oam + ppu->sprite_oam_index[i] * 4;
        uint8_t tile = entry[2];
        const uint8_t flags = entry[3];
        int row = static_cast<int>(ppu->ly) + 16 - ppu->sprite_y[i];
        if (flags & 0x40) row = height - 1 - row;
        if (row < 0 || row >= height) continue;
        if (height == 16) tile &= 0xFE;
        unsigned address = (tile * 16u + static_cast<unsigned>(row) * 2) & 0x1FFE;
        if (flavour == PpuFlavour::CgbNative && (flags & 0x08)) address += kVramBank1;
        uint8_t pixels[8];
        decode_row(ctx->vram[address], ctx->vram[address + 1], flags & 0x20, pixels);
        const int left = ppu->sprite_x[i] - 8;
        const int from = left > static_cast<int>(x0) ? left : static_cast<int>(x0);
        const int to = left + 8 < static_cast<int>(x0 + n) ? left + 8 : static_cast<int>(x0 + n);
        for (int x = from; x < to; ++x) {
            const unsigned k = static_cast<unsigned>(x) - x0;
            const uint8_t v = pixels[x - left];
            if (index[k] || !v) continue;
            index[k] = v;
            flags_out[k] = flags;
        }
    }
    return true;
}

// Shade of each colour index, and its DMG colour, under every value of a
// monochrome palette register.
struct ShadeTables {
    uint8_t shade[256][4];
    uint16_t dmg[256][4];
};
inline constexpr ShadeTables kShades = [] {
    ShadeTables t{};
    for (unsigned reg = 0; reg < 256; ++reg)
        for (unsigned i = 0; i < 4; ++i) {
            t.shade[reg][i] = static_cast<uint8_t>((reg >> (2 * i)) & 3);
            t.dmg[reg][i] = dmg_palette_rgb555[(reg >> (2 * i)) & 3];
        }
    return t;
}();

// Eight pixels of a tile row at once: each colour index (0-3) picks one of
// four colour words and, on the monochrome flavours, one of four shades.
struct FourWay {
#if defined(__SSE2__)
    __m128i colour[4], shade[4];
    void set_colours(const uint16_t c[4]) {
        for (unsigned i = 0; i < 4; ++i) colour[i] = _mm_set1_epi16(static_cast<short>(c[i]));
    }
    void set_shades(const uint8_t s[4]) {
        for (unsigned i = 0; i < 4; ++i) shade[i] = _mm_set1_epi16(s[i]);
    }
    static __m128i pick(__m128i index, const __m128i way[4]) {
        __m128i r = _mm_and_si128(_mm_cmpeq_epi16(index, _mm_setzero_si128()), way[0]);
        r = _mm_or_si128(r, _mm_and_si128(_mm_cmpeq_epi16(index, _mm_set1_epi16(1)), way[1]));
        r = _mm_or_si128(r, _mm_and_si128(_mm_cmpeq_epi16(index, _mm_set1_epi16(2)), way[2]));
        return _mm_or_si128(r, _mm_and_si128(_mm_cmpeq_epi16(index, _mm_set1_epi16(3)), way[3]));
    }
    template <bool Shaded> void draw8(uint64_t indices, uint8_t* shades, uint16_t* colours) const {
        const __m128i index =
            _mm_unpacklo_epi8(_mm_cvtsi64_si128(static_cast<long long>(indices)), _mm_setzero_si128());
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colours), pick(index, colour));
        if constexpr (Shaded) {
            const __m128i s = pick(index, shade);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(shades), _mm_packus_epi16(s, s));
        } else {
            std::memcpy(shades, &indices, 8);
        }
    }
#else
    uint16_t colour[4];
    uint8_t shade[4];
    void set_colours(const uint16_t c[4]) { std::memcpy(colour, c, sizeof colour); }
    void set_shades(const uint8_t s[4]) { std::memcpy(shade, s, sizeof shade); }
    template <bool Shaded> void draw8(uint64_t indices, uint8_t* shades, uint16_t* colours) const {
        for (unsigned j = 0; j < 8; ++j, indices >>= 8) {
            const unsigned i = indices & 3;
            shades[j] = Shaded ? shade[i] : static_cast<uint8_t>(i);
            colours[j] = colour[i];
        }
    }
#endif
};

// Background/window pixels without sprites: the common case of every line,
// often only a few pixels per call, so nothing is set up that a pixel does
// not need.
template <PpuFlavour F>
inline void render_background(GBPpu* ppu, const uint8_t* vram, unsigned n, uint8_t* shades, uint16_t* colours) {
    const uint8_t* shade = kShades.shade[ppu->bgp];
    const uint16_t* dmg = kShades.dmg[ppu->bgp];
    const uint8_t* ram = ppu->bg_palette_ram;
    if (!bg_fetched(ppu, F)) {
        const uint16_t colour = F == PpuFlavour::Dmg ? dmg[0] : palette_word(ram, 0, shade[0]);
        std::memset(shades, shade[0], n);
        for (unsigned k = 0; k < n; ++k) colours[k] = colour;
        return;
    }
    if (n == 1) {
        // A single pixel (the line's last, or one before a sprite or the
        // window): its own colour only.
        for_each_background_tile<F>(ppu, vram, 1, [&](unsigned, unsigned, uint64_t px, uint8_t attr) {
            const unsigned i = px & 0xFF;
            shades[0] = F == PpuFlavour::CgbNative ? static_cast<uint8_t>(i) : shade[i];
            colours[0] = F == PpuFlavour::Dmg ? dmg[i]
                         : F == PpuFlavour::Compat ? palette_word(ram, 0, shade[i])
                                                   : palette_word(ram, attr & 7, i);
        });
        return;
    }
    // The four colours in use: of BGP's shades, or of the tile's CGB palette.
    uint16_t colour[4];
    unsigned palette = 0;
    for (unsigned i = 0; i < 4; ++i)
        colour[i] = F == PpuFlavour::Dmg ? dmg[i] : palette_word(ram, 0, F == PpuFlavour::Compat ? shade[i] : i);
    FourWay ways;
    ways.set_colours(colour);
    if constexpr (F != PpuFlavour::CgbNative) ways.set_shades(shade);
    for_each_background_tile<F>(ppu, vram, n, [&](unsigned k, unsigned count, uint64_t px, uint8_t attr) {
        if constexpr (F == PpuFlavour::CgbNative) {
            if ((attr & 7) != palette) {
                palette = attr & 7;
                for (unsigned i = 0; i < 4; ++i) colour[i] = palette_word(ram, palette, i);
                ways.set_colours(colour);
            }
        }
        if (count == 8) {
            ways.draw8<F != PpuFlavour::CgbNative>(px, shades + k, colours + k);
            return;
        }
        for (unsigned j = 0; j < count; ++j, px >>= 8) {
            const unsigned i = px & 0xFF;
            shades[k + j] = F == PpuFlavour::CgbNative ? static_cast<uint8_t>(i) : shade[i];
            colours[k + j] = colour[i];
        }
    });
}

// `count` pixels of the current line from `pixel_x` on (sprites too when
// asked), exactly as that many single drawing dots would draw them; no
// counter moves.
template <PpuFlavour F>
inline void render_run(GBPpu* ppu, GBContext* ctx, int count, bool with_sprites) {
    const unsigned x0 = ppu->pixel_x;
    const unsigned ly = ppu->ly;
    if (x0 >= GB_LCD_WIDTH || ly >= GB_LCD_HEIGHT || count <= 0) return;
    const unsigned n = static_cast<unsigned>(count) < GB_LCD_WIDTH - x0 ? static_cast<unsigned>(count)
                                                                       : GB_LCD_WIDTH - x0;
    uint8_t* shades = ppu->framebuffer + ly * GB_LCD_WIDTH + x0;
    uint16_t* colours = ppu->color_framebuffer + ly * GB_LCD_WIDTH + x0;

    uint8_t obj_index[GB_LCD_WIDTH], obj_flags[GB_LCD_WIDTH];
    if (!(with_sprites && ppu->sprites && (ppu->lcdc & 0x02) &&
          fetch_sprites(ppu, ctx, F, x0, n, obj_index, obj_flags))) {
        render_background<F>(ppu, ctx->vram, n, shades, colours);
        return;
    }

    uint8_t bg_index[GB_LCD_WIDTH], bg_attr[GB_LCD_WIDTH];
    if (bg_fetched(ppu, F)) {
        for_each_background_tile<F>(ppu, ctx->vram, n, [&](unsigned k, unsigned c, uint64_t px, uint8_t attr) {
            std::memcpy(bg_index + k, &px, c);
            std::memset(bg_attr + k, attr, c);
        });
    } else {
        std::memset(bg_index, 0, n);
        std::memset(bg_attr, 0, n);
    }

    constexpr bool cgb = F == PpuFlavour::CgbNative;
    const bool master_priority = ppu->lcdc & 0x01;
    // Monochrome palettes are the same for every pixel of the run.
    const uint8_t* bg_shade = kShades.shade[ppu->bgp];
    const uint8_t* obj_shade[2] = {kShades.shade[ppu->obp0], kShades.shade[ppu->obp1]};
    uint16_t bg_colour[4] = {}, obj_colour[2][4] = {};
    if (!cgb)
        for (unsigned i = 0; i < 4; ++i) {
            bg_colour[i] = bg_rgb(ppu, F, 0, i, ppu->bgp);
            obj_colour[0][i] = obj_rgb(ppu, F, 0, i, ppu->obp0);
            obj_colour[1][i] = obj_rgb(ppu, F, 1, i, ppu->obp1);
        }

    for (unsigned k = 0; k < n; ++k) {
        const unsigned bi = bg_index[k];
        if (obj_index[k]) {
            const uint8_t flags = obj_flags[k];
            const bool behind = cgb ? master_priority && ((bg_attr[k] | flags) & 0x80) : (flags & 0x80);
            if (bi == 0 || !behind) {
                const unsigned oi = obj_index[k];
                if (cgb) {
                    shades[k] = static_cast<uint8_t>(oi);
                    colours[k] = palette_word(ppu->obj_palette_ram, flags & 7, oi);
                } else {
                    const unsigned p = (flags >> 4) & 1;
                    shades[k] = obj_shade[p][oi];
                    colours[k] = obj_colour[p][oi];
                }
                continue;
            }
        }
        if (cgb) {
            shades[k] = static_cast<uint8_t>(bi);
            colours[k] = palette_word(ppu->bg_palette_ram, bg_attr[k] & 7, bi);
        } else {
            shades[k] = bg_shade[bi];
            colours[k] = bg_colour[bi];
        }
    }
}

} // namespace ppu_pixels
