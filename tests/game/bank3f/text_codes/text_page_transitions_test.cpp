// After a revealed line: the quarter icon, the decision at the line's end,
// the prompt, the window's scroll and the box cleared for a follow-up.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/game/bank3f/text_codes/text_codes_machine.h"

namespace {

using namespace text_codes;

constexpr uint16_t kChoice = 0xCBA5, kBoxState = 0xCBA1, kJoypadPressed = 0xC482, kFrameTick = 0xCC00;
constexpr uint16_t kQuarters = 0xC6A4, kHudRefresh = 0xCBEA, kMapBase = 0xCBA7;
constexpr uint16_t kSubstate = 0xD0C0, kPromptTile = 0xD0C8, kColumn = 0xD0CC;
constexpr uint16_t kVramAddress = 0xD0D8, kIconTimer = 0xD0EA, kAward = 0xD0EF;
constexpr uint16_t kTiles = 0xD000, kAttributes = 0xD100;

// A machine with the box's map base and a sound ring it can count.
struct Box : Machine {
    Box() {
        write(kMapBase, {0x98});
        write(0xFFB3, {0xA0});
        write(0xFFB5, {0x00});
    }
    gbx::Result run(const std::string& routine) { return call(address(routine)); }
    bool z() const { return translated()->f_z; }
    std::vector<uint8_t> sounds() const {
        uint8_t end = hram(0xFFB3);
        return bytes(0xC0A0, end - 0xA0);
    }
};

// The decision at the end of a line, by the flags, in their order.
TEST(TextPageTransitions, EndOfLineDecision) {
    struct Case {
        const char* what;
        uint8_t flags, line_end, pressed;
        bool z;
        uint8_t flags_after, substate, state;
        bool blinked;
        uint8_t tick = 0x20;
    } cases[] = {
        {"choice at the text's end", 0x06, 0, 0, false, 0x06, 0, 1, false},
        {"page break after a fast reveal", 0x03, 1, 0x01, false, 0x02, 7, 0, true},
        {"page break, no press", 0x02, 1, 0x00, false, 0x02, 7, 0, true},
        {"page break, start pressed", 0x02, 1, 0x08, false, 0x02, 7, 0, true},
        {"nothing pending", 0x09, 1, 0x01, true, 0x09, 7, 0, false},
        {"page break between two blinks", 0x02, 1, 0x00, false, 0x02, 7, 0, false, 0x21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Box m;
        m.watch("func_3f_532c");
        m.set7(kEngineFlags, {c.flags});
        m.set7(kLineEnd, {c.line_end});
        m.set7(kSubstate, {7});
        m.set7(kPromptTile, {3});
        m.write(kJoypadPressed, {c.pressed});
        m.write(kFrameTick, {c.tick});
        ASSERT_TRUE(m.run("func_3f_52c5").ok);
        EXPECT_EQ(m.z(), c.z);
        EXPECT_EQ(m.w7(kEngineFlags), c.flags_after);
        EXPECT_EQ(m.w7(kSubstate), c.substate);
        EXPECT_EQ(m.read(kBoxState), c.state);
        EXPECT_EQ(m.w7(kPromptTile), c.blinked ? 2 : 3);
        EXPECT_TRUE(m.sounds().empty());
        EXPECT_TRUE(m.calls_of("func_3f_532c").empty());
    }
}

// A confirmed page break: an empty box next, sound 0x89, and the state
// handler's return address dropped.
TEST(TextPageTransitions, PageBreakConfirmed) {
    for (uint8_t pressed : {uint8_t(0x01), uint8_t(0x02), uint8_t(0x03)}) {
        Box m;
        m.write(0xFFF0, {0xFE, 0x3F}); // the handler's caller: the sentinel again
        m.set7(kEngineFlags, {0x12});
        m.set7(kSubstate, {5});
        m.write(kJoypadPressed, {pressed});
        ASSERT_TRUE(m.run("func_3f_52c5").ok);
        EXPECT_EQ(m.w7(kSubstate), 0);
        EXPECT_EQ(m.w7(kEngineFlags), 0x10);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x89}));
        EXPECT_EQ(m.translated()->sp, 0xFFF2);
    }
}

