// The cartridge: ROM image, header, mappers, cartridge RAM and the MBC3 clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "runtime/gb_context.h"

constexpr uint64_t GB_ROM_BANK_SIZE = 16384;
constexpr uint64_t GB_RAM_BANK_SIZE = 8192;
constexpr uint64_t GB_RTC_CYCLES_PER_SECOND = 4194304;

enum class GBMapper : uint8_t { none, mbc1, mbc2, mbc3, mbc5, simple };

GBMapper gb_mapper_kind(uint8_t cartridge_type);
bool gb_cartridge_type_has_battery(uint8_t cartridge_type);
// MBC3 with timer: the clock runs and persists only for these types.
bool gb_cartridge_type_has_clock(uint8_t cartridge_type);
// External RAM size named by a header (0 when none).
uint64_t gb_cartridge_ram_size(uint8_t cartridge_type, uint8_t ram_size_code);

bool gb_context_load_rom(GBContext* ctx, const uint8_t* data, uint64_t size);
uint16_t gb_resolve_rom_bank(GBContext* ctx, uint16_t address);
bool gb_resolve_rom_offset(GBContext* ctx, uint16_t address, uint64_t* offset);
void gb_rtc_advance_seconds(GBContext* ctx, uint64_t seconds);

// Bus side: writes to 0x0000-0x7FFF and the 0xA000-0xBFFF window.
void gb_mapper_write(GBContext* ctx, uint16_t address, uint8_t value);
uint8_t gb_cart_ram_read(GBContext* ctx, uint16_t address);
void gb_cart_ram_write(GBContext* ctx, uint16_t address, uint8_t value);

// Time base side: machine T-cycles toward the next clock second.
void gb_rtc_tick(GBContext* ctx, uint32_t cycles);

// The ROM windows are cached per mapper register state; any change of those
// registers (a mapper write, a reset, a savestate load) is picked up on the
// next access because the cache is keyed by their values.
void gb_rom_map_refresh(GBContext* ctx);

// The key is the eight mapper bytes from `mbc_type` to `rtc_reg` read as one
// word, plus `rom_bank` (the simple mapper's bank) with bit 16 set, so a
// cleared entry never matches.
static_assert(offsetof(GBContext, rtc_reg) == offsetof(GBContext, mbc_type) + 7, "mapper bytes are contiguous");
inline uint64_t gb_rom_map_key(const GBContext* ctx) {
    uint64_t k;
    std::memcpy(&k, &ctx->mbc_type, sizeof k);
    return k;
}
inline bool gb_rom_map_current(const GBContext* ctx) {
    return ctx->rom_map.key == gb_rom_map_key(ctx) && ctx->rom_map.rom_bank == (ctx->rom_bank | 0x10000u);
}

// The byte a CPU read of 0x0000-0x7FFF sees (data-mod applied), 0xFF when the
// resolved offset lies beyond the image.
uint8_t gb_rom_read_slow(GBContext* ctx, uint64_t offset);
inline uint8_t gb_rom_read(GBContext* ctx, uint16_t address) {
    if (!gb_rom_map_current(ctx)) gb_rom_map_refresh(ctx);
    uint64_t offset = ctx->rom_map.offset[address >> 14] + (address & 0x3FFF);
    if (offset >= ctx->rom_length) return 0xFF;
    if (ctx->data_mod) return gb_rom_read_slow(ctx, offset);
    return ctx->rom[offset];
}
