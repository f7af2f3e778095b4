// Battery RAM and the 40-byte clock record: what is loaded and saved through
// host slots 4-7, and when saving is refused.
#include "runtime/persistence.h"

#include <cstdio>
#include <cstring>

#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/wall_clock.h"

namespace {

constexpr uint64_t kHeaderEnd = 0x14A;     // header read through the RAM size byte
constexpr uint64_t kTypeByte = 0x147;
constexpr uint64_t kRemainderMask = 0x3FFFFF; // below one clock second

// The length is a count, not an index: kHeaderEnd of 0x14A means bytes up to 0x149 can be read.
bool has_header(const GBContext* ctx, uint64_t length) { return ctx->rom && ctx->rom_length >= length; }

bool has_eram(const GBContext* ctx) { return ctx->eram && ctx->eram_size != 0; }

// Older saves were stored under the ROM title; only worth a second try when
// the save id names something else.
bool legacy_retry_allowed(GBContext* ctx) {
    return ctx->save_id[0] != 0 && gb_save_id_differs_from_legacy_title(ctx, ctx->save_id);
}

// The override wins only when its switch is exactly 1. A host clock at or before the epoch gives
// 0, which the load below takes as "time unknown" and skips catching up.
uint64_t current_unix_time(const GBContext* ctx) {
    if (ctx->config.rtc_time_override == 1) return ctx->config.rtc_override_unix_time;
    int64_t now = zorv_wall_clock_now();
    return now > 0 ? static_cast<uint64_t>(now) : 0;
}

// Little-endian byte by byte, so the record does not depend on the host's byte order: 0x12345678
// is stored as 78 56 34 12.
void put_u32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; i++) p[i] = uint8_t(v >> (8 * i));
}
void put_u64(uint8_t* p, uint64_t v) {
    for (int i = 0; i < 8; i++) p[i] = uint8_t(v >> (8 * i));
}
uint32_t get_u32(const uint8_t* p) {
    uint32_t v = 0;
    // Starts at the highest byte, so each shift makes room for the next lower one.
    for (int i = 3; i >= 0; i--) v = v << 8 | p[i];
    return v;
}
uint64_t get_u64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; i--) v = v << 8 | p[i];
    return v;
}

} // namespace

// The record must hold 40 bytes. The version is reported even when the record is rejected, and a
// null out only checks validity. Versions 1 and 2 are read with the same layout; on rejection out
// is left untouched, so callers must not use it.
bool zorv_decode_rtc_persistence(const uint8_t* record, GBClockRecordView* out, uint32_t* version) {
    if (!record) return false;
    uint32_t magic = get_u32(record);
    uint32_t found = get_u32(record + 4);
    if (version) *version = found;
    if (magic != GB_CLOCK_RECORD_MAGIC || (found != 1 && found != 2)) return false;
    if (!out) return true;
    out->saved_unix_time = get_u64(record + 0x08);
    out->cycle_remainder = get_u64(record + 0x10);
    // Eleven single bytes from 0x18: five live registers, five latched ones, then the latch state
    // at 0x22.
    const uint8_t* r = record + 0x18;
    out->s = r[0]; out->m = r[1]; out->h = r[2]; out->dl = r[3]; out->dh = r[4];
    out->latched_s = r[5]; out->latched_m = r[6]; out->latched_h = r[7];
    out->latched_dl = r[8]; out->latched_dh = r[9];
    out->latch_state = r[10];
    return true;
}

void zorv_encode_rtc_persistence(const GBClockRecordView* view, uint8_t out[40]) {
    // Clearing first leaves the bytes after 0x22 as zeros instead of stray memory. A null view
    // yields an all-zero record.
    std::memset(out, 0, GB_CLOCK_RECORD_SIZE);
    if (!view) return;
    put_u32(out, GB_CLOCK_RECORD_MAGIC);
    put_u32(out + 4, GB_CLOCK_RECORD_VERSION);
    put_u64(out + 0x08, view->saved_unix_time);
    put_u64(out + 0x10, view->cycle_remainder);
    uint8_t* r = out + 0x18;
    r[0] = view->s; r[1] = view->m; r[2] = view->h; r[3] = view->dl; r[4] = view->dh;
    r[5] = view->latched_s; r[6] = view->latched_m; r[7] = view->latched_h;
    r[8] = view->latched_dl; r[9] = view->latched_dh;
    r[10] = view->latch_state;
}

void gb_context_try_load_battery_ram(GBContext* ctx) {
    if (!ctx || !has_header(ctx, kHeaderEnd) || !has_eram(ctx)) return;
    GBLoadFn load = ctx->callbacks.load_battery_ram;
    if (!load || !gb_cartridge_type_has_battery(ctx->rom[kTypeByte])) return;
    // The host callback fills eram directly, not through the CPU write path, so everything is
    // noted as written beforehand, even if the load then fails.
    zorv_note_everything_written(ctx);

    char name[64];
    gb_context_get_save_id(ctx, name);
    if (load(ctx, name, ctx->eram, ctx->eram_size)) {
        std::printf("[ZORV] Loaded battery RAM for '%s'\n", name);
        return;
    }
    if (!legacy_retry_allowed(ctx)) return;
    char title[17];
    gb_context_get_rom_title(ctx, title);
    if (load(ctx, title, ctx->eram, ctx->eram_size))
        std::printf("[ZORV] Loaded battery RAM for '%s' via legacy title fallback\n", title);
}

