// Helpers shared by the persistence tests: scratch directories, whole-file
// reads and writes, and a context assembled by hand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lcd/ppu.h"
#include "runtime/gb_context.h"

namespace persist_test {

// A fresh directory under the system's temporary one, removed afterwards.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenvale-persist-XXXXXX").string();
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back(0);
        if (mkdtemp(buf.data())) path_ = buf.data();
    }
    ~ScratchDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

inline std::vector<uint8_t> read_file(const std::string& path) {
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return out;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    std::fclose(f);
    return out;
}

inline bool write_file(const std::string& path, const std::vector<uint8_t>& data) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    return std::fclose(f) == 0 && ok;
}

inline bool exists(const std::string& path) { return std::filesystem::exists(path); }

// Runs `fn` in a child process whose files cannot grow past `limit` bytes
// (writes beyond fail with EFBIG), and returns its result.
template <class Fn>
bool with_file_size_limit(rlim_t limit, Fn fn) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit rl = {limit, limit};
        setrlimit(RLIMIT_FSIZE, &rl);
        _exit(fn() ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A context whose memories are plain vectors: enough for the file formats,
// without the machine's creation path.
struct HandContext {
    std::unique_ptr<GBContext> ctx = std::make_unique<GBContext>();
    std::vector<uint8_t> rom, eram, wram = std::vector<uint8_t>(0x8000), vram = std::vector<uint8_t>(0x4000),
                         oam = std::vector<uint8_t>(0xA0), hram = std::vector<uint8_t>(0x7F),
                         io = std::vector<uint8_t>(0x81);
    std::unique_ptr<GBPpu> ppu;

    explicit HandContext(std::vector<uint8_t> rom_image, uint64_t eram_size = 0, bool with_ppu = false)
        : rom(std::move(rom_image)), eram(eram_size) {
        GBContext* c = ctx.get();
        c->rom = rom.empty() ? nullptr : rom.data();
        c->rom_length = rom.size();
        c->eram = eram.empty() ? nullptr : eram.data();
        c->eram_size = eram.size();
        c->wram = wram.data();
        c->vram = vram.data();
        c->oam = oam.data();
        c->hram = hram.data();
        c->io = io.data();
        c->wram_bank = 1;
        if (with_ppu) {
            ppu = std::make_unique<GBPpu>();
            c->ppu = ppu.get();
        }
    }
    GBContext* operator->() { return ctx.get(); }
    GBContext* get() { return ctx.get(); }
};

// A ROM image with a recognisable byte at every offset.
inline std::vector<uint8_t> pattern_rom(size_t size) {
    std::vector<uint8_t> rom(size);
    for (size_t i = 0; i < size; i++) rom[i] = uint8_t(i * 31 + (i >> 8) + (i >> 16));
    return rom;
}

} // namespace persist_test
