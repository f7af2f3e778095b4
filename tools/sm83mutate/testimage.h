// A test image as quenvale_add_game_test describes it (<name>.testimage in
// the build tree): how to assemble it, and the binary that tests it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/sm83asm/sm83asm.h"

namespace sm83mutate {

struct TestImage {
    std::string description;               // the file read
    std::string name;
    size_t size = 0;
    std::vector<std::string> include_dirs;
    std::vector<std::string> listings;     // in assembly order
    std::vector<std::string> names;        // the address lists undefined names take (sm83asm --names), if any
    std::string image;                     // as built
    std::string test;                      // the GoogleTest binary
    std::string game;                      // listings under <game>/bank*/ are the game's
    std::string source;                    // the repository, for paths in reports
};

// One "key value" line each; listing, include and names repeat (names may be absent). False
// with a message naming the line.
bool read_test_image(const std::string& path, TestImage& out, std::string& error);

// The descriptions a command-line word names: the file itself, or every
// *.testimage under a directory (sorted).
bool find_test_images(const std::string& word, std::vector<std::string>& out, std::string& error);

// Assembles the listings with statement records and checks the result
// against the image the build made (a different one means the build is
// out of date, and its test binary with it).
bool assemble(const TestImage& t, sm83asm::Result& out, std::string& error);

// A listing's path for reports: relative to the repository when inside it.
std::string shown_path(const TestImage& t, const std::string& path);

} // namespace sm83mutate
