// Hittable object 0x12: random stints that a wall cuts short, and the
// change into object 0x31 after a strike of collision type 0x1B.
#include "chargers.h"

namespace {

using namespace hc;

TEST(ChangingWanderer, StintsAndWalls) {
    Machine m;
    m.spawn(0x12, 0, 0x58, 0x58);
    m.frames(2);
    ASSERT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
    EXPECT_GE(m.field(kCounter), 0x40);
    EXPECT_LE(m.field(kCounter), 0xBF);
    // A wall to the left: the next walking frame goes back to state 8,
    // which picks a new stint the frame after.
    m.set(kAngle, {0x18});
    m.set(kCounter, {0x50});
    m.cell(0x58, 0x48, 0x0F);
    m.set(kX, {0x56});
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kX), 0x56);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    // The last frame of a stint: back to 8 without a move.
    m.cell(0x58, 0x48, 0x00);
    m.set(kCounter, {0x01});
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
}

// Only a result of exactly 0x9B starts the change; a second one keeps the
// first delay; after 30 running frames the record is id 0x31, sub_id 2,
// in its place, with nothing else kept.
TEST(ChangingWanderer, StruckByType1BBecomesObject31) {
    for (uint8_t result : {0x9B, 0x9C, 0x81}) {
        SCOPED_TRACE(int(result));
        Machine m;
        m.write(kEnemyCount, {4});
        m.spawn(0x12, 0, 0x58, 0x58);
        m.set(kEnabled, {0x71});
        m.frames(2);
        m.set(kCollisionResult, {result});
        m.set(kFreezeCounter, {0x05});
        m.frame();
        if (result != 0x9B) {
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kFreezeCounter), 0x05);
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kFreezeCounter), 0);
        const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
        m.frames(10);
        m.set(kCollisionResult, {0x9B});
        m.frame();
        EXPECT_EQ(m.field(kCounter), 0x14);  // not restarted; the hit frame did not count
        m.frames(0x13);
        EXPECT_EQ(m.field(kId), 0x12);
        EXPECT_EQ(m.field16(kYFraction), y);
        EXPECT_EQ(m.field16(kXFraction), x);
        m.frame();
        std::vector<uint8_t> expect(0x40, 0);
        expect[kEnabled] = 0x71;
        expect[kId] = 0x31;
        expect[kSubId] = 0x02;
        expect[kY] = uint8_t(y >> 8);
        expect[kX] = uint8_t(x >> 8);
        EXPECT_EQ(m.bytes(record(kPage), 0x40), expect);
        EXPECT_EQ(m.read(kEnemyCount), 4);
    }
}

// Knock-back frames after the strike pause the delay and do not move it.
TEST(ChangingWanderer, KnockBackPausesTheDelay) {
    Machine m;
    m.spawn(0x12, 0, 0x58, 0x58);
    m.frames(2);
    m.set(kCollisionResult, {0x9B});
    m.set(kKnockbackAngle, {0x08, 0x04});
    const uint8_t x = m.field(kX);
    m.frames(5);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kX), x);
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x1D);
}

// Health 0 defeats; a hazard under it takes the frame; the held state's
// sub-states 1 and 2 wait.
TEST(ChangingWanderer, DefeatHazardAndHeld) {
    {
        Machine m;
        m.write(kEnemyCount, {4});
        m.spawn(0x12, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kHealth, {0});
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);  // the defeat memory's service dispatch
        m.frame();
        EXPECT_EQ(m.field(kEnabled), 0);
    }
    {
        Machine m;
        m.spawn(0x12, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kCounter, {0x50});
        m.write(uint16_t(kTileMap + 0x55), {0xF3});  // a sinking tile
        m.frame();
        EXPECT_EQ(m.field(kLocal3f) & 0x07, 0x02);
        EXPECT_EQ(m.field(kCounter), 0x3B);
    }
    for (uint8_t sub_state : {1, 2}) {
        SCOPED_TRACE(int(sub_state));
        Machine m;
        m.spawn(0x12, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kState, {3, sub_state, 0x20});
        const std::vector<uint8_t> before = m.bytes(record(kPage), 0x40);
        m.frame();
        EXPECT_EQ(m.bytes(record(kPage), 0x40), before);
    }
}

// A stint's way and time come from the triple of the random state (its
// high byte AND 0x18, its low byte AND 0x7F, + 0x40); the stint's first
// frame ticks. A walking frame in the open counts, steps and ticks once;
// boxed in, it goes back to state 8.
TEST(ChangingWanderer, StintDrawsAndWalkFrames) {
    for (uint16_t s : {0x1234, 0x8001, 0xBEEF, 0x5A5A}) {
        SCOPED_TRACE(s);
        Machine m;
        m.spawn(0x12, 0, 0x58, 0x58);
        m.frames(1);
        ASSERT_EQ(m.field(kState), 8);
        m.set(kAnimCounter, {0x10});
        m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        m.frame();
        const uint16_t t = uint16_t(3 * s);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), (t >> 8) & 0x18);
        EXPECT_EQ(m.field(kCounter), (t & 0x7F) + 0x40);
        EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    }
    Machine m;
    m.spawn(0x12, 0, 0x58, 0x58);
    m.frames(2);
    m.set(kState, {9, 0, 0x20});
    m.set(kAngle, {0x08});
    m.set(kAnimCounter, {0x10});
    const uint16_t x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 0x1F);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field16(kXFraction), x + 0x80);
    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    m.ram(kCollisionMap, std::vector<uint8_t>(0x100, 0x0F));
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field16(kXFraction), x + 0x80);
}

} // namespace
