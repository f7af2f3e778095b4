// The hopping patrol of id 0x49: its room gate, its hop and patrol, the
// line test on a carrying character, and the run, talk and run back.
#include "scripted_characters.h"

namespace {

using namespace sch;

constexpr uint8_t kPatrol = 0x49;
constexpr uint16_t kCarryState = 0xCC75, kBlockList = 0xCCCA;

void place(Machine& m) {
    m.script(0x60AA, {0xD7, 0x40, 0x00});
    m.record(kPatrol, 0);
    m.set_field(kY, {0x50, 0x00, 0x78});
    m.ram(m.room_flag_address(), {0x40});
    m.character(0x30, 0x20);
}

TEST(HoppingPatrol, SetUp) {
    for (uint8_t bits : {0xBF, 0x40}) {
        SCOPED_TRACE(int(bits));
        Machine m;
        m.watch("func_25cb");
        place(m);
        m.put_rom(0x3F, uint16_t(0x6424 + 3 * kPatrol), {0x00, 0x2A, 0x00}); // tile base 0x2A
        m.ram(m.room_flag_address(), {bits});
        m.frame();
        if (bits != 0x40) {
            std::vector<uint8_t> freed(0x40, 0);
            freed[0x1A] = 0x80;
            EXPECT_EQ(m.wram(1, kRecord, 0x40), freed);
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kTileBase), 0x2A);
        EXPECT_EQ(m.field(kRadiusY), 6);
        EXPECT_EQ(m.field(kRadiusX), 6);
        EXPECT_EQ(m.word_field(kSpeedZ), 0xFF40);
        EXPECT_EQ(m.wram(1, kBlockList, 2), (std::vector<uint8_t>{kPage, 0x71}));
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.field(kLocal3D), 1);
        EXPECT_EQ(m.field(Field(0x3E)), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.calls_of("func_25cb").back().a, 0);
    }
}

// A hop every 13 frames; the walk turns on the first frame out of x
// 0x68-0x87, with the other walk animation.
TEST(HoppingPatrol, HopsAndPatrols) {
    Machine m;
    m.watch("func_25cb");
    m.watch("func_25b8");
    place(m);
    m.set_field(kX, {0x69});
    m.frame();
    m.frame();
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFF60) << "gravity 0x20";
    std::vector<int> landings, turns;
    for (int f = 2; f <= 200; f++) {
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "animated while patrolling";
        if (m.field(kZ) == 0) landings.push_back(f);
        if (!m.calls_of("func_25cb").empty()) {
            turns.push_back(f);
            EXPECT_EQ(m.calls_of("func_25cb")[0].a, turns.size() % 2) << "the walk animations alternate";
            EXPECT_EQ(m.field(Field(0x3E)), turns.size() % 2);
            EXPECT_EQ(m.field(kLocal3F), 0);
        }
        uint8_t x = m.field(kX);
        if (!m.calls_of("func_25cb").empty()) EXPECT_TRUE(x < 0x68 || x > 0x87) << f;
        else EXPECT_TRUE(x >= 0x68 && x <= 0x87) << f;
    }
    ASSERT_GE(landings.size(), 10u);
    for (size_t i = 1; i < landings.size(); i++) EXPECT_EQ(landings[i] - landings[i - 1], 13);
    // Left from 0x69 at half a pixel: below 0x68 on frame 3; then 32.5
    // pixels to 0x88 at the same speed.
    ASSERT_GE(turns.size(), 3u);
    EXPECT_EQ(turns[0], 3);
    EXPECT_EQ(turns[1] - turns[0], 65) << "from 0x67.8 to 0x88";
    EXPECT_EQ(m.field(kState), 1);
}

// Any local_3d but 0 lets the tail animate it.
TEST(HoppingPatrol, AnimatedByAnyMark) {
    for (uint8_t mark : {0x00, 0x01, 0x02}) {
        SCOPED_TRACE(int(mark));
        Machine m;
        m.watch("func_25b8");
        place(m);
        m.frame();
        m.set_field(kLocal3D, {mark});
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), mark ? 1u : 0u);
    }
}

TEST(HoppingPatrol, LineTest) {
    struct Case {
        uint8_t y, carry;
        bool caught;
    } cases[] = {{0x69, 2, false}, {0x6A, 2, true},  {0x6A, 0, false},
                 {0xA0, 1, true},  {0x20, 2, false}, {0x6A, 4, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.y) << "/" << int(k.carry));
        Machine m;
        m.watch("func_25b8");
        place(m);
        m.frame();
        m.character(k.y, 0x40);
        m.ram(kCarryState, {k.carry});
        m.set_field(kZ, {0xF8});
        m.frame();
        EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "animated either way";
        EXPECT_EQ(m.field(kState), k.caught ? 2 : 1);
        EXPECT_EQ(m.byte(kFreezeFlags), k.caught ? 0x80 : 0x00);
        EXPECT_EQ(m.byte(0xD00B), k.caught ? 0x69 : k.y);
        if (!k.caught) continue;
        EXPECT_EQ(m.field(kLocal3C), 2);
        EXPECT_EQ(m.field(kSpeed), 0x50);
        EXPECT_EQ(m.field(kAngle), 0x18);
        EXPECT_EQ(m.field(kZ), 0);
    }
}

