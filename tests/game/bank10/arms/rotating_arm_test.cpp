// The four-segment arm: the tip turning, aiming and thrusting as its
// owner's mode says, the links following at their share of its radius, the
// owner's invincibility on hits and the deletions when owner or tip goes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_arms_image.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kOwnerPage = 0xD2, kTipPage = 0xD3;
constexpr uint16_t kArm = 0x57CF, kModeStep = 0x590B;
constexpr uint16_t kPlayerY = 0xFFAE, kPlayerX = 0xFFAF;
constexpr uint8_t kOwnerY = 0x50, kOwnerX = 0x60, kOwnerZ = 0xFC;
constexpr uint8_t kCentreY = kOwnerY - 5, kCentreX = kOwnerX - 5;

// Offsets within the page: the owner's record at 0x80, the arm's at 0xC0.
enum Field : uint8_t {
    kEnabled = 0xC0, kId = 0xC1, kSubId = 0xC2, kState = 0xC4, kCounter = 0xC6, kAngle = 0xC9,
    kY = 0xCB, kX = 0xCD, kZ = 0xCF, kSpeedLow = 0xD0, kSpeedHigh = 0xD1, kRelated = 0xD6,
    kRelatedPage = 0xD7, kDrawFlags = 0xDA, kAnimParam = 0xE1, kCollisionFlags = 0xE4,
    kCollisionResult = 0xEA, kInvincible = 0xEB, kRadius = 0xF0,
    kOwnerId = 0x81, kOwnerCounter = 0x86, kOwnerYField = 0x8B, kOwnerXField = 0x8D,
    kOwnerZField = 0x8F, kOwnerInvincible = 0xAB, kOwnerMode = 0xB0,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(kStack);
        map_game_bank(0x10);
        write(0xFFAC, {0xC0});
        // Id 0x2A: animation 0 and 1 of one entry each, told apart by their parameter.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x2A), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0x00, 0x11, 0x40, 0x00, 0x5A});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x2A), {0x20, 0x7C});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        owner(kOwnerId, 0x4B);
        owner(kOwnerYField, kOwnerY);
        owner(kOwnerXField, kOwnerX);
        owner(kOwnerZField, kOwnerZ);
        segment(kTipPage, 0, 0x80, kOwnerPage);
        for (uint8_t s = 1; s <= 3; s++) segment(uint8_t(kTipPage + s), s, 0xC0, kTipPage);
    }
    void segment(uint8_t page, uint8_t sub_id, uint8_t related, uint8_t related_page) {
        at(page, kEnabled, 1);
        at(page, kId, 0x2A);
        at(page, kSubId, sub_id);
        at(page, kRelated, related);
        at(page, kRelatedPage, related_page);
    }
    void at(uint8_t page, uint8_t f, uint8_t v) { write(uint16_t(page << 8 | f), {v}); }
    uint8_t at(uint8_t page, uint8_t f) const { return read(uint16_t(page << 8 | f)); }
    void tip(Field f, uint8_t v) { at(kTipPage, f, v); }
    uint8_t tip(Field f) const { return at(kTipPage, f); }
    void owner(Field f, uint8_t v) { at(kOwnerPage, f, v); }
    uint8_t owner(Field f) const { return at(kOwnerPage, f); }
    uint16_t speed() const { return uint16_t(tip(kSpeedHigh) << 8 | tip(kSpeedLow)); }
    void speed(uint16_t v) {
        tip(kSpeedLow, uint8_t(v));
        tip(kSpeedHigh, uint8_t(v >> 8));
    }
    void run(uint8_t page = kTipPage, uint8_t status = 0) {
        write(0xFFAD, {page});
        regs(status, 0x10, status, page, 0xC1, 0x57, 0xCF);  // as the loop leaves them
        flags(status == 0, false, false, false);
        const auto r = call(kArm);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // The tip, then the links in page order, as the loop runs them.
    void frame() {
        for (uint8_t s = 0; s <= 3; s++) run(uint8_t(kTipPage + s));
    }
    bool gone(uint8_t page) const {
        return bytes(uint16_t(page << 8 | 0xC0), 0x40) == std::vector<uint8_t>(0x40, 0);
    }
};

