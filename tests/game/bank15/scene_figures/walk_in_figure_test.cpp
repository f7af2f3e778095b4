// Id 0xDF, the walk-in figure: the scene pair's timeline from set-up to the
// walk off, the glances, and the stop that only an exact x makes.
#include "tests/game/bank15/scene_figures/scene_figures.h"

namespace {

using namespace scene_figures;

constexpr uint8_t kSecond = 0xD4;

struct Figure : Machine {
    Figure() {
        animations(0xDF, std::vector<uint8_t>{0x10, 0x11, 0x12, 0x13, 0x14, 0x15});
        rng(0x1234);
    }
    void both() {
        frame(kPage, false);
        frame(kSecond);
    }
    void both(int n) {
        for (int i = 0; i < n; i++) both();
    }
};

TEST(WalkInFigure, SetUpByVariant) {
    for (uint8_t sub_id : {0x00, 0x01, 0x80}) {
        Figure m;
        m.place(0xDF, sub_id, 0x44, 0xB0);
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics";
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.field(kCounter), 60);
        EXPECT_EQ(m.field(kDrawFlags), sub_id ? 0xC0 : 0xC2) << int(sub_id);
        EXPECT_EQ(m.field(kX), 0xB0) << "nothing else in the set-up frame";
    }
}

// The pair as the room places it: both stop together, report 1-3 in the
// same frames, and the second variant reports 4 and leaves 40 frames early.
TEST(WalkInFigure, TheScenePairsTimeline) {
    Figure m;
    m.place(0xDF, 0x00, 0x44, 0xB0);
    m.place(0xDF, 0x01, 0x2C, 0xB0, kSecond);
    m.both();
    m.both(59);
    EXPECT_EQ(m.field(kX), 0xB0);
    EXPECT_EQ(m.field(kSubState), 0);
    m.both();
    EXPECT_EQ(m.field(kSubState), 1) << "the first move in the 60th frame";
    EXPECT_EQ(m.field(kX), 0xAF);
    EXPECT_EQ(m.field(kXFraction), 0x80);
    m.both(141);
    EXPECT_EQ(m.field(kSubState), 1) << "142 moves";
    EXPECT_EQ(m.field(kX), 0x69);
    m.both();
    for (uint8_t page : {kPage, kSecond}) {
        EXPECT_EQ(m.field(kSubState, page), 2) << "the 143rd move stops at 0x68";
        EXPECT_EQ(m.field(kX, page), 0x68);
        EXPECT_EQ(m.field(kCounter, page), 180);
    }
    EXPECT_EQ(m.field(kAnimParam), 0x15) << "the first variant's standing animation";
    EXPECT_NE(m.field(kAnimParam, kSecond), 0x15) << "the second keeps its own";

    m.both(179);
    EXPECT_EQ(m.byte(kProgress), 0);
    m.both();
    EXPECT_EQ(m.byte(kProgress), 1);
    EXPECT_EQ(m.field(kAnimParam), 0x15) << "no glance yet";
    for (uint8_t page : {kPage, kSecond}) {
        EXPECT_EQ(m.field(kSubState, page), 3);
        EXPECT_EQ(m.field(kCounter, page), 4);
        EXPECT_EQ(m.field(kCounter2, page), 1);
        EXPECT_EQ(m.field(kX, page), 0x68) << "standing";
    }

    m.ram(kProgress, {0});
    m.both(259);
    EXPECT_EQ(m.byte(kProgress), 0);
    EXPECT_EQ(m.field(kSubState), 3);
    m.both();
    EXPECT_EQ(m.byte(kProgress), 2) << "260 frames of glancing";
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kCounter), 100);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kAnimParam), 0x14);
    EXPECT_EQ(m.field(kSpeed, kSecond), 0x3C);
    EXPECT_EQ(m.field(kAnimParam, kSecond), 0x12);

    m.ram(kProgress, {0});
    m.both(99);
    EXPECT_EQ(m.byte(kProgress), 0);
    m.both();
    EXPECT_EQ(m.byte(kProgress), 3);
    EXPECT_EQ(m.field(kCounter), 160);
    EXPECT_EQ(m.field(kCounter, kSecond), 120);
    EXPECT_EQ(m.field(kSubState), 5);

    m.ram(kProgress, {0});
    m.both(120);
    EXPECT_EQ(m.byte(kProgress), 4) << "the second variant first";
    EXPECT_EQ(m.field(kSubState, kSecond), 6);
    EXPECT_EQ(m.field(kCounter, kSecond), 60);
    EXPECT_EQ(m.field(kSubState), 5);
    m.ram(kProgress, {0});
    m.both(39);
    EXPECT_EQ(m.byte(kProgress), 0);
    EXPECT_EQ(m.field(kX, kSecond), 0x68 - 58) << "walking off at 1.5 pixels a frame from 0x68.80";
    m.both();
    EXPECT_EQ(m.byte(kProgress), 4) << "and the first again, 40 frames later";
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.byte(kDone), 0);
}

