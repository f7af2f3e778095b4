// The tile-passage check: free tiles, step tiles by direction with the level
// count, diagonals that look in two lists, and the cell remembered.
#include "side_objects.h"

namespace {

using namespace so;

constexpr uint8_t kAngle = 0x09, kLocal3D = 0x3D, kLocal3E = 0x3E;
constexpr uint16_t kRoomType = 0xCC4F, kRoomTiles = 0xCF00;

// The home bank's octant of each angle, 0 = up, clockwise.
std::vector<uint8_t> octants() {
    // Right (6-10), down (14-18) and left (22-26) are five angles wide, the
    // diagonals three.
    const uint8_t exact[32] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4,
                               4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 0, 0};
    return std::vector<uint8_t>(exact, exact + 32);
}

struct PassageCase {
    const char* what;
    uint8_t room_type, tile, angle, level;
    uint8_t seen_cell, seen_tile; // local_3c, local_3d before
    bool passes;
    uint8_t level_out;
};

TEST(TilePassage, StepsFreeTilesAndDiagonals) {
    const PassageCase cases[] = {
        {"a step down blocks at level 0", 0, 0x54, 0x00, 0x00, 0xFF, 0xFF, false, 0xFF},
        {"a step down passes from level 1", 0, 0x54, 0x00, 0x01, 0xFF, 0xFF, true, 0x00},
        {"the same tile going down steps up", 0, 0x54, 0x10, 0x00, 0xFF, 0xFF, true, 0x01},
        {"a free tile", 0, 0xFD, 0x00, 0x00, 0xFF, 0xFF, true, 0x00},
        {"a tile in no list blocks", 0, 0x33, 0x08, 0x05, 0xFF, 0xFF, false, 0x05},
        {"diagonal up-right: not up, right has it", 0, 0x27, 0x04, 0x00, 0xFF, 0xFF, true, 0x01},
        {"diagonal up-left: not left, up again has it", 0, 0x2A, 0x1C, 0x00, 0xFF, 0xFF, true, 0x01},
        {"cardinal right does not look further", 0, 0x2A, 0x08, 0x00, 0xFF, 0xFF, false, 0x00},
        {"the cell and tile already passed", 0, 0x33, 0x08, 0x00, 0x35, 0x33, true, 0x00},
        {"the same cell with another tile", 0, 0x33, 0x08, 0x00, 0x35, 0x34, false, 0x00},
        {"room type 4 up", 4, 0xB2, 0x00, 0x00, 0xFF, 0xFF, true, 0x01},
        {"room type 4 free tile", 4, 0x0B, 0x10, 0x00, 0xFF, 0xFF, true, 0x00},
        {"room type 2 has no step tiles", 2, 0x54, 0x10, 0x00, 0xFF, 0xFF, false, 0x00},
        {"room type 3 passes 0xCF", 3, 0xCF, 0x10, 0x00, 0xFF, 0xFF, true, 0x00},
        {"a free tile below the start level", 0, 0xFD, 0x00, 0xFF, 0xFF, 0xFF, true, 0xFF},
        {"a step up to level 0x40 is not below", 0, 0x54, 0x10, 0x3F, 0xFF, 0xFF, true, 0x40},
    };
    for (const PassageCase& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(0, 0x246D, octants());
        m.put_wram(0, kRoomType, {k.room_type});
        m.put_wram(0, kRoomTiles + 0x35, {k.tile});
        m.record(0xDB, 0x20, 1);
        m.field(0xDB, kY, {0x38, 0x00, 0x52});
        m.field(0xDB, kAngle, {k.angle});
        m.field(0xDB, kLocal3C, {k.seen_cell, k.seen_tile, k.level});
        m.field(0xDB, 0x3B, {0x5A});
        m.set([](GBContext* c) { c->hram[kActiveClass - 0xFF80] = 0x00; });
        m.regs(0, 0, 0, 0xDB, 0x01, 0, 0);
        ASSERT_TRUE(m.run("func_07_4b7d"));
        EXPECT_EQ(m.cpu().f_z, k.passes);
        EXPECT_EQ(m.field(0xDB, kLocal3E), k.level_out);
        EXPECT_EQ(m.field(0xDB, 0x3B), 0x5A) << "only local_3c-3e are the check's";
        if (k.passes) {
            EXPECT_EQ(m.wram(1, 0xDB3C, 2), (std::vector<uint8_t>{0x35, k.tile}));
        } else {
            EXPECT_EQ(m.wram(1, 0xDB3C, 2), (std::vector<uint8_t>{0xFF, 0xFF}));
            EXPECT_EQ(m.cpu().a, 0xFF);
        }
    }
}

