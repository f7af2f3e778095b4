// Saves battery RAM in an endless loop so a test can kill it at any moment.
// Generation g fills every byte with g, so a torn file shows as mixed bytes.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/persistence.h"

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    if (!gb_platform_set_persistence_dir(argv[1])) return 3;
    std::vector<unsigned char> ram(std::strtoul(argv[2], nullptr, 10));
    for (unsigned generation = 1;; generation++) {
        std::fill(ram.begin(), ram.end(), static_cast<unsigned char>(generation));
        if (!sdl_save_battery_ram(nullptr, "crash", ram.data(), ram.size())) return 4;
    }
}
