// The settings menu, overlay, binding editor and game panel without a
// renderer: one ImGui frame at a time, its text read from ImGui's log.
#include <gtest/gtest.h>

#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "menu_test_util.h"
#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/menu.h"
#include "platform/persistence.h"
#include "platform/port_module.h"
#include "platform/preferences.h"
#include "platform/presentation.h"
#include "platform/savestate_slots.h"
#include "runtime/gb_context.h"

namespace fs = std::filesystem;

namespace {

// Host state as a fresh start leaves it; every test begins from here.
void reset_host_state() {
    // These are globals of the host layer and outlive a test, so the fixture resets them both
    // before and after each one.
    g_show_menu = g_show_overlay = false;
    g_fullscreen = false;
    g_speed_percent = 100;
    g_fast_forward_active = g_max_speed_mode = false;
    g_registered_ctx = nullptr;
    g_launcher_return_enabled = false;
    g_audio_target_device_name.clear();
    g_audio_active_device_name.clear();
    g_audio_output_devices.clear();
    g_savestate_status.clear();
    g_savestate_slot = 0;
    g_controller_name[0] = '\0';
    g_controller_label_profile = 0;
    g_binding_capture_active = false;
    g_binding_capture_device = GB_CAPTURE_NONE;
    g_timing_frame_count = 0;
    g_timing_render_total = g_timing_vsync_total = 0;
    g_audio_ring.underruns = 0;
    g_port_frame = GBPortFrame{};
    g_port_frame_valid = false;
    // Five times the 160x144 picture, which the menu reports as 5.00x.
    g_game_viewport = {0, 0, 800, 720};
    // The editor and menu tests expect the default keys by name, so the bindings are put back too.
    set_default_input_bindings();
}

// Each test gets its own ImGui context, a temporary save folder and fresh host state. `saves` is a
// member, so its folder is removed only after TearDown() has taken both path overrides away.
class MenuFrame : public testing::Test {
protected:
    menu_test::TempDir saves;
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        // Keeps ImGui from reading or writing a layout file, so window positions don't carry over
        // from one run to the next.
        io.IniFilename = nullptr;
        // ImGui needs a time step above zero; there is no backend here to supply one.
        io.DeltaTime = 1.0f / 60.0f;
        unsigned char* pixels;
        int w, h;
        // Asking for the pixels builds the font atlas. A renderer backend would normally do this,
        // and NewFrame() can't run without it. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        // A tall display leaves room for the long settings menu.
        display(1400, 4000);
        reset_host_state();
        // Settings that a test saves go to the temporary folder and not to the preferences of
        // whoever runs the tests.
        set_runtime_preferences_path_override((saves.path / "runtime_prefs.ini").string());
        gb_platform_set_persistence_dir(saves.path.c_str());
    }
    void TearDown() override {
        ImGui::DestroyContext();
        set_runtime_preferences_path_override("");
        gb_platform_set_persistence_dir(nullptr);
        reset_host_state();
    }
    static void display(float w, float h) { ImGui::GetIO().DisplaySize = ImVec2(w, h); }

    // The text of one frame in which `draw` runs, one output line per
    // line of widgets. A window draws nothing in the frame it first appears
    // in, so one unlogged frame goes first.
    static std::string frame(const std::function<void()>& draw) {
        // `draw` runs twice per call, here and in the logged frame, so it must be repeatable:
        // anything it changes is changed twice.
        ImGui::NewFrame();
        draw();
        ImGui::Render();
        ImGui::NewFrame();
        // Without a platform backend ImGui keeps its clipboard to itself, so
        // the log comes back through it.
        ImGui::LogToClipboard();
        draw();
        // Finishing the log is what puts the text on the clipboard, so it comes before the read.
        ImGui::LogFinish();
        const char* logged = ImGui::GetClipboardText();
        // The clipboard pointer may be null and belongs to ImGui, so the text is copied into a
        // string of our own.
        std::string text = logged ? logged : "";
        ImGui::Render();
        return text;
    }
    static std::string menu_frame() {
        // The scale follows the size last given to display(), as it would follow the window.
        return frame([] { menu_build_frame(menu_ui_scale(ImGui::GetIO().DisplaySize.x, ImGui::GetIO().DisplaySize.y)); });
    }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
    // The logged line holding `part`, trimmed of blanks at the ends.
    static std::string line_with(const std::string& text, const std::string& part) {
        // Only the first matching line is returned, so `part` has to be chosen so that no earlier
        // line holds it. No match gives an empty string, which fails a comparison with any
        // expected text.
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            if (!has(line, part)) continue;
            size_t b = line.find_first_not_of(' '), e = line.find_last_not_of(' ');
            // Both positions are inclusive, hence the + 1: for "  [ Z ] " b is 2 and e is 6, so
            // five characters are kept. `part` must hold a non-blank character, or a blank line
            // could match and leave b without a position.
            return line.substr(b, e - b + 1);
        }
        return "";
    }
};

