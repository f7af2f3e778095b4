// The choice cursor over the options' marker cells: drawn, erased, moved by
// the d-pad and sent to the last option by B.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/bank3f/text_codes/text_codes_machine.h"

namespace {

using namespace text_codes;

constexpr uint16_t kJoypadPressed = 0xC482, kColumn = 0xD0CC, kTiles = 0xD000;
// This kIndex hides text_codes::kIndex (0x5C00): the using-directive's names are found as if in
// the global scope, so the nearer one wins. The base class still uses its own. The choice list at
// D0E0 has eight bytes, so an eighth marker lies right before the index.
constexpr uint16_t kIndex = 0xD0E8, kSaved = 0xD0E9;

struct Choice : Machine {
    // Markers (ending with a zero unless all eight), the cursor at `index`.
    Choice(std::vector<uint8_t> markers, uint8_t index, uint8_t column = 0) {
        // Zeros pad the list to eight, and the first zero ends it. With eight markers there is
        // none, so the routines must stop by count.
        markers.resize(8, 0);
        set7(kChoices, markers);
        // The second byte also clears kSaved at D0E9, so no marker counts as kept until a draw.
        set7(kIndex, {index, 0x00});
        set7(kColumn, {column});
        // FFB3 is the low byte of the next free slot in page C0. A sound stored at C0A0 moves it
        // to 0xA1, and sounds() returns the difference from 0xA0.
        write(0xFFB3, {0xA0});
        write(0xFFB5, {0x00});
        std::vector<uint8_t> rows(0xA0, 0x02);
        set7(kTiles, rows);
    }
    gbx::Result run(const std::string& routine, uint8_t a = 0) {
        // D enters as 0xD0, the high byte of the window's tiles. Z enters clear, so a set Z
        // afterwards comes from the routine.
        regs(a, 0, 0, 0xD0, 0, 0, 0);
        flags(false, false, false, false);
        return call(address(routine));
    }
    bool z() const { return translated()->f_z; }
    uint8_t index() const { return w7(kIndex); }
    size_t sounds() const { return hram(0xFFB3) - 0xA0; }
    // The cell of a marker, as the window has it.
    static uint16_t cell(uint8_t marker, uint8_t column) {
        // Bit 5 picks row 3 over row 1, and bits 1-4 hold twice the column. Marker 0x6D at view
        // column 0 gives 0x60 + 2 + 6, cell D068. The mask keeps the column within its row: 0x61
        // at 0x1E gives 0x20, which wraps to 0, cell D060.
        return uint16_t(kTiles + ((marker & 0x20) ? 0x60 : 0x20) + ((column + 2 + (marker & 0x1E) / 2) & 0x1F));
    }
};

// Drawing covers the marker's cell with tile 4 and keeps the marker;
// erasing puts it back from the kept marker, after the index moved too.
TEST(TextChoiceCursor, DrawAndErase) {
    struct Case {
        uint8_t marker, column;
    } cases[] = {{0x43, 0}, {0x6D, 0}, {0x7F, 0x10}, {0x5F, 0x12}, {0x61, 0x1E}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marker * 256 + c.column);
        Choice m({0x41, c.marker}, 1, c.column);
        m.set7(Choice::cell(c.marker, c.column), {c.marker});
        m.watch("func_3f_51a2");
        ASSERT_TRUE(m.run("func_3f_568b").ok);
        EXPECT_EQ(m.w7(Choice::cell(c.marker, c.column)), 0x04);
        EXPECT_EQ(m.w7(kSaved), c.marker);
        EXPECT_EQ(m.calls_of("func_3f_51a2").size(), 1u);
        std::vector<uint8_t> window = m.wram(7, kTiles, 0xA0);
        int changed = 0;
        for (uint8_t t : window) changed += t == 0x04;
        // Just one cell in the five rows may hold tile 4, so a stray write elsewhere fails too.
        EXPECT_EQ(changed, 1);

        // Only the index byte is written, so kSaved survives. Erasing through the list would now
        // pick marker 0x41 and its cell.
        m.set7(kIndex, {0});
        ASSERT_TRUE(m.run("func_3f_5610").ok);
        EXPECT_EQ(m.w7(Choice::cell(c.marker, c.column)), c.marker);
    }
}

