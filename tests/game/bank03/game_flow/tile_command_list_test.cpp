// The tile-change lists of bank 0x14: a step runs commands until a wait or
// a sound pauses it (the position kept in script_pointer) or the end byte
// finishes it; the cell commands change cells through the ring or draw
// combined cells.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kStep = 0x3D5B;
constexpr uint8_t kPage = 0xD5;
constexpr uint16_t kList = 0x4E12;

// The record on page D5 at the list's start, with the maps and the ring
// the cell commands change.
Machine& start(Machine& m) {
    m.put_wram(1, uint16_t(kPage << 8 | 0x58), {uint8_t(kList), uint8_t(kList >> 8)});
    m.write(0xFFB2, {0xA0, 0xA0});
    m.write(0xCCF5, {0, 0});
    m.put_wram(3, 0xDB00, V(0x100, 0x0C));
    m.write(0xCF00, V(0xB0, 0x33));
    m.map_game_bank(0x09);
    m.regs(0, 0, 0, kPage, 0, 0, 0);
    m.flags(false, false, false, true);
    return m;
}

Machine& list(Machine& m, const V& bytes) {
    m.put_rom(0x14, kList, bytes);
    return start(m);
}

uint16_t pointer(const Machine& m) { return m.word(uint16_t(kPage << 8 | 0x58)); }

void expect_bank_back(const Machine& m) {
    EXPECT_EQ(m.shadow_bank(), 0x09);
    EXPECT_EQ(m.mapped_bank(), 0x09);
    EXPECT_EQ(m.t()->d, kPage);
}

TEST(TileCommandList, EndByteFinishesAtOnce) {
    Machine m;
    list(m, {0x00});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_TRUE(m.t()->f_c);
    EXPECT_EQ(m.t()->a, 0x09) << "the caller's bank";
    EXPECT_EQ(pointer(m), kList) << "left where it was";
    expect_bank_back(m);
}

TEST(TileCommandList, CellThenWaitPausesAfterTheWait) {
    Machine m;
    list(m, {0x03, 0x62, 0x45, 0x01, 0x14, 0x00});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_TRUE(m.t()->f_z);
    EXPECT_EQ(m.t()->a, 0);
    EXPECT_EQ(m.read(0xCF62), 0x45) << "the cell changed in the same step";
    EXPECT_EQ(m.read(0xCE62), 0x0C);
    EXPECT_EQ(m.wram(2, 0xDAC2, 2), (V{0x45, 0x62}));
    EXPECT_EQ(m.read(uint16_t(kPage << 8 | 0x46)), 0x14) << "counter";
    EXPECT_EQ(pointer(m), kList + 5);
    expect_bank_back(m);
    ASSERT_TRUE(m.run(kStep));
    EXPECT_TRUE(m.t()->f_c) << "the next step finds the end";
}

// The wait after the row shows where the row left HL.
TEST(TileCommandList, RowOfCellsGoesThroughTheRing) {
    Machine m;
    list(m, {0x05, 0x03, 0x04, 0xFE, 0x01, 0x21, 0x00});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_EQ(m.read(uint16_t(kPage << 8 | 0x46)), 0x21) << "counter";
    EXPECT_EQ(pointer(m), kList + 6);
    EXPECT_EQ(m.bytes(0xCF03, 5), (V{0x33, 0xFE, 0xFE, 0xFE, 0x33}));
    EXPECT_EQ(m.bytes(0xCCF5, 2), (V{0, 3})) << "three ring entries";
    EXPECT_EQ(m.wram(2, 0xDAC2, 6), (V{0xFE, 0x04, 0xFE, 0x05, 0xFE, 0x06}));
    EXPECT_EQ(m.calls_of("func_140a").size(), 3u);
}

