// Id 0x29, the movable obstacle of page DD: the set-up, the pull and its
// speed ramp, the point reached and the d-pad, the slide after an action,
// walls, the ledge hop, hazard tiles, and what it pushes out of itself.
#include "side_objects.h"

namespace {

using namespace so;
using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xDD;
constexpr uint8_t kParam = 0x03, kCounter = 0x06, kAngle = 0x09, kSpeed = 0x10, kSpeedZ = 0x14,
                  kDrawFlags = 0x1A, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33, kLocal34 = 0x34;
constexpr uint16_t kPullState = 0xCC79, kInputHeld = 0xCC45, kInputAngle = 0xCC47, kAirborne = 0xCC77,
                   kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomType = 0xCC4F, kRoomTiles = 0xCF00,
                   kRoomCells = 0xCE00, kCreator = 0xC800;

// The record in state 1 at (y, x), standing; the controlled character at
// (cy, cx) facing `facing`, in state 0 (not pushed); an open room.
void place(Machine& m, uint8_t y, uint8_t x, uint8_t cy, uint8_t cx, uint8_t facing) {
    m.field(kPage, 0x00, Bytes(0x40, 0x00));
    m.record(kPage, 0x29, 1);
    m.field(kPage, kY, {y, 0x00, x});
    m.field(kPage, kRelated, {uint8_t(kCreator), uint8_t(kCreator >> 8)});
    m.field(kPage, kCollisionFlags, {0x98, 0x00, 0x06, 0x06});
    m.field(kPage, kLocal30, {0x30, 0x40});
    m.field(0xD0, kY, {cy, 0x00, cx});
    m.field(0xD0, kDirection, {facing});
    m.field(0xD0, kState, {0x00});
    m.put_wram(0, kRoomType, {0});
    m.put_wram(0, kRoomTiles, Bytes(0x100, 0x00));
    m.put_wram(0, kRoomCells, Bytes(0x100, 0x00));
    m.put_wram(0, kInputAngle, {0xFF});
    m.write(0xFFAC, {0x00, kPage});
    m.write(0xFFB3, {0xA0});
    m.watch("func_0c74");
    m.watch("func_22d9");
}

bool step(Machine& m) {
    m.regs(0, 0, 0, kPage, 0x01, 0, 0);
    return m.run("func_07_56a6");
}

// y in 1/256 pixel.
int y_of(const Machine& m) {
    const Bytes b = m.wram(1, uint16_t(kPage << 8 | kYFraction), 2);
    return b[1] * 256 + b[0];
}

TEST(MovableObstacle, SetUpAndItsRoom) {
    struct Case {
        uint8_t group, room, param;
    } cases[] = {{4, 0x94, 1}, {4, 0x93, 0}, {3, 0x94, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group) * 256 + c.room);
        Machine m;
        m.animations();
        place(m, 0x50, 0x60, 0x90, 0x20, 0);
        m.field(kPage, kState, {0});
        m.field(kPage, kCollisionFlags, {0x00, 0x00, 0x00, 0x00});
        m.put_wram(0, kMapGroup, {c.group});
        m.put_wram(0, kRoomIndex, {c.room});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kState), 1);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal30), 2), (Bytes{0x50, 0x60}));
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0xC3);
        EXPECT_EQ(m.field(kPage, kParam), c.param);
        EXPECT_EQ(m.field(kPage, kRadiusY), 6);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), c.param ? 0x98 : 0x18)
            << "state 1 ran in the same frame: out of the pass unless in that room";
        EXPECT_EQ(m.read(kCreator + 4), 0x50);
        EXPECT_EQ(m.read(kCreator + 5), 0x60);
        const uint8_t ram_bank = m.cpu().ram_bank;  // MBC5: 4000-5FFF
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.cpu().ram_bank, ram_bank) << "a frame of state 1 leaves the cartridge's registers";
    }
    // On the game's tables: animation 0 of id 0x29, one frame held.
    Machine m;
    place(m, 0x50, 0x60, 0x90, 0x20, 0);
    m.field(kPage, kState, {0});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | 0x20), 4), (Bytes{0x7F, 0x00, 0x4E, 0x65}));
}

