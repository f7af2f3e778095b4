// The LCD unit's dot clock: the four modes, LY and the STAT conditions they
// drive, and the drawing dots that feed the pixel pipeline.
#include "lcd/ppu.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lcd/ppu_internal.h"
#include "lcd/ppu_pixels.h"
#include "runtime/dma.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"

namespace {

constexpr int kIoIf = 0x0F;
constexpr int kOamScanDots = 80;
constexpr int kLineDots = 456;
constexpr int kStartupDrawDot = 79;

// LCDC, SCY, SCX, BGP, OBP0, OBP1, WY, WX as drawing starts: two words of
// the record (bytes 0, 2, 3 and 8-12), little-endian.
inline void latch_registers(GBPpu* ppu) {
    static_assert(offsetof(GBPpu, scy) == 2 && offsetof(GBPpu, scx) == 3 && offsetof(GBPpu, bgp) == 8 &&
                  offsetof(GBPpu, wx) == 12);
    uint64_t front, back;
    std::memcpy(&front, ppu, 8);
    std::memcpy(&back, reinterpret_cast<const uint8_t*>(ppu) + 8, 8);
    const uint64_t latch = (front & 0xFF) | ((front >> 8) & 0xFFFF00) | back << 24;
    std::memcpy(ppu->mode3_latch, &latch, sizeof latch);
}

// The first ten entries of `hits` (in OAM order) become the line's selection.
inline unsigned select_sprites(GBPpu* ppu, const uint8_t* oam, uint64_t hits) {
    unsigned count = 0;
    for (; hits && count < 10; hits &= hits - 1, ++count) {
        const unsigned i = static_cast<unsigned>(__builtin_ctzll(hits));
        ppu->sprite_oam_index[count] = static_cast<uint8_t>(i);
        ppu->sprite_y[count] = oam[i * 4];
        ppu->sprite_x[count] = oam[i * 4 + 1];
    }
    ppu->sprites = static_cast<uint8_t>(count);
    return count;
}

// The STAT line through a run of checks: a rise raises the request.
struct StatLine {
    unsigned enables, state;
    bool raised = false;
    void check(unsigned conditions) {
        const unsigned active = conditions & enables;
        if (active && !state) raised = true;
        state = active ? 1u : 0u;
    }
};

// The record as the end of `length` dots of a line's drawing leaves it.
inline void leave_drawing(GBPpu* ppu, uint32_t length, bool y_matched, bool window) {
    ppu->mode3_dots = static_cast<uint16_t>(length);
    ppu->hblank_dots = static_cast<uint16_t>(376 - length);
    ppu->pixel_x = GB_LCD_WIDTH;
    ppu->mode3_delay = 0;
    ppu->fetch_delay = 0;
    ppu->window_y_matched = y_matched;
    ppu->window_on_line = window;
}

// STAT and LY put out once, with the request a run of checks raised.
inline void put_out(GBContext* ctx, uint8_t stat, uint8_t ly, bool raised) {
    uint8_t* io = ctx->io;
    io[0x41] = stat;
    io[0x44] = ly;
    if (raised) io[kIoIf] = static_cast<uint8_t>(io[kIoIf] | 0x02);
}

void start_drawing(GBPpu* ppu, GBContext* ctx, const PpuOamYs* ys) {
    latch_registers(ppu);

    const unsigned height = (ppu->lcdc & 0x04) ? 16 : 8;
    ppu->sprite_height = static_cast<uint8_t>(height);
    // Which entries cover LY; then the first ten of them.
    const uint8_t* oam = ctx->oam;
    select_sprites(ppu, oam, ys ? ppu_oam_ys_hits(*ys, ppu->ly, height) : ppu_oam_line_hits(oam, ppu->ly, height));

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

// `Traced`: an LCD trace may be on (the shortcuts below run without one).
template <bool Traced = true>
void end_drawing(GBPpu* ppu, GBContext* ctx) {
    ppu->mode3_dots = static_cast<uint16_t>(ppu->mode_cycles);
    const int line_rest = ppu->startup == 2 ? 373 : 376;
    const int hblank = line_rest - static_cast<int>(ppu->mode_cycles);
    ppu->hblank_dots = static_cast<uint16_t>(hblank > 0 ? hblank : 0);
    if (ppu->startup == 2) ppu->startup = 3;
    if (ppu->window_on_line) ++ppu->window_line;
    if (Traced && ctx->ppu_trace_file) {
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
    ppu_stat_update(ppu, ctx);
    if (Traced)
        ppu_stat_check(ppu, ctx, "draw->hblank");
    else
        ppu_stat_check_untraced(ppu, ctx);
    // Only an HBlank transfer under way has a block to move here.
    if (ctx->hdma.hblank_mode) zorv_hdma_hblank(ctx);
}

// Dots the sprites reaching this pixel cost; marks them settled.
int sprite_penalty(GBPpu* ppu, PpuFlavour flavour) {
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    const bool counted = flavour == PpuFlavour::CgbNative || (ppu->lcdc & 0x02);
    int penalty = 0;
    for (unsigned waiting = ((1u << count) - 1) & ~static_cast<unsigned>(ppu->sprite_fetched); waiting;
         waiting &= waiting - 1) {
        const unsigned i = static_cast<unsigned>(__builtin_ctz(waiting));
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

// The next drawing position at or after `x` (at most 159) where a selected
// sprite not yet settled is reached (161 when none).
inline int next_sprite_point(const GBPpu* ppu, int x) {
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    const unsigned waiting = ((1u << count) - 1) & ~static_cast<unsigned>(ppu->sprite_fetched);
    if (!waiting) return GB_LCD_WIDTH + 1;
#if defined(__SSE2__)
    // One lane per selected sprite (the bytes after `sprite_x` are more of
    // the record, masked off): the ten need no loop.
    const __m128i bit = _mm_set_epi8(-128, 64, 32, 16, 8, 4, 2, 1, -128, 64, 32, 16, 8, 4, 2, 1);
    const __m128i spread = _mm_set_epi64x(static_cast<long long>((waiting >> 8) * 0x0101010101010101ull),
                                          static_cast<long long>((waiting & 0xFF) * 0x0101010101010101ull));
    const __m128i sx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ppu->sprite_x));
    const __m128i at = _mm_subs_epu8(sx, _mm_set1_epi8(8));
    __m128i keep = _mm_cmpeq_epi8(_mm_and_si128(spread, bit), bit);
    keep = _mm_and_si128(keep, _mm_cmpeq_epi8(_mm_min_epu8(sx, _mm_set1_epi8(static_cast<char>(167))), sx));
    keep = _mm_and_si128(keep, _mm_cmpeq_epi8(_mm_max_epu8(at, _mm_set1_epi8(static_cast<char>(x))), at));
    __m128i v = _mm_or_si128(at, _mm_andnot_si128(keep, _mm_set1_epi8(-1)));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 8));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 4));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 2));
    v = _mm_min_epu8(v, _mm_srli_si128(v, 1));
    const int next = _mm_cvtsi128_si32(v) & 0xFF;
    return next == 0xFF ? GB_LCD_WIDTH + 1 : next;
