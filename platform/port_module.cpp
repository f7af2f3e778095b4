/*
 * Manages the port module attached to a context and passes input to it. The context owns its
 * module: attaching replaces and deletes the previous one, and detaching runs the deactivate
 * callbacks before the delete. Input goes to the module first and then to its extensions in index
 * order. When the module's status asks for capture, dispatch_captured_port_input turns joypad
 * presses into port codes and hides them from the game.
 */
#include "platform/port_module.h"

#include <cstring>

#include "platform/input.h"
#include "runtime/gb_context.h"

GBPortFrame g_port_frame{};
bool g_port_frame_valid = false;

namespace {

void port_log(GBPortModule* m, const char* name, const char* message) {
    if (m->log) m->log(m->log_user, 0, name ? name : "", message);
}

// Held to the array size, so loops over extensions stay in bounds whatever count the module
// carries.
uint32_t extension_count(const GBPortModule* m) {
    return m->extension_count < GB_PORT_MAX_EXTENSIONS ? m->extension_count : GB_PORT_MAX_EXTENSIONS;
}

} // namespace

void zorv_port_attach(GBContext* ctx, GBPortModule* module) {
    if (!ctx) {
        // Ownership passes to this function even without a context, so the module is freed here.
        delete module;
        return;
    }
    zorv_port_detach(ctx);
    ctx->port_module = module;
}

void deactivate_extensions(GBPortModule* m) {
    if (!m) return;
    m->extension_count = extension_count(m);
    while (m->extension_count > 0) {
        // Extensions stop in reverse order, the last one first. The count drops before the
        // callback, so input sent from inside it no longer reaches this extension.
        const GBPortDescriptor& ext = m->extensions[--m->extension_count];
        if (ext.deactivate) ext.deactivate(ext.user_data, m->extension_state);
        port_log(m, ext.name, "extension deactivated");
    }
}

void zorv_port_detach(GBContext* ctx) {
    if (!ctx || !ctx->port_module) return;
    GBPortModule* m = ctx->port_module;
    deactivate_extensions(m);
    if (m->descriptor.deactivate) m->descriptor.deactivate(m->descriptor.user_data, m->state);
    port_log(m, m->descriptor.name, "module deactivated");
    // Cleared only after the callbacks, which can therefore still find the module through the
    // context.
    ctx->port_module = nullptr;
    delete m;
}

int zorv_port_input(GBContext* ctx, const GBPortInput* input) {
    if (!ctx || !ctx->port_module) return GB_PORT_NO_MODULE;
    if (!input || input->code > GB_PORT_MAX_CODE) return GB_PORT_BAD_INPUT;
    GBPortModule* m = ctx->port_module;
    m->status.inputs_received++;
    if (m->descriptor.input) m->descriptor.input(m->descriptor.user_data, m->state, input);
    for (uint32_t i = 0, n = extension_count(m); i < n; i++)
        if (m->extensions[i].input) m->extensions[i].input(m->extensions[i].user_data, m->extension_state, input);
    return GB_PORT_OK;
}

GBPortSnapshot* zorv_port_snapshot(GBPortSnapshot* out, const GBContext* ctx) {
    if (!out) return out;
    if (!ctx || !ctx->port_module) *out = GBPortSnapshot{};
    else *out = ctx->port_module->status;
    return out;
}

bool dispatch_captured_port_input(GBContext* ctx, uint8_t old_dpad, uint8_t old_buttons) {
    if (!ctx) return false;
    GBPortSnapshot snap;
    if (zorv_port_snapshot(&snap, ctx)->capture_input != 1) return false;
    struct Line {
        bool dpad;
        uint8_t bit;
        uint32_t code;
    };
    static constexpr Line kLines[] = {
        {true, 0, GB_PORT_RIGHT}, {true, 1, GB_PORT_LEFT}, {true, 2, GB_PORT_UP},
        {true, 3, GB_PORT_DOWN},  {false, 0, GB_PORT_A},   {false, 1, GB_PORT_B},
    };
    for (const Line& l : kLines) {
        uint8_t before = l.dpad ? old_dpad : old_buttons, now = l.dpad ? g_joypad_dpad : g_joypad_buttons;
        uint8_t mask = uint8_t(1u << l.bit);
        // A press is a bit going from 1 to 0: old 0xFF and new 0xFE on the dpad send
        // GB_PORT_RIGHT. Releases send nothing.
        if ((before & mask) && !(now & mask)) {
            GBPortInput in{l.code, 1};
            zorv_port_input(ctx, &in);
        }
    }
    // Both bytes are blanked whole, so Start and Select, which have no port code here, are
    // withheld from the game as well.
    g_joypad_dpad = 0xFF;
    g_joypad_buttons = 0xFF;
    return true;
}
