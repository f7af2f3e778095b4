// Seeds shared by the input script targets: a session as the recorder writes
// it, and a script at the entry bound.
#pragma once

#include <string>
#include <vector>

#include "fuzz_common.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/input_script.h"

namespace fuzz {

// Live presses held over a few seconds of polls, one poll a frame, recorded;
// without its newline, as a shell's $(cat ...) hands it to "--input".
inline std::vector<uint8_t> recorded_session() {
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&cfg);
    std::string path = scratch_path("-session.txt");
    gb_platform_set_input_record_file(path.c_str());
    const uint8_t held[][2] = {{0xFF, 0xFF}, {0xFE, 0xFF}, {0xFE, 0xFE}, {0xFF, 0xFE}, {0xF7, 0xFD}, {0xFF, 0xF7}};
    for (int frame = 0; frame < 120; frame++) {
        ctx->total_cycles = uint64_t(frame) * 70224 + 1000;
        g_manual_joypad_dpad = held[frame / 20][0];
        g_manual_joypad_buttons = held[frame / 20][1];
        input_record_poll(ctx);
    }
    close_input_record_file();
    g_manual_joypad_dpad = g_manual_joypad_buttons = 0xFF;
    gb_context_destroy(ctx);
    std::vector<uint8_t> recorded = get_file(path);
    if (!recorded.empty() && recorded.back() == '\n') recorded.pop_back();
    return recorded;
}

// As many of the shortest tokens as a script may hold.
inline std::vector<uint8_t> full_script() {
    std::string text;
    for (uint32_t i = 0; i < GB_INPUT_SCRIPT_MAX_ENTRIES; i++) text += i ? ",0:A:1" : "0:A:1";
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline void write_text_seed(const char* name, const char* text) {
    write_seed(name, std::vector<uint8_t>(text, text + std::strlen(text)));
}

} // namespace fuzz
