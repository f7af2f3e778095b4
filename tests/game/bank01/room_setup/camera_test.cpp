// The camera: the one-pixel follow, the snap, the scroll registers and the
// screen shake.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kFollow = 0x41BF, kSnap = 0x4214, kShake = 0x423B, kScroll = 0x4289;

// A large room of group 5 with the followed record on page D3, class 0x40.
void large_room(Machine& m, uint8_t y, uint8_t x, uint8_t cy, uint8_t cx) {
    m.ram(0xCC49, {5});
    m.ram(0xCD16, {0x40, 0xD3});
    m.ram(0xD34B, {y, 0, x});
    m.hram_set(0xFFA8, cy);
    m.hram_set(0xFFAA, cx);
    m.ram(0xCD00, {0x81});
}

TEST(Camera, FollowTargets) {
    struct Case {
        uint8_t group, y, x, cy, cx, ty, tx;
        const char* why;
    } cases[] = {
        {5, 0x90, 0xA0, 0x2F, 0x4F, 0x30, 0x50, "capped at 0x30 and 0x50"},
        {5, 0x20, 0x30, 0x01, 0x01, 0x00, 0x00, "below the middle: 0, not a wrap"},
        {5, 0x48, 0x58, 0x10, 0x10, 0x0F, 0x0F, "one pixel toward 8 and 8"},
        {2, 0x90, 0xA0, 0x12, 0x34, 0x00, 0x00, "groups 0-3 never scroll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        large_room(m, c.y, c.x, c.cy, c.cx);
        m.ram(0xCC49, {c.group});
        ASSERT_TRUE(m.run(kFollow));
        EXPECT_EQ(m.hram(0xFFA8), c.ty);
        EXPECT_EQ(m.hram(0xFFAA), c.tx);
        EXPECT_EQ(m.byte(0xCD00), c.group < 4 ? 0x01 : 0x81) << "bit 7: moved";
    }
}

// The follow at the edges of its ranges: a camera on its target stays and
// leaves bit 7 clear; group 3 is small.
TEST(Camera, FollowEdges) {
    struct Case {
        uint8_t group, y, x, cy, cx, ty, tx;
        bool moved;
        const char* why;
    } cases[] = {
        {5, 0x50, 0x60, 0x10, 0x10, 0x10, 0x10, false, "on its target"},
        {5, 0x6F, 0x9F, 0x2F, 0x4F, 0x2F, 0x4F, false, "just below both caps"},
        {5, 0x90, 0xC0, 0x30, 0x50, 0x30, 0x50, false, "at both caps"},
        {3, 0x90, 0xA0, 0x12, 0x34, 0x00, 0x00, false, "group 3 does not scroll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        large_room(m, c.y, c.x, c.cy, c.cx);
        m.ram(0xCC49, {c.group});
        ASSERT_TRUE(m.run(kFollow));
        EXPECT_EQ(m.hram(0xFFA8), c.ty);
        EXPECT_EQ(m.hram(0xFFAA), c.tx);
        EXPECT_EQ(m.byte(0xCD00), c.moved ? 0x81 : 0x01);
    }
}

TEST(Camera, FollowOnePixelAFrame) {
    Machine m;
    large_room(m, 0x40, 0x80, 0x00, 0x10);
    int frames = 0;
    do {
        ASSERT_TRUE(m.run(kFollow));
        ASSERT_EQ(m.byte(0xCD00), 0x81);
        frames++;
    } while (m.hram(0xFFAA) != 0x30);
    EXPECT_EQ(frames, 0x20);
    ASSERT_TRUE(m.run(kFollow));
    EXPECT_EQ(m.byte(0xCD00), 0x01) << "at its target: bit 7 stays clear";

    // A text box holds the camera and sets bit 7 all the same.
    m.ram(0xD34D, {0xF0});
    m.ram(0xCBA0, {1});
    for (int i = 0; i < 2; i++) {
        ASSERT_TRUE(m.run(kFollow));
        EXPECT_EQ(m.hram(0xFFAA), 0x30);
        EXPECT_EQ(m.byte(0xCD00), 0x81);
    }
}

TEST(Camera, SnapAndScrollRegisters) {
    struct Case {
        uint8_t group, y, x, cy, cx;
    } cases[] = {{5, 0x20, 0xE0, 0x00, 0x50}, {5, 0xA0, 0x60, 0x30, 0x10}, {1, 0x90, 0x90, 0x00, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.y));
        Machine m;
        m.ram(0xCC49, {c.group});
        m.ram(0xCD0E, {uint8_t(c.group >= 4 ? 0x50 : 0), uint8_t(c.group >= 4 ? 0x30 : 0)});
        m.ram(0xCC48, {0xD1});
        m.ram(0xD10B, {c.y, 0, c.x});
        m.ram(0xD00B, {0x77, 0, 0x77}); // not the controlled one
        ASSERT_TRUE(m.run(kSnap));
        EXPECT_EQ(m.hram(0xFFA8), c.cy);
        EXPECT_EQ(m.hram(0xFFAA), c.cx);
    }
    Machine m;
    m.ram(0xCD08, {0x00, 0x00});
    ASSERT_TRUE(m.run(kScroll));
    EXPECT_EQ(m.bytes(0xC48C, 2), bytes({0xF0, 0x00})) << "the play area starts at line 0x10";
    m.ram(0xCD08, {0x50, 0xF0});
    m.hram_set(0xFFA8, 0x30);
    m.hram_set(0xFFAA, 0x50);
    ASSERT_TRUE(m.run(kScroll));
    EXPECT_EQ(m.bytes(0xC48C, 2), bytes({0x70, 0x40}));
}

// The snap inside the limits, where each axis is compared with its own
// limit, with the carry set by the caller; the shake is not run after it.
TEST(Camera, SnapWithinTheLimits) {
    struct Case {
        uint8_t y, x, cy, cx;
    } cases[] = {{0x60, 0x70, 0x20, 0x20}, {0x80, 0x90, 0x30, 0x40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.y));
        Machine m;
        m.ram(0xCC49, {5});
        m.ram(0xCD0E, {0x50, 0x30});
        m.ram(0xCC48, {0xD1});
        m.ram(0xD10B, {c.y, 0, c.x});
        m.ram(0xCD18, {2, 2});
        m.ram(0xC48C, {0x40, 0x60});
        m.hram_set(0xFFA8, 0x77);
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run(kSnap));
        EXPECT_EQ(m.hram(0xFFA8), c.cy);
        EXPECT_EQ(m.hram(0xFFAA), c.cx);
        EXPECT_EQ(m.hl(), 0xD10D);
        EXPECT_EQ(m.bytes(0xCD18, 2), bytes({2, 2})) << "no shake";
        EXPECT_EQ(m.bytes(0xC48C, 2), bytes({0x40, 0x60}));
    }
    // The scroll registers where camera_y and the room's place carry.
    Machine m;
    m.ram(0xCD08, {0xF0, 0x00});
    m.hram_set(0xFFA8, 0x30);
    ASSERT_TRUE(m.run(kScroll));
    EXPECT_EQ(m.byte(0xC48C), 0x10);
}

