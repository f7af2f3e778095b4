// The game-play state machine: its dispatch, the defeat sound, the normal
// play frame's order and the priority of its requests, the ways a pending
// warp is taken, the screen-edge room change, the room-entered steps and the
// return from a subscreen.
#include "room_setup.h"

namespace {

using namespace rs;

constexpr uint16_t kStateMachine = 0x57B1;

// A machine in play state 2 with the given sub-state, in a small room of
// group 1 outside sections.
Machine& play(Machine& m, uint8_t substate) {
    m.ram(0xC2EE, {2, substate});
    m.ram(0xCC49, {1});             // map_group
    m.ram(0xCC4C, {0x15});          // room_index
    m.ram(0xCC55, {0xFF});          // room_section
    m.ram(0xCC48, {0xD0});          // controlled_object_page
    return m;
}

TEST(GameplayStates, DefeatSoundOnce) {
    Machine m;
    play(m, 2);
    m.ram(0xCC34, {0xFF});          // player_defeated
    m.hram_set(0xFFB3, 0xA0);       // the sound queue's write index
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xCC34), 0xE7);
    EXPECT_EQ(m.byte(0xC0A0), 0xFC) << "the defeat sound";
    EXPECT_EQ(m.hram(0xFFB3), 0xA1);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.hram(0xFFB3), 0xA1) << "queued once";
}

TEST(GameplayStates, NormalFrameOrder) {
    Machine m;
    for (const char* name : {"func_01_4a1c", "func_01_5f84", "func_01_5d8b"}) m.watch(name);
    play(m, 1);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.names(), (std::vector<std::string>{"func_1601", "func_01_4a1c", "func_1a17", "func_3382", "func_1a62",
                                                   "func_01_5f84", "func_01_5d8b", "func_1da5", "func_07_41b9"}));
    EXPECT_EQ(m.byte(0xC2EF), 1);

    // A shown subscreen pauses the world: nothing after the subscreen step.
    // Its runner waits for the fade to white, so no kind's screen is needed.
    m.ram(0xCBCB, {5});
    m.ram(0xC4AB, {1});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.names(), (std::vector<std::string>{"func_1601", "func_01_4a1c", "func_1a17"}));
}

TEST(GameplayStates, CutsceneRequestBeforeWarp) {
    // Any request bit counts, each alone too (whatever the registers hold
    // after the status bar); bit 7 is dropped from the sub-state.
    for (uint8_t request : {0x95, 0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(testing::Message() << "request " << int(request));
        Machine m;
        m.watch("func_01_5f84");
        play(m, 1);
        m.ram(0xCC04, {request});       // cutscene_request
        m.ram(0xCC03, {7});             // cutscene_state
        m.ram(0xCC67, {3});             // warp_pending
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC2EF), request & 0x7F);
        EXPECT_EQ(m.byte(0xCC04), 0);
        EXPECT_EQ(m.byte(0xCC03), 0);
        EXPECT_EQ(m.byte(0xCC67), 3) << "left for a sub-state that tests it";
        EXPECT_EQ(m.count("func_01_5f84"), 0u) << "no warp check";
    }
}

