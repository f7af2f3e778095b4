// The program with the reference image built in: a picked ROM runs fully
// interpreted, under a save identifier of its own.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/process.h"

namespace fs = std::filesystem;

TEST(XlatProgram, AnotherRomRunsInterpretedUnderItsOwnSaveName) {
    TempDir dir;
    fs::create_directory(dir.path / "saves");
    std::string rom = QUENVALE_TESTROM_DIR "/blargg/dmg_sound/dmg_sound.gb";
    ProcessResult r = run_program({"--headless", "--limit-frames", "30", "--save-dir", (dir.path / "saves").string(),
                                   "--report-interpreter-hotspots"},
                                  {{"QUENVALE_ROM", rom.c_str()}}, dir.path);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("it runs in the interpreter"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("holds no game data"), std::string::npos) << r.err;
    // Everything fell back, from the cartridge entry on.
    EXPECT_NE(r.err.find("Fallback site #1 000:0100 reason=address_not_compiled"), std::string::npos) << r.err;
    EXPECT_TRUE(fs::exists(dir.path / "saves" / "DMG_SOUND.sav"));
    EXPECT_FALSE(fs::exists(dir.path / "saves" / "Quenvale__USA_.sav"));
}

// Translated all the way: the boot, the sound driver's start-up and its ticks
// leave nothing to the interpreter.
TEST(XlatProgram, TheReferenceImageRunsTranslated) {
    TempDir dir;
    ProcessResult r = run_program({"--headless", "--limit-frames", "30", "--report-interpreter-hotspots"},
                                  {{"QUENVALE_ROM", ""}}, dir.path);
    ASSERT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("holds no game data; pick the game's ROM file to play"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[INTERP] No interpreter fallback recorded."), std::string::npos) << r.err;
}