// The first frame sets the tip up and turns it one step; the modes turn it
// by 1 or 2 a frame at radius 10 around the point beside the owner.
TEST(RotatingArm, TipTurnsByMode) {
    Machine m;
    m.tip(kAngle, 7);
    m.run();
    EXPECT_EQ(m.tip(kState), 1);
    EXPECT_EQ(m.tip(kAngle), 8);
    EXPECT_EQ(m.tip(kRadius), 0x0A);
    EXPECT_EQ(m.tip(kCollisionFlags), 0x80);
    EXPECT_EQ(m.tip(kDrawFlags), 0x81);
    EXPECT_EQ(m.tip(kY), kCentreY);
    EXPECT_EQ(m.tip(kX), uint8_t(kCentreX + 10));
    EXPECT_EQ(m.tip(kZ), kOwnerZ);
    m.run();
    EXPECT_EQ(m.tip(kAngle), 9);
    m.owner(kOwnerMode, 1);
    m.tip(kAngle, 0x1F);
    m.run();
    EXPECT_EQ(m.tip(kState), 2);
    EXPECT_EQ(m.tip(kAngle), 1);
}

// The tip lands radius pixels from the centre, with 8-bit wrap-around at
// the edge of the space.
TEST(RotatingArm, TipPlacement) {
    struct Case {
        uint8_t owner_y, owner_x, angle, y, x;
    } cases[] = {
        {kOwnerY, kOwnerX, 0x00, kCentreY - 10, kCentreX},
        {kOwnerY, kOwnerX, 0x08, kCentreY, kCentreX + 10},
        {kOwnerY, kOwnerX, 0x10, kCentreY + 10, kCentreX},
        {kOwnerY, kOwnerX, 0x18, kCentreY, kCentreX - 10},
        {0x02, 0x03, 0x10, 0x07, 0xFE},  // centre (0xFD, 0xFE)
        {0x02, 0x03, 0x08, 0xFD, 0x08},
        {0x0C, 0x0C, 0x00, 0xFD, 0x07},
    };
    for (const Case& k : cases) {
        Machine m;
        m.owner(kOwnerYField, k.owner_y);
        m.owner(kOwnerXField, k.owner_x);
        m.tip(kState, 1);
        m.tip(kAngle, uint8_t((k.angle - 1) & 0x1F));
        m.run();
        EXPECT_EQ(m.tip(kY), k.y) << "angle " << int(k.angle) << " owner y " << int(k.owner_y);
        EXPECT_EQ(m.tip(kX), k.x) << "angle " << int(k.angle) << " owner y " << int(k.owner_y);
    }
}

// The state from the owner's mode: any mode past 1 aims, but a wind-up or
// thrust holds only while the mode is exactly 2.
TEST(RotatingArm, StateFromOwnerMode) {
    struct Case {
        uint8_t state, mode, expect;
    } cases[] = {
        {0, 1, 0}, {1, 0, 1}, {1, 1, 2}, {2, 0, 1}, {3, 1, 2}, {1, 2, 3}, {2, 3, 3}, {1, 0xFF, 3},
        {4, 2, 4}, {5, 2, 5}, {4, 3, 3}, {5, 3, 3}, {5, 0, 1}, {4, 1, 2},
    };
    for (const Case& k : cases) {
        Machine m;
        m.tip(kState, k.state);
        m.owner(kOwnerMode, k.mode);
        m.regs(0, 0, 0, kTipPage, 0xC1, kOwnerPage, 0);
        const auto r = m.call(kModeStep);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.tip(kState), k.expect) << "state " << int(k.state) << " mode " << int(k.mode);
    }
}

