// The pouncing hopper (id 0x34): sub_id 0's wait, emergence, four leaps,
// burrowing and pause; sub_id 1's stand, walk, crouch and leap, its answer
// to hits, the burst and the split into two records of id 0x43.
#include "hoppers.h"

#include <cstdlib>

namespace {

using namespace hop;

constexpr uint16_t kEntry = 0x494C;

void character(Machine& m, uint8_t y, uint8_t x) {
    m.write(kController + kY, {y});
    m.write(kController + kX, {x});
    m.player(y, x);
}

TEST(PouncingHopper, FirstFrame) {
    Machine hidden(0x34, 0);
    ASSERT_TRUE(hidden.frame(kEntry).ok);
    EXPECT_EQ(hidden.field(kState), 8);
    EXPECT_EQ(hidden.field(kSpeed), 0x1E);
    EXPECT_EQ(hidden.field(kDrawFlags), 0);
    EXPECT_EQ(hidden.field(kCollisionFlags), 0);
    Machine standing(0x34, 1);
    ASSERT_TRUE(standing.frame(kEntry).ok);
    EXPECT_EQ(standing.field(kState), 8);
    EXPECT_EQ(standing.field(kCounter), 0x18);
    EXPECT_EQ(standing.field(kCollisionFlags), 0x80);
    EXPECT_EQ(standing.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(standing.field(kDrawFlags), 0xC2);
}

// The hidden variant's whole appearance, frame by frame.
TEST(PouncingHopper, HiddenCycle) {
    Machine m(0x34, 0);
    m.watch("func_275f");
    m.field(kState, 8);
    m.field(kSpeed, 0x1E);
    m.field(kAnimCounter, 0x7F);
    m.at(0x60, 0x78);
    character(m, 0x60, 0x78 + 40);   // 40 pixels: still waiting
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_TRUE(m.calls_of("func_275f").empty());
    character(m, 0x60, 0x78 + 39);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.speed_z(), 0xFE00);
    EXPECT_EQ(m.field(kCounter2), 4);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    // Emerging: the animation alone until its event byte is set.
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
    EXPECT_EQ(m.field(kZ), 0);
    m.field(kAnimParam, 1);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 10; }, 60), air_frames(0xFE00, 0x28));
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});   // once
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.word(kRecord + 0x0A), 0x6000);
    EXPECT_EQ(m.word(kRecord + 0x0C), 0x7800);
    EXPECT_EQ(m.field(kCounter), 0x30);
    EXPECT_EQ(m.field(kCollisionFlags), 0x80);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    // Four rests and leaps toward the player copy of each leap's start.
    for (int leap = 1; leap <= 4; leap++) {
        SCOPED_TRACE(testing::Message() << "leap " << leap);
        character(m, 0x60, 0x10);
        m.write(kSoundIndex, {0xA0});
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 11; }, 60), 48);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.speed_z(), 0xFE00);
        EXPECT_EQ(m.field(kAngle), 24);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
        const uint8_t x = m.field(kX);
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) != 11; }, 60), air_frames(0xFE00, 0x28));
        EXPECT_LT(m.field(kX), x - 10);
        EXPECT_EQ(m.field(kCounter), 0x30);
        EXPECT_EQ(m.field(kCounter2), 4 - leap);
        EXPECT_EQ(m.field(kState), leap < 4 ? 10 : 12);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(leap < 4 ? 1 : 3)});
    }
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    // Burrowing until the animation's event, then hidden for 40 frames.
    m.field(kAnimParam, 0);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 12);
    m.field(kAnimParam, 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kCounter), 0x28);
    EXPECT_EQ(m.field(kLocal30), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x42);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 60), 40);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
}

TEST(PouncingHopper, HiddenIgnoresHits) {
    Machine m(0x34, 0);
    m.watch("func_275f");
    m.field(kState, 9);
    m.field(kCollisionResult, 0x84);
    const auto before = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(m.frame(kEntry, kHit).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    EXPECT_TRUE(m.calls_of("func_275f").empty());
}

// The standing variant: stand 24, then a walk of 16 or a crouch of 32 and
// a leap at twice the walking speed.
TEST(PouncingHopper, StandingChoices) {
    for (bool walk : {true, false}) {
        SCOPED_TRACE(walk ? "walk" : "crouch");
        Machine m(0x34, 1);
        m.field(kState, 8);
        m.field(kCounter, 1);
        m.field(kAnimCounter, 0x7F);
        character(m, 0x60, 0x90);
        const uint16_t seed = Rng::find([&](Rng r) { return ((r.next() & 7) != 0) == walk; });
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        Rng r{seed};
        r.next();
        EXPECT_EQ(m.rng(), r.s);
        if (walk) {
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kCounter), 0x10);
            EXPECT_EQ(m.field(kSpeed), 0x14);
            EXPECT_EQ(m.field(kAngle), 8);
            EXPECT_EQ(m.field(kAnimCounter), 0x7E);
            EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 40), 16);
            EXPECT_EQ(m.field(kX), 0x50 + 8);
            EXPECT_EQ(m.field(kCounter), 0x18);
            continue;
        }
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter), 0x20);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 11; }, 40), 32);
        EXPECT_EQ(m.speed_z(), 0xFE00);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        const int air = m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 60);
        EXPECT_EQ(air, air_frames(0xFE00, 0x28));
        EXPECT_EQ(m.field(kX), 0x50 + air);
        EXPECT_EQ(m.field(kCounter), 0x18);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    }
}

