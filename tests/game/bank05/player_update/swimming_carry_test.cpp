// The swimming companion carried and thrown (the carried state's dispatch
// runs in the interpreter), swimming back, and the charge with and without
// a hit.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state, uint8_t sub_state = 0) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {3, 0x0C, 0, 0, state, sub_state});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x58);
        field(kD000, pu::kX, 0x38);
        ram(0xCC48, {0xD0});
        ram(0xCC4F, {0});
        ram(0xCC47, {0xFF});
        ram(0xDC10, {0x28});
        allow_fallback(6, 0x4713, 0x4723);
        allow_fallback(5, 0x736E, 0x7370);
    }
    void frame() { run("func_05_72ce", 0xD1); }
};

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
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x18 + 1);
}

// Thrown: the bounds clamp (y below 8 goes to 0x10) and stop the carry
// object; the first frame remembers the thrower's place.
TEST(PlayerSwimmingCarry, Thrown) {
    struct Case {
        uint8_t y, x, group;
        uint8_t y_after, x_after;
        bool stopped;
    } cases[] = {
        {0x58, 0x58, 0, 0x58, 0x58, false}, {0x06, 0x58, 0, 0x10, 0x58, true}, {0x58, 0x02, 0, 0x58, 0x04, true},
        {0x7C, 0x58, 0, 0x7A, 0x58, true},  {0x7C, 0x58, 1, 0x7C, 0x58, false}, {0x58, 0xA0, 0, 0x58, 0x9B, true},
        {0x58, 0xA0, 1, 0x58, 0xA0, false},
    };
    for (const Case& c : cases) {
        Machine m(2, 2);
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
        EXPECT_EQ(m.wram(1, kD100 + 0x39, 3), (std::vector<uint8_t>{0x58, 0x38, 0x00}));
    }
}

// Into water it swims back along the straight angle toward the thrower
// until dry ground.
TEST(PlayerSwimmingCarry, SwimsBack) {
    Machine m(2, 2);
    m.ram(kD100 + 0x3F, {0xFF});
    m.ram(0xCF55, {0xFD}); // water under (0x58, 0x58)
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 0x0B);
    EXPECT_EQ(m.byte(kD100 + 0x38), 4);
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18) << "the thrower is to the left";
    EXPECT_EQ(m.field(kD100, pu::kDirection), 3);
    m.ram(0xCF55, {0x00});
    int frames = 0;
    while (m.field(kD100, pu::kState) == 0x0B && frames < 60) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
    EXPECT_EQ(m.byte(kD100 + 0x38), 0);
    EXPECT_LT(m.field(kD100, pu::kX), 0x58);
}

// Set down: on land waiting, in water waiting with offset 4, on kind 2
// falling in.
TEST(PlayerSwimmingCarry, SetDown) {
    struct Case {
        uint8_t tile, state, offset;
    } cases[] = {{0x00, 1, 0}, {0xFE, 1, 4}, {0xF3, 4, 0}};
    for (const Case& c : cases) {
        Machine m(2, 3);
        m.ram(0xCF55, {c.tile});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state) << int(c.tile);
        EXPECT_EQ(m.byte(kD100 + 0x38), c.offset);
        EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
    }
}

// The charge: A while ridden; without a hit it steps back 12 frames and
// rides on, with one it adds a 20-frame recoil.
TEST(PlayerSwimmingCarry, Charge) {
    for (bool hit : {false, true}) {
        Machine m(5);
        m.ram(kD100 + 0x3C, {0xFF});
        m.ram(0xCC48, {0xD1});
        m.field(kD000, pu::kId, 9);
        m.ram(0xCC46, {0x01});
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kState), 8);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x1E);
        EXPECT_EQ(m.byte(0xCC77), 1);
        EXPECT_EQ(m.wram(1, 0xD600, 2), (std::vector<uint8_t>{1, 0x2B}));
        m.ram(0xCC46, {0x00});
        // The dash ends on the animation's cue.
        m.field(kD100, pu::kAnimParam, 0x80);
        m.field(kD100, pu::Field(0x20), 5);
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kSubState), 1);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x18) << "backward, facing on";
        EXPECT_EQ(m.field(kD100, pu::kDirection), 1);
        m.ram(kD100 + 0x35, {uint8_t(hit)});
        int frames = 0;
        while (m.field(kD100, pu::kState) == 8 && frames < 60) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, hit ? 12 + 20 : 12) << hit;
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.byte(0xCC77), 0);
    }
}

} // namespace
