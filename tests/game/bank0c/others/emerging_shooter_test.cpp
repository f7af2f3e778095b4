// Id 0x2D: one whole cycle with its timings, shapes and shots; the
// statuses, the catch by the object 0x24 among them.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

constexpr uint16_t kEntry = 0x65A4;

struct Shooter : Machine {
    Shooter() : Machine(0x2D) {
        field(kY, 0x50);
        field(kX, 0x40);
        animations({{{4, 0, 3}, {4, 0, 6}, {4, 0, 9}, {4, 0, 0x0C}, {4, 0, 0x0F}, {8, 0, 0}, {8, 0, 0}},
                    {{4, 0, 0x0F}, {4, 0, 0x0C}, {4, 0, 9}, {4, 0, 6}, {4, 0, 3}, {4, 0, 0xFF}}});
        showing(0);
        field(kAnimCounter, 4);
        field(kAnimParam, 3);
        write(kRng, {0x12, 0x34});
    }
    // A frame of the runner: the frame count goes on.
    void tick(int n = 1) {
        for (int i = 0; i < n; i++) {
            write(kFrameTick, {uint8_t(read(kFrameTick) + 1)});
            frames(kEntry, 1);
        }
    }
};

TEST(EmergingShooter, OneCycle) {
    Shooter m;
    m.tick();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0xD4);
    EXPECT_EQ(m.field(kLocal3f), 0x20);
    EXPECT_EQ(m.field(kLocal30), 0x50);
    m.tick(59);                              // flickering in, untouchable
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x80);    // 59 toggles from 0
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    m.tick();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x80);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    // The growth: a shape on frames 1, 4, 8, 12, 16 of state 9.
    const struct {
        int frame;
        uint8_t radius_y, y;
    } growth[] = {{1, 6, 0x50}, {4, 8, 0x49}, {8, 11, 0x47}, {12, 15, 0x44}, {16, 18, 0x42}};
    int at = 0;
    for (const auto& g : growth) {
        m.tick(g.frame - at);
        at = g.frame;
        SCOPED_TRACE(g.frame);
        EXPECT_EQ(m.field(kRadiusY), g.radius_y);
        EXPECT_EQ(m.field(kRadiusX), 4);
        EXPECT_EQ(m.field(kY), g.y);
        EXPECT_EQ(m.field(kAnimParam), 0);
        EXPECT_EQ(m.field(kState), g.frame == 16 ? 10 : 9);
        if (g.frame == 16) break;
        m.tick();  // the frames between steps keep the shape
        at++;
        EXPECT_EQ(m.field(kRadiusY), g.radius_y);
        EXPECT_EQ(m.field(kY), g.y);
    }
    // State 10 began and ran in the same frame.
    EXPECT_EQ(m.field(kCounter), 0x95);
    EXPECT_EQ(m.field(kCounter2), 0xB4 - ((m.read(kFrameTick) & 3) == 0));
    // Out: a chance of a shot every 150 frames, one draw each.
    Rng rng{0x12, 0x34};
    int shots = 0, frames = 0;
    while (m.field(kState) == 10 && frames < 800) {
        m.tick();
        frames++;
        if (frames % 150 == 149 && m.field(kState) == 10) shots += rng.next() < 0xB4;
        ASSERT_EQ(secondaries(m, 0x31), shots) << frames;
    }
    EXPECT_GE(frames, 716);
    EXPECT_LE(frames, 720);
    EXPECT_EQ(m.read(kRng), rng.lo);
    EXPECT_EQ(m.animation(), 1);
    if (shots) {
        EXPECT_EQ(m.read(0xD0C0 + 0x16), 0x80);   // the shot's related_object: this record
        EXPECT_EQ(m.read(0xD0C0 + 0x17), kPage);
        EXPECT_EQ(m.read(0xD0C0 + 0x0B), 0x42);
    }
    // Shrinking: shapes 0x0F ... 3, then the end marker on frame 20.
    m.tick();
    EXPECT_EQ(m.field(kY), 0x42);
    m.tick(15);
    EXPECT_EQ(m.field(kY), 0x50);
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_EQ(m.field(kState), 11);
    m.tick(3);
    EXPECT_EQ(m.field(kY), 0x50);
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_EQ(m.field(kRadiusX), 4);
    EXPECT_EQ(m.field(kState), 11);
    m.tick(1);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    m.tick(60);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);     // hidden
    EXPECT_EQ(m.field(kCounter), 0xB4);
    m.tick(179);
    EXPECT_EQ(m.field(kState), 13);
    m.tick();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.animation(), 0);
}