// Combined cells: one of each operand, and a row drawn over the cells'
// current tiles; neither changes the maps. The single cell's mode (2, left
// in C) differs from the row's count, and the row's mode from 0; the wait
// after them shows where they left HL.
TEST(TileCommandList, CombinedCellsDrawOverTheCurrentTiles) {
    Machine m;
    list(m, {0x04, 0x43, 0xFD, 0x2D, 0x02, 0x07, 0x03, 0x14, 0xFE, 0x01, 0x01, 0x22, 0x00});
    m.write(0xCF14, {0x71, 0x72, 0x73});
    m.watch("func_08_57db"); // the list test that follows the row's last RET
    ASSERT_TRUE(m.run(kStep));
    EXPECT_TRUE(m.calls_of("func_08_57db").empty());
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_EQ(m.read(uint16_t(kPage << 8 | 0x46)), 0x22) << "counter";
    EXPECT_EQ(pointer(m), kList + 12);
    const std::vector<gbx::Call> cells = m.calls_of("func_04_6ba6");
    ASSERT_EQ(cells.size(), 4u);
    struct Expected {
        uint8_t cell, base, overlay, mode;
    } expected[] = {{0x43, 0xFD, 0x2D, 2}, {0x14, 0x71, 0xFE, 1}, {0x15, 0x72, 0xFE, 1}, {0x16, 0x73, 0xFE, 1}};
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(cells[i].high(0xFF8C), expected[i].cell) << i;
        EXPECT_EQ(cells[i].high(0xFF8F), expected[i].base) << i;
        EXPECT_EQ(cells[i].high(0xFF8E), expected[i].overlay) << i;
        EXPECT_EQ(cells[i].a, expected[i].mode) << i;
        EXPECT_EQ(cells[i].rom_bank, 0x04);
    }
    EXPECT_EQ(m.bytes(0xCF14, 3), (V{0x71, 0x72, 0x73}));
    EXPECT_EQ(m.bytes(0xCCF5, 2), (V{0, 0})) << "no ring entry";
    expect_bank_back(m);
}

// A sound pauses too: the tile commands after it run in the next step.
TEST(TileCommandList, SoundPausesBeforeTheNextCommands) {
    Machine m;
    list(m, {0x02, 0x70, 0x03, 0x10, 0x20, 0x00});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_EQ(m.read(0xC0A0), 0x70);
    EXPECT_EQ(m.read(0xCF10), 0x33);
    EXPECT_EQ(pointer(m), kList + 2);
    ASSERT_TRUE(m.run(kStep));
    EXPECT_TRUE(m.t()->f_c);
    EXPECT_EQ(m.read(0xCF10), 0x20);
    EXPECT_EQ(pointer(m), kList + 2) << "the end keeps the last pause's position";
}

// The image's own list at 4E12, the struck toggle's scene, step by step: a
// wait; a sound; the four cells half drawn, then a wait; a sound; the four
// cells set, then a wait; the last sound; the end.
TEST(TileCommandList, TheImagesListOfTheTogglesScene) {
    struct Step {
        int sound;          // queued, or -1
        uint8_t wait;       // the counter set, or 0
        uint16_t pointer;   // after the step
    } steps[] = {{-1, 0x28, 0x4E14}, {0x70, 0, 0x4E16}, {-1, 0x28, 0x4E2C}, {0x70, 0, 0x4E2E},
                 {-1, 0x28, 0x4E3C}, {0x4D, 0, 0x4E3E}};
    Machine m;
    start(m);
    m.watch("func_0c74");
    for (size_t i = 0; i < std::size(steps); i++) {
        SCOPED_TRACE(i);
        m.put_wram(1, uint16_t(kPage << 8 | 0x46), {0});
        ASSERT_TRUE(m.run(kStep));
        EXPECT_FALSE(m.t()->f_c);
        const std::vector<gbx::Call> sounds = m.calls_of("func_0c74");
        ASSERT_EQ(sounds.size(), steps[i].sound < 0 ? 0u : 1u);
        if (steps[i].sound >= 0) {
            EXPECT_EQ(sounds[0].a, steps[i].sound);
        }
        EXPECT_EQ(m.read(uint16_t(kPage << 8 | 0x46)), steps[i].wait) << "counter";
        EXPECT_EQ(pointer(m), steps[i].pointer);
        const std::vector<gbx::Call> cells = m.calls_of("func_04_6ba6");
        if (i == 2) {
            struct Expected {
                uint8_t cell, base, overlay, mode;
            } expected[] = {{0x43, 0xFD, 0x2D, 3}, {0x44, 0xFD, 0x2D, 1}, {0x53, 0xFD, 0x2E, 3}, {0x54, 0xFD, 0x2E, 1}};
            ASSERT_EQ(cells.size(), 4u);
            for (size_t c = 0; c < 4; c++) {
                EXPECT_EQ(cells[c].high(0xFF8C), expected[c].cell) << c;
                EXPECT_EQ(cells[c].high(0xFF8F), expected[c].base) << c;
                EXPECT_EQ(cells[c].high(0xFF8E), expected[c].overlay) << c;
                EXPECT_EQ(cells[c].a, expected[c].mode) << c;
            }
            EXPECT_EQ(m.bytes(0xCCF5, 2), (V{0, 0})) << "a picture only";
        } else {
            EXPECT_TRUE(cells.empty());
        }
        if (i == 4) {
            EXPECT_EQ(m.bytes(0xCF43, 2), (V{0x2D, 0x2D}));
            EXPECT_EQ(m.bytes(0xCF53, 2), (V{0x2E, 0x2E}));
            EXPECT_EQ(m.bytes(0xCCF5, 2), (V{0, 4}));
            EXPECT_EQ(m.wram(2, 0xDAC2, 8), (V{0x2D, 0x43, 0x2D, 0x44, 0x2E, 0x53, 0x2E, 0x54}));
        }
        if (i < 4) {
            EXPECT_EQ(m.bytes(0xCF43, 2), (V{0x33, 0x33}));
        }
        expect_bank_back(m);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
    }
    ASSERT_TRUE(m.run(kStep));
    EXPECT_TRUE(m.t()->f_c) << "the end byte";
    EXPECT_EQ(pointer(m), 0x4E3E);
}

