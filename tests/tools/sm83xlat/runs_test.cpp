// Runs of plain instructions owed as one span, against the interpreter (the
// fixture compares every step in lockstep and the free run's whole machine
// at the end, cycle counts included): accesses that leave inert memory part
// of the way through a run, stacks outside it, branches taken and not in a
// run, and a timer interrupt every 128 cycles landing anywhere in them.
#include <gtest/gtest.h>

#include "runs_image.h"

namespace {

using gbx::Machine;

void timer_every_128_cycles(Machine& m) {
    m.write(0xFF06, {0xF8}); // TMA
    m.write(0xFF05, {0xF8}); // TIMA
    m.write(0xFF07, {0x05}); // 262144 Hz
    m.write(0xFFFF, {0x04}); // timer only
    m.write(0xC500, {0});
    m.set([](GBContext* x) { x->ime = 1; });
}

// An access outside inert memory settles the time owed, so a run's check
// fails with time owed where the addresses go on from work RAM into its echo.
TEST(XlatRuns, ReadsThatLeaveInertMemoryInsideTheRun) {
    const struct {
        const char* entry;
        uint16_t from;
        uint8_t count;
    } cases[] = {
        {"copy_after_step", 0xC000, 200}, // work RAM: every check holds
        {"copy_after_step", 0xDFF0, 32},  // the read second in the run
        {"copy_read_first", 0xDFF0, 32},  // the read first: its check made before anything is owed
        {"sum_bytes", 0xDFF0, 33},        // the read after a branch not taken
        {"copy_after_step", 0xFF40, 12},  // I/O (LY, STAT, DIV) read on its exact cycles
        {"copy_read_first", 0xFF70, 24},  // from I/O into high RAM part of the way
    };
    for (const auto& c : cases)
        for (bool interrupts : {false, true}) {
            Machine m(gbx_test_image());
            if (interrupts) timer_every_128_cycles(m);
            std::vector<uint8_t> ram(256);
            for (size_t i = 0; i < ram.size(); i++) ram[i] = uint8_t(i * 7 + 1);
            m.write(0xC000, ram);
            m.write(0xDF00, ram);
            m.regs(0, c.count, 0, 0xC1, 0xFF, uint8_t(c.from >> 8), uint8_t(c.from));
            gbx::Result r = m.call(m.address(c.entry));
            const std::string where = std::string(c.entry) + " from " + std::to_string(c.from);
            ASSERT_TRUE(r.ok) << where << ": " << r.failure;
            const bool sum = std::string(c.entry) == "sum_bytes";
            EXPECT_EQ(m.hl(), uint16_t(c.from + c.count - sum)) << where;
            if (!sum) {
                EXPECT_EQ(m.translated()->e, uint8_t(c.count - 1)) << where;
            }
        }
}

TEST(XlatRuns, BranchTakenInsideTheRunAndTheRunLeavingByRet) {
    for (uint8_t b : {1, 2, 7, 200}) {
        for (bool interrupts : {false, true}) {
            Machine m(gbx_test_image());
            if (interrupts) timer_every_128_cycles(m);
            m.regs(0, b, 0, 0, 0, 0, 0);
            gbx::Result r = m.call(m.address("count_up"));
            ASSERT_TRUE(r.ok) << int(b) << ": " << r.failure;
            EXPECT_EQ(m.translated()->c, b);
            EXPECT_EQ(m.translated()->a, uint8_t((b * 2) ^ 0x5A));
            // LD C,n; 36 cycles a step up, 24 for the last (the JR Z
            // taken); then ADD, XOR and RET.
            if (!interrupts) {
                EXPECT_EQ(r.cycles, 8u + 36u * (b - 1) + 24u + 28u) << int(b);
            }
        }
    }
}

TEST(XlatRuns, CallsAndRestartsWithTheStackInsideAndOutsideInertMemory) {
    const struct {
        uint16_t sp;
        bool lcd_on;
    } cases[] = {
        {0xDFF0, true},  // work RAM
        {0xFFA0, true},  // high RAM
        {0xE010, true},  // echo RAM: every push and pop takes its exact code
        {0x9010, false}, // video RAM, with the LCD off so that it reads back
        {0xFF84, true},  // the second call's pushes cross into I/O (FF7F, FF7E)
    };
    for (const auto& c : cases)
        for (bool interrupts : {false, true}) {
            Machine m(gbx_test_image());
            if (!c.lcd_on) m.write(0xFF40, {0x00});
            if (interrupts) timer_every_128_cycles(m);
            m.sp(c.sp);
            gbx::Result r = m.call(m.address("nested_calls"));
            ASSERT_TRUE(r.ok) << std::hex << c.sp << ": " << r.failure;
            EXPECT_EQ(m.translated()->c, 8) << std::hex << c.sp; // 1 + 2, + 1, + 1 (RST), + 3
            EXPECT_EQ(m.translated()->b, 4) << std::hex << c.sp;
        }
}

// The timer is read on the loop's exact path between the runs (and the
// interrupt lands in them): every sample and the count must agree.
TEST(XlatRuns, TimerSamplesBetweenRuns) {
    for (uint8_t count : {1, 16, 17, 250})
        for (bool interrupts : {false, true}) {
            Machine m(gbx_test_image());
            if (interrupts) timer_every_128_cycles(m);
            m.regs(0, 0, count, 0, 0, 0xC2, 0x00);
            gbx::Result r = m.call(m.address("fill_and_sample"));
            ASSERT_TRUE(r.ok) << int(count) << ": " << r.failure;
            EXPECT_EQ(m.hl(), 0xC200 + count);
            EXPECT_EQ(m.read(uint16_t(0xC200 + count - 1)), uint8_t((count - 1) ^ 0xC2));
            // A sample after every sixteenth byte but the last, and one at the end.
            EXPECT_EQ(m.translated()->de, 0xC600 + (count - 1) / 16);
        }
}

// Branches that go on inside their run (over an XOR, or over an INC before
// a read whose check may fail), and a loop whose run goes round on its own
// until the span runs out, with the reads leaving work RAM part of the way.
TEST(XlatRuns, BranchesThatJoinInsideTheRun) {
    std::vector<uint8_t> ram(256);
    for (size_t i = 0; i < ram.size(); i++) ram[i] = uint8_t(i * 29 + 3);
    for (uint16_t from : {0xC000, 0xDFF0, 0xFF70})
        for (uint8_t count : {1, 40, 255})
            for (bool interrupts : {false, true}) {
                const std::string where = std::to_string(from) + ", " + std::to_string(count);
                // What the bytes read: work RAM, its echo, I/O and high RAM as the machine left them.
                const auto bytes = [&](Machine& m) {
                    std::vector<uint8_t> b;
                    for (unsigned i = 0; i < count; i++) b.push_back(m.read(uint16_t(from + i)));
                    return b;
                };
                {
                    Machine m(gbx_test_image());
                    if (interrupts) timer_every_128_cycles(m);
                    m.write(0xC000, ram);
                    m.write(0xDF00, ram);
                    m.regs(0, count, 0, 0, 0, uint8_t(from >> 8), uint8_t(from));
                    const bool io = from >= 0xFF00;
                    const std::vector<uint8_t> in = io ? std::vector<uint8_t>{} : bytes(m);
                    gbx::Result r = m.call(m.address("crc_bits"));
                    ASSERT_TRUE(r.ok) << "crc_bits " << where << ": " << r.failure;
                    EXPECT_EQ(m.hl(), uint16_t(from + count)) << where;
                    if (!io) {
                        uint8_t crc = 0xFF;
                        for (uint8_t v : in) {
                            crc ^= v;
                            for (int i = 0; i < 8; i++) crc = uint8_t(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
                        }
                        EXPECT_EQ(m.translated()->a, crc) << where;
                    }
                }
                {
                    Machine m(gbx_test_image());
                    if (interrupts) timer_every_128_cycles(m);
                    m.write(0xC000, ram);
                    m.write(0xDF00, ram);
                    m.regs(0, count, 0xA5, 0, 0, uint8_t(from >> 8), uint8_t(from));
                    const bool io = from >= 0xFF00;
                    const std::vector<uint8_t> in = io ? std::vector<uint8_t>{} : bytes(m);
                    gbx::Result r = m.call(m.address("join_then_read"));
                    ASSERT_TRUE(r.ok) << "join_then_read " << where << ": " << r.failure;
                    EXPECT_EQ(m.hl(), uint16_t(from + count)) << where;
                    if (!io) {
                        uint8_t d = 0, c = 0xA5;
                        for (uint8_t v : in) {
                            d = uint8_t(d + (c & 1));
                            c >>= 1;
                            d = uint8_t(d + v);
                        }
                        EXPECT_EQ(m.translated()->d, d) << where;
                    }
                }
            }
}

// A run that only reads a register (A, by CP) still starts from its value.
TEST(XlatRuns, ARunThatOnlyReadsARegister) {
    for (uint8_t a : {1, 9, 0}) {
        Machine m(gbx_test_image());
        m.regs(a, 0, 0x77, 0, 0, 0, 0);
        gbx::Result r = m.call(m.address("count_to_a"));
        ASSERT_TRUE(r.ok) << int(a) << ": " << r.failure;
        EXPECT_EQ(m.translated()->c, a);
        // LD C,n and RET, and 20 cycles a pass (the last branch not taken).
        EXPECT_EQ(r.cycles, 8u + 20u * (a ? a : 256) - 4u + 16u) << int(a);
    }
}

} // namespace

// INC HL and DEC HL for about 50 lines with HL in and next to FE00-FEFF: on
// the DMG the exact code corrupts OAM while the LCD scans it.
TEST(XlatRuns, PairStepsIntoTheOamRange) {
    for (uint32_t model : {0u, 1u})
        for (uint16_t hl : {0xC010, 0xFDFF, 0xFE10}) {
            Machine m(gbx_test_image(), model);
            m.set([](GBContext* x) {
                for (int i = 0; i < 160; i++) x->oam[i] = uint8_t(i * 37 + 5);
            });
            m.regs(0, 0, 3, 0, 0, uint8_t(hl >> 8), uint8_t(hl));
            gbx::Result r = m.call(m.address("walk_hl"));
            ASSERT_TRUE(r.ok) << "model " << model << ", " << std::hex << hl << ": " << r.failure;
            EXPECT_EQ(m.hl(), hl);
            EXPECT_EQ(m.translated()->e, 0);
        }
}
