// The machine record: one emulated Game Boy / Game Boy Color.
// Everything in the runtime is a plain function over GBContext*.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct GBContext;
struct GBPpu;     // lcd/ppu.h
struct GBApu;     // sound/apu.h
struct GBDataMod; // runtime/data_mod.h
struct GBPortModule;

// ---------------------------------------------------------------------------
// Configuration record. Stored whole in savestates, so the layout is fixed.
struct GBHostConfiguration {
    uint8_t present;       // 0x28
    uint8_t applied;       // 0x29
    uint8_t enabled;       // 0x2A
    uint8_t reserved_2b[0x70 - 0x2B];
    char policy_id[0xBC - 0x70]; // 0x70, NUL-terminated
    char sha256[65];             // 0xBC, hex text
};

struct GBConfig {
    uint32_t model;                  // 0x00: 0 DMG, 1 CGB
    uint8_t cgb_compatibility_mode;  // 0x04
    uint8_t cartridge_cgb_supported; // 0x05
    uint8_t cartridge_cgb_only;      // 0x06
    uint8_t reserved_07;
    uint8_t audio_enabled;           // 0x08
    uint8_t serial_link_enabled;     // 0x09
    uint8_t reserved_0a[2];
    uint32_t config_reserved_100;    // 0x0C
    uint8_t rtc_time_override;       // 0x10
    uint8_t reserved_11[7];
    uint64_t rtc_override_unix_time; // 0x18
    uint8_t ignore_rtc_persistence;  // 0x20
    uint8_t native_presentation;     // 0x21
    uint8_t reserved_22[6];
    GBHostConfiguration host_configuration; // 0x28
    uint8_t reserved_tail[256 - (0x28 + sizeof(GBHostConfiguration))];
};
static_assert(sizeof(GBConfig) == 256, "GBConfig is a 256-byte record");
static_assert(offsetof(GBConfig, audio_enabled) == 0x08);
static_assert(offsetof(GBConfig, config_reserved_100) == 0x0C);
static_assert(offsetof(GBConfig, rtc_override_unix_time) == 0x18);
static_assert(offsetof(GBConfig, ignore_rtc_persistence) == 0x20);
static_assert(offsetof(GBConfig, host_configuration) == 0x28);
static_assert(offsetof(GBConfig, host_configuration.policy_id) == 0x70);
static_assert(offsetof(GBConfig, host_configuration.sha256) == 0xBC);

// ---------------------------------------------------------------------------
// Host callbacks: eight slots, in this order. Slots 0 and 2 stay empty.
using GBAudioSampleFn = void (*)(GBContext*, int16_t left, int16_t right);
using GBSerialByteFn = void (*)(GBContext*, uint8_t byte);
using GBLoadFn = bool (*)(GBContext*, const char* save_id, void* buffer, uint64_t size);
using GBSaveFn = bool (*)(GBContext*, const char* save_id, const void* data, uint64_t size);

struct GBPlatformCallbacks {
    void* unused_slot0;
    GBAudioSampleFn audio_sample;      // 1
    void* unused_slot2;
    GBSerialByteFn serial_byte;        // 3
    GBLoadFn load_battery_ram;         // 4
    GBSaveFn save_battery_ram;         // 5
    GBLoadFn load_rtc;                 // 6
    GBSaveFn save_rtc;                 // 7
};

// ---------------------------------------------------------------------------
// Execution statistics records.
struct GBInterpreterHotspot {
    uint8_t used;
    uint16_t bank;
    uint16_t address;
    uint64_t entries;
    uint64_t instructions;
    uint64_t cycles;
    uint64_t last_frame;
};

struct GBFallbackSite {
    uint32_t used;
    uint32_t reason;
    uint16_t bank;
    uint16_t address;
    uint16_t compiled_bank_variants;
    uint64_t entries;
    uint64_t instructions;
    uint64_t cycles;
    uint64_t first_frame;
    uint64_t last_frame;
};

enum GBFallbackReason : uint32_t {
    GB_FALLBACK_ADDRESS_NOT_COMPILED = 1,
    GB_FALLBACK_BANK_NOT_COMPILED = 2,
    GB_FALLBACK_PAGE_NOT_COMPILED = 3,
    GB_FALLBACK_WRITABLE_HRAM = 4,
};

