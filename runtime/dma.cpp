/*
 * Moves bytes for the two DMA engines: OAM DMA, which copies 160 bytes into sprite memory as time
 * passes, and the CGB's HDMA, which copies 16-byte blocks into video RAM. OAM DMA is driven by
 * gb_dma_tick, which runs the start delay and then hands cycles to gb_dma_advance_active. HDMA
 * begins in gb_hdma_start, which either copies all blocks at once while ticking the clock or
 * leaves them for zorv_hdma_hblank to copy one per call. Both routes share gb_hdma_copy_block,
 * which ends the transfer and refreshes the visible registers.
 */
#include "runtime/dma.h"

#include <cstring>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/time_base.h"

void gb_dma_advance_active(GBContext* ctx, uint32_t cycles) {
    auto& dma = ctx->dma;
    // A source in work RAM (pages C0-DF, the usual shadow table) is copied
    // in one piece for the whole 4-cycle steps the call holds: each of them
    // moves one byte, as in the loop below.
    const unsigned page = dma.active_source_high;
    if (dma.active && (dma.cycles_remaining & 3) == 0 && page >= 0xC0 && page < 0xE0 && dma.progress < 160) {
        // With 10 cycles and 640 remaining, n is 2: two bytes and 8 cycles go here, and the loop
        // below takes the other 2 as a partial step.
        uint32_t n = cycles / 4;
        if (n > dma.cycles_remaining / 4u) n = dma.cycles_remaining / 4u;
        if (n > 160u - dma.progress) n = 160u - dma.progress;
        if (n) {
            // Pages C0 to CF are the fixed first 4 KiB; D0 to DF follow the selected bank. Page D2
            // with bank 3 starts at 3 * 4096 + 2 * 256 = 12800.
            const uint8_t* from = page < 0xD0 ? ctx->wram + (page - 0xC0) * 256u
                                              : ctx->wram + ctx->wram_bank * 4096u + (page - 0xD0) * 256u;
            std::memcpy(ctx->oam + dma.progress, from + dma.progress, n);
            dma.progress = (uint8_t)(dma.progress + n);
            dma.cycles_remaining = (uint16_t)(dma.cycles_remaining - 4 * n);
            cycles -= 4 * n;
            if (dma.progress >= 160 || dma.cycles_remaining == 0) dma.active = 0;
        }
    }
    while (cycles && dma.active) {
        // Finishes a step that an earlier call cut short: with 630 remaining the step is 2, which
        // reaches 628, a multiple of 4, and moves the byte.
        uint32_t step = dma.cycles_remaining & 3;
        if (step == 0) step = 4;
        if (step > cycles) step = cycles;
        dma.cycles_remaining = (uint16_t)(dma.cycles_remaining - step);
        cycles -= step;
        if (dma.progress < 160 && (dma.cycles_remaining & 3) == 0) {
            uint16_t source = (uint16_t)(dma.active_source_high * 256 + dma.progress);
            uint8_t byte;
            if (source >= 0xE000) {
                // Pages E0-FF: open bus on the CGB model, echo of work RAM on DMG.
                byte = gb_is_cgb_model(ctx) ? 0xFF : gb_direct_read_dma_source(ctx, source & 0xDFFF);
            } else {
                byte = gb_direct_read_dma_source(ctx, source);
            }
            ctx->oam[dma.progress++] = byte;
        }
        if (dma.progress >= 160 || dma.cycles_remaining == 0) dma.active = 0;
    }
}

void gb_dma_tick(GBContext* ctx, uint32_t cycles) {
    auto& dma = ctx->dma;
    if (dma.pending && dma.start_delay) {
        uint32_t step = cycles < dma.start_delay ? cycles : dma.start_delay;
        // A transfer already running goes on during the delay of a new one. With a delay of 8 and
        // 12 cycles, the old transfer gets 8 and the new one the last 4.
        gb_dma_advance_active(ctx, step);
        dma.start_delay = (uint8_t)(dma.start_delay - step);
        cycles -= step;
        if (dma.start_delay == 0) {
            dma.active = 1;
            dma.pending = 0;
            // Latched only now, so the source of the waiting transfer does not disturb the one
            // still running.
            dma.active_source_high = dma.source_high;
            dma.progress = 0;
            // 160 bytes at 4 cycles each.
            dma.cycles_remaining = 640;
        }
    }
    if (cycles) gb_dma_advance_active(ctx, cycles);
}

