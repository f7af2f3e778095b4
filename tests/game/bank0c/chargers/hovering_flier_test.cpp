// Hittable object 0x17: the defeat that takes the followers along, the
// hover after a freeze, and the flights of the three variants.
#include <set>

#include "chargers.h"

namespace {

using namespace hc;

// A leader's defeat zeroes the health of every follower, wherever its page;
// a follower's own defeat touches nobody.
TEST(HoveringFlier, LeaderTakesTheFollowersAlong) {
    for (uint8_t leader : {0, 1, 2}) {
        SCOPED_TRACE(int(leader));
        Machine m;
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);
        m.spawn(0x17, leader, 0x58, 0x58, 0xD5);
        m.spawn(0x17, 1, 0x40, 0x40, 0xD2);
        m.spawn(0x17, 1, 0x40, 0x60, 0xD8);
        m.spawn(0x17, 2, 0x40, 0x80, 0xD9);
        m.spawn(0x16, 1, 0x30, 0x30, 0xDA);  // another id with sub_id 1
        m.frame();
        m.set(kCollisionFlags, {0x97}, 0xD2);  // as if both had flickered in
        m.set(kCollisionFlags, {0x97}, 0xD8);
        m.set(kHealth, {0}, 0xD5);
        m.set(kKnockbackCounter, {0x03}, 0xD2);  // still knocked back when its leader falls
        m.frame();
        EXPECT_TRUE(m.gone(0xD5));
        const bool along = leader != 1;
        EXPECT_EQ(m.gone(0xD8), along);                  // after the leader's page: this frame
        EXPECT_EQ(m.field(kHealth, 0xD2), along ? 0 : 2);
        EXPECT_EQ(m.field(kCollisionFlags, 0xD2), along ? 0x17 : 0x97);
        EXPECT_EQ(m.field(kHealth, 0xD9), 2);
        EXPECT_EQ(m.field(kHealth, 0xDA), 2);
        m.frames(2);
        EXPECT_FALSE(m.gone(0xD2));                      // the knock-back first
        m.frame();
        EXPECT_EQ(m.gone(0xD2), along);
    }
}

// Frozen it does nothing; the frame the freeze runs out it hovers again.
TEST(HoveringFlier, HoverHeightAfterAFreeze) {
    Machine m;
    m.spawn(0x17, 0, 0x58, 0x58);
    m.frame();
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    m.write(kFrameTick, {0x01});
    m.set(kFreezeCounter, {0x02});
    m.set(kZ, {0x00});
    m.frame();  // tick 1: 2 -> 1
    EXPECT_EQ(m.field(kZ), 0x00);
    m.frame();  // tick 2: no count
    m.frame();  // tick 3: 1 -> 0
    EXPECT_EQ(m.field(kFreezeCounter), 0);
    EXPECT_EQ(m.field(kZ), 0xFE);
}

// The hit frame leaves it where it is; the knock-back moves it from the next.
TEST(HoveringFlier, HitFrameStandsThenKnockBack) {
    Machine m;
    m.write(kEnemyCount, {3});
    m.spawn(0x17, 0, 0x58, 0x58);
    m.frames(2);
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.set(kCollisionResult, {0x81});
    m.set(kKnockbackAngle, {0x08, 0x08});
    m.frame();
    EXPECT_EQ(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
    EXPECT_EQ(m.field(kKnockbackCounter), 0x08);
    m.frame();
    EXPECT_EQ(m.field(kX), uint8_t((x >> 8) + 2));
    EXPECT_EQ(m.field(kKnockbackCounter), 0x07);
}

// States 1-7 other than 5 have no step: the record stays as it was.
TEST(HoveringFlier, StatesWithoutAStepLeaveItAlone) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.spawn(0x17, 0, 0x58, 0x58);
        m.frame();
        m.set(kState, {state});
        const std::vector<uint8_t> before = m.bytes(record(kPage), 0x40);
        m.frame();
        EXPECT_EQ(m.bytes(record(kPage), 0x40), before);
        // Nothing else either: the frame leaves RAM as one at state 7 does.
        Machine k;
        k.spawn(0x17, 0, 0x58, 0x58);
        k.frame();
        k.set(kState, {7});
        k.frame();
        k.set(kState, {state});
        EXPECT_EQ(m.bytes(0xC000, 0x2000), k.bytes(0xC000, 0x2000));
        for (uint16_t a = 0xFF80; a < 0xFFFF; a++) EXPECT_EQ(m.hram(a), k.hram(a)) << std::hex << a;
    }
}