TEST(GameplayStates, TakeWarpPending) {
    struct Case {
        uint8_t pending, page, state, substate, kind, divider;
        const char* why;
    } cases[] = {
        {0x01, 0xD0, 1, 0, 0, 0, "below 2: state 1, no fade"},
        {0x11, 0xD1, 1, 0, 0, 0, "the low nibble counts, also with the second character"},
        {0x81, 0xD0, 1, 0, 0, 0, "bit 7 does not matter then"},
        {0x03, 0xD0, 2, 3, 1, 0, "the full reload after a fade toward white"},
        {0x83, 0xD0, 2, 3, 9, 4, "bit 7: the slowed fade, parameter 4"},
        {0x03, 0xD1, 2, 4, 1, 0, "one further with the second character controlled"},
        {0x0F, 0xD1, 2, 0, 1, 0, "0x10 wraps to sub-state 0"},
        {0xFF, 0xD1, 2, 0, 1, 0, "0xFF + 1 is 0: no bit 7"},
        {0xFF, 0xD0, 2, 0x0F, 9, 4, "0xFF on the first character"},
        {0x02, 0xD0, 2, 2, 1, 0, "2 is the first that fades"},
        {0x10, 0xD0, 1, 0, 0, 0, "a low nibble of 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        play(m, 1);
        m.ram(0xCC67, {c.pending});
        m.ram(0xCC48, {c.page});
        ASSERT_TRUE(m.run(0x5C85));
        EXPECT_EQ(m.byte(0xCC67), 0);
        EXPECT_EQ(m.byte(0xC2EE), c.state);
        EXPECT_EQ(m.byte(0xC2EF), c.substate);
        EXPECT_EQ(m.byte(0xC4AB), c.kind) << "palette_fade_kind";
        if (c.kind == 9) {
            EXPECT_EQ(m.byte(0xC4B0), c.divider);
        }
    }
}

// The state and sub-state tables whole.
TEST(GameplayStates, Tables) {
    const uint16_t kStates[] = {0x57BD, 0x5892, 0x58F9, 0x7D14};
    const uint16_t kSubstates[] = {0x5953, 0x5980, 0x59E6, 0x59E7, 0x5A79, 0x5A9D, 0x5BD2, 0x5BD7, 0x5BE2,
                                   0x5BEA, 0x5C02, 0x5C07, 0x5C11, 0x5C1B, 0x5C23, 0x5BFA, 0x5C31, 0x5C37,
                                   0x5C3D, 0x5B4E, 0x613A, 0x4B8B, 0x5C43, 0x4A93, 0x4CB1, 0x4CB5};
    Machine m;
    auto words = [](const uint16_t* w, size_t n) {
        Bytes out;
        for (size_t i = 0; i < n; i++) out.push_back(uint8_t(w[i])), out.push_back(uint8_t(w[i] >> 8));
        return out;
    };
    EXPECT_EQ(m.rom_bytes(0x57B5, 8), words(kStates, 4));
    EXPECT_EQ(m.rom_bytes(0x591F, 52), words(kSubstates, 26));
}

// The normal frame reads the request bytes alone: the bytes beside them do
// not count, and a warp, a request and a reload are taken through it, with
// values that have no bit of the L the frame's calls leave (0x27).
TEST(GameplayStates, NormalFrameRequests) {
    Machine m;
    for (const char* name : {"func_01_5c85", "func_01_5cb4", "func_01_5c7d", "func_01_5cc4"}) m.watch(name);
    play(m, 1);
    m.ram(0xCC03, {7});
    m.ram(0xCC66, {0x33, 0x00, 0x00, 0x44});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 1);
    EXPECT_EQ(m.count("func_01_5cb4") + m.count("func_01_5c85") + m.count("func_01_5c7d"), 0u);
    EXPECT_EQ(m.count("func_1da5"), 1u);
    m.ram(0xCC67, {0x08});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.count("func_01_5c85"), 1u);
    EXPECT_EQ(m.byte(0xC2EF), 8);
    EXPECT_EQ(m.count("func_1da5"), 0u);
    // A request taken is the frame's end: no room music after it (game
    // flag 0x0A allows it, and another is playing).
    m.ram(0xC2EF, {1});
    m.ram(0xCC04, {0x18});
    m.ram(0xC6CB, {0x04});
    m.ram(0xCC51, {0x11});
    m.ram(0xCC62, {0x22});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 0x18);
    EXPECT_EQ(m.byte(0xCC51), 0x11);
    EXPECT_EQ(m.byte(0xCC03), 0);
    m.ram(0xC2EF, {1});
    m.ram(0xCC68, {0x08});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.count("func_01_5c7d"), 1u);
    EXPECT_EQ(m.byte(0xC2EF), 5);
}

// The end of play, once the defeat sequence is over: the main thread is
// started at 0x1AD6 and this one stops.
TEST(GameplayStates, EndOfPlay) {
    Machine m;
    for (const char* name : {"func_087f", "func_08be"}) m.watch(name);
    play(m, 1);
    m.ram(0xCC35, {2});             // no bit of the L the dispatch leaves (0xF9)
    m.call(kStateMachine, 20000);
    ASSERT_EQ(m.count("func_087f"), 1u);
    EXPECT_EQ(m.calls_of("func_087f")[0].a, 0xE0);
    EXPECT_EQ(m.calls_of("func_087f")[0].bc(), 0x1AD6);
    EXPECT_EQ(m.count("func_08be"), 1u);
    EXPECT_EQ(m.count("func_1601"), 0u) << "no sub-state";
}

