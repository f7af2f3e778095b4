// Id 0x09, the four-way walking shooter: its variants' first frame, the
// variant that stays defeated, the decision between a pause and a shot,
// the shot, walls and the frozen aim point.
#include "shooters.h"

#include <set>

namespace {

using sh::Scene;

struct Walker : Scene {
    explicit Walker(uint8_t sub_id = 0) : Scene(0x09, sub_id) {
        animations(0x09, {{{8, 0, 0}}, {{8, 2, 0}}, {{8, 4, 0}}, {{8, 6, 0}}});
        at(0x58, 0x48);
        write(sh::kPlayerY, {0x58});
        write(sh::kPlayerX, {0x90}); // to the right
        field(sh::kCollisionFlags, 0x89);
        write(sh::kEnemyCount, {3});
        watch("func_0c74");
        write(0xCC07, {0x74, 0x01});  // the id's set held: its load would wait a frame while the LCD shows
    }
    void in_state(uint8_t state, uint8_t mask = 7) {
        field(sh::kState, state);
        field(sh::kLocal32, mask);
        field(sh::kLocal3f, 0x10);
        field(sh::kSpeed, 0x14);
        field(sh::kDrawFlags, 0xC2);
        field(sh::kAnimCounter, 8);
    }
    void rng(uint16_t s) { write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)}); }
};

TEST(FourWayShooter, FirstFrameByVariant) {
    const struct {
        uint8_t sub_id, speed, mask;
    } cases[] = {{0, 0x14, 7}, {1, 0x1E, 7}, {2, 0x14, 3}, {3, 0x1E, 3}, {4, 0x14, 1}};
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Walker m(k.sub_id);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 0x0A);
        EXPECT_EQ(m.field(sh::kSpeed), k.speed);
        EXPECT_EQ(m.field(sh::kLocal32), k.mask);
        EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(sh::kLocal3f), 0x10);
        EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0) << "a main direction";
        EXPECT_EQ(m.field(sh::kDirection), m.field(sh::kAngle) / 8);
        const uint8_t walk = m.field(sh::kLocal30);
        EXPECT_TRUE(walk == 0x19 || walk == 0x21 || walk == 0x29 || walk == 0x31) << int(walk);
    }
}

TEST(FourWayShooter, VariantFourStaysDefeated) {
    {
        SCOPED_TRACE("already defeated: gone at its first frame, uncounted");
        Walker m(4);
        m.write(sh::kUniqueDefeated, {0x01});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kEnabled), 0);
        EXPECT_EQ(m.field(sh::kDrawFlags), 0);
        EXPECT_EQ(m.read(sh::kEnemyCount), 3);
        EXPECT_EQ(m.secondaries(0x02), 0) << "no defeat effect";
    }
    {
        SCOPED_TRACE("other variants stay, and variant 4 stays while the bit is clear");
        for (uint8_t sub_id : {2, 4}) {
            for (uint8_t bits : {0xFE, 0x02}) {  // bit 0 alone counts, and the speed is the variant's
                Walker m(sub_id);
                m.write(sh::kUniqueDefeated, {uint8_t(sub_id == 4 ? bits : 0x01)});
                ASSERT_TRUE(m.frame().ok);
                EXPECT_EQ(m.field(sh::kEnabled), 1);
                EXPECT_EQ(m.field(sh::kState), 0x0A);
                EXPECT_EQ(m.field(sh::kSpeed), 0x14);
            }
        }
    }
    for (uint8_t sub_id : {0, 3, 4}) {
        SCOPED_TRACE(int(sub_id));
        Walker m(sub_id);
        m.in_state(0x0A);
        m.field(sh::kHealth, 0);
        m.write(sh::kUniqueDefeated, {0x80});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kEnabled), 0);
        EXPECT_EQ(m.secondaries(0x02), 1);
        EXPECT_EQ(m.read(sh::kUniqueDefeated), sub_id == 4 ? 0x81 : 0x80);
    }
}

uint16_t rng_next(uint16_t s) {
    const uint16_t t = uint16_t(3 * s);
    const uint8_t high = uint8_t(t >> 8);
    return uint16_t(high << 8 | uint8_t(high + (s & 0xFF)));
}
constexpr uint8_t kWalkTimes[4] = {0x19, 0x21, 0x29, 0x31};

