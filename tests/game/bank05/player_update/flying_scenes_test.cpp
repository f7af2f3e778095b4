// The flying companion's event steps: the set-up's choice, waiting to be
// talked to, the event done with the mount offered, flashing, and the
// departure with the character held facing it.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t step) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, 0x0D, 0, step, 0x0A, 0});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(0xCC48, {0xD0});
        ram(0xCC47, {0xFF});
        ram(0xC610, {0x0D});
        allow_fallback(6, 0x4713, 0x4723);
        watch("func_05_4948");
    }
    void frame() { run("func_05_772b", 0xD1); }
    // The companion in the air: z and its 8.8 speed.
    void air(uint8_t z, uint16_t speed_z) {
        ram(kD100 + 0x0E, {0, z});
        ram(kD100 + 0x14, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
    }
    uint8_t z() const { return field(kD100, pu::kZ); }
    uint16_t speed_z() const { return word16(kD100 + 0x14); }
    uint8_t anim_counter() const { return byte(kD100 + 0x20); }
};

constexpr pu::Field kCounter = pu::Field(0x06), kLocal3D = pu::Field(0x3D), kLocal3E = pu::Field(0x3E),
                    kLocal3F = pu::Field(0x3F);

TEST(PlayerFlyingScenes, SetUpStep) {
    struct Case {
        uint8_t companion, events, step, anim, anim_wanted;
    } cases[] = {{0x0D, 0x00, 2, 0x02, 0x33}, {0x0D, 0x20, 1, 0x00, 0x00}, {0x0B, 0x00, 1, 0x00, 0x00}};
    for (const Case& c : cases) {
        Machine m(0);
        m.ram(0xC610, {c.companion});
        m.ram(0xC645, {c.events});
        m.field(kD100, pu::kLocal30, 0x33);
        m.field(kD100, kLocal3F, 0x33);
        m.set([](GBContext* x) { x->b = 0x5A; }); // whatever the frame left in B
        m.frame();
        EXPECT_EQ(m.field(kD100, kLocal3F), c.anim_wanted);
        EXPECT_EQ(m.field(kD100, pu::kParam), c.step) << int(c.companion) << " " << int(c.events);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x83);
        EXPECT_EQ(m.wram(1, 0xCCCA, 2), (std::vector<uint8_t>{0xD1, 0x3D}));
    }
}

// Waiting: talked to (local_3d set) freezes the character; with bit 7 of
// the event byte the event is done and the mount tried at any distance;
// steps 5 and 6 wait for bit 5 the same way.
TEST(PlayerFlyingScenes, EventDone) {
    struct Case {
        uint8_t step, events, talked;
        bool done;
        uint8_t freeze;
    } cases[] = {{1, 0x00, 0, false, 0}, {1, 0x00, 1, false, 0x81}, {1, 0x00, 0x80, false, 0x81},
                 {1, 0x00, 0x10, false, 0x81},
                 {1, 0x01, 0, false, 0}, {1, 0xC1, 1, true, 0}, {7, 0xC1, 0, true, 0},
                 {5, 0x80, 0, false, 0}, {6, 0x20, 0, true, 0}};
    for (const Case& c : cases) {
        Machine m(c.step);
        m.watch("func_05_4547");
        m.field(kD100, kLocal3F, 5);
        m.ram(0xCBEA, {0x55});
        m.ram(0xC645, {c.events});
        m.ram(kD100 + 0x3D, {c.talked});
        m.ram(0xCCCA, {0xD1, 0x3D});
        m.frame();
        SCOPED_TRACE(testing::Message() << int(c.step) << " " << std::hex << int(c.events));
        EXPECT_EQ(m.byte(0xCCA4), c.freeze);
        EXPECT_EQ(m.calls_of("func_05_4948").size(), c.done ? 1u : 0u);
        EXPECT_EQ(m.byte(0xCBEA), c.done && c.step == 6 ? 0xFF : 0x55);
        const std::vector<gbx::Call> starts = m.calls_of("func_05_4547");
        if (!c.done) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 5) << "the wanted animation started";
            EXPECT_EQ(m.anim_counter(), 0x0F) << "and ticked once";
            EXPECT_TRUE(starts.empty());
        } else {
            ASSERT_EQ(starts.size(), 1u);
            EXPECT_EQ(starts[0].bc() & 0xFF, 1);
        }
        if (c.done) {
            EXPECT_EQ(m.field(kD100, pu::kState), 3) << "mounted from afar";
            EXPECT_EQ(m.byte(kD100 + 0x3D), 0);
            EXPECT_EQ(m.wram(1, 0xCCCA, 2), pu::zeros(2));
        }
    }
}

