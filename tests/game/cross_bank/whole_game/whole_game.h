// The whole game in lockstep: the reference image with every listing and the
// translation the program links, data a scenario brings placed where the
// image holds none, and no stand-in anywhere. Code the image lacks (the
// sentinel's STOP, a scenario's wait loop in RAM) runs in the interpreter.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include "quenvale_game.h"
#include "tests/game/fixture/game_fixture.h"

extern const gbx::Label whole_game_labels[];
extern const size_t whole_game_label_count;

namespace whole {

using Bytes = std::vector<uint8_t>;

inline const Bytes& reference_rom() {
    static const Bytes rom = [] {
        std::ifstream f(QUENVALE_REFERENCE_IMAGE, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }();
    return rom;
}

// The table is attached whatever the image's bytes: the data a scenario
// places lies where no translated instruction is.
inline gbx::Image whole_image() {
    const Bytes& rom = reference_rom();
    return {&Quenvale__USA__dispatch_table, rom.data(), rom.size(), whole_game_labels, whole_game_label_count, nullptr};
}

constexpr uint16_t kWaitCode = 0xC300;   // raster_table: no raster effect runs here
constexpr uint16_t kThreadStack = 0xC180; // main_thread_stack_top

class Game : public gbx::Machine {
public:
    Game() : gbx::Machine(whole_image()) {
        put_rom(0, gbx::kSentinel, {0x10, 0x00});
        allow_fallback(0, gbx::kSentinel, gbx::kSentinel + 1);
        // The sound driver's far read runs from RAM, partly interpreted.
        for (uint16_t bank : {0, 1}) allow_fallback(bank, 0xC000, 0xC013);
    }
    gbx::Result run(const std::string& entry, uint64_t max_steps = 2'000'000) {
        sp(kThreadStack);
        gbx::Result r = call(address(entry), max_steps);
        EXPECT_TRUE(r.ok) << entry << ": " << r.failure;
        return r;
    }
    // Interrupts on, HALT until `n` of the enabled interrupts have been
    // handled, then back: the game's idle frames without the scheduler.
    void idle(uint8_t interrupts, uint8_t n) {
        const Bytes code = {0xFB, 0x06, n, 0x76, 0x05, 0x20, 0xFC, 0xF3, 0xC9}; // ei; ld b,n; halt; dec b; jr nz; di; ret
        put_wram(0, kWaitCode, code);
        for (uint16_t bank : {0, 1}) allow_fallback(bank, kWaitCode, uint16_t(kWaitCode + code.size() - 1));
        write(0xFFFF, {interrupts});
        sp(kThreadStack);
        gbx::Result r = call(kWaitCode, 50'000'000);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

} // namespace whole
