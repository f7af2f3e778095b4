/*
 * Decides whether two machine contexts hold equal state and, when they do not, writes the first
 * difference into the caller's message buffer. The walk takes the context fields, the LCD unit,
 * the sound sample and then the memories, and the first failure ends it. Field tables are tested
 * through word masks before any field is looked at by name. Tracked memories are read either whole
 * or over the union of both machines' write spans, so a caller may clear those spans only after a
 * comparison that matched. The peek and print helpers serve the reports on a mismatch.
 */
#include "app/differential_compare.h"

#include <algorithm>
#include <cstddef>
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

// A field by where it lies in its record, so that whole records can be told
// equal a word at a time before any field is named.
struct Field {
    const char* name;
    uint32_t offset;
    // In bytes, at most 8, since field_value copies the field into a single 64-bit value.
    uint32_t size;
};

// Copies the field over the low bytes of a zeroed value, so on a little-endian host a one-byte
// 0xFF reads as 255, whatever the member's signedness.
template <class Record> uint64_t field_value(const Record* r, const Field& f) {
    uint64_t v = 0;
    std::memcpy(&v, reinterpret_cast<const char*>(r) + f.offset, f.size);
    return v;
}

// `member` may be a nested path such as dma.active. The sizeof operand is not evaluated, so no
// context object is needed.
#define FIELD(label, member) {label, offsetof(GBContext, member), sizeof(GBContext::member)}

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
    FIELD("rtc.last_time", rtc.last_time), // the one printed at 64 bits
    FIELD("rtc.active", rtc.active),
};
// Pins the table's length, so adding or dropping a field means changing this number too. FieldMask
// reserves two words a field, so its 128 words allow for 64 fields.
static_assert(std::size(kContextFields) == 62);

#undef FIELD
// The member's own name becomes the label, so renaming a member also changes the report text.
#define PPU_FIELD(member) {#member, offsetof(GBPpu, member), sizeof(GBPpu::member)}

const Field kPpuFields[] = {
    PPU_FIELD(lcdc), PPU_FIELD(stat), PPU_FIELD(scy), PPU_FIELD(scx), PPU_FIELD(ly), PPU_FIELD(lyc),
    PPU_FIELD(dma), PPU_FIELD(bgp), PPU_FIELD(obp0), PPU_FIELD(obp1), PPU_FIELD(wy), PPU_FIELD(wx),
    PPU_FIELD(bgpi), PPU_FIELD(obpi), PPU_FIELD(opri), PPU_FIELD(stat_irq_state), PPU_FIELD(mode),
    PPU_FIELD(mode_cycles), PPU_FIELD(window_line), PPU_FIELD(window_triggered), PPU_FIELD(frame_ready),
};
static_assert(std::size(kPpuFields) == 21);

#undef PPU_FIELD

// The bytes of a field table as masks over the words of the record that
// hold any of them; the walk decides (and names) a difference only where the
// masks find one.
struct FieldMask {
    // Eight bytes of the record at an offset divisible by 8. `bits` holds 0xFF for each byte that
    // a listed field owns, so padding and unlisted members sharing the word never count as a
    // difference.
    struct Word {
        uint32_t offset;
        uint64_t bits;
    };
    static constexpr size_t kWords = 128;
    Word words[kWords];
    uint32_t count = 0;

    template <size_t N> FieldMask(const Field (&fields)[N], uint32_t limit) {
        static_assert(2 * N <= kWords, "a field spans at most two words");
        for (const Field& f : fields) {
            // A field at or past `limit` gets no mask bits, and whoever uses the mask has to
            // compare it separately.
            if (f.offset >= limit) continue;
            for (uint32_t b = f.offset; b < f.offset + f.size; b++) {
                // Byte 13 belongs to the word at 8 and is its byte 5, so its mask is 0xFF shifted
                // left by 40. This matches the loads in equal() on a little-endian host.
                const uint32_t at = b / 8 * 8;
                uint32_t k = 0;
                while (k < count && words[k].offset != at) k++;
                // Neighbouring fields share a word, so a new one is added only for an offset not
                // yet in the list. The assertion above keeps `count` within the array.
                if (k == count) words[count++] = {at, 0};
                words[k].bits |= uint64_t{0xFF} << (b % 8 * 8);
            }
        }
    }

