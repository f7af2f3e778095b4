// Shared by the tests of bank 0x0D's hittable behaviours from id 0x37 on: a
// machine of the hittables_0d_chargers image with one hittable record on
// page 0xD2 and bank 0x0D mapped, a frame of a behaviour run as the $80
// dispatch enters it, and a model of the game's random step.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hittables_0d_chargers_image.h"
#include "runtime/gb_context.h"

namespace hc {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint16_t kRecord = 0xD280;
constexpr uint16_t kCollisionMap = 0xCE00, kTileMap = 0xCF00;
constexpr uint16_t kFrameTick = 0xCC00, kEnemyCount = 0xCC30, kAreaVariant = 0xCC4E, kAimFreeze = 0xCCF0;
constexpr uint16_t kRng = 0xFF94, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kAimY = 0xFFB0, kAimX = 0xFFB1;

// Fields of a hittable record, as offsets within it.
enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kSubId = 0x02, kState = 0x04, kSubState = 0x05, kCounter = 0x06,
    kCounter2 = 0x07, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B, kXFraction = 0x0C,
    kX = 0x0D, kZFraction = 0x0E, kZ = 0x0F, kSpeed = 0x10, kRelated2 = 0x18, kDrawFlags = 0x1A,
    kAttributesBase = 0x1B, kAttributes = 0x1C, kAnimCounter = 0x20, kAnimParam = 0x21,
    kCollisionFlags = 0x24, kReactionRow = 0x25, kDamage = 0x28, kHealth = 0x29, kCollisionResult = 0x2A,
    kInvincible = 0x2B, kKnockbackAngle = 0x2C, kKnockbackCounter = 0x2D, kFreezeCounter = 0x2E,
    kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34, kLocal35 = 0x35,
    kLocal3d = 0x3D, kLocal3f = 0x3F,
};

// Every animation of the test data is one step of 0x80 ticks whose
// parameter is its number.
constexpr uint8_t kAnimTicks = 0x80;

// The game's random step on the state at FF94-FF95: A the new low byte, H
// the new high byte, L the low byte of three times the old state.
struct Rng {
    uint16_t s;
    struct Draw { uint8_t a, h, l; };
    Draw next() {
        const uint16_t t = uint16_t(3 * s);
        const uint8_t hi = uint8_t(t >> 8), lo = uint8_t(hi + uint8_t(s));
        s = uint16_t(hi << 8 | lo);
        return {lo, hi, uint8_t(t)};
    }
};

class Scene : public gbx::Machine {
public:
    Scene(uint16_t entry, uint8_t id, uint8_t sub_id = 0) : gbx::Machine(gbx_test_image()), entry_(entry) {
        write(0xFFAC, {0x80});
        write(0xFFAD, {kPage});
        write(kRecord, {1, id, sub_id});
        rng(0x1234);
    }
    // One frame of the behaviour: A = the status with the flags of OR A.
    gbx::Result frame(uint8_t status = 0) {
        sp(kStack);
        map_game_bank(0x0D);
        regs(status, 0, 0, kPage, 0, 0, 0);
        flags(status == 0, false, false, false);
        gbx::Result r = call(entry_);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    // Frames until one fails; the last result.
    gbx::Result frames(int n, uint8_t status = 0) {
        gbx::Result r;
        for (int i = 0; i < n; i++)
            if (!(r = frame(status)).ok) break;
        return r;
    }
    void f(uint8_t field, uint8_t v) { write(uint16_t(kRecord + field), {v}); }
    uint8_t f(uint8_t field) const { return read(uint16_t(kRecord + field)); }
    std::vector<uint8_t> record() const { return bytes(kRecord, 0x40); }
    void place(uint8_t y, uint8_t x) { write(kRecord + kYFraction, {0, y, 0, x}); }
    uint16_t y16() const { return word(kRecord + kYFraction); }
    uint16_t x16() const { return word(kRecord + kXFraction); }
    void rng(uint16_t s) { write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    uint16_t rng() const { return word(kRng); }
    // Animation ticks since the last start (below 0x80 of them).
    uint8_t ticks() const { return uint8_t(kAnimTicks - f(kAnimCounter)); }
    // As the animation player leaves a record that has just started animation n.
    void start_animation(uint8_t n) {
        const uint16_t next = uint16_t(address("test_animations.a0") + 5 * n + 3);
        write(kRecord + kAnimCounter, {kAnimTicks, n, uint8_t(next), uint8_t(next >> 8)});
    }

private:
    uint16_t entry_;
};

// Frames of a record whose state has bit 7 set beside a twin whose state
// lacks it, as RST 00 reads them alike: after every frame work RAM and high
// RAM are the same but for bit 7 of the state, while the record keeps it.
inline void runs_as_its_low_bits(Scene& m, Scene& twin, int frames) {
    for (int i = 0; i < frames; i++) {
        SCOPED_TRACE(testing::Message() << "frame " << i);
        ASSERT_TRUE(m.frame().ok);
        ASSERT_TRUE(twin.frame().ok);
        std::vector<uint8_t> ours = m.bytes(0xC000, 0x2000);
        const std::vector<uint8_t> theirs = twin.bytes(0xC000, 0x2000);
        uint8_t& state = ours[kRecord + kState - 0xC000];
        EXPECT_EQ(state & 0x7F, theirs[kRecord + kState - 0xC000]);
        state &= 0x7F;
        for (size_t a = 0; a < ours.size(); a++)
            ASSERT_EQ(ours[a], theirs[a]) << std::hex << "at " << 0xC000 + a;
        ASSERT_EQ(m.bytes(0xFF80, 0x7F), twin.bytes(0xFF80, 0x7F));
    }
}

} // namespace hc
