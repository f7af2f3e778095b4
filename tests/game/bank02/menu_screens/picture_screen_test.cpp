// The timed picture subscreen: its set-up, then 120 frames after the fade
// whatever is pressed, and its own close.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kTimer = 0xCBB4, kRunState = 0xCBCC, kFade = 0xC4AB, kTextBox = 0xCBA0;

TEST(PictureScreen, SetUp) {
    Machine m;
    for (const char* name : {"func_0602", "func_04e7", "func_3171"}) m.watch(name);
    m.ram(0xCBCB, {0x09, 0x01});
    m.put_vram(1, 0x8800, Bytes(16, 0x12));
    m.run(0x7572);
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x78}));
    EXPECT_EQ(m.sounds(), Bytes{0xF5});
    ASSERT_EQ(m.count("func_0602"), 1u);
    EXPECT_EQ(m.calls_of("func_0602")[0].a, 0x01);
    ASSERT_EQ(m.count("func_04e7"), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x01);
    EXPECT_EQ(m.count("func_3171"), 1u);
    EXPECT_EQ(m.byte(kFade), 0x02);
    EXPECT_EQ(m.vram(1, 0x8800, 16), Bytes(16, 0x00)) << "all VRAM cleared";
    for (uint16_t map : {0x9800, 0x9C00, 0x9FFF}) EXPECT_EQ(m.vram(1, map, 1), Bytes{0x80}) << "both maps in front";
    EXPECT_EQ(m.io(0xFF40), 0xC3);
}

// No step while the fade runs; then exactly 120 frames; the close keeps
// the text box flag and plays no 0x55.
TEST(PictureScreen, LastsTheFadeAnd120Frames) {
    Machine m;
    m.watch("func_3144");
    m.ram(0xCBCB, {0x09, 0x01});
    m.ram(kTextBox, {0x01});
    m.ram(kState, {0x01, 0x78});
    m.ram(kFade, {0x02});
    m.ram(0xC481, {0xFF, 0xFF});
    for (int i = 0; i < 5; i++) m.run(0x7572);
    EXPECT_EQ(m.byte(kTimer), 0x78);
    m.ram(kFade, {0x00});
    int frames = 0;
    while (frames < 200 && m.byte(kRunState) == 0x01) {
        m.run(0x7572);
        frames++;
    }
    EXPECT_EQ(frames, 120);
    EXPECT_EQ(m.byte(kTimer), 0x00);
    EXPECT_EQ(m.byte(kRunState), 0x02);
    EXPECT_EQ(m.sounds(), Bytes{0xF6});
    EXPECT_EQ(m.count("func_3144"), 1u);
    EXPECT_EQ(m.byte(kFade), 0x01);
    EXPECT_EQ(m.byte(kTextBox), 0x01);
}

} // namespace
