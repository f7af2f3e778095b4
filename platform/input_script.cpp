/*
 * Turns a comma-separated text of tokens into timed joypad presses, and writes live presses out
 * again in the same form. gb_platform_set_input_script parses the text into g_input_script, and
 * input_script_poll then combines the entries active at the current cycle or frame into the script
 * joypad bytes. In the other direction, input_record_poll keeps one open segment of unchanged
 * manual input, which flush_input_record_segment writes when the input changes or the file closes.
 * Joypad bytes are active low throughout: 0xFF means nothing is pressed, and AND merges presses.
 */
#include "platform/input_script.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/persistence.h"
#include "platform/presentation.h"
#include "runtime/gb_context.h"

GBInputScriptEntry g_input_script[GB_INPUT_SCRIPT_MAX_ENTRIES];
int g_script_count = 0;

namespace {

FILE* g_input_record_file = nullptr;
bool g_input_record_has_segment = false;
uint64_t g_input_record_start_cycle = 0;
uint64_t g_input_record_end_cycle = 0;
uint8_t g_input_record_dpad = 0xFF;
uint8_t g_input_record_buttons = 0xFF;
// Tells whether the next entry needs a comma before it. Closing the file clears it, so a new
// recording starts without one.
bool g_input_record_wrote_entry = false;
bool g_input_record_exit_handler_registered = false;

constexpr uint64_t kU64Max = ~uint64_t(0);

// dpad picks which of the two joypad bytes holds the bit.
struct Letter {
    char c;
    bool dpad;
    uint8_t bit;
};
// Also the order in which a recording writes them.
constexpr Letter kLetters[] = {
    {'U', true, 2}, {'D', true, 3}, {'L', true, 1}, {'R', true, 0},
    {'A', false, 0}, {'B', false, 1}, {'S', false, 3}, {'T', false, 2},
};

const Letter* find_letter(char c) {
    for (const Letter& l : kLetters)
        if (l.c == c) return &l;
    return nullptr;
}

// The text between begin and end, without blanks at either end.
std::string field(const char* begin, const char* end) {
    // trim_ascii ends the text inside s but leaves s.size() as it was, so the result is built
    // afresh from the C string.
    std::string s(begin, end);
    return std::string(trim_ascii(s.data()));
}

// Splits FIRST-LAST/PERIOD, such as 100-300/100, at its single dash and the single slash after it.
// The caller checks the ranges. On failure some outputs may already be written.
bool parse_periodic(const std::string& text, uint64_t* first, uint64_t* last, uint64_t* period) {
    size_t dash = text.find('-');
    if (dash == std::string::npos || text.find('-', dash + 1) != std::string::npos) return false;
    size_t slash = text.find('/');
    if (slash == std::string::npos || slash < dash || text.find('/', slash + 1) != std::string::npos) return false;
    std::string a = text.substr(0, dash), b = text.substr(dash + 1, slash - dash - 1), c = text.substr(slash + 1);
    return parse_script_u64(trim_ascii(a.data()), first) && parse_script_u64(trim_ascii(b.data()), last) &&
           parse_script_u64(trim_ascii(c.data()), period);
}

bool entry_active(const GBInputScriptEntry& e, uint64_t c, int64_t f) {
    if (e.anchor == GB_SCRIPT_ANCHOR_CYCLES) {
        // Subtracting once start <= c is known avoids a sum that could wrap. Start 100 with
        // duration 50 covers cycles 100 to 149.
        if (e.period == 0) return e.start <= c && c - e.start < e.duration;
        // With start 100, end 300, period 100 and duration 10, the presses cover 100-109, 200-209
        // and 300-309: cycle 205 leaves remainder 5, below 10, while cycle 150 leaves 50. Adding
        // duration to end lets the press that begins at 300 run its full length.
        return e.start <= c && c < e.end + e.duration && (c - e.start) % e.period < e.duration;
    }
    // Must come before the cast, which would turn a negative frame into a huge one.
    if (f < 0) return false;
    uint64_t uf = uint64_t(f);
    return e.start <= uf && uf - e.start < e.duration;
}

void close_at_exit() { close_input_record_file(); }

} // namespace

// The result points into the caller's buffer, possibly past its start, so it lives only as long as
// that buffer and must not be freed by itself.
char* trim_ascii(char* text) {
    if (!text) return text;
    while (*text && std::isspace((unsigned char)*text)) text++;
    size_t n = std::strlen(text);
    while (n > 0 && std::isspace((unsigned char)text[n - 1])) n--;
    text[n] = '\0';
    return text;
}

