// The moving platforms' programs: the choice of a program by room section
// and number over the game's lists, the runner over the game's programs
// (its head interpreted, the rest translated), and each command kind on a
// small program of the test's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "bank15_image.h"

namespace {

// High byte of the test record's address, so it has to agree with kRecord. It is also the value
// kAttached must hold for command 05 to count the rider as being on this platform.
constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kRecord = 0xD340;
// Offsets from kRecord, to be passed to field() or added to kRecord. kAttached and kSection in the
// same block are full addresses instead.
constexpr uint16_t kSubState = 0x05, kCounter = 0x06, kAngle = 0x09, kSpeed = 0x10;
constexpr uint16_t kPointer = 0x18, kLocal32 = 0x32;
constexpr uint16_t kAttached = 0xCCB0, kSection = 0xCC55;
// Free room of bank 0x15 in this image for the test's programs.
constexpr uint16_t kOwn = 0x7A00;

// A platform record ready for the two entry points: bank 0x15 mapped, the record in use with id
// 0x79, and speed 0x14. That speed is what the expectations below show until a program sets
// another. Only the range given to allow_fallback is let through to the interpreter.
struct Platform : gbx::Machine {
    Platform() : gbx::Machine(gbx_test_image()) {
        map_game_bank(0x15);
        put_wram(1, kRecord, {0x01, 0x79});
        put_wram(1, kRecord + kSpeed, {0x14});
        allow_fallback(0x15, 0x469D, 0x46A3);
    }
    uint8_t field(uint16_t offset) const { return wram(1, uint16_t(kRecord + offset), 1)[0]; }
    // The pointer is stored low byte first, so program 0x4751 is 0x51 at offset 0x18 and 0x47 at
    // 0x19. point() writes the same order.
    uint16_t pointer() const { return uint16_t(field(kPointer) | field(kPointer + 1) << 8); }
    void point(uint16_t at) { put_wram(1, kRecord + kPointer, {uint8_t(at), uint8_t(at >> 8)}); }
    // Calls a routine by its name with the record's page in D. The stack pointer is set again each
    // time, so one Platform can be run repeatedly while its record carries over. ASSERT_TRUE
    // leaves only this function: after a failed call the caller still goes on to its own checks.
    void run(const char* entry) {
        sp(0xDFF0);
        regs(0, 0, 0, kPage, 0, 0, 0);
        gbx::Result r = call(address(entry));
        ASSERT_TRUE(r.ok) << r.failure;
    }
    // Both inputs must be in memory before the call, the section as a global and the number in the
    // record. The result is the program's address in kPointer, from which run_movement_program
    // then reads.
    void choose(uint8_t section, uint8_t number) {
        put_wram(0, kSection, {section});
        put_wram(1, kRecord + kLocal32, {number});
        run("func_15_4680");
    }
};

// (counter, sub_state, angle, pointer) after one run.
struct Step {
    uint8_t counter, sub_state, angle;
    uint16_t pointer;
};

// Each entry is one further run on the same record, so the entries depend on their order. Nothing
// here counts kCounter down between runs: every call reads on from the pointer at once, whatever
// wait the last one stored.
void expect_steps(Platform& m, const std::vector<Step>& steps) {
    for (size_t i = 0; i < steps.size(); i++) {
        SCOPED_TRACE(i);
        m.run("run_movement_program");
        EXPECT_EQ(m.field(kCounter), steps[i].counter);
        EXPECT_EQ(m.field(kSubState), steps[i].sub_state);
        EXPECT_EQ(m.field(kAngle), steps[i].angle);
        EXPECT_EQ(m.pointer(), steps[i].pointer);
    }
}

// Several inputs lead to one program: number 1 of sections 0, 1 and 5 gives 0x4751, and numbers 2
// and 3 of section 6 both give 0x480F. The number must still be in the record afterwards. Section
// 0xFF stands for being outside any section.
TEST(PlatformPrograms, ChoiceBySectionAndNumber) {
    struct Case {
        uint8_t section, number;
        uint16_t program;
    } cases[] = {
        {0xFF, 0, 0x48D3}, {0xFF, 2, 0x48F7}, {0, 1, 0x4751}, {1, 1, 0x4751}, {2, 6, 0x4795},
        {5, 1, 0x4751},    {3, 2, 0x47BF},    {4, 0, 0x47CB}, {6, 2, 0x480F}, {6, 3, 0x480F},
        {6, 6, 0x482D},    {6, 7, 0x482D},    {6, 9, 0x483B}, {7, 0, 0x484D}, {7, 5, 0x48AD},
        {8, 0, 0x48BF},    {8, 2, 0x48BF},    {8, 1, 0x48C9}, {8, 3, 0x48C9},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(k.section) << " number " << int(k.number));
        Platform m;
        m.choose(k.section, k.number);
        EXPECT_EQ(m.pointer(), k.program);
        EXPECT_EQ(m.field(kLocal32), k.number);
    }
}

