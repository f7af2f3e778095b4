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

// Writes the file an input stands for. The picture stays on file between
// inputs, so only the bytes around it are written again.
bool put_file_of(fuzz::Scratch& scratch, const uint8_t* data, size_t size) {
    static bool picture_on_file = false;
    if (size <= kPictureStart) {
        picture_on_file = false;
        return scratch.put(data, size);
    }
    bool ok = scratch.write(0, data, kPictureStart) &&
              (picture_on_file || scratch.write(kPictureStart, picture().data(), kPictureSize)) &&
              scratch.write(kPictureStart + kPictureSize, data + kPictureStart, size - kPictureStart) &&
              scratch.cut(size + kPictureSize);
    picture_on_file = ok;
    return ok;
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
    static fuzz::Scratch scratch(".gbsv");
    if (!put_file_of(scratch, data, size)) return 0;
    // The header's sound size picks the machine, so both kinds get explored.
    // A machine can be reused: a refused file leaves it alone and an accepted
    // one replaces everything that decides how it runs.
    static GBContext* with_sound = fuzz::machine(rom(), true);
    static GBContext* silent = fuzz::machine(rom(), false);
    GBContext* ctx = size > 0x33 && data[0x30] != 0 ? with_sound : silent;
    if (gb_context_load_state_file(ctx, scratch.path().c_str())) {
        // A line's worth on each side of a frame's end: every LCD mode and an
        // HBlank transfer come round, the timers, DMA and the clock step.
        gb_run_cycles(ctx, 456);
        gb_reset_frame(ctx);
        gb_run_cycles(ctx, 456);
    }
    return 0;
}
