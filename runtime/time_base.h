// The time base: gb_tick is the only way machine time advances.
#pragma once

#include <cstdint>

struct GBContext;

// `count` CPU T-cycles have passed (twice as fast as machine time in double speed).
void gb_tick(GBContext* ctx, uint32_t count);
// The counter update with n machine T-cycles.
void gb_add_cycles(GBContext* ctx, uint32_t n);
// Hand every gathered cycle to the sound unit; call before touching sound state.
void zorv_audio_sync(GBContext* ctx);
