// Shared by the tests of the home-bank graphics, utility and text-box
// routines: a machine of the test image with the stack in work RAM, direct
// access to ROM (for the data each test brings), WRAM and VRAM banks, and
// the call that must run translated and interpreted alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel_graphics_image.h"
#include "runtime/bus.h"
#include "runtime/gb_context.h"

namespace kg {

constexpr uint16_t kStack = 0xC0D0; // the call logs of the stand-ins lie above it

inline size_t rom_offset(uint16_t bank, uint16_t address) {
    return address < 0x4000 ? address : size_t(bank) * 0x4000 + (address - 0x4000u);
}

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) { sp(kStack); }

    // Data a test brings, at its place in the ROM of every copy.
    void put_rom(uint16_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
        set([&](GBContext* x) {
            for (size_t i = 0; i < bytes.size(); i++) x->rom[rom_offset(bank, uint16_t(address + i))] = bytes[i];
        });
    }
    // Work RAM of a given bank (C000-CFFF is bank 0, D000-DFFF bank 1-7).
    void put_wram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
        set([&](GBContext* x) {
            for (size_t i = 0; i < bytes.size(); i++) x->wram[wram_index(bank, uint16_t(address + i))] = bytes[i];
        });
    }
    void put_vram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) {
        set([&](GBContext* x) {
            for (size_t i = 0; i < bytes.size(); i++) x->vram[bank * 0x2000u + (address + i - 0x8000u)] = bytes[i];
        });
    }
    std::vector<uint8_t> wram(uint8_t bank, uint16_t address, size_t n) const {
        std::vector<uint8_t> out(n);
        for (size_t i = 0; i < n; i++) out[i] = translated()->wram[wram_index(bank, uint16_t(address + i))];
        return out;
    }
    std::vector<uint8_t> vram(uint8_t bank, uint16_t address, size_t n) const {
        std::vector<uint8_t> out(n);
        for (size_t i = 0; i < n; i++) out[i] = translated()->vram[bank * 0x2000u + (address + i - 0x8000u)];
        return out;
    }
    // The WRAM bank at D000 (writing SVBK 0 maps bank 1).
    uint8_t wram_bank() const { return translated()->wram_bank; }
    uint8_t hram(uint16_t address) const { return translated()->hram[address - 0xFF80]; }
    uint8_t io(uint16_t address) const { return translated()->io[address - 0xFF00]; }

    // The bank a routine left mapped, as the shadow and as the mapper has it.
    void map_bank(uint8_t bank) {
        write(0xFF97, {bank});
        map_rom_bank(bank);
    }
    uint8_t shadow_bank() const { return hram(0xFF97); }
    uint16_t mapped_bank() const { return translated()->rom_bank; }

    void lcd_off() { write(0xFF40, {0x11}); }

    // Calls the entry; the result must agree translated, interpreted and free.
    // The machine may be called again: the sentinel's STOP is let go first.
    ::testing::AssertionResult run(uint16_t entry) {
        set([](GBContext* x) { x->stop_mode_active = 0; });
        gbx::Result r = call(entry);
        if (r.ok) return ::testing::AssertionSuccess();
        char where[16];
        std::snprintf(where, sizeof where, "%04X", entry);
        return ::testing::AssertionFailure() << "entry " << where << ": " << r.failure;
    }

    const GBContext& cpu() const { return *translated(); }

private:
    static size_t wram_index(uint8_t bank, uint16_t address) {
        if (address < 0xD000) return address - 0xC000u;
        return size_t(bank == 0 ? 1 : bank) * 0x1000 + (address - 0xD000u);
    }
};

// n copies of a byte, for expected outputs.
inline std::vector<uint8_t> repeat(size_t n, uint8_t byte) { return std::vector<uint8_t>(n, byte); }
inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace kg
