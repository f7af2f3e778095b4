// The copy screen: the source, the destination that skips the source's
// row, the confirmation and the copy, and the steps back.
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

// The tests write and read these as runs of bytes: state then substate from CBB3, and layout,
// cursor and option from CBBB, so a two-byte or three-byte comparison checks all of them at once.
constexpr uint16_t kState = 0xCBB3, kLayout = 0xCBBB;

struct Copy : Machine {
    Copy() {
        for (const char* name : {"func_0602", "func_05b6", "func_09b8", "func_09b4"}) watch(name);
        // The slot summaries at D780 lie in the switchable WRAM bank. Records are 8 bytes apart
        // and an FF in the first byte marks an empty slot, so the bytes at offsets 0, 8 and 16
        // below decide slots 0, 1 and 2.
        map_wram_bank(4);
        // Slots 0 and 2 hold files (bit 6 is no mark of emptiness), slot 1 is empty.
        put_wram(4, 0xD780, {0x00, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0x41});
    }
    // FF98 holds the source while the destination is being chosen, and the destination by the time
    // func_09b4 is called.
    uint8_t slot() const { return hram(0xFF98); }
};

TEST(CopyScreen, SetUpPutsTheCursorOnTheBackRow) {
    Copy m;
    m.ram(kState, {0x03, 0x00});
    // Each of the three bytes starts unlike its expected value, so one that set-up failed to write
    // would show.
    m.ram(kLayout, {0x00, 0x01, 0x01});
    // Bit 7, the LCD enable, starts set; finding it clear at the load proves that set-up itself
    // turned the screen off.
    m.write(0xFF40, {0x83});
    m.run("func_02_42a4");
    EXPECT_EQ(m.bytes(kState, 2), Bytes({0x03, 0x01}));
    EXPECT_EQ(m.bytes(kLayout, 3), Bytes({0x03, 0x03, 0x80}));
    ASSERT_EQ(m.calls_of("func_0602").size(), 1u);
    EXPECT_EQ(m.calls_of("func_0602")[0].a, 0xA3);
    EXPECT_EQ(m.calls_of("func_0602")[0].high(0xFF40) & 0x80, 0) << "the screen off for the loads";
    const std::vector<gbx::Call> copies = m.calls_of("func_05b6");
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].a, 0x07) << "the names";
    EXPECT_EQ(copies[1].a, 0x08) << "the staged map";
    // The erase screen's set-up calls this routine and func_02_4ce9 once each; here neither may
    // run.
    EXPECT_EQ(m.count("func_02_4a0a"), 0u);
    for (const char* name : {"func_02_499a", "func_02_49e2", "func_02_4a57"}) EXPECT_EQ(m.count(name), 1u) << name;
    EXPECT_EQ(m.count("func_02_4ce9"), 0u);
    EXPECT_EQ(m.io(0xFF40), 0xCF);
}

