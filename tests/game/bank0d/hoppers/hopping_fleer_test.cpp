// The hopping fleer (id 0x36) and the hopping chaser (id 0x3B) it becomes:
// the entry's results, the hit count and its shots, the capture and the
// change of id, standing and hop runs, carrying, fleeing, and the chase.
#include "hoppers.h"

namespace {

using namespace hop;

constexpr uint16_t kFleer = 0x4DC3, kChaser = 0x4ECB, kShake = 0xCD18;

void character(Machine& m, uint8_t y, uint8_t x, uint8_t dir = 0) {
    m.write(kController + kY, {y});
    m.write(kController + kX, {x});
    m.write(kController + 0x08, {dir});
    m.player(y, x);
}

TEST(HoppingFleer, FirstFrames) {
    Machine f(0x36);
    ASSERT_TRUE(f.frame(kFleer).ok);
    EXPECT_EQ(f.field(kState), 8);
    EXPECT_EQ(f.field(kSpeed), 0x14);
    EXPECT_EQ(f.field(kDrawFlags), 0xC2);
    EXPECT_EQ(f.field(kLocal3f), 0x20);
    Machine c(0x3B);
    ASSERT_TRUE(c.frame(kChaser).ok);
    EXPECT_EQ(c.field(kState), 8);
    EXPECT_EQ(c.field(kSpeed), 0x1E);
    EXPECT_EQ(c.bytes(kShake, 2), (std::vector<uint8_t>{0x30, 0x30}));
    EXPECT_EQ(c.field(kDrawFlags), 0xC1);
}

struct HitCase {
    Status status;
    uint8_t result, state, count;
    uint8_t state_after, count_after;
};

// Every non-zero status but the capture and the fling: health back, state
// 10, a registered hit counted up to 0x20; no move, no shot.
TEST(HoppingFleer, HitReaction) {
    const HitCase cases[] = {
        {kHit, 0x84, 9, 3, 10, 4},          {kDefeated, 0x00, 8, 3, 10, 3},  {kFrozen, 0x00, 2, 0, 10, 0},
        {kKnockedBack, 0x8F, 10, 0x1F, 10, 0x20}, {kHit, 0x84, 10, 0x20, 10, 0x20},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status) << " result " << int(c.result) << " state "
                                        << int(c.state));
        Machine m(0x36);
        m.field(kState, c.state);
        m.field(kSpeed, 0x14);
        m.field(kZ, 0xFD);
        m.field(kHealth, 0);
        m.field(kCollisionResult, c.result);
        m.field(kLocal30, c.count);
        m.field(kLocal33, 1);
        ASSERT_TRUE(m.frame(kFleer, c.status).ok);
        EXPECT_EQ(m.field(kHealth), 0x40);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kSpeed), c.state == 10 ? 0x14 : 0x28);
        EXPECT_EQ(m.field(kZ), c.state == 10 ? 0xFD : 0);
        EXPECT_EQ(m.field(kLocal30), c.count_after);
        EXPECT_EQ(m.sounds(), (c.result & 0x80) ? std::vector<uint8_t>{0xA0} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kLocal33), 1);
        EXPECT_EQ(m.word(kRecord + 0x0A), 0x6000);
    }
    // The fling's result runs the state: the launched state shakes.
    Machine m(0x36);
    m.field(kState, 5);
    m.field(kCounter2, 2);
    m.field(kCollisionResult, 0x9E);
    ASSERT_TRUE(m.frame(kFleer, kHit).ok);
    EXPECT_EQ(m.field(kX), 0x52);
    EXPECT_EQ(m.field(kHealth), 0);
}

