/*
 * Garbles OAM when a CPU access falls in the LCD unit's scan. Both triggers take the same path:
 * test the address, bring the LCD unit up to date, find the row from the scan position, then
 * rewrite it from the words around it. The address only decides whether anything happens, never
 * which row is hit. Row offsets are byte offsets, multiples of 8 from 8 to 152, so there is always
 * a row before the one hit.
 */
#include "runtime/oam_bug.h"

#include <cstdio>
#include <cstring>

#include "lcd/ppu.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"

namespace {

inline uint16_t word(const uint8_t* oam, size_t byte) { return (uint16_t)(oam[byte] | oam[byte + 1] << 8); }
inline void set_word(uint8_t* oam, size_t byte, uint16_t v) {
    oam[byte] = (uint8_t)v;
    oam[byte + 1] = (uint8_t)(v >> 8);
}
inline void copy_row(uint8_t* oam, size_t to, size_t from) { std::memmove(oam + to, oam + from, 8); }

// The stack and 16-bit helpers check between their own ticks, where the LCD
// unit may not have been caught up yet.
inline void catch_up(GBContext* ctx) {
    if (ctx->ppu) gb_sync(ctx);
}

void trace_line(GBContext* ctx, const char* access, uint16_t address, bool hit, size_t row) {
    const GBPpu* p = ctx->ppu;
    std::fprintf(stderr,
                 "[OAM-BUG] access=%s addr=%04X model=%u ly=%u mode=%u visible=%u startup=%u dot=%u row=%s%zu "
                 "cycles=%u pc=%04X\n",
                 access, address, ctx->config.model, p ? p->ly : 0, p ? p->mode : 0, p ? p->visible_mode : 0,
                 p ? p->startup : 0, p ? p->mode_cycles : 0, hit ? "" : "none/", hit ? row : 0, ctx->cycles, ctx->pc);
}

} // namespace

bool zorv_dmg_accessed_oam_row(GBContext* ctx, size_t* row_offset) {
    const GBPpu* p = ctx->ppu;
    if (!p || ctx->config.model == 1) return false;
    if (!(p->lcdc & 0x80) || p->ly > 143) return false;
    uint32_t position;
    if (p->mode == 2) {
        position = 2 * p->mode_cycles;
    } else if (p->mode == 0 && p->startup == 1) {
        if (p->mode_cycles < 6) return false;
        // The startup line counts from dot 6: dot 6 gives position 0, as dot 0 does in mode 2.
        position = 2 * p->mode_cycles - 12;
    } else {
        return false;
    }
    // Dot 75 gives 150, masked to 144, plus 8 is 152, the last row of the 160 bytes. One dot more
    // would index past OAM.
    if (position > 151) return false;
    // The row after the one holding the byte being scanned.
    if (row_offset) *row_offset = (position & 0xF8) + 8;
    return true;
}

void zorv_trigger_oam_bug_write(GBContext* ctx, uint16_t address) {
    if ((address & 0xFF00) != 0xFE00) return;
    catch_up(ctx);
    size_t r = 0;
    bool hit = zorv_dmg_accessed_oam_row(ctx, &r);
    if (zorv_trace_enabled == 1) trace_line(ctx, "write", address, hit, r);
    if (!hit) return;
    uint8_t* oam = ctx->oam;
    uint16_t cur = word(oam, r), prev0 = word(oam, r - 8), prev2 = word(oam, r - 4);
    // Bitwise majority of the three words: 00FF, 0F0F and 3333 give 033F.
    set_word(oam, r, (uint16_t)(((cur ^ prev2) & (prev0 ^ prev2)) ^ prev2));
    std::memmove(oam + r + 2, oam + r - 6, 6);
}

void zorv_trigger_oam_bug_read(GBContext* ctx, uint16_t address) {
    if ((address & 0xFF00) != 0xFE00) return;
    catch_up(ctx);
    size_t r = 0;
    bool hit = zorv_dmg_accessed_oam_row(ctx, &r);
    if (zorv_trace_enabled == 1) trace_line(ctx, "read", address, hit, r);
    if (!hit) return;
    uint8_t* oam = ctx->oam;
    size_t index = r / 8;
    uint16_t cur = word(oam, r);
    uint16_t prev0 = word(oam, r - 8), prev1 = word(oam, r - 6), prev2 = word(oam, r - 4);
    if (index & 1) {
        set_word(oam, r - 8, (uint16_t)(prev0 | (prev2 & cur)));
        copy_row(oam, r, r - 8);
        return;
    }
    // Read only after the odd rows have returned, since for row 8 these offsets would fall below
    // the start of OAM.
    uint16_t two0 = word(oam, r - 16), two1 = word(oam, r - 14);
    if (index % 4 == 2) {
        set_word(oam, r - 8, (uint16_t)((prev0 & (cur | two0 | prev2)) | (cur & two0 & prev2)));
        copy_row(oam, r - 16, r - 8);
        copy_row(oam, r, r - 8);
        return;
    }
    // Only rows 32, 64, 96 and 128 get here, so r - 32 is never negative.
    uint16_t four0 = word(oam, r - 32);
    uint16_t v;
    switch (r) {
    case 32: v = (uint16_t)((prev0 & (prev2 | cur | two0 | four0)) | (cur & four0 & two0 & prev2)); break;
    case 64:
        v = (uint16_t)((two0 & prev2 & four0) | (prev0 & (prev2 | two0 | four0 | cur | (two1 & ~prev1))));
        break;
    case 96: v = (uint16_t)((prev0 & (two0 | four0 | cur | prev2)) | (two0 & prev2 & four0)); break;
    default: v = (uint16_t)(prev0 | (two0 & prev2 & four0 & cur)); break; // 128
    }
    // The merged word must be stored first, because the copies below spread the whole previous
    // row, this word included.
    set_word(oam, r - 8, v);
    copy_row(oam, r - 16, r - 8);
    copy_row(oam, r - 32, r - 8);
    copy_row(oam, r, r - 8);
    if (r == 128) copy_row(oam, 0, r);
}
