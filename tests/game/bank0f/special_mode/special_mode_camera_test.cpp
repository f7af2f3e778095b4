// The camera step and the split-screen register step: the camera's pull
// toward 0x40 lines above the character within 0-0x30, the hold, the shake
// count-down, and the three bands' values against camera_y and the foe's
// offset, shaken and not.
#include "special_mode.h"

namespace {

using namespace special_mode;

struct CameraCase {
    uint8_t camera, y, hold, vertical, horizontal;
    uint8_t camera_after, vertical_after, horizontal_after;
};

TEST(SpecialModeCamera, FollowsWithinItsRange) {
    const CameraCase cases[] = {
        {0x20, 0x60, 0, 0, 0, 0x20, 0, 0},       // exactly 0x40 below: stays
        {0x20, 0x50, 0, 0, 0, 0x1F, 0, 0},       // nearer: the camera rises
        {0x00, 0x30, 0, 0, 0, 0x00, 0, 0},       // not above 0
        {0x20, 0x70, 0, 0, 0, 0x21, 0, 0},       // further: the camera sinks
        {0x30, 0xA0, 0, 0, 0, 0x30, 0, 0},       // not below 0x30
        {0x2F, 0xA0, 0, 0, 0, 0x30, 0, 0},
        {0x20, 0x10, 0, 0, 0, 0x21, 0, 0},       // above the camera: unsigned, it sinks
        {0x20, 0x5F, 0, 5, 1, 0x1F, 4, 0},       // both shake timers run down
        {0x20, 0x70, 0, 0, 3, 0x21, 0, 2},
        {0x20, 0x70, 1, 5, 3, 0x20, 5, 3},       // held: nothing moves
        {0x10, 0x40, 0, 0, 0, 0x0F, 0, 0},       // any camera above 0 rises
        {0x20, 0x70, 0, 0, 0x20, 0x21, 0, 0x1F}, // any count runs down
    };
    for (const CameraCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.camera) << " " << int(c.y) << " " << int(c.hold));
        Machine m;
        m.write(kCameraY, {c.camera});
        m.write(kCharacterY, {c.y});
        m.write(kCameraHold, {c.hold});
        m.write(kShake, {c.vertical, c.horizontal});
        m.write(kNext + 7, {0x55});
        m.regs(0, 0, 0, 0, 0, 0, 0);
        m.run(kCameraStep);
        EXPECT_EQ(m.read(kNext + 7), 0x55) << "the display step is not run from here";
        EXPECT_EQ(m.read(kCameraY), c.camera_after);
        EXPECT_EQ(m.read(kShake), c.vertical_after);
        EXPECT_EQ(m.read(kShake + 1), c.horizontal_after);
    }
}

// camera_y from the top of its range to below the strip's threshold: the
// strip's line follows the floor, its SCY keeps line + SCY at the map's
// floor rows, and from 0x20 the strip is off.
TEST(SpecialModeCamera, SplitStepAgainstCamera) {
    for (int camera = 0; camera <= 0x30; camera++) {
        SCOPED_TRACE(camera);
        Machine m;
        m.write(kCameraY, {uint8_t(camera)});
        m.write(kGiantY, {0x10});
        m.write(kGiantX, {0x10});
        m.write(kNext + 11, {0x55});
        m.write(kSplit2Next + 2, {0x55});
        m.run(kDisplayStep);
        const uint8_t line = camera > 0x20 ? uint8_t(0xB0 - camera) : 0xC7;
        EXPECT_EQ(m.read(kNext + 11), line);
        EXPECT_EQ(m.read(kFloorLine), line);
        EXPECT_EQ(m.read(kNext + 7), uint8_t(camera - 0x10));
        EXPECT_EQ(m.read(kNext + 8), 0xF0);
        EXPECT_EQ(m.read(kSplit2Next + 1), uint8_t(camera + 0x28));
        EXPECT_EQ(m.read(kSplit2Next + 2), 0);
        if (camera > 0x20) {
            EXPECT_EQ(uint8_t(line + m.read(kSplit2Next + 1)), 0xD8);
        }
    }
    Machine m;
    m.write(kCameraY, {0x30});
    m.write(kGiantY, {0x78});
    m.write(kGiantX, {0x00});
    m.flags(false, false, false, true); // a carry coming in changes nothing
    m.run(kDisplayStep);
    EXPECT_EQ(m.read(kNext + 7), 0xB8);
    EXPECT_EQ(m.read(kNext + 8), 0x00);
    EXPECT_EQ(m.read(kNext + 11), 0x80);
    EXPECT_EQ(m.read(kSplit2Next + 1), 0x58);
}

// A running vertical shake moves the strip's line by the drawn offset and
// its SCY the other way, unless the line would leave the screen; the
// line the foe reads keeps the unshaken value.
TEST(SpecialModeCamera, ShakeJoltsTheStripOnly) {
    const int8_t offsets[] = {-1, -2, 1, 2};
    struct Case {
        uint8_t camera, offset_index;
        bool applied;
    };
    const Case cases[] = {
        {0x30, 0, true}, {0x30, 1, true}, {0x30, 2, true}, {0x30, 3, true},
        {0x21, 2, false}, {0x21, 3, false}, {0x21, 1, true}, // line 0x8F: +1 and +2 leave the screen
        {0x22, 2, true}, {0x22, 3, false},                   // line 0x8E: +1 gives the last line
        {0x20, 1, false}, {0x00, 0, false},                  // strip off: 0xC7 stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.camera) << " " << int(c.offset_index));
        // A draw with high bits set, so only its two low bits pick the offset.
        const uint16_t seed = gbx::Rng::find([&](gbx::Rng& r) {
            const uint8_t v = r.next();
            return (v & 3) == c.offset_index && v >= 0x80;
        });
        Machine m;
        m.rng(seed);
        m.write(kCameraY, {c.camera});
        m.write(kGiantY, {0x04});
        m.write(kGiantX, {0xFC});
        m.write(kShake, {3, 0});
        m.run(kDisplayStep);
        const uint8_t line = c.camera > 0x20 ? uint8_t(0xB0 - c.camera) : 0xC7;
        const int o = c.applied ? offsets[c.offset_index] : 0;
        EXPECT_EQ(m.read(kNext + 11), uint8_t(line + o));
        EXPECT_EQ(m.read(kSplit2Next + 1), uint8_t(c.camera + 0x28 - o));
        EXPECT_EQ(m.read(kFloorLine), line);
        EXPECT_EQ(m.read(kNext + 7), uint8_t(c.camera - 4)); // the middle band is not shaken
        EXPECT_EQ(m.read(kNext + 8), 0x04);
        EXPECT_EQ(m.read(kShake), 3); // counted by the camera step only
        gbx::Rng r{seed};
        r.next();
        EXPECT_EQ(m.word(kRng), r.s);
    }
}

// Any running count shakes the strip, whatever its bits.
TEST(SpecialModeCamera, ShakeOfAnyCount) {
    const uint16_t seed = gbx::Rng::find([](gbx::Rng& r) { return (r.next() & 3) == 3; });
    Machine m;
    m.rng(seed);
    m.write(kCameraY, {0x30});
    m.write(kGiantY, {0x04});
    m.write(kGiantX, {0xFC});
    m.write(kShake, {0x30, 0});
    m.run(kDisplayStep);
    EXPECT_EQ(m.read(kNext + 11), 0x82);
}

} // namespace
