// Input codes the host sends to an attached port module (F2, F3 and the
// "toggle_port_ui" action).
#pragma once

#include <cstdint>

struct GBContext;

void host_port_input(GBContext* ctx, uint32_t code);
