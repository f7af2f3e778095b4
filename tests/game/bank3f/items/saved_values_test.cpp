// The saved value list (append, eviction of the newest copy of the most
// frequent value, compaction, count in BCD) and the item display records.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "bank3f_items.h"

using namespace items;

namespace {

std::vector<uint8_t> list_of(const std::vector<uint8_t>& values) {
    std::vector<uint8_t> l(64, 0xFF);
    for (size_t i = 0; i < values.size(); i++) l[i] = uint8_t(0x40 | values[i]);
    return l;
}

uint8_t bcd(int n) { return uint8_t(n / 10 * 16 + n % 10); }

void append(Machine& m, uint8_t v) {
    m.regs(0, 0, v, 0x12, 0x34, 0, 0);
    gbx::Result r = m.run("func_3f_461a");
    ASSERT_TRUE(r.ok) << r.failure;
}

} // namespace

// Appending to an empty, a nearly full and a full list.
TEST(SavedValues, Append) {
    {
        Machine m;
        m.write(kSavedValues, list_of({}));
        append(m, 0x05);
        EXPECT_EQ(m.bytes(kSavedValues, 64), list_of({0x05}));
        EXPECT_EQ(m.read(kItem2d), 0x01);
        EXPECT_EQ(m.a(), 0x01);
        EXPECT_EQ(m.bc(), 0x0145);
        EXPECT_EQ(m.de(), 0x1234);
    }
    std::vector<uint8_t> values;
    for (int i = 0; i < 63; i++) values.push_back(uint8_t(i));
    Machine m;
    m.write(kSavedValues, list_of(values));
    append(m, 0x3F);
    values.push_back(0x3F);
    EXPECT_EQ(m.bytes(kSavedValues, 64), list_of(values));
    EXPECT_EQ(m.read(kItem2d), 0x64);
    EXPECT_EQ(m.bc(), 0x4000 | 0x7F);
    // Full: every value once, so the highest, 0x3F, is the newest of the
    // most frequent and leaves; the search for it stays inside the list.
    m.write(0xC5BF, {0x7F});
    m.write(0xC600, {0x7F});
    append(m, 0x10);
    values.back() = 0x10;
    EXPECT_EQ(m.bytes(kSavedValues, 64), list_of(values));
    EXPECT_EQ(m.read(0xC5BF), 0x7F);
    EXPECT_EQ(m.read(0xC600), 0x7F);
    EXPECT_EQ(m.read(kItem2d), 0x64);
    EXPECT_EQ(m.a(), 0x64);
}

