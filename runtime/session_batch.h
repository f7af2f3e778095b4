// Interpreter sessions that follow one another in one run of the session
// loop (never across frames), booked a few entries at a time: what the
// hotspot table and the interpreter totals show once the batch is flushed is
// what booking each session as it ended would show.
#pragma once

#include <cstdint>

#include "runtime/gb_context.h"

struct GBSessionBatch {
    static constexpr unsigned kSlots = 4;
    uint32_t keys[kSlots]; // bank << 16 | entry address, in the order they joined
    uint64_t entries[kSlots], instructions[kSlots], cycles[kSlots];
    uint8_t count = 0;
    uint8_t missing = 0;  // entries the table does not hold yet
    uint8_t replaces = 0; // the first of them takes the full table's last slot
};

void zorv_batch_session(GBContext* ctx, GBSessionBatch* b, uint16_t bank, uint16_t entry_address,
                        uint32_t instructions, uint32_t cycles);
// Due before anything looks at the table or the totals, and before any
// session is booked on its own.
void zorv_batch_flush(GBContext* ctx, GBSessionBatch* b);
