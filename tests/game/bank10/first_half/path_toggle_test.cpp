// The path-following toggle: its route from the path programs (legs that
// end on or past their targets, waits), the bit and palette a hit flips,
// and its first palette from the bit as it is.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kToggle = 0xD3C0, kEntry = 0x4833, kToggles = 0xCC31, kSoundIndex = 0xFFB3;

class Machine : public SecondaryMachine {
public:
    Machine(uint8_t sub_id, uint8_t x) : SecondaryMachine(gbx_test_image(), kPage) {
        field(kEnabled, 1);
        field(kId, 0x0B);
        field(kSubId, sub_id);
        field(kParam, 0x08);
        field(kY, 0x68);
        field(kX, x);
    }
    void run(uint8_t status = 0) {
        regs(status, 0, 0, kPage, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        const uint8_t sound = hram(kSoundIndex);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        if (status != 1) { ASSERT_EQ(hram(kSoundIndex), sound) << "a sound only on a hit"; }
    }
};

// Route 5 at 3 pixels a frame: right from 0x38 ends at 0x7A (past 0x78, not
// corrected), left ends exactly at 0x38; a turn frame does not move.
TEST(PathToggle, ShuttlesAlongItsRoute) {
    Machine m(5, 0x38);
    m.run();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x78);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kX), 0x38);
    std::vector<uint8_t> xs;
    for (int frame = 0; frame < 48; frame++) {
        m.run();
        xs.push_back(m.field(kX));
    }
    EXPECT_EQ(xs[21], 0x7A);  // the 22nd move
    EXPECT_EQ(xs[22], 0x7A);  // the turn
    EXPECT_EQ(m.field(kY), 0x68);
    EXPECT_EQ(xs[44], 0x38);  // 22 moves back, the last put on the target
    EXPECT_EQ(xs[45], 0x38);  // the turn
    EXPECT_EQ(xs[46], 0x3B);
    EXPECT_EQ(m.field(kState), 9);
}

// Route 6 at 2.875 pixels a frame: the left leg passes 0x38 and is put
// back on it; the right leg's target takes the position it reached.
TEST(PathToggle, LegEnds) {
    Machine m(6, 0x3A);
    m.run();
    int frames = 0;
    while (m.field(kState) == 9 && frames < 100) {
        m.run();
        frames++;
    }
    EXPECT_GT(m.field(kX), 0x78);
    EXPECT_EQ(m.read(uint16_t(kToggle + 0x33)), 0x38);  // the next leg's target already
    while (m.field(kState) == 11 && frames < 200) {
        m.run();
        frames++;
    }
    EXPECT_EQ(m.field(kX), 0x38);
    EXPECT_EQ(m.field(kState), 9);
}

// Vertical legs (no route of the game has them): a program of the test's
// own, down to y 0x78 and up to 0x58 at 1 pixel a frame.
TEST(PathToggle, VerticalLegs) {
    Machine m(10, 0x38);
    m.put_rom(0x0D, uint16_t(0x6B30 + 2 * 10), {0x70, 0x7F});
    m.put_rom(0x0D, 0x7F70, {0x28, 0x00, 0x03, 0x78, 0x01, 0x58, 0x00, 0x72, 0x7F});
    m.field(kY, 0x68);
    m.run();
    EXPECT_EQ(m.field(kState), 10);
    std::vector<uint8_t> ys;
    for (int frame = 0; frame < 52; frame++) {
        m.run();
        ys.push_back(m.field(kY));
    }
    EXPECT_EQ(ys[15], 0x78);  // the 16th move reaches it
    EXPECT_EQ(ys[16], 0x78);  // the turn
    EXPECT_EQ(ys[17], 0x77);
    EXPECT_EQ(ys[47], 0x59);
    EXPECT_EQ(ys[48], 0x58);  // the 32nd move up
    EXPECT_EQ(ys[49], 0x58);  // the turn
    EXPECT_EQ(ys[50], 0x59);
    EXPECT_EQ(m.field(kX), 0x38);
}

// Route 0: half a pixel a frame to x 0x38, then a wait of 0x14 frames.
TEST(PathToggle, Waits) {
    Machine m(0, 0x18);
    m.run();
    int frames = 0;
    while (m.field(kState) == 9 && frames < 200) {
        m.run();
        frames++;
    }
    EXPECT_EQ(m.field(kX), 0x38);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 0x14);
    int waited = 0;
    while (m.field(kState) == 12 && waited < 300) {
        m.run();
        waited++;
    }
    EXPECT_EQ(waited, 0x14);
    EXPECT_EQ(m.field(kState), 11);
}

// The palette at the first frame follows the bit; each hit flips the bit
// and the palette with sound 0x7E, and the leg goes on in that frame.
TEST(PathToggle, HitsFlipTheBit) {
    for (uint8_t before : {0x00, 0x08, 0xF7}) {
        Machine m(5, 0x38);
        m.write(kToggles, {before});
        m.run();
        const uint8_t first = (before & 0x08) ? 2 : 1;
        EXPECT_EQ(m.field(kAttributesBase), first) << int(before);
        EXPECT_EQ(m.field(kAttributes), first) << int(before);
        const uint8_t sound = m.hram(kSoundIndex);
        m.run(1);
        EXPECT_EQ(m.read(kToggles), uint8_t(before ^ 0x08)) << int(before);
        EXPECT_EQ(m.field(kAttributesBase), 3 - first) << int(before);
        EXPECT_EQ(m.field(kAttributes), 3 - first) << int(before);
        EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0x7E) << int(before);
        EXPECT_EQ(m.field(kX), 0x3B) << int(before);
        m.run(2);  // health 0 counts as a plain frame
        EXPECT_EQ(m.read(kToggles), uint8_t(before ^ 0x08)) << int(before);
        EXPECT_EQ(m.field(kX), 0x3E) << int(before);
        m.run(1);
        EXPECT_EQ(m.read(kToggles), before) << int(before);
        EXPECT_EQ(m.field(kAttributes), first) << int(before);
    }
}

}  // namespace
