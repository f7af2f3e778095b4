/*
 * Turns a comma-separated input script into timed button presses and applies them to a machine's
 * joypad state. Parsing cuts up a private copy of the text and stores numbers and active-low
 * masks, where a cleared bit is a pressed key. Applying them combines the entries active at the
 * current frame or cycle count, and raises the joypad interrupt on a new press. The script must be
 * read before it is applied, and the caller advances its frame counter.
 */
#include "app/differential_input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/bus.h"
#include "runtime/gb_context.h"

namespace {

// Characters of the button field that are looked at; letters after them have no effect.
constexpr size_t kButtonFieldScan = 31;

inline bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The C library's unsigned decimal reading; only blanks may follow it.
bool read_number(const char* text, uint64_t* out) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(text, &end, 10);
    // No digits were read, as with an empty field or plain letters.
    if (end == text) return false;
    while (is_blank(*end)) end++;
    if (*end) return false;
    *out = v;
    return true;
}

void fail_token(char* message, const char* token) {
    // Shows only the part before the first colon: "10:AB:0" is reported as "10".
    const char* colon = std::strchr(token, ':');
    int length = colon ? (int)(colon - token) : (int)std::strlen(token);
    std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "invalid input script token: %.*s", length, token);
}

// One trimmed token; false when it is not START:BUTTONS:DURATION.
bool read_token(char* token, GBDiffInputEntry* entry) {
    char* first = std::strchr(token, ':');
    if (!first) return false;
    // A third colon stays in the duration text, where read_number rejects it.
    char* second = std::strchr(first + 1, ':');
    if (!second) return false;
    *first = '\0';
    *second = '\0';
    char* start = gb_diff_trim_ascii(token);
    char* buttons = gb_diff_trim_ascii(first + 1);
    char* duration_text = gb_diff_trim_ascii(second + 1);
    if (!*start || !*duration_text) return false;

    // A start without a letter counts frames: "10" and "F10" mean the same, while "C10" counts
    // cycles.
    entry->anchor = GB_DIFF_ANCHOR_FRAMES;
    if (*start == 'C' || *start == 'c') {
        entry->anchor = GB_DIFF_ANCHOR_CYCLES;
        start++;
    } else if (*start == 'F' || *start == 'f') {
        start++;
    }
    if (!*start) return false;
    if (!read_number(start, &entry->begin) || !read_number(duration_text, &entry->duration)) return false;
    if (entry->duration == 0) return false;

    // All keys start released and each letter clears its bit, so "AB" gives a button mask of 0xFC.
    // An empty field is valid and presses nothing.
    entry->dpad_mask = 0xFF;
    entry->button_mask = 0xFF;
    for (size_t i = 0; i < kButtonFieldScan && buttons[i]; i++) {
        switch (buttons[i]) {
        case 'R': entry->dpad_mask &= (uint8_t)~0x01; break;
        case 'L': entry->dpad_mask &= (uint8_t)~0x02; break;
        case 'U': entry->dpad_mask &= (uint8_t)~0x04; break;
        case 'D': entry->dpad_mask &= (uint8_t)~0x08; break;
        case 'A': entry->button_mask &= (uint8_t)~0x01; break;
        case 'B': entry->button_mask &= (uint8_t)~0x02; break;
        case 'T': entry->button_mask &= (uint8_t)~0x04; break;
        case 'S': entry->button_mask &= (uint8_t)~0x08; break;
        default: break;
        }
    }
    return true;
}

// begin <= t < begin + duration, without overflowing the sum.
inline bool active_at(const GBDiffInputEntry& e, uint64_t t) { return t >= e.begin && t - e.begin < e.duration; }

} // namespace

char* gb_diff_trim_ascii(char* text) {
    while (is_blank(*text)) text++;
    // Trims in place and returns a pointer into the same buffer, so a heap block must be freed
    // through its original pointer. Text of blanks alone becomes an empty string.
    char* end = text + std::strlen(text);
    while (end > text && is_blank(end[-1])) end--;
    *end = '\0';
    return text;
}

