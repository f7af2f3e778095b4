// Translated control flow against the interpreter through the game fixture:
// bound and unbound banked calls, the restart jump table, inner addresses,
// return points, entries left to the interpreter, interrupts in the middle
// of a routine, and the fallback reasons of the page dispatchers. The
// generated code of this test is built at -O0, where g++ makes no tail
// calls, and the long transfer chains run on a small native stack.
#include <gtest/gtest.h>
#include <pthread.h>

#include "dispatch_image.h"
#include "runtime/bus.h"
#include "runtime/dispatch.h"
#include "runtime/switches.h"

namespace {

using gbx::Machine;

TEST(XlatDispatch, BoundAndUnboundBankedCalls) {
    Machine m(gbx_test_image());
    m.map_rom_bank(2);
    gbx::Result r = m.call(0x0200);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.translated()->b, 2);
    EXPECT_EQ(m.translated()->c, 2);
}

// One listing assembled into banks 4-6: the copy of the mapped bank runs
// translated, its call kept in that bank; bank 7's copy has no translation.
TEST(XlatDispatch, OneListingTranslatedInEachOfItsBanks) {
    for (uint16_t bank = 4; bank <= 7; bank++) {
        Machine m(gbx_test_image());
        m.map_rom_bank(bank);
        if (bank == 7) m.allow_fallback(7, 0x6000, 0x6009);
        gbx::Result r = m.call(0x0D00);
        ASSERT_TRUE(r.ok) << "bank " << bank << ": " << r.failure;
        EXPECT_EQ(m.translated()->b, 0x10 + bank) << "bank " << bank;
        EXPECT_EQ(r.fallbacks.empty(), bank != 7) << "bank " << bank;
    }
}

// ROM code that starts an OAM DMA from ROM runs on as the CPU fetches it:
// the conflict's bytes (0xFF, a restart to 0038, over and over until the
// transfer ends) instead of its own instructions, translated as interpreted.
TEST(XlatDispatch, RomCodeDuringOamDmaFetchesTheConflict) {
    Machine m(gbx_test_image());
    m.sp(0xDFF0);
    gbx::Result r = m.call(0x0E00);
    ASSERT_TRUE(r.ok) << r.failure;
    // One increment falls in the start delay; the conflict takes the rest.
    EXPECT_EQ(m.read(0xC102), 2);
}

// Banked code that maps another bank goes on in that bank's code.
TEST(XlatDispatch, StoreToTheMapperFromBankedCode) {
    const struct {
        uint16_t entry;
        uint8_t b;
    } cases[] = {
        {0x4100, 0x22}, // LD (nn),A
        {0x4200, 0x22}, // LD (HL),A
        {0x4300, 0x22}, // LD (HL+),A
        {0x4400, 0x22}, // LD (BC),A
        {0x4500, 0x33}, // LD (HL),A to work RAM: no bank change
    };
    for (const auto& c : cases) {
        Machine m(gbx_test_image());
        m.map_rom_bank(1);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << std::hex << c.entry << ": " << r.failure;
        EXPECT_EQ(m.translated()->b, c.b) << std::hex << c.entry;
    }
}

TEST(XlatDispatch, RestartTableInnerAddressAndPushedReturn) {
    struct Case {
        uint16_t entry;
        uint8_t a, b;
    } cases[] = {
        {0x0A00, 0x11, 0x11}, // RST 00 with A = 1: .one, reached only through the table
        {0x0B00, 0x00, 0x00}, // JP HL into the operand byte: XOR A
        {0x0C00, 0x0C, 0x42}, // RET into an address that only the pushed word names
    };
    for (const Case& c : cases) {
        Machine m(gbx_test_image());
        m.regs(0x99, 0x00, 0, 0, 0, 0, 0);
        gbx::Result r = m.call(c.entry);
        ASSERT_TRUE(r.ok) << std::hex << c.entry << ": " << r.failure;
        EXPECT_EQ(m.translated()->b, c.b) << std::hex << c.entry;
    }
}

TEST(XlatDispatch, TablesInWorkRamAndInABank) {
    Machine ram(gbx_test_image());
    ram.write(0xC400, {10, 20, 30, 40});
    ram.regs(0, 4, 0, 0, 0, 0xC4, 0x00);
    ASSERT_TRUE(ram.call(0x0800).ok);
    EXPECT_EQ(ram.translated()->a, 100);

    Machine rom(gbx_test_image());
    rom.map_rom_bank(1);
    rom.regs(0, 8, 0, 0, 0, 0x50, 0x00);
    gbx::Result r = rom.call(0x0800);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(rom.translated()->a, 36);
}

