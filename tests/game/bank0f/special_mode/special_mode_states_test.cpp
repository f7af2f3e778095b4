// The arena's state machine: the set-up of state 0 (records, camera, the
// collision and tile maps, the display of the split), the fight's start,
// one redraw a frame in the fight, the wait for the defeat text and A, the
// wait for the sunk foe, and the exit to scene 9.
#include <algorithm>

#include "special_mode.h"

namespace {

using namespace special_mode;

std::vector<std::string> drawings(const Machine& m) {
    std::vector<std::string> out;
    for (const std::string& n : m.call_names())
        if (n.rfind("func_0f_7", 0) == 0) out.push_back(n);
    return out;
}

void watch_drawing(Machine& m) {
    for (const char* n : {"func_0f_70b4", "func_0f_712a", "func_0f_71fb", "func_0f_722f"}) m.watch(n);
}

TEST(SpecialModeStates, ArenaSetUp) {
    Machine m;
    watch_drawing(m);
    m.write(kFadeKind, {2});
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kModeState), 0); // the entry fade still runs
    EXPECT_TRUE(drawings(m).empty());

    m.write(kFadeKind, {0});
    m.write(0xD280, {1, 0x33}); // a record of the room left behind
    m.write(0xD500, {1});
    m.write(0xCE00, std::vector<uint8_t>(0x1C0, 0x12)); // both maps and the bytes after them
    m.write(0xCDFF, {0x34});
    m.write(0xCFC0, {0x34});
    m.write(kSplit2Next, {0x55, 0x55, 0x55});
    for (const char* n : {"func_02c1", "func_02ea", "func_1a5e", "func_0451"}) m.watch(n);
    // The status bar's graphics: load groups 0x20, 0x83 and its layout's
    // 0x21, and copy groups 2 and 3, one small record each.
    for (int group : {0x20, 0x83, 0x21}) m.put_rom(0x01, uint16_t(0x6926 + 2 * group), {0xE0, 0x7F});
    for (int group : {2, 3}) m.put_rom(0x01, uint16_t(0x66D0 + 2 * group), {0xE0, 0x7F});
    m.put_rom(0x01, 0x7FE0, {0x20, 0x40, 0x00, 0x80, 0x00, 0x00});
    m.write(kPose, {4});
    m.write(kCycleFrame, {0x83});
    m.write(kShake, {9, 9});
    m.write(kCameraX, {0x40});
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kModeState), 1);
    EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{1, 0x02, 0x02}));
    // The status bar's item slots decode their records into CEC0-CEC6 after
    // the clear, so its length shows in the call.
    const std::vector<gbx::Call> clears = m.calls_of("func_0451");
    const auto clear = std::find_if(clears.begin(), clears.end(), [](const gbx::Call& c) { return c.hl() == 0xCE00; });
    ASSERT_NE(clear, clears.end());
    EXPECT_EQ(clear->bc(), 0x00C0) << "the collision clear stops at 0xC0 bytes";
    EXPECT_EQ(m.read(0xCEC7), 0x12);
    EXPECT_EQ(m.bytes(0xD0C0, 3), (std::vector<uint8_t>{1, 0x48, 0x04}));
    EXPECT_EQ(m.read(0xD280), 0);
    EXPECT_EQ(m.read(0xD500), 0);
    EXPECT_EQ(m.read(0xD000), 3);
    EXPECT_EQ(m.read(0xD00B), 0x28);
    EXPECT_EQ(m.read(0xD00D), 0x50);
    EXPECT_EQ(m.read(kCameraY), 0x30);
    EXPECT_EQ(m.read(kCameraX), 0);
    EXPECT_EQ(m.bytes(kShake, 2), (std::vector<uint8_t>{0, 0}));
    for (int cell = 0; cell < 0xC0; cell++) {
        const int row = cell >> 4, column = cell & 15;
        const bool solid = row == 10 || (row <= 10 && (column == 10 || column == 15));
        EXPECT_EQ(m.read(uint16_t(0xCE00 + cell)), solid ? 0x0F : 0) << std::hex << cell;
    }
    EXPECT_EQ(m.bytes(0xCF00, 0xC0), std::vector<uint8_t>(0xC0, 0));
    EXPECT_EQ(m.read(0xCDFF), 0x34);
    EXPECT_EQ(m.read(0xCFC0), 0x34);
    EXPECT_EQ(m.read(kPose), 0);
    EXPECT_EQ(m.read(kCycleFrame), 0);
    EXPECT_EQ(m.read(kFloorLine), 0x80);
    EXPECT_EQ(m.read(0xCC77), 0x80);
    EXPECT_EQ(drawings(m), (std::vector<std::string>{"func_0f_70b4"}));
    // LCD off, background, status bar, then the display on again.
    std::vector<std::string> order;
    for (const std::string& n : m.call_names())
        if (n == "func_02c1" || n == "func_0f_70b4" || n == "func_1a5e" || n == "func_02ea") order.push_back(n);
    EXPECT_EQ(order, (std::vector<std::string>{"func_02c1", "func_0f_70b4", "func_1a5e",
                                               "func_02c1", // the status bar's set-up, LCD off
                                               "func_02ea"}));
    ASSERT_EQ(m.calls_of("func_1a5e").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1a5e")[0].a, 0);
    EXPECT_EQ(m.read(kFadeKind), 2);
    EXPECT_EQ(m.read(0xFF40), 0xEF); // preset 2 turned the LCD on
    EXPECT_EQ(m.bytes(kNext, 12),
              (std::vector<uint8_t>{0xEF, 0xF0, 0x00, 0x8F, 0x8F, 0x0F, 0xE7, 0x00, 0x00, 0xC7, 0xC7, 0x80}));
    EXPECT_EQ(m.read(kEffectNext), 6);
    EXPECT_EQ(m.bytes(kSplit2Next, 3), (std::vector<uint8_t>{0x8F, 0x58, 0x00}));

    // State 1 waits for the introduction object.
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kModeState), 1);
}

