// The host's input script reader on arbitrary text (as given to "--input"),
// then the recorder on the presses of an accepted script.
//
// A refused script leaves none installed. An accepted one has one entry per
// token, each within the syntax's limits, the same as its token read alone,
// written again in the recording's syntax it reads back the same, and it is
// active from its first moment to its last. Recorded polls of its presses
// make a recording that the reader takes and that presses, at every poll,
// what was held there.
#include <cstring>
#include <set>
#include <string>

#include "fuzz_scripts.h"

namespace {

constexpr uint64_t kMax = ~uint64_t(0);

const std::string* g_text = nullptr;

[[noreturn]] void fail(const char* what, size_t entry = 0) {
    fuzz::fail("input script: %s (entry %zu of '%.400s')", what, entry, g_text ? g_text->c_str() : "");
}

bool same(const GBInputScriptEntry& a, const GBInputScriptEntry& b) {
    return a.anchor == b.anchor && a.start == b.start && a.end == b.end && a.period == b.period &&
           a.duration == b.duration && a.dpad_mask == b.dpad_mask && a.button_mask == b.button_mask;
}

// Whether the entry alone presses anything then; what it presses is its own.
bool active(const GBInputScriptEntry& e, uint64_t cycles, int64_t frame) {
    uint8_t d, b;
    input_script_masks(&e, 1, cycles, frame, &d, &b);
    if ((d & b) == 0xFF) return false;
    if (d != e.dpad_mask || b != e.button_mask) fail("an active entry pressed other inputs");
    return true;
}

// Limits, the token alone, the recording's syntax, and its first and last moments.
void check_entry(const GBInputScriptEntry& e, const std::string& token, size_t i) {
    if (e.duration == 0 || e.anchor > GB_SCRIPT_ANCHOR_CYCLES) fail("duration 0 or an unknown anchor", i);
    if ((e.dpad_mask & 0xF0) != 0xF0 || (e.button_mask & 0xF0) != 0xF0 || (e.dpad_mask & e.button_mask) == 0xFF)
        fail("masks outside the joypad's lines, or nothing pressed", i);
    if (e.period != 0) {
        if (e.anchor != GB_SCRIPT_ANCHOR_CYCLES || e.end < e.start || e.period <= e.duration ||
            e.end > kMax - e.duration)
            fail("periodic entry outside its limits", i);
    } else if (e.end != e.start || e.start > kMax - e.duration) {
        fail("entry outside its limits", i);
    }

    GBInputScriptEntry alone{};
    if (!parse_input_script_token(token.c_str(), &alone) || !same(alone, e)) fail("the token read alone differs", i);

    if (e.period == 0) {
        std::string again = (e.anchor == GB_SCRIPT_ANCHOR_CYCLES ? "c" : "") + std::to_string(e.start) + ":" +
                            input_record_letters(e.dpad_mask, e.button_mask) + ":" + std::to_string(e.duration);
        GBInputScriptEntry reread{};
        if (!parse_input_script_token(again.c_str(), &reread) || !same(reread, e))
            fail("written in the recording's syntax it reads back otherwise", i);
    }

    if (e.anchor == GB_SCRIPT_ANCHOR_FRAMES) {
        // Frames are counted in 32 bits; the first moments that can come at all.
        if (e.start <= uint64_t(INT64_MAX) && !active(e, 0, int64_t(e.start))) fail("inactive at its first frame", i);
        if (e.start + e.duration <= uint64_t(INT64_MAX) && active(e, 0, int64_t(e.start + e.duration)))
            fail("active after its last frame", i);
        if (active(e, e.start, -1)) fail("active before the first frame", i);
        return;
    }
    if (!active(e, e.start, 0)) fail("inactive at its first cycle", i);
    if (e.start > 0 && active(e, e.start - 1, 0)) fail("active before its first cycle", i);
    if (active(e, e.start + e.duration, 0)) fail("active after its first press", i);
    if (e.period != 0) {
        uint64_t last = e.start + (e.end - e.start) / e.period * e.period;
        if (!active(e, last, 0) || !active(e, last + e.duration - 1, 0)) fail("its last press is missing", i);
        if (active(e, last + e.duration, 0)) fail("active after its last press", i);
    } else if (!active(e, e.start + e.duration - 1, 0)) {
        fail("inactive at its last cycle", i);
    }
}

// Polls at the moments where the script's presses change, pressing what the
// script holds there, recorded and then read back as a script.
void check_recording(const std::vector<GBInputScriptEntry>& entries) {
    std::set<uint64_t> moments = {0};
    for (const GBInputScriptEntry& e : entries) {
        if (moments.size() >= 64) break;
        if (e.anchor != GB_SCRIPT_ANCHOR_CYCLES) continue;
        moments.insert(e.start);
        moments.insert(e.start + e.duration);
        if (e.period != 0 && e.start + e.period <= e.end) moments.insert(e.start + e.period);
    }
    struct Poll {
        uint64_t cycles;
        uint8_t dpad, buttons;
    };
    std::vector<Poll> polls;
    int64_t frame = 0;
    for (uint64_t c : moments) {
        Poll p{c, 0xFF, 0xFF};
        input_script_masks(entries.data(), int(entries.size()), c, frame++, &p.dpad, &p.buttons);
        polls.push_back(p);
    }

    static GBContext* ctx = [] {
        GBConfig cfg = Quenvale__USA__default_config();
        cfg.audio_enabled = 0;
        return gb_context_create(&cfg);
    }();
    static const std::string path = fuzz::scratch_path("-recording.txt");
    gb_platform_set_input_record_file(path.c_str());
    for (const Poll& p : polls) {
        ctx->total_cycles = p.cycles;
        g_manual_joypad_dpad = p.dpad;
        g_manual_joypad_buttons = p.buttons;
        input_record_poll(ctx);
    }
    close_input_record_file();
    g_manual_joypad_dpad = g_manual_joypad_buttons = 0xFF;

    std::vector<uint8_t> bytes = fuzz::get_file(path);
    std::string recorded(bytes.begin(), bytes.end());
    if (recorded.empty() || recorded.back() != '\n' || recorded.find('\n') != recorded.size() - 1)
        fail("a recording is not one line");
    recorded.pop_back(); // as a shell's $(cat ...) gives it
    if (recorded.empty()) {
        for (size_t k = 0; k + 1 < polls.size(); k++)
            if ((polls[k].dpad & polls[k].buttons) != 0xFF) fail("a held press was not recorded", k);
        return;
    }
    if (!gb_platform_set_input_script(recorded.c_str())) fail("the reader refused a recording");
    // The last poll opens a segment that nothing closes.
    for (size_t k = 0; k + 1 < polls.size(); k++) {
        uint8_t d, b;
        input_script_masks(g_input_script, g_script_count, polls[k].cycles, 0, &d, &b);
        if (d != polls[k].dpad || b != polls[k].buttons) fail("the recording replays other presses", k);
    }
}

void make_seeds() {
    fuzz::write_text_seed("frames", "100:A:60,f5:UDLRABST:1,F 12 : A : 3");
    fuzz::write_text_seed("cycles", "c4194304:RA:70224,C0:T:18446744073709551615");
    fuzz::write_text_seed("periodic", "P0-1000/100:A:10,p 5 - 5 / 3 : BB : 2");
    fuzz::write_text_seed("largest", "18446744073709551614:S:1,P0-18446744073709551613/3:L:2");
    fuzz::write_seed("recorded_session", fuzz::recorded_session());
    fuzz::write_seed("full", fuzz::full_script());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::seed_dir()) {
        make_seeds();
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::Text input = fuzz::text_of(data, size);
    const std::string& text = input.text;
    g_text = &text;
    if (!gb_platform_set_input_script(input.c_str())) {
        if (g_script_count != 0 || g_script_joypad_dpad != 0xFF || g_script_joypad_buttons != 0xFF)
            fail("a refused script left presses behind");
        return 0;
    }
    std::vector<std::string> tokens;
    for (size_t at = 0;;) {
        size_t comma = text.find(',', at);
        tokens.push_back(text.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    if (g_script_count < 1 || uint32_t(g_script_count) > GB_INPUT_SCRIPT_MAX_ENTRIES ||
        size_t(g_script_count) != tokens.size())
        fail("entry count is not the token count");
    std::vector<GBInputScriptEntry> entries(g_input_script, g_input_script + g_script_count);
    for (size_t i = 0; i < entries.size(); i++) check_entry(entries[i], tokens[i], i);
    check_recording(entries);
    gb_platform_set_input_script(nullptr);
    return 0;
}
