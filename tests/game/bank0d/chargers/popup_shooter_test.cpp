// Id 0x40, the popup shooter: the first frame by sub_id, the whole cycle of
// sub_id 0, the random cell of the view and the reservations of sub_id 1
// (held cells, a full table, cell 0, a release by a non-holder, the hit that
// gives the cell back), the walk, float and return of sub_id 2, and the
// landing after being carried.
#include <cstdlib>

#include "chargers.h"

namespace {

using hc::Scene;
constexpr uint16_t kEntry = 0x58D8, kClaims = 0xCEE0, kCameraY = 0xFFA8, kCameraX = 0xFFAA;

struct Shooter : Scene {
    explicit Shooter(uint8_t sub_id) : Scene(kEntry, 0x40, sub_id) {
        place(0x58, 0x78);
        write(hc::kPlayerY, {0x58, 0xB0});  // to the right
        start_animation(0);
    }
    int shots() const {
        int n = 0;
        for (int page = 0xD0; page < 0xE0; page++) n += read(uint16_t(page << 8 | 0xC1)) == 0x1F;
        return n;
    }
    bool visible() const { return f(hc::kDrawFlags) & 0x80; }
    bool solid() const { return f(hc::kCollisionFlags) & 0x80; }
};

// The cell the game picks from the random state and the camera: y and x of
// its centre, and the state after the draws.
struct Cell { uint8_t y, x; uint16_t rng; };
Cell random_cell(uint16_t seed, uint8_t cam_y, uint8_t cam_x) {
    hc::Rng r{seed};
    const uint8_t y = uint8_t((((r.next().a & 0x70) + cam_y) & 0xF0) + 8);
    uint8_t column;
    do column = r.next().a & 0xF0;
    while (column >= 0xA0);
    const uint8_t x = uint8_t(((column + cam_x) & 0xF0) + 8);
    return {y, x, r.s};
}
uint8_t cell_of(const Cell& c) { return uint8_t((c.y & 0xF0) | c.x >> 4); }

TEST(PopupShooter, FirstFrameBySubId) {
    for (uint8_t draw : {0x01, 0x82})
    for (uint8_t sub_id : {0, 1, 2}) {
        Shooter m(sub_id);
        m.f(hc::kDrawFlags, draw);
        m.write(kClaims, std::vector<uint8_t>(16, 0x5A));
        m.write(kClaims + 16, {0x77});  // just past the table
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kDrawFlags), draw | 0x42);
        EXPECT_EQ(m.bytes(kClaims, 16), std::vector<uint8_t>(16, sub_id == 1 ? 0 : 0x5A));
        EXPECT_EQ(m.read(kClaims + 16), 0x77);
        if (sub_id < 2) {
            EXPECT_EQ(m.f(hc::kState), 8);
            EXPECT_EQ(m.f(hc::kCounter), sub_id == 0 ? 0x50 : 0x00);
            EXPECT_EQ(m.rng(), 0x1234);
        } else {
            hc::Rng r{0x1234};
            const uint8_t angle = r.next().a & 0x18;
            EXPECT_EQ(m.f(hc::kState), 11);
            EXPECT_EQ(m.f(hc::kSpeed), 0x14);
            EXPECT_EQ(m.f(hc::kCounter), 8);
            EXPECT_EQ(m.f(hc::kAngle), angle);
            EXPECT_EQ(m.f(hc::kAnimParam), angle / 8 + 1);
        }
    }
}

