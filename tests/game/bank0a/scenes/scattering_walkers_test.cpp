// The scattering walkers of id 0xAD: the first frame, the delay a fade
// holds, the strides, and the jump, turn and run-off on cue 1.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kCue = 0xCFC0, kFadeKind = 0xC4AB;
constexpr Field kSpeedZ = Field(0x14), kLocal36 = Field(0x36);

void walker(Machine& m, uint8_t sub_id) {
    m.put_rom(0x0B, 0x779E, {0x8B, 0x19, 0x8C, 0x0E, 0xD7, 0x50, 0x77, 0xA0});
    m.set_character(kY, {0x70, 0x00, 0x90});
    m.record(0xAD, sub_id);
    m.set_field(kY, {0x48, 0x00, 0x28});
}

TEST(ScatteringWalker, FirstFrame) {
    const uint8_t delays[5] = {0x10, 0x20, 0x18, 0x28, 0x08};
    for (uint8_t sub_id = 0; sub_id < 5; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        walker(m, sub_id);
        m.frame();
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

// The delay counts only frames without a fade; then the script strides;
// cues other than 1 change nothing; the animation ticks twice a frame
// while the script stands.
TEST(ScatteringWalker, DelayAndStrides) {
    Machine m;
    walker(m, 4);
    m.frame();
    m.ram(kFadeKind, {0x0A});
    m.frames(20);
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
    m.frame();
    EXPECT_GT(m.field(kCounter), 0);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 2u) << "standing: two ticks";
    EXPECT_EQ(m.field(kSubState), 1);
}

// Cue 1: the jump of 25 steps, the turn on landing, 8 frames of pause and
// 63 moves of 2 pixels the other way before the walker is gone.
TEST(ScatteringWalker, JumpTurnAndRunOff) {
    Machine m;
    walker(m, 2);
    m.frames(30);
    ASSERT_EQ(m.field(kSubState), 1);
    uint8_t angle = m.field(kAngle);
    m.ram(kCue, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, 0xFE80);
    m.watch("func_25cb");
    for (int n = 1; n < 25; n++) {
        m.frame();
        ASSERT_EQ(m.field(kSubState), 2) << "step " << n;
    }
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kAngle), (angle + 16) & 31);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    ASSERT_FALSE(m.calls_of("func_25cb").empty());
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 5);
    m.frames(8);
    EXPECT_EQ(m.field(kSubState), 4);
    uint16_t y0 = uint16_t(m.field(kY) << 8 | m.field(kYFraction));
    m.frame();
    uint16_t y1 = uint16_t(m.field(kY) << 8 | m.field(kYFraction));
    int step = int16_t(y1 - y0);
    m.frames(62);
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(uint16_t(m.field(kY) << 8 | m.field(kYFraction)), uint16_t(y0 + 63 * step));
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// Odd sub_ids hop all the time, even ones stay on the ground.
TEST(ScatteringWalker, OddOnesHop) {
    for (uint8_t sub_id : {0, 1}) {
        Machine m;
        walker(m, sub_id);
        bool airborne = false;
        int landings = 0;
        for (int n = 0; n < 40; n++) {
            const bool up = int8_t(m.field(kZ)) < 0;
            m.frame();
            airborne = airborne || int8_t(m.field(kZ)) < 0;
            if (up && m.field(kZ) == 0) landings++;
        }
        EXPECT_EQ(airborne, sub_id == 1) << int(sub_id);
        EXPECT_EQ(landings, sub_id == 1 ? 3 : 0) << "hops of 13 frames under gravity 0x20, the next at once";
    }
}

} // namespace
