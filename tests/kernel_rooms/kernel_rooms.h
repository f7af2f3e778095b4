// Shared by the tests of the home-bank room, script-step and hittable-object
// routines: a machine of the test image with the stack in high RAM, the log
// of the stand-ins' calls, and the call that must run translated and
// interpreted alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel_rooms_image.h"
#include "runtime/gb_context.h"

namespace kr {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kCallerBank = 0x05; // the bank a caller has mapped

// What the stand-ins return: carry (bit 0) of func_232b and func_06_4000,
// the random byte of func_042f, the C of func_06_4000.
constexpr uint16_t kStubCarry = 0xC2F1;
constexpr uint16_t kStubRandom = 0xC2F2;
constexpr uint16_t kStubC = 0xC2F3;

// One logged call of a stand-in.
struct Call {
    uint8_t bank;
    uint16_t address;
    uint8_t a, b, c, d, e, h, l;
    uint8_t shadow; // rom_bank_shadow at the call
    uint8_t svbk;   // SVBK AND 7 at the call
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        write(0xC2F0, {0, 0, 0, 0});
        map_bank(kCallerBank);
    }

    // The forms these tests write: ROM data, WRAM of a bank, and C000-DFFF
    // with WRAM bank 1 at D000, the game's resting state.
    using gbx::Machine::wram;
    void rom(uint16_t bank, uint16_t address, const std::vector<uint8_t>& bytes) { put_rom(bank, address, bytes); }
    void wram(uint8_t bank, uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(bank, address, bytes); }
    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { put_wram(1, address, bytes); }
    std::vector<uint8_t> bytes(uint16_t address, size_t n) const { return wram(1, address, n); }
    uint8_t byte(uint16_t address) const { return bytes(address, 1)[0]; }
    uint16_t word(uint16_t address) const { return uint16_t(byte(address) | byte(uint16_t(address + 1)) << 8); }
    uint8_t svbk() const { return io(0xFF70) & 7; }

    void map_bank(uint8_t bank) { map_game_bank(bank); }

    // Calls the entry; the result must agree translated, interpreted and free.
    ::testing::AssertionResult run(uint16_t entry) {
        gbx::Result r = call(entry);
        if (r.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "func_" << name(0, entry).substr(3) << ": " << r.failure;
    }

    // The stand-ins called since the last clear_calls(), in order.
    std::vector<Call> calls() const {
        std::vector<Call> out;
        uint8_t n = byte(0xC2F0);
        for (uint8_t i = 0; i < n && i < 16; i++) {
            std::vector<uint8_t> r = bytes(uint16_t(0xC300 + 16 * i), 12);
            out.push_back({r[0], uint16_t(r[1] | r[2] << 8), r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], r[11]});
        }
        return out;
    }
    // The stand-ins called, as "bank:address" words.
    std::vector<std::string> call_names() const {
        std::vector<std::string> out;
        for (const Call& c : calls()) out.push_back(name(c.bank, c.address));
        return out;
    }
    void clear_calls() { write(0xC2F0, {0}); }

    const GBContext& cpu() const { return *translated(); }

    static std::string name(uint8_t bank, uint16_t address) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X:%04X", bank, address);
        return buf;
    }
};

} // namespace kr
