/*
 * Turns SDL events into joypad state, host shortcuts and upkeep of the window, audio and
 * controller. The poll drains the queue; key, button and axis events mark the bindings they match
 * as pressed, and from those marks the joypad bytes and runtime actions are worked out afresh.
 * Joypad bits are 0 while pressed, so the manual and script bytes combine with AND. An active
 * binding capture takes input events before they can reach the game or the shortcuts.
 */
#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "platform/menu.h"
#include "platform/port_input.h"
#include "platform/preferences.h"
#include "platform/presentation.h"
#include "platform/savestate_slots.h"
#include "platform/speed.h"
#include "runtime/gb_context.h"

// The state at the last update, which lets a shortcut act once per press and not for as long as it
// is held.
bool g_runtime_action_pressed[GB_ACTION_COUNT];
bool g_fast_forward_active = false;
bool g_max_speed_mode = false;
int g_speed_percent = 100;
uint8_t g_manual_joypad_dpad = 0xFF, g_manual_joypad_buttons = 0xFF;
uint8_t g_script_joypad_dpad = 0xFF, g_script_joypad_buttons = 0xFF;

namespace {

constexpr int kScancodeReturn = 40;
constexpr int kScancodeEscape = 41;
constexpr int kScancodeF2 = 59;
constexpr int kScancodeF3 = 60;
constexpr int kScancodeAcBack = 270;
constexpr int kButtonGuide = 5;
constexpr uint32_t kPortCodeTogglePanel = 0;
constexpr uint32_t kPortCodeF3 = 10;

// Without a context the result selects neither button group, so no joypad interrupt can follow
// from it.
uint8_t current_p1(const GBContext* ctx) { return ctx ? ctx->io[0x00] : 0xFF; }

bool capture_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        // Input from the other kind of device is swallowed, and so are key repeats, so a key held
        // since before the capture does not bind itself.
        if (g_binding_capture_device != GB_CAPTURE_KEYBOARD || e.key.repeat) return true;
        if (e.key.keysym.scancode == kScancodeEscape || e.key.keysym.scancode == kScancodeAcBack)
            cancel_binding_capture();
        else
            commit_binding_capture(GBInputBinding{GB_BINDING_KEY, int16_t(e.key.keysym.scancode)});
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (g_binding_capture_device != GB_CAPTURE_CONTROLLER) return true;
        // The stick has to pass the threshold, so slight drift binds nothing; its direction picks
        // the kind of binding.
        if (e.caxis.value >= GB_AXIS_THRESHOLD)
            commit_binding_capture(GBInputBinding{GB_BINDING_AXIS_POSITIVE, int16_t(e.caxis.axis)});
        else if (e.caxis.value <= -GB_AXIS_THRESHOLD)
            commit_binding_capture(GBInputBinding{GB_BINDING_AXIS_NEGATIVE, int16_t(e.caxis.axis)});
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
        if (g_binding_capture_device != GB_CAPTURE_CONTROLLER) return true;
        // The guide button cancels and so cannot be bound, as Escape does on the keyboard.
        if (e.cbutton.button == kButtonGuide)
            cancel_binding_capture();
        else
            commit_binding_capture(GBInputBinding{GB_BINDING_BUTTON, int16_t(e.cbutton.button)});
        return true;
    default:
        return true;
    }
}

// After a change of pressed bindings: the joypad, the shortcuts, the port
// hand-over and, for a new press, the interrupt.
void input_changed(GBContext* ctx, uint8_t p1, bool new_press) {
    // Taken before the update, because the port hand-over and the interrupt check both compare the
    // old state with the new one.
    uint8_t old_dpad = g_joypad_dpad, old_buttons = g_joypad_buttons;
    update_effective_joypad_state();
    update_runtime_action_state(ctx);
    bool captured = dispatch_captured_port_input(ctx, old_dpad, old_buttons);
    // Input the port has captured raises no interrupt. `p1` was read before the event was handled,
    // so a shortcut run above does not affect it.
    if (new_press && ctx && !captured) joypad_interrupt_check(ctx, old_dpad, old_buttons, p1);
}

