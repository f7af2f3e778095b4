// The growing shot: harmful when its animation's held entry comes, launched
// at the character on its 31st frame, burst by hits of types 3 and 5-8 and
// by a wall after the launch, leaving a scripted object of id 9.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_shots_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3, kId = 0x4E;
constexpr uint16_t kShot = 0xD3C0, kGrowing = 0x5AEC, kFrameTick = 0xCC00, kCollisionMap = 0xCE00,
                   kPlayerY = 0xFFAE, kPlayerX = 0xFFAF, kSoundIndex = 0xFFB3, kEffect = 0xD240;

constexpr Field kIdField = Field(0x01);

class Machine : public SecondaryMachine {
public:
    Machine() : SecondaryMachine(gbx_test_image(), kPage) {
        // Animation 0: eight entries of two frames, then a held one whose parameter is 01.
        put_rom(0x15, uint16_t(0x718F + 2 * kId), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C});
        std::vector<uint8_t> frames;
        for (int n = 0; n < 8; n++) frames.insert(frames.end(), {0x02, 0x00, uint8_t(0x50 + 2 * n)});
        frames.insert(frames.end(), {0x00, 0x00, 0x01});
        put_rom(0x15, 0x7C10, frames);
        put_rom(0x15, uint16_t(0x7237 + 2 * kId), {0x40, 0x7C});
        put_rom(0x15, 0x7C40, {0x34, 0x12});
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        write(kPlayerY, {0x48});
        write(kPlayerX, {0x98});
        field(kEnabled, 1);
        field(kIdField, kId);
        field(kY, 0x48);
        field(kX, 0x58);
        field(kCollisionFlags, 0x05);
        // The first-frame set-up starts animation 0.
        set_up_graphics();
        tick = 1;
    }
    void run(uint8_t status = 0) {
        write(kFrameTick, {tick++});
        regs(status, 0, 0, kPage, 0xC1, 0xD1, 0x5A);
        flags(status == 0, false, false, false);
        const auto r = call(kGrowing);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // The burst's effect: a scripted record id 9 where the shot was.
    bool burst_at(uint8_t y, uint8_t x) const {
        return read(kEffect) == 1 && read(kEffect + 1) == 0x09 && read(kEffect + 2) == 0 &&
               read(uint16_t(kEffect + kY)) == y && read(uint16_t(kEffect + kX)) == x;
    }
    uint8_t tick;
};

// Harmful on its 18th frame, still in place until its 31st, then on at
// 2.25 pixels a frame towards the character.
TEST(GrowingShots, GrowsTurnsHarmfulAndLaunches) {
    Machine m;
    const uint8_t sound = m.read(kSoundIndex);
    m.run();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kSpeed), 0x5A);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.read(uint16_t(0xC000 | sound)), 0x8D);
    EXPECT_EQ(m.read(kSoundIndex), uint8_t((sound + 1) & 0xAF));
    m.write(uint16_t(kCollisionMap + 0x45), {0x0F});  // no wall test before the launch
    for (int frame = 2; frame <= 30; frame++) {
        m.run();
        EXPECT_EQ(m.field(kCollisionFlags), frame < 18 ? 0x05 : 0x85) << "frame " << frame;
        if (frame == 18) {
            EXPECT_EQ(m.field(kAnimParam), 0x00);
        }
        EXPECT_EQ(m.field(kState), 1) << "frame " << frame;
        EXPECT_EQ(m.field(kX), 0x58) << "frame " << frame;
    }
    EXPECT_EQ(m.field(kAnimParam), 0x00);  // held: set once only
    m.write(uint16_t(kCollisionMap + 0x45), {0x00});
    m.run();  // frame 31
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kX), 0x5A);
    m.write(kPlayerY, {0x10});
    m.run();
    m.run();
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kX), 0x5E);  // 2.25 pixels a frame
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kIdField), kId);
    EXPECT_EQ(m.field(kY), 0x48);
}

// Hits of types 3 and 5-8 burst it, also while it waits; others do not.
// After the launch a solid point or a border cell bursts it.
TEST(GrowingShots, Bursts) {
    struct Case {
        uint8_t result, status;
        bool burst;
    } cases[] = {{0x83, 1, true}, {0x85, 1, true}, {0x88, 1, true}, {0x05, 2, true}, {0x80, 1, false},
                 {0x84, 1, false}, {0x89, 1, false}, {0x82, 1, false},
                 {0x05, 0, false}};  // a type left from a past frame, status 0
    for (const Case& k : cases) {
        Machine m;
        m.run();
        m.run();
        m.field(kCollisionResult, k.result);
        m.run(k.status);
        EXPECT_EQ(m.gone(), k.burst) << "result " << int(k.result);
        EXPECT_EQ(m.burst_at(0x48, 0x58), k.burst) << "result " << int(k.result);
        if (!k.burst) {
            EXPECT_EQ(m.field(kState), 1) << "result " << int(k.result);
        }
    }
    struct Wall {
        const char* what;
        uint8_t cell_byte;
        bool burst;
    } walls[] = {{"free", 0x00, false}, {"solid", 0x0F, true}, {"border", 0xFF, true}};
    for (const Wall& w : walls) {
        Machine m;
        for (int frame = 1; frame <= 30; frame++) m.run();
        m.write(uint16_t(kCollisionMap + 0x45), {w.cell_byte});
        m.run();  // launched and moved to x 0x5A, cell 0x45
        EXPECT_EQ(m.gone(), w.burst) << w.what;
        EXPECT_EQ(m.burst_at(0x48, 0x5A), w.burst) << w.what;
    }
}

}  // namespace
