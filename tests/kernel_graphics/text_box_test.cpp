// The text box: openers, closer, the guard for routines that must not run
// under an open box, the thread of slot F0 against a stand-in text engine,
// and the glyph entry.
#include "tests/kernel_graphics/kernel_graphics.h"

namespace {

using namespace kg;

constexpr uint16_t kOpen = 0xCBA0, kFlags = 0xCBAE, kSlot = 0xC2F0;
constexpr uint16_t kTransition = 0xCD00;
// Logs of the stand-ins (see neighbours.asm).
constexpr uint16_t kEndFrame = 0xC0F0, kFrames = 0xC0F1, kWaits = 0xC0F3, kSetups = 0xC0F4;
constexpr uint16_t kGuarded = 0x3F00, kGuardedRan = 0xC0E8;

// Bank 0 covers C000-CFFF, so the result does not depend on the bank mapped at D000.
std::vector<uint8_t> c0(const Machine& m, uint16_t address, size_t n) { return m.wram(0, address, n); }

TEST(TextBox, OpenersStoreTheTextAndStartTheThread) {
    // The fourth and fifth box bytes are B + 4 in eight bits: 01 gives 05, and FC wraps to 00.
    // Entry 184F takes the state from E and ORs L into the flags (01 with 0C gives 0D). The other
    // three entries must ignore both registers, hence the filler 77; they also keep flag bits
    // already set, as 10 becoming 11 shows.
    struct Case {
        const char* what;
        uint16_t entry;
        uint8_t b, c, e, l;
        uint8_t flags_before;
        std::vector<uint8_t> box;  // CBA0-CBA7
        uint8_t flags_after;
    } cases[] = {
        {"plain box 0102", 0x184B, 0x01, 0x02, 0x77, 0x77, 0x80, {1, 0, 0x02, 0x05, 0x05, 0xFF, 0x02, 0x98}, 0x80},
        {"flag 1", 0x1847, 0x0A, 0x33, 0x77, 0x77, 0x00, {1, 0, 0x33, 0x0E, 0x0E, 0xFF, 0x02, 0x98}, 0x02},
        {"flag 0, state 2", 0x1839, 0x00, 0x01, 0x77, 0x77, 0x10, {1, 2, 0x01, 0x04, 0x04, 0xFF, 0x02, 0x98}, 0x11},
        {"any flags and state; the group wraps", 0x184F, 0xFC, 0x10, 0x05, 0x0C, 0x01,
         {1, 5, 0x10, 0x00, 0x00, 0xFF, 0x02, 0x98}, 0x0D},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        // A box already running, to be replaced.
        m.write(kOpen, {1, 7, 7, 7, 7, 7, 7, 7});
        m.write(kFlags, {k.flags_before});
        // Every byte of the old slot is nonzero, so anything the opener fails to reset shows up in
        // the comparison below.
        m.write(kSlot, {3, 5, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66});
        m.regs(0x99, k.b, k.c, 0x42, k.e, 0x12, k.l);
        ASSERT_TRUE(m.run(k.entry));
        EXPECT_EQ(c0(m, kOpen, 8), k.box);
        EXPECT_EQ(c0(m, kFlags, 1)[0], k.flags_after);
        // Addresses lie low byte first: 79 18 is 1879, the thread entry that the later tests call
        // directly.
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
    // Six different values, so that a lost or swapped register is noticed after the call.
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
        m.regs(0x99, 1, 2, 3, 4, 5, 6);
        ASSERT_TRUE(m.run(kGuarded)); // returns to the sentinel either way
        // The guarded routine leaves 55 when its body runs; under an open box the marker must stay
        // 0.
        EXPECT_EQ(c0(m, kGuardedRan, 1)[0], open ? 0 : 0x55);
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.b, x.c, x.d, x.e, x.h, x.l}), (std::vector<int>{1, 2, 3, 4, 5, 6}));
        // Skipping the caller means dropping a return address, so the stack must balance on both
        // paths.
        EXPECT_EQ(x.sp, kStack);
    }
}

