// The geometry of the object system: the point and overlap tests, contact
// with the controlled character, the front interaction, the pick-up search
// and the push-out; then the readiness tests, the collision pass and the
// byte-list searches.
#include "library.h"

namespace {

using lib::Bytes;
using lib::Machine;

// A record at (y, x, z) with radii (ry, rx) at page:class.
void box(Machine& m, uint16_t base, uint8_t y, uint8_t x, uint8_t ry, uint8_t rx, uint8_t z = 0) {
    m.ram(uint16_t(base + 0x0B), {y, 0, x, 0, z});
    m.ram(uint16_t(base + 0x26), {ry, rx});
}

TEST(Contact, PointInsideARecord) {
    struct Case {
        uint8_t y, x, py, px;
        bool inside;
    } cases[] = {{0x40, 0x40, 0x40, 0x45, true},  {0x40, 0x40, 0x40, 0x3B, true}, {0x40, 0x40, 0x40, 0x46, false},
                 {0x40, 0x40, 0x40, 0x3A, false}, {0x40, 0x02, 0x40, 0xFE, false}, {0x40, 0x40, 0x45, 0x45, true},
                 {0x40, 0x40, 0x46, 0x40, false}};
    struct Entry {
        uint16_t address;
        uint8_t h, l;
    } entries[] = {{0x1BAA, 0xD6, 0x5F}, {0x1BA1, 0, 0}, {0x1BA2, 0xD6, 0}, {0x1BA7, 0, 0}};
    for (const Case& k : cases)
        for (const Entry& e : entries) {
            SCOPED_TRACE(testing::Message() << std::hex << "point " << int(k.py) << "," << int(k.px) << " entry "
                                            << e.address);
            Machine m;
            m.write(0xFFAC, {0x40});
            box(m, 0xD640, k.y, k.x, 6, 6);
            m.regs(0, k.py, k.px, 0xD6, 0x99, e.h, e.l);
            ASSERT_TRUE(m.run(e.address));
            EXPECT_EQ(m.cf(), k.inside);
            const int dy = k.y > k.py ? k.y - k.py : k.py - k.y, dx = k.x > k.px ? k.x - k.px : k.px - k.x;
            EXPECT_EQ(m.cpu().b, dy);
            EXPECT_EQ(m.cpu().c, dx);
            EXPECT_EQ(m.cpu().l, dy < 6 ? 0x67 : 0x66) << "the radius compared last";
            EXPECT_EQ(m.cpu().a, dy < 6 ? dx : dy) << "the distance compared last";
            EXPECT_EQ(m.cpu().h, 0xD6);
            EXPECT_EQ(m.cpu().de, 0xD699);
        }
}

// Overlap on an axis when (d + S) mod 256 < 2S: touching counts when the
// other box lies above or left, not below or right.
TEST(Contact, BoxOverlap) {
    struct Case {
        uint8_t other_y, other_x;
        bool overlap;
    } cases[] = {{0x44, 0x50, true}, {0x5C, 0x50, false}, {0x5B, 0x50, true}, {0x50, 0x44, true},
                 {0x50, 0x5C, false}, {0x43, 0x50, false}, {0x5B, 0x5B, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.other_y) << "," << int(k.other_x));
        Machine m;
        m.write(0xFF8E, {0x50, 0x50});
        m.ram(0xD326, {6, 6});
        m.ram(0xD426, {6, 6});
        m.regs(0, k.other_y, k.other_x, 0xD3, 0x26, 0xD4, 0x26);
        ASSERT_TRUE(m.run(0x1BCA));
        EXPECT_EQ(m.cf(), k.overlap);
        EXPECT_EQ(m.hram(0xFF8D), k.other_y);
        EXPECT_EQ(m.hram(0xFF8C), k.other_x);
        const bool y_overlaps = k.other_y >= 0x44 && k.other_y <= 0x5B;
        EXPECT_EQ(m.cpu().de, y_overlaps ? 0xD327 : 0xD326);
        EXPECT_EQ(m.cpu().hl, y_overlaps ? 0xD427 : 0xD426);
        EXPECT_EQ(m.cpu().a, y_overlaps ? uint8_t(k.other_x - 0x50 + 12) : uint8_t(k.other_y - 0x50 + 12))
            << "the sum compared last";
    }
}

// Radii summing past 255 wrap: with both sums 0x120 each axis overlaps for
// d in -0x20..0x1F.
TEST(Contact, BoxOverlapSumsWrap) {
    struct Case {
        uint8_t other_y, other_x;
        bool overlap;
    } cases[] = {{0x70, 0x50, false}, {0x30, 0x50, true}, {0x50, 0x30, true}, {0x50, 0x70, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.other_y) << "," << int(k.other_x));
        Machine m;
        m.write(0xFF8E, {0x50, 0x50});
        m.ram(0xD326, {0x90, 0x90});
        m.ram(0xD426, {0x90, 0x90});
        m.regs(0, k.other_y, k.other_x, 0xD3, 0x26, 0xD4, 0x26);
        ASSERT_TRUE(m.run(0x1BCA));
        EXPECT_EQ(m.cf(), k.overlap);
    }
}

