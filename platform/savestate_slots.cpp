/*
 * Turns a slot number into a file named after the running game and saves or loads the context
 * through it. Save and load both build the path first, hand it to the runtime and leave the
 * outcome as one line in g_savestate_status for the menu. Slots count from 0 in the code and from
 * 1 in messages and file names.
 */
#include "platform/savestate_slots.h"

#include <cstdio>
#include <cstring>

#include "platform/audio_output.h"
#include "platform/presentation.h"
#include "runtime/gb_context.h"
#include "runtime/savestate.h"

int g_savestate_slot = 0;
std::string g_savestate_status;

namespace {

constexpr uint64_t kTitleOffset = 0x134;
constexpr size_t kTitleLength = 16;
const char* const kPathTooLong = "Slot file path is too long";

std::string save_name(const GBContext* ctx) {
    if (!ctx) return "game";
    // The length is bounded because an id that fills the array may have no terminator.
    size_t id_len = strnlen(ctx->save_id, sizeof ctx->save_id);
    if (id_len > 0) return std::string(ctx->save_id, id_len);
    // The ROM must reach 0x144 bytes for the whole title field to be readable.
    if (ctx->rom && ctx->rom_length >= kTitleOffset + kTitleLength) {
        std::string title;
        for (size_t i = 0; i < kTitleLength; i++) {
            uint8_t c = ctx->rom[kTitleOffset + i];
            if (c < 0x20 || c > 0x7E) break;
            title += char(c);
        }
        if (!title.empty()) return title;
    }
    return "game";
}

} // namespace

bool sdl_get_savestate_path(char out[GB_PERSISTENT_PATH_SIZE], const GBContext* ctx, int slot) {
    // Clamped so that a path always names one of the ten files: -3 gives ".state1" and 12 gives
    // ".state10".
    int n = slot < 0 ? 0 : slot > GB_SAVESTATE_SLOTS - 1 ? GB_SAVESTATE_SLOTS - 1 : slot;
    char extension[16];
    std::snprintf(extension, sizeof extension, ".state%d", n + 1);
    return sdl_get_persistent_path(out, save_name(ctx).c_str(), extension);
}

// Slot 2 with a failed "Save" reads "Save slot 3 failed: " and the detail; a null or empty detail
// drops the colon.
void set_savestate_status(const char* operation, int slot, bool ok, const char* detail) {
    bool has_detail = detail && detail[0];
    char number[16];
    std::snprintf(number, sizeof number, "%d", slot + 1);
    g_savestate_status = std::string(operation ? operation : "Savestate") + " slot " + number +
                         (ok ? " succeeded" : " failed") + (has_detail ? ": " : "") + (has_detail ? detail : "");
}

void save_savestate_slot(GBContext* ctx, int slot) {
    if (!ctx) {
        set_savestate_status("Save", slot, false, "No active game context");
        return;
    }
    char path[GB_PERSISTENT_PATH_SIZE];
    if (!sdl_get_savestate_path(path, ctx, slot)) {
        std::fprintf(stderr, "[SDL] Savestate slot %d: path too long; nothing written\n", slot + 1);
        set_savestate_status("Save", slot, false, kPathTooLong);
        return;
    }
    bool ok = gb_context_save_state_file(ctx, path);
    set_savestate_status("Save", slot, ok, path);
}

void load_savestate_slot(GBContext* ctx, int slot) {
    if (!ctx) {
        set_savestate_status("Load", slot, false, "No active game context");
        return;
    }
    char path[GB_PERSISTENT_PATH_SIZE];
    if (!sdl_get_savestate_path(path, ctx, slot)) {
        std::fprintf(stderr, "[SDL] Savestate slot %d: path too long; nothing loaded\n", slot + 1);
        set_savestate_status("Load", slot, false, kPathTooLong);
        return;
    }
    bool ok = gb_context_load_state_file(ctx, path);
    if (ok) {
        // Only after a successful load: sound queued before it is dropped, repeats stop showing
        // the old picture, and the present count follows the loaded context. A failed load leaves
        // all three as they were.
        reset_audio_output_buffer(true);
        g_last_guest_framebuffer_valid = false;
        g_present_count = ctx->completed_frames;
    }
    set_savestate_status("Load", slot, ok, path);
}
