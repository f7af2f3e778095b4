// Timer, serial port, OAM DMA and HDMA.
#include <gtest/gtest.h>

#include <random>

#include "machine.h"
#include "runtime/dma.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "runtime/timer.h"

namespace {

uint8_t& TIMA(Machine& m) { return m->io[GB_IO_TIMA]; }
uint8_t IF(Machine& m) { return m->io[GB_IO_IF]; }

// Stores straight into the register array instead of going through gb_write8, so the setup itself
// cannot cause the TIMA increments that DIV and TAC writes can. Clearing IF and the reload state
// makes a later flag or reload the work of the ticks under test.
void set_timer(Machine& m, uint8_t tac, uint8_t tima, uint16_t div, uint8_t tma = 0) {
    m->io[GB_IO_TAC] = tac;
    m->io[GB_IO_TIMA] = tima;
    m->io[GB_IO_TMA] = tma;
    m->io[GB_IO_IF] = 0;
    m->div_counter = div;
    m->tima_reload_state = 0;
}

// TAC 05 counts each time bit 3 of div_counter falls, every 16 cycles. From 0 the edges come at
// cycles 16 and 32, so TIMA goes FE, FF, then overflows to 00.
TEST(Timer, OverflowReloadAndWindow) {
    Machine m;
    set_timer(m, 0x05, 0xFE, 0x0000, 0x33);
    gb_timer_tick(m.ctx, 31);
    EXPECT_EQ(TIMA(m), 0xFF);
    gb_timer_tick(m.ctx, 1); // second edge, cycle 32: overflow
    EXPECT_EQ(TIMA(m), 0x00);
    EXPECT_EQ(m->tima_reload_state, 4);
    gb_timer_tick(m.ctx, 3);
    EXPECT_EQ(TIMA(m), 0x00);
    EXPECT_EQ(IF(m) & 4, 0);
    gb_timer_tick(m.ctx, 1); // the reload, four cycles later
    EXPECT_EQ(TIMA(m), 0x33);
    EXPECT_EQ(IF(m) & 4, 4);
    // The state counts down from 4 to the reload, then from 0x84, the top bit marking the window
    // in which the reloaded value holds off TIMA writes.
    EXPECT_EQ(m->tima_reload_state, 0x84);
    // In the window TIMA writes are lost and TMA writes reach TIMA too.
    gb_write8(m.ctx, 0xFF05, 0x99);
    EXPECT_EQ(TIMA(m), 0x33);
    gb_write8(m.ctx, 0xFF06, 0x44);
    EXPECT_EQ(TIMA(m), 0x44);
    gb_timer_tick(m.ctx, 4);
    EXPECT_EQ(m->tima_reload_state, 0);
    gb_write8(m.ctx, 0xFF05, 0x99);
    EXPECT_EQ(TIMA(m), 0x99);
}

// One cycle takes the counter from 0x000F to 0x0010, an edge that overflows TIMA. The write lands
// two cycles before the reload is due. The 8 cycles after it pass that moment but stop at 0x001A,
// short of the next edge at 0x0020, so TIMA must still hold 0x10.
TEST(Timer, WriteAfterOverflowCancelsTheReload) {
    Machine m;
    set_timer(m, 0x05, 0xFF, 0x000F, 0x33);
    gb_timer_tick(m.ctx, 1);
    ASSERT_EQ(m->tima_reload_state, 4);
    gb_timer_tick(m.ctx, 2);
    gb_write8(m.ctx, 0xFF05, 0x10);
    gb_timer_tick(m.ctx, 8);
    EXPECT_EQ(TIMA(m), 0x10);
    EXPECT_EQ(IF(m) & 4, 0);
}

// TIMA counts when the watched bit, gated by the enable bit, falls: bit 9 for TAC 04, bit 3 for
// 05, bit 5 for 06. With the counter at 0x0028, going from 05 to 06 moves from one set bit to
// another, so nothing falls. Turning the timer off drops the gated bit, which counts on DMG but
// not on the CGB model.
TEST(Timer, DivAndTacWriteEdges) {
    struct Case {
        const char* why;
        uint32_t model;
        uint8_t tac;
        uint16_t div;
        int write_tac; // -1: write DIV instead
        uint8_t tima;
    } cases[] = {
        {"DIV write with the watched bit set is an edge", 0, 0x04, 0x0200, -1, 1},
        {"DIV write with the bit clear is none", 0, 0x04, 0x01FF, -1, 0},
        {"DIV write with the timer off is none", 0, 0x00, 0x0200, -1, 0},
        {"TAC 05 -> 04 drops bit 3 to bit 9", 0, 0x05, 0x0008, 0x04, 1},
        {"TAC 05 -> 04 on the CGB model too", 1, 0x05, 0x0008, 0x04, 1},
        {"TAC 05 -> 00 on DMG increments", 0, 0x05, 0x0008, 0x00, 1},
        {"TAC 05 -> 00 on the CGB model does not", 1, 0x05, 0x0008, 0x00, 0},
        {"TAC 05 -> 06 with both bits set", 0, 0x05, 0x0028, 0x06, 0},
        {"enabling right after an edge increments", 0, 0x00, 0x0010, 0x05, 1},
        {"enabling elsewhere does not", 0, 0x00, 0x0011, 0x05, 0},
        {"both off", 0, 0x00, 0x0008, 0x03, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m({}, t.model);
        set_timer(m, t.tac, 0x00, t.div);
        // A DIV write clears the whole counter, so a set watched bit falls with it.
        if (t.write_tac < 0) gb_write8(m.ctx, 0xFF04, 0x00);
        else gb_write8(m.ctx, 0xFF07, (uint8_t)t.write_tac);
        EXPECT_EQ(TIMA(m), t.tima);
        if (t.write_tac < 0) EXPECT_EQ(m->div_counter, 0);
        else EXPECT_EQ(m->io[GB_IO_TAC], t.write_tac);
    }
}

// The bulk arithmetic and the one-cycle model agree on every state, over
// random spans with random register writes in between.
TEST(Timer, BulkEqualsScalar) {
    // The fixed seed makes a failing round repeatable. Both machines keep their state between
    // rounds, so a difference can come from an earlier span.
    std::mt19937 rng(1234);
    Machine bulk, scalar;
    for (int round = 0; round < 3000; round++) {
        if (rng() % 4 == 0) {
            // TIMA starts at F0 or above so that overflows come soon. The values are drawn once,
            // before the loop, so both machines get the same writes.
            uint8_t tac = (uint8_t)(rng() & 7), tima = (uint8_t)(0xF0 | (rng() & 0x0F)), tma = (uint8_t)rng();
            bool write_tima = rng() % 2;
            for (Machine* m : {&bulk, &scalar}) {
                gb_write8(m->ctx, 0xFF07, tac);
                gb_write8(m->ctx, 0xFF06, tma);
                if (write_tima) gb_write8(m->ctx, 0xFF05, tima);
            }
        }
        if (rng() % 16 == 0) {
            gb_write8(bulk.ctx, 0xFF04, 0);
            gb_write8(scalar.ctx, 0xFF04, 0);
        }
        // Spans under 40 cycles often end inside the four-cycle reload stages, while those up to
        // 4999 cross many edges in one call.
        uint32_t span = rng() % 5 == 0 ? rng() % 5000 : rng() % 40;
        gb_timer_tick(bulk.ctx, span);
        gb_timer_tick_scalar(scalar.ctx, span);
        ASSERT_EQ(bulk->div_counter, scalar->div_counter) << round;
        ASSERT_EQ(bulk->io[GB_IO_DIV], scalar->io[GB_IO_DIV]) << round;
        ASSERT_EQ(bulk->io[GB_IO_TIMA], scalar->io[GB_IO_TIMA]) << round;
        ASSERT_EQ(bulk->tima_reload_state, scalar->tima_reload_state) << round;
        ASSERT_EQ(bulk->io[GB_IO_IF], scalar->io[GB_IO_IF]) << round;
    }
}

TEST(Timer, ForcedScalarTimer) {
    Machine m;
    set_timer(m, 0x05, 0xFE, 0x0000);
    // The switch is global, so it is put back before the check and cannot leak into later tests.
    // The 36 cycles are 32 to the overflow and 4 to the reload that raises the flag.
    zorv_force_scalar_timer = 1;
    gb_timer_tick(m.ctx, 36);
    zorv_force_scalar_timer = 0;
    EXPECT_EQ(IF(m) & 4, 4);
}

uint8_t g_serial_sent = 0;
int g_serial_calls = 0;
void on_serial(GBContext*, uint8_t byte) {
    g_serial_sent = byte;
    g_serial_calls++;
}

TEST(Serial, Transfers) {
    struct Case {
        const char* why;
        uint32_t model;
        uint8_t link, sc;
        uint32_t cycles; // 0: never completes
    } cases[] = {
        {"DMG internal clock", 0, 1, 0x81, 4096},
        {"CGB fast clock", 1, 1, 0x83, 128},
        {"CGB slow clock", 1, 1, 0x81, 4096},
        {"fast bit ignored on DMG", 0, 1, 0x83, 4096},
        {"external clock never completes", 0, 1, 0x80, 0},
        {"link disabled", 0, 0, 0x81, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.why);
        Machine m({}, t.model);
        m->config.serial_link_enabled = t.link;
        m->callbacks.serial_byte = on_serial;
        g_serial_calls = 0;
        m->io[GB_IO_IF] = 0;
        gb_write8(m.ctx, 0xFF01, 0x5A);
        gb_write8(m.ctx, 0xFF02, t.sc);
        // A transfer that must not complete gets 10000 cycles, well past the 4096 of the slow
        // clock.
        uint32_t wait = t.cycles ? t.cycles : 10000;
        // Stopping 4 cycles short pins the completion to the last step, not merely to some time
        // before the end.
        gb_tick(m.ctx, wait - 4);
        EXPECT_EQ(g_serial_calls, 0);
        gb_tick(m.ctx, 4);
        EXPECT_EQ(g_serial_calls, t.cycles ? 1 : 0);
        if (t.cycles) {
            EXPECT_EQ(g_serial_sent, 0x5A);
            // With no partner to send bits, ones are shifted in.
            EXPECT_EQ(gb_read8(m.ctx, 0xFF01), 0xFF);
            // Bit 7 reads clear once the transfer is over, and unused bits read as ones. On CGB
            // the speed bit shows too: 0x81 gives 0x7D and 0x83 gives 0x7F.
            EXPECT_EQ(gb_read8(m.ctx, 0xFF02), t.model ? (t.sc | 0x7C) & 0x7F : 0x7F);
            EXPECT_EQ(m->io[GB_IO_IF] & 8, 8);
        }
    }
}

// The cancelling write comes 96 cycles before completion, and the 8000 that follow would be enough
// for a whole new transfer.
TEST(Serial, ControlWriteCancelsATransfer) {
    Machine m;
    m->callbacks.serial_byte = on_serial;
    g_serial_calls = 0;
    gb_write8(m.ctx, 0xFF02, 0x81);
    gb_tick(m.ctx, 4000);
    gb_write8(m.ctx, 0xFF02, 0x01);
    gb_tick(m.ctx, 8000);
    EXPECT_EQ(g_serial_calls, 0);
}

// Byte n lands 8 + 4 * (n + 1) cycles after the FF46 write. At 644 cycles bytes 0 to 158 are in
// place, and the last arrives at 648.
TEST(OamDma, ByteTimingAndRestart) {
    Machine m;
    for (int i = 0; i < 160; i++) m->wram[0x100 + i] = (uint8_t)(i + 1);
    gb_write8(m.ctx, 0xFF46, 0xC1);
    gb_dma_tick(m.ctx, 11);
    EXPECT_EQ(m->oam[0], 0);
    gb_dma_tick(m.ctx, 1); // 8 delay + 4
    EXPECT_EQ(m->oam[0], 1);
    gb_dma_tick(m.ctx, 640 - 8);
    EXPECT_EQ(m->oam[159], 0);
    gb_dma_tick(m.ctx, 4);
    EXPECT_EQ(m->oam[159], 160);
    EXPECT_FALSE(m->dma.active);

    // A second FF46 write mid-transfer restarts from byte 0 after the delay.
    for (int i = 0; i < 160; i++) m->wram[0x200 + i] = (uint8_t)(0x80 + i);
    gb_write8(m.ctx, 0xFF46, 0xC1);
    // The delay and ten bytes, so the second write finds progress at 10.
    gb_dma_tick(m.ctx, 8 + 40);
    ASSERT_TRUE(m->dma.active);
    gb_write8(m.ctx, 0xFF46, 0xC2);
    EXPECT_EQ(m->dma.progress, 10);
    gb_dma_tick(m.ctx, 8); // the old transfer runs on through the delay
    EXPECT_EQ(m->oam[11], 12);
    EXPECT_EQ(m->dma.progress, 0);
    gb_dma_tick(m.ctx, 4);
    EXPECT_EQ(m->oam[0], 0x80);
}

TEST(OamDma, HighPagesDifferByModel) {
    // Page F0 on DMG mirrors work RAM 0x2000 lower; the CGB model reads 0xFF there.
    for (uint32_t model : {0u, 1u}) {
        Machine m({}, model);
        m->wram[0x1000 + 5] = 0x42; // 0xD005, seen from 0xF005 on DMG
        gb_write8(m.ctx, 0xFF46, 0xF0);
        gb_dma_tick(m.ctx, 8 + 6 * 4);
        EXPECT_EQ(m->oam[5], model ? 0xFF : 0x42);
    }
}

TEST(Hdma, GeneralPurposeRunsAtOnce) {
    Machine m({}, 1);
    for (int i = 0; i < 64; i++) m->wram[0x100 + i] = (uint8_t)(i + 1);
    gb_write8(m.ctx, 0xFF51, 0xC1);
    gb_write8(m.ctx, 0xFF52, 0x00);
    gb_write8(m.ctx, 0xFF53, 0x00);
    gb_write8(m.ctx, 0xFF54, 0x40);
    uint32_t before = m->cycles;
    // Length 3 means four blocks of 16 bytes, at 32 cycles each. The write itself advances the
    // clock, so the copy is complete when it returns.
    gb_write8(m.ctx, 0xFF55, 0x03);
    EXPECT_EQ(m->cycles - before, 4u * 32);
    for (int i = 0; i < 64; i++) ASSERT_EQ(m->vram[0x40 + i], i + 1);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0xFF);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF51), 0xC1); // the advanced source
    EXPECT_EQ(gb_read8(m.ctx, 0xFF52), 0x40);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF54), 0x80);
}

