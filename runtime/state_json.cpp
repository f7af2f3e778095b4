// JSON snapshot of the machine for tests and comparisons.
#include <cstdio>
#include <cstring>
#include <string>

#include "lcd/ppu.h"
#include "runtime/gb_context.h"
#include "runtime/savestate.h"

namespace {

// Text is only ever appended, so members appear in call order. key, member and bytes serve the
// outermost object; for an inner one the caller writes the braces and uses inner_key.
struct Json {
    std::string text;
    bool first = true;

    void number(uint64_t v) { text += std::to_string(v); }
    void boolean(bool v) { text += v ? "true" : "false"; }
    // A fixed-size text field: never read past it, and escape what would end
    // or break the string.
    void string(const char* s, size_t field_size) {
        text += '"';
        for (size_t i = 0; i < field_size && s[i]; i++) {
            unsigned char ch = static_cast<unsigned char>(s[i]);
            if (ch == '"' || ch == '\\') {
                text += '\\';
                text += char(ch);
            } else if (ch < 0x20 || ch >= 0x7F) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", ch);
                text += esc;
            } else {
                text += char(ch);
            }
        }
        text += '"';
    }
    void key(const char* k) {
        // The first key opens the outermost object and later ones put the comma before themselves;
        // render writes the closing brace.
        text += first ? "{\n  \"" : ",\n  \"";
        first = false;
        text += k;
        text += "\": ";
    }
    void inner_key(const char* k, bool first_inner) {
        if (!first_inner) text += ", ";
        text += '"';
        text += k;
        text += "\": ";
    }
    void member(const char* k, uint64_t v) {
        key(k);
        number(v);
    }
    void bytes(const char* k, const uint8_t* p, size_t n) {
        key(k);
        text += '[';
        for (size_t i = 0; i < n; i++) {
            if (i) text += ", ";
            // A null p would print n zeros; render passes 0 for n when a region is absent, which
            // gives an empty array.
            number(p ? p[i] : 0);
        }
        text += ']';
    }
};

// Zero and values above 4 both read as "none". The names need no escaping, so render appends them
// directly.
const char* outcome_name(uint32_t outcome) {
    switch (outcome) {
    case 1: return "committed";
    case 2: return "aborted";
    case 3: return "validation_failed";
    case 4: return "commit_failed";
    default: return "none";
    }
}

// Prints fields as they stand, with no catch-up of lagging units first. c must not be null, but
// its ppu and memory pointers may be.
std::string render(const GBContext* c) {
    Json j;
    // The byte arrays hold at most 17 + 127 + 4096 + 4096 + 256 = 8592 values of up to five
    // characters ("255, "), about 43,000 in all, so the text rarely has to grow.
    j.text.reserve(48 * 1024);
    j.member("a", c->a);
    // F is rebuilt from the separate flags: Z and C set give 0x80 | 0x10 = 0x90, printed as 144.
    // The low four bits are always 0.
    j.member("f", (c->f_z ? 0x80 : 0) | (c->f_n ? 0x40 : 0) | (c->f_h ? 0x20 : 0) | (c->f_c ? 0x10 : 0));
    j.member("b", c->b);
    j.member("c", c->c);
    j.member("d", c->d);
    j.member("e", c->e);
    j.member("h", c->h);
    j.member("l", c->l);
    j.member("sp", c->sp);
    j.member("pc", c->pc);
    j.member("cycles", c->cycles);
    j.member("total_cycles", c->total_cycles);
    j.member("completed_frames", c->completed_frames);
    j.member("ly", c->ppu ? c->ppu->ly : 0);
    j.member("ppu_mode", c->ppu ? c->ppu->mode : 0);

    j.key("rtc");
    j.text += '{';
    const struct { const char* name; uint64_t value; } rtc[] = {
        {"seconds", c->rtc.s}, {"minutes", c->rtc.m}, {"hours", c->rtc.h}, {"day_low", c->rtc.dl},
        {"day_high", c->rtc.dh}, {"cycle_remainder", c->rtc.last_time}};
    for (size_t i = 0; i < std::size(rtc); i++) {
        j.inner_key(rtc[i].name, i == 0);
        j.number(rtc[i].value);
    }
    j.inner_key("active", false);
    j.boolean(c->rtc.active != 0);
    j.text += '}';

    j.bytes("hram_ff80_ff90", c->hram, c->hram ? 17 : 0);
    j.bytes("hram_ff80_fffe", c->hram, c->hram ? 127 : 0);
    j.bytes("wram_bank_0_c000_cfff", c->wram, c->wram ? 4096 : 0);
    // Always the second 4096 bytes of wram, whichever bank is selected. The test keeps the offset
    // from being added to a null pointer.
    j.bytes("wram_bank_1_d000_dfff", c->wram ? c->wram + 4096 : nullptr, c->wram ? 4096 : 0);
    j.bytes("eram_a000_a0ff", c->eram, c->eram ? (c->eram_size < 256 ? c->eram_size : 256) : 0);

    const GBHostConfiguration& hc = c->config.host_configuration;
    j.key("host_configuration");
    j.text += '{';
    j.inner_key("present", true);
    j.boolean(hc.present != 0);
    j.inner_key("applied", false);
    j.boolean(hc.applied != 0);
    j.inner_key("enabled", false);
    j.boolean(hc.enabled != 0);
    j.inner_key("policy_id", false);
    // The buffer is read only when present is set; its sizeof bounds the read even without a
    // terminator.
    j.string(hc.present ? hc.policy_id : "", hc.present ? sizeof hc.policy_id : 1);
    j.inner_key("sha256", false);
    j.string(hc.present ? hc.sha256 : "", hc.present ? sizeof hc.sha256 : 1);
    j.text += '}';

    const auto& st = c->semantic_transaction;
    j.key("semantic_transaction");
    j.text += '{';
    j.inner_key("sequence", true);
    j.number(st.sequence);
    j.inner_key("outcome", false);
    j.text += '"';
    j.text += outcome_name(st.outcome);
    j.text += '"';
    j.inner_key("dirty_ranges", false);
    j.text += '[';
    // Clamped to the array, so a larger recorded count cannot read past its end.
    size_t count = st.dirty_range_count < std::size(st.dirty_ranges) ? st.dirty_range_count : std::size(st.dirty_ranges);
    for (size_t i = 0; i < count; i++) {
        const GBDirtyRange& r = st.dirty_ranges[i];
        if (i) j.text += ", ";
        j.text += '{';
        j.inner_key("space", true);
        j.number(r.space);
        j.inner_key("bank", false);
        j.number(r.bank);
        j.inner_key("address", false);
        j.number(r.address);
        j.inner_key("width", false);
        j.number(r.width);
        j.text += '}';
    }
    j.text += "]}";

    j.member("dispatch_fallbacks", c->dispatch_fallbacks);
    j.text += "\n}\n";
    return j.text;
}

} // namespace

// Opening truncates an existing file before anything is rendered, and a failed write removes it,
// so false can also mean the earlier snapshot is gone.
bool gb_context_write_state_json(GBContext* ctx, const char* path) {
    if (!ctx || !path || !path[0]) return false;
    FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const std::string text = render(ctx);
    bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    ok = ok && std::fflush(file) == 0 && !std::ferror(file);
    // fclose stands first so that the file is closed even after a failed write; its own error
    // counts too, since buffered data may fail only here.
    ok = (std::fclose(file) == 0) && ok;
    if (!ok) std::remove(path);
    return ok;
}
