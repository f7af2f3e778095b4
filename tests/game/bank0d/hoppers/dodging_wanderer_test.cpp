// The dodging wanderer (id 0x31): its legs, the shot of sub_id 2, the
// dodge jump on an item started close by, and the pounce of sub_id 3.
#include "hoppers.h"

namespace {

using namespace hop;

constexpr uint16_t kEntry = 0x45E4;

// The controlled character's record (0xD000) at (y, x).
void character(Machine& m, uint8_t y, uint8_t x) {
    m.write(kController + kY, {y});
    m.write(kController + kX, {x});
}

// A walker in state 8 of the given sub_id, the character far away.
Machine& walker(Machine& m) {
    m.field(kState, 8);
    m.field(kSpeed, 0x14);
    character(m, 0x10, 0x10);
    m.player(0x10, 0x10);
    return m;
}

TEST(DodgingWanderer, FirstFrame) {
    Machine m(0x31, 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

// The end of a leg draws once, the new leg once more (masked three ways).
TEST(DodgingWanderer, NewLegFromTheDraws) {
    int toward = 0, shots = 0;
    const uint16_t aimed = Rng::find([](Rng r) {
        r.next();
        r.next();
        return (r.last_t & 0x0F) == 1 && (r.s >> 8 & 0x1F) != 24;
    });
    std::vector<uint16_t> seeds = {aimed};
    for (uint16_t seed = 0x0101; seed < 0xF000; seed += 0x0B35) seeds.push_back(seed);
    for (uint16_t seed : seeds) {
        for (uint8_t sub_id : {0, 2}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " sub_id " << int(sub_id));
            Machine m(0x31, sub_id);
            walker(m);
            m.player(0x60, 0x10); // straight to the left: angle 24
            m.rng(seed);
            ASSERT_TRUE(m.frame(kEntry).ok);
            Rng r{seed};
            if (sub_id == 2 && (r.next() & 7) == 0) {
                shots++;
                EXPECT_EQ(m.field(kState), 12);
                EXPECT_EQ(m.rng(), r.s);
                EXPECT_EQ(m.field(kCounter), 0) << "no walk in the frame";
                EXPECT_EQ(m.word(kRecord + 0x0A), 0x6000);
                EXPECT_EQ(m.word(kRecord + 0x0C), 0x5000);
                continue;
            }
            if (sub_id != 2) r.next();
            const uint8_t e = uint8_t(r.next() & 0x30), b = uint8_t((r.s >> 8) & 0x1F),
                          c = uint8_t(r.last_t & 0x0F);
            EXPECT_EQ(m.rng(), r.s);
            EXPECT_EQ(m.field(kState), 9);
            EXPECT_EQ(m.field(kSpeed), 0x14);
            EXPECT_EQ(m.field(kCounter), 0x20 + e);
            EXPECT_EQ(m.field(kAngle), c == 1 ? 24 : b);
            toward += c == 1;
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        }
    }
    EXPECT_GT(shots, 0);
    EXPECT_GT(toward, 0);
    // Sub_id 3 far from the character never shoots, whatever the byte its
    // distance check leaves E on (0x00 above, 0x04 below) holds.
    const uint16_t seven = Rng::find([](Rng r) { return (r.next() & 7) == 0; });
    for (uint8_t y : {0x10, 0xA0}) {
        Machine m(0x31, 3);
        walker(m);
        character(m, y, 0x50);
        m.write(0xD200, {2});
        m.write(0xD204, {2});
        m.rng(seven);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9) << int(y);
    }
}

// State 12: the shot, linked to the record, then a leg at once.
TEST(DodgingWanderer, ShotThenLeg) {
    for (bool full : {false, true}) {
        Machine m(0x31, 2);
        walker(m);
        m.field(kState, 12);
        m.field(kAngle, 5);
        if (full)
            for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        if (!full) {
            EXPECT_EQ(m.read(0xD0C1), 0x1C);
            EXPECT_EQ(m.read(0xD0CB), 0x60);
            EXPECT_EQ(m.read(0xD0CD), 0x50);
            EXPECT_EQ(m.read(0xD0C9), 5);
            EXPECT_EQ(m.word(0xD0D6), kRecord);
            EXPECT_EQ(m.word(kRecord + 0x18), 0xD0C0);
        }
    }
}

// Walking: the leg's count, the bounce before a move that has no probes.
TEST(DodgingWanderer, WalkBouncesThenMoves) {
    Machine m(0x31);
    walker(m);
    m.field(kState, 9);
    m.field(kCounter, 2);
    m.field(kAngle, 8);
    m.at(0x68, 0x5C);
    m.wall(0x66, 0x10); // solid for the hittable support code only
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 24);
    EXPECT_EQ(m.word(kRecord + 0x0C), 0x5B80);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.word(kRecord + 0x0C), 0x5B00);
}

