// Where the answer to "which ROM?" comes from on this system, and reading the
// chosen file.
#pragma once

#include <cstdint>
#include <string>

enum class GBRomChoice { cancelled, picked };

// In order: QUENVALE_ROM (set but empty means Cancel), a desktop file
// chooser when a display and zenity exist, a line on the terminal when the
// run is interactive, otherwise Cancel. Never blocks without a terminal or
// display.
GBRomChoice gb_choose_rom_path(bool interactive, bool has_builtin_game, std::string* path);

// Reads a ROM file of 1 byte to 32 MiB. On failure returns null and sets
// `error` to the message for the user.
uint8_t* gb_read_rom_file(const char* path, uint64_t* size, const char** error);

constexpr uint64_t GB_MAX_ROM_FILE_SIZE = 33554432;
