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
    kParam = 0x03, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZ = 0x0F, kSpeed = 0x10, kDrawFlags = 0x1A,
    kAttributesBase = 0x1B, kAttributes = 0x1C, kAnimCounter = 0x20, kAnimParam = 0x21,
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
    // Every animation of the id: one entry of 0x7F frames, repeated.
    void animations(uint8_t id) {
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * id), {0x00, 0x7F});
        put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {0x40, 0x7F});
        std::vector<uint8_t> list;
        for (int i = 0; i < 16; i++) list.insert(list.end(), {0x20, 0x7F});
        put_rom(0x0C, 0x7F00, list);
        put_rom(0x0C, 0x7F20, {0x7F, 0x00, 0x00, 0xFF, 0xFC});
    }
    std::vector<uint8_t> started() {
        std::vector<uint8_t> out;
        for (const auto& c : calls_of("func_2772")) out.push_back(c.a);
        return out;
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