// Markers move to the upper line when another line follows, up to the
// first free byte or all eight.
TEST(TextPageTransitions, ChoiceMarkersFollowTheLine) {
    Box m;
    m.set7(kEngineFlags, {0x04});
    m.set7(kLineEnd, {1});
    m.set7(kChoices, {0x61, 0x65, 0x00, 0x77, 0x00, 0, 0, 0, 0x55});
    ASSERT_TRUE(m.run("func_3f_52c5").ok);
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.wram(7, kChoices, 9), (std::vector<uint8_t>{0x41, 0x45, 0, 0x77, 0, 0, 0, 0, 0x55}));

    Box full;
    full.set7(kEngineFlags, {0x04});
    full.set7(kLineEnd, {1});
    full.set7(kChoices, {0x61, 0x63, 0x65, 0x67, 0x41, 0x43, 0x45, 0x47, 0x69});
    ASSERT_TRUE(full.run("func_3f_52c5").ok);
    EXPECT_TRUE(full.z());
    EXPECT_EQ(full.wram(7, kChoices, 9),
              (std::vector<uint8_t>{0x41, 0x43, 0x45, 0x47, 0x61, 0x63, 0x65, 0x67, 0x69}));
}

// A follow-up: its entry starts in the same box; none leaves the box to its
// final wait and disables cartridge RAM. The row number at text_pointer:
// row 0 gives entry 3 for option 1, row 12 none.
TEST(TextPageTransitions, FollowUp) {
    Box m;
    m.put_rom(0x3F, kArgs, {0x00});
    m.set7(kTextPointer, {kArgs & 0xFF, kArgs >> 8});
    m.write(kChoice, {1});
    m.write(kGroup, {0x05});
    m.text(0x05, 0x03, 0x80, {0x41, 0x00});
    m.watch("func_3f_5024");
    m.set7(kEngineFlags, {0x11});
    m.set7(kLineEnd, {0});
    ASSERT_TRUE(m.run("func_3f_52c5").ok);
    EXPECT_FALSE(m.z());
    EXPECT_EQ(m.read(kEntry), 0x03);
    EXPECT_EQ(m.calls_of("func_3f_5024").size(), 1u);
    EXPECT_EQ(m.wram(7, kTextPointer, 2), (std::vector<uint8_t>{0x80, 0x70}));
    EXPECT_EQ(m.w7(kTextBank), kTextsBank);
    EXPECT_EQ(m.w7(kEngineFlags), 0);
    EXPECT_EQ(m.w7(kLineEnd), 1);

    Box none;
    none.put_rom(0x3F, kArgs, {0x0C});
    none.set7(kTextPointer, {kArgs & 0xFF, kArgs >> 8});
    none.write(kChoice, {1});
    none.write(0x0000, {0x0A}); // cartridge RAM on
    none.set7(kEngineFlags, {0x10});
    none.set7(kLineEnd, {0});
    none.write(kEntry, {0x05});
    ASSERT_TRUE(none.run("func_3f_52c5").ok);
    EXPECT_TRUE(none.z());
    EXPECT_EQ(none.translated()->a, 0);
    EXPECT_EQ(none.w7(kLineEnd), 0);
    EXPECT_EQ(none.w7(kEngineFlags), 0x10);
    EXPECT_EQ(none.read(kEntry), 0x05);
    EXPECT_FALSE(none.translated()->ram_enabled);
}

