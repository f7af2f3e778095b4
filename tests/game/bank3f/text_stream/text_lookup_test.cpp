// Text numbers into read positions and the start of a text with its
// prefixes; the stream reader across bank ends, the return stack and the
// follow-up rows. Texts and the index are brought by each scenario in the
// shapes the engine reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "bank3f_text_image.h"
#include "runtime/gb_context.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

constexpr uint16_t kTextEntry = 0xCBA2, kTextGroup = 0xCBA3, kBoxState = 0xCBA1, kChoice = 0xCBA5;
constexpr uint16_t kBoxPosition = 0xCBAC, kSelector = 0xCBAD, kBoxFlags = 0xCBAE, kVariant = 0xC62A;
constexpr uint16_t kSubstate = 0xD0C0, kEngineFlags = 0xD0C1, kLineEnd = 0xD0C2;
constexpr uint16_t kTextBank = 0xD0D4, kTextPointer = 0xD0D5, kIndexPointer = 0xD0F0, kStack = 0xD1C0;
constexpr uint16_t kIndex = 0x5C00, kGroupTable = 0x0400;

struct Position {
    uint8_t bank;
    uint16_t address;
    bool operator==(const Position&) const = default;
};

// Where an offset of the first region lands (variants all alike there).
Position first_region(uint32_t offset) {
    uint32_t linear = 0x1C * 0x4000 + 0x3382 + offset;
    return {uint8_t(linear / 0x4000), uint16_t(0x4000 + linear % 0x4000)};
}

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_wram_bank(7);
        map_game_bank(0x3F);
        put_wram(7, kIndexPointer, {0x00, 0x5C, 0x1C});
    }
    void number(uint8_t group, uint8_t entry) { write(kTextGroup, {group}); write(kTextEntry, {entry}); }
    // Every group's table at kGroupTable of the index; entry's offset word.
    void index_entry(uint8_t group, uint8_t entry, uint16_t offset, uint16_t index = kIndex) {
        put_rom(0x1C, uint16_t(index + 2 * group), {low(kGroupTable), high(kGroupTable)});
        put_rom(0x1C, uint16_t(index + kGroupTable + 2 * entry), {low(offset), high(offset)});
    }
    void text(const Position& p, const std::vector<uint8_t>& bytes) {
        Position at = p;
        for (uint8_t b : bytes) {
            put_rom(at.bank, at.address, {b});
            if (++at.address == 0x8000) { at.address = 0x4000; at.bank++; }
        }
    }
    Position read_position() const { return {wram(7, kTextBank, 1)[0], word16(kTextPointer)}; }
    uint16_t word16(uint16_t a) const { auto b = wram(7, a, 2); return uint16_t(b[0] | b[1] << 8); }
    uint8_t a() const { return translated()->a; }
    gbx::Result run(const char* routine) { return call(address(routine)); }
    static uint8_t low(uint16_t v) { return uint8_t(v); }
    static uint8_t high(uint16_t v) { return uint8_t(v >> 8); }
};

