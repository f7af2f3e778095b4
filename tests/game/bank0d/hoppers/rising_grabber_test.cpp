// The rising grabber (id 0x35): the spawner's parameters, timer and limits;
// a grabber's placement, rise, float with its aim and bob, the grab, the
// sink and its defeat.
#include "hoppers.h"

namespace {

using namespace hop;

constexpr uint16_t kEntry = 0x4B26, kSpawner = 0xD380;

void character(Machine& m, uint8_t y, uint8_t x, uint8_t angle = 0, uint8_t flags = 0x80) {
    m.write(kController + kAngle, {angle});
    m.write(kController + kY, {y});
    m.write(kController + kX, {x});
    m.write(kController + kCollisionFlags, {flags});
    m.player(y, x);
}

// A grabber on page 0xD2 made by a spawner on page 0xD3.
void grabber(Machine& m, uint8_t state, uint8_t spawner_x = 0) {
    m.field(kState, state);
    m.write(kRecord + kRelated, {0x80, 0xD3});
    m.write(kSpawner, {1, 0x35, 0});
    m.write(kSpawner + kState, {1});
    m.write(kSpawner + kX, {spawner_x});
    m.write(kSpawner + kLocal30, {1, 0, 0, 2});
}

TEST(RisingGrabber, SpawnerParametersAndEnd) {
    Machine m(0x35, 0);
    m.at(0x34, 0x25);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kLocal33), 3);
    EXPECT_EQ(m.read(kRecord + 0x34), 3);
    // Placed at y 0: gone on the second frame, uncounted and remembered.
    Machine none(0x35, 0);
    none.at(0x00, 0x00);
    none.write(kEnemyCount, {4});
    none.write(kRecord, {0x31});           // creature number 3 of its room
    none.write(0xCC4C, {0x21});            // room_index, listed with no defeats yet
    none.write(0xCC1F, {0x21, 0x00});
    none.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
    ASSERT_TRUE(none.frame(kEntry).ok);
    EXPECT_EQ(none.field(kState), 1);
    const auto r = none.frame(kEntry);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(none.field(kId), 0);
    EXPECT_EQ(none.read(kEnemyCount), 3);
    EXPECT_EQ(none.read(0xCC20), 0x08);    // its defeat marked in the room's mask
    for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(none.read(uint16_t(page << 8 | 0x81)), 0);
}

// The first grabber after 60 frames, the next 128 after; none while three
// are alive or as many as are left to defeat, the timer held meanwhile.
TEST(RisingGrabber, SpawnerTimerAndLimits) {
    Machine m(0x35, 0);
    m.at(0x40, 0x10);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kLocal30) == 1; }, 200), 60);
    const uint16_t made = 0xD080;
    EXPECT_EQ(m.read(made + kId), 0x35);
    EXPECT_EQ(m.read(made + kSubId), 2);
    EXPECT_EQ(m.word(made + kRelated), kRecord);
    EXPECT_EQ(m.field(kCounter), 0x80);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kLocal30) == 2; }, 200), 128);
    struct Case {
        uint8_t alive, left, counter;
        bool makes;
        uint8_t counter_after;
    };
    for (const Case c : {Case{2, 4, 1, true, 0x80}, Case{3, 4, 1, false, 1}, Case{1, 1, 5, false, 5},
                         Case{0, 1, 2, false, 1}, Case{0, 1, 1, true, 0x80},
                         Case{0, 2, 1, true, 0x80}}) {
        SCOPED_TRACE(testing::Message() << "alive " << int(c.alive) << " left " << int(c.left));
        Machine s(0x35, 0);
        s.field(kState, 1);
        s.field(kCounter, c.counter);
        s.field(kLocal30, c.alive);
        s.field(kLocal33, c.left);
        ASSERT_TRUE(s.frame(kEntry).ok);
        EXPECT_EQ(s.read(0xD081) == 0x35, c.makes);
        EXPECT_EQ(s.field(kCounter), c.counter_after);
        EXPECT_EQ(s.field(kLocal30), c.alive + c.makes);
    }
    // Every record taken: the timer is set to 1 and nothing else changes.
    Machine full(0x35, 0);
    full.field(kState, 1);
    full.field(kCounter, 1);
    full.field(kLocal30, 1);
    full.field(kLocal33, 4);
    full.write(kRecord + 0x34, {2});
    for (int page = 0xD0; page < 0xE0; page++)
        if (page != kPage) full.write(uint16_t(page << 8 | 0x80), {1});
    auto before = full.bytes(0xD000, 0x1000);
    before[kRecord - 0xD000 + kCounter] = 1;
    ASSERT_TRUE(full.frame(kEntry).ok);
    EXPECT_EQ(full.bytes(0xD000, 0x1000), before);
}

