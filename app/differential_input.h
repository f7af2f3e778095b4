// The differential runner's joypad script: timed presses read from the
// "--input" text, applied alike to both machines.
#pragma once

#include <cstddef>
#include <cstdint>

struct GBContext;

constexpr uint32_t GB_DIFF_INPUT_MAX_ENTRIES = 2048;
constexpr size_t GB_DIFF_MESSAGE_SIZE = 256;

enum GBDiffInputAnchor : uint32_t {
    GB_DIFF_ANCHOR_FRAMES = 0, // against the script's frame count
    GB_DIFF_ANCHOR_CYCLES = 1, // against the machine's total_cycles
};

struct GBDiffInputEntry {
    uint32_t anchor;
    uint64_t begin;
    uint64_t duration; // never 0
    uint8_t dpad_mask;   // active low: bit 0 right, 1 left, 2 up, 3 down
    uint8_t button_mask; // active low: bit 0 A, 1 B, 2 Select, 3 Start
};

struct GBDiffInputScript {
    GBDiffInputEntry entries[GB_DIFF_INPUT_MAX_ENTRIES];
    uint64_t entry_count;
    uint64_t frame; // frames completed since the run began
    // Applied every step: the frame-anchored masks change only with `frame`,
    // so they are kept for the frame they were taken at.
    uint64_t cycle_entry_count;
    mutable uint64_t masks_frame;
    mutable bool masks_valid;
    mutable uint8_t frame_dpad, frame_buttons;
};

// Removes leading and trailing blanks in place; returns the first non-blank
// character (or the terminator).
char* gb_diff_trim_ascii(char* text);

// Reads the whole script into `script` (cleared first). On failure
// `message` (GB_DIFF_MESSAGE_SIZE bytes) says why and the script is unusable.
bool gb_diff_read_input_script(const char* text, GBDiffInputScript* script, char* message);

// The joypad bytes {d-pad, buttons} of one machine at this moment; a new
// press on selected lines raises the joypad interrupt.
void gb_diff_apply_input_state(const GBDiffInputScript* script, GBContext* ctx, uint8_t joypad[2]);
