// The port module slot of a context: an add-on that receives a few input
// codes from the host, may take over the d-pad and A/B for a game panel and
// publishes a status block. Nothing in this program attaches one.
#pragma once

#include <cstdint>

struct GBContext;

struct GBPortInput {
    uint32_t code; // 0-10
    uint8_t pressed;
};

enum GBPortInputCode : uint32_t {
    GB_PORT_TOGGLE_PANEL = 0,
    GB_PORT_UP = 2,
    GB_PORT_DOWN = 3,
    GB_PORT_LEFT = 4,
    GB_PORT_RIGHT = 5,
    GB_PORT_A = 6,
    GB_PORT_B = 7,
    GB_PORT_F3 = 10,
    GB_PORT_MAX_CODE = 10,
};

enum GBPortStatusCode : int {
    GB_PORT_OK = 0,
    GB_PORT_BAD_INPUT = 1,
    GB_PORT_NO_MODULE = 6,
};

// The module's status block, copied out by zorv_port_snapshot.
struct GBPortSnapshot {
    uint64_t inputs_received;
    uint8_t capture_input; // 1 while the module owns the d-pad and A/B
    uint8_t panel_visible;
    uint8_t reserved[6];
};

using GBPortHookDeactivate = void (*)(void* user, void* state);
using GBPortHookInput = void (*)(void* user, void* state, const GBPortInput* input);
using GBPortLogFn = void (*)(void* user, int level, const char* name, const char* message);

struct GBPortDescriptor {
    const char* name;
    void* user_data;
    GBPortHookDeactivate deactivate;
    GBPortHookInput input;
};

constexpr int GB_PORT_MAX_EXTENSIONS = 16;
constexpr int GB_PORT_STATE_SIZE = 256;

struct GBPortModule {
    GBPortDescriptor descriptor;
    GBPortLogFn log;
    void* log_user;
    alignas(8) uint8_t state[GB_PORT_STATE_SIZE];
    alignas(8) uint8_t extension_state[GB_PORT_STATE_SIZE];
    GBPortSnapshot status;
    GBPortDescriptor extensions[GB_PORT_MAX_EXTENSIONS];
    uint32_t extension_count;
};

// A game panel's draw list, drawn over the window by the host.
struct GBPortDrawCommand {
    uint32_t kind; // 0 filled rectangle, 1 text
    int32_t x, y, w, h;
    uint32_t color; // 0xRRGGBBAA
    char text[128];
};

constexpr int GB_PORT_MAX_COMMANDS = 128;
constexpr uint32_t GB_PORT_FRAME_READY = 3;

struct GBPortFrame {
    uint32_t state; // GB_PORT_FRAME_READY to draw
    uint32_t width, height;
    uint64_t command_count;
    GBPortDrawCommand commands[GB_PORT_MAX_COMMANDS];
};

extern GBPortFrame g_port_frame;
extern bool g_port_frame_valid;

// Takes over a module made with `new`; an attached one is detached first.
void zorv_port_attach(GBContext* ctx, GBPortModule* module);
// Replaces the runtime's weak stand-in, which only empties the slot.
void zorv_port_detach(GBContext* ctx);
int zorv_port_input(GBContext* ctx, const GBPortInput* input);
GBPortSnapshot* zorv_port_snapshot(GBPortSnapshot* out, const GBContext* ctx);
void deactivate_extensions(GBPortModule* module);
