// The companions' ledge jump, hazards, pull to the hole's centre and the
// respawn at the saved place.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t id = 0x0B) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, id, 0, 0, 1, 0});
        ram(kD100 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48});
        ram(kD000, {1, 9, 0, 0, 1, 0});
        ram(0xCC48, {0xD0});
        ram(0xCC4F, {0});
        allow_fallback(6, 0x4713, 0x4723);
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// Both points of the leading edge, not the top; the ledge's drop along the
// motion; 0xDD drops down anywhere.
TEST(PlayerCompanionHazards, LedgeJumpStart) {
    struct Case {
        uint8_t input, angle, local_33, tile_cell, tile;
        bool jumps;
        uint8_t x = 0x48;
    } cases[] = {
        // The offset beside the edge reaches the next cell; input across
        // the motion; an empty tile; a tile in column 0.
        {0x08, 0x08, 0x03, 0x35, 0x26, true, 0x4C}, {0x18, 0x18, 0x0C, 0x33, 0x25, true, 0x44},
        {0x08, 0x10, 0x30, 0x44, 0x54, false}, {0x10, 0x10, 0x30, 0x44, 0x00, false},
        {0x18, 0x18, 0x0C, 0x30, 0x77, false, 0x05},
        {0x10, 0x10, 0x30, 0x44, 0x54, true},  {0x10, 0x10, 0x10, 0x44, 0x54, false},
        {0x08, 0x08, 0x03, 0x34, 0x26, true},  {0x18, 0x18, 0x0C, 0x34, 0x25, true},
        {0x00, 0x00, 0xC0, 0x24, 0x2A, false}, {0x10, 0x10, 0x30, 0x44, 0xDD, true},
        {0x10, 0x10, 0x30, 0x44, 0x25, false}, {0x14, 0x14, 0x3C, 0x44, 0x54, false},
        {0xFF, 0xFF, 0x30, 0x44, 0x54, false}, {0x10, 0x10, 0x30, 0x44, 0x77, false},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCC47, {c.input});
        m.field(kD100, pu::kAngle, c.angle);
        m.field(kD100, pu::kDirection, uint8_t((c.angle >> 3) & 3));
        m.field(kD100, pu::kLocal33, c.local_33);
        m.field(kD100, pu::kX, c.x);
        m.ram(uint16_t(0xCF00 + c.tile_cell), {c.tile});
        m.ram(kD100 + 0x05, {0x33, 0x44, 0x5A}); // sub_state and counters left from before
        m.set([](GBContext* x) { x->f_z = false; });
        m.run("func_05_4717", 0xD1);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.input) << " " << int(c.angle) << " " << int(c.tile) << " "
                                        << int(c.x));
        EXPECT_EQ(m.t()->f_z, c.jumps);
        EXPECT_EQ(m.field(kD100, pu::kState), c.jumps ? 7 : 1);
        if (c.jumps) {
            EXPECT_EQ(m.byte(0xCC77), 0x80);
            EXPECT_EQ(m.word16(kD100 + 0x14), 0xFD40);
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x50);
            EXPECT_EQ(m.bytes(kD100 + 0x05, 3), (std::vector<uint8_t>{0x00, 0x14, 0x00})) << "sub_state, counter, counter2";
        }
    }
}

// The tile beside the record by direction: (-6, 0), (0, +4), (+8, 0), (0, -5).
TEST(PlayerCompanionHazards, LedgeOffsets) {
    Machine m;
    const uint16_t at = m.address("companion_ledge_offsets");
    std::vector<uint8_t> table;
    for (uint16_t i = 0; i < 8; i++) table.push_back(m.rom(5, uint16_t(at + i)));
    EXPECT_EQ(table, (std::vector<uint8_t>{0xFA, 0x00, 0x00, 0x04, 0x08, 0x00, 0x00, 0xFB}));
}

// 20 frames of wind-up, the sound on the last, then the flight.
TEST(PlayerCompanionHazards, JumpStep) {
    Machine m;
    m.ram(kD100 + 0x06, {0x14, 0x00});
    m.field(kD100, pu::kAngle, 0x10);
    m.field(kD100, pu::kSpeed, 0x50);
    m.ram(kD100 + 0x14, {0x40, 0xFD});
    for (int i = 1; i <= 20; i++) {
        m.run("func_05_48f8", 0xD1);
        EXPECT_TRUE(m.t()->f_c);
        EXPECT_EQ(m.t()->f_z, i == 20);
        EXPECT_EQ(m.field(kD100, pu::kY), 0x38);
    }
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x53});
    m.run("func_05_48f8", 0xD1);
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_EQ(m.field(kD100, pu::kY), 0x3A);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFD80);

    // The last frame of wind-up with the sound queue's index wrapping.
    Machine w;
    w.ram(kD100 + 0x06, {0x01});
    w.write(0xFFB3, {0xAF});
    w.run("func_05_48f8", 0xD1);
    EXPECT_TRUE(w.t()->f_c);
    EXPECT_TRUE(w.t()->f_z);
    EXPECT_EQ(w.read(0xC0AF), 0x53);
}