// Where the variants differ, for sub_id 0 and any other: the standing
// animation, the leaving speed and animation, and the wait before leaving.
TEST(WalkInFigure, VariantsDifferAtEachStep) {
    struct Case {
        uint8_t sub_id, standing_anim, speed, leaving_anim, wait;
    } cases[] = {{0x00, 0x15, 0x14, 0x14, 160}, {0x01, 0x11, 0x3C, 0x12, 120}, {0x80, 0x11, 0x3C, 0x12, 120}};
    for (const Case& c : cases) {
        Figure m;
        m.place(0xDF, c.sub_id, 0x44, 0x69);
        m.set_field(kState, {0x01, 0x01});
        m.set_field(kSpeed, {0x14});
        m.set_field(kAngle, {0x18});
        m.set_field(kAnimParam, {0x11});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kAnimParam), c.standing_anim) << int(c.sub_id);
        m.set_field(kSubState, {0x03, 0x01, 0x00});
        m.set_field(kSpeed, {0x00});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.field(kSpeed), c.speed) << int(c.sub_id);
        EXPECT_EQ(m.field(kAnimParam), c.leaving_anim) << int(c.sub_id);
        m.set_field(kCounter, {0x01});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 5);
        EXPECT_EQ(m.field(kCounter), c.wait) << int(c.sub_id);
    }
}

// The walk off reports after 60 frames and again every 256: the counter
// wraps and the figure walks on.
TEST(WalkInFigure, WalkOffReportsEvery256Frames) {
    Figure m;
    m.place(0xDF, 0x00, 0x44, 0x68);
    m.set_field(kState, {0x01, 0x06, 60});
    m.set_field(kSpeed, {0x28});
    m.set_field(kAngle, {0x18});
    m.set_field(kAnimCounter, {0x40});
    m.frames(59);
    EXPECT_EQ(m.byte(kDone), 0);
    EXPECT_EQ(m.field(kX), 0x68 - 59);
    EXPECT_EQ(m.field(kAnimCounter), 0x40 - 59) << "animated as it walks";
    m.frame();
    EXPECT_EQ(m.byte(kDone), 1);
    m.ram(kDone, {0});
    m.frames(255);
    EXPECT_EQ(m.byte(kDone), 0);
    EXPECT_EQ(m.field(kSubState), 6);
    m.frame();
    EXPECT_EQ(m.byte(kDone), 1);
    EXPECT_EQ(m.field(kX), uint8_t(0x68 - 60 - 256)) << "still walking";
}

// A figure at or left of 0x68 walks past the stop and round the screen, and
// stops when it comes to 0x68 from the right.
TEST(WalkInFigure, StopsOnlyOnAnExactColumn) {
    struct Case {
        uint8_t x, x_fraction;
        int moves;  // until it stands
    } cases[] = {{0x68, 0x00, 511}, {0x40, 0x00, 431}, {0x69, 0x00, 1}, {0x69, 0x80, 2}};
    for (const Case& c : cases) {
        Figure m;
        m.place(0xDF, 0x00, 0x44, c.x);
        m.set_field(kState, {0x01, 0x01});
        m.set_field(kXFraction, {c.x_fraction});
        m.set_field(kSpeed, {0x14});
        m.set_field(kAngle, {0x18});
        m.set_field(kAnimCounter, {0x70});
        m.frames(c.moves - 1);
        EXPECT_EQ(m.field(kSubState), 1) << int(c.x);
        if (c.moves == 2) { EXPECT_EQ(m.field(kAnimCounter), 0x6F) << "animated as it walks"; }
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2) << int(c.x);
        EXPECT_EQ(m.field(kX), 0x68);
    }
}

// Glances every 32-80 frames by the random draw, toggling direction; the
// second variant (any non-zero sub_id) starts its glance animations, numbered
// in 8 bits, but never advances them.
TEST(WalkInFigure, GlancesAtRandomIntervals) {
    for (uint8_t sub_id : {0x00, 0x01, 0x80}) {
        Figure m;
        m.place(0xDF, sub_id, 0x44, 0x68);
        m.set_field(kState, {0x01, 0x02, 0x01});
        m.set_field(kDirection, {0x00});
        Rng r{0x1234};
        m.frame();
        ASSERT_EQ(m.field(kSubState), 3);
        m.set_field(kCounter2, {0x10});  // long enough for four glances
        uint8_t delay = uint8_t(0x20 + (r.next() & 3) * 0x10);
        EXPECT_EQ(m.field(kLocal37), delay);
        uint8_t direction = 0;
        for (int glance = 0; glance < 4; glance++) {
            m.frames(delay - 1);
            EXPECT_EQ(m.field(kDirection), direction) << glance;
            m.frame();
            direction ^= 1;
            EXPECT_EQ(m.field(kDirection), direction) << glance;
            EXPECT_EQ(m.field(kAnimParam), 0x10 + uint8_t(sub_id * 2 + direction)) << glance;  // 8 bits
            delay = uint8_t(0x20 + (r.next() & 3) * 0x10);
            EXPECT_EQ(m.field(kLocal37), delay) << glance;
        }
        // Animations of one entry of 0x7F frames: a tick counts it down.
        const uint8_t left = m.byte(0xD360);
        m.frame();
        EXPECT_EQ(m.byte(0xD360), sub_id ? left : uint8_t(left - 1)) << int(sub_id);
        if (sub_id) continue;
        // A glance in the frame the animation moves on to its next entry.
        m.set_field(kLocal37, {0x01});
        m.set_field(kAnimCounter, {0x01, 0x00, 0xEC, 0x7B});
        m.frame();
        direction ^= 1;
        EXPECT_EQ(m.field(kDirection), direction);
        EXPECT_EQ(m.field(kAnimParam), 0x10 + direction);
    }
}

} // namespace