// The lookup by region table, variant and carry: group 0x2B still takes the
// first table, 0x2C the second; an offset that carries out of bit 15 lands
// four banks on. An index placed elsewhere has its group word on the next
// page, and the entry table is still counted from the index's start.
TEST(TextLookup, PositionOfATextNumber) {
    struct Case {
        uint8_t variant, group, entry;
        uint16_t offset;
        Position expected;
        uint16_t index = kIndex;
    };
    const std::vector<Case> cases = {
        {0, 0x04, 0x00, 0x0000, {0x1C, 0x7382}},
        {0, 0x2B, 0x01, 0x1000, {0x1D, 0x4382}},
        {4, 0x2B, 0x01, 0x5000, {0x1E, 0x4382}},
        {5, 0x10, 0x7F, 0xD000, {0x20, 0x4382}},
        {0, 0x2C, 0x00, 0x0000, {0x1F, 0x47BC}},
        {1, 0x63, 0xFF, 0x3844, {0x20, 0x4000}},
        {2, 0x2C, 0x00, 0x0000, {0x1F, 0x7382}},
        {1, 0x2C, 0x00, 0x0000, {0x1F, 0x47BC}},
        {3, 0x2C, 0x00, 0x0000, {0x1F, 0x7382}},
        {4, 0x2C, 0x00, 0x0000, {0x1F, 0x7382}},
        {5, 0x2C, 0x00, 0x0000, {0x1F, 0x7382}},
        {1, 0x00, 0x00, 0x0000, {0x1C, 0x7382}},
        {2, 0x01, 0x00, 0x0000, {0x1C, 0x7382}},
        {3, 0x02, 0x00, 0x0000, {0x1C, 0x7382}},
        {4, 0x03, 0x00, 0x0000, {0x1C, 0x7382}},
        {3, 0x40, 0x02, 0xCC7E, {0x23, 0x4000}},
        {0, 0x0A, 0x03, 0x0100, {0x1C, 0x7482}, 0x5DF0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << int(c.variant) << " group " << int(c.group));
        Machine m;
        m.write(kVariant, {c.variant});
        m.number(c.group, c.entry);
        m.put_wram(7, kIndexPointer, {Machine::low(c.index), Machine::high(c.index), 0x1C});
        m.index_entry(c.group, c.entry, c.offset, c.index);
        m.put_wram(7, kTextPointer, {0x34, 0x12});
        m.regs(0, 0, 0, 0xAB, 0xCD, 0, 0);
        ASSERT_TRUE(m.run("func_3f_4f88").ok);
        const Position& expected = c.expected;
        EXPECT_EQ(m.hl(), expected.address);
        EXPECT_EQ(m.a(), expected.bank);
        EXPECT_EQ(m.wram(7, kTextBank, 1)[0], expected.bank);
        EXPECT_EQ(m.bc(), c.offset);
        EXPECT_EQ(m.de(), 0xABCD);
        EXPECT_EQ(m.word16(kTextPointer), 0x1234);
        EXPECT_EQ(m.shadow_bank(), 0x3F);
        EXPECT_EQ(m.mapped_bank(), 0x3F);
    }
}

// A text's leading box position: taken, kept by the box's flag, or no
// position code at all (the 0C then stays the first byte, also across a
// bank end).
TEST(TextLookup, StartOverABoxPosition) {
    struct Case {
        uint16_t offset;
        std::vector<uint8_t> text;
        uint8_t flags, position_after;
        int skipped;
    };
    const std::vector<Case> cases = {
        {0x0010, {0x41, 0x21, 0x0C}, 0x00, 6, 0},
        {0x0010, {0x0C, 0x22, 0x41}, 0x00, 2, 2},
        {0x0010, {0x0C, 0x20, 0x41}, 0xF7, 0, 2},
        {0x0010, {0x0C, 0x22, 0x41}, 0x08, 6, 2},
        {0x0010, {0x0C, 0x24, 0x41}, 0x00, 6, 0},
        {0x0010, {0x0C, 0x1F, 0x41}, 0x00, 6, 0},
        {0x0C7D, {0x0C, 0x24, 0x41}, 0x00, 6, 0},
        {0x0C7D, {0x0C, 0x23, 0x41}, 0x00, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset << " second byte " << int(c.text[1]));
        Machine m;
        m.number(0x05, 0x09);
        m.index_entry(0x05, 0x09, c.offset);
        m.text(first_region(c.offset), c.text);
        m.write(kBoxFlags, {c.flags});
        m.write(kBoxPosition, {6});
        m.regs(0, 0, 0, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run("func_3f_5024").ok);
        Position expected = first_region(c.offset + c.skipped);
        EXPECT_EQ(m.read_position(), expected);
        EXPECT_EQ(m.hl(), expected.address);
        EXPECT_EQ(m.read(kBoxPosition), c.position_after);
        EXPECT_EQ(m.de(), 0x1234);
        EXPECT_EQ(m.shadow_bank(), 0x3F);
    }
}

// Selector prefixes resolved in one call, one leading to another: by the
// chosen option (row 0), then by the opener's selector (row 13).
TEST(TextLookup, SelectorPrefixesInOneCall) {
    Machine m;
    m.number(0x07, 0x00);
    m.index_entry(0x07, 0x00, 0x0100);
    m.index_entry(0x07, 0x03, 0x0200);
    m.index_entry(0x07, 0x06, 0x0300);
    m.text(first_region(0x0100), {0x08, 0x00});
    m.text(first_region(0x0200), {0x08, 0x0D});
    m.text(first_region(0x0300), {0x41, 0x42});
    m.put_rom(0x3F, 0x599E, {0x04, 0x05, 0x06, 0x07}); // row 13's entries
    m.write(kChoice, {1});
    m.write(kSelector, {2});
    m.write(kBoxState, {0x05});
    m.regs(0, 0, 0, 0x56, 0x78, 0, 0);
    ASSERT_TRUE(m.run("func_3f_5024").ok);
    EXPECT_EQ(m.read(kTextEntry), 0x06);
    EXPECT_EQ(m.read_position(), first_region(0x0300));
    EXPECT_EQ(m.de(), 0x5678);
    EXPECT_EQ(m.read(kBoxState), 0x05);
}

