// The machine's outer driver: interrupts, HALT, STOP and the frame budget.
#pragma once

#include <cstdint>

#include "runtime/gb_context.h"

// Runs until the LCD unit finishes a frame or `budget` T-cycles have passed
// (0 and 0xFFFFFFFF: no budget). Returns the T-cycles that passed.
uint32_t gb_run_cycles(GBContext* ctx, uint32_t budget);
uint32_t gb_step(GBContext* ctx);
// One instruction or idle step; `use_interpreter` 1 runs the interpreter.
uint32_t gb_debug_step(GBContext* ctx, int use_interpreter);
void gb_handle_interrupts(GBContext* ctx);
void zorv_execute_halt(GBContext* ctx, uint16_t next_pc, uint32_t cycles);
void gb_stop(GBContext* ctx);
bool gb_stop_should_resume(GBContext* ctx);
void gb_reset_frame(GBContext* ctx);
uint32_t* gb_get_framebuffer(GBContext* ctx);
// The T-cycles a halted CPU skips in one pass of gb_run_cycles (its budget
// and start as given to it).
uint32_t zorv_halted_skip_cycles(GBContext* ctx, uint32_t budget, uint32_t start);
// Bring the LCD unit up to `cycles` and spend owed stall cycles.
void gb_sync(GBContext* ctx);

// IE AND IF AND 0x1F from the I/O store, without bus side effects.
inline uint8_t gb_pending_interrupts(const GBContext* ctx) {
    return ctx->io[GB_IO_IE] & ctx->io[0x0F] & 0x1F;
}
