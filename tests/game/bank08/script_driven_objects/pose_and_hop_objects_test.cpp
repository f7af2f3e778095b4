// Ids 0x28 (the pacer), 0x2A (the hoppers and the follower), 0x2B (script
// and pose per variant) and 0x2E (the thrower on animation cues).
#include "script_driven_objects.h"

#include <functional>
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace sdo;

// Animation numbers in the order they were started, read from argument a of the recorded func_25cb
// calls. The tests watch func_25cb before running the frame, through watch_frame or directly, so
// that the calls are there to read.
std::vector<int> animations(const Machine& m) {
    std::vector<int> out;
    for (const gbx::Call& c : m.calls_of("func_25cb")) out.push_back(c.a);
    return out;
}

// An appearance row of the scripted id: no set, tile offset 0x15,
// attributes 5, default animation 3 unless given, so that the graphics
// set-up shows.
void appearance(Machine& m, uint8_t id, uint8_t animation = 3) {
    put_marked_row(m, id, animation);
}

// Counterpart of appearance(): the row's attributes 5 must land in both 0x1B and 0x1C, and its
// tile offset 0x15 in 0x1D. It shows that the first frame ran the graphics set-up with the planted
// row.
void expect_appearance(const Machine& m) {
    EXPECT_EQ(m.field(Field(0x1B)), 5);
    EXPECT_EQ(m.field(Field(0x1C)), 5);
    EXPECT_EQ(m.field(Field(0x1D)), 0x15) << "the tile base";
}

// Five animations, each one entry of 5 frames.
const std::vector<std::vector<uint8_t>> kFive = {{0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}, {0x05, 0x00, 0x00},
                                                 {0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}};

// Must run before m.frame. The tests then count these calls, or require that there are none, to
// tell which steps a frame took and which it skipped.
void watch_frame(Machine& m) {
    for (const char* n : {"func_25cb", "func_250c", "func_25b8", "func_261d", "func_229b", "func_2686"}) m.watch(n);
}

// Runs the first frame of the ten 0x2B variants, where script and pose are chosen by sub_id, then
// one later frame of variant 0. The first frame sets up without stepping the script; the later one
// ticks the animation and steps the script.
TEST(PosePerVariant, FirstFrameAndLater) {
    // Indexed by sub_id: the address the record's script pointer must hold after the first frame.
    const uint16_t scripts[10] = {0x53EA, 0x5426, 0x54D2, 0x54DE, 0x550E, 0x5510, 0x5512, 0x55B1, 0x55C3, 0x55D5};
    for (uint8_t sub_id = 0; sub_id < 10; sub_id++) {
        SCOPED_TRACE("0x2B sub_id " + std::to_string(sub_id));
        Machine m;
        m.record(0x2B, sub_id);
        m.set_field(kAnimCounter, {0x05});
        appearance(m, 0x2B);
        m.animations(0x2B, kFive);
        watch_frame(m);
        m.frame("func_08_5e2f");
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.pointer(), scripts[sub_id]);
        expect_appearance(m);
        // The planted animations open with an entry of 5 frames, so a fresh start leaves 5. A tick
        // in the same frame would have left 4.
        EXPECT_EQ(m.field(kAnimCounter), 5) << "started, not ticked";
        EXPECT_EQ(m.field(kParam), 0);
        EXPECT_EQ(m.field(kLocal36), 0);
        EXPECT_EQ(m.field(kLocal30), 0xC4);
        EXPECT_EQ(m.field(kLocal33), 0x44);
        // The last start counts, since the graphics set-up may start the row's default animation,
        // 3, before the variant's own pose. Variants 0, 1 and 3 end on animation 0, the other
        // seven on 4.
        EXPECT_EQ(animations(m).back(), sub_id == 0 || sub_id == 1 || sub_id == 3 ? 0 : 4);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        EXPECT_TRUE(m.calls_of("func_25b8").empty());
        EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
        EXPECT_EQ(m.calls_of("func_229b").size(), 1u);
    }
    Machine m;
    m.record(0x2B, 0);
    m.set_field(kState, {1});
    // The pointer is stored low byte first, so these two bytes are 0x53EA, the address where the
    // script is planted below.
    m.set_field(kPointer, {0xEA, 0x53});
    m.set_field(kAnimCounter, {0x05});
    m.put_script(0x53EA, {0x00});
    watch_frame(m);
    m.frame("func_08_5e2f");
    EXPECT_FALSE(m.deleted()) << "an ended script leaves it standing";
    EXPECT_EQ(m.field(kAnimCounter), 4);
    EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "the script steps";
}

// Script, animation and walk set-up of the ten 0x28 variants. Variant 0 is the one that walks, so
// it alone is checked for speed, angle and the walk animation kept in kLocal3A.
TEST(Pacer, FirstFrame) {
    struct Case {
        uint8_t sub_id;
        uint16_t script;
        int animation;
    } cases[] = {{0, 0x537E, 4}, {1, 0x5393, 3}, {2, 0x5393, 3}, {3, 0x5393, 3}, {4, 0x5393, 3},
                 {5, 0x53A2, 2}, {6, 0x5393, 3}, {7, 0x5393, 3}, {8, 0x5393, 3}, {9, 0x5393, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE("0x28 sub_id " + std::to_string(k.sub_id));
        Machine m;
        m.record(0x28, k.sub_id);
        // The default animation is 1 here because none of the variants ends on it. With the usual
        // 3, a missing start for the variants that expect 3 would go unnoticed.
        appearance(m, 0x28, 1);
        m.animations(0x28, kFive);
        watch_frame(m);
        m.frame("func_08_5beb");
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.pointer(), k.script);
        expect_appearance(m);
        EXPECT_EQ(m.field(kAnimCounter), 5) << "started, not ticked";
        EXPECT_EQ(animations(m).back(), k.animation);
        EXPECT_EQ(m.calls_of("func_261d").size(), 1u);
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        if (k.sub_id == 0) {
            EXPECT_EQ(m.field(kSpeed), 0x28);
            // Angle 0x18 is left and goes with walk animation 4; angle 0x08 is right and goes with
            // 5. The pacer therefore sets off to the left, and the walking test below checks that
            // both values change together.
            EXPECT_EQ(m.field(kAngle), 0x18);
            EXPECT_EQ(m.field(kLocal3A), 4);
        }
    }
}

