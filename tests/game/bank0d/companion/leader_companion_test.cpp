// The companion of the hopping leader (id 0x5F): placing beside the leader,
// the pattern sync, the pulse, the stun shared with the leader and the end
// with the leader.
#include "companion.h"

namespace {

using namespace comp;

struct Offset {
    int dy, dx;
};
constexpr Offset kAttach[4] = {{-5, -4}, {1, 6}, {4, 4}, {1, -4}};
constexpr uint16_t kFrameTick = 0xCC00;

// Modes 0 and 1, from the first frame on: beside the leader at its height,
// drawn over it while it faces up or right, and carried along as it moves.
TEST(LeaderCompanion, SitsBesideTheLeaderByItsFacing) {
    for (uint8_t mode : {0, 1}) {
        for (uint8_t facing = 0; facing < 4; facing++) {
            SCOPED_TRACE(testing::Message() << "mode " << int(mode) << " facing " << int(facing));
            Machine m;
            m.field(kState, 0);
            m.leader(kLocal30, facing);
            m.leader(kLocal31, mode);
            m.leader(kZ, 0xF4);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kLocal31), mode);
            EXPECT_EQ(m.dy(), kAttach[facing].dy);
            EXPECT_EQ(m.dx(), kAttach[facing].dx);
            EXPECT_EQ(m.field(kZ), 0xF4);
            EXPECT_EQ(m.field(kDrawFlags), facing < 2 ? 0x82 : 0x81);
            EXPECT_EQ(m.field(kRow), 0x40);
            m.leader(kY, 0x30);
            m.leader(kX, 0x90);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kY), uint8_t(0x30 + kAttach[facing].dy));
            EXPECT_EQ(m.field(kX), uint8_t(0x90 + kAttach[facing].dx));
        }
    }
}

// A new pattern restarts the step at rest; the same one leaves both alone.
TEST(LeaderCompanion, PatternChangeRestartsAtRest) {
    Machine m;
    m.field(kLocal31, 4);
    m.field(kSubState, 3);
    m.field(kRow, 0x58);
    m.leader(kLocal31, 4);
    m.field(kCounter2, 5);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kRow), 0x58);
    m.leader(kLocal31, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal31), 1);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kRow), 0x40);
}

// Mode 2: in front of the leader, 8 and 5 pixels out by bit 2 of the tick.
TEST(LeaderCompanion, PulsesInFrontOfTheLeader) {
    constexpr Offset kFar[4] = {{-8, 0}, {0, 8}, {8, 0}, {0, -8}};
    for (uint8_t facing = 0; facing < 4; facing++) {
        for (uint8_t tick : {0x00, 0x03, 0x04, 0x0F}) {
            SCOPED_TRACE(testing::Message() << "facing " << int(facing) << " tick " << int(tick));
            Machine m;
            m.leader(kLocal30, facing);
            m.leader(kLocal31, 2);
            m.write(kFrameTick, {tick});
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kSubState), 1);
            EXPECT_EQ(m.field(kRow), 0x57);
            const bool near = tick & 4;
            EXPECT_EQ(m.dy(), kAttach[facing].dy + (near ? kFar[facing].dy * 5 / 8 : kFar[facing].dy));
            EXPECT_EQ(m.dx(), kAttach[facing].dx + (near ? kFar[facing].dx * 5 / 8 : kFar[facing].dx));
            EXPECT_EQ(m.field(kDrawFlags), facing < 2 ? 0x82 : 0x81);
            // Under way (the row a stun left): the row is not set again.
            m.field(kRow, 0x56);
            m.leader(kY, 0x30);
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.field(kSubState), 1);
            EXPECT_EQ(m.field(kRow), 0x56);
            EXPECT_EQ(m.dy(), kAttach[facing].dy + (near ? kFar[facing].dy * 5 / 8 : kFar[facing].dy));
        }
    }
    // The same with the leader on an even page (0xD4).
    Machine e;
    e.leader(kLocal31, 2);
    ASSERT_TRUE(e.step().ok);
    e.write(0xD480, e.bytes(kLeader, 0x40));
    e.write(kLeader, std::vector<uint8_t>(0x40, 0));
    e.field(kRelatedPage, 0xD4);
    e.field(kRow, 0x56);
    ASSERT_TRUE(e.step().ok);
    EXPECT_EQ(e.field(kSubState), 1);
    EXPECT_EQ(e.field(kRow), 0x56);
}

struct StunCase {
    uint8_t status, row, result;
    bool stuns;
};

