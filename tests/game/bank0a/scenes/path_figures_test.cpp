// The waypoint figures of id 0xB4: the set-up by sub_id, a mirrored pair
// through outbound, hover, hold and onward, the arrival window, and the
// late pair that waits for the signal.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kCue = 0xCFC0, kArrivals = 0xCFC6;
constexpr Field kAttributes = Field(0x1C), kLocal3C = Field(0x3C), kLocal3D = Field(0x3D), kLocal3E = Field(0x3E),
                kLocal3F = Field(0x3F);

TEST(PathFigure, SetUpBySubId) {
    struct Case { uint8_t z; int path; int animation; uint8_t attributes; };
    const Case cases[8] = {{0xF8, 0, -1, 0x02}, {0xF8, 1, -1, 0x01}, {0xFB, 2, -1, 0x02}, {0xFB, 3, -1, 0x01},
                           {0xF0, 4, 4, 0x00},  {0xF8, 4, 1, 0x01},  {0x00, -1, 5, 0x02}, {0x00, -1, 6, 0x01}};
    const uint16_t lists[8] = {0x7299, 0x72AB, 0x72E5, 0x72FD, 0x72BD, 0x72D1, 0x7315, 0x731F};
    const uint8_t last[8] = {8, 8, 11, 11, 9, 9, 4, 4};
    for (uint8_t sub_id = 0; sub_id < 8; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.ram(kFrameTick, {0x01}); // no bob in the first frame
        m.record(0xB4, sub_id);
        m.set_field(kY, {0x28, 0x00, 0x50});
        m.watch("func_25cb");
        m.set([](GBContext* x) { x->ram_enabled = 1; });
        m.frame();
        const Case& k = cases[sub_id];
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        EXPECT_EQ(m.mapped_bank(), 0x0A);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kZ), k.z);
        EXPECT_EQ(m.field(kDrawFlags), 0xC0);
        EXPECT_EQ(m.field(kAttributes), k.attributes);
        if (k.path >= 0) {
            EXPECT_EQ(m.field(kLocal3E) << 8 | m.field(kLocal3F), lists[k.path]);
            EXPECT_EQ(m.field(kLocal3D), last[k.path]);
        }
        auto starts = m.calls_of("func_25cb");
        if (k.animation >= 0) {
            ASSERT_GE(starts.size(), 2u);
            EXPECT_EQ(starts[1].a, k.animation);
            EXPECT_EQ(starts.back().a, k.animation) << "and no other after it";
        }
        if (sub_id <= 3) EXPECT_NE(m.field(kDirection), 0xFF) << "the running state's first step faced";
        else if (sub_id <= 5) { EXPECT_EQ(m.field(kDirection), 0xFF); }
    }
}

// Arrived when on each axis the position is from the point - 3 to the
// point + 1.
TEST(PathFigure, ArrivalWindow) {
    struct Case { uint8_t y, x; bool arrived; };
    for (const Case& k : std::vector<Case>{{0x22, 0x68, true}, {0x1F, 0x68, true}, {0x23, 0x65, true},
                                           {0x1E, 0x68, false}, {0x24, 0x68, false}, {0x22, 0x64, false},
                                           {0x22, 0x69, true}, {0x22, 0x6A, false}}) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "," << int(k.x));
        Machine m;
        m.record(0xB4, 0);
        m.set_field(kY, {k.y, 0x00, k.x});
        m.set_field(kLocal3C, {0x00, 0x08, 0x72, 0x99});
        m.run("func_0a_720a");
        EXPECT_EQ(m.carry(), k.arrived);
    }
    // Point 2 of path 3, whose address (0x72FD + 4) carries into the page.
    struct Far { uint8_t y, x; bool arrived; };
    for (const Far& k : std::vector<Far>{{0x3A, 0x90, true}, {0x36, 0x8D, true}, {0x35, 0x90, false}}) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "," << int(k.x));
        Machine m;
        m.record(0xB4, 3);
        m.set_field(kY, {k.y, 0x00, k.x});
        m.set_field(kLocal3C, {0x02, 0x0B, 0x72, 0xFD});
        m.run("func_0a_720a");
        EXPECT_EQ(m.carry(), k.arrived);
    }
}

