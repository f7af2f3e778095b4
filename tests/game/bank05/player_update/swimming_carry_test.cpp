// The swimming companion carried and thrown (the carried state's dispatch
// runs in the interpreter), swimming back, and the charge with and without
// a hit.
#include "player_update.h"

#include <cstdio>
#include <functional>
#include <utility>

namespace {

using pu::kD000;
using pu::kD100;

// The routines the states hand their work to, each with the register that
// carries its argument ('-' for none), in the order a frame reached them.
const std::vector<std::pair<const char*, char>> kTraced = {
    {"func_23aa", '-'},    {"func_1df1", '-'},    {"func_020e", 'a'},    {"func_05_4547", 'c'},
    {"func_2a51", 'a'},    {"func_2b8a", '-'},    {"func_05_76c6", 'a'}, {"func_05_4439", '-'},
    {"func_05_44d4", '-'}, {"func_05_459f", '-'}, {"func_21cb", '-'},    {"func_1e62", 'b'},
    {"func_1f04", 'c'},    {"func_05_442a", '-'}, {"func_05_74a6", 'a'}, {"func_05_4514", 'b'},
    {"func_0c74", 'a'},    {"func_2a36", '-'},    {"func_1fdb", '-'},    {"func_05_4917", '-'},
    {"func_05_766f", '-'}, {"func_05_47f1", 'c'}, {"func_05_750c", '-'},
};

// Turns the recorded calls into one line that a case can compare with a literal. Calls missing
// from kTraced are skipped. A name is cut after its last underscore and the argument register
// added in hex, so func_2a51 entered with A = 0x19 reads "2a51/19" and func_23aa reads "23aa".
std::string trace(const gbx::Machine& m) {
    std::string out;
    for (const gbx::Call& c : m.calls())
        for (const auto& t : kTraced) {
            if (c.name != t.first) continue;
            std::string n = c.name.substr(c.name.rfind('_') + 1);
            char buf[8] = "";
            // Letters other than 'a' and 'b' fall through to C, so an entry for a further register
            // needs its own branch here.
            if (t.second != '-') snprintf(buf, sizeof buf, "/%02x", t.second == 'a' ? c.a : t.second == 'b' ? c.b : c.c);
            out += (out.empty() ? "" : " ") + n + buf;
        }
    return out;
}

// A scene with both records in one row: the companion at (0x58, 0x58) facing right, the controlled
// character 0x20 to its left at (0x58, 0x38). The expected angles, cells and animations below all
// start from these places, so changing them changes most of the tables.
class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state, uint8_t sub_state = 0) {
        // Low byte first, so this holds 0xD100, the companion's record.
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        // Bytes 4 and 5 of the record are the state and sub-state. Byte 0 starts at 3 so that a
        // test can see it drop to 1 when the companion is let go.
        ram(kD100, {3, 0x0C, 0, 0, state, sub_state});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x58);
        field(kD000, pu::kX, 0x38);
        ram(0xCC48, {0xD0});
        ram(0xCC4F, {0});
        // 0xFF stands for no d-pad direction, so nothing steers unless a case asks for it.
        ram(0xCC47, {0xFF});
        ram(0xDC00, {1, 0x16}); // the throw's carrier of the companion
        // The link back to the carried record: class 0x00 and page 0xD1, that is 0xD100.
        // ThrownStopsOnlyItsCarrier changes these bytes to break the match.
        ram(0xDC18, {0x00, 0xD1});
        // Any nonzero value would do to show a stop, since a stopped carrier is recognised by 0
        // here.
        ram(0xDC10, {0x28});
        allow_fallback(6, 0x4713, 0x4723);
        allow_fallback(5, 0x736E, 0x7370);
        for (const auto& t : kTraced) watch(t.first);
    }
    // Runs the companion's update once; 0xD1 is the high byte of its record's address.
    void frame() { run("func_05_72ce", 0xD1); }
};