// Contact with the controlled character: heights within -7..+6 (not for
// func_1c35), boxes overlapping; the guards in front of it.
TEST(Contact, ContactWithTheControlledCharacter) {
    struct Case {
        const char* what;
        uint16_t entry;
        int dz;             // controlled z - record z
        uint8_t defeated, carry_state, airborne, d000_z;
        bool contact;
    } cases[] = {
        {"level", 0x1C07, 0, 0, 0, 0, 0, true},
        {"7 below it", 0x1C07, -7, 0, 0, 0, 0, true},
        {"7 above it", 0x1C07, 7, 0, 0, 0, 0, false},
        {"any height", 0x1C35, 40, 0, 0, 0, 0, true},
        {"record HL", 0x1C3D, 6, 0, 0, 0, 0, true},
        {"defeated", 0x1BF4, 0, 1, 0, 0, 0, false},
        {"not defeated", 0x1BF4, 0, 0, 0, 0, 0, true},
        {"carry bits 0 and 6", 0x1BEE, 0, 0, 0x41, 0, 0, true},
        {"carrying", 0x1BEE, 0, 0, 0x83, 0, 0, false},
        {"airborne", 0x1BFB, 0, 0, 0, 1, 0, false},
        {"off the ground", 0x1BFB, 0, 0, 0, 0, 0xFE, false},
        {"on the ground", 0x1BFB, 0, 0, 0, 0, 0, true},
        {"on the ground, defeated", 0x1BFB, 0, 1, 0, 0, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xCC48, {0xD1});
        m.write(0xFFAC, {0x80});
        box(m, 0xD580, 0x50, 0x50, 6, 6, 0x10);
        box(m, 0xD100, 0x55, 0x48, 4, 4, uint8_t(0x10 + k.dz));
        m.write(0xCC34, {k.defeated});
        m.write(0xCC75, {k.carry_state});
        m.write(0xCC77, {k.airborne});
        m.ram(0xD00F, {k.d000_z});
        // For func_1c3d the record named by HL, not the current one: D and E
        // name other pages (C7 holds no radii).
        const bool by_hl = k.entry == 0x1C3D;
        m.regs(0, 0, 0, by_hl ? 0xD4 : 0xD5, by_hl ? 0xC7 : 0x11, by_hl ? 0xD5 : 0, by_hl ? 0x93 : 0);
        if (by_hl) m.write(0xFFAC, {0x40});
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.cf(), k.contact);
        EXPECT_EQ(m.cpu().d, by_hl ? 0xD4 : 0xD5);
        if (by_hl) {
            EXPECT_EQ(m.cpu().e, 0xC7);
        }
        if (k.dz == 7) {
            EXPECT_EQ(m.cpu().a, 0x0E) << "the height difference + 7";
        }
        if (k.contact) {
            EXPECT_EQ(m.hram(0xFF8F), 0x50);
            EXPECT_EQ(m.hram(0xFF8E), 0x50);
        }
    }
}

// The point 10 pixels in front of the character, tested against the
// records of the block list in list order; the first hit whose flag bit 0
// is clear is triggered.
TEST(Contact, FrontInteraction) {
    struct Case {
        const char* what;
        uint8_t pressed, items_disabled, carry_state, direction;
        uint8_t flag_first; // bit 0 of the first record's flag byte
        uint8_t invincible, invincible_after;
        int triggered;      // 0 none, 1 the first record, 2 the second
    } cases[] = {
        {"no A press", 0x02, 0, 0, 1, 0, 0, 0, 0},
        {"carrying", 0x01, 0, 0x83, 1, 0, 0, 0, 0},
        {"carrying with items disabled", 0x01, 1, 0x83, 1, 0, 0x00, 0xFC, 1},
        {"right: the first record", 0x01, 0, 0, 1, 0, 0x03, 0x04, 1},
        {"its flag still set: the next", 0x01, 0, 0, 1, 1, 0x05, 0x05, 2},
        {"facing up: nothing there", 0x01, 0, 0, 0, 0, 0, 0, 0},
        {"0xFE becomes 0xFC", 0x01, 0, 0, 1, 0, 0xFE, 0xFC, 1},
        {"0xF0 stays", 0x01, 0, 0, 1, 0, 0xF0, 0xF0, 1},
        {"0xFD becomes 0xFC", 0x01, 0, 0, 1, 0, 0xFD, 0xFC, 1},
        {"carrying, bit 6 alone", 0x01, 0, 0x40, 1, 0, 0, 0, 0}, // no bit in common with B
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xCC46, {k.pressed});
        m.write(0xCCEA, {k.items_disabled});
        m.write(0xCC75, {k.carry_state});
        m.ram(0xD000, {0x01});
        m.ram(0xD008, {k.direction});
        box(m, 0xD000, 0x40, 0x40, 4, 4);
        m.ram(0xD02B, {k.invincible});
        box(m, 0xD340, 0x40, 0x4F, 6, 6); // reached: the point is 0x40, 0x4A
        box(m, 0xD480, 0x42, 0x4C, 6, 6); // reached too
        box(m, 0xD5C0, 0x40, 0x50, 6, 6); // 6 pixels away: missed
        m.ram(0xD371, {k.flag_first});
        m.ram(0xCCCA, {0xD5, 0xF1, 0, 0, 0xD3, 0x71, 0xD4, 0xB2});
        m.write(0xCC7B, {0x01});
        m.regs(0, 0x12, 0x34, 0xD0, 0x56, 0, 0);
        ASSERT_TRUE(m.run(0x1B23));
        EXPECT_EQ(m.cf(), k.triggered != 0);
        EXPECT_EQ(m.byte(0xD5F1), 0) << "the missed record";
        EXPECT_EQ(m.byte(0xD371), k.triggered == 1 ? 1 : k.flag_first);
        EXPECT_EQ(m.byte(0xD4B2), k.triggered == 2 ? 1 : 0);
        EXPECT_EQ(m.byte(0xD02B), k.invincible_after);
        EXPECT_EQ(m.cpu().de, 0xD056) << "DE kept on every path";
        if (k.triggered) {
            EXPECT_EQ(m.read(0xCC71), 0x08);
            EXPECT_EQ(m.read(0xCC81), 0x80);
            EXPECT_EQ(m.read(0xCC7B), 0x81);
        }
    }
}

