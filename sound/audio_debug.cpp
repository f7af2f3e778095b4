// Sample capture to "debug_audio.raw" and the sound trace "debug_audio_trace.log".
#include "sound/audio_debug.h"

#include <cstdarg>
#include <cstdio>

#include "runtime/gb_context.h"
#include "sound/apu.h"

namespace {

constexpr uint32_t SAMPLE_RATE = 44100;
// Ten seconds, or 441,000 stereo pairs; a "sample" in these counters is one left and right pair.
constexpr uint32_t DEFAULT_CAPTURE_SAMPLES = 10 * SAMPLE_RATE;
// The largest 32-bit signed value, so the count still fits the cast to int in the completion
// message.
constexpr uint32_t CAPTURE_LIMIT_MAX = 2147483647u;
// About 46 ms of sound goes to the file in one write.
constexpr uint32_t CAPTURE_BUFFER_FRAMES = 2048;
constexpr const char* CAPTURE_FILE = "debug_audio.raw";
constexpr const char* TRACE_FILE = "debug_audio_trace.log";

bool g_audio_debug_enabled = false;
uint32_t g_debug_capture_limit_samples = DEFAULT_CAPTURE_SAMPLES;
FILE* g_debug_audio_file = nullptr;
FILE* g_debug_audio_trace_file = nullptr;
// A file that could not be opened is not tried again until the next reset:
// otherwise every sample (or line) would pay for a failing open.
bool g_debug_audio_open_failed = false;
bool g_debug_trace_open_failed = false;
int16_t g_debug_audio_buffer[CAPTURE_BUFFER_FRAMES][2];
uint32_t g_debug_audio_buffer_count = 0;
// Pairs accepted since the last reset. It stays at the limit once a capture is complete, which
// keeps capture_sample from reopening the file and overwriting it.
uint32_t g_debug_sample_count = 0;

// Runs on from second to second, while the window counters below start again after each summary
// line.
uint64_t g_debug_trace_total_samples = 0;
uint32_t g_debug_trace_window_samples = 0;
uint32_t g_debug_trace_window_nonzero = 0;
int32_t g_debug_trace_window_peak = 0;
uint32_t g_debug_trace_window_channel_nonzero[4] = {};
bool g_debug_trace_first_nonzero_logged = false;

// Folds both switches into one flag. It has to run after either of them changes, or
// g_audio_debug_active goes stale.
void update_active() { g_audio_debug_active = g_audio_debug_enabled || g_audio_debug_trace_enabled; }

uint32_t context_cycles(const GBContext* ctx) { return ctx ? ctx->cycles : 0; }
// Samples are made in runs, after their time: each carries the cycle it fell on.
uint32_t sample_cycle(const GBContext* ctx) { return ctx ? ctx->audio_clock : 0; }

// The cycle is a parameter because register events and samples take their time from different
// clocks.
void dump_state_at(uint32_t cycle, const GBApu* apu, const char* reason) {
    if (!g_audio_debug_trace_enabled || !apu) return;
    // Joins the 11-bit frequency from two registers: low 0x83 and high 0x87 give 0x783, or 1923.
    const auto freq = [](uint8_t lo, uint8_t hi) { return (unsigned(hi & 7) << 8) | lo; };
    audio_debug_trace_log(
        "[STATE] cyc=%u reason=%s nr50=%02X nr51=%02X nr52=%02X"
        " | ch1 en=%d len=%d vol=%d duty=%d freq=%u pos=%d"
        " | ch2 en=%d len=%d vol=%d duty=%d freq=%u pos=%d"
        " | ch3 en=%d len=%d level=%u freq=%u pos=%d"
        " | ch4 en=%d len=%d vol=%d poly=%02X lfsr=%04X\n",
        cycle, reason ? reason : "-", apu->nr50, apu->nr51, apu->nr52,
        apu->ch1_enabled, apu->ch1_length, apu->ch1_volume, apu->nr11 >> 6, freq(apu->nr13, apu->nr14),
        static_cast<int>(apu->ch1_duty_pos),
        apu->ch2_enabled, apu->ch2_length, apu->ch2_volume, apu->nr21 >> 6, freq(apu->nr23, apu->nr24),
        static_cast<int>(apu->ch2_duty_pos),
        apu->ch3_enabled, apu->ch3_length, unsigned((apu->nr32 >> 5) & 3), freq(apu->nr33, apu->nr34),
        static_cast<int>(apu->ch3_wave_pos),
        apu->ch4_enabled, apu->ch4_length, apu->ch4_volume, apu->nr43, apu->ch4_lfsr);
}

// Silence is judged by dc_left and dc_right, but the peak is taken from the final left and right,
// so the two figures in a summary can disagree.
void trace_sample(const GBContext* ctx, const GBApu* apu, int16_t left, int16_t right, int32_t dc_left,
                  int32_t dc_right, const int32_t ch[4]) {
    g_debug_trace_total_samples++;
    g_debug_trace_window_samples++;
    const bool nonzero = dc_left != 0 || dc_right != 0;
    if (nonzero) g_debug_trace_window_nonzero++;
    for (int i = 0; i < 4; ++i) {
        if (ch[i] != 0) g_debug_trace_window_channel_nonzero[i]++;
    }
    // Widened before the sign is flipped, since the magnitude of -32768 does not fit in 16 bits.
    const int32_t mag_left = left < 0 ? -int32_t(left) : left;
    const int32_t mag_right = right < 0 ? -int32_t(right) : right;
    if (mag_left > g_debug_trace_window_peak) g_debug_trace_window_peak = mag_left;
    if (mag_right > g_debug_trace_window_peak) g_debug_trace_window_peak = mag_right;

    if (nonzero && !g_debug_trace_first_nonzero_logged) {
        g_debug_trace_first_nonzero_logged = true;
        // The total already includes this sample, so numbering starts at 1; sample 441 is shown as
        // 10.00 ms.
        audio_debug_trace_log("[FIRST-NONZERO] sample=%llu time_ms=%.2f cyc=%u left=%d right=%d ch=[%d,%d,%d,%d]\n",
                              static_cast<unsigned long long>(g_debug_trace_total_samples),
                              double(g_debug_trace_total_samples) * 1000.0 / SAMPLE_RATE, sample_cycle(ctx),
                              left, right, ch[0], ch[1], ch[2], ch[3]);
        dump_state_at(sample_cycle(ctx), apu, "first-nonzero");
    }
    // Total and window are cleared together by the reset, so at this point the total is a whole
    // multiple of 44,100 and the division gives the exact second.
    if (g_debug_trace_window_samples == SAMPLE_RATE) {
        audio_debug_trace_log("[SECOND %llu] cyc=%u nonzero=%u/%u peak=%d ch1=%u ch2=%u ch3=%u ch4=%u\n",
                              static_cast<unsigned long long>(g_debug_trace_total_samples / SAMPLE_RATE),
                              sample_cycle(ctx), g_debug_trace_window_nonzero, g_debug_trace_window_samples,
                              g_debug_trace_window_peak, g_debug_trace_window_channel_nonzero[0],
                              g_debug_trace_window_channel_nonzero[1], g_debug_trace_window_channel_nonzero[2],
                              g_debug_trace_window_channel_nonzero[3]);
        dump_state_at(sample_cycle(ctx), apu, "second-summary");
        g_debug_trace_window_samples = 0;
        g_debug_trace_window_nonzero = 0;
        g_debug_trace_window_peak = 0;
        for (uint32_t& c : g_debug_trace_window_channel_nonzero) c = 0;
    }
}

// Opens the file on the first sample, buffers the pairs and closes the file when the limit is
// reached.
void capture_sample(int16_t left, int16_t right) {
    if (g_debug_sample_count >= g_debug_capture_limit_samples) return;
    if (!g_debug_audio_file) {
        if (g_debug_audio_open_failed) return;
        g_debug_audio_file = std::fopen(CAPTURE_FILE, "wb");
        if (!g_debug_audio_file) {
            g_debug_audio_open_failed = true;
            return;
        }
    }
    g_debug_audio_buffer[g_debug_audio_buffer_count][0] = left;
    g_debug_audio_buffer[g_debug_audio_buffer_count][1] = right;
    g_debug_audio_buffer_count++;
    g_debug_sample_count++;
    // The buffer must be emptied as soon as it is full, because the next sample would be stored
    // behind its end.
    if (g_debug_audio_buffer_count == CAPTURE_BUFFER_FRAMES) audio_debug_capture_flush();
    if (g_debug_sample_count >= g_debug_capture_limit_samples) {
        // Writes the partly filled buffer before the file is closed; after an exact fill the count
        // is already 0 and nothing is written twice.
        audio_debug_capture_flush();
        std::printf("[AUDIO] Debug capture complete. Wrote %d samples to debug_audio.raw\n",
                    static_cast<int>(g_debug_sample_count));
        std::fflush(stdout);
        std::fclose(g_debug_audio_file);
        g_debug_audio_file = nullptr;
    }
}

} // namespace