// The walk turns on the new x, after the move.
TEST(Pacer, WalksBetweenTheLimits) {
    struct Case {
        const char* what;
        uint8_t x, angle, walk;
        uint8_t x_after, angle_after, walk_after;
        bool turned;
    } cases[] = {
        {"inside, walking left", 0x30, 0x18, 4, 0x2F, 0x18, 4, false},
        {"to 0x28 walking left: stands inside", 0x29, 0x18, 4, 0x28, 0x18, 4, false},
        {"to 0x57 walking right: stands inside", 0x56, 0x08, 5, 0x57, 0x08, 5, false},
        {"to 0x58 walking left: turns", 0x59, 0x18, 4, 0x58, 0x08, 5, true},
        {"to 0x27: turns", 0x28, 0x18, 4, 0x27, 0x08, 5, true},
        {"to 0x58: turns", 0x57, 0x08, 5, 0x58, 0x18, 4, true},
        {"outside: turns every frame", 0x80, 0x18, 4, 0x7F, 0x08, 5, true},
    };
    // Positions 0x28 to 0x57 count as inside, both ends included. Walking left from 0x28 gives
    // 0x27, which is outside, so angle 0x18 becomes 0x08 and animation 4 becomes 5. The direction
    // of travel plays no part in the check: arriving at 0x58 from the right turns the pacer too,
    // although it was already heading inside.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x28, 0);
        m.set_field(kState, {1});
        // Eight consecutive bytes from the angle on: angle, y fraction, y, x fraction, x, z
        // fraction, z, speed. With the fraction at 0, speed 0x28 moves x by one pixel in a frame,
        // which is the step that the cases expect.
        m.set_field(kAngle, {k.angle, 0x00, 0x48, 0x00, k.x, 0x00, 0x00, 0x28});
        m.set_field(kLocal3A, {k.walk});
        m.set_field(kAnimCounter, {0x05});
        m.set_field(kPointer, {0x7E, 0x53});
        m.put_script(0x537E, {0xD7, 0x00, 0x00});
        watch_frame(m);
        m.frame("func_08_5beb");
        EXPECT_EQ(m.field(kX), k.x_after);
        EXPECT_EQ(m.field(kAngle), k.angle_after);
        EXPECT_EQ(m.field(kLocal3A), k.walk_after);
        // A turn starts the new walk animation exactly once; a frame without a turn starts
        // nothing.
        EXPECT_EQ(animations(m), k.turned ? std::vector<int>{k.walk_after} : std::vector<int>{});
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        // Compared just when no turn happened, because a turn starts another animation, and then
        // the counter no longer shows a plain tick from 5 to 4.
        if (!k.turned) { EXPECT_EQ(m.field(kAnimCounter), 4) << "the tick"; }
    }
    // Standing still (speed 0), the limits are read from x, not from the
    // registers the move would have left.
    for (auto [x, turned] : {std::pair<uint8_t, bool>{0x30, false}, {0x80, true}}) {
        SCOPED_TRACE(int(x));
        Machine m;
        m.record(0x28, 0);
        m.set_field(kState, {1});
        // The last byte, the speed, is 0, so x keeps its value. At 0x30 the pacer goes on facing
        // left; at 0x80 it still turns, to angle 0x08 and animation 5.
        m.set_field(kAngle, {0x18, 0x00, 0x48, 0x00, x, 0x00, 0x00, 0x00});
        m.set_field(kLocal3A, {4});
        m.set_field(kPointer, {0x7E, 0x53});
        m.put_script(0x537E, {0xD7, 0x00, 0x00});
        m.frame("func_08_5beb");
        EXPECT_EQ(m.field(kX), x);
        EXPECT_EQ(m.field(kAngle), turned ? 0x08 : 0x18);
        EXPECT_EQ(m.field(kLocal3A), turned ? 5 : 4);
    }
    for (uint8_t sub_id = 1; sub_id < 10; sub_id++) {
        Machine m;
        m.record(0x28, sub_id);
        m.set_field(kState, {1});
        // The same speed and angle that move variant 0 from 0x30 to 0x2F. The other variants must
        // leave x alone even so, while their script still steps once.
        m.set_field(kAngle, {0x18, 0x00, 0x48, 0x00, 0x30, 0x00, 0x00, 0x28});
        m.set_field(kPointer, {0x93, 0x53});
        m.put_script(0x5393, {0xD7, 0x00, 0x00});
        m.watch("func_250c");
        m.frame("func_08_5beb");
        EXPECT_EQ(m.field(kX), 0x30) << "variant " << int(sub_id) << " stands";
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    }
}

