/*
 * Attaches hand-built port modules to fresh contexts and checks which hooks run, in what order and
 * with which codes. The hooks append a line per call to the shared g_calls, so a whole sequence is
 * compared as one list of strings. That list outlives a test, so it is cleared just before each
 * step whose calls are checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/port_module.h"
#include "runtime/gb_context.h"

namespace {

// Everything the test module's hooks see, in order.
std::vector<std::string> g_calls;

// `user` is the tag test_module() stored with the hook; it tells the module's own calls from those
// of its extensions.
void on_input(void* user, void*, const GBPortInput* in) {
    g_calls.push_back(std::string(static_cast<const char*>(user)) + " input " + std::to_string(in->code));
}
void on_deactivate(void* user, void*) { g_calls.push_back(std::string(static_cast<const char*>(user)) + " off"); }
void on_log(void*, int level, const char* name, const char* message) {
    g_calls.push_back("log " + std::to_string(level) + " " + name + ": " + message);
}

GBPortModule* test_module(int extensions) {
    // Static, because the module keeps pointers to these names after the function returns. There
    // are three, so `extensions` must not be more than 3.
    static const char* const kNames[] = {"ext0", "ext1", "ext2"};
    auto* m = new GBPortModule{};
    m->descriptor = {"panel", const_cast<char*>("module"), on_deactivate, on_input};
    m->log = on_log;
    for (int i = 0; i < extensions; i++)
        m->extensions[i] = {kNames[i], const_cast<char*>(kNames[i]), on_deactivate, on_input};
    m->extension_count = uint32_t(extensions);
    return m;
}

struct Context {
    GBContext* ctx;
    Context() {
        GBConfig config = Quenvale__USA__default_config();
        config.audio_enabled = 0;
        ctx = gb_context_create(&config);
    }
    ~Context() {
        // A test may destroy the context itself, but must then set ctx to null or it would be
        // destroyed twice.
        if (ctx) gb_context_destroy(ctx);
    }
};

TEST(PortModule, NoModuleAttached) {
    Context m;
    GBPortInput in{GB_PORT_TOGGLE_PANEL, 1};
    EXPECT_EQ(zorv_port_input(nullptr, &in), GB_PORT_NO_MODULE);
    EXPECT_EQ(zorv_port_input(m.ctx, &in), GB_PORT_NO_MODULE);
    GBPortSnapshot snap;
    // Stale values are planted so that the snapshot is seen to overwrite them even when no module
    // is attached.
    snap.inputs_received = 99;
    snap.capture_input = 1;
    EXPECT_EQ(zorv_port_snapshot(&snap, m.ctx)->inputs_received, 0u);
    EXPECT_EQ(snap.capture_input, 0);
    EXPECT_FALSE(dispatch_captured_port_input(m.ctx, 0xFF, 0xFF));
    zorv_port_detach(m.ctx);
    zorv_port_detach(nullptr);
}

TEST(PortModule, InputCodesAndHookOrder) {
    Context m;
    g_calls.clear();
    zorv_port_attach(m.ctx, test_module(2));
    // The refused code is the first one above the allowed range.
    GBPortInput ok{GB_PORT_F3, 1}, bad{GB_PORT_MAX_CODE + 1, 1};
    EXPECT_EQ(zorv_port_input(m.ctx, &ok), GB_PORT_OK);
    EXPECT_EQ(zorv_port_input(m.ctx, &bad), GB_PORT_BAD_INPUT);
    EXPECT_EQ(zorv_port_input(m.ctx, nullptr), GB_PORT_BAD_INPUT);
    GBPortSnapshot snap;
    EXPECT_EQ(zorv_port_snapshot(&snap, m.ctx)->inputs_received, 1u) << "refused inputs are not counted";
    // The module's own hook comes first, then the extensions in index order. Neither refused input
    // reaches any hook.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"module input 10", "ext0 input 10", "ext1 input 10"}));

    // Detaching, also by destroying the context: extensions last to first,
    // then the module itself, each logged.
    g_calls.clear();
    gb_context_destroy(m.ctx);
    m.ctx = nullptr;
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ext1 off", "log 0 ext1: extension deactivated", "ext0 off",
                                                 "log 0 ext0: extension deactivated", "module off",
                                                 "log 0 panel: module deactivated"}));
}

TEST(PortModule, CapturedJoypadGoesToTheModule) {
    Context m;
    GBPortModule* module = test_module(0);
    module->status.capture_input = 1;
    zorv_port_attach(m.ctx, module);
    g_calls.clear();
    // Before: nothing held. Now: Left, Down and B newly held, A already held.
    g_joypad_dpad = 0xFF & ~0x02 & ~0x08;
    g_joypad_buttons = 0xFF & ~0x01 & ~0x02;
    // The old button state is 0xFE, so A was down before and produces no event. The other three
    // arrive as codes 4, 3 and 7, direction keys first.
    EXPECT_TRUE(dispatch_captured_port_input(m.ctx, 0xFF, 0xFE));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"module input 4", "module input 3", "module input 7"}));
    EXPECT_EQ(g_joypad_dpad, 0xFF) << "the game sees nothing of a captured press";
    EXPECT_EQ(g_joypad_buttons, 0xFF);

    // The attached module is read live, so changing its status here affects the very next
    // dispatch. Without capture the press stays in the joypad state for the game.
    module->status.capture_input = 0;
    g_joypad_buttons = 0xFE;
    EXPECT_FALSE(dispatch_captured_port_input(m.ctx, 0xFF, 0xFF));
    EXPECT_EQ(g_joypad_buttons, 0xFE);
    // The joypad state is global, so all keys are released for whatever test runs next.
    g_joypad_dpad = g_joypad_buttons = 0xFF;
}

} // namespace
