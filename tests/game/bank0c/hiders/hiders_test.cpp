// Id 0x1D: the spawner that hides creatures under the room tiles of its y,
// and the creatures, which wake, rise, flicker, turn solid and wander.
#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kHider = 0x58CB;
constexpr uint16_t kCellList = 0xCFD0;

// The spawner puts a creature on every cell showing its y tile, lowest cell
// first and only as far as records are free, clears the cell list and goes.
TEST(TileHiders, SpawnerFillsTheMarkedCells) {
    struct Case {
        const char* what;
        std::vector<uint8_t> cells;
        int free_pages;
        std::vector<uint8_t> made;
    };
    const Case cases[] = {
        {"no marked cell", {}, 15, {}},
        {"three cells", {0x00, 0x37, 0xAF}, 15, {0x00, 0x37, 0xAF}},
        {"more cells than records", {0x12, 0x13, 0x40, 0x41}, 2, {0x12, 0x13}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.field(kSubId, 1);
        m.field(kY, 0x3C);   // the marking tile
        m.field(kX, 0x5E);   // what a creature leaves
        m.write(kTileMap + 0x20, {0x3D});
        m.write(kTileMap + 0xB0, {0x3C});  // past the map: not scanned
        for (uint8_t c : k.cells) m.write(uint16_t(kTileMap + c), {0x3C});
        for (int p = 0xD0 + k.free_pages; p <= 0xDF; p++)
            if (p != kPage) m.write(uint16_t(p << 8 | 0x80), {1});
        m.write(kCellList, std::vector<uint8_t>(17, 0x77));
        m.write(kEnemyCount, {1});
        // All records in use, the search ends at E080, the echo of C080.
        const std::vector<uint8_t> past_the_pages = m.bytes(0xC080, 0x40);
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.field(kState), 1);
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.bytes(0xC080, 0x40), past_the_pages) << "a cell without a record writes nothing";
        EXPECT_EQ(m.field(kEnabled), 0) << "the spawner is gone";
        EXPECT_EQ(m.bytes(kCellList, 16), std::vector<uint8_t>(16, 0));
        EXPECT_EQ(m.read(kCellList + 16), 0x77) << "sixteen cells, no more";
        EXPECT_EQ(m.read(kEnemyCount), k.made.size()) << "one up for each, one down for the spawner";
        for (size_t i = 0; i < k.made.size(); i++) {
            const uint8_t page = uint8_t(0xD0 + i), cell = k.made[i];
            SCOPED_TRACE(int(cell));
            EXPECT_EQ(m.at(page, kId), 0x1D);
            EXPECT_EQ(m.at(page, kSubId), 0x81);
            EXPECT_EQ(m.at(page, kLocal30), 0x5E);
            EXPECT_EQ(m.at(page, kY), (cell & 0xF0) + 6);
            EXPECT_EQ(m.at(page, kX), ((cell & 0x0F) << 4) + 8);
        }
        if (k.free_pages < 15) { EXPECT_EQ(m.at(uint8_t(0xD0 + k.made.size()), kId), 0); }
    }
}

struct Creature : Machine {
    explicit Creature(uint8_t sub_id) {
        animations(0x1D);
        field(kSubId, sub_id);
        place(0x36, 0x48);
        field(kCollisionFlags, 0x9D);
        field(kReactionRow, 0x02);
        field(kRadiusY, {7, 7});
        field(kHealth, 4);
        field(kLocal30, 0x5E);
    }
};

// A creature takes its variant's palette and speed, one more health for
// 0x81, and collisions with the characters alone.
TEST(TileHiders, CreatureSetUp) {
    for (uint8_t sub_id : {0x80, 0x81}) {
        Creature m(sub_id);
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kAttributesBase), sub_id == 0x80 ? 0x05 : 0x04);
        EXPECT_EQ(m.field(kAttributes), sub_id == 0x80 ? 0x05 : 0x04);
        EXPECT_EQ(m.field(kSpeed), sub_id == 0x80 ? 0x14 : 0x1E);
        EXPECT_EQ(m.field(kHealth), sub_id == 0x80 ? 4 : 5);
        EXPECT_EQ(m.field(kCollisionFlags), 0xA9);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.field(kSubId), sub_id);
    }
}

