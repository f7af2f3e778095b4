// The pixel pipeline, inline for the drawing loop: background, window and
// sprite pixels, their priorities, palettes and the frame buffer writes.
#pragma once

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define QUENVALE_AVX2_TILES 1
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

// Each byte as it is, and with its bits in the opposite order (a mirrored
// tile row).
struct ByteTable {
    uint8_t v[256];
    constexpr uint8_t operator[](unsigned b) const { return v[b]; }
};
inline constexpr ByteTable kSame = [] {
    ByteTable t{};
    for (unsigned b = 0; b < 256; ++b) t.v[b] = static_cast<uint8_t>(b);
    return t;
}();
inline constexpr ByteTable kMirror = [] {
    ByteTable t{};
    for (unsigned b = 0; b < 256; ++b)
        for (unsigned c = 0; c < 8; ++c) t.v[b] = static_cast<uint8_t>(t.v[b] | ((b >> c) & 1) << (7 - c));
    return t;
}();

inline uint64_t decode_row(uint8_t low, uint8_t high, bool hflip) {
    const uint64_t* t = hflip ? kPlanes.mirrored : kPlanes.plain;
    return t[low] | t[high] << 1;
}

inline bool bg_fetched(const GBPpu* ppu, PpuFlavour flavour) {
    return flavour == PpuFlavour::CgbNative || (ppu->lcdc & 0x01);
}

// Where the background/window pixels from `pixel_x` come from: the tile map
// row, the tile data and the line inside the tiles. Only for a fetched
// background.
struct TileRow {
    const uint8_t* entries; // the 32 map entries of the row (attributes 0x2000 on)
    const uint8_t* data;    // tile 0 (tile numbers are xored with `flip`)
    const uint8_t* rows;    // line `y` of tile 0
    unsigned flip;
    unsigned y;             // line inside the tiles
    unsigned column;        // map column of the first pixel, 0-255
};
inline TileRow tile_row(const GBPpu* ppu, const uint8_t* vram) {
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
    // Signed tile numbers count from 0x9000: tile ^ 0x80 from 0x8800.
    const bool unsigned_tiles = ppu->lcdc & 0x10;
    const uint8_t* data = vram + (unsigned_tiles ? 0 : 0x800);
    return {vram + map + (row >> 3) * 32, data, data + 2 * (row & 7), unsigned_tiles ? 0u : 0x80u, row & 7, column};
}

// The bit planes of tile column `t` (0-31) of the row, leftmost pixel in bit
// 7 (a mirrored tile's turned round), and its attributes (CGB native only).
template <PpuFlavour F>
inline void tile_planes(const TileRow& r, unsigned t, unsigned& low, unsigned& high, unsigned& attr) {
    const unsigned number = r.entries[t] ^ r.flip;
    if constexpr (F == PpuFlavour::CgbNative) {
        attr = r.entries[kVramBank1 + t];
        if (!(attr & 0x68)) {
            // Bank 0, no flip: most tiles of most pictures.
            const uint8_t* at = r.rows + number * 16;
            low = at[0];
            high = at[1];
            return;
        }
        // Vertical flip reads line 7 - y; bit 3 takes the tile from bank 1.
        const unsigned line = r.y ^ ((attr >> 6 & 1) * 7);
        const uint8_t* at = r.data + number * 16 + 2 * line + ((attr & 0x08) << 10);
        const uint8_t* turn = (attr & 0x20) ? kMirror.v : kSame.v;
        low = turn[at[0]];
        high = turn[at[1]];
    } else {
        attr = 0;
        const uint8_t* at = r.rows + number * 16;
        low = at[0];
        high = at[1];
    }
}

// The winning opaque sprite pixel of each of `n` pixels from `x0` (index 0:
// none), over the pieces [*lo, *hi) the sprites reach; the rest is left as it
// was. Sprites are visited in priority order and the first opaque one claims
// a pixel. False when no selected sprite reaches the run.
inline bool fetch_sprites(const GBPpu* ppu, const GBContext* ctx, PpuFlavour flavour, unsigned x0, unsigned n,
                          uint8_t* index, uint8_t* flags_out, unsigned* lo, unsigned* hi) {
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    uint8_t order[10];
    unsigned found = 0;
    int from = static_cast<int>(x0 + n), to = static_cast<int>(x0);
    for (unsigned i = 0; i < count; ++i) {
        const int left = ppu->sprite_x[i] - 8;
        if (ppu->sprite_oam_index[i] >= 40 || left + 8 <= static_cast<int>(x0) || left >= static_cast<int>(x0 + n))
            continue;
        order[found++] = static_cast<uint8_t>(i);
        if (left < from) from = left;
        if (left + 8 > to) to = left + 8;
    }
    if (!found) return false;
    if (from < static_cast<int>(x0)) from = static_cast<int>(x0);
    if (to > static_cast<int>(x0 + n)) to = static_cast<int>(x0 + n);
    *lo = static_cast<unsigned>(from) - x0;
    *hi = static_cast<unsigned>(to) - x0;
    if (flavour != PpuFlavour::CgbNative || ppu->opri) {
        // Smallest X first; selection (OAM) order breaks ties.
        for (unsigned a = 1; a < found; ++a) {
            const uint8_t v = order[a];
            unsigned b = a;
            for (; b > 0 && ppu->sprite_x[order[b - 1]] > ppu->sprite_x[v]; --b) order[b] = order[b - 1];
            order[b] = v;
        }
    }
    std::memset(index + *lo, 0, *hi - *lo);
    std::memset(flags_out + *lo, 0, *hi - *lo);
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
        uint64_t pixels = decode_row(ctx->vram[address], ctx->vram[address + 1], flags & 0x20);
        if (!pixels) continue;
        const int left = ppu->sprite_x[i] - 8;
#if defined(__SSE2__)
        if (left >= static_cast<int>(x0) && left + 8 <= static_cast<int>(x0 + n)) {
            // All eight pixels in the run: claimed where no sprite has one
            // yet and this one is opaque.
            const unsigned k = static_cast<unsigned>(left) - x0;
            const __m128i zero = _mm_setzero_si128();
            const __m128i mine = _mm_cvtsi64_si128(static_cast<long long>(pixels));
            const __m128i had = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(index + k));
            const __m128i had_flags = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(flags_out + k));
            const __m128i take = _mm_andnot_si128(_mm_cmpeq_epi8(mine, zero), _mm_cmpeq_epi8(had, zero));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(index + k), _mm_or_si128(had, _mm_and_si128(take, mine)));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(flags_out + k),
                             _mm_or_si128(_mm_andnot_si128(take, had_flags),
                                          _mm_and_si128(take, _mm_set1_epi8(static_cast<char>(flags)))));
            continue;
        }
