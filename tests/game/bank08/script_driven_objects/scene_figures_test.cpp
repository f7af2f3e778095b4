// The scene figures and sparkles (id 0x4A): what each variant's first frame
// makes and sets, the figures' steps on the scene's cues, and the hover,
// companion, blink and scroll-fixed steps.
#include "script_driven_objects.h"

namespace {

using namespace sdo;

constexpr uint16_t kHandler = 0x4D5A;

// Sets up one record of id 0x4A with data the test supplies itself, so the expected counters
// follow from the bytes here. Call it before setting fields or memory of the case, since those sit
// on top of this base.
void scene(Machine& m, uint8_t sub_id) {
    m.record(0x4A, sub_id);
    // A default animation of 3-frame entries, the last with param 0xFF.
    m.animations(0x4A, {{0x03, 0x00, 0x00, 0x03, 0x01, 0x00, 0x01, 0x02, 0xFF}});
    // FigureSteps expects counters of 60, 180, 60 and 80 frames for the middle figure and 120 and
    // 120 for the outer ones. The same numbers stand here as 0x3C, 0xB4, 0x3C, 0x50 and 0x78,
    // 0x78, so a change here has to be matched in that test's cases.
    m.put_rom(0x03, 0x54E0, {0x3C, 0xB4, 0x3C, 0x50, 0, 0, 0, 0, 0, 0, 0x78, 0x78});
}

TEST(SceneFigures, FirstFrameByVariant) {
    struct Case {
        const char* what;
        uint8_t sub_id, param;
        int free_records;   // -1: every one
        uint8_t draw_flags;
        std::vector<std::pair<uint16_t, std::vector<uint8_t>>> made; // record, id, sub_id, param
    } cases[] = {
        {"a figure makes its companion", 1, 0, -1, 0x82, {{0xD240, {0x4A, 0x04, 0x02}}}},
        {"figure 0's companion has param 1", 0, 0, -1, 0x82, {{0xD240, {0x4A, 0x04, 0x01}}}},
        {"figure 2's companion has param 3", 2, 0, -1, 0x82, {{0xD240, {0x4A, 0x04, 0x03}}}},
        {"no free record: no companion", 0, 0, 0, 0x82, {}},
        {"a cluster makes three sparkles", 9, 1, -1, 0x82,
         {{0xD240, {0x4A, 0x0A, 0x02}}, {0xD440, {0x4A, 0x0A, 0x01}}, {0xD540, {0x4A, 0x0A, 0x00}}}},
        {"a cluster with one free record", 9, 2, 1, 0x82, {{0xD240, {0x4A, 0x0A, 0x02}}}},
        {"cluster 0's place", 9, 0, 0, 0x82, {}},
        {"the scroll-fixed figure", 8, 0, -1, 0x82, {}},
        {"a companion starts hidden", 4, 2, -1, 0x03, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        scene(m, k.sub_id);
        m.set_field(kParam, {k.param});
        // A nonzero first byte marks a record as taken. With free_records 1 the loop starts at
        // page 0xD3 and leaves 0xD240 as the one free place; with 0 it starts at 0xD2 and leaves
        // none.
        if (k.free_records >= 0)
            for (int page = 0xD2 + k.free_records; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
        m.watch("func_15e9");
        m.frame(kHandler);
        EXPECT_EQ(m.field(kState), 1);
        // Bit 7 of the draw flags is the visible bit: 0x82 shows the object at once, while the
        // companion's 0x03 keeps it hidden until a later frame decides.
        EXPECT_EQ(m.field(kDrawFlags), k.draw_flags);
        EXPECT_EQ(m.field(kEnabled), 0x01) << "bit 7 stays clear";
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        for (auto& [record, want] : k.made) {
            EXPECT_EQ(m.wram(1, uint16_t(record + 1), 3), want);
            // The made record holds a pointer back to its maker, low byte first. Later frames
            // follow such a pointer to find the place to hover at.
            EXPECT_EQ(m.wram(1, uint16_t(record + 0x16), 2), (std::vector<uint8_t>{0x40, kPage}));
        }
        // The id byte at 0xD241 is tested, not the first byte at 0xD240, because the cases with no
        // free record have filled 0xD240 with 1 themselves.
        if (k.made.empty()) { EXPECT_EQ(m.byte(0xD241), 0) << "nothing made"; }
        // A search that ran past page 0xDF and still wrote would land in page 0xE0: the id, sub_id
        // and param near 0xE040, and the back pointer at 0xE040 + 0x16 = 0xE056.
        EXPECT_EQ(m.bytes(0xE040, 3), (std::vector<uint8_t>(3, 0))) << "nothing written past the records";
        EXPECT_EQ(m.bytes(0xE056, 2), (std::vector<uint8_t>(2, 0)));
        if (k.sub_id == 9) {
            // Y and X of the cluster centre, by param. The three cases with sub_id 9 use params 1,
            // 2 and 0, so each row is read once.
            const uint8_t centres[3][2] = {{0x40, 0x78}, {0x40, 0x48}, {0x18, 0x60}};
            EXPECT_EQ(m.field(kY), centres[k.param][0]);
            EXPECT_EQ(m.field(kX), centres[k.param][1]);
        }
    }
}

// Sub_ids 5 and 6 take the first frame's state step and graphics twice.
TEST(SceneFigures, FirstFrameTwice) {
    for (uint8_t sub_id : {5, 6}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        scene(m, sub_id);
        m.watch("func_15e9");
        m.frame(kHandler);
        // State goes from 0 to 1 to 2 within this one frame, one step for each pass.
        // StatePastTheTableRunsNothing shows what the next frame does with that 2.
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 2u);
    }
}

// Every row of both offset tables, as the tables give them: table a by
// param for sub_ids 3 and 0x0A, table b by (counter2 + 1) AND 3 and param.
TEST(SceneFigures, HoverOffsetTables) {
    // Each pair is the Y offset, then the X offset, both signed; the row is param.
    const int a[3][2] = {{-4, -4}, {7, -1}, {-1, 6}};
    // The first index is the group, the second is param. Counter2 values 0, 1, 2 and 3 pick groups
    // 1, 2, 3 and 0, so group 0 comes last.
    const int b[4][3][2] = {{{-12, -12}, {14, -2}, {-6, 9}},
                            {{-5, -16}, {9, -1}, {4, 14}},
                            {{6, -8}, {-12, 8}, {10, 7}},
                            {{11, -6}, {-12, 0}, {3, 10}}};
    // Counter2 runs through four values for sub_id 7 alone, as table a takes no group. That gives
    // 3 + 3 + 12 machines, which reach all rows of both tables.
    for (uint8_t sub_id : {0x03, 0x0A, 0x07})
        for (uint8_t counter2 = 0; counter2 < (sub_id == 7 ? 4 : 1); counter2++)
            for (uint8_t param = 0; param < 3; param++) {
                SCOPED_TRACE("sub_id " + std::to_string(sub_id) + " counter2 " + std::to_string(counter2) + " param " +
                             std::to_string(param));
                Machine m;
                scene(m, sub_id);
                m.set_field(kParam, {param});
                m.set_field(kCounter2, {counter2});
                // The related record is at 0xD540, low byte first. Its Y, X and Z are at offsets
                // 0x0B, 0x0D and 0x0F, so the next line puts Y 0x50, X 0x60 and Z 0xF0 there.
                m.set_field(kRelated, {0x40, 0xD5});
                m.ram(0xD54B, {0x50, 0x00, 0x60, 0x00, 0xF0});
                // The seed differs from case to case, for example 0x25 for param 2 and counter2 3,
                // so the jitter is not tested with one pair of numbers throughout.
                m.write(0xFF94, {uint8_t(0x11 * param + counter2), 0x5A});
                // A second machine with the same seed draws the numbers the handler should draw.
                // It must be seeded alike and asked in the same order, Y before X, or the two
                // sequences part.
                Machine expect;
                expect.write(0xFF94, {uint8_t(0x11 * param + counter2), 0x5A});
                // The low two bits less 2 give a jitter from -2 to 1, not symmetric around 0. The
                // two initialisers run left to right, so jy takes the first number and jx the
                // second.
                int jy = (expect.next_random() & 3) - 2, jx = (expect.next_random() & 3) - 2;
                m.frame(kHandler);
                const int* row = sub_id == 7 ? b[(counter2 + 1) & 3][param] : a[param];
                // The sum is cut to a byte before comparing, as the field is one byte wide and a
                // negative or overflowing sum would wrap.
                EXPECT_EQ(m.field(kY), uint8_t(0x50 + row[0] + jy));
                EXPECT_EQ(m.field(kX), uint8_t(0x60 + row[1] + jx));
            }
}

// Sparkles: the related record's place plus the row's offset plus a
// jitter per axis; table b's group is counter2 + 1.
TEST(SceneFigures, HoverPlacement) {
    struct Case {
        uint8_t sub_id, param, counter2;
        int dy, dx;
    } cases[] = {
        {0x0A, 0, 0, -4, -4}, {0x0A, 1, 0, 7, -1}, {0x03, 2, 0, -1, 6},
        {0x07, 0, 0, -5, -16}, {0x07, 0, 1, 6, -8}, {0x07, 2, 1, 10, 7}, {0x07, 1, 2, -12, 0}, {0x07, 0, 3, -12, -12},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("sub_id " + std::to_string(k.sub_id) + " param " + std::to_string(k.param) + " counter2 " +
                     std::to_string(k.counter2));
        Machine m;
        scene(m, k.sub_id);
        m.set_field(kParam, {k.param});
        m.set_field(kCounter2, {k.counter2});
        m.set_field(kRelated, {0x40, 0xD5});
        m.ram(0xD54B, {0x50, 0x00, 0x60, 0x00, 0xF0});
        m.write(0xFF94, {0x37, 0xA5});
        Machine expect; // the generator's numbers, y first
        expect.write(0xFF94, {0x37, 0xA5});
        int jy = (expect.next_random() & 3) - 2, jx = (expect.next_random() & 3) - 2;
        m.frame(kHandler);
        EXPECT_EQ(m.field(kY), uint8_t(0x50 + k.dy + jy));
        EXPECT_EQ(m.field(kX), uint8_t(0x60 + k.dx + jx));
        EXPECT_EQ(m.field(kZ), 0xF0);
        // Here bit 7 of the first byte is set, unlike the figures, clusters and companions of
        // FirstFrameByVariant, which keep 0x01.
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        // The stored counter is not masked: from 3 it becomes 4, although the group read is (3 +
        // 1) AND 3 = 0. Sub_ids 3 and 0x0A leave it alone.
        EXPECT_EQ(m.field(kCounter2), k.sub_id == 7 ? k.counter2 + 1 : k.counter2);
        // The 3 is the first entry's length from scene(). Param 2 makes it 3 + 8 = 11, which keeps
        // sparkles with different params out of step, and the first frame does not tick it.
        EXPECT_EQ(m.field(kAnimCounter), 3 + 4 * k.param) << "the first entry lasts 4 x param longer";
    }
}

TEST(SceneFigures, StageFourDeletesFiguresAndCompanions) {
    for (uint8_t sub_id = 0; sub_id <= 0x0A; sub_id++) {
        SCOPED_TRACE("sub_id " + std::to_string(sub_id));
        Machine m;
        scene(m, sub_id);
        m.set_field(kState, {1});
        // Five frames are left in the entry, so one tick cannot reach its end and bring in a new
        // entry or a new placing.
        m.set_field(kAnimCounter, {0x05});
        m.set_field(kRelated, {0x40, 0xD5});
        m.ram(0xCBB9, {0x04});
        // A nonzero SCY is needed for sub_id 8, which deletes itself when SCY is 0 whatever the
        // stage is. Without this line its deletion would be mistaken for an effect of stage 4.
        m.ram(0xC486, {0x20});
        m.frame(kHandler);
        // Stage 4 removes the figures 0 to 2, sub_id 3 and the companion 4; sub_ids 5 to 0x0A
        // outlive it.
        EXPECT_EQ(m.deleted(), sub_id < 5);
    }
}

// One frame of each figure step from a prepared state.
TEST(SceneFigures, FigureSteps) {
    // Fields without a suffix are the state before the frame, those ending in _after the state
    // once it has run. A step that sets a counter and goes on at once shows one less: step 0 of
    // the middle figure sets 60, step 1 counts in the same frame, and 59 remains. Step 2's end
    // leaves the full 60, because step 3 waits for the next frame.
    struct Case {
        const char* what;
        uint8_t sub_id, sub_state, counter, stage;
        uint8_t sub_state_after, counter_after, stage_after;
        int angle, speed;                // -1: not written
        std::vector<uint8_t> sounds;
        bool moved, ticked;
    } cases[] = {
        {"step 0 waits for cue 1", 1, 0, 9, 0, 0, 9, 0, -1, -1, {}, false, true},
        {"step 0, middle: 60 frames, step 1 at once", 1, 0, 9, 1, 1, 59, 1, -1, -1, {}, false, true},
        {"step 0, outer: 120 frames", 0, 0, 9, 1, 1, 119, 1, -1, -1, {}, false, true},
        {"step 1 counts", 2, 1, 5, 1, 1, 4, 1, -1, -1, {}, false, true},
        {"step 1 ends: the middle rises for 180 frames", 1, 1, 1, 1, 2, 179, 1, 0x00, 5, {}, true, true},
        {"step 1 ends: figure 0 goes left", 0, 1, 1, 1, 2, 119, 1, 0x18, 5, {}, true, true},
        {"step 1 ends: figure 2 goes right", 2, 1, 1, 1, 2, 119, 1, 0x08, 5, {}, true, true},
        {"step 2 moves", 1, 2, 7, 1, 2, 6, 1, -1, -1, {}, true, true},
        {"step 2's last frame moves too", 1, 2, 1, 1, 3, 60, 1, -1, -1, {}, true, true},
        {"step 3 stands", 1, 3, 2, 1, 3, 1, 1, -1, -1, {}, false, true},
        {"step 3 ends, middle: sound 0x5C, no tick", 1, 3, 1, 1, 4, 80, 1, -1, -1, {0x5C}, false, false},
        {"step 3 ends, outer: done", 0, 3, 1, 1, 5, 80, 1, -1, -1, {}, false, false},
        {"step 4 counts", 1, 4, 3, 1, 4, 2, 1, -1, -1, {}, false, true},
        {"step 4 ends: stage 2 and sound 0x7C", 1, 4, 1, 1, 5, 0, 2, -1, -1, {0x7C}, false, true},
        {"step 5 only animates", 1, 5, 0, 1, 5, 0, 1, -1, -1, {}, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        scene(m, k.sub_id);
        // State, sub-state and counter are neighbouring fields, so one write sets all three.
        m.set_field(kState, {1, k.sub_state, k.counter});
        // 0x10 and 0x28 are values that none of the cases expects a step to write, so finding them
        // afterwards proves that angle and speed were left alone.
        m.set_field(kAngle, {0x10});
        m.set_field(kSpeed, {0x28});
        // Two frames are left, so a tick shows as 1 and a skipped tick as 2, without loading a new
        // entry.
        m.set_field(kAnimCounter, {0x02});
        m.ram(0xCBB9, {k.stage});
        m.set_field(kY, {0x19, 0x00, 0x50});
        m.watch("func_0c74");
        m.watch("func_1fdb");
        m.frame(kHandler);
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        EXPECT_EQ(m.field(kCounter), k.counter_after);
        EXPECT_EQ(m.byte(0xCBB9), k.stage_after);
        EXPECT_EQ(m.field(kAngle), k.angle < 0 ? 0x10 : k.angle);
        EXPECT_EQ(m.field(kSpeed), k.speed < 0 ? 0x28 : k.speed);
        std::vector<uint8_t> sounds;
        for (const gbx::Call& c : m.calls_of("func_0c74")) sounds.push_back(c.a);
        EXPECT_EQ(sounds, k.sounds);
        // The call to func_1fdb stands for movement. The frame that ends step 1 already moves
        // once, and so does the last frame of step 2.
        EXPECT_EQ(m.calls_of("func_1fdb").size(), k.moved ? 1u : 0u);
        EXPECT_EQ(m.field(kAnimCounter), k.ticked ? 0x01 : 0x02);
    }
    // Step 4 ending on a frame whose tick loads a new entry: stage 2 all the same.
    Machine m;
    scene(m, 1);
    m.set_field(kState, {1, 4, 1});
    m.set_field(kAnimCounter, {0x01});
    // The animation pointer is 0x7E00, low byte first. With a counter of 1 the tick runs out and
    // reads the entry placed there in bank 0x14, whose first byte 0x05 becomes the new counter.
    m.set_field(Field(0x22), {0x00, 0x7E});
    m.put_rom(0x14, 0x7E00, {0x05, 0x00, 0x00});
    m.ram(0xCBB9, {0x01});
    m.frame(kHandler);
    EXPECT_EQ(m.field(kAnimCounter), 0x05);
    EXPECT_EQ(m.byte(0xCBB9), 2);
}

// The companions of sub_ids 5 and 6 step as sub_id 4's; the cluster centre
// (sub_id 9) only animates.
TEST(SceneFigures, OtherVariantsLaterFrames) {
    for (uint8_t sub_id : {5, 6}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        scene(m, sub_id);
        m.set_field(kState, {1});
        // The tick takes the animation counter from 3 to 2, which equals this param, so the
        // companion must be visible at the end of the frame.
        m.set_field(kParam, {2});
        m.set_field(kY, {0x11, 0x00, 0x22});
        m.set_field(kAnimCounter, {0x03});
        m.set_field(kRelated, {0x40, 0xD5});
        m.ram(0xD54B, {0x50, 0x00, 0x60, 0x00, 0x00});
        m.frame(kHandler);
        EXPECT_EQ(m.field(kY), 0x50);
        EXPECT_EQ(m.field(kX), 0x60);
        EXPECT_EQ(m.field(kDrawFlags) >> 7, 1);
    }
    Machine m;
    scene(m, 9);
    m.set_field(kState, {1});
    m.set_field(kY, {0x11, 0x00, 0x22});
    m.set_field(kAnimCounter, {0x03});
    m.frame(kHandler);
    // The tick from 3 to 2 proves that the frame ran, so the unchanged Y is not just the result of
    // nothing happening.
    EXPECT_EQ(m.field(kAnimCounter), 0x02);
    EXPECT_EQ(m.field(kY), 0x11);
}

// The companion follows its figure and shows when its param is the
// counter after the tick; the blink hides sub_id 7 on matching low bits;
// a sparkle is placed again on the entry with param 0xFF.
TEST(SceneFigures, CompanionBlinkAndSparkleSteps) {
    // visible is draw flags bit 7 after the frame; placed tells whether Y and X were taken anew
    // from the related record or kept at 0x11 and 0x22.
    struct Case {
        const char* what;
        uint8_t sub_id, param, anim_counter, frame_count;
        bool visible, placed;
    } cases[] = {
        {"companion, param = counter after the tick", 4, 2, 3, 0, true, true},
        {"companion, another counter", 4, 1, 3, 0, false, true},
        {"blink, low bits differ: shown", 7, 1, 5, 0x10, true, false},
        {"blink, low bits match: hidden", 7, 1, 5, 0x11, false, false},
        {"blink with param 0, frame count even: hidden", 7, 0, 5, 0x10, false, false},
        {"blink on its last entry: placed again", 7, 1, 1, 0x10, true, true},
        {"sub_id 3 on its last entry: placed again", 0x03, 0, 1, 0, true, true},
        {"sparkle on its last entry: placed again", 0x0A, 0, 1, 0, true, true},
        {"sparkle mid-cycle: stays", 0x0A, 0, 2, 0, true, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        scene(m, k.sub_id);
        // State is the field right after param, so the 1 skips the first frame's set-up.
        m.set_field(kParam, {k.param, 1});
        m.set_field(kY, {0x11, 0x00, 0x22});
        m.set_field(kDrawFlags, {uint8_t(k.sub_id == 7 ? 0x02 : 0x82)}); // the blink shows a hidden one
        m.set_field(kRelated, {0x40, 0xD5});
        m.ram(0xD54B, {0x50, 0x00, 0x60, 0x00, 0x00});
        // The entry after the tick: param 0xFF for the last one.
        m.set_field(kAnimCounter, {k.anim_counter, uint8_t(k.anim_counter == 1 ? 0xFF : 0x00)});
        m.ram(0xCBB7, {k.frame_count});
        m.frame(kHandler);
        EXPECT_EQ(m.field(kDrawFlags) >> 7, k.visible ? 1 : 0);
        if (k.placed) {
            // Table a's row 0 (-4, -4); sub_id 7 with param 1 takes table b's group 1 row 1 (+9, -1).
            EXPECT_NEAR(m.field(kY), 0x50 + (k.sub_id == 4 ? 0 : k.sub_id == 7 ? 9 : -4), 2);
            // A tolerance of 2 covers the jitter of -2 to 1 without repeating the generator. The
            // old place is far outside it, so a missed placing still fails.
            EXPECT_NEAR(m.field(kX), 0x60 + (k.sub_id == 4 ? 0 : k.sub_id == 7 ? -1 : -4), 2);
        } else {
            EXPECT_EQ(m.field(kY), 0x11);
            EXPECT_EQ(m.field(kX), 0x22);
        }
    }
}

TEST(SceneFigures, ScrollFixedFigure) {
    struct Case {
        // The expected Y is 0x60 less SCY, kept to a byte: 0x60 - 0x20 = 0x40, and 0x60 - 0x70
        // wraps to 0xF0. SCY 0 deletes the figure, so its y is not compared.
        uint8_t scy, y;
        bool deleted;
    } cases[] = {{0x00, 0, true}, {0x20, 0x40, false}, {0x70, 0xF0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE("SCY " + std::to_string(k.scy));
        Machine m;
        scene(m, 8);
        m.set_field(kState, {1});
        m.set_field(kYFraction, {0x60, 0x60});
        m.ram(0xC486, {k.scy});
        // The value that deletes sub_ids 0 to 4 in StageFourDeletesFiguresAndCompanions; this
        // figure must take no notice of it.
        m.ram(0xCBB9, {0x04}); // ignored
        m.ram(0xC456, {0x11, 0x22});
        m.frame(kHandler);
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.wram(0, 0xC456, 2), (std::vector<uint8_t>{0x11, 0x22})) << "the frame ends there";
        if (!k.deleted) { EXPECT_EQ(m.field(kY), k.y); }
    }
}

// Sub_ids 5 and 6 leave state 2 after their first frame, which the state
// table does not hold: from then on a frame runs nothing, as for any state
// past the two.
TEST(SceneFigures, StatePastTheTableRunsNothing) {
    for (uint8_t sub_id : {5, 6}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.record(0x4A, sub_id);
        m.frame("func_08_4d5a");
        ASSERT_EQ(m.field(kState), 2);
        // The whole record of 0x40 bytes is compared, so even a single animation tick in the next
        // frame would show.
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame("func_08_4d5a");
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    // 0xFF stays past the table even when bit 7 is dropped, as 0x7F remains. 0x80 is not in this
    // list, since without that bit it is state 0.
    for (uint8_t state : {2, 3, 0x7F, 0xFF}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.record(0x4A, 0);
        m.set_field(kState, {state});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame("func_08_4d5a");
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
}

} // namespace
