// The serial port, internal clock only: nothing is connected, so a transfer
// sends SB to the host callback and receives 0xFF.
#pragma once

#include <cstdint>

struct GBContext;

// SC written (the bus has stored it with the unused bits set).
void gb_serial_write_control(GBContext* ctx, uint8_t stored);
void gb_serial_tick(GBContext* ctx, uint32_t cycles);
