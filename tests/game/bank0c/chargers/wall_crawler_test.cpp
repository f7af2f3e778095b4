// Hittable objects 0x13, the wall crawler, and 0x19, the diagonal bouncer:
// the crawler's start direction and steering, the bouncer's mirrors, and
// the vanishing both share, with the crawler's pickup.
#include "chargers.h"

namespace {

using namespace hc;

constexpr uint8_t kSolid = 0x0F;

// A quarter turn clockwise from the first blocked of up, right and down.
TEST(WallCrawler, StartsWithTheWallOnItsLeft) {
    struct Case { const char* what; std::vector<std::pair<uint8_t, uint8_t>> walls; uint8_t angle; };
    const Case cases[] = {
        {"open floor", {}, 0x00},
        {"wall above", {{0x48, 0x58}}, 0x08},
        {"wall right", {{0x58, 0x68}}, 0x10},
        {"wall above and right", {{0x48, 0x58}, {0x58, 0x68}}, 0x08},
        {"wall below", {{0x68, 0x58}}, 0x18},
        {"wall left only", {{0x58, 0x48}}, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        for (auto [y, x] : c.walls) m.cell(y, x, kSolid);
        m.spawn(0x13, 0, 0x58, 0x58);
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

} // namespace
