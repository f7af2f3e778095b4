// Ids 0x25 and 0x26: the version by the room's flag bit 6 and 0x25's jump
// on push_event_counter; id 0x27: presence by item_07_variants and room
// flags, its watch of the controlled character and its objects 0xA0.
#include <algorithm>
#include "script_driven_objects.h"

#include <functional>
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sdo;

// The values of A in call order. The calls are those of the latest frame, so a list with one entry
// also proves that nothing else was played in it.
std::vector<uint8_t> sounds(const Machine& m) {
    std::vector<uint8_t> out;
    for (const gbx::Call& c : m.calls_of("func_0c74")) out.push_back(c.a);
    return out;
}

std::vector<int> animations(const Machine& m) {
    std::vector<int> out;
    for (const gbx::Call& c : m.calls_of("func_25cb")) out.push_back(c.a);
    return out;
}

// An appearance row for the id: tile offset 0x15, attributes 5, default
// animation 3, so that the graphics set-up shows.
void appearance(Machine& m, uint8_t id) { put_marked_row(m, id, 0x3); }
void expect_appearance(const Machine& m) {
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
}

// One frame with B as the loop may leave it; the other registers as frame() sets them.
void frame_b(Machine& m, const char* entry, uint8_t b) {
    // D must be the record's page, since the object's code finds its record through it. The other
    // registers get arbitrary marks, so that code relying on a leftover value gives itself away.
    m.regs(0x5A, b, 0x5C, kPage, 0x41, 0x5D, 0x5E);
    gbx::Result r = m.call(m.address(entry));
    EXPECT_TRUE(r.ok) << r.failure;
}

// A script that adds one to local_3f each frame it runs.
const std::vector<uint8_t> kCounting = {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00};

// Id 0x25 keeps version 0 while bit 6 is clear and versions 1 and 2 once it is set; 0xBF has all
// the bits but that one, so no other bit can stand in for it. Id 0x26 stays either way. The two
// ids part in their state as well, 1 and 2, which picks the later frames' behaviour.
TEST(RoomFlagVersions, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t id, sub_id, room_flags;
        uint16_t script;  // 0: deleted
        uint8_t state;
        int animation;
    } cases[] = {
        {"0x25 version 0, bit clear", 0x25, 0, 0x00, 0x5225, 1, 2},
        {"0x25 version 1, bit clear: gone", 0x25, 1, 0xBF, 0, 0, 0},
        {"0x25 version 2, bit clear: gone", 0x25, 2, 0x00, 0, 0, 0},
        {"0x25 version 1, bit set", 0x25, 1, 0x40, 0x5225, 1, 2},
        {"0x25 version 2, bit set", 0x25, 2, 0x40, 0x5225, 1, 2},
        {"0x25 version 0, bit set: gone", 0x25, 0, 0x40, 0, 0, 0},
        {"0x26 version 0", 0x26, 0, 0x00, 0x5227, 2, 0},
        {"0x26 version 3, bit set", 0x26, 3, 0x40, 0x5227, 2, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(k.id, k.sub_id);
        m.room_flag_byte(k.room_flags);
        appearance(m, k.id);
        m.watch("func_25cb");
        m.watch("func_2686");
        m.watch("func_250c");
        m.frame("func_08_5a0e");
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            // A deleted record must not reach func_2686, the service at the end of the frame.
            EXPECT_TRUE(m.calls_of("func_2686").empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), k.state);
        // The pointer still stands on the first byte, as the script is only set here and starts in
        // the next frame.
        EXPECT_EQ(m.pointer(), k.script);
        EXPECT_EQ(m.field(kLocal33), 0x0B);
        EXPECT_EQ(m.field(kLocal30), 0x8B);
        EXPECT_EQ(animations(m), (std::vector<int>{3, k.animation})) << "the default, then its own";
        expect_appearance(m);
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_250c").empty()) << "no script in the first frame";
    }
}

