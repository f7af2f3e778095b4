// The flight group of id 0x48: the spawner's three flyers and its retry,
// a flyer's start, its path step by step with trails and sounds, and its
// removal at the right edge.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kFlight = 0x48;

struct Step {
    uint8_t angle, frames, speed;
};
const Step kPath[24] = {{0x12, 10, 0x78}, {0x13, 9, 0x78}, {0x14, 8, 0x6E}, {0x15, 8, 0x6E}, {0x16, 8, 0x64},
                        {0x17, 6, 0x50},  {0x18, 4, 0x46}, {0x1A, 4, 0x46}, {0x1C, 5, 0x3C}, {0x1E, 5, 0x3C},
                        {0x00, 6, 0x3C},  {0x02, 6, 0x3C}, {0x04, 5, 0x32}, {0x06, 4, 0x32}, {0x08, 2, 0x32},
                        {0x0A, 1, 0x32},  {0x0C, 2, 0x32}, {0x0E, 4, 0x3C}, {0x10, 4, 0x3C}, {0x12, 6, 0x46},
                        {0x14, 6, 0x50},  {0x15, 10, 0x50}, {0x16, 12, 0x64}, {0x17, 22, 0x78}};

// Flyers on 1, 61 and 111 frames after the set-up; the third in the frame
// the spawner goes. It is never drawn.
TEST(FlightGroup, SpawnerMakesThreeFlyers) {
    Machine m;
    m.watch("func_15e9");
    m.record(kFlight, 0);
    m.set_field(kParam, {3});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_TRUE(m.calls_of("func_15e9").empty());
    std::vector<int> made;
    std::vector<uint8_t> pages;
    for (int f = 1; f <= 120 && !m.record_free(); f++) {
        m.frame();
        for (int p = 0xD2; p <= 0xDF; p++)
            if (p != kPage && m.field(kId, uint8_t(p)) == kFlight &&
                std::find(pages.begin(), pages.end(), p) == pages.end()) {
                pages.push_back(uint8_t(p));
                made.push_back(f);
            }
    }
    EXPECT_EQ(made, (std::vector<int>{1, 61, 111}));
    EXPECT_TRUE(m.record_free()) << "gone with the third";
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(m.field(kSubId, pages[i]), i + 1);
        EXPECT_EQ(m.field(kParam, pages[i]), 3);
        EXPECT_EQ(m.field(kState, pages[i]), 0);
    }
    EXPECT_EQ(m.field(kDrawFlags), 0);
}

// No free record: no flyer, no count, and the next try 256 frames on.
TEST(FlightGroup, SpawnerRetriesLate) {
    Machine m;
    m.record(kFlight, 0);
    m.frame();
    m.fill_records();
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kLocal3A), 0);
    for (int p = 0xD2; p <= 0xDF; p++)
        if (p != kPage) m.set_field(kEnabled, {0x00, 0x00}, uint8_t(p));
    m.frames(255);
    EXPECT_EQ(m.field(kCounter), 0);
    m.frame();
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kId, 0xD2), kFlight);
    EXPECT_EQ(m.field(kLocal3A), 0x3C);
}

TEST(FlightGroup, FlyerStarts) {
    const uint8_t starts[6][2] = {{0x00, 0xA8}, {0xD8, 0xC0}, {0x08, 0xC8}, {0x12, 0xCD}, {0xEA, 0xE5}, {0x1A, 0xED}};
    for (uint8_t param : {0, 3}) {
        for (uint8_t sub_id = 1; sub_id <= 3; sub_id++) {
            SCOPED_TRACE(testing::Message() << int(sub_id) << "+" << int(param));
            Machine m;
            m.watch("func_15e9");
            m.record(kFlight, sub_id);
            m.set_field(kParam, {param});
            m.frame();
            EXPECT_EQ(m.field(kState), 2);
            EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
            m.frame();
            EXPECT_EQ(m.field(kState), 3);
            EXPECT_EQ(m.field(kY), starts[sub_id + param - 1][0]);
            EXPECT_EQ(m.field(kX), starts[sub_id + param - 1][1]);
            EXPECT_EQ(m.field(kAngle), 0x12);
            EXPECT_EQ(m.field(kCounter), 10);
            EXPECT_EQ(m.field(kSpeed), 0x78);
            EXPECT_EQ(m.word_field(Field(0x38)), 0x702F);
            EXPECT_EQ(m.field(kLocal3B), 0x0B);
            EXPECT_EQ(m.field(kLocal3C), 0x70);
            EXPECT_EQ(m.field(kLocal3A), 0x01) << "the path load writes nothing more";
            EXPECT_EQ(m.field(kDrawFlags), 0x80);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x83});
        }
    }
}

