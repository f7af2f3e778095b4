// Id 0x0A, the walker with a returning throw: when it throws, the wait for
// the projectile, the word it leaves the projectile when defeated, the end
// of a held fall, and walks that end at walls.
#include "shooters.h"

namespace {

using sh::Scene;

struct Thrower : Scene {
    Thrower() : Scene(0x0A) {
        animations(0x0A, {{{8, 0, 0}}, {{8, 2, 0}}, {{8, 4, 0}}, {{8, 6, 0}}});
        at(0x58, 0x48);
        field(sh::kCollisionFlags, 0x8A);
        field(sh::kSpeed, 0x14);
        field(sh::kDrawFlags, 0xC2);
        field(sh::kLocal3f, 0x10);
        field(sh::kAnimCounter, 8);
        write(sh::kPlayerY, {0x58});
        write(sh::kPlayerX, {0xA0}); // to the right
    }
    void rng(uint16_t s) { write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)}); }
};

TEST(ReturningThrower, FirstFrameStartsAWalk) {
    Thrower m;
    m.field(sh::kLocal3f, 0);
    m.field(sh::kDrawFlags, 0);
    m.field(sh::kSpeed, 0);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
    EXPECT_EQ(m.field(sh::kSpeed), 0x14);
    EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(sh::kLocal3f), 0x10);
    EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0);
    EXPECT_EQ(m.field(sh::kCounter) & 0x8F, 0);
    EXPECT_GE(m.field(sh::kCounter), 0x30);
}

TEST(ReturningThrower, ThrowsOnlyWhenTheNewWayFacesTheCharacter) {
    int throws = 0, walks = 0;
    for (uint16_t s = 0x0101; s < 0x4000; s += 0x0353) {
        for (bool full : {false, true}) {
            Thrower m;
            m.field(sh::kState, 9);
            m.rng(s);
            if (full)
                for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
            ASSERT_TRUE(m.frame().ok);
            const uint8_t angle = m.field(sh::kAngle);
            ASSERT_EQ(angle & 0xE7, 0);
            const uint8_t walk = m.field(sh::kCounter);
            EXPECT_TRUE(walk == 0x30 || walk == 0x40 || walk == 0x50 || walk == 0x60) << int(walk);
            const bool thrown = angle == 0x08 && !full;
            EXPECT_EQ(m.field(sh::kState), thrown ? 0x0A : 8) << "angle " << int(angle);
            EXPECT_EQ(m.secondaries(0x21), thrown ? 1 : 0);
            EXPECT_EQ(m.calls_of("func_0c74").size(), 0u) << "no sound";
            if (thrown) {
                throws++;
                EXPECT_EQ(m.field(sh::Field(sh::kRelated2 + 1)), m.page_of_secondary(0x21));
            } else if (!full) {
                walks++;
            }
        }
    }
    EXPECT_GT(throws, 0);
    EXPECT_GT(walks, 0);
}

TEST(ReturningThrower, WaitsAnimatingUntilTheProjectileIsBack) {
    Thrower m;
    m.field(sh::kState, 0x0A);
    m.field(sh::kAngle, 0x08);
    m.write(0xD5C0, {1, 0x21});
    m.field(sh::kRelated2, 0xC0);
    m.field(sh::Field(sh::kRelated2 + 1), 0xD5);
    m.rng(0x1357);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 0x0A);
    EXPECT_EQ(m.field(sh::kX), 0x48) << "standing";
    EXPECT_EQ(m.field(sh::kAnimCounter), 7) << "animating";
    m.field(sh::kRelated2, 0);
    m.field(sh::Field(sh::kRelated2 + 1), 0);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8) << "a new walk";
    EXPECT_NE(m.field(sh::kCounter), 0);
    EXPECT_EQ(m.field(sh::kX), 0x48);
}