// The point in front by each direction, met by a record of radius 1 (only
// the exact point is inside it): the whole offset table, y and x apart.
TEST(Contact, FrontInteractionPointByDirection) {
    const int8_t offsets[4][2] = {{-10, 0}, {0, 10}, {10, 0}, {0, -10}};
    for (uint8_t direction = 0; direction < 4; direction++)
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                SCOPED_TRACE(testing::Message() << "direction " << int(direction) << " off by " << dy << "," << dx);
                Machine m;
                m.write(0xCC46, {0x01});
                m.ram(0xD008, {direction});
                box(m, 0xD000, 0x40, 0x60, 4, 4);
                box(m, 0xD340, uint8_t(0x40 + offsets[direction][0] + dy), uint8_t(0x60 + offsets[direction][1] + dx), 1, 1);
                m.ram(0xCCCA, {0xD3, 0x71});
                m.regs(0, 0x12, 0x34, 0xD0, 0x56, 0, 0);
                ASSERT_TRUE(m.run(0x1B23));
                const bool hit = dy == 0 && dx == 0;
                EXPECT_EQ(m.cf(), hit);
                EXPECT_EQ(m.byte(0xD371), hit ? 1 : 0);
                EXPECT_EQ(m.hram(0xFF8D), uint8_t(0x40 + offsets[direction][0]));
                EXPECT_EQ(m.hram(0xFF8C), uint8_t(0x60 + offsets[direction][1]));
            }
}

// How the block list is walked: any pair but 0:0 names a flag byte, the
// pairs are taken two bytes at a time, and the walk stops at 0xCCEA.
TEST(Contact, FrontInteractionListWalk) {
    struct Case {
        const char* what;
        Bytes list;                  // from 0xCCCA
        uint8_t past[2];             // 0xCCEA (items_disabled) and 0xCCEB
        std::vector<uint16_t> there; // records at the point
        uint16_t flag;               // the flag byte set, 0 for none
    } cases[] = {
        {"a zero low byte", {0xD6, 0x00}, {0, 0}, {0xD600}, 0xD600},
        {"both bytes alike", {0xD7, 0xD7}, {0, 0}, {0xD7C0}, 0xD7D7},
        // Read a byte on, a miss then the next would name D4:D4.
        {"a miss, then a pair elsewhere", {0xD3, 0xD4, 0xD4, 0x80}, {0, 0}, {0xD4C0}, 0},
        {"the bytes past the list", {}, {0xD5, 0x80}, {0xD580}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xCC46, {0x01});
        m.ram(0xD008, {1});
        box(m, 0xD000, 0x40, 0x60, 4, 4);
        for (uint16_t r : k.there) box(m, r, 0x40, 0x6A, 2, 2);
        Bytes list = k.list;
        list.resize(32);
        list.push_back(k.past[0]);
        list.push_back(k.past[1]);
        m.ram(0xCCCA, list);
        m.regs(0, 0x12, 0x34, 0xD0, 0x56, 0, 0);
        ASSERT_TRUE(m.run(0x1B23));
        EXPECT_EQ(m.cf(), k.flag != 0);
        for (uint16_t f : {0xD600, 0xD7D7, 0xD4D4, 0xD580})
            EXPECT_EQ(m.byte(f), f == k.flag ? 1 : 0) << std::hex << f;
    }
}

