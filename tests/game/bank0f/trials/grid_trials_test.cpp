// Id 0xCB: the host's set-up and steps, the trial with its marks, slots,
// full tables and clears, the level after the question, the grid figures'
// blink, circle and end, and the shared-script figure.
#include "trials.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

using namespace trials;

// Rows lie 0x18 apart in Y and each second row is shifted by 0x10 in X, so the points are
// staggered 4, 3, 4, 2. The index is the slot number that the pick hands out and kLocal3E holds,
// so the order here must stay that of the game's table.
const std::pair<uint8_t, uint8_t> kSlots[13] = {
    {0x1C, 0x20}, {0x1C, 0x40}, {0x1C, 0x60}, {0x1C, 0x80}, {0x34, 0x30}, {0x34, 0x50}, {0x34, 0x70},
    {0x4C, 0x20}, {0x4C, 0x40}, {0x4C, 0x60}, {0x4C, 0x80}, {0x64, 0x30}, {0x64, 0x70},
};
// Trial length in frames by level: 240, 180, 120. The host and every figure keep a count of their
// own in kLocal39, both started from this value.
constexpr uint8_t kTimes[3] = {0xF0, 0xB4, 0x78};
// By level, how many of the figures made first are the marked kind.
constexpr int kMarked[3] = {3, 5, 6};

// The id 0xCB machine. sub_id picks the kind: 0 is the host, 1 and 2 are the grid figures, 3 the
// shared-script figure. Game flag 0x28 is set because the host deletes itself without it.
struct Trials : Machine {
    explicit Trials(uint8_t sub_id = 0) {
        set_field(kEnabled, {0x01, 0xCB, sub_id});
        set_field(kY, {0x40, 0x00, 0x50});
        animations(0xCB, 2);
        game_flag(0x28);
        // Each script opens with a wait of 0x40 and takes two bytes for it. A pointer two past its
        // start therefore proves that the script's first frame has run, as 0x7C5E becoming 0x7C60
        // does in Steps.
        for (uint16_t s : {0x7CBF, 0x7BFF, 0x7C29, 0x7C5E, 0x5779}) script(s, 0x40);
        // Calls are kept for the latest frame alone, so a count of 1 after many frames means once
        // in that frame, not once in all.
        watch("func_2686");
        watch("func_25b8");
        watch("func_261d");
        watch("func_250c");
    }
    // The pages the figures were made on, in the order they were made.
    std::vector<uint8_t> figures() const {
        std::vector<uint8_t> pages;
        for (int p = 0xD2; p < 0xE0; p++)
            if (p != kPage && field(kId, uint8_t(p)) == 0xCB) pages.push_back(uint8_t(p));
        return pages;
    }
    // The host in the middle of a trial at `level`, its next step `sub_state`.
    void host(uint8_t sub_state, uint8_t level, uint8_t timer) {
        // Values go to neighbouring bytes: kSubState follows kState, and below the level in
        // kLocal3A follows the timer in kLocal39.
        set_field(kState, {0x01, sub_state});
        set_field(kLocal39, {timer, level});
    }
};

// Flag 0x5B outranks 0x51: with both set the script is still 0x7CBF. Flag 0x51 alone gives 0x7C29,
// and neither gives 0x7BFF.
TEST(GridHost, SetUpPicksTheOpening) {
    struct Case {
        bool flag5b, flag51;
        uint16_t script;
    } cases[] = {{false, false, 0x7BFF}, {false, true, 0x7C29}, {true, false, 0x7CBF}, {true, true, 0x7CBF}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.flag5b << k.flag51);
        Trials m;
        m.game_flag(0x5B, k.flag5b);
        m.game_flag(0x51, k.flag51);
        // Both counters start non-zero so that the zeros expected below prove the set-up clears
        // them.
        m.set_field(kCounter, {0x05, 0x07});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.word_field(kPointer), k.script);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kLocal39), 0x78);
        EXPECT_EQ(m.field(kLocal33), 0x4C);
        EXPECT_EQ(m.field(kLocal30), 0xCC);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_TRUE(m.calls_of("func_250c").empty()) << "the script starts next frame";
    }
    Trials gone;
    gone.game_flag(0x28, false);
    gone.frame();
    EXPECT_TRUE(gone.deleted());
}

