// Going to a room at once, the room graphics and the area graphics lists
// (whole, an entry per call, the first entry alone), the room map steps of
// bank 0x04 and the bit-set test of bank 0x04.
#include "flow.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kListTable = 0x595E;

V count_up(size_t n, uint8_t first) {
    V v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(first + i);
    return v;
}

// A graphics entry: one raw tile from 20:5000 + 0x10 x tile to VRAM at dst.
V graphics_entry(uint8_t tile, uint16_t dst, bool more) {
    return {0x20, uint8_t(0x50 + tile / 16), uint8_t(tile * 16), uint8_t(dst >> 8), uint8_t(dst), uint8_t(more ? 0x80 : 0x00)};
}
V palette_entry(uint8_t header, bool more) { return {0x00, uint8_t(header | (more ? 0x80 : 0))}; }

// Lists 3 (a tile, a palette), 5 (two tiles, a palette, across a page
// boundary and followed by bytes that would be an entry), 6 (a palette
// alone).
void area_lists(Machine& m) {
    m.put_rom(0x04, kListTable + 2 * 3, {0x00, 0x58});
    m.put_rom(0x04, 0x5800, graphics_entry(0, 0x8800, true) + palette_entry(0x11, false));
    m.put_rom(0x04, kListTable + 2 * 5, {0xF4, 0x58});
    m.put_rom(0x04, 0x58F4, graphics_entry(1, 0x8810, true) + graphics_entry(2, 0x8820, true) + palette_entry(0x12, false) +
                                palette_entry(0x14, false));
    m.put_rom(0x04, kListTable + 2 * 6, {0x30, 0x58});
    m.put_rom(0x04, 0x5830, palette_entry(0x13, false));
    m.put_rom(0x20, 0x5000, count_up(0x30, 0x60));
}

Machine& prepared(Machine& m) {
    m.small_graphics();
    area_lists(m);
    m.write(0xFF40, {0x11}); // LCD off: copies reach VRAM at once
    for (const char* name : {"func_32dc", "func_381a", "func_3737", "func_3836", "func_3894", "func_3a06", "func_0602",
                             "func_04e7", "func_37d4", "func_37b9", "func_04_66ef", "func_02_403e", "func_04_5d94",
                             "func_1632", "func_04_6c6d", "func_04_574c"})
        m.watch(name);
    return m;
}

// The bytes beside rom_bank_shadow, which no wrapper touches.
void gf_beside_shadow(Machine& m) {
    m.write(0xFF96, {0x5A});
    m.write(0xFF98, {0xA5});
}
void gf_expect_beside_shadow(const Machine& m) {
    EXPECT_EQ(m.read(0xFF96), 0x5A);
    EXPECT_EQ(m.read(0xFF98), 0xA5);
}

std::vector<std::string> trace(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        char buf[48];
        if (c.name == "func_0602" || c.name == "func_04e7")
            std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.a);
        else if (c.bank)
            std::snprintf(buf, sizeof buf, "%s in %02X", c.name.c_str(), c.rom_bank);
        else
            std::snprintf(buf, sizeof buf, "%s", c.name.c_str());
        out.push_back(buf);
    }
    return out;
}

