/*
 * Writes diagnostic text about the running machine: entry points and LCD events to files held in
 * the context, LCD on/off changes and performance counters to stderr. The LCD event writers get
 * their file from ppu_trace, which returns null when nothing should be written, so each one leaves
 * early at little cost. Only zorv_note_lcd_transition also does bookkeeping the machine state
 * keeps, and it does so whether or not logging is on.
 */
#include "runtime/trace.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/time_base.h"

// Owned by zorv_set_trace_file, which frees the old string on each call, so it may only hold null
// or memory from malloc.
char* zorv_trace_filename = nullptr;
uint8_t zorv_trace_enabled = 0;
char* zorv_ppu_trace_filename = nullptr;
uint64_t zorv_ppu_trace_start_frame = 0;
uint64_t zorv_ppu_trace_end_frame = 0;
uint8_t zorv_log_lcd_transitions = 0;

namespace {

inline const char* text_or_dash(const char* s) { return s ? s : "-"; }

// Frames are numbered from 1: while the first frame is still running, completed_frames is 0 and
// the lines say frame=1. ppu_trace compares its window with the same numbering.
unsigned long long frame_number(const GBContext* ctx) { return (unsigned long long)ctx->completed_frames + 1; }

// Every LCD trace line is written only while the file is open and the frame
// lies in the configured window (0, 0 meaning every frame).
FILE* ppu_trace(GBContext* ctx) {
    if (!ctx || !ctx->ppu_trace_file || !zorv_ppu_trace_filename) return nullptr;
    if (zorv_ppu_trace_start_frame || zorv_ppu_trace_end_frame) {
        // Both bounds are inclusive: a window of 10 to 12 lets through frames 10, 11 and 12, which
        // is while completed_frames is 9, 10 and 11.
        uint64_t frame = ctx->completed_frames + 1;
        if (frame < zorv_ppu_trace_start_frame || frame > zorv_ppu_trace_end_frame) return nullptr;
    }
    return ctx->ppu_trace_file;
}

// The bank is worked out when the line is written, from the mapping and pc of that moment.
unsigned bank_of_pc(GBContext* ctx) { return gb_resolve_rom_bank(ctx, ctx->pc); }

const char* lcd_mode_name(uint8_t mode) {
    switch (mode) {
    case 0: return "HBLANK";
    case 1: return "VBLANK";
    case 2: return "OAM";
    case 3: return "DRAW";
    default: return "UNKNOWN";
    }
}

} // namespace

// Keeps its own copy, so the caller's string need not outlive the call. Null clears the name, and
// a failed allocation leaves it null as well. No file is opened here.
void zorv_set_trace_file(const char* name) {
    std::free(zorv_trace_filename);
    zorv_trace_filename = nullptr;
    if (!name) return;
    size_t n = std::strlen(name);
    zorv_trace_filename = static_cast<char*>(std::malloc(n + 1));
    if (zorv_trace_filename) std::memcpy(zorv_trace_filename, name, n + 1);
}

// Writes the bank in decimal and the address in hex: bank 3, address 0x4A10 becomes "3:4a10". The
// LCD trace's frame window has no effect on these lines.
void zorv_log_trace(GBContext* ctx, uint16_t bank, uint16_t address) {
    if (!ctx || ctx->entry_trace_enabled != 1 || !ctx->entry_trace_file) return;
    std::fprintf(ctx->entry_trace_file, "%d:%04x\n", bank, address);
}

void zorv_ppu_trace_scanline(GBContext* ctx, uint8_t ly, uint8_t mode, uint8_t lcdc, uint8_t stat, uint8_t scx,
                             uint8_t scy, uint8_t wx, uint8_t wy, uint8_t bgp, uint8_t obp0, uint8_t obp1,
                             uint8_t window_line, uint8_t window_triggered) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    // Without an LCD unit the line is still written: both extra modes repeat the mode argument and
    // the dot and sprite counts are 0.
    const GBPpu* p = ctx->ppu;
    std::fprintf(f,
                 "[PPU-LINE] frame=%llu cyc=%u ly=%u mode=%u visible_mode=%u irq_mode=%u mode3_dots=%u "
                 "hblank_dots=%u sprites=%u lcdc=%02X stat=%02X scx=%u scy=%u wx=%u wy=%u bgp=%02X obp0=%02X "
                 "obp1=%02X window_line=%u window_triggered=%u\n",
                 frame_number(ctx), ctx->frame_cycles, ly, mode, p ? p->visible_mode : mode, p ? p->irq_mode : mode,
                 p ? p->mode3_dots : 0, p ? p->hblank_dots : 0, p ? p->sprites : 0, lcdc, stat, scx, scy, wx, wy, bgp,
                 obp0, obp1, window_line, window_triggered);
}

