// Id 0x1C: the walks and stands with their random draws, the reaction row
// by where the character stands, the pull with its shake and release, the
// released piece, and the statuses.
#include "hittables_0c_rest.h"

namespace {

using namespace h0c;

constexpr uint16_t kEntry = 0x6C61;
constexpr uint16_t kPullItem = 0xCC79, kCharY = 0xD00B, kCharX = 0xD00D, kCharDirection = 0xD008;
constexpr uint8_t kWalkTimes[8] = {0x19, 0x1E, 0x23, 0x28, 0x2D, 0x32, 0x37, 0x3C};
constexpr uint8_t kStandTimes[4] = {0x0F, 0x1E, 0x2D, 0x3C};

struct Walker : Machine {
    explicit Walker(uint8_t sub_id = 0) : Machine(0x1C, sub_id) {
        field(kY, 0x58);
        field(kX, 0x58);
        std::vector<Anim> anims;
        for (uint8_t i = 0; i < 6; i++) anims.push_back({{12, uint8_t(2 * i), 0}, {12, uint8_t(2 * i + 1), 0}});
        animations(anims);
        showing(0);
        character(0x58, 0x98);
    }
    void character(uint8_t y, uint8_t x) {
        write(kCharY, {y});
        write(kCharX, {x});
        write(kPlayerY, {y});
        write(kPlayerX, {x});
    }
};

// The first walk comes on the second frame; its time and direction come
// from one draw, and from a second one when it does not aim at the
// character. A walk's last frame and a stand's last frame both move.
TEST(PullableWalker, WalksAndStands) {
    for (uint8_t seed : {0x00, 0x11, 0x5A, 0x93, 0xC4, 0xE7, 0x04, 0x07, 0x03}) {  // the last three: walk times 0, 1, 5
        SCOPED_TRACE(int(seed));
        Walker m;
        m.write(kRng, {seed, uint8_t(seed ^ 0x3C)});
        Rng rng{seed, uint8_t(seed ^ 0x3C)};
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kCounter), 1);
        const uint16_t t = uint16_t(3 * (rng.hi << 8 | rng.lo));
        rng.next();
        const uint8_t walk = kWalkTimes[(t >> 8) & 7];
        const uint8_t angle = (t & 3) == 0 ? 0x08 : uint8_t(rng.next() & 0x18);
        const uint16_t x0 = m.word_of(kXFraction), y0 = m.word_of(kYFraction);
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kLocal32), 0x3C);
        EXPECT_EQ(m.field(kCounter), walk - 1);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kLocal31), angle / 8);
        EXPECT_EQ(m.animation(), angle / 8);
        EXPECT_EQ(m.read(kRng), rng.lo);
        EXPECT_NE((m.word_of(kXFraction) ^ x0) | (m.word_of(kYFraction) ^ y0), 0);
        m.frames(kEntry, walk - 2);
        EXPECT_EQ(m.field(kState), 9);
        const uint8_t stand = kStandTimes[rng.next() & 3];
        const uint16_t before = m.word_of(angle == 0x08 || angle == 0x18 ? kXFraction : kYFraction);
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kCounter), stand);
        EXPECT_NE(m.word_of(angle == 0x08 || angle == 0x18 ? kXFraction : kYFraction), before);
        EXPECT_EQ(m.read(kRng), rng.lo);
    }
}

// The edges of "behind": the character straight left (angle 24) and the
// walker's own angle a give d = 24 - a.
TEST(PullableWalker, ReactionRowEdges) {
    for (const auto& [angle, row] : {std::pair<uint8_t, uint8_t>{12, 0x50}, {13, 0x1C}, {4, 0x50}, {3, 0x1C}}) {
        for (uint8_t state : {8, 9}) {  // standing and walking
            SCOPED_TRACE(testing::Message() << int(angle) << " in state " << int(state));
            Walker m;
            m.frames(kEntry, 1);
            m.field(kState, state);
            m.field(kCounter, 5);
            m.field(kAngle, angle);
            m.character(0x58, 0x18);
            m.frames(kEntry, 1);
            EXPECT_EQ(m.field(kReactionRow), row);
        }
    }
    // The character straight up (angle 0): 0 - a borrows, the edges are 12
    // and 20.
    for (const auto& [angle, row] : {std::pair<uint8_t, uint8_t>{12, 0x50}, {11, 0x1C}, {20, 0x50}, {21, 0x1C}}) {
        SCOPED_TRACE(int(angle));
        Walker m;
        m.frames(kEntry, 1);
        m.field(kCounter, 5);
        m.field(kAngle, angle);
        m.character(0x18, 0x58);
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kReactionRow), row);
    }
}

