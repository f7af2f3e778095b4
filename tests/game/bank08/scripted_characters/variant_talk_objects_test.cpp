// The variant talk figures of id 0x35: the start and the frame routine of
// each param, the contact kinds, the emitters, the walks and path steps and
// the hop; and the checks of id 0x3B that its handler's listing had no case
// for.
#include "scripted_characters.h"

#include <string>

namespace {

using namespace sch;

constexpr uint8_t kFigure = 0x35;

const uint16_t kScripts[29] = {0x587A, 0x587B, 0x5882, 0x5889, 0x5890, 0x589B, 0x58A6, 0x58B1, 0x58E5, 0x5919,
                               0x594D, 0x5958, 0x5963, 0x596E, 0x5979, 0x5A36, 0x5A9A, 0x5AC0, 0x5AE5, 0x5B27,
                               0x5B75, 0x5B8D, 0x587A, 0x587A, 0x587A, 0x587A, 0x587A, 0x587A, 0x587A};

// The address of path n's first point and its last index.
struct Path {
    uint16_t points;
    uint8_t last;
};
const Path kPaths[5] = {{0x663F, 7}, {0x664F, 3}, {0x6657, 11}, {0x666F, 1}, {0x6673, 3}};

void watch_contact(Machine& m) {
    m.watch("func_25cb");
    m.watch("func_25b8");
    m.watch("func_250c");
    m.watch("func_261d");
    m.watch("func_22c9");
    m.watch("func_229b");
}

// A figure of a param in its running state, far from the character, its
// script a long wait.
void running(Machine& m, uint8_t param, uint8_t path = 0) {
    m.record(kFigure, 0x02);
    m.set_field(kParam, {param, 0x01});
    m.set_field(kY, {0x40, 0x00, 0x40});
    m.set_field(kLocal37, {0x05});
    uint16_t pointer = 0x7000;
    m.set_field(kPointer, {uint8_t(pointer), uint8_t(pointer >> 8)});
    m.script(pointer, {0xD7, 0x40, 0x00});
    m.set_field(kLocal3C, {0x00, kPaths[path].last, uint8_t(kPaths[path].points >> 8), uint8_t(kPaths[path].points)});
    m.character(0xA0, 0xA0);
}

TEST(VariantTalkObjects, StartsByParam) {
    enum { kSolid, kPush, kNone };
    struct Case {
        uint8_t param;
        int contact;
        int offset;          // local_3a and the animation offset; -1 local_3a untouched
        uint8_t speed, angle;
        int path;            // -1: none chosen
    } cases[] = {
        {0x00, kSolid, -1, 0, 0, -1},      {0x01, kPush, 0, 0x3C, 0x18, -1}, {0x02, kPush, 0, 0x50, 0, 0},
        {0x03, kNone, 0, 0, 0, -1},        {0x04, kPush, 0, 0x3C, 0x18, -1}, {0x05, kPush, 0, 0x50, 0, 0},
        {0x06, kNone, 0, 0, 0, -1},        {0x07, kPush, 0, 0x3C, 0x18, 2},  {0x08, kPush, 0, 0x50, 0, 1},
        {0x09, kNone, 0, 0, 0, -1},        {0x0A, kSolid, 0, 0, 0, -1},      {0x0B, kPush, 0, 0x14, 0, 3},
        {0x0C, kSolid, 3, 0, 0, -1},       {0x0D, kSolid, 0, 0, 0, -1},      {0x0E, kSolid, 0, 0, 0, -1},
        {0x0F, kPush, 0, 0x14, 0, 4},      {0x10, kSolid, 3, 0, 0, -1},      {0x11, kSolid, 0, 0, 0, -1},
        {0x12, kSolid, 0, 0, 0, -1},       {0x13, kPush, 0, 0x14, 0, 3},     {0x14, kSolid, 3, 0, 0, -1},
        {0x15, kSolid, 0, 0, 0, -1},       {0x16, kPush, 0, 0x28, 0x18, -1}, {0x17, kSolid, -1, 0, 0, -1},
        {0x18, kNone, 0, 0, 0, -1},        {0x19, kSolid, 0, 0, 0, -1},      {0x1A, kSolid, -1, 0, 0, -1},
        {0x1B, kSolid, -1, 0, 0, -1},      {0x1C, kSolid, 0, 0, 0, -1},
    };
    const uint8_t looks[8] = {0x00, 0x02, 0x05, 0x08, 0x0B, 0x11, 0x15, 0x17};
    for (const Case& k : cases) {
      for (uint8_t sub_id : {uint8_t(k.param & 7), uint8_t((k.param + 3) & 7)}) {
        SCOPED_TRACE(testing::Message() << "param " << int(k.param) << ", sub_id " << int(sub_id));
        Machine m;
        watch_contact(m);
        // Id 0x35's appearance: tile base 0x2A.
        m.put_rom(0x3F, uint16_t(0x6424 + 3 * kFigure), {0x00, 0x2A, 0x00});
        m.record(kFigure, sub_id);
        m.set_field(kParam, {k.param});
        m.set_field(kY, {0x40, 0x00, 0x40});
        m.set_field(kLocal3A, {0x77});
        m.character(0x44, 0x44);
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kTileBase), 0x2A) << "its graphics set up";
        EXPECT_EQ(m.field(kLocal37), looks[sub_id]);
        EXPECT_EQ(m.word_field(kPointer), kScripts[k.param]) << "the script waits for the next frame";
        EXPECT_TRUE(m.calls_of("func_250c").empty());
        EXPECT_TRUE(m.calls_of("func_25b8").empty()) << "no animation tick in the creation frame";
        EXPECT_EQ(m.field(kLocal39), k.contact == kPush ? 1 : k.contact == kNone ? 2 : 0);
        EXPECT_EQ(m.field(kLocal3A), k.offset < 0 ? 0x77 : k.offset);
        auto started = m.calls_of("func_25cb");
        ASSERT_FALSE(started.empty());
        EXPECT_EQ(started.back().a, looks[sub_id] + (k.offset < 0 ? 0 : k.offset));
        EXPECT_EQ(m.field(kSpeed), k.speed);
        EXPECT_EQ(m.field(kAngle), k.angle);
        if (k.path >= 0) {
            EXPECT_EQ(m.field(kLocal3E) << 8 | m.field(kLocal3F), kPaths[k.path].points);
            EXPECT_EQ(m.field(kLocal3D), kPaths[k.path].last);
        } else {
            EXPECT_EQ(m.field(kLocal3D) | m.field(kLocal3E) | m.field(kLocal3F), 0);
        }
        EXPECT_EQ(m.field(kLocal3C), 0);
        // The character overlaps it: the contact kind shows at once.
        EXPECT_EQ(m.calls_of("func_261d").size(), k.contact == kSolid ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_22c9").size(), k.contact == kPush ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_229b").size(), 1u);
      }
    }
}

