// Id 0x84: the short-lived effects.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// Offsets into the record. The byte between the last two, 0x21, holds the current animation
// entry's mark.
constexpr uint8_t kDrawFlags = 0x1A, kAnimCounter = 0x20, kAnimPointer = 0x22;

// Starting in state 1 skips the set-up frame, so a test must store whatever set-up would have
// written. The animation counter of 0x50 keeps the current entry from running out for the first 79
// frames unless a test lowers it.
void effect(Machine& m, uint8_t sub, uint8_t state) {
    m.set_field(kEnabled, {0x01, 0x84, sub, 0x00, state});
    m.set_field(kY, {0x40, 0x00, 0x40});
    m.set_field(Field(kAnimCounter), {0x50});
}

TEST(ShortEffects, SetUp) {
    struct Case {
        uint8_t sub, draw, counter, speed, high;
    } cases[] = {
        {0, 0x82, 0x78, 0, 0}, {1, 0x81, 0, 0, 0}, {2, 0x81, 0, 0x80, 0xFF}, {3, 0x81, 0, 0xC0, 0xFF},
        {4, 0x80, 0, 0, 0},    {5, 0x81, 0, 0, 0}, {6, 0x81, 0, 0, 0},       {7, 0x82, 0x33, 0, 0},
        {8, 0x80, 0xC2, 0, 0}, {9, 0x81, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub));
        Machine m;
        put_marked_row(m, 0x84);
        m.set_field(kId, {0x84, k.sub});
        // Sub_id 7 keeps the counter it was given, so set-up must leave this 0x33 alone.
        if (k.sub == 7) m.set_field(kCounter, {0x33});
        m.frame("func_09_7b61");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(Field(kDrawFlags)), k.draw);
        EXPECT_EQ(m.field(kCounter), k.counter);
        // The speed is signed, low byte first, in 1/256 pixel: 0xFF80 is half a pixel up a frame
        // and 0xFFC0 a quarter.
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + kSpeed), 2), (std::vector<uint8_t>{k.speed, k.high}));
    }
}

// Timed ones blink with the frame count and go in their last counted
// frame: 120 for sub_id 0, 256 for a sub_id 7 left at 0.
TEST(ShortEffects, TimedBlink) {
    for (auto [sub, counter, frames] : {std::tuple{0, 0x78, 120}, {7, 0x00, 256}, {7, 0x03, 3}}) {
        SCOPED_TRACE(sub * 1000 + frames);
        Machine m;
        effect(m, uint8_t(sub), 1);
        m.set_field(kCounter, {uint8_t(counter)});
        m.set_field(Field(kDrawFlags), {0x82});
        int frame = 0;
        // The limit of 300 lies above the longest case, 256, so a record that never goes fails the
        // count below instead of hanging the test.
        while (!m.deleted() && frame < 300) {
            m.ram(0xCC00, {uint8_t(frame)});
            m.frame("func_09_7b61");
            frame++;
            if (!m.deleted()) {
                // The loop has already raised frame, so frame - 1 is the value the handler saw at
                // 0xCC00. Even values show the effect, odd ones hide it.
                EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, (frame - 1) & 1 ? 0 : 1);
                if (frame < 0x50) { EXPECT_EQ(m.field(Field(kAnimCounter)), 0x50 - frame) << "the animation ticks"; }
            }
        }
        EXPECT_EQ(frame, frames);
    }
}

// Ends at the animation's marked entry: at once when the current entry is
// already marked; the rising ones move while they play.
TEST(ShortEffects, AnimationEnd) {
    for (uint8_t sub : {1, 2, 3, 5}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        effect(m, sub, 1);
        // Two entries of three bytes, the second carrying the mark 0xFF. With the counter at 1,
        // frame 1 loads the first entry for 2 frames, frame 2 counts it down, frame 3 loads the
        // marked one and frame 4 deletes the record.
        m.put_rom(0x14, 0x7E00, {0x02, 0x00, 0x00, 0x01, 0x00, 0xFF});
        m.set_field(Field(kAnimPointer), {0x00, 0x7E});
        m.set_field(Field(kAnimCounter), {0x01});
        if (sub == 2) m.set_field(kSpeed, {0x80, 0xFF, 0x00, 0x01});
        if (sub == 3) m.set_field(kSpeed, {0xC0, 0xFF});
        int frames = 0;
        while (!m.deleted() && frames < 20) {
            m.frame("func_09_7b61");
            frames++;
            // Frame 3 is the last with a record to look at. Three steps of -0x80 take Y from
            // 0x40.00 to 0x3E.80, and three of 0x100 take X to 0x43.
            if (frames == 3 && sub == 2) {
                EXPECT_EQ(m.field(kY), 0x3E); // 0.5 pixels up a frame
                EXPECT_EQ(m.field(kX), 0x43);
            }
            if (frames == 3 && sub == 3) { EXPECT_EQ(m.field(kY), 0x3F); }
        }
        EXPECT_EQ(frames, 4); // the marked entry is read in the third
    }
    Machine m;
    effect(m, 5, 1);
    m.set_field(Field(0x21), {0xFF});
    m.watch("func_25b8");
    m.frame("func_09_7b61");
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
}

// The ones that end on a room or scene byte; the followers take their
// record's place and blink with the scene's byte.
TEST(ShortEffects, ByteConditionsAndFollowing) {
    struct Case {
        uint8_t sub;
        uint16_t at;
        uint8_t value;
        bool gone;
    } cases[] = {
        {4, 0xCFC0, 0x01, true}, {4, 0xCFC0, 0xFE, false}, {6, 0xCBB9, 0x07, true}, {6, 0xCBB9, 0x06, false},
        {9, 0xCBB9, 0x06, true}, {9, 0xCBB9, 0x07, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 256 + k.value);
        Machine m;
        effect(m, k.sub, 1);
        // Low byte first, this points to the record at 0xD540, whose position starts at 0xD54B.
        // Sub_id 4 gets the pointer too but does not follow it.
        m.set_field(Field(0x16), {0x40, 0xD5});
        m.ram(0xD54B, {0x66, 0x00, 0x77, 0x00, 0xF8});
        m.ram(k.at, {k.value});
        // This byte is odd while 0xCC00 is even, so the visible bit tells which of the two an
        // effect blinks by.
        m.ram(0xCBB7, {0x01});
        m.ram(0xCC00, {0x00});
        m.frame("func_09_7b61");
        EXPECT_EQ(m.deleted(), k.gone);
        if (k.gone) continue;
        EXPECT_EQ(m.field(Field(kAnimCounter)), 0x4F) << "the animation ticks";
        if (k.sub == 4) {
            EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 1) << "shown on an even frame";
            m.ram(0xCC00, {0x01});
            m.frame("func_09_7b61");
            EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 0);
            continue;
        }
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + kY), 5), (std::vector<uint8_t>{0x66, 0x00, 0x77, 0x00, 0xF8}));
        EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 0);
        m.ram(0xCBB7, {0x02});
        m.frame("func_09_7b61");
        EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 1);
    }
    Machine m; // sub_id 8 follows, then counts and blinks by the frame
    effect(m, 8, 1);
    m.set_field(kCounter, {0x02});
    m.set_field(Field(0x16), {0x40, 0xD5});
    m.ram(0xD54B, {0x66, 0x00, 0x77});
    m.ram(0xCC00, {0x01});
    m.frame("func_09_7b61");
    EXPECT_EQ(m.field(kX), 0x77);
    EXPECT_EQ(m.field(Field(kDrawFlags)) >> 7, 0);
    m.frame("func_09_7b61");
    EXPECT_TRUE(m.deleted());
}

} // namespace