#endif
        int x = left > static_cast<int>(x0) ? left : static_cast<int>(x0);
        const int end = left + 8 < static_cast<int>(x0 + n) ? left + 8 : static_cast<int>(x0 + n);
        pixels >>= 8 * (x - left);
        for (; x < end; ++x, pixels >>= 8) {
            const unsigned k = static_cast<unsigned>(x) - x0;
            const uint8_t v = pixels & 0xFF;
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

// Four pixels of a tile row are one nibble of each bit plane: the key
// (low nibble | high nibble << 4) names them. kQuads gives their colour
// indices, one byte each, leftmost first.
inline constexpr unsigned quad_index(unsigned key, unsigned j) {
    return ((key >> (3 - j)) & 1) | ((key >> (7 - j)) & 1) << 1;
}
struct QuadTable {
    uint8_t index[256][4];
};
inline constexpr QuadTable kQuads = [] {
    QuadTable t{};
    for (unsigned key = 0; key < 256; ++key)
        for (unsigned j = 0; j < 4; ++j) t.index[key][j] = static_cast<uint8_t>(quad_index(key, j));
    return t;
}();
inline unsigned left_quad(unsigned low, unsigned high) { return (low >> 4) | (high & 0xF0); }
inline unsigned right_quad(unsigned low, unsigned high) { return (low & 0x0F) | (high & 0x0F) << 4; }

// The colours (and, on the monochrome flavours, shades) of every quad under
// one set of four colours: a lookup per four pixels. Built once the same new
// colours are met at two checks in a row and kept while they last, so a
// picture's few palettes cost nothing per line, while colours rewritten on
// every line (a raster palette effect) are drawn from the colours directly
// instead of rebuilding a table each time. Keyed by the colours themselves,
// so the machines of a thread share them; zero is "nothing built or met".
struct Quad {
    uint16_t colour[4];
    uint8_t shade[4];
    uint8_t unused[4]; // sixteen bytes, so a key is a shift away
};
struct QuadColours {
    Quad quad[256];
};
// What a table was built from, and the colours met last instead.
struct QuadState {
    bool built, met;
    uint64_t colours, seen_colours;
    uint32_t shades, seen_shades;
};

// Whether `q` holds these colours, building it when they were met at the
// check before too; false: draw them directly this time.
inline bool quads_ready(QuadState& s, QuadColours& q, const uint16_t colour[4], const uint8_t shade[4]) {
    uint64_t colours;
    uint32_t shades;
    std::memcpy(&colours, colour, sizeof colours);
    std::memcpy(&shades, shade, sizeof shades);
    if (s.built && s.colours == colours && s.shades == shades) {
        s.met = false; // two sets taking turns build neither
        return true;
    }
    if (!(s.met && s.seen_colours == colours && s.seen_shades == shades)) {
        s.met = true;
        s.seen_colours = colours;
        s.seen_shades = shades;
        return false;
    }
    // A quad is two pairs of pixels, each named by two bits of either
    // plane: (low bits) | (high bits) << 2, the left pixel in the higher bit.
    uint32_t pair_colours[16];
    uint16_t pair_shades[16];
    for (unsigned p = 0; p < 16; ++p) {
        const unsigned left = ((p >> 1) & 1) | ((p >> 3) & 1) << 1, right = (p & 1) | ((p >> 2) & 1) << 1;
        pair_colours[p] = colour[left] | static_cast<uint32_t>(colour[right]) << 16;
        pair_shades[p] = static_cast<uint16_t>(shade[left] | shade[right] << 8);
    }
    // Key k is (low nibble) | (high nibble) << 4.
    Quad* out = q.quad;
    for (unsigned high = 0; high < 16; ++high) {
        const unsigned left_high = (high >> 2) << 2, right_high = (high & 3) << 2;
        for (unsigned low = 0; low < 16; ++low, ++out) {
            const unsigned a = left_high | low >> 2, b = right_high | (low & 3);
            const uint64_t c = pair_colours[a] | static_cast<uint64_t>(pair_colours[b]) << 32;
            const uint32_t sh = pair_shades[a] | static_cast<uint32_t>(pair_shades[b]) << 16;
            std::memcpy(out->colour, &c, sizeof c);
            std::memcpy(out->shade, &sh, sizeof sh);
        }
    }
    s.built = true;
    s.colours = colours;
    s.shades = shades;
    return true;
}

struct MonoQuads {
    QuadState state;
    QuadColours quads;
};
// The eight CGB background palettes, with the palette memory they were last
// all found built for (the usual case: one comparison a run).
struct CgbQuads {
    bool ready;
    uint8_t ram[64];
    QuadState state[8];
    QuadColours quads[8];
};
// The 64 bytes of palette memory equal, in four vector compares (a call to
// memcmp costs more than the compare on every line).
inline bool same_palettes(const uint8_t* a, const uint8_t* b) {
#if defined(__SSE2__)
    const auto at = [](const uint8_t* p, int k) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k)); };
    const __m128i e = _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(at(a, 0), at(b, 0)), _mm_cmpeq_epi8(at(a, 1), at(b, 1))),
                                    _mm_and_si128(_mm_cmpeq_epi8(at(a, 2), at(b, 2)), _mm_cmpeq_epi8(at(a, 3), at(b, 3))));
    return _mm_movemask_epi8(e) == 0xFFFF;
#else
    return std::memcmp(a, b, 64) == 0;
#endif
}

static thread_local MonoQuads g_mono_quads;
static thread_local CgbQuads g_cgb_quads;

// The eight pixels of the tile whose planes are `low` and `high`, through a
// table when there is one, else straight from the four colours.
struct TilePixels {
    uint16_t colour[8];
    uint8_t shade[8], index[8];
};
inline void tile_pixels(TilePixels& out, unsigned low, unsigned high, const QuadColours* table,
                        const uint16_t colour[4], const uint8_t shade[4]) {
    const unsigned left = left_quad(low, high), right = right_quad(low, high);
    std::memcpy(out.index, kQuads.index[left], 4);
    std::memcpy(out.index + 4, kQuads.index[right], 4);
    if (table) {
        std::memcpy(out.colour, table->quad[left].colour, 8);
        std::memcpy(out.colour + 4, table->quad[right].colour, 8);
        std::memcpy(out.shade, table->quad[left].shade, 4);
        std::memcpy(out.shade + 4, table->quad[right].shade, 4);
        return;
    }
    for (unsigned j = 0; j < 8; ++j) {
        out.colour[j] = colour[out.index[j]];
        out.shade[j] = shade[out.index[j]];
    }
}

// Copies of one to eight bytes (a piece of a tile), in two overlapping
// words rather than a library call.
inline void copy_few(uint8_t* dst, const uint8_t* src, unsigned n) {
    if (n >= 4) {
        uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 4, 4);
        std::memcpy(dst, &a, 4);
        std::memcpy(dst + n - 4, &b, 4);
    } else if (n >= 2) {
        uint16_t a, b;
        std::memcpy(&a, src, 2);
        std::memcpy(&b, src + n - 2, 2);
        std::memcpy(dst, &a, 2);
        std::memcpy(dst + n - 2, &b, 2);
    } else if (n) {
        *dst = *src;
    }
}
inline void copy_few(uint16_t* dst, const uint16_t* src, unsigned n) {
    if (n >= 4) {
        uint64_t a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 4, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 4, &b, 8);
    } else {
        copy_few(reinterpret_cast<uint8_t*>(dst), reinterpret_cast<const uint8_t*>(src), 2 * n);
    }
}
inline void fill_few(uint8_t* dst, uint8_t value, unsigned n) {
    uint8_t v[8];
    std::memset(v, value, 8);
    copy_few(dst, v, n);
}

// Background/window pixels tile by tile through tile_pixels, for a run with
// colours that have no table.
template <PpuFlavour F, bool Keep>
void paint_tiles(const TileRow& r, unsigned t, unsigned k, unsigned first, unsigned n, uint8_t* shades,
                 uint16_t* colours, uint8_t* keep_index, uint8_t* keep_attr, const QuadColours* const* tables,
                 const uint16_t (*colour)[4], const uint8_t* shade) {
    while (k < n) {
        unsigned low, high, attr;
        tile_planes<F>(r, t, low, high, attr);
        const unsigned p = F == PpuFlavour::CgbNative ? attr & 7 : 0;
        TilePixels px;
        tile_pixels(px, low, high, tables[p], colour[p], shade);
        const unsigned count = 8 - first < n - k ? 8 - first : n - k;
        copy_few(colours + k, px.colour + first, count);
        copy_few(shades + k, px.shade + first, count);
        if constexpr (Keep) {
            copy_few(keep_index + k, px.index + first, count);
            fill_few(keep_attr + k, static_cast<uint8_t>(attr), count);
        }
        k += count;
        first = 0;
        t = (t + 1) & 31;
    }
}

// The byte offsets in a QuadColours of a tile row's left and right quads
// (left | right << 16), as one bit plane's share: the low plane's and the
// high plane's add up to the row's. By the byte as it is and mirrored.
struct QuadOffsets {
    uint32_t low[2][256];
    uint32_t high[2][256];
};
inline constexpr QuadOffsets kQuadOffsets = [] {
    QuadOffsets t{};
    for (unsigned m = 0; m < 2; ++m)
        for (unsigned v = 0; v < 256; ++v) {
            const unsigned b = m ? kMirror[v] : v;
            t.low[m][v] = (b & 0xF0) | ((b & 0x0F) << 4) << 16;
            t.high[m][v] = ((b & 0xF0) << 4) | ((b & 0x0F) << 8) << 16;
        }
    return t;
}();

// `tiles` whole CGB tiles from map column `t` of a tile row: the bit planes
// of either vertical flip and bank, turned round for a mirrored tile, then
// the two quads from the tile's palette (`quads`: the eight QuadColours).
template <bool Keep>
[[gnu::noinline]] void cgb_whole_tiles(const TileRow& r, const uint8_t* quads, unsigned t, unsigned tiles,
                                       uint16_t* colours, uint8_t* shades, uint8_t* keep_index, uint8_t* keep_attr) {
    static_assert(sizeof(QuadColours) == 4096 && sizeof(Quad) == 16);
    const uint8_t* entries = r.entries;
    // By attribute bits 3 (bank) and 6 (vertical flip), as (attr >> 3) & 9.
    const uint8_t* rows[10] = {};
    rows[0] = r.data + 2 * r.y;
    rows[1] = rows[0] + kVramBank1;
    rows[8] = r.data + 2 * (r.y ^ 7);
    rows[9] = rows[8] + kVramBank1;
    const unsigned flip = r.flip;
    const uint32_t* low = &kQuadOffsets.low[0][0];
    const uint32_t* high = &kQuadOffsets.high[0][0];
    // The map row wraps round once at most: two straight pieces.
    while (tiles) {
        const unsigned piece = 32 - t < tiles ? 32 - t : tiles;
        const uint8_t* e = entries + t;
        for (const uint8_t* const end = e + piece; e != end; ++e) {
            const unsigned a = e[kVramBank1];
            const uint8_t* at = rows[(a >> 3) & 9] + ((*e ^ flip) << 4);
            const unsigned mirrored = (a & 0x20) << 3;
            const uint32_t both = low[mirrored | at[0]] + high[mirrored | at[1]];
            const uint8_t* q = quads + ((a & 7) << 12);
            const uint8_t* qa = q + (both & 0xFFFF);
            const uint8_t* qb = q + (both >> 16);
            std::memcpy(colours, qa, 8);
            std::memcpy(colours + 4, qb, 8);
            std::memcpy(shades, qa + 8, 4);
            std::memcpy(shades + 4, qb + 8, 4);
            if constexpr (Keep) {
                std::memcpy(keep_index, shades, 8); // a CGB pixel's shade is its colour index
                const uint64_t attr8 = a * 0x0101010101010101ull;
                std::memcpy(keep_attr, &attr8, 8);
                keep_index += 8;
                keep_attr += 8;
            }
            colours += 8;
            shades += 8;
        }
        tiles -= piece;
        t = 0;
    }
}

