// Every base and CB opcode, translated and interpreted, single-stepped from
// equal states: both outcomes of every condition, on DMG and CGB, with OAM
// DMA running, with pointers on the DMG OAM-corruption rows, and with
// accesses that fall on the LCD's mode change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lcd/ppu.h"
#include "opcodes_image.h"
#include "runtime/bus.h"
#include "runtime/exec_helpers.h"
#include "runtime/sm83_opcodes.h"
#include "runtime/switches.h"
#include "runtime/time_base.h"

namespace {

enum class Setup { plain, dma, oam_rows, vram_edge, oam_edge };

struct State {
    std::string name;
    uint32_t model;
    bool z, n, h, c;
    Setup setup;
    int distance = 0; // edges: T-cycles until the LCD's mode changes
};

std::vector<State> states(bool with_edges) {
    std::vector<State> list = {
        {"DMG, flags clear", 0, 0, 0, 0, 0, Setup::plain},
        {"DMG, flags set", 0, 1, 1, 1, 1, Setup::plain},
        {"CGB, Z set and C clear", 1, 1, 0, 1, 0, Setup::plain},
        {"CGB, Z clear and C set", 1, 0, 1, 0, 1, Setup::plain},
        {"DMG, OAM DMA from VRAM", 0, 0, 0, 0, 1, Setup::dma},
        {"CGB, OAM DMA from work RAM", 1, 1, 0, 0, 0, Setup::dma},
        {"DMG, mode 2 with pointers on OAM rows", 0, 1, 0, 0, 1, Setup::oam_rows},
    };
    // A memory access placed one T-cycle early or late shows where the LCD
    // starts or stops blocking VRAM and OAM.
    for (int d = 1; with_edges && d <= 16; d++) {
        list.push_back({"DMG, " + std::to_string(d) + " T-cycles before mode 3", 0, 0, 0, 1, 0, Setup::vram_edge, d});
        list.push_back({"DMG, " + std::to_string(d) + " T-cycles before mode 2", 0, 1, 0, 0, 1, Setup::oam_edge, d});
    }
    return list;
}

struct Ticks {
    int fours = 0, ones = 0;
};

// Brings the LCD to where the state wants it, counting the ticks so that the
// other machines get exactly the same.
Ticks reach(GBContext* x, const State& s) {
    Ticks t;
    auto run = [&](int size, auto done) {
        for (int guard = 0; !done() && guard < 200000; guard++) {
            gb_tick(x, size);
            (size == 4 ? t.fours : t.ones)++;
        }
    };
    const GBPpu* p = x->ppu;
    switch (s.setup) {
    case Setup::dma: run(4, [&] { return x->dma.active && x->dma.progress >= 3; }); break;
    case Setup::oam_rows: run(4, [&] { return p->mode == 2 && p->mode_cycles < 8 && p->ly < 140; }); break;
    case Setup::vram_edge:
        run(4, [&] { return p->mode == 2 && p->mode_cycles < 40 && p->ly < 140; });
        run(1, [&] { return p->mode_cycles + s.distance >= 80; });
        break;
    case Setup::oam_edge:
        run(4, [&] { return p->mode == 0 && p->ly < 140 && p->hblank_dots > p->mode_cycles + 40; });
        run(1, [&] { return p->mode_cycles + s.distance >= p->hblank_dots; });
        break;
    default: break;
    }
    return t;
}

void prepare(GBContext* x, const State& s, uint16_t pc, const Ticks& ticks) {
    x->a = 0x3C, x->b = 0x12, x->c = 0x34, x->d = 0x56, x->e = 0x78, x->h = 0x9A, x->l = 0xBC;
    for (unsigned i = 0; i < 0x400; i++) gb_write8(x, uint16_t(0xC000 + i), uint8_t(i * 7 + 1));
    for (unsigned i = 0; i < 0x20; i++) gb_write8(x, uint16_t(0xDFE0 + i), uint8_t(0xA0 + i));
    for (unsigned i = 0; i < 0x7F; i++) gb_write8(x, uint16_t(0xFF80 + i), uint8_t(0x55 ^ i));
    x->bc = 0xC010, x->de = 0xC020, x->hl = 0xC030, x->sp = 0xDFF0;
    switch (s.setup) {
    case Setup::dma:
        // DMG: from VRAM, so the code in ROM stays readable; CGB: from work RAM.
        gb_write8(x, 0xFF46, s.model == 0 ? 0x80 : 0xC1);
        break;
    case Setup::oam_rows: case Setup::oam_edge: x->bc = 0xFE10, x->de = 0xFE40, x->hl = 0xFE80, x->sp = 0xFE60; break;
    case Setup::vram_edge: x->bc = 0x8020, x->de = 0x9810, x->hl = 0x8010, x->sp = 0xFE90; break;
    default: break;
    }
    for (int i = 0; i < ticks.fours; i++) gb_tick(x, 4);
    for (int i = 0; i < ticks.ones; i++) gb_tick(x, 1);
    x->f_z = s.z, x->f_n = s.n, x->f_h = s.h, x->f_c = s.c;
    gb_pack_flags(x);
    x->pc = pc;
}

// The instruction at pc in every state, against the interpreter.
void check_snippet(const char* what, unsigned opcode, uint16_t pc, bool unused, bool memory) {
    const gbx::Image image = gbx_test_image();
    for (const State& s : states(memory)) {
        GBContext* probe = gbx::make_context(image, s.model, false);
        GBContext* t = gbx::make_context(image, s.model, true);
        GBContext* i = gbx::make_context(image, s.model, false);
        ASSERT_TRUE(probe && t && i);
        prepare(probe, s, pc, Ticks{});
        Ticks ticks = reach(probe, s);
        prepare(t, s, pc, ticks);
        prepare(i, s, pc, ticks);
        ASSERT_EQ(gbx::compare_machines(t, i), "") << what << " " << s.name;
        std::string diff = gbx::lockstep_step(t, i);
        EXPECT_EQ(diff, "") << what << " " << std::hex << opcode << " (" << s.name << ")";
        // Everything but the unused opcodes runs translated.
        EXPECT_EQ(t->fallback_site_count, unused ? 1u : 0u) << what << " " << std::hex << opcode << " (" << s.name << ")";
        for (GBContext* x : {probe, t, i}) gb_context_destroy(x);
    }
}

// Instructions that touch memory or put an address on the bus.
bool touches_memory(unsigned op) {
    unsigned lo = op & 7;
    if (op >= 0x40 && op < 0x80) return op != 0x76 && (lo == 6 || ((op >> 3) & 7) == 6);
    if (op >= 0x80 && op < 0xC0) return lo == 6;
    switch (op) {
    case 0x02: case 0x12: case 0x0A: case 0x1A: case 0x22: case 0x32: case 0x2A: case 0x3A: case 0x34: case 0x35:
    case 0x36: case 0x08: case 0x03: case 0x13: case 0x23: case 0x33: case 0x0B: case 0x1B: case 0x2B: case 0x3B:
    case 0xE0: case 0xF0: case 0xE2: case 0xF2: case 0xEA: case 0xFA: case 0xE8: case 0xF8: case 0xC9: case 0xD9:
        return true;
    default: break;
    }
    unsigned low4 = op & 0x0F;
    if (op >= 0xC0 && (low4 == 0x1 || low4 == 0x5 || low4 == 0x7 || low4 == 0xF || low4 == 0x4 || low4 == 0xC ||
                       low4 == 0xD || low4 == 0x0 || low4 == 0x8))
        return true; // POP, PUSH, RST, CALL, RET: the stack
    return false;
}

TEST(XlatOpcodes, EveryBaseOpcodeMatchesTheInterpreter) {
    zorv_dispatch_fallback_tracking_enabled = 1;
    for (unsigned op = 0; op < 256; op++) {
        if (op == 0xCB) continue; // the CB forms have a test of their own
        check_snippet("opcode", op, uint16_t(0x0400 + 8 * op), sm83_is_unused_opcode(uint8_t(op)), touches_memory(op));
    }
}

TEST(XlatOpcodes, EveryCbOpcodeMatchesTheInterpreter) {
    zorv_dispatch_fallback_tracking_enabled = 1;
    for (unsigned op = 0; op < 256; op++) check_snippet("CB opcode", op, uint16_t(0x0C00 + 4 * op), false, (op & 7) == 6);
}

} // namespace