// Being picked up undoes the swimming offset at 0x38 and sets 0x3F to 0xFF, the mark that makes
// the first thrown frame take the thrower's place.
TEST(PlayerSwimmingCarry, PickedUp) {
    Machine m(2, 0);
    m.ram(0xCCAA, {1});
    m.ram(kD100 + 0x38, {4});
    m.frame();
    EXPECT_EQ(m.byte(0xCC76), 0x40);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.byte(0xCCAA), 0);
    EXPECT_EQ(m.byte(kD100 + 0x38), 0);
    EXPECT_EQ(m.byte(kD100 + 0x3F), 0xFF);
    EXPECT_EQ(m.byte(0xC646) & 4, 4);
    // The base animation 0x18 plus the direction, 1. The offset at 0x38 is added as well in water,
    // so it has to be cleared before the animation is chosen; left at 4 it would give 0x1D.
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x18 + 1);
}

// Thrown: the bounds clamp (y below 8 goes to 0x10) and stop the carry
// object; the first frame remembers the thrower's place.
TEST(PlayerSwimmingCarry, Thrown) {
    // Group 0 has the small bounds, y 0x7A and x 0x9B; groups 1, 2 and 4 are tried past those, and
    // group 1 shows the large ones, y 0xA8 and x 0xDF. The low bounds are exclusive and the high
    // ones inclusive: y 0x08 flies on, while y 0x7A stops the carrier although the position does
    // not change.
    struct Case {
        uint8_t y, x, group;
        uint8_t y_after, x_after;
        bool stopped;
    } cases[] = {
        {0x58, 0x58, 0, 0x58, 0x58, false}, {0x06, 0x58, 0, 0x10, 0x58, true}, {0x58, 0x02, 0, 0x58, 0x04, true},
        {0x7C, 0x58, 0, 0x7A, 0x58, true},  {0x7C, 0x58, 1, 0x7C, 0x58, false}, {0x58, 0xA0, 0, 0x58, 0x9B, true},
        {0x58, 0xA0, 1, 0x58, 0xA0, false}, {0x07, 0x58, 0, 0x10, 0x58, true},  {0x08, 0x58, 0, 0x08, 0x58, false},
        {0x79, 0x58, 0, 0x79, 0x58, false}, {0x7A, 0x58, 0, 0x7A, 0x58, true},  {0xA7, 0x58, 1, 0xA7, 0x58, false},
        {0xA8, 0x58, 1, 0xA8, 0x58, true},  {0x58, 0x03, 0, 0x58, 0x04, true},  {0x58, 0x04, 0, 0x58, 0x04, false},
        {0x58, 0x9A, 0, 0x58, 0x9A, false}, {0x58, 0x9B, 0, 0x58, 0x9B, true},  {0x58, 0xDE, 1, 0x58, 0xDE, false},
        {0x58, 0xDF, 1, 0x58, 0xDF, true},  {0x06, 0x02, 0, 0x10, 0x04, true},  {0x7C, 0xA0, 0, 0x7A, 0x9B, true},
        {0x7C, 0x58, 4, 0x7C, 0x58, false}, {0x58, 0xA0, 2, 0x58, 0xA0, false},
    };
    for (const Case& c : cases) {
        Machine m(2, 2);
        // Marks the thrower's place as not yet taken.
        m.ram(kD100 + 0x3F, {0xFF});
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kAngle, 0xFF);
        m.ram(0xCC49, {c.group});
        m.frame();
        SCOPED_TRACE(testing::Message() << std::hex << int(c.y) << " " << int(c.x) << " " << int(c.group));
        EXPECT_EQ(m.field(kD100, pu::kY), c.y_after);
        EXPECT_EQ(m.field(kD100, pu::kX), c.x_after);
        EXPECT_EQ(m.byte(0xDC10), c.stopped ? 0 : 0x28);
        EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
        // Y 0x58 and X 0x38 are the controlled character's place from the constructor, not the
        // companion's own, and they stay the same even when the companion is clamped.
        EXPECT_EQ(m.wram(1, kD100 + 0x39, 3), (std::vector<uint8_t>{0x58, 0x38, 0x00}));
        EXPECT_EQ(m.byte(kD100 + 0x3F), 0) << "the thrower's place is taken once";
    }
}

