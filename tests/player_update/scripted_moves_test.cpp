// State 6, thrown upward: 8 frames straight up, on up while inside a wall
// or while a screen transition runs, then a short hop back to state 1.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::Machine;

TEST(PlayerScriptedMoves, ThrownUpward) {
    Machine m;
    m.write(0xFFAC, {0x00});
    m.write(0xFFB3, {0xA0});
    m.ram(kD000, {1, 0, 0, 0, 6, 0});
    m.ram(kD000 + pu::kYFraction, {0x00, 0x80, 0x00, 0x48});
    m.field(kD000, pu::kDirection, 2);
    m.ram(0xCC88, {1});                  // mount_state
    m.ram(0xCD00, {0x00});               // a screen transition runs
    for (int frame = 1; frame <= 8; frame++) {
        m.run("func_05_527b");
        EXPECT_EQ(m.field(kD000, pu::kY), 0x80 - 2 * frame) << frame;
    }
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 0);
    EXPECT_EQ(m.byte(0xCC77), 0x81);
    EXPECT_EQ(m.read(0xC0A0), 0x53);
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2) << "held while the transition runs";
    EXPECT_EQ(m.field(kD000, pu::kY), 0x70);
    // Inside a wall it goes on up.
    m.ram(0xCD00, {0x01});
    m.ram(0xCE74, {0x0F});
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kY), 0x6E);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    m.ram(0xCE64, {0x0F});
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kY), 0x6C);
    m.ram(0xCE64, {0x00});
    m.ram(0xCE74, {0x00});
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 3);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x0A);
    ASSERT_LT(int8_t(m.field(kD000, pu::Field(0x0F))), 0) << "off the ground";
    int frames = 0;
    while (m.field(kD000, pu::kState) == 6 && frames < 200) {
        m.run("func_05_527b");
        frames++;
    }
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.byte(0xCC77), 0);
    EXPECT_EQ(m.byte(0xCC88), 0);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), 0);
    EXPECT_LT(m.field(kD000, pu::kY), 0x6C) << "the hop goes on up";
    EXPECT_GT(frames, 20);
}

} // namespace
