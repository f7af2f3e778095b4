// The chained-ball walker (id 0x4B): the ball and links it makes in its
// first frame, as far as records are free; walking, alert and attack
// with the alert level the ball reads; the lifted state; the statuses and
// the pull item.
#include "chains.h"

namespace {

using namespace chains;

constexpr uint16_t kEntry = 0x6008;
constexpr uint16_t kPull = 0xCC79;

class Walker : public Machine {
public:
    Walker() : Machine(0x4B) {
        allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object service of a defeat
        watch("func_27ce");
        field(kAngle, 0x0C);
    }
    uint16_t secondary(uint8_t page) const { return uint16_t(page << 8 | 0xC0); }
    // A state with its return state and alert level as the walker keeps them.
    void in_state(uint8_t state, uint8_t level) {
        field(kState, state);
        field(kLocal31, state);
        field(kLocal30, level);
        field(kSpeed, 0x0F);
    }
};

// The ball on the first free secondary record, at the walker and linked both
// ways; the links after it, each linked to the ball; then the walk starts.
TEST(ChainedBallWalker, FirstFrameMakesBallAndChain) {
    Walker m;
    m.at(0x58, 0x44);
    m.field(kZ, 0xFE);
    m.write(0xD1C0, {1});   // taken
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x2A, 0}));
    EXPECT_EQ(m.read(0xD0C0 + kY), 0x58);
    EXPECT_EQ(m.read(0xD0C0 + kX), 0x44);
    EXPECT_EQ(m.read(0xD0C0 + kZ), 0xFE);
    EXPECT_EQ(m.read(0xD0C0 + kAngle), 0x0C);
    EXPECT_EQ(m.word(0xD0C0 + kRelated), kRecord);
    EXPECT_EQ(m.word(kRecord + kRelated2), 0xD0C0);
    const uint8_t links[] = {0xD2, 0xD3, 0xD4};
    for (int i = 0; i < 3; i++) {
        const uint16_t r = m.secondary(links[i]);
        EXPECT_EQ(m.bytes(r, 3), (std::vector<uint8_t>{1, 0x2A, uint8_t(i + 1)})) << i;
        EXPECT_EQ(m.word(r + kRelated), 0xD0C0) << i;
        EXPECT_EQ(m.read(r + kY), 0) << i;
    }
    EXPECT_EQ(m.read(0xD5C0), 0);
    EXPECT_EQ(m.read(0xD4B1), 0);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kLocal31), 8);
    EXPECT_EQ(m.field(kLocal30), 0);
}

// The check counts hittable records: with three free nothing is made, and
// the walker tries again next frame; four are enough.
TEST(ChainedBallWalker, WaitsForFourFreeHittables) {
    Walker m;
    m.take_hittables(3);
    for (int i = 0; i < 2; i++) {
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kState), 0);
        EXPECT_EQ(m.read(0xD0C0), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0);
    }
    m.write(0xD480, {0});
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.read(0xD0C1), 0x2A);
}

// With the secondary records used up the chain stops at the first link
// that finds none: nothing is written outside the records made (no ball,
// whose page then reads 0xE0, or the ball and as many links as there are
// records), and the walker starts its walk all the same.
TEST(ChainedBallWalker, ChainAsFarAsRecordsAreFree) {
    for (int free : {0, 1, 2, 3}) {
        SCOPED_TRACE(free);
        Walker m;
        for (uint8_t p = 0xD0; p < 0xE0; p++) m.write(m.secondary(p), {1});
        const uint8_t pages[] = {0xD3, 0xD7, 0xDB};
        for (int i = 0; i < free; i++) m.write(m.secondary(pages[i]), {0});
        const auto bank0 = m.bytes(0xC000, 0x1000);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.bytes(0xC000, 0x1000), bank0);
        EXPECT_EQ(m.word(kRecord + kRelated2), free ? 0xD3C0 : 0);
        for (int i = 0; i < free; i++) {
            const uint16_t r = m.secondary(pages[i]);
            EXPECT_EQ(m.bytes(r, 3), (std::vector<uint8_t>{1, 0x2A, uint8_t(i)})) << i;
            EXPECT_EQ(m.word(r + kRelated), i ? 0xD3C0 : kRecord) << i;
        }
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kLocal31), 8);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

// Walking at the player's copy, 0.375 pixel a frame, until the controlled
// character is nearer than 56 pixels: then alert, level 1, without a move.
TEST(ChainedBallWalker, WalksUntilTheCharacterIsNear) {
    struct Case { uint8_t y, x; bool near; };
    for (const Case c : {Case{0x60, 0x88, false}, Case{0x60, 0x87, true}, Case{0x40, 0x68, false},
                         Case{0x41, 0x68, true}, Case{0x10, 0x50, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Walker m;
        m.in_state(8, 0);
        m.controller(c.y, c.x);
        m.player(0x60, 0x90);
        m.field(kAnimCounter, 9);
        m.field(kCounter, 0);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        if (c.near) {
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kLocal31), 9);
            EXPECT_EQ(m.field(kCounter), 90);
            EXPECT_EQ(m.field(kLocal30), 1);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
            EXPECT_EQ(m.field(kAngle), 0x0C);
            EXPECT_EQ(m.field(kX), 0x50);
        } else {
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kLocal30), 0);
            EXPECT_EQ(m.field(kAngle), 8);
            EXPECT_EQ(m.field(kAnimCounter), 8);
            EXPECT_EQ(m.word(kRecord + kXFraction), 0x5060);
        }
    }
}

