// Battery RAM and clock records: what passes through host slots 4-7.
#pragma once

#include <cstdint>

struct GBContext;

constexpr uint32_t GB_CLOCK_RECORD_MAGIC = 0x47525443;
constexpr uint32_t GB_CLOCK_RECORD_VERSION = 2;
constexpr uint64_t GB_CLOCK_RECORD_SIZE = 40;

// The 40-byte clock record, decoded.
struct GBClockRecordView {
    uint64_t saved_unix_time;
    uint64_t cycle_remainder;
    uint8_t s, m, h, dl, dh;
    uint8_t latched_s, latched_m, latched_h, latched_dl, latched_dh;
    uint8_t latch_state;
};

void gb_context_try_load_battery_ram(GBContext* ctx);
void gb_context_try_load_rtc(GBContext* ctx);
bool zorv_decode_rtc_persistence(const uint8_t* record, GBClockRecordView* out, uint32_t* version);
// Build a version-2 record from the view (its saved time and clock bytes).
void zorv_encode_rtc_persistence(const GBClockRecordView* view, uint8_t out[40]);
bool gb_context_save_battery_snapshot(GBContext* ctx, const void* data, uint64_t size);
bool gb_context_save_ram(GBContext* ctx);
