// Ids 0x0E and 0x2B, the indestructible traps: statuses that change
// nothing, the line-up and path tests, the slider's creep and slide, the
// darters' turn at the middle line or a wall, and the circlers.
#include "shooters.h"

namespace {

using sh::Scene;

// Both routines are called on their own through Trap::test, outside a whole frame. kLineUp takes
// the band in B, answers in the carry flag and writes the new angle to the record when lined up.
// kPathTest reads the record's angle and answers in the zero flag, set when the way is clear.
constexpr uint16_t kLineUp = 0x4DF7, kPathTest = 0x4D94;

// One trap in a scene, with helpers to place the character and walls. The three animations hold
// their first frame for 8, 6 and 4 ticks, so the animation counter alone tells which one has just
// started: 6 means animation 1 and 4 means animation 2. Changing these lengths breaks the tests
// that read the counter that way.
struct Trap : Scene {
    explicit Trap(uint8_t sub_id, uint8_t id = 0x0E) : Scene(id, sub_id) {
        animations(id, {{{8, 0, 0}}, {{6, 2, 0}}, {{4, 4, 0}}});
        field(sh::kCollisionFlags, uint8_t(0x80 | id));
        field(sh::kHealth, 0x7F);
        // The calls have to be watched before the frame runs, since sound() reads them from this
        // log.
        watch("func_0c74");
    }
    void character(uint8_t y, uint8_t x) {
        write(sh::kPlayerY, {y});
        write(sh::kPlayerX, {x});
    }
    // A cell number packs the row in its high nibble and the column in its low one, 16 pixels each
    // way. Pixel y 0x58, x 0x90 lies in cell 0x59.
    void wall(uint8_t cell) { write(uint16_t(sh::kCollisionMap + cell), {0x0F}); }
    // A room walled all round.
    void walled() {
        // Eleven rows of sixteen cells. With the border filled, the free room spans x 0x10 to 0xEF
        // and y 0x10 to 0x9F, which is where the limits checked at walls come from.
        std::vector<uint8_t> cells(0xB0, 0);
        for (int i = 0; i < 0xB0; i++)
            if (i < 0x10 || i >= 0xA0 || (i & 0x0F) == 0 || (i & 0x0F) == 0x0F) cells[size_t(i)] = 0x0F;
        write(sh::kCollisionMap, cells);
    }
    // Gives A of the latest watched call, or 0 when there was none, so a test can't use it to tell
    // silence from a call with 0.
    uint8_t sound() const {
        auto c = calls_of("func_0c74");
        return c.empty() ? 0 : c.back().a;
    }
    // Calls one routine with D holding the record's page and a fresh stack. The carry can be set
    // on entry so that a test can show the result doesn't depend on it.
    gbx::Result test(uint16_t entry, uint8_t b = 0, bool carry = false) {
        sp(sh::kStack);
        regs(0, b, 0, sh::kPage, 0, 0, 0);
        flags(false, false, false, carry);
        return call(entry);
    }
};

// Uses sub_id 4, a circler, because it moves without needing the character near: a frame that ran
// shows in both the animation counter and the angle. Of the statuses tried, the freeze alone stops
// it.
TEST(IndestructibleTraps, StatusesChangeNothing) {
    struct Case {
        const char* what;
        uint8_t freeze, result, knockback, health;
        bool runs;
    } cases[] = {
        {"run", 0, 0, 0, 0x7F, true},          {"frozen", 0x10, 0, 0, 0x7F, false},
        {"hit", 0, 0x80, 0, 0x7F, true},       {"knocked back", 0, 0, 0x04, 0x7F, true},
        {"health 0", 0, 0, 0, 0, true},
    };
    for (uint8_t id : {0x0E, 0x2B})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << "id " << int(id) << ", " << k.what);
            Trap m(4, id);
            m.at(0x50, 0x50);
            m.field(sh::kState, 8);
            // The circle's centre y, centre x and radius, filled by hand because starting in state
            // 8 skips the first-frame set-up that derives them.
            m.field(sh::kLocal30, 0x48);
            m.field(sh::kLocal31, 0x58);
            m.field(sh::kLocal32, 0x10);
            m.field(sh::kAngle, 0x08);
            m.field(sh::kAnimCounter, 8);
            m.field(sh::kFreezeCounter, k.freeze);
            m.field(sh::kCollisionResult, k.result);
            m.field(sh::kKnockbackCounter, k.knockback);
            m.field(sh::kKnockbackAngle, 0x10);
            m.field(sh::kHealth, k.health);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kEnabled), 1);
            EXPECT_EQ(m.field(sh::kAnimCounter), k.runs ? 7 : 8);
            // Sub_id 4 goes round by falling angles, hence 8 to 7; sub_id 3 would go to 9.
            EXPECT_EQ(m.field(sh::kAngle), k.runs ? 0x07 : 0x08) << "a step round the circle on an even tick";
            EXPECT_EQ(m.secondaries(0x02), 0);
        }
}