// A selector without a follow-up: no text, the engine goes to its closing
// step without waiting, and no read position is stored.
TEST(TextLookup, SelectorWithoutFollowUpClosesTheBox) {
    Machine m;
    m.number(0x07, 0x02);
    m.index_entry(0x07, 0x02, 0x0040);
    m.text(first_region(0x0040), {0x08, 0x0C});
    m.write(kChoice, {1});
    m.write(kBoxState, {0x05});
    m.put_wram(7, kSubstate, {0x03, 0x41, 0x01});
    m.put_wram(7, kTextPointer, {0x34, 0x12});
    m.regs(0, 0, 0, 0x9A, 0xBC, 0, 0);
    ASSERT_TRUE(m.run("func_3f_5024").ok);
    EXPECT_EQ(m.read(kBoxState), 0x00);
    EXPECT_EQ(m.wram(7, kSubstate, 3), (std::vector<uint8_t>{0x0F, 0x49, 0x00}));
    EXPECT_EQ(m.word16(kTextPointer), 0x1234);
    EXPECT_EQ(m.read(kTextEntry), 0x02);
    EXPECT_EQ(m.de(), 0x9ABC);
    // A reader that goes on at HL (a measure through code 07) meets the
    // line end just cleared.
    EXPECT_EQ(m.hl(), kLineEnd);
}

// Where each variant's index lies, as the box set-up copies it: 1C:5C00 for
// all six.
TEST(TextLookup, IndexPointerTable) {
    Machine m;
    std::vector<uint8_t> table;
    for (int variant = 0; variant < 6; variant++) table.insert(table.end(), {0x00, 0x5C, 0x1C});
    EXPECT_EQ(m.bytes(0x5012, table.size()), table);
}

// The reader and the step: the byte, then the next address; only 7FFF
// moves to the next bank, and the step keeps A.
TEST(TextStream, ReadAndStepAcrossBankEnds) {
    struct Case {
        uint16_t from, to;
        uint8_t bank_after;
    };
    for (const Case& c : std::vector<Case>{{0x4000, 0x4001, 0x1C}, {0x40FF, 0x4100, 0x1C}, {0x7FFF, 0x4000, 0x1D}}) {
        SCOPED_TRACE(c.from);
        Machine m;
        m.put_wram(7, kTextBank, {0x1C});
        m.put_rom(0x1C, c.from, {0x9C});
        m.put_rom(0x1D, c.from, {0x11});
        m.regs(0x00, 0x12, 0x34, 0x56, 0x78, uint8_t(c.from >> 8), uint8_t(c.from));
        ASSERT_TRUE(m.run("func_3f_56fe").ok);
        EXPECT_EQ(m.a(), 0x9C);
        EXPECT_EQ(m.hl(), c.to);
        EXPECT_EQ(m.wram(7, kTextBank, 1)[0], c.bank_after);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.shadow_bank(), 0x3F);

        Machine s;
        s.put_wram(7, kTextBank, {0x1C});
        s.regs(0x0E, 0x12, 0x34, 0x56, 0x78, uint8_t(c.from >> 8), uint8_t(c.from));
        ASSERT_TRUE(s.run("func_3f_5701").ok);
        EXPECT_EQ(s.a(), 0x0E);
        EXPECT_EQ(s.hl(), c.to);
        EXPECT_EQ(s.wram(7, kTextBank, 1)[0], c.bank_after);
        EXPECT_EQ(s.bc(), 0x1234);
        EXPECT_EQ(s.de(), 0x5678);
    }
}