// The draws of the first frame and of the end of a pause, byte by byte:
// the new low byte, the new high byte and the low byte of three times the
// old state, each masked.
TEST(FourWayShooter, DrawsOfTheFirstFrameAndThePauseEnd) {
    for (uint16_t s = 0x0123; s < 0x9000; s += 0x0B71) {
        SCOPED_TRACE(s);
        const uint16_t next = rng_next(s);
        const uint8_t high = uint8_t(next >> 8), triple = uint8_t(3 * s);
        {
            // The runner's first-frame set-up draws once before the handler.
            Walker m(2);
            m.rng(s);
            ASSERT_TRUE(m.frame().ok);
            const uint16_t set_up = rng_next(s);
            EXPECT_EQ(m.field(sh::kAngle), (rng_next(set_up) >> 8) & 0x18);
            EXPECT_EQ(m.field(sh::kDirection), m.field(sh::kAngle) / 8) << "faces it";
            EXPECT_EQ(m.field(sh::kLocal30), kWalkTimes[uint8_t(3 * set_up) & 3]);
        }
        Walker m;
        m.in_state(9);
        m.field(sh::kCounter, 1);
        m.rng(s);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 0x0A);
        EXPECT_EQ(m.field(sh::kLocal30), kWalkTimes[next & 3]);
        EXPECT_EQ(m.field(sh::kAngle), (high & 3) == 0 ? 0x08 : triple & 0x18) << "one in four toward the character";
        EXPECT_EQ(m.field(sh::kDirection), m.field(sh::kAngle) / 8);
    }
}

// Over many random draws: a shot one time in (mask + 1), pauses only from
// the table's entries 1 to mask.
TEST(FourWayShooter, DecisionByFireMask) {
    const struct {
        uint8_t mask;
        std::set<int> pauses;
    } cases[] = {{1, {0x2D}}, {3, {0x2D, 0x3C, 0x4B}}, {7, {0x2D, 0x3C, 0x4B, 0x5A}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.mask));
        std::set<int> pauses;
        int shots = 0;
        for (uint16_t s = 1; s < 0x0200; s += 0x13) {
            Walker m;
            m.in_state(8, k.mask);
            m.rng(uint16_t(s * 0x0101));
            ASSERT_TRUE(m.frame().ok);
            if (m.field(sh::kState) == 0x0B) {
                shots++;
                EXPECT_EQ(m.field(sh::kCounter), 0x10);
            } else {
                ASSERT_EQ(m.field(sh::kState), 9);
                pauses.insert(m.field(sh::kCounter));
            }
        }
        EXPECT_EQ(pauses, k.pauses);
        EXPECT_GT(shots, 0);
    }
}

// Variants 2-4 turn to the character before the shot; 0 and 1 keep their way.
TEST(FourWayShooter, ShotAimsForLaterVariants) {
    for (uint8_t sub_id : {0, 1, 2, 4}) {
        SCOPED_TRACE(int(sub_id));
        bool tried = false;
        for (uint16_t s = 1; s < 0x2000 && !tried; s += 0x0107) {
            Walker m(sub_id);
            m.in_state(8, 1);
            m.field(sh::kAngle, 0x00);
            m.write(sh::kPlayerY, {0x58});
            m.write(sh::kPlayerX, {0x90}); // to the right
            m.rng(s);
            ASSERT_TRUE(m.frame().ok);
            if (m.field(sh::kState) != 0x0B) continue;
            tried = true;
            EXPECT_EQ(m.field(sh::kAngle), sub_id >= 2 ? 0x08 : 0x00);
            EXPECT_EQ(m.field(sh::kDirection), sub_id >= 2 ? 1 : 0);
        }
        EXPECT_TRUE(tried);
    }
}

TEST(FourWayShooter, FiresAfterTheWaitWithItsSound) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full ? "no secondary record free" : "free");
        Walker m;
        m.in_state(0x0B);
        m.field(sh::kCounter, 2);
        m.field(sh::kAngle, 0x10);
        if (full)
            for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kCounter), 1);
        EXPECT_EQ(m.secondaries(0x18), 0);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 9);
        EXPECT_EQ(m.field(sh::kCounter), 0x20);
        EXPECT_EQ(m.secondaries(0x18), full ? 0 : 1);
        EXPECT_EQ(m.calls_of("func_0c74").size(), full ? 0u : 1u);
        if (!full) {
            EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x51);
            const uint8_t shot = m.page_of_secondary(0x18);
            EXPECT_EQ(m.read(uint16_t(shot << 8 | 0xC9)), 0x10) << "the walker's angle";
        }
    }
}