// The state is left at 0 so that the frame runs the set-up. It ends in state 8 with the same value
// in the speed and kLocal3e, 1 for the slider and 8 for the others.
TEST(IndestructibleTraps, FirstFrameByKind) {
    const struct {
        uint8_t sub_id, local_3e;
    } cases[] = {{0, 1}, {1, 8}, {2, 8}, {5, 8}};
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Trap m(k.sub_id);
        m.at(0x50, 0x50);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kSpeed), k.local_3e);
        EXPECT_EQ(m.field(sh::kLocal3e), k.local_3e);
        EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
        // Had the tick come after the start, the counter would already read 5.
        if (k.sub_id == 0) { EXPECT_EQ(m.field(sh::kAnimCounter), 6) << "animation 1 started after the tick"; }
        EXPECT_EQ(m.bytes(sh::kRecord + sh::kLocal30, 3), (std::vector<uint8_t>{0, 0, 0})) << "no circle";
        EXPECT_EQ(m.field(sh::kY), 0x50);
        EXPECT_EQ(m.field(sh::kX), 0x50);
    }
    // The circlers: centre cell 0x35 in y, radius 0x20 in x; the angle
    // starts out of range so that only a random one passes.
    for (uint8_t sub_id : {3, 4}) {
        SCOPED_TRACE(int(sub_id));
        Trap m(sub_id);
        // For a circler the starting y is a packed cell and the starting x a radius. Row 3 and
        // column 5 of 0x35 give the middle of that cell, y 0x30 + 8 = 0x38 and x 0x50 + 8 = 0x58.
        m.at(0x35, 0x20);
        m.field(sh::kAngle, 0xE0);
        m.write(sh::kRng, {0x11, 0x22});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kLocal30), 0x38);
        EXPECT_EQ(m.field(sh::kLocal31), 0x58);
        EXPECT_EQ(m.field(sh::kLocal32), 0x20);
        EXPECT_EQ(m.field(sh::kAngle) & 0xE0, 0);
        EXPECT_EQ(m.field(sh::kLocal3e), 8);
        EXPECT_EQ(m.field(sh::kSpeed), 8);
        EXPECT_EQ(m.field(sh::kState), 8);
    }
}

// Only state 0 starts a trap; 1 to 7 leave it as it is.
TEST(IndestructibleTraps, StatesOneToSevenDoNothing) {
    for (uint8_t state = 1; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Trap m(0);
        m.at(0x50, 0x50);
        m.field(sh::kState, state);
        m.field(sh::kSpeed, 0x33);
        m.field(sh::kAngle, 0x04);
        m.field(sh::kAnimCounter, 8);
        // The character stands on the trap's own row with a clear way, so a state that wrongly
        // looked for it would have cause to move.
        m.character(0x50, 0x90);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), state);
        EXPECT_EQ(m.field(sh::kSpeed), 0x33);
        EXPECT_EQ(m.field(sh::kAngle), 0x04);
        EXPECT_EQ(m.field(sh::kDrawFlags), 0);
        EXPECT_EQ(m.field(sh::kLocal3e), 0);
        // The animation is ticked in these states too, from 8 to 7; what stays untouched is the
        // position, angle and speed.
        EXPECT_EQ(m.field(sh::kAnimCounter), 7);
        // Four bytes in a row: y fraction, y, x fraction, x. A move of less than a pixel would
        // show here as well.
        EXPECT_EQ(m.bytes(sh::kRecord + sh::kYFraction, 4), (std::vector<uint8_t>{0, 0x50, 0, 0x50}));
    }
}

