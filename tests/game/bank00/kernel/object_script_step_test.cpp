// One frame of a scripted object's script (func_250c), step after step: the
// pauses, the wait and movement counters, and the script run through the
// script runner (watched), whose commands are 0xD8 (wait for the move to be
// done: always so once the script runs; it ends the frame); 0x00 ends the
// script.
#include "kernel_rooms.h"

namespace {

using namespace kr;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;
constexpr uint16_t kScript = 0xC500;

enum Outcome {
    Paused,  // NZ, no carry, A != 0, nothing touched
    Wait,    // counter ran down by one: NZ, no carry
    Move,    // counter2 ran down and the record moved: Z, A = 0
    Still,   // counter2 reached 0 this frame: Z, A = 0, no move
    Command, // a command ran and ended the frame: Z, A = 0
    End,     // the script stands on its end byte: carry
};

struct Case {
    const char* what;
    uint8_t player_defeated, text_box_open, counter, counter2;
    std::vector<uint8_t> script;
    std::vector<Outcome> steps;
};

TEST(ObjectScriptStep, PausesCountersAndScript) {
    const std::vector<Case> cases = {
        {"the player defeated pauses every script", 1, 0, 0, 0, {0xD8, 0}, {Paused, Paused}},
        {"so does any other non-zero value", 0x02, 0, 0, 0, {0xD8, 0}, {Paused}},
        {"an open text box pauses", 0, 0x01, 0, 0, {0xD8, 0}, {Paused}},
        {"so does text box state 0x7F", 0, 0x7F, 0, 0, {0xD8, 0}, {Paused}},
        {"a text box with bit 7 lets scripts run", 0, 0x80, 0, 0, {0xD8, 0}, {Command, End}},
        {"counter 3 waits two frames, the third runs", 0, 0, 3, 0, {0xD8, 0}, {Wait, Wait, Command, End}},
        {"counter2 3 moves twice, stands, then runs", 0, 0, 0, 3, {0xD8, 0}, {Move, Move, Still, Command}},
        {"counter2 1 only stands still", 0, 0, 0, 1, {0xD8, 0}, {Still, Command}},
        {"the last wait frame goes on to move", 0, 0, 2, 2, {0xD8, 0}, {Wait, Move, Still, Command}},
        {"commands until the end byte, which stays", 0, 0, 0, 0, {0xD8, 0xD8, 0}, {Command, Command, End, End}},
        {"a script already at its end", 0, 0, 0, 0, {0}, {End, End}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_24d2");
        m.watch("func_0b_4000");
        m.write(0xFFAC, {0x40});
        m.write(0xFFAD, {kPage});
        m.ram(0xCC34, {k.player_defeated});
        m.ram(0xCBA0, {k.text_box_open});
        m.ram(uint16_t(kRecord + 0x06), {k.counter, k.counter2});
        // Moving right at some speed from x 0x50: the move leaves A non-zero.
        m.ram(uint16_t(kRecord + 0x09), {0x08});
        m.ram(uint16_t(kRecord + 0x0D), {0x50});
        m.ram(uint16_t(kRecord + 0x10), {0x20});
        m.ram(uint16_t(kRecord + 0x18), {uint8_t(kScript), uint8_t(kScript >> 8)});
        m.ram(kScript, k.script);
        uint8_t counter = k.counter, counter2 = k.counter2;
        uint16_t pointer = kScript;
        for (size_t n = 0; n < k.steps.size(); n++) {
            SCOPED_TRACE("step " + std::to_string(n + 1));
            Outcome want = k.steps[n];
                        m.regs(0x77, 0x11, 0x22, kPage, 0x33, 0x44, 0x55);
            m.flags(want == Paused || want == Wait, false, false, want != End); // the opposite of what is due
            ASSERT_TRUE(m.run(0x250C));
            const GBContext& x = m.cpu();
            std::vector<std::string> calls;
            if (want == Wait) counter--;
            if (want == Move || want == Still) {
                counter = 0;
                counter2--;
            }
            if (want == Move) calls.push_back("00:1FDB");
            if (want == Command || want == End) {
                counter = 0;
                calls.push_back("00:24D2");
            }
            if (want == Command) calls.push_back("0B:4000"); // the command, at HL
            if (want == Command) pointer++;
            EXPECT_EQ(m.call_names(), calls);
            for (const Call& c : m.calls()) EXPECT_EQ(c.d, kPage) << "D at the call";
            if (want == Command) {
                EXPECT_EQ((m.calls()[0].h << 8 | m.calls()[0].l), pointer - 1) << "HL at the call";
                EXPECT_EQ(m.calls()[1].hl(), pointer - 1) << "the command's byte";
                EXPECT_EQ(m.calls()[1].rom_bank, 0x0B);
            }
            EXPECT_EQ(x.f_c, want == End) << "carry";
            if (want != End) {
                EXPECT_EQ(x.f_z, want != Paused && want != Wait) << "Z";
            }
            if (want == Paused) {
                EXPECT_NE(x.a, 0);
            }
            if (want == Move || want == Still || want == Command) {
                EXPECT_EQ(x.a, 0);
            }
            EXPECT_EQ(m.byte(uint16_t(kRecord + 0x06)), counter) << "counter";
            EXPECT_EQ(m.byte(uint16_t(kRecord + 0x07)), counter2) << "counter2";
            EXPECT_EQ(m.word(uint16_t(kRecord + 0x18)), pointer) << "script_pointer";
            EXPECT_EQ(x.d, kPage);
            EXPECT_EQ(x.sp, kStack);
        }
    }
}

} // namespace