// The pick-up search takes the first candidate in use that is in reach:
// no collision this frame, heights within reach, boxes overlapping.
TEST(Contact, PickUpSearch) {
    struct Case {
        const char* what;
        uint8_t dc00, first_z, first_hit;
        bool first_listed;
        int taken; // 0 none, 1 the first candidate, 2 the second
    } cases[] = {
        {"the first", 0, 0, 0, true, 1},
        {"the first has been hit", 0, 0, 0x80, true, 2},
        {"the first too high", 0, 0xF6, 0, true, 2},  // z -10: out of -9..+4
        {"the first 9 above", 0, 0xF7, 0, true, 1},
        {"the first not listed", 0, 0, 0, false, 2},
        {"0xDC00 in use", 1, 0, 0, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xDC00, {k.dc00});
        m.ram(0xD008, {2}); // facing down: the point is 5 below
        box(m, 0xD000, 0x40, 0x40, 4, 4, 0);
        box(m, 0xD640, 0x48, 0x40, 4, 4, k.first_z);
        m.ram(0xD66A, {k.first_hit});
        box(m, 0xD7C0, 0x46, 0x42, 4, 4, 0);
        m.ram(0xD640, {0x01});
        m.ram(0xD7C0, {0x01});
        m.ram(0xCC8E, {0x40, uint8_t(k.first_listed ? 0xD6 : 0x56), 0x80, 0x40, 0xC0, 0xD7});
        m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(0x1C5D));
        EXPECT_EQ(m.cf(), k.taken != 0);
        EXPECT_EQ(m.cpu().de, 0x1234);
        const uint16_t taken = k.taken == 1 ? 0xD640 : 0xD7C0;
        if (k.taken) {
            EXPECT_EQ(m.bytes(0xD018, 2), (Bytes{uint8_t(taken), uint8_t(taken >> 8)}));
            EXPECT_EQ(m.byte(taken), 0x03);
            EXPECT_EQ(m.bytes(uint16_t(taken + 4), 2), (Bytes{2, 0}));
        } else {
            EXPECT_EQ(m.byte(0xD640), 0x01);
            EXPECT_EQ(m.byte(0xD7C0), 0x01);
        }
        // The same test for one record, without taking it.
        if (k.dc00 == 0) {
            m.regs(0, 0, 0, 0x12, 0x34, 0xD6, 0x47);
            ASSERT_TRUE(m.run(0x1C4A));
            EXPECT_EQ(m.cf(), k.first_hit == 0 && k.first_z != 0xF6);
            EXPECT_EQ(m.cpu().h, 0xD6);
            EXPECT_EQ(m.cpu().de, 0x1234);
        }
    }
}

// The edges of the pick-up search. The character at D000 has radii 2 and
// 5, the candidate at D740 3 and 1: reached for dy in -5..4 and dx in
// -6..5 from the point. The walk takes pairs two bytes at a time, reads
// bit 7 of the page byte alone, and stops at 0xCC9E.
TEST(Contact, PickUpSearchEdges) {
    struct Case {
        const char* what;
        uint8_t y, x, direction, z; // the character
        uint8_t cy, cx, cz;         // the candidate
        Bytes list;                 // from 0xCC8E, and the two bytes past it
        uint8_t bank;
        bool taken;
    } cases[] = {
        {"4 below the point", 0x40, 0x40, 2, 0, 0x49, 0x40, 0, {0x40, 0xD7}, 0, true},
        {"5 below", 0x40, 0x40, 2, 0, 0x4A, 0x40, 0, {0x40, 0xD7}, 0, false},
        {"5 above", 0x40, 0x40, 2, 0, 0x40, 0x40, 0, {0x40, 0xD7}, 0, true},
        {"6 above", 0x40, 0x40, 2, 0, 0x3F, 0x40, 0, {0x40, 0xD7}, 0, false},
        {"5 right", 0x40, 0x40, 2, 0, 0x45, 0x45, 0, {0x40, 0xD7}, 0, true},
        {"6 right", 0x40, 0x40, 2, 0, 0x45, 0x46, 0, {0x40, 0xD7}, 0, false},
        {"6 left", 0x40, 0x40, 2, 0, 0x45, 0x3A, 0, {0x40, 0xD7}, 0, true},
        {"7 left", 0x40, 0x40, 2, 0, 0x45, 0x39, 0, {0x40, 0xD7}, 0, false},
        {"9 above from a height of 3", 0x40, 0x40, 2, 3, 0x45, 0x40, 0xFA, {0x40, 0xD7}, 0, true},
        {"10 above from a height of 3", 0x40, 0x40, 2, 3, 0x45, 0x40, 0xF9, {0x40, 0xD7}, 0, false},
        {"a pair just past the list", 0x40, 0x40, 2, 0, 0x45, 0x40, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x40, 0xD7}, 0, false},
        {"the last page byte is no class", 0x40, 0x40, 2, 0, 0x45, 0x40, 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x40, 0xD7, 0}, 0, false},
        // A page without bit 7 names ROM; here bank 3F holds zeros where a record would keep its box.
        {"not listed: page 6C of bank 3F", 0x06, 0x00, 0, 0, 0x45, 0x40, 0, {0xC0, 0x6C}, 0x3F, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        if (k.bank) m.map_game_bank(k.bank);
        m.ram(0xD008, {k.direction});
        box(m, 0xD000, k.y, k.x, 2, 5, k.z);
        box(m, 0xD740, k.cy, k.cx, 3, 1, k.cz);
        m.ram(0xD740, {0x81, 0, 0, 0x66, 0x77, 0x55});
        Bytes list = k.list;
        list.resize(18);
        m.ram(0xCC8E, list);
        m.regs(0x99, 0x11, 0x22, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(0x1C5D));
        EXPECT_EQ(m.cf(), k.taken);
        EXPECT_EQ(m.cpu().de, 0x1234);
        if (k.taken) {
            EXPECT_EQ(m.bytes(0xD018, 2), (Bytes{0x40, 0xD7}));
            EXPECT_EQ(m.bytes(0xD740, 6), (Bytes{0x83, 0, 0, 0x66, 0x02, 0x00}));
        } else {
            EXPECT_EQ(m.cpu().a, 0);
            EXPECT_EQ(m.bytes(0xD018, 2), (Bytes{0, 0}));
            EXPECT_EQ(m.bytes(0xD740, 6), (Bytes{0x81, 0, 0, 0x66, 0x77, 0x55}));
        }
        if (k.list.size() == 2 && k.list[1] == 0xD7) {
            // The same test for the candidate alone, and nothing while 0xDC00 is in use.
            m.ram(0xD740, {0x81});
            m.regs(0x99, 0x11, 0x22, 0x12, 0x34, 0xD7, 0x47);
            ASSERT_TRUE(m.run(0x1C4A));
            EXPECT_EQ(m.cf(), k.taken);
            EXPECT_EQ(m.cpu().de, 0x1234);
            if (k.cz == 0xF9) {
                EXPECT_EQ(m.cpu().b, 0x11) << "B as it came when the heights are too far apart";
            }
            m.ram(0xDC00, {0x80});
            m.regs(0x99, 0x11, 0x22, 0x12, 0x34, 0xD7, 0x47);
            ASSERT_TRUE(m.run(0x1C4A));
            EXPECT_FALSE(m.cf());
            EXPECT_EQ(m.cpu().a, 0x80);
        }
    }
}