// Pulled with the character below it facing up: the step in y speeds up by
// the ramp, 0x78 from the 64th frame on.
TEST(MovableObstacle, PullRamp) {
    Machine m;
    place(m, 0x10, 0x60, 0xA8, 0x60, 0);
    m.put_wram(0, kPullState, {0x01});
    std::vector<int> steps;
    int y = y_of(m), before_last = 0;
    for (int frame = 1; frame <= 66; frame++) {
        ASSERT_TRUE(step(m));
        steps.push_back(y_of(m) - y);
        before_last = y;
        y = y_of(m);
    }
    const int ramp[8] = {64, 128, 256, 320, 384, 448, 512, 512};
    for (int frame = 1; frame <= 66; frame++) {
        const int counter = frame;  // local_33 after the frame's count
        const int expected = counter >= 0x40 ? 768 : ramp[(counter & 0x38) >> 3];
        EXPECT_EQ(steps[frame - 1], expected) << "frame " << frame;
    }
    EXPECT_EQ(m.field(kPage, kAngle), 0x10);
    EXPECT_EQ(m.field(kPage, kLocal33), 66);
    EXPECT_EQ(m.field(kPage, kX), 0x60) << "no cross step while the x values agree";
    EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x98) << "a step puts it in the pass";
    EXPECT_EQ(m.read(kCreator + 4), before_last >> 8) << "the creator learns the place before the step";
}

// Which action takes hold: facing, distance, push mode, the slide's
// speed; and the two axes. Positions in 1/256 pixel, from (0x50, 0x60).
TEST(MovableObstacle, ActionCondition) {
    struct Case {
        const char* what;
        uint8_t cy, cx, facing, pull, local_32, local_33, local_34;
        int dy, dx;
        uint8_t angle, after_32, after_33, after_34;
    } cases[] = {
        {"facing away: nothing", 0x80, 0x60, 2, 1, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},
        {"not in line: nothing", 0x80, 0x80, 0, 1, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},
        {"pull: toward the point, across first", 0x80, 0x61, 0, 1, 0, 0, 0, 64, 256, 0x10, 0, 1, 0},
        {"push: away from the character", 0x80, 0x60, 0, 3, 0, 0, 0, -64, 0, 0x00, 0, 1, 0},
        {"push, the point on the other side", 0x58, 0x60, 0, 3, 0, 0, 0, -64, 0, 0x00, 0, 1, 0},
        {"pull from the left: along x", 0x50, 0x30, 1, 1, 0, 0, 0, 0, -64, 0x18, 0, 0, 1},
        {"push from the left", 0x50, 0x30, 1, 3, 0, 0, 0, 0, 64, 0x08, 0, 0, 1},
        {"still sliding fast: the slide goes on", 0x80, 0x60, 0, 1, 1, 0x10, 0, -128, 0, 0x00, 1, 0x0E, 0},
        {"still sliding fast across", 0x80, 0x60, 0, 1, 1, 0x00, 0x10, -128, 0, 0x00, 1, 0, 0x0E},
        {"sliding slowly: a new action", 0x80, 0x60, 0, 1, 1, 0x0F, 0, 256, 0, 0x10, 0, 0x10, 0},
        {"sliding slowly across: a new action", 0x80, 0x60, 0, 1, 1, 0x00, 0x0F, 64, 0, 0x10, 0, 0x01, 0x0F},
        {"sliding slowly, pulled from the left", 0x50, 0x30, 1, 1, 1, 0x0F, 0x00, 0, -64, 0x18, 0, 0x0F, 1},
        {"12 to the side: in line", 0x80, 0x6C, 0, 1, 0, 0, 0, 64, 256, 0x10, 0, 1, 0},
        {"13 to the side: not in line", 0x80, 0x6D, 0, 1, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},
        {"push from the right", 0x50, 0x90, 3, 3, 0, 0, 0, 0, -64, 0x18, 0, 0, 1},
        {"the count stays at 0xFF", 0x80, 0x60, 0, 1, 0, 0xFF, 0, 768, 0, 0x10, 0, 0xFF, 0},
        {"the count across stays at 0xFF", 0x50, 0x30, 1, 1, 0, 0, 0xFF, 0, -768, 0x18, 0, 0, 0xFF},
        {"pulled from the left, counting on", 0x50, 0x30, 1, 1, 0, 0, 0x05, 0, -64, 0x18, 0, 0, 0x06},
        {"up and right at 45 degrees, facing left", 0x44, 0x6C, 3, 1, 0, 0, 0, -256, -64, 0x18, 0, 0, 1},
        {"up and a little right, facing down", 0x44, 0x68, 2, 1, 0, 0, 0, 64, 256, 0x10, 0, 1, 0},
        {"facing down, the point 6 above it", 0x3A, 0x60, 2, 1, 0, 0, 0, -64, 0, 0x00, 0, 1, 0},
        {"facing down, the point 5 above: reached", 0x3B, 0x60, 2, 1, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},
        {"facing right, the point 6 left of it", 0x50, 0x4A, 1, 1, 0, 0, 0, 0, -64, 0x18, 0, 0, 1},
        {"facing left, the point 5 right: reached", 0x50, 0x75, 3, 1, 0, 0, 0, 0, 0, 0x00, 0, 0, 0},
        {"facing left, the point 6 above, 5 right", 0x4A, 0x6B, 3, 1, 0, 0, 0, -256, -64, 0x18, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x50, 0x60, c.cy, c.cx, c.facing);
        m.put_wram(0, kPullState, {c.pull});
        m.field(kPage, kLocal32, {c.local_32, c.local_33, c.local_34});
        const int y = y_of(m);
        const Bytes x0 = m.wram(1, uint16_t(kPage << 8 | kXFraction), 2);
        ASSERT_TRUE(step(m));
        const Bytes x1 = m.wram(1, uint16_t(kPage << 8 | kXFraction), 2);
        EXPECT_EQ(y_of(m) - y, c.dy);
        EXPECT_EQ((x1[1] * 256 + x1[0]) - (x0[1] * 256 + x0[0]), c.dx);
        EXPECT_EQ(m.field(kPage, kAngle), c.angle);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal32), 3), (Bytes{c.after_32, c.after_33, c.after_34}));
    }
}