TEST(GoToRoom, RoomAtOnceBuildsItsPictureButNotItsCollisionMap) {
    Machine m;
    prepared(m);
    // Room 0x11 of group 2 is in area 0x21, marked to skip the list: its
    // record gives section 3, type 1, properties 0x40 and the graphics sets.
    m.put_rom(0x04, 0x533C + 2 * 2, {0x00, 0x78});
    m.put_rom(0x04, 0x7811, {0xA1});
    m.put_rom(0x04, 0x4C84 + 8 * 0x21, {0x13, 0x40, 0x03, 0x05, 0x06, 0x07, 0x00, 0xFF});
    m.write(0xCD28, {0x00, 0x00, 0x07, 0x00}); // the tileset is loaded already
    m.put_rom(0x04, 0x494C + 0x11, {0x2E});   // the room's music
    m.put_rom(0x16, 0x7006 + 2 * 0x11, {0x00, 0x00});
    m.put_rom(0x04, 0x6765, {0x00});          // group 2 sets up no room of its own
    const V stream = count_up(0xB0, 0x30);
    m.put_rom(0x21, 0x4E04, stream);
    // List 3's tile to 9000, clear of slot 4 (8800), which the rebuild of a
    // group-2 room loads with object graphics set 4, the group's last: 32
    // raw tiles from 20:6000.
    m.put_rom(0x04, 0x5800, graphics_entry(0, 0x9000, true));
    m.put_rom(0x3F, 0x5AFB + 3 * 4, {0x20, 0xE0, 0x00});
    const V set4 = count_up(0x200, 0x11);
    m.put_rom(0x20, 0x6000, set4);
    m.map_game_bank(0x03);
    m.map_wram_bank(5);
    m.regs(0x05, 0x02, 0x11, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x369B));
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_32dc", "func_381a", "func_04_6c6d in 04", "func_02_403e in 02",
                                                  "func_3737", "func_0602 05", "func_04e7 06", "func_37b9", "func_37d4",
                                                  "func_37d4", "func_04e7 11", "func_04_574c in 04", "func_3836",
                                                  "func_3894", "func_04_5d94 in 04", "func_1956", "func_1956", "func_1956",
                                                  "func_1632", "func_3a06", "func_04_6ae4 in 04", "func_04_66ef in 04"}));
    EXPECT_EQ(m.bytes(0xCC49, 6), (V{0x02, 0x00, 0x11, 0x11, 0x00, 0x01})) << "group, layout, room, area, variant 5 & 3";
    EXPECT_EQ(m.read(0xCC62), 0x2E);
    EXPECT_EQ(m.bytes(0xCC4F, 2), (V{0x01, 0x40})) << "room type and properties, no mark for this room";
    EXPECT_EQ(m.read(0xCC55), 0x03) << "room_section";
    EXPECT_EQ(m.bytes(0xCD20, 6), (V{0x83, 0x05, 0x06, 0x07, 0x00, 0xFF})) << "the record's sets with the mark";
    EXPECT_EQ(m.bytes(0xCD28, 4), (V{0x83, 0x06, 0x07, 0xFF})) << "list with its bit 7, palette, tileset, animation";
    EXPECT_EQ(m.vram(0, 0x9000, 16), count_up(16, 0x60));
    EXPECT_EQ(m.vram(0, 0x8800, 0x200), set4) << "object graphics set 4 in slot 4";
    EXPECT_EQ(m.bytes(0xCE00, 0xB0), stream) << "the layout's stream copy, not collision values";
    EXPECT_EQ(m.read(0xCF00), 0x30);
    EXPECT_EQ(m.shadow_bank(), 0x03);
    EXPECT_EQ(m.mapped_bank(), 0x03);
    EXPECT_EQ(m.wram_bank(), 1) << "SVBK 0";
}

TEST(GoToRoom, RoomGraphicsLoadTheWholeList) {
    struct Case {
        uint8_t list;
        std::vector<std::string> entries;
    } cases[] = {
        {0x80, {}}, // number 0 with bit 7: nothing, yet noted
        {0x05, {"func_37d4", "func_37d4", "func_37d4", "func_04e7 12"}},
        {0x06, {"func_37d4", "func_04e7 13"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.list));
        Machine m;
        prepared(m);
        m.write(0xCD20, {c.list, 0x01, 0x02, 0x03, 0x04, 0x05});
        m.map_game_bank(0x07);
        gf_beside_shadow(m);
        m.flags(false, true, true, true);
        ASSERT_TRUE(m.run(0x3737));
        gf_expect_beside_shadow(m);
        std::vector<std::string> expected = {"func_0602 01", "func_04e7 02", "func_37b9"};
        expected.insert(expected.end(), c.entries.begin(), c.entries.end());
        expected.push_back("func_04_574c in 04");
        EXPECT_EQ(trace(m), expected);
        EXPECT_EQ(m.bytes(0xCD28, 4), (V{c.list, 0x02, 0x00, 0x05}));
        EXPECT_EQ(m.shadow_bank(), 0x07);
        EXPECT_EQ(m.t()->a, 0x07);
        EXPECT_TRUE(m.t()->f_n && m.t()->f_h && m.t()->f_c && !m.t()->f_z);
        if (c.list == 0x05) { EXPECT_EQ(m.vram(0, 0x8810, 32), count_up(32, 0x70)); }
    }
}