TEST(ReturningThrower, DefeatTellsAnOutstandingProjectile) {
    for (bool out : {true, false}) {
        SCOPED_TRACE(out ? "projectile out" : "none out");
        Thrower m;
        m.field(sh::kState, 0x0A);
        m.field(sh::kHealth, 0);
        m.write(0xD5C0, {1, 0x21});
        m.write(0xD5D6, {0x80, sh::kPage});
        if (out) m.write(sh::kRecord + sh::kRelated2, {0xC0, 0xD5});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kEnabled), 0);
        EXPECT_EQ(m.read(0xD5D7), out ? 0xFF : sh::kPage);
    }
}

// Knocked back with a projectile out: the push alone, nothing told.
TEST(ReturningThrower, KnockBackLeavesTheProjectileAlone) {
    Thrower m;
    m.field(sh::kState, 0x0A);
    m.field(sh::kKnockbackCounter, 0x04);
    m.field(sh::kKnockbackAngle, 0x18);
    m.write(0xD5C0, {1, 0x21});
    m.write(0xD5D6, {0x80, sh::kPage});
    m.write(sh::kRecord + sh::kRelated2, {0xC0, 0xD5});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_NE(m.field(sh::kEnabled), 0);
    EXPECT_EQ(m.read(0xD5D7), sh::kPage);
    EXPECT_EQ(m.field(sh::kKnockbackCounter), 3);
    EXPECT_EQ(m.field(sh::kX), 0x46);
}

TEST(ReturningThrower, HeldFallEndsInTheWait) {
    Thrower m;
    m.field(sh::kState, 3);
    m.field(sh::kSubState, 3);
    m.field(sh::kCollisionFlags, 0x0A);
    m.field(sh::kZ, 0xFE);
    int frames = 0;
    while (m.field(sh::kState) == 3 && frames++ < 40) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 0x0A);
    EXPECT_EQ(m.field(sh::kZ), 0);
    EXPECT_EQ(m.field(sh::kCollisionFlags), 0x8A);
    m.rng(0x2468);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8) << "no projectile out: a new walk";
}

TEST(ReturningThrower, WalkEndsOnTimeOrAtAWall) {
    struct Case {
        const char* what;
        uint8_t counter;
        bool wall;
        uint8_t state, x;
    } cases[] = {
        {"walking", 5, false, 8, 0x4A},
        {"time up", 1, false, 9, 0x4A},
        {"wall ahead", 5, true, 9, 0x4A},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Thrower m;
        m.field(sh::kState, 8);
        m.field(sh::kCounter, k.counter);
        m.field(sh::kAngle, 0x08);
        m.at(0x58, 0x4A); // the right edge's probes fall in the next cell
        if (k.wall) m.write(uint16_t(sh::kCollisionMap + 0x55), {0x0F});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), k.state);
        EXPECT_EQ(m.field(sh::kX), k.x);
        EXPECT_EQ(m.field(sh::kXFraction), k.state == 8 ? 0x80 : 0x00) << "half a pixel when it walks";
        EXPECT_EQ(m.field(sh::kAnimCounter), 7) << "ticked in every case";
    }
}

// The frozen aim point takes over the wait; the projectile's return still
// clears the link, and the freeze's end starts a walk.
TEST(ReturningThrower, FrozenAimDuringTheWait) {
    Thrower m;
    m.field(sh::kState, 0x0A);
    m.write(sh::kRecord + sh::kRelated2, {0xC0, 0xD5});
    m.write(sh::kAimFreeze, {0xFF});
    m.write(sh::kAimY, {0x58});
    m.write(sh::kAimX, {0x10});
    m.field(sh::kLocal3d, 0x11);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 4);
    EXPECT_EQ(m.field(sh::kAngle), 0x18);
    EXPECT_EQ(m.field(sh::kDirection), 3);
    EXPECT_LT(m.field(sh::kX), 0x48);
    m.write(sh::kAimFreeze, {0});
    m.rng(0x5555);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
}

} // namespace