#if defined(QUENVALE_AVX2_TILES)
// Whether the tile rows take the wide lanes below; the tests turn it off
// to hold them to the path above.
inline bool g_wide_tiles = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// A CGB run of background or window pixels 32 at a time: the bit planes
// of the five tiles they reach in one gather, spread to a colour index a
// pixel (bit 7 first, bit 0 first where mirrored), and the colours straight
// from palette memory (what the tables of the paths above hold): palette *
// 4 + index picks one of 32 words, looked up a byte half at a time (palettes
// 0-3 and 4-7 apart). The groups start at the run's first pixel wherever it
// lies in its tile; a last group the run cuts is made whole in a buffer of
// its own and copied out. The run's first pixel is the tile row's column's;
// `n` pixels in all.
struct alignas(32) WideTileConstants {
    uint8_t split[32];      // each half's four words: low bytes, then high bytes
    uint8_t high_bits[32];
    uint8_t one[32];
    uint8_t upper[32];      // a key's bit 7: palettes 4-7
    uint8_t low_nibble[32], mirrored[32];
    uint16_t bank[16];
    uint32_t five_tiles[8]; // tiles 0-3 for the low half of a group, 1-4 for the high one
    uint8_t key_of[16];     // by attribute bits 0-3: the palette's key bits
};
inline constexpr WideTileConstants kWide = [] {
    WideTileConstants c{};
    for (unsigned i = 0; i < 32; ++i) {
        const unsigned j = i & 15;
        c.split[i] = static_cast<uint8_t>(j < 8 ? 2 * j : 2 * (j - 8) + 1);
        c.high_bits[i] = 0x7F;
        c.one[i] = 1;
        c.upper[i] = 0x80;
        c.low_nibble[i] = 0x0F;
        c.mirrored[i] = 0x20;
    }
    for (unsigned i = 0; i < 16; ++i) c.bank[i] = 0x08;
    for (unsigned i = 0; i < 8; ++i) c.five_tiles[i] = i < 4 ? i : i - 3;
    // Palette bits 0-1 pick four words of sixteen, bit 2 the half.
    for (unsigned v = 0; v < 16; ++v) c.key_of[v] = static_cast<uint8_t>((v & 3) << 2 | (v & 4) << 5);
    return c;
}();
// kWide read through a pointer the compiler cannot see into: it would build
// each constant from immediates, several instructions where a load is one.
inline const WideTileConstants* wide_constants() {
    const WideTileConstants* c = &kWide;
    asm("" : "+r"(c));
    return c;
}
// By the first pixel's place in its tile: for each byte of a group, the
// byte of its pixel's tile in its half of the gathered planes (4 * tile in
// the low half, 4 * (tile - 1) in the high one; the high plane one on), the
// tile among the five, and the pixel's bit, plain and mirrored. The bytes
// hold pixels 0-7, 16-23, 8-15, 24-31: the byte interleave that makes the
// colour words (inside each half) then puts them out in order, and one swap
// of the middle quarters puts the bytes in order.
struct alignas(32) GroupPick {
    uint8_t pick[32], pick_high[32], tile[32], bit[32], mirrored_bit[32];
};
inline constexpr struct GroupPicks {
    GroupPick at[8];
} kGroupPicks = [] {
    GroupPicks t{};
    for (unsigned f = 0; f < 8; ++f)
        for (unsigned i = 0; i < 32; ++i) {
            const unsigned pixel = i < 8 || i >= 24 ? i : i < 16 ? i + 8 : i - 8;
            const unsigned tile = (f + pixel) / 8, bit = (f + pixel) & 7;
            t.at[f].pick[i] = static_cast<uint8_t>(4 * (i < 16 ? tile : tile - 1));
            t.at[f].pick_high[i] = static_cast<uint8_t>(t.at[f].pick[i] + 1);
            t.at[f].tile[i] = static_cast<uint8_t>(tile);
            t.at[f].bit[i] = static_cast<uint8_t>(0x80 >> bit);
            t.at[f].mirrored_bit[i] = static_cast<uint8_t>(1 << bit);
        }
    return t;
}();

[[gnu::target("avx2")]] inline __m256i load_wide(const void* p) {
    return _mm256_loadu_si256(static_cast<const __m256i*>(p));
}

// A group's bytes in pixel order.
[[gnu::target("avx2")]] inline __m256i in_order(__m256i bytes) { return _mm256_permute4x64_epi64(bytes, 0xD8); }

// Up to 64 bytes in two overlapping moves of the widest size that fits.
[[gnu::target("avx2")]] inline void copy_short(void* to, const void* from, unsigned n) {
    auto* dst = static_cast<uint8_t*>(to);
    const auto* src = static_cast<const uint8_t*>(from);
    if (n >= 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + n - 32));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst), a);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + n - 32), b);
    } else if (n >= 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + n - 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), a);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + n - 16), b);
    } else if (n >= 8) {
        uint64_t a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 8, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 8, &b, 8);
    } else {
        copy_few(dst, src, n);
    }
}

// The colour index of each pixel of a group from its tiles' gathered
// planes: a low plane bit gives 1, a high plane bit (all ones where set)
// takes 2 off.
[[gnu::target("avx2")]] inline __m256i group_index(__m256i one, __m256i planes, __m256i pick, __m256i pick_high,
                                                   __m256i bit) {
    const __m256i lo = _mm256_shuffle_epi8(planes, pick);
    const __m256i hi = _mm256_shuffle_epi8(planes, pick_high);
    const __m256i low_set = _mm256_min_epu8(_mm256_and_si256(lo, bit), one);
    const __m256i high_set = _mm256_cmpeq_epi8(_mm256_and_si256(hi, bit), bit);
    return _mm256_sub_epi8(_mm256_sub_epi8(low_set, high_set), high_set);
}

// A group's eight gather lanes from the VRAM offsets of the map entries
// from its first tile on.
[[gnu::target("avx2")]] inline __m256i group_planes(__m256i five_tiles, const int* base, const uint16_t* offsets) {
    const __m256i lanes = _mm256_permutevar8x32_epi32(
        _mm256_cvtepu16_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(offsets))), five_tiles);
    return _mm256_i32gather_epi32(base, lanes, 1);
}

