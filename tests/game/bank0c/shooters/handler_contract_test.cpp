// What every bank-0x0C handler can rely on, seen through a real one (id
// 0x09) run by the hittable runner: the order of the status codes, health 0
// that does not defeat, the frozen jitter, the restricted loop while a text
// box is open, and the invincibility flash after the handler.
#include "shooters.h"

namespace {

using sh::Scene;

constexpr const char* kHandler = "func_0c_45ab";

// Id 0x09 walking right in an open room, its four facings animated.
struct Walker : Scene {
    Walker() : Scene(0x09) {
        animations(0x09, {{{8, 0, 0}}, {{8, 2, 0}}, {{8, 4, 0}}, {{8, 6, 0}}});
        at(0x58, 0x48);
        field(sh::kState, 0x0A);
        field(sh::kLocal30, 0x60);
        field(sh::kSpeed, 0x14);
        field(sh::kAngle, 0x08);
        field(sh::kDirection, 1);
        field(sh::kAnimCounter, 8);
        field(sh::kCollisionFlags, 0x89);
        watch(kHandler);
    }
};

TEST(HandlerContract, HitThenKnockBackThenRun) {
    Walker m;
    m.field(sh::kCollisionResult, 0x80);
    m.field(sh::kKnockbackCounter, 0x08);
    m.field(sh::kKnockbackAngle, 0x18); // to the left
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.status(kHandler), 4);
    EXPECT_EQ(m.field(sh::kKnockbackCounter), 0x08) << "not counted in the hit frame";
    EXPECT_EQ(m.field(sh::kCollisionResult), 0x00) << "the runner clears the mark";
    EXPECT_EQ(m.field(sh::kX), 0x48);
    EXPECT_EQ(m.field(sh::kLocal30), 0x60) << "a hit frame runs no state";
    for (int i = 1; i <= 8; i++) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.status(kHandler), 5);
        EXPECT_EQ(m.field(sh::kKnockbackCounter), 8 - i);
        EXPECT_EQ(m.field(sh::kX), 0x48 - 2 * i) << "two pixels a frame along knockback_angle";
    }
    EXPECT_EQ(m.field(sh::kLocal30), 0x60);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.status(kHandler), 0);
    EXPECT_EQ(m.field(sh::kLocal30), 0x5F) << "the walk goes on";
}

// Id 0x08 here: its handler runs no hazard check, which would take bit 1
// of local_3f for a sinking hazard.
TEST(HandlerContract, HealthZeroDefeatsUnlessLocal3fBit1) {
    Scene m(0x08);
    m.watch("func_0c_450f");
    m.field(sh::kState, 8);
    m.field(sh::kCounter, 0x20);
    m.field(sh::kHealth, 0);
    m.field(sh::kLocal3f, 0x02);
    m.write(sh::kEnemyCount, {2});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.status("func_0c_450f"), 0);
    EXPECT_EQ(m.field(sh::kEnabled), 1);
    EXPECT_EQ(m.field(sh::kCounter), 0x1F);

    m.field(sh::kLocal3f, 0x00);
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.status("func_0c_450f"), 3);
    for (uint8_t f = 0; f < 0x40; f++) EXPECT_EQ(m.field(sh::Field(f)), 0) << "field " << int(f);
    EXPECT_EQ(m.secondaries(0x02), 1) << "the defeat effect";
    const uint8_t effect = m.page_of_secondary(0x02);
    EXPECT_EQ(m.read(uint16_t(effect << 8 | 0xC2)), 0x08) << "its sub_id is the id";
    EXPECT_EQ(m.read(uint16_t(effect << 8 | 0xC7)), 0x01) << "counter2 holds the code of func_27ce";
    EXPECT_EQ(m.read(0xC63E), 1) << "enemy_defeat_counter";
    EXPECT_EQ(m.read(sh::kEnemyCount), 2) << "lowered only by the effect at its end";
}

// 0x20 frames of freeze counted on odd ticks; x flips on each odd value
// below 0x1E, so the record ends one pixel off after fifteen flips.
TEST(HandlerContract, FreezeCountsDownAndJittersAtTheEnd) {
    Walker m;
    m.field(sh::kFreezeCounter, 0x20);
    int flips = 0, frames = 0;
    uint8_t x = m.field(sh::kX);
    while (m.field(sh::kFreezeCounter) != 0 && frames < 100) {
        const uint8_t before = m.field(sh::kFreezeCounter);
        const bool odd_tick = m.read(sh::kFrameTick) & 1;
        ASSERT_TRUE(m.frame().ok);
        frames++;
        EXPECT_EQ(m.status(kHandler), 2);
        EXPECT_EQ(m.field(sh::kFreezeCounter), odd_tick ? before - 1 : before);
        if (m.field(sh::kX) != x) {
            flips++;
            const uint8_t now = m.field(sh::kFreezeCounter);
            EXPECT_TRUE(now < 0x1E && (now & 1)) << "flipped at " << int(now);
            x = m.field(sh::kX);
        }
    }
    EXPECT_EQ(frames, 64);
    EXPECT_EQ(flips, 15);
    EXPECT_EQ(m.field(sh::kX), 0x49);
    EXPECT_EQ(m.field(sh::kLocal30), 0x60) << "a frozen walker does not walk";
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.status(kHandler), 0);
}

