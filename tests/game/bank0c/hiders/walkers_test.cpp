// Ids 0x1A (the walker that is quick sideways) and 0x1B (the charger under a
// liftable cover).
#include "hiders.h"
#include "model.h"

namespace {

using namespace h0c;

constexpr uint16_t kWalker = 0x5734, kCharger = 0x57C9;

void seed(Machine& m, uint16_t s) { m.write(kRng, {uint8_t(s), uint8_t(s >> 8)}); }

// Statuses 1, 2 and 4 leave the record alone; 3 defeats; 5 is one step of
// knock-back with no hazard check after it.
TEST(SidewaysWalker, Statuses) {
    for (uint8_t status : {1, 2, 4}) {
        SCOPED_TRACE(int(status));
        Machine m;
        m.animations(0x1A);
        m.field(kState, 9);
        m.field(kCounter, 0x20);
        m.place(0x50, 0x50);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kWalker, status).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
    Machine m;
    m.field(kState, 9);
    m.write(kEnemyCount, {2});
    ASSERT_TRUE(m.frame(kWalker, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0) << "deleted by the defeat path";

    Machine k;
    k.write(kTileMap + 0x55, {0xFD});  // a hazard under it is not looked at
    k.field(kState, 9);
    k.place(0x50, 0x50);
    k.field(kKnockbackAngle, 0x08);
    k.field(kKnockbackCounter, 0x03);
    ASSERT_TRUE(k.frame(kWalker, 5).ok);
    EXPECT_EQ(k.field(kX), 0x52) << "two pixels along the knock-back angle";
    EXPECT_EQ(k.field(kEnabled), 1);
    EXPECT_EQ(k.field(kState), 9);
}

// The first frame marks it as a lure follower; a walk is drawn from one
// random step, and sideways walks are four times as fast.
TEST(SidewaysWalker, WalksDrawnAtRandom) {
    for (uint16_t s : {0x1234, 0x0001, 0xBEEF, 0x7A5C, 0x4000, 0xFFFF}) {
        SCOPED_TRACE(s);
        Machine m;
        m.animations(0x1A);
        m.place(0x60, 0x60);
        ASSERT_TRUE(m.frame(kWalker).ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kLocal3f) & 0x10, 0x10);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        seed(m, s);
        ASSERT_TRUE(m.frame(kWalker).ok);
        Random r{s};
        uint8_t b, c;
        r.masked(0x18, 0x30, b, c);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), b);
        EXPECT_EQ(m.field(kCounter), 0x30 + c);
        EXPECT_EQ(m.field(kSpeed), (b & 8) ? 0x28 : 0x0A);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kX), 0x60);
        // Eight frames of the walk.
        for (int i = 0; i < 8; i++) ASSERT_TRUE(m.frame(kWalker).ok);
        const int dy = int8_t(m.field(kY) - 0x60), dx = int8_t(m.field(kX) - 0x60);
        const int pixels = (b & 8) ? 8 : 2;
        const int want_y = b == 0x00 ? -pixels : b == 0x10 ? pixels : 0;
        const int want_x = b == 0x08 ? pixels : b == 0x18 ? -pixels : 0;
        EXPECT_EQ(dy, want_y);
        EXPECT_EQ(dx, want_x);
        EXPECT_EQ(m.field(kCounter), 0x30 + c - 8);
    }
}

// A walk ends when its time runs out or a wall stops it; the next frame
// draws a new one.
TEST(SidewaysWalker, WalkEnds) {
    Machine m;
    m.animations(0x1A);
    m.field(kState, 9);
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x28);
    m.field(kCounter, 1);
    m.place(0x50, 0x50);
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kState), 8) << "time over";
    EXPECT_EQ(m.field(kX), 0x50);

    Machine w;
    w.animations(0x1A);
    w.write(kCollisionMap + 0x56, {0x0F});  // the cell to the right
    w.field(kState, 9);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x28);
    w.field(kCounter, 0x30);
    w.place(0x58, 0x5A);
    ASSERT_TRUE(w.frame(kWalker).ok);
    EXPECT_EQ(w.field(kState), 8) << "blocked in its first frame";
    EXPECT_EQ(w.field(kCounter), 0x2F);
}