// A pair of either list outlives a record that goes without freeing it
// (its own end, a wipe of its class). A record taken into that block since
// has registered nowhere: the allocator frees such pairs, so the A press
// and the pick-up pass it by and reach the record listed after it, the
// second character at D100.
struct Gone {
    const char* what;
    uint8_t cls;          // the registrant's class, on page D2 (0x40) or D0
    uint16_t end;         // how it goes
    uint16_t take;        // the allocator that takes its block again, 0 for none
    uint8_t taken_before; // pages of the class still in use before the taking
};

const Gone kGone[] = {
    {"its own end", 0x40, 0x3AD9, 0x3AC6, 0},
    {"deleted as the current record", 0x40, 0x219E, 0x3AC6, 0},
    {"the scripted records wiped", 0x40, 0x3554, 0x3AC6, 0},
    {"every record wiped", 0x40, 0x3519, 0x3AC6, 0},
    {"a hittable record wiped", 0x80, 0x3578, 0x2E15, 0},
    {"a hittable record deleted", 0x80, 0x2E28, 0x2E15, 0},
    {"a secondary record deleted", 0xC0, 0x3EBA, 0x3EA7, 0},
    {"the secondary records wiped", 0xC0, 0x358A, 0x3EA7, 0},
};

uint8_t gone_page(const Gone& k) { return k.cls == 0x40 ? 0xD2 : 0xD0; }

// The registrant goes, then (for a taking) the allocator runs: its return
// as the game gives it, whatever pairs it frees.
void go_and_take(Machine& m, const Gone& k) {
    const uint8_t page = gone_page(k);
    m.write(0xFFAC, {k.cls});
    m.regs(0, 0, 0, page, k.cls, 0, 0);
    ASSERT_TRUE(m.run(k.end));
    if (!k.take) return;
    m.regs(0x55, 0x12, 0x34, 0x56, 0x78, 0, 0);
    ASSERT_TRUE(m.run(k.take));
    EXPECT_EQ(m.cpu().hl, uint16_t(page << 8 | k.cls | 1));
    EXPECT_EQ(m.cpu().a, 0);
    EXPECT_TRUE(m.zf());
    EXPECT_FALSE(m.cf());
    EXPECT_EQ(m.cpu().f_n, 0);
    EXPECT_EQ(m.cpu().f_h, k.take == 0x2E15 ? 0 : 1) << "the flags of the allocator's own return";
    EXPECT_EQ(m.cpu().bc, 0x1234);
    EXPECT_EQ(m.cpu().de, 0x5678);
    EXPECT_EQ(m.byte(uint16_t(page << 8 | k.cls)), 1);
}

TEST(Contact, FrontInteractionPassesAPairLeftBehind) {
    for (const Gone& k : kGone) {
        // No secondary record registers; func_219e and func_2e28 free the pairs themselves.
        if (k.cls == 0xC0 || k.end == 0x219E || k.end == 0x2E28) continue;
        SCOPED_TRACE(k.what);
        Machine m;
        const uint16_t block = uint16_t(gone_page(k) << 8 | k.cls), flag = uint16_t(block + 0x31);
        m.ram(block, {0x01});
        m.regs(0, 0, 0, uint8_t(block >> 8), uint8_t(flag), 0, 0);
        ASSERT_TRUE(m.run(0x1AF2));
        m.regs(0, 0, 0, 0xD1, 0x3D, 0, 0);
        ASSERT_TRUE(m.run(0x1AF2));
        go_and_take(m, k);
        // After a wipe of everything the character and the second one are set up again.
        m.write(0xCC46, {0x01});
        m.ram(0xD000, {0x01});
        m.ram(0xD008, {1});
        box(m, 0xD000, 0x40, 0x40, 4, 4);
        m.ram(0xD100, {0x01});
        box(m, 0xD100, 0x42, 0x4C, 6, 6);
        box(m, block, 0x40, 0x4F, 6, 6); // the new record, at the point as well
        m.regs(0, 0x12, 0x34, 0xD0, 0x56, 0, 0);
        ASSERT_TRUE(m.run(0x1B23));
        EXPECT_TRUE(m.cf());
        EXPECT_EQ(m.byte(flag), 0) << "the record taken into the block";
        EXPECT_EQ(m.byte(0xD13D), 1) << "the one listed after it";
        EXPECT_EQ(m.bytes(0xCCCA, 4), (Bytes{0, 0, 0xD1, 0x3D}));
    }
}