// Sub_id 0: a still frame at every change, then a straight stint.
TEST(HoveringFlier, StraightFlier) {
    Machine m;
    m.spawn(0x17, 0, 0x58, 0x58);
    m.frame();
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
    EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
    EXPECT_GE(m.field(kCounter), 0x30);
    EXPECT_LE(m.field(kCounter), 0xAF);
    EXPECT_EQ(m.field(kDirection), m.field(kAngle) < 0x10 ? 1 : 0);
    m.set(kCounter, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_TRUE(m.field16(kYFraction) != y || m.field16(kXFraction) != x);
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
}

// Sub_id 1: 60 frames flickering in, untouchable, shown two frames and
// hidden two; then the speed-up, with the speed of each third of counter.
TEST(HoveringFlier, FollowerFlickersInThenSpeedsUp) {
    Machine m;
    m.spawn(0x17, 1, 0x58, 0x58);
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kCollisionFlags), 0x17);
    std::vector<uint8_t> shown;
    for (int i = 0; i < 0x3B; i++) {
        m.frame();
        shown.push_back(m.field(kDrawFlags) >> 7);
        ASSERT_EQ(m.field(kCollisionFlags), 0x17);
    }
    for (size_t i = 0; i < shown.size(); i++)
        EXPECT_EQ(shown[i], (i + 1) / 2 % 2 == 0 ? 1 : 0) << i;
    m.set(kAnimCounter, {0x10});
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.field(kCounter), 0x7F);
    EXPECT_EQ(m.field(kSpeed), 0x05);
    EXPECT_EQ(m.field(kCollisionFlags), 0x97);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kAnimCounter), 0x0E);  // two ticks
    struct Step { uint8_t counter, speed; };
    const Step steps[] = {{0x54, 0x05}, {0x53, 0x0A}, {0x2A, 0x0A}, {0x29, 0x14}, {0x02, 0x14}};
    m.set(kAngle, {0x08});
    m.write(0xD376, {0x00});  // where the probe of angle 8 leaves L: only the counter decides
    for (const Step& s : steps) {
        m.set(kCounter, {uint8_t(s.counter + 1)});
        m.frame();
        EXPECT_EQ(m.field(kSpeed), s.speed) << int(s.counter);
    }
    m.set(kCounter, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_GE(m.field(kCounter), 0x7F);
    EXPECT_LE(m.field(kCounter), 0xFE);
}

// Sub_id 1's cruise: it moves every frame; counter counts on odd frames
// only, and at 0 the slow-down starts from counter 0.
TEST(HoveringFlier, FollowerCruise) {
    Machine m;
    m.write(kRng, {0x00, 0x00});
    m.spawn(0x17, 1, 0x58, 0x58);
    m.frame();
    m.set(kState, {0x09, 0x00, 0x02});
    m.set(kAngle, {0x08});
    m.set(kSpeed, {0x14});
    m.write(kFrameTick, {0x00});
    const uint8_t counters[] = {2, 1, 1, 0};
    for (int i = 0; i < 4; i++) {
        const uint16_t x = m.field16(kXFraction);
        m.frame();
        EXPECT_GT(m.field16(kXFraction), x) << i;
        EXPECT_EQ(m.field(kState), i < 3 ? 9 : 0x0A) << i;
        EXPECT_EQ(m.field(kCounter), counters[i]) << i;
    }
}

