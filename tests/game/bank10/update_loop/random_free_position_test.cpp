// Room-object service 5: the random free cell the room loader places an
// object on, against a model of its rules: the candidate area, the cells
// placed before, where the player comes in and the floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "secondary_update_image.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

constexpr uint16_t kService = 0x6064;
constexpr uint16_t kIndex = 0xCEC0, kCount = 0xCEC1, kCell = 0xCEC2, kTries = 0xCECF, kPlaced = 0xCED0;
constexpr uint16_t kFlags = 0xFF8B, kMapGroup = 0xCC49, kTransition = 0xCD00, kDirection = 0xCD02,
                   kWarp = 0xCC66, kRoomType = 0xCC4F, kCollision = 0xCE00, kTiles = 0xCF00;

// The room, the load's state so far and what the service sees.
struct Scene {
    std::array<uint8_t, 256> order{};
    uint8_t index = 0, count = 0;
    std::array<uint8_t, 16> placed{};
    uint8_t flags = 0, map_group = 0, transition = 0, direction = 0, warp = 0xFF, room_type = 0;
    std::array<uint8_t, 0xB0> collision{}, tiles{};

    explicit Scene(uint32_t seed) {
        std::iota(order.begin(), order.end(), 0);
        std::mt19937 rng(seed);
        std::shuffle(order.begin(), order.end(), rng);
        tiles.fill(0x10);
    }
};

const std::set<uint8_t>& unsuitable(uint8_t room_type) {
    static const std::set<uint8_t> plain{0xF3, 0xFD};
    static const std::set<uint8_t> inside{0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xFD, 0xD0, 0x59,
                                          0x5A, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x44, 0x45};
    static const std::set<uint8_t> none;
    return room_type <= 1 ? plain : room_type <= 4 ? inside : none;
}

struct Outcome {
    bool found;
    uint8_t cell, index, direction, tries;
};

Outcome model(Scene s) {
    static const uint8_t rects[2][4][4] = {{{0, 5, 0, 10}, {0, 8, 3, 10}, {3, 8, 0, 10}, {0, 8, 0, 7}},
                                           {{1, 8, 1, 14}, {1, 10, 3, 14}, {3, 10, 1, 14}, {1, 10, 1, 11}}};
    const bool large = s.map_group & 4;
    auto inside = [&](uint8_t c, uint8_t dir) {
        const uint8_t* r = rects[large][(dir & 0x7F) % 4];
        const int row = c >> 4, col = c & 15;
        return row >= r[0] && row < r[1] && col >= r[2] && col < r[3];
    };
    uint8_t cell = 0;
    for (uint8_t tries = 0x3F; tries > 0; tries--) {
        for (;;) { // a value of the area not placed before
            cell = s.order[++s.index];
            const int row = cell >> 4, col = cell & 15;
            const bool area = large ? cell < 0xB0 && row != 0 && row != 10 && col != 0 && col < 14 : cell < 0x80 && col < 10;
            const bool placed = std::find(s.placed.begin(), s.placed.begin() + s.count, cell) != s.placed.begin() + s.count;
            if (area && !placed) break;
        }
        bool pass;
        if (s.transition & 8) {
            pass = inside(cell, s.direction);
        } else {
            s.direction = 0;
            if (s.warp >= 0xF0) pass = inside(cell, 0);
            else pass = std::abs((cell >> 4) - (s.warp >> 4)) > 2 || std::abs((cell & 15) - (s.warp & 15)) > 2;
        }
        if (pass && !(s.flags & 4)) pass = s.collision[cell] == 0 && !unsuitable(s.room_type).count(s.tiles[cell]);
        if (pass) return {true, cell, s.index, s.direction, tries};
    }
    return {false, cell, s.index, s.direction, 0};
}

class Machine : public gbx::Machine {
public:
    explicit Machine(const Scene& s) : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        map_game_bank(0x10);
        map_wram_bank(1);
        put_wram(4, 0xD000, std::vector<uint8_t>(s.order.begin(), s.order.end()));
        write(kIndex, {s.index, s.count});
        write(kPlaced, std::vector<uint8_t>(s.placed.begin(), s.placed.end()));
        write(kFlags, {s.flags});
        write(kMapGroup, {s.map_group});
        write(kTransition, {s.transition});
        write(kDirection, {s.direction});
        write(kWarp, {s.warp});
        write(kRoomType, {s.room_type});
        write(kCollision, std::vector<uint8_t>(s.collision.begin(), s.collision.end()));
        write(kTiles, std::vector<uint8_t>(s.tiles.begin(), s.tiles.end()));
        regs(0, 0, 0x5A, 0, 0, 0, 0);
    }
};