// While a lure is out it leaves its walk at once and heads for the lure,
// re-aimed once in 16 frames; the frame after the lure it draws a walk.
TEST(SidewaysWalker, FollowsALure) {
    Machine m;
    m.animations(0x1A);
    m.field(kState, 9);
    m.field(kAngle, 0x1C);  // rounded every frame, a tie clockwise
    m.field(kSpeed, 0x28);
    m.field(kCounter, 0x40);
    m.field(kLocal3f, 0x10);
    m.field(kLocal3d, 0x02);
    m.place(0x50, 0x50);
    m.write(kAimFreeze, {0xFF});
    m.write(kAimY, {0x52, 0x90});  // to the right
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kAngle), 0x00) << "no re-aim yet";
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field16(kYFraction), 0x5000 - 0x40);
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kAngle), 0x08) << "re-aimed and rounded";
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.field(kX), 0x51);
    m.write(kAimFreeze, {0});
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kX), 0x51);

    Machine q;  // without the follower bit the lure is ignored
    q.animations(0x1A);
    q.field(kState, 9);
    q.field(kCounter, 0x40);
    q.field(kSpeed, 0x0A);
    q.write(kAimFreeze, {0xFF});
    q.place(0x50, 0x50);
    ASSERT_TRUE(q.frame(kWalker).ok);
    EXPECT_EQ(q.field(kState), 9);
}

// Held: sub_state 0 steps on, 1 and 2 wait, 3 falls and lands in state 8.
TEST(SidewaysWalker, HeldAndDropped) {
    Machine m;
    m.animations(0x1A);
    m.field(kState, 3);
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kSubState), 1);
    m.field(kSubState, 3);
    m.place(0x50, 0x50, 0xFC);
    const int n = m.frames_until(kWalker, [&] { return m.field(kState) == 8; }, 40);
    EXPECT_GT(n, 1);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
}

// States 1, 2, 6 and 7 and the held state's sub-states 1 and 2 leave the
// record alone; state 5 shakes the launched record.
TEST(SidewaysWalker, StillStatesAndLaunch) {
    struct Case { uint8_t state, sub_state; };
    for (const Case& k : {Case{1, 0}, Case{2, 0}, Case{6, 0}, Case{7, 0}, Case{3, 1}, Case{3, 2}}) {
        SCOPED_TRACE(testing::Message() << int(k.state) << "/" << int(k.sub_state));
        Machine m;
        m.animations(0x1A);
        m.field(kState, k.state);
        m.field(kSubState, k.sub_state);
        m.field(kCounter, 0x20);
        m.place(0x50, 0x50);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kWalker).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    }
    Machine l;
    l.animations(0x1A);
    l.field(kState, 5);
    l.field(kCounter2, 3);
    l.place(0x50, 0x50);
    ASSERT_TRUE(l.frame(kWalker).ok);
    EXPECT_EQ(l.field(kCounter2), 2);
    EXPECT_EQ(l.field(kX), 0x52) << "the shake's third offset";
}

// A lure of any non-zero value is followed; between re-aims the way is
// rounded to a main one, with the speed of its axis.
TEST(SidewaysWalker, LureValuesAndRounding) {
    for (uint8_t lure : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(int(lure));
        Machine m;
        m.animations(0x1A);
        m.field(kState, 9);
        m.field(kCounter, 0x40);
        m.field(kLocal3f, 0x10);
        m.field(kLocal3d, 0x10);
        m.place(0x50, 0x50);
        m.write(kAimFreeze, {lure});
        ASSERT_TRUE(m.frame(kWalker).ok);
        EXPECT_EQ(m.field(kState), 4);
    }
    struct Case { uint8_t angle, rounded; };
    for (const Case& k : {Case{0x03, 0x00}, Case{0x04, 0x08}, Case{0x05, 0x08}, Case{0x0B, 0x08}, Case{0x0C, 0x10},
                          Case{0x13, 0x10}, Case{0x1C, 0x00}}) {
        SCOPED_TRACE(int(k.angle));
        Machine m;
        m.animations(0x1A);
        m.field(kState, 4);
        m.field(kLocal3f, 0x10);
        m.field(kLocal3d, 0x10);
        m.field(kAngle, k.angle);
        m.place(0x50, 0x50);
        m.write(kAimFreeze, {0xFF});
        ASSERT_TRUE(m.frame(kWalker).ok);
        EXPECT_EQ(m.field(kAngle), k.rounded);
        EXPECT_EQ(m.field(kSpeed), (k.rounded & 8) ? 0x28 : 0x0A);
    }
}

// A draw writes nothing through the HL the random step leaves (here the
// record's 0x35).
TEST(SidewaysWalker, DrawWritesOnlyItsFields) {
    Machine m;
    m.animations(0x1A);
    m.field(kState, 8);
    m.place(0x50, 0x50);
    seed(m, 0x46E7);
    ASSERT_TRUE(m.frame(kWalker).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(0x35), 0);
}