// Facing: 1 for the angles below 0x10, with its animation.
TEST(HoveringFlier, Facing) {
    Machine m;
    m.spawn(0x17, 0, 0x58, 0x58);
    m.frame();
    struct Step { uint8_t angle, direction; bool changed; };
    const Step steps[] = {{0x00, 1, true}, {0x0F, 1, false}, {0x10, 0, true}, {0x1F, 0, false}, {0x08, 1, true}};
    for (const Step& s : steps) {
        m.set(kAngle, {s.angle});
        m.set(kAnimParam, {0x55});
        m.map_game_bank(0x0C);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0c_5624")).ok);
        EXPECT_EQ(m.field(kDirection), s.direction) << int(s.angle);
        EXPECT_EQ(m.field(kAnimParam), s.changed ? s.direction : 0x55) << int(s.angle);
    }
}

// Sub_id 1's slow-down and rest: counter up to 0x80 with falling speed,
// then 128 still frames and a new speed-up.
TEST(HoveringFlier, FollowerSlowsDownAndRests) {
    Machine m;
    m.spawn(0x17, 1, 0x58, 0x58);
    m.frame();
    m.set(kState, {0x0A, 0x00, 0x00});
    m.set(kSpeed, {0x14});
    m.frame();
    EXPECT_EQ(m.field(kCounter), 1);
    m.set(kCounter, {0x29});
    m.frame();
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    m.set(kCounter, {0x53});
    m.frame();
    EXPECT_EQ(m.field(kSpeed), 0x05);
    m.set(kCounter, {0x7F});
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kCounter), 0x80);
    const uint16_t y = m.field16(kYFraction);
    m.frames(0x7F);
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field16(kYFraction), y);
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0C);
    EXPECT_EQ(m.field(kCounter), 0x7F);
}

// Sub_id 2 homes in on a point near on one axis only, speeding up by 5
// every 8 frames.
TEST(HoveringFlier, RoamerHomesIn) {
    struct Case { uint8_t ty, tx; };
    const Case cases[] = {{0x58, 0x90}, {0x90, 0x58}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.ty) << "," << int(c.tx));
        Machine m;
        m.spawn(0x17, 2, 0x58, 0x58);
        m.frame();
        m.set(kYFraction, {0x00, 0x58, 0x00, 0x58});
        m.set(kState, {0x09, 0x00, 0x21});
        m.set(kSpeed, {0x0A});
        m.set(kLocal30, {c.ty, c.tx});
        m.frame();
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kAngle), c.tx == 0x90 ? 0x08 : 0x10);
        EXPECT_GT(c.tx == 0x90 ? m.field16(kXFraction) : m.field16(kYFraction), 0x5800);
    }
}

// Sub_id 2: targets round the room's middle; within a pixel it coasts on
// its old angle, slowing down, past 0 when it must.
TEST(HoveringFlier, RoamerTargetsAndCoasts) {
    Machine m;
    m.write(kRoomBounds, {0xA1, 0xF1});
    m.spawn(0x17, 2, 0x58, 0x58);
    std::set<int> rows, columns;
    for (int i = 0; i < 16; i++) {
        m.set(kState, {0x08});
        m.frame();
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0x23);
        EXPECT_EQ(m.field(kSpeed), 0x0A);
        const int ty = m.field(kLocal30), tx = m.field(kLocal31);
        EXPECT_TRUE(ty >= 0x28 && ty <= 0x78 && (ty - 0x28) % 0x10 == 0) << ty;
        EXPECT_TRUE(tx >= 0x40 && tx <= 0xB0 && (tx - 0x40) % 0x10 == 0) << tx;
        rows.insert(ty);
        columns.insert(tx);
    }
    EXPECT_GT(rows.size(), 1u);
    EXPECT_GT(columns.size(), 1u);
    m.set(kYFraction, {0x00, 0x58, 0x00, 0x58});
    m.set(kState, {0x09, 0x00, 0x24});
    m.set(kSpeed, {0x0A});
    m.set(kAngle, {0x08});
    m.set(kLocal30, {0x59, 0x57});  // within a pixel already
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kCounter), 0x1B);
    EXPECT_EQ(m.field(kAngle), 0x08);
    const uint8_t speeds[] = {0x05, 0x00, 0xFB};
    for (uint8_t s : speeds) {
        m.frames(8);
        EXPECT_EQ(m.field(kSpeed), s);
    }
    m.frames(3);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
}


