// Save names for ROMs that are not the built-in game.
#pragma once

#include <cstdint>

// The game's own save name: its battery RAM and savestates.
constexpr const char* GB_GAME_SAVE_ID = "Quenvale__USA_";

// A file-name-safe save name from the header title of `rom` (bytes
// 0x134-0x143 up to the first unprintable one; letters, digits, '-' and '_'
// kept, anything else '_'), or "game" when nothing is left. `out` holds 17.
void gb_save_id_from_rom_title(const uint8_t* rom, uint64_t size, char out[17]);
