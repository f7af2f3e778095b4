/*
 * Holds the cartridge side of the machine: it copies in a ROM image, turns writes to the mapper
 * registers into bank numbers, and serves cartridge RAM and the clock. gb_context_load_rom sets
 * the cartridge type and allocates the RAM; after that gb_mapper_write stores register values and
 * compute_bank derives the ROM bank from them. The outcome is cached in rom_map, which lookups
 * compare with the current registers, so a register change needs no explicit invalidation, while a
 * new image does because its length is not in the key. Time advances the live clock fields, and
 * the program reads the latched copies.
 */
#include "runtime/cartridge.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/data_mod.h"
#include "runtime/persistence.h"

namespace {

constexpr uint64_t kHeaderEnd = 0x14A; // the header bytes this unit reads end at 0x149
constexpr uint64_t kMulticartLogo = 0x40104;

// The logo bitmap the cartridge header format fixes at 0x0104-0x0133.
constexpr uint8_t kHeaderLogo[48] = {
    0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03, 0x73, 0x00, 0x83, 0x00, 0x0C, 0x00, 0x0D,
    0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E, 0xDC, 0xCC, 0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99,
    0xBB, 0xBB, 0x67, 0x63, 0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99, 0x9F, 0xBB, 0xB9, 0x33, 0x3E};

void clear_rtc(GBContext* ctx) {
    std::memset(&ctx->rtc, 0, sizeof(ctx->rtc));
    ctx->rtc.active = 1;
}

// Pointer and size are cleared together because the banked paths of gb_cart_ram_read and
// gb_cart_ram_write test only eram_size before using the pointer.
void free_eram(GBContext* ctx) {
    std::free(ctx->eram);
    ctx->eram = nullptr;
    ctx->eram_size = 0;
}

// The second game of an MBC1 multicart starts at 256 KiB with a header of its
// own, recognised by the logo bitmap every header carries at 0x104.
bool detect_multicart(const uint8_t* rom, uint64_t size) {
    if (size < 0x40134) return false;
    return std::memcmp(rom + kMulticartLogo, kHeaderLogo, sizeof kHeaderLogo) == 0;
}

// Derives the bank from the raw registers and wraps it to the image. For MBC1 with upper bits 1
// and register 0, low becomes 1 and high 32, giving bank 33; an image of 16 banks shows 33 % 16 =
// 1. On a multicart the upper bits shift by 4 instead, so 1 selects banks from 16 up.
uint16_t compute_bank(const GBContext* ctx, uint16_t address) {
    uint64_t n = ctx->rom_length / GB_ROM_BANK_SIZE;
    if (n == 0 || address >= 0x8000) return 0;
    bool low_window = address < 0x4000;
    uint64_t bank;
    switch (gb_mapper_kind(ctx->mbc_type)) {
    case GBMapper::mbc1: {
        uint64_t high = (uint64_t)(ctx->rom_bank_upper & 3) << (ctx->mbc1_multicart ? 4 : 5);
        if (low_window) return (uint16_t)(ctx->mbc_mode == 1 ? high % n : 0);
        uint64_t low = ctx->rom_bank_register & (ctx->mbc1_multicart ? 0x0F : 0x1F);
        // The zero test sees five bits even where multicart wiring drops bit 4.
        if ((ctx->rom_bank_register & 0x1F) == 0) low = 1;
        bank = low | high;
        break;
    }
    case GBMapper::mbc2:
        if (low_window) return 0;
        bank = ctx->rom_bank_register & 0x0F;
        if (bank == 0) bank = 1;
        break;
    case GBMapper::mbc3:
        if (low_window) return 0;
        bank = ctx->rom_bank_register & 0x7F;
        if (bank == 0) bank = 1;
        break;
    case GBMapper::mbc5:
        if (low_window) return 0;
        bank = (uint64_t)(ctx->rom_bank_upper & 1) * 256 + ctx->rom_bank_register;
        break;
    case GBMapper::none:
        if (low_window) return 0;
        bank = 1;
        break;
    default:
        if (low_window) return 0;
        bank = ctx->rom_bank;
        break;
    }
    return (uint16_t)(bank % n);
}

// Resolving stamps the map with the old rom_bank, so when this assignment changes it the next
// lookup refreshes once more and gets the same banks.
void refresh_rom_bank(GBContext* ctx) { ctx->rom_bank = gb_resolve_rom_bank(ctx, 0x4000); }

// Carries into the next field only when one rolls over. The day is nine bits, bit 0 of dh above
// dl: day 255 becomes dl 0 with that bit set, and after day 511 it returns to 0 with bit 7 set.
// Bit 6, the halt flag, is kept.
void rtc_advance_one_second(GBContext* ctx) {
    auto& r = ctx->rtc;
    if (++r.s < 60) return;
    r.s = 0;
    if (++r.m < 60) return;
    r.m = 0;
    if (++r.h < 24) return;
    r.h = 0;
    unsigned day = (unsigned)(r.dh & 1) << 8 | r.dl;
    if (day == 511) {
        r.dl = 0;
        r.dh = (uint8_t)((r.dh & 0x7E) | 0x80); // day counter carry
    } else {
        day++;
        r.dl = (uint8_t)day;
        r.dh = (uint8_t)((r.dh & 0xFE) | (day >> 8));
    }
}

} // namespace