// The game's random step: A, with H and L of 3 * s.
struct Draw {
    uint16_t s;
    uint8_t step(uint8_t* h = nullptr, uint8_t* l = nullptr) {
        const uint16_t t = uint16_t(3u * s);
        if (h) *h = uint8_t(t >> 8);
        if (l) *l = uint8_t(t);
        const uint8_t low = uint8_t((t >> 8) + (s & 0xFF));
        s = uint16_t((t & 0xFF00) | low);
        return low;
    }
};

// The straight stint drawn whole: angle H AND 0x18, counter 0x30 + (L AND
// 0x7F), with the fields beside left alone.
TEST(HoveringFlier, StraightStintDrawn) {
    for (uint16_t seed : {0x1234, 0xBEEF, 0x00FF}) {
        SCOPED_TRACE(seed);
        Machine m;
        m.spawn(0x17, 0, 0x58, 0x58);
        m.frame();
        m.set(kCounter2, {0x11});
        m.set(kDirection, {0x22});
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        Draw d{seed};
        uint8_t h, l;
        d.step(&h, &l);
        m.frame();
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), h & 0x18);
        EXPECT_EQ(m.field(kCounter), 0x30 + (l & 0x7F));
        EXPECT_EQ(m.field(kCounter2), 0x11);
        EXPECT_EQ(m.field(kDirection), (h & 0x18) < 0x10 ? 1 : 0);
    }
}

// The speed-up's end: counter 0x7F + (random AND 0x7F) for the cruise.
TEST(HoveringFlier, CruiseLengthDrawn) {
    uint16_t odd = 1;  // a draw with bits 0 and 7 set
    while ((Draw{odd}.step() & 0x81) != 0x81) odd++;
    for (uint16_t seed : {uint16_t(0x1234), uint16_t(0x0F0F), uint16_t(0xABCD), odd}) {
        SCOPED_TRACE(seed);
        Machine m;
        m.spawn(0x17, 1, 0x58, 0x58);
        m.frame();
        m.set(kState, {0x0C, 0x00, 0x01, 0x33});
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        Draw d{seed};
        const uint8_t v = d.step();
        m.frame();
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), (v & 0x7F) + 0x7F);
        EXPECT_EQ(m.field(kCounter2), 0x33);
    }
}

// The roamer: its speed rises only when the count is a multiple of 8, the
// count's end goes on to the home-in, and "near" is within one pixel on
// each axis, either side.
TEST(HoveringFlier, RoamerWindowAndGather) {
    struct Case {
        uint8_t state, counter, ty, tx, state_after, speed_after;
    };
    const Case cases[] = {
        {0x09, 0x22, 0x58, 0x90, 0x09, 0x0A}, {0x09, 0x21, 0x58, 0x90, 0x09, 0x0F},
        {0x09, 0x01, 0x58, 0x90, 0x0A, 0x0A}, {0x0A, 0x10, 0x58, 0x90, 0x0A, 0x0A},
        {0x0A, 0x10, 0x58, 0x59, 0x0B, 0x0A}, {0x0A, 0x10, 0x58, 0x57, 0x0B, 0x0A},
        {0x0A, 0x10, 0x58, 0x5A, 0x0A, 0x0A}, {0x0A, 0x10, 0x58, 0x56, 0x0A, 0x0A},
        {0x0A, 0x10, 0x59, 0x58, 0x0B, 0x0A}, {0x0A, 0x10, 0x57, 0x58, 0x0B, 0x0A},
        {0x0A, 0x10, 0x5A, 0x58, 0x0A, 0x0A}, {0x0A, 0x10, 0x56, 0x58, 0x0A, 0x0A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.counter) << " " << int(c.ty) << "," << int(c.tx));
        Machine m;
        m.spawn(0x17, 2, 0x58, 0x58);
        m.frame();
        m.set(kYFraction, {0x00, 0x58, 0x00, 0x58});
        m.set(kState, {c.state, 0x00, c.counter});
        m.set(kSpeed, {0x0A});
        m.set(kAngle, {0x18});
        m.set(kLocal30, {c.ty, c.tx});
        m.frame();
        EXPECT_EQ(m.field(kState), c.state_after);
        if (c.state_after == 0x0B) {
            EXPECT_EQ(m.field(kCounter), 0x1B);
            EXPECT_EQ(m.field(kAngle), 0x18) << "coasts on its old angle";
        } else {
            EXPECT_EQ(m.field(kSpeed), c.speed_after);
            EXPECT_EQ(m.field(kCounter), uint8_t(c.counter - (c.state == 0x09 ? 1 : 0)));
            const uint8_t toward = c.tx > 0x58 ? 0x08 : c.tx < 0x58 ? 0x18 : c.ty > 0x58 ? 0x10 : 0x00;
            EXPECT_EQ(m.field(kAngle), toward);
            EXPECT_EQ(m.field(kDirection), toward < 0x10 ? 1 : 0);
        }
    }
}