TEST(PouncingHopper, StandingAnswersHitsByType) {
    struct Case {
        uint8_t result, state, counter;
    };
    // Type 0 runs the stand; 1-3 skip the frame; 4 and up burst.
    for (const Case c : {Case{0x80, 8, 4}, Case{0x81, 8, 5}, Case{0x83, 8, 5}, Case{0x84, 12, 5},
                         Case{0x9F, 12, 5}}) {
        SCOPED_TRACE(testing::Message() << "result " << int(c.result));
        Machine m(0x34, 1);
        m.field(kState, 8);
        m.field(kCounter, 5);
        m.field(kHealth, 3);
        m.field(kCollisionResult, c.result);
        ASSERT_TRUE(m.frame(kEntry, kHit).ok);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kCounter), c.counter);
    }
}

// The burst, 18 frames, and the two halves 4 pixels either side; with one
// free record only one half, and the count goes down once either way.
TEST(PouncingHopper, BurstAndSplit) {
    for (int free_pages : {15, 1, 0}) {
        SCOPED_TRACE(testing::Message() << free_pages << " free pages");
        Machine m(0x34, 1);
        m.write(kRecord, {0x31});
        m.field(kState, 12);
        m.field(kCollisionFlags, 0x80);
        m.field(kDrawFlags, 0xC2);
        m.field(kZ, 0xFC);
        m.write(kEnemyCount, {5});
        for (int page = 0xD0; page <= 0xDF; page++) {
            if (page != kPage && page - (page > kPage) - 0xD0 >= free_pages) m.write(uint16_t(page << 8 | 0x80), {1});
            m.write(uint16_t(page << 8 | 0x8E), {0x77});  // a left-over z fraction
        }
        const auto echo = m.bytes(0xC080, 0x20);  // where a search with no free page points
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(0xD241), 0x08);   // the effect, first scripted page
        EXPECT_EQ(m.field(kCounter2), 0x12);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x73});
        EXPECT_EQ(m.field(kDrawFlags), 0x42);
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kId) == 0; }, 30), 18);
        const int made = std::min(free_pages, 2);
        EXPECT_EQ(m.read(kEnemyCount), 5 + made - 1);
        const uint8_t xs[2] = {0x54, 0x4C};
        for (int i = 0; i < made; i++) {
            const uint16_t r = uint16_t((0xD0 + i) << 8 | 0x80);
            SCOPED_TRACE(testing::Message() << "half " << i);
            EXPECT_EQ(m.read(r), 0x31);
            EXPECT_EQ(m.read(r + 1), 0x43);
            EXPECT_EQ(m.read(r + 2), 0);
            EXPECT_EQ(m.read(r + kY), 0x60);
            EXPECT_EQ(m.read(r + kX), xs[i]);
            EXPECT_EQ(m.word(r + kZFraction), 0);
        }
        EXPECT_EQ(m.bytes(0xC080, 0x20), echo);
    }
    // The effect on another page: the record's own fields still set.
    Machine e(0x34, 1);
    e.field(kState, 12);
    e.write(0xD240, {1});
    ASSERT_TRUE(e.frame(kEntry).ok);
    EXPECT_EQ(e.read(0xD341), 0x08);
    EXPECT_EQ(e.field(kCounter2), 0x12);
    EXPECT_EQ(e.field(kState), 13);
    EXPECT_EQ(e.read(0xD387), 0);
}

// A hit is answered whatever the ground check leaves in B (y + 5, even
// here); the burrow ends on any event byte; the walk bounces off the
// boundary; state 5 shakes.
TEST(PouncingHopper, HitsEventsWallsAndTheShake) {
    Machine h(0x34, 1);
    h.field(kState, 8);
    h.field(kCounter, 5);
    h.at(0x61, 0x50);
    h.field(kCollisionResult, 0x84);
    ASSERT_TRUE(h.frame(kEntry, kHit).ok);
    EXPECT_EQ(h.field(kState), 12);
    Machine p(0x34, 1);  // on a push tile (room type 4): pushed up, and the hit still answered
    p.field(kState, 8);
    p.field(kCounter, 5);
    p.write(0xCC4F, {4});
    p.write(0xCF65, {0x54});
    p.field(kCollisionResult, 0x84);
    ASSERT_TRUE(p.frame(kEntry, kHit).ok);
    EXPECT_LT(p.word(kRecord + 0x0A), 0x6000);
    EXPECT_EQ(p.field(kState), 12);
    Machine b(0x34, 0);
    b.field(kState, 12);
    b.field(kAnimParam, 0x04);
    ASSERT_TRUE(b.frame(kEntry).ok);
    EXPECT_EQ(b.field(kState), 13);
    Machine w(0x34, 1);
    w.field(kState, 9);
    w.field(kSpeed, 0x14);
    w.field(kAngle, 8);
    w.field(kCounter, 5);
    w.at(0x68, 0x5A);
    w.wall(0x66, 0xFF);
    ASSERT_TRUE(w.frame(kEntry).ok);
    EXPECT_EQ(w.field(kAngle), 24);
    Machine s(0x34, 0);
    s.field(kState, 5);
    s.field(kCounter2, 6);
    ASSERT_TRUE(s.frame(kEntry).ok);
    EXPECT_EQ(s.field(kCounter2), 5);
    EXPECT_EQ(std::abs(int(s.field(kX)) - 0x50), 2);
}

