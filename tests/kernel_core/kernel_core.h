// Shared by the tests of the kernel core: a machine of the test image with
// its stack in work RAM bank 0 (the handlers switch the bank at D000), the
// log the stand-ins write, and the set-up of a running frame loop.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernel_core_image.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/gb_context.h"

namespace kc {

constexpr uint16_t kStack = 0xD000;
constexpr uint16_t kLog = 0xCE00, kLogIndex = 0xCEFF;
constexpr uint16_t kScenario = 0xCEFE, kFramesLeft = 0xCEFC, kArgument = 0xCEFB;
constexpr uint16_t kDriverTicks = 0xCEF0, kFarReadInTick = 0xCEF1;

// Test callers and threads of the stand-in listing.
constexpr uint16_t kJumpTableCaller = 0x3A00;
constexpr uint16_t kWaitVblanks = 0x3A20;
constexpr uint16_t kWaitSoundTicks = 0x3A40;
constexpr uint16_t kQueueThreeAndWait = 0x3A60;
constexpr uint16_t kConnectAlone = 0x3A80;
constexpr uint16_t kSwitchSpeed = 0x3AA0;
constexpr uint16_t kWaitFrameDrawn = 0x3AE0;

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        write(kLogIndex, {0});
    }

    GBContext* t() const { return translated(); }

    // What the stand-ins logged, in order.
    std::vector<uint8_t> log() const { return byte_log(kLog, kLogIndex); }

    // The OAM DMA routine in HRAM, as the boot initialisation leaves it.
    void oam_dma_in_hram() {
        write(0xFF80, std::vector<uint8_t>(GB_CANONICAL_OAM_DMA_ROUTINE,
                                           GB_CANONICAL_OAM_DMA_ROUTINE + sizeof GB_CANONICAL_OAM_DMA_ROUTINE));
    }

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
};

inline std::vector<uint8_t> bytes(std::initializer_list<int> v) {
    std::vector<uint8_t> out;
    for (int b : v) out.push_back(uint8_t(b));
    return out;
}

} // namespace kc
