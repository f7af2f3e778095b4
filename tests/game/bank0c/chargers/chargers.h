// Shared by the tests of bank 0x0C's hittable behaviours from id 0x10 to
// 0x18: a machine of the hittables_0c_chargers image with one hittable
// record on page 0xD3, run a frame at a time through the hittable-object
// runner, an open room and the animations each id needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "hittables_0c_chargers_image.h"
#include "runtime/gb_context.h"

namespace hc {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3;

// Fields of a hittable record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14,
    kRelated = 0x16, kRelated2 = 0x18, kDrawFlags = 0x1A, kAnimCounter = 0x20, kAnimParam = 0x21,
    kCollisionFlags = 0x24, kReactionRow = 0x25, kHealth = 0x29, kCollisionResult = 0x2A,
    kInvincible = 0x2B, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D, kFreezeCounter = 0x2E,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal3d = 0x3D, kLocal3f = 0x3F,
};

constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kRoomType = 0xCC4F, kItemBlockTimer = 0xCC74,
                   kRoomBounds = 0xCCA0, kAimFreeze = 0xCCF0, kEquippedItem = 0xC6C5, kTextBoxOpen = 0xCBA0,
                   kBlockList = 0xCCCA, kCollisionMap = 0xCE00, kTileMap = 0xCF00, kPlayer = 0xD000;
constexpr uint16_t kRng = 0xFF94, kCameraY = 0xFFA8, kPlayerYCopy = 0xFFAE, kPlayerXCopy = 0xFFAF,
                   kAimY = 0xFFB0, kAimX = 0xFFB1, kSoundWrite = 0xFFB3;

inline uint16_t record(uint8_t page) { return uint16_t(page << 8 | 0x80); }

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x0C);
        write(kSoundWrite, {0xA0});
        write(kRng, {0x5A, 0x3C});
        // The character far away, so that nothing is in line with it.
        player(0x10, 0xF0);
        // A frame list for every id, pointing at zeros.
        put_rom(0x0C, 0x7E00, std::vector<uint8_t>(0x40, 0));
    }

    void ram(uint16_t address, const std::vector<uint8_t>& bytes) { write(address, bytes); }
    uint8_t field(Field f, uint8_t page = kPage) const { return read(uint16_t(record(page) + f)); }
    uint16_t field16(Field f, uint8_t page = kPage) const { return word(uint16_t(record(page) + f)); }
    void set(Field f, const std::vector<uint8_t>& bytes, uint8_t page = kPage) {
        write(uint16_t(record(page) + f), bytes);
    }
    // A fresh record of an id at (y, x): enabled, id, sub_id, state 0, with
    // its collisions on and health 2, as the set-up of most ids leaves them.
    // The id's appearance row gives collisions on and health 2 (stats row
    // 2), which its first frame's set-up stores.
    void spawn(uint8_t id, uint8_t sub_id, uint8_t y, uint8_t x, uint8_t page = kPage) {
        set(kEnabled, {0x01, id, sub_id}, page);
        set(kY, {y}, page);
        set(kX, {x}, page);
        set(kCollisionFlags, {uint8_t(0x80 | id)}, page);
        set(kHealth, {0x02}, page);
        put_rom(0x3F, uint16_t(0x5D71 + 4 * id), {0x00, 0x80, 0x02, 0x00});
        put_rom(0x3F, 0x5FF3 + 4 * 2, {0x00, 0x00, 0x00, 0x02});
        animations(id);
    }
    bool gone(uint8_t page = kPage) const {
        for (uint8_t b : bytes(record(page), 0x40))
            if (b) return false;
        return true;
    }
    // The controlled character's record and its position copies.
    void player(uint8_t y, uint8_t x, uint8_t direction = 0) {
        write(kPlayer + kY, {y});
        write(kPlayer + kX, {x});
        write(kPlayer + kDirection, {direction});
        write(kPlayerYCopy, {y, x});
        write(kAimY, {y, x});
    }
    void cell(uint8_t y, uint8_t x, uint8_t collision) { write(uint16_t(kCollisionMap + ((y & 0xF0) | x >> 4)), {collision}); }

    // Eight animations of an id, each one entry that repeats; its
    // parameter byte is its number, so anim_param tells which one runs.
    void animations(uint8_t id) {
        uint16_t list = uint16_t(0x7000 + (id & 0x1F) * 0x40);
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * id), {uint8_t(list), uint8_t(list >> 8)});
        put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {0x00, 0x7E});
        uint16_t at = uint16_t(list + 16);
        for (uint8_t n = 0; n < 8; n++) {
            put_rom(0x0C, uint16_t(list + 2 * n), {uint8_t(at), uint8_t(at >> 8)});
            put_rom(0x0C, at, {0x20, 0x00, n, 0xFF, 0xFC});
            at = uint16_t(at + 5);
        }
    }

    // The sounds queued, in order.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> s;
        uint8_t end = hram(kSoundWrite);
        for (uint8_t i = 0xA0; i != end; i = uint8_t((i + 1) & 0xAF)) s.push_back(read(uint16_t(0xC000 | i)));
        return s;
    }

    // One game-play frame of the hittable-object runner; the frame counter
    // moves on after it.
    void frame() {
        regs(0, 0, 0, 0, 0, 0, 0);
        gbx::Result r = call(0x2E86);
        ASSERT_TRUE(r.ok) << r.failure;
        write(kFrameTick, {uint8_t(read(kFrameTick) + 1)});
    }
    void frames(int n) {
        for (int i = 0; i < n; i++) frame();
    }
};

} // namespace hc