TEST(PullableWalker, ReactionRowBehind) {
    // Facing right (angle 8): the character's angle from the record - 8 is
    // 12 to 20 behind it.
    const struct {
        uint8_t y, x, row;
    } cases[] = {{0x58, 0x18, 0x50}, {0x58, 0x98, 0x1C}, {0x18, 0x58, 0x1C}, {0x98, 0x58, 0x1C},
                 {0x88, 0x28, 0x50}, {0x28, 0x28, 0x50}, {0x70, 0x18, 0x50}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.x));
        Walker m;
        m.frames(kEntry, 1);
        m.field(kCounter, 5);
        m.field(kAngle, 8);
        m.character(c.y, c.x);
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kReactionRow), c.row);
    }
}

// The pull: 59 frames of shaking with the timer held, then the release.
TEST(PullableWalker, PullAndRelease) {
    Walker m;
    m.frames(kEntry, 1);
    m.field(kState, 9);
    m.field(kCounter, 9);
    m.field(kLocal32, 0x3C);
    m.write(kPullItem, {1});
    m.character(0x58, 0x78);
    m.write(kCharDirection, {3});               // facing left, toward the walker
    const int shake[4] = {0, -1, 0, 1};
    int x = 0x58;
    for (int i = 1; i < 60; i++) {
        m.frames(kEntry, 1);
        x += shake[(0x3C - i) & 3];
        ASSERT_EQ(m.field(kX), x) << i;
        ASSERT_EQ(m.field(kY), 0x58);
        ASSERT_EQ(m.field(kCounter), 9);
    }
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kReactionRow), 0x50);
    EXPECT_EQ(m.animation(), 4);
    EXPECT_EQ(m.get(0xD0, kId), 0x1C);
    EXPECT_EQ(m.get(0xD0, kSubId), 1);
    EXPECT_EQ(m.get(0xD0, kY), 0x58);
    EXPECT_EQ(m.get(0xD0, kX), x);
    // After the release: walks on, no pull test.
    m.field(kCounter, 1);
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.animation(), 4);
}

TEST(PullableWalker, WhatIsNoPull) {
    const struct {
        const char* what;
        uint8_t item, y, x, facing;
    } cases[] = {{"item idle", 0, 0x58, 0x78, 3}, {"too far", 1, 0x58, 0x98, 3}, {"facing away", 1, 0x58, 0x78, 1},
                 {"diagonal facing down", 1, 0x48, 0x68, 2}, {"above facing right", 1, 0x38, 0x60, 1},
                 {"far below, nearly in line, facing up", 1, 0x96, 0x5C, 0}, {"left, facing left", 1, 0x58, 0x38, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Walker m;
        m.frames(kEntry, 1);
        m.field(kState, 8);
        m.field(kCounter, 9);
        m.field(kLocal32, 0x20);
        m.write(kPullItem, {c.item});
        m.character(c.y, c.x);
        m.write(kCharDirection, {c.facing});
        m.frames(kEntry, 1);
        EXPECT_EQ(m.field(kLocal32), 0x3C);
        EXPECT_EQ(m.field(kCounter), 8);
    }
    // A character diagonal to it pulls when facing across.
    Walker m;
    m.frames(kEntry, 1);
    m.field(kState, 8);
    m.field(kCounter, 9);
    m.write(kPullItem, {1});
    m.character(0x48, 0x68);
    m.write(kCharDirection, {3});
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kLocal32), 0xFF);          // from the cleared record's 0
    EXPECT_EQ(m.field(kCounter), 9);
}

TEST(PullableWalker, ReleaseWithoutAFreeRecord) {
    Walker m;
    for (int page = 0xD0; page <= 0xDF; page++)
        if (page != kPage) m.write(uint16_t(page << 8 | 0x80), {1, 0x05});
    m.frames(kEntry, 1);
    m.field(kState, 8);
    m.field(kLocal32, 1);
    m.write(kPullItem, {1});
    m.character(0x58, 0x78);
    m.write(kCharDirection, {3});
    m.write(0xC080, std::vector<uint8_t>(0x40, 0x5A));
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kReactionRow), 0x50);
    EXPECT_EQ(m.bytes(0xC080, 0x40), std::vector<uint8_t>(0x40, 0x5A)) << "nothing through the search's end, E080";
}

