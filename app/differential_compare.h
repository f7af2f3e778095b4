// The differential runner's state comparison and its report lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct GBContext;

// The whole walk: context fields, LCD unit, sound sample and, with
// `compare_memory`, the LCD unit's buffers and every memory. True when equal;
// otherwise `message` (GB_DIFF_MESSAGE_SIZE bytes) names the first
// difference, generated value first. The caller brings both LCD units up to
// date first (gb_sync).
bool gb_diff_compare_state(const GBContext* generated, const GBContext* interpreter, bool compare_memory,
                           char* message);
// The same walk with each tracked memory read only where either machine
// wrote it since their write spans were last cleared (GBContext::write_spans):
// the same answer and message whenever the two machines were equal then.
bool gb_diff_compare_written(const GBContext* generated, const GBContext* interpreter, bool compare_memory,
                             char* message);
bool gb_diff_compare_ppu(const GBContext* generated, const GBContext* interpreter, bool compare_buffers,
                         char* message);
bool gb_diff_compare_region(const char* name, const uint8_t* first, const uint8_t* second, size_t size,
                            char* message);

// The byte at `address` as memory holds it, without the bus's side effects
// (no LCD catch-up, no OAM corruption, no sound catch-up) and without its
// access rules, so a report or a peek leaves the machine exactly as it was.
uint8_t gb_diff_peek8(GBContext* ctx, uint16_t address);

void gb_diff_print_state(FILE* stream, const char* label, GBContext* ctx);
// Eight bytes from `address`, labelled with the bank of the current pc.
void gb_diff_print_code_bytes(FILE* stream, const char* label, GBContext* ctx, uint16_t address);
