// Id 0x08, the surfacing shooter: where it may surface, its cycle of
// surfacing, one shot and a dive, and statuses that do not stop it.
#include "shooters.h"

namespace {

using sh::Scene;

// The game's random step: t = 3 s; high = t >> 8, low = high + old low.
uint16_t rng_next(uint16_t s) {
    const uint16_t t = uint16_t(3 * s);
    const uint8_t high = uint8_t(t >> 8);
    return uint16_t(high << 8 | uint8_t(high + (s & 0xFF)));
}

// A state whose next step gives the low byte `r`.
uint16_t state_giving(uint8_t r) {
    for (uint32_t s = 0x1234;; s = (s + 0x0101) & 0xFFFF)
        if ((rng_next(uint16_t(s)) & 0xFF) == r) return uint16_t(s);
}

struct Shooter : Scene {
    Shooter() : Scene(0x08) {
        // Surfacing loops; the exposure marks one shot, then the dive.
        animations(0x08, {{{3, 0, 0}, {3, 2, 0}}, {{2, 4, 0}, {2, 6, 1}, {2, 4, 0}, {2, 6, 0xFF}}});
        write(sh::kCameraY, {0x10});
        write(sh::kCameraX, {0x20});
        watch("func_0c_450f");
    }
    void rng(uint16_t s) { write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    void tile(uint8_t y, uint8_t x, uint8_t t) { write(uint16_t(sh::kTileMap + ((y & 0xF0) | x >> 4)), {t}); }
};

TEST(SurfacingShooter, SurfacesOnlyOnTheMarkedTilesOfTheView) {
    struct Case {
        const char* what;
        uint8_t r, tile;
        bool surfaces;
    } cases[] = {
        {"last column of the search", 0x97, 0xFA, true},
        {"past the search", 0x98, 0xFA, false},
        {"tile 0xFD", 0x40, 0xFD, true},
        {"tile 0xF9", 0x40, 0xF9, false},
        {"tile 0xFE", 0x40, 0xFE, false},
        {"a cell's last pixel column", 0x4F, 0xFA, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Shooter m;
        m.field(sh::kState, 9);
        const uint16_t s = state_giving(k.r);
        const uint16_t next = rng_next(s);
        const uint8_t y = uint8_t(0x10 + ((next >> 8) & 0x7F)), x = uint8_t(0x20 + k.r);
        m.tile(y, x, k.tile);
        m.rng(s);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), k.surfaces ? 10 : 9);
        if (k.surfaces) {
            EXPECT_EQ(m.field(sh::kY), (y & 0xF0) | 8);
            EXPECT_EQ(m.field(sh::kX), (x & 0xF0) | 8);
            EXPECT_EQ(m.field(sh::kCounter), 0x30);
            EXPECT_EQ(m.field(sh::kDrawFlags), 0x83);
            EXPECT_EQ(m.field(sh::kAnimCounter), 3) << "animation 0 started";
        }
    }
}

TEST(SurfacingShooter, SurfacesShootsOnceAndDives) {
    Shooter m;
    m.write(sh::kTileMap, std::vector<uint8_t>(0xB0, 0xFB));
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kDrawFlags) & 0x80, 0) << "hidden before it surfaces";
    int frames = 0;
    while (m.field(sh::kState) == 9 && frames++ < 50) ASSERT_TRUE(m.frame().ok);
    ASSERT_EQ(m.field(sh::kState), 10);
    for (int i = 1; i < 0x30; i++) {
        ASSERT_TRUE(m.frame().ok);
        ASSERT_EQ(m.field(sh::kState), 10);
        EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0) << "not hittable while surfacing";
    }
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 11);
    EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(sh::kAnimCounter), 2) << "animation 1 started, not ticked";

    // Two frames of the first entry, then the mark is loaded; the shot
    // comes a frame later.
    for (int i = 0; i < 2; i++) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.secondaries(0x19), 0);
    EXPECT_EQ(m.field(sh::kAnimParam), 1);
    ASSERT_TRUE(m.frame().ok);
    ASSERT_EQ(m.secondaries(0x19), 1);
    const uint8_t shot = m.page_of_secondary(0x19);
    EXPECT_EQ(m.read(uint16_t(shot << 8 | 0xC2)), 1) << "sub_id 1 aims at the aim point";
    EXPECT_EQ(m.read(uint16_t(shot << 8 | 0xD6)), 0x80);
    EXPECT_EQ(m.read(uint16_t(shot << 8 | 0xD7)), sh::kPage);
    EXPECT_EQ(m.field(sh::Field(sh::kRelated2 + 1)), shot);
    EXPECT_EQ(m.field(sh::kAnimParam), 0) << "the mark is consumed";

    while (m.field(sh::kAnimParam) != 0xFF && frames++ < 100) ASSERT_TRUE(m.frame().ok);
    const uint8_t counter = m.field(sh::kAnimCounter);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
    EXPECT_EQ(m.field(sh::kAnimCounter), counter) << "no tick on the dive";
    EXPECT_EQ(m.field(sh::kCollisionFlags) & 0x80, 0);
    EXPECT_EQ(m.field(sh::kDrawFlags), 0x03);
    EXPECT_GE(m.field(sh::kCounter), 0x18);
    EXPECT_LE(m.field(sh::kCounter), 0x37);
    EXPECT_EQ(m.scripted(0x03), 1) << "the splash";
    EXPECT_EQ(m.secondaries(0x19), 1) << "one shot in the exposure";

    const int pause = m.field(sh::kCounter);
    for (int i = 1; i < pause; i++) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
}

