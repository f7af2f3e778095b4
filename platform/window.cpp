/*
 * Brings the SDL window, renderer, streaming texture and audio device up and down, and holds the
 * display, timing and lifecycle state that other platform code shares. gb_platform_init resets the
 * session state, then opens controller, audio, window, renderer and texture in that order; a
 * failure from the window onward releases what was opened before it. Benchmark mode stops after
 * SDL's timer and the preferences and creates no video objects. Scale preset, fullscreen and
 * resume changes end by recomputing the shared viewport from the current window.
 */
#include <SDL.h>

#include <cstdio>
#include <cstring>

#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/menu.h"
#include "platform/persistence.h"
#include "platform/port_module.h"
#include "platform/preferences.h"
#include "platform/presentation.h"
#include "runtime/gb_context.h"

bool g_benchmark_mode = false;
SDL_Window* g_window = nullptr;
SDL_Renderer* g_renderer = nullptr;
SDL_Texture* g_texture = nullptr;
int g_scale = 5;
int g_windowed_width = 800, g_windowed_height = 720;
bool g_fullscreen = false;
int g_render_scaling_mode = GB_SCALING_PIXEL_PERFECT;
int g_render_filter_mode = 0;
const char* const g_render_scaling_mode_names[4] = {"Pixel Perfect", "Aspect Fit", "Aspect Fill", "Stretch"};
const char* const g_render_filter_names[2] = {"Nearest", "Linear"};
GBViewport g_game_viewport = {0, 0, 800, 720};
// Raised on resume and lowered once recreate_streaming_texture has made a new texture; a failed
// attempt leaves it raised.
bool g_renderer_reset_pending = false;
bool g_app_suspended = false;
bool g_show_menu = false, g_show_overlay = false;
uint8_t g_exit_action = 0;
bool g_launcher_return_enabled = false;
int32_t g_frame_count = 0;
uint64_t g_present_count = 0;
uint32_t g_last_guest_framebuffer[GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT];
bool g_last_guest_framebuffer_valid = false;
GBFrameTiming g_last_timing{};
double g_timing_render_total = 0, g_timing_vsync_total = 0;
uint32_t g_timing_frame_count = 0;
bool g_smooth_lcd_transitions = true;
GBContext* g_registered_ctx = nullptr;

namespace {

const char* const kWindowTitle = "Marrowick";

// Exact matches only: "yes" and "YES" count, while "Yes", "2" and an unset variable mean off.
bool env_means_on(const char* v) {
    static const char* const on[] = {"1", "true", "TRUE", "yes", "YES", "on", "ON"};
    if (!v) return false;
    for (const char* w : on)
        if (std::strcmp(v, w) == 0) return true;
    return false;
}

// The menu goes first because it was given the window and renderer, then the texture before the
// renderer that owns it. Null handles are skipped, so a partly built set can be released, and
// clearing them keeps the null checks elsewhere valid.
void destroy_video() {
    menu_shutdown();
    if (g_texture) SDL_DestroyTexture(g_texture);
    if (g_renderer) SDL_DestroyRenderer(g_renderer);
    if (g_window) SDL_DestroyWindow(g_window);
    g_texture = nullptr;
    g_renderer = nullptr;
    g_window = nullptr;
}

} // namespace

void gb_platform_set_benchmark_mode(int flag) { g_benchmark_mode = flag != 0; }