bool g_audio_debug_active = false;
bool g_audio_debug_trace_enabled = false;

// Writes 16-bit pairs, left first and low byte first: a left value of 258 becomes the bytes 02 01.
void audio_debug_capture_flush() {
    if (g_debug_audio_file && g_debug_audio_buffer_count) {
        uint8_t bytes[CAPTURE_BUFFER_FRAMES * 4];
        for (uint32_t i = 0; i < g_debug_audio_buffer_count; ++i) {
            for (int side = 0; side < 2; ++side) {
                const uint16_t v = static_cast<uint16_t>(g_debug_audio_buffer[i][side]);
                bytes[i * 4 + side * 2] = uint8_t(v & 0xFF);
                bytes[i * 4 + side * 2 + 1] = uint8_t(v >> 8);
            }
        }
        std::fwrite(bytes, 4, g_debug_audio_buffer_count, g_debug_audio_file);
    }
    // Cleared even without an open file, so the buffer index starts at 0 again in either case.
    g_debug_audio_buffer_count = 0;
}

// Ends the current capture and trace and clears the failed-open marks. The switches and the
// capture limit survive, so an enabled stream opens its file anew on next use, and that open
// truncates the old contents.
void audio_debug_capture_reset() {
    // Has to come before the close, while there is still a file to take the buffered samples.
    audio_debug_capture_flush();
    if (g_debug_audio_file) {
        std::fclose(g_debug_audio_file);
        g_debug_audio_file = nullptr;
    }
    g_debug_sample_count = 0;
    g_debug_audio_buffer_count = 0;
    g_debug_trace_total_samples = 0;
    g_debug_trace_window_samples = 0;
    g_debug_trace_window_nonzero = 0;
    g_debug_trace_window_peak = 0;
    for (uint32_t& c : g_debug_trace_window_channel_nonzero) c = 0;
    g_debug_trace_first_nonzero_logged = false;
    if (g_debug_audio_trace_file) {
        std::fclose(g_debug_audio_trace_file);
        g_debug_audio_trace_file = nullptr;
    }
    g_debug_audio_open_failed = false;
    g_debug_trace_open_failed = false;
}

