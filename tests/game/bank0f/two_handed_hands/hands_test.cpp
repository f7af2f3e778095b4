// The two-handed foe's hands: moving out, the attack choice with the token,
// the three attacks and the waits, the roaming path, the loose flight, the
// return to the anchor point and rejoining the cycle.
#include "two_handed_foe.h"

namespace {

using namespace two_handed;

uint8_t outward(uint8_t hand) { return hand == kLeft ? 0x14 : 0x0C; }
uint8_t home_x(uint8_t hand) { return hand == kLeft ? 0x60 : 0x90; }
uint8_t sibling(uint8_t hand) { return hand == kLeft ? kRight : kLeft; }
uint8_t own_bit(uint8_t hand) { return hand == kLeft ? 2 : 4; }

const uint8_t kRoamTable[64] = {
    0x15, 0x16, 0x17, 0x17, 0x19, 0x19, 0x1A, 0x1B, 0x05, 0x06, 0x07, 0x07, 0x09, 0x09, 0x0A, 0x0B,
    0x0B, 0x0A, 0x09, 0x09, 0x07, 0x07, 0x06, 0x05, 0x1B, 0x1A, 0x19, 0x19, 0x17, 0x17, 0x16, 0x15,
    0x08, 0x08, 0x09, 0x09, 0x0A, 0x0A, 0x0B, 0x0C, 0x14, 0x15, 0x16, 0x16, 0x17, 0x17, 0x18, 0x18,
    0x18, 0x18, 0x19, 0x19, 0x1A, 0x1A, 0x1B, 0x1C, 0x04, 0x05, 0x06, 0x06, 0x07, 0x07, 0x08, 0x08};

// States 8 and 9: out along the hand's angle for 59 frames, the 60th only
// counts.
TEST(TwoHandedHands, MoveOut) {
    for (uint8_t hand : {kLeft, kRight}) {
        SCOPED_TRACE(int(hand));
        Foe m;
        m.set(kState, 8, hand);
        m.set(kCollisionFlags, 0x06, hand);
        m.set(kSpeed, 0, hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kAngle, hand), outward(hand));
        EXPECT_EQ(m.field(kState, hand), 9);
        EXPECT_EQ(m.field(kCollisionFlags, hand), 0x86);
        EXPECT_EQ(m.field(kCounter, hand), 0x3C);
        EXPECT_EQ(m.field(kSpeed, hand), 0x14);
        EXPECT_EQ(m.run_until(hand, [&] { return m.field(kState, hand) != 9; }, 100), 60);
        EXPECT_EQ(m.field(kState, hand), 0x0A);
        const uint8_t y = m.field(kY, hand), x = m.field(kX, hand);
        EXPECT_GT(y, kAnchorY);
        EXPECT_EQ(hand == kLeft, x < kLeftAnchorX);
        // The same count as the return's move out (state 0x10), which ends
        // in state 0x11; its last frame does not move.
        m.set(kState, 0x10, hand);
        m.set(kCounter, 1, hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kState, hand), 0x11);
        EXPECT_EQ(m.field(kY, hand), y);
        EXPECT_EQ(m.field(kX, hand), x);
    }
}

