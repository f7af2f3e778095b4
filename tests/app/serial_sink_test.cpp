/*
 * Feeds text byte by byte to the serial output callback and checks when the verdict word is
 * noticed.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/serial_sink.h"

namespace {

void send(const char* text) {
    for (const char* p = text; *p; p++) zorv_serial_stdout(nullptr, uint8_t(*p));
}

// The sink's state is global, so each step builds on the ones before it.
TEST(SerialSink, VerdictWordInExactCase) {
    send("Test passed\nFAILED\n");
    EXPECT_EQ(zorv_serial_verdict_seen, 0) << "lower or upper case is no verdict";
    send("01:ok\nPasse");
    EXPECT_EQ(zorv_serial_verdict_seen, 0);
    send("d");
    EXPECT_EQ(zorv_serial_verdict_seen, 1) << "seen with the final d";
    EXPECT_EQ(std::memcmp(zorv_serial_verdict_window, "Passed", 6), 0);
    send("\nmore output");
    EXPECT_EQ(zorv_serial_verdict_seen, 1) << "once seen, it stays";
}

} // namespace
