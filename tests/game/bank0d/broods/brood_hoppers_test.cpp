// The brood hoppers (id 0x46): the statuses and the maker's count, the hop
// out of the maker, and the loops of the four kinds.
#include "broods.h"

namespace {

using namespace brood;

constexpr uint16_t kEntry = 0x6D8A;
constexpr uint8_t kAnim = 0xC0;   // more frames than any scenario runs

// A seed whose next draw masked by `mask` gives `value`; from 0x1234, as
// the small states repeat themselves.
uint16_t seed_for(uint8_t mask, uint8_t value) {
    return Rng::find([&](Rng r) { return (r.next() & mask) == value; }, 0x1234);
}

struct Hopper : Machine {
    Hopper(uint8_t kind, uint8_t state) : Machine(0x46, kind) {
        maker(0x7B, 0, 3);
        field(kState, state);
        field(kAnimCounter, kAnim);
        field(kCollisionFlags, 0xC6);
    }
};

// Defeat counts the maker down and leaves the kind's defeat object; the
// frozen record does nothing at all.
TEST(BroodHopper, DefeatAndFreeze) {
    for (uint8_t kind : {0, 1, 2, 3}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        Hopper m(kind, 11);
        m.watch("func_27c2");
        m.watch("func_27ca");
        ASSERT_TRUE(m.frame(kEntry, kDefeated).ok);
        EXPECT_EQ(m.maker(kLocal32), 2);
        EXPECT_EQ(m.calls_of("func_27c2").size(), kind == 1 ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_27ca").size(), kind == 1 ? 0u : 1u);
    }
    Hopper m(2, 12);
    m.field(kCollisionResult, 0x80);
    m.field(kCounter, 5);
    const auto before = m.bytes(kRecord, 0x40);
    ASSERT_TRUE(m.frame(kEntry, kFrozen).ok);
    EXPECT_EQ(m.bytes(kRecord, 0x40), before);
    EXPECT_EQ(m.maker(kLocal32), 3);
}

// The imposed states other than 5 do nothing of this id's own.
TEST(BroodHopper, ImposedStatesIdle) {
    for (uint8_t state : {1, 2, 3, 4, 6, 7}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Hopper m(1, state);
        m.field(kCounter, 1);
        m.field(kCounter2, 1);
        m.field(kSpeed, 0x28);
        m.speed_z(0xFF00);
        const auto before = m.bytes(0xC000, 0x2000);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    }
}

// A hit or knock-back moves nothing; only the rider touched by the
// controlled character (result exactly 0x80) starts riding, that frame.
TEST(BroodHopper, HitRunsTheStateOrStartsRiding) {
    const struct {
        uint8_t kind, result, status, state_after, counter_after;
    } cases[] = {
        {2, 0x80, kHit, 13, 0x5F},
        {2, 0x80, kKnockedBack, 13, 0x5F},
        {2, 0x81, kHit, 12, 0x5F},
        {2, 0x00, kHit, 12, 0x5F},
        {0, 0x80, kHit, 12, 0x5F},
        {1, 0x80, kKnockedBack, 13, 0x5F},  // kind 1's own state 13 is a wait
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " result " << int(c.result)
                                        << " status " << int(c.status));
        Hopper m(c.kind, c.kind == 1 ? 13 : 12);
        m.controller(0x44, 0x66, 0x08);
        m.field(kCollisionResult, c.result);
        m.field(kCounter, 0x60);
        ASSERT_TRUE(m.frame(kEntry, c.status).ok);
        EXPECT_EQ(m.field(kState), c.state_after);
        EXPECT_EQ(m.field(kCounter), c.counter_after);
        const bool riding = c.kind == 2 && c.state_after == 13;
        EXPECT_EQ(m.field(kY), riding ? 0x44 : 0x60);
        EXPECT_EQ(m.field(kX), riding ? 0x66 : 0x50);
        EXPECT_EQ(m.field(kKnockbackCounter), 0);
    }
}

TEST(BroodHopper, FirstFrameAndHopOut) {
    for (uint8_t kind : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        Hopper m(kind, 0);
        m.field(Field(0x25), 0x33);
        m.write(0xD246, {0x5A});  // the page's other record, at the dispatch's E
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(0xD246), 0x5A);
        EXPECT_EQ(m.field(kSubId), kind);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0xDA);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.field(Field(0x25)), kind == 2 ? 0x31 : 0x33);
    }
    // The hop out: a random angle, 0x1E, and the fall starts the same frame.
    Hopper m(1, 8);
    const uint16_t seed = seed_for(0x1F, 8);
    m.rng(seed);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.speed_z(), 0xFF0E);
    EXPECT_EQ(m.field(kZ), 0xFF);
    const int air = air_frames(0xFF00, 0x0E);
    m.field(kCounter, 0x33);
    std::vector<uint8_t> before, last = m.bytes(0xC000, 0x2000);
    EXPECT_EQ(m.frames_until(kEntry, [&] {
        before = last;
        last = m.bytes(0xC000, 0x2000);
        return m.field(kState) == 10;
    }, 100), air - 1);
    EXPECT_EQ(m.field(kZ), 0);
    // Of all work RAM the landing frame changes the height and the state only.
    before[kRecord - 0xC000 + kState] = 10;
    before[kRecord - 0xC000 + kZFraction] = 0;
    before[kRecord - 0xC000 + kZ] = 0;
    EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
    // The landing frame only lands: no tick, nothing of state 10 yet.
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.field(kCounter), 0x33);
    EXPECT_EQ(m.field(kAnimCounter), kAnim);
    // Moved three quarters of a pixel a frame in every frame but the landing.
    EXPECT_EQ(m.field(kX), 0x50 + (3 * (air - 1)) / 4);
}

