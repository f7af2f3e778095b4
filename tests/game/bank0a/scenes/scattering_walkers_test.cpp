// The scattering walkers of id 0xAD: the first frame, the delay a fade
// holds, the strides, and the jump, turn and run-off on cue 1.
#include "bank0a_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b0s;

constexpr uint16_t kCue = 0xCFC0, kFadeKind = 0xC4AB;
constexpr Field kSpeedZ = Field(0x14), kLocal36 = Field(0x36);

void walker(Machine& m, uint8_t sub_id) {
    m.set_character(kY, {0x70, 0x00, 0x90});
    m.record(0xAD, sub_id);
    m.set_field(kY, {0x48, 0x00, 0x28});
}

uint16_t height(const Machine& m) { return uint16_t(m.field(kZ) << 8 | m.field(Field(kZ - 1))); }

TEST(ScatteringWalker, FirstFrame) {
    const uint8_t delays[5] = {0x10, 0x20, 0x18, 0x28, 0x08};
    for (uint8_t sub_id = 0; sub_id < 5; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        walker(m, sub_id);
        put_marked_row(m, 0xAD);
        m.frame();
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields)
            << "the graphics set-up";
        Machine a;
        a.set_field(kY, {0x48, 0x00, 0x28});
        a.regs(0, 0x70, 0x90, kPage, 0, 0, 0);
        ASSERT_TRUE(a.call(a.address("func_1e62")).ok);
        EXPECT_EQ(m.field(kAngle), a.translated()->a) << "toward the character";
        EXPECT_EQ(m.script(), 0x779E);
        EXPECT_EQ(m.field(kLocal36), delays[sub_id]);
        EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, 0xFF40);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// The delay counts only frames without a fade, whatever the fade's kind;
// then the script strides; cues other than 1 change nothing; the animation
// ticks once a frame while the script moves and twice while it stands.
TEST(ScatteringWalker, DelayAndStrides) {
    Machine m;
    walker(m, 4);
    m.frame();
    const uint8_t kinds[4] = {0x0A, 0x01, 0x04, 0x08};
    for (int n = 0; n < 20; n++) {
        m.ram(kFadeKind, {kinds[n % 4]});
        m.frame();
    }
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kLocal36), 0x08);
    m.ram(kFadeKind, {0x00});
    m.frames(7);
    EXPECT_EQ(m.field(kSubState), 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    m.ram(kCue, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kSpeed), 0x19);
    uint8_t x0 = m.field(kX);
    int n = 0;
    while (m.field(kCounter) == 0 && n++ < 20) m.frame();
    EXPECT_GT(m.field(kX), x0) << "a stride toward the character";
    EXPECT_EQ(m.field(kCounter), 0x50) << "then it stands 80 frames";
    m.watch("func_25b8");
    m.watch("func_1fdb");
    int moving = 0, standing = 0;
    size_t moves = 0;
    for (int f = 0; f < 2 * 95; f++) {
        SCOPED_TRACE(f);
        const bool stands = m.field(kCounter) != 0;
        m.frame();
        ASSERT_EQ(m.calls_of("func_25b8").size(), stands ? 2u : 1u) << "counter " << int(m.field(kCounter));
        (stands ? standing : moving)++;
        moves += m.calls_of("func_1fdb").size();
    }
    EXPECT_EQ(standing, 2 * 80);
    EXPECT_EQ(moving, 2 * 15);
    EXPECT_EQ(moves, 2u * 13) << "13 moves a stride";
    EXPECT_EQ(m.field(kSubState), 1);
}