void expect_as_model(const Scene& s, const std::string& what) {
    Machine m(s);
    const gbx::Result r = m.call(kService);
    ASSERT_TRUE(r.ok) << what << ": " << r.failure;
    const Outcome want = model(s);
    GBContext* c = m.translated();
    EXPECT_EQ(!c->f_c, want.found) << what;
    EXPECT_EQ(m.read(kCell), want.cell) << what;
    EXPECT_EQ(m.read(kIndex), want.index) << what;
    EXPECT_EQ(m.read(kDirection), want.direction) << what;
    EXPECT_EQ(m.read(kTries), want.tries) << what;
    EXPECT_EQ(m.io(0xFF70) & 7, 1) << what;
    if (want.found) {
        EXPECT_EQ(c->a, 0) << what;
        EXPECT_TRUE(c->f_z) << what;
        EXPECT_EQ(c->c, want.cell) << what;
        // B as the entry test leaves it: twice the direction, or the warp cell.
        const uint8_t b = s.transition & 8 ? uint8_t(s.direction << 1) : s.warp < 0xF0 ? s.warp : 0;
        EXPECT_EQ(c->b, b) << what;
    }
}

// A room with walls, unsuitable tiles and free floor, under every rule set:
// both room sizes, each way of coming in, the floor test skipped or not,
// cells placed before, every room type.
TEST(RandomFreePosition, AsTheRulesSay) {
    struct Entry {
        uint8_t transition, direction, warp;
    };
    int n = 0;
    for (uint8_t map_group : {0x00, 0x05}) {
        for (Entry e : {Entry{0x08, 0, 0xFF}, Entry{0x08, 1, 0xFF}, Entry{0x0C, 2, 0x40}, Entry{0x08, 0x83, 0xFF},
                        Entry{0x00, 3, 0x55}, Entry{0x00, 1, 0xF0}, Entry{0x00, 0, 0x91}, Entry{0x04, 3, 0x28},
                        Entry{0x01, 2, 0x73}, Entry{0x00, 1, 0xEF}, Entry{0x00, 0, 0x37}}) {
            for (uint8_t flags : {0x00, 0x04}) {
                Scene s(uint32_t(++n));
                s.map_group = map_group;
                s.transition = e.transition;
                s.direction = e.direction;
                s.warp = e.warp;
                s.flags = flags;
                s.room_type = uint8_t(n % 6);
                s.index = uint8_t(n * 37);
                s.count = uint8_t(n % 5);
                for (int i = 0; i < 16; i++) s.placed[i] = s.order[uint8_t(s.index + 1 + 3 * i)];
                for (int i = 0; i < 0xB0; i++) {
                    s.collision[i] = (i * 7 + n) % 5 == 0 ? 0x0F : 0;
                    s.tiles[i] = std::array<uint8_t, 6>{0x10, 0xF3, 0xFD, 0x5C, 0x45, 0xD0}[(i * 3 + n) % 6];
                }
                expect_as_model(s, "scene " + std::to_string(n));
            }
        }
    }
}

// Around a warp destination the 5 x 5 cells are never taken; next to them
// they can be; the direction is left at 0.
TEST(RandomFreePosition, KeepsAwayFromTheWarpDestination) {
    Scene s(99);
    s.warp = 0x55;
    s.direction = 2;
    std::vector<uint8_t> order;
    for (int c = 0x33; c <= 0x77; c++)
        if ((c & 15) >= 3 && (c & 15) <= 7) order.push_back(uint8_t(c));
    order.push_back(0x32);
    std::copy(order.begin(), order.end(), s.order.begin() + 1);
    Machine m(s);
    ASSERT_TRUE(m.call(kService).ok);
    EXPECT_FALSE(m.translated()->f_c);
    EXPECT_EQ(m.read(kCell), 0x32);
    EXPECT_EQ(m.read(kDirection), 0);

    s.order[1] = 0x58;
    Machine m2(s);
    ASSERT_TRUE(m2.call(kService).ok);
    EXPECT_EQ(m2.read(kCell), 0x58);
}

// Coming in from a transition in direction 2 of a small room: rows 0-2 stay
// free. Successive calls go on in the order, never drawing a value twice.
TEST(RandomFreePosition, SuccessiveCallsOfOneLoad) {
    Scene s(7);
    s.transition = 0x08;
    s.direction = 2;
    Machine m(s);
    std::set<uint8_t> chosen;
    for (int call = 0; call < 12; call++) {
        ASSERT_TRUE(m.call(kService).ok);
        ASSERT_FALSE(m.translated()->f_c) << call;
        const uint8_t cell = m.read(kCell);
        EXPECT_GE(cell >> 4, 3) << int(cell);
        EXPECT_TRUE(chosen.insert(cell).second) << int(cell);
    }
}

