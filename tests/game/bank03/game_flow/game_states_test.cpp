// The top-level game-state machine: the link step or idle step of every
// frame, the skip to the title and when it is allowed, the first screen's
// set-up, countdown and hand-over to the intro, the title's set-up, frames,
// sprites, Start and time-out, the restart of the loop, and the end of the
// main thread when the menu thread takes over.
#include "flow.h"
#include "runtime/dispatch.h"

namespace {

using gf::Machine;
using gf::V;

constexpr uint16_t kStep = 0x4CC9;
constexpr uint16_t kState = 0xC2E6, kSubstate = 0xC2E7, kCountdown = 0xCBB3;

// The sound ids queued during the call, from an empty queue.
V sounds(const Machine& m) {
    V out;
    for (uint8_t i = 0xA0; i != m.hram(0xFFB3); i = uint8_t((i + 1) & 0xAF)) out.push_back(m.read(uint16_t(0xC000 + i)));
    return out;
}

Machine& prepared(Machine& m, uint8_t state, uint8_t substate) {
    m.small_graphics();
    m.write(kState, {state, substate});
    m.write(0xFFB2, {0xA0, 0xA0}); // an empty sound queue
    for (const char* name : {"func_0c8e", "func_048b", "func_0602", "func_04e7", "func_02ea", "func_02c1", "func_0877",
                             "func_1826", "func_0c74", "func_0c5a", "func_085d", "func_03_539c", "func_03_4d03",
                             "func_042f", "func_0d3a", "func_047b", "func_15_4000", "func_15_44ac"})
        m.watch(name);
    return m;
}

// The calls of the watched routines in order, a routine with
// its A where A is its argument.
std::vector<std::string> trace(const Machine& m) {
    std::vector<std::string> out;
    for (const gbx::Call& c : m.calls()) {
        if (c.name == "func_0602" || c.name == "func_04e7" || c.name == "func_02ea" || c.name == "func_0c74" ||
            c.name == "func_0877") {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%s %02X", c.name.c_str(), c.a);
            out.push_back(buf);
        } else if (c.name != "func_0d3a" && c.name != "func_042f" && c.name != "func_047b") {
            out.push_back(c.name);
        }
    }
    return out;
}

TEST(GameStates, EveryStepRunsTheLinkStepOrTheIdleStep) {
    for (uint8_t link : {0x00, 0xE0, 0xE1}) {
        SCOPED_TRACE(int(link));
        Machine m;
        prepared(m, 4, 0);
        m.write(0xFFB8, {link});
        m.write(0xFFBC, {0x77, 0x77, 0x77});
        m.write(0xCBB4, {0x55});
        ASSERT_TRUE(m.run_in(3, kStep));
        if (link) {
            EXPECT_EQ(m.calls_of("func_15_4000").size(), 1u);
            EXPECT_EQ(m.calls_of("func_15_4000")[0].rom_bank, 0x15);
            EXPECT_TRUE(m.calls_of("func_15_44ac").empty());
            EXPECT_EQ(m.read(0xCBB4), 9) << "the countdown's high byte held at 9";
            EXPECT_EQ(m.bytes(0xFFBC, 2), (V{0x77, 0x77}));
        } else {
            EXPECT_EQ(m.calls_of("func_15_44ac").size(), 1u);
            EXPECT_TRUE(m.calls_of("func_15_4000").empty());
            EXPECT_EQ(m.read(0xCBB4), 0x55);
            EXPECT_EQ(m.bytes(0xFFBC, 3), (V{0x03, 0x00, 0x77})) << "the protocol's state and step, nothing past";
        }
        EXPECT_EQ(m.bytes(kState, 2), (V{0, 0})) << "state 4 restarts the loop";
    }
}

// Start (or an active link) takes any state but the title to the title
// entry once bits 0-6 of soft_reset_enable allow it; the title's set-up
// then runs in the same frame.
TEST(GameStates, StartSkipsToTheTitleOnlyOnceAllowed) {
    struct Case {
        const char* what;
        uint8_t link, pressed, allow, state;
        bool title;
    } cases[] = {
        {"Start, allowed", 0, 0x08, 0x01, 4, true},
        {"Start, not yet allowed", 0, 0x08, 0x00, 4, false},
        {"only bit 7 set", 0, 0x08, 0x80, 4, false},
        {"bit 6 allows", 0, 0x08, 0x40, 4, true},
        {"A, B, Select: no skip", 0, 0x07, 0x01, 4, false},
        {"an active link skips without Start", 0xE0, 0x00, 0x01, 4, true},
        {"an active link, not allowed", 0xE0, 0x08, 0x00, 4, false},
        {"Start on the first screen, allowed", 0, 0x08, 0x01, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        prepared(m, c.state, 2);
        m.write(0xFFB8, {c.link});
        m.write(0xC482, {c.pressed});
        m.write(0xFFB7, {c.allow});
        m.write(0xC4AB, {1}); // a fade runs: state 1 / 2 waits
        m.write(0xFFA8, {0x44});
        m.write(0xCBB6, {0x44});
        ASSERT_TRUE(m.run_in(3, kStep));
        EXPECT_EQ(m.calls_of("func_03_4d03").size(), c.title ? 1u : 0u);
        if (c.title) {
            EXPECT_EQ(m.bytes(kState, 2), (V{3, 1})) << "the title's set-up ran";
            EXPECT_EQ(m.hram(0xFFA8), 0) << "camera_y";
            EXPECT_EQ(m.read(0xCBB6), 0);
            EXPECT_EQ(m.read(0xCD25), 0xFF) << "no tile-map update";
            const std::vector<std::string> t = trace(m);
            ASSERT_GE(t.size(), 4u);
            EXPECT_EQ(std::vector<std::string>(t.begin() + 1, t.begin() + 4),
                      (std::vector<std::string>{"func_03_4d03", "func_3116", "func_03_539c"}));
        } else {
            EXPECT_NE(m.read(kState), 3);
        }
    }
}

TEST(GameStates, StartOnTheTitleIsNoSkip) {
    Machine m;
    prepared(m, 3, 2);
    m.write(0xC482, {0x08});
    m.write(0xFFB7, {0x01});
    m.write(0xC4AB, {1});
    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_TRUE(m.calls_of("func_03_4d03").empty());
    EXPECT_EQ(m.bytes(kState, 2), (V{3, 2}));
}

TEST(GameStates, FirstScreenIsSetUpCountedDownAndHandedToTheIntro) {
    Machine m;
    prepared(m, 0, 0);
    m.write(kCountdown, {0x55, 0x55});
    ASSERT_TRUE(m.run_in(3, kStep));
    // (The sound stop calls the driver, the VRAM clear turns the LCD off.)
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_15_44ac", "func_0c8e", "func_39_4009", "func_048b",
                                                  "func_02c1", "func_0602 01", "func_04e7 01", "func_3171",
                                                  "func_02ea 00"}));
    EXPECT_EQ(m.bytes(kState, 2), (V{1, 1}));
    EXPECT_EQ(m.bytes(kCountdown, 2), (V{0xD0, 0x00}));

    struct Case {
        V countdown;
        uint8_t substate;
        V after;
        bool fade;
    } counts[] = {{{0x02, 0x00}, 1, {0x01, 0x00}, false},
                  {{0x01, 0x00}, 2, {0x00, 0x00}, true},
                  {{0x00, 0x01}, 1, {0xFF, 0x00}, false}};
    for (const auto& c : counts) {
        Machine n;
        prepared(n, 1, 1);
        n.write(kCountdown, c.countdown);
        ASSERT_TRUE(n.run_in(3, kStep));
        EXPECT_EQ(n.read(kSubstate), c.substate);
        EXPECT_EQ(n.bytes(kCountdown, 2), c.after);
        EXPECT_EQ(n.calls_of("func_3144").size(), c.fade ? 1u : 0u);
    }

    struct Wait {
        uint8_t fade, allow;
        V state;
        uint8_t allow_after;
    } waits[] = {{1, 0x00, {1, 2}, 0x00}, {2, 0x00, {1, 2}, 0x00}, {0, 0x00, {2, 0}, 0x01}, {0, 0x80, {2, 0}, 0x80}};
    for (const auto& w : waits) {
        Machine n;
        prepared(n, 1, 2);
        n.write(0xC4AB, {w.fade});
        n.write(0xFFB7, {w.allow});
        n.write(0xCBB5, {0x33});
        ASSERT_TRUE(n.run_in(3, kStep));
        EXPECT_EQ(n.bytes(kState, 2), w.state);
        EXPECT_EQ(n.read(0xCBB5), w.fade ? 0x33 : 0x00) << "the first intro screen";
        EXPECT_EQ(n.hram(0xFFB7), w.allow_after);
    }
    // Linked, before the skip is allowed: the hand-over after the link step.
    // The protocol only waits for a byte (mode 4, step 7) and keeps B, so a
    // sub-state taken from B rather than the fade kind's 0 in A would show.
    Machine l;
    prepared(l, 1, 2);
    l.write(0xFFB8, {0xE0});
    l.write(0xFFB7, {0x00});
    l.write(0xFFBC, {0x04, 0x07});
    l.regs(0, 0x5A, 0, 0, 0, 0, 0);
    ASSERT_TRUE(l.run_in(3, kStep));
    EXPECT_EQ(l.bytes(kState, 2), (V{2, 0}));
    EXPECT_EQ(l.read(0xCBB5), 0x00);
}


