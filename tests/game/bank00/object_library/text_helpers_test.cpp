// The points total, the trail-follower wrappers, the text-box guard, the
// glyph converter and the glyph entry of the text box engine, the banked
// reads of the text stream and the text index, and the menu glyphs.
#include "library.h"
#include "tests/game/fixture/sound_tick.h"

namespace {

using lib::Bytes;
using lib::Machine;

// The sum is 16 bits wide and stops at 0xFFFF. 0xFFF0 + 0x20 would wrap to 0x0010 and must give
// 0xFFFF, while 0xFEFF + 0x01 only carries into the high byte and gives 0xFF00. An amount of 0
// leaves the total alone.
TEST(TextHelpers, PointsSaturate) {
    struct Case {
        uint16_t before;
        uint8_t amount;
        uint16_t after;
    } cases[] = {{0xFFF0, 0x20, 0xFFFF}, {0x00FF, 0x01, 0x0100}, {0x1234, 0x00, 0x1234},
                 {0xFF00, 0xFF, 0xFFFF}, {0xFFFF, 0x01, 0xFFFF}, {0xFEFF, 0x01, 0xFF00}};
    for (const Case& k : cases) {
        Machine m;
        // The total lies low byte first, so the case's word is split by hand here and read back
        // whole with word().
        m.ram(0xC65C, {uint8_t(k.before), uint8_t(k.before >> 8)});
        m.regs(k.amount, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66);
        ASSERT_TRUE(m.run(0x17FA));
        EXPECT_EQ(m.word(0xC65C), k.after) << std::hex << k.before << " + " << int(k.amount);
        EXPECT_EQ(m.cpu().hl, 0x5566);
    }
}

TEST(TextHelpers, TrailFollower) {
    Machine m;
    // The arguments are Z, N, H, C in that order, as the check after the run shows. The mixed
    // pattern tells flags kept from flags all set or all cleared.
    m.flags(true, false, true, false);
    ASSERT_TRUE(m.run(0x180B));
    const std::vector<gbx::Call> runs = m.calls_of("func_01_489d");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].rom_bank, 0x01);
    EXPECT_EQ(runs[0].shadow, 0x01);
    EXPECT_TRUE(m.caller_bank_back());
    EXPECT_EQ(m.cpu().a, lib::kCallerBank);
    EXPECT_TRUE(m.zf() && m.cpu().f_h && !m.cf() && !m.cpu().f_n) << "the flags as found";

    m.ram(0xCCFD, {0x40, 0xD5});
    // Z starts clear and C set, the opposite of what is expected, so both must come from the
    // second wrapper itself. HL ends on the second of the two bytes it clears.
    m.flags(false, true, true, true);
    ASSERT_TRUE(m.run(0x181F));
    EXPECT_EQ(m.bytes(0xCCFD, 2), (Bytes{0, 0}));
    EXPECT_EQ(m.cpu().a, 0);
    EXPECT_TRUE(m.zf());
    EXPECT_FALSE(m.cf());
    EXPECT_EQ(m.cpu().hl, 0xCCFE);
}

// Any open box makes the guard's caller end; its caller goes on with A and
// F the bytes of the return address dropped.
TEST(TextHelpers, TextBoxGuard) {
    // 0x01, 0x7F and 0x80 cover bit 0 alone, all bits but the top one, and the top bit alone: a
    // guard that tested a single bit would fail on one of them.
    for (uint8_t open : {0x00, 0x01, 0x7F, 0x80}) {
        SCOPED_TRACE(int(open));
        Machine m;
        m.ram(0xCBA0, {open});
        m.regs(0x77, 0x5A, 0x22, 0x33, 0x44, 0x55, 0x66); // the flag alone decides
        ASSERT_TRUE(m.run("text_guard_caller"));
        EXPECT_EQ(m.calls_of("went_on").size(), open ? 0u : 1u);
        const std::vector<gbx::Call> probes = m.calls_of("probe");
        ASSERT_EQ(probes.size(), 1u);
        if (open) {
            // A call instruction is three bytes long, so the address pushed by the one at this
            // label is the label + 3.
            const uint16_t dropped = uint16_t(m.address("text_guard_caller.caller") + 3);
            EXPECT_EQ(probes[0].a, dropped >> 8);
            // F is put together again from the recorded flags, Z in bit 7 down to C in bit 4. Its
            // low four bits do not exist on this CPU, so the low byte of the dropped address is
            // compared under 0xF0.
            const uint8_t f = uint8_t(probes[0].z << 7 | probes[0].n << 6 | probes[0].hc << 5 | probes[0].cy << 4);
            EXPECT_EQ(f, dropped & 0xF0);
        } else {
            EXPECT_EQ(probes[0].a, 0);
            EXPECT_TRUE(probes[0].z);
            EXPECT_FALSE(probes[0].cy);
            EXPECT_FALSE(probes[0].hc);
        }
        // The stack is level on both paths, also when the guard drops a return address.
        EXPECT_EQ(m.cpu().sp, lib::kStack);
    }
}

