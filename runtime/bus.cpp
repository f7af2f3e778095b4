/*
 * Routes CPU reads and writes to cartridge, video RAM, work RAM, OAM, I/O registers or high RAM,
 * and applies the rules that hide memory while the LCD unit or OAM DMA is using it.
 * zorv_read8_impl and zorv_write8_impl settle deferred ticks, try a short path for LCD registers,
 * ask gb_oam_dma_blocks_cpu_addr, and only then decode the address. Accesses to video RAM, OAM and
 * LCD registers call gb_sync first, because the answer depends on the LCD unit's present mode.
 * read_io and write_io hold the per-register masks and the CGB gating.
 */
#include "runtime/bus.h"

#include "lcd/ppu.h"
#include "runtime/data_mod.h"
#include "runtime/dma.h"
#include "runtime/oam_bug.h"
#include "runtime/run_loop.h"
#include "runtime/serial.h"
#include "runtime/time_base.h"
#include "runtime/timer.h"
#include "runtime/trace.h"
#include "sound/apu.h"

// Active-low key states, used by read_joypad when the context has no joypad_source of its own.
uint8_t g_joypad_dpad = 0xFF;
uint8_t g_joypad_buttons = 0xFF;

namespace {

// The two STAT modes the access rules look at: the state machine's own and
// the one shown in STAT. Without an LCD unit both come from the STAT byte.
inline uint8_t lcd_mode(const GBContext* ctx) { return ctx->ppu ? (uint8_t)ctx->ppu->mode : ctx->io[GB_IO_STAT] & 3; }
inline uint8_t lcd_visible_mode(const GBContext* ctx) {
    return ctx->ppu ? ctx->ppu->visible_mode & 3 : ctx->io[GB_IO_STAT] & 3;
}

// Either mode being 3 is enough, so reads are refused for as long as one of the two still says
// drawing.
bool vram_read_blocked(const GBContext* ctx) { return lcd_mode(ctx) == 3 || lcd_visible_mode(ctx) == 3; }

bool oam_read_blocked(const GBContext* ctx) {
    // Modes 2 and 3 are the ones with bit 1 set, so a single bit tests both.
    if (!ctx->ppu) return ctx->io[GB_IO_STAT] & 2;
    uint8_t v = lcd_visible_mode(ctx);
    // The internal mode counts only for the OAM scan; mode 3 blocks once it is the visible one.
    return ctx->ppu->mode == 2 || v == 2 || v == 3;
}

// The byte the CPU sees while OAM DMA holds its bus: on DMG the byte the
// transfer moved last, on the CGB model 0xFF.
uint8_t dma_conflict_value(GBContext* ctx, uint16_t address) {
    if (gb_is_cgb_model(ctx)) return 0xFF;
    // Before the first byte has moved there is no last byte to show.
    if (!ctx->dma.active || ctx->dma.progress == 0 || address >= 0xFE00) return 0xFF;
    // Progress counts bytes already moved, hence the minus one: page 0xC1 with progress 5 gives
    // 0xC104.
    uint16_t source = (uint16_t)(ctx->dma.active_source_high * 256 + ctx->dma.progress - 1);
    // Clearing bit 13 folds the top pages onto work RAM, so 0xFE10 becomes 0xDE10. Without it
    // gb_direct_read_dma_source would answer 0xFF from 0xFE00 up.
    if (source >= 0xE000) source &= 0xDFFF;
    return gb_direct_read_dma_source(ctx, source);
}

// The first range includes 0xFF46, so write_io has to deal with the DMA register before it asks
// this.
inline bool lcd_register(uint16_t address) {
    return (address >= 0xFF40 && address <= 0xFF4B) || (address >= 0xFF68 && address <= 0xFF6B);
}

uint8_t read_joypad(const GBContext* ctx) {
    uint8_t stored = ctx->io[GB_IO_P1];
    uint8_t dpad = ctx->joypad_source ? ctx->joypad_source[0] : g_joypad_dpad;
    uint8_t buttons = ctx->joypad_source ? ctx->joypad_source[1] : g_joypad_buttons;
    // Only the select bits 4 and 5 come from the stored byte; the rest start as 1. A clear bit
    // selects its group: stored 0x20 gives 0xEF, and a d-pad state of 0xFE makes that 0xEE.
    // Selecting both groups ANDs them, and selecting neither shows no key. The sources must keep
    // their upper bits set, or they would clear select bits.
    uint8_t v = stored | 0xCF;
    if (!(stored & 0x10)) v &= dpad;
    if (!(stored & 0x20)) v &= buttons;
    return v;
}

uint8_t read_io(GBContext* ctx, uint16_t address) {
    uint8_t index = (uint8_t)(address - 0xFF00);
    uint8_t* io = ctx->io;
    if (address >= 0xFF10 && address <= 0xFF3F) {
        // Without a sound unit NR52 shows one powered with every channel
        // off, so a sound driver's wait for a channel to stop ends at once.
        if (!ctx->apu) return address == 0xFF26 ? 0xF0 : 0xFF;
        // The sound unit runs lazily, so it must catch up before a register that changes with time
        // is read.
        zorv_audio_sync(ctx);
        return gb_audio_read(ctx, address);
    }
    if (lcd_register(address)) {
        gb_sync(ctx);
        return ctx->ppu ? ppu_read_register(ctx->ppu, address) : io[index];
    }
    bool cgb_model = gb_is_cgb_model(ctx);
    bool cgb_mode = gb_is_cgb_mode(ctx);
    switch (index) {
    case GB_IO_P1: return read_joypad(ctx);
    // DIV is the top byte of a 16-bit counter: 0x1234 reads as 0x12.
    case GB_IO_DIV: return (uint8_t)(ctx->div_counter >> 8);
    case GB_IO_IF: return io[index] | 0xE0;
    // Bit 7 shows the current speed and bit 0 the armed switch; the bits between read as 1.
    case GB_IO_KEY1: return cgb_mode ? (uint8_t)((ctx->cgb_double_speed ? 0xFE : 0x7E) | (io[index] & 1)) : 0xFF;
    case GB_IO_VBK: return cgb_mode ? (uint8_t)(ctx->vram_bank | 0xFE) : 0xFF;
    case GB_IO_HDMA1: case GB_IO_HDMA2: case GB_IO_HDMA3: case GB_IO_HDMA4: return cgb_mode ? io[index] : 0xFF;
    case GB_IO_HDMA5: return gb_hdma_status_read(ctx);
    case GB_IO_RP: return cgb_mode ? 0x3E : 0xFF;
    case GB_IO_OPRI:
        if (!cgb_mode) return 0xFF;
        return ctx->ppu ? (uint8_t)((ctx->ppu->opri & 1) | 0xFE) : io[index];
    case GB_IO_SVBK: return cgb_mode ? io[index] : 0xFF;
    // These two and 0x75 depend on the CGB model, so they also answer when it runs in DMG mode,
    // while 0x74 needs CGB mode.
    case 0x72: case 0x73: return cgb_model ? io[index] : 0xFF;
    case 0x74: return cgb_mode ? io[index] : 0xFF;
    case 0x75: return cgb_model ? (uint8_t)(io[index] | 0x8F) : 0xFF;
    case 0x76: case 0x77:
        if (!cgb_model) return 0xFF;
        if (!ctx->apu) return 0x00;
        zorv_audio_sync(ctx);
        return index == 0x76 ? gb_audio_read_pcm12(ctx->apu) : gb_audio_read_pcm34(ctx->apu);
    default: return io[index];
    }
}

void write_io(GBContext* ctx, uint16_t address, uint8_t v) {
    uint8_t index = (uint8_t)(address - 0xFF00);
    uint8_t* io = ctx->io;
    if (address >= 0xFF10 && address <= 0xFF3F) {
        if (!ctx->apu) return;
        zorv_audio_sync(ctx);
        gb_audio_write(ctx, address, v);
        return;
    }
    if (address == 0xFF46) {
        // The LCD unit is brought up to date before the transfer is set up, so what it did earlier
        // does not see the new state.
        gb_sync(ctx);
        if (ctx->ppu) ctx->ppu->dma = v;
        io[index] = v;
        zorv_log_dma_start(ctx, v);
        // A transfer already running goes on through the new start delay.
        ctx->dma.source_high = v;
        // Only an idle unit takes the new page at once. A running transfer keeps
        // active_source_high, which the bus rules go on using, while source_high holds the
        // requested page.
        if (!ctx->dma.active) {
            ctx->dma.active_source_high = v;
            ctx->dma.progress = 0;
            // 160 bytes at 4 cycles each.
            ctx->dma.cycles_remaining = 640;
        }
        ctx->dma.start_delay = 8;
        ctx->dma.pending = 1;
        zorv_tick_forget(ctx);
        return;
    }
    if (lcd_register(address)) {
        gb_sync(ctx);
        if (ctx->ppu) ppu_write_register(ctx->ppu, ctx, address, v);
        else io[index] = v;
        return;
    }
    bool cgb_model = gb_is_cgb_model(ctx);
    bool cgb_mode = gb_is_cgb_mode(ctx);
    switch (index) {
    case GB_IO_SC: {
        // Unused bits are stored as 1. The CGB model keeps bit 1 as written, so 0x81 is stored as
        // 0xFD there and as 0xFF on DMG.
        uint8_t stored = (uint8_t)(v | (cgb_model ? 0x7C : 0x7E));
        io[index] = stored;
        gb_serial_write_control(ctx, stored);
        return;
    }
    // The written value is not passed on, since a write to DIV acts the same whatever the byte.
    case GB_IO_DIV: gb_timer_write_div(ctx); return;
    case GB_IO_TIMA: gb_timer_write_tima(ctx, v); return;
    case GB_IO_TMA: gb_timer_write_tma(ctx, v); return;
    case GB_IO_TAC: gb_timer_write_tac(ctx, v); return;
    // Only the five interrupt bits are kept; read_io adds the upper three as ones.
    case GB_IO_IF: io[index] = v & 0x1F; return;
    case GB_IO_KEY1:
        if (cgb_mode) io[index] = v & 0x01;
        return;
    case GB_IO_VBK:
        if (cgb_mode) {
            ctx->vram_bank = v & 1;
            io[index] = v | 0xFE;
        }
        return;
    case GB_IO_HDMA1:
        if (cgb_mode) {
            io[index] = v;
            // Each half replaces its own part and keeps the other; the low four bits are dropped.
            // 0xC1 here and 0x2F in HDMA2 give source 0xC120.
            ctx->hdma.source = (uint16_t)(v * 256 + (ctx->hdma.source & 0xF0));
        }
        return;
    case GB_IO_HDMA2:
        if (cgb_mode) {
            io[index] = v & 0xF0;
            ctx->hdma.source = (uint16_t)((ctx->hdma.source & 0xFF00) | (v & 0xF0));
        }
        return;
    case GB_IO_HDMA3:
        if (cgb_mode) {
            io[index] = v & 0x1F;
            // The mask and the fixed 0x8000 keep the destination inside video RAM: a high byte of
            // 0xFF becomes 0x9F00 plus the low part.
            ctx->hdma.dest = (uint16_t)(0x8000 + (v & 0x1F) * 256 + (ctx->hdma.dest & 0xF0));
        }
        return;
    case GB_IO_HDMA4:
        if (cgb_mode) {
            io[index] = v & 0xF0;
            ctx->hdma.dest = (uint16_t)(0x8000 + (ctx->hdma.dest & 0x1F00) + (v & 0xF0));
        }
        return;
    case GB_IO_HDMA5:
        gb_sync(ctx);
        gb_hdma_start(ctx, v);
        zorv_tick_forget(ctx); // an HBlank transfer makes the end of drawing count
        return;
    case GB_IO_RP:
        if (cgb_mode) io[index] = v | 0x3E;
        return;
    case GB_IO_OPRI:
        if (cgb_mode && ctx->ppu) {
            ctx->ppu->opri = v & 1;
            io[index] = v | 0xFE;
        }
        return;
    case GB_IO_SVBK:
        if (cgb_mode) {
            // Bank 0 selects bank 1, because bank 0 is already mapped at 0xC000. Writing 0
            // therefore reads back as 0xF9.
            ctx->wram_bank = (v & 7) ? (v & 7) : 1;
            io[index] = ctx->wram_bank | 0xF8;
        }
        return;
    case 0x72: case 0x73:
        if (cgb_model) io[index] = v;
        return;
    case 0x74:
        if (cgb_mode) io[index] = v;
        return;
    case 0x75:
        if (cgb_model) io[index] = v & 0x70;
        return;
    case 0x76: case 0x77: return;
    default: io[index] = v; return;
    }
}

} // namespace