// The title's set-up frame, then a frame with the blinking row shown: the
// shadow OAM holds the title picture and, while bit 5 of the countdown is
// clear, the row after it.
TEST(GameStates, TitleIsSetUpAndDrawsItsPictureWithTheBlinkingRow) {
    Machine m;
    prepared(m, 3, 0);
    m.put_at("title_sprite_list", {2, 0x40, 0x68, 0x01, 0x03, 0x48, 0x70, 0x02, 0x04});
    m.put_at("title_blink_sprite_list", {1, 0x80, 0x2C, 0x10, 0x00});
    m.write(0xCB00, V(0xA0, 0x11));
    ASSERT_TRUE(m.run_in(3, kStep));
    // (The text box's close stops its thread in slot F0.)
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_15_44ac", "func_0c8e", "func_39_4009", "func_0877 E8",
                                                  "func_1826", "func_0877 F0", "func_02c1", "func_0602 02",
                                                  "func_04e7 03", "func_0c74 01", "func_02ea 04"}));
    EXPECT_EQ(m.bytes(kState, 2), (V{3, 1}));
    EXPECT_EQ(m.bytes(kCountdown, 2), (V{0x60, 0x09}));
    EXPECT_EQ(m.calls_of("func_042f").size(), 1u);
    EXPECT_EQ(m.bytes(0xCB00, 12), (V{0x40, 0x68, 0x01, 0x03, 0x48, 0x70, 0x02, 0x04, 0xE0, 0x11, 0x11, 0x11}))
        << "the row is hidden in the set-up frame";
    EXPECT_EQ(m.hram(0xFF9D), 8);

    struct Case {
        uint8_t low;
        bool row;
    } cases[] = {{0x41, true}, {0x21, false}, {0x01, true}, {0x5F, true}, {0x61, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.low));
        Machine n;
        prepared(n, 3, 1);
        n.put_at("title_sprite_list", {1, 0x40, 0x68, 0x01, 0x03});
        n.put_at("title_blink_sprite_list", {1, 0x80, 0x2C, 0x10, 0x00});
        n.write(kCountdown, {c.low, 0x01});
        ASSERT_TRUE(n.run_in(3, kStep));
        const V row = c.row ? V{0x80, 0x2C, 0x10, 0x00} : V{0xE0, 0x00, 0x00, 0x00};
        EXPECT_EQ(n.bytes(0xCB04, 4), row);
        EXPECT_EQ(n.hram(0xFF9D), c.row ? 8 : 4);
    }
}

