// The hovering shooter (id 0x3C): the first frame, the hover, the legs and
// transformations of both phases, the pauses and their shot, the flee and
// the flight, the pull item's push, the statuses, and the two unused
// handler-shaped routines after it.
#include "emitters.h"

namespace {

using namespace emit;

constexpr uint16_t kEntry = 0x6BBD;
constexpr uint16_t kFrameTick = 0xCC00, kPull = 0xCC79, kPlayerCopy = 0xFFAE, kController = 0xD000;
constexpr uint16_t kShot = 0xD0C0;
// Leg lengths in frames (60, 120, 120, 180), indexed by the low two bits of a random draw. The two
// equal middle entries mean that a draw of 1 or 2 gives the same counter.
constexpr uint8_t kLegs[4] = {0x3C, 0x78, 0x78, 0xB4};

// The common starting point: record 0x3C at y 0x60, x 0x50, with the character at 0x10, 0x10. That
// is 80 pixels off in y and 64 in x, beyond the 48-pixel flee range, so a test that wants a flee
// has to move the character itself.
struct Shooter : Machine {
    Shooter() : Machine(0x3C) {
        animations(0x3C);
        watch("func_2772");
        // A known count, so that a single animation tick shows up as 0x4F in the tests that check
        // for one.
        field(kAnimCounter, 0x50);
        character(0x10, 0x10);
    }
    // Keeps the character's own record and the high-memory copy of its position in step. Writing
    // only one would let routines that read the other see the character somewhere else.
    void character(uint8_t y, uint8_t x) {
        write(kController + kY, {y});
        write(kController + kX, {x});
        write(kPlayerCopy, {y, x});
    }
    void state(uint8_t s, uint8_t counter, uint8_t param = 0) {
        field(kState, s);
        field(kCounter, counter);
        field(kParam, param);
    }
};

// Searches for the smallest seed whose first draw selects the wanted leg. Small seeds come back
// unchanged in the low byte: seed 3 gives t = 9, high 0, low 0 + 3 = 3, so index 3 gets seed 3 and
// index 0 gets seed 4. Zero is left out of the search because the generator never leaves it, and
// is returned only if nothing matches.
uint16_t seed_for_leg(int index) {
    for (uint32_t s = 1; s < 0x10000; s++) {
        Rng r{uint16_t(s)};
        if ((r.next() & 3) == index) return uint16_t(s);
    }
    return 0;
}

TEST(HoveringShooter, FirstFrameAndHover) {
    for (int leg = 0; leg < 4; leg++) {
        SCOPED_TRACE(testing::Message() << "leg " << leg);
        Shooter m;
        m.rng(seed_for_leg(leg));
        // A leftover phase value, so that the zero expected below proves the first frame clears
        // it.
        m.field(kParam, 2);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kCounter), kLegs[leg]);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kParam), 0);
        EXPECT_EQ(m.field(kAttributesBase), 1);
        EXPECT_EQ(m.field(kAttributes), 1);
    }
    // The height steps every 8 frames through the table; states 1-7 do
    // nothing else.
    const uint8_t heights[8] = {0xFE, 0xFD, 0xFC, 0xFB, 0xFA, 0xFB, 0xFC, 0xFD};
    for (uint8_t state = 1; state <= 7; state++) {
        Shooter m;
        m.state(state, 0);
        const auto before = m.bytes(kRecord, 0x40);
        // Steps of 5 are shorter than the 8 ticks each height lasts, so no table entry is skipped,
        // and starting at the state number varies the ticks sampled. Tick 0x28, for example,
        // selects entry 5, height 0xFB.
        for (int tick = state; tick < 0x100; tick += 5) {
            m.write(kFrameTick, {uint8_t(tick)});
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.field(kZ), heights[(tick >> 3) & 7]) << tick;
            // The height is the one byte allowed to change. Putting it back to zero lets the whole
            // record be compared with the copy taken before the loop.
            m.field(kZ, 0);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
        }
    }
}

