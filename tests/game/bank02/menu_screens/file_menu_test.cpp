// The file menu's frame, its state table and the helpers its screens share:
// cursor placement, state changes, the set-up's end, the step back, the
// summary addresses and the two cursor steps; the frame ornaments.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

constexpr uint16_t kState = 0xCBB3, kSubstate = 0xCBB4, kFrames = 0xCBB6, kEntryMode = 0xCBB7;
constexpr uint16_t kLayout = 0xCBBB, kCursor = 0xCBBC, kOption = 0xCBBD;

const Bytes kOrnaments = {
    0x23, 0x0A, 0x20, 0x05, 0x23, 0x12, 0x22, 0x05, 0x33, 0x06, 0x20, 0x05, 0x33, 0x0E, 0x22, 0x05,
    0x0F, 0x07, 0x26, 0x05, 0x3B, 0x16, 0x20, 0x25, 0x3B, 0x0E, 0x22, 0x25, 0x17, 0x0A, 0x24, 0x25,
    0x21, 0x96, 0x20, 0x05, 0x21, 0x9E, 0x22, 0x05, 0x17, 0x9B, 0x26, 0x65, 0x14, 0x9D, 0x24, 0x05,
    0x31, 0xA2, 0x20, 0x25, 0x31, 0x9A, 0x22, 0x25, 0x39, 0x92, 0x20, 0x05, 0x39, 0x9A, 0x22, 0x05,
};

// Each frame counts, draws the ornaments first (over whatever the shadow
// OAM held) with WRAM bank 4 left mapped, and runs the screen of its state
// once; the state itself is the screen's to change.
TEST(FileMenu, FrameRunsTheStateScreenAfterTheOrnaments) {
    const char* screens[8] = {"func_02_4145", "func_02_4161", "func_02_4470", "func_02_42a4",
                              "func_02_4399", "func_02_423d", "func_02_44e6", "func_02_4ae9"};
    for (uint8_t state = 0; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Machine m;
        for (const char* name : screens) m.watch(name);
        m.ram(kState, {state, 0x01, 0x00, 0xFF});
        m.ram(0xCB00, Bytes(0xA0, 0x55));
        m.write(0xFF9D, {0x30});
        m.run("func_02_40ee");
        for (uint8_t s = 0; s < 8; s++) EXPECT_EQ(m.count(screens[s]), s == state ? 1u : 0u) << screens[s];
        const std::vector<gbx::Call> at = m.calls_of(screens[state]);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0].wram_bank, 4);
        EXPECT_EQ(at[0].high(0xFF9D), 0x40) << "the screen's sprites follow the ornaments";
        EXPECT_EQ(m.byte(kFrames), 0x00) << "the counter wraps";
        EXPECT_EQ(m.bytes(0xCB00, 0x40), kOrnaments);
        if (state < 7) continue; // screens with tests of their own
        EXPECT_EQ(m.bytes(kState, 2), Bytes({state, 0x01}));
        for (int e = 16; e < 40; e++) EXPECT_EQ(m.read(uint16_t(0xCB00 + 4 * e)), 0xE0) << e;
        EXPECT_EQ(m.wram_bank(), 4);
    }
}

// The ornaments alone, as the subscreens and the scene wrapper use them.
TEST(FileMenu, OrnamentsStartTheSpriteListAfresh) {
    Machine m;
    m.map_wram_bank(1);
    m.write(0xFF9D, {0x9C});
    m.run("func_02_4c97");
    EXPECT_EQ(m.bytes(0xCB00, 0x40), kOrnaments);
    EXPECT_EQ(m.hram(0xFF9D), 0x40);
    EXPECT_EQ(m.wram_bank(), 4);
}

TEST(FileMenu, StateChangesAndCursorPlacement) {
    // A new state from its first step, the entry mode cleared, nothing else.
    for (bool back : {false, true}) {
        Machine m;
        m.ram(kState, {0x04, 0x03, 0x11, 0x22, 0x05});
        m.set([](GBContext* x) { x->a = 0x06; });
        m.run(back ? "func_02_4119" : "func_02_411b");
        EXPECT_EQ(m.bytes(kState, 5), Bytes({uint8_t(back ? 1 : 6), 0x00, 0x11, 0x22, 0x00}));
    }
    {
        Machine m;
        m.ram(kLayout, {0x00, 0x00, 0x01});
        m.set([](GBContext* x) { x->a = 0x02; });
        m.run("func_02_4109");
        EXPECT_EQ(m.bytes(kLayout, 3), Bytes({0x00, 0x02, 0x80}));
    }
    {
        Machine m;
        m.ram(kState, {0x05});
        m.run("func_02_4112");
        EXPECT_EQ(m.byte(kLayout), 0x05);
    }
    // The end of a set-up: display preset 5 turns the LCD on, the next step.
    {
        Machine m;
        m.ram(kSubstate, {0x00});
        m.run("func_02_4125");
        EXPECT_EQ(m.byte(kSubstate), 0x01);
        ASSERT_EQ(m.count("func_02ea"), 1u);
        EXPECT_EQ(m.calls_of("func_02ea")[0].a, 0x05);
        EXPECT_EQ(m.io(0xFF40), 0xCF);
    }
}

