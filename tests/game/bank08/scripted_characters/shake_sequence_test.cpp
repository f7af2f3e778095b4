// The shake sequence of id 0x51: its start, the steps of both runs loaded
// when both timers are out, its sound, the random intervals and the $C0
// objects at their random offsets, and its end.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kShaker = 0x51;
constexpr uint16_t kTimers = 0xCD18, kStrength = 0xCCAE;

struct Step {
    uint8_t vertical, horizontal, mask, base;
};
const std::vector<Step> kSequences[2] = {
    {{0x00, 0x0F, 0x00, 0xFF}, {0x0F, 0x00, 0x00, 0xFF}, {0x96, 0x00, 0x0F, 0x08}, {0x5A, 0x5A, 0x07, 0x03},
     {0x00, 0x3C, 0x1F, 0x10}, {0x00, 0x78, 0x00, 0xFF}},
    {{0x00, 0x1E, 0x00, 0xFF}, {0x1E, 0x00, 0x00, 0xFF}, {0xB4, 0xB4, 0x0F, 0x08}, {0x3C, 0x3C, 0x1F, 0x10},
     {0x1E, 0x00, 0x00, 0xFF}, {0x00, 0x78, 0x00, 0xFF}, {0x0F, 0x0F, 0x00, 0xFF}},
};

uint8_t rng_next(Machine& m) {
    uint8_t lo = m.hram(0xFF94), hi = m.hram(0xFF95);
    unsigned t = 3u * unsigned(hi << 8 | lo);
    return uint8_t((t >> 8) + lo);
}

void place(Machine& m, uint8_t sub_id) {
    m.record(kShaker, sub_id);
    m.set_field(kY, {0x40, 0x00, 0x50, 0x00, 0x07});
    m.ram(kTimers, {0, 0});
    m.ram(kFrameTick, {0x01});
}

// Every step of both runs, loaded on the frame both timers are out; the
// counter then holds the interval drawn less this frame's count.
TEST(ShakeSequence, StepsOfBothRuns) {
    for (uint8_t sub_id : {0, 1}) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        place(m, sub_id);
        m.ram(kTimers, {0x05, 0x00});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(kStrength), 1);
        EXPECT_EQ(m.word_field(kPointer), sub_id ? 0x7AE8 : 0x7ACF);
        EXPECT_EQ(m.byte(kTimers), 0x05) << "nothing more in the first frame";
        m.frame();
        EXPECT_EQ(m.word_field(kPointer), sub_id ? 0x7AE8 : 0x7ACF) << "waits for both timers";
        EXPECT_EQ(m.field(kCounter), 0xFF);
        for (const Step& s : kSequences[sub_id]) {
            m.ram(kTimers, {0, 0});
            m.ram(kFrameTick, {0x01});
            const uint8_t interval = uint8_t((rng_next(m) & s.mask) + s.base);
            m.fill_records();
            m.frame();
            EXPECT_EQ(m.byte(kTimers), s.vertical);
            EXPECT_EQ(m.byte(kTimers + 1), s.horizontal);
            EXPECT_EQ(m.field(kLocal30), s.mask);
            EXPECT_EQ(m.field(kLocal31), s.base);
            if (interval != 1) { EXPECT_EQ(m.field(kCounter), uint8_t(interval - 1)); }
            if (s.vertical == 0 && s.horizontal == 0) break;
        }
        m.ram(kTimers, {0x00, 0x01});
        m.frame();
        EXPECT_FALSE(m.record_free()) << "one timer still runs";
        m.ram(kTimers, {0, 0});
        m.ram(kFrameTick, {0x00});
        m.frame();
        EXPECT_TRUE(m.record_free());
        EXPECT_FALSE(m.sounds().empty()) << "the sound comes before the end";
        EXPECT_EQ(m.sounds().back(), 0xB3);
    }
}

