// Colours the CGB start-up ROM gives monochrome cartridges.
#pragma once

#include <cstdint>

struct GBContext;

constexpr int COMPAT_CHECKSUM_COUNT = 94;
constexpr int COMPAT_UNIQUE_CHECKSUMS = 65;
constexpr int COMPAT_COMBINATION_COUNT = 45;
constexpr int COMPAT_PALETTE_WORD_COUNT = 128;

extern const uint8_t compat_title_checksums[COMPAT_CHECKSUM_COUNT];
extern const char compat_dup_fourth_letters[COMPAT_CHECKSUM_COUNT - COMPAT_UNIQUE_CHECKSUMS];
extern const uint8_t compat_palette_per_checksum[COMPAT_CHECKSUM_COUNT];
extern const uint8_t compat_palette_combo_offsets[COMPAT_COMBINATION_COUNT][3];
extern const uint16_t compat_palette_words[COMPAT_PALETTE_WORD_COUNT];

// Combination number for the context's cartridge header (0 when it does not
// qualify or its title is unknown).
int compat_palette_combination(const GBContext* ctx);

// Loads OBJ palettes 0 and 1 and BG palette 0 of a combination; the rest of
// both palette memories is left as it is.
void compat_palette_load(int combination, uint8_t bg_palette_ram[64], uint8_t obj_palette_ram[64]);