// The counter is decremented before the move. From 3, two frames move one pixel each at speed 0x28
// (x 0x50 to 0x52); the third reaches zero and changes state and animation without moving.
TEST(HoveringShooter, LegEndsInTransformation) {
    const struct {
        uint8_t state, next, animation;
    } cases[] = {{8, 9, 1}, {11, 12, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state));
        Shooter m;
        m.state(c.state, 3);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 8); // right
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kX), 0x52);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_TRUE(m.started().empty());
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kX), 0x52);
        EXPECT_EQ(m.field(kState), c.next);
        EXPECT_EQ(m.started(), std::vector<uint8_t>{c.animation});
    }
}

// An anim_param of 0 just keeps the animation ticking, and 1 switches phase: param 2 with palette
// 2 from state 9, param 0 with palette 1 from state 12. The larger values tried (2, 3, 0x80) start
// the pause. Palette 0x07 is a marker for "not touched", and animation 0xFF marks rows where none
// may start.
TEST(HoveringShooter, TransformationByAnimParam) {
    const struct {
        uint8_t state, anim_param, param_before;
        uint8_t param, palette, next_state, animation;
    } cases[] = {
        {9, 0, 0, 0, 0x07, 9, 0xFF},  {9, 1, 0, 2, 2, 9, 0xFF},  {9, 2, 2, 2, 0x07, 10, 5},
        {9, 0x80, 2, 2, 0x07, 10, 5}, {12, 0, 2, 2, 0x07, 12, 0xFF}, {12, 1, 2, 0, 1, 12, 0xFF},
        {12, 3, 0, 0, 0x07, 13, 2},  {12, 0x80, 0, 0, 0x07, 13, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " anim_param " << int(c.anim_param));
        Shooter m;
        m.state(c.state, 0x44, c.param_before);
        m.field(kAnimParam, c.anim_param);
        m.field(kAttributesBase, 0x07);
        m.field(kAttributes, 0x07);
        m.field(kAngle, 0x05);
        m.rng(0x1357);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kParam), c.param);
        EXPECT_EQ(m.field(kAttributesBase), c.palette);
        EXPECT_EQ(m.field(kAttributes), c.palette);
        EXPECT_EQ(m.field(kState), c.next_state);
        if (c.animation == 0xFF) {
            EXPECT_TRUE(m.started().empty());
            EXPECT_EQ(m.field(kAnimCounter), 0x4F); // ticked
            EXPECT_EQ(m.field(kCounter), 0x44);
            EXPECT_EQ(m.field(kAngle), 0x05);
        } else {
            Rng r{0x1357};
            EXPECT_EQ(m.started(), std::vector<uint8_t>{c.animation});
            EXPECT_EQ(m.field(kCounter), 0x1E);
            // The mask keeps one of the four straight directions. Seed 0x1357 gives t = 0x3A05, so
            // the draw is 0x3A + 0x57 = 0x91, and 0x91 & 0x18 is 0x10, down.
            EXPECT_EQ(m.field(kAngle), r.next() & 0x18);
        }
    }
}

// The animation entry this frame's tick steps into gives the anim_param
// that is read.
TEST(HoveringShooter, TransformationReadsTheEntryJustReached) {
    for (uint8_t state : {9, 12}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Shooter m;
        m.state(state, 0x44, state == 9 ? 0 : 2);
        m.put_rom(0x0C, 0x7F28, {0x7F, 0x00, 0x01});
        // One frame is left on the current entry, its param is 0, and the pointer (low byte first)
        // is 0x7F28. The tick must load the new entry before the param is tested; testing first
        // would see the old 0 and leave the phase alone.
        m.write(kRecord + kAnimCounter, {1, 0, 0x28, 0x7F});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAnimParam), 1);
        EXPECT_EQ(m.field(kParam), state == 9 ? 2 : 0);
        EXPECT_EQ(m.field(kAttributesBase), state == 9 ? 2 : 1);
        EXPECT_EQ(m.field(kState), state);
    }
}

