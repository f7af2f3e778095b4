// The script step and its table through the per-frame runner: the end byte,
// jump items, the frame counts of the waits, and the codes that hold no
// command.
#include "script_interpreter.h"

namespace {

using namespace si;

// Each code's handler as the table holds it (0x80 ... 0xFC).
TEST(ScriptStep, CommandTableEntries) {
    std::vector<uint16_t> want = {
        0x4186, 0x4197, 0x419D, 0x258F, 0x41A2, 0x41CA, 0x411C, 0x41F8, 0x4203, 0x4213, 0x4280, 0x421A,
        0x422C, 0x4236, 0x4240, 0x425E, 0x42FD, 0x4319, 0x43FC, 0x4252, 0x4247, 0x4221, 0x4290, 0x42A0,
        0x42C1, 0x42ED, 0x42E2, 0x43C7, 0x43DE, 0x43D1, 0x44E4, 0x42CC};
    for (int i = 0; i < 8; i++) want.push_back(0x432B);
    for (int i = 0; i < 8; i++) want.push_back(0x433D);
    for (uint16_t a : {0x43A7, 0x43BB, 0x4103, 0x435D, 0x44CA, 0x4562, 0x4573, 0x4103, 0x4168, 0x4170, 0x4173,
                       0x414C, 0x4162, 0x4147, 0x415E, 0x4103, 0x447E, 0x448E, 0x4103, 0x449B, 0x44A6, 0x4103,
                       0x44B2, 0x44BB, 0x4446, 0x4351, 0x437B, 0x4391, 0x43A0, 0x4105, 0x4109, 0x410D, 0x44DA,
                       0x4323, 0x44F2, 0x44FA, 0x450E, 0x451D, 0x4552, 0x42F5, 0x4463, 0x452E, 0x453E, 0x44D3,
                       0x4103, 0x4408, 0x4408, 0x4435, 0x254A, 0x2550, 0x455C, 0x436C, 0x43E9, 0x445C, 0x41DC,
                       0x446B, 0x4477, 0x4375, 0x4312, 0x458A, 0x459E, 0x45B1, 0x45B5, 0x45B9})
        want.push_back(a);
    for (int i = 0; i < 13; i++) want.push_back(0x45BD);
    ASSERT_EQ(want.size(), 125u);
    Machine m;
    m.map_game_bank(0x0B);
    for (size_t i = 0; i < want.size(); i++) {
        uint16_t at = uint16_t(0x4009 + 2 * i);
        EXPECT_EQ(m.word(at), want[i]) << "code " << std::hex << 0x80 + i;
    }
    EXPECT_EQ(m.read(kEndByte), 0x00) << "the lone end byte";
}

enum Outcome { Ended, Held, Ran };

struct Case {
    const char* what;
    std::vector<uint8_t> script;
    std::vector<Outcome> frames; // Ran: a command ended the frame
    uint16_t pointer;            // script_pointer after the last frame
};

TEST(ScriptStep, FramesOfAScript) {
    const std::vector<Case> cases = {
        {"a script that begins with its end byte", {0x00}, {Ended, Ended}, kScript},
        {"a jump item runs its target in the same frame",
         {0x60, 0x04, 0x00, 0x00, 0xD7, 0x00, 0x00}, {Ran, Ended}, kScript + 6},
        {"a jump into the lone end byte ends the script at once", {0x45, 0xD8}, {Ended, Ended}, kEndByte},
        {"D7 0 and D7 1 run again in the next call",
         {0xD7, 0x00, 0xD7, 0x01, 0x00}, {Ran, Ran, Ended}, kScript + 4},
        {"D7 3 runs again in the third call", {0xD7, 0x03, 0x00}, {Ran, Held, Held, Ended}, kScript + 2},
        {"jump items chain within a frame", {0x60, 0x03, 0x00, 0x60, 0x06, 0x00, 0xF0, 0x00},
         {Ran, Ended}, kScript + 7},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.script(k.script);
        for (size_t n = 0; n < k.frames.size(); n++) {
            SCOPED_TRACE("frame " + std::to_string(n + 1));
            EXPECT_EQ(m.frame(), k.frames[n] == Ended);
        }
        EXPECT_EQ(m.pointer(), k.pointer);
    }
}

// F0-FC: counter from the wait table, one item on; FC, whose table jump
// comes with carry, ends the frame all the same.
TEST(ScriptStep, TableWaits) {
    const uint8_t counts[13] = {1, 4, 8, 10, 15, 20, 30, 40, 60, 90, 120, 180, 240};
    for (int i = 0; i < 13; i++) {
        SCOPED_TRACE(i);
        Machine m;
        m.script({uint8_t(0xF0 + i), 0xD7, 0x33, 0x00});
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.field(kCounter), counts[i]);
        EXPECT_EQ(m.pointer(), kScript + 1);
    }
    // FB: the next item runs in the 180th later call.
    Machine m;
    m.script({0xFB, 0xD7, 0x33, 0x00});
    m.frame();
    for (int n = 1; n < 180; n++) m.frame();
    EXPECT_EQ(m.pointer(), kScript + 1) << "still waiting after 179 calls";
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x33) << "D7 ran in the 180th";
}

// The codes with no command hold the script on their byte for good and
// change nothing: 0x82, whose entry is the jump item's routine, and
// 0xFD-0xFF, past the table, as the table's unused entries do.
TEST(ScriptStep, UnusedCodesStay) {
    for (uint8_t code : {0xB2, 0xB7, 0xBF, 0xC2, 0xC5, 0xDC, 0x82, 0xFD, 0xFE, 0xFF}) {
        SCOPED_TRACE(int(code));
        Machine m;
        m.script({code, 0xD7, 0x05, 0x00});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        for (int n = 0; n < 3; n++) EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.pointer(), kScript);
        std::vector<uint8_t> after = m.wram(1, kRecord, 0x40);
        EXPECT_EQ(after, before);
    }
}

} // namespace
