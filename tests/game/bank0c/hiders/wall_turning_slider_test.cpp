// Id 0x2A, the slider: each quarter turn of sub_id 1, the snap of sub_ids 2
// and 3 off the grid, their turns from every way, the speed after a turn
// and once the run is up, and each probe point at its cell's edge.
#include "hiders.h"

namespace {

using namespace h0c;

constexpr uint16_t kSlider = 0x639E;

struct Slider : Machine {
    explicit Slider(uint8_t sub_id) {
        animations(0x2A);
        field(kSubId, sub_id);
        place(0x50, 0x50);
        allow_fallback(0x0C, 0x63CA, 0x63CD);  // sub_id 1's dispatch runs in the interpreter
    }
    void wall(uint8_t cell) { write(uint16_t(kCollisionMap + cell), {0x01}); }
    bool run() {
        sp(kStack);
        regs(0, 0x0C, 0, kPage, 0x2A, 0x63, 0x9E);
        flags(true, false, false, false);
        return call(kSlider).ok;
    }
};

// Boxed in, sub_id 1 turns a quarter clockwise at each stop.
TEST(WallTurningSlider, EachTurnClockwise) {
    Slider m(1);
    for (uint8_t c : {0x34, 0x35, 0x46, 0x56, 0x64, 0x65, 0x43, 0x53}) m.wall(c);
    m.field(kState, 9);
    m.field(kSpeed, 0x14);
    std::vector<uint8_t> angles;
    uint8_t angle = 0;
    for (int f = 1; f <= 17 * 4; f++) {
        ASSERT_TRUE(m.run());
        if (m.field(kAngle) != angle) angles.push_back(angle = m.field(kAngle));
    }
    EXPECT_EQ(angles, (std::vector<uint8_t>{0x08, 0x10, 0x18, 0x00}));
}

// Off the grid the snap rounds y and x to the nearest multiple of 8 (2
// pixels up to the line behind).
TEST(WallTurningSlider, SnapToTheGrid) {
    const struct {
        uint8_t angle, y, x, wall, snapped_y, snapped_x;
    } cases[] = {
        {0x00, 0x55, 0x4D, 0x44, 0x50, 0x48},
        {0x08, 0x52, 0x56, 0x46, 0x50, 0x58},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.angle));
        Slider m(2);
        m.wall(k.wall);
        m.field(kState, 9);
        m.field(kAngle, k.angle);
        m.field(kCounter, 0x21);
        m.field(kYFraction, {0x00, k.y, 0x00, k.x});
        ASSERT_TRUE(m.run());
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kY), k.snapped_y);
        EXPECT_EQ(m.field(kX), k.snapped_x);
    }
}

// The turns from ways other than up, with the wrap of the angle.
TEST(WallTurningSlider, TurnsFromEveryWay) {
    const struct {
        const char* what;
        uint8_t sub_id, angle;
        std::vector<uint8_t> walls;
        uint8_t turned;
    } cases[] = {
        {"2 left: right turn, up", 2, 0x18, {}, 0x00},
        {"2 right: down blocked, up", 2, 0x08, {0x64}, 0x00},
        {"2 right: both blocked, back", 2, 0x08, {0x64, 0x34}, 0x18},
        {"3 down: both blocked, back", 3, 0x10, {0x56, 0x43}, 0x00},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        Slider m(k.sub_id);
        for (uint8_t c : k.walls) m.wall(c);
        m.field(kState, 10);
        m.field(kAngle, k.angle);
        m.field(kCounter, 1);
        ASSERT_TRUE(m.run());
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), k.turned);
        EXPECT_EQ(m.field(kCounter), 0x5A);
    }
}

// After a turn the crawl gives way to 0x14 at counter 0x4F; once the run
// is up the speed stays 0x64.
TEST(WallTurningSlider, SpeedAfterATurnAndAtTheEnd) {
    Slider m(2);
    m.place(0xA0, 0x50);
    m.field(kState, 9);
    m.field(kCounter, 0x50);
    m.field(kSpeed, 0x05);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kCounter), 0x4F);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    m.field(kCounter, 1);
    ASSERT_TRUE(m.run());
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kSpeed), 0x64);
    for (int i = 0; i < 3; i++) {
        const uint16_t y = m.field16(kYFraction);
        ASSERT_TRUE(m.run());
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kSpeed), 0x64);
        EXPECT_EQ(y - m.field16(kYFraction), 0x280) << i;
    }
}

// Each probe point at the edge of its cell: a wall one pixel past it is
// not seen, one at it is.
TEST(WallTurningSlider, ProbePointsAtTheirEdges) {
    const struct {
        uint8_t angle, y, x, wall;
        bool free;
    } cases[] = {
        {0x00, 0x61, 0x57, 0x54, false}, {0x00, 0x61, 0x58, 0x56, true},   // up: x - 8, x + 7
        {0x08, 0x57, 0x40, 0x45, false}, {0x08, 0x58, 0x4F, 0x56, true},   // right: y - 8, x + 0x10 (both)
        {0x08, 0x58, 0x40, 0x65, true},                                    // right: y + 7
        {0x10, 0x4F, 0x58, 0x65, true},  {0x10, 0x50, 0x57, 0x64, false},  // down: y + 0x10 (both), x - 8
        {0x10, 0x50, 0x58, 0x66, true},                                    // down: x + 7
        {0x18, 0x57, 0x61, 0x45, false}, {0x18, 0x58, 0x61, 0x65, true},   // left: y - 8, y + 7
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.angle) << " " << int(k.y) << " " << int(k.x));
        Slider m(2);
        m.wall(k.wall);
        m.place(k.y, k.x);
        m.field(kAngle, k.angle);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0c_64bf")).ok);
        EXPECT_EQ(m.zf(), k.free);
    }
}

} // namespace
