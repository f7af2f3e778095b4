// romcheck: runs a test ROM fully interpreted and reports its verdict.
//
//   romcheck [--model dmg|cgb] [--seconds N] [--frames N] [--dump-frame FILE.ppm]
//            [--bench] [--no-audio] [--eager-audio] [--no-rgb-framebuffer]
//            [--benchmark-fast-tick] ROM
//
// Verdicts: serial text whose last line starts with "Passed" or "Failed"; the
// LD B,B breakpoint with B,C,D,E,H,L = 3,5,8,13,21,34 (pass) or all 0x42
// (fail); the signature DE B0 61 at 0xA001 with the status at 0xA000; a text
// line on the screen starting with "Passed" or "Failed". The last
// line printed is PASS, FAIL or TIMEOUT; the exit status is 0 only for PASS.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "lcd/ppu.h"
#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/switches.h"

namespace {

constexpr uint64_t kMaxRomSize = 32ull * 1024 * 1024;
constexpr uint32_t kFrameCycles = 70224;
constexpr double kCyclesPerSecond = 4194304.0;

enum class Verdict { none, pass, fail };

struct SerialState {
    std::string line;
    Verdict verdict = Verdict::none;
    bool mid_line = false; // the text so far does not end with a line end
};
SerialState g_serial;

void on_serial_byte(GBContext*, uint8_t byte) {
    std::fputc(byte, stdout);
    std::fflush(stdout);
    g_serial.mid_line = byte != '\n';
    if (byte == '\n' || byte == '\r') {
        if (g_serial.line.rfind("Passed", 0) == 0) g_serial.verdict = Verdict::pass;
        else if (g_serial.line.rfind("Failed", 0) == 0) g_serial.verdict = Verdict::fail;
        g_serial.line.clear();
    } else if (g_serial.line.size() < 256) {
        g_serial.line.push_back((char)byte);
    }
}

Verdict breakpoint_verdict(const GBContext* ctx) {
    if (ctx->b == 3 && ctx->c == 5 && ctx->d == 8 && ctx->e == 13 && ctx->h == 21 && ctx->l == 34) return Verdict::pass;
    if (ctx->b == 0x42 && ctx->c == 0x42 && ctx->d == 0x42 && ctx->e == 0x42 && ctx->h == 0x42 && ctx->l == 0x42)
        return Verdict::fail;
    return Verdict::none;
}

// The text after the signature, up to its NUL (at most 4 KiB of it).
void print_signature_text(const GBContext* ctx) {
    const uint8_t* r = ctx->eram;
    std::string text;
    for (uint64_t i = 4; i < ctx->eram_size && r[i] && text.size() < 4096; i++) text.push_back((char)r[i]);
    std::printf("%s\n", text.c_str());
}

// The signature DE B0 61 lives in the first bank of cartridge RAM.
bool has_signature(const GBContext* ctx) {
    const uint8_t* r = ctx->eram;
    return r && ctx->eram_size >= 5 && r[1] == 0xDE && r[2] == 0xB0 && r[3] == 0x61;
}

// A ROM that reports through the signature prints its verdict on the screen
// before its text and status are final there.
bool signature_running(const GBContext* ctx) { return has_signature(ctx) && ctx->eram[0] == 0x80; }

// A final status prints the text that goes with it.
Verdict signature_verdict(const GBContext* ctx) {
    if (!has_signature(ctx) || signature_running(ctx)) return Verdict::none;
    print_signature_text(ctx);
    return ctx->eram[0] == 0 ? Verdict::pass : Verdict::fail;
}

// Text consoles of test ROMs load a font whose tile numbers are the ASCII
// codes, so the background map holds the screen's text; a row that starts
// with "Passed" or "Failed" is a verdict (for ROMs that report only there).
Verdict screen_verdict(const GBContext* ctx) {
    if (!ctx->vram) return Verdict::none;
    const uint8_t* map = ctx->vram + ((ctx->io[0x40] & 0x08) ? 0x1C00 : 0x1800);
    for (int row = 0; row < 32; row++) {
        char text[33];
        for (int col = 0; col < 32; col++) {
            uint8_t t = map[row * 32 + col];
            text[col] = (t >= 0x20 && t < 0x7F) ? (char)t : ' ';
        }
        text[32] = '\0';
        const char* p = text;
        while (*p == ' ') p++;
        if (std::strncmp(p, "Passed", 6) == 0) return Verdict::pass;
        if (std::strncmp(p, "Failed", 6) == 0) return Verdict::fail;
    }
    return Verdict::none;
}

bool read_file(const char* path, std::vector<uint8_t>& out) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return false;
    uint8_t buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (out.size() + n > kMaxRomSize) {
            std::fclose(f);
            return false;
        }
        out.insert(out.end(), buf, buf + n);
    }
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok && !out.empty();
}

bool write_ppm(const char* path, const uint32_t* pixels) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", GB_LCD_WIDTH, GB_LCD_HEIGHT);
    for (int i = 0; i < GB_LCD_PIXELS; i++) {
        uint8_t rgb[3] = {(uint8_t)(pixels[i] >> 16), (uint8_t)(pixels[i] >> 8), (uint8_t)pixels[i]};
        std::fwrite(rgb, 1, 3, f);
    }
    return std::fclose(f) == 0;
}

