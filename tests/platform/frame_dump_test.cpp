/*
 * Checks gb_frame_hash and the exact bytes save_ppm writes for a 160 by 144 frame, by saving a
 * picture with a few known pixels and reading the file back.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>
#include <unistd.h>

#include "platform/frame_dump.h"
#include "platform/host.h"

namespace {

TEST(FrameDump, HashAndPpmLayout) {
    std::vector<uint32_t> frame(160 * 144, 0);
    EXPECT_EQ(gb_frame_hash(frame.data()), 0u);
    frame.back() = 1;
    EXPECT_EQ(gb_frame_hash(frame.data()), 1u);

    frame[0] = 0xFF123456;
    frame[161] = 0xFFABCDEF; // row 1, column 1
    auto path = std::filesystem::temp_directory_path() / ("quenvale_frame_dump_test_" + std::to_string(getpid()) + ".ppm");
    ASSERT_TRUE(save_ppm(path.c_str(), frame.data(), 7));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    // The header takes 15 bytes and the pixels 160 * 144 * 3 = 69120, since a pixel's top byte
    // (0xFF here) is not written.
    ASSERT_EQ(bytes.size(), 69135u);
    const char header[] = "P6\n160 144\n255\n";
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 15), header);
    EXPECT_EQ(bytes[15], 0x12);
    EXPECT_EQ(bytes[16], 0x34);
    EXPECT_EQ(bytes[17], 0x56);
    // Pixel 161 starts at byte 15 + 161 * 3 = 498, which shows that rows follow each other without
    // padding.
    size_t at = 15 + (160 + 1) * 3;
    EXPECT_EQ(bytes[at], 0xAB);
    EXPECT_EQ(bytes[at + 2], 0xEF);
    EXPECT_EQ(bytes.back(), 0x01);
}

TEST(FrameDump, UnwritablePathFailsQuietly) {
    std::vector<uint32_t> frame(160 * 144, 0);
    EXPECT_FALSE(save_ppm("/nonexistent-dir/x.ppm", frame.data(), 1));
}

} // namespace
