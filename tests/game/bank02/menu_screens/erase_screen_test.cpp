// The erase screen: set-up, the choice of a slot, the confirmation and the
// countdown of the slot's hearts before it is erased.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

// The option follows the cursor at CBBD and the timer is three bytes after the cursor, so a
// four-byte write at kCursor sets cursor, option, CBBE and timer together.
constexpr uint16_t kState = 0xCBB3, kSubstate = 0xCBB4, kLayout = 0xCBBB, kCursor = 0xCBBC, kTimer = 0xCBBF;

// Starts in state 4, substate 0, which is set-up; tests of later steps overwrite the substate.
// func_09bc, the erase itself, is watched so that tests can tell when it runs and for which slot.
struct Erase : Machine {
    Erase() {
        for (const char* name : {"func_0602", "func_04e7", "func_09bc"}) watch(name);
        map_wram_bank(4);
        ram(kState, {0x04, 0x00});
    }
    uint8_t slot() const { return hram(0xFF98); }
};

TEST(EraseScreen, SetUpPutsTheCursorOnTheBackRow) {
    Erase m;
    m.watch("func_02c1");
    m.ram(kCursor, {0x01, 0x01});
    m.run("func_02_4399");
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x04, 0x01}));
    EXPECT_EQ(m.bytes(kLayout, 3), Bytes({0x04, 0x03, 0x80}));
    // The first load is the screen's own, A4. The other comes from func_02_4a0a, which reloads the
    // background before it draws the details.
    ASSERT_EQ(m.calls_of("func_0602").size(), 2u);
    EXPECT_EQ(m.calls_of("func_0602")[0].a, 0xA4);
    EXPECT_EQ(m.count("func_02c1"), 1u) << "the LCD off for the load";
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x06);
    for (const char* name : {"func_02_499a", "func_02_49e2", "func_02_4a0a", "func_02_4a57", "func_02_4ce9"})
        EXPECT_EQ(m.count(name), 1u) << name;
    EXPECT_EQ(m.io(0xFF40), 0xCF);
}

