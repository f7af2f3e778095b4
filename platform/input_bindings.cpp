/*
 * Holds the binding tables, their pressed flags and the one open controller as globals that
 * input.h shares with the rest of the program. Defaults fill whole tables, while a finished
 * capture goes through assign_binding_slot, which replaces one slot, refreshes the joypad and
 * saves the preferences. Opening a controller first clears what the previous one left behind, then
 * picks a button label profile from its type or name. Axis bindings have no events of their own
 * here: their flags are recomputed from the stored axis values, so that pass must run again after
 * a value or a binding changes.
 */
#include <SDL.h>

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/input.h"
#include "platform/preferences.h"

// Zero-initialised, so slots start out as GB_BINDING_NONE until the defaults or other bindings are
// loaded.
GBInputBinding g_keyboard_bindings[GB_ACTION_COUNT][GB_BINDING_SLOTS];
GBInputBinding g_controller_bindings[GB_ACTION_COUNT][GB_BINDING_SLOTS];
// One flag per slot rather than per action, so two keys bound to the same action are tracked
// separately.
bool g_keyboard_binding_pressed[GB_ACTION_COUNT][GB_BINDING_SLOTS];
bool g_controller_button_binding_pressed[GB_ACTION_COUNT][GB_BINDING_SLOTS];
uint8_t g_controller_axis_binding_pressed[GB_ACTION_COUNT][GB_BINDING_SLOTS];
// Last known axis positions, kept so that a changed binding can be evaluated without waiting for
// the stick to move.
int16_t g_controller_axis_values[GB_CONTROLLER_AXES];

// The device, action and slot below mean something only while this is true.
bool g_binding_capture_active = false;
GBBindingCaptureDevice g_binding_capture_device = GB_CAPTURE_NONE;
GBInputAction g_binding_capture_action = GB_ACTION_RIGHT;
int g_binding_capture_slot = 0;

// Owning handle, null when no controller is open; clear_controller_state closes it.
SDL_GameController* g_controller = nullptr;
char g_controller_name[128];
SDL_GameControllerType g_controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
int g_controller_label_profile = 0;

// Display names in GBInputAction order; a new action needs its entry at the same position here, in
// kConfigNames and in kDefaults.
const char* const g_input_action_names[GB_ACTION_COUNT] = {
    "Right",          "Left",       "Up",          "Down",           "Game Boy A",          "Game Boy B",
    "Select",         "Start",      "Fast Forward (Hold)", "Toggle Max Speed", "Save State", "Load State",
    "Previous State Slot", "Next State Slot", "Toggle Overlay", "Toggle Mute", "Toggle Menu", "Toggle Game Panel",
};