// The routine of each param's frames, with the script idle and with it
// counting a pause down; the animation tick and the contact every frame.
TEST(VariantTalkObjects, FrameRoutineByParam) {
    enum Kind { kNothing, kScript, kZigzag, kApproach, kPatrol, kHop, kShuttle, kEmitA, kEmitB };
    const Kind kinds[29] = {kNothing, kZigzag,  kApproach, kHop,    kZigzag, kApproach, kHop,     kPatrol,
                            kApproach, kHop,    kEmitA,    kPatrol, kScript, kEmitB,    kEmitA,   kPatrol,
                            kScript,  kEmitB,   kEmitA,    kPatrol, kScript, kEmitB,    kShuttle, kNothing,
                            kNothing, kEmitA,   kNothing,  kNothing, kEmitB};
    const char* routine[] = {"", "", "func_08_654b", "func_08_6593", "func_08_65b3", "func_08_667b", "func_08_657f",
                             "func_2745", "func_2745"};
    for (uint8_t param = 0; param < 29; param++) {
        for (uint8_t pause : {0, 5, 0x10}) {
            SCOPED_TRACE(testing::Message() << "param " << int(param) << ", counter " << int(pause));
            const Kind kind = kinds[param];
            Machine m;
            watch_contact(m);
            for (const char* r : {"func_08_654b", "func_08_6593", "func_08_65b3", "func_08_667b", "func_08_657f",
                                  "func_2745"})
                m.watch(r);
            running(m, param);
            m.set_field(kCounter, {pause});
            m.ram(kFrameTick, {0x40});
            m.frame();
            const bool walks_idle = kind == kZigzag || kind == kApproach || kind == kPatrol;
            const bool moves = kind != kNothing && kind != kScript && !(walks_idle && pause);
            for (const char* r : {"func_08_654b", "func_08_6593", "func_08_65b3", "func_08_667b", "func_08_657f",
                                  "func_2745"})
                EXPECT_EQ(m.calls_of(r).size(), moves && routine[kind] == std::string(r) ? 1u : 0u) << r;
            // The take-off frame of the hop already counts as in the air.
            const bool script = kind != kNothing && kind != kShuttle && kind != kHop;
            EXPECT_EQ(m.calls_of("func_250c").size(), script ? 1u : 0u);
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
            EXPECT_EQ(m.calls_of("func_229b").size(), 1u);
            if (pause) { EXPECT_EQ(m.field(kCounter), script ? pause - 1 : pause); }
        }
    }
}

