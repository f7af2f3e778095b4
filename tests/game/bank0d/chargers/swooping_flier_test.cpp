// Id 0x39, the swooping flier: the first frame by sub_id, the upsetting
// touch, the choice of the perch cell, the flight there and the perch, the
// room-map watch, sub_id 0's circling, swoop and climb with the pull back
// into the room, and sub_id 1's sitting, fluttering and glide.
#include "chargers.h"

namespace {

using hc::Scene;
constexpr uint16_t kEntry = 0x5175;

struct Flier : Scene {
    explicit Flier(uint8_t sub_id) : Scene(kEntry, 0x39, sub_id) {
        place(0x58, 0x78);
        write(hc::kPlayerY, {0x10, 0x10});  // far away
        start_animation(0);
        f(hc::kAttributesBase, 5), f(hc::kAttributes, 5);
    }
    // Flying in the state given, calm, as the first frame leaves it.
    void flying(uint8_t state, uint8_t counter) {
        f(hc::kState, state);
        f(hc::kCounter, counter);
        f(hc::kDamage, 0xF8);
        f(hc::kSpeed, 0x14);
        f(hc::kLocal35, 1);
        if (f(hc::kSubId) == 0) f(hc::kZ, 0xE4);
    }
    void tile(uint8_t cell, uint8_t t) { write(uint16_t(hc::kTileMap + cell), {t}); }
};

TEST(SwoopingFlier, FirstFrameBySubId) {
    for (uint16_t seed : {0x1234, 0x2345, 0x8001, 0x00FF}) {
        Flier m(0);
        m.rng(seed);
        hc::Rng r{seed};
        const auto d = r.next();
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), 0x0B);
        EXPECT_EQ(m.f(hc::kCounter), 8);
        EXPECT_EQ(m.f(hc::kDamage), 0xF8);
        EXPECT_EQ(m.f(hc::kZ), 0xE4);
        EXPECT_EQ(m.f(hc::kSpeed), 0x14);
        EXPECT_EQ(m.f(hc::kAngle), d.h & 0x1F);
        EXPECT_EQ(m.f(hc::kLocal35), (d.l & 1) ? 0x01 : 0xFF);
        EXPECT_EQ(m.f(hc::kAnimParam), 1);
        EXPECT_EQ(m.f(hc::kDrawFlags), 0xC1);
        EXPECT_EQ(m.rng(), r.s);
    }
    Flier m(1);
    m.f(hc::kZ, 0xF4);
    m.f(hc::kAngle, 0x0C);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 0x0B);
    EXPECT_EQ(m.f(hc::kDrawFlags), 0x82);
    EXPECT_EQ(m.f(hc::kZ), 0xF4);
    EXPECT_EQ(m.f(hc::kAngle), 0x0C);
    EXPECT_EQ(m.f(hc::kAnimParam), 0);
    EXPECT_EQ(m.rng(), 0x1234);
}

