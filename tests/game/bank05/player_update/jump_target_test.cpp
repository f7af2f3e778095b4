// The jump target (aim, snap, clear) and state 5, the healing jump.
#include "player_update.h"

namespace {

using pu::kD000;

// Runs the jump-target routines and state 5 on a seeded player record and checks the bytes they
// leave. A target is two bytes at record offset 0x37, kind then cell. The first test aims and
// snaps in separate calls, while the second lets state 5 set, follow and clear the target over
// whole frames.
class Machine : public pu::Machine {
public:
    Machine(uint8_t kind, uint8_t cell) {
        write(0xFFAC, {0x00});
        ram(kD000, {1, 0, 0, 0, 5, 0});
        // The fractions 0x11 and 0x22 are markers: the snap may replace only the whole-pixel
        // bytes, 0x48 for y and 0x58 for x.
        ram(kD000 + pu::kYFraction, {0x11, 0x48, 0x22, 0x58});
        ram(kD000 + 0x37, {kind, cell});
        field(kD000, pu::kAngle, 0x55);
    }
};

TEST(PlayerJumpTarget, AimAndSnap) {
    // Cell 0x35 is row 3, column 5, centred on y 0x38, x 0x58. Kind 1 aims 6 pixels above the
    // centre (0x32), kind 2 aims 4 below it (cell 0x13: 0x18 + 4 = 0x1C). Kind 0 means no target,
    // so the position and the seeded angle 0x55 stay.
    struct Case {
        uint8_t kind, cell, y, x, angle;
    } cases[] = {{1, 0x35, 0x32, 0x58, 0x00}, {2, 0x13, 0x1C, 0x38, 0x1D}, {1, 0x4A, 0x42, 0xA8, 0x08}, {0, 0x13, 0x48, 0x58, 0x55}};
    for (const Case& c : cases) {
        Machine m(c.kind, c.cell);
        m.run("func_05_5f48");
        EXPECT_EQ(m.field(kD000, pu::kAngle), c.angle) << int(c.kind) << " " << std::hex << int(c.cell);
        EXPECT_EQ(m.bytes(kD000 + 0x37, 2), (std::vector<uint8_t>{c.kind, c.cell}));
        m.run("func_05_5f6b");
        EXPECT_EQ(m.wram(1, kD000 + pu::kYFraction, 4), (std::vector<uint8_t>{0x11, c.y, 0x22, c.x}));
        // Kind 0 leaves the cell byte alone as well; the other kinds have both bytes cleared.
        EXPECT_EQ(m.bytes(kD000 + 0x37, 2), (std::vector<uint8_t>{0, c.kind ? uint8_t(0) : c.cell}));
    }
    Machine m(0, 0);
    m.set([](GBContext* x) {
        x->a = 1;
        x->l = 0x35;
    });
    m.run("func_05_5f42");
    EXPECT_EQ(m.bytes(kD000 + 0x37, 2), (std::vector<uint8_t>{1, 0x35}));
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x00) << "aimed at once";
}

// The jump lands on cell 0x13's point exactly; the marks of the animation
// fade, heal, fade back and jump off to the right.
TEST(PlayerJumpTarget, HealingJump) {
    Machine m(0, 0);
    m.field(kD000, pu::kY, 0x40);
    m.field(kD000, pu::kX, 0x50);
    m.ram(0xC6A2, {0x03, 0x0C});
    m.run("func_05_51ff");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 1);
    EXPECT_EQ(m.byte(0xCC77), 0x81);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE80);
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x2F);
    // The first frame of the flight: animated, aimed again, moved, gravity 0x20.
    const uint8_t aim = m.field(kD000, pu::kAngle);
    // A wrong angle planted here proves that the flight computes it anew.
    m.field(kD000, pu::kAngle, 0x10);
    m.field(kD000, pu::Field(0x20), 0x40);
    m.run("func_05_51ff");
    EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 0x3F);
    EXPECT_EQ(m.field(kD000, pu::kAngle), aim);
    EXPECT_NE(m.word16(kD000 + pu::kYFraction), 0x4011);
    EXPECT_NE(m.word16(kD000 + pu::kXFraction), 0x5022);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFEA0);
    EXPECT_EQ(m.t()->ram_bank, 0);
    // Counts the flight frame already run. Height returns to 0 when 0x180 * n = 0x10 * n * (n -
    // 1), so n = 25.
    int frames = 1;
    while (m.field(kD000, pu::kSubState) == 1 && frames < 200) {
        m.run("func_05_51ff");
        frames++;
    }
    EXPECT_EQ(frames, 25) << "-1.5 pixels a frame up, gravity 0x20";
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), 0);
    EXPECT_EQ(m.field(kD000, pu::kY), 0x1C);
    EXPECT_EQ(m.field(kD000, pu::kX), 0x38);
    EXPECT_EQ(m.bytes(kD000 + 0x37, 2), (std::vector<uint8_t>{0, 0}));
    auto mark = [&](uint8_t value) {
        m.ram(kD000 + 0x20, {0x40, value});
        m.run("func_05_51ff");
        EXPECT_EQ(m.field(kD000, pu::Field(0x21)), 0) << int(value);
        // Mark 4 leaves state 5, so its timer is not checked.
        if (value != 4) {
            EXPECT_EQ(m.field(kD000, pu::Field(0x20)), 0x3F) << "ticked";
        }
        EXPECT_EQ(m.t()->ram_bank, 0);
    };
    std::vector<uint8_t> record = m.wram(1, kD000, 0x40), work = m.wram(0, 0xC000, 0x1000);
    mark(0);
    EXPECT_EQ(m.byte(0xC4AB), 0);
    record[0x20] = 0x3F, record[0x21] = 0;
    EXPECT_EQ(m.wram(1, kD000, 0x40), record) << "no mark: nothing else";
    EXPECT_EQ(m.wram(0, 0xC000, 0x1000), work);
    mark(1);
    EXPECT_EQ(m.byte(0xC4AB), 5);
    EXPECT_EQ(m.byte(0xC4AD), 6);
    EXPECT_EQ(m.byte(0xC6A2), 0x03) << "no healing yet";
    mark(2);
    // The byte at 0xC6A2 takes the value of the one after it, 0x0C.
    EXPECT_EQ(m.byte(0xC6A2), 0x0C);
    mark(3);
    EXPECT_EQ(m.byte(0xC4AB), 6);
    EXPECT_EQ(m.field(kD000, pu::kState), 5);
    // Clearing 0xCC77 means the 0x81 expected below must come from mark 4; its neighbours would
    // expose a wider write.
    m.ram(0xCC76, {0x11, 0x00, 0x22});
    m.field(kD000, pu::kSpeed, 0x28);
    mark(4);
    EXPECT_EQ(m.bytes(0xCC76, 3), (std::vector<uint8_t>{0x11, 0x81, 0x22}));
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.byte(0xCC77), 0x81);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 1);
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x08);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE80);
}

} // namespace
