// The time base counts quiet spans itself and lets the interpreter owe time
// it has not ticked yet; neither may change a result. The reference machine
// has an LCD trace open, which gives it no quiet spans: every tick takes the
// full path and the LCD unit draws dot by dot. Both machines must agree after
// every instruction, and after longer runs down to the sound samples.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "halted_programs.h"
#include "lcd/ppu.h"
#include "machine.h"
#include "runtime/time_base.h"
#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "sound/apu.h"
#include "tools/sm83asm/sm83asm.h"

namespace {

std::vector<uint8_t> read_rom(const std::string& name) {
    std::ifstream in(std::string(QUENVALE_TESTROM_DIR) + "/blargg/" + name, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The samples each machine produced and the cycle each fell on, hashed.
struct SoundHash {
    const GBContext* ctx;
    uint64_t hash;
};
SoundHash g_sound[2];
void on_sample(GBContext* ctx, int16_t left, int16_t right) {
    for (SoundHash& s : g_sound) {
        if (s.ctx != ctx) continue;
        s.hash = (s.hash ^ (uint16_t)left) * 0x100000001B3ull;
        s.hash = (s.hash ^ (uint16_t)right) * 0x100000001B3ull;
        s.hash = (s.hash ^ ctx->audio_clock) * 0x100000001B3ull;
    }
}

template <typename T> void put(std::vector<uint8_t>& out, const T& v) {
    const auto* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

// What an instruction can see or leave behind: the CPU, the counters, the
// I/O bytes and the LCD unit's state without its pictures. Pixels drawing has
// passed are drawn first, as any bus access to the LCD unit would have them
// (the traced machine draws them at once).
std::vector<uint8_t> step_image(GBContext* c) {
    ppu_flush_pixels(c->ppu, c);
    std::vector<uint8_t> out;
    for (uint16_t r : {c->af, c->bc, c->de, c->hl, c->sp, c->pc}) put(out, r);
    for (uint8_t b : {c->f_z, c->f_n, c->f_h, c->f_c, c->ime, c->ime_pending, c->halted, c->stopped, c->halt_bug,
                      c->stop_mode_active, c->cgb_double_speed, c->cgb_system_cycle_remainder, c->frame_done,
                      c->tima_reload_state, c->serial_active, c->stall_in_progress})
        put(out, b);
    put(out, c->dma);
    put(out, c->hdma);
    for (uint32_t v : {c->cycles, c->frame_cycles, c->last_sync_cycles, c->serial_cycles_remaining,
                       c->audio_pending_cycles, c->audio_span_room, c->audio_span_cycles, c->lcd_off_cycles})
        put(out, v);
    for (uint64_t v : {c->total_cycles, c->completed_frames, c->interpreter_entries, c->interpreter_instructions,
                       c->interpreter_cycles, c->frame_interpreter_instructions, c->frame_interpreter_cycles})
        put(out, v);
    // Every session booked alike, whichever way the machine ran them.
    for (const GBInterpreterHotspot& h : c->hotspots)
        for (uint64_t v : {uint64_t{h.used}, uint64_t{h.bank}, uint64_t{h.address}, h.entries, h.instructions,
                           h.cycles, h.last_frame})
            put(out, v);
    put(out, c->div_counter);
    put(out, c->stall_cycles);
    put(out, c->audio_span_div);
    out.insert(out.end(), c->io, c->io + 129);
    const auto* ppu = reinterpret_cast<const uint8_t*>(c->ppu);
    out.insert(out.end(), ppu, ppu + offsetof(GBPpu, framebuffer));
    return out;
}

// The same, with every memory, the pictures, the sound unit and its output.
std::vector<uint8_t> full_image(GBContext* c, uint64_t sound_hash) {
    std::vector<uint8_t> out = step_image(c);
    out.insert(out.end(), c->wram, c->wram + 32768);
    out.insert(out.end(), c->vram, c->vram + 16384);
    out.insert(out.end(), c->oam, c->oam + 160);
    out.insert(out.end(), c->hram, c->hram + 127);
    const auto* ppu = reinterpret_cast<const uint8_t*>(c->ppu);
    out.insert(out.end(), ppu, ppu + sizeof(GBPpu));
    std::vector<uint8_t> apu(gb_audio_state_size());
    EXPECT_TRUE(gb_audio_save_state(c->apu, apu.data(), apu.size()));
    out.insert(out.end(), apu.begin(), apu.end());
    put(out, sound_hash);
    return out;
}

// A test program's image, its assembly errors reported as failures (empty then).
std::vector<uint8_t> assembled(const std::string& text, uint32_t rom_size, const char* name) {
    sm83asm::Options options;
    options.rom_size = rom_size;
    const sm83asm::Result r = sm83asm::assemble_text(text, options, name);
    for (const auto& e : r.errors) ADD_FAILURE() << e.text();
    return r.ok() ? r.rom : std::vector<uint8_t>{};
}

size_t first_difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) i++;
    return i == a.size() && i == b.size() ? std::string::npos : i;
}

struct Pair {
    GBContext* quiet;
    GBContext* full;
    FILE* trace;

    Pair(const std::vector<uint8_t>& rom, uint32_t model) {
        GBConfig config = Quenvale__USA__default_config();
        config.model = model;
        config.cgb_compatibility_mode = 0;
        config.audio_enabled = 1;
        GBContext* machines[2];
        for (int i = 0; i < 2; i++) {
            GBContext* ctx = gb_context_create(&config);
            EXPECT_TRUE(gb_context_load_rom(ctx, rom.data(), rom.size()));
            ctx->mbc_type = rom[0x147];
            gb_context_reset(ctx, true);
            ctx->callbacks.audio_sample = on_sample;
            g_sound[i] = {ctx, 0};
            machines[i] = ctx;
        }
        quiet = machines[0];
        full = machines[1];
        trace = std::tmpfile();
        full->ppu_trace_file = trace;
    }
    ~Pair() {
        full->ppu_trace_file = nullptr;
        if (trace) std::fclose(trace);
        gb_context_destroy(quiet);
        gb_context_destroy(full);
        g_sound[0] = g_sound[1] = {nullptr, 0};
    }
};

void next_frame(GBContext* ctx) {
    if (ctx->frame_done) gb_reset_frame(ctx);
}

// Both machines run for `budget`; the first byte their step images differ in.
size_t run_both(Pair& m, uint32_t budget) {
    for (GBContext* ctx : {m.quiet, m.full}) {
        gb_run_cycles(ctx, budget);
        next_frame(ctx);
    }
    return first_difference(step_image(m.quiet), step_image(m.full));
}

struct Case {
    const char* rom;
    uint32_t model;
    const char* why;
} const kCases[] = {
    {"cpu_instrs/cpu_instrs.gb", 1, "double speed, code in work RAM"},
    {"cpu_instrs/cpu_instrs.gb", 0, "DMG, serial output"},
    {"instr_timing/instr_timing.gb", 0, "the timer counts instructions"},
    {"mem_timing/mem_timing.gb", 1, "accesses timed against the timer"},
    {"halt_bug.gb", 0, "HALT with interrupts waking it"},
    {"dmg_sound/rom_singles/03-trigger.gb", 0, "sound channels triggered and heard"},
    {"cgb_sound/rom_singles/09-wave_read_while_on.gb", 1, "wave RAM read while playing"},
    {"oam_bug/rom_singles/2-causes.gb", 0, "OAM corruption by 16-bit steps and the stack"},
    {"interrupt_time/interrupt_time.gb", 1, "interrupt entry timed in both speeds"},
};

// Instruction by instruction through the run loop's single step.
TEST(QuietSpans, AgreeAfterEveryInstruction) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.rom) + ": " + c.why);
        const std::vector<uint8_t> rom = read_rom(c.rom);
        ASSERT_GT(rom.size(), 0x150u);
        Pair m(rom, c.model);
        for (int step = 0; step < 200000; step++) {
            gb_debug_step(m.quiet, 1);
            gb_debug_step(m.full, 1);
            const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
            ASSERT_EQ(at, std::string::npos) << "step " << step << ", byte " << at;
            next_frame(m.quiet);
            next_frame(m.full);
        }
    }
}