// Only a touch of collision type 0 on a calm flier upsets it; the mark is
// made when a secondary record is free, and the rest happens either way.
TEST(SwoopingFlier, TheUpsettingTouch) {
    struct Case { uint8_t result, local_33; bool full, upset; };
    const Case cases[] = {{0x80, 0, false, true}, {0x80, 0, true, true}, {0x80, 2, false, false}, {0x85, 0, false, false}};
    for (const Case& c : cases) {
        Flier m(0);
        m.flying(0x0C, 0x40);
        m.f(hc::kCollisionResult, c.result);
        m.f(hc::kLocal33, c.local_33);
        if (c.full) for (int page = 0xD0; page < 0xE0; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
        const auto before = m.record();
        ASSERT_TRUE(m.frame(4).ok);
        if (!c.upset) {
            EXPECT_EQ(m.record(), before);
            continue;
        }
        EXPECT_EQ(m.read(0xD0C1), c.full ? 0 : 0x20);
        EXPECT_EQ(m.f(hc::kAttributesBase), 1);
        EXPECT_EQ(m.f(hc::kAttributes), 1);
        EXPECT_EQ(m.f(hc::kState), 8);
        EXPECT_EQ(m.f(hc::kDamage), 0xFC);
        EXPECT_EQ(m.f(hc::kLocal33), 2);
        EXPECT_EQ(m.f(hc::kSpeed), 0x1E);
        EXPECT_EQ(m.f(hc::kAnimParam), 3);
    }
}

// The nearest tile 0x09 by rows plus columns, the last of equals in map
// order, its own cell at distance 0; none sends it back to its flight.
TEST(SwoopingFlier, ChoosesTheNearestPerch) {
    struct Case { std::vector<uint8_t> cells; uint8_t sub_id; int cell; };
    const Case cases[] = {
        {{0x00}, 0, 0x00},                 // the map's first cell
        {{0xB0}, 1, -1},                   // just past the map
        {{0xFF}, 0, -1},                   // just before it
        {{0x10, 0x9A}, 0, 0x9A},           // from its cell 0x57: 0x9A is 4 + 3 away, 0x10 4 + 7
        {{0x55, 0x59, 0x37}, 0, 0x59},     // three at 2: the last wins
        {{0x57, 0x00, 0xA7}, 1, 0x57},
        {{0x57, 0x3B}, 0, 0x57},           // its own cell
        {{0x56, 0x78}, 0, 0x56},           // 1 away, and 2 + 1
        {{0x37, 0x67}, 0, 0x67},           // 2 rows up, then 1 down
        {{0x37, 0x69}, 1, 0x37},           // 2 rows up, then 1 down and 2 right
        {{0xAF}, 1, 0xAF},                 // the map's last cell
        {{0xB5}, 0, -1},                   // past the map: none
        {{}, 0, -1},
        {{}, 1, -1},
    };
    for (const Case& c : cases) {
        Flier m(c.sub_id);
        m.flying(8, 0x33);
        m.f(hc::kLocal33, 2);
        for (uint8_t cell : c.cells) m.tile(cell, 0x09);
        const bool none = c.cell < 0;
        m.tile(0x58, 0x08);
        ASSERT_TRUE(m.frame().ok);
        if (none) {
            EXPECT_EQ(m.f(hc::kState), c.sub_id ? 0x0C : 0x0D);
            EXPECT_EQ(m.f(hc::kCounter), c.sub_id ? 0x78 : 0x33);
            EXPECT_EQ(m.f(hc::kLocal30), 0xFF);
            continue;
        }
        EXPECT_EQ(m.f(hc::kState), 9);
        EXPECT_EQ(m.f(hc::kSpeed), 0x1E);
        EXPECT_EQ(m.f(hc::kAnimParam), 3);
        EXPECT_EQ(m.f(hc::kLocal31), (c.cell & 0xF0) + 8) << int(c.cell);
        EXPECT_EQ(m.f(hc::kLocal32), (c.cell & 0x0F) * 16 + 8) << int(c.cell);
    }
}

// To the exact centre, settling to 6 pixels up at half a pixel a frame;
// then 60 frames without ticks, calm after 30, and off again turned round.
TEST(SwoopingFlier, FliesToThePerchAndPerches) {
    for (uint8_t sub_id : {0, 1}) {
        Flier m(sub_id);
        m.flying(9, 0);
        m.f(hc::kSpeed, 0x1E);
        m.f(hc::kZ, 0xC4); // high enough to reach the centre before it has settled
        m.f(hc::kLocal33, 2);
        m.f(hc::kAngle, 0x05);
        m.f(hc::kAttributesBase, 1), m.f(hc::kAttributes, 1);
        m.f(hc::kLocal31, 0x38), m.f(hc::kLocal32, 0x98);
        m.f(hc::kDamage, 0xFC);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.word(hc::kRecord + hc::kZFraction), 0xC480);
        int frames = 1, settling = 0;
        while (m.f(hc::kState) == 9 && frames < 200) {
            ASSERT_TRUE(m.frame().ok);
            frames++;
            settling += m.f(hc::kY) == 0x38 && m.f(hc::kX) == 0x98 && m.f(hc::kState) == 9;
        }
        EXPECT_GT(settling, 0) << "frames over the centre, still sinking";
        EXPECT_EQ(m.f(hc::kState), 10);
        EXPECT_EQ(m.f(hc::kY), 0x38);
        EXPECT_EQ(m.f(hc::kX), 0x98);
        EXPECT_EQ(m.f(hc::kZ), 0xFA);
        EXPECT_EQ(m.f(hc::kCounter), 0x3C);
        EXPECT_EQ(m.f(hc::kAnimParam), 2);
        m.f(hc::kAngle, 0x1B);  // odd and past 16, so that the turn's add and mask show
        const uint8_t angle = m.f(hc::kAngle);
        for (int i = 1; i <= 60; i++) {
            ASSERT_TRUE(m.frame().ok);
            if (i < 30) { EXPECT_EQ(m.f(hc::kAttributes), 1); }
            if (i == 30) {
                EXPECT_EQ(m.f(hc::kAttributes), 5);
                EXPECT_EQ(m.f(hc::kAttributesBase), 5);
                EXPECT_EQ(m.f(hc::kDamage), 0xF8);
                EXPECT_EQ(m.f(hc::kLocal33), 0);
                EXPECT_EQ(m.f(hc::kAnimParam), 0);
            }
            if (i < 60) { EXPECT_EQ(m.f(hc::kAnimCounter), hc::kAnimTicks); }
        }
        EXPECT_EQ(m.f(hc::kAngle), (angle + 16) & 0x1F);
        EXPECT_EQ(m.f(hc::kState), sub_id ? 0x0C : 0x0D);
        EXPECT_EQ(m.f(hc::kAnimParam), 1);
        if (sub_id) { EXPECT_EQ(m.f(hc::kCounter), 0x78); }
    }
}

