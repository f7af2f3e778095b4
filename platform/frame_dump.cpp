/*
 * Keeps two lists of guest frame numbers and writes the picture to a PPM file when a presented
 * frame is on one of them. The setters fill both lists through one parser; frame_dump_on_present
 * then looks the frame up and passes a match to save_ppm, which prints the hash before it tries to
 * write, so the hash line appears even when the file fails.
 */
#include "platform/frame_dump.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/host.h"
#include "platform/persistence.h"
#include "platform/viewport.h"

namespace {

int32_t g_dump_frames[GB_MAX_DUMP_FRAMES];
int g_dump_count = 0;
int32_t g_dump_present_frames[GB_MAX_DUMP_FRAMES];
int g_dump_present_count = 0;
std::string g_screenshot_prefix = "screenshot";

// A null list returns before `*count` is written, so the earlier list stays in force; an empty
// string sets the count to 0 and clears it.
void parse_frame_list(const char* list, int32_t* out, int* count) {
    if (!list) return;
    int n = 0;
    const char* p = list;
    while (*p && n < GB_MAX_DUMP_FRAMES) {
        if (*p == ',') {
            p++;
            continue;
        }
        while (*p == ' ' || *p == '\t') p++;
        unsigned long long v = 0;
        bool overflow = false;
        while (*p >= '0' && *p <= '9') {
            // Digits past the limit are still consumed but no longer added, so `v` cannot wrap:
            // 4294967297 is stored as 2147483647, not as frame 1.
            if (!overflow) {
                v = v * 10 + unsigned(*p - '0');
                overflow = v > 0x7FFFFFFF;
            }
            p++;
        }
        out[n++] = overflow ? 0x7FFFFFFF : int32_t(v);
        while (*p && *p != ',') p++;
    }
    *count = n;
}

bool listed(const int32_t* list, int count, int32_t frame) {
    for (int i = 0; i < count; i++)
        if (list[i] == frame) return true;
    return false;
}

} // namespace

void gb_platform_set_dump_frames(const char* list) { parse_frame_list(list, g_dump_frames, &g_dump_count); }
void gb_platform_set_dump_present_frames(const char* list) {
    parse_frame_list(list, g_dump_present_frames, &g_dump_present_count);
}
void gb_platform_set_screenshot_prefix(const char* prefix) {
    if (prefix) g_screenshot_prefix = prefix;
}

// Order matters, and the product wraps at 32 bits: pixels 1 and 2 give 1, then 33 ^ 2 = 35.
uint32_t gb_frame_hash(const uint32_t* pixels) {
    uint32_t hash = 0;
    for (int i = 0; i < GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT; i++) hash = (hash * 33) ^ pixels[i];
    return hash;
}

bool save_ppm(const char* path, const uint32_t* pixels, int frame) {
    std::string resolved = resolve_writable_path(path);
    std::printf("[AUTO] Frame %d hash: %08X\n", frame, gb_frame_hash(pixels));
    if (resolved.empty()) return false;
    // Cutting the name short would write some other file.
    if (resolved.size() >= GB_DUMP_PATH_MAX) {
        std::fprintf(stderr, "[AUTO] Screenshot path of %zu characters is too long; frame %d not written\n",
                     resolved.size(), frame);
        return false;
    }
    FILE* f = std::fopen(resolved.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", GB_SCREEN_WIDTH, GB_SCREEN_HEIGHT);
    unsigned char row[GB_SCREEN_WIDTH * 3];
    bool ok = true;
    for (int y = 0; y < GB_SCREEN_HEIGHT && ok; y++) {
        for (int x = 0; x < GB_SCREEN_WIDTH; x++) {
            uint32_t p = pixels[y * GB_SCREEN_WIDTH + x];
            // The top byte is dropped: 0xFF102030 becomes the bytes 10 20 30.
            row[x * 3] = uint8_t(p >> 16);
            row[x * 3 + 1] = uint8_t(p >> 8);
            row[x * 3 + 2] = uint8_t(p);
        }
        ok = std::fwrite(row, 1, sizeof row, f) == sizeof row;
    }
    // Closing flushes buffered bytes, so a full disk may show up only here.
    if (std::fclose(f) != 0) ok = false;
    if (ok) std::printf("[AUTO] Saved screenshot: %s\n", resolved.c_str());
    return ok;
}

void frame_dump_on_present(const uint32_t* pixels, bool new_frame, int32_t frame, uint64_t present) {
    char suffix[64];
    if (new_frame && listed(g_dump_frames, g_dump_count, frame)) {
        std::snprintf(suffix, sizeof suffix, "_%05d.ppm", frame);
        save_ppm((g_screenshot_prefix + suffix).c_str(), pixels, frame);
    }
    // Not tied to new_frame: a frame presented three times gives three files, kept apart by the
    // present count in the name.
    if (listed(g_dump_present_frames, g_dump_present_count, frame)) {
        std::snprintf(suffix, sizeof suffix, "_guest_%05d_present_%06llu.ppm", frame, (unsigned long long)present);
        save_ppm((g_screenshot_prefix + suffix).c_str(), pixels, frame);
    }
}
