#include <SDL.h>

#include <cstring>

#include "platform/frame_dump.h"
#include "platform/menu.h"
#include "platform/presentation.h"

namespace {

uint32_t g_lcd_off_framebuffer[GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT];
bool g_lcd_off_framebuffer_initialized = false;

double ms_since(uint64_t start, uint64_t freq) {
    return double(SDL_GetPerformanceCounter() - start) * 1000.0 / double(freq);
}

void clear_render_timings() {
    g_last_timing.upload_ms = g_last_timing.compose_ms = g_last_timing.present_ms = g_last_timing.render_ms = 0;
}

} // namespace

void render_frame_internal(const uint32_t* pixels, bool new_frame) {
    if (!pixels) return;
    g_present_count++;
    if (new_frame) {
        g_frame_count++;
        std::memcpy(g_last_guest_framebuffer, pixels, sizeof g_last_guest_framebuffer);
        g_last_guest_framebuffer_valid = true;
    }
    frame_dump_on_present(pixels, new_frame, g_frame_count, g_present_count);

    if (g_benchmark_mode || g_app_suspended || !g_renderer ||
        ((!g_texture || g_renderer_reset_pending) && !recreate_streaming_texture())) {
        clear_render_timings();
        return;
    }

    uint64_t freq = SDL_GetPerformanceFrequency();
    if (freq == 0) freq = 1;
    uint64_t t0 = SDL_GetPerformanceCounter();
    SDL_UpdateTexture(g_texture, nullptr, pixels, GB_SCREEN_WIDTH * int(sizeof(uint32_t)));
    double upload = ms_since(t0, freq);

    uint64_t t1 = SDL_GetPerformanceCounter();
    SDL_SetRenderDrawColor(g_renderer, 0, 0, 0, 255);
    SDL_RenderClear(g_renderer);
    SDL_Rect dst{g_game_viewport.x, g_game_viewport.y, g_game_viewport.w, g_game_viewport.h};
    SDL_RenderCopy(g_renderer, g_texture, nullptr, &dst);
    menu_draw_frame(g_renderer);
    double compose = ms_since(t1, freq);

    uint64_t t2 = SDL_GetPerformanceCounter();
    SDL_RenderPresent(g_renderer);
    double present = ms_since(t2, freq);

    g_last_timing.upload_ms = upload;
    g_last_timing.compose_ms = compose;
    g_last_timing.present_ms = present;
    g_last_timing.render_ms = ms_since(t0, freq);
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
