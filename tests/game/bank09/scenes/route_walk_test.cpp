// Id 0x6C: the controller of the walk along five rooms and its leader.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint16_t kLeader = 0xD240; // the first free record after the own one
constexpr uint8_t kLocal39 = 0x39, kLocal3a = 0x3A, kLocal3b = 0x3B, kKnock = 0x2D;
constexpr uint8_t kAngle = 0x09, kDrawFlags = 0x1A, kAnimCounter = 0x20;
// The bytes a record write through HL = 0xE040 (no record free) would reach.
constexpr uint16_t kEcho = 0xC040;
const std::vector<uint8_t> kEchoBytes = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                         0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xF1, 0xF2};

// A controller past its first frame, in `room` seen last.
void controller(Machine& m, uint8_t phase, uint8_t seen, uint8_t released, uint8_t step) {
    m.set_field(kEnabled, {0x83, 0x6C, 0x00});
    m.set_field(kSubState, {0x01, step});
    m.set_field(kLocal38, {phase, seen, released});
    m.ram(0xCC9F, {0x80}); // second_character_state
    m.ram(0xCCAB, {0x01}); // screen_exit_lock
    m.ram(0xCC62, {0x33}); // room_music
    m.ram(0xCC51, {0x00});
}

// The controller starts only with bit 0 of item 0x40's bits and while the
// room does not say the walk is done; it survives room changes from then on
// and makes the step-0 leader. With no record for the leader the walk ends
// at once: the player, held from its start, goes free and the room's music
// comes back.
TEST(RouteWalk, FirstFrame) {
    struct Case {
        const char* what;
        bool owned;
        uint8_t bits, flags;
        bool no_record, starts;
    } cases[] = {
        {"starts", true, 0x01, 0x7F, false, true},
        {"item not owned", false, 0x01, 0x00, false, false},
        {"bit 0 clear", true, 0xFE, 0x00, false, false},
        {"route done", true, 0x01, 0x80, false, false},
        {"no record for the leader", true, 0x03, 0x00, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(k.flags);
        if (k.owned) m.item(0x40, k.bits);
        if (k.no_record) m.fill_records();
        m.set_field(kId, {0x6C, 0x00});
        m.ram(0xCC51, {0x2A});
        m.ram(0xCC62, {0x33}); // room_music
        m.ram(0xCCAB, {0x55});
        m.ram(0xCD00, {0x01}); // a screen transition under way
        m.ram(0xCC9E, {0x02});
        m.ram(kEcho, kEchoBytes);
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_6785");
        EXPECT_EQ(m.wram(1, kEcho, 16), kEchoBytes);
        if (k.no_record) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.wram(1, kLeader, 2), (std::vector<uint8_t>{0x01, 0x77}));
            EXPECT_EQ(m.byte(0xCCA4), 0x00);
            EXPECT_EQ(m.byte(0xCC02), 0x00);
            EXPECT_EQ(m.byte(0xCC51), 0x33);
            EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0x0B, 0x33}));
            EXPECT_EQ(m.byte(0xCC9F), 0x00);
            EXPECT_EQ(m.byte(0xCCAB), 0x00);
            continue;
        }
        if (!k.starts) {
            EXPECT_TRUE(m.deleted());
            EXPECT_TRUE(m.sounds_since(before).empty());
            EXPECT_EQ(m.byte(0xCC9F), 0x00);
            EXPECT_EQ(m.byte(0xCCAB), 0x55);
            EXPECT_EQ(m.byte(0xCC51), 0x2A);
            continue;
        }
        EXPECT_EQ(m.field(kEnabled), 0x83);
        EXPECT_EQ(m.field(kState), 0x00);
        EXPECT_EQ(m.field(kSubState), 0x01);
        EXPECT_EQ(m.field_of(kRecord, kLocal39), 0x21);
        EXPECT_EQ(m.byte(0xCCA4), 0x01);
        EXPECT_EQ(m.byte(0xCC02), 0x01);
        EXPECT_EQ(m.byte(0xCC51), 0x00);
        EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0x0B}));
        EXPECT_EQ(m.byte(0xCC9F), 0x80);
        EXPECT_EQ(m.byte(0xCCAB), 0x01);
        EXPECT_EQ(m.wram(1, kLeader, 5), (std::vector<uint8_t>{0x81, 0x6C, 0x01, 0x00, 0x00}));
        EXPECT_EQ(m.field_of(kLeader, kY), 0x28);
        EXPECT_EQ(m.field_of(kLeader, kX), 0x50);
    }
}

