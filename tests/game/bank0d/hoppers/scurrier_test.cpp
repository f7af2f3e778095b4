// The scurrier (id 0x32): the first frame of both sub_ids, sub_id 0's rest,
// scurry and wind-down, sub_id 1's wait and curving dart, the statuses.
#include "hoppers.h"

#include <cstdlib>

namespace {

using namespace hop;

constexpr uint16_t kEntry = 0x473B, kFrameTick = 0xCC00;

void character(Machine& m, uint8_t y, uint8_t x) {
    m.write(kController + kY, {y});
    m.write(kController + kX, {x});
    m.player(y, x);
}

TEST(Scurrier, FirstFrameBySubId) {
    for (uint16_t seed : {0x0000, 0x0001, 0x1234, 0x8001, 0xFFFF, 0x0F0F}) {
        for (uint8_t sub_id : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " sub_id " << int(sub_id));
            Machine m(0x32, sub_id);
            m.rng(seed);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.field(kSpeed), 0x64); // the entry's low byte
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kDrawFlags), 0x82);
            Rng r{seed};
            if (sub_id == 0) {
                EXPECT_EQ(m.field(kCounter), 0x20);
                EXPECT_EQ(m.field(kZ), 0);
                EXPECT_EQ(m.rng(), seed);
            } else {
                EXPECT_EQ(m.field(kCounter), 0);
                EXPECT_EQ(m.field(kZ), 0xFF);
                EXPECT_EQ(m.field(kLocal30), (r.next() & 3) == 0 ? 0xFE : 0x02);
                EXPECT_EQ(m.rng(), r.s);
            }
        }
    }
}

TEST(Scurrier, RestEndsInAScurry) {
  for (uint16_t seed : {0x3579, 0x1234, 0xBEEF}) {
    SCOPED_TRACE(seed);
    Machine m(0x32, 0);
    m.field(kState, 8);
    m.field(kCounter, 2);
    m.field(kAngle, 0x55);
    m.field(kDirection, 0x07);
    m.rng(seed);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.rng(), seed);
    EXPECT_TRUE(m.animations().empty());
    const uint16_t y16 = m.word(kRecord + 0x0A);
    ASSERT_TRUE(m.frame(kEntry).ok);
    Rng r{seed};
    r.next();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle), (r.s >> 8) & 0x1F);
    EXPECT_EQ(m.field(kDirection), 0x07);
    EXPECT_EQ(m.word(kRecord + 0x0A), y16);
    EXPECT_EQ(m.field(kCounter), 0xC0 + (r.last_t & 0x3F));
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
  }
}

// Every frame moves, then bounces; only the frames with frame_tick bit 0
// clear count and draw; the count's end draws nothing.
TEST(Scurrier, ScurryFrames) {
    struct Case {
        uint8_t tick, counter;
        bool draws;
        uint8_t state;
    };
    for (const Case c : {Case{1, 5, false, 9}, Case{0, 5, true, 9}, Case{0, 1, false, 10}, Case{3, 1, false, 9}}) {
        SCOPED_TRACE(testing::Message() << "tick " << int(c.tick) << " counter " << int(c.counter));
        Machine m(0x32, 0);
        m.watch("func_275f");
        m.field(kState, 9);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 8);
        m.field(kCounter, c.counter);
        m.write(kFrameTick, {c.tick});
        m.at(0x68, 0x59);
        m.wall(0x66, 0xFF);   // the boundary, 1 pixel past the probes after the move
        m.rng(0x2222);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kX), 0x5A);       // moved first
        EXPECT_EQ(m.field(kAngle) == 24, true);
        EXPECT_EQ(m.rng() != 0x2222, c.draws);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kCounter), c.tick & 1 ? c.counter : uint8_t(c.counter - 1));
        EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
    }
    // One draw in 16 with B = 0 turns it to C.
    const uint16_t seed = Rng::find([](Rng r) {
        r.next();
        return (r.s >> 8 & 0x0F) == 0 && (r.last_t & 0x1F) != 8;
    });
    Machine m(0x32, 0);
    m.field(kState, 9);
    m.field(kAngle, 8);
    m.field(kCounter, 9);
    m.rng(seed);
    ASSERT_TRUE(m.frame(kEntry).ok);
    Rng r{seed};
    r.next();
    EXPECT_EQ(m.field(kAngle), r.last_t & 0x1F);
    // B not 0 keeps the angle, also when B shares no bit with the draw's L
    // and the draw's low byte could reach the angle's place.
    const uint16_t kept = Rng::find([](Rng r) {
        const uint8_t a = r.next(), b = uint8_t(r.s >> 8 & 0x0F), l = uint8_t(r.last_t);
        return b && !(b & l) && (a & 0x89) == 0x89 && (l & 0x1F) != 8;
    });
    ASSERT_NE(kept, 0);
    Machine k(0x32, 0);
    k.field(kState, 9);
    k.field(kAngle, 8);
    k.field(kCounter, 9);
    k.rng(kept);
    ASSERT_TRUE(k.frame(kEntry).ok);
    EXPECT_EQ(k.field(kAngle), 8);
    EXPECT_NE(k.rng(), kept);
}

