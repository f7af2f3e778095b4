/*
 * Reads the file of equivalent mutants that lies beside a listing and turns its lines into
 * Equivalent records. read_equivalents finds and loads the file, then hands its text to
 * parse_equivalents, which runs check_text on a line, passes over blanks and comments, and has
 * parse_line split the rest. The helpers return a fault as text, empty when there is none, and
 * parse_equivalents puts the name and line number before it. Reading ends at the first fault, so
 * the records are complete only when the result is true.
 */
#include "tools/sm83mutate/equivalents.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace sm83mutate {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// A fault of any line of the file, or empty.
std::string check_text(std::string_view text) {
    // Comments are held to this too, as parse_equivalents calls it before it looks for '#'.
    if (text.size() > kMaxRecordLine) return "longer than " + std::to_string(kMaxRecordLine) + " characters";
    for (char c : text) {
        if (c == '\r') return "a carriage return (write the file with LF line ends)";
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return "a character other than printable ASCII or a tab";
    }
    return {};
}

// A fault of one record line, or empty.
std::string parse_line(std::string_view text, Equivalent& out) {
    size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') digits++;
    if (digits == 0) return "no line number at the start";
    // Seven digits end at 9999999, which stoul and uint32_t both hold, so the conversion below
    // cannot throw or wrap.
    if (digits > 7) return "line number too large";
    out.line = uint32_t(std::stoul(std::string(text.substr(0, digits))));
    if (out.line == 0) return "line 0: listing lines count from 1";
    if (digits == text.size() || !is_blank(text[digits])) return "no blank after the line number";
    std::string_view rest = text.substr(digits);
    // The first ';' ends the change, so a reason may hold more of them but a change cannot.
    size_t semicolon = rest.find(';');
    if (semicolon == std::string_view::npos) return "no ';' before the reason";
    std::string_view change = trim(rest.substr(0, semicolon)), reason = trim(rest.substr(semicolon + 1));
    if (change.find(" -> ") == std::string_view::npos) return "the change has no ' -> ' (copy it as the runner prints it)";
    if (reason.empty()) return "no reason after ';': say why no result can differ";
    out.change = std::string(change);
    out.reason = std::string(reason);
    return {};
}

} // namespace

std::string record_path(const std::string& listing) {
    return fs::path(listing).replace_extension(".equivalent").string();
}

bool parse_equivalents(std::string_view text, const std::string& name, std::vector<Equivalent>& out,
                       std::string& error) {
    out.clear();
    if (text.size() > kMaxRecordBytes) {
        error = name + ": larger than " + std::to_string(kMaxRecordBytes) + " bytes";
        return false;
    }
    std::map<std::pair<uint32_t, std::string>, uint32_t> seen;
    uint32_t n = 0;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        at = end + 1;
        n++;
        std::string why = check_text(line);
        std::string_view content = trim(line);
        if (why.empty() && (content.empty() || content.front() == '#')) continue;
        Equivalent e;
        e.record_line = n;
        // The untrimmed line goes in: a record must have its first digit in the first column,
        // while a comment may be indented.
        if (why.empty()) why = parse_line(line, e);
        if (why.empty()) {
            // The reason is no part of the key: the same line and change with another reason is
            // still a duplicate.
            auto [it, fresh] = seen.emplace(std::make_pair(e.line, e.change), n);
            if (!fresh) why = "the same mutant as line " + std::to_string(it->second);
        }
        if (!why.empty()) {
            error = name + ":" + std::to_string(n) + ": " + why;
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

bool read_equivalents(const std::string& listing, std::vector<Equivalent>& out, std::string& error) {
    out.clear();
    const std::string path = record_path(listing);
    std::error_code ec;
    if (!fs::exists(path, ec)) return true;
    if (!fs::is_regular_file(path, ec)) {
        error = path + ": not a file";
        return false;
    }
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        error = "cannot read " + path;
        return false;
    }
    std::string text;
    // One byte more than the limit is asked for, so that a larger file arrives as kMaxRecordBytes
    // + 1 bytes and parse_equivalents refuses it without the whole file being read.
    text.resize(kMaxRecordBytes + 1);
    f.read(text.data(), std::streamsize(text.size()));
    // A file shorter than the buffer sets eofbit and failbit, which is the usual case; bad() tells
    // a real read error from it.
    if (f.bad()) {
        error = "cannot read " + path;
        return false;
    }
    text.resize(size_t(f.gcount()));
    return parse_equivalents(text, path, out, error);
}

} // namespace sm83mutate
