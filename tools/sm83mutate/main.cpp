// sm83mutate: makes single changes to the game listings of test images and
// runs the test binaries of every image that holds a changed listing against
// it, fully interpreted; reports the mutants that no test notices and that
// the listing's record of equivalent mutants does not explain.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tools/sm83mutate/equivalents.h"
#include "tools/sm83mutate/mutants.h"
#include "tools/sm83mutate/reads.h"
#include "tools/sm83mutate/run.h"
#include "tools/sm83mutate/testimage.h"

namespace fs = std::filesystem;
using namespace sm83mutate;

namespace {

void usage(std::FILE* to) {
    std::fputs(
        "usage: sm83mutate [options] TESTIMAGE|DIR...\n"
        "Mutates the game listings (game/bank*/) of the test images (a <name>.testimage\n"
        "that the build writes, or every one under DIR). A mutant is one change to one\n"
        "statement; it is run against the test binary of every image that holds its\n"
        "listing and is killed when any of them fails. Prints the survivors and the\n"
        "counts per listing. Each binary first runs the unchanged image and records\n"
        "the ROM bytes each of its tests reads; a mutant then runs only the tests that\n"
        "read a byte it changes, and one that no test reads survives without a run\n"
        "(\"not reached\").\n"
        "  -j N                  test runs at once (default: the number of cores)\n"
        "  --file PATH[:A[-B]]   mutate this listing (its path or a tail of it), or its\n"
        "                        lines A to B, instead of the game's; repeatable; a PATH\n"
        "                        ending in '/' is every listing of that directory\n"
        "                        (--file game/bank0b/ for a bank)\n"
        "  --label NAME          only the bytes of this label (global or global.local); repeatable\n"
        "  --sample N            run N mutants drawn at random instead of all\n"
        "  --seed N              of the drawing (default 1)\n"
        "  --timeout SECONDS     per run (default: 10 times the unchanged run of the tests\n"
        "                        it runs, at least the --min-timeout)\n"
        "  --min-timeout SECONDS the least default timeout (default 10); a looping mutant\n"
        "                        takes this long, but a slow one passes only below it\n"
        "  --every-test          run every test of a binary for each mutant, without the\n"
        "                        record of what the tests read\n"
        "  --list                print the mutants, run nothing\n"
        "  -v, --verbose         print every mutant with its outcome\n"
        "  -h, --help            this text\n"
        "Survivors shown equivalent are recorded beside their listing, X.equivalent for\n"
        "X.asm, one line each: the listing's line, the change as printed here, ';' and\n"
        "why no result can differ; '#' starts a comment line:\n"
        "    88 LD B,$06 -> LD B,$07 ; B is loaded again at .next before any read\n"
        "Timing-only mutants (a waiting HALT for NOP, a delay loop's count) need no line.\n"
        "Every other survivor is unexplained, and a record line whose mutant no longer\n"
        "exists or is killed is stale. Exit status: 0 when no survivor is unexplained and\n"
        "no record line stale, 1 otherwise, 2 for an error, 130 when interrupted.\n",
        to);
}
// A --file argument taken apart: a path pattern for path_matches and an inclusive range of lines,
// which without a suffix covers the whole listing.
struct FileChoice {
    std::string pattern;
    uint32_t first = 0, last = UINT32_MAX;
};

struct Options {
    // Zero stands for not given in jobs, sample and timeout: parse_options then sets jobs to the
    // core count, main draws no sample, and the timeouts come from the measured runs.
    unsigned jobs = 0;
    std::vector<FileChoice> files;
    std::vector<std::string> labels;
    size_t sample = 0;
    uint64_t seed = 1;
    double timeout = 0, min_timeout = 10;
    bool list = false, verbose = false, every_test = false;
    std::vector<std::string> inputs;
};


// One test image and what its runs need.
struct Area {
    // Filled in stages: main reads t and assembly, collect adds paths, run_unchanged sets the
    // timings and reads, and run_mutants counts runs and kills after its threads have ended. Sites
    // name an Area by its index, so the vector of areas keeps its order throughout.
    TestImage t;
    sm83asm::Result assembly;
    std::vector<std::string> paths; // each of assembly.files, canonical
    std::vector<uint8_t> unchanged; // the image, but not the one translated
    bool needed = false;            // holds a mutant to run
    double seconds = 0;             // its run
    double timeout = 0;
    size_t runs = 0, kills = 0;
    bool recorded = false;          // reads holds what each test read
    ReadRecord reads;
};

// A mutant's bytes in one image that holds its listing.
struct Site {
    // Index into the areas. A candidate has at most one Site per image; copies of the statement in
    // several banks of that image put their bytes together in changes and are tried in one run.
    uint32_t area;
    std::vector<Change> changes;
    // Set once the site is handed out, or when choose_tests settles it without a run; nothing
    // clears it, which Schedule relies on.
    bool taken = false;
    bool reached = true; // by a test of the image
    bool ran = false;
    std::string filter;  // the tests to run (all when empty)
    double timeout = 0;  // of its run (the image's when 0)
    double cost = 0;     // the unchanged run of its tests, seconds
    Outcome outcome = Outcome::NotRun;
};

// One change to one statement of a listing (all its copies, where the
// listing is assembled into several banks), with every image it reaches.
struct Candidate {
    uint32_t listing;   // into the listings
    uint32_t line;
    std::string where;  // label+offset in the first image
    std::string text;
    bool timing = false;
    std::vector<Site> sites;
    unsigned in_flight = 0;
    int killer = -1;    // the area that caught it
    // Points into Listing::equivalents, so neither that vector nor the listings may grow or move
    // once read_records has run.
    const Equivalent* record = nullptr;
};

// What the runs say of a mutant, worked out by verdict_of. Incomplete is one with neither a kill
// nor a pass on all its images, as after an interrupt, and it counts nowhere in the totals.
enum class Verdict { Incomplete, Killed, Equivalent, Timing, Unexplained };

struct Listing {
    std::string path;   // canonical
    std::string shown;  // in reports
    std::string record; // its record file, as shown
    std::vector<Equivalent> equivalents;
    std::vector<std::pair<uint32_t, uint32_t>> ranges; // of lines, as --file chose them
    // Holds lines outside the chosen range too. read_records needs it to tell a line that places
    // nothing, where no mutant can exist, from one that was merely not chosen.
    std::set<uint32_t> placed;  // lines of statements that placed bytes
    std::set<uint32_t> chosen;  // lines of the statements chosen
    std::set<uint32_t> areas;   // the images that hold it
};

struct Stale {
    const Listing* listing;
    const Equivalent* record;
    std::string why;
};

// Raised by a signal and by a mutant worker that hits an error. The workers test it before they
// take the next job, and it is passed to run_test as well.
std::atomic<bool> g_stop{false};

void on_signal(int) { g_stop.store(true); }

// Called from the main thread: the workers put their messages in a vector, and the caller passes
// them on once the threads are joined, so that none is still running when the process exits.
[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "sm83mutate: %s\n", message.c_str());
    std::exit(2);
}