// Sub_id 0: hidden 80 frames, emerging 75 (30 flickering), solid 72 with the
// shot on the 20th, sinking 75 (the last 30 flickering), hidden again; it
// never moves.
TEST(PopupShooter, FixedCycle) {
    Shooter m(0);
    ASSERT_TRUE(m.frame().ok);
    int frame = 0;
    auto step = [&] {
        const bool was = m.visible();
        EXPECT_TRUE(m.frame().ok);
        frame++;
        return was != m.visible();
    };
    for (int i = 0; i < 79; i++) step();
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_FALSE(m.visible());
    step();
    EXPECT_EQ(m.f(hc::kState), 9);
    EXPECT_EQ(m.f(hc::kDrawFlags), 0xC2);
    int toggles = 0;
    for (int i = 0; i < 74; i++) toggles += step();
    EXPECT_EQ(toggles, 30);
    EXPECT_FALSE(m.solid());
    step();
    EXPECT_EQ(m.f(hc::kState), 10);
    EXPECT_TRUE(m.solid());
    EXPECT_EQ(m.f(hc::kAngle), 0x08);
    EXPECT_EQ(m.f(hc::kAnimParam), 2);
    for (int i = 1; i <= 72; i++) {
        step();
        EXPECT_EQ(m.shots(), i >= 20 ? 1 : 0) << i;
    }
    EXPECT_EQ(m.f(hc::kState), 11);
    EXPECT_FALSE(m.solid());
    EXPECT_EQ(m.f(hc::kAnimParam), 0);
    toggles = 0;
    for (int i = 0; i < 74; i++) toggles += step();
    EXPECT_EQ(toggles, 30);
    step();
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_EQ(m.f(hc::kCounter), 0x48);
    EXPECT_FALSE(m.visible());
    EXPECT_EQ(m.y16(), 0x5800);
    EXPECT_EQ(m.x16(), 0x7800);
}

// Sub_id 1 looking for a place: a free cell of the view that no slot holds
// goes to the first free slot; a held cell, a full table, a solid cell and
// cell 0 all make it try again next frame.
TEST(PopupShooter, ReservesAFreeCellOfTheView) {
    struct Case { const char* what; uint16_t seed; uint8_t cam_y, cam_x; int setup; bool takes; };
    const Case cases[] = {
        {"free", 0x1234, 0x00, 0x00, 0, true},     {"scrolled", 0x4321, 0x28, 0x34, 0, true},
        {"held", 0x1234, 0x00, 0x00, 1, false},    {"full", 0x1234, 0x00, 0x00, 2, false},
        {"solid", 0x1234, 0x00, 0x00, 3, false},   {"second slot", 0x7777, 0x10, 0x00, 4, true},
        {"camera a pixel before a cell", 0x1235, 0x0F, 0x0F, 0, true},
        {"camera a pixel before a cell, other draws", 0x4321, 0x1F, 0x2F, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Shooter m(1);
        m.f(hc::kState, 8);
        m.rng(c.seed);
        m.write(kCameraY, {c.cam_y, 0, c.cam_x});
        const Cell cell = random_cell(c.seed, c.cam_y, c.cam_x);
        const uint8_t index = cell_of(cell);
        ASSERT_NE(index, 0);
        std::vector<uint8_t> claims(16, 0);
        if (c.setup == 1) claims[6] = index, claims[7] = 0xD5;
        if (c.setup == 2) for (int i = 0; i < 8; i++) claims[2 * i] = uint8_t(0x90 + i), claims[2 * i + 1] = 0xD5;
        if (c.setup == 4) claims[0] = 0x11, claims[1] = 0xD7;
        m.write(kClaims, claims);
        if (c.setup == 3) m.write(uint16_t(hc::kCollisionMap + index), {0x04});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.rng(), cell.rng);
        EXPECT_EQ(m.f(hc::kState), c.takes ? 9 : 8);
        if (!c.takes) {
            EXPECT_EQ(m.bytes(kClaims, 16), claims);
            continue;
        }
        const int slot = c.setup == 4 ? 1 : 0;
        EXPECT_EQ(m.read(uint16_t(kClaims + 2 * slot)), index);
        EXPECT_EQ(m.read(uint16_t(kClaims + 2 * slot + 1)), hc::kPage);
        EXPECT_EQ(m.f(hc::kLocal30), 0xE1 + 2 * slot);
        EXPECT_EQ(m.f(hc::kY), cell.y);
        EXPECT_EQ(m.f(hc::kX), cell.x);
        EXPECT_EQ(m.f(hc::kCounter), 0x3C);
        EXPECT_EQ(m.f(hc::kAngle), cell.x < 0xB0 ? 0x08 : 0x18);
    }
}