TEST_F(MenuFrame, SettingsMenuTexts) {
    g_show_menu = true;
    // The overlay is switched on as well, to show that the open menu suppresses it: its "Press ESC
    // for Menu" is in the absent list.
    g_show_overlay = true;
    std::string t = menu_frame();
    // These texts follow from the reset state: no window gives 0 x 0, and slot index 0 is shown as
    // state1. Without a registered context the slot file takes the name "game".
    const std::string expected[] = {
        "Marrowick", "Settings", "Resume", "Toggle menu: Guide / Home: Settings Menu",
        "Escape also opens or closes the menu.", "Performance: ", "FPS", "Graphics", "Window: 0 x 0",
        "Viewport: 800 x 720 (5.00x)", "Fullscreen", "Pixel Perfect", "Scaling Mode", "Nearest", "Scale Filter",
        "5x (800x720)", "Window Size", "Runtime", "V-Sync", "Show Overlay", "Smooth Slow Frames", "Speed %",
        "Reset Speed", "Effective Speed: 100%", "Original (Green)", "Palette", "Audio", "Enable Audio Output", "Mute",
        "Master Volume (%)", "System Default", "Output Device", "Target Audio Latency (ms)", "Refresh Devices",
        "Reconnect Audio", "Clear Audio Buffer", "Requested Output: System Default", "Active Output: Unavailable",
        "Ring Buffer: 0 / 16384 samples", "Device: 44100 Hz, device buffer", "Reset Audio", "Savestates",
        "Active Slot", "Save State (F5)", "Load State (F8)", "Delete Slot",
        "Slot File: " + (saves.path / "game.state1").string(), "Slot Status: Empty", "Controls",
        "No controller detected.", "Keyboard Gameplay", "Controller Gameplay", "Keyboard Shortcuts",
        "Controller Shortcuts", "Toggle Game Panel", "Reset Controls",
        "Shortcut bindings can also control fast forward, max speed, savestates, overlay, mute, and the menu.",
        "Escape: Settings Menu", "Reset Display", "Quit"};
    // The whole frame text is printed on failure, because one missing string says little about
    // what was drawn instead.
    for (const std::string& s : expected) EXPECT_TRUE(has(t, s)) << s << "\n" << t;
    const char* absent[] = {"Interpreter Fallback", "Return to Launcher", "Waiting for", "Press ESC for Menu",
                            "Audio output pauses", "Requested device is unavailable"};
    for (const char* s : absent) EXPECT_FALSE(has(t, s)) << s;
    // Each action has two slots, each with its own Clear button. By default only the first slot of
    // Toggle Menu is bound, to the left stick click on a controller and to F10 on the keyboard.
    EXPECT_EQ(line_with(t, "Left Stick Click"), "Toggle Menu [ Left Stick Click ] [ Clear ] [ Unbound ] [ Clear ]");
    EXPECT_EQ(line_with(t, "F10"), "Toggle Menu [ F10 ] [ Clear ] [ Unbound ] [ Clear ]");
}