TEST(PouncingHopper, OtherStatuses) {
    for (uint8_t sub_id : {0, 1})
        for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
            Machine m(0x34, sub_id);
            m.field(kState, state);
            m.field(kCounter, 1);
            const auto before = m.bytes(kRecord, 0x40);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << "state " << int(state);
        }
    Machine frozen(0x34, 1);
    frozen.field(kState, 9);
    frozen.field(kCounter, 3);
    frozen.field(kCollisionResult, 0x84);
    const auto before = frozen.bytes(kRecord, 0x40);
    ASSERT_TRUE(frozen.frame(kEntry, kFrozen).ok);
    EXPECT_EQ(frozen.bytes(kRecord, 0x40), before);
    Machine knocked(0x34, 0);
    knocked.field(kState, 8);
    knocked.field(kKnockbackAngle, 16);
    knocked.field(kKnockbackCounter, 1);
    ASSERT_TRUE(knocked.frame(kEntry, kKnockedBack).ok);
    EXPECT_EQ(knocked.field(kY), 0x62);
    // The ground check first: a hazard takes it; a defeat, the common path.
    Machine hole(0x34, 1);
    hole.field(kState, 9);
    hole.field(kLocal3f, 0x01);
    hole.write(kEnemyCount, {2});
    ASSERT_TRUE(hole.frame(kEntry).ok);
    EXPECT_EQ(hole.field(kEnabled), 0);
    EXPECT_EQ(hole.read(kEnemyCount), 1);
    Machine d(0x34, 1);
    d.field(kState, 9);
    d.watch("func_27ce");
    d.allow_fallback(0x10, 0x5FBC, 0x5FC1);
    const auto r = d.frame(kEntry, kDefeated);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(d.calls_of("func_27ce").size(), 1u);
    EXPECT_EQ(d.field(kEnabled), 0);
}

// The image's animations of the id: each number from its list, entry by
// entry, through the loops and the sequences that run on.
TEST(PouncingHopper, AnimationsOfTheImage) {
    const std::vector<Step> loop4 = {{24, 2, 0}, {12, 0, 0}, {24, 2, 0}, {12, 0, 0}};
    const std::vector<Step> from3 = {{8, 2, 0}, {16, 0, 0}, {16, 4, 0}, {127, 4, 1}};
    struct Case {
        uint8_t n;
        std::vector<Step> steps;
    } cases[] = {
        {0, join(join({{16, 4, 0}, {16, 0, 0}, {127, 2, 1}}, from3), loop4)},
        {1, {{127, 2, 0}, {127, 2, 0}}},
        {2, {{127, 0, 0}, {127, 0, 0}}},
        {3, join(from3, loop4)},
        {4, loop4},
        {5, {{4, 6, 0}, {4, 8, 0}, {4, 6, 0}, {4, 8, 0}}},
    };
    for (const Case& c : cases) EXPECT_EQ(image_animation(0x34, c.n, c.steps.size()), c.steps) << int(c.n);
}

// From state 8 on a sub_id without a row of the sub_id jump runs nothing:
// work RAM stays as it was. RST 00 drops bit 7 of the index, so 0x80 and
// 0x81 are sub_ids 0 and 1 to it and run as those.
TEST(PouncingHopper, SubIdPastItsJumpRunsNothing) {
    const auto setup = [](Machine& m, uint8_t state) {
        m.field(kState, state);
        m.field(kCounter, 1);
        character(m, 0x60, 0x50);
        m.rng(0x1234);
    };
    for (uint8_t sub_id : {2, 3, 0x7F, 0x82, 0xFF}) {
        for (uint8_t state : {8, 9, 12}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine m(0x34, sub_id);
            setup(m, state);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
    for (uint8_t sub_id : {0x80, 0x81}) {
        for (uint8_t state : {8, 9}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine high(0x34, sub_id), low(0x34, sub_id & 0x7F);
            setup(high, state);
            setup(low, state);
            const auto before = low.bytes(0xC000, 0x2000);
            ASSERT_TRUE(high.frame(kEntry).ok);
            ASSERT_TRUE(low.frame(kEntry).ok);
            auto ram = high.bytes(0xC000, 0x2000);
            ram[kRecord + kSubId - 0xC000] = uint8_t(sub_id & 0x7F);
            EXPECT_NE(low.bytes(0xC000, 0x2000), before);
            EXPECT_EQ(ram, low.bytes(0xC000, 0x2000));
        }
    }
}

} // namespace