#else
    int next = GB_LCD_WIDTH + 1;
    for (unsigned w = waiting; w; w &= w - 1) {
        const int sx = ppu->sprite_x[__builtin_ctz(w)];
        const int at = sx > 8 ? sx - 8 : 0;
        if (sx <= 167 && at >= x && at < next) next = at;
    }
    return next;
#endif
}

// How many of the next dots output one pixel each and nothing else: up to
// the window start, the next sprite to be settled, and the line's end.
// Needs `pixel_x` at most 159.
int plain_pixels_ahead(const GBPpu* ppu, PpuFlavour flavour, uint32_t dots) {
    const int x = ppu->pixel_x;
    int length = GB_LCD_WIDTH - x;
    if (static_cast<uint32_t>(length) > dots) length = static_cast<int>(dots);
    const int window_at = ppu_window_start_x(ppu, flavour);
    if (window_at >= x && window_at - x < length) length = window_at - x;
    if (ppu->sprites) {
        const int sprite_at = next_sprite_point(ppu, x);
        if (sprite_at - x < length) length = sprite_at - x;
    }
    return length;
}

// Pixels are put into the frame buffers late, in runs: while drawing,
// `mode3_dots` counts the pixels before `pixel_x` not yet drawn, all of them
// of the background or all of the window (the window start draws what came
// before it). Nothing they show can change meanwhile without a flush first:
// the registers flush on every write, the bus flushes (gb_sync) before it
// lets anything touch VRAM or OAM, and CPU writes to VRAM are refused during
// drawing. OAM DMA writes without the bus; while it runs, a line with sprites
// draws at the end of every catch-up instead (see pixels_wait).
template <PpuFlavour F>
void flush_pending(GBPpu* ppu, GBContext* ctx) {
    unsigned n = ppu->mode3_dots;
    ppu->mode3_dots = 0;
    if (n > ppu->pixel_x) n = ppu->pixel_x;
    if (!n || ppu->ly >= GB_LCD_HEIGHT || ppu->pixel_x > GB_LCD_WIDTH) return;
    const uint16_t x = ppu->pixel_x;
    const uint8_t wx = ppu->window_x;
    ppu->pixel_x = static_cast<uint16_t>(x - n);
    if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(wx - n);
    ppu_pixels::render_run<F>(ppu, ctx, static_cast<int>(n), true);
    ppu->pixel_x = x;
    ppu->window_x = wx;
}

void flush_pending(GBPpu* ppu, GBContext* ctx, PpuFlavour flavour) {
    switch (flavour) {
    case PpuFlavour::Dmg: flush_pending<PpuFlavour::Dmg>(ppu, ctx); break;
    case PpuFlavour::Compat: flush_pending<PpuFlavour::Compat>(ppu, ctx); break;
    default: flush_pending<PpuFlavour::CgbNative>(ppu, ctx); break;
    }
}

// Pixels passed may wait for a later flush, unless an LCD trace wants every
// dot drawn on its own or an OAM DMA may rewrite the sprites they show.
inline bool pixels_wait(const GBPpu* ppu, const GBContext* ctx) {
    return !ctx->ppu_trace_file && !(ppu->sprites && (ctx->dma.active | ctx->dma.pending));
}

// The usual drawing call: a few pixels with no delay, the window not
// starting, no sprite to settle and the line's last pixel (which ends
// drawing) not reached. Only counts them.
inline bool defer_plain_pixels(GBPpu* ppu, const GBContext* ctx, uint32_t dots) {
    const uint32_t x = ppu->pixel_x;
    if (ppu->mode3_delay || ppu->fetch_delay || ppu->visible_mode != 3 || x + dots > 159 ||
        ppu->ly >= GB_LCD_HEIGHT || ppu->mode3_dots > x || !pixels_wait(ppu, ctx))
        return false;
    // Conservative: LCDC bit 0 may still forbid the window on some flavours.
    if (!ppu->window_active && ppu->window_y_matched && (ppu->lcdc & 0x20) && ppu->wx <= 166) {
        const uint32_t start = ppu->wx < 7 ? 0 : ppu->wx - 7u;
        if (start >= x && start < x + dots) return false;
    }
    if (ppu->sprites && static_cast<uint32_t>(next_sprite_point(ppu, static_cast<int>(x))) < x + dots) return false;
    ppu->pixel_x = static_cast<uint16_t>(x + dots);
    if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(ppu->window_x + dots);
    ppu->mode_cycles += dots;
    ppu->mode3_dots = static_cast<uint16_t>(ppu->mode3_dots + dots);
    return true;
}

// A call inside the delay before the first pixel or a sprite's or the
// window's fetch: only counts.
inline bool count_delay(GBPpu* ppu, const GBContext* ctx, uint32_t dots) {
    const uint32_t before = ppu->mode3_delay;
    if (ppu->visible_mode != 3 || before + ppu->fetch_delay < dots || (ppu->mode3_dots && !pixels_wait(ppu, ctx)))
        return false;
    const uint32_t first = dots < before ? dots : before;
    ppu->mode3_delay = static_cast<uint8_t>(before - first);
    ppu->fetch_delay = static_cast<uint8_t>(ppu->fetch_delay - (dots - first));
    ppu->mode_cycles += dots;
    return true;
}