TEST(SpecialModeStates, FightStarts) {
    Machine m;
    watch_drawing(m);
    m.write(kModeState, {2});
    m.write(kPose, {0});
    m.write(kCycleFrame, {0x85});
    m.write(0xCC30, {0});
    for (uint8_t p : {0xD0, 0xD3, 0xDF}) m.write(uint16_t(p << 8 | 0x80), {1, 0x02});
    m.write(0xD0C0, {1, 0x48});
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kModeState), 3);
    EXPECT_EQ(m.bytes(0xD080, 3), (std::vector<uint8_t>{1, 0x05, 0x00}));
    EXPECT_EQ(m.read(0xD380), 0);
    EXPECT_EQ(m.read(0xDF80), 0);
    EXPECT_EQ(m.read(0xD0C0), 1); // only the hittable records go
    EXPECT_EQ(m.read(0xCC30), 1);
    EXPECT_EQ(drawings(m), (std::vector<std::string>{"func_0f_712a", "func_0f_722f"}));
    EXPECT_EQ(m.calls_of("func_0f_712a").at(0).hl(), kPose);
    EXPECT_EQ(m.read(kCycleFrame), 0x05);
}

// One redraw a frame: a pose request first, the lower body the frame after.
TEST(SpecialModeStates, FightRedraws) {
    struct Case {
        uint8_t request, cycle;
        const char* drawn;
        uint8_t request_after, pose_after, cycle_after;
    };
    const Case cases[] = {
        {0x00, 0x02, nullptr, 0x00, 0x03, 0x02},
        {0x7F, 0x02, nullptr, 0x7F, 0x03, 0x02}, // bit 7 alone asks
        {0x87, 0x02, "func_0f_712a", 0x00, 0x07, 0x02},
        {0x89, 0x84, "func_0f_712a", 0x00, 0x09, 0x84},
        {0x00, 0x84, "func_0f_722f", 0x00, 0x03, 0x04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.request) << " " << int(c.cycle));
        Machine m;
        watch_drawing(m);
        m.write(kModeState, {3});
        m.write(kPoseRequest, {c.request, 0x03, c.cycle});
        m.map_wram_bank(3);
        m.run(kStateMachine);
        // The upper picture's routine goes on to the whole-picture one for
        // poses from 6; the lower body is never drawn in the same frame.
        std::vector<std::string> drawn = drawings(m);
        if (!drawn.empty() && drawn.front() == "func_0f_712a") drawn.resize(1);
        EXPECT_EQ(drawn, c.drawn ? std::vector<std::string>{c.drawn} : std::vector<std::string>{});
        if (c.drawn && std::string(c.drawn) == "func_0f_712a") {
            EXPECT_TRUE(m.calls_of("func_0f_722f").empty());
        }
        if (c.drawn && std::string(c.drawn) == "func_0f_712a") {
            EXPECT_EQ(m.calls_of(c.drawn).at(0).hl(), kPose);
        }
        EXPECT_EQ(m.bytes(kPoseRequest, 3), (std::vector<uint8_t>{c.request_after, c.pose_after, c.cycle_after}));
        EXPECT_EQ(m.read(kModeState), 3);
        if (c.drawn) {
            EXPECT_EQ(m.wram_bank(), 1); // SVBK back to 0
        }
    }
}

