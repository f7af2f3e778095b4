// A machine record built by hand around one LCD unit: just the memories the
// unit reads, so scenes can be drawn from a hand-made VRAM/OAM state.
#pragma once

#include <cstring>
#include <memory>
#include <vector>

#include "lcd/ppu.h"
#include "runtime/gb_context.h"

enum class Flavour { Dmg, Compat, Cgb };

struct LcdMachine {
    std::unique_ptr<GBContext> ctx = std::make_unique<GBContext>();
    std::unique_ptr<GBPpu> ppu_store = std::make_unique<GBPpu>();
    std::vector<uint8_t> vram = std::vector<uint8_t>(16384);
    std::vector<uint8_t> oam = std::vector<uint8_t>(160);
    std::vector<uint8_t> io = std::vector<uint8_t>(129);
    std::vector<uint8_t> rom;
    GBPpu* ppu = ppu_store.get();

    explicit LcdMachine(Flavour flavour = Flavour::Dmg, std::vector<uint8_t> rom_image = {}) : rom(std::move(rom_image)) {
        ctx->config.model = flavour == Flavour::Dmg ? 0 : 1;
        ctx->config.cgb_compatibility_mode = flavour == Flavour::Compat;
        ctx->vram = vram.data();
        ctx->oam = oam.data();
        ctx->io = io.data();
        if (!rom.empty()) {
            ctx->rom = rom.data();
            ctx->rom_length = rom.size();
        }
        ctx->ppu = ppu;
        ppu_init(ppu);
        ppu_reset(ppu, ctx.get());
    }
    ~LcdMachine() { ctx->rom = nullptr; }

    void write(uint16_t address, uint8_t value) { ppu_write_register(ppu, ctx.get(), address, value); }
    uint8_t read(uint16_t address) { return ppu_read_register(ppu, address); }
    void tick(uint32_t dots) { ppu_tick(ppu, ctx.get(), dots); }
    uint8_t stat_mode() const { return io[0x41] & 3; }

    // LCD off and on again: line 0 of a fresh frame, at its first dot.
    void restart(uint8_t lcdc) {
        write(0xFF40, lcdc & 0x7F);
        write(0xFF40, lcdc | 0x80);
        ctx->frame_done = 0;
        io[0x0F] = 0;
    }
    // Runs until the start of line `line` (dot 0) in the current frame.
    void run_to_line(int line) {
        while (ppu->scanline != line || ppu->mode_cycles != 0 || (ppu->mode != 2 && ppu->mode != 1)) tick(1);
    }
    // Draws one whole frame from a fresh start and stops at the start of VBlank.
    void draw_frame(uint8_t lcdc, uint32_t chunk = 4) {
        restart(lcdc);
        while (!ppu->frame_ready) tick(chunk);
    }

    // Tile row helpers: `pixels` is eight colour indices, left to right.
    void set_tile_row(unsigned bank, unsigned tile_address, unsigned row, const uint8_t (&pixels)[8]) {
        uint8_t low = 0, high = 0;
        for (int c = 0; c < 8; ++c) {
            low |= static_cast<uint8_t>((pixels[c] & 1) << (7 - c));
            high |= static_cast<uint8_t>(((pixels[c] >> 1) & 1) << (7 - c));
        }
        vram[bank * 0x2000 + (tile_address - 0x8000) + row * 2] = low;
        vram[bank * 0x2000 + (tile_address - 0x8000) + row * 2 + 1] = high;
    }
    void fill_tile(unsigned bank, unsigned tile_address, uint8_t index) {
        const uint8_t row[8] = {index, index, index, index, index, index, index, index};
        for (unsigned r = 0; r < 8; ++r) set_tile_row(bank, tile_address, r, row);
    }
    void set_sprite(int i, uint8_t y, uint8_t x, uint8_t tile, uint8_t flags) {
        oam[i * 4] = y;
        oam[i * 4 + 1] = x;
        oam[i * 4 + 2] = tile;
        oam[i * 4 + 3] = flags;
    }
    void set_palette_color(bool obj, int palette, int colour, uint16_t rgb) {
        uint8_t* ram = obj ? ppu->obj_palette_ram : ppu->bg_palette_ram;
        ram[palette * 8 + colour * 2] = static_cast<uint8_t>(rgb);
        ram[palette * 8 + colour * 2 + 1] = static_cast<uint8_t>(rgb >> 8);
    }

    uint8_t shade(int x, int y) const { return ppu->framebuffer[y * GB_LCD_WIDTH + x]; }
    uint16_t color(int x, int y) const { return ppu->color_framebuffer[y * GB_LCD_WIDTH + x]; }
};
