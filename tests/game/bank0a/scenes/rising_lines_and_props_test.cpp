// The rising sprite lines of id 0xAF and the animated prop of id 0xB0.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

// Each test places one record, runs a first frame that only sets it up, then steps the machine and
// compares the record's fields with values worked out here. The spawner and its lines share id
// 0xAF and are told apart by sub_id, so one test follows the spawner's timing and another the
// motion of a single line. A fade kind other than 0 holds both. The prop tests check set-up by
// sub_id and room flag, then the draw flags frame by frame.
constexpr uint16_t kFadeKind = 0xC4AB, kDone = 0xCFDE, kGfxRequest = 0xCC1D, kGfxLoad = 0xCC17,
                   kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomFlag = 0xC721;

// Sixteen lines at the table's delays, numbered on when the pool is full;
// the end signalled in the frame of line 15.
TEST(RisingLines, SpawnerTimetable) {
    // Frame numbers counted from the end of the fade, not gaps between lines; the first equals the
    // initial delay, 0x20 = 32.
    const int at[16] = {32, 256, 544, 816, 1056, 1408, 1648, 1936, 2304, 2672, 3024, 3344, 3680, 3952, 4304, 4720};
    Machine m;
    m.record(0xAF, 0);
    m.set_field(kY, {0xE8, 0x00, 0x50, 0x00, 0x00});
    // Filled beforehand so that the 0x00 expected below proves the set-up writes the high byte
    // too.
    m.set_field(kLocal31, {0x77});
    m.frame();
    EXPECT_EQ(m.field(kLocal30), 0x20);
    EXPECT_EQ(m.field(kLocal31), 0x00) << "the delay's high byte";
    EXPECT_EQ(m.field(kSpeed), 0x00) << "the spawner does not move";
    std::vector<uint8_t> low = m.wram(1, 0xC040, 0x20);
    m.ram(kFadeKind, {0x02});
    // Longer than the 32-frame delay, so a countdown that ignored the fade would already have made
    // a line.
    m.frames(50);
    EXPECT_EQ(m.field(kLocal30), 0x20) << "held by the fade";
    m.ram(kFadeKind, {0x00});
    int made = 0;
    for (int n = 1; n <= 4720 && !m.record_free(); n++) {
        m.frame();
        int lines = 0;
        for (int page = 0xD2; page <= 0xDF; page++)
            if (page != kPage && m.field(kId, uint8_t(page)) == 0xAF) lines++;
        // The count must only grow: if a made line gave up its record, lines would fall below made
        // and the time and page checks would fail.
        if (lines != made) {
            ASSERT_LT(made, 16);
            EXPECT_EQ(n, at[made]) << "line " << made;
            uint8_t page = uint8_t(0xD2 + made + (made >= 1 ? 1 : 0));
            EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 4), (std::vector<uint8_t>{0x01, 0xAF, 0x01, uint8_t(made)}));
            EXPECT_EQ(m.field(kY, page), 0xE8);
            EXPECT_EQ(m.field(kX, page), 0x50);
            made = lines;
        }
        if (n == 4720) {
            EXPECT_TRUE(m.record_free()) << "gone with line 15";
        } else {
            ASSERT_EQ(m.byte(kDone), 0) << "frame " << n;
        }
        if (n == at[15] - 1) { EXPECT_EQ(m.field(kCounter), 15); }
    }
    EXPECT_EQ(made, 13) << "the pool held 13; the numbers went on";
    EXPECT_EQ(m.wram(1, 0xC040, 0x20), low) << "nothing through the search's echo address";
    EXPECT_EQ(m.byte(kDone), 1);
}