struct PlaceCase {
    uint8_t sub_id, char_angle;
    bool near_kept;         // the character within the kept place: a draw
    uint8_t cy, cx;         // the character
    uint8_t walls;          // the first tries that land on a wall
    uint8_t placed;         // the try that holds, 4 for none
};

TEST(RisingGrabber, Placement) {
    const PlaceCase cases[] = {
        {1, 8, false, 0x50, 0x50, 0, 0},  {2, 16, false, 0x50, 0x50, 0, 0}, {1, 24, true, 0x50, 0x50, 0, 0},
        {2, 8, false, 0x50, 0x50, 2, 2},  {1, 8, false, 0x50, 0x50, 4, 4},  {2, 24, false, 0x50, 0x10, 0, 3},
        {1, 16, false, 0x90, 0x50, 0, 3}, {2, 12, false, 0x50, 0x50, 0, 0}, {1, 12, false, 0x50, 0x50, 0, 0},
        {2, 24, false, 0x50, 0x50, 0, 0}, {1, 16, false, 0x6F, 0x50, 0, 0},  // the spot left; the spot at y 0xAF
        {2, 0, false, 0x50, 0x50, 0, 0},                                      // above: aimed down, facing 0
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " angle " << int(c.char_angle) << " at "
                                        << int(c.cy) << "," << int(c.cx) << " walls " << int(c.walls));
        Machine m(0x35, c.sub_id);
        grabber(m, 8);
        character(m, c.cy, c.cx, c.char_angle);
        const uint8_t anim_after_start = 0x7F;
        if (c.near_kept) m.write(kSpawner + kLocal31, {uint8_t(c.cy + 5), uint8_t(c.cx - 6)});
        m.rng(0x13F8);  // an odd draw whose step carries
        Rng r{0x13F8};
        const uint8_t angle = uint8_t((c.char_angle + (c.near_kept ? r.next() : 0)) & 0x1F);
        // The spot at each distance, as the angle's unit step times it.
        const int dy[32] = {-256, -251, -236, -212, -181, -142, -97, -49, 0, 49, 97, 142, 181, 212, 236, 251,
                            256, 251, 236, 212, 181, 142, 97, 49, 0, -49, -97, -142, -181, -212, -236, -251};
        auto spot = [&](int dist) {
            return std::pair<uint8_t, uint8_t>{uint8_t(c.cy + ((dy[angle] * dist) >> 8)),
                                               uint8_t(c.cx + ((dy[(angle + 8) & 31] * dist) >> 8))};
        };
        for (int t = 0; t < c.walls; t++) {
            auto [y, x] = spot(0x40 - 0x10 * t);
            m.wall(uint8_t((y & 0xF0) | x >> 4), 0x01);
        }
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kLocal32), angle);
        EXPECT_EQ(m.read(kSpawner + kLocal31), c.cy);
        EXPECT_EQ(m.read(kSpawner + kLocal32), c.cx);
        auto [y, x] = spot(0x40 - 0x10 * (c.placed == 4 ? 3 : c.placed));
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kX), x);
        if (c.placed == 4) {
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kDrawFlags), 0);
            continue;
        }
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0x20);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{m.field(kLocal30)});
        EXPECT_EQ(m.field(kLocal30), m.field(kAngle) < 0x10 ? 1 : 0);
        if (angle % 8 == 0) { EXPECT_EQ(m.field(kAngle), (angle + 16) & 0x1F); }  // straight back at it
        EXPECT_EQ(m.field(kAnimCounter), anim_after_start) << "no tick on the frame it is placed";
        if (c.sub_id == 1) {
            EXPECT_EQ(m.field(kAngle) & 7, 0);
        } else if (c.char_angle == 12) {
            EXPECT_NE(m.field(kAngle) & 7, 0);
        }
    }
}

