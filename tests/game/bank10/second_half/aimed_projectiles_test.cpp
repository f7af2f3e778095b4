// The aimed drop: its target column led by the pad and kept on screen, the
// flight to the resting line, 120 frames of rest. The returning
// projectile: the wait, the flight out to the remembered point and back to
// its return target with their byte-wise arrival bounds, the thrower told
// on arrival (only the thrower), the early end when the thrower lets go.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kThrowerPage = 0xD5, kTargetPage = 0xD6;
constexpr uint16_t kRecord = 0xD3C0, kDrop = 0x68F8, kReturner = 0x6955;
constexpr uint16_t kHeld = 0xCC45, kPlayerX = 0xD00D, kThrower = 0xD580, kTarget = 0xD680;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animation 0: pictures of 4 frames in a loop.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        put_rom(0x15, 0x7C10, {4, 0, 0, 4, 2, 0, 0xFF, 0xF9});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50});
        field(kEnabled, 1);
        field(kId, id);
        set_up_graphics();
    }
    // Any status: neither handler looks at it.
    void run(uint16_t entry, uint8_t status = 0) { run_at(entry, status); }
};

// The lead: Left (also with Right) -0x20, Right alone +0x20; the column
// kept to 8..0x98; the angle toward (0xA0, that column).
TEST(AimedDrop, TargetColumn) {
    struct Case {
        uint8_t player_x, held, tx;
    } cases[] = {{0x10, 0x20, 0x08}, {0x90, 0x10, 0x98}, {0x50, 0x00, 0x50}, {0x50, 0x30, 0x30},
                 {0x50, 0x10, 0x70}, {0x50, 0xCF, 0x50}, {0xF0, 0x10, 0x10}, {0xA0, 0x00, 0x98},
                 {0x97, 0x00, 0x97}, {0xD7, 0x00, 0x98}, {0xD8, 0x00, 0x08}, {0x00, 0x00, 0x08}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.player_x) * 256 + k.held);
        Machine m(0x33);
        m.field(kY, 0x30);
        m.field(kX, 0x50);
        m.write(kPlayerX, {k.player_x});
        m.write(kHeld, {k.held});
        const uint8_t want = m.angle_to(0xA0, k.tx);
        m.run(kDrop, 1);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kAngle), want);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.field(kY), 0x30);
    }
}

// The point is exact to the pixel: for a kept column and both clamped
// ones, from spots where one pixel more or less of the target row or
// column changes the angle.
TEST(AimedDrop, ExactPoint) {
    struct Case {
        uint8_t player_x, held, tx;
    } cases[] = {{0x97, 0x00, 0x97}, {0x10, 0x20, 0x08}, {0xB0, 0x00, 0x98}, {0x50, 0x10, 0x70}, {0x50, 0x20, 0x30}};
    for (const Case& k : cases) {
        const uint8_t other[4][2] = {{0xA0, uint8_t(k.tx - 1)}, {0xA0, uint8_t(k.tx + 1)}, {0xA1, k.tx}, {0x9F, k.tx}};
        for (const auto& o : other) {
            SCOPED_TRACE(int(k.tx) * 65536 + o[0] * 256 + o[1]);
            Machine m(0x33);
            m.write(kPlayerX, {k.player_x});
            m.write(kHeld, {k.held});
            uint8_t y = 0, x = 0;
            for (int yy = 0x60; yy < 0xA0 && !y; yy++)
                for (int xx = 0; xx < 0x100 && !y; xx += 3) {
                    m.field(kY, uint8_t(yy));
                    m.field(kX, uint8_t(xx));
                    if (m.angle_to(0xA0, k.tx) != m.angle_to(o[0], o[1])) {
                        y = uint8_t(yy);
                        x = uint8_t(xx);
                    }
                }
            ASSERT_NE(y, 0);
            m.field(kY, y);
            m.field(kX, x);
            const uint8_t want = m.angle_to(0xA0, k.tx);
            m.run(kDrop);
            EXPECT_EQ(m.field(kAngle), want);
        }
    }
}

