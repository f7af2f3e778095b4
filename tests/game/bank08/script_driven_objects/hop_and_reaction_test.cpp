// Object 0x35's hop routine, and object 0x3B: its script and text group by
// item 0x41 and sub_id, and its three ways of reacting to the controlled
// character.
#include <algorithm>
#include "script_driven_objects.h"

#include <functional>

namespace {

using namespace sdo;

// One frame with B as the loop may leave it; the other registers as frame() sets them.
void frame_b(Machine& m, const char* entry, uint8_t b) {
    m.regs(0x5A, b, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    gbx::Result r = m.call(m.address(entry));
    EXPECT_TRUE(r.ok) << r.failure;
}

// A of each sound call in the latest frame, in order; an empty list means a silent frame.
std::vector<uint8_t> sounds(const Machine& m) {
    std::vector<uint8_t> out;
    for (const gbx::Call& c : m.calls_of("func_0c74")) out.push_back(c.a);
    return out;
}

// Jump, flight, landing, a rest of 120 frames, the jump back.
TEST(Object35Hop, JumpRestAndJumpBack) {
    // sub_state 1 is the flight and 2 the rest. local_3d is 1 while in the air and 0 on the
    // ground, and local_3c counts the rest down.
    Machine m;
    m.record(0x35, 0);
    m.set_field(kY, {0x48, 0x00, 0x58});
    m.watch("func_0c74");
    m.frame("func_08_667b");
    EXPECT_EQ(sounds(m), std::vector<uint8_t>{0x53});
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal3D), 1);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x00, 0xFB}));
    int air = 0;
    {
        m.frame("func_08_667b");
        air++;
        // 0xFB00 + 0x50 = 0xFB50. The upward speed of 0x500 is used up after 0x500 / 0x50 = 16
        // frames, and the fall begins.
        EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x50, 0xFB})) << "gravity 0x50";
    }
    // The limit of 100 frames ends the loop if it never lands, and the check of sub_state 2 then
    // fails.
    while (m.field(kSubState) == 1 && air < 100) {
        uint8_t x = m.field(kX);
        m.frame("func_08_667b");
        air++;
        if (m.field(kSubState) == 1) EXPECT_LT(m.field(kX), x) << "moves left in the air, frame " << air;
        else EXPECT_EQ(m.field(kX), x) << "no move on the landing frame";
    }
    EXPECT_GT(air, 10);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kLocal3D), 0);
    EXPECT_EQ(m.field(kLocal3C), 120);
    // The direction is reversed on landing, from left (0x18) to right (0x08), so the next jump
    // only has to use the angle it finds.
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kZ), 0);
    uint8_t x = m.field(kX);
    // 119 frames leave the rest unfinished, and the 120th both ends it and takes off, with no idle
    // frame in between.
    for (int f = 1; f < 120; f++) {
        m.frame("func_08_667b");
        ASSERT_EQ(m.field(kSubState), 2);
    }
    EXPECT_EQ(m.field(kX), x) << "still while resting";
    m.frame("func_08_667b");
    EXPECT_EQ(sounds(m), std::vector<uint8_t>{0x53});
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal3D), 1);
    EXPECT_EQ(m.field(kAngle), 0x08) << "the second jump goes right";
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x00, 0xFB})) << "at the same 5 pixels a frame";
}

