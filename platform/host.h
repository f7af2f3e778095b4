// The host layer's entry points for the launcher and the frame loops: start-up,
// context registration, events, presentation, pacing and shutdown.
#pragma once

#include <cstdint>

struct GBContext;

// Timings of the last present and the last pacing wait.
struct GBFrameTiming {
    double upload_ms;
    double compose_ms;
    double present_ms;
    double render_ms;
    double vsync_wait_ms;
    uint32_t vsync_cycles;
};

extern "C" {
void gb_platform_set_benchmark_mode(int flag);
bool gb_platform_init(int scale);
void gb_platform_register_context(GBContext* ctx);
// False when the user asked to quit.
bool gb_platform_poll_events(GBContext* ctx);
void gb_platform_render_frame(const uint32_t* pixels);
void gb_platform_present_framebuffer(const uint32_t* pixels);
void gb_platform_render_lcd_off_frame();
// Paces `cycles` T-cycles of emulated time (0 means one frame, 70,224).
void gb_platform_vsync(uint32_t cycles);
void gb_platform_get_timing_info(GBFrameTiming* out);
bool gb_platform_get_smooth_lcd_transitions();
void gb_platform_set_smooth_lcd_transitions(bool on);
int gb_platform_get_exit_action();
void gb_platform_shutdown();
}

// Frame dumps and screenshots ("--dump-frames", "--dump-present-frames",
// "--screenshot-prefix"): comma-separated guest frame numbers.
void gb_platform_set_dump_frames(const char* list);
void gb_platform_set_dump_present_frames(const char* list);
void gb_platform_set_screenshot_prefix(const char* prefix);

// Input scripts and recordings ("--input", "--record-input").
bool gb_platform_set_input_script(const char* text);
void gb_platform_set_input_record_file(const char* path);
