// The side-view mode of state 1: the air step (falls, jumps, landings and
// the failures of the fall) and the frame (water, sliding, the horizontal
// walk, climbing and the step-up snap).
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kAirborne = 0xCC77, kType = 0xCCB6, kTypeBelow = 0xCCB7, kTile = 0xCCB4, kAttached = 0xCCB0;
constexpr uint16_t kHeld = 0xCC45, kAngle = 0xCC47, kEffect = 0xCC78, kRequest = 0xCC6A, kArgs = 0xCC6B;
constexpr uint16_t kLatch = 0xCC73, kFaceUp = 0xCC83, kTransition = 0xCD02, kEquipped = 0xC6C5, kCarry = 0xCC75;
constexpr uint8_t kSpeedZ = 0x14, kLocal36 = 0x36;

class Machine : public pu::Machine {
public:
    // A side-view room (room type 5) with the character at (y, 0x48).
    explicit Machine(uint8_t y = 0x38) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(0xCC4F, {5});
        ram(0xCC50, {0x20});
        ram(kD000, {1, 0, 0, 0, 1, 0});
        ram(kD000 + pu::kYFraction, {0x00, y, 0x00, 0x48});
        field(kD000, pu::kAngle, 0xFF);
        field(kD000, pu::kDirection, 1);
        ram(kAngle, {0xFF});
        ram(kEquipped, {0xFF});
        gbx::own_item(*this, 0x2E);
        watch("func_2bc5");
        watch("func_05_57a9");
    }
    void solid_row(uint8_t row) { ram(uint16_t(0xCE00 + row), std::vector<uint8_t>(16, 0x0F)); }
    void air(uint8_t airborne, int16_t speed_z) {
        ram(kAirborne, {airborne});
        ram(kD000 + kSpeedZ, {uint8_t(speed_z), uint8_t(speed_z >> 8)});
    }
    int16_t speed_z() const { return int16_t(word16(kD000 + kSpeedZ)); }
    uint8_t y() const { return field(kD000, pu::kY); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// Off a ledge: speed_z 0, gravity 0x24 a frame up to 3 pixels a frame, and
// the landing on the floor with the snap to (y AND 0xF8) + 1.
TEST(PlayerSideView, FallAndLand) {
    Machine m;
    m.solid_row(0x90);
    m.air(0x00, 0x0123);
    m.run("func_05_5a7f");
    EXPECT_TRUE(m.t()->f_z);
    EXPECT_EQ(m.byte(kAirborne), 2);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x18);
    EXPECT_EQ(m.speed_z(), 0x24);
    EXPECT_EQ(m.y(), 0x38);
    int16_t last = m.speed_z();
    for (int i = 0; i < 60 && m.byte(kAirborne) == 2; i++) {
        uint8_t y = m.y();
        m.run("func_05_5a7f");
        EXPECT_TRUE(m.t()->f_z);
        if (m.byte(kAirborne) != 2) break;
        EXPECT_LE(m.y() - y, 3);
        EXPECT_EQ(m.speed_z(), std::min<int>(last + 0x24, 0x300));
        last = m.speed_z();
    }
    EXPECT_EQ(last, 0x300);
    EXPECT_EQ(m.byte(kAirborne), 0);
    EXPECT_EQ(m.y(), 0x89);
    EXPECT_EQ(m.speed_z(), 0);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA3});
    // Standing now: the walking part follows.
    m.run("func_05_5a7f");
    EXPECT_FALSE(m.t()->f_z);
}

// The steps of the air kind 2, one frame each.
TEST(PlayerSideView, AirCases) {
    struct Case {
        const char* what;
        uint8_t airborne, y, type, below, local_33, held, attached;
        int16_t speed_z;
        uint8_t y_after;
        int16_t speed_z_after;
        uint8_t airborne_after;
        bool done;
    } cases[] = {
        {"rising", 0x02, 0x38, 0, 0, 0x00, 0, 0, -0x100, 0x37, -0xDC, 2, true},
        {"ceiling", 0x02, 0x38, 0, 0, 0xC0, 0, 0, -0x100, 0x38, -0xDC, 2, true},
        {"slow fall", 0x22, 0x38, 0, 0, 0x00, 0, 0, 0x0010, 0x38, 0x001E, 0x22, true},
        {"carrier", 0x02, 0x3C, 0, 0, 0x00, 0, 0xD5, 0x0100, 0x3C, 0, 0, true},
        {"climb caught", 0x02, 0x3C, 0x10, 0, 0x00, 0x40, 0, 0x0100, 0x3C, 0, 0, true},
        {"climb not held", 0x02, 0x34, 0x10, 0, 0x00, 0x80, 0, 0x0100, 0x35, 0x0124, 2, true},
        {"0x90 below", 0x02, 0x3C, 0, 0x90, 0x00, 0, 0, 0x0100, 0x39, 0, 0, true},
        {"0x90 not yet", 0x02, 0x34, 0, 0x90, 0x00, 0, 0, 0x0100, 0x35, 0x0124, 2, true},
        {"type 1 over 0x10", 0x02, 0x34, 1, 0x10, 0x00, 0, 0, 0x0100, 0x35, 0x0124, 2, true},
        {"speed limit", 0x02, 0x34, 0, 0, 0x00, 0, 0, 0x02F0, 0x36, 0x0300, 2, true},
        {"barely rising", 0x02, 0x34, 0, 0, 0x00, 0, 0, -0x0010, 0x33, 0x0014, 2, true},
    };
    for (const Case& c : cases) {
        Machine m(c.y);
        m.air(c.airborne, c.speed_z);
        m.ram(kType, {c.type, c.below});
        m.field(kD000, pu::kLocal33, c.local_33);
        m.ram(kHeld, {c.held});
        m.ram(kAttached, {c.attached});
        m.run("func_05_5a7f");
        SCOPED_TRACE(c.what);
        EXPECT_EQ(m.y(), c.y_after);
        EXPECT_EQ(m.speed_z(), c.speed_z_after);
        EXPECT_EQ(m.byte(kAirborne), c.airborne_after);
        EXPECT_EQ(m.t()->f_z, c.done);
        if (c.attached) {
            EXPECT_EQ(m.field(kD000, pu::Field(0x12)), 0xFF);
            EXPECT_EQ(m.field(kD000, pu::kAngle), 0xFF);
        }
        EXPECT_EQ(m.sounds(), c.airborne_after ? std::vector<uint8_t>{} : std::vector<uint8_t>{0xA3});
    }
}