// The whole encounter: left to 12 pixels right of the character, the talk
// (no hop, no animation), the run back to x 0x78 and the patrol again.
TEST(HoppingPatrol, Encounter) {
    Machine m;
    m.watch("func_25b8");
    place(m);
    m.frame();
    m.character(0x70, 0x40);
    m.ram(kCarryState, {2});
    m.frame();
    ASSERT_EQ(m.field(kState), 2);
    int f = 0;
    while (m.field(kState) == 2 && f < 100) {
        m.frame();
        f++;
    }
    ASSERT_EQ(m.field(kState), 4);
    EXPECT_LT(uint8_t(m.field(kX) - 0x0C), 0x40);
    EXPECT_GE(uint8_t(m.field(kX) + 2 - 0x0C), 0x40) << "stopped on the first frame past the point";
    EXPECT_EQ(m.field(kLocal3D), 0);
    EXPECT_EQ(m.word_field(kPointer), 0x60AA);
    const uint8_t z = m.field(kZ), x = m.field(kX);
    m.frame();
    EXPECT_EQ(m.field(kZ), z);
    EXPECT_EQ(m.field(kX), x);
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
    m.script(0x60AA, {0x00});
    m.set_field(kCounter, {0});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(Field(0x3E)), 1);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x80);
    f = 0;
    while (m.field(kState) == 3 && f < 100) {
        m.frame();
        f++;
    }
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_GE(m.field(kX), 0x78);
    EXPECT_LT(m.field(kX), 0x7A);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kLocal3C), 0);
    EXPECT_EQ(m.field(Field(0x3E)), 0) << "the first walk animation again";
}

// The run stops on the first frame 12 pixels right of the character or
// less, hopping all the way.
TEST(HoppingPatrol, RunStopsTwelvePixelsRight) {
    struct Case {
        uint8_t character_x, stop_x;
    } cases[] = {{0x40, 0x4B}, {0x41, 0x4B}, {0x42, 0x4D}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.character_x));
        Machine m;
        place(m);
        m.frame();
        m.character(0x70, k.character_x);
        m.ram(kCarryState, {2});
        m.frame();
        ASSERT_EQ(m.field(kState), 2);
        int f = 0, up = 0;
        while (m.field(kState) == 2 && f < 100) {
            m.frame();
            f++;
            if (m.field(kZ) != 0) up++;
        }
        ASSERT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kX), k.stop_x);
        EXPECT_GT(up, f / 2) << "it hops while it runs";
    }
}

// A talk that the line started ends in the run back: right at two pixels
// a frame from the ground, animated again, to the first x at or past 0x78,
// hopping all the way.
TEST(HoppingPatrol, RunBackStart) {
    Machine m;
    m.watch("func_25cb");
    m.watch("func_25b8");
    place(m);
    m.frame();
    m.script(0x60AA, {0x00});
    m.set_field(kState, {4});
    m.set_field(kPointer, {0xAA, 0x60});
    m.set_field(kLocal3C, {0x02, 0x00, 0x00});
    m.set_field(kSpeed, {0x14, 0x33});
    m.set_field(kY, {0x50, 0x40, 0x4A, 0x80, 0xF8});
    m.set_field(kAngle, {0x18});
    m.ram(kFreezeFlags, {0x80});
    m.frame();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(Field(0x11)), 0x33);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kX), 0x4A);
    EXPECT_EQ(m.field(kZFraction), 0x00);
    EXPECT_EQ(m.field(kZ), 0x00);
    EXPECT_EQ(m.field(kLocal3C), 0x02);
    EXPECT_EQ(m.field(kLocal3D), 0x01);
    EXPECT_EQ(m.field(Field(0x3E)), 0x01);
    ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 1);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "the tail animates it at once";
    EXPECT_EQ(m.byte(kFreezeFlags), 0x80) << "still held";
    int f = 0, up = 0;
    while (m.field(kState) == 3 && f < 100) {
        m.frame();
        f++;
        if (m.field(kZ) != 0) up++;
    }
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kX), 0x78);
    EXPECT_GT(up, f / 2) << "it hops while it runs back";
    EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
}

// A script that ends without the line trigger resumes the patrol as it was.
TEST(HoppingPatrol, ScriptEndWithoutTrigger) {
    for (uint8_t trigger : {0, 1}) {
        SCOPED_TRACE(int(trigger));
        Machine m;
        place(m);
        m.frame();
        m.script(0x60AA, {0x00});
        m.set_field(kState, {4});
        m.set_field(kPointer, {0xAA, 0x60});
        m.set_field(kLocal3B, {0x55, trigger, 0x00});
        m.set_field(kAngle, {0x08});
        m.ram(kFreezeFlags, {0x80});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kLocal3B), 0x55);
        EXPECT_EQ(m.field(kLocal3C), 0);
        EXPECT_EQ(m.field(kLocal3D), 1);
        EXPECT_EQ(m.field(kAngle), 0x08);
        EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    }
}

} // namespace
