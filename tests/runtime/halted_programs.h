// Programs that spend their time halted, woken by one set of interrupt
// sources each, for the tests that hold a halted CPU's jumps against idling
// 4 T-cycles at a time. Every handler reads LY, STAT, DIV and TIMA into work
// RAM, so a wake one step early or late shows in the machine's memory.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "runtime/gb_context.h"
#include "tools/sm83asm/sm83asm.h"

struct HaltedCase {
    const char* why;
    uint32_t model;
    bool double_speed;
    uint8_t ie;
    uint8_t stat;            // STAT sources
    uint8_t lyc;
    uint8_t tac;             // 0: timer off
    uint8_t serial;          // SC value that starts each transfer (0: none)
    bool hblank_hdma;        // an HBlank HDMA, restarted in every VBlank
    uint8_t stat_delay;      // rounds of a delay loop in the STAT handler
    bool lcd_off;
    bool presses;            // the host presses and releases A while the CPU halts
    bool benchmark_ticks;
    bool drift;              // the main loop waits longer after each wake (4 to 68 cycles in 4-cycle steps), the
                             // STAT handler sets SCX to LY and sums TIMA, and the window shows from line 64
};

inline const HaltedCase kHaltedCases[] = {
    {"DMG, VBlank", 0, false, 0x01, 0, 0, 0, 0, false, 0, false, false, false, false},
    {"DMG, STAT HBlank", 0, false, 0x03, 0x08, 0, 0, 0, false, 0, false, false, false, false},
    {"DMG, STAT HBlank and timer", 0, false, 0x07, 0x08, 0, 0x05, 0, false, 0, false, false, false, true},
    {"DMG, STAT VBlank", 0, false, 0x02, 0x10, 0, 0, 0, false, 0, false, false, false, false},
    {"DMG, STAT OAM", 0, false, 0x02, 0x20, 0, 0, 0, false, 0, false, false, false, false},
    {"DMG, STAT LY=LYC", 0, false, 0x03, 0x40, 0x50, 0, 0, false, 0, false, false, false, false},
    {"DMG, STAT LY=LYC 0", 0, false, 0x02, 0x40, 0x00, 0, 0, false, 0, false, false, false, false},
    {"DMG, STAT LY=LYC 153, VBlank disabled", 0, false, 0x02, 0x40, 153, 0, 0, false, 0, false, false, false, false},
    {"DMG, timer at 262144 Hz", 0, false, 0x05, 0, 0, 0x05, 0, false, 0, false, false, false, false},
    {"DMG, timer counting, its interrupt disabled",
     0, false, 0x01, 0, 0, 0x04, 0, false, 0, false, false, false, false},
    {"DMG, serial", 0, false, 0x09, 0, 0, 0, 0x81, false, 0, false, false, false, false},
    {"DMG, joypad press", 0, false, 0x10, 0, 0, 0, 0, false, 0, false, true, false, false},
    {"DMG, LCD off, timer", 0, false, 0x04, 0, 0, 0x06, 0, false, 0, true, false, false, false},
    {"CGB, VBlank, LY=LYC and timer", 1, false, 0x07, 0x40, 90, 0x06, 0, false, 0, false, false, false, false},
    {"CGB double speed, VBlank, LY=LYC and timer",
     1, true, 0x07, 0x40, 90, 0x06, 0, false, 0, false, false, false, false},
    {"CGB double speed, STAT HBlank and OAM", 1, true, 0x02, 0x28, 0, 0, 0, false, 0, false, false, false, false},
    {"CGB double speed, STAT HBlank and timer", 1, true, 0x07, 0x08, 0, 0x05, 0, false, 0, false, false, false, true},
    {"CGB double speed, STAT VBlank", 1, true, 0x03, 0x10, 0, 0x05, 0, false, 0, false, false, false, false},
    {"CGB double speed, fast serial", 1, true, 0x09, 0, 0, 0, 0x83, false, 0, false, false, false, false},
    {"CGB double speed, HBlank HDMA, STAT OAM", 1, true, 0x03, 0x20, 0, 0, 0, true, 24, false, false, false, false},
    {"CGB, HBlank HDMA, STAT OAM and timer", 1, false, 0x07, 0x20, 0, 0x05, 0, true, 12, false, false, false, false},
    {"CGB double speed, joypad press", 1, true, 0x11, 0, 0, 0x04, 0, false, 0, false, true, false, false},
    {"CGB double speed, LCD off, serial", 1, true, 0x08, 0, 0, 0, 0x81, false, 0, true, false, false, false},
    {"DMG, benchmark ticks, VBlank and timer", 0, false, 0x05, 0, 0, 0x04, 0, false, 0, false, false, true, false},
    {"DMG, benchmark ticks, STAT HBlank and timer", 0, false, 0x07, 0x08, 0, 0x05, 0, false, 0, false, false, true, true},
    {"DMG, benchmark ticks, STAT OAM and LY=LYC, timer", 0, false, 0x07, 0x60, 0x50, 0x06, 0, false, 0, false, false, true,
     true},
    {"DMG, benchmark ticks, STAT VBlank and serial", 0, false, 0x0B, 0x10, 0, 0, 0x81, false, 0, false, false, true, true},
    {"DMG, benchmark ticks, LY=LYC 0, timer, presses", 0, false, 0x16, 0x40, 0, 0x07, 0, false, 0, false, true, true, false},
    {"CGB, benchmark ticks, STAT HBlank and timer", 1, false, 0x07, 0x08, 0, 0x05, 0, false, 0, false, false, true, true},
    {"CGB, benchmark ticks, HBlank HDMA, STAT OAM, serial", 1, false, 0x0B, 0x20, 0, 0, 0x81, true, 12, false, false, true,
     false},
    {"DMG, benchmark ticks, LCD off, timer", 0, false, 0x04, 0, 0, 0x06, 0, false, 0, true, false, true, false},
    {"CGB, benchmark ticks, LCD off, serial and timer", 1, false, 0x0C, 0, 0, 0x05, 0x81, false, 0, true, false, true,
     false},
    {"CGB, benchmark ticks, LY=LYC", 1, false, 0x02, 0x40, 40, 0, 0, false, 0, false, false, true, false},
    {"CGB double speed, benchmark ticks, VBlank", 1, true, 0x01, 0, 0, 0, 0, false, 0, false, false, true, false},
};

