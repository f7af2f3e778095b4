// The tile-matching spawner of id 0xC7: one object per matching cell, in
// cell order, of the class its x names; then gone.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr uint16_t kRoomTileMap = 0xCF00, kEnemyCount = 0xCC30;

struct SpawnCase {
    uint8_t x;             // class nibble, sub_id nibble
    uint8_t klass;         // record offset of the class, 0xFF for none
    uint16_t first;        // where the first record is taken
};

TEST(TileMatchingSpawner, MakesOnEveryMatchingCell) {
    const std::vector<SpawnCase> cases = {
        {0x05, 0x80, 0xD080}, {0x1A, 0xC0, 0xD0C0}, {0x23, 0x40, 0xD240}, {0x30, 0xFF, 0}, {0xF0, 0xFF, 0},
    };
    const std::vector<uint8_t> cells = {0x00, 0x37, 0xAF};
    for (const SpawnCase& k : cases) {
        SCOPED_TRACE(int(k.x));
        Machine m;
        for (uint8_t c : cells) m.ram(uint16_t(kRoomTileMap + c), {0x5C});
        m.ram(kRoomTileMap + 0x38, {0x5D});
        // Past the 176 cells: never a cell, whatever they hold.
        m.ram(kRoomTileMap + 0xB0, {0x5C});
        m.ram(kRoomTileMap + 0xFF, {0x5C});
        const std::vector<uint8_t> map = m.wram(0, kRoomTileMap, 0x100);
        m.record(0xC7, 0x5C, 0xDF);
        m.set_field(kY, {0x4E, 0x00, k.x}, 0xDF);
        m.frame(0xDF);
        EXPECT_TRUE(m.record_free(0xDF));
        EXPECT_EQ(m.wram(0, kRoomTileMap, 0x100), map);
        if (k.klass == 0xFF) {
            EXPECT_EQ(m.byte(kEnemyCount), 0);
            for (int page = 0xD0; page <= 0xDE; page++)
                for (uint8_t klass : {0x80, 0xC0, 0x40})
                    if (page >= 0xD2 || klass != 0x40) { EXPECT_EQ(m.byte(uint16_t(page << 8 | klass)), 0); }
            continue;
        }
        for (size_t i = 0; i < cells.size(); i++) {
            uint16_t r = uint16_t(k.first + 0x100 * i);
            EXPECT_EQ(m.wram(1, r, 3), (std::vector<uint8_t>{0x01, 0x4E, uint8_t(k.x & 0x0F)})) << i;
            EXPECT_EQ(m.byte(r + 0x0B), uint8_t((cells[i] & 0xF0) + 8));
            EXPECT_EQ(m.byte(r + 0x0D), uint8_t((cells[i] & 0x0F) * 16 + 8));
        }
        EXPECT_EQ(m.byte(uint16_t(k.first + 0x300)), 0) << "cell 0x38 holds another tile";
        EXPECT_EQ(m.byte(kEnemyCount), k.klass == 0x80 ? 3 : 0);
    }
}

// With two records left the two lowest cells get them; the rest none, and
// nothing is written where the full search points (echo RAM of C040).
TEST(TileMatchingSpawner, LowestCellsFirstWhenRecordsRunOut) {
    Machine m;
    for (uint8_t c : {0x10, 0x21, 0x32, 0x43}) m.ram(uint16_t(kRoomTileMap + c), {0x07});
    m.fill_records({0xD4, 0xD9, 0xDF});
    m.record(0xC7, 0x07, 0xDF);
    m.set_field(kY, {0x91, 0x00, 0x22}, 0xDF);
    m.ram(0xC040, std::vector<uint8_t>(0x10, 0xA5));
    m.frame(0xDF);
    EXPECT_EQ(m.wram(0, 0xC040, 0x10), std::vector<uint8_t>(0x10, 0xA5));
    EXPECT_EQ(m.byte(0xD44B), 0x18);
    EXPECT_EQ(m.byte(0xD44D), 0x08);
    EXPECT_EQ(m.byte(0xD94B), 0x28);
    EXPECT_EQ(m.byte(0xD94D), 0x18);
    EXPECT_TRUE(m.record_free(0xDF)) << "its own record is not taken: it is still in use while it scans";
}

} // namespace
