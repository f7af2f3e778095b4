/*
 * Turns the command line into one run of the emulator. Options are parsed first, then copied into
 * global switches and a machine configuration, and these must be complete before a context is
 * created from them. The run is then either differential, with two machines compared on the
 * built-in image, or normal, with one machine and a ROM the user may pick. The differential path
 * destroys its own contexts, while the normal path hands its context to a frame loop that destroys
 * it.
 */
#include "app/launcher.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/differential.h"
#include "app/embedded_rom.h"
#include "app/frame_loop.h"
#include "app/options.h"
#include "app/save_name.h"
#include "app/serial_sink.h"
#include "quenvale_game.h"
#include "platform/audio_stats_log.h"
#include "platform/host.h"
#include "lcd/ppu.h"
#include "platform/persistence.h"
#include "runtime/cartridge.h"
#include "runtime/data_mod.h"
#include "runtime/fallback.h"
#include "runtime/gb_context.h"
#include "runtime/savestate.h"
#include "runtime/switches.h"
#include "runtime/trace.h"
#include "sound/apu.h"

namespace {

constexpr int kWindowScale = 5;
// Offset of the cartridge type byte in the Game Boy ROM header.
constexpr size_t kCartridgeTypeOffset = 0x147;
const char* const kNoImageMessage =
    "No game image is built into this program: pick a ROM file (the file dialog, or QUENVALE_ROM=path)";

// Points both standard streams at one file. An existing file is truncated, and on failure the
// caller ends the program.
bool redirect_log(const char* path) {
    if (!std::freopen(path, "w", stdout)) {
        std::fprintf(stderr, "Failed to open log file '%s' for stdout redirection\n", path);
        return false;
    }
    // Sharing stdout's descriptor gives both streams one file position, so neither overwrites the
    // other's lines. If this fails, stdout already leads to the log file, so the message goes
    // there.
    if (dup2(fileno(stdout), fileno(stderr)) < 0) {
        std::fprintf(stdout, "Failed to open log file '%s' for stderr redirection\n", path);
        std::fflush(stdout);
        return false;
    }
    // Without buffers, lines from the two streams reach the file in the order they were written.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    std::fprintf(stderr, "[LOG] Redirecting runtime output to %s\n", path);
    return true;
}

// Model choice from the built-in cartridge's bytes of the configuration; the
// ROM picked later does not take part.
bool apply_model(GBConfig& config, const char* model) {
    // Sets model and compatibility mode together, so no value from the defaults survives in
    // either. An unknown name leaves the configuration alone and returns false.
    if (!std::strcmp(model, "auto")) {
        config.model = config.cartridge_cgb_supported;
        config.cgb_compatibility_mode = 0;
    } else if (!std::strcmp(model, "dmg")) {
        if (config.cartridge_cgb_only == 1) {
            std::fprintf(stderr, "CGB-only ROMs cannot run with --model dmg\n");
            return false;
        }
        config.model = 0;
        config.cgb_compatibility_mode = 0;
    } else if (!std::strcmp(model, "cgb")) {
        config.model = 1;
        // Compatibility mode is for a cartridge without CGB support on a CGB machine:
        // cartridge_cgb_supported 0 gives 1, any other value gives 0.
        config.cgb_compatibility_mode = config.cartridge_cgb_supported == 0 ? 1 : 0;
    } else {
        std::fprintf(stderr, "Unknown model '%s' (expected auto, dmg, or cgb)\n", model);
        return false;
    }
    return true;
}

// Replaces whatever ROM the context holds. The caller keeps ownership of the buffer and frees it
// after this returns.
void load_picked_rom(GBContext* ctx, uint8_t* rom, uint64_t size) {
    // Another ROM must not load or overwrite the game's battery RAM.
    bool is_game = rom_size != 0 && size == rom_size && std::memcmp(rom, rom_data, size) == 0;
    // The context already carries the game's save id, so a picked copy of the built-in image keeps
    // it. Any other ROM gets an id from its title, set before the load so that the load already
    // sees it.
    if (!is_game) {
        char id[17];
        gb_save_id_from_rom_title(rom, size, id);
        gb_context_set_save_id(ctx, id);
    }
    gb_context_load_rom(ctx, rom, size);
    // A file of 0x147 bytes or fewer has no type byte, and mbc_type then stays as the load left
    // it.
    if (size > kCartridgeTypeOffset) ctx->mbc_type = rom[kCartridgeTypeOffset];
    gb_context_reset(ctx, true);
    Quenvale__USA__attach_translation(ctx);
}

// Both machines go through the same steps in the same order, so that a later difference comes from
// how they execute and not from how they were set up. Returns 0 if the comparison succeeded and 1
// otherwise.
int run_differential(const GBConfig& config, const GBLaunchOptions& o) {
    GBContext* translated = gb_context_create(&config);
    // Only the translated machine writes the trace files: a second context
    // would open the same names, truncating and overwriting the first's lines.
    char* entry_trace = zorv_trace_filename;
    char* lcd_trace = zorv_ppu_trace_filename;
    zorv_trace_filename = nullptr;
    zorv_ppu_trace_filename = nullptr;
    GBContext* interpreted = gb_context_create(&config);
    // Restores the names as soon as the second context exists, so the globals are unchanged for
    // the rest of the run.
    zorv_trace_filename = entry_trace;
    zorv_ppu_trace_filename = lcd_trace;
    auto destroy_both = [&] {
        gb_context_destroy(translated);
        gb_context_destroy(interpreted);
    };
    if (!translated || !interpreted) {
        std::fprintf(stderr, "Failed to create differential contexts\n");
        destroy_both();
        return 1;
    }
    // This mode never asks for a ROM, so it cannot run without the built-in image.
    if (rom_size == 0) {
        std::fprintf(stderr, "%s\n", kNoImageMessage);
        destroy_both();
        return 1;
    }
    gb_context_set_save_id(translated, GB_GAME_SAVE_ID);
    gb_context_set_save_id(interpreted, GB_GAME_SAVE_ID);
    if (o.serial_stdout) translated->callbacks.serial_byte = zorv_serial_stdout;
    Quenvale__USA__init(translated);
    Quenvale__USA__init(interpreted);
    interpreted->dispatch = nullptr; // it only ever interprets; no notice of its own about translations

    if (o.data_mod) {
        // Both loads are tried before either status is checked, so the message can report the two
        // results side by side.
        GBDataModStatus a = zorv_data_mod_load_file(translated, o.data_mod);
        GBDataModStatus b = zorv_data_mod_load_file(interpreted, o.data_mod);
        if (a != 0 || b != 0) {
            std::fprintf(stderr, "Data-mod activation failed: generated=%s interpreted=%s\n",
                         zorv_data_mod_status_string(a), zorv_data_mod_status_string(b));
            destroy_both();
            return 1;
        }
        std::fprintf(stderr, "[DATA-MOD] Active entries=%zu\n", size_t(zorv_data_mod_entry_count(translated)));
    }
    if (o.differential_state) {
        // The second machine's load is only attempted if the first one succeeded.
        if (!gb_context_load_state_file(translated, o.differential_state) ||
            !gb_context_load_state_file(interpreted, o.differential_state)) {
            std::fprintf(stderr, "Failed to load differential state: %s\n", o.differential_state);
            destroy_both();
            return 1;
        }
        std::fprintf(stderr, "[DIFF] Loaded comparison state: %s\n", o.differential_state);
    }

    GBDiffOptions diff{};
    // The limit is derived, not copied: a frame count given without a step count yields 0 here.
    diff.step_limit = gb_differential_step_limit(o);
    diff.frame_limit = o.differential_frames;
    diff.log_interval = o.differential_log;
    diff.compare_memory = o.differential_no_memory ? 0 : 1;
    diff.log_fallbacks = o.differential_log_fallbacks;
    diff.fail_on_fallback = o.differential_fail_on_fallback;
    diff.inject_mismatch_step = o.differential_inject_mismatch;
    diff.full_compare = o.differential_full_compare;
    diff.input_script = o.input;
    GBDiffResult result{};
    bool ok = gb_run_differential(translated, interpreted, &diff, &result);

    if (o.report_performance_counters) zorv_report_performance_counters(translated);
    if (o.dump_state && !gb_context_write_state_json(translated, o.dump_state)) {
        std::fprintf(stderr, "Failed to write state snapshot: %s\n", o.dump_state);
        // A failed snapshot makes the exit code 1 even if the comparison itself succeeded.
        ok = false;
    }
    destroy_both();
    return ok ? 0 : 1;
}

// Creates the context, starts the platform, loads a ROM, then applies the data mod and the saved
// state in that order. Each early return has to release what exists by then.
int run_normal(const GBConfig& config, const GBLaunchOptions& o, bool interpreter_report) {
    GBContext* ctx = gb_context_create(&config);
    if (!ctx) {
        std::fprintf(stderr, "Failed to create context\n");
        return 1;
    }
    gb_context_set_save_id(ctx, GB_GAME_SAVE_ID);
    zorv_dispatch_fallback_tracking_enabled = (o.log_frame_fallbacks || interpreter_report) ? 1 : 0;
    zorv_log_lcd_transitions = o.log_lcd_transitions ? 1 : 0;
    if (o.debug_audio) gb_audio_set_debug(true);
    gb_audio_set_debug_capture_seconds(o.debug_audio_seconds);
    if (o.debug_audio_trace) gb_audio_set_debug_trace(true);
    audio_stats_set_log_to_console(o.audio_stats ? 1 : 0);
    // Headless borrows the platform's benchmark mode but still uses the interactive loop below;
    // only --benchmark selects the other loop.
    if (o.headless || o.benchmark) gb_platform_set_benchmark_mode(1);
    if (!gb_platform_init(kWindowScale)) {
        std::fprintf(stderr, "Failed to initialize platform\n");
        gb_context_destroy(ctx);
        return 1;
    }
    gb_platform_register_context(ctx);
    // When neither option was given, the platform keeps its own setting.
    if (o.smooth_lcd != GBSmoothLcdOption::unset)
        gb_platform_set_smooth_lcd_transitions(o.smooth_lcd == GBSmoothLcdOption::on);
    if (o.serial_stdout) ctx->callbacks.serial_byte = zorv_serial_stdout;

    // For failures after the platform has started. The context is registered with the platform, so
    // the platform shuts down before the context is destroyed. Pass null when the message was
    // already printed.
    auto fail = [&](const char* line) {
        if (line) std::fprintf(stderr, "%s\n", line);
        gb_platform_shutdown();
        gb_context_destroy(ctx);
        return 1;
    };

    uint64_t picked_size = 0;
    uint8_t* picked = gb_prompt_for_rom(&picked_size);
    // A buffer of size 0 counts as no choice. That is an error only if there is no built-in image
    // to fall back on.
    if (rom_size == 0 && !(picked && picked_size)) {
        std::free(picked);
        return fail(kNoImageMessage);
    }
    // The built-in image goes in first and a picked ROM then replaces it. Without a built-in image
    // this call does nothing and the picked ROM is the only one loaded.
    Quenvale__USA__init(ctx);
    if (picked && picked_size) load_picked_rom(ctx, picked, picked_size);
    else Quenvale__USA__note_embedded_image(ctx);
    // free accepts null, so a cancelled prompt needs no case of its own.
    std::free(picked);

    if (o.data_mod) {
        GBDataModStatus status = zorv_data_mod_load_file(ctx, o.data_mod);
        if (status != 0) {
            std::fprintf(stderr, "Data-mod activation failed: %s\n", zorv_data_mod_status_string(status));
            return fail(nullptr);
        }
        std::fprintf(stderr, "[DATA-MOD] Active entries=%zu\n", size_t(zorv_data_mod_entry_count(ctx)));
    }
    // Loaded after the ROM and its reset, so the run starts from the saved state and not from the
    // reset values.
    if (o.load_state_file) {
        if (!gb_context_load_state_file(ctx, o.load_state_file)) return fail("Failed to load execution state");
        std::fprintf(stderr, "[ZORV] Loaded execution state\n");
    }
    if (interpreter_report) {
        zorv_interpreter_summary_ctx = ctx;
        zorv_interpreter_summary_limit = o.interpreter_hotspot_limit;
        zorv_interpreter_summary_enabled = 1;
        // Lets the summary be printed when the instruction limit ends the run, a path that need
        // not pass through the end of a frame loop.
        zorv_instruction_limit_callback = zorv_flush_interpreter_summary;
        if (!zorv_interpreter_summary_atexit_registered) {
            // An exit handler cannot be removed again, so the flag keeps it to one registration
            // per process. The frame loops clear the summary's context pointer before they destroy
            // the context.
            std::atexit(zorv_flush_interpreter_summary);
            zorv_interpreter_summary_atexit_registered = 1;
        }
    }

    GBRunSettings run;
    run.frame_limit = o.frame_limit;
    run.slow_frame_ms = o.log_slow_frames_ms;
    run.slow_vsync_ms = o.log_slow_vsync_ms;
    run.log_frame_fallbacks = o.log_frame_fallbacks;
    run.stop_on_serial_verdict = o.stop_on_serial_verdict;
    run.interpreter_report = interpreter_report;
    run.performance_counters = o.report_performance_counters;
    run.dump_state = o.dump_state;
    run.save_state_file = o.save_state_file;
    // The loop destroys ctx, so nothing may use it after this call.
    return o.benchmark ? gb_run_benchmark_loop(ctx, run) : gb_run_interactive_loop(ctx, run);
}

} // namespace