// A trial: the timer of its level, the room emptied, thirteen figures on
// the thirteen grid points in the order the draws give, the first ones
// marked, the variant bit swapping the palettes.
TEST(GridHost, TrialStart) {
    struct Case {
        uint8_t level, variant;
    } cases[] = {{0, 0}, {0, 1}, {1, 0}, {2, 0}, {2, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.level) << " " << int(k.variant));
        Trials m;
        // The first draw of a trial decides the variant by its bit 0, so the seed is searched for
        // one whose first draw has the wanted bit.
        const uint16_t seed = gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 1) == k.variant; }, 0x2345);
        m.rng(seed);
        m.host(1, k.level, 0);
        m.set_field(kLocal3F, {0x00});
        // Occupants to be cleared: bytes at offsets 0x80, 0xC0 and 0x00 of several pages, with the
        // first and last pages among them. 0xD500 is the counter-example, just below the range
        // that is emptied at offset 0x00.
        m.ram(0xD180, {0x01, 0x20});
        m.ram(0xDF80, {0x01, 0x20});
        m.ram(0xD5C0, {0x01, 0x33});
        m.ram(0xD600, {0x01, 0x06});
        m.ram(0xDF00, {0x01, 0x06});
        m.ram(0xD500, {0x01, 0x06});
        m.ram(kEnemyCount, {2});
        // Fills kLocal3B to kLocal3D with a stale count of figures made, variant and count of
        // slots left. The start must reset them: a making that went on from 5 would stop after
        // eight figures.
        m.set_field(kLocal3B, {0x05, 0x00, 0x03}); // left by a trial that ran out of records
        m.run("func_0f_7c1f");
        EXPECT_EQ(m.field(kLocal39), kTimes[k.level]);
        EXPECT_EQ(m.field(kLocal3C), k.variant);
        EXPECT_EQ(m.field(kLocal3B), 13);
        EXPECT_EQ(m.field(kLocal3D), 0);
        EXPECT_EQ(m.byte(kEnemyCount), 0);
        for (uint16_t at : {0xD180, 0xDF80, 0xD5C0, 0xD600, 0xDF00}) EXPECT_EQ(m.byte(at), 0) << std::hex << at;
        EXPECT_EQ(m.byte(0xD500), 1) << "the records below D600 stay";

        // The test plays the same draws beside the game. The first one, the variant, is dropped
        // here; after it comes one draw for each figure, fourteen in all.
        gbx::Rng r{seed};
        r.next();
        std::vector<uint8_t> left;
        for (uint8_t i = 0; i < 13; i++) left.push_back(i);
        const std::vector<uint8_t> pages = m.figures();
        ASSERT_EQ(pages.size(), 13u);
        int marked = 0;
        for (int i = 0; i < 13; i++) {
            SCOPED_TRACE(i);
            const uint8_t p = pages[size_t(i)], n = uint8_t(left.size());
            // The list shrinks from 13 entries to 1, and the draw is taken modulo its present
            // length. Erasing keeps the rest in order, which the next index depends on.
            const uint8_t slot = left[r.next() % n];
            left.erase(std::find(left.begin(), left.end(), slot));
            const bool is_marked = i < kMarked[k.level];
            marked += is_marked;
            EXPECT_EQ(m.field(kEnabled, p), 0x01);
            // An exclusive or: in variant 0 the marked figures have sub_id 2 and the others 1, in
            // variant 1 it is the other way round. The figure's sub_id alone therefore does not
            // tell whether it is marked.
            EXPECT_EQ(m.field(kSubId, p), (is_marked != bool(k.variant)) ? 2 : 1);
            EXPECT_EQ(m.field(kState, p), 0);
            EXPECT_EQ(m.field(kLocal3A, p), k.level);
            EXPECT_EQ(m.field(kY, p), kSlots[slot].first);
            EXPECT_EQ(m.field(kX, p), kSlots[slot].second);
            if (i == 12) { EXPECT_EQ(m.field(kLocal3E), slot) << "the last slot taken"; }
        }
        EXPECT_EQ(marked, kMarked[k.level]);
        // Equal generator states show that the game made no draw beyond those replayed here.
        EXPECT_EQ(m.rng(), r.s);
    }
}