struct DodgeCase {
    uint8_t sub_id, flags, state, dy;
    bool dodges;
};

TEST(DodgingWanderer, DodgeCheck) {
    const DodgeCase cases[] = {
        {1, 0x10, 8, 0x20, true},  {2, 0x80, 9, 0x2B, true},  {3, 0xF0, 3, 0x05, true},
        {1, 0x10, 5, 0x10, true},  {1, 0x10, 0, 0x10, true},  {0, 0xF0, 8, 0x00, false},
        {1, 0x0F, 8, 0x00, false}, {1, 0x10, 8, 0x2C, false}, {1, 0x10, 14, 0x00, false},
        {1, 0x10, 13, 0x00, false},
    };
    for (const DodgeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " flags " << int(c.flags) << " state "
                                        << int(c.state) << " dy " << int(c.dy));
        Machine m(0x31, c.sub_id);
        m.field(kState, c.state);
        m.field(kSubState, 1);
        m.field(kCounter2, 9);
        m.field(kCounter, 1);
        m.write(kItemReaction, {c.flags});
        character(m, uint8_t(0x60 + c.dy), 0x50);
        m.player(uint8_t(0x60 + c.dy), 0x50);
        ASSERT_TRUE(m.frame(kEntry).ok);
        if (c.dodges) { // state 10 ran in the same frame
            EXPECT_EQ(m.field(kState), 11);
            EXPECT_EQ(m.field(kAngle), 0);     // straight away: up
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
            EXPECT_EQ(m.field(kCounter), 1);
        } else {
            EXPECT_NE(m.field(kState), 11);
            EXPECT_TRUE(m.sounds().empty());
        }
    }
}

TEST(DodgingWanderer, DodgeJump) {
    Machine m(0x31, 1);
    m.field(kState, 10);
    m.field(kCollisionFlags, 0xB1);
    m.player(0x60, 0x20);  // to the left: away is right
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.speed_z(), 0xFE00);
    EXPECT_EQ(m.field(kCollisionFlags), 0x31);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    int n = m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 60);
    EXPECT_EQ(n, 33);
    EXPECT_GT(m.field(kX), 0x50 + 30);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    // Gravity 0x20 a frame; bit 7 comes back in the 16th frame of the jump.
    Machine k(0x31, 1);
    k.field(kState, 10);
    k.player(0x60, 0x20);
    ASSERT_TRUE(k.frame(kEntry).ok);
    ASSERT_TRUE(k.frame(kEntry).ok);
    EXPECT_EQ(k.speed_z(), 0xFE20);
    EXPECT_EQ(k.frames_until(kEntry, [&] { return (k.field(kCollisionFlags) & 0x80) != 0; }, 60), 15);
    // From a push tile (right, room type 4) the push runs on the ground in the
    // start's frame and the jump's first, the second a pixel step (B = 1 after
    // it), and bit 7 waits for the top all the same.
    Machine p(0x31, 1);
    p.field(kState, 10);
    p.player(0x60, 0x20);
    p.write(0xCC4F, {4});
    p.write(0xCF65, {0x55});
    ASSERT_TRUE(p.frame(kEntry).ok);
    ASSERT_TRUE(p.frame(kEntry).ok);
    EXPECT_EQ(p.word(kRecord + 0x0A), 0x6000);
    EXPECT_EQ(p.word(kRecord + 0x0C), 0x5240) << "the jump's first step and the push's pixel";
    EXPECT_EQ(p.field(kCollisionFlags) & 0x80, 0);
}

