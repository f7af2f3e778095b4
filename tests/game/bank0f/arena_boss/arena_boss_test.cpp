// Id 0x04, the arena boss: its introduction (the arena rebuilt with the
// screen off), the attack scheduler and its services, and the defeat
// sequence.
#include <algorithm>

#include "tests/game/bank0f/arena_boss/arena.h"

namespace {

using namespace arena;
constexpr uint16_t kGfxSlots = 0xCC07, kRoomIndex = 0xCC4C, kFreeze = 0xCCA4;
constexpr uint16_t kStatusBarSuspended = 0xCBE8, kHudRefresh = 0xCBEA;

const char* const kTraced[] = {"func_02c1", "func_32dc", "func_381a", "func_3737", "func_12dd", "func_128c",
                               "func_1a5e", "func_1a6a", "func_02ea", "func_3171", "func_3110", "func_313b",
                               "func_315c", "func_2e28", "func_0602", "func_05b6", "func_04e7"};

struct Arena : ArenaMachine {
    Arena() {
        watch("func_184b");
        for (const char* n : kTraced) watch(n);
    }
    uint16_t texts() {
        auto c = calls_of("func_184b");
        return c.empty() ? 0 : uint16_t(c.back().b << 8 | c.back().c);
    }
};

// State 0 builds the arena in one frame, the screen off and on again: the
// room load runs in lockstep like any other code.
TEST(ArenaBoss, FirstFrameBuildsTheArena) {
    Arena m;
    m.write(kController, {1});
    m.write(uint16_t(kController + kDirection - 1), {0x11, 3, 0x22});
    m.put(Field(0x1D), 0x40);
    m.write(kGfxSlots, std::vector<uint8_t>(16, 0x55));
    m.write(kGfxSlots + 16, {0x55});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 1);
    EXPECT_EQ(m.f(kY), 0x48);
    EXPECT_EQ(m.f(kX), 0x78);
    EXPECT_EQ(m.f(kZ), 0xFF);
    EXPECT_EQ(m.f(kDrawFlags), 0x83);
    EXPECT_EQ(m.read(hittable(kBoss) + 0x1D), 0);
    EXPECT_EQ(m.read(kController), 3);
    EXPECT_EQ(m.read(kController + kY), 0x88);
    EXPECT_EQ(m.read(kController + kX), 0x78);
    EXPECT_EQ(m.read(kController + kDirection), 0);
    EXPECT_EQ(m.read(kController + kDirection - 1), 0x11);
    EXPECT_EQ(m.read(kController + kDirection + 1), 0x22);
    const std::vector<uint8_t> slots{0x16, 1, 0x18, 1, 0x19, 1, 0x1A, 1, 0x1B, 1, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 16; i++) EXPECT_EQ(m.read(uint16_t(kGfxSlots + i)), slots[size_t(i)]) << i;
    EXPECT_EQ(m.read(kGfxSlots + 16), 0x55) << "the slots end at CC16";
    EXPECT_EQ(m.read(kRoomIndex), 0x9E);
    EXPECT_EQ(m.read(kGfxVariant), 3) << "no room hook on this image clears it";
    EXPECT_EQ(m.read(kRestorePalette), 0xB1);
    EXPECT_EQ(m.read(kFadeKind), 2);
    // The shadow, linked both ways.
    const uint8_t shadow = m.f(kRelated2Page);
    EXPECT_EQ(m.f(kRelated2), 0xC0);
    ASSERT_GE(shadow, 0xD0);
    EXPECT_EQ(m.sec(kId, shadow), 7);
    EXPECT_EQ(m.sec(kSubId, shadow), 0);
    EXPECT_EQ(m.sec(kParam, shadow), 0x12);
    EXPECT_EQ(m.sec(kRelated, shadow), 0x80);
    EXPECT_EQ(m.sec(kRelatedPage, shadow), kBoss);
    // The screen off, the room built, the screen on and fading in.
    std::vector<std::string> order;
    for (const std::string& n : m.call_names())
        if (n == "func_02c1" || n == "func_32dc" || n == "func_381a" || n == "func_3737" || n == "func_12dd" ||
            n == "func_128c" || n == "func_1a5e" || n == "func_02ea" || n == "func_3171")
            order.push_back(n);
    EXPECT_EQ(order, (std::vector<std::string>{"func_02c1", "func_32dc", "func_381a", "func_3737", "func_12dd",
                                               "func_128c", "func_1a5e",
                                               "func_02c1", // the status bar's set-up, LCD off
                                               "func_02ea", "func_3171"}));
    EXPECT_EQ(m.calls_of("func_02ea").back().a, 2);
    EXPECT_EQ(m.calls_of("func_0602").back().a, 0xB0);
    EXPECT_EQ(m.calls_of("func_04e7").back().a, 0x8B);
    EXPECT_EQ(m.io(0xFF40) & 0x80, 0x80) << "the screen is on again";
}