// Takes a decimal number that runs to the end of the string, or returns false with out left as it
// was. strtoull turns "-1" into a huge value instead of failing, hence the test of the first
// character; errno reports a number beyond 64 bits.
bool parse_uint(const char* s, uint64_t& out) {
    char* end = nullptr;
    errno = 0;
    unsigned long long v = std::strtoull(s, &end, 10);
    if (end == s || *end || errno || *s == '-') return false;
    out = v;
    return true;
}

FileChoice parse_file_choice(const std::string& word) {
    FileChoice c{word};
    size_t colon = word.rfind(':');
    if (colon == std::string::npos || colon + 1 == word.size()) return c;
    std::string range = word.substr(colon + 1);
    size_t dash = range.find('-');
    uint64_t first = 0, last = 0;
    if (!parse_uint(range.substr(0, dash).c_str(), first)) return c; // a colon of the path itself
    last = first;
    if (dash != std::string::npos && !parse_uint(range.substr(dash + 1).c_str(), last))
        fail("bad line range in '" + word + "'");
    if (first == 0 || last < first || last > UINT32_MAX) fail("bad line range in '" + word + "'");
    c.pattern = word.substr(0, colon);
    c.first = uint32_t(first);
    c.last = uint32_t(last);
    return c;
}

Options parse_options(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) fail(a + " needs a value");
            return argv[++i];
        };
        auto number = [&]() {
            std::string v = value();
            uint64_t n;
            if (!parse_uint(v.c_str(), n)) fail(a + " needs a number, not '" + v + "'");
            return n;
        };
        if (a == "-h" || a == "--help") {
            usage(stdout);
            std::exit(0);
        } else if (a == "-j") {
            uint64_t n = number();
            if (n == 0 || n > 1024) fail("-j needs 1 to 1024");
            o.jobs = unsigned(n);
        } else if (a.rfind("-j", 0) == 0 && a.size() > 2) {
            uint64_t n;
            if (!parse_uint(a.c_str() + 2, n) || n == 0 || n > 1024) fail("-j needs 1 to 1024");
            o.jobs = unsigned(n);
        } else if (a == "--file") {
            o.files.push_back(parse_file_choice(value()));
        } else if (a == "--label") {
            o.labels.push_back(value());
        } else if (a == "--sample") {
            o.sample = size_t(number());
            if (!o.sample) fail("--sample needs at least 1");
        } else if (a == "--seed") {
            o.seed = number();
        } else if (a == "--timeout") {
            std::string v = value();
            char* end = nullptr;
            o.timeout = std::strtod(v.c_str(), &end);
            // Written as !(x > 0) so that NaN, which strtod accepts, is refused too; the upper
            // bound catches infinity.
            if (end == v.c_str() || *end || !(o.timeout > 0) || o.timeout > 86400) fail("bad --timeout '" + v + "'");
        } else if (a == "--min-timeout") {
            std::string v = value();
            char* end = nullptr;
            o.min_timeout = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.min_timeout > 0) || o.min_timeout > 86400)
                fail("bad --min-timeout '" + v + "'");
        } else if (a == "--list") {
            o.list = true;
        } else if (a == "--every-test") {
            o.every_test = true;
        } else if (a == "-v" || a == "--verbose") {
            o.verbose = true;
        } else if (!a.empty() && a[0] == '-') {
            fail("unknown option '" + a + "' (see --help)");
        } else {
            o.inputs.push_back(a);
        }
    }
    if (o.inputs.empty()) {
        usage(stderr);
        std::exit(2);
    }
    // hardware_concurrency may return 0 when the count is not known, so at least one job is set.
    if (!o.jobs) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    return o;
}

