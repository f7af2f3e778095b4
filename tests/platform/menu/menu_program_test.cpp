// The program run as a user runs it: frame dumps with their hash lines,
// input scripts and input recordings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "process.h"

namespace fs = std::filesystem;

namespace {

// The value comes from a macro that the build has to define. It reaches the program through the
// QUENVALE_ROM environment variable that run() sets, not through the argument list.
const char* const kProbe = QUENVALE_PROBE_ROM;

// The common options go in front, so a test's own arguments follow them. `args` is taken by value
// because the insertion changes it. Saves land in the test's own folder, which keeps one test's
// files out of another's run.
ProcessResult run(const fs::path& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {"--save-dir", dir.string(), "--headless"});
    return run_program(args, {{"QUENVALE_ROM", kProbe}}, dir);
}

// "[AUTO] Frame N hash: H" lines by frame number, in order of appearance.
std::vector<std::pair<int, std::string>> hash_lines(const std::string& out) {
    std::vector<std::pair<int, std::string>> lines;
    // The hash has to be exactly eight uppercase hex digits, the form ppm_hash() prints. A line of
    // any other shape is passed over in silence, so callers check how many lines came back.
    std::regex line(R"(\[AUTO\] Frame (-?\d+) hash: ([0-9A-F]{8})\n)");
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it)
        lines.push_back({std::stoi((*it)[1]), (*it)[2]});
    return lines;
}

// The frame hash of a dump, the alpha the PPM dropped put back (every
// picture the LCD unit makes is opaque).
std::string ppm_hash(const fs::path& path) {
    std::string bytes = read_file(path);
    const std::string header = "P6\n160 144\n255\n";
    // 15 header bytes plus 160 * 144 pixels of 3 bytes: 15 + 69120 = 69135.
    EXPECT_EQ(bytes.size(), 69135u) << path;
    EXPECT_EQ(bytes.compare(0, header.size(), header), 0) << path;
    // EXPECT_EQ does not stop the function. The empty string can never equal a hash from
    // hash_lines(), so the caller's comparison fails as well.
    if (bytes.size() != 69135u) return "";
    uint32_t h = 0;
    for (size_t i = header.size(); i + 2 < bytes.size(); i += 3) {
        // Each byte goes through uint8_t first: where char is signed, a byte of 0x80 or more would
        // otherwise spread ones over the higher channels. The bytes 12 34 56 give 0xFF123456.
        uint32_t p = 0xFF000000u | uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 |
                     uint8_t(bytes[i + 2]);
        // Multiplication binds tighter than the XOR, and the product wraps at 32 bits. The order
        // of the pixels therefore matters; after the first one h is just that pixel.
        h = h * 33 ^ p;
    }
    char text[9];
    std::snprintf(text, sizeof text, "%08X", h);
    return text;
}

// A frame number that appears twice keeps its last hash.
std::map<int, std::string> hashes_by_frame(const std::string& out) {
    std::map<int, std::string> m;
    for (auto& [frame, hash] : hash_lines(out)) m[frame] = hash;
    return m;
}

// frame_list(1, 3) gives "1,2,3"; a first above last gives an empty list.
std::string frame_list(int first, int last) {
    std::string s;
    for (int i = first; i <= last; i++) {
        if (i > first) s += ',';
        s += std::to_string(i);
    }
    return s;
}

TEST(MenuProgram, FrameDumpsAndTheirHashes) {
    TempDir dir;
    fs::create_directory(dir.path / "dumps");
    std::string prefix = (dir.path / "dumps" / "s").string();
    // The empty item between the two commas is skipped: frames 1 and 3 are dumped, nothing else.
    ProcessResult r = run(dir.path, {"--limit-frames", "5", "--dump-frames", "1,,3", "--screenshot-prefix", prefix});
    ASSERT_FALSE(r.timed_out);
    ASSERT_EQ(r.exit_code, 0) << r.err;

    std::vector<std::string> files;
    for (const auto& e : fs::directory_iterator(dir.path / "dumps")) files.push_back(e.path().filename().string());
    // directory_iterator promises no order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"s_00001.ppm", "s_00003.ppm"}));

    auto lines = hash_lines(r.out);
    ASSERT_EQ(lines.size(), 2u) << r.out;
    EXPECT_EQ(lines[0].first, 1);
    EXPECT_EQ(lines[1].first, 3);
    EXPECT_EQ(lines[0].second, ppm_hash(dir.path / "dumps/s_00001.ppm"));
    EXPECT_EQ(lines[1].second, ppm_hash(dir.path / "dumps/s_00003.ppm"));
    EXPECT_NE(lines[0].second, lines[1].second);
    // The screenshot line must follow its hash line directly, and the frame number in the file
    // name is padded to five digits.
    EXPECT_NE(r.out.find("[AUTO] Frame 1 hash: " + lines[0].second + "\n[AUTO] Saved screenshot: " + prefix +
                         "_00001.ppm\n"),
              std::string::npos)
        << r.out;

    // A folder that does not exist costs the files, not the hash lines or the run.
    r = run(dir.path, {"--limit-frames", "3", "--dump-frames", "2", "--screenshot-prefix",
                       (dir.path / "missing" / "s").string()});
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_EQ(hash_lines(r.out), (std::vector<std::pair<int, std::string>>{{2, lines[0].second}}))
        << "frames 1 and 2 are both the first picture";
    EXPECT_EQ(r.out.find("Saved screenshot"), std::string::npos);
}