// The values of ly and mode are the caller's, not read back from the I/O registers, so the line
// shows the state the caller saw at the write.
void zorv_ppu_trace_register_write(GBContext* ctx, uint16_t address, uint8_t old_value, uint8_t new_value, uint8_t ly,
                                   uint8_t mode) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    std::fprintf(f, "[PPU-WRITE] frame=%llu cyc=%u ly=%u mode=%u addr=%04X old=%02X new=%02X\n", frame_number(ctx),
                 ctx->frame_cycles, ly, mode, address, old_value, new_value);
}

// One header line, then one line for each of the 40 OAM entries. The frame number is taken once so
// that header and entries can be matched up.
void zorv_ppu_trace_oam_snapshot(GBContext* ctx, const char* reason) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    unsigned long long frame = frame_number(ctx);
    std::fprintf(f, "[OAM-SNAPSHOT] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u reason=%s\n", frame,
                 ctx->frame_cycles, ctx->pc, bank_of_pc(ctx), ctx->io[GB_IO_LY], ctx->io[GB_IO_STAT] & 3,
                 text_or_dash(reason));
    for (int i = 0; i < 40; i++) {
        // Entries are four bytes each, so entry 5 starts at byte 20. The bytes are printed raw,
        // with the hardware's offsets still in them: a sprite at the top of the screen shows y=10
        // (hex).
        const uint8_t* e = ctx->oam + i * 4;
        std::fprintf(f, "[OAM] frame=%llu idx=%02d y=%02X x=%02X tile=%02X flags=%02X\n", frame, i, e[0], e[1], e[2],
                     e[3]);
    }
}

// IF and IE are read from the registers at the time of the call, while the STAT values come from
// the caller; call it before changing IF if the line is to show the flags as they were.
void zorv_ppu_trace_stat_irq_check(GBContext* ctx, const char* reason, uint8_t ly, uint8_t mode, uint8_t stat,
                                   uint8_t state, uint8_t enable, uint8_t active, uint8_t prev, uint8_t line) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    std::fprintf(f,
                 "[STAT-CHECK] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u stat=%02X if=%02X ie=%02X reason=%s "
                 "state=%X enable=%X active=%X prev=%u line=%u\n",
                 frame_number(ctx), ctx->frame_cycles, ctx->pc, bank_of_pc(ctx), ly, mode, stat, ctx->io[GB_IO_IF],
                 ctx->io[GB_IO_IE], text_or_dash(reason), state, enable, active, prev, line);
}

// IF can hold only one of the two values by the time of the call, so the caller passes both the
// one before and the one after the request.
void zorv_ppu_trace_stat_irq_request(GBContext* ctx, const char* reason, uint8_t ly, uint8_t mode, uint8_t stat,
                                     uint8_t active, uint8_t if_before, uint8_t if_after) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    std::fprintf(f,
                 "[STAT-REQ] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u stat=%02X reason=%s active=%X "
                 "if_before=%02X if_after=%02X\n",
                 frame_number(ctx), ctx->frame_cycles, ctx->pc, bank_of_pc(ctx), ly, mode, stat, text_or_dash(reason),
                 active, if_before, if_after);
}

// Takes pc and sp as arguments and resolves the bank from that pc, so the line describes the
// interrupted code even if ctx->pc already points elsewhere.
void zorv_ppu_trace_interrupt_service(GBContext* ctx, const char* name, uint16_t vector, uint8_t if_before, uint8_t ie,
                                      uint8_t bit, uint16_t pc, uint16_t sp) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    std::fprintf(f,
                 "[IRQ-SVC] frame=%llu cyc=%u pc=%04X bank=%u sp=%04X vec=%04X name=%s bit=%02X if_before=%02X "
                 "ie=%02X\n",
                 frame_number(ctx), ctx->frame_cycles, pc, gb_resolve_rom_bank(ctx, pc), sp, vector, text_or_dash(name),
                 bit, if_before, ie);
}

// The tag is printed as it is and must not be null; only reason may be, and then shows as a dash.
// The value is logged for refused writes too, with accepted telling them apart.
void zorv_ppu_trace_cpu_write(GBContext* ctx, const char* tag, uint16_t address, uint8_t value, uint8_t accepted,
                              const char* reason) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    std::fprintf(f, "[%s] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u addr=%04X val=%02X accepted=%u reason=%s\n",
                 tag, frame_number(ctx), ctx->frame_cycles, ctx->pc, bank_of_pc(ctx), ctx->io[GB_IO_LY],
                 ctx->io[GB_IO_STAT] & 3, address, value, accepted, text_or_dash(reason));
}


