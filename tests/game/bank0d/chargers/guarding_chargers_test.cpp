// Ids 0x3D, 0x49, 0x4A and 0x48, the guarding chargers: the first frame with
// its guard part, the proximity window and its arming delay, new legs,
// facing and charging with the homing turns, the aim-freeze chase, the fall
// after being carried, the guard by facing arc, and what id 0x48 does
// differently (the pull item, its sub_id 2, its rows and speeds).
#include "chargers.h"

namespace {

using hc::Scene;
constexpr uint16_t kGuarding = 0x5586, kQuick = 0x5665, kAngleToPlayer = 0x1E52;
constexpr uint16_t kPullItem = 0xCC79, kUnique = 0xC6C9;
constexpr uint8_t kArcs[16] = {0x3F, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0, 0x3F, 0, 0, 0, 0xF8, 0x01};
constexpr uint8_t kDelays[3] = {0x14, 0x10, 0x0C};

bool in_arc(uint8_t direction, uint8_t angle) { return kArcs[direction * 4 + angle / 8] >> (angle & 7) & 1; }

struct Charger : Scene {
    Charger(uint8_t id, uint8_t sub_id = 0) : Scene(id == 0x48 ? kQuick : kGuarding, id, sub_id) {
        place(0x58, 0x78);
        write(hc::kPlayerY, {0x20, 0x20});  // far away, up-left
        write(hc::kAimY, {0x20, 0x20});
        start_animation(0);
    }
    // A walking record as its first frame leaves it.
    void walking(uint8_t angle, uint8_t counter = 0x40, uint8_t counter2 = 0) {
        f(hc::kState, 8);
        f(hc::kSpeed, 0x14);
        f(hc::kAngle, angle);
        f(hc::kDirection, uint8_t((angle + 4) / 8 & 3));
        f(hc::kCounter, counter);
        f(hc::kCounter2, counter2);
        f(hc::kLocal3f, 0x10);
    }
    void player(uint8_t y, uint8_t x) {
        write(hc::kPlayerY, {y, x});
        write(hc::kAimY, {y, x});
    }
};

// The angle the home bank gives from the record to the player copy.
uint8_t angle_to_player(uint8_t y, uint8_t x, uint8_t py, uint8_t px) {
    Scene m(kAngleToPlayer, 0x3D);
    m.place(y, x);
    m.write(hc::kPlayerY, {py, px});
    m.frame();
    return m.translated()->a;
}

TEST(GuardingCharger, FirstFrameMakesItsGuardPart) {
    for (uint8_t sub_id : {0, 1, 2}) {
        for (uint16_t seed : {0x1234, 0x4321, 0x0F0F}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " seed " << seed);
            Charger m(0x3D, sub_id);
            m.rng(seed);
            hc::Rng r{seed};
            const uint8_t angle = r.next().a & 0x18;
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.read(0xD0C0), 1);
            EXPECT_EQ(m.read(0xD0C1), 0x1D);
            EXPECT_EQ(m.word(0xD0C0 + 0x16), 0xD280);
            EXPECT_EQ(m.word(hc::kRecord + hc::kRelated2), 0xD0C0);
            EXPECT_EQ(m.f(hc::kAngle), angle);
            EXPECT_EQ(m.f(hc::kDirection), angle / 8);
            EXPECT_EQ(m.f(hc::kAnimParam), angle / 8);
            EXPECT_EQ(m.f(hc::kState), 8);
            EXPECT_EQ(m.f(hc::kSpeed), 0x14);
            EXPECT_EQ(m.f(hc::kDrawFlags), 0xC2);
            EXPECT_EQ(m.f(hc::kCounter), 1);
            EXPECT_EQ(m.f(hc::kCounter2), kDelays[sub_id]);
            EXPECT_EQ(m.f(hc::kLocal3f), 0x10);
            EXPECT_EQ(m.rng(), r.s);
        }
    }
}

// No free secondary record: it stays in state 0, and the guard is still set.
TEST(GuardingCharger, WaitsForAFreeSecondaryRecord) {
    Charger m(0x4A);
    for (int page = 0xD0; page < 0xE0; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 0);
    EXPECT_EQ(m.rng(), 0x1234);
    EXPECT_EQ(m.f(hc::kReactionRow), 0x11);
    EXPECT_EQ(m.f(hc::kLocal30), 1);
}