    // Gathers the masked differences of all words and tests them once at the end. The answer says
    // that some field differs, not which one.
    bool equal(const void* first, const void* second) const {
        const char* p = static_cast<const char*>(first);
        const char* q = static_cast<const char*>(second);
        uint64_t diff = 0;
        for (uint32_t k = 0; k < count; k++) {
            uint64_t a, b;
            // Copied with memcpy because the record's bytes are not uint64_t objects; compilers
            // turn this into a plain load.
            std::memcpy(&a, p + words[k].offset, 8);
            std::memcpy(&b, q + words[k].offset, 8);
            diff |= (a ^ b) & words[k].bits;
        }
        return diff == 0;
    }
};

// The context's fields all lie before its memories; the LCD unit's before
// its buffers but the frame-ready flag, which is read on its own.
const FieldMask& context_mask() {
    // Built on the first call and reused afterwards. With the whole record as its limit, no field
    // of the table is left out.
    static const FieldMask mask(kContextFields, sizeof(GBContext));
    return mask;
}
const FieldMask& ppu_mask() {
    static const FieldMask mask(kPpuFields, offsetof(GBPpu, framebuffer));
    return mask;
}

bool compare_context_fields(const GBContext* generated, const GBContext* interpreter, char* message) {
    // Settles the usual case of equal machines without walking the table. After a difference the
    // walk follows table order: if both `a` and `pc` differ, the message names `a`.
    if (context_mask().equal(generated, interpreter)) return true;
    for (const Field& f : kContextFields) {
        uint64_t a = field_value(generated, f), b = field_value(interpreter, f);
        if (a == b) continue;
        // Narrower fields fit an unsigned int, while an eight-byte value would be cut by the cast
        // in the other branch.
        if (f.size == 8)
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch: %llu != %llu", f.name, (unsigned long long)a,
                          (unsigned long long)b);
        else
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch: %u != %u", f.name, (unsigned)a, (unsigned)b);
        return false;
    }
    return true;
}

bool compare_ppu_fields(const GBPpu* g, const GBPpu* i, char* message) {
    // frame_ready has no bits in the mask, so without the second test a difference in that flag
    // alone would pass as equal.
    if (ppu_mask().equal(g, i) && g->frame_ready == i->frame_ready) return true;
    for (const Field& f : kPpuFields) {
        uint32_t a = (uint32_t)field_value(g, f), b = (uint32_t)field_value(i, f);
        if (a != b) {
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "PPU field %s mismatch: %u != %u", f.name, a, b);
            return false;
        }
    }
    return true;
}

// The offsets either machine may have written in a tracked memory of `size`
// bytes (`scale` bytes to an offset), or all of them.
struct Range {
    // Half-open byte offsets: `end` is one past the last byte, and equal values mean nothing to
    // read.
    size_t first, end;
};

inline Range written(const GBContext* generated, const GBContext* interpreter, GBWriteSpanKind kind, size_t size,
                     size_t scale, bool whole) {
    if (whole) return {0, size};
    const GBWriteSpan& g = generated->write_spans[kind];
    const GBWriteSpan& i = interpreter->write_spans[kind];
    // Takes one range that covers both spans, including any untouched gap between them. Spans 10
    // to 12 and 40 to 41 at scale 2 give bytes 20 to 82.
    size_t first = std::min(g.first, i.first) * scale;
    // Clamped to the memory's size so that the comparison cannot read past its end. A range left
    // empty or reversed by this becomes {0, 0} below.
    size_t end = std::min<size_t>(std::max<size_t>(g.end, i.end) * scale, size);
    return first < end ? Range{first, end} : Range{0, 0};
}

// Most ranges are a few bytes or one of the small memories: a word at a
// time costs less here than a call.
inline bool same_bytes(const uint8_t* p, const uint8_t* q, size_t n) {
    if (n > 256) return std::memcmp(p, q, n) == 0;
    uint64_t diff = 0;
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
        uint64_t a, b;
        std::memcpy(&a, p + k, 8);
        std::memcpy(&b, q + k, 8);
        diff |= a ^ b;
    }
    // The bytes left after the last full word: for 13 bytes, one word and then these five.
    for (; k < n; k++) diff |= p[k] ^ q[k];
    return diff == 0;
}

// Call it only when one pointer is null or the regions are known to differ at or after `from`: the
// search below has no end test and relies on finding that difference. Staying out of line keeps
// the formatting out of the inlined comparisons.
[[gnu::noinline]] bool report_region(const char* name, const uint8_t* first, const uint8_t* second, size_t from,
                                     char* message) {
    if (!first || !second) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s presence mismatch", name);
        return false;
    }
    // Counts from the start of the region rather than from `from`, so the offset in the message is
    // the same whether the memory was read whole or by span.
    size_t i = from;
    while (first[i] == second[i]) i++;
    std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch at offset 0x%zX: %02X != %02X", name, i, first[i],
                  second[i]);
    return false;
}