// Whole frames through the run loop, as the frame loops run the machine.
TEST(QuietSpans, AgreeAfterWholeFrames) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.rom) + ": " + c.why);
        const std::vector<uint8_t> rom = read_rom(c.rom);
        ASSERT_GT(rom.size(), 0x150u);
        Pair m(rom, c.model);
        for (int f = 0; f < 240; f++) {
            for (GBContext* ctx : {m.quiet, m.full}) {
                gb_run_cycles(ctx, 70224);
                next_frame(ctx);
            }
            const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
            ASSERT_EQ(at, std::string::npos) << "frame " << f << ", byte " << at;
        }
        const size_t at = first_difference(full_image(m.quiet, g_sound[0].hash), full_image(m.full, g_sound[1].hash));
        EXPECT_EQ(at, std::string::npos) << "byte " << at;
    }
}

// Benchmark ticks have a rule of their own (the LCD unit caught up at
// 1,024-cycle boundaries and when an interrupt waits) and quiet spans and
// owed time of their own inside it; the traced machine takes the rule call
// by call. Instruction by instruction, then whole frames.
TEST(QuietSpans, BenchmarkTicksAgreeWithTheirRule) {
    const BenchmarkTicks benchmark;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.rom) + ": " + c.why);
        const std::vector<uint8_t> rom = read_rom(c.rom);
        ASSERT_GT(rom.size(), 0x150u);
        Pair m(rom, c.model);
        for (int step = 0; step < 100000; step++) {
            gb_debug_step(m.quiet, 1);
            gb_debug_step(m.full, 1);
            const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
            ASSERT_EQ(at, std::string::npos) << "step " << step << ", byte " << at;
            next_frame(m.quiet);
            next_frame(m.full);
        }
        for (int f = 0; f < 240; f++) {
            for (GBContext* ctx : {m.quiet, m.full}) {
                gb_run_cycles(ctx, f % 3 ? 70224 : 1 + 997u * f % 9000);
                next_frame(ctx);
            }
            const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
            ASSERT_EQ(at, std::string::npos) << "frame " << f << ", byte " << at;
        }
        const size_t at = first_difference(full_image(m.quiet, g_sound[0].hash), full_image(m.full, g_sound[1].hash));
        EXPECT_EQ(at, std::string::npos) << "byte " << at;
    }
}