// The map row is worked out once a run: each entry's tile row as an offset
// from tile 0 (vertical flip and bank in it) and its colour key bits
// (palette bits 0-1 as 4 * palette, bit 2 as bit 7, the mirroring as bit 6,
// which the byte lookups ignore), twice over so that a run that wraps round
// reads straight on. The tile row is found here rather than by the caller:
// its fields then stay in registers instead of going through memory.
template <bool Keep>
[[gnu::target("avx2")]] [[gnu::noinline]] void cgb_run_wide(const GBPpu* ppu, const uint8_t* vram, unsigned n,
                                                             uint16_t* colours, uint8_t* shades, uint8_t* keep_index,
                                                             uint8_t* keep_attr) {
#define v256(p) _mm256_load_si256(reinterpret_cast<const __m256i*>(p))
    const TileRow r = tile_row(ppu, vram);
    const uint8_t* palette_ram = ppu->bg_palette_ram;
    // Palette words' low and high bytes (bit 15 dropped): colours 0-15 in
    // the _a lookups, 16-31 in the _b ones, in both halves.
    const WideTileConstants* c = wide_constants();
    const __m256i split = v256(c->split), high_bits = v256(c->high_bits);
    const __m256i pa = _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette_ram)), split);
    const __m256i pb =
        _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(palette_ram + 32)), split);
    const __m256i low_a = _mm256_permute4x64_epi64(pa, 0x88);
    const __m256i high_a = _mm256_and_si256(_mm256_permute4x64_epi64(pa, 0xDD), high_bits);
    const __m256i low_b = _mm256_permute4x64_epi64(pb, 0x88);
    const __m256i high_b = _mm256_and_si256(_mm256_permute4x64_epi64(pb, 0xDD), high_bits);

    alignas(32) uint16_t offsets[64];
    alignas(32) uint8_t keys[64], attributes[64];
    {
        const __m256i flip = _mm256_set1_epi16(static_cast<short>(r.flip));
        const __m256i line = _mm256_set1_epi16(static_cast<short>(2 * r.y));
        const __m256i flipped_line = _mm256_set1_epi16(static_cast<short>(2 * (r.y ^ 7)));
        const __m256i bank = v256(c->bank);
        for (unsigned h = 0; h < 32; h += 16) {
            const __m256i number =
                _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.entries + h)));
            const __m256i attr =
                _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.entries + kVramBank1 + h)));
            // Bit 6 (vertical flip) to the low byte's bit 7 reads line 7 - y;
            // bit 3 takes the tile from bank 1.
            const __m256i line_offset = _mm256_blendv_epi8(line, flipped_line, _mm256_slli_epi16(attr, 1));
            const __m256i offset =
                _mm256_add_epi16(_mm256_add_epi16(_mm256_slli_epi16(_mm256_xor_si256(number, flip), 4), line_offset),
                                 _mm256_slli_epi16(_mm256_and_si256(attr, bank), 10));
            _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + h), offset);
            _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + 32 + h), offset);
        }
        const __m256i attr = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r.entries + kVramBank1));
        const __m256i palette_key = _mm256_shuffle_epi8(_mm256_broadcastsi128_si256(_mm_load_si128(
                                                            reinterpret_cast<const __m128i*>(c->key_of))),
                                                        _mm256_and_si256(attr, v256(c->low_nibble)));
        const __m256i mirrored = _mm256_and_si256(attr, v256(c->mirrored));
        const __m256i key = _mm256_or_si256(palette_key, _mm256_add_epi8(mirrored, mirrored));
        _mm256_store_si256(reinterpret_cast<__m256i*>(keys), key);
        _mm256_store_si256(reinterpret_cast<__m256i*>(keys + 32), key);
        if constexpr (Keep) {
            _mm256_store_si256(reinterpret_cast<__m256i*>(attributes), attr);
            _mm256_store_si256(reinterpret_cast<__m256i*>(attributes + 32), attr);
        }
    }

    const GroupPick& at_pixel = kGroupPicks.at[r.column & 7];
    const int* data = reinterpret_cast<const int*>(r.data);
    // Held in registers: two the loop can only use from one. The others are
    // read where they are used; held too, they would outnumber the registers.
    const __m256i five_tiles = v256(c->five_tiles), plain_bit = v256(at_pixel.bit);
    // The 32 pixels from the tile whose entry is `from` on (the first at the
    // run's place in its tile) to the given places.
    const auto group = [&](size_t from, uint16_t* colour_out, uint8_t* shade_out, uint8_t* index_out,
                           uint8_t* attr_out) __attribute__((target("avx2"), always_inline)) {
        const __m256i planes = group_planes(five_tiles, data, offsets + from);
        const __m256i tile = v256(at_pixel.tile);
        const __m256i key = _mm256_shuffle_epi8(
            _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(keys + from))), tile);
        // The mirroring, moved to each byte's bit 7, picks the bit order.
        const __m256i bit = _mm256_blendv_epi8(plain_bit, v256(at_pixel.mirrored_bit), _mm256_add_epi8(key, key));
        const __m256i index = group_index(v256(c->one), planes, v256(at_pixel.pick), v256(at_pixel.pick_high), bit);
        const __m256i ordered = in_order(index);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(shade_out), ordered);
        // Palettes 0-3 from the _a lookups; a key with bit 7 looks up nothing
        // there and, bit 7 turned round, its word in the _b ones.
        const __m256i key_a = _mm256_or_si256(key, index);
        const __m256i key_b = _mm256_xor_si256(key_a, v256(c->upper));
        const __m256i low = _mm256_or_si256(_mm256_shuffle_epi8(low_a, key_a), _mm256_shuffle_epi8(low_b, key_b));
        const __m256i high = _mm256_or_si256(_mm256_shuffle_epi8(high_a, key_a), _mm256_shuffle_epi8(high_b, key_b));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour_out), _mm256_unpacklo_epi8(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour_out + 16), _mm256_unpackhi_epi8(low, high));
        if constexpr (Keep) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(index_out), ordered);
            const __m256i attrs = _mm256_shuffle_epi8(
                _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(attributes + from))),
                tile);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(attr_out), in_order(attrs));
        }
    };
    // Tile and places moved on apart: no arithmetic on the pixel count in
    // the loop.
    size_t tile = r.column >> 3;
    uint16_t* colour_at = colours;
    uint8_t *shade_at = shades, *index_at = keep_index, *attr_at = keep_attr;
    for (unsigned groups = n / 32; groups; --groups) {
        group(tile, colour_at, shade_at, index_at, attr_at);
        tile += 4;
        colour_at += 32;
        shade_at += 32;
        if constexpr (Keep) {
            index_at += 32;
            attr_at += 32;
        }
    }
    if (const unsigned k = n & ~31u; k < n) {
        // The last pixels through the buffers.
        alignas(32) uint16_t colour_buf[32];
        alignas(32) uint8_t shade_buf[32], index_buf[32], attr_buf[32];
        group(tile, colour_buf, shade_buf, index_buf, attr_buf);
        const unsigned count = n - k;
        copy_short(colours + k, colour_buf, 2 * count);
        copy_short(shades + k, shade_buf, count);
        if constexpr (Keep) {
            copy_short(keep_index + k, index_buf, count);
            copy_short(keep_attr + k, attr_buf, count);
        }
    }
#undef v256
}

// The same on the monochrome flavours: no attributes, one palette, and per
// colour index its shade and colour (shades go to the picture, the indices
// to the sprites): the DMG's own four, or on the CGB palette 0's words the
// shades pick.
template <PpuFlavour F, bool Keep>
[[gnu::target("avx2")]] [[gnu::noinline]] void mono_run_wide(const GBPpu* ppu, const uint8_t* vram, unsigned n,
                                                              uint16_t* colours, uint8_t* shades, uint8_t* keep_index,
                                                              uint8_t* keep_attr) {
    const TileRow r = tile_row(ppu, vram);
    const uint8_t* shade = kShades.shade[ppu->bgp];
    uint16_t compat_colour[4];
    const uint16_t* colour = compat_colour;
    if constexpr (F == PpuFlavour::Dmg) {
        colour = kShades.dmg[ppu->bgp];
    } else {
        for (unsigned i = 0; i < 4; ++i) compat_colour[i] = palette_word(ppu->bg_palette_ram, 0, shade[i]);
    }
    // The four shades and the four colours' low and high bytes as lookups
    // by colour index (0-3: the other lanes are never picked).
    uint64_t colour4;
    uint32_t shade4;
    std::memcpy(&colour4, colour, sizeof colour4);
    std::memcpy(&shade4, shade, sizeof shade4);
    const __m128i words = _mm_cvtsi64_si128(static_cast<long long>(colour4));
    const __m256i shade_lut = _mm256_broadcastsi128_si256(_mm_cvtsi32_si128(static_cast<int>(shade4)));
    const __m128i low_bytes = _mm_setr_epi8(0, 2, 4, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m128i high_bytes = _mm_setr_epi8(1, 3, 5, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const __m256i colour_low = _mm256_broadcastsi128_si256(_mm_shuffle_epi8(words, low_bytes));
    const __m256i colour_high = _mm256_broadcastsi128_si256(_mm_shuffle_epi8(words, high_bytes));

    // Each map entry's tile row as an offset from line `y` of tile 0, twice
    // over for a run that wraps round.
    alignas(32) uint16_t offsets[64];
    const __m256i flip = _mm256_set1_epi16(static_cast<short>(r.flip));
    for (unsigned h = 0; h < 32; h += 16) {
        const __m256i number =
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.entries + h)));
        const __m256i offset = _mm256_slli_epi16(_mm256_xor_si256(number, flip), 4);
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + h), offset);
        _mm256_store_si256(reinterpret_cast<__m256i*>(offsets + 32 + h), offset);
    }

    const WideTileConstants* c = wide_constants();
    const GroupPick& at_pixel = kGroupPicks.at[r.column & 7];
    const int* rows = reinterpret_cast<const int*>(r.rows);
    const __m256i five_tiles = _mm256_load_si256(reinterpret_cast<const __m256i*>(c->five_tiles));
    const __m256i one = _mm256_load_si256(reinterpret_cast<const __m256i*>(c->one));
    const auto group = [&](size_t from, uint16_t* colour_out, uint8_t* shade_out,
                           uint8_t* index_out) __attribute__((target("avx2"), always_inline)) {
        const __m256i index = group_index(one, group_planes(five_tiles, rows, offsets + from),
                                          load_wide(at_pixel.pick), load_wide(at_pixel.pick_high),
                                          load_wide(at_pixel.bit));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(shade_out), in_order(_mm256_shuffle_epi8(shade_lut, index)));
        const __m256i low = _mm256_shuffle_epi8(colour_low, index), high = _mm256_shuffle_epi8(colour_high, index);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour_out), _mm256_unpacklo_epi8(low, high));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour_out + 16), _mm256_unpackhi_epi8(low, high));
        if constexpr (Keep) _mm256_storeu_si256(reinterpret_cast<__m256i*>(index_out), in_order(index));
    };
    size_t tile = r.column >> 3;
    uint16_t* colour_at = colours;
    uint8_t *shade_at = shades, *index_at = keep_index;
    for (unsigned groups = n / 32; groups; --groups) {
        group(tile, colour_at, shade_at, index_at);
        tile += 4;
        colour_at += 32;
        shade_at += 32;
        if constexpr (Keep) index_at += 32;
    }
    if (const unsigned k = n & ~31u; k < n) {
        alignas(32) uint16_t colour_buf[32];
        alignas(32) uint8_t shade_buf[32], index_buf[32];
        group(tile, colour_buf, shade_buf, index_buf);
        const unsigned count = n - k;
        copy_short(colours + k, colour_buf, 2 * count);
        copy_short(shades + k, shade_buf, count);
        if constexpr (Keep) copy_short(keep_index + k, index_buf, count);
    }
    if constexpr (Keep) std::memset(keep_attr, 0, n);
}
#endif