GBMapper gb_mapper_kind(uint8_t type) {
    switch (type) {
    case 0x01: case 0x02: case 0x03: return GBMapper::mbc1;
    case 0x05: case 0x06: return GBMapper::mbc2;
    case 0x0F: case 0x10: case 0x11: case 0x12: case 0x13: return GBMapper::mbc3;
    case 0x19: case 0x1A: case 0x1B: case 0x1C: case 0x1D: case 0x1E: return GBMapper::mbc5;
    case 0x00: case 0x08: case 0x09: return GBMapper::none;
    default: return GBMapper::simple;
    }
}

bool gb_cartridge_type_has_battery(uint8_t type) {
    switch (type) {
    case 0x03: case 0x06: case 0x09: case 0x0D: case 0x0F: case 0x10:
    case 0x13: case 0x1B: case 0x1E: case 0x22: case 0xFF: return true;
    default: return false;
    }
}

bool gb_cartridge_type_has_clock(uint8_t type) { return type == 0x0F || type == 0x10; }

// The header code is ignored for MBC2. Sizes do not rise with the code: 4 means 128 KiB and 5
// means 64 KiB.
uint64_t gb_cartridge_ram_size(uint8_t type, uint8_t code) {
    if (gb_mapper_kind(type) == GBMapper::mbc2) return 512; // one nibble per byte
    switch (code) {
    case 1: return 2 * 1024;
    case 2: return 8 * 1024;
    case 3: return 32 * 1024;
    case 4: return 128 * 1024;
    case 5: return 64 * 1024;
    default: return 0;
    }
}

// Returns true once the image is copied, even when the RAM cannot be allocated. The old image is
// freed before the arguments are checked, so a refused load leaves no ROM, and data must not point
// into the context's present image.
bool gb_context_load_rom(GBContext* ctx, const uint8_t* data, uint64_t size) {
    if (!ctx) return false;
    zorv_data_mod_unload(ctx);
    std::free(ctx->rom);
    ctx->rom = nullptr;
    ctx->rom_length = 0;
    ctx->rom_map.rom_bank = 0; // stale until the next access
    ctx->rtc_clock_cartridge = 0;
    if (!data || size == 0 || size > SIZE_MAX) return false;
    ctx->rom = static_cast<uint8_t*>(std::malloc((size_t)size));
    if (!ctx->rom) return false;
    std::memcpy(ctx->rom, data, (size_t)size);
    ctx->rom_length = size;
    ctx->rtc_clock_cartridge = size >= 0x148 && gb_cartridge_type_has_clock(ctx->rom[0x147]);
    clear_rtc(ctx);

    // An image without a whole header must not inherit the previous
    // cartridge's mapper or RAM: it has no mapper and no RAM.
    if (size < kHeaderEnd) {
        ctx->mbc_type = 0;
        ctx->mbc1_multicart = 0;
        free_eram(ctx);
        return true;
    }

    ctx->mbc_type = ctx->rom[0x147];
    ctx->mbc1_multicart = gb_mapper_kind(ctx->mbc_type) == GBMapper::mbc1 && detect_multicart(ctx->rom, size);
    free_eram(ctx);
    zorv_note_everything_written(ctx);
    uint64_t ram_size = gb_cartridge_ram_size(ctx->mbc_type, ctx->rom[0x149]);
    if (ram_size == 0) return true;
    ctx->eram = static_cast<uint8_t*>(std::calloc(1, (size_t)ram_size));
    // Without memory the size stays 0, so RAM reads return 0xFF and RAM writes are dropped.
    if (!ctx->eram) return true;
    ctx->eram_size = ram_size;
    std::fprintf(stderr, "[ZORV] Allocated %zu bytes for External RAM\n", (size_t)ram_size);
    if (gb_cartridge_type_has_battery(ctx->mbc_type)) {
        gb_context_try_load_battery_ram(ctx);
        gb_context_try_load_rtc(ctx);
    }
    return true;
}

void gb_rom_map_refresh(GBContext* ctx) {
    for (int w = 0; w < 2; w++) {
        uint16_t bank = compute_bank(ctx, (uint16_t)(w * 0x4000));
        ctx->rom_map.bank[w] = bank;
        ctx->rom_map.offset[w] = (uint64_t)bank * GB_ROM_BANK_SIZE;
    }
    ctx->rom_map.key = gb_rom_map_key(ctx);
    ctx->rom_map.rom_bank = ctx->rom_bank | 0x10000u;
}