// State 0x0A: C from the token and the loose bits, B from the character's
// y; a chosen attack takes the token.
TEST(TwoHandedHands, AttackChoice) {
    struct Case {
        uint8_t hand, flags, right_state, px, py, param, flags_after;
    } cases[] = {
        {kLeft, 0x05, 0x0B, 0x80, 0x40, 0, 0x05},  // the sibling loose: token or not
        {kLeft, 0x04, 0x0B, 0x80, 0x40, 0, 0x05},
        {kRight, 0x03, 0x0B, 0x80, 0x40, 0, 0x03},
        {kLeft, 0x01, 0x0B, 0x10, 0x40, 3, 0x01},  // the token taken
        {kRight, 0x01, 0x0B, 0x10, 0x40, 3, 0x01},
        {kRight, 0x00, 0x0B, 0x80, 0x40, 0, 0x01},  // the right hand takes a free token
        {kLeft, 0x00, 0x0D, 0x78, 0x40, 3, 0x00},  // ... the left leaves it to the right
        {kLeft, 0x00, 0x0D, 0x77, 0x40, 0, 0x01},
        {kLeft, 0x00, 0x08, 0xFF, 0x40, 3, 0x00},
        {kLeft, 0x00, 0x0F, 0xFF, 0x40, 3, 0x00},
        {kLeft, 0x00, 0x10, 0x80, 0x40, 0, 0x01},  // ... unless the right is back from loose
        {kLeft, 0x00, 0x11, 0x80, 0x40, 0, 0x01},
        {kRight, 0x00, 0x0B, 0x80, 0x57, 0, 0x01},  // B by the character's y
        {kRight, 0x00, 0x0B, 0x80, 0x00, 0, 0x01},
        {kRight, 0x00, 0x0B, 0x80, 0x70, 2, 0x01},
        {kRight, 0x00, 0x0B, 0x80, 0xAF, 2, 0x01},
        {kRight, 0x01, 0x0B, 0x80, 0x70, 5, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.hand) << " flags " << int(c.flags) << " right " << int(c.right_state)
                                        << " at " << int(c.py) << "," << int(c.px));
        Foe m;
        m.set(kL38, c.flags, kBody);
        m.set(kState, 0x0A, c.hand);
        m.set(kSubState, 7, c.hand);
        if (c.hand == kLeft) m.set(kState, c.right_state, kRight);
        m.player(c.py, c.px);
        m.rng(0x1234);
        ASSERT_TRUE(m.run(c.hand).ok);
        EXPECT_EQ(m.field(kParam, c.hand), c.param);
        EXPECT_EQ(m.flags38(), c.flags_after);
        EXPECT_EQ(m.field(kState, c.hand), 0x0B);
        EXPECT_EQ(m.field(kSubState, c.hand), 0);
        EXPECT_EQ(m.rng(), 0x1234) << "no draw";
    }
    // Between the bands, and below them, a draw picks row 1 or 2.
    for (uint8_t py : {0x58, 0x6F, 0xB0, 0xFF}) {
        for (int parity : {0, 1}) {
            SCOPED_TRACE(testing::Message() << int(py) << " parity " << parity);
            const uint16_t s = gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 1) == parity; }, 0x2000);
            Foe m;
            m.set(kL38, 0x01, kBody);
            m.set(kState, 0x0A, kRight);
            m.player(py, 0x80);
            m.rng(s);
            ASSERT_TRUE(m.run(kRight).ok);
            EXPECT_EQ(m.field(kParam, kRight), 3 + 1 + parity);
            gbx::Rng r{s};
            r.next();
            EXPECT_EQ(m.rng(), r.s);
        }
    }
}

// A hand in state 0x0B with an attack pattern, its sibling waiting.
void attacking(Foe& m, uint8_t hand, uint8_t param) {
    m.set(kL38, 0x01, kBody);
    m.set(kState, 0x0B, hand);
    m.set(kParam, param, hand);
    m.set(kState, 0x0B, sibling(hand));
    m.set(kParam, 3, sibling(hand));
    m.set(kLocal30, 0x15, hand);
    m.set(kLocal31, 4, hand);
}

