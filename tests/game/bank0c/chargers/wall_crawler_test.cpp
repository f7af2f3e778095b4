// Hittable objects 0x13, the wall crawler, and 0x19, the diagonal bouncer:
// the crawler's start direction and steering, the bouncer's mirrors, and
// the vanishing both share, with the crawler's pickup.
#include "chargers.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace hc;

constexpr uint8_t kSolid = 0x0F;

// A quarter turn clockwise from the first blocked of up, right and down.
TEST(WallCrawler, StartsWithTheWallOnItsLeft) {
    struct Case { const char* what; std::vector<std::pair<uint8_t, uint8_t>> walls; uint8_t angle; uint8_t y = 0x58; };
    const Case cases[] = {
        {"open floor", {}, 0x00},
        {"wall above", {{0x48, 0x58}}, 0x08},
        {"wall right", {{0x58, 0x68}}, 0x10},
        {"wall above and right", {{0x48, 0x58}, {0x58, 0x68}}, 0x08},
        {"wall below", {{0x68, 0x58}}, 0x18},
        {"wall left only", {{0x58, 0x48}}, 0x00},
        {"open floor, off the grid", {}, 0x00, 0x5B},
        {"wall above, a row higher", {{0x38, 0x58}}, 0x08, 0x48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (auto [y, x] : c.walls) m.cell(y, x, kSolid);
        m.spawn(0x13, 0, c.y, 0x58);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// One steering decision: round the end of a wall only on the grid, turn
// right when the left and the way ahead are both blocked.
TEST(WallCrawler, Steering) {
    struct Case {
        const char* what;
        uint8_t y, x, angle;
        std::vector<std::pair<uint8_t, uint8_t>> walls;
        uint8_t turned;
    };
    const Case cases[] = {
        {"open, aligned: left", 0x58, 0x58, 0x00, {}, 0x18},
        {"open, not aligned: on", 0x5B, 0x58, 0x00, {}, 0x00},
        {"moving right, x aligned: left", 0x5B, 0x58, 0x08, {}, 0x00},
        {"moving right, x not aligned: on", 0x58, 0x5B, 0x08, {}, 0x08},
        {"wall on the left: on", 0x58, 0x58, 0x00, {{0x58, 0x48}}, 0x00},
        {"walls left and ahead: right", 0x58, 0x58, 0x00, {{0x58, 0x48}, {0x48, 0x58}}, 0x08},
        {"wall ahead only, not aligned: on", 0x5B, 0x58, 0x00, {{0x48, 0x58}}, 0x00},
        {"ahead blocked at the second point: right", 0x58, 0x53, 0x00, {{0x58, 0x48}, {0x48, 0x58}}, 0x08},
        {"walls left and ahead, y apart from x", 0x58, 0x38, 0x00, {{0x58, 0x28}, {0x48, 0x38}}, 0x08},
        {"moving left, walls below and ahead: up", 0x58, 0x58, 0x18, {{0x68, 0x58}, {0x58, 0x48}}, 0x00},
        {"left blocked at the second point: on", 0x50, 0x58, 0x00, {{0x58, 0x48}}, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (auto [y, x] : c.walls) m.cell(y, x, kSolid);
        m.set(kEnabled, {0x01, 0x13});
        m.set(kY, {c.y});
        m.set(kX, {c.x});
        m.set(kAngle, {c.angle});
        m.map_game_bank(0x0C);
        m.write(0xFFAC, {0x80, kPage});
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0c_516a")).ok);
        EXPECT_EQ(m.field(kAngle), c.turned);
    }
}

// On open floor it turns left at every aligned point: a square of 8.
TEST(WallCrawler, CirclesOnOpenFloor) {
    Machine m;
    m.spawn(0x13, 0, 0x58, 0x58);
    m.frame();
    const std::vector<uint8_t> angles = {0x18, 0x10, 0x08, 0x00};
    for (int side = 0; side < 4; side++)
        for (int step = 0; step < 8; step++) {
            m.frame();
            ASSERT_EQ(m.field(kAngle), angles[side]) << side << " " << step;
        }
    EXPECT_EQ(m.field(kY), 0x58);
    EXPECT_EQ(m.field(kX), 0x58);
}

// Collision type 0x15 or 0x16, bit 7 or not, on a status 3-5 frame: the
// effect record, hidden, and gone when the effect's animation ends; the
// crawler leaves a pickup, the bouncer nothing. Health 0 defeats neither.
TEST(WallCrawler, VanishesIntoAnEffect) {
    struct Case { uint8_t id, result, knockback, health; bool vanishes; };
    const Case cases[] = {
        {0x13, 0x95, 0, 2, true}, {0x13, 0x16, 3, 2, true}, {0x13, 0x15, 0, 0, true}, {0x13, 0x97, 0, 2, false},
        {0x13, 0x94, 0, 0, false}, {0x19, 0x96, 0, 2, true}, {0x19, 0x15, 2, 2, true}, {0x19, 0x16, 0, 0, true}, {0x19, 0x81, 0, 2, false}, {0x19, 0x97, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " result " << int(c.result));
        Machine m;
        m.write(kEnemyCount, {2});
        m.spawn(c.id, 0, 0x58, 0x58);
        m.frame();
        m.set(kCollisionResult, {c.result});
        m.set(kKnockbackCounter, {c.knockback});
        m.set(kHealth, {c.health});
        const uint8_t y = m.field(kY);
        const uint16_t y16 = m.field16(kYFraction), x16 = m.field16(kXFraction);
        m.frame();
        if (!c.vanishes) {
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kCollisionResult), c.result & 0x7F) << "left as the runner leaves it";
            EXPECT_TRUE(m.field16(kYFraction) != y16 || m.field16(kXFraction) != x16);  // still on its way
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.bytes(0xD240, 3), (std::vector<uint8_t>{0x01, 0x05, 0x02}));
        EXPECT_EQ(m.read(0xD240 + kY), y);
        EXPECT_EQ(m.field16(kRelated2), 0xD240);
        EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
        m.write(0xD240 + kAnimParam, {0xFE});
        m.frame();
        EXPECT_FALSE(m.gone());
        m.write(0xD240 + kAnimParam, {0xFF});
        m.frame();
        EXPECT_TRUE(m.gone());
        EXPECT_EQ(m.read(kEnemyCount), 2);
        if (c.id == 0x13) {
            EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{0x01, 0x01, 0x00}));
            EXPECT_EQ(m.word(0xD0C0 + kRelated), record(kPage));
        } else {
            EXPECT_EQ(m.read(0xD0C0), 0);
        }
    }
}

