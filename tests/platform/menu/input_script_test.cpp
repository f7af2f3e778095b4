/*
 * Tests input scripts from text to joypad and back. A script is a comma-separated list of tokens,
 * each giving a start, the buttons and a duration; parsing turns them into entries, and
 * input_script_masks works out from the cycle and frame counts which buttons are held. The
 * recording tests go the other way, turning polled live input into tokens and replaying them. The
 * installed script is one global list, so a test that installs one to play it removes it with a
 * null script at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_test_util.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/input_script.h"
#include "runtime/gb_context.h"

namespace {

struct Installed {
    bool ok;
    std::string out, err;
};

// Installs a script and returns the result with what was printed. Both captures are ended here,
// because gtest allows only one capture per stream at a time.
Installed install(const std::string& text) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    bool ok = gb_platform_set_input_script(text.c_str());
    std::string out = testing::internal::GetCapturedStdout();
    return {ok, out, testing::internal::GetCapturedStderr()};
}

// Owns an emulator context for the length of a test, so it is destroyed even when an ASSERT leaves
// the test early.
struct Context {
    GBContext* ctx;
    Context() {
        GBConfig config = Quenvale__USA__default_config();
        config.audio_enabled = 0;
        ctx = gb_context_create(&config);
    }
    ~Context() { gb_context_destroy(ctx); }
};

// The expected values are anchor, first start, last start, period, duration, d-pad mask and button
// mask. Anchor 0 counts frames, which is also the default without a letter, and 1 counts cycles,
// as both C and P do. So P0-1000/100:A:10 starts at 0, repeats every 100 cycles up to 1000 and
// holds A for 10 each time. Letters work in either case, blanks around the parts are skipped, and
// a doubled button counts once.
TEST(InputScript, ValidTokens) {
    constexpr uint64_t kMax = ~uint64_t(0);
    struct Case {
        const char* token;
        GBInputScriptEntry e;
    } cases[] = {
        {"100:A:60", {0, 100, 100, 0, 60, 0xFF, 0xFE}},
        {"c4194304:RA:70224", {1, 4194304, 4194304, 0, 70224, 0xFE, 0xFE}},
        {"P0-1000/100:A:10", {1, 0, 1000, 100, 10, 0xFF, 0xFE}},
        {"F 12 : A : 3", {0, 12, 12, 0, 3, 0xFF, 0xFE}},
        {"f5:UDLRABST:1", {0, 5, 5, 0, 1, 0xF0, 0xF0}},
        {"p 5 - 5 / 3 : BB : 2", {1, 5, 5, 3, 2, 0xFF, 0xFD}},
        {"C0:T:18446744073709551615", {1, 0, 0, 0, kMax, 0xFF, 0xFB}},
        {" \t7:S:1\n", {0, 7, 7, 0, 1, 0xFF, 0xF7}},
    };
    for (const Case& c : cases) {
        GBInputScriptEntry e{};
        ASSERT_TRUE(parse_input_script_token(c.token, &e)) << c.token;
        EXPECT_EQ(e.anchor, c.e.anchor) << c.token;
        EXPECT_EQ(e.start, c.e.start) << c.token;
        EXPECT_EQ(e.end, c.e.end) << c.token;
        EXPECT_EQ(e.period, c.e.period) << c.token;
        EXPECT_EQ(e.duration, c.e.duration) << c.token;
        EXPECT_EQ(e.dpad_mask, c.e.dpad_mask) << c.token;
        EXPECT_EQ(e.button_mask, c.e.button_mask) << c.token;
    }
}

TEST(InputScript, InvalidScriptsAndTheirMessages) {
    // The message quotes the offending token exactly as written, blanks included. One bad token
    // refuses the whole script, even when the tokens before it are valid.
    struct Case {
        const char* script;
        const char* message;
    } cases[] = {
        {"P5-1/10:A:2", "[AUTO] Invalid input token 'P5-1/10:A:2'\n"},   // LAST below FIRST
        {"P0-10/5:A:5", "[AUTO] Invalid input token 'P0-10/5:A:5'\n"},   // PERIOD not above DURATION
        {"0:A:0", "[AUTO] Invalid input token '0:A:0'\n"},
        {"0:a:5", "[AUTO] Invalid input token '0:a:5'\n"},
        {"0::5", "[AUTO] Invalid input token '0::5'\n"},
        {"0:A:1:2", "[AUTO] Invalid input token '0:A:1:2'\n"},
        {"-1:A:3", "[AUTO] Invalid input token '-1:A:3'\n"},
        {"12x:A:3", "[AUTO] Invalid input token '12x:A:3'\n"},
        {"0:A:+1", "[AUTO] Invalid input token '0:A:+1'\n"},
        {"0:AAAAAAAABBBBBBBB:1", "[AUTO] Invalid input token '0:AAAAAAAABBBBBBBB:1'\n"}, // 16 letters
        {"C:A:1", "[AUTO] Invalid input token 'C:A:1'\n"},
        {":A:1", "[AUTO] Invalid input token ':A:1'\n"},
        {"0:A", "[AUTO] Invalid input token '0:A'\n"},
        {"0:A: ", "[AUTO] Invalid input token '0:A: '\n"},
        {"P0-10:A:1", "[AUTO] Invalid input token 'P0-10:A:1'\n"},
        {"P0-1-2/5:A:1", "[AUTO] Invalid input token 'P0-1-2/5:A:1'\n"},
        {"P0/5-10:A:1", "[AUTO] Invalid input token 'P0/5-10:A:1'\n"},
        {"P0-10/5/5:A:1", "[AUTO] Invalid input token 'P0-10/5/5:A:1'\n"},
        {"18446744073709551616:A:1", "[AUTO] Invalid input token '18446744073709551616:A:1'\n"},
        {"1:A:18446744073709551615", "[AUTO] Invalid input token '1:A:18446744073709551615'\n"}, // end past 2^64
        {"P0-18446744073709551615/9:A:1", "[AUTO] Invalid input token 'P0-18446744073709551615/9:A:1'\n"},
        {"0:A:1, ,1:B:1", "[AUTO] Invalid input token ' '\n"},
        {"0:A:1,  5:x:2 ", "[AUTO] Invalid input token '  5:x:2 '\n"},
        {"", "[AUTO] Invalid input script: empty token\n"},
        {",0:A:1", "[AUTO] Invalid input script: empty token\n"},
        {"0:A:1,", "[AUTO] Invalid input script: empty token\n"},
        {"0:A:1,,1:A:1", "[AUTO] Invalid input script: empty token\n"},
    };
    for (const Case& c : cases) {
        // A valid script goes in first, so that the count of 0 below shows the refusal removed it
        // and not merely that nothing was installed.
        ASSERT_TRUE(install("0:A:1").ok);
        Installed r = install(c.script);
        EXPECT_FALSE(r.ok) << c.script;
        EXPECT_EQ(r.err, c.message) << c.script;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(g_script_count, 0) << "a refused script leaves none installed: " << c.script;
    }
    Installed none = install("0:A:1");
    // A null script is no error: it removes the installed one and returns true, whereas an empty
    // string is refused above.
    EXPECT_TRUE(gb_platform_set_input_script(nullptr));
    EXPECT_EQ(g_script_count, 0);
    EXPECT_EQ(none.out, "[AUTO] Installed 1 input entries\n");
}

TEST(InputScript, EntryBound) {
    std::string script;
    for (uint32_t i = 0; i < GB_INPUT_SCRIPT_MAX_ENTRIES; i++) {
        // The comma goes only between entries, since a leading or trailing one would make an empty
        // token.
        if (i) script += ',';
        script += std::to_string(i);
        script += ":A:1";
    }
    Installed full = install(script);
    EXPECT_TRUE(full.ok);
    EXPECT_EQ(full.out, "[AUTO] Installed 2048 input entries\n");
    EXPECT_EQ(g_script_count, 2048);
    // The bound is checked before the extra token is even read.
    Installed over = install(script + ",bad");
    EXPECT_FALSE(over.ok);
    // The message is about the number of entries and not about the token "bad", which shows which
    // check comes first.
    EXPECT_EQ(over.err, "[AUTO] Invalid input script: exceeds 2048 entries\n");
    EXPECT_EQ(g_script_count, 0);
}

TEST(InputScript, TimingAnchors) {
    // One entry of each kind. An entry holds from its start up to, but not including, start plus
    // duration: frames 100 to 159 for the first, cycles 4194304 to 4264527 for the second. The
    // repeating B may still start at cycle 1000 and lasts to 1009; cycle 1100 would fit the period
    // but lies past the last start. At cycle 2004 and frame 120 two entries overlap, giving Up and
    // A together.
    ASSERT_TRUE(install("100:A:60,c4194304:RA:70224,P0-1000/100:B:10,C2000:U:5").ok);
    struct Case {
        uint64_t cycles;
        int64_t frame;
        uint8_t dpad, buttons;
    } cases[] = {
        {50, 99, 0xFF, 0xFF},          {50, 100, 0xFF, 0xFE},       {50, 159, 0xFF, 0xFE},
        {50, 160, 0xFF, 0xFF},         {4194303, 0, 0xFF, 0xFF},     {4194304, 0, 0xFE, 0xFE},
        {4264527, 0, 0xFE, 0xFE},      {4264528, 0, 0xFF, 0xFF},     {0, 0, 0xFF, 0xFD},
        {9, 0, 0xFF, 0xFD},            {10, 0, 0xFF, 0xFF},          {100, 0, 0xFF, 0xFD},
        {1009, 0, 0xFF, 0xFD},         {1010, 0, 0xFF, 0xFF},        {1100, 0, 0xFF, 0xFF},
        {2004, 120, 0xFB, 0xFE},       {2005, 120, 0xFF, 0xFE},
    };
    for (const Case& c : cases) {
        uint8_t d, b;
        input_script_masks(g_input_script, g_script_count, c.cycles, c.frame, &d, &b);
        EXPECT_EQ(d, c.dpad) << "cycle " << c.cycles << " frame " << c.frame;
        EXPECT_EQ(b, c.buttons) << "cycle " << c.cycles << " frame " << c.frame;
    }
    gb_platform_set_input_script(nullptr);
}

TEST(InputScript, ScriptedPressRaisesTheJoypadInterrupt) {
    Context m;
    ASSERT_TRUE(install("c100:A:100,c300:R:100").ok);
    GBContext* ctx = m.ctx;
    // A is held from cycle 100 to 199 and Right from 300 to 399. The last step goes back to 300
    // after a step with nothing held, so Right is a new press once more, this time with its group
    // selected.
    struct Step {
        uint64_t cycles;
        uint8_t p1;
        bool raised;
        const char* why;
    } steps[] = {
        {50, 0x10, false, "nothing pressed yet"},
        {100, 0x10, true, "A pressed with the buttons selected"},
        {150, 0x10, false, "still held: no new press"},
        {300, 0x10, false, "Right pressed, but the d-pad is not selected"},
        {500, 0x20, false, "released"},
        {300, 0x20, true, "Right pressed with the d-pad selected"},
    };
    for (const Step& s : steps) {
        ctx->total_cycles = s.cycles;
        ctx->io[0x00] = s.p1;
        // Request and halt are set afresh for every step, so each result comes from that step's
        // poll alone.
        ctx->io[0x0F] = 0;
        ctx->halted = 1;
        input_script_poll(ctx);
        update_effective_joypad_state();
        EXPECT_EQ((ctx->io[0x0F] & 0x10) != 0, s.raised) << s.why;
        EXPECT_EQ(ctx->halted == 0, s.raised) << s.why;
    }
    gb_platform_set_input_script(nullptr);
}

TEST(InputRecording, LiveInputBecomesTokensThatReplayTheSame) {
    menu_test::TempDir dir;
    std::string path = (dir.path / "rec.txt").string();
    Context m;
    GBContext* ctx = m.ctx;
    testing::internal::CaptureStderr();
    gb_platform_set_input_record_file(path.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[AUTO] Recording live input to " + path + " (cycle anchored)\n");

    // (cycle, d-pad, buttons) at each poll, active low.
    struct Poll {
        uint64_t cycles;
        uint8_t dpad, buttons;
    } polls[] = {
        {0, 0xFF, 0xFF},    {500, 0xFF, 0xFF},  {1000, 0xFF, 0xFE}, {3000, 0xFF, 0xFE}, {5000, 0xFF, 0xFF},
        {6000, 0xF7, 0xF5}, {6100, 0xF7, 0xF5}, {6200, 0xF6, 0xFF}, {6300, 0xF6, 0xFF}, {7000, 0xFF, 0xFF},
    };
    // Plays the part of the live input: each round sets the clock and the manual masks, then lets
    // the recorder look at them.
    for (const Poll& p : polls) {
        ctx->total_cycles = p.cycles;
        g_manual_joypad_dpad = p.dpad;
        g_manual_joypad_buttons = p.buttons;
        input_record_poll(ctx);
    }
    close_input_record_file();
    g_manual_joypad_dpad = g_manual_joypad_buttons = 0xFF;
    std::string recorded = menu_test::read_file(path);
    // An entry runs from the poll that first saw a set of buttons to the poll that saw it change:
    // A from 1000 to 5000 is 4000 cycles. At 6200 the buttons go and Right joins Down, so one
    // entry ends and the next begins. Polls without a change add nothing.
    EXPECT_EQ(recorded, "c1000:A:4000,c6000:DBS:200,c6200:DR:800\n");

    // Played back, the script presses what was held at every poll.
    recorded.pop_back();
    ASSERT_TRUE(install(recorded).ok);
    for (const Poll& p : polls) {
        uint8_t d, b;
        // The end of an entry is exclusive, so a poll at 6200 gets only the second chord, just as
        // it was recorded.
        input_script_masks(g_input_script, g_script_count, p.cycles, 0, &d, &b);
        EXPECT_EQ(d, p.dpad) << p.cycles;
        EXPECT_EQ(b, p.buttons) << p.cycles;
    }
    gb_platform_set_input_script(nullptr);
}

TEST(InputRecording, EmptyAndFailedRecordings) {
    menu_test::TempDir dir;
    std::string path = (dir.path / "empty.txt").string();
    testing::internal::CaptureStderr();
    gb_platform_set_input_record_file(path.c_str());
    close_input_record_file();
    gb_platform_set_input_record_file("/nonexistent-dir/rec.txt");
    std::string err = testing::internal::GetCapturedStderr();
    // Closing ends the line even when nothing was pressed, so an empty recording is a lone newline
    // and not an empty file.
    EXPECT_EQ(menu_test::read_file(path), "\n");
    // The captured text also holds the message of the first recording, so this looks for the
    // failure inside it.
    EXPECT_NE(err.find("[AUTO] Failed to open input record file '/nonexistent-dir/rec.txt'\n"), std::string::npos);
    input_record_poll(nullptr); // no file: nothing happens
    gb_platform_set_input_record_file(nullptr);
}

} // namespace