// A cross step that starts a ledge hop ends the action there.
TEST(MovableObstacle, CrossStepIntoALedge) {
    Machine m;
    place(m, 0x50, 0x60, 0x80, 0x68, 0);
    m.put_wram(0, kPullState, {0x01});
    // Right of it: (0x4C, 0x68) and (0x54, 0x68), both ledge tiles, the
    // second sloping right.
    m.put_wram(0, kRoomCells + 0x46, {0x0F});
    m.put_wram(0, kRoomTiles + 0x46, {0xB1});
    m.put_wram(0, kRoomTiles + 0x56, {0xB3});
    ASSERT_TRUE(step(m));
    EXPECT_EQ(m.field(kPage, kState), 2);
    EXPECT_EQ(m.field(kPage, kDirection), 0x08);
    EXPECT_EQ(m.field(kPage, kLocal33), 0x00) << "no count, no main step";
    EXPECT_EQ(m.field(kPage, kY), 0x50);
    // The same across: pulled from the left, the cross step in y hops down.
    Machine a;
    place(a, 0x50, 0x60, 0x58, 0x30, 1);
    a.put_wram(0, kPullState, {0x01});
    a.put_wram(0, kRoomCells + 0x55, {0x0F});
    a.put_wram(0, kRoomTiles + 0x55, {0xB1});
    a.put_wram(0, kRoomTiles + 0x56, {0xB0});
    ASSERT_TRUE(step(a));
    EXPECT_EQ(a.field(kPage, kState), 2);
    EXPECT_EQ(a.field(kPage, kDirection), 0x10);
    EXPECT_EQ(a.field(kPage, kLocal34), 0x00);
    EXPECT_EQ(a.field(kPage, kX), 0x60);
    EXPECT_EQ(a.field(kPage, kSpeed), 0x28) << "the action's, with no ramp after the hop";
}

// At the point the counters stop and the d-pad moves it, vertical first.
TEST(MovableObstacle, PointReachedAndTheDPad) {
    struct Case {
        const char* what;
        uint8_t cy, input_angle, held;
        uint8_t y, x, angle, local_33;
    } cases[] = {
        {"no input", 0x62, 0xFF, 0xF0, 0x50, 0x90, 0x00, 0x00},
        {"up and right", 0x62, 0x04, 0x50, 0x4F, 0x91, 0x08, 0x00},
        {"up alone", 0x62, 0x00, 0x40, 0x4F, 0x90, 0x00, 0x00},
        {"down and left", 0x62, 0x14, 0xA0, 0x51, 0x8F, 0x18, 0x00},
        {"left alone", 0x62, 0x18, 0x20, 0x50, 0x8F, 0x18, 0x00},
        {"the point 5 off: in the box", 0x65, 0xFF, 0x00, 0x50, 0x90, 0x00, 0x00},
        {"6 off: not yet", 0x66, 0xFF, 0x00, 0x51, 0x90, 0x10, 0x21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x50, 0x90, c.cy, 0x90, 0);  // the point 16 above the character
        m.put_wram(0, kPullState, {0x01});
        m.put_wram(0, kInputAngle, {c.input_angle});
        m.put_wram(0, kInputHeld, {c.held});
        m.field(kPage, kLocal33, {0x20, 0x20});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kLocal33), c.local_33);
        EXPECT_EQ(m.field(kPage, kLocal34), c.local_33 ? 0x20 : 0x00);
        EXPECT_EQ(m.field(kPage, kY), c.y);
        EXPECT_EQ(m.field(kPage, kX), c.x);
        EXPECT_EQ(m.field(kPage, kAngle), c.angle);
    }
}

