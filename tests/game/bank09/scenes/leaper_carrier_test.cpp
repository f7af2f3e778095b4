// Id 0x6E: the hovering leaper, the carrier that bounces off with the
// player, and the reset of game flags 0x0F-0x11.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kAngle = 0x09, kVelocityX = 0x12, kSpeedZ = 0x14, kDirection = 0x08;

void leaper(Machine& m, uint8_t x) {
    m.set_field(kId, {0x6E, 0x00});
    m.set_field(kY, {0x50, 0x00, x});
    m.ram(0xCC00, {0x01}); // frame_tick: no bob step
}

// The leap: 60 frames left at 0.375 pixels a frame, peaking at -42 after
// 32 frames; it ends 12 pixels up, where the hover keeps it. x stays at
// 0x18 or more.
TEST(Leaper, LeapsThenHovers) {
    for (uint8_t x : {0x60, 0x1A}) {
        SCOPED_TRACE(int(x));
        Machine m;
        leaper(m, x);
        m.watch("func_1702");
        m.watch("func_15e9");
        m.watch("func_25b8");
        m.watch("func_25cb");
        m.frame("func_09_6b22");
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        ASSERT_EQ(m.calls_of("func_1702").size(), 1u);
        EXPECT_EQ(m.calls_of("func_1702")[0].a, 0x17);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(Field(0x1A)), 0xC0);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(Field(kAngle)), 0x18);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.wram(1, uint16_t(kRecord + kSpeedZ), 2), (std::vector<uint8_t>{0x80, 0xFD}));
        int peak = 0, peak_frame = 0, at_0x19 = 0;
        for (int frame = 1; frame <= 60; frame++) {
            m.frame("func_09_6b22");
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << frame; // animated every frame
            if (m.field(kX) == 0x19) at_0x19++;
            if (frame == 60) { // the hover shows animation 0
                ASSERT_EQ(m.calls_of("func_25cb").size(), 1u);
                EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x00);
            }
            int height = int16_t(m.field(kZ) << 8 | m.field(Field(0x0E)));
            if (height < peak) {
                peak = height;
                peak_frame = frame;
            }
            EXPECT_GE(m.field(kX), 0x18);
            EXPECT_EQ(m.field(kState), frame < 60 ? 0x01 : 0x02);
        }
        EXPECT_EQ(peak >> 8, -42); // z 0xD6
        EXPECT_EQ(peak_frame, 32);
        EXPECT_EQ(m.field(kZ), 0xF4);
        EXPECT_EQ(m.field(Field(kVelocityX)), 0xF4);
        EXPECT_EQ(m.byte(0xCFC0), 0x04);
        EXPECT_EQ(m.byte(0xCFC1), m.field(kX));
        if (x == 0x1A) { EXPECT_GT(at_0x19, 0); } // x 0x19 is still free
        if (x == 0x1A) EXPECT_EQ(m.field(kX), 0x18);
        else EXPECT_EQ(m.field(kX), 0x60 - 23); // 22.5 pixels left
    }
}

// The hover: a step of the bob table every fourth frame, from entry 1;
// the bit that ends it is seen on every frame.
TEST(Leaper, HoverBobsAndEnds) {
    const int8_t bob[16] = {0, 0, -1, -1, -1, -2, -2, -2, -2, -2, -2, -1, -1, -1, -1, 0};
    Machine m;
    m.set_field(kEnabled, {0x81, 0x6E, 0x00, 0x00, 0x02, 0x00, 0x00});
    m.set_field(kZ, {0xF4});
    m.set_field(Field(kVelocityX), {0xF4});
    for (int tick = 0; tick < 72; tick++) {
        m.ram(0xCC00, {uint8_t(tick)});
        m.frame("func_09_6b22");
        int steps = tick / 4 + 1;
        EXPECT_EQ(m.field(kCounter), uint8_t(steps));
        EXPECT_EQ(m.field(kZ), uint8_t(0xF4 + bob[steps & 15])) << tick;
    }
    m.ram(0xCC00, {0x03});
    m.ram(0xCFC0, {0x80});
    m.frame("func_09_6b22");
    EXPECT_TRUE(m.deleted());
}

// With room_vars bit 7 already set the leap's end still writes its bit and
// x, and the record goes in the same frame.
TEST(Leaper, EndsAtOnceWhenTold) {
    Machine m;
    leaper(m, 0x60);
    m.set_field(kState, {0x01, 0x00, 0x01});
    m.ram(0xCFC0, {0x80});
    m.frame("func_09_6b22");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCFC0), 0x84);
    EXPECT_EQ(m.byte(0xCFC1), 0x60);
}