// A list started with bit 7 ignored, then an entry per call with carry
// while more follow; no list, or the loaded one, loads nothing.
TEST(GoToRoom, SteppedListLoadsAnEntryPerCall) {
    Machine m;
    prepared(m);
    m.map_game_bank(0x01);
    gf_beside_shadow(m);
    m.regs(0x85, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x3716));
    gf_expect_beside_shadow(m);
    EXPECT_EQ(m.bytes(0xCD10, 2), (V{0xF4, 0x58}));
    EXPECT_EQ(m.hl(), kListTable + 2 * 5 + 1) << "left on the word's high byte";
    EXPECT_EQ(m.shadow_bank(), 0x01);
    EXPECT_EQ(m.mapped_bank(), 0x01);
    EXPECT_TRUE(m.calls_of("func_37d4").empty()) << "the start loads no entry";
    EXPECT_TRUE(m.calls_of("func_04e7").empty() && m.calls_of("func_37b9").empty()) << "and nothing else";
    m.write(0xCD20, {0x85});
    m.write(0xCD28, {0x00});
    const uint16_t next[] = {0x58FA, 0x5900, 0x5902};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m.run(0x376C));
        EXPECT_EQ(m.calls_of("func_37d4").size(), 1u);
        EXPECT_EQ(m.t()->f_c, i < 2);
        EXPECT_EQ(m.word(0xCD10), next[i]);
        EXPECT_EQ(m.shadow_bank(), 0x01);
        EXPECT_EQ(m.mapped_bank(), 0x01);
    }
    EXPECT_EQ(m.vram(0, 0x8810, 32), count_up(32, 0x70));
    for (V sets : {V{0x00, 0x00}, V{0x00, 0x85}, V{0x85, 0x85}}) {
        m.write(0xCD20, {sets[0]});
        m.write(0xCD28, {sets[1]});
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run(0x376C));
        EXPECT_TRUE(m.calls_of("func_37d4").empty());
        EXPECT_FALSE(m.t()->f_c);
        EXPECT_EQ(m.word(0xCD10), 0x5902);
    }
}

TEST(GoToRoom, FirstEntryOfAListAlone) {
    Machine m;
    prepared(m);
    m.map_game_bank(0x08);
    gf_beside_shadow(m);
    m.regs(0x05, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run(0x379C));
    gf_expect_beside_shadow(m);
    EXPECT_EQ(m.calls_of("func_37d4").size(), 1u);
    EXPECT_EQ(m.vram(0, 0x8810, 16), count_up(16, 0x70));
    EXPECT_EQ(m.vram(0, 0x8820, 16), V(16, 0));
    EXPECT_EQ(m.shadow_bank(), 0x08);
}

TEST(GoToRoom, RoomMapStepsKeepTheCallersBanks) {
    Machine m;
    m.map_game_bank(0x06);
    m.map_wram_bank(5);
    m.write(0xCEC0, V(9, 0x99)); // loader_scratch, which a metatile copy would fill
    m.write(0xCC49, {0x00});
    m.put_rom(0x04, 0x672A, {0x00}); // group 0 sets up no room of its own
    m.watch("func_04_66ef");
    ASSERT_TRUE(m.run(0x3A06));
    EXPECT_EQ(m.bytes(0xCEC0, 9), V(9, 0x99));
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_04_6ae4", "func_04_66ef"}));
    EXPECT_EQ(m.calls()[1].wram_bank, 3) << "the image builder leaves bank 3";
    EXPECT_EQ(m.shadow_bank(), 0x06);
    EXPECT_EQ(m.wram_bank(), 5);
}