// The whole route: the wait in room 0xCB, then one leader per released room
// at its start from the position table; the last step's leader is made and
// the controller goes in the same frame.
TEST(RouteWalk, FollowsTheRoute) {
    Machine m;
    controller(m, 0, 0xCB, 0, 0);
    m.ram(0xCC4C, {0xCB});
    m.frame("func_09_6785");
    EXPECT_EQ(m.field(kLocal38), 0x00);
    m.ram(0xCC9E, {0x02});
    m.ram(0xCFC0, {0x04}); // a release already there counts only from the next frame
    m.frame("func_09_6785");
    EXPECT_EQ(m.field(kLocal38), 0x01);
    EXPECT_EQ(m.field_of(kRecord, kLocal3a), 0x00);
    EXPECT_EQ(m.byte(0xCCAB), 0x01);

    const struct {
        uint8_t room, y, x;
    } steps[] = {{0xBB, 0x58, 0x68}, {0xAB, 0x58, 0x58}, {0x9B, 0x58, 0x58}, {0x9A, 0x58, 0x58}};
    uint8_t step = 0;
    for (const auto& s : steps) {
        SCOPED_TRACE(int(s.room));
        m.ram(kLeader, std::vector<uint8_t>(0x40, 0));
        m.ram(0xCFC0, {0x04}); // the leader released the room: any value but 0
        m.frame("func_09_6785");
        EXPECT_EQ(m.field_of(kRecord, kLocal3a), 0x01);
        EXPECT_EQ(m.byte(0xCCAB), 0x00);
        EXPECT_TRUE(m.empty(kLeader));
        m.ram(0xCFC0, {0x00}); // the room load clears it
        m.ram(0xCC4C, {s.room});
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_6785");
        EXPECT_TRUE(m.sounds_since(before).empty());
        EXPECT_EQ(m.byte(0xCC51), 0x00);
        step++;
        EXPECT_EQ(m.wram(1, kLeader, 4), (std::vector<uint8_t>{0x81, 0x6C, 0x01, step}));
        EXPECT_EQ(m.field_of(kLeader, kY), s.y);
        EXPECT_EQ(m.field_of(kLeader, kX), s.x);
        if (step < 4) {
            EXPECT_EQ(m.field(kCounter), step);
            EXPECT_EQ(m.field_of(kRecord, kLocal39), s.room);
            EXPECT_EQ(m.field_of(kRecord, kLocal3a), 0x00);
            EXPECT_EQ(m.byte(0xCC9F), 0x80);
            EXPECT_EQ(m.byte(0xCCAB), 0x01);
        } else {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(0xCC9F), 0x00);
            EXPECT_EQ(m.byte(0xCCAB), 0x00);
        }
    }
}

// A step before the last without a record for its leader ends the walk as
// a wrong room change does: nobody would release the room.
TEST(RouteWalk, StepWithoutARecord) {
    Machine m;
    controller(m, 1, 0xBB, 1, 1);
    m.fill_records();
    m.ram(kEcho, kEchoBytes);
    m.ram(0xCC4C, {0xAB});
    m.ram(0xCCA4, {0x00});
    m.ram(0xCC02, {0x00});
    uint8_t before = m.hram(0xFFB3);
    gbx::Result r = m.frame("func_09_6785");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCCA4), 0x00);
    EXPECT_EQ(m.byte(0xCC02), 0x00);
    EXPECT_EQ(r.cycles, 3416u) << "in T-cycles: where the interrupts after it land";
    EXPECT_EQ(m.wram(1, kEcho, 16), kEchoBytes);
    EXPECT_EQ(m.sounds_since(before), (std::vector<uint8_t>{0x33}));
    EXPECT_EQ(m.byte(0xCC51), 0x33);
    EXPECT_EQ(m.byte(0xCC9F), 0x00);
    EXPECT_EQ(m.byte(0xCCAB), 0x00);
}