// The path, or a tail of it that starts after a '/'; a pattern that ends in
// '/' names a directory (game/bank0b/), and matches every listing in it.
bool path_matches(const std::string& path, const std::string& pattern) {
    // The tail must begin at a path component: "bank0b/x.asm" matches "/src/game/bank0b/x.asm",
    // while "b/x.asm" does not, as the character before it is '0' and not '/'.
    if (path == pattern) return true;
    if (!pattern.empty() && pattern.back() == '/') {
        // The directory with its closing '/', so listings in a subdirectory do not match: for
        // "game/bank0b/sub/x.asm" dir ends in "sub/".
        const std::string dir = path.substr(0, path.rfind('/') + 1);
        return dir == pattern || (dir.size() > pattern.size() && dir.compare(dir.size() - pattern.size(), pattern.size(), pattern) == 0 &&
                                  dir[dir.size() - pattern.size() - 1] == '/');
    }
    return path.size() > pattern.size() && path.compare(path.size() - pattern.size(), pattern.size(), pattern) == 0 &&
           path[path.size() - pattern.size() - 1] == '/';
}

bool is_game_listing(const TestImage& t, const std::string& path) {
    if (t.game.empty()) return false;
    // Relative to the image's game directory, a listing such as bank0b/x.asm begins with a bank
    // component; a path outside begins with ".." or gives an empty result, and neither counts.
    fs::path rel = fs::path(path).lexically_relative(t.game);
    return !rel.empty() && rel.begin()->string().rfind("bank", 0) == 0;
}

// "label" or "label+offset" of the innermost label whose bytes hold the address.
std::string where(const sm83asm::Result& a, uint16_t bank, uint16_t address) {
    const std::vector<sm83asm::Symbol>& s = a.symbols;
    // The first symbol past the address; the walk back from there meets the nearest label first.
    // With Foo at 4000 (size 20) and Foo.next at 4010 (size 10), all hex, 4012 gives "Foo.next+2".
    // Labels that end before the address, or have no bytes, are passed over.
    auto it = std::upper_bound(s.begin(), s.end(), std::make_pair(bank, address),
                               [](const std::pair<uint16_t, uint16_t>& k, const sm83asm::Symbol& y) {
                                   return k.first != y.bank ? k.first < y.bank : k.second < y.address;
                               });
    while (it != s.begin()) {
        --it;
        // Symbols are sorted by bank first, so no label further back can match.
        if (it->bank != bank) break;
        if (address < uint32_t(it->address) + it->size) {
            if (address == it->address) return it->name;
            char off[16];
            std::snprintf(off, sizeof off, "+%u", unsigned(address - it->address));
            return it->name + off;
        }
    }
    char raw[16];
    std::snprintf(raw, sizeof raw, "%02X:%04X", bank, address);
    return raw;
}

std::string describe(const std::vector<Listing>& listings, const Candidate& c) {
    return listings[c.listing].shown + ":" + std::to_string(c.line) + " " + c.where + ": " + c.text;
}

// Gives one spelling to a file that several images name differently, so collect can use it as a
// key; where the path cannot be resolved it stays as it is.
std::string canonical(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(path, ec);
    return ec ? path : p.string();
}

// The mutants of the statements the options choose, each once, with every
// image it reaches.
void collect(const Options& o, std::vector<Area>& areas, std::vector<Listing>& listings,
             std::vector<Candidate>& out) {
    // An option counts as used if any image matches it. One missing from some of the images is
    // normal, so the check waits until all have been gone through.
    std::vector<bool> file_used(o.files.size()), label_used(o.labels.size());
    std::map<std::string, uint32_t> listing_of;
    // Keyed by listing, line and text, so a statement met again in another bank or image adds to
    // the candidate it already has instead of making a second one.
    std::map<std::tuple<uint32_t, uint32_t, std::string>, uint32_t> index;
    for (uint32_t ai = 0; ai < areas.size(); ai++) {
        Area& area = areas[ai];
        const sm83asm::Result& a = area.assembly;
        for (const std::string& f : a.files) area.paths.push_back(canonical(f));
        std::vector<uint32_t> starts;
        for (const sm83asm::Statement& s : a.statements)
            if (s.kind == sm83asm::Placed::Code) starts.push_back(s.offset);
        std::sort(starts.begin(), starts.end());
        std::vector<const sm83asm::Symbol*> labels;
        for (size_t i = 0; i < o.labels.size(); i++)
            if (const sm83asm::Symbol* l = a.find(o.labels[i])) labels.push_back(l), label_used[i] = true;
        std::vector<int64_t> listing_in_file(a.files.size(), -2); // -2 unseen, -1 not chosen
        for (uint32_t si = 0; si < a.statements.size(); si++) {
            const sm83asm::Statement& s = a.statements[si];
            const std::string& path = a.files[s.file];
            bool chosen = o.files.empty() && is_game_listing(area.t, path);
            bool matched = chosen;
            for (size_t i = 0; i < o.files.size(); i++)
                if (path_matches(path, o.files[i].pattern)) {
                    file_used[i] = true;
                    matched = true;
                    if (s.line >= o.files[i].first && s.line <= o.files[i].last) chosen = true;
                }
            if (!matched) continue;
            int64_t& li = listing_in_file[s.file];
            // A file's listing is looked up once per image, then kept here. The lookup goes by
            // canonical path, so a listing shared by two images has one entry.
            if (li == -2) {
                auto [it, fresh] = listing_of.emplace(area.paths[s.file], uint32_t(listings.size()));
                li = it->second;
                if (fresh) {
                    Listing l;
                    l.path = area.paths[s.file];
                    l.shown = shown_path(area.t, path);
                    l.record = shown_path(area.t, record_path(path));
                    if (o.files.empty()) l.ranges.push_back({1, UINT32_MAX});
                    for (const FileChoice& f : o.files)
                        if (path_matches(path, f.pattern)) l.ranges.push_back({f.first, f.last});
                    listings.push_back(std::move(l));
                }
            }
            // Taken after the push_back above, which may move the vector and leave an earlier
            // reference dangling.
            Listing& listing = listings[size_t(li)];
            listing.areas.insert(ai);
            listing.placed.insert(s.line);
            // --label narrows the choice made so far. An image without any of the labels gives an
            // empty list, any_of is false for it, and no statement of that image is chosen.
            if (chosen && !o.labels.empty())
                chosen = std::any_of(labels.begin(), labels.end(), [&](const sm83asm::Symbol* l) {
                    return l->bank == s.bank && s.address >= l->address && s.address < uint32_t(l->address) + l->size;
                });
            if (!chosen) continue;
            listing.chosen.insert(s.line);
            for (Mutant& m : mutants_of(a, si, starts)) {
                auto [it, fresh] = index.emplace(std::make_tuple(uint32_t(li), s.line, m.text), uint32_t(out.size()));
                if (fresh) {
                    Candidate c;
                    c.listing = uint32_t(li);
                    c.line = s.line;
                    c.where = where(a, s.bank, s.address);
                    c.text = m.text;
                    c.timing = m.timing;
                    out.push_back(std::move(c));
                }
                Candidate& c = out[it->second];
                c.timing = c.timing && m.timing; // every copy must be timing-only
                // Images are gone through in order, so a site for this one can only be the last. A
                // second copy of the statement in the same image joins its changes to that site.
                if (c.sites.empty() || c.sites.back().area != ai) {
                    c.sites.emplace_back();
                    c.sites.back().area = ai;
                }
                std::vector<Change>& changes = c.sites.back().changes;
                changes.insert(changes.end(), m.changes.begin(), m.changes.end());
            }
        }
    }
    for (size_t i = 0; i < o.files.size(); i++)
        if (!file_used[i]) fail("no listing of the test images is '" + o.files[i].pattern + "'");
    for (size_t i = 0; i < o.labels.size(); i++)
        if (!label_used[i]) fail("no test image has the label '" + o.labels[i] + "'");
}