TEST(Hdma, HBlankBlocksAndCancel) {
    Machine m({}, 1);
    gb_write8(m.ctx, 0xFF51, 0xC1);
    gb_write8(m.ctx, 0xFF53, 0x00);
    // Bit 7 asks for one block per HBlank, and 1 in the low bits means two blocks. While active,
    // FF55 reads the blocks left minus one with bit 7 clear.
    gb_write8(m.ctx, 0xFF55, 0x81);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0x01);
    // Called directly, so the LCD need not run. The block's 32 cycles are added to stall_cycles,
    // not ticked here.
    zorv_hdma_hblank(m.ctx);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0x00);
    EXPECT_EQ(m->stall_cycles, 32);
    m->stall_cycles = 0;
    zorv_hdma_hblank(m.ctx);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0xFF);

    gb_write8(m.ctx, 0xFF55, 0x81);
    zorv_hdma_hblank(m.ctx);
    // With an HBlank transfer active, a write with bit 7 clear stops it instead of starting a
    // general copy. The read then has bit 7 set above the remaining count: one block left gives
    // 0x80.
    gb_write8(m.ctx, 0xFF55, 0x00); // cancel
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0x80);
    m->halted = 1;
    gb_write8(m.ctx, 0xFF55, 0x81);
    zorv_hdma_hblank(m.ctx);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0x01); // no blocks while halted
}

