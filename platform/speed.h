// The emulation speed in percent that pacing and audio follow.
#pragma once

constexpr int GB_MAX_SPEED_PERCENT = 500;
constexpr int GB_FAST_FORWARD_MIN_PERCENT = 250;

// The menu's setting (non-positive means 100), raised to at least 250 while
// fast-forward is held; max-speed mode overrides both.
inline int gb_effective_speed_percent(int speed_percent, bool fast_forward, bool max_speed) {
    int p = speed_percent > 0 ? speed_percent : 100;
    if (max_speed) return GB_MAX_SPEED_PERCENT;
    if (fast_forward) return p > GB_FAST_FORWARD_MIN_PERCENT ? p : GB_FAST_FORWARD_MIN_PERCENT;
    return p;
}