// Falls that fail: deep ground (type 4) through the swimming failure, a
// type-1 tile over type 0 with state 2 and argument 2; past y 0xA9 in a
// type-0x10 tile the room change's direction.
TEST(PlayerSideView, FallFailures) {
    {
        Machine m(0x34);
        m.air(0x02, 0x0100);
        m.ram(kType, {0x04, 0x00});
        m.run("func_05_5a7f");
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.byte(kEffect), 0x42);
        EXPECT_EQ(m.field(kD000, pu::kInvincible), 0x78);
        EXPECT_EQ(m.byte(kRequest), 2);
        EXPECT_EQ(m.y(), 0x34) << "no fall in that frame";
    }
    {
        Machine m(0x34);
        m.air(0x02, 0x0100);
        m.ram(kType, {0x01, 0x00});
        m.run("func_05_5a7f");
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x5F});
        EXPECT_EQ(m.byte(kRequest), 2);
        EXPECT_EQ(m.byte(kArgs + 1), 2);
    }
    for (uint8_t type : {0x10, 0x20}) {
        for (uint8_t y : {0xA8, 0xB0}) {
            SCOPED_TRACE(testing::Message() << int(type) << " " << int(y));
            Machine m(y);
            m.air(0x02, 0x0000);
            m.ram(kType, {type, 0x00});
            m.run("func_05_5a7f");
            EXPECT_EQ(m.byte(kTransition), y >= 0xA9 && type == 0x10 ? 0x82 : 0x00);
            EXPECT_TRUE(m.t()->f_z) << "the air step ends the frame's control";
        }
    }
}

// The jump kind: sound 0x53, the jumping animation unless something is
// carried, then the air at once.
TEST(PlayerSideView, JumpAsked) {
    for (uint8_t carry : {0, 1}) {
        Machine m;
        m.air(0x01, -0x200);
        m.field(kD000, pu::kLocal30, 0x05);
        m.ram(kCarry, {carry});
        m.run("func_05_5a7f");
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
        EXPECT_EQ(m.field(kD000, pu::kLocal30), carry ? 0x05 : 0x18);
        EXPECT_EQ(m.byte(kAirborne), 2);
        EXPECT_EQ(m.y(), 0x36);
    }
    // On the ground the feet, a carrier or a climbable tile hold it.
    struct Hold {
        bool feet;
        uint8_t attached, type, below;
    } holds[] = {{true, 0, 0, 0}, {false, 0xD5, 0, 0}, {false, 0, 0x10, 0}, {false, 0, 0, 0x90}};
    for (const Hold& h : holds) {
        Machine m(0x39);
        if (h.feet) m.solid_row(0x40);
        m.field(kD000, pu::kLocal33, h.feet ? 0x30 : 0x00);
        m.ram(kAttached, {h.attached});
        m.ram(kType, {h.type, h.below});
        m.air(0x00, 0x0055);
        m.run("func_05_5a7f");
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.speed_z(), 0x0055);
        EXPECT_EQ(m.byte(kAirborne), 0);
    }
}

