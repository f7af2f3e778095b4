// Dispatcher, executors for code in RAM, fallback bookkeeping, hotspots and
// the interpreter summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include <unistd.h>

#include "machine.h"
#include "runtime/dispatch.h"
#include "runtime/fallback.h"
#include "runtime/interpreter.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"

namespace {

void put_return_address(Machine& m, uint16_t address) {
    m->sp = 0xDFF0;
    m->wram[0x1FF0] = address & 0xFF;
    m->wram[0x1FF1] = address >> 8;
}

TEST(Executors, WaitLoopTimes) {
    struct Case {
        const char* why;
        uint16_t at;
        std::vector<uint8_t> code;
        uint8_t a;
        uint32_t cycles;
        bool dma_started;
    } cases[] = {
        {"full routine", 0xFF82, {0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9}, 0xC1, 672, true},
        {"from LD A,0x28", 0xFF84, {0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9}, 0x00, 8 + 624 + 12 + 16, false},
        {"loop with A = 1", 0xFF86, {0x3D, 0x20, 0xFD, 0xC9}, 0x01, 12 + 16, false},
        {"loop with A = 0", 0xFF86, {0x3D, 0x20, 0xFD, 0xC9}, 0x00, 255 * 16 + 12 + 16, false},
        {"loop ending at FFFD", 0xFFFA, {0x3D, 0x20, 0xFD, 0xC9}, 0x03, 2 * 16 + 12 + 16, false},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m;
        for (size_t i = 0; i < t.code.size(); i++) m->hram[t.at - 0xFF80 + i] = t.code[i];
        put_return_address(m, 0x1234);
        m->a = t.a;
        m->f_c = 1;
        uint32_t before = m->cycles;
        ASSERT_TRUE(zorv_try_execute_hram_stub(m.ctx, t.at));
        EXPECT_EQ(m->cycles - before, t.cycles);
        EXPECT_EQ(m->pc, 0x1234);
        EXPECT_EQ(m->a, 0);
        EXPECT_TRUE(m->f_z && m->f_n && !m->f_h && m->f_c);
        EXPECT_EQ(m->dma.source_high == 0xC1, t.dma_started);
    }
}

TEST(Executors, WaitLoopBoundsAndStop) {
    Machine m;
    m->hram[0x7C] = 0x3D, m->hram[0x7D] = 0x20, m->hram[0x7E] = 0xFD;
    m->io[GB_IO_IE] = 0xC9;
    EXPECT_FALSE(zorv_try_execute_hram_stub(m.ctx, 0xFFFC)); // would end at FFFF
    EXPECT_FALSE(zorv_match_hram_bytes(m.ctx, 0xFF7F, nullptr, 0));
    m->a = 1;
    uint32_t before = m->cycles;
    EXPECT_TRUE(zorv_try_execute_ram_stub(m.ctx, 0xFFFC)); // the DEC A alone
    EXPECT_EQ(m->cycles - before, 4u);
    EXPECT_EQ(m->a, 0);

    // When the loop's tick stops the machine, pc waits at the RET.
    m->hram[0x06] = 0x3D, m->hram[0x07] = 0x20, m->hram[0x08] = 0xFD, m->hram[0x09] = 0xC9;
    m->a = 2;
    m->ime = 1;
    m->io[GB_IO_IE] = 0x01;
    m->io[GB_IO_IF] = 0x01;
    put_return_address(m, 0x1234);
    ASSERT_TRUE(zorv_try_execute_hram_stub(m.ctx, 0xFF86));
    EXPECT_EQ(m->pc, 0xFF89);
    EXPECT_EQ(m->sp, 0xDFF0);
    m->stopped = 0;
    m->ime = 0;
    EXPECT_TRUE(zorv_try_execute_ram_stub(m.ctx, 0xFF89));
    EXPECT_EQ(m->pc, 0x1234);
}

TEST(Executors, OperandBounds) {
    Machine m;
    // CALL nn at FFFD is declined and, in HRAM, goes to the interpreter.
    m->hram[0x7D] = 0xCD;
    m->hram[0x7E] = 0x00;
    m->io[GB_IO_IE] = 0x40;
    EXPECT_FALSE(zorv_try_execute_ram_stub(m.ctx, 0xFFFD));
    m->hram[0x7E] = 0xEA; // LD (nn),A at FFFE
    EXPECT_FALSE(zorv_try_execute_ram_stub(m.ctx, 0xFFFE));
    // JP nn at FFFE takes its operand from FFFF (IE) and 0000.
    m->hram[0x7E] = 0xC3;
    m->rom[0] = 0x12;
    uint32_t before = m->cycles;
    EXPECT_TRUE(zorv_try_execute_ram_stub(m.ctx, 0xFFFE));
    EXPECT_EQ(m->pc, 0x1240);
    EXPECT_EQ(m->cycles - before, 16u);
    // EI in high memory sets the pending flag, not IME: its own tick does not
    // see the waiting interrupt; IME is on once the tick has ended.
    m->io[0x03] = 0xFB;
    m->io[GB_IO_IE] = 0x01;
    m->io[GB_IO_IF] = 0x01;
    EXPECT_TRUE(zorv_try_execute_highmem_stub(m.ctx, 0xFF03));
    EXPECT_EQ(m->stopped, 0);
    EXPECT_EQ(m->ime, 1);
    EXPECT_EQ(m->ime_pending, 0);
    // Work RAM is left to the interpreter while OAM DMA runs.
    m.ram_code(0xC000, {0x00});
    m->dma.active = 1;
    EXPECT_FALSE(zorv_try_execute_ram_stub(m.ctx, 0xC000));
    EXPECT_FALSE(zorv_try_execute_highmem_stub(m.ctx, 0xFF03));
    m->dma.active = 0;
    EXPECT_FALSE(zorv_try_execute_ram_stub(m.ctx, 0xFE00));
}

TEST(Dispatch, CanonicalRoutineRunsWithoutTranslation) {
    Machine m;
    for (int i = 0; i < 10; i++) m->hram[i] = GB_CANONICAL_OAM_DMA_ROUTINE[i];
    put_return_address(m, 0x0300);
    m.rom_code(0x0300, {0x76}); // HALT ends the dispatch
    put_return_address(m, 0x0300);
    m->io[GB_IO_IE] = 0x00;
    zorv_dispatch_fallback_tracking_enabled = 1;
    gb_dispatch(m.ctx, 0xFF80);
    zorv_dispatch_fallback_tracking_enabled = 0;
    EXPECT_EQ(m->dma.source_high, 0xCB);
    EXPECT_EQ(m->halted, 1);
    // Only the HALT in ROM fell back; the routine ran in the executors.
    ASSERT_EQ(m->fallback_site_count, 1);
    EXPECT_EQ(m->fallback_sites[0].address, 0x0300);
    EXPECT_EQ(m->fallback_sites[0].reason, (uint32_t)GB_FALLBACK_ADDRESS_NOT_COMPILED);
}

TEST(Dispatch, FallbackReasons) {
    struct Case {
        const char* why;
        uint16_t pc;
        bool canonical, dma;
        uint32_t reason;
    } cases[] = {
        {"ROM without a translation", 0x0150, false, false, GB_FALLBACK_ADDRESS_NOT_COMPILED},
        {"switchable bank", 0x4000, false, false, GB_FALLBACK_ADDRESS_NOT_COMPILED},
        {"cartridge RAM", 0xA000, false, false, GB_FALLBACK_PAGE_NOT_COMPILED},
        {"work RAM during OAM DMA", 0xC000, false, true, GB_FALLBACK_PAGE_NOT_COMPILED},
        {"VRAM", 0x8000, false, false, GB_FALLBACK_PAGE_NOT_COMPILED},
        {"writable HRAM", 0xFF90, false, false, GB_FALLBACK_WRITABLE_HRAM},
        {"inside the canonical routine, no translation", 0xFF81, true, false, GB_FALLBACK_ADDRESS_NOT_COMPILED},
        {"HRAM at a non-entry offset", 0xFF88, true, false, GB_FALLBACK_WRITABLE_HRAM},
        {"IE as code", 0xFFFF, false, false, GB_FALLBACK_ADDRESS_NOT_COMPILED},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m;
        if (t.canonical)
            for (int i = 0; i < 10; i++) m->hram[i] = GB_CANONICAL_OAM_DMA_ROUTINE[i];
        // An unused opcode keeps the session short and the executors out.
        m->rom[0x150] = m->rom[0x4000] = 0xD3;
        m->vram[0] = 0xD3;
        m->wram[0] = 0xD3;
        m->hram[0x10] = 0xD3;
        m->io[GB_IO_IE] = 0xD3;
        if (t.dma) {
            gb_write8(m.ctx, 0xFF46, 0xC1);
            gb_tick(m.ctx, 12);
        }
        m->single_step = 1;
        zorv_dispatch_fallback_tracking_enabled = 1;
        testing::internal::CaptureStderr();
        gb_dispatch(m.ctx, t.pc);
        testing::internal::GetCapturedStderr();
        zorv_dispatch_fallback_tracking_enabled = 0;
        ASSERT_EQ(m->fallback_site_count, 1);
        EXPECT_EQ(m->fallback_sites[0].reason, t.reason);
        EXPECT_EQ(m->fallback_sites[0].address, t.pc);
        EXPECT_EQ(m->fallback_sites[0].compiled_bank_variants, 0);
        EXPECT_EQ(m->fallback_in_step, 1);
    }
}

// A page function from the translated game takes its page; a null entry
// falls back like a missing table.
int g_page_calls = 0;
void page_01(GBContext* ctx, uint16_t address, uint16_t bank) {
    g_page_calls++;
    EXPECT_EQ(address, 0x0150);
    EXPECT_EQ(bank, 0);
    ctx->pc = 0x0151;
    ctx->stopped = 1;
}

TEST(Dispatch, PageFunctions) {
    Machine m;
    static GBDispatchTable table{};
    table.pages[0x01] = page_01;
    m->dispatch = &table;
    g_page_calls = 0;
    gb_dispatch(m.ctx, 0x0150);
    EXPECT_EQ(g_page_calls, 1);
    EXPECT_EQ(m->pc, 0x0151);
    m->dispatch = nullptr;
}

TEST(Fallback, SitesFramesAndTotals) {
    Machine m;
    m->rom[0x200] = 0x00; // NOP, JR -3 loops forever, but one step at a time
    m->single_step = 1;
    zorv_dispatch_fallback_tracking_enabled = 1;
    zorv_execute_dispatch_fallback(m.ctx, 0, 0x0200, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
    zorv_execute_dispatch_fallback(m.ctx, 0, 0x0200, GB_FALLBACK_BANK_NOT_COMPILED, 3);
    gb_reset_frame(m.ctx);
    zorv_execute_dispatch_fallback(m.ctx, 0, 0x0200, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
    ASSERT_EQ(m->fallback_site_count, 2); // same address, two reasons
    const GBFallbackSite& s = m->fallback_sites[0];
    EXPECT_EQ(s.entries, 2u);
    EXPECT_EQ(s.instructions, 2u);
    EXPECT_EQ(s.cycles, 8u);
    EXPECT_EQ(s.first_frame, 1u);
    EXPECT_EQ(s.last_frame, 2u);
    EXPECT_EQ(m->fallback_sites[1].compiled_bank_variants, 3);
    EXPECT_EQ(m->dispatch_fallbacks, 3u);
    EXPECT_EQ(m->frame_fallbacks, 1u);
    EXPECT_EQ(m->interpreter_entries, 3u);
    EXPECT_EQ(m->frame_interpreter_instructions, 1u);

    // A full inventory drops new sites but still runs them.
    for (int i = 0; i < 300; i++)
        zorv_execute_dispatch_fallback(m.ctx, 1, (uint16_t)(0x4000 + i), GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
    EXPECT_EQ(m->fallback_site_count, 256);
    EXPECT_EQ(m->fallback_sites_dropped, 300u - 254u);
    EXPECT_EQ(m->interpreter_entries, 303u);

    zorv_dispatch_fallback_tracking_enabled = 0;
    uint64_t fallbacks = m->dispatch_fallbacks;
    zorv_execute_dispatch_fallback(m.ctx, 0, 0x0200, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0);
    EXPECT_EQ(m->dispatch_fallbacks, fallbacks);
    EXPECT_EQ(m->interpreter_entries, 304u);
}

TEST(Fallback, HotspotOrderAndEviction) {
    Machine m;
    // Seventeen entry points; point k gets k+1 cycles' worth of sessions.
    for (int k = 0; k < 17; k++) zorv_note_interpreter_session(m.ctx, 0, (uint16_t)(0x100 + k), 1, 100 + k);
    // The sixteen first ones filled the table; the seventeenth evicted the
    // last-ordered (the smallest, 0x100) and starts from its own session.
    for (int i = 0; i < 16; i++) {
        EXPECT_TRUE(m->hotspots[i].used);
        EXPECT_EQ(m->hotspots[i].address, 0x110 - i) << i;
    }
    EXPECT_EQ(m->hotspots[0].entries, 1u);
    EXPECT_EQ(m->hotspots[0].cycles, 116u);

    // Equal counters order by bank, then address.
    Machine n;
    zorv_note_interpreter_session(n.ctx, 2, 0x50, 1, 10);
    zorv_note_interpreter_session(n.ctx, 1, 0x60, 1, 10);
    zorv_note_interpreter_session(n.ctx, 1, 0x40, 1, 10);
    EXPECT_EQ(n->hotspots[0].address, 0x40);
    EXPECT_EQ(n->hotspots[1].address, 0x60);
    EXPECT_EQ(n->hotspots[2].bank, 2);
    GBInterpreterHotspot a{}, b{};
    EXPECT_EQ(zorv_compare_hotspots_desc(&a, &b), 0);
    a.used = 1;
    EXPECT_EQ(zorv_compare_hotspots_desc(&a, &b), -1);
    EXPECT_EQ(zorv_compare_hotspots_desc(&b, &a), 1);
}

// The table after a session, by the rule as it stands: find the slot (or
// make one, the last-ordered giving way when all are used), book, then an
// insertion sort of all sixteen by zorv_compare_hotspots_desc.
void book_by_the_rule(GBInterpreterHotspot* t, uint16_t bank, uint16_t address, uint32_t instructions,
                      uint32_t cycles, uint64_t frame) {
    int k = -1;
    for (int i = 0; i < 16 && k < 0; i++)
        if (!t[i].used || (t[i].bank == bank && t[i].address == address)) k = i;
    if (k < 0) {
        k = 0;
        for (int i = 1; i < 16; i++)
            if (zorv_compare_hotspots_desc(&t[i], &t[k]) > 0) k = i;
        t[k] = GBInterpreterHotspot{};
    }
    if (!t[k].used) t[k] = GBInterpreterHotspot{1, bank, address, 0, 0, 0, 0};
    t[k].entries++;
    t[k].instructions += instructions;
    t[k].cycles += cycles;
    t[k].last_frame = frame;
    for (int i = 1; i < 16; i++)
        for (int j = i; j > 0 && zorv_compare_hotspots_desc(&t[j], &t[j - 1]) < 0; j--) std::swap(t[j], t[j - 1]);
}

// Many entry points with few cycles each churn a full table; equal counters
// are common. Also from a table loaded out of order, and from one that holds
// an entry twice, loaded after that entry was booked in the second copy's
// slot, with that entry coming first and then again and again.
TEST(Fallback, HotspotTableFollowsTheRule) {
    enum { kReset, kUnsorted, kTwice };
    for (int from : {kReset, kUnsorted, kTwice}) {
        SCOPED_TRACE(from == kReset ? "from reset" : from == kUnsorted ? "from an unsorted image" : "entry twice");
        Machine m;
        GBInterpreterHotspot expected[16];
        if (from != kReset) {
            // Written into a savestate and loaded back, as such a table comes in.
            for (int i = 0; i < 16; i++)
                m->hotspots[i] = GBInterpreterHotspot{1, 0, (uint16_t)(0x200 + i), 1, 1, (uint64_t)i * 3 % 7, 1};
            if (from == kTwice) {
                m->hotspots[0] = GBInterpreterHotspot{1, 0, 0x105, 5, 5, 50, 1};
                m->hotspots[1] = GBInterpreterHotspot{1, 0, 0x105, 5, 5, 40, 1};
            }
            const std::string path = testing::TempDir() + "hotspots_" + std::to_string(getpid()) + ".state";
            ASSERT_TRUE(gb_context_save_state_file(m.ctx, path.c_str()));
            std::memset(m->hotspots, 0, sizeof m->hotspots);
            if (from == kTwice) {
                zorv_note_interpreter_session(m.ctx, 1, 0x300, 1, 400);
                zorv_note_interpreter_session(m.ctx, 0, 0x105, 1, 4);
                zorv_note_interpreter_session(m.ctx, 0, 0x105, 1, 4);
                ASSERT_EQ(m->hotspots[1].address, 0x105);
            }
            testing::internal::CaptureStdout();
            ASSERT_TRUE(gb_context_load_state_file(m.ctx, path.c_str()));
            testing::internal::GetCapturedStdout();
            std::remove(path.c_str());
            ASSERT_EQ(m->hotspots[15].address, 0x20F);
        }
        std::copy(m->hotspots, m->hotspots + 16, expected);
        std::mt19937 rng(9);
        for (int n = 0; n < 5000; n++) {
            const bool again = from == kTwice && (n < 2 || rng() % 2);
            const uint16_t bank = again ? 0 : (uint16_t)(rng() % 2);
            const uint16_t address = again ? 0x105 : (uint16_t)(0x100 + rng() % 40);
            const uint32_t instructions = 1 + rng() % 2, cycles = 4 * (1 + rng() % 2);
            zorv_note_interpreter_session(m.ctx, bank, address, instructions, cycles);
            book_by_the_rule(expected, bank, address, instructions, cycles, m->completed_frames + 1);
            for (int i = 0; i < 16; i++) {
                const GBInterpreterHotspot &a = expected[i], &b = m->hotspots[i];
                ASSERT_TRUE(a.used == b.used && a.bank == b.bank && a.address == b.address &&
                            a.entries == b.entries && a.instructions == b.instructions && a.cycles == b.cycles &&
                            a.last_frame == b.last_frame)
                    << "session " << n << ", slot " << i;
            }
        }
    }
}

std::string summary_of(GBContext* ctx, uint32_t limit) {
    zorv_interpreter_summary_ctx = ctx;
    zorv_interpreter_summary_enabled = 1;
    zorv_interpreter_summary_limit = limit;
    zorv_instruction_limit_callback = zorv_flush_interpreter_summary;
    testing::internal::CaptureStderr();
    zorv_flush_interpreter_summary();
    zorv_flush_interpreter_summary(); // disarmed: prints nothing
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_EQ(zorv_instruction_limit_callback, nullptr);
    zorv_interpreter_summary_limit = 8;
    return out;
}

TEST(Fallback, Summary) {
    Machine m;
    EXPECT_EQ(summary_of(m.ctx, 8), "[INTERP] Fallback inventory: sites=0 dropped=0 complete=yes\n"
                                    "[INTERP] No interpreter fallback recorded.\n");
    m->single_step = 1;
    zorv_dispatch_fallback_tracking_enabled = 1;
    zorv_execute_dispatch_fallback(m.ctx, 3, 0x4CC9, GB_FALLBACK_BANK_NOT_COMPILED, 2);
    zorv_dispatch_fallback_tracking_enabled = 0;
    for (int k = 0; k < 20; k++) zorv_note_interpreter_session(m.ctx, 0, (uint16_t)k, 1, 4);
    std::string out = summary_of(m.ctx, 20);
    EXPECT_NE(out.find("[INTERP] Fallback site #1 003:4CC9 reason=bank_not_compiled entries=1 instructions=1 "
                       "cycles=4 first_frame=1 last_frame=1 compiled_bank_variants=2\n"),
              std::string::npos);
    EXPECT_NE(out.find("[INTERP] Summary: fallbacks=1 interpreter_entries=21 interpreter_instructions=21 "
                       "interpreter_cycles=84\n"),
              std::string::npos);
    EXPECT_NE(out.find("[INTERP] Hotspot #16 "), std::string::npos);
    EXPECT_EQ(out.find("[INTERP] Hotspot #17 "), std::string::npos);
    EXPECT_EQ(summary_of(m.ctx, 0).find("Hotspot"), std::string::npos);
    EXPECT_STREQ(zorv_dispatch_fallback_reason_name(4), "writable_hram");
    EXPECT_STREQ(zorv_dispatch_fallback_reason_name(9), "unknown");
}

} // namespace
