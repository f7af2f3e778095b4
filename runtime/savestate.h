// Savestate file: the whole running machine in one file.
#pragma once

#include <cstdint>

struct GBContext;

bool gb_context_save_state_file(GBContext* ctx, const char* path);
bool gb_context_load_state_file(GBContext* ctx, const char* path);
bool gb_context_write_state_json(GBContext* ctx, const char* path);
