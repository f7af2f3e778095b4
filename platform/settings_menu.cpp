/*
 * Draws the full-window settings menu with Dear ImGui, rebuilding each widget on every call of
 * render_settings_menu. A widget that returns true was used in this frame, and its section applies
 * the change at once to the globals shared with the rest of the platform code. Changes to audio
 * settings, the active slot and the controls reset are also written to the preferences file;
 * display and speed settings last only for the run. The menu_ functions carry out actions without
 * calling ImGui, so they do not need an open window.
 */
#include <SDL.h>

#include <filesystem>
#include <system_error>

#include "platform/audio_output.h"
#include "platform/imgui_host.h"
#include "platform/input.h"
#include "platform/menu.h"
#include "platform/preferences.h"
#include "platform/presentation.h"
#include "platform/savestate_slots.h"
#include "platform/speed.h"
#include "runtime/gb_context.h"

namespace {

constexpr const char* kGuideHint = "Guide / Home: Settings Menu";
// Holds values typed into a slider to its range as well, not just dragged ones.
constexpr ImGuiSliderFlags kClamp = ImGuiSliderFlags_AlwaysClamp;

// The positions wrap at the ring's size, so a negative difference gets one ring added: write at 10
// and read 5 before the end gives 15. The two loads are not taken as a pair, so the result is good
// for display only.
uint32_t ring_fill() {
    int64_t fill = int64_t(g_audio_ring.write_pos.load(std::memory_order_relaxed)) -
                   int64_t(g_audio_ring.read_pos.load(std::memory_order_relaxed));
    if (fill < 0) fill += GB_AUDIO_RING_FRAMES;
    return uint32_t(fill);
}

void section(const char* heading) {
    ImGui::Separator();
    ImGui::TextDisabled("%s", heading);
}

void graphics_section() {
    section("Graphics");
    int w = 0, h = 0;
    if (g_window) SDL_GetWindowSize(g_window, &w, &h);
    ImGui::Text("Window: %d x %d", w, h);
    // The zoom is measured against the guest's 160 pixels: a viewport 800 wide shows as 5.00x.
    ImGui::Text("Viewport: %d x %d (%.2fx)", g_game_viewport.w, g_game_viewport.h, g_game_viewport.w / 160.0);
    // The checkbox works on a copy, which leaves g_fullscreen to set_fullscreen_enabled; the next
    // frame shows whatever state really resulted.
    bool fullscreen = g_fullscreen;
    if (ImGui::Checkbox("Fullscreen", &fullscreen)) set_fullscreen_enabled(fullscreen);
    int mode = g_render_scaling_mode;
    if (ImGui::Combo("Scaling Mode", &mode, g_render_scaling_mode_names, 4)) {
        // Stored first, because update_game_viewport takes no argument and has to find the new
        // mode in the global.
        g_render_scaling_mode = mode;
        update_game_viewport();
    }
    int filter = g_render_filter_mode;
    if (ImGui::Combo("Scale Filter", &filter, g_render_filter_names, 2)) {
        g_render_filter_mode = filter;
        update_render_filter();
    }
    if (g_fullscreen) {
        ImGui::TextDisabled("Window Size is disabled while fullscreen is active.");
    } else {
        // List entries count from 0 and scales from 1, so entry 4 is scale 5, "5x (800x720)".
        int item = g_scale - 1;
        if (ImGui::Combo("Window Size", &item, g_scale_names, 8)) {
            g_scale = item + 1;
            apply_window_scale_preset();
        }
    }
}

void runtime_section() {
    section("Runtime");
    // The choice is kept in g_vsync even without a renderer; only the SDL call is skipped.
    if (ImGui::Checkbox("V-Sync", &g_vsync) && g_renderer) SDL_RenderSetVSync(g_renderer, g_vsync ? 1 : 0);
    ImGui::Checkbox("Show Overlay", &g_show_overlay);
    ImGui::Checkbox("Smooth Slow Frames", &g_smooth_lcd_transitions);
    if (ImGui::SliderInt("Speed %", &g_speed_percent, 10, 500, "%d", kClamp)) reset_audio_output_buffer(true);
    if (ImGui::Button("Reset Speed")) {
        // Fast forward is left alone, so the effective speed below can still differ from 100 while
        // that shortcut is active.
        g_speed_percent = 100;
        g_max_speed_mode = false;
        reset_audio_output_buffer(true);
    }
    ImGui::Text("Effective Speed: %d%%",
                gb_effective_speed_percent(g_speed_percent, g_fast_forward_active, g_max_speed_mode));
    // Fast forward is named first when both modes are on.
    if (g_fast_forward_active) ImGui::TextDisabled("Fast forward shortcut is active.");
    else if (g_max_speed_mode) ImGui::TextDisabled("Max speed shortcut is active.");
    ImGui::Combo("Palette", &g_palette_idx, g_palette_names, 3);
}

} // namespace

