// Translated against interpreted, in one run: cpu_instrs from reset to its
// verdict, and a ROM-resident loop of game-like code for a fixed time.
// Prints each pair of times and their ratio; not a test. For a profiler:
// xlat_bench [--runs N] [--only interpreted|translated] [WORDS] runs only the
// cases whose line holds every word, N times each (5).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_xlat.h"
#include "cpu_instrs_xlat.h"
#include "lcd/ppu.h"
#include "runtime/bus.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"
#include "tests/game/fixture/game_fixture.h"

namespace {

std::string g_serial;
void on_serial(GBContext*, uint8_t byte) { g_serial.push_back(char(byte)); }

struct Run {
    double seconds;
    uint64_t cycles;
    bool passed;
};

// Runs frames until `done` or the cycle limit; the wall time of that.
template <typename Done>
Run run(const gbx::Image& image, bool translated, uint64_t limit, bool lcd_off, Done done) {
    GBContext* ctx = gbx::make_context(image, 0, translated);
    if (lcd_off) gb_write8(ctx, 0xFF40, 0x00);
    ctx->callbacks.serial_byte = on_serial;
    g_serial.clear();
    auto start = std::chrono::steady_clock::now();
    while (!done() && ctx->total_cycles < limit) {
        gb_run_cycles(ctx, 70224);
        if (ctx->frame_done) gb_reset_frame(ctx);
    }
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Run r{s, ctx->total_cycles, done()};
    gb_context_destroy(ctx);
    return r;
}

int g_runs = 5;
std::string g_only;
std::vector<std::string> g_words;

void compare(const char* name, const gbx::Image& image, uint64_t limit, bool until_passed, bool lcd_off = false) {
    const std::string line = std::string(name) + (zorv_benchmark_fast_tick_enabled ? " benchmark" : " exact");
    for (const std::string& w : g_words)
        if (line.find(w) == std::string::npos) return;
    auto done = [&] { return until_passed && g_serial.find("Passed") != std::string::npos; };
    // The best of five alternating runs: other work on the machine only adds time.
    Run i{1e9, 0, false}, t{1e9, 0, false};
    for (int k = 0; k < g_runs; k++) {
        if (g_only != "translated") {
            Run a = run(image, false, limit, lcd_off, done);
            if (a.seconds < i.seconds) i = a;
        }
        if (g_only != "interpreted") {
            Run b = run(image, true, limit, lcd_off, done);
            if (b.seconds < t.seconds) t = b;
        }
    }
    if (!g_only.empty()) {
        const Run& r = g_only == "translated" ? t : i;
        std::printf("%-34s %s %7.3f s (%5.1f emulated s)\n", name, g_only.c_str(), r.seconds, r.cycles / 4194304.0);
        return;
    }
    std::printf("%-34s interpreted %7.3f s, translated %7.3f s (%5.1f emulated s%s): %.2fx\n", name, i.seconds,
                t.seconds, t.cycles / 4194304.0, until_passed ? (t.passed && i.passed ? ", passed" : ", NO VERDICT") : "",
                i.seconds / t.seconds);
}

} // namespace

int main(int argc, char** argv) {
    for (int k = 1; k < argc; k++) {
        const std::string a = argv[k];
        if (a == "--runs" && k + 1 < argc) g_runs = std::max(1, std::atoi(argv[++k]));
        else if (a == "--only" && k + 1 < argc) g_only = argv[++k];
        else g_words.push_back(a);
    }
    zorv_rgb_framebuffer_enabled = 0;
    const gbx::Image cpu{&cpu_instrs_dispatch_table, cpu_instrs_source_image, cpu_instrs_source_image_size};
    const gbx::Image loop{&bench_dispatch_table, bench_source_image, bench_source_image_size};
    for (int fast = 0; fast < 2; fast++) {
        zorv_benchmark_fast_tick_enabled = uint8_t(fast);
        std::printf("%s\n", fast ? "benchmark ticks (--benchmark):" : "exact ticks:");
        compare("  cpu_instrs to its verdict", cpu, 400'000'000, true);
        compare("  game-like loop in ROM, 60 s", loop, 60ull * 4194304, false);
        compare("  the same with the LCD off", loop, 60ull * 4194304, false, true);
    }
    return 0;
}