// The background map's row table: the top tile row of each 16-pixel row
// of cells.
TEST(GoToRoom, BackgroundMapRowTable) {
    Machine m;
    const V rows = {0x00, 0x98, 0x40, 0x98, 0x80, 0x98, 0xC0, 0x98, 0x00, 0x99, 0x40, 0x99, 0x80, 0x99, 0xC0, 0x99,
                    0x00, 0x9A, 0x40, 0x9A, 0x80, 0x9A, 0xC0, 0x9A, 0x00, 0x9B, 0x40, 0x9B, 0x80, 0x9B, 0xC0, 0x9B};
    V got(rows.size());
    for (size_t i = 0; i < got.size(); i++) got[i] = m.read(uint16_t(0x367B + i));
    EXPECT_EQ(got, rows);
}

// The bit of value A's place in 04:66DF: B = the masked byte, C = the flags
// (bit 7 set when the bit is clear); A and F come back.
TEST(GoToRoom, BitSetTestAnswersInBAndC) {
    struct Case {
        uint8_t value, bits, b, c;
    } cases[] = {{0x1F, 0x01, 0x01, 0x00}, {0x1F, 0x02, 0x00, 0x80}, {0x22, 0x02, 0x02, 0x00}, {0xC8, 0x00, 0x00, 0x80}};
    for (const Case& c : cases) {
        Machine m;
        m.write(0xC64A, {c.bits, 0x00});
        m.map_game_bank(0x02);
        gf_beside_shadow(m);
        m.regs(c.value, 0, 0, 0, 0, 0, 0);
        m.flags(false, true, false, true);
        ASSERT_TRUE(m.run(0x3663));
        gf_expect_beside_shadow(m);
        EXPECT_EQ(m.t()->b, c.b);
        EXPECT_EQ(m.t()->c & 0x80, c.c);
        EXPECT_EQ(m.t()->a, 0x02);
        EXPECT_TRUE(m.t()->f_n && m.t()->f_c && !m.t()->f_z);
        EXPECT_EQ(m.shadow_bank(), 0x02);
    }
}

// The sound tick maps the driver's bank and then the one rom_bank_shadow
// names, so a wrapper must name bank 0x04 there before it reads from it.
// The timer is started so that its first tick lands before the read (for
// the bit-set test, at the list's first value with the second, 0x22, to come).
TEST(GoToRoom, WrappersUnderASoundTick) {
    struct Case {
        uint16_t entry;
        uint8_t a, tima;
        uint16_t hl; // when the tick lands
    } cases[] = {{0x3663, 0x22, 0xF8, 0x66DF}, {0x3716, 0x05, 0xFA, kListTable}, {0x379C, 0x05, 0xFA, kListTable}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.entry);
        Machine m;
        prepared(m);
        m.write(0xC64A, {0x02, 0x00}); // the bit of 0x22, the list's second value
        m.map_game_bank(0x02);
        gbx::sound_tick_in(m, k.tima);
        m.regs(k.a, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(k.entry));
        const std::vector<gbx::Call> ticks = m.calls_of("func_0ce3");
        // The driver's tick is long enough for another to land once the
        // caller's bank is back; each finds the bank its shadow names.
        ASSERT_FALSE(ticks.empty());
        for (const gbx::Call& t : ticks) EXPECT_EQ(t.rom_bank, t.shadow);
        EXPECT_EQ(ticks[0].rom_bank, 0x04);
        EXPECT_EQ(ticks[0].shadow, 0x04);
        EXPECT_EQ(ticks[0].hl(), k.hl);
        if (k.entry == 0x3663) {
            EXPECT_EQ(m.t()->b, 0x02);
        } else if (k.entry == 0x3716) {
            EXPECT_EQ(m.bytes(0xCD10, 2), (V{0xF4, 0x58}));
        } else {
            EXPECT_EQ(m.vram(0, 0x8810, 16), count_up(16, 0x70));
        }
        EXPECT_EQ(m.shadow_bank(), 0x02);
        EXPECT_EQ(m.mapped_bank(), 0x02);
    }
}

} // namespace