TEST(TilePassage, AtAPointLooksThereInstead) {
    Machine m;
    m.put_rom(0, 0x246D, octants());
    m.put_wram(0, kRoomType, {0});
    m.put_wram(0, kRoomTiles + 0x35, {0x33});  // under the record: would block
    m.put_wram(0, kRoomTiles + 0x7A, {0x26});  // at the point: a step up going right
    m.record(0xDB, 0x16, 1);
    m.field(0xDB, kY, {0x38, 0x00, 0x52});
    m.field(0xDB, kAngle, {0x08});
    m.field(0xDB, kLocal3C, {0xFF, 0xFF, 0x00});
    m.regs(0, 0x74, 0xA9, 0xDB, 0x01, 0, 0);
    ASSERT_TRUE(m.run("func_07_4b78"));
    EXPECT_TRUE(m.cpu().f_z);
    EXPECT_EQ(m.wram(1, 0xDB3C, 3), (std::vector<uint8_t>{0x7A, 0x26, 0x01}));
}

} // namespace

namespace {

using namespace so;

// Every list of the room types, as the tables give them: (tile, step) for
// up, right, down and left, and the tiles passed freely.
struct RoomLists {
    uint8_t room_type;
    std::vector<std::pair<uint8_t, int>> lists[4];
    std::vector<uint8_t> free;
};

TEST(TilePassage, EveryListOfTheRoomTypes) {
    const std::vector<std::pair<uint8_t, int>> up0 = {{0x54, -1}, {0xCF, -1}, {0xCE, -1}, {0x58, -1},
                                                      {0xCD, -1}, {0x94, -1}, {0x95, -1}, {0x2A, +1}};
    std::vector<std::pair<uint8_t, int>> down0;
    for (auto [t, s] : up0) down0.push_back({t, -s});
    const RoomLists rooms[] = {
        {0, {up0, {{0x27, +1}, {0x26, +1}, {0x25, -1}, {0x28, -1}}, down0,
             {{0x27, -1}, {0x26, -1}, {0x25, +1}, {0x28, +1}}}, {0xFD}},
        {1, {}, {0xFD}},
        {2, {}, {}},
        {3, {}, {0xCF}},
        {4, {{{0xB2, +1}, {0xB0, -1}, {0x05, +1}, {0x06, -1}}, {{0xB3, +1}, {0xB1, -1}},
             {{0xB0, +1}, {0xB2, -1}, {0x05, -1}, {0x06, +1}}, {{0xB1, +1}, {0xB3, -1}}},
         {0x90, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9A, 0x9B, 0x0A, 0x0B}},
        {5, {}, {}},
    };
    // Every tile any list of any room type names, one no list has, and the
    // two that only the steps' bytes hold.
    std::vector<uint8_t> tiles = {0x33, 0x01, 0xFF};
    for (const RoomLists& r : rooms) {
        for (const auto& l : r.lists)
            for (auto [t, s] : l) tiles.push_back(t);
        for (uint8_t t : r.free) tiles.push_back(t);
    }
    // The last angle of each octant, so that the next angle's octant differs;
    // a diagonal (odd octant) looks in the next direction's list as well.
    const uint8_t angles[8] = {0x02, 0x05, 0x0A, 0x0D, 0x12, 0x15, 0x1A, 0x1D};
    for (const RoomLists& r : rooms)
        for (int octant = 0; octant < 8; ++octant)
            for (uint8_t tile : tiles) {
                const int dir = octant / 2;
                int expect = 99; // 99 blocked, else the step
                for (uint8_t t : r.free)
                    if (t == tile) expect = 0;
                for (int look = dir; expect == 99 && look <= dir + (octant & 1); ++look)
                    for (auto [t, s] : r.lists[look % 4])
                        if (t == tile) {
                            expect = s;
                            break;
                        }
                SCOPED_TRACE(testing::Message() << "room type " << int(r.room_type) << " octant " << octant
                                                << " tile " << std::hex << int(tile));
                Machine m;
                m.put_rom(0, 0x246D, octants());
                m.put_wram(0, kRoomType, {r.room_type});
                m.put_wram(0, kRoomTiles + 0x35, {tile});
                m.record(0xDB, 0x20, 1);
                m.field(0xDB, kY, {0x38, 0x00, 0x52});
                m.field(0xDB, kAngle, {angles[octant]});
                m.field(0xDB, kLocal3C, {0xFF, 0xFF, 0x01});
                m.set([](GBContext* c) { c->hram[kActiveClass - 0xFF80] = 0x00; });
                m.regs(0, 0, 0, 0xDB, 0x01, 0, 0);
                ASSERT_TRUE(m.run("func_07_4b7d"));
                EXPECT_EQ(m.cpu().f_z, expect != 99);
                EXPECT_EQ(m.field(0xDB, kLocal3E), expect == 99 ? 0x01 : uint8_t(1 + expect));
            }
}

} // namespace
