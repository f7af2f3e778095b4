// The differential state comparison: which difference is found first, how it
// is named, and the report lines.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "app/differential_compare.h"
#include "app/differential_input.h"
#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/time_base.h"
#include "sound/apu.h"
#include "tests/runtime/machine.h"

namespace {

// MBC1 with 8 KiB of RAM, CGB model, sound on: every part of the walk exists.
struct Pair {
    // The two machines are built from identical arguments, so a fresh pair compares equal and any
    // reported difference comes from what a test changed afterwards. The first argument gives the
    // cartridge header values, the 1 after it the CGB model, and the last one the sound unit.
    Machine generated{{.type = 0x03, .size = 0x8000, .ram_code = 0x02}, 1, false, true};
    Machine interpreter{{.type = 0x03, .size = 0x8000, .ram_code = 0x02}, 1, false, true};

    // Returns an empty string when the states match, otherwise the text for the first difference
    // found. `memory` is passed through and decides whether buffers, palettes and memories are
    // compared too.
    std::string compare(bool memory) {
        char message[GB_DIFF_MESSAGE_SIZE] = "";
        return gb_diff_compare_state(generated.ctx, interpreter.ctx, memory, message) ? "" : message;
    }
};

using Change = std::function<void(GBContext*)>;

// One row of the table. In `message` the generated machine's value stands left of the
// interpreter's, so swapping the two arguments of the comparison would fail nearly every row.
struct Case {
    const char* why;
    // May be null when the fresh machine already holds the value the message names on the left.
    Change both;        // applied to both machines first
    // Must be set in every row: the loop calls it without a check, and calling an empty
    // std::function throws.
    Change interpreter; // the one difference
    const char* message;
};

TEST(DiffCompare, EachFieldAndByteIsNamed) {
    // Scalars are expected in decimal, bytes of a buffer in hex with a byte offset, not an element
    // index. So pixel 1 of the 16-bit colour buffer starts at byte 2, and 0x7C00 differs from 0
    // first in its high byte at offset 0x3; pixel 2 of the 32-bit buffer starts at 0x8. Rows with
    // large values, such as rom_bank 0x101 against 1, would pass as equal if the field were cut to
    // its low byte.
    const Case cases[] = {
        {"register", [](GBContext* c) { c->a = 0x12; }, [](GBContext* c) { c->a = 0x13; }, "a mismatch: 18 != 19"},
        {"last register", [](GBContext* c) { c->l = 0x10; }, [](GBContext* c) { c->l = 0x90; },
         "l mismatch: 16 != 144"},
        {"16-bit sp", [](GBContext* c) { c->sp = 0xFFFE; }, [](GBContext* c) { c->sp = 0xFFFC; },
         "sp mismatch: 65534 != 65532"},
        {"flag bytes are compared as stored", [](GBContext* c) { c->f_h = 1; }, [](GBContext* c) { c->f_h = 2; },
         "f_h mismatch: 1 != 2"},
        {"double-speed carry", nullptr, [](GBContext* c) { c->cgb_system_cycle_remainder = 1; },
         "cgb_system_cycle_remainder mismatch: 0 != 1"},
        {"rom_bank at its full width", [](GBContext* c) { c->rom_bank = 1; }, [](GBContext* c) { c->rom_bank = 0x101; },
         "rom_bank mismatch: 1 != 257"},
        {"configuration model", nullptr, [](GBContext* c) { c->config.model = 0; }, "config.model mismatch: 1 != 0"},
        {"mapper", nullptr, [](GBContext* c) { c->rtc_reg = 9; }, "rtc_reg mismatch: 0 != 9"},
        {"cycles at 32 bits", [](GBContext* c) { c->cycles = 0; }, [](GBContext* c) { c->cycles = 0x80000000u; },
         "cycles mismatch: 0 != 2147483648"},
        {"sync point", [](GBContext* c) { c->last_sync_cycles = 100; }, [](GBContext* c) { c->last_sync_cycles = 104; },
         "last_sync_cycles mismatch: 100 != 104"},
        {"frame end", [](GBContext* c) { c->frame_done = 1; }, [](GBContext* c) { c->frame_done = 0; },
         "frame_done mismatch: 1 != 0"},
        {"joypad", [](GBContext* c) { c->last_joypad = 0xFF; }, [](GBContext* c) { c->last_joypad = 0xFE; },
         "last_joypad mismatch: 255 != 254"},
        {"OAM DMA countdown", [](GBContext* c) { c->dma.cycles_remaining = 300; },
         [](GBContext* c) { c->dma.cycles_remaining = 299; }, "dma.cycles_remaining mismatch: 300 != 299"},
        {"HDMA destination", [](GBContext* c) { c->hdma.dest = 0x8000; }, [](GBContext* c) { c->hdma.dest = 0x8010; },
         "hdma.dest mismatch: 32768 != 32784"},
        {"clock latch", nullptr, [](GBContext* c) { c->rtc.latch_state = 1; }, "rtc.latch_state mismatch: 0 != 1"},
        {"clock time at 64 bits", [](GBContext* c) { c->rtc.last_time = 0; },
         [](GBContext* c) { c->rtc.last_time = 1ull << 40; }, "rtc.last_time mismatch: 0 != 1099511627776"},
        {"clock running", [](GBContext* c) { c->rtc.active = 1; }, [](GBContext* c) { c->rtc.active = 0; },
         "rtc.active mismatch: 1 != 0"},
        {"LCD register", [](GBContext* c) { c->ppu->scx = 5; }, [](GBContext* c) { c->ppu->scx = 6; },
         "PPU field scx mismatch: 5 != 6"},
        {"LCD mode dots at 32 bits", [](GBContext* c) { c->ppu->mode_cycles = 0; },
         [](GBContext* c) { c->ppu->mode_cycles = 70000; }, "PPU field mode_cycles mismatch: 0 != 70000"},
        {"LCD frame ready", [](GBContext* c) { c->ppu->frame_ready = 0; }, [](GBContext* c) { c->ppu->frame_ready = 1; },
         "PPU field frame_ready mismatch: 0 != 1"},
        {"shade buffer", [](GBContext* c) { c->ppu->framebuffer[100] = 0; },
         [](GBContext* c) { c->ppu->framebuffer[100] = 3; }, "PPU framebuffer mismatch at offset 0x64: 00 != 03"},
        {"colour buffer, high byte of pixel 1", [](GBContext* c) { c->ppu->color_framebuffer[1] = 0x0000; },
         [](GBContext* c) { c->ppu->color_framebuffer[1] = 0x7C00; },
         "PPU color framebuffer mismatch at offset 0x3: 00 != 7C"},
        {"background palette", [](GBContext* c) { c->ppu->bg_palette_ram[63] = 1; },
         [](GBContext* c) { c->ppu->bg_palette_ram[63] = 2; }, "PPU BG palette RAM mismatch at offset 0x3F: 01 != 02"},
        {"object palette", [](GBContext* c) { c->ppu->obj_palette_ram[0] = 1; },
         [](GBContext* c) { c->ppu->obj_palette_ram[0] = 0; }, "PPU OBJ palette RAM mismatch at offset 0x0: 01 != 00"},
        {"ARGB buffer", [](GBContext* c) { c->ppu->rgb_framebuffer[2] = 0xFF000000u; },
         [](GBContext* c) { c->ppu->rgb_framebuffer[2] = 0xFF0000FFu; },
         "PPU RGB framebuffer mismatch at offset 0x8: 00 != FF"},
        {"sound sample, signed", [](GBContext* c) { c->apu->last_left = -1; c->apu->last_right = 77; },
         [](GBContext* c) { c->apu->last_left = 0; }, "audio sample mismatch: (-1,77) != (0,77)"},
        {"cartridge RAM size before any memory",
         [](GBContext* c) { c->wram[0] = 1; }, [](GBContext* c) { c->eram_size = 0; c->wram[0] = 2; },
         "eram_size mismatch: 8192 != 0"},
        {"WRAM bank 2, address D010", nullptr, [](GBContext* c) { c->wram[2 * 4096 + 0x010] = 0x5A; },
         "WRAM mismatch at offset 0x2010: 00 != 5A"},
        {"VRAM bank 1", nullptr, [](GBContext* c) { c->vram[8192 + 1] = 0x01; }, "VRAM mismatch at offset 0x2001: 00 != 01"},
        {"OAM", nullptr, [](GBContext* c) { c->oam[159] = 0x01; }, "OAM mismatch at offset 0x9F: 00 != 01"},
        {"HRAM", nullptr, [](GBContext* c) { c->hram[126] = 0x01; }, "HRAM mismatch at offset 0x7E: 00 != 01"},
        {"IE is the last I/O byte", [](GBContext* c) { c->io[GB_IO_IE] = 0x00; },
         [](GBContext* c) { c->io[GB_IO_IE] = 0x1F; }, "IO mismatch at offset 0x80: 00 != 1F"},
        {"cartridge RAM", nullptr, [](GBContext* c) { c->eram[8191] = 0x01; }, "ERAM mismatch at offset 0x1FFF: 00 != 01"},
        {"scalars before memories", [](GBContext* c) { c->cycles = 1000; },
         [](GBContext* c) { c->cycles = 1004; c->wram[5] ^= 1; }, "cycles mismatch: 1000 != 1004"},
        {"LCD unit on one side only", nullptr, [](GBContext* c) { c->ppu = nullptr; }, "PPU presence mismatch"},
    };
    // Each row gets its own pair, so no change carries over into the next row.
    for (const Case& t : cases) {
        SCOPED_TRACE(t.why);
        Pair p;
        if (t.both) {
            t.both(p.generated.ctx);
            t.both(p.interpreter.ctx);
        }
        // Proves the shared setup leaves both sides equal before the one difference goes in. A
        // failure here ends the whole test, since a message checked after it would say nothing
        // about the row's own change.
        ASSERT_EQ(p.compare(true), "");
        GBContext* i = p.interpreter.ctx;
        // Rows may null the LCD unit's pointer or zero the cartridge RAM size. The originals are
        // kept so they can be put back before the pair is destroyed at the end of the loop body.
        GBPpu* saved_ppu = i->ppu;
        GBApu* saved_apu = i->apu;
        uint64_t saved_eram = i->eram_size;
        t.interpreter(i);
        // EXPECT and not ASSERT: a wrong message must still reach the restoring lines below, which
        // an early return would skip.
        EXPECT_EQ(p.compare(true), t.message);
        i->ppu = saved_ppu;
        i->apu = saved_apu;
        i->eram_size = saved_eram;
    }
}

// The changes pile up on one pair and are never undone, so the order of the steps matters: every
// later expectation also shows that the new difference is found before those already there.
TEST(DiffCompare, WhatIsNotCompared) {
    // Totals, statistics and the packed F byte are no machine state to compare.
    Pair p;
    GBContext* i = p.interpreter.ctx;
    i->total_cycles += 1000;
    i->completed_frames = 7;
    // Only this packed byte changes here. The separate flag fields such as f_h are compared, as
    // the table above shows, and stay equal.
    i->f = 0xF0;
    i->interpreter_instructions = 99;
    i->dispatch_fallbacks = 3;
    i->audio_pending_cycles = 12;
    i->lcd_off_cycles = 5;
    EXPECT_EQ(p.compare(true), "");

    // Without memories, buffers and palettes may differ; registers, the
    // frame-ready flag and the sample may not.
    i->wram[0x100] ^= 1;
    i->ppu->framebuffer[0] ^= 1;
    i->ppu->bg_palette_ram[0] ^= 1;
    EXPECT_EQ(p.compare(false), "");
    // WRAM, the palette and the shade buffer all differ by now, and the shade buffer is the one
    // named.
    EXPECT_EQ(p.compare(true), "PPU framebuffer mismatch at offset 0x0: 00 != 01");
    // The left sample stays 0 on both sides, so a difference in the right one alone has to be
    // enough.
    i->apu->last_right = 9;
    EXPECT_EQ(p.compare(false), "audio sample mismatch: (0,0) != (0,9)");
    // Named ahead of the sample difference that is still present, so the LCD unit's fields are
    // walked before the sound sample.
    i->ppu->frame_ready = 1;
    EXPECT_EQ(p.compare(false), "PPU field frame_ready mismatch: 0 != 1");
    // Takes precedence over frame_ready, which still differs: lyc comes earlier in the walk.
    i->ppu->lyc = 3;
    EXPECT_EQ(p.compare(false), "PPU field lyc mismatch: 0 != 3");
}

TEST(DiffCompare, AbsentUnitsAndMemories) {
    // Neither side with a sound unit or cartridge RAM: nothing to compare there.
    Machine g({}, 0), i({}, 0);
    char message[GB_DIFF_MESSAGE_SIZE] = "";
    EXPECT_TRUE(gb_diff_compare_state(g.ctx, i.ctx, true, message));
    // Differs from `g` only in having a sound unit, so its presence is the first thing that can be
    // reported.
    Machine with_sound({}, 0, false, true);
    EXPECT_FALSE(gb_diff_compare_state(g.ctx, with_sound.ctx, true, message));
    EXPECT_STREQ(message, "APU presence mismatch");

    // The arrays differ only in their last byte, so a length of 3 must match and a length of 4
    // must report offset 0x3. This pins the length as an exact bound.
    uint8_t a[4] = {1, 2, 3, 4}, b[4] = {1, 2, 3, 5};
    // Two null regions count as equal; one null region is a presence mismatch and its bytes are
    // not compared.
    EXPECT_TRUE(gb_diff_compare_region("X", nullptr, nullptr, 4, message));
    EXPECT_FALSE(gb_diff_compare_region("X", a, nullptr, 4, message));
    EXPECT_STREQ(message, "X presence mismatch");
    EXPECT_TRUE(gb_diff_compare_region("X", a, b, 3, message));
    EXPECT_FALSE(gb_diff_compare_region("X", a, b, 4, message));
    EXPECT_STREQ(message, "X mismatch at offset 0x3: 04 != 05");
    // Messages are cut to the buffer.
    std::string long_name(400, 'n');
    // The full text would be 400 characters of name plus 18 for " presence mismatch", 418 in all.
    // The length check below therefore holds only while GB_DIFF_MESSAGE_SIZE is at most 419.
    EXPECT_FALSE(gb_diff_compare_region(long_name.c_str(), a, nullptr, 4, message));
    EXPECT_EQ(std::strlen(message), GB_DIFF_MESSAGE_SIZE - 1);
}

// Runs a printer against a temporary file and returns all it wrote, so functions that take a FILE*
// can be checked as strings. A line longer than the buffer arrives in several pieces and is joined
// again.
std::string captured(const std::function<void(FILE*)>& print) {
    FILE* f = std::tmpfile();
    print(f);
    // The stream needs a reposition between writing and reading; without it the read would also
    // start at the end of the text.
    std::rewind(f);
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, f)) out += buf;
    std::fclose(f);
    return out;
}

