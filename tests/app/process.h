// Runs the program as a child process in a folder of its own.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct ProcessResult {
    int exit_code = -1; // -1: killed or did not exit
    bool timed_out = false;
    std::string out, err;
};

// A fresh temporary folder, removed when the object goes.
struct TempDir {
    std::filesystem::path path;
    TempDir();
    ~TempDir();
};

// Runs QUENVALE_EXE with `args` in `cwd`, saving there unless `args` name a
// "--save-dir". The environment is the test's own
// without any display, with XDG_DATA_HOME in `cwd`, plus `env` (a value of
// nullptr removes the variable).
ProcessResult run_program(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, const char*>>& env,
                          const std::filesystem::path& cwd, int timeout_seconds = 120);

std::string read_file(const std::filesystem::path& path);
