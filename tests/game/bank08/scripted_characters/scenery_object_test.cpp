// The scenery of id 0x4C: the set-up of each row, which rows animate on
// which frames, variant 0's cut entries, variant 9's room gate, the jump
// of 4 and 5, the blinking of 8, and the rows that run under a text box.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kScenery = 0x4C;

// The default room_bits has bit 6 set because variant 9 deletes itself without it. The tick 0x10
// is even, so variant 8 is visible after its set-up.
void place(Machine& m, uint8_t sub_id, uint8_t room_bits = 0x40) {
    m.record(kScenery, sub_id);
    m.set_field(kY, {0x40, 0x00, 0x50});
    m.ram(m.room_flag_address(), {room_bits});
    m.ram(kFrameTick, {0x10});
}

TEST(SceneryObject, RowsSetUpAndAnimate) {
    const uint8_t draw[14] = {0x80, 0x82, 0x82, 0x82, 0xC0, 0xC0, 0x83, 0x82, 0x80, 0x83, 0x83, 0x83, 0x83, 0x83};
    for (uint8_t sub_id = 0; sub_id < 14; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.watch("func_25b8");
        m.watch("func_15e9");
        m.watch("func_04e7");
        place(m, sub_id);
        m.set_field(kDrawFlags, {0x03}); // the set-up writes the whole byte
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kDrawFlags), draw[sub_id]);
        // These rows get bit 7 of the enabled byte. Of them, 0, 7 and 8 are the ones that still
        // animate under a text box in the last test.
        const bool runs_restricted = sub_id == 0 || sub_id == 4 || sub_id == 5 || sub_id == 7 || sub_id == 8;
        EXPECT_EQ(m.field(kEnabled) & 0x80, runs_restricted ? 0x80 : 0x00);
        // Variants 7 and 8 go on into their animation in the set-up frame; the other rows tick
        // from the second frame at the earliest.
        EXPECT_EQ(m.calls_of("func_25b8").size(), sub_id == 7 || sub_id == 8 ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_04e7").size(), sub_id == 7 ? 1u : 0u);
        if (sub_id == 7) { EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x9B); }
        m.set_field(kDrawFlags, {0x55});
        m.set_field(kAnimCounter, {0x05});
        // With bit 6 now clear, variant 9 must still be there: its gate belongs to the set-up
        // frame alone.
        m.ram(m.room_flag_address(), {0x05}); // bit 6 clear, other bits set
        m.frame();
        const bool ticks = sub_id != 4 && sub_id != 5 && sub_id != 9;
        EXPECT_EQ(m.calls_of("func_25b8").size(), ticks ? 1u : 0u);
        EXPECT_EQ(m.field(kAnimCounter), ticks ? 0x04 : 0x05) << "the tick on the record's page";
        EXPECT_TRUE(m.calls_of("func_15e9").empty());
        if (sub_id != 4 && sub_id != 5) { EXPECT_EQ(m.field(kState), 1); }
        if (sub_id != 8) { EXPECT_EQ(m.field(kDrawFlags), 0x55) << "set only on the first frame"; }
        else { EXPECT_EQ(m.field(kDrawFlags) & 0x7F, 0x55) << "the blink changes bit 7 alone"; }
    }
}

// With bit 6 set, a counter of exactly 0x10 drops to 1, which cuts the rest of the entry short.
// 0x11 and 0x0F just lose one, so the compare is for equality and the frame that brings 0x11 down
// to 0x10 does not cut yet. 0xBF has every bit but 6 and cuts nothing.
TEST(SceneryObject, CutEntriesOfVariant0) {
    struct Case {
        uint8_t room_bits, counter, after;
    } cases[] = {{0x40, 0x10, 1}, {0x40, 0x11, 0x10}, {0x40, 0x0F, 0x0E}, {0xBF, 0x10, 0x0F}, {0xFF, 0x10, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.room_bits) << "/" << int(k.counter));
        Machine m;
        // The set-up runs with the flag clear, so the cut can come only from the frame measured
        // below.
        place(m, 0, 0x00);
        m.frame();
        m.ram(m.room_flag_address(), {k.room_bits});
        m.set_field(kAnimCounter, {k.counter});
        m.frame();
        EXPECT_EQ(m.field(kAnimCounter), k.after);
    }
    // The set-up frame does not look at the flag.
    Machine m;
    place(m, 0, 0x40);
    m.set_field(kAnimCounter, {0x10});
    m.watch("func_1956");
    m.frame();
    EXPECT_TRUE(m.calls_of("func_1956").empty());
}

TEST(SceneryObject, Variant9NeedsTheRoomBit) {
    Machine m;
    // 0xBF sets all the other bits, so only bit 6 can keep the record.
    place(m, 9, 0xBF);
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// Up and to the right from the frame after the set-up; the 33rd frame of
// flight lands and deletes it with sound 0x77.
TEST(SceneryObject, JumpOfVariants4And5) {
    for (uint8_t sub_id : {4, 5}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        place(m, sub_id);
        m.frame();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x51});
        EXPECT_EQ(m.word_field(kSpeedZ), 0xFE00);
        // Angles run clockwise in 32 steps from 0 as up, with 0x08 as right, so 0x01 is one step
        // right of straight up.
        EXPECT_EQ(m.field(kAngle), 0x01);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kZ), 0x00);
        int frames = 0;
        uint8_t y = 0, x = 0;
        while (!m.record_free() && frames < 100) {
            // The position is read before each frame because the last frame frees the record; y
            // and x end up as the last place in flight.
            y = m.field(kY);
            x = m.field(kX);
            m.frame();
            frames++;
            if (frames == 1) { EXPECT_EQ(m.word_field(kSpeedZ), 0xFE20) << "gravity 0x20"; }
        }
        EXPECT_LT(y, 0x40) << "moved up";
        EXPECT_GT(x, 0x50) << "and to the right";
        // The speed 0xFE00 is -0x200 and is added to the height before gravity adds 0x20. After n
        // frames the height is -0x200 * n + 0x10 * n * (n - 1), which returns to 0 at n = 33.
        EXPECT_EQ(frames, 33);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x51, 0x77}));
    }
}

TEST(SceneryObject, Variant8Blinks) {
    Machine m;
    place(m, 8);
    m.ram(kFrameTick, {0x11});
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x00) << "odd on the set-up frame";
    for (int f = 0; f < 4; f++) {
        // The parity is taken before the frame runs, since the tick moves on with it and would
        // read as the opposite afterwards.
        const bool even = (m.byte(kFrameTick) & 1) == 0;
        m.frame();
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, even ? 0x80 : 0x00) << f;
    }
}

TEST(SceneryObject, UnderATextBox) {
    for (uint8_t sub_id = 0; sub_id < 14; sub_id++) {
        // These three do not tick their animation even with no box open, so the call count could
        // not tell whether they ran.
        if (sub_id == 4 || sub_id == 5 || sub_id == 9) continue;
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.watch("func_25b8");
        place(m, sub_id);
        m.frame();
        // The box opens only after the set-up frame, so what is measured is the running state of
        // each row.
        m.ram(kTextBoxOpen, {0x01});
        m.loop();
        const bool runs = sub_id == 0 || sub_id == 7 || sub_id == 8;
        EXPECT_EQ(m.calls_of("func_25b8").size(), runs ? 1u : 0u);
    }
}

} // namespace
