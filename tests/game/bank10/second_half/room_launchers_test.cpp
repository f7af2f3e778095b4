// The stationary launcher: its set-up corner, the 120-frame firing cycle
// of each facing with the random thrown angles, the break-up timeline with
// its tiles, and the flag that removes it; the target area the companion
// sets the room flag in.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD3C0, kLauncher = 0x6733, kArea = 0x6712;
constexpr uint16_t kSoundIndex = 0xFFB3, kRng = 0xFF94, kRoomVars = 0xCFC0, kTileMap = 0xCF00, kFlags = 0xC6CA;
constexpr uint16_t kEffect = 0xD240, kThrown = 0xD0C0;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id, uint8_t sub_id = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        // The launcher's animations: (100, A, 0) (15, B, 0) (4, A, 1)
        // (1, A, 2) in a loop, the delayed ones 60 frames of A first.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x1E, 0x7C, 0x30, 0x7C, 0x3E, 0x7C});
        put_rom(0x15, 0x7C10, {100, 0, 0, 15, 2, 0, 4, 0, 1, 1, 0, 2, 0xFF, 0xF3, 60, 0, 0, 0xFF, 0xEE});
        put_rom(0x15, 0x7C30, {100, 4, 0, 15, 6, 0, 4, 4, 1, 1, 4, 2, 0xFF, 0xF3, 60, 4, 0, 0xFF, 0xEE});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0xA0, 0x7C});
        put_rom(0x15, 0x7CA0, {0x00, 0x50, 0x10, 0x50, 0x20, 0x50, 0x30, 0x50});
        field(kEnabled, 1);
        field(kId, id);
        field(kSubId, sub_id);
        // Placed at the centre of cell 0x33.
        field(kY, 0x38);
        field(kX, 0x38);
        field(kZ, 0xFC);
        field(kHealth, 8);
    }
    void run(uint16_t entry, uint8_t status = 0) { run_at(entry, status); }
    uint16_t rng() const { return uint16_t(hram(kRng + 1) << 8 | hram(kRng)); }
    // Every record of a class block in use, so nothing can be allocated.
    void fill(uint8_t offset) {
        for (int page = 0xD0; page <= 0xDF; page++)
            if (page != kPage) write(uint16_t(page << 8 | offset), {1});
    }
};

// Each facing, delayed or not: the corner it moves to, its first launch
// 115 (175) frames after set-up and every 120 after, the effect at the
// muzzle, the thrown object four frames later at base + (r AND 6).
TEST(Launcher, FiringCycle) {
    struct Case {
        uint8_t sub_id;
        int first;
        int8_t dx;
        uint8_t base;
    } cases[] = {{0, 115, 0x13, 4}, {1, 175, 0x13, 4}, {2, 115, -0x13, 0x12}, {3, 175, -0x13, 0x12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub_id));
        Machine m(0x2D, k.sub_id);
        m.write(kRng, {0x5A, 0xC3});
        m.run(kLauncher);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), 0x30);
        EXPECT_EQ(m.field(kX), 0x30);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        std::vector<int> launches, throws;
        for (int frame = 1; frame <= k.first + 125; frame++) {
            gbx::Rng state{m.rng()};
            m.run(kLauncher);
            if (m.read(kEffect) != 0) {
                launches.push_back(frame);
                EXPECT_EQ(m.bytes(kEffect, 3), (std::vector<uint8_t>{1, 0x05, 0x80}));
                EXPECT_EQ(m.read(kEffect + kY), 0x30 - 6);
                EXPECT_EQ(m.read(kEffect + kX), uint8_t(0x30 + k.dx));
                EXPECT_EQ(m.read(kEffect + kZ), 0xFC);
                EXPECT_EQ(m.field(kAnimParam), 0);
                m.write(kEffect, std::vector<uint8_t>(0x40, 0));
            }
            if (m.read(kThrown) != 0) {
                throws.push_back(frame);
                EXPECT_EQ(m.bytes(kThrown, 3), (std::vector<uint8_t>{1, 0x3F, 0x01}));
                EXPECT_EQ(m.read(kThrown + kY), 0x30 - 6);
                EXPECT_EQ(m.read(kThrown + kX), uint8_t(0x30 + k.dx));
                EXPECT_EQ(m.read(kThrown + kAngle), uint8_t(k.base + (state.next() & 6)));
                m.write(kThrown, std::vector<uint8_t>(0x40, 0));
            }
        }
        EXPECT_EQ(launches, (std::vector<int>{k.first, k.first + 120}));
        EXPECT_EQ(throws, (std::vector<int>{k.first + 4, k.first + 124}));
        EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x81, 0x81}));
    }
}