TEST(PullableWalker, Piece) {
    Walker m(1);
    m.write(kPullItem, {1});
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kSpeed), 0x9A);
    EXPECT_EQ(m.field(kState), 8);
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kReactionRow), 0x05);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.animation(), 5);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.word_of(kXFraction), 0x5A00);   // 2 px toward the character
    m.write(kPullItem, {0});
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x1D);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    m.frames(kEntry, 28);
    EXPECT_EQ(m.field(kEnabled), 1);
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kEnabled), 0);
}

TEST(PullableWalker, Statuses) {
    const struct {
        uint8_t sub_id, status, result;
        bool gone, steps;
    } cases[] = {{0, 2, 0x00, false, false}, {1, 2, 0x80, false, false}, {0, 4, 0x80, false, false}, {1, 4, 0x80, true, false},
                 {1, 4, 0x81, false, false}, {0, 3, 0x00, true, false},  {1, 0, 0x00, false, true}};
    for (const auto& c : cases) {
      for (uint8_t y : {0x58, 0x57}) {  // the tile test leaves y + 5 in B: odd and even
        SCOPED_TRACE(testing::Message() << int(c.sub_id) << " " << int(c.status) << " " << int(c.result) << " y " << int(y));
        Walker m(c.sub_id);
        m.field(kY, y);
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object services' dispatch is interpreted
        m.frames(kEntry, 1);
        m.field(kState, c.sub_id ? 10 : 9);
        m.field(kCounter, 9);
        m.field(kLocal32, 0x22);
        m.field(kCollisionResult, c.result);
        H0C_FRAME(m, kEntry, c.status);
        EXPECT_EQ(m.field(kEnabled) == 0, c.gone);
        if (!c.gone) {
            EXPECT_EQ(m.field(kCounter), c.steps ? 8 : 9);
            EXPECT_EQ(m.field(kLocal32), c.sub_id || !c.steps ? 0x22 : 0x3C);
        }
      }
    }
    // Knocked back: pushed, no step.
    Walker m;
    m.frames(kEntry, 1);
    m.field(kState, 9);
    m.field(kCounter, 9);
    m.field(kKnockbackAngle, 0x10);
    m.field(kKnockbackCounter, 0x02);
    H0C_FRAME(m, kEntry, 5);
    EXPECT_EQ(m.field(kY), 0x5A);
    EXPECT_EQ(m.field(kCounter), 9);
}

// Pulls from below and from the left, and at the edge of the range: the
// shake is on the axis of the pull, the frame ends with D on the record.
TEST(PullableWalker, PullSidesAndRange) {
    const struct {
        const char* what;
        uint8_t y, x, facing;
        bool vertical;
    } cases[] = {{"below, facing up", 0x78, 0x58, 0, true},
                 {"left, facing right", 0x58, 0x38, 1, false},
                 {"right at 63 pixels", 0x58, 0x97, 3, false}};
    const int shake[4] = {0, -1, 0, 1};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Walker m;
        m.frames(kEntry, 1);
        m.field(kState, 9);
        m.field(kCounter, 9);
        m.field(kLocal32, 0x3C);
        m.write(kPullItem, {1});
        m.character(c.y, c.x);
        m.write(kCharDirection, {c.facing});
        int at = 0x58;
        for (int i = 1; i < 8; i++) {
            H0C_FRAME(m, kEntry);
            EXPECT_EQ(m.translated()->d, kPage);
            at += shake[(0x3C - i) & 3];
            ASSERT_EQ(m.field(c.vertical ? kY : kX), at) << i;
            ASSERT_EQ(m.field(c.vertical ? kX : kY), 0x58) << i;
            ASSERT_EQ(m.field(kLocal32), 0x3C - i);
            ASSERT_EQ(m.field(kCounter), 9);
        }
    }
}

// A hazard under it takes the frame first; state 5 is the knocked-away fall.
TEST(PullableWalker, HazardAndFall) {
    Walker m;
    m.frames(kEntry, 1);
    m.field(kState, 9);
    m.field(kCounter, 9);
    m.write(uint16_t(0xCF00 + 0x55), {0xF3});  // a sinking tile
    m.frames(kEntry, 1);
    EXPECT_EQ(m.field(kLocal3f) & 0x07, 0x02);
    EXPECT_EQ(m.field(kCounter), 0x3B);

    Walker f;
    f.frames(kEntry, 1);
    f.field(kState, 5);
    f.field(kCounter2, 0x1E);
    f.field(kSpeed, 0x05);
    f.word_of(kSpeedZ, 0xFA00);
    f.field(kZ, 0xFF);
    int frames = 0;
    while (f.field(kEnabled) && frames < 300) {
        H0C_FRAME(f, kEntry);
        frames++;
    }
    EXPECT_EQ(f.field(kEnabled), 0);
    EXPECT_GT(frames, 0x1D);
}