// A hopping figure answers its script only on the ground.
TEST(VariantTalkObjects, HopperRunsItsScriptStanding) {
    struct Case {
        uint8_t sub_state, rest, in_air;
        bool script;
    } cases[] = {{2, 5, 0, true}, {2, 1, 0, false}, {1, 0, 1, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_state) << "/" << int(k.rest));
        Machine m;
        m.watch("func_250c");
        running(m, 0x09);
        m.set_field(kSubState, {k.sub_state});
        m.set_field(kLocal3C, {k.rest, k.in_air});
        m.set_field(kZ, {0xF0});
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), k.script ? 1u : 0u);
    }
}

// Hop, landing, rest and hop back, counted frame by frame from the first.
TEST(VariantTalkObjects, HopTimes) {
    Machine m;
    running(m, 0x03);
    m.set_field(kSubState, {0});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal3D), 1);
    EXPECT_EQ(m.field(kX), 0x40) << "no move while taking off";
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
    int air = 0, top = 0;
    while (m.field(kSubState) == 1 && air < 60) {
        m.frame();
        air++;
        top = std::max(top, -int(int8_t(m.field(kZ))));
    }
    EXPECT_EQ(air, 33) << "the landing comes in the 33rd frame";
    EXPECT_EQ(top, 0x100 - 0xD5) << "42.5 pixels up at the top";
    EXPECT_EQ(m.field(kX), 0x40 - 32);
    EXPECT_EQ(m.field(kAngle), 0x08);
    int rest = 0;
    while (m.field(kSubState) == 2 && rest < 200) {
        m.frame();
        rest++;
    }
    EXPECT_EQ(rest, 120);
    EXPECT_EQ(m.field(kLocal3D), 1);
}

// Every 32nd global frame: id 0xA0, sub_id 1, its side in param.
TEST(VariantTalkObjects, Emitters) {
    struct Case {
        uint8_t param, anim_param, direction, tick;
        bool full;
        int made;       // -1: nothing made
        int8_t dy, dx;
    } cases[] = {
        {0x0A, 0x01, 0, 0x20, false, 1, -12, 8},  {0x0A, 0x02, 1, 0xE0, false, 0, -12, -4},
        {0x19, 0x03, 0, 0x00, false, 1, -12, 8},  {0x0A, 0x01, 0, 0x21, false, -1, 0, 0},
        {0x0E, 0x01, 0, 0x3F, false, -1, 0, 0},   {0x0A, 0x01, 0, 0x20, true, -1, 0, 0},
        {0x0D, 0x01, 0, 0x40, false, 0, -4, -4},  {0x0D, 0x00, 1, 0x40, false, 1, -4, 0},
        {0x1C, 0x00, 3, 0x60, false, 3, -4, 0},   {0x11, 0x00, 1, 0x50, false, -1, 0, 0},
        {0x15, 0x00, 1, 0x00, true, -1, 0, 0},    {0x0D, 0x01, 0, 0x41, false, -1, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "param " << int(k.param) << ", tick " << int(k.tick));
        Machine m;
        m.watch("func_250c");
        running(m, k.param);
        m.set_field(kCounter, {3});
        m.set_field(kDirection, {k.direction});
        m.set_field(kAnimCounter, {0x10, k.anim_param});
        if (k.full) m.fill_records();
        m.ram(kFrameTick, {k.tick});
        m.frame();
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "the script runs in any case";
        EXPECT_EQ(m.field(kCounter), 2);
        if (k.full) {
            EXPECT_EQ(m.field(kId, 0xD2), 0x0D);
            continue;
        }
        if (k.made < 0) {
            EXPECT_TRUE(m.record_free(0xD2));
            continue;
        }
        EXPECT_EQ(m.field(kId, 0xD2), 0xA0);
        EXPECT_EQ(m.field(kSubId, 0xD2), 1);
        EXPECT_EQ(m.field(kParam, 0xD2), k.made);
        EXPECT_EQ(m.field(kY, 0xD2), uint8_t(0x40 + k.dy));
        EXPECT_EQ(m.field(kX, 0xD2), uint8_t(0x40 + k.dx));
    }
}

