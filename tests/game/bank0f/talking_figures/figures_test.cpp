// Ids 0xD5-0xD7: the hovering figure's conditions, wait, script choice and
// height steps; the companion-bound figure's match, script choice and near
// test; the id that deletes itself.
#include "tests/game/bank0f/trials/trials.h"

namespace {

using namespace trials;

constexpr Field kHeight = Field(0x0F);
constexpr uint16_t kVariant = 0xCC01, kMusic = 0xCC51, kCompanion = 0xC610;

// The constructor places one record of the given id on kPage at y 0x48, x 0x78 and stubs the
// scripts the cases can lead to. The distances in the near test are counted from that position.
// The music byte starts at 1 so that a test can tell a cleared byte from one left alone.
struct Figure : Machine {
    explicit Figure(uint8_t id, uint8_t sub_id = 0) {
        set_field(kEnabled, {0x01, id, sub_id});
        set_field(kY, {0x48, 0x00, 0x78});
        animations(id, 4);
        for (uint16_t s : {0x7E73, 0x7E99, 0x5779, 0x7E9D, 0x7EF0, 0x7F01, 0x7EB9}) script(s, 0x7F);
        ram(kMusic, {0x01});
        watch("func_25cb");
        watch("func_04e7");
    }
    // Reads the sound queue from 0xC0A0 up to, but not including, the low address byte held at
    // 0xFFB3. A value of 0xA0 there gives an empty list, and 0xA2 gives two sounds.
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t at = 0xC0A0; at < 0xC000 + read(0xFFB3); at++) out.push_back(byte(at));
        return out;
    }
    // Pages of the records of id `id` other than this one.
    std::vector<uint8_t> others(uint8_t id) const {
        std::vector<uint8_t> out;
        // There is one record per page at the same offset, so the page number alone names it. The
        // match is on the id byte only.
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage && field(kId, uint8_t(p)) == id) out.push_back(uint8_t(p));
        return out;
    }
    void character_at(uint8_t y, uint8_t x) { ram(0xD00B, {y, 0x00, x}); }
};

// Sub id 0 depends on flag 0x28: the second row loses it although kVariant is set. Sub id 1
// follows kVariant instead, and sub ids 2 and 0x10 stay with the flag clear.
TEST(HoveringFigure, SetUpConditions) {
    struct Case {
        uint8_t sub_id;
        bool flag28, variant, kept;
    } cases[] = {{0, true, false, true},  {0, false, true, false}, {1, true, false, false},
                 {1, false, true, true},  {2, false, true, true}, {0x10, false, true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << k.flag28 << k.variant);
        Figure m(0xD5, k.sub_id);
        m.game_flag(0x28, k.flag28);
        m.ram(kVariant, {uint8_t(k.variant)});
        m.frame();
        // A refused figure must leave no trace: no sound, no second object, and the music byte
        // still 1. The conditions therefore have to come before the side effects of the set-up.
        if (!k.kept) {
            EXPECT_TRUE(m.deleted());
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_EQ(m.byte(kMusic), 1);
            EXPECT_TRUE(m.others(0x05).empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(Field(0x20)), 0x7F) << "its default animation started";
        EXPECT_EQ(m.field(kHeight), 0xF0);
        // 0x36 is 54, the wait before the figure shows itself. The set-up frame does not count it
        // down.
        EXPECT_EQ(m.field(kLocal37), 0x36);
        EXPECT_EQ(m.field(kLocal33), 0x41);
        EXPECT_EQ(m.field(kLocal30), 0xC1);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.byte(kMusic), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x0F});
        // The second object, id 0x05, has to start at the figure's own position and height.
        auto made = m.others(0x05);
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(m.field(kY, made[0]), 0x48);
        EXPECT_EQ(m.field(kX, made[0]), 0x78);
        EXPECT_EQ(m.field(kHeight, made[0]), 0xF0);
    }
}

// Flag 0x60 chooses between two scripts for sub id 0 alone; sub id 1 gets 0x5779 with the flag
// set, and 2 and 3 get it with the flag clear. Flag 0x28 and kVariant are both set so that no row
// is deleted at set-up.
TEST(HoveringFigure, ShowsItselfInTheFiftyFourthFrameWithItsScript) {
    struct Case {
        uint8_t sub_id;
        bool flag60;
        uint16_t script;
    } cases[] = {{0, false, 0x7E73}, {0, true, 0x7E99}, {1, true, 0x5779}, {3, false, 0x5779},
                 {2, false, 0x5779}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << k.flag60);
        Figure m(0xD5, k.sub_id);
        m.game_flag(0x28);
        m.game_flag(0x60, k.flag60);
        m.ram(kVariant, {0x01});
        m.frame();
        // 53 frames after the set-up frame leave one count of the 54, so the figure is still
        // hidden here and the next frame shows it.
        for (int i = 1; i < 54; i++) m.frame();
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_TRUE(m.calls_of("func_25cb").empty());
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kLocal3E), 7);
        EXPECT_EQ(m.word_field(kPointer), k.script);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0);
        m.frame();
        EXPECT_EQ(m.word_field(kPointer), k.script + 2) << "the script runs from the next frame";
    }
}