// The capture: the id to become by the count, the effect, hidden; then
// the change of id once the effect signals.
TEST(HoppingFleer, CaptureAndChangeOfId) {
    for (auto [count, id] : {std::pair<uint8_t, uint8_t>{15, 0x33}, {16, 0x3B}}) {
        SCOPED_TRACE(testing::Message() << "count " << int(count));
        Machine m(0x36);
        m.write(kRecord, {0x23});
        m.field(kState, 9);
        m.field(kZ, 0xFE);
        m.field(kCollisionFlags, 0xB6);
        m.field(kDrawFlags, 0xC2);
        m.field(kLocal30, count);
        m.field(kCollisionResult, 0x9A);
        ASSERT_TRUE(m.frame(kFleer, kHit).ok);
        EXPECT_EQ(m.field(kCollisionFlags), 0x36);
        EXPECT_EQ(m.field(kLocal31), id);
        EXPECT_EQ(m.bytes(0xD240, 3), (std::vector<uint8_t>{1, 0x05, 0x02}));
        EXPECT_EQ(m.word(kRecord + kRelated), 0xD240);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kDrawFlags), 0x42);
        m.field(kCollisionResult, 0);
        ASSERT_TRUE(m.frame(kFleer).ok);
        EXPECT_EQ(m.field(kState), 11);
        m.write(0xD261, {0x80});
        m.field(kCollisionResult, 0x9E);  // runs the state under a hit status: C is not 0
        ASSERT_TRUE(m.frame(kFleer, kHit).ok);
        EXPECT_EQ(m.bytes(kRecord, 5), (std::vector<uint8_t>{0x03, id, 0, 0, 0}));
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_EQ(m.field(kZ), 0xFE);
        EXPECT_EQ(m.field(kLocal30), 0);
    }
    // No free scripted record: out of the collision pass, nothing more.
    Machine m(0x36);
    m.field(kState, 8);
    m.field(kCollisionFlags, 0xB6);
    m.field(kCollisionResult, 0x9A);
    for (int page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {1});
    ASSERT_TRUE(m.frame(kFleer, kHit).ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0x36);
    EXPECT_EQ(m.field(kState), 8);
}

// No shot before the sixteenth hit; then one at once and one each interval
// by the count; a full secondary table still reloads the interval.
TEST(HoppingFleer, Shots) {
    struct Case {
        uint8_t count, interval;
    };
    for (const Case c : {Case{0x0F, 0}, Case{0x10, 30}, Case{0x11, 30}, Case{0x12, 26}, Case{0x1F, 14},
                         Case{0x20, 12}}) {
        SCOPED_TRACE(testing::Message() << "count " << int(c.count));
        Machine m(0x36);
        m.field(kState, 1);
        m.field(kAngle, 7);
        m.field(kLocal30, c.count);
        ASSERT_TRUE(m.frame(kFleer).ok);
        EXPECT_EQ(m.read(0xD0C1), c.interval ? 0x22 : 0);
        EXPECT_EQ(m.field(kLocal33), c.interval);
        if (!c.interval) continue;
        EXPECT_EQ(m.word(0xD0D6), kRecord);
        EXPECT_EQ(m.read(0xD0C9), 7);
        EXPECT_EQ(m.frames_until(kFleer, [&] { return m.read(0xD1C1) == 0x22; }, 60), c.interval);
    }
    const uint8_t intervals[9] = {0x1E, 0x1A, 0x18, 0x16, 0x14, 0x12, 0x10, 0x0E, 0x0C};
    for (uint8_t count = 0x10; count <= 0x20; count++) {
        Machine m(0x36);
        m.field(kState, 1);
        m.field(kLocal30, count);
        ASSERT_TRUE(m.frame(kFleer).ok);
        EXPECT_EQ(m.field(kLocal33), intervals[(count - 0x10) / 2]) << "count " << int(count);
    }
    Machine m(0x36);
    m.field(kState, 1);
    m.field(kLocal30, 0x20);
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
    ASSERT_TRUE(m.frame(kFleer).ok);
    EXPECT_EQ(m.field(kLocal33), 12);
}

