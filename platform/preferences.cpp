#include "platform/preferences.h"

#include "platform/audio_output.h"
#include "platform/input.h"
#include "platform/savestate_slots.h"

// Only the defaults for now; the file itself is not read or written yet.
void load_runtime_preferences() {
    g_audio_output_enabled = true;
    g_audio_muted.store(false);
    g_audio_latency_ms = 80;
    g_audio_volume_percent.store(100);
    g_audio_target_device_name.clear();
    set_default_input_bindings();
    g_savestate_slot = 0;
    g_savestate_status.clear();
    g_max_speed_mode = false;
    update_effective_joypad_state();
}

void save_runtime_preferences() {}