// The cruise's rare turn on a counted frame: a first draw below 8 turns it
// to the second draw's L AND 0x1F, or toward the character when H AND 0x1F
// is 0; uncounted frames and the count's end leave the facing alone.
TEST(HoveringFlier, CruiseTurns) {
    struct Case {
        const char* what;
        uint8_t first;
        bool zero_b;
        uint8_t tick, counter;
    };
    const Case cases[] = {
        {"draw 7 turns", 7, false, 1, 5},
        {"draw 8 does not", 8, false, 1, 5},
        {"toward the character", 7, true, 1, 5},
        {"uncounted frame", 7, false, 0, 5},
        {"the count's end", 7, false, 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        uint16_t seed = 0;
        uint8_t b = 0, c = 0;
        for (uint32_t t = 1; t < 0x10000; t++) {
            Draw d{uint16_t(t)};
            if (d.step() != k.first) continue;
            uint8_t h, l;
            d.step(&h, &l);
            b = h & 0x1F;
            c = l & 0x1F;
            if (k.first < 8 && (b == 0) != k.zero_b) continue;
            if (k.first < 8 && !k.zero_b && (c == b || c == 0x18 || !(c & 1))) continue;  // bit 0 set: not a mask one lower
            seed = uint16_t(t);
            break;
        }
        ASSERT_NE(seed, 0);
        Machine m;
        m.spawn(0x17, 1, 0x58, 0x40);
        m.frame();
        m.set(kState, {0x09, 0x00, k.counter});
        m.set(kDirection, {0x01, 0x18});  // facing left of its angle: nothing rights it but a turn
        m.set(kSpeed, {0x05});
        m.write(kPlayerYCopy, {0x58, 0x90});
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        m.write(kFrameTick, {k.tick});
        m.frame();
        const bool turned = k.tick == 1 && k.counter != 1 && k.first < 8;
        const uint8_t angle = !turned ? 0x18 : k.zero_b ? 0x08 : c;
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kDirection), turned ? (angle < 0x10 ? 1 : 0) : 1);
        EXPECT_EQ(m.field(kState), k.counter == 1 && k.tick == 1 ? 0x0A : 0x09);
    }
}