// Reads the record of every listing chosen and ties each line to its mutant;
// a line of a chosen statement, or of none in a chosen range, whose mutant
// does not exist is stale already.
void read_records(const Options& o, std::vector<Listing>& listings, std::vector<Candidate>& candidates,
                  std::vector<Stale>& stale) {
    // Works on the full set of candidates, before any draw, so a record line is not called stale
    // because its mutant was left out of the sample.
    std::map<std::tuple<uint32_t, uint32_t, std::string>, uint32_t> index;
    for (uint32_t i = 0; i < candidates.size(); i++)
        index.emplace(std::make_tuple(candidates[i].listing, candidates[i].line, candidates[i].text), i);
    for (uint32_t li = 0; li < listings.size(); li++) {
        Listing& l = listings[li];
        std::string error;
        if (!read_equivalents(l.path, l.equivalents, error)) fail(error);
        for (const Equivalent& e : l.equivalents) {
            auto in_range = [&] {
                return std::any_of(l.ranges.begin(), l.ranges.end(),
                                   [&](const std::pair<uint32_t, uint32_t>& r) { return e.line >= r.first && e.line <= r.second; });
            };
            bool in_scope = l.chosen.count(e.line) || (o.labels.empty() && in_range() && !l.placed.count(e.line));
            if (!in_scope) continue;
            auto it = index.find(std::make_tuple(li, e.line, e.change));
            if (it == index.end()) stale.push_back(Stale{&l, &e, "no such mutant"});
            else candidates[it->second].record = &e;
        }
    }
}