TEST_F(MenuFrame, SettingsMenuFollowsHostState) {
    GBConfig config = Quenvale__USA__default_config();
    config.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&config);
    // `set` changes the reset state just before the menu is drawn; `shown` must then appear and
    // `hidden` must not. The speed cases fix how the settings combine: fast forward shows 250% at
    // a speed of 100 but 300% at 300, and max speed shows 500% even with the speed at 30.
    struct Case {
        const char* why;
        std::function<void()> set;
        std::vector<std::string> shown, hidden;
    } cases[] = {
        {"fullscreen", [] { g_fullscreen = true; },
         {"Window Size is disabled while fullscreen is active."}, {"5x (800x720)"}},
        {"speed 300 with fast forward", [] { g_speed_percent = 300; g_fast_forward_active = true; },
         {"Effective Speed: 300%", "Fast forward shortcut is active.", "Audio output pauses while Speed % is not 100."},
         {"Max speed shortcut"}},
        {"fast forward at 100", [] { g_fast_forward_active = true; }, {"Effective Speed: 250%"}, {}},
        {"max speed", [] { g_speed_percent = 30; g_max_speed_mode = true; },
         {"Effective Speed: 500%", "Max speed shortcut is active."}, {"Fast forward shortcut"}},
        {"requested device gone",
         [] {
             // The wanted device is missing from the list, which brings up the warning while the
             // active output names the one in use.
             g_audio_target_device_name = "USB Headset";
             g_audio_output_devices = {"Speakers"};
             g_audio_active_device_name = "Speakers";
         },
         {"Requested device is unavailable. Using the default output when possible.", "Requested Output: USB Headset",
          "Active Output: Speakers"},
         {}},
        {"requested device listed",
         [] {
             // Being in the list is enough to drop the warning, even with no active device named.
             g_audio_target_device_name = "Speakers";
             g_audio_output_devices = {"Speakers"};
         },
         {"Requested Output: Speakers"}, {"Requested device is unavailable"}},
        {"capture waiting",
         [] {
             g_binding_capture_active = true;
             g_binding_capture_device = GB_CAPTURE_CONTROLLER;
             g_binding_capture_action = GB_ACTION_A;
             // Slots count from 0 in the state and from 1 in the text, so this one reads "slot 2".
             g_binding_capture_slot = 1;
         },
         {"Waiting for controller input for Game Boy A slot 2", "Cancel Capture", "Press Input..."}, {}},
        {"controller", [] { std::strcpy(g_controller_name, "Test Pad"); g_controller_type = SDL_CONTROLLER_TYPE_PS4; },
         {"Detected Controller: Test Pad", "Profile: PlayStation 4"}, {"No controller detected."}},
        {"status line", [] { g_savestate_status = "Selected slot 4"; g_savestate_slot = 3; },
         {"Selected slot 4", "game.state4"}, {}},
        {"launcher return", [] { g_launcher_return_enabled = true; }, {"Return to Launcher"}, {}},
        {"context without fallbacks", [ctx] { g_registered_ctx = ctx; }, {"Quenvale__USA_.state1"},
         {"Interpreter Fallback"}},
        {"interpreter figures",
         [ctx] {
             // These counters stay in the context, as reset_host_state() only unregisters it. The
             // case that expects no interpreter section therefore has to come before this one.
             g_registered_ctx = ctx;
             ctx->interpreter_entries = 7;
             ctx->dispatch_fallbacks = 5;
             ctx->frame_fallbacks = 2;
             ctx->interpreter_instructions = 900;
             ctx->frame_interpreter_instructions = 30;
             ctx->interpreter_cycles = 4000;
             ctx->frame_interpreter_cycles = 120;
             // The bank prints as three hex digits and the address as four, giving 03F:4B4E. The
             // next three values are the hits, instructions and cycles of the line below it.
             ctx->hotspots[0] = {1, 0x3F, 0x4B4E, 6, 800, 3600, 0};
             ctx->coverage_gap = 1;
             ctx->coverage_gap_opcode = 0xD3;
             ctx->coverage_gap_bank = 2;
             ctx->coverage_gap_address = 0x4123;
         },
         {"Interpreter Fallback", "Frame Fallbacks: 2", "Interp Entries: 7", "Total Fallbacks: 5",
          "Interp Instr: frame 30 total 900", "Interp Cycles: frame 120 total 4000", "Top Hotspot: 03F:4B4E",
          "Hits 6 Instr 800 Cycles 3600", "Coverage Gap: D3 at 002:4123"},
         {}},
    };
    // Set before the loop, so that any case which registers the context gets a slot file named
    // after this id in place of "game".
    std::strcpy(ctx->save_id, "Quenvale__USA_");
    for (const Case& c : cases) {
        // Starting every case from the reset state keeps one case's flags out of the next. It also
        // drops the registered context, so only the cases that set it draw with it.
        reset_host_state();
        g_show_menu = true;
        c.set();
        std::string t = menu_frame();
        for (const std::string& s : c.shown) EXPECT_TRUE(has(t, s)) << c.why << ": " << s;
        for (const std::string& s : c.hidden) EXPECT_FALSE(has(t, s)) << c.why << ": " << s;
    }
    // Unregistered before it is destroyed, so the global never points at a freed context.
    g_registered_ctx = nullptr;
    gb_context_destroy(ctx);
}

