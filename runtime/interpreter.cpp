#include "runtime/interpreter.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "runtime/bus.h"
#include "runtime/cartridge.h"
#include "runtime/dispatch.h"
#include "runtime/exec_helpers.h"
#include "runtime/fallback.h"
#include "runtime/ram_executor.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"
#include "runtime/trace.h"

namespace {

// ---------------------------------------------------------------------------
// An interpreter session's CPU. The registers live in host locals for the
// whole session, and so does what the time base lets the session owe (the
// room left in the quiet span and the time owed so far, GBContext::tick_quiet
// and tick_owed): an instruction inside the quiet span touches nothing but
// locals and inert memory. Opcodes and operands come from a window of inert
// memory (ROM without a data-mod, work RAM, high RAM, while no OAM DMA runs)
// with no check per byte once an instruction is known to lie inside it.
//
// The record is brought up to date before anything outside the session runs:
// the time base and the bus past their inert paths get the owed time, the
// executors that work on the record and HALT and STOP get the registers too.
// Traces read the registers from the record at any time, so a session with a
// trace (or an instruction limit) runs on the record itself.
struct Session {
    union { struct { uint8_t f, a; }; uint16_t af; };
    union { struct { uint8_t c, b; }; uint16_t bc; };
    union { struct { uint8_t e, d; }; uint16_t de; };
    union { struct { uint8_t l, h; }; uint16_t hl; };
    uint16_t sp;
    uint16_t pc;
    uint8_t f_z, f_n, f_h, f_c;

