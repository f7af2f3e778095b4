// Shared by the LCD unit's timing and drawing halves; not for other units.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lcd/ppu.h"
#include "runtime/gb_context.h"

enum class PpuFlavour : uint8_t { Dmg, Compat, CgbNative };

inline PpuFlavour ppu_flavour(const GBContext* ctx) {
    if (!ctx || ctx->config.model != 1) return PpuFlavour::Dmg;
    return ctx->config.cgb_compatibility_mode ? PpuFlavour::Compat : PpuFlavour::CgbNative;
}

// STAT bits 0-2 from the visible mode and LY=LYC, mirrored with LY into the I/O bytes.
inline void ppu_stat_update(GBPpu* ppu, GBContext* ctx) {
    // In locals: a byte stored through `io` may, for all the compiler
    // knows, land in the record or the context.
    const uint8_t ly = ppu->ly;
    const uint8_t stat = static_cast<uint8_t>((ppu->stat & 0xF8) | (ppu->visible_mode & 3) | (ly == ppu->lyc ? 4 : 0));
    ppu->stat = stat;
    if (ctx) {
        uint8_t* io = ctx->io;
        io[0x41] = stat;
        io[0x44] = ly;
    }
}

// check_stat_interrupt as the dot clock makes it, inline: without a trace
// only the line's state and IF move.
inline void ppu_stat_check_untraced(GBPpu* ppu, GBContext* ctx);
inline void ppu_stat_check(GBPpu* ppu, GBContext* ctx, const char* reason) {
    if (__builtin_expect(ctx->ppu_trace_file != nullptr, 0)) {
        check_stat_interrupt(ppu, ctx, reason);
        return;
    }
    ppu_stat_check_untraced(ppu, ctx);
}