// Index of each counter in `performance_counters`, in the order of the report line.
enum GBPerfCounter {
    GB_PERF_TICK_COMMITS,
    GB_PERF_TICK_CYCLES,
    GB_PERF_GENERATED_SAFEPOINTS,
    GB_PERF_DIRECT_TRANSITIONS,
    GB_PERF_INDIRECT_DISPATCHES,
    GB_PERF_GENERIC_READS,
    GB_PERF_SPECIALIZED_READS,
    GB_PERF_GENERIC_WRITES,
    GB_PERF_SPECIALIZED_WRITES,
    GB_PERF_INTERPRETER_FALLBACKS,
    GB_PERF_PPU_TICK_CALLS,
    GB_PERF_PPU_DOTS,
    GB_PERF_PPU_DRAW_DOTS,
    GB_PERF_PPU_RENDERED_PIXELS,
    GB_PERF_PPU_STABLE_SPANS,
    GB_PERF_PPU_STABLE_SPAN_DOTS,
    GB_PERF_AUDIO_SAMPLES,
    GB_PERF_COUNTER_COUNT
};

// The memories whose writes can be tracked (GBContext::write_spans), by
// byte offset into each; the LCD unit's pixels by pixel index.
enum GBWriteSpanKind : uint8_t {
    GB_WRITE_WRAM,
    GB_WRITE_VRAM,
    GB_WRITE_ERAM,
    GB_WRITE_PIXELS, // the shade and colour buffers
    GB_WRITE_RGB,    // the ARGB buffer
    GB_WRITE_SPAN_COUNT
};

// Offsets first .. end - 1; empty while first >= end.
struct GBWriteSpan {
    uint32_t first;
    uint32_t end;
};

struct GBDirtyRange {
    uint8_t space;
    uint16_t bank;
    uint16_t address;
    uint32_t width;
};

// ROM file offsets first .. first + length - 1.
struct GBRomSpan {
    uint32_t first;
    uint32_t length;
};

// Translated code enters through one dispatch function per page of 256
// addresses: pages 0x00-0x7F, then page 0xFF at index 128. A context without a
// table (or with a null page) runs everything in the interpreter.
//
// The code spans are the ROM bytes that translated instructions were compiled
// from (opcodes and operands), ascending, disjoint and not adjacent: a
// data-mod that replaces any of them cannot run translated. None for a
// table without code.
using GBPageDispatchFn = void (*)(GBContext*, uint16_t address, uint16_t bank);
constexpr int GB_DISPATCH_PAGES = 129;
struct GBDispatchTable {
    GBPageDispatchFn pages[GB_DISPATCH_PAGES];
    const GBRomSpan* code_spans;
    uint32_t code_span_count;
};

// ---------------------------------------------------------------------------
struct GBContext {
    // CPU registers; the pairs overlay their two bytes (low byte first).
    union { struct { uint8_t f, a; }; uint16_t af; };
    union { struct { uint8_t c, b; }; uint16_t bc; };
    union { struct { uint8_t e, d; }; uint16_t de; };
    union { struct { uint8_t l, h; }; uint16_t hl; };
    uint16_t sp;
    uint16_t pc;
    // The four flag bytes are authoritative; `f` is current only around PUSH/POP AF.
    uint8_t f_z, f_n, f_h, f_c;

    uint8_t ime;
    uint8_t ime_pending;
    uint8_t halted;
    uint8_t stopped;
    uint8_t stop_mode_active;
    uint8_t halt_bug;
    uint8_t single_step;
    uint8_t cgb_double_speed;
    uint8_t cgb_system_cycle_remainder;

    struct {
        uint8_t active;
        uint8_t pending;
        uint8_t source_high;
        uint8_t active_source_high;
        uint8_t progress;
        uint16_t cycles_remaining;
        uint8_t start_delay;
    } dma;

    struct {
        uint16_t source;
        uint16_t dest;
        uint8_t blocks_remaining;
        uint8_t active;
        uint8_t hblank_mode;
    } hdma;

    uint16_t stall_cycles;
    uint8_t stall_in_progress;

    uint16_t rom_bank;
    uint8_t ram_bank;
    uint8_t wram_bank;
    uint8_t vram_bank;

    GBConfig config;

    char save_id[64];
    uint8_t persistence_rejected;

    struct {
        uint64_t sequence;
        uint32_t outcome;
        uint8_t dirty_range_count;
        GBDirtyRange dirty_ranges[16];
    } semantic_transaction;

    GBPortModule* port_module;

    // Mapper.
    uint8_t mbc_type;
    uint8_t ram_enabled;
    uint8_t mbc_mode;
    uint8_t rom_bank_register;
    uint8_t rom_bank_upper;
    uint8_t mbc1_multicart;
    uint8_t rtc_mode;
    uint8_t rtc_reg;

