// The file select: the menu's start, the choice of a slot or of copy and
// erase, the text-speed choice and the wait for the fade out.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kSubstate = 0xCBB4, kLayout = 0xCBBB, kCursor = 0xCBBC;
constexpr uint16_t kKeptLimit = 0xCBD4, kSpeed = 0xC629, kFade = 0xC4AB, kSummaries = 0xD780;

struct Menu : Machine {
    Menu() {
        for (const char* name : {"func_0602", "func_04e7", "func_05b6", "func_09b8", "func_09b4", "func_3144",
                                 "func_089f"})
            watch(name);
        map_wram_bank(4);
    }
    uint8_t slot() const { return hram(0xFF98); }
};

// State 0 sets the menu up and runs the file select's set-up in the same
// frame: cursor on slot 0, the summaries, names and details, LCD on.
TEST(FileSelect, StartOfTheMenuSetsTheFileSelectUp) {
    Menu m;
    m.ram(kState, Bytes(0x11, 0x66));
    m.ram(kState, {0x00});
    m.ram(kKeptLimit, {0x14});
    m.write(0xFF98, {0x02});
    m.run("func_02_40ee");
    Bytes block(0x10, 0);
    block[0] = 1, block[1] = 1; // state and step; the frame count cleared too
    block[kLayout - kState] = 1, block[kCursor + 1 - kState] = 0x80;
    EXPECT_EQ(m.bytes(kState, 0x10), block);
    EXPECT_EQ(m.byte(kState + 0x10), 0x66) << "16 bytes only";
    EXPECT_EQ(m.byte(kKeptLimit), 0x00);
    EXPECT_EQ(m.sounds(), Bytes{0x11});
    const std::vector<gbx::Call> loads = m.calls_of("func_0602");
    ASSERT_EQ(loads.size(), 3u);
    EXPECT_EQ(loads[0].a, 0xA0);
    EXPECT_EQ(loads[1].a, 0xBA);
    EXPECT_EQ(loads[2].a, 0xA2) << "the details' background";
    ASSERT_EQ(m.count("func_04e7"), 1u);
    EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x05);
    EXPECT_EQ(m.slot(), 0x00);
    const std::vector<std::string> want = {"func_02_499a", "func_02_49e2", "func_02_4a0a", "func_02ea",
                                           "func_02_4a57", "func_02_4ce9"};
    std::vector<std::string> seen;
    for (const std::string& n : m.call_names())
        if (std::find(want.begin(), want.end(), n) != want.end()) seen.push_back(n);
    EXPECT_EQ(seen, want);
    EXPECT_EQ(m.io(0xFF40), 0xCF);
}

// The screen is off for the loads of the menu's start and of the file
// select's set-up, also when the set-up comes after another screen; the
// kept limit is cleared whatever the sound queue's index.
TEST(FileSelect, LoadsWithTheScreenOff) {
    Menu m;
    m.ram(kState, {0x00});
    m.ram(kKeptLimit, {0x14});
    m.write(0xFF40, {0x83});
    m.write(0xFFB3, {0xAF});
    m.run("func_02_40ee");
    ASSERT_EQ(m.calls_of("func_0602").size(), 3u);
    EXPECT_EQ(m.calls_of("func_0602")[0].high(0xFF40) & 0x80, 0);
    EXPECT_EQ(m.byte(kKeptLimit), 0x00);
    EXPECT_EQ(m.wram(1, 0xC0AF, 1), Bytes{0x11});
    Menu s;
    s.ram(kState, {0x01, 0x00});
    s.write(0xFF40, {0x83});
    s.run("func_02_4161");
    ASSERT_EQ(s.calls_of("func_0602").size(), 2u);
    EXPECT_EQ(s.calls_of("func_0602")[0].a, 0xBA);
    EXPECT_EQ(s.calls_of("func_0602")[0].high(0xFF40) & 0x80, 0);
}

// Steps 2 and 3 through the file select's table: the speed choice, and
// the wait for a fade of any kind.
TEST(FileSelect, SpeedAndFadeSteps) {
    Menu m;
    m.ram(kState, {0x01, 0x02});
    m.ram(kSpeed, {0x01});
    m.ram(0xC482, {ms::kRight});
    m.run("func_02_4161");
    EXPECT_EQ(m.byte(kSpeed), 0x02);
    Menu f;
    f.ram(kState, {0x01, 0x03});
    f.ram(kFade, {0x02});
    f.ram(kKeptLimit, {0x0F});
    f.run("func_02_4161");
    EXPECT_EQ(f.byte(kKeptLimit), 0x0F);
    EXPECT_EQ(f.count("func_089f"), 0u);
    EXPECT_EQ(f.bytes(kState, 2), Bytes({0x01, 0x03}));
    EXPECT_EQ(f.sounds(), Bytes{});
}

