/*
 * Echoes each serial byte to standard output and shifts it into a six-byte window that is checked
 * for a verdict.
 */
#include "app/serial_sink.h"

#include <cstdio>
#include <cstring>

uint8_t zorv_serial_verdict_window[6];
uint8_t zorv_serial_verdict_seen = 0;

void zorv_serial_stdout(GBContext*, uint8_t byte) {
    std::fputc(byte, stdout);
    std::fflush(stdout);
    // The ranges overlap, hence memmove.
    std::memmove(zorv_serial_verdict_window, zorv_serial_verdict_window + 1, 5);
    zorv_serial_verdict_window[5] = byte;
    if (!std::memcmp(zorv_serial_verdict_window, "Passed", 6) || !std::memcmp(zorv_serial_verdict_window, "Failed", 6))
        zorv_serial_verdict_seen = 1;
}