// Drawing. Returns the dots used; stops at the end of the line's drawing.
// Pixels only count here; they are drawn by the flushes.
template <PpuFlavour F>
uint32_t run_drawing(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    constexpr PpuFlavour flavour = F;
    uint32_t used = 0;
    bool ended = false;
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
                ppu_stat_update(ppu, ctx);
            }
            continue;
        }
        // Plain pixels to the line's end take the end of drawing with them:
        // the last one's dot meets nothing else.
        if (ppu->visible_mode == 3 && ppu->pixel_x <= 159 && ppu->mode3_dots <= ppu->pixel_x) {
            const int length = plain_pixels_ahead(ppu, flavour, left);
            if (length >= 1) {
                ppu->pixel_x = static_cast<uint16_t>(ppu->pixel_x + length);
                if (ppu->window_active) ppu->window_x = static_cast<uint8_t>(ppu->window_x + length);
                ppu->mode_cycles += static_cast<uint32_t>(length);
                ppu->mode3_dots = static_cast<uint16_t>(ppu->mode3_dots + length);
                used += static_cast<uint32_t>(length);
                ended = ppu->pixel_x >= GB_LCD_WIDTH;
                if (ended) break;
                continue;
            }
        }

        ++used;
        ++ppu->mode_cycles;
        if (ppu->visible_mode != 3 && ppu->mode_cycles >= 3) {
            ppu->visible_mode = 3;
            ppu_stat_update(ppu, ctx);
        }
        if (ppu_window_start_x(ppu, flavour) == ppu->pixel_x) {
            flush_pending<F>(ppu, ctx);
            ppu->window_active = 1;
            ppu->window_on_line = 1;
            ppu->window_triggered = 1;
            ppu->window_x = static_cast<uint8_t>(ppu->wx < 7 ? 7 - ppu->wx : 0);
            ppu->fetch_delay = static_cast<uint8_t>(ppu_window_fetch_dots(ppu->wx, ppu->scx));
            continue;
        }
        if (ppu->sprites) {
            const int penalty = sprite_penalty(ppu, flavour);
            if (penalty) {
                ppu->fetch_delay = static_cast<uint8_t>(penalty - 1);
                continue;
            }
        }
        if (ppu->mode3_dots > ppu->pixel_x) flush_pending<F>(ppu, ctx); // only a loaded image owes more
        ++ppu->pixel_x;
        ++ppu->mode3_dots;
        if (ppu->window_active) ++ppu->window_x;
        ended = ppu->pixel_x >= GB_LCD_WIDTH;
        if (ended) break;
    }
    if (ended) {
        flush_pending<F>(ppu, ctx);
        end_drawing(ppu, ctx);
    } else if (!pixels_wait(ppu, ctx)) {
        flush_pending<F>(ppu, ctx);
    }
    return used;
}

uint32_t run_drawing(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    switch (ppu_flavour(ctx)) {
    case PpuFlavour::Dmg: return run_drawing<PpuFlavour::Dmg>(ppu, ctx, dots);
    case PpuFlavour::Compat: return run_drawing<PpuFlavour::Compat>(ppu, ctx, dots);
    default: return run_drawing<PpuFlavour::CgbNative>(ppu, ctx, dots);
    }
}

inline int min_dots(uint32_t available, int64_t wanted) {
    if (wanted <= 0) return 0;
    return available < wanted ? static_cast<int>(available) : static_cast<int>(wanted);
}

uint32_t run_oam_scan(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    const uint32_t at = ppu->mode_cycles;
    const uint8_t shown = ppu->visible_mode;
    if (shown == 0 && at < 4) {
        if (ppu->irq_mode != 2) {
            const int n = min_dots(dots, 3 - static_cast<int64_t>(ppu->mode_cycles));
            ppu->mode_cycles += n;
            if (ppu->mode_cycles < 3) return n;
            ppu->irq_mode = 2;
            ppu_stat_check(ppu, ctx, "oam-irq-early");
            return n;
        }
        const int n = min_dots(dots, 4 - static_cast<int64_t>(ppu->mode_cycles));
        ppu->mode_cycles += n;
        if (ppu->mode_cycles >= 4) {
            ppu->visible_mode = 2;
            const bool matched = ppu->stat & 4;
            ppu_stat_update(ppu, ctx);
            // The coincidence held back since the line began shows now, and
            // is seen now: a raster handler's writes must land before drawing.
            if (!matched && (ppu->stat & 4)) ppu_stat_check(ppu, ctx, "lyc-dot4");
        }
        return n;
    }
    const int n = min_dots(dots, kOamScanDots - static_cast<int64_t>(ppu->mode_cycles));
    ppu->mode_cycles += n;
    if (ppu->mode_cycles < kOamScanDots) return n;
    ppu->mode = 3;
    ppu->irq_mode = 3;
    start_drawing(ppu, ctx, nullptr);
    ppu_stat_update(ppu, ctx);
    ppu_stat_check(ppu, ctx, "oam->draw");
    return n;
}