// Sub_id 1 aims at the nearest of the four straight angles, sub_id 2 at
// any: from one spot toward the character's copy at many places, the one
// the other rounded, and the facing 1 below 0x10.
TEST(RisingGrabber, FourWayAimIsTheRoundedAim) {
    bool seen[8] = {};
    for (int py = 0x00; py < 0xB0; py += 0x0C)
        for (int px = 0x00; px < 0x100; px += 0x0C) {
            uint8_t aim[3] = {};
            for (uint8_t sub_id : {1, 2}) {
                Machine m(0x35, sub_id);
                grabber(m, 8);
                character(m, 0x50, 0x50, 0);  // the spot at (0x10, 0x50)
                m.player(uint8_t(py), uint8_t(px));
                ASSERT_TRUE(m.frame(kEntry).ok);
                ASSERT_EQ(m.field(kState), 9);
                aim[sub_id] = m.field(kAngle);
                EXPECT_EQ(m.field(kLocal30), aim[sub_id] < 0x10 ? 1 : 0);
            }
            seen[aim[2] & 7] = true;
            EXPECT_EQ(aim[1], (aim[2] + 4) & 0x18) << py << "," << px;
        }
    for (int r = 0; r < 8; r++) EXPECT_TRUE(seen[r]) << "no aim of " << r << " mod 8";
}

// The kept place counts as near within -8..+7 pixels on both axes.
TEST(RisingGrabber, NearTheKeptPlace) {
    struct Case {
        int dy, dx;
        bool near;
    };
    for (const Case c : {Case{0, 7, true}, Case{0, -8, true}, Case{-8, 7, true}, Case{0, 8, false},
                         Case{0, -9, false}, Case{8, 0, false}, Case{-9, 0, false}, Case{7, 0, true}}) {
        SCOPED_TRACE(testing::Message() << "dy " << c.dy << " dx " << c.dx);
        Machine m(0x35, 2);
        grabber(m, 8);
        character(m, 0x50, 0x30);  // y and x apart
        m.write(kSpawner + kLocal31, {uint8_t(0x50 - c.dy), uint8_t(0x30 - c.dx)});
        m.rng(0x2468);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.rng() != 0x2468, c.near);
    }
}

TEST(RisingGrabber, GrabberFirstFrame) {
    for (uint8_t sub_id : {1, 2}) {
        Machine m(0x35, sub_id);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kLocal33), 0);
    }
}

// The idle states do nothing; state 5 is the shared launched state, which
// keeps a grabber thrown within the view.
TEST(RisingGrabber, IdleAndThrownStates) {
    for (uint8_t state : {2, 3, 4, 6, 7}) {
        Machine m(0x35, 2);
        grabber(m, state);
        const auto before = m.bytes(0xD000, 0x1000);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xD000, 0x1000), before) << int(state);
    }
    Machine m(0x35, 2), twin(0x35, 2);
    for (Machine* t : {&m, &twin}) {
        grabber(*t, 5);
        t->at(0x50, 0x50);
        t->field(kZ, 0xF0);
    }
    ASSERT_TRUE(m.frame(kEntry).ok);
    ASSERT_TRUE(twin.frame(twin.address("grabber_thrown")).ok);
    EXPECT_EQ(m.field(kId), 0x35);
    EXPECT_EQ(m.bytes(0xD000, 0x1000), twin.bytes(0xD000, 0x1000));
    EXPECT_EQ(m.read(kSpawner + kLocal30), 1);
}

