/*
 * Finds test image descriptions, reads them, and assembles their listings into a result that is
 * known to match the built image. find_test_images turns a word into paths, read_test_image turns
 * one path into a TestImage, and assemble takes that TestImage, relying on the required fields
 * having been checked. Failures come back as false with a message in error, and shown_path only
 * shortens paths for display.
 */
#include "tools/sm83mutate/testimage.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace fs = std::filesystem;

namespace sm83mutate {

namespace {

// Base 0 lets stoull take decimal, 0x hex and, after a leading 0, octal; it throws when there are
// no digits or the number is too large. What follows the digits must be one K or M, or nothing:
// 32K and 0x8000 both give 32768. Zero passes here and is turned down by read_test_image.
bool parse_size(const std::string& s, size_t& out) {
    size_t used = 0;
    unsigned long long v = 0;
    try {
        v = std::stoull(s, &used, 0);
    } catch (...) {
        return false;
    }
    std::string suffix = s.substr(used);
    if (suffix == "K" || suffix == "k") v <<= 10;
    else if (suffix == "M" || suffix == "m") v <<= 20;
    else if (!suffix.empty()) return false;
    out = size_t(v);
    return v <= sm83asm::kMaxRomSize;
}

bool read_bytes(const std::string& path, std::vector<uint8_t>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return !f.bad();
}

} // namespace

bool read_test_image(const std::string& path, TestImage& out, std::string& error) {
    std::ifstream f(path);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    out = TestImage{};
    out.description = path;
    std::string line;
    for (unsigned n = 1; std::getline(f, line); n++) {
        if (line.empty() || line[0] == '#') continue;
        // Only the first space separates key from value, so a path with spaces stays whole. A key
        // alone gets an empty value and is refused below.
        size_t space = line.find(' ');
        std::string key = line.substr(0, space), value = space == std::string::npos ? "" : line.substr(space + 1);
        auto bad = [&](const std::string& why) {
            error = path + ":" + std::to_string(n) + ": " + why;
            return false;
        };
        if (value.empty()) return bad("'" + key + "' has no value");
        // The keys that assign keep the last value when repeated; include, listing and names
        // collect theirs in file order.
        if (key == "name") out.name = value;
        else if (key == "size") {
            if (!parse_size(value, out.size)) return bad("bad size '" + value + "'");
        } else if (key == "include") out.include_dirs.push_back(value);
        else if (key == "listing") out.listings.push_back(value);
        else if (key == "names") out.names.push_back(value);
        else if (key == "image") out.image = value;
        else if (key == "test") out.test = value;
        else if (key == "game") out.game = value;
        else if (key == "source") out.source = value;
        else return bad("unknown key '" + key + "'");
    }
    // The remaining keys may be absent: without source, for one, shown_path returns paths as they
    // are.
    if (out.name.empty() || !out.size || out.listings.empty() || out.image.empty() || out.test.empty()) {
        error = path + ": needs name, size, listing, image and test";
        return false;
    }
    return true;
}

// Adds to out without clearing it, so the results of several words can be gathered in one list. A
// file named directly is taken whatever its extension.
bool find_test_images(const std::string& word, std::vector<std::string>& out, std::string& error) {
    std::error_code ec;
    if (fs::is_regular_file(word, ec)) {
        out.push_back(word);
        return true;
    }
    if (!fs::is_directory(word, ec)) {
        error = "no test image description or directory '" + word + "'";
        return false;
    }
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(word, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->path().extension() == ".testimage" && it->is_regular_file(ec)) found.push_back(it->path().string());
    if (found.empty()) {
        error = "no *.testimage under '" + word + "' (build the tests first)";
        return false;
    }
    // Directory order is unspecified, so sorting makes runs repeatable. Just this word's finds are
    // sorted; earlier entries in out keep their places.
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
    return true;
}

bool assemble(const TestImage& t, sm83asm::Result& out, std::string& error) {
    sm83asm::Options o;
    o.rom_size = t.size;
    o.include_dirs = t.include_dirs;
    o.statements = true;
    // Every address list is parsed into the same o.names before assembling, because the listings
    // may use names from any of them.
    for (const std::string& names : t.names) {
        std::vector<uint8_t> text;
        if (!read_bytes(names, text)) {
            error = t.name + ": cannot read " + names;
            return false;
        }
        std::string why;
        if (!sm83asm::parse_known_addresses(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()),
                                            o.names, why)) {
            error = names + ": " + why;
            return false;
        }
    }
    out = sm83asm::assemble_files(t.listings, o);
    if (!out.ok()) {
        error = t.name + ": the listings do not assemble:";
        for (const sm83asm::Diagnostic& d : out.errors) error += "\n  " + d.text();
        return false;
    }
    std::vector<uint8_t> built;
    if (!read_bytes(t.image, built)) {
        error = t.name + ": cannot read " + t.image + " (build the tests first)";
        return false;
    }
    // Compares length and every byte, so a single changed byte in a listing's output is enough to
    // refuse. out is already filled by then and must not be used after a false return.
    if (built != out.rom) {
        error = t.name + ": the listings no longer make " + t.image + ": rebuild first";
        return false;
    }
    return true;
}

// Works on the text of the paths alone, without touching the disk. With source /repo,
// /repo/game/a.asm shows as game/a.asm, while /other/a.asm would become ../other/a.asm and is
// returned unchanged. An empty relative path, as between an absolute and a relative one, also
// falls back to the given path.
std::string shown_path(const TestImage& t, const std::string& path) {
    if (t.source.empty()) return path;
    fs::path rel = fs::path(path).lexically_relative(t.source);
    if (rel.empty() || *rel.begin() == "..") return path;
    return rel.string();
}

} // namespace sm83mutate