inline std::string halted_program_text(const HaltedCase& c) {
    char buf[96];
    std::string s = R"(
    .bank 0
    .org $0040
    jp vblank
    .org $0048
    jp stat
    .org $0050
    jp timer
    .org $0058
    jp serial
    .org $0060
    jp joypad
    .org $0100
    nop
    jp start
    .org $0150
start:
    di
    ld sp, $DFF0
)";
    if (c.double_speed) s += "    ld a, $30\n    ldh [$00], a\n    ld a, 1\n    ldh [$4D], a\n    stop\n";
    if (c.lcd_off) s += "    xor a\n    ldh [$40], a\n";
    // Channel 2 plays throughout: every sample is heard.
    s += R"(
    ld a, $80
    ldh [$26], a
    ld a, $FF
    ldh [$25], a
    ld a, $F0
    ldh [$17], a
    ld a, $87
    ldh [$19], a
)";
    std::snprintf(buf, sizeof buf, "    ld a, %u\n    ldh [$45], a\n    ld a, %u\n    ldh [$41], a\n", c.lyc, c.stat);
    s += buf;
    std::snprintf(buf, sizeof buf, "    ld a, $C0\n    ldh [$06], a\n    ld a, %u\n    ldh [$07], a\n", c.tac);
    s += buf;
    if (c.hblank_hdma) s += "    call start_hdma\n";
    if (c.drift) {
        // The window from line 64 on, at the left edge on a DMG.
        std::snprintf(buf, sizeof buf, "    ld a, 64\n    ldh [$4A], a\n    ld a, %u\n    ldh [$4B], a\n",
                      c.model ? 0x57 : 0);
        s += buf;
        s += "    ld a, $B1\n    ldh [$40], a\n";
    }
    s += "    ld a, $10\n    ldh [$00], a\n"; // P1: the buttons
    std::snprintf(buf, sizeof buf, "    xor a\n    ldh [$0F], a\n    ld a, %u\n    ldh [$FF], a\n", c.ie);
    s += buf;
    if (c.serial) {
        std::snprintf(buf, sizeof buf, "    ld a, %u\n    ldh [$02], a\n", c.serial);
        s += buf;
    }
    s += R"(
    ei
