// Shared by the tests of the bank-0x0C shooters: a machine of their image
// with one hittable record on page 0xD2, frames run through the hittable
// runner (so every handler gets the status the runner computes), and
// animation data of the shape the runner's animation routines read.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "hittables_0c_shooters_image.h"
#include "runtime/gb_context.h"

namespace sh {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRecord = 0xD280;
constexpr uint16_t kRunner = 0x2E86;
constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kRoomType = 0xCC4F, kAimFreeze = 0xCCF0,
                   kTextBoxOpen = 0xCBA0, kTileMap = 0xCF00, kCollisionMap = 0xCE00, kUniqueDefeated = 0xC6C9;
constexpr uint16_t kRng = 0xFF94, kCameraY = 0xFFA8, kCameraX = 0xFFAA, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF,
                   kAimY = 0xFFB0, kAimX = 0xFFB1;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C, kX = 0x0D,
    kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16, kRelated2 = 0x18, kDrawFlags = 0x1A,
    kAttributesBase = 0x1B, kAttributes = 0x1C, kAnimCounter = 0x20, kAnimParam = 0x21, kCollisionFlags = 0x24,
    kHealth = 0x29, kCollisionResult = 0x2A, kInvincible = 0x2B, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D,
    kFreezeCounter = 0x2E, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal3d = 0x3D, kLocal3e = 0x3E,
    kLocal3f = 0x3F,
};

// One animation entry: frames it lasts, frame offset, parameter.
struct Step {
    uint8_t duration, frame, param;
};
using Animation = std::vector<Step>;

class Scene : public gbx::Machine {
public:
    // A record of id `id` on page 0xD2, enabled, with some health.
    explicit Scene(uint8_t id, uint8_t sub_id = 0) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x0C);
        field(kEnabled, 1);
        field(kId, id);
        field(kSubId, sub_id);
        field(kHealth, 3);
        write(0xFFAC, {0x80}); // active_object_class and page, as the runner leaves them
        write(0xFFAD, {kPage});
        allow_fallback(0x10, 0x5FBC, 0x5FC1); // the defeat memory's service dispatch is interpreted
    }
    void field(Field f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(kRecord + f)); }
    uint16_t x16() const { return word(kRecord + kXFraction); }
    void at(uint8_t y, uint8_t x) { write(kRecord + kYFraction, {0, y, 0, x}); }

    // The id's animations: each one loops back to its first entry. The
    // lists lie in bank 0x0C at 7000 + 0x100 * n, n counting ids given.
    void animations(uint8_t id, const std::vector<Animation>& list) {
        const uint16_t base = uint16_t(0x7000 + 0x100 * ids_++);
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * id), {uint8_t(base), uint8_t(base >> 8)});
        put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {uint8_t(base + 0xF0), uint8_t((base + 0xF0) >> 8)});
        std::vector<uint8_t> bytes(2 * list.size());
        for (size_t i = 0; i < list.size(); i++) {
            const uint16_t start = uint16_t(base + bytes.size());
            bytes[2 * i] = uint8_t(start);
            bytes[2 * i + 1] = uint8_t(start >> 8);
            for (const Step& s : list[i]) bytes.insert(bytes.end(), {s.duration, s.frame, s.param});
            const size_t back = base + bytes.size() + 2 - start;
            bytes.insert(bytes.end(), {0xFF, uint8_t(0x100 - back)});
        }
        put_rom(0x0C, base, bytes);
    }

    // One frame of the runner; the frame counter advances as the game's
    // frame loop would have it.
    gbx::Result frame() {
        sp(kStack);
        regs(0, 0, 0, 0, 0, 0, 0);
        gbx::Result r = call(kRunner);
        if (!r.ok) ADD_FAILURE() << r.failure;
        write(kFrameTick, {uint8_t(read(kFrameTick) + 1)});
        return r;
    }
    // The status the handler at `entry` was given in the last frame (-1: not run).
    int status(const char* handler) const {
        auto c = calls_of(handler);
        return c.empty() ? -1 : c.back().a;
    }
    int secondaries(uint8_t id) const {
        int n = 0;
        for (int page = 0xD0; page <= 0xDF; page++) n += read(uint16_t(page << 8 | 0xC0)) && read(uint16_t(page << 8 | 0xC1)) == id;
        return n;
    }
    int scripted(uint8_t id) const {
        int n = 0;
        for (int page = 0xD2; page <= 0xDF; page++) n += read(uint16_t(page << 8 | 0x40)) && read(uint16_t(page << 8 | 0x41)) == id;
        return n;
    }
    uint8_t page_of_secondary(uint8_t id) const {
        for (int page = 0xD0; page <= 0xDF; page++)
            if (read(uint16_t(page << 8 | 0xC0)) && read(uint16_t(page << 8 | 0xC1)) == id) return uint8_t(page);
        return 0;
    }

private:
    int ids_ = 0;
};

} // namespace sh
