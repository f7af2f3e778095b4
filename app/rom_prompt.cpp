/*
 * Settles which ROM to load and brings the whole file into memory. gb_prompt_for_rom joins the two
 * halves: gb_choose_rom_path picks one source for the answer, and gb_read_rom_file turns the
 * resulting path into a heap buffer. The path travels in a std::string that is written on `picked`
 * and left alone on `cancelled`. The choosers do not check that the file exists; that comes out
 * when it is opened.
 */
#include "app/rom_prompt.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/embedded_rom.h"
#include "app/launcher.h"
#include "app/message_box.h"
#include "platform/presentation.h"

extern char** environ;

namespace {

// Counts the terminator of the terminal buffer, so the longest typed line is 4094 characters plus
// its newline; the chooser's answer must stay below it too.
constexpr size_t kMaxPathAnswer = 4096;

bool env_nonempty(const char* name) {
    const char* v = std::getenv(name);
    return v && v[0];
}

// The full path of an executable found on PATH, or empty.
std::string find_on_path(const char* program) {
    // Empty entries are skipped, not taken as the current directory. Stepping to end + 1 after the
    // last entry ends the loop: for "/a:/b" start goes 0, 3, 6 against a length of 5.
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string dirs = path;
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty()) {
            std::string candidate = dir + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

void trim_line_end(std::string& s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
}

// The desktop file chooser, started without a shell; its standard output is
// the chosen path.
GBRomChoice zenity_choice(const std::string& zenity, std::string* out) {
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) return GBRomChoice::cancelled;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The actions run in the order added, so the write end becomes standard output before both
    // pipe descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[0]);
    posix_spawn_file_actions_addclose(&actions, pipe_fds[1]);
    const char* argv[] = {
        zenity.c_str(),
        "--file-selection",
        "--title=Select Quenvale ROM",
        "--file-filter=Game Boy ROMs (*.gb;*.gbc;*.bin) | *.gb *.gbc *.bin",
        "--file-filter=All Files (*.*) | *",
        nullptr,
    };
    pid_t pid = -1;
    int rc = posix_spawn(&pid, zenity.c_str(), &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop would not see end of file after the
    // child exits.
    close(pipe_fds[1]);
    if (rc != 0) {
        close(pipe_fds[0]);
        return GBRomChoice::cancelled;
    }
    std::string answer;
    char buf[512];
    for (;;) {
        ssize_t n = read(pipe_fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Past the limit the output is still read but dropped, so the child cannot block on a full
        // pipe; an overlong answer is refused below, not cut short.
        if (answer.size() < kMaxPathAnswer) answer.append(buf, size_t(n));
    }
    close(pipe_fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    trim_line_end(answer);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || answer.empty() || answer.size() >= kMaxPathAnswer)
        return GBRomChoice::cancelled;
    *out = answer;
    return GBRomChoice::picked;
}

GBRomChoice terminal_choice(bool has_builtin_game, std::string* out) {
    std::fprintf(stderr, has_builtin_game ? "Select Quenvale ROM (path, or empty for the built-in game): "
                                          : "Select Quenvale ROM (path): ");
    std::fflush(stderr);
    char line[kMaxPathAnswer];
    if (!std::fgets(line, sizeof line, stdin)) return GBRomChoice::cancelled;
    std::string answer = line;
    if (answer.empty() || answer.back() != '\n') {
        // Longer than any path we accept: drop the rest of the line.
        int c;
        while ((c = std::fgetc(stdin)) != EOF && c != '\n') {
        }
        // A short last line ended by end of file instead of a newline is still accepted; 4095
        // characters without a newline mean the buffer was filled.
        if (answer.size() + 1 >= sizeof line) return GBRomChoice::cancelled;
    }
    trim_line_end(answer);
    if (answer.empty()) return GBRomChoice::cancelled;
    *out = answer;
    return GBRomChoice::picked;
}

} // namespace

GBRomChoice gb_choose_rom_path(bool interactive, bool has_builtin_game, std::string* path) {
    if (const char* env = std::getenv("QUENVALE_ROM")) {
        if (!env[0]) return GBRomChoice::cancelled;
        *path = env;
        return GBRomChoice::picked;
    }
    if (env_nonempty("DISPLAY") || env_nonempty("WAYLAND_DISPLAY")) {
        std::string zenity = find_on_path("zenity");
        // Once the chooser is found its result is final: a cancel or a failed start does not fall
        // through to the terminal.
        if (!zenity.empty()) return zenity_choice(zenity, path);
    }
    if (interactive && isatty(STDIN_FILENO)) return terminal_choice(has_builtin_game, path);
    return GBRomChoice::cancelled;
}

uint8_t* gb_read_rom_file(const char* path, uint64_t* size, const char** error) {
    *size = 0;
    // Non-blocking open, so a FIFO cannot hold the start-up; only regular
    // files are ROMs.
    int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) close(fd);
        *error = "Failed to open ROM file.";
        return nullptr;
    }
    uint64_t length = uint64_t(st.st_size);
    if (st.st_size < 1 || length > GB_MAX_ROM_FILE_SIZE) {
        close(fd);
        *error = "Invalid ROM file size.";
        return nullptr;
    }
    auto* buffer = static_cast<uint8_t*>(std::malloc(length));
    if (!buffer) {
        close(fd);
        *error = "Failed to allocate memory for ROM.";
        return nullptr;
    }
    uint64_t done = 0;
    // Short reads are continued. A file that shrinks after fstat ends the loop early and is
    // refused; bytes added later are not read.
    while (done < length) {
        ssize_t n = read(fd, buffer + done, length - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += uint64_t(n);
    }
    close(fd);
    if (done != length) {
        std::free(buffer);
        *error = "Failed to read ROM file.";
        return nullptr;
    }
    *size = length;
    // The buffer comes from malloc and passes to the caller, who releases it with free.
    return buffer;
}

uint8_t* gb_prompt_for_rom(uint64_t* size) {
    *size = 0;
    std::string path;
    // A cancel returns null silently, while a failed read is also shown to the user.
    if (gb_choose_rom_path(!g_benchmark_mode, rom_size != 0, &path) != GBRomChoice::picked) return nullptr;
    const char* error = nullptr;
    uint8_t* rom = gb_read_rom_file(path.c_str(), size, &error);
    if (!rom) gb_show_error_message(error);
    return rom;
}