// Only A on a finished keep-open text ends the wait; the arena is then
// bare, its floor rows in front of the sprites, the whole picture drawn.
TEST(SpecialModeStates, DefeatTextAndA) {
    // The last case has the LCD on, as the fight leaves it: it is turned
    // off for the rebuild, the bank 0 maps cleared.
    struct Case {
        uint8_t open, pressed;
        bool leaves;
        bool lcd_on = false;
    };
    const Case cases[] = {
        {0x80, 0x01, true}, {0x80, 0x0F, true}, {0x01, 0x01, false},
        {0x00, 0x01, false}, {0x81, 0x01, false}, {0x80, 0x0E, false},
        {0x80, 0x01, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.open) << " " << int(c.pressed) << " " << c.lcd_on);
        Machine m;
        watch_drawing(m);
        m.write(kModeState, {4});
        m.write(kTextOpen, {c.open});
        m.write(kPressed, {c.pressed});
        m.write(kFloorLine, {0x84});
        m.write(kCycleFrame, {0x82});
        m.write(0xFF40, {uint8_t(c.lcd_on ? 0xE3 : 0x00)});
        m.write(0xFFFF, {0x01});
        m.write(0xFF4F, {1});
        m.put_vram(0, 0x9800, std::vector<uint8_t>(0x800, 0x33));
        m.put_vram(1, 0x9800, std::vector<uint8_t>(0x800, 0x41));
        m.run(kStateMachine);
        if (!c.leaves) {
            EXPECT_EQ(m.read(kModeState), 4);
            EXPECT_EQ(m.read(kTextOpen), c.open);
            EXPECT_TRUE(drawings(m).empty());
            continue;
        }
        EXPECT_EQ(m.read(kModeState), 5);
        EXPECT_EQ(m.read(kTextOpen), 0);
        EXPECT_EQ(m.vram(0, 0x9800, 0x400), std::vector<uint8_t>(0x400, 0));
        EXPECT_EQ(m.vram(1, 0x9800, 0x400), std::vector<uint8_t>(0x400, 0x0D));
        const std::vector<uint8_t> attrs = m.vram(1, 0x9C00, 0x400);
        for (int i = 0; i < 0x400; i++) {
            const bool floor = i >= 0x360 && i < 0x3A0;
            ASSERT_EQ(attrs[i], floor ? 0xC1 : 0x41) << std::hex << i;
        }
        EXPECT_EQ(m.vram(0, 0x9C00, 0x400), std::vector<uint8_t>(0x400, 0x33));
        EXPECT_EQ(drawings(m), (std::vector<std::string>{"func_0f_71fb", "func_0f_722f"}));
        EXPECT_EQ(m.read(kCycleFrame), 0x02);
        EXPECT_EQ(m.read(0xFF40), 0xEF);
        EXPECT_EQ(m.read(kNext + 11), 0x84);
        EXPECT_EQ(m.read(kEffectNext), 6);
    }
}

TEST(SpecialModeStates, SinkingAndExit) {
    for (uint8_t y : {0x77, 0x79, 0x78}) {
        SCOPED_TRACE(int(y));
        Machine m;
        m.watch("func_30cd");
        m.write(kModeState, {5});
        m.write(kGiantY, {y});
        m.write(0xCA91, {0x01});
        m.run(kStateMachine);
        const bool sunk = y == 0x78;
        EXPECT_EQ(m.read(kModeState), sunk ? 6 : 5);
        EXPECT_EQ(m.read(0xCA91), sunk ? 0x81 : 0x01);
        EXPECT_EQ(m.read(kFadeKind), sunk ? 1 : 0);
        ASSERT_EQ(m.calls_of("func_30cd").size(), sunk ? 1u : 0u);
        if (sunk) {
            EXPECT_EQ(m.calls_of("func_30cd")[0].a, 0x30);
        }
    }
    Machine m;
    m.write(kModeState, {6});
    m.write(kFadeKind, {1});
    m.write(0xD000, {3});
    m.write(0xD480, {1});
    m.write(0xCD05, {7});
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kCutscene), 0); // the fade-out still runs
    EXPECT_EQ(m.read(0xD000), 3);
    m.write(kFadeKind, {0});
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kCutscene), 9);
    EXPECT_EQ(m.read(kModeState), 6);
    EXPECT_EQ(m.read(0xD000), 0); // the controlled character's record too
    EXPECT_EQ(m.read(0xD480), 0);
    EXPECT_EQ(m.read(0xCD05), 0);
}

// State 1 is a bare wait; the set-up and the exit wait for any fade kind,
// and the exit's last frame leaves the camera alone.
TEST(SpecialModeStates, WaitsOfTheModeStates) {
    {
        Machine m;
        watch_drawing(m);
        m.write(kModeState, {1});
        m.write(kPoseRequest, {0x87, 0x03, 0x84});
        m.run(kStateMachine);
        EXPECT_TRUE(drawings(m).empty());
        EXPECT_EQ(m.bytes(kPoseRequest, 3), (std::vector<uint8_t>{0x87, 0x03, 0x84}));
    }
    for (uint8_t state : {0, 6}) {
        SCOPED_TRACE(int(state));
        Machine m;
        m.write(kModeState, {state});
        m.write(kFadeKind, {uint8_t(state ? 4 : 8)});
        m.write(kCutscene, {0});
        m.run(kStateMachine);
        EXPECT_EQ(m.read(kModeState), state);
        EXPECT_EQ(m.read(kCutscene), 0);
    }
    Machine m;
    m.write(kModeState, {6});
    m.write(kFadeKind, {0});
    m.write(kCameraY, {0x10});
    m.write(kCameraHold, {0});
    m.write(kCharacterY, {0x80});
    m.run(kStateMachine);
    EXPECT_EQ(m.read(kCutscene), 9);
    EXPECT_EQ(m.read(kCameraY), 0x10);
}

} // namespace
