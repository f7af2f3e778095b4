// Id 0x7B: the turning block that carries the player round.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kDirection = 0x08, kAnimCounter = 0x20, kAnimParam = 0x21, kAnimPointer = 0x22;

// A block at (0x40, 0x40) turning by the given animation entries, and the
// player at (y, x) facing `facing`.
void block(Machine& m, uint8_t sub, uint8_t state, const std::vector<uint8_t>& anim, uint8_t y, uint8_t x,
           uint8_t facing) {
    m.set_field(kEnabled, {0x01, 0x7B, sub, 0x00, state});
    m.set_field(kY, {0x40, 0x00, 0x40});
    m.set_field(Field(0x26), {0x07, 0x07});
    m.put_rom(0x14, 0x7E00, anim);
    m.set_field(Field(kAnimPointer), {0x00, 0x7E});
    m.set_field(Field(kAnimCounter), {0x01});
    m.ram(0xD004, {0x01});
    m.ram(0xD008, {facing});
    m.ram(0xD00B, {y, 0x00, x});
    m.ram(0xD026, {0x06, 0x06});
}

TEST(TurningBlock, SetUpAndTile) {
    Machine m;
    m.set_field(kId, {0x7B, 0x00});
    m.set_field(kY, {0x48, 0x00, 0x68});
    m.watch("func_15e9");
    m.frame("func_09_74f2");
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
    EXPECT_EQ(m.field(kState), 0x01);
    EXPECT_EQ(m.wram(1, uint16_t(kRecord + 0x26), 2), (std::vector<uint8_t>{7, 7}));
    EXPECT_EQ(m.field(Field(0x1A)), 0x82);
    m.frame("func_09_74f2");
    EXPECT_EQ(m.byte(0xCF46), 0x3F);
}

// Tied to toggle bit n (sub_id 0x80 + n), it turns only while the bit is set.
TEST(TurningBlock, TiedToAToggleBit) {
    const struct {
        uint8_t sub, toggles;
        bool turns;
    } cases[] = {{0x84, 0x00, false}, {0x84, 0x10, true}, {0x84, 0xEF, false},
                 {0x85, 0x20, true}, {0x85, 0x10, false}, {0x04, 0x00, true}};
    for (const auto& k : cases) {
        SCOPED_TRACE(int(k.sub) * 256 + k.toggles);
        Machine m;
        block(m, k.sub, 1, {0x05, 0x00, 0x00}, 0x10, 0x10, 0);
        m.ram(0xCC31, {k.toggles});
        m.watch("func_25b8");
        m.frame("func_09_74f2");
        EXPECT_EQ(m.calls_of("func_25b8").size(), k.turns ? 1u : 0u);
        EXPECT_EQ(m.byte(0xCF44), 0x3F);
    }
}

// A carry from the left side: held 16 pixels off until the turn starts,
// along the chord, then on the top side facing down. The player stays
// attached while it runs and 19 frames after.
TEST(TurningBlock, CarriesThePlayerRound) {
    Machine m;
    // frame offsets 8: nothing but the params may place the player
    block(m, 0x00, 1, {0x01, 0x08, 0x00, 0x01, 0x08, 0x00, 0x01, 0x08, 0x01, 0x01, 0x08, 0x02,
                       0x01, 0x08, 0x03, 0x01, 0x08, 0xFF, 0x10, 0x08, 0x00},
          0x40, 0x35, 1);
    m.ram(0xCC79, {0x02});
    m.frame("func_09_74f2");
    EXPECT_EQ(m.field(kState), 0x02);
    EXPECT_EQ(m.field(kCounter), 0x14);
    EXPECT_EQ(m.field(Field(kDirection)), 0x03);
    const struct {
        uint8_t y, x, state;
    } frames[] = {{0x40, 0x30, 2}, {0x3C, 0x34, 2}, {0x38, 0x38, 2}, {0x34, 0x3C, 2}, {0x30, 0x40, 1}};
    for (const auto& f : frames) {
        m.frame("func_09_74f2");
        EXPECT_EQ(m.byte(0xD00B), f.y);
        EXPECT_EQ(m.byte(0xD00D), f.x);
        EXPECT_EQ(m.field(kState), f.state);
        EXPECT_EQ(m.byte(0xCCB0), kPage);
    }
    EXPECT_EQ(m.byte(0xD008), 0x02);
    EXPECT_EQ(m.field(Field(kDirection)), 0x03); // the side the carry started from
    m.ram(0xCC79, {0x00});
    m.ram(0xD00B, {0x10, 0x00, 0x10});
    int attached = 0, other = 0;
    for (int i = 0; i < 30; i++) {
        m.ram(0xCCB0, {0x00});
        m.frame("func_09_74f2");
        if (m.byte(0xCCB0) == kPage) attached++;
        else if (m.byte(0xCCB0) != 0) other++;
    }
    EXPECT_EQ(attached, 19);
    EXPECT_EQ(other, 0);
}

