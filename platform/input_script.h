// Scripted joypad input ("--input") and the recording of live input
// ("--record-input") in the same token syntax.
#pragma once

#include <cstdint>
#include <string>

struct GBContext;

enum GBInputScriptAnchor : uint32_t {
    GB_SCRIPT_ANCHOR_FRAMES = 0,
    GB_SCRIPT_ANCHOR_CYCLES = 1,
};

struct GBInputScriptEntry {
    uint32_t anchor;
    uint64_t start;    // first frame or T-cycle (FIRST of a periodic token)
    uint64_t end;      // LAST of a periodic token, else start
    uint64_t period;   // 0 unless periodic
    uint64_t duration; // never 0
    uint8_t dpad_mask;   // active low: R bit 0, L 1, U 2, D 3
    uint8_t button_mask; // active low: A bit 0, B 1, T (Select) 2, S (Start) 3
};

constexpr uint32_t GB_INPUT_SCRIPT_MAX_ENTRIES = 2048;
constexpr size_t GB_INPUT_SCRIPT_MAX_LETTERS = 15;

extern GBInputScriptEntry g_input_script[GB_INPUT_SCRIPT_MAX_ENTRIES];
extern int g_script_count;

// Skips leading white space and ends the text after its last non-space
// character, in place.
char* trim_ascii(char* text);
// Digits only, at least one, within 64 bits.
bool parse_script_u64(const char* text, uint64_t* out);
// One token (as written between the commas); false when it breaks a rule.
bool parse_input_script_token(const char* token, GBInputScriptEntry* out);
// The active-low masks of every entry active at cycle `cycles` and guest
// frame `frame`, ANDed together.
void input_script_masks(const GBInputScriptEntry* entries, int count, uint64_t cycles, int64_t frame,
                        uint8_t* dpad, uint8_t* buttons);
// The letters of the inputs pressed in two active-low joypad bytes, in the
// recording's order U, D, L, R, A, B, S, T.
std::string input_record_letters(uint8_t dpad, uint8_t buttons);

// Per event poll: this poll's script masks, then the recording step.
void input_script_poll(GBContext* ctx);
void input_record_poll(GBContext* ctx);
void flush_input_record_segment();
void close_input_record_file();