TEST(DiffCompare, StateAndCodeBytesLines) {
    // 0x10000 bytes make four 16 KiB ROM banks, so bank 2 selected below exists.
    Machine m({.type = 0x01, .size = 0x10000}, 1);
    GBContext* c = m.ctx;
    gb_write8(c, 0x2000, 2); // MBC1 ROM bank 2 at 4000
    // Lies in the switchable window at 4000-7FFF, so the line shows the selected bank: 002:4100.
    c->pc = 0x4100;
    c->sp = 0xDFF0;
    c->a = 0x01, c->b = 0x02, c->c = 0x03, c->d = 0x04, c->e = 0x05, c->h = 0x06, c->l = 0x07;
    // Expected as F=B0: Z gives 0x80, H 0x20 and C 0x10. The 2 in f_h checks that any nonzero flag
    // byte sets its bit once, rather than being shifted in as it is stored.
    c->f_z = 1, c->f_n = 0, c->f_h = 2, c->f_c = 1;
    c->ime = 1, c->ime_pending = 0, c->halted = 1, c->stopped = 0, c->stop_mode_active = 0, c->halt_bug = 0;
    c->cgb_double_speed = 1, c->cgb_system_cycle_remainder = 1;
    c->ram_bank = 3, c->wram_bank = 5, c->vram_bank = 1;
    c->dma.progress = 7, c->dma.cycles_remaining = 612;
    c->hdma.source = 0xC000, c->hdma.dest = 0x8800, c->hdma.blocks_remaining = 4;
    // The two cycle counts are expected in decimal, the divider in hex.
    c->cycles = 123456, c->frame_cycles = 7890, c->div_counter = 0xAB00;
    EXPECT_EQ(captured([&](FILE* f) { gb_diff_print_state(f, "Generated", c); }),
              "[DIFF] Generated PC=002:4100 SP=DFF0 A=01 B=02 C=03 D=04 E=05 H=06 L=07 F=B0 IME=1 IME_PENDING=0 "
              "HALT=1 STOP=0 STOP_MODE=0 HALT_BUG=0 DS=1 DS_REM=1 ROM=002 RAM=03 WRAM=5 VRAM=1 DMA=7/612 "
              "HDMA=C000->8800/4 CYC=123456 FRAME=7890 DIV=AB00\n");

    // The bank shown is the current pc's; the address wraps after FFFF.
    for (int i = 0; i < 4; i++) c->hram[0x7B + i] = (uint8_t)(0xA0 + i);
    // HRAM starts at FF80, so indices 0x7B-0x7E filled above are FFFB-FFFE, and this register is
    // FFFF. The last three of the eight bytes then come from 0000-0002.
    c->io[GB_IO_IE] = 0xA4;
    EXPECT_EQ(captured([&](FILE* f) { gb_diff_print_code_bytes(f, "Interpreter", c, 0xFFFB); }),
              "[DIFF] Interpreter bytes at 002:FFFB: A0 A1 A2 A3 A4 00 00 00\n");
}