// Only the high byte of the source is passed; the format adds the low 00, so 0xC1 prints as C100.
void zorv_ppu_trace_dma_start(GBContext* ctx, uint8_t source_high) {
    FILE* f = ppu_trace(ctx);
    if (!f) return;
    std::fprintf(f, "[DMA-START] frame=%llu cyc=%u pc=%04X bank=%u ly=%u mode=%u src=%02X00\n", frame_number(ctx),
                 ctx->frame_cycles, ctx->pc, bank_of_pc(ctx), ctx->io[GB_IO_LY], ctx->io[GB_IO_STAT] & 3, source_high);
}

void zorv_note_lcd_transition(GBContext* ctx, bool enabled, uint8_t old_lcdc, uint8_t new_lcdc, uint8_t ly,
                              uint8_t mode) {
    if (!ctx) return;
    ctx->lcd_transitions++;
    ctx->total_lcd_transitions++;
    bool log = zorv_log_lcd_transitions == 1;
    if (!enabled) {
        // While this flag is set, zorv_count_cycles adds every counted cycle to the LCD-off
        // totals. A second OFF without an ON between them moves the start stamps, so the span is
        // then measured from the later one.
        ctx->lcd_off_active = 1;
        ctx->lcd_off_start_cycles = ctx->cycles;
        ctx->lcd_off_start_frame_cycles = ctx->frame_cycles;
        if (log)
            std::fprintf(stderr, "[LCD] OFF cyc=%u frame_cycles=%u ly=%u mode=%s old=%02X new=%02X transition=%llu\n",
                         ctx->cycles, ctx->frame_cycles, ly, lcd_mode_name(mode), old_lcdc, new_lcdc,
                         (unsigned long long)ctx->total_lcd_transitions);
        return;
    }
    // An ON with no OFF before it counts as a transition but not as a span, and logs both lengths
    // as 0.
    uint32_t span = 0, frame_span = 0;
    if (ctx->lcd_off_active) {
        // Unsigned subtraction stays right when the 32-bit counter wraps: from 0xFFFFFFF0 to 0x10
        // gives 32 cycles.
        span = ctx->cycles - ctx->lcd_off_start_cycles;
        // A span across a frame end counts its frame part from the frame's start.
        frame_span = ctx->frame_cycles >= ctx->lcd_off_start_frame_cycles
                         ? ctx->frame_cycles - ctx->lcd_off_start_frame_cycles
                         : ctx->frame_cycles;
        ctx->lcd_off_active = 0;
        ctx->last_lcd_off_span = span;
        ctx->lcd_spans++;
        // Raised before the log line below, so the first finished span is printed with
        // span_index=1.
        ctx->total_lcd_spans++;
    }
    if (log)
        std::fprintf(stderr,
                     "[LCD] ON cyc=%u frame_cycles=%u ly=%u mode=%s old=%02X new=%02X span_cycles=%u "
                     "span_frame_cycles=%u frame_lcd_off_cycles=%u span_index=%llu\n",
                     ctx->cycles, ctx->frame_cycles, ly, lcd_mode_name(mode), old_lcdc, new_lcdc, span, frame_span,
                     ctx->lcd_off_cycles, (unsigned long long)ctx->total_lcd_spans);
}

void zorv_report_performance_counters(GBContext* ctx) {
    if (!ctx) return;
    // Gathered cycles are turned into samples first, so that the counters are read with no sound
    // work outstanding.
    zorv_audio_sync(ctx);
    const uint64_t* c = ctx->performance_counters;
    // The labels match the counters by position alone, c[0] to c[16], so a change in the counters'
    // order must be made in the format too. The leading available=0 is fixed text.
    std::fprintf(stderr,
                 "[PERF-COUNTERS] available=0 tick_commits=%llu tick_cycles=%llu generated_safepoints=%llu "
                 "direct_transitions=%llu indirect_dispatches=%llu generic_reads=%llu specialized_reads=%llu "
                 "generic_writes=%llu specialized_writes=%llu interpreter_fallbacks=%llu ppu_tick_calls=%llu "
                 "ppu_dots=%llu ppu_draw_dots=%llu ppu_rendered_pixels=%llu ppu_stable_spans=%llu "
                 "ppu_stable_span_dots=%llu audio_samples=%llu\n",
                 (unsigned long long)c[0], (unsigned long long)c[1], (unsigned long long)c[2],
                 (unsigned long long)c[3], (unsigned long long)c[4], (unsigned long long)c[5],
                 (unsigned long long)c[6], (unsigned long long)c[7], (unsigned long long)c[8],
                 (unsigned long long)c[9], (unsigned long long)c[10], (unsigned long long)c[11],
                 (unsigned long long)c[12], (unsigned long long)c[13], (unsigned long long)c[14],
                 (unsigned long long)c[15], (unsigned long long)c[16]);
}
