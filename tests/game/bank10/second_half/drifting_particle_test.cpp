// The drifting particle: its random speed and lifetime, the turn checks
// every 16 frames that only ever turn it -1 (from angle 0 to 0xFF, which
// stops it), the silent pop and the touched pop with its one sound; the
// fixed box that shifts itself once.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kParticle = 0x687B, kBox = 0x6867, kSoundIndex = 0xFFB3, kRng = 0xFF94;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id, uint16_t seed = 0x1234) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        // Animations 0 and 1 hold one picture for good; 2 is the pop:
        // eight frames, then the entry of param 0xFF.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x20, 0x7C, 0x30, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7C20, {0x40, 2, 0, 0xFF, 0xFC});
        put_rom(0x15, 0x7C30, {8, 4, 0, 1, 4, 0xFF});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50});
        field(kEnabled, 1);
        field(kId, id);
        field(kY, 0x50);
        field(kX, 0x50);
        field(kAngle, 6);
    }
    void run(uint16_t entry, uint8_t status = 0) { run_at(entry, status); }
};

// For several seeds: the speed and lifetime the two set-up draws give, a
// turn check every 16th run with a -1 turn when its draw has both low bits
// clear, the silent pop when the count runs out and deletion eight runs
// later.
TEST(DriftingParticle, Life) {
    const uint8_t speeds[] = {0x0A, 0x0F, 0x0F, 0x14};
    int turns = 0;
    for (uint16_t seed : {0x1234, 0x0001, 0xBEEF, 0x7F3C, 0xFFFF}) {
        SCOPED_TRACE(seed);
        Machine m(0x32, seed);
        m.field(kSubId, 1);
        gbx::Rng rng{seed};
        const uint8_t speed = speeds[rng.next() & 3];
        const uint8_t life = uint8_t(0x78 + (rng.next() & 0x3F));
        m.run(kParticle);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), speed);
        EXPECT_EQ(m.field(kCounter), life);
        EXPECT_EQ(m.field(kCounter2), 0x10);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.read(uint16_t(kRecord + 0x1E)), 0x10);  // the picture of animation 1
        uint8_t angle = 6;
        int runs = 0;
        while (m.field(kSubState) == 0 && runs < 300) {
            m.run(kParticle);
            runs++;
            if (m.field(kSubState) == 0 && runs % 16 == 0 && (rng.next() & 3) == 0) {
                angle--;
                turns++;
            }
            ASSERT_EQ(m.field(kAngle), angle) << runs;
            // Drifting does not animate.
            if (m.field(kSubState) == 0) { ASSERT_EQ(m.read(uint16_t(kRecord + 0x20)), 0x40) << runs; }
        }
        EXPECT_EQ(runs, life);
        EXPECT_GE(runs, 120);
        EXPECT_LE(runs, 183);
        EXPECT_TRUE(m.sounds.empty());
        for (int pop = 1; pop <= 8; pop++) {
            ASSERT_FALSE(m.gone()) << pop;
            m.run(kParticle);
        }
        EXPECT_TRUE(m.gone());
    }
    EXPECT_GT(turns, 2);
}

// A touch pops it with sound 0xAF; touches while popping only go on with
// the pop.
TEST(DriftingParticle, TouchedPop) {
    Machine m(0x32);
    m.run(kParticle);
    for (int i = 0; i < 5; i++) m.run(kParticle);
    m.run(kParticle, 1);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xAF}));
    for (int pop = 1; pop <= 8; pop++) {
        ASSERT_FALSE(m.gone()) << pop;
        m.run(kParticle, pop & 1 ? 1 : 2);
    }
    EXPECT_TRUE(m.gone());
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0xAF}));
}

// A particle at angle 0 that turns gets 0xFF and stays where it is until
// it pops.
TEST(DriftingParticle, TurnFromZeroStops) {
    uint16_t seed = 0;
    for (uint16_t s = 1;; s++) {
        gbx::Rng rng{s};
        rng.next();
        const uint8_t life = uint8_t(0x78 + (rng.next() & 0x3F));
        if (life > 0x20 && (rng.next() & 3) == 0) {
            seed = s;
            break;
        }
    }
    Machine m(0x32, seed);
    m.field(kAngle, 0);
    m.run(kParticle);
    for (int i = 0; i < 16; i++) m.run(kParticle);
    EXPECT_EQ(m.field(kAngle), 0xFF);
    const uint8_t y = m.field(kY), x = m.field(kX);
    EXPECT_LT(y, 0x50);
    for (int i = 0; i < 16; i++) m.run(kParticle);
    EXPECT_EQ(m.field(kY), y);
    EXPECT_EQ(m.field(kX), x);
    EXPECT_EQ(m.field(kSubState), 0);
}

// The box moves 2 up and 3 right in its first run only.
TEST(FixedBox, ShiftsOnce) {
    Machine m(0x2F);
    m.run(kBox);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x4E);
    EXPECT_EQ(m.field(kX), 0x53);
    m.run(kBox, 1);
    m.run(kBox);
    EXPECT_EQ(m.field(kY), 0x4E);
    EXPECT_EQ(m.field(kX), 0x53);
    EXPECT_EQ(m.field(kDrawFlags), 0);
}

// sub_id 0 starts animation 0; a stopped drift still turns by -1.
TEST(DriftingParticle, SubIdZeroAndStoppedTurn) {
    {
        Machine m(0x32);
        m.field(kSubId, 0);
        m.run(kParticle);
        EXPECT_EQ(m.word(uint16_t(kRecord + kLayout)), 0x5000);
    }
    uint16_t seed = 1;
    for (;; seed++) {
        gbx::Rng rng{seed};
        if ((rng.next() & 3) == 0) break;
    }
    Machine m(0x32, seed);
    m.field(kSubId, 1);
    m.field(kState, 1);
    m.field(kAngle, 0xFF);
    m.field(kSpeed, 0x0F);
    m.field(kCounter, 0x40);
    m.field(kCounter2, 1);
    m.run(kParticle);
    EXPECT_EQ(m.field(kAngle), 0xFE);
}

}  // namespace
