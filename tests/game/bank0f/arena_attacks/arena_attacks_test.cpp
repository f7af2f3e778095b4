// Id 0x04's attack states: the teleport that opens each of them, the
// spread, the four-way release, the lunge, the leap with its quake and the
// darkness chase, each run frame by frame to the next state.
#include <algorithm>
#include <functional>

#include "tests/game/bank0f/arena_boss/arena.h"

namespace {

using namespace arena;
constexpr uint16_t kPlayback = 0xCBC3, kGfxSlot2 = 0xCC0B;
constexpr Field kSpeedZ = Field(0x14), kAttrBase = Field(0x1B), kAttr = Field(0x1C), kLocal32 = Field(0x32);
constexpr Field kLocal35 = Field(0x35), kLocal36 = Field(0x36);
// The byte of the sequence table after which state 9 comes next.
constexpr uint16_t kNextIsNine = 0x577B;

const char* const kTraced[] = {"func_0602", "func_04e7", "func_12dd", "func_3110", "func_313b",
                               "func_3183", "func_31be", "func_24ad"};

struct Arena : ArenaMachine {
    explicit Arena(uint8_t state, uint8_t sub_state = 0, uint8_t counter = 0) {
        for (const char* n : kTraced) watch(n);
        put(kState, state);
        put(kSubState, sub_state);
        put(kCounter, counter);
        put(kDrawFlags, 0x83);
        put(kCollisionFlags, 0x84);
        put(kLocal35, uint8_t(kNextIsNine));
        put(kLocal36, uint8_t(kNextIsNine >> 8));
        write(kScreenTransition, {1});
        write(kFadeKind, {0});
        write(kCollisionMap, std::vector<uint8_t>(0xB0, 0));
    }
    // Frames until `done` holds (0 if not within n); `each` sees every frame.
    int until(int n, const std::function<bool()>& done, const std::function<void()>& each = [] {}) {
        for (int i = 1; i <= n; i++) {
            if (!step().ok) return -1;
            each();
            if (done()) return i;
        }
        return 0;
    }
    int until_sub(uint8_t sub, int n = 400) {
        return until(n, [&] { return f(kSubState) == sub; });
    }
    bool collides() const { return f(kCollisionFlags) & 0x80; }
    bool shown() const { return f(kDrawFlags) & 0x80; }
    std::vector<uint8_t> poses() {
        std::vector<uint8_t> out;
        for (const auto& c : calls_of("func_0602")) out.push_back(c.a);
        return out;
    }
    // The pages of the secondary records of an id, in page order.
    std::vector<uint8_t> records(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(secondary(uint8_t(p))) && sec(kId, uint8_t(p)) == id) out.push_back(uint8_t(p));
        return out;
    }
    // The attack is over: the next state of the sequence has begun.
    void expect_next_state() {
        EXPECT_EQ(f(kState), 9);
        EXPECT_EQ(f(kSubState), 0);
        EXPECT_EQ(f(kLocal35), uint8_t(kNextIsNine + 1));
    }
};

// A seed whose draw gives spot pair b (even) and delay c.
uint16_t spot_seed(uint8_t b, uint8_t c) {
    return Rng::find([&](Rng& r) {
        r.next();
        return (uint8_t(r.s >> 8) & 0x0E) == b && (uint8_t(r.last_t) & 0x0F) == c;
    });
}

// The vanish that opens states 9-12: the wobble, where each one leaves the
// hidden boss (home + 32 where the wobble ended) and how long it stays
// hidden.
TEST(ArenaAttacks, VanishOpeningEachState) {
    struct Case { uint8_t state, y, x, hidden; };
    const Case cases[] = {{9, 0x58, 0x78, 0x78}, {10, 0x40, 0x70, 0x78}, {11, 0x40, 0x70, 0xB4},
                          {12, 0x58, 0x78, 0x5A}, {13, 0x30, 0x78, 0x28}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        Arena m(c.state);
        m.at(0x40, 0x50, kBoss);
        m.rng(spot_seed(2, 0)); // state 13's spot and delay
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 1);
        EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x8D}));
        EXPECT_FALSE(m.collides());
        EXPECT_EQ(m.f(kLocal30), 0x50);
        EXPECT_EQ(m.until_sub(2), 60);
        EXPECT_FALSE(m.shown());
        EXPECT_EQ(m.f(kY), c.y);
        EXPECT_EQ(m.f(kX), c.x);
        EXPECT_EQ(m.f(kCounter), c.hidden);
        EXPECT_EQ(m.until_sub(3), c.hidden);
        EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x8D}));
    }
}

