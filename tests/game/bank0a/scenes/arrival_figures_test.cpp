// The arrival figures of id 0xB9: what each sub_id starts with, the hidden
// wait, the travel that ends on the place's x, and the scene's signal.
#include "bank0a_scenes.h"
#include "tests/game/fixture/appearance_row.h"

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
        put_marked_row(m, 0xB9);
        m.frame();
        const Case& k = cases[sub_id];
        EXPECT_EQ(m.field(kDrawFlags), 0x42) << "hidden";
        EXPECT_EQ(appearance_fields(m, uint16_t(kPage << 8 | 0x40)), gbx::kMarkedFields) << "the graphics set-up";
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

// The angle service's answer from (y, x) to the point (ty, tx).
uint8_t angle_to(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Machine a;
    a.set_field(kY, {y, 0x00, x});
    a.regs(0, ty, tx, kPage, 0, 0, 0);
    EXPECT_TRUE(a.call(a.address("func_1e62")).ok);
    return a.translated()->a;
}

// The place's y steers the first angle: from a start where one pixel of
// the place's y changes the angle, each figure aims at its own place.
TEST(ArrivalFigure, AimsAtThePlacesY) {
    for (uint8_t sub_id = 1; sub_id < 8; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        const uint8_t ty = kPlace[sub_id][0], tx = kPlace[sub_id][1];
        int found = -1;
        uint8_t x = 0;
        for (int dx : {0x30, 0x18, -0x18, -0x30, 0x08})
            for (int y = 0; y < 0x100 && found < 0; y += 1) {
                x = uint8_t(tx + dx);
                if (angle_to(uint8_t(y), x, ty, tx) != angle_to(uint8_t(y), x, uint8_t(ty + 1), tx)) found = y;
            }
        ASSERT_GE(found, 0);
        Machine m;
        m.record(0xB9, sub_id);
        m.set_field(kY, {uint8_t(found), 0x00, x});
        m.frame();
        EXPECT_EQ(m.field(kAngle), angle_to(uint8_t(found), x, ty, tx));
    }
}

// One travel frame of each sub_id: a tick, the move, and the vertical rule
// (hops with gravity 0x20, the fast drop 0x10, the slow drift 1, the walker
// on the ground without its script).
TEST(ArrivalFigure, OneTravelFrameBySubId) {
    const uint16_t speed_z_after[8] = {0xFF60, 0xFF00, 0xFF20, 0xFFD0, 0x0037, 0x0037, 0x0037, 0x0000};
    for (uint8_t sub_id = 0; sub_id < 8; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.put_rom(0x0B, 0x7A81, {0xF0, 0x00});
        figure(m, sub_id);
        m.frame();
        m.set_field(kSubState, {1});
        m.set_field(kAnimCounter, {0x05});
        const uint16_t at = m.script();
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kAnimCounter), 0x04) << "a tick";
        EXPECT_TRUE(m.field(kY) != kStart[sub_id][0] || m.field(kX) != kStart[sub_id][1] || m.field(Field(0x0A)) ||
                    m.field(kXFraction))
            << "it moves";
        EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, speed_z_after[sub_id]);
        EXPECT_TRUE(m.calls_of("func_250c").empty()) << "no script on the way";
        EXPECT_EQ(m.script(), at);
    }
}

// Once there: figures 1-6 only animate; the walker animates while its
// script moves it (counter2), not while it waits (counter) or stands.
TEST(ArrivalFigure, ArrivedFigures) {
    for (uint8_t sub_id = 1; sub_id < 7; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        figure(m, sub_id);
        m.frame();
        m.set_field(kSubState, {2});
        m.set_field(kAnimCounter, {0x05});
        m.watch("func_250c");
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), 0x04);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
    }
    struct Case {
        const char* what;
        uint8_t counter, counter2, direction;
        bool ticks;
    } cases[] = {
        {"moving", 0x00, 0x05, 0x03, true},
        {"moving, 2 frames left", 0x00, 0x03, 0x03, true},
        {"moving, 0x80 frames left", 0x00, 0x81, 0x03, true},
        {"moving, 0x10 frames left", 0x00, 0x11, 0x03, true},
        {"moving its last frame", 0x00, 0x01, 0x03, false},
        {"waiting", 0x05, 0x00, 0x03, false},
        {"standing", 0x00, 0x00, 0x03, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(0x0B, 0x7A81, {0xD7, 0xF0, 0x00});
        figure(m, 7);
        m.frame();
        m.set_field(kSubState, {2, k.counter, k.counter2, k.direction});
        m.set_field(kAnimCounter, {0x05});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), k.ticks ? 0x04 : 0x05);
        if (k.counter2) { EXPECT_EQ(m.field(kCounter2), uint8_t(k.counter2 - 1)) << "counted once"; }
        EXPECT_EQ(m.byte(kSignal), 0x00);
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
        if (airborne && !up && m.field(kSubState) == 1) {
            landings++;
            EXPECT_EQ(m.field(kSpeedZ) | m.field(Field(kSpeedZ + 1)) << 8, 0xFF40) << "its hop again";
        }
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

// A sub_id without a row of the set-up's jump (rows 0-7; RST 00 drops bit
// 7, the scenes make no other) is deleted in its first frame, no other
// record touched. To the jump 0x87 is sub_id 7, a figure that stays.
TEST(ArrivalFigure, SubIdPastTheSetUps) {
    for (uint8_t sub_id : {8, 9, 0x7F, 0x88, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0xB9, sub_id);
        m.set_field(kY, {0x40, 0x00, 0x40});
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
    }
    Machine kept;
    kept.record(0xB9, 0x87);
    kept.set_field(kY, {0x40, 0x00, 0x40});
    kept.frame();
    EXPECT_FALSE(kept.record_free());
    EXPECT_EQ(kept.field(kState), 1);
}

} // namespace