// Aiming: the window is 5-7 steps short of the player's direction t,
// wrapping round; the wind-up starts at t - 3 at radius 13.
TEST(RotatingArm, AimingWindow) {
    struct Case {
        bool above;  // player straight above the centre (t = 0), else right of it (t = 8)
        uint8_t angle, state, new_angle, radius;
    } cases[] = {
        {false, 3, 4, 5, 0x0D}, {false, 2, 4, 5, 0x0D}, {false, 1, 4, 5, 0x0D},
        {false, 4, 3, 6, 0x0A}, {false, 0, 3, 2, 0x0A},
        {true, 27, 4, 29, 0x0D}, {true, 25, 4, 29, 0x0D}, {true, 28, 3, 30, 0x0A}, {true, 24, 3, 26, 0x0A},
    };
    for (const Case& k : cases) {
        Machine m;
        m.owner(kOwnerMode, 2);
        m.tip(kState, 3);
        m.tip(kAngle, k.angle);
        m.write(kPlayerY, {uint8_t(k.above ? kCentreY - 0x20 : kCentreY)});
        m.write(kPlayerX, {uint8_t(k.above ? kCentreX : kCentreX + 0x20)});
        m.run();
        EXPECT_EQ(m.tip(kState), k.state) << "angle " << int(k.angle) << " above " << k.above;
        EXPECT_EQ(m.tip(kAngle), k.new_angle) << "angle " << int(k.angle) << " above " << k.above;
        EXPECT_EQ(m.tip(kRadius), k.radius) << "angle " << int(k.angle) << " above " << k.above;
        if (k.state == 4) {
            m.run();  // the wind-up: 3 steps on, wrapping round
            EXPECT_EQ(m.tip(kState), 5);
            EXPECT_EQ(m.tip(kAngle), (k.new_angle + 3) & 0x1F) << "angle " << int(k.angle) << " above " << k.above;
        }
    }
}

// A thrust without a hit: out to 51 pixels in 19 frames, held, back, and
// from its 49th frame the owner hears it is over, every frame, at radius 12.
TEST(RotatingArm, ThrustWithoutHit) {
    Machine m;
    m.owner(kOwnerMode, 2);
    m.owner(kOwnerCounter, 0x33);
    m.tip(kState, 4);
    m.tip(kAngle, 5);
    m.tip(kCounter, 9);
    m.run();
    EXPECT_EQ(m.tip(kState), 5);
    EXPECT_EQ(m.tip(kCounter), 0);
    EXPECT_EQ(m.tip(kAngle), 8);
    EXPECT_EQ(m.tip(kRadius), 0x12);
    EXPECT_EQ(m.speed(), 0x0340);
    EXPECT_EQ(m.tip(kX), uint8_t(kCentreX + 0x12));
    int widest = 0;
    for (int frame = 1; frame <= 50; frame++) {
        m.run();
        const int r = m.tip(kRadius);
        if (r > widest) widest = r;
        if (frame == 19 || frame == 27) {
            EXPECT_EQ(r, 51) << "frame " << frame;
            EXPECT_EQ(m.tip(kX), uint8_t(kCentreX + 51)) << "frame " << frame;
            EXPECT_EQ(m.tip(kY), kCentreY) << "frame " << frame;
        }
        if (frame == 48) {
            EXPECT_EQ(r, 12);
            EXPECT_EQ(m.owner(kOwnerCounter), 0x33);
        }
    }
    EXPECT_EQ(widest, 51);
    EXPECT_EQ(m.tip(kRadius), 12);
    EXPECT_EQ(m.tip(kState), 5);
    EXPECT_EQ(m.owner(kOwnerCounter), 0);
    EXPECT_EQ(m.tip(kX), uint8_t(kCentreX + 12));
    // The mode changes: back to turning at radius 10.
    m.owner(kOwnerMode, 0);
    m.run();
    EXPECT_EQ(m.tip(kState), 1);
    EXPECT_EQ(m.tip(kRadius), 0x0A);
}

// Hits during a thrust: any but a body stop it while it still goes out.
TEST(RotatingArm, HitsDuringThrust) {
    struct Case {
        uint8_t result;
        uint16_t speed_before;
        uint8_t radius;
        uint16_t speed_after;
    } cases[] = {
        {0x84, 0x0200, 30, 0xFFE0},  // stopped: no growth, coming back at once
        {0x84, 0x0000, 30, 0xFFE0},
        {0x84, 0x0150, 30, 0xFFE0},  // both bytes cleared
        {0x80, 0x0200, 32, 0x01E0},  // a player character's body
        {0x04, 0x0200, 32, 0x01E0},  // no hit
        {0x84, 0xFF00, 29, 0xFEE0},  // already coming back
    };
    for (const Case& k : cases) {
        Machine m;
        m.owner(kOwnerMode, 2);
        m.tip(kState, 5);
        m.tip(kRadius, 30);
        m.speed(k.speed_before);
        m.tip(kCollisionResult, k.result);
        m.run(kTipPage, k.result & 0x80 ? 1 : 0);
        EXPECT_EQ(m.tip(kRadius), k.radius) << "result " << int(k.result) << " speed " << k.speed_before;
        EXPECT_EQ(m.speed(), k.speed_after) << "result " << int(k.result) << " speed " << k.speed_before;
    }
}

