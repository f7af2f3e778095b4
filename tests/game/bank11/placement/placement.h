// A machine of the shared image of banks 0x11 and 0x15 for the placement
// loader, and a list run the way a scene runs one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "bank15_image.h"
#include "runtime/gb_context.h"

namespace placement {

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service runs in the interpreter
    }
    // Runs the list at HL as a scene does; the caller's DE comes back.
    void run_list(uint16_t address) {
        map_game_bank(0x03);
        regs(0, 0, 0, 0xD6, 0x78, uint8_t(address >> 8), uint8_t(address));
        const auto r = call(0x3048);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(de(), 0xD678);
    }
};

} // namespace placement