// Cell 0 equals the free mark, so it always looks held; columns of 0xA0 and
// up are drawn again.
TEST(PopupShooter, CellZeroIsNeverTakenAndWideColumnsAreRedrawn) {
    int zero = 0, redrawn = 0;
    for (uint32_t seed = 1; seed < 0x10000 && (zero < 1 || redrawn < 2); seed += 0x0101) {
        const Cell cell = random_cell(uint16_t(seed), 0, 0);
        hc::Rng r{uint16_t(seed)};
        r.next(), r.next();
        const bool redraw = r.s != cell.rng;
        const bool at_zero = cell_of(cell) == 0;
        if (!(at_zero && zero < 1) && !(redraw && redrawn < 2)) continue;
        zero += at_zero, redrawn += redraw;
        Shooter m(1);
        m.f(hc::kState, 8);
        m.rng(uint16_t(seed));
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.rng(), cell.rng);
        EXPECT_EQ(m.f(hc::kState), at_zero ? 8 : 9) << seed;
        EXPECT_LT(m.f(hc::kX), 0xA0);
    }
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(redrawn, 2);
}

// Appearing 60 frames, solid 72 with the shot on the 20th, vanishing 180
// (hidden at 0x78), the cell given back at the end; a hit gives it back at
// once (not when frozen or by collision type 0), and then nothing is freed
// that another record holds.
TEST(PopupShooter, ReservedCellCycleAndRelease) {
    struct Case { uint8_t result, freeze; bool releases; };
    for (const Case& c : {Case{0x81, 0, true}, Case{0x80, 0, false}, Case{0x81, 4, false}, Case{0x05, 0, true}}) {
        Shooter m(1);
        std::vector<uint8_t> claims(16, 0);
        claims[4] = 0x35, claims[5] = hc::kPage;
        m.write(kClaims, claims);
        m.f(hc::kLocal30, 0xE5);
        m.f(hc::kState, 10);
        m.f(hc::kCounter, 0x30);
        m.f(hc::kCollisionResult, c.result);
        m.f(hc::kFreezeCounter, c.freeze);
        ASSERT_TRUE(m.frame(4).ok);
        EXPECT_EQ(m.read(kClaims + 4), c.releases ? 0 : 0x35);
        EXPECT_EQ(m.read(kClaims + 5), c.releases ? 0 : hc::kPage);
    }
    for (uint8_t sub_id : {0, 2}) {
        Shooter o(sub_id);
        o.f(hc::kState, 10);
        o.f(hc::kCounter, 0x30);
        o.f(hc::kLocal30, 0xE5);
        o.write(kClaims + 4, {0x35, hc::kPage});
        o.f(hc::kCollisionResult, 0x81);
        ASSERT_TRUE(o.frame(4).ok);
        EXPECT_EQ(o.read(kClaims + 4), 0x35);
    }
    Shooter m(1);
    m.f(hc::kState, 9);
    m.f(hc::kCounter, 0x3C);
    m.f(hc::kLocal30, 0xE3);
    m.write(kClaims + 2, {0x35, hc::kPage});
    int toggles = 0;
    for (int i = 0; i < 59; i++) {
        const bool was = m.visible();
        ASSERT_TRUE(m.frame().ok);
        toggles += was != m.visible();
    }
    EXPECT_EQ(toggles, 59);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 10);
    EXPECT_TRUE(m.solid());
    EXPECT_EQ(m.f(hc::kDrawFlags), 0xC2);
    for (int i = 0; i < 72; i++) ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.shots(), 1);
    EXPECT_EQ(m.f(hc::kState), 11);
    EXPECT_FALSE(m.solid());
    toggles = 0;
    for (int i = 0; i < 179; i++) {
        const bool was = m.visible();
        ASSERT_TRUE(m.frame().ok);
        toggles += was != m.visible();
        if (i == 60) { EXPECT_FALSE(m.visible()); }
    }
    EXPECT_GE(toggles, 59);
    EXPECT_EQ(m.read(kClaims + 2), 0x35);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_EQ(m.read(kClaims + 2), 0);
    EXPECT_EQ(m.read(kClaims + 3), 0);
    // A slot another record holds now is left alone.
    m.write(kClaims + 2, {0x35, 0xD7});
    m.f(hc::kState, 11);
    m.f(hc::kCounter, 1);
    m.rng(0x1234);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.bytes(kClaims + 2, 2), (std::vector<uint8_t>{0x35, 0xD7}));
}

