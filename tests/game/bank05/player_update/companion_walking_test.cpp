// The companions' terrain: the eight-point probe with the tiles of their
// own, the blocking bits along and against the motion, the cell ahead, the
// countdown while the way is free and the walk step's tile action.
#include "player_update.h"

namespace {

using pu::kD100;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t id = 0x0B) {
        write(0xFFAC, {0x00});
        ram(kD100, {1, id, 0, 0, 1, 0});
        ram(kD100 + pu::kYFraction, {0x00, 0x38, 0x00, 0x48});
        allow_fallback(6, 0x4713, 0x4723);
    }
};

// One point per bit: a solid cell under a single point sets only its bit.
TEST(PlayerCompanionWalking, ProbeBits) {
    struct Case {
        int8_t dy, dx;
        uint8_t bit;
    } points[] = {{-5, -3, 7}, {-5, 4, 6}, {8, -3, 5}, {8, 4, 4}, {-3, -5, 3}, {6, -5, 2}, {-3, 6, 1}, {6, 6, 0}};
    // A position in the middle of a cell, so that each point's 8x8 quarter is its own.
    for (const Case& p : points) {
        Machine m;
        m.ram(kD100 + pu::kY, {0x44});
        m.ram(kD100 + pu::kX, {0x44});
        uint8_t y = uint8_t(0x44 + p.dy), x = uint8_t(0x44 + p.dx);
        uint8_t cell = uint8_t((y & 0xF0) | (x >> 4));
        uint8_t quarter = uint8_t(8 >> (((y >> 3) & 1) * 2 + ((x >> 3) & 1)));
        m.ram(uint16_t(0xCE00 + cell), {quarter});
        m.set([](GBContext* x) { x->f_c = true; }); // a carry from the caller adds nothing
        m.run("func_05_4439", 0xD1);
        uint8_t bits = m.field(kD100, pu::kLocal33);
        EXPECT_TRUE(bits & (1 << p.bit)) << int(p.bit) << " " << std::hex << int(bits);
        EXPECT_EQ(m.t()->a, bits);
    }
}

// The points as steps from one to the next, from (y, x): (-5, -3), (-5, +4),
// (+8, -3), (+8, +4), (-3, -5), (+6, -5), (-3, +6), (+6, +6).
TEST(PlayerCompanionWalking, ProbeSteps) {
    Machine m;
    const uint16_t at = m.address("probe_step_table");
    std::vector<uint8_t> table;
    for (uint16_t i = 0; i < 16; i++) table.push_back(m.rom(5, uint16_t(at + i)));
    EXPECT_EQ(table, (std::vector<uint8_t>{0xFB, 0xFD, 0x00, 0x07, 0x0D, 0xF9, 0x00, 0x07,
                                           0xF5, 0xF7, 0x09, 0x00, 0xF7, 0x0B, 0x09, 0x00}));
}

// The tiles of their own: 0xDE/0xDF always block, 0xDD its bottom half,
// 0xD9/0xDA free for 0x0B in the air, 0xFE/0xFF free for 0x0C.
TEST(PlayerCompanionWalking, PointTest) {
    struct Case {
        uint8_t id, z, tile, collision, y;
        bool blocked;
    } cases[] = {
        {0x0B, 0x00, 0xDE, 0x00, 0x38, true},  {0x0D, 0x00, 0xDF, 0x00, 0x38, true},
        {0x0B, 0x00, 0xDD, 0x00, 0x38, true},  {0x0B, 0x00, 0xDD, 0x0F, 0x34, false},
        {0x0B, 0x00, 0xD9, 0x0F, 0x38, true},  {0x0B, 0xF0, 0xD9, 0x0F, 0x38, false},
        {0x0B, 0xF0, 0xDA, 0x0F, 0x38, false}, {0x0B, 0xF0, 0xDB, 0x0F, 0x38, true},
        {0x0C, 0x00, 0xFE, 0x0F, 0x38, false}, {0x0C, 0x00, 0xFF, 0x0F, 0x38, false},
        {0x0C, 0x00, 0xFD, 0x0F, 0x38, true},  {0x0D, 0x00, 0xFE, 0x0F, 0x38, true},
        {0x0D, 0x00, 0x10, 0x00, 0x38, false},
        // 0xD9 is free in the air for 0x0B alone; 0xFE for 0x0C alone.
        {0x0D, 0xF0, 0xD9, 0x0F, 0x38, true},  {0x0B, 0x00, 0xFE, 0x0F, 0x38, true},
    };
    for (const Case& c : cases) {
        Machine m(c.id);
        m.field(kD100, pu::Field(0x0F), c.z);
        m.ram(0xCF34, {c.tile});
        m.ram(0xCE34, {c.collision});
        m.set([&](GBContext* x) {
            x->b = c.y;
            x->c = 0x48;
        });
        m.run("func_05_4471", 0xD1);
        EXPECT_EQ(m.t()->f_c, c.blocked) << std::hex << int(c.id) << " " << int(c.tile) << " " << int(c.z);
    }
}

