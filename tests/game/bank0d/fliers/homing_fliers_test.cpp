// Ids 0x41 and 0x4C: the first frame, the statuses, the facing rule, the
// rising flier's watch, rise and homing flight, the corner diver's turn
// count, entry by quadrant, glide, pause, dive and leaving.
#include "fliers.h"

#include <cstdlib>
#include <utility>

namespace {

using namespace fly;

constexpr uint16_t kEntry = 0x5B5A, kFacing = 0x5CF2, kGlide = 0x5D15, kRamp = 0x5D30;

std::vector<uint8_t> record(const Machine& m) { return m.bytes(kRecord, 0x40); }

// The rising flier's state dispatch runs in the interpreter.
struct Flier : Machine {
    explicit Flier(uint8_t sub_id = 0, uint8_t id = 0x41) : Machine(id, sub_id) { allow_fallback(0x0D, 0x5B93, 0x5B96); }
};

void other(Machine& m, uint8_t page, uint8_t id, uint8_t state) {
    m.write(uint16_t(page << 8 | 0x80), {1, id, 1, 0, state});
}

TEST(HomingFliers, FirstFrameBySubId) {
    struct Case {
        uint8_t id, sub_id, speed, draw;
    };
    for (const Case c : {Case{0x41, 0, 0x32, 0xC1}, Case{0x4C, 0, 0x32, 0xC1}, Case{0x41, 1, 1, 0},
                         Case{0x4C, 1, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.id) << " sub_id " << int(c.sub_id));
        Flier m(c.sub_id, c.id);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), c.speed);
        EXPECT_EQ(m.field(kDrawFlags), c.draw);
    }
}

TEST(HomingFliers, StatusesAndIdleStates) {
    // Frozen, status 1 and hit: nothing at all, not even the animation.
    for (uint8_t status : {1, 2, 4}) {
        for (uint8_t sub_id : {0, 1}) {
            Flier m(sub_id);
            m.field(kState, 9);
            m.field(kCounter, 5);
            m.field(kAnimCounter, 3);
            const auto before = record(m);
            ASSERT_TRUE(m.frame(kEntry, status).ok);
            EXPECT_EQ(record(m), before) << "status " << int(status);
        }
    }
    // States 1-4, 6 and 7 stand still, without the interpreted dispatch.
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Machine m(0x41, 1);
        m.field(kState, state);
        m.field(kAnimCounter, 3);
        m.watch("func_0d_5b93");
        const auto before = record(m);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(record(m), before) << "state " << int(state);
        EXPECT_TRUE(m.calls_of("func_0d_5b93").empty()) << "state " << int(state);
    }
    {   // Defeated: the record goes.
        Flier m(0);
        m.field(kState, 10);
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);
        const auto r = m.frame(kEntry, kDefeated);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kEnabled), 0);
    }
    {   // Knocked back: only the boundary stops the push, a wall does not;
        // the state is left alone.
        Flier m(1);
        m.field(kState, 12);
        m.field(kCounter, 9);
        m.field(kKnockbackAngle, 24);
        m.field(kKnockbackCounter, 2);
        m.wall(0x64);
        ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
        EXPECT_EQ(m.field(kX), 0x4E);
        EXPECT_EQ(m.field(kCounter), 9);
        EXPECT_EQ(m.field(kState), 12);
    }
}

// Angles with no left or right part keep the animation; otherwise the
// pair's first for the leftward half, its second for the rightward one.
TEST(HomingFliers, FacingRule) {
    struct Case {
        uint8_t angle, first, last;
        int started; // -1 none
    };
    const Case cases[] = {
        {0, 2, 0, -1},  {16, 2, 0, -1}, {0x90, 0, 5, -1}, {8, 0, 0, 1},  {8, 0, 1, -1}, {24, 0, 1, 0},
        {17, 2, 0, 2},  {31, 2, 2, -1}, {1, 2, 0, 3},     {15, 2, 3, -1}, {0x28, 0, 0, 1}, {0xFC, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle) << " local_30 " << int(c.first) << " local_31 "
                                        << int(c.last));
        Machine m(0x41);
        m.field(kAngle, c.angle);
        m.field(kLocal30, c.first);
        m.field(kLocal31, c.last);
        ASSERT_TRUE(m.frame(kFacing).ok);
        EXPECT_EQ(m.field(kLocal31), c.started < 0 ? c.last : c.started);
        EXPECT_EQ(m.animations(), c.started < 0 ? std::vector<uint8_t>{} : std::vector<uint8_t>{uint8_t(c.started)});
        EXPECT_EQ(m.field(kAngle), c.angle);
    }
}

