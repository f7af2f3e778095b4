// Hittable object 0x10, the charger along rows and columns: wander, charge
// and cool-down; the four entrances; the lure; the ground check that waits
// until the record stands in play.
#include "chargers.h"

namespace {

using namespace hc;

struct Charger : Machine {
    explicit Charger(uint8_t sub_id, uint8_t y = 0x58, uint8_t x = 0x38) {
        allow_fallback(0x0C, 0x4F68, 0x4F6B);
        allow_fallback(0x0C, 0x4F9B, 0x4F9E);
        spawn(0x10, sub_id, y, x);
    }
    // The entrances that start without collisions: the id's row says so.
    void collisions_off() {
        set(kCollisionFlags, {0x10});
        put_rom(0x3F, 0x5D71 + 4 * 0x10, {0x00, 0x00, 0x02, 0x00});
    }
};

// In line within 10 pixels: a charge toward the character at 0x32, facing
// right; a wall ends it with 64 frames of cool-down, during which the
// character in line starts no charge.
TEST(LineCharger, ChargesUntilAWallThenCoolsDown) {
    Charger m(0);
    m.cell(0x58, 0x88, 0x0F);
    m.player(0x5E, 0xB0);
    m.frames(2);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.field(kAnimParam), 1);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kLocal30) & 0x80, 0x80);
    // Three counts of the animation entry a frame while charging.
    m.set(kAnimCounter, {0x10});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x0D);
    m.set(kAnimCounter, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x20);  // ran out: the next entry
    int frames = 0;
    while (m.field(kState) == 0x0A && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field(kCounter2), 0x40);
    EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
    EXPECT_EQ((m.field(kCounter) - 0x70) & ~0x70, 0);
    EXPECT_LT(m.field(kX), 0x80);
    EXPECT_GT(m.field(kX), 0x70);
    // The cool-down: the line is still there, but no charge for 64 frames.
    m.set(kY, {0x58});
    m.set(kAngle, {0x00});
    m.set(kCounter, {0xF0});
    for (int i = 0; i < 0x40; i++) {
        m.set(kY, {0x58});
        m.set(kX, {0x60});
        m.frame();
        ASSERT_EQ(m.field(kState), 9) << i;
    }
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0A);
}

// Facing: moving up or down keeps the animation; left is 0, right is 1.
TEST(LineCharger, FacingFollowsSidewaysMoves) {
    Charger m(0);
    m.frame();
    ASSERT_EQ(m.field(kDirection), 0xFF);
    struct Step { uint8_t angle, direction; };
    const Step steps[] = {{0x00, 0xFF}, {0x10, 0xFF}, {0x18, 0}, {0x10, 0}, {0x08, 1}, {0x00, 1}, {0x18, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.angle));
        m.set(kAngle, {s.angle});
        m.map_game_bank(0x0C);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0c_4ff6")).ok);
        EXPECT_EQ(m.field(kDirection), s.direction);
        if (s.direction != 0xFF) {
            EXPECT_EQ(m.field(kAnimParam), s.direction);
        }
    }
}

// Sub_id 1: hidden and out of the collision pass until the drop; then
// 8 pixels above the view, falling, collisions on; on landing it wanders.
TEST(LineCharger, DropsFromAboveTheView) {
    Charger m(1, 0x60, 0x50);
    m.collisions_off();
    m.write(kCameraY, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_EQ(m.field(kLocal3f) & 0x10, 0);
    m.frame();
    ASSERT_EQ(m.field(kState), 9);
    const int wait = m.field(kCounter);
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 0x39);
    EXPECT_EQ((wait - 1) & ~0x38, 0);
    m.frames(wait - 1);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x10);
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kZ), 0x98);         // -(0x60 + 8)
    EXPECT_EQ(m.field16(kSpeedZ), 0x0100);
    EXPECT_EQ(m.field(kCollisionFlags), 0x90);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x59});
    int frames = 0;
    while (m.field(kState) == 0x0A && frames < 200) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field16(kSpeedZ), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kLocal3f) & 0x10, 0x10);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x59, 0x52}));
}