// gb_diff_compare_region over [r.first, r.end) only; presence is always compared.
inline bool compare_range(const char* name, const uint8_t* first, const uint8_t* second, Range r, char* message) {
    if (!first && !second) return true;
    if (!first || !second) return report_region(name, first, second, 0, message);
    if (r.first >= r.end || same_bytes(first + r.first, second + r.first, r.end - r.first)) return true;
    return report_region(name, first, second, r.first, message);
}

bool compare_ppu(const GBContext* generated, const GBContext* interpreter, bool compare_buffers, bool whole,
                 char* message) {
    const GBPpu* g = generated->ppu;
    const GBPpu* i = interpreter->ppu;
    // A unit missing on both sides counts as equal; missing on one side it is a mismatch, and
    // neither pointer is followed.
    if (!g && !i) return true;
    if (!g || !i) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "PPU presence mismatch");
        return false;
    }
    if (!compare_ppu_fields(g, i, message)) return false;
    if (!compare_buffers) return true;
    auto bytes = [](const auto& buffer) { return reinterpret_cast<const uint8_t*>(buffer); };
    // The pixel span counts pixels, not bytes. The same span therefore serves the first buffer at
    // one byte a pixel and the color buffer at two.
    auto pixels = [&](size_t scale) {
        return written(generated, interpreter, GB_WRITE_PIXELS, GB_LCD_PIXELS * scale, scale, whole);
    };
    // Both palettes are read in full in either mode, as no write span is consulted for them.
    const Range all_bg = {0, sizeof g->bg_palette_ram}, all_obj = {0, sizeof g->obj_palette_ram};
    // The && chain stops at the first buffer that differs, so a later one cannot overwrite the
    // message.
    return compare_range("PPU framebuffer", bytes(g->framebuffer), bytes(i->framebuffer), pixels(1), message) &&
           compare_range("PPU color framebuffer", bytes(g->color_framebuffer), bytes(i->color_framebuffer),
                         pixels(2), message) &&
           compare_range("PPU BG palette RAM", g->bg_palette_ram, i->bg_palette_ram, all_bg, message) &&
           compare_range("PPU OBJ palette RAM", g->obj_palette_ram, i->obj_palette_ram, all_obj, message) &&
           compare_range("PPU RGB framebuffer", bytes(g->rgb_framebuffer), bytes(i->rgb_framebuffer),
                         written(generated, interpreter, GB_WRITE_RGB, GB_LCD_PIXELS * 4, 4, whole), message);
}

// The small memories are read whole at every step, the others where they
// were written.
constexpr Range kAllOam = {0, 160}, kAllHram = {0, 127}, kAllIo = {0, 129};

// `whole` ignores the write spans and reads each tracked memory in full. Fields, presence and the
// sound sample are compared the same way in both modes.
bool compare_state(const GBContext* generated, const GBContext* interpreter, bool compare_memory, bool whole,
                   char* message) {
    if (!compare_context_fields(generated, interpreter, message)) return false;
    if (!compare_ppu(generated, interpreter, compare_memory, whole, message)) return false;

    // The negations reduce each pointer to present or absent, as the two machines' addresses
    // differ even when both have the unit.
    if (!generated->apu != !interpreter->apu) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "APU presence mismatch");
        return false;
    }
    if (generated->apu) {
        // The output pair is compared even without `compare_memory`, since that flag is tested
        // only afterwards.
        int16_t gl = 0, gr = 0, il = 0, ir = 0;
        gb_audio_get_samples(generated->apu, &gl, &gr);
        gb_audio_get_samples(interpreter->apu, &il, &ir);
        if (gl != il || gr != ir) {
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "audio sample mismatch: (%d,%d) != (%d,%d)", gl, gr, il, ir);
            return false;
        }
    }
    if (!compare_memory) return true;

    // Has to come before the ERAM comparison, which uses the generated side's size as the bound
    // for both buffers.
    if (generated->eram_size != interpreter->eram_size) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "eram_size mismatch: %zu != %zu", (size_t)generated->eram_size,
                      (size_t)interpreter->eram_size);
        return false;
    }
    const GBContext* g = generated;
    const GBContext* i = interpreter;
    // These sizes take in every bank, not just the mapped one: WRAM is eight banks of 4096 bytes
    // and VRAM two of 8192, laid out as gb_diff_peek8 indexes them.
    if (!compare_range("WRAM", g->wram, i->wram, written(g, i, GB_WRITE_WRAM, 32768, 1, whole), message) ||
        !compare_range("VRAM", g->vram, i->vram, written(g, i, GB_WRITE_VRAM, 16384, 1, whole), message) ||
        !compare_range("OAM", g->oam, i->oam, kAllOam, message) ||
        !compare_range("HRAM", g->hram, i->hram, kAllHram, message) ||
        !compare_range("IO", g->io, i->io, kAllIo, message))
        return false;
    // With no cartridge RAM on either side the buffers are not looked at, not even for presence.
    if (generated->eram_size &&
        !compare_range("ERAM", generated->eram, interpreter->eram,
                       written(generated, interpreter, GB_WRITE_ERAM, (size_t)generated->eram_size, 1, whole), message))
        return false;
    return true;
}

} // namespace

