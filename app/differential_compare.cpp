#include "app/differential_compare.h"

#include <cstring>
#include <iterator>

#include "app/differential_input.h"
#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/data_mod.h"
#include "runtime/gb_context.h"
#include "sound/apu.h"

namespace {

struct Field {
    const char* name;
    uint64_t (*get)(const GBContext*);
    bool wide; // printed as a 64-bit number
};

#define FIELD(label, member) {label, [](const GBContext* c) -> uint64_t { return c->member; }, false}

// The context fields, in the order a report names the first difference.
const Field kContextFields[] = {
    FIELD("a", a), FIELD("b", b), FIELD("c", c), FIELD("d", d), FIELD("e", e), FIELD("h", h), FIELD("l", l),
    FIELD("sp", sp), FIELD("pc", pc),
    FIELD("f_z", f_z), FIELD("f_n", f_n), FIELD("f_h", f_h), FIELD("f_c", f_c),
    FIELD("ime", ime), FIELD("ime_pending", ime_pending), FIELD("halted", halted), FIELD("stopped", stopped),
    FIELD("stop_mode_active", stop_mode_active), FIELD("halt_bug", halt_bug),
    FIELD("cgb_double_speed", cgb_double_speed), FIELD("cgb_system_cycle_remainder", cgb_system_cycle_remainder),
    FIELD("rom_bank", rom_bank),
    FIELD("ram_bank", ram_bank), FIELD("wram_bank", wram_bank), FIELD("vram_bank", vram_bank),
    FIELD("config.model", config.model),
    FIELD("config.cgb_compatibility_mode", config.cgb_compatibility_mode),
    FIELD("mbc_type", mbc_type), FIELD("ram_enabled", ram_enabled), FIELD("mbc_mode", mbc_mode),
    FIELD("rom_bank_upper", rom_bank_upper), FIELD("rtc_mode", rtc_mode), FIELD("rtc_reg", rtc_reg),
    FIELD("cycles", cycles), FIELD("frame_cycles", frame_cycles), FIELD("last_sync_cycles", last_sync_cycles),
    FIELD("frame_done", frame_done),
    FIELD("div_counter", div_counter),
    FIELD("last_joypad", last_joypad),
    FIELD("dma.active", dma.active), FIELD("dma.source_high", dma.source_high),
    FIELD("dma.active_source_high", dma.active_source_high), FIELD("dma.progress", dma.progress),
    FIELD("dma.cycles_remaining", dma.cycles_remaining),
    FIELD("hdma.source", hdma.source), FIELD("hdma.dest", hdma.dest),
    FIELD("hdma.blocks_remaining", hdma.blocks_remaining), FIELD("hdma.active", hdma.active),
    FIELD("hdma.hblank_mode", hdma.hblank_mode),
    FIELD("rtc.s", rtc.s), FIELD("rtc.m", rtc.m), FIELD("rtc.h", rtc.h), FIELD("rtc.dl", rtc.dl),
    FIELD("rtc.dh", rtc.dh), FIELD("rtc.latched_s", rtc.latched_s), FIELD("rtc.latched_m", rtc.latched_m),
    FIELD("rtc.latched_h", rtc.latched_h), FIELD("rtc.latched_dl", rtc.latched_dl),
    FIELD("rtc.latched_dh", rtc.latched_dh), FIELD("rtc.latch_state", rtc.latch_state),
    {"rtc.last_time", [](const GBContext* c) -> uint64_t { return c->rtc.last_time; }, true},
    FIELD("rtc.active", rtc.active),
};
static_assert(std::size(kContextFields) == 62);

#undef FIELD

struct PpuField {
    const char* name;
    uint32_t (*get)(const GBPpu*);
};

#define PPU_FIELD(member) {#member, [](const GBPpu* p) -> uint32_t { return p->member; }}

const PpuField kPpuFields[] = {
    PPU_FIELD(lcdc), PPU_FIELD(stat), PPU_FIELD(scy), PPU_FIELD(scx), PPU_FIELD(ly), PPU_FIELD(lyc),
    PPU_FIELD(dma), PPU_FIELD(bgp), PPU_FIELD(obp0), PPU_FIELD(obp1), PPU_FIELD(wy), PPU_FIELD(wx),
    PPU_FIELD(bgpi), PPU_FIELD(obpi), PPU_FIELD(opri), PPU_FIELD(stat_irq_state), PPU_FIELD(mode),
    PPU_FIELD(mode_cycles), PPU_FIELD(window_line), PPU_FIELD(window_triggered), PPU_FIELD(frame_ready),
};
static_assert(std::size(kPpuFields) == 21);

#undef PPU_FIELD

// The memories, with the size each context holds.
struct Region {
    const char* name;
    const uint8_t* (*get)(const GBContext*);
    size_t size;
};

const Region kRegions[] = {
    {"WRAM", [](const GBContext* c) -> const uint8_t* { return c->wram; }, 32768},
    {"VRAM", [](const GBContext* c) -> const uint8_t* { return c->vram; }, 16384},
    {"OAM", [](const GBContext* c) -> const uint8_t* { return c->oam; }, 160},
    {"HRAM", [](const GBContext* c) -> const uint8_t* { return c->hram; }, 127},
    {"IO", [](const GBContext* c) -> const uint8_t* { return c->io; }, 129},
};

} // namespace

