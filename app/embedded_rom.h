// The game's ROM image built into the program; rom_size is 0 in a build
// without one.
#pragma once

#include <cstdint>

extern "C" const uint8_t rom_data[];
extern "C" const uint64_t rom_size;