bool gb_diff_compare_region(const char* name, const uint8_t* first, const uint8_t* second, size_t size,
                            char* message) {
    if (!first && !second) return true;
    if (!first || !second) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s presence mismatch", name);
        return false;
    }
    // Past this point a differing byte exists within `size`, which is what ends the search below.
    if (std::memcmp(first, second, size) == 0) return true;
    size_t i = 0;
    while (first[i] == second[i]) i++;
    std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "%s mismatch at offset 0x%zX: %02X != %02X", name, i, first[i],
                  second[i]);
    return false;
}

bool gb_diff_compare_ppu(const GBContext* generated, const GBContext* interpreter, bool compare_buffers,
                         char* message) {
    // Passes `whole` as true, so the answer does not depend on the state of the write spans.
    return compare_ppu(generated, interpreter, compare_buffers, true, message);
}

bool gb_diff_compare_state(const GBContext* generated, const GBContext* interpreter, bool compare_memory,
                           char* message) {
    return compare_state(generated, interpreter, compare_memory, true, message);
}

bool gb_diff_compare_written(const GBContext* generated, const GBContext* interpreter, bool compare_memory,
                             char* message) {
    return compare_state(generated, interpreter, compare_memory, false, message);
}

uint8_t gb_diff_peek8(GBContext* ctx, uint16_t address) {
    if (address < 0x8000) {
        uint64_t offset;
        // An address that resolves to no ROM offset reads as 0xFF.
        if (!gb_resolve_rom_offset(ctx, address, &offset)) return 0xFF;
        return zorv_data_mod_read_rom(ctx, offset, false);
    }
    if (address < 0xA000) return ctx->vram[ctx->vram_bank * 8192u + (address - 0x8000)];
    if (address < 0xC000) return gb_cart_ram_read(ctx, address);
    if (address < 0xFE00) {
        // Echo RAM is folded onto WRAM 0x2000 lower. 0xF123 becomes 0xD123, which with bank 3
        // mapped is index 3 * 4096 + 0x123 = 0x3123.
        uint16_t a = address >= 0xE000 ? (uint16_t)(address - 0x2000) : address;
        if (a < 0xD000) return ctx->wram[a - 0xC000];
        return ctx->wram[ctx->wram_bank * 4096u + (a - 0xD000)];
    }
    if (address < 0xFEA0) return ctx->oam[address - 0xFE00];
    // 0xFEA0 to 0xFEFF has no array behind it here, so it gives a fixed value.
    if (address < 0xFF00) return 0xFF;
    if (address < 0xFF80) return ctx->io[address - 0xFF00];
    // HRAM ends at 0xFFFE, 127 bytes in; 0xFFFF is the interrupt enable register, kept with the
    // I/O registers.
    if (address < 0xFFFF) return ctx->hram[address - 0xFF80];
    return ctx->io[GB_IO_IE];
}

void gb_diff_print_state(FILE* stream, const char* label, GBContext* ctx) {
    // The context keeps each flag in its own member, so F is put together for the report: Z and C
    // set give 0x90.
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
    // The cast wraps the address: from 0xFFFC the line shows 0xFFFC to 0xFFFF and then 0x0000 to
    // 0x0003.
    for (int i = 0; i < 8; i++) std::fprintf(stream, " %02X", gb_diff_peek8(ctx, (uint16_t)(address + i)));
    std::fputc('\n', stream);
}