bool gb_diff_compare_region(const char* name, const uint8_t* first, const uint8_t* second, size_t size,
                            char* message) {
    if (!first && !second) return true;
    if (!first || !second) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s presence mismatch", name);
        return false;
    }
    if (std::memcmp(first, second, size) == 0) return true;
    size_t i = 0;
    while (first[i] == second[i]) i++;
    std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch at offset 0x%zX: %02X != %02X", name, i, first[i],
                  second[i]);
    return false;
}

bool gb_diff_compare_ppu(const GBContext* generated, const GBContext* interpreter, bool compare_buffers,
                         char* message) {
    const GBPpu* g = generated->ppu;
    const GBPpu* i = interpreter->ppu;
    if (!g && !i) return true;
    if (!g || !i) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "PPU presence mismatch");
        return false;
    }
    for (const PpuField& f : kPpuFields) {
        uint32_t a = f.get(g), b = f.get(i);
        if (a != b) {
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "PPU field %s mismatch: %u != %u", f.name, a, b);
            return false;
        }
    }
    if (!compare_buffers) return true;
    auto bytes = [](const auto& buffer) { return reinterpret_cast<const uint8_t*>(buffer); };
    return gb_diff_compare_region("PPU framebuffer", bytes(g->framebuffer), bytes(i->framebuffer),
                                  sizeof g->framebuffer, message) &&
           gb_diff_compare_region("PPU color framebuffer", bytes(g->color_framebuffer), bytes(i->color_framebuffer),
                                  sizeof g->color_framebuffer, message) &&
           gb_diff_compare_region("PPU BG palette RAM", g->bg_palette_ram, i->bg_palette_ram,
                                  sizeof g->bg_palette_ram, message) &&
           gb_diff_compare_region("PPU OBJ palette RAM", g->obj_palette_ram, i->obj_palette_ram,
                                  sizeof g->obj_palette_ram, message) &&
           gb_diff_compare_region("PPU RGB framebuffer", bytes(g->rgb_framebuffer), bytes(i->rgb_framebuffer),
                                  sizeof g->rgb_framebuffer, message);
}