// The same where no LCD trace is on.
inline void ppu_stat_check_untraced(GBPpu* ppu, GBContext* ctx) {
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

// The STAT update holding back a coincidence that was not shown before
// (`was_set`: it was).
inline void ppu_stat_update_holding_lyc_rise(GBPpu* ppu, GBContext* ctx, bool was_set) {
    ppu_stat_update(ppu, ctx);
    if (!was_set && (ppu->stat & 4)) {
        ppu->stat &= 0xFB;
        if (ctx) ctx->io[0x41] = ppu->stat;
    }
}

// update_stat_deferring_lyc_rise, inline.
inline void ppu_stat_update_deferring_lyc_rise(GBPpu* ppu, GBContext* ctx) {
    ppu_stat_update_holding_lyc_rise(ppu, ctx, ppu->stat & 4);
}

// Column at which the window starts on this line, or -1 when it cannot start.
inline int ppu_window_start_x(const GBPpu* ppu, PpuFlavour flavour) {
    if (ppu->window_active || !ppu->window_y_matched || !(ppu->lcdc & 0x20)) return -1;
    if (flavour != PpuFlavour::CgbNative && !(ppu->lcdc & 0x01)) return -1;
    if (ppu->wx > 166) return -1;
    return ppu->wx < 7 ? 0 : ppu->wx - 7;
}

// The window's fetch where it starts: the dots after the one it is found on.
inline uint32_t ppu_window_fetch_dots(uint8_t wx, uint8_t scx) { return (wx == 0 && (scx & 7)) ? 4 : 5; }

// The dots the fetches of a line's selected sprites add to its drawing, as
// the dot loop settles them (sprite_penalty: by drawing position, then
// selection order): 6 for each sprite at an X up to 167 and, where
// `columns`, each tile column's penalty for the first of them to reach it
// (5 less its place in the tile, none past 4), unless the column is in
// `paid`. Only the first in that order can pay for a column, so no sort is
// needed: each column keeps its first. `xs[k]` is selected sprite k's X,
// for the k in `waiting`. Also the sprites settled and the columns reached.
struct PpuSpriteFetches {
    uint32_t dots;
    unsigned settled;
    uint32_t touched;
};
inline PpuSpriteFetches ppu_sprite_fetch_dots(const uint8_t* xs, unsigned waiting, uint8_t scx, bool columns,
                                              uint32_t paid) {
    uint32_t dots = 0, touched = 0;
    unsigned settled = 0;
    unsigned first_key[32], first_p[32];
    for (; waiting; waiting &= waiting - 1) {
        const unsigned i = static_cast<unsigned>(__builtin_ctz(waiting));
        const int x = xs[i];
        if (x > 167) continue;
        settled |= 1u << i;
        dots += 6;
        const unsigned key = static_cast<unsigned>(x - 8 > 0 ? x - 8 : 0) << 4 | i;
        const unsigned p = (x - 8 + scx) & 0xFF, column = p >> 3;
        if (!(touched & (1u << column)) || key < first_key[column]) {
            first_key[column] = key;
            first_p[column] = p;
        }
        touched |= 1u << column;
    }
    if (columns) {
        for (uint32_t paying = touched & ~paid; paying; paying &= paying - 1) {
            const unsigned p = first_p[__builtin_ctz(paying)];
            if ((p & 7) <= 4) dots += 5 - (p & 7);
        }
    }
    return {dots, settled, touched};
}

// The OAM entries that cover line `ly` (Y - 16 <= LY < Y - 16 + height, as
// one unsigned range test), one bit each, without a branch per entry.
__attribute__((always_inline)) inline uint64_t ppu_oam_line_hits(const uint8_t* oam, int ly, unsigned height) {
    uint64_t hits = 0;
#if defined(__SSE2__)
    if (ly + 16 < 256) {
        // The forty Y bytes gathered into three vectors; with LY + 16 below
        // 256 the same range test holds in bytes (Y above LY + 16 wraps to
        // at least 17).
        const __m128i low_byte = _mm_set1_epi32(0xFF);
        __m128i words[5];
        for (unsigned k = 0; k < 5; ++k) {
            const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(oam + 32 * k)), low_byte);
            const __m128i b =
                _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(oam + 32 * k + 16)), low_byte);
            words[k] = _mm_packs_epi32(a, b);
        }
        const __m128i ys[3] = {_mm_packus_epi16(words[0], words[1]), _mm_packus_epi16(words[2], words[3]),
                               _mm_packus_epi16(words[4], _mm_setzero_si128())};
        const __m128i base = _mm_set1_epi8(static_cast<char>(ly + 16));
        const __m128i last = _mm_set1_epi8(static_cast<char>(height - 1));
        uint64_t masks[3];
        for (unsigned k = 0; k < 3; ++k) {
            const __m128i d = _mm_sub_epi8(base, ys[k]);
            masks[k] = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, last), d)));
        }
        return masks[0] | masks[1] << 16 | (masks[2] & 0xFF) << 32;
    }
#endif
    for (unsigned i = 0; i < 40; ++i)
        hits |= static_cast<uint64_t>(static_cast<unsigned>(ly + 16 - oam[i * 4]) < height) << i;
    return hits;
}

// The forty Y bytes of OAM, gathered once for a catch-up that may start
// drawing on several lines: nothing writes OAM while one runs.
struct PpuOamYs {
    alignas(16) uint8_t y[48];
};
inline void ppu_oam_gather_ys(const uint8_t* oam, PpuOamYs& ys) {
#if defined(__SSE2__)
    const __m128i low_byte = _mm_set1_epi32(0xFF);
    __m128i words[5];
    for (unsigned k = 0; k < 5; ++k) {
        const __m128i a = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(oam + 32 * k)), low_byte);
        const __m128i b = _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(oam + 32 * k + 16)), low_byte);
        words[k] = _mm_packs_epi32(a, b);
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(ys.y), _mm_packus_epi16(words[0], words[1]));
    _mm_store_si128(reinterpret_cast<__m128i*>(ys.y + 16), _mm_packus_epi16(words[2], words[3]));
    _mm_store_si128(reinterpret_cast<__m128i*>(ys.y + 32), _mm_packus_epi16(words[4], _mm_setzero_si128()));