uint16_t gb_resolve_rom_bank(GBContext* ctx, uint16_t address) {
    if (!ctx || address >= 0x8000) return 0;
    if (!gb_rom_map_current(ctx)) gb_rom_map_refresh(ctx);
    return ctx->rom_map.bank[address >> 14];
}

bool gb_resolve_rom_offset(GBContext* ctx, uint16_t address, uint64_t* offset) {
    if (!ctx || address >= 0x8000) return false;
    uint64_t o = (uint64_t)gb_resolve_rom_bank(ctx, address) * GB_ROM_BANK_SIZE + (address & 0x3FFF);
    // compute_bank keeps whole banks inside the image, so this catches an image shorter than one
    // bank, or none. In that case *offset is left as it was.
    if (o >= ctx->rom_length) return false;
    if (offset) *offset = o;
    return true;
}

uint8_t gb_rom_read_slow(GBContext* ctx, uint64_t offset) { return zorv_data_mod_read_rom(ctx, offset, false); }

void gb_mapper_write(GBContext* ctx, uint16_t address, uint8_t v) {
    switch (gb_mapper_kind(ctx->mbc_type)) {
    case GBMapper::mbc1:
        if (address < 0x2000) {
            ctx->ram_enabled = (v & 0x0F) == 0x0A;
        } else if (address < 0x4000) {
            // The raw value is kept: a write of 0x20 stores 0 here, and compute_bank makes it 1.
            ctx->rom_bank_register = v & 0x1F;
        } else if (address < 0x6000) {
            ctx->rom_bank_upper = v & 3;
            if (ctx->mbc_mode == 1) ctx->ram_bank = v & 3;
        } else {
            ctx->mbc_mode = v & 1;
            // Mode 1 lets the upper bits choose the RAM bank as well; mode 0 pins it to 0, and
            // going back to mode 1 restores the stored choice.
            ctx->ram_bank = ctx->mbc_mode == 1 ? ctx->rom_bank_upper : 0;
        }
        refresh_rom_bank(ctx);
        break;
    case GBMapper::mbc2:
        if (address >= 0x4000) break;
        v &= 0x0F;
        // Address bit 8 picks the register: 0x2100 sets the ROM bank, 0x2000 the RAM enable.
        if (address & 0x100) {
            ctx->rom_bank_register = v;
            refresh_rom_bank(ctx);
        } else {
            ctx->ram_enabled = v == 0x0A;
        }
        break;
    case GBMapper::mbc3:
        if (address < 0x2000) {
            ctx->ram_enabled = (v & 0x0F) == 0x0A;
        } else if (address < 0x4000) {
            ctx->rom_bank_register = v & 0x7F;
            refresh_rom_bank(ctx);
        } else if (address < 0x6000) {
            if (v <= 0x03) {
                ctx->rtc_mode = 0;
                ctx->ram_bank = v;
            } else if (v >= 0x08 && v <= 0x0C) {
                ctx->rtc_mode = 1;
                ctx->rtc_reg = v;
            }
        } else {
            // Only a write of 0x00 followed by one of 0x01 latches the clock.
            auto& r = ctx->rtc;
            if (r.latch_state == 0 && v == 0) {
                r.latch_state = 1;
            } else {
                // A write that does not arm the latch disarms it: 0, 5, 1 copies nothing, and a
                // second latch needs a fresh 0.
                bool armed = r.latch_state == 1;
                r.latch_state = 0;
                if (v == 1 && armed) {
                    r.latched_s = r.s;
                    r.latched_m = r.m;
                    r.latched_h = r.h;
                    r.latched_dl = r.dl;
                    r.latched_dh = r.dh;
                }
            }
        }
        break;
    case GBMapper::mbc5:
        if (address < 0x2000) {
            ctx->ram_enabled = (v & 0x0F) == 0x0A;
        } else if (address < 0x3000) {
            // MBC5 has a nine-bit bank number and no zero correction, so bank 0 can appear in the
            // upper window too.
            ctx->rom_bank_register = v;
            refresh_rom_bank(ctx);
        } else if (address < 0x4000) {
            ctx->rom_bank_upper = v & 1;
            refresh_rom_bank(ctx);
        } else if (address < 0x6000) {
            ctx->ram_bank = v & 0x0F;
        }
        break;
    case GBMapper::simple:
        if (address >= 0x2000 && address < 0x4000) {
            ctx->rom_bank_register = v & 0x1F;
            // rom_bank is set directly and unreduced; the map sees the change through its key, and
            // compute_bank wraps it to the image.
            ctx->rom_bank = ctx->rom_bank_register ? ctx->rom_bank_register : 1;
        }
        break;
    case GBMapper::none:
        break;
    }
}

