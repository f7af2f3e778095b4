// Shared by the tests of bank 0x10's secondary objects: a machine of a test
// image with one secondary record on a page and bank 0x10 mapped, whose
// behaviour runs with the registers the update loop leaves at its jump
// (A = C = the status with the flags of OR A, D = the page, E = 0xC1,
// HL = the handler). Each test directory derives its Machine with its own
// image.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game_fixture/game_fixture.h"

namespace gbx::bank10 {

constexpr uint16_t kStack = 0xFFF0;

// Fields of a record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kVelocityYHigh = 0x11,
    kVelocityX = 0x12, kVelocityXHigh = 0x13, kSpeedZ = 0x14, kSpeedZHigh = 0x15, kRelated = 0x16,
    kRelatedPage = 0x17, kRelated2 = 0x18, kRelated2Page = 0x19, kDrawFlags = 0x1A, kAttributesBase = 0x1B,
    kAttributes = 0x1C, kTileBase = 0x1D, kLayout = 0x1E, kAnimCounter = 0x20, kAnimParam = 0x21,
    kAnimPointer = 0x22, kCollisionFlags = 0x24, kReactionRow = 0x25, kRadiusY = 0x26, kRadiusX = 0x27,
    kDamage = 0x28, kHealth = 0x29, kCollisionResult = 0x2A, kInvincible = 0x2B, kKnockbackAngle = 0x2C,
    kKnockback = 0x2D, kKnockbackCounter = 0x2D, kFreeze = 0x2E, kLocal30 = 0x30, kLocal31 = 0x31,
    kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34, kLocal35 = 0x35, kLocal36 = 0x36, kLocal37 = 0x37,
    kLocal3B = 0x3B, kLocal3E = 0x3E, kLocal3F = 0x3F,
};

// A secondary record's address on a page.
constexpr uint16_t secondary(uint8_t page) { return uint16_t(page << 8 | 0xC0); }

class SecondaryMachine : public gbx::Machine {
public:
    SecondaryMachine(const gbx::Image& image, uint8_t page) : gbx::Machine(image), page_(page) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {page});
    }
    uint8_t page() const { return page_; }
    uint16_t record() const { return secondary(page_); }
    void field(Field f, uint8_t v) { write(uint16_t(record() + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(record() + f)); }
    // The record deleted: all its bytes 0.
    bool gone() const { return bytes(record(), 0x40) == std::vector<uint8_t>(0x40, 0); }
    // The record's first-frame graphics and animation set-up (00:28CF).
    void set_up_graphics() {
        regs(0, 0, 0, page_, 0, 0, 0);
        const auto r = call(0x28CF);
        EXPECT_TRUE(r.ok) << r.failure;
    }
    // The angle the game's own routine (00:1E62) gives from the record to
    // (y, x).
    uint8_t angle_to(uint8_t y, uint8_t x) {
        regs(0, y, x, page_, 0, 0, 0);
        const auto r = call(0x1E62);
        EXPECT_TRUE(r.ok) << r.failure;
        return translated()->a;
    }
    // One run of the behaviour at `entry` on this record's page, B as the
    // loop left it; the first sound the run queues is kept in `sounds`.
    void run_at(uint16_t entry, uint8_t status = 0, uint8_t b = 0) {
        regs(status, b, status, page_, 0xC1, uint8_t(entry >> 8), uint8_t(entry));
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(0xFFB3); // sound_queue_index
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
        if (hram(0xFFB3) != sound) sounds.push_back(read(uint16_t(0xC000 | sound)));
    }
    std::vector<uint8_t> sounds;

private:
    uint8_t page_;
};

} // namespace gbx::bank10