// The same on the monochrome flavours: one palette, no attributes.
template <bool Keep>
[[gnu::noinline]] void mono_whole_tiles(const TileRow& r, const uint8_t* quads, unsigned t, unsigned tiles,
                                        uint16_t* colours, uint8_t* shades, uint8_t* keep_index, uint8_t* keep_attr) {
    const uint8_t* entries = r.entries;
    const uint8_t* rows = r.rows;
    const unsigned flip = r.flip;
    const uint32_t* low = kQuadOffsets.low[0];
    const uint32_t* high = kQuadOffsets.high[0];
    const uint8_t* indices = &kQuads.index[0][0];
    while (tiles) {
        const unsigned piece = 32 - t < tiles ? 32 - t : tiles;
        const uint8_t* e = entries + t;
        for (const uint8_t* const end = e + piece; e != end; ++e) {
            const uint8_t* at = rows + ((*e ^ flip) << 4);
            const uint32_t both = low[at[0]] + high[at[1]];
            const uint8_t* qa = quads + (both & 0xFFFF);
            const uint8_t* qb = quads + (both >> 16);
            std::memcpy(colours, qa, 8);
            std::memcpy(colours + 4, qb, 8);
            std::memcpy(shades, qa + 8, 4);
            std::memcpy(shades + 4, qb + 8, 4);
            if constexpr (Keep) {
                // The colour indices, four bytes a quad where the colours take sixteen.
                std::memcpy(keep_index, indices + ((both & 0xFFFF) >> 2), 4);
                std::memcpy(keep_index + 4, indices + (both >> 18), 4);
                std::memset(keep_attr, 0, 8);
                keep_index += 8;
                keep_attr += 8;
            }
            colours += 8;
            shades += 8;
        }
        tiles -= piece;
        t = 0;
    }
}

// Background/window pixels through the quad tables (or, with the
// background off, its colour 0).
template <PpuFlavour F, bool Keep>
[[gnu::noinline]] void render_background_tables(GBPpu* ppu, const uint8_t* vram, unsigned n, uint8_t* shades,
                                                uint16_t* colours, uint8_t* keep_index, uint8_t* keep_attr) {
    const uint8_t* shade = kShades.shade[ppu->bgp];
    const uint8_t* ram = ppu->bg_palette_ram;
    if (!bg_fetched(ppu, F)) {
        const uint16_t colour = F == PpuFlavour::Dmg ? kShades.dmg[ppu->bgp][0] : palette_word(ram, 0, shade[0]);
        std::memset(shades, shade[0], n);
        for (unsigned k = 0; k < n; ++k) colours[k] = colour;
        if constexpr (Keep) {
            std::memset(keep_index, 0, n);
            std::memset(keep_attr, 0, n);
        }
        return;
    }
    constexpr bool cgb = F == PpuFlavour::CgbNative;
    static constexpr uint8_t kIndices[4] = {0, 1, 2, 3};
    const uint8_t* pixel_shades = cgb ? kIndices : shade;
    // Each palette's table, or (none built) its colours.
    const QuadColours* palettes;
    const QuadColours* tables[cgb ? 8 : 1];
    uint16_t colour[cgb ? 8 : 1][4];
    bool all = true;
    if constexpr (cgb) {
        CgbQuads& c = g_cgb_quads;
        palettes = c.quads;
        if (!c.ready || !same_palettes(c.ram, ram)) [[unlikely]] {
            for (unsigned p = 0; p < 8; ++p) {
                for (unsigned i = 0; i < 4; ++i) colour[p][i] = palette_word(ram, p, i);
                const bool ready = quads_ready(c.state[p], c.quads[p], colour[p], kIndices);
                tables[p] = ready ? &c.quads[p] : nullptr;
                all = all && ready;
            }
            c.ready = all;
            std::memcpy(c.ram, ram, sizeof c.ram);
        }
    } else {
        for (unsigned i = 0; i < 4; ++i)
            colour[0][i] = F == PpuFlavour::Dmg ? kShades.dmg[ppu->bgp][i] : palette_word(ram, 0, shade[i]);
        palettes = &g_mono_quads.quads;
        all = quads_ready(g_mono_quads.state, g_mono_quads.quads, colour[0], shade);
        tables[0] = all ? palettes : nullptr;
    }
    const TileRow r = tile_row(ppu, vram);
    unsigned t = r.column >> 3, k = 0, low, high, attr;
    if (!all) [[unlikely]] {
        paint_tiles<F, Keep>(r, t, 0, r.column & 7, n, shades, colours, keep_index, keep_attr, tables, colour,
                             pixel_shades);
        return;
    }
    auto piece = [&](unsigned first, unsigned count) {
        // A tile cut by the run's ends.
        const QuadColours& q = palettes[cgb ? attr & 7 : 0];
        const Quad& a = q.quad[left_quad(low, high)];
        const Quad& b = q.quad[right_quad(low, high)];
        uint16_t c[8];
        uint8_t sh[8], i[8];
        std::memcpy(c, a.colour, 8);
        std::memcpy(c + 4, b.colour, 8);
        std::memcpy(sh, a.shade, 4);
        std::memcpy(sh + 4, b.shade, 4);
        copy_few(colours + k, c + first, count);
        copy_few(shades + k, sh + first, count);
        if constexpr (Keep) {
            std::memcpy(i, kQuads.index[left_quad(low, high)], 4);
            std::memcpy(i + 4, kQuads.index[right_quad(low, high)], 4);
            copy_few(keep_index + k, i + first, count);
            fill_few(keep_attr + k, static_cast<uint8_t>(attr), count);
        }
    };
    if (const unsigned first = r.column & 7) {
        tile_planes<F>(r, t, low, high, attr);
        const unsigned count = 8 - first < n ? 8 - first : n;
        piece(first, count);
        k = count;
        t = (t + 1) & 31;
    }
    {
        const unsigned tiles = (n - k) / 8;
        const uint8_t* quads = reinterpret_cast<const uint8_t*>(palettes);
        uint8_t* index_at = Keep ? keep_index + k : nullptr;
        uint8_t* attr_at = Keep ? keep_attr + k : nullptr;
        if constexpr (cgb) {
            cgb_whole_tiles<Keep>(r, quads, t, tiles, colours + k, shades + k, index_at, attr_at);
        } else {
            mono_whole_tiles<Keep>(r, quads, t, tiles, colours + k, shades + k, index_at, attr_at);
        }
        k += 8 * tiles;
        t = (t + tiles) & 31;
    }
    if (k < n) {
        tile_planes<F>(r, t, low, high, attr);
        piece(0, n - k);
    }
}

// Background/window pixels: the common case of every line. With `Keep`, the
// colour indices and attributes go to `keep_index` and `keep_attr` too, for
// the sprites.
template <PpuFlavour F, bool Keep = false>
inline void render_background(GBPpu* ppu, const uint8_t* vram, unsigned n, uint8_t* shades, uint16_t* colours,
                              uint8_t* keep_index = nullptr, uint8_t* keep_attr = nullptr) {
#if defined(QUENVALE_AVX2_TILES)
    // The wide lanes take their colours from palette memory or the
    // palette register's four: no tables.
    if (g_wide_tiles && bg_fetched(ppu, F)) {
        if constexpr (F == PpuFlavour::CgbNative) {
            cgb_run_wide<Keep>(ppu, vram, n, colours, shades, keep_index, keep_attr);
        } else {
            mono_run_wide<F, Keep>(ppu, vram, n, colours, shades, keep_index, keep_attr);
        }
        return;
    }
#endif
    render_background_tables<F, Keep>(ppu, vram, n, shades, colours, keep_index, keep_attr);
}

#if defined(QUENVALE_AVX2_TILES)
// fetch_sprites in the wide lanes, with the same result: the selection
// tested on the ten slots at once, the selected sprites' rows gathered and
// spread to colour indices eight at a time as cgb_run_wide spreads tile
// rows, then laid down lowest priority first, each opaque pixel over what is
// there, so that the first opaque one in priority order keeps a pixel.
struct alignas(32) SpriteRowPicks {
    // By half of the eight lanes (0, 1, 4, 5 and 2, 3, 6, 7): each byte's
    // lane's low plane, high plane and flags byte.
    uint8_t low[2][32], high[2][32], flags[2][32];
    uint8_t bit[32], mirrored_bit[32], one[32];
    uint32_t lanes[8];      // the sprite (of eight in a batch) each lane holds
    uint8_t slots[16];
    uint8_t batch_order[16]; // lanes 0-7 of batch 0, then of batch 1
};
inline constexpr SpriteRowPicks kSpriteRows = [] {
    SpriteRowPicks t{};
    for (unsigned v = 0; v < 2; ++v)
        for (unsigned i = 0; i < 32; ++i) {
            const unsigned at = 4 * (2 * v + (i % 16) / 8);
            t.low[v][i] = static_cast<uint8_t>(at);
            t.high[v][i] = static_cast<uint8_t>(at + 1);
            t.flags[v][i] = static_cast<uint8_t>(at + 3);
        }
    for (unsigned i = 0; i < 32; ++i) {
        t.bit[i] = static_cast<uint8_t>(0x80 >> (i & 7));
        t.mirrored_bit[i] = static_cast<uint8_t>(1 << (i & 7));
        t.one[i] = 1;
    }
    // The two vectors of a batch, stored one after the other, hold lanes 0,
    // 1, 4, 5, 2, 3, 6, 7: lanes given the sprites in that order put sprite
    // j's eight pixels at 8 * j.
    constexpr uint8_t kLane[8] = {0, 1, 4, 5, 2, 3, 6, 7};
    for (unsigned j = 0; j < 8; ++j) t.lanes[j] = kLane[j];
    for (unsigned j = 0; j < 16; ++j) {
        t.slots[j] = static_cast<uint8_t>(j);
        t.batch_order[j] = static_cast<uint8_t>((j & 8) | kLane[j & 7]);
    }
    return t;
}();

