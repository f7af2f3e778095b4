#include "runtime/data_mod.h"

#include "runtime/gb_context.h"

GBDataModStatus zorv_data_mod_load_file(GBContext*, const char*) { return GB_DATA_MOD_INVALID_ARGUMENT; }
void zorv_data_mod_unload(GBContext* ctx) { if (ctx) ctx->data_mod = nullptr; }
uint64_t zorv_data_mod_entry_count(const GBContext*) { return 0; }
uint8_t zorv_data_mod_read_rom(const GBContext* ctx, uint64_t offset, bool) {
    if (!ctx || !ctx->rom || offset >= ctx->rom_length) return 0xFF;
    return ctx->rom[offset];
}
const char* zorv_data_mod_status_string(uint32_t) { return "unknown"; }
