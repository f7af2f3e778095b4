// The trailing wanderer (id 0x4F): the spawner, the head's wander and
// turns, the pieces' replay of their leader's steps, the statuses and the
// hazard rule.
#include "trails.h"

namespace {

using namespace trails;

constexpr uint16_t kEntry = 0x616C;
constexpr uint8_t kWanderer = 0x4F;

// A leader record on page `page` at (y, x).
void leader(Machine& m, uint8_t page, uint8_t y, uint8_t x) {
    m.rec(page, kEnabled, 1);
    m.rec(page, kId, kWanderer);
    m.rec(page, kY, y);
    m.rec(page, kX, x);
}

TEST(TrailingWanderer, SpawnerMakesTheHeadAndTwoCountedPieces) {
    Machine m(kWanderer, 0);
    m.field(kEnabled, 3);
    m.at(0x44, 0x58);
    m.field(kZ, 0x00);
    m.write(kEnemyCount, {1});
    ASSERT_TRUE(m.frame(kEntry).ok);
    // Free slots from page 0xD0 up: the head, then the first and second piece.
    EXPECT_EQ(m.rec(0xD0, kEnabled), 3);
    EXPECT_EQ(m.rec(0xD0, kId), kWanderer);
    EXPECT_EQ(m.rec(0xD0, kSubId), 1);
    EXPECT_EQ(m.rec(0xD0, kLocal30), 0xD1);
    EXPECT_EQ(m.rec(0xD0, kLocal31), 0xD3);
    for (const auto& [page, sub, lead] : {std::tuple{0xD1, 2, 0xD0}, std::tuple{0xD3, 3, 0xD1}}) {
        SCOPED_TRACE(page);
        EXPECT_EQ(m.rec(page, kEnabled), 1);
        EXPECT_EQ(m.rec(page, kId), kWanderer);
        EXPECT_EQ(m.rec(page, kSubId), sub);
        EXPECT_EQ(m.rec(page, kRelated), 0x80);
        EXPECT_EQ(m.rec(page, kRelatedPage), lead);
    }
    for (uint8_t page : {0xD0, 0xD1, 0xD3}) {
        EXPECT_EQ(m.rec(page, kY), 0x44);
        EXPECT_EQ(m.rec(page, kX), 0x58);
    }
    EXPECT_EQ(m.read(kEnemyCount), 3);
    EXPECT_EQ(m.field(kEnabled), 0);   // the spawner is gone
}

TEST(TrailingWanderer, SpawnerWaitsDrawnForThreeFreeRecords) {
    Machine m(kWanderer, 0);
    m.fill_pages(2);
    for (int n = 0; n < 3; n++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.rec(0xD0, kEnabled), 0);
    EXPECT_EQ(m.read(kEnemyCount), 0);
    m.write(0xDF80, {0});   // a third slot comes free
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.rec(0xDF, kSubId), 3);
}

TEST(TrailingWanderer, FirstFrameOfHeadAndPieces) {
    for (const auto& [sub, anim] : {std::pair{1, -1}, std::pair{2, 8}, std::pair{3, 9}}) {
        SCOPED_TRACE(sub);
        Machine m(kWanderer, uint8_t(sub));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), sub);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.animations(), anim < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>{uint8_t(anim)});
    }
}

// A random angle; the animation is the direction in eighths, started only
// when it differs from the one last started.
TEST(TrailingWanderer, HeadStartTakesARandomAngle) {
    for (uint16_t seed : {0x1234, 0x0001, 0xBEEF, 0x7F00}) {
        SCOPED_TRACE(seed);
        Machine m(kWanderer, 1);
        m.field(kState, 8);
        m.field(kLocal32, 3);
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        Rng r{seed};
        const uint8_t angle = r.next() & 0x1F, dir = uint8_t(((angle + 2) & 0x1C) >> 2);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 8);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kLocal33), 2);
        EXPECT_EQ(m.field(kLocal32), dir);
        EXPECT_EQ(m.animations(), dir == 3 ? std::vector<uint8_t>{} : std::vector<uint8_t>{dir});
    }
}

