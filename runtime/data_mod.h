// Data-mod: byte ranges of the ROM replaced as the game sees them, without
// touching the ROM copy. A data-mod applies only to the exact ROM it was made
// for and only where that ROM still holds the expected bytes.
#pragma once

#include <cstdint>

#include "runtime/gb_context.h"

enum GBDataModStatus : uint32_t {
    GB_DATA_MOD_OK = 0,
    GB_DATA_MOD_INVALID_ARGUMENT = 1,
    GB_DATA_MOD_IO_ERROR = 2,
    GB_DATA_MOD_INVALID_ARTIFACT = 3,
    GB_DATA_MOD_ABI_MISMATCH = 4,
    GB_DATA_MOD_ROM_MISMATCH = 5,
    GB_DATA_MOD_SOURCE_MISMATCH = 6,
    GB_DATA_MOD_OUT_OF_MEMORY = 7,
};

// File layout.
inline constexpr char GB_DATA_MOD_MAGIC[8] = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
constexpr uint32_t GB_DATA_MOD_VERSION = 1;
constexpr uint32_t GB_DATA_MOD_HEADER_SIZE = 92;
constexpr uint32_t GB_DATA_MOD_MAX_ENTRIES = 4096;
constexpr uint64_t GB_DATA_MOD_MAX_TOTAL_LENGTH = 1u << 20;

struct GBDataModEntry {
    uint64_t rom_offset;
    uint64_t length;
    uint8_t* replacement;
};

struct GBDataMod {
    uint8_t identifier[32];
    uint64_t entry_count;
    GBDataModEntry* entries; // ascending, not overlapping
};

// Loading a data-mod that replaces bytes translated code was compiled from
// detaches the translations (`dispatch`): the game then runs in the
// interpreter, which reads every byte through the bus.
GBDataModStatus zorv_data_mod_load_file(GBContext* ctx, const char* path);
void zorv_data_mod_unload(GBContext* ctx);
uint64_t zorv_data_mod_entry_count(const GBContext* ctx);
const char* zorv_data_mod_status_string(uint32_t status);

// Whether an entry of the context's data-mod replaces a byte of the table's code spans.
bool zorv_data_mod_patches_code(const GBContext* ctx, const GBDispatchTable* table);
// Detaches the context's translations when its data-mod patches their code,
// with one line on stderr; true when it did.
bool zorv_data_mod_guard_translation(GBContext* ctx);

// The replaced byte at `offset` (which lies inside the ROM copy), or the ROM's.
uint8_t zorv_data_mod_lookup(const GBContext* ctx, uint64_t offset);

// The ROM byte the game sees. Every ROM read on the bus comes here, so the
// common case (no data-mod) stays inline and costs one test.
inline uint8_t zorv_data_mod_read_rom(const GBContext* ctx, uint64_t offset, bool bypass) {
    if (!ctx || !ctx->rom || offset >= ctx->rom_length) return 0xFF;
    if (!ctx->data_mod || bypass) [[likely]] return ctx->rom[offset];
    return zorv_data_mod_lookup(ctx, offset);
}