// A clear of the player-side records empties DC00 and leaves the companion
// in flight; a later throw can make DC00 the carrier of another record.
// Only its own carrier is stopped; the clamp holds either way.
TEST(PlayerSwimmingCarry, ThrownStopsOnlyItsCarrier) {
    // The constructor's carrier matches on all of these bytes. The first case changes the page
    // alone, the next two the class alone, and the last has another enabled value and no link at
    // all, so a check that leaves out the page or the class fails here.
    struct Case {
        const char* what;
        uint8_t enabled, id, link_class, link_page;
    } cases[] = {
        {"another record's carrier", 1, 0x16, 0x00, 0xD2},
        {"a hittable on the companion's page", 1, 0x16, 0x80, 0xD1},
        {"the fixed scripted record of its page", 1, 0x16, 0x40, 0xD1},
        {"a pulled tile", 3, 0x16, 0x00, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(2, 2);
        m.ram(kD100 + 0x3F, {0xFF});
        // Above the top bound, so the clamp acts and would stop a carrier that was the
        // companion's.
        m.field(kD100, pu::kY, 0x06);
        m.ram(0xDC00, {c.enabled, c.id});
        m.ram(0xDC18, {c.link_class, c.link_page});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kY), 0x10);
        EXPECT_EQ(m.byte(0xDC10), 0x28);
    }
}

// Into water it swims back along the straight angle toward the thrower
// until dry ground.
TEST(PlayerSwimmingCarry, SwimsBack) {
    Machine m(2, 2);
    m.ram(kD100 + 0x3F, {0xFF});
    // The cell index is the high digit of Y followed by the high digit of X: (0x58, 0x58) gives
    // 0x55, read at 0xCF00 + 0x55.
    m.ram(0xCF55, {0xFD}); // water under (0x58, 0x58)
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 0x0B);
    EXPECT_EQ(m.byte(kD100 + 0x38), 4);
    // A full turn is 0x20 steps clockwise from up, so a quarter is 8 and the four straight angles
    // are the direction times 8: left is direction 3, 3 * 8 = 0x18.
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18) << "the thrower is to the left";
    EXPECT_EQ(m.field(kD100, pu::kDirection), 3);
    // Dry ground under the starting cell lets the swim end. The limit of 60 frames turns a swim
    // that never ends into a failed check instead of a hang.
    m.ram(0xCF55, {0x00});
    int frames = 0;
    while (m.field(kD100, pu::kState) == 0x0B && frames < 60) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
    EXPECT_EQ(m.byte(kD100 + 0x38), 0);
    // The step toward the thrower is taken before the ground is looked at, so X has dropped even
    // if the companion lands at once.
    EXPECT_LT(m.field(kD100, pu::kX), 0x58);
}

// Set down: on land waiting, in water waiting with offset 4, on kind 2
// falling in.
TEST(PlayerSwimmingCarry, SetDown) {
    // The tile under the companion decides the outcome. Sub-state 3 is the one that sets it down,
    // and it must be back at 0 in the new state, or that state would start in the middle.
    struct Case {
        uint8_t tile, state, offset;
    } cases[] = {{0x00, 1, 0}, {0xFE, 1, 4}, {0xF3, 4, 0}};
    for (const Case& c : cases) {
        Machine m(2, 3);
        m.ram(0xCF55, {c.tile});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state) << int(c.tile);
        EXPECT_EQ(m.wram(1, kD100 + 3, 3), (std::vector<uint8_t>{0, c.state, 0})) << "param and sub-state";
        EXPECT_EQ(m.byte(kD100 + 0x38), c.offset);
        EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
    }
}

