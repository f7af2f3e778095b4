/*
 * Finds the path of each persisted file, loads files only at their exact size, and replaces them
 * through a staged copy. The load and save callbacks both build their path with
 * sdl_get_persistent_path, from the chosen directory or else the executable's. Loads then go
 * through load_exact, while saves go through save_file into write_persistence_transaction. A
 * failed load leaves the caller's buffer untouched.
 */
#include "platform/persistence.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

#include "runtime/file_commit.h"
#include "runtime/gb_context.h"

namespace fs = std::filesystem;

namespace {

// Empty means that no directory was chosen. Otherwise it holds an absolute, normalised path.
std::string g_persistence_dir;

const char* kind_name(GBPersistenceTestTarget target) {
    return target == GB_PERSIST_RTC_DATA ? "RTC data" : "battery RAM";
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

// The last component of a save name that can stand as a file name by
// itself. Titles and ids may hold either slash; "." and ".." would name a
// directory.
std::string base_name(const char* name) {
    // Both slash kinds count on every platform: saves/slot1/ gives slot1, while a name of slashes
    // alone leaves an empty part and becomes game.
    if (!name || !name[0]) return "game";
    std::string s = name;
    size_t end = s.size();
    while (end > 0 && is_separator(s[end - 1])) end--;
    size_t begin = end;
    while (begin > 0 && !is_separator(s[begin - 1])) begin--;
    std::string part = s.substr(begin, end - begin);
    if (part.empty() || part == "." || part == "..") return "game";
    return part;
}

std::string executable_dir() {
    // Looked up once and kept. SDL_GetBasePath may return null, which is stored as an empty string
    // and makes sdl_get_persistent_path fall back to a bare file name.
    static const std::string dir = [] {
        char* base = SDL_GetBasePath();
        std::string d = base ? base : "";
        SDL_free(base);
        return d;
    }();
    return dir;
}

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(FILE* f) const { std::fclose(f); }
};

bool load_exact(GBContext* ctx, const char* save_name, const char* extension, void* buffer, uint64_t size,
                const char* kind) {
    if (!buffer || size == 0) return false;
    char path[GB_PERSISTENT_PATH_SIZE];
    if (!sdl_get_persistent_path(path, save_name, extension)) return false;
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "rb"));
    // A file that cannot be opened, as on a first run, is a plain false: persistence_rejected is
    // set only for a file that was opened but did not match.
    if (!file) return false;
    // Read into scratch so a short or long file leaves the caller's RAM as it was.
    std::unique_ptr<uint8_t, decltype(&std::free)> scratch(static_cast<uint8_t*>(std::calloc(size, 1)), &std::free);
    if (!scratch) return false;
    size_t got = std::fread(scratch.get(), 1, size, file.get());
    // Reading one more byte must hit the end of the file, which catches a file that is too long.
    // ferror is needed because fgetc returns EOF for a read error as well.
    bool exact = got == size && std::fgetc(file.get()) == EOF && !std::ferror(file.get());
    if (!exact) {
        if (ctx) ctx->persistence_rejected = 1;
        std::fprintf(stderr,
                     "[ZORV] Rejected %s '%s': expected exactly %zu bytes; automatic persistence overwrite suppressed\n",
                     kind, path, static_cast<size_t>(size));
        return false;
    }
    std::memcpy(buffer, scratch.get(), size);
    return true;
}

bool save_file(const char* save_name, const char* extension, const void* data, uint64_t size,
               GBPersistenceTestTarget target) {
    char path[GB_PERSISTENT_PATH_SIZE];
    if (!sdl_get_persistent_path(path, save_name, extension)) {
        std::fprintf(stderr, "[ZORV] %s path for '%s' is too long; previous file retained\n", kind_name(target),
                     save_name ? save_name : "");
        return false;
    }
    return write_persistence_transaction(path, data, size, target);
}

} // namespace

