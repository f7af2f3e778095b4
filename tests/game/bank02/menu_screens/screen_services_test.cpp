// The numbered screen services through their home-bank trampolines, the
// play-frame hook (START and SELECT, the low-health warning) and the
// subscreen runner's four states with the close of a subscreen.
#include "menu_screens.h"

#include <algorithm>

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kKind = 0xCBCB, kRunState = 0xCBCC, kVars = 0xCBCD;
constexpr uint16_t kDrawSkip = 0xC4B6, kTextBox = 0xCBA0, kFade = 0xC4AB;
constexpr uint16_t kHeld = 0xC481, kPressed = 0xC482, kTransition = 0xCD00;
constexpr uint16_t kDefeated = 0xCC34, kItemBusy = 0xCCA7, kCutscene = 0xCC02, kNoInteraction = 0xCBCA;
constexpr uint16_t kFlagsByte1 = 0xC6CB, kTick = 0xCC00, kHealth = 0xC6A2, kPlayerId = 0xD001;
constexpr uint16_t kHook = 0x1A17;

// Service k from its trampoline: the routine of k with C = the argument,
// in bank 0x02.
TEST(ScreenServices, DispatchByNumber) {
    const char* services[9] = {"func_02_5127", "func_02_5173", "func_02_4eed", "func_02_4f25", "func_02_5038",
                               "func_02_5092", nullptr,        "func_02_4f3d", "func_02_4f5c"};
    for (uint8_t k = 0; k < 9; k++) {
        if (!services[k]) continue;
        SCOPED_TRACE(int(k));
        Machine m;
        m.map_game_bank(5);
        m.set([](GBContext* x) { x->a = 0x5C; });
        m.run(uint16_t(0x1A5E + 4 * k));
        // The first service reached is k's (some run others after it).
        std::vector<gbx::Call> at;
        for (const gbx::Call& c : m.calls())
            for (const char* name : services)
                if (name && c.name == name && at.empty()) at.push_back(c);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0].name, services[k]);
        EXPECT_EQ(m.count(services[k]), 1u);
        EXPECT_EQ(at[0].c, 0x5C);
        EXPECT_EQ(at[0].rom_bank, 0x02);
        EXPECT_EQ(m.shadow_bank(), 0x05);
        EXPECT_EQ(m.byte(kKind), 0x00);
    }
}