// An interrupt that comes to wait inside a quiet span, by a write of IE with
// IME set: the rule catches the LCD unit up on the very next call and stops,
// that call reaching a catch-up boundary or not (the delay before the write
// grows by a loop pass each visit).
TEST(QuietSpans, BenchmarkTicksSeeAnInterruptComeToWait) {
    std::vector<uint8_t> rom = make_rom(RomSpec{});
    const auto code = [&rom](uint16_t at, std::initializer_list<uint8_t> bytes) {
        std::copy(bytes.begin(), bytes.end(), rom.begin() + at);
    };
    // The handler withdraws IE and requests VBlank again; the main loop
    // enables it after a few instructions of work RAM code.
    code(0x0040, {0xAF, 0xE0, 0xFF, 0x3E, 0x01, 0xE0, 0x0F, 0x13, 0xD9}); // INC DE: one a visit
    code(0x0100, {0x00, 0xC3, 0x50, 0x01});
    code(0x0150, {0xAF, 0xE0, 0xFF, 0x3E, 0x01, 0xE0, 0x0F, 0xFB,              // IE 0, IF VBlank, EI
                  0x43, 0x04, 0x05, 0x20, 0xFD,                                // E + 1 passes
                  0x3E, 0x01, 0xE0, 0xFF, 0x00, 0x00, 0xC3, 0x58, 0x01});      // IE VBlank, again
    const BenchmarkTicks benchmark;
    Pair m(rom, 0);
    for (int f = 0; f < 600; f++) {
        for (GBContext* ctx : {m.quiet, m.full}) {
            gb_run_cycles(ctx, 1 + 1237u * f % 20000);
            next_frame(ctx);
        }
        const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
        ASSERT_EQ(at, std::string::npos) << "slice " << f << ", byte " << at;
    }
    EXPECT_GT(m.quiet->de, 0x00D8 + 200) << "the interrupt was taken";
}

// A halted CPU jumps to the next thing that can happen; the traced machine
// idles 4 T-cycles at a time. Run loops of every length (budgets that end
// anywhere, whole frames) and presses between them land both machines in
// the same place.
TEST(QuietSpans, HaltedWorkloadsAgree) {
    for (const HaltedCase& c : kHaltedCases) {
        SCOPED_TRACE(c.why);
        const std::vector<uint8_t> rom = halted_program(c);
        ASSERT_EQ(rom.size(), 0x8000u);
        const BenchmarkTicks benchmark(c.benchmark_ticks);
        Pair m(rom, c.model);
        uint8_t joypad[2][2] = {{0x0F, 0x0F}, {0x0F, 0x0F}};
        m.quiet->joypad_source = joypad[0];
        m.full->joypad_source = joypad[1];
        std::mt19937 rng(11);
        for (int slice = 0; slice < 300; slice++) {
            const uint32_t budget = slice % 3 ? 1 + rng() % 9000 : 70224;
            if (c.presses && slice % 4 == 0) {
                halted_press(m.quiet, joypad[0], slice % 8 == 0);
                halted_press(m.full, joypad[1], slice % 8 == 0);
            }
            const size_t at = run_both(m, budget);
            ASSERT_EQ(at, std::string::npos) << "slice " << slice << ", byte " << at;
        }
        EXPECT_GT(m.quiet->total_cycles, 20ull * 70224);
        EXPECT_NE(m.quiet->wram[0], 0) << "the CPU never woke";
        const size_t at = first_difference(full_image(m.quiet, g_sound[0].hash), full_image(m.full, g_sound[1].hash));
        EXPECT_EQ(at, std::string::npos) << "byte " << at;
    }
}