// The window is 40 pixels each way on both axes; the test arms when counter2
// runs out (on the frame it reaches 0), and a pass starts the facing.
TEST(GuardingCharger, ProximityWindowStartsTheFacing) {
    struct Case { int dy, dx; bool near; };
    const Case cases[] = {{-40, 40, true}, {40, -40, true}, {0, 0, true}, {-41, 0, false},
                          {41, 0, false}, {0, 41, false}, {0, -41, false}, {-40, -41, false}};
    for (uint8_t id : {0x3D, 0x48}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "id " << int(id) << " dy " << c.dy << " dx " << c.dx);
            Charger m(id);
            m.walking(0x08, 0x40, 1);
            m.player(uint8_t(0x58 + c.dy), uint8_t(0x78 + c.dx));
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.f(hc::kCounter2), 0);
            EXPECT_EQ(m.f(hc::kState), c.near ? 9 : 8);
            Charger early(id);
            early.walking(0x08, 0x40, 2);
            early.player(uint8_t(0x58 + c.dy), uint8_t(0x78 + c.dx));
            ASSERT_TRUE(early.frame().ok);
            EXPECT_EQ(early.f(hc::kCounter2), 1);
            EXPECT_EQ(early.f(hc::kState), 8) << "not armed yet";
            if (c.near) {
                EXPECT_EQ(m.f(hc::kCounter), 0x10);
                EXPECT_EQ(m.x16(), 0x7800);
                EXPECT_EQ(m.f(hc::kAngle), angle_to_player(0x58, 0x78, uint8_t(0x58 + c.dy), uint8_t(0x78 + c.dx)));
            } else {
                EXPECT_EQ(m.f(hc::kCounter), 0x3F);
                EXPECT_EQ(m.x16(), 0x7880);
            }
        }
    }
}

// From the first frame with the character beside it, a charge starts on
// the walking frame that counter2 runs out on: 12, 16 or 20 by sub_id.
TEST(GuardingCharger, ArmingDelayBySubId) {
    for (uint8_t sub_id : {0, 1, 2}) {
        Charger m(0x49, sub_id);
        m.player(0x58, 0x90);
        ASSERT_TRUE(m.frame().ok);
        int walked = 0;
        while (m.f(hc::kState) == 8 && walked < 40) {
            ASSERT_TRUE(m.frame().ok);
            walked++;
        }
        EXPECT_EQ(walked, kDelays[sub_id]) << int(sub_id);
        EXPECT_EQ(m.f(hc::kState), 9);
    }
}

// The counter running out picks a leg of 0x50 + B frames: toward the
// character's main direction when C is 0, else a second draw; no move.
TEST(GuardingCharger, NewLegs) {
    int toward = 0, random = 0;
    for (uint32_t seed = 3; seed < 0x10000 && (toward < 2 || random < 3); seed += 0x0777) {
        hc::Rng r{uint16_t(seed)};
        const auto d = r.next();
        const bool to_player = (d.l & 7) == 0;
        if (to_player ? toward >= 2 : random >= 3) continue;
        (to_player ? toward : random)++;
        Charger m(0x3D);
        m.walking(0x00, 1, 9);
        m.player(0x58, 0xB0);  // straight right
        m.rng(uint16_t(seed));
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kCounter), 0x50 + (d.h & 0x3F));
        const uint8_t angle = to_player ? 0x08 : (r.next().a & 0x18);
        EXPECT_EQ(m.f(hc::kAngle), angle);
        EXPECT_EQ(m.f(hc::kDirection), angle / 8);
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.x16(), 0x7800);
        EXPECT_EQ(m.y16(), 0x5800);
        EXPECT_EQ(m.f(hc::kState), 8);
    }
    EXPECT_EQ(toward, 2);
}

// Walking into a wall turns it and costs the tick; moving ticks once.
TEST(GuardingCharger, WallsTurnAWalkWithoutATick) {
    for (bool wall : {false, true}) {
        Charger m(0x3D);
        std::vector<uint8_t> room(0xB0, 0);
        if (wall) room[0x58] = 0xFF;
        m.write(hc::kCollisionMap, room);
        m.walking(0x08, 0x40, 9);
        m.place(0x58, 0x7A);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kAngle), wall ? 0x18 : 0x08);
        EXPECT_EQ(m.f(hc::kDirection), wall ? 3 : 1);
        EXPECT_EQ(m.f(hc::kAnimParam), wall ? 3 : 0);
        EXPECT_EQ(m.ticks(), wall ? 0 : 1);
    }
}