// A spawner of sub_id 0 waits a frame in state 1 like any other, and its
// creatures are 0x80.
TEST(TileHiders, SpawnerZero) {
    Machine m;
    m.field(kSubId, 0);
    m.field(kY, 0x3C);
    m.write(kTileMap + 0x37, {0x3C});
    ASSERT_TRUE(m.frame(kHider).ok);
    EXPECT_EQ(m.field(kState), 1);
    ASSERT_TRUE(m.frame(kHider).ok);
    EXPECT_EQ(m.at(0xD0, kSubId), 0x80);
}

// What wakes a hidden creature: a reveal anywhere (both), a character's touch
// (0x80 only, in the next frame), the character within 24 pixels on both
// axes (0x81, which then remembers its cell).
TEST(TileHiders, Waking) {
    struct Case {
        const char* what;
        uint8_t sub_id, revealed, status, result, py, px;
        bool woken;
        uint8_t cell;
    };
    const Case cases[] = {
        {"0x80 asleep", 0x80, 0, 0, 0, 0x36, 0x48, false, 0},
        {"0x80 revealed", 0x80, 0x44, 0, 0, 0x90, 0x90, true, 0},
        {"0x80 touched", 0x80, 0, 4, 0x80, 0x90, 0x90, true, 0},
        {"0x80 struck by another type", 0x80, 0, 4, 0x85, 0x90, 0x90, false, 0},
        {"0x81 revealed", 0x81, 1, 0, 0, 0x90, 0x90, true, 0},
        {"0x81 touched far off", 0x81, 0, 4, 0x80, 0x90, 0x90, false, 0},
        {"0x81 24 below and right", 0x81, 0, 0, 0, 0x4E, 0x60, true, 0x34},
        {"0x81 24 above and left", 0x81, 0, 0, 0, 0x1E, 0x30, true, 0x34},
        {"0x81 25 below", 0x81, 0, 0, 0, 0x4F, 0x48, false, 0},
        {"0x81 25 left", 0x81, 0, 0, 0, 0x36, 0x2F, false, 0},
        {"0x81 25 above", 0x81, 0, 0, 0, 0x1D, 0x48, false, 0},
        {"0x81 25 right", 0x81, 0, 0, 0, 0x36, 0x61, false, 0},
        {"0x81 revealed close by", 0x81, 1, 0, 0, 0x36, 0x48, true, 0},
    };
    // Touched once awake, 0x80 goes on where it is.
    for (uint8_t state : {9, 10}) {
        SCOPED_TRACE(int(state));
        Creature m(0x80);
        m.field(kState, state);
        m.field(kCounter, 5);
        m.field(kCollisionResult, 0x80);
        m.place(0x58, 0x58);
        ASSERT_TRUE(m.frame(kHider, 4).ok);
        EXPECT_EQ(m.field(kState), state == 9 ? 10 : state);
        EXPECT_EQ(m.field(kCounter), state == 9 ? 0x3C : 4);
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Creature m(k.sub_id);
        m.field(kState, 8);
        m.field(kCollisionResult, k.result);
        m.write(kRevealedCell, {k.revealed});
        m.write(kPlayerY, {k.py, k.px});
        ASSERT_TRUE(m.frame(kHider, k.status).ok);
        EXPECT_EQ(m.field(kState), k.woken ? 9 : 8);
        EXPECT_EQ(m.field(kLocal31), k.cell);
        EXPECT_EQ(m.field(kY), 0x36) << "the rise starts next frame";
    }
    // Close by in cell 0: woken all the same, cell 0 remembered.
    Creature c(0x81);
    c.field(kState, 8);
    c.place(0x06, 0x08);
    c.field(kLocal31, 0x77);
    c.write(kPlayerY, {0x10, 0x10});
    ASSERT_TRUE(c.frame(kHider).ok);
    EXPECT_EQ(c.field(kState), 9);
    EXPECT_EQ(c.field(kLocal31), 0);
    // Touched where the tile test left other registers: a hidden 0x80
    // wakes, an awake 0x81 runs its state.
    Creature t(0x80);
    t.field(kState, 8);
    t.place(0x58, 0x48);
    t.field(kCollisionResult, 0x80);
    ASSERT_TRUE(t.frame(kHider, 4).ok);
    EXPECT_EQ(t.field(kState), 9);
    Creature w(0x81);
    w.field(kState, 12);
    w.field(kCounter, 0x20);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x14);
    w.place(0x58, 0x48);
    w.field(kCollisionResult, 0x80);
    ASSERT_TRUE(w.frame(kHider, 4).ok);
    EXPECT_EQ(w.field(kState), 12);
    EXPECT_EQ(w.field(kCounter), 0x1F);
    EXPECT_EQ(w.field16(kXFraction), 0x4880);
}

