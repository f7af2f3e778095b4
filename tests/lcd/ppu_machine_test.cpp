// The LCD unit inside a whole machine, whose time base counts drawing dots
// itself and catches the unit up late: the picture and the record must be
// those of a machine that draws every dot as it comes (an open LCD trace
// gives it no quiet spans).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <vector>

#include "lcd/ppu.h"
#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"

namespace {

// Copies a loop to high RAM and runs it there: OAM DMA from page C0, a
// wait, OAM DMA from page C1, a wait of another length, so transfers land
// on every part of the lines, sprite lines included.
std::vector<uint8_t> dma_loop_rom(bool cgb) {
    std::vector<uint8_t> rom(0x8000);
    rom[0x143] = cgb ? 0x80 : 0x00;
    const uint8_t start[] = {0x00, 0xC3, 0x50, 0x01};
    const uint8_t copy[] = {0x21, 0x00, 0x02, 0x0E, 0x80, 0x06, 0x14, 0x2A, 0xE2,
                            0x0C, 0x05, 0x20, 0xFA, 0xC3, 0x80, 0xFF};
    const uint8_t loop[] = {0x3E, 0xC0, 0xE0, 0x46, 0x06, 0x32, 0x05, 0x20, 0xFD, 0x3E,
                            0xC1, 0xE0, 0x46, 0x06, 0x39, 0x05, 0x20, 0xFD, 0x18, 0xEC};
    std::memcpy(&rom[0x100], start, sizeof start);
    std::memcpy(&rom[0x150], copy, sizeof copy);
    std::memcpy(&rom[0x200], loop, sizeof loop);
    return rom;
}

GBContext* machine(const std::vector<uint8_t>& rom, bool cgb, bool compat) {
    GBConfig config = Quenvale__USA__default_config();
    config.model = cgb ? 1 : 0;
    config.cgb_compatibility_mode = compat ? 1 : 0;
    config.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&config);
    EXPECT_TRUE(gb_context_load_rom(ctx, rom.data(), rom.size()));
    ctx->mbc_type = 0;
    gb_context_reset(ctx, true);
    std::mt19937 rng(9);
    for (int i = 0; i < 0x4000; ++i) ctx->vram[i] = static_cast<uint8_t>(rng());
    for (int i = 0; i < 64; ++i) ctx->ppu->bg_palette_ram[i] = ctx->ppu->obj_palette_ram[i] = static_cast<uint8_t>(rng());
    // Two OAM images with the sprites of the same bands of lines, their
    // tiles and flags differing.
    for (int page = 0; page < 2; ++page)
        for (int i = 0; i < 160; i += 4) {
            uint8_t* entry = ctx->wram + page * 256 + i;
            entry[0] = static_cast<uint8_t>(16 + (i / 4 % 4) * 36 + i % 7);
            entry[1] = static_cast<uint8_t>(i * 4 % 176);
            entry[2] = static_cast<uint8_t>(rng());
            entry[3] = static_cast<uint8_t>(rng());
        }
    std::memcpy(ctx->oam, ctx->wram, 160);
    const std::pair<uint16_t, uint8_t> registers[] = {{0xFF43, 3}, {0xFF47, 0xE4}, {0xFF48, 0xD2}, {0xFF49, 0x1B},
                                                      {0xFF4A, 90}, {0xFF4B, 60}, {0xFF40, 0xF3}};
    for (const auto& [address, value] : registers) ppu_write_register(ctx->ppu, ctx, address, value);
    return ctx;
}

TEST(LcdInTheMachine, LateDrawingMatchesDotByDotUnderOamDma) {
    struct Case {
        const char* what;
        bool cgb, compat;
    } const cases[] = {{"DMG", false, false}, {"compatibility mode", true, true}, {"CGB", true, false}};
    for (const Case& c : cases) {
        const std::vector<uint8_t> rom = dma_loop_rom(c.cgb && !c.compat);
        GBContext* late = machine(rom, c.cgb, c.compat);
        GBContext* dots = machine(rom, c.cgb, c.compat);
        std::FILE* trace = std::tmpfile();
        ASSERT_NE(trace, nullptr);
        dots->ppu_trace_file = trace;
        int transfers = 0;
        for (int call = 0; call < 3 * 154; ++call) {
            for (GBContext* ctx : {late, dots}) {
                gb_run_cycles(ctx, 456 + call % 5 * 4);
                if (ctx->frame_done) gb_reset_frame(ctx);
            }
            transfers += late->dma.active && late->ppu->mode == 3;
            ppu_flush_pixels(late->ppu, late);
            ppu_flush_pixels(dots->ppu, dots);
            ASSERT_EQ(std::memcmp(late->ppu, dots->ppu, sizeof(GBPpu)), 0) << c.what << ", call " << call;
            ASSERT_EQ(std::memcmp(late->oam, dots->oam, 160), 0) << c.what << ", call " << call;
            ASSERT_EQ(std::memcmp(late->io, dots->io, 0x80), 0) << c.what << ", call " << call;
        }
        EXPECT_GT(transfers, 20) << c.what << ": transfers while lines are drawn";
        dots->ppu_trace_file = nullptr;
        std::fclose(trace);
        gb_context_destroy(late);
        gb_context_destroy(dots);
    }
}

} // namespace