// Collision types 1-9 make the linked record invincible for a while, once.
TEST(RotatingArm, HitsMakeTheOwnerInvincible) {
    struct Case {
        uint8_t status, result, before, after;
    } cases[] = {
        {1, 0x81, 0, 0xF4}, {1, 0x89, 0, 0xF4}, {2, 0x01, 0, 0xF4}, {1, 0x8A, 0, 0}, {1, 0x80, 0, 0},
        {1, 0x83, 5, 5}, {1, 0x83, 4, 4}, {0, 0x81, 0, 0},
    };
    for (const Case& k : cases) {
        Machine m;
        m.tip(kState, 1);
        m.owner(kOwnerInvincible, k.before);
        m.tip(kCollisionResult, k.result);
        m.run(kTipPage, k.status);
        EXPECT_EQ(m.owner(kOwnerInvincible), k.after) << "status " << int(k.status) << " result " << int(k.result);
        EXPECT_EQ(m.tip(kInvincible), 0);
        // The tip goes on turning, its result as it was.
        EXPECT_EQ(m.tip(kCollisionResult), k.result);
        EXPECT_EQ(m.tip(kAngle), 1) << "status " << int(k.status) << " result " << int(k.result);
    }
    // A link's linked record is the tip.
    Machine m;
    m.frame();
    m.at(kTipPage + 2, kCollisionResult, 0x82);
    m.run(kTipPage + 2, 1);
    EXPECT_EQ(m.tip(kInvincible), 0xF4);
    EXPECT_EQ(m.owner(kOwnerInvincible), 0);
}