// A shot that finds no free secondary record is lost; the draw is made.
TEST(EmergingShooter, ShotWithoutARecord) {
    Shooter m;
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1, 0x05});
    m.field(kState, 10);
    m.field(kCounter, 1);
    m.field(kCounter2, 0x50);
    m.write(kRng, {0x01, 0x00});
    Rng rng{0x01, 0x00};
    ASSERT_LT(rng.next(), 0xB4);              // a shot
    m.frames(kEntry, 1);
    EXPECT_EQ(secondaries(m, 0x31), 0);
    EXPECT_EQ(m.field(kCounter), 0x96);
    EXPECT_EQ(m.read(kRng), rng.lo);
    EXPECT_EQ(m.read(kRng + 1), rng.hi);
}

// A shot when the draw is below 0xB4.
TEST(EmergingShooter, ShotChance) {
    for (uint8_t wanted : {0xB3, 0xB4}) {
        SCOPED_TRACE(int(wanted));
        Rng seed{0, 0};
        for (int s = 0; s < 0x10000; s++) {
            Rng r{uint8_t(s), uint8_t(s >> 8)};
            if (r.next() == wanted) { seed = {uint8_t(s), uint8_t(s >> 8)}; break; }
        }
        Shooter m;
        m.field(kState, 10);
        m.field(kCounter, 1);
        m.field(kCounter2, 0x50);
        m.write(kRng, {seed.lo, seed.hi});
        m.frames(kEntry, 1);
        EXPECT_EQ(secondaries(m, 0x31), wanted < 0xB4 ? 1 : 0);
        int records = 0;
        for (int page = 0xD0; page <= 0xDF; page++) records += m.read(uint16_t(page << 8 | 0xC0)) != 0;
        EXPECT_EQ(records, wanted < 0xB4 ? 1 : 0) << "no record of any id without a shot";
    }
}

TEST(EmergingShooter, Statuses) {
    struct Case {
        uint8_t status, result;
        bool gone, steps;
    } cases[] = {{2, 0x00, false, false}, {4, 0x85, false, true}, {5, 0x00, false, true},
                 {4, 0x9A, true, false},  {5, 0x9A, true, false}, {3, 0x00, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << int(c.result));
        Shooter m;
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object services' dispatch is interpreted
        m.write(0xCC1F, {0x00, 0x00});
        m.frames(kEntry, 1);
        m.field(kCollisionResult, c.result);
        H0C_FRAME(m, kEntry, c.status);
        EXPECT_EQ(m.field(kEnabled) == 0, c.gone);
        if (!c.gone) { EXPECT_EQ(m.field(kCounter), c.steps ? 0x3B : 0x3C); }
        if (c.gone) {
            EXPECT_EQ(m.read(0xD0C1), 0x02);      // the defeat object
            EXPECT_EQ(m.read(0xD0C7), c.status == 3 ? 0x81 : 0x80);
        }
    }
}

// The shrinking ends on a parameter with bit 7 set, 0x80 too; the flicker
// out ends hidden.
TEST(EmergingShooter, ShrinkEndAndHiding) {
    Shooter m;
    m.animations({{{4, 0, 3}}, {{4, 0, 3}, {4, 0, 0x80}}});
    m.field(kState, 11);
    m.field(kCollisionFlags, 0x80);
    m.showing(1);
    m.field(kAnimCounter, 1);
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCollisionFlags), 0x00);
    EXPECT_EQ(m.field(kCounter), 0x3C);

    Shooter h;
    h.field(kState, 12);
    h.field(kCounter, 1);
    h.field(kDrawFlags, 0x82);
    h.frames(kEntry, 1);
    EXPECT_EQ(h.field(kState), 13);
    EXPECT_EQ(h.field(kCounter), 0xB4);
    EXPECT_EQ(h.field(kDrawFlags), 0x02);
}

} // namespace