bool parse_script_u64(const char* text, uint64_t* out) {
    if (!text || !*text) return false;
    uint64_t v = 0;
    for (const char* p = text; *p; p++) {
        if (*p < '0' || *p > '9') return false;
        unsigned d = unsigned(*p - '0');
        // Tested before multiplying, so v never wraps. With v at 1844674407370955161, a next digit
        // of 5 gives the largest 64-bit value and a 6 is refused.
        if (v > (kU64Max - d) / 10) return false;
        v = v * 10 + d;
    }
    if (out) *out = v;
    return true;
}

bool parse_input_script_token(const char* token, GBInputScriptEntry* out) {
    if (!token) return false;
    // trim_ascii writes into its text, so a copy is trimmed and the caller's token stays whole.
    std::string copy = token;
    const char* t = trim_ascii(copy.data());
    const char* c1 = std::strchr(t, ':');
    if (!*t || !c1) return false;
    const char* c2 = std::strchr(c1 + 1, ':');
    if (!c2) return false;
    // A third colon lands in the duration text, where the digits-only parse refuses it.
    std::string timing = field(t, c1), inputs = field(c1 + 1, c2), duration_text = field(c2 + 1, t + std::strlen(t));
    if (timing.empty() || duration_text.empty()) return false;

    GBInputScriptEntry e{};
    e.anchor = GB_SCRIPT_ANCHOR_FRAMES;
    bool periodic = false;
    size_t skip = 0;
    // Without a letter the number counts frames, so 60:A:5 equals F60:A:5. C counts cycles, and P
    // is a repeated press, also in cycles.
    switch (timing[0]) {
    case 'F': case 'f': skip = 1; break;
    case 'C': case 'c': e.anchor = GB_SCRIPT_ANCHOR_CYCLES; skip = 1; break;
    case 'P': case 'p': e.anchor = GB_SCRIPT_ANCHOR_CYCLES; periodic = true; skip = 1; break;
    default: break;
    }
    std::string number = timing.substr(skip);
    number = trim_ascii(number.data());
    if (number.empty()) return false;
    if (!parse_script_u64(duration_text.c_str(), &e.duration) || e.duration == 0) return false;
    if (periodic) {
        if (!parse_periodic(number, &e.start, &e.end, &e.period)) return false;
        // The period must be longer than the duration, or the presses would merge with no release
        // between them. The last test keeps end + duration in entry_active within 64 bits.
        if (e.end < e.start || e.period <= e.duration || e.end > kU64Max - e.duration) return false;
    } else {
        if (!parse_script_u64(number.c_str(), &e.start) || e.start > kU64Max - e.duration) return false;
        e.end = e.start;
    }
    if (inputs.empty() || inputs.size() > GB_INPUT_SCRIPT_MAX_LETTERS) return false;
    e.dpad_mask = 0xFF;
    e.button_mask = 0xFF;
    // A repeated letter clears the same bit again and changes nothing. Lower-case letters and
    // inner blanks are not in kLetters, so they fail the token.
    for (char c : inputs) {
        const Letter* l = find_letter(c);
        if (!l) return false;
        (l->dpad ? e.dpad_mask : e.button_mask) &= uint8_t(~(1u << l->bit));
    }
    if (out) *out = e;
    return true;
}

void input_script_masks(const GBInputScriptEntry* entries, int count, uint64_t cycles, int64_t frame,
                        uint8_t* dpad, uint8_t* buttons) {
    uint8_t d = 0xFF, b = 0xFF;
    for (int i = 0; i < count; i++) {
        if (!entry_active(entries[i], cycles, frame)) continue;
        d &= entries[i].dpad_mask;
        b &= entries[i].button_mask;
    }
    *dpad = d;
    *buttons = b;
}

// A clear bit is a pressed input: dpad 0xFB and buttons 0xFE give UA. With nothing pressed the
// result is empty.
std::string input_record_letters(uint8_t dpad, uint8_t buttons) {
    std::string s;
    for (const Letter& l : kLetters)
        if (!((l.dpad ? dpad : buttons) & (1u << l.bit))) s += l.c;
    return s;
}

bool gb_platform_set_input_script(const char* text) {
    // The old script and its presses go first, so a refused text leaves no script running. Null
    // only clears, while an empty string is refused as an empty token.
    g_script_count = 0;
    g_script_joypad_dpad = 0xFF;
    g_script_joypad_buttons = 0xFF;
    update_effective_joypad_state();
    if (!text) return true;

    size_t n = std::strlen(text);
    if (n == 0 || text[0] == ',' || text[n - 1] == ',' || std::strstr(text, ",,")) {
        std::fprintf(stderr, "[AUTO] Invalid input script: empty token\n");
        return false;
    }
    // Parsed aside, so a refused script leaves no entries behind.
    static GBInputScriptEntry parsed[GB_INPUT_SCRIPT_MAX_ENTRIES];
    uint32_t count = 0;
    const char* p = text;
    for (;;) {
        const char* comma = std::strchr(p, ',');
        const char* end = comma ? comma : text + n;
        // Tested before parsing so that parsed[count] stays in bounds. Exactly 2048 entries still
        // fit.
        if (count == GB_INPUT_SCRIPT_MAX_ENTRIES) {
            std::fprintf(stderr, "[AUTO] Invalid input script: exceeds %u entries\n", GB_INPUT_SCRIPT_MAX_ENTRIES);
            return false;
        }
        std::string token(p, end);
        if (!parse_input_script_token(token.c_str(), &parsed[count])) {
            std::fprintf(stderr, "[AUTO] Invalid input token '%s'\n", token.c_str());
            return false;
        }
        count++;
        if (!comma) break;
        p = comma + 1;
    }
    std::memcpy(g_input_script, parsed, count * sizeof parsed[0]);
    g_script_count = int(count);
    std::printf("[AUTO] Installed %d input entries\n", g_script_count);
    return true;
}

