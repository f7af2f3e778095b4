// The flying companion's flight: the take-off, the climb and hover without
// presses, wing beats, the hover over a kind-1 tile, the dive charged or
// not, and the charged landing's shake and shock record.
#include "player_update.h"

#include <algorithm>

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    Machine() {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {3, 0x0D, 0, 0, 8, 0});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD100 + 0x3C, {0xFF});
        ram(kD000, {1, 9, 0, 0, 0, 0});
        ram(0xCC48, {0xD1});
        ram(0xCC47, {0xFF});
        ram(0xCC4F, {0});
        ram(0xC610, {0x0D});
        allow_fallback(6, 0x4713, 0x4723);
    }
    void frame() { run("func_05_772b", 0xD1); }
    // Frames until the flight ends (state 8 left), at most n.
    int fly(int n = 200) {
        int frames = 0;
        while (field(kD100, pu::kState) == 8 && frames < n) {
            frame();
            frames++;
        }
        return frames;
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// No presses: 20 frames up, 4 of hover, then down with gravity 0x10.
TEST(PlayerFlyingFlight, PlainFlight) {
    Machine m;
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFEC0);
    EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x28);
    EXPECT_EQ(m.byte(kD100 + 0x39), 4);
    int top = 0, landed = 0;
    int highest = 0;
    for (int i = 1; i <= 60 && !landed; i++) {
        m.frame();
        int z = int8_t(m.field(kD100, pu::kZ));
        if (z < highest) {
            highest = z;
            top = i;
        }
        if (m.field(kD100, pu::kState) == 5) landed = i;
    }
    EXPECT_TRUE(top == 19 || top == 20) << "the climb lasts 20 frames: " << top;
    EXPECT_EQ(landed, 20 + 4 + 20 + 1) << "up, hover, the same way down";
    EXPECT_EQ(m.byte(kD100 + 0x39), 0);
    EXPECT_EQ(m.byte(0xCC77), 0);
}

// A wing beat after the climb adds 8 hover frames, at most 16 of them.
TEST(PlayerFlyingFlight, WingBeats) {
    struct Case {
        uint8_t beats, hover;
        uint8_t beats_after, hover_after;
    } cases[] = {{0, 4, 1, 11}, {0x0F, 0, 0x10, 7}, {0x10, 2, 0x10, 1}};
    for (const Case& c : cases) {
        Machine m;
        m.field(kD100, pu::kSubState, 1);
        m.field(kD100, pu::kZ, 0xE0);
        m.ram(kD100 + 0x39, {c.hover, c.beats, 0});
        m.ram(0xCC46, {0x01});
        m.ram(0xCC45, {0x01});
        m.frame();
        EXPECT_EQ(m.byte(kD100 + 0x3A), c.beats_after) << int(c.beats);
        EXPECT_EQ(m.byte(kD100 + 0x39), c.hover_after) << int(c.beats);
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x53), c.beats < 0x10 ? 1 : 0);
    }
}

// A kind-1 tile below stops the flight: 60 frames of hover with object
// 0x9F 0x20 pixels up, then the fall onto the tile.
TEST(PlayerFlyingFlight, OverKind1) {
    Machine m;
    m.field(kD100, pu::kSubState, 1);
    m.field(kD100, pu::kZ, 0xE0);
    m.ram(0xCF55, {0xFD});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 5);
    EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 0x3C);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0);
    EXPECT_EQ(m.byte(0xD241), 0x9F);
    EXPECT_EQ(m.byte(0xD24F), 0xE0 - 0x20);
    EXPECT_EQ(m.byte(0xD246), 0x3C);
    for (int i = 0; i < 60; i++) m.frame();
    EXPECT_EQ(m.field(kD100, pu::kZ), 0xE0) << "in place";
    m.fly();
    EXPECT_EQ(m.field(kD100, pu::kState), 4) << "down into the hazard";
    EXPECT_EQ(m.byte(kD100 + 0x37), 0x0D);
}

// A held 10 frames after the climb charges; released early the dive lands
// back in the ride; charged to 0x28 it flashes the rider, at the landing
// shakes the screen and makes the shock record.
TEST(PlayerFlyingFlight, Dive) {
    for (int held : {20, 0x40}) {
        Machine m;
        m.field(kD100, pu::kSubState, 1);
        m.field(kD100, pu::kZ, 0xE0);
        m.ram(kD100 + 0x14, {0x00, 0x00});
        m.ram(0xCC45, {0x01});
        int frames = 0;
        while (m.field(kD100, pu::kSubState) == 1 && frames < 20) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, 10) << held;
        m.field(kD000, pu::kCollisionFlags, 0x80);
        m.field(kD100, pu::kCollisionFlags, 0x80);
        for (int i = 0; i < held; i++) m.frame();
        bool charged = 10 + held >= 0x28;
        // Charged past 0x28 neither takes part in collisions.
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags) & 0x80, charged ? 0 : 0x80) << held;
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags) & 0x80, charged ? 0 : 0x80) << held;
        m.ram(0xCC45, {0x00});
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kSubState), 3) << held;
        if (charged) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x17 + 1);
        }
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x4F), charged ? 1 : 0) << held;
        m.fly();
        m.frame();
        EXPECT_EQ(m.byte(0xCD18), charged ? 0x0F : 0);
        EXPECT_EQ(m.byte(0xD601), charged ? 0x28 : 0);
        EXPECT_EQ(m.byte(0xC646) & 0x20, charged ? 0x20 : 0);
        // The landing animation's end cue ended the dive: both take part in
        // collisions again.
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags) & 0x80, 0x80);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags) & 0x80, 0x80);
    }
}

} // namespace
