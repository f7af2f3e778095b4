// The gathering sparks (id 0x60): the controller's wait for a running
// fade, its set-up, the release schedule and start rows of its sixteen
// sparks, a full record list, its end; a spark's set-up, turn and flight
// and the square round the point where it goes.
#include "satellites.h"

namespace {

using namespace sat;

constexpr uint16_t kEntry = 0x6A5F;
constexpr uint16_t kFadeKind = 0xC4AB, kFadeInterval = 0xC4B0, kFadeMasks = 0xC4B1;
constexpr uint8_t kCreator = 0xD3;
constexpr uint16_t kSpark = 0xD080;   // the first free hittable record

constexpr uint8_t kStart[8][3] = {{0x60, 0xF0, 0x19}, {0xB8, 0xD0, 0x00}, {0x90, 0x00, 0x02}, {0x40, 0xF0, 0x16},
                                  {0xB8, 0x60, 0x1E}, {0xB8, 0x20, 0x05}, {0x90, 0xF0, 0x18}, {0x40, 0x00, 0x06}};

void controller(Machine& m) {
    m.write(slot(kCreator, 0x80), {1, 0x04, 0, 0, 8, 0, 0});
    m.field(kRelated, 0x80);
    m.field(kRelatedPage, kCreator);
}

TEST(GatheringSparks, ControllerWaitsForARunningFade) {
  for (const uint8_t kind : {0x02, 0x03, 0x0B}) {
    SCOPED_TRACE(testing::Message() << "fade " << int(kind));
    Machine m(0x60);
    controller(m);
    m.watch("func_1a66");
    m.write(kFadeKind, {kind});
    const auto before = m.record();
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.record(), before);
    EXPECT_EQ(m.read(kSpark), 0);
    EXPECT_TRUE(m.calls_of("func_1a66").empty());
  }
}

TEST(GatheringSparks, ControllerSetUpStartsTheFadeAndTheFirstSpark) {
    Machine m(0x60);
    controller(m);
    m.watch("func_1a66");
    ASSERT_TRUE(m.frame(kEntry).ok);
    ASSERT_EQ(m.calls_of("func_1a66").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1a66")[0].a, 0);
    EXPECT_EQ(m.read(kFadeKind), 0x0B);
    EXPECT_EQ(m.read(kFadeInterval), 0x0E);
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (std::vector<uint8_t>{0xFF, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(m.field(kLocal31), 1);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kCounter2), 0x28);
    EXPECT_EQ(m.field(kLocal30), 0x24);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    std::vector<uint8_t> want(0x40, 0);
    want[0x00] = 1;
    want[0x01] = 0x60;
    want[0x02] = 1;
    want[kY] = 0xB8;
    want[kX] = 0xD0;
    want[kAngle] = 0x00;
    EXPECT_EQ(m.bytes(kSpark, 0x40), want);
    EXPECT_EQ(m.read(kEnemyCount), 0);
    // Its own fade does not hold it back.
    for (int i = 0; i < 0x28; i++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_EQ(m.bytes(kFadeMasks, 4), (std::vector<uint8_t>{0xFF, 0x00, 0xFF, 0x00}));
    EXPECT_EQ(m.calls_of("func_1a66").size(), 0u);
}

// Intervals of 40, 36, ... down to 16 frames; row counter AND 7 of the
// start table; the creator's counter goes up 16 frames after the 16th
// spark and the controller is gone. A full record list loses the sparks
// but not the count.
TEST(GatheringSparks, SixteenSparksOnAShrinkingRhythm) {
    for (const bool full : {false, true}) {
        SCOPED_TRACE(testing::Message() << "full " << full);
        Machine m(0x60);
        if (full) m.fill(0x80);
        controller(m);
        const auto echo = m.bytes(0xC080, 0x40);   // what a write through 0xE080 would reach
        std::vector<int> want_frames;
        int f = 1, interval = 0x28;
        for (int n = 1; n <= 16; n++) {
            want_frames.push_back(f);
            f += interval;
            if (interval - 4 >= 0x10) interval -= 4;
        }
        const int end = f;
        std::vector<int> frames;
        int n = 0, ended = 0;
        for (int i = 1; i <= 400 && !ended; i++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (m.field(kCounter) != n && !m.deleted()) {
                n = m.field(kCounter);
                frames.push_back(i);
                if (!full) {
                    const auto& row = kStart[n & 7];
                    EXPECT_EQ(m.bytes(kSpark, 3), (std::vector<uint8_t>{1, 0x60, 1})) << n;
                    EXPECT_EQ(m.read(kSpark + kY), row[0]) << n;
                    EXPECT_EQ(m.read(kSpark + kX), row[1]) << n;
                    EXPECT_EQ(m.read(kSpark + kAngle), row[2]) << n;
                    m.write(kSpark, std::vector<uint8_t>(0x40, 0));
                } else {
                    EXPECT_EQ(m.bytes(kSpark, 2), (std::vector<uint8_t>{1, 0x7E}));
                }
            }
            if (m.deleted()) ended = i;
        }
        EXPECT_EQ(frames, want_frames);
        EXPECT_EQ(ended, end);
        EXPECT_EQ(m.read(slot(kCreator, 0x80) + kCounter), 1);
        EXPECT_EQ(end, 341);
        EXPECT_EQ(m.bytes(0xC080, 0x40), echo);
    }
}

void spark(Machine& m, uint8_t y, uint8_t x, uint8_t angle) {
    m.field(kLocal31, 1);
    m.field(kSpeed, 0x50);
    m.field(kDrawFlags, 0x83);
    m.at(y, x);
    m.field(kAngle, angle);
}

// Any sub_id but 0 is a spark.
TEST(GatheringSparks, SparkSetUpFliesAndBlinks) {
  for (const uint8_t sub_id : {0x01, 0x20, 0x80}) {
    SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
    Machine m(0x60, sub_id);
    m.at(0xB8, 0xD0);
    m.write(kFrameTick, {1});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kLocal31), 1);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kDrawFlags), 0x03);   // shown, then toggled in that frame
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xD3});
    EXPECT_EQ(m.field(kY), 0xB6);
    EXPECT_EQ(m.field(kX), 0xD0);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.field(kY), 0xB4);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xD3});
  }
}