TEST(GameStates, TitleEndsWithStartOrWhenItsCountdownRunsOut) {
    struct Case {
        const char* what;
        uint8_t pressed, link;
        V countdown;
        uint8_t substate;
        V queued, countdown_after;
        bool fade, link_stopped;
    } cases[] = {
        {"Start", 0x08, 0xE1, {0x40, 0x05}, 3, {0x56, 0xFA}, {0x40, 0x09}, true, true},
        {"the last frame", 0x00, 0x00, {0x01, 0x00}, 2, {0xFA}, {0x00, 0x00}, true, false},
        {"counting", 0x00, 0x00, {0x02, 0x00}, 1, {}, {0x01, 0x00}, false, false},
        {"a link holds the countdown", 0x00, 0xE0, {0x01, 0x00}, 1, {}, {0x00, 0x09}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        prepared(m, 3, 1);
        m.write(0xC482, {c.pressed});
        m.write(0xFFB8, {c.link});
        m.write(kCountdown, c.countdown);
        ASSERT_TRUE(m.run_in(3, kStep));
        EXPECT_EQ(m.read(kSubstate), c.substate);
        EXPECT_EQ(sounds(m), c.queued);
        EXPECT_EQ(m.bytes(kCountdown, 2), c.countdown_after) << "no count once Start is pressed";
        EXPECT_EQ(m.calls_of("func_3144").size(), c.fade ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_0c5a").size(), c.link_stopped ? 1u : 0u);
        if (c.link_stopped) { EXPECT_EQ(m.hram(0xFFB8), 0); }
    }
}

// After the time-out's fade the loop goes to state 4, then back to the first
// screen, which now can be skipped.
TEST(GameStates, TimedOutTitleRestartsTheLoop) {
    Machine m;
    prepared(m, 3, 2);
    m.write(0xC4AB, {1});
    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_EQ(m.bytes(kState, 2), (V{3, 2})) << "waits for the fade";
    EXPECT_TRUE(m.calls_of("func_085d").empty());

    m.write(0xC4AB, {0});
    m.write(0xFFB7, {0});
    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_15_44ac", "func_085d", "func_3554", "func_3116"}));
    EXPECT_EQ(m.bytes(kState, 2), (V{4, 0}));
    EXPECT_EQ(m.hram(0xFFB7), 1);

    m.write(kSubstate, {5});
    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_EQ(m.bytes(kState, 2), (V{0, 0}));
    EXPECT_EQ(trace(m), (std::vector<std::string>{"func_15_44ac"}));

    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_EQ(m.bytes(kState, 2), (V{1, 1})) << "state 0 runs state 1's set-up at once";
}

// State 2 is the intro screens' frame routine of the home bank, which
// hands the bank back mapped.
TEST(GameStates, StateTwoRunsTheIntroFrame) {
    Machine m;
    prepared(m, 2, 1);
    m.allow_fallback(0x03, 0x5054, 0x5057); // the second screen's dispatch has no translation
    m.write(kCountdown, {0x30, 0x00});
    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_EQ(m.calls_of("func_2c61").size(), 1u);
    EXPECT_EQ(m.shadow_bank(), 3);
    EXPECT_EQ(m.bytes(kState, 2), (V{2, 1}));
}

// Start on the title waits for the fade before the hand-over.
TEST(GameStates, StartOnTheTitleWaitsForTheFade) {
    Machine m;
    prepared(m, 3, 3);
    m.write(0xC4AA, {0x00, 0x01, 0x00});
    m.write(0xC2E8, V(8, 0x5A));
    ASSERT_TRUE(m.run_in(3, kStep));
    EXPECT_EQ(m.bytes(kState, 2), (V{3, 3}));
    EXPECT_EQ(m.bytes(0xC2E8, 8), V(8, 0x5A)) << "no menu thread yet";
}

// Start on the title, after the fade: the menu thread is started in slot
// E8 and the main thread ends for good, in the middle of a scheduler pass
// that goes on with the next slot.
TEST(GameStates, StartOnTheTitleHandsTheGameToTheMenuThread) {
    Machine m;
    prepared(m, 3, 3);
    m.write(0xC2E0, {0x02, 0x00, 0x80, 0xC1, 0x4E, 0x2C, 3, 3,
                     0x00, 0x00, 0x20, 0xC2, 0xBE, 0x08, 0, 0,
                     0x00, 0x00, 0x70, 0xC2, 0xBE, 0x08, 0, 0,
                     0x00, 0x00, 0xC0, 0xC2, 0x2B, 0x32, 0, 0});
    m.write(0xC49E, {0x00});
    m.write(0xCBB3, V(16, 0x66));
    m.end_in_pass(0xF8, 1); // the first pass, after the other slots' turns
    m.map_game_bank(0x3F);
    ASSERT_TRUE(m.run(0x090F));
    EXPECT_EQ(m.read(0xC2E0), 0) << "the main thread stopped";
    EXPECT_EQ(m.read(0xC2E8), 1) << "the menu thread started and waiting a frame";
    EXPECT_EQ(m.read(0xC2EC) | m.read(0xC2ED) << 8, 0x19DD);
    // The menu thread's clear, then the file menu's first frame: state 1,
    // its step 1 (the choice), the cursor layout 1 and no option chosen.
    EXPECT_EQ(m.bytes(0xCBB3, 16), (V{1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0x80, 0, 0, 0, 0, 0}));
    EXPECT_EQ(m.bytes(kState, 2), (V{3, 3})) << "the state stays";
}

// The main thread counts the screen's frame byte at the top of every pass,
// whatever registers the state step left when it waited.
TEST(GameStates, MainThreadCountsEveryPass) {
    Machine m;
    prepared(m, 4, 0);
    m.write(0xFF80, V(GB_CANONICAL_OAM_DMA_ROUTINE, GB_CANONICAL_OAM_DMA_ROUTINE + sizeof GB_CANONICAL_OAM_DMA_ROUTINE));
    m.write(0xC485, {0x91, 0, 0, 0, 7, 0xC7});
    m.write(0xC497, {0x91, 0, 0, 0, 7, 0xC7});
    m.write(0xFF0F, {0});
    m.write(0xFFFF, {0x01});
    m.set([](GBContext* x) { x->ime = 1; });
    m.write(0xC2E0, {0x02, 0x00, 0x80, 0xC1, 0x4E, 0x2C, 0, 0,
                     0x00, 0x00, 0x20, 0xC2, 0xBE, 0x08, 0, 0,
                     0x00, 0x00, 0x70, 0xC2, 0xBE, 0x08, 0, 0,
                     0x00, 0x00, 0xC0, 0xC2, 0x2B, 0x32, 0, 0});
    m.write(0xC49E, {0x00});
    m.write(0xCBB7, {0xFE});
    m.watch("func_03_4cc9");
    m.end_in_pass(0xF8, 3); // the third pass, after the main thread's turn
    m.map_game_bank(0x3F);
    ASSERT_TRUE(m.run(0x090F, 20'000'000));
    const std::vector<gbx::Call> steps = m.calls_of("func_03_4cc9");
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(m.read(0xCBB7), 0x01) << "counted once a pass, wrapping";
}

} // namespace