void handle_key(const SDL_KeyboardEvent& k, GBContext* ctx, uint8_t p1) {
    bool down = k.type == SDL_KEYDOWN;
    int sc = k.keysym.scancode;
    if (sc == kScancodeReturn && down && !k.repeat && (k.keysym.mod & KMOD_ALT)) {
        set_fullscreen_enabled(!g_fullscreen);
        return;
    }
    // Handled ahead of the bindings, releases included, so these keys never reach an action.
    if (sc == kScancodeEscape || sc == kScancodeAcBack) {
        if (down && !k.repeat) g_show_menu = !g_show_menu;
        return;
    }
    if (sc == kScancodeF2 || sc == kScancodeF3) {
        if (down && !k.repeat && ctx) host_port_input(ctx, sc == kScancodeF2 ? kPortCodeTogglePanel : kPortCodeF3);
        return;
    }
    // The search goes on after a match: one key may serve several actions or slots, and all of
    // them follow it.
    for (int a = 0; a < GB_ACTION_COUNT; a++)
        for (int s = 0; s < GB_BINDING_SLOTS; s++)
            if (g_keyboard_bindings[a][s].kind == GB_BINDING_KEY && g_keyboard_bindings[a][s].code == sc)
                g_keyboard_binding_pressed[a][s] = down;
    input_changed(ctx, p1, down && !k.repeat);
}

} // namespace

int gb_current_effective_speed() {
    return gb_effective_speed_percent(g_speed_percent, g_fast_forward_active, g_max_speed_mode);
}

bool input_action_pressed(int a) {
    if (a < 0 || a >= GB_ACTION_COUNT) return false;
    // Any slot of either device holds the action, so letting go of one of two bound keys does not
    // release it.
    for (int s = 0; s < GB_BINDING_SLOTS; s++)
        if (g_keyboard_binding_pressed[a][s] || g_controller_button_binding_pressed[a][s] ||
            g_controller_axis_binding_pressed[a][s] == 1)
            return true;
    return false;
}

void update_effective_joypad_state() {
    uint8_t dpad = 0xFF, buttons = 0xFF;
    // Relies on the direction actions, and likewise the button actions, being numbered in the
    // order of the joypad bits. Only bit 0 held gives 0xFE.
    for (int bit = 0; bit < 4; bit++) {
        if (input_action_pressed(GB_ACTION_RIGHT + bit)) dpad &= uint8_t(~(1u << bit));
        if (input_action_pressed(GB_ACTION_A + bit)) buttons &= uint8_t(~(1u << bit));
    }
    g_manual_joypad_dpad = dpad;
    g_manual_joypad_buttons = buttons;
    // Keys and sticks can hold what the pad cannot, opposite directions at
    // once; games read such a pair past their tables.
    static uint8_t held_before = 0xFF, reported_before = 0xFF;
    uint8_t held = dpad & g_script_joypad_dpad;
    g_joypad_dpad = gb_resolve_opposite_directions(held, held_before, reported_before);
    // The raw state shows which direction is newer and the reported state which one won last time,
    // so both are carried to the next call.
    held_before = held;
    reported_before = g_joypad_dpad;
    g_joypad_buttons = buttons & g_script_joypad_buttons;
}

// Leaves one direction of a pair held together: the newly pressed one, else the one reported
// before, else Right or Up. With Right held (0xFE), adding Left gives 0xFC; Left is the newer, so
// 0xFD is returned. On the next call neither is new and Left stays because it was reported.
uint8_t gb_resolve_opposite_directions(uint8_t dpad, uint8_t held_before, uint8_t reported_before) {
    for (uint8_t pair : {uint8_t(0x03), uint8_t(0x0C)}) {
        uint8_t both = uint8_t(~dpad & pair);
        if (both != pair) continue;
        uint8_t newer = both & held_before; // pressed since the last update
        // Isolates the lowest bit of the pair: 0x0C gives 0x04.
        uint8_t first = pair & uint8_t(-pair); // Right, Up
        uint8_t kept = uint8_t(~reported_before & pair);
        uint8_t winner = newer != 0 && newer != pair ? newer : newer == 0 && kept != 0 && kept != pair ? kept : first;
        // Releases both directions, then presses the winner alone.
        dpad = uint8_t((dpad | pair) & ~winner);
    }
    return dpad;
}

