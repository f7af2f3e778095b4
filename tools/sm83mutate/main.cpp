// sm83mutate: makes single changes to the game listings of test images and
// runs each image's test binary against every mutant, fully interpreted;
// reports the mutants that no test notices.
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
#include <string>
#include <thread>
#include <vector>

#include "tools/sm83mutate/mutants.h"
#include "tools/sm83mutate/run.h"
#include "tools/sm83mutate/testimage.h"

namespace fs = std::filesystem;
using namespace sm83mutate;

namespace {

void usage(std::FILE* to) {
    std::fputs(
        "usage: sm83mutate [options] TESTIMAGE|DIR...\n"
        "Mutates the game listings (game/bank*/) of each test image (a <name>.testimage\n"
        "that the build writes, or every one under DIR) and runs the image's test binary\n"
        "against every mutant; prints the mutants that survive and the counts per listing.\n"
        "  -j N                  test runs at once (default: the number of cores)\n"
        "  --file PATH[:A[-B]]   mutate this listing (its path or a tail of it), or its\n"
        "                        lines A to B, instead of the game's; repeatable\n"
        "  --label NAME          only the bytes of this label (global or global.local); repeatable\n"
        "  --sample N            run N mutants drawn at random instead of all\n"
        "  --seed N              of the drawing (default 1)\n"
        "  --timeout SECONDS     per run (default: 10 times the unchanged run, at least 10)\n"
        "  --list                print the mutants, run nothing\n"
        "  -v, --verbose         print every mutant with its outcome\n"
        "  -h, --help            this text\n",
        to);
}

struct FileChoice {
    std::string pattern;
    uint32_t first = 0, last = UINT32_MAX;
};

struct Options {
    unsigned jobs = 0;
    std::vector<FileChoice> files;
    std::vector<std::string> labels;
    size_t sample = 0;
    uint64_t seed = 1;
    double timeout = 0;
    bool list = false, verbose = false;
    std::vector<std::string> inputs;
};

// One test image and what its runs need.
struct Area {
    TestImage t;
    sm83asm::Result assembly;
    std::vector<uint8_t> unchanged; // the image, but not the one translated
    double seconds = 0;             // its run
    double timeout = 0;
};

struct Job {
    uint32_t area;
    Mutant mutant;
    Outcome outcome = Outcome::NotRun;
};

std::atomic<bool> g_stop{false};

void on_signal(int) { g_stop.store(true); }

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "sm83mutate: %s\n", message.c_str());
    std::exit(2);
}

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
            if (end == v.c_str() || *end || !(o.timeout > 0) || o.timeout > 86400) fail("bad --timeout '" + v + "'");
        } else if (a == "--list") {
            o.list = true;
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
    if (!o.jobs) o.jobs = std::max(1u, std::thread::hardware_concurrency());
    return o;
}

// The path, or a tail of it that starts after a '/'.
bool path_matches(const std::string& path, const std::string& pattern) {
    if (path == pattern) return true;
    return path.size() > pattern.size() && path.compare(path.size() - pattern.size(), pattern.size(), pattern) == 0 &&
           path[path.size() - pattern.size() - 1] == '/';
}

bool is_game_listing(const TestImage& t, const std::string& path) {
    if (t.game.empty()) return false;
    fs::path rel = fs::path(path).lexically_relative(t.game);
    return !rel.empty() && rel.begin()->string().rfind("bank", 0) == 0;
}

