/*
 * Turns the text a test binary leaves about its ROM reads into a ReadRecord, and works out from it
 * which tests a set of changed offsets needs. read_reads loads the file and hands its text to
 * parse_reads, which sorts the ranges because TestReads::reads searches them by bisection.
 * reached_by then gives indices into record.tests, and filter_of turns those into names, so both
 * need the same record.
 */
#include "tools/sm83mutate/reads.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace sm83mutate {

namespace {

// The cartridge header: loading a context reads its type and sizes.
constexpr uint32_t kHeaderFirst = 0x100, kHeaderEnd = 0x150;

// Takes digits only: no sign, space or hex. Nineteen digits at most stay below 2^64, so strtoull
// cannot overflow.
bool parse_number(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return true;
}

// Reads the rest of a line as words, each either * or first+length: 256+16 becomes [256, 272). A
// zero length or an end past size fails; no words at all leave the ranges empty.
bool parse_ranges(std::istringstream& words, uint64_t size, TestReads& t) {
    for (std::string w; words >> w;) {
        if (w == "*") {
            t.all = true;
            continue;
        }
        const size_t plus = w.find('+');
        uint64_t first, length;
        // Comparing length with size - first avoids the wrap that first + length could make.
        if (plus == std::string::npos || !parse_number(w.substr(0, plus), first) ||
            !parse_number(w.substr(plus + 1), length) || length == 0 || first > size || length > size - first)
            return false;
        t.ranges.push_back({uint32_t(first), uint32_t(first + length)});
    }
    std::sort(t.ranges.begin(), t.ranges.end());
    return true;
}

// A name the filter takes as it stands: no pattern character, no separator.
bool plain(const std::string& name) { return name.find_first_of("*?:-") == std::string::npos; }

} // namespace

bool TestReads::reads(uint32_t offset) const {
    if (all) return true;
    // UINT32_MAX steps past a range that starts at offset itself, so the one before the result is
    // the last to start at or before offset. With [16, 32) and [64, 80), offset 64 finds the
    // second and counts as read; 32 finds the first and does not, as ends are exclusive.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), std::make_pair(offset, UINT32_MAX));
    return it != ranges.begin() && offset < std::prev(it)->second;
}

bool parse_reads(const std::string& text, ReadRecord& out, std::string& error) {
    out = ReadRecord{};
    std::istringstream lines(text);
    bool sized = false, ended = false;
    unsigned number = 0;
    for (std::string line; std::getline(lines, line);) {
        number++;
        std::istringstream words(line);
        std::string key;
        words >> key;
        bool ok = !ended;
        if (key == "reads") {
            std::string size;
            // The cap lets parse_ranges narrow offsets to 32 bits without loss.
            ok = ok && !sized && words >> size && parse_number(size, out.size) && out.size <= UINT32_MAX;
            sized = true;
        } else if (key == "test") {
            TestReads t;
            std::string ms;
            ok = ok && sized && words >> t.name >> ms && parse_number(ms, t.ms) && parse_ranges(words, out.size, t);
            for (const auto& [first, end] : t.ranges) t.header |= first < kHeaderEnd && end > kHeaderFirst;
            out.tests.push_back(std::move(t));
        } else if (key == "outside") {
            ok = ok && sized && parse_ranges(words, out.size, out.outside);
        } else if (key == "end") {
            ended = true;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(number) + " of the read record is wrong";
            return false;
        }
    }
    if (!sized || !ended) {
        error = !sized ? "the tests never read the image" : "the read record ends early";
        return false;
    }
    return true;
}

bool read_reads(const std::string& path, ReadRecord& out, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "no read record";
        return false;
    }
    std::string text;
    char buf[65536];
    for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
    std::fclose(f);
    return parse_reads(text, out, error);
}

std::vector<uint32_t> reached_by(const ReadRecord& record, const std::vector<uint32_t>& offsets, bool& every) {
    every = false;
    std::vector<uint32_t> out;
    for (uint32_t o : offsets)
        if (o >= record.size || (o >= kHeaderFirst && o < kHeaderEnd) || record.outside.reads(o)) every = true;
    if (every) return out;
    for (uint32_t i = 0; i < record.tests.size(); i++) {
        const TestReads& t = record.tests[i];
        // The run of the unchanged image and a mutant's differ in the header's checksum too.
        if (!t.all && !t.header && std::none_of(offsets.begin(), offsets.end(), [&](uint32_t o) { return t.reads(o); }))
            continue;
        // In a filter, * and ? would match other tests, and : or - would split the name, so the
        // indices gathered so far are dropped.
        if (!plain(t.name)) {
            every = true;
            return {};
        }
        out.push_back(i);
    }
    return out;
}

// No tests give an empty string, which run_test takes as no filter and so runs everything: a
// caller must handle an empty selection itself.
std::string filter_of(const ReadRecord& record, const std::vector<uint32_t>& tests) {
    std::string f;
    for (uint32_t i : tests) {
        if (!f.empty()) f += ':';
        f += record.tests[i].name;
    }
    return f;
}

} // namespace sm83mutate
