// The conditional branches: whether each takes its target or skips it, and
// whether the next item then runs in the same frame, path by path.
#include "script_interpreter.h"

#include <functional>

namespace {

using namespace si;

// The two D7 counts differ, so the counter tells which path ran its next item in the same frame:
// 0x0A at the target, 0x05 after a skip, 0 when the frame ended first.
constexpr uint16_t kTarget = 0x6100; // D7 0x0A there, D7 0x05 after the command

// The first word says where the pointer goes, the second whether the frame stops there or the item
// at that place still runs.
enum Result { BranchEnds, BranchOn, SkipEnds, SkipOn };

struct Case {
    const char* what;
    std::vector<uint8_t> command; // the target's two bytes follow
    std::function<void(Machine&)> setup;
    Result result;
};

void room_flag(Machine& m, uint8_t flags) {
    m.ram(0xCC49, {0x00});
    m.ram(0xCC4C, {0x21});
    // The page of the flag byte is read from the image at 0x09A8, the entry used for map group 0,
    // and the room index is the low byte.
    m.ram(uint16_t(m.read(0x09A8) << 8 | 0x21), {flags});
}

// Item 0x41 owned (its item_flags bit) with value w in its variable C6BC,
// or not owned: the query then answers the low byte of item_flags, 0x92.
void item_41(Machine& m, bool owned, uint8_t w) {
    // Item 0x41 is bit 1 of the ninth flag byte: 0x41 / 8 = 8 and 0x41 % 8 = 1, hence 0x02 at
    // 0xC69A.
    m.ram(0xC692 + 0x41 / 8, {uint8_t(owned ? 0x02 : 0x00)});
    // Written for an item not owned too, so a query that skipped the ownership check would return
    // w and show up.
    m.ram(0xC6BC, {w});
}

TEST(BranchCommands, BranchOrSkip) {
    // Captures by copy, because the returned set-up runs long after this call's arguments are
    // gone.
    auto ram = [](uint16_t a, uint8_t v) { return [=](Machine& m) { m.ram(a, {v}); }; };
    // The failing mask cases set the bits outside the mask, as 0xED against 0x12, so a test for
    // any nonzero flag would fail. C8 compares v - 1 with the item's value 3: 4 gives 3 and
    // branches, 2 gives 1 and skips on, 9 gives 8 and skips with the frame ended.
    const std::vector<Case> cases = {
        {"B0 with a flag bit of the mask", {0xB0, 0x12}, [](Machine& m) { room_flag(m, 0x10); }, BranchOn},
        {"B0 without", {0xB0, 0x12}, [](Machine& m) { room_flag(m, 0xED); }, SkipOn},
        {"B0 mask 0 never branches", {0xB0, 0x00}, [](Machine& m) { room_flag(m, 0xFF); }, SkipOn},
        {"B3 a bit of 0xC655", {0xB3, 0x55, 0x81}, ram(0xC655, 0x80), BranchEnds},
        {"B3 none", {0xB3, 0x55, 0x81}, ram(0xC655, 0x7E), SkipEnds},
        {"B5 game flag 0x1B set", {0xB5, 0x1B}, ram(0xC6CA + 3, 0x08), BranchOn},
        {"B5 clear", {0xB5, 0x1B}, ram(0xC6CA + 3, 0xF7), SkipOn},
        {"C3 the choice", {0xC3, 0x01}, ram(0xCBA5, 0x01), BranchOn},
        {"C3 another", {0xC3, 0x01}, ram(0xCBA5, 0x00), SkipOn},
        {"C3 0xFF while no choice was made", {0xC3, 0xFF}, ram(0xCBA5, 0xFF), BranchOn},
        {"C7 a bit set: on at the target", {0xC7, 0x80, 0xC6, 0x0C}, ram(0xC680, 0x04), BranchOn},
        {"C7 none: the skip ends the frame", {0xC7, 0x80, 0xC6, 0x0C}, ram(0xC680, 0xF3), SkipEnds},
        {"C8 v - 1 = the value", {0xC8, 0x04}, [](Machine& m) { item_41(m, true, 3); }, BranchEnds},
        {"C8 v - 1 below goes on", {0xC8, 0x02}, [](Machine& m) { item_41(m, true, 3); }, SkipOn},
        {"C8 v - 1 above ends", {0xC8, 0x09}, [](Machine& m) { item_41(m, true, 3); }, SkipEnds},
        {"C8 v 0 compares 0xFF", {0xC8, 0x00}, [](Machine& m) { item_41(m, true, 0xFF); }, BranchEnds},
        {"C8 not owned", {0xC8, 0x04}, [](Machine& m) { item_41(m, false, 3); }, SkipEnds},
        {"C8 not owned, v - 1 below", {0xC8, 0x01}, [](Machine& m) { item_41(m, false, 3); }, SkipEnds},
        {"C9 no enemies", {0xC9}, ram(0xCC30, 0x00), BranchEnds},
        {"C9 enemies left", {0xC9}, ram(0xCC30, 0x02), SkipEnds},
        {"CA the byte differs", {0xCA, 0x0B, 0x40}, ram(0xD00B, 0x41), BranchEnds},
        {"CA the byte equal", {0xCA, 0x0B, 0x40}, ram(0xD00B, 0x40), SkipEnds},
        {"CB equal", {0xCB, 0x40, 0xC6, 0x07}, ram(0xC640, 0x07), BranchOn},
        {"CB different", {0xCB, 0x40, 0xC6, 0x07}, ram(0xC640, 0x06), SkipOn},
        {"CC field equal", {0xCC, 0x70, 0x03}, ram(kRecord + 0x30, 0x03), BranchOn},
        {"CC field different", {0xCC, 0x70, 0x03}, ram(kRecord + 0x30, 0x13), SkipOn},
        {"DF owned", {0xDF, 0x41}, [](Machine& m) { item_41(m, true, 3); }, BranchEnds},
        {"DF not owned", {0xDF, 0x41}, [](Machine& m) { item_41(m, false, 3); }, SkipEnds},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        std::vector<uint8_t> s = k.command;
        // The target goes low byte first, straight after the command's own operands.
        s.insert(s.end(), {uint8_t(kTarget), uint8_t(kTarget >> 8), 0xD7, 0x05, 0x00});
        m.script(s);
        m.put_script(kTarget, {0xD7, 0x0A, 0x00});
        k.setup(m);
        EXPECT_FALSE(m.frame());
        // Past the command and the target's two bytes: C9 alone gives kScript + 3, B0 with its
        // mask kScript + 4.
        const uint16_t after = uint16_t(kScript + k.command.size() + 2);
        // A D7 that ran moves the pointer 2 further and loads the counter, so both are checked.
        switch (k.result) {
        case BranchEnds: EXPECT_EQ(m.pointer(), kTarget); EXPECT_EQ(m.field(kCounter), 0); break;
        case BranchOn: EXPECT_EQ(m.pointer(), kTarget + 2); EXPECT_EQ(m.field(kCounter), 0x0A); break;
        case SkipEnds: EXPECT_EQ(m.pointer(), after); EXPECT_EQ(m.field(kCounter), 0); break;
        case SkipOn: EXPECT_EQ(m.pointer(), after + 2); EXPECT_EQ(m.field(kCounter), 0x05); break;
        }
    }
}

// DF stores what the item query returns in room_vars + 1, owned or not.
TEST(BranchCommands, ItemQueryResult) {
    for (bool owned : {false, true}) {
        SCOPED_TRACE(owned);
        Machine m;
        item_41(m, owned, 0x03);
        // 0x55 is neither expected answer, so a store that did not happen is seen.
        m.ram(0xCFC1, {0x55});
        // Nothing is placed at 0x6100: DF ends the frame on either path, before an item there
        // could run.
        m.script({0xDF, 0x41, 0x00, 0x61, 0x00});
        m.frame();
        EXPECT_EQ(m.byte(0xCFC1), owned ? 0x03 : 0x92);
    }
}

} // namespace
