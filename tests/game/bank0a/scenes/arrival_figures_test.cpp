// The arrival figures of id 0xB9: what each sub_id starts with, the hidden
// wait, the travel that ends on the place's x, and the scene's signal.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kSignal = 0xCFDF;
constexpr Field kZFraction = Field(0x0E), kSpeedZ = Field(0x14), kLocal36 = Field(0x36), kLocal37 = Field(0x37);

const uint8_t kStart[8][2] = {{0x88, 0x08}, {0x4C, 0xF8}, {0x58, 0xA8}, {0x48, 0xA8},
                              {0x1A, 0x0C}, {0x10, 0x18}, {0x0A, 0x24}, {0x18, 0xA8}};
const uint8_t kPlace[8][2] = {{0x58, 0x38}, {0x48, 0x40}, {0x4C, 0x60}, {0x48, 0x78},
                              {0x1A, 0x2C}, {0x10, 0x38}, {0x0A, 0x44}, {0x18, 0xA0}};

void figure(Machine& m, uint8_t sub_id) {
    m.record(0xB9, sub_id);
    m.set_field(kY, {kStart[sub_id][0], 0x00, kStart[sub_id][1]});
}

TEST(ArrivalFigure, FirstFrameBySubId) {
    struct Case { uint8_t counter, counter2, speed; uint16_t speed_z; uint8_t z, z_fraction; };
    const Case cases[8] = {
        {0xE0, 0x01, 0x28, 0xFF40, 0x00, 0x00}, {0x5A, 0x00, 0x28, 0xFEE0, 0x00, 0x00},
        {0x78, 0x00, 0x28, 0xFF00, 0x00, 0x00}, {0xBE, 0x00, 0x3C, 0xFFC0, 0xE8, 0xFF},
        {0xC8, 0x00, 0x0A, 0x0036, 0xC8, 0xFF}, {0xD2, 0x00, 0x0A, 0x0036, 0xC8, 0xFF},
        {0xDC, 0x00, 0x0A, 0x0036, 0xC8, 0xFF}, {0x00, 0x00, 0x28, 0x0000, 0x00, 0x00},
    };
    for (uint8_t sub_id = 0; sub_id < 8; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        figure(m, sub_id);
        m.frame();
        const Case& k = cases[sub_id];
        EXPECT_EQ(m.field(kDrawFlags), 0x42) << "hidden";
        EXPECT_EQ(m.field(kCounter), k.counter);
        EXPECT_EQ(m.field(kCounter2), k.counter2);
        EXPECT_EQ(m.field(kSpeed), k.speed);
        EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, k.speed_z);
        EXPECT_EQ(m.field(kZ), k.z);
        EXPECT_EQ(m.field(kZFraction), k.z_fraction);
        EXPECT_EQ(m.field(kLocal36), kPlace[sub_id][1]);
        if (sub_id == 7) { EXPECT_EQ(m.script(), 0x7A81); }
        // The angle toward the place, as the angle service gives it.
        Machine a;
        a.set_field(kY, {kStart[sub_id][0], 0x00, kStart[sub_id][1]});
        a.regs(0, kPlace[sub_id][0], kPlace[sub_id][1], kPage, 0, 0, 0);
        ASSERT_TRUE(a.call(a.address("func_1e62")).ok);
        EXPECT_EQ(m.field(kAngle), sub_id == 0 ? 4 : a.translated()->a);
    }
}

// Variant 0: 224 frames hidden, the diagonal with hops, the arrival on
// the place's x, then 0xCFDF on the 256th frame and every frame after.
TEST(ArrivalFigure, FirstFigureTimesTheScene) {
    Machine m;
    figure(m, 0);
    m.watch("func_25cb");
    m.frame();
    m.frames(223);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
    bool hopped = false, airborne = false;
    int landings = 0;
    int n = 0;
    for (; n < 200 && m.field(kSubState) == 1; n++) {
        m.frame();
        bool up = int8_t(m.field(kZ)) < 0;
        if (airborne && !up && m.field(kSubState) == 1) landings++;
        airborne = up;
        hopped = hopped || up;
        if (m.field(kSubState) == 1) { ASSERT_NE(m.field(kX), 0x38); }
    }
    ASSERT_EQ(m.field(kSubState), 2);
    EXPECT_TRUE(hopped);
    EXPECT_GE(landings, 2) << "a new hop after each landing";
    EXPECT_EQ(m.field(kX), 0x38);
    EXPECT_LE(std::abs(int(m.field(kY)) - 0x58), 1) << "the straight diagonal";
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 1);
    m.frames(255);
    EXPECT_EQ(m.byte(kSignal), 0x00);
    m.frame();
    EXPECT_EQ(m.byte(kSignal), 0x01);
    m.ram(kSignal, {0x00});
    m.frame();
    EXPECT_EQ(m.byte(kSignal), 0x01) << "again every frame";
}

// Variant 4 drifts down, lands once and then slides; variant 3 reaches
// its place in the air and is put on the ground; variant 7 shows after
// 256 frames and never leaves the ground.
TEST(ArrivalFigure, DropsAndTheWalker) {
    {
        Machine m;
        figure(m, 4);
        m.frame();
        m.frames(0xC8);
        ASSERT_EQ(m.field(kSubState), 1);
        int n = 0;
        while (m.field(kLocal37) == 0 && m.field(kSubState) == 1 && n++ < 200) m.frame();
        ASSERT_EQ(m.field(kLocal37), 1) << "landed before arriving";
        ASSERT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kZ), 0x00);
        for (int k = 0; k < 3 && m.field(kSubState) == 1; k++) {
            m.frame();
            EXPECT_EQ(m.field(kZ), 0x00) << "slides on the ground";
        }
    }
    {
        Machine m;
        figure(m, 3);
        m.watch("func_25cb");
        m.frame();
        m.frames(0xBE);
        int n = 0;
        while (m.field(kSubState) == 1 && n++ < 100) m.frame();
        ASSERT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kLocal37), 0) << "never landed";
        EXPECT_EQ(m.field(kZ), 0x00) << "put on the ground";
        EXPECT_EQ(m.field(kX), 0x78);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 7) << "the arrival animation of sub_id 3";
    }
    Machine m;
    m.put_rom(0x0B, 0x7A81, {0xF0, 0x00});
    figure(m, 7);
    m.frame();
    m.frames(255);
    EXPECT_EQ(m.field(kSubState), 0);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    int n = 0;
    while (m.field(kSubState) == 1 && n++ < 100) {
        m.frame();
        EXPECT_EQ(m.field(kZ), 0x00);
    }
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kX), 0xA0);
    m.watch("func_250c");
    m.frame();
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "its script, once there";
}

} // namespace
