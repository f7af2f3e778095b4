// Id 0x7A, the sliding bar: set-up, the item shove over 30 frames toward a
// free column, the path test, the hand shove's hint, the slide back home,
// the slide's markers and the wedged character.
#include "bank09_objects.h"

namespace {

using namespace b09;

// Checks the id 0x7A bar, which waits in state 1 and slides in state 2, by running func_09_4528 a
// frame at a time. While it waits, three counts compete: kCounter for an item shove, kLocal31 for
// a shove by hand and kCounter2 for the return to the home column in kLocal30. The first two start
// at 30 and go back to 30 when their shove is interrupted, and the third starts at 60. Most tests
// call no_push and set_up first, then place the character and read which of the counts moved.
constexpr uint8_t kAnimParam = 0x21;

// Fixture with the bar at y 0x58, x 0x58. It provides six animations, two for each of the three
// sub_ids: number 2 x sub_id slides right and the next one left.
struct Bar : Machine {
    explicit Bar(uint8_t sub_id = 0) {
        set_field(kId, {0x7A, sub_id});
        set_field(kY, {0x58, 0x00, 0x58});
        set_field(Field(0x20), {0x40});     // anim_counter
        ram(0xC680, {0x05, 0x00});          // an item first, not 0x16
        ram(0xD024, {0x80});                // the character collides
        // The slides: three entries with param 0, then the end marker.
        std::vector<uint8_t> slide = {10, 0, 0, 12, 1, 0, 10, 2, 0, 60, 3, 0xFF};
        animations(0x7A, {slide, slide, slide, slide, slide, slide});
    }
    void step() { frame("func_09_4528"); }
    // Call no_push first. The set-up frame already handles shoves, so a pushing character would
    // leave kCounter at 0x1D before the test begins.
    void set_up() {
        step();
        ASSERT_EQ(field(kState), 1);
    }
    // The character against the bar's left side, pushing right, with or
    // without the item used toward it.
    void push_right(bool item) {
        // x 0x4C is 12 pixels left of the bar. 0x08 at 0xCC47 is the push to the right. At 0xCC7F
        // bit 7 marks an item in use and the low bits its direction, 1 for right and 3 for left.
        ram(0xD00B, {0x58, 0x00, 0x4C});
        ram(0xCC47, {0x08});
        ram(0xCC7F, {uint8_t(item ? 0x81 : 0x00)});
    }
    // Puts the character far from the bar, with 0xFF for no direction and no item in use, so none
    // of the shove conditions hold.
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
        m.watch("func_15e9");
        m.step();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        // The half heights are 16, 24 and 32 pixels, which makes bars of two, three and four
        // cells.
        EXPECT_EQ(m.field(kRadiusY), (sub_id + 2) * 8);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kCounter2), 0x3C) << "home: no count";
        // Home is simply the x the bar had at set-up. Tests that change kX afterwards therefore
        // move the bar away from home.
        EXPECT_EQ(m.field(kLocal30), 0x58);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
    }
    // Shoved in its first frame: the set-up's count is the one counted.
    Bar m;
    m.push_right(true);
    m.step();
    EXPECT_EQ(m.field(kCounter), 0x1D);
}

// The column beside the bar, sub_id + 2 cells from its top row down.
TEST(SlidingBar, PathTest) {
    // The top row is (y - 8 x (sub_id + 1)) AND 0xF0. For sub_id 0 at y 0x58 that is 0x50, so rows
    // 0x50 and 0x60 count. At y 0x57 it is 0x4F AND 0xF0 = 0x40, one row higher. The column is the
    // bar's own, 5 at x 0x58, plus or minus one. Value 0x10 has an empty low nibble and leaves the
    // way free.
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
        {"sub_id 2 at y 0x50: top row 0x30", 2, 0x50, 0x08, 0x36, 0x0C, true},
        {"y 0x57: top row 0x40", 0, 0x57, 0x08, 0x46, 0x0C, true},
        {"rows past 0xF0 are no carry", 0, 0xE8, 0x08, 0x46, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bar m(k.sub_id);
        m.set_field(kY, {k.y, 0x00, 0x58});
        m.ram(uint16_t(0xCE00 + k.cell), {k.value});
        m.no_push();
        m.set_up();
        bool right = k.angle == 0x08;
        // The character stands on the side opposite to the shove: 12 pixels left of the bar to
        // send it right, 11 pixels right of it to send it left.
        m.ram(0xD00B, {k.y, 0x00, uint8_t(right ? 0x4C : 0x63)});
        m.ram(0xCC47, {k.angle});
        m.ram(0xCC7F, {uint8_t(right ? 0x81 : 0x83)});
        m.step();
        // One shoved frame is enough to tell the outcome: a free path takes one off the count, a
        // blocked one keeps it full.
        EXPECT_EQ(m.field(kCounter), k.blocked ? 0x1E : 0x1D);
        EXPECT_EQ(m.field(kCounter2), 0x3C);
    }
}