// Standing draws every frame; a hop run of 17, 32, 33 or 48 frames by B.
TEST(HoppingFleer, StandingAndHopRuns) {
    const uint8_t heights[16] = {0, 0xFF, 0xFF, 0xFE, 0xFE, 0xFE, 0xFD, 0xFD, 0xFD, 0xFD, 0xFE, 0xFE, 0xFE, 0xFF, 0xFF, 0};
    const int lengths[4] = {17, 32, 33, 48};
    for (uint8_t b = 0; b < 4; b++) {
        SCOPED_TRACE(testing::Message() << "B " << int(b));
        Machine m(0x36);
        m.field(kState, 8);
        m.field(kSpeed, 0x14);
        m.field(kDirection, 0);
        const uint16_t seed = Rng::find([&](Rng r) {
            r.next();
            return (r.s & 0x3F) == 0 && (r.s >> 8 & 3) == b;
        });
        ASSERT_NE(seed, 0);
        Rng r{seed};
        r.next();
        const uint8_t angle = uint8_t(r.last_t & 0x1F);
        m.rng(seed);
        ASSERT_TRUE(m.frame(kFleer).ok);
        EXPECT_EQ(m.read(kCarryList + 1), kPage);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 2 + b);
        EXPECT_EQ(m.field(kAngle), angle);
        const bool turns = (angle & 0x0F) && angle < 0x10;
        EXPECT_EQ(m.field(kDirection), turns ? 1 : 0);
        EXPECT_EQ(m.animations(), turns ? std::vector<uint8_t>{1} : std::vector<uint8_t>{});
        m.field(kAngle, 8);
        const uint16_t after = m.rng();
        int n = 0;
        while (m.field(kState) == 9 && n < 60) {
            m.write(kCarryList + 1, {0});
            ASSERT_TRUE(m.frame(kFleer).ok);
            ASSERT_EQ(m.read(kCarryList + 1), kPage) << "frame " << n;
            ASSERT_EQ(m.field(kZ), heights[n & 15]) << "frame " << n;
            n++;
        }
        EXPECT_EQ(n, lengths[b]);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.rng(), after);
        EXPECT_EQ(m.word(kRecord + 0x0C), uint16_t(0x5000 + n * 0x80));
    }
    // Not this time: standing still, one draw. E (the draw AND 0x3F) is not
    // 0 but shares no bit with L, with B, or with 0x3E.
    const uint16_t seeds[] = {
        Rng::find([](Rng r) { return (r.next() & 0x3F) == 1 && (r.last_t & 1) == 0; }),
        Rng::find([](Rng r) { return (r.next() & 0x3F) == 4 && (r.last_t & 4) == 0; }),
    };
    for (uint16_t seed : seeds) {
        ASSERT_NE(seed, 0);
        Machine m(0x36);
        m.field(kState, 8);
        m.rng(seed);
        ASSERT_TRUE(m.frame(kFleer).ok);
        EXPECT_EQ(m.field(kState), 8) << "seed " << seed;
        Rng r{seed};
        r.next();
        EXPECT_EQ(m.rng(), r.s);
    }
}

