// The reference image as the program runs it: from the post-boot reset
// through the cartridge entry and the start-up into the boot initialisation
// in bank 3, translated code against the interpreter in the differential
// runner, without one fallback.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "app/differential.h"
#include "quenvale_game.h"
#include "runtime/bus.h"
#include "runtime/switches.h"
#include "tests/game_fixture/game_fixture.h"

namespace {

std::vector<uint8_t> read_rom(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

TEST(KernelReferenceBoot, StartUpMatchesTheInterpreter) {
    const std::vector<uint8_t> rom = read_rom(QUENVALE_REFERENCE_IMAGE);
    ASSERT_FALSE(rom.empty());
    gbx::Image image{&Quenvale__USA__dispatch_table, rom.data(), rom.size()};
    zorv_dispatch_fallback_tracking_enabled = 1;
    GBContext* translated = gbx::make_context(image, 1, true);
    GBContext* interpreted = gbx::make_context(image, 1, false);
    ASSERT_TRUE(translated && interpreted);
    const uint8_t a = translated->a, b = translated->b;

    // The stretch from 0100 to the jump into bank 3 is 17 instructions; the
    // rest of the steps are the parked CPU of the boot initialisation.
    GBDiffOptions options{};
    options.step_limit = 200;
    options.fail_on_fallback = true;
    options.compare_memory = true;
    GBDiffResult result{};
    testing::internal::CaptureStderr();
    bool ok = gb_run_differential(translated, interpreted, &options, &result);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(ok) << result.message << "\n" << err;
    EXPECT_EQ(result.steps, 200u);
    EXPECT_EQ(translated->fallback_site_count, 0u);
    for (GBContext* x : {translated, interpreted}) {
        EXPECT_EQ(x->rom_bank, 3);
        EXPECT_EQ(gb_read8(x, 0xFF97), 3);
        EXPECT_EQ(x->sp, 0xC110);
        EXPECT_EQ(gb_read8(x, 0xFF94), 0x37);
        EXPECT_EQ(gb_read8(x, 0xFF95), 0x0D);
        EXPECT_EQ(gb_read8(x, 0xFF96), a != 0x11 ? 0x00 : (b & 1) ? 0xFF : 0x01);
        EXPECT_TRUE(x->halted);
        EXPECT_EQ(x->pc, 0x4002);
    }
    gb_context_destroy(translated);
    gb_context_destroy(interpreted);
}

} // namespace
