// Id 0x3A, the diagonal dasher: the angle of a new dash, the speed curve of
// a dash and its pause, the terrain probe against a model, the knock-back
// over its own terrain and the statuses that change nothing.
#include <array>
#include <cstdlib>

#include "chargers.h"

namespace {

using hc::Scene;
constexpr uint16_t kEntry = 0x549C, kProbe = 0x552E;
constexpr uint8_t kTerrain = 0xFA;

// The small probe box by row, as the helper block holds it.
const std::array<uint8_t, 64> kSmallBox = {
    0xFC, 0xFB, 0x00, 0x09, 0x04, 0xFC, 0x00, 0x00, 0xFC, 0xFB, 0x00, 0x09, 0x03, 0x02, 0x06, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0x06, 0x06, 0x00, 0x07, 0xFB, 0x00, 0x09, 0xF8, 0x02, 0x06, 0x00,
    0x07, 0xFB, 0x00, 0x09, 0xF9, 0xFC, 0x00, 0x00, 0x07, 0xFB, 0x00, 0x09, 0xF8, 0xF5, 0x06, 0x00,
    0x00, 0x00, 0x00, 0x00, 0xFF, 0xF9, 0x06, 0x00, 0xFC, 0xFB, 0x00, 0x09, 0x03, 0xF5, 0x06, 0x00};

uint8_t row_of(uint8_t angle) {
    const uint8_t r = uint8_t(angle << 1 | angle >> 7);
    return (r & 0x0F) == 0 ? r : uint8_t((r & 0xF0) + 8);
}

struct Dasher : Scene {
    explicit Dasher(uint16_t entry = kEntry) : Scene(entry, 0x3A) {
        place(0x58, 0x78);
        write(hc::kTileMap, std::vector<uint8_t>(0xB0, kTerrain));
        start_animation(0);
    }
};

TEST(DiagonalDasher, FirstFrameStartsADashAlongARandomDiagonal) {
    for (uint16_t seed : {0x1234, 0x0F0F, 0xC001, 0x5555, 0x9876, 0x2222}) {
        Dasher m;
        m.rng(seed);
        hc::Rng r{seed};
        const uint8_t angle = uint8_t((r.next().a & 0x18) + 4);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kDrawFlags), 0x82);
        EXPECT_EQ(m.f(hc::kState), 8);
        EXPECT_EQ(m.f(hc::kCounter), 0x40);
        EXPECT_EQ(m.f(hc::kAngle), angle);
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.ticks(), 1);
        EXPECT_EQ(m.y16(), 0x5800);
    }
}

// With the aim frozen: straight away from the aim point (any of the 32
// angles; the diagonals as the angle table grades them), no draw.
TEST(DiagonalDasher, AFrozenAimSendsItAway) {
    struct Case { uint8_t aim_y, aim_x, low, high; };
    const Case cases[] = {{0x30, 0x78, 0x10, 0x10}, {0x80, 0x78, 0x00, 0x00}, {0x58, 0x40, 0x08, 0x08},
                          {0x58, 0xA0, 0x18, 0x18}, {0x38, 0x58, 0x09, 0x0F}, {0x78, 0x98, 0x19, 0x1F}};
    for (const Case& c : cases) {
        Dasher m;
        m.write(hc::kAimFreeze, {1});
        m.write(hc::kAimY, {c.aim_y, c.aim_x});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_GE(m.f(hc::kAngle), c.low) << int(c.aim_y) << "," << int(c.aim_x);
        EXPECT_LE(m.f(hc::kAngle), c.high) << int(c.aim_y) << "," << int(c.aim_x);
        EXPECT_EQ(m.rng(), 0x1234);
    }
}

