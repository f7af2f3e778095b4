// Where the 160x144 picture goes inside a window of a given size.
#pragma once

#include <cstdint>

constexpr int GB_SCREEN_WIDTH = 160;
constexpr int GB_SCREEN_HEIGHT = 144;

enum GBRenderScalingMode : int {
    GB_SCALING_PIXEL_PERFECT = 0,
    GB_SCALING_ASPECT_FIT = 1,
    GB_SCALING_ASPECT_FILL = 2,
    GB_SCALING_STRETCH = 3,
};

struct GBViewport {
    int32_t x, y, w, h;
};

// Non-positive window sizes count as the picture's own size. Aspect Fill
// overhangs the window, so x or y may be negative.
GBViewport gb_compute_game_viewport(int scaling_mode, int window_w, int window_h);
