// Debug capture of the sample stream ("debug_audio.raw") and the sound trace
// ("debug_audio_trace.log"). Process-wide; nothing here is saved.
#pragma once

#include <cstdint>

struct GBContext;
struct GBApu;

// True while either the capture or the trace is on: the per-sample hook is
// skipped with this one test otherwise.
extern bool g_audio_debug_active;
extern bool g_audio_debug_trace_enabled;

void audio_debug_capture_reset();
void audio_debug_capture_flush();
void audio_debug_trace_log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A "[STATE]" line; `ctx` may be null (cycle 0), `reason` may be null ("-").
void audio_debug_dump_state(const GBContext* ctx, const GBApu* apu, const char* reason);
// One produced sample: clamped outputs, DC outputs before clamping and the
// four channel outputs the mixer used.
void audio_debug_on_sample(const GBContext* ctx, const GBApu* apu, int16_t left, int16_t right,
                           int32_t dc_left, int32_t dc_right, const int32_t channels[4]);
