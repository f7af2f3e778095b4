// The air step of the top-down mode: take-off, gravity and its slow fall,
// the fall speed limit, and the landing back in state 1.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kAirborne = 0xCC77;

class Machine : public pu::Machine {
public:
    // In state 1 at (0x38, 0x48) over cell 0x34 (tile `tile`, room type 0),
    // height z and speed_z as given.
    Machine(int16_t z, int16_t speed_z, uint8_t airborne, uint8_t tile = 0x00) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48, uint8_t(z), uint8_t(z >> 8)});
        ram(kD000 + 0x14, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
        ram(0xCF34, {tile});
        ram(kAirborne, {airborne});
        ram(0xCC47, {0x0C});
        ram(kD000 + 0x12, {0x03, 0x06});   // a steer timer and period
        field(kD000, pu::Field(0x36), 0x88);
        field(kD000, pu::kLocal35, 5);
        field(kD000, pu::kAngle, 0x04);
        field(kD000, pu::kSpeed, 0x14);
    }
    int16_t z() const { return int16_t(word16(kD000 + 0x0E)); }
    int16_t speed_z() const { return int16_t(word16(kD000 + 0x14)); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

TEST(PlayerJumps, InTheAir) {
    struct Case {
        uint8_t airborne;
        int16_t z, speed_z;
        uint8_t airborne_after;
        int16_t z_after, speed_z_after;
        bool took_off;
        uint8_t local_33;
    } cases[] = {
        {0x00, 0x0000, -0x200, 0x00, 0x0000, -0x200, false, 0x5A}, // on the ground: nothing
        {0x00, -0x0100, 0, 0x02, -0x0100, 0x20, true, 0x5A},       // above it: in the air at once
        {0x42, -0x0400, -0x200, 0x42, -0x0600, -0x1E0, false, 0x5A},
        {0x22, -0x0400, -0x200, 0x22, -0x0600, -0x1F6, false, 0x5A}, // the slow fall
        {0x82, -0x0400, -0x200, 0x82, -0x0600, -0x1E0, false, 0x00}, // over an edge: no walls
        {0x02, -0x1000, 0x2F0, 0x02, -0x0D10, 0x300, false, 0x5A},   // the fall speed limit
        {0x02, -0x1000, 0x2C0, 0x02, -0x0D40, 0x2E0, false, 0x5A},
        {0x02, -0x7F00, 0x7EF0, 0x02, -0x0010, 0x300, false, 0x5A}, // 0x7F10: limited
        {0x02, 0x0000, -0x8000, 0x02, -0x8000, -0x7FE0, false, 0x5A}, // 0x8020 rises: no limit
        {0x00, -0x0200, 0, 0x02, -0x0200, 0x20, true, 0x5A},
        {0x00, -0x4100, 0, 0x02, -0x4100, 0x20, true, 0x5A},
    };
    for (const Case& c : cases) {
        Machine m(c.z, c.speed_z, c.airborne);
        m.field(kD000, pu::kLocal33, 0x5A);
        m.set([](GBContext* x) { x->b = 0x5A; }); // as the frame code leaves it
        m.run("func_05_59e2");
        EXPECT_EQ(m.byte(kAirborne), c.airborne_after) << std::hex << int(c.airborne) << " " << c.z << " " << c.speed_z;
        EXPECT_EQ(m.z(), c.z_after);
        EXPECT_EQ(m.speed_z(), c.speed_z_after);
        EXPECT_EQ(m.field(kD000, pu::kLocal33), c.local_33);
        auto animations = m.calls_of("func_2a51");
        ASSERT_EQ(animations.size(), c.took_off ? 1u : 0u);
        if (c.took_off) {
            EXPECT_EQ(animations[0].a, 0x18);
        }
        EXPECT_TRUE(m.sounds().empty()) << "no take-off sound";
        EXPECT_EQ(m.word16(kD000 + 0x12), c.airborne ? 0 : c.took_off ? 0 : 0x0603);
    }
}

TEST(PlayerJumps, TakeOff) {
    struct Case {
        uint8_t airborne, carry, slippery_tile;
        uint8_t airborne_after, angle, speed;
        bool animation;
        uint8_t pose = 0;
    } cases[] = {
        {0x01, 0, 0x00, 0x02, 0x0C, 0x28, true}, // the d-pad's angle at walking speed
        {0x81, 0, 0x00, 0x82, 0x04, 0x14, true}, // over an edge: as it was
        {0x41, 2, 0x00, 0x42, 0x0C, 0x28, false},
        {0x01, 0, 0x00, 0x02, 0x0C, 0x28, false, 1}, // a pose owner keeps its animation
        {0x01, 1, 0x00, 0x02, 0x0C, 0x28, false, 1},
    };
    for (const Case& c : cases) {
        Machine m(0, -0x300, c.airborne);
        m.ram(0xCC75, {c.carry});
        m.ram(0xCC7B, {c.pose});
        m.ram(0xCCB6, {0x05});
        m.run("func_05_59e2");
        EXPECT_EQ(m.byte(kAirborne), c.airborne_after) << std::hex << int(c.airborne);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), c.speed);
        EXPECT_EQ(m.byte(0xCCB6), c.airborne & 0x80 ? 0x05 : 0x00);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
        EXPECT_EQ(m.calls_of("func_2a51").size(), c.animation ? 1u : 0u);
        EXPECT_EQ(m.z(), -0x300);
        EXPECT_EQ(m.speed_z(), -0x2E0);
    }
    // On slippery ground the take-off keeps the slide.
    Machine m(0, -0x300, 0x01);
    m.ram(0xCCB8, {0x40});
    m.run("func_05_59e2");
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x04);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
}

