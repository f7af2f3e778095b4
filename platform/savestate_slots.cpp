#include "platform/savestate_slots.h"

int g_savestate_slot = 0;
std::string g_savestate_status;

// The slot files are not written by this build yet.
void save_savestate_slot(GBContext*, int) {}
void load_savestate_slot(GBContext*, int) {}
