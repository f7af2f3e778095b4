// Optional diagnostic streams: the entry trace, the LCD/interrupt trace, the
// LCD on/off bookkeeping and the performance counter report. Every hook
// returns at once when its stream is off.
#pragma once

#include <cstdint>

#include "runtime/gb_context.h"

extern char* zorv_trace_filename;
extern uint8_t zorv_trace_enabled;
// The names and switches here are process-wide, while the open stream belongs to a context: the
// hooks below test ctx->ppu_trace_file, not this name.
extern char* zorv_ppu_trace_filename;
extern uint64_t zorv_ppu_trace_start_frame;
extern uint64_t zorv_ppu_trace_end_frame;
extern uint8_t zorv_log_lcd_transitions;

void zorv_set_trace_file(const char* name);
void zorv_log_trace(GBContext* ctx, uint16_t bank, uint16_t address);

// The LCD trace writers; the hooks below call them only while the trace file
// is open, so a hook costs one pointer test when the stream is off.
void zorv_ppu_trace_scanline(GBContext* ctx, uint8_t ly, uint8_t mode, uint8_t lcdc, uint8_t stat, uint8_t scx,
                             uint8_t scy, uint8_t wx, uint8_t wy, uint8_t bgp, uint8_t obp0, uint8_t obp1,
                             uint8_t window_line, uint8_t window_triggered);
// Old and new value arrive as separate arguments, so the caller has to save the old byte before it
// stores the new one.
void zorv_ppu_trace_register_write(GBContext* ctx, uint16_t address, uint8_t old_value, uint8_t new_value, uint8_t ly,
                                   uint8_t mode);
void zorv_ppu_trace_oam_snapshot(GBContext* ctx, const char* reason);
// The last eight arguments share the type uint8_t, so the compiler cannot catch two that are
// swapped. Keep the order the same here, in zorv_log_stat_irq_check and at the call sites.
void zorv_ppu_trace_stat_irq_check(GBContext* ctx, const char* reason, uint8_t ly, uint8_t mode, uint8_t stat,
                                   uint8_t state, uint8_t enable, uint8_t active, uint8_t prev, uint8_t line);
void zorv_ppu_trace_stat_irq_request(GBContext* ctx, const char* reason, uint8_t ly, uint8_t mode, uint8_t stat,
                                     uint8_t active, uint8_t if_before, uint8_t if_after);
void zorv_ppu_trace_interrupt_service(GBContext* ctx, const char* name, uint16_t vector, uint8_t if_before, uint8_t ie,
                                      uint8_t bit, uint16_t pc, uint16_t sp);
// Serves both the VRAM and the OAM hook; the tag they pass tells the two kinds of line apart.
void zorv_ppu_trace_cpu_write(GBContext* ctx, const char* tag, uint16_t address, uint8_t value, uint8_t accepted,
                              const char* reason);
void zorv_ppu_trace_dma_start(GBContext* ctx, uint8_t source_high);

// A null context counts as a closed trace. The hooks may therefore be called without a context,
// and the writers they guard get a non-null ctx whose file is open.
inline bool zorv_ppu_trace_open(const GBContext* ctx) { return ctx && ctx->ppu_trace_file; }

// The caller works out the arguments before this test runs, so an argument with a side effect
// takes effect even while the trace is closed.
inline void zorv_log_ppu_scanline(GBContext* ctx, uint8_t ly, uint8_t mode, uint8_t lcdc, uint8_t stat, uint8_t scx,
                                  uint8_t scy, uint8_t wx, uint8_t wy, uint8_t bgp, uint8_t obp0, uint8_t obp1,
                                  uint8_t window_line, uint8_t window_triggered) {
    if (zorv_ppu_trace_open(ctx))
        zorv_ppu_trace_scanline(ctx, ly, mode, lcdc, stat, scx, scy, wx, wy, bgp, obp0, obp1, window_line,
                                window_triggered);
}
inline void zorv_log_ppu_register_write(GBContext* ctx, uint16_t address, uint8_t old_value, uint8_t new_value,
                                        uint8_t ly, uint8_t mode) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_register_write(ctx, address, old_value, new_value, ly, mode);
}
// The snapshot takes no OAM data as an argument, just the context and a reason, so place the call
// where the context already holds the state to be recorded.
inline void zorv_log_oam_snapshot(GBContext* ctx, const char* reason) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_oam_snapshot(ctx, reason);
}
inline void zorv_log_stat_irq_check(GBContext* ctx, const char* reason, uint8_t ly, uint8_t mode, uint8_t stat,
                                    uint8_t state, uint8_t enable, uint8_t active, uint8_t prev, uint8_t line) {
    if (zorv_ppu_trace_open(ctx))
        zorv_ppu_trace_stat_irq_check(ctx, reason, ly, mode, stat, state, enable, active, prev, line);
}
// if_before and if_after are two copies taken by the caller on either side of its change; the hook
// itself changes no interrupt flag.
inline void zorv_log_stat_irq_request(GBContext* ctx, const char* reason, uint8_t ly, uint8_t mode, uint8_t stat,
                                      uint8_t active, uint8_t if_before, uint8_t if_after) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_stat_irq_request(ctx, reason, ly, mode, stat, active, if_before, if_after);
}
// Flags, pc and sp are passed by value, so the line shows them as they stood at the call. Moving
// the call within the interrupt dispatch changes what is recorded.
inline void zorv_log_interrupt_service(GBContext* ctx, const char* name, uint16_t vector, uint8_t if_before, uint8_t ie,
                                       uint8_t bit, uint16_t pc, uint16_t sp) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_interrupt_service(ctx, name, vector, if_before, ie, bit, pc, sp);
}
// Refused writes can be recorded too: accepted is passed on as data and does not decide whether
// the hook writes.
inline void zorv_log_vram_write(GBContext* ctx, uint16_t address, uint8_t value, uint8_t accepted, const char* reason) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_cpu_write(ctx, "VRAM-WRITE", address, value, accepted, reason);
}
inline void zorv_log_oam_write(GBContext* ctx, uint16_t address, uint8_t value, uint8_t accepted, const char* reason) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_cpu_write(ctx, "OAM-WRITE", address, value, accepted, reason);
}
inline void zorv_log_dma_start(GBContext* ctx, uint8_t source_high) {
    if (zorv_ppu_trace_open(ctx)) zorv_ppu_trace_dma_start(ctx, source_high);
}

// Called directly and not through zorv_ppu_trace_open, so an open LCD trace file is no condition
// for reaching it.
void zorv_note_lcd_transition(GBContext* ctx, bool enabled, uint8_t old_lcdc, uint8_t new_lcdc, uint8_t ly,
                              uint8_t mode);
void zorv_report_performance_counters(GBContext* ctx);
