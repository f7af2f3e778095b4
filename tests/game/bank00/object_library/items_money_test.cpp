// Money against the fixed BCD amounts, the one-byte BCD countdowns with
// their status-bar refresh, and the random parameter of item 0x2D.
#include "library.h"

#include <algorithm>

namespace {

using lib::Bytes;
using lib::Machine;

const uint16_t kAmounts[21] = {0x0000, 0x0001, 0x0002, 0x0005, 0x0010, 0x0020, 0x0040,
                               0x0030, 0x0060, 0x0070, 0x0025, 0x0050, 0x0100, 0x0200,
                               0x0400, 0x0150, 0x0300, 0x0500, 0x0900, 0x0080, 0x0999};

TEST(ItemsMoney, AmountTableFromIndexUp) {
    for (int index = 0; index < 256; index++) {
        SCOPED_TRACE(index);
        Machine m;
        m.regs(uint8_t(index), 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        ASSERT_TRUE(m.run(0x175A));
        const uint16_t want = kAmounts[index < 0x14 ? index : 0x14];
        EXPECT_EQ(m.cpu().bc, want);
        EXPECT_EQ(m.cpu().a, uint8_t(want));
        EXPECT_EQ(m.cpu().de, 0x5678);
        EXPECT_EQ(m.cpu().hl, 0x9ABC);
        if (index == 0x30) break; // beyond, every index is 0x14's
    }
}

// A = 1 (NZ) when the value is below the amount, else 0 (Z); BC = the
// amount, HL = the value; money (0x1739) and the second amount (0x1734).
TEST(ItemsMoney, AmountComparisons) {
    struct Case {
        uint16_t value;
        uint8_t index;
        bool lower;
    } cases[] = {
        {0x0150, 0x0F, false}, // 150 against 150
        {0x0150, 0x0E, true},  // against 400
        {0x0150, 0x30, true},  // against 999
        {0x0999, 0x30, false},
        {0x0031, 0x07, false}, // 31 against 30, the table's seventh
        {0x0031, 0x06, true},  // against 40
        {0x0000, 0x00, false},
        {0x1000, 0x12, false}, // above every amount
    };
    for (const Case& k : cases) {
        for (uint16_t entry : {0x1734, 0x1739}) {
            SCOPED_TRACE(testing::Message() << std::hex << k.value << " index " << int(k.index) << " entry " << entry);
            Machine m;
            const uint16_t at = entry == 0x1739 ? 0xC6A5 : 0xC6A7;
            const uint16_t other = entry == 0x1739 ? 0xC6A7 : 0xC6A5;
            m.ram(at, {uint8_t(k.value), uint8_t(k.value >> 8)});
            m.ram(other, {0x99, 0x99}); // would be at least every amount
            m.regs(k.index, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.cpu().a, k.lower ? 1 : 0);
            EXPECT_EQ(m.zf(), !k.lower);
            EXPECT_EQ(m.cpu().bc, kAmounts[k.index < 0x14 ? k.index : 0x14]);
            EXPECT_EQ(m.cpu().hl, k.value);
            EXPECT_EQ(m.word(at), k.value);
        }
    }
}

// A count at 0 stays and asks for nothing (Z); any other goes down by one
// in BCD, asks for the status-bar refresh (bit 1) and returns NZ.
TEST(ItemsMoney, CountDowns) {
    struct Counter {
        uint16_t entry;
        uint8_t a;
        uint16_t count;
    } counters[] = {
        {0x17A1, 0x00, 0xC6AA}, {0x179C, 0x00, 0xC6AD}, {0x1794, 0x00, 0xC6B5},
        {0x1794, 0x04, 0xC6B9}, {0x1794, 0x0A, 0xC6B7}, // selector AND 7
    };
    // 0x56: the new count is the complement of the low byte of item_03_count's address.
    const uint8_t counts[][2] = {{0x10, 0x09}, {0x01, 0x00}, {0x99, 0x98}, {0x00, 0x00}, {0x56, 0x55}};
    for (const Counter& k : counters) {
        for (const auto& c : counts) {
            SCOPED_TRACE(testing::Message() << std::hex << k.entry << " count " << int(c[0]));
            Machine m;
            m.ram(0xC6A8, Bytes(0x18, 0x55));
            m.ram(k.count, {c[0]});
            m.ram(0xCBEA, {0x01});
            m.regs(k.a, 0xFF, 0x34, 0x56, 0x78, 0x9A, 0xBC); // B = 0xFF: Z must not come from B
            ASSERT_TRUE(m.run(k.entry));
            EXPECT_EQ(m.byte(k.count), c[1]);
            for (uint16_t a = 0xC6A8; a < 0xC6C0; a++) {
                if (a != k.count) {
                    EXPECT_EQ(m.byte(a), 0x55) << std::hex << a;
                }
            }
            EXPECT_EQ(m.byte(0xCBEA), c[0] ? 0x03 : 0x01);
            EXPECT_EQ(m.zf(), c[0] == 0);
            EXPECT_EQ(m.cpu().hl, k.count);
            EXPECT_EQ(m.cpu().de, 0x5678);
        }
    }
    // The refresh request alone keeps every register and flag.
    Machine m;
    m.ram(0xCBEA, {0x80});
    m.regs(0x77, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
    m.flags(true, false, true, true);
    ASSERT_TRUE(m.run(0x17B1));
    EXPECT_EQ(m.byte(0xCBEA), 0x82);
    EXPECT_EQ(m.cpu().a, 0x77);
    EXPECT_EQ(m.cpu().hl, 0x9ABC);
    EXPECT_TRUE(m.zf() && m.cpu().f_h && m.cf() && !m.cpu().f_n);
}

// The random parameter of item 0x2D: one of the eight bytes of lists 0-3,
// one of the first two of list 4, read in bank 0x3F.
TEST(ItemsMoney, RandomParameter) {
    for (uint8_t list = 0; list < 5; list++) {
        SCOPED_TRACE(int(list));
        Machine m;
        Bytes pointers, lists;
        for (int n = 0; n < 5; n++) {
            const uint16_t at = uint16_t(0x47BB + 8 * n);
            pointers.insert(pointers.end(), {uint8_t(at), uint8_t(at >> 8)});
            for (int i = 0; i < 8; i++) lists.push_back(uint8_t(n << 4 | i));
        }
        m.put_rom(0x3F, 0x47B1, pointers);
        m.put_rom(0x3F, 0x47BB, lists);
        m.put_rom(lib::kCallerBank, 0x47B1, Bytes(0x32, 0xEE));
        m.write(0xFF94, {0x5B, 0x13}); // rng_state
        m.write(0xFF96, {0x01});       // hardware_type
        m.write(0xFF98, {0x02});       // save_slot
        m.watch("func_041a");
        std::vector<bool> seen(8);
        for (int run = 0; run < 40; run++) {
            m.regs(0x77, 0x12, list, 0x56, 0x78, 0x9A, 0xBC);
            ASSERT_TRUE(m.run(0x17B9));
            const uint8_t c = m.cpu().c;
            ASSERT_EQ(c >> 4, list) << "from the list asked for";
            seen[c & 7] = true;
            EXPECT_EQ(m.cpu().a, 0x2D);
            EXPECT_EQ(m.cpu().b, 0);
            EXPECT_EQ(m.cpu().de, 0x5678);
            EXPECT_TRUE(m.caller_bank_back());
        }
        for (const lib::Call& c : m.calls_of("func_041a")) EXPECT_EQ(c.shadow, 0x3F) << "bank 0x3F, shadow too";
        EXPECT_EQ(m.hram(0xFF96), 0x01) << "the bytes beside the shadow";
        EXPECT_EQ(m.hram(0xFF98), 0x02);
        const int kinds = int(std::count(seen.begin(), seen.end(), true));
        if (list == 4) {
            EXPECT_LE(kinds, 2) << "list 4 has two entries";
            EXPECT_FALSE(seen[2] || seen[3] || seen[4] || seen[5] || seen[6] || seen[7]);
        } else {
            EXPECT_GT(kinds, 2) << "all eight bytes can come";
        }
    }
}

} // namespace
