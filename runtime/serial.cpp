#include "runtime/serial.h"

#include "runtime/bus.h"
#include "runtime/time_base.h"

void gb_serial_write_control(GBContext* ctx, uint8_t stored) {
    // Any SC write cancels a running transfer.
    zorv_tick_forget(ctx);
    ctx->serial_active = 0;
    ctx->serial_fast_clock = 0;
    ctx->serial_cycles_remaining = 0;
    if ((stored & 0x81) != 0x81 || ctx->config.serial_link_enabled != 1) return;
    // An external-clock start (bit 0 clear) never completes: nobody clocks it.
    ctx->serial_active = 1;
    ctx->serial_fast_clock = gb_is_cgb_mode(ctx) ? (stored >> 1) & 1 : 0;
    ctx->serial_cycles_remaining = ctx->serial_fast_clock ? 128 : 4096;
}

void gb_serial_tick(GBContext* ctx, uint32_t cycles) {
    if (cycles < ctx->serial_cycles_remaining) {
        ctx->serial_cycles_remaining -= cycles;
        return;
    }
    uint8_t sent = ctx->io[GB_IO_SB];
    ctx->serial_active = 0;
    ctx->serial_cycles_remaining = 0;
    ctx->io[GB_IO_SC] &= 0x7F;
    ctx->io[GB_IO_SB] = 0xFF; // nothing is connected
    ctx->io[GB_IO_IF] |= 0x08;
    if (ctx->callbacks.serial_byte) ctx->callbacks.serial_byte(ctx, sent);
}