// Rows 0x11, 0x22, ... 0x100 - 0x11 at the slot, the 16 bytes after it the
// second half of a raw glyph.
Bytes glyph_rows() {
    Bytes rows;
    // The products are cut to a byte: row 14 is 0xFF, row 15 is 0x110 cut to 0x10, row 16 is 0x21.
    // As 0x11 is odd, the 32 values all differ, so a row skipped, repeated or swapped shows up.
    for (int i = 0; i < 32; i++) rows.push_back(uint8_t(0x11 * (i + 1)));
    return rows;
}

// The expected tile, worked out apart from the routine. Styles 0 to 2 turn each of 16 rows into
// two bytes, one for each plane: row 0x22 becomes 22 22 in style 0, FF 22 in style 1 and 22 FF in
// style 2. From 3 on the 32 bytes are copied as they are.
Bytes converted(const Bytes& rows, int style) {
    Bytes out;
    if (style >= 3) return Bytes(rows.begin(), rows.begin() + 32);
    for (int i = 0; i < 16; i++) {
        out.push_back(style == 1 ? 0xFF : rows[size_t(i)]);
        out.push_back(style == 2 ? 0xFF : rows[size_t(i)]);
    }
    return out;
}

TEST(TextHelpers, GlyphConverter) {
    struct Case {
        const char* what;
        uint16_t slot;
        uint8_t style;
        int drawn_as;
        // A raw glyph uses its style up: the high nibble moves down to be the next style, so 0x23
        // leaves 0x02 and 0x03 leaves 0x00. Styles not drawn raw stay whole, as 0x20 does, and so
        // does any style at the fixed slot.
        uint8_t style_after;
    } cases[] = {
        {"style 0: the row into both planes", 0x4100, 0x20, 0, 0x20},
        {"style 1: 0xFF and the row", 0x4100, 0x01, 1, 0x01},
        {"style 2: the row and 0xFF", 0x4100, 0x02, 2, 0x02},
        {"raw, then the high nibble", 0x4100, 0x23, 3, 0x02},
        {"raw, then style 0", 0x4100, 0x03, 3, 0x00},
        {"raw style 0x0F", 0x4100, 0xFF, 3, 0x0F},
        {"1C:4860 takes style 1 over style 0", 0x4860, 0x00, 1, 0x00},
        {"and over style 2", 0x4860, 0x02, 1, 0x02},
        {"and over a raw style, which stays", 0x4860, 0x23, 1, 0x23},
        {"only that slot", 0x4861, 0x00, 0, 0x00},
        {"not its low byte on another page", 0x4960, 0x00, 0, 0x00},
    };
    const Bytes rows = glyph_rows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(0x1C, k.slot, rows);
        // The converter reads through HL from whatever bank is mapped and maps none itself, so the
        // font's bank has to be in place before the run.
        m.map_game_bank(0x1C);
        m.ram(0xCBA6, {k.style});
        // 32 bytes are written; the two after them keep 0xEE, which catches a loop that runs too
        // far.
        m.ram(0xC600, Bytes(34, 0xEE));
        m.regs(0x77, 0xC6, 0x00, 0x33, 0x44, uint8_t(k.slot >> 8), uint8_t(k.slot));
        ASSERT_TRUE(m.run(0x18D6));
        Bytes want = converted(rows, k.drawn_as);
        want.insert(want.end(), {0xEE, 0xEE});
        EXPECT_EQ(m.bytes(0xC600, 34), want);
        // Only a raw glyph has 32 bytes of source. In the other styles one row read makes two
        // bytes written, so HL moves by 16 while BC moves by 32.
        EXPECT_EQ(m.cpu().hl, k.slot + (k.drawn_as == 3 ? 32 : 16));
        EXPECT_EQ(m.cpu().bc, 0xC620);
        EXPECT_EQ(m.cpu().e, 0);
        EXPECT_EQ(m.cpu().d, 0x33);
        EXPECT_EQ(m.byte(0xCBA6), k.style_after);
        EXPECT_EQ(m.mapped_bank(), 0x1C) << "no bank changed";
    }
}

