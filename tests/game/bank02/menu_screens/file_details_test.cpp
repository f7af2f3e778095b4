// The file menu's summaries of the three slots, the highlighted file's
// details and the cursor marks of each screen.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

// Slots 2, 1 and 0 in turn, each record from the save block as loaded;
// save_slot ends 0.
TEST(FileDetails, SummariesOfTheThreeSlots) {
    for (uint8_t result : {0x01, 0xFF}) {
        SCOPED_TRACE(int(result));
        Machine m;
        m.watch("func_09b8");
        m.map_wram_bank(4);
        m.put_at("func_07_4000.result", {result});
        m.ram(0xC602, {'A', 'B', 'C', 'D', 'E', 'F'});
        m.ram(0xC612, {0x01, 0x01, 0x01});
        m.ram(0xC61E, {0x23, 0x01});
        m.ram(0xC6A3, {0x2C});
        m.put_wram(4, 0xD780, Bytes(0x40, 0x5A));
        m.write(0xFF98, {0x01});
        m.run("func_02_499a");
        const std::vector<gbx::Call> loads = m.calls_of("func_09b8");
        ASSERT_EQ(loads.size(), 3u);
        for (int i = 0; i < 3; i++) EXPECT_EQ(loads[i].high(0xFF98), 2 - i);
        EXPECT_EQ(m.hram(0xFF98), 0x00);
        const Bytes record = {result, result, 0x2C, 0x2C, 0x23, 0x01, 0x01, 0x03};
        for (int s = 0; s < 3; s++) EXPECT_EQ(m.wram(4, uint16_t(0xD780 + 8 * s), 8), record) << s;
        for (int s = 0; s < 3; s++)
            EXPECT_EQ(m.wram(4, uint16_t(0xD7A0 + 6 * s), 6), Bytes({'A', 'B', 'C', 'D', 'E', 'F'})) << s;
        EXPECT_EQ(m.wram(4, 0xD798, 8), Bytes(8, 0x5A));
        EXPECT_EQ(m.wram(4, 0xD7B2, 14), Bytes(14, 0x5A));
    }
    // The seventh byte: C613 doubled, C614 in bit 0.
    Machine m;
    m.map_wram_bank(4);
    m.ram(0xC612, {0x00, 0x01, 0x00});
    m.run("func_02_499a");
    EXPECT_EQ(m.wram(4, 0xD787, 1), Bytes{0x02});
}

// The background again, then, for a slot with a file, the defeat counter
// and the hearts; the copy screen leaves the screen alone.
TEST(FileDetails, DetailsOfTheHighlightedFile) {
    struct Case {
        uint8_t state, cursor;
        bool drawn, loaded;
    } cases[] = {
        {0x01, 0x01, true, true}, {0x04, 0x02, true, true}, {0x01, 0x00, false, true},
        {0x01, 0x03, false, true}, {0x03, 0x01, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.state) * 16 + k.cursor);
        Machine m;
        for (const char* name : {"func_0602", "func_05b6"}) m.watch(name);
        m.map_wram_bank(4);
        Bytes summaries = {0x80, 0x80, 0x10, 0x10, 0x99, 0x09, 0, 0, 0x00, 0x00, 0x0D, 0x10, 0x23, 0x01, 0, 0,
                           0x01, 0x01, 0x40, 0x40, 0x07, 0x00, 0, 0};
        m.put_wram(4, 0xD780, summaries);
        m.put_wram(4, 0xD12E, {0x55, 0x55, 0x55});
        m.ram(0xCBB3, {k.state});
        m.ram(0xCBBC, {k.cursor});
        m.run("func_02_4a0a");
        EXPECT_EQ(m.count("func_0602"), k.loaded ? 1u : 0u);
        EXPECT_EQ(m.count("func_05b6"), k.loaded ? 1u : 0u);
        if (k.loaded) {
            EXPECT_EQ(m.calls_of("func_0602")[0].a, 0xA2);
            EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x08);
        }
        const std::vector<gbx::Call> hearts = m.calls_of("func_02_53fe");
        ASSERT_EQ(hearts.size(), k.drawn ? 1u : 0u);
        if (!k.drawn) {
            EXPECT_EQ(m.wram(4, 0xD12E, 3), Bytes({0x55, 0x55, 0x55}));
            continue;
        }
        const uint8_t* r = &summaries[8 * k.cursor];
        EXPECT_EQ(hearts[0].c, r[2]);
        EXPECT_EQ(hearts[0].b, r[3]);
        EXPECT_EQ(hearts[0].hl(), 0xD14A);
        EXPECT_EQ(m.wram(4, 0xD12E, 3),
                  Bytes({uint8_t(0x10 + r[5]), uint8_t(0x10 + (r[4] >> 4)), uint8_t(0x10 + (r[4] & 0x0F))}));
    }
}

// The marks at their list's positions: the sprite's own y 0x10 and x 0x08
// plus the pair; a pair below the screen is hidden.
TEST(FileDetails, CursorMarksByLayout) {
    struct Case {
        uint8_t layout, cursor, option;
        Bytes sprites; // y, x of each mark appended
    } cases[] = {
        {1, 0, 0x80, {0x44, 0x10}},
        {1, 2, 0x80, {0x74, 0x10}},
        {1, 3, 0x01, {0x8A, 0x62}},
        {1, 3, 0x00, {0x8A, 0x2A}},
        {2, 1, 0x80, {0x5C, 0x10}},
        {0, 1, 0x00, {0x5C, 0x58, 0x8A, 0x2A}},
        {0, 3, 0x80, {0x8A, 0x2A}},
        {0, 0, 0x80, {0x44, 0x58}},
        {4, 2, 0x80, {0x74, 0x10}},
        {4, 3, 0x80, {0x8A, 0x2A}},
        {5, 1, 0x80, {0x60, 0x28}},
        {5, 0, 0x80, {0x48, 0x28}},
        {6, 0, 0x80, {0x44, 0x10}},
        {6, 1, 0x80, {0x5C, 0x10}},
        {3, 1, 0x80, {0x5C, 0x10}},
        {3, 3, 0x80, {0x8A, 0x2A}},
        {4, 0, 0x81, {0x44, 0x10}},
        {5, 2, 0x80, {0x78, 0x28}},
        {6, 3, 0x80, {0x8A, 0x28}},
        {1, 0x80, 0x80, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.layout) << 16 | int(k.cursor) << 8 | k.option);
        Machine m;
        m.ram(0xCBBB, {k.layout, k.cursor, k.option});
        m.ram(0xCB00, Bytes(0x10, 0x00));
        m.write(0xFF9D, {0x00});
        m.run("func_02_4a57");
        Bytes want;
        for (size_t i = 0; i < k.sprites.size(); i += 2)
            want.insert(want.end(), {k.sprites[i], k.sprites[i + 1], 0x28, 0x04});
        EXPECT_EQ(m.hram(0xFF9D), want.size());
        EXPECT_EQ(m.bytes(0xCB00, want.size()), want);
    }
    // The file select's bottom row: the main mark is hidden in place.
    Machine m;
    m.ram(0xCBBB, {1, 3, 0x80});
    m.ram(0xCB00, Bytes(0x10, 0x00));
    m.write(0xFF9D, {0x00});
    m.run("func_02_4a57");
    EXPECT_EQ(m.hram(0xFF9D), 0x00);
    EXPECT_EQ(m.read(0xCB00), 0xE0);
}

} // namespace