TEST(IndestructibleTraps, LineUpPrefersTheColumn) {
    // The band is inclusive on both sides. From 0x50 with band 14, x 0x42 and 0x5E are still lined
    // up while 0x41 is not; with band 13, y 0x43 is in and 0x42 is out. Angles run 0x00 up, 0x08
    // right, 0x10 down, 0x18 left.
    struct Case {
        const char* what;
        uint8_t band, py, px;
        bool lined;
        uint8_t angle;
    } cases[] = {
        {"column, above", 0x0E, 0x10, 0x5E, true, 0x00},
        {"column, below", 0x0E, 0x90, 0x42, true, 0x10},
        {"column edge +14", 0x0E, 0x90, 0x5E, true, 0x10},
        {"row, left", 0x0E, 0x5D, 0x10, true, 0x18},
        {"row, right", 0x0D, 0x43, 0x90, true, 0x08},
        {"row just out of band 13", 0x0D, 0x42, 0x90, false, 0x04},
        {"in both bands: the column wins", 0x0E, 0x55, 0x52, true, 0x10},
        {"column just out on the left", 0x0E, 0x10, 0x41, false, 0x04},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Trap m(1);
        m.at(0x50, 0x50);
        // 0x04 is a diagonal the line-up never gives in these cases, so finding it again proves
        // that a failed test leaves the angle alone.
        m.field(sh::kAngle, 0x04);
        m.character(k.py, k.px);
        ASSERT_TRUE(m.test(kLineUp, k.band).ok);
        EXPECT_EQ(bool(m.translated()->f_c), k.lined);
        EXPECT_EQ(m.field(sh::kAngle), k.angle);
    }
    // Up or down by the record's y, whatever its x.
    Trap m(1);
    // In the table the record's y and x are equal, so a mix-up of the two would pass. Here y 0x20
    // is above the character's 0x40 and x 0x80 is not, so comparing the wrong coordinate would
    // give 0x00.
    m.at(0x20, 0x80);
    m.character(0x40, 0x82);
    ASSERT_TRUE(m.test(kLineUp, 0x0E).ok);
    EXPECT_EQ(m.field(sh::kAngle), 0x10);
}