// The carrier: not in a room whose bit 6 is set; otherwise its script.
TEST(Carrier, StartsItsScript) {
    for (uint8_t flags : {0x40, 0xBF}) {
        SCOPED_TRACE(int(flags));
        Machine m;
        m.room_flag_byte(flags);
        m.set_field(kId, {0x6E, 0x01});
        m.put_script(0x6A28, {0xF0, 0x80, 0x02, 0x00});
        m.frame("func_09_6b22");
        if (flags & 0x40) {
            EXPECT_TRUE(m.deleted());
            continue;
        }
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(Field(0x18)) | m.field(Field(0x19)) << 8, 0x6A28);
        m.frame("func_09_6b22");
        m.frame("func_09_6b22");
        EXPECT_EQ(m.field(kState), 0x02); // the script's hand-over
    }
}

// Its script stands still while the player is defeated.
TEST(Carrier, ScriptWaitsWhileThePlayerIsDefeated) {
    Machine m;
    m.set_field(kEnabled, {0x81, 0x6E, 0x01, 0x00, 0x01});
    m.put_script(0x7F00, {0x80, 0x02, 0x00});
    m.set_field(Field(0x18), {0x00, 0x7F});
    m.ram(0xCC34, {0x01});
    m.frame("func_09_6b22");
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.field(Field(0x18)), 0x00);
    m.ram(0xCC34, {0x00});
    m.frame("func_09_6b22");
    EXPECT_EQ(m.field(kState), 0x02);
}

// The pick-up frame of a carrier that does not move: onto the player's y
// and x, its fractions kept, and the bounce's first speed less one frame of
// gravity.
TEST(Carrier, PickUpOntoThePlayer) {
    Machine m;
    m.allow_fallback(0x09, 0x6BD5, 0x6BD8);
    m.set_field(kEnabled, {0x81, 0x6E, 0x01, 0x00, 0x02, 0x00});
    m.set_field(Field(kAngle), {0x80});
    m.set_field(kY, {0x30, 0x33, 0x70, 0x44});
    m.ram(0xCC00, {0x00});
    m.ram(0xD00B, {0x2E, 0x11, 0x40, 0x22, 0x00});
    m.frame("func_09_6b22");
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + kY), 4), (std::vector<uint8_t>{0x2E, 0x33, 0x40, 0x44}));
    EXPECT_EQ(m.byte(0xD00B), 0x2E);
    EXPECT_EQ(m.byte(0xD00D), 0x40);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + kSpeedZ), 2), (std::vector<uint8_t>{0x40, 0xFE}));
    EXPECT_EQ(m.field(kSubState), 0x01);
}

// The flight: onto the player, who is carried and turned every other
// frame; turned down at the top edge; when the bounce dies out the player
// is put down once more and asked to stand.
TEST(Carrier, FlightWithThePlayer) {
    Machine m;
    m.allow_fallback(0x09, 0x6BD5, 0x6BD8);
    m.set_field(kEnabled, {0x81, 0x6E, 0x01, 0x00, 0x02, 0x00});
    m.set_field(Field(kAngle), {0x04});
    m.set_field(kSpeed, {0x28});
    m.ram(0xD008, {0x02});
    m.ram(0xD00B, {0x0E, 0x00, 0x40, 0x00, 0x00});
    int frames = 0, turns = 0;
    bool turned_down = false;
    uint8_t last[3] = {};
    while (!m.deleted() && frames < 400) {
        m.ram(0xCC00, {uint8_t(frames)});
        uint8_t direction = m.byte(0xD008);
        m.frame("func_09_6b22");
        if (frames & 1) {
            EXPECT_EQ(m.byte(0xD008), (direction + 1) & 3);
            turns++;
        } else {
            EXPECT_EQ(m.byte(0xD008), direction);
        }
        if (m.deleted()) break;
        if (frames == 0) {
            EXPECT_EQ(m.field(kSubState), 0x01);
        }
        last[0] = m.field(kY), last[1] = m.field(kX), last[2] = m.field(kZ);
        EXPECT_EQ(m.byte(0xD00B), last[0]);
        EXPECT_EQ(m.byte(0xD00D), last[1]);
        EXPECT_EQ(m.byte(0xD00F), last[2]);
        if (last[0] < 8) {
            EXPECT_EQ(m.field(Field(kAngle)), 0x0C);
            turned_down = true;
        }
        frames++;
    }
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(turned_down);
    EXPECT_GT(turns, 0);
    EXPECT_EQ(m.byte(0xCC6B), 0x02);
    EXPECT_EQ(m.byte(0xD00F), 0x00); // put down on the ground
    EXPECT_GT(frames, 20);
}

TEST(FlagReset, ClearsThreeFlags) {
    Machine m;
    for (uint8_t flag = 0x0E; flag <= 0x12; flag++) m.flag(flag);
    m.set_field(kId, {0x6E, 0x02});
    m.frame("func_09_6b22");
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.flag_set(0x0E));
    EXPECT_FALSE(m.flag_set(0x0F));
    EXPECT_FALSE(m.flag_set(0x10));
    EXPECT_FALSE(m.flag_set(0x11));
    EXPECT_TRUE(m.flag_set(0x12));
}

} // namespace
