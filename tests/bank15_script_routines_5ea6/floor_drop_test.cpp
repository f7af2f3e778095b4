// The drop object's landing: the controlled character moves onto the object,
// is asked for state 9, and the room's cell maps choose what the landing
// does.
#include "routines_fixture.h"

namespace scene_steps {
namespace {

struct Landing {
    uint8_t group, room, sub_id, y, x;
};

uint8_t cell(int n) { return uint8_t(n * 16 + 8); }

Machine& land(Machine& m, const Landing& l) {
    m.write(kMapGroup, {l.group});
    m.write(kRoomIndex, {l.room});
    m.put_caller(kSubId, {l.sub_id});
    m.put_caller(kY, {l.y, 0x33, l.x, 0x44, 0xFE});
    m.write(kStateArgs, {0x77});
    m.run("func_15_5efb");
    return m;
}

// By the two maps of the listed rooms: 1 where the first map's bit is set,
// else 0 for sub_id 0, else 0x82 or 0x80 by the second map; 3 for a room
// not in the group's list. Columns count from the top bit of each row word.
TEST(FloorDrop, ArgumentByTheMaps) {
    struct Case {
        const char* what;
        Landing at;
        uint8_t args;
    };
    const std::vector<Case> cases = {
        {"group 4 room 0x43, in the opening", {4, 0x43, 0, cell(3), cell(3)}, 0x00},
        {"group 4 room 0x43, left of the opening", {4, 0x43, 0, cell(3), cell(2)}, 0x01},
        {"group 4 room 0x43, the opening's right end", {4, 0x43, 0, cell(3), cell(11)}, 0x00},
        {"group 4 room 0x43, right of the opening", {4, 0x43, 0, cell(3), cell(12)}, 0x01},
        {"group 4 room 0x43, a row below it", {4, 0x43, 0, cell(7), cell(5)}, 0x01},
        {"other group room 0x3A, open in both maps", {0, 0x3A, 1, cell(5), cell(7)}, 0x80},
        {"other group room 0x3A, sub_id 0", {0, 0x3A, 0, cell(5), cell(7)}, 0x00},
        {"room 0x38, closed in the second map", {1, 0x38, 1, cell(1), cell(9)}, 0x82},
        {"group 4 room 0x3E, closed in the second map", {4, 0x3E, 2, cell(3), cell(5)}, 0x82},
        {"group 4's last room", {4, 0xD3, 0, cell(9), cell(6)}, 0x00},
        {"the other list's last room 0x4D, set", {7, 0x4D, 0, cell(4), cell(5)}, 0x01},
        {"the other list's room in group 4", {4, 0x37, 0, cell(1), cell(12)}, 0x03},
        {"group 4's room in another group", {5, 0x43, 0, cell(3), cell(3)}, 0x03},
        {"room 0", {0, 0x00, 1, cell(3), cell(3)}, 0x03},
        {"an unlisted room", {2, 0x39, 1, cell(5), cell(7)}, 0x03},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        land(m, k.at);
        EXPECT_EQ(m.read(kStateRequest), 9);
        EXPECT_EQ(m.read(kStateArgs), k.args);
        // Onto the object: its pixel bytes, D000's fractions untouched.
        EXPECT_EQ(m.wram(1, kPlayer + kYFraction, 6), (Bytes{0, k.at.y, 0, k.at.x, 0, 0xFE}));
    }
}

// The row is y >> 4 and the column x >> 4 mirrored: x 0x00-0x0F is the top
// bit of the row word's high byte, x 0xF0-0xFF the low bit of its low byte.
// Room 0x37's first map here has rows 0 and 10 with the two edge columns
// open.
TEST(FloorDrop, EdgesOfTheMap) {
    struct Case {
        uint8_t y, x, args;
    };
    const std::vector<Case> cases = {
        {0x00, 0x00, 0}, {0x0F, 0x0F, 0}, {0x05, 0xF0, 0}, {0x05, 0xFF, 0}, {0x05, 0x10, 1},
        {0x05, 0xEF, 1}, {0xAF, 0x00, 0}, {0xA0, 0xFF, 0}, {0x9F, 0x00, 1}, {0x10, 0xFF, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.y) << "," << int(k.x));
        Machine m;
        m.put_rom(0x15, 0x6032, {0xFE, 0x7F});
        m.put_rom(0x15, 0x6032 + 20, {0xFE, 0x7F});
        land(m, {0, 0x37, 0, k.y, k.x});
        EXPECT_EQ(m.read(kStateArgs), k.args);
    }
}

// Room 0x4D's second map is not a map: the 22 bytes after its first are the
// code that follows, and a drop with sub_id set reads its bit from there.
TEST(FloorDrop, LastRoomReadsPastTheMaps) {
    for (uint8_t col : {4, 6, 8}) {
        SCOPED_TRACE(int(col));
        Machine m;
        const uint16_t row = 0x60E2 + 2 * 4;
        const uint16_t word = uint16_t(m.read(uint16_t(row + 1)) << 8 | m.read(row));
        land(m, {0, 0x4D, 1, cell(4), cell(col)});
        EXPECT_EQ(m.read(kStateArgs), (word >> (15 - col)) & 1 ? 0x82 : 0x80);
    }
}

}  // namespace
}  // namespace scene_steps
