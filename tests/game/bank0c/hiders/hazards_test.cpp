// Ids 0x29 (the leaping hazard and its trail) and 0x2A (the slider that
// turns at walls), which no hit, knock-back or defeat stops.
#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kLeaper = 0x62A4, kSlider = 0x639E;

struct Leaper : Machine {
    Leaper() {
        animations(0x29);
        field(kCollisionFlags, 0x29);
        place(0x90, 0x50);
    }
    int effects() const {
        int n = 0;
        for (uint8_t p : pages_of(0x40)) n += read(uint16_t(p << 8 | 0x41)) == 0x04;
        return n;
    }
    std::vector<uint8_t> trails() const {
        std::vector<uint8_t> out;
        for (uint8_t p : pages_of(0x80))
            if (at(p, kId) == 0x29 && at(p, kSubId) == 1) out.push_back(p);
        return out;
    }
};

// It waits for the character's x alone, within 48 pixels either side.
TEST(LeapingHazard, WaitsForTheCharacter) {
    struct Case {
        uint8_t px, py;
        bool leaps;
    };
    for (const Case& k : {Case{0x50 + 48, 0x10, true}, Case{0x50 - 48, 0xF0, true}, Case{0x50 + 49, 0x90, false},
                          Case{0x50 - 49, 0x90, false}}) {
        SCOPED_TRACE(int(k.px));
        Leaper m;
        ASSERT_TRUE(m.frame(kLeaper).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0xC6) << "the low byte of the state-0 routine";
        m.write(kPlayerY, {k.py, k.px});
        ASSERT_TRUE(m.frame(kLeaper).ok);
        EXPECT_EQ(m.field(kState), k.leaps ? 9 : 8);
        EXPECT_EQ(m.effects(), k.leaps ? 1 : 0);
        if (!k.leaps) continue;
        EXPECT_EQ(m.field(kLocal31), 0x90);
        EXPECT_EQ(m.field(kLocal30), 2);
        EXPECT_EQ(m.field(kAnimParam), 0x42);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFBC0);
        EXPECT_EQ(m.field(kCollisionFlags), 0xA9);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
    Leaper full;  // no effect record: the test runs again next frame
    for (int p = 0xD2; p <= 0xDF; p++) full.write(uint16_t(p << 8 | 0x40), {1});
    ASSERT_TRUE(full.frame(kLeaper).ok);
    full.write(kPlayerY, {0x90, 0x50});
    ASSERT_TRUE(full.frame(kLeaper).ok);
    EXPECT_EQ(full.field(kState), 8);
}

// A leap from the home row rises 85 pixels and ends in its 79th frame,
// with trails in frames 16, 32, at the top (39), 57 and 73; then the
// second effect and a hidden wait, after which the next leap trails at once.
TEST(LeapingHazard, Leap) {
    Leaper m;
    ASSERT_TRUE(m.frame(kLeaper).ok);
    m.write(kPlayerY, {0x90, 0x50});
    ASSERT_TRUE(m.frame(kLeaper).ok);
    std::vector<int> trail_frames;
    size_t trails = 0;
    uint8_t top = 0x90;
    int frames = 0, top_frame = -1;
    // The return's draw picks the wait: the generator set before the last
    // frame so that it gives index 1.
    uint16_t seed = 1;
    while ((Random{seed}.step() & 3) != 1) seed++;
    while (m.field(kState) == 9 && frames < 100) {
        if (frames == 78) m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        ASSERT_TRUE(m.frame(kLeaper).ok);
        frames++;
        if (m.trails().size() > trails) {
            trails = m.trails().size();
            trail_frames.push_back(frames);
        }
        if (top_frame < 0 && m.field(kLocal30) == 0) top_frame = frames;
        if (m.field(kY) < top) top = m.field(kY);
    }
    EXPECT_EQ(frames, 79);
    EXPECT_EQ(top_frame, 39);
    EXPECT_EQ(0x90 - top, 85);
    EXPECT_EQ(trail_frames, (std::vector<int>{16, 32, 39, 57, 73}));
    EXPECT_EQ(m.field(kY), 0x90);
    EXPECT_EQ(m.field(kYFraction), 0);
    EXPECT_EQ(m.field(kState), 11) << "the return effect ran in the same frame";
    EXPECT_EQ(m.effects(), 2);
    EXPECT_EQ(m.field(kCollisionFlags), 0x29);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    const uint8_t wait = m.field(kCounter);
    EXPECT_EQ(wait, 0x50);
    m.write(kPlayerY, {0x10, 0xF0});  // far: no matter now
    const int hidden = m.frames_until(kLeaper, [&] { return m.field(kState) == 9; }, 100);
    EXPECT_EQ(hidden, wait);
    const size_t before = m.trails().size();
    ASSERT_TRUE(m.frame(kLeaper).ok);
    EXPECT_EQ(m.trails().size(), before + 1) << "counter 1 at the start";
}