// The wind-down, frame by frame from counter 0: the speed after each
// sixteenth count, no move from 0x68, the animation by the masks.
TEST(Scurrier, WindDown) {
    const uint8_t speeds[8] = {0x1E, 0x14, 0x0A, 0x0A, 0x05, 0x05, 0x05, 0x05};
    const uint8_t masks[8] = {0x00, 0x00, 0x01, 0x01, 0x03, 0x03, 0x07, 0x00};
    Machine m(0x32, 0);
    m.watch("func_275f");
    m.field(kState, 10);
    m.field(kCounter, 0);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 16);
    m.at(0x10, 0x50);
    m.rng(0x4455);
    uint16_t y16 = m.word(kRecord + 0x0A);
    uint8_t speed = 0x28;
    for (int n = 0; n < 0x7F; n++) {
        SCOPED_TRACE(testing::Message() << "counter " << n);
        const uint8_t tick = uint8_t(n * 5);
        m.write(kFrameTick, {tick});
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (n < 0x68) y16 = uint16_t(y16 + speed * 256 / 40); // straight down
        if ((n & 0x0F) == 0) speed = speeds[n >> 4];
        EXPECT_EQ(m.word(kRecord + 0x0A), y16);
        EXPECT_EQ(m.field(kSpeed), speed);
        EXPECT_EQ(m.calls_of("func_275f").size(), (tick & masks[n >> 4]) == 0 ? 1u : 0u);
        EXPECT_EQ(m.field(kState), n == 0x7E ? 8 : 10);
    }
    Rng r{0x4455};
    EXPECT_EQ(m.field(kCounter), ((r.next() & 0x7F) + 0x20));
    EXPECT_EQ(m.rng(), r.s);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    // The last frame with a draw of bit 7 and an animation step in it.
    const uint16_t high = Rng::find([](Rng r) { return r.next() >= 0x80; }, 0x100);
    Machine e(0x32, 0);
    e.field(kState, 10);
    e.field(kCounter, 0x7E);
    e.field(kAnimCounter, 1);
    e.rng(high);
    ASSERT_TRUE(e.frame(kEntry).ok);
    Rng h{high};
    EXPECT_EQ(e.field(kCounter), (h.next() & 0x7F) + 0x20);
    EXPECT_EQ(e.field(kState), 8);
}

// The wind-down's probe: bounced while it moves, not once still; the speed
// store at a sixteenth away from angle-sized leftovers; the masks of
// neighbouring sixteenths.
TEST(Scurrier, WindDownEdges) {
    struct Case { uint8_t counter, x, tick; uint8_t angle, speed; unsigned draws; };
    for (const Case c : {Case{0x10, 0x59, 0, 24, 0x14, 1}, Case{0x70, 0x5A, 0, 8, 0x05, 1},
                         Case{0x30, 0x59, 2, 24, 0x0A, 1}, Case{0x40, 0x59, 2, 24, 0x05, 0}}) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " tick " << int(c.tick));
        Machine m(0x32, 0);
        m.watch("func_275f");
        m.field(kState, 10);
        m.field(kCounter, c.counter);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 8);
        m.write(kFrameTick, {c.tick});
        m.at(0x68, c.x);
        m.wall(0x66, 0xFF);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kX), 0x5A);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kSpeed), c.speed);
        EXPECT_EQ(m.calls_of("func_275f").size(), c.draws);
    }
}

