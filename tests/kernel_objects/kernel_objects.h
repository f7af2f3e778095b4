// Shared by the tests of the object, room-map and display services: a
// machine of the test image with its stack in work RAM bank 0, and the log
// that the stand-ins of neighbours.asm write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernel_objects_image.h"
#include "runtime/gb_context.h"

namespace ko {

constexpr uint16_t kStack = 0xC0F0;
constexpr uint16_t kLog = 0xC100, kLogIndex = 0xC1FF;
constexpr uint16_t kScenario = 0xC0FE;

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        write(kLogIndex, {0});
    }

    GBContext* t() const { return translated(); }
    uint16_t bc() const { return uint16_t(t()->b << 8 | t()->c); }
    uint16_t de() const { return uint16_t(t()->d << 8 | t()->e); }
    uint16_t hl() const { return uint16_t(t()->h << 8 | t()->l); }
    uint16_t word(uint16_t a) const { return uint16_t(read(a) | read(uint16_t(a + 1)) << 8); }
    std::vector<uint8_t> bytes(uint16_t a, size_t n) const {
        std::vector<uint8_t> out;
        for (size_t i = 0; i < n; i++) out.push_back(read(uint16_t(a + i)));
        return out;
    }

    std::vector<uint8_t> log() const { return bytes(kLog, read(kLogIndex)); }
    void clear_log() { write(kLogIndex, {0}); }

    // The game's way to map a bank: the shadow, then the register.
    void map_game_bank(uint8_t bank) {
        write(0xFF97, {bank});
        map_rom_bank(bank);
    }

    // Calls the entry and fails the test when the two runs disagree or fall back.
    void run(uint16_t entry) {
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << std::hex << "entry " << entry << ": " << r.failure;
    }
};

} // namespace ko