bool gb_oam_dma_blocks_cpu_addr(const GBContext* ctx, uint16_t address) {
    if (!ctx) return false;
    // A pending transfer holds the bus only once its delay is below 5, so right after a start,
    // with the delay at 8, accesses still pass.
    if (!ctx->dma.active && !(ctx->dma.pending && ctx->dma.start_delay < 5)) return false;
    // High RAM and the DMA register stay reachable, which lets code in high RAM wait out or
    // restart a transfer.
    if (address == 0xFF46 || (address >= 0xFF80 && address <= 0xFFFE)) return false;
    // During a restart the old transfer is still moving bytes, so its page decides the bus.
    uint8_t page = ctx->dma.active ? ctx->dma.active_source_high : ctx->dma.source_high;
    bool source_video = page >= 0x80 && page <= 0x9F;
    bool addr_video = address >= 0x8000 && address <= 0x9FFF;
    if (!gb_is_cgb_model(ctx)) {
        // DMG: OAM, the I/O registers and IE sit behind the DMA; below FE00
        // the video bus and the main bus are separate.
        if (address >= 0xFE00) return true;
        // Blocked when both sit on the same bus: with source page 0xC1 the CPU loses ROM and work
        // RAM but keeps video RAM.
        return source_video == addr_video;
    }
    if (address >= 0xFE00) return false;
    // CGB: external (cartridge), video and internal (work RAM) buses.
    auto bus_of = [](unsigned a) -> int {
        if (a < 0x8000 || (a >= 0xA000 && a < 0xC000)) return 0;
        if (a < 0xA000) return 1;
        return 2;
    };
    // Source page 0x40 is on the cartridge bus, so it blocks 0xA000 but leaves 0xC000 free.
    return bus_of(address) == bus_of((unsigned)page << 8);
}

