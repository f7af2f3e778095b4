// The carryable follower (id 0x33): following and the close-range hops,
// the carried sub-states, and a status that changes nothing.
#include "hoppers.h"

namespace {

using namespace hop;

constexpr uint16_t kEntry = 0x488D, kCarriedObject = 0xCC76;

void character(Machine& m, uint8_t y, uint8_t x) {
    m.write(kController + kY, {y});
    m.write(kController + kX, {x});
    m.player(y, x);
}

// Following from afar, whatever the status: registered, drawn with a
// priority, facing the character and walking at 0.25 pixel a frame.
TEST(CarryableFollower, FollowsWhateverTheStatus) {
    for (Status s : {kRun, kFrozen, kDefeated, kHit, kKnockedBack}) {
        for (auto [x, facing] : {std::pair<uint8_t, uint8_t>{0x90, 1}, {0x10, 0}}) {
            SCOPED_TRACE(testing::Message() << "status " << int(s) << " x " << int(x));
            Machine m(0x33);
            m.watch("func_275f");
            m.field(kState, 8);
            m.field(kSpeed, 0x0A);
            m.field(kDirection, 1);
            m.field(kCollisionResult, 0x85);
            character(m, 0x60, x);
            ASSERT_TRUE(m.frame(kEntry, s).ok);
            EXPECT_EQ(m.bytes(kCarryList, 2), (std::vector<uint8_t>{0x80, kPage}));
            EXPECT_EQ(m.field(kDrawFlags) & 0xFC, 0xC0);
            EXPECT_EQ(m.field(kAngle), facing ? 8 : 24);
            EXPECT_EQ(m.field(kDirection), facing);
            EXPECT_EQ(m.animations(), facing ? std::vector<uint8_t>{} : std::vector<uint8_t>{0});
            EXPECT_EQ(m.word(kRecord + 0x0C), facing ? 0x5040 : 0x4FC0);
            EXPECT_EQ(m.calls_of("func_275f").size(), 1u);
        }
    }
}

// Close by: one draw a frame, standing still; one in 64 starts a hop of 23
// frames without moving across, and no registering while in the air.
TEST(CarryableFollower, CloseByHops) {
    for (bool hops : {false, true}) {
        Machine m(0x33);
        m.watch("func_275f");
        m.field(kState, 8);
        m.field(kSpeed, 0x0A);
        character(m, 0x60, 0x5F);
        const uint16_t seed = Rng::find([&](Rng r) { return ((r.next() & 0x3F) == 0) == hops; });
        m.rng(seed);
        ASSERT_TRUE(m.frame(kEntry).ok);
        Rng r{seed};
        r.next();
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.word(kRecord + 0x0C), 0x5000);
        EXPECT_TRUE(m.calls_of("func_275f").empty());
        EXPECT_EQ(m.field(kState), hops ? 9 : 8);
        if (!hops) continue;
        EXPECT_EQ(m.speed_z(), 0xFF40);
        m.write(kCarryList, {0, 0});
        EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) == 8; }, 60), 23);
        EXPECT_EQ(m.word(kRecord + 0x0C), 0x5000);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.read(kCarryList + 1), 0);
    }
}

// Facing 1 for angles below 16: either side of straight down, from the
// other facing, with the animation of the new one; 16 pixels off is no
// longer close.
TEST(CarryableFollower, FacingByTheAngle) {
    struct Case { uint8_t y, x, angle, facing; };
    for (const Case c : {Case{0x90, 0x50, 0x10, 0}, Case{0x90, 0x60, 0x0F, 1}, Case{0x60, 0x90, 0x08, 1}}) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle));
        Machine m(0x33);
        m.field(kState, 8);
        m.field(kSpeed, 0x0A);
        m.field(kDirection, uint8_t(1 - c.facing));
        character(m, c.y, c.x);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kDirection), c.facing);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{c.facing});
    }
    Machine m(0x33);
    m.field(kState, 8);
    m.field(kSpeed, 0x0A);
    character(m, 0x60, 0x60);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.word(kRecord + 0x0C), 0x5040);
    EXPECT_EQ(m.field(kState), 8);
}

