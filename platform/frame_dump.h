// PPM dumps of chosen guest frames, each announced with the frame's hash.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int GB_MAX_DUMP_FRAMES = 100;
// Longest dump path written (the system's own path limit).
constexpr size_t GB_DUMP_PATH_MAX = 4096;

uint32_t gb_frame_hash(const uint32_t* pixels);
// Writes one 160x144 binary PPM and prints its hash line; false when the
// file could not be written.
bool save_ppm(const char* path, const uint32_t* pixels, int frame);
// Called for every presented picture; `frame` is the current guest frame
// number and `present` the present count (both already incremented).
void frame_dump_on_present(const uint32_t* pixels, bool new_frame, int32_t frame, uint64_t present);