TEST(IndestructibleTraps, PathTestCountsWholeCells) {
    // The routine looks at distance / 16 cells ahead, but at least one. From cell 0x55 to x 0x90
    // is 0x40 pixels, so cells 0x56 to 0x59 are read and a wall in 0x5A is past the end. Up to y
    // 0x18 is 0x38 pixels, so 0x45, 0x35 and 0x25 are read and 0x15 is not.
    struct Case {
        const char* what;
        uint8_t angle, py, px, wall;
        bool clear;
    } cases[] = {
        {"within 4 pixels on both axes", 0x08, 0x54, 0x4C, 0, false},
        {"5 pixels off in x, one cell looked at", 0x08, 0x50, 0x55, 0x57, true},
        {"a wall in the next cell", 0x08, 0x50, 0x55, 0x56, false},
        {"a wall between", 0x08, 0x50, 0x90, 0x57, false},
        {"a wall beyond the character", 0x08, 0x50, 0x90, 0x5A, true},
        {"up, a wall three cells on", 0x00, 0x18, 0x50, 0x25, false},
        {"up, clear", 0x00, 0x18, 0x50, 0x15, true},
        {"5 pixels above", 0x00, 0x4B, 0x50, 0x35, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Trap m(1);
        m.at(0x50, 0x50);
        m.field(sh::kAngle, k.angle);
        m.character(k.py, k.px);
        // A wall of 0 in the table means no wall, so cell 0 itself can't be tried here.
        if (k.wall) m.wall(k.wall);
        ASSERT_TRUE(m.test(kPathTest).ok);
        EXPECT_EQ(bool(m.translated()->f_z), k.clear);
        // D must come back unchanged, as it holds the record's page for whatever runs next.
        EXPECT_EQ(m.translated()->d, sh::kPage);
    }
}

// The near test by each axis's own coordinate, the cell count along the
// way, and each step of 16 from a cell's last pixel row and column.
TEST(IndestructibleTraps, PathTestAxesAndSteps) {
    // The character counts as too near when it is within 4 pixels on both axes at once; 2 off in y
    // and 0x20 off in x is still clear. A distance of 0x1F from x 0x30 reads cell 0x54 alone and
    // passes the wall in 0x55, while 0x20 back from x 0x50 reads 0x54 and 0x53 and is blocked.
    struct Case {
        const char* what;
        uint8_t angle, ry, rx, py, px, wall;
        bool carry, clear;
    } cases[] = {
        {"up from the last pixel", 0x00, 0x5F, 0x5F, 0x4F, 0x5F, 0x45, false, false},
        {"right from the last pixel", 0x08, 0x5F, 0x5F, 0x5F, 0x6F, 0x56, false, false},
        {"down from the last pixel", 0x10, 0x5F, 0x5F, 0x6F, 0x5F, 0x65, false, false},
        {"left from the last pixel", 0x18, 0x5F, 0x5F, 0x5F, 0x4F, 0x54, false, false},
        {"4 above, carry in", 0x00, 0x50, 0x50, 0x4C, 0x50, 0, true, false},
        {"5 below", 0x10, 0x50, 0x50, 0x55, 0x50, 0, false, true},
        {"near in y, 0x20 off in x", 0x08, 0x50, 0x30, 0x52, 0x50, 0, false, true},
        {"5 to the left", 0x18, 0x50, 0x50, 0x50, 0x4B, 0, false, true},
        {"4 to the right", 0x08, 0x50, 0x50, 0x50, 0x54, 0, false, false},
        {"four cells by x, a wall in the third", 0x08, 0x50, 0x30, 0x50, 0x70, 0x56, false, false},
        {"0x1F on is one cell", 0x08, 0x50, 0x30, 0x50, 0x4F, 0x55, false, true},
        {"0x20 back is two cells", 0x18, 0x50, 0x50, 0x50, 0x30, 0x53, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Trap m(1);
        m.at(k.ry, k.rx);
        m.field(sh::kAngle, k.angle);
        m.character(k.py, k.px);
        if (k.wall) m.wall(k.wall);
        ASSERT_TRUE(m.test(kPathTest, 0, k.carry).ok);
        EXPECT_EQ(bool(m.translated()->f_z), k.clear);
    }
}

// Each waiting kind starts only with the character in its band, not within
// 4 pixels, and a clear way.
TEST(IndestructibleTraps, WaitersStartOnlyInBandAndClear) {
    // The trap stands at y 0x58, x 0x28, in cell 0x52. Sliders and long darters accept 14 pixels
    // off the row and the darter of sub_id 1 accepts 13. The near cases sit 2 pixels away in x,
    // lined up but refused by the path test. A wall in 0x55 lies among the six cells read toward x
    // 0x90.
    struct Case {
        const char* what;
        uint8_t sub_id, py, px, wall;
        bool starts;
    } cases[] = {
        {"slider, 14 off", 0, 0x66, 0x90, 0, true},      {"slider, 15 off", 0, 0x67, 0x90, 0, false},
        {"slider, near", 0, 0x58, 0x2A, 0, false},      {"slider, a wall between", 0, 0x58, 0x90, 0x55, false},
        {"darter, 13 off", 1, 0x65, 0x90, 0, true},      {"darter, 14 off", 1, 0x66, 0x90, 0, false},
        {"darter, near", 1, 0x58, 0x2A, 0, false},      {"darter, a wall between", 1, 0x58, 0x90, 0x55, false},
        {"long darter, 14 off", 5, 0x66, 0x90, 0, true}, {"long darter, 15 off", 5, 0x67, 0x90, 0, false},
        {"long darter, near", 5, 0x58, 0x2A, 0, false}, {"long darter, a wall between", 5, 0x58, 0x90, 0x55, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Trap m(k.sub_id);
        m.at(0x58, 0x28);
        m.field(sh::kState, 9);
        m.field(sh::kAnimCounter, 8);
        m.field(sh::kLocal30, 0x3C);
        m.character(k.py, k.px);
        if (k.wall) m.wall(k.wall);
        ASSERT_TRUE(m.frame().ok);
        // State 10 is the moving state for the slider and both darters, and 9 is the wait they
        // stay in when a test fails.
        EXPECT_EQ(m.field(sh::kState), k.starts ? 10 : 9);
    }
}

// A moving darter turns within 7 pixels of the middle line on its axis.
TEST(IndestructibleTraps, DarterMiddleLineIsSevenEitherSide) {
    // The lines are x 0x78 and y 0x58, so the turn covers 0x71 to 0x7F and 0x51 to 0x5F. The
    // coordinate along the way of travel decides: at angle 0x08 it is x, at 0x10 it is y.
    struct Case {
        uint8_t angle, y, x;
        bool turns;
    } cases[] = {
        {0x08, 0x30, 0x70, false}, {0x08, 0x30, 0x71, true}, {0x08, 0x30, 0x7F, true}, {0x08, 0x30, 0x80, false},
        {0x10, 0x50, 0x30, false}, {0x10, 0x51, 0x30, true}, {0x10, 0x5F, 0x30, true}, {0x10, 0x60, 0x30, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(k.angle) << " at " << int(k.y) << "," << int(k.x));
        Trap m(1);
        m.at(k.y, k.x);
        m.field(sh::kState, 10);
        m.field(sh::kAngle, k.angle);
        // Both angles tried add to the coordinate, and from fraction 0 a step of 0xC0 carries
        // nothing into the pixel byte. The tested position is therefore the same before and after
        // the move.
        m.field(sh::kSpeed, 0x1E); // a fraction step, no pixel
        m.field(sh::kAnimCounter, 8);
        m.character(0x10, 0x10);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), k.turns ? 11 : 10);
        // Flipping bit 4 turns the trap half round: 0x08 becomes 0x18 and 0x10 becomes 0x00.
        EXPECT_EQ(m.field(sh::kAngle), k.turns ? k.angle ^ 0x10 : k.angle);
    }
}

TEST(IndestructibleTraps, LongDarterTurnsBackFromBelow) {
    // Starts in row 9, right above the bottom wall, so that the wall alone ends the dart. The way
    // back is at half speed, 0x50 to 0x28.
    Trap m(5);
    m.walled();
    m.at(0x90, 0x50);
    m.field(sh::kState, 10);
    m.field(sh::kAngle, 0x10);
    m.field(sh::kSpeed, 0x50);
    m.field(sh::kAnimCounter, 8);
    m.character(0x10, 0x10);
    // The frame limit turns a trap that never leaves state 10 into a failed check below instead of
    // an endless loop.
    int frames = 0;
    while (m.field(sh::kState) == 10 && frames++ < 100) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 11);
    EXPECT_EQ(m.field(sh::kAngle), 0x00);
    EXPECT_EQ(m.field(sh::kSpeed), 0x28);
    EXPECT_EQ(m.sound(), 0x50);
}