// Rising, flickering for 0x3C frames, then solid with its variant's row,
// and its cell takes the spawner's tile.
TEST(TileHiders, RiseAndTurnSolid) {
    for (uint8_t sub_id : {0x80, 0x81}) {
        SCOPED_TRACE(int(sub_id));
        Creature m(sub_id);
        m.field(kState, 9);
        m.write(kTileMap + 0x34, {0x3C});
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kY), 0x38);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.field(kDrawFlags), 0x02) << "flickers";
        const int n = m.frames_until(kHider, [&] { return m.field(kState) == 11; }, 100);
        EXPECT_EQ(n, 0x3C - 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0x9D);
        EXPECT_EQ(m.field(kReactionRow), sub_id == 0x80 ? 0x1D : 0x51);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.read(kTileMap + 0x34), 0x5E);
    }
}

// Legs: 0x80 moves in the frame it draws one (0x3D frames, random way);
// 0x81 draws a time from its table and aims at the character once in four,
// moving from the next frame.
TEST(TileHiders, Legs) {
    std::vector<uint16_t> seeds = {0x1234, 0x8001, 0x5555, 0xC3A0};
    for (uint8_t low : {1, 2}) {  // the aim draw's two bits apart
        uint16_t s = 1;
        for (;; s++) {
            Random r{s};
            uint8_t b, c;
            r.masked(3, 3, b, c);
            if (c == low) break;
        }
        seeds.push_back(s);
    }
    for (uint16_t s : seeds) {
        SCOPED_TRACE(s);
        Creature a(0x80);
        a.field(kState, 11);
        a.field(kSpeed, 0x14);
        a.place(0x58, 0x58);
        a.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(a.frame(kHider).ok);
        Random r{s};
        const uint8_t angle = r.step() & 0x18;
        EXPECT_EQ(a.field(kAngle), angle);
        EXPECT_EQ(a.field(kState), 12);
        EXPECT_EQ(a.field(kCounter), 0x3C);
        EXPECT_NE((a.field16(kYFraction) ^ 0x5800) | (a.field16(kXFraction) ^ 0x5800), 0) << "moved at once";
        EXPECT_LT(uint8_t(a.field(kY) - 0x57), 3);
        EXPECT_LT(uint8_t(a.field(kX) - 0x57), 3);
        EXPECT_EQ(a.field(kSpeed), 0x14);

        Creature b(0x81);
        b.field(kState, 11);
        b.field(kSpeed, 0x1E);
        b.place(0x58, 0x58);
        b.write(kPlayerY, {0x58, 0x18});  // to the left
        b.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        ASSERT_TRUE(b.frame(kHider).ok);
        Random q{s};
        uint8_t bb, cc;
        q.masked(3, 3, bb, cc);
        const uint8_t times[] = {0x1E, 0x2D, 0x3C, 0x4B};
        EXPECT_EQ(b.field(kCounter), times[bb]);
        EXPECT_EQ(b.field(kAngle), cc == 0 ? 0x18 : (q.step() & 0x18));
        EXPECT_EQ(b.field16(kYFraction), 0x5800);
        EXPECT_EQ(b.field16(kXFraction), 0x5800);
        EXPECT_EQ(b.field(kState), 12);
        const uint8_t left = b.field(kCounter);
        ASSERT_TRUE(b.frame(kHider).ok);
        EXPECT_EQ(b.field(kState), 12) << "moving on";
        EXPECT_EQ(b.field(kCounter), left - 1);
        EXPECT_NE((b.field16(kYFraction) ^ 0x5800) | (b.field16(kXFraction) ^ 0x5800), 0);
    }
}

