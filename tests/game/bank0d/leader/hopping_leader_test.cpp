// The hopping leader (id 0x54): the companion it makes, the dormant hop,
// the stun and its link to the companion, the regions, the in-front test,
// the hop aim, the return toward the middle and the pattern choice.
#include "leader.h"

#include <tuple>

namespace {

using namespace leader;

// State 0 makes the companion whatever the sequence step; with no record
// free it waits and tries again.
TEST(HoppingLeader, FirstFrameMakesTheCompanion) {
    for (uint8_t step : {0, 2}) {
        SCOPED_TRACE(int(step));
        Machine m(0x54);
        m.write(kSequenceProgress, {step});
        m.write(kFrameTick, {1});
        m.at(0x48, 0x58);
        m.field(kZ, 0xFC);
        m.field(kLocal31, 4);
        m.write(kEnemyCount, {3});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kCompanion, 2), (std::vector<uint8_t>{1, 0x5F}));
        EXPECT_EQ(m.bytes(kCompanion + kRelated, 2), (std::vector<uint8_t>{0x80, kPage}));
        EXPECT_EQ(m.read(kCompanion + kY), 0x48);
        EXPECT_EQ(m.read(kCompanion + kX), 0x58);
        EXPECT_EQ(m.read(kCompanion + kZ), 0xFC);
        EXPECT_EQ(m.bytes(kRecord + kRelated2, 2), (std::vector<uint8_t>{0x80, 0xD0}));
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kReactionRow), 0x56);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kLocal31), 0);
        EXPECT_EQ(m.field(kLocal30), 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.read(kEnemyCount), 3);
    }
    Machine m(0x54);
    for (uint8_t page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0x80), {1});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.bytes(kRecord + kRelated2, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_TRUE(m.animations().empty());
}

// Before step 2 of the sequence the leader only hops in place and turns
// toward the character every 8 frames; a stun then waits for step 2.
TEST(HoppingLeader, DormantHopsInPlace) {
    for (uint8_t state : {8, 11, 15}) {
        SCOPED_TRACE(int(state));
        Leader m;
        m.write(kSequenceProgress, {1});
        m.field(kState, state);
        m.field(kCounter, 5);
        m.field(kLocal30, 3);
        m.write(kFrameTick, {8});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kZ), 0xFF);
        EXPECT_EQ(m.speed_z(), 0xFF80);
        EXPECT_EQ(m.field(kLocal30), 1);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
        m.write(kFrameTick, {9});
        const uint8_t held = m.field(kAnimCounter);
        const int n = m.frames_until(kEntry, [&] { return m.field(kZ) == 0; }, 40);
        EXPECT_EQ(n, hop_frames() - 1);
        EXPECT_EQ(m.field(kState), state);
        EXPECT_EQ(m.field(kCounter), 5);
        EXPECT_EQ(m.field(kX), 0x50);
        EXPECT_EQ(m.field(kAnimCounter), held);
    }
}

// Blows of type 0x0A and 0x0B (bit 7 aside) stun: health 0x40, 10 frames,
// the hurt look, the companion to its state 3 with collisions off and the
// leader's invincibility. A second stun only restarts the count. The stun
// state runs in the same frame.
TEST(HoppingLeader, Stun) {
    struct Case { uint8_t type, state; bool stuns, fresh; };
    for (const Case& k : {Case{0x0A, 8, true, true}, Case{0x8B, 10, true, true},
                          Case{0x0A, 15, true, false}, Case{0x0C, 8, false, false},
                          Case{0x09, 8, false, false}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.type) << " in " << int(k.state));
        Leader m;
        m.field(kState, k.state);
        m.field(kCounter, 3);
        m.field(kLocal30, 2);
        m.field(kHealth, 0x10);
        m.field(kCollisionResult, k.type);
        m.field(kInvincible, 0x20);
        m.field(kZ, 0xF0);
        m.speed_z(0xFF00);
        m.companion(kState, 9);
        m.companion(kCollisionFlags, 0xDF);
        m.write(kFrameTick, {0});
        m.character(0x60, 0x70);  // to the right: the facing turns to 1 in every case
        ASSERT_TRUE(m.frame(kEntry, kHit).ok);
        EXPECT_EQ(m.field(kLocal30), 1);
        EXPECT_EQ(m.field(kHealth), k.stuns ? 0x40 : 0x10);
        EXPECT_EQ(m.companion(kInvincible), k.stuns ? 0x20 : 0);
        EXPECT_EQ(m.companion(kState), k.fresh ? 3 : 9);
        EXPECT_EQ(m.companion(kCollisionFlags), k.fresh ? 0x5F : 0xDF);
        EXPECT_EQ(m.animations(), (k.fresh ? std::vector<uint8_t>{7, 1} : std::vector<uint8_t>{1}));
        if (k.stuns) {
            EXPECT_EQ(m.field(kState), 15);
            EXPECT_EQ(m.field(kCounter), 9);
        } else {
            EXPECT_NE(m.field(kState), 15);
        }
    }
    // Dormant: stunned all the same, the count waiting for step 2.
    Leader m;
    m.write(kSequenceProgress, {0});
    m.field(kCollisionResult, 0x0B);
    ASSERT_TRUE(m.frame(kEntry, kHit).ok);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.field(kCounter), 10);
    EXPECT_EQ(m.companion(kState), 3);
    EXPECT_EQ(m.field(kZ), 0xFF);
}

