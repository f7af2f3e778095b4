// sm83asm: assembles SM83 listings into a ROM image and a symbol map.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tools/sm83asm/sm83asm.h"

namespace {

void usage(std::FILE* to) {
    std::fputs(
        "usage: sm83asm [options] FILE...\n"
        "  -o PATH         ROM image to write (required)\n"
        "  -m PATH         symbol map to write (\"BB:AAAA name\" per label)\n"
        "  -I DIR          search DIR for .include and .incbin files\n"
        "  --size SIZE     image size: 32K to 8M, a power of two (default 1M)\n"
        "  --fill BYTE     value of bytes no listing places (default 0xFF)\n"
        "  --title TEXT    header title, up to 15 characters (default QUENVALE)\n"
        "  --no-header     write no header bytes or checksums of its own\n"
        "  -l PATH         listing map to write (\"BB:AAAA size file:line\" per line that placed bytes)\n"
        "  --room FILE     known routine addresses (BB<tab>AAAA<tab>name): bytes over one\n"
        "                  need a label of their own listing there\n"
        "  --names FILE    the same form: a name no listing defines takes its address\n"
        "  -h, --help      this text\n",
        to);
}

// "1M", "32K", "0x8000", "65536".
bool parse_size(const char* s, size_t& out) {
    // Base 0 makes strtoull read a 0x prefix as hexadecimal and a plain leading 0 as octal.
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 0);
    if (end == s) return false;
    // Whatever strtoull left unread must be one unit letter or nothing: "32K" leaves "K" and gives
    // 32 << 10 = 32768, while "32KB" is refused.
    std::string_view suffix(end);
    if (suffix == "K" || suffix == "k") v <<= 10;
    else if (suffix == "M" || suffix == "m") v <<= 20;
    else if (!suffix.empty()) return false;
    // A coarse bound before the narrowing to size_t. The power-of-two test and the exact range
    // belong to the Assembler constructor, which reports them as a normal diagnostic.
    if (v > (1ull << 32)) return false;
    out = size_t(v);
    return true;
}

bool parse_byte(const char* s, uint8_t& out) {
    char* end = nullptr;
    unsigned long v = std::strtoul(s, &end, 0);
    // The whole argument has to be one number up to 255, so an empty string, "12x" and "256" fail
    // and leave out untouched.
    if (end == s || *end != '\0' || v > 0xFF) return false;
    out = uint8_t(v);
    return true;
}

// Appends the file to out and returns false when it cannot be opened or a read fails. After a
// failed read, out may already hold part of the text.
bool read_text(const char* path, std::string& out) {
    std::FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error, so only ferror tells the two
    // apart.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Written beside the target and renamed, so a failed run never leaves half a file.
bool write_file(const std::string& path, const void* data, size_t size) {
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    // fclose stands on the left so the file is closed even after a short write. It also flushes
    // buffered bytes, so a full disk may show up only here.
    ok = (std::fclose(f) == 0) && ok;
    if (ok) ok = std::rename(tmp.c_str(), path.c_str()) == 0;
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    sm83asm::Options opt;
    std::vector<std::string> inputs;
    std::string out_path, map_path, listing_path;
    for (int i = 1; i < argc; i++) {
        std::string_view a = argv[i];
        // Returns the argument after the option and moves i past it, so the loop does not read it
        // again as an option or input. It exits with status 2 when nothing follows.
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "sm83asm: %s needs a value\n", name);
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "-h" || a == "--help") {
            usage(stdout);
            return 0;
        } else if (a == "-o") {
            out_path = value("-o");
        } else if (a == "-m") {
            map_path = value("-m");
        } else if (a == "-l") {
            listing_path = value("-l");
            // The listing map is built from the per-line records, which claim() keeps only under
            // this option.
            opt.statements = true;
        } else if (a == "-I") {
            opt.include_dirs.emplace_back(value("-I"));
        } else if (a == "--size") {
            const char* v = value("--size");
            if (!parse_size(v, opt.rom_size)) {
                std::fprintf(stderr, "sm83asm: bad size '%s'\n", v);
                return 2;
            }
        } else if (a == "--fill") {
            const char* v = value("--fill");
            if (!parse_byte(v, opt.fill)) {
                std::fprintf(stderr, "sm83asm: bad fill byte '%s'\n", v);
                return 2;
            }
        } else if (a == "--title") {
            opt.title = value("--title");
        } else if (a == "--no-header") {
            opt.header = false;
        } else if (a == "--room" || a == "--names") {
            const char* path = value(argv[i]);
            std::string text, error;
            // The view a still refers to the option's own text although value() has advanced i, so
            // it can still choose the list.
            std::vector<sm83asm::KnownAddress>& list = a == "--room" ? opt.known : opt.names;
            if (!read_text(path, text) || !sm83asm::parse_known_addresses(text, list, error)) {
                // parse_known_addresses sets error whenever it fails, so an empty error here means
                // the file could not be read.
                std::fprintf(stderr, "sm83asm: %s: %s\n", path, error.empty() ? "cannot read" : error.c_str());
                return 2;
            }
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "sm83asm: unknown option '%s'\n", argv[i]);
            usage(stderr);
            return 2;
        } else {
            inputs.emplace_back(a);
        }
    }
    if (inputs.empty() || out_path.empty()) {
        usage(stderr);
        return 2;
    }

    sm83asm::Result r = sm83asm::assemble_files(inputs, opt);
    for (const sm83asm::Diagnostic& d : r.errors) std::fprintf(stderr, "%s\n", d.text().c_str());
    // Exit status 1 stands for a failed assembly or write and 2 for bad usage. With errors, no
    // output is touched, so an earlier ROM stays as it was.
    if (!r.ok()) return 1;

    if (!write_file(out_path, r.rom.data(), r.rom.size())) {
        std::fprintf(stderr, "sm83asm: cannot write '%s'\n", out_path.c_str());
        return 1;
    }
    // The maps are written after the image. If one of them fails, the new ROM is already in place
    // although the status is 1.
    if (!map_path.empty()) {
        std::string map = sm83asm::format_symbol_map(r.symbols);
        if (!write_file(map_path, map.data(), map.size())) {
            std::fprintf(stderr, "sm83asm: cannot write '%s'\n", map_path.c_str());
            return 1;
        }
    }
    if (!listing_path.empty()) {
        std::string map = sm83asm::format_listing_map(r);
        if (!write_file(listing_path, map.data(), map.size())) {
            std::fprintf(stderr, "sm83asm: cannot write '%s'\n", listing_path.c_str());
            return 1;
        }
    }
    return 0;
}