// The watch window: 48 pixels up and down, 24 across, the character's
// side of the record giving the facing before the pair changes.
TEST(HomingFliers, WatchingUntilTheCharacterComesNear) {
    struct Case {
        int dy, dx;
        bool rises;
    };
    const Case cases[] = {{48, 24, true},   {-48, -24, true}, {49, 0, false}, {-49, 0, false}, {0, 25, false},
                          {0, -25, false}, {-48, 24, true},  {47, -23, true}, {120, 0, false}, {0, 100, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dx " << c.dx);
        Flier m(0);
        m.watch("func_275f");
        m.field(kState, 8);
        m.field(kLocal31, 5);
        m.field(kAngle, 0x55);
        m.at(0x48, 0x58);
        m.player(uint8_t(0x48 + c.dy), uint8_t(0x58 + c.dx));
        const auto r = m.frame(kEntry);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kState), c.rises ? 9 : 8);
        EXPECT_EQ(m.field(kCounter), c.rises ? 0x19 : 0);
        EXPECT_EQ(m.field(kLocal30), c.rises ? 2 : 0);
        EXPECT_TRUE(m.calls_of("func_275f").empty());
        const uint8_t angle = m.field(kAngle);
        EXPECT_LT(angle, 32);
        if (c.dx == 0) { EXPECT_EQ(angle, c.dy > 0 ? 16 : 0); }
        if ((angle & 0x0F) == 0) {
            EXPECT_TRUE(m.animations().empty());
        } else {
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(angle & 0x10 ? 0 : 1)});
        }
    }
}

// Six pixels up in 24 frames, then the flight: collisions on, 90 homing
// frames, the aim turned by 4 either way and left outside 0-31.
TEST(HomingFliers, RiseThenTurnedStart) {
    const uint16_t seeds[2] = {Rng::find([](Rng r) { return (r.next() & 4) == 0; }),
                               Rng::find([](Rng r) { return (r.next() & 4) != 0; })};
    for (int k = 0; k < 2; k++) {
        SCOPED_TRACE(k ? "turned +4" : "turned -4");
        Flier m(0);
        m.watch("func_275f");
        m.field(kState, 9);
        m.field(kCounter, 0x19);
        m.field(kLocal30, 2);
        m.at(0x50, 0x50);
        m.player(0x10, 0x50); // straight up: angle 0
        int ticks = 0;
        for (int n = 1; n <= 24; n++) {
            m.field(kAngle, 0x55);
            ASSERT_TRUE(m.frame(kEntry).ok);
            ASSERT_EQ(m.field(kAngle), 0);
            ticks += int(m.calls_of("func_275f").size());
            EXPECT_EQ(m.field(kZ), uint8_t(-((n + 3) / 4))) << "frame " << n; // at counters 24, 20, ..., 4
        }
        EXPECT_EQ(m.field(kZ), 0xFA);
        EXPECT_EQ(m.field(kState), 9);
        m.rng(seeds[k]);
        ASSERT_TRUE(m.frame(kEntry).ok);
        ticks += int(m.calls_of("func_275f").size());
        EXPECT_EQ(ticks, 25);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kCounter2), 0x5A);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kAngle), k ? 0x04 : 0xFC);
        EXPECT_EQ(m.field(kZ), 0xFA);
        // The first flying frame moves on the angle as it is, the facing
        // left for the first turn.
        m.field(kSpeed, 0x28);
        const uint16_t y16 = m.word(kRecord + 0x0A);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), k ? 0x04 : 0xFC);
        EXPECT_EQ(m.field(kCounter2), 0x59);
        if (k)
            EXPECT_LT(m.word(kRecord + 0x0A), y16);
        else
            EXPECT_EQ(m.word(kRecord + 0x0A), y16) << "an angle with bit 7 does not move";
        EXPECT_EQ(m.field(kLocal31), 0);
    }
}

// The last rise frame's facing change leaves the turn on the angle toward
// the character.
TEST(HomingFliers, RiseEndsTurnedAfterAFacingChange) {
    const uint16_t seeds[2] = {Rng::find([](Rng r) { return (r.next() & 4) == 0; }),
                               Rng::find([](Rng r) { return (r.next() & 4) != 0; })};
    for (int k = 0; k < 2; k++) {
        Flier m(0);
        m.field(kState, 9);
        m.field(kCounter, 1);
        m.field(kLocal30, 2);
        m.at(0x50, 0x50);
        m.player(0x50, 0x90); // right: angle 8
        m.rng(seeds[k]);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kLocal31), 3);
        EXPECT_EQ(m.field(kAngle), k ? 12 : 4);
    }
}

