// The serial-byte sink of "--serial-stdout": bytes to standard output, and
// the "Passed" / "Failed" verdict of test ROMs.
#pragma once

#include <cstdint>

struct GBContext;

extern uint8_t zorv_serial_verdict_window[6]; // last six bytes, oldest first
extern uint8_t zorv_serial_verdict_seen;      // set once, never cleared

void zorv_serial_stdout(GBContext* ctx, uint8_t byte);