// Straight down at 2 pixels a frame, animating; at y 0x98 it rests 120
// runs (still animating, whatever hits it) and goes on the 120th. The lead
// is not read again. From 0x98 or below it stops after its first move.
TEST(AimedDrop, FlightAndRest) {
    for (uint8_t start : {0x30, 0x98}) {
        SCOPED_TRACE(int(start));
        Machine m(0x33);
        m.field(kY, start);
        m.field(kX, 0x50);
        m.write(kPlayerX, {0x50});
        m.run(kDrop);
        const uint8_t angle = m.field(kAngle);
        m.write(kHeld, {0x20});
        m.write(kPlayerX, {0x10});
        int flying = 0;
        while (m.field(kState) == 1 && flying < 100) {
            const uint8_t anim = m.field(kAnimCounter);
            m.run(kDrop, flying & 1);
            flying++;
            EXPECT_NE(m.field(kAnimCounter), anim);
        }
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(flying, start == 0x98 ? 1 : (0x98 - 0x30 + 1) / 2);
        EXPECT_GE(m.field(kY), 0x98);
        EXPECT_EQ(m.field(kCounter), 0x78);
        const uint8_t y = m.field(kY);
        for (int rest = 1; rest < 120; rest++) {
            const uint8_t anim = m.field(kAnimCounter);
            m.run(kDrop, 2);
            ASSERT_FALSE(m.gone()) << rest;
            EXPECT_NE(m.field(kAnimCounter), anim);
        }
        EXPECT_EQ(m.field(kY), y);
        m.run(kDrop);
        EXPECT_TRUE(m.gone());
    }
}

class Returner : public Machine {
public:
    Returner() : Machine(0x38) {
        field(kY, 0x40);
        field(kX, 0x40);
        field(kRelated, 0x80);
        field(kRelatedPage, kThrowerPage);
        field(kRelated2, 0x80);
        field(kRelated2Page, kTargetPage);
        field(kLocal30, 0x70);
        field(kLocal31, 0x60);
        write(uint16_t(kThrower + kRelated2), {0xC0, kPage});
        write(uint16_t(kTarget + kY), {0x20});
        write(uint16_t(kTarget + kX), {0x30});
    }
    bool told() const { return word(uint16_t(kThrower + kRelated2)) == 0; }
};

// Set-up facing up or not; 20 runs of waiting in place without animating;
// the 20th already flies.
TEST(ReturningProjectile, Wait) {
    for (uint8_t facing : {0, 1, 3}) {
        SCOPED_TRACE(int(facing));
        Returner m;
        m.write(uint16_t(kThrower + kDirection), {facing});
        m.run(kReturner, 1);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kCounter), 0x14);
        EXPECT_EQ(m.field(kDrawFlags), facing == 0 ? 0x82 : 0x81);
        const uint8_t anim = m.field(kAnimCounter);
        for (int run = 1; run < 20; run++) {
            m.run(kReturner);
            ASSERT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kY), 0x40);
            EXPECT_EQ(m.field(kAnimCounter), anim);
        }
        m.run(kReturner);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_NE(m.field(kY), 0x40);
        EXPECT_NE(m.field(kAnimCounter), anim);
    }
}