// States 1-7 do nothing, to this record or the next page's.
TEST(LeapingHazard, IdleStates) {
    for (uint8_t state = 1; state < 8; state++) {
        Leaper m;
        m.field(kState, state);
        m.write(kPlayerY, {0x90, 0x50});
        const auto before = m.bytes(kRecord, 0x40);
        const auto next = m.bytes(uint16_t(kRecord + 0x100), 0x40);
        ASSERT_TRUE(m.frame(kLeaper).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
        EXPECT_EQ(m.bytes(uint16_t(kRecord + 0x100), 0x40), next) << int(state);
    }
}

// A trail takes the leaper's animation + 1 and blinks, hides or goes by its
// animation's parameters; statuses 3-5 change nothing.
TEST(LeapingHazard, Trail) {
    Leaper m;
    m.animations(0x29, {{}, {}, {}, {1, 0, 0x30, 1, 0, 0x07, 1, 0, 0x00, 1, 0, 0xFF}});
    m.at(0xD6, kLocal30, {2});
    m.field(kSubId, 1);
    m.field(kRelated, {0x80, 0xD6});
    ASSERT_TRUE(m.frame(kLeaper).ok);
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.field(kAnimParam), 0x30) << "animation 3";
    const uint8_t seen[] = {0x03, 0x83};  // hidden, then a blink
    for (uint8_t d : seen) {
        ASSERT_TRUE(m.frame(kLeaper, 4).ok);
        EXPECT_EQ(m.field(kDrawFlags), d);
    }
    ASSERT_TRUE(m.frame(kLeaper, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
}

// --- id 0x2A -------------------------------------------------------------

struct Slider : Machine {
    explicit Slider(uint8_t sub_id) {
        animations(0x2A);
        field(kSubId, sub_id);
        place(0x50, 0x50);
        // Sub_id 1's dispatch runs in the interpreter.
        allow_fallback(0x0C, 0x63CA, 0x63CD);
    }
    void wall(uint8_t cell) { write(uint16_t(kCollisionMap + cell), {0x01}); }
};

TEST(WallTurningSlider, FirstFrameAndStatuses) {
    for (uint8_t status : {0, 3, 4, 5}) {
        SCOPED_TRACE(int(status));
        Slider m(1);
        ASSERT_TRUE(m.frame(kSlider, status).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0xC2) << "the low byte of the state-0 routine";
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        ASSERT_TRUE(m.frame(kSlider, status).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        ASSERT_TRUE(m.frame(kSlider, status).ok);
        EXPECT_EQ(m.field16(kYFraction), 0x5000 - 0x80) << "up, half a pixel";
    }
    Slider f(1);
    f.field(kState, 9);
    f.field(kSpeed, 0x14);
    ASSERT_TRUE(f.frame(kSlider, 2).ok);
    EXPECT_EQ(f.field16(kYFraction), 0x5000);
    Slider still(0);
    ASSERT_TRUE(still.frame(kSlider).ok);
    for (int i = 0; i < 5; i++) ASSERT_TRUE(still.frame(kSlider).ok);
    EXPECT_EQ(still.field(kState), 8);
    EXPECT_EQ(still.field16(kYFraction), 0x5000);
    Slider held(2);
    held.field(kState, 3);
    ASSERT_TRUE(held.frame(kSlider).ok);
    EXPECT_EQ(held.field(kState), 3);
}

// Sub_id 1 leaves clockwise from the first blocked way among its own, right
// and down; left is never tested.
TEST(WallTurningSlider, StartingDirection) {
    struct Case {
        const char* what;
        std::vector<uint8_t> walls;
        uint8_t angle;
    };
    // From (0x50, 0x50): up probes cell 0x34/0x35, right 0x46/0x56,
    // down 0x64/0x65, left 0x43/0x53.
    const Case cases[] = {
        {"nothing blocked", {}, 0x00},
        {"up blocked", {0x34}, 0x08},
        {"right blocked", {0x56}, 0x10},
        {"down blocked", {0x65}, 0x18},
        {"only left blocked", {0x43}, 0x00},
        {"up and right", {0x35, 0x46}, 0x08},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slider m(1);
        for (uint8_t c : k.walls) m.wall(c);
        m.field(kState, 8);
        ASSERT_TRUE(m.frame(kSlider).ok);
        EXPECT_EQ(m.field(kAngle), k.angle);
    }
}

// Boxed in, sub_id 1 turns clockwise once every 17 frames without moving.
TEST(WallTurningSlider, BoxedIn) {
    Slider m(1);
    for (uint8_t c : {0x34, 0x35, 0x46, 0x56, 0x64, 0x65, 0x43, 0x53}) m.wall(c);
    m.field(kState, 9);
    m.field(kSpeed, 0x14);
    std::vector<int> turns;
    uint8_t angle = 0;
    for (int f = 1; f <= 17 * 4; f++) {
        ASSERT_TRUE(m.frame(kSlider).ok);
        if (m.field(kAngle) != angle) {
            angle = m.field(kAngle);
            turns.push_back(f);
        }
    }
    EXPECT_EQ(turns, (std::vector<int>{17, 34, 51, 68}));
    EXPECT_EQ(angle, 0x00);
    EXPECT_EQ(m.field16(kYFraction), 0x5000);
    EXPECT_EQ(m.field16(kXFraction), 0x5000);
}

// Sub_id 2 speeds up: 12 frames at 1, 16 at 1.5, 16 at 2, then 2.5 pixels;
// at a wall it snaps to the grid, waits 16 frames and turns right, else
// left, else back; after a turn the run starts from a crawl.
TEST(WallTurningSlider, SpeedUpSnapAndTurn) {
    Slider m(2);
    m.field(kState, 8);
    m.place(0xA0, 0x50);
    ASSERT_TRUE(m.frame(kSlider).ok);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    std::vector<int> steps;
    uint16_t y = m.field16(kYFraction);
    for (int f = 0; f < 50; f++) {
        ASSERT_TRUE(m.frame(kSlider).ok);
        steps.push_back(y - m.field16(kYFraction));
        y = m.field16(kYFraction);
    }
    for (int f = 0; f < 50; f++) {
        const int want = f < 12 ? 0x100 : f < 28 ? 0x180 : f < 44 ? 0x200 : 0x280;
        EXPECT_EQ(steps[f], want) << f;
    }
    struct Case {
        const char* what;
        uint8_t sub_id, angle;
        std::vector<uint8_t> walls;
        uint8_t turned;
    };
    // Moving up at (0x52, 0x4E) into cell 0x44, snapped to (0x50, 0x50),
    // where its ways are right 0x46/0x56 and left 0x43/0x53.
    const Case cases[] = {
        {"sub_id 2: right", 2, 0x00, {0x44}, 0x08},
        {"sub_id 2: right blocked, left", 2, 0x00, {0x44, 0x46}, 0x18},
        {"sub_id 2: both blocked, back", 2, 0x00, {0x44, 0x46, 0x53}, 0x10},
        {"sub_id 3: left", 3, 0x00, {0x44}, 0x18},
        {"sub_id 3: left blocked, right", 3, 0x00, {0x44, 0x43}, 0x08},
        {"sub_id 3: both blocked, back", 3, 0x00, {0x44, 0x43, 0x56}, 0x10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Slider s(k.sub_id);
        for (uint8_t c : k.walls) s.wall(c);
        s.field(kState, 9);
        s.field(kAngle, k.angle);
        s.field(kCounter, 0x21);
        s.field(kYFraction, {0x33, 0x52, 0x44, 0x4E});
        ASSERT_TRUE(s.frame(kSlider).ok);
        EXPECT_EQ(s.field(kState), 10);
        EXPECT_EQ(s.field(kSpeed), 0x3C) << "the speed-up step ran first";
        EXPECT_EQ(s.bytes(kRecord + kYFraction, 4), (std::vector<uint8_t>{0x33, 0x50, 0x44, 0x50}));
        EXPECT_EQ(s.field(kCounter), 0x10);
        const int stop = s.frames_until(kSlider, [&] { return s.field(kState) == 9; }, 40);
        EXPECT_EQ(stop, 0x10);
        EXPECT_EQ(s.field(kAngle), k.turned);
        EXPECT_EQ(s.field(kCounter), 0x5A);
        ASSERT_TRUE(s.frame(kSlider).ok);
        EXPECT_EQ(s.field(kSpeed), 0x05) << "a crawl";
    }
    // Six pixels into a cell, the snap goes on to the next grid line.
    Slider d(2);
    for (uint8_t c : {0x63, 0x64, 0x65}) d.wall(c);
    d.field(kState, 9);
    d.field(kAngle, 0x10);
    d.field(kCounter, 0x21);
    d.field(kYFraction, {0x33, 0x56, 0x44, 0x4E});
    ASSERT_TRUE(d.frame(kSlider).ok);
    EXPECT_EQ(d.field(kState), 10);
    EXPECT_EQ(d.bytes(kRecord + kYFraction, 4), (std::vector<uint8_t>{0x33, 0x58, 0x44, 0x50}));
    Slider three(3);
    three.field(kState, 8);
    ASSERT_TRUE(three.frame(kSlider).ok);
    EXPECT_EQ(three.field(kAngle), 0x10);
    EXPECT_EQ(three.field(kCounter), 0x5A);
}

// The way-ahead test reads the first point, the second only when the first
// is free; it hands back E at the angle and D as it was. One probe point
// leaves E at its cell and HL past its pair.
TEST(WallTurningSlider, WayAheadTest) {
    struct Case {
        uint8_t angle, wall;
        bool free;
    };
    const Case cases[] = {
        {0x00, 0x00, true}, {0x00, 0x34, false}, {0x00, 0x35, false}, {0x08, 0x46, false}, {0x08, 0x56, false},
        {0x10, 0x64, false}, {0x10, 0x65, false}, {0x18, 0x43, false}, {0x18, 0x53, false}, {0x18, 0x46, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.angle) << " " << int(k.wall));
        Slider m(2);
        if (k.wall) m.wall(k.wall);
        m.field(kAngle, k.angle);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0c_64bf")).ok);
        EXPECT_EQ(m.zf(), k.free);
        EXPECT_EQ(m.de(), kPage << 8 | 0x89);
    }
    Slider p(2);
    p.write(kCollisionMap + 0x6A, {0x21});
    p.regs(0, 0x70, 0x90, 0xCE, 0, 0x64, 0xEC + 4);  // the pair (-8, +16)
    ASSERT_TRUE(p.call(p.address("func_0c_64dc")).ok);
    EXPECT_EQ(p.a(), 0x21);
    EXPECT_FALSE(p.zf());
    EXPECT_EQ(p.de(), 0xCE6A) << "(0x70 - 8) AND 0xF0 OR (0x90 + 16) >> 4";
    EXPECT_EQ(p.hl(), 0x64EC + 6);
}

} // namespace