// Covers the first frame of the standing hoppers, of the variant that depends on two flags, and of
// the follower. Sub_id 0x0B stays when flag 0x22 is set and 0x23 is not; otherwise its record is
// deleted.
TEST(Hoppers, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t sub_id;
        std::vector<uint8_t> flags;
        uint16_t script;   // 0: deleted, 1: the follower
    } cases[] = {
        {"a standing variant", 3, {}, 0x53B8},
        {"0x0B between flags 0x22 and 0x23", 0x0B, {0x22}, 0x53D6},
        {"0x0B without 0x22", 0x0B, {}, 0},
        {"0x0B after 0x23", 0x0B, {0x22, 0x23}, 0},
        {"the follower", 0x0A, {}, 1},
    };
    // Seeds whose draws give each of the low two bits.
    for (uint16_t seed : {0x2010, 0x0001, 0x0002, 0x0003, 0x0004}) for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.what) + " seed " + std::to_string(seed));
        Machine m;
        m.record(0x2A, k.sub_id);
        for (uint8_t f : k.flags) m.flag(f);
        appearance(m, 0x2A);
        m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        // A second machine with the same generator state at 0xFF94 predicts the draws. Comparing
        // that state after the frame also checks the number of draws: one for a standing variant,
        // none for the follower or a deleted record.
        Machine expect;
        expect.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
        // The low bit of the draw picks the side, which becomes both the direction and the
        // animation started after the default one.
        uint8_t side = k.script > 1 ? expect.next_random() & 1 : 0;
        watch_frame(m);
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.hram(0xFF94), expect.hram(0xFF94)) << "one draw for a standing variant";
        if (!k.script) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        expect_appearance(m);
        // Low byte first this is 0xFF40, or -0xC0 in 1/256 pixel: a rise of 0.75 pixel per frame.
        // Standing variants and follower both get it.
        EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x40, 0xFF}));
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        EXPECT_TRUE(m.calls_of("func_2686").empty());
        if (k.script == 1) {
            // The follower begins hidden: its draw flags are 0x02, without the bit 7 that a
            // standing variant has in 0x82. This counter of 180 frames is what the hidden
            // sub_state counts down before the follower shows itself.
            EXPECT_EQ(m.field(kCounter), 180);
            EXPECT_EQ(m.field(kSpeed), 0x19);
            EXPECT_EQ(m.field(kDrawFlags), 0x02);
            continue;
        }
        EXPECT_EQ(m.pointer(), k.script);
        EXPECT_EQ(m.field(kDirection), side);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kAngle), 0);
        EXPECT_EQ(animations(m), (std::vector<int>{3, side})) << "the default, then the side";
        // The timer that the standing sub_state counts down; when it runs out, the hopper may turn
        // round.
        EXPECT_EQ(m.field(kLocal36), 30);
        EXPECT_EQ(m.field(kLocal32), k.sub_id);
        EXPECT_EQ(m.field(kLocal33), 0x32);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
    }
}

// Sub_state 0 stands and 1 hops; a nonzero kLocal37 is the request to hop. A request is seen
// before the timer is counted, so the timer stays at 9 on the frame the hop begins. When the
// request is gone, the hop ends at once, even in mid-air: z and its fraction go to 0 and the timer
// becomes 0x3C.
TEST(Hoppers, StandingAndHopping) {
    struct Case {
        const char* what;
        uint8_t sub_state, hop, timer, direction, z;
        uint16_t rng;
        uint8_t sub_state_after, timer_after, direction_after, z_after;
        std::vector<int> started;
        bool service;
    } cases[] = {
        {"asked to hop: animation direction + 2", 0, 1, 9, 0, 0, 0x1020, 1, 9, 0, 0, {2}, false},
        {"asked to hop by bit 7", 0, 0x80, 9, 1, 0, 0x1020, 1, 9, 1, 0, {3}, false},
        {"standing, timer running", 0, 0, 9, 1, 0, 0x1020, 0, 8, 1, 0, {}, true},
        {"timer out, no turn this time", 0, 0, 1, 1, 0, 0x0001, 0, 30, 1, 0, {}, true},
        {"hop stopped in mid-air", 1, 0, 9, 1, 0xF8, 0x1020, 0, 0x3C, 1, 0, {1}, false},
        {"hopping goes on", 1, 1, 9, 0, 0x00, 0x1020, 1, 9, 0, 0xFF, {}, false},
        {"hopping goes on by bit 7", 1, 0x80, 9, 0, 0x00, 0x1020, 1, 9, 0, 0xFF, {}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x2A, 3);
        m.set_field(kState, {1, k.sub_state});
        m.set_field(kDirection, {k.direction});
        // With z 0 the height is 0x0080, and adding the speed 0xFF40 gives 0xFFC0. That is why the
        // cases where the hop goes on expect z to be 0xFF after one frame.
        m.set_field(kZFraction, {0x80, k.z});
        m.set_field(kSpeed, {0x22});
        m.set_field(kSpeedZ, {0x40, 0xFF});
        // Timer and hop request lie next to each other and are written together. Requests of both
        // 1 and 0x80 are tried, so a check of a single bit would fail one of the cases.
        m.set_field(kLocal36, {k.timer, k.hop});
        m.set_field(kAnimCounter, {0x05});
        m.set_field(kPointer, {0xB8, 0x53});
        m.put_script(0x53B8, {0xD7, 0x00, 0x00});
        m.write(0xFF94, {uint8_t(k.rng), uint8_t(k.rng >> 8)});
        watch_frame(m);
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        EXPECT_EQ(m.field(kLocal36), k.timer_after);
        EXPECT_EQ(m.field(kDirection), k.direction_after);
        EXPECT_EQ(m.field(kZ), k.z_after);
        // The fraction was set to 0x80, so this shows that landing clears the whole height, not
        // just its pixel byte.
        if (k.sub_state == 1 && k.sub_state_after == 0) { EXPECT_EQ(m.field(kZFraction), 0); }
        EXPECT_EQ(m.field(kSpeed), 0x22);
        EXPECT_EQ(m.field(kLocal37), k.hop);
        EXPECT_EQ(animations(m), k.started);
        // func_2686 is called just on frames spent standing. Neither the frame that begins a hop
        // nor the one that ends it calls it, whereas the script steps in all the cases.
        EXPECT_EQ(m.calls_of("func_2686").size(), k.service ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
    }
}

// The turn: one chance in eight each time the 30-frame timer runs out.
TEST(Hoppers, TurnsOnARandomZero) {
    int turned = 0;
    for (uint16_t seed = 0; seed < 64; seed++) {
        Machine m;
        m.record(0x2A, 3);
        m.set_field(kState, {1, 0});
        const uint8_t facing = seed & 1;
        // The facing alternates with the seed, so turns from 0 to 1 and from 1 to 0 can both come
        // up.
        m.set_field(kDirection, {facing});
        // Timer 1 runs out on this very frame, and the 0 after it means that no hop is requested,
        // so the draw for the turn is reached.
        m.set_field(kLocal36, {1, 0});
        m.set_field(kPointer, {0xB8, 0x53});
        m.put_script(0x53B8, {0xD7, 0x00, 0x00});
        m.write(0xFF94, {uint8_t(seed * 37), uint8_t(seed)});
        Machine expect;
        expect.write(0xFF94, {uint8_t(seed * 37), uint8_t(seed)});
        bool turn = (expect.next_random() & 7) == 0;
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.field(kDirection), turn ? facing ^ 1 : facing) << seed;
        turned += turn;
    }
    // Without at least one turn among the 64 seeds, the loop would have checked nothing but
    // hoppers that stay as they are.
    EXPECT_GT(turned, 0);
}

