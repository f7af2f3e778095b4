// The text box commands: the text number each opens (by the opener it
// calls), the group override of local_30, the kept number, the save variant
// and the talking loop.
#include "script_interpreter.h"

#include <functional>

namespace {

using namespace si;

struct Case {
    const char* what;
    std::vector<uint8_t> script;
    std::function<void(Machine&)> setup;
    const char* opener; // nullptr: none
    uint8_t group, entry;
    uint16_t pointer;   // after the frame
};

TEST(TextCommands, OpenByNumber) {
    auto none = [](Machine&) {};
    // 0x82 shares no bit with the low byte of the operand's address (0x01),
    // so a test of local_30 against another register reads the group byte.
    auto override_group = [](Machine& m) { m.set_field(kLocal30, {0x82}); m.ram(kRecord + 0x33, {0x02}); };
    const std::vector<Case> cases = {
        {"98 group, entry", {0x98, 0x12, 0x34, 0xD7, 0x05}, none, "func_184b", 0x12, 0x34, kScript + 3},
        {"98 with the group override reads the entry alone", {0x98, 0x34, 0xD7, 0x05}, override_group,
         "func_184b", 0x02, 0x34, kScript + 2},
        {"9A through the choice opener", {0x9A, 0x30, 0x0E, 0xD7, 0x05}, none, "func_1847", 0x30, 0x0E,
         kScript + 3},
        {"9A with the override", {0x9A, 0x0E, 0xD7, 0x05}, override_group, "func_1847", 0x02, 0x0E, kScript + 2},
        {"9C then 9D opens the kept number", {0x9C, 0x10, 0x02, 0x9D, 0xD7, 0x05}, none, "func_184b", 0x02,
         0x10, kScript + 4},
        {"9F in save variant 0", {0x9F, 0x21, 0x01, 0x02, 0xD7, 0x05}, none, "func_184b", 0x21, 0x01,
         kScript + 4},
        {"9F in save variant 1 skips both entries", {0x9F, 0x21, 0x01, 0x02, 0xD7, 0x05},
         [](Machine& m) { m.ram(0xCC01, {1}); }, "func_184b", 0x21, 0x02, kScript + 4},
        {"9F ignores the override", {0x9F, 0x21, 0x01, 0x02, 0xD7, 0x05}, override_group, "func_184b", 0x21,
         0x01, kScript + 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_184b");
        m.watch("func_1847");
        m.script(k.script);
        k.setup(m);
        EXPECT_FALSE(m.frame());
        std::vector<gbx::Call> opened = m.calls_of(k.opener);
        ASSERT_EQ(m.calls_of("func_184b").size() + m.calls_of("func_1847").size(), 1u);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].b, k.group);
        EXPECT_EQ(opened[0].c, k.entry);
        EXPECT_EQ(m.pointer(), k.pointer);
        EXPECT_EQ(m.field(kCounter), 0) << "the frame ended";
        EXPECT_EQ(m.byte(0xCBA0), 0x01) << "a box is open";
        // The runner holds the script while it is open.
        m.frame();
        EXPECT_EQ(m.pointer(), k.pointer);
    }
}

// 9C goes on in the same frame.
TEST(TextCommands, SetTextGoesOn) {
    Machine m;
    m.script({0x9C, 0x10, 0x02, 0xD7, 0x05});
    EXPECT_FALSE(m.frame());
    EXPECT_EQ(m.byte(kRecord + 0x32), 0x10);
    EXPECT_EQ(m.byte(kRecord + 0x33), 0x02);
    EXPECT_EQ(m.field(kCounter), 5);
}

// 97 keeps the number and ends in the loop at 0B:45D9: rejoin the talk
// list with radii 6, wait to be talked to, open the kept text, and wait
// again; the bytes after 97 never run.
TEST(TextCommands, TalkLoop) {
    for (bool override : {false, true}) {
        SCOPED_TRACE(override);
        Machine m;
        m.watch("func_184b");
        if (override) {
            m.set_field(kLocal30, {0x83});
            m.ram(kRecord + 0x33, {0x03});
            m.script({0x97, 0x44, 0xD7, 0x05});
        } else {
            m.script({0x97, 0x03, 0x44, 0xD7, 0x05});
        }
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.pointer(), 0x45D9);
        EXPECT_EQ(m.byte(kRecord + 0x32), 0x44);
        EXPECT_EQ(m.byte(kRecord + 0x33), 0x03);
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.pointer(), 0x45DA) << "joined, waiting to be talked to";
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.byte(0xCCCA), kPage);
        EXPECT_EQ(m.byte(0xCCCB), 0x71);
        m.set_field(kLocal31, {0x01});
        EXPECT_FALSE(m.frame());
        ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_184b")[0].b, 0x03);
        EXPECT_EQ(m.calls_of("func_184b")[0].c, 0x44);
        EXPECT_EQ(m.pointer(), 0x45DC);
        m.ram(0xCBA0, {0x00}); // the box closed
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.pointer(), 0x45DA) << "back to the wait, in the list still";
        EXPECT_EQ(m.field(kCounter), 0) << "the bytes after 97 never ran";
    }
}

} // namespace