TEST(HoppingLeader, OtherStatuses) {
    {
        Leader m;
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry, kFrozen).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
    {
        Leader m;
        m.write(kEnemyCount, {2});
        ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
        EXPECT_EQ(m.field(kEnabled), 0);
        EXPECT_EQ(m.read(kEnemyCount), 2);
        EXPECT_TRUE(m.sounds().empty());
        EXPECT_EQ(m.companion(kEnabled), 1);
    }
    {
        Leader m;
        m.field(kKnockbackAngle, 8);
        m.field(kKnockbackCounter, 4);
        ASSERT_TRUE(m.frame(kEntry, kKnockedBack).ok);
        EXPECT_EQ(m.field(kX), 0x52);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kZ), 0);
    }
}

// States 1-7, imposed by other code, do nothing here.
TEST(HoppingLeader, ImposedStatesIdle) {
    for (uint8_t state = 1; state <= 7; state++) {
        SCOPED_TRACE(int(state));
        Leader m;
        m.field(kState, state);
        const auto before = m.bytes(kRecord, 0x40);
        m.rng(0x1234);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
        EXPECT_EQ(m.rng(), 0x1234);
    }
}

// The end of the stun: the companion back in its state 1 with collisions
// and reaction row 0x40; the leader faces on and returns to state 8.
TEST(HoppingLeader, StunEnds) {
    Leader m;
    m.field(kState, 15);
    m.field(kCounter, 2);
    m.field(kLocal30, 3);
    m.field(kLocal31, 4);
    m.field(kSpeed, 0x50);
    m.companion(kState, 3);
    m.companion(kSubState, 6);
    m.companion(kCollisionFlags, 0x5F);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.companion(kState), 3);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.companion(kCollisionFlags), 0xDF);
    EXPECT_EQ(m.companion(kReactionRow), 0x40);
    EXPECT_EQ(m.companion(kState), 1);
    EXPECT_EQ(m.companion(kSubState), 0);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field(kLocal31), 0);
    EXPECT_EQ(m.field(kReactionRow), 0x56);
}