// Later frames of 0x25: the script once, then the turn, or a step of the
// jump while push_event_counter holds any value.
TEST(RoomFlagVersions, LaterFramesRunTheScriptOnce) {
    // 0x02 and 0x80 have bit 0 clear, so a test of that bit alone instead of the whole byte would
    // fail here.
    for (uint8_t counter : {0x00, 0x01, 0x02, 0x80}) {
        SCOPED_TRACE(int(counter));
        Machine m;
        m.record(0x25, 0);
        m.set_field(kState, {1});
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kPointer, {0x25, 0x52});
        // kCounting has a second count after its first pause, so running the script twice in a
        // frame would leave 2 in local_3f.
        m.put_script(0x5225, kCounting);
        m.ram(0xCCEB, {counter});
        m.watch("func_2646");
        frame_b(m, "func_08_5a0e", 0x5A);
        EXPECT_EQ(m.field(kLocal3F), 1);
        EXPECT_EQ(m.field(kLocal38), counter ? 1 : 0) << "the take-off";
        // The turn and the jump exclude each other: func_2646 is called when the counter is 0, and
        // otherwise the frame goes to the jump.
        EXPECT_EQ(m.calls_of("func_2646").size(), counter ? 0u : 1u);
    }
}

// The jump: 4 frames of crouch, the flight, 4 frames on the ground.
TEST(RoomFlagVersions, JumpOnTheSharedEvent) {
    // local_38 is the step of the jump: 0 starts it, 1 is the crouch, 2 the flight and 3 the time
    // on the ground. Clearing 0xCCEB at the end of step 3 is what ends the event.
    Machine m;
    m.record(0x25, 0);
    m.set_field(kState, {1});
    m.set_field(kY, {0x48, 0x00, 0x58});
    m.set_field(kPointer, {0x25, 0x52});
    m.put_script(0x5225, {0xD7, 0x00, 0x00});
    m.ram(0xCCEB, {0x01});
    m.watch("func_0c74");
    m.watch("func_25cb");
    m.watch("func_2646");
    m.frame("func_08_5a0e");
    EXPECT_EQ(m.field(kLocal38), 1);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x28);
    // The speed is stored low byte first in 1/256 pixel, so this is 0xFE00, 2 pixels a frame
    // upward.
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x00, 0xFE}));
    EXPECT_EQ(animations(m), std::vector<int>{7});
    EXPECT_TRUE(m.calls_of("func_2646").empty());
    // Three more frames stay in the crouch and the fourth takes off. The sound and animation 8
    // belong to that frame, not to the start of the crouch.
    for (int f = 1; f <= 3; f++) {
        m.frame("func_08_5a0e");
        EXPECT_EQ(m.field(kLocal38), 1);
    }
    m.frame("func_08_5a0e");
    EXPECT_EQ(m.field(kLocal38), 2);
    EXPECT_EQ(sounds(m), std::vector<uint8_t>{0x53});
    EXPECT_EQ(animations(m), std::vector<int>{8});
    int flight = 0;
    uint8_t x = m.field(kX);
    m.frame("func_08_5a0e");
    flight++;
    // 0xFE00 + 0x28 = 0xFE28. From 0x200 upward at 0x28 a frame, the speed turns downward after 13
    // frames, since 13 * 0x28 = 0x208.
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x28, 0xFE})) << "gravity 0x28";
    // The limit of 60 frames only stops the loop if the landing never comes; the check of step 3
    // below then fails. Speed 0x28 moves x by one whole pixel a frame, and the frame that lands
    // changes the step without moving.
    while (m.field(kLocal38) == 2 && flight < 60) {
        uint8_t before = m.field(kX);
        m.frame("func_08_5a0e");
        flight++;
        if (m.field(kLocal38) == 2) EXPECT_EQ(m.field(kX), uint8_t(before + 1));
        else EXPECT_EQ(m.field(kX), before) << "no move on the landing frame";
    }
    EXPECT_GT(m.field(kX), x);
    EXPECT_EQ(m.field(kLocal38), 3);
    EXPECT_EQ(sounds(m), std::vector<uint8_t>{0x57});
    EXPECT_EQ(animations(m), std::vector<int>{7});
    EXPECT_EQ(m.field(kZ), 0);
    // The ground step also takes four frames: the event is still on after three, and the fourth
    // clears it and starts animation 2, the one the first frame gave it.
    for (int f = 1; f <= 3; f++) m.frame("func_08_5a0e");
    EXPECT_EQ(m.byte(0xCCEB), 1);
    m.frame("func_08_5a0e");
    EXPECT_EQ(m.byte(0xCCEB), 0);
    EXPECT_EQ(animations(m), std::vector<int>{2});
    // With the event over it faces the controlled character again.
    m.frame("func_08_5a0e");
    EXPECT_EQ(m.calls_of("func_2646").size(), 1u);
    // A second event finds step 3 with its count at 0: 256 frames to wait.
    m.ram(0xCCEB, {0x01});
    // local_38 is still 3, since the end of the event does not reset it. The count goes from 0 to
    // 0xFF on the first frame, so it takes 256 to come back to 0, and no second take-off happens.
    for (int f = 1; f <= 255; f++) m.frame("func_08_5a0e");
    EXPECT_EQ(m.byte(0xCCEB), 1);
    m.frame("func_08_5a0e");
    EXPECT_EQ(m.byte(0xCCEB), 0);
}

