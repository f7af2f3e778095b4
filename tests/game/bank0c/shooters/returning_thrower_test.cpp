// Id 0x0A, the walker with a returning throw: when it throws, the wait for
// the projectile, the word it leaves the projectile when defeated, the end
// of a held fall, and walks that end at walls.
#include "shooters.h"

namespace {

using sh::Scene;

// The walker as its first frame would leave it, so a test can set a state and begin there. The
// character stands on the same row to the right, which makes angle 0x08 the way to it. All four
// animations start with 8 ticks, so here the counter shows ticking, not which animation runs.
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
    // The seed is stored low byte first, matching the 16-bit value that rng_next works on.
    void rng(uint16_t s) { write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)}); }
};

// The random step; a draw hands back the new low byte.
uint16_t rng_next(uint16_t s) {
    // The new high byte is the upper half of 3 * s cut to 16 bits, and the new low byte adds the
    // old low one to it. 0x0101 gives 0x0303, so high 3 and low 3 + 1 = 4, that is 0x0304.
    const uint8_t high = uint8_t(uint16_t(3 * s) >> 8);
    return uint16_t(high << 8 | uint8_t(high + (s & 0xFF)));
}
// Moves the seed on through the reference, so successive calls give successive draws and their
// order must match the game's.
uint8_t draw(uint16_t& s) {
    s = rng_next(s);
    return uint8_t(s);
}

TEST(ReturningThrower, FirstFrameStartsAWalk) {
    Thrower m;
    // Clears what the constructor preset, so that the values checked below must come from the
    // first frame itself.
    m.field(sh::kLocal3f, 0);
    m.field(sh::kDrawFlags, 0);
    m.field(sh::kSpeed, 0);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
    EXPECT_EQ(m.field(sh::kSpeed), 0x14);
    EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(sh::kLocal3f), 0x10);
    // Passes just the four main ways 0x00, 0x08, 0x10 and 0x18; the count's mask below likewise
    // demands a multiple of 0x10.
    EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0);
    EXPECT_EQ(m.field(sh::kCounter) & 0x8F, 0);
    EXPECT_GE(m.field(sh::kCounter), 0x30);
}

TEST(ReturningThrower, ThrowsOnlyWhenTheNewWayFacesTheCharacter) {
    int throws = 0, walks = 0;
    // Nineteen fixed seeds, each run with and without room for a projectile. Seed 0x0101 draws
    // 0x04 and then 0x0D: the count is 0x30 and the angle 0x0D & 0x18 = 0x08, toward the
    // character, so it throws when there is room.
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
            uint16_t r = s;
            // The walk's count is drawn before the angle. Exchanging these two lines would compare
            // each value with the wrong draw.
            EXPECT_EQ(m.field(sh::kCounter), 0x30 + 0x10 * (draw(r) & 3));
            EXPECT_EQ(angle, draw(r) & 0x18);
            const bool thrown = angle == 0x08 && !full;
            EXPECT_EQ(m.field(sh::kState), thrown ? 0x0A : 8) << "angle " << int(angle);
            EXPECT_EQ(m.secondaries(0x21), thrown ? 1 : 0);
            EXPECT_EQ(m.calls_of("func_0c74").size(), 0u) << "no sound";
            if (thrown) {
                throws++;
                EXPECT_EQ(m.field(sh::kAnimCounter), 8) << "no tick in the throw's frame";
                // The high byte of the link holds the projectile's page, and the wait in state
                // 0x0A goes on for as long as it is set.
                EXPECT_EQ(m.field(sh::Field(sh::kRelated2 + 1)), m.page_of_secondary(0x21));
            } else if (!full) {
                walks++;
            }
        }
    }
    // Without these two checks the loop would still pass if no seed led to a throw, or none to a
    // walk.
    EXPECT_GT(throws, 0);
    EXPECT_GT(walks, 0);
}

// Only the page byte of the link counts (at a y where the page and the
// push-tile probe's row share no bit).
TEST(ReturningThrower, WaitsAnimatingUntilTheProjectileIsBack) {
    for (uint8_t y : {0x58, 0x25}) {
        SCOPED_TRACE(int(y));
        Thrower m;
        m.at(y, 0x48);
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
        EXPECT_EQ(m.field(sh::Field(sh::kRelated2 + 1)), 0xD5);
        // Clears the page byte and leaves 0xC0 in the low one, so a test of the whole word would
        // keep waiting.
        m.field(sh::Field(sh::kRelated2 + 1), 0);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8) << "a new walk";
        EXPECT_NE(m.field(sh::kCounter), 0);
        // The frame that chooses the new walk doesn't move yet.
        EXPECT_EQ(m.field(sh::kX), 0x48);
    }
}

