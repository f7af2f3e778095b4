/*
 * Feeds made-up SDL key, button and axis events to handle_runtime_event and checks what reaches
 * the emulated joypad, the shortcuts and the binding capture. An event first marks a binding slot
 * as pressed; the slots of an action combine into the live joypad masks, which are then merged
 * with the script masks into the effective ones. Masks are active low, so 0xFF means nothing is
 * held. All of this lives in globals, which the fixture resets before each test, while the plain
 * TEST cases check functions that work from their arguments or set the defaults themselves.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"
#include "platform/presentation.h"
#include "platform/savestate_slots.h"
#include "runtime/bus.h"
#include "runtime/gb_context.h"

namespace {

// SDL scancodes, which name key positions rather than characters.
constexpr int kZ = 29, kJ = 13, kRight = 79, kReturn = 40, kEscape = 41, kTab = 43, kF6 = 63, kF7 = 64;

class Input : public ::testing::Test {
protected:
    void SetUp() override {
        set_default_input_bindings();
        cancel_binding_capture();
        g_script_joypad_dpad = g_script_joypad_buttons = 0xFF;
        update_effective_joypad_state();
        g_speed_percent = 100;
        g_max_speed_mode = false;
        g_show_menu = false;
        g_savestate_slot = 0;
        ctx = gb_context_create(nullptr);
        ASSERT_NE(ctx, nullptr);
        // The interrupt request register with no request pending: its top three bits read as 1 and
        // the five request bits are 0. Together with halted set, this lets a test see both effects
        // of a press.
        ctx->io[0x0F] = 0xE0;
        ctx->halted = 1;
    }
    void TearDown() override { gb_context_destroy(ctx); }

    // Sends one key event the way the main loop would. With repeat set it stands for the system's
    // auto-repeat, which SDL reports as further key-down events.
    void key(int scancode, bool down, bool repeat = false, uint16_t mod = 0) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.type = e.type;
        e.key.repeat = repeat;
        e.key.keysym.scancode = SDL_Scancode(scancode);
        e.key.keysym.mod = mod;
        EXPECT_TRUE(handle_runtime_event(e, ctx));
    }
    void button(int b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.type = e.type;
        e.cbutton.button = uint8_t(b);
        EXPECT_TRUE(handle_runtime_event(e, ctx));
    }
    void axis(int a, int16_t value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.type = e.type;
        e.caxis.axis = uint8_t(a);
        e.caxis.value = value;
        EXPECT_TRUE(handle_runtime_event(e, ctx));
    }
    // Bit 4 of the request register is the joypad interrupt.
    bool joypad_irq() const { return ctx->io[0x0F] & 0x10; }

    GBContext* ctx = nullptr;
};

// The select bits of the joypad register are active low: a 0 in bit 4 selects the d-pad and a 0 in
// bit 5 the buttons. So 0x10 selects the buttons, 0x20 the d-pad, 0x00 both and 0x30 neither. A
// press is a mask bit going from 1 to 0, as in 0xFF to 0xFE, and it counts only in a selected
// group.
TEST(JoypadInterrupt, OnlyNewPressesOfTheSelectedGroup) {
    struct Case {
        uint8_t old_dpad, new_dpad, old_buttons, new_buttons, p1;
        bool raises;
        const char* why;
    } cases[] = {
        {0xFF, 0xFF, 0xFF, 0xFE, 0x10, true, "A with buttons selected"},
        {0xFF, 0xFF, 0xFF, 0xFE, 0x20, false, "A with only the d-pad selected"},
        {0xFF, 0xFE, 0xFF, 0xFF, 0x20, true, "Right with the d-pad selected"},
        {0xFF, 0xFE, 0xFF, 0xFF, 0x10, false, "Right with only buttons selected"},
        {0xFF, 0xF7, 0xFF, 0xF7, 0x00, true, "both groups selected"},
        {0xFF, 0xFE, 0xFF, 0xFE, 0x30, false, "no group selected"},
        {0xFE, 0xFF, 0xFF, 0xFF, 0x00, false, "a release never raises it"},
        {0xFE, 0xFE, 0xFE, 0xFE, 0x00, false, "held, not newly pressed"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gb_joypad_press_raises_interrupt(c.old_dpad, c.new_dpad, c.old_buttons, c.new_buttons, c.p1),
                  c.raises)
            << c.why;
}

TEST_F(Input, KeyPressRaisesTheInterruptAndEndsHalt) {
    ctx->io[0x00] = 0x10;
    key(kZ, true);
    EXPECT_EQ(g_joypad_buttons, 0xFE);
    EXPECT_TRUE(joypad_irq());
    EXPECT_EQ(ctx->halted, 0);

    // The request is withdrawn by hand, otherwise the bit left by the first press would hide
    // whether the repeat raised a new one.
    ctx->io[0x0F] = 0xE0;
    key(kZ, true, true); // auto-repeat
    EXPECT_FALSE(joypad_irq()) << "only the first key down counts";
    key(kZ, false);

    ctx->io[0x00] = 0x20;
    key(kZ, true);
    EXPECT_FALSE(joypad_irq()) << "buttons not selected";
    key(kRight, true);
    EXPECT_TRUE(joypad_irq());
    EXPECT_EQ(g_joypad_dpad, 0xFE);
}

// Z and J are the two default keys of Game Boy A. Each slot keeps its own pressed flag, so letting
// go of one key must not release the action while the other is down.
TEST_F(Input, TwoKeysOnOneActionStayPressedUntilBothAreUp) {
    key(kZ, true);
    key(kJ, true);
    key(kZ, false);
    EXPECT_TRUE(input_action_pressed(GB_ACTION_A));
    EXPECT_EQ(g_joypad_buttons, 0xFE);
    key(kJ, false);
    EXPECT_EQ(g_joypad_buttons, 0xFF);
}

TEST_F(Input, ScriptMasksAndWithTheLiveJoypad) {
    g_script_joypad_dpad = 0xFB; // script holds Up
    key(kRight, true);
    EXPECT_EQ(g_manual_joypad_dpad, 0xFE);
    // 0xFB & 0xFE = 0xFA: a bit that is 0 in either mask counts as pressed. The manual mask above
    // stays free of the script's Up.
    EXPECT_EQ(g_joypad_dpad, 0xFA);
}

// The pad cannot press opposite directions; keys can. The joypad register
// reports the later press of Left and Right, and of Up and Down, while both
// are held, and the other again once the later one is let go.
TEST_F(Input, OppositeDirectionsReadAsTheLaterPress) {
    constexpr int kLeft = 80, kDown = 81, kUp = 82;
    ctx->io[0x00] = 0x20; // the d-pad selected
    // Reads the register as a game does. In the low four bits a 0 means pressed: bit 0 is Right,
    // bit 1 Left, bit 2 Up and bit 3 Down, so 0x0D is Left alone.
    auto dpad = [&] { return uint8_t(gb_read8(ctx, 0xFF00) & 0x0F); };
    key(kLeft, true);
    EXPECT_EQ(dpad(), 0x0D);
    key(kRight, true);
    EXPECT_EQ(dpad(), 0x0E) << "Right pressed last";
    key(kUp, true);
    key(kDown, true);
    // 0x06 is binary 0110, with bits 0 and 3 low: Right beat Left and Down beat Up, each pair
    // being settled by itself.
    EXPECT_EQ(dpad(), 0x06) << "Right and Down";
    key(kUp, false);
    key(kUp, true);
    EXPECT_EQ(dpad(), 0x0A) << "Up pressed again, last";
    key(kRight, false);
    EXPECT_EQ(dpad(), 0x09) << "Left held all along comes back";
    key(kLeft, false);
    key(kUp, false);
    // Down was never let go, so it shows again once Up is released, giving binary 0111.
    EXPECT_EQ(dpad(), 0x07);
    key(kDown, false);
    EXPECT_EQ(dpad(), 0x0F);

    // A script holding Left while Right is held: the script's press is the later.
    key(kRight, true);
    g_script_joypad_dpad = 0xFD;
    // The script mask was written directly, so the effective state has to be worked out again
    // before the register shows it.
    update_effective_joypad_state();
    EXPECT_EQ(dpad(), 0x0D);
    g_script_joypad_dpad = 0xFF;
    update_effective_joypad_state();
    key(kRight, false);
}

// Calls the rule without any events. It needs the previous held mask to tell which direction is
// new, and the previously reported mask to keep its choice while both stay held. With 0xF0 after
// 0xFD, Right is new against a held Left and wins, while Up and Down are both new, so Up wins:
// 0xFA.
TEST(OppositeDirections, PairsResolvedAlone) {
    struct Case {
        uint8_t dpad, held_before, reported_before, reported;
    } cases[] = {
        {0xFC, 0xFF, 0xFF, 0xFE}, // both in one update: Right
        {0xF3, 0xFF, 0xFF, 0xFB}, // Up
        {0xF0, 0xFD, 0xFD, 0xFA}, // Left held, Right new; Up and Down new: Up
        {0xFC, 0xFC, 0xFD, 0xFD}, // both held before: the one reported stays
        {0xFA, 0xFF, 0xFF, 0xFA}, // Right and Up: no pair
    };
    for (const Case& c : cases)
        EXPECT_EQ(gb_resolve_opposite_directions(c.dpad, c.held_before, c.reported_before), c.reported)
            << std::hex << int(c.dpad) << " " << int(c.held_before) << " " << int(c.reported_before);
}

TEST_F(Input, FixedKeysNeverReachBindings) {
    key(kReturn, true, false, KMOD_LALT);
    EXPECT_FALSE(input_action_pressed(GB_ACTION_START)) << "Alt+Return is fullscreen, not Start";
    key(kReturn, false, false, KMOD_LALT);
    key(kReturn, true);
    EXPECT_TRUE(input_action_pressed(GB_ACTION_START));
    key(kReturn, false);

    // Binds Escape to an action on purpose, to show that the fixed key is handled before the
    // bindings are looked up.
    assign_binding_slot(GB_CAPTURE_KEYBOARD, GB_ACTION_A, 1, GBInputBinding{GB_BINDING_KEY, kEscape});
    key(kEscape, true);
    EXPECT_FALSE(input_action_pressed(GB_ACTION_A));
    EXPECT_TRUE(g_show_menu) << "Escape toggles the menu";
    key(kEscape, false);
    // If this repeat were handled it would toggle the menu shut again, and the check below would
    // fail.
    key(kEscape, true, true);
    EXPECT_TRUE(g_show_menu) << "repeats are ignored";

    button(5, true); // Guide
    EXPECT_FALSE(g_show_menu);
    button(5, false);
    EXPECT_FALSE(g_show_menu);
}

TEST_F(Input, FastForwardAndMaxSpeed) {
    // Holding fast-forward gives 250 percent or the chosen speed, whichever is higher, so 300
    // stays 300. Max speed gives 500 whatever the setting.
    struct Case {
        int speed;
        int held, max;
    } cases[] = {{100, 250, 500}, {300, 300, 500}, {50, 250, 500}};
    for (const Case& c : cases) {
        g_speed_percent = c.speed;
        key(kTab, true);
        EXPECT_EQ(gb_current_effective_speed(), c.held) << c.speed;
        key(kTab, false);
        EXPECT_EQ(gb_current_effective_speed(), c.speed);
        key(53, true);
        key(53, false);
        EXPECT_EQ(gb_current_effective_speed(), c.max);
        // A second press switches max speed off again, so the next row starts from its own speed.
        key(53, true);
        key(53, false);
    }
    // The right trigger holds fast-forward through its axis binding.
    g_speed_percent = 100;
    axis(5, 15999);
    EXPECT_EQ(gb_current_effective_speed(), 100);
    axis(5, 16000);
    EXPECT_EQ(gb_current_effective_speed(), 250);
    axis(5, 0);
    EXPECT_EQ(gb_current_effective_speed(), 100);
}

// Slots are stored as 0 to 9 but shown as 1 to 10. Going back from slot 0 lands on 9, shown as 10,
// and going forward from 9 lands on 0.
TEST_F(Input, StateSlotShortcutsWrap) {
    key(kF6, true);
    EXPECT_EQ(g_savestate_slot, 9);
    EXPECT_EQ(g_savestate_status, "Selected slot 10");
    key(kF6, false);
    key(kF7, true);
    key(kF7, false);
    EXPECT_EQ(g_savestate_slot, 0);
    EXPECT_EQ(g_savestate_status, "Selected slot 1");
}

// The threshold is 16000 in either direction and includes the value itself; 15999 is still at
// rest. The extremes of int16_t are tried too, as -32768 has no positive counterpart in that type.
TEST_F(Input, AxisBindingsPressAtTheThreshold) {
    struct Case {
        int axis;
        int16_t value;
        GBInputAction action;
        bool pressed;
    } cases[] = {
        {0, 15999, GB_ACTION_RIGHT, false}, {0, 16000, GB_ACTION_RIGHT, true}, {0, -16000, GB_ACTION_LEFT, true},
        {0, -15999, GB_ACTION_LEFT, false}, {1, -32768, GB_ACTION_UP, true},   {1, 32767, GB_ACTION_DOWN, true},
    };
    for (const Case& c : cases) {
        axis(c.axis, c.value);
        EXPECT_EQ(input_action_pressed(c.action), c.pressed) << "axis " << c.axis << " at " << c.value;
        // Back to the centre, so that this row's press cannot carry over into the next.
        axis(c.axis, 0);
    }
}

TEST_F(Input, CaptureTakesTheNextInputOnly) {
    key(kZ, true); // held when the capture begins
    // Starts a capture by setting its four globals directly. Slot 1 is the second key of the
    // action, so the key held in slot 0 keeps its binding.
    g_binding_capture_active = true;
    g_binding_capture_device = GB_CAPTURE_KEYBOARD;
    g_binding_capture_action = GB_ACTION_A;
    g_binding_capture_slot = 1;

    button(0, true);
    EXPECT_TRUE(g_binding_capture_active) << "a controller button is ignored while capturing a key";
    EXPECT_FALSE(input_action_pressed(GB_ACTION_B));
    key(kZ, false);
    // The flag for Z stays set although the key is up, because the capture consumes its release.
    EXPECT_TRUE(g_keyboard_binding_pressed[GB_ACTION_A][0]) << "a release during the capture changes nothing";

    key(30, true); // "1"
    EXPECT_FALSE(g_binding_capture_active);
    EXPECT_EQ(g_binding_capture_device, GB_CAPTURE_NONE);
    EXPECT_EQ(g_keyboard_bindings[GB_ACTION_A][1].kind, GB_BINDING_KEY);
    EXPECT_EQ(g_keyboard_bindings[GB_ACTION_A][1].code, 30);
    EXPECT_FALSE(g_keyboard_binding_pressed[GB_ACTION_A][1]) << "the captured key is not pressed by its capture";

    // Escape cancels a capture and stores nothing.
    g_binding_capture_active = true;
    g_binding_capture_device = GB_CAPTURE_KEYBOARD;
    g_binding_capture_action = GB_ACTION_B;
    g_binding_capture_slot = 0;
    key(kEscape, true);
    EXPECT_FALSE(g_binding_capture_active);
    // 27 is the key that the defaults gave this slot, so the cancelled capture left it alone.
    EXPECT_EQ(g_keyboard_bindings[GB_ACTION_B][0].code, 27);
}

TEST(Bindings, DefaultsAndNames) {
    set_default_input_bindings();
    struct Row {
        // Each pair is a binding's kind and code. Kind 1 is a key, 2 a controller button, 3 an
        // axis pushed to its positive side, 4 an axis pushed to its negative side, and 0 an empty
        // slot. So {3, 0} moves Right with axis 0 and {4, 1} moves Up with axis 1.
        GBInputAction action;
        GBInputBinding key0, key1, pad0, pad1;
    } rows[] = {
        {GB_ACTION_RIGHT, {1, 79}, {1, 7}, {2, 14}, {3, 0}},
        {GB_ACTION_UP, {1, 82}, {1, 26}, {2, 11}, {4, 1}},
        {GB_ACTION_A, {1, 29}, {1, 13}, {2, 1}, {2, 10}},
        {GB_ACTION_SELECT, {1, 42}, {1, 229}, {2, 4}, {0, 0}},
        {GB_ACTION_FAST_FORWARD, {1, 43}, {0, 0}, {3, 5}, {0, 0}},
        {GB_ACTION_TOGGLE_MAX_SPEED, {1, 53}, {0, 0}, {3, 4}, {0, 0}},
        {GB_ACTION_NEXT_STATE_SLOT, {1, 64}, {0, 0}, {0, 0}, {0, 0}},
        {GB_ACTION_TOGGLE_PORT_UI, {1, 59}, {0, 0}, {2, 8}, {0, 0}},
    };
    for (const Row& r : rows) {
        const GBInputBinding* got[] = {&g_keyboard_bindings[r.action][0], &g_keyboard_bindings[r.action][1],
                                       &g_controller_bindings[r.action][0], &g_controller_bindings[r.action][1]};
        const GBInputBinding* want[] = {&r.key0, &r.key1, &r.pad0, &r.pad1};
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(got[i]->kind, want[i]->kind) << input_action_config_name(r.action) << " slot " << i;
            // The code means nothing in an empty slot, so it is compared only where a binding is
            // expected.
            if (want[i]->kind) {
                EXPECT_EQ(got[i]->code, want[i]->code) << input_action_config_name(r.action);
            }
        }
    }
    EXPECT_STREQ(input_action_config_name(GB_ACTION_TOGGLE_PORT_UI), "toggle_port_ui");
    EXPECT_STREQ(input_action_config_name(18), "unknown");
    EXPECT_STREQ(g_input_action_names[GB_ACTION_A], "Game Boy A");
    GBInputAction a{};
    EXPECT_TRUE(parse_input_action_name("previous_state_slot", &a));
    EXPECT_EQ(a, GB_ACTION_PREVIOUS_STATE_SLOT);
    EXPECT_FALSE(parse_input_action_name("Start", &a)) << "names are case-sensitive";
    EXPECT_TRUE(string_contains_case_insensitive("USB KeyBoard", "keyboard"));
    // An empty search text matches nothing here, unlike with the usual substring functions.
    EXPECT_FALSE(string_contains_case_insensitive("pad", ""));
}

} // namespace