TEST(Contact, PickUpPassesACandidateGone) {
    for (const Gone& k : kGone)
        for (bool taken_again : {true, false}) {
            if (!taken_again && k.cls != 0x40) continue;
            SCOPED_TRACE(testing::Message() << k.what << (taken_again ? ", its block taken again" : ", its block left free"));
            Machine m;
            const uint8_t page = gone_page(k);
            const uint16_t block = uint16_t(page << 8 | k.cls);
            // Listed first, out of reach: one of the same class on page D5.
            m.ram(uint16_t(0xD500 | k.cls), {0x01});
            box(m, uint16_t(0xD500 | k.cls), 0x90, 0x90, 4, 4, 0);
            m.ram(block, {0x01});
            for (auto [cls, p] : {std::pair<uint8_t, uint8_t>{k.cls, 0xD5}, {k.cls, page}, {0x00, 0xD1}}) {
                m.write(0xFFAC, {cls});
                m.regs(0, 0, 0, p, 0, 0, 0);
                ASSERT_TRUE(m.run(0x2B75));
            }
            m.ram(0xCC9E, {k.cls, page}); // the bytes past the list
            Gone g = k;
            if (!taken_again) g.take = 0;
            go_and_take(m, g);
            EXPECT_EQ(m.bytes(0xCC8E, 6), (Bytes{k.cls, 0xD5, k.cls, uint8_t(taken_again ? 0x00 : page), 0x00, 0xD1}))
                << "only the pair of the block taken is freed";
            EXPECT_EQ(m.bytes(0xCC9E, 2), (Bytes{k.cls, page}));
            // A free block holds its box at 0, 0: the character stands where
            // the pick-up point meets it, the second character just below.
            const uint8_t y = taken_again ? 0x40 : 0xFB, x = taken_again ? 0x40 : 0x00;
            m.ram(0xD008, {2}); // facing down: the point is 5 below
            box(m, 0xD000, y, x, 4, 4, 0);
            m.ram(0xD100, {0x01});
            box(m, 0xD100, uint8_t(y + 6), uint8_t(x + 2), 4, 4, 0);
            if (taken_again) {
                box(m, block, uint8_t(y + 8), x, 4, 4, 0);
                m.ram(uint16_t(block + 4), {0x05, 0x06});
            }
            m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
            ASSERT_TRUE(m.run(0x1C5D));
            EXPECT_TRUE(m.cf());
            EXPECT_EQ(m.bytes(0xD018, 2), (Bytes{0x00, 0xD1})) << "the candidate listed after it";
            EXPECT_EQ(m.byte(0xD100), 0x03);
            EXPECT_EQ(m.bytes(0xD104, 2), (Bytes{2, 0}));
            if (taken_again) {
                EXPECT_EQ(m.byte(block), 0x01) << "nothing written into the record taken since";
                EXPECT_EQ(m.bytes(uint16_t(block + 4), 2), (Bytes{0x05, 0x06}));
            } else {
                EXPECT_EQ(m.bytes(block, 0x40), Bytes(0x40, 0)) << "nothing written into the free block";
            }
        }
}

// Push-out with radii that tell the axes apart: the current record (5, 7),
// the other (3, 2), so Sy = 8 and Sx = 9; and sums past 255.
TEST(Contact, PushOutEdges) {
    struct Case {
        const char* what;
        uint8_t cy, cx, y, x; // the current record and the other
        uint8_t radius;       // 0: the radii above; else every radius
        bool overlap;
        uint8_t y_after, x_after, l_after;
    } cases[] = {
        {"along y by Sy", 0x50, 0x50, 0x52, 0x50, 0, true, 0x58, 0x50, 0x0B},
        {"along x by Sx", 0x50, 0x50, 0x50, 0x52, 0, true, 0x50, 0x59, 0x0D},
        {"a tie with the other right and below: along x", 0x50, 0x50, 0x52, 0x53, 0, true, 0x52, 0x59, 0x0D},
        {"to the right past 255", 0x50, 0xF8, 0x50, 0xFC, 0, true, 0x50, 0x01, 0x0D},
        {"to the left past 0", 0x50, 0x04, 0x50, 0x03, 0, true, 0x50, 0xFB, 0x0D},
        {"sums past 255, a tie: along x", 0x50, 0x50, 0x50, 0x50, 0x90, true, 0x50, 0x30, 0x0D},
        {"sums past 255, y 1 less deep", 0x50, 0x50, 0x51, 0x50, 0x90, true, 0x70, 0x50, 0x0B},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xFFAC, {0x40});
        box(m, 0xD240, k.cy, k.cx, k.radius ? k.radius : 5, k.radius ? k.radius : 7);
        box(m, 0xD000, k.y, k.x, k.radius ? k.radius : 3, k.radius ? k.radius : 2);
        m.regs(0, 0, 0, 0xD2, 0, 0xD0, 0x1F);
        ASSERT_TRUE(m.run(0x1D3D));
        EXPECT_EQ(m.cf(), k.overlap);
        EXPECT_EQ(m.byte(0xD00B), k.y_after);
        EXPECT_EQ(m.byte(0xD00D), k.x_after);
        EXPECT_EQ(m.cpu().l, k.l_after) << "the field moved";
        EXPECT_EQ(m.cpu().d, 0xD2);
        EXPECT_EQ(m.cpu().h, 0xD0);
    }
}