// The follower's life by sub_state: 0 hidden, 1 approaching its creator, 2 pausing, 3 hopping on
// the spot, 4 leaving until it is off screen and deleted. The cases run one frame from a given
// sub_state and sit on both sides of the limits that lead to the next.
TEST(Hoppers, Follower) {
    struct Case {
        const char* what;
        uint8_t sub_state, counter, playback, y, z, creator_y;
        uint8_t sub_state_after, counter_after;
        bool deleted, moved;
    } cases[] = {
        {"hidden, input playing back: the count stands", 0, 1, 1, 0x40, 0, 0x80, 0, 1, false, false},
        {"hidden, the count runs out: visible", 0, 1, 0, 0x40, 0, 0x80, 1, 0, false, false},
        {"hidden, the count runs", 0, 5, 0, 0x40, 0, 0x80, 0, 4, false, false},
        {"approach, far", 1, 0, 0, 0x40, 0, 0x80, 1, 0, false, true},
        {"approach, creator above counts as far", 1, 0, 0, 0x40, 0, 0x30, 1, 0, false, true},
        {"approach, within 0x10: the pause", 1, 0, 0, 0x40, 0, 0x48, 2, 20, false, false},
        {"approach, 0x10 below counts as far", 1, 0, 0, 0x40, 0, 0x50, 1, 0, false, true},
        {"approach, 0x0F below: the pause", 1, 0, 0, 0x40, 0, 0x4F, 2, 20, false, false},
        {"approach in the air, within 0x10: the pause lands it", 1, 0, 0, 0x40, 0xF0, 0x48, 2, 20, false, false},
        {"pause ends", 2, 1, 0, 0x40, 0, 0x48, 3, 0, false, false},
        {"pause runs", 2, 5, 0, 0x40, 0, 0x48, 2, 4, false, false},
        {"on the spot, in the air", 3, 0, 0, 0x40, 0xA0, 0x80, 3, 0, false, false},
        {"on the spot, creator still near", 3, 0, 0, 0x40, 0, 0x50, 3, 0, false, false},
        {"on the spot, creator 0x17 below: still near", 3, 0, 0, 0x40, 0, 0x57, 3, 0, false, false},
        {"on the spot, creator 0x18 below: leave", 3, 0, 0, 0x40, 0, 0x58, 4, 0, false, false},
        {"leaving, on screen", 4, 0, 0, 0x40, 0, 0x58, 4, 0, false, true},
        {"leaving, off screen: gone", 4, 0, 0, 0xC0, 0, 0x58, 4, 0, true, true},
    };
    // The distance is creator y minus own y as an unsigned byte. On approach, 0x4F - 0x40 = 0x0F
    // is near and 0x10 is far; a creator above gives 0x30 - 0x40 = 0xF0, which is far as well.
    // Leaving begins from 0x18 on, and not while the follower is in the air: with z 0xA0 it stays
    // in sub_state 3 although the creator is 0x40 away.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(0x2A, 0x0A);
        m.set_field(kState, {1, k.sub_state, k.counter});
        m.set_field(kAngle, {0x00, 0x00, k.y, 0x00, 0x50, 0x00, k.z, 0x19});
        m.set_field(kSpeedZ, {0x00, 0x00});
        // Low byte first this is 0xD540, the creator's record. Its y is therefore at 0xD54B and
        // its x at 0xD54D, where the test writes them below.
        m.set_field(kRelated, {0x40, 0xD5});
        m.set_field(kDrawFlags, {0x02});
        m.set_field(kAnimCounter, {0x05});
        m.set_field(kLocal38, {uint8_t(k.sub_state == 2 ? 1 : 0)});
        m.ram(0xD54B, {k.creator_y, 0x00, 0x50});
        m.ram(0xCBC3, {k.playback});
        m.ram(0xCC00, {0x08, 0x01}); // an aiming frame
        m.ram(0xCBFF, {0x01});       // beside it, not one
        m.write(0xFF98, {0x00, 0x00}); // camera
        m.watch("func_1fdb");
        m.watch("func_2686");
        m.watch("func_25cb");
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.calls_of("func_2686").size(), k.sub_state ? 1u : 0u);
        EXPECT_EQ(m.deleted(), k.deleted);
        // func_1fdb runs on frames that move the follower: an approach that goes on, and leaving,
        // including the frame on which it is deleted. The frame that begins the pause does not
        // move it.
        EXPECT_EQ(m.calls_of("func_1fdb").size(), k.moved ? 1u : 0u);
        if (k.deleted) continue;
        EXPECT_EQ(m.field(kSubState), k.sub_state_after);
        // The counter is left out while the approach goes on. It matters again when the pause
        // begins, where it must be 20.
        if (k.sub_state != 1 || k.sub_state_after == 2) { EXPECT_EQ(m.field(kCounter), k.counter_after); }
        if (k.sub_state == 0 && k.sub_state_after == 1) {
            EXPECT_EQ(m.field(kDrawFlags), 0x82);
            EXPECT_EQ(m.field(kAngle), 0x10) << "aimed at the creator below";
        }
        // Leaving takes two vertical steps in one frame. The first lands at z 0 and relaunches
        // with 0xFF40; the second adds the gravity of 0x10, which gives 0xFF50.
        if (k.sub_state == 4) { EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x50, 0xFF})) << "landed, launched, the second step"; }
        if (k.sub_state == 3 && k.sub_state_after == 3 && !k.z) {
            // 0xFEC0 is -0x140, a rise of 1.25 pixels per frame against the 0.75 of the usual
            // 0xFF40. The usual speed returns when the landing leads to sub_state 4.
            EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0xC0, 0xFE})) << "landed, a higher hop";
        }
        // Aimed down at a creator below: angle 0x10, facing 0 as before.
        if ((k.sub_state == 1 || k.sub_state == 4) && k.creator_y > k.y) {
            // The angle was set to 0, so 0x10 proves that the aim ran on this frame. It ran even
            // in the cases where the approach turns into the pause.
            EXPECT_EQ(m.field(kAngle), 0x10);
            EXPECT_TRUE(m.calls_of("func_25cb").empty()) << "the same facing starts nothing";
        }
        if (k.sub_state == 1 && k.creator_y < k.y) {
            EXPECT_EQ(m.field(kLocal38), 1) << "aimed up: the right half";
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, 1);
        }
        if (k.sub_state == 1) {
            // This holds for the pause case that starts at z 0xF0 too: the follower is put on the
            // ground with the launch speed ready, instead of falling the rest of the way.
            EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x40, 0xFF})) << "the hop step landed";
            EXPECT_EQ(m.field(kZ), 0);
        }
        if (k.sub_state == 2 && k.sub_state_after == 3) {
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, 3) << "local_38 + 2";
        }
        if (k.sub_state == 3 && k.z) { EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x10, 0x00})) << "gravity 0x10"; }
        if (k.sub_state_after == 4 && k.sub_state == 3) {
            EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x40, 0xFF}));
        }
    }
    // Odd angles on either side of 0x10: the facing is the half, never the angle's low bit.
    for (auto [creator_x, angle, facing] : {std::tuple<uint8_t, uint8_t, uint8_t>{0x58, 0x01, 1}, {0x48, 0x1F, 0}}) {
        SCOPED_TRACE(int(creator_x));
        Machine m;
        m.record(0x2A, 0x0A);
        m.set_field(kState, {1, 1, 0});
        m.set_field(kAngle, {0x00, 0x00, 0x40, 0x00, 0x50, 0x00, 0x00, 0x19});
        m.set_field(kRelated, {0x40, 0xD5});
        // Starts on the opposite facing, so the expected value can come just from a change made on
        // this frame.
        m.set_field(kLocal38, {uint8_t(facing ^ 1)});
        m.ram(0xD54B, {0x30, 0x00, creator_x});
        m.ram(0xCC00, {0x08, 0x01});
        m.write(0xFF98, {0x00, 0x00});
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kLocal38), facing);
    }
}

