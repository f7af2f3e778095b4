// The position helpers: reading the current record's position and cell,
// cell centres and snapping, the slot step, placing along an angle, fields
// of a linked record and the drop-in height.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// The current record: class 0x80 of page D6.
constexpr uint16_t kRecord = 0xD680;

void current(Machine& m, uint8_t y, uint8_t x) {
    m.write(0xFFAC, {0x80});
    m.ram(uint16_t(kRecord + 0x0A), {0x55, y, 0x66, x});
}

TEST(Positions, PositionAndCellOfTheCurrentRecord) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t y, x, a_in;
        uint8_t a, b, e;
        bool z;
    } cases[] = {
        {"position", 0x2048, 0x9F, 0x3C, 0, 0x3C, 0x9F, 0x8D, false},
        {"cell", 0x2054, 0x9F, 0x3C, 0, 0x93, 0x90, 0x8D, false},
        {"cell 0", 0x2054, 0x0F, 0x0F, 0, 0x00, 0x00, 0x8D, true},
        {"cell 8 pixels lower", 0x2066, 0x9A, 0x3C, 0x08, 0xA3, 0xA0, 0x8D, false},
        {"an offset upward wraps to row 15", 0x2066, 0x05, 0x3C, 0xF8, 0xF3, 0xF0, 0x8D, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        current(m, k.y, k.x);
        m.regs(k.a_in, 0x11, 0x22, 0xD6, 0x33, 0x44, 0x55);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.cpu().a, k.a);
        EXPECT_EQ(m.cpu().b, k.b);
        EXPECT_EQ(m.cpu().c, k.entry == 0x2048 ? k.x : 0x22);
        EXPECT_EQ(m.cpu().e, k.e);
        EXPECT_EQ(m.cpu().hl, 0x4455);
        if (k.entry == 0x2054) {
            EXPECT_EQ(m.zf(), k.z);
        }
    }
    // Any y byte at DE with its x two further on.
    Machine m;
    m.ram(0xD7F0, {0x45, 0x00, 0x67});
    m.regs(0, 0, 0, 0xD7, 0xF0, 0, 0);
    ASSERT_TRUE(m.run(0x2059));
    EXPECT_EQ(m.cpu().a, 0x46);
    EXPECT_EQ(m.cpu().de, 0xD7F2);
}

TEST(Positions, CellCentresAndSnapping) {
    Machine m;
    m.regs(0x93, 0, 0, 0x12, 0x34, 0x56, 0x78);
    ASSERT_TRUE(m.run(0x2089));
    EXPECT_EQ(m.cpu().bc, 0x9838);
    EXPECT_EQ(m.cpu().a, 0x38);
    EXPECT_FALSE(m.zf() || m.cf());
    EXPECT_EQ(m.cpu().de, 0x1234);
    EXPECT_EQ(m.cpu().hl, 0x5678);
    m.regs(0, 0, 0xFF, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x208A));
    EXPECT_EQ(m.cpu().bc, 0xF8F8);

    current(m, 0x47, 0xB2);
    m.regs(0, 0x11, 0x22, 0xD6, 0x33, 0, 0);
    ASSERT_TRUE(m.run(0x2099));
    EXPECT_EQ(m.bytes(uint16_t(kRecord + 0x0A), 4), (Bytes{0x00, 0x48, 0x00, 0xB8}));
    EXPECT_EQ(m.cpu().hl, kRecord + 0x0D);
    EXPECT_EQ(m.cpu().a, 0xB8);
    EXPECT_EQ(m.cpu().bc, 0x1122);
    EXPECT_EQ(m.cpu().de, 0xD633);
}

// Free: Z. In use: carry while the next page is a record page, neither once
// it is 0xE0.
TEST(Positions, SlotStepOfTheFreeRecordCounters) {
    struct Case {
        uint8_t page, enabled;
        bool z, c;
    } cases[] = {{0xD4, 0x00, true, false}, {0xD4, 0x81, false, true}, {0xDF, 0x01, false, false},
                 {0xDF, 0x00, true, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.page) << " " << int(k.enabled));
        Machine m;
        m.ram(uint16_t(k.page << 8 | 0x40), {k.enabled});
        m.regs(0, 0x12, 0x34, 0x56, 0x78, k.page, 0x40);
        ASSERT_TRUE(m.run(0x20C2));
        EXPECT_EQ(m.zf(), k.z);
        EXPECT_EQ(m.cf(), k.c);
        EXPECT_EQ(m.cpu().h, uint8_t(k.page + 1));
        EXPECT_EQ(m.cpu().a, k.enabled ? uint8_t(k.page + 1) : 0);
        EXPECT_EQ(m.cpu().l, 0x40);
        EXPECT_EQ(m.cpu().bc, 0x1234);
    }
}

