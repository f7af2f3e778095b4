// The record a test binary writes of the ROM bytes each of its tests reads
// (QUENVALE_TEST_READS, tests/game/fixture/read_record.h), and the tests a
// change can reach by it: a test that reads none of the changed bytes runs
// as it did on the unchanged image.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sm83mutate {

struct TestReads {
    std::string name;  // Suite.Test
    bool all = false;  // read everything (a run the recorder could not follow)
    bool header = false; // read some of the cartridge header
    uint64_t ms = 0;     // how long it ran
    std::vector<std::pair<uint32_t, uint32_t>> ranges; // [first, end), sorted
    bool reads(uint32_t offset) const;
};

struct ReadRecord {
    uint64_t size = 0;         // of the image read
    std::vector<TestReads> tests;
    TestReads outside;         // read before or between tests (static set-up)
};

// False with a message when the text is no complete record.
bool parse_reads(const std::string& text, ReadRecord& out, std::string& error);
bool read_reads(const std::string& path, ReadRecord& out, std::string& error);

// The tests a change of these image offsets can reach (indices into
// tests), or every = true when all of the binary must run: a change of the
// header (every context reads it at load), of bytes read outside the tests,
// or a test name a filter cannot name.
std::vector<uint32_t> reached_by(const ReadRecord& record, const std::vector<uint32_t>& offsets, bool& every);

// The GoogleTest filter that runs these tests.
std::string filter_of(const ReadRecord& record, const std::vector<uint32_t>& tests);

} // namespace sm83mutate