main:
    halt
    nop
    ld hl, $C000
    inc [hl]
)";
    if (c.drift) s += R"(
    ld a, [hl]
    rra
    jr nc, .even
    nop
    nop
.even:
    rra
    jr nc, .quarter
    nop
    nop
    nop
.quarter:
    ld a, [hl]
    and $0F
    inc a
.drift:
    dec a
    jr nz, .drift
)";
    s += R"(
    jr main

; Where each wake found the machine.
note:
    ldh a, [$44]
    ld [hl+], a
    ldh a, [$41]
    ld [hl+], a
    ldh a, [$04]
    ld [hl+], a
    ldh a, [$05]
    ld [hl], a
    ret

vblank:
    push af
    push hl
    ld hl, $C010
    call note
)";
    if (c.hblank_hdma) s += "    call start_hdma\n";
    s += R"(
    pop hl
    pop af
    reti
stat:
    push af
    push hl
    ld hl, $C020
    call note
)";
    // The next line's fine scroll: its drawing starts later. And a sum of
    // TIMA at every visit, which a visit a few cycles off changes for good.
    if (c.drift) {
        s += "    ldh a, [$44]\n    ldh [$43], a\n";
        s += "    ld hl, $C024\n    ldh a, [$05]\n    add a, [hl]\n    ld [hl], a\n";
    }
    if (c.stat_delay) {
        // Still running where drawing ends: HBlank HDMA blocks move.
        std::snprintf(buf, sizeof buf, "    ld a, %u\n.delay:\n    dec a\n    jr nz, .delay\n", c.stat_delay);
        s += buf;
    }
    s += R"(
    pop hl
    pop af
    reti
timer:
    push af
    push hl
    ld hl, $C030
    call note
    pop hl
    pop af
    reti
serial:
    push af
    push hl
    ld hl, $C040
    call note
)";
    std::snprintf(buf, sizeof buf, "    ld a, %u\n    ldh [$02], a\n", c.serial);
    s += buf;
    s += R"(
    pop hl
    pop af
    reti
joypad:
    push af
    push hl
    ld hl, $C050
    call note
    pop hl
    pop af
    reti

; Sixteen blocks from C100 to 8800 in the HBlanks to come.
start_hdma:
    ld a, $C1
    ldh [$51], a
    xor a
    ldh [$52], a
    ld a, $08
    ldh [$53], a
    xor a
    ldh [$54], a
    ld a, $8F
    ldh [$55], a
    ret
)";
    return s;
}

inline std::vector<uint8_t> halted_program(const HaltedCase& c) {
    sm83asm::Options options;
    options.rom_size = 0x8000;
    if (c.model == 1) options.title = "HALTED CGB";
    const sm83asm::Result r = sm83asm::assemble_text(halted_program_text(c), options, c.why);
    for (const auto& e : r.errors) ADD_FAILURE() << e.text();
    std::vector<uint8_t> rom = r.rom;
    if (!rom.empty()) {
        rom[0x143] = c.model == 1 ? 0x80 : 0x00;
        rom[0x147] = 0x00; // no mapper
    }
    return rom;
}

// The host's rule for a press: the interrupt flag, and the CPU leaves HALT.
inline void halted_press(GBContext* ctx, uint8_t* joypad, bool down) {
    const bool selected = !(ctx->io[0x00] & 0x20);
    joypad[1] = down ? 0x0E : 0x0F;
    if (down && selected) {
        ctx->io[0x0F] |= 0x10;
        ctx->halted = 0;
    }
}
