// Tilesets and dictionary streams: a whole tileset of two records into WRAM
// bank 3, and single streams with short and long references, flag bits from
// bit 0 up, and the output length as the only end.
#include "kernel_graphics.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using namespace kg;

using V = std::vector<uint8_t>;

// Dictionary bytes tell their offset.
uint8_t dict_byte(size_t offset, uint8_t salt) { return uint8_t(offset * 13 + (offset >> 8) + salt); }

V dict(size_t n, uint8_t salt) {
    V v(n);
    for (size_t i = 0; i < n; i++) v[i] = dict_byte(i, salt);
    return v;
}
V slice(const V& v, size_t offset, size_t n) { return V(v.begin() + long(offset), v.begin() + long(offset + n)); }
V lits(size_t n, uint8_t start) {
    V v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(start + 3 * i);
    return v;
}

// The dictionaries end where their streams begin.
const V kLong = dict(0x22E8, 0x11); // dictionary 0: bank 19 at 4000, long references
const V kShort = dict(0x67C, 0x77); // dictionary 1: bank 17 at 5E58, short references (bit 0 set, bit 7 clear)

void dictionaries(Machine& m) {
    m.put_rom(0x01, 0x794E, {0x5E, 0x7A, 0x61, 0x7A});               // dictionary_table
    m.put_rom(0x01, 0x7A5E, {0x99, 0x40, 0x00, 0x17, 0x5E, 0x58});   // the two dictionary records, a page on
    m.put_rom(0x19, 0x4000, kLong);
    m.put_rom(0x17, 0x5E58, kShort);
}

TEST(Tilesets, TilesetFillsItsMapAndCollisionTable) {
    Machine m;
    dictionaries(m);
    m.put_rom(0x01, 0x7964 + 2 * 0x21, {0xE4, 0x79});
    m.put_rom(0x01, 0x79E4, {0x00, 0x19, 0x62, 0xE8, 0xDC, 0x03, 0x82, 0x00,    // 512 bytes to DC00, more
                         0x01, 0x16, 0x64, 0xD4, 0xDB, 0x03, 0x01, 0x00});  // 256 bytes to DB00
    // Two long references of 256 bytes; the output ends before the literals.
    m.put_rom(0x19, 0x62E8, {0x03, 0x00, 0x00, 0x01, 0x00, 0x34, 0x12, 0xEE});
    // A short reference and seven literals, then references of 18 bytes
    // across the dictionary; the output ends in the 14th of them.
    V stream = V{0x01, 0x34, 0x12} + lits(7, 0x21);
    V map = slice(kShort, 0x234, 4) + lits(7, 0x21);
    const uint16_t offsets[] = {0x000, 0x0FF, 0x100, 0x234, 0x5A5, 0x012, 0x669};
    for (int i = 0; i < 14; i++) {
        if (i % 8 == 0) stream.push_back(0xFF);
        uint16_t o = offsets[i % 7];
        stream = stream + V{uint8_t(o), uint8_t(0xF0 | o >> 8)};
        map = map + slice(kShort, o, 18);
    }
    map.resize(256);
    m.put_rom(0x16, 0x64D4, stream);
    m.put_wram(3, 0xDB00, repeat(0x301, 0xCC));
    m.map_bank(0x09);
    m.map_wram_bank(5);
    m.write(0xFF8C, {0x55});       // a stale length the first record must replace
    m.write(0xFF96, {0x01});       // hardware_type
    m.write(0xFF98, {0x02});       // save_slot
    m.watch("func_07da");
    m.regs(0x21, 1, 2, 3, 4, 7, 6); // H differs from SVBK
    ASSERT_TRUE(m.run(0x0775));
    const std::vector<gbx::Call> decodes = m.calls_of("func_07da");
    ASSERT_EQ(decodes.size(), 2u);
    for (const gbx::Call& c : decodes) EXPECT_EQ(c.shadow, 0x01) << "the tables' bank, shadow too";
    EXPECT_EQ(m.hram(0xFF96), 0x01);
    EXPECT_EQ(m.hram(0xFF98), 0x02);
    EXPECT_EQ(m.wram(3, 0xDC00, 0x201), slice(kLong, 0x100, 256) + slice(kLong, 0x1234, 256) + V{0xCC});
    EXPECT_EQ(m.wram(3, 0xDB00, 0x100), map);
    EXPECT_EQ(m.shadow_bank(), 0x09);
    EXPECT_EQ(m.mapped_bank(), 0x09);
    EXPECT_EQ(m.wram_bank(), 5);
    EXPECT_EQ(m.cpu().vram_bank, 1) << "the last record's nibble";
    EXPECT_EQ(m.hram(0xFF8C) | m.hram(0xFF8D), 0);
}