TEST(IndestructibleTraps, SliderWaitsForALineUpOf14) {
    // State 8 spends a frame setting up the wait, even though the character is already lined up.
    // The line-up is tested from the next frame on, so a slider needs two frames to start.
    for (uint8_t off : {14, 15}) {
        SCOPED_TRACE(int(off));
        Trap m(0);
        m.at(0x58, 0x28);
        m.field(sh::kState, 8);
        m.field(sh::kAnimCounter, 8);
        m.character(uint8_t(0x58 + off), 0x90);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 9);
        EXPECT_EQ(m.field(sh::kSpeed), 0x1E);
        EXPECT_EQ(m.field(sh::kAnimCounter), 6) << "animation 1";
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), off == 14 ? 10 : 9);
        if (off == 14) { EXPECT_EQ(m.field(sh::kAnimCounter), 4) << "animation 2"; }
    }
}

// The creep moves on the 12 odd counts of 24 frames, then the slide goes
// on at 0x1E until a wall; the slider waits there.
TEST(IndestructibleTraps, SliderCreepsThenSlides) {
    Trap m(0);
    m.walled();
    m.at(0x58, 0x28);
    m.field(sh::kState, 9);
    m.field(sh::kSpeed, 0x1E);
    m.field(sh::kAnimCounter, 8);
    m.character(0x58, 0x90);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 10);
    EXPECT_EQ(m.field(sh::kCounter), 0x18);
    EXPECT_EQ(m.field(sh::kAngle), 0x08);
    EXPECT_EQ(m.sound(), 0x71);
    m.character(0x10, 0x10); // the character leaves; the slider goes on
    for (int i = 0; i < 0x18; i++) {
        ASSERT_TRUE(m.frame().ok);
        // The first frame stands still and the second moves, and so on in turn: i = 0 gives 0
        // moves, i = 1 and 2 give 1, and i = 23 gives 12, which puts x at 0x31.
        EXPECT_EQ(m.x16(), 0x2800 + (i + 1) / 2 * 0xC0) << "moves on the odd counts only, " << i;
    }
    EXPECT_EQ(m.field(sh::kState), 11);
    EXPECT_EQ(m.x16(), 0x2800 + 12 * 0xC0) << "12 moves of three quarters of a pixel";
    // From x 0x31 to the wall at 0xF0 is under 0xC0 pixels, about 255 frames at three quarters of
    // a pixel, so 400 leaves room.
    int frames = 0;
    while (m.field(sh::kState) == 11 && frames++ < 400) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_GE(m.field(sh::kX), 0xD8);
    EXPECT_LT(m.field(sh::kX), 0xF0) << "stopped at the wall, not back home";
}