// The game's programs run from their start, through their jump back.
TEST(PlatformPrograms, GameProgramsLoop) {
    {
        SCOPED_TRACE("section 0, number 0: the jump at 474F goes back to 4747");
        Platform m;
        m.choose(0, 0);
        // A wait or a move takes two bytes, so the pointer normally advances by 2. In the last
        // entry the run finds the jump at 0x474F, goes to 0x4747 and reads the wait there, which
        // leaves 0x4749. Waits show the angle of the move before them.
        expect_steps(m, {{16, 0, 0x00, 0x4745},
                         {64, 1, 0x18, 0x4747},
                         {16, 0, 0x18, 0x4749},
                         {160, 1, 0x08, 0x474B},
                         {16, 0, 0x08, 0x474D},
                         {160, 1, 0x18, 0x474F},
                         {16, 0, 0x18, 0x4749}});
    }
    {
        SCOPED_TRACE("section 6, number 9: into the loop of number 8");
        Platform m;
        m.choose(6, 9);
        // The third run takes the jump at 0x483F and ends at 0x4839, so the move it read lies at
        // 0x4837, below this program's own start at 0x483B.
        expect_steps(m, {{224, 1, 0x00, 0x483D}, {16, 0, 0x00, 0x483F}, {224, 1, 0x10, 0x4839}});
    }
    {
        SCOPED_TRACE("outside a section, number 1: the jump back to its own start");
        Platform m;
        m.choose(0xFF, 1);
        expect_steps(m, {{8, 0, 0x00, 0x48EF},
                         {64, 1, 0x08, 0x48F1},
                         {8, 0, 0x08, 0x48F3},
                         {64, 1, 0x18, 0x48F5},
                         {8, 0, 0x18, 0x48EF}});
    }
    {
        SCOPED_TRACE("section 3, number 0: a leading speed, then the first wait");
        Platform m;
        m.choose(0, 3);
        expect_steps(m, {{32, 0, 0x00, 0x4771}});
        EXPECT_EQ(m.field(kSpeed), 0x28);
    }
}

