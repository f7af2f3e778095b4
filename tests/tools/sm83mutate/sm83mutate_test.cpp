// The mutation runner on the sample listing: the sample test checks the sum
// and not B, so exactly the mutants of `ld b, 7` survive, and the mutants
// that make the routine loop are ended by the timeout.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace {

// The command's standard output, and its exit status.
std::string run(const std::string& arguments, int& status) {
    std::string command = std::string(SM83MUTATE) + " " + arguments + " " + SAMPLE_TESTIMAGE + " 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    std::string out;
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    status = pclose(p);
    return out;
}

// The lines that start with `word `, without it.
std::set<std::string> lines_of(const std::string& out, const std::string& word) {
    std::set<std::string> lines;
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos) end = out.size();
        std::string line = out.substr(at, end - at);
        if (line.rfind(word + " ", 0) == 0) lines.insert(line.substr(word.size() + 1));
        at = end + 1;
    }
    return lines;
}

unsigned unchecked_line() {
    std::ifstream f(SAMPLE_LISTING);
    std::string line;
    for (unsigned n = 1; std::getline(f, line); n++)
        if (line.find("; unchecked") != std::string::npos) return n;
    return 0;
}

TEST(Sm83Mutate, OnlyTheMutantsOfTheUncheckedInstructionSurvive) {
    const unsigned line = unchecked_line();
    ASSERT_NE(line, 0u);
    int status = -1;
    const std::string listed = run("--list --file sample.asm:" + std::to_string(line), status);
    ASSERT_EQ(status, 0) << listed;
    const std::set<std::string> expected = lines_of(listed, "mutant");
    // LD B,$07: the value one up and down, the register before and after B, NOPs.
    ASSERT_EQ(expected.size(), 5u) << listed;

    const std::string all = run("--list --file sample.asm", status);
    const size_t total = lines_of(all, "mutant").size();
    ASSERT_GT(total, 15u) << all;

    const std::string report = run("--file sample.asm --timeout 2", status);
    ASSERT_EQ(status, 0) << report;
    EXPECT_EQ(lines_of(report, "survived"), expected) << report;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(report, m, std::regex(R"(tried (\d+), killed (\d+) \((\d+) timed out\), survived (\d+))")))
        << report;
    EXPECT_EQ(std::stoul(m[1]), total);
    EXPECT_EQ(std::stoul(m[2]), total - expected.size());
    EXPECT_GE(std::stoul(m[3]), 1u) << "no looping mutant was ended by the timeout";
    EXPECT_EQ(std::stoul(m[4]), expected.size());
}

// A store to a mapper register moved within the register's range writes
// the same register, so it is no mutant; moved out of its range it is, and
// so are a read and a value with the same number.
TEST(Sm83Mutate, AStoreToAMapperRegisterKeepsItsRange) {
    int status = -1;
    const std::string listed = run("--list --file mapper_stores.asm", status);
    ASSERT_EQ(status, 0) << listed;
    std::set<std::string> moved; // "LD [$2FFF],A -> $3000": the mutants that change only a 16-bit number
    const std::regex number(R"(: (.*)\$([0-9A-F]{4})(.*) -> (.*)\$([0-9A-F]{4})(.*)$)");
    for (const std::string& line : lines_of(listed, "mutant")) {
        std::smatch m;
        if (std::regex_search(line, m, number) && m[1] == m[4] && m[3] == m[6])
            moved.insert(m[1].str() + "$" + m[2].str() + m[3].str() + " -> $" + m[5].str());
    }
    const std::set<std::string> expected = {
        "LD [$0000],A -> $FFFF", // IE
        "LD [$1FFF],A -> $2000", "LD [$2FFF],A -> $3000", "LD [$3000],A -> $2FFF",
        "LD [$4000],A -> $3FFF", "LD [$5FFF],A -> $6000", // no register
        "LD [$C000],A -> $C001", "LD [$C000],A -> $BFFF",
        "LD A,[$2222] -> $2223", "LD A,[$2222] -> $2221",
        "LD HL,$2222 -> $2223",  "LD HL,$2222 -> $2221",
    };
    EXPECT_EQ(moved, expected) << listed;
    EXPECT_NE(listed.find("LD [$2222],A -> NOP x3"), std::string::npos) << listed;
}

// The game's listings are the default, and the sample image holds none:
// neither the sample listing nor the fixture's sentinel is mutated.
TEST(Sm83Mutate, ChoosesTheGameListingsUnlessTold) {
    int status = -1;
    std::string out = run("--list", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "0 mutants\n");
    out = run("--list --file nothing.asm", status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("no listing of the test images is 'nothing.asm'"), std::string::npos) << out;
}

} // namespace