// One step of 32 toward the point (angle 0x1D from the bottom right) in
// frames whose tick AND 7 is 0; a difference of 16 or more turns it
// clockwise, the exact opposite too.
TEST(GatheringSparks, SparkTurnsEveryEighthFrame) {
    const struct {
        uint8_t y, x, tick, angle, turned;
    } cases[] = {
        {0xB8, 0xD0, 0x00, 0x00, 0x1F}, {0xB8, 0xD0, 0x08, 0x00, 0x1F}, {0xB8, 0xD0, 0x01, 0x00, 0x00},
        {0xB8, 0xD0, 0x07, 0x00, 0x00}, {0xB8, 0xD0, 0x10, 0x18, 0x19}, {0xB8, 0xD0, 0x40, 0x1D, 0x1D},
        {0xB8, 0xD0, 0x40, 0x1E, 0x1D}, {0xB8, 0xD0, 0x40, 0x10, 0x11}, {0xB8, 0xD0, 0x40, 0x0D, 0x0E},
        // Where a pixel of the point's x changes the angle to it (0x0C).
        {0x30, 0x51, 0x00, 0x0C, 0x0C}, {0x30, 0x57, 0x00, 0x0C, 0x0C},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x) << " tick " << int(c.tick)
                                        << " angle " << int(c.angle));
        Machine m(0x60, 1);
        spark(m, c.y, c.x, c.angle);
        m.write(kFrameTick, {c.tick});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), c.turned);
        EXPECT_TRUE(m.field(kY) != c.y || m.field(kX) != c.x);
        EXPECT_EQ(m.field(kDrawFlags), 0x03);
    }
}

// Within 8 pixels of (0x54, 0x78) on both axes the spark is deleted, and
// that ends its frame: no turn, move or toggle reaches the freed slot.
TEST(GatheringSparks, SparkGoesAtThePoint) {
    const struct {
        uint8_t y, x;
        bool gone;
    } cases[] = {
        {0x54, 0x78, true},  {0x4C, 0x70, true},  {0x5C, 0x80, true},  {0x4C, 0x80, true},
        {0x4B, 0x78, false}, {0x5D, 0x78, false}, {0x54, 0x6F, false}, {0x54, 0x81, false},
    };
    for (const uint8_t tick : {1, 0}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x) << " tick " << int(tick));
            Machine m(0x60, 1);
            spark(m, c.y, c.x, 0x04);
            m.write(kFrameTick, {tick});
            ASSERT_TRUE(m.frame(kEntry).ok);
            if (c.gone) {
                EXPECT_TRUE(m.deleted());
            } else {
                EXPECT_EQ(m.field(kEnabled), 1);
                EXPECT_EQ(m.field(kDrawFlags), 0x03);
            }
        }
    }
}

} // namespace