// Boxed in on every side, the slide ends at once and the slider waits.
TEST(IndestructibleTraps, SliderBoxedInWaits) {
    Trap m(0);
    m.write(sh::kCollisionMap, std::vector<uint8_t>(0xB0, 0x0F));
    m.at(0x58, 0x60);
    m.field(sh::kState, 11);
    m.field(sh::kAngle, 0x08);
    // A value the slider doesn't use itself, so reading 0x1E afterwards shows that ending the
    // slide puts the speed back for the next creep.
    m.field(sh::kSpeed, 0x33);
    m.field(sh::kAnimCounter, 8);
    m.character(0x10, 0x10);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kSpeed), 0x1E);
    EXPECT_EQ(m.x16(), 0x6000);
}

TEST(IndestructibleTraps, DartersTurnAtTheMiddleOrAWall) {
    // One full round for each darter: dart, turn, slower way back to the wall behind, a wait of 16
    // frames, then ready again in state 9. The long darter differs in passing the middle line and
    // turning at the far wall.
    struct Case {
        const char* what;
        uint8_t sub_id, dart, back;
        bool at_middle;
    } cases[] = {{"sub_id 1", 1, 0x3C, 0x1E, true}, {"sub_id 2", 2, 0x78, 0x1E, true}, {"long darter", 5, 0x50, 0x28, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Trap m(k.sub_id);
        m.walled();
        m.at(0x58, 0x18);
        m.field(sh::kState, 8);
        m.character(0x58, 0xD0);
        // Unlike the slider, a darter that is already lined up goes from state 8 to its dart
        // within a single frame.
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 10);
        EXPECT_EQ(m.field(sh::kSpeed), k.dart);
        EXPECT_EQ(m.sound(), 0x75);
        // The count runs on over both legs: the dart has to end within 200 frames and the return
        // before the total reaches 400.
        int frames = 0;
        while (m.field(sh::kState) == 10 && frames++ < 200) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 11);
        EXPECT_EQ(m.sound(), 0x50);
        EXPECT_EQ(m.field(sh::kAngle), 0x18);
        EXPECT_EQ(m.field(sh::kSpeed), k.back);
        if (k.at_middle) {
            EXPECT_GE(m.field(sh::kX), 0x71);
            EXPECT_LE(m.field(sh::kX), 0x7F);
        } else {
            // This is also past the character at x 0xD0, so reaching it does not end the dart.
            EXPECT_GT(m.field(sh::kX), 0xD0) << "at the far wall";
        }
        while (m.field(sh::kState) == 11 && frames++ < 400) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 12);
        EXPECT_EQ(m.field(sh::kCounter), 0x10);
        EXPECT_LT(m.field(sh::kX), 0x20) << "back to the wall behind";
        for (int i = 0; i < 0x10; i++) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 9);
        EXPECT_EQ(m.field(sh::kAngle), 0x18) << "the wait ends without a turn";
    }
}