bool gb_joypad_press_raises_interrupt(uint8_t old_dpad, uint8_t new_dpad, uint8_t old_buttons, uint8_t new_buttons,
                                      uint8_t p1) {
    // A press is a bit going from 1 to 0; releases and keys still held leave nothing here.
    uint8_t dpad_pressed = old_dpad & ~new_dpad & 0x0F;
    uint8_t buttons_pressed = old_buttons & ~new_buttons & 0x0F;
    // A low bit 4 of P1 selects the directions and a low bit 5 the buttons. With 0x20 a new
    // direction counts and a new button does not.
    return (!(p1 & 0x10) && dpad_pressed) || (!(p1 & 0x20) && buttons_pressed);
}

void joypad_interrupt_check(GBContext* ctx, uint8_t old_dpad, uint8_t old_buttons, uint8_t p1) {
    if (!ctx) return;
    if (gb_joypad_press_raises_interrupt(old_dpad, g_joypad_dpad, old_buttons, g_joypad_buttons, p1)) {
        // Requests the joypad interrupt, bit 4 of IF, and wakes a halted CPU whether or not that
        // interrupt is enabled.
        ctx->io[0x0F] |= 0x10;
        ctx->halted = 0;
    }
}

void update_runtime_action_state(GBContext* ctx) {
    int speed_before = gb_current_effective_speed();
    // Relies on the host's own actions being numbered last, from fast-forward to the end.
    for (int a = GB_ACTION_FAST_FORWARD; a < GB_ACTION_COUNT; a++) {
        bool pressed = input_action_pressed(a);
        if (pressed && !g_runtime_action_pressed[a]) {
            switch (a) {
            case GB_ACTION_TOGGLE_MAX_SPEED: g_max_speed_mode = !g_max_speed_mode; break;
            case GB_ACTION_SAVE_STATE: save_savestate_slot(ctx, g_savestate_slot); break;
            case GB_ACTION_LOAD_STATE: load_savestate_slot(ctx, g_savestate_slot); break;
            case GB_ACTION_PREVIOUS_STATE_SLOT:
            case GB_ACTION_NEXT_STATE_SLOT:
                // Adding 9 modulo 10 steps back without going negative: slot 0 goes to 9. Slots
                // count from 0 but are shown from 1.
                g_savestate_slot = (g_savestate_slot + (a == GB_ACTION_NEXT_STATE_SLOT ? 1 : 9)) % 10;
                g_savestate_status = "Selected slot " + std::to_string(g_savestate_slot + 1);
                save_runtime_preferences();
                break;
            case GB_ACTION_TOGGLE_OVERLAY: g_show_overlay = !g_show_overlay; break;
            case GB_ACTION_TOGGLE_MUTE:
                g_audio_muted.store(!g_audio_muted.load(std::memory_order_relaxed), std::memory_order_relaxed);
                save_runtime_preferences();
                break;
            case GB_ACTION_TOGGLE_MENU: g_show_menu = !g_show_menu; break;
            case GB_ACTION_TOGGLE_PORT_UI:
                if (ctx) host_port_input(ctx, kPortCodeTogglePanel);
                break;
            default: break; // fast-forward acts while held
            }
        }
        g_runtime_action_pressed[a] = pressed;
    }
    g_fast_forward_active = g_runtime_action_pressed[GB_ACTION_FAST_FORWARD];
    // Sound queued at the old speed is dropped, and playback waits for the ring to fill again.
    // Comparing effective speeds spares the reset when a switch changes nothing.
    if (gb_current_effective_speed() != speed_before) reset_audio_output_buffer(true);
}

