// Shared by the tests of bank 0x02's file menu and screen services: a
// machine of the menu_screens image with bank 0x02 mapped, its stack in high
// RAM, an empty sound queue, and the sounds a run queued.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "menu_screens_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"

namespace ms {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kStack = 0xFFF0;

// Buttons as the joypad bytes have them.
enum Button : uint8_t {
    kA = 0x01, kB = 0x02, kSelect = 0x04, kStart = 0x08,
    kRight = 0x10, kLeft = 0x20, kUp = 0x40, kDown = 0x80,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(2);
        write(0xFFB3, {0xA0}); // sound_queue_write_index
        write(0xFFB5, {0x00}); // irq_status: requests taken
        write(0xFFB4, {0x00}); // sound_option_request
        ram(0xC481, {0, 0});
        for (const char* name : {"func_1832", "func_313b", "func_0c89", "func_2b5b", "func_02ea", "func_02_5127",
                                 "func_02_5173", "func_02_4eed", "func_02_4f25", "func_02_5038", "func_02_5092",
                                 "func_02_4f3d", "func_02_4f5c", "func_02_4ce9", "func_02_4ce5",
                                 "func_02_499a", "func_02_4a0a", "func_02_4a57", "func_02_49e2", "func_02_47de",
                                 "func_02_53fe", "func_02_5405", "func_02_54a2", "func_02_72b1",
                                 "func_02_7572", "func_02_73a5", "func_02_4531", "func_02_44a0",
                                 "func_02_4ae2"})
            watch(name);
        // Harmless records for every load and copy group.
        table(0x6926, 0x7F00, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        table(0x66D0, 0x7F10, {0x20, 0x7F, 0x00, 0x80, 0x00, 0x00});
        table(0x6290, 0x7F20, {0x00, 0x00, 0x40}); // palette headers: BG palette 0
    }

    // Every word of the bank-0x01 table at `address` points at one record.
    void table(uint16_t address, uint16_t record, const Bytes& bytes) {
        Bytes words;
        for (int i = 0; i < 256; i++) words.insert(words.end(), {uint8_t(record), uint8_t(record >> 8)});
        put_rom(1, address, words);
        put_rom(1, record, bytes);
    }

    // C000-DFFF with WRAM bank 1 at D000.
    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    uint8_t byte(uint16_t address) const { return wram(1, address, 1)[0]; }

    // The ids queued since the start.
    Bytes sounds() const {
        const uint8_t end = hram(0xFFB3);
        return end < 0xA0 ? Bytes{} : wram(1, 0xC0A0, size_t(end - 0xA0));
    }
    size_t count(const std::string& name) const { return calls_of(name).size(); }

    // Calls the routine and fails the test when the runs disagree or fall back.
    void run(const std::string& name) { run(address(name)); }
    void run(uint16_t entry) {
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << std::hex << entry << ": " << r.failure;
    }
    bool carry() const { return translated()->f_c != 0; }
    bool zero() const { return translated()->f_z != 0; }
    uint8_t a() const { return translated()->a; }
};

} // namespace ms