// Sub_id 3 near the character: the pounce replaces the state's frame; then
// the rise, the hover, the drop, the rest and a new leg.
TEST(DodgingWanderer, Pounce) {
    for (uint8_t state : {8, 9}) {
        SCOPED_TRACE(testing::Message() << "from state " << int(state));
        Machine m(0x31, 3);
        walker(m);
        m.field(kState, state);
        m.field(kCounter, 1);
        character(m, 0x60, 0x6B);  // 27 pixels
        m.player(0x60, 0x6B);
        m.rng(0x2468);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.rng(), 0x2468);
        EXPECT_EQ(m.word(kRecord + 0x0C), 0x5000);
        EXPECT_EQ(m.speed_z(), 0xFDC0);
        EXPECT_EQ(m.field(kSpeed), 0x3C);
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        if (state == 9) continue;
        character(m, 0x10, 0x10);
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 14; }, 40), 18);
        EXPECT_EQ(m.field(kCounter), 8);
        EXPECT_EQ(m.speed_z(), 0x0000) << "gravity 0x20 a frame";
        const uint8_t top = m.field(kZ);
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 15; }, 40), 8);
        EXPECT_EQ(m.field(kZ), top);
        int drop = m.frames_until(kEntry, [&] { return m.field(kState) == 16; }, 40);
        EXPECT_EQ(drop, (0x100 - top + 2) / 3);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        int rest = 0;
        uint16_t seed = 0;
        while (m.field(kState) == 16 && rest < 40) {
            seed = m.rng();
            ASSERT_TRUE(m.frame(kEntry).ok);
            rest++;
        }
        EXPECT_EQ(rest, 30);
        EXPECT_EQ(m.field(kState), 9);
        Rng r{seed};
        EXPECT_EQ(m.field(kCounter), 0x20 + (r.next() & 0x30));
        for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.read(uint16_t(page << 8 | 0xC1)), 0) << "no shot";
    }
    // Near the bottom of the map the first rise frame's B (y + 5 from the
    // push-tile lookup) is 0: the rise goes on by the high byte alone.
    Machine b(0x31, 3);
    walker(b);
    b.at(0xFB, 0x50);
    character(b, 0xFB, 0x6B);
    b.player(0xFB, 0x6B);
    ASSERT_TRUE(b.frame(kEntry).ok);
    ASSERT_EQ(b.field(kState), 13);
    ASSERT_TRUE(b.frame(kEntry).ok);
    EXPECT_EQ(b.field(kState), 13);
    // Not sub_id 3, or not near enough: a leg as usual.
    for (auto [sub_id, x] : {std::pair<uint8_t, uint8_t>{2, 0x5A}, {3, 0x6C}}) {
        Machine m(0x31, sub_id);
        walker(m);
        m.field(kState, 9);
        m.field(kCounter, 5);
        character(m, 0x60, x);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 4);
    }
}

TEST(DodgingWanderer, StatusesAndCatch) {
    for (Status s : {kFrozen, kHit}) {
        Machine m(0x31, 1);
        m.field(kState, 9);
        m.write(kItemReaction, {0xF0});
        character(m, 0x60, 0x50);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, s).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
    Machine l(0x31, 1);
    l.field(kState, 5);
    l.field(kCounter2, 2);
    ASSERT_TRUE(l.frame(kEntry).ok);
    EXPECT_EQ(l.field(kX), 0x52);  // the launch shakes first
    EXPECT_EQ(l.field(kCounter2), 1);
    Machine d(0x31, 1);
    d.field(kState, 9);
    d.allow_fallback(0x10, 0x5FBC, 0x5FC1); // the room-object service is interpreted
    ASSERT_TRUE(d.frame(kEntry, kDefeated).ok);
    EXPECT_EQ(d.field(kEnabled), 0);
    Machine k(0x31);
    k.field(kState, 9);
    k.field(kCounter, 7);
    k.field(kKnockbackAngle, 8);
    k.field(kKnockbackCounter, 2);
    ASSERT_TRUE(k.frame(kEntry, kKnockedBack).ok);
    EXPECT_EQ(k.field(kX), 0x52);
    EXPECT_EQ(k.field(kCounter), 7);
    for (uint8_t sub : {0, 1, 2}) {
        Machine c(0x31, 3);
        c.field(kState, 3);
        c.field(kSubState, sub);
        character(c, 0x60, 0x58);   // close: the catcher holds it all the same
        ASSERT_TRUE(c.frame(kEntry).ok);
        EXPECT_EQ(c.field(kSubState), sub == 0 ? 1 : sub);
        EXPECT_EQ(c.field(kState), 3);
    }
    for (uint8_t state : {1, 2, 4, 6, 7}) {
        Machine i(0x31);
        i.field(kState, state);
        i.field(kCounter, 1);
        const auto before = i.bytes(kRecord, 0x40);
        ASSERT_TRUE(i.frame(kEntry).ok);
        EXPECT_EQ(i.bytes(kRecord, 0x40), before) << "state " << int(state);
    }
    Machine m(0x31);
    m.field(kState, 3);
    m.field(kSubState, 3);
    m.field(kZ, 0);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
}

} // namespace
