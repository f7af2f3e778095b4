#include "app/save_name.h"

#include <cstring>

void gb_save_id_from_rom_title(const uint8_t* rom, uint64_t size, char out[17]) {
    size_t n = 0;
    if (rom && size >= 0x144) {
        for (int i = 0x134; i < 0x144; i++) {
            uint8_t c = rom[i];
            if (c < 0x20 || c >= 0x7F) break;
            bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                        c == '_';
            out[n++] = safe ? char(c) : '_';
        }
    }
    // Trailing padding is no part of the name; this also keeps a derived name
    // from ever equalling the game's own, which ends in '_'.
    while (n > 0 && out[n - 1] == '_') n--;
    out[n] = '\0';
    if (n == 0) std::strcpy(out, "game");
}