// A pixel a frame; every eighth frame a turn by local_33, whose sense flips
// when that frame's random number has a low nibble of 0.
TEST(TrailingWanderer, HeadTurnsEveryEighthFrame) {
    // States from 0x4100: three times one is in C1xx-CBxx, where nothing of
    // the frame writes; the kept draw's low nibble is 1, the flip's high byte
    // not 0.
    const uint16_t flip = Rng::find([](Rng& r) { return (r.next() & 0x0F) == 0; }, 0x4100);
    const uint16_t keep = Rng::find([](Rng& r) { return (r.next() & 0x0F) == 1; }, 0x4100);
    for (const auto& [seed, turn] : {std::pair{flip, 0x1E}, std::pair{keep, 0x1E}, std::pair{flip, 0x02},
                                     std::pair{keep, 0x02}}) {
        const uint8_t step = uint8_t(turn == 0x1E ? 0xFE : 0x02);
        const bool flips = seed == flip;
        SCOPED_TRACE(testing::Message() << "step " << int(step) << (flips ? " flip" : " keep"));
        Machine m(kWanderer, 1);
        m.field(kState, 9);
        m.field(kCounter, 8);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 0);
        m.field(kLocal33, step);
        m.rng(seed);
        for (int n = 1; n <= 7; n++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_TRUE(m.animations().empty());
        }
        EXPECT_EQ(m.field(kY), 0x60 - 7);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_EQ(m.field(kAngle), 0);
        EXPECT_EQ(m.rng(), seed);   // no draw between turns
        const auto ram = m.bytes(0xC100, 0xB00);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xC100, 0xB00), ram);
        EXPECT_EQ(m.field(kAngle), turn);
        EXPECT_EQ(m.field(kCounter), 8);
        EXPECT_EQ(m.field(kLocal33), flips ? uint8_t(-step) : step);
        // Angle 2 rounds to direction 1, angle 0x1E to direction 0.
        EXPECT_EQ(m.animations(), turn == 0x02 ? std::vector<uint8_t>{1} : std::vector<uint8_t>{});
    }
}

// A turn into the next eighth starts its animation; a wall ahead turns the
// head back, with the facing of the new angle.
TEST(TrailingWanderer, HeadFacingFollowsTurnsAndBounces) {
    const uint16_t keep = Rng::find([](Rng& r) { return (r.next() & 0x0F) != 0; });
    struct Turn { uint8_t before, after; int animation; };
    for (const Turn t : {Turn{0x02, 0x04, 1}, Turn{0x1F, 0x01, -1}}) {  // the second wraps, odd
        Machine m(kWanderer, 1);
        m.field(kState, 9);
        m.field(kCounter, 1);
        m.field(kSpeed, 0x28);
        m.field(kAngle, t.before);
        m.field(kLocal33, 2);
        m.rng(keep);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), t.after);
        EXPECT_EQ(m.animations(), t.animation < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>{uint8_t(t.animation)});
        EXPECT_EQ(m.field(kLocal32), t.animation < 0 ? 0 : t.animation);
    }
    for (uint8_t counter : {5, 1}) {  // the wall also turns it on a turn's frame
        Machine m(kWanderer, 1);
        m.rng(keep);
        m.field(kState, 9);
        m.field(kCounter, counter);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 0x00);
        m.at(0x61, 0x58);
        m.wall(0x55);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), 0x10);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
        EXPECT_EQ(m.field(kY), 0x62);
        EXPECT_EQ(m.field(kCounter), counter == 5 ? 4 : 8);
    }
}

