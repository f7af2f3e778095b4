// The savestate loader on arbitrary files; whatever it accepts, the machine
// then runs from without faulting.
//
// An input is a savestate without the three LCD frame buffers (161,282 of its
// 220,784 bytes): they are plain pixels that nothing reads back as sizes or
// indices, so the harness puts a fixed picture there, with values no drawing
// makes. Mutations then go to the bytes that matter, and an input stays below
// the size at which the sanitizer's allocator maps fresh pages for every copy.
// A finding replays by running the target on it; the file it stands for is
// the input with the picture put back at kPictureStart.
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "fuzz_common.h"
#include "lcd/ppu.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"

namespace {

// MBC3 with clock and 8 KiB RAM, in two banks: the smallest real image keeps
// the ROM check of every load short.
const std::vector<uint8_t>& rom() {
    static const std::vector<uint8_t> image = fuzz::cartridge(0x10, 0x02, 0x8000);
    return image;
}

constexpr size_t kEramSize = 0x2000;
constexpr size_t kPictureStart = GB_SAVESTATE_HEADER_SIZE + GB_CORE_STATE_SIZE + kEramSize +
                                 GB_SAVESTATE_WRAM_SIZE + GB_SAVESTATE_VRAM_SIZE + GB_SAVESTATE_OAM_SIZE +
                                 GB_SAVESTATE_HRAM_SIZE + GB_SAVESTATE_IO_SIZE + offsetof(GBPpu, framebuffer);
constexpr size_t kPictureSize = offsetof(GBPpu, bg_palette_ram) - offsetof(GBPpu, framebuffer);

const std::vector<uint8_t>& picture() {
    static const std::vector<uint8_t> p = [] {
        std::vector<uint8_t> bytes(kPictureSize);
        for (size_t i = 0; i < kPictureSize; i++) bytes[i] = uint8_t(i * 151 + 7);
        return bytes;
    }();
    return p;
}

// The file an input stands for, in memory: the loader reads a file into its
// staging area and checks it there, so loading from memory is the same path
// without the file system. The picture stays in place between inputs, so
// only the bytes around it are copied again.
const std::vector<uint8_t>& file_of(const uint8_t* data, size_t size) {
    static std::vector<uint8_t> file;
    static bool picture_in_place = false;
    if (size <= kPictureStart) {
        file.assign(data, data + size);
        picture_in_place = false;
        return file;
    }
    file.resize(size + kPictureSize);
    std::memcpy(file.data(), data, kPictureStart);
    if (!picture_in_place) std::memcpy(file.data() + kPictureStart, picture().data(), kPictureSize);
    std::memcpy(file.data() + kPictureStart + kPictureSize, data + kPictureStart, size - kPictureStart);
    picture_in_place = true;
    return file;
}

// A whole savestate file as an input: the picture cut out.
std::vector<uint8_t> compact(std::vector<uint8_t> file) {
    if (file.size() > kPictureStart + kPictureSize)
        file.erase(file.begin() + kPictureStart, file.begin() + kPictureStart + kPictureSize);
    return file;
}

void make_seeds() {
    for (bool audio : {true, false}) {
        GBContext* ctx = fuzz::machine(rom(), audio);
        for (int frame = 0; frame < 3; frame++) {
            gb_run_cycles(ctx, 0);
            gb_reset_frame(ctx);
        }
        std::string path = fuzz::scratch_path(".gbsv");
        if (gb_context_save_state_file(ctx, path.c_str()))
            fuzz::write_seed(audio ? "running_with_sound" : "running_silent", compact(fuzz::get_file(path)));
        std::remove(path.c_str());
        gb_context_destroy(ctx);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
    if (fuzz::seed_dir()) {
        make_seeds();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<uint8_t>& file = file_of(data, size);
    // The header's sound size picks the machine, so both kinds get explored.
    // A machine can be reused: a refused file leaves it alone and an accepted
    // one replaces everything that decides how it runs.
    static GBContext* with_sound = fuzz::machine(rom(), true);
    static GBContext* silent = fuzz::machine(rom(), false);
    GBContext* ctx = size > 0x33 && data[0x30] != 0 ? with_sound : silent;
    if (gb_context_load_state_memory(ctx, file.data(), file.size(), "input")) {
        // A line's worth on each side of a frame's end: every LCD mode and an
        // HBlank transfer come round, the timers, DMA and the clock step.
        gb_run_cycles(ctx, 456);
        gb_reset_frame(ctx);
        gb_run_cycles(ctx, 456);
    }
    return 0;
}