// Only sub_ids 0 and 1 have a run. Sub_id 2 takes the table's next word,
// run 0's first two bytes: 0x0F00, in the home bank, whose bytes it loads
// as steps (the timers and the interval rule) until the twentieth, which
// starts with 0xFF: it goes after 19 steps, as in the game.
TEST(ShakeSequence, SubIdTwoTakesItsRunFromPastTheTable) {
    Machine m;
    place(m, 2);
    m.frame();
    EXPECT_EQ(m.word_field(kPointer), 0x0F00);
    int steps = 0;
    for (int frame = 0; frame < 40 && !m.record_free(); frame++) {
        const uint16_t at = m.word_field(kPointer);
        m.ram(kTimers, {0, 0});
        m.frame();
        if (m.record_free()) {
            EXPECT_EQ(m.rom(0x00, at), 0xFF) << "the end marker";
            break;
        }
        SCOPED_TRACE(testing::Message() << "step at " << at);
        EXPECT_EQ(m.wram(1, kTimers, 2), (std::vector<uint8_t>{m.rom(0x00, at), m.rom(0x00, uint16_t(at + 1))}));
        EXPECT_EQ(m.field(kLocal30), m.rom(0x00, uint16_t(at + 2)));
        EXPECT_EQ(m.field(kLocal31), m.rom(0x00, uint16_t(at + 3)));
        EXPECT_EQ(m.word_field(kPointer), at + 4);
        steps++;
    }
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(steps, 19);
}

TEST(ShakeSequence, SoundEvery16Frames) {
    Machine m;
    place(m, 0);
    m.ram(kTimers, {0x40, 0x40});
    m.frame();
    for (int f = 0; f < 40; f++) m.frame();
    // Ticks 2..41: 0x10, 0x20.
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xB3, 0xB3}));
}

// At an interval's end: the next interval, then the object at a random
// offset, its spread by sub_id; none without a free $C0 record.
TEST(ShakeSequence, ObjectsAtRandomOffsets) {
    for (uint8_t sub_id : {0, 1, 2}) {
        for (unsigned seed : {0x1234u, 0x9ABCu, 0x0F0Fu, 0xFFFFu, 0x0101u}) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << "/" << seed);
            Machine m;
            place(m, sub_id);
            m.frame();
            m.ram(kTimers, {0x40, 0x40});
            m.set_field(kCounter, {0x01});
            m.set_field(kLocal30, {0x0F, 0x08});
            m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
            const uint8_t r1 = rng_next(m);
            unsigned t = 3u * seed;
            uint8_t hi = uint8_t(t >> 8), lo = uint8_t(hi + uint8_t(seed));
            t = 3u * unsigned(hi << 8 | lo);
            const uint8_t r2 = uint8_t((t >> 8) + lo);
            const int spread = sub_id ? 0x0F : 0x07;
            const int offset = int(r2 & spread) - (spread / 2 + 1);
            m.frame();
            EXPECT_EQ(m.field(kCounter), uint8_t((r1 & 0x0F) + 8));
            EXPECT_EQ(m.wram(1, 0xD0C0, 3), (std::vector<uint8_t>{0x01, 0x11, sub_id}));
            EXPECT_EQ(m.byte(0xD0CB), 0x40);
            EXPECT_EQ(m.byte(0xD0CD), uint8_t(0x50 + offset));
            EXPECT_EQ(m.byte(0xD0CF), 0x07);
        }
    }
    Machine m;
    place(m, 0);
    m.frame();
    for (int p = 0xD0; p <= 0xDF; p++) m.ram(uint16_t(p << 8 | 0xC0), {0x01, 0x22});
    m.ram(kTimers, {0x40, 0x40});
    m.set_field(kCounter, {0x01});
    m.set_field(kLocal30, {0x00, 0x09});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x09) << "reloaded without an object";
    EXPECT_EQ(m.byte(0xD0C1), 0x22);
    EXPECT_EQ(m.bytes(0xE0C0, 3), (std::vector<uint8_t>(3, 0))) << "nothing written past the records";
}

} // namespace
