/*
 * Runs the program as a child process and checks its exit code, its two output streams and the
 * files it leaves. Many tests feed table rows through one path: placeholders are expanded, the
 * child runs in a fresh temporary folder, and its result is compared with the row's required and
 * forbidden substrings. Tests that need extra environment variables, prepared files or a second
 * run in the same folder build their own folder and call the runner or the row helpers directly.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"

namespace fs = std::filesystem;

namespace {

// QUENVALE_TESTROM_DIR has to be a string literal, as it is joined to "/blargg" at compile time.
// kCpuInstrs is built from this string, so it must stay below it: objects in one file are
// initialised from top to bottom.
const std::string kRoms = QUENVALE_TESTROM_DIR "/blargg";
const std::string kCpuInstrs = kRoms + "/cpu_instrs/cpu_instrs.gb";
// Without a picked ROM the built-in image runs; by default that is the reference image.
const char* const kReferenceImage = "holds no game data; pick the game's ROM file to play";

// "{dir}" is the run's folder, "{roms}" the test ROM folder.
std::string expand(std::string s, const fs::path& dir) {
    // The first pair is spelled out because the list's element type is deduced from it; the second
    // can then be a bare brace list.
    for (auto [key, value] : {std::pair<std::string, std::string>{"{dir}", dir.string()}, {"{roms}", kRoms}}) {
        // The search restarts at the front after each replacement, so repeated keys are all
        // replaced, but a value containing its own key would loop for ever. With the folder
        // /tmp/x, "{dir}/s.json" becomes "/tmp/x/s.json".
        for (size_t at; (at = s.find(key)) != std::string::npos;) s.replace(at, key.size(), value);
    }
    return s;
}

// One run and what it must give. Rows are filled by position, so a row that only needs out_lacks
// writes {} for each list before it; an empty list checks nothing.
struct Case {
    const char* name;
    std::vector<std::string> args;
    // Not owned: the string must outlive the table. Placeholders are expanded here as in args.
    const char* rom; // QUENVALE_ROM; "" is the dialog's Cancel
    int exit_code;
    std::vector<std::string> err_has = {};
    std::vector<std::string> out_has = {};
    std::vector<std::string> err_lacks = {};
    std::vector<std::string> out_lacks = {};
};

// An empty rom is passed on as a variable set to "", which is not the same as nullptr, which would
// remove it. The local strings stay alive until the child has ended and its result is returned.
ProcessResult run_case(const Case& c, const fs::path& dir) {
    std::vector<std::string> args;
    for (const std::string& a : c.args) args.push_back(expand(a, dir));
    std::string rom = expand(c.rom, dir);
    return run_program(args, {{"QUENVALE_ROM", rom.c_str()}}, dir);
}

void check_case(const Case& c, const ProcessResult& r) {
    // A timeout leaves only this function, so the remaining checks of the row are skipped while
    // run_table goes on with the next row.
    ASSERT_FALSE(r.timed_out) << c.name;
    EXPECT_EQ(r.exit_code, c.exit_code) << c.name << "\nstderr:\n" << r.err;
    // The lists hold plain substrings: neither their order nor how often they occur is checked.
    for (const std::string& s : c.err_has) EXPECT_NE(r.err.find(s), std::string::npos) << c.name << ": " << s << "\n" << r.err;
    for (const std::string& s : c.out_has) EXPECT_NE(r.out.find(s), std::string::npos) << c.name << ": " << s << "\n" << r.out;
    for (const std::string& s : c.err_lacks) EXPECT_EQ(r.err.find(s), std::string::npos) << c.name << ": " << s;
    for (const std::string& s : c.out_lacks) EXPECT_EQ(r.out.find(s), std::string::npos) << c.name << ": " << s;
}

// The folder is removed at the end of each row. A test that looks at the files left behind must
// hold its own TempDir and call run_case and check_case itself.
void run_table(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        TempDir dir;
        ProcessResult r = run_case(c, dir.path);
        check_case(c, r);
    }
}

// Where two options are bad, only the first is reported. A slow-frame threshold of -2 comes out as
// 1.000 ms under --debug-performance, while a given 5 stays 5.000 ms.
TEST(Program, CommandLineAndConfigurationErrors) {
    // The rows keep pointers into this copy, so it must live until run_table returns.
    const std::string rom = kCpuInstrs;
    run_table({
        {"bad RTC time", {"--rtc-unix-time", "12x"}, "", 1, {"Invalid RTC Unix time: 12x\n"}},
        {"empty RTC time", {"--rtc-unix-time", ""}, "", 1, {"Invalid RTC Unix time: \n"}},
        {"presentation", {"--native-presentation", "modern"}, "", 1,
         {"Unknown native presentation 'modern' (expected native or original)"}},
        {"first failing option wins", {"--native-presentation", "x", "--rtc-unix-time", "bad"}, "", 1,
         {"Unknown native presentation 'x'"}, {}, {"Invalid RTC Unix time"}},
        {"dmg refused", {"--model", "dmg"}, "", 1, {"CGB-only ROMs cannot run with --model dmg"}},
        {"model in capitals", {"--model", "DMG"}, "", 1, {"Unknown model 'DMG' (expected auto, dmg, or cgb)"}},
        {"state with differential", {"--load-state-file", "s", "--differential"}, "", 1,
         {"--load-state-file is for normal execution; use --differential-state in differential mode"}},
        {"differential with state", {"--differential", "5", "--load-state-file", "s"}, "", 1,
         {"--load-state-file is for normal execution"}},
        {"help", {"--headless", "--help"}, "", 0, {}, {"usage: quenvale [options]", "--differential"}, {},
         {"Frame limit"}},
        {"help as another option's argument", {"--log-file", "-h", "--limit-frames", "1", "--headless"}, "", 0, {},
         {}, {}, {"usage:"}},
        {"missing save dir", {"--save-dir", "{dir}/missing"}, "", 1, {"Invalid save directory: "}},
        {"save dir is a file", {"--save-dir", "{dir}/.stdout"}, "", 1, {"Invalid save directory: "}},
        {"RTC 0 is an override", {"--rtc-unix-time", "0", "--headless", "--limit-frames", "1"}, rom.c_str(), 0, {},
         {"[ZORV] RTC Unix time override: 0\n"}},
        {"last word without argument", {"--headless", "--limit-frames", "1", "--limit"}, rom.c_str(), 0, {}, {},
         {}, {"Instruction limit"}},
        {"debug performance", {"--debug-performance", "--log-slow-frames", "-2", "--benchmark", "--limit-frames", "1"},
         rom.c_str(), 0,
         {"[PERF] Enabled performance debug logging (frame>=1.000ms, vsync>=0.100ms, fallbacks, LCD transitions, "
          "audio stats)"}},
        {"debug performance keeps a threshold", {"--debug-performance", "--log-slow-frames", "5", "--benchmark",
                                                 "--limit-frames", "1"},
         rom.c_str(), 0, {"(frame>=5.000ms, vsync>=0.100ms"}},
    });
}

// A bad pick is no failure: each row expects exit code 0 and the built-in image's message. A
// missing file and a folder both count as not opened, while an empty file is opened and then
// refused for its size.
TEST(Program, WithoutAPickedRomTheBuiltInImageRuns) {
    run_table({
        {"cancelled", {"--headless", "--limit-frames", "2"}, "", 0, {kReferenceImage}},
        {"benchmark", {"--benchmark", "--limit-frames", "2"}, "", 0, {kReferenceImage}},
        {"missing file", {"--headless", "--limit-frames", "2"}, "{dir}/none.gb", 0,
         {"Failed to open ROM file.\n", kReferenceImage}},
        {"a folder", {"--headless", "--limit-frames", "2"}, "{dir}", 0, {"Failed to open ROM file.\n", kReferenceImage}},
        {"empty file", {"--headless", "--limit-frames", "2"}, "{dir}/.stdout", 0,
         {"Invalid ROM file size.\n", kReferenceImage}},
    });
}

// The desktop chooser is started without a shell: a fake zenity on PATH
// records its arguments and answers with a path full of shell syntax.
TEST(Program, DesktopFileChooser) {
    TempDir dir;
    fs::path bin = dir.path / "bin";
    fs::create_directory(bin);
    {
        // The inner block closes the stream before the script is used. Otherwise its text might
        // still be buffered, and Linux refuses to execute a file that is open for writing.
        std::ofstream script(bin / "zenity");
        // One argument per line shows where each argument begins and ends. Without FAKE_ANSWER the
        // script prints nothing and exits with 1, which plays the part of Cancel.
        script << "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/args.txt\"\n"
                  "[ -n \"$FAKE_ANSWER\" ] || exit 1\nprintf '%s\\n' \"$FAKE_ANSWER\"\n";
    }
    // A file made by ofstream has no execute permission, so it could not be started from PATH.
    fs::permissions(bin / "zenity", fs::perms::owner_all);
    // If a shell ever read this name, the $(...) part would create "pwned" in the child's working
    // folder, which is where the test looks for it.
    fs::path rom = dir.path / "a b;$(touch pwned)'.gb";
    fs::copy_file(kCpuInstrs, rom);
    // The fake's folder comes first so that it hides an installed zenity. The rest of PATH stays
    // because the script itself calls dirname.
    std::string path = std::string(bin) + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin");

    // The runner strips any display, so one is given back here. No server has to listen on :99, as
    // the fake never connects to it.
    ProcessResult r = run_program({"--headless", "--limit-frames", "1"},
                                  {{"DISPLAY", ":99"}, {"PATH", path.c_str()}, {"FAKE_ANSWER", rom.c_str()}},
                                  dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_FALSE(fs::exists(dir.path / "pwned"));
    EXPECT_EQ(read_file(bin / "args.txt"),
              "--file-selection\n--title=Select Quenvale ROM\n"
              "--file-filter=Game Boy ROMs (*.gb;*.gbc;*.bin) | *.gb *.gbc *.bin\n"
              "--file-filter=All Files (*.*) | *\n");

    // The same set-up without FAKE_ANSWER: the chooser fails, and the built-in image must run
    // instead.
    r = run_program({"--headless", "--limit-frames", "1"}, {{"DISPLAY", ":99"}, {"PATH", path.c_str()}}, dir.path);
    EXPECT_EQ(r.exit_code, 0) << "Cancel in the chooser";
    EXPECT_NE(r.err.find(kReferenceImage), std::string::npos);
}

TEST(Program, RomFileSizeLimitsAndFifos) {
    TempDir dir;
    fs::path big = dir.path / "big.gb", max = dir.path / "max.gb", fifo = dir.path / "fifo.gb";
    fs::copy_file(kCpuInstrs, max);
    // 33554432 is 32 * 1024 * 1024, the largest size accepted; the other file is one byte longer
    // and refused. Growing a file this way appends zeros, so the ROM's own start is kept.
    fs::resize_file(max, 33554432);
    fs::copy_file(max, big);
    fs::resize_file(big, 33554433);
    // Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody
    // does here. A blocking open would therefore show up as a timeout.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct {
        fs::path rom;
        int exit_code;
        const char* err;
    } cases[] = {
        {max, 0, "[LIMIT] Reached frame limit 1"},
        {big, 0, "Invalid ROM file size."},      // then the built-in image runs
        {fifo, 0, "Failed to open ROM file."}, // must not wait for a writer
    };
    for (const auto& c : cases) {
        ProcessResult r = run_program({"--headless", "--limit-frames", "1"}, {{"QUENVALE_ROM", c.rom.c_str()}},
                                      dir.path, 60);
        ASSERT_FALSE(r.timed_out) << c.rom;
        EXPECT_EQ(r.exit_code, c.exit_code) << c.rom << "\n" << r.err;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
}

// In the rows that end by verdict or instruction count, the absent "[LIMIT]" shows that no frame
// limit ended the run. Without --serial-stdout the verdict is not noticed, so that row needs its
// limit of 30 frames.
TEST(Program, LoopEnds) {
    const char* rom = kCpuInstrs.c_str();
    run_table({
        {"frame limit", {"--headless", "--limit-frames", "3"}, rom, 0, {"[LIMIT] Reached frame limit 3\n"},
         {"Frame limit: 3\n"}},
        {"instruction limit", {"--headless", "--limit", "100000"}, rom, 0, {}, {"Instruction limit: 100000\n",
                                                                             "Instruction limit reached (100000)"},
         {"[LIMIT]"}},
        // The limit ends the process from inside the machine while the
        // sound device (SDL's dummy driver) is playing from its ring.
        {"instruction limit with sound open", {"--limit", "3000000"}, rom, 0, {"[SDL] Audio initialized: "},
         {"Instruction limit reached (3000000)"}},
        {"serial verdict", {"--headless", "--serial-stdout", "--stop-on-serial-verdict"}, rom, 0, {},
         {"01:ok", "11:ok", "Passed"}, {"[LIMIT]"}},
        {"no sink, no verdict", {"--headless", "--stop-on-serial-verdict", "--limit-frames", "30"}, rom, 0,
         {"[LIMIT] Reached frame limit 30"}, {}, {}, {"01:ok"}},
        {"benchmark verdict", {"--benchmark", "--serial-stdout", "--stop-on-serial-verdict"}, rom, 0,
         {"[BENCHMARK] "}, {"Passed"}, {"[LIMIT]"}},
        {"benchmark frame limit", {"--benchmark", "--limit-frames", "5"}, rom, 0,
         {"[LIMIT] Reached frame limit 5\n", "[BENCHMARK] 5 frames in "}},
        {"headless, no SDL window lines", {"--headless", "--limit-frames", "1"}, rom, 0, {}, {},
         {"[SDL] Creating window"}},
        {"interpreter report once", {"--benchmark", "--limit-frames", "2", "--report-interpreter-hotspots"}, rom, 0,
         {"[INTERP] Fallback inventory: sites="}},
    });
    // A program that turns the LCD off and halts for good finishes no frame:
    // after a second of that, each frame's time counts as a frame, so the
    // limit still ends the run.
    {
        TempDir dir;
        // 32 KiB of 0x00, which is the nop opcode; execution of a cartridge starts at 0x100.
        std::vector<uint8_t> image(0x8000, 0x00);
        // Writing 0 to 0xFF40 turns the LCD off. The jump's offset counts from the byte after it:
        // 0x107 - 3 = 0x104, the halt, so the program never gets past this loop.
        const uint8_t code[] = {0xAF, 0xE0, 0x40, 0xF3, 0x76, 0x18, 0xFD}; // xor a; ldh [$40],a; di; halt; jr -3
        std::copy(std::begin(code), std::end(code), image.begin() + 0x100);
        const std::string path = (dir.path / "dark.gb").string();
        // The temporary stream is destroyed at the end of this statement, so the file is complete
        // before the child opens it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(image.data()), long(image.size()));
        for (const char* loop : {"--benchmark", "--headless"}) {
            ProcessResult dark = run_case({"", {loop, "--limit-frames", "3"}, path.c_str(), 0}, dir.path);
            ASSERT_FALSE(dark.timed_out) << loop;
            EXPECT_EQ(dark.exit_code, 0) << loop << "\n" << dark.err;
            EXPECT_NE(dark.err.find("[LIMIT] Reached frame limit 3\n"), std::string::npos) << loop << "\n" << dark.err;
        }
    }
    // The summary is printed once, not again at process exit.
    TempDir dir;
    ProcessResult r = run_case({"", {"--benchmark", "--limit-frames", "2", "--report-interpreter-hotspots"},
                                kCpuInstrs.c_str(), 0},
                               dir.path);
    // First and last position agree when the text occurs once, but also when it is missing, as
    // both are then npos. The last table row, with the same options, checks that it is there.
    EXPECT_EQ(r.err.find("[INTERP] Fallback inventory"), r.err.rfind("[INTERP] Fallback inventory"));
}

// Log names are relative to the child's working folder. The last --log-file wins and the earlier
// name is not even created; an empty name, or the option as last word without one, leaves the
// output on the console.
TEST(Program, LogFile) {
    const char* rom = kCpuInstrs.c_str();
    struct {
        std::vector<std::string> args;
        const char* log;     // file that must hold the run's lines, or null
        const char* absent;  // file that must not exist, or null
        bool lines_on_console;
    } cases[] = {
        {{"--log-file", "run.log", "--headless", "--limit-frames", "1"}, "run.log", nullptr, false},
        {{"--log-file", "a.log", "--headless", "--log-file", "b.log", "--limit-frames", "1"}, "b.log", "a.log", false},
        {{"--log-file", "", "--headless", "--limit-frames", "1"}, nullptr, nullptr, true},
        {{"--headless", "--limit-frames", "1", "--log-file"}, nullptr, nullptr, true},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ProcessResult r = run_program(c.args, {{"QUENVALE_ROM", rom}}, dir.path);
        EXPECT_EQ(r.exit_code, 0) << r.err;
        if (c.log) {
            std::string log = read_file(dir.path / c.log);
            EXPECT_NE(log.find(std::string("[LOG] Redirecting runtime output to ") + c.log), std::string::npos) << log;
            EXPECT_NE(log.find("Frame limit: 1\n"), std::string::npos) << "standard output goes there too";
            EXPECT_NE(log.find("[LIMIT] Reached frame limit 1"), std::string::npos);
            // Nothing may reach the console, not even lines from before the redirection.
            EXPECT_EQ(r.out + r.err, "");
        }
        if (c.absent) {
            EXPECT_FALSE(fs::exists(dir.path / c.absent));
        }
        // Compares two truth values, so it demands the line on the console in the last two rows
        // and forbids it in the first two.
        EXPECT_EQ(r.err.find("[LIMIT] Reached frame limit 1") != std::string::npos, c.lines_on_console);
    }
    TempDir dir;
    // The folder "missing" does not exist, so the log cannot be opened. No frame limit is given
    // because the run must not start.
    ProcessResult r = run_program({"--log-file", "missing/x.log"}, {{"QUENVALE_ROM", rom}}, dir.path);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find("Failed to open log file 'missing/x.log' for stdout redirection"), std::string::npos);
}

// The folder "no" is never created, so writing there fails and turns a finished run into exit code
// 1. A failed dump must not keep the savestate from being tried.
TEST(Program, EndOfRunFiles) {
    const char* rom = kCpuInstrs.c_str();
    run_table({
        {"dump and savestate", {"--headless", "--limit-frames", "2", "--dump-state", "{dir}/s.json",
                                "--save-state-file", "{dir}/s.state"},
         rom, 0, {}, {}, {"Failed"}},
        {"unwritable dump", {"--headless", "--limit-frames", "1", "--dump-state", "{dir}/no/s.json"}, rom, 1,
         {"Failed to write state snapshot: "}},
        {"both fail, both reported", {"--benchmark", "--limit-frames", "1", "--dump-state", "{dir}/no/s.json",
                                      "--save-state-file", "{dir}/no/s.state"},
         rom, 1, {"Failed to write state snapshot: ", "Failed to write savestate: "}},
        {"missing start state", {"--headless", "--load-state-file", "{dir}/none.state"}, rom, 1,
         {"Failed to load execution state"}},
    });
    // One folder for both runs below, so that the second can load what the first saved.
    TempDir dir;
    // The empty entry in "1,,2" is skipped: frames 1 and 2 are both still hashed.
    Case c{"files", {"--headless", "--limit-frames", "2", "--dump-state", "{dir}/s.json", "--save-state-file",
                     "{dir}/s.state", "--dump-frames", "1,,2", "--screenshot-prefix", "{dir}/shot"},
           rom, 0, {}, {"[AUTO] Frame 1 hash: ", "[AUTO] Frame 2 hash: ", "[AUTO] Saved screenshot: "}};
    check_case(c, run_case(c, dir.path));
    EXPECT_GT(fs::file_size(dir.path / "s.json"), 0u);
    EXPECT_GT(fs::file_size(dir.path / "s.state"), 0u);
    // A binary PPM of the 160 by 144 screen: 160 * 144 * 3 = 69120 bytes of pixels after a 15-byte
    // header. The name carries the frame number in five digits.
    EXPECT_EQ(fs::file_size(dir.path / "shot_00002.ppm"), 69135u);
    // The savestate written at the end starts the next run.
    Case again{"reload", {"--headless", "--limit-frames", "1", "--load-state-file", "{dir}/s.state"}, rom, 0,
               {"[ZORV] Loaded execution state"}};
    check_case(again, run_case(again, dir.path));
}

// The value is matched by exact spelling: "on" and "ON" count, "On" does not, and neither do "2"
// or an empty value.
TEST(Program, HeadlessFromTheEnvironment) {
    struct {
        const char* value;
        bool headless;
    } cases[] = {{"1", true}, {"on", true}, {"ON", true}, {"yes", true}, {"On", false}, {"2", false}, {"", false}};
    for (const auto& c : cases) {
        TempDir dir;
        // The dummy video driver gives the windowed path a window without a display.
        ProcessResult r = run_program({"--limit-frames", "2"},
                                      {{"QUENVALE_ROM", kCpuInstrs.c_str()}, {"MARROWICK_BENCHMARK", c.value},
                                       {"SDL_VIDEODRIVER", "dummy"}},
                                      dir.path);
        EXPECT_EQ(r.exit_code, 0) << c.value << "\n" << r.err;
        // The window line must be missing exactly when the row expects a headless run.
        EXPECT_EQ(r.err.find("[SDL] Creating window...") == std::string::npos, c.headless) << '"' << c.value << '"';
        EXPECT_NE(r.err.find("[LIMIT] Reached frame limit 2"), std::string::npos);
    }
}

TEST(Program, RunsSilentWhenNoAudioDriverWorks) {
    TempDir dir;
    // Video gets a working dummy driver, so sound is the only thing that fails and the windowed
    // path is still taken.
    ProcessResult r = run_program({"--limit-frames", "2"},
                                  {{"QUENVALE_ROM", kCpuInstrs.c_str()}, {"SDL_VIDEODRIVER", "dummy"},
                                   {"SDL_AUDIODRIVER", "no-such-driver"}},
                                  dir.path);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("[SDL] Audio unavailable, running without sound: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("[SDL] Window created."), std::string::npos);
    EXPECT_EQ(r.err.find("[SDL] Audio initialized"), std::string::npos);
}

TEST(Program, PickedRomKeepsItsOwnSaveName) {
    TempDir dir;
    // The folder must exist beforehand, since a missing save directory is refused with exit code
    // 1.
    fs::create_directory(dir.path / "saves");
    Case c{"battery rom", {"--headless", "--limit-frames", "2", "--save-dir", "{dir}/saves"},
           "{roms}/dmg_sound/dmg_sound.gb", 0};
    check_case(c, run_case(c, dir.path));
    // The capitals come from the title in the ROM's header and not from the file name
    // dmg_sound.gb.
    EXPECT_TRUE(fs::exists(dir.path / "saves" / "DMG_SOUND.sav"));
    EXPECT_FALSE(fs::exists(dir.path / "saves" / "Quenvale__USA_.sav")) << "the game's save is not touched";
}

} // namespace
