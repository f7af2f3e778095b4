// Shared by the tests of the home-bank room, script-step and hittable-object
// routines: a machine of the kernel image with the stack in high RAM, the
// calls it made, and the call that must run translated and interpreted
// alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "kernel_image.h"
#include "kernel_listed.h"
#include "runtime/gb_context.h"

namespace kr {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kCallerBank = 0x05; // the bank a caller has mapped

using gbx::Call;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_bank(kCallerBank);
        // Routines of the kernel and of the object library whose calls the
        // tests follow as well.
        for (const char* name : {"func_05b6", "func_0c74", "func_3217", "func_381a", "func_3836", "func_1569",
                                 "func_04_6c6d", "func_04_5d94", "func_04_66ef",
                                 "func_1fdb", "func_197b", "func_02_403e"})
            watch(name);
        // The bank-0x01 routines the wrappers call.
        for (const char* name : {"func_01_4027", "func_01_40f5", "func_01_41bf", "func_01_4214", "func_01_423b",
                                 "func_01_4289", "func_01_474f", "func_01_47ab", "func_01_4956", "func_01_4964",
                                 "func_01_5683"})
            watch(name);
        kernel_listed::watch(*this);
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

    void map_bank(uint8_t bank) { map_game_bank(bank); }

    // Calls the entry; the result must agree translated, interpreted and free.
    ::testing::AssertionResult run(uint16_t entry) {
        gbx::Result r = call(entry);
        if (r.ok) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "func_" << name(0, entry).substr(3) << ": " << r.failure;
    }

    // The services the last run called, as "bank:address" words, and their
    // calls: the routines watched above, without the
    // look-ups that only answer their caller (a tile, a collision byte, the
    // room's flags, a grid entry, a free record) and the points counter.
    std::vector<Call> calls() const {
        static const std::set<std::string> answers = {"func_1423", "func_155c", "func_17fa", "func_1956", "func_1b07",
                                                       "func_21fd", "func_2d65", "func_2d68", "func_3ea7"};
        std::vector<Call> out;
        for (const Call& c : gbx::Machine::calls())
            if (!answers.count(c.name)) out.push_back(c);
        return out;
    }
    std::vector<std::string> call_names() const {
        std::vector<std::string> out;
        for (const Call& c : calls()) out.push_back(name(uint8_t(c.bank), c.address));
        return out;
    }

    const GBContext& cpu() const { return *translated(); }

    static std::string name(uint8_t bank, uint16_t address) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02X:%04X", bank, address);
        return buf;
    }
};

} // namespace kr