// Sub_ids 0 and 1 start together on mirrored paths: each ends its path on
// the last point exactly, hovers 40 frames; the second arrival raises the
// signal and both hold until the scene clears it; 40 frames later they fly
// their onward paths and are gone at the end.
TEST(PathFigure, MirroredPairHoldsUntilReleased) {
    Machine m;
    for (uint8_t p : {0xD3, 0xD4}) {
        m.record(0xB4, uint8_t(p - 0xD3), p);
        m.set_field(kY, {0x28, 0x00, 0x50}, p);
    }
    const std::vector<uint8_t> pair = {0xD3, 0xD4};
    int n = 0;
    while ((m.field(kSubState, 0xD3) < 1 || m.field(kSubState, 0xD4) < 1) && n++ < 400) m.frame_of(pair);
    ASSERT_EQ(m.field(kSubState, 0xD3), 1);
    EXPECT_EQ(m.wram(1, 0xD34A, 4), (std::vector<uint8_t>{0x00, 0x50, 0x00, 0x28})) << "on the last point";
    EXPECT_EQ(m.wram(1, 0xD44A, 4), (std::vector<uint8_t>{0x00, 0x50, 0x00, 0x78}));
    EXPECT_EQ(m.field(kLocal3C, 0xD3), 0) << "back at the first point";
    n = 0;
    while (m.field(kSubState, 0xD4) < 2 && n++ < 100) m.frame_of(pair);
    EXPECT_EQ(m.field(kSubState, 0xD3), 2);
    EXPECT_EQ(m.byte(kCue) & 1, 1) << "the second arrival raises the signal";
    EXPECT_EQ(m.byte(kArrivals), 0);
    for (int k = 0; k < 100; k++) m.frame_of(pair);
    EXPECT_EQ(m.field(kSubState, 0xD3), 2) << "held";
    m.ram(kCue, {0x00});
    for (int k = 0; k < 39; k++) m.frame_of(pair);
    EXPECT_EQ(m.field(kSubState, 0xD3), 2);
    m.frame_of(pair);
    EXPECT_EQ(m.field(kSubState, 0xD3), 3);
    EXPECT_EQ(m.field(kDirection, 0xD3), 0xFF);
    EXPECT_EQ(m.field(kLocal3E, 0xD3) << 8 | m.field(kLocal3F, 0xD3), 0x72BD) << "path 4";
    EXPECT_EQ(m.field(kLocal3E, 0xD4) << 8 | m.field(kLocal3F, 0xD4), 0x72D1) << "path 5";
    n = 0;
    while (!m.record_free(0xD3) && n++ < 400) m.frame_of(pair);
    EXPECT_TRUE(m.record_free(0xD3));
    for (int k = 0; k < 5; k++) m.frame_of(pair);
    EXPECT_TRUE(m.record_free(0xD4));
}

// A lone figure raises the count to 1 and holds no longer than 40 frames.
TEST(PathFigure, LoneFigureDoesNotWait) {
    Machine m;
    m.record(0xB4, 2);
    m.set_field(kY, {0x00, 0x00, 0x40});
    m.watch("func_25cb");
    int n = 0;
    while (m.field(kSubState) < 1 && n++ < 400) m.frame();
    ASSERT_EQ(m.field(kSubState), 1);
    ASSERT_FALSE(m.calls_of("func_25cb").empty());
    EXPECT_EQ(m.calls_of("func_25cb").back().a, 0) << "sub_id 2 hovers with animation 0";
    while (m.field(kSubState) < 2 && n++ < 400) m.frame();
    ASSERT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.byte(kArrivals), 1);
    EXPECT_EQ(m.byte(kCue), 0);
    m.frames(40);
    EXPECT_EQ(m.field(kSubState), 3);
    n = 0;
    while (m.field(kSubState) == 3 && n++ < 400) m.frame();
    EXPECT_EQ(m.field(kSubState), 4) << "sub_ids 2 and 3 idle at the end";
    EXPECT_EQ(m.byte(kArrivals), 0) << "its own second arrival makes the pair";
    EXPECT_EQ(m.byte(kCue), 0x01);
    // A count above 2 only rises.
    m.ram(kArrivals, {0x05});
    m.ram(kCue, {0x00});
    m.run("func_0a_7126");
    EXPECT_EQ(m.byte(kArrivals), 0x06);
    EXPECT_EQ(m.byte(kCue), 0x00);
}

