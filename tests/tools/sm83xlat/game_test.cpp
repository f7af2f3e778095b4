// The game library as the program links it: the OAM DMA routine of page FF
// against the interpreter, the cartridge entry from reset, and the guard that
// keeps translations to the one image they were made from.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "quenvale_game.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/dispatch.h"
#include "runtime/interpreter.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "tests/game/fixture/compare_written.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

std::vector<uint8_t> read_rom(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

const std::vector<uint8_t>& reference() {
    static const std::vector<uint8_t> rom = read_rom(QUENVALE_REFERENCE_IMAGE);
    return rom;
}

gbx::Image reference_image() { return {&Quenvale__USA__dispatch_table, reference().data(), reference().size()}; }

constexpr uint16_t kReturn = 0x0150;

// The canonical routine in HRAM, a shadow OAM page to copy and a return address.
void prepare_hram(GBContext* x) {
    for (unsigned i = 0; i < sizeof GB_CANONICAL_OAM_DMA_ROUTINE; i++)
        gb_write8(x, uint16_t(0xFF80 + i), GB_CANONICAL_OAM_DMA_ROUTINE[i]);
    for (unsigned i = 0; i < 0xA0; i++) gb_write8(x, uint16_t(0xCB00 + i), uint8_t(0x40 + i));
    x->sp = 0xDFF0;
    gb_write8(x, 0xDFEE, uint8_t(kReturn));
    gb_write8(x, 0xDFEF, uint8_t(kReturn >> 8));
    x->sp = 0xDFEE;
    x->pc = 0xFF80;
}

// The dispatcher and the interpreter leave this routine to the HRAM
// executors, which run its wait loop in one step, so page FF is called
// directly: whole, resumed after every instruction, and against the
// interpreter's result.
TEST(XlatGame, OamDmaRoutineMatchesTheInterpreter) {
    ASSERT_FALSE(reference().empty());
    zorv_dispatch_fallback_tracking_enabled = 1;
    for (uint32_t model : {0u, 1u}) {
        GBContext* whole = gbx::make_context(reference_image(), model, true);
        GBContext* stepped = gbx::make_context(reference_image(), model, true);
        GBContext* interpreted = gbx::make_context(reference_image(), model, false);
        for (GBContext* x : {whole, stepped, interpreted}) prepare_hram(x);
        stepped->single_step = 1;
        int steps = 0;
        for (; stepped->pc != kReturn && steps < 100; steps++) {
            stepped->stopped = 0;
            Quenvale__USA__dispatch_ff(stepped, stepped->pc, 0);
        }
        EXPECT_EQ(steps, 84) << "LD, LDH, LD, 40 DEC, 40 JR and RET";
        for (int runs = 0; whole->pc != kReturn && runs < 10; runs++) {
            whole->stopped = 0;
            Quenvale__USA__dispatch_ff(whole, whole->pc, 0);
        }
        // One executor or instruction at a time: a session would run on past the RET.
        interpreted->single_step = 1;
        for (int runs = 0; interpreted->pc != kReturn && runs < 100; runs++) {
            interpreted->stopped = 0;
            gb_interpret(interpreted, interpreted->pc);
        }
        stepped->single_step = interpreted->single_step = 0;
        for (GBContext* x : {whole, stepped, interpreted}) gbx::settle(x);
        EXPECT_EQ(gbx::compare_machines(whole, stepped), "") << "model " << model;
        EXPECT_EQ(gbx::compare_machines(whole, interpreted), "") << "model " << model;
        EXPECT_EQ(whole->fallback_site_count + stepped->fallback_site_count, 0u);
        // By the RET the transfer has copied the shadow page.
        EXPECT_EQ(whole->oam[0], 0x40);
        EXPECT_EQ(whole->oam[0x9F], 0xDF);
        for (GBContext* x : {whole, stepped, interpreted}) gb_context_destroy(x);
    }
}

// A game test's steps read the tracked memories only where a machine wrote:
// whatever either side writes after the clearing, the answer and its report
// are the whole comparison's.
TEST(XlatGame, WrittenComparisonReportsWhatTheWholeOneDoes) {
    struct Write {
        bool first; // the machine that writes
        uint16_t address;
        uint8_t value;
    };
    struct Case {
        const char* name;
        uint32_t model;
        uint8_t svbk, vbk;
        std::vector<Write> writes;
        bool differ;
    };
    const Case cases[] = {
        {"work RAM bank 0", 1, 1, 0, {{true, 0xC123, 0x11}}, true},
        {"work RAM bank 5", 1, 5, 0, {{false, 0xD456, 0x22}}, true},
        {"echo of bank 3", 1, 3, 0, {{true, 0xFABC, 0x33}}, true},
        {"VRAM bank 1", 1, 1, 1, {{false, 0x9ABC, 0x44}}, true},
        {"cartridge RAM", 1, 1, 0, {{true, 0xA010, 0x55}}, true},
        {"each side elsewhere", 1, 2, 0, {{true, 0xDFF0, 0x66}, {false, 0xC010, 0x77}}, true},
        {"a write that changes nothing, and a far one", 1, 7, 1,
         {{true, 0x8000, 0x00}, {false, 0x9FFF, 0x88}}, true},
        {"the same on both", 1, 4, 1, {{true, 0xD800, 0x99}, {false, 0xD800, 0x99}}, false},
        {"DMG work RAM", 0, 0, 0, {{false, 0xDF00, 0xAA}}, true},
        {"DMG VRAM", 0, 0, 0, {{true, 0x97FF, 0xBB}}, true},
    };
    for (const Case& c : cases) {
        GBContext* m[2] = {gbx::make_context(reference_image(), c.model, false),
                           gbx::make_context(reference_image(), c.model, false)};
        for (GBContext* x : m) {
            gb_write8(x, 0xFF40, 0x00); // the LCD off: VRAM always open
            gb_write8(x, 0x0000, 0x0A); // cartridge RAM on
            if (c.model == 1) gb_write8(x, 0xFF70, c.svbk), gb_write8(x, 0xFF4F, c.vbk);
            gbx::settle(x);
        }
        ASSERT_EQ(gbx::compare_machines(m[0], m[1]), "") << c.name;
        for (GBContext* x : m) {
            x->write_spans_on = 1;
            zorv_clear_write_spans(x);
        }
        for (const Write& w : c.writes) gb_write8(m[w.first ? 0 : 1], w.address, w.value);
        for (GBContext* x : m) gbx::settle(x);
        const std::string whole = gbx::compare_machines(m[0], m[1]);
        EXPECT_EQ(!whole.empty(), c.differ) << c.name << ": " << whole;
        EXPECT_EQ(gbx::compare_machines_written(m[0], m[1]), whole) << c.name;
        for (GBContext* x : m) gb_context_destroy(x);
    }
}

// FF81 and FF83, operand bytes of the routine, have no bank-0 translation.
TEST(XlatGame, OperandBytesOfTheOamDmaRoutineFallBack) {
    zorv_dispatch_fallback_tracking_enabled = 1;
    for (uint16_t pc : {0xFF81, 0xFF83}) {
        GBContext* x = gbx::make_context(reference_image(), 1, true);
        prepare_hram(x);
        x->single_step = 1;
        gb_dispatch(x, pc);
        ASSERT_EQ(x->fallback_site_count, 1u);
        EXPECT_EQ(x->fallback_sites[0].address, pc);
        EXPECT_EQ(x->fallback_sites[0].reason, GB_FALLBACK_ADDRESS_NOT_COMPILED);
        gb_context_destroy(x);
    }
}

// From the post-boot reset through the start-up and the boot initialisation
// to the sound driver's start in bank 0x39 without one fallback, step by step
// through the dispatcher; then a second at full speed, the driver's start-up
// and ticks included, still without one.
TEST(XlatGame, CartridgeEntryRunsTranslated) {
    zorv_dispatch_fallback_tracking_enabled = 1;
    GBContext* x = gbx::make_context(reference_image(), 1, false);
    ASSERT_TRUE(Quenvale__USA__attach_translation(x));
    auto at_end_of_code = [&] { return x->pc == 0x4000 && x->rom_bank == 0x39; };
    for (uint32_t steps = 0; steps < 3'000'000 && !at_end_of_code(); steps++) gb_debug_step(x, 0);
    EXPECT_TRUE(at_end_of_code()) << std::hex << x->rom_bank << ":" << x->pc;
    EXPECT_EQ(x->fallback_site_count, 0u);
    EXPECT_EQ(x->interpreter_entries, 0u);
    // The boot's work by then: double speed, the OAM DMA routine in HRAM.
    EXPECT_TRUE(x->cgb_double_speed);
    for (unsigned i = 0; i < sizeof GB_CANONICAL_OAM_DMA_ROUTINE; i++)
        EXPECT_EQ(gb_read8(x, uint16_t(0xFF80 + i)), GB_CANONICAL_OAM_DMA_ROUTINE[i]) << i;
    gb_context_destroy(x);

    x = gbx::make_context(reference_image(), 1, false);
    ASSERT_TRUE(Quenvale__USA__attach_translation(x));
    for (int frame = 0; frame < 60; frame++) {
        gb_run_cycles(x, 70224);
        gb_reset_frame(x);
    }
    EXPECT_EQ(x->fallback_site_count, 0u);
    EXPECT_EQ(x->interpreter_entries, 0u);
    // The driver's start-up ran: its far read stands copied at C000.
    for (uint16_t i = 0; i < 20; i++) EXPECT_EQ(gb_read8(x, uint16_t(0xC000 + i)), reference()[0x39 * 0x4000 + 0x004B + i]) << i;
    gb_context_destroy(x);
}

TEST(XlatGame, TranslationsRunOnlyOnTheirOwnImage) {
    std::vector<uint8_t> other = read_rom(QUENVALE_TESTROM_DIR "/blargg/cpu_instrs/individual/01-special.gb");
    std::vector<uint8_t> patched = reference();
    patched[0x3000] ^= 1; // same size, one byte off
    struct Case {
        const char* what;
        const std::vector<uint8_t>* rom;
        bool attached;
    } cases[] = {{"the reference image", &reference(), true},
                 {"another game", &other, false},
                 {"the image with one byte changed", &patched, false}};
    for (const Case& c : cases) {
        GBContext* x = gbx::make_context({nullptr, c.rom->data(), c.rom->size()}, 1, false);
        x->dispatch = &Quenvale__USA__dispatch_table; // left from an earlier ROM
        testing::internal::CaptureStderr();
        bool attached = Quenvale__USA__attach_translation(x);
        Quenvale__USA__note_embedded_image(x);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(attached, c.attached) << c.what;
        EXPECT_EQ(x->dispatch, c.attached ? &Quenvale__USA__dispatch_table : nullptr) << c.what;
        EXPECT_EQ(err.find("it runs in the interpreter") != std::string::npos, !c.attached) << c.what << ": " << err;
        EXPECT_EQ(err.find("holds no game data") != std::string::npos, c.attached) << c.what << ": " << err;
        gb_context_destroy(x);
    }
}

} // namespace