// The path step by step (each loaded at the end of a frame, used from the
// next), a trail every 11 frames, the second sound on the 112th frame,
// and the loop wide enough to leave by the right edge (row 1 on its 142nd
// frame, before the path's end).
TEST(FlightGroup, FlyerFollowsThePath) {
    {
        Machine m;
        m.watch("func_24b1");
        m.record(kFlight, 1);
        m.frame();
        m.frame();
        const size_t first_sounds = m.sounds().size();
        int step = 0, left = kPath[0].frames, sound_frame = 0;
        std::vector<int> trails;
        int f = 1;
        for (; f <= 200; f++) {
            m.frame();
            if (!m.calls_of("func_24b1").empty()) {
                EXPECT_EQ(m.calls_of("func_24b1")[0].b, 0x84);
                EXPECT_EQ(m.calls_of("func_24b1")[0].c, 0x02);
                trails.push_back(f);
            }
            if (m.sounds().size() > first_sounds && !sound_frame) sound_frame = f;
            if (m.record_free()) break;
            if (sound_frame && f > sound_frame) { ASSERT_EQ(m.field(kLocal3C), 0x00) << "the sound timer rests at 0, frame " << f; }
            ASSERT_LT(m.field(kX) & 0xF0, 0xF0);
            if (--left == 0) {
                step++;
                ASSERT_LT(step, 24);
                left = kPath[step].frames;
            }
            ASSERT_EQ(m.field(kAngle), kPath[step].angle) << "frame " << f;
            ASSERT_EQ(m.field(kSpeed), kPath[step].speed) << "frame " << f;
            ASSERT_EQ(m.field(kCounter), left) << "frame " << f;
            ASSERT_EQ(m.field(kLocal3A), 0x01) << "each step's load writes nothing more, frame " << f;
        }
        EXPECT_EQ(f, 142);
        EXPECT_EQ(sound_frame, 112);
        std::vector<int> every_11;
        for (int t = 11; t < f; t += 11) every_11.push_back(t);
        EXPECT_EQ(trails, every_11);
    }
    // The last step's 22 frames, then the end byte.
    Machine m;
    m.record(kFlight, 1);
    m.set_field(kParam, {0x00, 0x03, 0x00, 0x01, 0x00, 0x00, 0x10});
    m.set_field(kY, {0x40, 0x00, 0x80});
    m.set_field(kSpeed, {0x28});
    m.set_field(kLocal3B, {0x40, 0x40});
    m.set_field(Field(0x38), {0x71, 0x70});
    m.frame();
    EXPECT_EQ(m.field(kAngle), 0x17);
    EXPECT_EQ(m.field(kCounter), 22);
    m.frames(21);
    EXPECT_FALSE(m.record_free());
    m.frame();
    EXPECT_TRUE(m.record_free());
}

// Past x 0xF0 the flyer goes in that frame after its second sound, before
// its trail.
TEST(FlightGroup, RightEdge) {
    struct Case {
        uint8_t x;
        bool gone;
    } cases[] = {{0xEE, false}, {0xEF, true}, {0x05, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.x));
        Machine m;
        m.watch("func_24b1");
        m.record(kFlight, 1);
        m.set_field(kParam, {0x00, 0x03, 0x00, 0x05, 0x00, 0x00, 0x08});
        m.set_field(kY, {0x40, 0x00, k.x});
        m.set_field(kSpeed, {0x28});
        m.set_field(kLocal3B, {0x01, 0x01});
        m.set_field(Field(0x38), {0x2F, 0x70});
        m.frame();
        EXPECT_EQ(m.record_free(), k.gone);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x83});
        EXPECT_EQ(m.calls_of("func_24b1").size(), k.gone ? 0u : 1u);
    }
}

} // namespace