// A pause lasts 0x1E = 30 frames. The shot appears on frame 15, when the counter has dropped to
// 15, and the next leg begins on frame 30. With all sixteen slots taken the shot is dropped, but
// the pause still runs its full length.
TEST(HoveringShooter, PauseSpitsAtItsMiddle) {
    const struct {
        uint8_t state, next, animation;
        bool full, near = false;  // near: no flee from a pause
        uint8_t x = 0x44;
    } cases[] = {{10, 11, 3, false}, {13, 8, 0, false}, {10, 11, 3, true}, {10, 11, 3, false, true},
                 {10, 11, 3, false, false, 0x00}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.state) << " full " << c.full << " near " << c.near);
        Shooter m;
        m.state(c.state, 0x1E);
        m.field(kY, 0xFE);
        m.field(kX, c.x);
        // The character stands 0x64 - 0x44 = 32 pixels away, close enough to cause a flee if this
        // were a leg.
        if (c.near) m.character(0xFE, 0x64);
        if (c.full)
            for (int i = 0; i < 16; i++) m.write(uint16_t(kShot + 0x100 * i), {1, 0x11});
        // Echo memory makes a write to 0xE0C0, one page past the last slot, land here. Comparing
        // these bytes afterwards shows that a failed slot search writes nothing.
        const auto echo = m.bytes(0xC0C0, 0x40);
        m.rng(seed_for_leg(3));
        int shot_at = 0;
        for (int n = 1; n <= 30; n++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (!shot_at && m.read(kShot + 1) == 0x31) shot_at = n;
            if (n < 30) {
                EXPECT_EQ(m.field(kState), c.state) << n;
                EXPECT_TRUE(m.started().empty()) << n;
            }
        }
        EXPECT_EQ(m.field(kState), c.next);
        EXPECT_EQ(m.field(kCounter), kLegs[3]);
        EXPECT_EQ(m.started(), std::vector<uint8_t>{c.animation});
        EXPECT_EQ(m.bytes(0xC0C0, 0x40), echo);
        if (c.full) {
            EXPECT_EQ(shot_at, 0);
        } else {
            EXPECT_EQ(shot_at, 15);
            EXPECT_EQ(m.read(kShot), 1);
            // The shot starts four pixels below the shooter, and the sum wraps: 0xFE + 4 = 0x02.
            EXPECT_EQ(m.read(kShot + kY), 0x02); // 8-bit sum
            EXPECT_EQ(m.read(kShot + kX), c.x);
            EXPECT_EQ(m.read(kShot + kZ), m.field(kZ));
        }
    }
}

// The range check is strict: 47 pixels triggers the flee, 48 does not. The flee frame only sets up
// the flight (45 frames, speed 0x3C) and does not move. The leg's counter is left alone because
// the flight returns to that leg with the frames it had left.
TEST(HoveringShooter, FleesOnlyFromLegs) {
    for (uint8_t state : {8, 9, 10, 11, 12, 13}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Shooter m;
        m.state(state, 0x1E);
        m.field(kAnimParam, 0);
        m.field(kSpeed, 0x14);
        m.field(kAngle, 0);
        m.character(0x60, 0x50 + 0x2F); // 47 pixels right
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (state == 8 || state == 11) {
            EXPECT_EQ(m.field(kState), 14);
            EXPECT_EQ(m.field(kCounter), 0x1E); // the leg keeps its frames
            EXPECT_EQ(m.field(kCounter2), 0x2D);
            EXPECT_EQ(m.field(kSpeed), 0x3C);
            EXPECT_EQ(m.field(kAngle), 0x18); // away: left
            EXPECT_EQ(m.field(kX), 0x50);
        } else {
            EXPECT_NE(m.field(kState), 14);
        }
    }
    // At 48 pixels it walks on.
    Shooter m;
    m.state(8, 0x1E);
    m.field(kSpeed, 0x28);
    m.character(0x60, 0x50 + 0x30);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter), 0x1D);
}