// The creation sub_id is split: the low nibble stays as sub_id and the high one becomes param, the
// mode, so 0x13 is variant 3 in mode 1. Item 0x41 counts from value 5, and only when owned: value
// 9 without the item still gives the low table. Variant 7 needs value 5 and bit 0 of the save
// variant, or it is deleted.
TEST(Object3B, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        bool owned;
        uint8_t value, save_variant;
        uint16_t script;    // 0: deleted
        uint8_t group;
    } cases[] = {
        {"0x13, value 5: mode 1, the high table", 0x13, true, 5, 0, 0x5BE4, 0x37},
        {"0x13, value 4: the low table", 0x13, true, 4, 0, 0x5BDE, 0x37},
        {"0x13, not owned", 0x13, false, 9, 0, 0x5BDE, 0x37},
        {"0x21: mode 2, variant 1", 0x21, true, 6, 0, 0x5BD4, 0x37},
        {"0x07 kept: group 0x53", 0x07, true, 5, 1, 0x5C28, 0x53},
        {"0x07 without bit 0 of the save variant", 0x07, true, 5, 2, 0, 0},
        {"0x07 with value 4", 0x17, true, 4, 1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x3B, k.sub_id);
        if (k.owned) m.item(0x41, k.value);
        else gbx::set_item_value(m, 0x41, k.value);
        m.ram(0xCC01, {k.save_variant});
        m.write(0xFF8D, {0x01}); // the flag as another routine may have left it
        if (k.script) m.put_script(k.script, {0xD7, 0x00, 0x00});
        m.watch("func_15e9");
        m.watch("func_2646");
        m.frame("func_08_66fe");
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubId), k.sub_id & 0x0F);
        EXPECT_EQ(m.field(kParam), k.sub_id >> 4);
        EXPECT_EQ(m.field(kLocal33), k.group);
        // local_30 is the text group with bit 7 set: 0x37 gives 0xB7 and 0x53 gives 0xD3.
        EXPECT_EQ(m.field(kLocal30), k.group | 0x80);
        EXPECT_EQ(m.pointer(), k.script + 2) << "the script's first frame ran in the mode";
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        // Mode 0 turns toward the character in its first frame already, while mode 1 starts by
        // waiting and does not. Mode 2 is left out of this check.
        if (k.sub_id >> 4 < 2) { EXPECT_EQ(m.calls_of("func_2646").size(), k.sub_id >> 4 ? 0u : 1u) << "the mode's step"; }
    }
}

// Mode 0 after its first frame: the script, then the turn toward the
// character near it.
TEST(Object3B, ModeZeroFacesTheCharacter) {
    Machine m;
    m.record(0x3B, 0x03);
    // Three neighbouring fields: param 0 for the mode, state 1 to skip the set-up, and sub_state
    // 0.
    m.set_field(kParam, {0, 1, 0});
    m.set_field(kY, {0x48, 0x00, 0x58});
    m.set_field(kAnimCounter, {0x05, 0x00});
    m.set_field(kPointer, {0xDE, 0x5B});
    m.put_script(0x5BDE, {0xD7, 0x00, 0x00});
    // The character stands 8 pixels to the right at the same height, so the angle can only be
    // 0x08.
    m.ram(0xD00B, {0x48, 0x00, 0x60});
    m.frame("func_08_66fe");
    EXPECT_EQ(m.field(kAngle), 0x08) << "faces right";
    EXPECT_EQ(m.field(kSubState), 0);
}