// With a text box open only records not yet set up run; every record shows
// its own attributes.
TEST(HandlerContract, TextBoxRunsOnlyNewRecords) {
    Walker m;
    m.animations(0x08, {{{4, 0, 0}}});
    m.field(sh::kAttributesBase, 0x03);
    m.field(sh::kAttributes, 0x05);
    m.write(0xD380, {1, 0x09, 0, 0, 0}); // a new id 0x09 on page D3
    m.put_rom(0x3F, 0x5D71 + 4 * 0x09, {0x00, 0x00, 0x00, 0x20}); // its row: palette 2
    m.write(sh::kTextBoxOpen, {1});
    ASSERT_TRUE(m.frame().ok);
    const auto runs = m.calls_of(kHandler);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].d, 0xD3);
    EXPECT_EQ(runs[0].a, 0);
    EXPECT_EQ(m.read(0xD384), 0x0A) << "its state 0 ran";
    EXPECT_EQ(m.field(sh::kLocal30), 0x60) << "the walker waits";
    EXPECT_EQ(m.field(sh::kAttributes), 0x03);
    EXPECT_EQ(m.read(0xD39C), 0x02);

    m.write(sh::kTextBoxOpen, {0});
    ASSERT_TRUE(m.frame().ok);
    EXPECT_EQ(m.calls_of(kHandler).size(), 2u);
    EXPECT_EQ(m.field(sh::kLocal30), 0x5F);
}

TEST(HandlerContract, InvincibilityFlashesUntilItEnds) {
    struct Case {
        const char* what;
        uint8_t base, tick;
        uint8_t want[4]; // attributes after each frame
    } cases[] = {
        {"palette 2 flashes 5", 0x0A, 0x00, {0x0D, 0x0D, 0x0A, 0x0A}},
        {"palette 5 flashes 2", 0x0D, 0x00, {0x0A, 0x0A, 0x0D, 0x0D}},
        {"tick bit 2 shows the base", 0x0A, 0x04, {0x0A, 0x0A, 0x0A, 0x0A}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Walker m;
        m.field(sh::kAttributesBase, k.base);
        m.field(sh::kAttributes, k.base);
        m.field(sh::kInvincible, 0x03);
        for (int i = 0; i < 4; i++) {
            m.write(sh::kFrameTick, {k.tick});
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kAttributes), k.want[i]) << "frame " << i;
        }
        EXPECT_EQ(m.field(sh::kInvincible), 0);
    }
}

} // namespace

namespace {

// A record of each handler, set up to walk right from the middle of an
// open room, its four (or eight) animations of different lengths.
struct Any : Scene {
    Any(uint8_t id, uint8_t sub_id) : Scene(id, sub_id) {
        std::vector<sh::Animation> list;
        for (uint8_t i = 0; i < 8; i++) list.push_back({{uint8_t(9 + i), uint8_t(2 * i), 0}});
        animations(id, list);
        at(0x58, 0x48);
        field(sh::kCollisionFlags, uint8_t(0x80 | id));
        field(sh::kSpeed, 0x14);
        field(sh::kAngle, 0x08);
        field(sh::kDirection, 1);
        field(sh::kCounter, 0x20);
        field(sh::kCounter2, 0x20);
        field(sh::kLocal30, 0x20);
        field(sh::kLocal3f, 0x10);
        field(sh::kAnimCounter, 0x20);
        field(sh::kDrawFlags, 0xC2);
        field(sh::kAttributesBase, 0x02);
        field(sh::kAttributes, 0x02);
        write(sh::kRng, {0x5A, 0x3C});
    }
    std::vector<uint8_t> record() const { return bytes(sh::kRecord, 0x40); }
};

struct Handler {
    uint8_t id, sub_id;
    std::vector<uint8_t> idle; // states that do nothing
};
const Handler kHandlers[] = {
    {0x08, 0, {1, 2, 3, 4, 5, 6, 7}}, {0x09, 0, {1, 2, 6, 7}}, {0x0A, 0, {1, 2, 6, 7}},
    {0x0B, 0, {1, 2, 4, 6, 7}},       {0x0C, 0, {1, 2, 6, 7}}, {0x21, 0, {1, 2, 4, 5, 6, 7}},
    {0x0D, 0, {1, 2, 3, 5, 6, 7}},
};

// States 1-7 that a handler has no use for leave the record as it was
// (the traps still tick their animation).
TEST(HandlerContract, UnusedStatesDoNothing) {
    for (const Handler& h : kHandlers)
        for (uint8_t state : h.idle) {
            SCOPED_TRACE(testing::Message() << "id " << int(h.id) << " state " << int(state));
            Any m(h.id, h.sub_id);
            m.field(sh::kState, state);
            const auto before = m.record();
            ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.record(), before);
            EXPECT_EQ(m.word(sh::kRng), 0x3C5A) << "no random draw either";
        }
    for (uint8_t state = 1; state < 8; state++) {
        SCOPED_TRACE(testing::Message() << "trap state " << int(state));
        Any m(0x0E, 1);
        m.field(sh::kState, state);
        auto want = m.record();
        want[sh::kAnimCounter]--;
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), want);
    }
}

