// Shared by the tests of the hittable objects' helper block: a machine of the
// hittable_helpers image with one hittable record on page 0xD2, the bank
// of one copy of the block mapped, and a model of the room's collision map.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hittable_helpers_image.h"
#include "runtime/gb_context.h"

namespace hh {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRecord = 0xD280;
constexpr uint16_t kCollisionMap = 0xCE00;
constexpr uint16_t kProbeSet = 0xFF8A, kProbeResult = 0xFF8B, kMoveAngle = 0xFF8C, kMoved = 0xFF8D;
constexpr uint8_t kBanks[4] = {0x0C, 0x0D, 0x0E, 0x0F};

// Fields of a hittable record, as offsets within it.
enum Field : uint8_t {
    kState = 0x04, kSubState = 0x05, kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09,
    kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10,
    kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D,
};

// Collision bytes the tests use: free, solid for every test, solid only for
// the hittable support code's test, the room's boundary.
constexpr uint8_t kFree = 0x00, kSolid = 0x0F, kSolidForHittables = 0x10, kBoundary = 0xFF;

// The probe boxes, rows by direction: up, up-right, right, down-right, down,
// down-left, left, up-left; four cumulative (dy, dx) pairs a row.
inline const std::array<uint8_t, 64> kSmallBox = {
    0xFC, 0xFB, 0x00, 0x09, 0x04, 0xFC, 0x00, 0x00, 0xFC, 0xFB, 0x00, 0x09, 0x03, 0x02, 0x06, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0x06, 0x06, 0x00, 0x07, 0xFB, 0x00, 0x09, 0xF8, 0x02, 0x06, 0x00,
    0x07, 0xFB, 0x00, 0x09, 0xF9, 0xFC, 0x00, 0x00, 0x07, 0xFB, 0x00, 0x09, 0xF8, 0xF5, 0x06, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xF9, 0x06, 0x00, 0xFC, 0xFB, 0x00, 0x09, 0x03, 0xF5, 0x06, 0x00};
inline const std::array<uint8_t, 64> kLargeBox = {
    0xF7, 0xFA, 0x00, 0x0B, 0x09, 0xFB, 0x00, 0x00, 0xF7, 0xFC, 0x00, 0x0A, 0x02, 0x02, 0x0A, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFA, 0x08, 0x0B, 0x00, 0x08, 0xFC, 0x00, 0x0A, 0xF4, 0x02, 0x0A, 0x00,
    0x08, 0xFA, 0x00, 0x0B, 0xF8, 0xFB, 0x00, 0x00, 0x08, 0xF9, 0x00, 0x0A, 0xF4, 0xF4, 0x0A, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFA, 0xF7, 0x0B, 0x00, 0xF7, 0xF9, 0x00, 0x0A, 0x02, 0xF4, 0x0A, 0x00};

// The row of a box for an angle: rotated left one bit, itself when its low
// nibble is 0, else its high nibble + 8.
inline uint8_t row_of(uint8_t angle) {
    const uint8_t r = uint8_t(angle << 1 | angle >> 7);
    return (r & 0x0F) == 0 ? r : uint8_t((r & 0xF0) + 8);
}

// A room's collision bytes (0xB0 cells) and what each probe set sees.
struct Room {
    std::array<uint8_t, 0xB0> cells{};
    uint8_t& at(uint8_t y, uint8_t x) { return cells[(y & 0xF0) | x >> 4]; }
    bool blocked(uint8_t y, uint8_t x, uint8_t set) const {
        const uint8_t b = cells[(y & 0xF0) | x >> 4];
        if (b == kBoundary) return true;
        if (set == 0) return b == kSolid;
        if (set == 1) return b == kSolid || b == kSolidForHittables;
        return false;
    }
    // Bit 3 point 1 ... bit 0 point 4.
    uint8_t probe(uint8_t y, uint8_t x, uint8_t angle, const std::array<uint8_t, 64>& box, uint8_t set) const {
        const uint8_t row = row_of(angle);
        uint8_t result = 0;
        for (int i = 0; i < 4; i++) {
            y = uint8_t(y + box[row + 2 * i]);
            x = uint8_t(x + box[row + 2 * i + 1]);
            result = uint8_t(result << 1 | (blocked(y, x, set) ? 1 : 0));
        }
        return result;
    }
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t bank = 0x0D) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(bank);
        write(0xFFAC, {0x80});
        write(0xFFAD, {kPage});
        regs(0, 0, 0, kPage, 0, 0, 0);
    }
    void room(const Room& r) { write(kCollisionMap, std::vector<uint8_t>(r.cells.begin(), r.cells.end())); }
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    void place(uint16_t y16, uint16_t x16) {
        write(kRecord + kYFraction, {uint8_t(y16), uint8_t(y16 >> 8), uint8_t(x16), uint8_t(x16 >> 8)});
    }
    uint16_t y16() const { return word(kRecord + kYFraction); }
    uint16_t x16() const { return word(kRecord + kXFraction); }
    uint8_t a() const { return translated()->a; }
    bool zf() const { return translated()->f_z; }
};

} // namespace hh
