// The debug capture file and the sound trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "sound/apu.h"
#include "sound_fixture.h"

namespace fs = std::filesystem;

namespace {

// The clock makes 44,100 samples from 4,194,304 cycles, about 95.1 cycles each, so 96 cycles reach
// the next one from wherever the accumulator stands.
constexpr uint32_t SAMPLE_CYCLES = 96; // at least one sample per 96 cycles

// Runs each test in an empty directory of its own: the files go to the current one.
class SoundDebugFiles : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        // The process id and test name keep tests that run side by side out of each other's
        // directory.
        dir_ = fs::temp_directory_path() / ("sound_debug_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::current_path(dir_);
    }
    void TearDown() override {
        // The debug switches belong to no machine, so they would stay on for the next test.
        gb_audio_set_debug(false);
        gb_audio_set_debug_trace(false);
        gb_audio_set_debug_capture_seconds(0);
        // Leave the directory before deleting it, or the next SetUp would ask for a current path
        // that is gone.
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    // Channel 1 on both sides, duty 2, volume 15 with no envelope. The trigger comes last because
    // it starts the channel with the volume written before it.
    static void audible(SoundMachine& m) {
        m.write(0xFF25, 0x11);
        m.write(0xFF11, 0x80);
        m.write(0xFF12, 0xF0);
        m.write(0xFF14, 0x80);
    }
    fs::path old_, dir_;
};

TEST_F(SoundDebugFiles, CaptureWritesExactlyTheConfiguredSeconds) {
    SoundMachine m;
    audible(m);
    gb_audio_set_debug_capture_seconds(1);
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    // Half a second more than configured, so the capture has to stop by itself.
    m.run(4194304 + 4194304 / 2, 100);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("[AUDIO] Debug audio capture enabled\n"), std::string::npos);
    EXPECT_NE(out.find("[AUDIO] Debug capture complete. Wrote 44100 samples to debug_audio.raw\n"), std::string::npos);
    ASSERT_TRUE(fs::exists("debug_audio.raw"));
    // 44,100 frames of two 16-bit samples, 4 bytes each.
    EXPECT_EQ(fs::file_size("debug_audio.raw"), 176400u);

    // The file holds the samples handed to the host, little-endian, left first.
    std::ifstream in("debug_audio.raw", std::ios::binary);
    unsigned char frame[4];
    in.read(reinterpret_cast<char*>(frame), 4);
    // The bytes are joined as an int, and the cast brings back the sign: 00 1E gives 0x1E00, which
    // is 7680.
    EXPECT_EQ(int16_t(frame[0] | frame[1] << 8), m.samples[0].first);
    EXPECT_EQ(int16_t(frame[2] | frame[3] << 8), m.samples[0].second);
    // Volume 15 * master level 8 * scale 64.
    EXPECT_EQ(m.samples[0].first, 7680);
}

TEST_F(SoundDebugFiles, ShortCaptureAndResetByMachineReset) {
    SoundMachine m;
    gb_audio_set_debug_capture_seconds(1);
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    // About 1,009 samples, far short of a second, so the capture is still open at the reset.
    m.run(1000 * SAMPLE_CYCLES);
    // A machine reset mid-capture starts again and overwrites the file.
    gb_audio_reset(m.apu());
    EXPECT_EQ(fs::file_size("debug_audio.raw"), m.samples.size() * 4);
    // Count only what follows the reset: about 10 samples, so anything left of the longer first
    // capture would show in the file size.
    m.samples.clear();
    m.run(SAMPLE_CYCLES * 10);
    gb_audio_set_debug(false); // flushes and closes
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fs::file_size("debug_audio.raw"), m.samples.size() * 4);
}

TEST_F(SoundDebugFiles, UnopenableCaptureIsNotRetriedEverySample) {
    SoundMachine m;
    fs::create_directory("debug_audio.raw"); // fopen("wb") fails on a directory
    testing::internal::CaptureStdout();
    gb_audio_set_debug(true);
    m.run(200 * SAMPLE_CYCLES);
    // With the directory gone an open would succeed, so a file appearing during the next run would
    // betray a retry.
    fs::remove("debug_audio.raw");
    m.run(200 * SAMPLE_CYCLES);
    EXPECT_FALSE(fs::exists("debug_audio.raw"));
    // The next capture reset tries again.
    gb_audio_set_debug(false);
    gb_audio_set_debug(true);
    m.run(200 * SAMPLE_CYCLES);
    gb_audio_set_debug(false);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(fs::exists("debug_audio.raw"));
    EXPECT_GT(fs::file_size("debug_audio.raw"), 0u);
}

TEST_F(SoundDebugFiles, TraceLinesAndSecondSummaries) {
    SoundMachine m;
    testing::internal::CaptureStdout();
    gb_audio_set_debug_trace(true);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "[AUDIO] Debug audio trace enabled\n");
    audible(m);
    m.write(0xFF15, 0x01);
    // Just past two seconds: both summaries are due and a third is not.
    m.run(2 * 4194304 + 1000, 64);
    gb_audio_set_debug_trace(false);

    std::ifstream in("debug_audio_trace.log");
    std::string line;
    std::vector<std::string> lines;
    while (std::getline(in, line)) lines.push_back(line);
    // Guards the fixed indexes below.
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "[WRITE] cyc=0 addr=FF25 NR51 <= 11");
    EXPECT_EQ(lines[3], "[WRITE] cyc=0 addr=FF14 NR14 <= 80");
    // rfind with position 0 matches only at the start of the line, so the rest of the state may
    // vary.
    EXPECT_EQ(lines[4].rfind("[STATE] cyc=0 reason=trigger-ch1 nr50=77 nr51=11 nr52=F1 | ch1 en=1 len=64 vol=15 duty=2 freq=0 pos=0 |", 0), 0u) << lines[4];
    EXPECT_EQ(lines[5], "[WRITE] cyc=0 addr=FF15 WAVE <= 01");
    // 95 * 44,100 is still below 4,194,304 and 96 * 44,100 is above it, so the first sample falls
    // on cycle 96.
    EXPECT_EQ(lines[6], "[FIRST-NONZERO] sample=1 time_ms=0.02 cyc=96 left=7680 right=7680 ch=[15,0,0,0]");
    EXPECT_EQ(lines[7].rfind("[STATE] cyc=96 reason=first-nonzero ", 0), 0u);
    std::vector<std::string> seconds;
    for (const auto& l : lines) {
        if (l.rfind("[SECOND", 0) == 0) seconds.push_back(l);
    }
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[0].rfind("[SECOND 1] cyc=", 0), 0u);
    // The low half of the wave comes out negative, not zero, so every sample counts as nonzero.
    EXPECT_NE(seconds[0].find(" nonzero=44100/44100 peak="), std::string::npos) << seconds[0];
    EXPECT_NE(seconds[0].find(" ch1=44100 ch2=0 ch3=0 ch4=0"), std::string::npos) << seconds[0];
    EXPECT_EQ(seconds[1].rfind("[SECOND 2] cyc=", 0), 0u);
}

} // namespace