// A step that ends against the wall is the frame's move: the turn waits
// for the next frame's probe, and this one ticks.
TEST(GuardingCharger, AStepUpToAWallTurnsNextFrame) {
    Charger m(0x3D);
    std::vector<uint8_t> room(0xB0, 0);
    room[0x58] = 0xFF;
    m.write(hc::kCollisionMap, room);
    m.walking(0x08, 0x40, 9);
    m.place(0x58, 0x79);
    m.f(hc::kXFraction, 0x80);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.x16(), 0x7A00);
    EXPECT_EQ(m.f(hc::kAngle), 0x08);
    EXPECT_EQ(m.ticks(), 1);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.x16(), 0x7A00);
    EXPECT_EQ(m.f(hc::kAngle), 0x18);
    EXPECT_EQ(m.ticks(), 0);
}

// Standing on a hazard the ground takes the record at once: no state step
// and no guard update on the cleared record.
TEST(GuardingCharger, AHazardTakesTheFrame) {
    Charger m(0x3D);
    m.walking(0x08, 0x40, 9);
    m.f(hc::kLocal3f, 0x11);
    m.write(hc::kEnemyCount, {3});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.record(), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.read(hc::kEnemyCount), 2);
}

// Facing 16 frames, then a charge of 0x60 frames with a turn every fourth
// (every second for id 0x48) and two ticks a frame, then walking again.
TEST(GuardingCharger, FacingAndCharging) {
    struct Case { uint8_t id, speed; int turns; };
    for (const Case& c : {Case{0x3D, 0x19, 23}, Case{0x48, 0x1E, 47}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id));
        Charger m(c.id);
        m.walking(0x08, 0, 0);
        m.f(hc::kState, 9);
        m.f(hc::kCounter, 0x10);
        m.player(0x20, 0x20);
        for (int i = 0; i < 15; i++) ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 9);
        EXPECT_EQ(m.x16(), 0x7800);
        EXPECT_EQ(m.ticks(), 0);
        // The pull item drags only id 0x48, also on the frame the charge starts.
        m.write(0xD00B, {0x58});
        m.write(0xD00D, {0xB8});
        m.write(kPullItem, {1});
        ASSERT_TRUE(m.frame().ok);
        m.write(kPullItem, {0});
        if (c.id != 0x48) { EXPECT_EQ(m.x16(), 0x7800); }
        EXPECT_EQ(m.f(hc::kState), 10);
        EXPECT_EQ(m.f(hc::kCounter), 0x60);
        EXPECT_EQ(m.f(hc::kSpeed), c.speed);
        m.watch("func_1f92");
        m.watch("func_275f");
        int turns = 0, ticks = 0;
        for (int i = 0; i < 95; i++) {
            const uint16_t y = m.y16(), x = m.x16();
            ASSERT_TRUE(m.frame().ok);
            const int turned = int(m.calls_of("func_1f92").size());
            EXPECT_EQ(turned, (m.f(hc::kCounter) & (c.id == 0x48 ? 1 : 3)) == 0 ? 1 : 0) << "frame " << i;
            turns += turned;
            ticks += int(m.calls_of("func_275f").size());
            EXPECT_TRUE(m.y16() != y || m.x16() != x);
        }
        EXPECT_EQ(turns, c.turns);
        EXPECT_EQ(ticks, 2 * 95);
        EXPECT_EQ(m.f(hc::kDirection), (m.f(hc::kAngle) + 4) / 8 & 3);  // turned toward up-left
        EXPECT_NE(m.f(hc::kDirection), 1);
        EXPECT_EQ(m.f(hc::kAngle), angle_to_player(m.f(hc::kY), m.f(hc::kX), 0x20, 0x20)) << "homed in on the player";
        m.f(hc::kAngle, 0x14);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 8);
        EXPECT_EQ(m.f(hc::kSpeed), 0x14);
        EXPECT_EQ(m.f(hc::kAngle), 0x18);
        EXPECT_EQ(m.f(hc::kDirection), 3);
        EXPECT_EQ(m.f(hc::kCounter), 0);
        EXPECT_EQ(m.f(hc::kCounter2), kDelays[0]);
    }
}

