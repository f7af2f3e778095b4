// Data-mod: byte ranges of the ROM replaced as the game sees them.
#pragma once

#include <cstdint>

struct GBContext;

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

struct GBDataModEntry {
    uint64_t rom_offset;
    uint64_t length;
    uint8_t* replacement;
};

struct GBDataMod {
    uint8_t identifier[32];
    uint64_t entry_count;
    GBDataModEntry* entries;
};

GBDataModStatus zorv_data_mod_load_file(GBContext* ctx, const char* path);
void zorv_data_mod_unload(GBContext* ctx);
uint64_t zorv_data_mod_entry_count(const GBContext* ctx);
uint8_t zorv_data_mod_read_rom(const GBContext* ctx, uint64_t offset, bool bypass);
const char* zorv_data_mod_status_string(uint32_t status);