TEST(GameplayStates, AreaVariantReload) {
    Machine m;
    play(m, 1);
    m.ram(0xCC68, {1});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 5);
    EXPECT_EQ(m.byte(0xC4AB), 1);
    EXPECT_EQ(m.byte(0xCC68), 1) << "sub-state 5 clears it";
}

// An exit to the right from room 0x15 of group 1 (no sections, no special
// exits) while transition state 3 waits for the new room.
TEST(GameplayStates, ScreenEdgeRoomChange) {
    for (uint16_t points : {0x1234, 0xFFFB, 0xFFFF}) {
        SCOPED_TRACE(points);
        Machine m;
        play(m, 1);
        m.ram(0xCD00, {4});
        m.ram(0xCD02, {1});
        m.ram(0xCD04, {3, 0, 0});
        m.ram(0xC65C, {points & 0xFF, points >> 8});
        m.ram(0xCCA4, Bytes(0x21, 0x77)); // freeze_flags ... room_gfx_variant
        m.ram(0xCCF7, {0x55});
        bool ok = m.run(kStateMachine, 200000);

        ASSERT_TRUE(ok);
        EXPECT_EQ(m.byte(0xCC4C), 0x16) << "room_index";
        EXPECT_EQ(m.byte(0xCC4B), 0x16) << "room_layout_index";
        EXPECT_EQ(m.byte(0xCD00), 8) << "screen_transition";
        EXPECT_EQ(m.byte(0xC2EF), 0);
        uint32_t expect = std::min<uint32_t>(points + 5, 0xFFFF);
        EXPECT_EQ(m.byte(0xC65C) | m.byte(0xC65D) << 8, expect) << "reward_points";
        EXPECT_EQ(m.bytes(0xCCA4, 0x21), Bytes(0x21, 0)) << "the room-play block";
        EXPECT_EQ(m.byte(0xCCC5), 0xFF) << "marked_cell";
        EXPECT_EQ(m.byte(0xCCF7), 0x55) << "past the room-play block";
        std::vector<std::string> names = m.names();
        ASSERT_GE(names.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(names.end() - 4, names.end()),
                  (std::vector<std::string>{"func_1569", "func_3a06", "func_3017", "func_1606"}))
            << "the maps, then the room's objects, their graphics upkeep first";
    }
}

// The screen-edge room change's steps in their order.
TEST(GameplayStates, ScreenEdgeRoomChangeSteps) {
    const std::vector<std::string> kSteps = {"func_01_5ece", "func_01_4956", "func_01_4964", "func_328a",
                                             "func_381a",    "func_01_7dec", "func_01_5cc4", "func_3836",
                                             "func_1569",    "func_3a06",    "func_3017"};
    Machine m;
    for (const std::string& name : kSteps) m.watch(name);
    play(m, 1);
    m.ram(0xCD00, {4});
    m.ram(0xCD02, {1});
    m.ram(0xCD04, {3, 0, 0});
    ASSERT_TRUE(m.run(kStateMachine, 200000));
    std::vector<std::string> steps;
    for (const std::string& name : m.names())
        if (std::count(kSteps.begin(), kSteps.end(), name)) steps.push_back(name);
    EXPECT_EQ(steps, kSteps);
}

// In group 0 a change of area reloads the room instead of scrolling.
TEST(GameplayStates, ScreenEdgeChangeOfArea) {
    Machine m;
    for (const char* name : {"func_01_5c7d", "func_01_5cc4"}) m.watch(name);
    play(m, 1);
    m.ram(0xCC49, {0});
    m.group0_areas(0x13);
    m.rom(0x04, 0x473C + 0x16, {0x16}); // the new room's area byte
    m.ram(0xCC4D, {0x13});          // current_area
    m.ram(0xCD00, {4});
    m.ram(0xCD02, {1});
    m.ram(0xCD04, {3, 0, 0});
    ASSERT_TRUE(m.run(kStateMachine, 20000));
    EXPECT_EQ(m.count("func_01_5c7d"), 1u);
    EXPECT_EQ(m.count("func_01_5cc4"), 0u);
    EXPECT_EQ(m.byte(0xC2EF), 5);
    EXPECT_EQ(m.byte(0xC4AB), 1) << "after a fade toward white";
}