TEST(ReturningThrower, DefeatTellsAnOutstandingProjectile) {
    for (bool out : {true, false}) {
        SCOPED_TRACE(out ? "projectile out" : "none out");
        Thrower m;
        m.field(sh::kState, 0x0A);
        m.field(sh::kHealth, 0);
        m.write(0xD5C0, {1, 0x21});
        // The projectile's own link back to the thrower. On defeat its page byte becomes 0xFF, but
        // just when the thrower's link points there.
        m.write(0xD5D6, {0x80, sh::kPage});
        if (out) m.write(sh::kRecord + sh::kRelated2, {0xC0, 0xD5});
        // With no projectile out the link is 0, and a write through it would land below 0x2000,
        // where the mapper takes it as a RAM enable command. Having the RAM on first makes such a
        // write visible.
        m.write(0x0000, {0x0A}); // cartridge RAM on
        const uint8_t ram_enabled = m.translated()->ram_enabled;
        ASSERT_NE(ram_enabled, 0);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kEnabled), 0);
        EXPECT_EQ(m.read(0xD5D7), out ? 0xFF : sh::kPage);
        EXPECT_EQ(m.translated()->ram_enabled, ram_enabled) << "no stray write to the mapper";
        EXPECT_EQ(m.translated()->ram_bank, 0);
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
    // Two pixels to the left of 0x48, from one frame of the push at angle 0x18.
    EXPECT_EQ(m.field(sh::kX), 0x46);
}

TEST(ReturningThrower, HeldFallEndsInTheWait) {
    Thrower m;
    m.field(sh::kState, 3);
    m.field(sh::kSubState, 3);
    m.field(sh::kCollisionFlags, 0x0A);
    // Two pixels above the ground, as z counts upward below zero.
    m.field(sh::kZ, 0xFE);
    int frames = 0;
    while (m.field(sh::kState) == 3 && frames++ < 40) ASSERT_TRUE(m.frame().ok);
    // Landing leads to the wait and not straight to a walk, so a projectile still out would be
    // waited for. Bit 7 of the collision flags is set again at the same time.
    EXPECT_EQ(m.field(sh::kState), 0x0A);
    EXPECT_EQ(m.field(sh::kZ), 0);
    EXPECT_EQ(m.field(sh::kCollisionFlags), 0x8A);
    m.rng(0x2468);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8) << "no projectile out: a new walk";
}

TEST(ReturningThrower, WalkEndsOnTimeOrAtAWall) {
    // A count of 1 runs out in this frame and a wall cuts the walk short; both lead to state 9
    // without a move, so x keeps fraction 0.
    struct Case {
        const char* what;
        uint8_t counter;
        bool wall;
        uint8_t state, x;
    } cases[] = {
        {"walking", 5, false, 8, 0x4A},
        {"time up", 1, false, 9, 0x4A},
        {"wall ahead", 5, true, 9, 0x4A},
        {"boxed in", 5, true, 9, 0x4A},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Thrower m;
        m.field(sh::kState, 8);
        m.field(sh::kCounter, k.counter);
        m.field(sh::kAngle, 0x08);
        m.at(0x58, 0x4A); // the right edge's probes fall in the next cell
        if (k.wall) m.write(uint16_t(sh::kCollisionMap + 0x55), {0x0F});
        // The boxed-in case is picked by the first letter of its label, so no other label may
        // begin with b and this one must keep it.
        if (k.what[0] == 'b') m.write(sh::kCollisionMap, std::vector<uint8_t>(0x100, 0x0F));
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), k.state);
        EXPECT_EQ(m.field(sh::kSpeed), 0x14);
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
    // The aim point is on the same row at x 0x10, to the left, so the angle is 0x18 and the
    // direction 0x18 / 8 = 3.
    EXPECT_EQ(m.field(sh::kAngle), 0x18);
    EXPECT_EQ(m.field(sh::kDirection), 3);
    EXPECT_LT(m.field(sh::kX), 0x48);
    m.write(sh::kAimFreeze, {0});
    m.rng(0x5555);
    ASSERT_TRUE(m.frame().ok);
    // The test leaves the link's page set, so this shows that state 4 ends in a walk without going
    // back to the wait.
    EXPECT_EQ(m.field(sh::kState), 8);
}