// 63 moving frames along the speed curve, the frame that ends the dash,
// 8 frames of pause and a new dash; it moves only in the moving frames.
TEST(DiagonalDasher, DashSpeedCurveAndPause) {
    struct Band { uint8_t low, high, speed; };
    const Band bands[] = {{0x38, 0x3F, 0x0A}, {0x30, 0x37, 0x14}, {0x28, 0x2F, 0x1E}, {0x20, 0x27, 0x28},
                          {0x14, 0x1F, 0x32}, {0x10, 0x13, 0x28}, {0x0C, 0x0F, 0x1E}, {0x08, 0x0B, 0x14},
                          {0x04, 0x07, 0x0A}, {0x01, 0x03, 0x05}};
    Dasher m;
    m.f(hc::kState, 8);
    m.f(hc::kCounter, 0x40);
    m.f(hc::kAngle, 0x0C);
    for (int i = 0; i < 63; i++) {
        const uint16_t y = m.y16(), x = m.x16();
        ASSERT_TRUE(m.frame().ok);
        const uint8_t c = m.f(hc::kCounter);
        ASSERT_EQ(c, 0x3F - i);
        for (const Band& b : bands)
            if (c >= b.low && c <= b.high) { EXPECT_EQ(m.f(hc::kSpeed), b.speed) << int(c); }
        EXPECT_GT(m.y16(), y);
        EXPECT_GT(m.x16(), x);
        EXPECT_EQ(m.ticks(), i + 1);
    }
    const uint16_t y = m.y16();
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 9);
    EXPECT_EQ(m.f(hc::kCounter), 8);
    for (int i = 0; i < 8; i++) {
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.y16(), y);
    }
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_EQ(m.f(hc::kCounter), 0x40);
    EXPECT_EQ(m.ticks(), 64 + 8);
}

// Every angle over scattered terrain: a point is blocked unless its tile is
// 0xFA-0xFD, whatever the collision map says.
TEST(DiagonalDasher, TerrainProbeBlocksEveryOtherTile) {
    int blocked = 0;
    for (int seed = 0; seed < 4; seed++) {
        std::vector<uint8_t> tiles(0xB0);
        for (int i = 0; i < 0xB0; i++) tiles[i] = uint8_t((i * 5 + seed * 3) % 7 == 0 ? 0xF9 + (i % 6) : kTerrain + (i % 4));
        for (uint8_t angle = 0; angle < 32; angle++) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " angle " << int(angle));
            Dasher m(kProbe);
            m.write(hc::kTileMap, tiles);
            const uint8_t y = uint8_t(0x44 + seed * 13), x = uint8_t(0x48 + seed * 21);
            m.place(y, x);
            m.f(hc::kAngle, angle);
            uint8_t expect = 0, py = y, px = x;
            for (int i = 0; i < 4; i++) {
                py = uint8_t(py + kSmallBox[row_of(angle) + 2 * i]);
                px = uint8_t(px + kSmallBox[row_of(angle) + 2 * i + 1]);
                const uint8_t t = tiles[(py & 0xF0) | px >> 4];
                expect = uint8_t(expect << 1 | (uint8_t(t - 0xFA) < 4 ? 0 : 1));
            }
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.hram(0xFF8B), expect);
            EXPECT_EQ(m.translated()->d, hc::kPage);
            blocked += expect != 0;
        }
    }
    EXPECT_GT(blocked, 20);
}

// Fixed points of the probe: the y step's carry does not reach x (x - 5 at
// the last pixel of a cell), and 0xFE is not its terrain.
TEST(DiagonalDasher, ProbeEdges) {
    struct Case { uint8_t y, x, angle, cell, tile, expect; };
    for (const Case c : {Case{0x58, 0x54, 0, 0x54, 0x00, 0x08}, Case{0x58, 0x74, 0, 0x56, 0xFE, 0x08},
                         Case{0x58, 0x74, 0, 0x56, 0xFD, 0x00}}) {
        SCOPED_TRACE(testing::Message() << "cell " << int(c.cell) << " tile " << int(c.tile));
        Dasher m(kProbe);
        m.write(uint16_t(hc::kTileMap + c.cell), {c.tile});
        m.place(c.y, c.x);
        m.f(hc::kAngle, c.angle);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.hram(0xFF8B), c.expect);
    }
}

