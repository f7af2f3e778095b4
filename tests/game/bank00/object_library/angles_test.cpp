// Angles to a target and turning, nearness with its side and alignment
// with the controlled character's record.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint16_t kRecord = 0xD540; // the current record: class 0x40 of page D5

void current(Machine& m, uint8_t y, uint8_t x) {
    m.write(0xFFAC, {0x40});
    m.ram(uint16_t(kRecord + 0x0B), {y, 0, x});
}

// From an origin at (0x50, 0x50) to a target (dy, dx) away.
TEST(Angles, AngleFromTheOriginToATarget) {
    struct Case {
        int dy, dx;
        uint8_t angle;
    } cases[] = {
        {0, 0, 24},                                     // equal points: row 0, grade 0
        {-20, 0, 0},     {20, 0, 16},  {0, 20, 8},     {0, -20, 24},
        {-16, 16, 5},    {16, 16, 11}, {16, -16, 21},  {-16, -16, 27}, // diagonals grade 3
        {7, 7, 12},                                     // a short major distance: the diagonal
        {-4, 16, 8},     {-5, 16, 7},  {-1, 5, 4},
        {-16, 4, 0},     {-16, 5, 1},  {40, -3, 16},   {3, -40, 24},
        {-30, 13, 2},    {10, 30, 9},  {30, -10, 17},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << k.dy << " dx " << k.dx);
        Machine m;
        current(m, 0x50, 0x50);
        m.regs(0, uint8_t(0x50 + k.dy), uint8_t(0x50 + k.dx), 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x1E62));
        EXPECT_EQ(m.cpu().a, k.angle);
        EXPECT_EQ(m.cpu().b, 0);
        EXPECT_EQ(m.cpu().hl, uint16_t(0x1EC3 + m.cpu().c));
        EXPECT_EQ(m.cpu().c >> 3, m.cpu().e) << "the index is in the octant's row";
        EXPECT_EQ(m.cpu().d, 0xD5);
    }
}

// The four ways the origin and target are given; 8 is added to every
// coordinate, so a target 4 pixels beyond the top edge lies above.
TEST(Angles, OriginsAndTargets) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t angle;
    } cases[] = {
        {"to the frame's position copy", 0x1E52, 8},
        {"to the record 0xD000 as it is now", 0x1E5A, 16},
        {"to B, C", 0x1E62, 0},
        {"from the bytes at DE", 0x1E67, 24},
        {"from 0xFF8F, 0xFF8E", 0x1E6F, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        current(m, 0x05, 0x40);
        m.write(0xFFAE, {0x05, 0x60});          // right of the record
        m.ram(0xD00B, {0x45, 0, 0x40});          // below it
        m.ram(0xD5F0, {0x20, 0, 0x70});          // an origin right of (0x20, 0x40)
        m.write(0xFF8E, {0x40, 0x20});           // an origin below (0xFC, 0x40)
        m.regs(0, 0xFC, 0x40, 0xD5, 0xF0, 0, 0); // 4 pixels beyond the top edge
        if (k.entry == 0x1E67) m.regs(0, 0x20, 0x40, 0xD5, 0xF0, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.cpu().a, k.angle);
    }
}

// One step toward the wanted angle, clockwise for the exact opposite; bit 7
// of the angle takes part only in the equality test.
TEST(Angles, TurningOneStep) {
    struct Case {
        uint8_t angle, wanted, after;
    } cases[] = {{3, 19, 4}, {0, 31, 31}, {31, 0, 0}, {12, 12, 12}, {12, 20, 13}, {12, 4, 11},
                 {0x85, 5, 4}, {0x00, 16, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.angle) << " toward " << int(k.wanted));
        Machine m;
        current(m, 0, 0);
        m.ram(uint16_t(kRecord + 0x09), {k.angle});
        m.regs(k.wanted, 0, 0, 0xD5, 0, 0x12, 0x34);
        ASSERT_TRUE(m.run(0x1F92));
        EXPECT_EQ(m.byte(uint16_t(kRecord + 0x09)), k.after);
        EXPECT_EQ(m.cpu().a, k.after);
        EXPECT_EQ(m.cpu().b & 0x1F, k.after);
        EXPECT_EQ(m.cpu().c, k.wanted);
        EXPECT_EQ(m.cpu().e, 0x49);
        EXPECT_EQ(m.cpu().hl, 0x1234);
        EXPECT_EQ(m.zf(), k.after == 0);
        EXPECT_FALSE(m.cf());
    }
}