// Flashing counts invincible_counter down; its end keeps the palette.
TEST(PlayerFlyingScenes, Flashing) {
    for (uint8_t tick : {0x00, 0x04}) {
        Machine m(2);
        m.field(kD100, pu::kInvincible, 2);
        m.field(kD100, pu::kAttributesBase, 0x0B);
        m.field(kD100, pu::kAttributes, 0x0B);
        m.ram(0xCC00, {tick}); // frame_tick
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kInvincible), 1);
        EXPECT_EQ(m.field(kD100, pu::kAttributes), tick ? 0x0B : 0x0D);
    }
    {
        // A count with no bit of the counter's own offset.
        Machine m(2);
        m.field(kD100, pu::kInvincible, 4);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kInvincible), 3);
    }
    Machine m(2);
    m.field(kD100, pu::kAttributesBase, 0x0B);
    m.field(kD100, pu::kAttributes, 0x0B);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kAttributes), 0x0B) << "no counter, no flash";
    EXPECT_EQ(m.field(kD100, pu::kInvincible), 0);
}

// Step 0x0A opens text 0x220F once bit 1 of local_3e is set, then goes on.
TEST(PlayerFlyingScenes, TextWaitsForItsBit) {
    for (uint8_t marks : {0x00, 0x02}) {
        SCOPED_TRACE(int(marks));
        Machine m(0x0A);
        m.watch("func_184b");
        m.ram(kD100 + 0x3E, {uint8_t(0xFD | marks)});
        m.field(kD100, kLocal3F, 5);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 5);
        const std::vector<gbx::Call> texts = m.calls_of("func_184b");
        ASSERT_EQ(texts.size(), marks ? 1u : 0u);
        if (marks) { EXPECT_EQ(texts[0].bc(), 0x220F); }
        EXPECT_EQ(m.field(kD100, pu::kParam), marks ? 0x0B : 0x0A);
    }
}

// The departure: the character held in state 8 facing the companion; after
// the count it walks off and is deleted with nothing parked.
TEST(PlayerFlyingScenes, Departure) {
    Machine m(0x0C);
    m.field(kD100, pu::Field(0x06), 1);
    m.field(kD100, pu::kAngle, 0x18);
    m.field(kD100, pu::kSpeed, 0x50);
    m.field(kD100, pu::kX, 0x08);
    m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
    m.ram(0xCC40, {0x0D});
    m.frame();
    EXPECT_EQ(m.byte(0xCC6A), 8);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 3);
    for (int i = 0; i < 10 && m.field(kD100, pu::kEnabled); i++) m.frame();
    EXPECT_EQ(m.field(kD100, pu::kEnabled), 0);
    EXPECT_EQ(m.byte(0xCC40), 0);
}