// Code in ROM, in both work RAM banks and in high RAM, under timer and STAT
// interrupts: transfers inside RAM and out of it, the stack in work RAM, at
// the top of high RAM and reaching into the I/O registers, reads and writes
// of every memory (work RAM through its echo, VRAM, the work RAM bank
// switched under the code), an OAM DMA waited out in high RAM. The machine
// that owes time runs most of it its own quick way; the traced one takes
// every instruction the whole way.
std::string edges_program(bool cgb) {
    std::string s = R"(
    .bank 0
    .org $0008
    inc e
    ret
    .org $0048
    jp stat
    .org $0050
    jp timer
    .org $0100
    nop
    jp start
    .org $0150
start:
    di
    ld sp, $DFF0
)";
    if (cgb) s += "    ld a, $30\n    ldh [$00], a\n    ld a, 1\n    ldh [$4D], a\n    stop\n";
    s += R"(
    ld hl, ram_block
    ld de, $C800
    ld b, ram_block_end - ram_block
    call copy
    ld hl, ram_block
    ld de, $D800
    ld b, ram_block_end - ram_block
    call copy
    ld hl, dma_routine
    ld de, $FF80
    ld b, dma_routine_end - dma_routine
    call copy
)";
    if (cgb)
        s += R"(
    ld a, 2
    ldh [$70], a
    ld hl, bank_block
    ld de, $D800
    ld b, bank_block_end - bank_block
    call copy
    ld a, 1
    ldh [$70], a
)";
    s += R"(
    ld a, $08
    ldh [$41], a
    ld a, $C0
    ldh [$06], a
    ld a, $04
    ldh [$07], a
    xor a
    ldh [$0F], a
    ld a, $06
    ldh [$FF], a
    ld hl, $C900
    ld c, 3
    ei
main:
    call $C800
    call $D800
    ld a, $C0
    call $FF80
    ld [$E905], a
    ld a, [$E906]
    ldh a, [$7F]
    ld [$C9E0], a
    ldh [$7F], a
    ld hl, $8010
    inc [hl]
    ld a, [hl+]
    ld [hl], a
    ld hl, $CFFE
    ld a, [hl+]
    ld [hl+], a
    inc [hl]
    ld hl, $C900
    ld sp, $FF82
    push bc
    push de
    pop de
    pop bc
    ld sp, $DFF0
)";
    if (cgb)
        s += R"(
    ld a, 2
    ldh [$70], a
    call $D800
    ld a, 1
    ldh [$70], a
)";
    s += R"(
    ld b, 20
.spin:
    dec b
    jr nz, .spin
    halt
    jp main

copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, copy
    ret

rom_routine:
    add a, 3
    ld d, a
    ret

stat:
    push af
    push hl
    ldh a, [$44]
    ld hl, $C990
    add a, [hl]
    ld [hl], a
    pop hl
    pop af
    reti
timer:
    push af
    ldh a, [$04]
    ldh [$92], a
    pop af
    reti

; Run at C800 and at D800 in either bank: relative jumps inside, calls to ROM.
ram_block:
    ld b, 12
.loop:
    ld a, b
    add a, c
    adc a, [hl]
    ld [hl+], a
    push bc
    push de
    push hl
    push af
    pop af
    pop hl
    pop de
    pop bc
    inc [hl]
    dec [hl]
    swap a
    bit 3, a
    res 1, a
    set 7, c
    rl d
    srl e
    cp $40
    jr c, .small
    sub $20
.small:
    daa
    inc bc
    dec de
    call rom_routine
    ldh [$90], a
    ldh a, [$91]
    ld c, a
    ldh a, [$44]
    xor [hl]
    ld [$C9F0], a
    ld a, [$C9F1]
    rst $08
    cpl
    scf
    ccf
    rra
    dec b
    jr nz, .loop
    ld hl, $C900
    ret
ram_block_end:

; Bank 2's copy at D800: it switches the bank under itself.
bank_block:
    ld a, [$D900]
    inc a
    ld [$D900], a
    ld a, 1
    ldh [$70], a
    nop
    nop
    ld a, 2
    ldh [$70], a
    ret
bank_block_end:

dma_routine:
    ldh [$46], a
    ld hl, $C905
    ld a, [hl]
    ldh [$94], a
    ld a, [$C906]
    ldh [$95], a
    ld a, 36
.wait:
    dec a
    jr nz, .wait
    ldh [$93], a
    ret
dma_routine_end:
)";
    return s;
}