// Each step with its input: where the cursors, layout and slot end, what
// sounds, and the source bar while the destination is chosen.
TEST(CopyScreen, Steps) {
    // Cursor 0 to 2 is a slot and 3 the back row. Option 00 is cancel, 01 is copy and 80 means
    // neither is shown yet; the cancel row enters with 80 and leaves with 00. Slot 07 is no real
    // slot, so it survives only where FF98 is not written. The empty source row ends with slot 1:
    // the choice is stored even though it is refused with 5A. Leaving the destination step puts
    // the cursor back on the source, as with source 2, where cursor 0 becomes 2.
    struct Case {
        const char* what;
        uint8_t substate, cursor, option, slot, pressed;
        uint8_t state_after, substate_after, layout_after, cursor_after, option_after, slot_after;
        Bytes sounds;
        bool bar;
    } cases[] = {
        {"back row", 1, 3, 0x80, 7, ms::kA, 1, 0, 3, 3, 0x80, 7, {0x56}, false},
        {"empty source", 1, 1, 0x80, 7, ms::kA, 3, 1, 3, 1, 0x80, 1, {0x56, 0x5A}, false},
        {"source 2", 1, 2, 0x80, 7, ms::kStart, 3, 2, 0, 0, 0x80, 2, {0x56}, false},
        {"source 0 skips row 0", 1, 0, 0x80, 7, ms::kA, 3, 2, 0, 1, 0x80, 0, {0x56}, false},
        {"B does nothing at the source", 1, 1, 0x80, 7, ms::kB, 3, 1, 3, 1, 0x80, 7, {}, false},
        {"down past the source", 2, 1, 0x80, 2, ms::kDown, 3, 2, 0, 3, 0x80, 2, {0x84}, true},
        {"up past the source", 2, 1, 0x80, 0, ms::kUp, 3, 2, 0, 3, 0x80, 0, {0x84}, true},
        {"down beside the source", 2, 0, 0x80, 2, ms::kDown, 3, 2, 0, 1, 0x80, 2, {0x84}, true},
        {"destination chosen", 2, 1, 0x80, 0, ms::kA, 3, 3, 0, 1, 0x80, 0, {0x56}, true},
        {"back row at the destination", 2, 3, 0x80, 2, ms::kA, 3, 1, 3, 2, 0x80, 2, {0x56, 0x50}, true},
        {"B at the destination", 2, 0, 0x80, 2, ms::kB, 3, 1, 3, 2, 0x80, 2, {0x50}, true},
        {"B at the destination, source 0", 2, 2, 0x80, 0, ms::kB, 3, 1, 3, 0, 0x80, 0, {0x50}, true},
        {"B at the confirmation", 3, 1, 0x01, 0, ms::kB, 3, 2, 0, 1, 0x80, 0, {0x50}, true},
        {"B at the confirmation, destination 2", 3, 2, 0x01, 0, ms::kB, 3, 2, 0, 2, 0x80, 0, {0x50}, true},
        {"down past source 1", 2, 0, 0x80, 1, ms::kDown, 3, 2, 0, 2, 0x80, 1, {0x84}, true},
        {"to copy", 3, 1, 0x00, 0, ms::kRight, 3, 3, 0, 1, 0x01, 0, {0x84}, true},
        {"cancel", 3, 1, 0x80, 0, ms::kA, 1, 0, 0, 1, 0x00, 0, {0x56}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Copy m;
        m.ram(kState, {0x03, k.substate});
        // Layout 3 belongs to the source step and layout 0 to the destination and the
        // confirmation, so the starting layout must follow the substate.
        m.ram(kLayout, {uint8_t(k.substate == 1 ? 3 : 0), k.cursor, k.option});
        m.ram(0xC482, {k.pressed});
        m.write(0xFF98, {k.slot});
        // FF9D is the fill offset into the sprite buffer at CB00. It must start at 0 for the bar
        // to land at the addresses checked below.
        m.write(0xFF9D, {0x00});
        m.set([](GBContext* x) { x->b = 0x77, x->c = 0x33; });
        m.run("func_02_42a4");
        EXPECT_EQ(m.bytes(kState, 2), Bytes({k.state_after, k.substate_after}));
        EXPECT_EQ(m.bytes(kLayout, 3), Bytes({k.layout_after, k.cursor_after, k.option_after}));
        EXPECT_EQ(m.slot(), k.slot_after);
        EXPECT_EQ(m.sounds(), k.sounds);
        // No step here may save, not even the one that moves the option to copy; only accepting
        // that option does.
        EXPECT_EQ(m.count("func_09b4"), 0u);
        if (k.bar) {
            // Rows are 0x18 apart, and 0x10 is the sprite y offset: slot 0 gives 0x40, slot 1 0x58
            // and slot 2 0x70. The slot before the step serves here because no row with a bar
            // changes it.
            const uint8_t y = uint8_t(0x10 + (k.slot == 0 ? 0x30 : k.slot == 1 ? 0x48 : 0x60));
            for (int i = 0; i < 6; i++)
                EXPECT_EQ(m.bytes(uint16_t(0xCB00 + 4 * i), 4), Bytes({y, uint8_t(0x18 + 8 * i), 0x2A, 0x81})) << i;
            // Six sprites of 4 bytes fill CB00 to CB17, so CB1A is the tile byte of the seventh.
            EXPECT_EQ(m.read(0xCB1A), 0x28) << "the cursor mark follows the six";
        }
    }
}

// Copy: the source loaded, then saved to the destination.
TEST(CopyScreen, CopyLoadsTheSourceAndSavesOverTheDestination) {
    // With slot 2 as the source, destination 1 is an empty slot and destination 0 one that already
    // holds a file; both must be saved without a further question.
    for (uint8_t destination : {0x01, 0x00}) {
        SCOPED_TRACE(int(destination));
        Copy m;
        m.ram(kState, {0x03, 0x03});
        m.ram(kLayout, {0x00, destination, 0x01});
        m.ram(0xC482, {ms::kA});
        m.write(0xFF98, {0x02});
        m.run("func_02_42a4");
        ASSERT_EQ(m.count("func_09b8"), 1u);
        ASSERT_EQ(m.count("func_09b4"), 1u);
        // Load and save take their slot from the same byte, so its value is checked at each call:
        // 2 for the load, then the destination for the save. A save that still saw 2 would write
        // the source over itself.
        EXPECT_EQ(m.calls_of("func_09b8")[0].high(0xFF98), 0x02);
        EXPECT_EQ(m.calls_of("func_09b4")[0].high(0xFF98), destination);
        EXPECT_EQ(m.bytes(kState, 2), Bytes({0x01, 0x00}));
        EXPECT_EQ(m.sounds(), Bytes{0x56});
    }
}

} // namespace