// The prompt: every sixteenth frame, tiles 3 and 2 in turn at column + 18
// of the bottom row, that row's tile numbers to VRAM, the map's end wrapped.
TEST(TextPageTransitions, Prompt) {
    struct Case {
        uint8_t column;
        uint16_t vram, row_at;
        uint8_t cell;
    } cases[] = {
        {0x00, 0x9840, 0x98C0, 0x12}, {0x10, 0x9800, 0x9880, 0x02},
        {0x05, 0x9B60, 0x9BE0, 0x17}, {0x05, 0x9BA0, 0x9820, 0x17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vram);
        Box m;
        std::vector<uint8_t> row(32);
        for (int i = 0; i < 32; ++i) row[i] = uint8_t(0xA0 + i);
        m.set7(kTiles + 0x80, row);
        m.set7(kColumn, {c.column});
        m.set7(kPromptTile, {3});
        m.set7(kVramAddress, {uint8_t(c.vram), uint8_t(c.vram >> 8)});
        m.write(kFrameTick, {0x30});
        ASSERT_TRUE(m.run("func_3f_5343").ok);
        row[c.cell] = 2;
        EXPECT_EQ(m.w7(kPromptTile), 2);
        EXPECT_EQ(m.wram(7, kTiles + 0x80, 32), row);
        EXPECT_EQ(m.vram(0, c.row_at, 32), row);
        EXPECT_EQ(m.vram(1, c.row_at, 32), std::vector<uint8_t>(32, 0)); // no attributes

        m.write(kFrameTick, {0x40});
        ASSERT_TRUE(m.run("func_3f_5343").ok);
        EXPECT_EQ(m.w7(kPromptTile), 3);
        EXPECT_EQ(m.w7(kTiles + 0x80 + c.cell), 3);
    }
    Box idle;
    idle.set7(kPromptTile, {3});
    idle.write(kFrameTick, {0x31});
    idle.set7(kVramAddress, {0x00, 0x98});
    ASSERT_TRUE(idle.run("func_3f_5343").ok);
    EXPECT_EQ(idle.w7(kPromptTile), 3);
    EXPECT_EQ(idle.wram(7, kTiles + 0x80, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(idle.vram(0, 0x9880, 32), std::vector<uint8_t>(32, 0));
}

// The window's scroll: the text columns of rows 1-4 up into rows 0-3 in
// both maps, the column wrapping within its row; row 0 blanked after the
// first step, rows 0-1 renumbered after the second.
TEST(TextPageTransitions, Scroll) {
    for (uint8_t column : {uint8_t(0x02), uint8_t(0x0F), uint8_t(0x14), uint8_t(0x1E)}) {
        SCOPED_TRACE(int(column));
        Box m;
        std::vector<uint8_t> tiles(0xC0), attributes(0xC0);
        for (int i = 0; i < 0xC0; ++i) {
            tiles[i] = uint8_t(i * 7 + 1);
            attributes[i] = uint8_t(i ^ 0x5A);
        }
        m.set7(kTiles, tiles);
        m.set7(kAttributes, attributes);
        m.set7(kColumn, {column});
        ASSERT_TRUE(m.run("func_3f_53ac").ok);
        std::vector<uint8_t> want_t = tiles, want_a = attributes;
        auto text = [&](int c) { return ((c - column - 2) & 0x1F) < 16; };
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 32; ++c)
                if (text(c)) {
                    want_t[32 * r + c] = tiles[32 * (r + 1) + c];
                    want_a[32 * r + c] = attributes[32 * (r + 1) + c];
                }
        EXPECT_EQ(m.wram(7, kTiles, 0xC0), want_t);
        EXPECT_EQ(m.wram(7, kAttributes, 0xC0), want_a);
        EXPECT_EQ(m.de() >> 8, 0xD1);

        gbx::Result r = m.run("func_3f_5383");
        ASSERT_TRUE(r.ok) << r.failure;
        for (int c = 0; c < 32; ++c)
            if (text(c)) {
                want_t[c] = 0x02;
                want_a[c] = 0x80;
            }
        EXPECT_EQ(m.wram(7, kTiles, 0xC0), want_t);
        EXPECT_EQ(m.wram(7, kAttributes, 0xC0), want_a);
    }
}

TEST(TextPageTransitions, Renumbering) {
    Box m;
    std::vector<uint8_t> tiles(0x60);
    const uint8_t values[] = {0x60, 0x7F, 0x61, 0x40, 0x5F, 0x02, 0x03, 0x04, 0xE5, 0x20, 0xA0, 0x6A};
    for (int i = 0; i < 0x60; ++i) tiles[i] = values[i % 12];
    tiles[0x14] = 0x7F;
    tiles[0x15] = 0x60;
    tiles[0x35] = 0x62;
    m.set7(kTiles, tiles);
    m.set7(kColumn, {0x13});
    m.regs(0, 0x55, 0x55, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.call(m.address("func_3f_53e2")).ok);
    std::vector<uint8_t> want = tiles;
    for (int i = 0; i < 0x40; ++i) {
        int c = i & 0x1F;
        if (((c - 0x15) & 0x1F) < 16 && (want[i] & 0x60) == 0x60) want[i] &= ~0x20;
    }
    EXPECT_EQ(m.wram(7, kTiles, 0x60), want);
    EXPECT_EQ(m.w7(kTiles + 0x15), 0x40); // 0x60 at the first text column
    EXPECT_EQ(m.w7(kTiles + 0x35), 0x42);
    EXPECT_EQ(m.w7(kTiles + 0x14), 0x7F); // the frame column stays

    // A box whose first text column wraps to column 0 of its row.
    Box w;
    w.set7(kTiles, tiles);
    w.set7(kColumn, {0x1E});
    ASSERT_TRUE(w.call(w.address("func_3f_53e2")).ok);
    want = tiles;
    for (int i = 0; i < 0x40; ++i)
        if ((i & 0x1F) < 16 && (want[i] & 0x60) == 0x60) want[i] &= ~0x20;
    EXPECT_EQ(w.wram(7, kTiles, 0x60), want);
}

// The box cleared for a follow-up: page break off, refill, empty box,
// upload in that order.
TEST(TextPageTransitions, ClearForFollowUp) {
    Box m;
    m.set7(kEngineFlags, {0x37});
    for (const char* n : {"func_3f_510c", "func_3f_5179", "func_3f_51a2"}) m.watch(n);
    ASSERT_TRUE(m.run("func_3f_540c").ok);
    EXPECT_EQ(m.w7(kEngineFlags), 0x35);
    EXPECT_EQ(m.call_names(), (std::vector<std::string>{"func_3f_510c", "func_3f_5179", "func_3f_51a2"}));
}

// The quarter icon by count, at the box's last two text columns, the right
// column mirrored; the fourth quarter resets the count.
TEST(TextPageTransitions, QuarterIconDrawing) {
    const uint8_t table[5][4] = {{0x5D, 0x7C, 0x5D, 0x7C}, {0x5F, 0x7C, 0x5D, 0x7C},
                                 {0x5F, 0x7E, 0x5D, 0x7C}, {0x5F, 0x7E, 0x5D, 0x7E},
                                 {0x5F, 0x7E, 0x5F, 0x7E}};
    for (int n = 0; n < 5; ++n)
        for (uint8_t column : {uint8_t(0x00), uint8_t(0x0F), uint8_t(0x12)}) {
            SCOPED_TRACE(n * 256 + column);
            Box m;
            m.write(kQuarters, {uint8_t(n)});
            m.set7(kColumn, {column});
            m.set7(kAttributes, std::vector<uint8_t>(0xC0, 0x80));
            m.watch("func_3f_51a2");
            m.regs(0, 0, 0, 0xD0, 0, 0, 0);
            ASSERT_TRUE(m.run("func_3f_5443").ok);
            EXPECT_FALSE(m.z());
            int c0 = (column + 0x10) & 0x1F, c1 = (c0 + 1) & 0x1F;
            EXPECT_EQ(m.w7(kTiles + 0x20 + c0), table[n][0]);
            EXPECT_EQ(m.w7(kTiles + 0x40 + c0), table[n][1]);
            EXPECT_EQ(m.w7(kTiles + 0x20 + c1), table[n][2]);
            EXPECT_EQ(m.w7(kTiles + 0x40 + c1), table[n][3]);
            EXPECT_EQ(m.w7(kAttributes + 0x20 + c0), 0x80);
            EXPECT_EQ(m.w7(kAttributes + 0x40 + c0), 0x80);
            EXPECT_EQ(m.w7(kAttributes + 0x20 + c1), 0xA0);
            EXPECT_EQ(m.w7(kAttributes + 0x40 + c1), 0xA0);
            EXPECT_EQ(m.w7(kAttributes + 0x60 + c1), 0x80);
            EXPECT_EQ(m.calls_of("func_3f_51a2").size(), 1u);
            EXPECT_EQ(m.read(kQuarters), n == 4 ? 0 : n);
            EXPECT_EQ(m.read(kHudRefresh), n == 4 ? 0xFF : 0);
            EXPECT_EQ(m.w7(kAward), n == 4 ? 0xFF : 0);
        }
}

// The icon's life at the end of its line: tiles copied and one quarter less
// at once, 30 frames later the new count with sound 0x89, then Z.
TEST(TextPageTransitions, QuarterIconAward) {
    Box m;
    std::vector<uint8_t> gfx(64);
    for (int i = 0; i < 64; ++i) gfx[i] = uint8_t(0x80 + i);
    m.put_rom(0x1C, 0x5720, gfx);
    m.write(kQuarters, {4});
    m.set7(kColumn, {0});
    m.set7(kEngineFlags, {0x22});
    m.regs(0, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_541a").ok);
    EXPECT_FALSE(m.z());
    EXPECT_EQ(m.w7(kEngineFlags), 0x02);
    EXPECT_EQ(m.w7(kIconTimer), 0x1E);
    EXPECT_EQ(m.w7(kAward), 1);
    EXPECT_EQ(m.w7(kTiles + 0x20 + 0x11), 0x5D); // three quarters: upper right empty
    EXPECT_EQ(m.w7(kTiles + 0x40 + 0x11), 0x7E);
    const uint16_t to[] = {0x95D0, 0x95F0, 0x97C0, 0x97E0};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(m.vram(0, to[i], 16), std::vector<uint8_t>(gfx.begin() + 16 * i, gfx.begin() + 16 * i + 16));
    // With the LCD on the tiles are queued, and the quarter less still holds.
    Box on;
    on.write(0xFF40, {0x91});
    on.write(kQuarters, {4});
    on.set7(kColumn, {0});
    on.set7(kEngineFlags, {0x22});
    on.regs(0, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(on.run("func_3f_541a").ok);
    EXPECT_EQ(on.w7(kTiles + 0x20 + 0x11), 0x5D);
    EXPECT_EQ(on.w7(kTiles + 0x40 + 0x11), 0x7E);
    for (int frame = 1; frame < 30; ++frame) {
        m.regs(0, 0, 0, 0xD0, 0, 0, 0);
        ASSERT_TRUE(m.run("func_3f_541a").ok);
        ASSERT_FALSE(m.z()) << frame;
    }
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.read(kQuarters), 4);
    m.regs(0, 0x77, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_541a").ok);
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.translated()->a, 0);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x89}));
    Box last; // the sound ring's write index at its last cell
    last.write(0xFFB3, {0xAF});
    last.write(kQuarters, {1});
    last.set7(kIconTimer, {1});
    last.regs(0, 0x77, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(last.run("func_3f_541a").ok);
    EXPECT_TRUE(last.z());
    EXPECT_EQ(last.translated()->a, 0);
    EXPECT_EQ(last.read(0xC0AF), 0x89);
    EXPECT_EQ(last.hram(0xFFB3), 0xA0);
    EXPECT_EQ(m.w7(kTiles + 0x20 + 0x11), 0x5F);
    EXPECT_EQ(m.wram(7, 0xD131, 1)[0] & 0x20, 0x20); // drawn twice, still mirrored
    EXPECT_EQ(m.wram(7, 0xD151, 1)[0] & 0x20, 0x20);
    EXPECT_EQ(m.read(kQuarters), 0);
    EXPECT_EQ(m.read(kHudRefresh), 0xFF);
    EXPECT_EQ(m.w7(kAward), 0xFF);
    m.regs(0, 0, 0, 0xD0, 0, 0, 0);
    ASSERT_TRUE(m.run("func_3f_541a").ok); // the timer spent: Z at once
    EXPECT_TRUE(m.z());
    EXPECT_EQ(m.sounds().size(), 1u);
}

} // namespace