// Over the centre on one axis only it flies on, sinking and ticking; on the
// centre and settled it perches at once.
TEST(SwoopingFlier, PerchesOnlyOnTheExactCentre) {
    struct Case { uint8_t y, x, z; bool perch; };
    const Case cases[] = {
        {0x38, 0x78, 0xC4, false}, {0x58, 0x98, 0xC4, false}, {0x38, 0x78, 0xFA, false},
        {0x58, 0x98, 0xFA, false}, {0x38, 0x98, 0xFA, true},  {0x38, 0x98, 0x00, true},
    };
    for (const Case& c : cases) {
        Flier m(1);
        m.flying(9, 0x21);
        m.f(hc::kSpeed, 0x1E);
        m.f(hc::kLocal33, 2);
        m.f(hc::kLocal31, 0x38), m.f(hc::kLocal32, 0x98);
        m.place(c.y, c.x);
        m.f(hc::kZ, c.z);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), c.perch ? 10 : 9) << int(c.y) << "," << int(c.x);
        EXPECT_EQ(m.f(hc::kCounter), c.perch ? 0x3C : 0x21);
        EXPECT_EQ(m.f(hc::kZFraction), c.z == 0xC4 ? 0x80 : 0x00);
        EXPECT_EQ(m.f(hc::kZ), c.z);
        if (!c.perch) {
            EXPECT_EQ(m.ticks(), 1);
            EXPECT_TRUE(m.y16() != uint16_t(c.y << 8) || m.x16() != uint16_t(c.x << 8));
        }
    }
    // Sinking below the room's bottom edge it is not pulled back: straight up
    // to a cell above, its x stays.
    Flier m(0);
    m.flying(9, 0x21);
    m.f(hc::kSpeed, 0x1E);
    m.f(hc::kLocal31, 0xA8), m.f(hc::kLocal32, 0x48);
    m.place(0xB4, 0x48);
    m.f(hc::kZ, 0xC4);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kZFraction), 0x80);
    EXPECT_EQ(m.x16(), 0x4800);
    EXPECT_LT(m.y16(), 0xB400);
}

// The idle states do nothing at all; state 5 is the shared launched state.
TEST(SwoopingFlier, IdleStatesAndTheLaunchedState) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        Flier m(0);
        m.flying(0x0B, 0x40);
        m.f(hc::kState, state);
        const auto before = m.record();
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), before) << int(state);
    }
    Flier m(0), twin(0);
    for (Flier* f : {&m, &twin}) {
        f->flying(5, 0x40);
        f->f(hc::kZ, 0xF0);
    }
    ASSERT_TRUE(m.frame().ok);
    twin.sp(hc::kStack);
    twin.map_game_bank(0x0D);
    // As the state dispatch enters it: A the doubled state, B the sub_id,
    // E on the state, HL the entry.
    twin.regs(0x0A, 0, 0, hc::kPage, uint8_t(hc::kRecord + hc::kState), 0x44, 0xCB);
    ASSERT_TRUE(twin.call(0x44CB).ok);
    EXPECT_EQ(m.record(), twin.record());
    EXPECT_NE(m.record(), Flier(0).record());
}

