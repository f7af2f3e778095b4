// The differential input script: tokens the reader takes and refuses, and
// how a script turns into joypad bytes and interrupts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/differential_input.h"
#include "runtime/bus.h"
#include "tests/runtime/machine.h"

namespace {

struct Read {
    bool ok;
    std::string message;
    std::unique_ptr<GBDiffInputScript> script = std::make_unique<GBDiffInputScript>();
};

Read read(const std::string& text) {
    Read r;
    char message[GB_DIFF_MESSAGE_SIZE];
    r.ok = gb_diff_read_input_script(text.c_str(), r.script.get(), message);
    r.message = message;
    return r;
}

TEST(DiffInputScript, Tokens) {
    struct Case {
        const char* text;
        const char* error; // null: valid
        uint32_t anchor;
        uint64_t begin, duration;
        uint8_t dpad, buttons;
    } cases[] = {
        {"0:A:10", nullptr, 0, 0, 10, 0xFF, 0xFE},
        {"F120:UR:30", nullptr, 0, 120, 30, 0xFA, 0xFF},
        {"C70224:S:4560", nullptr, 1, 70224, 4560, 0xFF, 0xF7},
        {"10::5", nullptr, 0, 10, 5, 0xFF, 0xFF},
        {"c100:a:5", nullptr, 1, 100, 5, 0xFF, 0xFF},       // lower case is no button
        {"C100:A:5", nullptr, 1, 100, 5, 0xFF, 0xFE},
        {"f 7 : UDLR ABTS : 2 ", nullptr, 0, 7, 2, 0xF0, 0xF0}, // blanks around fields and after the letter
        {"\t3\n:B:\r1\v", nullptr, 0, 3, 1, 0xFF, 0xFD},
        {"1:xyzA:1", nullptr, 0, 1, 1, 0xFF, 0xFE},          // other characters are ignored
        {"-1:A:1", nullptr, 0, ~0ull, 1, 0xFF, 0xFE},        // the C library's negation modulo 2^64
        {"99999999999999999999999:A:1", nullptr, 0, ~0ull, 1, 0xFF, 0xFE}, // beyond 64 bits: the largest
        {"+4:A:+1", nullptr, 0, 4, 1, 0xFF, 0xFE},
        {"5:A:0", "5", 0, 0, 0, 0, 0},
        {"5:A", "5", 0, 0, 0, 0, 0},
        {"x5:A:3", "x5", 0, 0, 0, 0, 0},
        {"5 6:A:3", "5 6", 0, 0, 0, 0, 0},
        {"5:A:3:4", "5", 0, 0, 0, 0, 0},
        {"5", "5", 0, 0, 0, 0, 0},
        {":A:3", "", 0, 0, 0, 0, 0},
        {"C:A:3", "C", 0, 0, 0, 0, 0},
        {"5:A: ", "5", 0, 0, 0, 0, 0},
        {"5:A:3x", "5", 0, 0, 0, 0, 0},
        {"5:A:0x10", "5", 0, 0, 0, 0, 0},
        {"P0:A:10", "P0", 0, 0, 0, 0, 0}, // periodic tokens of the host's syntax are not read here
        {"   ", "", 0, 0, 0, 0, 0},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.text);
        Read r = read(t.text);
        if (t.error) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, std::string("invalid input script token: ") + t.error);
            continue;
        }
        ASSERT_TRUE(r.ok) << r.message;
        ASSERT_EQ(r.script->entry_count, 1u);
        const GBDiffInputEntry& e = r.script->entries[0];
        EXPECT_EQ(e.anchor, t.anchor);
        EXPECT_EQ(e.begin, t.begin);
        EXPECT_EQ(e.duration, t.duration);
        EXPECT_EQ(e.dpad_mask, t.dpad);
        EXPECT_EQ(e.button_mask, t.buttons);
    }
}