// Mode 1's steps, one frame each, the character near (within 40 pixels)
// or far, to the right or the left of the record.
TEST(Object3B, ApproachAndLeave) {
    // sub_state goes round: 0 waits, 1 plays the approach, 2 faces the character, 3 plays the
    // leaving, then 0 again. Steps 0 and 2 are left by distance, steps 1 and 3 when the animation
    // parameter is 0xFF. The side picks the animation, 8 or 6 on coming near and 9 or 7 on going.
    struct Case {
        const char* what;
        uint8_t sub_state, anim_param;
        bool near, right;
        uint8_t sub_state_after;
        int animation;      // started, -1 none
        bool turned;        // func_2646
    } cases[] = {
        {"waiting, far", 0, 0, false, true, 0, -1, false},
        {"waiting, far, on a last entry", 0, 0xFF, false, true, 0, -1, false},
        {"waiting, near on the right: animation 8", 0, 0, true, true, 1, 8, false},
        {"waiting, near on the left: animation 6", 0, 0, true, false, 1, 6, false},
        {"approach playing", 1, 0x00, true, true, 1, -1, false},
        {"approach done", 1, 0xFF, true, true, 2, -1, false},
        {"facing while near", 2, 0, true, true, 2, -1, true},
        {"gone on the right: animation 9", 2, 0, false, true, 3, 9, false},
        {"gone on the left: animation 7", 2, 0, false, false, 3, 7, false},
        {"leaving done", 3, 0xFF, false, true, 0, -1, false},
        {"leaving playing", 3, 0x01, false, true, 3, -1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x3B, 3);
        m.set_field(kParam, {1, 1, k.sub_state});
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kAnimCounter, {0x05, k.anim_param});
        m.set_field(kPointer, {0xDE, 0x5B});
        m.put_script(0x5BDE, {0xD7, 0x00, 0x00});
        // Near ones whose difference's bit 1 is not the side's.
        uint8_t x = k.near ? (k.right ? 0x5A : 0x52) : (k.right ? 0xA0 : 0x08);
        m.ram(0xD00B, {uint8_t(k.near ? 0x48 : 0x80), 0x00, x});
        m.watch("func_25cb");
        m.watch("func_2646");
        m.frame("func_08_66fe");
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        std::vector<const gbx::Call*> started;
        // Calls of func_25cb are left out when func_2646 ran, because the turn may start an
        // animation of its own, which is not the step's.
        for (const gbx::Call& c : m.calls())
            if (c.name == "func_25cb" && m.calls_of("func_2646").empty()) started.push_back(&c);
        if (k.animation < 0) EXPECT_TRUE(started.empty());
        else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_EQ(started[0]->a, k.animation);
        }
        EXPECT_EQ(m.calls_of("func_2646").size(), k.turned ? 1u : 0u);
        // The end of the approach leaves 0xFF in the angle, which is not one of the 32 directions.
        if (k.sub_state == 1 && k.anim_param == 0xFF) { EXPECT_EQ(m.field(kAngle), 0xFF); }
        if (k.animation < 0) { EXPECT_EQ(m.field(kAnimParam), k.anim_param) << "read, not written"; }
    }
}

// Near means |dy| + |dx| below 40, on the approach and while facing.
TEST(Object3B, NearWithinFortyPixels) {
    for (uint8_t sub_state : {0, 2})
        for (auto [dx, near] : {std::pair<uint8_t, bool>{39, true}, {40, false}}) {
            SCOPED_TRACE(std::to_string(sub_state) + " dx " + std::to_string(dx));
            Machine m;
            m.record(0x3B, 3);
            m.set_field(kParam, {1, 1, sub_state});
            m.set_field(kY, {0x48, 0x00, 0x30});
            m.set_field(kAnimCounter, {0x05, 0x00});
            m.set_field(kPointer, {0xDE, 0x5B});
            m.put_script(0x5BDE, {0xD7, 0x00, 0x00});
            m.ram(0xD00B, {0x48, 0x00, uint8_t(0x30 + dx)});
            m.frame("func_08_66fe");
            // At 39 pixels step 0 goes on to 1 and step 2 stays; at 40 step 0 stays and step 2
            // goes on to 3. Both steps must use the same limit.
            EXPECT_EQ(m.field(kSubState), sub_state == 0 ? (near ? 1 : 0) : (near ? 2 : 3));
        }
}