// Upset with no tile 0x09: it reads 22 cells a frame, round the map in 8
// frames; a tile written later is found and that frame's state code does
// not run.
TEST(SwoopingFlier, WatchesTheRoomMapWhileUpset) {
  for (uint8_t sub_id : {0, 1}) {
    Flier m(sub_id);
    m.flying(0x0B, 0x40);
    m.f(hc::kLocal33, 2);
    for (int i = 1; i <= 8; i++) {
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kLocal34), i == 8 ? 0 : 0x16 * i);
    }
    m.tile(0x6E, 0x09);  // in the sixth slice
    const uint8_t counter = m.f(hc::kCounter);
    int frames = 0;
    while (m.f(hc::kState) == 0x0B && frames < 9) {
        ASSERT_TRUE(m.frame().ok);
        frames++;
    }
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(m.f(hc::kState), 8);
    EXPECT_EQ(m.f(hc::kSpeed), 0x1E);
    EXPECT_EQ(m.f(hc::kLocal34), 0);
    EXPECT_EQ(m.f(hc::kCounter), counter - 5);
  }
    // Calm, it never looks.
    Flier calm(1);
    calm.flying(0x0B, 0x40);
    calm.tile(0x00, 0x09);
    ASSERT_TRUE(calm.frame().ok);
    EXPECT_EQ(calm.f(hc::kState), 0x0B);
    EXPECT_EQ(calm.f(hc::kLocal34), 0);
}

// Circling turns every 8 frames by local_35; 32 pixels on both axes start
// the swoop at once (counter 0x5A, speed 0x19, no bounce), 33 do not.
TEST(SwoopingFlier, CirclesUntilTheCharacterComesNear) {
    struct Case { int dy, dx; bool swoop; };
    for (const Case& c : {Case{32, -32, true}, Case{-32, 32, true}, Case{33, 0, false}, Case{0, -33, false},
                          Case{-33, 0, false}, Case{0, 33, false}}) {
        Flier m(0);
        m.flying(0x0B, 1);
        m.f(hc::kLocal35, 0xFF);
        m.f(hc::kAngle, 0x00);
        m.write(hc::kPlayerY, {uint8_t(0x58 + c.dy), uint8_t(0x78 + c.dx)});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kState), c.swoop ? 0x0C : 0x0B);
        EXPECT_EQ(m.f(hc::kCounter), c.swoop ? 0x5A : 8);
        EXPECT_EQ(m.f(hc::kSpeed), c.swoop ? 0x19 : 0x14);
        EXPECT_EQ(m.f(hc::kAngle), c.swoop ? 0x00 : 0x1F);
        EXPECT_EQ(m.ticks(), 1);
        EXPECT_LT(m.y16(), 0x5800) << "moved up";
    }
    // Between turns it moves on; at a turn the step is added to the angle.
    struct Turn { uint8_t counter, angle, step, after; };
    for (const Turn& t : {Turn{3, 0x05, 0xFF, 0x05}, Turn{1, 0x05, 0xFF, 0x04}, Turn{1, 0x1F, 0x01, 0x00}}) {
        Flier m(0);
        m.flying(0x0B, t.counter);
        m.f(hc::kAngle, t.angle);
        m.f(hc::kLocal35, t.step);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.f(hc::kAngle), t.after);
        EXPECT_EQ(m.f(hc::kCounter), t.counter == 1 ? 8 : t.counter - 1);
        EXPECT_LT(m.y16(), 0x5800) << "moved up";
    }
}

