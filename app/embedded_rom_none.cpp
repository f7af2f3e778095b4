/*
 * Defines an empty image; C++ forbids zero-length arrays, hence one byte.
 */
#include "app/embedded_rom.h"

extern "C" const uint8_t rom_data[1] = {0};
extern "C" const uint64_t rom_size = 0;