// The piece's step at frame n is its leader's at frame n - 7.
TEST(TrailingWanderer, PieceReplaysItsLeadersStepsSevenFramesLate) {
    Machine m(kWanderer, 2);
    leader(m, 0xD0, 0x50, 0x60);
    m.field(kRelated, 0x80);
    m.field(kRelatedPage, 0xD0);
    m.field(kState, 8);
    m.field(kCollisionFlags, 0xFF);
    m.at(0x30, 0x40);
    m.write(kRecord + 0x3B, {0x11, 0x22, 0x33, 0x44, 0x55});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x7F);
    EXPECT_EQ(m.bytes(kRecord + 0x3B, 5), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44, 0x55}));
    EXPECT_EQ(m.field(kLocal31), 0x50);
    EXPECT_EQ(m.field(kLocal32), 0x60);
    EXPECT_EQ(m.bytes(kRecord + kLocal33, 8), std::vector<uint8_t>(8, 0x88));
    const std::vector<std::pair<int, int>> steps = {{-1, 0}, {0, 1}, {1, 1}, {-1, -1}, {0, 0}, {2, -3}, {7, -8},
                                                    {-8, 7}, {1, 0},  {0, -1}, {3, 3},   {-2, 2}, {0, 0}, {1, -1}};
    uint8_t ly = 0x50, lx = 0x60, y = 0x30, x = 0x40;
    for (size_t n = 0; n < steps.size(); n++) {
        ly = uint8_t(ly + steps[n].first);
        lx = uint8_t(lx + steps[n].second);
        m.rec(0xD0, kY, ly);
        m.rec(0xD0, kX, lx);
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (n >= 7) {
            y = uint8_t(y + steps[n - 7].first);
            x = uint8_t(x + steps[n - 7].second);
        }
        EXPECT_EQ(m.field(kY), y) << n;
        EXPECT_EQ(m.field(kX), x) << n;
        EXPECT_EQ(m.field(kLocal30), (n + 1) & 7);
    }
}

// A step outside -8..7 runs into the other nibble: the OR of the two and
// the carry of the high one come back as another step.
TEST(TrailingWanderer, StepsOutsideTheNibbleComeBackChanged) {
    struct Case { int dy, dx; uint8_t packed; int ry, rx; };
    for (const Case c : {Case{0, 9, 0x91, 1, -7}, Case{-9, 0, 0xFF, 7, 7}, Case{8, 0, 0x09, -8, 1},
                         Case{3, -9, 0xFF, 7, 7}}) {
        SCOPED_TRACE(testing::Message() << c.dy << "," << c.dx);
        Machine m(kWanderer, 3);
        leader(m, 0xD1, 0x50, 0x60);
        m.field(kRelated, 0x80);
        m.field(kRelatedPage, 0xD1);
        m.field(kState, 9);
        m.field(kLocal31, 0x50);
        m.field(kLocal32, 0x60);
        m.write(kRecord + kLocal33, std::vector<uint8_t>(8, 0x88));
        m.at(0x30, 0x40);
        m.rec(0xD1, kY, uint8_t(0x50 + c.dy));
        m.rec(0xD1, kX, uint8_t(0x60 + c.dx));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kLocal33), c.packed);
        for (int n = 0; n < 7; n++) ASSERT_TRUE(m.frame(kEntry).ok);   // the leader stands
        EXPECT_EQ(m.field(kY), uint8_t(0x30 + c.ry));
        EXPECT_EQ(m.field(kX), uint8_t(0x40 + c.rx));
    }
}

TEST(TrailingWanderer, PieceGoesWithItsLeader) {
    for (uint8_t status : {kRun, kHit, kKnockedBack}) {
        SCOPED_TRACE(int(status));
        Machine m(kWanderer, 2);
        m.field(kRelated, 0x80);
        m.field(kRelatedPage, 0xD0);   // page 0xD0 holds no record
        m.field(kState, 9);
        m.write(kEnemyCount, {4});
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.read(kEnemyCount), 3);
    }
    Machine m(kWanderer, 3);   // defeated on its own
    leader(m, 0xD1, 0x50, 0x60);
    m.field(kRelated, 0x80);
    m.field(kRelatedPage, 0xD1);
    m.field(kState, 9);
    m.write(kEnemyCount, {4});
    ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.read(kEnemyCount), 3);
}


Machine& head_with_pieces(Machine& m) {
    m.field(kState, 9);
    m.field(kCounter, 5);
    m.field(kSpeed, 0x28);
    m.field(kLocal30, 0xD1);
    m.field(kLocal31, 0xD3);
    for (uint8_t page : {0xD1, 0xD3}) {
        m.rec(page, kEnabled, 1);
        m.rec(page, kId, kWanderer);
        m.rec(page, kHealth, 5);
        m.rec(page, kCollisionFlags, 0xFF);
        for (uint8_t cls : {0x40, 0xC0}) {  // the page's other records
            m.write(uint16_t(page << 8 | cls | kHealth), {5});
            m.write(uint16_t(page << 8 | cls | kCollisionFlags), {0xFF});
        }
    }
    return m;
}

