/*
 * Puts one 160x144 picture on the window and keeps the counters, timings and last guest picture
 * that go with it. The three gb_platform_ functions all end in render_frame_internal: a new frame
 * is stored and counted, while a repeat or an LCD-off present shows the stored picture again if
 * there is one. From there the picture goes into the streaming texture, recoloured if a palette
 * asks for it, then into the viewport with the menu on top.
 */
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/frame_dump.h"
#include "platform/menu.h"
#include "platform/presentation.h"

bool g_vsync = false;
int g_palette_idx = 0;
// Row 0 is also the key that gb_upload_picture compares pixels with, so changing it stops rows 1
// and 2 from matching. Its first colour equals GB_LCD_OFF_COLOR, which lets the LCD-off picture be
// recoloured as well.
const uint32_t g_palettes[3][4] = {
    {0xFFE0F8D0, 0xFF88C070, 0xFF346856, 0xFF081820},
    {0xFFFFFFFF, 0xFFAAAAAA, 0xFF555555, 0xFF000000},
    {0xFFFFB000, 0xFFCB4F0E, 0xFF800000, 0xFF330000},
};
const char* const g_palette_names[3] = {"Original (Green)", "Black & White (Pocket)", "Amber (Plasma)"};
const char* const g_scale_names[8] = {"1x (160x144)", "2x (320x288)",  "3x (480x432)",   "4x (640x576)",
                                      "5x (800x720)", "6x (960x864)", "7x (1120x1008)", "8x (1280x1152)"};

namespace {

uint32_t g_lcd_off_framebuffer[GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT];
bool g_lcd_off_framebuffer_initialized = false;

constexpr int kRowBytes = GB_SCREEN_WIDTH * int(sizeof(uint32_t));

double now_ms() {
    uint64_t freq = SDL_GetPerformanceFrequency();
    return freq ? double(SDL_GetPerformanceCounter()) * 1000.0 / double(freq) : 0.0;
}

void clear_render_timings() {
    g_last_timing.upload_ms = g_last_timing.compose_ms = g_last_timing.present_ms = g_last_timing.render_ms = 0;
}

} // namespace

void gb_upload_picture(void* dst, int pitch, const uint32_t* src, int palette_idx) {
    auto* out = static_cast<uint8_t*>(dst);
    if (palette_idx < 1 || palette_idx > 2) {
        // With no padding between rows one copy of 640 * 144 = 92160 bytes does it; otherwise each
        // row starts at its own pitch offset.
        if (pitch == kRowBytes) {
            std::memcpy(out, src, size_t(kRowBytes) * GB_SCREEN_HEIGHT);
            return;
        }
        for (int y = 0; y < GB_SCREEN_HEIGHT; y++)
            std::memcpy(out + size_t(y) * size_t(pitch), src + y * GB_SCREEN_WIDTH, kRowBytes);
        return;
    }
    const uint32_t* ref = g_palettes[0];
    const uint32_t* pal = g_palettes[palette_idx];
    for (int y = 0; y < GB_SCREEN_HEIGHT; y++) {
        uint32_t* row = reinterpret_cast<uint32_t*>(out + size_t(y) * size_t(pitch));
        const uint32_t* in = src + y * GB_SCREEN_WIDTH;
        for (int x = 0; x < GB_SCREEN_WIDTH; x++) {
            uint32_t p = in[x];
            // All 32 bits must match. With palette 1, 0xFF88C070 becomes 0xFFAAAAAA, and a colour
            // outside the four shades passes unchanged.
            row[x] = p == ref[0] ? pal[0] : p == ref[1] ? pal[1] : p == ref[2] ? pal[2] : p == ref[3] ? pal[3] : p;
        }
    }
}

// Limits how often the title changes: new frames set it at 60, 120 and so on, repeats at each 30th
// present. Present 90 before any frame gives "Starting... (3)".
bool gb_presentation_title(bool new_frame, int32_t frame, uint64_t present, char* out, size_t size) {
    if (new_frame) {
        if (frame % 60 != 0) return false;
        std::snprintf(out, size, "Marrowick - Frame %d", frame);
        return true;
    }
    if (present % 30 != 0) return false;
    if (frame != 0) std::snprintf(out, size, "Marrowick - Frame %d (Working...)", frame);
    else std::snprintf(out, size, "Marrowick - Starting... (%llu)", (unsigned long long)(present / 30));
    return true;
}

void render_frame_internal(const uint32_t* pixels, bool new_frame) {
    if (!pixels) return;
    g_present_count++;
    if (new_frame) {
        g_frame_count++;
        // The source must not be the stored picture itself, as memcpy forbids overlap; the callers
        // that pass it use new_frame = false.
        std::memcpy(g_last_guest_framebuffer, pixels, sizeof g_last_guest_framebuffer);
        g_last_guest_framebuffer_valid = true;
    }
    // Comes before the early return, so dumps also work in benchmark mode and without a renderer.
    frame_dump_on_present(pixels, new_frame, g_frame_count, g_present_count);

    // The order matters: the texture is recreated only when a renderer exists and the app is not
    // suspended. If that fails, this present is dropped, but the counters above have already
    // moved.
    if (g_benchmark_mode || g_app_suspended || !g_renderer ||
        ((!g_texture || g_renderer_reset_pending) && !recreate_streaming_texture())) {
        clear_render_timings();
        return;
    }

    double t0 = now_ms();
    char title[96];
    if (g_window && gb_presentation_title(new_frame, g_frame_count, g_present_count, title, sizeof title))
        SDL_SetWindowTitle(g_window, title);

    double t1 = now_ms();
    void* memory = nullptr;
    int pitch = 0;
    // A failed lock keeps the texture's previous picture.
    if (SDL_LockTexture(g_texture, nullptr, &memory, &pitch) == 0) {
        // A pitch shorter than a row would make the copied rows overrun their places, so the
        // upload is skipped.
        if (pitch >= kRowBytes) gb_upload_picture(memory, pitch, pixels, g_palette_idx);
        SDL_UnlockTexture(g_texture);
    }
    g_last_timing.upload_ms = now_ms() - t1;

    double t2 = now_ms();
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_Rect dst{g_game_viewport.x, g_game_viewport.y, g_game_viewport.w, g_game_viewport.h};
    SDL_RenderCopy(g_renderer, g_texture, nullptr, &dst);
    menu_draw_frame(g_renderer);
    g_last_timing.compose_ms = now_ms() - t2;

    double t3 = now_ms();
    // With V-Sync on this call may wait for the display, and that wait counts in present_ms and
    // render_ms.
    SDL_RenderPresent(g_renderer);
    g_last_timing.present_ms = now_ms() - t3;

    g_last_timing.render_ms = now_ms() - t0;
    g_timing_render_total += g_last_timing.render_ms;
}

void gb_platform_render_frame(const uint32_t* pixels) { render_frame_internal(pixels, true); }

void gb_platform_present_framebuffer(const uint32_t* pixels) {
    render_frame_internal(g_last_guest_framebuffer_valid ? g_last_guest_framebuffer : pixels, false);
}

void gb_platform_render_lcd_off_frame() {
    if (!g_lcd_off_framebuffer_initialized) {
        for (uint32_t& p : g_lcd_off_framebuffer) p = GB_LCD_OFF_COLOR;
        g_lcd_off_framebuffer_initialized = true;
    }
    render_frame_internal(g_last_guest_framebuffer_valid ? g_last_guest_framebuffer : g_lcd_off_framebuffer, false);
}
