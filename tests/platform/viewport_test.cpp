/*
 * Checks where the 160x144 picture lands in a window for each scaling mode, including windows that
 * are too small or have no size.
 */
#include <gtest/gtest.h>

#include "platform/viewport.h"

namespace {

struct ViewportCase {
    int mode, w, h;
    GBViewport expected;
    const char* why;
};

// The picture is centred with integer division. Aspect fill at 300x300 gives 300 * 160 / 144 = 333
// wide and x = (300 - 333) / 2 = -16, rounded towards zero. Pixel perfect takes the smaller
// multiple: 1280x1024 allows 8 across but 7 down, so 7.
TEST(Viewport, EachScalingMode) {
    const ViewportCase cases[] = {
        {GB_SCALING_PIXEL_PERFECT, 300, 300, {70, 78, 160, 144}, "largest whole multiple that fits"},
        {GB_SCALING_ASPECT_FIT, 300, 300, {0, 15, 300, 270}, "width limits"},
        {GB_SCALING_ASPECT_FILL, 300, 300, {-16, 0, 333, 300}, "height limits, overhangs"},
        {GB_SCALING_STRETCH, 300, 300, {0, 0, 300, 300}, "whole window"},
        {GB_SCALING_PIXEL_PERFECT, 800, 720, {0, 0, 800, 720}, "scale 5 window"},
        {GB_SCALING_PIXEL_PERFECT, 1280, 1024, {80, 8, 1120, 1008}, "fullscreen 1280x1024 gets x7"},
        {GB_SCALING_PIXEL_PERFECT, 100, 100, {-30, -22, 160, 144}, "too small still gets 1x"},
        {GB_SCALING_ASPECT_FIT, 0, -5, {0, 0, 160, 144}, "non-positive sizes count as 160x144"},
        {7, 321, 123, {0, 0, 321, 123}, "unknown mode stretches"},
    };
    for (const ViewportCase& c : cases) {
        GBViewport v = gb_compute_game_viewport(c.mode, c.w, c.h);
        EXPECT_EQ(v.x, c.expected.x) << c.why;
        EXPECT_EQ(v.y, c.expected.y) << c.why;
        EXPECT_EQ(v.w, c.expected.w) << c.why;
        EXPECT_EQ(v.h, c.expected.h) << c.why;
    }
}

} // namespace