// No carry unless at rest in the cycle and facing the block; letting go of
// the pull item (or its mode bit clear) ends a carry.
TEST(TurningBlock, CarryConditions) {
    struct Case {
        const char* what;
        uint8_t sub, param, y, x, facing, pull, toggles;
        bool starts;
    } cases[] = {
        {"turning", 0x00, 0x01, 0x40, 0x35, 1, 0x02, 0x00, false},
        {"turning, param 2", 0x00, 0x02, 0x40, 0x35, 1, 0x02, 0x00, false},
        {"not facing", 0x00, 0x00, 0x40, 0x35, 3, 0x02, 0x00, false},
        {"not touching", 0x00, 0x00, 0x40, 0x30, 1, 0x02, 0x00, false},
        {"tied, its bit clear", 0x83, 0x00, 0x40, 0x35, 1, 0x02, 0x00, false},
        {"tied, its bit set", 0x83, 0x00, 0x40, 0x35, 1, 0x02, 0x08, true},
        {"distances 0x0A + 0x0D", 0x00, 0x00, 0x4A, 0x35, 1, 0x02, 0x00, true},
        {"distances 0x0B + 0x0D", 0x00, 0x00, 0x4B, 0x35, 1, 0x02, 0x00, false},
        {"mode bit clear", 0x00, 0x00, 0x40, 0x35, 1, 0x05, 0x00, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        block(m, k.sub, 1, {0x10, 0x00, k.param}, k.y, k.x, k.facing);
        m.set_field(Field(kAnimCounter), {0x10});
        m.set_field(Field(kAnimParam), {k.param});
        m.ram(0xCC79, {k.pull});
        m.ram(0xCC31, {k.toggles});
        m.frame("func_09_74f2");
        EXPECT_EQ(m.field(kState), k.starts ? 2 : 1);
        if (!k.starts || k.pull != 0x05) continue;
        m.set_field(Field(kAnimCounter), {0x01}); // the next entry comes in this frame
        m.frame("func_09_74f2");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.byte(0xD00D), 0x33); // pushed out, never moved by the carry
        EXPECT_EQ(m.byte(0xD008), k.facing);
    }
}

// Without the pull item a player who stands still on top in its walking
// state and on tile 0x3F is asked to step on.
TEST(TurningBlock, StepOnRequest) {
    struct Case {
        const char* what;
        uint8_t y, x, tile, state, attached;
        bool asked;
    } cases[] = {
        {"on top", 0x35, 0x40, 0x3F, 1, 0x00, true},  {"from the side", 0x40, 0x35, 0x3F, 1, 0x00, false},
        {"other tile", 0x35, 0x40, 0x3E, 1, 0x00, false}, {"other state", 0x35, 0x40, 0x3F, 2, 0x00, false},
        {"attached", 0x35, 0x40, 0x3F, 1, 0xD5, false}, {"attached to D4", 0x35, 0x40, 0x3F, 1, 0xD4, false},
        {"on top, distances 0x0D + 0x0A", 0x34, 0x4A, 0x3F, 1, 0x00, true},
        {"on top, distances 0x0D + 0x0B", 0x34, 0x4B, 0x3F, 1, 0x00, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        block(m, 0x00, 1, {0x10, 0x00, 0x00}, k.y, k.x, 2);
        m.ram(0xD004, {k.state});
        m.ram(0xCCB4, {k.tile});
        m.ram(0xCCB0, {k.attached});
        m.ram(0xCC6C, {0x55});
        m.frame("func_09_74f2");
        EXPECT_EQ(m.byte(0xCC6A), k.asked ? 2 : 0);
        EXPECT_EQ(m.byte(0xCC6C), k.asked ? 0 : 0x55);
        EXPECT_EQ(m.field(kCounter), 0x00); // no carry begun
        EXPECT_EQ(m.field(kState), 0x01);
    }
}

// The offsets of the turn, every side and step.
TEST(TurningBlock, TurnOffsets) {
    const int8_t offsets[4][4][2] = {{{-16, 0}, {-12, 4}, {-8, 8}, {-4, 12}},
                                     {{0, 16}, {4, 12}, {8, 8}, {12, 4}},
                                     {{16, 0}, {12, -4}, {8, -8}, {4, -12}},
                                     {{0, -16}, {-4, -12}, {-8, -8}, {-12, -4}}};
    for (uint8_t side = 0; side < 4; side++) {
        for (uint8_t step = 0; step < 4; step++) {
            SCOPED_TRACE(side * 4 + step);
            Machine m;
            m.set_field(kY, {0x40, 0x00, 0x60});
            m.regs(side, 0x00, uint8_t(2 * step), kPage, 0x41, 0x00, 0x00);
            gbx::Result r = m.call(m.address("func_09_758d"));
            ASSERT_TRUE(r.ok) << r.failure;
            EXPECT_EQ(m.byte(0xD00B), uint8_t(0x40 + offsets[side][step][0]));
            EXPECT_EQ(m.byte(0xD00D), uint8_t(0x60 + offsets[side][step][1]));
        }
    }
}

// The carry's last frame from each side: the player on the next side
// clockwise, facing the block, and the carry over.
TEST(TurningBlock, LastFrameFromEachSide) {
    const struct {
        uint8_t y, x, facing;
    } ends[] = {{0x40, 0x70, 3}, {0x50, 0x60, 0}, {0x40, 0x50, 1}, {0x30, 0x60, 2}};
    for (uint8_t side = 0; side < 4; side++) {
        SCOPED_TRACE(int(side));
        Machine m;
        block(m, 0x00, 2, {0x10, 0x08, 0xFF}, 0x00, 0x00, 0);
        m.set_field(kY, {0x40, 0x00, 0x60});
        m.set_field(Field(kDirection), {side});
        m.ram(0xCC79, {0x02});
        m.write(0xFF8A, {0x77, 0x66, 0x55});
        m.frame("func_09_74f2");
        EXPECT_EQ(m.byte(0xD00B), ends[side].y);
        EXPECT_EQ(m.byte(0xD00D), ends[side].x);
        EXPECT_EQ(m.byte(0xD008), ends[side].facing);
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(m.field(kCounter), 0x14);
    }
}

} // namespace
