// Path programs: the routes of the game's three path tables and a program of
// the test's own (jump chains, every command, a restart), each run through
// the home-bank wrappers for a record of each class.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "path_programs_image_image.h"
#include "runtime/gb_context.h"

namespace {

constexpr uint16_t kStack = 0xFFF0;
constexpr uint8_t kPage = 0xD2;
constexpr uint8_t kCallerBank = 0x0A;

enum Field : uint8_t {
    kSubId = 0x02, kState = 0x04, kCounter = 0x06, kDirection = 0x08, kAngle = 0x09,
    kSpeed = 0x10, kLocal30 = 0x30, kLocal31 = 0x31, kLocal32 = 0x32, kLocal33 = 0x33,
};

enum Command : uint8_t { kJump = 0, kUp = 1, kRight = 2, kDown = 3, kLeft = 4, kWait = 5 };

struct Leg {
    uint8_t command, operand;
};

// A record of class `cls` on page 0xD2, the page filled with a pattern so
// that a stray write shows; the caller runs in bank 0x0A.
class Machine : public gbx::Machine {
public:
    explicit Machine(uint8_t cls, uint8_t sub_id) : gbx::Machine(gbx_test_image()), cls_(cls) {
        std::vector<uint8_t> page(0x100);
        for (size_t i = 0; i < page.size(); i++) page[i] = uint8_t(0xA5 ^ i);
        write(uint16_t(kPage << 8), page);
        field(kSubId, sub_id);
        write(0xFFAC, {cls});
        map_game_bank(kCallerBank);
    }
    uint16_t base() const { return uint16_t(kPage << 8 | cls_); }
    void field(Field f, uint8_t v) { write(uint16_t(base() + f), {v}); }
    uint8_t field(Field f) const { return read(uint16_t(base() + f)); }
    uint16_t pointer() const { return word(uint16_t(base() + kLocal30)); }