    // Time.
    uint32_t cycles;
    uint64_t total_cycles;
    uint32_t frame_cycles;
    uint32_t last_sync_cycles;
    uint32_t cycle_budget;
    uint32_t cycle_budget_start;
    uint8_t frame_done;

    // LCD-off statistics.
    uint8_t lcd_off_active;
    uint32_t lcd_off_start_cycles;
    uint32_t lcd_off_start_frame_cycles;
    uint32_t lcd_off_cycles;
    uint32_t lcd_transitions;
    uint32_t lcd_spans;
    uint32_t last_lcd_off_span;
    uint64_t total_lcd_off_cycles;
    uint64_t total_lcd_transitions;
    uint64_t total_lcd_spans;

    // Timer.
    uint16_t div_counter;
    uint8_t tima_reload_state;

    // Deferred sound time: the span of CPU T-cycles gathered for the sound
    // unit since `cycles` was `audio_span_cycles` (DIV `audio_span_div`),
    // handed over when the unit is read or written, DIV or the speed
    // changes, or the run loop returns. Its samples are made then, in order.
    uint32_t audio_pending_cycles;
    uint32_t audio_span_room;  // machine T-cycles the span may still take (0: none open)
    uint32_t audio_span_cycles;
    // While the unit runs: the machine T-cycle it has reached; inside the
    // sample callback, the cycle the sample fell on.
    uint32_t audio_clock;
    uint16_t audio_span_div;
    uint8_t audio_span_remainder;
    uint8_t audio_span_double_speed;

    // Serial port.
    uint8_t serial_active;
    uint8_t serial_fast_clock;
    uint32_t serial_cycles_remaining;

    // Memories (owned).
    uint8_t* rom;
    uint64_t rom_length;
    GBDataMod* data_mod;
    uint8_t* eram;
    uint64_t eram_size;
    uint8_t* wram; // 32 KiB, bank n at n * 4096
    uint8_t* vram; // 16 KiB, bank n at n * 8192
    uint8_t* oam;  // 160 bytes
    uint8_t* hram; // 127 bytes, FF80-FFFE
    uint8_t* io;   // 129 bytes: FF00-FF7F, then IE

    struct {
        uint8_t s, m, h, dl, dh;
        uint8_t latched_s, latched_m, latched_h, latched_dl, latched_dh;
        uint8_t latch_state;
        uint64_t last_time; // T-cycles toward the next clock second
        uint8_t active;
    } rtc;

    GBPpu* ppu;
    GBApu* apu;

    // Joypad.
    const uint8_t* joypad_source; // d-pad then buttons, active low; null = globals
    uint8_t last_joypad;

    // Execution statistics.
    uint8_t fallback_in_step;
    uint16_t fallback_bank;
    uint16_t fallback_address;
    uint32_t frame_fallbacks;
    uint64_t dispatch_fallbacks;
    uint16_t frame_first_fallback_bank;
    uint16_t frame_first_fallback_address;
    uint16_t frame_last_fallback_bank;
    uint16_t frame_last_fallback_address;
    uint64_t interpreter_entries;
    uint64_t interpreter_instructions;
    uint64_t interpreter_cycles;
    uint64_t frame_interpreter_instructions;
    uint64_t frame_interpreter_cycles;
    uint8_t coverage_gap;
    uint8_t coverage_gap_opcode;
    uint16_t coverage_gap_bank;
    uint16_t coverage_gap_address;
    GBInterpreterHotspot hotspots[16];
    GBFallbackSite fallback_sites[256];
    uint16_t fallback_site_count;
    uint64_t fallback_sites_dropped;
    uint64_t completed_frames;
    uint64_t performance_counters[GB_PERF_COUNTER_COUNT];

    // Host and traces.
    GBPlatformCallbacks callbacks;
    FILE* entry_trace_file;
    uint8_t entry_trace_enabled;
    FILE* ppu_trace_file;

    // Translated code for this context; null runs everything interpreted.
    const GBDispatchTable* dispatch;