bool gb_platform_init(int scale) {
    // The environment can only switch benchmark mode on; a flag set earlier through
    // gb_platform_set_benchmark_mode stays on whatever the variable says.
    if (!g_benchmark_mode) g_benchmark_mode = env_means_on(SDL_getenv("MARROWICK_BENCHMARK"));

    // Clamped to 1..8, so 0 becomes 1 and 12 becomes 8. A scale of 5 gives an 800x720 window.
    g_scale = scale < 1 ? 1 : scale > 8 ? 8 : scale;
    g_windowed_width = GB_SCREEN_WIDTH * g_scale;
    g_windowed_height = GB_SCREEN_HEIGHT * g_scale;
    g_game_viewport = {0, 0, g_windowed_width, g_windowed_height};

    g_exit_action = 0;
    g_frame_count = 0;
    // Joypad lines are active low, so 0xFF means nothing is pressed. Both sources are reset before
    // update_effective_joypad_state runs below, or keys from an earlier session could stay held.
    g_manual_joypad_dpad = g_manual_joypad_buttons = 0xFF;
    g_script_joypad_dpad = g_script_joypad_buttons = 0xFF;
    g_fullscreen = false;
    g_app_suspended = false;
    g_renderer_reset_pending = false;
    g_show_overlay = false;
    g_max_speed_mode = false;
    cancel_binding_capture();
    update_effective_joypad_state();
    g_last_guest_framebuffer_valid = false;
    g_present_count = 0;
    g_last_timing = GBFrameTiming{};

    if (g_benchmark_mode) {
        // SDL picks its drivers when a subsystem starts, so these must be set before SDL_Init. A
        // driver already named in the environment is kept.
        if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        if (!SDL_getenv("SDL_AUDIODRIVER")) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        if (SDL_Init(SDL_INIT_TIMER) != 0) {
            std::fprintf(stderr, "[SDL] SDL_Init failed in benchmark mode: %s\n", SDL_GetError());
            return false;
        }
        load_runtime_preferences();
        return true;
    }

    std::fprintf(stderr, "[SDL] Initializing SDL...\n");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "[SDL] SDL_Init failed: %s\n", SDL_GetError());
        return false;
    }
    // No working audio driver is no reason not to play: run silent.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        std::fprintf(stderr, "[SDL] Audio unavailable, running without sound: %s\n", SDL_GetError());
    load_runtime_preferences();
    std::fprintf(stderr, "[SDL] SDL initialized.\n");

    clear_controller_state();
    open_first_available_controller();
    refresh_audio_output_devices();
    reopen_audio_output_device(false);

    std::fprintf(stderr, "[SDL] Creating window...\n");
    g_window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, g_windowed_width,
                                g_windowed_height, SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!g_window) {
        std::fprintf(stderr, "[SDL] SDL_CreateWindow failed: %s\n", SDL_GetError());
        // No video object exists yet, so only audio and the controller are released before
        // SDL_Quit; later failures call destroy_video as well.
        close_audio_output_device();
        clear_controller_state();
        SDL_Quit();
        return false;
    }
    std::fprintf(stderr, "[SDL] Window created.\n");
    // At this minimum Pixel Perfect still fits at 1x without cropping.
    SDL_SetWindowMinimumSize(g_window, GB_SCREEN_WIDTH, GB_SCREEN_HEIGHT);

    std::fprintf(stderr, "[SDL] Creating renderer...\n");
    g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_ACCELERATED);
    if (!g_renderer) {
        std::fprintf(stderr, "[SDL] Hardware renderer failed, trying software fallback...\n");
        g_renderer = SDL_CreateRenderer(g_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!g_renderer) {
        std::fprintf(stderr, "[SDL] SDL_CreateRenderer failed: %s\n", SDL_GetError());
        destroy_video();
        close_audio_output_device();
        clear_controller_state();
        SDL_Quit();
        return false;
    }

    update_render_filter();
    menu_init(g_window, g_renderer);
    // Also makes the first texture: with none to destroy it simply creates one.
    if (!recreate_streaming_texture()) {
        destroy_video();
        close_audio_output_device();
        clear_controller_state();
        SDL_Quit();
        return false;
    }
    update_game_viewport();
    return true;
}

// Keeps the pointer without owning the context. Null only forgets the pointer; callbacks already
// installed in an earlier context stay there.
void gb_platform_register_context(GBContext* ctx) {
    g_registered_ctx = ctx;
    if (!ctx) return;
    GBPlatformCallbacks cb{};
    cb.audio_sample = on_audio_sample;
    cb.load_battery_ram = sdl_load_battery_ram;
    cb.save_battery_ram = sdl_save_battery_ram;
    cb.load_rtc = sdl_load_rtc_data;
    cb.save_rtc = sdl_save_rtc_data;
    gb_set_platform_callbacks(ctx, &cb);
}