// Step 1 takes any slot, the back row returns; step 2 goes back on B with
// the row kept and cancel shown first, and confirms without a sound.
TEST(EraseScreen, ChoiceAndConfirmation) {
    // The slot is an int so that -1 can mean unchanged, since 0 is a real slot. Two rows press two
    // buttons to fix the priority: Down with A only moves, and B with A only goes back. Unlike the
    // copy source, an empty slot is accepted here. Accepting erase only enters substate 3, the
    // countdown.
    struct Case {
        const char* what;
        uint8_t substate, cursor, option, pressed;
        uint8_t state_after, substate_after, cursor_after, option_after;
        int slot; // -1: unchanged
        Bytes sounds;
    } cases[] = {
        {"back row", 1, 3, 0x80, ms::kA, 1, 0, 3, 0x80, -1, {0x56}},
        {"slot 1", 1, 1, 0x80, ms::kStart, 4, 2, 1, 0x80, 1, {0x56}},
        {"empty slot 2", 1, 2, 0x80, ms::kA, 4, 2, 2, 0x80, 2, {0x56}},
        {"a move", 1, 1, 0x80, ms::kDown | ms::kA, 4, 1, 2, 0x80, -1, {0x84}},
        {"B in the choice", 1, 1, 0x80, ms::kB, 4, 1, 1, 0x80, -1, {}},
        {"B in the confirmation", 2, 1, 0x01, ms::kB | ms::kA, 4, 1, 1, 0x80, -1, {0x50}},
        {"cancel", 2, 1, 0x80, ms::kA, 1, 0, 1, 0x00, -1, {}},
        {"erase", 2, 2, 0x01, ms::kStart, 4, 3, 2, 0x01, -1, {}},
        {"to erase", 2, 2, 0x00, ms::kRight, 4, 2, 2, 0x01, -1, {0x84}},
        {"B with cancel shown", 2, 2, 0x00, ms::kB, 4, 1, 2, 0x80, -1, {0x50}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Erase m;
        m.put_wram(4, 0xD780, {0x00, 0, 0x10, 0x10, 0, 0, 0, 0, 0x00, 0, 0x10, 0x10, 0, 0, 0, 0, 0xFF});
        m.ram(kState, {0x04, k.substate});
        m.ram(kCursor, {k.cursor, k.option});
        m.ram(0xC482, {k.pressed});
        // 07 is no real slot, so a step that wrote FF98 without need would be noticed.
        m.write(0xFF98, {0x07});
        m.run("func_02_4399");
        EXPECT_EQ(m.bytes(kState, 2), Bytes({k.state_after, k.substate_after}));
        EXPECT_EQ(m.bytes(kCursor, 2), Bytes({k.cursor_after, k.option_after}));
        EXPECT_EQ(m.slot(), k.slot < 0 ? 0x07 : k.slot);
        EXPECT_EQ(m.sounds(), k.sounds);
        // Holds for the erase row too: the slot is not erased until the countdown has finished.
        EXPECT_EQ(m.count("func_09bc"), 0u);
    }
}

// Twelve quarters drain one every second frame, 0x57 at 8, 4 and 0, then
// the slot is erased in the next even frame and the menu goes back.
TEST(EraseScreen, CountdownDrainsThenErases) {
    Erase m;
    // Slot 1's record starts at D788, which puts its current quarters (0C) at D78A and its maximum
    // (10) at D78B. Slot 0 also has 0C, at D782, so a drain of the wrong record would show.
    m.put_wram(4, 0xD780, {0x00, 0, 0x0C, 0x0C, 0, 0, 0, 0, 0x00, 0, 0x0C, 0x10, 0, 0, 0, 0});
    m.ram(kState, {0x04, 0x03});
    m.ram(kCursor, {0x01, 0x01, 0x00, 0x00});
    m.write(0xFF98, {0x01});
    Bytes sounds;
    int frames = 0;
    // The limit of 40 ends the loop if the state never leaves 4.
    for (; frames < 40 && m.byte(kState) == 0x04; frames++) {
        const uint8_t before = m.wram(4, 0xD78A, 1)[0];
        m.write(0xFFB3, {0xA0});
        m.run("func_02_4399");
        const uint8_t after = m.wram(4, 0xD78A, 1)[0];
        // Read after the run, so this is the timer already counted down. From 0 the first frame
        // gives FF, which is odd and drains nothing; the second gives FE and drains the first
        // quarter.
        const bool even = (m.byte(kTimer) & 1) == 0;
        // The erasing frame is left out: its timer is even too, but the quarters are already 0 and
        // nothing more is drained.
        if (m.byte(kState) == 0x04) {
            EXPECT_EQ(after, even ? before - 1 : before) << frames;
            EXPECT_EQ(m.count("func_02_4a0a"), even ? 1u : 0u) << frames;
        }
        for (uint8_t s : m.sounds()) sounds.push_back(s);
        EXPECT_EQ(m.wram(4, 0xD78B, 1)[0], 0x10) << "the maximum stays";
    }
    // Twelve quarters at two frames each take 24 frames, then one odd frame passes and the next
    // even one erases: 26.
    EXPECT_EQ(frames, 26);
    EXPECT_EQ(sounds, Bytes({0x57, 0x57, 0x57}));
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
    ASSERT_EQ(m.count("func_09bc"), 1u);
    EXPECT_EQ(m.calls_of("func_09bc")[0].high(0xFF98), 0x01);
    EXPECT_EQ(m.wram(4, 0xD782, 1)[0], 0x0C) << "other slots untouched";
}

// A drained quarter sounds 0x57 only where it leaves whole hearts; the
// timer counts down.
TEST(EraseScreen, CountdownSoundsAtWholeHearts) {
    // The quarters are those before the drain. 5 becomes 4 and 1 becomes 0, both multiples of
    // four, so they sound; 6 becomes 5 and 4 becomes 3, so they stay silent.
    struct Case {
        uint8_t quarters, sound;
    } cases[] = {{0x05, 1}, {0x06, 0}, {0x04, 0}, {0x01, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.quarters));
        Erase m;
        m.put_wram(4, 0xD780, {0x00, 0, 0x0C, 0x0C, 0, 0, 0, 0, 0x00, 0, k.quarters, 0x10, 0, 0, 0, 0});
        m.ram(kState, {0x04, 0x03});
        // The timer starts at 3 and drops to 2, an even value, so this single frame is one that
        // drains.
        m.ram(kCursor, {0x01, 0x01, 0x00, 0x03});
        m.write(0xFF98, {0x01});
        m.run("func_02_4399");
        EXPECT_EQ(m.byte(kTimer), 0x02);
        EXPECT_EQ(m.wram(4, 0xD78A, 1)[0], k.quarters - 1);
        EXPECT_EQ(m.sounds(), k.sound ? Bytes({0x57}) : Bytes{});
    }
}

} // namespace