// Frozen, even on the grabbing touch, it does nothing; knocked back it is
// moved.
TEST(RisingGrabber, FrozenAndKnockedBack) {
    Machine f(0x35, 2);
    grabber(f, 11);
    f.field(kCollisionResult, 0x80);
    const auto before = f.bytes(kRecord, 0x40);
    ASSERT_TRUE(f.frame(kEntry, kFrozen).ok);
    EXPECT_EQ(f.bytes(kRecord, 0x40), before);
    Machine k(0x35, 2);
    grabber(k, 11);
    k.field(kKnockbackAngle, 0x08);
    k.field(kKnockbackCounter, 4);
    ASSERT_TRUE(k.frame(kEntry, kKnockedBack).ok);
    EXPECT_GT(k.field(kX), 0x50);
    EXPECT_EQ(k.field(kState), 11);
}

// Shown until the event byte 1; the rise by the table; the float of 240
// frames at the spawner's speed.
TEST(RisingGrabber, ShowRiseFloatSink) {
    for (uint8_t spawner_x : {0x00, 0x20}) {
        Machine m(0x35, 2);
        grabber(m, 9, spawner_x);
        m.field(kLocal30, 1);
        m.field(kCounter, 0x20);
        character(m, 0x20, 0x50);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        m.field(kAnimParam, 1);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        const uint8_t rise[8] = {0xFB, 0xFC, 0xFD, 0xFD, 0xFE, 0xFE, 0xFF, 0xFF};
        for (int n = 1; n < 32; n++) {
            ASSERT_TRUE(m.frame(kEntry).ok);
            ASSERT_EQ(m.field(kZ), rise[(0x20 - n) >> 2]) << "frame " << n;
            ASSERT_TRUE(m.animations().empty()) << "frame " << n;
            ASSERT_EQ(m.field(kState), 10) << "frame " << n;
        }
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCounter), 0xF0);
        EXPECT_EQ(m.field(kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kSpeed), spawner_x ? 0x19 : 0x0F);
        EXPECT_EQ(m.field(kAngle), 0);   // straight up: the facing stays 1
        EXPECT_EQ(m.field(kLocal30), 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) != 11; }, 300), 240);
        EXPECT_LT(m.field(kY), 0x28);   // up to the character
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{7});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 13);
        m.field(kAnimParam, 3);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kId), 0);
        EXPECT_EQ(m.read(kSpawner + kLocal30), 0);
        EXPECT_EQ(m.read(kSpawner + kLocal33), 2);
    }
}

struct AimCase {
    uint8_t sub_id, cy, cx, flags, angle, facing;
};

TEST(RisingGrabber, AimAndBob) {
    const AimCase cases[] = {
        {2, 0x60, 0x90, 0x80, 8, 1},  {2, 0x60, 0x10, 0x80, 24, 0}, {2, 0x20, 0x50, 0x80, 0, 0},
        {2, 0x90, 0x50, 0x80, 16, 0}, {1, 0x30, 0x60, 0x80, 0, 1},  {2, 0x30, 0x60, 0x80, 1, 1},
        {2, 0x60, 0x10, 0x00, 5, 0},
    };
    for (const AimCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " at " << int(c.cy) << "," << int(c.cx));
        Machine m(0x35, c.sub_id);
        grabber(m, 11);
        m.field(kCounter, 0x21);
        m.field(kAngle, 5);
        m.field(kLocal30, 0);
        m.field(kLocal31, 7);
        m.write(kRecord + 0x2F, {1});  // beside the facing
        character(m, c.cy, c.cx, 0, c.flags);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kLocal30), c.facing);
        EXPECT_EQ(m.animations(), c.facing ? std::vector<uint8_t>{3} : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kLocal31), 0);   // counter 0x20: the next bob height
        EXPECT_EQ(m.field(kZ), 0xFB);
        m.field(kZ, 0xF0);
        ASSERT_TRUE(m.frame(kEntry).ok);  // counter 0x1F: no bob
        EXPECT_EQ(m.field(kLocal31), 0);
        EXPECT_EQ(m.field(kZ), 0xF0);
    }
}

