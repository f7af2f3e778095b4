/*
 * Returns Unix seconds from the C library or, while pinned, one fixed value that stands still
 * until the next pin call.
 */
#include "runtime/wall_clock.h"

#include <ctime>

namespace {
bool g_pinned = false;
int64_t g_pinned_seconds = 0;
} // namespace

int64_t zorv_wall_clock_now() {
    if (g_pinned) return g_pinned_seconds;
#ifdef _WIN32
    return static_cast<int64_t>(_time64(nullptr));
#else
    return static_cast<int64_t>(std::time(nullptr));
#endif
}

void zorv_wall_clock_pin(bool on, int64_t seconds) {
    g_pinned = on;
    g_pinned_seconds = seconds;
}
