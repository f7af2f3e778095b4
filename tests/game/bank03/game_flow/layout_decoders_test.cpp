// The room layout decoders: small rooms raw and in both mask packings, large
// rooms against their dictionary (stopping at the 176th cell inside a run),
// the stream copy left in room_collision_map, and streams that start past
// 7FFF or run across a bank end.
#include <algorithm>

#include "flow.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kDecode = 0x3894;

V count_up(size_t n, uint8_t first) {
    V v(n);
    for (size_t i = 0; i < n; i++) v[i] = uint8_t(first + i);
    return v;
}

// The room map a small room's 80 cells give: ten to a row, the rest 0.
V small_map(const V& cells) {
    V map(0xC0, 0);
    for (size_t i = 0; i < 80; i++) map[(i / 10) * 16 + i % 10] = cells[i];
    return map;
}

// ROM bytes from bank:address on, running on into the next bank at 7FFF.
void put_stream(Machine& m, uint16_t bank, uint32_t address, const V& bytes) {
    if (address >= 0x8000) {
        bank++;
        address -= 0x4000;
    }
    const size_t here = std::min(bytes.size(), size_t(0x8000 - address));
    m.put_rom(bank, uint16_t(address), V(bytes.begin(), bytes.begin() + long(here)));
    if (here < bytes.size()) m.put_rom(uint16_t(bank + 1), 0x4000, V(bytes.begin() + long(here), bytes.end()));
}

struct Small {
    uint8_t group, room;
    uint16_t offset;
    uint8_t packing; // 0x80 16-cell masks, 0x40 8-cell masks, 0 raw
};

const uint16_t kIndex[] = {0x7006, 0x7206, 0x7406, 0x7606, 0x7806};
const uint8_t kDataBank[] = {0x21, 0x22, 0x23, 0x24, 0x25};
const uint16_t kDataBase[] = {0x4E04, 0x4B14, 0x4904, 0x4561, 0x4259};

// The stream of a small room at its place, padded to the 176 bytes copied.
V small_room(Machine& m, const Small& s, V stream) {
    m.put_rom(0x16, uint16_t(kIndex[s.group] + 2 * s.room), {uint8_t(s.offset), uint8_t(s.packing | s.offset >> 8)});
    stream.resize(0xB0, 0xEE);
    put_stream(m, kDataBank[s.group], uint32_t(kDataBase[s.group] + s.offset), stream);
    m.write(0xCD24, {s.group});
    m.write(0xCC4B, {s.room});
    return stream;
}

void decode(Machine& m) {
    m.write(0xCF00, V(0xC0, 0x99));
    m.map_game_bank(0x03);
    ASSERT_TRUE(m.run(kDecode));
}

TEST(LayoutDecoders, SmallRawRoom) {
    Machine m;
    const V cells = count_up(80, 0x10);
    const V stream = small_room(m, {0, 0x20, 0x0764, 0x00}, cells);
    decode(m);
    EXPECT_EQ(m.bytes(0xCF00, 0xC0), small_map(cells)) << "columns 10-15 and rows 8-11 stay 0";
    EXPECT_EQ(m.bytes(0xCE00, 0xB0), stream) << "the stream copy";
    EXPECT_EQ(m.shadow_bank(), 0x21);
}

// Eight-cell groups: a literal group, a filled group, a mask with both
// ends set, then literal groups; a group that starts at column 6 wraps.
TEST(LayoutDecoders, SmallRoomWithEightCellMasks) {
    V cells, stream;
    auto literal_group = [&](uint8_t first) {
        stream.push_back(0x00);
        for (int i = 0; i < 8; i++) {
            stream.push_back(uint8_t(first + i));
            cells.push_back(uint8_t(first + i));
        }
    };
    literal_group(0x20);
    stream.insert(stream.end(), {0xFF, 0x77});
    for (int i = 0; i < 8; i++) cells.push_back(0x77);
    stream.insert(stream.end(), {0x81, 0x55, 1, 2, 3, 4, 5, 6});
    cells.insert(cells.end(), {0x55, 1, 2, 3, 4, 5, 6, 0x55});
    for (int g = 3; g < 10; g++) literal_group(uint8_t(0x30 + 8 * g));
    Machine m;
    small_room(m, {1, 0x05, 0x0123, 0x40}, stream);
    decode(m);
    EXPECT_EQ(m.bytes(0xCF00, 0xC0), small_map(cells));
}

