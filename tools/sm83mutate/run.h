// Runs a game test binary against a replacement image.
#pragma once

#include <atomic>
#include <string>

namespace sm83mutate {

enum class Outcome { NotRun, Passed, Failed, TimedOut, Interrupted };

// Runs binary with QUENVALE_TEST_IMAGE=image and its output discarded,
// stopping at its first failing test. After timeout seconds, or once stop
// is set, its whole process group is killed. seconds: how long it ran.
Outcome run_test(const std::string& binary, const std::string& image, double timeout, const std::atomic<bool>& stop,
                 double& seconds);

} // namespace sm83mutate
