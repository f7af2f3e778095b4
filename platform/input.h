// Input actions, their bindings, the emulated joypad and the shortcut state.
#pragma once

#include <SDL.h>

#include <cstdint>

struct GBContext;

enum GBInputAction : int {
    GB_ACTION_RIGHT,
    GB_ACTION_LEFT,
    GB_ACTION_UP,
    GB_ACTION_DOWN,
    GB_ACTION_A,
    GB_ACTION_B,
    GB_ACTION_SELECT,
    GB_ACTION_START,
    GB_ACTION_FAST_FORWARD,
    GB_ACTION_TOGGLE_MAX_SPEED,
    GB_ACTION_SAVE_STATE,
    GB_ACTION_LOAD_STATE,
    GB_ACTION_PREVIOUS_STATE_SLOT,
    GB_ACTION_NEXT_STATE_SLOT,
    GB_ACTION_TOGGLE_OVERLAY,
    GB_ACTION_TOGGLE_MUTE,
    GB_ACTION_TOGGLE_MENU,
    GB_ACTION_TOGGLE_PORT_UI,
    GB_ACTION_COUNT
};

enum GBBindingKind : uint32_t {
    GB_BINDING_NONE = 0,
    GB_BINDING_KEY = 1,
    GB_BINDING_BUTTON = 2,
    GB_BINDING_AXIS_POSITIVE = 3,
    GB_BINDING_AXIS_NEGATIVE = 4,
};

struct GBInputBinding {
    uint32_t kind;
    int16_t code; // scancode, controller button or controller axis 0-5
};

enum GBBindingCaptureDevice : int {
    GB_CAPTURE_NONE = 0,
    GB_CAPTURE_KEYBOARD = 1,
    GB_CAPTURE_CONTROLLER = 2,
};

constexpr int GB_BINDING_SLOTS = 2;
constexpr int GB_CONTROLLER_AXES = 6;
// Stick and trigger positions at or beyond this press an axis binding.
constexpr int16_t GB_AXIS_THRESHOLD = 16000;

extern GBInputBinding g_keyboard_bindings[GB_ACTION_COUNT][GB_BINDING_SLOTS];
extern GBInputBinding g_controller_bindings[GB_ACTION_COUNT][GB_BINDING_SLOTS];
extern bool g_keyboard_binding_pressed[GB_ACTION_COUNT][GB_BINDING_SLOTS];
extern bool g_controller_button_binding_pressed[GB_ACTION_COUNT][GB_BINDING_SLOTS];
extern uint8_t g_controller_axis_binding_pressed[GB_ACTION_COUNT][GB_BINDING_SLOTS];
extern int16_t g_controller_axis_values[GB_CONTROLLER_AXES];
extern bool g_runtime_action_pressed[GB_ACTION_COUNT];
extern bool g_fast_forward_active;
extern bool g_max_speed_mode;
extern int g_speed_percent;
extern uint8_t g_manual_joypad_dpad, g_manual_joypad_buttons;
extern uint8_t g_script_joypad_dpad, g_script_joypad_buttons;
extern const char* const g_input_action_names[GB_ACTION_COUNT];

extern bool g_binding_capture_active;
extern GBBindingCaptureDevice g_binding_capture_device;
extern GBInputAction g_binding_capture_action;
extern int g_binding_capture_slot;

extern SDL_GameController* g_controller;
extern char g_controller_name[128];
extern SDL_GameControllerType g_controller_type;
extern int g_controller_label_profile; // 0 generic, 1 Xbox, 2 PlayStation, 3 Nintendo

// Bindings and controllers.
void set_default_input_bindings();
const char* input_action_config_name(int action);
bool parse_input_action_name(const char* text, GBInputAction* out);
void commit_binding_capture(GBInputBinding binding);
void cancel_binding_capture();
void assign_binding_slot(GBBindingCaptureDevice device, GBInputAction action, int slot, GBInputBinding binding);
bool open_controller_index(int device_index);
void open_first_available_controller();
void clear_controller_state();
void refresh_controller_profile();
const char* controller_type_name(SDL_GameControllerType type);
int active_controller_instance_id();
void update_controller_axis_binding_state();
bool string_contains_case_insensitive(const char* haystack, const char* needle);

// Events, the joypad and the shortcuts.
int gb_current_effective_speed();
bool input_action_pressed(int action);
bool handle_runtime_event(const SDL_Event& event, GBContext* ctx);
void update_effective_joypad_state();
// The d-pad byte (active low) with at most one of Left and Right and of Up and
// Down: of a pair held at once the later press is reported, the one reported
// before while neither is new, Right or Up when both came in one update.
uint8_t gb_resolve_opposite_directions(uint8_t dpad, uint8_t held_before, uint8_t reported_before);
void update_runtime_action_state(GBContext* ctx);
bool dispatch_captured_port_input(GBContext* ctx, uint8_t old_dpad, uint8_t old_buttons);

// A press that the game's selected P1 group can see raises IF bit 4.
bool gb_joypad_press_raises_interrupt(uint8_t old_dpad, uint8_t new_dpad, uint8_t old_buttons, uint8_t new_buttons,
                                      uint8_t p1);
// Applies that rule to the context: IF bit 4 set and HALT ended.
void joypad_interrupt_check(GBContext* ctx, uint8_t old_dpad, uint8_t old_buttons, uint8_t p1);
