// The differential runner's input script reader on arbitrary text.
//
// The text itself is left as it was; a refusal says why in one of its three
// messages, within the message buffer; an accepted script has one entry per
// non-empty token, each within its limits, and applied at the first moment
// of one of its first entries it presses at least that entry's inputs. The
// launcher reads the same "--input" text with the host's reader first:
// whatever that one accepts without periodic tokens, this one reads to the
// same entries.
#include <cstring>
#include <memory>
#include <string>

#include "app/differential_input.h"
#include "fuzz_scripts.h"

namespace {

const std::string* g_text = nullptr;

[[noreturn]] void fail(const char* what, uint64_t entry = 0) {
    fuzz::fail("differential input script: %s (entry %llu of '%.400s')", what, (unsigned long long)entry,
               g_text ? g_text->c_str() : "");
}

size_t non_empty_tokens(const std::string& text) {
    size_t n = 0;
    for (size_t at = 0; at <= text.size();) {
        size_t comma = text.find(',', at);
        if (comma == std::string::npos) comma = text.size();
        n += comma > at;
        at = comma + 1;
    }
    return n;
}

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// "invalid input script token: X": X is a token of the text, trimmed and cut
// at its first colon, or the start of one cut to fit the message.
void check_refusal(const std::string& text, const char* message) {
    const std::string m = message;
    if (m == "input script exceeds 2048 entries") {
        if (non_empty_tokens(text) <= GB_DIFF_INPUT_MAX_ENTRIES) fail("too many entries claimed");
        return;
    }
    const std::string prefix = "invalid input script token: ";
    if (m.compare(0, prefix.size(), prefix) != 0) fail("a refusal outside the three messages");
    const std::string shown = m.substr(prefix.size());
    if (shown.find(':') != std::string::npos || shown.find(',') != std::string::npos)
        fail("the message names more than a token's start");
    if (!shown.empty() && is_blank(shown.front())) fail("the message names an untrimmed token");
    if (text.find(shown) == std::string::npos) fail("the message names no token of the text");
}

void apply_at(const GBDiffInputScript* s, GBContext* ctx, const GBDiffInputEntry& e, uint64_t i) {
    uint8_t joypad[2] = {0xFF, 0xFF};
    gb_diff_apply_input_state(s, ctx, joypad);
    if ((joypad[0] | e.dpad_mask) != e.dpad_mask || (joypad[1] | e.button_mask) != e.button_mask)
        fail("an entry does not press its inputs at its first moment", i);
    if (ctx->last_joypad != (joypad[0] & joypad[1])) fail("last_joypad is not the pressed lines", i);
}

void check_script(const std::string& text, GBDiffInputScript* s) {
    if (s->frame != 0) fail("the frame count does not start at 0");
    if (s->entry_count > GB_DIFF_INPUT_MAX_ENTRIES || s->entry_count != non_empty_tokens(text))
        fail("entry count is not the count of non-empty tokens");
    for (uint64_t i = 0; i < s->entry_count; i++) {
        const GBDiffInputEntry& e = s->entries[i];
        if (e.duration == 0 || e.anchor > GB_DIFF_ANCHOR_CYCLES) fail("duration 0 or an unknown anchor", i);
        if ((e.dpad_mask & 0xF0) != 0xF0 || (e.button_mask & 0xF0) != 0xF0)
            fail("masks outside the joypad's lines", i);
    }
    // Applied at the first moment of some entries.
    static GBContext* ctx = [] {
        GBConfig cfg = Quenvale__USA__default_config();
        cfg.audio_enabled = 0;
        return gb_context_create(&cfg);
    }();
    for (uint64_t i = 0; i < s->entry_count && i < 16; i++) {
        const GBDiffInputEntry& e = s->entries[i];
        s->frame = e.anchor == GB_DIFF_ANCHOR_FRAMES ? e.begin : 0;
        ctx->total_cycles = e.anchor == GB_DIFF_ANCHOR_CYCLES ? e.begin : 0;
        apply_at(s, ctx, e, i);
    }
    s->frame = 0;
}

// The host's reader took the text: the same entries here, unless one is periodic.
void check_against_host(const GBDiffInputScript* s, bool ok) {
    for (int i = 0; i < g_script_count; i++)
        if (g_input_script[i].period != 0) return;
    if (!ok) fail("refused a script the host's reader takes");
    if (s->entry_count != uint64_t(g_script_count)) fail("other entries than the host's reader");
    for (int i = 0; i < g_script_count; i++) {
        const GBInputScriptEntry& h = g_input_script[i];
        const GBDiffInputEntry& e = s->entries[i];
        if (e.anchor != h.anchor || e.begin != h.start || e.duration != h.duration || e.dpad_mask != h.dpad_mask ||
            e.button_mask != h.button_mask)
            fail("an entry differs from the host reader's", uint64_t(i));
    }
}

void make_seeds() {
    fuzz::write_text_seed("frames", "0:A:10,F120:UR:30,f 7 : UDLR ABTS : 2 ");
    fuzz::write_text_seed("cycles", "C70224:S:4560,c100:a:5,C0:T:18446744073709551615");
    fuzz::write_text_seed("overlap", "0:A:100,50:B:100,,10::5,");
    fuzz::write_text_seed("numbers", "+4:A:+1,-1:B:1,99999999999999999999999:S:1");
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
    static auto script = std::make_unique<GBDiffInputScript>();
    // Exactly the buffer's size, so a message written past it is caught.
    static auto message = std::make_unique<char[]>(GB_DIFF_MESSAGE_SIZE);
    std::memset(message.get(), 'x', GB_DIFF_MESSAGE_SIZE);
    bool ok = gb_diff_read_input_script(input.c_str(), script.get(), message.get());
    if (text != input.c_str()) fail("the reader changed the text");
    if (!std::memchr(message.get(), 0, GB_DIFF_MESSAGE_SIZE)) fail("the message is not ended inside its buffer");
    if (ok) {
        if (message[0]) fail("an accepted script came with a message");
        check_script(text, script.get());
    } else {
        check_refusal(text, message.get());
    }
    if (gb_platform_set_input_script(input.c_str())) check_against_host(script.get(), ok);
    return 0;
}