// Service 6 stores a kind of the runner's table, clears the runner state
// and the kind's first two variables only, closes the text box and fades to
// white.
TEST(ScreenServices, OpenSubscreen) {
    for (uint8_t kind : {0x04, 0x08, 0x0A}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        m.ram(kKind, {0x00, 0x03, 0x11, 0x22, 0x33});
        m.ram(kTextBox, {0x01});
        m.set([kind](GBContext* x) { x->a = kind; });
        m.run(0x1A76);
        EXPECT_EQ(m.bytes(kKind, 5), Bytes({kind, 0x00, 0x00, 0x00, 0x33}));
        EXPECT_EQ(m.byte(kTextBox), 0x00);
        EXPECT_EQ(m.count("func_313b"), 1u);
        EXPECT_EQ(m.byte(kFade), 0x01);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// A kind past the runner's table opens nothing: no state, no fade, the
// text box left open.
TEST(ScreenServices, KindPastTheTableOpensNothing) {
    for (uint8_t kind : {0x0B, 0x0C, 0x80, 0xFF}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        m.ram(kKind, {0x00, 0x03, 0x11, 0x22, 0x33});
        m.ram(kTextBox, {0x01});
        m.set([kind](GBContext* x) { x->a = kind; x->d = 0x12; x->e = 0x34; });
        m.run(0x1A76);
        EXPECT_EQ(m.bytes(kKind, 5), Bytes({0x00, 0x03, 0x11, 0x22, 0x33}));
        EXPECT_EQ(m.byte(kTextBox), 0x01);
        EXPECT_EQ(m.count("func_313b"), 0u);
        EXPECT_EQ(m.byte(kFade), 0x00);
        // The kind test's flags and the dropped return address in HL come
        // back; DE is kept.
        EXPECT_EQ(m.translated()->d << 8 | m.translated()->e, 0x1234);
        EXPECT_EQ(m.translated()->h << 8 | m.translated()->l, 0x4F31);
        EXPECT_EQ(m.translated()->f_c, 0);
    }
}

// The buttons open a kind only when nothing holds the play screen; a press
// without game flag 0x0A is refused with 0x5A, even in a scripted sequence.
TEST(ScreenServices, ButtonsOpenTheirKind) {
    struct Case {
        const char* what;
        uint8_t pressed;
        uint16_t address; // a blocker set to `value` (0: none)
        uint8_t value;
        bool flag;
        uint8_t kind;     // opened, 0 for none
        Bytes sounds;
    } cases[] = {
        {"START", ms::kStart, 0, 0, true, 1, {}},
        {"SELECT", ms::kSelect, 0, 0, true, 2, {}},
        {"both", ms::kStart | ms::kSelect, 0, 0, true, 3, {}},
        {"START with A", ms::kStart | ms::kA, 0, 0, true, 1, {}},
        {"SELECT with B", ms::kSelect | ms::kB, 0, 0, true, 2, {}},
        {"no button", ms::kA | ms::kB | ms::kUp, 0, 0, true, 0, {}},
        {"scrolling", ms::kStart, kTransition, 0x02, true, 0, {}},
        {"changing room", ms::kStart, kTransition, 0x08, true, 0, {}},
        {"transition bit 0", ms::kStart, kTransition, 0xF1, true, 1, {}},
        {"text box", ms::kStart, kTextBox, 0x01, true, 0, {}},
        {"defeated", ms::kSelect, kDefeated, 0x01, true, 0, {}},
        {"item busy", ms::kStart, kItemBusy, 0x80, true, 0, {}},
        {"scripted sequence", ms::kStart, kCutscene, 0x01, true, 0, {}},
        {"interaction off", ms::kStart, kNoInteraction, 0x01, true, 0, {}},
        {"flag clear", ms::kStart, 0, 0, false, 0, {0x5A}},
        {"flag clear, both", ms::kStart | ms::kSelect, 0, 0, false, 0, {0x5A}},
        {"flag clear in a sequence", ms::kSelect, kCutscene, 0x01, false, 0, {0x5A}},
        {"flag clear, defeated", ms::kStart, kDefeated, 0x01, false, 0, {}},
        {"flag clear, no button", 0x00, 0, 0, false, 0, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kPressed, {k.pressed});
        m.ram(kFlagsByte1, {uint8_t(k.flag ? 0x04 : 0xFB)});
        m.ram(kTick, {0x01});
        if (k.address) m.ram(k.address, {k.value});
        m.run(kHook);
        EXPECT_EQ(m.byte(kKind), k.kind);
        EXPECT_EQ(m.a(), k.kind);
        EXPECT_EQ(m.zero(), k.kind == 0);
        EXPECT_EQ(m.count("func_313b"), k.kind ? 1u : 0u);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.count("func_1832"), (k.address == kTransition && k.kind == 0) ? 0u : 1u);
        EXPECT_EQ(m.byte(kDrawSkip), 0x00);
    }
}

// Sound 0x60 on frames with frame_tick AND 0x3F = 0 while
// 4 x (health - 1) < maximum; never at health 0 nor in ring-walk mode.
TEST(ScreenServices, LowHealthWarning) {
    struct Case {
        uint8_t tick, health, max, id;
        bool warns;
    } cases[] = {
        {0x00, 0x01, 0x01, 0x00, true},  {0x40, 0x01, 0x04, 0x00, true},  {0x41, 0x01, 0x04, 0x00, false},
        {0x3F, 0x01, 0x04, 0x00, false}, {0x00, 0x00, 0xFF, 0x00, false}, {0x00, 0x06, 0x18, 0x00, true},
        {0x00, 0x07, 0x18, 0x00, false}, {0x00, 0x01, 0x18, 0x01, false}, {0x00, 0x01, 0x18, 0x09, true},
        {0x00, 0x81, 0xFF, 0x00, false}, {0x00, 0x41, 0xFF, 0x00, true},  {0x00, 0x01, 0x00, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.tick) << 24 | int(k.health) << 16 | int(k.max) << 8 | k.id);
        Machine m;
        m.ram(kFlagsByte1, {0x04});
        m.ram(kTick, {k.tick});
        m.ram(kHealth, {k.health, k.max});
        m.ram(kPlayerId, {k.id});
        m.run(kHook);
        EXPECT_EQ(m.sounds(), k.warns ? Bytes{0x60} : Bytes{});
        EXPECT_EQ(m.byte(kKind), 0x00);
    }
    // A refused press skips the warning; an accepted one sounds it first.
    for (bool flag : {false, true}) {
        Machine m;
        m.ram(kPressed, {ms::kStart});
        m.ram(kFlagsByte1, {uint8_t(flag ? 0x04 : 0x00)});
        m.ram(kHealth, {0x01, 0x18});
        m.run(kHook);
        EXPECT_EQ(m.sounds(), flag ? Bytes{0x60} : Bytes{0x5A});
        EXPECT_EQ(m.byte(kKind), flag ? 0x01 : 0x00);
    }
}