// Sub_id 2 walking: a shot on every count that is a multiple of 32, a re-aim
// when counter2 runs out, and the end of the walk at 0 or at a wall.
TEST(PopupShooter, WalkerShootsAndStopsAtWalls) {
    Shooter m(2);
    m.f(hc::kState, 8);
    m.f(hc::kSpeed, 0x14);
    m.f(hc::kAngle, 0x10);
    m.f(hc::kCounter, 0x80);
    m.f(hc::kCounter2, 0x41);  // one count off the counter, so their shots differ
    m.f(hc::kCollisionFlags, 0x80);
    m.f(hc::kDrawFlags, 0xC2);
    m.rng(0x1235);             // an odd draw
    m.place(0x30, 0x78);
    for (int i = 0; i < 0x7F; i++) {
        const int shots = m.shots();
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.shots() - shots, (m.f(hc::kCounter) & 0x1F) == 0 ? 1 : 0) << i;
        if (i < 0x40) { EXPECT_EQ(m.f(hc::kAngle), 0x10) << i; }
        if (i == 0x40) {
            EXPECT_EQ(m.f(hc::kAngle), 0x08);  // re-aimed at the character
            hc::Rng r{0x1235};
            EXPECT_EQ(m.f(hc::kCounter2), 0x20 + (r.next().a & 0x3F));
        }
    }
    EXPECT_EQ(m.shots(), 3);
    EXPECT_EQ(m.f(hc::kState), 8);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 9);
    EXPECT_FALSE(m.solid());
    EXPECT_TRUE(m.visible());
    // Against a wall on its first frame it looks for a cell at once.
    Shooter w(2);
    std::vector<uint8_t> room(0xB0, 0);
    room[0x57] = 0xFF;
    w.write(hc::kCollisionMap, room);
    w.f(hc::kState, 8);
    w.f(hc::kSpeed, 0x14);
    w.f(hc::kAngle, 0x08);
    w.f(hc::kCounter, 0x90);
    w.f(hc::kCounter2, 0x40);
    w.place(0x58, 0x6A);
    ASSERT_TRUE(w.frame().ok);
    EXPECT_EQ(w.f(hc::kState), 9);
    EXPECT_EQ(w.shots(), 0);
}

