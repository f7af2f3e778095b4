// The companions' shared services, on the record D100: facing from the
// rider's input, the wanted animation, the draw priority, the rider's
// palette flash, the counter step and test, the player-side objects.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

// Every case below builds its own fixture, so no record or watched call carries over from one case
// to the next. The second argument of run() is the high byte of the record worked on, 0xD1 for
// D100.
class Machine : public pu::Machine {
public:
    Machine() {
        write(0xFFAC, {0x00});
        ram(kD100, {1, 0x0B, 0, 0, 1, 0});
        ram(kD000, {1, 9, 0, 0, 1, 0});
        // 0xFF stands for no direction held, and 0xD1 in CC48 makes D100 the controlled object. A
        // test for a free companion has to overwrite the latter.
        ram(0xCC47, {0xFF});
        ram(0xCC48, {0xD1});
    }
};

// angle 0x00-0x07 up ... 0x18-0x1F left, 0xFF left; animation C +
// direction + local_38.
TEST(PlayerCompanionServices, FacingFromTheAngle) {
    // Both ends of each eight-step quarter are listed, so a shifted boundary fails. Angle 0x08
    // gives direction 1 and animation 0x20 + 0x04 + 1 = 0x25.
    struct Case {
        uint8_t angle, direction;
    } cases[] = {{0x00, 0}, {0x07, 0}, {0x08, 1}, {0x0F, 1}, {0x10, 2}, {0x17, 2}, {0x18, 3}, {0x1F, 3}, {0xFF, 3}};
    for (const Case& c : cases) {
        Machine m;
        m.field(kD100, pu::kAngle, c.angle);
        m.field(kD100, pu::Field(0x38), 0x04);
        m.set([](GBContext* x) { x->c = 0x20; });
        m.run("func_05_453d", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kDirection), c.direction) << std::hex << int(c.angle);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x24 + c.direction);
    }
}

// The rider copies the facing; a turn to another facing restarts the
// animation, otherwise (and always in state 0x0C) it only ticks.
TEST(PlayerCompanionServices, FacingFromTheRider) {
    // A diagonal that includes the present facing keeps it: 0x04 lies in the up quarter, yet a
    // companion facing 1 stays at 1. With facing 0, 0x0C no longer includes up, so it turns to 1.
    struct Case {
        uint8_t state, facing, input, angle;
        bool restarted;
        uint8_t facing_after;
    } cases[] = {
        {0x01, 1, 0xFF, 0x08, false, 1}, {0x01, 1, 0x04, 0x04, false, 1}, {0x01, 1, 0x18, 0x18, true, 3},
        {0x01, 0, 0x0C, 0x0C, true, 1},  {0x0C, 1, 0x18, 0x18, false, 1},
    };
    for (const Case& c : cases) {
        Machine m;
        m.ram(kD100 + pu::kState, {c.state});
        m.field(kD100, pu::kDirection, c.facing);
        m.field(kD100, pu::kAngle, c.angle);
        // 2 is a facing no case starts with, so the copy into the rider can be told from a value
        // left alone.
        m.field(kD000, pu::kDirection, 2);
        m.ram(0xCC47, {c.input});
        // 0x77 is a marker that survives only if the animation was not restarted; a turn to 3
        // replaces it with 0x10 + 3 = 0x13.
        m.field(kD100, pu::kLocal30, 0x77);
        m.watch("func_2a36");
        m.set([](GBContext* x) { x->c = 0x10; });
        m.run("func_05_4525", 0xD1);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.state) << " " << int(c.input));
        EXPECT_EQ(m.field(kD100, pu::kDirection), c.facing_after);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.restarted ? 0x10 + c.facing_after : 0x77);
        EXPECT_EQ(m.calls_of("func_2a36").size(), c.restarted ? 0u : 1u);
        if (c.state == 0x0C) {
            EXPECT_EQ(m.field(kD000, pu::kDirection), c.facing);
        }
    }
}

TEST(PlayerCompanionServices, WantedAnimationOnce) {
    Machine m;
    m.field(kD100, pu::Field(0x3F), 0x15);
    m.field(kD100, pu::kLocal30, 0x03);
    m.watch("func_2a51");
    m.run("func_05_485a", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x15);
    EXPECT_EQ(m.calls_of("func_2a51").size(), 1u);
    // The first run left the current animation equal to the wanted one, so this one must start
    // nothing. calls_of() covers the latest run only, hence the empty list.
    m.run("func_05_485a", 0xD1);
    EXPECT_TRUE(m.calls_of("func_2a51").empty());
}