// Past the bottom or right edge it is pulled a pixel a frame toward the
// room's middle besides its own move, its angle kept.
TEST(SwoopingFlier, PulledBackIntoTheRoom) {
    for (auto [y, x] : {std::pair<uint8_t, uint8_t>{0xB0, 0x78}, {0x58, 0xF0}, {0xAF, 0xEF}, {0xB0, 0x20}}) {
        Flier m(0);
        m.flying(0x0B, 0x40);
        m.f(hc::kSpeed, 0);
        m.f(hc::kAngle, 0x08);
        m.place(y, x);
        m.watch("func_1e67");
        ASSERT_TRUE(m.frame().ok);
        const bool pulled = y >= 0xB0 || x >= 0xF0;
        const auto aims = m.calls_of("func_1e67");
        ASSERT_EQ(aims.size(), pulled ? 1u : 0u);
        if (pulled) {  // toward the room's middle
            EXPECT_EQ(aims[0].b, 0x58);
            EXPECT_EQ(aims[0].c, 0x78);
        }
        EXPECT_EQ(m.f(hc::kAngle), 0x08);
        if (x == 0x78) { EXPECT_EQ(m.y16(), uint16_t((y - 1) << 8)); }
        if (y == 0x58) { EXPECT_EQ(m.x16(), uint16_t((x - 1) << 8)); }
        if (!pulled) { EXPECT_EQ(m.y16(), uint16_t(y << 8)); }
    }
}

// The swoop: 90 frames down along the sink table, homing in every fourth
// frame; then the climb a quarter pixel a frame back to 0xE4.
TEST(SwoopingFlier, SwoopsAndClimbsBack) {
    constexpr uint8_t kSinks[6] = {0x80, 0x60, 0x40, 0x30, 0x20, 0x20};
    Flier m(0);
    m.flying(0x0C, 0x5A);
    m.f(hc::kSpeed, 0x19);
    m.write(hc::kPlayerY, {0xB0, 0xD8});  // far down-right all the swoop
    m.watch("func_1f92");
    int z = int16_t(0xE400), turns = 0;
    uint16_t y = m.y16(), x = m.x16();
    for (int i = 0; i < 89; i++) {
        ASSERT_TRUE(m.frame().ok);
        const uint8_t c = m.f(hc::kCounter);
        z += kSinks[c >> 4];
        turns += int(m.calls_of("func_1f92").size());
        ASSERT_EQ(int16_t(m.word(hc::kRecord + hc::kZFraction)), int16_t(z)) << i;
        ASSERT_TRUE(m.y16() != y || m.x16() != x) << i;
        y = m.y16(), x = m.x16();
    }
    EXPECT_EQ(turns, 22);
    EXPECT_GE(m.f(hc::kAngle), 0x09);  // turned from up toward down-right
    EXPECT_LE(m.f(hc::kAngle), 0x0F);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 0x0D);
    EXPECT_EQ(int16_t(m.word(hc::kRecord + hc::kZFraction)), int16_t(z));
    int frames = 0;
    while (m.f(hc::kState) == 0x0D && frames < 400) {
        x = m.x16(), y = m.y16();
        ASSERT_TRUE(m.frame().ok);
        frames++;
        z -= 0x40;
        ASSERT_EQ(int16_t(m.word(hc::kRecord + hc::kZFraction)), int16_t(z)) << frames;
        if (m.f(hc::kState) == 0x0D) { ASSERT_TRUE(m.y16() != y || m.x16() != x) << frames; }
    }
    EXPECT_LT(int16_t(z), int16_t(0xE400));
    EXPECT_GE(int16_t(z + 0x40), int16_t(0xE400));
    EXPECT_EQ(m.f(hc::kState), 0x0B);
    EXPECT_EQ(m.f(hc::kZ), 0xE3);
    EXPECT_EQ(m.f(hc::kSpeed), 0x14);
    EXPECT_EQ(m.f(hc::kCounter), 8);
}

