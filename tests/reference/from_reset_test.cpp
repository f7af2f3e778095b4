// The game image as the program runs it: from the post-boot reset, with the
// buttons pressed now and then, translated code against the interpreter in
// the differential runner, the whole machine compared after every step.
//
// The reference image runs as far as its listings reach, and no ROM code
// that the manifests translate may fall back. An image that differs from the
// reference listings inside their routines, as a user's ROM does wherever a
// listing is a reconstruction, is translated with the same manifests: some
// of their entries then lie inside instructions and some return points after
// no call, and the run must still match the interpreter step for step.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/differential.h"
#include "quenvale_game.h"
#include "runtime/switches.h"
#include "tests/game_fixture/game_fixture.h"
#include "variant_game.h"

namespace {

constexpr uint64_t kFrames = 12;
constexpr uint64_t kStepGuard = 3'000'000; // the LCD may be off: frames are not sure to come
constexpr const char* kButtons = "F1:A:2,F3:S:2,F5:U:3,F7:BR:2,F9:T:2";

std::vector<uint8_t> read_rom(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

struct Outcome {
    bool ok = false;
    GBDiffResult result{};
    std::string err;
    std::vector<GBFallbackSite> rom_fallbacks; // of the translated machine
    uint64_t interpreted = 0;                  // instructions the translated machine left to the interpreter
};

Outcome run_from_reset(const gbx::Image& image) {
    Outcome run;
    zorv_dispatch_fallback_tracking_enabled = 1;
    GBContext* translated = gbx::make_context(image, 1, true);
    GBContext* interpreted = gbx::make_context(image, 1, false);
    if (!translated || !interpreted) return run;
    GBDiffOptions options{};
    options.step_limit = kStepGuard;
    options.frame_limit = kFrames;
    options.compare_memory = true;
    options.input_script = kButtons;
    testing::internal::CaptureStderr();
    run.ok = gb_run_differential(translated, interpreted, &options, &run.result);
    run.err = testing::internal::GetCapturedStderr();
    for (uint16_t i = 0; i < translated->fallback_site_count; i++)
        if (translated->fallback_sites[i].address < 0x8000) run.rom_fallbacks.push_back(translated->fallback_sites[i]);
    run.interpreted = translated->interpreter_instructions;
    gb_context_destroy(translated);
    gb_context_destroy(interpreted);
    return run;
}

std::string sites(const std::vector<GBFallbackSite>& list) {
    std::string s;
    char b[32];
    for (const GBFallbackSite& f : list) {
        std::snprintf(b, sizeof b, " %02X:%04X", f.bank, f.address);
        s += b;
    }
    return s;
}

TEST(ReferenceImage, FromResetMatchesTheInterpreter) {
    const std::vector<uint8_t> rom = read_rom(QUENVALE_REFERENCE_IMAGE);
    ASSERT_FALSE(rom.empty());
    Outcome run = run_from_reset({&Quenvale__USA__dispatch_table, rom.data(), rom.size()});
    ASSERT_TRUE(run.ok) << run.result.message << "\n" << run.err;
    EXPECT_TRUE(run.rom_fallbacks.empty()) << "translated ROM code fell back at" << sites(run.rom_fallbacks);
    EXPECT_EQ(run.interpreted, 0u);
}

TEST(VariantImage, TheSameManifestsNeverMakeARunDiffer) {
    const std::vector<uint8_t> reference = read_rom(QUENVALE_REFERENCE_IMAGE);
    ASSERT_EQ(variant_source_image_size, reference.size());
    ASSERT_NE(std::memcmp(variant_source_image, reference.data(), reference.size()), 0);
    Outcome run = run_from_reset({&variant_dispatch_table, variant_source_image, variant_source_image_size});
    ASSERT_TRUE(run.ok) << run.result.message << "\n" << run.err;
    EXPECT_NE(run.err.find("[DIFF] Matched"), std::string::npos) << run.err;
    // Most of it still runs translated.
    EXPECT_LT(run.interpreted, run.result.steps / 2) << run.result.steps << " steps";
}

} // namespace
