// C++ from a translation set: the bodies, the entry routines, one dispatch
// function per page and the dispatch table, with the ROM guard.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sm83xlat/program.h"

namespace sm83xlat {

struct EmitOptions {
    std::string prefix = "Quenvale__USA__"; // of the public names: <prefix>dispatch_00, <prefix>attach_translation
    std::string name = "game";              // file stem: <name>.h, <name>_dispatch.cpp, <name>_00.cpp, ...
    size_t shards = 4;                       // body files, compiled in parallel
    bool reference = false;                  // the image is the project's reference image
    bool embed_image = false;                // also <prefix>source_image, for tests: <name>_image.cpp
    std::string image_path;                  // embed_image: the file the compiler reads the bytes from
};

struct EmitStats {
    size_t bodies = 0, chunks = 0, entries = 0, labels = 0, instructions = 0;
    size_t bytes = 0; // of generated source
};

// Writes the files into dir, leaving alone those whose text is unchanged.
bool emit_program(const Program& program, const std::vector<uint8_t>& image, const EmitOptions& options,
                  const std::string& dir, EmitStats& stats, std::vector<std::string>& errors);

// The names of the files emit_program writes, for a build system.
std::vector<std::string> emitted_files(const EmitOptions& options);

} // namespace sm83xlat
