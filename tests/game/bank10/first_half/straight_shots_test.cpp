// The straight shots: the aimed shot's hold, single aim and flight; the
// fast shot's placement, flight through walls and the collision types that
// end it; the wall-stopped shot. Palettes flash by frame_tick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kShot = 0xD3C0, kAimed = 0x50D0, kFast = 0x51AF, kWallStopped = 0x53B6;
constexpr uint16_t kFrameTick = 0xCC00, kCollisionMap = 0xCE00, kPlayerY = 0xFFAE, kPlayerX = 0xFFAF,
                   kAimY = 0xFFB0, kAimX = 0xFFB1;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t id, uint8_t angle = 0) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animations 0-3 of the id, told apart by their params.
        put_rom(0x15, uint16_t(0x718F + 2 * id), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C, 0x16, 0x7C, 0x19, 0x7C});
        put_rom(0x15, 0x7C10, {0x02, 0x00, 0x50, 0x02, 0x00, 0x51, 0x02, 0x00, 0x52, 0x02, 0x00, 0x53, 0xFF, 0x0C});
        put_rom(0x15, uint16_t(0x7237 + 2 * id), {0x20, 0x7C});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        field(kEnabled, 1);
        field(kId, id);
        field(kAngle, angle);
        field(kY, 0x48);
        field(kX, 0x58);
        field(kAttributes, 0x0A);
        tick = 1;
    }
    void run(uint16_t entry, uint8_t status = 0) {
        write(kFrameTick, {tick++});
        regs(status, 0, 0, kPage, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        const auto r = call(entry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // What the first-frame set-up does: animation 0.
    void start_animation() {
        set_up_graphics();
    }
    uint8_t tick;
};

// Made in frame 1, still through frame 9 (aimed then), first move in
// frame 10; the course is kept when the target moves.
TEST(StraightShots, AimedShotHoldsAimsAndFlies) {
    struct Case {
        uint8_t sub_id, angle, player_x;
    } cases[] = {{0, 0x10, 0x58}, {1, 0x08, 0xC8}};  // the character below; the aim point to the right
    for (const Case& k : cases) {
        Machine m(0x31);
        m.start_animation();
        m.field(kSubId, k.sub_id);
        m.write(kPlayerY, {0x88});
        m.write(kPlayerX, {k.player_x});
        m.write(kAimY, {0x48});
        m.write(kAimX, {0x98});
        for (int frame = 1; frame <= 9; frame++) {
            m.run(kAimed);
            EXPECT_EQ(m.field(kY), 0x48) << "frame " << frame;
            EXPECT_EQ(m.field(kX), 0x58) << "frame " << frame;
            EXPECT_EQ(m.field(kAttributes), 0x0A) << "frame " << frame;
            EXPECT_EQ(m.field(kState), frame < 9 ? 1 : 2) << "frame " << frame;
        }
        EXPECT_EQ(m.field(kSpeed), 0x3C);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.field(kAngle), k.angle) << "sub_id " << int(k.sub_id);
        m.write(kPlayerY, {0x10});
        m.write(kAimY, {0x10});
        m.run(kAimed);  // frame 10, frame_tick 10
        EXPECT_EQ(m.field(kAngle), k.angle);
        const uint8_t moved = k.angle == 0x10 ? m.field(kY) : m.field(kX);
        EXPECT_EQ(moved, k.angle == 0x10 ? 0x49 : 0x59);
        EXPECT_EQ(m.field(kAttributes), 0x0A);
        m.run(kAimed);  // frame_tick 11
        m.run(kAimed);  // frame_tick 12: the first flash
        EXPECT_EQ(m.field(kAttributes), 0x0D);
        EXPECT_EQ(m.field(kAnimParam), 0x51);  // ticked in flight
        m.run(kAimed);  // frame_tick 13: no flash
        EXPECT_EQ(m.field(kAttributes), 0x0D);
        EXPECT_EQ(m.field(kId), 0x31);
    }
}

// The aimed shot goes in the frame its move takes it off screen; any
// status deletes it.
TEST(StraightShots, AimedShotEnds) {
    Machine m(0x19);
    m.field(kSubId, 1);
    m.write(kAimY, {0x00});
    m.write(kAimX, {0x58});
    for (int frame = 1; frame <= 9; frame++) m.run(kAimed);
    m.field(kY, 0xFA);  // y - camera + 7 = 0x01: on screen, the next move is not
    m.run(kAimed);
    EXPECT_TRUE(m.gone());
    for (uint8_t status : {1, 2}) {
        Machine n(0x31);
        n.run(kAimed);
        n.run(kAimed, status);
        EXPECT_TRUE(n.gone()) << "status " << int(status);
    }
}

// The fast shot: placed ahead by its angle's quarter, the quarter's
// animation never ticked, 3 pixels a frame; types 0-3 end it, others not;
// off screen it goes at the start of the next frame without moving.
TEST(StraightShots, FastShot) {
    const int8_t placed[4][4] = {{-8, -5, 6, 3}, {2, 8, 3, 6}, {8, 5, 6, 3}, {2, -8, 3, 6}};
    for (uint8_t quarter = 0; quarter < 4; quarter++) {
        Machine m(0x1B, uint8_t(quarter * 8));
        m.run(kFast);
        EXPECT_EQ(m.field(kY), uint8_t(0x48 + placed[quarter][0])) << "quarter " << int(quarter);
        EXPECT_EQ(m.field(kX), uint8_t(0x58 + placed[quarter][1])) << "quarter " << int(quarter);
        EXPECT_EQ(m.field(kRadiusY), placed[quarter][2]) << "quarter " << int(quarter);
        EXPECT_EQ(m.field(kRadiusX), placed[quarter][3]) << "quarter " << int(quarter);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x78);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.field(kAnimParam), 0x50 + quarter);
        const uint8_t y = m.field(kY), x = m.field(kX);
        m.run(kFast);
        const int dy[] = {-3, 0, 3, 0}, dx[] = {0, 3, 0, -3};
        EXPECT_EQ(m.field(kY), uint8_t(y + dy[quarter])) << "quarter " << int(quarter);
        EXPECT_EQ(m.field(kX), uint8_t(x + dx[quarter])) << "quarter " << int(quarter);
        EXPECT_EQ(m.field(kAnimParam), 0x50 + quarter);
    }
    struct Case {
        uint8_t result;
        bool gone;
    } cases[] = {{0x80, true}, {0x83, true}, {0x84, false}, {0x9E, false}};
    for (const Case& k : cases) {
        Machine m(0x1B, 0x08);
        m.run(kFast);
        m.field(kCollisionResult, k.result);
        const uint8_t x = m.field(kX);
        m.run(kFast, 1);
        EXPECT_EQ(m.gone(), k.gone) << "result " << int(k.result);
        if (!k.gone) { EXPECT_EQ(m.field(kX), uint8_t(x + 3)) << "result " << int(k.result); }
    }
    Machine m(0x1B, 0x08);
    m.run(kFast);
    m.field(kX, 0xA9);  // off screen now
    m.run(kFast);
    EXPECT_TRUE(m.gone());
}

