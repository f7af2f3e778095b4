// The program's entry: command line, machine configuration, start-up in the
// chosen mode, the frame loops and the exit code.
#pragma once

#include <cstdint>

struct GBContext;

int Quenvale__USA__main(int argc, char** argv);

// Loads the built-in game image (when the build has one) and resets.
void Quenvale__USA__init(GBContext* ctx);

// Asks the user for a ROM file. Returns a malloc'd buffer and its size, or
// null with the size 0 (cancelled or failed; failures were reported).
uint8_t* gb_prompt_for_rom(uint64_t* size);