// Only a non-zero status looks at the type kept in collision_result, and only
// at row 0x40.
TEST(LeaderCompanion, StunTakesTypeAAndBAtRest) {
    for (const StunCase c : {StunCase{kHit, 0x40, 0x8A, true}, StunCase{kHit, 0x40, 0x0B, true},
                             StunCase{kKnockedBack, 0x40, 0x0A, true}, StunCase{kFrozen, 0x40, 0x8B, true},
                             StunCase{kDefeated, 0x40, 0x0A, true}, StunCase{kRun, 0x40, 0x8A, false},
                             StunCase{kHit, 0x57, 0x8A, false}, StunCase{kHit, 0x04, 0x8B, false},
                             StunCase{kHit, 0x58, 0x8A, false}, StunCase{kHit, 0x40, 0x89, false},
                             StunCase{kHit, 0x40, 0x8C, false}, StunCase{kHit, 0x40, 0x80, false}}) {
        SCOPED_TRACE(testing::Message() << "status " << int(c.status) << " row " << int(c.row) << " result "
                                        << int(c.result));
        Machine m;
        m.field(kRow, c.row);
        m.field(kLocal31, 1);
        m.leader(kLocal31, 1);   // no mode change: the row stays as set
        m.field(kCollisionResult, c.result);
        m.field(kZ, 0xF0);
        m.field(kZFraction, 0x40);
        m.leader(kZ, 0xF8);
        m.leader(kZFraction, 0x80);
        m.leader(kLocal30, 1);
        m.field(kHealth, 0);
        ASSERT_TRUE(m.step(c.status).ok);
        if (!c.stuns) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kCollisionFlags), 0xDF);
            EXPECT_EQ(m.leader(kFreeze), 0);
            continue;
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kCollisionFlags), 0x5F);
        EXPECT_EQ(m.field(kCounter2), 0x1D);   // already counted in the hit frame
        EXPECT_EQ(m.leader(kInvincible), 0xF8);
        EXPECT_EQ(m.leader(kZ), 0);
        EXPECT_EQ(m.leader(kZFraction), 0);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kZFraction), 0);
        EXPECT_EQ(m.leader(kFreeze), 2);
        EXPECT_EQ(m.leader(kRow), 0x3B);
        EXPECT_EQ(m.dy(), -8);
        EXPECT_EQ(m.dx(), -4);   // facing right
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kHealth), 0);   // never defeated
    }
}

// The stun clears its own height and the leader's, wherever the leader
// is: the record on the next page keeps its height (leader on 0xD4 here).
TEST(LeaderCompanion, StunClearsOnlyTheTwoHeights) {
    Machine m;
    m.write(0xD480, m.bytes(kLeader, 0x40));
    m.write(kLeader, std::vector<uint8_t>(0x40, 0));
    m.write(kLeader, {1, 0x11});
    m.write(kLeader + kZFraction, {0x40, 0xF4});
    m.field(kRelatedPage, 0xD4);
    m.write(0xD480 + kZFraction, {0x80, 0xF8});
    m.field(kCollisionResult, 0x8A);
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.bytes(0xD480 + kZFraction, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.read(0xD480 + kInvincible), 0xF8);
    EXPECT_EQ(m.bytes(kLeader + kZFraction, 2), (std::vector<uint8_t>{0x40, 0xF4}));
}

// The stun holds the leader for 29 frames, the hit frame included, and ends
// in the 30th; the companion sits above the leader, off to the side it faces.
TEST(LeaderCompanion, StunHoldsTheLeaderThirtyFrames) {
    constexpr int kStunDx[4] = {-5, -4, 5, 4};
    for (uint8_t facing = 0; facing < 4; facing++) {
        SCOPED_TRACE(testing::Message() << "facing " << int(facing));
        Machine m;
        m.leader(kLocal30, facing);
        m.field(kCollisionResult, 0x0B);
        int held = 0, ended = 0;
        for (int n = 1; n <= 40 && !ended; n++) {
            m.leader(kFreeze, 0);
            m.leader(kRow, 0);
            ASSERT_TRUE(m.step(n == 1 ? kHit : kRun).ok);
            if (m.leader(kFreeze) == 2 && m.leader(kRow) == 0x3B) held++;
            EXPECT_EQ(m.dy(), -8);
            EXPECT_EQ(m.dx(), kStunDx[facing]);
            if (m.field(kState) == 1) ended = n;
        }
        EXPECT_EQ(held, 29);
        EXPECT_EQ(ended, 30);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0xDF);
        EXPECT_EQ(m.leader(kRow), 0x56);
        EXPECT_EQ(m.leader(kFreeze), 0);
        // Back at rest: beside the leader again next frame.
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.dy(), kAttach[facing].dy);
        EXPECT_EQ(m.dx(), kAttach[facing].dx);
    }
}