TEST(LayoutDecoders, SmallRoomWithSixteenCellMasks) {
    V cells, stream;
    auto literals = [&](int n, uint8_t first) {
        for (int i = 0; i < n; i++) {
            stream.push_back(uint8_t(first + i));
            cells.push_back(uint8_t(first + i));
        }
    };
    stream.insert(stream.end(), {0x00, 0x00});
    literals(16, 0x40);
    // The first mask 0: a fill byte is read, eight literals, then the mask.
    stream.insert(stream.end(), {0x00, 0x0F, 0x99});
    literals(8, 0x60);
    for (int i = 0; i < 4; i++) cells.push_back(0x99);
    literals(4, 0x70);
    stream.insert(stream.end(), {0xFF, 0xFF, 0x33});
    for (int i = 0; i < 16; i++) cells.push_back(0x33);
    stream.insert(stream.end(), {0x01, 0x80, 0x22});
    cells.push_back(0x22);
    literals(14, 0x80);
    cells.push_back(0x22);
    stream.insert(stream.end(), {0x00, 0x00});
    literals(16, 0xA0);
    Machine m;
    small_room(m, {3, 0xFF, 0x3000, 0x80}, stream);
    decode(m);
    EXPECT_EQ(m.bytes(0xCF00, 0xC0), small_map(cells));
}

// A first mask alone: its eight cells by the mask, then eight literal cells
// for the second mask 0.
TEST(LayoutDecoders, SmallRoomWithOnlyTheFirstSixteenCellMask) {
    V cells, stream;
    stream.insert(stream.end(), {0x0F, 0x00, 0x99, 0x60, 0x61, 0x62, 0x63});
    cells.insert(cells.end(), {0x99, 0x99, 0x99, 0x99, 0x60, 0x61, 0x62, 0x63});
    for (int i = 0; i < 8; i++) {
        stream.push_back(uint8_t(0x70 + i));
        cells.push_back(uint8_t(0x70 + i));
    }
    for (int g = 1; g < 5; g++) {
        stream.insert(stream.end(), {0x00, 0x00});
        for (int i = 0; i < 16; i++) {
            stream.push_back(uint8_t(0x80 + 16 * g + i));
            cells.push_back(uint8_t(0x80 + 16 * g + i));
        }
    }
    Machine m;
    small_room(m, {2, 0x07, 0x0200, 0x80}, stream);
    decode(m);
    EXPECT_EQ(m.bytes(0xCF00, 0xC0), small_map(cells));
}

