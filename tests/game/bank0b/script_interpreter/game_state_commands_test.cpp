// The game-state, sound and room commands: what each writes or queues, the
// services it calls with their arguments, and whether the next item runs
// in the same frame.
#include "script_interpreter.h"

#include <functional>

namespace {

using namespace si;

// Plays one script command per row on a fresh machine and checks the RAM it leaves, the services
// it calls and whether the frame ends there. A D7 5 item follows each command: if it ran in the
// same frame, the counter holds 5 and the pointer stands two bytes further on. The rows share one
// loop, which prepares the machine, runs a single frame and compares the results. A separate test
// covers the command whose target byte depends on the current room.
struct Expected { const char* routine; int a, b, c; }; // -1: not checked

// The calls are the full list in order, so an empty list means that none of the watched services
// may run. The wanted bytes may also name ones that must stay as they were, such as 0xCCA4 for BB.
struct Case {
    const char* what;
    std::vector<uint8_t> command;
    std::function<void(Machine&)> setup;
    std::vector<std::pair<uint16_t, uint8_t>> want;
    std::vector<Expected> calls;
    bool goes_on;
};

// A row can expect only the routines named here, since calls to others are filtered out before the
// comparison.
const char* const kServices[] = {"func_19f4", "func_1a0a", "func_0c74", "func_3a52", "func_2b57", "func_2b8a"};

TEST(GameStateCommands, Effects) {
    auto none = [](Machine&) {};
    // The address and value are captured by copy, because the setup runs long after this helper
    // has returned.
    auto ram = [](uint16_t a, uint8_t v) { return [=](Machine& m) { m.ram(a, {v}); }; };
    // Bits 4-5 of the operand choose the path of 86: 0x25 has 2 there and becomes 0x25 | 0x80 =
    // 0xA5. 0xFF and 0x3A both have 3, yet 0xFF goes to the subscreen. Addresses come low byte
    // first, so 0x34, 0xC6 is 0xC634. B6 counts flags from bit 0 of 0xC6CA: 0x7F is byte 15, bit
    // 7, so 0xC6D9 gets 0x80. E8 joins the high nibbles of y 0x58 and x 0x93 into cell 0x59.
    const std::vector<Case> cases = {
        {"86 bits 4-5 = 2: the subscreen with request v | 0x80", {0x86, 0x25}, none, {{0xCCA2, 0xA5}},
         {{"func_1a0a", 0xA5, -1, -1}}, false},
        {"86 bits 4-5 = 1", {0x86, 0x10}, none, {{0xCCA2, 0x90}}, {{"func_1a0a", 0x90, -1, -1}}, false},
        {"86 0xFF: the subscreen with 0xFF", {0x86, 0xFF}, none, {{0xCCA2, 0xFF}},
         {{"func_1a0a", 0xFF, -1, -1}}, false},
        {"86 bits 4-5 = 0: the bank-03 service", {0x86, 0x05}, none, {{0xC6E6, 0x05}},
         {{"func_19f4", -1, 0x00, 0x03}}, false},
        {"86 0x0F: bits 4-5 = 0", {0x86, 0x0F}, none, {{0xC6E6, 0x0F}}, {{"func_19f4", -1, 0x00, 0x03}}, false},
        {"86 bits 4-5 = 3: the bank-03 service", {0x86, 0x3A}, none, {{0xC6E6, 0x3A}},
         {{"func_19f4", -1, 0x00, 0x03}}, false},
        {"91 writes any byte", {0x91, 0x34, 0xC6, 0x5A}, ram(0xC634, 0xFF), {{0xC634, 0x5A}}, {}, true},
        {"92 ORs", {0x92, 0x34, 0xC6, 0x0C}, ram(0xC634, 0x85), {{0xC634, 0x8D}}, {}, true},
        {"AB toggles bit 3 on", {0xAB}, ram(0xCFC0, 0x41), {{0xCFC0, 0x49}}, {}, false},
        {"AB toggles it off", {0xAB}, ram(0xCFC0, 0x49), {{0xCFC0, 0x41}}, {}, false},
        {"A8 bit 0, AF bit 7", {0xAF}, ram(0xCFC0, 0x01), {{0xCFC0, 0x81}}, {}, false},
        {"B4 a byte of page 0xC6", {0xB4, 0x9A, 0x77}, none, {{0xC69A, 0x77}}, {}, false},
        // Flag 0x20, the set byte's new value, is set and stays so.
        {"B6 0x05 sets flag 5 alone", {0xB6, 0x05},
         [](Machine& m) { m.ram(0xC6CA, {0x00}); m.ram(0xC6CE, {0x01}); }, {{0xC6CA, 0x20}, {0xC6CE, 0x01}}, {}, true},
        {"B6 0x85 clears it", {0xB6, 0x85}, ram(0xC6CA, 0xFF), {{0xC6CA, 0xDF}}, {}, true},
        {"B6 0x7F sets the last flag alone", {0xB6, 0x7F},
         [](Machine& m) { m.ram(0xC6CA, {0x01}); m.ram(0xC6D9, {0x00}); }, {{0xC6D9, 0x80}, {0xC6CA, 0x01}}, {}, true},
        {"B8", {0xB8}, none, {{0xCCA4, 0x91}}, {}, false},
        {"B9", {0xB9}, ram(0xCCA4, 0x91), {{0xCCA4, 0x00}}, {}, false},
        {"BA", {0xBA}, none, {{0xCCA4, 0x11}}, {}, false},
        {"E5", {0xE5, 0x42}, none, {{0xCCA4, 0x42}}, {}, false},
        {"BB", {0xBB}, ram(0xCCA4, 0x33), {{0xCC02, 0x80}, {0xCCA4, 0x33}, {0xD02B, 0x80}, {0xD02D, 0x00}},
         {{"func_2b57", -1, -1, -1}, {"func_2b8a", -1, -1, -1}}, true},
        {"BD", {0xBD}, none, {{0xCC02, 0x80}, {0xCCA4, 0x81}, {0xD02B, 0x80}, {0xD02D, 0x00}},
         {{"func_2b57", -1, -1, -1}, {"func_2b8a", -1, -1, -1}}, true},
        {"BC", {0xBC}, [](Machine& m) { m.ram(0xCC02, {0x80}); m.ram(0xCCA4, {0x81}); },
         {{0xCC02, 0x00}, {0xCCA4, 0x81}}, {}, true},
        {"BE", {0xBE}, [](Machine& m) { m.ram(0xCC02, {0x80}); m.ram(0xCCA4, {0x81}); },
         {{0xCC02, 0x00}, {0xCCA4, 0x00}}, {}, true},
        {"E3 a sound", {0xE3, 0x56}, none, {}, {{"func_0c74", 0x56, -1, -1}}, false},
        {"E4 music", {0xE4, 0x07}, ram(0xCC62, 0x12), {{0xCC51, 0x07}}, {{"func_0c74", 0x07, -1, -1}}, false},
        {"E4 0xFF the room's music", {0xE4, 0xFF}, ram(0xCC62, 0x12), {{0xCC51, 0x12}},
         {{"func_0c74", 0x12, -1, -1}}, false},
        {"E7 cell, tile", {0xE7, 0x35, 0xA0}, none, {}, {{"func_3a52", 0xA0, -1, 0x35}}, true},
        {"E8 the own cell", {0xE8, 0xF1},
         [](Machine& m) { m.set_field(kY, {0x58}); m.set_field(kX, {0x93}); }, {}, {{"func_3a52", 0xF1, -1, 0x59}},
         true},
        {"EA the horizontal shake", {0xEA, 0x20}, none, {{0xCD19, 0x20}, {0xCD18, 0x00}}, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        for (const char* s : kServices) m.watch(s);
        // Values other than the wanted 0x80 and 0x00, so that BB and BD pass only if they write
        // 0xD02B and 0xD02D themselves.
        m.ram(0xD02B, {0x11, 0x00, 0x22});
        std::vector<uint8_t> s = k.command;
        s.insert(s.end(), {0xD7, 0x05, 0x00});
        m.script(s);
        // Runs after script(), which resets the counters and the pointer and would overwrite a
        // setup of those fields.
        k.setup(m);
        EXPECT_FALSE(m.frame());
        for (auto [address, value] : k.want) EXPECT_EQ(m.byte(address), value) << std::hex << address;
        std::vector<gbx::Call> seen;
        for (const gbx::Call& c : m.calls())
            for (const char* s : kServices)
                if (c.name == s) seen.push_back(c);
        // Must stop the test on a mismatch, since the loop below indexes both lists by the same i.
        ASSERT_EQ(seen.size(), k.calls.size());
        for (size_t i = 0; i < seen.size(); i++) {
            EXPECT_EQ(seen[i].name, k.calls[i].routine);
            // A register holds 0 to 255, so -1 can't be mistaken for a real value.
            if (k.calls[i].a >= 0) {
                EXPECT_EQ(seen[i].a, k.calls[i].a);
            }
            if (k.calls[i].b >= 0) {
                EXPECT_EQ(seen[i].b, k.calls[i].b);
            }
            if (k.calls[i].c >= 0) {
                EXPECT_EQ(seen[i].c, k.calls[i].c);
            }
        }
        // 91 takes four bytes and goes on, so the pointer ends at kScript + 6; E5 takes two and
        // ends the frame, so it stays at kScript + 2.
        EXPECT_EQ(m.pointer(), kScript + k.command.size() + (k.goes_on ? 2 : 0));
        EXPECT_EQ(m.field(kCounter), k.goes_on ? 5 : 0);
    }
}

// B1 ORs into the current room's flag byte.
TEST(GameStateCommands, RoomFlag) {
    Machine m;
    m.ram(0xCC49, {0x04});
    m.ram(0xCC4C, {0x10});
    // The high byte comes from the image's own table, entry 4 as set in 0xCC49, and the low byte
    // is the 0x10 in 0xCC4C.
    uint16_t at = uint16_t(m.read(0x09A8 + 4) << 8 | 0x10);
    m.ram(at, {0x25}); // bit 2 set already, as in the bits
    m.script({0xB1, 0x84, 0xD7, 0x05});
    EXPECT_FALSE(m.frame());
    // 0x25 | 0x84 = 0xA5, where adding would give 0xA9 and toggling 0xA1.
    EXPECT_EQ(m.byte(at), 0xA5);
    EXPECT_EQ(m.pointer(), kScript + 2);
}

} // namespace