    GBContext* ctx;
    uint32_t room;      // CPU cycles calls may still owe, as tick_quiet counts them (0: none)
    uint32_t room_was;  // room and tick_owed when last loaded: what is owed
    uint32_t owed_was;  // is owed_was + room_was - room
    bool mirrors;       // room stands for tick_quiet: owing is on
    // Set when the loop must look before the next instruction: the machine
    // stopped, owing is off, or the session runs a single step.
    bool attention;
    bool single;
    bool in_window;     // the current instruction lies wholly inside the window
    bool ram_window;    // the window is work RAM or high RAM (the RAM executors look)
    uint16_t window_start;
    uint16_t window_bank; // the ROM bank the window shows, if ROM
    // Offsets from window_start at which a whole instruction (3 bytes at
    // most) lies inside the window; 0: no window.
    uint32_t window_fits;
    uintptr_t code;     // the window's host address less window_start: code + pc
};

// The registers and flag bytes lie alike in both, sixteen bytes from af.
static_assert(offsetof(Session, af) == 0 && offsetof(GBContext, af) == 0 && offsetof(Session, f_c) == 15 &&
              offsetof(GBContext, f_c) == 15 && offsetof(Session, sp) == offsetof(GBContext, sp) &&
              offsetof(Session, pc) == offsetof(GBContext, pc) && offsetof(Session, f_z) == offsetof(GBContext, f_z));

inline void load_registers(Session* s) { std::memcpy(&s->af, &s->ctx->af, 16); }

inline void store_registers(const Session* s) { std::memcpy(&s->ctx->af, &s->af, 16); }

// gb_tick owes a call while tick_defer is set, EI is not completing and the
// call stays inside tick_quiet; the session mirrors exactly that.
[[gnu::noinline]] void load_time(Session* s) {
    const GBContext* ctx = s->ctx;
    s->mirrors = ctx->tick_defer && !ctx->ime_pending;
    s->room = s->room_was = s->mirrors ? ctx->tick_quiet : 0;
    s->owed_was = ctx->tick_owed;
    s->attention = !s->mirrors || ctx->stopped || s->single;
}

inline void store_time(const Session* s) {
    GBContext* ctx = s->ctx;
    if (s->mirrors) ctx->tick_quiet = s->room;
    ctx->tick_owed = s->owed_was + (s->room_was - s->room);
}

// The calls an instruction makes the whole way, in T-cycles, ended by 0
// (calls of no cycles left out): where the span ends among them decides
// which call reaches its end.
constexpr uint8_t kCalls4[] = {4, 0}, kCalls8[] = {8, 0}, kCalls12[] = {12, 0};
constexpr uint8_t kLastAccess8[] = {7, 1, 0}, kLastAccess12[] = {11, 1, 0}, kLastAccess16[] = {15, 1, 0};
constexpr uint8_t kHlStepAccess[] = {4, 3, 1, 0};    // (HL+), (HL-)
constexpr uint8_t kHlReadWrite[] = {7, 1, 4, 0};     // INC (HL), DEC (HL)
constexpr uint8_t kStep16[] = {4, 4, 0};             // INC rr, DEC rr
constexpr uint8_t kPush[] = {4, 4, 3, 1, 3, 1, 0};   // PUSH, RST
constexpr uint8_t kPop[] = {4, 3, 1, 3, 1, 0};
constexpr uint8_t kRet[] = {4, 3, 1, 3, 1, 4, 0};    // RET, RETI
constexpr uint8_t kRetTaken[] = {8, 3, 1, 3, 1, 4, 0};
constexpr uint8_t kImm16[] = {7, 1, 3, 1, 0};        // JP cc and CALL cc not taken
constexpr uint8_t kJp[] = {7, 1, 3, 1, 3, 1, 0};
constexpr uint8_t kJpHl[] = {3, 1, 0};
constexpr uint8_t kCall[] = {7, 1, 3, 1, 4, 3, 1, 3, 1, 0};
// The executor for code in RAM takes the transfers there with times of its own.
constexpr uint8_t kJpInRam[] = {15, 1, 0}, kJpNotTakenInRam[] = {11, 1, 0}, kRetNotTakenInRam[] = {7, 1, 0};
constexpr uint8_t kCallInRam[] = {12, 4, 3, 1, 3, 1, 0};

constexpr uint32_t calls_sum(const uint8_t* calls) {
    uint32_t sum = 0;
    while (*calls) sum += *calls++;
    return sum;
}

// An instruction of the quick loop that does not fit in the room left, under
// benchmark ticks: the call of it that reaches a catch-up boundary is made
// here where the rule only counts there, and the calls after it are owed in
// the next span. Both ways below answer the room in which the instruction
// then owes all of its time (more than it), or 0 with nothing done: it goes
// the whole way.
//
// The cycles up to the end of the call that reaches the span's end, and those
// after it.
struct Crossing {
    uint32_t head, tail;
};
__attribute__((always_inline)) inline Crossing crossing_at(uint32_t room, const uint8_t* calls) {
    uint32_t head = 0;
    while (calls[1] && head + *calls < room) head += *calls++;
    head += *calls++;
    return {head, calls_sum(calls)};
}

// With what the LCD unit allows already looked at: nothing is called.
__attribute__((always_inline)) inline uint32_t cross_counted(Session* s, uint32_t room, const uint8_t* calls) {
    if (!s->room_was) return 0;
    const Crossing c = crossing_at(room, calls);
    if (!zorv_benchmark_cross_counted(s->ctx, s->owed_was + (s->room_was - room) + c.head, c.tail)) return 0;
    s->owed_was = 0; // as load_time finds the time now
    s->room = s->room_was = s->ctx->tick_quiet;
    return s->room + c.head;
}

// Else it is looked at first.
[[gnu::noinline]] uint32_t cross_quietly(Session* s, uint32_t room, const uint8_t* calls) {
    const Crossing c = crossing_at(room, calls);
    if (!zorv_benchmark_cross_owed(s->ctx, s->owed_was + (s->room_was - room) + c.head, c.tail)) return 0;
    load_time(s);
    return s->room + c.head;
}

// The calls of an instruction the quick loop owes the time of, when it does
// not fit, by opcode: in ROM or in RAM, taken or not where that differs (null
// for HALT, which goes the whole way).
struct QuickCalls {
    const uint8_t* calls[2][2][256]; // [in RAM][not taken]
};
constexpr QuickCalls kQuickCalls = [] {
    QuickCalls q{};
    for (int op = 0; op < 256; op++) {
        const uint8_t* calls = OPCODE_CYCLES[op] == 4 ? kCalls4 : OPCODE_CYCLES[op] == 8 ? kCalls8 : kCalls12;
        // LD r,(HL), LD (HL),r and the ALU with (HL).
        if ((op >= 0x40 && op < 0xC0 && (op & 7) == 6) || (op >= 0x70 && op < 0x78)) calls = kLastAccess8;
        switch (op) {
        case 0x76: calls = nullptr; break;
        case 0x18: calls = kCalls12; break;
        case 0xC3: calls = kJp; break;
        case 0xE9: calls = kJpHl; break;
        case 0xCD: calls = kCall; break;
        case 0xC9: case 0xD9: calls = kRet; break;
        case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF: calls = kPush; break;
        case 0xC5: case 0xD5: case 0xE5: case 0xF5: calls = kPush; break;
        case 0xC1: case 0xD1: case 0xE1: case 0xF1: calls = kPop; break;
        case 0x03: case 0x13: case 0x23: case 0x33: case 0x0B: case 0x1B: case 0x2B: case 0x3B: calls = kStep16; break;
        case 0x22: case 0x32: case 0x2A: case 0x3A: calls = kHlStepAccess; break;
        case 0x34: case 0x35: calls = kHlReadWrite; break;
        case 0x02: case 0x12: case 0x0A: case 0x1A: calls = kLastAccess8; break;
        case 0x36: case 0xE0: case 0xF0: calls = kLastAccess12; break;
        case 0xEA: case 0xFA: calls = kLastAccess16; break;
        case 0xCB: calls = kCalls8; break; // the register forms
        default: break;
        }
        for (int ram = 0; ram < 2; ram++) q.calls[ram][0][op] = q.calls[ram][1][op] = calls;
    }
    q.calls[1][0][0xC3] = q.calls[1][1][0xC3] = kJpInRam;
    q.calls[1][0][0xCD] = q.calls[1][1][0xCD] = kCallInRam;
    for (int cc = 0; cc < 4; cc++) {
        const int at = cc << 3;
        for (int ram = 0; ram < 2; ram++) {
            q.calls[ram][0][0x20 + at] = kCalls12;
            q.calls[ram][1][0x20 + at] = kCalls8;
            q.calls[ram][0][0xC0 + at] = kRetTaken;
        }
        q.calls[0][1][0xC0 + at] = kCalls8;
        q.calls[1][1][0xC0 + at] = kRetNotTakenInRam;
        q.calls[0][0][0xC2 + at] = kJp;
        q.calls[0][1][0xC2 + at] = kImm16;
        q.calls[1][0][0xC2 + at] = kJpInRam;
        q.calls[1][1][0xC2 + at] = kJpNotTakenInRam;
        q.calls[0][0][0xC4 + at] = kCall;
        q.calls[0][1][0xC4 + at] = kImm16;
        q.calls[1][0][0xC4 + at] = kCallInRam;
        q.calls[1][1][0xC4 + at] = kJpNotTakenInRam;
    }
    return q;
}();

__attribute__((always_inline)) inline const uint8_t* quick_calls(const Session* s, const uint8_t* ip) {
    const uint8_t op = *ip;
    // A condition's flag: Z for 0 and 1, C for 2 and 3; set for the odd ones.
    const uint8_t flag = (op & 0x10) ? s->f_c : s->f_z;
    return kQuickCalls.calls[s->ram_window][(flag != 0) != ((op >> 3) & 1)][op];
}

// The machine may have changed what the window shows (a bank, OAM DMA): the
// next instruction opens it afresh.
inline void after_machine(Session* s) {
    load_time(s);
    s->window_fits = 0;
}

// Ticks and reads leave the window as it was: a bank, the work RAM bank and
// an OAM DMA change only by a write, and a write only by one to the mapper,
// DMA or SVBK.
inline void after_access(Session* s) { load_time(s); }

// The bus paid what was owed before the access and stopped owing. The rest of
// the instruction may owe again at once, as the next boundary would let it,
// unless the access left what forbids it there (an interrupt waiting with
// IME set, a frame end); owing still stops before the next such access.
__attribute__((always_inline)) inline void after_bus(Session* s) {
    if (!s->ctx->tick_defer) zorv_tick_defer_begin(s->ctx);
    load_time(s);
}
__attribute__((always_inline)) inline void after_write(Session* s, uint16_t address) {
    after_bus(s);
    if (address < 0x8000 || address == 0xFF46 || address == 0xFF70) s->window_fits = 0;
}

struct Window {
    const uint8_t* base;
    uint16_t start;
    uint16_t bank;
    uint32_t size; // 0: none
};

// The inert memory around `pc` as a host array, if any.
inline Window window_at(GBContext* ctx, uint16_t pc) {
    if (ctx->dma.active | ctx->dma.pending) return {nullptr, 0, 0, 0};
    if (pc < 0x8000) {
        if (ctx->data_mod) return {nullptr, 0, 0, 0};
        if (!gb_rom_map_current(ctx)) gb_rom_map_refresh(ctx);
        const uint64_t offset = ctx->rom_map.offset[pc >> 14];
        if (offset >= ctx->rom_length) return {nullptr, 0, 0, 0};
        const uint64_t left = ctx->rom_length - offset;
        return {ctx->rom + offset, (uint16_t)(pc & 0xC000), ctx->rom_map.bank[pc >> 14],
                left < 0x4000 ? (uint32_t)left : 0x4000u};
    }
    if (pc >= 0xC000 && pc < 0xD000) return {ctx->wram, 0xC000, 0, 0x1000};
    if (pc >= 0xD000 && pc < 0xE000) return {ctx->wram + ctx->wram_bank * 4096u, 0xD000, 0, 0x1000};
    if (pc >= 0xFF80 && pc != 0xFFFF) return {ctx->hram, 0xFF80, 0, 0x7F};
    return {nullptr, 0, 0, 0};
}

inline void open_window(Session* s, uint16_t pc) {
    const Window w = window_at(s->ctx, pc);
    s->window_start = w.start;
    s->window_bank = w.bank;
    s->window_fits = w.size >= 3 ? w.size - 2 : 0;
    s->code = reinterpret_cast<uintptr_t>(w.base) - w.start;
    s->ram_window = w.start >= 0xC000;
}

// How an instruction of a session reaches time and memory (the overloads the
// execution helpers pick for it).
inline GBContext* zorv_cpu_machine(Session* s) { return s->ctx; }

__attribute__((always_inline)) inline bool zorv_cpu_owe(Session* s, uint32_t n) {
    if (n >= s->room) return false;
    s->room -= n;
    return true;
}

__attribute__((always_inline)) inline void zorv_cpu_tick(Session* s, uint32_t n) {
    if (zorv_cpu_owe(s, n)) return;
    store_time(s);
    zorv_tick(s->ctx, n);
    after_access(s);
}

// gb_read8 and gb_write8, with their inert paths inline.
__attribute__((always_inline)) inline uint8_t zorv_cpu_read8(Session* s, uint16_t address) {
    GBContext* ctx = s->ctx;
    if (!(ctx->dma.active | ctx->dma.pending)) {
        if (address < 0x8000) return gb_rom_read(ctx, address);
        if (address >= 0xC000 && address < 0xE000) {
            if (address < 0xD000) return ctx->wram[address - 0xC000];
            return ctx->wram[ctx->wram_bank * 4096u + (address - 0xD000)];
        }
        if (address >= 0xFF80 && address != 0xFFFF) return ctx->hram[address - 0xFF80];
    }
    store_time(s);
    const uint8_t v = zorv_read8_impl(ctx, address, true);
    after_bus(s);
    return v;
}

__attribute__((always_inline)) inline void zorv_cpu_write8(Session* s, uint16_t address, uint8_t value) {
    GBContext* ctx = s->ctx;
    if (!(ctx->dma.active | ctx->dma.pending)) {
        if (address >= 0xC000 && address < 0xE000) {
            const uint32_t at = address < 0xD000 ? address - 0xC000u : ctx->wram_bank * 4096u + (address - 0xD000u);
            ctx->wram[at] = value;
            zorv_note_write(ctx, GB_WRITE_WRAM, at);
            return;
        }
        if (address >= 0xFF80 && address != 0xFFFF) {
            ctx->hram[address - 0xFF80] = value;
            return;
        }
    }
    store_time(s);
    zorv_write8_impl(ctx, address, value, true);
    after_write(s, address);
}

inline uint8_t zorv_cpu_stack_read8(Session* s, uint16_t address) {
    store_time(s);
    const uint8_t v = zorv_read8_impl(s->ctx, address, false);
    after_bus(s);
    return v;
}

inline void zorv_cpu_stack_write8(Session* s, uint16_t address, uint8_t value) {
    store_time(s);
    zorv_write8_impl(s->ctx, address, value, false);
    after_write(s, address);
}

inline void zorv_cpu_oam_check_read(Session* s, uint16_t address) {
    if ((address & 0xFF00) != 0xFE00) return;
    store_time(s);
    zorv_trigger_oam_bug_read(s->ctx, address);
    after_machine(s);
}
inline void zorv_cpu_oam_check_write(Session* s, uint16_t address) {
    if ((address & 0xFF00) != 0xFE00) return;
    store_time(s);
    zorv_trigger_oam_bug_write(s->ctx, address);
    after_machine(s);
}

inline void zorv_cpu_stop(Session* s) {
    s->ctx->stopped = 1;
    s->attention = true;
}

// Owed time paid (EI must see its own tick come).
inline void settle(GBContext* ctx) { zorv_tick_settle(ctx); }
inline void settle(Session* s) {
    store_time(s);
    zorv_tick_settle(s->ctx);
    after_machine(s);
}

// Work done on the record: HALT, STOP and the executors that take the
// record. The session's registers go with it and come back.
template <class F> inline auto on_record(GBContext* ctx, F f) { return f(ctx); }
template <class F> inline auto on_record(Session* s, F f) {
    store_registers(s);
    store_time(s);
    const auto result = f(s->ctx);
    load_registers(s);
    after_machine(s);
    return result;
}

// Bytes of the current instruction after its opcode: from the window when the
// instruction lies inside it, else as gb_read8 serves them.
inline uint8_t code_byte(GBContext* ctx, uint16_t a);
inline uint8_t code_byte(Session* s, uint16_t a) {
    return s->in_window ? *reinterpret_cast<const uint8_t*>(s->code + a) : zorv_cpu_read8(s, a);
}

// The memory access on the instruction's last T-cycle, inline for the session loop.
template <class Cpu>
__attribute__((always_inline)) inline uint8_t final_read8(Cpu* c, uint16_t address, uint8_t& remaining) {
    if (zorv_inert_read(address) && zorv_cpu_owe(c, remaining)) {
        remaining = 0;
        return zorv_cpu_read8(c, address);
    }
    zorv_cpu_tick(c, remaining - 1u);
    uint8_t v = zorv_cpu_read8(c, address);
    zorv_cpu_tick(c, 1);
    remaining = 0;
    return v;
}

template <class Cpu>
__attribute__((always_inline)) inline void final_write8(Cpu* c, uint16_t address, uint8_t value, uint8_t& remaining) {
    if (zorv_inert_write(address) && zorv_cpu_owe(c, remaining)) {
        remaining = 0;
        zorv_cpu_write8(c, address, value);
        return;
    }
    zorv_cpu_tick(c, remaining - 1u);
    zorv_cpu_write8(c, address, value);
    zorv_cpu_tick(c, 1);
    remaining = 0;
}

template <class Cpu> inline uint16_t read_imm16_timed(Cpu* c) {
    const uint16_t at = c->pc;
    if (zorv_inert_read(at) && zorv_inert_read((uint16_t)(at + 1)) && zorv_cpu_owe(c, 12)) {
        uint8_t lo = code_byte(c, at);
        uint8_t hi = code_byte(c, (uint16_t)(at + 1));
        c->pc = (uint16_t)(at + 2);
        return (uint16_t)(lo | hi << 8);
    }
    zorv_cpu_tick(c, 7);
    uint8_t lo = code_byte(c, c->pc++);
    zorv_cpu_tick(c, 1);
    zorv_cpu_tick(c, 3);
    uint8_t hi = code_byte(c, c->pc++);
    zorv_cpu_tick(c, 1);
    return (uint16_t)(lo | hi << 8);
}

template <class Cpu> inline void put_reg8(Cpu* c, uint8_t index, uint8_t value) {
    switch (index & 7) {
    case 0: c->b = value; break;
    case 1: c->c = value; break;
    case 2: c->d = value; break;
    case 3: c->e = value; break;
    case 4: c->h = value; break;
    case 5: c->l = value; break;
    case 6: zorv_cpu_write8(c, c->hl, value); break;
    default: c->a = value; break;
    }
}

template <class Cpu> inline uint8_t get_reg8(const Cpu* c, uint8_t index) {
    switch (index & 7) {
    case 0: return c->b;
    case 1: return c->c;
    case 2: return c->d;
    case 3: return c->e;
    case 4: return c->h;
    case 5: return c->l;
    default: return c->a;
    }
}

// Opcodes as gb_read8 serves them, work RAM tested first.
inline uint8_t fetch8(GBContext* ctx, uint16_t a) {
    if (!(ctx->dma.active | ctx->dma.pending)) {
        if ((uint16_t)(a - 0xC000) < 0x2000)
            return a < 0xD000 ? ctx->wram[a - 0xC000] : ctx->wram[ctx->wram_bank * 4096u + (a - 0xD000)];
        if (a < 0x8000) return gb_rom_read(ctx, a);
    }
    return gb_read8(ctx, a);
}

inline uint8_t code_byte(GBContext* ctx, uint16_t a) { return gb_read8(ctx, a); }

// Operands are read as opcodes are, work RAM tested first.
__attribute__((always_inline)) inline uint8_t imm8(GBContext* ctx) {
    const uint16_t at = ctx->pc;
    ctx->pc = (uint16_t)(at + 1);
    return fetch8(ctx, at);
}
inline uint16_t imm16(GBContext* ctx) {
    const uint16_t at = ctx->pc;
    const uint8_t lo = fetch8(ctx, at);
    const uint8_t hi = fetch8(ctx, (uint16_t)(at + 1));
    ctx->pc = (uint16_t)(at + 2);
    return (uint16_t)(lo | hi << 8);
}
__attribute__((always_inline)) inline uint8_t imm8(Session* s) {
    const uint16_t at = s->pc;
    s->pc = (uint16_t)(at + 1);
    return code_byte(s, at);
}
inline uint16_t imm16(Session* s) {
    const uint16_t at = s->pc;
    const uint8_t lo = code_byte(s, at);
    const uint8_t hi = code_byte(s, (uint16_t)(at + 1));
    s->pc = (uint16_t)(at + 2);
    return (uint16_t)(lo | hi << 8);
}

// Jumps and calls name their target in the entry trace, with the bank mapped
// at 0x4000 for targets from there up (RAM targets included). Sessions with
// the trace on run on the record.
inline void trace_target(GBContext* ctx, uint16_t target) {
    if (ctx->entry_trace_enabled) zorv_log_trace(ctx, target >= 0x4000 ? ctx->rom_bank : 0, target);
}
inline void trace_target(Session*, uint16_t) {}

// One CB-prefixed instruction; `remaining` is set to its table time.
template <class Cpu> void execute_cb(Cpu* ctx, uint8_t& remaining) {
    uint8_t op = imm8(ctx);
    remaining = CB_OPCODE_CYCLES[op];
    uint8_t reg = op & 7, group = op >> 6, n = (op >> 3) & 7;
    if (reg == 6) {
        // BIT n,(HL) reads on T-cycle 12; the others write right after reading.
        uint8_t v = zorv_timed_bus_read8(ctx, ctx->hl, 11);
        remaining = 0;
        if (group == 1) {
            gb_bit(ctx, n, v);
            return;
        }
        uint8_t r;
        switch (group) {
        case 0:
            switch (n) {
            case 0: r = gb_rlc(ctx, v); break;
            case 1: r = gb_rrc(ctx, v); break;
            case 2: r = gb_rl(ctx, v); break;
            case 3: r = gb_rr(ctx, v); break;
            case 4: r = gb_sla(ctx, v); break;
            case 5: r = gb_sra(ctx, v); break;
            case 6: r = gb_swap(ctx, v); break;
            default: r = gb_srl(ctx, v); break;
            }
            break;
        case 2: r = (uint8_t)(v & ~(1u << n)); break;
        default: r = (uint8_t)(v | (1u << n)); break;
        }
        zorv_cpu_write8(ctx, ctx->hl, r);
        zorv_cpu_tick(ctx, 4);
        return;
    }
    uint8_t v = get_reg8(ctx, reg);
    switch (group) {
    case 0:
        switch (n) {
        case 0: v = gb_rlc(ctx, v); break;
        case 1: v = gb_rrc(ctx, v); break;
        case 2: v = gb_rl(ctx, v); break;
        case 3: v = gb_rr(ctx, v); break;
        case 4: v = gb_sla(ctx, v); break;
        case 5: v = gb_sra(ctx, v); break;
        case 6: v = gb_swap(ctx, v); break;
        default: v = gb_srl(ctx, v); break;
        }
        break;
    case 1: gb_bit(ctx, n, v); return;
    case 2: v = (uint8_t)(v & ~(1u << n)); break;
    default: v = (uint8_t)(v | (1u << n)); break;
    }
    put_reg8(ctx, reg, v);
}

// The executors for code in RAM take their instructions inside a session too.
// The opcode is already in hand, so executors that would decline it are
// skipped (their own opcode reads have no effect the interpreter's lacks).
// Work RAM first: that is where RAM code runs.
//
// Of the RAM executor's opcodes only the control transfers run differently
// from the interpreter: the executor neither ends the session nor writes
// entry-trace lines. The others go through the same helpers in the same
// order either way; only where pc is stored against the ticks differs, and
// only the tick trace can show that. So without it the interpreter keeps
// those for itself and skips a call.
constexpr uint8_t kRamExecutorTransferList[] = {0x18, 0x20, 0x28, 0x30, 0x38, 0xC0, 0xC8, 0xD0, 0xD8, 0xC2, 0xCA,
                                                0xD2, 0xDA, 0xC3, 0xC4, 0xCC, 0xD4, 0xDC, 0xC9, 0xCD, 0xD9, 0xE9};
constexpr GBOpcodeSet kRamExecutorTransfers = gb_opcode_set(kRamExecutorTransferList);

template <bool Traced, class Cpu> inline bool try_executors(Cpu* ctx, uint16_t pc, uint8_t op) {
    const GBOpcodeSet& ram = Traced ? GB_RAM_STUB_OPCODES : kRamExecutorTransfers;
    if (pc <= 0xFDFF) return ram.has(op) && !zorv_cpu_machine(ctx)->dma.active && zorv_ram_executor(ctx, pc, op);
    if (pc >= 0xFF80) {
        if (pc == 0xFFFF) return false;
        if (GB_HRAM_STUB_OPCODES.has(op) &&
            on_record(ctx, [pc](GBContext* m) { return zorv_try_execute_hram_stub(m, pc); }))
            return true;
        return ram.has(op) && zorv_ram_executor(ctx, pc, op);
    }
    return pc >= 0xFF00 && GB_HIGHMEM_STUB_OPCODES.has(op) &&
           on_record(ctx, [pc](GBContext* m) { return zorv_try_execute_highmem_stub(m, pc); });
}

enum class Step { next, end };

#define REG_ROW_LD(base, DST)                                                                                          \
    case base + 0: DST = ctx->b; break;                                                                                \
    case base + 1: DST = ctx->c; break;                                                                                \
    case base + 2: DST = ctx->d; break;                                                                                \
    case base + 3: DST = ctx->e; break;                                                                                \
    case base + 4: DST = ctx->h; break;                                                                                \
    case base + 5: DST = ctx->l; break;                                                                                \
    case base + 6: DST = final_read8(ctx, ctx->hl, remaining); break;                                                  \
    case base + 7: DST = ctx->a; break;

#define REG_ROW_ALU(base, FN)                                                                                          \
    case base + 0: FN(ctx, ctx->b); break;                                                                             \
    case base + 1: FN(ctx, ctx->c); break;                                                                             \
    case base + 2: FN(ctx, ctx->d); break;                                                                             \
    case base + 3: FN(ctx, ctx->e); break;                                                                             \
    case base + 4: FN(ctx, ctx->h); break;                                                                             \
    case base + 5: FN(ctx, ctx->l); break;                                                                             \
    case base + 6: FN(ctx, final_read8(ctx, ctx->hl, remaining)); break;                                               \
    case base + 7: FN(ctx, ctx->a); break;

#define INC_DEC_LD(op_inc, R)                                                                                          \
    case op_inc: R = gb_inc8(ctx, R); break;                                                                           \
    case op_inc + 1: R = gb_dec8(ctx, R); break;                                                                       \
    case op_inc + 2: R = imm8(ctx); break;

// One instruction whose opcode has been fetched (pc is past it).
template <class Cpu> __attribute__((always_inline)) inline Step execute(Cpu* ctx, uint8_t op) {
    uint8_t remaining = OPCODE_CYCLES[op];
    switch (op) {
    case 0x00: break;
    case 0x01: ctx->bc = imm16(ctx); break;
    case 0x11: ctx->de = imm16(ctx); break;
    case 0x21: ctx->hl = imm16(ctx); break;
    case 0x31: ctx->sp = imm16(ctx); break;
    case 0x02: final_write8(ctx, ctx->bc, ctx->a, remaining); break;
    case 0x12: final_write8(ctx, ctx->de, ctx->a, remaining); break;
    case 0x0A: ctx->a = final_read8(ctx, ctx->bc, remaining); break;
    case 0x1A: ctx->a = final_read8(ctx, ctx->de, remaining); break;
    case 0x22: zorv_timed_hl_write_auto(ctx, ctx->a, 1); remaining = 0; break;
    case 0x32: zorv_timed_hl_write_auto(ctx, ctx->a, -1); remaining = 0; break;
    case 0x2A: ctx->a = zorv_timed_hl_read_auto(ctx, 1); remaining = 0; break;
    case 0x3A: ctx->a = zorv_timed_hl_read_auto(ctx, -1); remaining = 0; break;
    case 0x03: zorv_timed_inc16(ctx, &ctx->bc); remaining = 0; break;
    case 0x13: zorv_timed_inc16(ctx, &ctx->de); remaining = 0; break;
    case 0x23: zorv_timed_inc16(ctx, &ctx->hl); remaining = 0; break;
    case 0x33: zorv_timed_inc16(ctx, &ctx->sp); remaining = 0; break;
    case 0x0B: zorv_timed_dec16(ctx, &ctx->bc); remaining = 0; break;
    case 0x1B: zorv_timed_dec16(ctx, &ctx->de); remaining = 0; break;
    case 0x2B: zorv_timed_dec16(ctx, &ctx->hl); remaining = 0; break;
    case 0x3B: zorv_timed_dec16(ctx, &ctx->sp); remaining = 0; break;
    case 0x09: gb_add16(ctx, ctx->bc); break;
    case 0x19: gb_add16(ctx, ctx->de); break;
    case 0x29: gb_add16(ctx, ctx->hl); break;
    case 0x39: gb_add16(ctx, ctx->sp); break;
    INC_DEC_LD(0x04, ctx->b)
    INC_DEC_LD(0x0C, ctx->c)
    INC_DEC_LD(0x14, ctx->d)
    INC_DEC_LD(0x1C, ctx->e)
    INC_DEC_LD(0x24, ctx->h)
    INC_DEC_LD(0x2C, ctx->l)
    INC_DEC_LD(0x3C, ctx->a)
    case 0x34:
    case 0x35: {
        // Read on T-cycle 8, write right after it.
        uint8_t v = zorv_timed_bus_read8(ctx, ctx->hl, remaining - 5);
        v = op == 0x34 ? gb_inc8(ctx, v) : gb_dec8(ctx, v);
        zorv_cpu_write8(ctx, ctx->hl, v);
        zorv_cpu_tick(ctx, 4);
        remaining = 0;
        break;
    }
    case 0x36: {
        uint8_t n = imm8(ctx);
        final_write8(ctx, ctx->hl, n, remaining);
        break;
    }
    case 0x07: gb_rlca(ctx); break;
    case 0x0F: gb_rrca(ctx); break;
    case 0x17: gb_rla(ctx); break;
    case 0x1F: gb_rra(ctx); break;
    case 0x27: gb_daa(ctx); break;
    case 0x2F:
        ctx->a = (uint8_t)~ctx->a;
        ctx->f_n = 1;
        ctx->f_h = 1;
        break;
    case 0x37:
        ctx->f_n = 0;
        ctx->f_h = 0;
        ctx->f_c = 1;
        break;
    case 0x3F:
        ctx->f_n = 0;
        ctx->f_h = 0;
        ctx->f_c = !ctx->f_c;
        break;
    case 0x08: {
        uint16_t nn = imm16(ctx);
        zorv_cpu_write8(ctx, nn, (uint8_t)ctx->sp);
        zorv_cpu_write8(ctx, (uint16_t)(nn + 1), (uint8_t)(ctx->sp >> 8));
        break;
    }
    case 0x10:
        on_record(ctx, [](GBContext* m) {
            gb_stop(m);
            return 0;
        });
        ctx->pc++; // the byte after STOP is skipped
        break;
    case 0x18: {
        int8_t e = (int8_t)imm8(ctx);
        uint16_t target = (uint16_t)(ctx->pc + e);
        trace_target(ctx, target);
        ctx->pc = target;
        zorv_cpu_tick(ctx, 12);
        return Step::end;
    }
    case 0x20: case 0x28: case 0x30: case 0x38: {
        int8_t e = (int8_t)imm8(ctx);
        if (!zorv_condition_true(ctx, (op >> 3) & 3)) break;
        uint16_t target = (uint16_t)(ctx->pc + e);
        trace_target(ctx, target);
        ctx->pc = target;
        zorv_cpu_tick(ctx, 12);
        return Step::end;
    }

    // LD r,r'. LD B,B doubles as the test breakpoint.
    case 0x40:
        if (zorv_test_breakpoint_enabled == 1) zorv_cpu_stop(ctx);
        break;
    case 0x41: ctx->b = ctx->c; break;
    case 0x42: ctx->b = ctx->d; break;
    case 0x43: ctx->b = ctx->e; break;
    case 0x44: ctx->b = ctx->h; break;
    case 0x45: ctx->b = ctx->l; break;
    case 0x46: ctx->b = final_read8(ctx, ctx->hl, remaining); break;
    case 0x47: ctx->b = ctx->a; break;
    REG_ROW_LD(0x48, ctx->c)
    REG_ROW_LD(0x50, ctx->d)
    REG_ROW_LD(0x58, ctx->e)
    REG_ROW_LD(0x60, ctx->h)
    REG_ROW_LD(0x68, ctx->l)
    case 0x70: final_write8(ctx, ctx->hl, ctx->b, remaining); break;
    case 0x71: final_write8(ctx, ctx->hl, ctx->c, remaining); break;
    case 0x72: final_write8(ctx, ctx->hl, ctx->d, remaining); break;
    case 0x73: final_write8(ctx, ctx->hl, ctx->e, remaining); break;
    case 0x74: final_write8(ctx, ctx->hl, ctx->h, remaining); break;
    case 0x75: final_write8(ctx, ctx->hl, ctx->l, remaining); break;
    case 0x76:
        on_record(ctx, [remaining](GBContext* m) {
            zorv_execute_halt(m, m->pc, remaining);
            return 0;
        });
        return Step::end;
    case 0x77: final_write8(ctx, ctx->hl, ctx->a, remaining); break;
    REG_ROW_LD(0x78, ctx->a)

    REG_ROW_ALU(0x80, gb_add8)
    REG_ROW_ALU(0x88, gb_adc8)
    REG_ROW_ALU(0x90, gb_sub8)
    REG_ROW_ALU(0x98, gb_sbc8)
    REG_ROW_ALU(0xA0, gb_and8)
    REG_ROW_ALU(0xA8, gb_xor8)
    REG_ROW_ALU(0xB0, gb_or8)
    REG_ROW_ALU(0xB8, gb_cp8)
    case 0xC6: gb_add8(ctx, imm8(ctx)); break;
    case 0xCE: gb_adc8(ctx, imm8(ctx)); break;
    case 0xD6: gb_sub8(ctx, imm8(ctx)); break;
    case 0xDE: gb_sbc8(ctx, imm8(ctx)); break;
    case 0xE6: gb_and8(ctx, imm8(ctx)); break;
    case 0xEE: gb_xor8(ctx, imm8(ctx)); break;
    case 0xF6: gb_or8(ctx, imm8(ctx)); break;
    case 0xFE: gb_cp8(ctx, imm8(ctx)); break;

    case 0xC0: case 0xC8: case 0xD0: case 0xD8:
        if (!zorv_condition_true(ctx, (op >> 3) & 3)) break;
        zorv_timed_ret_cc(ctx);
        return Step::end;
    case 0xC9:
        zorv_timed_ret(ctx);
        return Step::end;
    case 0xD9:
        zorv_timed_reti(ctx);
        return Step::end;
    case 0xC2: case 0xCA: case 0xD2: case 0xDA: {
        uint16_t target = read_imm16_timed(ctx);
        remaining = 0;
        if (!zorv_condition_true(ctx, (op >> 3) & 3)) break;
        trace_target(ctx, target);
        zorv_timed_jump(ctx, target, 4);
        return Step::end;
    }
    case 0xC3: {
        uint16_t target = read_imm16_timed(ctx);
        trace_target(ctx, target);
        zorv_timed_jump(ctx, target, 4);
        return Step::end;
    }
    case 0xC4: case 0xCC: case 0xD4: case 0xDC: {
        uint16_t target = read_imm16_timed(ctx);
        remaining = 0;
        if (!zorv_condition_true(ctx, (op >> 3) & 3)) break;
        trace_target(ctx, target);
        zorv_timed_call_after_imm16(ctx, target, ctx->pc);
        return Step::end;
    }
    case 0xCD: {
        uint16_t target = read_imm16_timed(ctx);
        trace_target(ctx, target);
        zorv_timed_call_after_imm16(ctx, target, ctx->pc);
        return Step::end;
    }
    case 0xE9:
        trace_target(ctx, ctx->hl);
        zorv_timed_jump(ctx, ctx->hl, 4);
        return Step::end;
    case 0xC7: case 0xCF: case 0xD7: case 0xDF: case 0xE7: case 0xEF: case 0xF7: case 0xFF:
        zorv_timed_rst(ctx, op & 0x38, ctx->pc);
        return Step::end;

    case 0xC1: ctx->bc = zorv_timed_pop16(ctx); remaining = 0; break;
    case 0xD1: ctx->de = zorv_timed_pop16(ctx); remaining = 0; break;
    case 0xE1: ctx->hl = zorv_timed_pop16(ctx); remaining = 0; break;
    case 0xF1: {
        uint16_t v = zorv_timed_pop16(ctx);
        ctx->a = (uint8_t)(v >> 8);
        gb_unpack_flags(ctx, (uint8_t)v);
        remaining = 0;
        break;
    }
    case 0xC5: zorv_timed_push16(ctx, ctx->bc); remaining = 0; break;
    case 0xD5: zorv_timed_push16(ctx, ctx->de); remaining = 0; break;
    case 0xE5: zorv_timed_push16(ctx, ctx->hl); remaining = 0; break;
    case 0xF5:
        gb_pack_flags(ctx);
        zorv_timed_push16(ctx, (uint16_t)(ctx->a << 8 | (ctx->f & 0xF0)));
        remaining = 0;
        break;

    case 0xCB: execute_cb(ctx, remaining); break;

    case 0xE0: {
        uint8_t n = imm8(ctx);
        final_write8(ctx, (uint16_t)(0xFF00 + n), ctx->a, remaining);
        break;
    }
    case 0xF0: {
        uint8_t n = imm8(ctx);
        ctx->a = final_read8(ctx, (uint16_t)(0xFF00 + n), remaining);
        break;
    }
    case 0xE2: final_write8(ctx, (uint16_t)(0xFF00 + ctx->c), ctx->a, remaining); break;
    case 0xF2: ctx->a = final_read8(ctx, (uint16_t)(0xFF00 + ctx->c), remaining); break;
    case 0xEA: {
        uint16_t nn = imm16(ctx);
        final_write8(ctx, nn, ctx->a, remaining);
        break;
    }
    case 0xFA: {
        uint16_t nn = imm16(ctx);
        ctx->a = final_read8(ctx, nn, remaining);
        break;
    }
    case 0xE8: {
        uint16_t operand = ctx->pc++;
        zorv_timed_add_sp(ctx, operand);
        remaining = 0;
        break;
    }
    case 0xF8: {
        uint16_t operand = ctx->pc++;
        zorv_timed_ld_hl_sp_n(ctx, operand);
        remaining = 0;
        break;
    }
    case 0xF9: ctx->sp = ctx->hl; break;
    case 0xF3:
        zorv_cpu_machine(ctx)->ime = 0;
        zorv_cpu_machine(ctx)->ime_pending = 0;
        break;
    case 0xFB:
        settle(ctx); // the tick that completes EI is counted as it comes
        zorv_cpu_machine(ctx)->ime_pending = 1;
        break;

    default: // the eleven unused opcodes
        std::fprintf(stderr, "[GB] Interpreter (0x%04X): Executed unused opcode 0x%02X\n", (uint16_t)(ctx->pc - 1),
                     op);
        break;
    }
    // A tick of 0 changes nothing but the instruction count and the trace.
    if (remaining) zorv_cpu_tick(ctx, remaining);
    else if (__builtin_expect((zorv_instruction_limit | zorv_trace_enabled) != 0, 0)) zorv_cpu_tick(ctx, 0);
    return Step::next;
}

#undef REG_ROW_LD
#undef REG_ROW_ALU
#undef INC_DEC_LD

// One instruction; the executors for code in RAM take theirs first.
template <bool Traced> __attribute__((always_inline)) inline Step step(GBContext* ctx) {
    const uint16_t at = ctx->pc;
    if (ctx->halt_bug) {
        // The HALT bug: the opcode is read without advancing pc.
        ctx->halt_bug = 0;
        return execute(ctx, gb_read8(ctx, at));
    }
    const uint8_t op = fetch8(ctx, at);
    if (at >= 0xC000 && try_executors<Traced>(ctx, at, op)) return Step::next;
    ctx->pc = (uint16_t)(at + 1);
    return execute(ctx, op);
}

// The same in a session: the opcode from the window where the instruction
// lies inside it (a 3-byte instruction at most).
__attribute__((always_inline)) inline Step step(Session* s) {
    const uint16_t at = s->pc;
    if ((uint32_t)at - s->window_start >= s->window_fits) open_window(s, at);
    uint8_t op;
    if ((uint32_t)at - s->window_start < s->window_fits) {
        s->in_window = true;
        op = *reinterpret_cast<const uint8_t*>(s->code + at);
    } else {
        s->in_window = false;
        op = zorv_cpu_read8(s, at);
    }
    if (at >= 0xC000 && try_executors<false>(s, at, op)) return Step::next;
    s->pc = (uint16_t)(at + 1);
    return execute(s, op);
}

// The counted loop's instruction, on the record.
[[gnu::noinline]] Step step_out_of_line(GBContext* ctx) { return step<true>(ctx); }

// With an instruction limit or a trace on, every instruction is counted and
// traced as it comes, on the record.
uint32_t run_counted(GBContext* ctx) {
    uint32_t instructions = 0;
    while (!ctx->stopped) {
        if (zorv_instruction_limit && zorv_instruction_count >= zorv_instruction_limit)
            zorv_instruction_limit_exit_tagged(true);
        zorv_instruction_count++;
        if (zorv_trace_enabled == 1)
            std::fprintf(stderr,
                         "[GB] Interpreter (0x%04X): Regs A=%02X B=%02X C=%02X D=%02X E=%02X H=%02X L=%02X SP=%04X "
                         "HL=%04X\n",
                         ctx->pc, ctx->a, ctx->b, ctx->c, ctx->d, ctx->e, ctx->h, ctx->l, ctx->sp, ctx->hl);
        const Step s = step_out_of_line(ctx);
        instructions++;
        if (s == Step::end || ctx->single_step) break;
    }
    return instructions;
}

// One instruction the whole way, on the session: the HALT bug's (only ever
// the first instruction of a session, its opcode read without advancing pc)
// or the next.
[[gnu::noinline, gnu::flatten]] Step step_whole(Session* s, bool halt_bug) {
    if (__builtin_expect(halt_bug, 0)) {
        s->ctx->halt_bug = 0;
        s->in_window = false;
        return execute(s, zorv_cpu_read8(s, s->pc));
    }
    return step(s);
}

// The first bytes of the dispatcher's stubs in high RAM, which may take an
// instruction there: the quick loop leaves those to the whole way.
static_assert([] {
    unsigned n = 0;
    for (unsigned op = 0; op < 256; ++op) n += GB_HRAM_STUB_OPCODES.has(static_cast<uint8_t>(op));
    return n == 3 && GB_HRAM_STUB_OPCODES.has(0xE0) && GB_HRAM_STUB_OPCODES.has(0x3E) &&
           GB_HRAM_STUB_OPCODES.has(0x3D);
}());
// The executor for code in RAM takes the transfers there, and only those.
static_assert([] {
    constexpr uint8_t transfers[] = {0x18, 0x20, 0x28, 0x30, 0x38, 0xC0, 0xC8, 0xD0, 0xD8, 0xC2, 0xCA,
                                     0xD2, 0xDA, 0xC3, 0xC4, 0xCC, 0xD4, 0xDC, 0xC9, 0xCD, 0xD9, 0xE9};
    unsigned n = 0;
    for (unsigned op = 0; op < 256; ++op) n += kRamExecutorTransfers.has(static_cast<uint8_t>(op));
    for (uint8_t op : transfers)
        if (!kRamExecutorTransfers.has(op)) return false;
    return n == sizeof transfers;
}());

// The quick loop's times are the table's.
static_assert([] {
    for (unsigned op = 0; op < 256; ++op)
        if ((op & 7) != 6 && CB_OPCODE_CYCLES[op] != 8) return false;
    return OPCODE_CYCLES[0x00] == 4 && OPCODE_CYCLES[0x06] == 8 && OPCODE_CYCLES[0x01] == 12 &&
           OPCODE_CYCLES[0x09] == 8 && OPCODE_CYCLES[0x20] == 8 && OPCODE_CYCLES[0x46] == 8 &&
           OPCODE_CYCLES[0x36] == 12 && OPCODE_CYCLES[0x34] == 12 && OPCODE_CYCLES[0xE0] == 12 &&
           OPCODE_CYCLES[0xF0] == 12 && OPCODE_CYCLES[0xEA] == 16 && OPCODE_CYCLES[0xFA] == 16 &&
           OPCODE_CYCLES[0xC6] == 8 && OPCODE_CYCLES[0xF9] == 8 && OPCODE_CYCLES[0x80] == 4;
}());

// Work RAM or high RAM as the inert paths of zorv_cpu_read8/zorv_cpu_write8
// reach it (no OAM DMA), or null.
inline uint8_t* quick_ram(GBContext* ctx, uint16_t address) {
    if ((uint16_t)(address - 0xC000) < 0x1000) return ctx->wram + (address - 0xC000);
    if ((uint16_t)(address - 0xD000) < 0x1000) return ctx->wram + ctx->wram_bank * 4096u + (address - 0xD000);
    if (address >= 0xFF80 && address != 0xFFFF) return ctx->hram + (address - 0xFF80);
    return nullptr;
}
// Nothing to note while no one watches writes: the watch's own first test.
inline void quick_note(GBContext* ctx, const uint8_t* at) {
    if (!ctx->write_spans_on) return;
    if (at >= ctx->hram && at < ctx->hram + 0x7F) return;
    zorv_note_write(ctx, GB_WRITE_WRAM, static_cast<uint32_t>(at - ctx->wram));
}

// A stack word at `address` and the byte after it, as quick_ram reaches
// them: most often both in one memory, found with one look.
inline bool quick_stack(GBContext* ctx, uint16_t address, uint8_t*& low, uint8_t*& high) {
    if ((uint16_t)(address - 0xC000) < 0x0FFF) {
        low = ctx->wram + (address - 0xC000);
    } else if ((uint16_t)(address - 0xD000) < 0x0FFF) {
        low = ctx->wram + ctx->wram_bank * 4096u + (address - 0xD000);
    } else if ((uint16_t)(address - 0xFF80) < 0x7E) {
        low = ctx->hram + (address - 0xFF80);
    } else {
        low = quick_ram(ctx, address);
        high = quick_ram(ctx, (uint16_t)(address + 1));
        return low && high;
    }
    high = low + 1;
    return true;
}

// Both bytes of a pushed word: one span grows as the two notes would grow it.
inline void quick_note_pair(GBContext* ctx, const uint8_t* low, const uint8_t* high) {
    if (!ctx->write_spans_on) return;
    if (high != low + 1) {
        quick_note(ctx, high);
        quick_note(ctx, low);
        return;
    }
    if (low >= ctx->hram && low < ctx->hram + 0x7F) return;
    zorv_note_write(ctx, GB_WRITE_WRAM, static_cast<uint32_t>(low - ctx->wram), 2);
}

// The machine T-cycles the owed CPU T-cycles count for once paid (paying
// them in pieces or at once counts the same).
inline uint32_t owed_ticks(const GBContext* ctx, uint32_t n) {
    if (!ctx->cgb_double_speed) return n;
    return n / 2 + (ctx->cgb_system_cycle_remainder & n & 1);
}
inline uint32_t owed_ticks(const GBContext* ctx) { return owed_ticks(ctx, ctx->tick_owed); }

// The session being run, for the booking at its end.
struct SessionEntry {
    uint16_t bank, pc;
    uint32_t start_cycles;
};

inline SessionEntry session_at(GBContext* ctx, uint16_t bank, uint16_t pc) {
    return {bank, pc, ctx->cycles + owed_ticks(ctx)};
}

inline void book_session(GBContext* ctx, const SessionEntry& entry, uint32_t instructions) {
    zorv_note_interpreter_session(ctx, entry.bank, entry.pc, instructions,
                                  ctx->cycles + owed_ticks(ctx) - entry.start_cycles);
}

// A session that ends on a taken transfer into ROM code without a
// translation would be followed at once by the dispatcher's next pass doing
// nothing but starting the next session there. Inside the dispatcher (time
// carried between sessions, no trace, no fallback tracking, no single step)
// the session loop goes on into it instead, booking each session as the
// pass would: the same entries, counts and cycles, without leaving it.
inline bool next_session_here(const GBContext* ctx, uint16_t pc) {
    return pc < 0x8000 && !ctx->stopped && !(ctx->dma.active | ctx->dma.pending) &&
           (!ctx->dispatch || !ctx->dispatch->pages[pc >> 8]);
}

// A transfer the whole way (one that met the end of the quiet span, most
// often) chains on as the quick loop's do, out of its way; a HALT ends the
// session. False: the session ends.
[[gnu::noinline]] bool chain_on(Session* s, SessionEntry* chain, uint32_t instructions) {
    GBContext* ctx = s->ctx;
    if ((ctx->halted | ctx->halt_bug) || !next_session_here(ctx, s->pc)) return false;
    const uint32_t now = ctx->cycles + owed_ticks(ctx, s->owed_was + (s->room_was - s->room));
    zorv_instruction_count += instructions;
    zorv_note_interpreter_session(ctx, chain->bank, chain->pc, instructions, now - chain->start_cycles);
    ctx->pc = s->pc;
    if (!gb_rom_map_current(ctx)) gb_rom_map_refresh(ctx);
    *chain = {ctx->rom_map.bank[s->pc >> 14], s->pc, now};
    return true;
}

// Otherwise nothing looks at the count or the registers before the session
// ends, and time is owed where it can be.
//
// The session's instructions from its loop's check on (s.attention clear,
// no HALT bug): those wholly inside the window whose time can be owed whole
// and whose memory (if any) is work RAM, high RAM or (read) ROM run here with
// pc and the room in host registers, and do exactly what execute does for
// them (the same helpers for the flags, the same owing: every tick of theirs
// is owed, and nothing else moves); every other one goes the whole way, so
// that only those pay for the whole instruction set. The quick loop lies in
// the session function itself: a function that takes labels' addresses is
// never inlined.
uint32_t run_plain(GBContext* ctx, SessionEntry* chain) {
    Session s;
    s.ctx = ctx;
    s.single = ctx->single_step != 0;
    load_registers(&s);
    load_time(&s);
    s.in_window = false;
    s.ram_window = false;
    s.window_start = 0;
    s.window_bank = 0;
    s.window_fits = 0;
    s.code = 0;
    bool halt_bug = ctx->halt_bug != 0;
    uint32_t instructions = 0;
    // The quick loop's opcodes; the rest go the whole way.
    static const void* const quick_ops[256] = {
        &&op_0x00, &&op_0x01, &&op_0x02, &&op_0x03, &&op_0x04, &&op_0x05, &&op_0x06, &&op_0x07,
        &&op_default, &&op_0x09, &&op_0x0A, &&op_0x0B, &&op_0x0C, &&op_0x0D, &&op_0x0E, &&op_0x0F,
        &&op_default, &&op_0x11, &&op_0x12, &&op_0x13, &&op_0x14, &&op_0x15, &&op_0x16, &&op_0x17,
        &&op_0x18, &&op_0x19, &&op_0x1A, &&op_0x1B, &&op_0x1C, &&op_0x1D, &&op_0x1E, &&op_0x1F,
        &&op_0x20, &&op_0x21, &&op_0x22, &&op_0x23, &&op_0x24, &&op_0x25, &&op_0x26, &&op_0x27,
        &&op_0x28, &&op_0x29, &&op_0x2A, &&op_0x2B, &&op_0x2C, &&op_0x2D, &&op_0x2E, &&op_0x2F,
        &&op_0x30, &&op_0x31, &&op_0x32, &&op_0x33, &&op_0x34, &&op_0x35, &&op_0x36, &&op_0x37,
        &&op_0x38, &&op_0x39, &&op_0x3A, &&op_0x3B, &&op_0x3C, &&op_0x3D, &&op_0x3E, &&op_0x3F,
        &&op_default, &&op_0x41, &&op_0x42, &&op_0x43, &&op_0x44, &&op_0x45, &&op_0x46, &&op_0x47,
        &&op_0x48, &&op_0x49, &&op_0x4A, &&op_0x4B, &&op_0x4C, &&op_0x4D, &&op_0x4E, &&op_0x4F,
        &&op_0x50, &&op_0x51, &&op_0x52, &&op_0x53, &&op_0x54, &&op_0x55, &&op_0x56, &&op_0x57,
        &&op_0x58, &&op_0x59, &&op_0x5A, &&op_0x5B, &&op_0x5C, &&op_0x5D, &&op_0x5E, &&op_0x5F,
        &&op_0x60, &&op_0x61, &&op_0x62, &&op_0x63, &&op_0x64, &&op_0x65, &&op_0x66, &&op_0x67,
        &&op_0x68, &&op_0x69, &&op_0x6A, &&op_0x6B, &&op_0x6C, &&op_0x6D, &&op_0x6E, &&op_0x6F,
        &&op_0x70, &&op_0x71, &&op_0x72, &&op_0x73, &&op_0x74, &&op_0x75, &&op_0x76, &&op_0x77,
        &&op_0x78, &&op_0x79, &&op_0x7A, &&op_0x7B, &&op_0x7C, &&op_0x7D, &&op_0x7E, &&op_0x7F,
        &&op_0x80, &&op_0x81, &&op_0x82, &&op_0x83, &&op_0x84, &&op_0x85, &&op_0x86, &&op_0x87,
        &&op_0x88, &&op_0x89, &&op_0x8A, &&op_0x8B, &&op_0x8C, &&op_0x8D, &&op_0x8E, &&op_0x8F,
        &&op_0x90, &&op_0x91, &&op_0x92, &&op_0x93, &&op_0x94, &&op_0x95, &&op_0x96, &&op_0x97,
        &&op_0x98, &&op_0x99, &&op_0x9A, &&op_0x9B, &&op_0x9C, &&op_0x9D, &&op_0x9E, &&op_0x9F,
        &&op_0xA0, &&op_0xA1, &&op_0xA2, &&op_0xA3, &&op_0xA4, &&op_0xA5, &&op_0xA6, &&op_0xA7,
        &&op_0xA8, &&op_0xA9, &&op_0xAA, &&op_0xAB, &&op_0xAC, &&op_0xAD, &&op_0xAE, &&op_0xAF,
        &&op_0xB0, &&op_0xB1, &&op_0xB2, &&op_0xB3, &&op_0xB4, &&op_0xB5, &&op_0xB6, &&op_0xB7,
        &&op_0xB8, &&op_0xB9, &&op_0xBA, &&op_0xBB, &&op_0xBC, &&op_0xBD, &&op_0xBE, &&op_0xBF,
        &&op_0xC0, &&op_0xC1, &&op_0xC2, &&op_0xC3, &&op_0xC4, &&op_0xC5, &&op_0xC6, &&op_0xC7,
        &&op_0xC8, &&op_0xC9, &&op_0xCA, &&op_0xCB, &&op_0xCC, &&op_0xCD, &&op_0xCE, &&op_0xCF,
        &&op_0xD0, &&op_0xD1, &&op_0xD2, &&op_default, &&op_0xD4, &&op_0xD5, &&op_0xD6, &&op_0xD7,
        &&op_0xD8, &&op_0xD9, &&op_0xDA, &&op_default, &&op_0xDC, &&op_default, &&op_0xDE, &&op_0xDF,
        &&op_0xE0, &&op_0xE1, &&op_default, &&op_default, &&op_default, &&op_0xE5, &&op_0xE6, &&op_0xE7,
        &&op_default, &&op_0xE9, &&op_0xEA, &&op_default, &&op_default, &&op_default, &&op_0xEE, &&op_0xEF,
        &&op_0xF0, &&op_0xF1, &&op_default, &&op_default, &&op_default, &&op_0xF5, &&op_0xF6, &&op_0xF7,
        &&op_default, &&op_0xF9, &&op_0xFA, &&op_default, &&op_default, &&op_default, &&op_0xFE, &&op_0xFF};
    for (;;) {
        if (s.attention) {
            // What the loop of the record tests before every instruction.
            if (ctx->stopped || (s.single && instructions)) break;
            if (!s.mirrors) {
                zorv_tick_defer_begin(ctx);
                load_time(&s);
            }
        }
        if (!s.attention && !halt_bug) {
        reload:
            // The window the next instruction needs, opened here rather than by the
            // whole way (a session's first instruction, or after a bank or DMA).
            if ((uint32_t)s.pc - s.window_start >= s.window_fits) open_window(&s, s.pc);
            // The instruction being run, as a host pointer into the window, and
            // pc where the loop leaves it or a transfer sends it.
            const uint8_t* ip;
            uint16_t pc;
            uint32_t room = s.room;
            const uint32_t start = s.window_start, fits = s.window_fits;
            const uint8_t* const code = reinterpret_cast<const uint8_t*>(s.code);
            const bool in_ram = s.ram_window;
            const bool in_hram = start >= 0xFF80;
            // OAM DMA, the work RAM bank and the ROM banks change only by writes
            // that go the whole way. (No time can be owed while a DMA runs either:
            // the time base gives no quiet span then.)
            const bool memory = !(ctx->dma.active | ctx->dma.pending);
            uint32_t done = 0;
#define OWE(n)                                                                                                         \
            if ((n) >= room) goto cross;                                                                                       \
            room -= (n)
        // Memory: work RAM and high RAM, ROM for reads.
        // ROM inside a ROM window (which holds fits + 2 bytes) comes from it, as
        // gb_rom_read would serve it: no data-mod, the map as when opened.
#define READ_VALUE(address, from)                                                                                      \
    ((address) < 0x8000 ? ((uint32_t)(address) - start < fits + 2 ? code[address] : gb_rom_read(ctx, (address)))        \
                        : *(from))
        // v: the byte at `address` by an n-cycle instruction whose read is its
        // last access, when the read is inert and the time owed.
#define QUICK_READ(address, v, n)                                                                                      \
            const uint16_t where = (address);                                                                                  \
            const uint8_t* const from = where >= 0x8000 ? quick_ram(ctx, where) : nullptr;                                     \
            if (!memory || (where >= 0x8000 && !from) || (where < 0x8000 && ctx->data_mod)) goto whole;                        \
            OWE(n);                                                                                                            \
            const uint8_t v = READ_VALUE(where, from)
            // Past the last offset a whole instruction fits at: ip only grows from
            // inside the window, but for a transfer.
            const uint8_t* const end = code + start + fits;
#define PC ((uint16_t)(ip - code))
            // Each instruction looks up the next one itself: one indirect jump for
            // each opcode, which the host predicts far better than a shared one.
#define NEXT                                                                                                           \
            ++done;                                                                                                            \
            if (ip >= end) goto whole;                                                                                         \
            goto* quick_ops[*ip]
            // The same after a transfer, which may land anywhere: pc holds where.
#define NEXT_JUMP                                                                                                      \
            ++done;                                                                                                            \
            if ((uint32_t)pc - start >= fits) goto whole_at_pc;                                                                \
            ip = code + pc;                                                                                                    \
            goto* quick_ops[*ip]
            pc = s.pc;
            if ((uint32_t)pc - start >= fits) goto whole_at_pc;
            ip = code + pc;
            goto* quick_ops[*ip];
            {
                op_0x00: OWE(4); ip += 1; NEXT;
                // LD r,r' (LD B,B is the test breakpoint), one case each: a table jump and no more.
                op_0x41: OWE(4); s.b = s.c; ip += 1; NEXT;
                op_0x42: OWE(4); s.b = s.d; ip += 1; NEXT;
                op_0x43: OWE(4); s.b = s.e; ip += 1; NEXT;
                op_0x44: OWE(4); s.b = s.h; ip += 1; NEXT;
                op_0x45: OWE(4); s.b = s.l; ip += 1; NEXT;
                op_0x47: OWE(4); s.b = s.a; ip += 1; NEXT;
                op_0x48: OWE(4); s.c = s.b; ip += 1; NEXT;
                op_0x49: OWE(4); ip += 1; NEXT;
                op_0x4A: OWE(4); s.c = s.d; ip += 1; NEXT;
                op_0x4B: OWE(4); s.c = s.e; ip += 1; NEXT;
                op_0x4C: OWE(4); s.c = s.h; ip += 1; NEXT;
                op_0x4D: OWE(4); s.c = s.l; ip += 1; NEXT;
                op_0x4F: OWE(4); s.c = s.a; ip += 1; NEXT;
                op_0x50: OWE(4); s.d = s.b; ip += 1; NEXT;
                op_0x51: OWE(4); s.d = s.c; ip += 1; NEXT;
                op_0x52: OWE(4); ip += 1; NEXT;
                op_0x53: OWE(4); s.d = s.e; ip += 1; NEXT;
                op_0x54: OWE(4); s.d = s.h; ip += 1; NEXT;
                op_0x55: OWE(4); s.d = s.l; ip += 1; NEXT;
                op_0x57: OWE(4); s.d = s.a; ip += 1; NEXT;
                op_0x58: OWE(4); s.e = s.b; ip += 1; NEXT;
                op_0x59: OWE(4); s.e = s.c; ip += 1; NEXT;
                op_0x5A: OWE(4); s.e = s.d; ip += 1; NEXT;
                op_0x5B: OWE(4); ip += 1; NEXT;
                op_0x5C: OWE(4); s.e = s.h; ip += 1; NEXT;
                op_0x5D: OWE(4); s.e = s.l; ip += 1; NEXT;
                op_0x5F: OWE(4); s.e = s.a; ip += 1; NEXT;
                op_0x60: OWE(4); s.h = s.b; ip += 1; NEXT;
                op_0x61: OWE(4); s.h = s.c; ip += 1; NEXT;
                op_0x62: OWE(4); s.h = s.d; ip += 1; NEXT;
                op_0x63: OWE(4); s.h = s.e; ip += 1; NEXT;
                op_0x64: OWE(4); ip += 1; NEXT;
                op_0x65: OWE(4); s.h = s.l; ip += 1; NEXT;
                op_0x67: OWE(4); s.h = s.a; ip += 1; NEXT;
                op_0x68: OWE(4); s.l = s.b; ip += 1; NEXT;
                op_0x69: OWE(4); s.l = s.c; ip += 1; NEXT;
                op_0x6A: OWE(4); s.l = s.d; ip += 1; NEXT;
                op_0x6B: OWE(4); s.l = s.e; ip += 1; NEXT;
                op_0x6C: OWE(4); s.l = s.h; ip += 1; NEXT;
                op_0x6D: OWE(4); ip += 1; NEXT;
                op_0x6F: OWE(4); s.l = s.a; ip += 1; NEXT;
                op_0x78: OWE(4); s.a = s.b; ip += 1; NEXT;
                op_0x79: OWE(4); s.a = s.c; ip += 1; NEXT;
                op_0x7A: OWE(4); s.a = s.d; ip += 1; NEXT;
                op_0x7B: OWE(4); s.a = s.e; ip += 1; NEXT;
                op_0x7C: OWE(4); s.a = s.h; ip += 1; NEXT;
                op_0x7D: OWE(4); s.a = s.l; ip += 1; NEXT;
                op_0x7F: OWE(4); ip += 1; NEXT;
                // LD r,n
#define LD_IMM(R) OWE(8); R = ip[1]; ip += 2
                op_0x06: LD_IMM(s.b); NEXT;
                op_0x0E: LD_IMM(s.c); NEXT;
                op_0x16: LD_IMM(s.d); NEXT;
                op_0x1E: LD_IMM(s.e); NEXT;
                op_0x26: LD_IMM(s.h); NEXT;
                op_0x2E: LD_IMM(s.l); NEXT;
                op_0x3E:
                    if (in_hram) goto whole;
                    LD_IMM(s.a);
                    NEXT;
#undef LD_IMM
                // INC r, DEC r
#define INC_DEC(inc, dec, R)                                                                                           \
            op_##inc: OWE(4); R = gb_inc8(&s, R); ip += 1; NEXT;                                                              \
            op_##dec: OWE(4); R = gb_dec8(&s, R); ip += 1; NEXT;
                INC_DEC(0x04, 0x05, s.b)
                INC_DEC(0x0C, 0x0D, s.c)
                INC_DEC(0x14, 0x15, s.d)
                INC_DEC(0x1C, 0x1D, s.e)
                INC_DEC(0x24, 0x25, s.h)
                INC_DEC(0x2C, 0x2D, s.l)
                op_0x3C: OWE(4); s.a = gb_inc8(&s, s.a); ip += 1; NEXT;
                op_0x3D:
                    if (in_hram) goto whole;
                    OWE(4);
                    s.a = gb_dec8(&s, s.a);
                    ip += 1;
                    NEXT;
#undef INC_DEC
                // ALU A,r, A,(HL) and A,n: a row of eight and the immediate form.
#define ALU_ROW(hi, l0, l1, l2, l3, l4, l5, l6, l7, imm, fn)                                                           \
            op_0x##hi##l0: OWE(4); fn(&s, s.b); ip += 1; NEXT;                                                         \
            op_0x##hi##l1: OWE(4); fn(&s, s.c); ip += 1; NEXT;                                                         \
            op_0x##hi##l2: OWE(4); fn(&s, s.d); ip += 1; NEXT;                                                         \
            op_0x##hi##l3: OWE(4); fn(&s, s.e); ip += 1; NEXT;                                                         \
            op_0x##hi##l4: OWE(4); fn(&s, s.h); ip += 1; NEXT;                                                         \
            op_0x##hi##l5: OWE(4); fn(&s, s.l); ip += 1; NEXT;                                                         \
            op_0x##hi##l6: { QUICK_READ(s.hl, v, 8); fn(&s, v); ip += 1; NEXT; }                                       \
            op_0x##hi##l7: OWE(4); fn(&s, s.a); ip += 1; NEXT;                                                         \
            op_0x##imm: OWE(8); fn(&s, ip[1]); ip += 2; NEXT;
                ALU_ROW(8, 0, 1, 2, 3, 4, 5, 6, 7, C6, gb_add8)
                ALU_ROW(8, 8, 9, A, B, C, D, E, F, CE, gb_adc8)
                ALU_ROW(9, 0, 1, 2, 3, 4, 5, 6, 7, D6, gb_sub8)
                ALU_ROW(9, 8, 9, A, B, C, D, E, F, DE, gb_sbc8)
                ALU_ROW(A, 0, 1, 2, 3, 4, 5, 6, 7, E6, gb_and8)
                ALU_ROW(A, 8, 9, A, B, C, D, E, F, EE, gb_xor8)
                ALU_ROW(B, 0, 1, 2, 3, 4, 5, 6, 7, F6, gb_or8)
                ALU_ROW(B, 8, 9, A, B, C, D, E, F, FE, gb_cp8)
#undef ALU_ROW
                op_0x01: OWE(12); s.bc = (uint16_t)(ip[1] | ip[2] << 8); ip += 3; NEXT;
                op_0x11: OWE(12); s.de = (uint16_t)(ip[1] | ip[2] << 8); ip += 3; NEXT;
                op_0x21: OWE(12); s.hl = (uint16_t)(ip[1] | ip[2] << 8); ip += 3; NEXT;
                op_0x31: OWE(12); s.sp = (uint16_t)(ip[1] | ip[2] << 8); ip += 3; NEXT;
                // INC rr, DEC rr: the old value on the address bus, no OAM check outside FE00-FEFF.
#define STEP16(op_inc, op_dec, R)                                                                                      \
            op_##op_inc:                                                                                                       \
                if ((R & 0xFF00) == 0xFE00) goto whole;                                                                        \
                OWE(8); R = (uint16_t)(R + 1); ip += 1; NEXT;                                                                 \
            op_##op_dec:                                                                                                       \
                if ((R & 0xFF00) == 0xFE00) goto whole;                                                                        \
                OWE(8); R = (uint16_t)(R - 1); ip += 1; NEXT;
                STEP16(0x03, 0x0B, s.bc)
                STEP16(0x13, 0x1B, s.de)
                STEP16(0x23, 0x2B, s.hl)
                STEP16(0x33, 0x3B, s.sp)
#undef STEP16
                op_0x09: OWE(8); gb_add16(&s, s.bc); ip += 1; NEXT;
                op_0x19: OWE(8); gb_add16(&s, s.de); ip += 1; NEXT;
                op_0x29: OWE(8); gb_add16(&s, s.hl); ip += 1; NEXT;
                op_0x39: OWE(8); gb_add16(&s, s.sp); ip += 1; NEXT;
                op_0x07: OWE(4); gb_rlca(&s); ip += 1; NEXT;
                op_0x0F: OWE(4); gb_rrca(&s); ip += 1; NEXT;
                op_0x17: OWE(4); gb_rla(&s); ip += 1; NEXT;
                op_0x1F: OWE(4); gb_rra(&s); ip += 1; NEXT;
                op_0x27: OWE(4); gb_daa(&s); ip += 1; NEXT;
                op_0x2F: OWE(4); s.a = (uint8_t)~s.a; s.f_n = 1; s.f_h = 1; ip += 1; NEXT;
                op_0x37: OWE(4); s.f_n = 0; s.f_h = 0; s.f_c = 1; ip += 1; NEXT;
                op_0x3F: OWE(4); s.f_n = 0; s.f_h = 0; s.f_c = !s.f_c; ip += 1; NEXT;
                op_0xF9: OWE(8); s.sp = s.hl; ip += 1; NEXT;
                // Control transfers. In ROM a taken one ends the session; in RAM the
                // executor for code in RAM takes them (with its own times), and the
                // session goes on.
                // One case for each condition, known where it is written.
#define JR(op, taken)                                                                                                  \
            op_##op: {                                                                                                         \
                if (!(taken)) {                                                                                                \
                    OWE(8);                                                                                                    \
                    ip += 2;                                                                                                   \
                    NEXT;                                                                                                      \
                }                                                                                                              \
                OWE(12);                                                                                                       \
                pc = (uint16_t)(PC + 2 + (int8_t)ip[1]);                                                                       \
                if (!in_ram) goto ended;                                                                                       \
                NEXT_JUMP;                                                                                                     \
            }
#define JP(op, taken)                                                                                                  \
            op_##op: {                                                                                                         \
                if (!(taken)) {                                                                                                \
                    OWE(12);                                                                                                   \
                    ip += 3;                                                                                                   \
                    NEXT;                                                                                                      \
                }                                                                                                              \
                OWE(16);                                                                                                       \
                pc = (uint16_t)(ip[1] | ip[2] << 8);                                                                           \
                if (!in_ram) goto ended;                                                                                       \
                NEXT_JUMP;                                                                                                     \
            }
                JR(0x18, true)
                JR(0x20, zorv_condition_true(&s, 0))
                JR(0x28, zorv_condition_true(&s, 1))
                JR(0x30, zorv_condition_true(&s, 2))
                JR(0x38, zorv_condition_true(&s, 3))
                JP(0xC3, true)
                JP(0xC2, zorv_condition_true(&s, 0))
                JP(0xCA, zorv_condition_true(&s, 1))
                JP(0xD2, zorv_condition_true(&s, 2))
                JP(0xDA, zorv_condition_true(&s, 3))
#undef JR
#undef JP
                op_0xE9:
                    OWE(4);
                    pc = s.hl;
                    if (!in_ram) goto ended;
                    NEXT_JUMP;
#define CALL(op, rst, taken, TARGET)                                                                                   \
            op_##op: {                                                                                                         \
                if (!(taken)) {                                                                                                \
                    OWE(12);                                                                                                   \
                    ip += 3;                                                                                                   \
                    NEXT;                                                                                                      \
                }                                                                                                              \
                uint8_t* low;                                                                                                  \
                uint8_t* high;                                                                                                 \
                if (!memory || !quick_stack(ctx, (uint16_t)(s.sp - 2), low, high)) goto whole;                                 \
                const uint16_t back = (uint16_t)(PC + ((rst) ? 1 : 3));                                                        \
                OWE((rst) ? 16u : 24u);                                                                                        \
                *high = (uint8_t)(back >> 8);                                                                                  \
                *low = (uint8_t)back;                                                                                          \
                quick_note_pair(ctx, low, high);                                                                               \
                s.sp = (uint16_t)(s.sp - 2);                                                                                   \
                pc = (uint16_t)(TARGET);                                                                                       \
                if ((rst) || !in_ram) goto ended;                                                                              \
                NEXT_JUMP;                                                                                                     \
            }
                CALL(0xCD, false, true, ip[1] | ip[2] << 8)
                CALL(0xC4, false, zorv_condition_true(&s, 0), ip[1] | ip[2] << 8)
                CALL(0xCC, false, zorv_condition_true(&s, 1), ip[1] | ip[2] << 8)
                CALL(0xD4, false, zorv_condition_true(&s, 2), ip[1] | ip[2] << 8)
                CALL(0xDC, false, zorv_condition_true(&s, 3), ip[1] | ip[2] << 8)
                // RST is no transfer of the executor's: it ends the session in RAM too.
                CALL(0xC7, true, true, 0x00)
                CALL(0xCF, true, true, 0x08)
                CALL(0xD7, true, true, 0x10)
                CALL(0xDF, true, true, 0x18)
                CALL(0xE7, true, true, 0x20)
                CALL(0xEF, true, true, 0x28)
                CALL(0xF7, true, true, 0x30)
                CALL(0xFF, true, true, 0x38)
#undef CALL
                op_0x76:
                    // HALT that halts (not the HALT bug): the CPU waits once the
                    // session is over.
                    if (!ctx->ime && gb_pending_interrupts(ctx)) goto whole;
                    OWE(OPCODE_CYCLES[0x76]);
                    ctx->halted = 1;
                    ctx->halt_bug = 0;
                    ip += 1;
                    ++done;
                    s.pc = PC;
                    s.room = room;
                    instructions += done;
                    goto over;
                op_0xD9: {
                    // RETI in ROM (in RAM the executor takes it).
                    uint8_t* low;
                    uint8_t* high;
                    if (!memory || in_ram || !quick_stack(ctx, s.sp, low, high)) goto whole;
                    OWE(16);
                    pc = (uint16_t)(*low | *high << 8);
                    s.sp = (uint16_t)(s.sp + 2);
                    ctx->ime = 1;
                    ctx->ime_pending = 0;
                    if (gb_pending_interrupts(ctx)) zorv_cpu_stop(&s);
                    goto ended;
                }
#define RET(op, always, taken)                                                                                         \
            op_##op: {                                                                                                         \
                if (!(taken)) {                                                                                                \
                    OWE(8);                                                                                                    \
                    ip += 1;                                                                                                   \
                    NEXT;                                                                                                      \
                }                                                                                                              \
                uint8_t* low;                                                                                                  \
                uint8_t* high;                                                                                                 \
                if (!memory || !quick_stack(ctx, s.sp, low, high)) goto whole;                                                 \
                OWE((always) ? 16u : 20u);                                                                                     \
                pc = (uint16_t)(*low | *high << 8);                                                                            \
                s.sp = (uint16_t)(s.sp + 2);                                                                                   \
                if (!in_ram) goto ended;                                                                                       \
                NEXT_JUMP;                                                                                                     \
            }
                RET(0xC9, true, true)
                RET(0xC0, false, zorv_condition_true(&s, 0))
                RET(0xC8, false, zorv_condition_true(&s, 1))
                RET(0xD0, false, zorv_condition_true(&s, 2))
                RET(0xD8, false, zorv_condition_true(&s, 3))
#undef RET
                // Memory: work RAM and high RAM, ROM for reads.
                op_0x46: { QUICK_READ(s.hl, v, 8); s.b = v; ip += 1; NEXT; }
                op_0x4E: { QUICK_READ(s.hl, v, 8); s.c = v; ip += 1; NEXT; }
                op_0x56: { QUICK_READ(s.hl, v, 8); s.d = v; ip += 1; NEXT; }
                op_0x5E: { QUICK_READ(s.hl, v, 8); s.e = v; ip += 1; NEXT; }
                op_0x66: { QUICK_READ(s.hl, v, 8); s.h = v; ip += 1; NEXT; }
                op_0x6E: { QUICK_READ(s.hl, v, 8); s.l = v; ip += 1; NEXT; }
                op_0x7E: { QUICK_READ(s.hl, v, 8); s.a = v; ip += 1; NEXT; }
                // LDH: high RAM, or an I/O register the bus's way.
                op_0xF0: {
                    const uint8_t n = ip[1];
                    if (!memory || n < 0x80 || n == 0xFF) goto io_read;
                    OWE(12);
                    s.a = ctx->hram[n - 0x80];
                    ip += 2;
                    NEXT;
                }
                op_0xE0: {
                    if (in_hram) goto whole;
                    const uint8_t n = ip[1];
                    if (!memory || n < 0x80 || n == 0xFF) goto io_write;
                    OWE(12);
                    ctx->hram[n - 0x80] = s.a;
                    ip += 2;
                    NEXT;
                }
                // LD A,(rr) and LD A,(nn); LD (rr),A, LD (HL),r, LD (HL),n and LD (nn),A;
                // INC (HL) and DEC (HL).
#define LOAD_A(op, ADDRESS, n, length, AFTER)                                                                          \
            op_##op: {                                                                                                         \
                const uint16_t address = (ADDRESS);                                                                            \
                const uint8_t* const from = address >= 0x8000 ? quick_ram(ctx, address) : nullptr;                             \
                if (!memory || (address >= 0x8000 && !from) || (address < 0x8000 && ctx->data_mod))                            \
                    goto whole;                                                                                                \
                OWE(n);                                                                                                        \
                s.a = READ_VALUE(address, from);                                                                               \
                AFTER;                                                                                                         \
                ip += (length);                                                                                                \
                NEXT;                                                                                                          \
            }
