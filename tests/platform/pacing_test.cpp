/*
 * Checks how emulated cycles become host clock ticks, how the pacer waits for each frame's
 * deadline, and which speed is in force. A fake clock takes the place of real time, so deadlines
 * can be checked to the tick and nothing really sleeps. The pacer carries its deadline and the
 * fraction of a tick from one call to the next, so the order of calls on one pacer matters.
 */
#include <gtest/gtest.h>

#include "platform/frame_pacing.h"
#include "platform/speed.h"

namespace {

// A counter that moves only when read (one tick) or slept on.
struct FakeClock {
    uint64_t now = 1000;
    uint64_t freq = 10000000;
    int sleeps = 0;
    uint64_t slept_ms = 0;
    // Lambdas without captures convert to plain function pointers and get the object through the
    // last field, so the FakeClock must outlive the clock returned here.
    GBPacingClock clock() {
        return GBPacingClock{
            [](void* u) { return ++static_cast<FakeClock*>(u)->now; },
            [](void* u) { return static_cast<FakeClock*>(u)->freq; },
            [](void* u, uint32_t ms) {
                auto* c = static_cast<FakeClock*>(u);
                c->sleeps++;
                c->slept_ms += ms;
                c->now += uint64_t(ms) * c->freq / 1000;
            },
            this};
    }
};

// The ticks are cycles * freq * 100 divided by 4194304 * speed, and the remainder is what that
// division leaves. At 10 MHz and 100 %, 70224 cycles give 167427 ticks with 26419200 left over.
// For the longest slice the product is about 4.3e20, more than 64 bits hold.
TEST(Pacing, TicksCarryTheRemainder) {
    struct Case {
        uint32_t cycles;
        uint64_t freq;
        int speed;
        bool max;
        uint64_t ticks, remainder;
    } cases[] = {
        {70224, 10000000, 100, false, 167427, 26419200},
        {70224, 10000000, 250, false, 66970, 865280000},
        {70224, 10000000, 500, false, 33485, 865280000},
        {70224, 10000000, 100, true, 33485, 865280000}, // max speed paces as 500 %
        {0, 10000000, 100, false, 167427, 26419200}, // 0 means one frame
        {70224, 10000000, 0, false, 167427, 26419200}, // unset speed is 100 %
        // A GHz counter with the longest possible slice must not overflow.
        {0xFFFFFFFF, 1000000000, 100, false, 1023999999761ull, 243865600},
    };
    for (const Case& c : cases) {
        GBFramePacer p{};
        EXPECT_EQ(gb_pacing_ticks(&p, c.cycles, c.freq, c.speed, c.max), c.ticks) << c.cycles << " @" << c.speed;
        EXPECT_EQ(p.frame_remainder, c.remainder);
    }
}

// The first half gives 83713 ticks and leaves 222924800; with that carried over, the second gives
// 83714, and together they make 167427. Without the carry the halves would come out one tick
// short.
TEST(Pacing, HalvesEndWhereTheWholeFrameEnds) {
    GBFramePacer whole{}, halves{};
    uint64_t a = gb_pacing_ticks(&whole, 70224, 10000000, 100, false);
    uint64_t b = gb_pacing_ticks(&halves, 35112, 10000000, 100, false);
    b += gb_pacing_ticks(&halves, 35112, 10000000, 100, false);
    EXPECT_EQ(a, b);
    EXPECT_EQ(whole.frame_remainder, halves.frame_remainder);
    // A share below one tick still costs one tick and keeps its fraction.
    GBFramePacer tiny{};
    EXPECT_EQ(gb_pacing_ticks(&tiny, 1, 1000, 100, false), 1u);
    EXPECT_EQ(tiny.frame_remainder, 100000u);
}

TEST(Pacing, WaitsUntilTheDeadlineSleepingCoarsely) {
    FakeClock fc;
    GBFramePacer p{};
    uint64_t start = fc.now;
    uint64_t end = gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    // The first read moves the counter from 1000 to 1001, and the deadline is one frame after that
    // reading.
    EXPECT_EQ(p.next_frame_time, start + 1 + 167427);
    EXPECT_GE(end, p.next_frame_time);
    EXPECT_LT(end - p.next_frame_time, 5u) << "spun out the last ticks, did not oversleep";
    EXPECT_GE(fc.sleeps, 1);
    // A millisecond is 10000 ticks here, so at most 16 ms may be slept and the rest is spun.
    EXPECT_LE(fc.slept_ms * 10000, 167427u) << "sleeps end early and never overshoot";
    // The next frame is measured from the previous deadline, not from now.
    uint64_t deadline = p.next_frame_time;
    gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    EXPECT_EQ(p.next_frame_time, deadline + 167427);
}

// The last argument reports a low ring. The pacer then returns at once with a deadline that is
// already due; moving it on by a frame as usual would make the next call wait out the lead just
// gained.
TEST(Pacing, ALowSoundRingRunsAheadAndKeepsTheLead) {
    FakeClock fc;
    GBFramePacer p{};
    gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    uint64_t before = fc.now;
    int sleeps = fc.sleeps;
    uint64_t end = gb_pace_frame(&p, fc.clock(), 70224, 100, false, true);
    EXPECT_EQ(fc.sleeps, sleeps) << "no sleep while the ring runs low";
    EXPECT_LT(end - before, 10u);
    EXPECT_LE(p.next_frame_time, end) << "the next frame is due a frame from now, not two";
    uint64_t resumed = gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    EXPECT_LT(resumed - end, 167427u + 10);
}

// Within three frames the deadline still moves on by one frame at a time, so late frames run
// without waiting until they have caught up. Beyond that it restarts from the current time and the
// carried remainder is cleared too.
TEST(Pacing, ABacklogOfMoreThanThreeFramesIsDropped) {
    FakeClock fc;
    GBFramePacer p{};
    gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    uint64_t deadline = p.next_frame_time;
    fc.now = deadline + 3 * 167427 - 10; // late, but within three frames: made up
    gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    EXPECT_EQ(p.next_frame_time, deadline + 167427);
    fc.now = p.next_frame_time + 4 * 167427; // a pause: nothing is made up
    uint64_t end = gb_pace_frame(&p, fc.clock(), 70224, 100, false, false);
    EXPECT_EQ(p.next_frame_time, end);
    EXPECT_EQ(p.frame_remainder, 0u);
}

// Fast forward raises the speed to at least 250, so 300 stays 300, and max speed gives 500 over
// both. A percentage of zero or less counts as 100 first, so -20 with fast forward gives 250.
TEST(Speed, EffectiveSpeedRules) {
    struct Case {
        int percent;
        bool fast_forward, max_speed;
        int expected;
    } cases[] = {
        {100, false, false, 100}, {100, true, false, 250}, {300, true, false, 300}, {50, false, false, 50},
        {100, false, true, 500},  {300, true, true, 500},  {0, false, false, 100},  {-20, true, false, 250},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gb_effective_speed_percent(c.percent, c.fast_forward, c.max_speed), c.expected)
            << c.percent << " ff=" << c.fast_forward << " max=" << c.max_speed;
}

} // namespace