// A stun while the first frame still waits for a free record: there is no
// companion and the link is 0, so the writes meant for the companion (the
// stun's and those of its end) go nowhere, not into the cartridge's
// registers at 0x0004-0x0025 (cartridge RAM stays enabled). The leader's
// own stun and its end run as with a companion.
TEST(HoppingLeader, StunBeforeTheCompanionIsMade) {
    Machine m(0x54);
    m.write(kSequenceProgress, {2});
    m.write(kFrameTick, {0});
    for (uint8_t page = 0xD0; page <= 0xDF; page++)
        if (page != kPage) m.write(uint16_t(page << 8 | 0x80), {1});
    m.write(0x0000, {0x0A});
    m.write(0xA000, {0x5A});
    m.field(kLocal30, 2);
    m.field(kHealth, 0x10);
    m.field(kCollisionResult, 0x0A);
    const auto ram_on = [&m] { return m.translated()->ram_enabled && m.interpreted()->ram_enabled; };
    ASSERT_TRUE(ram_on());
    ASSERT_TRUE(m.frame(kEntry, kHit).ok);
    EXPECT_TRUE(ram_on());
    EXPECT_EQ(m.read(0xA000), 0x5A);
    EXPECT_EQ(m.field(kState), 15);
    EXPECT_EQ(m.field(kHealth), 0x40);
    EXPECT_EQ(m.field(kCounter), 9) << "the stun state ran in the same frame";
    EXPECT_EQ(m.bytes(kRecord + kRelated2, 2), (std::vector<uint8_t>{0, 0}));
    m.write(0x0000, {0x0A});  // each site on its own
    for (int n = 0; n < 9; n++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_TRUE(ram_on());
    EXPECT_EQ(m.field(kState), 8) << "the stun's end";
    EXPECT_EQ(m.field(kReactionRow), 0x56);
    EXPECT_EQ(m.read(0xA000), 0x5A);
}

// State 8 by the region of the position: the middle box y 0x20-0x55, x
// 0x30-0x6F (0xFF), edges 2-5, bands 0/1 and 6/7.
TEST(HoppingLeader, Regions) {
    const std::tuple<uint8_t, uint8_t, uint8_t> cases[] = {
        {0x20, 0x30, 0xFF}, {0x55, 0x6F, 0xFF}, {0x40, 0x50, 0xFF},
        {0x1F, 0x4F, 0}, {0x1F, 0x50, 1}, {0x00, 0xFF, 1},
        {0x38, 0x2F, 2}, {0x20, 0x70, 3}, {0x39, 0x2F, 4}, {0x55, 0x70, 5},
        {0x56, 0x30, 6}, {0x56, 0x6F, 7}, {0xFF, 0x00, 6}, {0x38, 0xFF, 3},
    };
    for (const auto& [y, x, code] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(y) << "," << int(x));
        Leader m;
        m.at(y, x);
        m.character(uint8_t(y + 0x60), uint8_t(x + 0x60));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kLocal32), code);
        EXPECT_EQ(m.field(kState), code == 0xFF ? 9 : 13);
        EXPECT_EQ(m.field(kAnimCounter), 0x6F);
    }
}

// In front: within 9 pixels on an axis, closer than 0x1C, and the angle to
// the character within 4 steps of the facing as plain numbers.
TEST(HoppingLeader, InFront) {
    struct Case { uint8_t facing, y, x; bool front; };
    const Case cases[] = {
        {1, 0x40, 0x60, true},    // straight right
        {1, 0x40, 0x6B, true},    // 0x1B away
        {1, 0x40, 0x6C, false},   // 0x1C away
        {1, 0x4C, 0x5C, false},   // near, but 12 off on both axes
        {1, 0x49, 0x5F, true},    // 9 off the row
        {1, 0x4A, 0x5A, false},   // 10 off both
        {3, 0x40, 0x60, false},   // behind
        {0, 0x30, 0x54, true},    // up, a little right
        {0, 0x30, 0x00, false},   // up, a little left: angle 31 against 0
        {2, 0x48, 0x4C, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.facing) << " " << std::hex << int(k.y) << "," << int(k.x));
        Leader m;
        m.at(0x40, 0x50);
        m.field(kLocal30, k.facing);
        m.character(k.y, k.x);
        if (k.x == 0) {
            for (uint8_t x = 0x4F; x > 0x47 && m.angle_to_character() != 31; x--) m.character(k.y, x);
            ASSERT_EQ(m.angle_to_character(), 31);
        }
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), k.front ? 11 : 9);
    }
}

// The facing follows the character every 8 frames, not during patterns
// 1-4; pattern 0 and the other states turn.
TEST(HoppingLeader, Facing) {
    struct Case { uint8_t state, mode, tick; bool turns; };
    for (const Case& k : {Case{15, 0, 0x10, true}, Case{15, 0, 0x11, false}, Case{12, 1, 0x08, true},
                          Case{12, 2, 0x08, false}, Case{12, 5, 0x08, false}, Case{10, 3, 0x00, true}}) {
        SCOPED_TRACE(testing::Message() << int(k.state) << " mode " << int(k.mode) << " tick " << int(k.tick));
        Leader m;
        m.field(kState, k.state);
        m.field(kLocal31, k.mode);
        m.field(kParam, uint8_t(k.mode ? k.mode - 1 : 0));
        m.field(kSubState, 1);
        m.field(kCounter, 0x20);
        m.write(kFrameTick, {k.tick});
        m.character(0x70, 0x50);  // straight down
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kLocal30), k.turns ? 2 : 1);
        EXPECT_EQ(m.animations(), k.turns ? std::vector<uint8_t>{2} : std::vector<uint8_t>{});
    }
}