#define STORE(op, ADDRESS, VALUE, n, length, AFTER)                                                                    \
            op_##op: {                                                                                                         \
                const uint16_t address = (ADDRESS);                                                                            \
                const uint8_t value = (VALUE);                                                                                 \
                uint8_t* const to = memory ? quick_ram(ctx, address) : nullptr;                                                \
                if (!to) goto whole;                                                                                           \
                OWE(n);                                                                                                        \
                *to = value;                                                                                                   \
                quick_note(ctx, to);                                                                                           \
                AFTER;                                                                                                         \
                ip += (length);                                                                                                \
                NEXT;                                                                                                          \
            }
#define STEP_HL(op, FN)                                                                                                \
            op_##op: {                                                                                                         \
                /* Read on T-cycle 8, write right after it, then 4 more: all owed. */                                          \
                uint8_t* const to = memory ? quick_ram(ctx, s.hl) : nullptr;                                                   \
                if (!to) goto whole;                                                                                           \
                OWE(12);                                                                                                       \
                *to = FN(&s, *to);                                                                                             \
                quick_note(ctx, to);                                                                                           \
                ip += 1;                                                                                                       \
                NEXT;                                                                                                          \
            }
                LOAD_A(0x0A, s.bc, 8, 1, (void)0)
                LOAD_A(0x1A, s.de, 8, 1, (void)0)
                LOAD_A(0x2A, s.hl, 8, 1, s.hl = (uint16_t)(address + 1))
                LOAD_A(0x3A, s.hl, 8, 1, s.hl = (uint16_t)(address - 1))
                LOAD_A(0xFA, ip[1] | ip[2] << 8, 16, 3, (void)0)
                STORE(0x02, s.bc, s.a, 8, 1, (void)0)
                STORE(0x12, s.de, s.a, 8, 1, (void)0)
                STORE(0x22, s.hl, s.a, 8, 1, s.hl = (uint16_t)(address + 1))
                STORE(0x32, s.hl, s.a, 8, 1, s.hl = (uint16_t)(address - 1))
                STORE(0x70, s.hl, s.b, 8, 1, (void)0)
                STORE(0x71, s.hl, s.c, 8, 1, (void)0)
                STORE(0x72, s.hl, s.d, 8, 1, (void)0)
                STORE(0x73, s.hl, s.e, 8, 1, (void)0)
                STORE(0x74, s.hl, s.h, 8, 1, (void)0)
                STORE(0x75, s.hl, s.l, 8, 1, (void)0)
                STORE(0x77, s.hl, s.a, 8, 1, (void)0)
                STORE(0x36, s.hl, ip[1], 12, 2, (void)0)
                STORE(0xEA, ip[1] | ip[2] << 8, s.a, 16, 3, (void)0)
                STEP_HL(0x34, gb_inc8)
                STEP_HL(0x35, gb_dec8)