    // Derived state kept by the runtime for speed; part of no file format.
    struct {
        uint64_t key;       // the mapper bytes the windows were computed from
        uint32_t rom_bank;  // and `rom_bank`, with bit 16 set (0: stale)
        uint16_t bank[2];   // the banks mapped at 0x0000 and 0x4000
        uint64_t offset[2]; // their ROM offsets
    } rom_map;
    uint8_t rtc_clock_cartridge; // the ROM copy's header names MBC3 with timer and battery
    // The hotspot table is as the session bookkeeping left it, in table
    // order (not after an image was loaded into it), and the keys below
    // mirror it: the bank and address of each slot, and how many are used.
    uint8_t hotspots_in_order;
    uint8_t hotspots_used;
    uint16_t hotspot_banks[16];
    uint16_t hotspot_addresses[16];
    // The slot the last session was booked in, tried before the keys are
    // searched: sessions mostly start where one started just before.
    uint8_t hotspot_last;
    // Where a savestate is read and checked before any of it is taken; kept
    // for the next load.
    uint8_t* state_staging;
    size_t state_staging_size;
    struct GBPpu* state_ppu_staging;
    // Left by the LCD unit at each catch-up: while its `mode_cycles` stays
    // below `lcd_quiet_end`, its next dots only count (in the way
    // `lcd_quiet_kind` names, GBLcdQuiet), so gb_tick counts them itself.
    uint32_t lcd_quiet_end;
    uint8_t lcd_quiet_kind;
    // Benchmark ticks only: the dots by which the LCD unit lags where their
    // rule last caught it up, while nothing it would do is seen (0: none).
    uint32_t lcd_rule_lag;
    // Benchmark ticks only: the dots the LCD unit, as it stood when
    // `last_sync_cycles` was `lcd_loud_sync`, may lag by while nothing it
    // would do is seen (ppu_loud_dots), kept for the rule's next boundaries;
    // 0: to be looked at afresh. Anything that may change it clears it.
    uint32_t lcd_loud_dots;
    uint32_t lcd_loud_sync;
    // Left by the full path of gb_tick: while calls take fewer CPU T-cycles
    // than this, nothing falls due in any unit and a call only counts (0: the
    // next call takes the full path). Anything that changes what a unit will
    // do next clears it (zorv_tick_forget).
    uint32_t tick_quiet;
    // Inside an interpreter session (`tick_defer` set) calls that stay inside
    // the quiet span are owed here rather than counted, and paid before
    // anything can see the time (zorv_tick_settle).
    uint32_t tick_owed;
    uint8_t tick_defer;
    // Set while the dispatcher runs its passes: an interpreter session may
    // leave what it owes to the next one (gb_dispatch pays it at the end).
    uint8_t tick_carry;
    // While `write_spans_on` is set, every byte of a tracked memory written
    // since its span was last cleared lies inside it, whatever wrote it: the
    // differential runner reads only these after each step.
    uint8_t write_spans_on;
    GBWriteSpan write_spans[GB_WRITE_SPAN_COUNT];
};

// Joypad state written by the host, read by P1 (active low).
extern uint8_t g_joypad_dpad;    // bit 0 right, 1 left, 2 up, 3 down
extern uint8_t g_joypad_buttons; // bit 0 A, 1 B, 2 Select, 3 Start

// Index of IE in the I/O array (FF00-FF7F are 0x00-0x7F).
constexpr int GB_IO_IE = 0x80;

// A write of `length` bytes from `first`: off, it costs the one test.
inline void zorv_note_write(GBContext* ctx, GBWriteSpanKind kind, uint32_t first, uint32_t length = 1) {
    if (!ctx->write_spans_on) [[likely]]
        return;
    GBWriteSpan& s = ctx->write_spans[kind];
    if (first < s.first) s.first = first;
    if (first + length > s.end) s.end = first + length;
}
// Every span empty, or every span the whole of its memory (after a change no
// span can follow: a reset, a loaded state).
void zorv_clear_write_spans(GBContext* ctx);
void zorv_note_everything_written(GBContext* ctx);

inline bool gb_is_cgb_model(const GBContext* ctx) { return ctx->config.model == 1; }
inline bool gb_is_cgb_mode(const GBContext* ctx) { return ctx->config.model == 1 && !ctx->config.cgb_compatibility_mode; }

// Lifecycle.
GBContext* gb_context_create(const GBConfig* config);
void gb_context_destroy(GBContext* ctx);
void gb_context_reset(GBContext* ctx, bool hard);
void gb_context_set_save_id(GBContext* ctx, const char* id);
void gb_context_get_save_id(GBContext* ctx, char out[64]);
void gb_context_get_rom_title(GBContext* ctx, char out[17]);
bool gb_save_id_differs_from_legacy_title(GBContext* ctx, const char* id);
void gb_set_platform_callbacks(GBContext* ctx, const GBPlatformCallbacks* callbacks);
void gb_audio_callback(GBContext* ctx, int16_t left, int16_t right);

GBConfig Quenvale__USA__default_config();
