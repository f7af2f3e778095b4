// Falling and landing with the ground's kinds, in rooms with height and in
// rooms where height lies in y, and the effect records the ground leaves.
#include "side_objects.h"

namespace {

using namespace so;

constexpr uint8_t kPage = 0xD9, kSpeedZ = 0x14, kLocal3B = 0x3B, kGravity = 0x20;
using Bytes = std::vector<uint8_t>;

// A record at (y, x) = (0x40, 0x58): the tile 5 pixels below is cell 0x45,
// its own cell 0x45 too, the cell 5 below for the side view 0x45.
struct Ground {
    uint8_t tile = 0x00, below = 0x00, own = 0x00;  // tile kind; collision bytes
    bool side_view = false;
};

void place(Machine& m, const Ground& g, uint8_t z, uint16_t speed_z, uint8_t local_3b) {
    m.record(kPage, 0x03, 1);
    m.field(kPage, kYFraction, {0x00, 0x40, 0x00, 0x58, 0x00, z});
    m.field(kPage, kSpeedZ, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
    m.field(kPage, kLocal3B, {local_3b});
    m.put_wram(0, 0xCC4F, {0x00});
    m.put_wram(0, 0xCC50, {uint8_t(g.side_view ? 0x20 : 0x00)});
    m.put_wram(0, 0xCF00, Bytes(0x100, 0x00));
    m.put_wram(0, 0xCE00, Bytes(0x100, 0x00));
    m.put_wram(0, 0xCF45, {g.tile});
    // y + 5 = 0x45 and y = 0x40 share cell 0x45; the own-cell test of a
    // rising record looks at 0x45 too, so "own" and "below" are one byte
    // unless the record stands higher.
    m.put_wram(0, 0xCE45, {uint8_t(g.below | g.own)});
    m.write(0xFFAC, {0x00, kPage});
}

struct Flags {
    bool c, z;
};

Flags fall(Machine& m, const std::string& entry = "func_07_4a8d") {
    m.regs(0, 0, kGravity, kPage, 0x01, 0, 0);
    EXPECT_TRUE(m.run(entry));
    return {m.cpu().f_c != 0, m.cpu().f_z != 0};
}

uint16_t word(const Machine& m, uint8_t offset) {
    Bytes b = m.wram(1, uint16_t(kPage << 8 | offset), 2);
    return uint16_t(b[0] | b[1] << 8);
}

// With height: landing gives carry and Z once, carry and NZ after; in the
// air no carry, NZ, and gravity on the speed.
TEST(Falling, LandsOnceWhereHeightIsSeparate) {
    Machine m;
    place(m, {}, 0xFF, 0x0200, 0x80);
    Flags f = fall(m);
    EXPECT_TRUE(f.c);
    EXPECT_TRUE(f.z) << "the first frame on the ground";
    EXPECT_EQ(m.field(kPage, kZ), 0x00);
    EXPECT_EQ(word(m, kSpeedZ), 0x0200);
    EXPECT_EQ(m.hl(), kPage << 8 | kLocal3B);
    f = fall(m);
    EXPECT_TRUE(f.c);
    EXPECT_FALSE(f.z);

    Machine air;
    place(air, {}, 0xF0, 0x0100, 0x10);
    f = fall(air);
    EXPECT_FALSE(f.c);
    EXPECT_FALSE(f.z);
    EXPECT_EQ(air.field(kPage, kLocal3B) & 0x10, 0);
    EXPECT_EQ(word(air, kSpeedZ), 0x0120);
}

// Where height lies in y: falls along y by the speed, capped at 3 pixels a
// frame, 1 over ground of kind bit 0 and then only every other frame;
// lands on a solid cell below; rising into a solid cell does not move.
TEST(Falling, AlongYWhereHeightLiesInY) {
    struct Case {
        const char* what;
        Ground ground;
        uint8_t local_3b;
        uint16_t speed;
        bool c, z;
        uint16_t y_after, speed_after;
    } cases[] = {
        {"falls and is capped at 3", {0x00, 0x00, 0x00, true}, 0x00, 0x0500, false, false, 0x4500, 0x0300},
        {"below the cap gains gravity", {0x00, 0x00, 0x00, true}, 0x00, 0x0100, false, false, 0x4100, 0x0120},
        {"kind bit 0, parity set: no move", {0xFD, 0x00, 0x00, true}, 0x00, 0x0500, false, false, 0x4000, 0x0500},
        {"kind bit 0, parity clear: capped at 1", {0xFD, 0x00, 0x00, true}, 0x81, 0x0500, false, false, 0x4500,
         0x0100},
        {"lands on a solid cell", {0x00, 0x0F, 0x00, true}, 0x00, 0x0200, true, true, 0x4000, 0x0200},
        {"rising keeps rising", {0x00, 0x00, 0x00, true}, 0x00, 0xFE00, false, false, 0x3E00, 0xFE20},
        {"the sign alone says rising", {0x00, 0x00, 0x0F, true}, 0x00, 0x8000, false, false, 0x4000, 0x8020},
        {"rising into a solid cell", {0x00, 0x00, 0x0F, true}, 0x00, 0xFE00, false, false, 0x4000, 0xFE20},
        // Off the ground (bit 4 set before): every way through the air clears it.
        {"capped, off the ground", {0x00, 0x00, 0x00, true}, 0x10, 0x0500, false, false, 0x4500, 0x0300},
        {"below the cap, off the ground", {0x00, 0x00, 0x00, true}, 0x10, 0x0100, false, false, 0x4100, 0x0120},
        {"rising, off the ground", {0x00, 0x00, 0x00, true}, 0x10, 0xFE00, false, false, 0x3E00, 0xFE20},
        {"parity set, off the ground", {0xFD, 0x00, 0x00, true}, 0x10, 0x0500, false, false, 0x4000, 0x0500},
        {"kind bit 0 unchanged, parity set: no move", {0xFD, 0x00, 0x00, true}, 0x01, 0x0500, false, false, 0x4000,
         0x0500},
        {"gravity carries into the high byte", {0x00, 0x00, 0x00, true}, 0x00, 0x00F0, false, false, 0x40F0, 0x0110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.ground, 0x00, c.speed, c.local_3b);
        const Bytes record = m.wram(1, kPage << 8, 0x40), cells = m.wram(0, 0xCE00, 0x100);
        Flags f = fall(m);
        EXPECT_EQ(f.c, c.c);
        EXPECT_EQ(f.z, c.z);
        EXPECT_EQ(m.wram(0, 0xCE00, 0x100), cells) << "the collision map is only read";
        const Bytes after = m.wram(1, kPage << 8, 0x40);
        for (int i = 0; i < 0x40; i++)
            if (i != kYFraction && i != kY && i != kSpeedZ && i != kSpeedZ + 1 && i != kLocal3B) {
                EXPECT_EQ(after[i], record[i]) << "record byte " << i;
            }
        EXPECT_EQ(word(m, kYFraction), c.y_after);
        EXPECT_EQ(word(m, kSpeedZ), c.speed_after);
        EXPECT_EQ((m.field(kPage, kLocal3B) & 0x10) != 0, c.c) << "bit 4: on the ground";
    }
}

// The ground's kind goes into local_3b: bit 7 toggles, bit 6 when kind bit
// 0 changed, the kind in the low bits; nothing while in the air with height.
TEST(Falling, SortsTheGroundIntoLocal3B) {
    struct Case {
        const char* what;
        uint8_t tile, z, before, after;
    } cases[] = {
        {"ordinary ground", 0x00, 0x00, 0x00, 0x80},
        {"kind 1 after none", 0xFD, 0x00, 0x00, 0x80 | 0x40 | 0x01},
        {"kind 1 again", 0xFD, 0x00, 0x81, 0x01},
        {"kind 4 keeps bits 3-5", 0x7B, 0x00, 0x38 | 0x80, 0x38 | 0x04},
        {"in the air: kind 0", 0xFD, 0xF0, 0x01, 0x80 | 0x40},
        {"in the air, bit 6 of the height clear", 0xFD, 0x80, 0x01, 0x80 | 0x40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, {c.tile}, c.z, 0x0000, c.before);
        m.regs(0, 0x5A, 0x5A, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4b02"));
        EXPECT_EQ(m.field(kPage, kLocal3B), c.after);
        EXPECT_EQ(m.bc(), (c.after & 0x07) << 8 | c.before);
    }
}

// Landing on the ground's kinds: bit 0 leaves effect 3, bit 1 effect 0x0F
// (with the maker's class and id), bit 2 effect 4, and the caller ends
// the record; carry also when no effect record is free.
TEST(Falling, TheGroundLeavesItsEffect) {
    struct Case {
        const char* what;
        uint8_t tile, z;
        bool full, c, z_flag;
        uint8_t effect;
    } cases[] = {
        {"ordinary ground", 0x00, 0x00, false, false, false, 0x00},
        {"in the air", 0xFD, 0xF0, false, false, true, 0x00},
        {"kind 1", 0xFD, 0x00, false, true, false, 0x03},
        {"kind 2", 0xF3, 0x00, false, true, false, 0x0F},
        {"kind 4", 0x7B, 0x00, false, true, false, 0x04},
        {"kind 1, nothing free", 0xFD, 0x00, true, true, false, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, {c.tile}, c.z, 0x0000, 0x00);
        if (c.full)
            for (int page = 0xD2; page <= 0xDF; page++) m.field(uint8_t(page), 0x40, {1});
        Flags f = fall(m, "func_07_4b24");
        EXPECT_EQ(f.c, c.c);
        if (!c.c) {
            EXPECT_EQ(f.z, c.z_flag);
            EXPECT_EQ(m.cpu().a, 0x00);
        }
        Bytes made = m.wram(1, 0xD240, 0x10);
        EXPECT_EQ(made[1], c.effect);
        EXPECT_EQ(m.field(kPage, kEnabled), 1) << "the record itself stays";
        if (c.effect) {
            EXPECT_EQ(made[kY], 0x40);
            EXPECT_EQ(made[kX], 0x58);
        }
        if (c.effect == 0x0F) {
            EXPECT_EQ(made[0x06], 0x00);
            EXPECT_EQ(made[0x07], 0x03);
        }
    }
}

// Where height lies in y, in the air: ground of kind bit 2 below ends the
// record with effect 4 (carry); a change of kind bit 0 leaves effect 3 and
// the record goes on.
TEST(Falling, InTheAirWhereHeightLiesInY) {
    struct Case {
        uint8_t tile;
        bool c;
        uint8_t effect;
    } cases[] = {{0x7B, true, 0x04}, {0xFD, false, 0x03}, {0x00, false, 0x00}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.tile));
        Machine m;
        place(m, {c.tile, 0x00, 0x00, true}, 0x00, 0x0100, 0x00);
        Flags f = fall(m, "func_07_4b24");
        EXPECT_EQ(f.c, c.c);
        if (!c.c) {
            EXPECT_TRUE(f.z);
            EXPECT_EQ(m.cpu().a, 0x00);
        }
        EXPECT_EQ(m.wram(1, 0xD241, 1)[0], c.effect);
    }
}

} // namespace