// State 8 from start to end: vanish, a random spot and delay, reappear,
// one shot on the frame animation 5 starts and the pair 20 frames later,
// all along the aim of that first frame; the pair's angles wrap.
TEST(ArenaAttacks, SpreadFromARandomSpot) {
    struct Case { uint8_t b, c, player_y, player_x, spot_y, spot_x, delay, angle; };
    const Case cases[] = {{2, 0, 0x80, 0x78, 0x30, 0x78, 0x28, 16}, {12, 15, 0x30, 0x78, 0x80, 0x78, 0x78, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.angle));
        Arena m(8);
        m.at(0x50, 0x60, kBoss);
        m.write(hittable(kBoss) + kZ, {0});
        m.rng(spot_seed(c.b, c.c));
        m.player(c.player_y, c.player_x);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 1);
        EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x8D}));
        EXPECT_FALSE(m.collides());
        EXPECT_EQ(m.f(kLocal30), 0x60);
        EXPECT_EQ(m.until_sub(2), 60);
        EXPECT_FALSE(m.shown());
        EXPECT_EQ(m.f(kY), c.spot_y);
        EXPECT_EQ(m.f(kX), c.spot_x);
        EXPECT_EQ(m.until_sub(3), c.delay);
        EXPECT_EQ(m.f(kLocal30), c.spot_x);
        EXPECT_EQ(m.until_sub(4), 60);
        EXPECT_EQ(m.f(kX), c.spot_x);
        EXPECT_TRUE(m.collides());
        EXPECT_EQ(m.f(kDrawFlags), 0x83);
        EXPECT_EQ(m.until_sub(5), 8);
        EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB3}));
        EXPECT_EQ(m.read(kGfxSlot2), 0x1F);
        EXPECT_EQ(m.until_sub(6), 2);
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{5}));
        EXPECT_EQ(m.f(kAngle), c.angle);
        auto shots = m.records(0x52);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(m.sec(kAngle, shots[0]), c.angle);
        EXPECT_EQ(m.sec(kSpeed, shots[0]), 0x3C);
        EXPECT_EQ(m.sec(kY, shots[0]), c.spot_y);
        EXPECT_EQ(m.sec(kX, shots[0]), c.spot_x);
        EXPECT_EQ(m.sec(kRelatedPage, shots[0]), kBoss);
        m.player(0x10, 0x10); // the pair keeps the first aim
        EXPECT_EQ(m.until(30, [&] { return m.records(0x52).size() == 3; }), 20);
        shots = m.records(0x52);
        EXPECT_EQ(m.sec(kAngle, shots[1]), uint8_t((c.angle + 2) & 0x1F));
        EXPECT_EQ(m.sec(kAngle, shots[2]), uint8_t((c.angle - 2) & 0x1F));
        EXPECT_EQ(m.sec(kSpeed, shots[1]), 0x64);
        EXPECT_EQ(m.sec(kSpeed, shots[2]), 0x64);
        EXPECT_EQ(m.until_sub(7), 25);
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2}));
        EXPECT_EQ(m.until(100, [&] { return m.f(kState) != 8; }), 60);
        m.expect_next_state();
    }
}

// Without free records the shots are skipped one by one, and the lunge's
// companion and the leap's side objects are not made; each state goes on.
TEST(ArenaAttacks, ShotsSkippedWithoutFreeRecords) {
    Arena m(8, 6, 0x1A);
    m.fill(0xC0);
    m.write(secondary(0xD9), {0});
    m.write(0xC0C0, std::vector<uint8_t>(0x40, 0));
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.records(0x52), (std::vector<uint8_t>{0xD9}));
    EXPECT_EQ(m.f(kSubState), 6);
    EXPECT_EQ(m.read(0xC0C9), 0) << "no write through the failed maker";

    struct Case { uint8_t state, sub_state, counter, next; };
    for (const Case c : {Case{10, 3, 1, 4}, Case{11, 3, 1, 4}, Case{11, 7, 1, 8}, Case{12, 8, 0x3D, 8}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << "/" << int(c.sub_state));
        Arena n(c.state, c.sub_state, c.counter);
        n.fill(0xC0);
        n.write(0xC0C0, std::vector<uint8_t>(0x40, 0));
        ASSERT_TRUE(n.step().ok);
        EXPECT_EQ(n.f(kSubState), c.next);
        EXPECT_EQ(n.bytes(0xC0C0, 0x40), std::vector<uint8_t>(0x40, 0));
    }
}