// Through the engine's glyph entry: set 1's glyph 0x86 is the slot at
// 1C:4860; the entry leaves A = 0 and the selection 0 again.
TEST(TextHelpers, GlyphEntryMeetsTheFixedSlot) {
    const Bytes rows = glyph_rows();
    Machine m;
    m.watch("func_18d6");
    m.write(0xFF40, {0x11}); // LCD off: VRAM open
    m.map_wram_bank(7);
    m.put_rom(0x1C, 0x4860, rows);
    // The selection 1 picks the glyph set for this one glyph; the entry puts it back to 0, which
    // is checked below.
    m.put_wram(7, 0xD0D2, {1});
    // Style 2 would put 0xFF into the second plane. The fixed slot overrides it, so the tile in
    // VRAM is expected in style 1.
    m.write(0xCBA6, {0x02});
    m.map_game_bank(0x3F);
    m.regs(0x86, 0x88, 0x00, 0x12, 0x34, 0x56, 0x78);
    ASSERT_TRUE(m.run(0x18A6));
    EXPECT_EQ(m.vram(0, 0x8800, 32), converted(rows, 1));
    ASSERT_EQ(m.calls_of("func_18d6").size(), 1u);
    EXPECT_EQ(m.calls_of("func_18d6")[0].rom_bank, 0x1C) << "the font's bank";
    EXPECT_EQ(m.calls_of("func_18d6")[0].shadow, 0x1C);
    EXPECT_EQ(m.calls_of("func_18d6")[0].hl(), 0x4860);
    EXPECT_EQ(m.cpu().a, 0);
    EXPECT_EQ(m.cpu().bc, 0x8820);
    EXPECT_EQ(m.cpu().de, 0x1234);
    EXPECT_EQ(m.cpu().hl, 0x5678);
    EXPECT_EQ(m.wram(7, 0xD0D2, 1)[0], 0);
    EXPECT_EQ(m.mapped_bank(), 0x3F);
    EXPECT_EQ(m.shadow_bank(), 0x3F);
}

TEST(TextHelpers, TextStreamRead) {
    Machine m;
    m.map_wram_bank(7);
    m.put_wram(7, 0xD0D4, {0x1D});
    m.put_rom(0x1D, 0x6543, {0xA7});
    // The shadow of the mapped bank is the byte between these two, 0xFF97. Known values on both
    // sides show a write that is too wide or lands one byte off.
    m.write(0xFF96, {0x01}); // hardware_type
    m.write(0xFF98, {0x02}); // save_slot
    m.regs(0x77, 0x11, 0x22, 0x33, 0x44, 0x65, 0x43);
    m.flags(false, true, false, true);
    ASSERT_TRUE(m.run(0x1922));
    EXPECT_EQ(m.hram(0xFF96), 0x01) << "the bytes beside the shadow";
    EXPECT_EQ(m.hram(0xFF98), 0x02);
    EXPECT_EQ(m.cpu().a, 0xA7);
    EXPECT_EQ(m.cpu().hl, 0x6543) << "not advanced";
    EXPECT_EQ(m.cpu().bc, 0x1122);
    EXPECT_EQ(m.cpu().de, 0x3344);
    EXPECT_TRUE(!m.zf() && m.cpu().f_n && !m.cpu().f_h && m.cf()) << "flags kept";
    EXPECT_EQ(m.mapped_bank(), 0x3F);
    EXPECT_EQ(m.shadow_bank(), 0x3F);
}

