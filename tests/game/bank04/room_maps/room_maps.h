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
// The object graphics set table of bank 0x3F; the special sets follow the
// regular ones.
constexpr uint16_t kSetTable = 0x5AFB;
constexpr int kSpecialSets = 199;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(4);
        // Real home-bank routines the scenarios count.
        for (const char* name : {"func_328a", "func_32dc", "func_3ac6", "func_3ea7", "func_3eba", "func_3a52", "func_3a4a",
                                 "func_1632", "func_32f1", "func_3ab2"})
            watch(name);
    }

    // The object graphics services as a room load meets them: the LCD off,
    // so that a set is copied at once and no wait yields, and every set of
    // the set table a group of its own, raw from bank 0x20: the regular
    // ones and the special sets 0-0x0A the set-ups name, up to the
    // appearance table that follows.
    void object_graphics() {
        write(0xFF40, {0x11});
        std::vector<uint8_t> sets;
        for (int i = 0; i < kSpecialSets + 0x0B; i++) sets.insert(sets.end(), {0x20, 0xF0, 0x00});
        put_rom(0x3F, kSetTable, sets);
    }
    // The set slot k holds, and whether it is marked in use.
    std::vector<uint8_t> object_slot(int k) const { return ram_bytes(uint16_t(0xCC07 + 2 * k), 2); }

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