// Hits and knock-backs run the cycle as usual; freeze stops it; health 0
// defeats.
TEST(SurfacingShooter, StatusesOnAShotFrame) {
    struct Case {
        const char* what;
        uint8_t result, knockback, freeze, health;
        bool shoots, deleted;
    } cases[] = {
        {"run", 0, 0, 0, 3, true, false},
        {"hit", 0x80, 0, 0, 3, true, false},
        {"knocked back", 0, 0x03, 0, 3, true, false},
        {"frozen", 0, 0, 0x10, 3, false, false},
        {"defeated", 0, 0, 0, 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Shooter m;
        m.at(0x48, 0x58);
        m.field(sh::kState, 11);
        m.field(sh::kAnimParam, 0x05);
        m.field(sh::kAnimCounter, 4);
        m.field(sh::kCollisionFlags, 0x88);
        m.field(sh::kKnockbackAngle, 0x08);
        m.field(sh::kCollisionResult, k.result);
        m.field(sh::kKnockbackCounter, k.knockback);
        m.field(sh::kFreezeCounter, k.freeze);
        m.field(sh::kHealth, k.health);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.secondaries(0x19), k.shoots ? 1 : 0);
        EXPECT_EQ(m.field(sh::kEnabled), k.deleted ? 0 : 1);
        if (!k.deleted) {
            EXPECT_EQ(m.field(sh::kX), 0x58) << "never pushed";
            EXPECT_EQ(m.field(sh::kAnimCounter), k.shoots ? 3 : 4);
        }
    }
}

// The row: camera_y + the draw's high byte AND 0x7F (0x8F here, with the
// camera at 0x11 so that bit 0 crosses a row).
TEST(SurfacingShooter, TheRowOfTheSearch) {
    Shooter m;
    m.field(sh::kState, 9);
    m.write(sh::kCameraY, {0x11});
    ASSERT_EQ(rng_next(0x2FAB), 0x8F3A);
    m.tile(0x20, 0x5A, 0xFA);
    m.rng(0x2FAB);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 10);
    EXPECT_EQ(m.field(sh::kY), 0x28);
    EXPECT_EQ(m.field(sh::kX), 0x58);
}

// States 1-7 leave it alone; a mark with no record free shoots nothing,
// writes nothing through the search's end and ticks on; the pause after
// a dive is 0x18 + the draw's low five bits.
TEST(SurfacingShooter, IdleStatesNoRecordAndThePause) {
    for (uint8_t state = 1; state <= 7; state++) {
        SCOPED_TRACE(int(state));
        Shooter m;
        m.field(sh::kState, state);
        m.field(sh::kCounter, 5);
        const std::vector<uint8_t> before = m.bytes(sh::kRecord, 0x40);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.bytes(sh::kRecord, 0x40), before);
    }
    {
        Shooter m;
        for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
        m.write(0xC0C0, {0x55, 0x66, 0x77});
        m.field(sh::kState, 11);
        m.field(sh::kAnimParam, 0x05);
        m.field(sh::kAnimCounter, 4);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 11);
        EXPECT_EQ(m.field(sh::kAnimCounter), 3);
        EXPECT_EQ(m.bytes(0xC0C0, 3), (std::vector<uint8_t>{0x55, 0x66, 0x77}));
    }
    for (uint16_t s : {0x1234, 0x8001, 0xBEEF, 0x0F0F}) {
        SCOPED_TRACE(s);
        Shooter m;
        m.field(sh::kState, 11);
        m.field(sh::kAnimParam, 0xFF);
        m.rng(s);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kCounter), (rng_next(s) & 0x1F) + 0x18);
    }
}

} // namespace