// The aim frozen: from walking or charging into the chase at 0x19, after
// the aim point; id 0x48 does not chase. Thawed, it walks on at 0x14.
TEST(GuardingCharger, FrozenAimChase) {
    for (auto [id, freeze] : {std::pair<uint8_t, uint8_t>{0x3D, 0x01}, {0x3D, 0x80}, {0x48, 0x01}}) {
        Charger m(id);
        m.walking(0x00, 0x40, 9);
        m.f(hc::kState, 10);
        m.write(hc::kAimFreeze, {freeze});
        m.write(hc::kAimY, {0x58, 0xB0});
        m.f(hc::kLocal3d, 1);
        ASSERT_TRUE(m.frame().ok);
        if (id == 0x48) {
            EXPECT_EQ(m.f(hc::kState), 10);
            continue;
        }
        EXPECT_EQ(m.f(hc::kState), 4);
        EXPECT_EQ(m.f(hc::kSpeed), 0x19);
        EXPECT_EQ(m.f(hc::kAngle), 0x08);  // re-aimed at the frozen aim
        EXPECT_EQ(m.f(hc::kDirection), 1);
        EXPECT_GT(m.x16(), 0x7800);
        EXPECT_EQ(m.ticks(), 2);
        m.write(hc::kAimFreeze, {0});
        m.f(hc::kAngle, 0x13);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 8);
        EXPECT_EQ(m.f(hc::kSpeed), 0x14);
        EXPECT_EQ(m.f(hc::kAngle), 0x10);
    }
}

// Carried: sub_state 0 steps on, 1 and 2 wait, 3 falls with counter 0x10
// and lands into state 9 back in the collision pass.
TEST(GuardingCharger, FallAfterBeingCarried) {
    for (uint8_t id : {0x4A, 0x48}) {
        Charger m(id);
        m.f(hc::kState, 3);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kSubState), 1);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kSubState), 1);
        m.f(hc::kSubState, 3);
        m.f(hc::kZ, 0xF0);
        int frames = 0;
        while (m.f(hc::kState) == 3 && frames < 60) {
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.f(hc::kCounter), 0x10);
            frames++;
        }
        EXPECT_GT(frames, 2);
        EXPECT_EQ(m.f(hc::kState), 9);
        EXPECT_EQ(m.f(hc::kCollisionFlags) & 0x80, 0x80);
    }
}

// The guard by facing and the character's angle, for every facing and a
// ring of places around the record; frozen records are open, knocked-back
// ones closed; rows by id.
TEST(GuardingCharger, GuardFollowsTheFrontArc) {
    struct Rows { uint8_t id, closed, open; };
    const Rows rows[] = {{0x3D, 0x52, 0x11}, {0x49, 0x52, 0x20}, {0x4A, 0x52, 0x11}, {0x48, 0x53, 0x1F}};
    const int ring[][2] = {{-30, 0}, {-30, 6}, {-30, 14}, {-20, 30}, {-8, 30}, {0, 30}, {10, 30}, {30, 30},
                           {30, 10}, {30, 0}, {30, -6}, {30, -14}, {20, -30}, {4, -30}, {0, -30}, {-6, -30},
                           {-30, -30}, {-30, -10}};
    int closed = 0;
    for (const Rows& r : rows) {
        for (uint8_t direction = 0; direction < 4; direction++) {
            for (auto [dy, dx] : ring) {
                const uint8_t py = uint8_t(0x58 + dy), px = uint8_t(0x78 + dx);
                const uint8_t angle = angle_to_player(0x58, 0x78, py, px);
                for (int mode = 0; mode < 3; mode++) {  // plain, frozen, knocked back
                    SCOPED_TRACE(testing::Message() << "id " << int(r.id) << " facing " << int(direction)
                                                    << " angle " << int(angle) << " mode " << mode);
                    Charger m(r.id);
                    m.walking(uint8_t(direction * 8), 0x40, 9);
                    m.player(0x20, 0x20);
                    m.write(hc::kPlayerY, {py, px});
                    if (mode == 1) m.f(hc::kFreezeCounter, 5);
                    ASSERT_TRUE(m.frame(mode == 1 ? 2 : 4).ok);
                    const bool guard = mode == 1 ? false : mode == 2 ? true : in_arc(direction, angle);
                    if (mode == 2) {
                        m.f(hc::kKnockbackCounter, 3);
                        ASSERT_TRUE(m.frame(4).ok);
                    }
                    EXPECT_EQ(m.f(hc::kReactionRow), guard ? r.closed : r.open);
                    EXPECT_EQ(m.f(hc::kLocal30), guard ? 0 : 1);
                    closed += guard && mode == 0;
                }
            }
        }
    }
    EXPECT_GT(closed, 12);
}

