// A real machine context over a small hand-made cartridge, and a host
// store in memory behind callback slots 4-7.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "runtime/cartridge.h"
#include "runtime/gb_context.h"

namespace persist_test {

// 32 KiB image: the header bytes the cartridge reads, the rest a pattern.
inline std::vector<uint8_t> cartridge_rom(uint8_t type, uint8_t ram_code, const char* title = "QUENTEST",
                                          size_t size = 0x8000) {
    std::vector<uint8_t> rom(size);
    for (size_t i = 0; i < size; i++) rom[i] = uint8_t(i * 13 + 5);
    for (size_t i = 0x134; i < 0x150; i++) rom[i] = 0;
    for (size_t i = 0; title[i] && i < 16; i++) rom[0x134 + i] = uint8_t(title[i]);
    rom[0x143] = 0x80;
    rom[0x147] = type;
    rom[0x148] = 0;
    rom[0x149] = ram_code;
    rom[0x100] = 0x00; // NOP; JR -2 keeps the CPU in a tight loop
    rom[0x101] = 0x18;
    rom[0x102] = 0xFE;
    return rom;
}

// Files by name, as a host would keep them; loads want the exact size.
struct MemoryStore {
    std::map<std::string, std::vector<uint8_t>> sav, rtc;
    std::vector<std::string> loads; // names asked for, in order
    bool fail_saves = false;
};
inline MemoryStore* g_store = nullptr;

inline bool store_load(std::map<std::string, std::vector<uint8_t>>& files, const char* name, void* buf, uint64_t n) {
    g_store->loads.push_back(name);
    auto it = files.find(name);
    if (it == files.end() || it->second.size() != n) return false;
    std::copy(it->second.begin(), it->second.end(), static_cast<uint8_t*>(buf));
    return true;
}

inline GBPlatformCallbacks store_callbacks() {
    GBPlatformCallbacks cb = {};
    cb.load_battery_ram = [](GBContext*, const char* name, void* buf, uint64_t n) {
        return store_load(g_store->sav, name, buf, n);
    };
    cb.save_battery_ram = [](GBContext*, const char* name, const void* data, uint64_t n) {
        if (g_store->fail_saves) return false;
        auto p = static_cast<const uint8_t*>(data);
        g_store->sav[name].assign(p, p + n);
        return true;
    };
    cb.load_rtc = [](GBContext*, const char* name, void* buf, uint64_t n) {
        return store_load(g_store->rtc, name, buf, n);
    };
    cb.save_rtc = [](GBContext*, const char* name, const void* data, uint64_t n) {
        if (g_store->fail_saves) return false;
        auto p = static_cast<const uint8_t*>(data);
        g_store->rtc[name].assign(p, p + n);
        return true;
    };
    return cb;
}

// A context with the ROM loaded the way the launcher does it.
inline GBContext* make_machine(const std::vector<uint8_t>& rom, const char* save_id = nullptr,
                               bool callbacks = true, GBConfig* config = nullptr) {
    GBConfig cfg = config ? *config : Quenvale__USA__default_config();
    cfg.audio_enabled = config ? cfg.audio_enabled : 0;
    GBContext* ctx = gb_context_create(&cfg);
    if (!ctx) return nullptr;
    gb_context_set_save_id(ctx, save_id);
    if (callbacks) {
        GBPlatformCallbacks cb = store_callbacks();
        gb_set_platform_callbacks(ctx, &cb);
    }
    gb_context_load_rom(ctx, rom.data(), rom.size());
    if (rom.size() >= 0x148) ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx, true);
    return ctx;
}

} // namespace persist_test
