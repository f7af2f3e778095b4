// Manifests: which SM83 code is translated and how it is cut into bodies.
// The format is described in game/README.md.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sm83xlat {

struct Where {
    std::string file;
    uint32_t line = 0;
    std::string text(std::string_view message) const; // "file:line: error: message"
};

struct AddressRange {
    uint16_t first = 0, last = 0; // inclusive
    bool contains(uint16_t a) const { return a >= first && a <= last; }
};

struct ManifestEntry {
    std::string name; // a C++ identifier
    uint16_t address = 0;
    Where where;
};

struct ManifestBody {
    uint16_t bank = 0;
    uint16_t address = 0;       // the body's name address (its lowest label)
    std::string from;           // code copied to RAM: the reference listing's label of its bytes
    std::vector<AddressRange> runs;
    std::vector<ManifestEntry> entries;
    std::vector<uint16_t> labels; // return points and inner addresses: resumable, no entry routine
    std::vector<uint16_t> returns; // the return points among them
    Where where;
};

// A line that applies to one address of a bank.
struct ManifestSite {
    uint16_t bank = 0;
    uint16_t address = 0;
    uint16_t target_bank = 0; // bind only
    std::string name;         // interpret only (optional)
    Where where;
};

struct Manifest {
    std::vector<ManifestBody> bodies;
    std::vector<ManifestSite> interpret; // entries left to the interpreter
    std::vector<ManifestSite> binds;     // a transfer into 4000-7FFF bound to a bank
    std::vector<ManifestSite> unbinds;   // a transfer resolved by the dispatcher
    std::vector<ManifestSite> noreturns; // routines that never return to the byte after their call
};

// A label of the listing, from its symbol map: manifests name addresses by it.
struct ManifestLabel {
    uint16_t bank = 0;
    uint16_t address = 0;
    uint16_t size = 0; // bytes placed from the label on: a label in runs stands for them
};
// A listing assembled into several banks has one label of a name in each.
using ManifestLabels = std::multimap<std::string, ManifestLabel, std::less<>>;

// Appends what `text` says to `out`; errors are "file:line: error: message".
// Without labels, every address must be written in hex.
bool parse_manifest(std::string_view text, std::string_view file, Manifest& out, std::vector<std::string>& errors,
                    const ManifestLabels* labels = nullptr);
bool parse_manifest_file(const std::string& path, Manifest& out, std::vector<std::string>& errors,
                         const ManifestLabels* labels = nullptr);

} // namespace sm83xlat
