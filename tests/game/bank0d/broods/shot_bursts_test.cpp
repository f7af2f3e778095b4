// The shot bursts and homing shots (id 0x47): the burst and its wait for
// free records, the shot's homing and its end at the room's edge, the inert
// kinds and the statuses.
#include "broods.h"

namespace {

using namespace brood;

constexpr uint16_t kEntry = 0x6FA5;

uint16_t hittable(uint8_t page) { return uint16_t(page << 8 | 0x80); }

struct Shot : Machine {
    explicit Shot(uint8_t state) : Machine(0x47, 0) {
        field(kState, state);
        field(kAnimCounter, 0xC0);
    }
};

// Four diagonals or six spread angles, each shot on the ground under the
// burst's drawn place; then the burst is gone.
TEST(ShotBurst, MakesAllItsShots) {
    const struct {
        uint8_t sub_id, state;
        std::vector<uint8_t> angles;
    } cases[] = {
        {0x80, 0, {0x04, 0x0C, 0x14, 0x1C}},
        {0x80, 1, {0x04, 0x0C, 0x14, 0x1C}},
        {0x81, 0, {0x00, 0x05, 0x0B, 0x10, 0x15, 0x1B}},
        {0xFF, 1, {0x00, 0x05, 0x0B, 0x10, 0x15, 0x1B}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " state " << int(c.state));
        Machine m(0x47, c.sub_id);
        m.field(kState, c.state);
        m.at(0x60, 0x44);
        m.field(kZ, 0xF0);
        ASSERT_TRUE(m.frame(kEntry).ok);
        // The free pages in order, the burst's own among them once it is gone.
        const uint8_t pages[] = {0xD0, 0xD1, 0xD3, 0xD4, 0xD5, 0xD6, 0xD7};
        for (size_t i = 0; i < c.angles.size(); i++) {
            SCOPED_TRACE(testing::Message() << "shot " << i);
            const uint16_t r = hittable(pages[i]);
            EXPECT_EQ(m.bytes(r, 3), (std::vector<uint8_t>{1, 0x47, 0x00}));
            EXPECT_EQ(m.read(r + kY), 0x50);
            EXPECT_EQ(m.read(r + kX), 0x44);
            EXPECT_EQ(m.read(r + kZ), 0);
            EXPECT_EQ(m.read(r + kAngle), c.angles[i]);
            EXPECT_EQ(m.read(r + kState), 0);
        }
        EXPECT_EQ(m.read(hittable(pages[c.angles.size()])), 0);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.read(0xCC30), 0);   // not counted
    }
}

// One record short: nothing at all, every frame, until one more is free.
TEST(ShotBurst, WaitsForRoomForAll) {
    for (uint8_t sub_id : {0x80, 0x81}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        const int n = sub_id & 1 ? 6 : 4;
        Machine m(0x47, sub_id);
        // 15 other pages; leave n - 1 of them free.
        for (uint8_t p = 0xD0, taken = 0; p <= 0xDF; p++)
            if (p != kPage && taken < 15 - (n - 1)) {
                m.write(hittable(p), {1, 0x30});
                taken++;
            }
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 1);
        const auto before = m.bytes(0xC000, 0x2000);
        for (int f = 0; f < 3; f++) ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
        m.write(hittable(0xD0), {0, 0});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.read(hittable(0xD0) + 1), 0x47);
    }
}

TEST(HomingShot, FirstFramesAndLaunch) {
    for (uint8_t sub_id : {0, 1, 3}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine m(0x47, sub_id);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x46);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
    // The launch: direction from the angle, its animation only on a change.
    const struct {
        uint8_t angle, direction_before, direction;
        bool animation;
    } cases[] = {
        {0x0B, 0, 3, true}, {0x1E, 0, 0, false}, {0x1D, 0, 7, true}, {0x02, 1, 1, false}, {0x01, 1, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle));
        Shot m(8);
        m.field(kCollisionFlags, 0x47);
        m.field(kAngle, c.angle);
        m.field(kDirection, c.direction_before);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCollisionFlags), 0xC7);
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.field(kCounter2), 0x3C);
        EXPECT_EQ(m.field(kDirection), c.direction);
        EXPECT_EQ(m.animations(), c.animation ? std::vector<uint8_t>{c.direction} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// A turn every fourth frame up to frame 56; straight on from frame 60. The
// opposite way turns clockwise; an angle already right stays.
TEST(HomingShot, HomesForItsFirstSecond) {
    const struct {
        uint8_t angle, py, px;
        std::vector<int> turns;
        uint8_t end_angle;
        int end_x;
    } cases[] = {
        {0x00, 0xA8, 0x50, {4, 8, 12, 16, 20, 24, 28, 32, 36, 40, 44, 48, 52, 56}, 0x0E, -1},
        {0x08, 0x60, 0xB0, {}, 0x08, 0x50 + 90 / 4},
        {0x0C, 0x60, 0xB0, {4, 8, 12, 16}, 0x08, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle));
        Shot m(9);
        m.field(kSpeed, 0x0A);
        m.field(kAngle, c.angle);
        m.field(kCounter, 4);
        m.field(kCounter2, 0x3C);
        m.player(c.py, c.px);
        std::vector<int> turns;
        for (int f = 1; f <= 90; f++) {
            const uint8_t before = m.field(kAngle);
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (m.field(kAngle) != before) turns.push_back(f);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(m.field(kAngle), c.end_angle);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kDirection), ((c.end_angle + 2) & 0x1C) >> 2);
        if (c.end_x >= 0) { EXPECT_EQ(m.field(kX), c.end_x); }
    }
}