#undef LOAD_A
#undef STORE
#undef STEP_HL
                // PUSH and POP, one case for each pair. The flags are packed
                // only once the time is owed, as execute packs them.
#define PUSH(op, VALUE)                                                                                                \
            op_##op: {                                                                                                         \
                uint8_t* low;                                                                                                  \
                uint8_t* high;                                                                                                 \
                if (!memory || !quick_stack(ctx, (uint16_t)(s.sp - 2), low, high)) goto whole;                                 \
                OWE(16);                                                                                                       \
                const uint16_t value = (VALUE);                                                                                \
                *high = (uint8_t)(value >> 8);                                                                                 \
                *low = (uint8_t)value;                                                                                         \
                quick_note_pair(ctx, low, high);                                                                               \
                s.sp = (uint16_t)(s.sp - 2);                                                                                   \
                ip += 1;                                                                                                       \
                NEXT;                                                                                                          \
            }
#define POP(op, TAKE)                                                                                                  \
            op_##op: {                                                                                                         \
                uint8_t* low;                                                                                                  \
                uint8_t* high;                                                                                                 \
                if (!memory || !quick_stack(ctx, s.sp, low, high)) goto whole;                                                 \
                OWE(12);                                                                                                       \
                const uint16_t value = (uint16_t)(*low | *high << 8);                                                          \
                s.sp = (uint16_t)(s.sp + 2);                                                                                   \
                TAKE;                                                                                                          \
                ip += 1;                                                                                                       \
                NEXT;                                                                                                          \
            }
                PUSH(0xC5, s.bc)
                PUSH(0xD5, s.de)
                PUSH(0xE5, s.hl)
                PUSH(0xF5, (gb_pack_flags(&s), (uint16_t)(s.a << 8 | (s.f & 0xF0))))
                POP(0xC1, s.bc = value)
                POP(0xD1, s.de = value)
                POP(0xE1, s.hl = value)
                POP(0xF1, (s.a = (uint8_t)(value >> 8), gb_unpack_flags(&s, (uint8_t)value)))