// Kinds 0 and 2: a hop at the player, a pause of 1 or 48 frames, again.
TEST(BroodHopper, HopAndPause) {
    for (uint8_t kind : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        Hopper m(kind, 10);
        m.player(0x60, 0x90);
        m.field(kDrawFlags, 0x82);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kSpeed), 0x28);
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_EQ(m.speed_z(), 0xFE80);
    }
    const uint8_t pauses[8] = {0x01, 0x01, 0x01, 0x30, 0x30, 0x30, 0x30, 0x30};
    for (uint8_t pick = 0; pick < 8; pick++) {
        const uint8_t pause = pauses[pick];
        SCOPED_TRACE(testing::Message() << "pick " << int(pick));
        Hopper h(pick & 1 ? 2 : 0, 11);
        h.speed_z(0xFE80);
        h.field(kSpeed, 0x28);
        h.field(kAngle, 8);
        h.rng(seed_for(7, uint8_t(pick)));
        const int air = air_frames(0xFE80, 0x0C);
        EXPECT_EQ(h.frames_until(kEntry, [&] { return h.field(kState) == 12; }, 100), air);
        EXPECT_EQ(h.field(kCounter), pause);
        EXPECT_EQ(h.field(kDrawFlags), 0x82);
        EXPECT_EQ(h.field(kX), 0x50 + air - 1);
        EXPECT_EQ(h.field(kAnimCounter), kAnim - air);
    }
    // The pause's last frame hops again, keeping the speed.
    for (uint8_t kind : {0, 2}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        Hopper p(kind, 12);
        p.player(0x20, 0x50);
        p.field(kCounter, 2);
        p.field(kSpeed, 0x11);
        ASSERT_TRUE(p.frame(kEntry).ok);
        EXPECT_EQ(p.field(kState), 12);
        EXPECT_EQ(p.field(kCounter), 1);
        EXPECT_EQ(p.field(kAnimCounter), kAnim - 1);
        ASSERT_TRUE(p.frame(kEntry).ok);
        EXPECT_EQ(p.field(kAnimCounter), kAnim - 2);
        EXPECT_EQ(p.field(kState), 11);
        EXPECT_EQ(p.field(kDrawFlags), 0xC1);
        EXPECT_EQ(p.speed_z(), 0xFE80);
        EXPECT_EQ(p.field(kAngle), 0);
        EXPECT_EQ(p.field(kSpeed), 0x11);
    }
}