// B steps back one step with NZ; anything else is ignored, with Z.
TEST(FileMenu, StepBackOnB) {
    struct Case {
        uint8_t pressed, substate_after;
        bool back;
    } cases[] = {
        {ms::kB, 0x02, true},
        {ms::kB | ms::kA, 0x02, true},
        {ms::kA | ms::kStart | ms::kUp, 0x03, false},
        {0x00, 0x03, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.pressed));
        Machine m;
        m.ram(0xC482, {k.pressed});
        m.ram(kSubstate, {0x03});
        m.run("func_02_412f");
        EXPECT_EQ(m.byte(kSubstate), k.substate_after);
        EXPECT_EQ(m.zero(), !k.back);
    }
}

// HL = 0xD780 + 8 x slot + byte, from A (413A) or E (413B).
TEST(FileMenu, SummaryByteAddresses) {
    struct Case {
        uint8_t slot, byte;
        uint16_t hl;
    } cases[] = {{0, 0, 0xD780}, {1, 2, 0xD78A}, {2, 7, 0xD797}, {2, 0, 0xD790}};
    for (const Case& k : cases)
        for (bool by_a : {true, false}) {
            SCOPED_TRACE(int(k.slot) * 16 + k.byte);
            Machine m;
            m.set([&](GBContext* x) {
                x->a = by_a ? k.slot : 0x33;
                x->e = by_a ? 0x44 : k.slot;
                x->d = k.byte;
            });
            m.run(by_a ? "func_02_413a" : "func_02_413b");
            EXPECT_EQ(m.hl(), k.hl);
        }
}

// The vertical step: Up wins, the rows wrap, a move sounds 0x84 and redraws
// the details; otherwise A or START confirms.
TEST(FileMenu, VerticalCursorStep) {
    struct Case {
        uint8_t cursor, pressed, cursor_after;
        bool moved, confirmed;
        uint8_t a;
    } cases[] = {
        {1, ms::kUp, 0, true, false, 0xFF},
        {0, ms::kUp, 3, true, false, 0xFF},
        {3, ms::kDown, 0, true, false, 0x01},
        {1, ms::kDown, 2, true, false, 0x01},
        {2, ms::kUp | ms::kDown, 1, true, false, 0xFF},
        {2, ms::kDown | ms::kA, 3, true, false, 0x01},
        {2, ms::kA, 2, false, true, 0},
        {2, ms::kStart, 2, false, true, 0},
        {2, ms::kB | ms::kSelect | ms::kLeft | ms::kRight, 2, false, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.cursor) * 256 + k.pressed);
        Machine m;
        m.ram(0xC482, {k.pressed});
        m.ram(kCursor, {k.cursor, 0x81});
        m.run("func_02_4427");
        EXPECT_EQ(m.byte(kCursor), k.cursor_after);
        EXPECT_EQ(m.byte(kOption), 0x81);
        EXPECT_EQ(m.sounds(), k.moved ? Bytes{0x84} : Bytes{});
        EXPECT_EQ(m.count("func_02_4a0a"), k.moved ? 1u : 0u);
        if (k.moved) {
            EXPECT_EQ(m.calls_of("func_02_4a0a")[0].c, k.a) << "the cursor first, then the redraw";
        }
        EXPECT_EQ(m.carry(), k.confirmed);
        if (!k.confirmed) {
            EXPECT_EQ(m.a(), k.a);
        }
        EXPECT_EQ(m.zero(), !k.moved && !k.confirmed);
    }
}

// The option step: always shown again; Left wins; only a change sounds.
TEST(FileMenu, OptionCursorStep) {
    struct Case {
        uint8_t option, pressed, option_after;
        bool sound, confirmed;
    } cases[] = {
        {0x81, ms::kLeft, 0x00, true, false},
        {0x00, ms::kRight, 0x01, true, false},
        {0x01, ms::kLeft | ms::kRight, 0x00, true, false},
        {0x80, ms::kLeft, 0x00, false, false},
        {0x01, ms::kRight | ms::kA, 0x01, false, false},
        {0x81, ms::kA, 0x01, false, true},
        {0x00, ms::kStart, 0x00, false, true},
        {0x80, ms::kUp | ms::kB, 0x00, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.option) * 256 + k.pressed);
        Machine m;
        m.ram(0xC482, {k.pressed});
        m.ram(kCursor, {0x02, k.option});
        m.run("func_02_444d");
        EXPECT_EQ(m.bytes(kCursor, 2), Bytes({0x02, k.option_after}));
        EXPECT_EQ(m.sounds(), k.sound ? Bytes{0x84} : Bytes{});
        EXPECT_EQ(m.carry(), k.confirmed);
    }
}

// The step back leaves HL on the step and the slot registers alone.
TEST(FileMenu, StepBackLeavesTheRegisters) {
    Machine m;
    m.ram(0xC482, {ms::kB});
    m.ram(kSubstate, {0x03});
    m.set([](GBContext* x) {
        x->d = 0x05;
        x->e = 0x11;
    });
    m.run("func_02_412f");
    EXPECT_EQ(m.hl(), kSubstate);
    EXPECT_EQ(m.translated()->e, 0x11);
    EXPECT_EQ(m.a(), 0x02);
}


} // namespace
