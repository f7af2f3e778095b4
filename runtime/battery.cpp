#include "runtime/persistence.h"

#include "runtime/gb_context.h"

void gb_context_try_load_battery_ram(GBContext*) {}
void gb_context_try_load_rtc(GBContext*) {}
bool zorv_decode_rtc_persistence(const uint8_t*, GBClockRecordView*, uint32_t*) { return false; }
void zorv_encode_rtc_persistence(const GBClockRecordView*, uint8_t*) {}
bool gb_context_save_battery_snapshot(GBContext*, const void*, uint64_t) { return false; }
bool gb_context_save_ram(GBContext*) { return false; }