// In the air a hop turns back off a wall instead of passing it.
TEST(BroodHopper, HopBouncesOffWalls) {
    Hopper m(0, 11);
    m.speed_z(0xFE80);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 8);
    for (uint8_t row = 0; row < 0xB0; row += 0x10) m.wall(uint8_t(row | 0x06));
    int max_x = 0;
    m.frames_until(kEntry, [&] { max_x = std::max<int>(max_x, m.field(kX)); return m.field(kState) == 12; }, 100);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_LT(max_x, 0x60);
}

// Kind 1: wander 60 frames, then walk to where the player was and wait.
TEST(BroodHopper, WalkerWandersThenTargets) {
    Hopper m(1, 10);
    m.rng(seed_for(0x1F, 0x10));
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kSpeed), 0x1E);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kAnimCounter), kAnim - 1);
    m.player(0x60, 0x70);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 12; }, 100), 60);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.field(kLocal30), 0x60);
    EXPECT_EQ(m.field(kLocal31), 0x70);
    EXPECT_EQ(m.field(kY), 0x60 + 59 * 3 / 4);

    // At the target exactly: a wait from the table.
    const uint8_t waits[16] = {0x01, 0x01, 0x14, 0x14, 0x14, 0x14, 0x14, 0x3C,
                               0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x5A, 0x5A, 0x5A};
    for (uint8_t pick = 0; pick < 16; pick++) {
        SCOPED_TRACE(testing::Message() << "pick " << int(pick));
        Hopper w(1, 12);
        w.field(kLocal30, 0x60);
        w.field(kLocal31, 0x50);
        w.rng(seed_for(0x0F, pick));
        ASSERT_TRUE(w.frame(kEntry).ok);
        EXPECT_EQ(w.field(kState), 13);
        EXPECT_EQ(w.field(kCounter), waits[pick]);
        EXPECT_EQ(w.field(kAnimCounter), kAnim - 1);
    }
    // Equal on one axis only is not there yet.
    for (const auto& [ty, tx] : {std::pair{0x60, 0x58}, std::pair{0x68, 0x50}}) {
        SCOPED_TRACE(testing::Message() << "target " << ty << "," << tx);
        Hopper w(1, 12);
        w.field(kSpeed, 0x28);
        w.field(kCounter, 8);
        w.field(kLocal30, uint8_t(ty));
        w.field(kLocal31, uint8_t(tx));
        ASSERT_TRUE(w.frame(kEntry).ok);
        EXPECT_EQ(w.field(kState), 12);
        EXPECT_EQ(w.field(kCounter), 8);
        EXPECT_EQ(w.field(kAngle), ty == 0x60 ? 8 : 16);
    }
    // The wait's end looks for the player again.
    Hopper w(1, 13);
    w.field(kCounter, 1);
    w.player(0x30, 0x31);
    ASSERT_TRUE(w.frame(kEntry).ok);
    EXPECT_EQ(w.field(kState), 12);
    EXPECT_EQ(w.field(kCounter), 8);
    EXPECT_EQ(w.field(kLocal30), 0x30);
    EXPECT_EQ(w.field(kLocal31), 0x31);
}

// Eight frames without moving and it re-targets; moving, it never does.
TEST(BroodHopper, WalkerStuckRetargets) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        Hopper m(1, 12);
        m.field(kSpeed, 0x1E);
        m.field(kCounter, 8);
        m.field(kLocal30, 0x60);
        m.field(kLocal31, 0xA0);
        m.player(0x20, 0x21);
        if (blocked) {
            for (uint8_t row = 0; row < 0xB0; row += 0x10) m.wall(uint8_t(row | 0x06));
            // Up to the wall, then eight frames in place, then the new target.
            std::vector<uint8_t> xs;
            const int n = m.frames_until(kEntry, [&] { xs.push_back(m.field(kX)); return m.field(kLocal31) == 0x21; }, 60);
            ASSERT_GT(n, 9);
            EXPECT_EQ(m.field(kLocal30), 0x20);
            EXPECT_EQ(m.field(kState), 12);
            EXPECT_EQ(m.field(kCounter), 8);
            EXPECT_EQ(m.field(kAngle), 8);
            EXPECT_LT(m.field(kX), 0x60);
            // The frame that reached the wall moved; the eight after it did not.
            const std::vector<uint8_t> still(9, xs.back());
            EXPECT_EQ(std::vector<uint8_t>(xs.end() - 9, xs.end()), still);
            EXPECT_NE(xs[xs.size() - 10], xs.back());
        } else {
            for (int n = 0; n < 20; n++) ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.field(kAngle), 8);
            EXPECT_EQ(m.field(kCounter), 8);
            EXPECT_EQ(m.field(kLocal31), 0xA0);
            EXPECT_EQ(m.field(kX), 0x50 + 20 * 3 / 4);
        }
    }
}

