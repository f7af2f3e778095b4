// The lunging head (id 0x45): the spawner and the records it makes, the
// head's wait, emergence, lunge, hold, pull-back and pause, the neck's
// placement on the line and its end with the head; the statuses.
#include "chains.h"

namespace {

using namespace chains;

constexpr uint16_t kEntry = 0x5E80;

class Head : public Machine {
public:
    explicit Head(uint8_t sub_id = 1) : Machine(0x45, sub_id) {
        allow_fallback(0x0D, 0x5EDD, 0x5EE0);   // the head's state dispatch
        allow_fallback(0x06, 0x4713, 0x4723);   // the tile action's first instructions
        allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object service of a defeat
        watch("func_2b3d");
        watch("func_27ce");
    }
};

// The spawner waits for four free hittable records, then makes the head on
// the first free page with its enabled byte and place, and the neck
// records linked to the head, and goes.
TEST(LungingHead, Spawner) {
    for (int free : {3, 4}) {
        SCOPED_TRACE(free);
        Head m(0);
        m.field(kEnabled, 0x05);
        m.at(0x48, 0x66);
        m.field(kZ, 0xFC);
        m.take_hittables(free);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        if (free < 4) {
            EXPECT_EQ(m.field(kState), 1);
            EXPECT_EQ(m.field(kId), 0x45);
            for (uint8_t p : {0xD0, 0xD1, 0xD3}) EXPECT_EQ(m.field_at(p, kEnabled), 0) << int(p);
            // Still waiting next frame, in state 1.
            { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
            EXPECT_EQ(m.field(kState), 1);
            continue;
        }
        EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
        EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{0x05, 0x45, 1}));
        EXPECT_EQ(m.field_at(0xD0, kY), 0x48);
        EXPECT_EQ(m.field_at(0xD0, kX), 0x66);
        EXPECT_EQ(m.field_at(0xD0, kZ), 0xFC);
        EXPECT_EQ(m.field_at(0xD0, kState), 0);
        const uint8_t pages[] = {0xD1, 0xD3, 0xD4};
        for (int i = 0; i < 3; i++) {
            const uint8_t p = pages[i];
            EXPECT_EQ(m.bytes(uint16_t(p << 8 | 0x80), 3), (std::vector<uint8_t>{1, 0x45, uint8_t(2 + i)})) << int(p);
            EXPECT_EQ(m.word(uint16_t(p << 8 | 0x96)), 0xD080) << int(p);
            EXPECT_EQ(m.field_at(p, kY), 0) << int(p);
            EXPECT_EQ(m.field_at(p, kState), 0) << int(p);
        }
    }
}

// The records are taken as they are found: a page freed without being
// cleared keeps its bytes, and its stale sub_id is counted on from, so the
// "head" made there is a neck record of a later state.
TEST(LungingHead, SpawnerOnStaleRecords) {
    Head m(0);
    m.write(0xD080, {0, 0x51, 2, 0, 9});
    m.write(0xD0B3, {0x10});
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.bytes(0xD080, 5), (std::vector<uint8_t>{1, 0x45, 3, 0, 9}));
    EXPECT_EQ(m.field_at(0xD0, kLocal33), 0x10);
    EXPECT_EQ(m.word(0xD196), 0xD080);
}

// The first frame of a head or neck record: its sub_id as speed, state 8.
TEST(LungingHead, FirstFrameOfTheParts) {
    for (uint8_t sub_id = 1; sub_id <= 4; sub_id++) {
        Head m(sub_id);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kSpeed), sub_id);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kDrawFlags), 0);
    }
}

// Home recorded; hidden until the controlled character is nearer than 40
// pixels (|dy| + |dx|), then shown; no animation tick while it waits.
TEST(LungingHead, WaitsForTheCharacter) {
    Head m;
    m.at(0x60, 0x50);
    m.field(kState, 8);
    m.field(kAnimCounter, 9);
    m.controller(0x60, 0x58);   // near already: seen only from the next frame
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_EQ(m.field(kLocal31), 0x60);
    EXPECT_EQ(m.field(kLocal32), 0x50);
    struct Case { uint8_t y, x; bool near; };
    for (const Case c : {Case{0x60, 0x78, false}, Case{0x70, 0x68, false}, Case{0x70, 0x67, true},
                         Case{0x39, 0x50, true}, Case{0x38, 0x50, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        m.field(kState, 9);
        m.field(kDrawFlags, 0);
        m.controller(c.y, c.x);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kState), c.near ? 10 : 9);
        EXPECT_EQ(m.field(kDrawFlags), c.near ? 0x82 : 0);
        EXPECT_EQ(m.field(kAnimCounter), 9);
    }
}

