/*
 * Starts one test process, polls until it ends, and turns the way it ended into an Outcome. The
 * calling thread stays in run_test throughout; stop is looked at between polls, so another thread
 * or a signal handler can cut the run short. A child that was killed here is also waited for
 * before the call returns.
 */
#include "tools/sm83mutate/run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

extern char** environ;

namespace sm83mutate {

namespace {

constexpr const char kImageVariable[] = "QUENVALE_TEST_IMAGE=";
constexpr const char kReadsVariable[] = "QUENVALE_TEST_READS=";

} // namespace

Outcome run_test(const std::string& binary, const std::string& image, const RunChoice& choice, double timeout,
                 const std::atomic<bool>& stop, double& seconds) {
    seconds = 0;
    std::vector<std::string> env;
    // Inherited copies of both variables are dropped, so the child sees just the values chosen
    // here, and no reads variable when choice.reads is empty.
    for (char** e = environ; *e; e++)
        if (std::strncmp(*e, kImageVariable, sizeof kImageVariable - 1) != 0 &&
            std::strncmp(*e, kReadsVariable, sizeof kReadsVariable - 1) != 0)
            env.emplace_back(*e);
    env.push_back(kImageVariable + image);
    if (!choice.reads.empty()) env.push_back(kReadsVariable + choice.reads);
    std::vector<char*> envp;
    // Pointers are taken only once env is complete, since growing it could move the strings.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = binary, fail_fast = "--gtest_fail_fast", filter = "--gtest_filter=" + choice.filter;
    char* argv[] = {arg0.data(), fail_fast.data(), choice.filter.empty() ? nullptr : filter.data(), nullptr};

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // A group of its own, so that a hung run goes with everything it started.
    posix_spawnattr_setpgroup(&attr, 0);
    // A spawned process inherits blocked and ignored signals; the empty mask and the default
    // actions let SIGINT and SIGTERM end the child whatever this process does with them.
    sigset_t none, ours;
    sigemptyset(&none);
    sigemptyset(&ours);
    sigaddset(&ours, SIGINT);
    sigaddset(&ours, SIGTERM);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &ours);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    int err = posix_spawn(&pid, binary.c_str(), &files, &attr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (err != 0) return Outcome::NotRun;

    const auto start = std::chrono::steady_clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    int status = 0;
    // The pause doubles from 200 microseconds to a cap of 10 ms (200, 400, up to 6400, then
    // 10000): short runs are noticed quickly and long ones cost few wake-ups.
    for (int pause_us = 200;; pause_us = std::min(pause_us * 2, 10000)) {
        pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) break;
        if (r < 0 && errno != EINTR) return Outcome::NotRun;
        bool late = elapsed() > timeout;
        if (late || stop.load()) {
            // The child leads its own group, so -pid names that group. The blocking wait after it
            // collects the killed child, which would otherwise stay a zombie.
            kill(-pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            seconds = elapsed();
            return late ? Outcome::TimedOut : Outcome::Interrupted;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(pause_us));
    }
    seconds = elapsed();
    // A run ended by a signal, such as a crash, counts as Failed, like a nonzero exit code.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::Passed : Outcome::Failed;
}

} // namespace sm83mutate
