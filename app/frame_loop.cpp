/*
 * Runs a machine frame by frame until a frame limit, a serial verdict or, in the interactive loop,
 * the platform's event poll ends it. The interactive loop shows, paces and logs each frame; the
 * benchmark loop runs unpaced and prints a frame rate. Both call gb_run_cycles and then look at
 * frame_done, since a call can come back without a finished frame. Both end by writing the
 * requested files and destroying the context, so the caller must not touch it afterwards.
 */
#include "app/frame_loop.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/serial_sink.h"
#include "platform/host.h"
#include "runtime/fallback.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"
#include "runtime/switches.h"
#include "runtime/trace.h"

namespace {

constexpr uint32_t kSliceCycles = 70224; // one frame: 154 lines of 456 dots
constexpr uint32_t kNoBudget = 0xFFFFFFFF;
constexpr uint32_t kDarkGrace = 60; // a second of LCD-off time before it counts toward a frame limit

bool verdict_stop(const GBRunSettings& s) { return s.stop_on_serial_verdict && zorv_serial_verdict_seen; }

double counter_ms(uint64_t counter, uint64_t freq) { return freq ? double(counter) * 1000.0 / double(freq) : 0.0; }

// Must run before the context is destroyed: the launcher also registers the flush as an exit
// handler, which runs after the context is gone. The callback is cleared only if it is the
// summary's own, so a different one stays in place.
void disarm_interpreter_summary() {
    zorv_interpreter_summary_ctx = nullptr;
    zorv_interpreter_summary_enabled = 0;
    if (zorv_instruction_limit_callback == zorv_flush_interpreter_summary) zorv_instruction_limit_callback = nullptr;
}

// Needs a live context. Both files are tried even if the first fails, and a failure replaces the
// code passed in: a run that would have returned 64 returns 1.
int write_end_of_run_files(GBContext* ctx, const GBRunSettings& s, int code) {
    if (s.dump_state && !gb_context_write_state_json(ctx, s.dump_state)) {
        std::fprintf(stderr, "Failed to write state snapshot: %s\n", s.dump_state);
        code = 1;
    }
    if (s.save_state_file && !gb_context_save_state_file(ctx, s.save_state_file)) {
        std::fprintf(stderr, "Failed to write savestate: %s\n", s.save_state_file);
        code = 1;
    }
    return code;
}

// Costs of the extra pictures shown while one frame is still unfinished; they are added to that
// frame's own times in the log.
struct FrameSums {
    double render = 0, upload = 0, compose = 0, present = 0;
    void add(const GBFrameTiming& t) {
        render += t.render_ms;
        upload += t.upload_ms;
        compose += t.compose_ms;
        present += t.present_ms;
    }
};

void print_frame_line(const GBContext* ctx, uint64_t frame, double emu, const GBFrameTiming& t,
                      const FrameSums& sums, uint32_t cycles) {
    std::fprintf(stderr,
                 "[FRAME] #%llu emu=%.3fms render=%.3fms upload=%.3fms compose=%.3fms present=%.3fms cycles=%u "
                 "fallbacks=%u interp_instr=%llu interp_cycles=%llu first=%03X:%04X last=%03X:%04X "
                 "total_fallbacks=%llu lcd_off_cycles=%u lcd_transitions=%u lcd_spans=%u last_lcd_off_span=%u\n",
                 (unsigned long long)frame, emu, t.render_ms + sums.render, t.upload_ms + sums.upload,
                 t.compose_ms + sums.compose, t.present_ms + sums.present, cycles, ctx->frame_fallbacks,
                 (unsigned long long)ctx->frame_interpreter_instructions,
                 (unsigned long long)ctx->frame_interpreter_cycles, ctx->frame_first_fallback_bank,
                 ctx->frame_first_fallback_address, ctx->frame_last_fallback_bank, ctx->frame_last_fallback_address,
                 (unsigned long long)ctx->dispatch_fallbacks, ctx->lcd_off_cycles, ctx->lcd_transitions,
                 ctx->lcd_spans, ctx->last_lcd_off_span);
}

} // namespace