// Emerging ticks the animation until its mark, anim_param 1; that frame
// starts the lunge: collisions, tile action 6 where it stands, the angle to
// the player and the animation of that direction, the eight directions
// centred on their angles.
TEST(LungingHead, EmergesAndAims) {
    struct Case { uint8_t py, px, angle, animation; };
    for (const Case c : {Case{0x60, 0x90, 8, 3}, Case{0x20, 0x50, 0, 1}, Case{0x60, 0x10, 24, 7},
                         Case{0x20, 0x10, 27, 8}, Case{0x90, 0x80, 11, 4},
                         Case{0x20, 0x6A, 1, 1}, Case{0x20, 0x78, 2, 2}, Case{0x48, 0x90, 7, 3}, Case{0x20, 0x36, 31, 1}}) {
        SCOPED_TRACE(testing::Message() << "angle " << int(c.angle));
        Head m;
        m.at(0x60, 0x50);
        m.field(kState, 10);
        m.field(kAnimCounter, 9);
        m.field(kAnimParam, 2);
        m.field(kLocal33, 7);
        m.player(c.py, c.px);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kState), 10);
        EXPECT_EQ(m.field(kAnimCounter), 8);
        EXPECT_TRUE(m.calls_of("func_2b3d").empty());
        m.field(kAnimParam, 1);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kCollisionFlags), 0x80);
        EXPECT_EQ(m.field(kLocal33), 0);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{c.animation});
        const auto actions = m.calls_of("func_2b3d");
        ASSERT_EQ(actions.size(), 1u);
        EXPECT_EQ(actions[0].a, 6);
        EXPECT_EQ(actions[0].b, 0x60);
        EXPECT_EQ(actions[0].c, 0x50);
    }
}

// Out 0, 2, ..., 30 on 16 frames, 8 frames held, back 30, 29, ..., 1 on 30
// frames, then hidden without collisions for 30 frames and home again.
TEST(LungingHead, LungeHoldPullBackAndPause) {
    Head m;
    m.at(0x60, 0x50);
    m.field(kXFraction, 0x40);
    m.field(kLocal31, 0x60);
    m.field(kLocal32, 0x50);
    m.field(kState, 11);
    m.field(kAngle, 8);
    m.field(kDrawFlags, 0x82);
    m.field(kCollisionFlags, 0x80);
    m.field(kAnimCounter, 9);
    std::vector<int> out;
    for (int i = 0; i < 16; i++) {
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        out.push_back(m.field(kX) - 0x50);
        EXPECT_EQ(m.field(kY), 0x60);
    }
    std::vector<int> expected;
    for (int d = 0; d <= 30; d += 2) expected.push_back(d);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.field(kLocal33), 30);
    EXPECT_EQ(m.field(kXFraction), 0x40);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) != 12; }, 20), 8);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kX), 0x50 + 30);
    out.clear();
    expected.clear();
    EXPECT_EQ(m.frames_until(kEntry, [&] {
        out.push_back(m.field(kX) - 0x50);
        return m.field(kState) != 13;
    }, 40), 30);
    for (int d = 30; d >= 1; d--) expected.push_back(d);
    EXPECT_EQ(out, expected);
    EXPECT_EQ(m.field(kState), 14);
    EXPECT_EQ(m.field(kCounter), 30);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    EXPECT_EQ(m.field(kAnimCounter), 9);
    EXPECT_EQ(m.frames_until(kEntry, [&] { return m.field(kState) != 14; }, 40), 30);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kY), 0x60);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
}

// Leftward the placement's last sum carries; the steps stay two pixels.
TEST(LungingHead, LungesLeftByTheSameSteps) {
    Head m;
    m.at(0x60, 0x50);
    m.field(kLocal31, 0x60);
    m.field(kLocal32, 0x50);
    m.field(kState, 11);
    m.field(kAngle, 24);
    std::vector<int> out, expected;
    for (int i = 0; i < 16; i++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        out.push_back(0x50 - m.field(kX));
        expected.push_back(2 * i);
    }
    EXPECT_EQ(out, expected);
    EXPECT_EQ(m.field(kLocal33), 30);
    EXPECT_EQ(m.field(kState), 12);
}

