/*
 * Checks save state slots, from the naming of files to a full save and load of an emulated
 * machine. A slot call builds a path in the persistence directory, writes or reads the state
 * there, and leaves its outcome in g_savestate_status, which the tests compare word for word. The
 * persistence directory is global, so it is set before a path is asked for and set back to null
 * before the temporary directory goes. Naming tests use blank images with a title, while the save
 * and load test needs a ROM that really runs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "menu_test_util.h"
#include "platform/audio_output.h"
#include "platform/persistence.h"
#include "platform/presentation.h"
#include "platform/savestate_slots.h"
#include "runtime/cartridge.h"
#include "runtime/gb_context.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"

namespace fs = std::filesystem;

namespace {

struct SaveDir {
    menu_test::TempDir dir;
    SaveDir() { EXPECT_TRUE(gb_platform_set_persistence_dir(dir.path.c_str())); }
    ~SaveDir() { gb_platform_set_persistence_dir(nullptr); }
    std::string file(const char* name) const { return (dir.path / name).string(); }
};

// Owns ctx, so it is used in place and not copied. rom is a member so that the image outlives the
// context: the destructor body destroys ctx before the members go.
struct Machine {
    GBContext* ctx;
    std::vector<uint8_t> rom;
    explicit Machine(std::vector<uint8_t> image) : rom(std::move(image)) {
        GBConfig config = Quenvale__USA__default_config();
        config.audio_enabled = 0;
        ctx = gb_context_create(&config);
        gb_context_load_rom(ctx, rom.data(), rom.size());
        // 0x147 is the cartridge type byte of the ROM header. The size test keeps a shorter image
        // from being read past its end.
        if (rom.size() >= 0x148) ctx->mbc_type = rom[0x147];
        gb_context_reset(ctx, true);
    }
    ~Machine() { gb_context_destroy(ctx); }
    // 70224 cycles make one frame. The loop goes by frame_done and not by a cycle count, so it
    // does not matter whether a single call reaches the end of the frame.
    void run_frames(int n) {
        for (int i = 0; i < n; i++) {
            gb_reset_frame(ctx);
            while (!ctx->frame_done) gb_run_cycles(ctx, 70224);
        }
    }
};

// The header title starts at 0x134 and takes up to 16 bytes. The rest of the 32 KiB image is zero,
// so a shorter title is followed by zeros.
std::vector<uint8_t> titled_rom(const char* title) {
    std::vector<uint8_t> rom(0x8000, 0);
    std::memcpy(&rom[0x134], title, strnlen(title, 16));
    return rom;
}

std::vector<uint8_t> test_rom() {
    std::string text = menu_test::read_file(QUENVALE_TESTROM_DIR "/blargg/cpu_instrs/individual/01-special.gb");
    return std::vector<uint8_t>(text.begin(), text.end());
}

// A save_id wins over the ROM title, and "game" is used when there is no context or no usable
// title. A title ends at its first unprintable character, so a leading \x01 leaves nothing of it.
// Slots are held to 0 to 9 and named from 1: -1 gives state1 and 12 gives state10. Of
// "../../outside" only the last part stays, which keeps the file inside the persistence directory.
TEST(SavestateSlots, SlotFileNames) {
    SaveDir dir;
    Machine titled(titled_rom("MYGAME"));
    Machine controls(titled_rom("\x01MYGAME"));
    // The literal is split because C and D are hex digits and would otherwise be read as part of
    // the \x7F escape.
    Machine cut(titled_rom("AB\x7F" "CD"));
    Machine named(titled_rom("MYGAME"));
    std::strcpy(named.ctx->save_id, "Quenvale__USA_");
    Machine escaping(titled_rom("MYGAME"));
    std::strcpy(escaping.ctx->save_id, "../../outside");
    struct Case {
        const GBContext* ctx;
        int slot;
        const char* file;
    } cases[] = {
        {nullptr, 0, "game.state1"},         {nullptr, 9, "game.state10"},
        {nullptr, -1, "game.state1"},        {nullptr, 12, "game.state10"},
        {named.ctx, 0, "Quenvale__USA_.state1"}, {named.ctx, 9, "Quenvale__USA_.state10"},
        {titled.ctx, 2, "MYGAME.state3"},    {controls.ctx, 0, "game.state1"},
        {cut.ctx, 0, "AB.state1"},           {escaping.ctx, 0, "outside.state1"},
    };
    for (const Case& c : cases) {
        char path[GB_PERSISTENT_PATH_SIZE];
        ASSERT_TRUE(sdl_get_savestate_path(path, c.ctx, c.slot));
        EXPECT_EQ(std::string(path), dir.file(c.file)) << c.file;
    }
}

// The text counts slots from 1, a null operation becomes "Savestate", and a null detail drops the
// colon as well.
TEST(SavestateSlots, StatusText) {
    struct Case {
        const char* op;
        int slot;
        bool ok;
        const char* detail;
        const char* text;
    } cases[] = {
        {"Save", 2, true, "/saves/x.state3", "Save slot 3 succeeded: /saves/x.state3"},
        {"Load", 0, false, "", "Load slot 1 failed"},
        {nullptr, 9, false, nullptr, "Savestate slot 10 failed"},
        {"Delete", 2, false, "Slot file does not exist", "Delete slot 3 failed: Slot file does not exist"},
    };
    for (const Case& c : cases) {
        set_savestate_status(c.op, c.slot, c.ok, c.detail);
        EXPECT_EQ(g_savestate_status, c.text);
    }
    save_savestate_slot(nullptr, 0);
    EXPECT_EQ(g_savestate_status, "Save slot 1 failed: No active game context");
    load_savestate_slot(nullptr, 4);
    EXPECT_EQ(g_savestate_status, "Load slot 5 failed: No active game context");
}

TEST(SavestateSlots, SaveThenLoadRestoresTheMachine) {
    SaveDir dir;
    Machine m(test_rom());
    std::strcpy(m.ctx->save_id, "Quenvale__USA_");
    m.run_frames(30);
    GBCoreState saved;
    zorv_capture_core_state(m.ctx, &saved);
    // These are copies because the machine goes on writing to its own memory during the next 40
    // frames.
    std::vector<uint8_t> wram(m.ctx->wram, m.ctx->wram + 0x8000), vram(m.ctx->vram, m.ctx->vram + 0x4000);
    uint64_t frames = m.ctx->completed_frames;

    save_savestate_slot(m.ctx, 2);
    const std::string path = dir.file("Quenvale__USA_.state3");
    EXPECT_EQ(g_savestate_status, "Save slot 3 succeeded: " + path);
    ASSERT_TRUE(fs::exists(path));

    m.run_frames(40);
    GBCoreState later;
    zorv_capture_core_state(m.ctx, &later);
    ASSERT_NE(std::memcmp(later.bytes, saved.bytes, sizeof later.bytes), 0) << "the machine must have moved on";
    // The ring and the picture flag are made stale on purpose, so the checks after the load prove
    // that the load cleared them.
    for (int i = 0; i < 100; i++) gb_audio_ring_push(g_audio_ring, 1, 1);
    gb_audio_ring_publish(g_audio_ring);
    g_last_guest_framebuffer_valid = true;

    load_savestate_slot(m.ctx, 2);
    EXPECT_EQ(g_savestate_status, "Load slot 3 succeeded: " + path);
    GBCoreState now;
    zorv_capture_core_state(m.ctx, &now);
    EXPECT_EQ(std::memcmp(now.bytes, saved.bytes, sizeof now.bytes), 0);
    EXPECT_EQ(std::memcmp(m.ctx->wram, wram.data(), wram.size()), 0);
    EXPECT_EQ(std::memcmp(m.ctx->vram, vram.data(), vram.size()), 0);
    // The present count follows the restored machine: it is the number of frames completed at the
    // save, not the number 40 frames later.
    EXPECT_EQ(g_present_count, frames);
    EXPECT_FALSE(g_last_guest_framebuffer_valid);
    EXPECT_EQ(gb_audio_ring_fill(g_audio_ring), 0u);

    // An empty slot: the machine stays as it is.
    load_savestate_slot(m.ctx, 4);
    EXPECT_EQ(g_savestate_status, "Load slot 5 failed: " + dir.file("Quenvale__USA_.state5"));
    zorv_capture_core_state(m.ctx, &now);
    EXPECT_EQ(std::memcmp(now.bytes, saved.bytes, sizeof now.bytes), 0);
}

TEST(SavestateSlots, PathThatDoesNotFitIsRefused) {
    menu_test::TempDir top;
    // The path grows by parts of 60 characters, short enough for a single name, until at most 12
    // characters remain below the buffer size. The separator and the 36 characters of the file
    // name then cannot fit.
    fs::path deep = top.path;
    while (deep.string().size() < GB_PERSISTENT_PATH_SIZE - 12) deep /= std::string(60, 'd');
    fs::create_directories(deep);
    ASSERT_TRUE(gb_platform_set_persistence_dir(deep.c_str()));
    Machine m(titled_rom("MYGAME"));
    std::strcpy(m.ctx->save_id, "a_save_name_that_does_not_fit");
    char path[GB_PERSISTENT_PATH_SIZE];
    EXPECT_FALSE(sdl_get_savestate_path(path, m.ctx, 0));
    testing::internal::CaptureStderr();
    save_savestate_slot(m.ctx, 0);
    std::string err = testing::internal::GetCapturedStderr();
    gb_platform_set_persistence_dir(nullptr);
    EXPECT_EQ(g_savestate_status, "Save slot 1 failed: Slot file path is too long");
    EXPECT_NE(err.find("path too long"), std::string::npos);
    // Searching from the top also finds a file that landed in a parent directory because its path
    // was cut.
    size_t files = 0;
    for (auto it = fs::recursive_directory_iterator(top.path); it != fs::recursive_directory_iterator(); ++it)
        files += it->is_regular_file();
    EXPECT_EQ(files, 0u) << "no shortened name may be written instead";
}

} // namespace
