// The states that hand the character over or hold it: caught (0x0C),
// swallowed (0x0D), encased (0x13), stunned (0x14) and struck (0x11).
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint16_t kMount = 0xCC88, kView = 0xCD00, kExit = 0xCCAC, kArgs = 0xCC6B, kRequest = 0xCC6A;
constexpr uint16_t kPressed = 0xCC46, kTick = 0xCC00;
constexpr uint8_t kCounter = 0x06, kAnimParam = 0x21;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state) {
        write(0xFFAC, {0x00});
        write(0xFFB3, {0xA0});
        ram(kD000, {1, 0, 0, 0, state, 0});
        ram(kD000 + pu::kYFraction, {0x00, 0x58, 0x00, 0x48});
        field(kD000, pu::kCollisionFlags, 0x80);
        field(kD000, pu::kDrawFlags, 0xC1);
        field(kD000, pu::kHealth, 0x20);
        field(kD000, pu::kLocal30, 0x10);
        ram(kView, {0x01});
        ram(0xCC49, {0x02});
        ram(0xCC5A, {0x33});
    }
    uint8_t sub() const { return field(kD000, pu::kSubState); }
    uint8_t state() const { return field(kD000, pu::kState); }
    // A carried object and an item record, which the holds let go.
    void carrying() {
        ram(0xCC75, {0x41, 0x77});
        ram(0xD200, {1});
    }
    bool let_go() const { return bytes(0xCC75, 2) == std::vector<uint8_t>{0, 0} && byte(0xD200) == 0; }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

// Caught: held, out of the collisions; carried until the catcher writes
// sub-state 2, then the room change to the section's room, cell 0x87.
TEST(PlayerCaught, CarriedOffToAFixedRoom) {
    Machine m(0x0C);
    m.carrying();
    m.run("func_05_50e8");
    EXPECT_TRUE(m.let_go());
    EXPECT_EQ(m.sub(), 1);
    EXPECT_EQ(m.byte(kMount), 1);
    EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0);
    EXPECT_EQ(m.byte(kView), 0);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
    const std::vector<uint8_t> before = m.wram(1, 0xC000, 0x2000);
    for (int i = 0; i < 3; i++) m.run("func_05_50e8");
    EXPECT_EQ(m.wram(1, 0xC000, 0x2000), before) << "carried: nothing of its own";
    EXPECT_EQ(m.sub(), 1);
    EXPECT_EQ(m.byte(0xCC67), 0);
    m.field(kD000, pu::kSubState, 2);
    m.run("func_05_50e8");
    EXPECT_EQ(m.byte(kMount), 0);
    EXPECT_EQ(m.wram(1, 0xCC63, 5), (std::vector<uint8_t>{0x82, 0x33, 0x05, 0x87, 0x03}));
    EXPECT_EQ(m.state(), 0x0C) << "no way back of its own";
}

// Swallowed: never off the screen, the damage still lands; spat out (24
// pixels up, 29 frames of flight) or let go (0x94 frames out of reach).
TEST(PlayerCaught, Swallowed) {
    Machine m(0x0D);
    m.carrying();
    m.run("func_05_519a");
    EXPECT_TRUE(m.let_go());
    EXPECT_EQ(m.byte(kExit), 0x80);
    EXPECT_EQ(m.sub(), 1);
    EXPECT_EQ(m.byte(kMount), 1);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0);
    m.ram(kExit, {0});
    m.field(kD000, pu::kDamageTaken, 0xFD);
    m.run("func_05_519a");
    EXPECT_EQ(m.byte(kExit), 0x80);
    EXPECT_EQ(m.field(kD000, pu::kHealth), 0x1D);
    EXPECT_EQ(m.field(kD000, pu::kDamageTaken), 0);
    m.field(kD000, pu::kSubState, 2);
    m.field(kD000, pu::kDirection, 2);
    m.ram(kD000 + 0x13, {0x5A, 0x34, 0x12, 0x5A}); // speed_z between two bytes it leaves
    m.run("func_05_519a");
    EXPECT_EQ(m.sub(), 3);
    EXPECT_EQ(m.byte(kD000 + 0x13), 0x5A);
    EXPECT_EQ(m.byte(kD000 + 0x16), 0x5A);
    EXPECT_EQ(m.field(kD000, pu::kY), 0x70);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), 0xE8);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 0);
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x0C);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x3C);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 3);
    // The first frame of flight: gravity 0x20, the wall probe, the walk.
    m.field(kD000, pu::kLocal33, 0x77);
    m.run("func_05_519a");
    EXPECT_EQ(m.word16(kD000 + 0x14), 0x0020);
    EXPECT_EQ(m.field(kD000, pu::kLocal33), 0);
    EXPECT_NE(m.word16(kD000 + 0x0C), 0x4800) << "walked along the angle";
    int frames = 1;
    while (m.state() == 0x0D && frames < 40) {
        m.run("func_05_519a");
        frames++;
    }
    EXPECT_EQ(frames, 30) << "29 frames of flight, state 1 in the 30th";
    EXPECT_EQ(m.field(kD000, pu::kInvincible), 0);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), 0) << "landed within the flight";
    EXPECT_EQ(m.byte(kMount), 0);

    Machine n(0x0D);
    n.ram(kD000 + pu::kState, {0x0D, 4});
    n.ram(kMount, {1});
    n.run("func_05_519a");
    EXPECT_EQ(n.state(), 1);
    EXPECT_EQ(n.field(kD000, pu::kInvincible), 0x94);
    EXPECT_EQ(n.byte(kMount), 0);
}