// Nothing free: the service gives up after 63 candidates, with the last one
// in random_free_cell and no tries left; with the floor test skipped the
// same room has a cell.
TEST(RandomFreePosition, FullRoomFailsAfter63Candidates) {
    Scene s(3);
    s.collision.fill(0x0F);
    s.warp = 0xF8;
    expect_as_model(s, "full room");
    Machine m(s);
    ASSERT_TRUE(m.call(kService).ok);
    EXPECT_TRUE(m.translated()->f_c);
    EXPECT_EQ(m.read(kTries), 0);
    s.flags = 0x04;
    expect_as_model(s, "full room, floor test skipped");
}

// Values outside the candidate area are drawn past without counting as
// candidates: rows 0 and 10, columns 0 and 14-15 and values from 0xB0 in a
// large room, rows from 8 and columns from 10 in a small one.
TEST(RandomFreePosition, AreaOfEachRoomSize) {
    struct Case {
        uint8_t map_group;
        std::vector<uint8_t> outside;
        uint8_t cell;
    };
    for (const Case& c : {Case{0x04, {0x05, 0xA5, 0x50, 0x5E, 0x5F, 0xB3, 0xF9}, 0x19},
                          Case{0x00, {0x80, 0x95, 0x7A, 0x0F, 0xA0}, 0x09}}) {
        Scene s(5);
        s.map_group = c.map_group;
        s.warp = 0x55;
        std::vector<uint8_t> order = c.outside;
        order.push_back(c.cell);
        for (size_t i = 0; i < order.size(); i++) {
            const auto at = std::find(s.order.begin(), s.order.end(), order[i]);
            std::iter_swap(at, s.order.begin() + 1 + i);
        }
        Machine m(s);
        ASSERT_TRUE(m.call(kService).ok);
        EXPECT_FALSE(m.translated()->f_c);
        EXPECT_EQ(m.read(kCell), c.cell) << int(c.map_group);
        EXPECT_EQ(m.read(kTries), 0x3F) << int(c.map_group); // the first candidate
        EXPECT_EQ(m.read(kIndex), order.size()) << int(c.map_group);
    }
}

// The tables: the entry rectangles and the tile lists by room type.
TEST(RandomFreePosition, Tables) {
    Scene s(1);
    Machine m(s);
    EXPECT_EQ(m.bytes(0x60D0, 32), (std::vector<uint8_t>{0, 5, 0, 10, 0, 8, 3, 10, 3, 8, 0, 10, 0, 8, 0, 7,
                                                          1, 8, 1, 14, 1, 10, 3, 14, 3, 10, 1, 14, 1, 10, 1, 11}));
    EXPECT_EQ(m.bytes(0x6127, 12), (std::vector<uint8_t>{0x33, 0x61, 0x33, 0x61, 0x38, 0x61, 0x38, 0x61, 0x38, 0x61, 0x58, 0x61}));
    for (uint8_t type = 0; type < 6; type++) {
        std::set<uint8_t> listed;
        for (uint16_t at = m.word(uint16_t(0x6127 + 2 * type)); m.read(at) != 0; at += 2) {
            listed.insert(m.read(at));
            EXPECT_EQ(m.read(uint16_t(at + 1)), 1);
        }
        EXPECT_EQ(listed, unsuitable(type)) << int(type);
    }
}

// The last column of a rectangle that does not start at column 0: a
// cell just past its end is refused for every direction of both sizes.
TEST(RandomFreePosition, ColumnJustPastTheRectangle) {
    static const uint8_t past[2][4] = {{0x0A, 0x0A, 0x0A, 0x07}, {0x0E, 0x0E, 0x0E, 0x0B}};
    for (uint8_t large : {0, 1}) {
        for (uint8_t direction = 0; direction < 4; direction++) {
            Scene s(7);
            s.map_group = large ? 0x05 : 0x00;
            s.transition = 0x08;
            s.direction = direction;
            s.flags = 4;
            const uint8_t row = large ? 5 : 4, col = past[large][direction];
            if (col >= (large ? 14 : 10)) continue;  // outside the candidate area anyway
            const uint8_t cell = uint8_t(row << 4 | col);
            auto at = std::find(s.order.begin(), s.order.end(), cell);
            std::iter_swap(at, s.order.begin() + 1);
            expect_as_model(s, "large " + std::to_string(large) + " direction " + std::to_string(direction));
            EXPECT_NE(model(s).cell, cell);
        }
    }
}