TEST(Tilesets, DictionaryStreams) {
    struct Case {
        const char* what;
        bool long_refs;
        V stream;
        uint16_t length;
        V expected;
        uint8_t end_bank; // the stream's or, after a reference, the dictionary's
    } cases[] = {
        {"flag 01: a reference, then seven literals", false, V{0x01, 0x34, 0x12} + lits(7, 0x31), 11,
         slice(kShort, 0x234, 4) + lits(7, 0x31), 0x18},
        {"a second group after eight items", false, V{0x00} + lits(8, 0x41) + V{0x02, 0x51, 0xFF, 0xF0} + lits(6, 0x61),
         11, lits(8, 0x41) + V{0x51} + slice(kShort, 0xFF, 2), 0x17},
        {"a long reference of 256 bytes", true, V{0x01, 0x00, 0x34, 0x12}, 256, slice(kLong, 0x1234, 256), 0x19},
        {"a long reference of length 5 ends the output", true, V{0x02, 0x77, 0x05, 0x00, 0x20}, 6,
         V{0x77} + slice(kLong, 0x2000, 5), 0x19},
        {"a length of 0 still writes one byte", false, V{0x00} + lits(8, 0x71), 0, lits(1, 0x71), 0x18},
        {"a long reference of 3, then literals", true, V{0x01, 0x03, 0x10, 0x00} + lits(7, 0x81), 5,
         slice(kLong, 0x10, 3) + lits(2, 0x81), 0x18},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        dictionaries(m);
        m.put_rom(0x18, 0x5000, k.stream);
        m.put_wram(6, 0xD330, repeat(k.expected.size() + 1, 0xCC));
        m.write(0xFF96, {0x01}); // hardware_type
        m.write(0xFF98, {0x02}); // save_slot
        m.write(0xFF8C, {uint8_t(k.length), uint8_t(k.length >> 8), 0x18});
        if (k.long_refs) m.write(0xFF8F, {0x99, 0x00, 0x40});
        else m.write(0xFF8F, {0x17, 0x58, 0x5E});
        m.map_bank(0x09);
        m.regs(0x99, 1, 2, 0xD3, 0x36, 0x50, 0x00); // E's high nibble is the destination's
        ASSERT_TRUE(m.run(0x07DA));
        EXPECT_EQ(m.wram(6, 0xD330, k.expected.size() + 1), k.expected + V{0xCC});
        EXPECT_EQ(m.hram(0xFF96), 0x01);
        EXPECT_EQ(m.hram(0xFF98), 0x02);
        EXPECT_EQ(m.hram(0xFF8C) | m.hram(0xFF8D), 0);
        EXPECT_EQ(m.shadow_bank(), k.end_bank);
        EXPECT_EQ(m.mapped_bank(), k.end_bank);
        EXPECT_EQ(m.wram_bank(), 6);
        EXPECT_EQ(m.cpu().vram_bank, 0);
    }
}

// Each group names the stream's bank in the shadow before its flag byte is
// read: a sound tick landing there maps it back, not the caller's bank.
TEST(Tilesets, FirstGroupUnderASoundTick) {
    Machine m;
    dictionaries(m);
    m.put_rom(0x18, 0x5000, V{0x00} + lits(8, 0x31));
    m.put_rom(0x09, 0x5000, V{0xFF} + lits(8, 0x91));
    m.put_wram(6, 0xD330, repeat(9, 0xCC));
    m.write(0xFF8C, {8, 0x00, 0x18});
    m.write(0xFF8F, {0x17, 0x58, 0x5E});
    m.map_bank(0x09);
    gbx::sound_tick_in(m, 0xF9);
    m.regs(0x99, 1, 2, 0xD3, 0x36, 0x50, 0x00);
    ASSERT_TRUE(m.run(0x07DA));
    const std::vector<gbx::Call> ticks = m.calls_of("func_0ce3");
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(ticks[0].shadow, 0x18);
    EXPECT_EQ(m.wram(6, 0xD330, 9), lits(8, 0x31) + V{0xCC}) << "a length of 8 writes 8 bytes";
}

} // namespace