TEST(RoomFlagVersions, Id26OnlyRunsItsScript) {
    Machine m;
    m.record(0x26, 0);
    m.set_field(kState, {2});
    m.set_field(kPointer, {0x27, 0x52});
    m.put_script(0x5227, {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00});
    // The event is on, yet local_38 must stay 0: state 2 does not look at the counter.
    m.ram(0xCCEB, {0x01});
    m.watch("func_2686");
    m.frame("func_08_5a0e");
    EXPECT_EQ(m.field(kLocal3F), 1);
    EXPECT_EQ(m.field(kLocal38), 0);
    EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
}

// A machine set up for id 0x27, with the room's flags clear. The three watched routines are the
// ways it acts on something besides its own record: func_3048 reads a placement list, func_2745
// makes variant 0's object, and func_3d30 is variant 2's maker.
struct Gated : Machine {
    Gated(uint8_t sub_id) {
        record(0x27, sub_id);
        allow_fallback(0x08, 0x5B7B, 0x5B7E);
        room_flag_byte(0x00);
        watch("func_3048");
        watch("func_2745");
        watch("func_3d30");
    }
    // Room 0x71's flag byte in the current group (0).
    void room_71(uint8_t value) { ram(uint16_t(read(0x09A8) << 8 | 0x71), {value}); }
    // Reads back room 0x21, the record's own room, to show what the object did to its flags.
    uint8_t room_byte() const { return byte(uint16_t(read(0x09A8) << 8 | 0x21)); }
};

// The first case has bit 1 set, which would let variant 0 stay, so its deletion is due to flag
// 0x28. Variant 2 changes bit 6 alone: 0x81 becomes 0xC1 without bit 1 of the variants, and 0xC1
// becomes 0x81 with it.
TEST(GatedObject, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t sub_id, variants, room, room71;
        bool flag28;
        uint16_t script;    // 0: deleted
        bool placement;
        uint8_t room_after;
    } cases[] = {
        {"flag 0x28: nobody", 0, 0x02, 0x00, 0x00, true, 0, false, 0x00},
        {"0 with bit 1", 0, 0x02, 0x00, 0x40, false, 0x526D, false, 0x00},
        {"0 without bit 1, room 0x71 bit 6 clear", 0, 0x00, 0x00, 0xBF, false, 0x526D, false, 0x00},
        {"0 without bit 1, room 0x71 bit 6 set", 0, 0x00, 0x00, 0x40, false, 0, false, 0x00},
        {"1 with bit 3, room bit 6 clear", 1, 0x08, 0x00, 0x00, false, 0x52FA, false, 0x00},
        {"1 with bit 3, room bit 6 set: the placement list", 1, 0x08, 0x40, 0x00, false, 0, true, 0x40},
        {"1 without bit 3: the placement list", 1, 0x00, 0x00, 0x00, false, 0, true, 0x00},
        {"2 without bit 1: sets the room bit", 2, 0x00, 0x81, 0x00, false, 0x5358, false, 0xC1},
        {"2 with bit 1: clears it and goes", 2, 0x02, 0xC1, 0x00, false, 0, false, 0x81},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Gated m(k.sub_id);
        m.ram(0xC6B0, {k.variants});
        m.room_flag_byte(k.room);
        m.room_71(k.room71);
        appearance(m, 0x27);
        if (k.flag28) m.flag(0x28);
        if (k.script) m.put_script(k.script, {0x94, 0x7F, 0x01, 0xD7, 0x00, 0x94, 0x7F, 0x01, 0xD7, 0x00, 0x00});
        m.frame("func_08_5afc");
        EXPECT_EQ(m.room_byte(), k.room_after);
        EXPECT_EQ(m.calls_of("func_3048").size(), k.placement ? 1u : 0u);
        if (k.placement) { EXPECT_EQ(m.calls_of("func_3048")[0].hl(), 0x7E4A); }
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        // The script runs twice in the first frame. Each run passes five bytes, so the pointer
        // ends ten bytes in, on the closing 0x00, which a third run would read as the end.
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0xC2);
        EXPECT_EQ(m.field(kLocal33), 0x52);
        EXPECT_EQ(m.field(kLocal30), 0xD2);
        EXPECT_EQ(m.field(kLocal3F), 2) << "two runs";
        EXPECT_EQ(m.pointer(), k.script + 10);
        expect_appearance(m);
    }
}