// Looking (flickering while the cell is solid), floating one pixel up
// straight to the centre over walls, appearing over 8 frames, walking again
// with a new random walk.
TEST(PopupShooter, WalkerFloatsToACell) {
    Shooter m(2);
    std::vector<uint8_t> room(0xB0, 0xFF);
    m.write(hc::kCollisionMap, room);
    m.f(hc::kState, 9);
    m.f(hc::kSpeed, 0x14);
    m.f(hc::kDrawFlags, 0xC2);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 9);
    EXPECT_FALSE(m.visible());
    const uint16_t seed = m.rng();
    const Cell cell = random_cell(seed, 0, 0);
    m.write(uint16_t(hc::kCollisionMap + cell_of(cell)), {0});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 10);
    EXPECT_EQ(m.f(hc::kZ), 0xFF);
    EXPECT_EQ(m.f(hc::kLocal31), cell.y);
    EXPECT_EQ(m.f(hc::kLocal32), cell.x);
    EXPECT_EQ(m.f(hc::kAnimParam), ((m.f(hc::kAngle) + 4) & 0x18) / 8 + 1);
    int frames = 0, flickers = 0;
    while (m.f(hc::kState) == 10 && frames < 1000) {
        const bool was = m.visible();
        const uint16_t rng = m.rng();
        ASSERT_TRUE(m.frame().ok);
        ASSERT_EQ(m.rng(), rng) << "no draw while floating";
        frames++;
        flickers += m.f(hc::kState) == 10 && was != m.visible();
    }
    EXPECT_GT(flickers, 0);
    EXPECT_EQ(m.f(hc::kState), 11);
    EXPECT_EQ(m.f(hc::kAngle) & 7, 0) << "aimed straight on arrival";
    EXPECT_EQ(m.f(hc::kAnimParam), m.f(hc::kAngle) / 8 + 1);
    EXPECT_LE(uint8_t(m.f(hc::kY) - cell.y + 1), 2);
    EXPECT_LE(uint8_t(m.f(hc::kX) - cell.x + 1), 2);
    EXPECT_EQ(m.f(hc::kZ), 0);
    EXPECT_EQ(m.f(hc::kDrawFlags), 0xC2);
    EXPECT_EQ(m.f(hc::kCounter), 8);
    for (int i = 0; i < 7; i++) ASSERT_TRUE(m.frame().ok);
    m.f(hc::kAngle, 0x03);  // aimed again when it appears
    const uint16_t before = m.rng();
    ASSERT_TRUE(m.frame().ok);
    hc::Rng r{before};
    const auto d = r.next();
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_TRUE(m.solid());
    EXPECT_EQ(m.f(hc::kCounter), 0x80 + (d.h & 0x7F));
    EXPECT_EQ(m.f(hc::kCounter2), 0x10 + (d.l & 0x3F));
    EXPECT_EQ(m.f(hc::kDrawFlags), 0xC2);
    EXPECT_EQ(m.f(hc::kAngle) & 7, 0);
}

// Solid, sub_ids 0 and 1 shoot on the count 0x34 alone; vanishing, sub_id 1
// is hidden on the count 0x78 and untouched below it.
TEST(PopupShooter, ShotAndHideCounts) {
    for (uint8_t sub_id : {0, 1})
        for (uint8_t counter : {0x34, 0x35, 0x36}) {
            Shooter m(sub_id);
            m.f(hc::kState, 10);
            m.f(hc::kCounter, counter);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.shots(), counter == 0x35 ? 1 : 0) << int(sub_id) << " " << int(counter);
        }
    for (uint8_t counter : {0x78, 0x79}) {
        Shooter m(1);
        m.f(hc::kState, 11);
        m.f(hc::kCounter, counter);
        m.f(hc::kDrawFlags, 0xC2);
        auto before = m.record();
        before[hc::kCounter] = uint8_t(counter - 1);
        ASSERT_TRUE(m.frame().ok);
        if (counter == 0x78) {
            EXPECT_EQ(m.record(), before);
        } else {
            EXPECT_FALSE(m.visible());
        }
    }
}

