/*
 * Drives the controller code with joysticks that SDL simulates, so the tests need no hardware. The
 * fixture starts SDL's controller subsystem and clears the global controller state; attach() then
 * adds a named virtual pad, and device_event() hands an SDL device event straight to
 * handle_runtime_event. The tests read the outcome from globals such as g_controller and
 * g_controller_name, which outlive a test and are therefore cleared again in TearDown.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/input.h"

namespace {

// Game controllers from SDL's virtual joysticks.
class Controllers : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        clear_controller_state();
    }
    void TearDown() override {
        clear_controller_state();
        // Detaching a joystick moves the device indices above it down by one, so the loop runs
        // from the last index to the first; counting up would skip some.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; i--)
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        SDL_Quit();
    }
    static int attach(const char* name) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = name;
        int index = SDL_JoystickAttachVirtualEx(&desc);
        EXPECT_GE(index, 0) << SDL_GetError();
        SDL_PumpEvents();
        return index;
    }
    // SDL gives the which field two meanings: a device index for an added controller, an instance
    // id for a removed one. Callers must pass the kind that fits the type.
    static void device_event(uint32_t type, int which) {
        SDL_Event e{};
        e.type = type;
        e.cdevice.type = type;
        e.cdevice.which = which;
        handle_runtime_event(e, nullptr);
    }
};

TEST_F(Controllers, KeyboardsAreRefusedByName) {
    const char* refused[] = {"USB Keyboard", "Mini KEYPAD", "qwerty pad"};
    for (const char* name : refused) {
        int index = attach(name);
        EXPECT_FALSE(open_controller_index(index)) << name;
        device_event(SDL_CONTROLLERDEVICEADDED, index);
        EXPECT_EQ(g_controller, nullptr) << name << " must not open when hot-plugged either";
    }
    // Valid device indices run from 0 to SDL_NumJoysticks() - 1, so these two calls try the values
    // just outside each end.
    EXPECT_FALSE(open_controller_index(-1));
    EXPECT_FALSE(open_controller_index(SDL_NumJoysticks()));
}

TEST_F(Controllers, OneOpenControllerFollowsHotPlug) {
    int first = attach("Xbox Wireless Controller");
    open_first_available_controller();
    ASSERT_NE(g_controller, nullptr);
    EXPECT_STREQ(g_controller_name, "Xbox Wireless Controller");
    EXPECT_EQ(g_controller_label_profile, 1) << "a virtual pad's profile comes from its name";
    // Kept for the removal event below: an instance id stays with its device, while device indices
    // shift after a detach.
    int first_id = active_controller_instance_id();

    int second = attach("DualSense Wireless Controller");
    device_event(SDL_CONTROLLERDEVICEADDED, second);
    EXPECT_EQ(active_controller_instance_id(), first_id) << "a second controller changes nothing";

    SDL_JoystickDetachVirtual(first);
    SDL_PumpEvents();
    device_event(SDL_CONTROLLERDEVICEREMOVED, first_id);
    ASSERT_NE(g_controller, nullptr) << "removing the open one opens the other";
    EXPECT_STREQ(g_controller_name, "DualSense Wireless Controller");
    EXPECT_EQ(g_controller_label_profile, 2);
}

TEST_F(Controllers, AnEmptyNameIsShownAsController) {
    int index = attach("");
    ASSERT_TRUE(open_controller_index(index));
    EXPECT_STREQ(g_controller_name, "Controller");
    EXPECT_EQ(g_controller_label_profile, 0);
}

TEST(ControllerTypes, DisplayNames) {
    EXPECT_STREQ(controller_type_name(SDL_CONTROLLER_TYPE_XBOXONE), "Xbox One");
    EXPECT_STREQ(controller_type_name(SDL_CONTROLLER_TYPE_PS5), "PlayStation 5");
    EXPECT_STREQ(controller_type_name(SDL_CONTROLLER_TYPE_VIRTUAL), "Virtual");
    EXPECT_STREQ(controller_type_name(SDL_GameControllerType(99)), "Unknown");
}

} // namespace