// A wall ahead turns the hop and the facing, in the air as on the ground.
TEST(HoppingFleer, HopBounces) {
    for (uint8_t counter : {0, 5}) {
        Machine m(0x36);
        m.field(kState, 9);
        m.field(kSpeed, 0x14);
        m.field(kCounter, counter);
        m.field(kCounter2, 3);
        m.field(kAngle, 8);
        m.field(kDirection, 1);
        m.at(0x68, 0x5C);
        m.wall(0x66, 0x10);
        ASSERT_TRUE(m.frame(kFleer).ok);
        EXPECT_EQ(m.field(kCounter), counter + 1);
        EXPECT_EQ(m.field(kZ), counter ? 0xFE : 0);
        EXPECT_EQ(m.field(kAngle), 24);
        EXPECT_EQ(m.field(kDirection), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_EQ(m.word(kRecord + 0x0C), 0x5B80);
    }
}

TEST(HoppingFleer, Carried) {
    // Picked up: facing away from the character's direction.
    for (auto [dir, facing] : {std::pair<uint8_t, uint8_t>{2, 0}, {3, 0}, {0, 1}}) {
        Machine p(0x36);
        p.field(kState, 2);
        p.field(kDirection, 0x77);
        p.write(0xCC75, {0x55, 0x66, 0x77});
        p.write(kController + 0x07, {0xF0});
        p.write(kController + 0x09, {0xF0});
        character(p, 0x60, 0x40, dir);
        ASSERT_TRUE(p.frame(kFleer).ok);
        EXPECT_EQ(p.field(kDirection), facing) << "dir " << int(dir);
        EXPECT_EQ(p.bytes(0xCC75, 3), (std::vector<uint8_t>{0x55, 0, 0x77}));
    }
    Machine m(0x36);
    m.field(kState, 2);
    m.field(kCollisionFlags, 0xB6);
    m.field(kLocal32, 9);
    character(m, 0x60, 0x40, 1);
    ASSERT_TRUE(m.frame(kFleer).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCollisionFlags), 0x36);
    EXPECT_EQ(m.field(kLocal32), 0);
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA0});
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    // Held: the sound once in 32 frames, not while invincible; the facing.
    int sounds = 0;
    for (int n = 0; n < 64; n++) {
        m.write(kSoundIndex, {0xA0});
        m.write(kRecord + 0x2B, {uint8_t(n >= 40 ? 0x10 : 0)});
        ASSERT_TRUE(m.frame(kFleer).ok);
        sounds += int(m.sounds().size());
    }
    EXPECT_EQ(sounds, 1);  // at 0xE0 after 32 frames; held from 40 on
    EXPECT_EQ(m.field(kLocal32), 0xD8) << "counted down in the 40 frames before";
    // The turn on the frame of the sound.
    m.write(kRecord + 0x2B, {0});
    m.write(kSoundIndex, {0xA0});
    m.field(kLocal32, 1);
    character(m, 0x60, 0x40, 2);
    ASSERT_TRUE(m.frame(kFleer).ok);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA0});
    // Held without a turn: out of the room it is gone as when thrown.
    for (auto [y, x, gone] :
         {std::tuple<uint8_t, uint8_t, bool>{0x80, 0x10, true}, {0x60, 0xA0, true}, {0x60, 0x40, false}}) {
        Machine h(0x36);
        h.field(kState, 2);
        h.field(kSubState, 1);
        h.field(kDirection, 1);
        h.field(kLocal32, 9);
        character(h, 0x60, 0x40, 1);
        h.at(y, x);
        ASSERT_TRUE(h.frame(kFleer).ok);
        EXPECT_EQ(h.field(kId) == 0, gone) << int(y) << "," << int(x);
        EXPECT_EQ(h.animations(), std::vector<uint8_t>{});
    }
    // Thrown out of the room, or released into flight.
    m.field(kSubState, 2);
    m.at(0x60, 0xA0);
    m.write(kEnemyCount, {3});
    ASSERT_TRUE(m.frame(kFleer).ok);
    EXPECT_EQ(m.field(kId), 0);
    EXPECT_EQ(m.read(kEnemyCount), 3);
    for (auto [y, x, gone] : {std::tuple<uint8_t, uint8_t, bool>{0x80, 0x10, true}, {0x7F, 0x9F, false}}) {
        Machine t(0x36);
        t.field(kState, 2);
        t.field(kSubState, 2);
        t.at(y, x);
        ASSERT_TRUE(t.frame(kFleer).ok);
        EXPECT_EQ(t.field(kId) == 0, gone);
    }
    Machine r(0x36);
    r.field(kState, 2);
    r.field(kSubState, 3);
    ASSERT_TRUE(r.frame(kFleer).ok);
    EXPECT_EQ(r.field(kState), 10);
    EXPECT_EQ(r.field(kCollisionFlags), 0x80);
    EXPECT_EQ(r.field(kSpeed), 0x28);
    EXPECT_EQ(r.field(kDrawFlags), 0xC2);
}