bool gb_ppu_blocks_cpu_oam_write(const GBContext* ctx) {
    if (!ctx->ppu) return ctx->io[GB_IO_STAT] & 2;
    uint8_t v = lcd_visible_mode(ctx);
    // Looser than the read rule: in mode 2 both modes must agree, so a write can pass while a read
    // still gets 0xFF.
    return v == 3 || (v == 2 && ctx->ppu->mode == 2);
}

// Reads memory as the DMA unit does, with no sync, LCD mode test or bus conflict check. Unmapped
// ROM, disabled or absent cartridge RAM and anything from 0xFE00 up give 0xFF; echo addresses fold
// down by 0x2000.
uint8_t gb_direct_read_dma_source(GBContext* ctx, uint16_t address) {
    if (address < 0x8000) {
        uint64_t offset;
        if (!gb_resolve_rom_offset(ctx, address, &offset)) return 0xFF;
        return zorv_data_mod_read_rom(ctx, offset, false);
    }
    if (address < 0xA000) return ctx->vram ? ctx->vram[ctx->vram_bank * 8192u + (address - 0x8000)] : 0xFF;
    if (address < 0xC000) {
        uint64_t o = (uint64_t)ctx->ram_bank * GB_RAM_BANK_SIZE + (address - 0xA000u);
        return ctx->ram_enabled && o < ctx->eram_size ? ctx->eram[o] : 0xFF;
    }
    if (address >= 0xFE00) return 0xFF;
    if (address >= 0xE000) address -= 0x2000;
    if (address < 0xD000) return ctx->wram[address - 0xC000];
    // Banks lie one after another in wram, so bank 1 starts at offset 0x1000, right behind the
    // fixed bank.
    return ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)];
}

