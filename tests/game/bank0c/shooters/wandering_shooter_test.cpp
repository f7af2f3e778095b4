// Ids 0x0C/0x20/0x22 and 0x21, the wandering shooters: walk and stop, the
// shot at odd stops, the one of a kind, the lure, and id 0x21's aimed turn
// and the pull.
#include "shooters.h"

#include <set>

namespace {

using sh::Scene;

struct Wanderer : Scene {
    explicit Wanderer(uint8_t id, uint8_t sub_id = 0) : Scene(id, sub_id) {
        animations(id, {{{8, 0, 0}}, {{8, 2, 0}}, {{8, 4, 0}}, {{8, 6, 0}}});
        at(0x58, 0x48);
        field(sh::kCollisionFlags, uint8_t(0x80 | id));
        field(sh::kSpeed, 0x14);
        field(sh::kDrawFlags, 0xC2);
        field(sh::kLocal3f, id == 0x21 ? 0x00 : 0x10);
        field(sh::kAnimCounter, 8);
        write(sh::kPlayerY, {0x58});
        write(sh::kPlayerX, {0xA0}); // to the right
        write(sh::kRng, {0x21, 0x43});
    }
    void rng(uint16_t s) { write(sh::kRng, {uint8_t(s), uint8_t(s >> 8)}); }
    void standing(uint8_t counter, uint8_t stops) {
        field(sh::kState, 9);
        field(sh::kCounter, counter);
        field(sh::kLocal30, stops);
    }
};

// The random step; a draw hands back the new low byte.
uint16_t rng_next(uint16_t s) {
    const uint8_t high = uint8_t(uint16_t(3 * s) >> 8);
    return uint16_t(high << 8 | uint8_t(high + (s & 0xFF)));
}
uint8_t draw(uint16_t& s) {
    s = rng_next(s);
    return uint8_t(s);
}

TEST(WanderingShooter, BlockedWalkStopsAndStandsStill) {
    Wanderer m(0x0C);
    m.field(sh::kState, 8);
    m.field(sh::kCounter, 0x40);
    m.field(sh::kAngle, 0x08);
    m.at(0x58, 0x4A);
    m.write(uint16_t(sh::kCollisionMap + 0x55), {0x0F});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 9);
    EXPECT_EQ(m.field(sh::kCounter), 8);
    EXPECT_EQ(m.field(sh::kAnimCounter), 7) << "the last walking frame ticks";
    for (int i = 0; i < 7; i++) {
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 9);
    }
    EXPECT_EQ(m.field(sh::kAnimCounter), 7) << "standing does not tick";
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.field(sh::kState), 8);
    EXPECT_EQ(m.field(sh::kAngle) & 0xE7, 0);
    EXPECT_GE(m.field(sh::kCounter), 0x30);
    EXPECT_LE(m.field(sh::kCounter), 0x6F);
    EXPECT_EQ(m.field(sh::kLocal30), 1);
}

// The shot: only on odd stop counts after the increment, and only when the
// new way is the way to the character rounded to a main one (angles 3, 4
// and 5 here are the edges of the rounding). The stop's way and the next
// walk's time are the next two draws.
TEST(WanderingShooter, ShotsAtOddStopsTowardTheCharacter) {
    const struct {
        uint8_t id, stops, player_y, player_x, rounded;
        bool odd;
    } cases[] = {{0x0C, 0x00, 0x58, 0xA0, 0x08, true}, {0x0C, 0x01, 0x58, 0xA0, 0x08, false},
                 {0x0C, 0xFE, 0x58, 0xA0, 0x08, true}, {0x0C, 0xFF, 0x58, 0xA0, 0x08, false},
                 {0x21, 0x00, 0x58, 0xA0, 0x08, true}, {0x21, 0x01, 0x58, 0xA0, 0x08, false},
                 {0x0C, 0x00, 0x38, 0x64, 0x00, true},  // angle 3
                 {0x0C, 0x00, 0x3C, 0x67, 0x08, true},  // angle 4
                 {0x0C, 0x00, 0x3C, 0x68, 0x08, true}}; // angle 5
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " stops " << int(k.stops) << " at "
                                        << int(k.player_y) << "," << int(k.player_x));
        int aligned = 0, other = 0;
        for (uint16_t s = 0x0301; s < 0x6000; s += 0x0517) {
            Wanderer m(k.id);
            m.standing(1, k.stops);
            m.write(sh::kPlayerY, {k.player_y});
            m.write(sh::kPlayerX, {k.player_x});
            m.rng(s);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kLocal30), uint8_t(k.stops + 1));
            uint16_t r = s;
            if (k.id == 0x0C) {
                EXPECT_EQ(m.field(sh::kAngle), draw(r) & 0x18);
                EXPECT_EQ(m.field(sh::kCounter), (draw(r) & 0x3F) + 0x30);
            }
            EXPECT_EQ(m.field(sh::kState), 8);
            const bool toward = m.field(sh::kAngle) == k.rounded;
            (toward ? aligned : other)++;
            EXPECT_EQ(m.secondaries(0x1A), toward && k.odd ? 1 : 0) << "angle " << int(m.field(sh::kAngle));
            if (toward && k.odd) {
                const uint8_t shot = m.page_of_secondary(0x1A);
                EXPECT_EQ(m.read(uint16_t(shot << 8 | 0xC9)), k.rounded);
                EXPECT_EQ(m.read(uint16_t(shot << 8 | 0xC2)), 0);
            }
        }
        EXPECT_GT(aligned, 0);
        EXPECT_GT(other, 0);
    }
}