TEST(GridHost, FullTableMakesFewerFigures) {
    Trials m;
    m.host(1, 1, 0);
    // An even first draw gives variant 0, in which marked figures have sub_id 2.
    const uint16_t seed = gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 1) == 0; }, 0x0777);
    m.rng(seed);
    // Takes every record from D2 to DA except the host's own, leaving the five pages DB to DF.
    // Level 1 marks five figures, so all that fit are marked.
    for (int p = 0xD2; p < 0xDB; p++)
        if (p != kPage) m.set_field(kEnabled, {0x01, 0x40}, uint8_t(p));
    m.run("func_0f_7c1f");
    const std::vector<uint8_t> pages = m.figures();
    ASSERT_EQ(pages.size(), 5u);
    for (uint8_t p : pages) EXPECT_EQ(m.field(kSubId, p), 2) << "the first five are the marked ones";
    EXPECT_EQ(m.field(kLocal3B), 5);
    // Thirteen slots less the five drawn leave 8. The record is searched for before the slot is
    // drawn, so a failed search costs no slot.
    EXPECT_EQ(m.field(kLocal3D), 8) << "the failed sixth draws no slot";

    // The making goes on up to thirteen, whatever is left free.
    for (uint8_t made : {11, 13}) {
        Trials t;
        t.run("func_0f_7c50");
        // Set after func_0f_7c50 has run, so that this is the count func_0f_7cce starts from. From
        // 11 it makes two figures, from 13 none.
        t.set_field(kLocal3B, {made});
        t.run("func_0f_7cce");
        EXPECT_EQ(t.figures().size(), size_t(13 - made));
        EXPECT_EQ(t.field(kLocal3B), 13);
    }
}

// The pick: r mod n by repeated subtraction, the rest moved down in order.
TEST(GridHost, SlotPick) {
    // The table gives the list, the draw, the slot taken and the list afterwards. For 255 and
    // thirteen entries, 255 - 19 * 13 = 8, so entry 8 goes and 9 to 12 move down one place. The
    // old last entry is not wiped: {4, 9, 11} with 130 takes index 1 and leaves {4, 11, 11}, of
    // which only the first two still count.
    struct Case {
        std::vector<uint8_t> list;
        uint8_t r;
        uint8_t slot;
        std::vector<uint8_t> after;
    } cases[] = {
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 255, 8, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 12}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 13, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 12}},
        {{7}, 200, 7, {7}},
        {{4, 9, 11}, 130, 9, {4, 11, 11}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.list.size() << " " << int(k.r));
        Trials m;
        m.rng(gbx::Rng::find([&](gbx::Rng& r) { return r.next() == k.r; }));
        // The list of free slots lies at 0xCEE0 and its length in kLocal3D; the pick reads both
        // and lowers the length by one.
        m.ram(0xCEE0, k.list);
        m.set_field(kLocal3D, {uint8_t(k.list.size())});
        m.run("func_0f_7c62");
        EXPECT_EQ(m.field(kLocal3E), k.slot);
        EXPECT_EQ(m.field(kLocal3D), k.list.size() - 1);
        EXPECT_EQ(m.wram(1, 0xCEE0, k.after.size()), k.after);
    }
}

// The steps: the trial's frames, the pause, the question in the same frame
// as the pause ends, and the level the question leaves.
TEST(GridHost, Steps) {
    Trials m;
    // Level 1 with two frames left: the first frame brings the timer to 1, the second to 0, and
    // that same frame starts the pause of 0x3C, 60 frames.
    m.host(1, 1, 2);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal39), 1);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kLocal39), 0x3C);
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
    EXPECT_TRUE(m.calls_of("func_261d").empty());
    EXPECT_TRUE(m.calls_of("func_250c").empty());
    // After 59 frames one is still left, so the step has not changed; the 60th ends the pause.
    for (int i = 0; i < 59; i++) m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.word_field(kPointer), 0x7C60) << "the question's first frame ran";
    EXPECT_EQ(m.field(kCounter), 0x40);
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
    EXPECT_EQ(m.field(kLocal3A), 1) << "the level holds while the question runs";
    EXPECT_TRUE(m.figures().empty());
}