// Eviction on a full list: the most frequent value's newest copy goes
// (the higher value among ties), the rest keep their order, the new value
// comes last; the counters are kept in WRAM bank 4 and SVBK comes back.
TEST(SavedValues, EvictionOnAFullList) {
    struct Case {
        const char* what;
        std::vector<uint8_t> values;
        uint8_t added;
        size_t gone;  // index of the entry that leaves
    };
    std::vector<uint8_t> tie, single;
    for (int i = 0; i < 29; i++) tie.insert(tie.end(), {uint8_t(0x10 + i), uint8_t(0x10 + i)});
    tie.insert(tie.begin() + 3, {5, 9});
    tie.insert(tie.begin() + 20, {9, 5});
    tie.insert(tie.begin() + 40, {5, 9});
    for (int i = 0; i < 60; i++) single.push_back(uint8_t(i < 30 ? 0x3F - i / 3 : 0x30 - i / 3));
    single.insert(single.begin() + 1, {2, 2});
    single.insert(single.begin() + 50, {2, 2});
    std::vector<uint8_t> last; // 7 twice, its newest copy in the last entry
    for (int v = 0; v < 0x3F; v++)
        if (v != 7) last.push_back(uint8_t(v));
    last.insert(last.begin() + 5, 7);
    last.push_back(7);
    const std::vector<Case> cases = {
        {"tie of 5 and 9", tie, 0x21, 41},
        {"0x02 four times", single, 0x00, 51},
        {"newest copy last", last, 0x30, 63},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(c.values.size(), 64u);
        Machine m;
        m.put_wram(4, 0xD3A0, std::vector<uint8_t>(64, 0x80)); // left over from before
        m.map_wram_bank(3);
        m.write(kSavedValues, list_of(c.values));
        append(m, c.added);
        std::vector<uint8_t> after = c.values;
        after.erase(after.begin() + long(c.gone));
        after.push_back(c.added);
        EXPECT_EQ(m.bytes(kSavedValues, 64), list_of(after));
        EXPECT_EQ(m.read(kItem2d), 0x64);
        EXPECT_EQ(m.wram_bank(), 3);
        std::vector<uint8_t> counts(64, 0);
        for (uint8_t v : c.values) counts[v]++;
        EXPECT_EQ(m.wram(4, 0xD3A0, 64), counts);
        EXPECT_EQ(m.wram(3, 0xD3A0, 64), std::vector<uint8_t>(64, 0));
    }
    // Alone, the eviction only empties the entry: E = it, C kept.
    Machine m;
    m.write(kSavedValues, list_of(tie));
    m.put_wram(4, 0xD3E0, {0x66});
    m.regs(0, 0, 0x77, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_462f").ok);
    EXPECT_EQ(m.wram(4, 0xD3E0, 1), std::vector<uint8_t>{0x66}); // the 64 counters only
    std::vector<uint8_t> after = list_of(tie);
    after[41] = 0xFF;
    EXPECT_EQ(m.bytes(kSavedValues, 64), after);
    EXPECT_EQ(m.translated()->e, 0x49);
    EXPECT_EQ(m.translated()->c, 0x77);
}

// Values appended above 0x3F keep bits the list's values do not have, so
// the most frequent value may have no entry of its own: then nothing is
// emptied (the search for it stays inside the list), and the new value
// takes the last entry.
TEST(SavedValues, EvictionFindsNoEntry) {
    Machine m;
    std::vector<uint8_t> odd(64, 0xC5); // 0x85 appended 64 times
    odd.front() = 0xC6;
    m.write(kSavedValues, odd);
    m.write(0xC580, {0x45});
    m.write(0xC5BF, {0x45});
    append(m, 0x05);
    odd.back() = 0x45;
    EXPECT_EQ(m.bytes(kSavedValues, 64), odd);
    EXPECT_EQ(m.read(0xC580), 0x45);
    EXPECT_EQ(m.read(0xC5BF), 0x45);
    EXPECT_EQ(m.read(kItem2d), 0x64);
    // The search reaches the first entry: there the winner's one copy goes.
    Machine n;
    std::vector<uint8_t> first(64, 0xC5);
    first.front() = 0x45;
    n.write(kSavedValues, first);
    append(n, 0x06);
    first.erase(first.begin());
    first.push_back(0x46);
    EXPECT_EQ(n.bytes(kSavedValues, 64), first);
}

// Counting with holes counts only the values; compacting closes the holes
// in order; an empty list gives Z.
TEST(SavedValues, CountAndCompact) {
    std::vector<uint8_t> holes(64, 0xFF), packed;
    for (int i = 0; i < 64; i++)
        if (i % 3 == 1 || i == 63) {
            holes[size_t(i)] = uint8_t(0x40 | (i * 5 & 0x3F));
            packed.push_back(holes[size_t(i)]);
        }
    packed.resize(64, 0xFF);
    int n = 0;
    for (uint8_t e : holes) n += e != 0xFF;
    ASSERT_EQ(n, 22);
    {
        Machine m;
        m.write(kSavedValues, holes);
        m.regs(0, 0, 0x99, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run("func_3f_469d").ok);
        EXPECT_EQ(m.bytes(kSavedValues, 64), holes);
        EXPECT_EQ(m.a(), 0x22);
        EXPECT_EQ(m.bc(), 0x1699);
        EXPECT_EQ(m.de(), 0x1234);
        EXPECT_FALSE(m.zero());
    }
    {
        Machine m;
        m.write(kSavedValues, holes);
        m.write(0xC5BF, {0xFF});  // empty-looking bytes on both sides stay out
        m.write(0xC500, {0x5A});  // where the low byte of the address wraps to
        m.regs(0, 0, 0x99, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run("func_3f_4675").ok);
        EXPECT_EQ(m.bytes(kSavedValues, 64), packed);
        EXPECT_EQ(m.read(0xC5BF), 0xFF);
        EXPECT_EQ(m.read(0xC500), 0x5A);
        EXPECT_EQ(m.read(kItem2d), bcd(n));
        EXPECT_EQ(m.bc(), 0x1699);
        EXPECT_EQ(m.de(), 0x1234);
    }
    for (const char* routine : {"func_3f_469d", "func_3f_4675"}) {
        Machine m;
        m.write(kSavedValues, list_of({}));
        m.write(kItem2d, {0x33});
        ASSERT_TRUE(m.run(routine).ok);
        EXPECT_TRUE(m.zero()) << routine;
        EXPECT_EQ(m.read(kItem2d), 0x00);
    }
    // The next entry from an address: taken and emptied, or none to the end.
    Machine m;
    m.write(kSavedValues, holes);
    m.regs(0, 0xAB, 0xCD, 0x12, 0x34, 0xC5, 0xC2);
    ASSERT_TRUE(m.run("func_3f_468d").ok);
    EXPECT_TRUE(m.carry());
    EXPECT_EQ(m.a(), holes[4]);
    EXPECT_EQ(m.hl(), 0xC5C4);
    EXPECT_EQ(m.read(0xC5C4), 0xFF);
    EXPECT_EQ(m.bc(), 0xABCD);
    EXPECT_EQ(m.de(), 0x1234);
    m.regs(0, 0, 0, 0, 0, 0xC5, 0xFE);
    m.write(0xC5FF, {0xFF});
    m.write(0xC500, {0x5A});
    ASSERT_TRUE(m.run("func_3f_468d").ok);
    EXPECT_FALSE(m.carry());
    EXPECT_EQ(m.read(0xC500), 0x5A) << "nothing past the list is emptied";
}

// Item 0x2D appends its parameter and counts the list into its value.
TEST(SavedValues, GivenAsItem2d) {
    Machine m;
    m.write(kSavedValues, list_of({1, 2, 3}));
    m.write(0xC5C1, {0xFF});
    m.map_game_bank(0x08);
    m.regs(0x2D, 0, 0x2A, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_16eb").ok);
    EXPECT_EQ(m.a(), 0);
    EXPECT_EQ(m.bytes(kSavedValues, 4), (std::vector<uint8_t>{0x41, 0x43, 0x6A, 0xFF}));
    EXPECT_EQ(m.read(kItem2d), 0x03);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5E});
    m.regs(0x2D, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_1717").ok);
    EXPECT_TRUE(m.carry());
    EXPECT_EQ(m.a(), 0x03);
}

// The display record of an item: by its key entry's variable and row, or
// record `item` of row 0 without one; always into CEC0-CEC6.
TEST(DisplayRecords, SelectionAndCopy) {
    auto pattern = [](uint16_t a) { return uint8_t(a * 7 + (a >> 8) * 3); };
    std::vector<uint8_t> records;
    for (uint16_t a = 0x6DA1; a <= 0x714A; a++) records.push_back(pattern(a));
    struct Case {
        const char* what;
        uint8_t key;
        std::vector<std::pair<uint16_t, uint8_t>> vars;
        uint16_t row;
        uint8_t index;
    };
    const std::vector<Case> cases = {
        {"no key entry", 0x20, {{0xC6B3, 2}}, 0x6DA1, 0x20},
        {"last of row 0", 0x58, {}, 0x6DA1, 0x58},
        {"13 at level 2", 0x13, {{0xC6B3, 2}, {0xC6BF, 1}}, 0x7056, 1},
        {"13 at level 1", 0x13, {{0xC6B3, 1}, {0xC6BF, 4}}, 0x7033, 4},
        {"05 at level 0", 0x05, {{0xC6AC, 0}, {0xC6B3, 2}}, 0x7072, 0},
        {"19 by choice", 0x19, {{0xC6BE, 3}}, 0x7010, 3},
        {"01 by level", 0x01, {{0xC6A9, 2}}, 0x7087, 2},
        {"41 by value", 0x41, {{0xC6BC, 11}}, 0x70BF, 11},
        {"17", 0x17, {{0xC6B4, 1}}, 0x709C, 1},
        {"06", 0x06, {{0xC6B1, 2}}, 0x70AA, 2},
        {"4A", 0x4A, {{0xC6BD, 1}}, 0x7113, 1},
        {"08", 0x08, {{0xC6B2, 1}}, 0x7121, 1},
        {"0E", 0x0E, {{0xC6AF, 3}}, 0x712F, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.put_rom(0x3F, 0x6DA1, records);
        for (auto [address, value] : c.vars) m.write(address, {value});
        m.write(kRecord + 7, {0x5A});
        m.map_game_bank(0x02);
        m.regs(c.key, 0xAB, 0xCD, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run("func_16a5").ok);
        std::vector<uint8_t> want;
        for (int i = 0; i < 7; i++) want.push_back(pattern(uint16_t(c.row + 7 * c.index + i)));
        EXPECT_EQ(m.bytes(kRecord, 7), want);
        EXPECT_EQ(m.read(kRecord + 7), 0x5A);
        EXPECT_EQ(m.hl(), kRecord);
        EXPECT_EQ(m.bc(), 0xABCD);
        EXPECT_EQ(m.de(), 0x1234);
        EXPECT_EQ(m.mapped_bank(), 0x02);
        // The selection alone: D = index, E = row, BC kept.
        m.map_game_bank(0x3F);
        m.regs(c.key, 0xAB, 0xCD, 0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_3f_4731").ok);
        EXPECT_EQ(m.translated()->d, c.index);
        EXPECT_EQ(m.bc(), 0xABCD);
    }
}

// The key table and the row pointers byte for byte, the second 0x13 line
// and the word no key chooses among them.
TEST(DisplayRecords, TablesWhole) {
    const std::vector<uint8_t> keys = {
        0x19, 0xBE, 0x01, 0x05, 0xAC, 0x04, 0x01, 0xA9, 0x05, 0x41, 0xBC, 0x08, 0x0E, 0xAF, 0x0B, 0x13, 0xBF, 0x02,
        0x13, 0xBF, 0x03, 0x17, 0xB4, 0x06, 0x06, 0xB1, 0x07, 0x4A, 0xBD, 0x09, 0x08, 0xB2, 0x0A, 0x00, 0x00, 0x00,
    };
    const std::vector<uint16_t> rows = {0x6DA1, 0x7010, 0x7033, 0x7056, 0x7072, 0x7087, 0x709C,
                                        0x70AA, 0x70BF, 0x7113, 0x7121, 0x712F, 0x7079};
    Machine m;
    for (size_t i = 0; i < keys.size(); i++) EXPECT_EQ(m.rom(0x3F, uint16_t(0x6D63 + i)), keys[i]) << i;
    for (size_t r = 0; r < rows.size(); r++)
        EXPECT_EQ(m.rom(0x3F, uint16_t(0x6D87 + 2 * r)) | m.rom(0x3F, uint16_t(0x6D88 + 2 * r)) << 8, rows[r]) << r;
}