// Eleven turns toward the character, at counter2 88, 80, ..., 8; none once
// it has run out.
TEST(HomingFliers, HomingTurnsThenStraightOn) {
    Flier m(0);
    m.watch("func_1f92");
    m.field(kState, 10);
    m.field(kCounter2, 0x5A);
    m.field(kSpeed, 0);
    m.field(kAngle, 0);
    m.field(kLocal30, 2);
    m.at(0x50, 0x50);
    m.player(0x80, 0x10); // down and left
    std::vector<int> turns;
    for (int n = 1; n <= 100; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (!m.calls_of("func_1f92").empty()) turns.push_back(n);
    }
    std::vector<int> expect;
    for (int c = 88; c >= 8; c -= 8) expect.push_back(0x5A - c);
    EXPECT_EQ(turns, expect);
    EXPECT_EQ(m.field(kCounter2), 0);
    EXPECT_LT(m.field(kAngle), 32);
    EXPECT_GT(m.field(kAngle), 16); // turned the short way, through 31
    EXPECT_EQ(m.field(kLocal31), 2); // and faces left
}

// Out of y < 0x88 and x < 0xA8 (unsigned) before the move: deleted.
TEST(HomingFliers, FlightEndsOutsideTheRoomArea) {
    struct Case {
        uint8_t y, x;
        bool kept;
    };
    for (const Case c : {Case{0x87, 0xA7, true}, Case{0x88, 0x50, false}, Case{0x50, 0xA8, false},
                         Case{0xF0, 0x50, false}, Case{0x50, 0xF8, false}, Case{0x00, 0x00, true}}) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x));
        Flier m(0);
        m.field(kState, 10);
        m.field(kSpeed, 0x28);
        m.field(kAngle, 16);
        m.at(c.y, c.x);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kEnabled), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(m.field(kY), uint8_t(c.y + 1));
        } else {
            EXPECT_EQ(m.field(kId), 0);
        }
    }
}

// Only id-0x41 records in state 9 or above count, on pages D0-DF.
TEST(HomingFliers, DiverWaitsForItsTurn) {
    struct Other {
        uint8_t page, id, state;
    };
    struct Case {
        uint8_t self_id;
        std::vector<Other> others;
        int counter; // -1 keeps waiting
    };
    const Case cases[] = {
        {0x41, {}, 0x3C},
        {0x41, {{0xC0, 0x41, 9}}, 0x3C}, // E080 echoes C080: not a page of records
        {0x41, {{0xD5, 0x41, 9}}, 0xF0},
        {0x4C, {{0xDF, 0x41, 13}}, 0xF0},
        {0x41, {{0xD5, 0x41, 8}, {0xD6, 0x4C, 12}, {0xD7, 0x4C, 9}}, 0x3C},
        {0x41, {{0xD0, 0x41, 9}, {0xDF, 0x41, 0x40}}, -1},
        {0x4C, {{0xD3, 0x41, 10}, {0xD4, 0x41, 11}, {0xD6, 0x41, 12}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(c.self_id) << " others " << c.others.size());
        Flier m(1, c.self_id);
        m.field(kState, 8);
        m.field(kAnimCounter, 3);
        for (const Other& o : c.others) other(m, o.page, o.id, o.state);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), c.counter < 0 ? 8 : 9);
        EXPECT_EQ(m.field(kCounter), c.counter < 0 ? 0 : c.counter);
        EXPECT_EQ(m.field(kLocal30), c.counter < 0 ? 0 : 2);
        EXPECT_EQ(m.field(kAnimCounter), 3);
    }
}

