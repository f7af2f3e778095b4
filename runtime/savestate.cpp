#include "runtime/savestate.h"

#include "runtime/gb_context.h"

bool gb_context_save_state_file(GBContext*, const char*) { return false; }
bool gb_context_load_state_file(GBContext*, const char*) { return false; }