// "label" or "label+offset" of the innermost label whose bytes hold the address.
std::string where(const sm83asm::Result& a, uint16_t bank, uint16_t address) {
    const std::vector<sm83asm::Symbol>& s = a.symbols;
    auto it = std::upper_bound(s.begin(), s.end(), std::make_pair(bank, address),
                               [](const std::pair<uint16_t, uint16_t>& k, const sm83asm::Symbol& y) {
                                   return k.first != y.bank ? k.first < y.bank : k.second < y.address;
                               });
    while (it != s.begin()) {
        --it;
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

std::string describe(const Area& area, const Mutant& m) {
    const sm83asm::Statement& s = area.assembly.statements[m.statement];
    return shown_path(area.t, area.assembly.files[s.file]) + ":" + std::to_string(s.line) + " " +
           where(area.assembly, s.bank, s.address) + ": " + m.text;
}

// The mutants of the statements the options choose.
void collect(const Options& o, std::vector<Area>& areas, std::vector<Job>& jobs) {
    std::vector<bool> file_used(o.files.size()), label_used(o.labels.size());
    for (uint32_t ai = 0; ai < areas.size(); ai++) {
        const sm83asm::Result& a = areas[ai].assembly;
        std::vector<uint32_t> starts;
        for (const sm83asm::Statement& s : a.statements)
            if (s.kind == sm83asm::Placed::Code) starts.push_back(s.offset);
        std::sort(starts.begin(), starts.end());
        std::vector<const sm83asm::Symbol*> labels;
        for (size_t i = 0; i < o.labels.size(); i++)
            if (const sm83asm::Symbol* l = a.find(o.labels[i])) labels.push_back(l), label_used[i] = true;
        for (uint32_t si = 0; si < a.statements.size(); si++) {
            const sm83asm::Statement& s = a.statements[si];
            const std::string& path = a.files[s.file];
            bool chosen = o.files.empty() && is_game_listing(areas[ai].t, path);
            for (size_t i = 0; i < o.files.size(); i++)
                if (path_matches(path, o.files[i].pattern)) {
                    file_used[i] = true;
                    if (s.line >= o.files[i].first && s.line <= o.files[i].last) chosen = true;
                }
            if (chosen && !o.labels.empty())
                chosen = std::any_of(labels.begin(), labels.end(), [&](const sm83asm::Symbol* l) {
                    return l->bank == s.bank && s.address >= l->address && s.address < uint32_t(l->address) + l->size;
                });
            if (!chosen) continue;
            for (Mutant& m : mutants_of(a, si, starts)) jobs.push_back(Job{ai, std::move(m)});
        }
    }
    for (size_t i = 0; i < o.files.size(); i++)
        if (!file_used[i]) fail("no listing of the test images is '" + o.files[i].pattern + "'");
    for (size_t i = 0; i < o.labels.size(); i++)
        if (!label_used[i]) fail("no test image has the label '" + o.labels[i] + "'");
}

// N of the jobs, drawn with the seed, kept in source order.
void draw(std::vector<Job>& jobs, size_t n, uint64_t seed) {
    if (n >= jobs.size()) return;
    std::mt19937_64 rng(seed);
    std::vector<size_t> order(jobs.size());
    for (size_t i = 0; i < order.size(); i++) order[i] = i;
    for (size_t i = 0; i < n; i++) std::swap(order[i], order[i + rng() % (order.size() - i)]);
    order.resize(n);
    std::sort(order.begin(), order.end());
    std::vector<Job> kept;
    kept.reserve(n);
    for (size_t i : order) kept.push_back(std::move(jobs[i]));
    jobs = std::move(kept);
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

bool patch(int fd, const std::vector<Change>& changes, const std::vector<uint8_t>* original) {
    for (const Change& c : changes) {
        uint8_t b = original ? (*original)[c.offset] : c.byte;
        if (pwrite(fd, &b, 1, off_t(c.offset)) != 1) return false;
    }
    return true;
}

// The unchanged run: the image with its global checksum changed (a header
// word nothing reads), so that the ROM guard runs it interpreted like every
// mutant; its time sets the timeout.
void run_unchanged(const Options& o, std::vector<Area>& areas, const std::string& dir) {
    std::vector<std::thread> threads;
    std::vector<std::string> errors(areas.size());
    for (size_t i = 0; i < areas.size(); i++) {
        threads.emplace_back([&, i] {
            Area& area = areas[i];
            area.unchanged = area.assembly.rom;
            bool placed = std::any_of(area.assembly.statements.begin(), area.assembly.statements.end(),
                                      [](const sm83asm::Statement& s) {
                                          return s.bank == 0 && s.address <= 0x14F && s.address + s.size > 0x14E;
                                      });
            if (!placed) area.unchanged[0x14F] ^= 0xFF;
            std::string path = dir + "/unchanged" + std::to_string(i) + ".gb";
            if (!write_file(path, area.unchanged)) {
                errors[i] = "cannot write " + path;
                return;
            }
            Outcome r = run_test(area.t.test, path, o.timeout ? o.timeout : 600, g_stop, area.seconds);
            if (r != Outcome::Passed && r != Outcome::Interrupted)
                errors[i] = area.t.name + ": " + area.t.test +
                            (r == Outcome::NotRun ? " does not start" : " fails with the image unchanged (interpreted)");
            area.timeout = o.timeout ? o.timeout : std::max(10.0, 10 * area.seconds);
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string& e : errors)
        if (!e.empty()) fail(e);
}

void run_jobs(const Options& o, std::vector<Area>& areas, std::vector<Job>& jobs, const std::string& dir) {
    std::atomic<size_t> next{0}, done{0};
    std::mutex print;
    const bool progress = isatty(2);
    std::vector<std::string> errors(o.jobs);
    auto worker = [&](unsigned w) {
        const std::string path = dir + "/mutant" + std::to_string(w) + ".gb";
        uint32_t loaded = UINT32_MAX;
        int fd = -1;
        for (size_t i; !g_stop.load() && (i = next++) < jobs.size();) {
            Job& job = jobs[i];
            const Area& area = areas[job.area];
            if (loaded != job.area) {
                if (fd >= 0) close(fd);
                fd = -1;
                if (write_file(path, area.assembly.rom)) fd = open(path.c_str(), O_WRONLY);
                if (fd < 0) {
                    errors[w] = "cannot write " + path;
                    g_stop.store(true);
                    break;
                }
                loaded = job.area;
            }
            double seconds;
            bool ok = patch(fd, job.mutant.changes, nullptr);
            job.outcome = ok ? run_test(area.t.test, path, area.timeout, g_stop, seconds) : Outcome::NotRun;
            if (!patch(fd, job.mutant.changes, &area.assembly.rom) || !ok) {
                errors[w] = "cannot write " + path;
                g_stop.store(true);
                break;
            }
            size_t n = ++done;
            if (progress) {
                std::lock_guard<std::mutex> lock(print);
                std::fprintf(stderr, "\r%zu/%zu", n, jobs.size());
            }
        }
        if (fd >= 0) close(fd);
    };
    std::vector<std::thread> threads;
    for (unsigned w = 0; w < o.jobs; w++) threads.emplace_back(worker, w);
    for (std::thread& t : threads) t.join();
    if (progress) std::fprintf(stderr, "\r\033[K");
    for (const std::string& e : errors)
        if (!e.empty()) fail(e);
}

struct Counts {
    size_t tried = 0, killed = 0, timed_out = 0, survived = 0;
    void add(Outcome r) {
        if (r == Outcome::NotRun || r == Outcome::Interrupted) return;
        tried++;
        if (r == Outcome::Passed) survived++;
        else killed++;
        if (r == Outcome::TimedOut) timed_out++;
    }
};

void print_counts(const char* indent, const std::string& name, size_t width, const Counts& c) {
    std::printf("%s%-*s %6zu %6zu %7zu %8zu\n", indent, int(width), name.c_str(), c.tried, c.killed, c.timed_out,
                c.survived);
}

const char* outcome_word(Outcome r) {
    switch (r) {
    case Outcome::Passed: return "survived";
    case Outcome::Failed: return "killed";
    case Outcome::TimedOut: return "timeout";
    case Outcome::Interrupted: return "interrupted";
    case Outcome::NotRun: return "not-run";
    }
    return "";
}

void report(const Options& o, const std::vector<Area>& areas, const std::vector<Job>& jobs, double seconds) {
    Counts all;
    for (uint32_t ai = 0; ai < areas.size(); ai++) {
        const Area& area = areas[ai];
        std::map<std::string, Counts> by_listing; // every chosen listing, also one without mutants
        size_t n = 0;
        for (const Job& j : jobs) {
            if (j.area != ai) continue;
            n++;
            const sm83asm::Statement& s = area.assembly.statements[j.mutant.statement];
            by_listing[shown_path(area.t, area.assembly.files[s.file])].add(j.outcome);
        }
        if (!n) continue;
        std::printf("%s: %zu mutants; %s unchanged %.1f s interpreted, timeout %.0f s\n", area.t.name.c_str(), n,
                    area.t.test.c_str(), area.seconds, area.timeout);
        for (const Job& j : jobs)
            if (j.area == ai && (o.verbose || j.outcome == Outcome::Passed))
                std::printf("%s %s\n", outcome_word(j.outcome), describe(area, j.mutant).c_str());
        size_t width = 7;
        for (const auto& [name, c] : by_listing) width = std::max(width, name.size());
        std::printf("  %-*s  tried killed timeout survived\n", int(width), "listing");
        Counts total;
        for (const auto& [name, c] : by_listing) {
            print_counts("  ", name, width, c);
            total.tried += c.tried, total.killed += c.killed, total.timed_out += c.timed_out, total.survived += c.survived;
        }
        print_counts("  ", "all", width, total);
        all.tried += total.tried, all.killed += total.killed, all.timed_out += total.timed_out,
            all.survived += total.survived;
    }
    std::printf("all images: tried %zu, killed %zu (%zu timed out), survived %zu; %.1f s with -j%u\n", all.tried,
                all.killed, all.timed_out, all.survived, seconds, o.jobs);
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
    std::vector<Job> jobs;
    collect(o, areas, jobs);
    const size_t total = jobs.size();
    if (o.sample) draw(jobs, o.sample, o.seed);
    if (jobs.size() < total)
        std::printf("sample: %zu of %zu mutants (seed %llu)\n", jobs.size(), total, (unsigned long long)o.seed);

    if (o.list) {
        for (const Job& j : jobs) std::printf("mutant %s\n", describe(areas[j.area], j.mutant).c_str());
        std::printf("%zu mutants\n", jobs.size());
        return 0;
    }
    if (jobs.empty()) fail("no mutants: the images hold none of the chosen listings' bytes");

    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    std::string tmp = std::getenv("TMPDIR") && *std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp";
    std::string pattern = tmp + "/sm83mutate.XXXXXX";
    std::vector<char> dir_buf(pattern.begin(), pattern.end());
    dir_buf.push_back('\0');
    if (!mkdtemp(dir_buf.data())) fail("cannot make a directory under " + tmp);
    const std::string dir = dir_buf.data();

    run_unchanged(o, areas, dir);
    if (!g_stop.load()) run_jobs(o, areas, jobs, dir);
    std::error_code ec;
    fs::remove_all(dir, ec);

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report(o, areas, jobs, seconds);
    if (g_stop.load()) {
        std::fprintf(stderr, "sm83mutate: interrupted\n");
        return 130;
    }
    return 0;
}