#else
    for (unsigned i = 0; i < 48; ++i) ys.y[i] = i < 40 ? oam[i * 4] : 0;
#endif
}
// The lines [*lo, *hi) outside which no entry of height `height` covers a
// visible line: from the least to the greatest Y of the entries that cover
// any (Y from 17 - height to 159). Empty (lo >= hi) when none does.
inline void ppu_oam_ys_span(const PpuOamYs& ys, unsigned height, int* lo, int* hi) {
    unsigned least = 255, greatest = 0;
#if defined(__SSE2__)
    const __m128i from = _mm_set1_epi8(static_cast<char>(17 - height));
    const __m128i range = _mm_set1_epi8(static_cast<char>(142 + height));
    __m128i mn = _mm_set1_epi8(-1), mx = _mm_setzero_si128();
    for (unsigned k = 0; k < 3; ++k) {
        const __m128i y = _mm_load_si128(reinterpret_cast<const __m128i*>(ys.y + 16 * k));
        const __m128i d = _mm_sub_epi8(y, from);
        const __m128i on = _mm_cmpeq_epi8(_mm_min_epu8(d, range), d);
        mn = _mm_min_epu8(mn, _mm_or_si128(y, _mm_andnot_si128(on, _mm_set1_epi8(-1))));
        mx = _mm_max_epu8(mx, _mm_and_si128(y, on));
    }
    mn = _mm_min_epu8(mn, _mm_unpackhi_epi64(mn, mn));
    mx = _mm_max_epu8(mx, _mm_unpackhi_epi64(mx, mx));
    // Eight lanes left: fold them by halves.
    mn = _mm_min_epu8(mn, _mm_srli_epi64(mn, 32));
    mn = _mm_min_epu8(mn, _mm_srli_epi64(mn, 16));
    mn = _mm_min_epu8(mn, _mm_srli_epi64(mn, 8));
    mx = _mm_max_epu8(mx, _mm_srli_epi64(mx, 32));
    mx = _mm_max_epu8(mx, _mm_srli_epi64(mx, 16));
    mx = _mm_max_epu8(mx, _mm_srli_epi64(mx, 8));
    least = static_cast<unsigned>(_mm_cvtsi128_si32(mn)) & 0xFF;
    greatest = static_cast<unsigned>(_mm_cvtsi128_si32(mx)) & 0xFF;
#else
    for (unsigned i = 0; i < 40; ++i) {
        const unsigned y = ys.y[i];
        if (y + height < 17 || y > 159) continue;
        if (y < least) least = y;
        if (y > greatest) greatest = y;
    }
#endif
    if (least > greatest) {
        *lo = 0;
        *hi = 0;
        return;
    }
    *lo = static_cast<int>(least) - 16;
    *hi = static_cast<int>(greatest) - 16 + static_cast<int>(height);
}
// ppu_oam_line_hits from the gathered bytes.
__attribute__((always_inline)) inline uint64_t ppu_oam_ys_hits(const PpuOamYs& ys, int ly, unsigned height) {
#if defined(__SSE2__)
    if (ly + 16 < 256) {
        const __m128i base = _mm_set1_epi8(static_cast<char>(ly + 16));
        const __m128i last = _mm_set1_epi8(static_cast<char>(height - 1));
        uint64_t masks[3];
        for (unsigned k = 0; k < 3; ++k) {
            const __m128i d = _mm_sub_epi8(base, _mm_load_si128(reinterpret_cast<const __m128i*>(ys.y + 16 * k)));
            masks[k] = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_min_epu8(d, last), d)));
        }
        return masks[0] | masks[1] << 16 | (masks[2] & 0xFF) << 32;
    }
#endif
    uint64_t hits = 0;
    for (unsigned i = 0; i < 40; ++i)
        hits |= static_cast<uint64_t>(static_cast<unsigned>(ly + 16 - ys.y[i]) < height) << i;
    return hits;
}