// The column beside x 0x08 to the left is column 0x0F of the same rows.
TEST(SlidingBar, PathColumnWraps) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked);
        Bar m;
        m.set_field(kY, {0x58, 0x00, 0x08});
        // Column 0 minus one must stay in row 0x50 and give cell 0x5F. Subtracting from the whole
        // cell number would give 0x4F instead.
        m.ram(0xCE5F, {uint8_t(blocked ? 0x0F : 0x00)});
        // This cell is filled in both runs. It must not matter, so the free run still has to
        // count.
        m.ram(0xCEFF, {0x0F});
        m.no_push();
        m.set_up();
        m.ram(0xD00B, {0x58, 0x00, 0x13});
        m.ram(0xCC47, {0x18});
        m.ram(0xCC7F, {0x83});
        m.step();
        EXPECT_EQ(m.field(kCounter), blocked ? 0x1E : 0x1D);
    }
}

// 30 frames of item shove slide it; a pause starts the count again.
TEST(SlidingBar, ItemShoveLeft) {
    Bar m(1);
    m.no_push();
    m.set_up();
    m.watch("func_25cb");
    // The character, direction and item are written again before each step, so every frame starts
    // from the same contact whatever the one before did to them.
    for (int i = 0; i < 30; i++) {
        m.ram(0xD00B, {0x58, 0x00, 0x63});
        m.ram(0xCC47, {0x18});
        m.ram(0xCC7F, {0x83});
        m.step();
    }
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x18);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 3) << "2 x sub_id + 1";
}

TEST(SlidingBar, ItemShove) {
    Bar m(1);
    m.no_push();
    m.set_up();
    m.watch("func_25cb");
    // One frame short of the 30, so a count of 1 is left. If the pause did not refill it, the very
    // next shove would start the slide.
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
    // One call after the full second run of 30 frames, with 2 x sub_id for the slide to the right.
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2);
    EXPECT_TRUE(m.byte(0xCCEE) & 0x40);
}

TEST(SlidingBar, BlockedShoveHoldsTheReturn) {
    Bar m;
    m.no_push();
    m.set_up();
    m.set_field(kX, {0x68});                // one cell from home
    // The bar at x 0x68 is in column 6, so the cell to its right in row 0x50 is 0x57.
    m.ram(0xCE57, {0x0F});
    m.set_field(kY, {0x58, 0x00, 0x68});
    m.set_field(kLocal31, {0x05});
    m.watch("func_1256");
    size_t hints = 0;
    // 100 frames are well past the 60 after which an unshoved bar would slide home. kCounter2
    // still stands at 0x3B at the end, so a shove against a blocked path holds the return back
    // even though it moves nothing.
    for (int i = 0; i < 100; i++) {
        m.ram(0xD00B, {0x58, 0x00, 0x5C});
        m.ram(0xCC47, {0x08});
        m.ram(0xCC7F, {0x81});
        m.step();
        hints += m.calls_of("func_1256").size();
    }
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kCounter2), 0x3B);
    // The hand count is refilled from 5, as a blocked item shove is no shove by hand.
    EXPECT_EQ(m.field(kLocal31), 0x1E);
    EXPECT_EQ(hints, 0u);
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
        // Set after the set-up, so home stays 0x58 and the bar is 16 pixels to one side of it.
        m.set_field(kX, {k.x});
        m.watch("func_25cb");
        for (int i = 0; i < 59; i++) m.step();
        EXPECT_EQ(m.field(kState), 1);
        m.step();
        EXPECT_EQ(m.field(kState), 2);
        // Half a pixel in the first frame, either way: 0x68.00 becomes 0x67.80 and 0x48.00 becomes
        // 0x48.80, so the fraction is the same for both directions.
        EXPECT_EQ(m.field(kXFraction), 0x80) << "moves in the same frame";
        EXPECT_EQ(m.field(kAngle), k.angle);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.animation);
    }
}