uint8_t zorv_read8_impl(GBContext* ctx, uint16_t address, bool oam_bug) {
    // Ticks may have been put off; a read that could notice their effect has to settle them first.
    if (ctx->tick_defer && !zorv_inert_read(address)) zorv_tick_settle(ctx);
    // The LCD unit's registers, the most read I/O, straight to the unit
    // while no OAM DMA can hold the bus.
    if ((uint16_t)(address - 0xFF40) < 0x0C && !(ctx->dma.active | ctx->dma.pending)) {
        gb_sync(ctx);
        return ctx->ppu ? ppu_read_register(ctx->ppu, address) : ctx->io[address - 0xFF00];
    }
    if (gb_oam_dma_blocks_cpu_addr(ctx, address)) return dma_conflict_value(ctx, address);
    if (address < 0x8000) return gb_rom_read(ctx, address);
    if (address < 0xA000) {
        // The mode test is only right once the LCD unit has caught up to this cycle.
        gb_sync(ctx);
        if (vram_read_blocked(ctx)) return 0xFF;
        return ctx->vram[ctx->vram_bank * 8192u + (address - 0x8000)];
    }
    if (address < 0xC000) return gb_cart_ram_read(ctx, address);
    if (address < 0xD000) return ctx->wram[address - 0xC000];
    if (address < 0xE000) return ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)];
    if (address < 0xFE00) {
        // Echo RAM answers for the address 0x2000 lower, so 0xE123 reads 0xC123.
        uint16_t mirror = (uint16_t)(address - 0x2000);
        if (gb_oam_dma_blocks_cpu_addr(ctx, mirror)) return dma_conflict_value(ctx, mirror);
        if (mirror < 0xD000) return ctx->wram[mirror - 0xC000];
        return ctx->wram[ctx->wram_bank * 4096u + (mirror - 0xD000)];
    }
    if (address < 0xFF00) {
        gb_sync(ctx);
        // Comes before the range and mode tests, so the trigger also sees accesses whose read is
        // refused, including 0xFEA0 to 0xFEFF.
        if (oam_bug) zorv_trigger_oam_bug_read(ctx, address);
        if (address >= 0xFEA0 || oam_read_blocked(ctx)) return 0xFF;
        return ctx->oam[address - 0xFE00];
    }
    if (address < 0xFF80) return read_io(ctx, address);
    if (address < 0xFFFF) return ctx->hram[address - 0xFF80];
    return ctx->io[GB_IO_IE];
}

