// The text box engine's per-frame step, its dispatcher and the handlers of
// the paged text, the choice and the ticker. The engine's other routines
// answer from what a scenario brings them: the line cells, the timers and
// flags they read, and texts in ROM fill with an index of the shape the
// lookup reads. What a handler called, in order, is read from the calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/game/bank3f/text_box/text_box_machine.h"

namespace {

using namespace text_box;
using Names = std::vector<std::string>;

const Names kEngine = {
    "func_3f_510c", "func_3f_5179", "func_3f_51a2", "func_3f_5084", "func_3f_50fb", "func_3f_52b7",
    "func_3f_51e8", "func_3f_520a", "func_3f_541a", "func_3f_52c5", "func_3f_5343", "func_3f_53ac",
    "func_3f_5383", "func_3f_53e2", "func_3f_5024", "func_3f_532c", "func_3f_540c", "func_3f_568b",
    "func_3f_5640", "func_3f_5691", "func_3f_54cd", "func_3f_55ae", "func_3f_56fe", "func_3f_55cf",
    "func_0c74", "func_16eb", "func_18a6", "func_05b6"};

constexpr uint16_t kRevealIndex = 0xD0D0, kIconTimer = 0xD0EA, kLineCodes = 0xD400, kLineDelays = 0xD420;
constexpr uint16_t kFrameTick = 0xCC00, kChoice = 0xCBA5, kIndexPointer = 0xD0F0, kTextBank = 0xD0D4;
constexpr uint16_t kCharSound = 0xD0C4, kIndex = 0x5C00, kGroupTable = 0x0400;
constexpr uint16_t kLine = 0x7000; // a text of bank 0x3F at the read position

class Engine : public Machine {
public:
    Engine() {
        for (const std::string& n : kEngine) watch(n);
        write(kOpen, {1});
        set7(kCharDelay, {5});
        set7(kColumn, {29});
        set7(kTextBank, {0x3F});
        set7(kTextPointer, {kLine & 0xFF, kLine >> 8});
        put_rom(0x3F, kLine, {0x41, 0x42, 0x01});
        put_wram(7, kIndexPointer, {kIndex & 0xFF, kIndex >> 8, 0x1C});
    }
    // Text group:entry in bank 0x1D from 0x7000 + at: every group's entries
    // in one table of the index, a text's offset counted from 1C:7382.
    void text(uint8_t group, uint8_t entry, uint16_t at, const std::vector<uint8_t>& bytes) {
        uint16_t offset = uint16_t(0x3C7E + at);
        put_rom(0x1C, uint16_t(kIndex + 2 * group), {kGroupTable & 0xFF, kGroupTable >> 8});
        put_rom(0x1C, uint16_t(kIndex + kGroupTable + 2 * entry), {uint8_t(offset), uint8_t(offset >> 8)});
        put_rom(0x1D, uint16_t(0x7000 + at), bytes);
    }
    void at(uint8_t state, uint8_t substate) {
        write(kState, {state});
        set7(kSubstate, {substate});
    }
    // One pass of the dispatcher, as the per-frame step makes it.
    void step() {
        regs(0x3C, 0x77, 0x66, 0xD0, 0x00, 0x55, 0x44);
        gbx::Result r = call(address("func_3f_4b73"));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // The engine's calls, with the window's and the cursor's; what the item
    // services (3F:446D-4B25) and the text routines call in turn (a give's
    // sounds, a composed line's glyphs, a code's reads) is their own, told
    // by a return address inside them.
    std::vector<gbx::Call> own() const {
        auto inside = [](uint16_t a) {
            return (a >= 0x446D && a < 0x4B26) || (a >= 0x4F88 && a < 0x510C) || (a >= 0x51E8 && a < 0x55E3) ||
                   (a >= 0x56AE && a < 0x5944);
        };
        std::vector<gbx::Call> out;
        for (const gbx::Call& c : gbx::Machine::calls())
            if (c.rom_bank != 0x3F || !inside(c.top)) out.push_back(c);
        return out;
    }
    Names calls() const {
        Names out;
        for (const gbx::Call& c : own())
            for (const std::string& n : kEngine)
                if (c.name == n) out.push_back(n);
        return out;
    }
    std::vector<gbx::Call> own_calls_of(const std::string& routine) const {
        std::vector<gbx::Call> out;
        for (const gbx::Call& c : own())
            if (c.name == routine) out.push_back(c);
        return out;
    }
    uint8_t a_of(const std::string& routine, size_t i = 0) const { return own_calls_of(routine).at(i).a; }
};

// The paged text's handlers: what each one calls and the sub-state it
// leaves, with what each case gives the routines they call: a character
// waiting in the line's cells, the reveal's delay run out, the quarter
// icon's timer, a page break's wait.
TEST(TextBoxStates, PagedTextSteps) {
    auto waiting = [](Engine& m) { m.set7(kLineCodes, {0x41, 0x42}); };
    auto due = [](Engine& m) { m.set7(kDelayCounter, {1}); };
    struct Case {
        const char* what;
        uint8_t substate;
        std::function<void(Engine&)> setup;
        Names calls;
        uint8_t next;
        uint8_t flags = 0x01; // text_engine_flags, before and after
        int delay = -1;       // text_delay_counter after, -1: by the rule below
    } cases[] = {
        {"new box", 0x00, nullptr, {"func_3f_510c", "func_3f_5179", "func_3f_51a2"}, 0x01},
        {"upper line", 0x01, nullptr, {"func_3f_5084", "func_3f_50fb"}, 0x02},
        {"reveal waits", 0x02, waiting, {"func_3f_52b7", "func_3f_51e8"}, 0x02, 0x01, 0x98},
        // the column's own delay (0x99) comes in with the character
        {"one character", 0x02,
         [&](Engine& m) { waiting(m); due(m); m.set7(kLineDelays, {0x99}); },
         {"func_3f_52b7", "func_3f_51e8", "func_3f_520a", "func_3f_51a2", "func_3f_52b7"}, 0x02, 0x00},
        {"line done, more text", 0x02, [](Engine& m) { m.set7(kLineEnd, {1}); },
         {"func_3f_52b7", "func_3f_541a", "func_3f_52c5"}, 0x03},
        {"line done, text ended", 0x04, [](Engine& m) { m.set7(kLineEnd, {0}); },
         {"func_3f_52b7", "func_3f_541a", "func_3f_52c5"}, 0x0F},
        {"third line revealed", 0x0A, [](Engine& m) { m.set7(kLineEnd, {1}); },
         {"func_3f_52b7", "func_3f_541a", "func_3f_52c5"}, 0x0B},
        {"quarter icon showing", 0x02, [](Engine& m) { m.set7(kIconTimer, {2}); },
         {"func_3f_52b7", "func_3f_541a"}, 0x02},
        // a page break waiting for its press, between two blinks
        {"line end waits", 0x04, [](Engine& m) { m.write(kFrameTick, {0x01}); },
         {"func_3f_52b7", "func_3f_541a", "func_3f_52c5"}, 0x04, 0x02},
        {"lower line waits", 0x03, nullptr, {"func_3f_51e8"}, 0x03, 0x01, 0x98},
        {"lower line", 0x03, due, {"func_3f_51e8", "func_3f_5084", "func_3f_50fb"}, 0x04},
        {"third line", 0x09, due, {"func_3f_51e8", "func_3f_5084", "func_3f_50fb"}, 0x0A},
        {"full box, no press", 0x05, nullptr, {"func_3f_5343"}, 0x05},
        {"full box, B", 0x05, [](Engine& m) { m.write(kJoypadPressed, {0x02}); },
         {"func_0c74", "func_3f_53ac", "func_3f_5383"}, 0x06},
        {"full box, A", 0x05, [](Engine& m) { m.write(kJoypadPressed, {0x01}); },
         {"func_0c74", "func_3f_53ac", "func_3f_5383"}, 0x06},
        {"full box, other buttons", 0x05, [](Engine& m) { m.write(kJoypadPressed, {0xFC}); }, {"func_3f_5343"}, 0x05},
        {"scroll upload", 0x06, nullptr, {"func_3f_51a2"}, 0x07},
        {"scroll again", 0x07, nullptr, {"func_3f_53ac", "func_3f_53e2"}, 0x08},
        {"moved line's glyphs", 0x08, nullptr, {"func_3f_51a2", "func_3f_50fb"}, 0x09},
        {"no-wait scroll", 0x0B, nullptr, {"func_3f_53ac", "func_3f_5383"}, 0x0C},
        {"its upload", 0x0C, nullptr, {"func_3f_51a2"}, 0x0D},
        {"and again", 0x0D, nullptr, {"func_3f_53ac", "func_3f_53e2"}, 0x0E},
        {"back to the lower line", 0x0E, nullptr, {"func_3f_51a2", "func_3f_50fb"}, 0x03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine m;
        m.at(0, c.substate);
        m.set7(kEngineFlags, {c.flags});
        m.set7(kDelayCounter, {0x99});
        m.set7(kLineEnd, {1});
        m.set7(0xD08F, {0x03}); // the prompt cell with the view at column 29
        if (c.setup) c.setup(m);
        m.step();
        EXPECT_EQ(m.calls(), c.calls);
        EXPECT_EQ(m.w7(kSubstate), c.next);
        EXPECT_EQ(m.read(kState), 0);
        // Every step that composes or moves on reloads the character delay.
        bool reload = c.next != c.substate && c.next != 0x0F &&
                      (c.substate == 0x01 || c.substate == 0x03 || c.substate == 0x09 || c.substate == 0x02 ||
                       c.substate == 0x04 || c.substate == 0x0A || c.substate == 0x08 || c.substate == 0x0E);
        EXPECT_EQ(m.w7(kDelayCounter), c.delay >= 0 ? c.delay : reload ? 5 : 0x99);
        auto has = [&](const char* n) { return std::find(c.calls.begin(), c.calls.end(), n) != c.calls.end(); };
        if (has("func_3f_520a")) { EXPECT_EQ(m.w7(kRevealIndex), 1); }
        // A composed line: its cells, and the read position behind its end.
        if (has("func_3f_5084")) {
            EXPECT_EQ(m.wram(7, kLineCodes, 3), (std::vector<uint8_t>{0x41, 0x42, 0x00}));
            EXPECT_EQ(m.w7word(kTextPointer), kLine + 3);
            EXPECT_EQ(m.w7(kLineEnd), 1);
        }
        if (c.substate == 0x01 || c.substate == 0x08 || c.substate == 0x0E) {
            EXPECT_EQ(m.a_of("func_3f_50fb"), 0);
            EXPECT_EQ(m.w7(kTileBase), c.substate == 0x01 ? 0x40 : 0x00);
        }
        if (c.substate == 0x03 || c.substate == 0x09) {
            if (c.next != c.substate) {
                EXPECT_EQ(m.a_of("func_3f_50fb"), 2);
                EXPECT_EQ(m.w7(kTileBase), 0x60);
            }
        }
        // The prompt cell is cleared when the text moves up (the new box
        // fills it anyway).
        if (c.substate == 0x0B || c.next == 0x06 || c.substate == 0x00) EXPECT_EQ(m.w7(0xD08F), 0x02);
        else EXPECT_EQ(m.w7(0xD08F), 0x03);
        if (c.next == 0x06) {
            EXPECT_EQ(m.a_of("func_0c74"), 0x89);
            EXPECT_EQ(m.w7(kEngineFlags), 0x00);
        } else {
            EXPECT_EQ(m.w7(kEngineFlags), c.flags);
        }
    }
}

// The end of a text: the wait for a button, the auto-close timer, the
// hand-back, the no-wait flag, and the background saved back.
TEST(TextBoxStates, ClosingWait) {
    struct Case {
        const char* what;
        uint8_t flags, engine_flags, timer, pressed;
        uint8_t next, open, flags_after, timer_after;
    } cases[] = {
        {"no button", 0x00, 0x00, 0, 0x00, 0x0F, 1, 0x00, 0},
        {"any button", 0x00, 0x00, 0, 0x80, 0x10, 1, 0x00, 0},
        {"timer runs", 0x00, 0x00, 2, 0x00, 0x0F, 1, 0x00, 1},
        // timers that share no bit with L (0xEB) or B (0x77) at the test
        {"timer runs from 4", 0x00, 0x00, 4, 0x00, 0x0F, 1, 0x00, 3},
        {"timer runs from 8", 0x00, 0x00, 8, 0x00, 0x0F, 1, 0x00, 7},
        {"timer ends", 0x00, 0x00, 1, 0x00, 0x10, 1, 0x00, 0},
        {"button before the timer", 0x00, 0x00, 5, 0x04, 0x10, 1, 0x00, 4},
        {"hand-back", 0x0A, 0x00, 3, 0x00, 0x10, 0x80, 0x08, 3},
        {"no hand-back", 0x04, 0x00, 0, 0x00, 0x0F, 1, 0x04, 0},
        {"no wait", 0x00, 0x08, 3, 0x00, 0x10, 1, 0x00, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine m;
        m.at(0, 0x0F);
        m.write(kFlags, {c.flags});
        m.set7(kEngineFlags, {c.engine_flags});
        m.set7(kAutoClose, {c.timer});
        m.write(kJoypadPressed, {c.pressed});
        m.step();
        EXPECT_EQ(m.w7(kSubstate), c.next);
        EXPECT_EQ(m.read(kOpen), c.open);
        EXPECT_EQ(m.read(kFlags), c.flags_after);
        EXPECT_EQ(m.w7(kAutoClose), c.timer_after);
        EXPECT_EQ(m.calls(), c.next == 0x10 ? Names{"func_3f_510c"} : Names{});
    }
}

// The quarter awards: item 0x29 with the closing; with a full count the
// award text in the same box on A or B, item 0x2A and not 0x29.
TEST(TextBoxStates, QuarterAwards) {
    {
        Engine m;
        m.at(0, 0x0F);
        m.set7(kAward, {0x01});
        m.write(kJoypadPressed, {0x01});
        m.step();
        ASSERT_EQ(m.calls(), (Names{"func_16eb", "func_3f_510c"}));
        EXPECT_EQ(m.a_of("func_16eb"), 0x29);
        EXPECT_EQ(m.own_calls_of("func_16eb")[0].c, 0x40);
        EXPECT_EQ(m.w7(kSubstate), 0x10);
    }
    for (uint8_t pressed : {uint8_t(0x00), uint8_t(0x80), uint8_t(0x02), uint8_t(0x01)}) {
        SCOPED_TRACE(int(pressed));
        Engine m;
        m.at(0, 0x0F);
        m.set7(kAward, {uint8_t(pressed == 0x00 ? 0x80 : 0xFF)});
        m.set7(kEngineFlags, {0x08});
        m.write(kEntry, {0x07, 0x09});
        m.write(kJoypadPressed, {pressed});
        m.step();
        if (pressed & 0x80 || pressed == 0) {
            EXPECT_EQ(m.calls(), Names{});
            EXPECT_EQ(m.w7(kSubstate), 0x0F);
            EXPECT_EQ(m.w7(kAward), pressed == 0x00 ? 0x80 : 0xFF);
            continue;
        }
        ASSERT_EQ(m.calls(), (Names{"func_3f_5024", "func_0c74", "func_16eb"}));
        EXPECT_EQ(m.own_calls_of("func_3f_5024")[0].wram_bank, 7);
        EXPECT_EQ(m.a_of("func_0c74"), 0x8B);
        EXPECT_EQ(m.a_of("func_16eb"), 0x2A);
        EXPECT_EQ(m.own_calls_of("func_16eb")[0].c, 0x04);
        EXPECT_EQ(m.bytes(kEntry, 2), (std::vector<uint8_t>{0x24, 0x04}));
        EXPECT_EQ(m.w7(kSubstate), 0x00);
        EXPECT_EQ(m.w7(kAward), 0x00);
    }
}

// The last frame: the window, now the background, goes up and the box is
// shut; a held box does nothing.
TEST(TextBoxStates, ShutAndHeld) {
    Engine m;
    m.at(0, 0x10);
    m.step();
    EXPECT_EQ(m.calls(), Names{"func_3f_51a2"});
    EXPECT_EQ(m.read(kOpen), 0);
    for (uint8_t state : {uint8_t(0), uint8_t(1), uint8_t(2)}) {
        Engine h;
        h.write(kOpen, {0x80});
        h.at(state, 0x00);
        h.step();
        EXPECT_EQ(h.calls(), Names{});
        EXPECT_EQ(h.w7(kSubstate), 0);
        EXPECT_EQ(h.read(kOpen), 0x80);
    }
}

// The per-frame step: WRAM bank 7, and a close request that restarts the
// closing without a wait; the value 0xFF stays, so the box stays.
TEST(TextBoxStates, CloseRequest) {
    Engine m;
    m.write(0xFF70, {0x01});
    m.write(kOpen, {0xFF});
    m.at(1, 0x02);
    m.set7(kEngineFlags, {0x14});
    gbx::Result r = m.call(m.address("func_3f_4b4e"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.wram_bank(), 7);
    EXPECT_EQ(m.read(kState), 0);
    EXPECT_EQ(m.w7(kSubstate), 0x10);
    EXPECT_EQ(m.w7(kEngineFlags), 0x1C);
    EXPECT_EQ(m.read(kOpen), 0xFF);
    EXPECT_EQ(m.calls(), Names{"func_3f_510c"});
}

// The prompt cell cleared when the text moves up, wherever the view's
// column puts it.
TEST(TextBoxStates, PromptCellCleared) {
    for (uint8_t column : {uint8_t(29), uint8_t(30), uint8_t(14)}) {
        Engine m;
        m.at(0, 0x0B);
        m.set7(kColumn, {column});
        m.set7(0xD080, std::vector<uint8_t>(32, 0x03));
        m.step();
        std::vector<uint8_t> row = m.wram(7, 0xD080, 32);
        for (int k = 0; k < 32; k++) EXPECT_EQ(row[k], k == (column + 18) % 32 ? 0x02 : 0x03) << int(column);
    }
}

// An open box: one step of its sub-machine, flags left alone.
TEST(TextBoxStates, StepRunsTheSubMachine) {
    Engine m;
    m.write(0xFF70, {0x01});
    m.write(kFlags, {0x12});
    m.at(0, 0x06);
    m.set7(kEngineFlags, {0x00});
    m.regs(0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xC1); // HL on the engine flags: nothing is written through it
    gbx::Result r = m.call(m.address("func_3f_4b4e"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.wram_bank(), 7);
    EXPECT_EQ(m.w7(kSubstate), 0x07);
    EXPECT_EQ(m.w7(kEngineFlags), 0x00);
    EXPECT_EQ(m.read(kFlags), 0x12);
    EXPECT_EQ(m.read(kOpen), 1);
    EXPECT_EQ(m.calls(), Names{"func_3f_51a2"});
}

// The box shut, the per-frame step clears text_box_flags alone and ends
// the thread: the call never comes back, and the thread's slot is free.
TEST(TextBoxStates, ShutBoxEndsTheThread) {
    Engine m;
    m.write(0xFF70, {0x01});
    m.write(0xCBAD, {0x5A, 0x1B, 0xA5});
    m.write(0xFF9C, {0xE8});
    m.write(0xC2E8, {0x01, 0x22, 0x33});
    m.at(0, 0x10);
    gbx::Result r = m.call(m.address("func_3f_4b4e"), 20000);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(m.read(kOpen), 0);
    EXPECT_EQ(m.bytes(0xCBAD, 3), (std::vector<uint8_t>{0x5A, 0x00, 0xA5}));
    EXPECT_EQ(m.read(0xC2E8), 0);
}

// The moved line's glyphs go to the upper line's tiles (A = 0) whatever
// the upload before leaves in A and L: a queued job with the LCD on, a
// split upload with it off.
TEST(TextBoxStates, UpperGlyphsAfterTheUpload) {
    for (uint8_t substate : {uint8_t(0x08), uint8_t(0x0E)})
        for (bool lcd_on : {true, false}) {
            SCOPED_TRACE(int(substate) * 2 + lcd_on);
            Engine m;
            m.at(0, substate);
            if (lcd_on) {
                m.write(0xFF40, {0x91});
                m.write(0xFFA3, {0x00});
            } else {
                m.set7(kVramAddress, {0x80, 0x9B});
            }
            m.step();
            EXPECT_EQ(m.calls(), (Names{"func_3f_51a2", "func_3f_50fb"}));
            EXPECT_EQ(m.a_of("func_3f_50fb"), 0);
        }
}

// The set-up's first half: the box at the bottom while the character is in
// the view's upper part, unless the opener fixed the position.
TEST(TextBoxStates, SetUpPosition) {
    struct Case {
        uint8_t y, camera, flags, position, expected;
    } cases[] = {
        {0x47, 0x00, 0x01, 5, 2}, {0x48, 0x00, 0x01, 5, 0}, {0x10, 0xD0, 0x01, 5, 2},
        {0x10, 0x20, 0x01, 5, 0}, {0x47, 0x00, 0x09, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.y));
        Machine m;
        m.write(0xFF70, {0x01});
        m.put_wram(1, 0xD00B, {c.y});
        m.write(kCameraY, {c.camera});
        m.write(kFlags, {c.flags});
        m.write(kPosition, {c.position});
        m.set7(0xD000, std::vector<uint8_t>(0x470, 0x5A));
        m.flags(false, false, false, true);
        ASSERT_TRUE(m.run("func_3f_4b26").ok);
        EXPECT_EQ(m.read(kPosition), c.expected);
        EXPECT_EQ(m.wram_bank(), 7);
        // The cleared area ends at D45F; what the rest of the set-up writes
        // lies inside it.
        std::vector<uint8_t> after = m.wram(7, 0xD460, 0x10);
        EXPECT_EQ(after, std::vector<uint8_t>(0x10, 0x5A));
        EXPECT_EQ(m.w7(0xD0EF), 0x00);
        EXPECT_EQ(m.w7(0xD1C0), 0x00);
        EXPECT_EQ(m.w7(0xD45F), 0x00);
    }
}

// The choice: the cursor's delay by the text speed, the input, the result.
TEST(TextBoxStates, Choice) {
    const uint8_t delays[] = {0x20, 0x1C, 0x18, 0x14, 0x10};
    for (uint8_t speed = 0; speed < 5; speed++) {
        Engine m;
        m.at(1, 0);
        m.write(kSpeed, {speed});
        m.step();
        EXPECT_EQ(m.w7(kDelayCounter), delays[speed]);
        EXPECT_EQ(m.w7(kSubstate), 1);
    }
    for (uint8_t counter : {uint8_t(2), uint8_t(1)}) {
        Engine m;
        m.at(1, 1);
        m.set7(kDelayCounter, {counter});
        m.step();
        EXPECT_EQ(m.w7(kDelayCounter), counter - 1);
        EXPECT_EQ(m.w7(kSubstate), counter == 1 ? 2 : 1);
        // the cursor drawn through the window's upload
        EXPECT_EQ(m.calls(), counter == 1 ? (Names{"func_3f_568b", "func_3f_51a2"}) : Names{});
    }
    struct Case {
        const char* what;
        uint8_t pressed, flags;
        Names calls;
        uint8_t next, result, open, flags_after;
    } cases[] = {
        // a move or B sounds the cursor and draws it again
        {"d-pad", 0x10, 0x02, {"func_3f_5640", "func_0c74", "func_3f_568b", "func_3f_51a2"}, 2, 0xFF, 1, 0x02},
        {"B", 0x02, 0x02, {"func_3f_5691", "func_3f_568b", "func_3f_51a2", "func_0c74"}, 2, 0xFF, 1, 0x02},
        {"A and B", 0x03, 0x02, {"func_3f_5691", "func_3f_568b", "func_3f_51a2", "func_0c74"}, 2, 0xFF, 1, 0x02},
        {"A", 0x01, 0x01, {"func_3f_5691", "func_0c74"}, 3, 5, 1, 0x01},
        {"A, hand-back", 0x11, 0x02, {"func_3f_5691", "func_0c74"}, 3, 5, 0x80, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine m;
        m.at(1, 2);
        m.write(kChoiceResult, {0xFF});
        m.set7(kChoiceIndex, {5});
        m.write(kFlags, {c.flags});
        m.write(kJoypadPressed, {c.pressed});
        m.step();
        EXPECT_EQ(m.calls(), c.calls);
        EXPECT_EQ(m.w7(kSubstate), c.next);
        EXPECT_EQ(m.read(kChoiceResult), c.result);
        EXPECT_EQ(m.read(kOpen), c.open);
        EXPECT_EQ(m.read(kFlags), c.flags_after);
        if (c.next == 3) { EXPECT_EQ(m.a_of("func_0c74"), 0x56); }
        if (c.calls[0] == "func_3f_5691") { EXPECT_EQ(m.a_of("func_3f_5691"), c.pressed & 3); }
    }
}

// After the choice: a follow-up entry in a fresh box, or the closing. The
// follow-up rows of the text's end: row 0 gives entry 3 for option 1, row
// 12 none.
TEST(TextBoxStates, AfterTheChoice) {
    struct Case {
        const char* what;
        uint8_t engine_flags, row;
        bool follows;
    } cases[] = {{"follow-up", 0x14, 0, true}, {"follow-up none", 0x14, 12, false}, {"no code", 0x04, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine m;
        m.at(1, 3);
        m.set7(kEngineFlags, {c.engine_flags});
        m.write(kChoice, {1});
        m.put_rom(0x3F, kLine, {c.row});
        // The word at the same offset in the handler's own page (3F:4DD5,
        // where the dispatch leaves H) leads to C22E: the other row there
        // shows the reader took the page of text_pointer.
        m.write(0xC22E, {uint8_t(c.row ? 0 : 12)});
        m.text(0x07, 0x03, 0, {0x41, 0x01});
        m.write(kEntry, {0x01, 0x07});
        m.set7(kLineEnd, {0x55});
        m.step();
        if (c.follows) {
            // the empty box's last step, its upload, is a jump of its own
            EXPECT_EQ(m.calls(), (Names{"func_3f_532c", "func_3f_5024", "func_3f_540c", "func_3f_51a2"}));
            EXPECT_EQ(m.bytes(kEntry, 2), (std::vector<uint8_t>{0x03, 0x07}));
            EXPECT_EQ(m.w7word(kTextPointer), 0x7000);
            EXPECT_EQ(m.w7(kTextBank), 0x1D);
            EXPECT_EQ(m.read(kState), 1);
            EXPECT_EQ(m.w7(kSubstate), 4);
            EXPECT_EQ(m.w7(kLineEnd), 0x55);
            EXPECT_EQ(m.w7(kEngineFlags), c.engine_flags);
        } else {
            EXPECT_EQ(m.read(kEntry), 0x01);
            EXPECT_EQ(m.read(kState), 0);
            EXPECT_EQ(m.w7(kSubstate), 0x0F);
            EXPECT_EQ(m.w7(kEngineFlags), c.engine_flags | 0x08);
            EXPECT_EQ(m.w7(kLineEnd), 0);
        }
    }
    Engine m;
    m.at(1, 4);
    m.set7(kEngineFlags, {0x16});
    m.set7(0xD0E0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    m.step();
    EXPECT_EQ(m.calls(), (Names{"func_3f_5084", "func_3f_50fb"}));
    EXPECT_EQ(m.wram(7, kLineCodes, 3), (std::vector<uint8_t>{0x41, 0x42, 0x00}));
    EXPECT_EQ(m.a_of("func_3f_50fb"), 0);
    EXPECT_EQ(m.read(kState), 0);
    EXPECT_EQ(m.w7(kSubstate), 2);
    EXPECT_EQ(m.w7(kEngineFlags), 0);
    EXPECT_EQ(m.w7(kDelayCounter), 5);
    EXPECT_EQ(m.w7(kTileBase), 0x40);
    EXPECT_EQ(m.wram(7, 0xD0E0, 11), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 11}));
}

// The ticker's start: the first line centred, its pad halved; an empty
// line, or a text that ends within it, ends the box after this step, and
// the line is copied all the same; a line break (1), or a line that fills
// the width, keeps it open.
TEST(TextBoxStates, TickerStart) {
    constexpr uint16_t at = 0x70FA; // the line's end on the next page
    auto line = [](int glyphs, uint8_t end) {
        std::vector<uint8_t> t;
        for (int i = 0; i < glyphs; i++) t.push_back(uint8_t(0x41 + i));
        t.push_back(end);
        return t;
    };
    // One glyph measured, then four numbers printed (99 each): the line runs
    // on to the buffer's last slot, and the slot pointer it leaves is 0xD400.
    std::vector<uint8_t> numbers = {0x41, 0x0C, 0x08, 0x0C, 0x08, 0x0C, 0x08, 0x0C, 0x08, 0x01};
    struct Case {
        std::vector<uint8_t> text; // 0x00 the text's end, 0x01 a line break
        uint8_t pad, line_end, open;
        uint16_t pointer; // the text's end pops the empty return stack: 0
    } cases[] = {{line(10, 0x01), 3, 1, 1, at + 11}, {line(15, 0x01), 1, 1, 1, at + 16},
                 {line(16, 0x01), 0, 0xFF, 1, at + 16}, {line(0, 0x01), 0xFF, 0xFF, 0, at},
                 {line(5, 0x00), 6, 0, 0, 0x0000},       {line(6, 0x01), 5, 1, 1, at + 7},
                 {numbers, 8, 1, 1, at + 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        Engine m;
        m.at(2, 0);
        m.write(kEntry, {0x31});
        m.write(0xCBA8, {0x99, 0x00});
        m.put_rom(0x3F, at, c.text);
        m.set7(kTextPointer, {at & 0xFF, at >> 8});
        m.set7(kLineEnd, {0x00});
        m.step();
        EXPECT_EQ(m.calls(), (Names{"func_3f_54cd", "func_05b6"}));
        EXPECT_EQ(m.a_of("func_05b6"), 0x17);
        EXPECT_EQ(m.w7(kSubstate), 1);
        EXPECT_EQ(m.w7(kTickerEntry), 0x31);
        EXPECT_EQ(m.w7(kTickerTimer), 0x28);
        EXPECT_EQ(m.w7(kTickerPad), c.pad);
        EXPECT_EQ(m.w7(kLineEnd), c.line_end);
        EXPECT_EQ(m.w7word(kTextPointer), c.pointer);
        EXPECT_EQ(m.read(kOpen), c.open);
        EXPECT_EQ(m.w7(kLineCodes), c.text[0] == 0x41 ? 0x41 : 0x00);
    }
}

// The ticker's steps: each acts when its timer runs out; what comes in on
// the right (a glyph, a space for a line end or the text's end, nothing for
// a code that draws its own), the restart, the pad and the holds.
TEST(TextBoxStates, TickerSteps) {
    struct Case {
        const char* what;
        uint8_t substate, timer, count, pad, line_end;
        std::vector<uint8_t> text;
        Names calls;
        int glyph; // drawn into slot 15, -1 = none
        uint8_t next, timer_after, count_after, line_end_after;
        uint16_t pointer;
        uint8_t bank = 0x3F;        // text_bank after
        std::vector<uint8_t> stack = {}; // the return stack's newest entry
    } cases[] = {
        {"waiting 1", 1, 3, 0, 0, 0xFF, {0x41}, {}, -1, 1, 2, 0, 0xFF, 0x70FF},
        {"waiting 2", 2, 3, 0, 0, 0xFF, {0x41}, {}, -1, 2, 2, 0, 0xFF, 0x70FF},
        {"waiting 3", 3, 3, 2, 0, 0xFF, {0x41}, {}, -1, 3, 2, 2, 0xFF, 0x70FF},
        {"waiting 4", 4, 3, 0, 0, 0xFF, {0x41}, {}, -1, 4, 2, 0, 0xFF, 0x70FF},
        {"waiting 5", 5, 3, 2, 0, 0xFF, {0x41}, {}, -1, 5, 2, 2, 0xFF, 0x70FF},
        {"waiting 6", 6, 3, 0, 0, 0xFF, {0x41}, {}, -1, 6, 2, 0, 0xFF, 0x70FF},
        {"waiting 7", 7, 3, 0, 0, 0x00, {0x41}, {}, -1, 7, 2, 0, 0x00, 0x70FF},
        {"lowest glyph", 2, 1, 0, 0, 0xFF, {0x10},
         {"func_3f_55ae", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x10, 2, 8, 0, 0xFF, 0x7100},
        // the home group's entry 0x11, whose text begins with glyph 0x11
        {"highest code", 2, 1, 0, 0, 0xFF, {0x0F, 0x11},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x11, 2, 8, 0,
         0xFF, 0x7101, 0x1D},
        {"lowest glyph, first line again", 4, 1, 0, 0, 0xFF, {0x10},
         {"func_3f_55ae", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x10, 4, 8, 0, 0xFF, 0x7100},
        {"highest code, first line again", 4, 1, 0, 0, 0xFF, {0x0F, 0x11},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x11, 4, 8, 0,
         0xFF, 0x7101, 0x1D},
        {"own glyph, first line again", 4, 1, 0, 3, 0xFF, {0x06, 0x05},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_05b6"}, -1, 4, 8, 0, 0xFF, 0x7101},
        {"hold ends", 1, 1, 0, 0, 0x00, {0x41}, {}, -1, 2, 1, 0, 0xFF, 0x70FF},
        {"glyph", 2, 1, 0, 0, 0xFF, {0x41},
         {"func_3f_55ae", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x41, 2, 8, 0, 0xFF, 0x7100},
        {"line end", 2, 1, 0, 0, 0xFF, {0x01},
         {"func_3f_55ae", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x20, 2, 8, 0, 0xFF, 0x7100},
        {"own glyph", 2, 1, 0, 0, 0xFF, {0x06, 0x05},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_05b6"}, -1, 2, 8, 0, 0xFF, 0x7101},
        // a character sound: set, then the next byte read
        {"code carried out", 2, 1, 0, 0, 0xFF, {0x0B, 0x6A, 0x42},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x42, 2, 8,
         0, 0xFF, 0x7102},
        // the end pops the empty return stack: the read position 0:0000
        {"text ends", 2, 1, 0, 0, 0xFF, {0x00, 0x42},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_18a6", "func_05b6"}, 0x20, 3, 8, 0x10, 0xFF, 0x0000,
         0x00},
        // a follow-up code ends the text as well, its row byte unread
        {"text ends in a follow-up", 2, 1, 0, 0, 0xFF, {0x08, 0x42},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_18a6", "func_05b6"}, 0x20, 3, 8, 0x10, 0xFF, 0x7100},
        // an embedded text's end: on behind its code, at 3F:7110
        {"embedded text ends", 2, 1, 0, 0, 0xFF, {0x00},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x43, 2, 8,
         0, 0xFF, 0x7111, 0x3F, {0x3F, 0x10, 0x71, 0x09}},
        {"spaces", 3, 1, 2, 0, 0xFF, {0x41}, {"func_3f_55ae", "func_18a6", "func_05b6"}, 0x20, 3, 8, 1, 0xFF,
         0x70FF},
        // entry 0x31 of the home group again, from its start
        {"restart", 3, 1, 1, 0, 0xFF, {0x41},
         {"func_3f_5024", "func_3f_55ae", "func_18a6", "func_05b6"}, 0x20, 4, 8, 0, 0xFF, 0x7000, 0x1D},
        {"first line again", 4, 1, 0, 3, 0x00, {0x0B, 0x6A, 0x41},
         {"func_3f_55ae", "func_3f_56fe", "func_3f_55cf", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x41, 4, 8, 0,
         0x00, 0x7102},
        {"its end, padded", 4, 1, 0, 3, 0xFF, {0x01},
         {"func_3f_55ae", "func_3f_56fe", "func_18a6", "func_05b6"}, 0x20, 5, 8, 3, 0xFF, 0x7100},
        {"its end, full width", 4, 1, 0, 0, 0xFF, {0x01}, {"func_3f_55ae", "func_3f_56fe"}, -1, 6, 8, 0, 0xFF,
         0x7100},
        {"pad", 5, 1, 2, 3, 0xFF, {0x41}, {"func_3f_55ae", "func_18a6", "func_05b6"}, 0x20, 5, 8, 1, 0xFF, 0x70FF},
        {"pad done", 5, 1, 1, 3, 0xFF, {0x41}, {}, -1, 1, 0x28, 0, 0xFF, 0x70FF},
        {"full width holds", 6, 1, 0, 0, 0xFF, {0x41}, {}, -1, 7, 0x28, 0, 0xFF, 0x70FF},
        {"full width goes on", 7, 1, 0, 0, 0x00, {0x41}, {"func_18a6", "func_05b6"}, 0x20, 2, 8, 0, 0xFF, 0x70FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine m;
        m.at(2, c.substate);
        m.write(kEntry, {0x01, 0x07, 0x09});
        m.set7(kTickerEntry, {0x31});
        m.set7(kTickerTimer, {c.timer, c.count});
        m.set7(kTickerPad, {c.pad});
        m.set7(kLineEnd, {c.line_end});
        m.set7(kTextPointer, {0xFF, 0x70}); // a read that crosses a page
        m.put_rom(0x3F, 0x70FF, c.text);
        m.text(0x09, 0x11, 0x100, {0x11, 0x00});
        m.text(0x09, 0x31, 0x000, {0x41, 0x00});
        m.put_rom(0x3F, 0x7110, {0x43});
        if (!c.stack.empty()) m.set7(0xD1C0, c.stack);
        m.step();
        EXPECT_EQ(m.calls(), c.calls);
        std::vector<gbx::Call> draws = m.own_calls_of("func_18a6");
        if (c.glyph >= 0) {
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].a, c.glyph);
            EXPECT_EQ(draws[0].bc(), 0xD3E0);
        }
        if (!m.own_calls_of("func_05b6").empty()) { EXPECT_EQ(m.a_of("func_05b6"), 0x17); }
        if (!m.own_calls_of("func_3f_55cf").empty()) { EXPECT_EQ(m.a_of("func_3f_55cf"), c.text[0]); }
        EXPECT_EQ(m.w7(kSubstate), c.next);
        EXPECT_EQ(m.w7(kTickerTimer), c.timer_after);
        EXPECT_EQ(m.w7(kTickerCount), c.count_after);
        EXPECT_EQ(m.w7(kLineEnd), c.line_end_after);
        EXPECT_EQ(m.w7word(kTextPointer), c.pointer);
        EXPECT_EQ(m.w7(kTextBank), c.bank);
        if (c.text[0] == 0x0B) { EXPECT_EQ(m.w7(kCharSound), 0x6A); }
        if (c.text[0] == 0x08) { EXPECT_EQ(m.w7(kEngineFlags) & 0x10, 0x10); }
        // Only the restart takes the ticker's entry back; a code met takes
        // its own (0x0F the home group's entry, 0x00 the empty stack's group).
        bool restarted = c.next == 4 && c.substate == 3;
        bool code_met = !m.own_calls_of("func_3f_55cf").empty();
        std::vector<uint8_t> entry = {0x01, 0x07, 0x09};
        if (restarted) entry = {0x31, 0x09, 0x09};
        else if (code_met && c.text[0] == 0x0F) entry = {c.text[1], 0x09, 0x09};
        else if (code_met && c.text[0] == 0x00) entry = {0x01, uint8_t(c.stack.empty() ? 0x00 : c.stack[3]), 0x09};
        EXPECT_EQ(m.bytes(kEntry, 3), entry);
        EXPECT_EQ(m.read(kOpen), 1);
        EXPECT_EQ(m.read(kState), 2);
    }
}

// A box's life on the map: the set-up places it, the first step draws the
// empty box over the room, and after the closing wait's button the room's
// background is back, the box shut.
TEST(TextBoxStates, BoxDrawnAndBackgroundRestored) {
    Engine m;
    m.write(0xFF70, {0x01});
    m.write(kFlags, {0x01});
    m.write(kCameraY, {0x00});
    m.write(kCameraX, {0x10});
    m.write(kOrigin, {0x00, 0x00});
    m.put_wram(1, 0xD00B, {0x60}); // the character low in the view: the box at the top
    std::vector<uint8_t> tiles(0x400), attrs(0x400);
    for (int i = 0; i < 0x400; i++) {
        tiles[i] = uint8_t(0x10 + i % 0x70);
        attrs[i] = uint8_t(i / 32 & 7);
    }
    m.put_wram(3, 0xD800, tiles);
    m.put_wram(3, 0xDC00, attrs);
    m.put_vram(0, 0x9800, tiles);
    m.put_vram(1, 0x9800, attrs);
    gbx::Result r = m.call(m.address("func_3f_4b26"));
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.read(kPosition), 0);
    EXPECT_EQ(m.w7(kColumn), 2);
    EXPECT_EQ(m.w7word(kVramAddress), 0x9820);
    m.at(0, 0);
    m.step();
    std::vector<uint8_t> v0 = m.vram(0, 0x9800, 0x400), v1 = m.vram(1, 0x9800, 0x400);
    for (int row = 0; row < 32; row++)
        for (int col = 0; col < 32; col++) {
            int i = row * 32 + col;
            bool in_box = row >= 1 && row <= 5 && col >= 3 && col <= 20;
            ASSERT_EQ(v0[i], in_box ? 0x02 : tiles[i]) << row << "," << col;
            ASSERT_EQ(v1[i], in_box ? 0x80 : attrs[i]) << row << "," << col;
        }
    EXPECT_EQ(m.w7(kSubstate), 1);
    m.at(0, 0x0F);
    m.step();
    EXPECT_EQ(m.w7(kSubstate), 0x0F);
    m.write(kJoypadPressed, {0x08});
    m.step();
    EXPECT_EQ(m.w7(kSubstate), 0x10);
    m.step();
    EXPECT_EQ(m.read(kOpen), 0);
    EXPECT_EQ(m.vram(0, 0x9800, 0x400), tiles);
    EXPECT_EQ(m.vram(1, 0x9800, 0x400), attrs);
}

} // namespace
