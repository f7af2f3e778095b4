// The wait commands: each stays on its byte while its condition is false
// and changes nothing, then goes on (in this frame or the next) once it
// holds; the talk list, the contact tests and the protection they give.
#include "script_interpreter.h"

#include <functional>

namespace {

using namespace si;

struct Case {
    const char* what;
    std::vector<uint8_t> command;
    std::function<void(Machine&)> unmet, met;
    bool goes_on; // once met: the next item in this frame
};

// The controlled character on page D0 at (0x50, 0x50), radii 4; the record
// at (y, x) with radii 4.
void place(Machine& m, uint8_t y, uint8_t x) {
    m.ram(0xD00B, {0x50});
    m.ram(0xD00D, {0x50});
    m.ram(0xD026, {0x04, 0x04});
    m.set_field(kY, {y});
    m.set_field(kX, {x});
    m.set_field(kRadiusY, {0x04, 0x04});
}

TEST(WaitCommands, StayUntilMet) {
    auto ram = [](uint16_t a, uint8_t v) { return [=](Machine& m) { m.ram(a, {v}); }; };
    auto both = [](std::function<void(Machine&)> f, std::function<void(Machine&)> g) {
        return [=](Machine& m) { f(m); g(m); };
    };
    const std::vector<Case> cases = {
        {"99 while a box with bit 7 is open", {0x99}, ram(0xCBA0, 0x80), ram(0xCBA0, 0x00), false},
        {"A2 on bit 2 of room_vars", {0xA2}, ram(0xCFC0, 0xFB), ram(0xCFC0, 0x04), false},
        {"A7 on bit 7", {0xA7}, ram(0xCFC0, 0x7F), ram(0xCFC0, 0x80), false},
        {"A0 on bit 0", {0xA0}, ram(0xCFC0, 0xFE), ram(0xCFC0, 0x01), false},
        {"D1 until the fade is done", {0xD1}, ram(0xC4AB, 0x02), ram(0xC4AB, 0x00), false},
        {"D2 until no enemy is left", {0xD2}, ram(0xCC30, 0x01), ram(0xCC30, 0x00), false},
        {"D3 bit 0x0B of the set at 0xC620", {0xD3, 0x0B, 0x20, 0xC6}, ram(0xC621, 0xF7), ram(0xC621, 0x08), true},
        {"D4 until y = 0x38", {0xD4, 0x4B, 0x38}, ram(kRecord + kY, 0x39), ram(kRecord + kY, 0x38), false},
        {"D5 until 0xC655 = 0x00", {0xD5, 0x55, 0xC6, 0x00}, ram(0xC655, 0x80), ram(0xC655, 0x00), false},
        {"D5 until 0xC655 = 0x3C", {0xD5, 0x55, 0xC6, 0x3C}, ram(0xC655, 0x34), ram(0xC655, 0x3C), false},
        {"D9 until the health shown catches up",
         {0xD9}, both(ram(0xC6A2, 0x0C), ram(0xCBE4, 0x0B)), both(ram(0xC6A2, 0x0C), ram(0xCBE4, 0x0C)), true},
        {"DA with only the low byte shown",
         {0xDA}, [](Machine& m) { m.ram(0xC6A5, {0x12, 0x34}); m.ram(0xCBE6, {0x12, 0x33}); },
         [](Machine& m) { m.ram(0xC6A5, {0x12, 0x34}); m.ram(0xCBE6, {0x12, 0x34}); }, true},
        // The low byte shown as 0: XORed with the money twice it would read as met.
        {"DA with only the high byte shown",
         {0xDA}, [](Machine& m) { m.ram(0xC6A5, {0x12, 0x34}); m.ram(0xCBE6, {0x00, 0x34}); },
         [](Machine& m) { m.ram(0xC6A5, {0x99, 0x00}); m.ram(0xCBE6, {0x99, 0x00}); }, true},
        {"D6 until apart", {0xD6}, [](Machine& m) { place(m, 0x56, 0x50); },
         [](Machine& m) { place(m, 0x59, 0x50); }, false},
        {"DB until overlapping, at any height",
         {0xDB}, [](Machine& m) { place(m, 0x50, 0x48); },
         [](Machine& m) { place(m, 0x50, 0x49); m.set_field(kZ, {0x40}); }, true},
        {"D0 until touching", {0xD0}, [](Machine& m) { place(m, 0x48, 0x50); },
         [](Machine& m) { place(m, 0x49, 0x50); }, true},
        {"D0 not while the character is in the air",
         {0xD0}, [](Machine& m) { place(m, 0x50, 0x50); m.ram(0xCC77, {1}); },
         [](Machine& m) { place(m, 0x50, 0x50); m.ram(0xCC77, {0}); m.set_field(kZ, {0xFA}); }, true},
        {"D0 not with the heights apart", {0xD0},
         [](Machine& m) { place(m, 0x50, 0x50); m.set_field(kZ, {0xF9}); },
         [](Machine& m) { place(m, 0x50, 0x50); m.set_field(kZ, {0x06}); }, true},
        {"9E until talked to", {0x9E}, [](Machine& m) { m.set_field(kLocal31, {0}); },
         [](Machine& m) { m.set_field(kLocal31, {0x01}); }, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        std::vector<uint8_t> s = k.command;
        s.insert(s.end(), {0xD7, 0x05, 0x00});
        m.script(s);
        m.ram(0xD02B, {0x11, 0x00, 0x22}); // invincible, knockback angle and counter
        k.unmet(m);
        std::vector<uint8_t> before = m.wram(1, 0xD000, 0x400);
        for (int n = 0; n < 2; n++) {
            EXPECT_FALSE(m.frame());
            EXPECT_EQ(m.pointer(), kScript) << "stays";
        }
        EXPECT_EQ(m.wram(1, 0xD000, 0x400), before) << "nothing changes while it stays";
        k.met(m);
        std::vector<uint8_t> record = m.wram(1, kRecord, 0x40);
        EXPECT_FALSE(m.frame());
        size_t after = k.command.size();
        uint16_t next = uint16_t(kScript + after + (k.goes_on ? 2 : 0));
        EXPECT_EQ(m.pointer(), next);
        record[kPointer] = uint8_t(next);
        record[kCounter] = k.goes_on ? 5 : 0;
        if (k.command[0] == 0x9E) record[kLocal31] = 0;
        EXPECT_EQ(m.wram(1, kRecord, 0x40), record) << "the record's other fields kept";
        EXPECT_EQ(m.field(kCounter), k.goes_on ? 5 : 0);
        bool protects = k.command[0] == 0x9E || k.command[0] == 0xD0 || k.command[0] == 0xDB;
        EXPECT_EQ(m.byte(0xD02B), protects ? 0x80 : 0x11) << "invincible_counter";
        EXPECT_EQ(m.byte(0xD02D), protects ? 0x00 : 0x22) << "knockback_counter";
        if (k.command[0] == 0x9E) {
            EXPECT_EQ(m.field(kLocal31), 0) << "the talk byte cleared";
        }
    }
}

// D8 stays while counter2 runs; the runner moves the record then and runs
// no script, so the run loop is asked alone.
TEST(WaitCommands, MoveDone) {
    Machine m;
    m.put_script(kScript, {0xD8, 0xD7, 0x05, 0x00});
    m.set_field(kCounter2, {0x02});
    EXPECT_FALSE(m.run_loop(kScript));
    EXPECT_EQ(m.hl(), kScript);
    m.set_field(kCounter2, {0x00});
    EXPECT_FALSE(m.run_loop(kScript));
    EXPECT_EQ(m.hl(), kScript + 1) << "the frame ends after it";
    EXPECT_EQ(m.field(kCounter), 0);
}

// 9B joins the first free pair (page, 0x71) without looking for its own
// and zeroes the talk byte; EB first sets radii 6 and takes the record's
// pairs out. A full list keeps either on its byte, the talk byte zeroed on
// every try.
TEST(WaitCommands, TalkList) {
    enum Fill { Free, Full, FullButOwn };
    struct Case { uint8_t code; Fill fill; bool joins; int at; };
    const Case cases[] = {
        {0x9B, Free, true, 0}, {0x9B, FullButOwn, false, -1}, {0x9B, Full, false, -1},
        {0xEB, Free, true, 0}, {0xEB, FullButOwn, true, 3}, {0xEB, Full, false, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.code) + " fill " + std::to_string(k.fill));
        Machine m;
        std::vector<uint8_t> list(32, 0);
        for (int i = 0; i < 16; i++) {
            list[2 * i] = k.fill == Free ? 0x00 : 0xD5;
            list[2 * i + 1] = k.fill == Free ? 0x00 : 0x71;
        }
        list[4] = 0xD6; // pair 2: another record's
        list[5] = 0x71;
        if (k.fill != Full) {
            list[6] = kPage; // pair 3: this record's own, listed already
            list[7] = 0x71;
        }
        m.ram(0xCCCA, list);
        m.set_field(kRadiusY, {0x02, 0x03});
        m.script({k.code, 0xD7, 0x05, 0x00});
        for (int n = 0; n < (k.joins ? 1 : 2); n++) {
            m.set_field(kLocal31, {0x01});
            EXPECT_FALSE(m.frame());
            EXPECT_EQ(m.field(kLocal31), 0);
        }
        std::vector<uint8_t> want = list;
        if (k.code == 0xEB) {
            if (k.fill != Full) want[6] = want[7] = 0;
            EXPECT_EQ(m.field(kRadiusY), 6);
            EXPECT_EQ(m.field(kRadiusX), 6);
        } else {
            EXPECT_EQ(m.field(kRadiusY), 2);
            EXPECT_EQ(m.field(kRadiusX), 3);
        }
        if (k.joins) {
            want[2 * k.at] = kPage;
            want[2 * k.at + 1] = 0x71;
            EXPECT_EQ(m.pointer(), kScript + 3) << "joined: on in this frame";
            EXPECT_EQ(m.field(kCounter), 5);
        } else {
            EXPECT_EQ(m.pointer(), kScript);
        }
        EXPECT_EQ(m.wram(0, 0xCCCA, 32), want);
    }
}

} // namespace