// Sub_id 1: sitting, taking off with a mark the first time, fluttering on
// even frames with random turns, gliding to a stop at 0x68 while its speed
// and wing beat slow, and sitting down at 0x7F.
TEST(SwoopingFlier, SitsFluttersAndGlides) {
    Flier m(1);
    m.flying(0x0B, 1);
    m.f(hc::kLocal34, 0x16);
    m.f(hc::kLocal32, 1);  // beside local_33, an animation of its own
    m.rng(0x4243);  // angle 0x06 and counter 0xC9 from different bytes
    hc::Rng r{0x4243};
    auto d = r.next();
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 0x0C);
    EXPECT_EQ(m.f(hc::kSpeed), 0x1E);
    EXPECT_EQ(m.f(hc::kAngle), d.h & 0x1F);
    EXPECT_EQ(m.f(hc::kCounter), 0xC0 + (d.l & 0x3F));
    EXPECT_EQ(m.f(hc::kAnimParam), 1);
    EXPECT_EQ(m.read(0xD0C1), 0x20);
    EXPECT_EQ(m.ticks(), 1);
    const uint8_t flutter = m.f(hc::kCounter);
    int frame = 0;
    while (m.f(hc::kState) == 0x0C && frame < 1000) {
        m.write(hc::kFrameTick, {uint8_t(frame)});
        const uint8_t c = m.f(hc::kCounter), angle = m.f(hc::kAngle);
        const uint16_t y = m.y16(), x = m.x16();
        ASSERT_TRUE(m.frame().ok);
        EXPECT_TRUE(m.y16() != y || m.x16() != x) << frame;
        if (frame % 2) {
            EXPECT_EQ(m.f(hc::kCounter), c);
        } else if (c > 1) {
            d = r.next();
            EXPECT_EQ(m.f(hc::kAngle), (d.h & 0x0F) == 0 ? (d.l & 0x1F) : angle);
        }
        frame++;
    }
    EXPECT_EQ(frame, 2 * flutter - 1);
    EXPECT_EQ(m.rng(), r.s);
    constexpr uint8_t kSpeeds[8] = {0x1E, 0x14, 0x0A, 0x0A, 0x05, 0x05, 0x05, 0x05};
    constexpr uint8_t kBeats[8] = {0x00, 0x00, 0x01, 0x01, 0x03, 0x03, 0x07, 0x00};
    m.start_animation(1);
    for (int c = 0; c < 0x7E; c++) {
        ASSERT_EQ(m.f(hc::kCounter), c);
        // Every low nibble once in each 16 counts, so each mask bit shows.
        const uint8_t tick = uint8_t((c * 0x35 & 0xF0) | (c & 0x0F));
        m.write(hc::kFrameTick, {tick});
        const uint16_t y = m.y16(), x = m.x16();
        const uint8_t anim = m.f(hc::kAnimCounter);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.y16() != y || m.x16() != x, c < 0x68) << c;
        EXPECT_EQ(m.f(hc::kSpeed), kSpeeds[c >> 4]) << c;
        EXPECT_EQ(uint8_t(anim - m.f(hc::kAnimCounter)), (tick & kBeats[c >> 4]) == 0 ? 1 : 0) << c;
    }
    m.f(hc::kLocal34, 2);  // beside local_33, another animation
    m.rng(0x0080);         // a draw of 0x81: the mask shows
    ASSERT_TRUE(m.frame().ok);
    hc::Rng land{0x0080};
    EXPECT_EQ(m.f(hc::kState), 0x0B);
    EXPECT_EQ(m.f(hc::kCounter), 0x20 + (land.next().a & 0x7F));
    EXPECT_EQ(m.f(hc::kAnimParam), 0);
}

// Upset when it takes off: animation 3 and no second mark.
TEST(SwoopingFlier, TakesOffUpsetWithoutAMark) {
    Flier m(1);
    m.flying(0x0B, 1);
    m.f(hc::kLocal33, 2);
    m.f(hc::kLocal32, 1);
    m.f(hc::kLocal34, 0x16);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kState), 0x0C);
    EXPECT_EQ(m.f(hc::kAnimParam), 3);
    EXPECT_EQ(m.read(0xD0C1), 0);
    EXPECT_EQ(m.read(0xD0C0), 0);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.y16(), 0x5800);  // no move on the frame it takes off
    EXPECT_EQ(m.x16(), 0x7800);
}

// A random turn while fluttering changes the angle alone: the draw whose
// high byte is 0xD0 (a turn) leaves the records before it as they were.
TEST(SwoopingFlier, FlutterTurnTouchesNothingElse) {
    Flier m(1);
    m.flying(0x0C, 5);
    m.f(hc::kAngle, 0x11);
    m.write(hc::kFrameTick, {0x02});
    m.rng(0x4556);
    hc::Rng r{0x4556};
    const auto d = r.next();
    ASSERT_EQ(d.h, 0xD0);
    const auto ram = m.bytes(0xD000, 0x0280), rest = m.bytes(0xD2C0, 0x0D40);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.f(hc::kAngle), d.l & 0x1F);
    EXPECT_EQ(m.f(hc::kState), 0x0C);
    EXPECT_EQ(m.f(hc::kCounter), 4);
    EXPECT_EQ(m.bytes(0xD000, 0x0280), ram);
    EXPECT_EQ(m.bytes(0xD2C0, 0x0D40), rest);
}