TEST(FourWayShooter, WalkEndsWithoutAStepAndTurnsAtWalls) {
    {
        SCOPED_TRACE("last walking frame");
        Walker m;
        m.in_state(0x0A);
        m.field(sh::kLocal30, 1);
        m.field(sh::kAngle, 0x08);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kX), 0x48);
        EXPECT_EQ(m.field(sh::kAnimCounter), 8) << "no tick either";
    }
    {
        SCOPED_TRACE("boxed in");
        Walker m;
        m.in_state(0x0A);
        m.field(sh::kLocal30, 0x20);
        std::vector<uint8_t> cells(0xB0, 0x0F);
        cells[0x54] = 0; // only the walker's own cell is free
        m.write(sh::kCollisionMap, cells);
        m.rng(0x3A5C);
        std::set<int> angles;
        for (int i = 0; i < 12; i++) {
            ASSERT_TRUE(m.frame().ok);
            angles.insert(m.field(sh::kAngle));
            EXPECT_EQ(m.field(sh::kDirection), m.field(sh::kAngle) / 8);
        }
        EXPECT_EQ(m.field(sh::kX), 0x48);
        EXPECT_EQ(m.field(sh::kLocal30), 0x20 - 12);
        EXPECT_GT(angles.size(), 1u) << "a new random direction each blocked frame";
    }
}

// A frozen aim point takes over a pause or a wait at once, walks the
// walker toward it in main directions, and ends in the decision.
TEST(FourWayShooter, FrozenAimPoint) {
    for (uint8_t state : {9, 0x0B}) {
        SCOPED_TRACE(int(state));
        Walker m;
        m.in_state(state);
        m.field(sh::kCounter, 0x30);
        m.field(sh::kLocal3d, 0x01); // re-aims on the first frame
        m.write(sh::kAimFreeze, {0xFF});
        m.write(sh::kAimY, {0x28});
        m.write(sh::kAimX, {0x4A}); // above
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 4);
        EXPECT_EQ(m.field(sh::kAngle), 0x00);
        EXPECT_EQ(m.field(sh::kY), 0x57) << "half a pixel up, in the first frame";
        EXPECT_EQ(m.field(sh::kCounter), 0x30);
        m.write(sh::kAimFreeze, {0});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
    }
}

// The new aim off a main direction is rounded to the nearest one: a point
// right and somewhat down gives right.
TEST(FourWayShooter, FrozenAimRoundsToAMainDirection) {
    Walker m;
    m.in_state(9);
    m.field(sh::kCounter, 0x30);
    m.field(sh::kLocal3d, 0x01);
    m.write(sh::kAimFreeze, {0xFF});
    m.write(sh::kAimY, {0x70});
    m.write(sh::kAimX, {0x70});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 4);
    EXPECT_EQ(m.field(sh::kAngle), 0x08);
}

