/*
 * Picks the colours for a monochrome cartridge from its header and writes them into palette
 * memory. compat_palette_combination reduces the title to a checksum, looks it up and returns a
 * combination number; compat_palette_load turns that number into three start indexes and copies
 * four words from each. The checksum, letter and per-checksum tables are linked by position, so an
 * entry cannot be moved in one without moving its partners.
 */
#include "lcd/compat_palettes.h"

#include "runtime/gb_context.h"

const uint8_t compat_title_checksums[COMPAT_CHECKSUM_COUNT] = {
    0x00, 0x88, 0x16, 0x36, 0xD1, 0xDB, 0xF2, 0x3C, 0x8C, 0x92, 0x3D, 0x5C, 0x58, 0xC9, 0x3E, 0x70,
    0x1D, 0x59, 0x69, 0x19, 0x35, 0xA8, 0x14, 0xAA, 0x75, 0x95, 0x99, 0x34, 0x6F, 0x15, 0xFF, 0x97,
    0x4B, 0x90, 0x17, 0x10, 0x39, 0xF7, 0xF6, 0xA2, 0x49, 0x4E, 0x43, 0x68, 0xE0, 0x8B, 0xF0, 0xCE,
    0x0C, 0x29, 0xE8, 0xB7, 0x86, 0x9A, 0x52, 0x01, 0x9D, 0x71, 0x9C, 0xBD, 0x5D, 0x6D, 0x67, 0x3F,
    0x6B,
    // Ambiguous checksums, told apart by the fourth title letter.
    0xB3, 0x46, 0x28, 0xA5, 0xC6, 0xD3, 0x27, 0x61, 0x18, 0x66, 0x6A, 0xBF, 0x0D, 0xF4,
    0xB3, 0x46, 0x28, 0xA5, 0xC6, 0xD3, 0x27, 0x61, 0x18, 0x66, 0x6A, 0xBF, 0x0D, 0xF4,
    0xB3,
};

// Entry i belongs to checksum index 65 + i. Checksum 0xB3 stands at indexes 65, 79 and 93, so a
// fourth letter of 'B', 'U' or 'R' leads to combination 10, 40 or 21.
const char compat_dup_fourth_letters[COMPAT_CHECKSUM_COUNT - COMPAT_UNIQUE_CHECKSUMS] = {
    'B', 'E', 'F', 'A', 'A', 'R', 'B', 'E', 'K', 'E', 'K', ' ', 'R', '-',
    'U', 'R', 'A', 'R', ' ', 'I', 'N', 'A', 'I', 'L', 'I', 'C', 'E', ' ',
    'R',
};

// Each start-up ROM entry names a row of three palette starts and shuffle
// flags choosing which of them the two object palettes take; the distinct
// outcomes are numbered here in order of first use, so entry 0 is combination 0.
const uint8_t compat_palette_per_checksum[COMPAT_CHECKSUM_COUNT] = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  2,  9,  10, 11, 12, 13, 14, 15, 16, 6,  17, 2,  18, 19, 20,
    2,  21, 2,  22, 23, 5,  24, 25, 26, 26, 27, 28, 25, 29, 28, 29, 10, 30, 25, 28, 13, 27, 4,  4,
    2,  28, 31, 2,  18, 26, 28, 28, 32, 24, 33, 26, 28, 28, 2,  0,  34, 10, 35, 26, 31, 16, 36, 10,
    37, 34, 22, 34, 38, 6,  39, 40, 41, 31, 42, 0,  43, 27, 27, 0,  0,  9,  4,  44, 22, 21,
};

// Word index of OBJ palette 0, OBJ palette 1 and BG palette 0.
const uint8_t compat_palette_combo_offsets[COMPAT_COMBINATION_COUNT][3] = {
    {16, 16, 116}, {36, 36, 36},   {0, 0, 0},      {111, 16, 60},   {111, 0, 56},  {96, 96, 96},
    {96, 88, 96},  {112, 16, 112}, {64, 32, 32},   {16, 16, 72},    {76, 91, 36},  {20, 20, 20},
    {64, 112, 40}, {80, 88, 80},   {84, 112, 16},  {76, 76, 36},    {64, 88, 32},  {16, 16, 80},
    {68, 16, 52},  {12, 16, 16},   {16, 116, 116}, {72, 88, 72},    {16, 16, 28},  {104, 104, 104},
    {80, 80, 80},  {112, 112, 0},  {16, 16, 12},   {16, 112, 12},   {112, 12, 0},  {12, 112, 0},
    {16, 92, 112}, {108, 108, 108}, {16, 0, 8},    {8, 68, 8},      {68, 88, 8},   {15, 15, 44},
    {16, 8, 8},    {16, 112, 112}, {16, 16, 8},    {16, 112, 116},  {64, 64, 32},  {100, 12, 112},
    {12, 12, 0},   {0, 112, 32},   {68, 68, 8},
};