// Sub_id 2 runs in for 8 frames with collisions off, then charges; its
// dispatch is interpreted.
TEST(LineCharger, RunsInThenCharges) {
    Charger m(2, 0x58, 0x38);
    m.collisions_off();
    m.player(0x30, 0xA0);               // right of it, not in line
    m.frames(2);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    m.frames(7);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x10);
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kCollisionFlags), 0x90);
    EXPECT_EQ(m.field(kLocal30) & 0x80, 0x80);
}

// Sub_id 3 leaps where the character faces and bounces to rest; collisions
// come on from the top of the arc.
TEST(LineCharger, LeapsWhereTheCharacterFaces) {
    for (uint8_t facing : {1, 2}) {
        SCOPED_TRACE(int(facing));
        Charger m(3, 0x58, 0x58);
        m.collisions_off();
        m.player(0x20, 0x20, facing);
        m.frames(2);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), 8 * facing);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        m.frame();
        EXPECT_EQ(m.field(kCollisionFlags), 0x10);  // still rising
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.field(kSpeed), 0x1E) << "the charge's speed only with a lure";
        int frames = 0;
        bool on_in_the_air = false;
        while (m.field(kState) == 9 && frames < 300) {
            m.frame();
            frames++;
            if (m.field(kZ) & 0x80) {
                const bool falling = (m.field16(kSpeedZ) >> 8) == 0;
                const bool on = m.field(kCollisionFlags) & 0x80;
                if (falling) on_in_the_air = on_in_the_air || on;
            }
        }
        EXPECT_TRUE(on_in_the_air);
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kCollisionFlags), 0x90);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_FALSE(m.sounds().empty());
        for (uint8_t s : m.sounds()) EXPECT_EQ(s, 0x52);
        if (facing == 1) EXPECT_GT(m.field(kX), 0x58);
        else EXPECT_GT(m.field(kY), 0x58);
    }
}

// A lure draws it at charging speed along the nearest straight line, the
// angle kept until the re-aim, the animation three times as fast; when it
// ends, back to the wander state without a move.
TEST(LineCharger, DrawnToALure) {
    Charger m(0, 0x58, 0x58);
    m.frames(2);
    m.set(kYFraction, {0x00, 0x58, 0x00, 0x58});
    m.set(kAngle, {0x10});
    m.set(kCounter, {0x80});
    m.set(kLocal3d, {0x03});
    m.set(kAnimCounter, {0x10});
    m.write(kAimFreeze, {0xFF});
    m.write(kAimY, {0x70, 0x20});   // left and a little down: rounded to left
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.field(kAngle), 0x10);  // re-aimed only when local_3d's low bits reach 0
    EXPECT_GT(m.field16(kYFraction), 0x5800);
    EXPECT_EQ(m.field(kAnimCounter), 0x0D);
    m.frames(2);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kDirection), 0);
    m.write(kAimFreeze, {0x00});
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
}

// The ground check waits for local_30 bit 7: a hazard tile under a
// record that is not yet in play does nothing.
TEST(LineCharger, GroundCheckOnlyInPlay) {
    for (bool in_play : {false, true}) {
        SCOPED_TRACE(in_play);
        Charger m(1, 0x53, 0x64);
        m.write(kEnemyCount, {2});
        m.write(uint16_t(kTileMap + 0x56), {0xFD});  // a kind-1 hazard under the feet
        m.frame();
        if (in_play) m.set(kLocal30, {0x80});
        m.frame();
        EXPECT_EQ(m.gone(), in_play);
        EXPECT_EQ(m.read(kEnemyCount), in_play ? 1 : 2);
    }
}

// Held: sub-state 0 steps to 1, 1 and 2 wait, 3 falls to the wander state
// of the sub_id.
TEST(LineCharger, HeldThenLetGo) {
    for (uint8_t sub_id : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        Charger m(sub_id);
        m.frame();
        m.set(kState, {3, 0});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        m.set(kSubState, {3});
        m.set(kZ, {0xF8});
        m.set(kCollisionFlags, {0x10});
        int frames = 0;
        while (m.field(kState) == 3 && frames < 60) {
            m.frame();
            frames++;
        }
        const uint8_t wander[] = {9, 0x0B, 0x0A, 0x0A};
        EXPECT_EQ(m.field(kState), wander[sub_id]);
        EXPECT_EQ(m.field(kCollisionFlags), 0x90);
    }
}

} // namespace
