// Shared by the tests of the hittable objects of bank 0x0C from 0x5734 on:
// a machine of the hittables_0c_hiders image with bank 0x0C mapped, the
// record under test on page 0xD4, and one frame of a handler entered the
// way the runner enters it (A = the status with the flags of OR A).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "hittables_0c_hiders_image.h"
#include "runtime/gb_context.h"

namespace h0c {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD4;
constexpr uint16_t kRecord = 0xD480;
constexpr uint16_t kCharacter = 0xD000;
constexpr uint16_t kCollisionMap = 0xCE00, kTileMap = 0xCF00;
constexpr uint16_t kEnemyCount = 0xCC30, kAimFreeze = 0xCCF0, kRevealedCell = 0xCCBC, kRoomType = 0xCC4F,
                   kRoomIndex = 0xCC4C, kItemBusy = 0xCCA7, kInputPressed = 0xCC46, kMountState = 0xCC88;
constexpr uint16_t kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kAimY = 0xFFB0, kAimX = 0xFFB1, kRng = 0xFF94;

// Fields of a record, as offsets within its class block.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kParam = 0x03, kState = 0x04, kSubState = 0x05,
    kCounter = 0x06, kCounter2 = 0x07, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C,
    kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kSpeedZ = 0x14, kRelated = 0x16,
    kRelated2 = 0x18, kDrawFlags = 0x1A, kAttributesBase = 0x1B, kAttributes = 0x1C, kTileBase = 0x1D,
    kAnimCounter = 0x20, kAnimParam = 0x21, kCollisionFlags = 0x24, kReactionRow = 0x25, kRadiusY = 0x26,
    kRadiusX = 0x27, kHealth = 0x29, kCollisionResult = 0x2A, kKnockbackAngle = 0x2C,
    kKnockbackCounter = 0x2D, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33,
    kLocal3d = 0x3D, kLocal3f = 0x3F,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x0C);
        write(0xFFAC, {0x80});
        write(0xFFAD, {kPage});
        write(kRecord, {1});
        // The defeat path marks the room through a service whose dispatch
        // has no translation.
        allow_fallback(0x10, 0x5FBC, 0x5FC1);
    }
    void field(uint8_t f, uint8_t v) { write(uint16_t(kRecord + f), {v}); }
    void field(uint8_t f, std::initializer_list<uint8_t> v) { write(uint16_t(kRecord + f), v); }
    uint8_t field(uint8_t f) const { return read(uint16_t(kRecord + f)); }
    uint16_t field16(uint8_t f) const { return word(uint16_t(kRecord + f)); }
    // A field of the hittable record of another page.
    uint8_t at(uint8_t page, uint8_t f) const { return read(uint16_t(page << 8 | 0x80 | f)); }
    void at(uint8_t page, uint8_t f, std::initializer_list<uint8_t> v) { write(uint16_t(page << 8 | 0x80 | f), v); }
    void place(uint8_t y, uint8_t x, uint8_t z = 0) {
        field(kY, y);
        field(kX, x);
        field(kZ, z);
    }
    // One frame of the handler at `entry` with the status code.
    gbx::Result frame(uint16_t entry, uint8_t status = 0) {
        sp(kStack);
        regs(status, status, status, kPage, 0, 0, 0);
        flags(status == 0, false, false, false);
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    // Frames until `done` holds, at most `limit`; the number run.
    template <class F> int frames_until(uint16_t entry, F done, int limit, uint8_t status = 0) {
        for (int i = 1; i <= limit; i++) {
            EXPECT_TRUE(frame(entry, status).ok);
            if (done()) return i;
        }
        return -1;
    }
    // Animation data for `id` in bank 0x0C: animation n is one entry of a
    // long duration whose parameter is 0x40 + n, looping on itself, unless
    // the test gives its own entries (duration, frame, parameter ...). The
    // record takes the id.
    void animations(uint8_t id, const std::vector<std::vector<uint8_t>>& own = {}) {
        const uint16_t list = 0x7000, sequences = 0x7040;
        field(kId, id);
        put_rom(0x0C, uint16_t(0x6DF7 + 2 * id), {uint8_t(list), uint8_t(list >> 8)});
        put_rom(0x0C, uint16_t(0x6EF7 + 2 * id), {0x00, 0x7E});
        put_rom(0x0C, 0x7E00, std::vector<uint8_t>(0x40, 0));
        uint16_t at_ = sequences;
        for (uint8_t n = 0; n < 8; n++) {
            put_rom(0x0C, uint16_t(list + 2 * n), {uint8_t(at_), uint8_t(at_ >> 8)});
            std::vector<uint8_t> s = n < own.size() && !own[n].empty() ? own[n]
                                                                       : std::vector<uint8_t>{0x7F, 0, uint8_t(0x40 + n)};
            const size_t length = s.size();
            s.push_back(0xFF);
            s.push_back(uint8_t(0x100 - (length + 1)));  // back to the first entry
            put_rom(0x0C, at_, s);
            at_ = uint16_t(at_ + s.size());
        }
    }
    uint8_t a() const { return translated()->a; }
    bool zf() const { return translated()->f_z; }
    // Live records of a class (0x40 scripted, 0x80 hittable, 0xC0 secondary)
    // on the pages other than ours.
    std::vector<uint8_t> pages_of(uint8_t cls) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage && read(uint16_t(p << 8 | cls)) != 0) out.push_back(uint8_t(p));
        return out;
    }
};

} // namespace h0c