TEST(XlatDispatch, EntryLeftToTheInterpreter) {
    Machine m(gbx_test_image());
    gbx::Result r = m.call(0x0300);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.failure.find("00:0300 (reason 1)"), std::string::npos) << r.failure;

    Machine allowed(gbx_test_image());
    allowed.allow_fallback(0, 0x0300, 0x0302);
    r = allowed.call(0x0300);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(allowed.translated()->a, 0x77);
    ASSERT_EQ(r.fallbacks.size(), 2u) << "LD A,n and RET, stepped one by one";
    EXPECT_EQ(r.fallbacks[0].address, 0x0300);
}

// The timer interrupts the loop anywhere; every resume lands on its label.
TEST(XlatDispatch, InterruptsResumeTheRoutine) {
    Machine m(gbx_test_image());
    m.write(0xFF06, {0xF8});       // TMA
    m.write(0xFF05, {0xF8});       // TIMA
    m.write(0xFF07, {0x05});       // 262144 Hz
    m.write(0xFFFF, {0x04});       // timer only
    m.write(0xC500, {0});
    m.set([](GBContext* x) {
        x->ime = 1;
        x->bc = 300;
        x->d = 0;
    });
    gbx::Result r = m.call(0x0900);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.translated()->d, uint8_t(300));
    EXPECT_GT(m.read(0xC500), 20);
}

// Long chains of transfers between bodies and deep call chains run in a
// thread whose native stack holds only a few dozen frames of this code.
struct StackRun {
    uint16_t entry;
    uint16_t bc;
    uint8_t e;
    gbx::Result result;
};

void* run_on_small_stack(void* arg) {
    auto* run = static_cast<StackRun*>(arg);
    Machine m(gbx_test_image());
    m.write(0xFF40, {0x00}); // LCD off: no frame ends to bring the code back early
    m.set([&](GBContext* x) {
        x->bc = run->bc;
        x->e = run->e;
        x->sp = 0xDFF0;
    });
    run->result = m.call(run->entry, 5'000'000);
    return nullptr;
}

TEST(XlatDispatch, NativeStackStaysFlat) {
    for (StackRun run : {StackRun{0x0400, 0x6000, 0, {}}, StackRun{0x0600, 0, 200, {}}}) {
        pthread_attr_t attr;
        pthread_attr_init(&attr);
        pthread_attr_setstacksize(&attr, 128 * 1024);
        pthread_t thread;
        ASSERT_EQ(pthread_create(&thread, &attr, run_on_small_stack, &run), 0);
        pthread_join(thread, nullptr);
        pthread_attr_destroy(&attr);
        EXPECT_TRUE(run.result.ok) << std::hex << run.entry << ": " << run.result.failure;
    }
}

// The reason and the bank variants the page dispatchers give the fallback.
TEST(XlatDispatch, FallbackReasonsAndVariants) {
    struct Case {
        const char* what;
        uint16_t pc, bank;
        uint32_t reason;
        uint16_t variants;
    } cases[] = {
        {"bank 3 at 4000: banks 1 and 2 have it", 0x4000, 3, GB_FALLBACK_BANK_NOT_COMPILED, 2},
        {"bank 7 at 6000: banks 4 to 6 have the shared block", 0x6000, 7, GB_FALLBACK_BANK_NOT_COMPILED, 3},
        {"bank 1 at 4001: inside an instruction", 0x4001, 1, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0},
        {"an entry left to the interpreter", 0x0300, 0, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0},
        {"the operand of a call", 0x0201, 0, GB_FALLBACK_ADDRESS_NOT_COMPILED, 0},
        {"cartridge RAM", 0xA000, 0, GB_FALLBACK_PAGE_NOT_COMPILED, 0},
        {"high RAM", 0xFF90, 0, GB_FALLBACK_WRITABLE_HRAM, 0},
    };
    zorv_dispatch_fallback_tracking_enabled = 1;
    for (const Case& c : cases) {
        GBContext* x = gbx::make_context(gbx_test_image(), 1, true);
        if (c.bank) gb_write8(x, 0x2000, uint8_t(c.bank));
        gb_write8(x, 0x0000, 0x0A); // cartridge RAM on
        for (uint16_t a = 0xFF80; a < 0xFFFF; a++) gb_write8(x, a, 0x01); // LD BC,nn: no executor takes it
        gb_write8(x, 0xA000, 0x00);
        x->single_step = 1;
        gb_dispatch(x, c.pc);
        ASSERT_EQ(x->fallback_site_count, 1u) << c.what;
        EXPECT_EQ(x->fallback_sites[0].reason, c.reason) << c.what;
        EXPECT_EQ(x->fallback_sites[0].bank, c.bank) << c.what;
        EXPECT_EQ(x->fallback_sites[0].compiled_bank_variants, c.variants) << c.what;
        gb_context_destroy(x);
    }
}

} // namespace