// The two edge angles of the left and up arcs.
TEST(GuardingCharger, ArcEdges) {
    EXPECT_TRUE(in_arc(3, 20));
    EXPECT_FALSE(in_arc(3, 26));
    EXPECT_TRUE(in_arc(0, 3));
    EXPECT_FALSE(in_arc(0, 30));
}

// A defeat takes the defeat path and skips the guard update; id 0x48's
// sub_id 2 marks itself defeated for good, and is gone on a later first
// frame, uncounted.
TEST(GuardingCharger, DefeatAndTheUniqueQuickCharger) {
    for (uint8_t id : {0x3D, 0x48}) {
        for (uint8_t sub_id : {0, 2}) {
            Charger m(id, sub_id);
            m.allow_fallback(0x10, 0x4000, 0x7FFF);
            m.watch("func_27ce");
            m.walking(0x08);
            m.f(hc::kReactionRow, 0x77);
            ASSERT_TRUE(m.frame(3).ok);
            EXPECT_EQ(m.calls_of("func_27ce").size(), 1u);
            EXPECT_EQ(m.f(hc::kReactionRow), 0) << "cleared, and no guard after it";
            EXPECT_NE(m.read(0xD0C1), 0) << "the defeat object of this record";
            EXPECT_EQ(m.read(kUnique), id == 0x48 && sub_id == 2 ? 0x04 : 0x00);
        }
    }
    for (auto [sub_id, unique] : {std::pair<uint8_t, uint8_t>{1, 0x04}, {2, 0x04}, {2, 0xFB}}) {
        Charger m(0x48, sub_id);
        m.write(kUnique, {unique});
        m.write(hc::kEnemyCount, {2});
        ASSERT_TRUE(m.frame().ok);
        if (sub_id == 2 && unique == 0x04) {
            EXPECT_EQ(m.record(), std::vector<uint8_t>(0x40, 0));
            EXPECT_EQ(m.read(hc::kEnemyCount), 1);
            EXPECT_EQ(m.read(0xD0C0), 0);
        } else {
            EXPECT_EQ(m.f(hc::kState), 8);
            EXPECT_EQ(m.read(hc::kEnemyCount), 2);
        }
    }
}

// The pull item drags id 0x48 toward the controlled character through the
// walls' probes, skips the hazard check and makes it defeatable again; its
// own walk comes on top.
TEST(GuardingCharger, ThePullItemDragsTheQuickCharger) {
    for (bool pulled : {false, true}) {
        Charger m(0x48);
        m.walking(0x00, 0x40, 9);  // walking up
        m.f(hc::kLocal3f, pulled ? 0x12 : 0x10);  // pulled off a hazard
        m.write(0xD00B, {0x58});
        m.write(0xD00D, {0xB8});  // the controlled character to the right
        m.write(kPullItem, {uint8_t(pulled ? 1 : 0)});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_LT(m.y16(), 0x5800);
        if (pulled) {
            EXPECT_EQ(m.x16(), 0x7880);
            EXPECT_EQ(m.f(hc::kLocal3f), 0x10);
            EXPECT_EQ(m.f(hc::kCollisionFlags) & 0x80, 0x80);
        } else {
            EXPECT_EQ(m.x16(), 0x7800);
            EXPECT_EQ(m.f(hc::kCollisionFlags) & 0x80, 0);
        }
    }
}

} // namespace

