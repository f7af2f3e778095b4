// Id 0x37, the random wanderer: gone in the other area variants, otherwise
// one random draw a frame, a turn one time in 32, a move and a wall bounce
// that steers the next frame.
#include "chargers.h"

namespace {

using hc::Scene;
constexpr uint16_t kEntry = 0x4FF8;

struct Wanderer : Scene {
    Wanderer() : Scene(kEntry, 0x37) { place(0x58, 0x68); }
};

TEST(RandomWanderer, OtherAreaVariantsDeleteItWithoutADraw) {
    for (uint8_t variant : {1, 2, 3}) {
        Wanderer m;
        m.write(hc::kAreaVariant, {variant});
        m.write(hc::kEnemyCount, {3});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), std::vector<uint8_t>(0x40, 0));
        EXPECT_EQ(m.rng(), 0x1234);
        EXPECT_EQ(m.read(hc::kEnemyCount), 3);
    }
}

TEST(RandomWanderer, FirstFrameTakesARandomAngleAndStandsStill) {
    for (uint16_t seed : {0x1234, 0x00FF, 0xBEEF, 0x7A01}) {
        Wanderer m;
        m.rng(seed);
        hc::Rng r{seed};
        const uint8_t angle = r.next().a & 0x1F;
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 1);
        EXPECT_EQ(m.f(hc::kSpeed), 0x0A);
        EXPECT_EQ(m.f(hc::kAngle), angle);
        EXPECT_EQ(m.f(hc::kDrawFlags), 0x81);
        EXPECT_EQ(m.y16(), 0x5800);
        EXPECT_EQ(m.x16(), 0x6800);
        EXPECT_EQ(m.rng(), r.s);
    }
}

// Seeds whose draw turns the record and seeds whose draw does not; either
// way one draw, a move of a quarter pixel along the angle it ends with, one
// animation tick, and the status never matters.
TEST(RandomWanderer, TurnsOnlyWhenTheHighMaskedByteIsZero) {
    int turns = 0, keeps = 0;
    for (uint32_t seed = 1; seed < 0x10000 && (turns < 4 || keeps < 4); seed += 0x0101) {
        hc::Rng r{uint16_t(seed)};
        const auto d = r.next();
        const bool turn = (d.h & 0x1F) == 0;
        if (turn ? turns >= 4 : keeps >= 4) continue;
        (turn ? turns : keeps)++;
        for (uint8_t status : {0, 4}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " status " << int(status));
            Wanderer m;
            m.f(hc::kState, 1);
            m.f(hc::kSpeed, 0x0A);
            m.f(hc::kAngle, 0x08);  // right
            m.start_animation(0);
            m.rng(uint16_t(seed));
            ASSERT_TRUE(m.frame(status).ok);
            const uint8_t angle = turn ? (d.l & 0x1F) : 0x08;
            EXPECT_EQ(m.f(hc::kAngle), angle);
            EXPECT_EQ(m.rng(), r.s);
            EXPECT_EQ(m.ticks(), 1);
            EXPECT_EQ(m.f(hc::kState), 1);
            if (angle == 0x08) {
                EXPECT_EQ(m.y16(), 0x5800);
                EXPECT_EQ(m.x16(), 0x6840);
            }
            EXPECT_NE(m.y16() + m.x16(), 0x5800 + 0x6800);
        }
    }
    EXPECT_EQ(turns, 4);
}

// A kept angle writes nothing, whatever the draw's low byte leaves in E
// (the state's place masked by it).
TEST(RandomWanderer, AKeptAngleWritesNothing) {
    for (uint8_t e : {0x00, 0x04, 0x80, 0x84}) {
        uint16_t seed = 1;
        for (uint32_t s = 1; s < 0x10000; s++) {
            hc::Rng r{uint16_t(s)};
            const auto d = r.next();
            if ((d.a & 0x84) == e && (d.h & 0x1F) != 0) { seed = uint16_t(s); break; }
        }
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Wanderer m;
        m.f(hc::kState, 1);
        m.f(hc::kSpeed, 0x0A);
        m.f(hc::kAngle, 0x08);
        m.write(0xD200, {0x5A});
        m.write(0xD204, {0x5A});
        m.rng(seed);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 1);
        EXPECT_EQ(m.f(hc::kEnabled), 1);
        EXPECT_EQ(m.f(hc::kAngle), 0x08);
        EXPECT_EQ(m.read(0xD200), 0x5A);
        EXPECT_EQ(m.read(0xD204), 0x5A);
    }
}

// The move comes before the wall test: a wall just right of the new place
// turns the angle back for the next frame, while this frame's move has been
// made to the right.
TEST(RandomWanderer, AWallBounceSteersTheNextMove) {
    Wanderer m;
    std::vector<uint8_t> room(0xB0, 0);
    room[0x56] = 0xFF;  // the cell right of (0x58, 0x68)
    m.write(hc::kCollisionMap, room);
    m.f(hc::kState, 1);
    m.f(hc::kSpeed, 0x0A);
    m.f(hc::kAngle, 0x08);
    m.rng(0x0101);  // no turn
    hc::Rng r{0x0101};
    ASSERT_NE(r.next().h & 0x1F, 0);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.x16(), 0x6840);
    EXPECT_EQ(m.f(hc::kAngle), 0x18);
}

} // namespace