// Only ticks divisible by 8 move the figure, and the step comes from bits 3 to 5 of the tick. Tick
// 0xE8 is 29 times 8, and 29 modulo 8 is 5, so it steps by 2 just as 0x28 does; 0x29 does nothing.
TEST(HoveringFigure, HeightStepsEveryEighthFrame) {
    Figure m(0xD5);
    m.game_flag(0x28);
    m.frame();
    // Sub-state 1 is entered by hand to skip the wait. The script pointer is normally loaded on
    // that change, so it is set here too, low byte first: 0x7E73.
    m.set_field(kSubState, {1});
    m.set_field(kPointer, {0x73, 0x7E});
    m.set_field(kHeight, {0xF0});
    struct Case {
        uint8_t tick;
        int8_t step;
    } cases[] = {{0x00, -1}, {0x08, -2}, {0x10, -1}, {0x18, 0},  {0x20, 1}, {0x28, 2}, {0x30, 1},
                 {0x38, 0},  {0x40, -1}, {0xF8, 0},  {0x07, 0},  {0x09, 0}, {0x29, 0}, {0xE8, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.tick));
        uint8_t z = m.field(kHeight);
        const uint8_t anim = m.field(Field(0x20));
        m.ram(kFrameTick, {k.tick});
        m.frame(kPage, false);
        EXPECT_EQ(m.field(kHeight), uint8_t(z + k.step));
        EXPECT_EQ(m.field(Field(0x20)), uint8_t(anim - 1)) << "the animation ticks every frame";
    }
    // A full pass of 64 frames stays within 4 pixels and comes back.
    m.set_field(kHeight, {0x02});
    m.ram(kFrameTick, {0x00});
    uint8_t low = 0x02;
    // From 2 the eight steps give 1, -1, -2, -2, -1, 1, 2, 2. They add up to zero, so the height
    // does not drift from one pass to the next.
    for (int i = 0; i < 64; i++) {
        m.frame();
        // The comparison must be signed: as an unsigned byte, 0xFE is above 0x02 and the low point
        // would be missed.
        if (int8_t(m.field(kHeight)) < int8_t(low)) low = m.field(kHeight);
    }
    EXPECT_EQ(m.field(kHeight), 0x02);
    EXPECT_EQ(low, 0xFE) << "through zero, wrapping";
}

// A figure stays only if the companion's value is its sub id plus 0x0B, so sub id 1 needs 0x0C.
// The fourth row has flag 0x61 and room bit 7 set and still gets 0x7E9D, so a clear flag 0x28
// decides first. In the third row flag 0x61 wins over the room bit. Room value 0x7F acts like 0,
// which shows that bit 7 alone counts.
TEST(BoundFigure, SetUpMatchesTheCompanionAndPicksTheScript) {
    struct Case {
        uint8_t sub_id, companion;
        bool flag28, flag61;
        uint8_t room;
        uint16_t script; // 0: deleted
    } cases[] = {
        {0, 0x0B, true, false, 0x00, 0x7EB9}, {1, 0x0C, true, false, 0x80, 0x7F01},
        {2, 0x0D, true, true, 0x80, 0x7EF0},  {0, 0x0B, false, true, 0x80, 0x7E9D},
        {1, 0x0B, true, false, 0x00, 0},      {2, 0x0C, true, false, 0x00, 0},
        {0, 0x00, true, false, 0x00, 0},      {1, 0x0C, true, false, 0x7F, 0x7EB9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << " " << int(k.companion) << k.flag28 << k.flag61
                                        << " " << int(k.room));
        Figure m(0xD6, k.sub_id);
        m.ram(kCompanion, {k.companion});
        m.game_flag(0x28, k.flag28);
        m.game_flag(0x61, k.flag61);
        m.room_flag_byte(k.room);
        m.frame();
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            EXPECT_TRUE(m.calls_of("func_04e7").empty()) << "no palette for a stranger";
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(Field(0x20)), 0x7F) << "its default animation started";
        ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x86);
        EXPECT_EQ(m.field(kLocal33), 0x4C);
        EXPECT_EQ(m.field(kLocal30), 0xCC);
        EXPECT_EQ(m.word_field(kPointer), k.script);
    }
}

// Near means that the y and x distances from 0x48, 0x78 add up to less than 32. At 0x58, 0x88 each
// is 16, so the sum of 32 is already too far, while 0x57, 0x87 gives 30. An animation starts only
// when the flag changes, 1 on coming near and 3 on leaving; otherwise the running one must go on
// undisturbed.
TEST(BoundFigure, AnimationFollowsTheNearFlag) {
    Figure m(0xD6, 1);
    m.ram(kCompanion, {0x0C});
    m.game_flag(0x28);
    m.frame();
    m.set_field(Field(0x20), {0x50});
    struct Step {
        uint8_t y, x;
        uint8_t near;
        int animation; // -1: none started
    } steps[] = {
        {0x48, 0x98, 0, -1}, // exactly 32 away
        {0x48, 0x97, 1, 1},  {0x40, 0x70, 1, -1}, {0x58, 0x88, 0, 3},
        {0x10, 0x10, 0, -1}, {0x57, 0x87, 1, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << std::hex << int(s.y) << " " << int(s.x));
        m.character_at(s.y, s.x);
        const uint8_t wait = m.field(kCounter);
        m.frame();
        // The first step is left out because the script only begins in that frame, so there is no
        // earlier wait to count down from.
        if (&s != steps) { EXPECT_EQ(m.field(kCounter), uint8_t(wait - 1)) << "its script runs"; }
        EXPECT_EQ(m.field(kLocal37), s.near);
        auto calls = m.calls_of("func_25cb"); // this frame's
        if (s.animation < 0) {
            EXPECT_TRUE(calls.empty());
            if (&s == steps) { EXPECT_EQ(m.field(Field(0x20)), 0x4F) << "the animation ticks"; }
        } else {
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].a, s.animation);
        }
    }
}

TEST(SelfDeletingId, GoesAtItsFirstRunWhateverItsState) {
    for (uint8_t state : {0x00, 0x01, 0x07}) {
        Figure m(0xD7);
        // The state is forced before the first run, so that deletion is shown not to depend on
        // state 0.
        m.set_field(kState, {state});
        m.frame();
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(m.sounds().empty());
    }
}

} // namespace