    gbx::Result start(uint16_t table) {
        sp(kStack);
        regs(0x11, 0x22, 0x33, kPage, 0x44, uint8_t(table >> 8), uint8_t(table));
        flags(true, true, true, true); // what a caller leaves in F counts for nothing
        return finish(call(0x2D7A));
    }
    gbx::Result next() {
        sp(kStack);
        regs(0x11, 0x22, 0x33, kPage, 0x44, 0x55, 0x66);
        flags(true, true, true, true);
        return finish(call(0x2D8E));
    }

private:
    gbx::Result finish(gbx::Result r) {
        if (r.ok) {
            EXPECT_EQ(de() >> 8, kPage);
            EXPECT_EQ(shadow_bank(), kCallerBank);
            EXPECT_EQ(mapped_bank(), kCallerBank);
        }
        return r;
    }
    uint8_t cls_;
};

// The record after a command: its state and the field the command set, the
// angle of a move and the pointer past the command.
void expect_leg(const Machine& m, const Leg& leg, uint16_t after) {
    static const uint8_t kStates[] = {0, 8, 9, 10, 11, 12};
    static const uint8_t kAngles[] = {0, 0, 8, 16, 24, 0};
    SCOPED_TRACE(testing::Message() << "command " << int(leg.command) << " operand " << int(leg.operand));
    EXPECT_EQ(m.field(kState), kStates[leg.command]);
    if (leg.command == kWait) {
        EXPECT_EQ(m.field(kCounter), leg.operand);
    } else {
        EXPECT_EQ(m.field(kAngle), kAngles[leg.command]);
        EXPECT_EQ(m.field(leg.command == kUp || leg.command == kDown ? kLocal32 : kLocal33), leg.operand);
    }
    EXPECT_EQ(m.pointer(), after);
}

struct Route {
    uint16_t table;
    uint8_t sub_id;
    uint16_t entry;
    uint8_t speed, direction;
    std::vector<Leg> legs;
};

// The game's routes, by table and sub_id; each loops back to its first leg.
const std::vector<Route>& game_routes() {
    static const std::vector<Route> routes = {
        {0x7A3C, 0x00, 0x7A66, 0x14, 0x00, {{kRight, 0x6A}, {kLeft, 0x4A}}},
        {0x7A3C, 0x01, 0x7A6F, 0x14, 0x00, {{kLeft, 0x96}, {kRight, 0xB6}}},
        {0x7A3C, 0x02, 0x7A78, 0x14, 0x00, {{kUp, 0x28}, {kDown, 0x58}}},
        {0x7A3C, 0x03, 0x7A81, 0x14, 0x00, {{kLeft, 0x50}, {kRight, 0xA0}}},
        {0x7A3C, 0x04, 0x7A8A, 0x14, 0x00, {{kLeft, 0x50}, {kRight, 0x80}}},
        {0x7A3C, 0x05, 0x7A93, 0x14, 0x00, {{kRight, 0x70}, {kLeft, 0x40}}},
        {0x7A3C, 0x06, 0x7A9C, 0x14, 0x00, {{kLeft, 0x40}, {kRight, 0xB0}}},
        {0x7A3C, 0x07, 0x7AA5, 0x14, 0x00, {{kUp, 0x68}, {kDown, 0x98}}},
        {0x7A3C, 0x08, 0x7AAE, 0x14, 0x02, {{kUp, 0x38}, {kDown, 0x88}}},
        {0x7A3C, 0x09, 0x7AB7, 0x14, 0x02, {{kDown, 0x88}, {kUp, 0x38}}},
        {0x7A3C, 0x0A, 0x7AC0, 0x14, 0x03, {{kLeft, 0x40}, {kRight, 0x90}}},
        {0x7A3C, 0x0B, 0x7AC9, 0x14, 0x00, {{kRight, 0x88}, {kDown, 0x68}, {kLeft, 0x78}, {kUp, 0x28}}},
        {0x7A3C, 0x0C, 0x7AD6, 0x14, 0x00, {{kLeft, 0xA8}, {kDown, 0x88}, {kRight, 0xC0}, {kUp, 0x38}}},
        {0x7A3C, 0x0D, 0x7AE3, 0x14, 0x00, {{kRight, 0x60}, {kLeft, 0x30}}},
        {0x7A3C, 0x0E, 0x7AEC, 0x14, 0x00, {{kRight, 0xA0}, {kLeft, 0x70}}},
        {0x7A3C, 0x0F, 0x7AF5, 0x14, 0x01, {{kDown, 0x88}, {kWait, 0x1E}, {kUp, 0x68}, {kWait, 0x1E}}},
        {0x7A3C, 0x10, 0x7B02, 0x14, 0x02, {{kDown, 0x88}, {kUp, 0x68}}},
        {0x7A3C, 0x11, 0x7B0B, 0x14, 0x02, {{kDown, 0x88}, {kUp, 0x48}}},
        {0x7A3C, 0x12, 0x7B14, 0x14, 0x02, {{kUp, 0x48}, {kDown, 0x88}}},
        {0x7A3C, 0x13, 0x7B1D, 0x14, 0x00, {{kUp, 0x28}, {kDown, 0x88}}},
        {0x7A3C, 0x14, 0x7B26, 0x14, 0x00, {{kDown, 0x88}, {kUp, 0x28}}},
        {0x7B2F, 0x00, 0x7B39, 0x14, 0x01, {{kRight, 0x50}, {kDown, 0x88}, {kLeft, 0x38}, {kUp, 0x38}}},
        {0x7B2F, 0x01, 0x7B46, 0x14, 0x00, {{kDown, 0x88}, {kUp, 0x28}}},
        {0x7B2F, 0x02, 0x7B4F, 0x14, 0x01, {{kUp, 0x28}, {kDown, 0x88}}},
        {0x7B2F, 0x03, 0x7B58, 0x14, 0x01, {{kUp, 0x28}, {kRight, 0x80}, {kDown, 0x88}, {kLeft, 0x40}}},
        {0x7B2F, 0x04, 0x7B65, 0x14, 0x00, {{kUp, 0x38}, {kLeft, 0x40}, {kDown, 0x78}, {kRight, 0xA0}}},
        {0x6B30, 0x00, 0x6B46, 0x14, 0x00, {{kRight, 0x38}, {kWait, 0x14}, {kLeft, 0x18}, {kWait, 0x14}}},
        {0x6B30, 0x01, 0x6B53, 0x3C, 0x00, {{kRight, 0x48}, {kWait, 0x14}, {kLeft, 0x18}, {kWait, 0x14}}},
        {0x6B30, 0x02, 0x6B60, 0x28, 0x00, {{kRight, 0x48}, {kWait, 0x14}, {kLeft, 0x18}, {kWait, 0x14}}},
        {0x6B30, 0x03, 0x6B6D, 0x14, 0x00, {{kRight, 0x48}, {kWait, 0x14}, {kLeft, 0x18}, {kWait, 0x14}}},
        {0x6B30, 0x04, 0x6B7A, 0x14, 0x00, {{kRight, 0xD8}, {kWait, 0x14}, {kLeft, 0xB8}, {kWait, 0x14}}},
        {0x6B30, 0x05, 0x6B87, 0x78, 0x00, {{kRight, 0x78}, {kLeft, 0x38}}},
        {0x6B30, 0x06, 0x6B90, 0x73, 0x00, {{kRight, 0x78}, {kLeft, 0x38}}},
        {0x6B30, 0x07, 0x6B99, 0x6E, 0x00, {{kRight, 0x78}, {kLeft, 0x38}}},
        {0x6B30, 0x08, 0x6BA2, 0x69, 0x00, {{kRight, 0x78}, {kLeft, 0x38}}},
        {0x6B30, 0x09, 0x6BAB, 0x64, 0x00, {{kRight, 0x78}, {kLeft, 0x38}}},
        {0x6B30, 0x0A, 0x6BB4, 0x5F, 0x00, {{kRight, 0x78}, {kLeft, 0x38}}},
    };
    return routes;
}

// Each route of the game, for the class of record that uses its table: the
// start sets speed and direction and takes the first leg; the legs follow in
// order; the last leg's end runs the loop's jump and the first leg again in
// one call, twice round.
TEST(PathPrograms, GameRoutesLoopForTheirUsers) {
    for (const Route& r : game_routes()) {
        const uint8_t cls = r.table == 0x6B30 ? 0xC0 : 0x40;
        SCOPED_TRACE(testing::Message() << std::hex << "table " << r.table << " sub_id " << int(r.sub_id));
        Machine m(cls, r.sub_id);
        ASSERT_TRUE(m.start(r.table).ok);
        EXPECT_EQ(m.field(kSpeed), r.speed);
        EXPECT_EQ(m.field(kDirection), r.direction);
        expect_leg(m, r.legs[0], uint16_t(r.entry + 4));
        for (size_t n = 1; n <= 2 * r.legs.size(); n++) {
            m.field(kDirection, 0x5C);
            ASSERT_TRUE(m.next().ok);
            const size_t i = n % r.legs.size();
            expect_leg(m, r.legs[i], uint16_t(r.entry + 4 + 2 * i));
            EXPECT_EQ(m.field(kDirection), 0x5C); // the commands leave it
        }
    }
}

// The test's own program, sub_id 1 of a table at 0D:7EFE (its entry's word
// past the page's end):
//   7E20: speed 0x5A, direction 0x03
//   7E22: jump 7E30; 7E30: jump 7E40
//   7E40: down to 0x91, wait 0, left to 0x17, right to 0xC8, up to 0x05,
//   7E4A: jump 7E22
void put_program(Machine& m) {
    m.put_rom(0x0D, 0x7EFE, {0xFF, 0xFF, 0x20, 0x7E});
    m.put_rom(0x0D, 0x7E20, {0x5A, 0x03, kJump, 0x30, 0x7E, 0xFF});
    m.put_rom(0x0D, 0x7E30, {kJump, 0x40, 0x7E});
    m.put_rom(0x0D, 0x7E40, {kDown, 0x91, kWait, 0x00, kLeft, 0x17, kRight, 0xC8, kUp, 0x05, kJump, 0x22, 0x7E});
}

// Every command and a chain of jumps, for a record of each class: what each
// command writes, what it leaves (the other axis's target, the counter of a
// move, the angle of a wait), and nothing written outside the record's
// fields that a route owns.
TEST(PathPrograms, CommandsAndJumpChainsForEveryClass) {
    for (uint8_t cls : {0x00, 0x40, 0x80, 0xC0}) {
        SCOPED_TRACE(testing::Message() << "class " << int(cls));
        Machine m(cls, 1);
        put_program(m);
        const std::vector<uint8_t> before = m.bytes(uint16_t(kPage << 8), 0x100);
        m.field(kCounter, 0x3B);
        ASSERT_TRUE(m.start(0x7EFE).ok); // two jumps before the first leg
        EXPECT_EQ(m.field(kSpeed), 0x5A);
        EXPECT_EQ(m.field(kDirection), 0x03);
        expect_leg(m, {kDown, 0x91}, 0x7E42);
        EXPECT_EQ(m.field(kLocal33), uint8_t(0xA5 ^ (cls + kLocal33)));
        EXPECT_EQ(m.field(kCounter), 0x3B);

        ASSERT_TRUE(m.next().ok);
        expect_leg(m, {kWait, 0x00}, 0x7E44);
        EXPECT_EQ(m.field(kAngle), 16);

        ASSERT_TRUE(m.next().ok);
        expect_leg(m, {kLeft, 0x17}, 0x7E46);
        EXPECT_EQ(m.field(kLocal32), 0x91);
        EXPECT_EQ(m.field(kCounter), 0x00);

        ASSERT_TRUE(m.next().ok);
        expect_leg(m, {kRight, 0xC8}, 0x7E48);
        ASSERT_TRUE(m.next().ok);
        expect_leg(m, {kUp, 0x05}, 0x7E4A);
        EXPECT_EQ(m.field(kLocal33), 0xC8);

        ASSERT_TRUE(m.next().ok); // three jumps in one call
        expect_leg(m, {kDown, 0x91}, 0x7E42);
        EXPECT_EQ(m.field(kLocal33), 0xC8);

        const std::vector<uint8_t> after = m.bytes(uint16_t(kPage << 8), 0x100);
        for (unsigned i = 0; i < 0x100; i++) {
            const unsigned f = i - cls;
            if (f < 0x40 && (f == kState || f == kCounter || f == kDirection || f == kAngle || f == kSpeed ||
                             (f >= kLocal30 && f <= kLocal33)))
                continue;
            EXPECT_EQ(after[i], before[i]) << "byte " << i << " of the page";
        }
    }
}

// The start may come again at any point of a route: it goes back to the
// entry's first command, speed and direction.
TEST(PathPrograms, StartAgainRestartsTheRoute) {
    Machine m(0x40, 1);
    put_program(m);
    ASSERT_TRUE(m.start(0x7EFE).ok);
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.next().ok);
    expect_leg(m, {kRight, 0xC8}, 0x7E48);
    m.field(kSpeed, 0x01);
    m.field(kDirection, 0x02);
    ASSERT_TRUE(m.start(0x7EFE).ok);
    EXPECT_EQ(m.field(kSpeed), 0x5A);
    EXPECT_EQ(m.field(kDirection), 0x03);
    expect_leg(m, {kDown, 0x91}, 0x7E42);
    EXPECT_EQ(m.field(kLocal33), 0xC8); // the other axis keeps its target
}