// With every scripted record taken the vanishing waits, still and shown.
TEST(WallCrawler, VanishingWaitsForAFreeRecord) {
    Machine m;
    m.spawn(0x13, 0, 0x58, 0x58);
    m.frame();
    for (int page = 0xD2; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x40), {0x01});
    m.set(kCollisionResult, {0x95});
    m.frames(3);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    m.write(0xD740, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field16(kRelated2), 0xD740);
}

// The bouncer mirrors its diagonal at walls; it has no ground check.
TEST(DiagonalBouncer, MirrorsAtWalls) {
    struct Case { const char* what; uint8_t y, x, angle; std::vector<std::pair<uint8_t, uint8_t>> walls; uint8_t out; };
    const Case cases[] = {
        {"free", 0x53, 0x5A, 0x04, {}, 0x04},
        {"wall right", 0x58, 0x5A, 0x04, {{0x58, 0x60}}, 0x1C},
        {"wall above", 0x53, 0x58, 0x04, {{0x48, 0x58}}, 0x0C},
        {"corner", 0x53, 0x5A, 0x04, {{0x48, 0x58}, {0x48, 0x60}, {0x58, 0x60}}, 0x14},
        {"wall above, going up-left", 0x53, 0x58, 0x1C, {{0x48, 0x58}}, 0x14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (auto [y, x] : c.walls) m.cell(y, x, kSolid);
        m.spawn(0x19, 0, c.y, c.x);
        m.write(uint16_t(kTileMap + 0x55), {0xFD, 0xFD});  // hazards it never notices
        m.frame();
        EXPECT_EQ(m.field(kAngle) & 0x07, 0x04);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        m.set(kAngle, {c.angle});
        m.set(kY, {c.y});
        m.set(kX, {c.x});
        m.frame();
        EXPECT_EQ(m.field(kAngle), c.out);
        EXPECT_FALSE(m.gone());
    }
}

// The wall test of one direction: two points, the first from the record,
// the second from the first; carry when either cell is solid. Each point
// sits one pixel from a cell edge, so an offset one off moves it across.
TEST(WallCrawler, DirectionTestPoints) {
    struct Case {
        uint8_t direction, y, x, wall_y, wall_x;
        bool blocked;
    };
    const Case cases[] = {
        {0x00, 0x58, 0x53, 0x48, 0x48, true},   // up: first point (y - 9, x - 4) only
        {0x00, 0x58, 0x4C, 0x48, 0x58, false},  // up: second point x - 4 + 7 = 0x4F
        {0x00, 0x58, 0x49, 0x48, 0x48, true},   // up: the second point alone, x + 3 = 0x4C... both in col 4
        {0x08, 0x53, 0x47, 0x48, 0x48, true},   // right: first point (y - 4, x + 8) = (0x4F, 0x4F)
        {0x08, 0x4C, 0x47, 0x58, 0x48, false},  // right: second point y - 4 + 7 = 0x4F
        {0x08, 0x4C, 0x47, 0x48, 0x58, false},  // right: the second point's x is the first's
        {0x08, 0x50, 0x47, 0x58, 0x48, true},   // right: second point (0x53, 0x4F) alone
        {0x10, 0x47, 0x53, 0x48, 0x48, true},   // down: first point (y + 8, x - 4) = (0x4F, 0x4F)
        {0x10, 0x47, 0x4C, 0x58, 0x48, false},  // down: second point y + 8 + 0 = 0x4F, x + 3 = 0x4F
        {0x10, 0x47, 0x4C, 0x48, 0x58, false},
        {0x18, 0x53, 0x58, 0x48, 0x48, true},   // left: first point (y - 4, x - 9) = (0x4F, 0x4F)
        {0x18, 0x4C, 0x58, 0x58, 0x48, false},  // left: second point y - 4 + 7 = 0x4F
        {0x18, 0x50, 0x58, 0x58, 0x48, true},   // left: second point (0x53, 0x4F) alone
        {0x08, 0x02, 0x47, 0x08, 0x58, false},  // right at the top: the first point wraps to 0xFE
        {0x08, 0x02, 0x47, 0x08, 0x48, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " at " << int(c.y) << "," << int(c.x) << " wall "
                                        << int(c.wall_y) << "," << int(c.wall_x));
        Machine m;
        m.cell(c.wall_y, c.wall_x, kSolid);
        m.set(kEnabled, {0x01, 0x13});
        m.set(kY, {c.y});
        m.set(kX, {c.x});
        m.map_game_bank(0x0C);
        m.write(0xFFAC, {0x80, kPage});
        m.regs(c.direction, 0, 0, kPage, 0, 0, 0);
        m.flags(false, false, false, false);
        ASSERT_TRUE(m.call(m.address("func_0c_51bf")).ok);
        EXPECT_EQ(m.translated()->f_c, c.blocked);
    }
}

// The crawler on a hazard, and off the ground: the hazard check runs first
// and an airborne crawler keeps its height.
TEST(WallCrawler, HazardAndHeight) {
    Machine m;
    m.spawn(0x13, 0, 0x58, 0x58);
    m.frame();
    m.write(uint16_t(kTileMap + 0x55), {0xF3});  // a sinking tile
    m.frame();
    EXPECT_EQ(m.field(kLocal3f) & 0x07, 0x02);
    EXPECT_EQ(m.field(kCounter), 0x3B);

    Machine a;
    a.spawn(0x13, 0, 0x58, 0x58);
    a.frame();
    a.set(kZ, {0xF8});
    a.frame();
    EXPECT_EQ(a.field(kZ), 0xF8);
    EXPECT_EQ(a.field(kState), 8);
}

// The bouncer's first frame: a random diagonal, (draw AND 0x18) + 4, shown
// with draw_flags 0x82, no move yet; then it travels, animated.
TEST(DiagonalBouncer, SetUpAndTravel) {
    for (uint16_t s : {0x3C5A, 0x0001, 0x8765, 0xFFFF, 0x1357}) {
        SCOPED_TRACE(s);
        Machine m;
        m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        m.spawn(0x19, 0, 0x58, 0x58);
        m.frame();
        gbx::Rng r{s};
        r.next();  // the first frame's own draw
        EXPECT_EQ(m.field(kAngle), (r.next() & 0x18) + 4);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field16(kXFraction), 0x5800);
        EXPECT_EQ(m.field16(kYFraction), 0x5800);
        const uint8_t angle = m.field(kAngle), tick = m.field(kAnimCounter);
        m.frame();
        EXPECT_EQ(m.field(kAngle), angle) << "open floor";
        EXPECT_NE(m.field(kAnimCounter), tick);
    }
}

} // namespace