// --- id 0x1B -------------------------------------------------------------

struct Charger : Machine {
    Charger() {
        animations(0x58);
        animations(0x1B);
        place(0x58, 0x58);
        field(kCollisionFlags, 0x9B);
        field(kRadiusY, {6, 6});
    }
    void character(uint8_t y, uint8_t x) {
        write(kCharacter + kY, {y});
        write(kCharacter + kX, {x});
        write(kPlayerY, {y, x});
    }
};

// The first frame makes the cover on the first free page, linked both ways
// at our place; sub_ids from 2 change the collision type while covered.
TEST(CoveredCharger, MakesItsCover) {
    for (uint8_t sub_id : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        Charger m;
        m.field(kSubId, sub_id);
        m.field(kZ, 0xFE);
        m.write(0xD080, {1});  // page D0 taken
        m.write(kEnemyCount, {4});
        ASSERT_TRUE(m.frame(kCharger).ok);
        EXPECT_EQ(m.at(0xD1, kId), 0x58);
        EXPECT_EQ(m.at(0xD1, kSubId), sub_id);
        EXPECT_EQ(m.at(0xD1, kRelated), 0x80);
        EXPECT_EQ(m.at(0xD1, kRelated + 1), kPage);
        EXPECT_EQ(m.at(0xD1, kY), 0x58);
        EXPECT_EQ(m.at(0xD1, kZ), 0xFE);
        EXPECT_EQ(m.field16(kRelated2), 0xD180);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x23);
        EXPECT_EQ(m.field(kParam), 0x80);
        EXPECT_EQ(m.field(kRadiusY), 3);
        EXPECT_EQ(m.field(kRadiusX), 3);
        EXPECT_EQ(m.field(kCollisionFlags), sub_id >= 2 ? 0x96 : 0x9B);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.read(kEnemyCount), 4) << "the cover is not counted";
    }
    Charger full;
    for (int p = 0xD0; p <= 0xDF; p++) full.write(uint16_t(p << 8 | 0x80), {1});
    ASSERT_TRUE(full.frame(kCharger).ok);
    EXPECT_EQ(full.field(kState), 0) << "no record: again next frame";
}

// Hidden: after the rest and lined up, it rushes unless the way is up or
// blocked; a character's touch rushes at once, also up and during the rest.
TEST(CoveredCharger, RushesWhenLinedUp) {
    struct Case {
        const char* what;
        uint8_t cy, cx, rest, wall, status, result;
        bool rush;
        uint8_t angle;
    };
    const Case cases[] = {
        {"lined up to the right", 0x58, 0x98, 0, 0, 0, 0, true, 0x08},
        {"lined up below", 0x98, 0x5C, 0, 0, 0, 0, true, 0x10},
        {"above: never of its own accord", 0x18, 0x58, 0, 0, 0, 0, false, 0x00},
        {"not lined up", 0x90, 0x90, 0, 0, 0, 0, false, 0x00},
        {"resting", 0x58, 0x98, 2, 0, 0, 0, false, 0x00},
        {"the way is blocked", 0x58, 0x98, 0, 0x56, 0, 0, false, 0x08},
        {"touched from above", 0x18, 0x58, 0, 0, 4, 0x80, true, 0x00},
        {"touched while resting", 0x58, 0x18, 5, 0, 4, 0x80, true, 0x18},
        {"hit by something else", 0x58, 0x98, 0, 0, 4, 0x83, false, 0x00},
        {"12 pixels off the column", 0x98, 0x64, 0, 0, 0, 0, true, 0x10},
        {"13 pixels off the column", 0x98, 0x65, 0, 0, 0, 0, false, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Charger m;
        m.field(kState, 8);
        m.field(kRelated2, {0x80, 0xD1});
        m.field(kCounter2, k.rest);
        m.field(kParam, 0x80);
        m.field(kCollisionResult, k.result);
        if (k.wall) m.write(uint16_t(kCollisionMap + k.wall), {0x10});
        m.character(k.cy, k.cx);
        ASSERT_TRUE(m.frame(kCharger, k.status).ok);
        EXPECT_EQ(m.field(kState), k.rush ? 9 : 8);
        EXPECT_EQ(m.field(kAngle), k.angle);
        if (k.rush) {
            EXPECT_EQ(m.field(kCounter), 0x38);
            EXPECT_EQ(m.field(kParam), 0x81);
            EXPECT_EQ(m.field(kDrawFlags), 0xC3);
        } else {
            EXPECT_EQ(m.field(kParam), 0x80);
        }
        if (k.status == 0 && k.rest) { EXPECT_EQ(m.field(kCounter2), k.rest - 1); }
    }
}

// States 1, 2, 4, 6 and 7 do nothing; held, the first frame steps the
// sub-state and sub-states 1 and 2 wait. A character's touch rushes only
// from hiding: in these states it changes nothing.
TEST(CoveredCharger, IdleAndHeldStates) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        for (uint8_t sub_state : {0, 1, 2}) {
            for (bool touched : {false, true}) {
                if (state != 3 && sub_state) continue;
                SCOPED_TRACE(testing::Message() << int(state) << " " << int(sub_state) << " " << touched);
                Charger m;
                m.field(kState, state);
                m.field(kSubState, sub_state);
                m.field(kRelated2, {0x80, 0xD1});
                m.field(kCounter, 9);
                m.field(kCounter2, 5);  // a hiding frame would count it
                if (touched) m.field(kCollisionResult, 0x80);
                std::vector<uint8_t> want = m.bytes(kRecord, 0x40);
                if (state == 3 && sub_state == 0) want[kSubState] = 1;
                ASSERT_TRUE(m.frame(kCharger, touched ? 4 : 0).ok);
                EXPECT_EQ(m.bytes(kRecord, 0x40), want);
            }
        }
    }
}