TEST(GridHost, LevelAfterTheQuestion) {
    // A verdict of 0 moves one level up, and from level 2 back to 0. Any other value, 0x80
    // included, returns to level 0.
    struct Case {
        uint8_t level, verdict, next;
    } cases[] = {{0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 0x80, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.level) << " " << int(k.verdict));
        Trials m;
        m.host(3, k.level, 0);
        m.set_field(kLocal3F, {k.verdict});
        // A script with a wait of 0 is over in its first frame, so one frame is enough to reach
        // the new trial. The pointer is stored low byte first.
        m.script(0x7000, 0);
        m.set_field(kPointer, {0x00, 0x70});
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
        EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kLocal3A), k.next);
        EXPECT_EQ(m.field(kLocal39), kTimes[k.next]);
        EXPECT_EQ(m.figures().size(), 13u);
    }
    // The opening leads to level 0 whatever kLocal3A held; it is set to 2 here to show that.
    Trials opening;
    opening.host(0, 2, 0);
    opening.script(0x7000, 0);
    opening.set_field(kPointer, {0x00, 0x70});
    opening.frame();
    EXPECT_EQ(opening.calls_of("func_25b8").size(), 1u);
    EXPECT_EQ(opening.calls_of("func_261d").size(), 1u);
    EXPECT_EQ(opening.field(kSubState), 1);
    EXPECT_EQ(opening.field(kLocal3A), 0);
    EXPECT_EQ(opening.field(kLocal39), kTimes[0]);
    EXPECT_EQ(opening.figures().size(), 13u);
}

// A state or, in state 0, a sub_id past the four of its table runs nothing
// and leaves the record as it was.
TEST(GridTrials, StatesAndKindsPastTheTablesRunNothing) {
    // 0xFF is past the table even without bit 7, since 0x7F is too. The sub_id matters only in
    // state 0, so the sub_id cases use that state.
    struct Case { uint8_t state, sub_id; };
    for (const Case c : {Case{4, 0}, Case{0xFF, 1}, Case{0, 4}, Case{0, 0xFF}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << "/" << int(c.sub_id));
        Trials m(c.sub_id);
        m.watch("func_0c74");
        m.set_field(kState, {c.state, 0x01});
        m.set_field(kLocal39, {0x05});
        const uint16_t record = uint16_t(kPage << 8 | 0x40);
        // All 0x40 bytes of the record are compared, so a change to any field would show.
        const std::vector<uint8_t> before = m.bytes(record, 0x40);
        m.frame();
        EXPECT_EQ(m.bytes(record, 0x40), before);
        EXPECT_TRUE(m.call_names().empty());
        EXPECT_TRUE(m.figures().empty());
    }
}

// A grid figure standing on the point of slot 5, Y 0x34 and X 0x50. Its level comes from kLocal3A,
// where the host puts it when it makes one.
struct Figure : Trials {
    explicit Figure(uint8_t sub_id, uint8_t level = 0) : Trials(sub_id) {
        set_field(kY, {0x34, 0x00, 0x50});
        set_field(kLocal3A, {level});
    }
};

// RST 00 drops bit 7, so a state or sub_id with it runs the row of its low
// seven bits, as in the game: the host's set-up, a figure's, and the host's
// count while its figures are out.
TEST(GridTrials, BitSevenRunsTheRowWithoutIt) {
    Trials host(0x80);
    host.frame();
    EXPECT_EQ(host.field(kState), 1);
    EXPECT_EQ(host.word_field(kPointer), 0x7BFF);

    // Only the choice of the row drops bit 7: the attributes take the sub_id whole, as 0x81.
    Figure figure(0x81);
    figure.set_field(kState, {0x80});
    figure.frame();
    EXPECT_EQ(figure.field(kState), 2);
    EXPECT_EQ(figure.field(kAttributes), 0x81);

    Trials waiting;
    waiting.host(1, 0, 5);
    // Replaces the state alone; the sub-state 1 and the timer of 5 set above stay, so row 1 counts
    // down to 4.
    waiting.set_field(kState, {0x81});
    waiting.frame();
    EXPECT_EQ(waiting.field(kLocal39), 4);
}