TEST_F(MenuFrame, OverlayLines) {
    g_show_overlay = true;
    std::string t = menu_frame();
    EXPECT_TRUE(has(t, "FPS: "));
    EXPECT_TRUE(has(t, "Press ESC for Menu"));
    EXPECT_TRUE(has(t, "Use F1 or a shortcut binding for Overlay"));
    EXPECT_TRUE(has(t, "Viewport: 800 x 720 (Pixel Perfect)"));
    EXPECT_FALSE(has(t, "Render:")) << "no pacing counted yet: only the first four lines";
    EXPECT_FALSE(has(t, "Settings"));

    // The overlay shows averages over the counted frames: 10 / 4 = 2.5 ms for rendering and 60 / 4
    // = 15.0 ms for vsync.
    g_timing_frame_count = 4;
    g_timing_render_total = 10;
    g_timing_vsync_total = 60;
    g_last_timing.upload_ms = 0.25;
    g_smooth_lcd_transitions = false;
    // One step past 32 bits: the count must stop at 4294967295 in the text. Cutting off the high
    // bits would show 5.
    g_audio_ring.underruns = 0x1'0000'0005ull;
    GBConfig config = Quenvale__USA__default_config();
    config.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&config);
    ctx->interpreter_entries = 3;
    // The "total" of the interpreter line is this count, not the number of entries set above it.
    ctx->dispatch_fallbacks = 9;
    ctx->frame_fallbacks = 1;
    ctx->hotspots[0] = {1, 0x01, 0x4000, 12, 1, 1, 0};
    g_registered_ctx = ctx;
    t = menu_frame();
    EXPECT_TRUE(has(t, "Render: 2.5ms, VSync: 15.0ms"));
    EXPECT_TRUE(has(t, "Upload: 0.25 Compose:"));
    EXPECT_TRUE(has(t, "AudioBuf: 0/16384, Underruns:4294967295"));
    EXPECT_TRUE(has(t, "Smooth Slow Frames: Off"));
    EXPECT_TRUE(has(t, "Audio: ") && has(t, "Drop Rate:"));
    EXPECT_TRUE(has(t, "Interp: frame 1 total 9 entries 3"));
    EXPECT_TRUE(has(t, "Hotspot: 001:4000 (12 hits)"));
    // reset_host_state() leaves this flag alone, so the test switches it back on itself.
    g_smooth_lcd_transitions = true;

    g_show_menu = true; // the menu replaces the overlay
    t = menu_frame();
    EXPECT_FALSE(has(t, "Press ESC for Menu"));
    g_registered_ctx = nullptr;
    gb_context_destroy(ctx);
}