// A rush ends after its time or at a wall with a 30-frame rest; a cover
// gone exposes the record wherever it is, and it wanders in eight ways.
TEST(CoveredCharger, RushEndsAndExposure) {
    Charger t;  // the rush's time runs out
    t.field(kState, 9);
    t.field(kRelated2, {0x80, 0xD1});
    t.field(kAngle, 0x10);
    t.field(kSpeed, 0x23);
    t.field(kCounter, 1);
    ASSERT_TRUE(t.frame(kCharger).ok);
    EXPECT_EQ(t.field(kState), 8);
    EXPECT_EQ(t.field(kCounter2), 0x1E);
    EXPECT_EQ(t.field(kY), 0x58) << "no move in the last frame";

    Charger m;
    m.field(kState, 9);
    m.field(kRelated2, {0x80, 0xD1});
    m.field(kAngle, 0x08);
    m.field(kSpeed, 0x23);
    m.field(kCounter, 0x38);
    m.field(kParam, 0x81);
    m.field(kDrawFlags, 0xC3);
    m.write(kCollisionMap + 0x56, {0x0F});
    m.place(0x58, 0x58);
    ASSERT_TRUE(m.frame(kCharger).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCounter2), 0x1E);
    EXPECT_EQ(m.field(kParam), 0x80);
    EXPECT_EQ(m.field(kDrawFlags), 0x43);

    // Walled in all round: no axis moves, the same end.
    Charger b;
    b.field(kState, 9);
    b.field(kRelated2, {0x80, 0xD1});
    b.field(kAngle, 0x0C);
    b.field(kSpeed, 0x23);
    b.field(kCounter, 0x38);
    b.field(kParam, 0x81);
    b.field(kDrawFlags, 0xC3);
    for (uint8_t cell : {0x44, 0x45, 0x46, 0x54, 0x56, 0x64, 0x65, 0x66}) b.write(uint16_t(kCollisionMap + cell), {0x0F});
    b.place(0x58, 0x58);
    ASSERT_TRUE(b.frame(kCharger).ok);
    EXPECT_EQ(b.field(kY), 0x58);
    EXPECT_EQ(b.field(kX), 0x58);
    EXPECT_EQ(b.field(kState), 8);
    EXPECT_EQ(b.field(kCounter2), 0x1E);
    EXPECT_EQ(b.field(kParam), 0x80);
    EXPECT_EQ(b.field(kDrawFlags), 0x43);

    m.field(kState, 9);
    m.field(kCollisionFlags, 0x96);
    m.field(kRadiusY, {3, 3});
    m.field(kRelated2 + 1, 0);  // lifted off: the page byte alone counts
    ASSERT_TRUE(m.frame(kCharger).ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kCollisionFlags), 0x9B);
    EXPECT_EQ(m.field(kRadiusY), 6);
    EXPECT_EQ(m.field(kRadiusX), 6);
    EXPECT_EQ(m.field(kDrawFlags), 0xC3);
    // 60 frames standing; the first leg is drawn in the first frame of 11.
    const int stood = m.frames_until(kCharger, [&] { return m.field(kState) == 11; }, 100);
    EXPECT_EQ(stood, 0x3C);
    EXPECT_EQ(m.field(kCounter), 1);
    m.write(kRng, {0x0A, 0x01});
    ASSERT_TRUE(m.frame(kCharger).ok);
    Random r{0x010A};
    EXPECT_EQ(m.field(kAngle), r.step() & 0x1C);
    EXPECT_EQ(m.field(kCounter), 0x28);
    EXPECT_EQ(m.field(kState), 11);
}