// The end of an attack: the token free, the waiting sibling moved on, and
// the left hand starting its roam in the same frame.
void expect_end(Foe& m, uint8_t hand, bool path_kept) {
    EXPECT_EQ(m.flags38(), 0x00);
    EXPECT_EQ(m.field(kCounter, hand), 0) << "run out";
    EXPECT_EQ(m.field(kState, sibling(hand)), 0x0C);
    if (hand == kLeft) {
        EXPECT_EQ(m.field(kState, hand), 0x0D);
        EXPECT_EQ(m.field(kCounter2, hand), 0x78);
        EXPECT_EQ(m.field(kLocal30, hand), path_kept ? 0x15 : 0);
        EXPECT_EQ(m.field(kLocal31, hand), path_kept ? 4 : 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    } else {
        EXPECT_EQ(m.field(kState, hand), 0x0C);
        EXPECT_TRUE(m.animations().empty());
    }
}

// Pattern 0: to the home point, then the shot aimed from 4 pixels up.
TEST(TwoHandedHands, AimedShot) {
    for (uint8_t hand : {kLeft, kRight}) {
        SCOPED_TRACE(int(hand));
        Foe m;
    attacking(m, hand, 0);
        m.at(0x30, home_x(hand), hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kSubState, hand), 0);
        EXPECT_EQ(m.field(kY, hand) << 8 | m.field(kYFraction, hand), 0x3080) << "toward the home point";
        m.at(0x3A, home_x(hand), hand);
        m.set(kAngle, 0x07, hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kSubState, hand), 1) << "there: no move";
        EXPECT_EQ(m.field(kY, hand), 0x3A);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kSubState, hand), 2);
        EXPECT_EQ(m.field(kCounter, hand), 0x1E);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        EXPECT_EQ(m.run_until(hand, [&] { return !m.records(0xC0, 0x43).empty(); }, 40), 22);
        EXPECT_EQ(m.field(kCounter, hand), 8);
        const uint8_t shot = m.records(0xC0, 0x43)[0];
        EXPECT_EQ(m.field(kY, hand), 0x36);
        EXPECT_EQ(m.sec(kY, shot), 0x36);
        EXPECT_EQ(m.sec(kX, shot), home_x(hand));
        EXPECT_EQ(m.sec(kSubId, shot), 0);
        EXPECT_EQ(m.sec(kAngle, shot), 0x07);
        EXPECT_EQ(m.sec(kRelatedPage, shot), hand);
        EXPECT_EQ(m.field(kRelated2, hand), 0xC0);
        EXPECT_EQ(m.field(kRelated2Page, hand), shot);
        EXPECT_EQ(m.run_until(hand, [&] { return m.field(kState, hand) != 0x0B; }, 40), 8);
        EXPECT_EQ(m.field(kY, hand), 0x3A);
        expect_end(m, hand, false);
    }
    // No free record loses the shot; the hand still rises and drops.
    Foe m;
    attacking(m, kLeft, 0);
    m.set(kSubState, 2, kLeft);
    m.set(kCounter, 9, kLeft);
    m.at(0x3A, 0x60, kLeft);
    m.fill(0xC0);
    ASSERT_TRUE(m.run(kLeft).ok);
    EXPECT_EQ(m.field(kY, kLeft), 0x36);
    EXPECT_EQ(m.run_until(kLeft, [&] { return m.field(kState, kLeft) != 0x0B; }, 40), 8);
    EXPECT_EQ(m.field(kY, kLeft), 0x3A);
}

// The end of an attack moves on only a sibling that waits in state 0x0B.
TEST(TwoHandedHands, EndLeavesOtherSiblingStates) {
    for (uint8_t other : {0x0A, 0x0C, 0x0D, 0x0E, 0x0F, 0x11}) {
        SCOPED_TRACE(int(other));
        Foe m;
        attacking(m, kRight, 0);
        m.set(kSubState, 2, kRight);
        m.set(kCounter, 1, kRight);
        m.at(0x36, 0x90, kRight);
        m.set(kState, other, kLeft);
        ASSERT_TRUE(m.run(kRight).ok);
        EXPECT_EQ(m.field(kState, kRight), 0x0C);
        EXPECT_EQ(m.field(kState, kLeft), other);
        EXPECT_EQ(m.flags38(), 0x00);
    }
}