// The approach and the leave aim only on frames whose tick is a multiple
// of 8; the aim's facing turns at angle 0x10.
TEST(Hoppers, FollowerAims) {
    struct Case {
        uint8_t sub_state, tick, creator_x;
        uint8_t angle, facing;
    } cases[] = {
        {1, 0x09, 0x50, 0x00, 0}, {1, 0x01, 0x50, 0x00, 0}, {4, 0x09, 0x50, 0x00, 0}, {4, 0x0E, 0x50, 0x00, 0},
        {1, 0x10, 0x58, 0x0F, 1}, {4, 0x00, 0x58, 0x0F, 1}, {1, 0x08, 0x48, 0x11, 0},
    };
    // The creator is 0x10 below, which still counts as far, so the approach goes on. On ticks
    // 0x01, 0x09 and 0x0E the angle stays 0 instead of becoming 0x10. On aiming ticks a creator to
    // the right gives 0x0F and facing 1, one to the left 0x11 and facing 0.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.sub_state) + " tick " + std::to_string(k.tick));
        Machine m;
        m.record(0x2A, 0x0A);
        m.set_field(kState, {1, k.sub_state, 0});
        m.set_field(kAngle, {0x00, 0x00, 0x40, 0x00, 0x50, 0x00, 0x00, 0x19});
        m.set_field(kRelated, {0x40, 0xD5});
        m.ram(0xD54B, {0x50, 0x00, k.creator_x});
        m.ram(0xCC00, {k.tick});
        m.write(0xFF98, {0x00, 0x00});
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kLocal38), k.facing);
    }
}

