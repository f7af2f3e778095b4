// The darting flyer (id 0x53): only in area variant 2; the dash's angle by
// quadrant, the slow-down's speeds, the phases' lengths, the boundary byte
// as the only wall, and the statuses it ignores.
#include "covers.h"

namespace {

using namespace covers;

constexpr uint16_t kEntry = 0x669D;
constexpr uint16_t kAreaVariant = 0xCC4E;

TEST(DartingFlyer, FirstFrameNeedsVariant2) {
    for (uint8_t variant : {0, 1, 2, 3}) {
        Machine m(0x53, 0x0B);
        m.write(kAreaVariant, {variant});
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (variant != 2) {
            EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0)) << int(variant);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kAttributesBase), 0x0B);
        EXPECT_EQ(m.field(kAttributes), 0x0B);
        EXPECT_EQ(m.field(kZ), 0xF8);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
    }
}

// Quadrants split at y 0x40 and x 0x50 (those values count as lower and
// right); the base plus 0, 2, 4 or 6; animation 1 for the angles that go
// rightwards.
TEST(DartingFlyer, DashAngleByQuadrant) {
    struct Quadrant {
        uint8_t y, x, base;
    };
    for (const Quadrant q : {Quadrant{0x3F, 0x4F, 0x08}, Quadrant{0x40, 0x4F, 0x02}, Quadrant{0x3F, 0x50, 0x12},
                             Quadrant{0x40, 0x50, 0x18}, Quadrant{0x10, 0x90, 0x12}, Quadrant{0x80, 0x00, 0x02}}) {
        for (uint8_t r = 0; r < 8; r += 2) {
            SCOPED_TRACE(testing::Message() << "y " << int(q.y) << " x " << int(q.x) << " r " << int(r));
            Machine m(0x53);
            m.at(q.y, q.x);
            m.field(kState, 1);
            // High bytes not 0: the draw leaves the old state in BC.
            const uint16_t seed = Rng::find([&](Rng g) { return (g.next() & 6) == r; }, 0x9100);
            m.rng(seed);
            Rng g{seed};
            g.next();
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.rng(), g.s);
            const uint8_t angle = uint8_t((q.base + r) & 0x1F);
            EXPECT_EQ(m.field(kAngle), angle);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(angle < 0x10 ? 1 : 0)});
            EXPECT_EQ(m.field(kState), 2);
            EXPECT_EQ(m.field(kCounter), 3);
            EXPECT_EQ(m.field(kSpeed), 0x50);
        }
    }
}

// A whole cycle in the open: 3 frames of dash at 2 pixels, 12 of
// slow-down to 0x32, the glide's and the hover's drawn lengths, and the
// hover still.
TEST(DartingFlyer, FullCycle) {
    Machine m(0x53);
    m.at(0x50, 0x20);
    m.field(kZ, 0xF8);
    m.field(kState, 1);
    m.field(kAnimCounter, 0x7F);
    m.rng(0x1234);
    ASSERT_TRUE(m.frame(kEntry).ok);
    ASSERT_EQ(m.field(kState), 2);
    m.field(kAngle, 8);   // straight right, for exact steps
    for (int n = 1; n <= 3; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kX), 0x20 + 2 * n);
        EXPECT_EQ(m.field(kState), n == 3 ? 3 : 2);
    }
    EXPECT_EQ(m.field(kCounter), 0x0C);
    std::vector<uint8_t> speeds;
    for (int n = 1; n <= 12; n++) {
        if (n == 12) m.rng(0x4321);
        const uint8_t before = m.field(kX);
        ASSERT_TRUE(m.frame(kEntry).ok);
        speeds.push_back(m.field(kSpeed));
        EXPECT_GE(m.field(kX), before + 1) << n;
        EXPECT_EQ(m.field(kY), 0x50) << n;
    }
    EXPECT_EQ(speeds, (std::vector<uint8_t>{0x4B, 0x4B, 0x46, 0x46, 0x41, 0x41, 0x3C, 0x3C, 0x37, 0x37, 0x32, 0x32}));
    Rng g{0x4321};
    const int glide = 0x18 + (g.next() & 7);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kCounter), glide);
    for (int n = 1; n <= glide; n++) {
        if (n == glide) m.rng(0x0777);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), n == glide ? 5 : 4) << n;
    }
    EXPECT_EQ(m.field(kSpeed), 0x32);
    Rng h{0x0777};
    const int hover = 0x20 + (h.next() & 0x7F);
    EXPECT_EQ(m.field(kCounter), hover);
    const uint8_t y = m.field(kY), x = m.field(kX);
    for (int n = 1; n <= hover; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), n == hover ? 1 : 5) << n;
    }
    EXPECT_EQ(m.field(kY), y);
    EXPECT_EQ(m.field(kX), x);
    EXPECT_EQ(m.field(kZ), 0xF8);
    // Each entry lasts 0x7F frames.
    EXPECT_EQ(m.field(kAnimCounter), 0x7F - (3 + 12 + glide + hover) % 0x7F);
}

// Only the boundary byte ahead ends a leg early, unmoved; a blocked
// slow-down keeps the speed it had. A fully solid cell does not stop it.
TEST(DartingFlyer, BoundaryEndsALeg) {
    struct Leg {
        uint8_t state, counter, speed;
        uint8_t next_state;
    };
    for (uint8_t wall : {0xFF, 0x0F}) {
        for (const Leg l : {Leg{2, 3, 0x50, 3}, Leg{3, 8, 0x46, 4}, Leg{4, 20, 0x3C, 5}}) {
            SCOPED_TRACE(testing::Message() << "wall " << int(wall) << " state " << int(l.state));
            Machine m(0x53);
            m.at(0x68, 0x4C);
            m.wall(0x65, wall);
            m.field(kAngle, 8);
            m.field(kState, l.state);
            m.field(kCounter, l.counter);
            m.field(kSpeed, l.speed);
            m.rng(0x2468);
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (wall == 0xFF) {
                EXPECT_EQ(m.field(kX), 0x4C);
                EXPECT_EQ(m.field(kState), l.next_state);
                EXPECT_EQ(m.field(kSpeed), l.speed);
                Rng g{0x2468};
                const uint8_t r = g.next();
                const uint8_t counter = l.state == 2 ? 0x0C : l.state == 3 ? 0x18 + (r & 7) : 0x20 + (r & 0x7F);
                EXPECT_EQ(m.field(kCounter), counter);
            } else {
                EXPECT_GT(m.field(kX), 0x4C);
                EXPECT_EQ(m.field(kState), l.state);
                EXPECT_EQ(m.field(kCounter), l.counter - 1);
                EXPECT_EQ(m.field(kSpeed), l.state == 3 ? l.speed - 5 : l.speed);
            }
        }
    }
}

// No status is looked at: a frozen, hit or defeated flyer darts on.
TEST(DartingFlyer, StatusesIgnored) {
    for (uint8_t status : {2, 3, 4, 5}) {
        Machine m(0x53);
        m.at(0x50, 0x20);
        m.field(kAngle, 8);
        m.field(kState, 2);
        m.field(kCounter, 3);
        m.field(kSpeed, 0x50);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        EXPECT_EQ(m.field(kX), 0x22) << int(status);
        EXPECT_EQ(m.field(kCounter), 2) << int(status);
    }
}

} // namespace