// The other record leaves along the axis of the smaller depth (x on a
// tie), to its own side (the smaller coordinate on a tie).
TEST(Contact, PushOut) {
    struct Case {
        uint8_t y, x;
        bool overlap;
        uint8_t y_after, x_after;
    } cases[] = {
        {0x54, 0x4C, true, 0x54, 0x44}, // depths 8 and 8: along x
        {0x5A, 0x52, true, 0x5C, 0x52}, // depths 2 and 10: along y
        {0x50, 0x50, true, 0x50, 0x44}, // the same place: the smaller side
        {0x50, 0x5B, true, 0x50, 0x5C},
        {0x50, 0x5C, false, 0x50, 0x5C},
        {0x57, 0x56, true, 0x5C, 0x56}, // below and right: depths 5 and 6, along y
        {0x49, 0x4A, true, 0x44, 0x4A}, // above and left: the same
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        Machine m;
        m.write(0xFFAC, {0x40});
        box(m, 0xD240, 0x50, 0x50, 6, 6);
        box(m, 0xD000, k.y, k.x, 6, 6);
        m.ram(0xD00A, {0x33, k.y, 0x44, k.x});
        m.regs(0, 0, 0, 0xD2, 0, 0xD0, 0x1F);
        ASSERT_TRUE(m.run(0x1D3D));
        EXPECT_EQ(m.cf(), k.overlap);
        EXPECT_EQ(m.bytes(0xD00A, 4), (Bytes{0x33, k.y_after, 0x44, k.x_after})) << "fractions stay";
        EXPECT_EQ(m.cpu().d, 0xD2);
        EXPECT_EQ(m.cpu().h, 0xD0);
    }
    // After a push to the smaller coordinate the records still touch with
    // depth 0, so the next push leaves them where they are.
    Machine m;
    m.write(0xFFAC, {0x40});
    box(m, 0xD240, 0x50, 0x50, 6, 6);
    box(m, 0xD000, 0x50, 0x44, 6, 6);
    m.regs(0, 0, 0, 0xD2, 0, 0xD0, 0x00);
    ASSERT_TRUE(m.run(0x1D3D));
    EXPECT_TRUE(m.cf());
    EXPECT_EQ(m.byte(0xD00D), 0x44);
}

TEST(Readiness, ControlledCharacterReady) {
    struct Case {
        const char* what;
        uint16_t address;
        uint8_t value;
        bool c1cde, c1ce6, c1cf0; // ready for each entry
        uint16_t address2 = 0;
        uint8_t value2 = 0;
    } cases[] = {
        {"all clear", 0, 0, true, true, true},
        {"id 1", 0xD001, 0x01, false, true, true},
        {"collision", 0xD02A, 0x01, false, false, true},
        {"invincible", 0xD02B, 0xFC, false, false, true},
        {"knocked back", 0xD02D, 0x02, false, false, true},
        {"collision and invincible alike", 0xD02A, 0x01, false, false, true, 0xD02B, 0x01},
        {"collision and knock-back alike", 0xD02A, 0x02, false, false, true, 0xD02D, 0x02},
        {"out of the collision pass", 0xD024, 0x7F, false, false, false},
        {"defeated", 0xCC34, 0x01, false, false, false},
        {"interaction disabled", 0xCBCA, 0x01, false, false, false},
        {"cutscene", 0xCC02, 0x01, false, false, false},
        {"frame status 0x7F", 0xCCAF, 0x7F, true, true, true},
        {"frame status 0x80", 0xCCAF, 0x80, false, false, false},
        {"airborne 0x01", 0xCC77, 0x01, true, true, true},
        {"airborne 0x80", 0xCC77, 0x80, false, false, false},
    };
    for (const Case& k : cases)
        for (uint16_t entry : {0x1CDE, 0x1CE6, 0x1CF0}) {
            SCOPED_TRACE(testing::Message() << k.what << " " << std::hex << entry);
            Machine m;
            m.ram(0xD024, {0x80});
            if (k.address) m.write(k.address, {k.value});
            if (k.address2) m.write(k.address2, {k.value2});
            m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
            ASSERT_TRUE(m.run(entry));
            const bool ready = entry == 0x1CDE ? k.c1cde : entry == 0x1CE6 ? k.c1ce6 : k.c1cf0;
            EXPECT_EQ(m.cf(), ready);
            if (!ready) {
                EXPECT_EQ(m.cpu().a, 0);
                EXPECT_TRUE(m.zf());
            }
            EXPECT_EQ(m.cpu().bc, 0x1234);
            EXPECT_EQ(m.cpu().de, 0x5678);
            if (entry == 0x1CE6 && ready) {
                EXPECT_EQ(m.cpu().hl, 0xD02D);
            }
            if (entry == 0x1CF0) {
                EXPECT_EQ(m.cpu().hl, 0x9ABC);
            }
        }
}