// The float's facing is the main direction nearest its angle, toward a
// cell on any side; a near diagonal (angle low bits 4) takes the next one.
TEST(PopupShooter, WalkerFacesTheNearestDirection) {
    int midway = 0;
    for (int dy : {-0x25, -0x23, 0x23, 0x25}) {
        for (int dx : {-0x25, -0x23, 0x23, 0x25}) {
            SCOPED_TRACE(testing::Message() << dy << " " << dx);
            Shooter m(2);
            m.write(hc::kCollisionMap, std::vector<uint8_t>(0xB0, 0xFF));
            m.f(hc::kState, 9);
            m.f(hc::kSpeed, 0x14);
            m.f(hc::kDrawFlags, 0xC2);
            ASSERT_TRUE(m.frame().ok);
            const Cell cell = random_cell(m.rng(), 0, 0);
            m.write(uint16_t(hc::kCollisionMap + cell_of(cell)), {0});
            m.f(hc::kY, uint8_t(cell.y + dy));
            m.f(hc::kX, uint8_t(cell.x + dx));
            ASSERT_TRUE(m.frame().ok);
            ASSERT_EQ(m.f(hc::kState), 10);
            const uint8_t angle = m.f(hc::kAngle);
            EXPECT_EQ(m.f(hc::kAnimParam), ((angle + 4) & 0x18) / 8 + 1) << int(angle);
            midway += (angle & 7) == 4;
        }
    }
    EXPECT_GT(midway, 0) << "some angle midway between two directions";
}

// Arrived within one pixel on both axes, not two.
TEST(PopupShooter, ArrivalWindow) {
    for (int dy = -2; dy <= 2; dy++) {
        for (int dx = -2; dx <= 2; dx++) {
            Scene m(0x5AE4, 0x40, 2);
            m.place(0x58, 0x78);
            m.f(hc::kLocal31, uint8_t(0x58 + dy));
            m.f(hc::kLocal32, uint8_t(0x78 + dx));
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(bool(m.translated()->f_c), std::abs(dy) <= 1 && std::abs(dx) <= 1) << dy << "," << dx;
        }
    }
}

TEST(PopupShooter, DefeatTakesTheDefeatPath) {
    Shooter m(1);
    m.f(hc::kState, 10);
    m.f(hc::kLocal30, 0xE1);
    m.write(kClaims, {0x35, hc::kPage});
    m.allow_fallback(0x10, 0x4000, 0x7FFF);
    m.watch("func_27ce");
    ASSERT_TRUE(m.frame(3).ok);
    EXPECT_EQ(m.calls_of("func_27ce").size(), 1u);
    EXPECT_EQ(m.read(kClaims), 0x35);  // the slot stays taken
}

// Dropped after being carried: out of the collision pass, in the landing
// state of its sub_id.
TEST(PopupShooter, LandingBySubId) {
    struct Case { uint8_t sub_id, state, counter; };
    for (const Case& c : {Case{0, 0x0B, 0x1E}, Case{1, 0x0B, 0x96}, Case{2, 0x09, 0x00}}) {
        Shooter m(c.sub_id);
        m.f(hc::kState, 3);
        m.f(hc::kSubState, 3);
        m.f(hc::kZ, 0xF0);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 3) << "still falling";
        m.f(hc::kZ, 0xFF);
        int frames = 0;
        while (m.f(hc::kState) == 3 && frames < 30) {
            ASSERT_TRUE(m.frame().ok);
            frames++;
        }
        EXPECT_EQ(m.f(hc::kState), c.state);
        EXPECT_EQ(m.f(hc::kCounter), c.counter);
        EXPECT_FALSE(m.solid());
    }
}

} // namespace