// The corner opposite the character's quadrant; shown, collisions on.
TEST(HomingFliers, DiverEntersByQuadrant) {
    struct Case {
        uint8_t py, px;
        uint8_t y, x, ty, tx;
    };
    const Case cases[] = {
        {0x3F, 0x4F, 0x60, 0xA0, 0x70, 0x90}, {0x3F, 0x50, 0x60, 0x00, 0x70, 0x10},
        {0x40, 0x4F, 0x20, 0xA0, 0x10, 0x90}, {0x40, 0x50, 0x20, 0x00, 0x10, 0x10},
        {0x00, 0x00, 0x60, 0xA0, 0x70, 0x90}, {0xFF, 0xFF, 0x20, 0x00, 0x10, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << int(c.py) << "," << int(c.px));
        Flier m(1);
        m.field(kState, 9);
        m.field(kCounter, 2);
        m.field(kLocal30, 2);
        m.field(kAngle, 0x55);
        m.player(c.py, c.px);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kY), 0x60);
        m.write(0xFF8D, {0x5A});
        m.write(0xFF90, {0xA5});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(0xFF8D), 0x5A) << "the scratch beside the corner's";
        EXPECT_EQ(m.read(0xFF90), 0xA5);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kY), c.y);
        EXPECT_EQ(m.field(kX), c.x);
        EXPECT_EQ(m.field(kLocal32), c.ty);
        EXPECT_EQ(m.field(kLocal33), c.tx);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kZ), 0xFA);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
        const uint8_t angle = m.field(kAngle);
        EXPECT_LT(angle, 32);
        EXPECT_EQ(m.field(kLocal31), (angle & 0x0F) == 0 ? 0 : (angle & 0x10 ? 2 : 3));
    }
}

// Arrival within one pixel short of the point on each axis, x first.
TEST(HomingFliers, GlideStep) {
    struct Case {
        int dy, dx; // record - target
        bool arrived;
    };
    const Case cases[] = {{0, 0, true},  {-1, -1, true}, {-1, 0, true},  {0, -1, true}, {1, 0, false},
                          {0, 1, false}, {-2, 0, false}, {0, -2, false}, {30, 0, false}, {0, -40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dx " << c.dx);
        Machine m(0x41, 1);
        m.field(kLocal32, 0x40);
        m.field(kLocal33, 0x50);
        m.field(kSpeed, 0x14);
        m.field(kAngle, 0x80);
        m.at(uint8_t(0x40 + c.dy), uint8_t(0x50 + c.dx));
        const uint16_t y16 = m.word(kRecord + 0x0A), x16 = m.word(kRecord + 0x0C);
        ASSERT_TRUE(m.frame(kGlide).ok);
        EXPECT_EQ(m.translated()->f_c != 0, c.arrived);
        if (c.arrived) {
            EXPECT_EQ(m.word(kRecord + 0x0A), y16);
            EXPECT_EQ(m.word(kRecord + 0x0C), x16);
            EXPECT_EQ(m.field(kAngle), 0x80);
        } else {
            EXPECT_EQ(m.translated()->f_z, 0);
            EXPECT_NE(m.field(kAngle), 0x80);
            EXPECT_TRUE(m.word(kRecord + 0x0A) != y16 || m.word(kRecord + 0x0C) != x16);
        }
    }
    // Through the state: gliding on, then the pause with the angle to the
    // character.
    Machine m(0x41, 1);
    m.watch("func_275f");
    m.field(kState, 10);
    m.field(kLocal30, 2);
    m.field(kLocal32, 0x40);
    m.field(kLocal33, 0x52);
    m.field(kSpeed, 0x28);
    m.at(0x40, 0x50);
    m.player(0x40, 0x10);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kAngle), 8); // at the point, not the character
    EXPECT_EQ(m.field(kLocal31), 3);
    EXPECT_EQ(m.field(kX), 0x51);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kAngle), 24);
    EXPECT_EQ(m.field(kLocal31), 2);
    EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
}

TEST(HomingFliers, PauseSetsUpTheDive) {
    Machine m(0x41, 1);
    m.watch("func_275f");
    m.field(kState, 11);
    m.field(kCounter, 2);
    m.field(kCounter2, 0x7F);
    m.field(kAngle, 5);
    m.player(0x33, 0x44);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 0x18);
    EXPECT_EQ(m.field(kCounter2), 0);
    EXPECT_EQ(m.field(kSpeed), 5);
    EXPECT_EQ(m.field(kLocal32), 0x33);
    EXPECT_EQ(m.field(kLocal33), 0x44);
    EXPECT_EQ(m.field(kAngle), 5);
}