// The landing: back in state 1 with the ground steps run at once; on a hole
// the time on it starts at 4.
TEST(PlayerJumps, Landing) {
    for (uint8_t tile : {0x00, 0xF3}) {
        Machine m(-0x0080, 0x0120, 0x02, tile);
        m.field(kD000, pu::kState, 0x0B);
        m.field(kD000, pu::kSubState, 2);
        m.field(kD000, pu::kLocal30, 0x05);
        m.field(kD000, pu::kLocal33, 0x5A);
        m.set([](GBContext* x) { x->b = 0x5A; });
        m.run("func_05_59e2");
        EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x10) << "the standing animation";
        EXPECT_EQ(m.field(kD000, pu::kLocal33), 0x00) << "the walls probed again";
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.z(), 0);
        EXPECT_EQ(m.speed_z(), 0);
        EXPECT_EQ(m.field(kD000, pu::Field(0x36)), 0);
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.field(kD000, pu::kSubState), 0);
        EXPECT_EQ(m.field(kD000, pu::kLocal35), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA3});
        EXPECT_EQ(m.calls_of("func_05_5f6b").size(), 1u);
        EXPECT_EQ(m.byte(0xCCB6), tile ? 0x01 : 0x00);
        EXPECT_EQ(m.byte(0xCCB5), tile ? 4 : 0) << "the tile's frames";
        EXPECT_EQ(m.calls_of("func_05_5dd9").size(), tile ? 1u : 0u) << "the hole pull";
    }
}

// The landing's hole pull by the ground type found, one tile of each type:
// types 1 and 2 start the time on the tile at 4, the others do not.
TEST(PlayerJumps, LandingGroundTypes) {
    struct Case {
        uint8_t room_type, tile, type;
    } cases[] = {{3, 0x48, 2},    {3, 0x4D, 3},    {3, 0xF5, 1},    {3, 0xFD, 7},    {3, 0x50, 6},    {3, 0x54, 9},
                 {3, 0x57, 0x0C}, {3, 0x60, 0x0D}, {3, 0x8C, 0x0F}, {3, 0x55, 0x0A}, {3, 0x56, 0x0B}, {3, 0x61, 0x10},
                 {3, 0xFA, 0x11}, {0, 0xDD, 0x04}, {0, 0xF8, 0x05}, {0, 0x20, 0x08}, {0, 0xDB, 0x0E}, {0, 0xD1, 0x12},
                 {0, 0xD4, 0x13}, {0, 0xD2, 0x14}, {0, 0xD3, 0x15}};
    for (const Case& c : cases) {
        uint8_t tile = c.tile, type = c.type;
        Machine m(-0x0080, 0x0120, 0x02, tile);
        m.ram(0xCC4F, {c.room_type});
        m.run("func_05_59e2");
        // The footsteps' type is cleared at once, its time with it.
        uint8_t kept = type == 0x11 ? 0 : type;
        EXPECT_EQ(m.byte(0xCCB6), kept) << int(tile);
        EXPECT_EQ(m.byte(0xCCB5), kept == 0 ? 0 : type <= 2 ? 4 : 1) << "4, or the ground step's first frame on the tile";
    }
    // Onto a hole of the type of the last frame from another cell: the step
    // counts as most of the time there, and the landing still starts it at 4.
    Machine m(-0x0080, 0x0120, 0x02, 0xF3);
    m.ram(0xCCB3, {0x00, 0x00, 0x00, 0x01}); // last frame: cell 0x00, type 1
    m.run("func_05_59e2");
    EXPECT_EQ(m.byte(0xCCB6), 1);
    EXPECT_EQ(m.byte(0xCCB5), 4);
}

} // namespace