// Input playback holds the hidden follower whatever the loop left in the
// registers.
TEST(Hoppers, FollowerHiddenDuringPlayback) {
    for (uint8_t b : {0x5A, 0x00, 0xFE}) {
        Machine m;
        m.record(0x2A, 0x0A);
        // The counter is at 1, so a single frame that counted would bring the follower into view.
        // A hold that fails therefore shows up at once in both fields.
        m.set_field(kState, {1, 0, 1});
        m.ram(0xCBC3, {0x01});
        // The routine is called directly with chosen registers, because the point is that their
        // contents, the varied one above all, do not decide whether the count stands.
        m.regs(0x5A, b, 0x5C, kPage, 0x41, 0x5D, 0x5E);
        gbx::Result r = m.call(m.address("func_08_5c9b"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.field(kSubState), 0) << int(b);
        EXPECT_EQ(m.field(kCounter), 1) << int(b);
    }
}

// A machine already holding a 0x2E record with two animations. It watches func_3ac6 from the
// start, so a test can show that a deleted thrower never got that far.
struct Thrower : Machine {
    explicit Thrower(uint8_t sub_id) {
        record(0x2E, sub_id);
        animations(0x2E, {{0x05, 0x00, 0x00}, {0x05, 0x00, 0x00}});
        // From the second byte on, these are the words 0x55F5 and 0x55EA, low byte first: the
        // scripts that the first-frame cases expect for sub_ids 3 and 4. The leading 0x55 is the
        // high byte of the word before them.
        put_rom(0x08, 0x5F83, {0x55, 0xF5, 0x55, 0xEA, 0x55}); // the table's last words, as test data
        watch("func_3ac6");
    }
};

// The flags set the tier, and a thrower stays when the tier equals its sub_id: no flags give tier
// 0, 0x1F gives 3 and 0x28 gives 4. One that stays also makes a companion if a record is free. Its
// direction is 1 except in room 0x6D, where it remains 0.
TEST(Thrower, FirstFrame) {
    struct Case {
        const char* what;
        uint8_t sub_id, room;
        std::vector<uint8_t> flags;
        bool kept;
        uint16_t script;
        uint8_t direction;
    } cases[] = {
        {"tier 0, sub_id 0", 0, 0x10, {}, true, 0x55E7, 1},
        {"tier 4, sub_id 4", 4, 0x10, {0x28}, true, 0x55EA, 1},
        {"tier 3, sub_id 3, room 0x6D keeps its side", 3, 0x6D, {0x1F}, true, 0x55F5, 0},
        {"tier 0, sub_id 1: gone before its companion", 1, 0x10, {}, false, 0, 0},
        {"tier 0, every scripted record taken: no companion", 0, 0x10, {}, true, 0x55E7, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Thrower m(k.sub_id);
        for (uint8_t f : k.flags) m.flag(f);
        // The label itself selects this set-up, so rewording the case must keep the word "taken".
        const bool full = std::string(k.what).find("taken") != std::string::npos;
        if (full)
            for (int page = 0xD2; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0x40), {0x01});
        m.ram(0xCC4C, {k.room});
        // From y on: y, x fraction, x, z fraction, z. The companion's expected place follows from
        // these: y 0x48 + 2 = 0x4A, x 0x58 + 10 = 0x62 or 0x58 - 8 = 0x50, and z 4 unchanged.
        m.set_field(kY, {0x48, 0x00, 0x58, 0x00, 0x04});
        m.set_field(kAnimCounter, {0x09});
        appearance(m, 0x2E, 0);
        m.watch("func_25cb");
        m.frame("func_08_5e9a");
        if (!k.kept) {
            EXPECT_TRUE(m.deleted());
            EXPECT_TRUE(m.calls_of("func_3ac6").empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.pointer(), k.script);
        EXPECT_EQ(m.field(kDirection), k.direction);
        expect_appearance(m);
        EXPECT_EQ(animations(m), (k.direction ? std::vector<int>{0, 1} : std::vector<int>{0}));
        // The counter was set to 9 beforehand. A new start loads 5 and one tick leaves 4; a tick
        // without a start would have left 8.
        EXPECT_EQ(m.field(kAnimCounter), 4) << "started and ticked once";
        if (full) {
            // The scripted records end at page 0xDF, so a search that ran on past the last one
            // would write at 0xE040.
            EXPECT_EQ(m.bytes(0xE040, 2), (std::vector<uint8_t>{0x00, 0x00})) << "nothing written past the records";
            continue;
        }
        // The first free scripted record becomes the companion: in use, id 0x8E, sub_id 0. The
        // page of its maker is stored at 0xD257.
        EXPECT_EQ(m.wram(1, 0xD240, 3), (std::vector<uint8_t>{0x01, 0x8E, 0x00}));
        EXPECT_EQ(m.byte(0xD257), kPage);
        EXPECT_EQ(m.byte(0xD256), 0x00) << "its low byte is not written";
        // Placed by the maker's side: angle, y + 2, x - 8 or + 10, the maker's z.
        EXPECT_EQ(m.byte(0xD249), k.direction ? 0x06 : 0x1C);
        EXPECT_EQ(m.byte(0xD24B), 0x4A);
        EXPECT_EQ(m.byte(0xD24D), k.direction ? 0x62 : 0x50);
        EXPECT_EQ(m.byte(0xD24F), 0x04);
    }
}

// The throws, with the draws predicted from the generator: the restart
// draws param twice, then the count.
TEST(Thrower, ThrowsOnCues) {
    struct Case {
        const char* what;
        uint8_t param, cue;
        bool full;
    } cases[] = {
        {"mode 0 mid-cycle", 0, 0x00, false}, {"mode 0 at the cycle's end: a new param", 0, 0xFF, false},
        {"mode 1 without a cue", 1, 0x00, false}, {"mode 1 on cue 0xFF", 1, 0xFF, false},
        {"mode 1 on cue 1", 1, 0x01, false}, {"mode 1 on cue 0x80", 1, 0x80, false},
        {"mode 2 on cue 1: nothing", 2, 0x01, false}, {"mode 3 on cue 2", 3, 0x02, false},
        {"mode 2 on cue 2, the secondary records full", 2, 0x02, true},
    };
    std::vector<uint16_t> seeds = {0x1234, 0x0F0F, 0xBEEF, 0x0001, 0x2222, 0x7A31, 0x0100, 0x8001, 0x4C4C};
    for (uint16_t s = 0; s < 24; s++) seeds.push_back(uint16_t(s * 0x0531 + 7));
    for (uint16_t seed : seeds) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(k.what) + " seed " + std::to_string(seed));
            // Param is the throw mode. Mode 0 throws nothing and draws a new mode at cue 0xFF;
            // mode 1 throws on any nonzero cue; modes 2 and 3 throw on cue 2 alone.
            Thrower m(0);
            // A script may set any facing; only its low bit picks the side.
            const uint8_t facing = uint8_t(seed % 3);
            m.set_field(kState, {1});
            m.set_field(kParam, {k.param});
            m.set_field(kDirection, {facing});
            m.set_field(kLocal36, {0x07});
            m.set_field(kPointer, {0xE7, 0x55});
            m.put_script(0x55E7, {0xD7, 0x00, 0x00});
            // The tick at this frame loads an entry with the cue.
            m.set_field(kAnimCounter, {0x02, 0x00});
            // Counter 1 reaches zero on this frame's tick, so the entry planted at 14:7F00 is
            // loaded. Its first byte reloads the counter with 5 and its third is the cue.
            m.set_field(kAnimCounter, {0x01});
            m.put_rom(0x14, 0x7F00, {0x05, 0x00, k.cue});
            m.set_field(Field(0x22), {0x00, 0x7F});
            if (k.full)
                for (int page = 0xD0; page <= 0xDF; page++) m.ram(uint16_t(page << 8 | 0xC0), {0x01});
            m.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
            Machine expect;
            expect.write(0xFF94, {uint8_t(seed), uint8_t(seed >> 8)});
            int param = k.param;
            std::vector<uint8_t> sub_ids;
            bool fires = (k.param == 1 && k.cue) || (k.param >= 2 && k.cue == 2);
            if (k.param == 0 && k.cue == 0xFF) param = expect.next_random() & 3;
            if (fires) {
                // The first of the restart's two draws for param is overwritten by the second. It
                // still has to be made here, or the later draws and the final generator state
                // would no longer match.
                expect.next_random();
                param = expect.next_random() & 3;
                if (k.param == 1) {
                    int n = expect.next_random() & 3;
                    // Mode 1 throws one to three objects of sub_id 0: a draw of 0 counts as 1,
                    // while 1, 2 and 3 stand for themselves.
                    sub_ids.assign(n ? n : 1, 0);
                } else {
                    sub_ids.push_back(1);
                    int r = expect.next_random() & 3;
                    // Modes 2 and 3 throw one object of sub_id 1 first, then r - 1 of sub_id 0.
                    // Draws of 0 and 1 add none, 2 adds one and 3 adds two.
                    for (int i = 0; i < r - 1; i++) sub_ids.push_back(0);
                }
            }
            m.watch("func_25cb");
            m.watch("func_250c");
            m.frame("func_08_5e9a");
            EXPECT_EQ(m.field(kParam), param);
            EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "the script steps";
            EXPECT_EQ(m.field(kAnimCounter), 5) << "ticked once, onto the entry with the cue";
            const bool drawn = fires || (k.param == 0 && k.cue == 0xFF);
            // The initial 0x07 survives unless the frame drew a new param, which leaves 1 here.
            EXPECT_EQ(m.field(kLocal36), drawn ? 1 : 0x07);
            if (fires) {
                ASSERT_FALSE(m.calls_of("func_25cb").empty());
                EXPECT_EQ(m.calls_of("func_25cb")[0].a, facing & 1) << "the restart starts animation direction AND 1";
            }
            // Compared in the full case too: the draws are made even when there is no free record
            // for the objects.
            EXPECT_EQ(m.hram(0xFF94), expect.hram(0xFF94)) << "the draws";
            std::vector<uint8_t> made;
            for (int page = 0xD0; page <= 0xDF && !k.full; page++)
                if (m.byte(uint16_t(page << 8 | 0xC1)) == 0x32) {
                    made.push_back(m.byte(uint16_t(page << 8 | 0xC2)));
                    EXPECT_EQ(m.byte(uint16_t(page << 8 | 0xC9)), facing & 1 ? 0x06 : 0x1C);
                }
            if (!k.full) { EXPECT_EQ(made, sub_ids); }
            if (k.full) { EXPECT_EQ(m.bytes(0xE0C0, 3), (std::vector<uint8_t>(3, 0))) << "nothing written past the records"; }
        }
    }
}

} // namespace

