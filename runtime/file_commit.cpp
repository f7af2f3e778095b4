/*
 * Carries out the steps of a file commit twice over, once with Windows calls and once with POSIX
 * ones. A caller opens the stage, writes it, syncs it while the stream is still open, closes it
 * and only then replaces the target. Closing the stream is left to the caller, even when the sync
 * fails.
 */
#include "runtime/file_commit.h"

#include <cerrno>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

#ifdef _WIN32

FILE* zorv_stage_open(const std::string& stage_path) {
    std::remove(stage_path.c_str());
    return std::fopen(stage_path.c_str(), "wb");
}

bool zorv_file_sync(FILE* file) {
    // fflush comes first because _commit only reaches data that has already left the stdio buffer.
    if (!file || std::fflush(file) != 0) return false;
    return _commit(_fileno(file)) == 0;
}

bool zorv_file_replace(const std::string& source, const std::string& target, std::string* error) {
    if (MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    if (error) {
        char text[256] = {};
        DWORD code = GetLastError();
        if (!FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0,
                            text, sizeof text, nullptr))
            std::snprintf(text, sizeof text, "error %lu", static_cast<unsigned long>(code));
        // System messages end in a line break: "Access is denied.\r\n" becomes "Access is denied."
        size_t n = std::strlen(text);
        while (n && (text[n - 1] == '\n' || text[n - 1] == '\r' || text[n - 1] == ' ')) text[--n] = 0;
        *error = text;
    }
    return false;
}

#else

FILE* zorv_stage_open(const std::string& stage_path) {
    ::unlink(stage_path.c_str());
    // O_EXCL fails if the name exists again since the unlink, even as a dangling link.
    int fd = ::open(stage_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        // close and unlink may overwrite errno, so fdopen's reason is kept for the caller.
        int saved = errno;
        ::close(fd);
        ::unlink(stage_path.c_str());
        errno = saved;
    }
    return file;
}

bool zorv_file_sync(FILE* file) {
    if (!file || std::fflush(file) != 0) return false;
    return ::fsync(::fileno(file)) == 0;
}

bool zorv_file_replace(const std::string& source, const std::string& target, std::string* error) {
    if (::rename(source.c_str(), target.c_str()) != 0) {
        if (error) *error = std::strerror(errno);
        return false;
    }
    // The rename is only durable once the directory entry is on the disk.
    // Some file systems refuse to sync a directory; the replacement itself
    // has happened by then, so that is not a failure.
    size_t slash = target.find_last_of('/');
    // "saves/a.sav" gives "saves", "/a.sav" gives "/" and "a.sav" gives ".".
    std::string dir = slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

#endif