// The rebuild's room view: the camera on the controlled character, the
// size record and camera limits of the map group's rooms, the room bounds,
// the tile animation restarted and the room entered.
TEST(ArenaBoss, RebuildSetsUpTheRoomView) {
    using Bytes = std::vector<uint8_t>;
    struct Case {
        uint8_t group;
        uint8_t small; // small_room_mode; large_room_mode is the other
        Bytes size, limits, bounds;
    } cases[] = {
        {1, 1, {0x14, 0x10, 0x9A, 0x79}, {0x00, 0x00}, {0x80, 0xA0}},
        {4, 0, {0x1E, 0x16, 0xEA, 0xA9}, {0x50, 0x30}, {0xC0, 0xF0}}, // groups 4-7 are the large rooms
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.group));
        Arena m;
        m.write(kController, {1});
        m.write(0xCC49, {c.group});
        m.write(0xCC48, {0xD0});             // controlled_object_page
        m.write(0xCD16, {0x40, 0xD5});       // camera_target
        m.write(0xCD2B, {0x77});             // the tile animation's set running
        m.write(0xCCA0, {0x11, 0x22});
        m.write(0xCD04, {4, 3, 3});          // transition_states
        m.watch("func_3600");
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(0xCD16, 2), (Bytes{0x00, 0xD0})) << "camera_target";
        EXPECT_EQ(m.read(0xCD01), c.small);
        EXPECT_EQ(m.read(0xCC4A), c.small ^ 1);
        EXPECT_EQ(m.bytes(0xCD0A, 4), c.size) << "room_edge_limits";
        EXPECT_EQ(m.bytes(0xCD0E, 2), c.limits) << "camera_limits";
        EXPECT_EQ(m.bytes(0xCCA0, 2), c.bounds) << "room_bounds";
        EXPECT_EQ(m.read(0xCD2B), m.read(0xCD25)) << "the room's tile animation set";
        EXPECT_EQ(m.calls_of("func_3600").size(), 1u) << "restarted";
        // In the room: the exit check next, screen_transition 1.
        EXPECT_EQ(m.bytes(0xCD04, 3), (Bytes{2, 0, 0}));
        EXPECT_EQ(m.read(kScreenTransition), 1);
        EXPECT_EQ(m.read(0xCC85), 8) << "item_use_delay";
    }
}

// Runs `n` frames; the number of frames after which `done` first held.
template <class F> int frames_until(Arena& m, int n, F done) {
    for (int i = 1; i <= n; i++) {
        if (!m.step().ok) return -1;
        if (done()) return i;
    }
    return 0;
}

