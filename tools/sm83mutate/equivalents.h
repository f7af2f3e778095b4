// The record of a listing's mutants shown equivalent: <listing>.equivalent
// beside <listing>.asm, one mutant a line (game/README.md, mutation runs):
//
//     # comment
//     88 LD B,$06 -> LD B,$07 ; B is loaded again at .next before any read
//
// the listing's line, the change as the runner prints it, and after ';' why
// no result can differ.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83mutate {

struct Equivalent {
    uint32_t record_line = 0; // in the record file
    uint32_t line = 0;        // in the listing
    std::string change;       // "LD B,$06 -> LD B,$07"
    std::string reason;
};

constexpr size_t kMaxRecordBytes = 1 << 20;
constexpr size_t kMaxRecordLine = 1000;

// The record's name for a listing: its extension replaced.
std::string record_path(const std::string& listing);

// Reads a record's text. False at the first fault, with "name:line: why".
bool parse_equivalents(std::string_view text, const std::string& name, std::vector<Equivalent>& out,
                       std::string& error);

// Reads the record of a listing; a listing without one has an empty record.
bool read_equivalents(const std::string& listing, std::vector<Equivalent>& out, std::string& error);

} // namespace sm83mutate