// Id 0x21 turns to the character on a draw of 0 in its low two bits, and
// then always fires at an odd stop; otherwise the next draw gives the way.
TEST(WanderingShooter, AimedTurnOfId21) {
    int aimed = 0, ones = 0;
    for (uint16_t s = 0x0101; s < 0x4000; s += 0x0133) {
        Wanderer m(0x21);
        m.standing(1, 0x02);
        m.write(sh::kPlayerY, {0x20});
        m.write(sh::kPlayerX, {0x48}); // above
        m.rng(s);
        ASSERT_TRUE(m.frame().ok);
        uint16_t r = s;
        const uint8_t turn = draw(r) & 3;
        const uint8_t angle = turn == 0 ? 0x00 : draw(r) & 0x18;
        SCOPED_TRACE(testing::Message() << "seed " << s << " turn " << int(turn));
        EXPECT_EQ(m.field(sh::kAngle), angle);
        EXPECT_EQ(m.field(sh::kCounter), (draw(r) & 0x3F) + 0x30);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.secondaries(0x1A), angle == 0 ? 1 : 0);
        aimed += turn == 0;
        ones += turn == 1 && angle != 0;
    }
    EXPECT_GT(aimed, 0);
    EXPECT_GT(ones, 0);
}

// A shot due while every secondary record is taken: no projectile, and
// nothing written through the search's end value (echo RAM at 0xE0C0); the
// stop has already ended in its new walk, the same as with a record free.
TEST(WanderingShooter, ShotWithEverySecondaryRecordTaken) {
    for (uint8_t id : {0x0C, 0x21}) {
        SCOPED_TRACE(testing::Message() << "id " << int(id));
        // A seed whose stop turns toward the character (to the right).
        uint16_t seed = 0x0101;
        bool fires = false;
        for (int n = 0; n < 64 && !fires; n++, seed = uint16_t(seed + 0x0133)) {
            Wanderer probe(id);
            probe.standing(1, 0x00);
            probe.rng(seed);
            ASSERT_TRUE(probe.frame().ok);
            fires = probe.secondaries(0x1A) == 1;
        }
        ASSERT_TRUE(fires);
        seed = uint16_t(seed - 0x0133);
        Wanderer free_run(id), full(id);
        for (Wanderer* m : {&free_run, &full}) {
            m->standing(1, 0x00);
            m->rng(seed);
            m->field(sh::kRelated2, 0x55);
            m->write(uint16_t(sh::kRecord + sh::kRelated2 + 1), {0x66});
        }
        for (int page = 0xD0; page <= 0xDF; page++) full.write(uint16_t(page << 8 | 0xC0), {1, 0x07});
        full.write(0xC0C0, std::vector<uint8_t>(0x40, 0x5A));
        std::vector<uint8_t> taken;
        for (int page = 0xD0; page <= 0xDF; page++) {
            const auto b = full.bytes(uint16_t(page << 8 | 0xC0), 0x40);
            taken.insert(taken.end(), b.begin(), b.end());
        }
        ASSERT_TRUE(free_run.frame().ok);
        ASSERT_TRUE(full.frame().ok);
        ASSERT_EQ(free_run.secondaries(0x1A), 1);
        EXPECT_EQ(full.secondaries(0x1A), 0);
        std::vector<uint8_t> after;
        for (int page = 0xD0; page <= 0xDF; page++) {
            const auto b = full.bytes(uint16_t(page << 8 | 0xC0), 0x40);
            after.insert(after.end(), b.begin(), b.end());
        }
        EXPECT_EQ(after, taken);
        EXPECT_EQ(full.bytes(0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0x5A));
        // The record as the free run left it, but for the link to the shot.
        auto expect = free_run.bytes(sh::kRecord, 0x40);
        expect[sh::kRelated2] = 0x55;
        expect[sh::kRelated2 + 1] = 0x66;
        EXPECT_EQ(full.bytes(sh::kRecord, 0x40), expect);
        EXPECT_EQ(full.field(sh::kState), 8);
        EXPECT_EQ(full.field(sh::kLocal30), 1);
        EXPECT_EQ(full.word(sh::kRng), free_run.word(sh::kRng));
    }
}

