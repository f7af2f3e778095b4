// The variant of a group-0 area: chosen when play scrolls into another area
// and when a warp lands in group 0, from the area table, the companion or
// chance.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kScrolled = 0x7DEC, kWarped = 0x7E6E;

void set_up(Machine& m, uint8_t area, uint8_t previous, bool flag, uint8_t companion = 0x0B) {
    m.ram(0xCC49, {0});
    m.ram(0xCC61, {area});
    m.ram(0xCC4D, {previous});
    m.ram(0xCC4E, {0x77});
    m.ram(0xC6D0, {flag ? 0x01 : 0xFE}); // game flag 0x30 and its neighbours
    m.ram(0xC610, {companion});
    m.watch("func_041a");
}

struct Case {
    uint8_t area;
    bool flag;
    uint8_t companion, variant;
};

// What both entries choose for an area other than 0.
const Case kChosen[] = {
    {0x10, false, 0x0B, 3}, {0x11, false, 0x0B, 2}, {0x12, false, 0x0B, 1}, {0x14, false, 0x0B, 0},
    {0x16, false, 0x0B, 3}, {0x17, false, 0x0B, 2}, {0x19, false, 0x0B, 1}, {0x1B, false, 0x0B, 3},
    {0x1D, false, 0x0B, 3}, {0x16, true, 0x0B, 3},  {0x19, true, 0x0B, 1},  {0x11, true, 0x0B, 0},
    {0x1D, true, 0x0B, 0},  {0xF0, false, 0x0B, 1}, {0xFE, true, 0x0D, 1},  {0xFF, false, 0x0B, 1},
    {0xFF, true, 0x0C, 2},  {0xFF, false, 0x0D, 3},
    // The ends of the table range: with the flag 0xEF reads the low half,
    // 0xF0 is 1; the companion's number is taken modulo 4.
    {0xEF, true, 0x0B, 0},  {0xF0, true, 0x0B, 1},  {0xFF, false, 0x0E, 0}, {0xFF, false, 0x09, 3},
    // Without the flag 0xEF reads past the table's end, into the filler.
    {0xEF, false, 0x0B, 1},
};

TEST(AreaVariants, ScrolledIntoAnotherArea) {
    for (const Case& c : kChosen) {
        SCOPED_TRACE(int(c.area) * 0x100 + c.companion + (c.flag ? 0x10000 : 0));
        Machine m;
        set_up(m, c.area, 0x13, c.flag, c.companion);
        ASSERT_TRUE(m.run(kScrolled));
        EXPECT_EQ(m.byte(0xCC4E), c.variant);
        EXPECT_EQ(m.byte(0xCC4D), c.area) << "current_area";
        EXPECT_FALSE(m.translated()->f_z);
        EXPECT_EQ(m.translated()->a, c.variant | 1);
    }
}

TEST(AreaVariants, WarpedIntoGroupZero) {
    for (const Case& c : kChosen) {
        SCOPED_TRACE(int(c.area) * 0x100 + c.companion + (c.flag ? 0x10000 : 0));
        Machine m;
        set_up(m, c.area, c.area, c.flag, c.companion); // no comparison with the area before
        ASSERT_TRUE(m.run(kWarped));
        EXPECT_EQ(m.byte(0xCC4E), c.variant);
    }
    for (bool flag : {false, true}) {
        SCOPED_TRACE(flag);
        Machine m;
        set_up(m, 0, 0, flag);
        ASSERT_TRUE(m.run(kWarped));
        EXPECT_EQ(m.byte(0xCC4E), flag ? 0 : 0x77) << "area 0 keeps its variant while the flag is clear";
        EXPECT_EQ(m.count("func_041a"), 0u);
    }
}

// The whole variant table, areas 0x01-0x1D: a warp with the flag clear
// reads it by area, a scroll with the flag set by the low half.
TEST(AreaVariants, WholeTable) {
    const uint8_t kTable[0x1E] = {0, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0,
                                  3, 2, 1, 2, 0, 1, 3, 2, 0, 1, 0, 3, 3, 3};
    for (uint8_t area = 1; area < 0x1E; area++) {
        SCOPED_TRACE(int(area));
        Machine w;
        set_up(w, area, area, false);
        ASSERT_TRUE(w.run(kWarped));
        EXPECT_EQ(w.byte(0xCC4E), kTable[area]);
        EXPECT_EQ(w.hl(), 0x7E50 + area) << "left on the entry";
        Machine s;
        set_up(s, area, 0xEE, true);
        ASSERT_TRUE(s.run(kScrolled));
        EXPECT_EQ(s.byte(0xCC4E), kTable[area & 0x0F]);
        EXPECT_EQ(s.hl(), 0x7E50 + (area & 0x0F));
    }
}