// Frames that leave the record alone: a frozen one (with a knock-back
// angle a knock-back frame would move along), the states 1, 2, 6 and 7, and sub-states 1 and 2 of the held state;
// state 5 is the knocked-away fall.
TEST(FourWayShooter, StillFramesAndTheFall) {
    struct Case { uint8_t state, sub_state, freeze; };
    for (const Case& k : {Case{0x0A, 0, 0x30}, Case{1, 0, 0}, Case{2, 0, 0}, Case{6, 0, 0}, Case{7, 0, 0},
                          Case{3, 1, 0}, Case{3, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << int(k.state) << "/" << int(k.sub_state));
        Walker m;
        m.in_state(k.state);
        m.field(sh::kSubState, k.sub_state);
        m.field(sh::kLocal30, 0x20);
        m.field(sh::kAngle, 0x08);
        m.field(sh::kFreezeCounter, k.freeze);
        m.field(sh::kKnockbackAngle, 0x18);
        ASSERT_TRUE(m.frame().ok);
        // A walker on a later page: the runner must go on to it.
        m.write(0xD580, {0x01, 0x09, 0x00, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x01, 0x08, 0x00, 0x30, 0x00, 0x30});
        m.write(0xD590, {0x14});
        m.write(0xD5B0, {0x20});
        m.write(0xD5BF, {0x10});
        m.write(0xD5A9, {0x03});  // health
        const std::vector<uint8_t> before = m.bytes(sh::kRecord, 0x40);
        ASSERT_TRUE(m.frame().ok);
        std::vector<uint8_t> after = m.bytes(sh::kRecord, 0x40);
        EXPECT_EQ(m.word(0xD58C), 0x3080) << "the later record's frame ran";
        if (k.freeze) {  // the runner counts the freeze down itself
            EXPECT_EQ(after[sh::kFreezeCounter], uint8_t(before[sh::kFreezeCounter] - 1));
            after[sh::kFreezeCounter] = before[sh::kFreezeCounter];
        }
        EXPECT_EQ(after, before);
    }
    Walker f;
    f.in_state(5);
    f.field(sh::kCounter2, 0x1E);
    f.field(sh::kSpeed, 0x05);
    f.write(uint16_t(sh::kRecord + sh::kSpeedZ), {0x00, 0xFA});
    f.field(sh::kZ, 0xFF);
    int frames = 0;
    while (f.field(sh::kEnabled) && frames < 300) {
        ASSERT_TRUE(f.frame().ok);
        frames++;
    }
    EXPECT_EQ(f.field(sh::kEnabled), 0);
    EXPECT_GT(frames, 0x1D);
    EXPECT_EQ(f.read(sh::kEnemyCount), 2);
}

// A hazard tile under it takes the frame first.
TEST(FourWayShooter, HazardUnderIt) {
    Walker m;
    m.in_state(0x0A);
    m.field(sh::kLocal30, 0x20);
    m.write(uint16_t(sh::kTileMap + 0x54), {0xF3});  // a sinking tile
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kLocal3f) & 0x07, 0x02);
    EXPECT_EQ(m.field(sh::kCounter), 0x3B);
    EXPECT_EQ(m.field(sh::kLocal30), 0x20) << "no walk";
}

// A pause counts down; a walk in the open keeps its way; the aim state
// without a lure goes back to the decision without a step.
TEST(FourWayShooter, PauseWalkAndAimWithoutALure) {
    Walker p;
    p.in_state(9);
    p.field(sh::kCounter, 5);
    p.field(sh::kAngle, 0x10);
    ASSERT_TRUE(p.frame().ok);
    EXPECT_EQ(p.field(sh::kState), 9);
    EXPECT_EQ(p.field(sh::kCounter), 4);
    EXPECT_EQ(p.field(sh::kAngle), 0x10);

    Walker w;
    w.in_state(0x0A);
    w.field(sh::kLocal30, 0x20);
    w.field(sh::kAngle, 0x10);
    w.field(sh::kDirection, 2);
    for (int i = 0; i < 8; i++) ASSERT_TRUE(w.frame().ok);
    EXPECT_EQ(w.field(sh::kAngle), 0x10);
    EXPECT_EQ(w.field(sh::kY), 0x5C) << "half a pixel down a frame";

    Walker a;
    a.in_state(4);
    a.field(sh::kAngle, 0x04);
    a.field(sh::kLocal3d, 0x01);
    a.write(sh::kAimY, {0x28, 0x4A});
    ASSERT_TRUE(a.frame().ok);
    EXPECT_EQ(a.field(sh::kState), 8);
    EXPECT_EQ(a.field(sh::kAngle), 0x04);
    EXPECT_EQ(a.field(sh::kLocal3d), 0x01);
    EXPECT_EQ(a.x16(), 0x4800);
}

// Drawn by a lure of any non-zero value; between re-aims the angle it keeps
// is rounded to the nearest main direction.
TEST(FourWayShooter, LureValuesAndRounding) {
    for (uint8_t lure : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(int(lure));
        Walker m;
        m.in_state(4);
        m.field(sh::kLocal3d, 0x10);
        m.field(sh::kAngle, 0x00);
        m.write(sh::kAimFreeze, {lure});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 4);
    }
    struct Case { uint8_t angle, rounded; };
    for (const Case& k : {Case{0x03, 0x00}, Case{0x04, 0x08}, Case{0x0B, 0x08}, Case{0x0C, 0x10}, Case{0x1C, 0x00}}) {
        SCOPED_TRACE(int(k.angle));
        Walker m;
        m.in_state(4);
        m.field(sh::kLocal3d, 0x10);
        m.field(sh::kAngle, k.angle);
        m.write(sh::kAimFreeze, {0xFF});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kAngle), k.rounded);
        EXPECT_EQ(m.field(sh::kDirection), k.rounded / 8);
    }
}

} // namespace
