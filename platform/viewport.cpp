/*
 * Scales the 160x144 picture to a window by the chosen mode and centres it, keeping both sides at
 * least one pixel.
 */
#include "platform/viewport.h"

#include <algorithm>

GBViewport gb_compute_game_viewport(int scaling_mode, int w, int h) {
    if (w <= 0) w = GB_SCREEN_WIDTH;
    if (h <= 0) h = GB_SCREEN_HEIGHT;
    int32_t pw, ph;
    switch (scaling_mode) {
    case GB_SCALING_PIXEL_PERFECT: {
        // Whole multiples only: 800x700 gives min(5, 4) = 4, so 640x576 at (80, 62). A window
        // smaller than the picture still gets 1x and a negative offset.
        int k = std::max(1, std::min(w / GB_SCREEN_WIDTH, h / GB_SCREEN_HEIGHT));
        pw = GB_SCREEN_WIDTH * k;
        ph = GB_SCREEN_HEIGHT * k;
        break;
    }
    case GB_SCALING_ASPECT_FIT:
    case GB_SCALING_ASPECT_FILL: {
        double sx = w / double(GB_SCREEN_WIDTH), sy = h / double(GB_SCREEN_HEIGHT);
        double s = scaling_mode == GB_SCALING_ASPECT_FIT ? std::min(sx, sy) : std::max(sx, sy);
        if (!(s > 0.0)) s = 1.0;
        pw = int32_t(s * GB_SCREEN_WIDTH + 0.5);
        ph = int32_t(s * GB_SCREEN_HEIGHT + 0.5);
        break;
    }
    default:
        pw = w;
        ph = h;
        break;
    }
    pw = std::max(pw, 1);
    ph = std::max(ph, 1);
    return GBViewport{(w - pw) / 2, (h - ph) / 2, pw, ph};
}