TEST(CarryableFollower, PickedUpFacesAsTheCharacter) {
    for (uint8_t dir = 0; dir < 4; dir++) {
        Machine m(0x33);
        m.field(kState, 2);
        m.field(kDirection, dir < 2 ? 1 : 0); // the same facing: started all the same
        m.field(kCollisionFlags, 0xB3);
        m.write(kCarriedObject, {0x80});
        m.write(kController + kDirection, {dir});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCollisionFlags), 0x33);
        EXPECT_EQ(m.read(kCarriedObject), 0);
        EXPECT_EQ(m.field(kDirection), dir < 2 ? 1 : 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(dir < 2 ? 1 : 0)});
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    }
}

struct CarryCase {
    uint8_t sub_state, char_dir, facing, y, x;
    bool turns, deleted;
};

TEST(CarryableFollower, HeldThrownAndPutDown) {
    const CarryCase cases[] = {
        {1, 3, 1, 0x60, 0x50, true, false},  {1, 1, 1, 0x90, 0x50, false, true},
        {1, 2, 0, 0x60, 0x50, false, false}, {2, 0, 0, 0x7F, 0x9F, false, false},
        {2, 0, 0, 0x80, 0x10, false, true},  {2, 0, 0, 0x10, 0xA0, false, true},
    };
    for (const CarryCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "sub_state " << int(c.sub_state) << " y " << int(c.y) << " x "
                                        << int(c.x));
        Machine m(0x33);
        m.watch("func_275f");
        m.write(kEnemyCount, {2});
        m.field(kState, 2);
        m.field(kSubState, c.sub_state);
        m.field(kDirection, c.facing);
        m.write(kController + kDirection, {c.char_dir});
        m.at(c.y, c.x);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kEnemyCount), 2);
        if (c.deleted) {
            EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
            continue;
        }
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.animations().size(), c.turns ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_275f").size(), c.turns ? 0u : 1u);
        if (c.turns) {
            EXPECT_EQ(m.field(kDirection), 1 - c.facing);
        }
    }
    // Put down: following again, and the next frame restarts the facing.
    Machine m(0x33);
    m.field(kState, 2);
    m.field(kSubState, 3);
    m.field(kDirection, 1);
    character(m, 0x60, 0x90);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kDirection), 0xFF);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{1});
}

// Held past the room's edge, below in a large room or beside the character
// at the lift's first phase: it ends itself while held, and the follow step
// leaves its block alone from then on.
TEST(CarryableFollower, EndsWhileHeld) {
    const HeldEdge cases[] = {
        {"carried down a large room", 0x83, 0, 0x90, 0x50, true},
        {"just above y 0x80", 0x83, 0, 0x7F, 0x50, false},
        {"lifted facing left at x 7", 0xC2, 3, 0x60, 0x07, true},
        {"lifted facing left at x 6", 0xC2, 3, 0x60, 0x06, true},
        {"lifted facing left at x 8", 0xC2, 3, 0x60, 0x08, false},
        {"lifted facing right at x 0x99", 0xC2, 1, 0x60, 0x99, true},
        {"lifted facing right at x 0x9A", 0xC2, 1, 0x60, 0x9A, true},
        {"lifted facing right at x 0x98", 0xC2, 1, 0x60, 0x98, false},
    };
    for (const HeldEdge& c : cases) held_past_the_edge(0x33, kEntry, c);
}

TEST(CarryableFollower, OtherStatesDoNothing) {
    for (uint8_t state : {1, 3, 4, 5, 6, 7}) {
        Machine m(0x33);
        m.field(kState, state);
        m.field(kSubState, 3);
        m.field(kCounter2, 4);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << "state " << int(state);
    }
    Machine m(0x33);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
}

} // namespace
