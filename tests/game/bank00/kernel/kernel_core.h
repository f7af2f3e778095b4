// Shared by the tests of the kernel core: a machine of the kernel image with
// its stack in work RAM bank 0 (the handlers switch the bank at D000), the
// test code of kernel_test.asm, and the set-up of a running frame loop.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "kernel_image.h"
#include "kernel_listed.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/gb_context.h"

namespace kc {

// The bytes of the OAM DMA routine in the image (at 03:oam_dma_routine).
inline std::vector<uint8_t> oam_dma_routine(const gbx::Machine& m) {
    const gbx::Label& l = m.label("oam_dma_routine");
    const gbx::Image image = gbx_test_image();
    const size_t at = size_t(l.bank) * 0x4000 + (l.address - 0x4000);
    return std::vector<uint8_t>(image.rom + at, image.rom + at + l.size);
}

constexpr uint16_t kStack = 0xD000;
constexpr uint8_t kCallerBank = 0x20; // the test callers' bank

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        kernel_listed::watch(*this);
        // The fade thread's two steps of bank 0x01, the palette preparation,
        // the main thread's game-state step and the boot initialisation,
        // whose calls the tests follow.
        for (const char* name : {"func_01_554f", "func_01_5766", "func_3f_4016", "func_03_4cc9", "func_03_4000"})
            watch(name);
    }

    GBContext* t() const { return translated(); }

    // Calls a test caller of kernel_test.asm, with its bank mapped.
    gbx::Result call_test(const std::string& caller, uint64_t max_steps = 2'000'000) {
        map_game_bank(kCallerBank);
        return call(address(caller), max_steps);
    }

    // What the test code saw: the registers of each call of `probe`.
    std::vector<gbx::Call> probes() const { return calls_of("probe"); }
    // A of each probe.
    std::vector<uint8_t> probed() const {
        std::vector<uint8_t> out;
        for (const gbx::Call& c : probes()) out.push_back(c.a);
        return out;
    }

    // The OAM DMA routine in HRAM, as the boot initialisation leaves it: the
    // listing's bytes, copied from the image.
    void oam_dma_in_hram() { write(0xFF80, oam_dma_routine(*this)); }

    // Display registers that keep the LCD on and no LY = LYC line, the OAM
    // DMA routine, and the VBlank interrupt enabled with IME on.
    void running_display(uint8_t interrupts = 0x01) {
        oam_dma_in_hram();
        write(0xC485, {0x91, 0, 0, 0, 7, 0xC7});
        write(0xC497, {0x91, 0, 0, 0, 7, 0xC7});
        write(0xFF0F, {0});
        write(0xFFFF, {interrupts});
        set([](GBContext* x) { x->ime = 1; });
    }

    void expect_ok(const gbx::Result& r) const { ASSERT_TRUE(r.ok) << r.failure; }

    // The boot initialisation never returns: a run that reaches it goes on
    // into the scheduler until the step limit, and the boot's call shows the
    // machine the start-up handed it.
    const gbx::Call* boot(const gbx::Result& r) const {
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.out_of_steps) << r.failure;
        const std::vector<gbx::Call>& all = calls();
        for (const gbx::Call& c : all)
            if (c.name == "func_03_4000") return &c;
        ADD_FAILURE() << "no boot initialisation";
        return nullptr;
    }
};

// Steps enough for the start-up to reach the boot initialisation.
constexpr uint64_t kToBoot = 200'000;

// Slot `slot` waits until pass `pass` of the frame loop and then returns
// into the sentinel: a run of the loop, which never returns, ends as that
// slot's turn comes. Its stack is the eight bytes below the slot's stack
// top: BC, DE and HL as a wait leaves them, and the sentinel.
inline void end_in_pass(gbx::Machine& m, uint8_t slot, uint8_t pass) {
    const uint16_t tops[] = {0xC180, 0xC220, 0xC270, 0xC2C0};
    const uint16_t at = uint16_t(tops[(slot - 0xE0) / 8] - 8);
    m.write(at, {0, 0, 0, 0, 0, 0, uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)});
    m.write(uint16_t(0xC200 + slot), {0x01, pass, uint8_t(at), uint8_t(at >> 8)});
}

inline std::vector<uint8_t> bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(uint8_t(b));
    return out;
}

} // namespace kc