#undef PUSH
#undef POP
                op_0xCB: {
                    const uint8_t cb = ip[1];
                    const uint8_t reg = cb & 7, group = cb >> 6, n = (cb >> 3) & 7;
                    if (reg == 6) goto whole;
                    OWE(8);
                    uint8_t v = get_reg8(&s, reg);
                    switch (group) {
                    case 0:
                        switch (n) {
                        case 0: v = gb_rlc(&s, v); break;
                        case 1: v = gb_rrc(&s, v); break;
                        case 2: v = gb_rl(&s, v); break;
                        case 3: v = gb_rr(&s, v); break;
                        case 4: v = gb_sla(&s, v); break;
                        case 5: v = gb_sra(&s, v); break;
                        case 6: v = gb_swap(&s, v); break;
                        default: v = gb_srl(&s, v); break;
                        }
                        break;
                    case 1: gb_bit(&s, n, v); break;
                    case 2: v = (uint8_t)(v & ~(1u << n)); break;
                    default: v = (uint8_t)(v | (1u << n)); break;
                    }
                    if (group != 1) put_reg8(&s, reg, v);
                    ip += 2;
                    NEXT;
                }
            op_default: goto whole;
            }
        ended:
            // A taken transfer in ROM ends the session.
            ++done;
            s.pc = pc;
            s.room = room;
            instructions += done;
            if (chain && next_session_here(ctx, pc)) {
                // The booking looks at no time but the owed, which the
                // locals hold: the record's time stays as it was, and one
                // cycle count ends this session and starts the next.
                const uint32_t now = ctx->cycles + owed_ticks(ctx, s.owed_was + (s.room_was - room));
                zorv_instruction_count += instructions;
                zorv_note_interpreter_session(ctx, chain->bank, chain->pc, instructions, now - chain->start_cycles);
                ctx->pc = pc;
                // Nothing since the reload has changed the window (a mapper
                // write goes the whole way and closes it) or what the locals
                // hold of the record.
                const bool here = (uint32_t)pc - start < fits;
                uint16_t bank = s.window_bank;
                if (!here) {
                    if (!gb_rom_map_current(ctx)) gb_rom_map_refresh(ctx);
                    bank = ctx->rom_map.bank[pc >> 14];
                }
                *chain = {bank, pc, now};
                instructions = 0;
                if (s.attention) continue;
                if (!here) goto reload;
                done = 0;
                ip = code + pc;
                goto* quick_ops[*ip];
            }
            goto over;
            // LDH with an I/O register: the bus's own way, as execute has it, without
            // the rest of the instruction set around it.
            {
                uint8_t remaining;
            io_read:
                pc = PC;
                s.pc = (uint16_t)(pc + 2);
                s.room = room;
                remaining = OPCODE_CYCLES[0xF0];
                s.a = final_read8(&s, (uint16_t)(0xFF00 + code[(uint16_t)(pc + 1)]), remaining);
                goto io_done;
            io_write:
                pc = PC;
                s.pc = (uint16_t)(pc + 2);
                s.room = room;
                remaining = OPCODE_CYCLES[0xE0];
                final_write8(&s, (uint16_t)(0xFF00 + code[(uint16_t)(pc + 1)]), s.a, remaining);
            io_done:
                // What execute does with no time left over.
                if (__builtin_expect((zorv_instruction_limit | zorv_trace_enabled) != 0, 0)) zorv_cpu_tick(&s, 0);
                instructions += done + 1;
                if (s.attention) continue;
                // The locals stand unless the access closed the window (an
                // OAM DMA or a work RAM bank it started): only the room moved.
                if (s.window_fits != fits) goto reload;
                if ((uint32_t)s.pc - start >= fits) goto reload;
                room = s.room;
                done = 0;
                ip = code + s.pc;
                goto* quick_ops[*ip];
            }
        cross:
            // An instruction that does not fit in the room left. Made here, it
            // runs again from its start with the room to owe all of it (the
            // locals taken afresh, as after the whole way).
            pc = PC;
            if (zorv_benchmark_fast_tick_enabled && !ctx->cgb_double_speed) {
                if (const uint8_t* calls = quick_calls(&s, ip)) {
                    uint32_t r = cross_counted(&s, room, calls);
                    if (!r) r = cross_quietly(&s, room, calls);
                    if (r) {
                        s.pc = pc;
                        s.room = r;
                        instructions += done;
                        goto reload;
                    }
                }
            }
            goto whole_at_pc;
        whole:
#undef OWE
#undef READ_VALUE
#undef QUICK_READ
            pc = PC;
        whole_at_pc:
            {
                s.pc = pc;
                s.room = room;
                instructions += done + 1;
                if (step_whole(&s, false) == Step::end) {
                    if (!chain || !chain_on(&s, chain, instructions)) goto over;
                    instructions = 0;
                }
                if (s.attention) continue;
            }
            goto reload;
#undef NEXT
#undef NEXT_JUMP
#undef PC
        }
        const Step st = step_whole(&s, halt_bug);
        halt_bug = false;
        instructions++;
        if (st == Step::end) break;
    }
over:
    store_registers(&s);
    store_time(&s);
    zorv_instruction_count += instructions;
    return instructions;
}

} // namespace

uint8_t interpreter_final_read8(GBContext* ctx, uint16_t address, uint8_t& remaining) {
    return final_read8(ctx, address, remaining);
}

void interpreter_final_write8(GBContext* ctx, uint16_t address, uint8_t value, uint8_t& remaining) {
    final_write8(ctx, address, value, remaining);
}

uint16_t interpreter_read_imm16_timed(GBContext* ctx) { return read_imm16_timed(ctx); }

void set_reg8(GBContext* ctx, uint8_t index, uint8_t value) { put_reg8(ctx, index, value); }

