// A user of the path programs: the path platform of scripted id 0xA1 in
// bank 0x0A, run frame by frame on a route of the game with a pause.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "path_programs_image_image.h"
#include "runtime/gb_context.h"

namespace {

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;

// Route 0x0F of the platform's table: down to y 0x88, wait 0x1E, up to
// y 0x68, wait 0x1E, again, at half a pixel a frame. Starting at y 0x78 it
// runs (state, frames): the set-up frame and 32 frames down; each later leg
// its command's frame and 63 moves, since the arrival puts y on the target
// and leaves the half pixel; the waits 30 frames, the command's included.
TEST(PathPlatformRoute, DownWaitUpWaitAgain) {
    gbx::Machine m(gbx_test_image());
    m.map_game_bank(0x0A);
    m.write(0xFFAC, {0x40});
    m.write(0xFFAD, {kPage});
    m.put_wram(1, 0xCCB0, {0xFF});                 // nobody stands on a platform
    m.put_wram(1, kRecord, {0x01, 0xA1, 0x0F});
    m.put_wram(1, kRecord + 0x0A, {0x00, 0x78, 0x00, 0x50});
    m.put_wram(1, 0xD000 + 0x0B, {0x10, 0x00, 0x10}); // the character far away
    std::vector<std::pair<uint8_t, int>> runs;
    std::vector<uint8_t> ends;
    for (int frame = 0; frame < 400; frame++) {
        m.sp(0xFFF0);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_0a_607e"));
        ASSERT_TRUE(r.ok) << r.failure;
        const uint8_t state = m.wram(1, kRecord + 0x04, 1)[0];
        if (runs.empty() || runs.back().first != state) {
            runs.push_back({state, 0});
            ends.push_back(m.wram(1, kRecord + 0x0B, 1)[0]);
        }
        runs.back().second++;
    }
    ASSERT_GE(runs.size(), 6u);
    EXPECT_EQ(m.wram(1, kRecord + 0x10, 1)[0], 0x14);
    const std::vector<std::pair<uint8_t, int>> want = {{10, 33}, {12, 30}, {8, 64}, {12, 30}, {10, 64}};
    for (size_t i = 0; i < want.size(); i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runs[i].first, want[i].first);
        EXPECT_EQ(runs[i].second, want[i].second);
    }
    EXPECT_EQ(ends[1], 0x88); // y when the first wait began
    EXPECT_EQ(ends[3], 0x68);
}

} // namespace