TEST(DiffCompare, PeekLeavesTheMachineAlone) {
    // DMG in the OAM scan: a bus read of FE00 corrupts OAM and catches the
    // LCD unit up; the peek does neither.
    Machine m({}, 0);
    GBContext* c = m.ctx;
    GBPpu* p = c->ppu;
    p->lcdc = 0x91;
    p->mode = 2;
    p->mode_cycles = 20;
    p->ly = p->scanline = 10;
    // Moves the cycle count past last_sync_cycles. Without this gap the final check could not tell
    // a read that catches up from one that does not.
    gb_add_cycles(c, 4); // time the LCD unit has not seen yet
    // Neighbouring bytes all differ, so a row overwritten by OAM corruption shows up in the
    // memcmp. The array is filled directly because a bus access would itself disturb the state
    // under test.
    for (int i = 0; i < 160; i++) c->oam[i] = (uint8_t)(i * 7);
    c->vram[0x10] = 0x42;
    c->wram[3 * 4096 + 1] = 0x77;
    c->wram_bank = 3;
    // Both snapshots are taken after the whole setup and before the first peek, so any later
    // change is the peek's doing.
    const uint32_t synced = c->last_sync_cycles;
    uint8_t oam[160];
    std::memcpy(oam, c->oam, 160);
    // 5 * 7 = 35: the stored byte comes back although the LCD unit is in mode 2.
    EXPECT_EQ(gb_diff_peek8(c, 0xFE05), 35);
    EXPECT_EQ(gb_diff_peek8(c, 0xFEA0), 0xFF);
    EXPECT_EQ(gb_diff_peek8(c, 0x8010), 0x42);
    // With WRAM bank 3 selected, D001 is byte 3 * 4096 + 1 of the array, set to 0x77 above.
    EXPECT_EQ(gb_diff_peek8(c, 0xF001), 0x77); // echo of D001
    EXPECT_EQ(c->last_sync_cycles, synced);
    EXPECT_EQ(std::memcmp(oam, c->oam, 160), 0);
    // The bus read it stands in for does both.
    gb_read8(c, 0xFE05);
    EXPECT_EQ(c->last_sync_cycles, c->cycles);
    EXPECT_NE(std::memcmp(oam, c->oam, 160), 0);
}

} // namespace