// Frames that leave the record alone (frozen with a knock-back angle, the
// idle states, the held state's sub-states 1 and 2), a hazard under it and
// the launched state's shake.
TEST(ReturningThrower, StillFramesHazardAndLaunch) {
    struct Case { uint8_t state, sub_state, freeze; };
    for (const Case& k : {Case{8, 0, 0x30}, Case{1, 0, 0}, Case{2, 0, 0}, Case{6, 0, 0}, Case{7, 0, 0},
                          Case{3, 1, 0}, Case{3, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << int(k.state) << "/" << int(k.sub_state));
        Thrower m;
        m.field(sh::kState, k.state);
        m.field(sh::kSubState, k.sub_state);
        m.field(sh::kCounter, 0x20);
        m.field(sh::kAngle, 0x08);
        m.field(sh::kFreezeCounter, k.freeze);
        m.field(sh::kKnockbackAngle, 0x18);
        // The whole record of 0x40 bytes is compared, so a change to a field nobody thought of
        // shows too. The field names serve as offsets into it.
        const std::vector<uint8_t> before = m.bytes(sh::kRecord, 0x40);
        ASSERT_TRUE(m.frame().ok);
        std::vector<uint8_t> after = m.bytes(sh::kRecord, 0x40);
        after[sh::kFreezeCounter] = before[sh::kFreezeCounter]; // the runner's to count
        EXPECT_EQ(after, before);
    }
    {
        SCOPED_TRACE("hazard");
        Thrower m;
        m.field(sh::kState, 8);
        m.field(sh::kCounter, 0x20);
        // Cell 0x54 is the one under the thrower at y 0x58, x 0x48.
        m.write(uint16_t(sh::kTileMap + 0x54), {0xF3}); // a sinking tile
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kLocal3f) & 0x07, 0x02);
        // More than the 0x20 the walk had left, so the hazard has put in a count of its own.
        EXPECT_EQ(m.field(sh::kCounter), 0x3B);
    }
    {
        SCOPED_TRACE("launched");
        Thrower m;
        m.field(sh::kState, 5);
        m.field(sh::kCounter2, 3);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kCounter2), 2);
        EXPECT_EQ(m.field(sh::kX), 0x4A) << "the shake's third offset";
        EXPECT_EQ(m.field(sh::kState), 5);
    }
}

// A lure of any non-zero value keeps the aim state, which ticks the
// animation and leaves the walk's count; the way is rounded to a main one,
// after a re-aim too (here to angle 3, rounded up).
TEST(ReturningThrower, LureValuesAndRounding) {
    // One bit at a time, so a check that looked at some bits of the lure alone would fail here.
    for (uint8_t lure : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(int(lure));
        Thrower m;
        m.field(sh::kState, 4);
        m.field(sh::kLocal3d, 0x10);
        m.field(sh::kAngle, 0x08);
        m.field(sh::kCounter, 0x20);
        m.write(sh::kAimFreeze, {lure});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 4);
        EXPECT_EQ(m.field(sh::kAnimCounter), 7);
        EXPECT_EQ(m.field(sh::kCounter), 0x20);
    }
    // Rounding adds 4 and keeps bits 3 and 4: 0x03 gives 0x00, 0x04 gives 0x08, 0x0C gives 0x10,
    // and 0x1C wraps round to 0x00. The last case starts at 0x10, which would stay 0x10 if the
    // thrower didn't aim anew before rounding.
    struct Case { uint8_t local_3d, angle, aim_y, aim_x, rounded; };
    for (const Case& k : {Case{0x10, 0x03, 0, 0, 0x00}, Case{0x10, 0x04, 0, 0, 0x08}, Case{0x10, 0x0B, 0, 0, 0x08},
                          Case{0x10, 0x0C, 0, 0, 0x10}, Case{0x10, 0x1C, 0, 0, 0x00},
                          Case{0x01, 0x10, 0x38, 0x64, 0x00}}) {
        SCOPED_TRACE(testing::Message() << int(k.local_3d) << " " << int(k.angle));
        Thrower m;
        m.field(sh::kState, 4);
        m.field(sh::kLocal3d, k.local_3d);
        m.field(sh::kAngle, k.angle);
        m.write(sh::kAimFreeze, {0xFF});
        m.write(sh::kAimY, {k.aim_y});
        m.write(sh::kAimX, {k.aim_x});
        const uint8_t ram_enabled = m.translated()->ram_enabled;
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kAngle), k.rounded);
        EXPECT_EQ(m.field(sh::kDirection), k.rounded / 8);
        EXPECT_EQ(m.translated()->ram_enabled, ram_enabled);
    }
}

// The throw only when the new way is the character's rounded to a main
// one: angles 3, 4 and 5 are the rounding's edges.
TEST(ReturningThrower, ThrowRoundsTheWayToTheCharacter) {
    // From y 0x58, x 0x48 the three places lie at angles 3, 4 and 5. The first rounds to up and
    // the other two to the right.
    struct Case { uint8_t y, x, rounded; };
    for (const Case& k : {Case{0x38, 0x64, 0x00}, Case{0x3C, 0x67, 0x08}, Case{0x3C, 0x68, 0x08}}) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "," << int(k.x));
        int throws = 0, walks = 0;
        for (uint16_t s = 0x0101; s < 0x4000; s += 0x0353) {
            Thrower m;
            m.field(sh::kState, 9);
            m.write(sh::kPlayerY, {k.y});
            m.write(sh::kPlayerX, {k.x});
            m.rng(s);
            ASSERT_TRUE(m.frame().ok);
            // The thrower's angle after the frame is its new way, so this predicts the throw from
            // that alone and the projectile count must agree.
            const bool thrown = m.field(sh::kAngle) == k.rounded;
            EXPECT_EQ(m.secondaries(0x21), thrown ? 1 : 0) << int(m.field(sh::kAngle));
            (thrown ? throws : walks)++;
        }
        EXPECT_GT(throws, 0);
        EXPECT_GT(walks, 0);
    }
}

} // namespace