// Applies a latency that the caller has already held to the slider's range; nothing is checked
// here. The thresholds depend on the latency and on the open device's rate and buffer size, so
// they are worked out anew and stored before the buffer is reset.
void menu_set_audio_latency(int latency) {
    g_audio_latency_ms = uint32_t(latency);
    GBAudioThresholds t = gb_audio_thresholds(g_audio_latency_ms, g_audio_device_sample_rate,
                                              g_audio_device_buffer_samples);
    g_audio_start_threshold = t.start;
    g_audio_low_watermark = t.low_watermark;
    reset_audio_output_buffer(true);
    save_runtime_preferences();
}

namespace {

void output_device_combo() {
    // A reference to the global, so a pick made below is seen at once by the later tests in this
    // call. An empty name stands for the system default.
    const std::string& target = g_audio_target_device_name;
    // ImGui allows EndCombo only when BeginCombo returned true, hence the early return while the
    // list is closed.
    if (!ImGui::BeginCombo("Output Device", target.empty() ? "System Default" : target.c_str())) return;
    bool picked = false;
    if (ImGui::Selectable("System Default", target.empty())) {
        g_audio_target_device_name.clear();
        picked = true;
    }
    if (target.empty()) ImGui::SetItemDefaultFocus();
    for (size_t i = 0; i < g_audio_output_devices.size(); i++) {
        const std::string name = g_audio_output_devices[i];
        bool selected = name == target;
        // The index as id keeps two devices with the same name apart.
        ImGui::PushID(int(i));
        if (ImGui::Selectable(name.c_str(), selected)) {
            g_audio_target_device_name = name;
            picked = true;
        }
        if (selected) ImGui::SetItemDefaultFocus();
        ImGui::PopID();
    }
    ImGui::EndCombo();
    // Held back until the loop over the device list has ended, so that reopening cannot disturb
    // the walk whatever it does to that list.
    if (picked) {
        save_runtime_preferences();
        reopen_audio_output_device(true);
    }
}

void audio_section() {
    section("Audio");
    if (ImGui::Checkbox("Enable Audio Output", &g_audio_output_enabled)) {
        reset_audio_output_buffer(true);
        save_runtime_preferences();
    }
    // ImGui needs a plain bool to write to, so the atomic is copied out and stored back only on a
    // change. The volume below works the same way.
    bool muted = g_audio_muted.load(std::memory_order_relaxed);
    if (ImGui::Checkbox("Mute", &muted)) {
        g_audio_muted.store(muted, std::memory_order_relaxed);
        save_runtime_preferences();
    }
    int volume = g_audio_volume_percent.load(std::memory_order_relaxed);
    // The upper end must agree with GB_AUDIO_VOLUME_MAX_PERCENT, to which a saved volume is held
    // on loading.
    if (ImGui::SliderInt("Master Volume (%)", &volume, 0, 200, "%d", kClamp)) {
        g_audio_volume_percent.store(volume, std::memory_order_relaxed);
        save_runtime_preferences();
    }
    output_device_combo();
    int latency = int(g_audio_latency_ms);
    if (ImGui::SliderInt("Target Audio Latency (ms)", &latency, GB_AUDIO_LATENCY_MIN_MS, GB_AUDIO_LATENCY_MAX_MS,
                         "%d", kClamp))
        menu_set_audio_latency(latency);
    if (ImGui::Button("Refresh Devices")) refresh_audio_output_devices();
    ImGui::SameLine();
    if (ImGui::Button("Reconnect Audio")) reopen_audio_output_device(true);
    ImGui::SameLine();
    if (ImGui::Button("Clear Audio Buffer")) reset_audio_output_buffer(true);

    const std::string& target = g_audio_target_device_name;
    ImGui::Text("Requested Output: %s", target.empty() ? "System Default" : target.c_str());
    ImGui::Text("Active Output: %s",
                g_audio_active_device_name.empty() ? "Unavailable" : g_audio_active_device_name.c_str());
    if (!target.empty()) {
        // A chosen device may have been unplugged since it was saved. The name is kept and a
        // notice shown, so the choice is not lost.
        bool listed = false;
        for (const std::string& name : g_audio_output_devices) listed = listed || name == target;
        if (!listed)
            ImGui::TextDisabled("Requested device is unavailable. Using the default output when possible.");
    }
    ImGui::Text("Ring Buffer: %u / %u samples", ring_fill(), GB_AUDIO_RING_FRAMES);
    ImGui::Text("Device: %u Hz, device buffer %u, start %u, low-water %u", g_audio_device_sample_rate,
                g_audio_device_buffer_samples, g_audio_start_threshold, g_audio_low_watermark);
    // A speed of 100 with neither shortcut mode active shows no notice.
    if (g_max_speed_mode || g_fast_forward_active || (g_speed_percent > 0 && g_speed_percent != 100))
        ImGui::TextDisabled("Audio output pauses while Speed %% is not 100.");
    if (ImGui::Button("Reset Audio")) {
        // The same values that load_runtime_preferences starts from; change both places together.
        // The device is reopened after the name is cleared, so that the default is what gets
        // requested.
        g_audio_output_enabled = true;
        g_audio_muted.store(false, std::memory_order_relaxed);
        g_audio_latency_ms = 80;
        g_audio_volume_percent.store(100, std::memory_order_relaxed);
        g_audio_target_device_name.clear();
        refresh_audio_output_devices();
        reopen_audio_output_device(true);
        save_runtime_preferences();
    }
}

} // namespace

