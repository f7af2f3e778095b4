/*
 * Completes the cartridge header of a finished image and converts the symbol map to and from text.
 * write_header fills the fields first, then the header checksum over them, then the global
 * checksum over nearly everything, and that order matters because each step reads what the earlier
 * ones wrote. The map writer and reader share one line layout: bank, address, name and size, with
 * numbers in hex.
 */
#include "tools/sm83asm/image.h"

#include <cstdio>

#include "tools/sm83asm/lexer.h"

namespace sm83asm {

// Subtracts each byte and one more, modulo 256. The range holds 25 bytes, so a header of zeros
// gives -25, which is $E7.
uint8_t header_checksum(const std::vector<uint8_t>& rom) {
    uint8_t x = 0;
    for (size_t i = kHeaderTitle; i < kHeaderChecksum; i++) x = uint8_t(x - rom[i] - 1);
    return x;
}

// Leaves out its own two bytes, so the result is the same before and after it is stored. Only the
// low 16 bits of the sum are kept.
uint16_t global_checksum(const std::vector<uint8_t>& rom) {
    uint32_t sum = 0;
    for (size_t i = 0; i < rom.size(); i++)
        if (i != kGlobalChecksum && i != kGlobalChecksum + 1u) sum += rom[i];
    return uint16_t(sum);
}

// Both vectors must reach past $014F, since they are indexed without a check. Header bytes with no
// default of their own are written as zero.
void write_header(std::vector<uint8_t>& rom, const std::vector<uint32_t>& placed, const Options& options) {
    uint8_t fields[kHeaderChecksum - kHeaderTitle] = {};
    // A longer title is cut at 15 characters, which keeps it from running into the flag at $0143.
    for (size_t i = 0; i < options.title.size() && i < kHeaderTitleMax; i++)
        fields[i] = uint8_t(options.title[i]);
    // Counts how often the smallest size must double to cover the image: eight times the minimum
    // gives 3.
    uint8_t size_code = 0;
    while ((size_t(kMinRomSize) << size_code) < rom.size()) size_code++;
    fields[kHeaderCgbFlag - kHeaderTitle] = kCgbOnly;
    fields[kHeaderCartType - kHeaderTitle] = kCartMbc5RamBattery;
    fields[kHeaderRomSize - kHeaderTitle] = size_code;
    fields[kHeaderRamSize - kHeaderTitle] = kRamSize8K;
    fields[kHeaderDestination - kHeaderTitle] = kDestinationOverseas;
    fields[kHeaderVersion - kHeaderTitle] = 0;
    for (size_t i = kHeaderTitle; i < kHeaderChecksum; i++)
        if (!placed[i]) rom[i] = fields[i - kHeaderTitle];
    // Computed from the image rather than from fields, so bytes the listing placed in the header
    // are counted as they stand.
    if (!placed[kHeaderChecksum]) rom[kHeaderChecksum] = header_checksum(rom);
    // The global checksum goes last: it covers every other byte.
    if (!placed[kGlobalChecksum] && !placed[kGlobalChecksum + 1]) {
        // Written high byte first, and only when the listing placed neither of the two bytes.
        uint16_t sum = global_checksum(rom);
        rom[kGlobalChecksum] = uint8_t(sum >> 8);
        rom[kGlobalChecksum + 1] = uint8_t(sum);
    }
}

// Bank 3, address $4010 and size $20 give "03:4010 main 0020". The name bypasses the small buffer,
// so its length is not limited.
std::string format_symbol_map(const std::vector<Symbol>& symbols) {
    std::string out;
    out.reserve(symbols.size() * 24);
    char buf[16];
    for (const Symbol& s : symbols) {
        std::snprintf(buf, sizeof buf, "%02X:%04X ", unsigned(s.bank), unsigned(s.address));
        out += buf;
        out += s.name;
        std::snprintf(buf, sizeof buf, " %04X\n", unsigned(s.size));
        out += buf;
    }
    return out;
}

// Four digits at most, so the sum cannot overflow. out changes only on success.
static bool parse_hex(std::string_view s, uint32_t max, uint32_t& out) {
    if (s.empty() || s.size() > 4) return false;
    uint32_t v = 0;
    for (char c : s) {
        if (!is_hex_digit(c)) return false;
        v = v * 16 + uint32_t(is_digit(c) ? c - '0' : to_lower(c) - 'a' + 10);
    }
    if (v > max) return false;
    out = v;
    return true;
}

// On failure, out still holds the symbols from the lines before the bad one. Blank lines are
// skipped but counted, so the reported line number matches the text.
bool parse_symbol_map(std::string_view text, std::vector<Symbol>& out, std::string& error) {
    out.clear();
    size_t pos = 0;
    uint32_t line_no = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        line_no++;
        line = trim(line);
        if (line.empty()) continue;
        size_t colon = line.find(':');
        size_t space = line.find(' ');
        uint32_t bank, addr;
        // The address must end in a space, not a tab, and the colon must come before it.
        if (colon == std::string_view::npos || space == std::string_view::npos || colon > space ||
            !parse_hex(line.substr(0, colon), kMaxRomSize / kBankSize - 1, bank) ||
            !parse_hex(line.substr(colon + 1, space - colon - 1), 0xFFFF, addr) ||
            trim(line.substr(space)).empty()) {
            error = "line " + std::to_string(line_no) + ": expected 'BB:AAAA name'";
            return false;
        }
        std::string_view rest = trim(line.substr(space));
        // The size is optional and stays 0 when absent. Anything after it makes the hex parse
        // fail, so extra columns are refused.
        size_t gap = rest.find_first_of(" \t");
        uint32_t size = 0;
        if (gap != std::string_view::npos && !parse_hex(trim(rest.substr(gap)), kBankSize, size)) {
            error = "line " + std::to_string(line_no) + ": expected 'BB:AAAA name'";
            return false;
        }
        Symbol s;
        s.bank = uint16_t(bank);
        s.address = uint16_t(addr);
        s.name = std::string(rest.substr(0, gap));
        s.size = uint16_t(size);
        out.push_back(std::move(s));
    }
    return true;
}

} // namespace sm83asm
