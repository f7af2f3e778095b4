// The text box: openers, closer, the guard for routines that must not run
// under an open box, the thread of slot F0 under the scheduler with the
// game's text engine, and the glyph entry.
#include "kernel_core.h"
#include "kernel_graphics.h"

namespace {

using namespace kg;

constexpr uint16_t kOpen = 0xCBA0, kFlags = 0xCBAE, kSlot = 0xC2F0;
constexpr uint16_t kTransition = 0xCD00;
constexpr uint16_t kSubstate = 0xD0C0; // the engine's, WRAM bank 7

std::vector<uint8_t> c0(const Machine& m, uint16_t address, size_t n) { return m.wram(0, address, n); }

// The text a box shows (group 0, entry 0 of text variant 0), where the
// engine's lookup finds it: the index at 1C:5C00 gives the entry the offset
// that the text base (1C:3382) carries to 1D:7000.
void text(Machine& m, const std::vector<uint8_t>& bytes) {
    m.put_rom(0x1C, 0x5C00, {0x00, 0x04});
    m.put_rom(0x1C, 0x6000, {0x7E, 0x3C});
    m.put_rom(0x1D, 0x7000, bytes);
}

// The frame loop with the text-box thread about to start in slot F0 and,
// when `main`, the main thread (which maps bank 3 every frame) in slot E0,
// in a state that only counts its screen's frames down; the run ends in
// pass `passes` after slot F0. The box is opened without a palette (flag
// bit 0); the engine's set-up and step, the main thread's state step and
// the palette preparation are watched.
::testing::AssertionResult run_thread(Machine& m, uint8_t passes, bool main) {
    m.write(0xFF80, kc::oam_dma_routine(m));
    m.write(0xC485, {0x91, 0, 0, 0, 7, 0xC7});
    m.write(0xC497, {0x91, 0, 0, 0, 7, 0xC7}); // a VBlank during the set-up keeps the LCD on
    m.write(0xFF0F, {0});
    m.write(0xFFFF, {0x01});
    m.set([](GBContext* x) { x->ime = 1; });
    m.write(0xC2E0, {uint8_t(main ? 0x02 : 0x00), 0x00, 0x80, 0xC1, 0x4E, 0x2C, 0, 0,  //
                     0x00, 0x00, 0x20, 0xC2, 0xBE, 0x08, 0, 0,                        //
                     0x02, 0x00, 0x70, 0xC2, 0x79, 0x18, 0, 0,                        //
                     0x00, 0x00, 0xC0, 0xC2, 0x2B, 0x32, 0, 0});
    m.write(0xC2E6, {1, 1});       // game state 1, sub-state 1: the first screen's wait,
    m.write(0xCBB3, {0x00, 0x10}); // long
    m.write(0xC49E, {0});
    m.write(kFlags, {uint8_t(c0(m, kFlags, 1)[0] | 0x01)});
    m.write(0xCBA5, {0xFF, 0x02, 0x98}); // no choice, glyph style 2, the map at 9800, as the openers leave them
    for (const char* name : {"func_3f_4b26", "func_3f_4b4e", "func_03_4cc9", "func_3f_4016"}) m.watch(name);
    kc::end_in_pass(m, 0xF8, passes);
    return m.run(0x090F);
}

TEST(TextBox, OpenersStoreTheTextAndStartTheThread) {
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t b, c, e, l;
        uint8_t flags_before;
        std::vector<uint8_t> box;  // CBA0-CBA7
        uint8_t flags_after;
        uint8_t open_before = 1;   // a box already running, to be replaced
    } cases[] = {
        {"plain box 0102", 0x184B, 0x01, 0x02, 0x77, 0x77, 0x80, {1, 0, 0x02, 0x05, 0x05, 0xFF, 0x02, 0x98}, 0x80},
        {"flag 1", 0x1847, 0x0A, 0x33, 0x77, 0x77, 0x00, {1, 0, 0x33, 0x0E, 0x0E, 0xFF, 0x02, 0x98}, 0x02},
        {"flag 0, state 2", 0x1839, 0x00, 0x01, 0x77, 0x77, 0x10, {1, 2, 0x01, 0x04, 0x04, 0xFF, 0x02, 0x98}, 0x11},
        {"any flags and state; the group wraps", 0x184F, 0xFC, 0x10, 0x05, 0x0C, 0x01,
         {1, 5, 0x10, 0x00, 0x00, 0xFF, 0x02, 0x98}, 0x0D},
        {"flag 1 set already, no box open", 0x1847, 0x0A, 0x33, 0x77, 0x77, 0x03, {1, 0, 0x33, 0x0E, 0x0E, 0xFF, 0x02, 0x98},
         0x03, 0},
        {"flag 0 set already", 0x1839, 0x00, 0x01, 0x77, 0x77, 0x01, {1, 2, 0x01, 0x04, 0x04, 0xFF, 0x02, 0x98}, 0x01},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.write(0xCB9F, {0x55});
        m.write(kOpen, {k.open_before, 7, 7, 7, 7, 7, 7, 7});
        m.write(kFlags, {k.flags_before});
        m.write(kSlot, {3, 5, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
        m.regs(0x99, k.b, k.c, 0x42, k.e, 0x12, k.l);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(c0(m, kOpen, 8), k.box);
        EXPECT_EQ(c0(m, kFlags, 1)[0], k.flags_after);
        EXPECT_EQ(c0(m, 0xCB9F, 1)[0], 0x55);
        EXPECT_EQ(c0(m, kSlot, 8), (std::vector<uint8_t>{2, 0, 0x70, 0xC2, 0x79, 0x18, 0, 0}))
            << "slot F0 starts the thread afresh, its locals cleared";
        EXPECT_EQ(m.cpu().d, 0x42);
        EXPECT_EQ(m.cpu().sp, kStack);
    }
}

TEST(TextBox, CloseStopsTheThread) {
    Machine m;
    m.write(kOpen, {1});
    m.write(kFlags, {0x0F});
    m.write(kSlot, {3});
    m.write(0xC2E8, {1}); // another slot stays as it is
    m.regs(0x99, 1, 2, 3, 4, 5, 6);
    ASSERT_TRUE(m.run(0x1826));
    EXPECT_EQ(c0(m, kOpen, 1)[0], 0);
    EXPECT_EQ(c0(m, kFlags, 1)[0], 0);
    EXPECT_EQ(c0(m, kSlot, 1)[0], 0);
    EXPECT_EQ(c0(m, 0xC2E8, 1)[0], 1);
    const GBContext& x = m.cpu();
    EXPECT_EQ((std::vector<int>{x.b, x.c, x.d, x.e, x.h, x.l}), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(TextBox, GuardSkipsTheCallerWhileABoxIsOpen) {
    for (uint8_t open : {0, 1}) {
        SCOPED_TRACE(open ? "open" : "closed");
        Machine m;
        m.write(kOpen, {open});
        m.map_bank(0x20);
        m.regs(0x99, 2, 1, 3, 4, 5, 6); // no register bit in common with the open byte
        ASSERT_TRUE(m.run(m.address("guarded_routine"))); // returns to the sentinel either way
        EXPECT_EQ(m.calls_of("probe").size(), open ? 0u : 1u) << "the rest of the routine";
        if (!open) {
            const gbx::Call& rest = m.calls_of("probe")[0];
            EXPECT_TRUE(rest.z && !rest.n && !rest.hc && !rest.cy) << "the flags OR A leaves the caller";
        }
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.b, x.c, x.d, x.e, x.h, x.l}), (std::vector<int>{2, 1, 3, 4, 5, 6}));
        EXPECT_EQ(x.sp, kStack);
    }
}

TEST(TextBox, ThreadGivesUpDuringAScreenTransitionUnlessItsBit0IsSet) {
    struct Case {
        uint8_t transition;
        bool shown;
    } cases[] = {{0x00, true}, {0x01, true}, {0x03, true}, {0x02, false}, {0x04, false}, {0x80, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << int(k.transition));
        Machine m;
        text(m, {0x00});
        m.write(kTransition, {k.transition});
        m.write(kOpen, {1});
        m.write(kFlags, {0x0B});
        ASSERT_TRUE(run_thread(m, 1, false));
        EXPECT_EQ(m.calls_of("func_3f_4b26").size(), k.shown ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_3f_4b4e").size(), k.shown ? 1u : 0u);
        // Shown, the box's first frame (the empty box) and the thread waiting
        // for the next; else both closed.
        EXPECT_EQ(c0(m, kOpen, 1)[0], k.shown ? 1 : 0);
        EXPECT_EQ(c0(m, kFlags, 1)[0], k.shown ? 0x0B : 0);
        EXPECT_EQ(c0(m, kSlot, 1)[0], k.shown ? 1 : 0) << "the thread waiting, or stopped";
        if (k.shown) {
            EXPECT_EQ(m.wram(7, kSubstate, 1)[0], 1);
        }
    }
}

// A text whose final wait ends by itself after one frame (code 0x0D): the
// empty box, the line, its end, the wait and the shut box take five frames
// of the engine, one a pass after the main thread has mapped bank 3.
TEST(TextBox, ThreadRunsTheEngineInItsBankEveryFrame) {
    Machine m;
    text(m, {0x0D, 0x01, 0x00});
    m.write(kOpen, {1});
    ASSERT_TRUE(run_thread(m, 5, true));
    const std::vector<gbx::Call> setups = m.calls_of("func_3f_4b26");
    ASSERT_EQ(setups.size(), 1u) << "set up once";
    EXPECT_EQ(setups[0].shadow, 0x3F);
    EXPECT_EQ(setups[0].rom_bank, 0x3F);
    // The thread maps bank 3F again for each step.
    std::vector<std::string> order;
    for (const gbx::Call& c : m.calls()) {
        if (c.name == "func_03_4cc9") order.push_back("main " + std::to_string(c.rom_bank));
        if (c.name == "func_3f_4b4e") order.push_back(c.shadow == 0x3F && c.rom_bank == 0x3F ? "engine 3F" : "engine");
        if (c.name == "func_3f_4016") order.push_back("pass");
    }
    std::vector<std::string> expected;
    for (int i = 0; i < 5; i++) {
        if (i > 0) expected.push_back("pass");
        expected.insert(expected.end(), {"main 3", "engine 3F"});
    }
    EXPECT_EQ(order, expected);
    EXPECT_EQ(c0(m, kOpen, 1)[0], 0) << "closed after five frames of the engine";
    EXPECT_EQ(c0(m, kSlot, 1)[0], 0) << "the thread ended";
    EXPECT_EQ(c0(m, 0xCBB3, 2), (std::vector<uint8_t>{0xFB, 0x0F})) << "the main thread's five counts";
}

TEST(TextBox, GlyphEntryDrawsFromTheSelectedSetInTheFontBank) {
    struct Case {
        uint8_t set, glyph;
        uint16_t source;
    } cases[] = {{0, 0x00, 0x4720}, {1, 0x10, 0x4100}, {2, 0xFF, 0x55F0}};
    std::vector<uint8_t> rows(16), tile;
    for (int i = 0; i < 16; i++) {
        rows[i] = uint8_t(0x11 * (i + 1));
        tile.insert(tile.end(), {0xFF, rows[i]}); // style 1: plane 0 set, the glyph in plane 1
    }
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "set " << int(k.set) << " glyph " << int(k.glyph));
        Machine m;
        m.watch("func_18d6");
        m.lcd_off();
        m.map_wram_bank(7); // the engine runs with WRAM bank 7
        m.put_wram(7, 0xD0D2, {k.set});
        m.put_rom(0x1C, k.source, rows);
        m.write(0xCBA6, {0x21});
        m.map_bank(0x3F);
        m.regs(k.glyph, 0x88, 0xF0, 0x12, 0x34, 0x56, 0x78);
        ASSERT_TRUE(m.run(0x18A6));
        const std::vector<gbx::Call> writes = m.calls_of("func_18d6");
        ASSERT_EQ(writes.size(), 1u);
        EXPECT_EQ(writes[0].hl(), k.source) << "the glyph";
        EXPECT_EQ(writes[0].bc(), 0x88F0) << "the tile";
        EXPECT_EQ(writes[0].shadow, 0x1C);
        EXPECT_EQ(writes[0].rom_bank, 0x1C);
        EXPECT_EQ(m.vram(0, 0x88F0, 32), tile) << "drawn from the font bank in the box's style";
        EXPECT_EQ(c0(m, 0xCBA6, 1)[0], 0x21);
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.b, x.c, x.d, x.e, x.h, x.l}), (std::vector<int>{0x89, 0x10, 0x12, 0x34, 0x56, 0x78}))
            << "BC past the tile, DE and HL kept";
        EXPECT_EQ(m.wram(7, 0xD0D2, 1)[0], 0);
        EXPECT_EQ(m.shadow_bank(), 0x3F);
        EXPECT_EQ(m.mapped_bank(), 0x3F);
    }
}

} // namespace