// The departure walled in on the screen: a frame whose walk moves the
// companion nothing ends it as leaving the screen does, where it walked on
// for ever with the character held; the tile action under its feet on the
// ground stays. Walls above it alone do not stop the walk to the left.
TEST(PlayerFlyingScenes, DepartureWhereItCannotMove) {
    struct Case {
        const char* what;
        uint8_t y, z, speed;
        bool walled, leaves;
        uint8_t c;          // C as the frame leaves it
    } cases[] = {
        {"walled in on the ground", 0x58, 0x00, 0x28, true, true, 0x50},
        {"walled in, in the air", 0x58, 0xF0, 0x28, true, true, 0x00},
        {"walls above, the way left free", 0x53, 0x00, 0x28, false, false, 0x4F},
        {"no speed, in the air", 0x58, 0xF0, 0x00, false, true, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m(0x0C);
        m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
        if (k.walled) {
            m.ram(0xCF00, std::vector<uint8_t>(0x100, 0xDE));
        } else {
            m.ram(0xCF44, {0xDE, 0xDE}); // the cells of the two points above
        }
        m.field(kD100, pu::kY, k.y);
        m.field(kD100, pu::kX, 0x50);
        m.field(kD100, pu::kAngle, 0x18);
        m.field(kD100, pu::kSpeed, k.speed);
        m.field(kD100, kCounter, 1);
        m.air(k.z, 0x0080);
        m.ram(0xCC40, {0x0D});
        m.ram(0xCC02, {0x01});
        m.watch("func_2142");
        m.watch("func_2b3d");
        m.frame();
        EXPECT_EQ(m.calls_of("func_2b3d").size(), k.z ? 0u : 1u) << "the tile action under the feet";
        EXPECT_EQ(m.calls_of("func_2142").empty(), k.leaves) << "the screen test";
        EXPECT_EQ(m.field(kD100, pu::kEnabled), k.leaves ? 0 : 1);
        EXPECT_EQ(m.byte(0xCC40), k.leaves ? 0 : 0x0D);
        EXPECT_EQ(m.byte(0xCC02), k.leaves ? 0 : 1);
        EXPECT_EQ(m.byte(0xCC6A), 8) << "the frame's hold of the character stays";
        EXPECT_EQ(m.bc() & 0xFF, k.c) << "C as the walk left it";
        if (k.leaves) {
            EXPECT_EQ(m.wram(1, kD100, 0x40), pu::zeros(0x40));
        } else {
            EXPECT_NE(m.word16(kD100 + 0x0C), 0x5000) << "it walked";
        }
    }
}

// Step 4 marks its landing in bit 6; step 0x0B hands control back and
// sends the character left, the companion hopping after it.
TEST(PlayerFlyingScenes, LandingAndHandBack) {
    Machine m(4);
    m.field(kD100, pu::kZ, 0);
    m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x3E) & 0x40, 0x40);
    Machine b(0x0B);
    b.ram(0xCC48, {0xD1});
    b.ram(kD100 + 0x3C, {0xFF});
    b.field(kD000, pu::kId, 9);
    b.frame();
    EXPECT_EQ(b.byte(0xCC48), 0xD0);
    EXPECT_EQ(b.field(kD000, pu::kAngle), 0x18);
    EXPECT_EQ(b.byte(0xCC47), 0x18);
    EXPECT_EQ(b.field(kD000, pu::kSpeed), 0x32);
    EXPECT_EQ(b.word16(kD100 + 0x14), 0xFEC0);
    EXPECT_EQ(b.field(kD100, pu::kAngle), 0x18);
    EXPECT_EQ(b.field(kD100, pu::Field(0x06)), 0x1E);
    EXPECT_EQ(b.field(kD100, pu::kLocal30), 0x0C + 1);
    EXPECT_EQ(b.field(kD100, pu::kParam), 0x0C);
    Machine t(0x0B);
    t.ram(0xCBA0, {1}); // text box open
    t.frame();
    EXPECT_EQ(t.field(kD100, pu::kParam), 0x0B);
    EXPECT_EQ(t.byte(0xCC48), 0xD0);
    EXPECT_EQ(t.word16(kD100 + 0x14), 0);
}

// Steps 3, 4 and 8: the wanted animation, the count of step 3, and the fall
// with gravity 0x10 (speed_z -1.0 from z -16: z -17, speed_z -1.0 + 0x10).
TEST(PlayerFlyingScenes, FallSteps) {
    struct Case {
        uint8_t step, counter, z;
        uint8_t counter_after, z_after;
        uint16_t speed_after;
        uint8_t ticks_left, marks;
    } cases[] = {
        {3, 2, 0xF0, 1, 0xF0, 0xFF00, 0x0F, 0xBF}, {3, 1, 0xF0, 0, 0xEF, 0xFF10, 0x0F, 0xBF},
        {3, 0, 0xF0, 0, 0xEF, 0xFF10, 0x0F, 0xBF}, {3, 0, 0x00, 0, 0x00, 0x0000, 0x0F, 0xBF},
        {4, 2, 0xF0, 2, 0xEF, 0xFF10, 0x10, 0xBF}, {4, 2, 0x00, 2, 0x00, 0x0000, 0x0F, 0xFF},
        {8, 2, 0xF0, 2, 0xEF, 0xFF10, 0x10, 0x00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.step) << " " << int(c.counter) << " " << int(c.z));
        Machine m(c.step);
        m.field(kD100, kCounter, c.counter);
        m.field(kD100, kLocal3F, 5);
        m.field(kD100, kLocal3D, 0x77);
        m.field(kD100, kLocal3E, 0xBF);
        m.air(c.z, c.z ? 0xFF00 : 0);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 5);
        EXPECT_EQ(m.field(kD100, kLocal3F), 5);
        EXPECT_EQ(m.field(kD100, kLocal3D), 0x77);
        EXPECT_EQ(m.anim_counter(), c.ticks_left);
        EXPECT_EQ(m.field(kD100, kCounter), c.counter_after);
        EXPECT_EQ(m.z(), c.z_after);
        EXPECT_EQ(m.speed_z(), c.speed_after);
        EXPECT_EQ(m.field(kD100, kLocal3E), c.marks);
        EXPECT_EQ(m.field(kD100, pu::kParam), c.step);
    }
}