[[gnu::target("avx2")]] [[gnu::noinline]] inline bool fetch_sprites_wide(const GBPpu* ppu, const GBContext* ctx,
                                                                         bool cgb, unsigned x0, unsigned n,
                                                                         uint8_t* index, uint8_t* flags_out,
                                                                         unsigned* lo, unsigned* hi) {
    const auto load = [](const void* p) __attribute__((target("avx2"), always_inline)) {
        return _mm_loadu_si128(static_cast<const __m128i*>(p));
    };
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    // Slot bytes past the ten are the record's next fields, never selected.
    const __m128i xs = load(ppu->sprite_x), slots = load(ppu->sprite_oam_index), ys = load(ppu->sprite_y);
    // In OAM, X above x0 and below x0 + n + 8: some of its eight pixels in the run.
    const __m128i in_oam = _mm_cmpeq_epi8(_mm_min_epu8(slots, _mm_set1_epi8(39)), slots);
    const __m128i past_left = _mm_cmpeq_epi8(_mm_max_epu8(xs, _mm_set1_epi8(static_cast<char>(x0 + 1))), xs);
    const __m128i short_of_right =
        _mm_cmpeq_epi8(_mm_min_epu8(xs, _mm_set1_epi8(static_cast<char>(x0 + n + 7))), xs);
    const __m128i counted = _mm_cmpgt_epi8(_mm_set1_epi8(static_cast<char>(count)), load(kSpriteRows.slots));
    const __m128i chosen = _mm_and_si128(_mm_and_si128(in_oam, counted), _mm_and_si128(past_left, short_of_right));
    unsigned selected = static_cast<unsigned>(_mm_movemask_epi8(chosen));
    if (!selected) return false;
    // The smallest and largest X chosen.
    __m128i least = _mm_or_si128(xs, _mm_andnot_si128(chosen, _mm_set1_epi8(-1)));
    __m128i most = _mm_and_si128(xs, chosen);
    least = _mm_min_epu8(least, _mm_srli_si128(least, 8));
    most = _mm_max_epu8(most, _mm_srli_si128(most, 8));
    least = _mm_min_epu8(least, _mm_srli_si128(least, 4));
    most = _mm_max_epu8(most, _mm_srli_si128(most, 4));
    least = _mm_min_epu8(least, _mm_srli_si128(least, 2));
    most = _mm_max_epu8(most, _mm_srli_si128(most, 2));
    least = _mm_min_epu8(least, _mm_srli_si128(least, 1));
    most = _mm_max_epu8(most, _mm_srli_si128(most, 1));
    int from = static_cast<int>(_mm_cvtsi128_si32(least) & 0xFF) - 8, to = _mm_cvtsi128_si32(most) & 0xFF;
    if (from < static_cast<int>(x0)) from = static_cast<int>(x0);
    if (to > static_cast<int>(x0 + n)) to = static_cast<int>(x0 + n);
    *lo = static_cast<unsigned>(from) - x0;
    *hi = static_cast<unsigned>(to) - x0;

    alignas(16) uint8_t order[16];
    const unsigned found = static_cast<unsigned>(__builtin_popcount(selected));
    if (cgb && !ppu->opri && selected == (1u << count) - 1) {
        // Every slot in OAM order (the usual case): the slots as they are,
        // the rest picking nothing.
        _mm_store_si128(reinterpret_cast<__m128i*>(order),
                        _mm_or_si128(load(kSpriteRows.slots), _mm_andnot_si128(counted, _mm_set1_epi8(-128))));
    } else {
        _mm_store_si128(reinterpret_cast<__m128i*>(order), _mm_set1_epi8(static_cast<char>(0x80)));
        if (cgb && !ppu->opri) {
            unsigned j = 0;
            for (; selected; selected &= selected - 1) order[j++] = static_cast<uint8_t>(__builtin_ctz(selected));
        } else {
            // Smallest X first, selection (OAM) order breaking ties: each
            // chosen sprite's place is the number of chosen ones whose X and
            // slot come before its own (others kept out of the count).
            const __m256i key = _mm256_or_si256(
                _mm256_or_si256(_mm256_slli_epi16(_mm256_cvtepu8_epi16(xs), 4),
                                _mm256_cvtepu8_epi16(load(kSpriteRows.slots))),
                _mm256_andnot_si256(_mm256_cvtepi8_epi16(chosen), _mm256_set1_epi16(0x7FFF)));
            alignas(32) uint16_t keys[16];
            _mm256_store_si256(reinterpret_cast<__m256i*>(keys), key);
            for (; selected; selected &= selected - 1) {
                const unsigned slot = static_cast<unsigned>(__builtin_ctz(selected));
                const __m256i before = _mm256_cmpgt_epi16(_mm256_set1_epi16(static_cast<short>(keys[slot])), key);
                order[__builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(before))) / 2] =
                    static_cast<uint8_t>(slot);
            }
        }
    }
    for (unsigned k = *lo; k < *hi; k += 32) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(index + k), _mm256_setzero_si256());
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(flags_out + k), _mm256_setzero_si256());
    }

    // Each sprite's row in priority order: eight pixels' colour indices,
    // all ones where transparent, and its flags where opaque.
    alignas(32) uint8_t pixels[128], clear[128], flags[128];
    const __m128i in_order_slots = load(order);
    const __m128i lane_slots = _mm_shuffle_epi8(in_order_slots, load(kSpriteRows.batch_order));
    const __m128i oam_at = _mm_shuffle_epi8(slots, lane_slots), y_at = _mm_shuffle_epi8(ys, lane_slots);
    // Each sprite's left edge from x0, in priority order.
    alignas(32) int16_t left_at[16];
    _mm256_store_si256(reinterpret_cast<__m256i*>(left_at),
                       _mm256_sub_epi16(_mm256_cvtepu8_epi16(_mm_shuffle_epi8(xs, in_order_slots)),
                                        _mm256_set1_epi16(static_cast<short>(x0 + 8))));
    const int height = ppu->sprite_height;
    const __m256i v_height_last = _mm256_set1_epi32(height - 1);
    const __m256i v_line = _mm256_set1_epi32(static_cast<int>(ppu->ly) + 16);
    const __m256i v_tile_mask = _mm256_set1_epi32(height == 16 ? 0xFE : 0xFF);
    const __m256i v_bank = _mm256_set1_epi32(cgb ? 0x2000 : 0);
    for (unsigned batch = 0; batch * 8 < found; ++batch) {
        const __m128i oam8 = batch ? _mm_srli_si128(oam_at, 8) : oam_at;
        const __m128i y8 = batch ? _mm_srli_si128(y_at, 8) : y_at;
        const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(found - 8 * batch)),
                                                _mm256_load_si256(reinterpret_cast<const __m256i*>(kSpriteRows.lanes)));
        // Y, X, tile and flags: the tile and flags as OAM holds them now.
        const __m256i entry = _mm256_i32gather_epi32(reinterpret_cast<const int*>(ctx->oam),
                                                     _mm256_slli_epi32(_mm256_cvtepu8_epi32(oam8), 2), 1);
        __m256i row = _mm256_sub_epi32(v_line, _mm256_cvtepu8_epi32(y8));
        // Flags bit 6 (vertical flip) is the entry's bit 30.
        row = _mm256_castps_si256(_mm256_blendv_ps(_mm256_castsi256_ps(row),
                                                   _mm256_castsi256_ps(_mm256_sub_epi32(v_height_last, row)),
                                                   _mm256_castsi256_ps(_mm256_slli_epi32(entry, 1))));
        const __m256i row_in = _mm256_cmpeq_epi32(_mm256_min_epu32(row, v_height_last), row);
        const __m256i tile = _mm256_and_si256(_mm256_srli_epi32(entry, 16), v_tile_mask);
        __m256i address = _mm256_and_si256(_mm256_add_epi32(_mm256_slli_epi32(tile, 4), _mm256_slli_epi32(row, 1)),
                                           _mm256_set1_epi32(0x1FFE));
        // Flags bit 3 (bank 1) is the entry's bit 27.
        address = _mm256_add_epi32(address, _mm256_and_si256(_mm256_srli_epi32(entry, 14), v_bank));
        const __m256i planes = _mm256_i32gather_epi32(reinterpret_cast<const int*>(ctx->vram), address, 1);
        const __m256i keep = _mm256_and_si256(live, row_in);
        for (unsigned v = 0; v < 2; ++v) {
            const __m256i low = _mm256_shuffle_epi8(planes, load_wide(kSpriteRows.low[v]));
            const __m256i high = _mm256_shuffle_epi8(planes, load_wide(kSpriteRows.high[v]));
            const __m256i f = _mm256_shuffle_epi8(entry, load_wide(kSpriteRows.flags[v]));
            // Flags bit 5 (mirrored), moved to each byte's bit 7, picks the bit order.
            const __m256i bit = _mm256_blendv_epi8(load_wide(kSpriteRows.bit), load_wide(kSpriteRows.mirrored_bit),
                                                   _mm256_slli_epi16(f, 2));
            const __m256i low_set = _mm256_min_epu8(_mm256_and_si256(low, bit), load_wide(kSpriteRows.one));
            const __m256i high_set = _mm256_cmpeq_epi8(_mm256_and_si256(high, bit), bit);
            const __m256i shown = _mm256_shuffle_epi8(keep, load_wide(kSpriteRows.low[v]));
            const __m256i pixel =
                _mm256_and_si256(_mm256_sub_epi8(_mm256_sub_epi8(low_set, high_set), high_set), shown);
            const unsigned at = 64 * batch + 32 * v;
            const __m256i transparent = _mm256_cmpeq_epi8(pixel, _mm256_setzero_si256());
            _mm256_store_si256(reinterpret_cast<__m256i*>(pixels + at), pixel);
            _mm256_store_si256(reinterpret_cast<__m256i*>(clear + at), transparent);
            _mm256_store_si256(reinterpret_cast<__m256i*>(flags + at), _mm256_andnot_si256(transparent, f));
        }
    }

    // Sprites all eight of whose pixels are in the run: left edge 0 to n - 8
    // (none fits a shorter run).
    const unsigned whole_last = n >= 8 ? n - 8 : 0;
    const bool any_whole = n >= 8;
    for (unsigned j = found; j-- > 0;) {
        const int d = left_at[j];
        const unsigned at = 8 * j;
        if (any_whole && static_cast<unsigned>(d) <= whole_last) {
            const unsigned k = static_cast<unsigned>(d);
            uint64_t p, c, f, had, had_flags;
            std::memcpy(&p, pixels + at, 8);
            std::memcpy(&c, clear + at, 8);
            std::memcpy(&f, flags + at, 8);
            std::memcpy(&had, index + k, 8);
            std::memcpy(&had_flags, flags_out + k, 8);
            had = (had & c) | p;
            had_flags = (had_flags & c) | f;
            std::memcpy(index + k, &had, 8);
            std::memcpy(flags_out + k, &had_flags, 8);
            continue;
        }
        const int first = d > 0 ? d : 0, end = d + 8 < static_cast<int>(n) ? d + 8 : static_cast<int>(n);
        for (int x = first; x < end; ++x) {
            const unsigned p = at + static_cast<unsigned>(x - d), k = static_cast<unsigned>(x);
            if (!pixels[p]) continue;
            index[k] = pixels[p];
            flags_out[k] = flags[p];
        }
    }
    return true;
}