// Pattern 1: after 40 frames the character's place is taken; four markers
// 16 frames apart around it, each with a companion 8 pixels below the hand.
TEST(TwoHandedHands, FourMarkers) {
    Foe m;
    attacking(m, kRight, 1);
    m.at(0x40, 0x90, kRight);
    m.player(0x60, 0x50);
    ASSERT_TRUE(m.run(kRight).ok);
    EXPECT_EQ(m.field(kSubState, kRight), 1);
    EXPECT_EQ(m.field(kCounter, kRight), 0x28);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    EXPECT_EQ(m.run_until(kRight, [&] { return m.field(kSubState, kRight) == 2; }, 60), 40);
    EXPECT_EQ(m.field(kCounter, kRight), 0x41);
    EXPECT_EQ(m.field(kL39, kRight), 0x60);
    EXPECT_EQ(m.field(kL3a, kRight), 0x50);
    m.player(0x10, 0x10); // moving away changes nothing now
    std::vector<std::pair<uint8_t, uint8_t>> markers;
    std::vector<int> frames;
    std::vector<uint8_t> ys;
    for (int f = 1; f <= 65 && m.field(kState, kRight) == 0x0B; f++) {
        const size_t before = m.records(0xC0, 0x43).size();
        ASSERT_TRUE(m.run(kRight).ok);
        ys.push_back(m.field(kY, kRight));
        const auto now = m.records(0xC0, 0x43);
        if (now.size() > before) frames.push_back(f);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 17, 33, 49}));
    EXPECT_EQ(ys[0], 0x3E);
    EXPECT_EQ(ys[7], 0x3E);
    EXPECT_EQ(ys[8], 0x40);
    EXPECT_EQ(ys[64], 0x40);
    const auto shots = m.records(0xC0, 0x43);
    ASSERT_EQ(shots.size(), 4u);
    const std::pair<uint8_t, uint8_t> want[] = {{0x4C, 0x50}, {0x74, 0x50}, {0x60, 0x64}, {0x60, 0x3C}};
    for (size_t i = 0; i < 4; i++) {
        EXPECT_EQ(m.sec(kSubId, shots[i]), 1);
        EXPECT_EQ(m.sec(kY, shots[i]), want[i].first) << i;
        EXPECT_EQ(m.sec(kX, shots[i]), want[i].second) << i;
    }
    const auto companions = m.records(0x40, 0x05);
    ASSERT_EQ(companions.size(), 4u);
    for (uint8_t p : companions) {
        EXPECT_EQ(m.read(uint16_t(p << 8 | 0x40 | kY)), 0x3E + 8);
        EXPECT_EQ(m.read(uint16_t(p << 8 | 0x40 | kX)), 0x90);
    }
    expect_end(m, kRight, true);

    // No free secondary record: no marker and no companion.
    Foe full;
    attacking(full, kLeft, 1);
    full.set(kSubState, 2, kLeft);
    full.set(kCounter, 0x41, kLeft);
    full.at(0x40, 0x60, kLeft);
    full.fill(0xC0);
    ASSERT_TRUE(full.run(kLeft).ok);
    EXPECT_EQ(full.field(kY, kLeft), 0x3E);
    EXPECT_TRUE(full.records(0x40, 0x05).empty());
    // No free scripted record: the marker without its companion, and
    // nothing written elsewhere.
    Foe busy;
    attacking(busy, kLeft, 1);
    busy.set(kSubState, 2, kLeft);
    busy.set(kCounter, 0x41, kLeft);
    busy.at(0x40, 0x60, kLeft);
    busy.fill(0x40);
    const auto low = busy.bytes(0xC040, 0x40);
    ASSERT_TRUE(busy.run(kLeft).ok);
    EXPECT_EQ(busy.records(0xC0, 0x43).size(), 1u);
    EXPECT_TRUE(busy.records(0x40, 0x05).empty());
    EXPECT_EQ(busy.bytes(0xC040, 0x40), low);
}

// Pattern 2: two shots, the second 21 frames after the first; a full table
// holds the shot back.
TEST(TwoHandedHands, TwoShots) {
    Foe m;
    attacking(m, kLeft, 2);
    m.at(0x50, 0x60, kLeft);
    ASSERT_TRUE(m.run(kLeft).ok);
    EXPECT_EQ(m.field(kSubState, kLeft), 1);
    EXPECT_EQ(m.field(kCounter, kLeft), 8);
    EXPECT_EQ(m.field(kCounter2, kLeft), 2);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
    std::vector<int> shots;
    for (int f = 2; f <= 60 && m.field(kState, kLeft) == 0x0B; f++) {
        const size_t before = m.records(0xC0, 0x43).size();
        if (f == 10) m.fill(0xC0);
        ASSERT_TRUE(m.run(kLeft).ok);
        ASSERT_EQ(m.field(kY, kLeft) << 8 | m.field(kX, kLeft), 0x5060) << "the hand holds still, frame " << f;
        if (f == 10) {
            EXPECT_EQ(m.field(kSubState, kLeft), 2) << "waits";
            for (int p = 0xD0; p < 0xE0; p++) m.write(uint16_t(p << 8 | 0xC0), {0});
        }
        if (m.records(0xC0, 0x43).size() > before) shots.push_back(f);
    }
    EXPECT_EQ(shots, (std::vector<int>{11, 32}));
    for (uint8_t p : m.records(0xC0, 0x43)) EXPECT_EQ(m.sec(kSubId, p), 2);
    expect_end(m, kLeft, true);
}