void zorv_write8_impl(GBContext* ctx, uint16_t address, uint8_t value, bool oam_bug) {
    if (ctx->tick_defer && !zorv_inert_write(address)) zorv_tick_settle(ctx);
    // As for reads; an OAM DMA start takes the whole way.
    if ((uint16_t)(address - 0xFF40) < 0x0C && address != 0xFF46 && !(ctx->dma.active | ctx->dma.pending)) {
        gb_sync(ctx);
        if (ctx->ppu) ppu_write_register(ctx->ppu, ctx, address, value);
        else ctx->io[address - 0xFF00] = value;
        return;
    }
    if (gb_oam_dma_blocks_cpu_addr(ctx, address)) return;
    if (address < 0x8000) {
        gb_mapper_write(ctx, address, value);
        return;
    }
    if (address < 0xA000) {
        gb_sync(ctx);
        // Writes go by the mode bits in STAT alone, not by the two modes that guard reads.
        bool accepted = (ctx->io[GB_IO_STAT] & 3) != 3;
        if (accepted) {
            ctx->vram[ctx->vram_bank * 8192u + (address - 0x8000)] = value;
            // The note carries the offset within the whole banked array, not the CPU address: bank
            // 1 at 0x8010 is 0x2010.
            zorv_note_write(ctx, GB_WRITE_VRAM, ctx->vram_bank * 8192u + (address - 0x8000u));
        }
        // Refused writes are logged too, with the reason, so a lost tile write can be traced.
        zorv_log_vram_write(ctx, address, value, accepted, accepted ? "cpu" : "mode-blocked");
        return;
    }
    if (address < 0xC000) {
        gb_cart_ram_write(ctx, address, value);
        return;
    }
    if (address >= 0xE000 && address < 0xFE00) {
        // Rewritten in place so that the work RAM branches below serve both the echo and the real
        // address.
        address = (uint16_t)(address - 0x2000);
        if (gb_oam_dma_blocks_cpu_addr(ctx, address)) return;
    }
    if (address < 0xD000 && address >= 0xC000) {
        ctx->wram[address - 0xC000] = value;
        zorv_note_write(ctx, GB_WRITE_WRAM, address - 0xC000u);
        return;
    }
    if (address < 0xE000 && address >= 0xD000) {
        ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)] = value;
        zorv_note_write(ctx, GB_WRITE_WRAM, ctx->wram_bank * 4096u + (address - 0xD000u));
        return;
    }
    if (address < 0xFF00) {
        gb_sync(ctx);
        // As with reads, this must run before the early return and the mode check, or refused
        // accesses would not trigger it.
        if (oam_bug) zorv_trigger_oam_bug_write(ctx, address);
        if (address >= 0xFEA0) return;
        bool accepted = !gb_ppu_blocks_cpu_oam_write(ctx);
        if (accepted) ctx->oam[address - 0xFE00] = value;
        zorv_log_oam_write(ctx, address, value, accepted, accepted ? "cpu" : "mode-blocked");
        return;
    }
    if (address < 0xFF80) {
        write_io(ctx, address, value);
        return;
    }
    if (address < 0xFFFF) {
        ctx->hram[address - 0xFF80] = value;
        return;
    }
    ctx->io[GB_IO_IE] = value;
}