// An angle has 32 steps, 0 up and 8 right, and is rounded to the nearest quarter with the middle
// going up: 3 becomes 0 (up) and 4 becomes 8 (right). The direction is that quarter's number, and
// the animation started has the same number.
TEST(Object3B, TalkedToInModeTwo) {
    struct Case {
        const char* what;
        uint8_t sub_state, talk;
        uint8_t sub_state_after;
        bool text;
        int animation;
    } cases[] = {
        {"not talked to", 0, 0, 0, false, -1},
        {"talked to: faces right, text 0x37:0x00", 0, 1, 1, true, 1},
        {"talked to from the upper right: faces up", 0, 2, 1, true, 0},
        {"talked to from right and a little up: rounds to the right", 0, 3, 1, true, 1},
        {"talked to from up and a little right (angle 3): faces up", 0, 4, 1, true, 0},
        {"talked to from the diagonal (angle 4): faces right", 0, 5, 1, true, 1},
        {"after the box: animation local_36", 1, 0, 0, false, 3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x3B, 0);
        m.set_field(kParam, {2, 1, k.sub_state});
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kLocal31, {k.talk});
        m.set_field(kLocal36, {3});
        m.set_field(kAnimCounter, {0x05});
        m.set_field(kPointer, {0xAF, 0x5B});
        m.put_script(0x5BAF, {0xD7, 0x00, 0x00});
        // talk picks the row here besides being the value of local_31, so the values 1 to 5 also
        // show that any of them counts as being talked to. Row 4 is 24 pixels up and 20 to the
        // right, row 5 is 39 up and 34 to the right.
        const uint8_t at[6][2] = {{0x48, 0x70}, {0x48, 0x70}, {0x20, 0x5C}, {0x40, 0x68}, {0x30, 0x6C}, {0x21, 0x7A}};
        m.ram(0xD00B, {at[k.talk][0], 0x00, at[k.talk][1]});
        m.watch("func_25cb");
        m.watch("func_184b");
        m.watch("func_2689");
        frame_b(m, "func_08_66fe", 0x5A); // B with bit 0 clear
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        EXPECT_EQ(m.field(kLocal31), 0);
        // With no new animation the counter falls from 5 to 3. A started one reloads the counter,
        // so it is not checked then.
        if (k.animation < 0) { EXPECT_EQ(m.field(kAnimCounter), 3) << "two ticks"; }
        ASSERT_EQ(m.calls_of("func_184b").size(), k.text ? 1u : 0u);
        if (k.text) {
            // B is the text group and C the text within it, here 0x37 and 0x00.
            EXPECT_EQ(m.calls_of("func_184b")[0].bc(), 0x3700);
            EXPECT_EQ(m.field(kDirection), k.animation);
        }
        if (k.animation < 0) EXPECT_TRUE(m.calls_of("func_25cb").empty());
        else {
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, k.animation);
        }
        EXPECT_EQ(m.calls_of("func_2689").size(), 1u);
        // The script holds while the box it opened is up.
        EXPECT_EQ(m.pointer(), k.text ? 0x5BAF : 0x5BB1);
    }
}

// A param past the three modes (a creation sub_id from 0x30 on) runs no
// mode. The RST 00 drops bit 7: param 0x80 runs mode 0, and the record
// ends as with param 0 but for that bit.
TEST(Object3B, ParamPastTheModesRunsNothing) {
    // Index 0 holds the result for param 0x00 and index 1 that for 0x80, by shifting bit 7 down.
    std::vector<uint8_t> after[2];
    size_t steps[2];
    for (uint8_t param : {0x00, 0x80}) {
        Machine m;
        m.record(0x3B, 0x03);
        m.set_field(kParam, {param, 1});
        m.set_field(kPointer, {0x00, 0x60});
        m.put_script(0x6000, {0xD7, 0x10, 0x00});
        m.watch("func_2646");
        m.frame("func_08_66fe");
        steps[param >> 7] = m.calls_of("func_2646").size();
        after[param >> 7] = m.wram(1, kRecord, 0x40);
        // The dispatch ignores bit 7 but does not clear it in the record, so it is masked here
        // before the two records are compared.
        after[param >> 7][kParam] &= 0x7F;
    }
    EXPECT_EQ(steps[1], 1u) << "mode 0's step";
    EXPECT_EQ(after[1], after[0]);
    std::vector<uint32_t> times;
    // 0x83 becomes 3 and 0xFF becomes 0x7F once bit 7 is dropped, both still past mode 2. No
    // script is put in place, as none may run.
    for (uint8_t param : {3, 4, 0x83, 0xFF}) {
        SCOPED_TRACE(int(param));
        Machine m;
        m.record(0x3B, 0x01);
        m.set_field(kParam, {param, 1});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        times.push_back(m.frame("func_08_66fe").cycles);
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    // All four take the same number of cycles, so param 3, the first past the table, is not
    // handled as a fourth entry.
    EXPECT_EQ(std::count(times.begin(), times.end(), times[0]), 4) << "param 3 goes the others' way";
}

} // namespace