// The zig-zag band and the shuttle's bounds, standing (speed 0) so that
// only the turn moves it.
TEST(VariantTalkObjects, ZigzagAndShuttleTurns) {
    struct Case {
        uint8_t param, x, turn, angle;
        bool turns;
        uint8_t x_after, turn_after, angle_after;
    } cases[] = {
        {0x01, 0x29, 0, 0x18, false, 0x29, 0, 0x18}, {0x01, 0x68, 1, 0x0A, false, 0x68, 1, 0x0A},
        {0x01, 0x28, 0, 0x18, true, 0x29, 1, 0x0A},  {0x01, 0x69, 1, 0x0A, true, 0x68, 2, 0x18},
        {0x04, 0xA8, 2, 0x18, true, 0xA7, 3, 0x06},  {0x04, 0xA9, 3, 0x06, true, 0xAA, 0, 0x18},
        {0x16, 0x14, 0, 0x18, false, 0x14, 0, 0x18}, {0x16, 0x3B, 0, 0x08, false, 0x3B, 0, 0x08},
        {0x16, 0x3C, 0, 0x08, true, 0x3C, 0, 0x18},  {0x16, 0x13, 0, 0x18, true, 0x13, 0, 0x08},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "param " << int(k.param) << ", x " << int(k.x));
        Machine m;
        m.watch("func_25cb");
        running(m, k.param);
        m.set_field(kX, {k.x});
        m.set_field(kAngle, {k.angle});
        m.set_field(kSpeed, {0x00});
        m.set_field(kLocal3A, {0x01});
        m.set_field(kLocal3C, {k.turn});
        m.frame();
        EXPECT_EQ(m.field(kX), k.x_after);
        EXPECT_EQ(m.field(kLocal3C), k.turn_after);
        EXPECT_EQ(m.field(kAngle), k.angle_after);
        EXPECT_EQ(m.field(kLocal3A), k.turns ? 0 : 1);
        auto started = m.calls_of("func_25cb");
        ASSERT_EQ(started.size(), k.turns ? 1u : 0u);
        if (k.turns) { EXPECT_EQ(started[0].a, 0x05); }
    }
}

// The shuttle walks a pixel a frame and turns past its bounds; created
// outside them, it turns on every frame and stays.
TEST(VariantTalkObjects, ShuttleWalk) {
    Machine m;
    m.record(kFigure, 0x02);
    m.set_field(kParam, {0x16});
    m.set_field(kY, {0x40, 0x00, 0x20});
    m.character(0xA0, 0xA0);
    m.frame();
    EXPECT_EQ(m.field(kSpeed), 0x28);
    std::vector<uint8_t> xs;
    for (int f = 0; f < 14; f++) {
        m.frame();
        xs.push_back(m.field(kX));
    }
    EXPECT_EQ(xs, (std::vector<uint8_t>{0x1F, 0x1E, 0x1D, 0x1C, 0x1B, 0x1A, 0x19, 0x18, 0x17, 0x16, 0x15, 0x14,
                                        0x13, 0x14}));
    m.set_field(kX, {0x50});
    for (int f = 0; f < 4; f++) {
        m.frame();
        EXPECT_EQ(m.field(kX), f % 2 ? 0x50 : 0x51) << f;
    }
}

// The patrol of path 3 from off the path: to point 0 first, then back and
// forth, facing its way; arrived within a pixel on both axes.
TEST(VariantTalkObjects, PathPatrol) {
    Machine m;
    m.watch("func_25cb");
    m.record(kFigure, 0x02);
    m.set_field(kParam, {0x0B});
    m.set_field(kY, {0x48, 0x00, 0x30});
    m.character(0xA0, 0xA0);
    m.script(kScripts[0x0B], {0xD7, 0xFF, 0x00});
    m.frame();
    std::vector<int> arrivals;
    std::vector<uint8_t> facings;
    uint8_t point = m.field(kLocal3C), facing = m.field(kDirection);
    for (int f = 1; f < 700 && arrivals.size() < 4; f++) {
        m.set_field(kCounter, {0});
        m.frame();
        if (m.field(kLocal3C) != point) {
            point = m.field(kLocal3C);
            arrivals.push_back(f);
        }
        if (m.field(kDirection) != facing) {
            facing = m.field(kDirection);
            facings.push_back(facing);
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x05 + facing) << "local_37 + local_3a + the side";
        }
    }
    ASSERT_EQ(arrivals.size(), 4u);
    // 0x30 to 0x19 at half a pixel a frame, then 0x4E (77.5) each way.
    EXPECT_EQ(arrivals[0], 45);
    EXPECT_EQ(arrivals[1] - arrivals[0], 155);
    EXPECT_EQ(arrivals[2] - arrivals[1], 155);
    EXPECT_EQ(facings, (std::vector<uint8_t>{1, 0, 1}));
}