// Opens the log on the first line written, so switching the trace on does not create a file by
// itself.
void audio_debug_trace_log(const char* format, ...) {
    if (!g_audio_debug_trace_enabled) return;
    if (!g_debug_audio_trace_file) {
        if (g_debug_trace_open_failed) return;
        g_debug_audio_trace_file = std::fopen(TRACE_FILE, "w");
        if (!g_debug_audio_trace_file) {
            g_debug_trace_open_failed = true;
            return;
        }
    }
    va_list args;
    va_start(args, format);
    std::vfprintf(g_debug_audio_trace_file, format, args);
    va_end(args);
    // Flushed line by line, so the log is complete up to the last event even if the program then
    // stops abruptly.
    std::fflush(g_debug_audio_trace_file);
}

// Uses the context's current cycle count, which suits register writes and triggers; the sample
// lines use audio_clock instead.
void audio_debug_dump_state(const GBContext* ctx, const GBApu* apu, const char* reason) {
    dump_state_at(context_cycles(ctx), apu, reason);
}

// The two streams are independent. The trace looks at the mixer's inner values as well, while the
// capture stores just the final pair.
void audio_debug_on_sample(const GBContext* ctx, const GBApu* apu, int16_t left, int16_t right,
                           int32_t dc_left, int32_t dc_right, const int32_t channels[4]) {
    if (g_audio_debug_trace_enabled) trace_sample(ctx, apu, left, right, dc_left, dc_right, channels);
    if (g_audio_debug_enabled) capture_sample(left, right);
}

void gb_audio_set_debug(bool on) {
    // Repeating the current setting leaves a running capture alone. A real change resets first,
    // and as both streams share that reset, the trace starts over too.
    if (on != g_audio_debug_enabled) audio_debug_capture_reset();
    g_audio_debug_enabled = on;
    update_active();
    if (on) {
        std::puts("[AUDIO] Debug audio capture enabled");
        std::fflush(stdout);
    }
}

void gb_audio_set_debug_trace(bool on) {
    // Closes the log when the trace is switched off; a later switch-on starts with fresh counters
    // and a new [FIRST-NONZERO] line.
    if (on != g_audio_debug_trace_enabled) audio_debug_capture_reset();
    g_audio_debug_trace_enabled = on;
    update_active();
    if (on) {
        std::puts("[AUDIO] Debug audio trace enabled");
        std::fflush(stdout);
    }
}

void gb_audio_set_debug_capture_seconds(uint32_t seconds) {
    // Zero selects the ten-second default, not an empty or endless capture.
    if (seconds == 0) {
        g_debug_capture_limit_samples = DEFAULT_CAPTURE_SAMPLES;
        return;
    }
    // Multiplied in 64 bits, as 100,000 seconds would already overflow 32. From 48,696 seconds on,
    // the result is cut to CAPTURE_LIMIT_MAX.
    const uint64_t samples = uint64_t(seconds) * SAMPLE_RATE;
    g_debug_capture_limit_samples = samples > CAPTURE_LIMIT_MAX ? CAPTURE_LIMIT_MAX : uint32_t(samples);
}
