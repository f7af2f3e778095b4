// The ten savestate slots behind the save and load shortcuts and the menu.
#pragma once

#include <string>

#include "platform/persistence.h"

struct GBContext;

constexpr int GB_SAVESTATE_SLOTS = 10;

extern int g_savestate_slot; // 0-9, shown as 1-10
extern std::string g_savestate_status;

// The slot file's path: the save name (the context's save id, else the
// printable start of the ROM title, else "game") plus ".state1" to
// ".state10". False and "" when the path does not fit.
bool sdl_get_savestate_path(char out[GB_PERSISTENT_PATH_SIZE], const GBContext* ctx, int slot);
void set_savestate_status(const char* operation, int slot, bool ok, const char* detail);
void save_savestate_slot(GBContext* ctx, int slot);
void load_savestate_slot(GBContext* ctx, int slot);