// States 1-7 from the companion to the first attack: the waits, the
// flicker, the sounds and the hand-over to the scheduler.
TEST(ArenaBoss, IntroductionRunsToTheFirstAttack) {
    Arena m;
    m.put(kState, 1);
    m.put(kZ, 0xFF);
    m.put(kRelated2, 0xC0);
    m.put(kRelated2Page, 0xD5);
    m.write(secondary(0xD5), {1, 7, 0});
    // No free hittable record: state 1 tries again.
    m.fill(0x80, kBoss);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 1);
    m.write(hittable(0xD3), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 2);
    EXPECT_EQ(m.read(hittable(0xD3) + kId), 0x60);
    EXPECT_EQ(m.read(hittable(0xD3) + kRelated), 0x80);
    EXPECT_EQ(m.read(hittable(0xD3) + kRelatedPage), kBoss);
    EXPECT_EQ(m.f(kCounter2), 0x3C);

    // State 2 waits for the companion's signal, then flickers 59 frames.
    m.put(kDrawFlags, 0x83);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kCounter2), 0x3C);
    m.put(kCounter, 1);
    int toggles = 0;
    uint8_t last = m.f(kDrawFlags);
    int n = frames_until(m, 100, [&] {
        if (m.f(kDrawFlags) != last && m.f(kState) == 2) toggles++;
        last = m.f(kDrawFlags);
        return m.f(kState) == 3;
    });
    EXPECT_EQ(n, 60);
    EXPECT_EQ(toggles, 59);
    EXPECT_EQ(m.f(kCounter), 0xC1);
    EXPECT_EQ(m.f(kDrawFlags), 0x83);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{0x0D}));

    // State 3: 193 frames, sound 0xB8 on its 1st, 65th and 129th.
    std::vector<int> sound_frames;
    int frame = 0;
    n = frames_until(m, 300, [&] {
        frame++;
        for (uint8_t id : m.queued())
            if (id == 0xB8) sound_frames.push_back(frame);
        return m.f(kState) == 4;
    });
    EXPECT_EQ(n, 193);
    EXPECT_EQ(sound_frames, (std::vector<int>{1, 65, 129}));
    EXPECT_EQ(m.f(kZ), 0);
    EXPECT_EQ(m.sec(kSubId, 0xD5), 2);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{1}));

    // State 4 waits for the animation's end.
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 4);
    m.write(hittable(kBoss) + 0x21, {0xFF});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 5);
    EXPECT_EQ(m.f(kCounter), 0x0F);
    EXPECT_EQ(m.read(kGfxSlots + 2), 0x17);
    EXPECT_EQ(m.read(kGfxSlots + 3), 1);
    EXPECT_EQ(m.calls_of("func_0602").back().a, 0xB1);
    EXPECT_EQ(m.calls_of("func_05b6").back().a, 0x32);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2}));

    // State 5: 15 frames, then the shake and the status bar back, redrawn
    // whole by the next upkeep.
    m.write(kStatusBarSuspended, {0xFF});
    m.write(kHudRefresh, {0x00});
    EXPECT_EQ(frames_until(m, 50, [&] { return m.f(kState) == 6; }), 15);
    EXPECT_EQ(m.read(kStatusBarSuspended), 0);
    EXPECT_EQ(m.read(kHudRefresh), 0xFF);
    EXPECT_EQ(m.f(kCounter), 0x78);
    EXPECT_EQ(m.read(kShake), 0x78);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x67}));
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{3}));
    EXPECT_EQ(m.calls_of("func_1a6a").size(), 1u);
    EXPECT_EQ(m.calls_of("func_3110").size(), 1u);

    // State 6: 120 frames, then the text box and the holds let go.
    m.write(kGfxSlots + 6, {9, 9, 9, 9, 9});
    m.write(kInteractionDisable, {1});
    m.write(kFreeze, {0x84});
    EXPECT_EQ(frames_until(m, 200, [&] { return m.f(kState) == 7; }), 120);
    EXPECT_EQ(m.bytes(kGfxSlots + 6, 5), (std::vector<uint8_t>{0, 0, 0, 0, 9}));
    EXPECT_EQ(m.read(kInteractionDisable), 0);
    EXPECT_EQ(m.read(kFreeze), 0);
    EXPECT_EQ(m.texts(), 0x2F0D);
    EXPECT_EQ(m.f(kCounter), 0x1E);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{2}));

    // State 7: the music and the first state of a sequence.
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(kMusicPlaying), 0x34);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x34}));
    EXPECT_GE(m.f(kState), 8);
    EXPECT_EQ(m.f(kSubState), 0);
}

// With no secondary record free for the shadow, state 0 links the page
// the allocator ended on, 0xE0; the landing then grows no shadow and
// writes nothing through it onto work RAM 0xC0C2.
TEST(ArenaBoss, NoShadowRecordLandsWithoutOne) {
    Arena m;
    m.write(kController, {1});
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 1);
    EXPECT_EQ(m.f(kRelated2), 0xC0);
    EXPECT_EQ(m.f(kRelated2Page), 0xE0);
    m.put(kState, 3);
    m.put(kCounter, 1);
    m.write(0xC0C0, {0x11, 0x22, 0x33, 0x44});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(0xC0C0, 4), (std::vector<uint8_t>{0x11, 0x22, 0x33, 0x44}));
    EXPECT_EQ(m.f(kState), 4);
    EXPECT_EQ(m.f(kZ), 0);
    EXPECT_EQ(m.animations(), (std::vector<uint8_t>{1}));
}