// The slide: a counter of 0x50 is cut to 0x40 and lowered twice a frame;
// two counters make two steps on the same angle.
TEST(MovableObstacle, SlideAfterTheAction) {
    struct Case {
        const char* what;
        uint8_t local_33, local_34;
        int moved;  // 1/256 pixel down
        uint8_t after_33, after_34;
    } cases[] = {
        {"0x50 slides at 2", 0x50, 0x00, 512, 0x3E, 0x00},
        {"0x07 at a quarter", 0x07, 0x00, 64, 0x05, 0x00},
        {"1 runs out, its last step at a quarter", 0x01, 0x00, 64, 0x00, 0x00},
        {"both: two steps", 0x18, 0x0A, 256 + 128, 0x16, 0x08},
        {"across alone", 0x00, 0x0A, 128, 0x00, 0x08},
        {"0x04, no bit of 0x33", 0x04, 0x00, 64, 0x02, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x50, 0x60, 0x90, 0x20, 0);
        m.field(kPage, kAngle, {0x10});
        m.field(kPage, kLocal33, {c.local_33, c.local_34});
        const int y = y_of(m);
        ASSERT_TRUE(step(m));
        EXPECT_EQ(y_of(m) - y, c.moved);
        EXPECT_EQ(m.field(kPage, kLocal33), c.after_33);
        EXPECT_EQ(m.field(kPage, kLocal34), c.after_34);
        EXPECT_EQ(m.field(kPage, kLocal32), 1);
    }
}

// A blocked step clears only the counter of its angle's axis; the other
// counter keeps pushing along the same blocked angle. Either probe point
// ahead blocks.
TEST(MovableObstacle, WallStopsTheAxisOfItsAngle) {
    struct Case {
        uint8_t angle, cell;  // the points ahead of (0x50, 0x60): see object29_probe_points
        uint8_t local_33, local_34;
    } cases[] = {
        {0x10, 0x55, 0x00, 0x1E}, {0x10, 0x56, 0x00, 0x1E}, {0x08, 0x46, 0x1E, 0x00}, {0x08, 0x56, 0x1E, 0x00},
        {0x00, 0x45, 0x00, 0x1E}, {0x00, 0x46, 0x00, 0x1E}, {0x18, 0x45, 0x1E, 0x00}, {0x18, 0x55, 0x1E, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle) * 256 + c.cell);
        Machine m;
        place(m, 0x50, 0x60, 0x90, 0x20, 0);
        m.field(kPage, kAngle, {c.angle});
        m.field(kPage, kLocal33, {0x20, 0x20});
        m.put_wram(0, uint16_t(kRoomCells + c.cell), {0x0F});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kY), 0x50);
        EXPECT_EQ(m.field(kPage, kX), 0x60);
        EXPECT_EQ(m.field(kPage, kLocal33), c.local_33);
        EXPECT_EQ(m.field(kPage, kLocal34), c.local_34);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x18) << "no step: out of the pass";
    }
}

// A step keeps the record's own y within 0x08-0xA8 and x within 0x08-0xE8.
TEST(MovableObstacle, StepLimits) {
    struct Case {
        uint8_t angle, y, x, y_after, x_after;
    } cases[] = {
        {0x10, 0xA8, 0x60, 0xA8, 0x60}, {0x10, 0xA7, 0x60, 0xA8, 0x60}, {0x00, 0x08, 0x60, 0x08, 0x60},
        {0x00, 0x09, 0x60, 0x08, 0x60}, {0x08, 0x50, 0xE8, 0x50, 0xE8}, {0x18, 0x50, 0x08, 0x50, 0x08},
        {0x18, 0x50, 0x09, 0x50, 0x08},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle) * 65536 + c.y * 256 + c.x);
        Machine m;
        place(m, c.y, c.x, 0x90, 0x20, 0);
        m.field(kPage, kSpeed, {0x28});
        m.regs(c.angle, 0, 0, kPage, 0x01, 0, 0);
        m.field(kPage, kAngle, {c.angle});
        ASSERT_TRUE(m.run("func_07_58c3"));
        EXPECT_EQ(m.field(kPage, kY), c.y_after);
        EXPECT_EQ(m.field(kPage, kX), c.x_after);
    }
}

