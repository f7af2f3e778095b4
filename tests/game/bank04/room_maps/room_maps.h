// Shared by the tests of the room code of bank 0x04: a machine of the
// room_maps image with its stack in high RAM, bank 0x04 mapped as its
// callers map it, and the forms the tests write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "room_maps_image.h"
#include "runtime/gb_context.h"

namespace rm {

constexpr uint16_t kStack = 0xFFF0;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(4);
        // Real home-bank routines the scenarios count.
        for (const char* name : {"func_328a", "func_32dc", "func_3ac6", "func_3ea7", "func_3eba", "func_3a52", "func_3a4a"})
            watch(name);
    }

    using gbx::Machine::wram;
    void rom(uint16_t address, const std::vector<uint8_t>& bytes) { put_rom(4, address, bytes); }
    // C000-DFFF with WRAM bank 1 at D000, the game's resting state.
    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    std::vector<uint8_t> ram_bytes(uint16_t address, size_t n) const { return wram(1, address, n); }
    uint8_t ram_byte(uint16_t address) const { return wram(1, address, 1)[0]; }
    void word(uint16_t address, uint16_t value) { rom(address, {uint8_t(value), uint8_t(value >> 8)}); }

    // Calls the entry; the result must agree translated, interpreted and free.
    ::testing::AssertionResult run(uint16_t entry) {
        gbx::Result r = call(entry);
        if (r.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << std::hex << entry << ": " << r.failure;
    }

    // The names of the recorded calls, less the ones that only answer.
    std::vector<std::string> services() const {
        std::vector<std::string> out;
        for (const gbx::Call& c : calls())
            if (c.name != "func_1956" && c.name != "func_15ba" && c.name != "func_15be" && c.name != "func_1959" &&
                c.name != "func_3ac6" && c.name != "func_3a4a" && c.name != "func_328a")
                out.push_back(c.name);
        return out;
    }

    const GBContext& cpu() const { return *translated(); }
};

} // namespace rm
