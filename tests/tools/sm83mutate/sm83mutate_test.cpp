// The mutation runner on the sample listing: the sample test checks the sum
// and not B, so exactly the mutants of `ld b, 7` survive, and the mutants
// that make the routine loop are ended by the timeout; a second binary on
// the same image checks B, and with both no mutant survives. The record of
// equivalent mutants explains survivors and goes stale; the waits and delays
// of the timing listing are named timing-only.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/sm83mutate/equivalents.h"
#include "tools/sm83mutate/reads.h"

namespace {

// The command's standard output and error, and its exit status.
std::string run(const std::string& arguments, int& status, const std::string& images = SAMPLE_TESTIMAGE) {
    std::string command = std::string(SM83MUTATE) + " " + arguments + " " + images + " 2>&1";
    std::FILE* p = popen(command.c_str(), "r");
    std::string out;
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int raw = pclose(p);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

// The lines that start with `word `, without it.
std::set<std::string> lines_of(const std::string& out, const std::string& word) {
    std::set<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(word + " ", 0) == 0) lines.insert(line.substr(word.size() + 1));
    return lines;
}

// The changes of such lines: what follows "label: ".
std::set<std::string> changes_of(const std::string& out, const std::string& word) {
    std::set<std::string> changes;
    for (const std::string& line : lines_of(out, word)) changes.insert(line.substr(line.find(": ") + 2));
    return changes;
}

unsigned line_of(const std::string& path, const std::string& marker) {
    std::ifstream f(path);
    std::string line;
    for (unsigned n = 1; std::getline(f, line); n++)
        if (line.find(marker) != std::string::npos) return n;
    return 0;
}

struct Totals {
    unsigned long tried = 0, killed = 0, timed_out = 0, equivalent = 0, timing = 0, unexplained = 0, stale = 0;
};

bool totals_of(const std::string& report, Totals& t) {
    std::smatch m;
    if (!std::regex_search(report, m,
                           std::regex(R"(tried (\d+), killed (\d+) \((\d+) timed out\), equivalent (\d+), )"
                                      R"(timing-only (\d+), unexplained (\d+); stale records (\d+))")))
        return false;
    t = {std::stoul(m[1]), std::stoul(m[2]), std::stoul(m[3]), std::stoul(m[4]),
         std::stoul(m[5]), std::stoul(m[6]), std::stoul(m[7])};
    return true;
}

TEST(Sm83Mutate, OnlyTheMutantsOfTheUncheckedInstructionSurvive) {
    const unsigned line = line_of(SAMPLE_LISTING, "; unchecked");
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
    EXPECT_EQ(status, 1) << "survivors no record explains" << report;
    EXPECT_EQ(lines_of(report, "survived"), expected) << report;
    Totals t;
    ASSERT_TRUE(totals_of(report, t)) << report;
    EXPECT_EQ(t.tried, total);
    EXPECT_EQ(t.killed, total - expected.size());
    EXPECT_GE(t.timed_out, 1u) << "no looping mutant was ended by the timeout";
    EXPECT_EQ(t.unexplained, expected.size());
    EXPECT_EQ(t.equivalent + t.timing + t.stale, 0u);
}

// A mutant is one change, run against every image that holds its listing
// and killed when any of them catches it; a sample and the counts are of
// mutants, not of image and mutant pairs.
TEST(Sm83Mutate, AMutantIsKilledByAnyImageThatHoldsIt) {
    const std::string both = std::string(SAMPLE_TESTIMAGE) + " " + REGISTER_TESTIMAGE;
    int status = -1;
    const std::string listed = run("--list --file sample.asm", status, both);
    ASSERT_EQ(status, 0) << listed;
    const size_t total = lines_of(listed, "mutant").size();
    EXPECT_EQ(total, lines_of(run("--list --file sample.asm", status), "mutant").size()) << listed;

    std::string report = run("--file sample.asm --timeout 2", status, both);
    EXPECT_EQ(status, 0) << report;
    EXPECT_EQ(lines_of(report, "survived"), std::set<std::string>{}) << report;
    Totals t;
    ASSERT_TRUE(totals_of(report, t)) << report;
    EXPECT_EQ(t.tried, total);
    EXPECT_EQ(t.killed, total);

    // The register binary alone leaves the sum's mutants alive.
    report = run("--file sample.asm --timeout 2", status, REGISTER_TESTIMAGE);
    EXPECT_EQ(status, 1) << report;
    EXPECT_GT(lines_of(report, "survived").size(), 5u) << report;

    report = run("--file sample.asm --timeout 2 --sample 6 --seed 3", status, both);
    EXPECT_NE(report.find("sample: 6 of " + std::to_string(total) + " mutants (seed 3)"), std::string::npos) << report;
    ASSERT_TRUE(totals_of(report, t)) << report;
    EXPECT_EQ(t.tried, 6u);
    EXPECT_EQ(t.killed, 6u);
}

// A copy of the sample image whose sample listing lies in a scratch
// directory, so that a test can write the listing's record beside it.
class Scratch {
public:
    Scratch() {
        char pattern[] = "/tmp/sm83mutate_test.XXXXXX";
        if (mkdtemp(pattern)) dir_ = pattern;
        if (dir_.empty()) return;
        listing_ = dir_ + "/sample.asm";
        std::filesystem::copy_file(SAMPLE_LISTING, listing_);
        std::ifstream in(SAMPLE_TESTIMAGE);
        std::ofstream out(testimage());
        for (std::string line; std::getline(in, line);)
            out << (line == std::string("listing ") + SAMPLE_LISTING ? "listing " + listing_ : line) << "\n";
    }
    ~Scratch() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    bool ok() const { return !dir_.empty(); }
    std::string testimage() const { return dir_ + "/sample.testimage"; }
    std::string record() const { return dir_ + "/sample.equivalent"; }
    void write_record(const std::string& text) const { std::ofstream(record()) << text; }

private:
    std::string dir_, listing_;
};

TEST(Sm83Mutate, TheRecordExplainsSurvivorsAndGoesStale) {
    Scratch s;
    ASSERT_TRUE(s.ok());
    const std::string b = std::to_string(line_of(SAMPLE_LISTING, "; unchecked"));
    const std::string c = std::to_string(line_of(SAMPLE_LISTING, "ld c, 3"));
    s.write_record("# B: nothing reads it in these scenarios\n"
                   "\n" +
                   b + " LD B,$07 -> LD B,$08 ; B is not read\n" +
                   b + "\tLD B,$07 -> NOP x2   ;   B is not read\n" +
                   b + " LD B,$07 -> LD B,$09 ; no such change\n" +
                   c + " LD C,$03 -> LD C,$04 ; the sum is checked: killed\n" +
                   "1 LD A,$00 -> NOP x2 ; a comment line places nothing\n");
    int status = -1;
    std::string report = run("--file sample.asm --timeout 2", status, s.testimage());
    EXPECT_EQ(status, 1) << report;
    EXPECT_EQ(changes_of(report, "survived"),
              (std::set<std::string>{"LD B,$07 -> LD B,$06", "LD B,$07 -> LD A,$07", "LD B,$07 -> LD C,$07"}))
        << report;
    EXPECT_EQ(lines_of(report, "stale"),
              (std::set<std::string>{s.record() + ":5: " + b + " LD B,$07 -> LD B,$09: no such mutant",
                                     s.record() + ":6: " + c + " LD C,$03 -> LD C,$04: killed by sm83mutate_sample",
                                     s.record() + ":7: 1 LD A,$00 -> NOP x2: no such mutant"}))
        << report;
    Totals t;
    ASSERT_TRUE(totals_of(report, t)) << report;
    EXPECT_EQ(t.equivalent, 2u);
    EXPECT_EQ(t.unexplained, 3u);
    EXPECT_EQ(t.stale, 3u);
    // A mutant that does not exist is stale without a run.
    report = run("--list --file sample.asm", status, s.testimage());
    EXPECT_EQ(lines_of(report, "stale").size(), 2u) << report;
    // Verbose, the explained ones show their reason.
    report = run("-v --file sample.asm:" + b + " --timeout 2", status, s.testimage());
    EXPECT_NE(report.find(": LD B,$07 -> NOP x2 ; B is not read\n"), std::string::npos) << report;

    // Every survivor recorded, no line stale: all explained.
    s.write_record(b + " LD B,$07 -> LD B,$08 ; B is not read\n" + b + " LD B,$07 -> LD B,$06 ; B is not read\n" +
                   b + " LD B,$07 -> LD A,$07 ; B is not read\n" + b + " LD B,$07 -> LD C,$07 ; B is not read\n" +
                   b + " LD B,$07 -> NOP x2 ; B is not read\n");
    report = run("--file sample.asm --timeout 2", status, s.testimage());
    EXPECT_EQ(status, 0) << report;
    ASSERT_TRUE(totals_of(report, t)) << report;
    EXPECT_EQ(t.equivalent, 5u);
    EXPECT_EQ(t.unexplained + t.stale, 0u);
}

TEST(Sm83Mutate, ABadRecordLineStopsTheRun) {
    Scratch s;
    ASSERT_TRUE(s.ok());
    s.write_record("# fine\n13 LD B,$07 -> LD B,$08\n");
    int status = -1;
    std::string report = run("--file sample.asm --timeout 2", status, s.testimage());
    EXPECT_EQ(status, 2) << report;
    EXPECT_NE(report.find(s.record() + ":2: no ';' before the reason"), std::string::npos) << report;
}

// The record's lines, one fault each.
TEST(Sm83Mutate, RecordLines) {
    struct Case {
        const char* text;
        const char* error; // after "name:line: "; null: read
    } cases[] = {
        {"12 LD A,$01 -> LD A,$02 ; reloaded at .next", nullptr},
        {"12\tLD A,$01 -> NOP x2\t;\treloaded", nullptr},
        {"7 byte +3 ($4012): $25 -> $26 ; padding; never read", nullptr},
        {"  # a comment", nullptr},
        {"\t", nullptr},
        {"LD A,$01 -> LD A,$02 ; no line", "no line number at the start"},
        {" 12 LD A,$01 -> LD A,$02 ; indented", "no line number at the start"},
        {"-12 LD A,$01 -> LD A,$02 ; negative", "no line number at the start"},
        {"0 LD A,$01 -> LD A,$02 ; line 0", "line 0: listing lines count from 1"},
        {"12345678 LD A,$01 -> LD A,$02 ; far", "line number too large"},
        {"12LD A,$01 -> LD A,$02 ; joined", "no blank after the line number"},
        {"12", "no blank after the line number"},
        {"12 LD A,$01 -> LD A,$02", "no ';' before the reason"},
        {"12 LD A,$01 -> LD A,$02 ;  \t", "no reason after ';': say why no result can differ"},
        {"12 LD A,$01 ; the change half", "the change has no ' -> ' (copy it as the runner prints it)"},
        {"12 ; reason only", "the change has no ' -> ' (copy it as the runner prints it)"},
        {"12 LD A,$01 -> LD A,$02 ; reason\r", "a carriage return (write the file with LF line ends)"},
        {"12 LD A,$01 -> LD A,$02 ; caf\xC3\xA9", "a character other than printable ASCII or a tab"},
        {"# \x01", "a character other than printable ASCII or a tab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<sm83mutate::Equivalent> out;
        std::string error;
        const bool ok = sm83mutate::parse_equivalents(std::string("# first\n") + c.text + "\n", "r", out, error);
        if (!c.error) {
            EXPECT_TRUE(ok) << error;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, std::string("r:2: ") + c.error);
    }

    std::vector<sm83mutate::Equivalent> out;
    std::string error;
    ASSERT_TRUE(sm83mutate::parse_equivalents("12  LD A,$01 -> LD A,$02   ;  reloaded at .next \n\n"
                                              "7 byte +3 ($4012): $25 -> $26 ; padding; never read",
                                              "r", out, error))
        << error;
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].record_line, 1u);
    EXPECT_EQ(out[0].line, 12u);
    EXPECT_EQ(out[0].change, "LD A,$01 -> LD A,$02");
    EXPECT_EQ(out[0].reason, "reloaded at .next");
    EXPECT_EQ(out[1].record_line, 3u);
    EXPECT_EQ(out[1].change, "byte +3 ($4012): $25 -> $26");
    EXPECT_EQ(out[1].reason, "padding; never read");