TEST(GridFigure, SetUp) {
    // Each of the four radii drawn once, with both kinds and two levels.
    for (uint8_t pick = 0; pick < 4; pick++) {
        const uint8_t sub_id = uint8_t(1 + (pick & 1)), level = pick < 2 ? 0 : 2;
        // The radius comes from the third draw, so the search passes over the first two.
        const uint16_t seed = gbx::Rng::find([&](gbx::Rng& g) {
            g.next();
            g.next();
            return (g.next() & 3) == pick;
        }, 0x5A5A);
        SCOPED_TRACE(testing::Message() << int(sub_id) << " " << int(level) << " " << int(pick));
        Figure m(sub_id, level);
        m.rng(seed);
        m.frame();
        gbx::Rng r{seed};
        // Three draws in a fixed order: step, angle, radius. Bit 1 of the first gives 0 - 1 = 0xFF
        // (backwards) or 2 - 1 = 1 (forwards), the second gives an angle of 0 to 31, the third a
        // radius of 3 to 6. The declarators are evaluated left to right, so they match the game's
        // order.
        const uint8_t step = uint8_t((r.next() & 2) - 1), angle = r.next() & 0x1F, radius = uint8_t(3 + (r.next() & 3));
        EXPECT_EQ(m.field(kAttributes), sub_id);
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kLocal3B), 0x34);
        EXPECT_EQ(m.field(kLocal3C), 0x50);
        EXPECT_EQ(m.field(kLocal3E), step);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kLocal3D), radius);
        // The set-up frame does not count against the trial time.
        EXPECT_EQ(m.field(kLocal39), kTimes[level]);
        EXPECT_EQ(m.field(kLocal3F), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.rng(), r.s);
    }
}

// Thirty frames of blinking on the grid point (shown on odd frames), then
// the circle from straight up, a step every odd frame, and the end when
// the trial time is up.
TEST(GridFigure, BlinkCircleAndEnd) {
    for (uint8_t step : {0x01, 0xFF}) {
        SCOPED_TRACE(int(step));
        Figure m(1);
        m.ram(kFrameTick, {0x00});
        m.frame(kPage, false);
        // Replaces the drawn step and radius once the set-up is done, so the path below is known.
        m.set_field(kLocal3E, {step});
        m.set_field(kLocal3D, {5});
        for (int i = 1; i <= 30; i++) {
            SCOPED_TRACE(i);
            m.ram(kFrameTick, {uint8_t(i)});
            m.frame(kPage, false);
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            // Bit 7 of the draw flags shows the figure. Frame 30 is even, so the last blink frame
            // is a hidden one, yet it already moves the figure onto the circle.
            EXPECT_EQ(m.field(kDrawFlags) >> 7, i & 1);
            if (i < 30) {
                EXPECT_EQ(m.field(kY), 0x34);
                EXPECT_EQ(m.field(kX), 0x50);
            }
        }
        EXPECT_EQ(m.field(kY), 0x34 - 5) << "straight up";
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_EQ(m.field(kLocal3F), 0) << "an even frame: no step";
        std::vector<uint8_t> angles;
        // Steps fall on frames 31, 33 and 35, so each angle is seen twice. Going backwards from 0
        // the angle wraps to 31.
        for (int i = 31; i <= 36; i++) {
            m.ram(kFrameTick, {uint8_t(i)});
            m.frame(kPage, false);
            EXPECT_EQ(m.field(kDrawFlags) >> 7, 1) << "shown for good";
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            EXPECT_TRUE(m.calls_of("func_250c").empty()) << "a figure runs no script";
            angles.push_back(m.field(kLocal3F));
        }
        const std::vector<uint8_t> expected =
            step == 1 ? std::vector<uint8_t>{1, 1, 2, 2, 3, 3} : std::vector<uint8_t>{31, 31, 30, 30, 29, 29};
        EXPECT_EQ(angles, expected);
        // The timer runs through the blink as well: 30 frames of blinking and 6 of circling.
        EXPECT_EQ(m.field(kLocal39), 0xF0 - 36);
        m.set_field(kLocal39, {1});
        m.frame();
        EXPECT_TRUE(m.deleted());
    }
}

