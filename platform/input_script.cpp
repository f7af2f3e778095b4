#include "platform/input_script.h"

#include <string>

#include "platform/host.h"
#include "platform/input.h"

// Scripts and recordings are not interpreted yet: the options are kept, the
// script masks stay open (0xFF) and nothing is recorded.
namespace {
std::string g_input_script_text;
std::string g_input_record_path;
} // namespace

bool gb_platform_set_input_script(const char* text) {
    g_script_joypad_dpad = 0xFF;
    g_script_joypad_buttons = 0xFF;
    update_effective_joypad_state();
    g_input_script_text = text ? text : "";
    return true;
}

void gb_platform_set_input_record_file(const char* path) { g_input_record_path = path ? path : ""; }

void input_script_poll(GBContext*) {}
void input_record_poll(GBContext*) {}
void close_input_record_file() {}
