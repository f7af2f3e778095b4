// The small scene figures: id 0xA6's fragments, id 0xA7's hop and pose on
// the cue with its companion, and id 0xA9's cue steps and walk.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kCue = 0xCFC0, kCastStage = 0xC6DA, kCastBranch = 0xC6DE;
// Speeds and heights are 16-bit values with 256 steps to the pixel. kSpeedZ names the low byte and
// the high byte follows it.
constexpr Field kZFraction = Field(0x0E), kSpeedZ = Field(0x14);

// Joins the whole pixel and its fraction into one number, so 0x5000 is pixel 0x50 exactly and a
// move of half a pixel is 0x80.
uint16_t y16(const Machine& m, uint8_t page = kPage) {
    return uint16_t(m.field(kY, page) << 8 | m.field(kYFraction, page));
}
uint16_t x16(const Machine& m, uint8_t page = kPage) {
    return uint16_t(m.field(kX, page) << 8 | m.field(kXFraction, page));
}

// 27 frames of two equal moves along the sub_id's diagonal, shown for the
// first 8, flickering by the parity of frame_tick and page for the rest,
// and gone in the 28th before it moves.
TEST(Fragment, FliesFlickersAndGoes) {
    // The signs go with the angles 4, 12, 20 and 28 that the set-up makes from 8 * sub_id + 4:
    // up-right, down-right, down-left and up-left. y grows downwards.
    const int sy[4] = {-1, 1, 1, -1}, sx[4] = {1, 1, -1, -1};
    for (uint8_t sub_id = 0; sub_id < 4; sub_id++) {
        // An odd and an even page, since the flicker compares bit 0 of the page with bit 0 of the
        // tick.
        for (uint8_t page : {0xD3, 0xD4}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " page " << int(page));
            Machine m;
            m.record(0xA6, sub_id, page);
            // Four bytes in a row: y fraction, y, x fraction, x. Both axes start at 0x5000.
            m.set_field(kYFraction, {0x00, 0x50, 0x00, 0x50}, page);
            m.watch("func_15e9");
            m.frame(page);
            EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
            EXPECT_EQ(m.field(kAngle, page), 8 * sub_id + 4);
            EXPECT_EQ(m.field(kSpeed, page), 0x64);
            EXPECT_EQ(m.field(kDrawFlags, page), 0x81);
            EXPECT_EQ(y16(m, page), 0x5000) << "no move in the first frame";
            m.frame(page);
            // The cast to a signed type turns a move up or left, which wraps in 16 bits, into a
            // negative number.
            int dy = int16_t(y16(m, page) - 0x5000), dx = int16_t(x16(m, page) - 0x5000);
            EXPECT_EQ(dy > 0 ? 1 : -1, sy[sub_id]);
            EXPECT_EQ(dx > 0 ? 1 : -1, sx[sub_id]);
            EXPECT_EQ(std::abs(dy), std::abs(dx));
            // Speed 0x64 is 2.5 pixels, about 1.77 on each axis of a diagonal. Two moves give
            // about 3.5 pixels, between 0x300 and 0x400; a single move would stay under 0x200.
            EXPECT_GT(std::abs(dy), 0x300) << "two moves of 2.5 pixels a frame";
            EXPECT_LT(std::abs(dy), 0x400);
            for (int n = 2; n <= 27; n++) {
                // Read before the frame, as this is the tick the fragment sees.
                uint8_t tick = m.byte(kFrameTick);
                m.frame(page);
                ASSERT_FALSE(m.record_free(page)) << "frame " << n;
                // Each frame must repeat the first step exactly. By frame 27 the way is about 95
                // pixels, more than the 80 above or left of the start, so the expected value wraps
                // in 16 bits like the field.
                EXPECT_EQ(y16(m, page), uint16_t(0x5000 + n * dy)) << "frame " << n;
                EXPECT_EQ(x16(m, page), uint16_t(0x5000 + n * dx)) << "frame " << n;
                // On page 0xD3 the fragment shows on odd ticks and on page 0xD4 on even ones, so
                // neighbours flicker in turn. Bit 7 of the draw flags is what goes on and off.
                bool shown = n <= 8 || ((tick ^ page) & 1) == 0;
                EXPECT_EQ(m.field(kDrawFlags, page), shown ? 0x81 : 0x01) << "frame " << n;
            }
            m.frame(page);
            EXPECT_TRUE(m.record_free(page));
        }
    }
}

