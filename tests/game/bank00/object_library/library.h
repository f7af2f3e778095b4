// Shared by the tests of the home bank's object library and game loop: a
// machine of the library image with its stack in work RAM bank 0 and a
// caller's bank mapped, the forms the tests write RAM and ROM in, and the
// frame loop with threads in their slots.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "object_library_image.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/items.h"

namespace lib {

constexpr uint16_t kStack = 0xC0F0;
constexpr uint8_t kCallerBank = 0x20; // the bank a caller has mapped

using gbx::Call;
using Bytes = std::vector<uint8_t>;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(kCallerBank);
        // Real routines the scenarios' call lists name: bank 0x3F's object
        // graphics services and appearance set-ups, bank 0x02's screens and
        // services, the characters' update and states, the scripted-object
        // runner, the frame steps, a behaviour of bank 0x0C and the placement
        // loader among them.
        for (const char* name : {"func_06_44bf", "func_04_574c", "func_04_575e", "func_0f_6f75", "func_0f_7159",
                                 "func_0f_7182", "func_3f_4125", "func_3f_4154", "func_3f_41ec", "func_3f_41f5",
                                 "func_3f_445b", "func_3f_4368", "func_3f_43c9", "func_3f_4404", "func_3f_4422",
                                 "func_02_40ee", "func_02_4c97", "screen_service", "func_02_4f90", "func_02_72b1",
                                 "func_05_4000", "func_05_40f1", "func_05_45f5", "func_05_4641", "func_3b0a",
                                 "func_05_4ded", "func_05_5471", "func_05_422e", "func_05_5c90", "func_0c_450f",
                                 "func_0c_6726", "func_01_489d", "func_3382", "func_3445", "func_3460",
                                 "func_11_58b5", "func_11_58df"})
            watch(name);
    }

    // C000-DFFF with WRAM bank 1 at D000, the game's resting state.
    void ram(uint16_t address, const Bytes& bytes) { put_wram(1, address, bytes); }
    Bytes bytes(uint16_t address, size_t n) const { return wram(1, address, n); }
    uint8_t byte(uint16_t address) const { return bytes(address, 1)[0]; }
    uint16_t word(uint16_t address) const { return uint16_t(byte(address) | byte(uint16_t(address + 1)) << 8); }
    using gbx::Machine::wram;

    // Calls the entry; the result must agree translated, interpreted and
    // free. The machine may be called again: the sentinel's STOP is let go.
    ::testing::AssertionResult run(uint16_t entry, uint64_t max_steps = 2'000'000) {
        set([](GBContext* x) { x->stop_mode_active = 0; });
        gbx::Result r = call(entry, max_steps);
        if (r.ok) return ::testing::AssertionSuccess();
        char where[16];
        std::snprintf(where, sizeof where, "%04X", entry);
        return ::testing::AssertionFailure() << "entry " << where << ": " << r.failure;
    }
    ::testing::AssertionResult run(const std::string& entry) { return run(address(entry)); }

    const GBContext& cpu() const { return *translated(); }
    bool zf() const { return cpu().f_z != 0; }
    bool cf() const { return cpu().f_c != 0; }
    // The caller's bank is mapped again, shadow and mapper alike.
    bool caller_bank_back() const { return shadow_bank() == kCallerBank && mapped_bank() == kCallerBank; }

    // The frame loop for `frames` passes, slot E0 starting at `e0` and slot
    // E8 at `e8` (0: stopped), F0 stopped; slot F8, the fade thread's, waits
    // until the last pass and then returns into the sentinel, so the run
    // ends after the other slots' turns of that pass. What a scenario adds
    // to the slots it writes between prepare_frames and run_loop.
    void prepare_frames(uint16_t e0, uint16_t e8, uint8_t frames) {
        write(0xFF80, Bytes(GB_CANONICAL_OAM_DMA_ROUTINE,
                            GB_CANONICAL_OAM_DMA_ROUTINE + sizeof GB_CANONICAL_OAM_DMA_ROUTINE));
        write(0xC485, {0x91, 0, 0, 0, 7, 0xC7});
        write(0xC497, {0x91, 0, 0, 0, 7, 0xC7});
        write(0xFF0F, {0});
        write(0xFFFF, {0x01});
        set([](GBContext* x) { x->ime = 1; });
        auto slot = [](uint16_t start, uint16_t stack) {
            return Bytes{uint8_t(start ? 2 : 0), 0, uint8_t(stack), uint8_t(stack >> 8), uint8_t(start),
                         uint8_t(start >> 8), 0, 0};
        };
        // The ending slot's stack: BC, DE and HL as a wait leaves them, then
        // the sentinel for its return.
        const uint16_t end = 0xC2C0 - 8;
        Bytes table = slot(e0, 0xC180);
        for (const Bytes& s : {slot(e8, 0xC220), slot(0, 0xC270), Bytes{0x01, frames, uint8_t(end), uint8_t(end >> 8)}})
            table.insert(table.end(), s.begin(), s.end());
        write(0xC2E0, table);
        write(end, {0, 0, 0, 0, 0, 0, uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)});
        write(0xC49E, {0});
        map_game_bank(0x3F);
    }
    ::testing::AssertionResult run_loop() { return run(0x090F, 20'000'000); }
    ::testing::AssertionResult run_frames(uint16_t e0, uint16_t e8, uint8_t frames) {
        prepare_frames(e0, e8, frames);
        return run_loop();
    }

    // The names of the calls the last run recorded, with the bank mapped at
    // each ("func_05_4000 05"), and rom_bank_shadow where it names another
    // ("func_05_4000 05 shadow 04").
    std::vector<std::string> calls_with_banks() const {
        std::vector<std::string> out;
        for (const Call& c : calls()) {
            char b[24];
            if (c.shadow == (c.rom_bank & 0xFF))
                std::snprintf(b, sizeof b, " %02X", c.rom_bank & 0xFF);
            else
                std::snprintf(b, sizeof b, " %02X shadow %02X", c.rom_bank & 0xFF, c.shadow);
            out.push_back(c.name + b);
        }
        return out;
    }
};

inline Bytes repeat(size_t n, uint8_t byte) { return Bytes(n, byte); }

// The header tables of bank 0x01 are game data this image lacks: here every
// graphics load group and copy group is one record, a raw unit of 30:5000
// into 9000, and every palette header background palette 0 from 16:4000,
// so that a screen's set-up loads without running into other data.
inline void one_record_headers(Machine& m) {
    m.put_rom(0x01, 0x6C00, {0x30, 0x50, 0x00, 0x90, 0x00, 0x00, 0x00, 0x00, 0x40});
    Bytes loads, palettes;
    for (int i = 0; i < 256; i++) loads.insert(loads.end(), {0x00, 0x6C});
    for (int i = 0; i < 190; i++) palettes.insert(palettes.end(), {0x06, 0x6C});
    m.put_rom(0x01, 0x6926, loads);                            // load groups
    m.put_rom(0x01, 0x66D0, Bytes(loads.begin(), loads.begin() + 2 * 0x38)); // copy groups
    m.put_rom(0x01, 0x6290, palettes);
}

} // namespace lib
