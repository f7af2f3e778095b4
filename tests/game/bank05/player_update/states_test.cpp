// The controlled character's state machine: the dispatch, the request
// intake and the direct entry, state 0's set-up and the way back to normal
// control with the standing animation and the timed effect's tick.
#include "player_update.h"

namespace {

using pu::Machine;
using pu::kD000;

constexpr uint16_t kRequest = 0xCC6A, kHoldTimer = 0xCC71, kSavedPosition = 0xC638;
constexpr uint16_t kCountdown = 0xCC86, kWarpTransition = 0xCC65;

TEST(PlayerStates, StateTableByState) {
    const uint16_t expected[21] = {0x499D, 0x5485, 0x4EDC, 0x4E94, 0x4E57, 0x51FF, 0x527B,
                                   0x2BF4, 0x4DB4, 0x4FC4, 0x49DF, 0x4E28, 0x50E8, 0x519A,
                                   0x4DF7, 0x52EE, 0x53A9, 0x540F, 0x600A, 0x5123, 0x517B};
    gbx::Image image = gbx_test_image();
    const uint8_t* table = image.rom + 5 * 0x4000 + (0x4973 - 0x4000);
    for (int s = 0; s < 21; s++) EXPECT_EQ(table[2 * s] | table[2 * s + 1] << 8, expected[s]) << "state " << s;
}

// A state past the table runs nothing: the record is left as it was and
// the frame goes on to the second record.
TEST(PlayerStates, StatePastTheTableRunsNothing) {
    for (uint8_t state : {0x15, 0x16, 0x95, 0xFF}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.ram(kD000, {1, 0});
        m.field(kD000, pu::kState, state);
        m.ram(pu::kD100, {0x01, 0x0F});
        const std::vector<uint8_t> record = m.wram(1, kD000, 0x40);
        m.run("func_05_4000");
        EXPECT_EQ(m.wram(1, kD000, 0x40), record);
        EXPECT_EQ(m.calls_of("func_2cd5").size(), 1u) << "the second record ran";
    }
    // The dispatch's caller gets back the state read and its BC and DE;
    // the last state, 0x14, runs its routine.
    for (uint8_t state : {0x15, 0xFF}) {
        Machine m;
        m.ram(kD000, {1, 0});
        m.field(kD000, pu::kState, state);
        m.set([](GBContext* x) { x->b = 0x12, x->c = 0x34, x->e = 0x56; });
        m.run("func_05_496f");
        EXPECT_EQ(m.translated()->a, state & 0x7F) << "read as the RST would read it";
        EXPECT_EQ(m.bc(), 0x1234);
        EXPECT_EQ(m.de(), 0xD056);
    }
    // A state with bit 7 runs the routine of its low seven bits, as the RST
    // reads it.
    for (uint8_t state : {0x14, 0x94}) {
        Machine m;
        m.ram(kD000, {1, 0});
        m.field(kD000, pu::kState, state);
        m.watch("func_05_517b");
        m.run("func_05_4000");
        EXPECT_EQ(m.calls_of("func_05_517b").size(), 1u) << int(state);
    }
}

// A fresh record: set up, and in state 1 with the standing animation in the
// same frame.
TEST(PlayerStates, SetUpEndsInNormalControl) {
    Machine m;
    m.ram(kD000, {1, 0});
    m.field(kD000, pu::kDamageTaken, 0xFC);
    m.field(kD000, pu::kLocal35, 3);
    m.run("func_05_4000");
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
    EXPECT_EQ(m.field(kD000, pu::kLocal35), 0);
    EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0x80);
    EXPECT_EQ(m.field(kD000, pu::kRadiusY), 6);
    EXPECT_EQ(m.field(kD000, pu::kRadiusX), 6);
    EXPECT_EQ(m.field(kD000, pu::kHealth), 1);
    EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0xFC) << "pending damage is kept";
    EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kD000, pu::kTileBase), 0x70);
    EXPECT_EQ(m.field(kD000, pu::kAttributes), 0x08);
    EXPECT_EQ(m.field(kD000, pu::kLocal32), 0xFF);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x10);
    std::vector<std::string> expected = {"func_2b57", "func_2a51", "func_149b", "func_1dfa", "func_2b2f",
                                         "func_2b2f", "func_2a51"};
    EXPECT_EQ(m.calls_among({"func_2b57", "func_2a51", "func_149b", "func_1dfa", "func_2b2f"}), expected);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x10);
    EXPECT_EQ(m.calls_of("func_2a51")[1].a, 0x10);
}

