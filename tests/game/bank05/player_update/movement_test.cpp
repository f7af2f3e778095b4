// Movement of the player records: the push with its per-axis wall stops and
// corner slides, walk and free move, the eight-point probe, the enclosure
// test, the knock-back and the side-view filter.
#include <cmath>

#include "player_update.h"

namespace {

using pu::Machine;
using pu::kD000;
using pu::kD100;

// Word i of the movement table's row of speed 5k, as the table is defined.
int16_t velocity(int k, int i) { return int16_t(std::trunc(-32.0 * k * std::cos(2 * M_PI * i / 32))); }

// A record at y 0x5000, x 0x6000 (8.8) with the probe bits given.
void place(Machine& m, uint16_t record, uint8_t probe_bits) {
    m.ram(uint16_t(record + pu::kYFraction), {0x00, 0x50, 0x00, 0x60});
    m.field(record, pu::kLocal33, probe_bits);
}

TEST(PlayerMovement, PushStopsPerAxisAndSlidesRoundCorners) {
    struct Case {
        uint8_t bits, angle;
        int dy, dx; // in 1/256 pixel
        uint8_t moved;
    } cases[] = {
        {0x00, 0x00, -128, 0, 1},
        {0xC0, 0x04, 0, 90, 2},   // top blocked: along the wall
        {0x80, 0x00, 0, 128, 2},  // up, top-left blocked: slide right
        {0x81, 0x00, 0, 0, 0},    // and the right side too: nothing
        {0x40, 0x1F, 0, -128, 2}, // near up, top-right blocked: slide left
        {0x20, 0x10, 0, 128, 2},  // down, bottom-left: right
        {0x10, 0x11, 0, -128, 2}, // down, bottom-right: left
        {0x01, 0x08, -128, 0, 1}, // right, right-lower: up
        {0x02, 0x09, 128, 0, 1},  // right, right-upper: down
        {0x04, 0x18, -128, 0, 1}, // left, left-lower: up
        {0x08, 0x19, 128, 0, 1},  // left, left-upper: down
        {0x80, 0x02, 0, velocity(4, 10), 2}, // no slide off the cardinal angles: the top stops y
        {0x03, 0x08, 0, 0, 0},    // right side blocked
        {0x0C, 0x14, 90, 0, 1},   // left side blocked: only y
        {0x30, 0x0C, 0, 90, 2},
        {0x00, 0x18, 0, -128, 2},
        {0x01, 0x1F, velocity(4, 31), velocity(4, 39), 3}, // near up: the right side does not count
        {0x01, 0x0C, velocity(4, 12), 0, 1},       // down-right, right-lower blocked: only y
        {0x01, 0x0D, velocity(4, 13), 0, 1},
        {0xFF, 0xFF, 0, 0, 0},
        {0x80, 0x85, 0, 0, 0},    // bit 7 alone is no movement, not even a slide
        {0x04, 0x01, velocity(4, 1), velocity(4, 9), 3}, // near up: the left side does not count
        {0x04, 0x02, velocity(4, 2), velocity(4, 10), 3}, // no slide off the cardinal angles
        // Each slide test sees its own points alone.
        {0x88, 0x00, 0, 128, 2},  // up: top-left, the left side aside
        {0x41, 0x00, 0, -128, 2}, // up: top-right, the right side aside
        {0x24, 0x10, 0, 128, 2},  // down: bottom-left, the left side aside
        {0x21, 0x10, 0, 0, 0},    // down: bottom-left and right-lower block both ways
        {0x11, 0x10, 0, -128, 2}, // down: bottom-right, the right side aside
        {0x05, 0x08, -128, 0, 1}, // right: right-lower, the left side aside
        {0x0A, 0x08, 128, 0, 1},  // right: right-upper, the left side aside
        {0x05, 0x18, -128, 0, 1}, // left: left-lower, the right side aside
        {0x09, 0x18, 128, 0, 1},  // left: left-upper, the right side aside
        {0x0C, 0x18, 0, 0, 0},    // left side blocked
    };
    for (const Case& c : cases) {
        Machine m;
        place(m, kD000, c.bits);
        m.set([&](GBContext* x) {
            x->b = 0x14;
            x->c = c.angle;
        });
        m.run("func_05_5c90");
        EXPECT_EQ(int16_t(m.word16(kD000 + pu::kYFraction) - 0x5000), c.dy) << std::hex << int(c.bits) << " " << int(c.angle);
        EXPECT_EQ(int16_t(m.word16(kD000 + pu::kXFraction) - 0x6000), c.dx) << std::hex << int(c.bits) << " " << int(c.angle);
        EXPECT_EQ(m.t()->a, c.moved);
        EXPECT_EQ(m.t()->c, c.moved);
        EXPECT_EQ(m.t()->f_z, c.moved == 0);
        EXPECT_EQ(m.t()->d, 0xD0);
    }
}

// The probe bits that count for each angle: y by the high nibble, x by the low.
TEST(PlayerMovement, WallAxisMasks) {
    Machine m;
    const std::vector<uint8_t> want = {
        0xCF, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0xC3, 0xF3, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33, 0x33,
        0x3F, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0xFC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC,
    };
    std::vector<uint8_t> got;
    for (int i = 0; i < 32; i++) got.push_back(m.rom(5, uint16_t(m.label("wall_axis_mask_table").address + i)));
    EXPECT_EQ(got, want);
}

TEST(PlayerMovement, PushMovesThePageInD) {
    Machine m;
    place(m, kD100, 0x00);
    place(m, kD000, 0xFF);
    m.set([](GBContext* x) {
        x->b = 0x32;
        x->c = 0x10;
    });
    m.run("func_05_5c90", 0xD1);
    EXPECT_EQ(m.word16(kD100 + pu::kYFraction), 0x5000 + 320) << "1.25 pixels at speed 0x32";
    EXPECT_EQ(m.word16(kD000 + pu::kYFraction), 0x5000);
}

// Walk takes the record's own angle and speed; the free move does so
// without a wall test.
TEST(PlayerMovement, WalkAndFreeMove) {
    struct Case {
        const char* entry;
        uint8_t bits, angle, speed;
        int dy, dx;
        uint8_t moved;
    } cases[] = {
        {"func_05_5c88", 0x00, 0x08, 0x28, 0, 256, 2},   {"func_05_5c88", 0xFF, 0x08, 0x28, 0, 0, 0},
        {"func_05_5c88", 0x80, 0x00, 0x28, 0, 256, 2},   {"func_05_5c7f", 0xFF, 0x08, 0x28, 0, 256, 2},
        {"func_05_5c7f", 0xFF, 0x04, 0x14, -90, 90, 3},  {"func_05_5c7f", 0x00, 0x80, 0x28, 0, 0, 0},
        {"func_05_5c7f", 0x80, 0x00, 0x28, -256, 0, 1},  {"func_05_5c88", 0x00, 0x10, 0x00, 0, 0, 0},
        // Deltas whose two bytes are alike still move.
        {"func_05_5c88", 0x00, 0x0A, 0x69, 257, velocity(21, 18), 3},
        {"func_05_5c88", 0x00, 0x02, 0x69, velocity(21, 2), 257, 3},
    };
    for (const Case& c : cases) {
        Machine m;
        place(m, kD000, c.bits);
        m.field(kD000, pu::kAngle, c.angle);
        m.field(kD000, pu::kSpeed, c.speed);
        m.run(c.entry);
        EXPECT_EQ(int16_t(m.word16(kD000 + pu::kYFraction) - 0x5000), c.dy) << c.entry << " " << std::hex << int(c.bits);
        EXPECT_EQ(int16_t(m.word16(kD000 + pu::kXFraction) - 0x6000), c.dx) << c.entry << " " << std::hex << int(c.bits);
        EXPECT_EQ(m.t()->a, c.moved);
        EXPECT_EQ(m.t()->f_z, c.moved == 0);
    }
}

// The probe points fall into different cells at these two places, so each
// bit is seen on its own: cells 0x00, 0x01, 0x10, 0x11 round (0x12, 0x12),
// and 0x10, 0x11, 0x20, 0x21 round (0x1C, 0x12).
TEST(PlayerMovement, WallProbeOfTheRecord) {
    struct Case {
        uint8_t y, x;
        std::vector<uint8_t> solid;
        uint8_t bits;
    } cases[] = {
        {0x12, 0x12, {}, 0x00},           {0x12, 0x12, {0x00}, 0x80},     {0x12, 0x12, {0x01}, 0x40},
        {0x12, 0x12, {0x10}, 0x2C},       {0x12, 0x12, {0x11}, 0x13},     {0x1C, 0x12, {0x10}, 0x88},
        {0x1C, 0x12, {0x11}, 0x42},       {0x1C, 0x12, {0x20}, 0x24},     {0x1C, 0x12, {0x21}, 0x11},
        {0x1C, 0x12, {0x10, 0x21}, 0x99},
    };
    for (const Case& c : cases) {
        Machine m;
        for (uint8_t cell : c.solid) m.ram(uint16_t(0xCE00 + cell), {0x0F});
        m.field(kD000, pu::kY, c.y);
        m.field(kD000, pu::kX, c.x);
        m.field(kD000, pu::kLocal33, 0x5A);
        m.run("func_05_5d53");
        EXPECT_EQ(m.field(kD000, pu::kLocal33), c.bits) << std::hex << int(c.y) << " " << int(c.x) << " " << c.solid.size();
        EXPECT_EQ(m.bc(), (c.y + 5) << 8 | (c.x + 4)) << "left at the last point";
    }
}

TEST(PlayerMovement, WallProbeOfTheRiderAndOnGroundType8) {
    struct Case {
        uint8_t controlled, ground;
        uint8_t bits;
    } cases[] = {{0xD1, 0x00, 0x00}, {0xD1, 0x08, 0x00}, {0xD0, 0x08, 0xFF}, {0xD0, 0x07, 0x80}};
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCE00, {0x0F});
        m.field(kD000, pu::kY, 0x12);
        m.field(kD000, pu::kX, 0x12);
        m.field(kD000, pu::kLocal33, 0x5A);
        m.ram(0xCC48, {c.controlled});
        m.ram(0xCCB6, {c.ground});
        m.run("func_05_5d53");
        EXPECT_EQ(m.field(kD000, pu::kLocal33), c.bits) << std::hex << int(c.controlled) << " " << int(c.ground);
    }
}