// The bank of the text index, the next one from 0x8000 on (the bank byte
// itself unchanged); the caller's bank and flags come back.
TEST(TextHelpers, TextIndexRead) {
    struct Case {
        uint16_t hl;
        uint8_t bank;
        // HL comes back as the address really read plus one. From 0x8000 on, 0x4000 is taken off
        // first, so 0x8000 reads 0x4000 of the next bank and returns 0x4001, not 0x8001.
        uint16_t read_at, hl_after;
    } cases[] = {
        {0x5000, 0x1C, 0x5000, 0x5001},
        {0x7FFF, 0x1C, 0x7FFF, 0x8000},
        {0x8000, 0x1D, 0x4000, 0x4001},
        {0xBFFF, 0x1D, 0x7FFF, 0x8000},
        {0x4000, 0x1C, 0x4000, 0x4001},
    };
    // One machine serves all cases, so a bank byte stored back one higher by the 0x8000 case would
    // send the later reads to the wrong bank.
    Machine m;
    m.map_wram_bank(7);
    m.put_wram(7, 0xD0F0, {0x11, 0x22, 0x1C});
    m.write(0xFF96, {0x01}); // hardware_type
    m.write(0xFF98, {0x02}); // save_slot
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << k.hl);
        // The bank is mixed into the value so that the same address differs between banks: 0x4000
        // holds 0x47 in bank 0x1D and 0x46 in bank 0x1C. Only the low byte of the address counts.
        const uint8_t value = uint8_t(k.read_at ^ k.bank ^ 0x5A);
        m.put_rom(k.bank, k.read_at, {value});
        m.regs(0x77, 0x11, 0x22, 0x33, 0x44, uint8_t(k.hl >> 8), uint8_t(k.hl));
        m.flags(true, false, true, false);
        ASSERT_TRUE(m.run(0x1936));
        EXPECT_EQ(m.cpu().a, value);
        EXPECT_EQ(m.cpu().hl, k.hl_after);
        EXPECT_EQ(m.cpu().bc, 0x1122);
        EXPECT_EQ(m.cpu().de, 0x3344);
        EXPECT_TRUE(m.zf() && !m.cpu().f_n && m.cpu().f_h && !m.cf()) << "flags kept";
        EXPECT_EQ(m.wram(7, 0xD0F2, 1)[0], 0x1C);
        EXPECT_TRUE(m.caller_bank_back());
        EXPECT_EQ(m.hram(0xFF96), 0x01) << "the bytes beside the shadow";
        EXPECT_EQ(m.hram(0xFF98), 0x02);
    }
}

TEST(TextHelpers, MenuGlyphs) {
    struct Case {
        const char* what;
        uint8_t glyph, c, mask;
        // A glyph takes 16 bytes from the start of its set: 0x0E lies at 0x4720 + 0xE0 = 0x4800
        // and 0xFF at 0x4720 + 0xFF0 = 0x5710. Below 0x0E that set draws glyph 0x20, at 0x4720 +
        // 0x200 = 0x4920. The set at 0x4000 has no such replacement: 0x05 lies at 0x4050. C = 0xFE
        // shows that bit 0 alone picks the set.
        uint16_t slot;
    } cases[] = {
        {"set 1C:4720, glyphs below 0x0E draw 0x20", 0x05, 0x00, 0x00, 0x4920},
        {"0x0D too", 0x0D, 0xFE, 0x00, 0x4920},
        {"0x0E is itself", 0x0E, 0x00, 0x00, 0x4800},
        {"set 1C:4000 by C bit 0", 0x05, 0x01, 0x00, 0x4050},
        {"inverted rows", 0x10, 0x03, 0xFF, 0x4100},
        {"any mask", 0xFF, 0x00, 0x0F, 0x5710},
    };
    const Bytes rows = glyph_rows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.put_rom(0x1C, k.slot, rows);
        m.ram(0xCBBA, {k.mask});
        m.ram(0xC600, Bytes(34, 0xEE));
        m.write(0xFF96, {0x01}); // hardware_type
        m.regs(k.glyph, 0x11, k.c, 0xC6, 0x00, 0x55, 0x66);
        ASSERT_TRUE(m.run(0x19A5));
        EXPECT_EQ(m.hram(0xFF96), 0x01) << "the byte below the shadow";
        Bytes want;
        // Each row is XORed with the mask and written twice, once for each plane. A mask of 0
        // leaves it, 0xFF inverts it and 0x0F flips only the right four pixels.
        for (int i = 0; i < 16; i++) want.insert(want.end(), 2, uint8_t(rows[size_t(i)] ^ k.mask));
        want.insert(want.end(), {0xEE, 0xEE});
        EXPECT_EQ(m.bytes(0xC600, 34), want);
        // The destination is in DE here, not in BC as for the converter; B, C and HL come back as
        // they were.
        EXPECT_EQ(m.cpu().de, 0xC620);
        EXPECT_EQ(m.cpu().bc, 0x1100 | k.c);
        EXPECT_EQ(m.cpu().hl, 0x5566);
        EXPECT_TRUE(m.caller_bank_back());
    }
}

