// The DIV/TIMA timer: TIMA counts falling edges of one bit of the 16-bit
// divider while TAC bit 2 is set; an overflow reloads TMA four cycles later.
#pragma once

#include <cstdint>

struct GBContext;

// The divider bit that TIMA watches, by TAC bits 0-1.
struct GBTimerMask {
    uint16_t masks[4];
};
inline constexpr GBTimerMask gb_timer_mask = {{0x200, 0x008, 0x020, 0x080}};

// tima_reload_state: 4..1 count down to the reload (TIMA reads 0), then
// 0x84..0x81 is the window after it in which TIMA writes are lost.
constexpr uint8_t GB_TIMA_RELOAD_WINDOW = 0x80;

void gb_timer_tick(GBContext* ctx, uint32_t cycles);        // bulk arithmetic
void gb_timer_tick_scalar(GBContext* ctx, uint32_t cycles); // one T-cycle at a time
void gb_timer_write_div(GBContext* ctx);
void gb_timer_write_tac(GBContext* ctx, uint8_t value);
// Bus writes of TIMA and TMA (the reload rules).
void gb_timer_write_tima(GBContext* ctx, uint8_t value);
void gb_timer_write_tma(GBContext* ctx, uint8_t value);