namespace {

// Spellings that parse_input_action_name accepts. A missing entry would be a null pointer and
// break its strcmp.
const char* const kConfigNames[GB_ACTION_COUNT] = {
    "right",     "left",           "up",         "down",       "a",
    "b",         "select",         "start",      "fast_forward", "toggle_max_speed",
    "save_state", "load_state",    "previous_state_slot", "next_state_slot", "toggle_overlay",
    "toggle_mute", "toggle_menu",  "toggle_port_ui",
};

constexpr GBInputBinding none() { return {GB_BINDING_NONE, 0}; }
constexpr GBInputBinding key(int16_t scancode) { return {GB_BINDING_KEY, scancode}; }
constexpr GBInputBinding button(int16_t b) { return {GB_BINDING_BUTTON, b}; }
constexpr GBInputBinding axis_pos(int16_t a) { return {GB_BINDING_AXIS_POSITIVE, a}; }
constexpr GBInputBinding axis_neg(int16_t a) { return {GB_BINDING_AXIS_NEGATIVE, a}; }

// Both slots of one action for each device. kDefaults is indexed by action, so its rows must
// follow the enum order.
struct DefaultBindings {
    GBInputBinding keyboard[GB_BINDING_SLOTS];
    GBInputBinding controller[GB_BINDING_SLOTS];
};

// SDL scancodes and game-controller button and axis numbers.
const DefaultBindings kDefaults[GB_ACTION_COUNT] = {
    {{key(79), key(7)}, {button(14), axis_pos(0)}},    // right: arrow, D; d-pad, left stick
    {{key(80), key(4)}, {button(13), axis_neg(0)}},    // left: arrow, A
    {{key(82), key(26)}, {button(11), axis_neg(1)}},   // up: arrow, W
    {{key(81), key(22)}, {button(12), axis_pos(1)}},   // down: arrow, S
    {{key(29), key(13)}, {button(1), button(10)}},     // a: Z, J; east face, right shoulder
    {{key(27), key(14)}, {button(0), button(9)}},      // b: X, K; south face, left shoulder
    {{key(42), key(229)}, {button(4), none()}},        // select: Backspace, Right Shift; Back
    {{key(40), none()}, {button(6), none()}},          // start: Return; Start
    {{key(43), none()}, {axis_pos(5), none()}},        // fast_forward: Tab; right trigger
    {{key(53), none()}, {axis_pos(4), none()}},        // toggle_max_speed: backquote; left trigger
    {{key(62), none()}, {button(2), none()}},          // save_state: F5; west face
    {{key(65), none()}, {button(3), none()}},          // load_state: F8; north face
    {{key(63), none()}, {none(), none()}},             // previous_state_slot: F6
    {{key(64), none()}, {none(), none()}},             // next_state_slot: F7
    {{key(58), none()}, {none(), none()}},             // toggle_overlay: F1
    {{key(16), none()}, {none(), none()}},             // toggle_mute: M
    {{key(67), none()}, {button(7), none()}},          // toggle_menu: F10; left stick click
    {{key(59), none()}, {button(8), none()}},          // toggle_port_ui: F2; right stick click
};

// Devices that present themselves as game controllers but are keyboards.
const char* const kRefusedControllerWords[] = {"qwerty", "keyboard", "keypad"};

// Maps part of a controller name to a label profile, with the numbers of
// g_controller_label_profile. The first matching row wins, so order counts for a name that
// contains several words.
struct ProfileWord {
    const char* word;
    int profile;
};
const ProfileWord kProfileWords[] = {
    {"xbox", 1},     {"xinput", 1},    {"stadia", 1},    {"luna", 1},    {"shield", 1},
    {"kishi", 1},    {"odin", 1},      {"retroid", 1},   {"playstation", 2}, {"dualshock", 2},
    {"dualsense", 2}, {"ps3", 2},      {"ps4", 2},       {"ps5", 2},     {"nintendo", 3},
    {"switch", 3},   {"joy-con", 3},   {"joycon", 3},
};

// Takes SDL's controller type as a number, so it also builds with headers that lack the newer
// enumerators. -1 means the type does not settle the profile (unknown or virtual, for example) and
// the name has to decide.
int profile_for_type(int type) {
    switch (type) {
    case 1: case 2: case 8: case 9: case 10: return 1;
    case 3: case 4: case 7: return 2;
    case 5: case 11: case 12: case 13: return 3;
    default: return -1;
    }
}

} // namespace

// "unknown" is not in the table, so parse_input_action_name rejects it if it is read back.
const char* input_action_config_name(int action) {
    return action >= 0 && action < GB_ACTION_COUNT ? kConfigNames[action] : "unknown";
}

// The match is exact and case-sensitive. `out` may be null to test a name, and it is left
// untouched on failure.
bool parse_input_action_name(const char* text, GBInputAction* out) {
    if (!text) return false;
    for (int i = 0; i < GB_ACTION_COUNT; i++) {
        if (std::strcmp(text, kConfigNames[i]) == 0) {
            if (out) *out = GBInputAction(i);
            return true;
        }
    }
    return false;
}

