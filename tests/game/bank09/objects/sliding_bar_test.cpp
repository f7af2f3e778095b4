// Id 0x7A, the sliding bar: set-up, the item shove over 30 frames toward a
// free column, the path test, the hand shove's hint, the slide back home,
// the slide's markers and the wedged character.
#include "bank09_objects.h"

namespace {

using namespace b09;

constexpr uint8_t kAnimParam = 0x21;

struct Bar : Machine {
    explicit Bar(uint8_t sub_id = 0) {
        set_field(kId, {0x7A, sub_id});
        set_field(kY, {0x58, 0x00, 0x58});
        set_field(Field(0x20), {0x40});     // anim_counter
        ram(0xC680, {0x00, 0x00});
        ram(0xD024, {0x80});                // the character collides
        // The slides: three entries with param 0, then the end marker.
        std::vector<uint8_t> slide = {10, 0, 0, 12, 1, 0, 10, 2, 0, 60, 3, 0xFF};
        animations(0x7A, {slide, slide, slide, slide, slide, slide});
    }
    void step() { frame("func_09_4528"); }
    void set_up() {
        step();
        ASSERT_EQ(field(kState), 1);
    }
    // The character against the bar's left side, pushing right, with or
    // without the item used toward it.
    void push_right(bool item) {
        ram(0xD00B, {0x58, 0x00, 0x4C});
        ram(0xCC47, {0x08});
        ram(0xCC7F, {uint8_t(item ? 0x81 : 0x00)});
    }
    void no_push() {
        ram(0xD00B, {0x20, 0x00, 0x20});
        ram(0xCC47, {0xFF});
        ram(0xCC7F, {0x00});
    }
};

TEST(SlidingBar, SetUp) {
    for (uint8_t sub_id = 0; sub_id < 3; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Bar m(sub_id);
        m.no_push();
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusY), (sub_id + 2) * 8);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kCounter2), 0x3C) << "home: no count";
        EXPECT_EQ(m.field(kLocal30), 0x58);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
    }
}

// The column beside the bar, sub_id + 2 cells from its top row down.
TEST(SlidingBar, PathTest) {
    struct Case {
        const char* what;
        uint8_t sub_id, y, angle, cell, value;
        bool blocked;
    } cases[] = {
        {"free", 0, 0x58, 0x08, 0x46, 0x00, false},
        {"right column, top cell", 0, 0x58, 0x08, 0x56, 0x0F, true},
        {"right column, bottom cell", 0, 0x58, 0x08, 0x66, 0x01, true},
        {"a shape byte does not block", 0, 0x58, 0x08, 0x66, 0x10, false},
        {"above the bar", 0, 0x58, 0x08, 0x46, 0x0F, false},
        {"below the bar", 0, 0x58, 0x08, 0x76, 0x0F, false},
        {"left column", 0, 0x58, 0x18, 0x54, 0x03, true},
        {"left, the right column blocked", 0, 0x58, 0x18, 0x56, 0x03, false},
        {"sub_id 2, top row (y - 24) AND 0xF0", 2, 0x58, 0x08, 0x46, 0x0C, true},
        {"sub_id 2, its fourth cell", 2, 0x58, 0x08, 0x76, 0x0C, true},
        {"sub_id 2, a fifth cell", 2, 0x58, 0x08, 0x86, 0x0C, false},
        {"sub_id 1, three cells", 1, 0x58, 0x08, 0x66, 0x0C, true},
        {"sub_id 1, above its top", 1, 0x58, 0x08, 0x36, 0x0C, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bar m(k.sub_id);
        m.set_field(kY, {k.y, 0x00, 0x58});
        m.ram(uint16_t(0xCE00 + k.cell), {k.value});
        m.no_push();
        m.set_up();
        bool right = k.angle == 0x08;
        m.ram(0xD00B, {k.y, 0x00, uint8_t(right ? 0x4C : 0x63)});
        m.ram(0xCC47, {k.angle});
        m.ram(0xCC7F, {uint8_t(right ? 0x81 : 0x83)});
        m.step();
        EXPECT_EQ(m.field(kCounter), k.blocked ? 0x1E : 0x1D);
        EXPECT_EQ(m.field(kCounter2), 0x3C);
    }
}

// 30 frames of item shove slide it; a pause starts the count again.
TEST(SlidingBar, ItemShove) {
    Bar m(1);
    m.no_push();
    m.set_up();
    m.watch("func_25cb");
    for (int i = 0; i < 29; i++) {
        m.push_right(true);
        m.step();
    }
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.byte(0xCC81), 1);
    m.no_push();
    m.step();
    EXPECT_EQ(m.field(kCounter), 0x1E) << "a pause starts again";
    for (int i = 0; i < 30; i++) {
        m.push_right(true);
        m.step();
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x08);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2);
    EXPECT_TRUE(m.byte(0xCCEE) & 0x40);
}

TEST(SlidingBar, BlockedShoveHoldsTheReturn) {
    Bar m;
    m.no_push();
    m.set_up();
    m.set_field(kX, {0x68});                // one cell from home
    m.ram(0xCE57, {0x0F});
    m.set_field(kY, {0x58, 0x00, 0x68});
    for (int i = 0; i < 100; i++) {
        m.ram(0xD00B, {0x58, 0x00, 0x5C});
        m.ram(0xCC47, {0x08});
        m.ram(0xCC7F, {0x81});
        m.step();
    }
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kCounter2), 0x3B);
}