// Param alone decides which leg resumes, 0 for state 8 and 2 for state 11. A counter2 of 0 ends
// the flight just as 1 does, instead of wrapping round to 255 more frames.
TEST(HoveringShooter, FlightEndsIntoTheLegOfItsPhase) {
    for (uint8_t param : {0, 2}) {
        for (uint8_t counter2 : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "param " << int(param) << " counter2 " << int(counter2));
            Shooter m;
            m.state(14, 0x33, param);
            m.field(kCounter2, counter2);
            m.field(kSpeed, 0x3C);
            m.field(kAngle, 8);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.field(kState), param ? 11 : 8);
            EXPECT_EQ(m.field(kSpeed), 0x14);
            EXPECT_EQ(m.field(kCounter), 0x33);
            EXPECT_EQ(m.field(kX), 0x50);
            // The byte below x holds its fraction, so even a move of less than a pixel would show
            // here.
            EXPECT_EQ(m.read(kRecord + 0x0C), 0) << "no move on the last frame";
            EXPECT_TRUE(m.started().empty());
        }
    }
    Shooter m;
    m.state(14, 0x33);
    m.field(kCounter2, 2);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 16); // down
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 14);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.field(kY), 0x61);
    EXPECT_EQ(m.field(kAngle), 16); // moved: no turn
}

// Cells are numbered by row and column nibble, so the neighbours of 0x65 are 0x55 above, 0x75
// below, 0x64 left and 0x66 right. A blocked flight takes the perpendicular direction that leads
// away from the character, and the opposite perpendicular if that is walled too. Flying up with
// the character to the right turns left (24), or right (8) when 0x64 is also a wall.
TEST(HoveringShooter, BlockedFlightTurnsOrReverses) {
    // In the middle of cell 0x65, the character to the right: away is left.
    // Walls of 0x0F stop probe set 0 only.
    constexpr uint8_t kRight = 0xC0, kLeft = 0x10, kBelow = 0x58; // kBelow: same x, far down
    constexpr uint8_t kUpLeft = 0x4C;                               // at angle 31, 0x28 up
    const struct {
        uint8_t angle;
        std::vector<uint8_t> walls;
        uint8_t turned, character_x;
    } cases[] = {
        {0, {0x55}, 24, kRight},        {0, {0x55, 0x64}, 8, kRight}, {16, {0x75}, 24, kRight},
        {16, {0x75, 0x64}, 8, kRight},  {24, {0x64}, 0, kRight},      {24, {0x64, 0x55}, 16, kRight},
        {8, {0x66}, 0, kRight},         {0, {0x55}, 8, kLeft},        {0, {0x55, 0x66}, 24, kLeft},
        {24, {0x64}, 0, kBelow},        {8, {0x66}, 0, kBelow},       {0, {0x55}, 8, kUpLeft},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle) << " walls " << c.walls.size());
        Shooter m;
        m.state(14, 0x20);
        m.field(kCounter2, 9);
        m.field(kSpeed, 0x3C);
        m.field(kAngle, c.angle);
        m.field(kY, 0x68);
        m.field(kX, 0x58);
        if (c.character_x == kBelow)
            m.character(0xC0, kBelow);
        else if (c.character_x == kUpLeft)
            m.character(0x40, kUpLeft);
        else
            m.character(0x68, c.character_x);
        for (uint8_t w : c.walls) m.write(uint16_t(0xCE00 + w), {0x0F});
        ASSERT_TRUE(m.frame(kEntry).ok);
        // The frame that turns does not move as well; the new angle is first used on the next
        // frame.
        EXPECT_EQ(m.field(kY), 0x68);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kAngle), c.turned);
        EXPECT_EQ(m.field(kState), 14);
    }
}