TEST(GameplayStates, RoomEnteredSteps) {
    Machine m;
    for (const char* name : {"func_01_49a4", "func_01_578d", "func_01_49e5", "func_01_5cec"}) m.watch(name);
    play(m, 0);
    m.ram(0xCC49, {4});             // a large room: the camera follows
    m.ram(0xCD00, {1});
    m.ram(0xCD04, {2, 0, 0});
    m.ram(0xCD0C, {0xEA, 0xA9});    // room_edge_limits: largest x, y
    m.ram(0xCD16, {0x00, 0xD0});    // camera_target
    m.ram(0xD00B, {0x40});          // y: camera_y stays 0
    m.ram(0xD00D, {0x52});          // x: camera_x moves toward 2
    m.ram(0xD000, {3});
    m.ram(0xCBCA, {1});
    for (int frame = 0; frame < 2; frame++) {
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC2EF), 0) << "waits while the camera moves";
    }
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 1);
    EXPECT_EQ(m.byte(0xCBCA), 0) << "interaction_disable";
    EXPECT_EQ(m.byte(0xCC85), 8) << "item_use_delay";
    EXPECT_EQ(m.names(), (std::vector<std::string>{"func_1a62", "func_3382", "func_2af0", "func_1601", "func_197b",
                                                   "func_01_49a4",
                                                   "func_1606", "func_2d24", "func_1956", "func_01_578d",
                                                   "func_01_49e5", "func_01_5cec"}));
}

TEST(GameplayStates, SubscreenReturn) {
    struct Case {
        uint8_t pending, substate;
        bool frame;
    } cases[] = {{0xFF, 1, true}, {0x00, 3, false}, {0x03, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.pending));
        Machine m;
        play(m, 0x16);
        m.ram(0xCC67, {c.pending});
        m.ram(0xCC02, {1});
        m.ram(0xCCA6, {1});
        m.ram(0xCCAB, {1});
        m.ram(0xCBCB, {5});         // the subscreen is still shown,
        m.ram(0xC4AB, {1});         // its runner waiting for the fade
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC2EF), 0x16);
        EXPECT_EQ(m.byte(0xCC67), c.pending);
        m.ram(0xCBCB, {0});
        m.ram(0xC4AB, {0});
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC2EF), c.substate);
        EXPECT_EQ(m.byte(0xCC67), 0);
        EXPECT_EQ(m.count("func_3382"), c.frame ? 1u : 0u);
        EXPECT_EQ(m.byte(0xCC02) | m.byte(0xCCA6) | m.byte(0xCCAB), 0);
        if (c.frame) {
            // The frame's registers are the thread's again: the sub-state
            // comes in A alone.
            Machine f;
            play(f, 0x16);
            ASSERT_TRUE(f.run(0x3382));
            EXPECT_EQ(m.bc() >> 8, f.bc() >> 8);
            EXPECT_EQ(m.hl() & 0xFF, f.hl() & 0xFF);
        }
    }
}

// The return from a subscreen ends there: the room-entry object after it
// in the bank is not run (game flag 0x2F, which it would clear, stays).
TEST(GameplayStates, SubscreenReturnEndsThere) {
    for (uint8_t pending : {0xFF, 0x00}) {
        SCOPED_TRACE(int(pending));
        Machine m;
        play(m, 0x16);
        m.ram(0xCC67, {pending});
        m.ram(0xC6CF, {0x80});
        ASSERT_TRUE(m.run(kStateMachine));
        EXPECT_EQ(m.byte(0xC6CF), 0x80);
    }
}

TEST(GameplayStates, IdleAndStates) {
    Machine m;
    play(m, 2);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_TRUE(m.names().empty()) << "sub-state 2 returns at once";

    // State 1 loads the room of the warp and ends in play, sub-state 0.
    m.ram(0xC2EE, {1, 7});
    m.ram(0xCC63, {0x04, 0x2A, 0x00, 0x35, 0x03});
    m.warp_destination(0x2A, 0x2A, 0x35, 0x00);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.bytes(0xC2EE, 2), bytes({2, 0}));
    EXPECT_EQ(m.byte(0xCC49), 4);
    EXPECT_EQ(m.byte(0xCC4C), 0x2A);
    EXPECT_EQ(m.byte(0xCD00), 2) << "the room is revealed next";
}

} // namespace