// State 9 at the centre: four shots along the diagonals, linked both ways.
TEST(ArenaAttacks, FourWayRelease) {
    Arena m(9, 1, 1);
    m.write(hittable(kBoss) + kZ, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kY), 0x58);
    EXPECT_EQ(m.f(kX), 0x78);
    EXPECT_FALSE(m.shown());
    EXPECT_EQ(m.until_sub(3), 0x78);
    EXPECT_EQ(m.until_sub(4), 60);
    EXPECT_TRUE(m.collides());
    EXPECT_EQ(m.until_sub(5), 8);
    EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB6}));
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{9}));
    const auto shots = m.records(0x52);
    ASSERT_EQ(shots.size(), 4u);
    const uint8_t angles[] = {0x1C, 0x14, 0x0C, 0x04};
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(m.sec(kSubId, shots[i]), 1);
        EXPECT_EQ(m.sec(kAngle, shots[i]), angles[i]);
        EXPECT_EQ(m.sec(kRelated, shots[i]), 0x80);
        EXPECT_EQ(m.sec(kRelatedPage, shots[i]), kBoss);
        EXPECT_EQ(m.sec(Field(0x15), shots[i]), 0) << "the link written again, and nothing beside it";
        EXPECT_EQ(m.sec(kY, shots[i]), 0x58);
        EXPECT_EQ(m.sec(kX, shots[i]), 0x78);
    }
    EXPECT_EQ(m.until_sub(6), 0x28);
    EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB2}));
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{7}));
    EXPECT_EQ(m.until_sub(7), 0x28);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2}));
    EXPECT_EQ(m.until(100, [&] { return m.f(kState) != 9 || m.f(kSubState) != 7; }), 0x50);
    m.expect_next_state();
}

// A shot with no record free is skipped: with two free the first two
// angles go out, with none the state goes on, and nothing is written
// through page 0xE0 onto work RAM 0xC0C2-0xC0D7 either way.
TEST(ArenaAttacks, FourWayReleaseSkipsShotsWithoutRecords) {
    struct Case { std::vector<uint8_t> free, angles; };
    for (const Case& c : {Case{{}, {}}, Case{{0xD4, 0xDB}, {0x1C, 0x14}}}) {
        SCOPED_TRACE(c.free.size());
        Arena m(9, 4, 1);
        m.at(0x58, 0x78, kBoss);
        m.write(hittable(kBoss) + kZ, {0xFE});
        m.fill(0xC0);
        for (uint8_t p : c.free) m.write(secondary(p), std::vector<uint8_t>(0x40, 0));
        m.write(0xC0C0, std::vector<uint8_t>(0x20, 0));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(0xC0C0, 0x20), std::vector<uint8_t>(0x20, 0));
        ASSERT_EQ(m.records(0x52), c.free);
        for (size_t i = 0; i < c.free.size(); i++) {
            EXPECT_EQ(m.sec(kSubId, c.free[i]), 1);
            EXPECT_EQ(m.sec(kAngle, c.free[i]), c.angles[i]);
            EXPECT_EQ(m.sec(kRelatedPage, c.free[i]), kBoss);
            EXPECT_EQ(m.sec(kZ, c.free[i]), 0xFE);
        }
        EXPECT_EQ(m.f(kSubState), 5);
        EXPECT_EQ(m.f(kCounter), 0x28);
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{9}));
    }
}