TEST(QuietSpans, QuickInstructionsAgreeAtTheirEdges) {
    for (const bool cgb : {false, true}) {
        SCOPED_TRACE(cgb ? "CGB double speed" : "DMG");
        std::vector<uint8_t> rom = assembled(edges_program(cgb), 0x8000, "edges");
        ASSERT_FALSE(rom.empty());
        rom[0x143] = cgb ? 0x80 : 0x00;
        rom[0x147] = 0x00;
        Pair m(rom, cgb ? 1 : 0);
        std::mt19937 rng(58);
        for (int slice = 0; slice < 400; slice++) {
            const uint32_t budget = slice % 3 ? 1 + rng() % 5000 : 70224;
            const size_t at = run_both(m, budget);
            ASSERT_EQ(at, std::string::npos) << "slice " << slice << ", byte " << at;
        }
        EXPECT_NE(m.quiet->wram[0x990], 0) << "no STAT interrupt came";
        EXPECT_NE(m.quiet->hram[0x93 - 0x80], 0xFF);
        const size_t at = first_difference(full_image(m.quiet, g_sound[0].hash), full_image(m.full, g_sound[1].hash));
        EXPECT_EQ(at, std::string::npos) << "byte " << at;
    }
}

// Benchmark ticks let the LCD unit lag through catch-up boundaries where
// nothing it does is seen. Not while an OAM DMA rewrites the sprites a line
// is drawing (what the lag would draw later differs), and not past a speed
// switch, after which exact ticks know no rule's lag: sprites on every line,
// no STAT source, an OAM DMA of alternating pages every pass and a speed
// switch there and back every 64 passes.
std::string lagging_lcd_program() {
    return R"(
    .bank 0
    .org $0100
    nop
    jp start
    .org $0150
start:
    di
    ld sp, $DFF0
    xor a
    ldh [$40], a
    ld hl, $8010
    ld b, 16
.tiles:
    ld a, $FF
    ld [hl+], a
    dec b
    jr nz, .tiles
    ld b, 8
.tiles2:
    ld a, $AA
    ld [hl+], a
    ld a, $55
    ld [hl+], a
    dec b
    jr nz, .tiles2
    ld hl, $C000
    ld d, 1
    ld e, $00
    call sprites
    ld hl, $C100
    ld d, 2
    ld e, $60
    call sprites
    ld hl, dma_routine
    ld de, $FF80
    ld b, dma_routine_end - dma_routine
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ld a, $93
    ldh [$40], a
main:
    ld c, 0
.pass:
    ld a, c
    and 1
    add a, $C0
    call $FF80
    ld b, 50
.spin:
    dec b
    jr nz, .spin
    inc c
    ld a, c
    and $3F
    jr nz, .pass
    ld hl, $C200
    inc [hl]
    ld a, 1
    ldh [$4D], a
    stop
    ld b, 200
.double:
    dec b
    jr nz, .double
    ld a, 1
    ldh [$4D], a
    stop
    jr main

; 40 sprites from HL: Y 16 + 3n, X 4n, tile D, attributes E.
sprites:
    ld b, 40
.next:
    ld a, b
    add a, a
    add a, b
    add a, 16
    ld [hl+], a
    ld a, b
    add a, a
    add a, a
    ld [hl+], a
    ld a, d
    ld [hl+], a
    ld a, e
    ld [hl+], a
    dec b
    jr nz, .next
    ret

; The wait reads DIV: every instruction of it ticks on its own, so catch-ups
; fall while the transfer runs.
dma_routine:
    ldh [$46], a
    ld b, 40
.wait:
    ldh a, [$04]
    dec b
    jr nz, .wait
    ret
dma_routine_end:
)";
}