TEST_F(MenuFrame, BindingLabels) {
    // Key codes are SDL scancodes: 4 is A and 41 is Escape, while 300 has no name and falls back
    // to its number. An unknown kind reads as Unbound, and the unknown profile 7 uses the neutral
    // names of profile 0. Buttons outside the named range, negative ones included, get a general
    // label. The triggers, axes 4 and 5, read the same in both directions; other unnamed axes keep
    // only their sign.
    struct Case {
        GBInputBinding b;
        int profile;
        const char* label;
    } cases[] = {
        {{GB_BINDING_NONE, 0}, 0, "Unbound"},
        {{9, 4}, 0, "Unbound"},
        {{GB_BINDING_KEY, 4}, 0, "A"},
        {{GB_BINDING_KEY, 41}, 0, "Escape"},
        {{GB_BINDING_KEY, 300}, 0, "Scancode 300"},
        {{GB_BINDING_BUTTON, 0}, 0, "South / Bottom"},
        {{GB_BINDING_BUTTON, 0}, 1, "A (Bottom)"},
        {{GB_BINDING_BUTTON, 0}, 2, "Cross (Bottom)"},
        {{GB_BINDING_BUTTON, 0}, 3, "B (Bottom)"},
        {{GB_BINDING_BUTTON, 1}, 7, "East / Right"},
        {{GB_BINDING_BUTTON, 4}, 3, "-"},
        {{GB_BINDING_BUTTON, 5}, 2, "PS"},
        {{GB_BINDING_BUTTON, 10}, 1, "RB"},
        {{GB_BINDING_BUTTON, 14}, 2, "D-Pad Right"},
        {{GB_BINDING_BUTTON, 15}, 0, "Controller Button"},
        {{GB_BINDING_BUTTON, -3}, 0, "Controller Button"},
        {{GB_BINDING_AXIS_POSITIVE, 1}, 0, "Left Stick Down"},
        {{GB_BINDING_AXIS_NEGATIVE, 1}, 0, "Left Stick Up"},
        {{GB_BINDING_AXIS_NEGATIVE, 2}, 0, "Right Stick Left"},
        {{GB_BINDING_AXIS_POSITIVE, 4}, 0, "Left Trigger"},
        {{GB_BINDING_AXIS_NEGATIVE, 4}, 0, "Left Trigger"},
        {{GB_BINDING_AXIS_POSITIVE, 5}, 0, "Right Trigger"},
        {{GB_BINDING_AXIS_NEGATIVE, 5}, 0, "Right Trigger"},
        {{GB_BINDING_AXIS_POSITIVE, 6}, 0, "Axis +"},
        {{GB_BINDING_AXIS_NEGATIVE, 99}, 0, "Axis -"},
    };
    for (const Case& c : cases) {
        // The profile is global state and not an argument, so it has to be set before each label
        // is asked for.
        g_controller_label_profile = c.profile;
        EXPECT_EQ(binding_display_label(c.b), c.label) << c.b.kind << ":" << c.b.code << " profile " << c.profile;
    }
}

TEST_F(MenuFrame, BindingEditorLayoutAndCapture) {
    // The caller sets the window size first, since ImGui applies it to the next Begin(). That
    // happens inside the drawn function because frame() runs it in two frames.
    auto table = [] {
        ImGui::Begin("T", nullptr, ImGuiWindowFlags_NoSavedSettings);
        render_binding_editor("Keyboard Gameplay", GB_CAPTURE_KEYBOARD, g_keyboard_bindings, GB_ACTION_A,
                              GB_ACTION_SELECT);
        ImGui::End();
    };
    // Wide: the name and both slots on one line.
    std::string wide = frame([&] {
        ImGui::SetNextWindowSize(ImVec2(1000, 600));
        table();
    });
    // Z and J are the default keys of the two slots.
    EXPECT_EQ(line_with(wide, "Game Boy A"), "Game Boy A [ Z ] [ Clear ] [ J ] [ Clear ]");
    EXPECT_FALSE(has(wide, "Select")) << "the range's end is excluded";
    // Narrow: each slot on a line of its own below the name.
    std::string narrow = frame([&] {
        ImGui::SetNextWindowSize(ImVec2(500, 600));
        table();
    });
    EXPECT_EQ(line_with(narrow, "Game Boy A"), "Game Boy A");
    EXPECT_EQ(line_with(narrow, "Z"), "[ Z ] [ Clear ]");
    EXPECT_EQ(line_with(narrow, "J"), "[ J ] [ Clear ]");

    // The prompt replaces a label only where device, action and slot all match the capture, so the
    // second slot still shows K.
    g_binding_capture_active = true;
    g_binding_capture_device = GB_CAPTURE_KEYBOARD;
    g_binding_capture_action = GB_ACTION_B;
    g_binding_capture_slot = 0;
    std::string first = frame([&] {
        ImGui::SetNextWindowSize(ImVec2(1000, 600));
        table();
    });
    EXPECT_EQ(line_with(first, "Game Boy B"), "Game Boy B [ Press Input... ] [ Clear ] [ K ] [ Clear ]");
    // Moving the capture to the other slot gives the first one its own label, X, back.
    g_binding_capture_slot = 1;
    std::string second = frame([&] {
        ImGui::SetNextWindowSize(ImVec2(1000, 600));
        table();
    });
    EXPECT_EQ(line_with(second, "Game Boy B"), "Game Boy B [ X ] [ Clear ] [ Press Input... ] [ Clear ]");
    g_binding_capture_device = GB_CAPTURE_CONTROLLER; // another device's table shows its bindings
    std::string other = frame([&] {
        ImGui::SetNextWindowSize(ImVec2(1000, 600));
        table();
    });
    // With the capture on the controller, neither slot of the keyboard table may show the prompt,
    // although action and slot still match.
    EXPECT_EQ(line_with(other, "Game Boy B"), "Game Boy B [ X ] [ Clear ] [ K ] [ Clear ]");
}