uint8_t gb_cart_ram_read(GBContext* ctx, uint16_t address) {
    if (!ctx->ram_enabled) return 0xFF;
    if (ctx->rtc_mode) {
        switch (ctx->rtc_reg) {
        case 0x08: return ctx->rtc.latched_s;
        case 0x09: return ctx->rtc.latched_m;
        case 0x0A: return ctx->rtc.latched_h;
        case 0x0B: return ctx->rtc.latched_dl;
        case 0x0C: return ctx->rtc.latched_dh;
        default: return 0xFF;
        }
    }
    if (gb_mapper_kind(ctx->mbc_type) == GBMapper::mbc2) {
        // The 512 cells repeat through the window, so 0xA200 reaches the cell at 0xA000, and a
        // stored 5 reads as 0xF5.
        uint64_t o = address & 0x1FF;
        return ctx->eram && o < ctx->eram_size ? (uint8_t)(ctx->eram[o] | 0xF0) : 0xFF;
    }
    // Bank 2 at 0xA010 gives 0x4000 + 0x10 = 0x4010. Unlike ROM banks these do not wrap: beyond
    // the RAM a read gives 0xFF.
    uint64_t o = (uint64_t)ctx->ram_bank * GB_RAM_BANK_SIZE + (address - 0xA000u);
    return o < ctx->eram_size ? ctx->eram[o] : 0xFF;
}

void gb_cart_ram_write(GBContext* ctx, uint16_t address, uint8_t v) {
    if (!ctx->ram_enabled) return;
    if (ctx->rtc_mode) {
        auto& r = ctx->rtc;
        switch (ctx->rtc_reg) {
        // Writes go to the live clock, so the program sees them after the next latch. The
        // remainder keeps the field in the range rtc_advance_one_second expects: 75 is stored as
        // 15.
        case 0x08: r.s = v % 60; break;
        case 0x09: r.m = v % 60; break;
        case 0x0A: r.h = v % 24; break;
        case 0x0B: r.dl = v; break;
        case 0x0C:
            r.dh = v;
            r.active = (v & 0x40) == 0;
            break;
        default: break;
        }
        return;
    }
    if (gb_mapper_kind(ctx->mbc_type) == GBMapper::mbc2) {
        uint64_t o = address & 0x1FF;
        if (ctx->eram && o < ctx->eram_size) {
            ctx->eram[o] = v & 0x0F;
            zorv_note_write(ctx, GB_WRITE_ERAM, (uint32_t)o);
        }
        return;
    }
    uint64_t o = (uint64_t)ctx->ram_bank * GB_RAM_BANK_SIZE + (address - 0xA000u);
    if (o < ctx->eram_size) {
        ctx->eram[o] = v;
        zorv_note_write(ctx, GB_WRITE_ERAM, (uint32_t)o);
    }
}

// The loop copes with a step longer than a second and keeps the remainder: 4194300 held plus 10
// cycles counts one second and leaves 6.
void gb_rtc_tick(GBContext* ctx, uint32_t cycles) {
    if (ctx->rtc.active != 1 || !ctx->rtc_clock_cartridge) return;
    ctx->rtc.last_time += cycles;
    while (ctx->rtc.last_time >= GB_RTC_CYCLES_PER_SECOND) {
        ctx->rtc.last_time -= GB_RTC_CYCLES_PER_SECOND;
        rtc_advance_one_second(ctx);
    }
}

// Does by division what rtc_advance_one_second does step by step, so a long absence costs no loop.
// From 23:59:50, 15 seconds give 65, so 5 with a carry through minutes and hours to the next day.
void gb_rtc_advance_seconds(GBContext* ctx, uint64_t seconds) {
    if (!ctx || seconds == 0) return;
    auto& r = ctx->rtc;
    uint64_t total = r.s + seconds;
    r.s = (uint8_t)(total % 60);
    total = r.m + total / 60;
    r.m = (uint8_t)(total % 60);
    total = r.h + total / 60;
    r.h = (uint8_t)(total % 24);
    uint64_t day = ((uint64_t)(r.dh & 1) << 8 | r.dl) + total / 24;
    uint8_t old_dh = r.dh;
    r.dl = (uint8_t)day;
    // Day 510 plus 3 is 513: nine bits keep 1, and the carry bit is set, or stays set if it was
    // before. The halt bit is kept.
    r.dh = (uint8_t)(((day >> 8) & 1) | (old_dh & 0x40) | ((day >= 512 || (old_dh & 0x80)) ? 0x80 : 0));
    r.active = (r.dh & 0x40) == 0;
    r.latched_s = r.s;
    r.latched_m = r.m;
    r.latched_h = r.h;
    r.latched_dl = r.dl;
    r.latched_dh = r.dh;
}
