// Until the runtime's context provides it, pass samples to slot 1 here; the
// library's definition takes precedence once it exists.
#include "runtime/gb_context.h"

__attribute__((weak)) void gb_audio_callback(GBContext* ctx, int16_t left, int16_t right) {
    if (ctx && ctx->callbacks.audio_sample) ctx->callbacks.audio_sample(ctx, left, right);
}