TEST(GridFigure, CirclePlaces) {
    // A turn has 32 angles: 0x00 is up, 0x08 right, 0x10 down, 0x18 left. The place is worked out
    // from the angle before its step: at 0x08 with radius 4, X is 0x50 + 4 = 0x54, and 0x09 is
    // stored for the next time.
    struct Case {
        uint8_t angle, step, radius, y, x, next;
    } cases[] = {
        {0x00, 0xFF, 3, 0x31, 0x50, 0x1F}, {0x08, 0x01, 4, 0x34, 0x54, 0x09},
        {0x10, 0x01, 6, 0x3A, 0x50, 0x11}, {0x18, 0x01, 5, 0x34, 0x4B, 0x19},
        {0x1F, 0x01, 3, 0x31, 0x50, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.angle));
        Figure m(2);
        m.set_field(kState, {0x02});
        // Seven bytes from kLocal39 on: timer, level, centre Y, centre X, radius, step, angle.
        m.set_field(kLocal39, {0x20, 0x00, 0x34, 0x50, k.radius, k.step, k.angle});
        m.ram(kFrameTick, {0x01});
        m.frame(kPage, false);
        // The case of 0x1F is there for the wrap to 0, so its place is not compared.
        if (k.angle != 0x1F) {
            EXPECT_EQ(m.field(kY), k.y);
            EXPECT_EQ(m.field(kX), k.x);
        }
        EXPECT_EQ(m.field(kLocal3F), k.next);
    }
}

// A zero at 0xCC01 deletes the figure at once. Otherwise its first frame only sets up and leaves
// the pointer at the script's start; the script runs from the second frame, ahead of func_2686.
TEST(GridSharedFigure, OnlyInTheSaveVariant) {
    Trials gone(3);
    gone.ram(0xCC01, {0x00});
    gone.frame();
    EXPECT_TRUE(gone.deleted());

    Trials m(3);
    m.ram(0xCC01, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kAttributes), 2);
    EXPECT_EQ(m.field(kLocal3E), 4);
    EXPECT_EQ(m.word_field(kPointer), 0x5779);
    EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
    EXPECT_TRUE(m.calls_of("func_250c").empty());
    m.frame();
    EXPECT_EQ(m.word_field(kPointer), 0x577B);
    EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
    EXPECT_EQ(m.call_names().front(), "func_250c") << "the script first";
}

// Every kind's first frame takes its graphics set-up (the table of its id);
// the host and the figures alike.
TEST(GridFigure, FirstFramesTakeTheGraphicsSetUp) {
    for (uint8_t sub_id : {0, 1, 2}) {
        SCOPED_TRACE(int(sub_id));
        Trials m(sub_id);
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    }
    Trials v(3);
    v.watch("func_15e9");
    // Without this, kind 3 would delete itself.
    v.ram(0xCC01, {1});
    v.frame();
    EXPECT_EQ(v.calls_of("func_15e9").size(), 1u);
}

// While the controlled character is down the host's script waits, and so
// does the trial.
TEST(GridHost, OpeningWaitsWhileDown) {
    Trials m;
    m.host(0, 2, 0);
    m.script(0x7000, 0);
    m.set_field(kPointer, {0x00, 0x70});
    // The opening's script would otherwise end in this frame and start a trial at level 0. Here
    // the sub-state, the level and the empty room all stay.
    m.ram(0xCC34, {0xFF});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kLocal3A), 2);
    EXPECT_TRUE(m.figures().empty());
}

// The blink goes by the frame, not by the count.
TEST(GridFigure, BlinkByTheFrame) {
    Figure m(1);
    m.set_field(kState, {0x02});
    // Count and tick differ in parity after the frame: the count is 4, the tick 1. The figure is
    // shown, so the tick decides.
    m.set_field(kCounter, {0x05});
    m.set_field(kLocal39, {0x20});
    m.ram(kFrameTick, {0x01});
    m.frame(kPage, false);
    EXPECT_EQ(m.field(kCounter), 4);
    EXPECT_EQ(m.field(kDrawFlags) >> 7, 1);
}

} // namespace