// Along an up-left diagonal the scaled step keeps only its high byte, so
// the distance is rounded toward up-left.
TEST(LungingHead, DiagonalPlacementDropsFractions) {
    Head m;
    m.field(kLocal31, 0x60);
    m.field(kLocal32, 0x50);
    m.field(kLocal33, 30);
    m.field(kState, 13);
    m.field(kAngle, 28);
    m.field(kYFraction, 0x11);
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    // 30 steps of -0x00B5 are -0x1536: 22 pixels up and left.
    EXPECT_EQ(m.field(kY), 0x60 - 22);
    EXPECT_EQ(m.field(kX), 0x50 - 22);
    EXPECT_EQ(m.field(kYFraction), 0x11);
    EXPECT_EQ(m.field(kLocal33), 29);
}

class Neck : public Head {
public:
    // A neck record of `sub_id` on page D2, its head on page D5.
    explicit Neck(uint8_t sub_id) : Head(sub_id) {
        write(0xD580, {1, 0x45, 1});
        field(kRelated, 0x80);
        write(kRecord + kRelated + 1, {kHeadPage});
        field(kLocal34, 0x45);
        field(kLocal31, 0x60);
        field(kLocal32, 0x50);
        field(kState, 9);
    }
    static constexpr uint8_t kHeadPage = 0xD5;
    void head(Field f, uint8_t v) { field_at(kHeadPage, f, v); }
};

// Set-up: the head's place as home, its id kept, animation 9.
TEST(LungingHead, NeckSetUp) {
    Neck m(3);
    m.field(kState, 8);
    m.field(kLocal31, 0);
    m.field(kLocal32, 0);
    m.head(kY, 0x44);
    m.head(kX, 0x70);
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kLocal31), 0x44);
    EXPECT_EQ(m.field(kLocal32), 0x70);
    EXPECT_EQ(m.field(kLocal34), 0x45);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{9});
}

// Each neck record stands at three, two or one quarter of the head's
// distance (rounded down first), takes the head's angle and blink, and its
// look only once the head lunges.
TEST(LungingHead, NeckFollowsTheHead) {
    struct Case { uint8_t sub_id, head_distance, head_state, distance; bool shown; };
    for (const Case c : {Case{2, 30, 11, 21, true}, Case{3, 30, 12, 14, true}, Case{4, 30, 13, 7, true},
                         Case{2, 29, 14, 21, true}, Case{3, 3, 13, 0, true}, Case{4, 8, 13, 2, true},
                         Case{2, 0, 10, 0, false}, Case{4, 0, 9, 0, false}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(c.sub_id) << " head at " << int(c.head_distance));
        Neck m(c.sub_id);
        m.head(kLocal33, c.head_distance);
        m.head(kState, c.head_state);
        m.head(kAngle, 8);
        m.head(kDrawFlags, 0x82);
        m.head(kInvincible, 0x11);
        m.field(kAnimCounter, 9);
        m.field(kLocal33, 9);   // recomputed whether shown or not
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        EXPECT_EQ(m.field(kLocal33), c.distance);
        EXPECT_EQ(m.field(kAngle), 8);
        EXPECT_EQ(m.field(kInvincible), 0x11);
        EXPECT_EQ(m.field(kDrawFlags), c.shown ? 0x82 : 0);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kX), 0x50 + c.distance);
        EXPECT_EQ(m.field(kAnimCounter), 9);
        EXPECT_EQ(m.field(kCollisionFlags), 0);
    }
}