TEST(HoveringShooter, FleeAngleNearestAway) {
    // The away angle from the helper's own angle to the character.
    const int around[][2] = {
        {-0x28, 0}, {-0x20, 8}, {-0x22, 6}, {-0x1C, 0x0C}, {-0x14, 0x14}, {-8, 0x20}, {-6, 0x22}, {0, 0x28},
        {8, 0x20}, {0x14, 0x14}, {0x20, 8}, {0x28, 0}, {0x20, -8}, {0x14, -0x14}, {8, -0x20}, {0, -0x28},
        {-8, -0x20}, {-0x14, -0x14}, {-0x20, -8}, {-0x22, -6}, {-0x10, 0x0D}, {0x0D, 0x10},
    };
    for (const auto& p : around) {
        SCOPED_TRACE(testing::Message() << "character at " << p[0] << "," << p[1]);
        const uint8_t y = uint8_t(0x68 + p[0]), x = uint8_t(0x58 + p[1]);
        Shooter probe;
        probe.field(kY, 0x68);
        probe.field(kX, 0x58);
        probe.character(y, x);
        probe.sp(kStack);
        probe.regs(0, 0, 0, kPage, 0, 0, 0);
        // Asks the game's own routine for the angle toward the character, returned in register a,
        // so the expectation carries the same rounding as the code under test.
        ASSERT_TRUE(probe.call(probe.address("func_1e52")).ok);
        const uint8_t toward = probe.translated()->a;
        Shooter m;
        m.state(11, 0x10, 2);
        m.field(kY, 0x68);
        m.field(kX, 0x58);
        m.character(y, x);
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_EQ(m.field(kState), 14);
        // Subtracting 0x0C equals adding 16 to face away and 4 to round, modulo 32; the mask then
        // keeps a multiple of 8. Toward 8 (right) gives 0xFC & 0x18 = 0x18, left. Ties round
        // upward: toward 4 is exactly away 20 and becomes 24, while toward 3 becomes 16.
        EXPECT_EQ(m.field(kAngle), uint8_t((toward - 0x0C) & 0x18)) << int(toward);
    }
}

// The push goes toward the character when exactly one of two things holds: pull is 3 rather than
// 1, or param is 2 rather than 0. Changing either one reverses the push, changing both restores
// it.
TEST(HoveringShooter, PullPushesBySenseOfPhase) {
    const struct {
        uint8_t pull, param;
        bool toward;
    } cases[] = {{1, 0, false}, {1, 2, true}, {3, 0, true}, {3, 2, false}};
    for (const auto& c : cases) {
        for (uint8_t x : {0x90, 0x10}) { // right of it, left of it
            SCOPED_TRACE(testing::Message() << "pull " << int(c.pull) << " param " << int(c.param) << " x " << int(x));
            Shooter m;
            // State 3 does nothing but hover, so any change in position comes from the pull.
            m.state(3, 0, c.param);
            m.character(0x60, x);
            m.write(kPull, {c.pull});
            ASSERT_TRUE(m.frame(kEntry).ok);
            ASSERT_TRUE(m.frame(kEntry).ok);
            // Toward a character on the right and away from one on the left both mean moving
            // right, hence the comparison of the two conditions.
            if (c.toward == (x > 0x50))
                EXPECT_GT(m.field(kX), 0x50);
            else
                EXPECT_LT(m.field(kX), 0x50);
            EXPECT_EQ(m.field(kY), 0x60);
            // One push of speed 0x46 a frame.
            Shooter twin;
            twin.character(0x60, x);
            for (int n = 0; n < 2; n++) {
                twin.sp(kStack);
                twin.regs(0, 0, 0, kPage, 0, 0, 0);
                ASSERT_TRUE(twin.call(twin.address("func_1e52")).ok);
                // Flipping bit 4 turns the angle by 16 of 32 steps, a half turn. The angle is
                // asked for again each frame, since the previous push has moved the record.
                const uint8_t angle = uint8_t(twin.translated()->a ^ (c.toward ? 0 : 0x10));
                twin.regs(0, 0x46, angle, kPage, 0, 0, 0);
                ASSERT_TRUE(twin.call(twin.address("probe_move_angle")).ok);
            }
            // Four bytes from 0x0A cover y and x with their fractions, so a wrong speed shows even
            // where the whole pixels agree.
            EXPECT_EQ(m.bytes(kRecord + 0x0A, 4), twin.bytes(kRecord + 0x0A, 4));
        }
    }
}