// An acting item freezes the shake whatever its value.
TEST(Camera, ShakeFrozenByAnyItem) {
    Machine m;
    m.ram(0xCCA7, {0x80});
    m.ram(0xCD18, {2, 2});
    m.ram(0xC48C, {0x40, 0x60});
    m.regs(0, 0, 0, 0, 0, 0, 0x7F);
    ASSERT_TRUE(m.run(kShake));
    EXPECT_EQ(m.bytes(0xCD18, 2), bytes({2, 2}));
    EXPECT_EQ(m.bytes(0xC48C, 2), bytes({0x40, 0x60}));
}

TEST(Camera, Shake) {
    struct Case {
        uint8_t strength, active, busy, ty, tx;
        bool runs;
        std::vector<int> offsets;
    } cases[] = {
        {0, 0, 0, 3, 2, true, {-2, -1, 1, 2}},
        {1, 0, 0, 3, 0, true, {-1, 1}},
        {2, 1, 1, 0, 3, true, {-3, 3}},
        {0, 0, 1, 3, 3, false, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.strength) * 10 + c.busy);
        Machine m;
        m.ram(0xCCAE, {c.strength});
        m.ram(0xCC02, {c.active});
        m.ram(0xCCA7, {c.busy});
        m.ram(0xCD18, {c.ty, c.tx});
        m.hram_set(0xFF94, 0x5A);
        m.hram_set(0xFF95, 0x3C);
        std::vector<int> seen_y, seen_x;
        for (int frame = 0; frame < 4; frame++) {
            m.ram(0xC48C, {0x40, 0x60});
            ASSERT_TRUE(m.run(kShake));
            seen_y.push_back(int8_t(m.byte(0xC48C) - 0x40));
            seen_x.push_back(int8_t(m.byte(0xC48D) - 0x60));
        }
        // The offsets the random numbers pick: one number for y, then one
        // for x, in every frame their timers run.
        static const int kRows[3][4] = {{-2, -1, 1, 2}, {-1, -1, 1, 1}, {-3, -3, 3, 3}};
        uint16_t rng = 0x3C5A;
        auto pick = [&]() {
            uint8_t low = uint8_t(rng), high = uint8_t((3 * rng) >> 8);
            rng = uint16_t(high << 8 | uint8_t(high + low));
            return kRows[c.strength][uint8_t(rng) & 3];
        };
        auto count = [](uint8_t t) { return std::min<int>(t, 4); };
        for (int f = 0; f < 4; f++) {
            bool y_runs = c.runs && f < count(c.ty), x_runs = c.runs && f < count(c.tx);
            int y = y_runs ? pick() : 0, x = x_runs ? pick() : 0;
            EXPECT_EQ(seen_y[f], y) << f;
            EXPECT_EQ(seen_x[f], x) << f;
            if (y_runs) {
                EXPECT_NE(std::find(c.offsets.begin(), c.offsets.end(), seen_y[f]), c.offsets.end()) << f;
            }
        }
        EXPECT_EQ(m.bytes(0xCD18, 2), c.runs ? bytes({0, 0}) : bytes({c.ty, c.tx})) << "timers";
    }
}

// Both axes draw numbers of their own: over a few frames of strength 0 the
// two offsets differ.
TEST(Camera, ShakeAxesApart) {
    Machine m;
    m.ram(0xCD18, {8, 8});
    m.hram_set(0xFF94, 0x5A);
    m.hram_set(0xFF95, 0x3C);
    int differ = 0;
    for (int frame = 0; frame < 8; frame++) {
        m.ram(0xC48C, {0x40, 0x40});
        ASSERT_TRUE(m.run(kShake));
        differ += m.byte(0xC48C) != m.byte(0xC48D);
    }
    EXPECT_GT(differ, 0);
}

// The shake's offsets whole, a row of four by strength.
TEST(Camera, ShakeOffsets) {
    Machine m;
    EXPECT_EQ(m.rom_bytes(0x427D, 12), bytes({0xFE, 0xFF, 0x01, 0x02, 0xFF, 0xFF, 0x01, 0x01, 0xFD, 0xFD, 0x03, 0x03}));
}

} // namespace
