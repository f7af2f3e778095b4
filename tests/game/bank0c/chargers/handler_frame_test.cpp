// The frame of these behaviours: the home-bank table sends each id to its
// handler, every id and variant runs its first frames translated (the
// charger's two interpreted dispatches the only fallbacks), and the status
// codes reach a real handler: a hit, the knock-back frames, the defeat.
#include "chargers.h"

namespace {

using namespace hc;

TEST(HandlerFrame, TableSendsEachIdToItsHandler) {
    const std::vector<std::pair<uint8_t, const char*>> rows = {
        {0x10, "func_0c_4e2a"}, {0x12, "func_0c_5021"}, {0x13, "func_0c_50a2"}, {0x14, "func_0c_51f3"},
        {0x15, "func_0c_5354"}, {0x16, "func_0c_53ba"}, {0x17, "func_0c_545c"}, {0x18, "func_0c_565a"},
        {0x19, "func_0c_511b"},
    };
    Machine m;
    for (auto [id, name] : rows) EXPECT_EQ(m.word(uint16_t(0x2F16 + 2 * id)), m.address(name)) << name;
}

TEST(HandlerFrame, EveryVariantRunsItsFirstFrames) {
    struct Case {
        uint8_t id, sub_id;
    };
    const Case cases[] = {
        {0x10, 0}, {0x10, 1}, {0x10, 2}, {0x10, 3}, {0x12, 0}, {0x13, 0}, {0x14, 0},
        {0x15, 0}, {0x16, 0}, {0x17, 0}, {0x17, 1}, {0x17, 2}, {0x18, 0}, {0x19, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " sub_id " << int(c.sub_id));
        Machine m;
        if (c.id == 0x10) {
            m.allow_fallback(0x0C, 0x4F68, 0x4F6B);
            m.allow_fallback(0x0C, 0x4F9B, 0x4F9E);
        }
        m.spawn(c.id, c.sub_id, 0x58, 0x58);
        m.frames(3);
        EXPECT_GE(m.field(kState), 8);
        EXPECT_EQ(m.shadow_bank(), 0x0C);
    }
}

// A hit with 8 frames of knock-back to the right: the hit frame does
// nothing, the eight frames after it push the charger 2 pixels each, then
// it runs its states again; at health 0 it is defeated.
TEST(HandlerFrame, HitKnockBackAndDefeat) {
    Machine m;
    m.write(kEnemyCount, {3});
    m.spawn(0x10, 0, 0x58, 0x38);
    m.frames(2);
    ASSERT_EQ(m.field(kState), 9);
    const uint8_t x = m.field(kX);
    m.set(kCollisionResult, {0x81});
    m.set(kKnockbackAngle, {0x08, 0x08});
    m.frame();
    EXPECT_EQ(m.field(kX), x);
    EXPECT_EQ(m.field(kCollisionResult), 0x01);
    for (int i = 1; i <= 8; i++) {
        m.frame();
        EXPECT_EQ(m.field(kX), uint8_t(x + 2 * i)) << i;
        EXPECT_EQ(m.field(kKnockbackCounter), 8 - i);
    }
    m.set(kHealth, {0});
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the defeat memory's dispatch runs in the interpreter
    m.frame();
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{0x01, 0x02, 0x10})); // the defeat effect
}

// What every handler shares: a frozen frame neither moves nor animates
// the record, the states 1-7 a handler does not use leave it standing, and
// the knocked-away state 5 shakes it, flies it off and deletes it.
TEST(HandlerFrame, FrozenIdleAndKnockedAway) {
    struct Case { uint8_t id; std::vector<uint8_t> idle; bool knocked_away; };
    const Case cases[] = {
        {0x10, {1, 2, 6, 7}, true},       {0x12, {1, 2, 4, 6, 7}, true},
        {0x13, {1, 2, 3, 4, 5, 6, 7}, false}, {0x14, {1, 2, 3, 4, 6, 7}, true},
        {0x15, {1, 2, 3, 4, 5, 6, 7}, false}, {0x16, {1, 2, 3, 4, 5, 6, 7}, false},
        {0x17, {1, 2, 3, 4, 6, 7}, true},  {0x18, {1, 2, 3, 6, 7}, true},
        {0x19, {1, 2, 3, 4, 6, 7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id));
        Machine m;
        m.spawn(c.id, 0, 0x58, 0x58);
        m.frames(3);
        auto place = [&](uint8_t state) {
            m.set(kState, {state, 0x00, 0x40, 0x00, 0x00, 0x08});
            m.set(kYFraction, {0x00, 0x58, 0x00, 0x58, 0x00, 0x00});
            m.set(kAnimCounter, {0x10});
        };
        place(8);
        m.set(kFreezeCounter, {0x30});  // above the jitter of the last frames
        m.frame();
        EXPECT_EQ(m.field16(kYFraction), 0x5800);
        EXPECT_EQ(m.field16(kXFraction), 0x5800);
        EXPECT_EQ(m.field(kAnimCounter), 0x10);
        m.set(kFreezeCounter, {0x00});
        for (uint8_t state : c.idle) {
            place(state);
            m.frame();
            EXPECT_EQ(m.field(kState), state) << int(state);
            EXPECT_EQ(m.field(kCounter), 0x40) << int(state);
            EXPECT_EQ(m.field16(kYFraction), 0x5800) << int(state);
            EXPECT_EQ(m.field16(kXFraction), 0x5800) << int(state);
            EXPECT_EQ(m.field(kAnimCounter), 0x10) << int(state);
        }
        if (!c.knocked_away) continue;
        m.write(kEnemyCount, {5});
        place(5);
        m.set(kCounter2, {0x1E});
        m.set(kSpeed, {0x05});
        m.set(kSpeedZ, {0x00, 0xFA});
        m.set(kZ, {0xFF});
        m.frame();
        EXPECT_NE(m.field(kX), 0x58);  // the shake
        int frames = 1;
        while (!m.gone() && frames < 300) {
            m.frame();
            frames++;
        }
        EXPECT_TRUE(m.gone());
        EXPECT_GT(frames, 0x1D);
        EXPECT_EQ(m.read(kEnemyCount), 4);
    }
}

// State 3, held: sub-state 0 steps to 1, 1 and 2 wait, 3 falls back into
// the handler's first own state.
TEST(HandlerFrame, HeldAndLetGo) {
    Machine m;
    m.spawn(0x12, 0, 0x58, 0x58);
    m.frames(2);
    m.set(kState, {3, 0});
    m.frames(2);
    EXPECT_EQ(m.field(kSubState), 1);
    m.set(kSubState, {3});
    m.set(kZ, {0xF0});
    m.set(kCollisionFlags, {0x12});
    int frames = 0;
    while (m.field(kState) == 3 && frames < 60) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCollisionFlags), 0x92);
}

// The talker is knocked back like the walkers.
TEST(HandlerFrame, TalkerKnockBack) {
    Machine m;
    m.spawn(0x18, 0, 0x58, 0x38);
    m.frames(2);
    m.set(kYFraction, {0x00, 0x58, 0x00, 0x38});
    m.set(kCollisionResult, {0x81});
    m.set(kKnockbackAngle, {0x08, 0x02});
    m.frames(3);
    EXPECT_EQ(m.field(kX), 0x3C);
}

} // namespace
