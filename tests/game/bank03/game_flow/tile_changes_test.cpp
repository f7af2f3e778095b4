// The tile-change ring: where a change goes, the full ring that drops a
// change entirely, the maps written at once; and the metatile record
// services: an address, a copy, and a cell combined from two metatiles.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;

// Runs the routines at 3A52, 3A4A, 3A25 and 3A7C from a prepared machine state, then checks
// registers, memory and the recorded calls. The ring tests start from one helper, whose fill bytes
// differ by area, so an untouched byte can be told from a written one. A change passes from A
// (tile) and C (cell) into a ring slot in WRAM bank 2, the tile map at CF00 and the collision map
// at CE00. The record tests build their own table in WRAM bank 3.
constexpr uint16_t kQueue = 0x3A52;

Machine& ring(Machine& m, uint8_t read, uint8_t write) {
    m.write(0xCCF5, {read, write});
    // 0x40 bytes make 32 slots of two bytes, so the indices run from 0 to 31.
    m.put_wram(2, 0xDAC0, V(0x40, 0xEE));
    V collision(0x100);
    // The XOR gives every tile a collision byte unlike its own number, so a tile stored in the
    // collision map by mistake would show.
    for (int i = 0; i < 0x100; i++) collision[size_t(i)] = uint8_t(i ^ 0xA5);
    m.put_wram(3, 0xDB00, collision);
    m.write(0xCE00, V(0xB0, 0x11));
    m.write(0xCF00, V(0xB0, 0x22));
    return m;
}

// The write index names the last used slot, so it moves on before the store: from 31 it wraps to 0
// and the pair lands at DAC0, from 0 it moves to 1 and the pair lands at DAC2.
TEST(TileChanges, ChangeGoesAfterTheLastEntryAndIntoTheMaps) {
    struct Case {
        uint8_t read, write, index;
        uint8_t svbk = 5; // bit 0 set and clear: A = the SVBK with bit 0 set
    } cases[] = {{5, 5, 6}, {3, 31, 0}, {0, 0, 1}, {20, 2, 3}, {20, 2, 3, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.read) << 8 | c.write);
        Machine m;
        ring(m, c.read, c.write);
        m.map_wram_bank(c.svbk);
        // Read back through the register because its unused bits may read as 1; the expected A is
        // built from this value, not from the bare bank number.
        const uint8_t svbk = m.read(0xFF70);
        m.regs(0x3C, 0x99, 0x47, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(kQueue));
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.t()->a, svbk | 1);
        EXPECT_EQ(m.bytes(0xCCF5, 2), (V{c.read, c.index}));
        EXPECT_EQ(m.wram(2, uint16_t(0xDAC0 + 2 * c.index), 2), (V{0x3C, 0x47})) << "[tile][cell]";
        EXPECT_EQ(m.read(0xCF47), 0x3C);
        EXPECT_EQ(m.read(0xCE47), 0x3C ^ 0xA5) << "the tile's collision byte";
        EXPECT_EQ(m.wram_bank(), c.svbk) << "the caller's SVBK";
        EXPECT_EQ(m.t()->c, 0x47);
        EXPECT_EQ(m.t()->d, 0x12);
        const std::vector<gbx::Call> maps = m.calls_of("func_140a");
        ASSERT_EQ(maps.size(), 1u);
        EXPECT_EQ(maps[0].a, 0x3C);
        EXPECT_EQ(maps[0].c, 0x47);
    }
}

// 31 pending changes fill the ring; a change then is lost, the maps too.
TEST(TileChanges, FullRingDropsTheChangeEntirely) {
    // In each pair the write index plus one, modulo 32, equals the read index: 31 + 1 wraps to 0.
    // Equal indices mean empty, so one slot has to stay unused.
    for (auto [read, write] : std::vector<std::pair<uint8_t, uint8_t>>{{0, 31}, {6, 5}, {31, 30}}) {
        Machine m;
        ring(m, read, write);
        m.regs(0x3C, 0x99, 0x47, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(kQueue));
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.bytes(0xCCF5, 2), (V{read, write}));
        EXPECT_EQ(m.wram(2, 0xDAC0, 0x40), V(0x40, 0xEE));
        EXPECT_EQ(m.read(0xCF47), 0x22);
        EXPECT_EQ(m.read(0xCE47), 0x11);
        EXPECT_TRUE(m.calls_of("func_140a").empty());
    }
    // From empty, the 31st change fits and the 32nd is lost.
    Machine m;
    ring(m, 9, 9);
    for (int i = 0; i < 32; i++) {
        m.regs(uint8_t(0x80 + i), 0, uint8_t(i), 0, 0, 0, 0);
        ASSERT_TRUE(m.run(kQueue));
        EXPECT_EQ(m.t()->f_z, i == 31) << i;
    }
    // 31 stored changes move the index from 9 to (9 + 31) mod 32 = 8; the next step would reach
    // the read index 9.
    EXPECT_EQ(m.bytes(0xCCF5, 2), (V{9, 8}));
    EXPECT_EQ(m.read(0xCF1E), 0x80 + 30);
    EXPECT_EQ(m.read(0xCF1F), 0x22);
}

