// The save and continue screen: its set-up in both forms (the defeat
// counted up to 0999), the choice, and the 30-frame confirmation.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kAfterDefeat = 0xCBB4, kChoice = 0xCBB5, kTimer = 0xCBB6;
constexpr uint16_t kKind = 0xCBCB, kRunState = 0xCBCC, kDefeats = 0xC61E, kFade = 0xC4AB;
constexpr uint16_t kPressed = 0xC482, kEntry = 0x72B1;

struct Save : Machine {
    Save() {
        for (const char* name : {"func_0602", "func_04e7", "func_05b6", "func_09b4", "func_0877", "func_0c8e",
                                 "func_3168", "func_0169"})
            watch(name);
        ram(kKind, {0x03, 0x01});
    }
    uint8_t oam_fill() const { return hram(0xFF9D); }
};

// The subscreen asks for sound option 0 and palette header 5; after a
// defeat the sound stops, the play loop's thread is cleared, the defeat is
// counted, one more graphics group and sound 0x09, palette header 6.
TEST(SaveScreen, SetUpInBothForms) {
    struct Case {
        uint8_t after_defeat;
        Bytes defeats, defeats_after;
    } cases[] = {
        {0x00, {0x98, 0x09}, {0x98, 0x09}},
        {0x01, {0x41, 0x02}, {0x42, 0x02}},
        {0x01, {0x99, 0x00}, {0x00, 0x01}},
        {0x01, {0x98, 0x09}, {0x99, 0x09}},
        {0x01, {0x41, 0x09}, {0x42, 0x09}},
        {0x01, {0x99, 0x09}, {0x99, 0x09}},
        {0x02, {0x99, 0x09}, {0x99, 0x09}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.after_defeat) << 16 | k.defeats[1] << 8 | k.defeats[0]);
        Save m;
        m.ram(kState, {0x00, k.after_defeat, 0x00, 0x00});
        m.ram(kDefeats, k.defeats);
        m.run(kEntry);
        const bool defeat = k.after_defeat != 0;
        EXPECT_EQ(m.bytes(kDefeats, 2), k.defeats_after);
        EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, k.after_defeat}));
        Bytes groups;
        for (const gbx::Call& c : m.calls_of("func_0602")) groups.push_back(c.a);
        EXPECT_EQ(groups, defeat ? Bytes({0xA0, 0xA6, 0xA8, 0xA9}) : Bytes({0xA0, 0xA6, 0xA8}));
        ASSERT_EQ(m.count("func_04e7"), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, defeat ? 0x06 : 0x05);
        ASSERT_EQ(m.count("func_05b6"), 1u);
        EXPECT_EQ(m.calls_of("func_05b6")[0].a, 0x08);
        EXPECT_EQ(m.count("func_0c8e"), defeat ? 1u : 0u);
        size_t play_loop_stops = 0; // the text box's close stops its own thread
        for (const gbx::Call& c : m.calls_of("func_0877")) play_loop_stops += c.a == 0xE8;
        EXPECT_EQ(play_loop_stops, defeat ? 1u : 0u);
        EXPECT_EQ(m.count("func_0c89"), defeat ? 0u : 1u);
        if (!defeat) { EXPECT_EQ(m.hram(0xFFB4), 0x80); }
        EXPECT_EQ(m.sounds(), defeat ? Bytes{0x09} : Bytes{});
        EXPECT_EQ(m.count("func_3168"), 1u);
        EXPECT_EQ(m.io(0xFF40), 0xCF);
        EXPECT_EQ(m.wram_bank(), 4) << "the status-bar sprites leave WRAM bank 4";
    }
}