// The collision pass runs with bank 0x07 and gives the caller's bank back;
// under a text box neither it nor the rest of the calling routine runs.
TEST(Readiness, CollisionPassUnlessATextBoxIsOpen) {
    for (uint8_t open : {0x00, 0x80}) {
        SCOPED_TRACE(testing::Message() << "text box " << int(open));
        Machine m;
        m.watch("func_07_41b9"); // a real listing
        m.write(0xCBA0, {open});
        ASSERT_TRUE(m.run("pass_then_probe"));
        const std::vector<gbx::Call> passes = m.calls_of("func_07_41b9");
        ASSERT_EQ(passes.size(), open ? 0u : 1u);
        if (!open) {
            EXPECT_EQ(passes[0].rom_bank, 0x07);
            EXPECT_EQ(passes[0].shadow, 0x07);
        }
        EXPECT_EQ(m.calls_of("probe").size(), 1u) << "the caller of the caller goes on";
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// A key in a zero-ended byte list, the list chosen by map_group or
// room_type; the lists follow each other, so a second search goes on.
TEST(Readiness, ByteListSearch) {
    Machine m;
    // the lists in another page; entry 0 points elsewhere, so that a high byte read from the word before differs
    m.put_rom(0x20, 0x7000, {0x10, 0x72, 0x15, 0x71, 0x10, 0x71, 0x1A, 0x71});
    m.put_rom(0x20, 0x7110, {0xC1, 0xC2, 0xE2, 0xCB, 0x00, 0xFD, 0x00, 0x00, 0x00, 0x00, 0xFD, 0x00});
    struct Case {
        uint16_t entry;
        uint8_t key;
        uint16_t hl;
        uint8_t group, type;
        bool found;
        uint16_t hl_after;
    } cases[] = {
        {0x1DD5, 0xE2, 0x7110, 0, 0, true, 0x7113},  {0x1DD5, 0xFD, 0x7110, 0, 0, false, 0x7115},
        {0x1DD5, 0xFD, 0x7115, 0, 0, true, 0x7116},  {0x1DD5, 0x00, 0x7110, 0, 0, false, 0x7115},
        {0x1DCD, 0xFD, 0x7000, 1, 0, true, 0x7116},  {0x1DE7, 0xFD, 0x7000, 0, 3, true, 0x711B},
        {0x1DE8, 0xFD, 0x7000, 0, 2, false, 0x7115},
        {0x1DE8, 0x1A, 0x7000, 0, 3, false, 0x711C}, // the key is the low byte of the list's address
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.entry << " key " << int(k.key));
        m.write(0xCC49, {k.group});
        m.write(0xCC4F, {k.type});
        m.regs(k.entry == 0x1DCD || k.entry == 0x1DE7 ? k.key : 0x99, 0x12, 0x34, 0x56,
               k.entry == 0x1DCD || k.entry == 0x1DE7 ? 0x00 : k.key, uint8_t(k.hl >> 8), uint8_t(k.hl));
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(m.cf(), k.found);
        EXPECT_TRUE(m.zf());
        EXPECT_EQ(m.cpu().a, k.found ? k.key : 0);
        EXPECT_EQ(m.cpu().hl, k.hl_after);
        EXPECT_EQ(m.cpu().e, k.key);
        EXPECT_EQ(m.cpu().bc, 0x1234);
    }
}

// The pick-up point in front of the record 0xD000 by its direction, at
// its height - 3.
TEST(Contact, PickUpPoint) {
    const int8_t offsets[4][2] = {{-6, 0}, {0, 5}, {5, 0}, {0, -6}};
    // x 0xFC: the x sums carry (0xFC + 5, 0xFC - 6), which the height must not take
    for (uint8_t x : {0x02, 0xFC})
        for (uint8_t direction = 0; direction < 4; direction++) {
            SCOPED_TRACE(testing::Message() << int(direction) << " x " << int(x));
            Machine m;
            m.ram(0xD008, {direction});
            box(m, 0xD000, 0x40, x, 4, 4, 0x01);
            m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
            ASSERT_TRUE(m.run(0x1C99));
            EXPECT_EQ(m.hram(0xFF8F), uint8_t(0x40 + offsets[direction][0]));
            EXPECT_EQ(m.hram(0xFF8E), uint8_t(x + offsets[direction][1]));
            EXPECT_EQ(m.hram(0xFF91), 0xFE);
            EXPECT_EQ(m.cpu().a, 0xFE);
            EXPECT_EQ(m.cpu().de, 0xD00F);
            EXPECT_EQ(m.cpu().bc, 0x1122);
        }
}

} // namespace