TEST(TextBox, ThreadGivesUpDuringAScreenTransitionUnlessItsBit0IsSet) {
    // Zero shows the box, and so does any tested value with bit 0 set: 03 passes although it also
    // holds bit 1, while 02 alone does not.
    struct Case {
        uint8_t transition;
        bool shown;
    } cases[] = {{0x00, true}, {0x01, true}, {0x03, true}, {0x02, false}, {0x04, false}, {0x80, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "transition " << int(k.transition));
        Machine m;
        m.write(kTransition, {k.transition});
        m.write(kOpen, {1});
        m.write(kFlags, {0x0B});
        m.write(kSlot, {3});
        // F0 is the low byte of kSlot and names the running thread's slot, the one that must read
        // 0 at the end.
        m.write(0xFF9C, {0xF0});
        m.write(kEndFrame, {1}); // the engine closes the box on its first frame
        ASSERT_TRUE(m.run(0x1879));
        // Giving up has to happen before the engine's set-up, so both counters stay 0, yet box,
        // flags and slot are cleared just as after a normal close.
        EXPECT_EQ(c0(m, kSetups, 1)[0], k.shown ? 1 : 0);
        EXPECT_EQ(c0(m, kFrames, 1)[0], k.shown ? 1 : 0);
        EXPECT_EQ(c0(m, kOpen, 1)[0], 0);
        EXPECT_EQ(c0(m, kFlags, 1)[0], 0);
        EXPECT_EQ(c0(m, kSlot, 1)[0], 0) << "the thread stopped itself";
    }
}

TEST(TextBox, ThreadRunsTheEngineInItsBankEveryFrame) {
    Machine m;
    m.write(kOpen, {1});
    m.write(0xFF9C, {0xF0});
    m.write(kSlot, {3});
    // The engine closes the box on its third frame. That makes three frames but two waits, since
    // no wait follows the closing one.
    m.write(kEndFrame, {3});
    // Starts from a bank other than the engine's, so a logged 3F can only come from the thread's
    // own switch.
    m.map_bank(0x07);
    ASSERT_TRUE(m.run(0x1879));
    EXPECT_EQ(c0(m, kSetups, 3), (std::vector<uint8_t>{1, 0x3F, 0x3F})) << "setup once, bank 3F shadowed and mapped";
    EXPECT_EQ(c0(m, kFrames, 1)[0], 3);
    EXPECT_EQ(c0(m, kWaits, 1)[0], 2) << "a frame's wait between engine steps";
    // Each engine frame maps bank 5 before it returns; the next still finds 3F.
    EXPECT_EQ(c0(m, 0xC0FA, 6), (std::vector<uint8_t>{0x3F, 0x3F, 0x3F, 0x3F, 0x3F, 0x3F}));
    EXPECT_EQ(c0(m, kSlot, 1)[0], 0);
}

TEST(TextBox, GlyphEntryDrawsFromTheSelectedSetInTheFontBank) {
    struct Case {
        uint8_t set, glyph;
        uint16_t source;
    } cases[] = {{0, 0x00, 0x4720}, {1, 0x10, 0x4100}, {2, 0xFF, 0x55F0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "set " << int(k.set) << " glyph " << int(k.glyph));
        Machine m;
        m.map_wram_bank(7); // the engine runs with WRAM bank 7
        // The set selector lies in WRAM bank 7, which is why that bank is mapped before the call.
        m.put_wram(7, 0xD0D2, {k.set});
        m.write(0xCBA6, {0x21});
        m.map_bank(0x3F);
        // BC is the tile's target. It moves on by 20 hex, from 88F0 to 8910, so the addition must
        // carry from C into B.
        m.regs(k.glyph, 0x88, 0xF0, 0x12, 0x34, 0x56, 0x78);
        ASSERT_TRUE(m.run(0x18A6));
        // The writer's log: HL, BC, shadow bank, mapped bank, style.
        EXPECT_EQ(c0(m, 0xC0E0, 7), (std::vector<uint8_t>{uint8_t(k.source), uint8_t(k.source >> 8), 0xF0, 0x88, 0x1C,
                                                         0x1C, 0x21}));
        const GBContext& x = m.cpu();
        EXPECT_EQ((std::vector<int>{x.b, x.c, x.d, x.e, x.h, x.l}), (std::vector<int>{0x89, 0x10, 0x12, 0x34, 0x56, 0x78}))
            << "BC past the tile, DE and HL kept";
        // The selection holds for one glyph: sets 1 and 2 fall back to 0 after drawing.
        EXPECT_EQ(m.wram(7, 0xD0D2, 1)[0], 0);
        // The writer saw bank 1C in both places, so shadow and mapper must each return to the
        // caller's 3F.
        EXPECT_EQ(m.shadow_bank(), 0x3F);
        EXPECT_EQ(m.mapped_bank(), 0x3F);
    }
}

} // namespace
