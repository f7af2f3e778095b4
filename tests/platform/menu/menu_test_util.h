// Small helpers shared by the host-layer tests: a temporary folder and
// whole-file reads.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace menu_test {

// Owns one folder for its lifetime. Copies are deleted because two owners would both remove the
// same path.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quenvale-menu-XXXXXX").string();
        // mkdtemp writes the final name over the X's in place, so it needs the string's writable
        // buffer.
        char* made = mkdtemp(pattern.data());
        path = made ? made : pattern;
    }
    ~TempDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
};

// A file that can't be opened reads as an empty string.
inline std::string read_file(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace menu_test