// Patterns 3-5 do not end: a wait at the home point, or a roam.
TEST(TwoHandedHands, Waits) {
    Foe m;
    attacking(m, kLeft, 3);
    m.at(0x3A, 0x60, kLeft);
    for (int f = 0; f < 50; f++) ASSERT_TRUE(m.run(kLeft).ok);
    EXPECT_EQ(m.field(kState, kLeft), 0x0B);
    EXPECT_EQ(m.field(kSubState, kLeft), 1);
    EXPECT_EQ(m.field(kY, kLeft), 0x3A);
    EXPECT_EQ(m.field(kX, kLeft), 0x60);
    EXPECT_EQ(m.flags38(), 0x01);
    for (uint8_t param : {4, 5}) {
        Foe r;
        attacking(r, kRight, param);
        r.at(0x50, 0x80, kRight);
        ASSERT_TRUE(r.run(kRight).ok);
        EXPECT_EQ(r.field(kLocal31, kRight), 3);
        EXPECT_NE(r.field(kY, kRight) << 8 | r.field(kYFraction, kRight), 0x5000) << "roams";
        EXPECT_EQ(r.field(kState, kRight), 0x0B);
    }
}

// The roaming timer and path: six frames a step, a path drawn at random at
// the start of each 32 steps.
TEST(TwoHandedHands, RoamingPath) {
    struct Case {
        uint8_t l30, l31, angle;
    } cases[] = {{0x05, 1, kRoamTable[5]}, {0x05, 0, kRoamTable[5]}, {0x25, 0, kRoamTable[0x25]},
                 {0x1F, 1, kRoamTable[0x1F]}, {0x3F, 0, kRoamTable[0x3F]}};
    for (uint8_t hand : {kLeft, kRight}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(hand) << ": " << int(c.l30) << " " << int(c.l31));
            Foe m;
            m.set(kState, 0x0D, hand);
            m.set(kCounter2, 0x50, hand);
            m.set(kLocal30, c.l30, hand);
            m.set(kLocal31, c.l31, hand);
            m.rng(0x1234);
            const auto place = m.bytes(uint16_t(hittable(hand) + 0x0A), 4);
            ASSERT_TRUE(m.run(hand).ok);
            EXPECT_NE(m.bytes(uint16_t(hittable(hand) + 0x0A), 4), place) << "moved along the new angle";
            EXPECT_EQ(m.field(kAngle, hand), c.angle);
            EXPECT_EQ(m.field(kLocal30, hand), c.l30 + 1);
            EXPECT_EQ(m.field(kLocal31, hand), 6);
            EXPECT_EQ(m.rng(), 0x1234);
            EXPECT_EQ(m.field(kCounter2, hand), 0x4F);
        }
    }
    // Both paths step by step: one step every six frames.
    {
        Foe m;
        m.set(kState, 0x0D, kLeft);
        m.set(kCounter2, 0xFF, kLeft);
        m.set(kLocal30, 0x01, kLeft);
        std::vector<uint8_t> seen, want;
        for (int i = 1; i < 64; i++) {
            if (i == 0x20) {
                m.set(kLocal30, 0x21, kLeft);
                m.set(kLocal31, 0, kLeft);
                continue;
            }
            ASSERT_TRUE(m.run(kLeft).ok);
            seen.push_back(m.field(kAngle, kLeft));
            want.push_back(kRoamTable[i]);
            for (int f = 0; f < 5; f++) ASSERT_TRUE(m.run(kLeft).ok);
            m.set(kCounter2, 0xFF, kLeft);
        }
        EXPECT_EQ(seen, want);
    }
    // A step running keeps its angle.
    Foe k;
    k.set(kState, 0x0D, kLeft);
    k.set(kCounter2, 0x50, kLeft);
    k.set(kLocal30, 0x07, kLeft);
    k.set(kLocal31, 2, kLeft);
    k.set(kAngle, 0x10, kLeft);
    ASSERT_TRUE(k.run(kLeft).ok);
    EXPECT_EQ(k.field(kAngle, kLeft), 0x10);
    EXPECT_EQ(k.field(kLocal31, kLeft), 1);
    EXPECT_EQ(k.field(kY, kLeft), kAnchorY);
    EXPECT_EQ(k.field(kYFraction, kLeft), 0x80) << "half a pixel down";
    // At the start of a path (and past the second one) a draw picks it.
    for (uint8_t l30 : {0x00, 0x20, 0x40}) {
        for (int path : {0, 1}) {
            SCOPED_TRACE(testing::Message() << int(l30) << " path " << path);
            const uint16_t s = gbx::Rng::find([&](gbx::Rng& r) { return (r.next() & 0x21) == path * 0x20 + 1; }, 0x3000);
            Foe m;
            m.set(kState, 0x0D, kLeft);
            m.set(kCounter2, 0x50, kLeft);
            m.set(kLocal30, l30, kLeft);
            m.rng(s);
            ASSERT_TRUE(m.run(kLeft).ok);
            EXPECT_EQ(m.field(kAngle, kLeft), kRoamTable[path * 0x20]);
            EXPECT_EQ(m.field(kLocal30, kLeft), path * 0x20 + 1);
        }
    }
    // Roaming ends after 120 frames, its last without a move.
    Foe e;
    e.set(kState, 0x0D, kLeft);
    e.set(kCounter2, 1, kLeft);
    e.set(kLocal31, 3, kLeft);
    ASSERT_TRUE(e.run(kLeft).ok);
    EXPECT_EQ(e.field(kState, kLeft), 0x0A);
    EXPECT_EQ(e.field(kLocal31, kLeft), 3);
    EXPECT_EQ(e.field(kYFraction, kLeft), 0);
}