// The lunge's placement beside the controlled character, on the side that
// faces the centre.
TEST(ArenaAttacks, LungePlacement) {
    struct Case { uint8_t player_y, player_x, y, x, side; };
    const Case cases[] = {{0x40, 0x78, 0x28, 0x50, 0}, {0x2F, 0x77, 0x2F, 0x9F, 3}, {0x30, 0x40, 0x18, 0x68, 3},
                          {0x90, 0xF0, 0x78, 0xC8, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.player_y) << "," << int(c.player_x));
        Arena m(10, 2, 1);
        m.player(c.player_y, c.player_x);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 3);
        EXPECT_EQ(m.f(kY), c.y);
        EXPECT_EQ(m.f(kX), c.x);
        EXPECT_EQ(m.f(kLocal32), c.side);
        EXPECT_EQ(m.f(kLocal30), c.x);
        EXPECT_EQ(m.f(kCounter), 0x3C);
        EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB2}));
        EXPECT_EQ(m.read(kGfxSlot2), 0xB2 - 0x94);
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{uint8_t(7 + c.side)}));
        EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x8D}));
    }
}

// The lunge: 18 moves of 3 pixels along the aim, the first in the frame
// that starts it; none at all when placed above the move window, and at
// its right edge it stops on the first frame that finds it outside.
TEST(ArenaAttacks, LungeMovesInsideTheWindowOnly) {
    struct Case { uint8_t y, x, player_x, angle, first_x, end_x; };
    const Case cases[] = {{0x2F, 0x68, 0x40, 24, 0x65, 0x32}, {0x18, 0x68, 0x40, 24, 0x65, 0x32},
                          {0x17, 0x68, 0x40, 24, 0x68, 0x68}, {0x2F, 0xB0, 0xF0, 8, 0xB3, 0xDA},
                          {0x2F, 0xB1, 0xF0, 8, 0xB4, 0xD8}, {0x97, 0x68, 0x40, 24, 0x65, 0x32},
                          {0x98, 0x68, 0x40, 24, 0x68, 0x68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Arena m(10, 3, 1);
        m.put(kCollisionFlags, 0x04);
        m.at(c.y, c.x, kBoss);
        m.put(kLocal30, c.x);
        m.put(kLocal32, 3);
        m.player(c.y, c.player_x);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 4);
        EXPECT_EQ(m.f(kSpeed), 0x78);
        EXPECT_EQ(m.f(kAngle), c.angle);
        EXPECT_TRUE(m.collides());
        const auto mates = m.records(0x50);
        ASSERT_EQ(mates.size(), 1u);
        EXPECT_EQ(m.sec(kRelatedPage, mates[0]), kBoss);
        ASSERT_TRUE(m.step().ok);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 5);
        EXPECT_EQ(m.f(kCounter), 3) << "the next step ran in the same frame";
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{8 + 3}));
        EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB7}));
        EXPECT_EQ(m.f(kX), c.first_x);
        EXPECT_EQ(m.until_sub(6), 3);
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{9 + 3}));
        EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB6}));
        EXPECT_EQ(m.until_sub(7), 0x10);
        EXPECT_EQ(m.f(kX), c.end_x);
        EXPECT_EQ(m.f(kY), c.y);
        EXPECT_EQ(m.until(100, [&] { return m.f(kState) != 10; }), 0x1E);
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2}));
        m.expect_next_state();
    }
}

