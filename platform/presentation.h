// Host presentation state and the window operations that the event handler
// and the settings menu share.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/host.h"
#include "platform/viewport.h"

struct GBContext;

extern bool g_benchmark_mode;
extern SDL_Window* g_window;
extern SDL_Renderer* g_renderer;
extern SDL_Texture* g_texture;
extern int g_scale;
extern int g_windowed_width, g_windowed_height;
extern bool g_fullscreen;
extern int g_render_scaling_mode;
extern int g_render_filter_mode;
extern const char* const g_render_scaling_mode_names[4];
extern const char* const g_render_filter_names[2];
extern GBViewport g_game_viewport;
extern bool g_renderer_reset_pending;
extern bool g_app_suspended;
extern bool g_show_menu, g_show_overlay;
extern uint8_t g_exit_action;
extern bool g_launcher_return_enabled;
extern int32_t g_frame_count;
extern uint64_t g_present_count;
extern uint32_t g_last_guest_framebuffer[GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT];
extern bool g_last_guest_framebuffer_valid;
extern GBFrameTiming g_last_timing;
extern double g_timing_render_total, g_timing_vsync_total;
extern uint32_t g_timing_frame_count;
extern bool g_smooth_lcd_transitions;
extern GBContext* g_registered_ctx;
extern bool g_vsync;
extern int g_palette_idx; // 0 shows the picture as it is
extern const uint32_t g_palettes[3][4];
extern const char* const g_palette_names[3];
extern const char* const g_scale_names[8];

// The lightest DMG shade, shown while the LCD is off and no frame exists yet.
constexpr uint32_t GB_LCD_OFF_COLOR = 0xFFE0F8D0;

void update_game_viewport();
bool recreate_streaming_texture();
void update_render_filter();
void apply_window_scale_preset();
void set_fullscreen_enabled(bool on);
void set_app_suspended(bool suspended);

// Writes one picture into texture memory of `pitch` bytes per row; palettes
// 1 and 2 recolour the four reference DMG shades (palette 0's colours).
void gb_upload_picture(void* dst, int pitch, const uint32_t* src, int palette_idx);
// The window title a presentation sets, or false when it leaves it alone.
bool gb_presentation_title(bool new_frame, int32_t frame, uint64_t present, char* out, size_t size);

// Uploads and presents one picture (new guest frame or a repeat) and does the
// frame dumps that the options ask for.
void render_frame_internal(const uint32_t* pixels, bool new_frame);