// Sub_ids 4 and 5 wait for the signal, then fly path 4 two steps a frame;
// sub_id 4 keeps animation 4.
TEST(PathFigure, LatePairWaitsForTheSignal) {
    for (uint8_t sub_id : {4, 5}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0xB4, sub_id);
        m.set_field(kY, {0x50, 0x00, uint8_t(sub_id == 4 ? 0x68 : 0x38)});
        m.frames(30);
        EXPECT_EQ(m.field(kSubState), 0);
        m.ram(kCue, {0x01});
        m.watch("func_25cb");
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        size_t turns = 0;
        int n = 0;
        while (!m.record_free() && n++ < 300) {
            m.frame();
            turns += m.calls_of("func_25cb").size();
        }
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(turns == 0, sub_id == 4) << "sub_id 4 never turns";
    }
}

// The path table and point lists as the scene has them.
TEST(PathFigure, PathData) {
    Machine m;
    const std::vector<std::vector<uint8_t>> paths = {
        {0x22, 0x68, 0x28, 0x80, 0x2E, 0x8A, 0x34, 0x90, 0x3A, 0x8A, 0x40, 0x80, 0x46, 0x68, 0x4A, 0x50, 0x50, 0x28},
        {0x22, 0x38, 0x28, 0x20, 0x2E, 0x16, 0x34, 0x10, 0x3A, 0x16, 0x40, 0x20, 0x46, 0x38, 0x4A, 0x50, 0x50, 0x78},
        {0x01, 0x40, 0x29, 0x18, 0x39, 0x10, 0x45, 0x0C, 0x51, 0x10, 0x61, 0x18, 0x71, 0x28, 0x77, 0x38, 0x79, 0x48,
         0x77, 0x58, 0x71, 0x68, 0x61, 0x78},
        {0x01, 0x60, 0x29, 0x88, 0x39, 0x90, 0x45, 0x94, 0x51, 0x90, 0x61, 0x88, 0x71, 0x78, 0x77, 0x68, 0x79, 0x58,
         0x77, 0x48, 0x71, 0x38, 0x61, 0x28},
        {0x54, 0x18, 0x58, 0x0E, 0x60, 0x08, 0x68, 0x0C, 0x72, 0x18, 0x78, 0x28, 0x80, 0x48, 0x88, 0x68, 0x90, 0x80,
         0xA0, 0xA0},
        {0x54, 0x88, 0x58, 0x92, 0x60, 0x98, 0x68, 0x94, 0x72, 0x88, 0x78, 0x78, 0x80, 0x58, 0x88, 0x38, 0x90, 0x20,
         0xA0, 0x00},
        {0x5D, 0x90, 0x4D, 0x98, 0x39, 0x90, 0x2D, 0x78, 0x29, 0x60},
        {0x5D, 0x10, 0x4D, 0x08, 0x39, 0x10, 0x2D, 0x28, 0x29, 0x40},
    };
    const uint16_t lists[8] = {0x7299, 0x72AB, 0x72E5, 0x72FD, 0x72BD, 0x72D1, 0x7315, 0x731F};
    uint16_t table = m.address("figure_path_table");
    for (int n = 0; n < 8; n++) {
        SCOPED_TRACE(n);
        EXPECT_EQ(m.word(uint16_t(table + 4 * n)), lists[n]);
        EXPECT_EQ(m.read(uint16_t(table + 4 * n + 2)), paths[n].size() / 2 - 1);
        EXPECT_EQ(m.bytes(lists[n], paths[n].size()), paths[n]);
    }
    EXPECT_EQ(m.bytes(m.address("figure_attribute_table"), 8),
              (std::vector<uint8_t>{0x02, 0x01, 0x02, 0x01, 0x00, 0x01, 0x02, 0x01}));
}