// Removes the slot's file and reports the outcome through the status line, as save and load do.
// Slot numbers count from 0.
void menu_delete_savestate_slot(int slot) {
    if (!g_registered_ctx) {
        set_savestate_status("Delete", slot, false, "No active game context");
        return;
    }
    char path[GB_PERSISTENT_PATH_SIZE];
    if (!sdl_get_savestate_path(path, g_registered_ctx, slot)) {
        set_savestate_status("Delete", slot, false, "Slot file path is too long");
        return;
    }
    std::error_code ec;
    // With an error code remove does not throw. False without an error means there was no such
    // file; false with an error means it could not be removed, and the path is shown.
    bool removed = std::filesystem::remove(path, ec);
    if (removed) set_savestate_status("Delete", slot, !ec, path);
    else if (!ec) set_savestate_status("Delete", slot, false, "Slot file does not exist");
    else set_savestate_status("Delete", slot, false, path);
}

namespace {

void savestate_section() {
    section("Savestates");
    // Shown as 1 to 10 but stored as 0 to 9, so it is shifted on the way in and on the way out.
    int shown = g_savestate_slot + 1;
    if (ImGui::SliderInt("Active Slot", &shown, 1, GB_SAVESTATE_SLOTS, "%d", kClamp)) {
        g_savestate_slot = shown - 1;
        save_runtime_preferences();
    }
    // A null context needs no test here: save, load and delete each report "No active game
    // context" themselves.
    if (ImGui::Button("Save State (F5)")) save_savestate_slot(g_registered_ctx, g_savestate_slot);
    ImGui::SameLine();
    if (ImGui::Button("Load State (F8)")) load_savestate_slot(g_registered_ctx, g_savestate_slot);
    ImGui::SameLine();
    if (ImGui::Button("Delete Slot")) menu_delete_savestate_slot(g_savestate_slot);

    char path[GB_PERSISTENT_PATH_SIZE];
    bool have_path = sdl_get_savestate_path(path, g_registered_ctx, g_savestate_slot) && path[0];
    ImGui::Text("Slot File: %s", have_path ? path : "(unavailable)");
    bool present = false;
    if (have_path) {
        std::error_code ec;
        // Asked again on each draw, so a file added or removed elsewhere shows up. A failed query
        // gives the type none and counts as empty, as a missing file does.
        std::filesystem::file_status st = std::filesystem::status(path, ec);
        present = st.type() != std::filesystem::file_type::none && st.type() != std::filesystem::file_type::not_found;
    }
    ImGui::Text("Slot Status: %s", present ? "Present" : "Empty");
    if (!g_savestate_status.empty()) ImGui::TextWrapped("%s", g_savestate_status.c_str());
}

void controls_section() {
    section("Controls");
    if (g_controller_name[0]) {
        ImGui::Text("Detected Controller: %s", g_controller_name);
        ImGui::TextDisabled("Profile: %s", controller_type_name(g_controller_type));
    } else {
        ImGui::TextDisabled("No controller detected.");
    }
    // GB_ACTION_FAST_FORWARD ends the gameplay group and starts the shortcut group, so an action's
    // place in the enum decides which editor lists it.
    render_binding_editor("Keyboard Gameplay", GB_CAPTURE_KEYBOARD, g_keyboard_bindings, GB_ACTION_RIGHT,
                          GB_ACTION_FAST_FORWARD);
    ImGui::Spacing();
    render_binding_editor("Controller Gameplay", GB_CAPTURE_CONTROLLER, g_controller_bindings, GB_ACTION_RIGHT,
                          GB_ACTION_FAST_FORWARD);
    ImGui::Spacing();
    render_binding_editor("Keyboard Shortcuts", GB_CAPTURE_KEYBOARD, g_keyboard_bindings, GB_ACTION_FAST_FORWARD,
                          GB_ACTION_COUNT);
    ImGui::Spacing();
    render_binding_editor("Controller Shortcuts", GB_CAPTURE_CONTROLLER, g_controller_bindings,
                          GB_ACTION_FAST_FORWARD, GB_ACTION_COUNT);
    if (g_binding_capture_active) {
        ImGui::Separator();
        // An action out of range falls back to 0, which keeps the index into g_input_action_names
        // valid.
        int action = g_binding_capture_action >= 0 && g_binding_capture_action < GB_ACTION_COUNT
                         ? int(g_binding_capture_action)
                         : 0;
        ImGui::TextDisabled("Waiting for %s input for %s slot %d",
                            g_binding_capture_device == GB_CAPTURE_KEYBOARD ? "keyboard" : "controller",
                            g_input_action_names[action], g_binding_capture_slot + 1);
        if (ImGui::Button("Cancel Capture")) {
            // The action number may stay, since the text above reads it only while a capture is
            // active.
            g_binding_capture_active = false;
            g_binding_capture_device = GB_CAPTURE_NONE;
            g_binding_capture_slot = 0;
        }
    }
    if (ImGui::Button("Reset Controls")) {
        // The joypad state is refreshed after the tables change, so it does not go on reflecting
        // the old bindings. The save then replaces the old bindings in the file too.
        set_default_input_bindings();
        update_effective_joypad_state();
        save_runtime_preferences();
    }
    ImGui::TextDisabled("Shortcut bindings can also control fast forward, max speed, savestates, overlay, mute, and "
                        "the menu.");
    ImGui::BulletText("%s", kGuideHint);
    ImGui::BulletText("Escape: Settings Menu");
}

// Needs a non-null context, which render_settings_menu checks. The casts to unsigned long long
// match %llu on platforms where the 64-bit type is unsigned long.
void fallback_section(const GBContext* ctx) {
    section("Interpreter Fallback");
    ImGui::Text("Frame Fallbacks: %u", ctx->frame_fallbacks);
    ImGui::Text("Interp Entries: %llu", (unsigned long long)ctx->interpreter_entries);
    ImGui::Text("Total Fallbacks: %llu", (unsigned long long)ctx->dispatch_fallbacks);
    ImGui::Text("Interp Instr: frame %llu total %llu", (unsigned long long)ctx->frame_interpreter_instructions,
                (unsigned long long)ctx->interpreter_instructions);
    ImGui::Text("Interp Cycles: frame %llu total %llu", (unsigned long long)ctx->frame_interpreter_cycles,
                (unsigned long long)ctx->interpreter_cycles);
    // Only entry 0 is read. Bank and address print in hex, so bank 1 at 0x4000 shows as 001:4000.
    const GBInterpreterHotspot& top = ctx->hotspots[0];
    if (top.used && top.entries != 0) {
        ImGui::Text("Top Hotspot: %03X:%04X", top.bank, top.address);
        ImGui::Text("Hits %llu Instr %llu Cycles %llu", (unsigned long long)top.entries,
                    (unsigned long long)top.instructions, (unsigned long long)top.cycles);
    }
    if (ctx->coverage_gap)
        ImGui::Text("Coverage Gap: %02X at %03X:%04X", ctx->coverage_gap_opcode, ctx->coverage_gap_bank,
                    ctx->coverage_gap_address);
}

} // namespace