// Every kind of instruction the quick loop owes the time of, in ROM and in
// work RAM (where the executor takes the transfers with times of its own),
// the conditional ones taken and not: the LCD unit is on and nothing else
// falls due, so the catch-up boundaries fall on each call of each of them.
// A run of 0 to 63 NOPs between passes, its length from a shift register,
// moves them. On a CGB a trip through double speed first puts instructions
// off the 4-cycle grid, so that boundaries fall inside calls of 4 as well.
// With `timer`, TIMA counts every 16 cycles from a divider reset after the
// run of NOPs: the timer's next increment then falls near the boundaries,
// inside an instruction's calls or just after them.
std::string every_call_program(bool timer) {
    std::string nops;
    for (int i = 0; i < 64; i++) nops += "    nop\n";
    return std::string(timer ? "timer_on equ $05\n" : "timer_on equ $00\n") + R"(
    .org $0028
    ret
    .org $0100
    nop
    jp start
    .org $0150
start:
    di
    cp $11
    jr nz, .normal_speed
    ld a, 1
    ldh [$4D], a
    stop
    nop
    ld a, 1
    ldh [$4D], a
    stop
.normal_speed:
    ld sp, $DFF0
    ld a, timer_on
    ldh [$07], a
    ld a, $91
    ldh [$40], a
    ld hl, body
    ld de, $C100
    ld b, body_end - body
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ld hl, ram_jumps
    ld de, $C1F0
    ld b, ram_jumps_end - ram_jumps
.copy_jump:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy_jump
    ld a, 1
    ldh [$93], a
main:
    call body
    call $C100
    ld hl, $FF92
    inc [hl]
    ldh a, [$93]
    srl a
    jr nc, .no_taps
    xor $B8
.no_taps:
    ldh [$93], a
    and $3F
    ld c, a
    ld hl, nops_end
    ld a, l
    sub c
    ld l, a
    ld a, h
    sbc a, 0
    ld h, a
    jp hl
nops:
)" + nops + R"(
nops_end:
)" + (timer ? "    ldh [$04], a\n" : "") + R"(
    jr main

body:
    nop
    ld b, c
    ld a, 5
    inc b
    dec c
    add a, b
    add a, 3
    ld de, $C040
    inc de
    dec de
    ld hl, $C000
    ld [hl], a
    ld b, [hl]
    add a, [hl]
    ld [hl+], a
    ld a, [hl-]
    inc [hl]
    dec [hl]
    ld [hl], 7
    ld bc, $C020
    ld [bc], a
    ld a, [de]
    ld [$C030], a
    ld a, [$C031]
    ldh [$90], a
    ldh a, [$91]
    push bc
    pop bc
    push af
    pop af
    call sub
    call sub_cc
    call sub_reti
    rst $28
    rlca
    daa
    cpl
    scf
    ccf
    swap a
    bit 3, b
    add hl, bc
    xor a
    ret nz
    jr nz, .not_taken
.not_taken:
    jr z, .taken
.taken:
    jr .always
.always:
    jp nz, tail
    call nz, sub
    jp z, $C1F0
body_end:

; At C1F0, so that the copy in RAM reaches them without leaving it.
ram_jumps:
    jp $C1F8
    nop
    nop
    nop
    nop
    nop
    call z, sub
    jp tail
ram_jumps_end:
tail:
    ld hl, done
    jp hl
done:
    ret
sub:
    ret
sub_cc:
    ld a, 1
    or a
    ret z
    xor a
    ret nz
    ret z
sub_reti:
    reti
)";
}

TEST(QuietSpans, BenchmarkBoundariesFallOnEveryCall) {
    const BenchmarkTicks benchmark;
    for (const auto& [model, timer] : {std::pair{0u, false}, {1u, false}, {0u, true}, {1u, true}}) {
        SCOPED_TRACE(std::to_string(model) + (timer ? ", timer" : ""));
        const std::vector<uint8_t> rom = assembled(every_call_program(timer), 0x8000, "crossings");
        ASSERT_FALSE(rom.empty());
        Pair m(rom, model);
        std::mt19937 rng(73);
        for (int slice = 0; slice < 2000; slice++) {
            const uint32_t budget = 1 + rng() % 3000;
            const size_t at = run_both(m, budget);
            ASSERT_EQ(at, std::string::npos) << "slice " << slice << ", byte " << at;
        }
        EXPECT_GT(m.quiet->hram[0x12], 0) << "no pass";
        EXPECT_EQ(m.quiet->cycles & 3, model ? 2u : 0u) << "instructions on the 4-cycle grid or off it";
    }
}

TEST(QuietSpans, BenchmarkTicksLagNotThroughOamDmaOrASpeedSwitch) {
    std::vector<uint8_t> rom = assembled(lagging_lcd_program(), 0x8000, "lagging");
    ASSERT_FALSE(rom.empty());
    rom[0x143] = 0x80;
    rom[0x147] = 0x00;
    const BenchmarkTicks benchmark;
    Pair m(rom, 1);
    std::mt19937 rng(59);
    for (int slice = 0; slice < 300; slice++) {
        const uint32_t budget = slice % 3 ? 1 + rng() % 20000 : 70224;
        const size_t at = run_both(m, budget);
        const bool same_pictures =
            std::memcmp(m.quiet->ppu->framebuffer, m.full->ppu->framebuffer, sizeof m.quiet->ppu->framebuffer) == 0;
        ASSERT_EQ(at, std::string::npos) << "slice " << slice << ", byte " << at;
        ASSERT_TRUE(same_pictures) << "slice " << slice;
    }
    EXPECT_GT(m.quiet->wram[0x200], 2) << "no speed switch";
    const size_t at = first_difference(full_image(m.quiet, g_sound[0].hash), full_image(m.full, g_sound[1].hash));
    EXPECT_EQ(at, std::string::npos) << "byte " << at;
}