// Step 9 falls, ticks and moves, then aims at (0x40, 0x70) until x is 0x38.
TEST(PlayerFlyingScenes, WalkToItsPlace) {
    struct Case {
        uint8_t x, x_fraction, angle, speed;
        uint8_t x_after, angle_after, param;
    } cases[] = {{0x37, 0x80, 0x18, 0x00, 0x37, 0x04, 9},
                 {0x38, 0x00, 0x18, 0x00, 0x38, 0x18, 10},
                 {0x37, 0x00, 0x08, 0x28, 0x38, 0x08, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.x));
        Machine m(9);
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kXFraction, c.x_fraction);
        m.field(kD100, pu::kAngle, c.angle);
        m.field(kD100, pu::kSpeed, c.speed);
        m.field(kD100, kLocal3E, 0xFF);
        m.air(0xF0, 0xFF00);
        m.frame();
        EXPECT_EQ(m.z(), 0xEF);
        EXPECT_EQ(m.speed_z(), 0xFF10);
        EXPECT_EQ(m.anim_counter(), 0xFF);
        EXPECT_EQ(m.field(kD100, pu::kX), c.x_after);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.angle_after);
        EXPECT_EQ(m.field(kD100, pu::kParam), c.param);
        EXPECT_EQ(m.field(kD100, kLocal3E), c.param == 10 ? 1 : 0xFF);
    }
}

// Step 12 frame by frame: the rise while speed_z's high byte is non-zero,
// nothing more while the player is airborne, then the character held
// facing it, the count, and the walk off the screen.
TEST(PlayerFlyingScenes, DepartureFrames) {
    struct Case {
        uint8_t z;
        uint16_t speed_z;
        uint8_t airborne, x, player_x, counter;
        uint8_t z_after;
        uint16_t speed_after;
        uint8_t request, direction, x_after, enabled;
    } cases[] = {
        {0xF0, 0xDF00, 0x80, 0x50, 0x10, 5, 0xCF, 0xDF10, 0, 2, 0x50, 1},
        {0xF0, 0xDF00, 0x00, 0x50, 0x10, 5, 0xCF, 0xDF10, 8, 1, 0x50, 1},
        {0xF0, 0x0080, 0x00, 0x80, 0x10, 5, 0xF0, 0x0080, 8, 3, 0x80, 1},
        {0xF0, 0x0080, 0x00, 0x7F, 0x10, 5, 0xF0, 0x0080, 8, 1, 0x7F, 1},
        {0xF0, 0x0080, 0x00, 0x50, 0x50, 5, 0xF0, 0x0080, 8, 1, 0x50, 1},
        {0xF0, 0x0080, 0x00, 0x50, 0x51, 5, 0xF0, 0x0080, 8, 3, 0x50, 1},
        {0xF0, 0x0080, 0x00, 0x50, 0x10, 1, 0xF0, 0x0080, 8, 1, 0x4F, 1},
        {0xF0, 0x0080, 0x00, 0xF1, 0x10, 1, 0xF0, 0x0080, 8, 3, 0xF0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.x) << " " << int(c.player_x) << " " << int(c.counter));
        Machine m(0x0C);
        m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kXFraction, uint8_t(c.player_x < c.x ? 0x00 : 0xFF));
        m.field(kD100, pu::kAngle, 0x18);
        m.field(kD100, pu::kSpeed, 0x28);
        m.field(kD100, kCounter, c.counter);
        m.ram(kD100 + 0x16, {1});
        m.field(kD000, pu::kX, c.player_x);
        m.field(kD000, pu::kDirection, 2);
        m.air(c.z, c.speed_z);
        m.ram(0xCC76, {uint8_t(c.airborne ? 0 : 1), c.airborne, uint8_t(c.airborne ? 0 : 1)});
        m.ram(0xCC40, {0x0D});
        m.ram(0xCC01, {0xAA, 0x01, 0xAA});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kEnabled), c.enabled);
        EXPECT_EQ(m.byte(0xCC40), c.enabled ? 0x0D : 0);
        EXPECT_EQ(m.wram(1, 0xCC01, 3), (std::vector<uint8_t>{0xAA, uint8_t(c.enabled), 0xAA}));
        EXPECT_EQ(m.byte(0xCC6A), c.request);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        if (!c.enabled) continue; // the record is cleared
        EXPECT_EQ(m.anim_counter(), 0xFF);
        EXPECT_EQ(m.z(), c.z_after);
        EXPECT_EQ(m.speed_z(), c.speed_after);
        EXPECT_EQ(m.field(kD100, kCounter), c.airborne ? c.counter : c.counter - 1);
        EXPECT_EQ(m.field(kD100, pu::kX), c.x_after);
    }
}

} // namespace