// A head record of another id (or freed) ends the neck record at once; a
// new id-0x45 record in its place is taken for the head.
TEST(LungingHead, NeckEndsWithTheHead) {
    for (uint8_t id : {0x00, 0x46, 0x45}) {
        SCOPED_TRACE(int(id));
        Neck m(2);
        m.head(kId, id);
        m.head(kLocal33, 20);
        m.head(kState, 11);
        m.head(kDrawFlags, 0x82);
        m.head(kAngle, 16);
        { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
        if (id == 0x45) {
            EXPECT_EQ(m.field(kY), 0x60 + 15);
            EXPECT_EQ(m.field(kDrawFlags), 0x82);
        } else {
            EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
        }
    }
}

// Hits and knock-backs run the states like any frame, with no movement of
// their own; frozen frames and status 1 do nothing; a defeat takes the
// common path.
TEST(LungingHead, Statuses) {
    for (uint8_t status : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(int(status));
        Head m;
        m.field(kState, 12);
        m.field(kCounter, 5);
        m.field(kKnockbackAngle, 8);
        m.field(kKnockbackCounter, 4);
        m.field(kHealth, 0);
        { const auto r = m.frame(kEntry, status); ASSERT_TRUE(r.ok) << r.failure; }
        const bool runs = status == 0 || status >= 4;
        EXPECT_EQ(m.calls_of("func_27ce").size(), status == 3 ? 1u : 0u);
        if (status == 3) continue;
        EXPECT_EQ(m.field(kCounter), runs ? 4 : 5);
        EXPECT_EQ(m.field(kX), 0x50);
    }
}

// States 2-7 imposed on the head or the neck do nothing.
TEST(LungingHead, ImposedStatesDoNothing) {
    for (uint8_t sub_id : {1, 3}) {
        for (uint8_t state = 2; state < 8; state++) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Head m(sub_id);
            m.field(kState, state);
            m.field(kCounter, 3);
            m.field(kAnimCounter, 3);
            m.controller(0x60, 0x58);
            const auto before = m.bytes(kRecord, 0x40);
            { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
            EXPECT_EQ(m.bytes(kRecord, 0x40), before);
            EXPECT_EQ(m.read(0xD080), 0);
        }
    }
}

// The whole creature from the spawner on, each record run in page order:
// at the full lunge the neck stands at 21, 14 and 7 pixels, shown with the
// head; hidden again when the head has pulled back.
TEST(LungingHead, FromSpawnerToFullLunge) {
    Head m(0);
    m.at(0x60, 0x50);
    m.controller(0x20, 0x20);
    m.player(0x60, 0x90);
    { const auto r = m.frame(kEntry); ASSERT_TRUE(r.ok) << r.failure; }
    const uint8_t pages[] = {0xD0, 0xD1, 0xD3, 0xD4};
    auto all = [&] {
        for (uint8_t p : pages) {
            const auto r = m.frame_at(p, kEntry);
            ASSERT_TRUE(r.ok) << int(p) << " " << r.failure;
        }
    };
    for (int i = 0; i < 4; i++) all();
    EXPECT_EQ(m.field_at(0xD0, kState), 9);
    for (uint8_t p : {0xD1, 0xD3, 0xD4}) {
        EXPECT_EQ(m.field_at(p, kState), 9);
        EXPECT_EQ(m.field_at(p, kDrawFlags), 0);
        EXPECT_EQ(m.field_at(p, kX), 0x50);
    }
    m.controller(0x60, 0x60);
    all();
    EXPECT_EQ(m.field_at(0xD0, kState), 10);
    m.field_at(0xD0, kAnimParam, 1);
    for (int i = 0; i < 17; i++) all();
    EXPECT_EQ(m.field_at(0xD0, kState), 12);
    const uint8_t at[] = {30, 21, 14, 7};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(m.field_at(pages[i], kX), 0x50 + at[i]) << i;
        EXPECT_EQ(m.field_at(pages[i], kY), 0x60) << i;
        EXPECT_EQ(m.field_at(pages[i], kDrawFlags), 0x82) << i;
        EXPECT_EQ(m.field_at(pages[i], kCollisionFlags), i == 0 ? 0x80 : 0) << i;
    }
    for (int i = 0; i < 8 + 30 + 1; i++) all();
    EXPECT_EQ(m.field_at(0xD0, kState), 14);
    for (uint8_t p : pages) EXPECT_EQ(m.field_at(p, kDrawFlags) & 0x80, 0) << int(p);
}

// The sub_id jump has rows for the head and the three neck records (1-4)
// alone: from state 8 on the spawner's sub_id 0 and any above 4 run
// nothing, and the runner gets its page back in D. RST 00 drops bit 7 of
// sub_id - 1, so 0x81-0x84 run the rows of 1-4.
TEST(LungingHead, SubIdPastItsJumpRunsNothing) {
    for (const auto& [sub_id, row] : {std::pair{0x81, "func_0d_5edd"}, std::pair{0x82, "func_0d_5f7d"},
                                      std::pair{0x84, "func_0d_5f7d"}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        Head m(static_cast<uint8_t>(sub_id));
        m.field(kState, 8);
        m.watch(row);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.calls_of(row).size(), 1u);
    }
    for (uint8_t sub_id : {0, 5, 6, 0x80, 0xFF}) {
        for (uint8_t state : {8, 9, 14, 0xFF}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " state " << int(state));
            Head m(sub_id);
            m.field(kState, state);
            m.field(kCounter, 1);
            m.controller(0x60, 0x50);
            const auto ram = m.bytes(0xC000, 0x2000);
            const auto r = m.frame(kEntry);
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.bytes(0xC000, 0x2000), ram);
            EXPECT_EQ(m.de() >> 8, kPage);
        }
    }
}

} // namespace