void gb_context_try_load_rtc(GBContext* ctx) {
    if (!ctx || !has_header(ctx, kHeaderEnd)) return;
    GBLoadFn load = ctx->callbacks.load_rtc;
    if (!load || !gb_cartridge_type_has_clock(ctx->rom[kTypeByte])) return;
    if (ctx->config.ignore_rtc_persistence == 1) {
        std::fprintf(stderr, "[ZORV] RTC persistence load explicitly ignored\n");
        return;
    }

    char name[64];
    gb_context_get_save_id(ctx, name);
    char title[17] = {};
    uint8_t record[GB_CLOCK_RECORD_SIZE] = {};
    bool legacy = false;
    if (!load(ctx, name, record, sizeof record)) {
        if (!legacy_retry_allowed(ctx)) return;
        gb_context_get_rom_title(ctx, title);
        // The first attempt may have left part of a record behind, which must not mix with the
        // second.
        std::memset(record, 0, sizeof record);
        if (!load(ctx, title, record, sizeof record)) return;
        legacy = true;
    }

    GBClockRecordView view;
    uint32_t version = 0;
    if (!zorv_decode_rtc_persistence(record, &view, &version)) {
        // This flag makes both the battery RAM save and the clock save refuse, so a record this
        // code cannot read survives on the host.
        ctx->persistence_rejected = 1;
        std::fprintf(stderr,
                     "[ZORV] Rejected RTC data for '%s': unsupported magic or version; automatic "
                     "persistence overwrite suppressed\n",
                     legacy ? title : name);
        return;
    }

    auto& rtc = ctx->rtc;
    rtc.s = view.s; rtc.m = view.m; rtc.h = view.h; rtc.dl = view.dl; rtc.dh = view.dh;
    rtc.latched_s = view.latched_s; rtc.latched_m = view.latched_m; rtc.latched_h = view.latched_h;
    rtc.latched_dl = view.latched_dl; rtc.latched_dh = view.latched_dh;
    rtc.latch_state = view.latch_state;
    // Bit 6 of dh is the halt bit: with dh 0x40 the clock stands still and the catch-up below is
    // skipped.
    rtc.active = (view.dh & 0x40) == 0;
    // Keeps the fraction under one second of 4194304 cycles, so a stored 0x400005 becomes 5.
    rtc.last_time = view.cycle_remainder & kRemainderMask;

    // Catch up with the time that passed while the program was not running.
    uint64_t now = current_unix_time(ctx);
    // Saved at 1000 and loaded at 1090 advances 90 seconds. An unknown time on either side, or a
    // host clock set back, leaves the registers as saved; the last test also keeps the unsigned
    // subtraction from wrapping.
    if (view.saved_unix_time != 0 && rtc.active && now != 0 && now > view.saved_unix_time)
        gb_rtc_advance_seconds(ctx, now - view.saved_unix_time);

    if (legacy)
        std::printf("[ZORV] Loaded RTC data for '%s' via legacy title fallback\n", title);
    else
        std::printf("[ZORV] Loaded RTC data for '%s' (serialization v%u)\n", name, version);
}

// The data may be the live RAM or a copy of it, but its size must match exactly, so a partial
// image never replaces a full save. The result is the host callback's own answer.
bool gb_context_save_battery_snapshot(GBContext* ctx, const void* data, uint64_t size) {
    if (!ctx || !has_eram(ctx) || size != ctx->eram_size || !data) return false;
    GBSaveFn save = ctx->callbacks.save_battery_ram;
    if (!save) return false;
    if (ctx->persistence_rejected == 1) {
        std::fprintf(stderr, "[ZORV] Refusing to overwrite persistence after a rejected load\n");
        return false;
    }
    char name[64];
    gb_context_get_save_id(ctx, name);
    bool ok = save(ctx, name, data, size);
    if (ok)
        std::printf("[ZORV] Saved battery RAM for '%s'\n", name);
    else
        std::printf("[ZORV] Failed to save battery RAM for '%s'\n", name);
    return ok;
}

bool gb_context_save_ram(GBContext* ctx) {
    if (!ctx || !has_eram(ctx)) return false;
    bool battery = gb_context_save_battery_snapshot(ctx, ctx->eram, ctx->eram_size);
    // A cartridge without a clock is done here, and the battery result is the whole answer.
    if (!has_header(ctx, kTypeByte + 1) || !gb_cartridge_type_has_clock(ctx->rom[kTypeByte])) return battery;
    // A clock cartridge with nowhere to store its clock reports failure even though its battery
    // RAM may just have been written.
    if (!has_header(ctx, kHeaderEnd) || !ctx->callbacks.save_rtc) return false;
    // A rejected record is never overwritten, like the battery RAM beside it.
    if (ctx->persistence_rejected == 1) return false;

    const auto& rtc = ctx->rtc;
    GBClockRecordView view = {};
    // The load measures the time away from this stamp, so it is taken at the moment of saving.
    view.saved_unix_time = current_unix_time(ctx);
    view.cycle_remainder = rtc.last_time;
    view.s = rtc.s; view.m = rtc.m; view.h = rtc.h; view.dl = rtc.dl; view.dh = rtc.dh;
    view.latched_s = rtc.latched_s; view.latched_m = rtc.latched_m; view.latched_h = rtc.latched_h;
    view.latched_dl = rtc.latched_dl; view.latched_dh = rtc.latched_dh;
    view.latch_state = rtc.latch_state;
    uint8_t record[GB_CLOCK_RECORD_SIZE];
    zorv_encode_rtc_persistence(&view, record);

    char name[64];
    gb_context_get_save_id(ctx, name);
    bool clock = ctx->callbacks.save_rtc(ctx, name, record, sizeof record);
    if (clock)
        std::printf("[ZORV] Saved RTC data for '%s' (serialization v%u)\n", name, GB_CLOCK_RECORD_VERSION);
    else
        std::printf("[ZORV] Failed to save RTC data for '%s'\n", name);
    // The clock is saved even when the battery RAM save failed, but success needs both.
    return battery && clock;
}