// The last step ends the walk even when its leader finds no record, and
// nothing is written through the missing record.
TEST(RouteWalk, LastStepWithoutARecord) {
    Machine m;
    controller(m, 1, 0x9B, 1, 3);
    m.fill_records();
    m.ram(kEcho, kEchoBytes);
    m.ram(0xCC4C, {0x9A});
    uint8_t before = m.hram(0xFFB3);
    m.frame("func_09_6785");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.wram(1, kEcho, 16), kEchoBytes);
    EXPECT_TRUE(m.sounds_since(before).empty());
    EXPECT_EQ(m.byte(0xCC9F), 0x00);
    EXPECT_EQ(m.byte(0xCCAB), 0x00);
    EXPECT_EQ(m.byte(0xCC51), 0x00);
}

// Room changes that break the walk off: the room's music again and the
// player free; back in room 0xCB the controller only goes.
TEST(RouteWalk, WrongRoomChanges) {
    enum Outcome { kEnds, kGoesQuietly, kStays };
    struct Case {
        const char* what;
        uint8_t phase, seen, released, step, room, page;
        Outcome outcome;
    } cases[] = {
        {"left room 0xCB before the start", 0, 0xCB, 0, 0, 0xBB, 0, kEnds},
        {"waiting in room 0xCB", 0, 0xCB, 0, 0, 0xCB, 0, kStays},
        {"left before the release", 1, 0xCB, 0, 0, 0xBB, 2, kEnds},
        {"into a room off the route", 1, 0xBB, 1, 1, 0xAC, 2, kEnds},
        {"back into room 0xCB", 1, 0xBB, 1, 1, 0xCB, 2, kGoesQuietly},
        {"no change", 1, 0xBB, 0, 1, 0xBB, 2, kStays},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        controller(m, k.phase, k.seen, k.released, k.step);
        m.ram(0xCC4C, {k.room});
        m.ram(0xCC9E, {k.page});
        uint8_t before = m.hram(0xFFB3);
        m.frame("func_09_6785");
        EXPECT_TRUE(m.empty(kLeader));
        EXPECT_EQ(m.deleted(), k.outcome != kStays);
        bool ends = k.outcome == kEnds;
        EXPECT_EQ(m.sounds_since(before), ends ? std::vector<uint8_t>{0x33} : std::vector<uint8_t>{});
        EXPECT_EQ(m.byte(0xCC51), ends ? 0x33 : 0x00);
        EXPECT_EQ(m.byte(0xCC9F), ends ? 0x00 : 0x80);
        EXPECT_EQ(m.byte(0xCCAB), ends ? 0x00 : 0x01);
    }
}

// A leader with its sub_state and a script that only waits.
void leader(Machine& m, uint8_t sub_state, uint8_t step = 0) {
    m.set_field(kEnabled, {0x81, 0x6C, 0x01, step, 0x00, sub_state});
    m.set_field(kY, {0x47, 0x00, 0x58});
    m.ram(uint16_t(kRecord + kAnimCounter), {0x50});
    m.put_script(0x7F00, {0xFC, 0xFC, 0xFC, 0xFC, 0x00});
    m.ram(uint16_t(kRecord + 0x18), {0x00, 0x7F});
}