// Facing 1 for angles 0-15 and 0 for 16-31; an animation only on a change.
TEST(PathFigure, Facing) {
    struct Case { uint8_t angle, before, after; bool starts; };
    for (const Case& k : std::vector<Case>{{0x00, 0xFF, 1, true}, {0x0F, 0, 1, true}, {0x10, 1, 0, true},
                                           {0x1F, 0xFF, 0, true}, {0x08, 1, 1, false}, {0x18, 0, 0, false}}) {
        SCOPED_TRACE(int(k.angle));
        Machine m;
        m.record(0xB4, 0);
        m.set_field(kDirection, {k.before, k.angle});
        m.watch("func_25cb");
        m.run("func_0a_7220");
        EXPECT_EQ(m.field(kDirection), k.after);
        EXPECT_EQ(m.calls_of("func_25cb").size(), k.starts ? 1u : 0u);
        if (k.starts) { EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.after); }
    }
}

} // namespace

namespace {

constexpr Field kLocal3Cx = Field(0x3C);

// A figure already running: sub_id and sub_state, on list `list` at point
// `index` of `last`, at (y, x); its animation counter 5, z 0x10.
void running(Machine& m, uint8_t sub_id, uint8_t sub_state, uint16_t list, uint8_t index, uint8_t last, uint8_t y,
             uint8_t x) {
    m.record(0xB4, sub_id);
    m.set_field(kState, {0x01, sub_state});
    m.set_field(kYFraction, {0x00, y, 0x00, x});
    m.set_field(kZ, {0x10});
    m.set_field(kSpeed, {0x50});
    m.set_field(kAnimCounter, {0x05});
    m.set_field(kLocal3Cx, {index, last, uint8_t(list >> 8), uint8_t(list)});
}

// Hover, hold and wait bob on every 8th frame and tick their animation;
// hover counts its 40 frames, hold counts only once the signal is down,
// wait goes on when it is up. None of them moves.
TEST(PathFigure, StandingStatesBobAndTick) {
    struct Case {
        const char* what;
        uint8_t sub_id, sub_state, cue, counter2;
        uint8_t sub_state_after, counter2_after;
    } cases[] = {
        {"hover", 3, 1, 0x00, 0x05, 1, 0x04},
        {"hold with the signal up", 0, 2, 0x01, 0x05, 2, 0x05},
        {"hold with the signal down", 1, 2, 0x00, 0x05, 2, 0x04},
        {"wait with the signal down", 4, 0, 0x00, 0x05, 0, 0x05},
        {"wait of sub_id 5", 5, 0, 0x00, 0x05, 0, 0x05},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        running(m, k.sub_id, k.sub_state, 0x7299, 3, 8, 0x40, 0x40);
        m.set_field(kCounter2, {k.counter2});
        m.ram(kCue, {k.cue});
        m.ram(kFrameTick, {0x08});
        m.frame();
        EXPECT_EQ(m.field(kZ), 0x0E) << "the bob's second height, -2";
        EXPECT_EQ(m.field(kAnimCounter), 0x04);
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        EXPECT_EQ(m.field(kCounter2), k.counter2_after);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x4A), 4), (std::vector<uint8_t>{0x00, 0x40, 0x00, 0x40}));
    }
}