// State 3 blinks with the stunned leader. Collisions are off in states 2 and
// 3, so no new hit comes; but the rule looks at the status and the kept type
// alone, so a freeze during the stun starts it over.
TEST(LeaderCompanion, BlinksWithTheLeaderAndAStatusRestartsTheStun) {
    Machine m;
    m.field(kState, 3);
    m.field(kCollisionFlags, 0x5F);
    m.field(kCollisionResult, 0x0A);
    m.leader(kInvincible, 0x37);
    m.leader(kLocal30, 3);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kInvincible), 0x37);
    EXPECT_EQ(m.dy(), -8);
    EXPECT_EQ(m.dx(), 4);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);

    for (const auto& [status, counter] : {std::pair{kRun, 9}, std::pair{kFrozen, 0x1D}}) {
        Machine s;
        s.field(kState, 2);
        s.field(kCollisionFlags, 0x5F);
        s.field(kCounter2, 10);
        s.field(kCollisionResult, 0x0A);
        ASSERT_TRUE(s.step(status).ok);
        EXPECT_EQ(s.field(kState), 2);
        EXPECT_EQ(s.field(kCounter2), counter) << int(status);
    }
}

// Any non-zero status clears an invincible_counter with bit 7 set, and only
// that: the clear returns before the path programs' speed and direction.
TEST(LeaderCompanion, StatusClearsANegativeInvincibleCounter) {
    for (const auto& [status, before, after] : {std::tuple{kHit, 0x80, 0x00}, std::tuple{kFrozen, 0xF8, 0x00},
                                                 std::tuple{kHit, 0x7F, 0x7F}, std::tuple{kRun, 0xF8, 0xF8}}) {
        Machine m;
        m.field(kInvincible, uint8_t(before));
        m.field(kSpeed, 0x5A);
        m.field(kDirection, 0x5B);
        ASSERT_TRUE(m.step(status).ok);
        EXPECT_EQ(m.field(kInvincible), after) << int(status) << " " << int(before);
        EXPECT_EQ(m.field(kSpeed), 0x5A) << int(status) << " " << int(before);
        EXPECT_EQ(m.field(kDirection), 0x5B) << int(status) << " " << int(before);
    }
}

// A stun with the leader gone (its slot free or another record's): the
// kept type can start it at any later status. The slot keeps its bytes,
// and the leader check ends the companion in that frame.
TEST(LeaderCompanion, StunWithTheLeaderGoneWritesNoLeader) {
    struct Gone {
        uint8_t id;
        Status status;
        uint8_t result;
    };
    for (const Gone g : {Gone{0x00, kHit, 0x8A}, Gone{0x53, kHit, 0x8B}, Gone{0x5F, kDefeated, 0x0A},
                         Gone{0x54 ^ 0x80, kKnockedBack, 0x0B}}) {
        SCOPED_TRACE(testing::Message() << "leader id " << int(g.id) << " status " << int(g.status));
        Machine m;
        if (g.id == 0) m.write(kLeader, std::vector<uint8_t>(0x40, 0));
        else m.write(kLeader + 1, {g.id});
        m.leader(kZ, g.id ? 0xF8 : 0);
        m.leader(kZFraction, g.id ? 0x80 : 0);
        m.field(kLocal31, 1);
        m.field(kCollisionResult, g.result);
        const auto leader = m.bytes(kLeader, 0x40);
        ASSERT_TRUE(m.step(g.status).ok);
        EXPECT_EQ(m.leader(kInvincible), leader[kInvincible]);
        EXPECT_EQ(m.leader(kZ), leader[kZ]);
        EXPECT_EQ(m.bytes(kLeader, 0x40), leader);
        EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
        EXPECT_EQ(m.de() >> 8, kPage);
    }
}

// A leader record of another id: the companion is deleted, and that ends
// its frame: the freed record stays all zero, the leader's record as it is.
TEST(LeaderCompanion, LeaderGoneDeletesAndEndsTheFrame) {
    struct Gone {
        uint8_t id;
        Status status;
        uint8_t state, row;
    };
    for (const Gone g : {Gone{0x00, kRun, 1, 0x40}, Gone{0x53, kHit, 1, 0x40}, Gone{0x5F, kKnockedBack, 1, 0x40},
                         Gone{0x54 ^ 0x80, kHit, 1, 0x57}, Gone{0x00, kRun, 2, 0x40}}) {
        SCOPED_TRACE(testing::Message() << "leader id " << int(g.id) << " state " << int(g.state));
        Machine m;
        m.write(kLeader + 1, {g.id});
        m.field(kLocal31, 2);
        m.field(kState, g.state);
        m.field(kRow, g.row);
        m.field(kCounter2, 5);
        const auto leader = m.bytes(kLeader, 0x40);
        ASSERT_TRUE(m.step(g.status).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
        EXPECT_EQ(m.bytes(kLeader, 0x40), leader);
        EXPECT_EQ(m.de() >> 8, kPage);
    }
    // In its first frame the companion does not look at the leader.
    Machine f;
    f.field(kState, 0);
    f.write(kLeader + 1, {0x00});
    ASSERT_TRUE(f.step().ok);
    EXPECT_EQ(f.field(kEnabled), 1);
    EXPECT_EQ(f.field(kState), 1);
}

} // namespace
