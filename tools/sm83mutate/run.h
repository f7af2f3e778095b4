// Runs a game test binary against a replacement image.
#pragma once

#include <atomic>
#include <string>

namespace sm83mutate {

enum class Outcome { NotRun, Passed, Failed, TimedOut, Interrupted };

// What a run runs beside the image: only the tests a GoogleTest filter
// names (all when empty), and where the binary writes the ROM bytes each
// test reads (QUENVALE_TEST_READS; none when empty).
struct RunChoice {
    std::string filter;
    std::string reads;
};

// Runs binary with QUENVALE_TEST_IMAGE=image and its output discarded,
// stopping at its first failing test. After timeout seconds, or once stop
// is set, its whole process group is killed. seconds: how long it ran.
Outcome run_test(const std::string& binary, const std::string& image, const RunChoice& choice, double timeout,
                 const std::atomic<bool>& stop, double& seconds);

} // namespace sm83mutate