// A hit after the owner has gone makes nothing invincible: neither the
// freed record nor one of another id that took the owner's page; the tip
// goes in that run, as it would without the hit.
TEST(RotatingArm, HitAfterTheOwnerHasGone) {
    for (bool freed : {true, false}) {
        SCOPED_TRACE(freed);
        Machine m;
        m.tip(kState, 1);
        if (freed) {
            m.write(uint16_t(kOwnerPage << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
        } else {
            m.owner(kOwnerId, 0x4C);
        }
        const std::vector<uint8_t> page = m.bytes(uint16_t(kOwnerPage << 8 | 0x80), 0x40);
        const std::vector<uint8_t> next = m.bytes(uint16_t((kTipPage + 1) << 8), 0x100);
        m.tip(kCollisionResult, 0x81);
        m.run(kTipPage, 1);
        EXPECT_EQ(m.bytes(uint16_t(kOwnerPage << 8 | 0x80), 0x40), page);
        EXPECT_EQ(m.bytes(uint16_t((kTipPage + 1) << 8), 0x100), next);
        EXPECT_TRUE(m.gone(kTipPage));
    }
}

// The links take the tip's angle and their share of its radius in the same
// frame, drawn with animation 1.
TEST(RotatingArm, LinksFollowTheTip) {
    Machine m;
    m.tip(kAngle, 7);
    m.frame();
    const uint8_t radii10[] = {7, 4, 2};
    for (uint8_t s = 1; s <= 3; s++) {
        const uint8_t page = uint8_t(kTipPage + s);
        EXPECT_EQ(m.at(page, kState), 1);
        EXPECT_EQ(m.at(page, kDrawFlags), 0x81);
        EXPECT_EQ(m.at(page, kAnimParam), 0x5A);
        EXPECT_EQ(m.at(page, kCollisionFlags), 0);
        EXPECT_EQ(m.at(page, kAngle), 8);
        EXPECT_EQ(m.at(page, kRadius), radii10[s - 1]) << "sub_id " << int(s);
        EXPECT_EQ(m.at(page, kY), kCentreY);
        EXPECT_EQ(m.at(page, kX), uint8_t(kCentreX + radii10[s - 1]));
        EXPECT_EQ(m.at(page, kZ), kOwnerZ);
    }
    // Out at 51 in a thrust, pointing down.
    m.owner(kOwnerMode, 2);
    m.tip(kState, 5);
    m.tip(kAngle, 0x10);
    m.tip(kRadius, 50);
    m.speed(0x0100);
    m.frame();
    ASSERT_EQ(m.tip(kRadius), 51);
    const uint8_t radii51[] = {37, 24, 12};
    for (uint8_t s = 1; s <= 3; s++) {
        const uint8_t page = uint8_t(kTipPage + s);
        EXPECT_EQ(m.at(page, kAngle), 0x10);
        EXPECT_EQ(m.at(page, kRadius), radii51[s - 1]) << "sub_id " << int(s);
        EXPECT_EQ(m.at(page, kY), uint8_t(kCentreY + radii51[s - 1]));
        EXPECT_EQ(m.at(page, kX), kCentreX);
    }
}

// The tip goes when its owner's record holds another id, and the links go
// with it in the same frame.
TEST(RotatingArm, GoesWithItsOwner) {
    Machine m;
    m.frame();
    m.owner(kOwnerId, 0x4C);
    m.frame();
    for (uint8_t s = 0; s <= 3; s++) EXPECT_TRUE(m.gone(uint8_t(kTipPage + s))) << "sub_id " << int(s);
    // A link made after its tip went is gone on its first frame.
    Machine n;
    n.tip(kId, 0x2B);
    n.run(kTipPage + 1);
    EXPECT_TRUE(n.gone(kTipPage + 1));
}

// Cartridge RAM enabled with a mark in it; still readable when neither RAM
// enable nor the RAM bank was written.
void mark_cart_ram(Machine& m) {
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
}
bool cart_ram_intact(const Machine& m) { return m.read(0xA000) == 0x5A; }

// Turning slow and fast writes nothing outside the records.
TEST(RotatingArm, TurningWritesNothingStray) {
    for (uint8_t mode : {0, 1}) {
        Machine m;
        m.tip(kState, 1);
        m.owner(kOwnerMode, mode);
        mark_cart_ram(m);
        m.frame();
        EXPECT_EQ(m.tip(kState), mode + 1);
        EXPECT_TRUE(cart_ram_intact(m)) << int(mode);
    }
}

// A link is set up in its first frame only: later frames, hit or not,
// leave its drawing and animation alone.
TEST(RotatingArm, LinkSetUpOnce) {
    for (uint8_t status : {0, 1}) {
        Machine m;
        m.frame();
        const uint8_t page = kTipPage + 1;
        m.at(page, kDrawFlags, 0x01);
        m.at(page, 0xE0, 0x07);  // its animation count
        m.at(page, kCollisionResult, 0x80);
        m.run(page, status);
        EXPECT_EQ(m.at(page, kDrawFlags), 0x01) << int(status);
        EXPECT_EQ(m.at(page, 0xE0), 0x07) << int(status);
    }
}

// The wind-up's 3 steps on from an odd sum too.
TEST(RotatingArm, WindUpFromAnyAngle) {
    Machine m;
    m.owner(kOwnerMode, 2);
    m.tip(kState, 4);
    m.tip(kAngle, 4);
    m.run();
    EXPECT_EQ(m.tip(kAngle), 7);
}

// Hit results outside a thrust leave the speed bytes alone, the tip's and
// the links'.
TEST(RotatingArm, HitOutsideThrustKeepsSpeed) {
    Machine m;
    m.tip(kState, 1);
    m.speed(0x0150);
    m.tip(kCollisionResult, 0x84);
    m.at(kTipPage + 1, kState, 1);
    m.at(kTipPage + 1, kSpeedLow, 0x50);
    m.at(kTipPage + 1, kSpeedHigh, 0x01);
    m.at(kTipPage + 1, kCollisionResult, 0x84);
    m.run();
    m.run(kTipPage + 1);
    EXPECT_EQ(m.speed(), 0x0150);
    EXPECT_EQ(m.at(kTipPage + 1, kSpeedLow), 0x50);
    EXPECT_EQ(m.at(kTipPage + 1, kSpeedHigh), 0x01);
}

// Coming back to exactly 10 pixels is not yet over.
TEST(RotatingArm, ThrustBackToTen) {
    Machine m;
    m.owner(kOwnerMode, 2);
    m.owner(kOwnerCounter, 0x33);
    m.tip(kState, 5);
    m.tip(kRadius, 12);
    m.speed(0xFE00);
    m.run();
    EXPECT_EQ(m.tip(kRadius), 10);
    EXPECT_EQ(m.speed(), 0xFDE0);
    EXPECT_EQ(m.owner(kOwnerCounter), 0x33);
}

}  // namespace
