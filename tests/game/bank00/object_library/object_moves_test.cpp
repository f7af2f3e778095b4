// Object motion: height with gravity and landing, the fall along y with its
// floor probes, velocity motion, and motion by angle and speed.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

constexpr uint16_t kRecord = 0xD3C0; // the current record: class 0xC0 of page D3

uint16_t field(uint8_t offset) { return uint16_t(kRecord + offset); }
void current(Machine& m) { m.write(0xFFAC, {0xC0}); }
void word(Machine& m, uint8_t offset, uint16_t value) { m.ram(field(offset), {uint8_t(value), uint8_t(value >> 8)}); }

// z += speed_z; at or below the ground the record lands with its speed
// kept, above it the speed gains the gravity.
TEST(ObjectMoves, HeightWithGravity) {
    struct Case {
        uint16_t z, speed;
        uint8_t gravity;
        uint16_t z_after, speed_after;
        bool landed;
    } cases[] = {
        {0x0000, 0x0000, 0x20, 0x0000, 0x0000, true},
        {0x0000, 0xFE00, 0x20, 0xFE00, 0xFE20, false},
        {0xFF00, 0x0100, 0x20, 0x0000, 0x0100, true},
        {0xF080, 0x0080, 0x90, 0xF100, 0x0110, false},
        {0xFF80, 0x00C0, 0x20, 0x0000, 0x00C0, true},  // through the ground: z 0, fraction 0
        {0x1000, 0xFFFF, 0x20, 0x0FFF, 0xFFFF, true},  // sunk in: stays on the ground
        {0xFE00, 0xFFF0, 0x20, 0xFDF0, 0x0010, false}, // the gain carries into the high byte
    };
    for (uint16_t entry : {0x1F03, 0x1F04})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << std::hex << "z " << k.z << " speed " << k.speed << " entry " << entry);
            Machine m;
            current(m);
            word(m, 0x0E, k.z);
            word(m, 0x14, k.speed);
            m.regs(k.gravity, 0x12, entry == 0x1F04 ? k.gravity : 0x34, 0xD3, 0, 0, 0);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.word(field(0x0E)), k.landed ? 0 : k.z_after);
            EXPECT_EQ(m.word(field(0x14)), k.speed_after);
            EXPECT_EQ(m.zf(), k.landed);
            EXPECT_FALSE(m.cf());
            EXPECT_EQ(m.cpu().a == 0, k.landed);
            EXPECT_EQ(m.cpu().e, k.landed ? 0xCE : 0xCF);
            EXPECT_EQ(m.cpu().hl, field(0x15));
            EXPECT_EQ(m.cpu().b, 0x12);
            EXPECT_EQ(m.cpu().c, k.gravity);
        }
}

