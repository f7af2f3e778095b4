// The metatile table of a tileset: one map word expanded through the
// dictionary of bank 0x17 (12-bit block numbers in both halves of an
// entry), and a whole tileset loaded by the kernel's tileset loader and
// expanded into all 256 records.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kEntries = 0x4004, kTiles = 0x5ADA, kAttrs = 0x769E;
constexpr int kEntryCount = 2290;

uint8_t tile_byte(int block, int i) { return uint8_t(block * 5 + i * 3 + (block >> 8)); }
uint8_t attr_byte(int block, int i) { return uint8_t(block * 11 + i + 0x40 + (block >> 8) * 7); }

// A dictionary whose entry e names tile block (e * 13) % 1777 and attribute
// block (e * 7) % 547; every block's bytes tell its number.
struct Dictionary {
    V bytes = V(0x3F2A);
    Dictionary() {
        bytes[0] = uint8_t(kTiles);
        bytes[1] = uint8_t(kTiles >> 8);
        bytes[2] = uint8_t(kAttrs);
        bytes[3] = uint8_t(kAttrs >> 8);
        for (int e = 0; e < kEntryCount; e++) {
            const int t = tile_block(e), a = attr_block(e);
            uint8_t* p = &bytes[size_t(kEntries - 0x4000 + 3 * e)];
            p[0] = uint8_t(t);
            p[1] = uint8_t((t >> 8) << 4 | a >> 8);
            p[2] = uint8_t(a);
        }
        for (int t = 0; t < 1777; t++)
            for (int i = 0; i < 4; i++) bytes[size_t(kTiles - 0x4000 + 4 * t + i)] = tile_byte(t, i);
        for (int a = 0; a < 547; a++)
            for (int i = 0; i < 4; i++) bytes[size_t(kAttrs - 0x4000 + 4 * a + i)] = attr_byte(a, i);
    }
    static int tile_block(int e) { return e * 13 % 1777; }
    static int attr_block(int e) { return e * 7 % 547; }
    static V record(int e) {
        V r;
        for (int i = 0; i < 4; i++) r.push_back(tile_byte(tile_block(e), i));
        for (int i = 0; i < 4; i++) r.push_back(attr_byte(attr_block(e), i));
        return r;
    }
};

TEST(Metatiles, OneWordBecomesItsTilesAndAttributes) {
    const Dictionary dictionary;
    for (int e : {0, 1, 2, 0x123, 0x8F1}) {
        SCOPED_TRACE(e);
        Machine m;
        m.put_rom(0x17, 0x4000, dictionary.bytes);
        m.put_wram(3, 0xDC40, {uint8_t(e), uint8_t(e >> 8)});
        m.put_wram(3, 0xD208, V(10, 0xEE));
        m.map_game_bank(0x17);
        m.map_wram_bank(3);
        m.regs(0, 0x12, 0x34, 0xD2, 0x09, 0xDC, 0x40);
        ASSERT_TRUE(m.run(0x36DC));
        EXPECT_EQ(m.wram(3, 0xD208, 10), V{0xEE} + Dictionary::record(e) + V{0xEE});
        EXPECT_EQ(m.hl(), 0xDC42);
        EXPECT_EQ(m.de(), 0xD211);
    }
}

// The entries the image's dictionary holds, with the blocks they name.
TEST(Metatiles, EntriesOfTheImagesDictionary) {
    const struct {
        uint16_t entry;
        V record;
    } cases[] = {{0, {0x80, 0x80, 0x80, 0x80, 0x0E, 0x0E, 0x0E, 0x0E}},
                 {2, {0x67, 0x67, 0x66, 0x66, 0x4C, 0x6C, 0x0C, 0x2C}}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        m.put_wram(3, 0xDC40, {uint8_t(k.entry), uint8_t(k.entry >> 8)});
        m.map_game_bank(0x17);
        m.map_wram_bank(3);
        m.regs(0, 0x12, 0x34, 0xD2, 0x08, 0xDC, 0x40);
        ASSERT_TRUE(m.run(0x36DC));
        EXPECT_EQ(m.wram(3, 0xD208, 8), k.record);
    }
}

// A tileset of two literal streams: the metatile map (word n names entry
// 9n + 1) to WRAM bank 3 DC00 and the collision table to DB00; then every
// record of metatile_table from its word.
TEST(Metatiles, TilesetExpandsAllItsMetatiles) {
    const Dictionary dictionary;
    Machine m;
    m.put_rom(0x17, 0x4000, dictionary.bytes);
    m.put_rom(0x01, 0x7964 + 2 * 0x2C, {0x00, 0x7A});
    m.put_rom(0x01, 0x7A00, {0x00, 0x20, 0x50, 0x00, 0xDC, 0x03, 0x82, 0x00,   // 512 bytes to DC00, more
                             0x00, 0x20, 0x60, 0x00, 0xDB, 0x03, 0x01, 0x00}); // 256 bytes to DB00
    m.put_rom(0x01, 0x794E, {0x20, 0x7A});
    m.put_rom(0x01, 0x7A20, {0x20, 0x40, 0x00});
    V words, map_stream, collision, collision_stream;
    for (int n = 0; n < 256; n++) words.insert(words.end(), {uint8_t(8 * n + 1), uint8_t((8 * n + 1) >> 8)});
    for (int n = 0; n < 256; n++) collision.push_back(uint8_t(n ^ 0x5A));
    for (size_t i = 0; i < words.size(); i++) {
        if (i % 8 == 0) map_stream.push_back(0x00); // eight literals
        map_stream.push_back(words[i]);
    }
    for (size_t i = 0; i < collision.size(); i++) {
        if (i % 8 == 0) collision_stream.push_back(0x00);
        collision_stream.push_back(collision[i]);
    }
    m.put_rom(0x20, 0x5000, map_stream);
    m.put_rom(0x20, 0x6000, collision_stream);
    m.write(0xCD23, {0x2C});
    m.watch("func_0775");
    m.map_game_bank(0x05);
    m.map_wram_bank(4);
    m.put_wram(1, 0xD800, V(8, 0x5A)); // where a ninth pass of bank 1 would write
    ASSERT_TRUE(m.run(0x36B7, 8'000'000));
    EXPECT_EQ(m.wram(1, 0xD800, 8), V(8, 0x5A));
    ASSERT_EQ(m.calls_of("func_0775").size(), 1u);
    EXPECT_EQ(m.calls_of("func_0775")[0].a, 0x2C);
    const V table = m.wram(3, 0xD000, 0x800);
    for (int n = 0; n < 256; n++)
        ASSERT_EQ(V(table.begin() + 8 * n, table.begin() + 8 * n + 8), Dictionary::record(8 * n + 1)) << n;
    EXPECT_EQ(m.wram(3, 0xDB00, 0x100), collision);
    EXPECT_EQ(m.shadow_bank(), 0x17) << "bank 0x17 stays mapped";
    EXPECT_EQ(m.mapped_bank(), 0x17);
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
}

} // namespace
