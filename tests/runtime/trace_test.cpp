// Trace lines, LCD on/off bookkeeping, the counter report, and the DMG OAM
// corruption rows and patterns.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "lcd/ppu.h"
#include "machine.h"
#include "runtime/exec_helpers.h"
#include "runtime/interpreter.h"
#include "runtime/oam_bug.h"
#include "runtime/trace.h"

namespace {

// Rewinding lets the stream switch from writing to reading, and reading to the end leaves the
// position there, so a trace call after this one appends instead of overwriting. Each call
// therefore returns everything logged so far.
std::string read_all(FILE* f) {
    std::string out;
    std::rewind(f);
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

// The search resumes one character after each match begins, so overlapping matches would count
// separately.
size_t count_of(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

TEST(Trace, EntryTraceLine) {
    Machine m;
    FILE* f = std::tmpfile();
    m->entry_trace_file = f;
    m->entry_trace_enabled = 1;
    zorv_log_trace(m.ctx, 3, 0x4CC9);
    zorv_log_trace(m.ctx, 0, 0x0150);
    EXPECT_EQ(read_all(f), "3:4cc9\n0:0150\n");
    // Clearing the flag alone must silence the log while the file is still attached, so the
    // expected text is the same as before.
    m->entry_trace_enabled = 0;
    zorv_log_trace(m.ctx, 1, 0x4000);
    EXPECT_EQ(read_all(f), "3:4cc9\n0:0150\n");
    // The interpreter names its entry and every taken jump's target.
    m->entry_trace_enabled = 1;
    // 0x18 is JR with a signed offset counted from the next instruction: 0x0200 + 2 + 0x10 =
    // 0x0212, the second address the interpreter logs.
    m->rom[0x0200] = 0x18;
    m->rom[0x0201] = 0x10;
    gb_interpret(m.ctx, 0x0200);
    EXPECT_EQ(read_all(f), "3:4cc9\n0:0150\n0:0200\n0:0212\n");
    std::fclose(f);
    // The machine outlives the closed stream, so it must not keep a pointer to it.
    m->entry_trace_file = nullptr;
}

TEST(Trace, LcdTraceLines) {
    Machine m;
    FILE* f = std::tmpfile();
    char name[] = "lcd-trace";
    char* saved_name = zorv_ppu_trace_filename;
    // The global now points into a local array, so the saved pointer has to go back before this
    // test returns.
    zorv_ppu_trace_filename = name;
    m->ppu_trace_file = f;
    zorv_log_oam_snapshot(m.ctx, "scanline-0");
    zorv_log_stat_irq_check(m.ctx, nullptr, 1, 2, 0x82, 4, 2, 0, 0, 1);
    zorv_log_dma_start(m.ctx, 0xC1);
    std::string text = read_all(f);
    // Forty of the 43 lines are the OAM entries, idx up to 39, one for each four-byte sprite in
    // the 160 bytes. The other three are all the rest that these calls print.
    EXPECT_EQ(count_of(text, "\n"), 43u);
    EXPECT_EQ(count_of(text, "[OAM] frame=1 idx="), 40u);
    EXPECT_NE(text.find("[OAM] frame=1 idx=39 "), std::string::npos);
    // The null reason passed above is printed as a dash.
    EXPECT_NE(text.find(" reason=- state=4 enable=2 active=0 prev=0 line=1\n"), std::string::npos);
    // The DMA argument is the high byte of the source, so 0xC1 appears as C100.
    EXPECT_NE(text.find("src=C100\n"), std::string::npos);
    // A frame window that excludes the current frame writes nothing.
    zorv_ppu_trace_start_frame = zorv_ppu_trace_end_frame = 5;
    zorv_log_dma_start(m.ctx, 0xC2);
    EXPECT_EQ(read_all(f).find("src=C200"), std::string::npos);
    // The logged frame number is completed_frames + 1. That is why the first lines say frame=1 and
    // why 4 completed frames fall inside the window 5 to 5.
    m->completed_frames = 4;
    zorv_log_dma_start(m.ctx, 0xC3);
    EXPECT_NE(read_all(f).find("frame=5 "), std::string::npos);
    zorv_ppu_trace_start_frame = zorv_ppu_trace_end_frame = 0;
    zorv_ppu_trace_filename = saved_name;
    std::fclose(f);
    m->ppu_trace_file = nullptr;
}

// One ON, OFF, ON cycle. The first ON has no off span before it and reports zeros with
// span_index=0; the second closes the span opened by the OFF and reports its length. The last
// argument is the PPU mode: 2 prints as OAM, 0 as HBLANK, and 7, which is no real mode, as
// UNKNOWN.
TEST(Trace, LcdTransitions) {
    Machine m;
    zorv_log_lcd_transitions = 1;
    testing::internal::CaptureStderr();
    zorv_note_lcd_transition(m.ctx, true, 0x11, 0x91, 0, 2);
    m->cycles = 1000;
    zorv_note_lcd_transition(m.ctx, false, 0x91, 0x11, 5, 0);
    // These 400 cycles are the whole off span, from 1000 to 1400, and so also the total, since
    // there is only one span.
    gb_tick(m.ctx, 400);
    zorv_note_lcd_transition(m.ctx, true, 0x11, 0x91, 0, 7);
    std::string err = testing::internal::GetCapturedStderr();
    zorv_log_lcd_transitions = 0;
    EXPECT_NE(err.find("[LCD] ON cyc=0 "), std::string::npos);
    EXPECT_NE(err.find("mode=OAM old=11 new=91 span_cycles=0 span_frame_cycles=0 frame_lcd_off_cycles=0 "
                       "span_index=0\n"),
              std::string::npos);
    EXPECT_NE(err.find("[LCD] OFF cyc=1000 "), std::string::npos);
    EXPECT_NE(err.find("ly=5 mode=HBLANK old=91 new=11 transition=2\n"), std::string::npos);
    EXPECT_NE(err.find("mode=UNKNOWN old=11 new=91 span_cycles=400 span_frame_cycles=400 "
                       "frame_lcd_off_cycles=400 span_index=1\n"),
              std::string::npos);
    EXPECT_EQ(m->last_lcd_off_span, 400u);
    EXPECT_EQ(m->total_lcd_transitions, 3u);
    EXPECT_EQ(m->total_lcd_off_cycles, 400u);
}

TEST(Trace, PerformanceCountersAreZero) {
    Machine m;
    testing::internal::CaptureStderr();
    zorv_report_performance_counters(m.ctx);
    std::string err = testing::internal::GetCapturedStderr();
    // Searching backwards from position 0 can match only at the start, so this is a prefix check.
    EXPECT_EQ(err.rfind("[PERF-COUNTERS] available=0 tick_commits=0 ", 0), 0u);
    EXPECT_EQ(count_of(err, "=0"), 18u);
    EXPECT_NE(err.find("audio_samples=0\n"), std::string::npos);
}

// ---------------------------------------------------------------------------
// OAM corruption.

void lcd_state(Machine& m, uint8_t lcdc, uint32_t mode, uint32_t mode_cycles, uint8_t ly, uint8_t startup = 0) {
    // The fields are set directly and no time passes, so the row check sees exactly the dot given.
    // Both line fields get the same value so that they cannot disagree.
    GBPpu* p = m->ppu;
    p->lcdc = lcdc;
    p->mode = mode;
    p->mode_cycles = mode_cycles;
    p->ly = p->scanline = ly;
    p->startup = startup;
}

// During OAM scan the row is a byte offset, 8 + 8 * (dot / 4). Dot 75 gives 8 + 8 * 18 = 152, the
// last row; dot 76 would give 160, past the end of OAM, so there is none. The start-up line
// reports mode 0 and still has a row, but only from dot 6.
TEST(OamBug, AccessedRow) {
    struct Case {
        const char* why;
        uint32_t model;
        uint8_t lcdc;
        uint32_t mode, mode_cycles;
        uint8_t ly, startup;
        int row; // -1: none
    } cases[] = {
        {"CGB never", 1, 0x91, 2, 0, 10, 0, -1},
        {"LCD off", 0, 0x11, 2, 0, 10, 0, -1},
        {"VBlank", 0, 0x91, 1, 0, 150, 0, -1},
        {"drawing", 0, 0x91, 3, 10, 10, 0, -1},
        {"line 144", 0, 0x91, 2, 0, 144, 0, -1},
        {"OAM scan dot 0", 0, 0x91, 2, 0, 10, 0, 8},
        {"OAM scan dot 3", 0, 0x91, 2, 3, 10, 0, 8},
        {"OAM scan dot 75", 0, 0x91, 2, 75, 10, 0, 152},
        {"OAM scan dot 76", 0, 0x91, 2, 76, 10, 0, -1},
        {"start-up line dot 5", 0, 0x91, 0, 5, 0, 1, -1},
        {"start-up line dot 6", 0, 0x91, 0, 6, 0, 1, 8},
        {"HBlank without start-up", 0, 0x91, 0, 6, 0, 0, -1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m({}, t.model);
        lcd_state(m, t.lcdc, t.mode, t.mode_cycles, t.ly, t.startup);
        size_t row = 0;
        bool hit = zorv_dmg_accessed_oam_row(m.ctx, &row);
        EXPECT_EQ(hit, t.row >= 0);
        // A miss is told by the return value alone, so the row is compared only on a hit.
        if (t.row >= 0) {
            EXPECT_EQ(row, (size_t)t.row);
        }
    }
}

void fill_oam(Machine& m) {
    // 37 is odd, so the 160 values are all different modulo 256 and a byte copied from elsewhere
    // can be recognised.
    for (int i = 0; i < 160; i++) m->oam[i] = (uint8_t)(i * 37 + 11);
}

TEST(OamBug, WritePattern) {
    Machine m;
    fill_oam(m);
    lcd_state(m, 0x91, 2, 20, 10); // byte 40: row offset 48
    uint8_t before[160];
    std::memcpy(before, m->oam, 160);
    zorv_trigger_oam_bug_write(m.ctx, 0xFE00);
    // Words are little-endian and come from the copy, because the row under test has already
    // changed in OAM.
    auto w = [&](int byte) { return (uint16_t)(before[byte] | before[byte + 1] << 8); };
    uint16_t cur = w(48), prev0 = w(40), prev2 = w(44);
    // Each bit becomes the majority of the three words. With this fill cur is 0x20FB, prev0 0xF8D3
    // and prev2 0x8C67, which gives 0xA8F3.
    uint16_t v = (uint16_t)(((cur ^ prev2) & (prev0 ^ prev2)) ^ prev2);
    EXPECT_EQ(m->oam[48], v & 0xFF);
    EXPECT_EQ(m->oam[49], v >> 8);
    // Only the first word is mixed; the other six bytes are copied straight from the row before.
    for (int i = 2; i < 8; i++) EXPECT_EQ(m->oam[48 + i], before[40 + i]);
    for (int i = 0; i < 160; i++) {
        if (i < 48 || i >= 56) {
            ASSERT_EQ(m->oam[i], before[i]) << i;
        }
    }
    // Outside FE00-FEFF nothing happens.
    std::memcpy(before, m->oam, 160);
    zorv_trigger_oam_bug_write(m.ctx, 0xFF00);
    EXPECT_EQ(std::memcmp(before, m->oam, 160), 0);
}

TEST(OamBug, ReadPatternAtRow128) {
    Machine m;
    fill_oam(m);
    lcd_state(m, 0x91, 2, 60, 10); // byte 120: row offset 128
    // 0xFEA0 lies past the 160 bytes of OAM but still inside FE00-FEFF, and that is enough to
    // trigger the pattern. The row hit depends on the dot, not on this address.
    zorv_trigger_oam_bug_read(m.ctx, 0xFEA0);
    for (int row : {0, 12, 14, 16})
        EXPECT_EQ(std::memcmp(m->oam + row * 8, m->oam + 15 * 8, 8), 0) << row;
}

// The trace lines show which address each opcode checks. INC and DEC use the value before the
// change, so DEC DE from FF00 checks nothing although its result, FEFF, is in range. PUSH first
// checks SP before it is decremented.
TEST(OamBug, HelpersCheckAtTheRightAddresses) {
    struct Case {
        const char* why;
        uint8_t opcode;
        uint16_t de, sp;
        size_t checks;
        const char* first;
    } cases[] = {
        {"INC DE from FE00", 0x13, 0xFE00, 0xD000, 1, "access=write addr=FE00"},
        {"DEC DE from FF00: the old value is outside", 0x1B, 0xFF00, 0xD000, 0, nullptr},
        {"PUSH with SP FE08", 0xD5, 0x0000, 0xFE08, 3, "access=write addr=FE08"},
        {"POP with SP FEFE", 0xD1, 0x0000, 0xFEFE, 2, "access=read addr=FEFE"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m({}, 1); // CGB: the lines are printed, OAM is left alone
        m->rom[0x0200] = t.opcode;
        m->pc = 0x0200;
        m->de = t.de;
        m->sp = t.sp;
        m->single_step = 1;
        zorv_trace_enabled = 1;
        testing::internal::CaptureStderr();
        gb_interpret(m.ctx, 0x0200);
        std::string err = testing::internal::GetCapturedStderr();
        // The switch is global, so it is cleared in each pass before anything else can print.
        zorv_trace_enabled = 0;
        EXPECT_EQ(count_of(err, "[OAM-BUG] "), t.checks);
        // The case without checks has a null text, which must not be joined to a string.
        if (t.first) {
            EXPECT_NE(err.find(std::string("[OAM-BUG] ") + t.first + " model=1 "), std::string::npos);
            EXPECT_NE(err.find(" row=none/0 "), std::string::npos);
        }
    }
}

} // namespace