namespace {

using namespace sdo;

// A hop stopped on a frame whose tick loads a new entry writes its four
// bytes through the page the tick left in H (the cartridge area behind the
// frame table at 14:7000), and the record stays in the air.
TEST(Hoppers, StopOnAFrameWithANewEntry) {
    // The same stop as the mid-air case of StandingAndHopping, except for the animation counter.
    // There it is 5 and the tick loads nothing, so the stop takes effect in the record; here it is
    // 1 and an entry is loaded from 14:7E00.
    Machine m;
    m.record(0x2A, 3);
    m.animations(0x2A, {{0x05, 0x00, 0x00}});
    m.set_field(kState, {1, 1});
    m.set_field(kDirection, {1});
    m.set_field(kZFraction, {0x80, 0xF8});
    m.set_field(kLocal36, {0x09, 0x00});
    m.set_field(kAnimCounter, {0x01});
    m.set_field(kPointer, {0xB8, 0x53});
    m.put_script(0x53B8, {0xD7, 0x00, 0x00});
    m.set_field(Field(0x22), {0x00, 0x7E});
    m.put_rom(0x14, 0x7E00, {0x05, 0x00, 0x00});
    m.watch("func_25cb");
    m.frame("func_08_5c9b");
    // The record shows no trace of the stop: still hopping, timer 9 instead of 0x3C, z still 0xF8.
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal36), 0x09);
    EXPECT_EQ(m.field(kZ), 0xF8);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    // 0x48 is the direction's offset within the page. The number of the animation to start is thus
    // read from 0x7048 instead of from the record, whose direction is 1.
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, m.read(0x7048)) << "the byte of bank 0x08 at that page, offset 0x48";
}