// In the frame of a hit the walkers do nothing at all.
TEST(HandlerContract, HitFrameDoesNothing) {
    const struct {
        uint8_t id, state;
    } cases[] = {{0x09, 0x0A}, {0x0A, 8}, {0x0B, 0x0A}, {0x0C, 8}, {0x21, 8}, {0x0D, 9}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id));
        Any m(k.id, 0);
        m.field(sh::kState, k.state);
        m.field(sh::kCollisionResult, 0x80);
        auto want = m.record();
        want[sh::kCollisionResult] = 0;
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.record(), want);
    }
}

// Held by another record: sub_state 0 becomes 1, 1 and 2 wait, 3 falls and
// lands in the handler's own state with its collisions back on.
TEST(HandlerContract, HeldRecordsFallAndLand) {
    const struct {
        uint8_t id, landing;
    } cases[] = {{0x09, 8}, {0x0A, 0x0A}, {0x0B, 0x0A}, {0x0C, 8}, {0x21, 8}};
    for (const auto& k : cases)
        for (uint8_t sub_id : {0, 2}) {
            if (k.id == 0x0B && sub_id == 2) continue;
            SCOPED_TRACE(testing::Message() << "id " << int(k.id) << " sub_id " << int(sub_id));
            Any m(k.id, sub_id);
            m.field(sh::kState, 3);
            for (uint8_t sub_state : {0, 1, 2}) {
                m.field(sh::kSubState, sub_state);
                ASSERT_TRUE(m.frame().ok);
                EXPECT_EQ(m.field(sh::kSubState), sub_state == 0 ? 1 : sub_state);
                EXPECT_EQ(m.field(sh::kState), 3);
            }
            m.field(sh::kSubState, 3);
            m.field(sh::kZ, 0xFA);
            m.field(sh::kCollisionFlags, k.id);
            int frames = 0;
            while (m.field(sh::kState) == 3 && frames++ < 40) ASSERT_TRUE(m.frame().ok);
            EXPECT_EQ(m.field(sh::kState), k.landing);
            EXPECT_EQ(m.field(sh::kCollisionFlags), 0x80 | k.id);
            EXPECT_EQ(m.field(sh::kZ), 0);
        }
}

// Drawn to a frozen aim point: between re-aims the angle is rounded to the
// nearest main direction all the same.
TEST(HandlerContract, AimFreezeRoundsTheAngleBetweenReaims) {
    const struct {
        uint8_t id, direction;
    } cases[] = {{0x09, 3}, {0x0A, 3}, {0x0C, 3}, {0x0D, 7}};
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << "id " << int(k.id));
        Any m(k.id, 0);
        m.field(sh::kState, 4);
        m.field(sh::kAngle, 0x15);
        m.field(sh::kDirection, 0);
        m.field(sh::kLocal3d, 0x05); // no re-aim in this frame
        m.field(sh::kSpeed, k.id == 0x0D ? 0x28 : 0x14);
        m.write(sh::kAimFreeze, {0xFF});
        m.write(sh::kAimY, {0x10});
        m.write(sh::kAimX, {0x10});
        ASSERT_TRUE(m.frame().ok);
        EXPECT_EQ(m.field(sh::kAngle), 0x18);
        EXPECT_EQ(m.field(sh::kDirection), k.direction);
        EXPECT_EQ(m.field(sh::kLocal3d), 0x04);
        EXPECT_LT(m.x16(), 0x4800);
        EXPECT_EQ(m.field(sh::kY), 0x58);
    }
}

} // namespace