// The record goes to the distance from the point along its angle, the
// offsets rounded toward minus infinity; fractions stay.
TEST(Positions, PlaceAtADistanceAlongAnAngle) {
    struct Case {
        uint8_t angle, distance;
        uint8_t y, x;
    } cases[] = {
        {0x80, 10, 0x50, 0x60}, // no movement: at the point
        {0x00, 10, 0x46, 0x60},
        {0x07, 10, 0x4E, 0x69},
        {0x04, 20, 0x41, 0x6E},
        {0x10, 0, 0x50, 0x60},
        {0x18, 0x60, 0x50, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(k.angle) << " distance " << int(k.distance));
        Machine m;
        current(m, 0x11, 0x22);
        m.ram(uint16_t(kRecord + 0x09), {k.angle});
        m.regs(k.distance, 0x50, 0x60, 0xD6, 0x89, 0, 0);
        ASSERT_TRUE(m.run(0x20CC));
        EXPECT_EQ(m.bytes(uint16_t(kRecord + 0x0A), 4), (Bytes{0x55, k.y, 0x66, k.x}));
        EXPECT_EQ(m.cpu().bc, 0x5060);
        EXPECT_EQ(m.cpu().a, k.x);
        EXPECT_EQ(m.cpu().e, 0x8D);
        EXPECT_EQ(m.cpu().hl, 0xCEC3);
        EXPECT_EQ(m.hram(0xFF8B), k.distance);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// A field of the record a link names: the offset goes into the low byte
// alone.
TEST(Positions, FieldOfALinkedRecord) {
    struct Case {
        uint16_t entry;
        uint16_t link;
        uint8_t offset;
        uint16_t hl;
        bool carry;
    } cases[] = {{0x211E, 0xD2C0, 0x0B, 0xD2CB, false}, {0x211E, 0xD2F8, 0x10, 0xD208, true},
                 {0x2122, 0xD340, 0x0D, 0xD34D, false}};
    for (const Case& k : cases) {
        Machine m;
        m.write(0xFFAC, {0x80});
        m.ram(uint16_t(kRecord + (k.entry == 0x211E ? 0x16 : 0x18)), {uint8_t(k.link), uint8_t(k.link >> 8)});
        m.regs(k.offset, 0x12, 0x34, 0xD6, 0, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.cpu().hl, k.hl);
        EXPECT_EQ(m.cpu().a, uint8_t(k.link >> 8));
        EXPECT_EQ(m.cpu().e, k.entry == 0x211E ? 0x97 : 0x99);
        EXPECT_EQ(m.cf(), k.carry);
        EXPECT_EQ(m.cpu().bc, 0x1234);
    }
}

// camera_y - y - 8, limited to at least 0x80 (carry when limited).
TEST(Positions, DropInHeight) {
    struct Case {
        uint8_t camera, y, a;
        bool limited;
    } cases[] = {{0x40, 0x60, 0xD8, false}, {0x40, 0x30, 0x80, true}, {0x40, 0x38, 0x80, true},
                 {0x40, 0x39, 0xFF, false}, {0x00, 0x80, 0x78, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.camera) << " " << int(k.y));
        Machine m;
        current(m, k.y, 0);
        m.write(0xFFA8, {k.camera});
        m.regs(0, 0, 0x34, 0xD6, 0, 0x56, 0x78);
        ASSERT_TRUE(m.run(0x2130));
        EXPECT_EQ(m.cpu().a, k.limited ? 0x80 : k.a);
        EXPECT_EQ(m.cf(), k.limited);
        EXPECT_EQ(m.cpu().b, k.y);
        EXPECT_EQ(m.cpu().e, 0x8B);
        EXPECT_EQ(m.cpu().c, 0x34);
        EXPECT_EQ(m.cpu().hl, 0x5678);
    }
}

} // namespace