bool parse_count(const char* s, uint64_t& out) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 10);
    if (!*s || *end) return false;
    out = v;
    return true;
}

int usage() {
    std::fprintf(stderr,
                 "usage: romcheck [--model dmg|cgb] [--seconds N] [--frames N] [--dump-frame FILE.ppm] [--bench]\n"
                 "                [--no-audio] [--eager-audio] [--no-rgb-framebuffer] [--benchmark-fast-tick] ROM\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    const char* model = nullptr;
    const char* rom_path = nullptr;
    const char* dump_path = nullptr;
    uint64_t seconds = 120, frame_limit = 0;
    bool bench = false, audio = true;
    for (int i = 1; i < argc; i++) {
        std::string a = argv[i];
        bool has_value = i + 1 < argc;
        if (a == "--model" && has_value) model = argv[++i];
        else if (a == "--seconds" && has_value) {
            if (!parse_count(argv[++i], seconds)) return usage();
        } else if (a == "--frames" && has_value) {
            if (!parse_count(argv[++i], frame_limit)) return usage();
        } else if (a == "--dump-frame" && has_value) dump_path = argv[++i];
        else if (a == "--bench") bench = true;
        else if (a == "--no-audio") audio = false;
        else if (a == "--eager-audio") zorv_force_eager_audio = 1;
        else if (a == "--no-rgb-framebuffer") zorv_rgb_framebuffer_enabled = 0;
        else if (a == "--benchmark-fast-tick") zorv_benchmark_fast_tick_enabled = 1;
        else if (a.rfind("--", 0) == 0 || rom_path) return usage();
        else rom_path = argv[i];
    }
    if (!rom_path) return usage();

    std::vector<uint8_t> rom;
    if (!read_file(rom_path, rom)) {
        std::fprintf(stderr, "romcheck: cannot read ROM '%s' (1 byte to 32 MiB)\n", rom_path);
        return 2;
    }
    bool cgb_header = rom.size() > 0x143 && (rom[0x143] == 0x80 || rom[0x143] == 0xC0);
    GBConfig config = Quenvale__USA__default_config();
    if (!model) {
        config.model = cgb_header ? 1 : 0;
    } else if (std::strcmp(model, "dmg") == 0) {
        config.model = 0;
    } else if (std::strcmp(model, "cgb") == 0) {
        config.model = 1;
        config.cgb_compatibility_mode = cgb_header ? 0 : 1;
    } else {
        return usage();
    }
    config.audio_enabled = audio ? 1 : 0;
    zorv_test_breakpoint_enabled = 1;

    GBContext* ctx = gb_context_create(&config);
    if (!ctx || !gb_context_load_rom(ctx, rom.data(), rom.size())) {
        std::fprintf(stderr, "romcheck: cannot set up the machine\n");
        return 2;
    }
    if (rom.size() >= 0x148) ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx, true);
    ctx->callbacks.serial_byte = on_serial_byte;

    uint64_t cycle_limit = seconds * (uint64_t)kCyclesPerSecond;
    uint64_t frames = 0;
    Verdict verdict = Verdict::none;
    auto started = std::chrono::steady_clock::now();
    while (verdict == Verdict::none) {
        gb_run_cycles(ctx, kFrameCycles);
        const bool frame = ctx->frame_done;
        if (frame) {
            frames++;
            gb_reset_frame(ctx);
        }
        if (g_serial.verdict != Verdict::none) verdict = g_serial.verdict;
        else if (Verdict v = breakpoint_verdict(ctx); v != Verdict::none) verdict = v;
        else if (Verdict v = signature_verdict(ctx); v != Verdict::none) verdict = v;
        // The screen is read once a frame (every run while the LCD is off,
        // which ends none): a run cut short between two shows nothing new.
        else if ((frame || !(ctx->io[0x40] & 0x80)) && !signature_running(ctx)) verdict = screen_verdict(ctx);
        if (ctx->total_cycles >= cycle_limit || (frame_limit && frames >= frame_limit)) break;
    }
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (g_serial.mid_line) std::printf("\n"); // what follows stands on lines of its own
    double emulated = (double)ctx->total_cycles / kCyclesPerSecond;

    // A ROM still running shows what it has reported so far.
    if (verdict == Verdict::none && signature_running(ctx)) print_signature_text(ctx);
    if (dump_path) {
        const uint32_t* pixels = gb_get_framebuffer(ctx);
        if (!pixels || !write_ppm(dump_path, pixels)) std::fprintf(stderr, "romcheck: cannot write '%s'\n", dump_path);
    }
    if (bench)
        std::printf("bench: %.2f emulated s in %.3f wall s = %.1fx real time (%llu instructions in %llu "
                    "interpreter sessions)\n",
                    emulated, wall, wall > 0 ? emulated / wall : 0.0,
                    (unsigned long long)ctx->interpreter_instructions, (unsigned long long)ctx->interpreter_entries);
    gb_context_destroy(ctx);

    if (verdict == Verdict::pass) {
        std::printf("PASS\n");
        return 0;
    }
    if (verdict == Verdict::fail) {
        std::printf("FAIL\n");
        return 1;
    }
    std::printf("TIMEOUT\n");
    return 1;
}