void gb_interpret(GBContext* ctx, uint16_t pc) { gb_interpret_in_bank(ctx, pc, gb_resolve_rom_bank(ctx, pc)); }

void gb_interpret_in_bank(GBContext* ctx, uint16_t pc, uint16_t entry_bank) {
    // The one test of the switches for the whole session.
    const bool on_record = zorv_instruction_limit || zorv_trace_enabled == 1 || ctx->entry_trace_enabled ||
                           ctx->ppu_trace_file;
    // Inside the dispatcher's passes nothing sees the time between two
    // sessions, so what is owed goes on to the next one; the session's own
    // cycles are counted as if paid at both ends. Elsewhere, and for the
    // fallback sites' counts, it is paid at both ends.
    const bool carry = ctx->tick_carry && !on_record && zorv_dispatch_fallback_tracking_enabled != 1;
    if (!carry) zorv_tick_settle(ctx); // what the caller owes is not this session's time
    ctx->pc = pc;
    SessionEntry entry = session_at(ctx, entry_bank, pc);
    if (ctx->entry_trace_enabled) zorv_log_trace(ctx, entry_bank, pc);
    const bool chain = carry && !ctx->single_step;
    uint32_t instructions = on_record ? run_counted(ctx) : run_plain(ctx, chain ? &entry : nullptr);
    if (!carry) zorv_tick_settle(ctx);
    book_session(ctx, entry, instructions);
}