// Away from home, 60 frames without a shove slide it back.
TEST(SlidingBar, SlidesHome) {
    struct Case {
        uint8_t x, angle, animation;
    } cases[] = {{0x68, 0x18, 1}, {0x48, 0x08, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.x));
        Bar m;
        m.no_push();
        m.set_up();
        m.set_field(kX, {k.x});
        m.watch("func_25cb");
        for (int i = 0; i < 59; i++) m.step();
        EXPECT_EQ(m.field(kState), 1);
        m.step();
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kAngle), k.angle);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.animation);
    }
}

// Shoving by hand 30 frames shows the hint; item 0x16 held, an item used
// or a jump keep it away.
TEST(SlidingBar, HandShoveHint) {
    struct Case {
        const char* what;
        uint16_t at;
        uint8_t value;
        bool hint;
    } cases[] = {
        {"by hand", 0, 0, true},
        {"item 0x16 first", 0xC680, 0x16, false},
        {"item 0x16 second", 0xC681, 0x16, false},
        {"airborne", 0xCC77, 0x01, false},
        {"an item used the other way", 0xCC7F, 0x83, false},
        {"pushing up", 0xCC47, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bar m;
        m.no_push();
        m.set_up();
        m.watch("func_1256");
        size_t hints = 0;
        for (int i = 0; i < 31; i++) {
            m.push_right(false);
            if (k.at) m.ram(k.at, {k.value});
            m.step();
            hints += m.calls_of("func_1256").size();
            if (i == 28) { EXPECT_EQ(m.field(kLocal31), k.hint ? 1 : 0x1E); }
        }
        EXPECT_EQ(hints, k.hint ? 1u : 0u);
        EXPECT_EQ(m.field(kState), 1);
    }
}

// Shoved by hand away from its home, the way back still counts down.
TEST(SlidingBar, HandShoveAwayFromHome) {
    Bar m;
    m.no_push();
    m.set_up();
    m.set_field(kLocal30, {0x68});
    m.set_field(kCounter2, {0x10});
    m.push_right(false);
    m.step();
    EXPECT_EQ(m.field(kLocal31), 0x1D);
    EXPECT_EQ(m.field(kCounter2), 0x0F);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.byte(0xCC47), 0x08);
}

TEST(SlidingBar, SlideMarkers) {
    Bar m;
    m.set_field(kState, {2});
    m.set_field(kAngle, {0x08});
    m.set_field(kSpeed, {0x14});
    m.no_push();
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.field(Field(kAnimParam)), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x82});
    EXPECT_EQ(m.field(kXFraction), 0x80);
    m.step();
    EXPECT_TRUE(m.sounds().empty());
    m.set_field(Field(kAnimParam), {0xFF});
    m.set_field(kCounter, {0x00, 0x00});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kCounter2), 0x3C);
}

TEST(SlidingBar, WedgedCharacterIsCaught) {
    for (uint8_t walls : {uint8_t(0x33), uint8_t(0x3C), uint8_t(0x53)}) {
        SCOPED_TRACE(int(walls));
        Bar m;
        m.set_field(kState, {2});
        m.set_field(kAngle, {0x08});
        m.set_field(kRadiusY, {16, 6});
        m.ram(0xD00B, {0x58, 0x00, 0x5E});
        m.ram(0xD033, {walls});
        m.step();
        EXPECT_EQ(m.byte(0xCC6A), 0x11);
        EXPECT_EQ(m.byte(0xCC6B), 0x00);
        EXPECT_EQ(m.byte(0xD00D), 0x5E) << "no push-out";
    }
}

TEST(SlidingBar, TextBoxFreezesIt) {
    Bar m;
    m.no_push();
    m.set_up();
    m.set_field(kX, {0x68});
    m.ram(0xCBA0, {0x01});
    for (int i = 0; i < 80; i++) m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter2), 0x3C);
}

} // namespace

namespace {

using namespace b09;

// The shove counts only with the character level with the bar, within
// radius_y - 2 of its y.
TEST(SlidingBar, ShoveWindow) {
    struct Case {
        uint8_t dy;
        bool counts;
    } cases[] = {{0x00, true}, {0x0E, true}, {0x0F, false}, {0xF2, true}, {0xF1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.dy));
        Bar m;
        m.no_push();
        m.set_up();
        m.ram(0xD00B, {uint8_t(0x58 + k.dy), 0x00, 0x4C});
        m.ram(0xCC47, {0x08});
        m.ram(0xCC7F, {0x81});
        m.set_field(kRadiusY, {16, 6});
        m.ram(0xD026, {0x10, 0x06});
        m.step();
        EXPECT_EQ(m.field(kCounter), k.counts ? 0x1D : 0x1E);
    }
}

// Not wedged: pushed out, and pushed along when in the bar's way.
TEST(SlidingBar, PushesTheCharacterAlong) {
    struct Case {
        uint8_t walls, angle;
        bool along;
    } cases[] = {{0x01, 0x08, true}, {0x01, 0x18, false}, {0x00, 0x08, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.walls) * 100 + k.angle);
        Bar m;
        m.set_field(kState, {2});
        m.set_field(kAngle, {k.angle});
        m.set_field(kSpeed, {0x14});
        m.set_field(kRadiusY, {16, 6});
        m.ram(0xD00B, {0x58, 0x00, 0x5E});
        m.ram(0xD033, {k.walls});
        m.watch("func_22d9");
        m.step();
        ASSERT_EQ(m.calls_of("func_22d9").size(), k.along ? 1u : 0u);
        if (k.along) {
            EXPECT_EQ(m.calls_of("func_22d9").back().c, 0x08);
            EXPECT_EQ(m.calls_of("func_22d9").back().b, 0x28);
        }
    }
}

} // namespace
