// Shared by the fuzz targets: the fixed cartridges they run, scratch files
// for loaders that take a path, inputs as text, the report of a broken
// promise, and writing of fresh seed inputs.
#pragma once

#include <fcntl.h>
#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "runtime/cartridge.h"
#include "runtime/gb_context.h"

namespace fuzz {

// A small cartridge of the given type: a header, then a loop that keeps
// touching the mapper, cartridge RAM and the clock latch.
inline std::vector<uint8_t> cartridge(uint8_t type, uint8_t ram_code, size_t size = 0x10000) {
    if (size < 0x150) size = 0x150;
    std::vector<uint8_t> rom(size);
    for (size_t i = 0; i < size; i++) rom[i] = uint8_t(i * 29 + 3);
    for (size_t i = 0x100; i < 0x150; i++) rom[i] = 0;
    const char title[] = "FUZZCART";
    for (size_t i = 0; i + 1 < sizeof title; i++) rom[0x134 + i] = uint8_t(title[i]);
    rom[0x147] = type;
    rom[0x148] = 1; // 64 KiB
    rom[0x149] = ram_code;
    const uint8_t code[] = {
        0x3E, 0x0A, 0xEA, 0x00, 0x00, // LD A,0x0A; LD (0x0000),A  (RAM on)
        0x3E, 0x08, 0xEA, 0x00, 0x40, // LD A,0x08; LD (0x4000),A  (clock seconds)
        0xAF, 0xEA, 0x00, 0x60,       // XOR A; LD (0x6000),A
        0x3C, 0xEA, 0x00, 0x60,       // INC A; LD (0x6000),A      (latch)
        0xFA, 0x00, 0xA0,             // LD A,(0xA000)
        0xEA, 0x00, 0xC0,             // LD (0xC000),A
        0x3E, 0x02, 0xEA, 0x00, 0x20, // LD A,2; LD (0x2000),A     (ROM bank 2)
        0xFB,                         // EI
        0xC3, 0x50, 0x01,             // JP 0x0150
    };
    rom[0x100] = 0xC3; // JP 0x0150
    rom[0x101] = 0x50;
    rom[0x102] = 0x01;
    for (size_t i = 0; i < sizeof code && 0x150 + i < size; i++) rom[0x150 + i] = code[i];
    return rom;
}

inline GBContext* machine(const std::vector<uint8_t>& rom, bool audio) {
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.audio_enabled = audio ? 1 : 0;
    GBContext* ctx = gb_context_create(&cfg);
    if (!ctx) return nullptr;
    gb_context_load_rom(ctx, rom.data(), rom.size());
    if (rom.size() >= 0x148) ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx, true);
    return ctx;
}

// Scratch files of this process, in memory where the system offers it, and
// removed when the process ends.
inline std::string scratch_path(const char* suffix) {
    static std::vector<std::string> made;
    static const std::string stem = [] {
        const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        std::atexit([] {
            for (const std::string& p : made) unlink(p.c_str());
        });
        return std::string(dir) + "/quenvale-fuzz-" + std::to_string(getpid());
    }();
    std::string path = stem + suffix;
    if (std::find(made.begin(), made.end(), path) == made.end()) made.push_back(path);
    return path;
}

inline bool put_file(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// The scratch file rewritten in place through a descriptor kept open: its
// pages stay allocated between inputs instead of being freed and found again.
class Scratch {
public:
    explicit Scratch(const char* suffix)
        : path_(scratch_path(suffix)), fd_(open(path_.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)) {}
    const std::string& path() const { return path_; }
    bool write(size_t offset, const uint8_t* data, size_t size) {
        if (fd_ < 0) return false;
        for (size_t done = 0; done < size;) {
            ssize_t n = pwrite(fd_, data + done, size - done, off_t(offset + done));
            if (n <= 0) return false;
            done += size_t(n);
        }
        return true;
    }
    // Ends the file at `size`.
    bool cut(size_t size) { return fd_ >= 0 && ftruncate(fd_, off_t(size)) == 0; }
    bool put(const uint8_t* data, size_t size) { return write(0, data, size) && cut(size); }

private:
    std::string path_;
    int fd_;
};

inline std::vector<uint8_t> get_file(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    int c;
    while ((c = std::fgetc(f)) != EOF) out.push_back(uint8_t(c));
    std::fclose(f);
    return out;
}

// A broken promise: the line goes where the sanitizers report (the loaders'
// own standard error is closed during a run), then the run stops as a crash.
[[noreturn]] inline void fail(const char* format, ...) {
    char line[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    __sanitizer_report_error_summary(line);
    std::abort();
}

// The input as the C text a reader is given (argv cannot hold a NUL, so it
// ends at the first), in a heap block of exactly its size: the sanitizer
// then sees any read past its end.
struct Text {
    std::string text;
    std::unique_ptr<char[]> block;
    const char* c_str() const { return block.get(); }
};

inline Text text_of(const uint8_t* data, size_t size) {
    const void* nul = std::memchr(data, 0, size);
    size_t n = nul ? size_t(static_cast<const uint8_t*>(nul) - data) : size;
    Text t{std::string(reinterpret_cast<const char*>(data), n), std::make_unique<char[]>(n + 1)};
    std::memcpy(t.block.get(), data, n);
    t.block[n] = '\0';
    return t;
}

// With QUENVALE_FUZZ_SEEDS=dir, a target writes its seeds there and exits,
// so the seeds always match the current formats.
inline const char* seed_dir() { return std::getenv("QUENVALE_FUZZ_SEEDS"); }

inline void write_seed(const char* name, const std::vector<uint8_t>& data) {
    put_file(std::string(seed_dir()) + "/" + name, data.data(), data.size());
}

} // namespace fuzz
