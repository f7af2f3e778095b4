// The clock record decoder and the clock load on arbitrary records, with an
// arbitrary current time; then the clock runs and is saved again.
#include <cstring>

#include "fuzz_common.h"
#include "runtime/persistence.h"
#include "runtime/run_loop.h"

namespace {

const uint8_t* g_record = nullptr;
size_t g_record_size = 0;

bool load_record(GBContext*, const char*, void* buffer, uint64_t size) {
    if (g_record_size < size) return false;
    std::memcpy(buffer, g_record, size);
    return true;
}
bool load_nothing(GBContext*, const char*, void*, uint64_t) { return false; }
bool save_anything(GBContext*, const char*, const void*, uint64_t) { return true; }

std::vector<uint8_t> seed(uint32_t version, uint64_t saved, uint8_t dh, uint64_t now) {
    GBClockRecordView v = {};
    v.saved_unix_time = saved;
    v.cycle_remainder = 0x123456;
    v.s = 59; v.m = 59; v.h = 23; v.dl = 0xFF; v.dh = dh;
    std::vector<uint8_t> r(48);
    zorv_encode_rtc_persistence(&v, r.data());
    r[4] = uint8_t(version);
    for (int i = 0; i < 8; i++) r[40 + i] = uint8_t(now >> (8 * i));
    return r;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::seed_dir()) {
        fuzz::write_seed("v2_running", seed(2, 1000, 0x01, 1090));
        fuzz::write_seed("v1_halted", seed(1, 1000, 0x40, 999999));
        fuzz::write_seed("far_future", seed(2, 1, 0x00, ~0ull));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> rom = fuzz::cartridge(0x10, 0x02);
    GBClockRecordView view;
    uint32_t version;
    if (size >= 40) zorv_decode_rtc_persistence(data, &view, &version);

    // One machine for every record: loading the cartridge again clears the
    // clock and reads the record anew, as at start-up. Only the current time
    // of its configuration changes, and the mark of a refused record, which
    // nothing else clears, starts clear as on a new machine.
    static GBContext* ctx = [] {
        GBConfig cfg = Quenvale__USA__default_config();
        cfg.audio_enabled = 0;
        cfg.rtc_time_override = 1;
        GBContext* c = gb_context_create(&cfg);
        GBPlatformCallbacks cb = {};
        cb.load_battery_ram = load_nothing;
        cb.load_rtc = load_record;
        cb.save_battery_ram = save_anything;
        cb.save_rtc = save_anything;
        gb_set_platform_callbacks(c, &cb);
        return c;
    }();
    ctx->config.rtc_override_unix_time = 0;
    for (size_t i = 0; i < 8 && 40 + i < size; i++)
        ctx->config.rtc_override_unix_time |= uint64_t(data[40 + i]) << (8 * i);
    ctx->persistence_rejected = 0;
    g_record = data;
    g_record_size = size;
    gb_context_load_rom(ctx, rom.data(), rom.size());
    ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx, true);
    gb_run_cycles(ctx, 4000);
    gb_context_save_ram(ctx);
    return 0;
}
