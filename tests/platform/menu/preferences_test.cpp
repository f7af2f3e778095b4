/*
 * Checks how runtime preferences travel between the global settings and an ini file. A fixture
 * points the preferences path at a temporary file; the tests write text or change globals, call
 * load or save, and compare the globals or the file text. The audio, slot and binding globals are
 * shared by the whole process, and a load puts them back to defaults before it applies the file's
 * lines, so a test starts with a load rather than relying on the test before it. The binding
 * formatter and the message for a file that cannot be written are checked on their own.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "menu_test_util.h"
#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/preferences.h"
#include "platform/savestate_slots.h"

namespace fs = std::filesystem;

namespace {

// dir is declared before path because members are initialised in that order and path is built from
// dir. The destructor body runs before the members are destroyed, so the override is changed while
// dir still exists.
struct PrefsFile {
    menu_test::TempDir dir;
    fs::path path = dir.path / "runtime_prefs.ini";
    PrefsFile() { set_runtime_preferences_path_override(path.string()); }
    ~PrefsFile() { set_runtime_preferences_path_override(""); }
    // The stream is a temporary, so it is flushed and closed by the end of the statement and a
    // load right after it sees the whole text. Opening truncates, so the text of one case does not
    // mix with the next. Binary mode keeps \r\n as given on platforms that translate line ends.
    void write(const std::string& text) const { std::ofstream(path, std::ios::binary) << text; }
    std::string read() const { return menu_test::read_file(path); }
};

GBInputBinding kb(GBInputAction a, int s) { return g_keyboard_bindings[a][s]; }
GBInputBinding ct(GBInputAction a, int s) { return g_controller_bindings[a][s]; }
// The code is compared even for GB_BINDING_NONE, so a cleared slot must also have its code set to
// 0.
bool same(GBInputBinding b, uint32_t kind, int code) { return b.kind == kind && b.code == code; }

TEST(Preferences, DefaultsWriteTheGoldenFile) {
    PrefsFile prefs;
    load_runtime_preferences(); // no file yet: defaults, silently
    // Loading must not create the file; that is left to the save below.
    EXPECT_FALSE(fs::exists(prefs.path));
    save_runtime_preferences();
    std::string written = prefs.read();
    EXPECT_EQ(written, menu_test::read_file(fs::path(QUENVALE_MENU_TEST_DIR) / "golden/runtime_prefs_default.ini"));
    // The count is checked apart from the golden text, so replacing the golden file after a line
    // was added or lost still fails here.
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 78);
}

// The cases share one set of globals and work only because a load starts from defaults: the case
// that ends at volume 200 is followed by one that expects 100 again. An ignored line therefore
// shows up as a default still in place, such as keys 29 and 13 for A or a latency of 80.
TEST(Preferences, EdgeLines) {
    struct Case {
        const char* why;
        std::string file;
        // Called after the load, so it sees the globals as that file left them.
        std::function<bool()> holds;
    };
    // With the 18 characters of "audio.device_name=" this makes a line of 318. The reader takes
    // 255 characters at a time: the first piece keeps 255 - 18 = 237 of the x's, the other 63 form
    // a piece without '=' that is skipped, and the slot line after it still counts.
    const std::string long_name(300, 'x');
    // A key code is reduced modulo 65536 before its range check: 65566 becomes 30 and is taken,
    // while 512 stays 512 and is refused. A refused value keeps the default, but "none", or an
    // axis without a direction, empties the slot. The toggle_menu cases depend on the whole file:
    // button:8 in slot 1 is dropped unless a toggle_port_ui line was accepted, and key:4 on a
    // controller line is not accepted.
    const Case cases[] = {
        {"only 0 disables audio", "audio.enabled=false\n", [] { return g_audio_output_enabled; }},
        {"an empty value enables audio", "audio.enabled=\n", [] { return g_audio_output_enabled; }},
        {"0 disables audio", "audio.enabled=0\n", [] { return !g_audio_output_enabled; }},
        {"volume capped", "audio.volume_percent=500\n", [] { return g_audio_volume_percent == 200; }},
        {"negative volume ignored", "audio.volume_percent=-1\n", [] { return g_audio_volume_percent == 100; }},
        {"volume read as the C library does", "audio.volume_percent= 42abc\n",
         [] { return g_audio_volume_percent == 42; }},
        {"latency 0 ignored", "audio.latency_ms=0\n", [] { return g_audio_latency_ms == 80; }},
        {"latency raised to the menu's floor", "audio.latency_ms=5\n", [] { return g_audio_latency_ms == 20; }},
        {"latency held to the menu's ceiling", "audio.latency_ms=99999999999999999999\n",
         [] { return g_audio_latency_ms == 250; }},
        {"latency in range", "audio.latency_ms=120\n", [] { return g_audio_latency_ms == 120; }},
        {"slot 10 ignored", "savestate.slot=10\n", [] { return g_savestate_slot == 0; }},
        {"slot 9 is the tenth", "savestate.slot=9\n", [] { return g_savestate_slot == 9; }},
        {"key binding", "keyboard.a.1=key:30\n", [] { return same(kb(GB_ACTION_A, 1), GB_BINDING_KEY, 30); }},
        {"a button on a keyboard line", "keyboard.a.1=button:1\n",
         [] { return same(kb(GB_ACTION_A, 1), GB_BINDING_KEY, 13); }},
        {"slot 2", "keyboard.a.2=key:30\n",
         [] { return same(kb(GB_ACTION_A, 0), GB_BINDING_KEY, 29) && same(kb(GB_ACTION_A, 1), GB_BINDING_KEY, 13); }},
        {"slot 01 is slot 1", "keyboard.a.01=key:30\n", [] { return same(kb(GB_ACTION_A, 1), GB_BINDING_KEY, 30); }},
        {"no slot", "keyboard.a.=key:30\nkeyboard.a=key:30\n",
         [] { return same(kb(GB_ACTION_A, 0), GB_BINDING_KEY, 29) && same(kb(GB_ACTION_A, 1), GB_BINDING_KEY, 13); }},
        {"names are case-sensitive", "keyboard.A.0=key:30\n",
         [] { return same(kb(GB_ACTION_A, 0), GB_BINDING_KEY, 29); }},
        {"key codes modulo 65536", "keyboard.a.0=key:65566\n",
         [] { return same(kb(GB_ACTION_A, 0), GB_BINDING_KEY, 30); }},
        {"key 512 ignored", "keyboard.a.0=key:512\n", [] { return same(kb(GB_ACTION_A, 0), GB_BINDING_KEY, 29); }},
        {"none clears", "keyboard.start.0=none\n", [] { return same(kb(GB_ACTION_START, 0), GB_BINDING_NONE, 0); }},
        {"axis negative", "controller.up.1=axis:1:-\n",
         [] { return same(ct(GB_ACTION_UP, 1), GB_BINDING_AXIS_NEGATIVE, 1); }},
        {"any direction but + is negative", "controller.right.1=axis:2:x\n",
         [] { return same(ct(GB_ACTION_RIGHT, 1), GB_BINDING_AXIS_NEGATIVE, 2); }},
        {"axis positive", "controller.up.1=axis:3:+\n",
         [] { return same(ct(GB_ACTION_UP, 1), GB_BINDING_AXIS_POSITIVE, 3); }},
        {"axis without direction clears", "controller.up.1=axis:1\n",
         [] { return same(ct(GB_ACTION_UP, 1), GB_BINDING_NONE, 0); }},
        {"axis 6 ignored", "controller.up.1=axis:6:+\n",
         [] { return same(ct(GB_ACTION_UP, 1), GB_BINDING_AXIS_NEGATIVE, 1); }},
        {"button 20 taken, 21 ignored", "controller.a.0=button:20\ncontroller.b.0=button:21\n",
         [] { return same(ct(GB_ACTION_A, 0), GB_BINDING_BUTTON, 20) && same(ct(GB_ACTION_B, 0), GB_BINDING_BUTTON, 0); }},
        {"a key on a controller line", "controller.a.0=key:5\n",
         [] { return same(ct(GB_ACTION_A, 0), GB_BINDING_BUTTON, 1); }},
        {"comment with '='", "  # audio.muted=1\n", [] { return !g_audio_muted; }},
        {"blanks around key and value", " \t audio.muted =  1 \r\n", [] { return g_audio_muted.load(); }},
        {"device name trimmed", "audio.device_name =  USB Speakers  \n",
         [] { return g_audio_target_device_name == "USB Speakers"; }},
        {"a long line is read as several", "audio.device_name=" + long_name + "\nsavestate.slot=4\n",
         [] { return g_audio_target_device_name == std::string(255 - 18, 'x') && g_savestate_slot == 4; }},
        {"old menu binding on the right stick click is dropped", "controller.toggle_menu.1=button:8\n",
         [] { return same(ct(GB_ACTION_TOGGLE_MENU, 1), GB_BINDING_NONE, 0); }},
        {"kept once the panel has a line of its own",
         "controller.toggle_menu.1=button:8\ncontroller.toggle_port_ui.0=none\n",
         [] { return same(ct(GB_ACTION_TOGGLE_MENU, 1), GB_BINDING_BUTTON, 8); }},
        {"an ignored panel line does not count",
         "controller.toggle_menu.1=button:8\ncontroller.toggle_port_ui.0=key:4\n",
         [] { return same(ct(GB_ACTION_TOGGLE_MENU, 1), GB_BINDING_NONE, 0); }},
        {"no '=' and empty keys skipped", "audio.muted\n=1\nsavestate.slot=3\n", [] { return g_savestate_slot == 3; }},
    };
    PrefsFile prefs;
    for (const Case& c : cases) {
        prefs.write(c.file);
        load_runtime_preferences();
        EXPECT_TRUE(c.holds()) << c.why;
    }
}

TEST(Preferences, ReadingStopsAtTheLineBound) {
    PrefsFile prefs;
    std::string text;
    // The file has GB_PREFS_MAX_LINES + 2 lines, so slot 5 lies past the bound while slot 2 is on
    // the first line. Ending at 2 rather than at the default 0 shows that lines read before the
    // bound keep their effect.
    for (int i = 0; i < GB_PREFS_MAX_LINES; i++) text += "# filler\n";
    prefs.write("savestate.slot=2\n" + text + "savestate.slot=5\n");
    load_runtime_preferences();
    EXPECT_EQ(g_savestate_slot, 2);
}

TEST(Preferences, SaveAndLoadRoundTrip) {
    PrefsFile prefs;
    // audio.muted is not set again below, so it shows that a loaded value survives a save. The
    // unknown key shows that the file is rebuilt from the globals rather than edited in place.
    prefs.write("unknown.key=1\naudio.muted=1\n");
    load_runtime_preferences();
    g_audio_output_enabled = false;
    g_audio_latency_ms = 140;
    g_audio_volume_percent = 175;
    g_audio_target_device_name = "Headphones (USB)";
    g_savestate_slot = 7;
    // An empty slot has to be written out as "none": without a line for it, the next load would
    // leave whatever the default is.
    g_keyboard_bindings[GB_ACTION_B][1] = {GB_BINDING_NONE, 0};
    g_controller_bindings[GB_ACTION_SELECT][1] = {GB_BINDING_AXIS_NEGATIVE, 4};
    g_controller_bindings[GB_ACTION_START][1] = {GB_BINDING_BUTTON, 15};
    save_runtime_preferences();
    std::string first = prefs.read();
    EXPECT_EQ(first.find("unknown.key"), std::string::npos) << "keys the host does not know are dropped";

    // The load resets the globals first, so the values checked below come from the file and not
    // from the assignments above.
    load_runtime_preferences();
    EXPECT_FALSE(g_audio_output_enabled);
    EXPECT_TRUE(g_audio_muted);
    EXPECT_EQ(g_audio_latency_ms, 140u);
    EXPECT_EQ(g_audio_volume_percent, 175);
    EXPECT_EQ(g_audio_target_device_name, "Headphones (USB)");
    EXPECT_EQ(g_savestate_slot, 7);
    EXPECT_TRUE(same(kb(GB_ACTION_B, 1), GB_BINDING_NONE, 0));
    EXPECT_TRUE(same(ct(GB_ACTION_SELECT, 1), GB_BINDING_AXIS_NEGATIVE, 4));
    EXPECT_TRUE(same(ct(GB_ACTION_START, 1), GB_BINDING_BUTTON, 15));
    // Saving what was just loaded must give the same bytes, which catches a value that shifts a
    // little on each trip.
    save_runtime_preferences();
    EXPECT_EQ(prefs.read(), first);
}

TEST(Preferences, AssigningABindingRewritesTheFile) {
    PrefsFile prefs;
    load_runtime_preferences();
    // No save call follows: assign_binding_slot writes the file itself, so the text can be read
    // straight back.
    assign_binding_slot(GB_CAPTURE_KEYBOARD, GB_ACTION_A, 0, GBInputBinding{GB_BINDING_NONE, 0}); // "Clear"
    // The newlines on both sides force a match of the whole line, so a longer key or value does
    // not pass.
    EXPECT_NE(prefs.read().find("\nkeyboard.a.0=none\n"), std::string::npos);
    assign_binding_slot(GB_CAPTURE_CONTROLLER, GB_ACTION_B, 1, GBInputBinding{GB_BINDING_AXIS_POSITIVE, 2});
    EXPECT_NE(prefs.read().find("\ncontroller.b.1=axis:2:+\n"), std::string::npos);
}

// A code is printed as it stands, even -1. GB_BINDING_NONE drops its code, and an unknown kind
// such as 7 is written as "none", which a load takes as an empty slot.
TEST(Preferences, BindingValues) {
    struct Case {
        GBInputBinding b;
        const char* text;
    } cases[] = {
        {{GB_BINDING_KEY, 41}, "key:41"},         {{GB_BINDING_BUTTON, 3}, "button:3"},
        {{GB_BINDING_AXIS_POSITIVE, 5}, "axis:5:+"}, {{GB_BINDING_AXIS_NEGATIVE, 0}, "axis:0:-"},
        {{GB_BINDING_NONE, 9}, "none"},           {{7, 1}, "none"},
        {{GB_BINDING_KEY, -1}, "key:-1"},
    };
    for (const Case& c : cases) {
        char out[64];
        binding_to_config_value(c.b, out);
        EXPECT_STREQ(out, c.text);
    }
}

// The parent directory does not exist, and saving is not expected to create it. All of stderr is
// compared, so an extra message fails the test just as a missing one does.
TEST(Preferences, UnwritableFileIsReported) {
    set_runtime_preferences_path_override("/nonexistent-dir/runtime_prefs.ini");
    testing::internal::CaptureStderr();
    save_runtime_preferences();
    std::string err = testing::internal::GetCapturedStderr();
    set_runtime_preferences_path_override("");
    EXPECT_EQ(err, "[SDL] Failed to save runtime prefs to /nonexistent-dir/runtime_prefs.ini\n");
}

} // namespace