// The last frame of each standing state.
TEST(PathFigure, StandingStatesEnd) {
    // Hover's 40th frame: the second arrival raises the signal, and the hold
    // starts on the next frame only (one tick, one bob).
    Machine h;
    running(h, 1, 1, 0x72AB, 0, 8, 0x40, 0x40);
    h.set_field(kCounter2, {0x01});
    h.ram(kArrivals, {0x01});
    h.ram(kFrameTick, {0x08});
    h.frame();
    EXPECT_EQ(h.field(kSubState), 2);
    EXPECT_EQ(h.field(kCounter2), 0x28);
    EXPECT_EQ(h.byte(kArrivals), 0);
    EXPECT_EQ(h.byte(kCue), 0x01);
    EXPECT_EQ(h.field(kAnimCounter), 0x04);
    EXPECT_EQ(h.field(kZ), 0x0E);

    // Hold's 40th frame after the release: the onward path of sub_id + 4.
    Machine o;
    running(o, 1, 2, 0x72AB, 0, 8, 0x40, 0x40);
    o.set_field(kCounter2, {0x01});
    o.set_field(kDirection, {0x01});
    o.frame();
    EXPECT_EQ(o.field(kSubState), 3);
    EXPECT_EQ(o.field(kDirection), 0xFF);
    EXPECT_EQ(o.field(kLocal3E) << 8 | o.field(kLocal3F), 0x72D1) << "path 5";
    EXPECT_EQ(o.field(kLocal3D), 9);

    // Wait with the signal up: no facing, nothing else touched, no step yet.
    Machine w;
    running(w, 4, 0, 0x72BD, 0, 9, 0x40, 0x40);
    w.set_field(kCounter2, {0x33, 0x01, 0x44});
    w.ram(kCue, {0x01});
    w.frame();
    EXPECT_EQ(w.field(kSubState), 1);
    EXPECT_EQ(w.wram(1, uint16_t(kPage << 8 | 0x47), 3), (std::vector<uint8_t>{0x33, 0xFF, 0x44}));
    EXPECT_EQ(w.wram(1, uint16_t(kPage << 8 | 0x4A), 4), (std::vector<uint8_t>{0x00, 0x40, 0x00, 0x40}));
}

// Steps per frame toward a point straight below: one for the outbound and
// the onward flight of sub_ids 0 and 1, two for the onward flight of 2 and
// 3 and for the late pair's flight; each frame ticks the animation, and a
// point not yet reached is not taken.
TEST(PathFigure, StepsPerFrame) {
    struct Case {
        const char* what;
        uint8_t sub_id, sub_state;
        int steps;
    } cases[] = {
        {"outbound, sub_id 3", 3, 0, 1}, {"onward, sub_id 0", 0, 3, 1}, {"onward, sub_id 1", 1, 3, 1},
        {"onward, sub_id 2", 2, 3, 2},   {"fly, sub_id 4", 4, 1, 2},    {"fly, sub_id 5", 5, 1, 2},
    };
    // A list of its own in work RAM: one point, (0x70, 0x40).
    int one = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xC800, {0x70, 0x40, 0x70, 0x40});
        running(m, k.sub_id, k.sub_state, 0xC800, 0, 1, 0x20, 0x40);
        m.set_field(kCounter2, {0x05});
        m.ram(kFrameTick, {0x08});
        m.frame();
        EXPECT_EQ(m.field(kZ), 0x10) << "no bob in flight";
        EXPECT_EQ(m.field(kCounter2), 0x05);
        int moved = (m.field(kY) << 8 | m.field(kYFraction)) - 0x2000;
        if (k.steps == 1) one = moved;
        EXPECT_GT(one, 0);
        EXPECT_EQ(moved, k.steps * one);
        EXPECT_EQ(m.field(kX), 0x40);
        EXPECT_EQ(m.field(kLocal3Cx), 0) << "the point is still ahead";
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        EXPECT_EQ(m.field(kAnimCounter), 0x04);
        EXPECT_FALSE(m.record_free());
    }
}