// State 9 aims and state 10 hops: from afar at the player, near 8 steps to
// either side of the character, unreduced; one hop, moving in every frame
// up to and with the landing one.
TEST(HoppingLeader, HopAimAndHop) {
    struct Case { uint8_t cy, cx; bool low_bit; uint8_t angle; };
    for (const Case& k : {Case{0x40, 0x70, false, 0x08}, Case{0x30, 0x50, false, 0x08},
                          Case{0x30, 0x50, true, 0xF8}, Case{0x50, 0x50, true, 0x08},
                          Case{0x50, 0x4F, false, 0x18}, Case{0x40, 0x6F, false, 0x10}}) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.cy) << "," << int(k.cx) << " " << k.low_bit);
        Leader m;
        m.at(0x40, 0x50);
        m.field(kState, 9);
        m.character(k.cy, k.cx);
        m.player(0x40, 0x90);
        const uint8_t to_char = m.angle_to_character();
        const uint16_t seed = Rng::find([&](Rng r) { return bool(r.next() & 1) == k.low_bit; });
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 10);
        if (k.cx == 0x70) {
            EXPECT_EQ(m.field(kAngle), k.angle);
            EXPECT_EQ(m.rng(), seed);
        } else {
            EXPECT_EQ(m.field(kAngle), uint8_t(to_char + (k.low_bit ? -8 : 8)));
            if (k.cx == 0x50 || k.cx == 0x6F) { EXPECT_EQ(m.field(kAngle), k.angle); }
        }
    }
    // The landing frame moves too, at the ordinary hop's speed that the
    // return to state 8 has just set.
    Leader m;
    m.field(kState, 10);
    m.field(kAngle, 8);
    m.field(kSpeed, 0x28);
    m.rng(0x2345);
    int frames = 0;
    uint16_t x = m.word(kRecord + 0x0C);
    while (m.field(kState) == 10 && frames < 60) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        const uint16_t step = uint16_t(m.word(kRecord + 0x0C) - x);
        x = m.word(kRecord + 0x0C);
        frames++;
        if (m.field(kState) == 10) EXPECT_EQ(step, 0x0100) << frames;
        else EXPECT_TRUE(step > 0 && step < 0x0100) << step;
    }
    EXPECT_EQ(frames, hop_frames());
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.rng(), 0x2345);
}

// Outside the box: along the wall when the character stands toward the
// middle, else straight at the middle; the wall hop's landing turns to
// the middle, whose hop ends in state 8.
TEST(HoppingLeader, BackTowardTheMiddle) {
    const uint8_t wall_angles[8] = {0x09, 0x17, 0x0F, 0x11, 0x01, 0x1F, 0x07, 0x19};
    const std::pair<uint8_t, uint8_t> spots[8] = {{0x10, 0x20}, {0x10, 0x80}, {0x30, 0x10}, {0x30, 0x90},
                                                  {0x50, 0x10}, {0x50, 0x90}, {0x60, 0x20}, {0x60, 0x80}};
    for (int r = 0; r < 8; r++) {
        SCOPED_TRACE(r);
        Leader m;
        m.at(spots[r].first, spots[r].second);
        m.character(0x40, 0x50);
        ASSERT_TRUE(m.frame(kEntry).ok);
        ASSERT_EQ(m.field(kLocal32), r);
        ASSERT_EQ(m.field(kState), 13);
        m.field(kSubState, 5);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 14);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kSpeed), 0x2D);
        EXPECT_EQ(m.field(kAngle), wall_angles[r]);
    }
    // The character away from the middle: straight toward it.
    Leader m;
    m.at(0x10, 0x20);
    m.character(0x08, 0x08);
    m.field(kState, 13);
    const uint8_t to_middle = m.angle_to(0x40, 0x50);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kAngle), to_middle);

    // The wall hop: moves in the air, turns to the middle on landing.
    Leader w;
    w.at(0x10, 0x20);
    w.field(kState, 14);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x28);
    std::vector<uint8_t> xs;
    while (w.field(kSubState) == 0 && xs.size() < 60) {
        ASSERT_TRUE(w.frame(kEntry).ok);
        xs.push_back(w.field(kX));
    }
    ASSERT_GT(xs.size(), 2u);
    EXPECT_EQ(xs[xs.size() - 2], uint8_t(0x20 + xs.size() - 1));
    EXPECT_EQ(xs.back(), xs[xs.size() - 2]) << "no move in the landing frame";
    EXPECT_EQ(w.field(kAngle), w.angle_to(0x40, 0x50));
    EXPECT_EQ(w.field(kAnimCounter), uint8_t(0x70 - (xs.size() - 1)));
    const int hop = w.frames_until(kEntry, [&] { return w.field(kState) == 8; }, 60);
    EXPECT_GT(hop, 2);
    EXPECT_EQ(w.field(kSpeed), 0x0F);
}

