/*
 * Saves running machines to savestate files, loads them into other machines and compares the two
 * byte for byte. Two helpers carry most checks: fingerprint() flattens a machine into one byte
 * string, and run_frames() records what it does over a number of frames. Layout tests pin the
 * 56-byte header, the block order and the core state bytes; refusal tests damage one good file in
 * many ways and expect the message and an unchanged machine. The last test saves in mid-run and
 * requires the loaded copy to keep pace with the machine that simply went on. Every machine is
 * made by a helper here and freed with gb_context_destroy().
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstring>
#include <functional>
#include <map>

#include "lcd/ppu.h"
#include "machine_util.h"
#include "runtime/run_loop.h"
#include "runtime/savestate.h"
#include "sound/apu.h"
#include "test_util.h"

using namespace persist_test;

// The sound unit accepts every image of the right size; tests make it refuse
// one through the linker's wrap of its load.
static bool g_refuse_sound_image = false;
// (The names are the mangled gb_audio_load_state(GBApu*, const void*, size_t).)
extern "C" bool __real__Z19gb_audio_load_stateP5GBApuPKvm(GBApu* apu, const void* src, size_t size);
// The linker's wrap sends calls of the real function here and leaves the original under the
// __real_ name. The mangled name must match the signature exactly: 19 is the length of
// gb_audio_load_state and the final m is size_t as unsigned long. A changed parameter type changes
// the name, and this hook no longer applies.
extern "C" bool __wrap__Z19gb_audio_load_stateP5GBApuPKvm(GBApu* apu, const void* src, size_t size) {
    if (g_refuse_sound_image) return false;
    return __real__Z19gb_audio_load_stateP5GBApuPKvm(apu, src, size);
}

namespace {

// Size of a savestate without external RAM or sound: header, core state, WRAM, VRAM, OAM, HRAM,
// I/O and LCD. The sum is 212400; a sound image adds 192 bytes, giving the 212592 used in
// HeaderAndBlockSizes.
constexpr size_t kFixedBlocks = 56 + 1256 + 0x8000 + 0x4000 + 0xA0 + 0x7F + 0x81 + 161520;
static_assert(kFixedBlocks == 212400);

GBContext* machine(const std::vector<uint8_t>& rom, bool audio) {
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.audio_enabled = audio ? 1 : 0;
    GBContext* ctx = make_machine(rom, nullptr, false, &cfg);
    return ctx;
}

// Everything a load may change, as one byte string.
std::vector<uint8_t> fingerprint(GBContext* ctx) {
    // The registers and counters come through the same capture that the savestate tests pin, so a
    // field it leaves out is not compared here and needs a check of its own.
    GBCoreState core;
    zorv_capture_core_state(ctx, &core);
    std::vector<uint8_t> f(core.bytes, core.bytes + sizeof core.bytes);
    // Appends n raw bytes. With n equal to 0 nothing is added, which is how a cartridge without
    // external RAM passes its pointer.
    auto add = [&](const void* p, size_t n) {
        auto b = static_cast<const uint8_t*>(p);
        f.insert(f.end(), b, b + n);
    };
    add(ctx->eram, ctx->eram ? ctx->eram_size : 0);
    add(ctx->wram, 0x8000);
    add(ctx->vram, 0x4000);
    add(ctx->oam, 0xA0);
    add(ctx->hram, 0x7F);
    add(ctx->io, 0x81);
    // The LCD unit goes in as its whole struct, padding included, so two machines match only if
    // the load reproduced every byte of it. The sound unit goes in through its own save function
    // instead.
    if (ctx->ppu) add(ctx->ppu, sizeof(GBPpu));
    if (ctx->apu) {
        std::vector<uint8_t> a(gb_audio_state_size());
        gb_audio_save_state(ctx->apu, a.data(), a.size());
        add(a.data(), a.size());
    }
    return f;
}

// Distinct values in every stored field, so a misplaced one shows.
void scribble(GBContext* c) {
    // The counter hands out 1, 2, 3 and so on in statement order: a gets 1, l gets 8, halted gets
    // 9. The golden core state holds these numbers, so moving or adding a next() call shifts every
    // later value and changes the golden file.
    uint8_t n = 1;
    auto next = [&] { return n++; };
    c->a = next(); c->f = next(); c->b = next(); c->c = next(); c->d = next(); c->e = next();
    c->h = next(); c->l = next();
    c->sp = 0xC0DE; c->pc = 0x4321;
    // Values must also pass zorv_core_state_valid(), or the round trip stops before the restore.
    // That is why flags stay at 0 or 1, wram_bank lies in 1 to 7 and vram_bank is 0 or 1.
    c->f_z = 1; c->f_n = 0; c->f_h = 1; c->f_c = 1; c->ime = 1; c->ime_pending = 0;
    c->halted = next(); c->stopped = next(); c->stop_mode_active = next(); c->halt_bug = next();
    c->single_step = next(); c->cgb_double_speed = 1; c->cgb_system_cycle_remainder = 1;
    std::strcpy(c->save_id, "scribbled id");
    c->config.rtc_override_unix_time = 0x1122334455667788ull;
    c->config.config_reserved_100 = 0xA1B2C3D4;
    c->rom_bank = 0x1F3; c->ram_bank = 3; c->wram_bank = 5; c->vram_bank = 1;
    c->ram_enabled = next(); c->mbc_mode = next(); c->rom_bank_register = next();
    c->rom_bank_upper = next(); c->rtc_mode = next(); c->rtc_reg = 0x0A;
    c->last_joypad = 0xEF; c->fallback_in_step = 1; c->fallback_bank = 0x0102;
    c->coverage_gap = 1; c->coverage_gap_opcode = 0xD3; c->coverage_gap_bank = 0x0304;
    c->frame_first_fallback_bank = 0x0506; c->frame_last_fallback_bank = 0x0708;
    c->fallback_address = 0x090A; c->frame_first_fallback_address = 0x0B0C; c->frame_last_fallback_address = 0x0D0E;
    // 0x83 is an accepted reload state with the top bit set; the refusal table shows 5, 0x80 and
    // 0x85 being turned down.
    c->div_counter = 0xBEEF; c->tima_reload_state = 0x83;
    c->dma.active = 1; c->dma.pending = 1; c->dma.source_high = 0xC1; c->dma.active_source_high = 0xC2;
    c->dma.progress = 77; c->dma.cycles_remaining = 333; c->dma.start_delay = 5;
    c->hdma.source = 0xD010; c->hdma.dest = 0x8120; c->hdma.blocks_remaining = 9; c->hdma.active = 0;
    c->hdma.hblank_mode = 1;
    c->stall_cycles = 0x1234; c->stall_in_progress = 1;
    c->serial_active = 1; c->serial_fast_clock = 1; c->serial_cycles_remaining = 0x00ABCDEF;
    c->rtc.s = 11; c->rtc.m = 22; c->rtc.h = 13; c->rtc.dl = 44; c->rtc.dh = 0xC1;
    c->rtc.latched_s = 1; c->rtc.latched_m = 2; c->rtc.latched_h = 3; c->rtc.latched_dl = 4; c->rtc.latched_dh = 5;
    // 4194303 is the largest remainder allowed: one T-cycle short of the 4194304 that make a
    // second.
    c->rtc.latch_state = 1; c->rtc.last_time = 4194303; c->rtc.active = 0;
    c->cycles = 0xFEDCBA98; c->total_cycles = 0x0123456789ABCDEFull; c->frame_cycles = 70000;
    // last_sync_cycles must not be ahead of cycles: 0xFEDCBA00 is 0x98 below 0xFEDCBA98.
    c->last_sync_cycles = 0xFEDCBA00; c->cycle_budget = 70224; c->cycle_budget_start = 12345;
    c->frame_done = 1; c->lcd_off_active = 1;
    c->lcd_off_start_cycles = 0x11111111; c->lcd_off_start_frame_cycles = 0x22222222; c->lcd_off_cycles = 0x33333333;
    c->lcd_transitions = 0x44444444; c->lcd_spans = 0x55555555; c->last_lcd_off_span = 0x66666666;
    c->total_lcd_off_cycles = 0x7777777777ull; c->total_lcd_transitions = 0x8888888888ull;
    c->total_lcd_spans = 0x9999999999ull; c->frame_fallbacks = 0xAAAA;
    c->dispatch_fallbacks = 0xBBBBBBBBBBull; c->interpreter_entries = 0xCCCCCCCCCCull;
    c->interpreter_instructions = 0xDDDDDDDDDDull; c->interpreter_cycles = 0xEEEEEEEEEEull;
    c->frame_interpreter_instructions = 0x1F1F1F; c->frame_interpreter_cycles = 0x2F2F2F;
    c->coverage_gap_address = 0x6789;
    // Each entry differs from its neighbours, and the shift by 40 puts a value above bit 31, so a
    // 64-bit field stored in 32 bits would lose it.
    for (int i = 0; i < 16; i++)
        c->hotspots[i] = {uint8_t(i & 1), uint16_t(i * 3), uint16_t(0x4000 + i), uint64_t(i) << 40, uint64_t(i) * 7,
                          uint64_t(i) * 11, uint64_t(i) * 13};
    c->completed_frames = 0x0102030405060708ull;
}

// Prints 32 bytes to a row. The 1256-byte core state gives 39 full rows and one of 8 bytes, which
// ends in a space with no newline; the golden file has to keep that trailing space.
std::string hex_dump(const uint8_t* p, size_t n) {
    std::string s;
    char buf[4];
    for (size_t i = 0; i < n; i++) {
        std::snprintf(buf, sizeof buf, "%02x", p[i]);
        s += buf;
        s += (i % 32 == 31) ? '\n' : ' ';
    }
    return s;
}

class SavestateTest : public ::testing::Test {
protected:
    // dir must be declared before path, because members are initialised in order and path is built
    // from it.
    ScratchDir dir;
    std::string path = dir.file("state.gbsv");
    // Runs even when an ASSERT has left the test early, so a sound unit told to refuse cannot
    // spoil the next test.
    void TearDown() override { g_refuse_sound_image = false; }
};

TEST_F(SavestateTest, CoreStateLayoutIsGoldenAndRoundTrips) {
    GBContext* ctx = machine(cartridge_rom(0x1B, 0x03), false);
    scribble(ctx);
    GBCoreState core;
    zorv_capture_core_state(ctx, &core);
    std::string text = hex_dump(core.bytes, sizeof core.bytes);
    std::string golden_path = std::string(QUENVALE_PERSIST_GOLDEN_DIR) + "/core_state.hex";
    // With the variable set, the golden file is rewritten just before it is read, so the
    // comparison then passes whatever the layout is. Inspect the changed golden file by eye after
    // such a run.
    if (std::getenv("QUENVALE_UPDATE_GOLDEN")) write_file(golden_path, {text.begin(), text.end()});
    auto golden = read_file(golden_path);
    EXPECT_EQ(text, std::string(golden.begin(), golden.end()));

    GBContext* other = machine(cartridge_rom(0x1B, 0x03), false);
    // The comparison with the golden text pins where each field is stored; capturing again from a
    // second machine shows that the restore puts back every field the capture reads.
    ASSERT_TRUE(zorv_core_state_valid(&core));
    zorv_restore_core_state(other, &core);
    GBCoreState again;
    zorv_capture_core_state(other, &again);
    EXPECT_EQ(std::memcmp(core.bytes, again.bytes, sizeof core.bytes), 0);
    gb_context_destroy(ctx);
    gb_context_destroy(other);
}

TEST_F(SavestateTest, HeaderAndBlockSizes) {
    // The totals cover each mix of external RAM and sound. For the first row, 212592 + 32768 makes
    // 245360 bytes.
    const struct {
        uint8_t type, ram_code;
        bool audio;
        size_t eram, total;
    } cases[] = {
        {0x1B, 0x03, true, 32768, 212592 + 32768},
        {0x1B, 0x03, false, 32768, 212400 + 32768},
        {0x00, 0x00, true, 0, 212592},
        {0x00, 0x00, false, 0, 212400},
    };
    for (const auto& c : cases) {
        auto rom = cartridge_rom(c.type, c.ram_code);
        GBContext* ctx = machine(rom, c.audio);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(gb_context_save_state_file(ctx, path.c_str()));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ZORV] Saved state to " + path + "\n");
        auto file = read_file(path);
        ASSERT_EQ(file.size(), c.total);
        uint64_t hash = zorv_savestate_rom_hash(rom.data(), rom.size());
        // Header fields are little-endian: magic at 0, version 9 at 4, ROM hash at 8, then ten
        // 32-bit sizes from 0x10 on. That is 4 + 4 + 8 + 40 = 56 bytes. The refusal test patches
        // these same offsets, for instance 0x14 for external RAM and 0x2C for the LCD.
        std::vector<uint8_t> header = {'G', 'B', 'S', 'V', 9, 0, 0, 0};
        for (int i = 0; i < 8; i++) header.push_back(uint8_t(hash >> (8 * i)));
        const uint32_t sizes[] = {uint32_t(rom.size()), uint32_t(c.eram), 0x8000, 0x4000, 0xA0, 0x7F, 0x81,
                                  161520, c.audio ? 192u : 0u, 0};
        for (uint32_t s : sizes)
            for (int i = 0; i < 4; i++) header.push_back(uint8_t(s >> (8 * i)));
        EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 56), header);
        // Without external RAM, WRAM follows the core state directly.
        EXPECT_EQ(0, std::memcmp(file.data() + 56 + 1256 + c.eram, ctx->wram, 0x8000));
        // A finished save must leave no temporary file beside the state.
        EXPECT_FALSE(exists(path + ".tmp-v1"));
        gb_context_destroy(ctx);
    }
    // The ROM hash is FNV-1a over the image with this format's own basis.
    const uint8_t one = 0x61;
    // One byte makes one FNV-1a step: xor with the basis, then multiply by the prime modulo 2 to
    // the 64th. An empty image hashes to 0, not to the basis.
    EXPECT_EQ(zorv_savestate_rom_hash(&one, 1), (0x9E3779B97F4A7C15ull ^ 0x61) * 0x100000001B3ull);
    EXPECT_EQ(zorv_savestate_rom_hash(nullptr, 0), 0u);
}

TEST_F(SavestateTest, RoundTripRestoresEveryByte) {
    auto rom = cartridge_rom(0x1B, 0x03);
    for (bool audio : {false, true}) {
        GBContext* a = machine(rom, audio);
        for (int i = 0; i < 200; i++) gb_run_cycles(a, 0);
        // The multipliers 7, 5 and 3 give each memory its own pattern, so blocks loaded into the
        // wrong place show up. Each pattern repeats after 256 bytes, so a shift by a multiple of
        // 256 within a block would not show.
        for (size_t i = 0; i < a->eram_size; i++) a->eram[i] = uint8_t(i * 7);
        for (size_t i = 0; i < 0x8000; i++) a->wram[i] = uint8_t(i * 5);
        for (size_t i = 0; i < 0x4000; i++) a->vram[i] = uint8_t(i * 3);
        a->rtc.s = 42;
        a->dma.progress = 12;
        testing::internal::CaptureStdout();
        ASSERT_TRUE(gb_context_save_state_file(a, path.c_str()));
        GBContext* b = machine(rom, audio);
        ASSERT_TRUE(gb_context_load_state_file(b, path.c_str()));
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find("[ZORV] Loaded state from " + path + "\n"), std::string::npos);
        EXPECT_EQ(fingerprint(a), fingerprint(b));
        // Sound timing restarts from the loaded divider with no cycles owed. These two fields are
        // checked by name.
        EXPECT_EQ(b->audio_span_div, b->div_counter);
        EXPECT_EQ(b->audio_pending_cycles, 0u);
        // The same file from memory, into a machine that has run on.
        const std::vector<uint8_t> bytes = read_file(path);
        GBContext* c = machine(rom, audio);
        for (int i = 0; i < 30; i++) gb_run_cycles(c, 0);
        testing::internal::CaptureStdout();
        // The last argument is only a label: it stands where the file path would in the messages.
        ASSERT_TRUE(gb_context_load_state_memory(c, bytes.data(), bytes.size(), "slot"));
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "[ZORV] Loaded state from slot\n");
        EXPECT_EQ(fingerprint(a), fingerprint(c));
        gb_context_destroy(a);
        gb_context_destroy(b);
        gb_context_destroy(c);
    }
}

// Every refused file leaves the machine exactly as it was.
TEST_F(SavestateTest, RefusedFilesChangeNothing) {
    auto rom = cartridge_rom(0x1B, 0x03);
    GBContext* src = machine(rom, true);
    for (int i = 0; i < 50; i++) gb_run_cycles(src, 0);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_context_save_state_file(src, path.c_str()));
    testing::internal::GetCapturedStdout();
    const std::vector<uint8_t> good = read_file(path);
    gb_context_destroy(src);
    auto other_rom = rom;
    // One flipped bit keeps the ROM size the same, so only the hash can tell the two images apart.
    other_rom[0x4000] ^= 1;

    constexpr size_t core = 56;
    // Start of the LCD block in a file with 32 KiB of external RAM: 83648. Adding 161520 for the
    // LCD and 192 for sound reaches the full 245360 bytes.
    constexpr size_t lcd = 56 + 1256 + 32768 + 0x8000 + 0x4000 + 0xA0 + 0x7F + 0x81;
    // Overwrites bytes in place and keeps the length, so a patched file fails on its value and not
    // for being short. The patch must fit inside the file.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        auto f = good;
        std::copy(bytes.begin(), bytes.end(), f.begin() + at);
        return f;
    };
    auto cut = [&](size_t n) { return std::vector<uint8_t>(good.begin(), good.begin() + n); };
    auto u32 = [](uint32_t v) { return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}; };
    // Reads the cycle counter stored at offset 0x1C8 of the core state. The case at 0x1DC needs it
    // to build a sync point exactly one cycle ahead, since the counter depends on how far the
    // source machine ran.
    auto cycles_in = [&](const std::vector<uint8_t>& f) {
        return uint32_t(f[core + 0x1C8]) | uint32_t(f[core + 0x1C9]) << 8 | uint32_t(f[core + 0x1CA]) << 16 |
               uint32_t(f[core + 0x1CB]) << 24;
    };
    const std::string invalid_core = "[ZORV] Savestate core state is invalid: " + path + "\n";
    const std::string invalid_lcd = "[ZORV] Savestate PPU state is invalid: " + path + "\n";
    const std::string short_data = "[ZORV] Failed to load savestate data: " + path + "\n";
    // Each row spoils one thing, so the message names the check that caught it. Values sit just
    // past a limit: scanline 154, OAM index 40, and a clock remainder of 4194304. That remainder
    // is 64 bits wide, so a 1 in its high word at 0x1BC is refused too. The row {1, 40} means one
    // sprite, whose index is 40. A core state cut short is refused without a message, while later
    // blocks cut short do report one.
    const struct {
        const char* why;
        std::vector<uint8_t> file;
        std::string message;
        bool audio = true;
    } cases[] = {
        {"40-byte file", cut(40), "[ZORV] Failed to read savestate header: " + path + "\n"},
        {"magic", with(0, {'G', 'B', 'S', 'W'}), "[ZORV] Savestate has invalid magic: " + path + "\n"},
        {"version 8", with(4, u32(8)), "[ZORV] Savestate version mismatch for " + path + " (got 8, expected 9)\n"},
        {"ROM size", with(0x10, u32(0x10000)), "[ZORV] Savestate ROM mismatch for " + path + "\n"},
        {"ROM hash", with(0x08, {0, 0, 0, 0}), "[ZORV] Savestate ROM mismatch for " + path + "\n"},
        {"external RAM size", with(0x14, u32(8192)), "[ZORV] Savestate memory layout mismatch for " + path + "\n"},
        {"WRAM size", with(0x18, u32(0x2000)), "[ZORV] Savestate memory layout mismatch for " + path + "\n"},
        {"I/O size", with(0x28, u32(0x80)), "[ZORV] Savestate memory layout mismatch for " + path + "\n"},
        {"LCD size", with(0x2C, u32(0)), "[ZORV] Savestate PPU layout mismatch for " + path + "\n"},
        {"sound size", with(0x30, u32(0)), "[ZORV] Savestate APU layout mismatch for " + path + "\n"},
        {"sound image into a silent machine", good, "[ZORV] Savestate APU layout mismatch for " + path + "\n", false},
        {"core state cut short", cut(56 + 100), ""},
        {"flag byte 2", with(core + 0x00C, {2}), invalid_core},
        {"IME 2", with(core + 0x010, {2}), invalid_core},
        {"IME pending 2", with(core + 0x011, {2}), invalid_core},
        {"WRAM bank 0", with(core + 0x163, {0}), invalid_core},
        {"WRAM bank 8", with(core + 0x163, {8}), invalid_core},
        {"VRAM bank 2", with(core + 0x164, {2}), invalid_core},
        {"model 2", with(core + 0x020, u32(2)), invalid_core},
        {"timer reload state 5", with(core + 0x182, {5}), invalid_core},
        {"timer reload state 0x80", with(core + 0x182, {0x80}), invalid_core},
        {"timer reload state 0x85", with(core + 0x182, {0x85}), invalid_core},
        {"clock remainder of a whole second", with(core + 0x1B8, u32(4194304)), invalid_core},
        {"clock remainder in the high word", with(core + 0x1BC, u32(1)), invalid_core},
        {"LCD synced ahead of the CPU", with(core + 0x1DC, u32(cycles_in(good) + 1)), invalid_core},
        {"memories cut short", cut(lcd - 10), short_data},
        {"sound image cut short", cut(good.size() - 1), short_data},
        {"LCD mode 4", with(lcd + 0x1C, u32(4)), invalid_lcd},
        {"LCD scanline 154", with(lcd + 0x05, {154}), invalid_lcd},
        {"LCD pixel 161", with(lcd + 0x2C, {161, 0}), invalid_lcd},
        {"LCD 11 sprites", with(lcd + 0x30, {11}), invalid_lcd},
        {"LCD OAM index 40", with(lcd + 0x30, {1, 40}), invalid_lcd},
    };
    for (const auto& c : cases) {
        // The target has run 3 steps and the file's machine 50, so any part of the file leaking in
        // would alter the fingerprint.
        GBContext* ctx = machine(rom, c.audio);
        for (int i = 0; i < 3; i++) gb_run_cycles(ctx, 0);
        auto before = fingerprint(ctx);
        write_file(path, c.file);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(gb_context_load_state_file(ctx, path.c_str())) << c.why;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.why;
        EXPECT_EQ(fingerprint(ctx), before) << c.why;
        // Held in memory, the same bytes are refused the same way.
        testing::internal::CaptureStderr();
        // Passing the path as the label makes the expected message identical for both routes.
        EXPECT_FALSE(gb_context_load_state_memory(ctx, c.file.data(), c.file.size(), path.c_str())) << c.why;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.why;
        EXPECT_EQ(fingerprint(ctx), before) << c.why;
        gb_context_destroy(ctx);
    }

    // The sound unit refusing its image: nothing of the file stays behind.
    GBContext* ctx = machine(rom, true);
    auto before = fingerprint(ctx);
    // The loop left its last damaged file at this path, so the good one is written back; the ROM
    // mismatch check further down reads it too.
    write_file(path, good);
    // The file itself is valid, so the load gets as far as the sound image before it fails. Core
    // state, memories and LCD must then still read as before. The flag stays set until TearDown;
    // the loads below fail earlier, as their messages show.
    g_refuse_sound_image = true;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_load_state_file(ctx, path.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ZORV] Failed to restore APU state from savestate: " + path + "\n");
    EXPECT_EQ(fingerprint(ctx), before);
    gb_context_destroy(ctx);

    // A different ROM, and files that are not there.
    ctx = machine(other_rom, true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_load_state_file(ctx, path.c_str()));
    EXPECT_FALSE(gb_context_load_state_file(ctx, dir.file("missing").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ZORV] Savestate ROM mismatch for " + path + "\n[ZORV] Failed to open savestate for reading: " +
                  dir.file("missing") + "\n");
    EXPECT_FALSE(gb_context_load_state_file(ctx, ""));
    EXPECT_FALSE(gb_context_load_state_file(nullptr, path.c_str()));
    gb_context_destroy(ctx);
}

TEST_F(SavestateTest, StringFieldsEndInsideThemOnLoad) {
    auto rom = cartridge_rom(0x00, 0x00);
    GBContext* ctx = machine(rom, false);
    // Fills the fields to the last byte with no terminator. After the load, the last byte of each
    // must be zero: 63 characters remain in save_id and 64 in sha256. Without that, strlen would
    // run on into the neighbouring fields.
    std::memset(ctx->save_id, 'S', sizeof ctx->save_id);
    std::memset(ctx->config.host_configuration.policy_id, 'P', sizeof ctx->config.host_configuration.policy_id);
    std::memset(ctx->config.host_configuration.sha256, 'H', sizeof ctx->config.host_configuration.sha256);
    testing::internal::CaptureStdout();
    ASSERT_TRUE(gb_context_save_state_file(ctx, path.c_str()));
    GBContext* other = machine(rom, false);
    ASSERT_TRUE(gb_context_load_state_file(other, path.c_str()));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::strlen(other->save_id), 63u);
    EXPECT_EQ(std::strlen(other->config.host_configuration.policy_id),
              sizeof other->config.host_configuration.policy_id - 1);
    EXPECT_EQ(std::strlen(other->config.host_configuration.sha256), 64u);
    gb_context_destroy(ctx);
    gb_context_destroy(other);
}

TEST_F(SavestateTest, FailedWritesKeepThePreviousFile) {
    auto rom = cartridge_rom(0x1B, 0x03);
    GBContext* ctx = machine(rom, true);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(gb_context_save_state_file(ctx, dir.file("none/state.gbsv").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ZORV] Failed to open savestate for writing: " + dir.file("none/state.gbsv") + "\n");

    const std::vector<uint8_t> previous = {1, 2, 3, 4};
    write_file(path, previous);
    // The state needs 245360 bytes and the limit is 100000, so the write breaks off midway. The
    // earlier file must survive untouched, which rules out writing straight over it.
    EXPECT_FALSE(with_file_size_limit(100000, [&] { return gb_context_save_state_file(ctx, path.c_str()); }));
    EXPECT_EQ(read_file(path), previous);
    EXPECT_FALSE(exists(path + ".tmp-v1"));
    EXPECT_FALSE(gb_context_save_state_file(ctx, ""));
    gb_context_destroy(ctx);
}

} // namespace

namespace {

// Callers must check for an empty result before building a machine from it.
std::vector<uint8_t> load_testrom(const std::string& relative) {
    return read_file(std::string(QUENVALE_TESTROM_DIR) + "/" + relative);
}

// Keyed by machine because the serial callback is a plain function pointer without captures, and
// two machines are alive at once in the test below. An address may be reused after a machine is
// freed, so run_frames() clears the entry first.
std::map<GBContext*, std::string> g_serial;

struct Trace {
    std::vector<uint64_t> frame_hashes;
    std::vector<uint64_t> frame_end_cycles;
    std::string serial;
};

// Mixes in whole 32-bit pixels, not single bytes. Without a framebuffer it returns the starting
// constant, so every frame would hash alike; the check that the first and last frames differ
// catches that.
uint64_t frame_hash(GBContext* ctx) {
    const uint32_t* fb = gb_get_framebuffer(ctx);
    uint64_t h = 0xcbf29ce484222325ull;
    for (int i = 0; fb && i < GB_LCD_PIXELS; i++) h = (h ^ fb[i]) * 0x100000001B3ull;
    return h;
}

// Hash and cycle count are taken after the run and before gb_reset_frame(), so both describe the
// frame just finished. The serial text covers this call only: anything sent in an earlier call is
// dropped.
Trace run_frames(GBContext* ctx, int frames) {
    Trace t;
    g_serial[ctx].clear();
    for (int i = 0; i < frames; i++) {
        gb_run_cycles(ctx, 0);
        t.frame_hashes.push_back(frame_hash(ctx));
        t.frame_end_cycles.push_back(ctx->total_cycles);
        gb_reset_frame(ctx);
    }
    t.serial = g_serial[ctx];
    return t;
}

// The model must be 0 or 1 for the state to load again, as the core state check refuses 2.
GBContext* testrom_machine(const std::vector<uint8_t>& rom, uint32_t model, bool audio) {
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.model = model;
    cfg.audio_enabled = audio ? 1 : 0;
    GBContext* ctx = make_machine(rom, nullptr, false, &cfg);
    ctx->callbacks.serial_byte = [](GBContext* c, uint8_t b) { g_serial[c] += char(b); };
    return ctx;
}

// A savestate of a running test ROM, loaded into a fresh machine, carries on
// as if nothing had happened: same T-cycles, same frames, same serial text.
TEST(SavestateRun, TestRomContinuesOnTheSameCycle) {
    const struct {
        const char* rom;
        uint32_t model;
        bool audio;
        int before, after;
        const char* serial_tail; // what the serial text ends with, when it reports there
    } cases[] = {
        {"blargg/cpu_instrs/individual/02-interrupts.gb", 0, false, 7, 200, "Passed\n"},
        {"blargg/cpu_instrs/individual/02-interrupts.gb", 1, true, 11, 200, "Passed\n"},
        {"blargg/oam_bug/rom_singles/1-lcd_sync.gb", 0, true, 13, 120, nullptr},
        {"blargg/cgb_sound/rom_singles/01-registers.gb", 1, true, 9, 120, nullptr},
    };
    ScratchDir dir;
    const std::string path = dir.file("run.gbsv");
    for (const auto& c : cases) {
        auto rom = load_testrom(c.rom);
        ASSERT_FALSE(rom.empty()) << c.rom;
        GBContext* a = testrom_machine(rom, c.model, c.audio);
        run_frames(a, c.before);
        testing::internal::CaptureStdout();
        ASSERT_TRUE(gb_context_save_state_file(a, path.c_str())) << c.rom;
        // Machine a goes on after saving and serves as the reference, so the test also fails if
        // saving disturbs the machine. Cycle counts are absolute: b must start from saved_at for
        // the lists of frame ends to agree.
        const uint64_t saved_at = a->total_cycles;
        Trace straight = run_frames(a, c.after);

        GBContext* b = testrom_machine(rom, c.model, c.audio);
        ASSERT_TRUE(gb_context_load_state_file(b, path.c_str())) << c.rom;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(b->total_cycles, saved_at);
        Trace resumed = run_frames(b, c.after);
        EXPECT_EQ(resumed.frame_end_cycles, straight.frame_end_cycles) << c.rom;
        EXPECT_EQ(resumed.frame_hashes, straight.frame_hashes) << c.rom;
        EXPECT_EQ(resumed.serial, straight.serial) << c.rom;
        if (c.serial_tail) {
            EXPECT_TRUE(straight.serial.ends_with(c.serial_tail)) << c.rom << ": " << straight.serial;
        }
        // Equal pictures could hide a difference in memory or counters, so the final states are
        // compared as well.
        EXPECT_EQ(fingerprint(a), fingerprint(b)) << c.rom;
        // The run did something worth comparing.
        EXPECT_NE(straight.frame_hashes.front(), straight.frame_hashes.back()) << c.rom;
        gb_context_destroy(a);
        gb_context_destroy(b);
    }
}

} // namespace