// The first button of Up, Down, B, A/START counts, once the fade has ended:
// no wrap and no sound at the ends; B leaves only the subscreen; choices 1
// and 2 save before the wait.
TEST(SaveScreen, Choice) {
    struct Case {
        const char* what;
        uint8_t after_defeat, choice, pressed, fade;
        uint8_t choice_after, state_after, run_state_after;
        bool saves;
        Bytes sounds;
    } cases[] = {
        {"up", 0, 1, ms::kUp | ms::kA, 0, 0, 1, 1, false, {0x84}},
        {"down", 1, 1, ms::kDown | ms::kB, 0, 2, 1, 1, false, {0x84}},
        {"up at the top", 0, 0, ms::kUp | ms::kA, 0, 0, 1, 1, false, {}},
        {"down at the bottom", 0, 2, ms::kDown, 0, 2, 1, 1, false, {}},
        {"up before down", 0, 1, ms::kUp | ms::kDown, 0, 0, 1, 1, false, {0x84}},
        {"B leaves the subscreen", 0, 1, ms::kB | ms::kA, 0, 1, 1, 2, false, {}},
        {"B after a defeat", 1, 1, ms::kB | ms::kA, 0, 1, 1, 1, false, {}},
        {"continue", 0, 0, ms::kA, 0, 0, 2, 1, false, {0x56}},
        {"save and continue", 1, 1, ms::kStart, 0, 1, 2, 1, true, {0x56}},
        {"save and restart", 0, 2, ms::kA, 0, 2, 2, 1, true, {0x56}},
        {"left, right, select", 0, 1, ms::kLeft | ms::kRight | ms::kSelect, 0, 1, 1, 1, false, {}},
        {"during the fade", 0, 1, ms::kA | ms::kDown, 2, 1, 1, 1, false, {}},
        {"during a fade of kind 1", 0, 1, ms::kA | ms::kDown, 1, 1, 1, 1, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Save m;
        m.ram(kState, {0x01, k.after_defeat, k.choice, 0x00});
        m.ram(kPressed, {k.pressed});
        m.ram(kFade, {k.fade});
        m.run(kEntry);
        EXPECT_EQ(m.byte(kChoice), k.choice_after);
        EXPECT_EQ(m.byte(kState), k.state_after);
        EXPECT_EQ(m.byte(kRunState), k.run_state_after);
        EXPECT_EQ(m.byte(kTimer), k.state_after == 2 ? 0x1E : 0x00);
        EXPECT_EQ(m.count("func_09b4"), k.saves ? 1u : 0u);
        EXPECT_EQ(m.sounds(), k.sounds);
    }
}

// Thirty frames of blinking, four shown and four hidden; then the
// subscreen closes (choices 0 and 1) or the game restarts (choice 2).
TEST(SaveScreen, ConfirmationBlinksThenActs) {
    for (uint8_t choice : {0, 1, 2}) {
        SCOPED_TRACE(int(choice));
        Save m;
        m.put_rom(3, 0x4000, {0xC3, 0xFE, 0x3F}); // the boot's start ends the run
        m.allow_fallback(3, 0x4000, 0x4002);
        m.ram(kState, {0x02, 0x00, choice, 0x1E});
        std::vector<uint8_t> fills;
        for (int frame = 0; frame < 29; frame++) {
            m.run(kEntry);
            fills.push_back(m.oam_fill());
            ASSERT_EQ(m.byte(kState), 0x02);
            ASSERT_EQ(m.byte(kRunState), 0x01);
        }
        const uint8_t hidden = *std::min_element(fills.begin(), fills.end());
        std::string shown;
        for (uint8_t fill : fills) shown += fill == hidden ? '.' : fill == hidden + 4 ? '#' : '?';
        EXPECT_EQ(shown, "..####....####....####....###");
        EXPECT_EQ(m.byte(kTimer), 0x01);
        m.run(kEntry);
        EXPECT_EQ(m.byte(kTimer), 0x00);
        EXPECT_EQ(m.count("func_0169"), choice == 2 ? 1u : 0u);
        EXPECT_EQ(m.byte(kRunState), choice == 2 ? 0x01 : 0x02);
        EXPECT_EQ(m.count("func_09b4"), 0u) << "saved when chosen, not here";
    }
}

// The cursor sprite: y 0x48 + 24 x the choice, x 0x29, tile 0x28.
TEST(SaveScreen, CursorRows) {
    for (uint8_t choice : {0, 1, 2}) {
        SCOPED_TRACE(int(choice));
        Save m;
        m.ram(kState, {0x01, 0x00, choice});
        m.ram(kFade, {0x01});
        m.run(kEntry);
        const uint8_t fill = m.oam_fill();
        ASSERT_GE(fill, 0x14);
        EXPECT_EQ(m.bytes(uint16_t(0xCB00 + fill - 4), 4), Bytes({uint8_t(0x48 + 24 * choice), 0x29, 0x28, 0x04}));
    }
}

// The set-up runs in WRAM bank 1 whatever was mapped and whatever A held,
// turns the LCD off before any graphics and closes the text box.
TEST(SaveScreen, SetUpWithBankOneAndTheLcdOff) {
    for (uint8_t after_defeat : {0x00, 0x01}) {
        SCOPED_TRACE(int(after_defeat));
        Save m;
        m.watch("func_02c1");
        m.ram(kState, {0x00, after_defeat, 0x00, 0x00});
        m.ram(0xCBA0, {0x01});
        m.ram(0xCBAE, {0x5A});
        m.map_wram_bank(3);
        m.set([](GBContext* x) {
            x->a = 0x03;
            x->b = 0x05;
            x->l = 0x06;
        });
        m.run(kEntry);
        const std::vector<gbx::Call> groups = m.calls_of("func_0602");
        ASSERT_FALSE(groups.empty());
        for (const gbx::Call& c : groups) EXPECT_EQ(c.wram_bank, 1) << int(c.a);
        const std::vector<std::string> names = m.call_names();
        const auto off = std::find(names.begin(), names.end(), "func_02c1");
        EXPECT_EQ(m.count("func_02c1"), 1u);
        EXPECT_LT(off, std::find(names.begin(), names.end(), "func_0602")) << "the LCD off first";
        EXPECT_EQ(m.byte(0xCBA0), 0x00);
        EXPECT_EQ(m.byte(0xCBAE), 0x00);
    }
}

// After a defeat choices 0 and 1 start the play loop's thread at 0x3248 in
// slot 0xE8 and stop this one.
TEST(SaveScreen, AfterADefeatThePlayLoopTakesOver) {
    for (uint8_t choice : {0, 1}) {
        SCOPED_TRACE(int(choice));
        Save m;
        m.watch("func_087f");
        m.watch("func_08be");
        m.ram(kState, {0x02, 0x01, choice, 0x01});
        m.call(kEntry, 20000); // the stopped thread does not return
        const std::vector<gbx::Call> starts = m.calls_of("func_087f");
        ASSERT_EQ(starts.size(), 1u);
        EXPECT_EQ(starts[0].a, 0xE8);
        EXPECT_EQ(starts[0].bc(), 0x3248);
        EXPECT_EQ(m.count("func_08be"), 1u);
        EXPECT_EQ(m.byte(kRunState), 0x01);
    }
}

// One cursor sprite after the sixteen ornaments.
TEST(SaveScreen, CursorIsOneSprite) {
    for (uint8_t choice : {0, 1, 2}) {
        SCOPED_TRACE(int(choice));
        Save m;
        m.ram(kState, {0x01, 0x00, choice});
        m.ram(kFade, {0x01});
        m.run(kEntry);
        EXPECT_EQ(m.oam_fill(), 0x44);
        for (int e = 0x11; e < 40; e++) EXPECT_EQ(m.read(uint16_t(0xCB00 + 4 * e)), 0xE0) << e;
    }
}

} // namespace