// Held past the room's edge, as the follower: it ends itself while held,
// and the follow step leaves its block alone from then on.
TEST(HoppingFleer, EndsWhileHeld) {
    const HeldEdge cases[] = {
        {"carried down a large room", 0x83, 0, 0x90, 0x50, true},
        {"lifted facing left at x 7", 0xC2, 3, 0x60, 0x07, true},
        {"lifted facing right at x 0x99", 0xC2, 1, 0x60, 0x99, true},
        {"lifted facing right at x 0x98", 0xC2, 1, 0x60, 0x98, false},
    };
    for (const HeldEdge& c : cases) held_past_the_edge(0x36, kFleer, c);
}

TEST(HoppingFleer, FleesFromTheCharacter) {
    Machine m(0x36);
    m.field(kState, 10);
    m.field(kSpeed, 0x28);
    character(m, 0x60, 0x20);
    ASSERT_TRUE(m.frame(kFleer).ok);
    EXPECT_EQ(m.read(kCarryList + 1), kPage);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kX), 0x51);
    EXPECT_EQ(m.field(kDirection), 1);
}

TEST(HoppingFleer, IdleStatesOfBothIds) {
    for (auto [id, entry] : {std::pair<uint8_t, uint16_t>{0x36, kFleer}, {0x3B, kChaser}}) {
        for (uint8_t state : {1, 3, 4, 6, 7}) {
            Machine m(id);
            m.field(kState, state);
            const auto before = m.bytes(kRecord, 0x40);
            ASSERT_TRUE(m.frame(entry).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << "id " << int(id) << " state " << int(state);
        }
    }
    // State 5 is idle for id 0x3B: no draw, no hop draw.
    Machine i(0x3B);
    i.field(kState, 5);
    i.rng(0x1234);
    ASSERT_TRUE(i.frame(kChaser).ok);
    EXPECT_EQ(i.rng(), 0x1234);
    EXPECT_EQ(i.read(kCarryList + 1), 0);
    // The states id 0x3B shares with id 0x36: standing, hop, carried.
    for (uint8_t state : {8, 9}) {
        Machine s(0x3B);
        s.field(kState, state);
        s.field(kCounter, 3);
        s.field(kCounter2, 3);
        s.field(kAngle, 8);
        s.rng(0x1234);
        ASSERT_TRUE(s.frame(kChaser).ok);
        EXPECT_EQ(s.read(kCarryList + 1), kPage) << "state " << int(state);
        EXPECT_EQ(s.rng() != 0x1234, state == 8);
        if (state == 9) {
            EXPECT_EQ(s.field(kCounter), 4);
            EXPECT_EQ(s.field(kZ), 0xFE);
        }
    }
    Machine r(0x3B);
    r.field(kState, 2);
    r.field(kSubState, 3);
    ASSERT_TRUE(r.frame(kChaser).ok);
    EXPECT_EQ(r.field(kState), 10);
    EXPECT_EQ(r.field(kSpeed), 0x28);
    // State 5 is the fling for id 0x36 only.
    Machine c(0x3B);
    c.field(kState, 5);
    c.field(kCounter2, 2);
    ASSERT_TRUE(c.frame(kChaser).ok);
    EXPECT_EQ(c.field(kX), 0x50);
}

// The facing from the angle, called alone: 1 for angles 1-15, 0 for 17-31.
TEST(HoppingFleer, FacingFromAngle) {
    for (auto [angle, facing] : {std::pair<uint8_t, uint8_t>{0x00, 0x77}, {0x01, 1}, {0x0F, 1}, {0x10, 0x77},
                                 {0x11, 0}, {0x18, 0}, {0x1F, 0}}) {
        Machine m(0x36);
        m.field(kAngle, angle);
        m.field(kDirection, 0x77);
        m.sp(kStack);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(0x4F44).ok);
        EXPECT_EQ(m.field(kDirection), facing) << "angle " << int(angle);
    }
}