// A count of 16 or more (what the angle and speed routines can leave in the
// byte) compares as many bytes from the ring on, as the game does: the rest
// of loader_scratch, the walls row, the tile map and room_vars. Slot 15
// holds the first value drawn, the byte after the ring the second; the last
// row is an ordinary room with tile 0x23 at cell 0x95.
TEST(RandomFreePosition, CountPastTheRingReadsOnPastIt) {
    struct Case {
        uint8_t count;
        bool ring;  // slot 15 and the byte after the ring hold the first two values
        std::vector<uint8_t> order;
        uint8_t cell, index;
    } cases[] = {{0x0F, true, {0x12, 0x23, 0x34}, 0x12, 1},
                 {0x10, true, {0x12, 0x23, 0x34}, 0x23, 2},
                 {0x11, true, {0x12, 0x23, 0x34}, 0x34, 3},
                 {0xFC, false, {0x23, 0x34}, 0x34, 2}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.count));
        Scene s(9);
        s.count = k.count;
        s.room_type = 5;
        if (k.ring) {
            for (uint8_t i = 0; i < 15; i++) s.placed[i] = uint8_t(0xF0 + i);
            s.placed[15] = 0x12;
        }
        s.tiles[0x95] = 0x23;
        for (size_t i = 0; i < k.order.size(); i++)
            std::iter_swap(std::find(s.order.begin(), s.order.end(), k.order[i]), s.order.begin() + 1 + i);
        Machine m(s);
        if (k.ring) m.write(uint16_t(kPlaced + 16), {0x23});
        const gbx::Result r = m.call(kService);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_FALSE(m.translated()->f_c);
        EXPECT_EQ(m.read(kCell), k.cell);
        EXPECT_EQ(m.read(kIndex), k.index);
        EXPECT_EQ(m.read(kCount), k.count);
    }
}

// Such a count may take in every value of the area, where the game drew for
// ever: one whole pass of the order with none passing fails the service as
// after its last candidate, carry set wherever the stack lies. A value the
// pass reaches last is still taken.
TEST(RandomFreePosition, CountPastTheRingWithNoValueLeft) {
    struct Case {
        bool one_left;
        uint16_t stack;
    } cases[] = {{false, 0xFFF0}, {false, 0xC102}, {true, 0xFFF0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.one_left ? "0x49 left, drawn last" : "none left") + ", stack " +
                     std::to_string(k.stack));
        Scene s(11);
        s.count = 0xFF;
        s.room_type = 5;
        s.index = 0x60;
        for (size_t i = 0; i < s.tiles.size(); i++) {
            const uint8_t cell = uint8_t((i % 80) / 10 << 4 | (i % 80) % 10);
            s.tiles[i] = k.one_left && cell == 0x49 ? 0x00 : cell;
        }
        std::iter_swap(std::find(s.order.begin(), s.order.end(), 0x49), s.order.begin() + s.index);
        Machine m(s);
        m.sp(k.stack);
        m.write(kCell, {0xA7});
        m.regs(0x11, 0x22, 0x5A, 0x5B, 0x66, 0x77, 0x88);  // D and E as the loader's list position leaves them
        const gbx::Result r = m.call(kService);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(!m.translated()->f_c, k.one_left);
        EXPECT_EQ(m.read(kCell), k.one_left ? 0x49 : 0xA7);
        EXPECT_EQ(m.read(kIndex), 0x60);  // 256 draws
        EXPECT_EQ(m.read(kTries), k.one_left ? 0x3F : 0);
        EXPECT_EQ(m.translated()->sp, k.stack);
    }
}

// Service 5 through the dispatch is the random free cell itself: on a room
// with no free cell it gives up after as many candidates.
TEST(RoomServices, RandomFreeCellThroughTheDispatch) {
    auto scene = [](gbx::Machine& m) {
        std::vector<uint8_t> order(256);
        for (int i = 0; i < 256; i++) order[i] = uint8_t(i * 7);
        m.put_wram(4, 0xD000, order);
        m.write(0xCEC0, {0x00, 0x00});
        m.write(0xCC49, {0x00});
        m.write(0xCD00, {0x00});
        m.write(0xCC66, {0xFF});
        m.write(0xFF8B, {0x00});
        m.write(0xCE00, std::vector<uint8_t>(0xB0, 0x0F));  // every cell solid
    };
    gbx::Machine m(gbx_test_image());
    m.sp(0xFFF0);
    m.map_game_bank(0x05);
    m.allow_fallback(0x10, 0x5FBC, 0x5FBE);  // the dispatch has no translation
    scene(m);
    m.regs(0, 0x11, 0x22, 0xD6, 0x33, 0x44, 0x55);
    ASSERT_TRUE(m.call(0x30F2).ok);
    EXPECT_TRUE(m.translated()->f_c);
    gbx::Machine d(gbx_test_image());
    d.sp(0xFFF0);
    d.map_game_bank(0x10);
    scene(d);
    d.regs(0, 0x11, 0x22, 0xD6, 0x33, 0x44, 0x55);
    ASSERT_TRUE(d.call(0x6064).ok);
    EXPECT_EQ(m.read(0xCEC0), d.read(0xCEC0));  // the same candidates drawn
}

} // namespace