// The charge: A while ridden; without a hit it steps back 12 frames and
// rides on, with one it adds a 20-frame recoil.
TEST(PlayerSwimmingCarry, Charge) {
    for (bool hit : {false, true}) {
        // State 5 is the ridden one. The charge also needs the four settings below: 0x3C at 0xFF,
        // page 0xD1 at CC48, id 9 in the controlled character's record and the A button.
        Machine m(5);
        m.ram(kD100 + 0x3C, {0xFF});
        m.ram(0xCC48, {0xD1});
        m.field(kD000, pu::kId, 9);
        m.ram(0xCC46, {0x01});
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kState), 8);
        // Direction 1 times 8, the way it faces.
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x1E);
        EXPECT_EQ(m.byte(0xCC77), 1);
        EXPECT_EQ(m.wram(1, 0xD600, 3), (std::vector<uint8_t>{1, 0x2B, 0}));
        m.ram(0xCC46, {0x00});
        // The dash ends on the animation's cue.
        m.field(kD100, pu::kAnimParam, 0x80);
        m.field(kD100, pu::Field(0x20), 5);
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kSubState), 1);
        // The opposite of 0x08 is half a turn away: 0x08 ^ 0x10 = 0x18. The direction stays 1, so
        // it moves back while still looking ahead.
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18) << "backward, facing on";
        EXPECT_EQ(m.field(kD100, pu::kDirection), 1);
        // Set after the dash has begun, because the charge's first frame clears this byte and a
        // hit written earlier would be lost. It is read when the step back ends.
        m.ram(kD100 + 0x35, {uint8_t(hit)});
        int frames = 0;
        while (m.field(kD100, pu::kState) == 8 && frames < 60) {
            m.frame();
            frames++;
        }
        // The counters are loaded with 0x0C and 0x14 and the frame that brings one to 0 also
        // leaves the sub-state, so the sums are exact: 12 frames, or 12 + 20 = 32 with the recoil.
        EXPECT_EQ(frames, hit ? 12 + 20 : 12) << hit;
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.byte(0xCC77), 0);
    }
}