// While not rising, a solid cell at the probe distance below, from x - 4 to
// x + 3, stops the fall before anything moves; otherwise y += speed_z and
// the speed gains the gravity.
TEST(ObjectMoves, FallWithAFloorTest) {
    struct Case {
        const char* what;
        uint8_t x;
        uint16_t speed;
        uint8_t solid_cell;     // 0: none
        bool stopped;
        uint8_t probe_x;
    } cases[] = {
        {"nothing below", 0x48, 0x0180, 0, false, 0},
        {"the left probe hits", 0x48, 0x0180, 0x54, true, 0x44},
        {"both probes over the cell", 0x4C, 0x0180, 0x54, true, 0x48},
        {"the right probe only", 0x4D, 0x0180, 0x55, true, 0x50},
        {"rising: no floor test", 0x48, 0xFF00, 0x54, false, 0},
        {"x 2: the left probe is at 0xFE", 0x02, 0x0100, 0x5F, true, 0xFE},
    };
    for (uint16_t entry : {0x1F24, 0x1F26})
        for (const Case& k : cases) {
            SCOPED_TRACE(testing::Message() << k.what << (entry == 0x1F24 ? ", probe 6" : ", probe 8"));
            Machine m;
            current(m);
            m.ram(field(0x0A), {0x40, 0x50, 0x00, k.x});
            word(m, 0x14, k.speed);
            // A wall tile whose quarters are all solid, in the row the probe reaches.
            if (k.solid_cell) m.ram(uint16_t(0xCE00 | k.solid_cell), {0x0F});
            const uint8_t probe = entry == 0x1F24 ? 6 : 8;
            m.regs(0x30, probe, 0, 0xD3, 0, 0, 0);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.hram(0xFF8B), 0x30);
            EXPECT_EQ(m.cf(), k.stopped);
            if (k.stopped) {
                EXPECT_EQ(m.cpu().b, uint8_t(0x50 + probe));
                EXPECT_EQ(m.cpu().c, k.probe_x);
                EXPECT_EQ(m.bytes(field(0x0A), 2), (Bytes{0x40, 0x50}));
                EXPECT_EQ(m.word(field(0x14)), k.speed);
            } else {
                const uint16_t y = uint16_t(0x5040 + k.speed);
                EXPECT_EQ(m.bytes(field(0x0A), 2), (Bytes{uint8_t(y), uint8_t(y >> 8)}));
                EXPECT_EQ(m.word(field(0x14)), uint16_t(k.speed + 0x30));
                EXPECT_FALSE(m.zf());
                EXPECT_NE(m.cpu().a, 0);
                EXPECT_EQ(m.cpu().hl, field(0x15));
                EXPECT_EQ(m.cpu().e, 0xCB);
            }
        }
}

// The fall's sums take in no carry: not one the caller leaves, nor the one
// of a probe row past 0xFF, which still probes from x - 4.
TEST(ObjectMoves, FallTakesInNoCarry) {
    struct Case {
        const char* what;
        uint8_t y, x;
        bool carry_in;
        uint8_t solid_cell, probe_y, probe_x;
    } cases[] = {
        {"a carry at entry", 0x50, 0x48, true, 0x54, 0x58, 0x44},
        {"the probe row past 0xFF", 0xFC, 0x14, false, 0x01, 0x04, 0x10},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        current(m);
        m.ram(field(0x0A), {0x40, k.y, 0x00, k.x});
        word(m, 0x14, 0x0180);
        m.ram(uint16_t(0xCE00 | k.solid_cell), {0x0F});
        m.regs(0x30, 8, 0, 0xD3, 0, 0, 0);
        m.flags(false, false, false, k.carry_in);
        ASSERT_TRUE(m.run(0x1F26));
        EXPECT_TRUE(m.cf()) << "stopped";
        EXPECT_EQ(m.cpu().b, k.probe_y);
        EXPECT_EQ(m.cpu().c, k.probe_x);
        EXPECT_EQ(m.bytes(field(0x0A), 2), (Bytes{0x40, k.y}));
    }
}

// y += the word at +0x10, x += velocity_x, each with its fraction.
TEST(ObjectMoves, VelocityMotion) {
    Machine m;
    current(m);
    m.ram(field(0x0A), {0x80, 0x10, 0xF0, 0x20});
    word(m, 0x10, 0x0080);
    word(m, 0x12, 0xFF20); // leftward, less than a pixel
    m.regs(0, 0x12, 0x34, 0xD3, 0, 0, 0);
    ASSERT_TRUE(m.run(0x1FC6));
    EXPECT_EQ(m.bytes(field(0x0A), 4), (Bytes{0x00, 0x11, 0x10, 0x20}));
    EXPECT_EQ(m.cpu().hl, field(0x0E));
    EXPECT_EQ(m.cpu().e, 0xD3);
    EXPECT_EQ(m.cpu().a, 0x20);
    EXPECT_EQ(m.cpu().bc, 0x1234);

    // The word addition alone: E advances within its page.
    m.ram(0xD2FF, {0x80});
    m.ram(0xD200, {0x01});
    m.ram(0xD6F0, {0x90, 0xFF});
    m.regs(0, 0, 0, 0xD2, 0xFF, 0xD6, 0xF0);
    ASSERT_TRUE(m.run(0x1FD3));
    EXPECT_EQ(m.bytes(0xD6F0, 2), (Bytes{0x10, 0x01}));
    EXPECT_TRUE(m.cf());
    EXPECT_EQ(m.cpu().hl, 0xD6F2);
    EXPECT_EQ(m.cpu().de, 0xD200);
    EXPECT_EQ(m.cpu().a, 0x01);
}