// The cue frame still ticks; the hop is 16 frames up and lands in the
// 17th; ten frames later animation 3, with no ticks in between.
TEST(CuedHopper, HopAndPose) {
    Machine m;
    m.record(0xA7, 0);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.watch("func_25b8");
    m.watch("func_25cb");
    // A take-off speed that the code does not use is planted, so a write to the field before the
    // cue would show.
    m.set_field(kSpeedZ, {0x34, 0x12});
    m.frames(3);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kSpeedZ), 0x34); // no rise before the cue
    EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0x12);
    m.ram(kCue, {0x01});
    m.frame();
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kSpeedZ), 0x00);
    EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFF);
    EXPECT_EQ(m.field(kZ), 0x00);
    int highest = 0;
    for (int n = 1; n <= 16; n++) {
        m.frame();
        ASSERT_EQ(m.field(kSubState), 1) << "frame " << n;
        // The height is signed in its whole part, with the fraction added as a positive number:
        // 0xFB and 0x80 make -5 * 256 + 128 = -0x480.
        int z = int8_t(m.field(kZ)) * 256 + m.field(kZFraction);
        EXPECT_LT(z, 0) << "frame " << n;
        highest = std::min(highest, z);
        EXPECT_TRUE(m.calls_of("func_25b8").empty());
    }
    // Moving first and adding gravity of 0x20 after, frame 8 gives -8 * 0x100 + 28 * 0x20 =
    // -0x480. Frame 9 moves by 0 and stays there, and the fall begins in frame 10.
    EXPECT_EQ(highest, -0x480) << "4.5 pixels up";
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kZ), 0x00);
    m.frames(9);
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
    m.frame();
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 3);
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
}

// The companion comes in the set-up frame, for sub_id 2 and from the stage and branch bytes. A
// full pool costs the companion but not the pose.
TEST(CuedHopper, CompanionOfSubId2) {
    // companion_sub is the sub_id expected in the new record, with -1 for none.
    struct Case { uint8_t sub_id, stage, branch; bool pool_full; bool pose; int companion_sub; };
    const std::vector<Case> cases = {
        {2, 3, 0, false, false, -1}, {2, 4, 1, false, true, 1}, {2, 6, 2, false, true, 2},
        {2, 7, 1, false, true, 4},   {0, 7, 1, false, false, -1}, {2, 7, 1, true, true, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " stage " << int(k.stage) << " branch "
                                        << int(k.branch) << (k.pool_full ? " full" : ""));
        Machine m;
        m.ram(kCastStage, {k.stage});
        m.ram(kCastBranch, {k.branch});
        if (k.pool_full) m.fill_records({kPage});
        // These four bytes are the echo of 0xE040, where a record one page past 0xDF would start.
        // They are cleared so that a write to a companion that was refused would show.
        m.ram(0xC040, {0x00, 0x00, 0x00, 0x00});
        m.record(0xA7, k.sub_id);
        m.watch("func_25cb");
        m.watch("func_25b8");
        m.frame();
        EXPECT_TRUE(m.calls_of("func_25b8").empty()); // the set-up frame only
        EXPECT_EQ(m.wram(0, 0xC040, 4), (std::vector<uint8_t>{0x00, 0x00, 0x00, 0x00}));
        auto starts = m.calls_of("func_25cb");
        // The set-up starts one animation in any case, and the pose starts number 4 over it in the
        // same frame.
        EXPECT_EQ(starts.size(), k.pose ? 2u : 1u);
        if (k.pose) { EXPECT_EQ(starts.back().a, 4); }
        if (k.companion_sub < 0) {
            if (!k.pool_full) { EXPECT_TRUE(m.record_free(0xD2)); }
            // With the pool full, each other page must still hold the bytes it was filled with, so
            // no record was taken over for the companion.
            for (int page = 0xD2; k.pool_full && page <= 0xDF; page++)
                if (page != kPage) { EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 3),
                                             (std::vector<uint8_t>{0x01, 0x0D, 0x00})) << "page " << page; }
        } else {
            EXPECT_EQ(m.wram(1, 0xD240, 4),
                      (std::vector<uint8_t>{0x01, 0x35, uint8_t(k.companion_sub), uint8_t(k.companion_sub + 0x16)}));
            EXPECT_EQ(m.field(kY, 0xD2), 0x38);
            EXPECT_EQ(m.field(kX, 0xD2), 0x28);
        }
    }
}

