// Cost of drawing frames. Not a test: prints microseconds per frame.
//
//   lcd_bench [FRAMES]                    unit alone, advanced 4 or 1,024 dots a call
//   lcd_bench FRAMES CHUNK SPRITES [dmg|compat|cgb]   one such case
//   lcd_bench scene dmg|compat|cgb busy|halt [FRAMES [PICTURE.ppm]]
//
// The scene is a whole machine drawing a game-like picture: a background
// with CGB attributes, a window over the bottom rows and ten sprites on two
// bands of lines, some behind the background. Its CPU either spins in a
// loop (the time base catches the unit up as a running program does) or
// halts between VBlank interrupts.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "lcd_machine.h"
#include "runtime/cartridge.h"
#include "runtime/run_loop.h"

namespace {

double us_per_frame(Flavour flavour, bool sprites, uint32_t chunk, int frames) {
    LcdMachine m(flavour);
    std::mt19937 rng(1);
    for (auto& v : m.vram) v = static_cast<uint8_t>(rng());
    if (sprites)
        for (int i = 0; i < 40; ++i) m.set_sprite(i, static_cast<uint8_t>(16 + i * 4), static_cast<uint8_t>(8 + i * 4), 1, 0);
    m.write(0xFF43, 3);
    m.write(0xFF47, 0xE4);
    m.restart(sprites ? 0xB3 : 0xB1);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        ppu_clear_frame_ready(m.ppu);
        for (uint32_t dots = 0; dots < 70224; dots += chunk) m.tick(chunk);
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    return took.count() / frames;
}

int scene(const std::string& flavour, bool halt, int frames, const char* ppm) {
    const bool cgb = flavour != "dmg";
    std::vector<uint8_t> rom(0x8000);
    rom[0x143] = flavour == "cgb" ? 0x80 : 0x00;
    const uint8_t start[] = {0x00, 0xC3, 0x50, 0x01};
    std::memcpy(&rom[0x100], start, sizeof start);
    rom[0x40] = 0xD9; // VBlank: RETI
    // Spin: JR -2. Halt: IE = VBlank, EI, then HALT / JR back.
    const uint8_t spin[] = {0x18, 0xFE};
    const uint8_t sleep[] = {0x3E, 0x01, 0xE0, 0xFF, 0xFB, 0x76, 0x00, 0x18, 0xFC};
    if (halt)
        std::memcpy(&rom[0x150], sleep, sizeof sleep);
    else
        std::memcpy(&rom[0x150], spin, sizeof spin);

    GBConfig config = Quenvale__USA__default_config();
    config.model = cgb ? 1 : 0;
    config.cgb_compatibility_mode = flavour == "compat" ? 1 : 0;
    config.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&config);
    if (!ctx || !gb_context_load_rom(ctx, rom.data(), rom.size())) return 2;
    ctx->mbc_type = 0;
    gb_context_reset(ctx, true);
    zorv_rgb_framebuffer_enabled = 0;

    std::mt19937 rng(3);
    for (int i = 0; i < 0x4000; ++i) ctx->vram[i] = static_cast<uint8_t>(rng());
    // Attributes: any palette, bank and flips; priority on one tile in eight.
    for (int i = 0x3800; i < 0x4000; ++i) ctx->vram[i] = static_cast<uint8_t>(rng() & (rng() % 8 ? 0x6F : 0xEF));
    for (int i = 0; i < 64; ++i) ctx->ppu->bg_palette_ram[i] = ctx->ppu->obj_palette_ram[i] = static_cast<uint8_t>(rng());
    std::memset(ctx->oam, 0, 160);
    for (int i = 0; i < 10; ++i) {
        uint8_t* band1 = ctx->oam + 4 * i;
        uint8_t* band2 = ctx->oam + 4 * (10 + i);
        band1[0] = 16 + 40;
        band1[1] = static_cast<uint8_t>(8 + 14 * i + (i & 1) * 3);
        band1[2] = static_cast<uint8_t>(rng());
        band1[3] = static_cast<uint8_t>(rng() & (i % 3 ? 0x7F : 0xFF));
        band2[0] = static_cast<uint8_t>(16 + 84 + i);
        band2[1] = static_cast<uint8_t>(30 + 9 * i);
        band2[2] = static_cast<uint8_t>(rng());
        band2[3] = static_cast<uint8_t>(rng() & 0xBF);
    }
    const std::pair<uint16_t, uint8_t> registers[] = {
        {0xFF43, 5}, {0xFF42, 17}, {0xFF47, 0xE4}, {0xFF48, 0xD2}, {0xFF49, 0x1B}, {0xFF4A, 112}, {0xFF4B, 7 + 8},
        {0xFF40, 0xF7},
    };
    for (const auto& [address, value] : registers) ppu_write_register(ctx->ppu, ctx, address, value);

    const auto began = std::chrono::steady_clock::now();
    int drawn = 0;
    while (drawn < frames) {
        gb_run_cycles(ctx, 70224);
        if (ctx->frame_done) {
            ++drawn;
            gb_reset_frame(ctx);
        }
    }
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - began;
    uint32_t hash = 2166136261u;
    for (int i = 0; i < GB_LCD_PIXELS; ++i) hash = (hash ^ ctx->ppu->color_framebuffer[i]) * 16777619u;
    std::printf("scene %s %s: %.1f us/frame, picture %08X\n", flavour.c_str(), halt ? "halt" : "busy",
                took.count() / frames, hash);
    if (ppm)
        if (std::FILE* out = std::fopen(ppm, "wb")) {
            std::fprintf(out, "P6\n160 144\n255\n");
            for (int i = 0; i < GB_LCD_PIXELS; ++i) {
                const uint16_t c = ctx->ppu->color_framebuffer[i];
                const uint8_t rgb[3] = {static_cast<uint8_t>((c & 31) * 255 / 31),
                                        static_cast<uint8_t>(((c >> 5) & 31) * 255 / 31),
                                        static_cast<uint8_t>(((c >> 10) & 31) * 255 / 31)};
                std::fwrite(rgb, 1, 3, out);
            }
            std::fclose(out);
        }
    gb_context_destroy(ctx);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 3 && std::string(argv[1]) == "scene")
        return scene(argv[2], std::string(argv[3]) == "halt", argc > 4 ? std::atoi(argv[4]) : 600,
                     argc > 5 ? argv[5] : nullptr);
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    if (argc > 3) { // one case: frames chunk sprites [dmg|compat|cgb]
        zorv_rgb_framebuffer_enabled = 0;
        const std::string name = argc > 4 ? argv[4] : "dmg";
        const Flavour flavour = name == "cgb" ? Flavour::Cgb : name == "compat" ? Flavour::Compat : Flavour::Dmg;
        std::printf("%.1f us/frame\n", us_per_frame(flavour, std::atoi(argv[3]) != 0,
                                                    static_cast<uint32_t>(std::atoi(argv[2])), frames));
        return 0;
    }
    for (int rgb = 1; rgb >= 0; --rgb) {
        zorv_rgb_framebuffer_enabled = static_cast<uint8_t>(rgb);
        for (bool sprites : {false, true})
            for (uint32_t chunk : {4u, 1024u})
                std::printf("rgb=%d sprites=%d chunk=%4u  DMG %7.1f  CGB %7.1f us/frame\n", rgb, sprites, chunk,
                            us_per_frame(Flavour::Dmg, sprites, chunk, frames),
                            us_per_frame(Flavour::Cgb, sprites, chunk, frames));
    }
    return 0;
}
