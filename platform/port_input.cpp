/*
 * Wraps a host code as port input and ignores the returned status.
 */
#include "platform/port_input.h"

#include "platform/port_module.h"

void host_port_input(GBContext* ctx, uint32_t code) {
    GBPortInput in{code, 1};
    zorv_port_input(ctx, &in);
}