// With no record free the sound still goes out and the param is cleared;
// the throw is not retried in the next frame.
TEST(Launcher, NoFreeRecords) {
    Machine m(0x2D);
    m.fill(0x40);
    m.write(uint16_t(kPage << 8 | 0x40), {1});  // this page's scripted record too
    m.fill(0xC0);
    m.write(kRng, {0x5A, 0xC3});
    m.run(kLauncher);
    for (int frame = 1; frame <= 114; frame++) m.run(kLauncher);
    {
        std::vector<uint8_t> echo(0x20, 0x33);
        m.write(0xC040, echo);
        for (int frame = 115; frame <= 118; frame++) m.run(kLauncher);
        EXPECT_EQ(m.bytes(0xC040, echo.size()), echo);
    }
    const std::vector<uint8_t> before = m.wram(1, 0xD000, 0x1000);
    // Past the last record of each block, through the echo of C000.
    std::vector<uint8_t> echo(0x20);
    for (size_t i = 0; i < echo.size(); i++) echo[i] = uint8_t(0x90 + i);
    m.write(0xC040, echo);
    m.write(0xC0C0, echo);
    for (int frame = 119; frame <= 125; frame++) {
        const uint16_t rng = m.rng();
        const uint8_t angle = m.field(kAngle);
        m.run(kLauncher);
        ASSERT_EQ(m.de() >> 8, kPage) << frame;  // the loop goes on from this page
        // Nothing is drawn or moved for the throw that could not be made.
        EXPECT_EQ(m.rng(), rng) << frame;
        EXPECT_EQ(m.field(kAngle), angle) << frame;
        EXPECT_EQ(m.field(kId), 0x2D) << frame;
    }
    EXPECT_EQ(m.bytes(0xC040, echo.size()), echo);
    EXPECT_EQ(m.bytes(0xC0C0, echo.size()), echo);
    std::vector<uint8_t> after = m.wram(1, 0xD000, 0x1000);
    for (int i = 0; i < 0x40; i++) after[0x3C0 + i] = before[0x3C0 + i];
    EXPECT_EQ(after, before);
    EXPECT_EQ(m.sounds, (std::vector<uint8_t>{0x81}));
    EXPECT_EQ(m.field(kAnimParam), 0);
    EXPECT_EQ(m.field(kState), 1);
}

// Game flag 0x16 set: deleted in the first run, never drawn.
TEST(Launcher, GoneOnceTheFlagIsSet) {
    Machine m(0x2D);
    m.write(kFlags + 2, {0x40});
    m.run(kLauncher);
    EXPECT_TRUE(m.gone());
}

// A hit in the delay (or in the frame a launch would come) starts the
// break-up: hidden at once, effects of entries 3, 2, 1, 0 at frames 1, 17,
// 33 and 49, the upper cells' tiles at frame 12, deleted at 65; the hits
// every frame after do not restart it, and it never fires again.
TEST(Launcher, BreakUp) {
    // Placed on cells 0x33 and 0x26: the block's upper-left cells 0x22 and 0x15.
    struct Case {
        uint8_t sub_id;
        int hit;
        uint8_t y, x, cell, tile;
    } cases[] = {{1, 30, 0x38, 0x38, 0x22, 0xA2}, {0, 115, 0x38, 0x38, 0x22, 0xA2}, {2, 10, 0x28, 0x68, 0x15, 0xA6}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.hit);
        Machine m(0x2D, k.sub_id);
        m.field(kY, k.y);
        m.field(kX, k.x);
        m.run(kLauncher);
        const uint8_t y = m.field(kY), x = m.field(kX);
        for (int frame = 1; frame < k.hit; frame++) m.run(kLauncher);
        m.run(kLauncher, 1);
        EXPECT_EQ(m.read(kEffect), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x02);
        EXPECT_EQ(m.field(kHealth), 0);
        EXPECT_EQ(m.field(kCounter), 0x41);
        EXPECT_EQ(m.field(kLocal30), 1);
        struct Effect {
            int frame;
            uint8_t y, x;
        };
        std::vector<Effect> effects;
        int tiles = 0;
        int frame = 1;
        for (; frame <= 70 && !m.gone(); frame++) {
            m.run(kLauncher, frame & 1 ? 1 : 2);
            if (m.read(kEffect) != 0) {
                EXPECT_EQ(m.read(kEffect + 1), 0x56);
                effects.push_back({frame, m.read(kEffect + kY), m.read(kEffect + kX)});
                m.write(kEffect, std::vector<uint8_t>(0x40, 0));
            }
            if (tiles == 0 && m.read(uint16_t(kTileMap + k.cell)) == k.tile) {
                tiles = frame;
                EXPECT_EQ(m.read(uint16_t(kTileMap + k.cell + 1)), k.tile + 1);
                EXPECT_EQ(m.read(uint16_t(kTileMap + k.cell + 0x10)), 0);
                EXPECT_EQ(m.read(uint16_t(kTileMap + k.cell + 0x11)), 0);
            }
        }
        EXPECT_EQ(frame - 1, 65);
        EXPECT_EQ(tiles, 12);
        ASSERT_EQ(effects.size(), 4u);
        const int8_t table[4][2] = {{-8, 4}, {8, -2}, {-6, -8}, {2, 12}};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(effects[i].frame, 1 + 16 * i);
            EXPECT_EQ(effects[i].y, uint8_t(y + table[3 - i][0]));
            EXPECT_EQ(effects[i].x, uint8_t(x + table[3 - i][1]));
        }
        EXPECT_TRUE(m.sounds.empty());
    }
}