TEST_F(MenuFrame, GamePanelDrawList) {
    // 800x720 is exactly five times the panel's 160x144, so panel coordinates turn into pixels by
    // a factor of 5.
    display(800, 720);
    // Collects the vertex positions that one frame adds to the foreground list. They are copied
    // before the frame ends, because ImGui empties and refills that list with each new frame.
    auto vertices = [&] {
        std::vector<ImVec2> v;
        ImGui::NewFrame();
        render_port_frame();
        ImDrawList* list = ImGui::GetForegroundDrawList();
        for (const ImDrawVert& vert : list->VtxBuffer) v.push_back(vert.pos);
        ImGui::Render();
        return v;
    };
    GBPortFrame& f = g_port_frame;
    f.state = GB_PORT_FRAME_READY;
    f.width = 160;
    f.height = 144;
    f.command_count = 1;
    // A rectangle at (10, 10), 20 wide and 5 high. On this display it must cover x from 50 to 150
    // and y from 50 to 75.
    f.commands[0] = GBPortDrawCommand{0, 10, 10, 20, 5, 0xFF000080, ""};
    EXPECT_TRUE(vertices().empty()) << "not valid yet";
    g_port_frame_valid = true;
    std::vector<ImVec2> v = vertices();
    ASSERT_FALSE(v.empty());
    // The box starts inside out, so the first vertex sets all four edges.
    float x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (ImVec2 p : v) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The tolerance allows for a half-pixel shift at the edges.
    EXPECT_NEAR(x0, 50, 0.6);
    EXPECT_NEAR(y0, 50, 0.6);
    EXPECT_NEAR(x1, 150, 0.6);
    EXPECT_NEAR(y1, 75, 0.6);
    ImGui::NewFrame();
    render_port_frame();
    ImU32 colour = ImGui::GetForegroundDrawList()->VtxBuffer[0].col;
    ImGui::Render();
    // Commands store colour as RRGGBBAA, so 0xFF000080 is half-transparent red. IM_COL32 puts the
    // same four values into ImGui's own byte order.
    EXPECT_EQ(colour, IM_COL32(0xFF, 0x00, 0x00, 0x80));

    // Only the ready state draws: the frame is still marked valid and its command is unchanged.
    f.state = 2;
    EXPECT_TRUE(vertices().empty()) << "state 2";
    f.state = GB_PORT_FRAME_READY;
    f.width = 0;
    EXPECT_TRUE(vertices().empty()) << "width 0";
    // Put back, or the empty size would also blank the checks that follow.
    f.width = 160;

    // 300 commands: only the first 128 exist; a text is never read past its
    // 128 bytes; unknown kinds draw nothing.
    f.command_count = 300;
    // Fills every command the array holds, since the count of 300 goes beyond it.
    for (int i = 0; i < GB_PORT_MAX_COMMANDS; i++) f.commands[i] = GBPortDrawCommand{0, i, 0, 1, 1, 0xFFFFFFFF, ""};
    size_t rects = vertices().size();
    f.commands[5].kind = 7;
    // rects / 128 is the vertex count of one rectangle, so exactly one of the 128 must disappear.
    // Dividing avoids a fixed idea of how many vertices ImGui spends on each.
    EXPECT_EQ(vertices().size(), rects - rects / 128);
    display(2000, 720); // room for every glyph
    f.command_count = 1;
    f.commands[0].kind = 1;
    // The text fills its array with no terminator. Reading on past the end would add glyphs, and
    // so more than 512 vertices.
    std::memset(f.commands[0].text, 'W', sizeof f.commands[0].text);
    EXPECT_EQ(vertices().size(), 128u * 4) << "128 glyphs, four corners each";
}