bool gb_platform_set_persistence_dir(const char* dir) {
    if (!dir || !dir[0]) {
        g_persistence_dir.clear();
        return true;
    }
    std::error_code ec;
    // Made absolute now, so a later change of the working directory does not move the saves.
    fs::path absolute = fs::absolute(fs::path(dir), ec);
    if (ec) return false;
    fs::path normal = absolute.lexically_normal();
    bool is_dir = fs::is_directory(normal, ec);
    if (ec || !is_dir) return false;
    g_persistence_dir = normal.string();
    return true;
}

const std::string& gb_platform_get_persistence_dir() { return g_persistence_dir; }

// Tidies the path by its text alone. A relative path stays relative to the working directory, and
// the persistence directory plays no part.
std::string resolve_writable_path(const char* path) {
    if (!path || !path[0]) return {};
    return fs::path(path).lexically_normal().string();
}

bool sdl_get_persistent_path(char out[GB_PERSISTENT_PATH_SIZE], const char* name, const char* extension) {
    // Cleared first, so a refused path leaves an empty string in the buffer.
    out[0] = 0;
    std::string file = base_name(name) + (extension && extension[0] ? extension : ".sav");
    fs::path full;
    if (!g_persistence_dir.empty()) full = fs::path(g_persistence_dir) / file;
    else if (std::string base = executable_dir(); !base.empty()) full = fs::path(base) / file;
    else full = fs::path(file);
    std::string text = full.lexically_normal().string();
    // Cutting the path short would name some other file.
    if (text.size() >= GB_PERSISTENT_PATH_SIZE) return false;
    // The extra byte is the terminator, so the longest path that fits has 511 characters.
    std::memcpy(out, text.c_str(), text.size() + 1);
    return true;
}

bool sdl_load_battery_ram(GBContext* ctx, const char* save_name, void* buffer, uint64_t size) {
    return load_exact(ctx, save_name, ".sav", buffer, size, "battery RAM");
}

bool sdl_save_battery_ram(GBContext*, const char* save_name, const void* data, uint64_t size) {
    return save_file(save_name, ".sav", data, size, GB_PERSIST_BATTERY_RAM);
}

bool sdl_load_rtc_data(GBContext* ctx, const char* save_name, void* buffer, uint64_t size) {
    return load_exact(ctx, save_name, ".rtc", buffer, size, "RTC data");
}

bool sdl_save_rtc_data(GBContext*, const char* save_name, const void* data, uint64_t size) {
    return save_file(save_name, ".rtc", data, size, GB_PERSIST_RTC_DATA);
}

// target only picks the wording of the messages. Null data is accepted when size is 0 and produces
// an empty file.
bool write_persistence_transaction(const char* path, const void* data, uint64_t size, GBPersistenceTestTarget target) {
    const char* kind = kind_name(target);
    if (!path || !path[0] || (!data && size != 0)) return false;
    const std::string target_path = path;
    // The stage file sits beside its target, so the final rename stays within one directory.
    const std::string stage = target_path + ZORV_STAGE_SUFFIX;

    FILE* file = zorv_stage_open(stage);
    if (!file) {
        std::fprintf(stderr, "[ZORV] %s transaction v1 could not stage '%s': %s; previous file retained\n", kind,
                     stage.c_str(), std::strerror(errno));
        return false;
    }
    size_t written = size ? std::fwrite(data, 1, size, file) : 0;
    bool ok = written == size;
    // Each call stands to the left of &&, so the sync and the close both run even after a short
    // write. Closing can still report a write error, so its result counts too.
    ok = zorv_file_sync(file) && ok;
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) {
        std::remove(stage.c_str());
        std::fprintf(stderr,
                     "[ZORV] %s transaction v1 rejected staged write '%s' (expected %zu bytes, wrote %zu); previous "
                     "file retained\n",
                     kind, stage.c_str(), static_cast<size_t>(size), written);
        return false;
    }
    std::string error;
    // The target is touched only here, after the staged data has been written, synced and closed.
    // Any earlier failure leaves the previous file in place.
    if (!zorv_file_replace(stage, target_path, &error)) {
        std::remove(stage.c_str());
        std::fprintf(stderr, "[ZORV] %s transaction v1 could not atomically replace '%s': %s; previous file retained\n",
                     kind, target_path.c_str(), error.c_str());
        return false;
    }
    return true;
}