// Area 0xEF's entry lies past the table, in the bank's filler, which both
// entries read; 0xF0 is the first area given 1 without the table.
TEST(AreaVariants, PastTheTable) {
    for (uint16_t entry : {kScrolled, kWarped}) {
        const bool scrolled = entry == kScrolled;
        for (uint8_t filler : {0x01, 0x02}) {
            SCOPED_TRACE(testing::Message() << std::hex << entry << " " << int(filler));
            Machine m;
            m.rom(0x01, 0x7F3F, {filler});
            set_up(m, 0xEF, scrolled ? 0x13 : 0xEF, false);
            ASSERT_TRUE(m.run(entry));
            EXPECT_EQ(m.byte(0xCC4E), filler);
            EXPECT_EQ(m.hl(), 0x7F3F);
        }
        Machine m;
        set_up(m, 0xF0, scrolled ? 0x13 : 0xF0, false);
        ASSERT_TRUE(m.run(entry));
        EXPECT_EQ(m.byte(0xCC4E), 1);
        EXPECT_FALSE(m.translated()->f_z);
    }
}

TEST(AreaVariants, NothingChanges) {
    // Another group: A = 0, Z; the same area: Z, A = the area, even with the
    // flag changed meanwhile.
    for (uint8_t group : {1, 7}) {
        Machine m;
        set_up(m, 0x16, 0x13, false);
        m.ram(0xCC49, {group});
        ASSERT_TRUE(m.run(kScrolled));
        EXPECT_TRUE(m.translated()->f_z);
        EXPECT_EQ(m.translated()->a, 0);
        EXPECT_EQ(m.byte(0xCC4E), 0x77);
        EXPECT_EQ(m.byte(0xCC4D), 0x13);
    }
    // Group 1 with an L that has no bit of it.
    Machine g;
    set_up(g, 0x16, 0x13, false);
    g.ram(0xCC49, {1});
    g.regs(0x5A, 0, 0, 0, 0, 0, 0xFE);
    ASSERT_TRUE(g.run(kScrolled));
    EXPECT_TRUE(g.translated()->f_z);
    EXPECT_EQ(g.byte(0xCC4D), 0x13);
    for (bool flag : {false, true}) {
        Machine m;
        set_up(m, 0x16, 0x16, flag);
        ASSERT_TRUE(m.run(kScrolled));
        EXPECT_TRUE(m.translated()->f_z);
        EXPECT_EQ(m.translated()->a, 0x16);
        EXPECT_EQ(m.byte(0xCC4E), 0x77);
    }
}

TEST(AreaVariants, AreaZeroByChance) {
    // With the flag set area 0 is variant 0; clear, a random step decides.
    Machine m;
    set_up(m, 0, 0x13, true);
    m.regs(0, 0x07, 0, 0, 0, 0, 0); // B is not the index: 0x07 XOR 1 would pick entry 6, variant 3
    ASSERT_TRUE(m.run(kScrolled));
    EXPECT_EQ(m.byte(0xCC4E), 0);
    EXPECT_FALSE(m.translated()->f_z);
    EXPECT_EQ(m.count("func_041a"), 0u);
    for (uint16_t state : {0x1234, 0x0001, 0xBEEF, 0x7FFE}) {
        SCOPED_TRACE(state);
        Machine r;
        set_up(r, 0, 0x13, false);
        r.hram_set(0xFF94, uint8_t(state));
        r.hram_set(0xFF95, uint8_t(state >> 8));
        ASSERT_TRUE(r.run(kScrolled));
        EXPECT_EQ(r.count("func_041a"), 1u);
        uint8_t high = uint8_t((3 * state) >> 8);
        uint8_t next = uint8_t(high + (state & 0xFF));
        EXPECT_EQ(r.byte(0xCC4E), next & 3);
        EXPECT_EQ(r.hram(0xFF94), next);
        EXPECT_FALSE(r.translated()->f_z);
        EXPECT_EQ(r.byte(0xCC4D), 0);
    }
}

} // namespace