// The arrival test: a point counts as reached within one pixel on each
// axis, standing still (speed 0) so that only the test acts.
TEST(VariantTalkObjects, ArrivalWithinAPixel) {
    struct Case {
        int dy, dx;
        bool arrived;
    } cases[] = {{0, 0, true},   {1, -1, true},  {-1, 1, true}, {2, 0, false},
                 {0, -2, false}, {-2, 2, false}, {-2, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.dy << "," << k.dx);
        for (uint8_t index : {0, 1}) {
            Machine m;
            running(m, 0x13, 3);
            m.set_field(kSpeed, {0});
            m.set_field(kLocal3C, {index});
            const uint8_t px = index ? 0x68 : 0x18;
            m.set_field(kY, {uint8_t(0x48 + k.dy), 0x00, uint8_t(px + k.dx)});
            m.frame();
            EXPECT_EQ(m.field(kLocal3C), k.arrived ? (index ^ 1) : index) << "the last point wraps to the first";
        }
    }
}

// The approach step: a strict bound of 24 on |dy| + |dx|, a run to the
// next point without looking, and a wait there.
TEST(VariantTalkObjects, StepOnApproach) {
    struct Case {
        uint8_t cy, cx;
        bool starts;
    } cases[] = {{0x40, 0x58, false}, {0x40, 0x57, true}, {0x4C, 0x4C, false}, {0x2D, 0x3C, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.cy) << "," << int(k.cx));
        Machine m;
        running(m, 0x02, 0);
        m.set_field(kSpeed, {0x50});
        m.set_field(kSubState, {0});
        m.character(k.cy, k.cx);
        m.frame();
        EXPECT_EQ(m.field(kSubState), k.starts ? 1 : 0);
        EXPECT_EQ(m.field(kY) != 0x40 || m.field(kX) != 0x40, k.starts) << "moves in the same frame";
        if (k.starts) { EXPECT_EQ(m.field(kAngle), 0x15) << "toward point 0, y 0x68, x 0x18"; }
    }
    {
        SCOPED_TRACE("any sub_state but 0 runs");
        Machine m;
        running(m, 0x02, 0);
        m.set_field(kSpeed, {0x50});
        m.set_field(kSubState, {2});
        m.frame();
        EXPECT_EQ(m.field(kAngle), 0x15);
        EXPECT_NE(m.field(kX), 0x40);
    }
    // Once running it goes on with the character far away, and waits at the
    // point for the next approach.
    Machine m;
    running(m, 0x02, 0);
    m.set_field(kSpeed, {0x50});
    m.set_field(kSubState, {1});
    int f = 0;
    while (m.field(kSubState) == 1 && f < 100) {
        m.set_field(kCounter, {0});
        m.frame();
        f++;
    }
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kLocal3C), 1);
    EXPECT_LE(std::abs(m.field(kY) - 0x68), 1);
    EXPECT_LE(std::abs(m.field(kX) - 0x18), 1);
    const uint8_t y = m.field(kY), x = m.field(kX);
    m.set_field(kCounter, {0});
    m.frame();
    EXPECT_EQ(m.field(kY), y);
    EXPECT_EQ(m.field(kX), x);
}

// Arrived at the last point of path 0 (y 0x38, x 0x18), within a pixel:
// back to point 0, and waiting for the next approach.
TEST(VariantTalkObjects, ApproachWrapsAtTheLastPoint) {
    for (int dx : {-1, 0, 1}) {
        SCOPED_TRACE(dx);
        Machine m;
        running(m, 0x02, 0);
        m.set_field(kSpeed, {0});
        m.set_field(kSubState, {1});
        m.set_field(kLocal3C, {7});
        m.set_field(kY, {0x38, 0x00, uint8_t(0x18 + dx)});
        m.frame();
        EXPECT_EQ(m.field(kLocal3C), 0);
        EXPECT_EQ(m.field(kSubState), 0);
    }
}