// Over a hazard tile with the cell 5 pixels below solid: half a pixel up.
TEST(MovableObstacle, NudgeOffAHazard) {
    struct Case {
        const char* what;
        uint8_t y, tile, solid_row;
        bool nudged;
    } cases[] = {
        {"hazard, solid just below", 0x5A, 0xFD, 0x50, true},
        {"solid only 6 below", 0x5A, 0xFD, 0x60, false},
        {"5 below lies in the next row", 0x5C, 0xFD, 0x60, true},
        {"5 below just reaches the next row", 0x5B, 0xFD, 0x60, true},
        {"no hazard", 0x5A, 0x30, 0x50, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.y, 0x60, 0x90, 0x20, 0);
        m.field(kPage, kAngle, {0x10});
        m.field(kPage, kSpeed, {0x50});
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {c.tile});
        m.put_wram(0, uint16_t(kRoomCells + c.solid_row + 6), {0x0F});
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_590f"));
        EXPECT_EQ(m.field(kPage, kSpeed), c.nudged ? 0x14 : 0x50);
        EXPECT_EQ(m.field(kPage, kAngle), c.nudged ? 0x00 : 0x10);
        EXPECT_EQ(y_of(m), c.y * 256 - (c.nudged ? 128 : 0));
    }
}

// Blocked over ledge tiles whose second point slopes its way: two hops.
TEST(MovableObstacle, LedgeHop) {
    struct Case {
        const char* what;
        uint8_t angle, first, second;
        bool jumps;
        bool second_walled = false;  // else the first point's cell is the wall
    } cases[] = {
        {"down over 0xB0", 0x10, 0xB1, 0xB0, true},
        {"the second slopes elsewhere", 0x10, 0xB0, 0xB1, false},
        {"the first is no ledge", 0x10, 0x30, 0xB0, false},
        {"left over 0xB1", 0x18, 0xB2, 0xB1, true},
        {"up over 0xB2", 0x00, 0xB3, 0xB2, true},
        {"right over 0xB3", 0x08, 0xB0, 0xB3, true},
        {"down, only the second point walled", 0x10, 0xB1, 0xB0, true, true},
        {"the second is no ledge though its way is down", 0x10, 0xB1, 0xB4, false},
        {"0xB4 is no ledge", 0x10, 0xB4, 0xB0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x50, 0x6C, 0x90, 0x20, 0);
        m.field(kPage, kAngle, {c.angle});
        // The two points of each angle from (0x50, 0x6C): up (0x48, 0x68) and
        // (0x48, 0x70), right (0x4C, 0x74) and (0x54, 0x74), down (0x58, 0x68)
        // and (0x58, 0x70), left (0x4C, 0x64) and (0x54, 0x64).
        const uint8_t cells[4][2] = {{0x46, 0x47}, {0x47, 0x57}, {0x56, 0x57}, {0x46, 0x56}};
        const uint8_t first = cells[c.angle / 8][0], second = cells[c.angle / 8][1];
        m.field(kPage, kLocal33, {0x20, 0x20});  // sliding on both axes
        m.put_wram(0, uint16_t(kRoomCells + (c.second_walled ? second : first)), {0x0F});
        m.put_wram(0, uint16_t(kRoomTiles + first), {c.first});
        m.put_wram(0, uint16_t(kRoomTiles + second), {c.second});
        ASSERT_TRUE(step(m));
        ASSERT_EQ(m.field(kPage, kState), c.jumps ? 2 : 1);
        if (!c.jumps) continue;
        EXPECT_EQ(m.field(kPage, kDirection), c.angle);
        EXPECT_EQ(m.field(kPage, kSpeed), 0x28);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), (Bytes{0x40, 0xFE}));
        EXPECT_EQ(m.field(kPage, kCounter), 2);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal30), 5), (Bytes{0x30, 0x40, 0, 0, 0}))
            << "the start kept, the counters cleared";
        EXPECT_EQ(m.read(kCreator + 4), 0x50) << "the creator has the place it jumps from";
        int frames = 0, landings = 0;
        const int y0 = y_of(m);
        const Bytes x0 = m.wram(1, uint16_t(kPage << 8 | kXFraction), 2);
        std::vector<uint8_t> sounds;
        while (m.field(kPage, kState) == 2 && frames < 200) {
            m.field(kPage, kCollisionFlags, {0x18});
            m.field(kPage, kAngle, {0x00});
            ASSERT_TRUE(step(m));
            EXPECT_EQ(m.field(kPage, kAngle), c.angle) << "the jump's angle every frame";
            for (const auto& call : m.calls_of("func_0c74")) sounds.push_back(call.a);
            frames++;
            EXPECT_EQ(m.field(kPage, kCollisionFlags), 0x98) << "in the pass all the way";
            if (m.field(kPage, kZ) == 0) {
                landings++;
                if (m.field(kPage, kState) == 2) {
                    EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), (Bytes{0x20, 0xFF}));
                    EXPECT_EQ(m.field(kPage, kSpeed), 0x14);
                }
            }
        }
        EXPECT_EQ(landings, 2);
        EXPECT_EQ(frames, 29 + 15) << "up and down at -1.75 and -0.875 under gravity 0x20";
        // 29 frames at 1 pixel, then 15 at half a pixel: 36.5 pixels its way.
        const Bytes x1 = m.wram(1, uint16_t(kPage << 8 | kXFraction), 2);
        const int dx = (x1[1] * 256 + x1[0]) - (x0[1] * 256 + x0[0]);
        const int moved = c.angle == 0x00 ? y0 - y_of(m) : c.angle == 0x08 ? dx : c.angle == 0x10 ? y_of(m) - y0 : -dx;
        EXPECT_EQ(moved, 36 * 256 + 128);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kSpeedZ), 2), (Bytes{0xE0, 0x00}))
            << "the second hop lands with -0.875 and fourteen times 0x20 gained";
        EXPECT_EQ(m.field(kPage, kState), 1);
        EXPECT_EQ(sounds, (Bytes{0x77, 0x77}));
    }
}