// The probe ahead looks 6 pixels above the record's row, where the path
// test does not: a wall there alone keeps the darter waiting.
TEST(IndestructibleTraps, DarterTurnsAtAWallBeforeTheMiddleAndDartsDown) {
    {
        SCOPED_TRACE("a wall before the middle line");
        Trap m(2);
        m.walled();
        m.at(0x58, 0x18);
        m.field(sh::kState, 8);
        m.character(0x58, 0x48);
        // Cell 0x55 begins at x 0x50. The path test toward x 0x48 reads cells 0x52 to 0x54 and
        // lets the darter go; the wall then turns it well short of the middle line's 0x71.
        m.wall(0x55);
        ASSERT_TRUE(m.frame().ok);
        ASSERT_EQ(m.field(sh::kState), 10);
        int frames = 0;
        while (m.field(sh::kState) == 10 && frames++ < 100) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 11);
        EXPECT_LT(m.field(sh::kX), 0x50);
        EXPECT_EQ(m.field(sh::kAngle), 0x18);
    }
    SCOPED_TRACE("down to the middle row");
    Trap m(1);
    m.walled();
    m.at(0x18, 0x58);
    m.field(sh::kState, 8);
    m.character(0x98, 0x58);
    ASSERT_TRUE(m.frame().ok);
    ASSERT_EQ(m.field(sh::kState), 10);
    EXPECT_EQ(m.field(sh::kAngle), 0x10);
    int frames = 0;
    while (m.field(sh::kState) == 10 && frames++ < 200) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 11);
    EXPECT_EQ(m.field(sh::kAngle), 0x00);
    EXPECT_GE(m.field(sh::kY), 0x51);
    EXPECT_LE(m.field(sh::kY), 0x5F);
}

// At y 0x55 the probe's row is 0x55 - 6 = 0x4F, in cell row 4, while the path test reads row 5.
// Cell 0x45 is therefore seen by the probe alone, which separates the two checks.
TEST(IndestructibleTraps, DarterWaitsWhenSomethingIsJustAhead) {
    for (uint8_t sub_id : {1, 5})
    for (bool wall : {false, true}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << (wall ? ", wall up ahead" : ", free"));
        Trap m(sub_id);
        m.at(0x55, 0x4A);
        m.field(sh::kState, 9);
        m.field(sh::kAngle, 0x18);
        m.field(sh::kLocal30, 0x3C);
        m.character(0x58, 0x90);
        if (wall) m.wall(0x45);
        if (wall) m.write(uint16_t(sh::kCollisionMap + 0x45), {0x10}); // only the hittables' test sees it
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), wall ? 9 : 10);
        // The line-up writes the angle before the probe has its say, so a refused start still
        // leaves the trap facing the character.
        EXPECT_EQ(m.field(sh::kAngle), 0x08) << "turned toward the character either way";
    }
}

// A step of 32 every second frame, placed every frame.
TEST(IndestructibleTraps, CirclersTurnEverySecondFrame) {
    for (uint8_t sub_id : {3, 4}) {
        SCOPED_TRACE(int(sub_id));
        Trap m(sub_id);
        m.field(sh::kState, 8);
        m.field(sh::kLocal30, 0x48);
        m.field(sh::kLocal31, 0x58);
        m.field(sh::kLocal32, 0x10);
        m.field(sh::kAngle, 0x00);
        m.field(sh::kDirection, 0x10);
        m.field(sh::kAttributesBase, 0x03);
        for (int i = 0; i < 64; i++) {
            ASSERT_TRUE(m.frame().ok);
            if (i == 0) { EXPECT_EQ(m.field(sh::kAttributes), 0x03) << "the runner's loop goes on after the circler"; }
            // The angle moves on even i: i = 0 and 1 give step 1, i = 2 gives step 2, and i = 63
            // gives 32, which wraps to 0 after a full circle. Sub_id 4 takes the same steps
            // downward, so its first angle is 0x1F.
            const uint8_t steps = uint8_t((i + 2) / 2);
            EXPECT_EQ(m.field(sh::kAngle), uint8_t((sub_id == 3 ? steps : -steps) & 0x1F)) << i;
            // True at both 0x08 and 0x18, the points right and left of the centre, where x is 0x58
            // plus or minus the radius 0x10.
            if ((m.field(sh::kAngle) & 0x0F) == 8) {
                EXPECT_EQ(m.field(sh::kY), 0x48) << "level with the centre, " << i;
                EXPECT_EQ(m.field(sh::kX), m.field(sh::kAngle) == 8 ? 0x68 : 0x48) << i;
            }
        }
        EXPECT_EQ(m.field(sh::kAngle), 0);
        EXPECT_EQ(m.field(sh::kY), 0x38) << "radius 0x10 above the centre";
        EXPECT_EQ(m.field(sh::kX), 0x58);
    }
}

} // namespace
