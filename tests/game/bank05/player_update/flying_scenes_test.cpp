// The flying companion's event steps: the set-up's choice, waiting to be
// talked to, the event done with the mount offered, flashing, and the
// departure with the character held facing it.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t step) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, 0x0D, 0, step, 0x0A, 0});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(0xCC48, {0xD0});
        ram(0xCC47, {0xFF});
        ram(0xC610, {0x0D});
        allow_fallback(6, 0x4713, 0x4723);
        watch("func_05_4948");
    }
    void frame() { run("func_05_772b", 0xD1); }
};

TEST(PlayerFlyingScenes, SetUpStep) {
    struct Case {
        uint8_t companion, events, step, anim;
    } cases[] = {{0x0D, 0x00, 2, 0x02}, {0x0D, 0x20, 1, 0x00}, {0x0B, 0x00, 1, 0x00}};
    for (const Case& c : cases) {
        Machine m(0);
        m.ram(0xC610, {c.companion});
        m.ram(0xC645, {c.events});
        m.field(kD100, pu::kLocal30, 0x33);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kParam), c.step) << int(c.companion) << " " << int(c.events);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x83);
        EXPECT_EQ(m.wram(1, 0xCCCA, 2), (std::vector<uint8_t>{0xD1, 0x3D}));
    }
}

// Waiting: talked to (local_3d set) freezes the character; with bit 7 of
// the event byte the event is done and the mount tried at any distance;
// steps 5 and 6 wait for bit 5 the same way.
TEST(PlayerFlyingScenes, EventDone) {
    struct Case {
        uint8_t step, events, talked;
        bool done;
        uint8_t freeze;
    } cases[] = {{1, 0x00, 0, false, 0}, {1, 0x00, 1, false, 0x81}, {1, 0x80, 1, true, 0},
                 {7, 0x80, 0, true, 0},  {5, 0x80, 0, false, 0},    {6, 0x20, 0, true, 0}};
    for (const Case& c : cases) {
        Machine m(c.step);
        m.ram(0xC645, {c.events});
        m.ram(kD100 + 0x3D, {c.talked});
        m.ram(0xCCCA, {0xD1, 0x3D});
        m.frame();
        SCOPED_TRACE(testing::Message() << int(c.step) << " " << std::hex << int(c.events));
        EXPECT_EQ(m.byte(0xCCA4), c.freeze);
        EXPECT_EQ(m.calls_of("func_05_4948").size(), c.done ? 1u : 0u);
        if (c.done) {
            EXPECT_EQ(m.field(kD100, pu::kState), 3) << "mounted from afar";
            EXPECT_EQ(m.byte(kD100 + 0x3D), 0);
            EXPECT_EQ(m.wram(1, 0xCCCA, 2), pu::zeros(2));
            EXPECT_EQ(m.byte(0xCBEA), c.step == 6 ? 0xFF : 0);
        }
    }
}

// Flashing counts invincible_counter down; its end keeps the palette.
TEST(PlayerFlyingScenes, Flashing) {
    for (uint8_t tick : {0x00, 0x04}) {
        Machine m(2);
        m.field(kD100, pu::kInvincible, 2);
        m.field(kD100, pu::kAttributesBase, 0x0B);
        m.field(kD100, pu::kAttributes, 0x0B);
        m.ram(0xCC00, {tick}); // frame_tick
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kInvincible), 1);
        EXPECT_EQ(m.field(kD100, pu::kAttributes), tick ? 0x0B : 0x0D);
    }
    Machine m(2);
    m.field(kD100, pu::kAttributes, 0x0D);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kAttributes), 0x0D) << "no counter, nothing";
}

// Step 0x0A opens text 0x220F once bit 1 of local_3e is set, then goes on.
TEST(PlayerFlyingScenes, TextWaitsForItsBit) {
    for (uint8_t marks : {0x00, 0x02}) {
        SCOPED_TRACE(int(marks));
        Machine m(0x0A);
        m.watch("func_184b");
        m.ram(kD100 + 0x3E, {uint8_t(0xFD | marks)});
        m.frame();
        const std::vector<gbx::Call> texts = m.calls_of("func_184b");
        ASSERT_EQ(texts.size(), marks ? 1u : 0u);
        if (marks) EXPECT_EQ(texts[0].bc(), 0x220F);
        EXPECT_EQ(m.field(kD100, pu::kParam), marks ? 0x0B : 0x0A);
    }
}

// The departure: the character held in state 8 facing the companion; after
// the count it walks off and is deleted with nothing parked.
TEST(PlayerFlyingScenes, Departure) {
    Machine m(0x0C);
    m.field(kD100, pu::Field(0x06), 1);
    m.field(kD100, pu::kAngle, 0x18);
    m.field(kD100, pu::kSpeed, 0x50);
    m.field(kD100, pu::kX, 0x08);
    m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
    m.ram(0xCC40, {0x0D});
    m.frame();
    EXPECT_EQ(m.byte(0xCC6A), 8);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 3);
    for (int i = 0; i < 10 && m.field(kD100, pu::kEnabled); i++) m.frame();
    EXPECT_EQ(m.field(kD100, pu::kEnabled), 0);
    EXPECT_EQ(m.byte(0xCC40), 0);
}

// Step 4 marks its landing in bit 6; step 0x0B hands control back and
// sends the character left, the companion hopping after it.
TEST(PlayerFlyingScenes, LandingAndHandBack) {
    Machine m(4);
    m.field(kD100, pu::kZ, 0);
    m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x3E) & 0x40, 0x40);
    Machine b(0x0B);
    b.ram(0xCC48, {0xD1});
    b.ram(kD100 + 0x3C, {0xFF});
    b.field(kD000, pu::kId, 9);
    b.frame();
    EXPECT_EQ(b.byte(0xCC48), 0xD0);
    EXPECT_EQ(b.field(kD000, pu::kAngle), 0x18);
    EXPECT_EQ(b.byte(0xCC47), 0x18);
    EXPECT_EQ(b.field(kD000, pu::kSpeed), 0x32);
    EXPECT_EQ(b.word16(kD100 + 0x14), 0xFEC0);
    EXPECT_EQ(b.field(kD100, pu::kAngle), 0x18);
    EXPECT_EQ(b.field(kD100, pu::Field(0x06)), 0x1E);
    EXPECT_EQ(b.field(kD100, pu::kLocal30), 0x0C + 1);
    EXPECT_EQ(b.field(kD100, pu::kParam), 0x0C);
}

} // namespace