// Frozen returns at once; a hit or knock-back runs the state as usual.
TEST(ArenaBoss, StatusDispatch) {
    for (uint8_t status : {uint8_t(1), uint8_t(kFrozen), uint8_t(kHit), uint8_t(kKnockedBack)}) {
        SCOPED_TRACE(int(status));
        Arena m;
        m.put(kState, 5);
        m.put(kCounter, 9);
        ASSERT_TRUE(m.step(status).ok);
        EXPECT_EQ(m.f(kCounter), status < 3 ? 9 : 8);
    }
}

// The sequences by health and draw; each attack state is put on its last
// step, so the states of a sequence follow frame by frame, and after its
// last a new one is drawn with the health of that moment.
TEST(ArenaBoss, SchedulerPlaysSequencesByHealth) {
    const std::vector<std::vector<uint8_t>> sequences{{8, 10, 9},     {9},         {10, 8, 9, 10}, {10, 8},
                                                      {12},           {11, 13, 8, 10}, {11, 12, 9, 10}, {13}};
    for (uint8_t health : {uint8_t(0x64), uint8_t(0x41), uint8_t(0x40), uint8_t(0x01)}) {
        for (int pick = 0; pick < 4; pick++) {
            SCOPED_TRACE(testing::Message() << "health " << int(health) << " pick " << pick);
            Arena m;
            m.put(kHealth, health);
            m.put(kState, 7);
            const uint16_t seed = Rng::find([&](Rng& r) { return (r.next() & 3) == pick; });
            m.rng(seed);
            ASSERT_TRUE(m.step().ok);
            const auto& want = sequences[size_t(pick + (health >= 0x41 ? 0 : 4))];
            std::vector<uint8_t> got{m.f(kState)};
            EXPECT_EQ(m.f(kSubState), 0);
            // The last step of each attack state, its count about to run out.
            auto finish = [&m] {
                const uint8_t last[] = {7, 7, 7, 10, 10, 4};
                m.put(kSubState, last[m.f(kState) - 8]);
                m.put(kCounter, 1);
            };
            for (size_t i = 1; i < want.size(); i++) {
                finish();
                ASSERT_TRUE(m.step().ok);
                got.push_back(m.f(kState));
                EXPECT_EQ(m.f(kSubState), 0);
            }
            EXPECT_EQ(got, want);
            // Used up: the next draw, with health now on the other side.
            m.put(kHealth, health >= 0x41 ? 0x40 : 0x41);
            const uint16_t next = Rng::find([&](Rng& r) { return (r.next() & 3) == 0; });
            m.rng(next);
            finish();
            ASSERT_TRUE(m.step().ok);
            EXPECT_EQ(m.f(kState), health >= 0x41 ? 12 : 8);
        }
    }
}

// The wobbles, from a home x near the top of the range: away ever wider,
// back ever narrower, wrapping modulo 256, visibility toggled each step.
TEST(ArenaBoss, WobbleSteps) {
    Arena m;
    m.put(kX, 0xFE);
    m.put(kCollisionFlags, 0x84);
    m.regs(0, 0, 0, kBoss, 0x85, 0, 0);
    ASSERT_TRUE(m.call(0x571B).ok);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x8D}));
    EXPECT_EQ(m.f(kCollisionFlags), 0x04);
    EXPECT_EQ(m.f(kCounter), 0x3C);
    EXPECT_EQ(m.f(kLocal30), 0xFE);
    EXPECT_EQ(m.hl(), hittable(kBoss) + kLocal30);
    struct Case { uint8_t counter; int vanish, appear; };
    const Case cases[] = {{0x3B, -3, -29}, {0x3A, -3, -29}, {0x39, 4, 28}, {0x38, 4, 28}, {0x37, -5, -27},
                          {0x03, -31, -1}, {0x02, -31, -1}, {0x01, 32, 0}};
    for (const Case& c : cases) {
        for (bool vanish : {true, false}) {
            SCOPED_TRACE(testing::Message() << int(c.counter) << (vanish ? " vanish" : " appear"));
            m.put(kCounter, c.counter);
            m.put(kDrawFlags, 0x83);
            m.regs(0, 0, 0, kBoss, 0x85, kBoss, 0x86);
            ASSERT_TRUE(m.call(vanish ? 0x5704 : 0x5730).ok);
            EXPECT_EQ(m.f(kX), uint8_t(0xFE + (vanish ? c.vanish : c.appear)));
            EXPECT_EQ(m.f(kDrawFlags), 0x03);
        }
    }
}