uint32_t run_hblank(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    // Fields read into locals first: one wide load over fields stored
    // separately a moment ago stalls on every call.
    const int64_t at = ppu->mode_cycles;
    const uint8_t shown = ppu->visible_mode;
    // Lines without sprites show mode 3 for one dot into HBlank.
    if (shown == 3 && at == 0) {
        ppu->mode_cycles = 1;
        ppu->visible_mode = 0;
        ppu_stat_update(ppu, ctx);
        // The dots after it go on in the same call, as the next would take them.
        return dots > 1 ? 1 + run_hblank(ppu, ctx, dots - 1) : 1;
    }
    if (ppu->startup == 1) {
        const int n = min_dots(dots, kStartupDrawDot - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < kStartupDrawDot) return n;
        ppu->mode = 3;
        ppu->visible_mode = 3;
        ppu->irq_mode = 3;
        ppu->mode_cycles = 0;
        ppu->startup = 2;
        start_drawing(ppu, ctx, nullptr);
        ppu_stat_update(ppu, ctx);
        ppu_stat_check(ppu, ctx, "lcd-startup-draw");
        return n;
    }

    const int64_t end = ppu->hblank_dots;
    if (ppu->startup == 0 && ppu->scanline <= 142 && at < end - 1) {
        const int n = min_dots(dots, end - 1 - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < end - 1) return n;
        ppu->ly = static_cast<uint8_t>(ppu->scanline + 1);
        ppu_stat_update_deferring_lyc_rise(ppu, ctx);
        ppu->irq_mode = 2;
        ppu_stat_check(ppu, ctx, "oam-irq-early");
        return n;
    }
    if (ppu->scanline == 143 && ctx->config.model == 1 && end >= 4 && at < end - 4) {
        const int n = min_dots(dots, end - 4 - at);
        ppu->mode_cycles += n;
        if (ppu->mode_cycles < end - 4) return n;
        ppu->irq_mode = 2;
        ppu_stat_check(ppu, ctx, "vblank-oam-cgb-early");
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
        ppu_stat_update_deferring_lyc_rise(ppu, ctx);
        ppu_stat_check(ppu, ctx, "lcd-startup-line1");
    } else if (ppu->scanline == GB_LCD_HEIGHT) {
        ppu->mode = 1;
        ppu->visible_mode = 1;
        ppu->irq_mode = 1;
        ppu->vblank_oam_pulse = ctx->config.model == 1 ? 0 : 1;
        if (!ppu->frame_ready) {
            if (zorv_rgb_framebuffer_enabled == 1) {
                convert_to_rgb(ppu);
                zorv_note_write(ctx, GB_WRITE_RGB, 0, GB_LCD_PIXELS);
            }
            ppu->frame_ready = 1;
            ctx->frame_done = 1;
        }
        ctx->io[kIoIf] |= 0x01;
        ppu_stat_update(ppu, ctx);
        ppu_stat_check(ppu, ctx, "hblank->next");
        if (ppu->vblank_oam_pulse) {
            ppu->vblank_oam_pulse = 0;
            ppu_stat_check(ppu, ctx, "vblank-oam-dmg-end");
        }
    } else {
        ppu->mode = 2;
        ppu->visible_mode = 0;
        if (ppu->irq_mode != 2) ppu->irq_mode = 0;
        ppu_stat_update_deferring_lyc_rise(ppu, ctx);
        ppu_stat_check(ppu, ctx, "hblank->next");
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
        ppu_stat_update(ppu, ctx);
        ppu_stat_check(ppu, ctx, "ly153-dot4");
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
    ppu_stat_update(ppu, ctx);
    ppu_stat_check(ppu, ctx, "vblank->next");
    return n;
}

// The sprite fetches of a line drawn without a window start, as the dot loop
// settles them: the dots they add to the line's drawing. Leaves the fetch
// state as the line's end has it. Out of line: inlined, it slows the
// whole-line steps around it.
[[gnu::noinline]] uint32_t line_sprite_dots(GBPpu* ppu, PpuFlavour flavour) {
    const unsigned count = ppu->sprites < 10 ? ppu->sprites : 10;
    const unsigned waiting = ((1u << count) - 1) & ~static_cast<unsigned>(ppu->sprite_fetched);
    const PpuSpriteFetches f =
        ppu_sprite_fetch_dots(ppu->sprite_x, waiting, ppu->scx, true, static_cast<uint32_t>(ppu->penalty_tiles));
    ppu->sprite_fetched = static_cast<uint16_t>(ppu->sprite_fetched | f.settled);
    if (flavour != PpuFlavour::CgbNative && !(ppu->lcdc & 0x02)) return 0; // settled, not counted
    ppu->penalty_tiles |= f.touched;
    return f.dots;
}

// scan_and_draw_line's common case, a line drawn to its end with no dot
// loop, with the record's LCD state in locals as run_whole_lines keeps it:
// STAT, LY and IF are put out once. 0 where scan_and_draw_line must decide.
// A line's 160 pixels drawn at once. Where the window starts on the line
// (at `window_at`, from its own column `window_x`) its start takes a dot and
// its fetch, and the pixels on each side of it are drawn apart.
template <PpuFlavour F>
inline void draw_line_pixels(GBPpu* ppu, GBContext* ctx, bool window, unsigned window_at, uint8_t window_x) {
    if (!window) return ppu_pixels::render_run<F>(ppu, ctx, GB_LCD_WIDTH, true);
    if (window_at) ppu_pixels::render_run<F>(ppu, ctx, static_cast<int>(window_at), true);
    ppu->pixel_x = static_cast<uint16_t>(window_at);
    ppu->window_active = 1;
    ppu->window_x = window_x;
    ppu_pixels::render_run<F>(ppu, ctx, static_cast<int>(GB_LCD_WIDTH - window_at), true);
    ++ppu->window_line;
    ppu->window_triggered = 1;
}

template <PpuFlavour F>
uint32_t draw_line_at_once(GBPpu* ppu, GBContext* ctx, uint32_t dots, const PpuOamYs* ys) {
    const uint8_t lcdc = ppu->lcdc, scx = ppu->scx, wx = ppu->wx, ly = ppu->ly, lyc = ppu->lyc;
    const unsigned height = (lcdc & 0x04) ? 16 : 8;
    const uint64_t hits = ys ? ppu_oam_ys_hits(*ys, ly, height) : ppu_oam_line_hits(ctx->oam, ly, height);
    const bool y_matched = ppu->window_y_matched || ly == ppu->wy;
    const bool starts = (lcdc & 0x20) && (F == PpuFlavour::CgbNative || (lcdc & 0x01)) && wx <= 166 && y_matched;
    if (hits && (starts || (ctx->dma.active | ctx->dma.pending))) return 0;
    const uint32_t delay = (scx & 7u) + 12;
    const unsigned window_at = wx < 7 ? 0 : wx - 7u;
    const uint8_t window_x = static_cast<uint8_t>(wx < 7 ? 7 - wx : 0);
    uint32_t length = delay + GB_LCD_WIDTH + (starts ? 1 + ppu_window_fetch_dots(wx, scx) : 0);
    if (dots < kOamScanDots + length) return 0;
    // The selection as start_drawing makes it (scan_and_draw_line makes it
    // again where this gives up).
    const unsigned count = select_sprites(ppu, ctx->oam, hits);
    ppu->sprite_height = static_cast<uint8_t>(height);
    ppu->sprite_fetched = 0;
    ppu->penalty_tiles = 0;
    if (count) {
        length += line_sprite_dots(ppu, F);
        if (dots < kOamScanDots + length) return 0;
    }

    // Dot 4 shows LY=LYC; dot 80 starts drawing; its end is HBlank.
    const unsigned pulse = ppu->vblank_oam_pulse ? 4u : 0u;
    StatLine irq{(ppu->stat >> 3) & 0x0Fu, ppu->stat_irq_state};
    const bool coincident = ly == lyc;
    const unsigned lyc_condition = coincident ? 8u : 0u;
    uint8_t stat = ppu->stat;
    if (!(stat & 4) && coincident) irq.check(4u | 8u);
    irq.check(pulse | lyc_condition);
    irq.check(1u | pulse | lyc_condition);

    latch_registers(ppu);
    ppu->pixel_x = 0;
    ppu->window_active = 0;
    ppu->window_x = 0;
    draw_line_pixels<F>(ppu, ctx, starts, window_at, window_x);
    if (starts) ppu->window_x = static_cast<uint8_t>(window_x + GB_LCD_WIDTH - window_at);
    // Without sprites STAT keeps showing mode 3 for one more dot.
    const uint8_t shown = count ? 0 : 3;
    stat = static_cast<uint8_t>((stat & 0xF8) | shown | (coincident ? 4 : 0));
    ppu->stat = stat;
    ppu->stat_irq_state = static_cast<uint8_t>(irq.state);
    ppu->mode = 0;
    ppu->visible_mode = shown;
    ppu->irq_mode = 0;
    ppu->mode_cycles = 0;
    leave_drawing(ppu, length, y_matched, starts);
    put_out(ctx, stat, ly, irq.raised);
    // Only an HBlank transfer under way has a block to move here.
    if (ctx->hdma.hblank_mode) zorv_hdma_hblank(ctx);
    return kOamScanDots + length;
}

// A catch-up that covers a whole OAM scan and drawing of a line takes it in
// one go: the same events in the same order as the dot loop meets them,
// without the loop. Drawing is then the delay before the first pixel, a
// pixel a dot and the sprites' fetches or (on a line without sprites) the
// window's start, with nothing seen outside before its end. Returns the dots used, 0 where it does not apply.
// Not with an LCD trace, whose machine is what the shortcuts are held
// against. A call that ends inside the line still takes the scan in one
// step: its only events are dots 4 and 80.
uint32_t scan_and_draw_line(GBPpu* ppu, GBContext* ctx, uint32_t dots, const PpuOamYs* ys) {
    if (ppu->mode_cycles != 0 || ppu->visible_mode != 0 || ppu->irq_mode != 2 || ppu->startup != 0 ||
        ctx->ppu_trace_file || dots < kOamScanDots)
        return 0;
    if (dots >= kOamScanDots + 12 + GB_LCD_WIDTH) {
        uint32_t used;
        switch (ppu_flavour(ctx)) {
        case PpuFlavour::Dmg: used = draw_line_at_once<PpuFlavour::Dmg>(ppu, ctx, dots, ys); break;
        case PpuFlavour::Compat: used = draw_line_at_once<PpuFlavour::Compat>(ppu, ctx, dots, ys); break;
        default: used = draw_line_at_once<PpuFlavour::CgbNative>(ppu, ctx, dots, ys); break;
        }
        if (used) return used;
    }
    // Dot 4: STAT shows mode 2, with a coincidence held back since the line began.
    ppu->visible_mode = 2;
    const bool matched = ppu->stat & 4;
    ppu_stat_update(ppu, ctx);
    if (!matched && (ppu->stat & 4)) ppu_stat_check_untraced(ppu, ctx);
    // Dot 80: drawing begins (STAT reads as it did since dot 4).
    ppu->mode = 3;
    ppu->irq_mode = 3;
    start_drawing(ppu, ctx, ys);
    ppu_stat_check_untraced(ppu, ctx);
    const PpuFlavour flavour = ppu_flavour(ctx);
    const uint32_t delay = ppu->mode3_delay;
    const int window_at = ppu_window_start_x(ppu, flavour);
    if (window_at >= 0) {
        // On a line without sprites the window's start takes a dot and its
        // fetch; the pixels on each side of it are drawn apart.
        const uint8_t wx = ppu->wx;
        const uint32_t length = delay + GB_LCD_WIDTH + 1 + ppu_window_fetch_dots(wx, ppu->scx);
        if (ppu->sprites || ppu->fetch_delay || dots < kOamScanDots + length) return kOamScanDots;
        ppu->mode3_delay = 0;
        ppu->visible_mode = 3;
        ppu->pixel_x = static_cast<uint16_t>(window_at);
        ppu->mode3_dots = static_cast<uint16_t>(window_at);
        flush_pending(ppu, ctx, flavour);
        const uint8_t window_x = static_cast<uint8_t>(wx < 7 ? 7 - wx : 0);
        ppu->window_active = 1;
        ppu->window_on_line = 1;
        ppu->window_triggered = 1;
        ppu->pixel_x = GB_LCD_WIDTH;
        ppu->window_x = static_cast<uint8_t>(window_x + GB_LCD_WIDTH - window_at);
        ppu->mode_cycles = length;
        ppu->mode3_dots = static_cast<uint16_t>(GB_LCD_WIDTH - window_at);
        flush_pending(ppu, ctx, flavour);
        end_drawing<false>(ppu, ctx);
        return kOamScanDots + length;
    }
    if (ppu->fetch_delay || (ppu->sprites && (ctx->dma.active | ctx->dma.pending)) ||
        dots < kOamScanDots + delay + GB_LCD_WIDTH)
        return kOamScanDots; // the dot loop draws this one
    uint32_t length = delay + GB_LCD_WIDTH;
    if (ppu->sprites) {
        const uint16_t fetched = ppu->sprite_fetched;
        const uint64_t tiles = ppu->penalty_tiles;
        length += line_sprite_dots(ppu, flavour);
        if (dots < kOamScanDots + length) {
            ppu->sprite_fetched = fetched;
            ppu->penalty_tiles = tiles;
            return kOamScanDots;
        }
    }
    // STAT shows mode 3 from the delay's third dot on (what the end of
    // drawing shows next is all that is seen); the pixels are drawn at the
    // end, as they would have waited for it.
    ppu->mode3_delay = 0;
    ppu->visible_mode = 3;
    ppu->pixel_x = GB_LCD_WIDTH;
    ppu->mode_cycles = length;
    ppu->mode3_dots = GB_LCD_WIDTH;
    flush_pending(ppu, ctx, flavour);
    end_drawing<false>(ppu, ctx);
    return kOamScanDots + length;
}

// The same for the HBlank (or its rest) after such a line on lines 0-142, to
// the start of the next line's OAM scan.
uint32_t hblank_of_line(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    const uint32_t end = ppu->hblank_dots, at = ppu->mode_cycles;
    if (uint64_t{at} + dots < end || at + 3 > end || ppu->startup != 0 || ppu->scanline > 142 || ctx->ppu_trace_file)
        return 0;
    // Dot 1 of a line without sprites: STAT shows mode 0, with the
    // coincidence of this LY (seen by nothing but the next step, which
    // holds back a rise).
    bool matched = ppu->stat & 4;
    if (ppu->visible_mode == 3 && at == 0) {
        ppu->visible_mode = 0;
        matched = ppu->ly == ppu->lyc;
    }
    // The dot before the end: LY moves on and the OAM source rises early.
    ppu->ly = static_cast<uint8_t>(ppu->scanline + 1);
    ppu_stat_update_holding_lyc_rise(ppu, ctx, matched);
    ppu->irq_mode = 2;
    ppu_stat_check_untraced(ppu, ctx);
    // The end: the next line's OAM scan. LY and the STAT sources are those
    // of the dot before, and so is the mode shown unless an image left
    // another: STAT and its line stay.
    ppu->mode_cycles = 0;
    ppu->scanline = static_cast<uint8_t>(ppu->scanline + 1);
    ppu->mode = 2;
    if (ppu->visible_mode != 0) {
        ppu->visible_mode = 0;
        ppu_stat_update_deferring_lyc_rise(ppu, ctx);
        ppu_stat_check_untraced(ppu, ctx);
    }
    return end - at;
}

// Whole visible lines (0-142) from the start of their OAM scan to the start
// of the next, as scan_and_draw_line and hblank_of_line take them, with the
// window starting at most on lines without sprites: the record's LCD state
// in locals, since each byte put into the I/O mirror makes the compiler load
// the record again. Nothing outside sees the unit between two of its dots,
// so STAT, LY and IF are put out once. Returns the dots used, a multiple of
// a line; stops at the first line the dot loop must take.
template <PpuFlavour F>
uint32_t run_whole_lines(GBPpu* ppu, GBContext* ctx, uint32_t dots, const PpuOamYs* ys) {
    unsigned line = ppu->scanline;
    if (ppu->mode_cycles != 0 || ppu->visible_mode != 0 || ppu->irq_mode != 2 || ppu->startup != 0 ||
        ppu->ly != line || line > GB_LCD_HEIGHT - 2 || dots < kLineDots || ctx->ppu_trace_file ||
        ctx->hdma.hblank_mode)
        return 0;
    const uint8_t lcdc = ppu->lcdc, scx = ppu->scx, wx = ppu->wx, wy = ppu->wy, lyc = ppu->lyc;
    const unsigned pulse = ppu->vblank_oam_pulse ? 4u : 0u;
    const unsigned height = (lcdc & 0x04) ? 16 : 8;
    const bool window_allowed = (lcdc & 0x20) && (F == PpuFlavour::CgbNative || (lcdc & 0x01)) && wx <= 166;
    const unsigned window_at = wx < 7 ? 0 : wx - 7u;
    const uint32_t delay = (scx & 7u) + 12;
    const bool dma = ctx->dma.active | ctx->dma.pending;
    const uint8_t* oam = ctx->oam;

    uint8_t stat = ppu->stat;
    StatLine irq{(stat >> 3) & 0x0Fu, ppu->stat_irq_state};
    bool y_matched = ppu->window_y_matched;
    uint16_t fetched = 0;
    uint64_t tiles = 0;
    bool window = false;
    const uint8_t window_x = static_cast<uint8_t>(wx < 7 ? 7 - wx : 0);
    // The sprites of the line before: the same entries cover the same
    // columns (OAM, SCX and LCDC stay through the call).
    uint64_t last_hits = ~uint64_t{0}; // no line's hits have bit 63
    unsigned count = 0;
    uint32_t sprite_extra = 0;

    // Dot 4 shows LY=LYC; dot 80 starts drawing; its end is HBlank; the dot
    // before the line's end moves LY on, holding back its coincidence, and
    // raises the OAM source early. Kept only if the first line is drawn.
    const unsigned first = line;
    {
        const bool coincident = line == lyc;
        const unsigned lyc_condition = coincident ? 8u : 0u;
        if (!(stat & 4) && coincident) irq.check(4u | 8u);
        irq.check(pulse | lyc_condition);
        irq.check(1u | pulse | lyc_condition);
        irq.check(4u);
        stat &= 0xF8;
    }
    const unsigned last = std::min<unsigned>(GB_LCD_HEIGHT - 2u, line + dots / kLineDots - 1u);
    // Lines outside the span of the entries on the screen have none to select.
    // A call of a line or two gains nothing from it.
    int sprite_lo = 0, sprite_hi = GB_LCD_HEIGHT;
    if (ys && last > line + 1) ppu_oam_ys_span(*ys, height, &sprite_lo, &sprite_hi);
    for (; line <= last; ++line) {
        const bool may_hit = static_cast<int>(line) >= sprite_lo && static_cast<int>(line) < sprite_hi;
        const uint64_t hits = !may_hit ? 0
                              : ys     ? ppu_oam_ys_hits(*ys, static_cast<int>(line), height)
                                       : ppu_oam_line_hits(oam, static_cast<int>(line), height);
        const bool matched_now = y_matched || line == wy;
        const bool starts = window_allowed && matched_now;
        if (hits && (dma || starts)) break;
        y_matched = matched_now;
        window = starts;

        ppu->ly = static_cast<uint8_t>(line);
        ppu->scanline = static_cast<uint8_t>(line);
        ppu->pixel_x = 0;
        ppu->window_active = 0;
        ppu->window_x = 0;
        if (hits != last_hits) {
            count = select_sprites(ppu, oam, hits);
            ppu->sprite_height = static_cast<uint8_t>(height);
            fetched = 0;
            tiles = 0;
            sprite_extra = 0;
            if (count) {
                ppu->sprite_fetched = 0;
                ppu->penalty_tiles = 0;
                sprite_extra = line_sprite_dots(ppu, F);
                fetched = ppu->sprite_fetched;
                tiles = ppu->penalty_tiles;
            }
            last_hits = hits;
        }
        draw_line_pixels<F>(ppu, ctx, window, window_at, window_x);
    }
    // After a line LY=LYC is shown clear and the line's state is that of the
    // OAM source alone, so each line after the first raises as its kind
    // (coincident or not) does from there.
    const unsigned settled_lines = line > first ? line - first - 1 : 0;
    if (settled_lines && irq.enables) {
        const bool before = irq.raised;
        irq.raised = false;
        irq.check(pulse);
        irq.check(1u | pulse);
        irq.check(4u);
        const bool raise_plain = irq.raised;
        irq.raised = false;
        irq.check(4u | 8u);
        irq.check(pulse | 8u);
        irq.check(1u | pulse | 8u);
        irq.check(4u);
        const bool raise_coincident = irq.raised;
        const bool lyc_inside = lyc > first && lyc < line;
        irq.raised = before || (lyc_inside && raise_coincident) ||
                     (settled_lines > (lyc_inside ? 1u : 0u) && raise_plain);
    }
    const uint32_t used = (line - first) * kLineDots;
    if (!used) return 0;
    const uint32_t length = delay + GB_LCD_WIDTH + (window ? 1 + ppu_window_fetch_dots(wx, scx) : sprite_extra);

    // The record as the last line left it.
    ppu->ly = static_cast<uint8_t>(line);
    ppu->scanline = static_cast<uint8_t>(line);
    ppu->stat = stat;
    ppu->stat_irq_state = static_cast<uint8_t>(irq.state);
    latch_registers(ppu);
    ppu->mode = 2;
    ppu->mode_cycles = 0;
    leave_drawing(ppu, length, y_matched, window);
    ppu->sprite_fetched = fetched;
    ppu->penalty_tiles = tiles;
    if (window) ppu->window_x = static_cast<uint8_t>(window_x + GB_LCD_WIDTH - window_at);
    put_out(ctx, stat, static_cast<uint8_t>(line), irq.raised);
    return used;
}

uint32_t run_whole_lines(GBPpu* ppu, GBContext* ctx, uint32_t dots, const PpuOamYs* ys) {
    switch (ppu_flavour(ctx)) {
    case PpuFlavour::Dmg: return run_whole_lines<PpuFlavour::Dmg>(ppu, ctx, dots, ys);
    case PpuFlavour::Compat: return run_whole_lines<PpuFlavour::Compat>(ppu, ctx, dots, ys);
    default: return run_whole_lines<PpuFlavour::CgbNative>(ppu, ctx, dots, ys);
    }
}

// Everything but the calls that only count dots.
[[gnu::noinline]] void tick_events(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    // Two lines ahead or more: the lines' sprite selections share one look
    // at OAM.
    PpuOamYs kept;
    const PpuOamYs* ys = nullptr;
    if (dots >= 2 * kLineDots) {
        ppu_oam_gather_ys(ctx->oam, kept);
        ys = &kept;
    }
    while (dots) {
        uint32_t used;
        switch (ppu->mode) {
        case 0:
            used = hblank_of_line(ppu, ctx, dots);
            if (!used) used = run_hblank(ppu, ctx, dots);
            break;
        case 1: used = run_vblank(ppu, ctx, dots); break;
        case 2:
            used = dots >= 2 * kLineDots ? run_whole_lines(ppu, ctx, dots, ys) : 0;
            if (!used) used = scan_and_draw_line(ppu, ctx, dots, ys);
            if (!used) used = run_oam_scan(ppu, ctx, dots);
            break;
        case 3: used = run_drawing(ppu, ctx, dots); break;
        default: return; // not a state the unit can run from
        }
        dots -= used;
    }
}

// The dot of HBlank's next event after dot `at` (the same events run_hblank
// meets), once STAT has stopped showing mode 3.
int64_t hblank_event_end(const GBPpu* ppu, const GBContext* ctx, int64_t at) {
    if (ppu->startup == 1) return kStartupDrawDot;
    const int64_t end = ppu->hblank_dots;
    if (ppu->startup == 0 && ppu->scanline <= 142 && at < end - 1) return end - 1;
    if (ppu->scanline == 143 && ctx->config.model == 1 && end >= 4 && at < end - 4) return end - 4;
    return end;
}

// The dots before the next event of HBlank.
int64_t hblank_quiet_end(const GBPpu* ppu, const GBContext* ctx) {
    const int64_t at = ppu->mode_cycles;
    if (ppu->visible_mode == 3 && at == 0) return 0;
    return hblank_event_end(ppu, ctx, at);
}

// Drawing dots that only count: the delay before the first pixel, or plain
// pixels (as defer_plain_pixels takes them) up to the window start, the next
// sprite to settle and short of the line's last pixel. None on a line whose
// sprites an OAM DMA may rewrite under the pixels (see ppu_flush_pixels).
GBLcdQuiet drawing_quiet(const GBPpu* ppu, const GBContext* ctx, int64_t* end) {
    const int64_t at = ppu->mode_cycles;
    *end = 0;
    if (ppu->fetch_delay) return GB_LCD_QUIET_NONE;
    if (ppu->mode3_delay) {
        if (ppu->mode3_dots) return GB_LCD_QUIET_NONE;
        *end = at + ppu->mode3_delay + 1;
        // STAT shows mode 3 from the third drawing dot on.
        if (ppu->visible_mode != 3 && *end > 3) *end = 3;
        return GB_LCD_QUIET_DELAY;
    }
    const int x = ppu->pixel_x;
    if (ppu->visible_mode != 3 || ppu->ly >= GB_LCD_HEIGHT || ppu->mode3_dots > x || x > 158) return GB_LCD_QUIET_NONE;
    int room = 159 - x;
    if (!ppu->window_active && ppu->window_y_matched && (ppu->lcdc & 0x20) && ppu->wx <= 166) {
        const int start = ppu->wx < 7 ? 0 : ppu->wx - 7;
        if (start >= x && start - x < room) room = start - x;
    }
    if (ppu->sprites) {
        if ((ppu->lcdc & 0x02) && (ctx->dma.active | ctx->dma.pending)) return GB_LCD_QUIET_NONE;
        const int sprite_at = next_sprite_point(ppu, x);
        if (sprite_at - x < room) room = sprite_at - x;
    }
    if (room <= 0) return GB_LCD_QUIET_NONE;
    *end = at + room + 1;
    return GB_LCD_QUIET_PIXELS;
}

// Where the unit's next event lies, for the time base (an LCD trace wants
// every catch-up, so it gets none).
void note_quiet(const GBPpu* ppu, GBContext* ctx) {
    GBLcdQuiet kind = GB_LCD_QUIET_COUNT;
    int64_t end = 0;
    const int64_t at = ppu->mode_cycles;
    if (ctx->ppu_trace_file) {
        kind = GB_LCD_QUIET_NONE;
    } else if (!(ppu->lcdc & 0x80)) {
        kind = GB_LCD_QUIET_OFF;
    } else {
        switch (ppu->mode) {
        case 0: end = hblank_quiet_end(ppu, ctx); break;
        case 1: end = (ppu->scanline >= 153 && at < 4) ? 4 : kLineDots; break;
        case 2: end = (ppu->visible_mode == 0 && at < 4) ? (ppu->irq_mode != 2 ? 3 : 4) : kOamScanDots; break;
        case 3: kind = drawing_quiet(ppu, ctx, &end); break;
        default: kind = GB_LCD_QUIET_NONE; break;
        }
    }
    ctx->lcd_quiet_kind = kind;
    ctx->lcd_quiet_end = end > 0 ? static_cast<uint32_t>(end) : 0;
}

void advance(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    if (!(ppu->lcdc & 0x80)) return;
    // Most calls are a few dots inside one mode with nothing falling due:
    // count them and leave. Every HBlank event lies at H - 4 or later, the
    // VBlank and OAM events before dot 4 or at the mode's end.
    const uint32_t at = ppu->mode_cycles;
    uint32_t quiet_until = 0;
    switch (ppu->mode) {
    case 0:
        if (at != 0 && ppu->startup == 0 && ppu->hblank_dots > 4) quiet_until = ppu->hblank_dots - 4u;
        break;
    case 1: quiet_until = at >= 4 ? kLineDots : 0; break;
    case 2: quiet_until = at >= 4 ? kOamScanDots : 0; break;
    case 3:
        if (ctx && (defer_plain_pixels(ppu, ctx, dots) || count_delay(ppu, ctx, dots))) return;
        break;
    default: return; // not a state the unit can run from
    }
    if (uint64_t{at} + dots < quiet_until) {
        ppu->mode_cycles = at + dots;
        return;
    }
    if (dots && ctx) tick_events(ppu, ctx, dots);
}

} // namespace