// Out: -8..+8 on both axes, as bytes, turns it back after one more move.
// Back: -4..+4 tells the thrower and ends it where it is.
TEST(ReturningProjectile, ArrivalBounds) {
    struct Case {
        uint8_t state;
        int dy, dx;
        bool arrives;
    } cases[] = {{2, 8, 8, true},   {2, -8, -8, true}, {2, 9, 0, false}, {2, 0, -9, false},
                 {3, 4, -4, true},  {3, -4, 4, true},  {3, 5, 0, false}, {3, 0, -5, false},
                 {3, 0, 5, false},  {2, -9, 0, false}, {2, 0, 9, false}, {3, -5, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.state * 1000 + k.dy * 10 + k.dx);
        Returner m;
        m.run(kReturner);
        m.field(kState, k.state);
        const uint8_t ty = k.state == 2 ? 0x70 : 0x20, tx = k.state == 2 ? 0x60 : 0x30;
        const uint8_t y = uint8_t(ty + k.dy), x = uint8_t(tx + k.dx);
        m.field(kY, y);
        m.field(kX, x);
        const uint8_t angle = m.angle_to(ty, tx);
        const auto point = m.bytes(uint16_t(kRecord + kLocal30), 2);
        m.write(0x0000, {0x0A});
        m.write(0xA000, {0x5A});
        m.run(kReturner, 1);
        EXPECT_EQ(m.read(0xA000), 0x5A);  // nothing written through a stray HL
        if (!k.arrives) { EXPECT_EQ(m.bytes(uint16_t(kRecord + kLocal30), 2), point); }
        if (k.state == 2) {
            EXPECT_EQ(m.field(kState), k.arrives ? 3 : 2);
            EXPECT_EQ(m.field(kAngle), angle);
            EXPECT_TRUE(m.field(kY) != y || m.field(kX) != x);
        } else {
            EXPECT_EQ(m.gone(), k.arrives);
            EXPECT_EQ(m.told(), k.arrives);
            if (!k.arrives) {
                EXPECT_EQ(m.field(kAngle), angle);
                EXPECT_TRUE(m.field(kY) != y || m.field(kX) != x);
            }
        }
    }
}

// On arrival only the thrower's link is cleared: a record that took the
// thrower's page, with a link of its own, keeps it; the projectile goes
// either way.
TEST(ReturningProjectile, ArrivalClearsOnlyTheThrowersLink) {
    struct Case {
        uint8_t low, page;
        bool told;
    } cases[] = {{0xC0, kPage, true}, {0x80, 0xD7, false}, {0xC0, 0xD4, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.page);
        Returner m;
        m.run(kReturner);
        m.field(kState, 3);
        m.field(kY, 0x20);
        m.field(kX, 0x30);
        m.write(uint16_t(kThrower + kRelated2), {k.low, k.page});
        m.run(kReturner);
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.word(uint16_t(kThrower + kRelated2)), k.told ? 0 : k.page << 8 | k.low);
    }
}

// The whole trip: out to the old point although the player moved, then
// after a return target that moves on, until the thrower is told.
TEST(ReturningProjectile, RoundTrip) {
    Returner m;
    m.write(0xFFAE, {0x10, 0x10});  // the player is elsewhere now
    m.run(kReturner);
    int runs = 0, out = 0;
    while (!m.gone() && runs < 400) {
        if (m.field(kState) == 3 && runs % 8 == 0) m.write(uint16_t(kTarget + kX), {uint8_t(0x30 + runs / 8)});
        m.run(kReturner);
        runs++;
        if (m.field(kState) == 2) out = runs;
    }
    EXPECT_TRUE(m.gone());
    EXPECT_TRUE(m.told());
    EXPECT_GT(out, 20);
    EXPECT_LT(runs, 200);
}

// The thrower letting go (page byte 0) ends it in any state, untold.
TEST(ReturningProjectile, ThrowerLetsGo) {
    for (uint8_t state : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(state));
        Returner m;
        m.field(kState, state);
        m.field(kRelatedPage, 0);
        m.run(kReturner);
        EXPECT_TRUE(m.gone());
        EXPECT_FALSE(m.told());
    }
}

// One pixel above the resting line it flies on.
TEST(AimedDrop, RestingLineEdge) {
    Machine m(0x33);
    m.field(kState, 1);
    m.field(kAngle, 0x10);
    m.field(kSpeed, 0x28);
    m.field(kY, 0x96);
    m.run(kDrop);
    ASSERT_EQ(m.field(kY), 0x97);
    EXPECT_EQ(m.field(kState), 1);
}

}  // namespace