// A spot and a delay from one draw: B picks the pair, C the delay; every
// spot and every delay once.
TEST(ArenaBoss, RandomSpotAndDelay) {
    const uint8_t spots[16] = {0x30, 0x38, 0x30, 0x78, 0x30, 0xB8, 0x58, 0x58, 0x58, 0x98, 0x80, 0x38, 0x80, 0x78, 0x80, 0xB8};
    const uint8_t delays[16] = {0x28, 0x28, 0x28, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x3C, 0x5A, 0x5A, 0x5A, 0x5A, 0x5A, 0x78, 0x78};
    Arena m;
    for (int i = 0; i < 16; i++) {
        SCOPED_TRACE(i);
        const uint8_t b = uint8_t(2 * (i % 8)), c = uint8_t(i);
        const uint16_t seed = Rng::find([&](Rng& r) {
            r.next();
            return (uint8_t(r.s >> 8) & 0x0E) == b && (uint8_t(r.last_t) & 0x0F) == c;
        });
        m.rng(seed);
        m.regs(0, 0, 0, kBoss, 0x85, 0, 0);
        m.write(kCollisionMap, std::vector<uint8_t>(0x100, 0x44));
        m.write(0x0000, {0x0A});
        m.write(0x4000, {0});
        m.write(0xA000, {0x5A});
        ASSERT_TRUE(m.call(0x5795).ok);
        EXPECT_EQ(m.bytes(kCollisionMap, 0x100), std::vector<uint8_t>(0x100, 0x44));
        EXPECT_EQ(m.read(0xA000), 0x5A);  // the cartridge RAM bank left alone
        EXPECT_EQ(m.f(kY), spots[b]);
        EXPECT_EQ(m.f(kX), spots[b + 1]);
        EXPECT_EQ(m.f(kCounter), delays[c]);
    }
}

// The arena's edge solid, column 15 and the inside untouched; the linked
// secondary record, made or not.
TEST(ArenaBoss, BorderAndLinkedRecord) {
    Arena m;
    m.write(kCollisionMap, std::vector<uint8_t>(0xB0, 0));
    m.write(kCollisionMap + 0xB0, std::vector<uint8_t>(0x50, 0x44));
    m.write(kScreenTransition, {1});
    m.write(kFadeKind, {0});
    m.write(kFrameTick, {2});
    m.write(kRestorePalette, {0});
    m.regs(0, 0, 0, kBoss, 0x85, 0, 0);
    ASSERT_TRUE(m.call(0x57DF).ok);
    EXPECT_EQ(m.bytes(kCollisionMap + 0xB0, 0x50), std::vector<uint8_t>(0x50, 0x44));
    EXPECT_EQ(m.read(kRestorePalette), 0);  // nothing runs on after the border
    for (int row = 0; row < 11; row++)
        for (int col = 0; col < 16; col++) {
            const bool edge = col < 15 && (row == 0 || row == 10 || col == 0 || col == 14);
            EXPECT_EQ(m.read(uint16_t(kCollisionMap + 16 * row + col)), edge ? 0x0F : 0) << row << "," << col;
        }

    m.regs(0, 0, 0, kBoss, 0x51, 0, 0);
    ASSERT_TRUE(m.call(0x57D2).ok);
    const uint8_t page = uint8_t(m.hl() >> 8);
    EXPECT_TRUE(m.translated()->f_z);
    EXPECT_EQ(m.sec(kId, page), 0x51);
    EXPECT_EQ(m.sec(kRelated, page), 0x80);
    EXPECT_EQ(m.sec(kRelatedPage, page), kBoss);
    m.fill(0xC0);
    m.regs(0, 0, 0, kBoss, 0x51, 0, 0);
    ASSERT_TRUE(m.call(0x57D2).ok);
    EXPECT_FALSE(m.translated()->f_z);
    EXPECT_EQ(m.hl() >> 8, 0xE0);
}