// A dash moves by this frame's probe of its terrain, then the boundary
// bounces it.
TEST(DiagonalDasher, DashProbesThenBounces) {
    Dasher off;  // nothing around is its terrain: no move, whatever the scratch held
    off.write(hc::kTileMap, std::vector<uint8_t>(0xB0, 0x00));
    off.write(0xFF8B, {0x00});
    off.f(hc::kState, 8);
    off.f(hc::kCounter, 0x21);
    off.f(hc::kAngle, 0x0C);
    ASSERT_TRUE(off.frame().ok);
    EXPECT_EQ(off.y16(), 0x5800);
    EXPECT_EQ(off.x16(), 0x7800);
    Dasher b;
    std::vector<uint8_t> room(0xB0, 0);
    room[0x66] = 0xFF;
    b.write(hc::kCollisionMap, room);
    b.f(hc::kState, 8);
    b.f(hc::kCounter, 0x21);
    b.f(hc::kAngle, 8);
    b.place(0x68, 0x5A);
    ASSERT_TRUE(b.frame().ok);
    EXPECT_EQ(b.f(hc::kAngle), 24);
}

// Knocked back: 2 pixels along knockback_angle where its terrain goes on,
// nothing where it ends; speed, angle, state and counter kept, no tick.
TEST(DiagonalDasher, KnockbackStaysOnItsTerrain) {
    for (bool open : {true, false}) {
        Dasher m;
        if (!open) m.write(uint16_t(hc::kTileMap + 0x58), {0x00});  // the cell left of its own
        m.f(hc::kState, 8);
        m.f(hc::kCounter, 0x21);
        m.f(hc::kAngle, 0x04);
        m.f(hc::kSpeed, 0x28);
        m.f(hc::kKnockbackAngle, 0x18);
        m.f(hc::kKnockbackCounter, 3);
        m.place(0x58, 0x92);
        ASSERT_TRUE(m.frame(5).ok);
        EXPECT_EQ(m.x16(), open ? 0x9000 : 0x9200);
        EXPECT_EQ(m.y16(), 0x5800);
        EXPECT_EQ(m.f(hc::kSpeed), 0x28);
        EXPECT_EQ(m.f(hc::kAngle), 0x04);
        EXPECT_EQ(m.f(hc::kCounter), 0x21);
        EXPECT_EQ(m.f(hc::kState), 8);
        EXPECT_EQ(m.ticks(), 0);
    }
}

// States 1-4, 6 and 7 do nothing; 5 is the launched shake; a defeat takes
// the common path.
TEST(DiagonalDasher, ImposedStatesAndDefeat) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Dasher m;
        m.f(hc::kState, state);
        m.f(hc::kCounter, 0x21);
        m.f(hc::kAngle, 0x04);
        const auto before = m.record();
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), before) << int(state);
        EXPECT_EQ(m.rng(), 0x1234);
    }
    Dasher s;
    s.f(hc::kState, 5);
    s.f(hc::kCounter2, 6);
    ASSERT_TRUE(s.frame().ok);
    EXPECT_EQ(s.f(hc::kCounter2), 5);
    EXPECT_EQ(std::abs(int(s.f(hc::kX)) - 0x78), 2);
    Dasher d;
    d.f(hc::kState, 8);
    d.watch("func_27ce");
    d.allow_fallback(0x10, 0x4000, 0x7FFF);
    ASSERT_TRUE(d.frame(3).ok);
    EXPECT_EQ(d.calls_of("func_27ce").size(), 1u);
    EXPECT_EQ(d.f(hc::kEnabled), 0);
}

TEST(DiagonalDasher, FreezesAndHitsChangeNothing) {
    for (uint8_t status : {1, 2, 4}) {
        Dasher m;
        m.f(hc::kState, 8);
        m.f(hc::kCounter, 0x21);
        m.f(hc::kAngle, 0x04);
        const auto before = m.record();
        ASSERT_TRUE(m.frame(status).ok);
        EXPECT_EQ(m.record(), before);
    }
}

} // namespace
