// Shared by the tests of the home-bank graphics, utility and text-box
// routines: a machine of the kernel image with the stack in work RAM, and
// the call that must run translated and interpreted alike.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kernel_image.h"
#include "kernel_listed.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/gb_context.h"

namespace kg {

constexpr uint16_t kStack = 0xC0D0;

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        kernel_listed::watch(*this);
    }

    void map_bank(uint8_t bank) { map_game_bank(bank); }

    void lcd_off() { write(0xFF40, {0x11}); }

    // Calls the entry; the result must agree translated, interpreted and free.
    // The machine may be called again: the sentinel's STOP is let go first.
    ::testing::AssertionResult run(uint16_t entry) {
        set([](GBContext* x) { x->stop_mode_active = 0; });
        gbx::Result r = call(entry);
        if (r.ok) return ::testing::AssertionSuccess();
        char where[16];
        std::snprintf(where, sizeof where, "%04X", entry);
        return ::testing::AssertionFailure() << "entry " << where << ": " << r.failure;
    }

    const GBContext& cpu() const { return *translated(); }
};

// n copies of a byte, for expected outputs.
inline std::vector<uint8_t> repeat(size_t n, uint8_t byte) { return std::vector<uint8_t>(n, byte); }
inline std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace kg
