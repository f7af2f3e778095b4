// DMG OAM corruption: a CPU access to FE00-FEFF (or a 16-bit increment or
// decrement of a value there) while the LCD unit scans OAM garbles a row.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;

bool zorv_dmg_accessed_oam_row(GBContext* ctx, size_t* row_offset);
void zorv_trigger_oam_bug_write(GBContext* ctx, uint16_t address);
void zorv_trigger_oam_bug_read(GBContext* ctx, uint16_t address);

// The range test inline, so the common case costs one compare.
inline void zorv_oam_check_write(GBContext* ctx, uint16_t address) {
    if ((address & 0xFF00) == 0xFE00) zorv_trigger_oam_bug_write(ctx, address);
}
inline void zorv_oam_check_read(GBContext* ctx, uint16_t address) {
    if ((address & 0xFF00) == 0xFE00) zorv_trigger_oam_bug_read(ctx, address);
}