// A confirmation leads to copy or erase from the bottom row, to the new-file
// menu from an empty slot, or loads a slot with a file and shows the
// text-speed panel; A in the frame of a move counts only on the bottom row.
TEST(FileSelect, ChoiceOfSlotOrOption) {
    struct Case {
        const char* what;
        uint8_t cursor, option, pressed;
        uint8_t state, substate, cursor_after, option_after;
        int slot; // -1: unchanged
        bool loads;
        Bytes sounds;
    } cases[] = {
        {"file in slot 0", 0, 0x80, ms::kA, 1, 2, 0, 0x80, 0, true, {0x56}},
        {"file in slot 2", 2, 0x80, ms::kStart, 1, 2, 2, 0x80, 2, true, {0x56}},
        {"empty slot 1", 1, 0x80, ms::kA, 5, 0, 1, 0x80, 1, false, {0x56}},
        {"copy", 3, 0x00, ms::kA, 3, 0, 3, 0x00, -1, false, {0x56}},
        {"erase", 3, 0x01, ms::kStart, 4, 0, 3, 0x01, -1, false, {0x56}},
        {"down onto the bottom row with A", 2, 0x81, ms::kDown | ms::kA, 4, 0, 3, 0x01, -1, false, {0x84, 0x56}},
        {"up onto the bottom row with A", 0, 0x80, ms::kUp | ms::kA, 3, 0, 3, 0x00, -1, false, {0x84, 0x56}},
        {"down between slots with A", 0, 0x80, ms::kDown | ms::kA, 1, 1, 1, 0x80, -1, false, {0x84}},
        {"off the bottom row", 3, 0x01, ms::kDown, 1, 1, 0, 0x81, -1, false, {0x84}},
        {"left on the bottom row", 3, 0x01, ms::kLeft, 1, 1, 3, 0x00, -1, false, {0x84}},
        {"nothing on the bottom row", 3, 0x81, 0x00, 1, 1, 3, 0x01, -1, false, {}},
        {"B on a slot", 1, 0x80, ms::kB, 1, 1, 1, 0x80, -1, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Menu m;
        m.put_wram(4, kSummaries, {0x00, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 0, 0, 0x7F});
        m.ram(kState, {0x01, 0x01});
        m.ram(kCursor, {k.cursor, k.option});
        m.ram(0xC482, {k.pressed});
        m.write(0xFF98, {0x07});
        m.run("func_02_4161");
        EXPECT_EQ(m.bytes(kState, 2), Bytes({k.state, k.substate}));
        EXPECT_EQ(m.bytes(kCursor, 2), Bytes({k.cursor_after, k.option_after}));
        EXPECT_EQ(m.slot(), k.slot < 0 ? 0x07 : k.slot);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.count("func_09b8"), k.loads ? 1u : 0u);
        size_t panels = 0; // a move's redraw of the details copies group 8
        for (const gbx::Call& c : m.calls_of("func_05b6")) panels += c.a == 0x16;
        EXPECT_EQ(panels, k.loads ? 1u : 0u);
        EXPECT_EQ(m.count("func_02_4a57"), 1u);
        EXPECT_EQ(m.count("func_02_4ce9"), 1u);
    }
}