// Facing 0 after 1 starts no animation: the aim compares with the B it
// leaves, 0; out of the collision pass the facing is kept; the float ticks whatever its event byte; the bob steps
// through its heights every eighth count.
TEST(RisingGrabber, FloatFacingEventsAndBob) {
    for (uint8_t flags : {0x80, 0x00}) {
        Machine m(0x35, 2);
        grabber(m, 11);
        m.field(kCounter, 0x40);
        m.field(kLocal30, 1);
        character(m, 0x60, 0x10, 0, flags);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kLocal30), flags ? 0 : 1);
        EXPECT_TRUE(m.animations().empty());  // an aim leaves B = 0, so facing 0 is no change
    }
    Machine m(0x35, 2);
    grabber(m, 11);
    m.field(kCounter, 0x41);
    m.field(kLocal31, 7);
    m.field(kAnimParam, 1);
    m.field(kAnimCounter, 0x50);
    character(m, 0x20, 0x50);
    m.write(kController + kDrawFlags, {0xC1});
    const uint8_t heights[8] = {0xFB, 0xFC, 0xFD, 0xFC, 0xFB, 0xFA, 0xF9, 0xFA};
    m.field(kZ, 0xF0);
    uint8_t z = 0xF0;
    m.watch("func_275f");
    for (int n = 1; n <= 0x40; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        const auto ticks = m.calls_of("func_275f");
        ASSERT_EQ(ticks.size(), 1u);
        ASSERT_FALSE(ticks[0].ime) << "interrupts left as they were";
        const int count = 0x41 - n;
        if (count % 8 == 0) z = heights[(8 - count / 8) & 7];
        ASSERT_EQ(m.field(kZ), z) << "count " << count;
        ASSERT_EQ(m.field(kAnimCounter), 0x50 - n);
        ASSERT_EQ(m.field(kAnimParam), 1);
    }
    EXPECT_EQ(m.read(kController + kDrawFlags), 0xC1);
}

// Afloat it passes over walls: only the room's boundary stops it, on the
// counts between bobs too.
TEST(RisingGrabber, FloatsOverWalls) {
    for (uint8_t counter : {0x0A, 0x0B}) {
        Machine m(0x35, 2);
        grabber(m, 11);
        m.field(kCounter, counter);
        m.field(kSpeed, 0x19);
        m.at(0x58, 0x5A);
        character(m, 0x58, 0x90);
        m.wall(0x56);
        m.watch("func_275f");
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_GT(m.word(kRecord + 0x0C), 0x5A00) << int(counter);  // x with its fraction
        const auto ticks = m.calls_of("func_275f");
        ASSERT_EQ(ticks.size(), 1u);
        EXPECT_FALSE(ticks[0].ime) << "interrupts left as they were";
    }
}

TEST(RisingGrabber, Grab) {
    struct Case {
        uint8_t result;
        bool grabs;
    };
    // Halfway with an even difference of x too: the y sum's carry must not reach it.
    Machine even(0x35, 2);
    grabber(even, 11);
    even.field(kCollisionResult, 0x80);
    character(even, 0x55, 0x3C);
    ASSERT_TRUE(even.frame(kEntry, kHit).ok);
    EXPECT_EQ(even.field(kY), 0x5A);
    EXPECT_EQ(even.field(kX), 0x46);
    for (const Case c : {Case{0x80, true}, Case{0x81, false}, Case{0x84, false}}) {
        Machine m(0x35, 2);
        grabber(m, 11);
        m.field(kLocal30, 1);
        m.field(kCollisionResult, c.result);
        character(m, 0x55, 0x3B);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, kHit).ok);
        if (!c.grabs) {
            EXPECT_EQ(m.bytes(kRecord, 0x40), before);
            continue;
        }
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kZ), 0xFB);
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
        EXPECT_EQ(m.field(kY), 0x5A);  // 0x60 + (-0x0B >> 1)
        EXPECT_EQ(m.field(kX), 0x45);  // 0x50 + (-0x15 >> 1)
        m.field(kAnimParam, 1);
        m.write(kController + kDrawFlags, {0xC1});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAnimParam), 0);
        EXPECT_EQ(m.read(kController + kDrawFlags), 0);
        EXPECT_EQ(m.field(kY), 0x55);
        EXPECT_EQ(m.field(kX), 0x3B);
        EXPECT_EQ(m.field(kZ), 0xFB);
        m.field(kAnimParam, 0);
        m.write(kController + kSubState, {0});
        const uint8_t anim = m.field(kAnimCounter);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kController + kSubState), 0);
        EXPECT_EQ(m.field(kAnimCounter), uint8_t(anim - 1));
        m.field(kAnimParam, 2);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kAnimParam), 0);
        m.field(kAnimParam, 3);
        m.field(kDrawFlags, 0xC1);
        for (int n = 0; n < 2; n++) {
            m.write(kController + kSubState, {0});
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.read(kController + kSubState), 2);
            EXPECT_EQ(m.field(kDrawFlags), 0x41);
        }
    }
}