// The first frame starts the script of its step and runs it at once; the
// record goes when it ends.
TEST(RouteLeader, ScriptOfItsStep) {
    const uint16_t scripts[] = {0x6717, 0x672D, 0x6741, 0x6755, 0x676D};
    for (uint8_t step = 0; step < 5; step++) {
        SCOPED_TRACE(int(step));
        Machine m;
        leader(m, 0, step);
        m.put_script(scripts[step], {0xF0, 0x00});
        m.watch("func_15e9");
        m.frame("func_09_6785");
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kSubState), 0x01);
        EXPECT_EQ(m.field_of(kRecord, kKnock), 0x08);
        EXPECT_EQ(m.field_of(kRecord, kDrawFlags), 0xC2);
        EXPECT_EQ(m.field_of(kRecord, 0x18) | m.field_of(kRecord, 0x19) << 8, scripts[step] + 1);
        int frames = 1;
        while (!m.deleted() && frames < 10) {
            m.frame("func_09_6785");
            frames++;
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(frames, 2); // the one-frame wait, then the end
    }
}

// Sub-state 2 hops without pause: 29 frames from landing to landing, 13.125
// pixels high.
TEST(RouteLeader, HopsWithoutPause) {
    Machine m;
    leader(m, 2);
    std::vector<int> landings;
    int lowest = 0;
    for (int frame = 0; frame < 60; frame++) {
        m.frame("func_09_6785");
        int height = int16_t(m.field_of(kRecord, kZ) << 8 | m.field_of(kRecord, 0x0E));
        lowest = std::min(lowest, height);
        if (height == 0) landings.push_back(frame);
        EXPECT_FALSE(m.deleted());
    }
    ASSERT_EQ(landings.size(), 3u);
    EXPECT_EQ(landings[1] - landings[0], 29);
    EXPECT_EQ(landings[2] - landings[1], 29);
    EXPECT_EQ(lowest, -3360); // -13.125 in 8.8
}

// Sub-state 4: the probe's mark starts the spotted script from its start in
// every frame it holds; without it the script goes on as in sub-state 3,
// only on the ground.
TEST(RouteLeader, SpottedRestartsItsScript) {
    Machine m;
    leader(m, 4);
    m.put_script(0x6771, {0xF0, 0xF0, 0x00});
    m.set_field(Field(kLocal3b), {0xFF});
    for (int i = 0; i < 3; i++) {
        m.frame("func_09_6785");
        EXPECT_EQ(m.field_of(kRecord, 0x18), 0x72);
        EXPECT_EQ(m.field_of(kRecord, 0x19), 0x67);
    }
    m.set_field(Field(kLocal3b), {0x00});
    m.set_field(kZ, {0xF8});
    m.set_field(Field(0x14), {0x00, 0x00});
    m.frame("func_09_6785");
    EXPECT_EQ(m.field_of(kRecord, 0x18), 0x72); // airborne: no script
    m.set_field(kZ, {0x00});
    m.set_field(Field(0x06), {0x00});
    m.frame("func_09_6785");
    EXPECT_EQ(m.field_of(kRecord, 0x18), 0x73);
}