// Out of the room area, unsigned: gone before the animation ticks.
TEST(HomingShot, GoneAtTheRoomEdge) {
    const struct {
        uint8_t y, x;
        bool gone;
    } cases[] = {
        {0xB7, 0x50, false}, {0xB8, 0x50, true}, {0xFF, 0x50, true}, {0x60, 0xF7, false},
        {0x60, 0xF8, true}, {0x60, 0xFE, true}, {0x00, 0x00, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << int(c.y) << "," << int(c.x));
        Shot m(9);
        m.field(kSpeed, 0);
        m.at(c.y, c.x);
        m.watch("func_275f");
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.deleted(), c.gone);
        EXPECT_EQ(m.calls_of("func_275f").size(), c.gone ? 0u : 1u);
    }
}

// Sub_ids 1-3 stay where they were made, with no collisions, each frame
// ending at once and alike.
TEST(HomingShot, InertKindsDoNothing) {
    uint64_t steps = 0;
    for (uint8_t sub_id : {1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine m(0x47, sub_id);
        m.field(kCollisionFlags, 0x47);
        for (int f = 0; f < 2; f++) ASSERT_TRUE(m.frame(kEntry).ok);
        const auto before = m.bytes(0xC000, 0x2000);
        for (int f = 0; f < 5; f++) {
            const auto r = m.frame(kEntry);
            ASSERT_TRUE(r.ok);
            if (!steps) steps = r.steps;
            EXPECT_EQ(r.steps, steps);
        }
        EXPECT_LT(steps, 48u);  // the kind check included
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kCollisionFlags), 0x47);
    }
}

TEST(HomingShot, Statuses) {
    for (uint8_t state : {2, 3, 4, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "imposed state " << int(state));
        Shot m(state);
        m.field(kCounter2, 1);
        m.field(kSpeed, 0x28);
        const auto before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
    Shot d(9);
    d.watch("func_27ca");
    ASSERT_TRUE(d.frame(kEntry, kDefeated).ok);
    EXPECT_EQ(d.calls_of("func_27ca").size(), 1u);

    // Knocked back two pixels along its knock-back angle, no flight frame.
    Shot k(9);
    k.field(kKnockbackCounter, 3);
    k.field(kKnockbackAngle, 0x10);
    k.field(kSpeed, 0x28);
    k.field(kAngle, 0x08);
    ASSERT_TRUE(k.frame(kEntry, kKnockedBack).ok);
    EXPECT_EQ(k.field(kY), 0x62);
    EXPECT_EQ(k.field(kX), 0x50);
    EXPECT_EQ(k.field(kAnimCounter), 0xC0);

    for (uint8_t status : {kFrozen, kHit}) {
        Shot m(9);
        m.field(kCounter, 1);
        m.field(kSpeed, 0x28);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }

    // Thrown away: the flight, then gone without a defeat object.
    Shot t(5);
    t.watch("func_27ca");
    t.field(kCounter2, 2);
    t.field(kSpeed, 5);
    t.speed_z(0xFE00);
    EXPECT_GT(t.frames_until(kEntry, [&] { return t.deleted(); }, 200), 2);
    EXPECT_TRUE(t.calls_of("func_27ca").empty());
}

// From state 8 on a sub_id without a row of the kind jump runs nothing:
// work RAM stays as it was. RST 00 drops bit 7 of the index, so 0x80-0x83
// (bursts by their bit 7) are sub_ids 0-3 to it and run as those.
TEST(HomingShot, SubIdPastTheKindJumpRunsNothing) {
    for (uint8_t sub_id : {4, 5, 0x7F, 0x84, 0xFF}) {
        for (uint8_t state : {8, 9, 10}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine m(0x47, sub_id);
            m.field(kState, state);
            m.field(kCollisionFlags, 0xC7);
            m.field(kCounter, 2);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
    for (uint8_t sub_id : {0x80, 0x81, 0x83}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine high(0x47, sub_id), low(0x47, sub_id & 0x7F);
        for (Machine* r : {&high, &low}) {
            r->field(kState, 8);
            r->field(kCollisionFlags, 0x47);
            r->field(kAngle, 0x0B);
        }
        ASSERT_TRUE(high.frame(kEntry).ok);
        ASSERT_TRUE(low.frame(kEntry).ok);
        auto ram = high.bytes(0xC000, 0x2000);
        ram[kRecord + kSubId - 0xC000] = uint8_t(sub_id & 0x7F);
        EXPECT_EQ(ram, low.bytes(0xC000, 0x2000));
        EXPECT_EQ(high.field(kState), sub_id == 0x80 ? 9 : 8);
    }
}

} // namespace
