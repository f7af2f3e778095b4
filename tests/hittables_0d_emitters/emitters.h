// Shared by the tests of bank 0x0D's timed decorations and emitters: a
// machine of the hittables_0d_emitters image with one hittable record on
// page 0xD2, run frame by frame with a status, and the random generator.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hittables_0d_emitters_image.h"
#include "runtime/gb_context.h"

namespace emit {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRecord = 0xD280;
constexpr uint16_t kRng = 0xFF94;

enum Status : uint8_t { kRun = 0, kFrozen = 2, kDefeated = 3, kHit = 4, kKnockedBack = 5 };

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kCounter = 0x06, kCounter2 = 0x07,
    kY = 0x0B, kX = 0x0D, kZ = 0x0F, kDrawFlags = 0x1A,
};

// The generator: t = 3 x s; high = t >> 8; low = high + old low.
struct Rng {
    uint16_t s;
    uint8_t next() {
        const uint16_t t = uint16_t(s * 3);
        s = uint16_t(t & 0xFF00) | uint8_t((t >> 8) + (s & 0xFF));
        return uint8_t(s);
    }
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x0D);
        write(0xFFAC, {0x80});
        write(0xFFAD, {kPage});
        write(kRecord, {1, id, sub_id});
        field(kY, 0x60);
        field(kX, 0x50);
    }
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    void rng(uint16_t s) { write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    uint16_t rng() const { return word(kRng); }
    // One frame of the behaviour at `entry` with the runner's registers.
    gbx::Result frame(uint16_t entry, uint8_t status = kRun) {
        sp(kStack);
        regs(status, 0x0D, status, kPage, read(kRecord + 1), uint8_t(entry >> 8), uint8_t(entry));
        flags(status == 0, false, false, false);
        return call(entry);
    }
};

} // namespace emit