// The maps hold 176 cells: a change of a cell from 0xB0 on is refused as a
// full ring refuses one (Z, nothing written), and what lies past the maps
// keeps its bytes.
TEST(TileChanges, CellPastTheMapsIsRefused) {
    // 0xAF is the last cell inside the maps and 0xB0 the first outside, so the pair pins the limit
    // exactly.
    for (uint8_t cell : {0xAF, 0xB0, 0xC5, 0xFF}) {
        SCOPED_TRACE(int(cell));
        const bool inside = cell < 0xB0;
        Machine m;
        ring(m, 5, 5);
        m.write(0xCEB0, V(0x50, 0x5A));
        m.write(0xCFB0, V(0x50, 0xA5));
        m.regs(0x3C, 0x99, cell, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run(kQueue));
        EXPECT_EQ(m.t()->f_z, !inside);
        EXPECT_EQ(m.bytes(0xCCF5, 2), (V{5, uint8_t(inside ? 6 : 5)}));
        // DACC is slot 6, DAC0 + 2 * 6, the one after the starting index 5.
        EXPECT_EQ(m.wram(2, 0xDACC, 2), inside ? (V{0x3C, cell}) : (V{0xEE, 0xEE}));
        EXPECT_EQ(m.bytes(0xCEB0, 0x50), V(0x50, 0x5A));
        EXPECT_EQ(m.bytes(0xCFB0, 0x50), V(0x50, 0xA5));
        EXPECT_EQ(m.read(0xCFAF), inside ? 0x3C : 0x22);
        EXPECT_EQ(m.calls_of("func_140a").size(), inside ? 1u : 0u);
        EXPECT_EQ(m.t()->c, cell);
        EXPECT_EQ(m.t()->d, 0x12);
    }
}

TEST(TileChanges, MetatileRecordAddressAndCopy) {
    Machine m;
    V table(0x800);
    // Without the page term the pattern would repeat every 32 records. With it, record 0x9C at
    // offset 0x4E0 starts with 0xA4, while record 0x1C at 0xE0 starts with 0xA0.
    for (size_t i = 0; i < table.size(); i++) table[i] = uint8_t(i * 3 + (i >> 8));
    m.put_wram(3, 0xD000, table);
    m.map_wram_bank(3);
    // 0x9C needs the product's high byte (0x4E0), and 0xFF reaches the table's last record at
    // D7F8.
    for (uint8_t tile : {0x00, 0x01, 0x9C, 0xFF}) {
        m.regs(tile, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x3A4A));
        EXPECT_EQ(m.hl(), 0xD000 + 8 * tile);
        EXPECT_EQ(m.bc(), 8 * tile);
    }
    // The table lies in bank 3, so the copy must map that bank itself and then bring back 6.
    m.map_wram_bank(6);
    m.regs(0x9C, 0, 0, 0x56, 0x78, 0, 0);
    m.flags(true, false, true, true);
    m.write(0xCEC8, {0x5A}); // just past the copy
    ASSERT_TRUE(m.run(0x3A25));
    const V record(table.begin() + 8 * 0x9C, table.begin() + 8 * 0x9C + 8);
    EXPECT_EQ(m.bytes(0xCEC0, 8), record);
    EXPECT_EQ(m.read(0xCEC8), 0x5A) << "8 bytes and no more";
    EXPECT_EQ(m.t()->c, record[0]) << "the top-left tile";
    EXPECT_EQ(m.t()->b, record[4]) << "its attribute byte";
    EXPECT_EQ(m.de(), 0x5678);
    EXPECT_EQ(m.wram_bank(), 6);
    EXPECT_TRUE(m.t()->f_z && m.t()->f_h && m.t()->f_c && !m.t()->f_n) << "flags as on entry";
}

TEST(TileChanges, CombinedCellInBankFourKeepsTheBanks) {
    // 0x06 has a bit above the low two, which shows that the mode arrives unmasked.
    for (uint8_t mode : {0x00, 0x03, 0x06}) {
        Machine m;
        m.write(0xFF8C, {0x53, 0x00, 0x2E, 0xFD});
        // This tile differs from both operands, 0x2E and 0xFD, so storing either in the map would
        // be noticed.
        m.write(0xCF53, {0x44});
        m.map_game_bank(0x09);
        m.map_wram_bank(4);
        m.regs(mode, 0, 0, 0x56, 0x78, 0, 0);
        ASSERT_TRUE(m.run(0x3A7C));
        const std::vector<gbx::Call> cell = m.calls_of("func_04_6ba6");
        ASSERT_EQ(cell.size(), 1u);
        EXPECT_EQ(cell[0].a, mode) << "the mode as given: the routine uses bits 1-0";
        EXPECT_EQ(cell[0].rom_bank, 0x04);
        EXPECT_EQ(cell[0].shadow, 0x04);
        EXPECT_EQ(cell[0].high(0xFF8C), 0x53);
        EXPECT_EQ(cell[0].high(0xFF8E), 0x2E);
        EXPECT_EQ(cell[0].high(0xFF8F), 0xFD);
        EXPECT_EQ(m.shadow_bank(), 0x09);
        EXPECT_EQ(m.mapped_bank(), 0x09);
        EXPECT_EQ(m.wram_bank(), 4);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.read(0xCF53), 0x44) << "the maps do not change";
    }
}

} // namespace