// Sliding onto a hazard: the start position to the creator, an effect in
// its place, the record gone, and its frame ends there. Position memory is
// not written while on a hazard, and stays in bounds.
TEST(MovableObstacle, HazardAndPositionMemory) {
    struct Case {
        const char* what;
        uint8_t tile, slide;
        uint8_t enabled, effect, creator_y, creator_x;
    } cases[] = {
        {"kind 1: effect 3", 0xFD, 1, 0, 0x03, 0x30, 0x40},
        {"kind 2: effect 0x0F", 0xF3, 1, 0, 0x0F, 0x30, 0x40},
        {"pulled over it: no check", 0xFD, 0, 1, 0x00, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x50, 0x60, 0xA0, 0x60, 0);
        m.field(kPage, kLocal30, {0x10, 0xF0});  // a start beyond the limits: 0x18 and 0xD8 written
        if (!c.slide) m.put_wram(0, kPullState, {0x01});
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {c.tile});
        m.put_wram(0, kRoomTiles + 0x50, Bytes(0x10, c.tile));
        m.put_wram(0, kRoomTiles + 0x60, Bytes(0x10, c.tile));
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), c.enabled);
        EXPECT_EQ(m.field(0xD2, 0x41), c.effect);
        if (c.slide) {
            EXPECT_EQ(m.read(kCreator + 4), 0x18);
            EXPECT_EQ(m.read(kCreator + 5), 0xD8);
        } else {
            EXPECT_EQ(m.read(kCreator + 4), 0x00) << "not written on a hazard";
        }
    }
    // The freed record is left alone: a hazard under its emptied position
    // (0, 0), with the cell 5 below solid, nudges nothing.
    {
        Machine m;
        place(m, 0x50, 0x60, 0xA0, 0x60, 0);
        m.put_wram(0, uint16_t(kRoomTiles + 0x56), {0xFD});
        m.put_wram(0, kRoomTiles, {0xFD});
        m.put_wram(0, kRoomCells, {0x0F});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(0xD2, 0x41), 0x03);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8), 0x40), Bytes(0x40, 0x00));
    }
    // Off a hazard the present position is written, limited.
    struct Place {
        uint8_t y, x, y_out, x_out;
    } places[] = {
        {0x17, 0x17, 0x18, 0x18}, {0x18, 0xD7, 0x18, 0xD7}, {0x97, 0xD8, 0x97, 0xD8},
        {0x98, 0xD9, 0x98, 0xD8}, {0xA0, 0x08, 0x98, 0x18},
    };
    for (const Place& p : places) {
        SCOPED_TRACE(p.y * 256 + p.x);
        Machine m;
        place(m, p.y, p.x, 0xD0, 0x80, 0);
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.read(kCreator + 4), p.y_out);
        EXPECT_EQ(m.read(kCreator + 5), p.x_out);
    }
}