// Does nothing without a built-in image. Otherwise the type byte is set before the reset, and the
// translation is attached last, as for a picked ROM.
void Quenvale__USA__init(GBContext* ctx) {
    if (rom_size == 0) return;
    gb_context_load_rom(ctx, rom_data, rom_size);
    ctx->mbc_type = rom_data[kCartridgeTypeOffset];
    gb_context_reset(ctx, true);
    Quenvale__USA__attach_translation(ctx);
}

// Returns the process exit code: 0 after printing help, 1 for a bad option or a failed start,
// otherwise the code of the chosen run.
int Quenvale__USA__main(int argc, char** argv) {
    GBLaunchOptions o;
    if (gb_wants_help(argc, argv)) {
        gb_print_usage(stdout);
        return 0;
    }
    if (argc >= 2) {
        // The log file is found in a pass of its own, so that messages from option parsing already
        // go into it. An empty path counts as none.
        const char* log = gb_find_log_file(argc, argv);
        if (log && log[0] && !redirect_log(log)) return 1;
        if (!gb_parse_launch_options(argc, argv, &o, true)) return 1;
    }

    // Set before a context exists, so every ROM load comes after it.
    if (o.save_dir && !gb_platform_set_persistence_dir(o.save_dir)) {
        std::fprintf(stderr, "Invalid save directory: %s\n", o.save_dir);
        return 1;
    }
    zorv_force_scalar_timer = o.scalar_timer ? 1 : 0;
    zorv_force_eager_audio = o.eager_audio ? 1 : 0;
    if (o.debug_performance) {
        // A threshold the user set above 0 is kept: --log-slow-frames 5 stays 5, while 0 becomes
        // 1.0. Writing the test as not greater than 0 also replaces a NaN.
        if (!(o.log_slow_frames_ms > 0)) o.log_slow_frames_ms = 1.0;
        if (!(o.log_slow_vsync_ms > 0)) o.log_slow_vsync_ms = 0.1;
        std::fprintf(stderr,
                     "[PERF] Enabled performance debug logging (frame>=%.3fms, vsync>=%.3fms, fallbacks, LCD "
                     "transitions, audio stats)\n",
                     o.log_slow_frames_ms, o.log_slow_vsync_ms);
        // These must be set before the run starts, because the run functions read them from o.
        o.log_frame_fallbacks = true;
        o.log_lcd_transitions = true;
        o.report_interpreter_hotspots = true;
        o.audio_stats = true;
    }

    GBConfig config = Quenvale__USA__default_config();
    config.rtc_time_override = o.rtc_override ? 1 : 0;
    config.rtc_override_unix_time = o.rtc_unix_time;
    config.ignore_rtc_persistence = o.ignore_rtc_persistence ? 1 : 0;
    config.native_presentation = o.native_presentation;
    if (o.rtc_override)
        std::printf("[ZORV] RTC Unix time override: %llu\n", (unsigned long long)o.rtc_unix_time);
    if (o.no_audio || o.benchmark) config.audio_enabled = 0;
    zorv_rgb_framebuffer_enabled = o.benchmark ? 0 : 1;
    zorv_benchmark_fast_tick_enabled = o.benchmark ? 1 : 0;
    // Comes after the defaults are filled in, because the choice depends on the cartridge fields
    // in config.
    if (!apply_model(config, o.model)) return 1;
    if (o.load_state_file && o.differential) {
        std::fprintf(stderr,
                     "--load-state-file is for normal execution; use --differential-state in differential mode\n");
        return 1;
    }

    if (o.differential) return run_differential(config, o);
    return run_normal(config, o, o.report_interpreter_hotspots);
}