TEST(WanderingShooter, OneOfAKind) {
    struct Case {
        const char* what;
        uint8_t id, sub_id, flags_before;
        bool first_frame;
        uint8_t flags_after;
        bool alive;
    } cases[] = {
        {"defeating sub_id 2 marks it", 0x0C, 2, 0x00, false, 0x02, false},
        {"defeating sub_id 3 does not", 0x0C, 3, 0x00, false, 0x00, false},
        {"sub_id 3 made after the mark goes", 0x20, 3, 0x02, true, 0x02, false},
        {"sub_id 1 made after the mark stays", 0x22, 1, 0x02, true, 0x02, true},
        {"sub_id 2 made before the mark stays", 0x0C, 2, 0xFD, true, 0xFD, true},
        {"id 0x21 defeated marks nothing", 0x21, 2, 0x00, false, 0x00, false},
        {"id 0x21 made after the mark stays", 0x21, 2, 0x02, true, 0x02, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Wanderer m(k.id, k.sub_id);
        m.write(sh::kUniqueDefeated, {k.flags_before});
        m.write(sh::kEnemyCount, {4});
        if (k.first_frame) {
            m.field(sh::kState, 0);
            m.field(sh::kDrawFlags, 0);
            m.field(sh::kSpeed, 0);
            m.field(sh::kLocal3f, 0);
        } else {
            m.field(sh::kState, 8);
            m.field(sh::kCounter, 0x20);
            m.field(sh::kHealth, 0);
        }
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.read(sh::kUniqueDefeated), k.flags_after);
        EXPECT_EQ(m.field(sh::kEnabled), k.alive ? 1 : 0);
        EXPECT_EQ(m.read(sh::kEnemyCount), 4);
        EXPECT_EQ(m.translated()->ram_bank, 0) << "no stray write to the mapper";
        EXPECT_EQ(m.secondaries(0x02), k.first_frame ? 0 : 1);
        if (k.alive) {
            EXPECT_EQ(m.field(sh::kState), 8);
            EXPECT_EQ(m.field(sh::kSpeed), 0x14);
            EXPECT_EQ(m.field(sh::kDrawFlags), 0xC2);
            EXPECT_EQ(m.field(sh::kLocal3f), k.id == 0x21 ? 0x00 : 0x10);
        }
    }
}

// A lure ends a stop at once; when it goes, the walk goes on its way.
TEST(WanderingShooter, LureTakesOverAStop) {
    for (uint8_t id : {0x0C, 0x21}) {
        SCOPED_TRACE(int(id));
        Wanderer m(id);
        m.standing(5, 0);
        m.field(sh::kAngle, 0x08);
        m.field(sh::kLocal3d, 0x01);
        m.write(sh::kAimFreeze, {0xFF});
        m.write(sh::kAimY, {0x58});
        m.write(sh::kAimX, {0x10});
        ASSERT_TRUE(m.frame().ok);
        if (id == 0x21) {
            EXPECT_EQ(m.field(sh::kState), 9) << "id 0x21 ignores lures";
            EXPECT_EQ(m.field(sh::kCounter), 4);
            continue;
        }
        EXPECT_EQ(m.field(sh::kState), 4);
        EXPECT_EQ(m.field(sh::kAngle), 0x18);
        EXPECT_EQ(m.field(sh::kX), 0x47);
        EXPECT_EQ(m.field(sh::kXFraction), 0x80);
        m.write(sh::kAimFreeze, {0});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kAngle), 0x18) << "the lure's last way";
        EXPECT_GE(m.field(sh::kCounter), 0x30);
    }
}