// A speed switch while the LCD unit lags through a boundary: the exact ticks
// after it may count the unit's dots quietly, and must not find the lag
// left to catch up again at the end of the run. The unit is caught up just
// before the boundary, from each of a few dots.
TEST(QuietSpans, BenchmarkLagEndsAtASpeedSwitch) {
    RomSpec spec;
    spec.cgb_flag = 0x80;
    const std::vector<uint8_t> rom = make_rom(spec);
    const BenchmarkTicks benchmark;
    for (uint32_t early = 4; early <= 64; early += 4) {
        SCOPED_TRACE(early);
        Pair m(rom, 1);
        for (GBContext* c : {m.quiet, m.full}) {
            while (c->cycles + early < 3 * 1024u) gb_tick(c, 4);
            gb_read8(c, 0xFF41); // caught up here
            for (int i = 0; i < 8; i++) gb_tick(c, 4);
            c->io[GB_IO_KEY1] = 1;
            gb_stop(c);
            c->stopped = 0;
            gb_tick(c, 4);
            gb_run_cycles(c, 4);
        }
        const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
        EXPECT_EQ(at, std::string::npos) << "byte " << at;
        EXPECT_EQ(m.quiet->cgb_double_speed, 1);
    }
}

// LCD registers written at every point of a line, with sprites and the
// window on and STAT sources that change with the writes: the writes that
// move an event of the LCD unit end its quiet span, the others keep it, and
// either way the machine agrees with the traced one.
std::string register_writes_program(bool cgb) {
    std::string s = R"(
    .bank 0
    .org $0040
    jp vblank
    .org $0048
    jp stat
    .org $0100
    nop
    jp start
    .org $0150
start:
    di
    ld sp, $DFF0
)";
    if (cgb) s += "    ld a, $30\n    ldh [$00], a\n    ld a, 1\n    ldh [$4D], a\n    stop\n";
    s += R"(
    xor a
    ldh [$40], a
    ld hl, $FE00
    ld b, 40
.sprites:
    ld a, b
    add a, a
    add a, b
    add a, 16
    ld [hl+], a
    ld a, b
    add a, a
    add a, a
    ld [hl+], a
    xor a
    ld [hl+], a
    ld [hl+], a
    dec b
    jr nz, .sprites
    ld a, $40
    ldh [$4A], a
    ld a, $08
    ldh [$41], a
    ld a, $03
    ldh [$FF], a
    xor a
    ldh [$0F], a
    ld a, $F3
    ldh [$40], a
    ei
main:
    ld hl, $C000
    inc [hl]
    ld a, [hl]
    and $1F
    inc a
.wait:
    dec a
    jr nz, .wait
    ld a, [hl]
    ldh [$43], a
    ldh [$42], a
    ldh [$47], a
    ldh [$48], a
    ldh [$49], a
    and $1F
    add a, $48
    ldh [$4B], a
    ld a, [hl]
    ldh [$45], a
    and $78
    ldh [$41], a
    jr main

note:
    ldh a, [$44]
    ld [hl+], a
    ldh a, [$41]
    ld [hl+], a
    ldh a, [$04]
    ld [hl], a
    ret
vblank:
    push af
    push hl
    ld hl, $C010
    call note
    pop hl
    pop af
    reti
stat:
    push af
    push hl
    ld hl, $C020
    call note
    pop hl
    pop af
    reti
)";
    return s;
}

