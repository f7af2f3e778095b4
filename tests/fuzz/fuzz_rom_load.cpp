// ROM loading and the mapper set-up on arbitrary images, then bus accesses
// driven by the image's last bytes.
#include "fuzz_common.h"
#include "runtime/bus.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::seed_dir()) {
        const struct {
            const char* name;
            uint8_t type, ram;
            size_t size;
        } seeds[] = {
            {"mbc1_ram", 0x03, 0x03, 0x10000}, {"mbc2", 0x06, 0x00, 0x8000}, {"mbc3_clock", 0x10, 0x02, 0x10000},
            {"mbc5_ram", 0x1B, 0x04, 0x10000}, {"plain", 0x00, 0x00, 0x8000}, {"header_only", 0x01, 0x01, 0x150},
        };
        for (const auto& s : seeds) fuzz::write_seed(s.name, fuzz::cartridge(s.type, s.ram, s.size));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // One machine for every image: loading a cartridge replaces the previous
    // one's ROM, mapper and RAM, and the hard reset the rest.
    static GBContext* ctx = [] {
        GBConfig cfg = Quenvale__USA__default_config();
        cfg.audio_enabled = 0;
        return gb_context_create(&cfg);
    }();
    if (!gb_context_load_rom(ctx, data, size)) return 0;
    if (size >= 0x148) ctx->mbc_type = data[0x147];
    gb_context_reset(ctx, true);
    // Up to 32 accesses of (kind, address low, address high, value) from the end.
    size_t script = size < 128 ? size : 128;
    const uint8_t* p = data + size - script;
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 <= script; i += 4) {
        uint16_t address = uint16_t(p[i + 1] | p[i + 2] << 8);
        if (p[i] & 1) zorv_write8_impl(ctx, address, p[i + 3], false);
        else sum += zorv_read8_impl(ctx, address, false);
        if (p[i] & 2) { // then read through both ROM windows and cartridge RAM
            for (uint16_t a : {0x0000, 0x3FFF, 0x4000, 0x7FFF, 0xA000, 0xBFFF}) sum += zorv_read8_impl(ctx, a, false);
            sum += gb_direct_read_dma_source(ctx, 0x4000) + gb_direct_read_dma_source(ctx, 0xA000);
        }
    }
    if (sum == 0xFFFFFFFF) std::abort(); // keeps the reads
    return 0;
}
