// Shared by the tests of the object, room-map and display services: a
// machine of the test image with its stack in work RAM bank 0, and the log
// that the stand-ins of neighbours.asm write.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "kernel_objects_image.h"
#include "runtime/gb_context.h"

namespace ko {

constexpr uint16_t kStack = 0xC0F0;
constexpr uint16_t kLog = 0xC100, kLogIndex = 0xC1FF;
constexpr uint16_t kScenario = 0xC0FE;

class Machine : public gbx::Machine {
public:
    explicit Machine(uint32_t model = 1) : gbx::Machine(gbx_test_image(), model) {
        sp(kStack);
        write(kLogIndex, {0});
    }

    GBContext* t() const { return translated(); }

    std::vector<uint8_t> log() const { return byte_log(kLog, kLogIndex); }
    void clear_log() { write(kLogIndex, {0}); }

    // Calls the entry and fails the test when the two runs disagree or fall back.
    void run(uint16_t entry) {
        gbx::Result r = call(entry);
        ASSERT_TRUE(r.ok) << std::hex << "entry " << entry << ": " << r.failure;
    }
};

} // namespace ko
