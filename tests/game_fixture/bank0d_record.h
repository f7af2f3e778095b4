// Shared by the tests of bank 0x0D's hittable behaviours: a machine of a
// test image with one hittable record on page 0xD2 in an open room, its
// behaviour run frame by frame with a status, and a model of the random
// number generator. Each test directory derives its Machine with its own
// image.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game_fixture/game_fixture.h"
#include "tests/game_fixture/game_rng.h"

namespace gbx::bank0d {

using gbx::Rng;

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRecord = 0xD280;
constexpr uint16_t kRng = 0xFF94, kPlayerCopy = 0xFFAE, kSoundIndex = 0xFFB3, kSoundRing = 0xC000;
constexpr uint16_t kEnemyCount = 0xCC30, kItemReaction = 0xCC7A, kCarryList = 0xCC8E, kCollisionMap = 0xCE00;
constexpr uint16_t kController = 0xD000;

enum Status : uint8_t { kRun = 0, kFrozen = 2, kDefeated = 3, kHit = 4, kKnockedBack = 5 };

// Fields of a hittable record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kY = 0x0B, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F,
    kSpeed = 0x10, kSpeedZ = 0x14, kSpeedZHigh = 0x15, kRelated = 0x16, kDrawFlags = 0x1A,
    kAnimCounter = 0x20, kAnimParam = 0x21, kCollisionFlags = 0x24, kHealth = 0x29, kCollisionResult = 0x2A,
    kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32,
    kLocal33 = 0x33, kLocal3f = 0x3F,
};

// Frames in the air of a jump from the ground with speed_z v and gravity g
// per frame, the landing frame counted.
inline int air_frames(uint16_t v, uint8_t g) {
    uint16_t z = 0;
    for (int n = 1; n < 1000; n++) {
        z = uint16_t(z + v);
        if (!(z & 0x8000)) return n;
        v = uint16_t(v + g);
    }
    return 0;
}

class RecordMachine : public gbx::Machine {
public:
    RecordMachine(const gbx::Image& image, uint8_t id, uint8_t sub_id) : gbx::Machine(image) {
        map_game_bank(0x0D);
        write(0xFFAC, {0x80});
        write(0xFFAD, {kPage});
        write(kRecord, {1, id, sub_id});
        write(kSoundIndex, {0xA0});
        // Every animation of the id: one entry of 0x7F frames, frame 0,
        // event 0, repeated.
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * id), {0x00, 0x7F});
        put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {0x40, 0x7F});
        std::vector<uint8_t> list;
        for (int i = 0; i < 16; i++) list.insert(list.end(), {0x20, 0x7F});
        put_rom(0x0C, 0x7F00, list);
        put_rom(0x0C, 0x7F20, {0x7F, 0x00, 0x00, 0xFF, 0xFC});
        at(0x60, 0x50);
        watch("func_2772");
    }
    void at(uint8_t y, uint8_t x) {
        field(kY, y);
        field(kX, x);
    }
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    uint16_t speed_z() const { return word(kRecord + kSpeedZ); }
    void speed_z(uint16_t v) { write(kRecord + kSpeedZ, {uint8_t(v), uint8_t(v >> 8)}); }
    void rng(uint16_t s) { write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    uint16_t rng() const { return word(kRng); }
    void player(uint8_t y, uint8_t x) { write(kPlayerCopy, {y, x}); }
    void wall(uint8_t cell, uint8_t v = 0x0F) { write(uint16_t(kCollisionMap + cell), {v}); }
    // One frame of the behaviour at `entry` with the dispatch's registers.
    gbx::Result frame(uint16_t entry, uint8_t status = kRun) {
        sp(kStack);
        regs(status, 0x0D, status, kPage, read(kRecord + 1), uint8_t(entry >> 8), uint8_t(entry));
        flags(status == 0, false, false, false);
        return call(entry);
    }
    // Frames until `done` holds or `limit` frames have run; the count run.
    template <class F> int frames_until(uint16_t entry, F done, int limit) {
        for (int n = 1; n <= limit; n++) {
            if (!frame(entry).ok) return -1;
            if (done()) return n;
        }
        return 0;
    }
    // The animations started in the last frame, in order.
    std::vector<uint8_t> animations() {
        std::vector<uint8_t> out;
        for (const auto& c : calls_of("func_2772")) out.push_back(c.a);
        return out;
    }
    // The sound ids queued (the ring from its start).
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint8_t i = 0xA0; i != read(kSoundIndex); i = uint8_t((i + 1) & 0xAF)) out.push_back(read(kSoundRing + i));
        return out;
    }
};

} // namespace gbx::bank0d