// A wall ahead turns it in the swoop, the climb and the glide.
TEST(SwoopingFlier, WallsTurnItWhileItMoves) {
    struct Case { uint8_t sub_id, state, counter; };
    for (const Case& c : {Case{0, 0x0C, 0x12}, Case{0, 0x0D, 0x00}, Case{1, 0x0D, 0x20}}) {
        for (bool wall : {false, true}) {
            Flier m(c.sub_id);
            std::vector<uint8_t> room(0xB0, 0);
            if (wall) room[0x58] = 0xFF;
            m.write(hc::kCollisionMap, room);
            m.flying(c.state, c.counter);
            m.f(hc::kZ, 0xF0);
            m.f(hc::kAngle, 0x08);
            m.place(0x58, 0x7A);
            ASSERT_TRUE(m.frame().ok);
            if (wall) {
                EXPECT_NE(m.f(hc::kAngle), 0x08) << int(c.sub_id) << int(c.state);
            } else {
                EXPECT_EQ(m.f(hc::kAngle), 0x08) << int(c.sub_id) << int(c.state);
            }
        }
    }
}

// Frozen it does nothing; a knock-back moves it with probe set 2; a defeat
// takes the defeat path.
TEST(SwoopingFlier, KnockbackAndDefeat) {
    for (uint8_t status : {1, 2}) {
        Flier f(0);
        f.flying(0x0B, 0x40);
        f.f(hc::kCollisionResult, 0x80);  // as an upsetting touch would leave it
        const auto before = f.record();
        ASSERT_TRUE(f.frame(status).ok);
        EXPECT_EQ(f.record(), before);
    }
    Flier m(0);
    m.flying(0x0B, 0x40);
    m.f(hc::kKnockbackAngle, 0x08);
    m.f(hc::kKnockbackCounter, 4);
    ASSERT_TRUE(m.frame(5).ok);
    EXPECT_EQ(m.x16(), 0x7A00);
    EXPECT_EQ(m.f(hc::kCounter), 0x40);
    Flier d(1);
    d.allow_fallback(0x10, 0x4000, 0x7FFF);
    d.watch("func_27ce");
    ASSERT_TRUE(d.frame(3).ok);
    EXPECT_EQ(d.calls_of("func_27ce").size(), 1u);
}

// From state 0x0B on a sub_id without a row of the variant jump runs
// nothing: work RAM stays as it was. RST 00 drops bit 7 of the index, so
// 0x80 and 0x81 are sub_ids 0 and 1 to it and run as those.
TEST(SwoopingFlier, SubIdPastTheVariantJumpRunsNothing) {
    for (uint8_t sub_id : {2, 3, 0x7F, 0x82, 0xFF}) {
        for (uint8_t state : {0x0B, 0x0C, 0x0D}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Flier m(sub_id);
            m.flying(state, 0x40);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, hc::kPage);
        }
    }
    for (uint8_t sub_id : {0x80, 0x81}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Flier high(sub_id), low(sub_id & 0x7F);
        high.flying(0x0B, 0x40);
        low.flying(0x0B, 0x40);
        high.f(hc::kZ, low.f(hc::kZ));
        const auto before = low.bytes(0xC000, 0x2000);
        ASSERT_TRUE(high.frame().ok);
        ASSERT_TRUE(low.frame().ok);
        auto ram = high.bytes(0xC000, 0x2000);
        ram[hc::kRecord + 2 - 0xC000] = uint8_t(sub_id & 0x7F);
        EXPECT_NE(low.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(ram, low.bytes(0xC000, 0x2000));
    }
    // Below state 0x0B the sub_id is not asked: state 0x0A runs for sub_id 2 too.
    Flier early(2);
    early.flying(0x0A, 0x40);
    const auto ram = early.bytes(0xC000, 0x2000);
    ASSERT_TRUE(early.frame().ok);
    EXPECT_NE(early.bytes(0xC000, 0x2000), ram);
}

} // namespace
