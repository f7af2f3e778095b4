/*
 * Tests the host layer from init to shutdown: which picture each present shows, and how the
 * requested scale becomes a window size. The first test has the host dump its presents to picture
 * files in a temporary directory and reads them back with read_dump. The second reads the window
 * globals and asks SDL for the real size. The host keeps its state in globals, so each test shuts
 * it down after use.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <unistd.h>

#include "platform/host.h"
#include "platform/presentation.h"

namespace {

namespace fs = std::filesystem;

// The picture a present dump holds, as the first pixel's RGB and whether the
// whole picture is that one colour.
struct Dumped {
    uint32_t rgb;
    bool uniform;
};

Dumped read_dump(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(b.size(), 69135u) << path;
    // EXPECT_EQ records a failure but does not stop, so this return keeps px from reading past the
    // end of a short or absent file.
    if (b.size() != 69135u) return {0, false};
    // Packs pixel i as 0xRRGGBB. The colours start after the 15 header bytes, so pixel 1 is read
    // from bytes 18, 19 and 20.
    auto px = [&](size_t i) { return uint32_t(b[15 + 3 * i]) << 16 | uint32_t(b[16 + 3 * i]) << 8 | b[17 + 3 * i]; };
    bool uniform = true;
    for (size_t i = 1; i < 160 * 144; i++) uniform &= px(i) == px(0);
    return {px(0), uniform};
}

TEST(Host, RepeatedPresentsShowTheLastNewFrame) {
    fs::path dir = fs::temp_directory_path() / ("quenvale_host_test_" + std::to_string(getpid()));
    fs::create_directories(dir);
    gb_platform_set_benchmark_mode(1);
    ASSERT_TRUE(gb_platform_init(5));
    gb_platform_set_screenshot_prefix((dir / "p").c_str());
    // Selects guest frames 0 and 1. The five presents below all fall in one of them, so each
    // leaves a file.
    gb_platform_set_dump_present_frames("0,1");

    std::vector<uint32_t> a(160 * 144, 0xFF112233), b(160 * 144, 0xFF445566);
    gb_platform_render_lcd_off_frame();   // present 1, frame 0
    gb_platform_present_framebuffer(a.data()); // present 2
    gb_platform_render_frame(b.data());   // present 3, frame 1
    gb_platform_present_framebuffer(a.data()); // present 4
    gb_platform_render_lcd_off_frame();   // present 5
    // Only gb_platform_render_frame moves the frame count; the other four calls add presents but
    // no frame.
    EXPECT_EQ(g_frame_count, 1);
    EXPECT_EQ(g_present_count, 5u);

    struct {
        const char* file;
        uint32_t rgb;
    } expected[] = {
        {"p_guest_00000_present_000001.ppm", 0xE0F8D0}, // the LCD-off picture before any frame
        {"p_guest_00000_present_000002.ppm", 0x112233}, // the given pixels before any frame
        {"p_guest_00001_present_000003.ppm", 0x445566},
        {"p_guest_00001_present_000004.ppm", 0x445566}, // the copy, whatever is passed
        {"p_guest_00001_present_000005.ppm", 0x445566},
    };
    for (const auto& e : expected) {
        Dumped d = read_dump(dir / e.file);
        EXPECT_EQ(d.rgb, e.rgb) << e.file;
        EXPECT_TRUE(d.uniform) << e.file;
    }
    gb_platform_set_dump_present_frames("");
    gb_platform_shutdown();
    gb_platform_set_benchmark_mode(0);
    fs::remove_all(dir);
}

TEST(Host, WindowScaleIsClamped) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The scale is held between 1 and 8: 0 and -3 give 160 by 144, 12 gives 8 * 160 = 1280 by 8 *
    // 144 = 1152, and 5 passes unchanged.
    struct {
        int scale, w, h;
    } cases[] = {{0, 160, 144}, {-3, 160, 144}, {12, 1280, 1152}, {5, 800, 720}};
    for (const auto& c : cases) {
        ASSERT_TRUE(gb_platform_init(c.scale)) << SDL_GetError();
        EXPECT_EQ(g_windowed_width, c.w) << c.scale;
        EXPECT_EQ(g_windowed_height, c.h) << c.scale;
        int w = 0, h = 0;
        SDL_GetWindowSize(g_window, &w, &h);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(g_game_viewport.w, c.w);
        EXPECT_EQ(g_game_viewport.h, c.h);
        gb_platform_shutdown();
        EXPECT_EQ(g_window, nullptr);
    }
}

} // namespace