// Shoving by hand 30 frames shows the hint; item 0x16 held, an item used
// or a jump keep it away.
TEST(SlidingBar, HandShoveHint) {
    // An address of 0 means no change to the plain hand shove. The second pair is for the case
    // where two bytes hold the same value, which a comparison of the two would read as neither
    // being set.
    struct Case {
        const char* what;
        uint16_t at;
        uint8_t value;
        bool hint;
        uint16_t at2 = 0;
        uint8_t value2 = 0;
    } cases[] = {
        {"used the other way while airborne alike", 0xCC7F, 0x83, false, 0xCC77, 0x83},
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
        // A partly used count shows that the refused shove really refills it to 0x1E and does not
        // merely leave it alone.
        if (!k.hint) m.set_field(kLocal31, {0x05});
        size_t hints = 0;
        for (int i = 0; i < 31; i++) {
            m.push_right(false);
            // Written after push_right, which sets 0xCC47 and 0xCC7F itself and would otherwise
            // undo the case's value.
            if (k.at) m.ram(k.at, {k.value});
            if (k.at2) m.ram(k.at2, {k.value2});
            m.step();
            // Calls are added up after every step because the record covers just the latest one.
            // The hint comes on the 30th step, and the 31st must not show it again, so the sum is
            // 1.
            hints += m.calls_of("func_1256").size();
            // After 29 steps the count has gone from 0x1E to 1, one frame before the hint.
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
    // Moving home instead of the bar keeps the character's contact at x 0x58 unchanged while the
    // bar still counts as away.
    m.set_field(kLocal30, {0x68});
    m.set_field(kCounter2, {0x10});
    m.push_right(false);
    m.step();
    EXPECT_EQ(m.field(kLocal31), 0x1D);
    // Unlike the blocked item shove, a shove by hand does not hold the return back. Both counts
    // lose one in the same frame.
    EXPECT_EQ(m.field(kCounter2), 0x0F);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.byte(0xCC47), 0x08);
}

TEST(SlidingBar, SlideMarkers) {
    Bar m;
    // Starts in the middle of a slide without the set-up, so the angle and speed that starting a
    // slide needs are given here.
    m.set_field(kState, {2});
    m.set_field(kAngle, {0x08});
    m.set_field(kSpeed, {0x14});
    m.no_push();
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.field(Field(0x20)), 0x3F) << "the animation ticks";
    // The parameter goes from 0 to 1 in the frame that plays the sound, and a nonzero value keeps
    // the next frame silent. The animation still has most of its 0x40 ticks left, so no new entry
    // overwrites it meanwhile.
    EXPECT_EQ(m.field(Field(kAnimParam)), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x82});
    EXPECT_EQ(m.field(kXFraction), 0x80);
    m.step();
    EXPECT_TRUE(m.sounds().empty());
    // 0xFF is the end marker. It ends the slide, and both counts are filled again from 0 for the
    // next shove and the next return.
    m.set_field(Field(kAnimParam), {0xFF});
    m.set_field(kCounter, {0x00, 0x00});
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kCounter2), 0x3C);
}

TEST(SlidingBar, WedgedCharacterIsCaught) {
    // The low nibble of the walls decides, and only 3 or 0xC catches. 0x53 does because of its low
    // 3, while 0xC5 has the 0xC in its high nibble and 0xFF has neither. The character must also
    // be in state 1.
    struct Case {
        uint8_t walls, state;
        bool caught;
    } cases[] = {{0x53, 1, true}, {0xAC, 1, true}, {0x33, 1, true}, {0xC3, 1, true}, {0xCC, 1, true},
                 {0x3C, 1, true}, {0x33, 2, false}, {0xC5, 1, false}, {0xFF, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.walls) << " " << int(k.state));
        Bar m;
        m.set_field(kState, {2});
        m.set_field(kAngle, {0x08});
        m.set_field(kRadiusY, {16, 6});
        m.ram(0xD00B, {0x58, 0x00, 0x5E});
        m.ram(0xD004, {k.state});
        m.ram(0xD033, {k.walls});
        // The middle byte is the one that turns 0x11, and the byte after it is cleared. The 0x66
        // before it must stay, and the 0x55 tells a clear from a byte that was never written.
        m.ram(0xCC69, {0x66, 0x00, 0x55});
        m.step();
        EXPECT_EQ(m.byte(0xCC6A), k.caught ? 0x11 : 0x00);
        EXPECT_EQ(m.byte(0xCC6B), k.caught ? 0x00 : 0x55);
        EXPECT_EQ(m.byte(0xCC69), 0x66);
        if (k.caught) { EXPECT_EQ(m.byte(0xD00D), 0x5E) << "no push-out"; }
    }
}

TEST(SlidingBar, TextBoxFreezesIt) {
    Bar m;
    m.no_push();
    m.set_up();
    m.set_field(kX, {0x68});
    m.ram(0xCBA0, {0x01});
    // 80 frames would be enough for the return to begin, so a full kCounter2 shows that the open
    // box stops the count itself.
    for (int i = 0; i < 80; i++) m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter2), 0x3C);
}

} // namespace