TEST(PlayerCompanionWalking, BlockingBits) {
    struct Case {
        uint8_t angle, along, against;
    } cases[] = {
        {0x00, 0xC0, 0x30}, {0x04, 0xC3, 0x3C}, {0x08, 0x03, 0x0C}, {0x0C, 0x33, 0x3C}, {0x10, 0x30, 0xC0},
        {0x14, 0x3C, 0xC3}, {0x18, 0x0C, 0x03}, {0x1C, 0x3C, 0x33}, {0x01, 0xC3, 0x3C}, {0x09, 0x33, 0x3C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.angle));
        Machine m;
        m.field(kD100, pu::kAngle, c.angle);
        m.field(kD100, pu::kLocal33, 0xFF);
        m.run("func_05_44d4", 0xD1);
        EXPECT_EQ(m.t()->a, c.along);
        EXPECT_FALSE(m.t()->f_z);
        m.run("func_05_44b9", 0xD1);
        EXPECT_EQ(m.t()->a, c.against);
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.angle);
        EXPECT_EQ(m.field(kD100, pu::kYFraction), 0x00);
    }
    Machine m;
    m.field(kD100, pu::kAngle, 0xFF);
    m.field(kD100, pu::kLocal33, 0xFF);
    for (const char* entry : {"func_05_44d4", "func_05_44b9"}) {
        m.set([](GBContext* x) { x->f_z = false; });
        m.run(entry, 0xD1);
        EXPECT_EQ(m.t()->a, 0xFF);
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0xFF);
    }
    m.field(kD100, pu::kAngle, 0x08);
    m.field(kD100, pu::kLocal33, 0xFC);
    m.run("func_05_44d4", 0xD1);
    EXPECT_TRUE(m.t()->f_z);
}

// The cell ahead by direction, and the countdown that ends its caller's
// step while the way is free.
TEST(PlayerCompanionWalking, CellAheadAndCountdown) {
    Machine m;
    // A table of (dy, dx) by direction at D800.
    m.ram(0xD800, {0xF0, 0x00, 0x00, 0x10, 0x10, 0x00, 0x00, 0xF0});
    m.field(kD100, pu::kDirection, 1);
    m.ram(0xCF35, {0x77});
    m.ram(0xCE35, {0x0F});
    m.set([](GBContext* x) { x->h = 0xD8; x->l = 0x00; });
    m.run("func_05_44aa", 0xD1);
    EXPECT_EQ(m.t()->b, 0x77);
    EXPECT_EQ(m.t()->a, 0x0F);
    EXPECT_EQ(m.hl(), 0xCE35);
    m.set([](GBContext* x) { x->h = 0xD8; x->l = 0x00; });
    m.run("func_05_493b", 0xD1);
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_EQ(m.t()->a, 0x0F);
    m.ram(0xCE35, {0x00});
    m.field(kD100, pu::Field(0x07), 0x00);
    m.watch("probe");
    m.set([](GBContext* x) { x->h = 0xD8; x->l = 0x00; });
    m.run("counts_while_free", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0xFF) << "0 wraps";
    EXPECT_TRUE(m.calls_of("probe").empty()) << "the caller's step ends";
    m.field(kD100, pu::Field(0x07), 0x01);
    m.set([](GBContext* x) { x->h = 0xD8; x->l = 0x00; });
    m.run("counts_while_free", 0xD1);
    ASSERT_EQ(m.calls_of("probe").size(), 1u);
    EXPECT_TRUE(m.calls_of("probe")[0].z);
}

// The walk step acts on the tile under the feet only at z = 0.
TEST(PlayerCompanionWalking, WalkStepTileAction) {
    for (uint8_t z : {0x00, 0xF8, 0x04, 0xF0}) {
        Machine m;
        m.field(kD100, pu::Field(0x0F), z);
        m.watch("func_2b3d");
        m.run("func_05_441e", 0xD1);
        ASSERT_EQ(m.calls_of("func_2b3d").size(), z == 0 ? 1u : 0u) << int(z);
        if (z == 0) {
            EXPECT_EQ(m.calls_of("func_2b3d")[0].a, 0x13);
            EXPECT_EQ(m.calls_of("func_2b3d")[0].b, 0x3D);
            EXPECT_EQ(m.calls_of("func_2b3d")[0].c, 0x48);
        }
    }
}

// The landing tile action: action 5 on the tile 5 pixels below the
// character's feet.
TEST(PlayerCompanionWalking, LandingTileAction) {
    Machine m;
    m.ram(0xD000, {1, 0, 0, 0, 1, 0});
    m.ram(0xD00B, {0x4B, 0x00, 0x6F}); // the feet on a row's last line, x on a column's last
    m.watch("func_2b3d");
    m.set([](GBContext* x) { x->b = x->c = 0x30; });
    m.run("func_05_4961", 0xD0);
    ASSERT_EQ(m.calls_of("func_2b3d").size(), 1u);
    const gbx::Call& c = m.calls_of("func_2b3d")[0];
    EXPECT_EQ(c.a, 0x05);
    EXPECT_EQ(c.b, 0x50);
    EXPECT_EQ(c.c, 0x6F);
    EXPECT_EQ(uint16_t(c.h << 8 | c.l), 0xCF56);
}

// Solid to the controlled character: it is pushed out along the axis of
// the smaller overlap, the record animates and takes its draw priority.
TEST(PlayerCompanionWalking, SolidToTheCharacter) {
    Machine m(0x0D);
    m.ram(kD100 + pu::kRadiusY, {6, 6});
    m.ram(0xD000, {1, 0, 0, 0, 1, 0});
    m.ram(0xD00B, {0x3C, 0x00, 0x48});
    m.ram(0xD000 + pu::kRadiusY, {6, 6});
    m.field(pu::kD000, pu::kCollisionFlags, 0x80);
    m.field(kD100, pu::kCollisionFlags, 0x80);
    m.ram(0xCC48, {0xD0});
    m.run("func_05_7b9e", 0xD1);
    EXPECT_EQ(m.field(pu::kD000, pu::kY), 0x44);
    EXPECT_EQ(m.field(pu::kD000, pu::kX), 0x48);
    EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
    EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC1);
}

} // namespace