// The target area: set up in its first run; only the companion's mark
// (0x9A) sets the room flag and removes it.
TEST(TargetArea, OnlyTheCompanionCounts) {
    for (uint8_t result : {0x80, 0x81, 0x9B, 0x00, 0x9A}) {
        SCOPED_TRACE(int(result));
        Machine m(0x2B);
        m.field(kY, 0x30);
        m.field(kX, 0x3C);
        m.write(kRoomVars, {0x80});
        m.run(kArea);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kRadiusX), 0x12);
        EXPECT_EQ(m.field(kLocal3F), 0x20);
        m.field(kRadiusX, 0x07);
        m.run(kArea);
        EXPECT_EQ(m.field(kRadiusX), 0x07);
        m.field(kCollisionResult, result);
        m.run(kArea, result == 0 ? 2 : 1);
        EXPECT_EQ(m.read(kRoomVars), result == 0x9A ? 0x81 : 0x80);
        EXPECT_EQ(m.gone(), result == 0x9A);
        EXPECT_EQ(m.field(kDrawFlags), 0);
    }
}

// The thrown angle for several random states: base + (r AND 6).
TEST(Launcher, ThrownAngleBySeed) {
    for (uint16_t seed : {0x1234, 0x0001, 0xBEEF, 0x7777, 0x4242, 0x0F0F}) {
        Machine m(0x2D, 0);
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        m.run(kLauncher);
        for (int frame = 1; frame <= 119; frame++) {
            gbx::Rng state{m.rng()};
            m.run(kLauncher);
            if (m.read(kThrown) != 0) {
                EXPECT_EQ(frame, 119);
                EXPECT_EQ(m.read(kThrown + kAngle), uint8_t(4 + (state.next() & 6))) << seed;
                break;
            }
        }
        EXPECT_NE(m.read(kThrown), 0) << seed;
    }
}

// The broken tiles go on the block's upper cells for any place in its
// cell: y and x with low nibble 7 and y odd.
TEST(Launcher, BrokenTilesFromAnyPlace) {
    Machine m(0x2D, 0);
    m.field(kY, 0x4F);
    m.field(kX, 0x5F);
    m.run(kLauncher);
    ASSERT_EQ(m.field(kY), 0x47);
    ASSERT_EQ(m.field(kX), 0x57);
    m.run(kLauncher, 1);
    for (int frame = 1; frame <= 12; frame++) m.run(kLauncher, 1);
    EXPECT_EQ(m.bytes(uint16_t(kTileMap + 0x34), 2), (std::vector<uint8_t>{0xA2, 0xA3}));
}

// Break-up effects with every scripted record in use: none is made and
// nothing written past the last.
TEST(Launcher, BreakUpEffectsWithNoneFree) {
    Machine m(0x2D, 0);
    m.fill(0x40);
    m.write(uint16_t(kPage << 8 | 0x40), {1});
    m.run(kLauncher);
    std::vector<uint8_t> echo(0x20, 0x44);
    m.write(0xC040, echo);
    m.run(kLauncher, 1);
    for (int frame = 1; frame <= 40; frame++) m.run(kLauncher, 1);
    EXPECT_EQ(m.bytes(0xC040, echo.size()), echo);
}

// A launcher sub_id past 3 faces by bit 1 alone.
TEST(Launcher, SubIdPastThree) {
    Machine m(0x2D, 4);
    m.run(kLauncher);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x30);
    m.run(kLauncher);
    EXPECT_FALSE(m.gone());
}

// The target area's first frame is its set-up alone, whatever
// collision_result still holds.
TEST(TargetArea, FirstFrameIgnoresTheResult) {
    Machine m(0x2B);
    m.write(kRoomVars, {0x80});
    m.field(kCollisionResult, 0x9A);
    m.run(kArea);
    EXPECT_FALSE(m.gone());
    EXPECT_EQ(m.read(kRoomVars), 0x80);
}

}  // namespace