// The fast shot's palette flashes by frame_tick, also on the fast shot.
TEST(StraightShots, FastShotFlashes) {
    Machine m(0x1B, 0x10);
    m.field(kAttributes, 0x05);
    m.run(kFast);  // tick 1: first frame
    const uint8_t want[] = {0x05, 0x05, 0x02, 0x02, 0x02, 0x02, 0x05};  // ticks 2-8
    for (uint8_t w : want) {
        m.run(kFast);
        EXPECT_EQ(m.field(kAttributes), w) << "tick " << int(m.tick - 1);
    }
}

// The wall-stopped shot: stopped by a solid point or a border cell before
// it moves on; off screen or any status deletes it.
TEST(StraightShots, WallStoppedShot) {
    struct Case {
        const char* what;
        uint8_t cell_byte;
        bool gone;
    } cases[] = {{"free", 0x00, false}, {"solid", 0x0F, true}, {"border", 0xFF, true}};
    for (const Case& k : cases) {
        Machine m(0x1F, 0x18);
        m.run(kWallStopped);
        EXPECT_EQ(m.field(kSpeed), 0x50) << k.what;
        EXPECT_EQ(m.field(kDrawFlags), 0x81) << k.what;
        EXPECT_EQ(m.field(kAnimParam), 0x53) << k.what;
        m.write(uint16_t(kCollisionMap + 0x45), {k.cell_byte});
        m.run(kWallStopped);
        EXPECT_EQ(m.gone(), k.gone) << k.what;
        if (!k.gone) { EXPECT_EQ(m.field(kX), 0x56) << k.what; }
        EXPECT_EQ(m.field(kAttributes), k.gone ? 0x00 : 0x0A) << k.what;  // no flashing
    }
    Machine m(0x1F, 0x18);
    m.run(kWallStopped);
    EXPECT_EQ(m.field(kState), 1);
    m.run(kWallStopped);
    EXPECT_EQ(m.field(kState), 1);
    m.run(kWallStopped, 1);
    EXPECT_TRUE(m.gone());
    Machine n(0x1F, 0x18);
    n.run(kWallStopped);
    n.field(kX, 0xB8);  // off screen, on a free cell
    n.run(kWallStopped);
    EXPECT_TRUE(n.gone());
    Machine p(0x1F, 0x18);
    p.run(kWallStopped, 1);  // a touch in its first frame
    EXPECT_TRUE(p.gone());
}

}  // namespace