// The sprite pixels of [lo, hi) (at least sixteen) over the background,
// 32 at a time where there are that many, else sixteen: the ones a sprite
// shows on found as render_run finds them, their colours looked up in byte
// lanes (by palette and colour index, as cgb_run_wide looks up the
// background's). The last group overlaps the ones before where the piece is
// not a multiple: drawing a pixel twice draws it the same.
template <bool Cgb>
[[gnu::target("avx2")]] [[gnu::noinline]] void draw_sprites_wide(unsigned lo, unsigned hi, bool master_priority,
                                                                  const uint16_t (*obj_colour)[4],
                                                                  const uint8_t* const* obj_shade,
                                                                  const uint8_t* obj_index, const uint8_t* obj_flags,
                                                                  const uint8_t* bg_index, const uint8_t* bg_attr,
                                                                  uint8_t* shades, uint16_t* colours) {
    const auto load = [](const void* p) __attribute__((target("avx2"), always_inline)) {
        return _mm_loadu_si128(static_cast<const __m128i*>(p));
    };
    // Palette words' low bytes in lanes 0-7, high bytes in 8-15.
    const __m128i split = _mm_setr_epi8(0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15);
    __m128i low_a, high_a, low_b = _mm_setzero_si128(), high_b = _mm_setzero_si128(), shade_lut = _mm_setzero_si128();
    if constexpr (Cgb) {
        const __m128i s0 = _mm_shuffle_epi8(load(obj_colour[0]), split);
        const __m128i s1 = _mm_shuffle_epi8(load(obj_colour[2]), split);
        const __m128i s2 = _mm_shuffle_epi8(load(obj_colour[4]), split);
        const __m128i s3 = _mm_shuffle_epi8(load(obj_colour[6]), split);
        low_a = _mm_unpacklo_epi64(s0, s1);
        high_a = _mm_unpackhi_epi64(s0, s1);
        low_b = _mm_unpacklo_epi64(s2, s3);
        high_b = _mm_unpackhi_epi64(s2, s3);
    } else {
        low_a = _mm_shuffle_epi8(load(obj_colour[0]), split);
        high_a = _mm_srli_si128(low_a, 8);
        uint32_t s0, s1;
        std::memcpy(&s0, obj_shade[0], 4);
        std::memcpy(&s1, obj_shade[1], 4);
        shade_lut = _mm_cvtsi64_si128(static_cast<long long>(s0 | static_cast<uint64_t>(s1) << 32));
    }
    const __m128i zero = _mm_setzero_si128(), high_bit = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i master = master_priority ? _mm_set1_epi8(-1) : zero;
    if (hi - lo >= 32) {
        // The same test and lookups in both halves; the bytes' middle
        // quarters swapped before the interleave to colour words put them
        // out in order.
        const __m256i low_a32 = _mm256_broadcastsi128_si256(low_a), high_a32 = _mm256_broadcastsi128_si256(high_a);
        const __m256i low_b32 = _mm256_broadcastsi128_si256(low_b), high_b32 = _mm256_broadcastsi128_si256(high_b);
        const __m256i shade_lut32 = _mm256_broadcastsi128_si256(shade_lut);
        const __m256i zero32 = _mm256_setzero_si256(), high_bit32 = _mm256_set1_epi8(static_cast<char>(0x80));
        const __m256i master32 = _mm256_broadcastsi128_si256(master);
        for (unsigned k = lo;; k += 32) {
            if (k + 32 > hi) k = hi - 32;
            const __m256i flags = load_wide(obj_flags + k), index = load_wide(obj_index + k);
            const __m256i priority =
                Cgb ? _mm256_and_si256(master32, _mm256_or_si256(load_wide(bg_attr + k), flags)) : flags;
            const __m256i behind = _mm256_cmpeq_epi8(_mm256_and_si256(priority, high_bit32), high_bit32);
            const __m256i behind_colour =
                _mm256_andnot_si256(_mm256_cmpeq_epi8(load_wide(bg_index + k), zero32), behind);
            const __m256i hidden = _mm256_or_si256(_mm256_cmpeq_epi8(index, zero32), behind_colour);
            __m256i low, high, shade;
            if constexpr (Cgb) {
                const __m256i key =
                    _mm256_or_si256(_mm256_slli_epi16(_mm256_and_si256(flags, _mm256_set1_epi8(3)), 2), index);
                const __m256i upper = _mm256_slli_epi16(flags, 5);
                low = _mm256_blendv_epi8(_mm256_shuffle_epi8(low_a32, key), _mm256_shuffle_epi8(low_b32, key), upper);
                high =
                    _mm256_blendv_epi8(_mm256_shuffle_epi8(high_a32, key), _mm256_shuffle_epi8(high_b32, key), upper);
                shade = index;
            } else {
                const __m256i key =
                    _mm256_or_si256(_mm256_srli_epi16(_mm256_and_si256(flags, _mm256_set1_epi8(0x10)), 2), index);
                low = _mm256_shuffle_epi8(low_a32, key);
                high = _mm256_shuffle_epi8(high_a32, key);
                shade = _mm256_shuffle_epi8(shade_lut32, key);
            }
            uint8_t* shade_at = shades + k;
            uint16_t* colour_at = colours + k;
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(shade_at),
                                _mm256_blendv_epi8(shade, load_wide(shade_at), hidden));
            low = _mm256_permute4x64_epi64(low, 0xD8);
            high = _mm256_permute4x64_epi64(high, 0xD8);
            const __m256i hidden_words = _mm256_permute4x64_epi64(hidden, 0xD8);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour_at),
                                _mm256_blendv_epi8(_mm256_unpacklo_epi8(low, high), load_wide(colour_at),
                                                   _mm256_unpacklo_epi8(hidden_words, hidden_words)));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(colour_at + 16),
                                _mm256_blendv_epi8(_mm256_unpackhi_epi8(low, high), load_wide(colour_at + 16),
                                                   _mm256_unpackhi_epi8(hidden_words, hidden_words)));
            if (k + 32 >= hi) return;
        }
    }
    for (unsigned k = lo;; k += 16) {
        if (k + 16 > hi) k = hi - 16;
        const __m128i flags = load(obj_flags + k), index = load(obj_index + k);
        const __m128i priority = Cgb ? _mm_and_si128(master, _mm_or_si128(load(bg_attr + k), flags)) : flags;
        const __m128i behind = _mm_cmpeq_epi8(_mm_and_si128(priority, high_bit), high_bit);
        const __m128i behind_colour = _mm_andnot_si128(_mm_cmpeq_epi8(load(bg_index + k), zero), behind);
        const __m128i hidden = _mm_or_si128(_mm_cmpeq_epi8(index, zero), behind_colour);
        __m128i low, high, shade;
        if constexpr (Cgb) {
            // Palette * 4 + index picks one of 32 words; palette bit 2, moved to
            // each byte's bit 7, picks the half.
            const __m128i key = _mm_or_si128(_mm_slli_epi16(_mm_and_si128(flags, _mm_set1_epi8(3)), 2), index);
            const __m128i upper = _mm_slli_epi16(flags, 5);
            low = _mm_blendv_epi8(_mm_shuffle_epi8(low_a, key), _mm_shuffle_epi8(low_b, key), upper);
            high = _mm_blendv_epi8(_mm_shuffle_epi8(high_a, key), _mm_shuffle_epi8(high_b, key), upper);
            shade = index;
        } else {
            // OBP1 (flag bit 4) as palette 1 of two.
            const __m128i key = _mm_or_si128(_mm_srli_epi16(_mm_and_si128(flags, _mm_set1_epi8(0x10)), 2), index);
            low = _mm_shuffle_epi8(low_a, key);
            high = _mm_shuffle_epi8(high_a, key);
            shade = _mm_shuffle_epi8(shade_lut, key);
        }
        uint8_t* shade_at = shades + k;
        uint16_t* colour_at = colours + k;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(shade_at), _mm_blendv_epi8(shade, load(shade_at), hidden));
        const __m128i hidden_a = _mm_unpacklo_epi8(hidden, hidden), hidden_b = _mm_unpackhi_epi8(hidden, hidden);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colour_at),
                         _mm_blendv_epi8(_mm_unpacklo_epi8(low, high), load(colour_at), hidden_a));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(colour_at + 8),
                         _mm_blendv_epi8(_mm_unpackhi_epi8(low, high), load(colour_at + 8), hidden_b));
        if (k + 16 >= hi) return;
    }
}
#endif