// Nine pushes keep the last eight; eight pops give them back newest first,
// and the ninth finds the stack empty.
TEST(TextStream, ReturnStackOfEight) {
    Machine m;
    m.put_wram(7, kStack + 32, std::vector<uint8_t>(16, 0x5A));
    for (int i = 1; i <= 9; i++) {
        m.put_wram(7, kTextBank, {uint8_t(0x1C + i)});
        m.write(kTextGroup, {uint8_t(0x60 + i)});
        m.regs(0xEE, 0x12, 0x34, 0x56, 0x78, uint8_t(0x40 + i), uint8_t(0x10 * i));
        ASSERT_TRUE(m.run("func_3f_56ae").ok);
        EXPECT_EQ(m.hl(), uint16_t((0x40 + i) << 8 | (0x10 * i)));
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
    }
    std::vector<uint8_t> stack;
    for (int i = 9; i >= 2; i--)
        for (uint8_t b : {uint8_t(0x1C + i), uint8_t(0x10 * i), uint8_t(0x40 + i), uint8_t(0x60 + i)}) stack.push_back(b);
    EXPECT_EQ(m.wram(7, kStack, 32), stack);
    for (int i = 9; i >= 1; i--) {
        SCOPED_TRACE(i);
        m.regs(0xEE, 0x12, 0x34, 0x56, 0x78, 0xFF, 0xFF);
        ASSERT_TRUE(m.run("func_3f_56d3").ok);
        uint16_t address = i >= 2 ? uint16_t((0x40 + i) << 8 | (0x10 * i)) : 0;
        EXPECT_EQ(m.hl(), address);
        EXPECT_EQ(m.word16(kTextPointer), address);
        EXPECT_EQ(m.wram(7, kTextBank, 1)[0], i >= 2 ? 0x1C + i : 0);
        EXPECT_EQ(m.read(kTextGroup), i >= 2 ? 0x60 + i : 0);
        EXPECT_EQ(m.a(), 0);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.wram(7, kStack + 28, 4), std::vector<uint8_t>(4, 0));
    }
    EXPECT_EQ(m.wram(7, kStack, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(m.wram(7, kStack + 32, 16), std::vector<uint8_t>(16, 0x5A));
}

// The follow-up rows by the chosen option, and the row byte read from the
// stream at text_pointer, which stays while text_bank moves on past 7FFF.
TEST(TextStream, FollowUpRows) {
    struct Case {
        uint8_t row, choice, entry;
        uint16_t at;
    };
    for (const Case& c : std::vector<Case>{{0, 0, 0x02, 0x596A}, {0, 1, 0x03, 0x596B}, {12, 1, 0xFF, 0x599B}}) {
        SCOPED_TRACE(int(c.row));
        Machine m;
        m.write(kChoice, {c.choice});
        m.regs(c.row, 0, 0, 0x12, 0x34, 0, 0);
        ASSERT_TRUE(m.run("func_3f_5334").ok);
        EXPECT_EQ(m.a(), c.entry);
        EXPECT_EQ(m.hl(), c.at);
        EXPECT_EQ(m.bc(), kChoice);
        EXPECT_EQ(m.de(), 0x1234);
    }
    for (uint8_t value : {0, 3}) {
        Machine r;
        r.write(kSelector, {value});
        r.regs(15, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(r.run("func_3f_5334").ok);
        EXPECT_EQ(r.a(), 0xFF) << int(value);
    }
    Machine m;
    m.put_rom(0x1C, 0x7FFF, {0x0C});
    m.put_wram(7, kTextBank, {0x1C});
    m.put_wram(7, kTextPointer, {0xFF, 0x7F});
    m.write(kChoice, {1});
    m.regs(0, 0, 0, 0x12, 0x34, 0xD0, 0x00);
    ASSERT_TRUE(m.run("func_3f_532c").ok);
    EXPECT_EQ(m.a(), 0xFF);
    EXPECT_EQ(m.wram(7, kTextBank, 1)[0], 0x1D);
    EXPECT_EQ(m.word16(kTextPointer), 0x7FFF);
    EXPECT_EQ(m.de(), 0x1234);
}

// Every row of the table: the selector it reads and where its entries
// begin (the entries themselves are brought here, except row 16's, which
// run on into the code behind it).
TEST(TextStream, EveryFollowUpRow) {
    for (uint8_t row = 0; row < 18; row++) {
        SCOPED_TRACE(int(row));
        Machine m;
        uint16_t at = row < 13 ? uint16_t(0x5968 + 4 * row) : std::vector<uint16_t>{0x599C, 0x59A2, 0x59A8, 0x59AE, 0x59B1}[row - 13];
        uint16_t selector = row < 13 ? kChoice : row == 16 ? 0x02A5 : kSelector;
        if (row == 17) m.put_rom(0x3F, at, {uint8_t(kSelector), uint8_t(kSelector >> 8)});
        uint8_t value = 1;
        if (row == 16) value = m.read(0x02A5);
        else m.write(selector, {value});
        m.put_rom(0x3F, uint16_t(at + 2 + value), {uint8_t(0x70 + row)});
        m.regs(row, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_3f_5334").ok);
        EXPECT_EQ(m.a(), 0x70 + row);
        EXPECT_EQ(m.bc(), selector);
    }
}

} // namespace