    EXPECT_FALSE(sm83mutate::parse_equivalents("5 NOP -> HALT ; x\n5 NOP -> HALT ; y\n", "r", out, error));
    EXPECT_EQ(error, "r:2: the same mutant as line 1");
    EXPECT_FALSE(sm83mutate::parse_equivalents("5 NOP -> HALT ; " + std::string(1000, 'x'), "r", out, error));
    EXPECT_EQ(error, "r:1: longer than 1000 characters");
    EXPECT_FALSE(sm83mutate::parse_equivalents(std::string(sm83mutate::kMaxRecordBytes + 1, '#'), "r", out, error));
    EXPECT_EQ(error, "r: larger than 1048576 bytes");
    EXPECT_TRUE(sm83mutate::parse_equivalents("", "r", out, error));
    EXPECT_TRUE(out.empty());
}

// A HALT that waits in a loop for NOP, and a delay loop's count one up, one
// down or left out, change only how long things take; the runner names them.
TEST(Sm83Mutate, WaitsAndDelaysAreTimingOnly) {
    int status = -1;
    const std::string report = run("--file timing.asm --timeout 2", status);
    EXPECT_EQ(status, 1) << report; // the other mutants of code never run survive
    EXPECT_EQ(changes_of(report, "timing"),
              (std::set<std::string>{"HALT -> NOP", "LD B,$05 -> LD B,$06", "LD B,$05 -> LD B,$04",
                                     "LD B,$05 -> NOP x2", "LD DE,$0123 -> LD DE,$0124", "LD DE,$0123 -> LD DE,$0122",
                                     "LD DE,$0123 -> NOP x3"}))
        << report;
    const std::string waiting = std::to_string(line_of(TIMING_LISTING, "; waits in a loop"));
    const std::string alone = std::to_string(line_of(TIMING_LISTING, "; no loop"));
    bool waits = false, changes = false;
    for (const std::string& l : lines_of(report, "timing")) waits |= l.find(".asm:" + waiting + " ") != std::string::npos;
    for (const std::string& l : lines_of(report, "survived"))
        changes |= l.find(".asm:" + alone + " ") != std::string::npos && l.find("HALT -> NOP") != std::string::npos;
    EXPECT_TRUE(waits) << report;
    EXPECT_TRUE(changes) << "a HALT in no loop is a change" << report;
    EXPECT_NE(changes_of(report, "survived").count("LD B,$05 -> LD C,$05"), 0u) << report;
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

// Each mutant's verdict, whoever caught it: what the record of each test's
// reads must not change.
std::set<std::string> verdicts_of(const std::string& report) {
    std::set<std::string> out;
    for (const char* word : {"killed", "timeout", "survived", "timing", "equivalent"})
        for (std::string line : lines_of(report, word)) {
            if (std::string(word) == "killed" || std::string(word) == "timeout") line = line.substr(0, line.rfind(" by "));
            out.insert(std::string(std::string(word) == "timeout" ? "killed" : word) + " " + line);
        }
    return out;
}

unsigned long runs_of(const std::string& report) {
    std::smatch m;
    return std::regex_search(report, m, std::regex(R"(; (\d+) runs, )")) ? std::stoul(m[1]) : 0;
}

// Run only on the tests that read a changed byte, every mutant of both
// images ends as it does run on every test (the register binary's two tests
// read different routines); the mutants of code no test runs survive
// without a run.
TEST(Sm83Mutate, TheTestsThatReadAMutantDecideItAlone) {
    const std::string both = std::string(SAMPLE_TESTIMAGE) + " " + REGISTER_TESTIMAGE;
    const std::string choice = "-v --file sample.asm --file timing.asm --file mapper_stores.asm --timeout 2";
    int status = -1;
    const std::string every = run(choice + " --every-test", status, both);
    ASSERT_EQ(status, 1) << every;
    const std::string chosen = run(choice, status, both);
    ASSERT_EQ(status, 1) << chosen;
    const std::set<std::string> verdicts = verdicts_of(every);
    EXPECT_GT(verdicts.size(), 30u) << every;
    EXPECT_EQ(verdicts_of(chosen), verdicts);

    std::set<std::string> unrun; // the survivors of timing.asm, which no test calls
    for (const std::string& v : verdicts)
        if (v.find("timing.asm:") != std::string::npos) unrun.insert(v.substr(v.find(' ') + 1));
    EXPECT_EQ(lines_of(chosen, "not reached"), unrun) << chosen;
    EXPECT_TRUE(lines_of(every, "not reached").empty()) << every;
    EXPECT_LT(runs_of(chosen), runs_of(every)) << chosen;
}

// The record a test binary writes, and the tests a change reaches by it.
TEST(Sm83Mutate, ReadRecords) {
    struct Case {
        const char* text;
        bool ok;
    } cases[] = {
        {"reads 1024\ntest A.b 5 0+4 512+10\ntest A.c 0 *\noutside\nend\n", true},
        {"reads 1024\nend\n", true},
        {"test A.b 1 0+4\nend\n", false},             // before the size
        {"reads 1024\ntest A.b 1 0+4\n", false},       // cut short
        {"reads 1024\ntest A.b 1 1020+5\nend\n", false}, // past the image
        {"reads 1024\ntest A.b 1 4\nend\n", false},
        {"reads 1024\ntest A.b 1 4+0\nend\n", false},
        {"reads 1024\ntest A.b 1 -4+2\nend\n", false},
        {"reads 1024\ntest A.b 0+4\nend\n", false},  // no time
        {"reads 1024\nend\ntest A.b 1 0+1\n", false},
        {"reads 1024\nwhat\nend\n", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        sm83mutate::ReadRecord r;
        std::string error;
        EXPECT_EQ(sm83mutate::parse_reads(c.text, r, error), c.ok) << error;
    }

    sm83mutate::ReadRecord r;
    std::string error;
    ASSERT_TRUE(sm83mutate::parse_reads("reads 4096\ntest A.b 7 512+10 1000+1\ntest A.c 0 515+1\ntest A.d 1 *\n"
                                        "test A.e 3 2000+1 330+2\noutside 3000+8\nend\n",
                                        r, error))
        << error;
    struct Reach {
        std::vector<uint32_t> offsets;
        bool every;
        std::vector<uint32_t> tests;
    } reaches[] = {
        {{512}, false, {0, 2, 3}},      // A.d reads everything, A.e the header
        {{515}, false, {0, 1, 2, 3}},
        {{522, 999, 1001}, false, {2, 3}},
        {{1000}, false, {0, 2, 3}},
        {{0x14F}, true, {}},            // the header: every test
        {{3007}, true, {}},             // read outside the tests
        {{3008}, false, {2, 3}},
        {{4096}, true, {}},             // past the image read
    };
    for (const Reach& c : reaches) {
        SCOPED_TRACE(c.offsets[0]);
        bool every = false;
        EXPECT_EQ(sm83mutate::reached_by(r, c.offsets, every), c.tests);
        EXPECT_EQ(every, c.every);
    }
    EXPECT_EQ(sm83mutate::filter_of(r, {0, 2}), "A.b:A.d");
    EXPECT_EQ(r.tests[0].ms + r.tests[3].ms, 10u);
}

// The game's listings are the default, and the sample image holds none:
// neither the sample listing nor the fixture's sentinel is mutated. A
// directory chooses the listings in it.
TEST(Sm83Mutate, ChoosesTheGameListingsUnlessTold) {
    int status = -1;
    std::string out = run("--list", status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_EQ(out, "0 mutants\n");
    out = run("--list --file nothing.asm", status);
    EXPECT_NE(status, 0) << out;
    EXPECT_NE(out.find("no listing of the test images is 'nothing.asm'"), std::string::npos) << out;

    // A directory: every listing in it, and only a whole name of one.
    const size_t listed = lines_of(run("--list --file sample.asm --file timing.asm --file mapper_stores.asm", status),
                                   "mutant").size();
    EXPECT_EQ(lines_of(run("--list --file tools/sm83mutate/", status), "mutant").size(), listed);
    EXPECT_EQ(status, 0);
    out = run("--list --file mutate/", status);
    EXPECT_NE(out.find("no listing of the test images is 'mutate/'"), std::string::npos) << out;
}

} // namespace