// The flying companion's jump down the ledge: in the flight the bits
// behind it are kept in counter2 while the ledge is behind, and it lands in
// the first frame they have come clear.
TEST(PlayerCompanionHazards, FlightOverTheLedge) {
    Machine m(0x0D);
    m.ram(0xCC47, {0x10});
    m.field(kD100, pu::kAngle, 0x10);
    m.field(kD100, pu::kDirection, 2);
    m.field(kD100, pu::kLocal33, 0x30);
    m.ram(0xCF44, {0x54});
    m.ram(0xCE44, {0x0F});
    m.run("func_05_4717", 0xD1);
    ASSERT_EQ(m.field(kD100, pu::kState), 7);
    int frames = 0, behind = 0;
    while (frames < 60 && m.field(kD100, pu::kState) == 7) {
        m.run("func_05_79f0", 0xD1);
        frames++;
        if (m.field(kD100, pu::kState) == 7 && m.field(kD100, pu::Field(0x07)) != 0) {
            EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0xC0) << "the top edge's bits";
            behind++;
        }
    }
    EXPECT_EQ(behind, 8) << "y 0x46 to 0x54";
    EXPECT_EQ(m.field(kD100, pu::kState), 5) << "landed";
    EXPECT_EQ(m.field(kD100, pu::kY), 0x56);
    EXPECT_EQ(frames, 35) << "20 of wind-up, 15 of flight";
}

TEST(PlayerCompanionHazards, FallIntoAHazard) {
    for (uint8_t id : {0x0B, 0x0C}) {
        Machine m(id);
        m.ram(0xCF44, {0xF3});          // a listed hazard (kind 2) 5 pixels below
        m.ram(kD100 + pu::kY, {0x3C});
        m.ram(kD100 + 0x05, {0x33, 0x44}); // sub_state, counter
        m.run("func_05_459f", 0xD1);
        EXPECT_TRUE(m.t()->f_c);
        EXPECT_EQ(m.t()->a, 2);
        EXPECT_EQ(m.field(kD100, pu::kState), 4);
        EXPECT_EQ(m.bytes(kD100 + 0x05, 2), (std::vector<uint8_t>{0, 0}));
        EXPECT_EQ(m.byte(0xCCAB), id == 0x0C ? 0 : id);
        EXPECT_EQ(m.sounds(), id == 0x0C ? std::vector<uint8_t>{} : std::vector<uint8_t>{0x87});
    }
    Machine m;
    m.run("func_05_459f", 0xD1);
    EXPECT_FALSE(m.t()->f_c);
    EXPECT_EQ(m.t()->h, 0xD1);
}

// A quarter pixel a frame toward the centre; none with local_3d set.
TEST(PlayerCompanionHazards, PullToTheCentre) {
    Machine m;
    m.ram(kD100 + pu::kYFraction, {0x00, 0x36, 0x00, 0x4A});
    m.run("func_05_4665", 0xD1);
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_EQ(m.word16(kD100 + 0x0A), 0x3640);
    EXPECT_EQ(m.word16(kD100 + 0x0C), 0x49C0);
    m.ram(kD100 + pu::kYFraction, {0x00, 0x48, 0x00, 0x48});
    m.run("func_05_4665", 0xD1);
    EXPECT_TRUE(m.t()->f_z);
    m.ram(kD100 + pu::kYFraction, {0x00, 0x36, 0x00, 0x4A});
    for (uint8_t held : {0x01, 0x80}) {
        m.field(kD100, pu::Field(0x3D), held);
        m.run("func_05_4665", 0xD1);
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.field(kD100, pu::kY), 0x36);
    }

    // Feet on a row's first line and x on a column's last; a fraction that
    // goes down without a borrow.
    Machine e;
    e.ram(kD100 + pu::kYFraction, {0x00, 0x3B, 0x80, 0x4F});
    e.run("func_05_4665", 0xD1);
    EXPECT_FALSE(e.t()->f_z);
    EXPECT_EQ(e.word16(kD100 + 0x0A), 0x3B40);
    EXPECT_EQ(e.word16(kD100 + 0x0C), 0x4F40);
    // Only x off the centre.
    e.ram(kD100 + pu::kYFraction, {0x00, 0x38, 0x00, 0x4A});
    e.run("func_05_4665", 0xD1);
    EXPECT_FALSE(e.t()->f_z);
    EXPECT_EQ(e.word16(kD100 + 0x0A), 0x3800);
}