// The pull drags id 0x21 toward the character's record whatever its status,
// and a walking one also walks in that frame.
TEST(WanderingShooter, PullDragsId21) {
    struct Case {
        const char* what;
        uint8_t freeze, result;
        bool walks;
    } cases[] = {{"walking", 0, 0, true}, {"frozen", 0x10, 0, false}, {"hit", 0, 0x80, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Wanderer m(0x21);
        m.field(sh::kState, 8);
        m.field(sh::kCounter, 0x20);
        m.field(sh::kAngle, 0x10); // walking down
        m.field(sh::kFreezeCounter, k.freeze);
        m.field(sh::kCollisionResult, k.result);
        m.field(sh::kCollisionFlags, 0x21);
        m.field(sh::kLocal3f, 0x02);
        m.write(0xD00B, {0x58});
        m.write(0xD00D, {0x10}); // the character's record to the left
        m.write(0xCC79, {1});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kXFraction), 0x80);
        EXPECT_EQ(m.field(sh::kX), 0x47) << "half a pixel toward the character";
        EXPECT_EQ(m.field(sh::kY), k.walks ? 0x58 : 0x58);
        EXPECT_EQ(m.field(sh::kYFraction), k.walks ? 0x80 : 0x00) << "its own walk too";
        EXPECT_EQ(m.field(sh::kCollisionFlags), 0xA1);
        EXPECT_EQ(m.field(sh::kLocal3f), 0x00);
    }
}

// Frames that leave the record alone (frozen with a knock-back angle a
// knock-back frame would move along, states 1, 2, 6, 7 and the held
// state's sub-states 1 and 2), a knock-back frame, a hazard under it and
// the launched state's shake.
TEST(WanderingShooter, StillFramesKnockBackHazardAndLaunch) {
    for (uint8_t id : {0x0C, 0x21}) {
        SCOPED_TRACE(int(id));
        struct Case { uint8_t state, sub_state, freeze; };
        for (const Case& k : {Case{8, 0, 0x30}, Case{1, 0, 0}, Case{2, 0, 0}, Case{6, 0, 0}, Case{7, 0, 0},
                              Case{3, 1, 0}, Case{3, 2, 0}}) {
            SCOPED_TRACE(testing::Message() << int(k.state) << "/" << int(k.sub_state));
            Wanderer m(id);
            m.field(sh::kState, k.state);
            m.field(sh::kSubState, k.sub_state);
            m.field(sh::kCounter, 0x20);
            m.field(sh::kAngle, 0x08);
            m.field(sh::kFreezeCounter, k.freeze);
            m.field(sh::kKnockbackAngle, 0x18);
            const std::vector<uint8_t> before = m.bytes(sh::kRecord, 0x40);
            ASSERT_TRUE(m.frame().ok);
            std::vector<uint8_t> after = m.bytes(sh::kRecord, 0x40);
            after[sh::kFreezeCounter] = before[sh::kFreezeCounter]; // the runner's to count
            EXPECT_EQ(after, before);
        }
        {
            SCOPED_TRACE("knock-back");
            Wanderer m(id);
            m.field(sh::kState, 8);
            m.field(sh::kCounter, 0x20);
            m.field(sh::kKnockbackCounter, 0x04);
            m.field(sh::kKnockbackAngle, 0x18);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kEnabled), 1);
            EXPECT_EQ(m.field(sh::kKnockbackCounter), 3);
            EXPECT_EQ(m.field(sh::kX), 0x46);
            EXPECT_EQ(m.field(sh::kCounter), 0x20) << "no walk";
            EXPECT_EQ(m.read(sh::kUniqueDefeated), 0);
        }
        {
            SCOPED_TRACE("hazard");
            Wanderer m(id);
            m.field(sh::kState, 8);
            m.field(sh::kCounter, 0x20);
            m.write(uint16_t(sh::kTileMap + 0x54), {0xF3}); // a sinking tile
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kLocal3f) & 0x07, 0x02);
            EXPECT_EQ(m.field(sh::kCounter), 0x3B);
        }
        if (id == 0x0C) {
            SCOPED_TRACE("launched");
            Wanderer m(id);
            m.field(sh::kState, 5);
            m.field(sh::kCounter2, 3);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kCounter2), 2);
            EXPECT_EQ(m.field(sh::kX), 0x4A) << "the shake's third offset";
            EXPECT_EQ(m.field(sh::kState), 5);
        }
    }
}