// The countdown: 181 or 241 frames without presses, 4 a frame with them;
// an argument lets the character turn and a hit end it; a request made
// meanwhile is dropped at the end.
TEST(PlayerCaught, EncasedAndStunned) {
    struct Case {
        uint8_t state, args;
        bool pressing, hit;
        int frames;
        uint8_t animation;
        uint8_t hit_value = 0x01, press = 0x01;
    } cases[] = {
        {0x13, 0x01, false, false, 181, 0x10}, {0x13, 0x01, true, false, 46, 0x10},
        {0x14, 0x00, false, false, 241, 0x02}, {0x14, 0x01, false, true, 1, 0x10},
        {0x13, 0x01, false, true, 181, 0x10}, {0x14, 0x01, false, false, 241, 0x10},
        // Other argument, hit and press bits.
        {0x14, 0x02, false, true, 1, 0x10, 0x80}, {0x14, 0x80, false, true, 1, 0x10, 0x02},
        {0x14, 0x40, false, true, 1, 0x10, 0x40}, {0x13, 0x01, true, false, 46, 0x10, 0x01, 0x02},
    };
    for (const Case& c : cases) {
        const char* entry = c.state == 0x13 ? "func_05_5123" : "func_05_517b";
        Machine m(c.state);
        m.carrying();
        m.ram(kArgs, {c.args});
        m.watch("func_04e7");
        m.run(entry);
        EXPECT_EQ(m.let_go(), c.state == 0x14);
        if (c.state == 0x13) {
            ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
            EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x7F) << "the encased palettes";
        }
        SCOPED_TRACE(testing::Message() << std::hex << int(c.state) << " " << c.pressing << c.hit);
        EXPECT_EQ(m.sub(), 1);
        if (c.state == 0x13) {
            EXPECT_EQ(m.byte(kArgs), 0);
            EXPECT_EQ(m.field(kD000, pu::kAttributes), 0x0F);
            EXPECT_EQ(m.field(kD000, pu::kAttributesBase), 0x0F);
        }
        EXPECT_EQ(m.field(kD000, pu::kLocal30), c.animation);
        m.ram(kPressed, {uint8_t(c.pressing ? c.press : 0x00)});
        m.field(kD000, pu::kCollisionResult, c.hit ? c.hit_value : 0x00);
        m.ram(0xCC47, {0x18});
        m.field(kD000, pu::kKnockbackCounter, 0x05);
        m.ram(kRequest, {0x0B});
        int frames = 0;
        while (m.state() == c.state && frames < 300) {
            m.run(entry);
            frames++;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(m.state(), 1);
        EXPECT_EQ(m.byte(kRequest), 0);
        EXPECT_EQ(m.field(kD000, pu::kAttributes), 0x08);
        EXPECT_EQ(m.field(kD000, pu::kAttributesBase), 0x08);
        EXPECT_EQ(m.field(kD000, pu::kKnockbackCounter), 0);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.state == 0x14 && c.args ? 3 : 0) << "turns with an argument";
    }
    // Held in the air, it falls with gravity 0x40.
    for (uint8_t state : {0x13, 0x14}) {
        Machine m(state);
        m.ram(kD000 + pu::kState, {state, 1});
        m.field(kD000, pu::kZ, 0xF0);
        m.field(kD000, pu::Field(kCounter), 0x50);
        m.run(state == 0x13 ? "func_05_5123" : "func_05_517b");
        EXPECT_EQ(m.word16(kD000 + 0x14), 0x0040) << std::hex << int(state);
        EXPECT_EQ(m.field(kD000, pu::kZ), 0xF0);
    }
}

// Struck: the hurt animation (6, or 7 with a low argument), 20 shown frames
// of blinking, then the respawn request or defeat, taken at once.
TEST(PlayerCaught, Struck) {
    struct Case {
        uint8_t args, animation, next;
    } cases[] = {{0x00, 6, 2}, {0x01, 7, 2}, {0x81, 7, 3}, {0x80, 6, 3}};
    for (const Case& c : cases) {
        Machine m(0x11);
        m.carrying();
        m.ram(kArgs, {c.args});
        m.watch("probe");
        m.run("runs_state_step");
        SCOPED_TRACE(int(c.args));
        EXPECT_TRUE(m.let_go());
        EXPECT_EQ(m.field(kD000, pu::kLocal30), c.animation);
        EXPECT_EQ(m.field(kD000, pu::kCollisionFlags), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4E});
        EXPECT_EQ(m.sub(), 1);
        m.field(kD000, pu::Field(kAnimParam), 0xFF);
        m.run("runs_state_step");
        EXPECT_EQ(m.sub(), 2);
        EXPECT_EQ(m.calls_of("func_2a36").size(), 2u) << "the hurt animation's tick, then the blinking's";
        m.field(kD000, pu::Field(kAnimParam), 0x00);
        int shown = 1;          // the frame that moved on counted one
        uint8_t tick = 0;
        while (m.state() == 0x11 && shown < 40) {
            m.ram(kTick, {tick++});
            m.run("runs_state_step");
            EXPECT_EQ(m.calls_of("func_2a36").size(), 1u);
            if ((tick - 1) & 1) EXPECT_EQ(m.field(kD000, pu::kDrawFlags) & 0x80, 0);
            else shown++;
        }
        EXPECT_EQ(shown, 20);
        EXPECT_EQ(m.state(), c.next);
        EXPECT_EQ(m.sub(), 0);
        EXPECT_TRUE(m.calls_of("probe").empty()) << "the frame ends with the request";
        if (c.next == 2) {
            EXPECT_EQ(m.byte(kArgs + 1), 2);
        }
        EXPECT_EQ(m.field(kD000, pu::kDrawFlags) & 0x80, 0x80) << "ends visible";
    }
}

} // namespace