// Item 0x19 is asked for first: the case without it otherwise equals the one that makes an object.
// With bit 6 set, an object needs a nonzero param and the right frame. With it clear, the
// character's place decides, and the cases close in on its edges: y from 0x3C to 0x5F and x from
// 0x78.
TEST(GatedObject, VariantZeroLaterFrames) {
    struct Case {
        const char* what;
        bool item;
        uint8_t room, param, tick, y, x;
        bool made;
        uint8_t local_37;
    } cases[] = {
        {"without item 0x19 nothing", false, 0x40, 1, 0x40, 0x40, 0x80, false, 0},
        {"bit 6 set, param, frame 64: an object", true, 0x40, 1, 0x40, 0x40, 0x80, true, 0},
        {"bit 6 set, another frame", true, 0x40, 1, 0x41, 0x40, 0x80, false, 0},
        {"bit 6 set, param 0", true, 0x40, 0, 0x40, 0x40, 0x80, false, 0},
        {"bit 6 set, param 2, frame 64: an object", true, 0x40, 2, 0x40, 0x40, 0x80, true, 0},
        {"bit 6 clear, in the area's corner", true, 0x00, 1, 0x40, 0x3C, 0x78, false, 1},
        {"bit 6 clear, y 0x60 is out", true, 0x00, 1, 0x40, 0x60, 0x80, false, 0},
        {"bit 6 clear, y 0x5F is in", true, 0x00, 1, 0x40, 0x5F, 0x80, false, 1},
        {"bit 6 clear, x 0x77 is out", true, 0x00, 1, 0x40, 0x50, 0x77, false, 0},
        {"bit 6 clear, y 0x3B is out", true, 0x00, 1, 0x40, 0x3B, 0x80, false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Gated m(0);
        // Param and state are neighbours in the record, so this also sets state 1 and skips the
        // first frame's set-up.
        m.set_field(kParam, {k.param, 1});
        m.set_field(kPointer, {0x6D, 0x52});
        m.put_script(0x526D, kCounting);
        if (k.item) m.item(0x19, 0);
        m.room_flag_byte(k.room);
        m.ram(0xCC00, {k.tick});
        // y and x of the controlled character, with a byte between them, the same layout as kY to
        // kX in a record.
        m.ram(0xD00B, {k.y, 0x00, k.x});
        m.watch("func_2686");
        m.frame("func_08_5afc");
        EXPECT_EQ(m.calls_of("func_2686").size(), 1u);
        EXPECT_EQ(m.field(kLocal3F), 1) << "the script ran";
        // An ASSERT, because the lines below take the first call and must not run on an empty
        // list.
        ASSERT_EQ(m.calls_of("func_2745").size(), k.made ? 1u : 0u);
        if (k.made) {
            const gbx::Call& c = m.calls_of("func_2745")[0];
            EXPECT_EQ((std::vector<int>{c.a, c.b, c.c}), (std::vector<int>{0, 0xF4, 0xFA}));
        }
        EXPECT_EQ(m.field(kLocal37), k.local_37);
    }
}

// In variant 1, sub_state remembers that the character has already crossed x 0x18, so local_37 is
// raised once: started with sub_state 1, it stays 0 although x is 0x80. Variant 2's maker looks at
// bit 0 of 0xCCA4 alone, so 0xFE lets it run and 0x01 stops it.
TEST(GatedObject, VariantsOneAndTwoLaterFrames) {
    struct Case {
        const char* what;
        uint8_t sub_id, sub_state, x, freeze;
        std::vector<uint8_t> script;
        bool deleted;
        uint8_t sub_state_after, local_37;
        size_t makes;   // calls of func_3d30
    } cases[] = {
        {"1: x below 0x18", 1, 0, 0x17, 0, {0xD7, 0x00, 0x00}, false, 0, 0, 0},
        {"1: x 0x18 raises local_37 once", 1, 0, 0x18, 0, {0xD7, 0x00, 0x00}, false, 1, 1, 0},
        {"1: done already", 1, 1, 0x80, 0, {0xD7, 0x00, 0x00}, false, 1, 0, 0},
        {"1: its script ended", 1, 0, 0x80, 0, {0x00}, true, 0, 0, 0},
        {"2: the maker runs unfrozen", 2, 0, 0x80, 0xFE, {0xD7, 0x00, 0x00}, false, 0, 0, 1},
        {"2: frozen with bit 0", 2, 0, 0x80, 0x01, {0xD7, 0x00, 0x00}, false, 0, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Gated m(k.sub_id);
        m.set_field(kState, {1, k.sub_state});
        // The pointer is 0x6000, not the variant's own script, since later frames follow whatever
        // the record holds.
        m.set_field(kPointer, {0x00, 0x60});
        m.set_field(kAnimCounter, {0x05});
        m.put_script(0x6000, k.script);
        m.ram(0xD00D, {k.x});
        m.ram(0xCCA4, {k.freeze});
        m.frame("func_08_5afc");
        EXPECT_EQ(m.deleted(), k.deleted);
        if (!k.deleted) { EXPECT_EQ(m.field(kAnimCounter), 4) << "the tick"; }
        EXPECT_EQ(m.calls_of("func_3d30").size(), k.makes);
        if (k.deleted) continue;
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        EXPECT_EQ(m.field(kLocal37), k.local_37);
        // Raising local_37 also sets the vertical speed to 0xFF40, which is 0xC0 / 256 = 0.75
        // pixel a frame upward.
        if (k.local_37) { EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x40, 0xFF})); }
    }
}

