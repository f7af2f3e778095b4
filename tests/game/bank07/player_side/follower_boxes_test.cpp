// The hit boxes that follow the controlled character's attacks, run by the
// second pass: placement by the followed record's phase, the tile strikes
// it asks for, the damage by the equipped item.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player_side_image.h"
#include "runtime/gb_context.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint8_t kPage = 0xD9, kMaker = 0xD3;
constexpr uint8_t kY = 0x0B, kX = 0x0D, kZ = 0x0F, kRadiusY = 0x26, kRadiusX = 0x27, kDamage = 0x28,
                  kAnimParam = 0x21, kLocal30 = 0x30, kLocal3A = 0x3A;

class Machine : public gbx::Machine {
public:
    // A follower of id `id` linked to the item-use record on page D3 with
    // the same id, the controlled character at (0x50, 0x60, z 4) facing
    // `facing`.
    Machine(uint8_t id, uint8_t facing) : gbx::Machine(gbx_test_image()) {
        sp(0xCFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(1, 0xD000, {0x01, 0x00});
        put_wram(1, 0xD008, {facing, 0, 0, 0x50, 0, 0x60, 0, 0x04});
        put_wram(1, uint16_t(kMaker << 8), {0x01, id});
        put_wram(1, uint16_t(kPage << 8), {0x01, id});
        put_wram(1, uint16_t(kPage << 8 | 0x16), {0x00, kMaker});
        put_wram(1, uint16_t(kPage << 8 | kLocal3A), {0xFC});
        put_wram(0, 0xC6C5, {0xFF});
        // Animation n of the id: one entry of 0x10 + n frames.
        put_rom(7, uint16_t(0x6401 + 2 * id), {0x00, 0x65});
        Bytes list, entries;
        for (int n = 0; n < 8; n++) {
            list.push_back(uint8_t(0x20 + 3 * n)), list.push_back(0x65);
            entries.insert(entries.end(), {uint8_t(0x10 + n), 0x00, 0x00});
        }
        put_rom(7, 0x6500, list);
        put_rom(7, 0x6520, entries);
        write(0xFFAC, {0x00, kPage});
        map_game_bank(7);
        watch("func_07_5f12");
        watch("func_07_5f1c");
        allow_fallback(6, 0x4713, 0x4719); // the tile reactions run interpreted
    }
    void param(uint8_t p) { put_wram(1, uint16_t(kMaker << 8 | kAnimParam), {p}); }
    uint8_t field(uint8_t page, uint8_t offset) const { return wram(1, uint16_t(page << 8 | offset), 1)[0]; }
    bool run(const std::string& entry) {
        regs(0, 0, 0, kPage, 0x01, 0, 0);
        gbx::Result r = call(address(entry));
        EXPECT_TRUE(r.ok) << r.failure;
        return r.ok;
    }
};

struct Box {
    uint8_t ry, rx;
    int8_t dy, dx;
};
const Box kFollowerBoxes[28] = {
    {9, 6, -2, 16},  {6, 9, -14, 0},  {9, 6, 0, -15},   {6, 9, -14, 0},   {7, 7, -11, 13}, {7, 7, -11, 13},
    {7, 7, 17, -13}, {7, 7, -11, -13}, {9, 6, -17, -4}, {6, 9, 2, 19},    {9, 6, 21, 3},   {6, 9, 2, -19},
    {9, 6, -10, -4}, {4, 9, 2, 12},   {9, 6, 16, 3},    {6, 9, 2, -12},   {9, 9, -17, -4}, {9, 9, -14, 16},
    {9, 9, 2, 19},   {9, 9, 18, 16},  {9, 9, 21, 3},    {9, 9, 17, -13},  {9, 9, 2, -19},  {9, 9, -11, -13},
    {5, 5, -12, -3}, {5, 5, 0, 12},   {5, 5, 12, 3},    {5, 5, 0, -12},
};
const Box kSpinBoxes[8] = {{11, 11, -17, -2}, {9, 12, -14, 16}, {11, 11, 2, 19}, {12, 9, 18, 16},
                           {11, 11, 21, 1},   {9, 12, 17, -13}, {11, 11, 2, -19}, {12, 9, -11, -13}};

void expect_box(const Machine& m, const Box& b, const std::string& why) {
    EXPECT_EQ(m.field(kPage, kRadiusY), b.ry) << why;
    EXPECT_EQ(m.field(kPage, kRadiusX), b.rx) << why;
    EXPECT_EQ(m.field(kPage, kY), uint8_t(0x50 + b.dy)) << why;
    EXPECT_EQ(m.field(kPage, kX), uint8_t(0x60 + b.dx)) << why;
    EXPECT_EQ(m.field(kPage, kZ), 0x02) << why;
}

// The swing: the box row and picture from the phase and the facing, a spin
// phase by itself; bit 6 asks for one strike, straight ahead or at the
// spin's point; id 7 never strikes.
TEST(FollowerBoxes, SwingByPhaseAndFacing) {
    struct Case {
        uint8_t id, facing, param;
        uint8_t row, picture;
        int strike;  // the point struck, -1 none
    } cases[] = {
        {0x04, 0, 0x00, 0x0, 2, -1}, {0x04, 1, 0x02, 0x5, 1, -1}, {0x05, 2, 0x07, 0xE, 4, -1},
        {0x04, 3, 0x46, 0xF, 6, 6},  {0x05, 1, 0x43, 0x5, 1, 2},  {0x04, 0, 0x53, 0x13, 3, 3},
        {0x07, 2, 0x44, 0xA, 4, -1}, {0x04, 2, 0x17, 0x17, 7, -1},
    };
    for (const Case& c : cases) {
        std::string why = "id " + std::to_string(c.id) + " facing " + std::to_string(c.facing) + " phase " +
                          std::to_string(c.param);
        Machine m(c.id, c.facing);
        m.param(c.param);
        ASSERT_TRUE(m.run("func_07_5e43"));
        EXPECT_EQ(m.field(kPage, kLocal30), c.row) << why;
        expect_box(m, kFollowerBoxes[c.row], why);
        EXPECT_EQ(m.field(kPage, 0x20), 0x10 + c.picture) << why << ": the picture's animation started";
        std::vector<gbx::Call> s = m.calls_of("func_07_5f12");
        ASSERT_EQ(s.size(), c.strike < 0 ? 0u : 1u) << why;
        if (c.strike >= 0) {
            EXPECT_EQ(s[0].a, c.strike) << why;
        }
        EXPECT_EQ(m.field(kMaker, kAnimParam), c.id == 7 ? c.param : uint8_t(c.param & ~0x40)) << why;
        EXPECT_EQ(m.field(kPage, kDamage), 0xFC) << why;
    }
}

// The spin: the point from the parameter, turned by the facing; the strike
// at that point with tile action 2.
TEST(FollowerBoxes, SpinPointByFacing) {
    struct Case {
        uint8_t facing, param, point;
        bool strike;
    } cases[] = {
        {1, 0x00, 0, false}, {1, 0x0E, 7, false}, {0, 0x02, 1, false}, {2, 0x04, 4, false},
        {3, 0x4A, 3, true},  {0, 0x0C, 4, false},
    };
    for (const Case& c : cases) {
        std::string why = "facing " + std::to_string(c.facing) + " param " + std::to_string(c.param);
        Machine m(0x0C, c.facing);
        m.param(c.param);
        ASSERT_TRUE(m.run("func_07_5e2e"));
        EXPECT_EQ(m.field(kPage, kLocal30), c.point) << why;
        EXPECT_EQ(m.field(kPage, 0x20), 0x10 + c.point) << why;
        expect_box(m, kSpinBoxes[c.point], why);
        std::vector<gbx::Call> s = m.calls_of("func_07_5f1c");
        ASSERT_EQ(s.size(), c.strike ? 1u : 0u) << why;
        if (c.strike) {
            EXPECT_EQ(s[0].a, 0x02) << why;
            EXPECT_EQ(s[0].c, c.point) << why;
            EXPECT_EQ(m.field(kMaker, kAnimParam), c.param & ~0x40) << why;
        }
    }
}

// The boxes that stand at the character or by its facing alone, and the
// ones deleted once the followed record lost their id (ids 0 and 2 never).
TEST(FollowerBoxes, StandAtTheCharacterOrGo) {
    {
        Machine m(0x08, 2);
        m.put_wram(0, 0xCC00, {0x03});
        ASSERT_TRUE(m.run("func_07_5ddb"));
        EXPECT_EQ(m.field(kPage, kLocal30), 5);
        EXPECT_EQ(m.field(kPage, 0x20), 0x15);
        EXPECT_EQ(m.field(kPage, kY), 0x50);
        EXPECT_EQ(m.field(kPage, kX), 0x60);
        EXPECT_EQ(m.field(kPage, kZ), 0x04);
    }
    {
        Machine m(0x13, 3);
        ASSERT_TRUE(m.run("func_07_5df6"));
        EXPECT_EQ(m.field(kPage, kLocal30), 3);
        EXPECT_EQ(m.field(kPage, 0x20), 0x13);
        EXPECT_EQ(m.field(kPage, kX), 0x60);
    }
    {
        Machine m(0x1E, 1);
        m.param(0xF2);
        ASSERT_TRUE(m.run("func_07_5e0b"));
        EXPECT_EQ(m.field(kPage, kLocal30), 5);
        expect_box(m, kFollowerBoxes[5], "id 0x1E");
    }
    for (uint8_t facing = 0; facing < 4; facing++) {
        Machine m(0x00, facing);
        m.put_wram(1, uint16_t(kMaker << 8 | 1), {0x33});
        ASSERT_TRUE(m.run("func_07_5e24"));
        expect_box(m, kFollowerBoxes[24 + facing], "id 0 facing " + std::to_string(facing));
    }
    struct Gone {
        uint8_t id;
        const char* entry;
    } gone[] = {{0x04, "func_07_5e43"}, {0x0C, "func_07_5e2e"}, {0x08, "func_07_5ddb"}, {0x13, "func_07_5df6"},
                {0x1E, "func_07_5e0b"}};
    for (const Gone& g : gone) {
        Machine m(g.id, 0);
        m.put_wram(1, uint16_t(kMaker << 8 | 1), {0x00});  // the maker deleted
        ASSERT_TRUE(m.run(g.entry));
        EXPECT_EQ(m.wram(1, kPage << 8, 0x40), Bytes(0x40, 0)) << g.entry;
    }
}

// The damage from the base of -4: the extra on page D2 alone when it is
// set, else by the equipped item; never less than one point.
TEST(FollowerBoxes, DamageByItem) {
    struct Case {
        const char* what;
        uint8_t base, extra, item, damage;
    } cases[] = {
        {"nothing", 0xFC, 0x00, 0xFF, 0xFC},     {"extra", 0xFC, 0xFE, 0x07, 0xFA},
        {"item 1", 0xFC, 0x00, 0x01, 0xFB},      {"item 3", 0xFC, 0x00, 0x03, 0xF9},
        {"item 4", 0xFC, 0x00, 0x04, 0xFD},      {"item 6", 0xFC, 0x00, 0x06, 0xFD},
        {"item 7 doubles", 0xFC, 0x00, 0x07, 0xF8}, {"item 9 half more", 0xFB, 0x00, 0x09, 0xF9},
        {"item 0x0A half", 0xFB, 0x00, 0x0A, 0xFE}, {"never below one point", 0xFF, 0x00, 0x04, 0xFF},
        {"a positive sum is one point", 0x01, 0x00, 0xFF, 0xFF},
        {"so with a listed item", 0x01, 0x00, 0x04, 0xFF},
    };
    for (const Case& c : cases) {
        Machine m(0x04, 0);
        m.put_wram(1, uint16_t(kPage << 8 | kLocal3A), {c.base});
        m.put_wram(1, 0xD23A, {c.extra});
        m.put_wram(0, 0xC6C5, {c.item});
        ASSERT_TRUE(m.run("func_07_5fb7"));
        EXPECT_EQ(m.field(kPage, kDamage), c.damage) << c.what;
    }
}

// Every row of both box tables, placed through the shared placement.
TEST(FollowerBoxes, EveryRowOfTheBoxTables) {
    for (int row = 0; row < 36; row++) {
        Machine m(0x04, 0);
        bool spin = row >= 28;
        m.regs(uint8_t(spin ? row - 28 : row), 0, 0, kPage, 0x01, spin ? 0x5E : 0x5E, spin ? 0xE9 : 0x79);
        gbx::Result r = m.call(m.address("func_07_5e58"));
        ASSERT_TRUE(r.ok) << r.failure;
        expect_box(m, spin ? kSpinBoxes[row - 28] : kFollowerBoxes[row], "row " + std::to_string(row));
    }
}

} // namespace

