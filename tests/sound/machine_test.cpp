// The sound unit inside a whole machine: lazy and eager stepping through the
// real time base hand the host the same samples, each with the same cycle,
// however the host cuts the time into runs.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "sound/apu.h"

namespace {

struct Capture {
    std::vector<int16_t> samples;
    std::vector<uint32_t> cycles; // the cycle each sample fell on
};
Capture* g_capture = nullptr;

void on_sample(GBContext* ctx, int16_t left, int16_t right) {
    g_capture->samples.push_back(left);
    g_capture->samples.push_back(right);
    g_capture->cycles.push_back(ctx->audio_clock);
}

// A small CGB program that keeps the unit busy: all four channels, sweep and
// envelopes, wave RAM reads while playing, DIV writes, retriggers, a speed
// switch every 16 rounds and a power cycle every 64; with `transfers`, an
// HBlank transfer started every round, whose blocks stall the CPU inside the
// ticks that reach an HBlank.
std::vector<uint8_t> busy_sound_rom(bool transfers = false) {
    std::vector<uint8_t> rom(0x8000, 0x00);
    rom[0x100] = 0x00;
    rom[0x101] = 0xC3; // jp 0x0150
    rom[0x102] = 0x50;
    rom[0x103] = 0x01;
    rom[0x143] = 0x80; // CGB support
    size_t pc = 0x150;
    auto emit = [&](std::initializer_list<uint8_t> bytes) {
        for (uint8_t b : bytes) rom[pc++] = b;
    };
    auto reg = [&](uint8_t low, uint8_t value) { emit({0x3E, value, 0xE0, low}); }; // ld a,n; ldh (n),a
    emit({0xF3});                                  // di
    reg(0x26, 0x80);
    reg(0x25, 0xFF);
    reg(0x24, 0x77);
    emit({0x21, 0x30, 0xFF, 0x06, 0x10, 0x3E, 0x17}); // ld hl,FF30; ld b,16; ld a,17
    emit({0x22, 0xC6, 0x35, 0x05, 0x20, 0xFA});       // fill: ld (hl+),a; add a,35; dec b; jr nz
    reg(0x10, 0x2A);
    reg(0x11, 0x80);
    reg(0x12, 0xF3);
    reg(0x13, 0x00);
    reg(0x14, 0x87);
    reg(0x16, 0x40);
    reg(0x17, 0x1F);
    reg(0x18, 0x50);
    reg(0x19, 0x86);
    reg(0x1A, 0x80);
    reg(0x1C, 0x20);
    reg(0x1D, 0x40);
    reg(0x1E, 0x85);
    reg(0x20, 0x30);
    reg(0x21, 0xA2);
    reg(0x22, 0x45);
    reg(0x23, 0xC0);
    const size_t main_loop = pc;
    emit({0x16, 0x10, 0x06, 0x00, 0x05, 0x20, 0xFD, 0x15, 0x20, 0xF8}); // delay 16 x 256 rounds
    if (transfers) {
        reg(0x51, 0x00);                           // from 0000
        reg(0x52, 0x00);
        reg(0x53, 0x00);                           // to 8000
        reg(0x54, 0x00);
        reg(0x55, 0xFF);                           // HBlank mode, 128 blocks
    }
    emit({0xF0, 0x04, 0xE0, 0x04});                // DIV write
    emit({0x0C, 0x79, 0xE0, 0x13});                // inc c; NR13 = c
    reg(0x14, 0x87);
    emit({0xF0, 0x30, 0xE0, 0x33});                // wave RAM read and write while playing
    reg(0x19, 0x86);
    reg(0x23, 0xC0);
    emit({0x79, 0xE6, 0x0F, 0x20, 0x06});          // every 16th round:
    emit({0x3E, 0x01, 0xE0, 0x4D, 0x10, 0x00});    //   KEY1 = 1; stop (speed switch)
    emit({0x79, 0xE6, 0x3F, 0x20, 0x0F});          // every 64th round: power off and on
    emit({0xAF, 0xE0, 0x26});
    reg(0x26, 0x80);
    reg(0x25, 0xFF);
    reg(0x24, 0x77);
    emit({0xC3, uint8_t(main_loop & 0xFF), uint8_t(main_loop >> 8)});
    return rom;
}

// Runs of whole frames, or (`sliced`) of a few hundred cycles at most.
Capture run_rom(const std::vector<uint8_t>& rom, uint32_t model, bool eager, uint32_t frames, bool sliced = false) {
    GBConfig config = Quenvale__USA__default_config();
    config.model = model;
    config.cgb_compatibility_mode = 0;
    config.audio_enabled = 1;
    GBContext* ctx = gb_context_create(&config);
    EXPECT_NE(ctx, nullptr);
    if (!ctx) return {};
    EXPECT_TRUE(gb_context_load_rom(ctx, rom.data(), rom.size()));
    ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx, true);
    ctx->callbacks.audio_sample = on_sample;

    Capture capture;
    g_capture = &capture;
    const uint8_t saved = zorv_force_eager_audio;
    zorv_force_eager_audio = eager ? 1 : 0;
    uint32_t seed = 99;
    for (uint32_t f = 0; f < frames; ++f) {
        if (!sliced) {
            gb_run_cycles(ctx, 70224);
        } else {
            for (uint32_t done = 0; done < 70224 && !ctx->frame_done;) {
                seed = seed * 1103515245u + 12345u;
                done += gb_run_cycles(ctx, 1 + (seed >> 16) % 700);
            }
        }
        if (ctx->frame_done) gb_reset_frame(ctx);
    }
    zorv_force_eager_audio = saved;
    EXPECT_NE(ctx->pc, 0) << "the program ran off";
    gb_context_destroy(ctx);
    g_capture = nullptr;
    return capture;
}

std::vector<uint8_t> read_rom(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(SoundMachine, LazyAndEagerGiveTheSameSamples) {
    struct Case { std::string name; std::vector<uint8_t> rom; uint32_t model; size_t min_audible; };
    const Case cases[] = {
        {"busy program", busy_sound_rom(), 1, 100000},
        {"busy program, HBlank transfers", busy_sound_rom(true), 1, 100000},
        {"03-trigger", read_rom(std::string(QUENVALE_TESTROM_DIR) + "/blargg/dmg_sound/rom_singles/03-trigger.gb"), 0, 0},
        {"12-wave", read_rom(std::string(QUENVALE_TESTROM_DIR) + "/blargg/cgb_sound/rom_singles/12-wave.gb"), 1, 0},
    };
    for (const Case& c : cases) {
        ASSERT_GT(c.rom.size(), 0x150u) << c.name;
        const Capture lazy = run_rom(c.rom, c.model, false, 300);
        const Capture eager = run_rom(c.rom, c.model, true, 300);
        const Capture sliced = run_rom(c.rom, c.model, false, 300, true);
        EXPECT_GT(lazy.samples.size(), 2u * 20000u) << c.name;
        EXPECT_EQ(lazy.samples.size(), eager.samples.size()) << c.name;
        EXPECT_TRUE(lazy.samples == eager.samples) << c.name;
        EXPECT_TRUE(lazy.cycles == eager.cycles) << c.name;
        EXPECT_TRUE(sliced.samples == eager.samples) << c.name;
        EXPECT_TRUE(sliced.cycles == eager.cycles) << c.name;
        size_t audible = 0;
        for (int16_t s : lazy.samples) audible += s != 0;
        EXPECT_GE(audible, c.min_audible) << c.name;
    }
}

} // namespace