// Nearness within a diamond (strictly), with the side of the record 0xD000:
// the larger distance decides, ties go to the horizontal side. E keeps the
// sides in its nibbles; far away, A is the distance that was too far.
TEST(Distances, NearnessAndSide) {
    struct Case {
        uint8_t ry, rx, y, x, limit; // the current record, the record 0xD000
        bool near;
        uint8_t a, e;
    } cases[] = {
        {0x50, 0x50, 0x50, 0x50, 0, false, 0x00, 0x04},   {0x50, 0x50, 0x50, 0x50, 1, true, 2, 0x42},
        {0x50, 0x50, 0x53, 0x4C, 8, true, 6, 0x46},       {0x50, 0x50, 0x53, 0x4C, 7, false, 0x04, 0x64},
        {0x50, 0x50, 0x4B, 0x55, 20, true, 2, 0x02},      {0x50, 0x50, 0x4A, 0x55, 20, true, 0, 0x20},
        {0x50, 0x50, 0x60, 0x50, 0x11, true, 4, 0x24},    {0x50, 0x50, 0x60, 0x50, 0x10, false, 0x10, 0x04},
        {0xFE, 0x50, 0x02, 0x50, 0x10, false, 0xFC, 0x00}, // 252 pixels apart, not 4
        {0x50, 0x02, 0x50, 0xFE, 0xFF, true, 2, 0x42},    {0xFE, 0x50, 0x02, 0x50, 0xFF, true, 0, 0x20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x) << " from " << int(k.ry) << ","
                                        << int(k.rx) << " limit " << int(k.limit));
        Machine m;
        current(m, k.ry, k.rx);
        m.ram(0xD00B, {k.y, 0, k.x});
        m.regs(0, 0, k.limit, 0xD5, 0, 0, 0);
        ASSERT_TRUE(m.run(0x1F60));
        EXPECT_EQ(m.cf(), k.near);
        EXPECT_EQ(m.cpu().a, k.a);
        EXPECT_EQ(m.cpu().e, k.e);
        if (k.near) { EXPECT_EQ(m.cpu().hl, kRecord + 0x0D); }
        EXPECT_EQ(m.cpu().d, 0xD5);
    }
}

// In line within B pixels, rows first, modulo 256.
TEST(Distances, Alignment) {
    struct Case {
        uint8_t y, x, tolerance;
        bool aligned;
        uint8_t a; // the offset compared last, plus B
    } cases[] = {
        {0x50, 0x90, 0, true, 0x00},  {0x51, 0x90, 0, false, 0x40}, {0x54, 0x90, 4, true, 0x08},
        {0x4C, 0x90, 4, true, 0x00},  {0x55, 0x90, 4, false, 0x44}, {0x55, 0x54, 4, true, 0x08},
        {0x55, 0x4B, 4, false, 0xFF},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x) << " within " << int(k.tolerance));
        Machine m;
        current(m, 0x50, 0x50);
        m.ram(0xD00B, {k.y, 0, k.x});
        m.regs(0, k.tolerance, 0, 0xD5, 0x77, 0, 0);
        ASSERT_TRUE(m.run(0x1FAC));
        EXPECT_EQ(m.cf(), k.aligned);
        EXPECT_EQ(m.cpu().a, k.a);
        EXPECT_EQ(m.cpu().c, uint8_t(2 * k.tolerance + 1));
        EXPECT_EQ(m.cpu().b, k.tolerance);
        EXPECT_EQ(m.cpu().de, 0xD577);
    }
    // Through the wrap: y 0x02 and 0xFE are 4 apart.
    Machine m;
    current(m, 0xFE, 0x00);
    m.ram(0xD00B, {0x02, 0, 0x80});
    m.regs(0, 4, 0, 0xD5, 0, 0, 0);
    ASSERT_TRUE(m.run(0x1FAC));
    EXPECT_TRUE(m.cf());
}

} // namespace