namespace {

using namespace so;

// Where height lies in y the ground is looked for 5 pixels below a falling
// record, and not at all for a rising one: each case has a solid cell just
// past a boundary that 4 or 6 pixels, or the record's own cell, would see
// otherwise.
TEST(Falling, AlongYTheGroundIsFivePixelsBelow) {
    struct Case {
        const char* what;
        uint8_t y;
        uint16_t speed;
        uint8_t solid_cell;
        bool c;
        uint16_t y_after, speed_after;
        uint8_t local_3b; // from 0: the parity toggled once, bit 4 on the ground
    } cases[] = {
        {"5 below reaches the next cell: lands", 0x4B, 0x0100, 0x55, true, 0x4B00, 0x0100, 0x90},
        {"5 below stays in this cell: falls", 0x4A, 0x0100, 0x55, false, 0x4B00, 0x0120, 0x80},
        {"rising over a solid cell", 0x3D, 0xFE00, 0x45, false, 0x3B00, 0xFE20, 0x80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, {0x00, 0x00, 0x00, true}, 0x00, c.speed, 0x00);
        m.put_wram(0, 0xCE45, {0x00});
        m.put_wram(0, uint16_t(0xCE00 + c.solid_cell), {0x0F});
        m.field(kPage, kY, {c.y});
        Flags f = fall(m);
        EXPECT_EQ(f.c, c.c);
        EXPECT_EQ(f.z, c.c) << "on the ground for the first time";
        EXPECT_EQ(word(m, kYFraction), c.y_after);
        EXPECT_EQ(word(m, kSpeedZ), c.speed_after);
        EXPECT_EQ(m.field(kPage, kLocal3B), c.local_3b);
    }
}

// Where height lies in y, the ground gives no effect, even when the record
// lands on a hazard; in an ordinary room, nothing in the air whatever the
// ground bits say. Both whatever else the room's properties hold.
TEST(Falling, TheGroundsEffectOnlyInOrdinaryRooms) {
    struct Case {
        const char* what;
        Ground ground;
        uint8_t z, local_3b, properties;
        bool z_flag;
    } cases[] = {
        {"landing on a hazard where height lies in y", {0xFD, 0x0F, 0x00, true}, 0x00, 0x00, 0x20, false},
        {"in the air with ground bits left", {0xFD}, 0xF0, 0x44, 0xDF, true},
        {"ordinary ground, the properties equal to the page", {0x00}, 0x00, 0x00, kPage, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.ground, c.z, 0x0200, c.local_3b);
        m.put_wram(0, 0xCC50, {c.properties});
        Flags f = fall(m, "func_07_4b24");
        EXPECT_FALSE(f.c);
        EXPECT_EQ(f.z, c.z_flag);
        EXPECT_EQ(m.cpu().a, 0x00);
        EXPECT_EQ(m.wram(1, 0xD241, 1)[0], 0x00) << "no effect record";
    }
}

} // namespace
