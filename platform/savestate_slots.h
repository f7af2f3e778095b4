// The ten savestate slots behind the save and load shortcuts.
#pragma once

#include <string>

struct GBContext;

extern int g_savestate_slot; // 0-9, shown as 1-10
extern std::string g_savestate_status;

void save_savestate_slot(GBContext* ctx, int slot);
void load_savestate_slot(GBContext* ctx, int slot);
