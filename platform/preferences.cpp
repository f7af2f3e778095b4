/*
 * Keeps the settings globals and the key=value file in step. Loading puts the globals at their
 * defaults, lays each recognised line over them, adjusts one old menu binding and then refreshes
 * the joypad state; saving writes the whole set out again. Binding text is produced by
 * binding_to_config_value and taken apart by apply_binding_line, so the two must change together.
 * Both directions ask runtime_preferences_path for the file, so an override has to be set before
 * the load or save it is meant for.
 */
#include "platform/preferences.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/savestate_slots.h"

namespace {

std::string g_prefs_path_override;

// The C library's decimal reading, held to the range of a long long.
long long c_number(const char* text) { return std::strtoll(text, nullptr, 10); }

// Lines of more than 255 characters arrive as several lines.
constexpr int kLineBuffer = 256;

bool starts_with(const char* s, const char* prefix) { return std::strncmp(s, prefix, std::strlen(prefix)) == 0; }

// Keeps the low 16 bits, so "-1" becomes 65535 and fails the callers' upper bounds. Text without
// digits gives 0.
uint16_t code_of(const char* text) { return uint16_t(c_number(text)); }

// Applies one binding line; false when it is ignored.
bool apply_binding_line(bool keyboard, char* rest, const char* value) {
    // Splits at the last dot and cuts the caller's buffer there: "toggle_port_ui.1" leaves the
    // action name "toggle_port_ui" and slot 1.
    char* dot = std::strrchr(rest, '.');
    if (!dot) return false;
    *dot = '\0';
    // A decimal 0 or 1 ("01" included); anything else names no slot.
    const char* slot_text = dot + 1;
    while (slot_text[0] == '0' && slot_text[1] != '\0') slot_text++;
    // An empty slot text fails the first comparison, so slot_text[1] is not read past the
    // terminator.
    if (slot_text[0] < '0' || slot_text[0] > '1' || slot_text[1] != '\0') return false;
    int slot = slot_text[0] - '0';
    GBInputAction action;
    if (!parse_input_action_name(rest, &action)) return false;
    // A reference into the live table: a line refused below leaves the binding that was there,
    // normally the default.
    GBInputBinding& b = keyboard ? g_keyboard_bindings[action][slot] : g_controller_bindings[action][slot];
    if (std::strcmp(value, "none") == 0) {
        b = GBInputBinding{GB_BINDING_NONE, 0};
        return true;
    }
    if (keyboard) {
        if (!starts_with(value, "key:")) return false;
        uint16_t code = code_of(value + 4);
        if (code < 1 || code > 511) return false;
        b = GBInputBinding{GB_BINDING_KEY, int16_t(code)};
        return true;
    }
    if (starts_with(value, "button:")) {
        uint16_t code = code_of(value + 7);
        // Button 0 is a valid code, unlike key 0, so the upper bound is the whole test.
        if (code > 20) return false;
        b = GBInputBinding{GB_BINDING_BUTTON, int16_t(code)};
        return true;
    }
    if (!starts_with(value, "axis:")) return false;
    const char* a = value + 5;
    const char* colon = std::strchr(a, ':');
    // An axis without a number or a sign, such as "axis:3", empties the slot and counts as
    // applied; an axis above 5 is refused and leaves the slot alone.
    if (!colon || colon == a || colon[1] == '\0') {
        b = GBInputBinding{GB_BINDING_NONE, 0};
        return true;
    }
    // "axis:2:-" gives the axis text "2" and the sign text "-"; a sign other than "+" means
    // negative.
    std::string axis(a, colon);
    uint16_t code = code_of(axis.c_str());
    if (code > 5) return false;
    b = GBInputBinding{std::strcmp(colon + 1, "+") == 0 ? GB_BINDING_AXIS_POSITIVE : GB_BINDING_AXIS_NEGATIVE,
                       int16_t(code)};
    return true;
}

} // namespace

std::string runtime_preferences_path() {
    if (!g_prefs_path_override.empty()) return g_prefs_path_override;
    namespace fs = std::filesystem;
    // SDL allocates this text, so it is copied into a path and then released with SDL_free.
    // Without a folder from SDL the file name alone is used, relative to the working directory.
    char* dir = SDL_GetPrefPath("marrowick", "runtime");
    if (!dir) return "runtime_prefs.ini";
    fs::path path = fs::path(dir) / "runtime_prefs.ini";
    SDL_free(dir);
    std::error_code ec;
    // The error code form does not throw; a folder that could not be made shows up later, when the
    // file is opened.
    fs::create_directories(path.parent_path(), ec);
    return path.lexically_normal().string();
}

void set_runtime_preferences_path_override(const std::string& path) { g_prefs_path_override = path; }

void binding_to_config_value(const GBInputBinding& b, char out[64]) {
    switch (b.kind) {
    case GB_BINDING_KEY: std::snprintf(out, 64, "key:%d", b.code); break;
    case GB_BINDING_BUTTON: std::snprintf(out, 64, "button:%d", b.code); break;
    case GB_BINDING_AXIS_POSITIVE: std::snprintf(out, 64, "axis:%d:+", b.code); break;
    case GB_BINDING_AXIS_NEGATIVE: std::snprintf(out, 64, "axis:%d:-", b.code); break;
    default: std::snprintf(out, 64, "none"); break;
    }
}