// Frozen records and states 2-7 stand still, whoever they are.
TEST(TrailingWanderer, FrozenAndIdleStatesDoNothing) {
    for (uint8_t sub : {1, 2, 3}) {
        for (uint8_t status : {uint8_t(1), uint8_t(kFrozen)}) {
            Machine m(kWanderer, sub);
            head_with_pieces(m);
            const auto before = m.bytes(kRecord, 0x40);
            ASSERT_TRUE(m.frame(kEntry, status).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(sub) << " " << int(status);
        }
        for (int n = 0; n < 12; n++) {
            const uint8_t state = uint8_t(2 + n / 2);
            Machine m(kWanderer, sub);
            m.field(kState, state);
            if (n & 1) {  // in the air: no gravity step either
                m.field(kZ, 0xF8);
                m.speed_z(0x0100);
            }
            m.set([](GBContext* x) { x->ram_enabled = 1; });
            const auto before = m.bytes(kRecord, 0x40);
            const auto ram = m.bytes(0xC000, 0x1000);
            const uint8_t lcdc = m.read(0xFF40);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(sub) << " state " << int(state);
            EXPECT_EQ(m.bytes(0xC000, 0x1000), ram);
            EXPECT_EQ(m.read(0xFF40), lcdc);
            EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
        }
    }
}

// A hit makes the pieces blink with the head and skips the head's states.
TEST(TrailingWanderer, HitHeadSharesItsBlinking) {
    Machine m(kWanderer, 1);
    head_with_pieces(m);
    m.field(kInvincible, 0x1C);
    const auto before = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(m.frame(kEntry, kHit).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    EXPECT_EQ(m.rec(0xD1, kInvincible), 0x1C);
    EXPECT_EQ(m.rec(0xD3, kInvincible), 0x1C);
}

TEST(TrailingWanderer, KnockedBackHeadOnlyMoves) {
    Machine m(kWanderer, 1);
    head_with_pieces(m);
    m.field(kKnockbackAngle, 0x10);
    m.field(kKnockbackCounter, 0x05);
    ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
    EXPECT_EQ(m.field(kY), 0x62);
    EXPECT_EQ(m.field(kCounter), 5);
}

// The defeat clears health and the collision bit of each piece's own
// record, on the ground (where the ground check leaves L on a secondary
// block) as in the air; the page's other records keep theirs. One room sets
// its flag.
TEST(TrailingWanderer, DefeatedHeadTakesThePiecesAndMayFlagTheRoom) {
    struct Case { uint8_t z, room, group; bool flag; };
    for (const Case c : {Case{0x00, 0xF4, 0x00, true}, Case{0x00, 0xF4, 0x01, false}, Case{0x00, 0xF4, 0x02, false},
                         Case{0x00, 0xF3, 0x00, false}, Case{0xF0, 0xF4, 0x00, true}}) {
        SCOPED_TRACE(testing::Message() << "z " << int(c.z) << " room " << int(c.room) << " group " << int(c.group));
        Machine m(kWanderer, 1);
        head_with_pieces(m);
        m.field(kZ, c.z);
        m.write(kRoomIndex, {c.room});
        m.write(kMapGroup, {c.group});
        m.write(kRoomVars, {0x80});
        m.watch("func_27ce");
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
        const auto r = m.frame(kEntry, kDefeated);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.calls_of("func_27ce").size(), 1u);
        EXPECT_EQ(m.read(kRoomVars), c.flag ? 1 : 0x80);
        for (uint8_t page : {0xD1, 0xD3}) {
            for (uint8_t cls : {0x40, 0x80, 0xC0}) {
                const bool hit = cls == 0x80;
                EXPECT_EQ(m.read(uint16_t(page << 8 | cls | kHealth)), hit ? 0 : 5) << int(page) << " " << int(cls);
                EXPECT_EQ(m.read(uint16_t(page << 8 | cls | kCollisionFlags)), hit ? 0x7F : 0xFF);
            }
        }
    }
}

// A piece can go while the head lives (into a hazard while the head sinks
// and is pulled out; the second piece then follows the first): the head's
// hit and defeat write only into a page that still holds an id-0x4F
// record. A freed page, or one another record has taken, keeps its bytes;
// the other piece and the head's own frame are as before.
TEST(TrailingWanderer, HeadWritesOnlyPiecesStillThere) {
    struct Case { const char* what; uint8_t id1, id2; };
    for (const Case c : {Case{"first gone", 0, kWanderer}, Case{"second gone", kWanderer, 0},
                         Case{"both gone", 0, 0}, Case{"first's page taken", 0x10, kWanderer}}) {
        for (const uint8_t status : {kHit, kDefeated}) {
            SCOPED_TRACE(testing::Message() << c.what << ", status " << int(status));
            Machine m(kWanderer, 1);
            head_with_pieces(m);
            m.field(kInvincible, 0x1C);
            const uint8_t ids[] = {c.id1, c.id2};
            for (int i = 0; i < 2; i++) {
                const uint8_t page = i == 0 ? 0xD1 : 0xD3;
                if (ids[i] == kWanderer) continue;
                m.write(uint16_t(page << 8 | 0x80), std::vector<uint8_t>(0x40, 0));
                if (ids[i]) m.write(uint16_t(page << 8 | 0x80), {1, ids[i]});
                m.rec(page, kHealth, 5);
                m.rec(page, kCollisionFlags, 0xFF);
            }
            std::vector<uint8_t> before[2] = {m.bytes(0xD180, 0x40), m.bytes(0xD380, 0x40)};
            m.allow_fallback(0x10, 0x5FBC, 0x5FC1);  // the room-object service is interpreted
            const auto r = m.frame(kEntry, status);
            ASSERT_TRUE(r.ok) << r.failure;
            for (int i = 0; i < 2; i++) {
                const uint16_t rec = i == 0 ? 0xD180 : 0xD380;
                auto expect = before[i];
                if (ids[i] == kWanderer && status == kHit) {
                    expect[kInvincible] = 0x1C;
                }
                if (ids[i] == kWanderer && status == kDefeated) {
                    expect[kHealth] = 0;
                    expect[kCollisionFlags] = 0x7F;
                }
                EXPECT_EQ(m.bytes(rec, 0x40), expect) << "piece " << i + 1;
            }
            if (status == kDefeated) {
                EXPECT_EQ(m.field(kEnabled), 0) << "the head's defeat goes on";
            }
        }
    }
}

// The head always checks the ground; a piece only while its leader's
// hazard bits are set, the spawner through ROM at 0x003F.
TEST(TrailingWanderer, HazardRuleByLeader) {
    struct Case { uint8_t sub, leader_bits; bool zero_link; };
    for (const Case c : {Case{1, 0, false}, Case{2, 0, false}, Case{2, 2, false}, Case{3, 4, false},
                         Case{0, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "sub " << int(c.sub) << " bits " << int(c.leader_bits));
        Machine m(kWanderer, c.sub);
        m.field(kState, 2);   // a state that does nothing
        if (!c.zero_link) {
            leader(m, 0xD1, 0x50, 0x60);
            m.rec(0xD1, kLocal3f, uint8_t(0xF8 | c.leader_bits));
            m.field(kRelated, 0x80);
            m.field(kRelatedPage, 0xD1);
        }
        m.write(kHramTemp5, {0x77});
        ASSERT_TRUE(m.frame(kEntry).ok);
        const bool checks = c.sub == 1 || c.leader_bits || (c.zero_link && (m.read(0x003F) & 7));
        EXPECT_EQ(m.read(kHramTemp5), checks ? 0 : 0x77);
    }
}

// The sub_id jump has rows for the head and the two pieces (1-3) alone:
// from state 8 on the spawner's sub_id 0 and any above 3 run nothing, and
// the runner gets its page back in D. RST 00 drops bit 7 of sub_id - 1, so
// 0x81-0x83 run the rows of 1-3.
TEST(TrailingWanderer, SubIdPastItsJumpRunsNothing) {
    for (const auto& [sub_id, row] : {std::pair{0x81, "func_0d_6223"}, std::pair{0x82, "func_0d_6269"},
                                      std::pair{0x83, "func_0d_6269"}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Machine m(kWanderer, uint8_t(sub_id));
        m.field(kState, 8);
        m.watch(row);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.calls_of(row).size(), 1u);
    }
    for (uint8_t sub_id : {0, 4, 5, 0x80, 0xFF}) {
        for (uint8_t state : {8, 9, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine m(kWanderer, sub_id);
            m.field(kState, state);
            m.field(kCounter, 1);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
}

} // namespace