bool gb_diff_compare_state(const GBContext* generated, const GBContext* interpreter, bool compare_memory,
                           char* message) {
    for (const Field& f : kContextFields) {
        uint64_t a = f.get(generated), b = f.get(interpreter);
        if (a == b) continue;
        if (f.wide)
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch: %llu != %llu", f.name, (unsigned long long)a,
                          (unsigned long long)b);
        else
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch: %u != %u", f.name, (unsigned)a, (unsigned)b);
        return false;
    }
    if (!gb_diff_compare_ppu(generated, interpreter, compare_memory, message)) return false;

    if (!generated->apu != !interpreter->apu) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "APU presence mismatch");
        return false;
    }
    if (generated->apu) {
        int16_t gl = 0, gr = 0, il = 0, ir = 0;
        gb_audio_get_samples(generated->apu, &gl, &gr);
        gb_audio_get_samples(interpreter->apu, &il, &ir);
        if (gl != il || gr != ir) {
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "audio sample mismatch: (%d,%d) != (%d,%d)", gl, gr, il, ir);
            return false;
        }
    }
    if (!compare_memory) return true;

    if (generated->eram_size != interpreter->eram_size) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "eram_size mismatch: %zu != %zu", (size_t)generated->eram_size,
                      (size_t)interpreter->eram_size);
        return false;
    }
    for (const Region& r : kRegions)
        if (!gb_diff_compare_region(r.name, r.get(generated), r.get(interpreter), r.size, message)) return false;
    if (generated->eram_size &&
        !gb_diff_compare_region("ERAM", generated->eram, interpreter->eram, (size_t)generated->eram_size, message))
        return false;
    return true;
}

uint8_t gb_diff_peek8(GBContext* ctx, uint16_t address) {
    if (address < 0x8000) {
        uint64_t offset;
        if (!gb_resolve_rom_offset(ctx, address, &offset)) return 0xFF;
        return zorv_data_mod_read_rom(ctx, offset, false);
    }
    if (address < 0xA000) return ctx->vram[ctx->vram_bank * 8192u + (address - 0x8000)];
    if (address < 0xC000) return gb_cart_ram_read(ctx, address);
    if (address < 0xFE00) {
        uint16_t a = address >= 0xE000 ? (uint16_t)(address - 0x2000) : address;
        if (a < 0xD000) return ctx->wram[a - 0xC000];
        return ctx->wram[ctx->wram_bank * 4096u + (a - 0xD000)];
    }
    if (address < 0xFEA0) return ctx->oam[address - 0xFE00];
    if (address < 0xFF00) return 0xFF;
    if (address < 0xFF80) return ctx->io[address - 0xFF00];
    if (address < 0xFFFF) return ctx->hram[address - 0xFF80];
    return ctx->io[GB_IO_IE];
}

void gb_diff_print_state(FILE* stream, const char* label, GBContext* ctx) {
    uint8_t f = (uint8_t)((ctx->f_z ? 0x80 : 0) | (ctx->f_n ? 0x40 : 0) | (ctx->f_h ? 0x20 : 0) | (ctx->f_c ? 0x10 : 0));
    std::fprintf(stream,
                 "[DIFF] %s PC=%03X:%04X SP=%04X A=%02X B=%02X C=%02X D=%02X E=%02X H=%02X L=%02X F=%02X IME=%u "
                 "IME_PENDING=%u HALT=%u STOP=%u STOP_MODE=%u HALT_BUG=%u DS=%u DS_REM=%u ROM=%03X RAM=%02X WRAM=%u "
                 "VRAM=%u DMA=%u/%u HDMA=%04X->%04X/%u CYC=%u FRAME=%u DIV=%04X\n",
                 label, gb_resolve_rom_bank(ctx, ctx->pc), ctx->pc, ctx->sp, ctx->a, ctx->b, ctx->c, ctx->d, ctx->e,
                 ctx->h, ctx->l, f, ctx->ime, ctx->ime_pending, ctx->halted, ctx->stopped, ctx->stop_mode_active,
                 ctx->halt_bug, ctx->cgb_double_speed, ctx->cgb_system_cycle_remainder, ctx->rom_bank, ctx->ram_bank,
                 ctx->wram_bank, ctx->vram_bank, ctx->dma.progress, ctx->dma.cycles_remaining, ctx->hdma.source,
                 ctx->hdma.dest, ctx->hdma.blocks_remaining, ctx->cycles, ctx->frame_cycles, ctx->div_counter);
}

void gb_diff_print_code_bytes(FILE* stream, const char* label, GBContext* ctx, uint16_t address) {
    std::fprintf(stream, "[DIFF] %s bytes at %03X:%04X:", label, gb_resolve_rom_bank(ctx, ctx->pc), address);
    for (int i = 0; i < 8; i++) std::fprintf(stream, " %02X", gb_diff_peek8(ctx, (uint16_t)(address + i)));
    std::fputc('\n', stream);
}