// 90 frames of alert with the animation running, then the attack: level 2,
// the counter held at 1, no tick on that frame; the attack stands still for
// good until the counter is cleared.
TEST(ChainedBallWalker, AlertThenAttack) {
    Walker m;
    m.in_state(9, 1);
    m.field(kCounter, 90);
    m.field(kAnimCounter, 0x70);
    m.controller(0x60, 0x60);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) != 9; }, 100), 90);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kLocal31), 10);
    EXPECT_EQ(m.field(kLocal30), 2);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kAnimCounter), 0x70 - 89);
    m.player(0x60, 0x90);
    m.controller(0x20, 0x20);
    const auto before = m.bytes(kRecord, 0x40);
    for (int i = 0; i < 5; i++) { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
}

// The ball clears the counter: nearer than 56 pixels, alert again (level
// 1, no new animation); farther, walking (level 0, animation 0).
TEST(ChainedBallWalker, AttackEnds) {
    struct Case { uint8_t y, x; bool near; };
    for (const Case c : {Case{0x70, 0x60, true}, Case{0x7C, 0x6B, true}, Case{0x7C, 0x6C, false},
                         Case{0x20, 0x20, false}}) {
        const bool near = c.near;
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Walker m;
        m.in_state(10, 2);
        m.field(kCounter, 0);
        m.controller(c.y, c.x);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kState), near ? 9 : 8);
        EXPECT_EQ(m.field(kLocal31), near ? 9 : 8);
        EXPECT_EQ(m.field(kLocal30), near ? 1 : 0);
        EXPECT_EQ(m.field(kCounter), near ? 90 : 0);
        EXPECT_EQ(m.animations(), near ? std::vector<uint8_t>{} : std::vector<uint8_t>{0});
        EXPECT_EQ(m.read(0xD0C0), 0);   // no new ball
    }
}

// Until the ball clears the counter the attack waits, at any y (the
// ground check's B is y + 5).
TEST(ChainedBallWalker, AttackWaitsForTheBall) {
    for (uint8_t y : {0x60, 0x61}) {
        SCOPED_TRACE(int(y));
        Walker m;
        m.in_state(10, 2);
        m.at(y, 0x50);
        m.field(kCounter, 1);
        m.controller(0x20, 0x20);
        const auto before = m.bytes(kRecord, 0x40);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
}

// Lifted and dropped: sub_state 0 steps on, 1 and 2 wait, 3 falls and on
// landing turns collisions on and goes back to the state it left, its alert
// level kept.
TEST(ChainedBallWalker, LiftedAndDropped) {
    for (uint8_t back : {8, 9, 10}) {
        SCOPED_TRACE(int(back));
        Walker m;
        m.in_state(back, uint8_t(back - 8));
        m.field(kState, 3);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kSubState), 1);
        for (uint8_t sub : {1, 2}) {
            m.field(kSubState, sub);
            const auto before = m.bytes(kRecord, 0x40);
            { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
            EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        }
        m.field(kSubState, 3);
        m.field(kZ, 0xF8);
        m.speed_z(0);
        const int n = m.frames_until(kEntry, [&] { return m.field(kState) != 3; }, 60);
        EXPECT_GT(n, 1);
        EXPECT_EQ(m.field(kState), back);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kLocal30), back - 8);
    }
}

// Frozen frames and status 1 do nothing, a defeat takes the common path,
// hits and knock-backs run the states with no knock-back movement.
TEST(ChainedBallWalker, Statuses) {
    for (uint8_t status : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(int(status));
        Walker m;
        m.in_state(9, 1);
        m.field(kCounter, 5);
        m.field(kKnockbackAngle, 8);
        m.field(kKnockbackCounter, 4);
        { const auto r = m.frame(kEntry, status); ASSERT_TRUE(r.ok) << r.failure; }
        const bool runs = status == 0 || status >= 4;
        EXPECT_EQ(m.calls_of("func_27ce").size(), status == 3 ? 1u : 0u);
        if (status == 3) continue;
        EXPECT_EQ(m.field(kCounter), runs ? 4 : 5);
        EXPECT_EQ(m.field(kX), 0x50);
    }
}

// States 1, 2 and 4-7 imposed from outside do nothing.
TEST(ChainedBallWalker, ImposedStatesDoNothing) {
    for (uint8_t state : {1, 2, 4, 5, 6, 7}) {
        SCOPED_TRACE(int(state));
        Walker m;
        m.field(kState, state);
        m.field(kCounter, 3);
        m.field(kAnimCounter, 3);
        m.controller(0x20, 0x20);
        m.player(0x60, 0x90);
        const auto before = m.bytes(kRecord, 0x40);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        EXPECT_EQ(m.read(0xD0C0), 0);
    }
}

// While the pull item acts the walker is dragged toward the controlled
// character at 0.5 pixel a frame and made defeatable, and its state still
// runs; without it a hazard it is already in takes the frame over.
TEST(ChainedBallWalker, PullItemAndHazard) {
    for (uint8_t status : {0, 4, 5}) {
        SCOPED_TRACE(int(status));
        Walker m;
        m.in_state(9, 1);
        m.field(kCounter, 5);
        m.field(kLocal3f, 0x02);
        m.controller(0x60, 0x90);
        m.write(kPull, {1});
        { const auto r = m.frame(kEntry, status); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.word(kRecord + kXFraction), 0x5080);
        EXPECT_EQ(m.field(kLocal3f), 0x00);
        EXPECT_EQ(m.field(kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kCounter), 4);
    }
    Walker m;
    m.in_state(9, 1);
    m.field(kCounter, 5);
    m.field(kCounter2, 0x20);
    m.field(kLocal3f, 0x01);
    m.write(kEnemyCount, {3});
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.read(kEnemyCount), 2);
}

} // namespace