// One frame along the angle at the speed: no movement with angle bit 7 or
// speed 0; y's carry never reaches x.
TEST(ObjectMoves, MotionByAngleAndSpeed) {
    struct Case {
        uint8_t angle, speed;
        Bytes before, after; // fraction y, y, fraction x, x
        bool moved;
    } cases[] = {
        {0x88, 0x28, {0x00, 0x40, 0x00, 0x40}, {0x00, 0x40, 0x00, 0x40}, false},
        {0x08, 0x00, {0x00, 0x40, 0x00, 0x40}, {0x00, 0x40, 0x00, 0x40}, false},
        {0x08, 0x28, {0x12, 0x40, 0x34, 0x40}, {0x12, 0x40, 0x34, 0x41}, true},
        {0x10, 0x14, {0x00, 0x40, 0x00, 0x40}, {0x80, 0x40, 0x00, 0x40}, true},
        {0x10, 0x14, {0x80, 0x40, 0xFF, 0x40}, {0x00, 0x41, 0xFF, 0x40}, true}, // the carry stays in y
        {0x00, 0x28, {0x00, 0x00, 0x00, 0x10}, {0x00, 0xFF, 0x00, 0x10}, true},
        {0x08, 0x14, {0x00, 0x40, 0x90, 0x40}, {0x00, 0x40, 0x10, 0x41}, true}, // x fraction into x
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(k.angle) << " speed " << int(k.speed));
        Machine m;
        current(m);
        m.ram(field(0x09), {k.angle});
        m.ram(field(0x0A), k.before);
        m.ram(field(0x10), {k.speed});
        m.regs(0, 0, 0, 0xD3, 0, 0, 0);
        ASSERT_TRUE(m.run(0x1FDB));
        EXPECT_EQ(m.bytes(field(0x0A), 4), k.after);
        EXPECT_EQ(m.zf(), !k.moved);
        EXPECT_EQ(m.cpu().e, k.moved ? 0xCD : 0xC9);
        EXPECT_EQ(m.cpu().hl, k.moved ? 0xCEC3 : 0xCEC0);
        if (!k.moved) {
            EXPECT_EQ(m.bytes(0xCEC0, 4), (Bytes{0, 0, 0, 0}));
            EXPECT_EQ(m.cpu().bc, uint16_t(k.speed << 8 | k.angle));
        } else {
            EXPECT_EQ(m.cpu().a, k.after[3]);
        }
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// The twin of the word addition: DE += (HL), both left on the high bytes.
TEST(ObjectMoves, WordAdditionAtDe) {
    Machine m;
    m.ram(0xD0FF, {0xF0});
    m.ram(0xD000, {0x7F});
    m.ram(0xD540, {0x20, 0x80});
    m.regs(0, 0x12, 0x34, 0xD0, 0xFF, 0xD5, 0x40);
    ASSERT_TRUE(m.run(0x2362));
    EXPECT_EQ(m.byte(0xD0FF), 0x10);
    EXPECT_EQ(m.byte(0xD000), 0x00);
    EXPECT_TRUE(m.cf());
    EXPECT_EQ(m.cpu().a, 0x00);
    EXPECT_EQ(m.cpu().de, 0xD000);
    EXPECT_EQ(m.cpu().hl, 0xD541);
    EXPECT_EQ(m.cpu().bc, 0x1234);
}

} // namespace