TEST_F(MenuFrame, UiScale) {
    struct Case {
        float w, h, scale;
    } cases[] = {{800, 720, 1.0f}, {160, 144, 0.95f}, {1920, 1080, 1.25f}, {1280, 1000, 1000 / 720.0f},
                 {0, 0, 1.0f},     {800, -5, 1.0f}};
    // The smaller of width / 800 and height / 720 decides, held between 0.95 and 1.25. 1280x1000
    // gives 1.6 and about 1.39, so the cap applies; 160x144 gives 0.2 and is raised to 0.95. A
    // size of zero or less counts as 1.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(menu_ui_scale(c.w, c.h), std::min(c.scale, 1.25f)) << c.w << "x" << c.h;
}

TEST_F(MenuFrame, MenuActions) {
    // Delete on an empty slot, then on a present one.
    g_savestate_slot = 2;
    // Slot index 2 is slot 3 in the messages and game.state3 on disk. With no context registered
    // the deletion is refused before any file matters.
    menu_delete_savestate_slot(2);
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: No active game context");
    GBConfig config = Quenvale__USA__default_config();
    config.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&config);
    g_registered_ctx = ctx;
    menu_delete_savestate_slot(2);
    EXPECT_EQ(g_savestate_status, "Delete slot 3 failed: Slot file does not exist");
    g_show_menu = true;
    EXPECT_TRUE(has(menu_frame(), "Slot Status: Empty"));
    const fs::path slot = saves.path / "game.state3";
    { std::ofstream(slot) << "x"; }
    EXPECT_TRUE(has(menu_frame(), "Slot Status: Present"));
    menu_delete_savestate_slot(2);
    EXPECT_EQ(g_savestate_status, "Delete slot 3 succeeded: " + slot.string());
    EXPECT_FALSE(fs::exists(slot));
    g_registered_ctx = nullptr;
    gb_context_destroy(ctx);

    // Display and speed settings are never saved.
    const fs::path prefs = saves.path / "runtime_prefs.ini";
    // Each setting is first moved off the value it must return to, or the checks after the reset
    // would prove nothing.
    g_scale = 2;
    g_palette_idx = 2;
    g_speed_percent = 40;
    g_vsync = true;
    g_render_scaling_mode = 3;
    g_show_overlay = true;
    menu_reset_display();
    EXPECT_EQ(g_scale, 5);
    EXPECT_EQ(g_palette_idx, 0);
    EXPECT_EQ(g_speed_percent, 100);
    EXPECT_FALSE(g_vsync);
    EXPECT_EQ(g_render_scaling_mode, 0);
    EXPECT_FALSE(g_show_overlay);
    EXPECT_EQ(g_game_viewport.w, 800) << "no window: 5x";
    // This has to come before the latency part, which does write the file.
    EXPECT_FALSE(fs::exists(prefs));

    // The latency slider derives the thresholds and saves at once.
    struct Latency {
        // 20 ms at 44100 Hz is 882 samples, raised to the device buffer of 2048. 250 ms at 48000
        // Hz is 12000 samples, held at 8192. A rate of 0 counts as 44100 Hz, so 80 ms gives 3528.
        // The low mark is half the start threshold each time.
        int ms;
        uint32_t rate, buffer, start, low;
    } cases[] = {{20, 44100, 2048, 2048, 1024}, {250, 48000, 1024, 8192, 4096}, {80, 0, 0, 3528, 1764}};
    for (const Latency& c : cases) {
        g_audio_device_sample_rate = c.rate;
        g_audio_device_buffer_samples = c.buffer;
        menu_set_audio_latency(c.ms);
        EXPECT_EQ(g_audio_start_threshold, c.start) << c.ms;
        EXPECT_EQ(g_audio_low_watermark, c.low) << c.ms;
    }
    // reset_host_state() does not cover these two, so the values of the last case are cleared
    // here.
    g_audio_device_sample_rate = 44100;
    g_audio_device_buffer_samples = 0;
    // Every call saved, so the file holds the latency of the last case.
    EXPECT_TRUE(has(menu_test::read_file(prefs), "audio.latency_ms=80\n"));
}

} // namespace
