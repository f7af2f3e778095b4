/*
 * Tests the file side of saving: how a save name becomes a path, which files a load accepts, and
 * how a write replaces the previous file. A write goes to a stage beside the target, named with
 * `.tmp-v1`, which then takes the target's place, so failures and kills must leave the old file
 * whole. The later tests run full machines with the `sdl_` functions as callbacks, where creating
 * a machine loads the files and destroying it saves them. The save directory and the pinned wall
 * clock are set without a context, so tests put them back for whatever runs next.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <random>
#include <thread>

#include "machine_util.h"
#include "platform/persistence.h"
#include "runtime/run_loop.h"
#include "runtime/wall_clock.h"
#include "test_util.h"

using namespace persist_test;

namespace {

// Points the save directory at a scratch directory for one test. The setting belongs to no
// context, so without the reset in `TearDown` the next test would inherit it.
class PersistDir : public ::testing::Test {
protected:
    ScratchDir dir;
    void SetUp() override { ASSERT_TRUE(gb_platform_set_persistence_dir(dir.path().c_str())); }
    void TearDown() override { gb_platform_set_persistence_dir(nullptr); }
    std::string path_of(const char* name, const char* ext) {
        char out[GB_PERSISTENT_PATH_SIZE];
        EXPECT_TRUE(sdl_get_persistent_path(out, name, ext));
        return out;
    }
};

// Only the last path component of a name is kept, with both slash kinds as separators and trailing
// ones ignored, so a name cannot lead out of the save directory. When nothing usable remains, as
// with "a/..", the name falls back to "game". A null or empty extension means ".sav".
TEST_F(PersistDir, SaveNamesBecomePlainFileNames) {
    const struct {
        const char* name;
        const char* ext;
        const char* file;
    } cases[] = {
        {"Quenvale__USA_", nullptr, "Quenvale__USA_.sav"},
        {"Quenvale__USA_", ".rtc", "Quenvale__USA_.rtc"},
        {"Quenvale__USA_", "", "Quenvale__USA_.sav"},
        {"saves/x", ".sav", "x.sav"},
        {"x/", ".sav", "x.sav"},
        {"../../etc/evil", ".sav", "evil.sav"},
        {"..\\..\\evil", ".sav", "evil.sav"},
        {"/abs/olute", ".sav", "olute.sav"},
        {"..", ".sav", "game.sav"},
        {".", ".sav", "game.sav"},
        {"a/..", ".sav", "game.sav"},
        {"///", ".sav", "game.sav"},
        {"", ".sav", "game.sav"},
        {nullptr, ".sav", "game.sav"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(path_of(c.name, c.ext), dir.file(c.file)) << (c.name ? c.name : "(null)");
}

// A truncated path would name a different file, so an overlong one must fail and leave an empty
// string. Save and load both have to pass that refusal on.
TEST_F(PersistDir, PathThatDoesNotFitIsRefusedNotCut) {
    std::string deep = dir.path();
    while (deep.size() < 440) deep += "/dddddddddddddddddddd";
    ASSERT_TRUE(std::filesystem::create_directories(deep));
    ASSERT_TRUE(gb_platform_set_persistence_dir(deep.c_str()));
    char out[GB_PERSISTENT_PATH_SIZE];
    // Subtracts the separator and the four characters of ".sav" to hit exactly 510. With a
    // 450-character directory the name gets 55: 450 + 1 + 55 + 4 = 510.
    std::string fits(510 - deep.size() - 1 - 4, 'n');
    EXPECT_TRUE(sdl_get_persistent_path(out, fits.c_str(), ".sav"));
    EXPECT_EQ(std::strlen(out), 510u);
    std::string too_long = fits + "nn"; // 512 characters with the terminator's slot
    EXPECT_FALSE(sdl_get_persistent_path(out, too_long.c_str(), ".sav"));
    EXPECT_STREQ(out, "");
    uint8_t ram[16] = {1};
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sdl_save_battery_ram(nullptr, too_long.c_str(), ram, sizeof ram));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("too long"), std::string::npos);
    EXPECT_FALSE(sdl_load_battery_ram(nullptr, too_long.c_str(), ram, sizeof ram));
}

// Uses no fixture because it changes the setting itself; the empty string near the end clears it
// again.
TEST(PersistenceDir, OnlyDirectoriesAreAccepted) {
    ScratchDir dir;
    ASSERT_TRUE(gb_platform_set_persistence_dir(dir.path().c_str()));
    write_file(dir.file("plain"), {1});
    EXPECT_FALSE(gb_platform_set_persistence_dir(dir.file("plain").c_str()));
    EXPECT_FALSE(gb_platform_set_persistence_dir(dir.file("missing").c_str()));
    EXPECT_EQ(gb_platform_get_persistence_dir(), dir.path()); // previous value kept

    // Relative and with "..": stored as the absolute, normalised form.
    std::filesystem::create_directories(dir.file("b"));
    auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // "a" does not exist, so this passes only if ".." is resolved in the text of the path before
    // the directory is looked up.
    EXPECT_TRUE(gb_platform_set_persistence_dir("a/../b"));
    // The working directory belongs to the whole process, so it is restored at once. The
    // comparison after it also shows that the stored path no longer depends on it.
    std::filesystem::current_path(cwd);
    EXPECT_EQ(gb_platform_get_persistence_dir(), dir.file("b"));

    EXPECT_TRUE(gb_platform_set_persistence_dir(""));
    EXPECT_EQ(gb_platform_get_persistence_dir(), "");
    // Without a save directory, files live beside the executable.
    char out[GB_PERSISTENT_PATH_SIZE];
    ASSERT_TRUE(sdl_get_persistent_path(out, "Quenvale__USA_", ".sav"));
    auto exe_dir = std::filesystem::canonical("/proc/self/exe").parent_path();
    EXPECT_EQ(std::string(out), (exe_dir / "Quenvale__USA_.sav").string());
    // Normalising alone does not make a path absolute: a relative one stays relative and an empty
    // one stays empty.
    EXPECT_EQ(resolve_writable_path("a/./b/../c"), "a/c");
    EXPECT_EQ(resolve_writable_path(""), "");
}

// A file one byte off is refused in both directions, leaving the caller's buffer as it was and
// setting `persistence_rejected`. A missing file also fails to load but is no rejection: the flag
// stays 0 and nothing is printed.
TEST_F(PersistDir, LoadsAcceptOnlyTheExactSize) {
    HandContext ctx(pattern_rom(0x8000));
    const std::vector<uint8_t> stored = pattern_rom(2048);
    const struct {
        size_t file_size; // 0: no file
        bool loaded;
    } cases[] = {{0, false}, {2048, true}, {2047, false}, {2049, false}};
    for (const auto& c : cases) {
        // Cleared by hand so that each case shows its own result and not that of the one before.
        ctx->persistence_rejected = 0;
        std::filesystem::remove(dir.file("g.sav"));
        std::vector<uint8_t> file(stored.begin(), stored.begin() + std::min<size_t>(c.file_size, 2048));
        // Lengthens the 2049-byte case with one 0x77; the copy above stops at 2048 because
        // `stored` has no more.
        file.resize(c.file_size, 0x77);
        if (c.file_size) write_file(dir.file("g.sav"), file);
        // The 0xEE fill makes a partial read visible: after a refusal, every byte must still be
        // 0xEE.
        std::vector<uint8_t> ram(2048, 0xEE);
        testing::internal::CaptureStderr();
        EXPECT_EQ(sdl_load_battery_ram(ctx.get(), "g", ram.data(), ram.size()), c.loaded) << c.file_size;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ram, c.loaded ? stored : std::vector<uint8_t>(2048, 0xEE)) << c.file_size;
        bool rejected = c.file_size && !c.loaded;
        EXPECT_EQ(ctx->persistence_rejected, rejected ? 1 : 0) << c.file_size;
        EXPECT_EQ(err, rejected ? "[ZORV] Rejected battery RAM '" + dir.file("g.sav") +
                                      "': expected exactly 2048 bytes; automatic persistence overwrite suppressed\n"
                                : "");
        if (c.file_size) {
            EXPECT_EQ(read_file(dir.file("g.sav")), file); // never touched
        }
    }
    // The clock record has its own extension and message.
    write_file(dir.file("g.rtc"), std::vector<uint8_t>(41));
    uint8_t record[40];
    testing::internal::CaptureStderr();
    EXPECT_FALSE(sdl_load_rtc_data(ctx.get(), "g", record, sizeof record));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[ZORV] Rejected RTC data '" + dir.file("g.rtc") +
                  "': expected exactly 40 bytes; automatic persistence overwrite suppressed\n");
}

// Covers a stage left behind by an interrupted save. It must not be loaded in place of the missing
// target, and the next save must get past it.
TEST_F(PersistDir, LeftoverStageIsNeverReadAndIsReplaced) {
    write_file(dir.file("g.sav.tmp-v1"), std::vector<uint8_t>(16, 0x55));
    std::vector<uint8_t> ram(16, 0);
    EXPECT_FALSE(sdl_load_battery_ram(nullptr, "g", ram.data(), ram.size()));
    EXPECT_EQ(ram, std::vector<uint8_t>(16, 0));

    // A stage that is a link to another file is replaced, not written through.
    write_file(dir.file("victim"), {1, 2, 3});
    std::filesystem::remove(dir.file("g.sav.tmp-v1"));
    // Opening the stage by name and writing would follow the link and destroy "victim", so the old
    // directory entry has to go before the new stage is created.
    std::filesystem::create_symlink(dir.file("victim"), dir.file("g.sav.tmp-v1"));
    std::vector<uint8_t> data(16, 0x66);
    EXPECT_TRUE(sdl_save_battery_ram(nullptr, "g", data.data(), data.size()));
    EXPECT_EQ(read_file(dir.file("victim")), std::vector<uint8_t>({1, 2, 3}));
    EXPECT_EQ(read_file(dir.file("g.sav")), data);
    EXPECT_FALSE(exists(dir.file("g.sav.tmp-v1")));
    EXPECT_TRUE(sdl_load_battery_ram(nullptr, "g", ram.data(), ram.size()));
    EXPECT_EQ(ram, data);
}

// Breaks a write at three points: creating the stage, filling it and replacing the target. Each
// time the call must return false, keep the old 4096 bytes and leave no stage behind.
TEST_F(PersistDir, FailedTransactionsKeepThePreviousFile) {
    const std::vector<uint8_t> old_data(4096, 0x11), new_data(4096, 0x22);
    const std::string target = dir.file("t.sav");
    const std::string stage = target + ".tmp-v1";
    const struct {
        const char* why;
        std::function<bool()> run;
        std::string message;
    } cases[] = {
        {"stage cannot be created",
         [&] {
             return write_persistence_transaction(dir.file("none/t.sav").c_str(), new_data.data(), new_data.size(),
                                                  GB_PERSIST_BATTERY_RAM);
         },
         "[ZORV] battery RAM transaction v1 could not stage '" + dir.file("none/t.sav.tmp-v1") +
             "': No such file or directory; previous file retained\n"},
        {"staged write cut short",
         [&] {
             // The limit of 1000 bytes is below the 4096 to be written, so the stage is created
             // but cannot be completed. The empty message skips the text comparison;
             // `CutShortWriteNamesBothCounts` checks that wording.
             return with_file_size_limit(1000, [&] {
                 return write_persistence_transaction(target.c_str(), new_data.data(), new_data.size(),
                                                      GB_PERSIST_RTC_DATA);
             });
         },
         ""},
        {"target cannot be replaced",
         [&] {
             // A file cannot be renamed over a directory, so the stage is written in full and only
             // the last step fails. "inner" must survive as well.
             std::filesystem::create_directories(dir.file("d.sav/inner"));
             return write_persistence_transaction(dir.file("d.sav").c_str(), new_data.data(), new_data.size(),
                                                  GB_PERSIST_BATTERY_RAM);
         },
         "[ZORV] battery RAM transaction v1 could not atomically replace '" + dir.file("d.sav") +
             "': Is a directory; previous file retained\n"},
    };
    for (const auto& c : cases) {
        write_file(target, old_data);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(c.run()) << c.why;
        std::string err = testing::internal::GetCapturedStderr();
        if (!c.message.empty()) {
            EXPECT_EQ(err, c.message) << c.why;
        }
        EXPECT_EQ(read_file(target), old_data) << c.why;
        EXPECT_FALSE(exists(stage)) << c.why;
        EXPECT_FALSE(exists(dir.file("d.sav.tmp-v1"))) << c.why;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("d.sav/inner")));
}

TEST_F(PersistDir, CutShortWriteNamesBothCounts) {
    // Seen from a child process whose stderr goes to a file we read back.
    const std::vector<uint8_t> data(4096, 0x22);
    const std::string target = dir.file("t.rtc");
    const std::string log = dir.file("err.log");
    // Empties the stdio buffers before forking, so the child does not inherit pending output that
    // could be printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 2);
        // By default this signal would kill the child when it exceeds the size limit. Ignored, it
        // lets the write fail and the function report it.
        std::signal(SIGXFSZ, SIG_IGN);
        // Lower than the 4096 bytes of data but ample for the log, which falls under the same
        // limit.
        struct rlimit rl = {3000, 3000};
        setrlimit(RLIMIT_FSIZE, &rl);
        // Leaves without running the test framework's or the parent's cleanup in the child. Exit
        // code 1 stands for the expected refusal.
        _exit(write_persistence_transaction(target.c_str(), data.data(), data.size(), GB_PERSIST_RTC_DATA) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    auto text = read_file(log);
    std::string err(text.begin(), text.end());
    // `rfind` with position 0 tests for a prefix. The number of bytes written is left open; only
    // the expected count is fixed.
    EXPECT_EQ(err.rfind("[ZORV] RTC data transaction v1 rejected staged write '" + target + ".tmp-v1' (expected 4096 bytes, wrote ", 0), 0u) << err;
    EXPECT_NE(err.find("); previous file retained\n"), std::string::npos) << err;
    EXPECT_FALSE(exists(target));
    EXPECT_FALSE(exists(target + ".tmp-v1"));
}

// Kill a saving process at random moments: the file is always one whole
// generation, never a torn mix, and the leftover stage is never read.
TEST(PersistCrash, KilledSaverLeavesOldOrNewContentInFull) {
    constexpr size_t kSize = 32768;
    ScratchDir dir;
    const std::string sav = dir.file("crash.sav");
    std::mt19937 rng(std::random_device{}());
    unsigned seen_stage = 0;
    for (int round = 0; round < 30; round++) {
        std::fflush(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            // Runs the saver as a separate program, so the kill hits a process that does nothing
            // but save. Code 127 below means it could not be started, which the `WIFSIGNALED`
            // check then reports.
            execl(QUENVALE_SAVE_LOOP_HELPER, QUENVALE_SAVE_LOOP_HELPER, dir.path().c_str(),
                  std::to_string(kSize).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid, 0);
        // Wait for a first commit (from this or an earlier round), then strike.
        for (int i = 0; i < 2000 && !exists(sav); i++) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Up to 20 ms of random delay spreads the kills over different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        // Waiting until the child is gone ensures nothing is still writing when the file is read.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "helper exited early with " << WEXITSTATUS(status);
        seen_stage += exists(sav + ".tmp-v1");

        auto bytes = read_file(sav);
        ASSERT_EQ(bytes.size(), kSize) << "round " << round;
        // Relies on the helper filling each generation with a single byte value, so a mix of two
        // generations shows up as unequal bytes.
        ASSERT_TRUE(std::all_of(bytes.begin(), bytes.end(), [&](uint8_t b) { return b == bytes[0]; }))
            << "torn file in round " << round;
        ASSERT_TRUE(gb_platform_set_persistence_dir(dir.path().c_str()));
        std::vector<uint8_t> ram(kSize);
        EXPECT_TRUE(sdl_load_battery_ram(nullptr, "crash", ram.data(), ram.size()));
        EXPECT_EQ(ram, bytes);
        gb_platform_set_persistence_dir(nullptr);
    }
    // Recorded but not asserted, since whether a kill lands while a stage exists depends on
    // timing.
    RecordProperty("rounds_with_leftover_stage", int(seen_stage));
}

// The save ID and callbacks are installed before the ROM is loaded because the saved files are
// read before this function returns; the tests look at `eram` and `persistence_rejected` straight
// afterwards. The ROM must reach past 0x147, and the caller destroys the context, which is also
// what writes the files.
GBContext* host_machine(const std::vector<uint8_t>& rom) {
    GBConfig cfg = Quenvale__USA__default_config();
    cfg.model = 0;
    cfg.audio_enabled = 0;
    GBContext* ctx = gb_context_create(&cfg);
    gb_context_set_save_id(ctx, "Quenvale__USA_");
    GBPlatformCallbacks cb = {};
    cb.load_battery_ram = sdl_load_battery_ram;
    cb.save_battery_ram = sdl_save_battery_ram;
    cb.load_rtc = sdl_load_rtc_data;
    cb.save_rtc = sdl_save_rtc_data;
    gb_set_platform_callbacks(ctx, &cb);
    gb_context_load_rom(ctx, rom.data(), rom.size());
    ctx->mbc_type = rom[0x147];
    gb_context_reset(ctx, true);
    return ctx;
}

// The tests count on each pass being about one frame, roughly 60 to the second: 150 passes move
// the clock by about 2.5 seconds.
void run_frames(GBContext* ctx, int frames) {
    for (int i = 0; i < frames; i++) {
        gb_run_cycles(ctx, 0);
        gb_reset_frame(ctx);
    }
}

// What a run wrote to battery RAM and the clock is there after a restart.
TEST_F(PersistDir, BatteryRamAndClockSurviveRunAndRestart) {
    auto rom = read_file(std::string(QUENVALE_TESTROM_DIR) + "/blargg/oam_bug/rom_singles/1-lcd_sync.gb");
    ASSERT_FALSE(rom.empty());
    testing::internal::CaptureStdout();
    GBContext* ctx = host_machine(rom);
    run_frames(ctx, 120);
    ASSERT_GT(ctx->eram_size, 4u);
    // Copied before the context is destroyed, since `eram` cannot be read after that and the copy
    // is what the saved file is compared with.
    std::vector<uint8_t> ram(ctx->eram, ctx->eram + ctx->eram_size);
    EXPECT_EQ(ram[1], 0xDE); // the test ROM's signature
    EXPECT_EQ(ram[2], 0xB0);
    gb_context_destroy(ctx);
    EXPECT_EQ(read_file(dir.file("Quenvale__USA_.sav")), ram);
    ctx = host_machine(rom);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::vector<uint8_t>(ctx->eram, ctx->eram + ctx->eram_size), ram);
    EXPECT_NE(out.find("[ZORV] Loaded battery RAM for 'Quenvale__USA_'"), std::string::npos);
    gb_context_destroy(ctx);

    // The clock: runs with the machine, and with the wall clock while it is off.
    auto clock_rom = cartridge_rom(0x10, 0x02);
    testing::internal::CaptureStdout();
    // Pinning keeps real time out of the test; the gap between the two runs is exactly 5010 - 5000
    // = 10 seconds.
    zorv_wall_clock_pin(true, 5000);
    ctx = host_machine(clock_rom);
    run_frames(ctx, 150); // about 2.5 clock seconds
    ctx->eram[7] = 0x77;
    const uint8_t seconds = ctx->rtc.s;
    // Holds the part of a second not yet counted. Only whole seconds pass while the machine is
    // off, so it must come back unchanged.
    const uint64_t remainder = ctx->rtc.last_time;
    EXPECT_GE(seconds, 2);
    gb_context_destroy(ctx);
    zorv_wall_clock_pin(true, 5010);
    ctx = host_machine(clock_rom);
    testing::internal::GetCapturedStdout();
    zorv_wall_clock_pin(false, 0);
    // If the first run ended at 2 seconds, the restart shows 12, well below the wrap at 60.
    EXPECT_EQ(ctx->rtc.s, seconds + 10);
    EXPECT_EQ(ctx->rtc.last_time, remainder);
    EXPECT_EQ(ctx->eram[7], 0x77);
    EXPECT_EQ(read_file(dir.file("Quenvale__USA_.rtc")).size(), 40u);
    ctx->callbacks.save_battery_ram = nullptr;
    gb_context_destroy(ctx);
}

// Tells a replaced file from an untouched one: renaming a stage over the target brings in a new
// inode even when the bytes are the same. Returns 0 if the file cannot be examined.
ino_t inode_of(const std::string& path) {
    struct stat st = {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A battery file of the wrong size is refused, and neither it nor the clock
// record beside it is written over by the run or by the machine's end.
TEST_F(PersistDir, WrongSizeBatteryFileSurvivesRunAndDestroyUntouched) {
    const auto rom = cartridge_rom(0x10, 0x02); // clock, RAM and battery
    const std::string sav = dir.file("Quenvale__USA_.sav"), rtc = dir.file("Quenvale__USA_.rtc");
    // A good run first, for a clock record the bad runs will load.
    testing::internal::CaptureStdout();
    zorv_wall_clock_pin(true, 5000);
    GBContext* ctx = host_machine(rom);
    run_frames(ctx, 30);
    const size_t ram_size = ctx->eram_size;
    ASSERT_EQ(ram_size, 8192u);
    // Gives the RAM known contents before the context is destroyed, which saves them along with
    // the clock record.
    for (size_t i = 0; i < ram_size; i++) ctx->eram[i] = uint8_t(i * 7 + 3);
    const std::vector<uint8_t> good(ctx->eram, ctx->eram + ram_size);
    gb_context_destroy(ctx);
    testing::internal::GetCapturedStdout();
    const std::vector<uint8_t> record = read_file(rtc);
    ASSERT_EQ(record.size(), 40u);

    const struct {
        const char* why;
        // The empty file exists, so unlike a missing one it counts as rejected.
        size_t size;
    } cases[] = {{"one byte short", ram_size - 1}, {"one byte long", ram_size + 1}, {"empty", 0}};
    for (const auto& c : cases) {
        // `std::min` keeps the copy within `good` for the 8193-byte case, which the `resize` below
        // then extends by one 0x5A.
        std::vector<uint8_t> file(good.begin(), good.begin() + std::min(c.size, ram_size));
        file.resize(c.size, 0x5A);
        std::filesystem::remove(sav);
        std::filesystem::remove(rtc);
        ASSERT_TRUE(write_file(sav, file));
        // This record is valid by itself. It must still stay as it is, because rejecting the
        // battery file suppresses saving for both files.
        ASSERT_TRUE(write_file(rtc, record));
        // Taken after both files are written, so any later change of inode comes from the machine.
        const ino_t sav_inode = inode_of(sav), rtc_inode = inode_of(rtc);

        zorv_wall_clock_pin(true, 9000); // a rewritten record would carry this time
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        ctx = host_machine(rom);
        EXPECT_EQ(ctx->persistence_rejected, 1) << c.why;
        run_frames(ctx, 120);
        // Makes the RAM differ from what the run left, so there is something to save when the
        // context is destroyed.
        ctx->eram[7] ^= 0xFF;
        gb_context_destroy(ctx);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string out = testing::internal::GetCapturedStdout();
        zorv_wall_clock_pin(false, 0);

        EXPECT_NE(err.find("[ZORV] Rejected battery RAM '" + sav +
                           "': expected exactly 8192 bytes; automatic persistence overwrite suppressed\n"),
                  std::string::npos)
            << c.why << "\n" << err;
        EXPECT_NE(err.find("[ZORV] Automatic persistence save suppressed because persisted data was rejected "
                           "during load\n"),
                  std::string::npos)
            << c.why << "\n" << err;
        // Checks standard output too: no save may be reported, neither during the run nor at the
        // end.
        EXPECT_EQ(out.find("[ZORV] Saved"), std::string::npos) << c.why << "\n" << out;
        EXPECT_EQ(read_file(sav), file) << c.why;
        EXPECT_EQ(read_file(rtc), record) << c.why;
        EXPECT_EQ(inode_of(sav), sav_inode) << c.why; // not replaced by an identical copy either
        EXPECT_EQ(inode_of(rtc), rtc_inode) << c.why;
        // Exactly the two original files may remain, which rules out a leftover stage or a copy
        // under another name.
        size_t entries = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            entries++;
            EXPECT_TRUE(e.path() == sav || e.path() == rtc) << c.why << ": " << e.path();
        }
        EXPECT_EQ(entries, 2u) << c.why;
    }
}

} // namespace