// The leap: the rise and fall in numbers, the landing's quake, and the
// quake's requests only while the controlled character is on the ground.
TEST(ArenaAttacks, LeapAndQuake) {
    Arena m(11, 2, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kY), 0x28);
    EXPECT_EQ(m.f(kX), 0x78);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{4}));
    EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB2}));
    EXPECT_EQ(m.until_sub(4), 60);
    EXPECT_TRUE(m.collides());
    auto sides = m.records(0x51);
    ASSERT_EQ(sides.size(), 1u);
    EXPECT_EQ(m.sec(kSubId, sides[0]), 0);
    EXPECT_EQ(m.sec(kY, sides[0]), 0x20);
    EXPECT_EQ(m.sec(kX, sides[0]), 0x88);
    EXPECT_EQ(m.until_sub(5), 0x40);
    EXPECT_EQ(m.word(hittable(kBoss) + kSpeedZ), 0xFE40);
    EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB3}));
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{5}));

    int frame = 0, falling = 0, top = 0;
    uint16_t highest = 0;
    const int landed = m.until(
        60, [&] { return m.f(kSubState) == 6; },
        [&] {
            frame++;
            if (!m.poses().empty()) {
                falling = frame;
                EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB5}));
                EXPECT_EQ(m.animations(), (std::vector<uint8_t>{6}));
            }
            const uint16_t h = uint16_t(m.f(kZ) << 8 | m.f(Field(0x0E)));
            if (m.f(kSubState) == 5 && (highest == 0 || int16_t(h) < int16_t(highest))) highest = h, top = frame;
        });
    EXPECT_EQ(landed, 29);
    EXPECT_EQ(falling, 20);
    EXPECT_EQ(top, 14);
    EXPECT_EQ(highest, 0xF2E0) << "13.125 pixels up";
    EXPECT_EQ(m.f(kZ), 0);
    EXPECT_EQ(m.f(kCounter), 0x78);
    EXPECT_EQ(m.read(kShake), 0x78);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x6F}));

    // In the air for the first five frames of the quake, then down.
    std::vector<int> requests;
    frame = 0;
    m.write(kController + kZ, {0xF8});
    m.write(kStateRequest, {0, 0x55});
    m.until(
        0x78, [&] { return m.f(kSubState) == 7; },
        [&] {
            frame++;
            if (m.read(kStateRequest) == 0x14) requests.push_back(frame);
            EXPECT_EQ(m.read(kStateRequest + 1), m.read(kStateRequest) == 0x14 ? 0 : 0x55);
            m.write(kStateRequest, {0, 0x55});
            if (frame == 5) m.write(kController + kZ, {0});
        });
    EXPECT_EQ(requests, (std::vector<int>{6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(frame, 0x78);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{4}));
    EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB2}));

    EXPECT_EQ(m.until_sub(8), 4);
    sides = m.records(0x51);
    ASSERT_EQ(sides.size(), 2u);
    EXPECT_EQ(m.sec(kSubId, sides[1]), 1);
    EXPECT_EQ(m.sec(kY, sides[1]), 0x20);
    EXPECT_EQ(m.sec(kX, sides[1]), 0x88);
    EXPECT_EQ(m.until_sub(9), 0x18);
    EXPECT_EQ(m.calls_of("func_24ad").size(), 1u);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{5}));
    EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB3}));
    EXPECT_EQ(m.until_sub(10), 0x3C);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2}));
    EXPECT_EQ(m.until(100, [&] { return m.f(kState) != 11; }), 0x3C);
    m.expect_next_state();
}

// The darkness: the flash, the fade to black, the arena reloaded dark with
// a solid edge, the time drawn from the table, and on the way out the
// arena again with its colours back.
TEST(ArenaAttacks, IntoAndOutOfTheDark) {
    Arena m(12, 3, 1);
    m.put(kCollisionFlags, 0x04);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0xB4}));
    EXPECT_TRUE(m.collides());
    m.put(kAttrBase, 2);
    m.put(kAttr, 2);
    int flashes = 0;
    uint8_t last = 2;
    EXPECT_EQ(m.until(
                  100, [&] { return m.f(kSubState) == 5; },
                  [&] {
                      if (m.f(kSubState) == 4 && m.f(kAttrBase) != last) flashes++;
                      last = m.f(kAttrBase);
                      EXPECT_EQ(m.f(kAttr), m.f(kAttrBase));
                  }),
              0x5A);
    EXPECT_EQ(flashes, 14);
    EXPECT_EQ(m.f(kAttrBase), 1);
    EXPECT_FALSE(m.collides());
    ASSERT_EQ(m.calls_of("func_3183").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3183")[0].a, 2);
    EXPECT_EQ(m.read(kFadeKind), 0x0B);

    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kSubState), 5) << "the fade holds it";
    m.write(kFadeKind, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kSubState), 6);
    EXPECT_EQ(m.calls_of("func_12dd").size(), 1u);
    EXPECT_EQ(m.read(kGfxVariant), 4);
    EXPECT_EQ(m.read(kCollisionMap + 0x10), 0x0F);
    EXPECT_EQ(m.read(kCollisionMap + 0xAE), 0x0F);

    const uint8_t times[] = {0x32, 0x50, 0x50, 0x5A, 0x5A, 0x5A, 0x5A, 0x96};
    for (uint8_t pick = 0; pick < 8; pick++) {
        SCOPED_TRACE(int(pick));
        Arena n(12, 6);
        n.put(kCollisionFlags, 0x04);
        n.rng(Rng::find([&](Rng& r) { return (r.next() & 7) == pick; }));
        ASSERT_TRUE(n.step().ok);
        EXPECT_EQ(n.f(kSubState), 7);
        EXPECT_EQ(n.f(kCounter2), times[pick]);
        EXPECT_EQ(n.f(kCounter), 0x3C);
        EXPECT_EQ(n.f(kSpeed), 0x14);
        EXPECT_TRUE(n.collides());
        EXPECT_EQ(n.calls_of("func_31be").size(), 1u);
    }

    Arena out(12, 9);
    out.put(kCollisionFlags, 0x04);
    out.write(kFadeKind, {4});
    ASSERT_TRUE(out.step().ok);
    EXPECT_EQ(out.f(kSubState), 9);
    out.write(kFadeKind, {0});
    ASSERT_TRUE(out.step().ok);
    EXPECT_EQ(out.f(kSubState), 10);
    EXPECT_EQ(out.read(kGfxVariant), 3);
    EXPECT_EQ(out.read(kRestorePalette), 0xB1);
    EXPECT_EQ(out.calls_of("func_04e7").back().a, 0xB1);
    ASSERT_TRUE(out.step().ok);
    EXPECT_TRUE(out.collides());
    EXPECT_EQ(out.calls_of("func_3110").size(), 1u);
    out.expect_next_state();
}

