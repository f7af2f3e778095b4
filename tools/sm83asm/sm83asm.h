// SM83 assembler: listings in, a full ROM image and its labels out.
// The syntax is described in tools/sm83asm/README.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sm83asm {

inline constexpr size_t kBankSize = 0x4000;
inline constexpr size_t kDefaultRomSize = 0x100000; // 64 banks
inline constexpr size_t kMinRomSize = 0x8000;
inline constexpr size_t kMaxRomSize = 0x800000;     // 512 banks, the MBC5 limit

// A routine address the game has, written or not: a listing that places bytes
// there must have a label of its own there (its own routine, or an entry
// inside it), so that no listing eats into the room of another routine.
struct KnownAddress {
    uint16_t bank = 0;
    uint16_t address = 0;
    std::string name;
};

struct Options {
    size_t rom_size = kDefaultRomSize;     // a power of two from kMinRomSize to kMaxRomSize
    uint8_t fill = 0xFF;                   // every byte that no listing places
    bool header = true;                    // fill in the header bytes the listings leave free
    std::string title = "QUENVALE";        // header title, at most 15 characters
    std::vector<std::string> include_dirs; // searched after the including file's directory
    size_t max_errors = 100;               // stop after this many
    std::vector<KnownAddress> known;       // the room check: none when empty
    // Names no listing defines take their address from this list, so an image
    // that lacks a routine can still name it (the labels are not in symbols).
    std::vector<KnownAddress> names;
    bool statements = false;               // fill Result::statements and Result::files
};

struct Symbol {
    std::string name;      // local labels as "global.local"
    uint16_t bank = 0;
    uint16_t address = 0;  // CPU address: bank 0 at 0000-3FFF, others at 4000-7FFF
    bool code = false;     // the first thing placed at the label is an instruction
    uint16_t size = 0;     // bytes placed from the label on, up to the next global label, .org or .bank
};

// What a statement placed.
enum class Placed : uint8_t { Code, Data, Fill }; // an instruction; .db/.dw/.ascii/.incbin; .ds

// A statement that placed bytes: its line and the bytes' place in the image.
struct Statement {
    uint32_t file = 0;     // index into Result::files
    uint32_t line = 0;
    uint16_t bank = 0;
    uint16_t address = 0;  // CPU address of the first byte
    uint32_t offset = 0;   // image offset of the first byte
    uint32_t size = 0;
    Placed kind = Placed::Code;
};

struct Diagnostic {
    std::string file;      // empty for errors that belong to no line
    uint32_t line = 0;
    std::string message;
    std::string text() const; // "file:line: error: message"
};

class Result {
public:
    std::vector<uint8_t> rom;          // rom_size bytes, complete only when ok()
    std::vector<Symbol> symbols;       // every label, by bank, address, then name
    std::vector<Diagnostic> errors;
    // With Options::statements: every statement that placed bytes, in source
    // order, and the files they stand in (as named in messages).
    std::vector<Statement> statements;
    std::vector<std::string> files;

    bool ok() const { return errors.empty(); }
    const Symbol* find(std::string_view name) const;

private:
    friend class Assembler;
    std::vector<uint32_t> by_name_;    // indices into symbols, sorted by name
};

// Assembles the files in order as one program.
Result assemble_files(const std::vector<std::string>& paths, const Options& options = {});
// Assembles text held in memory; name is used in messages and to resolve includes.
Result assemble_text(std::string_view text, const Options& options = {}, std::string_view name = "<input>");

// The known-address list: "BB<tab>AAAA<tab>name" lines (hex), '#' comments.
// Names starting with "body_" mark where a translation of the game cut its
// code, which may be inside an instruction or in padding: they ask for a
// label only where a listing starts an instruction.
bool parse_known_addresses(std::string_view text, std::vector<KnownAddress>& out, std::string& error);

// The listing map: one "BB:AAAA SIZE file:line" line per statement that
// placed bytes (the result of an assembly with Options::statements).
std::string format_listing_map(const Result& result);

// The symbol map: one "BB:AAAA name SSSS" line per label (SSSS the size, hex),
// in the order of symbols.
std::string format_symbol_map(const std::vector<Symbol>& symbols);
// Reads a symbol map, with or without sizes (code is left false); false with
// a message at the first bad line.
bool parse_symbol_map(std::string_view text, std::vector<Symbol>& out, std::string& error);

} // namespace sm83asm