// State 0x0C: 120 frames of roaming; after patterns 0 and 3 the path starts
// afresh.
TEST(TwoHandedHands, RoamStart) {
    for (uint8_t hand : {kLeft, kRight}) {
        for (uint8_t param = 0; param < 6; param++) {
            SCOPED_TRACE(testing::Message() << int(hand) << " param " << int(param));
            Foe m;
            m.set(kState, 0x0C, hand);
            m.set(kParam, param, hand);
            m.set(kLocal30, 0x2A, hand);
            m.set(kLocal31, 5, hand);
            ASSERT_TRUE(m.run(hand).ok);
            const bool fresh = param == 0 || param == 3;
            EXPECT_EQ(m.field(kState, hand), 0x0D);
            EXPECT_EQ(m.field(kCounter2, hand), 0x78);
            EXPECT_EQ(m.field(kLocal30, hand), fresh ? 0 : 0x2A);
            EXPECT_EQ(m.field(kLocal31, hand), fresh ? 0 : 5);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        }
    }
}

// State 0x0E: 150 counts on frames with frame_tick bit 0 clear; the move
// every frame, the last at the return speed.
TEST(TwoHandedHands, LooseFlight) {
    for (uint8_t hand : {kLeft, kRight}) {
        SCOPED_TRACE(int(hand));
        Foe m;
        m.set(kState, 0x0E, hand);
        m.set(kSpeed, 0x50, hand);
        m.set(kCounter, 2, hand);
        m.set(kAngle, 0x10, hand);
        m.at(0x50, 0x60, hand);
        const uint8_t ticks[] = {1, 0, 3, 2};
        const uint8_t counters[] = {2, 1, 1, 0};
        const uint8_t ys[] = {0x52, 0x54, 0x56, 0x57};
        for (int i = 0; i < 4; i++) {
            SCOPED_TRACE(i);
            m.write(kFrameTick, {ticks[i]});
            ASSERT_TRUE(m.run(hand).ok);
            EXPECT_EQ(m.field(kCounter, hand), counters[i]);
            EXPECT_EQ(m.field(kY, hand), ys[i]);
        }
        EXPECT_EQ(m.field(kState, hand), 0x0F);
        EXPECT_EQ(m.field(kSpeed, hand), 0x28);
    }
    // A wall ahead turns the flight.
    Foe w;
    w.set(kState, 0x0E, kRight);
    w.set(kSpeed, 0x50, kRight);
    w.set(kCounter, 0x20, kRight);
    w.set(kAngle, 0x10, kRight);
    w.at(0x50, 0x60, kRight);
    for (uint16_t a = 0xCE00; a < 0xCEB0; a++) w.write(a, {0xFF});
    ASSERT_TRUE(w.run(kRight).ok);
    EXPECT_NE(w.field(kAngle, kRight), 0x10);
}