// Half a pixel up a frame, its sprite list drawn at y, x; gone in its
// 463rd move without drawing; nothing during a fade.
TEST(RisingLines, LineRisesAndDraws) {
  for (uint8_t param : {0x05, 0x00}) {
    SCOPED_TRACE(int(param));
    Machine m;
    m.record(0xAF, 1);
    m.set_field(kParam, {param}); // the first line's 0 is no spawner
    m.set_field(kYFraction, {0x00, 0xE8, 0x00, 0x50});
    m.frame();
    EXPECT_EQ(m.field(kSpeed), 0x14);
    m.watch("func_3e6e");
    m.frame();
    EXPECT_EQ(m.field(kY), 0xE7);
    EXPECT_EQ(m.field(kYFraction), 0x80);
    auto draws = m.calls_of("func_3e6e");
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].b, 0xE7);
    EXPECT_EQ(draws[0].c, 0x50);
    EXPECT_EQ(draws[0].h, kPage);
    m.ram(kFadeKind, {0x01});
    m.frame();
    EXPECT_TRUE(m.calls_of("func_3e6e").empty());
    EXPECT_EQ(m.field(kY), 0xE7);
    m.ram(kFadeKind, {0x00});
    // With the one move before the fade this makes 462: 0xE800 - 462 * 0x80 = 0x0100. The next
    // move gives 0x0080, whose whole-pixel byte is 0, and the line goes.
    m.frames(461);
    ASSERT_FALSE(m.record_free());
    EXPECT_EQ(m.field(kY), 0x01) << "after 462 moves";
    EXPECT_EQ(m.field(kYFraction), 0x00);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_TRUE(m.calls_of("func_3e6e").empty()) << "not drawn in its last frame";
  }
}

// Each sub_id's place, state, phase and draw flags; the graphics request of
// sub_id 0 only; 8-13 gone in a marked room.
TEST(AnimatedProp, SetUpBySubId) {
    // Rows 11 to 13 repeat the places of 8 to 10; those sub_ids differ in state and phase.
    const uint8_t places[14][2] = {{0x32, 0x78}, {0x50, 0x80}, {0x50, 0x70}, {0x40, 0xA8}, {0x40, 0x48},
                                   {0x10, 0x78}, {0x48, 0x30}, {0x48, 0x70}, {0x50, 0xA8}, {0x50, 0x48},
                                   {0x20, 0x78}, {0x50, 0xA8}, {0x50, 0x48}, {0x20, 0x78}};
    for (uint8_t sub_id = 0; sub_id < 14; sub_id++) {
        for (bool marked : {false, true}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << (marked ? " marked" : ""));
            Machine m;
            m.ram(kMapGroup, {0x00});
            m.ram(kRoomIndex, {0x21});
            // 0x7F sets every bit but 7, so the unmarked case also shows that the other bits do
            // not remove the prop.
            m.ram(kRoomFlag, {uint8_t(marked ? 0x80 : 0x7F)});
            m.record(0xB0, sub_id);
            m.frame();
            EXPECT_EQ(m.byte(kGfxRequest), sub_id == 0 ? 0xB0 : 0x00);
            EXPECT_EQ(m.byte(kGfxLoad), sub_id == 0 ? 0xB0 : 0x00);
            if (marked && sub_id >= 8) {
                EXPECT_TRUE(m.record_free());
                continue;
            }
            EXPECT_EQ(m.field(kEnabled), 0x81);
            EXPECT_EQ(m.field(kState), sub_id >= 11 ? 2 : 1);
            EXPECT_EQ(m.field(kY), places[sub_id][0]);
            EXPECT_EQ(m.field(kX), places[sub_id][1]);
            EXPECT_EQ(m.field(kDrawFlags), 0xC2);
            // From 8 on the phase steps back to that of sub_id 3: 8 gives 24, a counter of 0x28,
            // and 13 gives 64, a counter of 0x50.
            int phase = sub_id < 8 ? 8 * sub_id : 8 * (sub_id - 5);
            EXPECT_EQ(m.field(kAnimCounter), uint8_t(0x10 + phase)) << "the default entry's time + the phase";
        }
    }
}

// Sub_ids 11-13 blink by the parity of frame_tick; the others only animate.
TEST(AnimatedProp, BlinkingAndAnimating) {
    for (uint8_t sub_id : {10, 13}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0xB0, sub_id);
        m.frame();
        m.watch("func_25b8");
        for (int n = 0; n < 6; n++) {
            // Read before the frame runs, as the flags checked afterwards follow this value: for
            // sub_id 13 an even tick clears bit 7 (0xC2 to 0x42) and an odd one sets it.
            uint8_t tick = m.byte(kFrameTick);
            m.frame();
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            EXPECT_EQ(m.field(kDrawFlags), sub_id == 13 && !(tick & 1) ? 0x42 : 0xC2) << "tick " << int(tick);
        }
    }
}

} // namespace
