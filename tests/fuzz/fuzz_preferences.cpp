// The preferences reader on arbitrary files. Whatever it reads, every setting
// it leaves is one the menu offers, and the file it then writes reads back
// to the very same settings; a file without a single key=value line leaves
// the defaults.
#include <cstring>

#include "fuzz_common.h"
#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/savestate_slots.h"

namespace {

// A by-value snapshot of the settings held in globals, so that one load's result can still be
// compared after the next load has overwritten them. current() fills it by position, so the order
// of the fields must match the initialiser there.
struct Settings {
    bool enabled, muted, max_speed;
    uint32_t latency;
    int volume, slot;
    std::string device, status;
    GBInputBinding keyboard[GB_ACTION_COUNT][GB_BINDING_SLOTS];
    GBInputBinding controller[GB_ACTION_COUNT][GB_BINDING_SLOTS];
};

Settings current() {
    Settings s{g_audio_output_enabled, g_audio_muted.load(), g_max_speed_mode, g_audio_latency_ms,
               g_audio_volume_percent.load(), g_savestate_slot, g_audio_target_device_name, g_savestate_status,
               {}, {}};
    // The size comes from the snapshot's array, so the global table must have the same dimensions
    // and element type.
    std::memcpy(s.keyboard, g_keyboard_bindings, sizeof s.keyboard);
    std::memcpy(s.controller, g_controller_bindings, sizeof s.controller);
    return s;
}

// Compares field by field, so padding bytes copied along by the memcpy cannot make equal bindings
// differ.
bool same_binding(const GBInputBinding& a, const GBInputBinding& b) { return a.kind == b.kind && a.code == b.code; }

bool same(const Settings& a, const Settings& b) {
    if (a.enabled != b.enabled || a.muted != b.muted || a.max_speed != b.max_speed || a.latency != b.latency ||
        a.volume != b.volume || a.slot != b.slot || a.device != b.device || a.status != b.status)
        return false;
    for (int action = 0; action < GB_ACTION_COUNT; action++)
        for (int slot = 0; slot < GB_BINDING_SLOTS; slot++)
            if (!same_binding(a.keyboard[action][slot], b.keyboard[action][slot]) ||
                !same_binding(a.controller[action][slot], b.controller[action][slot]))
                return false;
    return true;
}

// Takes a plain char, so bytes above 0x7F, negative where char is signed, just count as no space;
// std::isspace would need a cast first.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Keys take scancodes 1-511; controllers buttons 0-20 and axes 0-5. An empty
// slot has code 0, as the menu's "Clear" leaves it.
bool binding_in_range(const GBInputBinding& b, bool keyboard) {
    // The table a binding sits in matters as much as its code: a key with code 5 passes for the
    // keyboard and fails for a controller, a button with code 5 the other way round.
    switch (b.kind) {
    case GB_BINDING_NONE: return b.code == 0;
    case GB_BINDING_KEY: return keyboard && b.code >= 1 && b.code <= 511;
    case GB_BINDING_BUTTON: return !keyboard && b.code >= 0 && b.code <= 20;
    case GB_BINDING_AXIS_POSITIVE:
    case GB_BINDING_AXIS_NEGATIVE: return !keyboard && b.code >= 0 && b.code < GB_CONTROLLER_AXES;
    default: return false;
    }
}

// Returns the first broken rule as a string literal for fail(), or null when every setting is in
// range.
const char* out_of_range(const Settings& s) {
    if (s.latency < uint32_t(GB_AUDIO_LATENCY_MIN_MS) || s.latency > uint32_t(GB_AUDIO_LATENCY_MAX_MS))
        return "latency outside the menu's range";
    if (s.volume < 0 || s.volume > GB_AUDIO_VOLUME_MAX_PERCENT) return "volume outside the menu's range";
    if (s.slot < 0 || s.slot > 9) return "savestate slot outside 0-9";
    // Comparing snapshots would miss these two: a value that both loads left standing would look
    // equal.
    if (s.max_speed || !s.status.empty()) return "max speed or a slot status survived the load";
    // The value of one line of at most 255 characters, trimmed.
    const size_t longest = 255 - std::strlen("audio.device_name=");
    // The key and its equals sign take 18 characters, which leaves 237 for the name. The empty
    // test guards front() and back(), which need at least one character.
    if (s.device.size() > longest || s.device.find('\n') != std::string::npos ||
        (!s.device.empty() && (is_space(s.device.front()) || is_space(s.device.back()))))
        return "device name that no single trimmed line gives";
    for (int action = 0; action < GB_ACTION_COUNT; action++)
        for (int slot = 0; slot < GB_BINDING_SLOTS; slot++) {
            if (!binding_in_range(s.keyboard[action][slot], true)) return "keyboard binding out of range";
            if (!binding_in_range(s.controller[action][slot], false)) return "controller binding out of range";
        }
    return nullptr;
}

// The precision caps the print at 400 bytes and keeps it inside the input, which has no
// terminator; a zero byte ends it sooner.
[[noreturn]] void fail(const char* what, const uint8_t* data, size_t size) {
    fuzz::fail("preferences: %s (input of %zu bytes: %.*s)", what, size, int(size < 400 ? size : 400),
               reinterpret_cast<const char*>(data));
}

fuzz::Scratch& input_file() {
    static fuzz::Scratch scratch(".ini");
    return scratch;
}
const std::string& written_file() {
    // Kept apart from the input's own file, so the round trip does not overwrite what was read.
    static const std::string path = fuzz::scratch_path("-written.ini");
    return path;
}

// The first call redirects the preferences path and reloads the globals; later calls only return
// the stored snapshot.
const Settings& defaults() {
    static const Settings s = [] {
        set_runtime_preferences_path_override(fuzz::scratch_path("-missing.ini"));
        load_runtime_preferences();
        return current();
    }();
    return s;
}

void make_seeds() {
    set_runtime_preferences_path_override(written_file());
    load_runtime_preferences();
    save_runtime_preferences();
    fuzz::write_seed("defaults", fuzz::get_file(written_file()));
    // Every setting away from its default, and bindings of every kind.
    g_audio_output_enabled = false;
    g_audio_muted = true;
    g_audio_latency_ms = GB_AUDIO_LATENCY_MAX_MS;
    g_audio_volume_percent = 0;
    g_audio_target_device_name = "Headphones (USB) = #2";
    g_savestate_slot = 9;
    // Codes at the edges binding_in_range() accepts: 511 is the last key, 20 the last button, and
    // an emptied slot must carry code 0.
    g_keyboard_bindings[GB_ACTION_A][1] = {GB_BINDING_KEY, 511};
    g_keyboard_bindings[GB_ACTION_B][0] = {GB_BINDING_NONE, 0};
    g_controller_bindings[GB_ACTION_SELECT][1] = {GB_BINDING_AXIS_NEGATIVE, 4};
    g_controller_bindings[GB_ACTION_START][1] = {GB_BINDING_BUTTON, 20};
    g_controller_bindings[GB_ACTION_TOGGLE_MENU][1] = {GB_BINDING_BUTTON, 8};
    save_runtime_preferences();
    fuzz::write_seed("customised", fuzz::get_file(written_file()));
    // Past the line bound, where reading stops: inputs may grow that long.
    std::string bound;
    for (int i = 0; i < GB_PREFS_MAX_LINES; i++) bound += "#\n";
    // This lands on line GB_PREFS_MAX_LINES + 1, just after the filler.
    bound += "savestate.slot=5\n";
    fuzz::write_seed("past_the_line_bound", std::vector<uint8_t>(bound.begin(), bound.end()));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzz::seed_dir()) {
        make_seeds();
        std::exit(0);
    }
    // Must happen before the first input. Called first from the comparison below, it would reset
    // the globals after the snapshot was taken, and the save would then write defaults instead of
    // the settings read.
    defaults();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!input_file().put(data, size)) return 0;
    // Set again for each input, because the previous one left the path on the written file.
    set_runtime_preferences_path_override(input_file().path());
    load_runtime_preferences();
    const Settings read = current();
    if (const char* what = out_of_range(read)) fail(what, data, size);
    // An equals sign anywhere, even in a comment line, skips this check, since the input might
    // then hold a key.
    if (!std::memchr(data, '=', size) && !same(read, defaults())) fail("a file without keys changed a setting", data, size);

    set_runtime_preferences_path_override(written_file());
    // Writes the globals as the input's load left them, so nothing may change them between that
    // load and here.
    save_runtime_preferences();
    load_runtime_preferences();
    // A setting the writer dropped would come back as its default and differ from the snapshot if
    // the input had changed it.
    if (!same(current(), read)) fail("the written file reads back to other settings", data, size);
    return 0;
}
