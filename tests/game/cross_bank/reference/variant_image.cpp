// variant_image: the game's listings assembled as another reconstruction of
// the same routines would be: the same routines at the same places, with
// other instructions inside them. Every constant jump that reaches becomes a
// relative one and `ld a, 0` becomes `xor a`, a byte shorter, so the code
// after it moves; a NOP for each is put where no flow runs (after a return or
// a jump, before the next routine), so routines that nothing runs into still
// start where they did, while entries inside routines and return points move.
// `and a` and `or a` trade places (other flags), the ROM bank is written at
// 2100 instead of 2222 (the same register), and the assertions that pin the
// reference layout are dropped. The manifests, written against the
// reference listings, then name entries inside instructions and return
// points after no call: an image a user's ROM could be.
//
// Usage: variant_image --out-dir DIR -o IMAGE [-I DIR]... [--names FILE] [--size SIZE] LISTING...
// (a LISTING ending in .inc is a file the listings beside it include)
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sm83asm/sm83asm.h"

namespace fs = std::filesystem;

namespace {

struct Line {
    std::string original;
    std::string varied;
    bool varied_on = true; // false where a relative jump did not reach
    bool shorter = false;  // the variant is a byte shorter
    bool boundary = false; // a global label, .org or .bank: where a routine ends
    const std::string& text() const { return varied_on ? varied : original; }
};

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The code part of a line: up to a ';' outside quotes.
size_t code_end(const std::string& l) {
    bool quote = false;
    for (size_t i = 0; i < l.size(); i++) {
        if (l[i] == '"' || l[i] == '\'') quote = !quote;
        if (l[i] == ';' && !quote) return i;
    }
    return l.size();
}

bool is_label_target(const std::string& t) {
    if (t.empty() || !(std::isalpha(static_cast<unsigned char>(t[0])) || t[0] == '_' || t[0] == '.')) return false;
    for (char c : t)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.')) return false;
    const std::string l = lower(t);
    return l != "hl";
}

// The line with its instruction changed, or the line itself.
std::string vary(const std::string& line) {
    const size_t end = code_end(line);
    std::string code = line.substr(0, end);
    const size_t first = code.find_first_not_of(" \t");
    if (first == std::string::npos) return line;
    std::string word = code.substr(first);
    const std::string lw = lower(word);
    if (lw.rfind(".assert", 0) == 0 || lw.rfind("assert ", 0) == 0 || lw.rfind(".inside", 0) == 0)
        return "; " + line;
    auto trim = [](std::string s) {
        const size_t a = s.find_first_not_of(" \t"), b = s.find_last_not_of(" \t");
        return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
    };
    if (lw.rfind("jp ", 0) == 0) {
        std::string args = trim(word.substr(3));
        std::string target = args;
        std::string cond;
        if (size_t comma = args.find(','); comma != std::string::npos) {
            cond = lower(trim(args.substr(0, comma)));
            target = trim(args.substr(comma + 1));
            if (cond != "nz" && cond != "z" && cond != "nc" && cond != "c") return line;
        }
        if (!is_label_target(target)) return line;
        return code.substr(0, first) + "jr " + (cond.empty() ? "" : cond + ", ") + target + line.substr(end);
    }
    const std::string compact = [&] {
        std::string s;
        for (char c : lw)
            if (c != ' ' && c != '\t') s += c;
        return s;
    }();
    if (compact == "lda,0" || compact == "lda,$00") return code.substr(0, first) + "xor a" + line.substr(end);
    if (compact == "ld[$2222],a") return code.substr(0, first) + "ld [$2100], a" + line.substr(end);
    if (compact == "anda" || compact == "anda,a") return code.substr(0, first) + "or a" + line.substr(end);
    if (compact == "ora" || compact == "ora,a") return code.substr(0, first) + "and a" + line.substr(end);
    return line;
}

bool parse_size(const char* s, size_t& out) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 0);
    if (end == s) return false;
    std::string suffix(end);
    if (suffix == "K") v <<= 10;
    else if (suffix == "M") v <<= 20;
    else if (!suffix.empty()) return false;
    out = size_t(v);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::string out_dir, image_path;
    sm83asm::Options options;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "variant_image: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--out-dir") out_dir = value();
        else if (a == "-o") image_path = value();
        else if (a == "-I") options.include_dirs.push_back(value());
        else if (a == "--names") {
            const std::string path = value();
            std::ifstream f(path, std::ios::binary);
            std::stringstream text;
            text << f.rdbuf();
            std::string error;
            if (!f || !sm83asm::parse_known_addresses(text.str(), options.names, error)) {
                std::fprintf(stderr, "variant_image: %s: %s\n", path.c_str(), error.empty() ? "cannot read" : error.c_str());
                return 2;
            }
        }
        else if (a == "--size") {
            if (!parse_size(value().c_str(), options.rom_size)) return 2;
        } else inputs.push_back(a);
    }
    if (out_dir.empty() || image_path.empty() || inputs.empty()) {
        std::fprintf(stderr, "usage: variant_image --out-dir DIR -o IMAGE [-I DIR]... [--names FILE] [--size SIZE] LISTING...\n");
        return 2;
    }

    // Each listing keeps its directory's name, so includes beside it resolve
    // as they do for the reference (and through -I otherwise).
    std::map<std::string, std::vector<Line>> files;
    std::vector<std::string> paths;
    for (const std::string& in : inputs) {
        std::ifstream f(in, std::ios::binary);
        if (!f) {
            std::fprintf(stderr, "variant_image: cannot read %s\n", in.c_str());
            return 1;
        }
        const fs::path p(in);
        const std::string out = (fs::path(out_dir) / p.parent_path().filename() / p.filename()).string();
        std::vector<Line>& lines = files[out];
        std::string l;
        bool flow_ended = true; // by a return, an unconditional jump or data
        while (std::getline(f, l)) {
            Line line{l, vary(l)};
            const std::string lw = lower(l.substr(0, code_end(l)));
            line.shorter = lower(line.varied).find("jr ") != std::string::npos && lw.find("jr ") == std::string::npos;
            line.shorter = line.shorter || (lw.find("ld a") != std::string::npos && line.varied.find("xor a") != std::string::npos);
            const size_t colon = lw.find(':');
            const bool global_label = !l.empty() && (std::isalpha(static_cast<unsigned char>(l[0])) || l[0] == '_') &&
                                      colon != std::string::npos && lw.substr(0, colon).find('.') == std::string::npos &&
                                      lw.find(" equ ") == std::string::npos;
            // Only a routine that nothing runs into starts where it did, so
            // the padding goes where no flow reaches it.
            line.boundary = (global_label && flow_ended) || lw.find(".org") != std::string::npos ||
                            lw.find(".bank") != std::string::npos;
            std::string word = lw.substr(global_label ? colon + 1 : 0);
            const size_t w = word.find_first_not_of(" \t");
            if (w != std::string::npos && word[w] != '.' && word.find(" equ ") == std::string::npos &&
                word.find('=') == std::string::npos) {
                word = word.substr(w);
                const bool data = word.rfind("db", 0) == 0 || word.rfind("dw", 0) == 0 || word.rfind("ds", 0) == 0;
                const bool end = word.rfind("ret", 0) == 0 && word.find_first_of(" \t") == std::string::npos;
                const bool jump = (word.rfind("jp ", 0) == 0 || word.rfind("jr ", 0) == 0) && word.find(',') == std::string::npos;
                flow_ended = data || end || jump || word == "reti";
            } else if (w != std::string::npos && (word.compare(w, 3, ".db") == 0 || word.compare(w, 3, ".dw") == 0 ||
                                                  word.compare(w, 3, ".ds") == 0)) {
                flow_ended = true;
            }
            lines.push_back(line);
        }
        // A file the listings include (a block shared by several banks) is
        // varied with them and found beside them, never assembled alone.
        if (p.extension() != ".inc") paths.push_back(out);
    }
    auto write_all = [&]() {
        for (const auto& [path, lines] : files) {
            fs::create_directories(fs::path(path).parent_path());
            std::ofstream o(path + ".tmp", std::ios::binary);
            int owed = 0;
            auto pad = [&] {
                for (; owed > 0; owed--) o << "    nop\n";
            };
            for (const Line& l : lines) {
                if (l.boundary) pad();
                o << l.text() << '\n';
                owed += l.shorter && l.varied_on;
            }
            pad();
            o.close();
            fs::rename(path + ".tmp", path);
        }
    };

    // A relative jump that does not reach goes back to what it was, and the
    // listings are assembled again; every such jump is reported at once.
    options.max_errors = SIZE_MAX;
    for (int round = 0; round < 256; round++) {
        write_all();
        sm83asm::Result r = sm83asm::assemble_files(paths, options);
        if (r.ok()) {
            std::ofstream o(image_path, std::ios::binary);
            o.write(reinterpret_cast<const char*>(r.rom.data()), std::streamsize(r.rom.size()));
            if (!o) return 1;
            size_t changed = 0;
            for (const auto& [path, lines] : files)
                for (const Line& l : lines) changed += l.varied_on && l.varied != l.original && l.varied.rfind("; ", 0) != 0;
            std::printf("variant_image: %zu instructions changed\n", changed);
            return 0;
        }
        // Line numbers of the written files count the padding NOPs too.
        bool reverted = false;
        for (const sm83asm::Diagnostic& d : r.errors) {
            auto it = files.find(d.file);
            if (it == files.end() || d.line == 0) continue;
            uint32_t written = 0;
            int owed = 0;
            for (Line& l : it->second) {
                if (l.boundary) written += uint32_t(owed), owed = 0;
                if (++written == d.line) {
                    if (l.shorter && l.varied_on) {
                        l.varied_on = false;
                        reverted = true;
                    }
                    break;
                }
                owed += l.shorter && l.varied_on;
                if (written > d.line) break;
            }
        }
        if (!reverted) {
            for (const sm83asm::Diagnostic& d : r.errors) std::fprintf(stderr, "%s\n", d.text().c_str());
            return 1;
        }
    }
    std::fprintf(stderr, "variant_image: the listings do not settle\n");
    return 1;
}