// The palette cycle runs only on even frames of a running scene without a
// fade.
TEST(ArenaBoss, PaletteCycleStep) {
    struct Case { uint8_t transition, fade, tick; bool runs; };
    const Case cases[] = {{1, 0, 2, true}, {3, 0, 0, true}, {1, 0, 3, false}, {1, 2, 2, false}, {2, 0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.transition) << " " << int(c.fade) << " " << int(c.tick));
        Arena m;
        m.write(kScreenTransition, {c.transition});
        m.write(kFadeKind, {c.fade});
        m.write(kFrameTick, {c.tick});
        m.write(kRestorePalette, {0});
        m.set(Field(0x37), 0x0F, kBoss);
        m.regs(0, 0, 0, kBoss, 0x85, 0, 0);
        ASSERT_TRUE(m.call(0x580B).ok);
        EXPECT_EQ(m.f(Field(0x37)), c.runs ? 0x10 : 0x0F);
        EXPECT_EQ(m.read(kRestorePalette), c.runs ? 0xB8 : 0);
        EXPECT_EQ(m.calls_of("func_04e7").size(), c.runs ? 1u : 0u);
    }
}


// The defeat trigger waits for the controlled character to be free; then
// the arena rooms are marked, state 14 starts and the text box opens. A
// further defeat during state 14 starts it again.
TEST(ArenaBoss, DefeatTrigger) {
    Arena m;
    m.write(kController + kCollisionFlags, {0x80});
    for (uint16_t a : {0xCC02, 0xCC34, 0xCC77, 0xCCAF}) m.write(a, {0}); // no cutscene, defeat, fall, frame status
    m.write(kController + kCollisionResult, {0, 0, 0, 0});
    m.write(0xCC49, {5});
    m.write(kRoomIndex, {0x9C}); // the arena is 0x9E; another room shows the current one's byte is set too
    m.put(kState, 11);
    m.put(kSubState, 4);
    m.put(kHealth, 0);
    m.write(kController + 0x2B, {9}); // invincible: not free
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.f(kState), 11);
    EXPECT_EQ(m.f(kHealth), 0);
    EXPECT_TRUE(m.queued().empty());
    m.write(kController + 0x2B, {0});
    const uint16_t flags = 0xCA00; // group 5's page of room_flags
    m.write(flags, std::vector<uint8_t>(0x100, 0x01));
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(m.step(kDefeated).ok);
        EXPECT_EQ(m.f(kHealth), 0x40);
        EXPECT_EQ(m.f(kState), 0x0E);
        EXPECT_EQ(m.f(kSubState), 0);
        EXPECT_EQ(m.f(kCounter), 0x78);
        EXPECT_EQ(m.read(kInteractionDisable), 1);
        EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0x67, 0xF0}));
        EXPECT_EQ(m.animations(), (std::vector<uint8_t>{0x0E}));
        EXPECT_EQ(m.bytes(kGfxSlots + 4, 2), (std::vector<uint8_t>{0x20, 1}));
        EXPECT_EQ(m.calls_of("func_0602").back().a, 0xB4);
        EXPECT_EQ(m.calls_of("func_05b6").back().a, 0x33);
        EXPECT_EQ(m.texts(), 0x2F0E);
        for (int room = 0; room < 0x100; room++)
            EXPECT_EQ(m.read(uint16_t(flags + room)), room == 0x9A || room == 0x9C || room == 0x9E ? 0x81 : 0x01) << room;
        // More hits bring health to 0 again in the middle of state 14.
        m.put(kSubState, 2);
        m.put(kCounter, 3);
        m.put(kHealth, 0);
        m.write(kInteractionDisable, {0});
    }
}