namespace {

// States that do nothing, the carried waits and the states past the
// eleven rows of either entry's state jump: only the guard is set, and the
// frame runs what an idle state's frame runs. State 11 of the first entry
// would take the word after its table, 0x1D06 (the first frame's
// ld b, $1D), and run the end of func_1cf0.
TEST(GuardingCharger, IdleStatesLeaveTheRecord) {
    struct Case { uint8_t id, state, sub_state; };
    for (const Case& c : {Case{0x3D, 1, 0}, Case{0x3D, 2, 0}, Case{0x3D, 6, 0}, Case{0x3D, 7, 0}, Case{0x3D, 3, 1},
                          Case{0x3D, 3, 2}, Case{0x48, 1, 0}, Case{0x48, 2, 0}, Case{0x48, 4, 0}, Case{0x48, 5, 0},
                          Case{0x48, 6, 0}, Case{0x48, 7, 0}, Case{0x48, 3, 2}, Case{0x3D, 11, 0}, Case{0x49, 0x8B, 0},
                          Case{0x4A, 0xFF, 0}, Case{0x48, 11, 0}, Case{0x48, 0xFF, 0}}) {
        Charger m(c.id), idle(c.id);
        for (Charger* r : {&m, &idle}) {
            r->walking(0x08, 0x40, 9);
            r->f(hc::kSubState, c.sub_state);
            r->f(hc::kZ, 0xF0);
            r->watch("func_1cf0");
            r->watch("func_1cf0.not_ready");
        }
        m.f(hc::kState, c.state);
        idle.f(hc::kState, 1);
        auto before = m.record();
        ASSERT_TRUE(m.frame().ok);
        ASSERT_TRUE(idle.frame().ok);
        auto after = m.record();
        // The guard is set as for an idle state.
        EXPECT_EQ(after[hc::kReactionRow], idle.f(hc::kReactionRow));
        EXPECT_EQ(after[hc::kLocal30], idle.f(hc::kLocal30));
        before[hc::kReactionRow] = after[hc::kReactionRow];
        before[hc::kLocal30] = after[hc::kLocal30];
        EXPECT_EQ(after, before) << "id " << int(c.id) << " state " << int(c.state) << "." << int(c.sub_state);
        EXPECT_EQ(m.call_names(), idle.call_names())
            << "id " << int(c.id) << " state " << int(c.state) << "." << int(c.sub_state);
        EXPECT_EQ(m.de() >> 8, hc::kPage);
    }
}

// RST 00 drops bit 7: a state from 0x80 runs the row of its low bits in
// either entry's jump, frame by frame as that state does (0x8B and 0xFF,
// past the rows, run nothing above).
TEST(GuardingCharger, StateWithBitSevenRunsItsRow) {
    struct Case { uint8_t id, state; };
    for (const Case& c : {Case{0x3D, 0x80}, Case{0x3D, 0x88}, Case{0x4A, 0x89}, Case{0x3D, 0x8A}, Case{0x49, 0x85},
                          Case{0x48, 0x80}, Case{0x48, 0x88}, Case{0x48, 0x8A}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " state " << int(c.state));
        Charger m(c.id), twin(c.id);
        for (Charger* r : {&m, &twin}) {
            r->walking(0x08, 0x06, 2);
            r->player(0x58, 0x98);            // within the window, to the right
        }
        m.f(hc::kState, c.state);
        twin.f(hc::kState, uint8_t(c.state & 0x7F));
        hc::runs_as_its_low_bits(m, twin, 24);
    }
}

// State 5 is the launched flight for the three ids of the first entry.
TEST(GuardingCharger, LaunchedFlight) {
    Charger m(0x3D);
    m.f(hc::kState, 5);
    m.f(hc::kCounter2, 2);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kX), 0x7A);
}

// A knock-back moves it along the knock-back angle, for both entries.
TEST(GuardingCharger, KnockedBack) {
    for (uint8_t id : {0x3D, 0x48}) {
        Charger m(id);
        m.walking(0x00, 0x40, 9);
        m.f(hc::kKnockbackAngle, 0x08);
        m.f(hc::kKnockbackCounter, 3);
        ASSERT_TRUE(m.frame(5).ok);
        EXPECT_GT(m.x16(), 0x7800) << "id " << int(id);
        EXPECT_EQ(m.y16(), 0x5800);
        EXPECT_EQ(m.f(hc::kState), 8);
    }
}

// The guard alone, whatever B and L the state step left: frozen is open
// even while knocked back, knocked back is closed even out of the arc.
TEST(GuardingCharger, GuardAloneIgnoresLeftRegisters) {
    struct Case { uint16_t entry; uint8_t id, freeze, knockback, row; };
    for (const Case& c : {Case{0x5761, 0x3D, 4, 3, 0x11}, Case{0x5761, 0x3D, 0, 3, 0x52}, Case{0x5786, 0x48, 4, 3, 0x1F},
                          Case{0x5786, 0x48, 0, 3, 0x53}}) {
        Charger m(c.id);
        m.walking(0x00, 0x40, 9);  // facing up, the character down-right
        m.write(hc::kPlayerY, {0x80, 0xA0});
        m.f(hc::kFreezeCounter, c.freeze);
        m.f(hc::kKnockbackCounter, c.knockback);
        m.sp(hc::kStack);
        m.map_game_bank(0x0D);
        m.regs(0, 0, 0, hc::kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(c.entry).ok);
        EXPECT_EQ(m.f(hc::kReactionRow), c.row) << std::hex << c.entry << " freeze " << int(c.freeze);
    }
}

} // namespace
