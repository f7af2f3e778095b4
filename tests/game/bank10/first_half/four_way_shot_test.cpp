// The four-way walker's shot: its flight, what deletes it (a player
// character's body, leaving the screen, a border cell) and its bounce-off
// at a wall or on any other collision, with the 32-frame fall-away.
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
constexpr uint16_t kShot = 0xD3C0, kEntry = 0x5089, kCollisionMap = 0xCE00;
constexpr uint16_t kCameraY = 0xFFA8, kCameraX = 0xFFAA;

class Machine : public SecondaryMachine {
public:
    explicit Machine(uint8_t angle = 0x08) : SecondaryMachine(gbx_test_image(), kPage) {
        // Animation 0 of id 0x18 for the bounce-off: one long entry.
        put_rom(0x15, uint16_t(0x718F + 2 * 0x18), {0x00, 0x7C});
        put_rom(0x15, 0x7C00, {0x10, 0x7C, 0x13, 0x7C, 0x13, 0x7C, 0x13, 0x7C});
        put_rom(0x15, 0x7C10, {0x40, 0x00, 0x5A, 0x40, 0x00, 0x11});
        put_rom(0x15, uint16_t(0x7237 + 2 * 0x18), {0x20, 0x7C});
        put_rom(0x15, 0x7C20, {0x34, 0x12});
        // A room of free cells inside its border.
        std::vector<uint8_t> cells(0x100, 0);
        for (int i = 0; i < 0x100; i++)
            if ((i >> 4) == 0 || (i >> 4) > 10 || (i & 15) == 0 || (i & 15) == 15) cells[i] = 0xFF;
        write(kCollisionMap, cells);
        field(kEnabled, 1);
        field(kId, 0x18);
        field(kAngle, angle);
        field(kY, 0x48);
        field(kX, 0x58);
        field(kCollisionFlags, 0x98);
    }
    void cell(uint8_t index, uint8_t v) { write(uint16_t(kCollisionMap + index), {v}); }
    void run(uint8_t status = 0) {
        regs(status, 0, 0, kPage, 0xC1, 0, 0);
        flags(status == 0, false, false, false);
        const auto r = call(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
    }
};

// First frame: speed and visibility, no move; then 2 pixels a frame.
TEST(FourWayShot, Flies) {
    struct Case {
        uint8_t angle;
        int dy, dx;
    } cases[] = {{0x00, -2, 0}, {0x08, 0, 2}, {0x10, 2, 0}, {0x18, 0, -2}};
    for (const Case& k : cases) {
        Machine m(k.angle);
        m.run();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x58);
        for (int frame = 1; frame <= 3; frame++) {
            m.run();
            EXPECT_EQ(m.field(kY), uint8_t(0x48 + k.dy * frame)) << "angle " << int(k.angle);
            EXPECT_EQ(m.field(kX), uint8_t(0x58 + k.dx * frame)) << "angle " << int(k.angle);
        }
        EXPECT_EQ(m.field(kState), 1);
    }
}

// Deleted off screen and on the room's border cells, also on screen.
TEST(FourWayShot, LeavesTheScreenOrTheRoom) {
    struct Case {
        const char* what;
        uint8_t camera_y, camera_x, y, x;
        bool gone;
    } cases[] = {
        {"y 7 above the view", 0x20, 0x00, 0x19, 0x58, false},
        {"y 8 above the view", 0x20, 0x00, 0x18, 0x58, true},
        {"y at the view's bottom edge", 0x00, 0x00, 0x88, 0x58, true},
        {"y just above it", 0x00, 0x00, 0x87, 0x58, false},
        {"x at the view's right edge", 0x00, 0x00, 0x48, 0xA8, true},
        {"border column on screen", 0x00, 0x00, 0x48, 0x08, true},
    };
    for (const Case& k : cases) {
        Machine m(0x10);
        m.run();
        m.write(kCameraY, {k.camera_y});
        m.write(kCameraX, {k.camera_x});
        m.field(kY, k.y);
        m.field(kX, k.x);
        m.run();
        EXPECT_EQ(m.gone(), k.gone) << k.what;
    }
}

// A wall: the step is still made, the next frame starts the bounce-off
// (no move), then 31 frames of hopping back and deletion in the 32nd,
// off screen or not, hit or not.
TEST(FourWayShot, BouncesOffAWall) {
    Machine m(0x08);
    m.run();
    m.cell(0x45, 0x0F);  // the cell under the shot
    m.run();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kX), 0x5A);
    m.run();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kX), 0x5A);
    EXPECT_EQ(m.field(kCollisionFlags), 0x18);
    EXPECT_EQ(m.field(kCounter), 0x20);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.read(uint16_t(kShot + 0x21)), 0x5A);  // animation 0 restarted
    EXPECT_EQ(m.read(uint16_t(kShot + kSpeedZ)), 0x20);
    EXPECT_EQ(m.read(uint16_t(kShot + kSpeedZ + 1)), 0xFF);
    m.write(kCameraY, {0xC0});  // now far off screen
    int frames = 0;
    while (!m.gone() && frames < 40) {
        m.field(kCollisionResult, 0x84);
        m.run(frames & 1 ? 1 : 0);
        frames++;
        if (frames == 10) { EXPECT_LT(m.field(kX), 0x5A); }
    }
    EXPECT_EQ(frames, 32);
}

// A registered collision: exactly 0x80 (a player character's body)
// deletes it, also at a wall; any other party makes it bounce off at once.
TEST(FourWayShot, Collisions) {
    struct Case {
        uint8_t status, result;
        bool wall, gone;
    } cases[] = {
        {1, 0x80, false, true},
        {1, 0x80, true, true},
        {1, 0x84, false, false},
        {2, 0x00, false, false},  // health 0
        {1, 0x8C, true, false},
    };
    for (const Case& k : cases) {
        Machine m(0x08);
        m.run();
        if (k.wall) m.cell(0x45, 0x0F);
        m.field(kCollisionResult, k.result);
        m.run(k.status);
        const std::string at = "status " + std::to_string(k.status) + " result " + std::to_string(k.result);
        EXPECT_EQ(m.gone(), k.gone) << at;
        if (k.gone) continue;
        EXPECT_EQ(m.field(kState), 3) << at;
        EXPECT_EQ(m.field(kX), 0x58) << at;
        EXPECT_EQ(m.field(kAngle), 0x18) << at;
        EXPECT_EQ(m.field(kCollisionFlags), 0x18) << at;
    }
}

}  // namespace
