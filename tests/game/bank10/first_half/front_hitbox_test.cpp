// The front hitbox of a hittable owner (its place and size by the owner's
// facing and animation, the owner conditions that keep it out of the
// collision pass, the knock-back it passes on, its end with the owner) and
// the lingering hazard's 180 frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_objects_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD3, kOwnerPage = 0xD6;
constexpr uint16_t kBox = 0xD3C0, kHitbox = 0x5249, kHazard = 0x53DF, kOwner = 0xD680;

enum Field : uint8_t {
    kEnabled = 0x00, kId = 0x01, kState = 0x04, kCounter = 0x06, kAngle = 0x09, kY = 0x0B, kX = 0x0D,
    kRelated = 0x16, kDrawFlags = 0x1A, kAnimParam = 0x21, kCollisionFlags = 0x24, kRadiusY = 0x26,
    kRadiusX = 0x27, kHealth = 0x29, kCollisionResult = 0x2A, kInvincible = 0x2B, kKnockAngle = 0x2C,
    kKnockCounter = 0x2D, kFreeze = 0x2E, kLocal30 = 0x30, kLocal3E = 0x3E, kLocal3F = 0x3F,
};

class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t id) : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        write(0xFFAD, {kPage});
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x50, 0x02, 0x02, 0x51, 0xFF, 0xFA});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, std::vector<uint8_t>(0x10, 0x12));
        box(kEnabled, 1);
        box(kId, id);
        box(kCollisionFlags, 0x80 | id);
        box(kLocal3E, 8);
        write(uint16_t(kBox + kRelated), {0x80, kOwnerPage});
        owner(kEnabled, 1);
        owner(kId, 0x48);
        owner(kY, 0x50);
        owner(kX, 0x60);
        owner(kHealth, 3);
    }
    void box(Field f, uint8_t v) { write(uint16_t(kBox + f), {v}); }
    uint8_t box(Field f) const { return read(uint16_t(kBox + f)); }
    void owner(Field f, uint8_t v) { write(uint16_t(kOwner + f), {v}); }
    uint8_t owner(Field f) const { return read(uint16_t(kOwner + f)); }
    void run(uint16_t entry, uint8_t status = 0) {
        regs(status, 0x10, status, kPage, 0xC1, uint8_t(entry >> 8), uint8_t(entry));  // as the loop leaves them
        flags(status == 0, false, false, false);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// In front by the owner's quarter ((angle + 4) AND 0x18) and anim_param,
// from the first frame on; (5, 2) up and down, (2, 5) right and left.
TEST(FrontHitbox, PlacedByFacing) {
    struct Case {
        uint8_t angle, param;
        int dy, dx;
        bool vertical;
    } cases[] = {
        {0x00, 0, -8, 4, true},  {0x1C, 1, -10, 4, true}, {0x03, 0, -8, 4, true},  {0x04, 0, 4, 7, false},
        {0x08, 1, 4, 9, false},  {0x10, 0, 7, -4, true},  {0x13, 1, 9, -4, true},  {0x14, 0, 4, -7, false},
        {0x18, 1, 4, -9, false}, {0x1B, 0, 4, -7, false},
    };
    for (const auto& c : cases) {
        Machine m(0x1D);
        m.owner(kAngle, c.angle);
        m.owner(kAnimParam, c.param);
        m.run(kHitbox);
        const std::string at = "angle " + std::to_string(c.angle) + " param " + std::to_string(c.param);
        EXPECT_EQ(m.box(kState), 1) << at;
        EXPECT_EQ(m.box(kLocal3E), 4) << at;
        EXPECT_EQ(m.box(kLocal30), 0x48) << at;
        EXPECT_EQ(m.box(kY), uint8_t(0x50 + c.dy)) << at;
        EXPECT_EQ(m.box(kX), uint8_t(0x60 + c.dx)) << at;
        EXPECT_EQ(m.box(kRadiusY), c.vertical ? 5 : 2) << at;
        EXPECT_EQ(m.box(kRadiusX), c.vertical ? 2 : 5) << at;
        EXPECT_EQ(m.hram(0xFF8B), ((c.angle + 4) & 0x18) / 2) << at;
        // It follows the owner's next position.
        m.owner(kX, 0x70);
        m.run(kHitbox);
        EXPECT_EQ(m.box(kX), uint8_t(0x70 + c.dx)) << at;
    }
}

// Re-armed every frame, kept out of the pass while the owner is marked,
// defeated or frozen; gone when the owner's id changes.
TEST(FrontHitbox, OwnerConditions) {
    struct Case {
        Field f;
        uint8_t v;
        bool armed;
    } cases[] = {{kHealth, 3, true},   {kLocal30, 0x01, false}, {kLocal30, 0x02, true}, {kHealth, 0, false},
                 {kFreeze, 1, false},  {kLocal3F, 0x02, false}, {kLocal3F, 0x01, true},
                 {kHealth, 2, true}};
    for (const auto& c : cases) {
        Machine m(0x1D);
        m.run(kHitbox);
        m.box(kCollisionFlags, 0x1D);
        m.owner(c.f, c.v);
        m.run(kHitbox);
        EXPECT_EQ(m.box(kCollisionFlags), c.armed ? 0x9D : 0x1D) << int(c.f) << " " << int(c.v);
        EXPECT_EQ(m.box(kX), 0x64);
    }
    Machine m(0x1D);
    m.run(kHitbox);
    m.owner(kId, 0x49);
    m.run(kHitbox);
    EXPECT_EQ(m.bytes(kBox, 0x40), std::vector<uint8_t>(0x40, 0));
}

// An attack passes its knock-back on; the owner's invincibility is set only
// when it has none; a body touch (0x80) or type 0x0A passes nothing.
TEST(FrontHitbox, PassesTheKnockBack) {
    struct Case {
        uint8_t result, owner_invincible;
        bool passed;
    } cases[] = {{0x84, 0, true}, {0x9B, 0x80, true}, {0x84, 0x14, true}, {0x80, 0, false}, {0x8A, 0, false}};
    for (const auto& c : cases) {
        Machine m(0x1D);
        m.run(kHitbox);
        m.owner(kInvincible, c.owner_invincible);
        m.box(kInvincible, 0x20);
        m.box(kKnockAngle, 0x18);
        m.box(kKnockCounter, 0x88);
        m.box(kCollisionResult, c.result);
        m.run(kHitbox, 1);
        const std::string at = "result " + std::to_string(c.result);
        EXPECT_EQ(m.owner(kInvincible), c.passed && !c.owner_invincible ? 0x20 : c.owner_invincible) << at;
        EXPECT_EQ(m.owner(kKnockAngle), c.passed ? 0x18 : 0) << at;
        EXPECT_EQ(m.owner(kKnockCounter), c.passed ? 0x88 : 0) << at;
        EXPECT_EQ(m.box(kY), 0x48) << at;
    }
}

// An attack arriving after the owner has gone passes nothing into its page:
// neither into the freed record nor into one of another id that took the
// page; the box ends in that run as before.
TEST(FrontHitbox, PassesNothingOnceTheOwnerIsGone) {
    for (bool freed : {true, false}) {
        SCOPED_TRACE(freed);
        Machine m(0x1D);
        m.run(kHitbox);
        if (freed) {
            m.write(kOwner, std::vector<uint8_t>(0x40, 0));
        } else {
            m.owner(kId, 0x49);
        }
        const std::vector<uint8_t> page = m.bytes(kOwner, 0x40);
        m.box(kInvincible, 0x20);
        m.box(kKnockAngle, 0x18);
        m.box(kKnockCounter, 0x88);
        m.box(kCollisionResult, 0x84);
        m.run(kHitbox, 1);
        EXPECT_EQ(m.bytes(kOwner, 0x40), page);
        EXPECT_EQ(m.bytes(kBox, 0x40), std::vector<uint8_t>(0x40, 0));
    }
}

// A plain frame passes nothing, whatever collision_result still holds.
TEST(FrontHitbox, PlainFramePassesNothing) {
    Machine m(0x1D);
    m.run(kHitbox);
    m.box(kInvincible, 0x20);
    m.box(kKnockAngle, 0x18);
    m.box(kKnockCounter, 0x88);
    m.box(kCollisionResult, 0x04);
    m.run(kHitbox);
    EXPECT_EQ(m.owner(kInvincible), 0);
    EXPECT_EQ(m.owner(kKnockAngle), 0);
    EXPECT_EQ(m.owner(kKnockCounter), 0);
}

// The first frame sets the box up whatever status it is given, without
// arming it and without writing to the cartridge.
TEST(FrontHitbox, FirstFrameWithAStatus) {
    for (uint8_t result : {0x80, 0x8A, 0x84}) {
        Machine m(0x1D);
        m.write(0x0000, {0x0A});
        m.write(0xA000, {0x5A});
        m.box(kCollisionFlags, 0x1D);
        m.box(kCollisionResult, result);
        m.run(kHitbox, 1);
        EXPECT_EQ(m.box(kState), 1) << int(result);
        EXPECT_EQ(m.box(kLocal30), 0x48) << int(result);
        EXPECT_EQ(m.box(kCollisionFlags), 0x1D) << int(result);
        EXPECT_EQ(m.read(0xA000), 0x5A) << int(result);
    }
}

// Made in frame 1, gone in frame 0xB5; visible at priority 2 and animated
// meanwhile; statuses change nothing.
TEST(LingeringHazard, LivesItsTime) {
    Machine m(0x20);
    m.write(uint16_t(kBox + 0x20), {1, 0x50, 0x13, 0x7C});  // animation 0 under way
    m.run(kHazard);
    EXPECT_EQ(m.box(kState), 1);
    EXPECT_EQ(m.box(kCounter), 0xB4);
    EXPECT_EQ(m.box(kDrawFlags), 0x82);
    bool animated = false;
    for (int frame = 2; frame < 0xB5; frame++) {
        m.run(kHazard, frame % 9 == 0 ? 1 : 0);
        ASSERT_EQ(m.box(kId), 0x20) << frame;
        animated = animated || m.box(kAnimParam) == 0x51;
    }
    EXPECT_TRUE(animated);
    m.run(kHazard);
    EXPECT_EQ(m.box(kId), 0);
}

}  // namespace