// Moves by the d-pad, the highest direction bit winning.
TEST(TextChoiceCursor, Moves) {
    struct Case {
        const char* what;
        std::vector<uint8_t> markers;
        // Pressed bits: 0x10 right, 0x20 left, 0x40 up, 0x80 down. Right and left step through the
        // list order and wrap; up and down search by column. From 0x4B (column 5), down takes 0x6D
        // (column 6) over 0x63 (column 1).
        uint8_t from, pressed, to;
    } cases[] = {
        {"down to the same column", {0x43, 0x4B, 0x63, 0x6D}, 0, 0x80, 2},
        {"down to the nearest", {0x43, 0x4B, 0x63, 0x6D}, 1, 0x80, 3},
        {"up from the lower line", {0x43, 0x4B, 0x63, 0x6D}, 3, 0x40, 1},
        {"up to a far option of the same line", {0x63, 0x79}, 0, 0x40, 1},
        {"up with no option in reach", {0x61, 0x65}, 0, 0x40, 0},
        {"down with no option in reach", {0x61, 0x65}, 1, 0x80, 1},
        {"the first of two equally near", {0x61, 0x45, 0x41}, 0, 0x40, 2},
        {"the first of two equally near, right then left", {0x45, 0x67, 0x63}, 0, 0x80, 1},
        {"the first of two equally near, left then right", {0x65, 0x47, 0x43}, 0, 0x40, 1},
        {"down to the first option", {0x63, 0x43}, 1, 0x80, 0},
        {"eight columns on the same line: out of reach", {0x61, 0x71}, 0, 0x40, 0},
        {"the list ends at its first free byte", {0x61, 0x65, 0x00, 0x41}, 0, 0x40, 0},
        {"right", {0x61, 0x65}, 0, 0x10, 1},
        {"right on the upper line", {0x41, 0x43}, 0, 0x10, 1},
        {"left on the upper line, past the lower", {0x61, 0x41, 0x43}, 2, 0x20, 1},
        {"right from the last wraps", {0x61, 0x65, 0x69}, 2, 0x10, 0},
        {"right from the eighth wraps", {0x41, 0x43, 0x45, 0x47, 0x49, 0x4B, 0x4D, 0x4F}, 7, 0x10, 0},
        {"left", {0x61, 0x65, 0x69}, 2, 0x20, 1},
        {"left from the first to the last", {0x61, 0x65, 0x69}, 0, 0x20, 2},
        {"right and down: down", {0x43, 0x4B, 0x63, 0x6D}, 0, 0x90, 2},
        {"left and up: up", {0x43, 0x4B, 0x63, 0x6D}, 3, 0x60, 1},
        {"right and left: left", {0x61, 0x65, 0x69}, 1, 0x30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Choice m(c.markers, c.from);
        uint8_t cur = c.markers[c.from];
        // Only the current marker is put in the window. The target's cell still holds 0x02, so the
        // kSaved expected below has to come from the list.
        m.set7(Choice::cell(cur, 0), {cur});
        // The draw fills kSaved, which the move then puts back in the old cell.
        ASSERT_TRUE(m.run("func_3f_568b").ok);
        // The A bit is set as well and must not stop the move.
        m.write(kJoypadPressed, {uint8_t(c.pressed | 0x01)});
        m.watch("func_3f_51a2");
        ASSERT_TRUE(m.run("func_3f_5640").ok);
        EXPECT_EQ(m.index(), c.to);
        // One sound and one upload are expected even where the cursor stays put.
        EXPECT_EQ(m.sounds(), 1u);
        EXPECT_EQ(m.read(0xC0A0), 0x84);
        EXPECT_EQ(m.calls_of("func_3f_51a2").size(), 1u);
        uint8_t now = c.markers[c.to];
        EXPECT_EQ(m.w7(kSaved), now);
        EXPECT_EQ(m.w7(Choice::cell(now, 0)), 0x04);
        // When the cursor stays, its cell is covered again by tile 4, so there is no restored
        // marker to check.
        if (now != cur) { EXPECT_EQ(m.w7(Choice::cell(cur, 0)), cur); }
    }
}

// Without a direction (A, B, Start, Select) nothing changes.
TEST(TextChoiceCursor, NoDirection) {
    Choice m({0x61, 0x65}, 1);
    m.write(kJoypadPressed, {0x0F});
    m.watch("func_3f_51a2");
    ASSERT_TRUE(m.run("func_3f_5640").ok);
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.index(), 1);
    EXPECT_EQ(m.sounds(), 0u);
    EXPECT_TRUE(m.calls_of("func_3f_51a2").empty());
    // Nothing was drawn beforehand, so any draw or erase would show against the 0x02 fill.
    EXPECT_EQ(m.wram(7, kTiles, 0xA0), std::vector<uint8_t>(0xA0, 0x02));
}

// B (also with A) sends the cursor to the last option; A alone answers Z.
TEST(TextChoiceCursor, ButtonB) {
    for (uint8_t a : {uint8_t(0x02), uint8_t(0x03)}) {
        Choice m({0x61, 0x65, 0x69}, 0);
        m.set7(Choice::cell(0x61, 0), {0x61});
        ASSERT_TRUE(m.run("func_3f_568b").ok);
        m.watch("func_3f_51a2");
        // The buttons come in register A here, not from kJoypadPressed.
        ASSERT_TRUE(m.run("func_3f_5691", a).ok);
        EXPECT_FALSE(m.z());
        EXPECT_EQ(m.index(), 2);
        EXPECT_EQ(m.w7(Choice::cell(0x69, 0)), 0x04);
        EXPECT_EQ(m.w7(Choice::cell(0x61, 0)), 0x61);
        EXPECT_EQ(m.sounds(), 1u);
        EXPECT_EQ(m.read(0xC0A0), 0x84);
        EXPECT_EQ(m.calls_of("func_3f_51a2").size(), 1u);
    }
    // The cursor starts on the middle option, so a jump to the last would change the index to 2.
    Choice m({0x61, 0x65, 0x69}, 1);
    ASSERT_TRUE(m.run("func_3f_5691", 0x01).ok);
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.index(), 1);
    EXPECT_EQ(m.sounds(), 0u);
}

} // namespace