// An open walk counts down, steps and ticks; at 0 it stops without a step.
TEST(WanderingShooter, OpenWalkCountsDownToAStop) {
    for (uint8_t id : {0x0C, 0x21}) {
        SCOPED_TRACE(int(id));
        Wanderer m(id);
        m.field(sh::kState, 8);
        m.field(sh::kCounter, 2);
        m.field(sh::kAngle, 0x08);
        m.field(sh::kDirection, 1);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 8);
        EXPECT_EQ(m.field(sh::kCounter), 1);
        EXPECT_EQ(m.x16(), 0x4880);
        EXPECT_EQ(m.field(sh::kAnimCounter), 7);
        EXPECT_EQ(m.field(sh::kSpeed), 0x14);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 9);
        EXPECT_EQ(m.field(sh::kCounter), 8);
        EXPECT_EQ(m.x16(), 0x4880);
        EXPECT_EQ(m.field(sh::kAnimCounter), 6);
    }
}

// The first frame's way and walk time are the two draws after the runner's.
TEST(WanderingShooter, FirstFrameDraws) {
    for (uint8_t id : {0x0C, 0x21}) {
        for (uint16_t s : {0x1234, 0x8001, 0xBEEF}) {
            SCOPED_TRACE(testing::Message() << int(id) << " " << s);
            Wanderer m(id);
            m.field(sh::kState, 0);
            m.field(sh::kDrawFlags, 0);
            m.field(sh::kAngle, 0x03);
            m.rng(s);
            ASSERT_TRUE(m.frame().ok);
            uint16_t r = s;
            draw(r);
            EXPECT_EQ(m.field(sh::kAngle), draw(r) & 0x18);
            EXPECT_EQ(m.field(sh::kCounter), (draw(r) & 0x3F) + 0x30);
        }
    }
}

// A lure of any non-zero value keeps the lure state, which ticks the
// animation; between re-aims the way is rounded to a main one, and a re-aim
// takes the angle to the lure first.
TEST(WanderingShooter, LureValuesAndRounding) {
    for (uint8_t lure : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(int(lure));
        Wanderer m(0x0C);
        m.field(sh::kState, 4);
        m.field(sh::kLocal3d, 0x10);
        m.field(sh::kAngle, 0x08);
        m.write(sh::kAimFreeze, {lure});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kState), 4);
        EXPECT_EQ(m.field(sh::kAnimCounter), 7);
    }
    struct Case { uint8_t local_3d, angle, aim_y, aim_x, rounded; };
    for (const Case& k : {Case{0x10, 0x03, 0, 0, 0x00}, Case{0x10, 0x04, 0, 0, 0x08}, Case{0x10, 0x0B, 0, 0, 0x08},
                          Case{0x10, 0x0C, 0, 0, 0x10}, Case{0x10, 0x1C, 0, 0, 0x00},
                          Case{0x01, 0x10, 0x38, 0x64, 0x00}, Case{0x01, 0x10, 0x3C, 0x67, 0x08}}) {
        SCOPED_TRACE(testing::Message() << int(k.local_3d) << " " << int(k.angle) << " " << int(k.aim_y));
        Wanderer m(0x0C);
        m.field(sh::kState, 4);
        m.field(sh::kLocal3d, k.local_3d);
        m.field(sh::kAngle, k.angle);
        m.write(sh::kAimFreeze, {0xFF});
        m.write(sh::kAimY, {k.aim_y});
        m.write(sh::kAimX, {k.aim_x});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kAngle), k.rounded);
        EXPECT_EQ(m.field(sh::kDirection), k.rounded / 8);
    }
}

} // namespace