// Cue 1: the jump of 25 steps under gravity 0x20, the turn on landing, 8
// frames of pause and 63 moves of 2 pixels the other way before the walker
// is gone; the run-off animation is 2 x sub_id + 1.
TEST(ScatteringWalker, JumpTurnAndRunOff) {
    // The rise of the jump from speed_z 0xFE80; the fall mirrors it.
    const uint16_t rise[12] = {0xFE80, 0xFD20, 0xFBE0, 0xFAC0, 0xF9C0, 0xF8E0,
                               0xF820, 0xF780, 0xF700, 0xF6A0, 0xF660, 0xF640};
    std::vector<uint16_t> heights(rise, rise + 12);
    heights.insert(heights.end(), std::rbegin(rise), std::rend(rise));
    heights.push_back(0x0000);
    struct Case { uint8_t sub_id, y, x, angle, turned; int dy, dx; };
    const Case cases[] = {
        {2, 0x08, 0x28, 0, 16, 0x200, 0},  // the character above: off downward
        {0, 0x48, 0x08, 24, 8, 0, 0x200},  // to the left: off to the right
        {4, 0x70, 0x90, 0xFF, 0xFF, 0, 0}, // down and right: off up and left
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        walker(m, k.sub_id);
        m.set_character(kY, {k.y, 0x00, k.x});
        m.frames(30);
        ASSERT_EQ(m.field(kSubState), 1);
        uint8_t angle = m.field(kAngle);
        if (k.angle != 0xFF) {
            EXPECT_EQ(angle, k.angle);
        }
        m.ram(kCue, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, 0xFE80);
        m.watch("func_25cb");
        for (size_t n = 0; n < heights.size(); n++) {
            m.frame();
            ASSERT_EQ(height(m), heights[n]) << "step " << n + 1;
            ASSERT_EQ(m.field(kSubState), n + 1 < heights.size() ? 2 : 3) << "step " << n + 1;
        }
        EXPECT_EQ(m.field(kAngle), (angle + 16) & 31);
        if (k.turned != 0xFF) {
            EXPECT_EQ(m.field(kAngle), k.turned);
        }
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kCounter), 8);
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 2 * k.sub_id + 1);
        m.frames(8);
        EXPECT_EQ(m.field(kSubState), 4);
        uint16_t y0 = uint16_t(m.field(kY) << 8 | m.field(kYFraction));
        uint16_t x0 = uint16_t(m.field(kX) << 8 | m.field(kXFraction));
        m.watch("func_25b8");
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 3u) << "running: three ticks";
        uint16_t y1 = uint16_t(m.field(kY) << 8 | m.field(kYFraction));
        uint16_t x1 = uint16_t(m.field(kX) << 8 | m.field(kXFraction));
        int dy = int16_t(y1 - y0), dx = int16_t(x1 - x0);
        if (k.angle != 0xFF) {
            EXPECT_EQ(dy, k.dy);
            EXPECT_EQ(dx, k.dx);
        } else {
            EXPECT_LT(dy, 0);
            EXPECT_LT(dx, 0);
        }
        m.frames(62);
        EXPECT_FALSE(m.record_free());
        EXPECT_EQ(uint16_t(m.field(kY) << 8 | m.field(kYFraction)), uint16_t(y0 + 63 * dy));
        EXPECT_EQ(uint16_t(m.field(kX) << 8 | m.field(kXFraction)), uint16_t(x0 + 63 * dx));
        m.frame();
        EXPECT_TRUE(m.record_free());
    }
}

// Odd sub_ids hop all the time, even ones stay on the ground: hops of 13
// steps from speed_z 0xFF40 under gravity 0x20, the next at once.
TEST(ScatteringWalker, OddOnesHop) {
    const uint16_t hop[13] = {0xFF40, 0xFEA0, 0xFE20, 0xFDC0, 0xFD80, 0xFD60, 0xFD60,
                              0xFD80, 0xFDC0, 0xFE20, 0xFEA0, 0xFF40, 0x0000};
    for (uint8_t sub_id : {0, 1, 3}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        walker(m, sub_id);
        m.frame();
        for (int n = 0; n < 3 * 13; n++) {
            m.frame();
            ASSERT_EQ(height(m), sub_id & 1 ? hop[n % 13] : 0) << "frame " << n + 1;
        }
    }
}

} // namespace