// N of the candidates, drawn with the seed, kept in their order.
void draw(std::vector<Candidate>& candidates, size_t n, uint64_t seed) {
    if (n >= candidates.size()) return;
    // The standard fixes the output of mt19937_64 but not that of its distributions, so taking the
    // remainder below keeps a seed's draw the same with any library.
    std::mt19937_64 rng(seed);
    std::vector<size_t> order(candidates.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    // A partial shuffle: step i picks from the places not yet fixed. For 3 of 10, the steps choose
    // among 10, 9 and 8 indices, so no candidate is drawn twice.
    for (size_t i = 0; i < n; i++) std::swap(order[i], order[i + rng() % (order.size() - i)]);
    order.resize(n);
    std::sort(order.begin(), order.end());
    std::vector<Candidate> kept;
    kept.reserve(n);
    for (size_t i : order) kept.push_back(std::move(candidates[i]));
    candidates = std::move(kept);
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write; its result counts because
    // buffered bytes may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

// Writes a mutant's bytes into the file, or with original puts back the bytes they replaced.
// pwrite takes its own offset, so no seek is needed; on false some of the changes may have been
// written.
bool patch(int fd, const std::vector<Change>& changes, const std::vector<uint8_t>* original) {
    for (const Change& c : changes) {
        uint8_t b = original ? (*original)[c.offset] : c.byte;
        if (pwrite(fd, &b, 1, off_t(c.offset)) != 1) return false;
    }
    return true;
}

// The unchanged run of every image a mutant reaches: the image with its
// global checksum changed (a header word nothing reads), so that the ROM
// guard runs it interpreted like every mutant; its time sets the timeout.
void run_unchanged(const Options& o, std::vector<Area>& areas, const std::string& dir) {
    std::vector<uint32_t> needed;
    for (uint32_t i = 0; i < areas.size(); i++)
        if (areas[i].needed) needed.push_back(i);
    // One slot per image, and an image goes to one worker, so the threads write these and the Area
    // fields without a lock.
    std::vector<std::string> errors(areas.size()), notes(areas.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // next++ hands out the indices one by one across the threads; the stop flag is tested
        // first, so a worker that sees it claims no further image.
        for (size_t k; !g_stop.load() && (k = next++) < needed.size();) {
            const uint32_t i = needed[k];
            Area& area = areas[i];
            area.unchanged = area.assembly.rom;
            // Whether a listing itself places one of the bytes 014E and 014F. A .dw at 014E does:
            // 014E <= 014F and 0150 > 014E. A single byte at 014D ends at 014E and does not.
            bool placed = std::any_of(area.assembly.statements.begin(), area.assembly.statements.end(),
                                      [](const sm83asm::Statement& s) {
                                          return s.bank == 0 && s.address <= 0x14F && s.address + s.size > 0x14E;
                                      });
            // XOR with FF changes the byte whatever its value, so the image differs from the
            // assembled one; bytes a listing placed stay as they are.
            if (!placed) area.unchanged[0x14F] ^= 0xFF;
            std::string path = dir + "/unchanged" + std::to_string(i) + ".gb";
            if (!write_file(path, area.unchanged)) {
                errors[i] = "cannot write " + path;
                continue;
            }
            RunChoice choice;
            if (!o.every_test) choice.reads = dir + "/reads" + std::to_string(i) + ".txt";
            // No time has been measured yet, so without --timeout a fixed 600 seconds applies.
            Outcome r = run_test(area.t.test, path, choice, o.timeout ? o.timeout : 600, g_stop, area.seconds);
            if (r != Outcome::Passed && r != Outcome::Interrupted)
                errors[i] = area.t.name + ": " + area.t.test +
                            (r == Outcome::NotRun ? " does not start" : " fails with the image unchanged (interpreted)");
            // A run of 0.4 s gives 4 s, raised to the default floor of 10; one of 3 s gives 30.
            area.timeout = o.timeout ? o.timeout : std::max(o.min_timeout, 10 * area.seconds);
            std::error_code ec;
            fs::remove(path, ec);
            if (r == Outcome::Passed && !choice.reads.empty()) {
                std::string why;
                // The record must cover an image of the same size, or its offsets would not fit
                // the changes looked up in it.
                area.recorded = read_reads(choice.reads, area.reads, why) && area.reads.size == area.unchanged.size();
                // Without the record every mutant runs all the binary's tests, as --every-test does.
                if (!area.recorded)
                    notes[i] = area.t.name + ": " + (why.empty() ? "the read record is of another image" : why) +
                               "; its mutants run every test";
                fs::remove(choice.reads, ec);
            }
        }
    };
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < std::min<size_t>(o.jobs, needed.size()); w++) threads.emplace_back(worker);
    for (std::thread& t : threads) t.join();
    for (const std::string& e : errors)
        if (!e.empty()) fail(e);
    for (const std::string& n : notes)
        if (!n.empty()) std::fprintf(stderr, "sm83mutate: %s\n", n.c_str());
}

// Which tests of its image each site runs, by the image's read record: a
// site no test reads is a pass without a run. The timeout of a run of some
// tests is ten times theirs and the binary's start, with the same floor as
// a whole run's.
void choose_tests(const Options& o, std::vector<Area>& areas, std::vector<Candidate>& candidates) {
    // Needs the timings and records of run_unchanged, and must come before run_mutants, whose
    // schedule reads cost and taken.
    for (Candidate& c : candidates)
        for (Site& s : c.sites) {
            const Area& area = areas[s.area];
            s.cost = area.seconds;
            if (!area.recorded) continue;
            std::vector<uint32_t> offsets;
            for (const Change& ch : s.changes) offsets.push_back(ch.offset);
            bool every = false;
            const std::vector<uint32_t> tests = reached_by(area.reads, offsets, every);
            if (every || tests.size() == area.reads.tests.size()) continue;
            // Marked taken so that Schedule does not hand it out, and passed so that verdict_of
            // counts it as survived; ran stays false, which keeps it out of the run counts.
            if (tests.empty()) {
                s.reached = false;
                s.taken = true;
                s.outcome = Outcome::Passed;
                continue;
            }
            s.filter = filter_of(area.reads, tests);
            double all = 0, chosen = 0;
            for (const TestReads& t : area.reads.tests) all += double(t.ms) / 1000;
            for (uint32_t t : tests) chosen += double(area.reads.tests[t].ms) / 1000;
            // What the binary takes beyond its tests, plus the tests chosen. With 3 s for the run,
            // 2.5 s for all tests and 0.4 s for those chosen, the cost is 0.9 s, and ten times
            // that is raised to the default floor of 10 s. max guards against test times that add
            // up to more than the run.
            s.cost = std::max(0.0, area.seconds - all) + chosen;
            // With --timeout the site's 0 stays, and the run takes the image's timeout, which is
            // that value.
            if (o.timeout) continue;
            s.timeout = std::min(area.timeout, std::max(o.min_timeout, 10 * s.cost));
        }
}

// Hands out runs: a mutant goes to one image at a time, first to the image
// that has caught most mutants of its listing (of those, the one whose tests
// take least time), so that a caught mutant costs one short run; a mutant
// already being run gets a second image only when no other is waiting.
class Schedule {
public:
    explicit Schedule(std::vector<Candidate>& c) : c_(c) {}

    // Picks a site and marks it taken under the lock, so no two workers get the same one. False
    // means that no site is left to hand out, and as sites do not come back, a worker may then
    // end.
    bool next(uint32_t& candidate, uint32_t& site) {
        std::lock_guard<std::mutex> lock(m_);
        while (first_ < c_.size() && exhausted(c_[first_])) first_++;
        // Pass 0 leaves out mutants with a run under way: should that run kill them, a second
        // would be wasted. Pass 1 takes them rather than leave a worker idle.
        for (int pass = 0; pass < 2; pass++)
            for (size_t i = first_; i < c_.size(); i++) {
                Candidate& c = c_[i];
                if (exhausted(c) || (pass == 0 && c.in_flight)) continue;
                int best = -1;
                size_t best_kills = 0;
                for (size_t s = 0; s < c.sites.size(); s++) {
                    if (c.sites[s].taken) continue;
                    // operator[] adds a zero count for a pair not seen before, so at the start all
                    // sites tie and the cheaper one goes first.
                    size_t k = kills_[{c.listing, c.sites[s].area}];
                    if (best < 0 || k > best_kills || (k == best_kills && c.sites[s].cost < c.sites[size_t(best)].cost))
                        best = int(s), best_kills = k;
                }
                c.sites[size_t(best)].taken = true;
                c.in_flight++;
                candidate = uint32_t(i);
                site = uint32_t(best);
                return true;
            }
        return false;
    }

    // Must follow a successful next, even for a run that did not start, or in_flight stays raised
    // and pass 0 keeps skipping the mutant.
    void done(uint32_t candidate, uint32_t site, Outcome r) {
        std::lock_guard<std::mutex> lock(m_);
        Candidate& c = c_[candidate];
        Site& s = c.sites[site];
        s.outcome = r;
        c.in_flight--;
        // The first kill counts. If a second image, running at the same time, catches the mutant
        // as well, its outcome is stored but killer and the tally stay.
        if ((r == Outcome::Failed || r == Outcome::TimedOut) && c.killer < 0) {
            c.killer = int(s.area);
            kills_[{c.listing, s.area}]++;
        }
    }

private:
    static bool exhausted(const Candidate& c) {
        return c.killer >= 0 || std::all_of(c.sites.begin(), c.sites.end(), [](const Site& s) { return s.taken; });
    }

    std::vector<Candidate>& c_;
    std::mutex m_;
    size_t first_ = 0;
    std::map<std::pair<uint32_t, uint32_t>, size_t> kills_;
};

// Starts o.jobs threads that share one Schedule. A worker keeps its own image file and changes a
// few bytes in it for a mutant, then restores them, instead of writing the whole ROM again.
void run_mutants(const Options& o, std::vector<Area>& areas, std::vector<Candidate>& candidates,
                 const std::string& dir) {
    Schedule schedule(candidates);
    std::atomic<size_t> runs{0};
    size_t total = 0;
    for (const Candidate& c : candidates)
        for (const Site& s : c.sites) total += s.reached ? 1 : 0;
    std::mutex print;
    const bool progress = isatty(2);
    std::vector<std::string> errors(o.jobs);
    auto worker = [&](unsigned w) {
        const std::string path = dir + "/mutant" + std::to_string(w) + ".gb";
        uint32_t loaded = UINT32_MAX;
        int fd = -1;
        uint32_t ci, si;
        while (!g_stop.load() && schedule.next(ci, si)) {
            const Site& site = candidates[ci].sites[si];
            Area& area = areas[site.area];
            if (loaded != site.area) {
                if (fd >= 0) close(fd);
                fd = -1;
                // The plain assembled image is enough here, without the checksum change of
                // run_unchanged, since a mutant brings changed bytes of its own.
                if (write_file(path, area.assembly.rom)) fd = open(path.c_str(), O_WRONLY);
                if (fd < 0) {
                    errors[w] = "cannot write " + path;
                    g_stop.store(true);
                    // The site was claimed, so it is handed back as not run before the worker
                    // leaves.
                    schedule.done(ci, si, Outcome::NotRun);
                    break;
                }
                loaded = site.area;
            }
            double seconds;
            bool ok = patch(fd, site.changes, nullptr);
            Outcome r = Outcome::NotRun;
            // A start that fails (a busy machine) is tried again; one that never starts stops the run.
            for (int attempt = 0; ok && r == Outcome::NotRun && attempt < 3 && !g_stop.load(); attempt++) {
                if (attempt) std::this_thread::sleep_for(std::chrono::milliseconds(200));
                r = run_test(area.t.test, path, RunChoice{site.filter, ""}, site.timeout ? site.timeout : area.timeout,
                             g_stop, seconds);
            }
            if (ok && r == Outcome::NotRun && !g_stop.load()) {
                errors[w] = "cannot run " + area.t.test;
                g_stop.store(true);
            }
            candidates[ci].sites[si].ran = ok;
            // patch stands before the test of ok so that the bytes are restored even if the write
            // went wrong halfway; otherwise the next mutant of this image would run with two
            // changes.
            if (!patch(fd, site.changes, &area.assembly.rom) || !ok) {
                errors[w] = "cannot write " + path;
                g_stop.store(true);
            }
            schedule.done(ci, si, r);
            size_t n = ++runs;
            if (progress) {
                std::lock_guard<std::mutex> lock(print);
                std::fprintf(stderr, "\r%zu runs (at most %zu)", n, total);
            }
        }
        if (fd >= 0) close(fd);
    };
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < o.jobs; w++) threads.emplace_back(worker, w);
    for (std::thread& t : threads) t.join();
    if (progress) std::fprintf(stderr, "\r\033[K");
    // Counted after the joins, so no lock is needed. Sites passed without a run and interrupted
    // ones are left out.
    for (const Candidate& c : candidates)
        for (const Site& s : c.sites)
            if (s.ran && s.outcome != Outcome::NotRun && s.outcome != Outcome::Interrupted) {
                areas[s.area].runs++;
                // A mutant counts as a kill of one image, the one in killer, so the kills of the
                // images add up to the mutants killed.
                if (c.killer == int(s.area) && s.outcome != Outcome::Passed) areas[s.area].kills++;
            }
    for (const std::string& e : errors)
        if (!e.empty()) fail(e);
}