// Statuses 1 and 2 leave it alone (a knock-back is set up), 3 defeats, 5
// is a knock-back step; a hazard under it takes the frame.
TEST(CoveredCharger, StatusesAndHazard) {
    for (uint8_t status : {1, 2, 3, 5}) {
        SCOPED_TRACE(int(status));
        Charger m;
        m.field(kState, 8);
        m.field(kRelated2, {0x80, 0xD1});
        m.field(kKnockbackAngle, 0x18);
        m.field(kKnockbackCounter, 4);
        m.write(kEnemyCount, {4});
        std::vector<uint8_t> want = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kCharger, status).ok);
        if (status == 3) {
            EXPECT_EQ(m.field(kEnabled), 0);
            continue;
        }
        if (status == 5) want[kX] = 0x56;  // the runner counts the knock-back
        const std::vector<uint8_t> got = m.bytes(kRecord, 0x40);
        for (int i = 0; i < 0x40; i++) EXPECT_EQ(got[i], want[i]) << "byte " << i;
    }
    Charger h;
    h.field(kState, 8);
    h.field(kRelated2, {0x80, 0xD1});
    h.write(uint16_t(kTileMap + 0x55), {0xF3});  // a sinking tile
    ASSERT_TRUE(h.frame(kCharger).ok);
    EXPECT_EQ(h.field(kLocal3f) & 0x07, 0x02);
    EXPECT_EQ(h.field(kCounter), 0x3C - 1);
}

// Held: the landing ends in hiding, back in the collision pass.
TEST(CoveredCharger, HeldLanding) {
    Charger m;
    m.field(kState, 3);
    m.field(kSubState, 3);
    m.field(kRelated2, {0x80, 0xD1});
    m.field(kCollisionFlags, 0x1B);
    m.place(0x58, 0x58, 0xFC);
    const int n = m.frames_until(kCharger, [&] { return m.field(kState) == 8; }, 40);
    EXPECT_GT(n, 1);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0x9B);
}

// The cover lifted while hiding exposes it at once, lined up or not; with
// the cover on, a page that shares no bit with the push-tile probe's row
// (y + 5) still counts as there.
TEST(CoveredCharger, ExposedFromHiding) {
    Charger m;
    m.field(kState, 8);
    m.field(kRelated2, {0x80, 0x00});
    m.field(kRadiusY, {3, 3});
    m.character(0x58, 0x98);
    ASSERT_TRUE(m.frame(kCharger).ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kParam), 0x00);
    EXPECT_EQ(m.field(kRadiusY), 6);

    Charger c;
    c.place(0x25, 0x58);
    c.field(kState, 8);
    c.field(kRelated2, {0x80, 0xD1});
    c.field(kCounter2, 3);
    ASSERT_TRUE(c.frame(kCharger).ok);
    EXPECT_EQ(c.field(kState), 8);
    EXPECT_EQ(c.field(kCounter2), 2);
}

// A rush in the open moves and ticks; a wander leg moves, ticks and keeps
// its way.
TEST(CoveredCharger, RushAndWanderFrames) {
    Charger r;
    r.field(kState, 9);
    r.field(kRelated2, {0x80, 0xD1});
    r.field(kAngle, 0x08);
    r.field(kSpeed, 0x23);
    r.field(kCounter, 0x38);
    r.field(kAnimCounter, 5);
    ASSERT_TRUE(r.frame(kCharger).ok);
    EXPECT_EQ(r.field(kState), 9);
    EXPECT_EQ(r.field(kCounter), 0x37);
    EXPECT_GT(r.field16(kXFraction), 0x5800);
    EXPECT_EQ(r.field(kAnimCounter), 4);

    Charger w;
    w.field(kState, 11);
    w.field(kAngle, 0x08);
    w.field(kSpeed, 0x14);
    w.field(kCounter, 5);
    w.field(kAnimCounter, 5);
    ASSERT_TRUE(w.frame(kCharger).ok);
    EXPECT_EQ(w.field(kState), 11);
    EXPECT_EQ(w.field(kCounter), 4);
    EXPECT_EQ(w.field(kAngle), 0x08);
    EXPECT_EQ(w.field16(kXFraction), 0x5880);
    EXPECT_EQ(w.field(kAnimCounter), 4);
}

} // namespace