// What the game's programs never hold ends the call with the record as it
// was, where the game would jump through the bytes after its six command
// routines or never return: a command byte past the six (bit 7 aside, which
// the jump table's index drops: 0x83 is a move down), and a 17th jump in
// one call. Sixteen jumps still reach their command.
TEST(PathPrograms, BadCommandsAndEndlessJumpsEndTheCall) {
    struct Case {
        const char* what;
        std::vector<uint8_t> program;  // at 7E40
        bool leg;                      // a move down to 0x91 taken
    };
    std::vector<uint8_t> jumps16, jumps17;
    for (int i = 0; i < 16; i++) jumps16.insert(jumps16.end(), {kJump, uint8_t(0x43 + 3 * i), 0x7E});
    jumps17 = jumps16;
    jumps17.insert(jumps17.end(), {kJump, uint8_t(0x43 + 3 * 16), 0x7E});
    const std::vector<Case> cases = {
        {"command 6", {0x06, 0x91}, false},
        {"command 0x7F", {0x7F, 0x91}, false},
        {"command 0x86", {0x86, 0x91}, false},
        {"command 0xFF", {0xFF, 0x91}, false},
        {"command 0x83", {0x83, 0x91}, true},
        {"a jump to itself", {kJump, 0x40, 0x7E}, false},
        {"16 jumps", jumps16, true},
        {"17 jumps", jumps17, false},
    };
    for (const Case& c : cases) {
        for (bool start : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.what << (start ? " at the start" : " as the next command"));
            Machine m(0x40, 1);
            m.put_rom(0x0D, 0x7EFE, {0xFF, 0xFF, 0x3E, 0x7E});
            m.put_rom(0x0D, 0x7E3E, {0x5A, 0x03});  // the program follows
            std::vector<uint8_t> program = c.program;
            if (program.size() > 3 && program[0] == kJump) program.insert(program.end(), {kDown, 0x91});
            m.put_rom(0x0D, 0x7E40, program);
            m.field(kState, 0x0B);
            m.field(kAngle, 0x18);
            m.field(kLocal32, 0x33);
            if (!start) m.write(uint16_t(m.base() + kLocal30), {0x40, 0x7E});
            const std::vector<uint8_t> before = m.bytes(uint16_t(kPage << 8), 0x100);
            const gbx::Result r = start ? m.start(0x7EFE) : m.next();
            ASSERT_TRUE(r.ok) << r.failure;
            if (c.leg) {
                expect_leg(m, {kDown, 0x91}, uint16_t(0x7E40 + program.size()));
                continue;
            }
            std::vector<uint8_t> after = m.bytes(uint16_t(kPage << 8), 0x100);
            if (start) {  // the start's own fields
                EXPECT_EQ(m.field(kSpeed), 0x5A);
                EXPECT_EQ(m.field(kDirection), 0x03);
                for (Field f : {kSpeed, kDirection}) after[0x40 + f] = before[0x40 + f];
            }
            EXPECT_EQ(after, before);
        }
    }
}

} // namespace