// The chase: the d-pad mirrored on every frame, walks of 59 frames and
// stops of 80 with a shot on the 20th, the time counted on every fourth
// frame; a time that runs out in a stop ends the chase only in the walk
// after it.
TEST(ArenaAttacks, ChaseAndStops) {
    struct Case { uint8_t time; int end; };
    for (const Case c : {Case{3, 12}, Case{0x10, 144}, Case{0x30, 192}}) {
        SCOPED_TRACE(int(c.time));
        Arena m(12, 7, 0x3C);
        m.put(kCounter2, c.time);
        m.put(kSpeed, 0x14);
        m.at(0x58, 0x78, kBoss);
        m.player(0x58, 0x30);
        int frame = 0, stop = 0, walk = 0, shot = 0, mirrored = 0, stop_cycles = 0;
        uint8_t before = 7;
        m.write(kFrameTick, {1});
        const int end = m.until(
            300, [&] { return m.f(kSubState) == 9; },
            [&] {
                frame++;
                if (m.read(kPlayback) == 2) mirrored++;
                if (before == 8 && frame <= 140 && !m.calls_of("func_04e7").empty()) stop_cycles++;
                if (before == 8 && m.f(kSubState) == 7) { EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2})); }
                if (!shot && !m.records(0x52).empty()) { EXPECT_EQ(m.animations(), (std::vector<uint8_t>{5})); }
                before = m.f(kSubState);
                m.write(kPlayback, {0});
                m.write(kFrameTick, {uint8_t(frame + 1)});
                if (!stop && m.f(kSubState) == 8) stop = frame;
                if (stop && !walk && m.f(kSubState) == 7) walk = frame;
                if (!shot && !m.records(0x52).empty()) shot = frame;
            });
        EXPECT_EQ(end, c.end);
        EXPECT_EQ(mirrored, c.end);
        EXPECT_FALSE(m.collides());
        EXPECT_EQ(m.calls_of("func_313b").size(), 1u);
        if (c.end > 60) {
            EXPECT_EQ(stop, 60);
            EXPECT_EQ(shot, 80);
            EXPECT_EQ(walk, 140);
            EXPECT_EQ(stop_cycles, 40) << "the colours cycle on the stop's even frames";
            const uint8_t page = m.records(0x52)[0];
            EXPECT_EQ(m.sec(kSubId, page), 2);
            EXPECT_EQ(m.sec(kY, page), 0x58);
        }
        EXPECT_LT(m.f(kX), 0x78) << "it walked toward the controlled character";
    }
}