// One frame of each state: the routines it hands its work to, with their
// arguments, and what it leaves in the record.
TEST(PlayerSwimmingCarry, StateFrames) {
    // The calls are in the form trace() gives, in the order they were made. A null setup keeps the
    // constructor's scene, and a null check compares the calls alone.
    struct Case {
        const char* name;
        uint8_t state, sub_state;
        std::function<void(Machine&)> setup;
        const char* calls;
        std::function<void(Machine&)> check;
    } cases[] = {
        {"picked up", 2, 0, [](Machine& m) { m.set([](GBContext* x) { x->b = 0x5A; }); }, "23aa 1df1 020e/02 4547/18 2a51/19", nullptr},
        {"held, facing right", 2, 1,
         [](Machine& m) {
             m.field(kD000, pu::kAngle, 0x08);
             m.field(kD000, pu::kDirection, 1);
             m.field(kD000, pu::kKnockbackCounter, 5);
             // The second byte, at CCB6, is the ground type: with 0x0E the byte before it goes to
             // 0x20, while 0x0D in the "on other ground" case leaves it at 0x07.
             m.ram(0xCCB5, {0x07, 0x0E});
             m.ram(0xCC82, {0x55});
         },
         "76c6/01 4439 44d4",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08);
             EXPECT_EQ(m.field(kD100, pu::kDirection), 1);
             EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 0);
             EXPECT_EQ(m.byte(0xCCB5), 0x20);
             EXPECT_EQ(m.byte(0xCC82), 0x55);
         }},
        {"held, an odd angle", 2, 1,
         [](Machine& m) {
             m.field(kD000, pu::kAngle, 0x09);
             m.field(kD000, pu::kDirection, 1);
         },
         "76c6/01 4439 44d4", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x09); }},
        {"held, on other ground", 2, 1,
         [](Machine& m) {
             // With no angle to take over, 76c6 is not called, unlike in the two cases before.
             m.field(kD000, pu::kAngle, 0xFF);
             m.ram(0xCCB5, {0x07, 0x0D});
         },
         "4439 44d4", [](Machine& m) { EXPECT_EQ(m.byte(0xCCB5), 0x07); }},
        {"held, facing a blocked cell", 2, 1,
         [](Machine& m) {
             m.field(kD000, pu::kAngle, 0x10);
             m.field(kD000, pu::kDirection, 2);
             // Cell 0x65 is one row below the companion's own 0x55, the way the controlled
             // character faces.
             m.ram(0xCE65, {0x19});
         },
         "76c6/02 2b8a",
         [](Machine& m) {
             // Blocked, the companion is let go: enabled drops from 3 to 1, 0x3B is set, and the
             // frame ends before 4439 and 44d4.
             EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
             EXPECT_EQ(m.byte(kD100 + 0x3B), 1);
             EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
         }},
        {"held, facing up", 2, 1,
         [](Machine& m) {
             m.ram(0xCC83, {0x4A});
             m.field(kD000, pu::kAngle, 0x08);
         },
         "2b8a",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
             EXPECT_EQ(m.byte(kD100 + 0x3B), 1);
             // The angle is forced to 0, up, although the controlled character's is 0x08, and the
             // frame ends before that angle is looked at.
             EXPECT_EQ(m.field(kD100, pu::kAngle), 0);
         }},
        {"held against a wall", 2, 1,
         [](Machine& m) {
             m.field(kD000, pu::kAngle, 0xFF);
             m.field(kD100, pu::kAngle, 0x08);
             // Rows 4 to 6 are all solid, so the companion's own cell and its neighbours are walls
             // whichever of them is tested.
             for (uint16_t a = 0xCE40; a < 0xCE70; a++) m.ram(a, {0x0F});
         },
         "4439 44d4", [](Machine& m) { EXPECT_NE(m.byte(0xCC82), 0); }},
        {"thrown, a solid record", 2, 2,
         [](Machine& m) {
             // 0x3F at 0 makes this a later frame of the flight, with the thrower's place already
             // taken.
             m.ram(kD100 + 0x3F, {0});
             // The carrier is stopped here without 4439 and 44d4 being reached, whereas a wall
             // stops it after both have run.
             m.ram(0xCC37, {0x80});
         },
         "459f 21cb 21cb", [](Machine& m) { EXPECT_EQ(m.byte(0xDC10), 0); }},
        {"thrown against a wall", 2, 2,
         [](Machine& m) {
             m.ram(kD100 + 0x3F, {0});
             m.field(kD100, pu::kAngle, 0x08);
             for (uint16_t a = 0xCE40; a < 0xCE70; a++) m.ram(a, {0x0F});
         },
         "459f 21cb 4439 44d4 21cb", [](Machine& m) { EXPECT_EQ(m.byte(0xDC10), 0); }},
        {"thrown, flying", 2, 2, [](Machine& m) { m.ram(kD100 + 0x3F, {0}); }, "459f 21cb 4439 44d4 21cb", nullptr},
        {"thrown, a later frame", 2, 2,
         [](Machine& m) {
             m.ram(kD100 + 0x3F, {0});
             m.ram(kD100 + 0x39, {0x10, 0x20});
         },
         "459f 21cb 4439 44d4 21cb",
         [](Machine& m) {
             EXPECT_EQ(m.wram(1, kD100 + 0x39, 2), (std::vector<uint8_t>{0x10, 0x20}));
             EXPECT_EQ(m.byte(kD100 + 0x3F), 0);
         }},
        {"thrown, clamped into water", 2, 2,
         [](Machine& m) {
             m.ram(kD100 + 0x3F, {0});
             m.field(kD100, pu::kY, 0x06);
             // Y 0x06 is clamped to 0x10, so the cell is 0x15 and not 0x05. This water is found
             // after the clamp, which is why 4439 and 44d4 still appear in the calls, unlike in
             // the cases already over water.
             m.ram(0xCF15, {0xFD});
             m.ram(kD100 + 0x39, {0x60, 0xA0});
         },
         "459f 21cb 4439 44d4 21cb 1e62/60 4547/00 2a51/05",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kState), 0x0B);
             EXPECT_EQ(m.field(kD100, pu::kDirection), 1);
         }},
        {"thrown, clamped onto water of another kind", 2, 2,
         [](Machine& m) {
             m.ram(kD100 + 0x3F, {0});
             m.field(kD100, pu::kY, 0x06);
             // Another water tile than 0xFD does not start the swim back, and the companion stays
             // in the thrown state.
             m.ram(0xCF15, {0x7B});
         },
         "459f 21cb 4439 44d4 21cb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 2); }},
        {"thrown into water, the thrower right", 2, 2,
         [](Machine& m) {
             m.ram(kD100 + 0x3F, {0});
             m.ram(0xCF55, {0xFD});
             // The remembered place, Y then X. From (0x58, 0x58) it is 8 down and 0x48 to the
             // right, and the larger distance gives the straight angle 0x08. The animation is 0 +
             // the offset 4 + direction 1 = 5.
             m.ram(kD100 + 0x39, {0x60, 0xA0});
         },
         "459f 21cb 1e62/60 4547/00 2a51/05",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08);
             EXPECT_EQ(m.field(kD100, pu::kDirection), 1);
         }},
        {"thrown into water, the thrower up", 2, 2,
         [](Machine& m) {
             m.ram(kD100 + 0x3F, {0});
             m.ram(0xCF55, {0xFD});
             // 0x48 up and 8 to the right, so up wins: angle 0, animation 0 + 4 + 0 = 4.
             m.ram(kD100 + 0x39, {0x10, 0x60});
         },
         "459f 21cb 1e62/10 4547/00 2a51/04",
         [](Machine& m) {
             EXPECT_EQ(m.field(kD100, pu::kAngle), 0x00);
             EXPECT_EQ(m.field(kD100, pu::kDirection), 0);
         }},
        {"thrown onto kind 2", 2, 2, [](Machine& m) { m.ram(0xCF55, {0xF3}); }, "459f 21cb",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 4); }},
        {"set down in water", 2, 3, [](Machine& m) { m.ram(0xCF55, {0xFE}); }, "1f04/40 442a 459f 21cb 74a6/04 4547/1c 2a51/21", nullptr},
        {"set down in the air", 2, 3, [](Machine& m) { m.field(kD100, pu::kZ, 0xF0); }, "1f04/40",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 2); }},
        {"the charge", 5, 0,
         [](Machine& m) {
             m.ram(kD100 + 0x3C, {0xFF});
             m.ram(0xCC48, {0xD1});
             m.field(kD000, pu::kId, 9);
             m.ram(0xCC46, {0x81}); // A with a bit that the button test shifts in
             m.set([](GBContext* x) { x->b = 0x5A; });
             m.field(kD100, pu::kDirection, 2);
             // Left-over values in the sub-state, counter and hit byte, to show that the charge
             // resets them instead of starting from them.
             m.field(kD100, pu::kSubState, 3);
             m.field(kD100, pu::Field(0x06), 7);
             m.ram(kD100 + 0x35, {1});
         },
         "1f04/40 4547/08 2a51/0a 4514/2b 0c74/c4",
         [](Machine& m) {
             // Bytes 4 to 9: state, sub-state, counter, an unused-by-this-check zero, direction
             // and angle. The angle is 2 * 8 = 0x10, and the animation 0x08 + 2 = 0x0A.
             EXPECT_EQ(m.wram(1, kD100 + 4, 6), (std::vector<uint8_t>{8, 0, 0, 0, 2, 0x10}));
             EXPECT_EQ(m.byte(kD100 + 0x35), 0);
         }},
        {"the dash", 8, 0, nullptr, "2a36 1fdb", nullptr},
        {"the dash's end", 8, 0,
         [](Machine& m) {
             m.field(kD100, pu::kDirection, 3);
             // At odds with direction 3, whose angle is 0x18, to tell the two sources apart:
             // turning this angle round would give 0x18, while the expected 0x08 is the opposite
             // of the direction.
             m.field(kD100, pu::kAngle, 0x08);
             m.field(kD100, pu::kSpeed, 0x1E);
             m.field(kD100, pu::kAnimParam, 0x80);
             m.field(kD100, pu::Field(0x20), 1);
         },
         "2a36 1fdb 23aa 4547/00 2a51/03",
         [](Machine& m) {
             EXPECT_EQ(m.wram(1, kD100 + 5, 5), (std::vector<uint8_t>{1, 0x0C, 0, 3, 0x08}));
         }},
        {"the step back", 8, 1, [](Machine& m) { m.field(kD100, pu::Field(0x06), 5); }, "2a36 1fdb 4917",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 4); }},
        {"the step back's end, no hit", 8, 1,
         [](Machine& m) {
             // At 1 the counter runs out in this very frame.
             m.field(kD100, pu::Field(0x06), 1);
             m.field(kD100, pu::kDirection, 3);
             // Still pointing backward; the return to the ridden state must set it from the
             // direction again, 3 * 8 = 0x18.
             m.field(kD100, pu::kAngle, 0x08);
         },
         "2a36 1fdb 4917 766f 47f1/00 4547/00 2a51/03", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18); }},
        {"the step back's end, a hit", 8, 1,
         [](Machine& m) {
             m.field(kD100, pu::Field(0x06), 1);
             m.field(kD100, pu::kDirection, 3);
             m.ram(kD100 + 0x35, {1});
         },
         "2a36 1fdb 4917 23aa 4547/10 2a51/13",
         [](Machine& m) {
             // The recoil is sub-state 2 with its counter at 0x14, 20 frames; its animation is
             // 0x10 + 3 = 0x13.
             EXPECT_EQ(m.wram(1, kD100 + 4, 6), (std::vector<uint8_t>{8, 2, 0x14, 0, 3, 0x18}));
         }},
        {"the step back's end, a hit of another value", 8, 1,
         [](Machine& m) {
             m.field(kD100, pu::Field(0x06), 1);
             // Any nonzero value has to count as a hit, so a test for exactly 1 would fail here.
             m.ram(kD100 + 0x35, {2});
         },
         "2a36 1fdb 4917 23aa 4547/10 2a51/11", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kSubState), 2); }},
        {"the recoil", 8, 2, [](Machine& m) { m.field(kD100, pu::Field(0x06), 5); }, "2a36 4917", nullptr},
        {"the recoil's end", 8, 2, [](Machine& m) { m.field(kD100, pu::Field(0x06), 1); }, "2a36 4917 766f 47f1/00 4547/00 2a51/01",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 5); }},
        {"swimming back", 0x0B, 0,
         [](Machine& m) {
             m.ram(kD100 + 0x38, {4});
             m.ram(0xCF55, {0xFD});
         },
         "1f04/40 750c 4439 2a36 459f 21cb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 0x0B); }},
        {"swimming back, ashore", 0x0B, 0, [](Machine& m) { m.ram(kD100 + 0x38, {4}); }, "1f04/40 750c 4439 2a36 459f 21cb 2a51/00",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 1); }},
        {"swimming back onto kind 2", 0x0B, 0,
         [](Machine& m) {
             m.ram(kD100 + 0x38, {4});
             m.ram(0xCF55, {0xF3});
         },
         "1f04/40 750c 4439 2a36 459f 21cb", [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 0x0B) << "the state written back over the fall"; }},
        {"swimming back, in the air", 0x0B, 0, [](Machine& m) { m.field(kD100, pu::kZ, 0xF0); }, "1f04/40",
         [](Machine& m) { EXPECT_EQ(m.field(kD100, pu::kState), 0x0B); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case, since a frame leaves records, queues and recorded calls
        // behind. The setup runs after the constructor so that it can override the scene.
        Machine m(c.state, c.sub_state);
        if (c.setup) c.setup(m);
        m.frame();
        // The whole string must match, so a traced routine that is added, dropped, moved or given
        // another argument fails the case.
        EXPECT_EQ(trace(m), c.calls);
        if (c.check) c.check(m);
    }
}

} // namespace