// States, jump steps and variants past their tables run nothing; id 0x27's
// first frame still counts its state up before the variant's dispatch.
TEST(RoomFlagVersions, PastTheTablesRunsNothing) {
    for (uint8_t state : {3, 4, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "state " << int(state));
        Machine m;
        m.record(0x25, 0);
        m.set_field(kState, {state});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        m.frame("func_08_5a0e");
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    std::vector<uint32_t> times;
    // Step 4 is the first past the table. Equal cycle counts for 4, 5 and 0xFF show that it is
    // turned away like the others; a bound one too high could go unseen in the record's bytes but
    // would change the time.
    for (uint8_t step : {4, 5, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "jump step " << int(step));
        Machine m;
        m.record(0x25, 0);
        m.set_field(kState, {1});
        m.set_field(kY, {0x48, 0x00, 0x58});
        m.set_field(kLocal38, {step});
        m.set_field(kPointer, {0x25, 0x52});
        m.put_script(0x5225, {0xD7, 0x00, 0x00});
        // The event has to be on, as the frame reaches the jump's steps only then.
        m.ram(0xCCEB, {0x01});
        m.watch("func_2686");
        times.push_back(m.frame("func_08_5a0e").cycles);
        EXPECT_EQ(m.field(kLocal38), step);
        EXPECT_EQ(m.wram(1, kRecord + kY, 3), (std::vector<uint8_t>{0x48, 0x00, 0x58}));
        // The first step of a jump would set the speed to 0x28, so 0 shows that no step ran.
        EXPECT_EQ(m.field(kSpeed), 0);
        ASSERT_EQ(m.calls_of("func_2686").size(), 1u) << "the frame's service still runs";
        EXPECT_EQ(m.calls_of("func_2686")[0].d, kPage) << "on the record's page";
    }
    EXPECT_EQ(std::count(times.begin(), times.end(), times[0]), 3) << "step 4 goes the others' way";
    times.clear();
    for (uint8_t sub_id : {3, 4, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "id 0x27 sub_id " << int(sub_id));
        Gated m(sub_id);
        // The first frame raises state to 1 even for these sub_ids, so the unchanged record and
        // the equal times are asked of the second frame.
        m.frame("func_08_5afc");
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.pointer(), 0) << "no script";
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        times.push_back(m.frame("func_08_5afc").cycles);
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    EXPECT_EQ(std::count(times.begin(), times.end(), times[0]), 3) << "sub_id 3 goes the others' way";
}

} // namespace