// Not stepping, it pushes grounded hittable records out of its box; with
// param set it stays in the pass and pushes nothing. The character is
// pushed fast while only the boxes overlap, slowly once its centre is in.
TEST(MovableObstacle, PushesOut) {
    struct Hittable {
        const char* what;
        uint8_t param, enabled, z;
        bool pushed;
        uint8_t page = 0xD8;
    } hittables[] = {
        {"grounded", 0, 1, 0x00, true},   {"in the pass for good", 1, 1, 0x00, false},
        {"in the air", 0, 1, 0xF0, false}, {"in the air, bit 7 alone", 0, 1, 0x80, false},
        {"a free record", 0, 0, 0x00, false},
        {"grounded on the first page", 0, 1, 0x00, true, 0xD0},
        {"grounded on the last page", 0, 1, 0x00, true, 0xDF},
        {"the room map's page holds none", 0, 1, 0x00, false, 0xCF},
        {"the page past the last holds none", 0, 1, 0x00, false, 0xE0},
    };
    for (const Hittable& h : hittables) {
        SCOPED_TRACE(h.what);
        Machine m;
        place(m, 0x50, 0x60, 0x90, 0x20, 0);
        m.field(kPage, kParam, {h.param});
        const uint16_t at = uint16_t(h.page == 0xE0 ? 0xC000 : h.page << 8); // E0 echoes C0
        m.write(uint16_t(at | 0x80), {h.enabled});
        m.write(uint16_t(at | 0x8B), {0x50, 0x00, 0x64, 0x00, h.z});
        m.write(uint16_t(at | 0xA6), {0x04, 0x04});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.read(uint16_t(at | 0x8D)) != 0x64, h.pushed);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), h.param ? 0x98 : 0x18);
    }
    {
        SCOPED_TRACE("a free record after a pushed one is not pushed, whatever it holds");
        Machine m;
        place(m, 0x50, 0x60, 0x90, 0x20, 0);
        for (uint16_t at : {0xD380, 0xDB80}) {
            m.write(at, {uint8_t(at == 0xD380)});
            m.write(uint16_t(at | 0x0B), {0x50, 0x00, 0x64, 0x00, 0x00});
            m.write(uint16_t(at | 0x26), {0x04, 0x04});
        }
        ASSERT_TRUE(step(m));
        EXPECT_NE(m.read(0xD38D), 0x64);
        EXPECT_EQ(m.read(0xDB8D), 0x64);
    }
    struct Case {
        const char* what;
        uint8_t cx, state, airborne;
        int speed;  // -1 = not pushed
    } cases[] = {
        {"boxes overlap", 0x68, 1, 0x00, 0x78},
        {"centre inside", 0x64, 1, 0x00, 0x14},
        {"airborne", 0x64, 1, 0x80, -1},
        {"not walking", 0x64, 2, 0x00, -1},
        {"apart", 0x90, 1, 0x00, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, 0x50, 0x60, 0x50, c.cx, 3);
        m.field(0xD0, kState, {c.state});
        m.field(0xD0, kRadiusY, {0x04, 0x04});
        m.put_wram(0, 0xCC48, {0xD0});
        m.put_wram(0, kAirborne, {c.airborne});
        ASSERT_TRUE(step(m));
        const auto pushes = m.calls_of("func_22d9");
        if (c.speed < 0) {
            EXPECT_TRUE(pushes.empty());
        } else {
            ASSERT_EQ(pushes.size(), 1u);
            EXPECT_EQ(pushes[0].b, c.speed);
            EXPECT_EQ(pushes[0].c, 0x08) << "to the right of it";
        }
    }
}

}  // namespace

namespace {

using namespace so;

// The two points ahead for each angle, as the game gives them: a step is
// blocked exactly when one of them lies in the one solid cell, 0x45, for
// every position around it.
TEST(MovableObstacle, ProbePointsAtEveryPosition) {
    const int points[4][2][2] = {
        {{-8, -4}, {-8, +4}}, {{-4, +8}, {+4, +8}}, {{+8, -4}, {+8, +4}}, {{-4, -8}, {+4, -8}}};
    for (int row = 0; row < 4; ++row)
        for (int y = 0x36; y <= 0x5A; ++y)
            for (int x = 0x46; x <= 0x6A; ++x) {
                bool blocked = false;
                for (const auto& p : points[row]) {
                    const int py = y + p[0], px = x + p[1];
                    blocked |= py >= 0x40 && py <= 0x4F && px >= 0x50 && px <= 0x5F;
                }
                SCOPED_TRACE(testing::Message() << "angle " << row * 8 << " at " << std::hex << y << ", " << x);
                Machine m;
                place(m, uint8_t(y), uint8_t(x), 0x90, 0x20, 0);
                m.put_wram(0, kRoomCells + 0x45, {0x0F});
                m.field(kPage, kSpeed, {0x28});
                m.field(kPage, kAngle, {uint8_t(row * 8)});
                m.regs(uint8_t(row * 8), 0, 0, kPage, 0x01, 0, 0);
                ASSERT_TRUE(m.run("func_07_58c3"));
                EXPECT_EQ(m.field(kPage, kY) == y && m.field(kPage, kX) == x, blocked);
            }
}

} // namespace