// Commands no list of the game holds end the list where they stand, as an
// end byte there would: 6 and 8, whose table words lead to command 7's bare
// RET, 9 and up, past the table, and rows of no cells, which would run 256
// cells past the maps, each counted without bit 7 as the RST reads it. The
// cell before has changed; nothing after runs.
TEST(TileCommandList, CommandsNoListHoldsEndIt) {
    const V before = {0x03, 0x10, 0x20};
    const V cases[] = {{0x06, 0x11}, {0x08, 0x11}, {0x09, 0x11}, {0x7F, 0x11}, {0x86, 0x11}, {0x88, 0x11},
                       {0x89, 0x11}, {0xFF, 0x11}, {0x05, 0x00, 0x20, 0xFE}, {0x85, 0x00, 0x20, 0xFE},
                       {0x07, 0x00, 0x20, 0xFE, 0x01}};
    Machine end;
    list(end, before + V{0x00});
    ASSERT_TRUE(end.run(kStep));
    for (const V& bad : cases) {
        SCOPED_TRACE(int(bad[0]) << 8 | bad[1]);
        Machine m;
        list(m, before + bad + V{0x03, 0x11, 0x21, 0x01, 0x05, 0x00});
        m.write(0xCFB0, V(0x50, 0xA5));
        m.write(0xCE11, V(0xEF, 0x5A));
        m.put_wram(1, uint16_t(kPage << 8 | 0x46), {0});
        ASSERT_TRUE(m.run(kStep));
        EXPECT_TRUE(m.t()->f_c);
        EXPECT_EQ(pointer(m), kList) << "kept as at the last pause";
        EXPECT_EQ(m.read(0xCF10), 0x20);
        EXPECT_EQ(m.bytes(0xCF11, 0xEF), V(0x9F, 0x33) + V(0x50, 0xA5)) << "no cell after it, none past the maps";
        EXPECT_EQ(m.bytes(0xCE11, 0xEF), V(0xEF, 0x5A));
        EXPECT_EQ(m.bytes(0xCCF5, 2), (V{0, 1}));
        EXPECT_TRUE(m.calls_of("func_04_6ba6").empty());
        EXPECT_EQ(m.read(uint16_t(kPage << 8 | 0x46)), 0) << "counter";
        expect_bank_back(m);
        // Every register as the end byte leaves them.
        for (const auto& [got, want] : {std::pair{m.t()->a, end.t()->a}, {m.t()->b, end.t()->b}, {m.t()->c, end.t()->c},
                                        {m.t()->e, end.t()->e}, {m.t()->h, end.t()->h}, {m.t()->l, end.t()->l}})
            EXPECT_EQ(got, want);
        EXPECT_EQ(m.t()->f_z, end.t()->f_z);
        EXPECT_EQ(m.t()->f_h, end.t()->f_h);
        EXPECT_EQ(m.t()->sp, end.t()->sp);
    }
}

