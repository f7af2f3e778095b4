// Play state 3, the arrival sequence of a saved game: the room loaded with
// the screen off, the fade back from white under a full wave, the wave dying
// away with the controlled character enabled half-way, and normal play.
#include "room_setup.h"

namespace {

using namespace rs;
using Names = std::vector<std::string>;

constexpr uint16_t kStateMachine = 0x57B1;

Machine& arrival(Machine& m, uint8_t substate) {
    copy_group_10(m);
    for (const char* name : {"func_1372", "func_1393"}) m.watch(name);
    m.hram_set(0xFFB3, 0xA0);
    m.ram(0xC2EE, {3, substate});
    m.ram(0xCC49, {1});
    m.ram(0xCC4C, {0x15});
    m.ram(0xCC55, {0xFF});
    m.ram(0xCC48, {0xD0});
    return m;
}

// The room bounds (01:5D46) come after the floor maps, and again inside
// the room load: its last call is the sequence's own.
const char* const kLoadSteps[] = {"func_01_493c", "func_32dc", "func_381a", "func_3737", "func_12dd", "func_2cfd",
                                  "func_01_5d46", "func_1108", "func_1a5e", "func_315c", "func_1372", "func_3382"};

TEST(ArrivalWave, Load) {
    Machine m;
    arrival(m, 0);
    for (const char* name : kLoadSteps) m.watch(name);
    m.ram(0xD000, {0});
    m.ram(0xCD00, {0});
    ASSERT_TRUE(m.run(kStateMachine));
    Names steps;
    for (const std::string& name : m.names()) {
        if (!std::count(std::begin(kLoadSteps), std::end(kLoadSteps), name)) continue;
        if (name == "func_01_5d46" && !steps.empty() && steps.back() == name) continue;
        if (name == "func_01_5d46" && std::count(steps.begin(), steps.end(), "func_2cfd") == 0) continue;
        steps.push_back(name);
    }
    EXPECT_EQ(steps, Names(std::begin(kLoadSteps), std::end(kLoadSteps)));
    EXPECT_EQ(m.byte(0xC2EF), 1);
    EXPECT_EQ(m.calls_of("func_315c")[0].a, 2) << "back from white, parameter 2";
    EXPECT_EQ(m.calls_of("func_1372")[0].a, 0xFF) << "the wave at full strength";
    EXPECT_EQ(m.count("func_1393"), 0u);
    EXPECT_EQ(m.read(0xFF40), 0xEF) << "preset 2 turns the LCD on";
    EXPECT_EQ(m.byte(0xC490), 0x10);
    EXPECT_EQ(m.hram(0xFF9B), 2);
    EXPECT_EQ(m.byte(0xC0A0), 0x95);
    EXPECT_EQ(m.byte(0xD000) & 3, 0) << "the character stays out";
}

// The load starts with the screen off and the sprites hidden, marks the
// room revealed (screen_transition 1) and ends on display preset 2; in a
// large room small_room_mode beside it stays 0.
TEST(ArrivalWave, LoadScreen) {
    Machine m;
    arrival(m, 0);
    m.ram(0xCC49, {5});
    for (const char* name : {"func_02c1", "func_047b", "func_02ea", "func_01_493c"}) m.watch(name);
    m.ram(0xCCFF, {0x5A, 0x00});
    ASSERT_TRUE(m.run(kStateMachine));
    Names names = m.names();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(Names(names.begin(), names.begin() + 3), (Names{"func_02c1", "func_047b", "func_01_493c"}));
    ASSERT_EQ(m.count("func_02ea"), 1u);
    EXPECT_EQ(m.calls_of("func_02ea")[0].a, 2);
    EXPECT_EQ(m.bytes(0xCCFF, 3), bytes({0x5A, 0x01, 0x00}));
}

TEST(ArrivalWave, FadeIn) {
    Machine m;
    arrival(m, 1);
    m.ram(0xC4AB, {0x0A});
    m.ram(0xCBB3, {0x42, 0x42});
    for (int frame = 0; frame < 3; frame++) {
        ASSERT_TRUE(m.run(kStateMachine));
        ASSERT_EQ(m.count("func_1393"), 1u);
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 1);
        EXPECT_EQ(m.count("func_1372"), 0u) << "the table of 0xFF stays";
        EXPECT_EQ(m.byte(0xC2EF), 1);
    }
    m.ram(0xC4AB, {0});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EF), 2);
    EXPECT_EQ(m.byte(0xCCA4), 0x81);
    EXPECT_EQ(m.bytes(0xCBB3, 2), bytes({0, 0xFF}));
}

