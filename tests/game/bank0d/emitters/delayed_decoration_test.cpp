// The delayed decoration (id 0x5B): the random delay, the palette, shown
// at the top priority, the animation only once shown, the statuses ignored.
#include "emitters.h"

namespace {

using namespace emit;

constexpr uint16_t kEntry = 0x761E;

// Frames until draw_flags turns 0x83, each with `status`; the tick and
// palette calls seen on the way.
struct Outcome {
    int shown_at = 0;
    int ticks_before = 0, ticks_after = 0;
    std::vector<uint8_t> palettes;
    uint8_t counter_after_first = 0;
};

Outcome run(uint16_t seed, uint8_t status) {
    Machine m(0x5B);
    m.rng(seed);
    m.watch("func_275f");
    m.watch("func_04e7");
    Outcome out;
    for (int n = 1; n <= 12; n++) {
        EXPECT_TRUE(m.frame(kEntry, status).ok);
        const int ticks = int(m.calls_of("func_275f").size());
        for (const auto& c : m.calls_of("func_04e7")) out.palettes.push_back(c.a);
        if (n == 1) {
            out.counter_after_first = m.field(kCounter);
            EXPECT_EQ(m.field(kState), 1);
        }
        if (out.shown_at) {
            out.ticks_after += ticks;
        } else {
            out.ticks_before += ticks;
            if (m.field(kDrawFlags) == 0x83) {
                out.shown_at = n;
                EXPECT_EQ(m.field(kState), 2);
            } else {
                EXPECT_EQ(m.field(kDrawFlags), 0);
            }
        }
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.field(kEnabled), 1);
    return out;
}

TEST(DelayedDecoration, ShownAfterItsRandomDelay) {
    // Seeds whose draw gives each delay of 1 to 8.
    for (int want = 1; want <= 8; want++) {
        const uint16_t seed = [&] {
            for (uint32_t s = 1; s < 0x10000; s++) {
                Rng r{uint16_t(s)};
                if ((r.next() & 7) + 1 == want) return uint16_t(s);
            }
            return uint16_t(0);
        }();
        SCOPED_TRACE(testing::Message() << "delay " << want << " seed " << seed);
        const Outcome r = run(seed, kRun);
        EXPECT_EQ(r.counter_after_first, want);
        EXPECT_EQ(r.shown_at, want + 1);
        EXPECT_EQ(r.ticks_before, 0);
        EXPECT_EQ(r.ticks_after, 12 - want - 1);
        EXPECT_EQ(r.palettes, std::vector<uint8_t>{0xB0});
    }
}

TEST(DelayedDecoration, StatusesChangeNothing) {
    const Outcome base = run(0x2468, kRun);
    for (uint8_t status : {kFrozen, kDefeated, kHit, kKnockedBack}) {
        SCOPED_TRACE(testing::Message() << "status " << int(status));
        const Outcome r = run(0x2468, status);
        EXPECT_EQ(r.shown_at, base.shown_at);
        EXPECT_EQ(r.ticks_after, base.ticks_after);
        EXPECT_EQ(r.palettes, base.palettes);
    }
}

} // namespace