TEST(RisingGrabber, DefeatAndThrow) {
    Machine m(0x35, 1);
    grabber(m, 11);
    m.write(kEnemyCount, {3});
    character(m, 0x44, 0x55);
    ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
    EXPECT_EQ(m.read(kSpawner + kLocal31), 0);  // no placement runs after the counts
    EXPECT_EQ(m.read(kSpawner + kLocal32), 0);
    EXPECT_EQ(m.field(kId), 0);
    EXPECT_EQ(m.read(kSpawner + kLocal30), 0);
    EXPECT_EQ(m.read(kSpawner + kLocal33), 1);
    // Thrown off the bottom of the view: both counts, enemy_count kept.
    Machine t(0x35, 1);
    grabber(t, 5);
    t.write(kEnemyCount, {3});
    t.at(0xC0, 0x50);
    t.field(kZ, 0);
    ASSERT_TRUE(t.frame(kEntry).ok);
    EXPECT_EQ(t.field(kId), 0);
    EXPECT_EQ(t.read(kSpawner + kLocal30), 0);
    EXPECT_EQ(t.read(kSpawner + kLocal33), 1);
    EXPECT_EQ(t.read(kEnemyCount), 3);
}

// The image's animations of the id, entry by entry, through the loops and
// the sequences that run on; number 2's sequence is the game's data, which
// the test brings where the list points.
TEST(RisingGrabber, AnimationsOfTheImage) {
    const std::vector<Step> loop3 = {{16, 0x0E, 0}, {16, 0x10, 0}, {16, 0x0E, 0}, {16, 0x10, 0}};
    const std::vector<Step> end6 = {{10, 2, 2}, {10, 0, 0}, {127, 0, 3}};
    const std::vector<Step> end7 = {{10, 6, 2}, {10, 4, 0}, {127, 4, 3}};
    struct Case {
        uint8_t n;
        std::vector<Step> steps;
    } cases[] = {
        {0, join(join({{10, 0, 0}, {10, 2, 0}, {127, 2, 1}}, {{16, 4, 0}, {16, 6, 0}, {127, 6, 1}}), loop3)},
        {1, join({{16, 4, 0}, {16, 6, 0}, {127, 6, 1}}, loop3)},
        {3, loop3},
        {4, join(join(join({{2, 8, 0}, {16, 0x0C, 1}}, end6), {{2, 0x0E, 0}, {16, 0x12, 1}}), end7)},
        {5, join({{2, 0x0E, 0}, {16, 0x12, 1}}, end7)},
        {6, end6},
        {7, end7},
    };
    for (const Case& c : cases) EXPECT_EQ(image_animation(0x35, c.n, c.steps.size()), c.steps) << int(c.n);
    const std::vector<Step> two = {{16, 8, 0}, {16, 0x0A, 1}, {16, 8, 0}};
    EXPECT_EQ(image_animation(0x35, 2, two.size(), 0x7448, {0x10, 0x08, 0x00, 0x10, 0x0A, 0x01, 0xFF, 0xF9}), two);
}

} // namespace