// Cue 1 starts the variant's animation, cue 2 the ten-frame delay, then the
// hop, 80 frames, and the walk of sub_ids 1, 4 and 5; sub_id 2 only
// animates.
TEST(CuedWalker, CueStepsAndWalk) {
    // dy and dx are the move per frame in 256ths of a pixel. Speed 0x1E is 30 / 40 = 0.75 pixel,
    // or 0xC0 straight up; on the diagonal of sub_id 1 it is about 0.53 on each axis, or 0x87.
    struct Case { uint8_t sub_id; int dy, dx; };
    for (const Case& k : std::vector<Case>{{0, 0, 0}, {1, -0x87, 0x87}, {2, 0, 0}, {3, 0, 0}, {4, -0xC0, 0},
                                           {5, -0xC0, 0}}) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m;
        m.record(0xA9, k.sub_id);
        m.set_field(kYFraction, {0x00, 0x50, 0x00, 0x50});
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field(kDrawFlags), 0xC0);
        m.watch("func_25cb");
        m.watch("func_25b8");
        m.frame();
        EXPECT_EQ(m.field(kSubState), 0); // waits for the cue
        EXPECT_TRUE(m.calls_of("func_25cb").empty());
        m.ram(kCue, {0x01});
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "a tick every frame";
        if (k.sub_id == 2) {
            m.ram(kCue, {0x02});
            // 200 frames are more than the delay, hop and wait of the others together, about 110,
            // so a late start of sub_id 2 would be caught.
            m.frames(200);
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(y16(m), 0x5000);
            continue;
        }
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        // The variants use odd animation numbers, from 1 for sub_id 0 to 11 for sub_id 5.
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, 2 * k.sub_id + 1);
        m.frames(5);
        EXPECT_EQ(m.field(kSubState), 1) << "cue 1 never starts the hop";
        m.ram(kCue, {0x02});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        m.frames(10);
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.field(kSpeedZ), 0x00);
        EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFF);
        m.frame();
        EXPECT_EQ(m.field(kSpeedZ), 0x20); // gravity 0x20
        EXPECT_EQ(m.field(Field(kSpeedZ + 1)), 0xFF);
        // With the frame above, these are the 16 frames in the air. The next one is the 17th, in
        // which z comes back to 0.
        m.frames(15);
        EXPECT_EQ(m.field(kSubState), 3);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 4);
        m.frames(79);
        EXPECT_EQ(m.field(kSubState), 4);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 5);
        // The angle is set on the change to sub_state 5, one frame before the first move.
        EXPECT_EQ(m.field(kAngle), k.sub_id == 1 ? 4 : 0);
        EXPECT_EQ(y16(m), 0x5000) << "no walk before sub_state 5 runs";
        m.frames(2);
        // Two frames are measured, which shows that the step repeats. Sub_ids 0 and 3 reach
        // sub_state 5 as well but have to stay where they are.
        EXPECT_EQ(y16(m), uint16_t(0x5000 + 2 * k.dy));
        EXPECT_EQ(x16(m), uint16_t(0x5000 + 2 * k.dx));
    }
}

// Any non-zero cue byte starts both, bit 2 alone too.
TEST(CuedWalker, AnyCueBitStarts) {
    // Sub_id 4 is used for both ids, as sub_id 2 of id 0xA9 does not react to the cue.
    for (uint8_t id : {0xA7, 0xA9}) {
        SCOPED_TRACE(int(id));
        Machine m;
        m.record(id, 4);
        m.frame();
        m.ram(kCue, {0x04});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
    }
}

// A cue going from 0 straight to 2 starts the animation in one frame and
// the delay in the next.
TEST(CuedWalker, CueStraightTo2) {
    Machine m;
    m.record(0xA9, 4);
    m.frame();
    m.ram(kCue, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    // The change to sub_state 2 loads the delay without counting it down, so all ten frames are
    // still to come.
    EXPECT_EQ(m.field(kCounter), 10);
}

} // namespace
