#include "runtime/savestate.h"

#include "runtime/gb_context.h"

bool gb_context_write_state_json(GBContext*, const char*) { return false; }