// A character standing in a solid cell (collision byte 0x0F) goes to the
// saved place, unless a room change is pending or a pose holds it.
TEST(PlayerStates, SetUpUnsticks) {
    struct Case {
        uint8_t request, hold, collision;
        bool moved;
        uint8_t state_after;
    } cases[] = {
        {0x00, 0, 0x0F, true, 0x01}, {0x00, 0, 0x0E, false, 0x01}, {0x00, 0, 0x1F, false, 0x01},
        {0x00, 3, 0x0F, false, 0x01}, {0x04, 0, 0x0F, true, 0x04}, {0x0A, 0, 0x0F, false, 0x0A},
        {0x00, 2, 0x0F, false, 0x01},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kD000, {1, 0});
        m.ram(kD000 + pu::kY, {0x38, 0x00, 0x48});        // cell 0x34
        m.ram(0xCE34, {c.collision});
        m.ram(kSavedPosition, {0x68, 0x78});
        m.ram(kRequest, {c.request});
        m.ram(kHoldTimer, {c.hold});
        m.ram(kWarpTransition, {0x02});     // a kind that keeps the room change going
        m.watch("func_05_5ba7");
        m.watch("func_05_49df");
        m.run("func_05_4000");
        EXPECT_EQ(m.field(kD000, pu::kY), c.moved ? 0x68 : 0x38) << std::hex << int(c.request) << " " << int(c.hold)
                                                                 << " " << int(c.collision);
        EXPECT_EQ(m.field(kD000, pu::kX), c.moved ? 0x78 : 0x48);
        EXPECT_EQ(m.field(kD000, pu::kState), c.state_after);
        EXPECT_EQ(m.byte(kRequest), 0);
        EXPECT_EQ(m.calls_of("func_05_5ba7").size(), c.state_after == 1 ? 1u : 0u);
        // The room change's first step runs in the same frame.
        EXPECT_EQ(m.calls_of("func_05_49df").size(), c.state_after == 0x0A ? 1u : 0u);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1) << "shown, whichever way";
    }
}

// A pending request ends the asking routine: the caller's return is dropped
// and the state is entered for the caller's caller.
TEST(PlayerStates, RequestIntake) {
    for (uint8_t request : {0x00, 0x04, 0x0B}) {
        Machine m;
        m.ram(kRequest, {request});
        m.ram(kD000 + pu::kState, {1, 5});
        m.run("asks_for_request");
        if (request == 0) {
            ASSERT_EQ(m.calls_of("probe").size(), 1u);
            EXPECT_EQ(m.calls_of("probe")[0].a, 0);
            EXPECT_TRUE(m.calls_of("probe")[0].z);
            EXPECT_EQ(m.field(kD000, pu::kState), 1);
            EXPECT_EQ(m.field(kD000, pu::kSubState), 5);
        } else {
            EXPECT_TRUE(m.calls_of("probe").empty()) << "the rest of the routine is skipped";
            EXPECT_EQ(m.field(kD000, pu::kState), request);
            EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
            EXPECT_FALSE(m.t()->f_z);
        }
        EXPECT_EQ(m.byte(kRequest), 0);
    }
}