namespace {

// The claim routine alone: NZ and the slot written only for a cell no slot
// holds, in the lowest free slot; BC kept.
TEST(CellClaimTable, ClaimsTheLowestFreeSlot) {
    struct Case { const char* what; std::vector<uint8_t> table; uint8_t cell; int slot; };
    std::vector<uint8_t> full(16);
    for (int i = 0; i < 8; i++) full[2 * i] = uint8_t(0x20 + i), full[2 * i + 1] = 0xD4;
    std::vector<uint8_t> holes(16, 0);
    holes[0] = 0x31, holes[1] = 0xD4, holes[4] = 0x33, holes[5] = 0xD5;
    std::vector<uint8_t> slot5(16, 0), even(16, 0), four(16, 0);
    slot5[10] = 0x44, slot5[11] = 0xD6;
    even[0] = 0x12, even[1] = 0xD4;  // no bit in common with the slot's address
    for (int i = 0; i < 4; i++) four[2 * i] = uint8_t(0x20 + i), four[2 * i + 1] = 0xD4;
    std::vector<uint8_t> own(16, 0);
    own[2] = 0x44, own[3] = hc::kPage;
    const Case cases[] = {
        {"empty", std::vector<uint8_t>(16, 0), 0x44, 0}, {"holes", holes, 0x44, 1},
        {"held by another", holes, 0x33, -1},          {"held by itself", own, 0x44, -1},
        {"full", full, 0x44, -1},                      {"cell 0, free slots", holes, 0x00, -1},
        {"cell 0, full", full, 0x00, -1},              {"a page byte equal to the cell", holes, 0xD4, 1},
        {"held in slot 5", slot5, 0x44, -1},           {"an even cell first", even, 0x44, 1},
        {"four taken", four, 0x44, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene m(0x5B33, 0x40, 1);
        m.write(kClaims, c.table);
        m.f(hc::kLocal30, 0x99);
        m.sp(hc::kStack);
        m.map_game_bank(0x0D);
        m.regs(0, 0x12, 0x34, hc::kPage, 0, 0xCE, c.cell);
        ASSERT_TRUE(m.call(0x5B33).ok);
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.translated()->f_z, c.slot < 0);
        std::vector<uint8_t> expect = c.table;
        if (c.slot >= 0) expect[2 * c.slot] = c.cell, expect[2 * c.slot + 1] = hc::kPage;
        EXPECT_EQ(m.bytes(kClaims, 16), expect);
        EXPECT_EQ(m.f(hc::kLocal30), c.slot < 0 ? 0x99 : 0xE1 + 2 * c.slot);
    }
}

} // namespace

namespace {

// The idle states do nothing, nor do the states past the four rows of
// each sub_id's jump, nor from state 8 on the sub_ids past the three of the
// behaviour jump; state 5 is the shared launched state; held by a carrier
// (sub_state 1 or 2) nothing happens, sub_state 0 steps on.
TEST(PopupShooter, IdleLaunchedAndHeldStates) {
    for (uint8_t sub_id : {0, 1, 2, 3, 0x83, 0xFF})
        for (uint8_t state : {1, 2, 4, 6, 7, 8, 11, 12, 0x80, 0x85, 0x87, 0x8C, 0xFF}) {
            if (sub_id < 3 && state >= 8 && state < 12) continue;  // their behaviours
            Shooter m(sub_id);
            m.f(hc::kState, state);
            m.write(0xD380, {1, 0x40, 0});  // another record, not yet set up
            const auto before = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), before) << int(sub_id) << " " << int(state);
            EXPECT_EQ(m.rng(), 0x1234);
            EXPECT_EQ(m.de() >> 8, hc::kPage);
        }
    // RST 00 drops bit 7: 0x80-0x82 run the behaviours of 0-2.
    for (const auto& [sub_id, row] : {std::pair{0x80, "func_0d_5977"}, std::pair{0x81, "func_0d_59cc"},
                                      std::pair{0x82, "func_0d_5a3a"}}) {
        Shooter m(static_cast<uint8_t>(sub_id));
        m.f(hc::kState, 8);
        m.watch(row);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.calls_of(row).size(), 1u) << sub_id;
    }
    // Every sub_id past the behaviour jump takes the one way out; sub_id 3
    // too, whose word past the table names a RET of the home bank.
    {
        Shooter past3(3), past4(0xFF);
        past3.f(hc::kState, 9);
        past4.f(hc::kState, 9);
        const gbx::Result r3 = past3.frame(), r4 = past4.frame();
        ASSERT_TRUE(r3.ok && r4.ok);
        EXPECT_EQ(r3.cycles, r4.cycles);
    }
    for (uint8_t sub_state : {0, 1, 2}) {
        Shooter m(2);
        m.f(hc::kState, 3);
        m.f(hc::kSubState, sub_state);
        m.f(hc::kZ, 0xF0);
        auto before = m.record();
        if (sub_state == 0) before[hc::kSubState] = 1;
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), before) << int(sub_state);
    }
    Shooter m(2), twin(2);
    for (Shooter* t : {&m, &twin}) {
        t->f(hc::kState, 5);
        t->f(hc::kZ, 0xF0);
    }
    ASSERT_TRUE(m.frame().ok);
    twin.sp(hc::kStack);
    twin.map_game_bank(0x0D);
    // As the state dispatch enters it: A the doubled state, B the sub_id,
    // E on the state, HL the entry.
    twin.regs(0x0A, 2, 0, hc::kPage, uint8_t(hc::kRecord + hc::kState), 0x44, 0xCB);
    ASSERT_TRUE(twin.call(0x44CB).ok);
    EXPECT_EQ(m.record(), twin.record());
}