// Leaves refreshing the joypad and saving the preferences to the caller, unlike
// assign_binding_slot.
void set_default_input_bindings() {
    for (int a = 0; a < GB_ACTION_COUNT; a++) {
        for (int s = 0; s < GB_BINDING_SLOTS; s++) {
            g_keyboard_bindings[a][s] = kDefaults[a].keyboard[s];
            g_controller_bindings[a][s] = kDefaults[a].controller[s];
        }
    }
    // The flags describe the bindings just replaced; kept, they could hold an action down with no
    // input behind it.
    std::memset(g_keyboard_binding_pressed, 0, sizeof g_keyboard_binding_pressed);
    std::memset(g_controller_button_binding_pressed, 0, sizeof g_controller_button_binding_pressed);
    std::memset(g_controller_axis_binding_pressed, 0, sizeof g_controller_axis_binding_pressed);
    std::memset(g_runtime_action_pressed, 0, sizeof g_runtime_action_pressed);
    std::memset(g_controller_axis_values, 0, sizeof g_controller_axis_values);
    // Fast forward lasts only while held, so it ends with the cleared flags; the max speed toggle
    // is left as it is.
    g_fast_forward_active = false;
}

void cancel_binding_capture() {
    g_binding_capture_active = false;
    g_binding_capture_device = GB_CAPTURE_NONE;
    g_binding_capture_slot = 0;
}

// Without an active capture the binding is dropped. The assignment must come before the cancel,
// which resets the device and slot it reads.
void commit_binding_capture(GBInputBinding binding) {
    if (g_binding_capture_active)
        assign_binding_slot(g_binding_capture_device, g_binding_capture_action, g_binding_capture_slot, binding);
    cancel_binding_capture();
}

void assign_binding_slot(GBBindingCaptureDevice device, GBInputAction action, int slot, GBInputBinding binding) {
    // The action may come from a cast integer, so it is checked before it indexes a table. An
    // invalid target changes no binding, but the refresh and save below still run.
    bool valid = action >= 0 && action < GB_ACTION_COUNT && slot >= 0 && slot < GB_BINDING_SLOTS;
    if (valid && device == GB_CAPTURE_KEYBOARD) {
        g_keyboard_bindings[action][slot] = binding;
        // The release of the old key no longer matches this slot, so a flag left set would stay
        // stuck.
        g_keyboard_binding_pressed[action][slot] = false;
    } else if (valid && device == GB_CAPTURE_CONTROLLER) {
        g_controller_bindings[action][slot] = binding;
        g_controller_button_binding_pressed[action][slot] = false;
        g_controller_axis_binding_pressed[action][slot] = 0;
        // A stick already held past the threshold counts for the new binding at once.
        update_controller_axis_binding_state();
    }
    update_effective_joypad_state();
    save_runtime_preferences();
}

void update_controller_axis_binding_state() {
    for (int a = 0; a < GB_ACTION_COUNT; a++) {
        for (int s = 0; s < GB_BINDING_SLOTS; s++) {
            const GBInputBinding& b = g_controller_bindings[a][s];
            // `code` may be a button number such as 14, which would read past the six axis values;
            // such codes read as 0, a centred axis.
            int value = b.code >= 0 && b.code < GB_CONTROLLER_AXES ? g_controller_axis_values[b.code] : 0;
            uint8_t pressed = 0;
            // The threshold itself counts: 16000 presses a positive binding and 15999 does not,
            // while a negative one needs -16000 or lower. Other kinds stay at 0.
            if (b.kind == GB_BINDING_AXIS_POSITIVE) pressed = value >= GB_AXIS_THRESHOLD;
            else if (b.kind == GB_BINDING_AXIS_NEGATIVE) pressed = value <= -GB_AXIS_THRESHOLD;
            g_controller_axis_binding_pressed[a][s] = pressed;
        }
    }
}

// Null or empty text on either side never matches, so callers may pass a controller name that SDL
// returned as null.
bool string_contains_case_insensitive(const char* haystack, const char* needle) {
    if (!haystack || !needle || !haystack[0] || !needle[0]) return false;
    size_t hn = std::strlen(haystack), nn = std::strlen(needle);
    // Written as a sum because `hn - nn` would wrap around when the needle is the longer one.
    for (size_t i = 0; i + nn <= hn; i++) {
        size_t j = 0;
        while (j < nn && std::tolower((unsigned char)haystack[i + j]) == std::tolower((unsigned char)needle[j])) j++;
        if (j == nn) return true;
    }
    return false;
}