// No test of any image holding it reads a byte it changes.
bool unreached(const Candidate& c) {
    // reached starts out true and choose_tests alone clears it, so a site run with --every-test or
    // without a read record counts as reached.
    return std::none_of(c.sites.begin(), c.sites.end(), [](const Site& s) { return s.reached; });
}

Verdict verdict_of(const Candidate& c) {
    // A kill decides, whatever the other sites did; these may still be at NotRun because the
    // schedule drops a caught mutant.
    if (c.killer >= 0) return Verdict::Killed;
    if (!std::all_of(c.sites.begin(), c.sites.end(), [](const Site& s) { return s.outcome == Outcome::Passed; }))
        return Verdict::Incomplete;
    // A record line outranks timing, so a timing mutant that has one is counted as equivalent.
    if (c.record) return Verdict::Equivalent;
    return c.timing ? Verdict::Timing : Verdict::Unexplained;
}

bool was_timed_out(const Candidate& c) {
    return c.killer >= 0 && std::any_of(c.sites.begin(), c.sites.end(), [&](const Site& s) {
               return int(s.area) == c.killer && s.outcome == Outcome::TimedOut;
           });
}

// tried is the sum of killed, equivalent, timing and unexplained; timed_out is a part of killed.
struct Counts {
    size_t tried = 0, killed = 0, timed_out = 0, equivalent = 0, timing = 0, unexplained = 0;
    void add(const Candidate& c) {
        Verdict v = verdict_of(c);
        if (v == Verdict::Incomplete) return;
        tried++;
        if (v == Verdict::Killed) killed++, timed_out += was_timed_out(c) ? 1 : 0;
        if (v == Verdict::Equivalent) equivalent++;
        if (v == Verdict::Timing) timing++;
        if (v == Verdict::Unexplained) unexplained++;
    }
    void add(const Counts& c) {
        tried += c.tried, killed += c.killed, timed_out += c.timed_out, equivalent += c.equivalent;
        timing += c.timing, unexplained += c.unexplained;
    }
};