namespace {

using namespace b09;

// The shove counts only with the standing character pushed out of the
// bar, level with it within radius_y - 2 of its y, pushing right or left.
TEST(SlidingBar, ShoveWindow) {
    // The half height is 16, so the window is 14 pixels either way. 0xF2 and 0xF1 are -14 and -15
    // as signed bytes. Flag 0x40 in place of 0x80 shows that only bit 7 means contact.
    struct Case {
        const char* what;
        uint8_t dy, flags, state, angle;
        bool counts;
    } cases[] = {
        {"level", 0x00, 0x80, 1, 0x08, true},     {"14 below", 0x0E, 0x80, 1, 0x08, true},
        {"15 below", 0x0F, 0x80, 1, 0x08, false}, {"14 above", 0xF2, 0x80, 1, 0x08, true},
        {"15 above", 0xF1, 0x80, 1, 0x08, false}, {"no contact", 0x00, 0x40, 1, 0x08, false},
        {"walking", 0x00, 0x80, 8, 0x08, false},  {"state 0", 0x00, 0x80, 0, 0x08, false},
        {"pushing up", 0x00, 0x80, 1, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Bar m;
        m.no_push();
        m.set_up();
        m.ram(0xD00B, {uint8_t(0x58 + k.dy), 0x00, 0x4C});
        m.ram(0xD004, {k.state});
        m.ram(0xD024, {k.flags});
        m.ram(0xCC47, {k.angle});
        m.ram(0xCC7F, {0x81});
        m.set_field(kRadiusY, {16, 6});
        m.set_field(kLocal31, {0x05});
        m.ram(0xD026, {0x10, 0x06});
        m.watch("func_1256");
        // Copied after all the preparation and just before the step. Only the two counts are then
        // changed in the copy, so any other byte the bar writes makes the comparison fail.
        std::vector<uint8_t> record = m.wram(1, kRecord, 0x40);
        m.step();
        record[kCounter] = k.counts ? 0x1D : 0x1E;
        record[kLocal31] = k.counts ? 0x05 : 0x1E;
        EXPECT_EQ(m.wram(1, kRecord, 0x40), record) << "nothing else of the bar changes";
        EXPECT_EQ(m.field(kCounter), k.counts ? 0x1D : 0x1E);
        EXPECT_EQ(m.field(kLocal31), k.counts ? 0x05 : 0x1E) << "the item shove leaves the hand count";
        EXPECT_TRUE(m.calls_of("func_1256").empty());
    }
}

// Not wedged: pushed out, and pushed along when in the bar's way.
TEST(SlidingBar, PushesTheCharacterAlong) {
    // The character is pushed along only when the bar moves toward its side and the walls value
    // fits: 0x01 goes with a move to the right, 0x04 with one to the left. With dx 0 the angle is
    // 0x10, which counts as left, while 0x0F is still right. None of the walls values has a low
    // nibble of 3 or 0xC, so the character is never caught here.
    struct Case {
        uint8_t walls, angle;
        bool along;
        int dy = 0, dx = 6; // from the bar; the angle toward it picks the side
        bool solid = true;  // else no push-out (solid_contact_disable)
        uint8_t state = 1;  // the character's; walking is not pushed out
    } cases[] = {{0x01, 0x08, true, 0, 6, false, 8},{0x01, 0x08, true}, {0x01, 0x18, false}, {0x00, 0x08, false},
                 {0x01, 0x08, true, 2, 1, false},  // angle 0x0C: right
                 {0x01, 0x08, true, 8, 3, false},  // angle 0x0F: right
                 {0x04, 0x18, true, 8, 0, false},  // angle 0x10: left
                 {0x04, 0x08, false, 8, 0, false},
                 {0x04, 0x18, true, 2, -1, false}}; // below-left
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.walls) << " " << int(k.angle) << " " << k.dy << " " << k.dx);
        Bar m;
        m.set_field(kState, {2});
        m.set_field(kAngle, {k.angle});
        m.set_field(kSpeed, {0x14});
        m.set_field(kRadiusY, {16, 6});
        m.ram(0xD00B, {uint8_t(0x58 + k.dy), 0x00, uint8_t(0x58 + k.dx)});
        m.ram(0xD033, {k.walls});
        // With the push-out off the character keeps the exact offset of the case, which the angles
        // near 0x10 depend on.
        if (!k.solid) m.ram(0xCCA6, {0x01});
        m.ram(0xD004, {k.state});
        m.watch("func_22d9");
        m.step();
        if (k.solid) { EXPECT_NE(m.byte(0xD00D), uint8_t(0x58 + k.dx)) << "pushed out first"; }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.word(kRecord + 0x18), 0x0000) << "no script";
        ASSERT_EQ(m.calls_of("func_22d9").size(), k.along ? 1u : 0u);
        if (k.along) {
            EXPECT_EQ(m.calls_of("func_22d9").back().c, k.angle);
            // The speed handed over is 0x28, twice the bar's own 0x14, in the bar's direction.
            EXPECT_EQ(m.calls_of("func_22d9").back().b, 0x28);
        }
    }
}

} // namespace