// Riding: the count goes down by one a frame, three with a new press (each
// step tested), and the jump off goes against the character's motion.
TEST(BroodHopper, RiderHoldsThenJumpsOff) {
    const struct {
        uint8_t counter;
        bool pressed;
        int frames;
    } cases[] = {
        {1, false, 1}, {5, false, 5}, {3, true, 1}, {2, true, 1}, {4, true, 2}, {6, true, 2}, {7, true, 3},
    };
    // Away from where the character goes: its angle turned half round.
    for (const auto& [angle, away] : {std::pair{0x04, 0x14}, std::pair{0x18, 0x08}, std::pair{0x1F, 0x0F}}) {
        SCOPED_TRACE(testing::Message() << "character angle " << angle);
        Hopper m(2, 13);
        m.controller(0x48, 0x58, uint8_t(angle));
        m.field(kCounter, 1);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), away);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << (c.pressed ? " pressed" : ""));
        Hopper m(2, 13);
        m.controller(0x48, 0x58, 0x04);
        m.field(kCounter, c.counter);
        m.write(kPressed, {uint8_t(c.pressed ? 0x01 : 0x00)});
        m.field(kDrawFlags, 0x82);
        EXPECT_EQ(m.frames_until(kEntry, [&] {
            if (m.field(kState) == 13) {
                EXPECT_EQ(m.field(kDrawFlags), 0x82);
                EXPECT_TRUE(m.sounds().empty());
            }
            return m.field(kState) != 13;
        }, 20), c.frames);
        EXPECT_EQ(m.field(kState), 14);
        EXPECT_EQ(m.field(kY), 0x48);
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kAngle), 0x14);
        EXPECT_EQ(m.speed_z(), 0xFF20);
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.field(kAnimCounter), kAnim - c.frames);
    }
    // A character standing still: a random direction.
    Hopper m(2, 13);
    m.controller(0x48, 0x58, 0x88);
    m.field(kCounter, 1);
    m.rng(seed_for(0x1F, 0x0B));
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kAngle), 0x0B);
}

// The rider blocks the character's turning on odd frames.
TEST(BroodHopper, RiderLocksDirectionOnOddFrames) {
    for (uint8_t tick : {0x10, 0x11, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "tick " << int(tick));
        Hopper m(2, 13);
        m.field(kCounter, 9);
        m.write(kFrameTick, {tick});
        m.write(kDirectionLock, {0x01});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kDirectionLock), (tick & 1) ? 0x21 : 0x01);
        EXPECT_EQ(m.field(kCounter), 8);
    }
}

// The jump off lands in a hop, back in the collision pass.
TEST(BroodHopper, JumpOffLandsInAHop) {
    Hopper m(2, 14);
    m.field(kCollisionFlags, 0x46);
    m.speed_z(0xFF20);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 0x18);
    const int air = air_frames(0xFF20, 0x0E);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) != 14; }, 100), air);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kCollisionFlags), 0xC6);
    EXPECT_EQ(m.field(kX), 0x50 - (air - 1));
    EXPECT_EQ(m.field(kAnimCounter), kAnim - 1);
}

