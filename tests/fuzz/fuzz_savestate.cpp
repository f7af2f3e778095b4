// The savestate loader on arbitrary files; whatever it accepts, the machine
// then runs from without faulting.
#include <cstdio>

#include "fuzz_common.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"

namespace {

const std::vector<uint8_t>& rom() {
    static const std::vector<uint8_t> image = fuzz::cartridge(0x10, 0x02); // MBC3, clock, 8 KiB RAM
    return image;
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
            fuzz::write_seed(audio ? "running_with_sound" : "running_silent", fuzz::get_file(path));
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
    const std::string& path = fuzz::scratch_path(".gbsv");
    if (!fuzz::put_file(path, data, size)) return 0;
    // The header's sound size picks the machine, so both kinds get explored.
    // A machine can be reused: a refused file leaves it alone and an accepted
    // one replaces everything that decides how it runs.
    static GBContext* with_sound = fuzz::machine(rom(), true);
    static GBContext* silent = fuzz::machine(rom(), false);
    GBContext* ctx = size > 0x33 && data[0x30] != 0 ? with_sound : silent;
    if (gb_context_load_state_file(ctx, path.c_str())) {
        gb_run_cycles(ctx, 8000);
        gb_reset_frame(ctx);
        gb_run_cycles(ctx, 8000);
    }
    return 0;
}