// Frozen and hit stop the leg counter and the hover alike. Defeat clears the enabled byte within
// the frame. Knockback moves the record by the angle and count at 0x2C, while the leg counter
// waits.
TEST(HoveringShooter, Statuses) {
    for (uint8_t status : {kFrozen, kHit}) {
        Shooter m;
        m.state(8, 5);
        m.field(kSpeed, 0x28);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        EXPECT_EQ(m.field(kCounter), 5);
        EXPECT_EQ(m.field(kZ), 0);
    }
    Shooter m;
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
    const auto r = m.frame(kEntry, kDefeated);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(kEnabled), 0);
    Shooter k;
    k.state(8, 5);
    k.write(kRecord + 0x2C, {8, 5}); // knocked right
    ASSERT_TRUE(k.frame(kEntry, kKnockedBack).ok);
    EXPECT_EQ(k.field(kX), 0x52);
    EXPECT_EQ(k.field(kZ), 0); // no hover
    EXPECT_EQ(k.field(kCounter), 5);
}

TEST(HoveringShooter, UnusedHandlerShapes) {
    Shooter m;
    // From state 0 this routine initialises the record and goes to state 8; the second call then
    // ticks the animation once, 0x50 to 0x4F.
    ASSERT_TRUE(m.frame(0x6D38).ok);
    EXPECT_EQ(m.field(kSpeed), 0x5B);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    ASSERT_TRUE(m.frame(0x6D38).ok);
    EXPECT_EQ(m.field(kAnimCounter), 0x4F);
    Shooter d;
    ASSERT_TRUE(d.frame(0x6D62).ok);
    EXPECT_EQ(d.field(kEnabled), 0);
    // The second one's ground hazard check takes a record on a hazard.
    Shooter h;
    h.field(kState, 1);
    h.write(kRecord + 0x3F, {0x01});
    ASSERT_TRUE(h.frame(0x6D62).ok);
    EXPECT_EQ(h.field(kEnabled), 0);
    // States 1-7 and the frozen and hit statuses do nothing in either.
    for (uint16_t entry : {0x6D38, 0x6D62}) {
        for (uint8_t status : {kRun, kFrozen, kHit}) {
            SCOPED_TRACE(testing::Message() << "entry " << entry << " status " << int(status));
            for (uint8_t state = 1; state <= 7; state++) {
                Shooter n;
                // Frozen and hit are tried in state 0, where a normal run would initialise the
                // record (0x6D38) or remove it (0x6D62). An unchanged record therefore shows that
                // the status is checked before the state.
                n.field(kState, status == kRun ? state : 0);
                const auto before = n.bytes(kRecord, 0x40);
                ASSERT_TRUE(n.frame(entry, status).ok);
                EXPECT_EQ(n.bytes(kRecord, 0x40), before) << int(state);
            }
        }
        Shooter k;
        k.field(kState, 8);
        k.write(kRecord + 0x2C, {16, 5}); // knocked down
        ASSERT_TRUE(k.frame(entry, kKnockedBack).ok);
        EXPECT_EQ(k.field(kY), 0x62);
        Shooter f;
        f.field(kState, 8);
        f.allow_fallback(0x10, 0x5FBC, 0x5FC1);
        ASSERT_TRUE(f.frame(entry, kDefeated).ok);
        EXPECT_EQ(f.field(kEnabled), 0);
    }
}

} // namespace