// The decay frame by frame: two down a frame, the first half ending on
// 0x7F with the character enabled, the second never below 0; then play.
TEST(ArrivalWave, Decay) {
    Machine m;
    arrival(m, 2);
    m.ram(0xCBB3, {0, 0xFF});
    m.ram(0xCCA4, {0x81});
    m.ram(0xD000, {0});
    m.ram(0xC490, {0x10});
    m.hram_set(0xFF9B, 2);
    std::vector<int> amplitudes;
    int first_half = 0;
    for (int frame = 1; m.byte(0xCBB3) != 2; frame++) {
        ASSERT_LT(frame, 200);
        uint8_t tick = uint8_t(frame * 3);
        m.ram(0xCC00, {tick});
        uint8_t step = m.byte(0xCBB3);
        ASSERT_TRUE(m.run(kStateMachine)) << frame;
        ASSERT_EQ(m.count("func_1393"), 1u) << frame;
        EXPECT_EQ(m.calls_of("func_1393")[0].a, 1);
        ASSERT_EQ(m.count("func_1372"), 1u) << frame;
        uint8_t amplitude = m.calls_of("func_1372")[0].a;
        EXPECT_EQ(m.byte(0xCBB4), amplitude);
        amplitudes.push_back(amplitude);
        if (step == 0 && m.byte(0xCBB3) == 1) first_half = frame;
        bool enabled = first_half != 0;
        EXPECT_EQ(m.byte(0xD000), enabled ? 3 : 0) << frame;
        // the request of the arrival state, which the character takes in
        // the same frame
        EXPECT_EQ(m.byte(0xCC6A), 0) << frame;
        if (frame == first_half) {
            EXPECT_EQ(m.byte(0xD004), 0x0A);
        }
        EXPECT_EQ(m.byte(0xCC65), enabled ? 0x0B : 0) << frame;
        EXPECT_EQ(m.hram(0xFF9B), m.byte(0xCBB3) == 2 ? 3 : 2) << frame;
        EXPECT_EQ(m.byte(0xC2EE), 3);
    }
    EXPECT_EQ(first_half, 64);
    ASSERT_EQ(amplitudes.size(), 128u);
    for (int i = 0; i < 64; i++) EXPECT_EQ(amplitudes[size_t(i)], 0xFD - 2 * i) << i;
    for (int i = 0; i < 63; i++) EXPECT_EQ(amplitudes[size_t(64 + i)], 0x7D - 2 * i) << i;
    EXPECT_EQ(amplitudes[127], 0) << "1 becomes 0 in one step";
    EXPECT_EQ(m.wram(2, 0xD800, 0x80), Bytes(0x80, 0));

    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.count("func_1393"), 0u);
    EXPECT_EQ(m.count("func_3017"), 1u) << "the room's objects in the last frame";
    EXPECT_EQ(m.byte(0xC2EE), 2);
    EXPECT_EQ(m.byte(0xC2EF), 0);
    EXPECT_EQ(m.byte(0xCCA4), 0);
    EXPECT_EQ(m.byte(0xC6CA + 0x21 / 8) & (1 << (0x21 % 8)), 1 << (0x21 % 8)) << "game flag 0x21";
    EXPECT_EQ(m.byte(0xC490), 0x10);
    EXPECT_EQ(m.hram(0xFF9B), 3);
}

// The last frame frees the buttons itself, also while the character has not
// landed yet (its landing would free them too).
TEST(ArrivalWave, TheEndFreesTheButtons) {
    Machine m;
    arrival(m, 2);
    m.ram(0xCBB3, {2});
    m.ram(0xCCA4, {0x81});
    m.kept_character();
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.byte(0xC2EE), 2);
    EXPECT_EQ(m.byte(0xCCA4), 0);
}

// An even step: 0x80 is not below 0x80, so the character joins one frame
// later, at 0x7E.
TEST(ArrivalWave, DecayThroughEighty) {
    Machine m;
    arrival(m, 2);
    m.ram(0xCBB3, {0, 0x82});
    m.ram(0xD000, {0});
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.calls_of("func_1372")[0].a, 0x80);
    EXPECT_EQ(m.byte(0xCBB3), 0);
    EXPECT_EQ(m.byte(0xD000), 0);
    ASSERT_TRUE(m.run(kStateMachine));
    EXPECT_EQ(m.calls_of("func_1372")[0].a, 0x7E);
    EXPECT_EQ(m.byte(0xCBB3), 1);
    EXPECT_EQ(m.byte(0xD000), 3);
}

} // namespace
