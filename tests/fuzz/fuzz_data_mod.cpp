// The data-mod loader on arbitrary files, then ROM reads through it.
#include <cstring>

#include "fuzz_common.h"
#include "runtime/bus.h"
#include "runtime/data_mod.h"
#include "runtime/sha256.h"

namespace {

const std::vector<uint8_t>& rom() {
    static const std::vector<uint8_t> image = fuzz::cartridge(0x19, 0x00, 0x8000); // MBC5, two banks
    return image;
}

void put32(std::vector<uint8_t>& v, uint32_t x) {
    // Least significant byte first: 92 becomes 5C 00 00 00.
    for (int i = 0; i < 4; i++) v.push_back(uint8_t(x >> (8 * i)));
}

// The fixed part takes 8 + 4 * 4 + 32 + 32 + 4 = 92 bytes, the number stored in its second word.
// Each range then adds its offset, its length, the ROM's own bytes there and as many new ones, so
// it must lie inside the image.
std::vector<uint8_t> mod_file(const std::vector<std::pair<uint32_t, uint32_t>>& ranges) {
    std::vector<uint8_t> f = {'G', 'B', 'D', 'M', 'O', 'D', '1', 0};
    put32(f, 1);
    put32(f, 92);
    put32(f, uint32_t(rom().size()));
    put32(f, 0);
    uint8_t digest[32];
    zorv_sha256(rom().data(), rom().size(), digest);
    f.insert(f.end(), digest, digest + 32);
    f.insert(f.end(), 32, 0x5A);
    put32(f, uint32_t(ranges.size()));
    for (auto [offset, length] : ranges) {
        put32(f, offset);
        put32(f, length);
        f.insert(f.end(), rom().begin() + offset, rom().begin() + offset + length);
        for (uint32_t i = 0; i < length; i++) f.push_back(uint8_t(0xF0 ^ i));
    }
    return f;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::seed_dir()) {
        fuzz::write_seed("one_entry", mod_file({{0x150, 8}}));
        // The first two ranges touch without overlapping, as 0x100 + 4 is 0x104; the third starts
        // the second 16 KiB bank.
        fuzz::write_seed("adjacent_entries", mod_file({{0x100, 4}, {0x104, 2}, {0x4000, 16}}));
        fuzz::write_seed("last_byte", mod_file({{0x7FFF, 1}}));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GBContext* ctx = fuzz::machine(rom(), false);
    static fuzz::Scratch scratch(".gbdmod");
    // An input that cannot be written out is skipped, not reported.
    if (!scratch.put(data, size)) return 0;
    if (zorv_data_mod_load_file(ctx, scratch.path().c_str()) == GB_DATA_MOD_OK) {
        uint32_t sum = 0;
        // Steps of 7 end on 4681 * 7 = 0x7FFF, the image's last byte, so the bound itself is never
        // read.
        for (uint64_t offset = 0; offset <= rom().size(); offset += 7) sum += zorv_data_mod_read_rom(ctx, offset, false);
        for (uint16_t a : {0x0000, 0x0150, 0x3FFF, 0x4000, 0x7FFF}) sum += zorv_read8_impl(ctx, a, false);
        if (sum == 0xFFFFFFFF) std::abort(); // keeps the reads
    }
    return 0;
}