// Sub-state 5 walks down past what blocks the cell below, sideways while it
// is blocked, and turns at once where the side is blocked too; out at the
// bottom it frees the player.
TEST(RouteLeader, WalksOutAtTheBottom) {
    struct Case {
        const char* what;
        uint8_t below, right, left, knock, y;
        uint8_t angle, knock_after, y_after, x_after;
        bool gone;
    } cases[] = {
        {"free below", 0x00, 0x01, 0x01, 0x08, 0x47, 0x10, 0x08, 0x48, 0x58, false},
        {"0xFF counts as free", 0xFF, 0x01, 0x01, 0x18, 0x47, 0x10, 0x18, 0x48, 0x58, false},
        {"blocked, right free", 0x01, 0x00, 0x01, 0x08, 0x47, 0x08, 0x08, 0x47, 0x59, false},
        {"blocked, right blocked", 0x01, 0x02, 0x00, 0x08, 0x47, 0x18, 0x18, 0x47, 0x57, false},
        {"blocked, left free", 0x01, 0x01, 0x00, 0x18, 0x47, 0x18, 0x18, 0x47, 0x57, false},
        {"blocked, left blocked", 0x01, 0x00, 0xFF, 0x18, 0x47, 0x08, 0x08, 0x47, 0x59, false},
        {"right blocked by 0x01", 0x01, 0x01, 0x00, 0x08, 0x47, 0x18, 0x18, 0x47, 0x57, false},
        {"the cell 9 pixels below", 0x01, 0x00, 0x01, 0x08, 0x46, 0x08, 0x08, 0x46, 0x59, false},
        {"one pixel above the bottom", 0x00, 0x00, 0x00, 0x08, 0x8E, 0x10, 0x08, 0x8F, 0x58, false},
        {"out at the bottom", 0x00, 0x00, 0x00, 0x08, 0x8F, 0x10, 0x08, 0x90, 0x58, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        leader(m, 5);
        m.set_field(kY, {k.y});
        m.set_field(kSpeed, {0x28});
        m.set_field(Field(kKnock), {k.knock});
        m.ram(0xCCA4, {0x91});
        m.ram(0xCCAB, {0x01});
        uint8_t cell = uint8_t(((k.y + 9) & 0xF0) | 0x05);
        m.ram(uint16_t(0xCE00 + cell - 1), {k.left, k.below, k.right});
        m.frame("func_09_6785");
        if (k.gone) {
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.byte(0xCCA4), 0x00);
            EXPECT_EQ(m.byte(0xCCAB), 0x00);
            continue;
        }
        EXPECT_EQ(m.field(Field(kAngle)), k.angle);
        EXPECT_EQ(m.field(Field(kKnock)), k.knock_after);
        EXPECT_EQ(m.field(kY), k.y_after);
        EXPECT_EQ(m.field(kX), k.x_after);
        EXPECT_EQ(m.byte(0xCCA4), 0x91);
    }
    Machine m; // in the air it only falls and animates
    leader(m, 5);
    m.set_field(kZ, {0xF0});
    m.frame("func_09_6785");
    EXPECT_EQ(m.field(kY), 0x47);
    EXPECT_EQ(m.field(Field(kAngle)), 0x00);
    EXPECT_NE(m.wram(1, kRecord + 0x0E, 8), (std::vector<uint8_t>{0x00, 0xF0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m.field_of(kRecord, kAnimCounter), 0x4F);
}

// Sub-states 2 and 3 run the script on the ground and go at its end; 3
// animates, 2 does not.
TEST(RouteLeader, ScriptEndsWhileHoppingOrLanded) {
    for (uint8_t sub : {2, 3}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        leader(m, sub);
        m.put_script(0x7F00, {0xF0, 0x00});
        m.frame("func_09_6785");
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field_of(kRecord, 0x18), 0x01);
        EXPECT_EQ(m.field_of(kRecord, kAnimCounter), sub == 3 ? 0x4F : 0x50);
        m.frame("func_09_6785");
        EXPECT_TRUE(m.deleted());
    }
}

// Paths in T-cycles, from the entry to its return: the walk runs inside the
// frame, so the length of each path decides where the interrupts after it
// land.
TEST(RouteWalk, PathsTakeTheGameCycles) {
    struct Case {
        const char* what;
        uint8_t phase, seen, released, step, room;
        bool first;
        uint32_t cycles;
    } cases[] = {
        {"first frame without the item", 0, 0, 0, 0, 0x21, true, 2500},
        {"out of room 0xCB before the start", 0, 0xCB, 0, 0, 0xBB, false, 2240},
        {"back into room 0xCB", 1, 0xBB, 1, 1, 0xCB, false, 2084},
        {"on before the room was released", 1, 0xBB, 0, 1, 0xAB, false, 2336},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(0x00);
        if (k.first) {
            m.set_field(kId, {0x6C, 0x00});
        } else {
            controller(m, k.phase, k.seen, k.released, k.step);
            m.ram(0xCC4C, {k.room});
        }
        gbx::Result r = m.frame("func_09_6785");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(r.cycles, k.cycles);
    }
}

} // namespace
