// Input codes for an attached port module. None is ever attached here, so
// the codes go nowhere.
#pragma once

#include <cstdint>

struct GBContext;

void host_port_input(GBContext* ctx, uint32_t code);