template <PpuFlavour F>
void render_run_with_sprites(GBPpu* ppu, GBContext* ctx, unsigned x0, unsigned n, uint8_t* shades,
                             uint16_t* colours);

// `count` pixels of the current line from `pixel_x` on (sprites too when
// asked), exactly as that many single drawing dots would draw them; no
// counter moves. The background goes down first; sprites then cover the
// pieces they reach.
template <PpuFlavour F>
inline void render_run(GBPpu* ppu, GBContext* ctx, int count, bool with_sprites) {
    const unsigned x0 = ppu->pixel_x;
    const unsigned ly = ppu->ly;
    if (x0 >= GB_LCD_WIDTH || ly >= GB_LCD_HEIGHT || count <= 0) return;
    const unsigned n = static_cast<unsigned>(count) < GB_LCD_WIDTH - x0 ? static_cast<unsigned>(count)
                                                                       : GB_LCD_WIDTH - x0;
    uint8_t* shades = ppu->framebuffer + ly * GB_LCD_WIDTH + x0;
    uint16_t* colours = ppu->color_framebuffer + ly * GB_LCD_WIDTH + x0;
    zorv_note_write(ctx, GB_WRITE_PIXELS, ly * GB_LCD_WIDTH + x0, n);
    if (with_sprites && ppu->sprites && (ppu->lcdc & 0x02))
        render_run_with_sprites<F>(ppu, ctx, x0, n, shades, colours);
    else
        render_background<F>(ppu, ctx->vram, n, shades, colours);
}

// render_run's `n` pixels from `x0` where sprites may show, apart so that
// the common run needs none of their buffers.
template <PpuFlavour F>
[[gnu::noinline]] void render_run_with_sprites(GBPpu* ppu, GBContext* ctx, unsigned x0, unsigned n, uint8_t* shades,
                                               uint16_t* colours) {
    // Room for the wide fetch's clearing, 32 bytes a step.
    uint8_t obj_index[GB_LCD_WIDTH + 32], obj_flags[GB_LCD_WIDTH + 32];
    unsigned lo = 0, hi = 0;
#if defined(QUENVALE_AVX2_TILES)
    constexpr bool native = F == PpuFlavour::CgbNative;
    const bool any = g_wide_tiles ? fetch_sprites_wide(ppu, ctx, native, x0, n, obj_index, obj_flags, &lo, &hi)
                                  : fetch_sprites(ppu, ctx, F, x0, n, obj_index, obj_flags, &lo, &hi);
#else
    const bool any = fetch_sprites(ppu, ctx, F, x0, n, obj_index, obj_flags, &lo, &hi);
#endif
    if (!any) {
        render_background<F>(ppu, ctx->vram, n, shades, colours);
        return;
    }
    uint8_t bg_index[GB_LCD_WIDTH + 8], bg_attr[GB_LCD_WIDTH + 8];
    render_background<F, true>(ppu, ctx->vram, n, shades, colours, bg_index, bg_attr);

    constexpr bool cgb = F == PpuFlavour::CgbNative;
    const bool master_priority = ppu->lcdc & 0x01;
    // The sprite colours are the same for every pixel of the run: by colour
    // index of the two monochrome palettes, or of the eight CGB palettes.
    const uint8_t* obj_shade[2] = {kShades.shade[ppu->obp0], kShades.shade[ppu->obp1]};
    uint16_t obj_colour[8][4];
    if constexpr (cgb) {
        // The palette memory is the table, little-endian, bit 15 aside.
        static_assert(sizeof obj_colour == sizeof ppu->obj_palette_ram);
        std::memcpy(obj_colour, ppu->obj_palette_ram, sizeof obj_colour);
        for (auto& palette : obj_colour)
            for (uint16_t& c : palette) c = static_cast<uint16_t>(c & 0x7FFF);
    } else {
        for (unsigned p = 0; p < 2u; ++p)
            for (unsigned i = 0; i < 4; ++i) obj_colour[p][i] = obj_rgb(ppu, F, p, i, p ? ppu->obp1 : ppu->obp0);
    }
    // A sprite pixel that shows.
    const auto draw = [&](unsigned k) {
        const unsigned oi = obj_index[k];
        const uint8_t flags = obj_flags[k];
        if (cgb) {
            shades[k] = static_cast<uint8_t>(oi);
            colours[k] = obj_colour[flags & 7][oi];
        } else {
            const unsigned p = (flags >> 4) & 1;
            shades[k] = obj_shade[p][oi];
            colours[k] = obj_colour[p][oi];
        }
    };
    const auto put = [&](unsigned k) {
        if (!obj_index[k]) return;
        const bool behind = cgb ? master_priority && ((bg_attr[k] | obj_flags[k]) & 0x80) : (obj_flags[k] & 0x80);
        if (bg_index[k] && behind) return;
        draw(k);
    };
    unsigned k = lo;
#if defined(QUENVALE_AVX2_TILES)
    if (g_wide_tiles && hi - lo >= 16) {
        draw_sprites_wide<cgb>(lo, hi, cgb && master_priority, obj_colour, obj_shade, obj_index, obj_flags, bg_index,
                               bg_attr, shades, colours);
        return;
    }
#endif
#if defined(__SSE2__)
    // Sixteen pixels at a time, the ones a sprite shows on found by the same
    // test in byte lanes: a sprite pixel, not behind a background colour 1-3.
    const __m128i zero = _mm_setzero_si128(), high_bit = _mm_set1_epi8(static_cast<char>(0x80));
    const __m128i master = cgb && master_priority ? _mm_set1_epi8(-1) : zero;
    for (; k + 16 <= hi; k += 16) {
        const auto at = [k](const uint8_t* a) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + k)); };
        const __m128i flags = at(obj_flags);
        const __m128i priority = cgb ? _mm_and_si128(master, _mm_or_si128(at(bg_attr), flags)) : flags;
        const __m128i behind = _mm_cmpeq_epi8(_mm_and_si128(priority, high_bit), high_bit);
        const __m128i hidden = _mm_or_si128(_mm_cmpeq_epi8(at(obj_index), zero),
                                            _mm_andnot_si128(_mm_cmpeq_epi8(at(bg_index), zero), behind));
        for (unsigned shown = ~static_cast<unsigned>(_mm_movemask_epi8(hidden)) & 0xFFFF; shown; shown &= shown - 1)
            draw(k + static_cast<unsigned>(__builtin_ctz(shown)));
    }
#endif
    for (; k < hi; ++k) put(k);
}

} // namespace ppu_pixels