void ppu_tick(GBPpu* ppu, GBContext* ctx, uint32_t dots) {
    advance(ppu, ctx, dots);
    if (ctx) note_quiet(ppu, ctx);
}

uint32_t ppu_loud_dots(const GBPpu* ppu, const GBContext* ctx) {
    if (ctx->ppu_trace_file || !(ppu->lcdc & 0x80)) return 0;
    const uint32_t at = ppu->mode_cycles;
    if (!(ppu->stat & 0x78) && ppu->startup == 0 && ppu->scanline < GB_LCD_HEIGHT && ppu->mode != 1 &&
        ppu->mode <= 3) {
        // No STAT interrupt source is enabled: the STAT checks of the visible
        // lines raise nothing, and what is seen is VBlank and, with an HBlank
        // HDMA under way, the end of each line's drawing (a block may start
        // there; starting a transfer drops the span). Lower
        // bounds: OAM scan 80 dots, drawing and HBlank together at least 373,
        // drawing at least 160 (one pixel a dot at most).
        const uint32_t scan_rest = at < kOamScanDots ? kOamScanDots - at : 0;
        const uint32_t hblank_rest = ppu->hblank_dots > at ? ppu->hblank_dots - at : 0;
        uint64_t line_rest = 0;
        switch (ppu->mode) {
        case 0: line_rest = hblank_rest; break;
        case 2: line_rest = scan_rest + 373u; break;
        default: line_rest = at < 373 ? 373u - at : 0; break;
        }
        uint64_t loud = line_rest + uint64_t{GB_LCD_HEIGHT - 1u - ppu->scanline} * (kOamScanDots + 373u);
        if (gb_is_cgb_mode(ctx) && ctx->hdma.hblank_mode) {
            uint64_t drawing_end = loud;
            switch (ppu->mode) {
            case 0:
                if (ppu->scanline < GB_LCD_HEIGHT - 1) drawing_end = uint64_t{hblank_rest} + kOamScanDots + GB_LCD_WIDTH;
                break;
            case 2: drawing_end = uint64_t{scan_rest} + GB_LCD_WIDTH; break;
            default: drawing_end = ppu->pixel_x < GB_LCD_WIDTH ? GB_LCD_WIDTH - ppu->pixel_x : 0; break;
            }
            if (drawing_end < loud) loud = drawing_end;
        }
        return loud > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(loud);
    }
    switch (ppu->mode) {
    case 0:
        // STAT shows mode 0 from dot 1 on; the events after it are all seen.
        if (ppu->visible_mode == 3 && at == 0 && ppu->startup == 0) {
            const int64_t end = hblank_event_end(ppu, ctx, 1);
            return end > 0 ? static_cast<uint32_t>(end) : 0;
        }
        break;
    case 2:
        // STAT shows mode 2 from dot 4 on, with the coincidence that may
        // raise the LY=LYC source; then the scan ends on dot 80.
        if (ppu->visible_mode == 0 && at < 4 && ppu->irq_mode == 2)
            return (ppu->stat & 0x40) && ppu->ly == ppu->lyc ? 4 - at : kOamScanDots - at;
        break;
    case 3:
        // Drawing is seen only where it ends: on the dot that puts out the
        // line's last pixel, and no dot puts out more than one.
        if (ppu->pixel_x >= GB_LCD_WIDTH) return 0;
        return GB_LCD_WIDTH - ppu->pixel_x;
    default: break;
    }
    if (ctx->lcd_quiet_kind == GB_LCD_QUIET_NONE || ctx->lcd_quiet_end <= at) return 0;
    return ctx->lcd_quiet_end - at;
}

void ppu_forget_quiet(GBContext* ctx) {
    if (!ctx) return;
    ctx->lcd_quiet_kind = GB_LCD_QUIET_NONE;
    ctx->lcd_quiet_end = 0;
    ctx->lcd_loud_dots = 0;
    zorv_tick_forget(ctx);
}

void ppu_flush_pixels(GBPpu* ppu, GBContext* ctx) {
    if (!ppu || !ctx || ppu->mode != 3) return;
    if (ppu->mode3_dots) flush_pending(ppu, ctx, ppu_flavour(ctx));
    // The access that flushes may start an OAM DMA (the bus flushes before
    // a write to 0xFF46), which no quiet span of a sprite line may count
    // through: the unit must see the transfer on its next catch-up.
    if (ppu->sprites && (ppu->lcdc & 0x02) && ctx->lcd_quiet_kind == GB_LCD_QUIET_PIXELS) ppu_forget_quiet(ctx);
}