// Right before Left, speeds 0-4 without wrap, B or SELECT back without a
// sound, A or START saves and fades out; the marker every frame.
TEST(FileSelect, TextSpeedChoice) {
    struct Case {
        const char* what;
        uint8_t speed, pressed, speed_after, substate;
        Bytes sounds;
        bool back, saves;
    } cases[] = {
        {"right", 2, ms::kRight, 3, 2, {0x84}, false, false},
        {"right to 4", 3, ms::kRight, 4, 2, {0x84}, false, false},
        {"left", 2, ms::kLeft, 1, 2, {0x84}, false, false},
        {"both", 2, ms::kLeft | ms::kRight, 3, 2, {0x84}, false, false},
        {"right at 4", 4, ms::kRight, 4, 2, {}, false, false},
        {"left at 0", 0, ms::kLeft, 0, 2, {}, false, false},
        {"right at 4 with A", 4, ms::kRight | ms::kA, 4, 2, {}, false, false},
        {"B", 1, ms::kB, 1, 1, {}, true, false},
        {"SELECT with A", 1, ms::kSelect | ms::kA, 1, 1, {}, true, false},
        {"A", 3, ms::kA, 3, 3, {0x56}, false, true},
        {"START", 0, ms::kStart, 0, 3, {0x56}, false, true},
        {"up", 1, ms::kUp, 1, 2, {}, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Menu m;
        m.ram(kState, {0x01, 0x02});
        m.ram(kSpeed, {k.speed});
        m.ram(0xC482, {k.pressed});
        m.write(0xFF9D, {0x00});
        m.ram(0xCB04, {0x00});
        m.run("func_02_41d9");
        EXPECT_EQ(m.byte(kSpeed), k.speed_after);
        EXPECT_EQ(m.byte(kSubstate), k.substate);
        EXPECT_EQ(m.sounds(), k.sounds);
        const std::vector<gbx::Call> copies = m.calls_of("func_05b6");
        ASSERT_EQ(copies.size(), k.back ? 1u : 0u);
        if (k.back) {
            EXPECT_EQ(copies[0].a, 0x08);
        }
        EXPECT_EQ(m.count("func_09b4"), k.saves ? 1u : 0u);
        EXPECT_EQ(m.count("func_3144"), k.saves ? 1u : 0u);
        if (k.saves) {
            const std::vector<std::string> names = m.call_names();
            EXPECT_LT(std::find(names.begin(), names.end(), "func_09b4") - names.begin(),
                      std::find(names.begin(), names.end(), "func_3144") - names.begin())
                << "saved before the fade";
        }
        EXPECT_EQ(m.bytes(0xCB00, 4), Bytes({0x90, uint8_t(0x31 + 16 * k.speed_after), 0x2E, 0x01}));
        EXPECT_EQ(m.hram(0xFF9D), 0x04);
        EXPECT_EQ(m.read(0xCB04), 0x00) << "one sprite in the list, no slot hidden after it";
    }
}

// Step 3 only draws the marker while the fade runs.
TEST(FileSelect, FadeOutKeepsTheMarker) {
    Menu m;
    m.ram(kState, {0x01, 0x03});
    m.ram(kSpeed, {0x04});
    m.ram(kFade, {0x01});
    m.ram(kKeptLimit, {0x0F});
    m.write(0xFF9D, {0x10});
    m.run("func_02_422d");
    EXPECT_EQ(m.bytes(0xCB10, 4), Bytes({0x90, 0x71, 0x2E, 0x01}));
    EXPECT_EQ(m.byte(kKeptLimit), 0x0F);
    EXPECT_EQ(m.count("func_089f"), 0u);
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x03}));
}

// The fade's end hands the menu thread (slot E8) over to play: the kept
// limit cleared, so the next code entry starts blank, and the thread's
// record made afresh from its template with the game-play loop as its
// start; no cursor or figure is drawn in that frame. The restart goes on to
// slot F0, whose thread waits one pass and returns into the sentinel.
TEST(FileSelect, FadeEndHandsTheThreadToPlay) {
    Menu m;
    m.ram(kState, {0x01, 0x03});
    m.ram(kFade, {0x00});
    m.ram(0xCBD3, {0x01, 0x13, 0x66}); // menu_variant, the kept limit of a 20-symbol code, saved_display_regs
    m.ram(0xC2E8, {0x03, 0x00, 0x10, 0xC2, 0x4E, 0x2C, 0x05, 0x02});
    m.write(0xFF9C, {0xE8});
    m.ram(0xC268, {0, 0, 0, 0, 0, 0, uint8_t(gbx::kSentinel), uint8_t(gbx::kSentinel >> 8)});
    m.ram(0xC2F0, {0x01, 0x01, 0x68, 0xC2});
    m.run("func_02_4161");
    EXPECT_EQ(m.bytes(0xCBD3, 3), Bytes({0x01, 0x00, 0x66})) << "the kept limit alone cleared";
    ASSERT_EQ(m.count("func_089f"), 1u);
    EXPECT_EQ(m.calls_of("func_089f")[0].bc(), 0x3248);
    EXPECT_EQ(m.bytes(0xC2E8, 8), Bytes({0x02, 0x00, 0x20, 0xC2, 0x48, 0x32, 0x00, 0x00}))
        << "start pending on the slot's empty stack, gameplay_state and substate 0";
    EXPECT_EQ(m.count("func_02_4a57"), 0u);
    EXPECT_EQ(m.count("func_02_4ce9"), 0u);
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x03}));
    EXPECT_EQ(m.sounds(), Bytes{});
}

} // namespace
