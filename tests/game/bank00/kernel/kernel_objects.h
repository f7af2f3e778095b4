// Shared by the tests of the object, room-map and display services: a
// machine of the kernel image with its stack in work RAM bank 0.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernel_image.h"
#include "kernel_listed.h"
#include "runtime/gb_context.h"

namespace ko {

constexpr uint16_t kStack = 0xC0F0;

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        kernel_listed::watch(*this);
    }

    GBContext* t() const { return translated(); }

    // Calls the entry and fails the test when the two runs disagree or fall back.
    void run(uint16_t entry) {
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << std::hex << "entry " << entry << ": " << r.failure;
    }
};

} // namespace ko