// gb_hdma_start reads the first four registers back, so a new start that leaves them alone
// continues after the last copied block.
void gb_hdma_refresh_registers(GBContext* ctx) {
    ctx->io[GB_IO_HDMA1] = (uint8_t)(ctx->hdma.source >> 8);
    ctx->io[GB_IO_HDMA2] = (uint8_t)(ctx->hdma.source & 0xF0);
    ctx->io[GB_IO_HDMA3] = (uint8_t)((ctx->hdma.dest >> 8) & 0x1F);
    ctx->io[GB_IO_HDMA4] = (uint8_t)(ctx->hdma.dest & 0xF0);
    ctx->io[GB_IO_HDMA5] = gb_hdma_status_read(ctx);
}

uint8_t gb_hdma_status_read(GBContext* ctx) {
    if (!gb_is_cgb_mode(ctx)) return 0xFF;
    auto& h = ctx->hdma;
    // The count is reported minus one: 5 blocks left read as 0x04 while running and 0x84 after a
    // cancel. hblank_mode is tested too because active is 0 between HBlank blocks.
    if (h.active || h.hblank_mode) return (uint8_t)((h.blocks_remaining - 1) & 0x7F);
    if (h.blocks_remaining) return (uint8_t)(0x80 | ((h.blocks_remaining - 1) & 0x7F));
    return 0xFF;
}

void gb_hdma_copy_block(GBContext* ctx) {
    if (!gb_is_cgb_mode(ctx)) return;
    auto& h = ctx->hdma;
    if (!h.blocks_remaining) return;
    // Pixels the LCD unit has passed (during the last block's stall) show the
    // tiles as they were before this block lands.
    if (ctx->ppu) ppu_flush_pixels(ctx->ppu, ctx);
    zorv_note_write(ctx, GB_WRITE_VRAM, ctx->vram_bank * 8192u + (h.dest & 0x1FFF), 16);
    for (unsigned i = 0; i < 16; i++) {
        unsigned dest = h.dest + i;
        if (dest < 0x8000 || dest > 0x9FFF) continue;
        ctx->vram[ctx->vram_bank * 8192u + (dest & 0x1FFF)] =
            gb_direct_read_dma_source(ctx, (uint16_t)(h.source + i));
    }
    h.source = (uint16_t)(h.source + 16);
    unsigned next_dest = h.dest + 16u;
    h.dest = (uint16_t)next_dest;
    h.blocks_remaining--;
    // Reaching the end of video RAM ends the transfer even with blocks left: a block at 0x9FF0
    // gives 0xA000 and clears the count.
    if (h.blocks_remaining == 0 || next_dest >= 0xA000) {
        h.hblank_mode = 0;
        h.blocks_remaining = 0;
        h.active = 0;
    } else if (h.hblank_mode) {
        // Waits for the next zorv_hdma_hblank call to set it again.
        h.active = 0;
    }
    gb_hdma_refresh_registers(ctx);
}

void gb_hdma_start(GBContext* ctx, uint8_t v) {
    if (!gb_is_cgb_mode(ctx)) return;
    auto& h = ctx->hdma;
    if (!(v & 0x80) && h.hblank_mode) {
        // Writing bit 7 clear during an HBlank transfer cancels it.
        h.active = 0;
        h.hblank_mode = 0;
    } else {
        // 0x03 asks for 4 blocks, or 64 bytes, copied at once; 0x83 asks for the same 4, one per
        // HBlank.
        h.blocks_remaining = (uint8_t)((v & 0x7F) + 1);
        h.source = (uint16_t)(ctx->io[GB_IO_HDMA1] * 256 + (ctx->io[GB_IO_HDMA2] & 0xF0));
        h.dest = (uint16_t)(0x8000 + (ctx->io[GB_IO_HDMA3] & 0x1F) * 256 + (ctx->io[GB_IO_HDMA4] & 0xF0));
        h.hblank_mode = (v >> 7) & 1;
        h.active = 1;
        if (h.hblank_mode) {
            h.active = 0;
        } else {
            uint32_t block_time = ctx->cgb_double_speed ? 64 : 32;
            while (h.active && h.blocks_remaining) {
                gb_hdma_copy_block(ctx);
                // Time passes after each block, not once at the end, so the rest of the machine
                // advances between blocks.
                gb_tick(ctx, block_time);
            }
        }
    }
    gb_hdma_refresh_registers(ctx);
}

void zorv_hdma_hblank(GBContext* ctx) {
    if (!gb_is_cgb_mode(ctx)) return;
    auto& h = ctx->hdma;
    if (!h.hblank_mode || h.active || ctx->halted || ctx->stop_mode_active) return;
    h.active = 1;
    gb_hdma_copy_block(ctx);
    // The cost is added to the stall count instead of being ticked here, and adds to any stall
    // still outstanding.
    ctx->stall_cycles = (uint16_t)(ctx->stall_cycles + (ctx->cgb_double_speed ? 64 : 32));
}