TEST(MenuProgram, InputScriptsDriveTheGame) {
    TempDir dir;
    const std::string frames = frame_list(1, 12);
    ProcessResult idle = run(dir.path, {"--limit-frames", "12", "--dump-frames", frames});
    ProcessResult frame_anchored =
        run(dir.path, {"--limit-frames", "12", "--dump-frames", frames, "--input", "6:A:2"});
    // Blanks around the fields and a second entry must both be accepted, hence the count of 2
    // below.
    ProcessResult cycle_anchored =
        run(dir.path, {"--limit-frames", "12", "--dump-frames", frames, "--input", " c400000 : UA : 70224 , 0:B:1"});
    ASSERT_EQ(idle.exit_code, 0) << idle.err;
    ASSERT_EQ(frame_anchored.exit_code, 0) << frame_anchored.err;
    ASSERT_EQ(cycle_anchored.exit_code, 0) << cycle_anchored.err;
    EXPECT_NE(frame_anchored.out.find("[AUTO] Installed 1 input entries\n"), std::string::npos);
    EXPECT_NE(cycle_anchored.out.find("[AUTO] Installed 2 input entries\n"), std::string::npos);

    auto a = hashes_by_frame(idle.out), f = hashes_by_frame(frame_anchored.out), c = hashes_by_frame(cycle_anchored.out);
    // The lookups below use operator[], which makes an empty string for a missing frame. This
    // check ensures that every idle hash compared is a real one.
    ASSERT_EQ(a.size(), 12u);
    // Frame anchored: the press starts at the poll before guest frame 7.
    for (int i = 1; i <= 7; i++) EXPECT_EQ(f[i], a[i]) << "frame " << i;
    // The first changed picture is frame 8, one after the press begins.
    for (int i = 8; i <= 12; i++) EXPECT_NE(f[i], a[i]) << "frame " << i;
    // Cycle anchored: frame 0's B press comes before the game reads the
    // joypad; the pictures differ from the first change of colour on.
    EXPECT_NE(c[12], a[12]);
    EXPECT_NE(c[12], f[12]);
}

TEST(MenuProgram, RefusedScriptsEndTheRun) {
    TempDir dir;
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"0:a:5", "[AUTO] Invalid input token '0:a:5'\n"},
        {"0:A:1,,2:B:1", "[AUTO] Invalid input script: empty token\n"},
        {"P0-10/5:A:5", "[AUTO] Invalid input token 'P0-10/5:A:5'\n"},
    };
    for (const Case& c : cases) {
        ProcessResult r = run(dir.path, {"--limit-frames", "1", "--input", c.script});
        EXPECT_EQ(r.exit_code, 1) << c.script;
        // The specific message must stand directly before the general one, both on stderr.
        EXPECT_NE(r.err.find(std::string(c.message) + "Invalid input script\n"), std::string::npos) << r.err;
    }
}

TEST(MenuProgram, RecordingsWithoutLiveInput) {
    TempDir dir;
    fs::path rec = dir.path / "rec.txt";
    ProcessResult r = run(dir.path, {"--limit-frames", "3", "--record-input", rec.string()});
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.err.find("[AUTO] Recording live input to " + rec.string() + " (cycle anchored)\n"), std::string::npos);
    // With no input at all the recording is still written, as a single newline.
    EXPECT_EQ(read_file(rec), "\n") << "headless runs poll no events: nothing is pressed";

    r = run(dir.path, {"--limit-frames", "3", "--record-input", (dir.path / "missing/rec.txt").string()});
    EXPECT_EQ(r.exit_code, 0);
    // Only the fixed start of the message is matched. The exit code above stays 0: a recording
    // that can't be opened does not end the run.
    EXPECT_NE(r.err.find("[AUTO] Failed to open input record file '"), std::string::npos) << r.err;
}

} // namespace