// counter2 up to 0x7F and held; the speed by its sixteenths; a count past
// 0x7F reads the byte after the table.
TEST(HomingFliers, SpeedRamp) {
    struct Case {
        uint8_t before, after, speed;
    };
    for (const Case c : {Case{0, 1, 0x0A}, Case{0x0E, 0x0F, 0x0A}, Case{0x0F, 0x10, 0x14}, Case{0x1F, 0x20, 0x1E}, Case{0x2F, 0x30, 0x28}, Case{0x3F, 0x40, 0x32}, Case{0x4F, 0x50, 0x3C}, Case{0x5F, 0x60, 0x46},
                         Case{0x6F, 0x70, 0x50}, Case{0x7E, 0x7F, 0x50}, Case{0x7F, 0x7F, 0x50},
                         Case{0x80, 0x81, 0x60}}) {
        SCOPED_TRACE(testing::Message() << "counter2 " << int(c.before));
        Machine m(0x41, 1);
        m.field(kCounter2, c.before);
        ASSERT_TRUE(m.frame(kRamp).ok);
        EXPECT_EQ(m.field(kCounter2), c.after);
        EXPECT_EQ(m.field(kSpeed), c.speed);
    }
}

// The dive re-aims when its counter runs out, then again only 256 frames
// later; out of the area it leaves, and next frame hides and waits again.
TEST(HomingFliers, DiveReaimsOnceThenLeaves) {
    Machine m(0x41, 1);
    m.watch("func_275f");
    m.field(kState, 12);
    m.field(kCounter, 2);
    m.field(kCounter2, 0);
    m.field(kAngle, 16);
    m.field(kLocal30, 2);
    m.field(kDrawFlags, 0xC1);
    m.field(kCollisionFlags, 0x80);
    m.at(0x40, 0x50);
    m.player(0x40, 0x90); // to the right
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 16);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kLocal31), 3);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
    m.player(0x40, 0x10); // behind it now: no new aim
    const uint16_t x16 = m.word(kRecord + 0x0C);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kCounter), 0xFF);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.word(kRecord + 0x0C), uint16_t(x16 + 0x40)); // 0.25 pixel
    // Until it passes x 0xA8.
    const int n = m.frames_until(kEntry, [&] { return m.field(kState) == 13; }, 200);
    ASSERT_GT(n, 0);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_GE(m.field(kX), 0xA8);
    const uint8_t left_at = m.field(kX);
    EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kX), left_at);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x41);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_TRUE(m.calls_of("func_275f").empty());
}

// The dive leaves over either limit, before it moves.
TEST(HomingFliers, DiveLeavesTheRoomArea) {
    struct Case {
        uint8_t y, x;
        bool leaves;
    };
    for (const Case c : {Case{0x87, 0xA7, false}, Case{0x88, 0x10, true}, Case{0x10, 0xA8, true},
                         Case{0xF8, 0x10, true}}) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x));
        Machine m(0x41, 1);
        m.field(kState, 12);
        m.field(kCounter, 9);
        m.field(kCounter2, 0x7F);
        m.field(kAngle, 16);
        m.field(kSpeed, 0x50);
        m.at(c.y, c.x);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), c.leaves ? 13 : 12);
        EXPECT_EQ(m.field(kY), c.leaves ? c.y : uint8_t(c.y + 2));
        EXPECT_EQ(m.field(kCounter), c.leaves ? 9 : 8);
    }
}

// State 5, the shared shake before the fall, in both handlers.
TEST(HomingFliers, ShakeStateOfBothHandlers) {
    for (const auto& [id, entry] : {std::pair<uint8_t, uint16_t>{0x41, kEntry}, {0x4D, 0x60CF}}) {
        SCOPED_TRACE(testing::Message() << "id " << int(id));
        Machine m(id, 1);
        m.field(kState, 5);
        m.field(kCounter2, 6);
        ASSERT_TRUE(m.frame(entry).ok);
        EXPECT_EQ(m.field(kCounter2), 5);
        EXPECT_EQ(std::abs(int(m.field(kX)) - 0x50), 2);
        EXPECT_EQ(m.field(kState), 5);
    }
}

// The sub_id jump has rows for 0 and 1 alone: from state 8 on any other
// sub_id runs nothing, and the runner gets its page back in D. RST 00
// drops bit 7, so 0x80 and 0x81 run rows 0 and 1.
TEST(HomingFliers, SubIdPastItsJumpRunsNothing) {
    for (const auto& [sub_id, row] : {std::pair{0x80, "func_0d_5b93"}, std::pair{0x81, "func_0d_5c16"}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Flier m(static_cast<uint8_t>(sub_id));
        m.field(kState, 8);
        m.watch(row);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.calls_of(row).size(), 1u);
    }
    for (uint8_t sub_id : {2, 3, 5, 0x82, 0x85, 0xFF}) {
        for (uint8_t state : {8, 10, 13, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Machine m(0x41, sub_id);
            m.field(kState, state);
            m.field(kCounter, 1);
            m.player(0x60, 0x50);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
}

} // namespace