// Kind 3 aims four angles off the player, wrapping, and runs 90 frames.
TEST(BroodHopper, SlantRunner) {
    const struct {
        uint8_t py, px, pick, angle;
    } cases[] = {
        {0x20, 0x50, 0, 0x04}, {0x20, 0x50, 1, 0x1C}, {0x60, 0x10, 0, 0x1C}, {0x60, 0x10, 1, 0x14},
        {0x20, 0x38, 0, 0x03}, {0x20, 0x38, 1, 0x1B},   // 31 + 4 wraps to 3
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "player " << int(c.py) << "," << int(c.px) << " pick " << int(c.pick));
        Hopper m(3, 10);
        m.player(c.py, c.px);
        m.rng(seed_for(1, c.pick));
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field(kCounter), 0x5A);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kAnimCounter), kAnim - 1);
    }
    Hopper m(3, 12);
    m.field(kSpeed, 0x28);
    m.field(kAngle, 0x10);
    m.field(kCounter, 0x5A);
    auto rest = [](std::vector<uint8_t> r) {  // beside the run's own fields
        for (int f : {0x04, 0x06, 0x0A, 0x0B, 0x0C, 0x0D, 0x20}) r[f] = 0;
        return r;
    };
    const auto kept = rest(m.bytes(kRecord, 0x40));
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 11; }, 200), 90);
    EXPECT_EQ(rest(m.bytes(kRecord, 0x40)), kept);
    EXPECT_EQ(m.field(kY), 0x60 + 89);
    EXPECT_EQ(m.field(kAnimCounter), kAnim - 90);
    // Aimed again in the next frame.
    m.player(0x60 + 89, 0xC0);
    m.rng(seed_for(1, 1));
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 0x5A);
    EXPECT_EQ(m.field(kAngle), 0x04);
    // Off a wall below it turns back up.
    Hopper w(3, 12);
    w.field(kSpeed, 0x28);
    w.field(kAngle, 0x10);
    w.field(kCounter, 0x5A);
    for (uint8_t col = 0; col < 0x10; col++) w.wall(uint8_t(0x70 | col));
    for (int n = 0; n < 20; n++) ASSERT_TRUE(w.frame(kEntry).ok);
    EXPECT_EQ(w.field(kAngle), 0x00);
    EXPECT_LT(w.field(kY), 0x70);
}

// Thrown away: the flight, then gone without a defeat object; the maker's
// count goes down once.
TEST(BroodHopper, ThrownAwayIsDeleted) {
    Hopper m(0, 5);
    m.watch("func_27ca");
    m.field(kCounter2, 2);
    m.field(kSpeed, 5);
    m.speed_z(0xFE00);
    int n = m.frames_until(kEntry, [&] { return m.deleted(); }, 200);
    EXPECT_GT(n, 2);
    EXPECT_EQ(m.maker(kLocal32), 2);
    EXPECT_TRUE(m.calls_of("func_27ca").empty());
}

// From state 10 on a kind without a row of the kind jump runs nothing:
// work RAM stays as it was. RST 00 drops bit 7 of the index, so 0x80-0x83
// are kinds 0-3 to it and run as those.
TEST(BroodHopper, KindPastItsJumpRunsNothing) {
    for (uint8_t kind : {4, 5, 0x7F, 0x84, 0xFF}) {
        for (uint8_t state : {10, 11, 12, 13}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " state " << int(state));
            Hopper m(kind, state);
            const auto ram = m.bytes(0xC000, 0x2000);
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
    for (uint8_t kind : {0x80, 0x81, 0x82, 0x83}) {
        SCOPED_TRACE(testing::Message() << "kind " << int(kind));
        Hopper high(kind, 11), low(kind & 0x7F, 11);
        const auto before = low.bytes(0xC000, 0x2000);
        ASSERT_TRUE(high.frame(kEntry).ok);
        ASSERT_TRUE(low.frame(kEntry).ok);
        auto ram = high.bytes(0xC000, 0x2000);
        ram[kRecord + kSubId - 0xC000] = uint8_t(kind & 0x7F);
        EXPECT_NE(low.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(ram, low.bytes(0xC000, 0x2000));
    }
    // Below state 10 the kind is not asked: state 9 runs for kind 4 too.
    Hopper early(4, 9);
    const auto ram = early.bytes(0xC000, 0x2000);
    ASSERT_TRUE(early.frame(kEntry).ok);
    EXPECT_NE(early.bytes(0xC000, 0x2000), ram);
}

} // namespace