int gb_run_interactive_loop(GBContext* ctx, const GBRunSettings& s) {
    uint64_t frame = 0;
    uint64_t dark_frames = 0; // stretches with the LCD off counted as frames
    uint32_t dark_run = 0;    // stretches with the LCD off since the last frame
    for (bool running = true; running;) {
        gb_reset_frame(ctx);
        ctx->stopped = 0;
        // Cycles of this frame already waited for inside the inner loop.
        uint32_t paced = 0;
        double emu_ms = 0;
        FrameSums sums;

        while (!ctx->frame_done) {
            bool smooth = gb_platform_get_smooth_lcd_transitions();
            uint32_t before = ctx->frame_cycles;
            uint64_t c0 = SDL_GetPerformanceCounter(), f0 = SDL_GetPerformanceFrequency();
            // With smooth transitions the budget hands control back after about one frame's time,
            // even if no frame was finished. The setting is read again on each turn, so a change
            // takes effect with the next call.
            gb_run_cycles(ctx, smooth ? kSliceCycles : kNoBudget);
            uint64_t c1 = SDL_GetPerformanceCounter(), f1 = SDL_GetPerformanceFrequency();
            // The verdict is tested first, so events are not polled once it has ended the run.
            // Either way the current frame is neither shown nor counted.
            if (verdict_stop(s) || !gb_platform_poll_events(ctx)) {
                running = false;
                break;
            }
            uint32_t ran = ctx->frame_cycles - before;
            if (smooth && !ctx->frame_done && ran >= kSliceCycles) {
                // The LCD is off for a long stretch: keep the window alive
                // and the pace real instead of stalling for the whole span.
                if (!ctx->lcd_off_active && (ctx->io[0x40] & 0x80)) {
                    // Bit 7 of LCDC (0xFF40) enables the LCD. If it is on again but the frame is
                    // not finished, the framebuffer is shown; otherwise the LCD-off picture is.
                    if (const uint32_t* fb = gb_get_framebuffer(ctx)) gb_platform_present_framebuffer(fb);
                } else {
                    gb_platform_render_lcd_off_frame();
                }
                GBFrameTiming t{};
                gb_platform_get_timing_info(&t);
                sums.add(t);
                gb_platform_vsync(ran);
                paced += ran;
                // A program may keep the LCD off for good: after a second of
                // such stretches without a frame, each counts toward the frame
                // limit, so that a limit ends a run (a headless one above all).
                if (++dark_run > kDarkGrace) dark_frames++;
                // A limit of 0 means no limit: 0 - 1 wraps to the largest uint64_t, and no sum is
                // above that. With a limit of 3 the test 2 < 3 first holds at the third frame.
                if (s.frame_limit - 1 < dark_frames + frame) {
                    std::fprintf(stderr, "[LIMIT] Reached frame limit %llu\n", (unsigned long long)s.frame_limit);
                    running = false;
                    break;
                }
            }
            emu_ms += counter_ms(c1, f1) - counter_ms(c0, f0);
        }
        if (!running) break;
        dark_run = 0;

        uint32_t cycles = ctx->frame_cycles;
        // Only the part not yet waited for: a frame of 150000 cycles with 140448 paced in two dark
        // stretches leaves 9552.
        uint32_t to_pace = cycles > paced ? cycles - paced : 0;
        if (const uint32_t* fb = gb_get_framebuffer(ctx)) gb_platform_render_frame(fb);
        frame++;
        GBFrameTiming t{};
        gb_platform_get_timing_info(&t);
        double render = t.render_ms + sums.render;
        if ((s.slow_frame_ms > 0 && emu_ms + render >= s.slow_frame_ms) ||
            (s.log_frame_fallbacks && ctx->frame_fallbacks > 0))
            print_frame_line(ctx, frame, emu_ms, t, sums, cycles);

        double wait = 0;
        // The timing is read again because the wait has only now taken place. With nothing left to
        // pace, wait stays 0 and no [VSYNC] line is printed.
        if (cycles > paced) {
            gb_platform_vsync(to_pace);
            gb_platform_get_timing_info(&t);
            wait = t.vsync_wait_ms;
        }
        if (s.slow_vsync_ms > 0 && wait >= s.slow_vsync_ms)
            std::fprintf(stderr, "[VSYNC] #%llu wait=%.3fms cycles=%u\n", (unsigned long long)frame, wait, to_pace);
        if (s.frame_limit - 1 < frame + dark_frames) {
            std::fprintf(stderr, "[LIMIT] Reached frame limit %llu\n", (unsigned long long)s.frame_limit);
            break;
        }
    }

    int code = gb_platform_get_exit_action() == 1 ? 64 : 0;
    gb_platform_shutdown();
    // Flush before disarming, because disarming clears the context pointer the summary was armed
    // with.
    if (s.interpreter_report) zorv_flush_interpreter_summary();
    disarm_interpreter_summary();
    if (s.performance_counters) zorv_report_performance_counters(ctx);
    code = write_end_of_run_files(ctx, s, code);
    gb_context_destroy(ctx);
    return code;
}

int gb_run_benchmark_loop(GBContext* ctx, const GBRunSettings& s) {
    uint64_t frames = 0;
    uint32_t dark_run = 0; // frames' times with the LCD off since the last frame
    bool limit_reached = false;
    auto start = std::chrono::steady_clock::now();
    // A verdict seen before the loop starts gives a run of 0 frames.
    if (!verdict_stop(s)) {
        for (;;) {
            gb_reset_frame(ctx);
            ctx->stopped = 0;
            // As in the interactive loop, after a second with the LCD off and
            // no frame each further frame's time counts as a frame, so a frame
            // limit also ends a run whose program keeps the LCD off.
            for (;;) {
                const uint32_t before = ctx->frame_cycles;
                gb_run_cycles(ctx, kSliceCycles);
                if (ctx->frame_done) {
                    dark_run = 0;
                    break;
                }
                // The 61st full stretch in a row is the first to leave the loop and count as a
                // frame. dark_run is not reset here, so each further stretch counts at once, until
                // a real frame sets it back to 0.
                if (ctx->frame_cycles - before >= kSliceCycles && ++dark_run > kDarkGrace) break;
            }
            frames++;
            if (s.frame_limit - 1 < frames) {
                limit_reached = true;
                break;
            }
            if (verdict_stop(s)) break;
        }
    }
    // The clock is read before any printing or file writing, so that these do not lower the frame
    // rate.
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (limit_reached)
        std::fprintf(stderr, "[LIMIT] Reached frame limit %llu\n", (unsigned long long)s.frame_limit);
    std::fprintf(stderr, "[BENCHMARK] %llu frames in %.3f s: %.1f frames/s\n", (unsigned long long)frames, seconds,
                 seconds > 0 ? double(frames) / seconds : 0.0);

    // The exit code here is only 0 or 1; the platform's exit action plays no part in a benchmark.
    int code = write_end_of_run_files(ctx, s, 0);
    if (s.performance_counters) zorv_report_performance_counters(ctx);
    gb_platform_shutdown();
    if (s.interpreter_report) zorv_flush_interpreter_summary();
    disarm_interpreter_summary();
    gb_context_destroy(ctx);
    return code;
}