// Released (state 10): it counts its walk down and moves; at the end a new
// walk of a drawn time and a drawn straight way, never aimed.
TEST(PullableWalker, WalksOnAfterTheRelease) {
    for (uint8_t seed : {0x00, 0x11, 0x5A, 0x93}) {
        SCOPED_TRACE(int(seed));
        Walker m;
        m.frames(kEntry, 1);
        m.field(kState, 10);
        m.field(kAngle, 0x10);
        m.field(kSpeed, 0x14);
        m.field(kCounter, 2);
        m.write(kRng, {seed, uint8_t(seed ^ 0x3C)});
        H0C_FRAME(m, kEntry);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.word_of(kYFraction), 0x5880);
        Rng rng{seed, uint8_t(seed ^ 0x3C)};
        const uint16_t t = uint16_t(3 * (rng.hi << 8 | rng.lo));
        rng.next();
        const uint8_t walk = kWalkTimes[(t >> 8) & 7], angle = uint8_t(rng.next() & 0x18);
        H0C_FRAME(m, kEntry);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter), walk);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.read(kRng), rng.lo);
    }
}

// A new walk starts its direction's animation only when the direction
// changes, and then keeps the new direction.
TEST(PullableWalker, WalkAnimationOnlyOnAChange) {
    int same = 0, changed = 0;
    for (int seed = 0; seed < 0x100 && (same < 2 || changed < 2); seed += 7) {
        Walker m;
        m.frames(kEntry, 1);
        m.field(kState, 8);
        m.field(kCounter, 1);
        m.field(kLocal31, 2);
        m.showing(2);
        m.field(kAnimCounter, 5);
        m.write(kRng, {uint8_t(seed), uint8_t(seed ^ 0x3C)});
        Rng rng{uint8_t(seed), uint8_t(seed ^ 0x3C)};
        const uint16_t t = uint16_t(3 * (rng.hi << 8 | rng.lo));
        rng.next();
        const uint8_t angle = (t & 3) == 0 ? 0x08 : uint8_t(rng.next() & 0x18);
        if (angle == 0) continue;  // direction 0 would not show a stored difference
        SCOPED_TRACE(seed);
        H0C_FRAME(m, kEntry);
        ASSERT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kLocal31), angle / 8);
        EXPECT_EQ(m.animation(), angle / 8);
        if (angle / 8 == 2) {
            same++;
            EXPECT_EQ(m.field(kAnimCounter), 4) << "the running animation goes on";
        } else {
            changed++;
            EXPECT_EQ(m.field(kAnimCounter), 11) << "started, then one tick";
        }
    }
    EXPECT_GE(same, 1);
    EXPECT_GE(changed, 1);
}

// The piece takes the walker's y, x and z when made; its other fields stay
// clear.
TEST(PullableWalker, PieceTakesThePlace) {
    Walker m;
    m.frames(kEntry, 1);
    m.field(kState, 8);
    m.field(kLocal32, 1);
    m.field(kZ, 0xF8);
    m.write(kPullItem, {1});
    m.character(0x58, 0x78);
    m.write(kCharDirection, {3});
    H0C_FRAME(m, kEntry);
    ASSERT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.get(0xD0, kSubId), 1);
    EXPECT_EQ(m.get(0xD0, kY), 0x58);
    EXPECT_EQ(m.get(0xD0, kX), 0x58);
    EXPECT_EQ(m.get(0xD0, kZ), 0xF8);
    EXPECT_EQ(m.get(0xD0, kSpeed), 0);
}

// A touched piece goes on a push tile too, where the tile's push moves it
// first.
TEST(PullableWalker, TouchedPieceOnAPushTile) {
    for (uint8_t tile : {0x54, 0x55, 0x56, 0x57}) {
        SCOPED_TRACE(int(tile));
        Walker m(1);
        m.frames(kEntry, 1);
        m.field(kState, 10);
        m.field(kCounter, 9);
        m.field(kCollisionResult, 0x80);
        m.write(0xCC4F, {4});  // the room type with push tiles
        m.write(uint16_t(0xCF00 + 0x55), {tile});
        H0C_FRAME(m, kEntry, 4);
        EXPECT_EQ(m.field(kEnabled), 0);
    }
}

} // namespace