// 30 palettes of 4 colours; the tail is padding so that any start index of
// the offset table (at most 116) can read four words.
const uint16_t compat_palette_words[COMPAT_PALETTE_WORD_COUNT] = {
    0x7FFF, 0x32BF, 0x00D0, 0x0000, 0x639F, 0x4279, 0x15B0, 0x04CB, 0x7FFF, 0x6E31, 0x454A, 0x0000,
    0x7FFF, 0x1BEF, 0x0200, 0x0000, 0x7FFF, 0x421F, 0x1CF2, 0x0000, 0x7FFF, 0x5294, 0x294A, 0x0000,
    0x7FFF, 0x03FF, 0x012F, 0x0000, 0x7FFF, 0x03EF, 0x01D6, 0x0000, 0x7FFF, 0x42B5, 0x3DC8, 0x0000,
    0x7E74, 0x03FF, 0x0180, 0x0000, 0x67FF, 0x77AC, 0x1A13, 0x2D6B, 0x7ED6, 0x4BFF, 0x2175, 0x0000,
    0x53FF, 0x4A5F, 0x7E52, 0x0000, 0x4FFF, 0x7ED2, 0x3A4C, 0x1CE0, 0x03ED, 0x7FFF, 0x255F, 0x0000,
    0x036A, 0x021F, 0x03FF, 0x7FFF, 0x7FFF, 0x01DF, 0x0112, 0x0000, 0x231F, 0x035F, 0x00F2, 0x0009,
    0x7FFF, 0x03EA, 0x011F, 0x0000, 0x299F, 0x001A, 0x000C, 0x0000, 0x7FFF, 0x027F, 0x001F, 0x0000,
    0x7FFF, 0x03E0, 0x0206, 0x0120, 0x7FFF, 0x7EEB, 0x001F, 0x7C00, 0x7FFF, 0x3FFF, 0x7E00, 0x001F,
    0x7FFF, 0x03FF, 0x001F, 0x0000, 0x03FF, 0x001F, 0x000C, 0x0000, 0x7FFF, 0x033F, 0x0193, 0x0000,
    0x0000, 0x4200, 0x037F, 0x7FFF, 0x7FFF, 0x7E8C, 0x7C00, 0x0000, 0x7FFF, 0x1BEF, 0x6180, 0x0000,
    0, 0, 0, 0, 0, 0, 0, 0,
};

int compat_palette_combination(const GBContext* ctx) {
    // 0x14B is the highest header byte read below, so 0x14C bytes are enough.
    if (!ctx || !ctx->rom || ctx->rom_length < 0x14C) return 0;
    const uint8_t* rom = ctx->rom;
    // An old licensee byte of 0x33 defers to the two-character code at 0x144, which must then be
    // "01".
    bool nintendo = rom[0x14B] == 0x01 || (rom[0x14B] == 0x33 && rom[0x144] == '0' && rom[0x145] == '1');
    if (!nintendo) return 0;
    // The sum of the sixteen title bytes modulo 256; zero padding does not change it.
    uint8_t checksum = 0;
    for (int i = 0x134; i <= 0x143; ++i) checksum = static_cast<uint8_t>(checksum + rom[i]);
    for (int i = 0; i < COMPAT_CHECKSUM_COUNT; ++i) {
        if (compat_title_checksums[i] != checksum) continue;
        // The first test also keeps the letter index from going negative. When the letter differs
        // the search goes on, as the same checksum may stand again further down; if no letter
        // fits, the result is 0.
        if (i < COMPAT_UNIQUE_CHECKSUMS ||
            rom[0x137] == static_cast<uint8_t>(compat_dup_fourth_letters[i - COMPAT_UNIQUE_CHECKSUMS]))
            return compat_palette_per_checksum[i] & 0x7F;
    }
    return 0;
}

// A start index need not be a multiple of four, so palettes may overlap: 111 yields 0x7FFF,
// 0x7FFF, 0x7E8C, 0x7C00, the last word of one group and the first three of the next.
static void load_palette(uint8_t* ram, int palette, int first_word) {
    for (int c = 0; c < 4; ++c) {
        uint16_t word = compat_palette_words[(first_word + c) % COMPAT_PALETTE_WORD_COUNT];
        // A palette takes eight bytes, low byte first: word 0x32BF is stored as 0xBF, 0x32.
        ram[palette * 8 + c * 2] = static_cast<uint8_t>(word);
        ram[palette * 8 + c * 2 + 1] = static_cast<uint8_t>(word >> 8);
    }
}

void compat_palette_load(int combination, uint8_t bg_palette_ram[64], uint8_t obj_palette_ram[64]) {
    // An out-of-range number would index outside the offset table, so it falls back to combination
    // 0.
    if (combination < 0 || combination >= COMPAT_COMBINATION_COUNT) combination = 0;
    const uint8_t* offsets = compat_palette_combo_offsets[combination];
    load_palette(obj_palette_ram, 0, offsets[0]);
    load_palette(obj_palette_ram, 1, offsets[1]);
    load_palette(bg_palette_ram, 0, offsets[2]);
}