// State 0x0F: back to the anchor point; there the hand is set up again and
// its loose bit cleared.
TEST(TwoHandedHands, Return) {
    for (uint8_t hand : {kLeft, kRight}) {
        SCOPED_TRACE(int(hand));
        const uint8_t ax = hand == kLeft ? kLeftAnchorX : kRightAnchorX;
        Foe m;
        m.set(kState, 0x0F, hand);
        m.set(kSpeed, 0x28, hand);
        m.set(kReactionRow, 0x04, hand);
        m.set(kLocal30, 0x33, hand);
        m.set(kLocal31, 2, hand);
        m.set(kL38, 0x07, kBody);
        m.at(0x30, ax, hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kState, hand), 0x0F);
        EXPECT_EQ(m.field(kY, hand), 0x2F);
        EXPECT_EQ(m.field(kAngle, hand), 0x00) << "up";
        // On the anchor's line but beside it: still on the way.
        m.at(kAnchorY, uint8_t(ax + 5), hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kState, hand), 0x0F);
        EXPECT_EQ(m.field(kX, hand), ax + 4);
        m.at(kAnchorY, ax, hand);
        ASSERT_TRUE(m.run(hand).ok);
        EXPECT_EQ(m.field(kState, hand), 0x10);
        EXPECT_EQ(m.field(kReactionRow, hand), 0x0D);
        EXPECT_EQ(m.field(kSpeed, hand), 0x14);
        EXPECT_EQ(m.field(kCounter, hand), 0x3C);
        EXPECT_EQ(m.field(kLocal30, hand), 0);
        EXPECT_EQ(m.field(kLocal31, hand), 0);
        EXPECT_EQ(m.field(kAngle, hand), outward(hand));
        EXPECT_EQ(m.flags38(), 0x07 ^ own_bit(hand));
        EXPECT_EQ(m.field(kY, hand), kAnchorY);
        EXPECT_EQ(m.field(kX, hand), ax);
    }
}

// State 0x11: roam until the sibling chooses or is loose; the left hand
// then chooses in the same frame, the right one in the next.
TEST(TwoHandedHands, Rejoin) {
    struct Case {
        uint8_t sibling_state;
        bool joins;
    } cases[] = {{0x0A, true}, {0x0E, true}, {0x11, true}, {0x0F, true}, {0x09, false},
                 {0x0B, false}, {0x0C, false}, {0x0D, false}, {0x10, true}};
    for (uint8_t hand : {kLeft, kRight}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(hand) << " sibling " << int(c.sibling_state));
            Foe m;
            m.set(kState, 0x11, hand);
            m.set(kState, c.sibling_state, sibling(hand));
            m.set(kLocal31, 3, hand);
            m.set(kL38, 0x01, kBody);
            ASSERT_TRUE(m.run(hand).ok);
            const uint8_t want = !c.joins ? 0x11 : hand == kLeft ? 0x0B : 0x0A;
            EXPECT_EQ(m.field(kState, hand), want);
            EXPECT_EQ(m.field(kLocal31, hand), c.joins ? 3 : 2);
            if (want == 0x0B) { EXPECT_EQ(m.field(kParam, hand), 3) << "the token is held"; }
        }
    }
}

}  // namespace