// The respawn: the saved player place; on tile 0x20 the parked position;
// the saved position when the place's quarter is solid, its point blocks
// the record or a hazard lies 5 pixels below. A ridden companion costs the
// rider and goes to state 5.
TEST(PlayerCompanionHazards, Respawn) {
    enum To { kCopy, kParkedPlace, kSavedPlace };
    struct Case {
        uint8_t id;
        bool ridden;
        uint8_t collision, tile, tile_below, parked_collision;
        To to;
    } cases[] = {
        {0x0B, false, 0x00, 0x00, 0x00, 0x00, kCopy},       {0x0B, true, 0x00, 0x00, 0x00, 0x00, kCopy},
        {0x0B, false, 0x0F, 0x00, 0x00, 0x00, kSavedPlace}, {0x0B, false, 0x00, 0xDE, 0x00, 0x00, kSavedPlace},
        {0x0B, false, 0x00, 0x00, 0xF3, 0x00, kSavedPlace}, {0x0B, false, 0x00, 0x00, 0x20, 0x00, kParkedPlace},
        {0x0B, false, 0x00, 0x00, 0x20, 0x0F, kSavedPlace},
        // Tile 0xFE lets the swimmer through its point, not its quarter.
        {0x0C, false, 0x01, 0xFE, 0x00, 0x00, kSavedPlace},
    };
    for (const Case& c : cases) {
        Machine m(c.id);
        // (0x6B, 0x7F) is in cell 0x67, 5 pixels below it cell 0x77; the
        // parked place (0x58, 0x48) in cell 0x54.
        m.ram(0xCC3D, {0x6B, 0x7F, 0x01});
        m.ram(0xCC43, {0x58, 0x48});
        m.ram(0xC638, {0x28, 0x38});
        m.ram(0xCE67, {c.collision});
        m.ram(0xCF67, {c.tile});
        m.ram(0xCF77, {c.tile_below});
        m.ram(0xCE54, {c.parked_collision});
        m.ram(0xCC48, {uint8_t(c.ridden ? 0xD1 : 0xD0)});
        m.ram(kD100 + pu::kState, {4, 3});
        m.field(kD100, pu::kCollisionFlags, 0x80);
        m.field(kD100, pu::Field(0x3D), 1);
        m.ram(0xCC6A, {0x05, 0x06});
        m.ram(0xCCAB, {0x0B});
        m.field(kD100, pu::Field(0x21), 0x86); // the end bit with others, which none of the cleared bytes takes
        m.set([](GBContext* x) { x->b = x->c = 0x30; });
        m.run("func_05_491f", 0xD1);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.id) << " " << c.ridden << " " << int(c.collision) << " "
                                        << int(c.tile) << " " << int(c.tile_below) << " " << int(c.parked_collision));
        EXPECT_TRUE(m.t()->f_c);
        const std::vector<uint8_t> place = c.to == kCopy          ? std::vector<uint8_t>{0x6B, 0x7F}
                                           : c.to == kParkedPlace ? std::vector<uint8_t>{0x58, 0x48}
                                                                  : std::vector<uint8_t>{0x28, 0x38};
        EXPECT_EQ((std::vector<uint8_t>{m.field(kD100, pu::kY), m.field(kD100, pu::kX)}), place);
        EXPECT_EQ(m.wram(1, 0xCC3D, 2), c.to == kSavedPlace ? place : (std::vector<uint8_t>{0x6B, 0x7F}));
        EXPECT_EQ(m.field(kD100, pu::kState), c.ridden ? 5 : 1);
        EXPECT_EQ(m.field(kD100, pu::kSubState), 0);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags), 0);
        EXPECT_EQ(m.field(kD100, pu::Field(0x3D)), 0);
        EXPECT_EQ(m.byte(0xCC6A), 0);
        EXPECT_EQ(m.byte(0xCC6B), 0);
        EXPECT_EQ(m.byte(0xCCAB), 0);
        EXPECT_EQ(m.field(kD000, pu::kDamageTaken), c.ridden ? 0xFE : 0);
        EXPECT_EQ(m.field(kD000, pu::kInvincible), c.ridden ? 0x40 : 0);
    }
}

} // namespace