bool gb_diff_read_input_script(const char* text, GBDiffInputScript* script, char* message) {
    // Also resets the frame counter and marks the cached masks as invalid.
    std::memset(script, 0, sizeof *script);
    message[0] = '\0';
    size_t length = std::strlen(text);
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (!copy) {
        std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "failed to allocate input script copy");
        return false;
    }
    std::memcpy(copy, text, length + 1);

    bool ok = true;
    char* cursor = copy;
    for (;;) {
        while (*cursor == ',') cursor++; // empty tokens do not exist
        if (!*cursor) break;
        char* token = cursor;
        char* comma = std::strchr(cursor, ',');
        if (comma) {
            *comma = '\0';
            cursor = comma + 1;
        } else {
            // Lands on the terminator, so the next pass ends the loop.
            cursor += std::strlen(cursor);
        }
        if (script->entry_count >= GB_DIFF_INPUT_MAX_ENTRIES) {
            std::snprintf(message, GB_DIFF_MESSAGE_SIZE, "input script exceeds %u entries", GB_DIFF_INPUT_MAX_ENTRIES);
            ok = false;
            break;
        }
        token = gb_diff_trim_ascii(token);
        // The message names the token as trimmed; parsing cuts it at its colons.
        char shown[GB_DIFF_MESSAGE_SIZE];
        std::snprintf(shown, sizeof shown, "%s", token);
        GBDiffInputEntry entry{};
        // A token of blanks alone is an error, unlike the empty ones skipped above.
        if (!*token || !read_token(token, &entry)) {
            fail_token(message, shown);
            ok = false;
            break;
        }
        script->entries[script->entry_count++] = entry;
        script->cycle_entry_count += entry.anchor == GB_DIFF_ANCHOR_CYCLES;
    }
    std::free(copy);
    return ok;
}

void gb_diff_apply_input_state(const GBDiffInputScript* script, GBContext* ctx, uint8_t joypad[2]) {
    const uint64_t count = script->entry_count < GB_DIFF_INPUT_MAX_ENTRIES ? script->entry_count : GB_DIFF_INPUT_MAX_ENTRIES;
    // Frame entries can change only with the frame, so their combined masks are kept until it
    // moves. Both machines can share them.
    if (!script->masks_valid || script->masks_frame != script->frame) {
        uint8_t d = 0xFF, b = 0xFF;
        for (uint64_t i = 0; i < count; i++) {
            const GBDiffInputEntry& e = script->entries[i];
            if (e.anchor == GB_DIFF_ANCHOR_CYCLES || !active_at(e, script->frame)) continue;
            d &= e.dpad_mask;
            b &= e.button_mask;
        }
        script->frame_dpad = d;
        script->frame_buttons = b;
        script->masks_frame = script->frame;
        script->masks_valid = true;
    }
    uint8_t dpad = script->frame_dpad, buttons = script->frame_buttons;
    // Cycle entries are tested on every call against this machine's own clock, so they cannot be
    // cached with the frame masks.
    for (uint64_t i = 0; script->cycle_entry_count && i < count; i++) {
        const GBDiffInputEntry& e = script->entries[i];
        if (e.anchor != GB_DIFF_ANCHOR_CYCLES || !active_at(e, ctx->total_cycles)) continue;
        dpad &= e.dpad_mask;
        buttons &= e.button_mask;
    }
    uint8_t p1 = ctx->io[GB_IO_P1];
    // A press counts only when its P1 select bit is low and a key goes from 1 to 0: from 0xFF to
    // 0xFE gives 0x01. A key held down raises nothing again.
    bool pressed_dpad = !(p1 & 0x10) && (joypad[0] & ~dpad & 0x0F);
    bool pressed_buttons = !(p1 & 0x20) && (joypad[1] & ~buttons & 0x0F);
    if (pressed_dpad || pressed_buttons) {
        ctx->io[GB_IO_IF] |= 0x10;
        ctx->halted = 0;
    }
    // Stored only after the edge test, which needs the previous state; the caller must keep this
    // array between calls.
    joypad[0] = dpad;
    joypad[1] = buttons;
    ctx->last_joypad = (uint8_t)(dpad & buttons);
}
