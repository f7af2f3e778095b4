// The world maps' cells: the visited test, the cursor index, the
// destination table search, the covering of unvisited cells and the
// game-state tests.
#include "item_subscreens.h"

namespace {

using is::Bytes;

// Only bit 0 of the map type tells the layouts apart in the cases below: type 2 gives the results
// of 0, and type 3 those of 1.
constexpr uint16_t kMapType = 0xCBB3, kCursor = 0xCBB6, kFlags = 0xC6CA;

// go leaves the registers as the test set them, where the inherited run would load D and E before
// the call. A failed ASSERT in it returns from go alone, so the checks after it in the test still
// run.
class Machine : public is::Machine {
public:
    Machine() { map_game_bank(2); }
    void go(const std::string& name) {
        gbx::Result r = call(address(name));
        ASSERT_TRUE(r.ok) << name << ": " << r.failure;
    }
    bool zero() const { return t()->f_z != 0; }
    bool carry() const { return t()->f_c != 0; }
};

// An odd type packs the cell's row and column into rows of eleven and sets carry: 0x7A is row 7,
// column 10, so 7 * 11 + 10 = 87. An even type returns the cell byte unchanged with carry clear.
TEST(MapCells, CursorIndex) {
    struct Case {
        uint8_t type, cell, index;
        bool carry;
    } cases[] = {{1, 0x7A, 87, true}, {1, 0x00, 0, true}, {1, 0x23, 25, true},
                 {0, 0x7A, 0x7A, false}, {2, 0xF3, 0xF3, false}, {3, 0x15, 16, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell));
        Machine m;
        m.ram(kMapType, {c.type});
        m.ram(kCursor, {c.cell});
        // Distinct values in BC, DE and HL show that the routine preserves all three.
        m.regs(0, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC);
        m.go("func_02_6545");
        EXPECT_EQ(m.t()->a, c.index);
        EXPECT_EQ(m.carry(), c.carry);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0x5678);
        EXPECT_EQ(m.hl(), 0x9ABC);
    }
}

// Bit 4 of the cell's room flag, on page C8 for the second map and C7 for
// the first, whose cell 0xC9 reads room 0x0B of page C8.
TEST(MapCells, Visited) {
    struct Case {
        uint8_t type, cell;
        uint16_t flag_at;
    } cases[] = {{0, 0x35, 0xC735}, {1, 0x35, 0xC835}, {2, 0x35, 0xC735}, {0, 0xC9, 0xC80B}, {1, 0xC9, 0xC8C9}};
    for (const Case& c : cases) {
        // 0x10 is bit 4 alone and 0xEF every bit but that one, so a test of the whole byte would
        // fail. A returns the raw flag byte.
        for (uint8_t flag : {0x10, 0xEF}) {
            SCOPED_TRACE(testing::Message() << int(c.type) << " " << std::hex << int(c.cell) << " " << int(flag));
            Machine m;
            m.ram(kMapType, {c.type});
            m.ram(kCursor, {c.cell});
            // A decoy: if cell 0xC9 of the first map read its own page, the 0xEF pass would get
            // 0x10 here.
            m.ram(0xC7C9, {0x10});
            m.ram(c.flag_at, {flag});
            m.go("func_02_655d");
            EXPECT_EQ(m.t()->a, flag);
            EXPECT_EQ(m.zero(), flag == 0xEF);
        }
    }
}

