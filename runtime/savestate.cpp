// Savestate writer and loader. Loading is all or nothing: every block is read
// and checked in scratch storage before the context changes.
#include "runtime/savestate.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "lcd/ppu.h"
#include "runtime/file_commit.h"
#include "runtime/gb_context.h"
#include "runtime/time_base.h"
#include "sound/apu.h"

// The LCD image and the configuration record are stored as their in-memory
// bytes, which are little-endian only on a little-endian host.
static_assert(std::endian::native == std::endian::little);
// Hotspot entries sit in the core image at a stride of 40 bytes, so a struct of another size stops
// the build until the stored layout is looked at again.
static_assert(sizeof(GBInterpreterHotspot) == 40);

namespace {

// Multiplier of the FNV-1a step in zorv_savestate_rom_hash. It and the basis are part of the file
// format: with another value the ROM hash in existing files no longer matches.
constexpr uint64_t kFnvPrime = 0x100000001B3ull;
constexpr uint64_t kFnvBasis = 0x9E3779B97F4A7C15ull; // this format's own basis
// One second of the 4.194304 MHz clock in T-cycles. zorv_core_state_valid takes it as the
// exclusive upper limit of rtc.last_time, so 4194303 passes and 4194304 is refused.
constexpr uint64_t kCyclesPerClockSecond = 4194304;
// The LCD may lag the CPU by a quiet span, never by more than a frame at
// double speed; more would make the first catch-up run for hours.
constexpr uint32_t kMaxLcdLagCycles = 2 * 70224;
// The LCD block is the whole GBPpu struct, so its size depends on the struct's layout.
// checked_size compares it with the header and refuses a file whose LCD block has another size.
constexpr size_t kLcdImageSize = sizeof(GBPpu);

// Little-endian field access at fixed offsets of a byte block.
struct Out {
    // Borrowed, not owned, and without a length: the caller keeps each offset plus its width
    // inside the block.
    uint8_t* p;
    void u8(size_t at, uint8_t v) { p[at] = v; }
    // Low byte first, whatever the alignment of the offset: 0x1234 is stored as 34 12.
    void u16(size_t at, uint16_t v) { p[at] = uint8_t(v); p[at + 1] = uint8_t(v >> 8); }
    void u32(size_t at, uint32_t v) { for (int i = 0; i < 4; i++) p[at + i] = uint8_t(v >> (8 * i)); }
    void u64(size_t at, uint64_t v) { for (int i = 0; i < 8; i++) p[at + i] = uint8_t(v >> (8 * i)); }
    void raw(size_t at, const void* src, size_t n) { std::memcpy(p + at, src, n); }
};

// The reading mirror of Out, with the same rules: a borrowed pointer, no length check, any
// alignment. Callers compare the block's size with what they will read before they build one.
struct In {
    const uint8_t* p;
    uint8_t u8(size_t at) const { return p[at]; }
    uint16_t u16(size_t at) const { return uint16_t(p[at] | p[at + 1] << 8); }
    uint32_t u32(size_t at) const {
        uint32_t v = 0;
        // Runs from the highest byte down, so the byte at the lowest address ends up lowest: 78 56
        // 34 12 gives 0x12345678.
        for (int i = 3; i >= 0; i--) v = v << 8 | p[at + i];
        return v;
    }
    uint64_t u64(size_t at) const {
        uint64_t v = 0;
        for (int i = 7; i >= 0; i--) v = v << 8 | p[at + i];
        return v;
    }
    void raw(size_t at, void* dst, size_t n) const { std::memcpy(dst, p + at, n); }
};

// Core state offsets.
namespace core {
// These offsets are the file format: capture, validation and restore all go through them, so
// moving one changes the meaning of existing files. A new field needs a gap wide enough for it.
// The flags, for example, take 12 bytes from 0x00C to 0x017, right up to speed_remainder at 0x018,
// while config has 0x100 bytes and save_id 0x40 before the next field.
constexpr size_t regs = 0x000, sp = 0x008, pc = 0x00A, flags = 0x00C, // f_z..f_c, then the eight CPU state bytes
                 speed_remainder = 0x018, config = 0x020, save_id = 0x120, rom_bank = 0x160,
                 ram_bank = 0x162, wram_bank = 0x163, vram_bank = 0x164, mapper = 0x165,
                 last_joypad = 0x16D, fallback_in_step = 0x16E, fallback_bank = 0x170, coverage_gap = 0x172,
                 coverage_gap_opcode = 0x173, coverage_gap_bank = 0x174, frame_first_fallback_bank = 0x176,
                 frame_last_fallback_bank = 0x178, fallback_address = 0x17A,
                 frame_first_fallback_address = 0x17C, frame_last_fallback_address = 0x17E,
                 div_counter = 0x180, tima_reload_state = 0x182, dma = 0x184, dma_cycles = 0x18A,
                 dma_start_delay = 0x18C, hdma_source = 0x18E, hdma_dest = 0x190, hdma = 0x192,
                 stall_cycles = 0x196, stall_in_progress = 0x198, serial_active = 0x19C,
                 serial_fast_clock = 0x19D, serial_cycles = 0x1A0, rtc = 0x1A8, rtc_last_time = 0x1B8,
                 rtc_active = 0x1C0, cycles = 0x1C8, total_cycles = 0x1D0, frame_cycles = 0x1D8,
                 last_sync_cycles = 0x1DC, cycle_budget = 0x1E0, cycle_budget_start = 0x1E4,
                 frame_done = 0x1E8, lcd_off_active = 0x1E9, lcd_off_start_cycles = 0x1EC,
                 lcd_off_start_frame_cycles = 0x1F0, lcd_off_cycles = 0x1F4, lcd_transitions = 0x1F8,
                 lcd_spans = 0x1FC, last_lcd_off_span = 0x200, total_lcd_off_cycles = 0x208,
                 total_lcd_transitions = 0x210, total_lcd_spans = 0x218, frame_fallbacks = 0x220,
                 dispatch_fallbacks = 0x228, interpreter_entries = 0x230, interpreter_instructions = 0x238,
                 interpreter_cycles = 0x240, frame_interpreter_instructions = 0x248,
                 frame_interpreter_cycles = 0x250, coverage_gap_address = 0x258, hotspots = 0x260,
                 completed_frames = 0x4E0;
// Sixteen entries of 40 bytes take 0x280 bytes, so the table that starts at 0x260 ends exactly at
// completed_frames, 0x4E0. One more entry or a wider one would run into that field.
constexpr size_t hotspot_size = 40;
} // namespace core

// GBConfig: the multi-byte fields explicitly, the byte fields as they are.
void put_config(Out o, size_t at, const GBConfig& c) {
    // Copies the struct whole and then writes the multi-byte fields again in little-endian order.
    // A new byte-sized member is covered by the copy alone; a new multi-byte one needs its own
    // line here and in get_config.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&c);
    o.raw(at, bytes, sizeof c);
    o.u32(at + offsetof(GBConfig, model), c.model);
    o.u32(at + offsetof(GBConfig, config_reserved_100), c.config_reserved_100);
    o.u64(at + offsetof(GBConfig, rtc_override_unix_time), c.rtc_override_unix_time);
}

// Replaces the whole of c. The raw copy has to come first, because it would overwrite the decoded
// fields and the string terminators set after it.
void get_config(In in, size_t at, GBConfig& c) {
    in.raw(at, &c, sizeof c);
    c.model = in.u32(at + offsetof(GBConfig, model));
    c.config_reserved_100 = in.u32(at + offsetof(GBConfig, config_reserved_100));
    c.rtc_override_unix_time = in.u64(at + offsetof(GBConfig, rtc_override_unix_time));
    // Strings from a file end inside their fields.
    c.host_configuration.policy_id[sizeof c.host_configuration.policy_id - 1] = 0;
    c.host_configuration.sha256[sizeof c.host_configuration.sha256 - 1] = 0;
}

// Exactly 0 or 1; any other nonzero byte counts as damage, not as true.
bool is_flag(uint8_t v) { return v <= 1; }

// The accepted values form two ranges, 0 to 4 and 0x81 to 0x84. 5 to 0x80 and everything from 0x85
// up are refused.
bool tima_state_valid(uint8_t v) { return v <= 4 || (v >= 0x81 && v <= 0x84); }

// A length of 0 succeeds without touching data, which lets the save pass a null eram pointer
// together with size 0. A short write counts as failure.
bool write_all(FILE* f, const void* data, size_t n) { return n == 0 || std::fwrite(data, 1, n, f) == n; }
bool read_all(FILE* f, void* data, size_t n) { return n == 0 || std::fread(data, 1, n, f) == n; }

// The fields fill 0x00 to 0x37: the 8-byte ROM hash at 0x08, the others 4 bytes each. Clearing the
// block first keeps bytes that no field covers at zero.
void encode_header(uint8_t out[GB_SAVESTATE_HEADER_SIZE], const GBSavestateHeader& h) {
    Out o{out};
    std::memset(out, 0, GB_SAVESTATE_HEADER_SIZE);
    o.u32(0x00, h.magic);
    o.u32(0x04, h.version);
    o.u64(0x08, h.rom_hash);
    o.u32(0x10, h.rom_size);
    o.u32(0x14, h.eram_size);
    o.u32(0x18, h.wram_size);
    o.u32(0x1C, h.vram_size);
    o.u32(0x20, h.oam_size);
    o.u32(0x24, h.hram_size);
    o.u32(0x28, h.io_size);
    o.u32(0x2C, h.ppu_size);
    o.u32(0x30, h.apu_size);
    o.u32(0x34, h.reserved);
}

// Reads the fields without judging them; checked_size does that. The input must hold
// GB_SAVESTATE_HEADER_SIZE bytes.
GBSavestateHeader decode_header(const uint8_t in[GB_SAVESTATE_HEADER_SIZE]) {
    In i{in};
    // The values are matched to the members by position, so this list has to follow the
    // declaration order of GBSavestateHeader as well as the offsets in encode_header.
    return GBSavestateHeader{i.u32(0x00), i.u32(0x04), i.u64(0x08), i.u32(0x10),
                             i.u32(0x14), i.u32(0x18), i.u32(0x1C), i.u32(0x20), i.u32(0x24),
                             i.u32(0x28), i.u32(0x2C), i.u32(0x30), i.u32(0x34)};
}

// What a machine must have before it can be saved or loaded. The cartridge RAM, the LCD unit and
// the sound unit are not asked for here: when one is absent, its block has size 0 in the header.
bool has_memories(const GBContext* ctx) {
    return ctx->rom && ctx->rom_length != 0 && ctx->wram && ctx->vram && ctx->oam && ctx->hram && ctx->io;
}

// Pairs with the malloc in allocate; the default deleter of unique_ptr would call delete on that
// memory.
struct FreeDeleter {
    void operator()(void* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<uint8_t, FreeDeleter>;

// malloc(0) may return null, so at least one byte is asked for. A null Buffer then means only that
// memory ran out.
Buffer allocate(size_t n) { return Buffer(static_cast<uint8_t*>(std::malloc(n ? n : 1))); }

// Drops the result of fclose, which is fine for a file that was only read. The save path closes by
// hand because there the result matters.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

} // namespace

// Ties a savestate to its ROM. A null or empty ROM gives 0, and the product wraps modulo 2^64 by
// design of the hash. Every byte is visited, so each save and each load that gets as far as the
// hash costs one pass over the ROM.
uint64_t zorv_savestate_rom_hash(const uint8_t* rom, uint64_t length) {
    if (!rom || length == 0) return 0;
    uint64_t hash = kFnvBasis;
    // The XOR comes before the multiplication (FNV-1a). Swapping the two gives other hashes, and
    // existing files would be refused as belonging to another ROM.
    for (uint64_t i = 0; i < length; i++) hash = (hash ^ rom[i]) * kFnvPrime;
    return hash;
}

// Writes the context's scalar state into the fixed layout and changes nothing in the context. Each
// field put here needs its counterpart in zorv_restore_core_state at the same offset and width.
void zorv_capture_core_state(const GBContext* c, GBCoreState* out) {
    // The layout has gaps between fields, and the caller's block may be uninitialised. Clearing it
    // keeps leftover memory out of the file.
    std::memset(out->bytes, 0, sizeof out->bytes);
    Out o{out->bytes};
    // The order in this array is the stored order; restore picks the bytes by index, 0 for f up to
    // 7 for h.
    const uint8_t regs[8] = {c->f, c->a, c->c, c->b, c->e, c->d, c->l, c->h};
    o.raw(core::regs, regs, sizeof regs);
    o.u16(core::sp, c->sp);
    o.u16(core::pc, c->pc);
    // Restore lists the same twelve members in the same order, and zorv_core_state_valid relies on
    // the first six being the four f_ flags, ime and ime_pending. Reordering one list alone would
    // swap flags silently.
    const uint8_t flags[12] = {c->f_z, c->f_n, c->f_h, c->f_c, c->ime, c->ime_pending, c->halted, c->stopped,
                               c->stop_mode_active, c->halt_bug, c->single_step, c->cgb_double_speed};
    o.raw(core::flags, flags, sizeof flags);
    o.u8(core::speed_remainder, c->cgb_system_cycle_remainder);
    put_config(o, core::config, c->config);
    o.raw(core::save_id, c->save_id, sizeof c->save_id);
    o.u16(core::rom_bank, c->rom_bank);
    o.u8(core::ram_bank, c->ram_bank);
    o.u8(core::wram_bank, c->wram_bank);
    o.u8(core::vram_bank, c->vram_bank);
    // Eight bytes from 0x165 to 0x16C, directly followed by last_joypad at 0x16D, so this group
    // has no room to grow.
    const uint8_t mapper[8] = {c->mbc_type, c->ram_enabled, c->mbc_mode, c->rom_bank_register,
                               c->rom_bank_upper, c->mbc1_multicart, c->rtc_mode, c->rtc_reg};
    o.raw(core::mapper, mapper, sizeof mapper);
    o.u8(core::last_joypad, c->last_joypad);
    o.u8(core::fallback_in_step, c->fallback_in_step);
    o.u16(core::fallback_bank, c->fallback_bank);
    o.u8(core::coverage_gap, c->coverage_gap);
    o.u8(core::coverage_gap_opcode, c->coverage_gap_opcode);
    o.u16(core::coverage_gap_bank, c->coverage_gap_bank);
    o.u16(core::frame_first_fallback_bank, c->frame_first_fallback_bank);
    o.u16(core::frame_last_fallback_bank, c->frame_last_fallback_bank);
    o.u16(core::fallback_address, c->fallback_address);
    o.u16(core::frame_first_fallback_address, c->frame_first_fallback_address);
    o.u16(core::frame_last_fallback_address, c->frame_last_fallback_address);
    o.u16(core::div_counter, c->div_counter);
    o.u8(core::tima_reload_state, c->tima_reload_state);
    // Only the byte-sized DMA fields go in this group. The 16-bit cycles_remaining follows at its
    // own even offset, 0x18A, and start_delay after it.
    const uint8_t dma[5] = {c->dma.active, c->dma.pending, c->dma.source_high, c->dma.active_source_high,
                            c->dma.progress};
    o.raw(core::dma, dma, sizeof dma);
    o.u16(core::dma_cycles, c->dma.cycles_remaining);
    o.u8(core::dma_start_delay, c->dma.start_delay);
    o.u16(core::hdma_source, c->hdma.source);
    o.u16(core::hdma_dest, c->hdma.dest);
    const uint8_t hdma[3] = {c->hdma.blocks_remaining, c->hdma.active, c->hdma.hblank_mode};
    o.raw(core::hdma, hdma, sizeof hdma);
    o.u16(core::stall_cycles, c->stall_cycles);
    o.u8(core::stall_in_progress, c->stall_in_progress);
    o.u8(core::serial_active, c->serial_active);
    o.u8(core::serial_fast_clock, c->serial_fast_clock);
    o.u32(core::serial_cycles, c->serial_cycles_remaining);
    const auto& r = c->rtc;
    // Eleven bytes, 0x1A8 to 0x1B2. The live values come first, then the latched ones and the
    // latch state, in the order restore expects.
    const uint8_t rtc[11] = {r.s, r.m, r.h, r.dl, r.dh, r.latched_s, r.latched_m, r.latched_h,
                             r.latched_dl, r.latched_dh, r.latch_state};
    o.raw(core::rtc, rtc, sizeof rtc);
    o.u64(core::rtc_last_time, r.last_time);
    o.u8(core::rtc_active, r.active);
    o.u32(core::cycles, c->cycles);
    o.u64(core::total_cycles, c->total_cycles);
    o.u32(core::frame_cycles, c->frame_cycles);
    o.u32(core::last_sync_cycles, c->last_sync_cycles);
    o.u32(core::cycle_budget, c->cycle_budget);
    o.u32(core::cycle_budget_start, c->cycle_budget_start);
    o.u8(core::frame_done, c->frame_done);
    o.u8(core::lcd_off_active, c->lcd_off_active);
    o.u32(core::lcd_off_start_cycles, c->lcd_off_start_cycles);
    o.u32(core::lcd_off_start_frame_cycles, c->lcd_off_start_frame_cycles);
    o.u32(core::lcd_off_cycles, c->lcd_off_cycles);
    o.u32(core::lcd_transitions, c->lcd_transitions);
    o.u32(core::lcd_spans, c->lcd_spans);
    o.u32(core::last_lcd_off_span, c->last_lcd_off_span);
    o.u64(core::total_lcd_off_cycles, c->total_lcd_off_cycles);
    o.u64(core::total_lcd_transitions, c->total_lcd_transitions);
    o.u64(core::total_lcd_spans, c->total_lcd_spans);
    o.u32(core::frame_fallbacks, c->frame_fallbacks);
    o.u64(core::dispatch_fallbacks, c->dispatch_fallbacks);
    o.u64(core::interpreter_entries, c->interpreter_entries);
    o.u64(core::interpreter_instructions, c->interpreter_instructions);
    o.u64(core::interpreter_cycles, c->interpreter_cycles);
    o.u64(core::frame_interpreter_instructions, c->frame_interpreter_instructions);
    o.u64(core::frame_interpreter_cycles, c->frame_interpreter_cycles);
    o.u16(core::coverage_gap_address, c->coverage_gap_address);
    for (int i = 0; i < 16; i++) {
        const GBInterpreterHotspot& h = c->hotspots[i];
        // Entry 3, for example, starts at 0x260 + 3 * 40 = 0x2D8. The bytes at +1, +6 and +7 of an
        // entry belong to no field and stay zero.
        size_t at = core::hotspots + i * core::hotspot_size;
        o.u8(at, h.used);
        o.u16(at + 2, h.bank);
        o.u16(at + 4, h.address);
        o.u64(at + 8, h.entries);
        o.u64(at + 16, h.instructions);
        o.u64(at + 24, h.cycles);
        o.u64(at + 32, h.last_frame);
    }
    o.u64(core::completed_frames, c->completed_frames);
}

// Looks only at the image, never at a context, so load_blocks can refuse a file before it has
// changed anything. It returns at the first bad flag and otherwise judges the remaining ranges
// together.
bool zorv_core_state_valid(const GBCoreState* state) {
    In in{state->bytes};
    for (size_t at = core::flags; at < core::flags + 6; at++) // f_z..f_c, ime, ime_pending
        if (!is_flag(in.u8(at))) return false;
    uint8_t wram_bank = in.u8(core::wram_bank);
    uint32_t model = in.u32(core::config + offsetof(GBConfig, model));
    // WRAM bank 0 is refused: the stored bank is the one in effect, 1 to 7. The LCD lag is an
    // unsigned difference, so it survives a wrap of the counter: cycles 100 with last_sync_cycles
    // 0xFFFFFFF0 is a lag of 116 and passes. A last sync one cycle ahead of cycles gives
    // 0xFFFFFFFF, far above the limit of 140448, and is refused.
    return wram_bank >= 1 && wram_bank <= 7 && in.u8(core::vram_bank) <= 1 && model <= 1 &&
           tima_state_valid(in.u8(core::tima_reload_state)) &&
           in.u64(core::rtc_last_time) < kCyclesPerClockSecond &&
           in.u32(core::cycles) - in.u32(core::last_sync_cycles) <= kMaxLcdLagCycles;
}

// The inverse of zorv_capture_core_state. It cannot fail and checks nothing, so
// zorv_core_state_valid has to accept the image first. It assigns single fields only: the memory
// blocks, their pointers and the staging areas stay as they are.
void zorv_restore_core_state(GBContext* c, const GBCoreState* state) {
    In in{state->bytes};
    c->f = in.u8(core::regs + 0);
    c->a = in.u8(core::regs + 1);
    c->c = in.u8(core::regs + 2);
    c->b = in.u8(core::regs + 3);
    c->e = in.u8(core::regs + 4);
    c->d = in.u8(core::regs + 5);
    c->l = in.u8(core::regs + 6);
    c->h = in.u8(core::regs + 7);
    c->sp = in.u16(core::sp);
    c->pc = in.u16(core::pc);
    // Pointers in the order of the array in capture, so one loop can put the twelve bytes back.
    uint8_t* flags[12] = {&c->f_z, &c->f_n, &c->f_h, &c->f_c, &c->ime, &c->ime_pending, &c->halted, &c->stopped,
                          &c->stop_mode_active, &c->halt_bug, &c->single_step, &c->cgb_double_speed};
    for (int i = 0; i < 12; i++) *flags[i] = in.u8(core::flags + i);
    c->cgb_system_cycle_remainder = in.u8(core::speed_remainder);
    // The configuration comes from the file too and replaces the running one whole, the host
    // strings included.
    get_config(in, core::config, c->config);
    in.raw(core::save_id, c->save_id, sizeof c->save_id);
    // The id comes from a file and may fill its field; the forced terminator keeps string
    // functions inside it.
    c->save_id[sizeof c->save_id - 1] = 0;
    c->rom_bank = in.u16(core::rom_bank);
    c->ram_bank = in.u8(core::ram_bank);
    c->wram_bank = in.u8(core::wram_bank);
    c->vram_bank = in.u8(core::vram_bank);
    uint8_t* mapper[8] = {&c->mbc_type, &c->ram_enabled, &c->mbc_mode, &c->rom_bank_register,
                          &c->rom_bank_upper, &c->mbc1_multicart, &c->rtc_mode, &c->rtc_reg};
    for (int i = 0; i < 8; i++) *mapper[i] = in.u8(core::mapper + i);
    c->last_joypad = in.u8(core::last_joypad);
    c->fallback_in_step = in.u8(core::fallback_in_step);
    c->fallback_bank = in.u16(core::fallback_bank);
    c->coverage_gap = in.u8(core::coverage_gap);
    c->coverage_gap_opcode = in.u8(core::coverage_gap_opcode);
    c->coverage_gap_bank = in.u16(core::coverage_gap_bank);
    c->frame_first_fallback_bank = in.u16(core::frame_first_fallback_bank);
    c->frame_last_fallback_bank = in.u16(core::frame_last_fallback_bank);
    c->fallback_address = in.u16(core::fallback_address);
    c->frame_first_fallback_address = in.u16(core::frame_first_fallback_address);
    c->frame_last_fallback_address = in.u16(core::frame_last_fallback_address);
    c->div_counter = in.u16(core::div_counter);
    c->tima_reload_state = in.u8(core::tima_reload_state);
    c->dma.active = in.u8(core::dma + 0);
    c->dma.pending = in.u8(core::dma + 1);
    c->dma.source_high = in.u8(core::dma + 2);
    c->dma.active_source_high = in.u8(core::dma + 3);
    c->dma.progress = in.u8(core::dma + 4);
    c->dma.cycles_remaining = in.u16(core::dma_cycles);
    c->dma.start_delay = in.u8(core::dma_start_delay);
    c->hdma.source = in.u16(core::hdma_source);
    c->hdma.dest = in.u16(core::hdma_dest);
    c->hdma.blocks_remaining = in.u8(core::hdma + 0);
    c->hdma.active = in.u8(core::hdma + 1);
    c->hdma.hblank_mode = in.u8(core::hdma + 2);
    c->stall_cycles = in.u16(core::stall_cycles);
    c->stall_in_progress = in.u8(core::stall_in_progress);
    c->serial_active = in.u8(core::serial_active);
    c->serial_fast_clock = in.u8(core::serial_fast_clock);
    c->serial_cycles_remaining = in.u32(core::serial_cycles);
    // The reference makes the pointers below refer to the context's own clock; a copy would lose
    // the restored values.
    auto& r = c->rtc;
    uint8_t* rtc[11] = {&r.s, &r.m, &r.h, &r.dl, &r.dh, &r.latched_s, &r.latched_m, &r.latched_h,
                        &r.latched_dl, &r.latched_dh, &r.latch_state};
    for (int i = 0; i < 11; i++) *rtc[i] = in.u8(core::rtc + i);
    r.last_time = in.u64(core::rtc_last_time);
    r.active = in.u8(core::rtc_active);
    // cycles, last_sync_cycles and cycle_budget_start are positions on one counter and mean
    // something only relative to each other, so they have to come from the same image.
    c->cycles = in.u32(core::cycles);
    c->total_cycles = in.u64(core::total_cycles);
    c->frame_cycles = in.u32(core::frame_cycles);
    c->last_sync_cycles = in.u32(core::last_sync_cycles);
    c->cycle_budget = in.u32(core::cycle_budget);
    c->cycle_budget_start = in.u32(core::cycle_budget_start);
    c->frame_done = in.u8(core::frame_done);
    c->lcd_off_active = in.u8(core::lcd_off_active);
    c->lcd_off_start_cycles = in.u32(core::lcd_off_start_cycles);
    c->lcd_off_start_frame_cycles = in.u32(core::lcd_off_start_frame_cycles);
    c->lcd_off_cycles = in.u32(core::lcd_off_cycles);
    c->lcd_transitions = in.u32(core::lcd_transitions);
    c->lcd_spans = in.u32(core::lcd_spans);
    c->last_lcd_off_span = in.u32(core::last_lcd_off_span);
    c->total_lcd_off_cycles = in.u64(core::total_lcd_off_cycles);
    c->total_lcd_transitions = in.u64(core::total_lcd_transitions);
    c->total_lcd_spans = in.u64(core::total_lcd_spans);
    c->frame_fallbacks = in.u32(core::frame_fallbacks);
    c->dispatch_fallbacks = in.u64(core::dispatch_fallbacks);
    c->interpreter_entries = in.u64(core::interpreter_entries);
    c->interpreter_instructions = in.u64(core::interpreter_instructions);
    c->interpreter_cycles = in.u64(core::interpreter_cycles);
    c->frame_interpreter_instructions = in.u64(core::frame_interpreter_instructions);
    c->frame_interpreter_cycles = in.u64(core::frame_interpreter_cycles);
    c->coverage_gap_address = in.u16(core::coverage_gap_address);
    c->hotspots_in_order = 0; // an image's table may be in any order
    for (int i = 0; i < 16; i++) {
        GBInterpreterHotspot& h = c->hotspots[i];
        size_t at = core::hotspots + i * core::hotspot_size;
        h.used = in.u8(at);
        h.bank = in.u16(at + 2);
        h.address = in.u16(at + 4);
        h.entries = in.u64(at + 8);
        h.instructions = in.u64(at + 16);
        h.cycles = in.u64(at + 24);
        h.last_frame = in.u64(at + 32);
    }
    c->completed_frames = in.u64(core::completed_frames);
}

// Brings the lagging units up to date, captures the state, writes the stage and only then replaces
// the target. False means no new file was put in place; once the stage is open, each failure runs
// through the common cleanup at the end.
bool gb_context_save_state_file(GBContext* ctx, const char* path) {
    if (!ctx || !path || !path[0] || !has_memories(ctx)) return false;
    // The core image has no field for audio_pending_cycles, and loading sets it to 0. Cycles still
    // owed to the sound unit would be lost if they were not handed over before its state is taken.
    zorv_audio_sync(ctx);
    if (ctx->ppu) ppu_flush_pixels(ctx->ppu, ctx); // the image holds every pixel drawing has passed

    // Written to a stage and moved over the target only when complete, so a
    // failed save never costs the previous good file.
    const std::string target = path;
    // The stage's name is the target's plus a suffix, so both lie in the same directory.
    const std::string stage = target + ZORV_STAGE_SUFFIX;
    FILE* file = zorv_stage_open(stage);
    if (!file) {
        std::fprintf(stderr, "[ZORV] Failed to open savestate for writing: %s\n", path);
        return false;
    }

    // Starts at zero, so the reserved field is written as 0.
    GBSavestateHeader h = {};
    h.magic = GB_SAVESTATE_MAGIC;
    h.version = GB_SAVESTATE_VERSION;
    h.rom_hash = zorv_savestate_rom_hash(ctx->rom, ctx->rom_length);
    h.rom_size = uint32_t(ctx->rom_length);
    // Without cartridge RAM the size is 0 whatever eram_size says; checked_size applies the same
    // rule when loading.
    h.eram_size = ctx->eram ? uint32_t(ctx->eram_size) : 0;
    h.wram_size = GB_SAVESTATE_WRAM_SIZE;
    h.vram_size = GB_SAVESTATE_VRAM_SIZE;
    h.oam_size = GB_SAVESTATE_OAM_SIZE;
    h.hram_size = GB_SAVESTATE_HRAM_SIZE;
    h.io_size = GB_SAVESTATE_IO_SIZE;
    h.ppu_size = ctx->ppu ? uint32_t(kLcdImageSize) : 0;
    h.apu_size = ctx->apu ? uint32_t(gb_audio_state_size()) : 0;
    uint8_t header[GB_SAVESTATE_HEADER_SIZE];
    encode_header(header, h);
    GBCoreState core_state;
    // Taken after the audio and pixel catch-up above, so that the counters describe the same
    // moment as the memory blocks and unit images written below.
    zorv_capture_core_state(ctx, &core_state);

    // Carries the first failure through to the end. There is no early return from here on, so the
    // file is closed and the stage removed on every failing path.
    bool ok = true;
    Buffer apu_image;
    if (ctx->apu) {
        // The sound unit's state goes through a buffer because it is produced by a call that can
        // fail. That is settled before the first byte is written.
        apu_image = allocate(h.apu_size);
        if (!apu_image || !gb_audio_save_state(ctx->apu, apu_image.get(), h.apu_size)) {
            std::fprintf(stderr, "[ZORV] Failed to serialize APU state for savestate: %s\n", path);
            ok = false;
        }
    }
    // This order is the file layout, and load_blocks has to cut the blocks in the same sequence:
    // core, eram, wram, vram, oam, hram, io, LCD, sound. The chain stops at the first short write.
    ok = ok && write_all(file, header, sizeof header) && write_all(file, core_state.bytes, sizeof core_state.bytes) &&
         write_all(file, ctx->eram, h.eram_size) && write_all(file, ctx->wram, h.wram_size) &&
         write_all(file, ctx->vram, h.vram_size) && write_all(file, ctx->oam, h.oam_size) &&
         write_all(file, ctx->hram, h.hram_size) && write_all(file, ctx->io, h.io_size) &&
         (!ctx->ppu || write_all(file, ctx->ppu, kLcdImageSize)) &&
         (!ctx->apu || write_all(file, apu_image.get(), h.apu_size));
    // Needs the stream still open, and has to precede the replacement, so that the target's name
    // is not given to data that failed to sync.
    ok = ok && zorv_file_sync(file);
    // fclose stands on the left so that it runs even when ok is already false. Its result counts
    // because buffered bytes may be written only at this point.
    ok = (std::fclose(file) == 0) && ok;
    ok = ok && zorv_file_replace(stage, target, nullptr);
    if (!ok) {
        std::fprintf(stderr, "[ZORV] Failed to write savestate: %s\n", path);
        // Drops the partial stage; the target is not touched here.
        std::remove(stage.c_str());
        return false;
    }
    std::printf("[ZORV] Saved state to %s\n", path);
    return true;
}

namespace {

// The header against this machine: the size of the whole file it describes,
// or 0 with the message said.
size_t checked_size(const GBContext* ctx, const GBSavestateHeader& h, const char* name) {
    // Magic and version come first, since the other fields have a known meaning only once both
    // match.
    if (h.magic != GB_SAVESTATE_MAGIC) {
        std::fprintf(stderr, "[ZORV] Savestate has invalid magic: %s\n", name);
        return 0;
    }
    if (h.version != GB_SAVESTATE_VERSION) {
        std::fprintf(stderr, "[ZORV] Savestate version mismatch for %s (got %u, expected %u)\n", name, h.version,
                     GB_SAVESTATE_VERSION);
        return 0;
    }
    // The length is compared first, so a ROM of another size is refused without hashing. The
    // header keeps 32 bits of the length, hence the cast.
    if (h.rom_size != uint32_t(ctx->rom_length) || h.rom_hash != zorv_savestate_rom_hash(ctx->rom, ctx->rom_length)) {
        std::fprintf(stderr, "[ZORV] Savestate ROM mismatch for %s\n", name);
        return 0;
    }
    const uint64_t eram_size = ctx->eram ? ctx->eram_size : 0;
    if (h.eram_size != eram_size || h.wram_size != GB_SAVESTATE_WRAM_SIZE || h.vram_size != GB_SAVESTATE_VRAM_SIZE ||
        h.oam_size != GB_SAVESTATE_OAM_SIZE || h.hram_size != GB_SAVESTATE_HRAM_SIZE ||
        h.io_size != GB_SAVESTATE_IO_SIZE) {
        std::fprintf(stderr, "[ZORV] Savestate memory layout mismatch for %s\n", name);
        return 0;
    }
    // The units must match in presence as well as in size: a file with an LCD block is refused by
    // a machine without an LCD unit, and the other way round.
    if (h.ppu_size != (ctx->ppu ? kLcdImageSize : 0)) {
        std::fprintf(stderr, "[ZORV] Savestate PPU layout mismatch for %s\n", name);
        return 0;
    }
    if (h.apu_size != (ctx->apu ? gb_audio_state_size() : 0)) {
        std::fprintf(stderr, "[ZORV] Savestate APU layout mismatch for %s\n", name);
        return 0;
    }
    // Each size has been matched against this machine by now, so a header cannot inflate the sum.
    // The header's own size is included, so a success is never 0.
    return GB_SAVESTATE_HEADER_SIZE + GB_CORE_STATE_SIZE + size_t(h.eram_size) + h.wram_size + h.vram_size +
           h.oam_size + h.hram_size + h.io_size + h.ppu_size + h.apu_size;
}

// The context's staging area, at least n bytes; null when it cannot grow.
uint8_t* staging(GBContext* ctx, size_t n) {
    // The area only grows and stays with the context, so later loads of the same size need no
    // allocation. Bytes beyond what the current load has read are left over from earlier ones.
    if (ctx->state_staging_size < n) {
        // The result goes into a local first: when realloc fails, the old block is still valid,
        // and the context keeps its pointer and size.
        uint8_t* grown = static_cast<uint8_t*>(std::realloc(ctx->state_staging, n));
        if (!grown) return nullptr;
        ctx->state_staging = grown;
        ctx->state_staging_size = n;
    }
    return ctx->state_staging;
}

// Everything after the header, from `data` (the `size` bytes after it):
// checked whole, then taken whole, so a refused file changes nothing.
bool load_blocks(GBContext* ctx, const GBSavestateHeader& h, const uint8_t* data, size_t size, const char* name) {
    GBCoreState core_state;
    // Has to come before the copy below, which reads the full core image whatever the size is.
    if (size < sizeof core_state.bytes) return false;
    std::memcpy(core_state.bytes, data, sizeof core_state.bytes);
    if (!zorv_core_state_valid(&core_state)) {
        std::fprintf(stderr, "[ZORV] Savestate core state is invalid: %s\n", name);
        return false;
    }
    // The sum of checked_size without the header. Bytes after the last block are ignored.
    const size_t blocks = GB_CORE_STATE_SIZE + size_t(h.eram_size) + h.wram_size + h.vram_size + h.oam_size +
                          h.hram_size + h.io_size + h.ppu_size + h.apu_size;
    // A file that ends early is caught here: the file loader passes on the count it really read,
    // not the one it asked for.
    if (size < blocks) {
        std::fprintf(stderr, "[ZORV] Failed to load savestate data: %s\n", name);
        return false;
    }
    size_t at = GB_CORE_STATE_SIZE;
    // Returns the start of the next block and moves past it, so the calls below must keep the
    // file's order. An absent block has size 0 and leaves the position alone: without cartridge
    // RAM, eram and wram get the same address, and eram is not read.
    auto block = [&](size_t n) {
        const uint8_t* b = data + at;
        at += n;
        return b;
    };
    const uint8_t* eram = block(h.eram_size);
    const uint8_t* wram = block(GB_SAVESTATE_WRAM_SIZE);
    const uint8_t* vram = block(GB_SAVESTATE_VRAM_SIZE);
    const uint8_t* oam = block(GB_SAVESTATE_OAM_SIZE);
    const uint8_t* hram = block(GB_SAVESTATE_HRAM_SIZE);
    const uint8_t* io = block(GB_SAVESTATE_IO_SIZE);
    const uint8_t* ppu = block(h.ppu_size);
    const uint8_t* apu = block(h.apu_size);
    if (ctx->ppu) {
        // Checked as a record of its own, so it needs its own alignment.
        if (!ctx->state_ppu_staging) ctx->state_ppu_staging = static_cast<GBPpu*>(std::malloc(kLcdImageSize));
        if (!ctx->state_ppu_staging) {
            std::fprintf(stderr, "[ZORV] Failed to load savestate data: %s\n", name);
            return false;
        }
        // ppu_state_valid works on this copy, and the same copy is installed further down, so what
        // was checked is what the machine gets.
        std::memcpy(ctx->state_ppu_staging, ppu, kLcdImageSize);
        if (!ppu_state_valid(ctx->state_ppu_staging)) {
            std::fprintf(stderr, "[ZORV] Savestate PPU state is invalid: %s\n", name);
            return false;
        }
    }

    // The sound unit is the one block that can still refuse, so it goes
    // first: a refusal leaves the whole machine as it was. The samples the
    // span so far holds are made before it goes.
    zorv_audio_sync(ctx);
    if (ctx->apu) {
        const size_t apu_size = h.apu_size;
        // Keeps the running sound state for a rollback, as a refused load may already have changed
        // part of it.
        Buffer previous = allocate(apu_size);
        bool saved = previous && gb_audio_save_state(ctx->apu, previous.get(), apu_size);
        // If the old state could not be saved, the load is not even tried, so there is nothing to
        // roll back in that case.
        if (!saved || !gb_audio_load_state(ctx->apu, apu, apu_size)) {
            if (saved) gb_audio_load_state(ctx->apu, previous.get(), apu_size);
            std::fprintf(stderr, "[ZORV] Failed to restore APU state from savestate: %s\n", name);
            return false;
        }
    }
    // From here on no step can refuse. The size test matters because eram may be null when there
    // is no cartridge RAM, and memcpy must not be given a null pointer.
    if (h.eram_size) std::memcpy(ctx->eram, eram, h.eram_size);
    std::memcpy(ctx->wram, wram, GB_SAVESTATE_WRAM_SIZE);
    std::memcpy(ctx->vram, vram, GB_SAVESTATE_VRAM_SIZE);
    std::memcpy(ctx->oam, oam, GB_SAVESTATE_OAM_SIZE);
    std::memcpy(ctx->hram, hram, GB_SAVESTATE_HRAM_SIZE);
    std::memcpy(ctx->io, io, GB_SAVESTATE_IO_SIZE);
    if (ctx->ppu) std::memcpy(ctx->ppu, ctx->state_ppu_staging, kLcdImageSize);
    // What was worked out about the replaced LCD state no longer holds. The two fields cleared
    // next are not part of the core image either, so the restore below would leave their old
    // values standing.
    ppu_forget_quiet(ctx);
    ctx->lcd_rule_lag = 0;
    ctx->lcd_loud_dots = 0;
    // The copies above went straight into the memory blocks and not through the bus, so the note
    // has to cover everything, and has to come after them.
    zorv_note_everything_written(ctx);

    zorv_restore_core_state(ctx, &core_state);
    // The audio bookkeeping is not stored, so it starts afresh: nothing is owed, and the span
    // begins at the restored divider and speed. These lines read restored fields and therefore
    // must follow zorv_restore_core_state.
    ctx->audio_pending_cycles = 0;
    ctx->audio_span_room = 0;
    ctx->audio_span_div = ctx->div_counter;
    ctx->audio_span_remainder = ctx->cgb_system_cycle_remainder & 1;
    ctx->audio_span_double_speed = ctx->cgb_double_speed != 0;
    std::printf("[ZORV] Loaded state from %s\n", name);
    return true;
}

} // namespace

// Loads straight from the caller's buffer without staging. The buffer needs no particular
// alignment, since fields are read byte by byte and blocks are copied out. The name serves only
// the messages.
bool gb_context_load_state_memory(GBContext* ctx, const uint8_t* data, size_t size, const char* name) {
    if (!ctx || !data || !name || !has_memories(ctx)) return false;
    // decode_header reads a full header without checking, so a shorter buffer has to stop here.
    if (size < GB_SAVESTATE_HEADER_SIZE) {
        std::fprintf(stderr, "[ZORV] Failed to read savestate header: %s\n", name);
        return false;
    }
    const GBSavestateHeader h = decode_header(data);
    if (!checked_size(ctx, h, name)) return false;
    return load_blocks(ctx, h, data + GB_SAVESTATE_HEADER_SIZE, size - GB_SAVESTATE_HEADER_SIZE, name);
}

// The file is read into the staging area as far as its header says it
// goes, and checked there.
bool gb_context_load_state_file(GBContext* ctx, const char* path) {
    if (!ctx || !path || !path[0] || !has_memories(ctx)) return false;
    File file(std::fopen(path, "rb"));
    if (!file) {
        std::fprintf(stderr, "[ZORV] Failed to open savestate for reading: %s\n", path);
        return false;
    }
    // The header is read on its own first, because the size of the rest is accepted only after
    // checked_size has approved it.
    uint8_t header[GB_SAVESTATE_HEADER_SIZE];
    if (!read_all(file.get(), header, sizeof header)) {
        std::fprintf(stderr, "[ZORV] Failed to read savestate header: %s\n", path);
        return false;
    }
    const GBSavestateHeader h = decode_header(header);
    const size_t total = checked_size(ctx, h, path);
    if (!total) return false;
    // The total counts the header, which has already been read, so only the remainder needs room.
    uint8_t* area = staging(ctx, total - GB_SAVESTATE_HEADER_SIZE);
    if (!area) {
        std::fprintf(stderr, "[ZORV] Failed to load savestate data: %s\n", path);
        return false;
    }
    // A short read is not judged here; the count goes on to load_blocks, which refuses it before
    // the machine changes.
    const size_t got = std::fread(area, 1, total - GB_SAVESTATE_HEADER_SIZE, file.get());
    file.reset();
    return load_blocks(ctx, h, area, got, path);
}