// Defaults come first so that a missing file, a missing key or a refused line leaves a known
// value, also on a second load. The status text and max speed mode are reset too, though the file
// has no key for them.
void load_runtime_preferences() {
    g_audio_output_enabled = true;
    g_audio_muted.store(false);
    g_audio_latency_ms = 80;
    g_audio_volume_percent.store(100);
    g_audio_target_device_name.clear();
    set_default_input_bindings();
    g_savestate_slot = 0;
    g_savestate_status.clear();
    g_max_speed_mode = false;

    bool port_ui_line_taken = false;
    std::string path = runtime_preferences_path();
    FILE* f = path.empty() ? nullptr : std::fopen(path.c_str(), "r");
    if (f) {
        char line[kLineBuffer];
        for (int lines = 0; lines < GB_PREFS_MAX_LINES && std::fgets(line, sizeof line, f); lines++) {
            char* text = trim_ascii(line);
            if (!text[0] || text[0] == '#') continue;
            // Splits at the first '=', so a device name may itself contain one.
            char* eq = std::strchr(text, '=');
            if (!eq) continue;
            *eq = '\0';
            char* key = trim_ascii(text);
            char* value = trim_ascii(eq + 1);
            if (!key[0]) continue;
            if (std::strcmp(key, "audio.enabled") == 0) {
                g_audio_output_enabled = std::strcmp(value, "0") != 0;
            } else if (std::strcmp(key, "audio.muted") == 0) {
                g_audio_muted.store(std::strcmp(value, "0") != 0);
            } else if (std::strcmp(key, "audio.latency_ms") == 0) {
                long long v = c_number(value);
                // Zero, negative numbers and text without digits keep the default of 80; other
                // values are clamped, so 5 becomes 20 and 900 becomes 250.
                if (v > 0)
                    g_audio_latency_ms = uint32_t(v < GB_AUDIO_LATENCY_MIN_MS   ? GB_AUDIO_LATENCY_MIN_MS
                                                  : v > GB_AUDIO_LATENCY_MAX_MS ? GB_AUDIO_LATENCY_MAX_MS
                                                                                : v);
            } else if (std::strcmp(key, "audio.volume_percent") == 0) {
                long long v = c_number(value);
                if (v >= 0) g_audio_volume_percent.store(int(v > GB_AUDIO_VOLUME_MAX_PERCENT ? 200 : v));
            } else if (std::strcmp(key, "audio.device_name") == 0) {
                g_audio_target_device_name = value;
            } else if (std::strcmp(key, "savestate.slot") == 0) {
                long long v = c_number(value);
                // A slot out of range is ignored, not clamped.
                if (v >= 0 && v <= 9) g_savestate_slot = int(v);
            } else if (starts_with(key, "keyboard.")) {
                apply_binding_line(true, key + 9, value);
            } else if (starts_with(key, "controller.")) {
                // Must be tested before apply_binding_line, which overwrites the key's last dot
                // with a terminator.
                bool port_ui = std::strncmp(key + 11, "toggle_port_ui.", 15) == 0;
                if (apply_binding_line(false, key + 11, value) && port_ui) port_ui_line_taken = true;
            }
        }
        std::fclose(f);
    }
    // Files from before the game panel had its own binding kept the right
    // stick click on the menu's second slot.
    GBInputBinding& menu_slot = g_controller_bindings[GB_ACTION_TOGGLE_MENU][1];
    if (!port_ui_line_taken && menu_slot.kind == GB_BINDING_BUTTON && menu_slot.code == 8)
        menu_slot = GBInputBinding{GB_BINDING_NONE, 0};
    update_effective_joypad_state();
}

// Opening with "w" empties the file first, so comments and unknown keys in it do not survive a
// save.
void save_runtime_preferences() {
    std::string path = runtime_preferences_path();
    if (path.empty()) return;
    FILE* f = std::fopen(path.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "[SDL] Failed to save runtime prefs to %s\n", path.c_str());
        return;
    }
    std::fprintf(f, "audio.enabled=%d\n", g_audio_output_enabled ? 1 : 0);
    std::fprintf(f, "audio.muted=%d\n", g_audio_muted.load() ? 1 : 0);
    std::fprintf(f, "audio.latency_ms=%u\n", g_audio_latency_ms);
    std::fprintf(f, "audio.volume_percent=%u\n", unsigned(g_audio_volume_percent.load()));
    std::fprintf(f, "audio.device_name=%s\n", g_audio_target_device_name.c_str());
    std::fprintf(f, "savestate.slot=%d\n", g_savestate_slot);
    char value[64];
    for (int device = 0; device < 2; device++) {
        const char* prefix = device == 0 ? "keyboard" : "controller";
        for (int a = 0; a < GB_ACTION_COUNT; a++) {
            for (int s = 0; s < GB_BINDING_SLOTS; s++) {
                binding_to_config_value(device == 0 ? g_keyboard_bindings[a][s] : g_controller_bindings[a][s], value);
                std::fprintf(f, "%s.%s.%d=%s\n", prefix, input_action_config_name(a), s, value);
            }
        }
    }
    // Buffered text may reach the disk only at the close, so a full disk can first show here.
    if (std::fclose(f) != 0) std::fprintf(stderr, "[SDL] Failed to save runtime prefs to %s\n", path.c_str());
}