// A command byte with bit 7 runs the command of its low seven bits, as the
// RST reads it.
TEST(TileCommandList, CommandsWithBitSevenRunTheirRows) {
    for (const auto& [plain, high] : {std::pair{V{0x03, 0x10, 0x20, 0x00}, V{0x83, 0x10, 0x20, 0x00}},
                                      {V{0x01, 0x04, 0x00}, V{0x81, 0x04, 0x00}},
                                      {V{0x05, 0x02, 0x20, 0xFE, 0x00}, V{0x85, 0x02, 0x20, 0xFE, 0x00}}}) {
        SCOPED_TRACE(int(high[0]));
        Machine a, b;
        list(a, plain);
        list(b, high);
        for (Machine* m : {&a, &b}) {
            m->put_wram(1, uint16_t(kPage << 8 | 0x46), {0x5A});
            ASSERT_TRUE(m->run(kStep));
        }
        EXPECT_EQ(b.t()->f_c, a.t()->f_c);
        EXPECT_EQ(pointer(b), pointer(a));
        EXPECT_EQ(b.bytes(0xCF10, 0x10), a.bytes(0xCF10, 0x10));
        EXPECT_EQ(b.read(uint16_t(kPage << 8 | 0x46)), a.read(uint16_t(kPage << 8 | 0x46))) << "counter";
    }
}

// Only a row's count is looked at: a 0 operand of another command runs as
// any other, and rows of one cell draw one cell.
TEST(TileCommandList, ZeroOperandsAndRowsOfOneCell) {
    Machine m;
    list(m, {0x05, 0x01, 0x20, 0xFE, 0x07, 0x01, 0x30, 0xFE, 0x01, 0x04, 0x00, 0xFD, 0x2D, 0x02, 0x01, 0x00, 0x00});
    m.write(0xCF30, {0x71});
    m.put_wram(1, uint16_t(kPage << 8 | 0x46), {0x5A});
    ASSERT_TRUE(m.run(kStep));
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_EQ(pointer(m), kList + 16) << "paused by the wait of 0";
    EXPECT_EQ(m.read(uint16_t(kPage << 8 | 0x46)), 0) << "counter";
    EXPECT_EQ(m.bytes(0xCF20, 2), (V{0xFE, 0x33}));
    EXPECT_EQ(m.bytes(0xCCF5, 2), (V{0, 1}));
    const std::vector<gbx::Call> cells = m.calls_of("func_04_6ba6");
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].high(0xFF8C), 0x30);
    EXPECT_EQ(cells[0].high(0xFF8F), 0x71);
    EXPECT_EQ(cells[1].high(0xFF8C), 0x00) << "cell 0";
    EXPECT_EQ(cells[1].high(0xFF8F), 0xFD);
    EXPECT_EQ(cells[1].a, 2);
    EXPECT_EQ(m.read(0xCF31), 0x33);
}

// The dispatch's table as the game has it: commands 6 and 8 lead to the
// last RET of command 7's routine, which would take the operands' position
// for its return address; the step never dispatches them.
TEST(TileCommandList, DispatchTableAsTheGameHasIt) {
    Machine m;
    const uint16_t words[] = {0x3D9C, 0x3D9E, 0x3DA5, 0x3DAD, 0x3DB8, 0x3DCA, 0x3E06, 0x3DE1, 0x3E06};
    for (size_t i = 0; i < std::size(words); i++) EXPECT_EQ(m.word(uint16_t(0x3D8A + 2 * i)), words[i]) << i;
    EXPECT_EQ(m.read(0x3E06), 0xC9);
}

TEST(TileCommandList, PositionStoreReturnsTheHighByte) {
    Machine m;
    m.regs(0, 0x12, 0x34, kPage, 0x00, 0x4D, 0x80);
    ASSERT_TRUE(m.run(0x3D53));
    EXPECT_EQ(m.word(uint16_t(kPage << 8 | 0x58)), 0x4D80);
    EXPECT_EQ(m.t()->a, 0x4D);
    EXPECT_EQ(m.t()->e, 0x59);
    EXPECT_EQ(m.hl(), 0x4D80);
    EXPECT_EQ(m.bc(), 0x1234);
}

} // namespace