// Takes SDL's device index, not an instance id. The new pad is opened and checked by name first,
// so a false result leaves the current controller in place.
bool open_controller_index(int index) {
    if (index < 0 || index >= SDL_NumJoysticks() || !SDL_IsGameController(index)) return false;
    SDL_GameController* pad = SDL_GameControllerOpen(index);
    if (!pad) return false;
    const char* name = SDL_GameControllerName(pad);
    for (const char* word : kRefusedControllerWords) {
        if (string_contains_case_insensitive(name, word)) {
            SDL_GameControllerClose(pad);
            return false;
        }
    }
    // Must run before g_controller is set, because it closes whatever handle is stored there.
    clear_controller_state();
    g_controller = pad;
    refresh_controller_profile();
    return true;
}

// Keeps a controller that is already open; otherwise the first device that opens and passes the
// name check is used.
void open_first_available_controller() {
    if (g_controller) return;
    int n = SDL_NumJoysticks();
    for (int i = 0; i < n; i++)
        if (open_controller_index(i)) return;
}

void clear_controller_state() {
    if (g_controller) {
        SDL_GameControllerClose(g_controller);
        g_controller = nullptr;
    }
    // A closed controller sends no more releases, so held buttons and sticks are let go here, and
    // the refresh at the end carries that into the joypad.
    std::memset(g_controller_button_binding_pressed, 0, sizeof g_controller_button_binding_pressed);
    std::memset(g_controller_axis_binding_pressed, 0, sizeof g_controller_axis_binding_pressed);
    std::memset(g_controller_axis_values, 0, sizeof g_controller_axis_values);
    g_controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
    g_controller_label_profile = 0;
    g_controller_name[0] = '\0';
    update_effective_joypad_state();
}

void refresh_controller_profile() {
    if (!g_controller) {
        g_controller_type = SDL_CONTROLLER_TYPE_UNKNOWN;
        g_controller_label_profile = 0;
        g_controller_name[0] = '\0';
        return;
    }
    g_controller_type = SDL_GameControllerGetType(g_controller);
    const char* name = SDL_GameControllerName(g_controller);
    int profile = profile_for_type(int(g_controller_type));
    // An unknown type named "DualShock" gets profile 2 from the word table; a name with no known
    // word stays generic at 0.
    if (profile < 0) {
        profile = 0;
        for (const ProfileWord& w : kProfileWords) {
            if (string_contains_case_insensitive(name, w.word)) {
                profile = w.profile;
                break;
            }
        }
    }
    g_controller_label_profile = profile;
    // The name belongs to SDL, so a copy is kept, cut to 127 characters if longer.
    SDL_strlcpy(g_controller_name, name && name[0] ? name : "Controller", sizeof g_controller_name);
    std::fprintf(stderr, "[SDL] Controller: %s [%s]\n", g_controller_name, controller_type_name(g_controller_type));
}

const char* controller_type_name(SDL_GameControllerType type) {
    switch (int(type)) {
    case 1: return "Xbox 360";
    case 2: return "Xbox One";
    case 3: return "PlayStation 3";
    case 4: return "PlayStation 4";
    case 5: return "Nintendo Switch Pro";
    case 6: return "Virtual";
    case 7: return "PlayStation 5";
    case 8: return "Luna";
    case 9: return "Stadia";
    case 10: return "NVIDIA Shield";
    case 11: return "Joy-Con (L)";
    case 12: return "Joy-Con (R)";
    case 13: return "Joy-Con Pair";
    default: return "Unknown";
    }
}

// SDL's removal and input events carry this instance id, whereas open_controller_index takes a
// device index. -1 means no controller is open or it has no joystick.
int active_controller_instance_id() {
    if (!g_controller) return -1;
    SDL_Joystick* joy = SDL_GameControllerGetJoystick(g_controller);
    return joy ? int(SDL_JoystickInstanceID(joy)) : -1;
}