// State 0: both buttons held turn kinds 1 and 2 into 3 while the fade to
// white runs; after it the play screen is saved at reduced volume and the
// kind runs its first frame at once, with sound 0x54 except for kind 3.
TEST(ScreenServices, RunnerWaitsForTheFadeThenSavesAndRuns) {
    struct Case {
        uint8_t kind, held, fade, kind_after;
        bool runs;
        const char* handler;
    } cases[] = {
        {0x01, ms::kStart | ms::kSelect, 0x01, 0x03, false, nullptr},
        {0x02, ms::kStart | ms::kSelect | ms::kA, 0x01, 0x03, false, nullptr},
        {0x01, ms::kStart, 0x01, 0x01, false, nullptr},
        {0x04, ms::kStart | ms::kSelect, 0x01, 0x04, false, nullptr},
        {0x01, ms::kStart | ms::kSelect, 0x00, 0x03, true, "func_02_72b1"},
        {0x01, 0x00, 0x00, 0x01, true, "func_02_54d8"},
        {0x02, ms::kSelect, 0x00, 0x02, true, "func_02_5ed8"},
        {0x03, 0x00, 0x00, 0x03, true, "func_02_72b1"},
        {0x08, 0x00, 0x00, 0x08, true, "func_02_4ae2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.kind) << 16 | int(k.held) << 8 | k.fade);
        Machine m;
        m.watch("func_02_54d8");
        m.watch("func_02_5ed8");
        m.ram(kKind, {k.kind, 0x00});
        m.ram(kHeld, {k.held, 0x00});
        m.ram(kFade, {k.fade});
        m.run(kHook);
        EXPECT_EQ(m.byte(kKind), k.kind_after);
        EXPECT_EQ(m.byte(kDrawSkip), 0xFF);
        EXPECT_EQ(m.byte(kRunState), k.runs ? 0x01 : 0x00);
        EXPECT_EQ(m.count("func_02_5038"), k.runs ? 1u : 0u);
        // The save screen's first frame asks for sound option 0 after the
        // runner's option 2.
        const bool save_screen = k.runs && std::string(k.handler) == "func_02_72b1";
        EXPECT_EQ(m.count("func_0c89"), k.runs ? (save_screen ? 2u : 1u) : 0u);
        if (k.runs) {
            EXPECT_EQ(m.calls_of("func_0c89")[0].a, 0x02);
            EXPECT_EQ(m.hram(0xFFB4), save_screen ? 0x80 : 0x82);
            EXPECT_EQ(m.count(k.handler), 1u);
            const std::vector<std::string> names = m.call_names();
            const auto handler = std::find(names.begin(), names.end(), k.handler);
            EXPECT_LT(std::find(names.begin(), names.end(), "func_02_5038"), handler) << "saved first, then the kind";
            EXPECT_LT(std::find(names.begin(), names.end(), "func_0c89"), handler) << "the runner's sound option first";
            EXPECT_EQ(m.calls_of(k.handler)[0].rom_bank, 0x02);
            // The map's first frame is its set-up, which ends on its display preset.
            if (k.kind_after == 0x02) {
                EXPECT_EQ(m.byte(kVars), 0x01);
                ASSERT_EQ(m.count("func_02ea"), 1u);
                EXPECT_EQ(m.calls_of("func_02ea")[0].a, 0x07);
                EXPECT_GT(std::find(names.begin(), names.end(), "func_02ea"), handler);
            }
        }
        EXPECT_EQ(m.sounds(), k.runs && k.kind_after != 3 ? Bytes{0x54} : Bytes{});
        EXPECT_EQ(m.zero(), false);
    }
}

// State 1: the kind's handler, once a frame.
TEST(ScreenServices, RunnerRunsTheKindHandler) {
    const char* handlers[11] = {"func_02_72b1", "func_02_54d8", "func_02_5ed8", "func_02_72b1",
                                "func_02_6c67", "func_02_5e03", "func_02_4531", "func_02_44a0",
                                "func_02_4ae2", "func_02_7572", "func_02_73a5"};
    for (uint8_t kind = 1; kind <= 0x0A; kind++) {
        SCOPED_TRACE(int(kind));
        Machine m;
        m.ram(kKind, {kind, 0x01});
        m.ram(kFade, {0x01});
        m.ram(0xCBB3, {0x01, 0x01}); // screens past their set-up wait for the fade
        // The exchange subscreen is the game's own: running, its slot
        // variant (no status bar), waiting for the fade too.
        const bool map = kind == 2 || kind == 5;
        if (kind == 1 || kind == 4 || map) m.watch(handlers[kind]);
        if (kind == 1) m.ram(0xCBCD, {0x01}); // the inventory's own state
        if (kind == 4) {
            m.ram(kVars, {0x01});
            m.ram(0xCBD3, {0x01});
        }
        // The maps past their set-up: kind 2 running, kind 5 choosing.
        if (map) {
            m.ram(kVars, {0x01});
            m.watch("func_02_612d");
            m.watch("func_02_63d2");
        }
        m.run(kHook);
        ASSERT_EQ(m.count(handlers[kind]), 1u);
        EXPECT_EQ(m.calls_of(handlers[kind])[0].rom_bank, 0x02);
        // Nothing else but what the handlers draw every frame: the second
        // name's cursor sprites, the inventory's status bar, the maps'
        // sprites and the destination choice's pictures.
        const std::vector<std::string> names = m.call_names();
        std::vector<std::string> expected = {handlers[kind]};
        if (kind == 7) expected.push_back("func_02_47de");
        if (kind == 1) expected.insert(expected.end(), {"func_02_5173", "func_02_54a2", "func_02_54a2", "func_02_5405"});
        if (kind == 5) expected.push_back("func_02_612d");
        if (map) expected.push_back("func_02_63d2");
        EXPECT_EQ(names, expected) << "nothing else";
        EXPECT_EQ(m.bytes(kKind, 2), Bytes({kind, 0x01}));
        if (map) { EXPECT_EQ(m.byte(kVars), 0x01) << "no set-up again"; }
        EXPECT_EQ(m.a(), kind);
    }
}

// The hook gives the caller back its bank and WRAM bank, and B and C name
// them, whatever the frame left: the second name's frame selects WRAM bank 4
// and the START press sets C to the kind it opens.
TEST(ScreenServices, HookGivesBackTheCallersBanks) {
    struct Case {
        const char* what;
        uint8_t kind, pressed;
    } cases[] = {{"the second name's frame", 0x07, 0x00}, {"START opens the inventory", 0x00, ms::kStart}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(kKind, {k.kind, 0x01});
        m.ram(kFade, {0x01});
        m.ram(0xCBB3, {0x01, 0x01});
        m.ram(kPressed, {k.pressed});
        m.ram(kFlagsByte1, {0x04});
        m.map_game_bank(0x05);
        m.map_wram_bank(2);
        m.run(kHook);
        EXPECT_EQ(m.byte(kKind), k.kind ? k.kind : 0x01);
        EXPECT_EQ(m.shadow_bank(), 0x05);
        EXPECT_EQ(m.mapped_bank(), 0x05);
        EXPECT_EQ(m.wram_bank(), 2);
        EXPECT_EQ(m.translated()->b, 0x05);
        EXPECT_EQ(m.translated()->c, m.read(0xFF70));
    }
}

// The close: the runner's next state, 0x55 except for kind 3, the text box
// flag cleared and the fade to white.
TEST(ScreenServices, CloseSubscreen) {
    for (uint8_t kind : {0x01, 0x03, 0x06}) {
        SCOPED_TRACE(int(kind));
        Machine m;
        m.ram(kKind, {kind, 0x01});
        m.ram(kTextBox, {0x01});
        m.run("func_02_4f7b");
        EXPECT_EQ(m.bytes(kKind, 2), Bytes({kind, 0x02}));
        EXPECT_EQ(m.sounds(), kind == 3 ? Bytes{} : Bytes{0x55});
        EXPECT_EQ(m.byte(kTextBox), 0x00);
        EXPECT_EQ(m.byte(kFade), 0x01);
        EXPECT_EQ(m.count("func_313b"), 1u);
    }
}

// States 2 and 3 wait for their fades: the restore with the items re-tagged,
// then the play frame again at full volume in the same frame.
TEST(ScreenServices, RunnerRestoresThenEnds) {
    for (uint8_t fade : {0x01, 0x00}) {
        SCOPED_TRACE(int(fade));
        Machine m;
        m.ram(kKind, {0x02, 0x02});
        m.ram(kFade, {fade});
        m.run(kHook);
        EXPECT_EQ(m.byte(kRunState), fade ? 0x02 : 0x03);
        EXPECT_EQ(m.count("func_02_5092"), fade ? 0u : 1u);
        EXPECT_EQ(m.count("func_2b5b"), fade ? 0u : 1u);
        if (!fade) {
            const std::vector<std::string> names = m.call_names();
            EXPECT_LT(std::find(names.begin(), names.end(), "func_02_5092") - names.begin(),
                      std::find(names.begin(), names.end(), "func_2b5b") - names.begin())
                << "restored first, then re-tagged";
        }
        EXPECT_EQ(m.byte(kDrawSkip), 0xFF);
        EXPECT_EQ(m.byte(kKind), 0x02);
    }
    for (uint8_t fade : {0x07, 0x00}) {
        SCOPED_TRACE(int(fade));
        Machine m;
        m.ram(kKind, {0x05, 0x03, 0x44});
        m.ram(kFade, {fade});
        m.run(kHook);
        EXPECT_EQ(m.bytes(kKind, 3), Bytes({uint8_t(fade ? 0x05 : 0x00), 0x03, 0x44}));
        EXPECT_EQ(m.byte(kDrawSkip), fade ? 0xFF : 0x00);
        EXPECT_EQ(m.hram(0xFFB4), fade ? 0x00 : 0x83);
        EXPECT_EQ(m.zero(), fade == 0) << "the play frame runs at once";
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

// Each of a pair of blockers holds alone or with the other, and A or B
// pressed alone is no request; the hook's end falls into nothing else.
TEST(ScreenServices, HookBlockersAndQuietFrames) {
    struct Case {
        const char* what;
        uint8_t pressed;
        uint16_t first, second; // both set to 1
        bool flag;
        Bytes sounds;
    } cases[] = {
        {"defeated while an item is busy", ms::kStart, kDefeated, kItemBusy, true, {}},
        {"a sequence with interaction off", ms::kSelect, kCutscene, kNoInteraction, true, {}},
        {"A and B without the flag", ms::kA | ms::kB, 0, 0, false, {}},
        {"a sequence, nothing pressed, low health", 0x00, kCutscene, 0, true, {}},
        {"nothing pressed, no warning", 0x00, 0, 0, true, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_0602");
        m.ram(kPressed, {k.pressed});
        m.ram(kFlagsByte1, {uint8_t(k.flag ? 0x04 : 0xFB)});
        m.ram(kTick, {0x00});
        m.ram(kHealth, {uint8_t(k.first == kCutscene ? 0x01 : 0x10), 0x18});
        if (k.first) m.ram(k.first, {0x01});
        if (k.second) m.ram(k.second, {0x01});
        m.run(kHook);
        EXPECT_EQ(m.byte(kKind), 0x00);
        EXPECT_EQ(m.count("func_313b"), 0u);
        EXPECT_EQ(m.sounds(), k.sounds);
        EXPECT_EQ(m.count("func_0602"), 0u) << "nothing after the warning";
    }
}

// States 0, 2 and 3 wait while any fade kind runs, whatever its bits.
TEST(ScreenServices, RunnerWaitsForEveryFadeKind) {
    for (uint8_t state : {0, 2, 3})
        for (uint8_t fade = 0x01; fade <= 0x0C; fade++) {
            SCOPED_TRACE(int(state) << 8 | fade);
            Machine m;
            m.ram(kKind, {0x01, state});
            m.ram(kFade, {fade});
            m.run(kHook);
            EXPECT_EQ(m.bytes(kKind, 2), Bytes({0x01, state}));
            EXPECT_EQ(m.count("func_02_5038") + m.count("func_02_5092") + m.count("func_2b5b"), 0u);
            EXPECT_EQ(m.byte(kDrawSkip), 0xFF);
            EXPECT_EQ(m.hram(0xFFB4), 0x00);
        }
}

} // namespace
