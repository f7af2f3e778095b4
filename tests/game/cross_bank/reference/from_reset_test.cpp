// The game image as the program runs it: from the post-boot reset, with the
// buttons pressed now and then, translated code against the interpreter in
// the differential runner, the whole machine compared after every step.
//
// The reference image runs as far as its listings reach (up to the first
// ROM byte that no listing placed, the fill, which the game never runs), and
// no ROM code that the manifests translate may fall back. An image that differs from the
// reference listings inside their routines, as a user's ROM does wherever a
// listing is a reconstruction, is translated with the same manifests: some
// of their entries then lie inside instructions and some return points after
// no call, and the run must still match the interpreter step for step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/differential.h"
#include "quenvale_game.h"
#include "runtime/bus.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "tests/game/fixture/game_fixture.h"
#include "tests/runtime/write_watch.h"
#include "variant_game.h"

namespace {

constexpr uint64_t kFrames = 12;
constexpr uint64_t kStepGuard = 3'000'000; // the LCD may be off: frames are not sure to come
constexpr uint64_t kWatchedSteps = 200'000;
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

// The steps from reset, as the runner takes them on the translated side,
// until the CPU is about to run a ROM byte no listing placed: where the code
// of the image ends. 0 when the frames come first.
uint64_t steps_to_end_of_code(const gbx::Image& image) {
    GBContext* ctx = gbx::make_context(image, 1, true);
    if (!ctx) return 0;
    auto script = std::make_unique<GBDiffInputScript>();
    char message[GB_DIFF_MESSAGE_SIZE] = "";
    gb_diff_read_input_script(kButtons, script.get(), message);
    uint8_t joypad[2] = {0xFF, 0xFF};
    ctx->joypad_source = joypad;
    uint64_t end = 0, frames = 0;
    for (uint64_t n = 0; n < kStepGuard; n++) {
        gb_diff_apply_input_state(script.get(), ctx, joypad);
        if (ctx->pc < 0x8000 && gb_read8(ctx, ctx->pc) == 0xFF) {
            end = n;
            break;
        }
        gb_debug_step(ctx, 0);
        if (ctx->frame_done) {
            gb_reset_frame(ctx);
            script->frame++;
            if (++frames >= kFrames) break;
        }
    }
    ctx->joypad_source = nullptr;
    gb_context_destroy(ctx);
    return end;
}

// Both machines from reset for `frames` frames under `input`; with
// `to_end_of_code`, only until the code of the image ends.
Outcome run_from_reset(const gbx::Image& image, uint64_t frames = kFrames, const char* input = kButtons,
                       bool to_end_of_code = true) {
    Outcome run;
    const uint64_t end = to_end_of_code ? steps_to_end_of_code(image) : 0;
    zorv_dispatch_fallback_tracking_enabled = 1;
    GBContext* translated = gbx::make_context(image, 1, true);
    GBContext* interpreted = gbx::make_context(image, 1, false);
    if (!translated || !interpreted) return run;
    GBDiffOptions options{};
    options.step_limit = end ? end : to_end_of_code ? kStepGuard : UINT64_MAX;
    options.frame_limit = frames;
    options.compare_memory = true;
    options.input_script = input;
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

TEST(ReferenceImage, FromResetEveryWriteLiesInItsSpan) {
    // The translated game writes through paths of its own (the fast stores,
    // pushes and calls of the translations): the differential runner reads
    // only the write spans, so every byte those change must lie in them.
    const std::vector<uint8_t> rom = read_rom(QUENVALE_REFERENCE_IMAGE);
    ASSERT_FALSE(rom.empty());
    const gbx::Image image{&Quenvale__USA__dispatch_table, rom.data(), rom.size()};
    const uint64_t end = steps_to_end_of_code(image);
    GBContext* ctx = gbx::make_context(image, 1, true);
    ASSERT_NE(ctx, nullptr);
    auto script = std::make_unique<GBDiffInputScript>();
    char message[GB_DIFF_MESSAGE_SIZE] = "";
    ASSERT_TRUE(gb_diff_read_input_script(kButtons, script.get(), message)) << message;
    uint8_t joypad[2] = {0xFF, 0xFF};
    ctx->joypad_source = joypad;
    {
        WriteWatch w(ctx);
        uint64_t frames = 0;
        EXPECT_TRUE(w.run(std::min<uint64_t>(end ? end : kStepGuard, kWatchedSteps), 0, [&] {
            if (w.frames != frames) script->frame = frames = w.frames;
            gb_diff_apply_input_state(script.get(), ctx, joypad);
        }));
        EXPECT_GT(w.changed_in("WRAM"), 0u);
    }
    ctx->joypad_source = nullptr;
    gb_context_destroy(ctx);
}

// A long run from reset under a seeded pseudo-random joypad script
// (long_run_input.txt, 2,000 presses over 19,000 frames; the README gives
// the command for all of them): both machines agree after every step, with
// every memory compared, and no ROM code is left to the interpreter.
TEST(ReferenceImage, LongRandomRunMatches) {
    constexpr uint64_t kLongFrames = 2000;
    const std::vector<uint8_t> rom = read_rom(QUENVALE_REFERENCE_IMAGE);
    ASSERT_FALSE(rom.empty());
    std::ifstream in(QUENVALE_LONG_RUN_INPUT);
    const std::string input((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(input.size(), 10000u);
    Outcome run = run_from_reset({&Quenvale__USA__dispatch_table, rom.data(), rom.size()}, kLongFrames, input.c_str(),
                                 false);
    ASSERT_TRUE(run.ok) << run.result.message << "\n" << run.err.substr(run.err.size() > 4000 ? run.err.size() - 4000 : 0);
    EXPECT_NE(run.err.find("[DIFF] Matched"), std::string::npos);
    EXPECT_GE(run.result.frames, kLongFrames);
    EXPECT_TRUE(run.rom_fallbacks.empty()) << "translated ROM code fell back at" << sites(run.rom_fallbacks);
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