namespace {

using namespace so;

// More of the action, the slide and the ledge test, each at the edge where a
// neighbouring value would act otherwise.
TEST(MovableObstacle, EdgesOfTheActionAndTheSlide) {
    {
        SCOPED_TRACE("the point reached 2 below and 3 to the side: both counters cleared");
        Machine m;
        place(m, 0x50, 0x90, 0x62, 0x93, 0);
        m.put_wram(0, kPullState, {0x01});
        m.field(kPage, kLocal33, {0x20, 0x20});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal33), 2), (Bytes{0x00, 0x00}));
        EXPECT_EQ(m.field(kPage, kY), 0x50);
        EXPECT_EQ(m.field(kPage, kX), 0x90);
    }
    {
        SCOPED_TRACE("pulled up into a wall");
        Machine m;
        place(m, 0x50, 0x60, 0x20, 0x60, 2);
        m.put_wram(0, kPullState, {0x01});
        m.put_wram(0, kRoomCells + 0x45, {0x0F});
        m.put_wram(0, kRoomCells + 0x46, {0x0F});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(y_of(m), 0x5000);
        EXPECT_EQ(m.field(kPage, kAngle), 0x00);
        EXPECT_EQ(m.field(kPage, kLocal33), 0x00);
    }
    {
        SCOPED_TRACE("a slide down blocked, none across");
        Machine m;
        place(m, 0x50, 0x60, 0x90, 0x20, 0);
        m.field(kPage, kAngle, {0x10});
        m.field(kPage, kLocal33, {0x20, 0x00});
        m.put_wram(0, kRoomCells + 0x55, {0x0F});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kSpeed), 0x32) << "from the count lowered to 0x1E";
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kLocal32), 3), (Bytes{0x01, 0x00, 0x00}));
        EXPECT_EQ(y_of(m), 0x5000);
    }
    {
        SCOPED_TRACE("the pull works wherever the creator's bytes lie");
        Machine m;
        place(m, 0x10, 0x60, 0xA8, 0x60, 0);
        m.field(kPage, kRelated, {0x01, 0xC8});
        m.put_wram(0, kPullState, {0x01});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(y_of(m), 0x1040);
        EXPECT_EQ(m.wram(0, 0xC805, 2), (Bytes{0x18, 0x60}));
    }
    {
        SCOPED_TRACE("a start within the limits goes to the creator as it is");
        Machine m;
        place(m, 0x50, 0x60, 0xA0, 0x60, 0);
        m.field(kPage, kLocal33, {0x01});
        m.field(kPage, kAngle, {0x10});
        m.put_wram(0, kRoomTiles + 0x56, {0xFD});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), 0);
        EXPECT_EQ(m.wram(0, kCreator + 4, 2), (Bytes{0x30, 0x40}));
    }
    {
        SCOPED_TRACE("over a hazard with its own cell's tile only, nudged in its frame");
        Machine m;
        place(m, 0x5C, 0x60, 0x90, 0x20, 0);
        m.put_wram(0, kRoomTiles + 0x56, {0xFD});
        m.put_wram(0, kRoomCells + 0x66, {0x0F});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kEnabled), 1);
        EXPECT_EQ(y_of(m), 0x5C00 - 128);
        EXPECT_EQ(m.field(kPage, kSpeed), 0x14);
    }
    // The ledge test's two points at cell boundaries: down from (y, 0x6C),
    // (y + 8, 0x68) and (y + 8, 0x70); up from (0x50, 0x5B), (0x48, 0x57)
    // and (0x48, 0x5F).
    struct Ledge {
        const char* what;
        uint8_t angle, y, x, cell_1, tile_1, cell_2, tile_2;
    } ledges[] = {
        {"8 below lies in the next row", 0x10, 0x58, 0x6C, 0x66, 0xB1, 0x67, 0xB0},
        {"the second 8 below is still this row", 0x10, 0x57, 0x6C, 0x56, 0xB1, 0x57, 0xB0},
        {"up: the second 4 right is still this column", 0x00, 0x50, 0x5B, 0x45, 0xB2, 0x46, 0x00},
    };
    for (const Ledge& l : ledges) {
        SCOPED_TRACE(l.what);
        Machine m;
        place(m, l.y, l.x, 0x90, 0x20, 0);
        m.field(kPage, kAngle, {l.angle});
        m.put_wram(0, uint16_t(kRoomTiles + l.cell_1), {l.tile_1});
        m.put_wram(0, uint16_t(kRoomTiles + l.cell_2), {l.tile_2});
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_59a9"));
        EXPECT_EQ(m.field(kPage, kState), 2);
    }
}

} // namespace