// Entering a state: the room change, caught and swallowed states run their
// first step at once; the others wait for the next frame.
TEST(PlayerStates, EnterStateNow) {
    struct Case {
        uint8_t state;
        const char* first_step;
    } cases[] = {{0x0A, "func_05_49df"}, {0x0C, "func_05_50e8"}, {0x0D, "func_05_519a"},
                 {0x01, nullptr},        {0x09, nullptr},        {0x0B, nullptr}, {0x0E, nullptr}};
    for (const Case& c : cases) {
        Machine m;
        m.ram(kD000 + pu::kState, {1, 7});
        m.ram(kWarpTransition, {0x02});
        if (c.first_step) m.watch(c.first_step);
        m.set([&](GBContext* x) { x->a = c.state; });
        m.run("func_05_5471");
        EXPECT_EQ(m.field(kD000, pu::kState), c.state);
        // The caught and swallowed states' first steps move on to sub-state 1.
        EXPECT_EQ(m.field(kD000, pu::kSubState), c.state == 0x0C || c.state == 0x0D ? 1 : 0);
        if (c.first_step) {
            ASSERT_FALSE(m.calls().empty());
            EXPECT_EQ(m.call_names()[0], c.first_step) << std::hex << int(c.state);
        } else {
            EXPECT_TRUE(m.calls().empty()) << std::hex << int(c.state);
            EXPECT_FALSE(m.t()->f_z);
        }
    }
}

// The standing animation: 0x10 restarts, except while the timed effect runs
// with 0x10 playing; every pulse re-arms the effect record at DF00 with
// sound 0xA3.
TEST(PlayerStates, ReturnToNormalControl) {
    struct Case {
        uint8_t local_30;
        uint16_t countdown;
        bool restarted, pulse;
    } cases[] = {
        {0x10, 0x0000, true, false}, {0x10, 0x0005, false, false}, {0x05, 0x0005, true, false},
        {0x00, 0x0000, true, false}, {0x10, 0x8000, false, true},  {0x03, 0x8010, true, true},
        {0x10, 0x0105, false, false},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kD000 + pu::kState, {0x0B, 3});
        m.field(kD000, pu::kLocal35, 2);
        m.field(kD000, pu::kDrawFlags, 0x41);
        m.field(kD000, pu::kLocal30, c.local_30);
        m.ram(kCountdown, {uint8_t(c.countdown), uint8_t(c.countdown >> 8)});
        m.ram(0xDF00, {0, 0, 0x07});
        m.write(0xFFB3, {0xA4});         // sound_queue_write_index
        m.run("func_05_5ba7");
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
        EXPECT_EQ(m.field(kD000, pu::kLocal35), 0);
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags), 0xC1);
        EXPECT_EQ(m.calls_of("func_2a51").size(), c.restarted ? 1u : 0u) << std::hex << int(c.local_30) << " "
                                                                        << c.countdown;
        EXPECT_EQ(m.calls_of("func_2a36").size(), c.restarted ? 0u : 1u);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), c.restarted ? 0x10 : c.local_30);
        EXPECT_EQ(m.bytes(0xDF00, 3), c.pulse ? (std::vector<uint8_t>{3, 0x1A, 0x08}) : (std::vector<uint8_t>{0, 0, 7}));
        EXPECT_EQ(m.read(0xC0A4), c.pulse ? 0xA3 : 0x00);
        EXPECT_EQ(m.word16(kCountdown), c.countdown) << "the tick does not count";
    }
}

TEST(PlayerStates, LetGoOnEntry) {
    Machine m;
    m.field(kD000, pu::kLocal33, 0xFF);
    m.ram(0xCC75, {2, 0x80});            // carry_state, carried_object
    m.run("func_05_4ded");
    EXPECT_EQ(m.field(kD000, pu::kLocal33), 0);
    EXPECT_EQ(m.bytes(0xCC75, 2), (std::vector<uint8_t>{0, 0}));
    EXPECT_EQ(m.calls_among({"func_2b8a", "func_2b57"}), (std::vector<std::string>{"func_2b8a", "func_2b57"}));
}

} // namespace