TEST(HoppingChaser, CountedHitsFleeThenChase) {
    struct Case {
        Status status;
        uint8_t result, state, count;
        uint8_t state_after, count_after;
    };
    const Case cases[] = {
        {kHit, 0x83, 9, 7, 9, 7},      {kHit, 0x84, 9, 0, 10, 1},     {kDefeated, 0x05, 8, 2, 10, 3},
        {kKnockedBack, 0x86, 10, 3, 10, 4}, {kHit, 0x84, 9, 7, 11, 8}, {kFrozen, 0x84, 9, 7, 9, 7},
        {kHit, 0x84, 11, 9, 11, 10},        {kRun, 0x84, 9, 7, 9, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status) << " result " << int(c.result));
        Machine m(0x3B);
        m.field(kState, c.state);
        m.field(kSpeed, 0x1E);
        m.field(kZ, 0xFE);
        m.field(kHealth, 0x10);
        m.field(kCollisionResult, c.result);
        m.field(kLocal30, c.count);
        m.field(kCounter, 5);
        m.field(kCounter2, 3);
        character(m, 0x60, 0x20);
        ASSERT_TRUE(m.frame(kChaser, c.status).ok);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kLocal30), c.count_after);
        EXPECT_EQ(m.field(kCollisionResult), c.result);
        const bool counted = c.count_after != c.count;
        EXPECT_EQ(m.field(kHealth), counted ? 0x40 : 0x10);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        if (c.state_after == 11 && c.state != 11) {
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8D});
        }
        if (c.status == kFrozen) {
            EXPECT_EQ(m.field(kZ), 0xFE);
            EXPECT_EQ(m.field(kCounter), 5);
        }
        if (counted) {
            EXPECT_EQ(m.field(kZ), c.state < 10 ? 0 : 0xFE);
        }
    }
}

// The chase turns one step a frame toward the character and passes walls.
TEST(HoppingChaser, Chase) {
    Machine m(0x3B);
    m.field(kState, 11);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 0);
    m.field(kDirection, 0);
    m.at(0x68, 0x5C);
    m.wall(0x66, 0x0F);
    character(m, 0x68, 0x90);
    for (int n = 1; n <= 8; n++) {
        ASSERT_TRUE(m.frame(kChaser).ok);
        EXPECT_EQ(m.field(kAngle), n);
        EXPECT_EQ(m.field(kDirection), 1);
    }
    // The animation runs a frame at each step.
    m.field(kAnimCounter, 5);
    ASSERT_TRUE(m.frame(kChaser).ok);
    EXPECT_EQ(m.field(kAnimCounter), 4);
    for (int n = 0; n < 10; n++) ASSERT_TRUE(m.frame(kChaser).ok);
    EXPECT_GT(m.field(kX), 0x66);
    // Fleeing below eight hits: away, facing it, with the walls.
    Machine f(0x3B);
    f.field(kState, 10);
    f.field(kSpeed, 0x28);
    f.field(kLocal30, 7);
    f.field(kDirection, 0);
    character(f, 0x60, 0x20);
    ASSERT_TRUE(f.frame(kChaser).ok);
    EXPECT_EQ(f.field(kAngle), 8);
    EXPECT_EQ(f.field(kDirection), 1);
    EXPECT_EQ(f.field(kX), 0x51);
    EXPECT_EQ(f.read(kCarryList + 1), 0);
    // Opposite: clockwise.
    Machine o(0x3B);
    o.field(kState, 11);
    o.field(kSpeed, 0x28);
    o.field(kAngle, 8);
    character(o, 0x60, 0x10);
    ASSERT_TRUE(o.frame(kChaser).ok);
    EXPECT_EQ(o.field(kAngle), 9);
}

} // namespace
