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
        {"room 1, numbered as the list's end", {0, 0x01, 0, cell(3), cell(3)}, 0x03},
        {"a room numbered as a map's address byte", {4, 0x5F, 0, cell(3), cell(3)}, 0x03},
        {"another such room", {0, 0x60, 0, cell(3), cell(3)}, 0x03},
        {"room 0xC1, a row past the page", {4, 0xC1, 0, cell(8), cell(0)}, 0x01},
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

// Every room of either list at every cell with sub_id 0 (the first map
// alone, rows past its eleventh in the next map), and the two rooms whose second maps are their own at every cell
// their first map leaves open. In group 4 the other list's rooms are not
// listed.
TEST(FloorDrop, EveryRoomsMaps) {
    const std::vector<std::vector<uint16_t>> maps = {
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFBFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFBF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFF7, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xE00F, 0xEEEF, 0xEEEF, 0xE00F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0x9FFF, 0xBFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFE3, 0xFFE3, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x9FCF, 0x9FCF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFC67, 0xFFFF},
        {0xFFFF, 0xFFF3, 0xFFF3, 0xFFF3, 0xFFF3, 0xFFF3, 0xFFFF, 0xFFF3, 0xFFF3, 0xFFF3, 0xFFFF},
        {0xFFFF, 0xFF1F, 0xFFFF, 0xFFFF, 0xFFFF, 0x87FF, 0x87FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0x87FF, 0x87FF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xF01F, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xF7FF, 0xFFFF, 0x81FF, 0x91FF, 0x81FF, 0x81FF, 0x81FF, 0x81FF, 0xFFFF},
        {0xFFFF, 0x8FFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
        {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xF47F, 0xFC7F, 0xFC7F, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
    };
    struct Room {
        uint8_t group, room;
        size_t map;
    };
    const std::vector<Room> rooms = {
        {4, 0x3E, 0}, {4, 0x3F, 1}, {4, 0x43, 2}, {4, 0xB4, 3}, {4, 0xC1, 4}, {4, 0xC2, 5}, {4, 0xD3, 6},
        {0, 0x37, 7}, {1, 0x38, 8}, {2, 0x3A, 10}, {3, 0x45, 12}, {5, 0x49, 13}, {6, 0x4D, 14},
    };
    // Rows 11-15 run on into the next map's rows; past the last map lies
    // code, which LastRoomReadsPastTheMaps looks at.
    auto in_maps = [](size_t map, int row) { return map * 11 + size_t(row) < 15 * 11; };
    auto bit = [&](size_t map, int row, int col) {
        const size_t n = map * 11 + size_t(row);
        return (maps[n / 11][n % 11] >> (15 - col)) & 1;
    };
    for (const Room& r : rooms) {
        SCOPED_TRACE(testing::Message() << "room " << std::hex << int(r.room));
        Machine m;
        for (int row = 0; row < 16; row++)
            for (int col = 0; col < 16; col++) {
                if (!in_maps(r.map, row)) continue;
                land(m, {r.group, r.room, 0, cell(row), cell(col)});
                EXPECT_EQ(m.read(kStateArgs), bit(r.map, row, col)) << row << "," << col;
            }
        if (r.room == 0x38 || r.room == 0x3A) {
            for (int row = 0; row < 16; row++)
                for (int col = 0; col < 16; col++) {
                    if (bit(r.map, row, col)) continue;
                    land(m, {r.group, r.room, 1, cell(row), cell(col)});
                    EXPECT_EQ(m.read(kStateArgs), bit(r.map + 1, row, col) ? 0x82 : 0x80) << row << "," << col;
                }
        }
        if (r.group != 4) {
            land(m, {4, r.room, 0, cell(5), cell(7)});
            EXPECT_EQ(m.read(kStateArgs), 3);
        }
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