// Walking straight left (a step that leaves the carry set) it still finds
// the point it heads for.
TEST(VariantTalkObjects, ApproachArrivesWalkingLeft) {
    Machine m;
    running(m, 0x02, 0);
    m.set_field(kSpeed, {0x50});
    m.set_field(kSubState, {1});
    m.set_field(kY, {0x68, 0x00, 0x30});
    int f = 0;
    while (m.field(kSubState) == 1 && f < 40) {
        m.set_field(kCounter, {0});
        m.frame();
        f++;
    }
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kLocal3C), 1);
    EXPECT_EQ(f, 12) << "two pixels a frame, arrived on the frame that reaches x 0x18";
    EXPECT_EQ(m.field(kX), 0x18);
}

// The zig-zag walk moves 1.5 pixels a frame while the script is idle; at
// the band's left edge x 0x29 it goes on, past it it is put back to 0x28
// and turned.
TEST(VariantTalkObjects, ZigzagWalksToTheEdge) {
    Machine m;
    running(m, 0x01);
    m.set_field(kAngle, {0x18});
    m.set_field(kSpeed, {0x3C});
    for (int f = 0; f < 4; f++) {
        m.set_field(kCounter, {0});
        m.frame();
    }
    EXPECT_EQ(m.field(kX), 0x3A);
    m.set_field(kXFraction, {0x80, 0x2A});
    m.set_field(kCounter, {0});
    m.frame();
    EXPECT_EQ(m.field(kX), 0x29);
    EXPECT_EQ(m.field(kAngle), 0x18) << "x 0x29 is inside";
    EXPECT_EQ(m.field(kLocal3C), 0);
    m.set_field(kCounter, {0});
    m.frame();
    EXPECT_EQ(m.field(kX), 0x28);
    EXPECT_EQ(m.field(kAngle), 0x0A);
    EXPECT_EQ(m.field(kLocal3C), 1);
}

// A patrol faces right (direction 1) for angles below 0x10, and a change
// restarts the walk animation local_37 + local_3a + the direction.
TEST(VariantTalkObjects, PatrolFacing) {
    struct Case {
        const char* what;
        uint8_t y, x, before, angle, after;
    } cases[] = {
        {"down and right, angle 0x0F", 0x28, 0x0C, 0, 0x0F, 1},
        {"straight down, angle 0x10", 0x28, 0x18, 1, 0x10, 0},
        {"unchanged", 0x28, 0x0C, 1, 0x0F, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.watch("func_25cb");
        running(m, 0x0B, 3);
        m.set_field(kSpeed, {0});
        m.set_field(kY, {k.y, 0x00, k.x});
        m.set_field(kDirection, {k.before});
        m.set_field(kLocal3A, {0x01, 0x04});
        m.frame();
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kDirection), k.after);
        if (k.before == k.after) {
            EXPECT_TRUE(m.calls_of("func_25cb").empty());
        } else {
            ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x05 + 1 + k.after);
        }
    }
}

// Id 0x3B: deleted before any set-up when variant 7 lacks a condition;
// with the character straight above, mode 1 takes the left animations.
TEST(TalkingFigures, ChecksOfTheHandler) {
    struct Case {
        uint8_t creation, value, save_variant;
        bool kept;
    } cases[] = {{0x07, 5, 0, false}, {0x07, 4, 1, false}, {0x17, 5, 3, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.creation));
        Machine m;
        m.watch("func_15e9");
        m.record(0x3B, k.creation);
        gbx::give_item(m, 0x41, k.value);
        m.ram(0xCC01, {k.save_variant});
        m.script(0x5C28, {0xD7, 0x10, 0x00});
        m.frame();
        EXPECT_EQ(!m.record_free(), k.kept);
        EXPECT_EQ(m.calls_of("func_15e9").size(), k.kept ? 1u : 0u);
        if (k.kept) { EXPECT_EQ(m.field(kLocal33), 0x53); }
    }
    for (uint8_t x : {0x50, 0x51}) {
        Machine m;
        m.watch("func_25cb");
        m.record(0x3B, 0x13);
        m.set_field(kParam, {1, 1, 0});
        m.set_field(kY, {0x48, 0x00, 0x50});
        m.set_field(kPointer, {0xDE, 0x5B});
        m.script(0x5BDE, {0xD7, 0x10, 0x00});
        m.character(0x30, x);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
        EXPECT_EQ(m.calls_of("func_25cb")[0].a, x == 0x50 ? 6 : 8);
    }
}

} // namespace