// SDL_Quit comes last because the audio device, controller and video objects closed above it
// belong to SDL. The shared flags and the port frame are reset so that nothing from this session
// looks valid to a later one.
void gb_platform_shutdown() {
    close_input_record_file();
    close_audio_output_device();
    g_audio_output_devices.clear();
    g_port_frame = GBPortFrame{};
    g_port_frame_valid = false;
    clear_controller_state();
    cancel_binding_capture();
    destroy_video();
    g_registered_ctx = nullptr;
    g_app_suspended = false;
    g_renderer_reset_pending = false;
    SDL_Quit();
}

// Without a renderer, or in benchmark mode, there is nothing to rebuild and that counts as
// success. When creation fails g_texture is left null, not pointing at the destroyed texture.
bool recreate_streaming_texture() {
    if (!g_renderer || g_benchmark_mode) return true;
    if (g_texture) SDL_DestroyTexture(g_texture);
    g_texture = SDL_CreateTexture(g_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, GB_SCREEN_WIDTH,
                                  GB_SCREEN_HEIGHT);
    if (!g_texture) {
        std::fprintf(stderr, "[SDL] Failed to recreate texture: %s\n", SDL_GetError());
        return false;
    }
    // Scale mode belongs to the texture, so a new one needs the chosen filter applied again.
    update_render_filter();
    g_renderer_reset_pending = false;
    return true;
}

void update_render_filter() {
    if (g_renderer && g_texture)
        SDL_SetTextureScaleMode(g_texture, g_render_filter_mode == 1 ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

void update_game_viewport() {
    if (!g_window) {
        // With no window to measure, the viewport is the size the scale asks for: scale 3 gives
        // 480x432.
        g_game_viewport = {0, 0, GB_SCREEN_WIDTH * g_scale, GB_SCREEN_HEIGHT * g_scale};
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(g_window, &w, &h);
    g_game_viewport = gb_compute_game_viewport(g_render_scaling_mode, w, h);
}

// In fullscreen only the remembered size changes; set_fullscreen_enabled applies it when the
// window comes back.
void apply_window_scale_preset() {
    g_windowed_width = GB_SCREEN_WIDTH * g_scale;
    g_windowed_height = GB_SCREEN_HEIGHT * g_scale;
    if (g_window && !g_fullscreen) {
        SDL_SetWindowSize(g_window, g_windowed_width, g_windowed_height);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    update_game_viewport();
}

void set_fullscreen_enabled(bool on) {
    if (!g_window || on == g_fullscreen) return;
    if (on) {
        // Must be read before the switch, since afterwards the window reports the desktop's size
        // and the old one could not be restored.
        SDL_GetWindowSize(g_window, &g_windowed_width, &g_windowed_height);
        // The flag follows what SDL accepted: after a refused switch it still describes the real
        // window, and the next call can try again.
        if (SDL_SetWindowFullscreen(g_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) g_fullscreen = true;
    } else if (SDL_SetWindowFullscreen(g_window, 0) == 0) {
        g_fullscreen = false;
        SDL_SetWindowSize(g_window, g_windowed_width, g_windowed_height);
        SDL_SetWindowPosition(g_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    update_game_viewport();
}

void set_app_suspended(bool suspended) {
    if (suspended == g_app_suspended) return;
    g_app_suspended = suspended;
    // Runs after the flag is stored so that the pause decision can see the new state.
    refresh_audio_device_pause_state();
    if (!suspended) {
        if (g_window) update_game_viewport();
        g_renderer_reset_pending = true;
    }
}

bool gb_platform_get_smooth_lcd_transitions() { return g_smooth_lcd_transitions; }
void gb_platform_set_smooth_lcd_transitions(bool on) { g_smooth_lcd_transitions = on; }
int gb_platform_get_exit_action() { return g_exit_action; }
void gb_platform_get_timing_info(GBFrameTiming* out) {
    if (out) *out = g_last_timing;
}
