// Small machines for the runtime tests: a context with a synthetic ROM whose
// header names the cartridge, and code placed where a test wants it.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/switches.h"

// Benchmark ticks for a scope, off again however it is left (a failed
// assertion returns early, and later tests would run with them).
struct BenchmarkTicks {
    explicit BenchmarkTicks(bool on = true) { zorv_benchmark_fast_tick_enabled = on ? 1 : 0; }
    ~BenchmarkTicks() { zorv_benchmark_fast_tick_enabled = 0; }
    BenchmarkTicks(const BenchmarkTicks&) = delete;
    BenchmarkTicks& operator=(const BenchmarkTicks&) = delete;
};

struct RomSpec {
    uint8_t type = 0x00;     // header byte 0x147
    uint64_t size = 0x8000;  // bytes
    uint8_t ram_code = 0x00; // header byte 0x149
    uint8_t cgb_flag = 0x00; // header byte 0x143
};

// Every bank's first byte holds its bank number, so a read of 0x4000 names
// the bank mapped there.
inline std::vector<uint8_t> make_rom(const RomSpec& spec) {
    std::vector<uint8_t> rom(spec.size, 0x00);
    for (uint64_t bank = 0; bank * 0x4000 < spec.size; bank++) rom[bank * 0x4000] = (uint8_t)bank;
    if (spec.size >= 0x150) {
        rom[0x143] = spec.cgb_flag;
        rom[0x147] = spec.type;
        rom[0x149] = spec.ram_code;
    }
    return rom;
}

struct Machine {
    GBContext* ctx = nullptr;
    std::vector<uint8_t> rom;

    explicit Machine(const RomSpec& spec = {}, uint32_t model = 0, bool compat = false, bool audio = false) {
        GBConfig config = Quenvale__USA__default_config();
        config.model = model;
        config.cgb_compatibility_mode = compat ? 1 : 0;
        config.audio_enabled = audio ? 1 : 0;
        ctx = gb_context_create(&config);
        rom = make_rom(spec);
        load();
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;
    ~Machine() { gb_context_destroy(ctx); }

    // Load `rom` (after a test changed it) the way the launcher does.
    void load() {
        gb_context_load_rom(ctx, rom.data(), rom.size());
        if (rom.size() >= 0x148) ctx->mbc_type = rom[0x147];
        gb_context_reset(ctx, true);
    }

    // Code in ROM bank 0 (reloads the ROM) or in RAM through the bus.
    void rom_code(uint16_t at, std::initializer_list<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), rom.begin() + at);
        load();
    }
    void ram_code(uint16_t at, std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) zorv_write8_impl(ctx, at++, b, false);
    }

    GBContext* operator->() const { return ctx; }
};
