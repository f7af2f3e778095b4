// Trace lines against golden text, the stream and frame-window gates, the
// LCD-off span across a frame end, and the OAM corruption read patterns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/oam_bug.h"
#include "runtime/run_loop.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"
#include "tests/runtime/machine.h"

namespace {

// Returns everything written to the stream so far. C requires a flush or a reposition between
// writing and reading the same stream, and the loop leaves the position at the end of the file.
std::string contents(FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    return out;
}

// A machine in frame 5, 1,234 T-cycles into it, running bank 3 code, with
// an LCD trace file open.
struct Traced {
    // 0x10000 bytes make four 16 KiB banks, 0 to 3, so the bank 3 selected below exists.
    Machine m{{.type = 0x01, .size = 0x10000}, 0};
    FILE* file = std::tmpfile();
    char name[16] = "lcd-trace.txt";
    // Member initialisers run before the constructor's body, so this keeps the old global value
    // before the body replaces it; the destructor puts it back.
    char* saved_name = zorv_ppu_trace_filename;

    Traced() {
        GBContext* c = m.ctx;
        // A write to this address selects the cartridge bank seen at 4000-7FFF. With pc at 4567
        // the lines say bank=3, while the interrupt case that passes pc 0150 must say bank=0.
        gb_write8(c, 0x2000, 3);
        c->pc = 0x4567;
        // Trace lines number the running frame, one more than the completed ones: 4 completed
        // gives frame=5.
        c->completed_frames = 4;
        c->frame_cycles = 1234;
        // 0x45 is 69 in decimal. Lines that read the register therefore show ly=69, while those
        // that are handed a line number show the 10 they were given. In the same way STAT's low
        // two bits, 3, give mode=3.
        c->io[GB_IO_LY] = 0x45;
        c->io[GB_IO_STAT] = 0x83;
        c->io[GB_IO_IF] = 0x01;
        c->io[GB_IO_IE] = 0x1F;
        // Two different modes, so a line that swapped the two fields would not match its golden
        // text.
        c->ppu->visible_mode = 3;
        c->ppu->irq_mode = 2;
        c->ppu->mode3_dots = 172;
        c->ppu->hblank_dots = 204;
        c->ppu->sprites = 4;
        // Each byte holds its own offset, so entry n reads 4n to 4n+3: entry 39 starts at 156 and
        // shows 9C 9D 9E 9F.
        for (int i = 0; i < 160; i++) c->oam[i] = (uint8_t)i;
        c->ppu_trace_file = file;
        zorv_ppu_trace_filename = name;
    }
    // The machine is a member and is destroyed after this body, so the context must let go of the
    // file before it is closed. The name and the frame window are globals that outlive the test
    // and would gate the traces of later ones.
    ~Traced() {
        m->ppu_trace_file = nullptr;
        std::fclose(file);
        zorv_ppu_trace_filename = saved_name;
        zorv_ppu_trace_start_frame = zorv_ppu_trace_end_frame = 0;
    }
    // Hands over the text since the last call and starts an empty file. The context has to be
    // pointed at the new file, or the next trace line would go to a closed one.
    std::string take() {
        std::string s = contents(file);
        std::fclose(file);
        file = std::tmpfile();
        m->ppu_trace_file = file;
        return s;
    }
};

TEST(TraceLines, GoldenLines) {
    Traced t;
    GBContext* c = t.m.ctx;
    struct Case {
        const char* why;
        // A plain function pointer: the lambdas capture nothing and get the context as their
        // argument.
        void (*emit)(GBContext*);
        const char* line;
    } cases[] = {
        {"LCD line",
         [](GBContext* c) { zorv_log_ppu_scanline(c, 10, 3, 0x91, 0x83, 5, 6, 7, 8, 0xE4, 0xD2, 0x1B, 2, 1); },
         "[PPU-LINE] frame=5 cyc=1234 ly=10 mode=3 visible_mode=3 irq_mode=2 mode3_dots=172 hblank_dots=204 "
         "sprites=4 lcdc=91 stat=83 scx=5 scy=6 wx=7 wy=8 bgp=E4 obp0=D2 obp1=1B window_line=2 window_triggered=1\n"},
        {"register write", [](GBContext* c) { zorv_log_ppu_register_write(c, 0xFF42, 0x10, 0x20, 10, 3); },
         "[PPU-WRITE] frame=5 cyc=1234 ly=10 mode=3 addr=FF42 old=10 new=20\n"},
        {"STAT check without a reason",
         [](GBContext* c) { zorv_log_stat_irq_check(c, nullptr, 10, 2, 0x82, 0xC, 0xA, 0x8, 0, 1); },
         "[STAT-CHECK] frame=5 cyc=1234 pc=4567 bank=3 ly=10 mode=2 stat=82 if=01 ie=1F reason=- state=C enable=A "
         "active=8 prev=0 line=1\n"},
        {"STAT request", [](GBContext* c) { zorv_log_stat_irq_request(c, "lyc", 10, 2, 0x86, 0x8, 0x00, 0x02); },
         "[STAT-REQ] frame=5 cyc=1234 pc=4567 bank=3 ly=10 mode=2 stat=86 reason=lyc active=8 if_before=00 "
         "if_after=02\n"},
        {"interrupt entry names the bank of the pc it is given",
         [](GBContext* c) { zorv_log_interrupt_service(c, "TIMER", 0x0050, 0x05, 0x1F, 0x04, 0x0150, 0xDFFE); },
         "[IRQ-SVC] frame=5 cyc=1234 pc=0150 bank=0 sp=DFFE vec=0050 name=TIMER bit=04 if_before=05 ie=1F\n"},
        {"interrupt entry without a name",
         [](GBContext* c) { zorv_log_interrupt_service(c, nullptr, 0x0000, 0x01, 0x00, 0x00, 0x4567, 0xFFFE); },
         "[IRQ-SVC] frame=5 cyc=1234 pc=4567 bank=3 sp=FFFE vec=0000 name=- bit=00 if_before=01 ie=00\n"},
        {"VRAM write", [](GBContext* c) { zorv_log_vram_write(c, 0x8010, 0xAB, 0, "mode-blocked"); },
         "[VRAM-WRITE] frame=5 cyc=1234 pc=4567 bank=3 ly=69 mode=3 addr=8010 val=AB accepted=0 reason=mode-blocked\n"},
        {"OAM write", [](GBContext* c) { zorv_log_oam_write(c, 0xFE10, 0x01, 1, "cpu"); },
         "[OAM-WRITE] frame=5 cyc=1234 pc=4567 bank=3 ly=69 mode=3 addr=FE10 val=01 accepted=1 reason=cpu\n"},
        {"OAM DMA start", [](GBContext* c) { zorv_log_dma_start(c, 0xC1); },
         "[DMA-START] frame=5 cyc=1234 pc=4567 bank=3 ly=69 mode=3 src=C100\n"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        k.emit(c);
        // take() empties the trace each time, so the comparison also fails if a call writes a
        // second line.
        EXPECT_EQ(t.take(), k.line);
    }

    // Without an LCD unit the line's unit fields fall back to the mode given.
    GBPpu* ppu = c->ppu;
    // Only this one call sees a null unit; the pointer goes back before the machine is used again.
    // The mode argument 1 then appears as visible_mode and irq_mode too, and the dot and sprite
    // counts read 0.
    c->ppu = nullptr;
    zorv_log_ppu_scanline(c, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    c->ppu = ppu;
    EXPECT_EQ(t.take(), "[PPU-LINE] frame=5 cyc=1234 ly=0 mode=1 visible_mode=1 irq_mode=1 mode3_dots=0 hblank_dots=0 "
                        "sprites=0 lcdc=00 stat=00 scx=0 scy=0 wx=0 wy=0 bgp=00 obp0=00 obp1=00 window_line=0 "
                        "window_triggered=0\n");

    // The snapshot: a header and the 40 entries.
    zorv_log_oam_snapshot(c, "scanline-0");
    std::string snapshot = t.take();
    // rfind with position 0 can match only at the very start, so this tests a prefix.
    EXPECT_EQ(snapshot.rfind("[OAM-SNAPSHOT] frame=5 cyc=1234 pc=4567 bank=3 ly=69 mode=3 reason=scanline-0\n"
                             "[OAM] frame=5 idx=00 y=00 x=01 tile=02 flags=03\n"
                             "[OAM] frame=5 idx=01 y=04 x=05 tile=06 flags=07\n",
                             0),
              0u);
    EXPECT_NE(snapshot.find("\n[OAM] frame=5 idx=39 y=9C x=9D tile=9E flags=9F\n"), std::string::npos);
    // One header and 160 / 4 = 40 entries make 41 lines.
    EXPECT_EQ(std::count(snapshot.begin(), snapshot.end(), '\n'), 41);
}

TEST(TraceLines, StreamAndFrameWindow) {
    Traced t;
    GBContext* c = t.m.ctx;
    struct Case {
        const char* why;
        // Both bounds are inclusive, and 0 with 0 means no window. The machine is in frame 5, so
        // 3-5 still writes and 1-4 does not.
        uint64_t start, end;
        bool named;
        bool written;
    } cases[] = {
        {"every frame", 0, 0, true, true},
        {"a single frame, this one", 5, 5, true, true},
        {"a single frame, another", 6, 6, true, false},
        {"a window around it", 3, 5, true, true},
        {"a window before it", 1, 4, true, false},
        {"no name: the stream is off", 0, 0, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        zorv_ppu_trace_start_frame = k.start;
        zorv_ppu_trace_end_frame = k.end;
        zorv_ppu_trace_filename = k.named ? t.name : nullptr;
        zorv_log_dma_start(c, 0xC0);
        EXPECT_EQ(!t.take().empty(), k.written);
    }
    // The last case left the name null. The name and the window are opened again so that the
    // missing file alone keeps the next line out.
    zorv_ppu_trace_filename = t.name;
    zorv_ppu_trace_start_frame = zorv_ppu_trace_end_frame = 0;
    FILE* f = c->ppu_trace_file;
    c->ppu_trace_file = nullptr;
    zorv_log_dma_start(c, 0xC0); // no file: nothing, and no crash
    c->ppu_trace_file = f;
    EXPECT_EQ(t.take(), "");

    // A write the LCD unit refuses while drawing: logged, not stored.
    c->ppu->mode = 3;
    c->ppu->visible_mode = 3;
    c->io[GB_IO_STAT] = 0x83;
    // 0x8010 is offset 0x10 in video memory. It is cleared first so that a stored AB would show.
    c->vram[0x10] = 0x00;
    gb_write8(c, 0x8010, 0xAB);
    EXPECT_EQ(c->vram[0x10], 0x00);
    EXPECT_NE(t.take().find("addr=8010 val=AB accepted=0 reason=mode-blocked\n"), std::string::npos);
}

TEST(TraceLines, LcdOffSpanAcrossAFrameEnd) {
    // The span's frame part counts from the frame's start once the frame it
    // began in has closed; the span itself comes from `cycles`.
    Machine m;
    GBContext* c = m.ctx;
    zorv_log_lcd_transitions = 1;
    // The span is 120000 - 100000 = 20000 cycles. It began at 60000 in a frame that has since
    // closed, and the new frame stands at 20000, so subtracting the old position would go below
    // zero; the frame part is the 20000 since the new frame began.
    c->cycles = 100000;
    c->frame_cycles = 60000;
    testing::internal::CaptureStderr();
    // From 91 to 11 only bit 7 changes, the LCD enable bit of LCDC.
    zorv_note_lcd_transition(c, false, 0x91, 0x11, 40, 2);
    gb_reset_frame(c);
    gb_tick(c, 20000);
    zorv_note_lcd_transition(c, true, 0x11, 0x91, 0, 0);
    std::string err = testing::internal::GetCapturedStderr();
    zorv_log_lcd_transitions = 0;
    EXPECT_EQ(err, "[LCD] OFF cyc=100000 frame_cycles=60000 ly=40 mode=OAM old=91 new=11 transition=1\n"
                   "[LCD] ON cyc=120000 frame_cycles=20000 ly=0 mode=HBLANK old=11 new=91 span_cycles=20000 "
                   "span_frame_cycles=20000 frame_lcd_off_cycles=20000 span_index=1\n");
    EXPECT_EQ(c->last_lcd_off_span, 20000u);
    EXPECT_EQ(c->lcd_off_active, 0);
}

TEST(OamBugPatterns, ReadPatternByRow) {
    // Words chosen so that each formula gives a value of its own.
    constexpr uint16_t cur = 0x1097, prev0 = 0x6564, prev1 = 0x406C, prev2 = 0xFE11, two0 = 0x3EF6, two1 = 0x81E0,
                       four0 = 0x86BC;
    struct Case {
        // A byte offset into OAM, in steps of 8. For row 8 the expected 0x7575 equals prev0 | (cur
        // & prev2): 0x1097 & 0xFE11 is 0x1011, and 0x6564 | 0x1011 is 0x7575.
        size_t row;
        uint16_t v;                       // the previous row's new first word
        std::initializer_list<int> copies; // rows that become the previous row
    } cases[] = {
        {8, 0x7575, {8}},         {24, 0x7575, {24}},       {152, 0x7575, {152}},
        {16, 0x7474, {0, 16}},    {48, 0x7474, {32, 48}},   {144, 0x7474, {128, 144}},
        {32, 0x6474, {0, 16, 32}}, {64, 0x6774, {32, 48, 64}}, {96, 0x6674, {64, 80, 96}},
        {128, 0x6574, {0, 96, 112, 128}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        Machine m;
        GBContext* c = m.ctx;
        GBPpu* p = c->ppu;
        p->lcdc = 0x91;
        p->mode = 2;
        // The scan spends four cycles on each 8-byte row: 0 selects row 8, 4 selects row 16 and 72
        // selects row 152.
        p->mode_cycles = (uint32_t)(k.row - 8) / 2;
        p->ly = p->scanline = 20;
        // 7 is odd and there are fewer than 256 bytes, so all 160 values differ and a row copied
        // to or from the wrong place shows up.
        for (int i = 0; i < 160; i++) c->oam[i] = (uint8_t)(i * 7 + 3);
        // Stores a word low byte first. Rows near the start have no row two or four back (for row
        // 8, r - 16 is -8), and those words are skipped.
        auto set = [&](long byte, uint16_t w) {
            if (byte < 0) return;
            c->oam[byte] = (uint8_t)w;
            c->oam[byte + 1] = (uint8_t)(w >> 8);
        };
        long r = (long)k.row;
        set(r, cur);
        set(r - 8, prev0);
        set(r - 6, prev1);
        set(r - 4, prev2);
        set(r - 16, two0);
        set(r - 14, two1);
        set(r - 32, four0);
        uint8_t expected[160];
        std::memcpy(expected, c->oam, 160);
        // The new word goes in before the copies are made, because the copied rows carry it too.
        // For row 16, bytes 8 to 15 with 0x7474 in front replace rows 0 and 16.
        expected[r - 8] = (uint8_t)k.v;
        expected[r - 7] = (uint8_t)(k.v >> 8);
        for (int row : k.copies) std::memcpy(expected + row, expected + r - 8, 8);
        // The address is the same in each case; the row hit depends on mode_cycles alone.
        zorv_trigger_oam_bug_read(c, 0xFE00);
        // All 160 bytes are compared, so a write outside the listed rows fails as well.
        for (int i = 0; i < 160; i++) ASSERT_EQ(c->oam[i], expected[i]) << "byte " << i;
    }
}

} // namespace