// One move a frame in the straight stint and none at the rest's end, and the
// roamer's target drawn whole.
TEST(HoveringFlier, SingleMovesAndTarget) {
    Machine m;
    m.spawn(0x17, 0, 0x58, 0x58);
    m.frame();
    m.set(kState, {0x09, 0x00, 0x05});
    m.set(kAngle, {0x08});
    m.set(kSpeed, {0x0A});
    m.set(kXFraction, {0x00});
    m.frame();
    EXPECT_EQ(m.field16(kXFraction), 0x5840);
    EXPECT_EQ(m.field(kCounter), 4);

    for (uint8_t tick : {0, 1}) {
        Machine r;
        r.spawn(0x17, 1, 0x58, 0x58);
        r.frame();
        r.set(kState, {0x0B, 0x00, 0x01});
        r.set(kAngle, {0x08});
        r.write(kFrameTick, {tick});
        const uint16_t x = r.field16(kXFraction);
        r.frame();
        EXPECT_EQ(r.field(kState), 0x0C);
        EXPECT_EQ(r.field(kCounter), 0x7F) << int(tick);
        EXPECT_EQ(r.field(kSpeed), 0x05);
        EXPECT_EQ(r.field16(kXFraction), x) << "still";
    }

    for (uint16_t seed : {0x1234, 0x5A3C, 0x0777}) {
        SCOPED_TRACE(seed);
        Machine t;
        t.write(kRoomBounds, {0xA1, 0xF1});
        t.spawn(0x17, 2, 0x58, 0x58);
        t.set(kState, {0x08});
        t.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        Draw d{seed};
        uint8_t h, l;
        d.step(&h, &l);
        const uint8_t b = h & 0x70, c = l & 0x70;
        t.frame();
        EXPECT_EQ(t.field(kLocal30), uint8_t((b >= 0x20 ? b - 0x20 : 0) + 0x50 - 0x28));
        EXPECT_EQ(t.field(kLocal31), uint8_t(0x78 + c - 0x38));
    }
}


// Only a follower flickers in untouchable; the others keep their
// collisions and take no flicker count or angle.
TEST(HoveringFlier, SetupBySubId) {
    for (uint8_t sub_id : {0, 2}) {
        Machine m;
        m.spawn(0x17, sub_id, 0x58, 0x58);
        const uint8_t flags = m.field(kCollisionFlags), angle = m.field(kAngle);
        m.frame();
        EXPECT_EQ(m.field(kCollisionFlags), flags) << int(sub_id);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_NE(m.field(kCounter), 0x3C);
    }
}

// Every page counts for the followers, the first one too; the bytes below
// the records are no follower.
TEST(HoveringFlier, LeaderReachesPageD0Only) {
    Machine m;
    m.allow_fallback(0x10, 0x5FBC, 0x5FC1);
    m.spawn(0x17, 0, 0x58, 0x58, 0xD5);
    m.spawn(0x17, 1, 0x40, 0x40, 0xD0);
    m.frame();
    m.write(0xCF81, {0x17, 0x01});
    m.write(0xCFA9, {0x02});
    m.set(kHealth, {0}, 0xD5);
    m.frame();
    EXPECT_TRUE(m.gone(0xD5));
    EXPECT_EQ(m.field(kHealth, 0xD0), 0);
    EXPECT_EQ(m.read(0xCFA9), 0x02);
}

// Moving phases: the speed-up and the coast move every frame; near by y and
// x each, away from the diagonal.
TEST(HoveringFlier, MovingPhases) {
    Machine m;
    m.spawn(0x17, 1, 0x58, 0x58);
    m.frame();
    m.set(kState, {0x0C, 0x00, 0x40});
    m.set(kAngle, {0x08});
    m.set(kSpeed, {0x0A});
    uint16_t x = m.field16(kXFraction);
    m.frame();
    EXPECT_GT(m.field16(kXFraction), x) << "speeding up";

    Machine c;
    c.spawn(0x17, 2, 0x58, 0x58);
    c.frame();
    c.set(kState, {0x0B, 0x00, 0x1B});
    c.set(kAngle, {0x08});
    c.set(kSpeed, {0x0A});
    x = c.field16(kXFraction);
    c.frame();
    EXPECT_GT(c.field16(kXFraction), x) << "coasting";

    struct Case { uint8_t ty, tx, state; };
    for (const Case& k : {Case{0x40, 0x71, 0x0B}, Case{0x41, 0x70, 0x0B}, Case{0x70, 0x70, 0x0A}}) {
        Machine r;
        r.spawn(0x17, 2, 0x40, 0x70);
        r.frame();
        r.set(kYFraction, {0x00, 0x40, 0x00, 0x70});
        r.set(kState, {0x0A, 0x00, 0x10});
        r.set(kSpeed, {0x0A});
        r.set(kLocal30, {k.ty, k.tx});
        r.frame();
        EXPECT_EQ(r.field(kState), k.state) << int(k.ty) << "," << int(k.tx);
    }
}

} // namespace