// A sound tick maps back the bank the shadow names, so each banked read
// names its bank there before the mapper: a tick landing between the two
// writes, or while the bytes are read, finds it in the shadow.
TEST(TextHelpers, BankedReadsUnderASoundTick) {
    struct Case {
        const char* what;
        uint16_t entry;
        // The timer counts up and interrupts when it passes 0xFF, so a higher start brings the
        // tick sooner: 0xFC leaves 4 counts, 0xF0 leaves 16. The values depend on the length of
        // the code before each read and need choosing again if that changes.
        uint8_t tima, bank;
        uint16_t hl;
    } cases[] = {
        {"the text stream, before its byte is read", 0x1922, 0xFC, 0x1D, 0x6543},
        {"the text index below 0x8000", 0x1936, 0xFA, 0x1C, 0x5000},
        {"the text index from 0x8000", 0x1936, 0xF9, 0x1D, 0x8000},
        {"the menu glyph rows", 0x19A5, 0xF0, 0x1C, 0},
    };
    const Bytes rows = glyph_rows();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.map_wram_bank(7);
        m.put_wram(7, 0xD0D4, {0x1D});             // text_bank
        m.put_wram(7, 0xD0F0, {0x11, 0x22, 0x1C}); // text_index_pointer
        m.put_rom(0x1D, 0x6543, {0xA7});
        m.put_rom(0x1C, 0x5000, {0x5C});
        m.put_rom(0x1D, 0x4000, {0xD4});
        m.put_rom(0x1C, 0x4050, rows);
        // The caller's bank holds 0xEE at each address read, so a byte fetched after the tick
        // mapped back the wrong bank cannot pass for the right one.
        for (uint16_t at : {0x4000, 0x4050, 0x5000, 0x6543}) m.put_rom(lib::kCallerBank, at, Bytes(32, 0xEE));
        m.ram(0xCBBA, {0x0F});
        m.ram(0xC600, Bytes(34, 0xEE));
        sound_tick_in(m, k.tima);
        // The menu entry takes a glyph and a destination instead of an address: glyph 0x05 with C
        // bit 0 set is the slot 0x4050, which is why its case gives no HL.
        if (k.entry == 0x19A5) m.regs(0x05, 0x11, 0x01, 0xC6, 0x00, 0x55, 0x66);
        else m.regs(0x77, 0x11, 0x22, 0x33, 0x44, uint8_t(k.hl >> 8), uint8_t(k.hl));
        ASSERT_TRUE(m.run(k.entry));
        const std::vector<lib::Call> ticks = m.calls_of("func_0ce3");
        // Without this a tick that never came during the run would let the case pass with nothing
        // tested.
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks[0].shadow, k.bank);
        if (k.entry == 0x19A5) {
            // The mapped bank is checked only for the menu rows, where the tick lands during the
            // copy. In the other cases it may fall between the two writes, when the shadow alone
            // has the new bank.
            EXPECT_EQ(ticks[0].rom_bank, k.bank);
            Bytes want;
            for (int i = 0; i < 16; i++) want.insert(want.end(), 2, uint8_t(rows[size_t(i)] ^ 0x0F));
            EXPECT_EQ(m.bytes(0xC600, 32), want);
        } else {
            EXPECT_EQ(m.cpu().a, k.entry == 0x1922 ? 0xA7 : k.bank == 0x1C ? 0x5C : 0xD4);
        }
    }
}

} // namespace