// Sessions that follow one another in ROM book the bank they ran in: calls
// from bank 0 into banks 2 and 3 at the same address, loops there, and a
// bank switch made from code in the switched window, whose next bytes are
// alike in both banks so that only the booking tells them apart. Reads of
// ROM from either window, at the window's edges, see the bank mapped.
TEST(QuietSpans, SessionsInSwitchedBanksBookTheirBank) {
    const char* program = R"(
    .bank 0
    .org $0100
    nop
    jp start
    .org $0150
start:
    di
    ld sp, $E000
.main:
    ld a, 2
    ld [$2000], a
    call $4000
    ld hl, $4000
    ld a, [hl]
    add a, e
    ld e, a
    ld a, 3
    ld [$2000], a
    call $4000
    ld a, [$7FFF]
    add a, e
    ld e, a
    ld a, [$3FFF]
    add a, e
    ld e, a
    jr .main
    .org $3FFF
    .db $5A

    .bank 2
    .org $4000
    ld b, 4
.loop:
    dec b
    jr nz, .loop
    call $4100
    ld a, [$7FFF]
    add a, d
    ld d, a
    ret
    .org $4100
    ld a, 2
    ld [$2000], a
    ld b, 3
.wait:
    dec b
    jr nz, .wait
    ret
    .org $7FFF
    .db $22

    .bank 3
    .org $4000
    ld b, 5
.loop:
    dec b
    jr nz, .loop
    call $4100
    ld a, [$7FFF]
    add a, d
    ld d, a
    ret
    .org $4100
    ld a, 2
    ld [$2000], a
    ld b, 3
.wait:
    dec b
    jr nz, .wait
    ret
    .org $7FFF
    .db $33
)";
    std::vector<uint8_t> rom = assembled(program, 0x10000, "banks");
    ASSERT_FALSE(rom.empty());
    rom[0x147] = 0x01; // MBC1
    Pair m(rom, 0);
    for (int slice = 0; slice < 20; slice++) {
        for (GBContext* ctx : {m.quiet, m.full}) {
            gb_run_cycles(ctx, 3000);
            next_frame(ctx);
        }
        const size_t at = first_difference(step_image(m.quiet), step_image(m.full));
        ASSERT_EQ(at, std::string::npos) << "slice " << slice << ", byte " << at;
    }
    bool seen[4] = {};
    for (const GBInterpreterHotspot& h : m.quiet->hotspots)
        if (h.used && h.address >= 0x4000 && h.bank < 4) seen[h.bank] = true;
    EXPECT_TRUE(seen[2] && seen[3]) << "no session booked in both switched banks";
    EXPECT_NE(m.quiet->d, 0) << "no read of the switched banks' data";
}

TEST(QuietSpans, LcdRegisterWritesAgree) {
    for (const bool cgb : {false, true}) {
        SCOPED_TRACE(cgb ? "CGB double speed" : "DMG");
        std::vector<uint8_t> rom = assembled(register_writes_program(cgb), 0x8000, "register writes");
        ASSERT_FALSE(rom.empty());
        rom[0x143] = cgb ? 0x80 : 0x00;
        rom[0x147] = 0x00;
        Pair m(rom, cgb ? 1 : 0);
        std::mt19937 rng(43);
        for (int slice = 0; slice < 300; slice++) {
            const uint32_t budget = slice % 3 ? 1 + rng() % 5000 : 70224;
            const size_t at = run_both(m, budget);
            ASSERT_EQ(at, std::string::npos) << "slice " << slice << ", byte " << at;
        }
        EXPECT_NE(m.quiet->wram[0x21], 0) << "no STAT interrupt came"; // STAT reads with bit 7 set
        const size_t at = first_difference(full_image(m.quiet, g_sound[0].hash), full_image(m.full, g_sound[1].hash));
        EXPECT_EQ(at, std::string::npos) << "byte " << at;
    }
}

} // namespace

namespace {

// A general-purpose HDMA that rewrites tile data while a line is drawn: the
// pixels drawn during one block's stall show the tile as it was, as on a
// machine that draws every pixel on its dot (the traced one).
TEST(QuietSpans, HdmaBlocksDuringDrawingLeavePassedPixelsAlone) {
    RomSpec spec;
    spec.cgb_flag = 0x80;
    Machine plain(spec, 1), traced(spec, 1);
    FILE* trace = std::tmpfile();
    traced->ppu_trace_file = trace;
    for (Machine* m : {&plain, &traced}) {
        GBContext* c = m->ctx;
        for (uint16_t a = 0x9800; a < 0x9C00; a++) gb_write8(c, a, 2); // every map entry shows tile 2
        for (uint16_t i = 0; i < 16; i++) c->wram[0x10 + i] = 0xFF;    // the second block: tile 2 all colour 3
        while (!(c->ppu->ly == 10 && c->ppu->mode == 3 && c->ppu->pixel_x >= 20)) gb_tick(c, 4);
        gb_write8(c, 0xFF51, 0xC0);
        gb_write8(c, 0xFF52, 0x00);
        gb_write8(c, 0xFF53, 0x00);
        gb_write8(c, 0xFF54, 0x10); // tiles 1 and 2
        gb_write8(c, 0xFF55, 0x01); // two blocks, at once
        while (c->ppu->ly == 10) gb_tick(c, 4);
    }
    const uint8_t* a = plain->ppu->framebuffer + 10 * GB_LCD_WIDTH;
    const uint8_t* b = traced->ppu->framebuffer + 10 * GB_LCD_WIDTH;
    int colour0 = 0;
    for (int x = 0; x < GB_LCD_WIDTH; x++) {
        EXPECT_EQ(a[x], b[x]) << "x " << x;
        colour0 += b[x] == 0;
    }
    EXPECT_GT(colour0, 20); // the pixels before the second block saw the old tile
    traced->ppu_trace_file = nullptr;
    std::fclose(trace);
}

} // namespace