// The frame: into and out of the water.
TEST(PlayerSideView, Water) {
    {
        Machine m(0x39);
        m.solid_row(0x40);
        m.ram(0xCF34, {0x1B});
        m.run("func_05_58b2");
        EXPECT_EQ(m.calls_of("func_2bc5").size(), 1u);
        EXPECT_EQ(m.calls_of("func_05_57a9").size(), 1u);
        EXPECT_EQ(m.byte(kEffect), 0x02) << "the swimming entry in the same frame";
    }
    for (uint8_t below : {0x00, 0x1A}) {
        Machine m(0x39);
        m.ram(kEffect, {0x02});
        m.ram(0xCF44, {below});
        m.ram(kAngle, {0x18});
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kEffect), 0x00);
        EXPECT_TRUE(m.calls_of("func_05_57a9").empty());
        if (below == 0x1A) {
            EXPECT_TRUE(m.calls_of("func_2bc5").empty());
            EXPECT_EQ(m.speed_z(), 0) << "no hop: type 0x30 below holds it";
            EXPECT_EQ(m.byte(kAirborne), 0);
        } else {
            EXPECT_EQ(m.calls_of("func_2bc5").size(), 1u);
            EXPECT_EQ(m.speed_z(), int16_t(0xFE60 + 0x24));
            EXPECT_EQ(m.byte(kAirborne), 2);
            EXPECT_EQ(m.y(), 0x37);
        }
    }
}

// Standing on the floor: sliding on type 0x40 (not with item 0x21) and on
// while the latch holds; plain floor moves only sideways; a climbable tile
// in all directions, facing up without floor under the feet.
TEST(PlayerSideView, Walking) {
    struct Case {
        uint8_t tile, below_tile, latch, equipped, input;
        bool feet;
        uint8_t latch_after, angle_after, face_up, direction, x_after;
    } cases[] = {
        {0x00, 0x20, 0, 0xFF, 0xFF, true, 6, 0xFF, 0, 1, 0x48},  {0x00, 0x20, 0, 0x21, 0xFF, true, 0, 0xFF, 0, 1, 0x48},
        {0x00, 0x00, 6, 0xFF, 0xFF, true, 6, 0xFF, 0, 1, 0x48},  {0x00, 0x00, 0, 0xFF, 0x04, true, 0, 0x08, 0, 1, 0x49},
        {0x00, 0x00, 0, 0xFF, 0x1C, true, 0, 0x18, 0, 3, 0x47},  {0x00, 0x00, 0, 0xFF, 0x00, true, 0, 0xFF, 0, 0, 0x48},
        {0x16, 0x00, 0, 0xFF, 0x00, false, 0, 0x00, 1, 0, 0x48}, {0x16, 0x00, 0, 0xFF, 0x1C, true, 0, 0x1C, 0, 3, 0x47},
    };
    for (const Case& c : cases) {
        Machine m(0x39);
        if (c.feet) m.solid_row(0x40);
        m.ram(0xCF34, {c.tile});
        m.ram(0xCF44, {c.below_tile});
        m.ram(kLatch, {c.latch});
        m.ram(kEquipped, {c.equipped});
        m.ram(kAngle, {c.input});
        m.field(kD000, pu::kLocal30, 0x10); // animation 0x10 running, 5 frames left
        m.ram(kD000 + 0x20, {0x05});
        m.run("func_05_58b2");
        SCOPED_TRACE(testing::Message() << std::hex << int(c.tile) << " " << int(c.below_tile) << " " << int(c.input));
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.byte(kLatch), c.latch_after);
        EXPECT_EQ(m.field(kD000, pu::Field(kLocal36)), c.latch_after ? 0x88 : 0x00);
        if (!c.latch_after) {
            EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle_after);
        }
        EXPECT_EQ(m.byte(kFaceUp), c.face_up);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.direction) << "turned toward the input";
        EXPECT_EQ(m.field(kD000, pu::kX), c.x_after) << "a step along the input, none without";
        EXPECT_EQ(m.byte(kD000 + 0x20), c.input == 0xFF ? 0x10 : 0x04) << "standing starts it afresh, a step moves it on";
    }
    // A pull item's hold (bit 6) ends the air and hands over to the ordinary walk.
    {
        Machine m(0x39);
        m.air(0x02, 0x0100); // falling, no floor under the feet
        m.ram(0xCC79, {0x40});
        m.watch("func_05_5bae");
        m.run("func_05_58b2");
        EXPECT_EQ(m.byte(kAirborne), 0);
        EXPECT_EQ(m.speed_z(), 0x0100) << "no fall step";
        EXPECT_EQ(m.y(), 0x39);
        EXPECT_EQ(m.calls_of("func_05_5bae").size(), 1u);
    }
    // A pose owner keeps the facing.
    Machine m(0x39);
    m.solid_row(0x40);
    m.ram(kAngle, {0x18});
    m.ram(0xCC7B, {0x01});
    m.run("func_05_58b2");
    EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
}

// Above a 0x90 floor the feet go onto its top.
TEST(PlayerSideView, StepUpSnap) {
    for (uint8_t y : {0x38, 0x39}) {
        Machine m(y);
        m.ram(kAttached, {0xD5});
        m.ram(0xCF44, {0x17});
        m.run("func_05_58b2");
        EXPECT_EQ(m.y(), 0x39);
    }
    Machine m(0x38);
    m.ram(kAttached, {0xD5});
    m.ram(0xCF44, {0x17});
    m.ram(kAngle, {0x08});
    m.ram(0xCC7C, {1});     // in place: the angle stays 0x08
    m.run("func_05_58b2");
    EXPECT_EQ(m.y(), 0x38) << "a sideways angle does not snap";
}

} // namespace