// The end of the reappearance: states 8 and 13 put x back at home, 9
// leaves it; state 13 stays untouchable and hands over on the next frame.
TEST(ArenaAttacks, ReappearanceEnds) {
    struct Case { uint8_t state, x, counter; bool collides; };
    const Case cases[] = {{8, 0x98, 8, true}, {9, 0x97, 8, true}, {13, 0x98, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.state));
        Arena m(c.state, 3, 0x3C);
        m.put(kCollisionFlags, 0x04);
        m.put(kDrawFlags, 0x03);
        m.put(kX, 0x98);
        ASSERT_TRUE(m.step().ok);
        m.put(kLocal30, 0x98);
        m.put(kCounter, 1);
        m.put(kX, 0x97);
        EXPECT_EQ(m.until_sub(4), 1);
        EXPECT_EQ(m.f(kX), c.x);
        EXPECT_EQ(m.f(kDrawFlags), 0x83);
        EXPECT_EQ(m.collides(), c.collides);
        if (c.state == 13) {
            ASSERT_TRUE(m.step().ok);
            m.expect_next_state();
            EXPECT_FALSE(m.collides());
        } else {
            EXPECT_EQ(m.f(kCounter), c.counter);
        }
    }
    // The whole reappearance of state 13 wobbles for 59 frames.
    Arena m(13, 3, 0x3C);
    m.put(kLocal30, 0x60);
    EXPECT_EQ(m.until_sub(4), 60);
    EXPECT_EQ(m.f(kX), 0x60);
}

// The spread's first shot keeps an odd aim as it is.
TEST(ArenaAttacks, SpreadOddAim) {
    Arena m(8, 5, 1);
    m.at(0x30, 0x78, kBoss);
    m.player(0x80, 0x90);
    ASSERT_TRUE(m.step().ok);
    const uint8_t angle = m.f(kAngle);
    EXPECT_EQ(angle & 1, 1);
    const auto shots = m.records(0x52);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(m.sec(kAngle, shots[0]), angle);
}

// The wobbles before the lunge and the dark's flash only count; the
// returns that end them show the boss drawn again.
TEST(ArenaAttacks, WobblesCountAndReturnsShow) {
    for (uint8_t state : {10, 12}) {
        SCOPED_TRACE(int(state));
        Arena m(state, 3, 5);
        m.put(kLocal30, 0x60);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 3);
        EXPECT_EQ(m.f(kCounter), 4);
    }
    for (uint8_t state : {11, 12}) {
        SCOPED_TRACE(int(state));
        Arena m(state, 3, 1);
        m.put(kDrawFlags, 0x02);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 4);
        EXPECT_EQ(m.f(kDrawFlags), 0x83);
    }
}

// The flash swaps palette 1 with 4 (XOR 5); the dark waits for a fade of
// any kind.
TEST(ArenaAttacks, FlashSwapAndFadeWait) {
    Arena m(12, 4, 0x39);
    m.put(kAttrBase, 1);
    m.put(kAttr, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kAttrBase), 4);
    EXPECT_EQ(m.f(kAttr), 4);
    Arena w(12, 5, 0);
    w.write(kFadeKind, {8});
    ASSERT_TRUE(w.step().ok);
    EXPECT_EQ(w.f(kSubState), 5);
}

// The chase's walk: its time out shows the walking pose and stands; else
// it walks with its animation; the standing ends back in the walk with 60.
TEST(ArenaAttacks, ChaseWalkSteps) {
    {
        Arena m(12, 7, 1);
        m.put(kCounter2, 9);
        m.at(0x50, 0x60, kBoss);
        m.write(kFrameTick, {1});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 8);
        EXPECT_EQ(m.f(kCounter), 0x50);
        EXPECT_EQ(m.poses(), (std::vector<uint8_t>{0xB3}));
        EXPECT_EQ(m.read(kGfxSlot2), 0x1F);
        EXPECT_EQ(m.f(kY), 0x50);
        EXPECT_EQ(m.f(kX), 0x60);
    }
    {
        Arena m(12, 7, 5);
        m.put(kCounter2, 9);
        m.put(kSpeed, 0x14);
        m.at(0x50, 0x60, kBoss);
        m.write(kFrameTick, {1});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.f(kSubState), 7);
        EXPECT_EQ(m.ticks(kBoss), 1);
    }
    Arena m(12, 8, 1);
    m.put(kCounter2, 9);
    m.write(kFrameTick, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kSubState), 7);
    EXPECT_EQ(m.f(kCounter), 0x3C);
}

}  // namespace