// Priority: the ridden companion 1 (2 when sunk), a free one lower than the
// controlled object's y + 0x0B gets 0.
TEST(PlayerCompanionServices, DrawPriority) {
    struct Case {
        // The last two rows sit on either side of the limit 0x50 + 0x0B = 0x5B: 0x5C is past it
        // and gets priority 0, while 0x5B itself still gets 1.
        uint8_t page, y, z, flags;
    } cases[] = {{0xD1, 0x50, 0x00, 0xC1}, {0xD1, 0x50, 0x08, 0xC2}, {0xD0, 0x5C, 0x00, 0xC0}, {0xD0, 0x5B, 0x00, 0xC1}};
    for (const Case& c : cases) {
        Machine m;
        m.ram(0xCC48, {c.page});
        m.field(kD000, pu::kY, 0x50);
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::Field(0x0F), c.z);
        m.run("func_05_48ef", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags), c.flags) << std::hex << int(c.page) << " " << int(c.y);
    }
}

TEST(PlayerCompanionServices, RiderPaletteFlash) {
    // Bit 2 of the tick picks the phase: 0x04 and 0x07 show the base 0x0B, 0x00 and 0x03 show 0x0B
    // with its low three bits replaced by 4, which is 0x0C.
    for (uint8_t tick : {0x00, 0x04, 0x03, 0x07}) {
        Machine m;
        m.ram(0xCC00, {tick});
        m.ram(kD000 + pu::kAttributesBase, {0x0B, 0x00});
        m.set([](GBContext* x) { x->c = 4; });
        m.run("func_05_4865", 0xD1);
        EXPECT_EQ(m.field(kD000, pu::kAttributes), tick & 4 ? 0x0B : 0x0C) << int(tick);
    }
}

TEST(PlayerCompanionServices, CounterStepAndTest) {
    struct Case {
        uint8_t counter, after;
        // Z is set both on reaching zero and on starting there; a counter at 0 stays at 0 instead
        // of wrapping to 0xFF.
        bool z;
    } cases[] = {{0, 0, true}, {1, 0, true}, {2, 1, false}};
    for (const Case& c : cases) {
        Machine m;
        m.field(kD100, pu::Field(0x06), c.counter);
        m.run("func_05_4917", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::Field(0x06)), c.after);
        EXPECT_EQ(m.t()->f_z, c.z);
        EXPECT_EQ(m.hl(), 0xD106);
        // This entry only tests: it returns the stepped value in A with Z to match.
        m.run("func_05_495b", 0xD1);
        EXPECT_EQ(m.t()->a, c.after);
        EXPECT_EQ(m.t()->f_z, c.after == 0);
    }
}

// 4514 only ever uses D600; 450E the first free of D7-DB, never D600.
TEST(PlayerCompanionServices, PlayerSideObjects) {
    {
        Machine m;
        m.set([](GBContext* x) { x->b = 0x28; x->c = 0x03; });
        m.run("func_05_4514", 0xD1);
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.wram(1, 0xD600, 3), (std::vector<uint8_t>{1, 0x28, 0x03}));
        EXPECT_EQ(m.byte(0xD628), 0xF9);
        // D600 is now taken, so the request is refused with Z clear and the first object's id
        // stays.
        m.set([](GBContext* x) { x->b = 0x2B; });
        m.run("func_05_4514", 0xD1);
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.byte(0xD601), 0x28);
        // 0x2B & 1 is nonzero but 0x2A & 1 is zero, so a check that mixed the id into the enabled
        // byte would pass above and fail here.
        m.set([](GBContext* x) { x->b = 0x2A; }); // no bit in common with enabled
        m.run("func_05_4514", 0xD1);
        EXPECT_FALSE(m.t()->f_z);
        EXPECT_EQ(m.byte(0xD601), 0x28);
    }
    Machine m;
    // With D7 and D8 taken, the three requests must fill D9, DA and DB in that order.
    m.ram(0xD700, {1});
    m.ram(0xD800, {1});
    for (uint8_t page : {0xD9, 0xDA, 0xDB}) {
        m.set([](GBContext* x) { x->b = 0x2A; x->c = 0x01; });
        m.run("func_05_450e", 0xD1);
        EXPECT_TRUE(m.t()->f_z);
        EXPECT_EQ(m.byte(uint16_t(page << 8 | 1)), 0x2A);
    }
    // All five slots are now in use; the request fails and must not fall back on D600, which is
    // still free.
    m.run("func_05_450e", 0xD1);
    EXPECT_FALSE(m.t()->f_z);
    EXPECT_EQ(m.byte(0xD600), 0);
}

} // namespace
