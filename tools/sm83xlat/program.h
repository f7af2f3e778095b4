// The translation set: which SM83 instructions become native code, the bodies
// and routines that hold them, and where every control transfer goes.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/sm83_disasm.h"
#include "tools/sm83xlat/manifest.h"

namespace sm83xlat {

// CALL and CALL cc, and RST (unprefixed opcodes): they push a return point.
inline bool is_call(uint8_t op) { return op == 0xCD || op == 0xC4 || op == 0xCC || op == 0xD4 || op == 0xDC; }
inline bool is_rst(uint8_t op) { return (op & 0xC7) == 0xC7; }

// A bank and an address, as one key.
inline uint32_t key_of(uint16_t bank, uint16_t address) { return uint32_t(bank) << 16 | address; }
inline uint16_t key_bank(uint32_t key) { return uint16_t(key >> 16); }
inline uint16_t key_address(uint32_t key) { return uint16_t(key); }

// Bytes as the CPU sees them at base.. in one bank: a ROM window, or code
// that the game copies to RAM.
struct Space {
    uint16_t bank = 0;
    uint16_t base = 0;
    bool ram = false;
    std::vector<uint8_t> bytes;
    bool contains(uint16_t a) const { return a >= base && uint32_t(a - base) < bytes.size(); }
};

struct Instr {
    uint16_t address = 0;
    uint8_t length = 0;
    uint8_t bytes[3] = {};
    SM83Decoded d{};
};

// One native function: the instructions of a body from `first` to `last`.
struct Chunk {
    std::string name;
    uint16_t first = 0, last = 0;
    size_t instructions = 0;
};

struct Body {
    std::string name;
    uint16_t bank = 0;
    size_t space = 0;
    bool bounded = false;              // holds only its runs
    std::vector<AddressRange> runs;
    std::vector<uint16_t> seeds;       // entries, return points, inner addresses
    std::map<uint16_t, Instr> code;    // every translated instruction start
    std::vector<Chunk> chunks;
    Where where;

    const Chunk& chunk_of(uint16_t a) const;
};

struct EntryRoutine {
    std::string name;
    uint16_t bank = 0;
    uint16_t address = 0;
    size_t body = 0;
};

// Where a transfer to an address goes.
struct Destination {
    enum Kind { dispatcher, routine } kind = dispatcher;
    uint16_t bank = 0;
    uint16_t address = 0;
    size_t body = 0;
};

struct BuildOptions {
    size_t chunk_instructions = 400; // a bound on one native function's size (and on its compile time)
};

class Program {
public:
    std::vector<Space> spaces;
    std::vector<Body> bodies;
    std::vector<EntryRoutine> entries;
    std::vector<std::string> notes; // flow that leaves the translation, entries that decode to nothing

    // The image (banks of 16 KiB) and, for code copied to RAM, the reference
    // image with its labels. Manifest mode: only the manifests' bodies.
    bool build_from_manifests(const std::vector<uint8_t>& image, const Manifest& manifest,
                              const std::vector<uint8_t>& reference, const std::map<std::string, uint32_t>& symbols,
                              const BuildOptions& options, std::vector<std::string>& errors);
    // Discovery: code reached from the cartridge entry, the restart and the
    // interrupt vectors, following every branch, call and jump with a constant target.
    bool build_by_discovery(const std::vector<uint8_t>& image, const BuildOptions& options,
                            std::vector<std::string>& errors);

    // Where the transfer of the instruction at `site` in body b to `target` goes.
    Destination destination(size_t body, uint16_t site, uint16_t target) const;
    // Where execution can go on after an instruction of body b: the next
    // instruction unless the flow ends (returned), and the constant target of
    // a branch (in `targets`).
    std::vector<uint16_t> successors(const Body& b, const Instr& in, std::vector<uint16_t>& targets) const;
    // The body that translated (bank, address), if any.
    std::optional<size_t> owner(uint16_t bank, uint16_t address) const;
    bool returns_from(uint16_t bank, uint16_t address) const { return !noreturn_.count(key_of(bank, address)); }

    size_t instruction_count() const;

private:
    std::optional<size_t> space_of(uint16_t bank, uint16_t address) const;
    std::optional<uint32_t> resolve(size_t body, uint16_t site, uint16_t target) const;
    void add_rom_spaces(const std::vector<uint8_t>& image);
    void prepare(const std::vector<uint8_t>& image);
    void index_spaces();
    void flow();
    void push(size_t body, uint16_t address);
    void note(const std::string& text);
    size_t auto_body(size_t space);
    void layout(const BuildOptions& options);
    void check_against_image(const Manifest& manifest);

    std::vector<std::vector<int32_t>> claim_; // per space, per byte: the body whose runs or seeds hold it
    std::vector<std::vector<int32_t>> owner_; // per space, per byte: the body that translated an instruction there
    std::vector<int32_t> auto_body_;          // discovery: the growing body of each space
    std::set<uint32_t> interpret_;
    std::map<uint32_t, uint16_t> binds_;
    std::set<uint32_t> unbinds_;
    std::set<uint32_t> noreturn_;
    std::vector<std::pair<size_t, uint16_t>> work_;
    std::set<std::string> noted_;
    bool discover_ = false;
    bool plain_image_ = false; // 32 KiB without a mapper: 4000-7FFF is bank 1
    bool reference_image_ = false; // the image is the reference: what it does not bear out is a mistake
    std::vector<std::string>* errors_ = nullptr;
};

std::string hex2(unsigned v);
std::string hex4(unsigned v); // lower case, as in routine names
std::string routine_name(const char* kind, uint16_t bank, uint16_t address);

} // namespace sm83xlat