// The record lines whose mutant was caught.
void find_killed_records(const std::vector<Area>& areas, const std::vector<Listing>& listings,
                         const std::vector<Candidate>& candidates, std::vector<Stale>& stale) {
    // Run after the mutants, when killer is final. It adds to the lines read_records already found
    // stale, and the sort then orders both kinds by listing and by line in the record.
    for (const Candidate& c : candidates)
        if (c.record && c.killer >= 0)
            stale.push_back(Stale{&listings[c.listing], c.record, "killed by " + areas[size_t(c.killer)].t.name});
    std::sort(stale.begin(), stale.end(), [](const Stale& a, const Stale& b) {
        return a.listing != b.listing ? a.listing->shown < b.listing->shown
                                      : a.record->record_line < b.record->record_line;
    });
}

void print_stale(const std::vector<Stale>& stale) {
    for (const Stale& s : stale)
        std::printf("stale %s:%u: %u %s: %s\n", s.listing->record.c_str(), s.record->record_line, s.record->line,
                    s.record->change.c_str(), s.why.c_str());
}

int report(const Options& o, const std::vector<Area>& areas, const std::vector<Listing>& listings,
           const std::vector<Candidate>& candidates, const std::vector<Stale>& stale, double seconds) {
    size_t width = 5;
    for (const Area& a : areas)
        if (a.needed) width = std::max(width, a.t.name.size());
    std::printf("  %-*s   runs  kills  unchanged (interpreted), timeout\n", int(width), "image");
    size_t runs = 0;
    for (const Area& a : areas)
        if (a.needed) {
            std::printf("  %-*s %6zu %6zu  %.1f s, %.0f s\n", int(width), a.t.name.c_str(), a.runs, a.kills, a.seconds,
                        a.timeout);
            runs += a.runs;
        }
    for (const Candidate& c : candidates) {
        const Verdict v = verdict_of(c);
        const std::string d = describe(listings, c);
        switch (v) {
        case Verdict::Unexplained: std::printf("survived %s\n", d.c_str()); break;
        case Verdict::Timing: std::printf("timing %s\n", d.c_str()); break;
        case Verdict::Equivalent:
            if (o.verbose) std::printf("equivalent %s ; %s\n", d.c_str(), c.record->reason.c_str());
            break;
        case Verdict::Killed:
            if (o.verbose)
                std::printf("%s %s by %s\n", was_timed_out(c) ? "timeout" : "killed", d.c_str(),
                            areas[size_t(c.killer)].t.name.c_str());
            break;
        case Verdict::Incomplete:
            if (o.verbose) std::printf("interrupted %s\n", d.c_str());
            break;
        }
    }
    size_t not_reached = 0;
    for (const Candidate& c : candidates) {
        const Verdict v = verdict_of(c);
        if (v == Verdict::Incomplete || v == Verdict::Killed || !unreached(c)) continue;
        not_reached++;
        // An unexplained mutant that no test reaches is thus printed twice, as survived and as not
        // reached.
        if (v == Verdict::Unexplained || o.verbose) std::printf("not reached %s\n", describe(listings, c).c_str());
    }
    print_stale(stale);

    std::vector<Counts> by_listing(listings.size());
    for (const Candidate& c : candidates) by_listing[c.listing].add(c);
    width = 7;
    for (const Listing& l : listings) width = std::max(width, l.shown.size());
    // Indices are sorted, not the listings: candidates refer to listings by position, and stale
    // entries by pointer.
    std::vector<uint32_t> order(listings.size());
    for (uint32_t i = 0; i < order.size(); i++) order[i] = i;
    std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return listings[a].shown < listings[b].shown; });
    std::printf("  %-*s images  tried killed timeout equivalent timing unexplained\n", int(width), "listing");
    Counts all;
    auto row = [&](const std::string& name, const std::string& images, const Counts& c) {
        std::printf("  %-*s %6s %6zu %6zu %7zu %10zu %6zu %11zu\n", int(width), name.c_str(), images.c_str(), c.tried,
                    c.killed, c.timed_out, c.equivalent, c.timing, c.unexplained);
    };
    for (uint32_t i : order) {
        // A listing can be matched without having a chosen statement, for instance when --label
        // picks another; it gets no row.
        if (listings[i].chosen.empty()) continue;
        row(listings[i].shown, std::to_string(listings[i].areas.size()), by_listing[i]);
        all.add(by_listing[i]);
    }
    row("all", "", all);
    std::printf("all: tried %zu, killed %zu (%zu timed out), equivalent %zu, timing-only %zu, unexplained %zu; "
                "stale records %zu; %zu runs, %.1f s with -j%u\n",
                all.tried, all.killed, all.timed_out, all.equivalent, all.timing, all.unexplained, stale.size(), runs,
                seconds, o.jobs);
    // With --every-test no reads are recorded, so the count would be 0 whatever the tests do.
    if (!o.every_test)
        std::printf("not reached: %zu of the %zu survivors (no test reads a byte they change)\n", not_reached,
                    all.tried - all.killed);
    return all.unexplained || !stale.empty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    const Options o = parse_options(argc, argv);
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::string> paths;
    std::string error;
    for (const std::string& in : o.inputs)
        if (!find_test_images(in, paths, error)) fail(error);
    std::vector<Area> areas(paths.size());
    for (size_t i = 0; i < paths.size(); i++) {
        if (!read_test_image(paths[i], areas[i].t, error)) fail(error);
        if (!assemble(areas[i].t, areas[i].assembly, error)) fail(error);
    }
    std::vector<Listing> listings;
    std::vector<Candidate> candidates;
    std::vector<Stale> stale;
    collect(o, areas, listings, candidates);
    // Which images hold a listing, and in what order they are read, must not
    // change the draw: a seed names the same mutants until the listings change.
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        const std::string &pa = listings[a.listing].shown, &pb = listings[b.listing].shown;
        if (pa != pb) return pa < pb;
        return a.line != b.line ? a.line < b.line : a.text < b.text;
    });
    read_records(o, listings, candidates, stale);
    const size_t total = candidates.size();
    if (o.sample) draw(candidates, o.sample, o.seed);
    if (candidates.size() < total)
        std::printf("sample: %zu of %zu mutants (seed %llu)\n", candidates.size(), total, (unsigned long long)o.seed);

    // Ends before the handlers and the temporary directory are set up. With nothing run, the stale
    // lines shown are those whose mutant does not exist.
    if (o.list) {
        for (const Candidate& c : candidates)
            std::printf("mutant %s\n", describe(listings, c).c_str());
        print_stale(stale);
        std::printf("%zu mutants\n", candidates.size());
        return 0;
    }
    if (candidates.empty()) fail("no mutants: the images hold none of the chosen listings' bytes");
    // After the draw, so an image reached just by mutants left out is not run unchanged either.
    for (const Candidate& c : candidates)
        for (const Site& s : c.sites) areas[s.area].needed = true;

    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::string tmp = std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp";
    std::string pattern = tmp + "/sm83mutate.XXXXXX";
    // mkdtemp writes the name it made over the X's, so it needs a writable, null-terminated copy.
    std::vector<char> dir_buf(pattern.begin(), pattern.end());
    dir_buf.push_back('\0');
    if (!mkdtemp(dir_buf.data())) fail("cannot make a directory under " + tmp);
    const std::string dir = dir_buf.data();

    run_unchanged(o, areas, dir);
    choose_tests(o, areas, candidates);
    // If an interrupt cut run_unchanged short, some images may have no timeout, so the mutants
    // must not start.
    if (!g_stop.load()) run_mutants(o, areas, candidates, dir);
    std::error_code ec;
    fs::remove_all(dir, ec);

    find_killed_records(areas, listings, candidates, stale);
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The report is printed after an interrupt too, with unfinished mutants left out of the
    // counts.
    int status = report(o, areas, listings, candidates, stale, seconds);
    // A worker's error also raises the flag, but run_mutants then ends in fail, so here it means a
    // signal.
    if (g_stop.load()) {
        std::fprintf(stderr, "sm83mutate: interrupted\n");
        return 130;
    }
    return status;
}