// State 14: 119 toggles, then the effect in place (retried while no
// record is free), its animation's end, the fade, the plain arena and the
// end of the record.
TEST(ArenaBoss, DefeatSequence) {
    Arena m;
    m.put(kState, 0x0E);
    m.put(kSubState, 0);
    m.put(kCounter, 0x78);
    m.put(kDrawFlags, 0x83);
    m.write(hittable(kBoss) + kY, {0x50, 0, 0x60, 0, 0x07});
    m.write(kEnemyCount, {2});
    m.fill(0xC0);
    int toggles = 0;
    uint8_t last = m.f(kDrawFlags);
    for (int i = 0; i < 0x78; i++) {
        ASSERT_TRUE(m.step().ok);
        if (m.f(kDrawFlags) != last) toggles++;
        last = m.f(kDrawFlags);
    }
    EXPECT_EQ(toggles, 119);
    EXPECT_EQ(m.f(kSubState), 0) << "no record free";
    EXPECT_EQ(m.f(kCounter), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kDrawFlags), last) << "a retry does not toggle";
    EXPECT_EQ(m.f(kCounter), 1);
    m.write(secondary(0xD7), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kSubState), 1);
    EXPECT_EQ(m.sec(kId, 0xD7), 0x04);
    EXPECT_EQ(m.sec(kSubId, 0xD7), 1);
    EXPECT_EQ(m.sec(kY, 0xD7), 0x50);
    EXPECT_EQ(m.sec(kX, 0xD7), 0x60);
    EXPECT_EQ(m.sec(kZ, 0xD7), 0x07);
    EXPECT_EQ(m.sec(kRelatedPage, 0xD7), kBoss);
    EXPECT_EQ(m.f(kRelated2), 0xC0);
    EXPECT_EQ(m.f(kRelated2Page), 0xD7);
    EXPECT_EQ(m.read(kEnemyCount), 3);
    EXPECT_EQ(m.f(kZ), 0);
    EXPECT_EQ(m.f(kDrawFlags) & 0x80, 0);
    EXPECT_EQ(m.queued(), (std::vector<uint8_t>{0xBC}));

    // Waits for bit 7 of the effect's animation byte.
    m.write(secondary(0xD7) + 0x21, {0x7F});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kSubState), 1);
    m.write(secondary(0xD7) + 0x21, {0x80});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kSubState), 2);
    EXPECT_EQ(m.f(kCounter), 8);
    EXPECT_EQ(m.calls_of("func_313b").size(), 1u);

    // Eight frames, then the plain arena with the screen on.
    m.write(kRestorePalette, {0xB5});
    m.write(kGfxVariant, {4});
    m.write(kFadeKind, {0});
    EXPECT_EQ(frames_until(m, 20, [&] { return m.f(kSubState) == 3; }), 8);
    EXPECT_EQ(m.read(kRestorePalette), 0);
    EXPECT_EQ(m.read(kGfxVariant), 0);
    EXPECT_EQ(m.calls_of("func_12dd").size(), 1u);
    EXPECT_EQ(m.calls_of("func_315c").back().a, 2);
    EXPECT_EQ(m.f(kCounter), 0x1E);

    // The fade holds the count; then 30 frames and the record goes.
    m.write(kFadeKind, {0x0A});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kCounter), 0x1E);
    m.write(kFadeKind, {0});
    m.write(kInteractionDisable, {1});
    EXPECT_EQ(frames_until(m, 40, [&] { return m.f(kId) != 0x04; }), 30);
    EXPECT_EQ(m.f(kEnabled), 0);
    EXPECT_EQ(m.read(kInteractionDisable), 0);
    EXPECT_EQ(m.read(kEnemyCount), 2);
}

// enemy_count already 0 at the end stays 0.
TEST(ArenaBoss, DefeatEndKeepsEnemyCountAtZero) {
    Arena m;
    m.put(kState, 0x0E);
    m.put(kSubState, 3);
    m.put(kCounter, 1);
    m.write(kEnemyCount, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kId), 0);
    EXPECT_EQ(m.read(kEnemyCount), 0);
}

// The companion's report in any value lets the entrance go on; the end
// waits for a fade of any kind.
TEST(ArenaBoss, CompanionReportAndEndWait) {
    Arena m;
    m.put(kState, 2);
    m.put(kCounter, 0x10);
    m.put(kCounter2, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.f(kState), 3);
    EXPECT_EQ(m.f(kCounter), 0xC1);
    Arena e;
    e.put(kState, 0x0E);
    e.put(kSubState, 3);
    e.put(kCounter, 1);
    e.write(kFadeKind, {2});
    ASSERT_TRUE(e.step().ok);
    EXPECT_EQ(e.f(kId), 0x04);
    EXPECT_EQ(e.f(kCounter), 1);
}

}  // namespace