// The middle point is (0x40, 0x50) exactly: from a diagonal 16 pixels off,
// one pixel either way would swap the major axis and the angle (11 and 21
// from the table's rows).
TEST(HoppingLeader, MiddlePointOnTheDiagonals) {
    for (const auto& [x, angle] : {std::pair<uint8_t, uint8_t>{0x40, 11}, {0x60, 21}}) {
        SCOPED_TRACE(int(x));
        Leader w;  // the wall hop's landing, in place
        w.at(0x30, x);
        w.field(kState, 14);
        w.field(kSpeed, 0);
        ASSERT_GT(w.frames_until(kEntry, [&] { return w.field(kSubState) == 1; }, 60), 0);
        EXPECT_EQ(w.field(kAngle), angle);
        Leader m;  // straight at the middle, the character away from it
        m.at(0x30, x);
        m.field(kState, 13);
        m.character(0x08, 0x08);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kAngle), angle);
    }
}

// A hop in place tests z alone: in the air it falls by the gravity, whatever
// L a caller leaves.
TEST(HoppingLeader, HopInPlaceWhateverL) {
    Leader m;
    m.field(kZ, 0xFE);
    m.speed_z(0xFF00);
    m.sp(kStack);
    m.regs(0, 0, 0, kPage, 0, 0x72, 0x00);
    ASSERT_TRUE(m.call(0x7312).ok);
    EXPECT_EQ(m.field(kZ), 0xFD);
    EXPECT_EQ(m.speed_z(), 0xFF0E);
}

// State 11 draws the pattern: below 0x30 0, below 0x90 1, below 0xE0 2,
// below 0xFF 3, 0xFF 4.
TEST(HoppingLeader, PatternChoice) {
    const std::pair<uint8_t, uint8_t> cases[] = {{0x00, 0}, {0x2F, 0}, {0x30, 1}, {0x8F, 1}, {0x90, 2},
                                                 {0xDF, 2}, {0xE0, 3}, {0xFE, 3}, {0xFF, 4}};
    for (const auto& [v, pattern] : cases) {
        SCOPED_TRACE(int(v));
        Leader m;
        m.field(kState, 11);
        m.field(kSubState, 7);
        const uint16_t seed = Rng::find([&](Rng r) { return r.next() == v; }, 0x4000);
        ASSERT_NE(seed, 0);
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kParam), pattern);
        EXPECT_EQ(m.field(kLocal31), pattern + 1);
    }
}

// Every angle from 0 to 31 against the facing windows: the in-front test
// takes facing x 8 - 4 up to + 4, plain numbers; the facing rounds to the
// nearest of four; the wall run takes the middle's angle - 2 up to + 2.
TEST(HoppingLeader, AngleWindows) {
    for (int a = 0; a < 32; a++) {
        SCOPED_TRACE(a);
        Leader m;
        m.at(0x40, 0x50);
        ASSERT_TRUE(m.near_at_angle(uint8_t(a)));
        const uint8_t cy = m.read(kController + kY), cx = m.read(kController + kX);
        for (uint8_t facing : {0, 1}) {
            Leader f;
            f.at(0x40, 0x50);
            f.field(kLocal30, facing);
            f.character(cy, cx);
            ASSERT_TRUE(f.frame(kEntry).ok);
            EXPECT_EQ(f.field(kState), uint8_t(facing * 8 - a + 4) < 9 ? 11 : 9) << int(facing);
        }
        Leader t;
        t.field(kState, 15);
        t.field(kCounter, 9);
        t.field(kLocal30, 0xFF);
        t.at(0x40, 0x50);
        t.character(cy, cx);
        t.write(kFrameTick, {0});
        ASSERT_TRUE(t.frame(kEntry).ok);
        EXPECT_EQ(t.field(kLocal30), ((a + 4) & 0x18) >> 3);
    }
    // The wall run: from region 0, the middle at angle b.
    Leader probe;
    probe.at(0x10, 0x20);
    const uint8_t b = probe.angle_to(0x40, 0x50);
    for (int d = -4; d <= 4; d++) {
        SCOPED_TRACE(d);
        Leader m;
        m.at(0x10, 0x20);
        m.field(kState, 13);
        m.field(kLocal32, 0);
        ASSERT_TRUE(m.near_at_angle(uint8_t(b + d)));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kSubState), (d >= -2 && d <= 2) ? 0 : 1);
        EXPECT_EQ(m.field(kAngle), (d >= -2 && d <= 2) ? 0x09 : b);
    }
}

} // namespace