// Every program of the game's lists, as its waits and moves run: the
// commands before the loop once, then the loop twice, through the jump back.
TEST(PlatformPrograms, EveryGameProgram) {
    // The commands are a small language: a word and a decimal number, parted by semicolons, with
    // [loop] marking where the jump back lands. The jump itself is not written out.
    struct Case {
        uint8_t section, number;
        const char* commands;
    } cases[] = {
        {0xFF, 0, "speed 80; [loop] stand 60; left 28; stand 15; up 48; stand 15; right 56; stand 15; down 48; stand 15; left 28; stand 60"},
        {0xFF, 1, "[loop] stand 8; right 64; stand 8; left 64"},
        {0xFF, 2, "[loop] stand 8; left 64; stand 8; right 64"},
        {0, 0, "stand 16; left 64; [loop] stand 16; right 160; stand 16; left 160"},
        {0, 1, "stand 16; up 64; [loop] stand 16; down 160; stand 16; up 160"},
        {0, 2, "stand 16; right 64; [loop] stand 16; left 160; stand 16; right 160"},
        {0, 3, "speed 40; stand 32; left 64; [loop] stand 32; right 80; stand 32; left 80"},
        {0, 4, "right 192; [loop] stand 16; left 224; stand 16; right 224"},
        {0, 5, "left 80; [loop] stand 16; right 224; stand 16; left 224"},
        {0, 6, "right 80; [loop] stand 16; left 224; stand 16; right 224"},
        {3, 0, "right 64; [loop] stand 32; left 128; stand 32; right 128"},
        {3, 1, "down 96; [loop] stand 8; up 192; stand 8; down 192"},
        {3, 2, "[loop] left 96; stand 32; right 96; stand 32"},
        {4, 0, "speed 80; [loop] stand 60; left 48; up 56; left 40; down 56; right 40; up 56; right 40; stand 60; down 24; right 8; down 32"},
        {6, 0, "[loop] right 96; stand 16; left 96; stand 16"},
        {6, 1, "[loop] down 128; stand 16; up 128; stand 16"},
        {6, 2, "[loop] up 32; stand 16; down 32; stand 16"},
        {6, 4, "[loop] up 160; stand 16; down 160; stand 16"},
        {6, 5, "[loop] up 192; stand 16; down 192; stand 16"},
        {6, 6, "[loop] left 96; stand 16; right 96; stand 16"},
        {6, 8, "[loop] down 224; stand 16; up 224; stand 16"},
        {6, 9, "up 224; stand 16; [loop] down 224; stand 16; up 224; stand 16"},
        {7, 0, "speed 80; [loop] stand 60; down 32; left 72; up 32; right 24; down 8; right 24; up 24; stand 40; down 24; left 24; up 8; left 24; down 32; right 72; up 32"},
        {7, 1, "[loop] stand 8; right 128; stand 8; left 128"},
        {7, 2, "speed 80; [loop] stand 8; left 56; stand 8; up 48; stand 8; right 56; stand 8; down 48"},
        {7, 3, "down 96; [loop] stand 8; up 128; stand 8; down 128"},
        {7, 4, "[loop] stand 8; left 160; stand 8; up 160; stand 8; right 160; stand 8; down 160"},
        {7, 5, "[loop] stand 8; up 128; stand 8; down 128"},
        {8, 0, "[loop] right 224; stand 16; left 224; stand 16"},
        {8, 1, "[loop] left 224; stand 16; right 224; stand 16"},
    };
    // What one run should leave in the record. The pointer is left out because the command strings
    // carry no addresses.
    struct Want {
        uint8_t counter, sub_state, angle, speed;
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "section " << int(k.section) << " number " << int(k.number));
        std::vector<Want> head, loop;
        std::vector<Want>* part = &head;
        // Placeholder for an angle not yet known; it differs from the four headings used here,
        // 0x00, 0x08, 0x10 and 0x18.
        constexpr uint8_t kKeep = 0xFF;
        uint8_t angle = 0, speed = 0x14;
        std::istringstream in(k.commands);
        std::string word;
        while (in >> word) {
            if (word == "[loop]") {
                part = &loop;
                continue;
            }
            // Read as an int because extraction into a uint8_t would take a single character
            // instead of the number.
            int n = 0;
            in >> n;
            in.ignore(1); // the ';'
            // A speed command does not end a run, so it gets no entry of its own and shows in the
            // entries after it. Speeds are fixed while parsing, which holds for the second pass
            // only as long as no speed stands inside a loop, as in all the strings above.
            if (word == "speed") {
                speed = uint8_t(n);
                continue;
            }
            // A stand keeps the angle of the move before it.
            uint8_t heading = kKeep;
            if (word == "up") heading = 0x00;
            if (word == "right") heading = 0x08;
            if (word == "down") heading = 0x10;
            if (word == "left") heading = 0x18;
            part->push_back({uint8_t(n), uint8_t(heading == kKeep ? 0 : 1), heading, speed});
        }
        std::vector<Want> all = head;
        for (int pass = 0; pass < 2; pass++) all.insert(all.end(), loop.begin(), loop.end());
        // Angles can be filled in only after the loop is unrolled, since the same stand may differ
        // between passes. For section 0xFF, number 1, the opening stand has angle 0x00 the first
        // time and 0x18 the second, after the move left.
        for (Want& w : all) {
            if (w.angle == kKeep) w.angle = angle;
            angle = w.angle;
        }
        Platform m;
        m.choose(k.section, k.number);
        for (size_t i = 0; i < all.size(); i++) {
            SCOPED_TRACE(i);
            m.run("run_movement_program");
            EXPECT_EQ(m.field(kCounter), all[i].counter);
            EXPECT_EQ(m.field(kSubState), all[i].sub_state);
            EXPECT_EQ(m.field(kAngle), all[i].angle);
            EXPECT_EQ(m.field(kSpeed), all[i].speed);
        }
    }
}