// From 0x9FF8 only 8 of the 16 bytes fit before VRAM ends at 0x9FFF. Reaching the end finishes the
// transfer, dropping the other two blocks as well.
TEST(Hdma, BlockAtTheEndOfVram) {
    Machine m({}, 1);
    for (int i = 0; i < 16; i++) m->wram[i] = 0xE0 + i;
    m->hdma.source = 0xC000;
    m->hdma.dest = 0x9FF8;
    m->hdma.blocks_remaining = 3;
    m->hdma.active = 1;
    gb_hdma_copy_block(m.ctx);
    for (int i = 0; i < 8; i++) EXPECT_EQ(m->vram[0x1FF8 + i], 0xE0 + i);
    EXPECT_EQ(m->hdma.blocks_remaining, 0);
    EXPECT_EQ(m->hdma.active, 0);
}

// The same write starts four blocks on a CGB machine built without the third argument; here it
// leaves no blocks waiting.
TEST(Hdma, NothingOutsideCgbMode) {
    Machine m({}, 1, true);
    gb_write8(m.ctx, 0xFF55, 0x03);
    EXPECT_EQ(m->hdma.blocks_remaining, 0);
    EXPECT_EQ(gb_read8(m.ctx, 0xFF55), 0xFF);
}

} // namespace
