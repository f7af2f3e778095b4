// The animation player of the player-side records, the hit box placed
// beside the controlled character, and the push tiles.
#include "side_objects.h"

namespace {

using namespace so;

constexpr uint8_t kPage = 0xD8, kIdOf = 0x05;
constexpr uint8_t kLayout = 0x1E, kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22;
using Bytes = std::vector<uint8_t>;

// Id 5's animation list at 6500 (animation 1 at 6530) and frame list at
// 6600; sequences brought by each case at 6530.
void tables(Machine& m, const Bytes& sequence) {
    m.put_rom(7, 0x6401 + 2 * kIdOf, {0x00, 0x65});
    m.put_rom(7, 0x6500, {0x20, 0x65, 0x30, 0x65});
    m.put_rom(7, 0x6530, sequence);
    m.put_rom(7, 0x6461 + 2 * kIdOf, {0x00, 0x66});
    m.put_rom(7, 0x6600, {0x00, 0x50, 0x10, 0x51, 0x20, 0xD2, 0x30, 0xFF});
    m.record(kPage, kIdOf, 1);
}

struct Shown {
    uint8_t counter, param;
    uint16_t pointer, layout;
};

Shown shown(const Machine& m) {
    Bytes b = m.wram(1, uint16_t(kPage << 8 | kLayout), 6);
    return {b[2], b[3], uint16_t(b[4] | b[5] << 8), uint16_t(b[0] | b[1] << 8)};
}

TEST(Animation, StartLoadsTheFirstEntry) {
    struct Case {
        const char* what;
        uint8_t number;
        Bytes sequence;
        Shown want;
    } cases[] = {
        {"an ordinary entry", 0x01, {0x07, 0x02, 0x33}, {0x07, 0x33, 0x6533, 0x1110}},
        {"numbers wrap at 0x80", 0x81, {0x07, 0x02, 0x33}, {0x07, 0x33, 0x6533, 0x1110}},
        {"the layout's bank bits dropped", 0x01, {0x07, 0x04, 0x00}, {0x07, 0x00, 0x6533, 0x1220}},
        {"an odd offset straddles two entries", 0x01, {0x07, 0x03, 0x00}, {0x07, 0x00, 0x6533, 0x2051}},
        // The jump at 6539, its offset byte at 653A: 0xF9 goes back to 6533.
        {"a jump back two entries", 0x01, {0x01, 0x00, 0x00, 0x02, 0x06, 0x44, 0x07, 0x00, 0x00, 0xFF, 0xF9},
         {0x02, 0x44, 0x6536, 0x3F30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        tables(m, c.sequence);
        uint8_t first = c.number;
        if (c.sequence.size() > 3) {
            // Animation 0 begins at the jump.
            m.put_rom(7, 0x6500, {0x39, 0x65});
            first = 0x00;
        }
        m.regs(first, 0xAA, 0xAA, kPage, 0xAA, 0, 0);
        ASSERT_TRUE(m.run("func_07_49ca"));
        Shown s = shown(m);
        EXPECT_EQ(s.counter, c.want.counter);
        EXPECT_EQ(s.param, c.want.param);
        EXPECT_EQ(s.pointer, c.want.pointer);
        EXPECT_EQ(s.layout, c.want.layout);
        EXPECT_EQ(m.cpu().a, c.want.layout >> 8);
        EXPECT_EQ(m.bc() >> 8, 0x00);
        EXPECT_EQ(m.de(), kPage << 8 | 0x1F);
    }
}

// An entry lasts its duration in advances; 0 lasts 256; then the next one
// loads, through a jump if it is one.
TEST(Animation, AdvanceCountsDownThenLoadsTheNext) {
    struct Case {
        const char* what;
        uint8_t duration;
        int advances;
    } cases[] = {{"two frames", 0x02, 2}, {"one frame", 0x01, 1}, {"zero is 256", 0x00, 256}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        // 6530: the entry, 6533: a jump back to it with frame 6.
        tables(m, {c.duration, 0x02, 0x01, 0xFF, 0xFC});
        m.regs(0x01, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.run("func_07_49ca"));
        for (int i = 1; i < c.advances; i++) {
            m.regs(0x5A, 0x6B, 0x7C, kPage, 0x8D, 0, 0);
            ASSERT_TRUE(m.run("func_07_49c1"));
            ASSERT_FALSE(m.cpu().f_z) << i;
            ASSERT_EQ(m.cpu().a, 0x5A);
            ASSERT_EQ(m.bc(), 0x6B7C);
            ASSERT_EQ(m.cpu().e, 0x8D);
            ASSERT_EQ(m.hl(), kPage << 8 | kAnimCounter);
        }
        EXPECT_EQ(shown(m).counter, 0x01);
        ASSERT_TRUE(m.run("func_07_49c1"));
        // The jump at 6533 leads back to 6530's entry: loaded afresh.
        Shown s = shown(m);
        EXPECT_EQ(s.counter, c.duration);
        EXPECT_EQ(s.pointer, 0x6533);
        EXPECT_EQ(s.layout, 0x1110);
    }
}

// The hit box: radii from the entry, the point beside D000, z 2 above it,
// whatever page is controlled.
TEST(HitBox, PlacedBesideTheControlledCharacter) {
    for (uint8_t index : {uint8_t(0), uint8_t(3)}) {
        SCOPED_TRACE(int(index));
        Machine m;
        m.put_rom(7, 0x6700 + 4 * index, {0x05, 0x09, 0xF4, 0x10});
        m.field(0xD0, kY, {0xF8, 0, 0x50, 0, 0x01});
        m.field(0xD1, kY, {0x10, 0, 0x10, 0, 0x00});
        m.put_wram(0, 0xCC48, {0xD1});
        m.regs(index, 0, 0, kPage, 0, 0x67, 0x00);
        ASSERT_TRUE(m.run("func_07_5e58"));
        EXPECT_EQ(m.field(kPage, kRadiusY), 0x05);
        EXPECT_EQ(m.field(kPage, kRadiusX), 0x09);
        EXPECT_EQ(m.field(kPage, kY), 0xEC);
        EXPECT_EQ(m.field(kPage, kX), 0x60);
        EXPECT_EQ(m.field(kPage, kZ), 0xFF);
    }
}

// Push tiles of room type 4 move a resting record half a pixel a frame
// their way unless the point ahead is solid or walled off.
TEST(PushTiles, MoveARestingRecordTheirWay) {
    struct Case {
        const char* what;
        uint8_t room_type, tile, z, ahead;
        uint16_t y, x;  // 8.8 after the call
    } cases[] = {
        {"down", 4, 0x56, 0x00, 0x00, 0x4080, 0x5800},
        {"up", 4, 0x54, 0x00, 0x00, 0x3F80, 0x5800},
        {"right", 4, 0x55, 0x00, 0x00, 0x4000, 0x5880},
        {"left", 4, 0x57, 0x00, 0x00, 0x4000, 0x5780},
        {"in the air", 4, 0x56, 0xFE, 0x00, 0x4000, 0x5800},
        {"the point ahead solid", 4, 0x56, 0x00, 0x0F, 0x4000, 0x5800},
        {"the point ahead walled off", 4, 0x56, 0x00, 0xFF, 0x4000, 0x5800},
        {"not a push tile", 4, 0x58, 0x00, 0x00, 0x4000, 0x5800},
        {"another room type", 0, 0x56, 0x00, 0x00, 0x4000, 0x5800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.record(kPage, 0x03, 1);
        m.field(kPage, kYFraction, {0x00, 0x40, 0x00, 0x58, 0x00, c.z});
        m.put_wram(0, 0xCC4F, {c.room_type});
        m.put_wram(0, 0xCF00, Bytes(0x100, 0x00));
        m.put_wram(0, 0xCE00, Bytes(0x100, 0x00));
        m.put_wram(0, 0xCF45, {c.tile});             // the cell under the feet
        // The probe point for each direction: (0x3D, 0x58), (0x40, 0x5B),
        // (0x47, 0x58), (0x40, 0x55) all lie in cell 0x35 ... 0x45.
        for (uint16_t cell : {0xCE35, 0xCE45})
            if (c.ahead) m.put_wram(0, cell, {c.ahead});
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4bdf"));
        Bytes pos = m.wram(1, uint16_t(kPage << 8 | kYFraction), 4);
        EXPECT_EQ(pos[0] | pos[1] << 8, c.y);
        EXPECT_EQ(pos[2] | pos[3] << 8, c.x);
    }
}

// The tile looked at is the one 5 pixels below the record, here in the
// cell under its own.
TEST(PushTiles, LookFivePixelsBelow) {
    Machine m;
    m.record(kPage, 0x03, 1);
    m.field(kPage, kYFraction, {0x00, 0x3C, 0x00, 0x58, 0x00, 0x00});
    m.put_wram(0, 0xCC4F, {4});
    m.put_wram(0, 0xCF00, Bytes(0x100, 0x00));
    m.put_wram(0, 0xCE00, Bytes(0x100, 0x00));
    m.put_wram(0, 0xCF45, {0x56});
    m.regs(0, 0, 0, kPage, 0x01, 0, 0);
    ASSERT_TRUE(m.run("func_07_4bdf"));
    Bytes pos = m.wram(1, uint16_t(kPage << 8 | kYFraction), 2);
    EXPECT_EQ(pos[0] | pos[1] << 8, 0x3C80);
}

// The probe point ahead is the direction's own: a record 6 pixels above a
// cell boundary, pushed down, stops at the solid cell below it.
TEST(PushTiles, ProbeTheCellAhead) {
    for (bool solid : {false, true}) {
        SCOPED_TRACE(solid);
        Machine m;
        m.record(kPage, 0x03, 1);
        m.field(kPage, kYFraction, {0x00, 0x3A, 0x00, 0x58, 0x00, 0x00});
        m.put_wram(0, 0xCC4F, {4});
        m.put_wram(0, 0xCF00, Bytes(0x100, 0x00));
        m.put_wram(0, 0xCE00, Bytes(0x100, 0x00));
        m.put_wram(0, 0xCF35, {0x56});
        m.put_wram(0, 0xCE45, {uint8_t(solid ? 0x0F : 0x00)});
        m.regs(0, 0, 0, kPage, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4bdf"));
        Bytes pos = m.wram(1, uint16_t(kPage << 8 | kYFraction), 4);
        EXPECT_EQ(pos[0] | pos[1] << 8, solid ? 0x3A00 : 0x3A80);
        EXPECT_EQ(pos[2] | pos[3] << 8, 0x5800);
    }
}

} // namespace


namespace {

using namespace so;

// The game's own tables of 6401-673F: what animation n of an id starts,
// and how the jump of 65B6 and the run-on of id 0x1A's flash go on.
TEST(Animation, TheGamesTables) {
    struct Case {
        const char* what;
        uint8_t id, number, steps;  // steps: calls of the frame step after the start
        uint8_t counter, param;
        uint16_t pointer, layout;   // layout: the word found, high byte AND 0x3F
    } cases[] = {
        {"id 0x16, animation 0", 0x16, 0, 0, 0x7F, 0x00, 0x654E, 0x0F87},
        {"id 0x16, animation 1", 0x16, 1, 0, 0x7F, 0x00, 0x6551, 0x0FAB},
        {"id 0x1A's flash runs on into animation 1", 0x1A, 0, 6, 0x7F, 0x98, 0x6654, 0x1083},
        {"id 0x1A, animation 3", 0x1A, 3, 0, 0x7F, 0x96, 0x665A, 0x0F41},
        {"65B6 jumps back to 65BC: its first two entries once", 0x20, 0, 9, 0x02, 0x00, 0x65BF, 0x0F99},
        {"ids 0x2B-0x2F share one list", 0x2E, 3, 0, 0x50, 0x00, 0x6518, 0x0F40},
        {"id 0x0D, animation 6", 0x0D, 6, 0, 0x04, 0x06, 0x65A4, 0x1017},
        {"id 0x27, animation 2", 0x27, 2, 0, 0x7F, 0x00, 0x6554, 0x0F64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.record(0xD8, c.id, 1);
        m.regs(c.number, 0, 0, 0xD8, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_49ca"));
        for (int i = 0; i < c.steps; i++) {
            m.regs(0, 0, 0, 0xD8, 0x01, 0, 0);
            ASSERT_TRUE(m.run("func_07_49c1"));
        }
        const std::vector<uint8_t> b = m.wram(1, 0xD81E, 6);
        EXPECT_EQ(b[2], c.counter);
        EXPECT_EQ(b[3], c.param);
        EXPECT_EQ(b[4] | b[5] << 8, c.pointer);
        EXPECT_EQ(b[0] | b[1] << 8, c.layout);
    }
}

}  // namespace