// Variants, states, sub_states and throw modes past their tables run
// nothing; the sub_state and mode dispatches come after the frame's script.
TEST(PoseObjects, PastTheTablesRunsNothing) {
    struct Case {
        const char* what;
        uint8_t id, sub_id, state, sub_state, param;
        const char* entry;
    } cases[] = {
        {"0x28 variant 10 first frame", 0x28, 10, 0, 0, 0, "func_08_5beb"},
        {"0x28 variant 0xFF later", 0x28, 0xFF, 1, 0, 0, "func_08_5beb"},
        {"0x28 state 2", 0x28, 0, 2, 0, 0, "func_08_5beb"},
        {"0x28 state 0xFF", 0x28, 9, 0xFF, 0, 0, "func_08_5beb"},
        {"0x2B variant 10 first frame", 0x2B, 10, 0, 0, 0, "func_08_5e2f"},
        {"0x2B variant 0x80 later", 0x2B, 0x80, 1, 0, 0, "func_08_5e2f"},
        {"0x2B state 2", 0x2B, 9, 2, 0, 0, "func_08_5e2f"},
        {"0x2A follower sub_state 5", 0x2A, 0x0A, 1, 5, 0, "func_08_5c9b"},
        {"0x2A follower sub_state 0xFF", 0x2A, 0x0A, 1, 0xFF, 0, "func_08_5c9b"},
    };
    std::vector<uint32_t> times;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.record(k.id, k.sub_id);
        // Param, state and sub_state are neighbours and are written together. The copy taken next
        // covers the whole 0x40-byte record, so a change to any of its bytes during the frame
        // fails the case.
        m.set_field(kParam, {k.param, k.state, k.sub_state});
        std::vector<uint8_t> before = m.wram(1, kRecord, 0x40);
        times.push_back(m.frame(k.entry).cycles);
        EXPECT_EQ(m.wram(1, kRecord, 0x40), before);
    }
    // The times are looked up by position in the case list: 0 and 2 are the first 0x28 variant
    // case and the 0x28 state 2 case, 7 and 8 the two follower cases. Adding or moving cases means
    // adjusting these indices.
    EXPECT_EQ(times[2] - times[0], 52u) << "a state past the two is tested after the variant";
    EXPECT_EQ(times[7], times[8]) << "sub_state 5 goes 0xFF's way";
    for (uint8_t sub_state : {2, 3, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "0x2A standing sub_state " << int(sub_state));
        Machine m;
        m.record(0x2A, 3);
        m.set_field(kState, {1, sub_state});
        // Timer 9 with a hop request of 1 would start a hop in sub_state 0. Here the script steps
        // once and then nothing reacts: the timer, the sub_state and the animation stay as they
        // were.
        m.set_field(kLocal36, {9, 1});
        m.set_field(kPointer, {0xB8, 0x53});
        m.put_script(0x53B8, {0xD7, 0x00, 0x00});
        watch_frame(m);
        m.frame("func_08_5c9b");
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.field(kSubState), sub_state);
        EXPECT_EQ(m.field(kLocal36), 9);
        EXPECT_TRUE(animations(m).empty());
        EXPECT_TRUE(m.calls_of("func_2686").empty());
    }
    for (uint8_t param : {4, 5, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "0x2E mode " << int(param));
        Machine m;
        m.record(0x2E, 0);
        // State 1 with a mode past 3. The script step still happens, because it comes before the
        // choice by mode; after it neither func_25b8 nor func_229b is called and param keeps its
        // value.
        m.set_field(kParam, {param, 1});
        m.set_field(kPointer, {0xE7, 0x55});
        m.put_script(0x55E7, {0xD7, 0x00, 0x00});
        watch_frame(m);
        m.frame("func_08_5e9a");
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u);
        EXPECT_EQ(m.field(kParam), param);
        EXPECT_TRUE(m.calls_of("func_25b8").empty());
        EXPECT_TRUE(m.calls_of("func_229b").empty());
    }
}

} // namespace
