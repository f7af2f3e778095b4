#include "platform/port_input.h"

void host_port_input(GBContext*, uint32_t) {}