// Each command kind, on programs of the test's own, and bytes past them.
TEST(PlatformPrograms, Commands) {
    // Jump operands count from the operand's own address: in the case of 04 with 0x03, kOwn+1 plus
    // 3 is kOwn+4, where 0B 11 is read, leaving kOwn+6. Command 05 without the rider stores a
    // counter of 1 and keeps the pointer on itself, so the next run tests again; with the rider it
    // passes over its second byte and the following move runs at once.
    struct Case {
        const char* what;
        std::vector<uint8_t> program;
        uint8_t attached;
        Step after;
        uint8_t speed;
    } cases[] = {
        {"00 stands", {0x00, 0x05}, 0, {5, 0, 0x00, kOwn + 2}, 0x14},
        {"06 stands", {0x06, 0x07}, 0, {7, 0, 0x00, kOwn + 2}, 0x14},
        {"07 stands", {0x07, 0x09}, 0, {9, 0, 0x00, kOwn + 2}, 0x14},
        {"01 moves at the angle 02 sets", {0x02, 0x0C, 0x01, 0x20}, 0, {0x20, 1, 0x0C, kOwn + 4}, 0x14},
        {"angle, speed and a move in one run", {0x03, 0x50, 0x02, 0x04, 0x0A, 0x03}, 0,
         {3, 1, 0x10, kOwn + 6}, 0x50},
        {"operand 0 is stored as it is", {0x09, 0x00}, 0, {0, 1, 0x08, kOwn + 2}, 0x14},
        {"04 forward from its operand byte", {0x04, 0x03, 0xFF, 0xFF, 0x0B, 0x11}, 0,
         {0x11, 1, 0x18, kOwn + 6}, 0x14},
        {"05 with nobody on board waits on itself", {0x05, 0x77, 0x08, 0x30}, 0, {1, 0, 0x00, kOwn}, 0x14},
        {"05 with another platform's rider", {0x05, 0x77, 0x08, 0x30}, 0xD4, {1, 0, 0x00, kOwn}, 0x14},
        {"05 with the rider on board goes on", {0x05, 0x77, 0x08, 0x30}, kPage, {0x30, 1, 0x00, kOwn + 4},
         0x14},
        // command bytes past the table have no handler: they stand, as the
        // unassigned 06 and 07 do; bit 7 is dropped, as the RST drops it
        {"0C stands", {0x0C, 0x05}, 0, {5, 0, 0x00, kOwn + 2}, 0x14},
        {"8C stands", {0x8C, 0x05}, 0, {5, 0, 0x00, kOwn + 2}, 0x14},
        {"FF after an angle stands", {0x02, 0x0C, 0xFF, 0x06}, 0, {6, 0, 0x0C, kOwn + 4}, 0x14},
        {"82 and 81 as 02 and 01", {0x82, 0x0C, 0x81, 0x20}, 0, {0x20, 1, 0x0C, kOwn + 4}, 0x14},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Platform m;
        m.put_rom(0x15, kOwn, k.program);
        m.put_wram(0, kAttached, {k.attached});
        // The counter starts at a value no case expects, so a run that failed to store it would
        // show, even where the operand is 0. Likewise sub_state starts at 1, so a stand has to
        // clear it.
        m.put_wram(1, kRecord + kCounter, {0xEE});
        m.put_wram(1, kRecord + kSubState, {0x01});
        // The pointer is set directly, without choose(), since these programs are in none of the
        // game's lists.
        m.point(kOwn);
        expect_steps(m, {k.after});
        EXPECT_EQ(m.field(kSpeed), k.speed);
    }
}

// A backward jump over several commands chains within one run.
TEST(PlatformPrograms, BackwardJumpChains) {
    Platform m;
    // Execution starts at the third byte: 02 10 sets angle 0x10, then the jump follows. The
    // leading 01 04 is never run; it only lies where the pointer ends up.
    m.put_rom(0x15, kOwn, {0x01, 0x04, 0x02, 0x10, 0x04, 0xF9});
    // 04 F9 from the operand at kOwn+5 goes to kOwn-2: a move placed there.
    m.put_rom(0x15, kOwn - 2, {0x0B, 0x22});
    m.point(kOwn + 2);
    // 0xF9 is -7 as a signed byte. The move left found at the target replaces angle 0x10 with
    // 0x18, and its two bytes bring the pointer up to kOwn, all in a single run.
    expect_steps(m, {{0x22, 1, 0x18, kOwn}});
}

} // namespace
