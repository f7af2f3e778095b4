// Cost of drawing frames, for scenes with and without sprites, advanced the
// way the time base does (4 dots a call, or 1,024 in benchmark mode).
// Not a test: prints microseconds per frame.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "lcd_machine.h"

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

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    if (argc > 3) { // one case: frames chunk sprites
        zorv_rgb_framebuffer_enabled = 0;
        std::printf("%.1f us/frame\n", us_per_frame(Flavour::Dmg, std::atoi(argv[3]) != 0,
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
