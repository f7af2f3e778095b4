/*
 * Creates, resets and destroys the machine's context, and gives the host its save id, title and
 * callbacks. gb_context_create starts from zeroed memory and finishes with a hard reset; the ROM
 * is loaded separately, so in compatibility mode the start registers that depend on the cartridge
 * need another hard reset after the load. gb_context_reset restores registers and counters but
 * leaves the ROM, the cartridge RAM and the clock's time alone. The context owns its buffers:
 * free_memories releases them both for a failed creation and for gb_context_destroy, which saves
 * battery RAM first.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/data_mod.h"
#include "runtime/gb_context.h"
#include "runtime/persistence.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"
#include "sound/apu.h"
#include "sound/audio_stats.h"

uint8_t zorv_ppu_trace_config_loaded = 0;

// The port-module slot belongs to the host layer; without one linked in
// there is nothing to detach.
__attribute__((weak)) void zorv_port_detach(GBContext* ctx) {
    if (ctx) ctx->port_module = nullptr;
}

namespace {

// wram holds eight 4 KiB banks, so wram_bank must stay at 7 or below. hram has 127 bytes because
// 0xFFFF is not part of it.
constexpr size_t kWramSize = 32768, kVramSize = 16384, kOamSize = 160, kHramSize = 127, kIoSize = 129;

// The result of getenv may change with later environment calls, so the name is copied. If that
// fails the pointer is null and gb_context_create opens no trace.
char* copy_text(const char* s) {
    size_t n = std::strlen(s);
    char* out = static_cast<char*>(std::malloc(n + 1));
    if (out) std::memcpy(out, s, n + 1);
    return out;
}

// ZORV_PPU_TRACE names the LCD trace file; ZORV_PPU_TRACE_FRAMES is "n" or
// "first-last". Read once per process.
void load_ppu_trace_config() {
    if (zorv_ppu_trace_config_loaded) return;
    zorv_ppu_trace_config_loaded = 1;
    const char* name = std::getenv("ZORV_PPU_TRACE");
    if (name && *name) zorv_ppu_trace_filename = copy_text(name);
    const char* frames = std::getenv("ZORV_PPU_TRACE_FRAMES");
    if (!frames || !*frames) return;
    const char* dash = std::strchr(frames, '-');
    if (dash) {
        zorv_ppu_trace_start_frame = std::strtoull(frames, nullptr, 10);
        zorv_ppu_trace_end_frame = std::strtoull(dash + 1, nullptr, 10);
    } else {
        zorv_ppu_trace_start_frame = zorv_ppu_trace_end_frame = std::strtoull(frames, nullptr, 10);
    }
}

// The start-up ROM's title checksum, used in compatibility mode when the
// cartridge is one of the licensee's own.
uint8_t title_checksum(const GBContext* ctx) {
    if (!ctx->rom || ctx->rom_length < 0x14C) return 0;
    const uint8_t* r = ctx->rom;
    // 0x33 in the old licensee byte refers to the two-character code at 0x144.
    bool own = r[0x14B] == 0x01 || (r[0x14B] == 0x33 && r[0x144] == '0' && r[0x145] == '1');
    if (!own) return 0;
    unsigned sum = 0;
    for (int i = 0x134; i <= 0x143; i++) sum += r[i];
    return (uint8_t)sum;
}

// Must run before set_post_boot_io, which takes DIV from div_counter: 0xABCC gives 0xAB. The flags
// exist twice, packed in f and split into single fields, and both have to agree: 0xB0 gives zero,
// half carry and carry, 0x80 only zero.
void set_post_boot_registers(GBContext* ctx) {
    uint8_t f;
    if (ctx->config.model != 1) {
        ctx->a = 0x01;
        f = 0xB0;
        ctx->bc = 0x0013;
        ctx->de = 0x00D8;
        ctx->hl = 0x014D;
        ctx->div_counter = 0xABCC;
    } else if (!ctx->config.cgb_compatibility_mode) {
        ctx->a = 0x11;
        f = 0x80;
        ctx->bc = 0x0000;
        ctx->de = 0xFF56;
        ctx->hl = 0x000D;
        ctx->div_counter = 0;
    } else {
        uint8_t sum = title_checksum(ctx);
        bool special = sum == 0x43 || sum == 0x58;
        ctx->a = 0x11;
        f = 0x80;
        ctx->b = sum;
        ctx->c = 0;
        ctx->de = 0x0008;
        ctx->hl = special ? 0x991A : 0x007C;
        ctx->div_counter = 0;
    }
    ctx->f = f;
    ctx->f_z = 1;
    ctx->f_n = 0;
    ctx->f_h = (f >> 5) & 1;
    ctx->f_c = (f >> 4) & 1;
    ctx->sp = 0xFFFE;
    ctx->pc = 0x0100;
}

// Values go straight into io and not through gb_write8, so filling in the DMA register starts no
// transfer. The registers set for the colour model alone stay at 0 otherwise, from the memset in
// gb_context_reset.
void set_post_boot_io(GBContext* ctx) {
    uint8_t* io = ctx->io;
    bool cgb = gb_is_cgb_model(ctx);
    io[GB_IO_P1] = 0xCF;
    io[GB_IO_SC] = cgb ? 0x7F : 0x7E;
    io[GB_IO_DIV] = (uint8_t)(ctx->div_counter >> 8);
    io[GB_IO_TAC] = 0xF8;
    io[GB_IO_IF] = 0xE1;
    static constexpr uint8_t kSound[] = {0x80, 0xBF, 0xF3, 0xFF, 0xBF, 0x00, 0x3F, 0x00, 0xFF, 0xBF, 0x7F,
                                         0xFF, 0x9F, 0xFF, 0xBF, 0x00, 0xFF, 0x00, 0x00, 0xBF, 0x77, 0xF3, 0xF1};
    std::memcpy(io + 0x10, kSound, sizeof kSound); // NR10-NR52; FF15 and FF1F stay 0
    io[GB_IO_DMA] = cgb ? 0x00 : 0xFF;
    if (cgb) {
        io[GB_IO_KEY1] = 0x7E;
        io[GB_IO_VBK] = 0xFE;
        for (int i = GB_IO_HDMA1; i <= GB_IO_HDMA5; i++) io[i] = 0xFF;
        io[GB_IO_RP] = 0x3E;
        io[GB_IO_BCPS] = 0xC0;
        io[GB_IO_OCPS] = 0xC0;
        io[GB_IO_SVBK] = 0xF8;
    }
    io[GB_IO_IE] = 0x00;
}

void clear_execution_statistics(GBContext* ctx) {
    ctx->fallback_in_step = 0;
    ctx->fallback_bank = 0;
    ctx->fallback_address = 0;
    ctx->frame_fallbacks = 0;
    ctx->dispatch_fallbacks = 0;
    ctx->frame_first_fallback_bank = ctx->frame_first_fallback_address = 0;
    ctx->frame_last_fallback_bank = ctx->frame_last_fallback_address = 0;
    ctx->interpreter_entries = ctx->interpreter_instructions = ctx->interpreter_cycles = 0;
    ctx->frame_interpreter_instructions = ctx->frame_interpreter_cycles = 0;
    ctx->coverage_gap = ctx->coverage_gap_opcode = 0;
    ctx->coverage_gap_bank = ctx->coverage_gap_address = 0;
    std::memset(ctx->hotspots, 0, sizeof ctx->hotspots);
    ctx->hotspots_in_order = 0; // the keys are made on the first session
    std::memset(ctx->fallback_sites, 0, sizeof ctx->fallback_sites);
    ctx->fallback_site_count = 0;
    ctx->fallback_sites_dropped = 0;
    ctx->completed_frames = 0;
    std::memset(ctx->performance_counters, 0, sizeof ctx->performance_counters);
}

// Works on a half-built context, since free accepts null and the audio unit is tested first. The
// pointers are not cleared, so the context itself has to go right after.
void free_memories(GBContext* ctx) {
    std::free(ctx->wram);
    std::free(ctx->vram);
    std::free(ctx->oam);
    std::free(ctx->hram);
    std::free(ctx->io);
    std::free(ctx->eram);
    std::free(ctx->ppu);
    if (ctx->apu) gb_audio_destroy(ctx->apu);
    std::free(ctx->rom);
    std::free(ctx->state_staging);
    std::free(ctx->state_ppu_staging);
}

} // namespace

GBConfig Quenvale__USA__default_config() {
    GBConfig c{};
    c.model = 1;
    c.cgb_compatibility_mode = 0;
    c.cartridge_cgb_supported = 1;
    c.cartridge_cgb_only = 1;
    c.audio_enabled = 1;
    c.serial_link_enabled = 1;
    c.config_reserved_100 = 100;
    return c;
}

// Returns null only when the context or one of the five memories cannot be had; a missing picture
// or sound unit is tolerated, as the reset tests those pointers.
GBContext* gb_context_create(const GBConfig* config) {
    load_ppu_trace_config();
    auto* ctx = static_cast<GBContext*>(std::calloc(1, sizeof(GBContext)));
    if (!ctx) return nullptr;
    if (config) {
        std::memcpy(&ctx->config, config, sizeof(GBConfig));
        if (ctx->config.model != 1) ctx->config.cgb_compatibility_mode = 0;
    } else {
        ctx->config.audio_enabled = 1;
        ctx->config.serial_link_enabled = 1;
        ctx->config.config_reserved_100 = 100;
    }
    ctx->wram = static_cast<uint8_t*>(std::calloc(1, kWramSize));
    ctx->vram = static_cast<uint8_t*>(std::calloc(1, kVramSize));
    ctx->oam = static_cast<uint8_t*>(std::calloc(1, kOamSize));
    ctx->hram = static_cast<uint8_t*>(std::calloc(1, kHramSize));
    ctx->io = static_cast<uint8_t*>(std::calloc(1, kIoSize));
    if (!ctx->wram || !ctx->vram || !ctx->oam || !ctx->hram || !ctx->io) {
        free_memories(ctx);
        std::free(ctx);
        return nullptr;
    }
    ctx->ppu = static_cast<GBPpu*>(std::calloc(1, sizeof(GBPpu)));
    if (ctx->ppu) ppu_init(ctx->ppu);
    if (ctx->config.audio_enabled == 1) {
        ctx->apu = gb_audio_create();
        audio_stats_init();
    }
    // gb_context_reset does not touch rtc, so the clock's first state is set here and its time
    // survives later resets.
    std::memset(&ctx->rtc, 0, sizeof ctx->rtc);
    ctx->rtc.active = 1;
    gb_context_reset(ctx, true);
    if (zorv_trace_filename) {
        ctx->entry_trace_file = std::fopen(zorv_trace_filename, "w");
        if (ctx->entry_trace_file) {
            ctx->entry_trace_enabled = 1;
            std::fprintf(stderr, "[ZORV] Tracing entry points to %s\n", zorv_trace_filename);
        }
    }
    if (zorv_ppu_trace_filename) {
        ctx->ppu_trace_file = std::fopen(zorv_ppu_trace_filename, "w");
        if (ctx->ppu_trace_file)
            std::fprintf(stderr, "[ZORV] Tracing PPU state to %s (frames %llu-%llu)\n", zorv_ppu_trace_filename,
                         (unsigned long long)zorv_ppu_trace_start_frame, (unsigned long long)zorv_ppu_trace_end_frame);
    }
    return ctx;
}

// A soft reset leaves the CPU registers as they were and io at zero; a hard one fills both with
// post-boot values. Neither clears wram or hram here.
void gb_context_reset(GBContext* ctx, bool hard) {
    if (!ctx) return;
    zorv_audio_sync(ctx); // the samples the run so far has made are the host's
    if (ctx->apu) gb_audio_reset(ctx->apu);
    if (ctx->config.model != 1) ctx->config.cgb_compatibility_mode = 0;

    std::memset(&ctx->dma, 0, sizeof ctx->dma);
    std::memset(&ctx->hdma, 0, sizeof ctx->hdma);
    ctx->stall_cycles = 0;
    ctx->lcd_rule_lag = 0;
    ctx->lcd_loud_dots = 0;
    ctx->stall_in_progress = 0;
    ctx->ime = ctx->ime_pending = ctx->halted = ctx->stopped = 0;
    ctx->stop_mode_active = ctx->halt_bug = ctx->single_step = 0;
    ctx->cgb_double_speed = ctx->cgb_system_cycle_remainder = 0;
    // This discards audio time not yet turned into samples, which is why the sync has to come
    // first.
    ctx->audio_pending_cycles = ctx->audio_span_room = 0;
    ctx->audio_span_cycles = ctx->audio_clock = 0;
    ctx->audio_span_div = 0;
    ctx->audio_span_remainder = ctx->audio_span_double_speed = 0;
    ctx->serial_active = ctx->serial_fast_clock = 0;
    ctx->serial_cycles_remaining = 0;
    ctx->rtc_mode = ctx->rtc_reg = 0;
    ctx->lcd_off_active = 0;
    ctx->lcd_off_start_cycles = ctx->lcd_off_start_frame_cycles = 0;
    ctx->lcd_off_cycles = ctx->lcd_transitions = ctx->lcd_spans = ctx->last_lcd_off_span = 0;
    ctx->total_lcd_off_cycles = ctx->total_lcd_transitions = ctx->total_lcd_spans = 0;
    clear_execution_statistics(ctx);
    ctx->last_joypad = 0xFF;

    ctx->ram_enabled = 0;
    ctx->mbc_mode = 0;
    ctx->rom_bank_register = 1;
    ctx->rom_bank_upper = 0;
    ctx->rom_bank = 1;
    ctx->ram_bank = 0;
    // Bank 0 would make 0xD000 show the same bytes as 0xC000.
    ctx->wram_bank = 1;
    ctx->vram_bank = 0;

    std::memset(ctx->io, 0, kIoSize);
    if (hard) {
        set_post_boot_registers(ctx);
        set_post_boot_io(ctx);
    }
    if (ctx->ppu) ppu_reset(ctx->ppu, ctx);
    zorv_note_everything_written(ctx);
}

// An empty span is inverted, {UINT32_MAX, 0}, so that no offset falls inside it.
void zorv_clear_write_spans(GBContext* ctx) {
    for (GBWriteSpan& s : ctx->write_spans) s = {UINT32_MAX, 0};
}

// The end is not cut to the size of any memory, so whoever reads a span has to clip it.
void zorv_note_everything_written(GBContext* ctx) {
    for (GBWriteSpan& s : ctx->write_spans) s = {0, UINT32_MAX};
}

void gb_context_destroy(GBContext* ctx) {
    if (!ctx) return;
    zorv_port_detach(ctx);
    zorv_data_mod_unload(ctx);
    // Only a battery-backed cartridge keeps its RAM; the clock record goes
    // with it for the clock types (gb_context_save_ram decides that part).
    if (ctx->eram && ctx->callbacks.save_battery_ram && !ctx->persistence_rejected &&
        gb_cartridge_type_has_battery(ctx->mbc_type)) {
        // Has to precede free_memories, which releases the RAM being saved.
        gb_context_save_ram(ctx);
    } else if (ctx->persistence_rejected == 1) {
        // Saving now would put this run's RAM in place of the persisted data that was turned down.
        std::fprintf(stderr,
                     "[ZORV] Automatic persistence save suppressed because persisted data was rejected during load\n");
    }
    if (ctx->entry_trace_file) std::fclose(ctx->entry_trace_file);
    if (ctx->ppu_trace_file) std::fclose(ctx->ppu_trace_file);
    free_memories(ctx);
    std::free(ctx);
}

// Clearing first and copying one byte less than the buffer keeps the id terminated, cutting a long
// one. A null or empty id removes the override, and gb_context_get_save_id falls back to the
// title.
void gb_context_set_save_id(GBContext* ctx, const char* id) {
    if (!ctx) return;
    std::memset(ctx->save_id, 0, sizeof ctx->save_id);
    if (id && *id) std::strncpy(ctx->save_id, id, sizeof ctx->save_id - 1);
}

// Reads the 16 bytes at 0x134. An unprintable one becomes a terminator, so the string ends at the
// first of them; a title starting with one becomes UNKNOWN_GAME. out must not be null, though ctx
// may be.
void gb_context_get_rom_title(GBContext* ctx, char out[17]) {
    std::memset(out, 0, 17);
    if (ctx && ctx->rom && ctx->rom_length >= 0x144) {
        for (int i = 0; i < 16; i++) {
            uint8_t b = ctx->rom[0x134 + i];
            out[i] = (b < 0x20 || b >= 0x7F) ? '\0' : (char)b;
        }
    }
    if (out[0] == '\0') std::memcpy(out, "UNKNOWN_GAME", 13);
}

void gb_context_get_save_id(GBContext* ctx, char out[64]) {
    std::memset(out, 0, 64);
    if (ctx && ctx->save_id[0]) {
        std::memcpy(out, ctx->save_id, 63);
        return;
    }
    char title[17];
    gb_context_get_rom_title(ctx, title);
    std::memcpy(out, title, 17);
}

// A null id counts as empty and so differs from any title, as gb_context_get_rom_title never gives
// an empty one.
bool gb_save_id_differs_from_legacy_title(GBContext* ctx, const char* id) {
    char title[17];
    gb_context_get_rom_title(ctx, title);
    return std::strcmp(id ? id : "", title) != 0;
}

// The whole table is replaced, so a null member in the new one drops the old callback. Saved data
// is loaded when a loader appears where there was none, which serves a ROM loaded before the
// callbacks were set; repeating it with a loader already present could overwrite RAM the program
// has changed since.
void gb_set_platform_callbacks(GBContext* ctx, const GBPlatformCallbacks* callbacks) {
    if (!ctx || !callbacks) return;
    bool had_loader = ctx->callbacks.load_battery_ram != nullptr;
    ctx->callbacks = *callbacks;
    if (!had_loader && ctx->callbacks.load_battery_ram) {
        gb_context_try_load_battery_ram(ctx);
        gb_context_try_load_rtc(ctx);
    }
}

void gb_audio_callback(GBContext* ctx, int16_t left, int16_t right) {
    if (ctx && ctx->callbacks.audio_sample) ctx->callbacks.audio_sample(ctx, left, right);
}