// The records of the destination table by index and by room; an empty
// record ends the search, also for room 0.
TEST(MapCells, DestinationTable) {
    Machine m;
    // Records are three bytes with the room first. The 0x35 inside the first record must not
    // match, and 0x47 lies behind the empty record, out of the search's reach.
    m.put_rom(0x02, 0x6C4F, {0x21, 0x35, 0x00, 0x35, 3, 4, 0x00, 5, 6, 0x47, 7, 8});
    m.set([](GBContext* x) { x->a = 2; });
    m.go("func_02_65f6");
    // Index 2 is 0x6C4F + 2 * 3, the record's first byte; the search by room instead stops one
    // byte further on.
    EXPECT_EQ(m.hl(), 0x6C55);
    EXPECT_EQ(m.t()->c, 2);
    struct Case {
        uint8_t room;
        bool found;
        uint16_t hl;
    } cases[] = {{0x21, true, 0x6C50}, {0x35, true, 0x6C53}, {0x47, false, 0x6C56}, {0x00, false, 0x6C56}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.room));
        Machine s;
        s.put_rom(0x02, 0x6C4F, {0x21, 0x35, 0x00, 0x35, 3, 4, 0x00, 5, 6, 0x47, 7, 8});
        s.set([&](GBContext* x) { x->a = c.room; });
        s.go("func_02_65fe");
        // Zero is set on both outcomes, so only carry tells a miss from a hit.
        EXPECT_TRUE(s.zero());
        EXPECT_EQ(s.carry(), !c.found);
        EXPECT_EQ(s.hl(), c.hl);
        EXPECT_EQ(s.t()->c, c.room);
    }
}

// Unvisited cells get tile 4 with attribute 0x0A; visited ones and what
// lies outside the grid keep theirs.
TEST(MapCells, CoverUnvisited) {
    for (uint8_t type : {0, 1}) {
        SCOPED_TRACE(int(type));
        Machine m;
        m.ram(kMapType, {type});
        m.put_wram(4, 0xD000, Bytes(0x240, 0x77));
        m.put_wram(4, 0xD400, Bytes(0x240, 0x66));
        Bytes flags(0x100, 0x00);
        for (int i = 0; i < 0x100; i += 3) flags[i] = 0x10;
        m.ram(type ? 0xC800 : 0xC700, flags);
        // For the first map this leaves cell 0xC9 unvisited although its own flag, at a multiple
        // of 3, is set. For the second, 0x0B is a column past the grid's eleven.
        m.ram(0xC80B, {type ? uint8_t(0x10) : uint8_t(0x00)});
        m.go("func_02_6670");
        EXPECT_EQ(m.wram_bank(), 4);
        const int rows = type ? 8 : 16, columns = type ? 11 : 16, top = type ? 5 : 1, left = type ? 4 : 2;
        for (int row = 0; row < 18; row++) {
            for (int column = 0; column < 32; column++) {
                const uint16_t at = uint16_t(0xD000 + 32 * row + column);
                const int r = row - top, c = column - left;
                bool covered = false;
                if (r >= 0 && r < rows && c >= 0 && c < columns) {
                    // Room flags keep sixteen cells to a row on both maps, unlike the packed
                    // cursor index.
                    const uint8_t cell = uint8_t(r << 4 | c);
                    const bool visited = type == 0 && cell == 0xC9 ? false : flags[cell] != 0;
                    covered = !visited;
                }
                ASSERT_EQ(m.wram(4, at, 1)[0], covered ? 0x04 : 0x77) << row << " " << column;
                ASSERT_EQ(m.wram(4, uint16_t(at + 0x400), 1)[0], covered ? 0x0A : 0x66) << row << " " << column;
            }
        }
    }
}

// Each pair is one bit alone, then all the others, which pins the routine to that bit.
TEST(MapCells, GameStateTests) {
    struct Case {
        const char* name;
        uint16_t at;
        uint8_t value;
        bool set;
    } cases[] = {
        {"func_02_66ab", 0xC6CC, 0x80, true}, {"func_02_66ab", 0xC6CC, 0x7F, false},
        {"func_02_66b0", 0xC6CC, 0x40, true}, {"func_02_66b0", 0xC6CC, 0xBF, false},
        {"func_02_66b5", 0xC8AF, 0x10, true}, {"func_02_66b5", 0xC8AF, 0xEF, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << std::hex << int(c.value));
        Machine m;
        m.ram(c.at, {c.value});
        m.go(c.name);
        EXPECT_EQ(!m.zero(), c.set);
    }
}

} // namespace
