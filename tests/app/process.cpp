/*
 * Runs the built program as a child process for the tests and collects its exit code, stdout and
 * stderr. The environment and arguments are prepared in full before the fork; the child then only
 * redirects its streams, changes directory and executes the program. The parent polls until the
 * child ends or the time runs out, then reads the two output files from the working folder and
 * deletes them. Temporary folders for such runs are created and removed here too.
 */
#include "process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

extern char** environ;

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quenvale-test-XXXXXX").string();
    // mkdtemp overwrites the X's in place, so it needs a writable buffer. If it fails, path stays
    // empty and the destructor removes nothing.
    char* made = mkdtemp(pattern.data());
    if (made) path = made;
}

TempDir::~TempDir() {
    // With an error code remove_all reports failure instead of throwing, which inside a destructor
    // would end the test program.
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

ProcessResult run_program(const std::vector<std::string>& args,
                          const std::vector<std::pair<std::string, const char*>>& env,
                          const std::filesystem::path& cwd, int timeout_seconds) {
    std::map<std::string, std::string> vars;
    // A map keeps one value for each name, so later settings replace inherited ones. The split is
    // at the first '=', which leaves any further ones in the value.
    for (char** e = environ; *e; e++) {
        const char* eq = std::strchr(*e, '=');
        if (eq) vars[std::string(*e, size_t(eq - *e))] = eq + 1;
    }
    vars.erase("DISPLAY");
    vars.erase("WAYLAND_DISPLAY");
    vars.erase("QUENVALE_ROM");
    vars["XDG_DATA_HOME"] = (cwd / "xdg").string();
    vars["SDL_AUDIODRIVER"] = "dummy";
    // Applied after the defaults above, so a test can override them; a null value removes the
    // variable.
    for (const auto& [name, value] : env) {
        if (value)
            vars[name] = value;
        else
            vars.erase(name);
    }
    std::vector<std::string> env_strings;
    for (const auto& [k, v] : vars) env_strings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // Pointers are taken only once the vector is complete, since growing it could move the
    // strings.
    for (std::string& s : env_strings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string exe = QUENVALE_EXE;
    std::vector<std::string> argv_strings{exe};
    // Saves go to the run's folder, never beside the executable; first, so
    // that the test's own last word stays last.
    if (std::find(args.begin(), args.end(), "--save-dir") == args.end()) {
        argv_strings.push_back("--save-dir");
        argv_strings.push_back(cwd.string());
    }
    argv_strings.insert(argv_strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : argv_strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    std::string out_path = (cwd / ".stdout").string(), err_path = (cwd / ".stderr").string();
    ProcessResult r;
    pid_t pid = fork();
    if (pid == 0) {
        int in = open("/dev/null", O_RDONLY);
        int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The output files were opened before the directory change, so a relative cwd still
        // resolves. _exit skips the exit handlers and stdio buffers inherited from the test
        // process.
        if (in < 0 || out < 0 || err < 0 || chdir(cwd.c_str()) != 0) _exit(127);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        execve(exe.c_str(), argv.data(), envp.data());
        _exit(127);
    }
    if (pid < 0) return r;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    int status = 0;
    for (;;) {
        // WNOHANG returns at once while the child runs, which lets the loop watch the deadline.
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, so no zombie remains and its output is final before it is
            // read.
            waitpid(pid, &status, 0);
            r.timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A child ended by a signal has no exit status, so exit_code keeps its initial value.
    if (!r.timed_out && WIFEXITED(status)) r.exit_code = WEXITSTATUS(status);
    r.out = read_file(out_path);
    r.err = read_file(err_path);
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return r;
}