// The behaviours' jumps read state - 8 without bit 7: states 0x88-0x8B run
// the rows of 8-11, frame by frame as those states do (0x80-0x87 and 0x8C,
// whose index is past the rows, run nothing above).
TEST(PopupShooter, StatesWithBitSevenRunTheirRows) {
    for (uint8_t sub_id : {0, 1, 2, 0x81})
        for (uint8_t state : {0x88, 0x89, 0x8A, 0x8B}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Shooter m(sub_id), twin(sub_id);
            for (Shooter* r : {&m, &twin}) {
                r->f(hc::kCounter, 3);
                r->f(hc::kSpeed, 0x14);
            }
            m.f(hc::kState, state);
            twin.f(hc::kState, uint8_t(state & 0x7F));
            hc::runs_as_its_low_bits(m, twin, 12);
        }
}

// A ground hazard already taking it (local_3f) takes the frame: the record
// is removed and its own state never runs.
TEST(PopupShooter, AHazardTakesTheFrame) {
    Shooter m(0);
    m.f(hc::kState, 8);
    m.f(hc::kCounter, 0x20);
    m.f(hc::kLocal3f, 0x01);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kEnabled), 0);
    EXPECT_EQ(m.f(hc::kCounter), 0);
}

// Frozen records do nothing, a reserving one keeping its cell; a hit while
// the freeze counts keeps the cell too.
TEST(PopupShooter, FrozenOrFreezingKeepsTheCell) {
    for (uint8_t status : {1, 2, 4}) {
        Shooter m(1);
        m.f(hc::kState, 10);
        m.f(hc::kLocal30, 0xE1);
        m.f(hc::kCollisionResult, 0x81);
        if (status == 4) m.f(hc::kFreezeCounter, 2);
        m.write(kClaims, {0x35, hc::kPage});
        const auto before = m.record();
        ASSERT_TRUE(m.frame(status).ok);
        EXPECT_EQ(m.record(), before) << int(status);
        EXPECT_EQ(m.bytes(kClaims, 2), (std::vector<uint8_t>{0x35, hc::kPage})) << int(status);
    }
}

// Frozen records do nothing; a knock-back moves it two pixels through the
// walls' probes.
TEST(PopupShooter, FrozenAndKnockedBack) {
    for (uint8_t status : {1, 2}) {
        Shooter m(0);
        m.f(hc::kState, 8);
        m.f(hc::kCounter, 0x20);
        const auto before = m.record();
        ASSERT_TRUE(m.frame(status).ok);
        EXPECT_EQ(m.record(), before);
    }
    Shooter m(2);
    m.f(hc::kState, 8);
    m.f(hc::kCounter, 0x20);
    m.f(hc::kKnockbackAngle, 0x08);
    m.f(hc::kKnockbackCounter, 3);
    ASSERT_TRUE(m.frame(5).ok);
    EXPECT_EQ(m.x16(), 0x7A00);
    EXPECT_EQ(m.f(hc::kCounter), 0x20);
}

} // namespace
