// The reference image as the program runs it: from the post-boot reset
// through the cartridge entry and the start-up into the boot initialisation
// of bank 3 and on to the thread scheduler, translated code against the
// interpreter in the differential runner. The three routines of other banks
// that the boot calls are not in the reference image: a bare return stands
// in for each, and the interpreter runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <utility>
#include <vector>

#include "app/differential.h"
#include "quenvale_game.h"
#include "runtime/bus.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

std::vector<uint8_t> read_rom(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// The sound driver's start, the colour correction tables and the screen for
// hardware without colour: where no listing holds them yet, a RET.
const std::vector<std::pair<uint16_t, uint16_t>> kOutside = {{0x39, 0x4000}, {0x3F, 0x4000}, {0x02, 0x4000}};

constexpr uint8_t kMarker = 0x5A;

// Marks where the boot must not clear: the last byte of WRAM bank 1, WRAM
// bank 2, the stacks below the thread table, HRAM past the game's variables.
void mark(GBContext* x) {
    gb_write8(x, 0xDFFF, kMarker);
    gb_write8(x, 0xFF70, 2);
    gb_write8(x, 0xD123, kMarker);
    gb_write8(x, 0xFF70, 0);
    gb_write8(x, 0xC2BF, kMarker);
    gb_write8(x, 0xFFBE, kMarker);
    gb_write8(x, 0xD000, kMarker); // cleared
    gb_write8(x, 0xFF98, kMarker); // cleared
}

TEST(KernelReferenceBoot, BootRunsToTheSchedulerAsTheInterpreterDoes) {
    std::vector<uint8_t> rom = read_rom(QUENVALE_REFERENCE_IMAGE);
    ASSERT_FALSE(rom.empty());
    std::set<std::pair<uint16_t, uint16_t>> patched;
    for (auto [bank, address] : kOutside) {
        uint8_t& b = rom[size_t(bank) * 0x4000 + (address & 0x3FFF)];
        if (b == 0xFF) {
            b = 0xC9;
            patched.insert({bank, address});
        }
    }
    gbx::Image image{&Quenvale__USA__dispatch_table, rom.data(), rom.size()};
    zorv_dispatch_fallback_tracking_enabled = 1;
    GBContext* translated = gbx::make_context(image, 1, true);
    GBContext* interpreted = gbx::make_context(image, 1, false);
    GBContext* probe = gbx::make_context(image, 1, true);
    ASSERT_TRUE(translated && interpreted && probe);
    const uint8_t a = translated->a, b = translated->b;
    for (GBContext* x : {translated, interpreted, probe}) mark(x);

    // The steps to the scheduler's entry, as the runner takes them.
    uint64_t steps = 0;
    while (probe->pc != 0x08FE && steps < 2'000'000) {
        gb_debug_step(probe, 0);
        steps++;
    }
    ASSERT_EQ(probe->pc, 0x08FE);

    GBDiffOptions options{};
    options.step_limit = steps;
    options.compare_memory = true;
    GBDiffResult result{};
    testing::internal::CaptureStderr();
    bool ok = gb_run_differential(translated, interpreted, &options, &result);
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(ok) << result.message << "\n" << err;
    EXPECT_EQ(result.steps, steps);
    std::set<std::pair<uint16_t, uint16_t>> fell_back;
    for (uint16_t i = 0; i < translated->fallback_site_count; i++)
        fell_back.insert({translated->fallback_sites[i].bank, translated->fallback_sites[i].address});
    EXPECT_EQ(fell_back, patched) << "only the RETs put in run in the interpreter";

    for (GBContext* x : {translated, interpreted}) {
        EXPECT_EQ(x->pc, 0x08FE);
        EXPECT_EQ(x->rom_bank, 3);
        EXPECT_EQ(gb_read8(x, 0xFF97), 3);
        // Kept from the start-up.
        EXPECT_EQ(gb_read8(x, 0xFF94), 0x37);
        EXPECT_EQ(gb_read8(x, 0xFF95), 0x0D);
        EXPECT_EQ(gb_read8(x, 0xFF96), a != 0x11 ? 0x00 : (b & 1) ? 0xFF : 0x01);
        // Double speed, switched through KEY1 and STOP.
        EXPECT_EQ(gb_read8(x, 0xFF4D) & 0x81, 0x80);
        EXPECT_TRUE(x->cgb_double_speed);
        // The interrupts and the LCD as the boot leaves them.
        EXPECT_TRUE(x->ime);
        EXPECT_EQ(x->io[0x80], 0x0F) << "IE";
        EXPECT_EQ(gb_read8(x, 0xFF45), 0xC7) << "LYC";
        EXPECT_EQ(gb_read8(x, 0xFF41) & 0x78, 0x40) << "STAT: only the LY = LYC source";
        EXPECT_EQ(gb_read8(x, 0xFF40) & 0x80, 0x00) << "LCD off";
        EXPECT_EQ(gb_read8(x, 0xFF47), 0xE4);
        EXPECT_EQ(gb_read8(x, 0xFF48), 0xE4);
        EXPECT_EQ(gb_read8(x, 0xFF49), 0x6C);
        // The OAM DMA routine in HRAM.
        const uint8_t routine[] = {0x3E, 0xCB, 0xE0, 0x46, 0x3E, 0x28, 0x3D, 0x20, 0xFD, 0xC9};
        for (int i = 0; i < 10; i++) EXPECT_EQ(gb_read8(x, uint16_t(0xFF80 + i)), routine[i]) << i;
        // HRAM FF98-FFBD clear but for the sound queue indices; the rest kept.
        for (uint16_t p = 0xFF98; p <= 0xFFBD; p++)
            EXPECT_EQ(gb_read8(x, p), p == 0xFFB2 || p == 0xFFB3 ? 0xA0 : 0x00) << std::hex << p;
        EXPECT_EQ(gb_read8(x, 0xFFBE), kMarker);
        // WRAM C2C0-DFFE clear (the hidden shadow OAM aside), DFFF and the
        // other banks kept.
        for (uint32_t p = 0xC2C0; p <= 0xDFFE; p++) {
            const bool oam_y = p >= 0xCB00 && p < 0xCBA0 && p % 4 == 0;
            ASSERT_EQ(gb_read8(x, uint16_t(p)), oam_y ? 0xE0 : 0) << std::hex << p;
        }
        EXPECT_EQ(gb_read8(x, 0xDFFF), kMarker);
        EXPECT_EQ(gb_read8(x, 0xC2BF), kMarker);
        EXPECT_EQ(x->wram[2 * 0x1000 + 0x123], kMarker);
        EXPECT_EQ(x->wram_bank, 1) << "SVBK 0 or 1";
    }
    gb_context_destroy(translated);
    gb_context_destroy(interpreted);
    gb_context_destroy(probe);
}

} // namespace