// B = 0x80 when every side has a blocked point, 0 when one side is free.
TEST(PlayerMovement, EnclosureTest) {
    struct Case {
        std::vector<uint8_t> solid;
        uint8_t b;
    } cases[] = {{{0x10, 0x21}, 0x80}, {{0x10}, 0x00}, {{0x10, 0x11, 0x20}, 0x80}, {{0x11, 0x21}, 0x00},
                 {{0x10, 0x11, 0x20, 0x21}, 0x80}, {{}, 0x00}};
    for (const Case& c : cases) {
        Machine m;
        for (uint8_t cell : c.solid) m.ram(uint16_t(0xCE00 + cell), {0x0F});
        m.set([](GBContext* x) {
            x->b = 0x1C;
            x->c = 0x12;
        });
        m.run("func_05_5d74");
        EXPECT_EQ(m.t()->b, c.b) << c.solid.size();
    }
}

// The knock-back: counted by 1 on the ground and 2 in the air, along
// knockback_angle at speed 0x32; in side-view rooms the angle is made
// sideways first.
TEST(PlayerMovement, KnockBack) {
    struct Case {
        uint8_t state, airborne, rooms, counter, angle;
        uint8_t counter_after, angle_after;
        int dy, dx;
        bool moved;
    } cases[] = {
        {1, 0x00, 0x00, 5, 0x10, 4, 0x10, 320, 0, true},
        {1, 0x00, 0x00, 1, 0x00, 0, 0x00, -320, 0, true},
        {1, 0x01, 0x00, 1, 0x10, 0, 0x10, 0, 0, false},
        {1, 0x02, 0x00, 2, 0x08, 0, 0x08, 0, 320, true},
        {1, 0x21, 0x00, 5, 0x08, 3, 0x08, 0, 320, true},
        {1, 0x00, 0x00, 0, 0x10, 0, 0x10, 0, 0, false},
        {2, 0x00, 0x00, 5, 0x10, 0, 0x10, 0, 0, false},
        {1, 0x80, 0x00, 5, 0x10, 0, 0x10, 0, 0, false},
        {1, 0x00, 0x20, 5, 0x10, 4, 0xFF, 0, 0, true},  // straight down: no movement sideways
        {1, 0x00, 0x20, 5, 0x0C, 4, 0x08, 0, 320, true},
        {1, 0x00, 0x20, 5, 0x14, 4, 0x18, 0, -320, true},
        {1, 0x00, 0x20, 5, 0x84, 4, 0x84, 0, 0, true},  // no movement stays
    };
    for (const Case& c : cases) {
        Machine m;
        place(m, kD000, 0x00);
        m.field(kD000, pu::kState, c.state);
        m.field(kD000, pu::kKnockbackCounter, c.counter);
        m.field(kD000, pu::kKnockbackAngle, c.angle);
        m.ram(0xCC77, {c.airborne});
        m.ram(0xCC50, {c.rooms});
        m.ram(0xCCAF, {0xFF});
        m.run("func_05_5c4c");
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), c.counter_after)
            << std::hex << int(c.state) << " " << int(c.airborne) << " " << int(c.counter) << " " << int(c.angle);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackAngle), c.angle_after);
        EXPECT_EQ(int16_t(m.word16(kD000 + pu::kYFraction) - 0x5000), c.dy);
        EXPECT_EQ(int16_t(m.word16(kD000 + pu::kXFraction) - 0x6000), c.dx);
        EXPECT_EQ(m.byte(0xCCAF), c.moved ? 0xDF : 0xFF);
        if (c.state == 1 && c.airborne < 0x80 && c.counter == 0) {
            EXPECT_TRUE(m.t()->f_z) << "none left";
        }
    }
}

