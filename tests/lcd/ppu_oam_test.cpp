// Which OAM entries cover which lines: the span of lines a catch-up may find
// sprites on, held against the per-line selection it stands in for.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "lcd/ppu_internal.h"

namespace {

TEST(LcdOam, SpanOfOneEntry) {
    struct Case {
        uint8_t y;
        unsigned height;
        int lo, hi; // lo == hi: empty
        const char* why;
    };
    const Case cases[] = {
        {8, 8, 0, 0, "above the screen"},
        {9, 8, -7, 1, "its last row on line 0"},
        {0, 16, 0, 0, "hidden at Y 0 even when tall"},
        {1, 16, -15, 1, "a tall one's last row on line 0"},
        {16, 8, 0, 8, "flush with the top"},
        {159, 8, 143, 151, "its first row on line 143"},
        {160, 8, 0, 0, "below the screen"},
        {255, 16, 0, 0, "far below"},
    };
    for (const Case& c : cases) {
        uint8_t oam[160] = {};
        oam[4 * 7] = c.y;
        PpuOamYs ys;
        ppu_oam_gather_ys(oam, ys);
        int lo = -1, hi = -1;
        ppu_oam_ys_span(ys, c.height, &lo, &hi);
        if (c.lo == c.hi) {
            EXPECT_GE(lo, hi) << c.why;
        } else {
            EXPECT_EQ(lo, c.lo) << c.why;
            EXPECT_EQ(hi, c.hi) << c.why;
        }
    }
}

TEST(LcdOam, SpanHoldsEveryLineWithSprites) {
    // Random Y bytes, crowded at the screen's edges: every line with an
    // entry lies in the span, and its first and last visible lines have one.
    std::mt19937 rng(7);
    const uint8_t edges[] = {0, 1, 8, 9, 16, 17, 152, 158, 159, 160, 161, 255};
    for (int round = 0; round < 400; ++round) {
        uint8_t oam[160] = {};
        const int entries = static_cast<int>(rng() % 5);
        for (int k = 0; k < entries; ++k)
            oam[4 * (rng() % 40)] = rng() % 2 ? edges[rng() % 12] : static_cast<uint8_t>(rng());
        PpuOamYs ys;
        ppu_oam_gather_ys(oam, ys);
        for (unsigned height : {8u, 16u}) {
            int lo = 0, hi = 0;
            ppu_oam_ys_span(ys, height, &lo, &hi);
            int first = -1, last = -1;
            for (int line = 0; line < GB_LCD_HEIGHT; ++line) {
                if (!ppu_oam_ys_hits(ys, line, height)) continue;
                ASSERT_TRUE(line >= lo && line < hi) << "round " << round << " line " << line;
                if (first < 0) first = line;
                last = line;
            }
            if (first < 0) {
                ASSERT_GE(lo, hi) << "round " << round;
            } else {
                ASSERT_EQ(std::max(lo, 0), first) << "round " << round;
                ASSERT_EQ(std::min(hi, GB_LCD_HEIGHT) - 1, last) << "round " << round;
            }
        }
    }
}

} // namespace