// A path's last point reached: sub_ids 0, 1 and the late pair are gone and
// count an arrival; 2 and 3 idle, even with no partner to raise the signal.
TEST(PathFigure, PathEnds) {
    struct Case {
        const char* what;
        uint8_t sub_id, sub_state;
        bool gone;
    } cases[] = {
        {"onward, sub_id 0", 0, 3, true}, {"onward, sub_id 2", 2, 3, false}, {"fly, sub_id 4", 4, 1, true},
        {"fly, sub_id 5", 5, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xC800, {0x70, 0x40, 0x71, 0x40});
        running(m, k.sub_id, k.sub_state, 0xC800, 1, 1, 0x71, 0x40);
        m.ram(kArrivals, {0x00});
        m.frame();
        EXPECT_EQ(m.record_free(), k.gone);
        EXPECT_EQ(m.byte(kArrivals), 1);
        EXPECT_EQ(m.byte(kCue), 0x00);
        if (!k.gone) { EXPECT_EQ(m.field(kSubState), 4); }
    }
}

// Sub_ids 6 and 7, and 2 and 3 once idle, only tick their animation.
TEST(PathFigure, IdleFiguresTick) {
    struct Case { uint8_t sub_id, sub_state; };
    for (Case k : {Case{6, 0}, Case{7, 0}, Case{2, 4}, Case{3, 4}}) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.sub_state));
        Machine m;
        running(m, k.sub_id, k.sub_state, 0x7315, 0, 4, 0x40, 0x40);
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), 0x04);
        EXPECT_EQ(m.field(kSubState), k.sub_state);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x4A), 4), (std::vector<uint8_t>{0x00, 0x40, 0x00, 0x40}));
        EXPECT_EQ(m.mapped_bank(), 0x0A);
    }
}

} // namespace

namespace {

// The outbound path's last point: 40 frames of hover, in the pose of the
// sub_id (2 for 0 and 1, then 0 and 1 for 2 and 3).
TEST(PathFigure, OutboundEnds) {
    const uint8_t poses[4] = {2, 2, 0, 1};
    for (uint8_t sub_id = 0; sub_id < 4; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.ram(0xC800, {0x70, 0x40, 0x71, 0x40});
        running(m, sub_id, 0, 0xC800, 1, 1, 0x71, 0x40);
        m.watch("func_25cb");
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter2), 0x28);
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").back().a, poses[sub_id]);
    }
}

// A sub_id without a row of the set-up's jump (rows 0-7; RST 00 drops bit
// 7, the scenes make no other) is deleted in its first frame, no other
// record touched, and counts as arrived, so that the pair's signal comes
// when its partner arrives: the second arrival of the count sets bit 0 of
// the cue byte (its other bits kept), a count above 2 only grows. To the
// jump 0x86 is sub_id 6, a figure that stays.
TEST(PathFigure, SubIdPastTheSetUps) {
    struct Case { uint8_t sub_id, count, cue, count_after, cue_after; };
    for (const Case& k : {Case{8, 0, 0x00, 1, 0x00}, Case{9, 1, 0xE0, 0, 0xE1}, Case{0x7F, 2, 0x00, 3, 0x00},
                          Case{0x88, 1, 0x00, 0, 0x01}, Case{0xFF, 0, 0x80, 1, 0x80}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.ram(kCue, {k.cue});
        m.ram(kArrivals, {k.count});
        m.record(0xB4, k.sub_id);
        m.set_field(kY, {0x28, 0x00, 0x50});
        const auto others = m.other_records();
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_EQ(m.other_records(), others);
        EXPECT_EQ(m.byte(kArrivals), k.count_after);
        EXPECT_EQ(m.byte(kCue), k.cue_after);
    }
    Machine kept;
    kept.record(0xB4, 0x86);
    kept.set_field(kY, {0x28, 0x00, 0x50});
    kept.frame();
    EXPECT_EQ(kept.field(kState), 1);
    EXPECT_EQ(kept.field(kEnabled), 0x81);
}

} // namespace
