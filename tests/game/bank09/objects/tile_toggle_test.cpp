// Id 0x78, the tile toggle: a cell's tile follows a bit of the second
// toggle-flag byte, queued on every change of that byte.
#include "bank09_objects.h"

namespace {

using namespace b09;

struct Toggle : Machine {
    Toggle(uint8_t mask, uint8_t row, uint8_t cell) {
        set_field(kId, {0x78, mask});
        set_field(kY, {cell, 0x00, row});
        watch("func_3a52");
    }
    void step() { frame("func_09_4416"); }
    // The tiles queued by the last frame, as [tile][cell].
    std::vector<std::pair<uint8_t, uint8_t>> changes() const {
        std::vector<std::pair<uint8_t, uint8_t>> out;
        for (const gbx::Call& c : calls_of("func_3a52")) out.push_back({c.a, c.c});
        return out;
    }
};

using Changes = std::vector<std::pair<uint8_t, uint8_t>>;

TEST(TileToggle, FollowsItsBit) {
    Toggle m(0x04, 18, 0x35);
    m.ram(0xCC31, {0x11, 0x02, 0x22}); // the second byte, between two others
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kParam), 0x02);
    EXPECT_TRUE(m.changes().empty()) << "nothing at creation";
    struct Step {
        uint8_t flags;
        Changes queued;
    } steps[] = {
        {0x02, {}},
        {0x00, {{0x5B, 0x35}}},
        {0x04, {{0x59, 0x35}}},
        {0x04, {}},
        {0x00, {{0x5B, 0x35}}},
        {0x01, {{0x5B, 0x35}}},     // another bit: the same tile again
        {0x05, {{0x59, 0x35}}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.flags));
        m.ram(0xCC32, {s.flags});
        m.step();
        EXPECT_EQ(m.changes(), s.queued);
        EXPECT_EQ(m.field(kParam), s.flags);
    }
}

TEST(TileToggle, EveryRow) {
    const uint8_t pairs[24][2] = {
        {0x5D, 0x59}, {0x5D, 0x5A}, {0x5D, 0x5B}, {0x5D, 0x5C}, {0x5E, 0x59}, {0x5E, 0x5A},
        {0x5E, 0x5B}, {0x5E, 0x5C}, {0x59, 0x5D}, {0x5A, 0x5D}, {0x5B, 0x5D}, {0x5C, 0x5D},
        {0x59, 0x5E}, {0x5A, 0x5E}, {0x5B, 0x5E}, {0x5C, 0x5E}, {0x59, 0x5B}, {0x5A, 0x5C},
        {0x5B, 0x59}, {0x5C, 0x5A}, {0x59, 0x5C}, {0x5A, 0x5B}, {0x5B, 0x5A}, {0x5C, 0x59},
    };
    for (uint8_t row = 0; row < 24; row++) {
        SCOPED_TRACE(int(row));
        Toggle m(0x80, row, 0x12);
        m.set_field(kState, {1, 0x00});
        m.set_field(kParam, {0x00});
        m.ram(0xCC32, {0x80});
        m.step();
        m.ram(0xCC32, {0x40});
        Changes set = m.changes();
        m.step();
        Changes clear = m.changes();
        EXPECT_EQ(set, (Changes{{pairs[row][1], 0x12}}));
        EXPECT_EQ(clear, (Changes{{pairs[row][0], 0x12}}));
    }
}

} // namespace
