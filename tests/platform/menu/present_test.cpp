/*
 * Checks how a guest picture is recoloured and copied into a pitched buffer, when the window title
 * changes, and which frames are written to disk. Rendering advances the frame and present
 * counters, the dump lists pick frames by number, and the prefix decides where the files land.
 * Counters, lists, prefix and benchmark mode are global, so the dump tests set them before
 * rendering and put the mode, the lists and the prefix back afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "menu_test_util.h"
#include "platform/frame_dump.h"
#include "platform/host.h"
#include "platform/presentation.h"

namespace fs = std::filesystem;

namespace {

constexpr int kPixels = GB_SCREEN_WIDTH * GB_SCREEN_HEIGHT;

// Recolouring goes by exact 32-bit values, alpha included: under palette 2, 0xFFE0F8D0 becomes
// 0xFFFFB000 while 0x00E0F8D0 passes unchanged. An unknown palette such as 7 acts like palette 0.
TEST(Presentation, PaletteUpload) {
    struct Case {
        int palette;
        uint32_t in, out;
    } cases[] = {
        {0, 0xFFE0F8D0, 0xFFE0F8D0}, // palette 0 recolours nothing
        {0, 0xFF081820, 0xFF081820}, {1, 0xFFE0F8D0, 0xFFFFFFFF}, {2, 0xFFE0F8D0, 0xFFFFB000},
        {1, 0xFF88C070, 0xFFAAAAAA}, {2, 0xFF346856, 0xFF800000}, {1, 0xFF081820, 0xFF000000},
        {2, 0xFF081820, 0xFF330000}, {1, 0xFFE6F6CD, 0xFFE6F6CD}, // the LCD unit's own shades pass
        {2, 0x00E0F8D0, 0x00E0F8D0}, {7, 0xFFE0F8D0, 0xFFE0F8D0},
    };
    // The pitch is in bytes: 640 is 160 pixels with no gap, and 704 is 176 pixels, which leaves 16
    // of padding on each row.
    for (int pitch : {640, 704}) {
        for (const Case& c : cases) {
            std::vector<uint32_t> src(kPixels, c.in);
            // An odd last pixel shows that the copy reaches the very end of the picture and that
            // pixels are mapped one by one.
            src[kPixels - 1] = 0x12345678;
            // The filler marks words the upload did not touch, so a write into the padding shows
            // up.
            std::vector<uint32_t> dst(size_t(pitch / 4) * GB_SCREEN_HEIGHT, 0xDEADBEEF);
            gb_upload_picture(dst.data(), pitch, src.data(), c.palette);
            for (int y = 0; y < GB_SCREEN_HEIGHT; y++) {
                const uint32_t* row = dst.data() + size_t(y) * (pitch / 4);
                for (int x = 0; x < GB_SCREEN_WIDTH; x++) {
                    uint32_t want = (y == GB_SCREEN_HEIGHT - 1 && x == GB_SCREEN_WIDTH - 1) ? 0x12345678 : c.out;
                    ASSERT_EQ(row[x], want) << "palette " << c.palette << " pitch " << pitch << " at " << x << "," << y;
                }
                for (int x = GB_SCREEN_WIDTH; x < pitch / 4; x++) ASSERT_EQ(row[x], 0xDEADBEEF) << "padding";
            }
        }
    }
}

// A new frame changes the title when its number is a multiple of 60, whatever the present count,
// so 60 with present 75 does. Without a new frame the present count must be a multiple of 30:
// frame 42 at present 60 changes the title, frame 60 at present 61 does not. While the frame is
// still 0, the number in brackets is the present count divided by 30, so 90 gives 3.
TEST(Presentation, WindowTitles) {
    struct Case {
        bool new_frame;
        int32_t frame;
        uint64_t present;
        const char* title; // null: unchanged
    } cases[] = {
        {true, 59, 59, nullptr},
        {true, 60, 75, "Marrowick - Frame 60"},
        {true, 120, 130, "Marrowick - Frame 120"},
        {false, 0, 29, nullptr},
        {false, 0, 30, "Marrowick - Starting... (1)"},
        {false, 0, 95, nullptr},
        {false, 0, 90, "Marrowick - Starting... (3)"},
        {false, 42, 60, "Marrowick - Frame 42 (Working...)"},
        {false, 60, 61, nullptr},
    };
    for (const Case& c : cases) {
        char title[96] = "";
        bool changed = gb_presentation_title(c.new_frame, c.frame, c.present, title, sizeof title);
        EXPECT_EQ(changed, c.title != nullptr) << c.frame << "/" << c.present;
        if (c.title) {
            EXPECT_STREQ(title, c.title);
        }
    }
}

TEST(Presentation, HeadlessDumpsBothListsAndZeroTimings) {
    menu_test::TempDir dir;
    std::string prefix = (dir.path / "shot").string();
    gb_platform_set_screenshot_prefix(prefix.c_str());
    gb_platform_set_dump_frames("42,42");
    gb_platform_set_dump_present_frames("42");
    bool was = g_benchmark_mode;
    g_benchmark_mode = true;
    // The first render makes this frame 42 and present 100. The null present repeats frame 42 as
    // present 101, the second render is frame 43 and present 102, and the last call moves neither
    // counter.
    g_frame_count = 41;
    g_present_count = 99;
    // Non-zero values in all the fields tell one that was set to 0 from one that was left alone.
    g_last_timing = GBFrameTiming{1, 2, 3, 4, 5, 6};
    std::vector<uint32_t> picture(kPixels, 0xFF102030);
    testing::internal::CaptureStdout();
    gb_platform_render_frame(picture.data());
    gb_platform_present_framebuffer(nullptr); // repeats the held frame 42
    gb_platform_render_frame(picture.data());
    render_frame_internal(nullptr, true);     // ignored
    std::string out = testing::internal::GetCapturedStdout();
    g_benchmark_mode = was;
    gb_platform_set_dump_frames("");
    gb_platform_set_dump_present_frames("");
    gb_platform_set_screenshot_prefix("screenshot");

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path)) files.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"shot_00042.ppm", "shot_guest_00042_present_000100.ppm",
                                               "shot_guest_00042_present_000101.ppm"}));
    EXPECT_EQ(g_frame_count, 43);
    EXPECT_EQ(g_present_count, 102u);
    EXPECT_EQ(g_last_timing.render_ms, 0);
    EXPECT_EQ(g_last_timing.upload_ms, 0);
    EXPECT_EQ(g_last_timing.vsync_wait_ms, 5) << "the pacing fields are not the presentation's";
    char hash_line[64];
    // Each dump prints a hash line, so three files mean three lines. Dumping frame 42 twice
    // because it is listed twice would overwrite the same file and leave the file list intact, but
    // it would add a fourth line.
    std::snprintf(hash_line, sizeof hash_line, "[AUTO] Frame 42 hash: %08X\n", gb_frame_hash(picture.data()));
    size_t lines = 0;
    for (size_t at = 0; (at = out.find(hash_line, at)) != std::string::npos; at++) lines++;
    EXPECT_EQ(lines, 3u);
}

TEST(Presentation, DumpLists) {
    auto name = [](int frame) {
        char text[32];
        std::snprintf(text, sizeof text, "d_%05d.ppm", frame);
        return std::string(text);
    };
    // The list has 150 entries and 101 frames are rendered, so frame 101 is listed yet gets no
    // file. With only 100 frames the limit would not show.
    std::string first150;
    std::vector<std::string> first100;
    for (int i = 1; i <= 150; i++) {
        if (i > 1) first150 += ',';
        first150 += std::to_string(i);
        if (i <= 100) first100.push_back(name(i));
    }
    struct Case {
        std::string list;
        int frames;
        std::vector<std::string> files;
    } cases[] = {
        {"1,,3", 4, {"d_00001.ppm", "d_00003.ppm"}},
        {"2x", 3, {"d_00002.ppm"}},
        {",,", 3, {}},
        {"x,2", 3, {"d_00002.ppm"}}, // "x" reads as frame 0, which never comes
        {first150, 101, first100}, // only the first 100 are kept
    };
    std::vector<uint32_t> picture(kPixels, 0xFF000000);
    bool was = g_benchmark_mode;
    g_benchmark_mode = true;
    for (const Case& c : cases) {
        // A new directory for each case keeps the files of one list out of the next, so the prefix
        // has to be set again each time round.
        menu_test::TempDir dir;
        gb_platform_set_screenshot_prefix((dir.path / "d").c_str());
        gb_platform_set_dump_frames(c.list.c_str());
        // Rendering counts on from here, so the first picture is frame 1.
        g_frame_count = 0;
        testing::internal::CaptureStdout();
        for (int i = 0; i < c.frames; i++) gb_platform_render_frame(picture.data());
        testing::internal::GetCapturedStdout();
        std::vector<std::string> files;
        for (const auto& e : fs::directory_iterator(dir.path)) files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        EXPECT_EQ(files, c.files) << c.list.substr(0, 20);
    }
    g_benchmark_mode = was;
    gb_platform_set_dump_frames("");
    gb_platform_set_dump_frames(nullptr); // null leaves the list alone
    gb_platform_set_screenshot_prefix(nullptr);
    gb_platform_set_screenshot_prefix("screenshot");
}

TEST(Presentation, DumpPathsAreNeverCut) {
    std::vector<uint32_t> picture(kPixels, 0);
    // Longer than the limit by the 9 characters of "/tmp/" and ".ppm".
    std::string path = "/tmp/" + std::string(GB_DUMP_PATH_MAX, 'p') + ".ppm";
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The hash is still printed although no file is written; the refusal shows in the false result
    // and on stderr.
    EXPECT_FALSE(save_ppm(path.c_str(), picture.data(), 3));
    std::string err = testing::internal::GetCapturedStderr();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "[AUTO] Frame 3 hash: 00000000\n");
    EXPECT_NE(err.find("too long; frame 3 not written"), std::string::npos);
}

} // namespace
