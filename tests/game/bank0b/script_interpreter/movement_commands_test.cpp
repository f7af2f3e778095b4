// The movement, position and animation commands: what each writes, the
// animation it starts, and whether the next item runs in the same frame;
// the scripted walk through the runner.
#include "script_interpreter.h"

#include <functional>

namespace {

using namespace si;

// Checks what the movement commands write to the scripted record, which animation they start and
// whether the next item runs at once. The table test plays each row for one frame on a fresh
// machine, with a D7 5 item behind the command as the marker for going on. The other tests need
// more than one fixed frame: a random byte computed from a known state, a move that must wait for
// the last one, and a walk followed call by call. A move counts in counter2, apart from the
// counter that D7 and the waits use.
struct Case {
    const char* what;
    std::vector<uint8_t> command;
    std::function<void(Machine&)> setup;
    std::vector<std::pair<uint16_t, uint8_t>> want; // RAM after the frame
    int animation;                                  // started, or -1
    bool goes_on;
};

TEST(MovementCommands, Effects) {
    auto none = [](Machine&) {};
    auto field = [](Field f, uint8_t v) { return [=](Machine& m) { m.set_field(f, {v}); }; };
    // Wanted addresses are absolute, so a row can also name a byte outside the record, such as
    // 0xD30B.
    const uint16_t r = kRecord;
    // A field operand is the low byte of an address on the record's page: 0x70 means 0xD370, which
    // is offset 0x30 of the record at 0xD340. 94 adds modulo 256, so 5 + 0xFF leaves 4 and 0xF0 +
    // 0x20 leaves 0x10. Animations 0 to 3 are up, right, down and left; the angle rows agree with
    // ((angle + 4) >> 3) & 3, which turns 0x0C into 2 and 0x1C into 0.
    const std::vector<Case> cases = {
        {"88 the position, the fractions kept", {0x88, 0x12, 0x34},
         [](Machine& m) { m.set_field(Field(0x0A), {0xAA, 0x00, 0xCC, 0x00, 0x00, 0x0E}); },
         {{r + 0x0A, 0xAA}, {r + 0x0B, 0x12}, {r + 0x0C, 0xCC}, {r + 0x0D, 0x34}, {r + 0x0F, 0x0E}}, -1, false},
        {"89 the angle, no animation", {0x89, 0x0A}, none, {{r + 0x09, 0x0A}}, -1, false},
        {"8B the speed", {0x8B, 0x28}, none, {{r + 0x10, 0x28}}, -1, false},
        {"95 speed_z", {0x95, 0x80, 0xFE}, none, {{r + 0x14, 0x80}, {r + 0x15, 0xFE}}, -1, true},
        {"8D the radii", {0x8D, 0x05, 0x07}, none, {{r + 0x26, 0x05}, {r + 0x27, 0x07}}, -1, false},
        {"8E any byte of the page", {0x8E, 0x70, 0xAB}, none, {{r + 0x30, 0xAB}}, -1, false},
        {"8E a byte of another record of the page", {0x8E, 0x0B, 0x99}, none, {{0xD30B, 0x99}}, -1, false},
        {"94 v = 0xFF takes one off", {0x94, 0x70, 0xFF}, field(kLocal30, 5), {{r + 0x30, 4}}, -1, true},
        {"94 wraps", {0x94, 0x70, 0x20}, field(kLocal30, 0xF0), {{r + 0x30, 0x10}}, -1, true},
        {"94 without a carry", {0x94, 0x70, 0x01}, field(kLocal30, 0x05), {{r + 0x30, 0x06}}, -1, true},
        {"90 own x below", {0x90, 0x70}, [](Machine& m) { m.set_field(kX, {0x4F}); m.ram(0xD00D, {0x50}); },
         {{r + 0x30, 1}}, -1, true},
        {"90 equal x stores 0", {0x90, 0x70},
         [](Machine& m) { m.set_field(kX, {0x50}); m.ram(0xD00D, {0x50}); m.set_field(kLocal30, {7}); },
         {{r + 0x30, 0}}, -1, true},
        {"90 own x above", {0x90, 0x71},
         [](Machine& m) { m.set_field(kX, {0x51}); m.ram(0xD00D, {0x50}); m.set_field(kLocal31, {7}); },
         {{r + 0x31, 0}}, -1, true},
        {"8F by number", {0x8F, 0x03}, none, {}, 3, false},
        // The starter hands back the carry of doubling the number.
        {"8F by a number with bit 7 still ends the frame", {0x8F, 0x83}, none, {}, 0x83, false},
        {"8F 0xFF by the angle", {0x8F, 0xFF}, field(Field(0x09), 0x0C), {{r + 0x09, 0x0C}}, 2, false},
        {"8F 0xFE by local_30", {0x8F, 0xFE, 0x70}, field(kLocal30, 0x05), {}, 5, false},
        {"96 angle and its direction", {0x96, 0x1C}, none, {{r + 0x09, 0x1C}}, 0, true},
        {"96 right", {0x96, 0x05}, none, {{r + 0x09, 0x05}}, 1, true},
        {"8A toward the character, to the right; the angle stays", {0x8A},
         [](Machine& m) {
             m.set_field(kY, {0x40});
             m.set_field(kX, {0x40});
             // By itself 0x13 would point down, animation 2, so the wanted 1 shows that the
             // direction comes from the two positions.
             m.set_field(Field(0x09), {0x13});
             m.write(0xFFAE, {0x40, 0x70});
         },
         {{r + 0x09, 0x13}}, 1, true},
        {"8A toward the character, above", {0x8A},
         [](Machine& m) { m.set_field(kY, {0x60}); m.set_field(kX, {0x40}); m.write(0xFFAE, {0x20, 0x40}); },
         {}, 0, true},
        {"E9 the character's position", {0xE9},
         [](Machine& m) { m.ram(0xD008, {0x02, 0x00, 0x00, 0x31, 0x00, 0x42}); },
         {{0xCC3D, 0x31}, {0xCC3E, 0x42}, {0xCC3F, 0x02}}, -1, false},
        {"EC walks up", {0xEC, 0x04}, none, {{r + 0x09, 0x00}, {r + 0x07, 0x04}}, 0, false},
        {"ED walks right", {0xED, 0x04}, none, {{r + 0x09, 0x08}, {r + 0x07, 0x04}}, 1, false},
        {"EE walks down", {0xEE, 0x04}, none, {{r + 0x09, 0x10}, {r + 0x07, 0x04}}, 2, false},
        {"EF walks left", {0xEF, 0x04}, none, {{r + 0x09, 0x18}, {r + 0x07, 0x04}}, 3, false},
        {"8C starts a move", {0x8C, 0x06}, none, {{r + 0x07, 0x06}}, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_25cb");
        std::vector<uint8_t> s = k.command;
        s.insert(s.end(), {0xD7, 0x05, 0x00});
        m.script(s);
        k.setup(m);
        // The bytes beside the bank shadow, which 8F writes again after its
        // animation: kept by every command.
        m.write(0xFF96, {0x11});
        m.write(0xFF98, {0x02});
        EXPECT_FALSE(m.frame());
        for (auto [address, value] : k.want) EXPECT_EQ(m.byte(address), value) << std::hex << address;
        // High RAM is read through the bus, as byte() looks only into work RAM bank 1.
        EXPECT_EQ(m.read(0xFF96), 0x11) << "hardware_type";
        EXPECT_EQ(m.read(0xFF98), 0x02) << "save_slot";
        std::vector<gbx::Call> started = m.calls_of("func_25cb");
        // Stops the test on a wrong count, since started[0] is read below.
        ASSERT_EQ(started.size(), k.animation < 0 ? 0u : 1u);
        if (k.animation >= 0) {
            EXPECT_EQ(started[0].a, k.animation);
            EXPECT_EQ(started[0].d, kPage);
        }
        EXPECT_EQ(m.pointer(), kScript + k.command.size() + (k.goes_on ? 2 : 0));
        // The walks leave their 4 in counter2, so a 0 here still proves that D7 did not run.
        EXPECT_EQ(m.field(kCounter), k.goes_on ? 5 : 0);
    }
}

// 93 f, mask: the next random byte AND mask; the frame ends.
TEST(MovementCommands, RandomField) {
    for (uint16_t state : {0x1234, 0xFFFF}) {
        SCOPED_TRACE(state);
        // For 0x1234, 3 * state is 0x369C, so high is 0x36, low is 0x36 + 0x34 = 0x6A and the
        // masked result 0x0A. For 0xFFFF both sums overflow: high is 0xFF, low 0xFE and the result
        // 0x0E.
        uint8_t high = uint8_t((3u * state) >> 8);
        uint8_t low = uint8_t(high + (state & 0xFF));
        Machine m;
        // The state is stored low byte first.
        m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        m.script({0x93, 0x70, 0x0F, 0xD7, 0x05});
        EXPECT_FALSE(m.frame());
        EXPECT_EQ(m.field(kLocal30), low & 0x0F);
        EXPECT_EQ(m.pointer(), kScript + 3);
    }
}

// 8C stays while counter2 is still running (the run loop alone, since the
// runner moves then), and then starts its own count.
TEST(MovementCommands, StartMoveWaitsForTheLastMove) {
    Machine m;
    // Only places the bytes; run_loop() gets the address in HL, so the record's pointer plays no
    // part.
    m.put_script(kScript, {0x8C, 0x06, 0x00});
    m.set_field(kCounter2, {0x02});
    EXPECT_FALSE(m.run_loop(kScript));
    // HL still on the 8C byte means that the same item is tried again in the next call.
    EXPECT_EQ(m.hl(), kScript);
    EXPECT_EQ(m.field(kCounter2), 0x02);
    m.set_field(kCounter2, {0x00});
    EXPECT_FALSE(m.run_loop(kScript));
    EXPECT_EQ(m.hl(), kScript + 2);
    EXPECT_EQ(m.field(kCounter2), 0x06);
}

// EE 5 at a speed: four steps in the next four calls, none in the fifth,
// the next item in the sixth.
TEST(MovementCommands, WalkThroughTheRunner) {
    Machine m;
    m.watch("func_1fdb");
    m.script({0xEE, 0x05, 0xD7, 0x09, 0x00});
    // At speed 0x28 each step is one whole pixel, which lets the loop below check y exactly.
    m.set_field(Field(0x10), {0x28});
    m.set_field(kY, {0x40});
    // This call only runs EE, which sets the count; the first step comes in the next one.
    EXPECT_FALSE(m.frame());
    EXPECT_EQ(m.calls_of("func_1fdb").size(), 0u);
    for (int n = 1; n <= 4; n++) {
        SCOPED_TRACE(n);
        m.frame();
        // One call each time rather than n, as the list covers the latest frame alone.
        EXPECT_EQ(m.calls_of("func_1fdb").size(), 1u);
        EXPECT_EQ(m.field(kY), 0x40 + n) << "one pixel down each";
    }
    m.frame();
    EXPECT_EQ(m.calls_of("func_1fdb").size(), 0u) << "the fifth call stands";
    // The walk is over but D7 has not run yet, so the count of 5 gives four steps and one call of
    // standing still.
    EXPECT_EQ(m.field(kCounter), 0);
    m.frame();
    EXPECT_EQ(m.field(kCounter), 0x09) << "the next item in the sixth";
}

} // namespace