TEST(Scurrier, WaitThenDart) {
    const uint16_t seeds[2] = {Rng::find([](Rng r) { return (r.next() & 3) == 0; }),
                               Rng::find([](Rng r) { return (r.next() & 3) != 0; })};
    for (uint8_t step : {0x02, 0xFE})
    for (uint16_t seed : seeds) {
        SCOPED_TRACE(testing::Message() << "step " << int(step) << " seed " << seed);
        Machine m(0x32, 1);
        m.field(kState, 8);
        m.field(kZ, 0xFF);
        m.field(kDrawFlags, 0x82);
        m.field(kLocal30, step);
        character(m, 0x60, 0x50 + 49);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8);
        character(m, 0x60, 0x50 + 48);     // right, angle 8
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kAngle), uint8_t((8 + step) & 0x1F));
        EXPECT_EQ(m.field(kCounter), 0x0C);
        EXPECT_EQ(m.field(kCounter2), 0x0C);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        character(m, 0x10, 0x10);
        uint8_t angle = m.field(kAngle);
        m.rng(seed);
        for (int n = 1; n <= 144; n++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (n % 12 == 0) angle = uint8_t((angle + step) & 0x1F);
            ASSERT_EQ(m.field(kAngle), angle) << "frame " << n;
            ASSERT_EQ(m.field(kState), n == 144 ? 8 : 9) << "frame " << n;
        }
        Rng r{seed};
        EXPECT_EQ(m.field(kLocal30), (r.next() & 3) == 0 ? uint8_t(-step) : step);
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kZ), 0xFF);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.read(kCarryList + 1), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    }
}

// The dart moves before its probe, and a wall bounces it; the curve starts
// from any angle toward the character, odd ones too.
TEST(Scurrier, DartMovesBouncesAndCurvesFromAnyAngle) {
    Machine m(0x32, 1);
    m.field(kState, 9);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 8);
    m.field(kCounter, 5);
    m.field(kCounter2, 5);
    m.at(0x68, 0x59);
    m.wall(0x66, 0xFF);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kX), 0x5A);
    EXPECT_EQ(m.field(kAngle), 24);
    Machine w(0x32, 1);
    w.field(kState, 8);
    w.field(kLocal30, 2);
    character(w, 0x60 + 0x0A, 0x50 + 0x1F);  // angle 9
    ASSERT_TRUE(w.frame(kEntry).ok);
    EXPECT_EQ(w.field(kState), 9);
    EXPECT_EQ(w.field(kAngle), 11);
}

TEST(Scurrier, StatusesAndImposedStates) {
    for (Status s : {kFrozen, kHit}) {
        Machine m(0x32, 0);
        m.field(kState, 9);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, s).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
    {   // The knock-back with probe set 2 goes through a wall of set 0.
        Machine m(0x32, 0);
        m.field(kState, 9);
        m.field(kKnockbackAngle, 8);
        m.field(kKnockbackCounter, 3);
        m.at(0x68, 0x5C);
        m.wall(0x66, 0x0F);
        ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
        EXPECT_EQ(m.field(kX), 0x5E);
        EXPECT_EQ(m.field(kState), 9);
    }
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Machine m(0x32, 1);
        m.field(kState, state);
        m.field(kSubState, 3);
        character(m, 0x60, 0x50);
        m.rng(0x1234);
        const uint8_t ram_bank = m.translated()->ram_bank;
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << "state " << int(state);
        EXPECT_EQ(m.rng(), 0x1234);
        EXPECT_EQ(m.translated()->ram_bank, ram_bank);
    }
    // State 5 shakes, then flies.
    Machine s(0x32, 0);
    s.field(kState, 5);
    s.field(kCounter2, 6);
    ASSERT_TRUE(s.frame(kEntry).ok);
    EXPECT_EQ(s.field(kCounter2), 5);
    EXPECT_EQ(std::abs(int(s.field(kX)) - 0x50), 2);
    EXPECT_EQ(s.field(kState), 5);
    // Defeated: the common defeat.
    Machine d(0x32, 0);
    d.field(kState, 9);
    d.watch("func_27ce");
    d.allow_fallback(0x10, 0x5FBC, 0x5FC1);
    const auto r = d.frame(kEntry, kDefeated);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(d.calls_of("func_27ce").size(), 1u);
    EXPECT_EQ(d.field(kEnabled), 0);
}

// The sub_id jump has rows for 0 and 1 alone: from state 8 on any other
// sub_id runs nothing, and the runner gets its page back in D. RST 00
// drops bit 7, so 0x80 and 0x81 run rows 0 and 1.
TEST(Scurrier, SubIdPastItsJumpRunsNothing) {
    for (const auto& [sub_id, row] : {std::pair{0x80, "scurrier_sub0"}, std::pair{0x81, "scurrier_sub1"}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine m(0x32, uint8_t(sub_id));
        m.field(kState, 8);
        m.watch(row);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.calls_of(row).size(), 1u);
    }
    for (uint8_t sub_id : {2, 3, 0x82, 0xFF}) {
        for (uint8_t state : {8, 9, 10, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine m(0x32, sub_id);
            m.field(kState, state);
            m.field(kCounter, 1);
            character(m, 0x60, 0x50);
            m.rng(0x1234);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
}

} // namespace