// A start computed past 7FFF is the same offset in the next bank; a stream
// that reaches 7FFF goes on at 4000 of the next bank, and that bank stays.
TEST(LayoutDecoders, StreamsAcrossBankEnds) {
    struct Case {
        uint16_t offset;
        uint8_t last_bank;
    } cases[] = {{0x3ECA, 0x26}, {0x3D97, 0x26}, {0x3C00, 0x25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        Machine m;
        const V cells = count_up(80, 0x08);
        const V stream = small_room(m, {4, 0x12, c.offset, 0x00}, cells);
        decode(m);
        EXPECT_EQ(m.bytes(0xCF00, 0xC0), small_map(cells));
        EXPECT_EQ(m.bytes(0xCE00, 0xB0), stream);
        EXPECT_EQ(m.shadow_bank(), c.last_bank);
        EXPECT_EQ(m.mapped_bank(), c.last_bank);
        EXPECT_EQ(m.hram(0xFF8C), c.offset == 0x3ECA ? 0x26 : 0x25) << "only a start past 7FFF advances FF8C";
    }
}

// Large rooms: items of a literal or a run of 3-18 dictionary cells, eight
// to a flag byte from bit 0 up.
struct Item {
    bool run;
    uint16_t value; // the literal, or the run's dictionary offset
    uint8_t length;
};

uint8_t dictionary_byte(int i) { return uint8_t(i * 7 + (i >> 8) + 1); }

struct Large {
    V stream, cells;
    explicit Large(const std::vector<Item>& items) {
        for (size_t i = 0; i < items.size(); i += 8) {
            uint8_t flags = 0;
            V block;
            for (size_t j = i; j < items.size() && j < i + 8; j++) {
                const Item& it = items[j];
                if (it.run) {
                    flags |= uint8_t(1 << (j - i));
                    block.insert(block.end(), {uint8_t(it.value), uint8_t((it.length - 3) << 4 | it.value >> 8)});
                    for (int k = 0; k < it.length; k++) cells.push_back(dictionary_byte(it.value + k));
                } else {
                    block.push_back(uint8_t(it.value));
                    cells.push_back(uint8_t(it.value));
                }
            }
            stream.push_back(flags);
            stream.insert(stream.end(), block.begin(), block.end());
        }
        cells.resize(0xB0);
    }
};

void large_room(Machine& m, uint8_t group, uint8_t room, uint16_t word, const V& stream) {
    const uint16_t dictionary = group == 5 ? 0x4000 : 0x5200;
    V d(0x1000);
    for (int i = 0; i < 0x1000; i++) d[size_t(i)] = dictionary_byte(i);
    m.put_rom(0x18, dictionary, d);
    m.put_rom(0x18, uint16_t(dictionary + 0x1000 + 2 * room), {uint8_t(word), uint8_t(word >> 8)});
    const uint8_t bank = group == 5 ? 0x25 : 0x26;
    const uint16_t base = group == 5 ? 0x7AA7 : 0x7A93;
    V padded = stream;
    padded.resize(0xB0, 0xEE);
    m.put_rom(bank, uint16_t(base + word - 0x200), padded);
    m.write(0xCD24, {group});
    m.write(0xCC4B, {room});
}

TEST(LayoutDecoders, LargeRoomStopsAtTheLastCell) {
    std::vector<Item> items;
    items.push_back({false, 0x11, 0});
    items.push_back({true, 0x123, 18});
    items.push_back({true, 0xFFD, 3}); // the dictionary's last bytes
    for (int i = 0; i < 20; i++) items.push_back({false, uint16_t(0x50 + i), 0});
    while (true) { // runs until the cells are full, the last one longer than the cells left
        int n = 0;
        for (const Item& it : items) n += it.run ? it.length : 1;
        if (n >= 0xB0) break;
        items.push_back({true, uint16_t(0x200 + n), 17});
    }
    items.push_back({false, 0xAB, 0}); // never reached
    const Large large(items);
    for (uint8_t group : {5, 6}) {
        SCOPED_TRACE(int(group));
        Machine m;
        large_room(m, group, 0x33, 0x0431, large.stream);
        decode(m);
        EXPECT_EQ(m.bytes(0xCF00, 0xB0), large.cells);
        EXPECT_EQ(m.bytes(0xCFB0, 0x10), V(0x10, 0)) << "the clear's last 16 bytes";
        V copy = large.stream;
        copy.resize(0xB0, 0xEE);
        EXPECT_EQ(m.bytes(0xCE00, 0xB0), copy);
        EXPECT_EQ(m.shadow_bank(), 0x18) << "after a run the dictionary's bank stays";
    }
}

// The 176th cell a literal, right after a run: decoding stops there, not a
// cell before or after.
TEST(LayoutDecoders, LargeRoomEndingInLiterals) {
    std::vector<Item> items;
    for (int i = 0; i < 9; i++) items.push_back({true, uint16_t(0x100 + 0x40 * i), 18});
    for (int i = 0; i < 14; i++) items.push_back({false, uint16_t(0xC0 + i), 0});
    const Large large(items);
    Machine m;
    large_room(m, 6, 0x02, 0x0300, large.stream);
    decode(m);
    EXPECT_EQ(m.bytes(0xCF00, 0xB0), large.cells);
    EXPECT_EQ(m.bytes(0xCFB0, 0x10), V(0x10, 0)) << "the clear's last 16 bytes";
}

// What lies beside the maps and the bank shadow is left alone: room_vars
// after room_tile_map, hardware_type and save_slot on either side of
// rom_bank_shadow.
TEST(LayoutDecoders, NeighboursStay) {
    for (bool large : {false, true}) {
        SCOPED_TRACE(large ? "large room" : "small room");
        Machine m;
        if (large) {
            large_room(m, 5, 0x01, 0x0200, Large(std::vector<Item>(0xB0, Item{false, 0x42, 0})).stream);
        } else {
            small_room(m, {0, 0x01, 0x0010, 0x00}, count_up(80, 0x10));
        }
        m.write(0xCFC0, V(0x10, 0x5A));
        m.write(0xFF96, {0x11});
        m.write(0xFF98, {0x02});
        decode(m);
        EXPECT_EQ(m.bytes(0xCFC0, 0x10), V(0x10, 0x5A)) << "room_vars";
        EXPECT_EQ(m.hram(0xFF96), 0x11) << "hardware_type";
        EXPECT_EQ(m.hram(0xFF98), 0x02) << "save_slot";
    }
}

// The sound tick maps the driver's bank and then the one rom_bank_shadow
// names, so each bank the decoders read must be named there first. The
// timer, slowed to 64 T-cycles a count, lands its tick at every point from
// the end of the clear to the stream copy in turn: the layout group table's
// read and the index's among them.
TEST(LayoutDecoders, UnderASoundTick) {
    for (bool large : {false, true}) {
        // From 0xD7 on the second tick falls due on the return itself.
        for (int tima = 0xA0; tima <= 0xD7; tima++) {
            SCOPED_TRACE(::testing::Message() << (large ? "large room" : "small room") << ", TIMA " << tima);
            Machine m;
            V cells, stream;
            if (large) {
                std::vector<Item> items;
                for (int i = 0; i < 9; i++) items.push_back({true, uint16_t(0x100 + 0x40 * i), 18});
                for (int i = 0; i < 14; i++) items.push_back({false, uint16_t(0xC0 + i), 0});
                const Large l(items);
                large_room(m, 6, 0x02, 0x0300, l.stream);
                cells = l.cells;
                cells.resize(0xC0, 0);
                stream = l.stream;
                stream.resize(0xB0, 0xEE);
            } else {
                cells = small_map(count_up(80, 0x10));
                stream = small_room(m, {1, 0x09, 0x0040, 0x00}, count_up(80, 0x10));
            }
            gbx::sound_tick_in(m, uint8_t(tima));
            m.write(0xFF07, {0x06});
            decode(m);
            EXPECT_FALSE(m.calls_of("func_0ce3").empty()) << "the tick came";
            EXPECT_EQ(m.bytes(0xCF00, 0xC0), cells);
            EXPECT_EQ(m.bytes(0xCE00, 0xB0), stream);
        }
    }
}

TEST(LayoutDecoders, LargeRoomOfLiteralZeros) {
    std::vector<Item> items(0xB0, Item{false, 0, 0});
    const Large large(items);
    Machine m;
    large_room(m, 5, 0, 0x0200, large.stream);
    decode(m);
    EXPECT_EQ(m.bytes(0xCF00, 0xC0), V(0xC0, 0));
    EXPECT_EQ(m.shadow_bank(), 0x25) << "no run: the data bank stays";
}

} // namespace