// Returns false only when the program should end: on a quit event or when the main window closes.
// Without a main window, a close event for any window ends it.
bool handle_runtime_event(const SDL_Event& e, GBContext* ctx) {
    uint8_t p1 = current_p1(ctx);
    switch (e.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            return !(!g_window || e.window.windowID == SDL_GetWindowID(g_window));
        if (e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            // Keeps the full-screen size from replacing the remembered windowed one.
            if (!g_fullscreen) {
                g_windowed_width = e.window.data1;
                g_windowed_height = e.window.data2;
            }
            update_game_viewport();
        }
        return true;
    case SDL_APP_WILLENTERBACKGROUND:
        if (!g_app_suspended) {
            g_app_suspended = true;
            // The flag set above forbids output, so this pauses the device at once.
            refresh_audio_device_pause_state();
        }
        return true;
    case SDL_APP_DIDENTERFOREGROUND:
        set_app_suspended(false);
        return true;
    case SDL_CONTROLLERDEVICEADDED:
        // For an added controller SDL gives a device index, but for a removed or remapped one an
        // instance id, hence the different comparisons below.
        if (!g_controller) open_controller_index(e.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (g_controller && active_controller_instance_id() == e.cdevice.which) {
            clear_controller_state();
            open_first_available_controller();
        }
        return true;
    case SDL_CONTROLLERDEVICEREMAPPED:
        if (g_controller && active_controller_instance_id() == e.cdevice.which) refresh_controller_profile();
        return true;
    case SDL_AUDIODEVICEADDED:
        if (!e.adevice.iscapture) refresh_audio_output_devices();
        return true;
    case SDL_AUDIODEVICEREMOVED:
        if (e.adevice.iscapture) return true;
        refresh_audio_output_devices();
        // A lost output falls back to the default device if the requested one no longer opens; the
        // counters carry on.
        if (g_audio_device && e.adevice.which == g_audio_device) reopen_audio_output_device(true);
        return true;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        g_renderer_reset_pending = true;
        recreate_streaming_texture();
        return true;
    default:
        break;
    }

    // Comes after the window and device events, so that those are still served during a capture.
    if (g_binding_capture_active) return capture_event(e);

    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        handle_key(e.key, ctx, p1);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (e.caxis.axis < GB_CONTROLLER_AXES) g_controller_axis_values[e.caxis.axis] = e.caxis.value;
        update_controller_axis_binding_state();
        // Each motion may pass as a new press, because the interrupt check looks for joypad bits
        // that really changed.
        input_changed(ctx, p1, true);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
        if (e.cbutton.button == kButtonGuide) {
            if (down) g_show_menu = !g_show_menu;
            return true;
        }
        for (int a = 0; a < GB_ACTION_COUNT; a++)
            for (int s = 0; s < GB_BINDING_SLOTS; s++)
                if (g_controller_bindings[a][s].kind == GB_BINDING_BUTTON &&
                    g_controller_bindings[a][s].code == e.cbutton.button)
                    g_controller_button_binding_pressed[a][s] = down;
        input_changed(ctx, p1, down);
        return true;
    }
    default:
        return true;
    }
}

bool gb_platform_poll_events(GBContext* ctx) {
    // Benchmark mode leaves the SDL queue unread, but the script and the recorder still get their
    // turn.
    if (!g_benchmark_mode) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            menu_process_event(e);
            if (!handle_runtime_event(e, ctx)) return false;
        }
        // While suspended this blocks on events, so the caller does not run on until the app
        // returns to the foreground, a quit arrives or waiting fails.
        while (g_app_suspended) {
            if (!SDL_WaitEvent(&e)) break;
            menu_process_event(e);
            if (!handle_runtime_event(e, ctx)) return false;
        }
    }
    input_script_poll(ctx);
    // Worked out again between the two polls, so that script bytes changed by the first already
    // count in the joypad state when the second runs.
    update_effective_joypad_state();
    input_record_poll(ctx);
    return true;
}