// A leg ends when its time is up or a wall stops it; states 2, 4-7 do
// nothing; held, it lands into a new leg.
TEST(TileHiders, LegEndsAndOtherStates) {
    for (uint8_t sub_id : {0x80, 0x81}) {
        for (int walls : {0, 1, 9}) {  // none, the one ahead, every cell it touches
            SCOPED_TRACE(testing::Message() << int(sub_id) << " " << walls);
            Creature m(sub_id);
            m.field(kState, 12);
            m.field(kAngle, walls == 9 ? 0x0C : 0x08);  // walled in, a diagonal probes both axes
            m.field(kSpeed, 0x14);
            m.field(kCounter, walls ? 0x20 : 1);
            m.place(0x58, 0x5A);
            if (walls == 1) m.write(kCollisionMap + 0x56, {0x0F});
            if (walls == 9)
                for (uint8_t cell : {0x44, 0x45, 0x46, 0x54, 0x55, 0x56, 0x64, 0x65, 0x66}) m.write(uint16_t(kCollisionMap + cell), {0x0F});
            ASSERT_TRUE(m.frame(kHider).ok);
            EXPECT_EQ(m.field(kState), 11);
        }
    }
    for (uint8_t state : {2, 4, 5, 6, 7}) {
        Creature m(0x80);
        m.field(kState, state);
        m.field(kCounter, 9);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
    }
    for (uint8_t sub_state : {1, 2}) {  // held: nothing until let go
        Creature m(0x80);
        m.field(kState, 3);
        m.field(kSubState, sub_state);
        const auto before = m.bytes(kRecord, 0x40);
        const auto next = m.bytes(uint16_t(kRecord + 0x100), 0x40);
        ASSERT_TRUE(m.frame(kHider).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(sub_state);
        EXPECT_EQ(m.bytes(uint16_t(kRecord + 0x100), 0x40), next) << int(sub_state);
    }
    Creature h(0x81);
    h.field(kState, 3);
    ASSERT_TRUE(h.frame(kHider).ok);
    EXPECT_EQ(h.field(kSubState), 1);
    h.field(kSubState, 3);
    h.place(0x58, 0x58, 0xFC);
    h.field(kCollisionFlags, 0x1D);
    const int n = h.frames_until(kHider, [&] { return h.field(kState) != 3; }, 40);
    EXPECT_GT(n, 1);
    EXPECT_EQ(h.field(kState), 11);
    EXPECT_EQ(h.field(kCollisionFlags), 0x9D);
}

// A defeated 0x81 leaves its cell in the first free byte of the list; 0x80
// does not.
TEST(TileHiders, DefeatListsTheCell) {
    for (uint8_t sub_id : {0x80, 0x81}) {
        Creature m(sub_id);
        m.field(kState, 12);
        m.field(kLocal31, 0x34);
        m.write(kCellList, {0x11, 0x22, 0x00, 0x00});
        ASSERT_TRUE(m.frame(kHider, 3).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.bytes(kCellList, 4), (std::vector<uint8_t>{0x11, 0x22, uint8_t(sub_id == 0x81 ? 0x34 : 0), 0}));
    }
    // The first free byte from the start, whatever bits the taken ones hold.
    struct Case {
        std::vector<uint8_t> list, after;
    };
    for (const Case& k : {Case{{0x00, 0x00}, {0x34, 0x00}}, Case{{0x22, 0x00}, {0x22, 0x34}},
                          Case{{0x44, 0x00}, {0x44, 0x34}}, Case{{0x01, 0x80, 0x00}, {0x01, 0x80, 0x34}}}) {
        Creature m(0x81);
        m.field(kState, 12);
        m.field(kLocal31, 0x34);
        m.write(kCellList, k.list);
        ASSERT_TRUE(m.frame(kHider, 3).ok);
        EXPECT_EQ(m.bytes(kCellList, k.after.size()), k.after);
    }
    // The last byte is the list's too.
    {
        Creature m(0x81);
        m.field(kState, 12);
        m.field(kLocal31, 0x34);
        std::vector<uint8_t> list(17, 0x11);
        list[15] = list[16] = 0x00;
        m.write(kCellList, list);
        ASSERT_TRUE(m.frame(kHider, 3).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        list[15] = 0x34;
        EXPECT_EQ(m.bytes(kCellList, 17), list);
    }
    // A full list is left as it is: nothing is written past its sixteen
    // bytes.
    {
        Creature m(0x81);
        m.field(kState, 12);
        m.field(kLocal31, 0x34);
        std::vector<uint8_t> full(16, 0x11);
        full.push_back(0x00);
        m.write(kCellList, full);
        ASSERT_TRUE(m.frame(kHider, 3).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.bytes(kCellList, 17), full);
    }
    // Defeated in the air, the defeat effect takes its height.
    Creature a(0x80);
    a.field(kState, 12);
    a.place(0x58, 0x58, 0xF0);
    ASSERT_TRUE(a.frame(kHider, 3).ok);
    EXPECT_EQ(a.field(kEnabled), 0);
    std::vector<uint8_t> effect;
    for (int p = 0xD0; p <= 0xDF; p++)
        if (a.read(uint16_t(p << 8 | 0xC0)) && a.read(uint16_t(p << 8 | 0xC1)) == 0x02) effect = a.bytes(uint16_t(p << 8 | 0xCB), 5);
    EXPECT_EQ(effect, (std::vector<uint8_t>{0x58, 0x00, 0x58, 0x00, 0xF0}));
}

// Frozen, or struck by another collision type, only the hazard check runs;
// a hazard under it still takes it.
TEST(TileHiders, HazardCheckFirst) {
    Creature m(0x80);
    m.field(kState, 10);
    m.field(kCounter, 5);
    m.place(0x58, 0x58);
    m.write(kTileMap + 0x55, {0xFD});  // (y + 5, x - 1)
    m.write(kEnemyCount, {3});
    ASSERT_TRUE(m.frame(kHider, 2).ok);
    EXPECT_EQ(m.field(kEnabled), 0) << "removed by the hazard";
    EXPECT_EQ(m.read(kEnemyCount), 2);

    Creature f(0x80);
    f.field(kState, 10);
    f.field(kCounter, 5);
    f.place(0x58, 0x58);
    f.field(kKnockbackAngle, 0x08);
    ASSERT_TRUE(f.frame(kHider, 2).ok);
    EXPECT_EQ(f.field(kCounter), 5);
    EXPECT_EQ(f.field16(kXFraction), 0x5800) << "no knock-back step";

    // Knocked back, it moves along the knock-back angle and its state waits.
    Creature k(0x80);
    k.field(kState, 10);
    k.field(kCounter, 5);
    k.place(0x50, 0x50);
    k.field(kCollisionResult, 0x80);
    k.field(kKnockbackAngle, 0x08);
    k.field(kKnockbackCounter, 0x03);
    ASSERT_TRUE(k.frame(kHider, 5).ok);
    EXPECT_EQ(k.field(kX), 0x52) << "two pixels along the knock-back angle";
    EXPECT_EQ(k.field(kCounter), 5);
    EXPECT_EQ(k.field(kState), 10);
}

} // namespace
