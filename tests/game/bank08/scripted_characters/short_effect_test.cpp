// The short-lived effect of id 0x4B: the one-shot animation with its
// sound, the random launch and its landing, and the timed variant.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kEffect = 0x4B;

// The random step: t = 3 x state; the high byte becomes the new high
// byte, high byte + old low byte the new low byte and the result.
void rng_step(uint8_t& lo, uint8_t& hi) {
    unsigned t = 3u * unsigned(hi << 8 | lo);
    hi = uint8_t(t >> 8);
    lo = uint8_t(hi + lo);
}

TEST(ShortEffect, OneShot) {
    Machine m;
    m.watch("func_25b8");
    m.record(kEffect, 0);
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    m.frame();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x6F});
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    m.set_field(kAnimCounter, {0x10, 0x00});
    m.frames(3);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    EXPECT_EQ(m.sounds().size(), 1u) << "once";
    m.set_field(kAnimParam, {0xFF});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
}

TEST(ShortEffect, RandomLaunch) {
    const uint16_t launches[4] = {0xFEC0, 0xFEA0, 0xFEA0, 0xFE80};
    const uint8_t speeds[4] = {0x05, 0x0A, 0x0A, 0x14}, gravities[4] = {0x0D, 0x0E, 0x0F, 0x10};
    const uint8_t angles[16] = {0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 5, 6, 7, 2, 6};
    // Seeds whose draws reach every row of the four tables.
    for (unsigned seed : {0x0001u, 0x1234u, 0x8765u, 0xBEEFu, 0x4242u, 0x00FFu, 0xF00Du, 0x3C3Cu, 0x0002u, 0x0003u,
                          0x0004u, 0x0005u, 0x0006u, 0x0008u, 0x0009u, 0x000Bu, 0x000Cu, 0x0010u, 0x0020u}) {
        SCOPED_TRACE(seed);
        uint8_t lo = uint8_t(seed), hi = uint8_t(seed >> 8);
        rng_step(lo, hi);
        const uint8_t r1 = lo;
        rng_step(lo, hi);
        const uint8_t r2 = lo;
        Machine m;
        m.record(kEffect, 1);
        m.set_field(kY, {0x50, 0x00, 0x50});
        m.frame();
        EXPECT_EQ(m.field(kState), 3);
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.word_field(kSpeedZ), launches[(r1 & 0x60) >> 5]);
        EXPECT_EQ(m.field(kSpeed), speeds[r1 & 3]);
        EXPECT_EQ(m.field(kLocal30), gravities[(r2 & 0x30) >> 4]);
        const uint8_t angle = angles[r2 & 0x0F];
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kDrawFlags), angle <= 1 || angle == 7 ? 0x82 : 0x80);
        // In the air from the first frame, gone on the landing frame; it
        // moves along its angle and falls with its own gravity.
        const uint16_t launch = launches[(r1 & 0x60) >> 5];
        int frames = 0;
        while (!m.record_free() && frames < 200) {
            m.frame();
            frames++;
            if (frames == 1) {
                EXPECT_EQ(m.word_field(kSpeedZ), uint16_t(launch + gravities[(r2 & 0x30) >> 4]));
                EXPECT_TRUE(m.word_field(kYFraction) != 0x5000 || m.word_field(kXFraction) != 0x5000) << "moved";
            }
            if (!m.record_free()) { ASSERT_GE(m.field(kZ), 0x80) << frames; }
        }
        EXPECT_GT(frames, 5);
        EXPECT_LT(frames, 200);
    }
}

TEST(ShortEffect, Timed) {
    for (uint8_t counter : {0x78, 0x01}) {
        SCOPED_TRACE(int(counter));
        Machine m;
        m.watch("func_25b8");
        m.record(kEffect, 2);
        m.set_field(kCounter, {counter});
        m.frame();
        EXPECT_EQ(m.field(kState), 5);
        m.frame();
        EXPECT_EQ(m.field(kState), 6);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        m.set_field(kAnimCounter, {0xF0});
        int ticks = 0, frames = 0;
        while (!m.record_free() && frames < 300) {
            m.frame();
            frames++;
            ticks += int(m.calls_of("func_25b8").size());
        }
        EXPECT_EQ(frames, counter);
        EXPECT_EQ(ticks, counter - 1) << "no tick on the last frame";
    }
}

} // namespace