void input_script_poll(GBContext* ctx) {
    // The previous poll's masks, kept because the interrupt test compares old and new state.
    uint8_t old_dpad = g_script_joypad_dpad, old_buttons = g_script_joypad_buttons;
    uint64_t c = ctx ? ctx->total_cycles : 0;
    input_script_masks(g_input_script, g_script_count, c, g_frame_count, &g_script_joypad_dpad,
                       &g_script_joypad_buttons);
    if (ctx && gb_joypad_press_raises_interrupt(old_dpad, g_script_joypad_dpad, old_buttons, g_script_joypad_buttons,
                                                ctx->io[0x00])) {
        // Bit 4 of the IF register requests the joypad interrupt, and clearing halted lets the CPU
        // leave HALT.
        ctx->io[0x0F] |= 0x10;
        ctx->halted = 0;
    }
}

void gb_platform_set_input_record_file(const char* path) {
    if (!g_input_record_exit_handler_registered) {
        std::atexit(close_at_exit);
        g_input_record_exit_handler_registered = true;
    }
    // Writes out the pending segment of an earlier recording, which the resets below would lose.
    close_input_record_file();
    g_input_record_has_segment = false;
    g_input_record_start_cycle = g_input_record_end_cycle = 0;
    g_input_record_dpad = g_input_record_buttons = 0xFF;
    if (!path || !path[0]) return;
    std::string resolved = resolve_writable_path(path);
    g_input_record_file = resolved.empty() ? nullptr : std::fopen(resolved.c_str(), "w");
    if (g_input_record_file)
        std::fprintf(stderr, "[AUTO] Recording live input to %s (cycle anchored)\n", resolved.c_str());
    else
        std::fprintf(stderr, "[AUTO] Failed to open input record file '%s'\n", path);
}

void flush_input_record_segment() {
    // Idle stretches are not written, as each entry carries its own start cycle. The end > start
    // test also keeps the subtraction below from wrapping if the cycle count went backwards. A
    // held from cycle 1000 to 1500 becomes c1000:A:500.
    if (g_input_record_file && g_input_record_has_segment && g_input_record_end_cycle > g_input_record_start_cycle &&
        (g_input_record_dpad & g_input_record_buttons) != 0xFF) {
        std::fprintf(g_input_record_file, "%sc%llu:%s:%llu", g_input_record_wrote_entry ? "," : "",
                     (unsigned long long)g_input_record_start_cycle,
                     input_record_letters(g_input_record_dpad, g_input_record_buttons).c_str(),
                     (unsigned long long)(g_input_record_end_cycle - g_input_record_start_cycle));
        std::fflush(g_input_record_file);
        g_input_record_wrote_entry = true;
    }
    g_input_record_has_segment = false;
    g_input_record_start_cycle = g_input_record_end_cycle = 0;
    g_input_record_dpad = g_input_record_buttons = 0xFF;
}

void input_record_poll(GBContext* ctx) {
    if (!g_input_record_file) return;
    uint64_t c = ctx ? ctx->total_cycles : 0;
    if (g_input_record_has_segment) {
        // Moved on at each poll, so a segment cut off by closing the file lasts until the last
        // poll. On a change, the same cycle ends the old segment and starts the next.
        g_input_record_end_cycle = c;
        if (g_manual_joypad_dpad == g_input_record_dpad && g_manual_joypad_buttons == g_input_record_buttons) return;
        flush_input_record_segment();
    }
    g_input_record_has_segment = true;
    g_input_record_start_cycle = g_input_record_end_cycle = c;
    g_input_record_dpad = g_manual_joypad_dpad;
    g_input_record_buttons = g_manual_joypad_buttons;
}

void close_input_record_file() {
    if (!g_input_record_file) return;
    flush_input_record_segment();
    std::fputc('\n', g_input_record_file);
    std::fclose(g_input_record_file);
    g_input_record_file = nullptr;
    g_input_record_wrote_entry = false;
}
