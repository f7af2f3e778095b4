// Hittable object 0x15: a touch by collision type 0 blocks item use unless
// item 0x39 is equipped; nothing defeats it, a freeze stops it, and it turns
// only on the 8-pixel grid or at a wall.
#include <set>

#include "chargers.h"

namespace {

using namespace hc;

TEST(ItemBlockingWanderer, TouchBlocksItemUse) {
    struct Case { uint8_t result, equipped; bool blocks; };
    const Case cases[] = {
        {0x80, 0xFF, true}, {0x80, 0x00, true}, {0x80, 0x79, true}, {0x80, 0x39, false},
        {0x81, 0xFF, false}, {0x9E, 0xFF, false}, {0x00, 0xFF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.result) << " " << int(c.equipped));
        Machine m;
        m.spawn(0x15, 0, 0x59, 0x58);
        m.write(kEquippedItem, {c.equipped});
        m.write(kItemBlockTimer, {0x20});
        m.frame();
        m.set(kCollisionResult, {c.result});
        const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
        m.frame();
        EXPECT_EQ(m.read(kItemBlockTimer), c.blocks ? 0xB4 : 0x20);
        EXPECT_TRUE(m.field16(kYFraction) != y || m.field16(kXFraction) != x);  // it walks on in every status
    }
}

// First frame: a straight random angle, speed 0x1E, draw_flags 0x82.
// Health 0 and hits leave it walking; a freeze stops walk and animation.
TEST(ItemBlockingWanderer, WalksThroughEveryStatusButTheFreeze) {
    Machine m;
    m.spawn(0x15, 0, 0x59, 0x59);
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
    m.set(kAngle, {0x08});
    m.set(kHealth, {0});
    uint16_t x = m.field16(kXFraction);
    m.frame();
    EXPECT_GT(m.field16(kXFraction), x);
    EXPECT_FALSE(m.gone());
    m.set(kHealth, {2});
    m.set(kFreezeCounter, {0x04});
    m.set(kAnimCounter, {0x10});
    x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field16(kXFraction), x);
    EXPECT_EQ(m.field(kAnimCounter), 0x10);
}

// Off the grid and not blocked it never turns; states 1-7 stand still.
TEST(ItemBlockingWanderer, TurnsOnlyOnTheGridOrAtWalls) {
    Machine m;
    m.spawn(0x15, 0, 0x59, 0x20);
    m.frame();
    m.set(kAngle, {0x08});
    for (int i = 0; i < 80; i++) {
        m.frame();
        ASSERT_EQ(m.field(kAngle), 0x08) << i;
    }
    EXPECT_EQ(m.field(kY), 0x59);
    for (uint8_t state = 1; state < 8; state++) {
        m.set(kState, {state});
        const uint16_t x = m.field16(kXFraction);
        m.frame();
        EXPECT_EQ(m.field16(kXFraction), x) << int(state);
    }
}

// On the grid a walking frame turns one time in eight, to a straight angle.
TEST(ItemBlockingWanderer, GridTurnsAreRare) {
    int turns = 0;
    std::set<int> angles;
    for (int seed = 0; seed < 64; seed++) {
        Machine m;
        m.spawn(0x15, 0, 0x58, 0x58);
        m.write(kRng, {uint8_t(seed * 37), uint8_t(seed * 11 + 1)});
        m.frame();
        m.set(kYFraction, {0x00, 0x58, 0x00, 0x58});
        m.set(kAngle, {0x08});
        m.frame();
        EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
        if (m.field(kAngle) != 0x08) {
            turns++;
            angles.insert(m.field(kAngle));
        }
    }
    EXPECT_GT(turns, 0);
    EXPECT_LT(turns, 24);
    EXPECT_GT(angles.size(), 1u);
}

uint16_t rng_next(uint16_t s) {
    const uint8_t high = uint8_t(uint16_t(3 * s) >> 8);
    return uint16_t(high << 8 | uint8_t(high + (s & 0xFF)));
}

// The first way is the draw after the runner's, AND 0x18; at a wall off
// the grid it turns when the triple's high byte has its low three bits
// clear, to the triple's low byte AND 0x18; with y on the grid but not x it
// never turns.
TEST(ItemBlockingWanderer, FirstWayWallTurnsAndTheGridOfBoth) {
    for (uint16_t s : {0x1234, 0x8001, 0xBEEF, 0x0F0F}) {
        SCOPED_TRACE(s);
        Machine m;
        m.spawn(0x15, 0, 0x59, 0x59);
        m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        m.frame();
        EXPECT_EQ(m.field(kAngle), rng_next(rng_next(s)) & 0x18);
    }
    int turns = 0;
    for (uint16_t s = 0x0107; s < 0x9000; s += 0x0231) {
        SCOPED_TRACE(s);
        Machine m;
        m.spawn(0x15, 0, 0x59, 0x5B);
        m.frame();
        m.set(kAngle, {0x08});
        m.cell(0x59, 0x68, 0x0F);  // a wall to the right
        m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        m.frame();
        const uint16_t t = uint16_t(3 * s);
        const bool turn = ((t >> 8) & 7) == 0;
        EXPECT_EQ(m.field(kAngle), turn ? (t & 0x18) : 0x08);
        turns += turn;
    }
    EXPECT_GT(turns, 0);
    for (int seed = 0; seed < 16; seed++) {
        SCOPED_TRACE(seed);
        Machine m;
        m.spawn(0x15, 0, 0x48, 0x21);
        m.write(kRng, {uint8_t(seed * 37), uint8_t(seed * 11 + 1)});
        m.frame();
        m.set(kAngle, {0x10});
        for (int i = 0; i < 40; i++) {
            m.frame();
            ASSERT_EQ(m.field(kAngle), 0x10) << i;
        }
    }
}

} // namespace