TEST(DiffInputScript, ListsAndLimits) {
    Read r = read(",,0:A:100,, 50:B:100 ,");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.script->entry_count, 2u);
    EXPECT_EQ(r.script->frame, 0u);
    EXPECT_EQ(r.message, "");
    // The first bad token fails the whole script.
    EXPECT_EQ(read("0:A:1,bad,1:B:1").message, "invalid input script token: bad");

    std::string full;
    for (int i = 0; i < 2048; i++) full += std::to_string(i) + ":A:1,";
    EXPECT_TRUE(read(full).ok);
    EXPECT_TRUE(read(full + ",,,").ok); // empty tokens are no entries
    r = read(full + "9:B:1");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "input script exceeds 2048 entries");

    // Only the first 31 characters of the button field are looked at.
    r = read("1:" + std::string(30, '.') + "A:1");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.script->entries[0].button_mask, 0xFE);
    r = read("1:" + std::string(31, '.') + "A:1");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.script->entries[0].button_mask, 0xFF);

    // A long bad token is cut to the message buffer.
    r = read(std::string(1000, 'z') + ":A:1");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message.size(), GB_DIFF_MESSAGE_SIZE - 1);
}

TEST(DiffInputScript, Trim) {
    char a[] = " \t\n\v\f\rab c \r\n";
    EXPECT_STREQ(gb_diff_trim_ascii(a), "ab c");
    char b[] = "   ";
    char* t = gb_diff_trim_ascii(b);
    EXPECT_EQ(*t, '\0');
    char c[] = "";
    EXPECT_STREQ(gb_diff_trim_ascii(c), "");
}

TEST(DiffInputScript, Apply) {
    Read r = read("0:A:100,50:B:100,C1000:U:10,18446744073709551615:D:5");
    ASSERT_TRUE(r.ok);
    const GBDiffInputScript* s = r.script.get();
    Machine m;
    GBContext* c = m.ctx;
    uint8_t pad[2] = {0xFF, 0xFF};

    struct Step {
        const char* why;
        uint64_t frame, total_cycles;
        uint8_t p1;   // the stored select bits
        bool halted;
        uint8_t dpad, buttons;
        bool interrupt;
    } steps[] = {
        {"A pressed, buttons not selected", 0, 0, 0x20, false, 0xFF, 0xFE, false},
        {"A still held, now selected: no new press", 1, 0, 0x10, false, 0xFF, 0xFE, false},
        {"A and B together; B is new and selected", 50, 0, 0x10, true, 0xFF, 0xFC, true},
        {"up by cycles, d-pad selected", 60, 1000, 0x20, true, 0xFB, 0xFC, true},
        {"up held to its last cycle", 60, 1009, 0x20, false, 0xFB, 0xFC, false},
        {"releases raise nothing", 120, 1010, 0x00, true, 0xFF, 0xFD, false},
        {"nothing held between presses", 200, 0, 0x00, false, 0xFF, 0xFF, false},
        // The last press begins at the last frame: begin + duration wraps to 4,
        // so a sum would end it before it begins.
        {"the end of a press never overflows", ~0ull, 0, 0x00, false, 0xF7, 0xFF, true},
    };
    for (const Step& t : steps) {
        SCOPED_TRACE(t.why);
        r.script->frame = t.frame;
        c->total_cycles = t.total_cycles;
        c->io[GB_IO_P1] = t.p1;
        c->io[GB_IO_IF] = 0;
        c->halted = t.halted;
        gb_diff_apply_input_state(s, c, pad);
        EXPECT_EQ(pad[0], t.dpad);
        EXPECT_EQ(pad[1], t.buttons);
        EXPECT_EQ(c->last_joypad, (uint8_t)(t.dpad & t.buttons));
        EXPECT_EQ((c->io[GB_IO_IF] & 0x10) != 0, t.interrupt);
        EXPECT_EQ(c->halted, (t.halted && !t.interrupt) ? 1 : 0);
    }
}

} // namespace