TEST(PlayerMovement, SideViewFilterOfTheAngle) {
    struct Case {
        uint8_t rooms, angle, after;
    };
    std::vector<Case> cases = {{0x20, 0xFF, 0xFF}, {0xDF, 0x04, 0x04}, {0xDF, 0x10, 0x10}};
    for (uint8_t a = 0; a < 32; a++) cases.push_back({0x20, a, uint8_t(a == 0 || a == 16 ? 0xFF : a < 16 ? 0x08 : 0x18)});
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCC50, {c.rooms});
        m.field(kD100, pu::kAngle, c.angle);
        m.run("func_05_43e3", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.after) << std::hex << int(c.rooms) << " " << int(c.angle);
    }
}

TEST(PlayerMovement, HolePullMark) {
    Machine m;
    m.ram(0xCC7C, {0x21});
    m.set([](GBContext* x) {
        x->a = 0x5A;
        x->h = 0x12;
        x->l = 0x34;
        x->f_z = 1;
        x->f_c = 1;
    });
    m.run("func_05_5dd1");
    EXPECT_EQ(m.byte(0xCC7C), 0x31);
    EXPECT_EQ(m.t()->a, 0x5A);
    EXPECT_EQ(m.hl(), 0x1234);
    EXPECT_TRUE(m.t()->f_z);
    EXPECT_TRUE(m.t()->f_c);
}

} // namespace
