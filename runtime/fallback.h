// Fallback bookkeeping: where and why the dispatcher handed an address to the
// interpreter, the interpreter totals and hotspots, and their summary.
#pragma once

#include <cstdint>

#include "runtime/gb_context.h"

extern GBContext* zorv_interpreter_summary_ctx;
extern uint8_t zorv_interpreter_summary_enabled;
extern uint32_t zorv_interpreter_summary_limit;
extern uint8_t zorv_interpreter_summary_atexit_registered;

void zorv_execute_dispatch_fallback(GBContext* ctx, uint16_t bank, uint16_t address, uint32_t reason,
                                    uint16_t compiled_bank_variants);
const char* zorv_dispatch_fallback_reason_name(uint32_t reason);
void zorv_note_interpreter_session(GBContext* ctx, uint16_t bank, uint16_t entry_address, uint32_t instructions,
                                   uint32_t cycles);
int zorv_compare_hotspots_desc(const GBInterpreterHotspot* a, const GBInterpreterHotspot* b);
void zorv_flush_interpreter_summary();
