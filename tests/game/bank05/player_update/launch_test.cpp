// State 9, the launch: the rise out of the picture to the floor above or
// back into the room, and the hop off tile 7 onto a free neighbour.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kArgs = 0xCC6B, kView = 0xCD00, kAirborne = 0xCC77, kFloor = 0xCC57, kGrid = 0xCC56;
constexpr uint16_t kDestGroup = 0xCC63, kDestRoom = 0xCC64, kTransition = 0xCC65, kDestPosition = 0xCC66;
constexpr uint16_t kPending = 0xCC67, kCopy = 0xCC3D;
constexpr uint8_t kCounter = 0x06;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t args) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        write(0xFFA8, {0x00});                  // camera_y
        ram(kD000, {1, 0, 0, 0, 9, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x58, 0x00, 0x48});
        ram(kArgs, {args});
        ram(kView, {0x01});
        ram(0xCC89, {0x05});
        ram(0xCC48, {0xD0});                // controlled_object_page
    }
    void frame() { run("func_05_4fc4"); }
    uint8_t sub() const { return field(kD000, pu::kSubState); }
    int16_t z() const { return int16_t(word16(kD000 + 0x0E)); }
    int16_t speed_z() const { return int16_t(word16(kD000 + 0x14)); }
    // Frames until the sub-state changes (at most limit).
    int frames_in(uint8_t sub, int limit = 400) {
        int n = 0;
        while (this->sub() == sub && field(kD000, pu::kState) == 9 && n < limit) {
            frame();
            n++;
        }
        return n;
    }
};

TEST(PlayerLaunch, NothingWhileATextBoxIsOpen) {
    Machine m(0);
    m.ram(0xCBA0, {1});
    m.frame();
    EXPECT_EQ(m.sub(), 0);
    EXPECT_EQ(m.speed_z(), 0);
}

// To the floor above: the same cell one floor up, once the character has
// left the top of the picture; the pose changes after 10 frames.
TEST(PlayerLaunch, ToTheFloorAbove) {
    Machine m(0x02);                        // only bit 0 is read
    m.ram(kFloor, {2});
    m.ram(kGrid, {0x05});
    m.ram(0xCC49, {0x03});
    m.put_wram(2, 0xDC00 + 0x40 * 3 + 0x05, {0x2A});
    m.frame();
    EXPECT_EQ(m.sub(), 1);
    EXPECT_EQ(m.byte(kView), 0);
    EXPECT_EQ(m.byte(0xCC89), 0);
    EXPECT_EQ(m.byte(kAirborne), 0x81);
    EXPECT_EQ(m.speed_z(), -0x400);
    EXPECT_EQ(m.field(kD000, pu::Field(kCounter)), 0x0A);
    for (int i = 0; i < 9; i++) m.frame();
    EXPECT_NE(m.field(kD000, pu::kLocal30), 4);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 4);
    while (m.byte(kPending) == 0 && m.z() > -0x8000) m.frame();
    // Out of the picture: 8 pixels above the view's top edge.
    EXPECT_LE(uint8_t(m.z() >> 8), uint8_t(0x00 - 0x58 - 8));
    EXPECT_EQ(m.byte(kFloor), 3);
    EXPECT_EQ(m.byte(kDestRoom), 0x2A);
    EXPECT_EQ(m.byte(kDestPosition), 0x54);
    EXPECT_EQ(m.byte(kDestGroup), 0x83);
    EXPECT_EQ(m.byte(kTransition), 6);
    EXPECT_EQ(m.byte(kPending), 3);
}

// And back: 30 frames above with the shake, the fall with gravity 0x20,
// 30 frames of recovery.
TEST(PlayerLaunch, RiseAndFallBack) {
    Machine m(0x01);
    m.frame();
    EXPECT_EQ(m.sub(), 2);
    m.frames_in(2);
    EXPECT_EQ(m.sub(), 3);
    EXPECT_EQ(m.byte(kView), 1);
    EXPECT_EQ(m.byte(0xCD18), 8);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 2);
    EXPECT_EQ(m.frames_in(3), 30);
    EXPECT_EQ(m.speed_z(), -0x100);
    m.frames_in(4);
    EXPECT_EQ(m.sub(), 5);
    EXPECT_EQ(m.z(), 0);
    EXPECT_EQ(m.frames_in(5), 30);
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.byte(kAirborne), 0);
}

// Falling back onto tile 7: a hop toward the first free neighbour, down,
// left, up, right; its landing place becomes the respawn place.
TEST(PlayerLaunch, HopOffTile7) {
    struct Case {
        std::vector<uint8_t> blocked;
        uint8_t direction;
    } cases[] = {{{}, 2}, {{0x64}, 3}, {{0x64, 0x53}, 0}, {{0x64, 0x53, 0x44}, 1}, {{0x44, 0x55}, 2}};
    for (const Case& c : cases) {
        Machine m(0x01);
        m.ram(0xCF54, {0x07});
        for (uint8_t cell : c.blocked) m.ram(uint16_t(0xCE00 + cell), {0x0F});
        m.ram(kD000 + pu::kState, {9, 4});
        m.ram(kD000 + 0x0E, {0x00, 0xFF});
        m.ram(kD000 + 0x14, {0x00, 0x02});
        m.frame();
        EXPECT_EQ(m.sub(), 6);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction);
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.direction * 8);
        EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
        EXPECT_EQ(m.speed_z(), -0x300);
        EXPECT_EQ(m.z(), -0x100);
        EXPECT_EQ(m.field(kD000, pu::kLocal30), 4);
        m.frames_in(6);
        EXPECT_EQ(m.field(kD000, pu::kState), 1);
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.byte(kCopy), m.field(kD000, pu::kY));
        EXPECT_EQ(m.byte(kCopy + 1), m.field(kD000, pu::kX));
        EXPECT_EQ(m.byte(kCopy + 2), c.direction);
        if (c.direction == 2) {
            EXPECT_GT(m.field(kD000, pu::kY), 0x58);
        }
        if (c.direction == 3) {
            EXPECT_LT(m.field(kD000, pu::kX), 0x48);
        }
    }
}

} // namespace