// Sets the display and speed globals first and then applies them, since the functions called here
// read their settings from those globals. Nothing is saved, as the preferences file has no keys
// for these settings.
void menu_reset_display() {
    g_scale = 5;
    g_speed_percent = 100;
    g_palette_idx = 0;
    g_smooth_lcd_transitions = true;
    g_vsync = false;
    g_show_overlay = false;
    g_max_speed_mode = false;
    g_render_scaling_mode = 0;
    g_render_filter_mode = 0;
    update_render_filter();
    if (g_renderer) SDL_RenderSetVSync(g_renderer, 0);
    if (g_window) {
        if (g_fullscreen) {
            set_fullscreen_enabled(false);
            // Leaving fullscreen can fail. The window size is then left alone and only the
            // viewport is fitted again; otherwise scale 5 gives an 800x720 window.
            if (g_fullscreen) update_game_viewport();
            else apply_window_scale_preset();
        } else {
            apply_window_scale_preset();
        }
    } else {
        g_fullscreen = false;
    }
    reset_audio_output_buffer(true);
}

namespace {

void push_quit(uint8_t action) {
    // Set before the event is queued, so whoever handles SDL_QUIT finds the action in place: 1
    // returns to the launcher, 0 quits. SDL copies the event, so a local one is enough.
    g_exit_action = action;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

void bottom_row() {
    const int n = g_launcher_return_enabled ? 1 : 0;
    const float spacing = ImGui::GetStyle().ItemSpacing.x;
    // There are n + 2 buttons with n + 1 gaps. For 620 pixels and a spacing of 10, three buttons
    // get (620 - 20) / 3 = 200 each and two get 305.
    const float w = (ImGui::GetContentRegionAvail().x - (n + 1) * spacing) / (n + 2);
    if (ImGui::Button("Reset Display", ImVec2(w, 0))) menu_reset_display();
    if (g_launcher_return_enabled) {
        ImGui::SameLine();
        if (ImGui::Button("Return to Launcher", ImVec2(w, 0))) push_quit(1);
    }
    ImGui::SameLine();
    if (ImGui::Button("Quit", ImVec2(w, 0))) push_quit(0);
}

} // namespace

void render_settings_menu(float s) {
    // Measured before the style pushes below, so it is the row height of the outer style; moving
    // it after them would change the space kept for the bottom row.
    const float h = ImGui::GetFrameHeightWithSpacing();
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::SetNextWindowPos(ImVec2(0, 0), ImGuiCond_Always, ImVec2(0, 0));
    ImGui::SetNextWindowSize(io.DisplaySize, ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.96f);
    // Six style values are pushed from here on, and PopStyleVar(6) at the end must match that
    // number.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowRounding, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowBorderSize, 0.0f);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(18 * s, 16 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(14 * s, 10 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(10 * s, 10 * s));
    ImGui::PushStyleVar(ImGuiStyleVar_ScrollbarSize, 18 * s);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollbar |
                                   ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings;
    // End is called whatever Begin returns, as ImGui requires for windows.
    ImGui::Begin("Marrowick", &g_show_menu, flags);

    ImGui::Text("Marrowick");
    ImGui::TextDisabled("Settings");
    ImGui::SameLine();
    // Only clears the flag; the rest of this frame is still drawn, which keeps the Begin/End and
    // style pairs balanced.
    if (ImGui::Button("Resume")) g_show_menu = false;
    ImGui::Separator();
    ImGui::TextWrapped("Toggle menu: %s", kGuideHint);
    ImGui::TextWrapped("Escape also opens or closes the menu.");
    ImGui::Separator();

    // A negative height leaves that much room at the bottom for the separator and buttons: with h
    // = 30 that is 90 pixels, or 114 with the launcher button.
    ImGui::BeginChild("SettingsScroll", ImVec2(0, (g_launcher_return_enabled ? -3.8f : -3.0f) * h), 0, 0);
    ImGui::Text("Performance: %.1f FPS", io.Framerate);
    graphics_section();
    runtime_section();
    audio_section();
    savestate_section();
    controls_section();
    const GBContext* ctx = g_registered_ctx;
    // The section stays hidden until a fallback, an interpreter entry or a coverage gap has been
    // recorded.
    if (ctx && (ctx->dispatch_fallbacks || ctx->interpreter_entries || ctx->coverage_gap)) fallback_section(ctx);
    ImGui::EndChild();

    ImGui::Separator();
    bottom_row();
    ImGui::End();
    ImGui::PopStyleVar(6);
}
