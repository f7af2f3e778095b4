// The hopping companion's scripted steps and arrival: the arrival's two
// hops (one before a wall), the rider put off once, hopping away off the
// screen with the emptied record parked, the walk away to the left with
// the character held facing it, and the first meeting's obstacle.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kControlled = 0xCC48, kRequest = 0xCC6A, kFreeze = 0xCCA4, kCutscene = 0xCC02;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state, uint8_t param) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, 0x0B, 0, param, state, 0});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        ram(kControlled, {0xD0});
        ram(0xCC4F, {0});
        ram(0xC643, {0x80});
        allow_fallback(6, 0x4713, 0x4723);
        allow_fallback(5, 0x71B9, 0x71BC);
        watch("func_05_45f5");
        watch("func_2b3d");
    }
    void frame() { run("func_05_6c6a", 0xD1); }
    // Frames until the record leaves state 0x0C (at most n).
    int arrive(int n = 80) {
        int frames = 0;
        while (field(kD100, pu::kState) == 0x0C && frames < n) {
            frame();
            frames++;
        }
        return frames;
    }
};

// Two hops right in the open, one when the first landing faces a wall; then
// the set-up makes it wait to be ridden.
TEST(PlayerHoppingScenes, Arrival) {
    for (bool wall : {false, true}) {
        Machine m(0x0C, 0);
        m.field(kD100, pu::kDirection, 1);
        m.field(kD100, pu::kAngle, 0x08);
        if (wall) {
            // Right of the first landing, (y + 5, x + 8) of x 0x58 + 2 x 8 ... :
            // every cell of row 5 from column 6 on is solid.
            m.ram(0xCE56, std::vector<uint8_t>(10, 0x0F));
        }
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kParam), 1);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 2);
        EXPECT_EQ(m.word16(kD100 + 0x14), 0xFE80);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x02);
        m.arrive();
        SCOPED_TRACE(wall);
        EXPECT_EQ(m.field(kD100, pu::kState), 1);
        EXPECT_EQ(m.field(kD100, pu::kParam), 0);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2) << "the set-up's facing";
        EXPECT_EQ(m.calls_of("func_2b3d").size(), 4u) << "the last landing stomps";
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), wall ? 2 : 0) << "hops left";
    }
}

// Step 4 puts the rider off once only.
TEST(PlayerHoppingScenes, RiderPutOffOnce) {
    Machine m(0x0A, 4);
    m.ram(kControlled, {0xD1});
    m.ram(kD100 + 0x3C, {0xFF});
    m.field(kD000, pu::kId, 9);
    m.frame();
    EXPECT_EQ(m.calls_of("func_05_45f5").size(), 1u);
    EXPECT_EQ(m.byte(kControlled), 0xD0);
    EXPECT_EQ(m.byte(kD100 + 0x3E) & 2, 2);
    m.frame();
    EXPECT_TRUE(m.calls_of("func_05_45f5").empty());
}

// Hopping away: every hop goes straight down; off the screen the
// character gets state 1, the record is deleted and parked empty.
TEST(PlayerHoppingScenes, HopsAway) {
    Machine m(0x0A, 6);
    m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
    m.ram(kFreeze, {1});
    m.field(kD100, pu::kY, 0x70);
    m.field(kD100, pu::Field(0x06), 0);
    m.ram(0xCC3D, {0x11, 0x22, 0x33, 0x0B});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x10);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.byte(kD100 + 0x3E) & 4, 4) << "y 0x60 or more";
    m.field(kD100, pu::kY, 0xA0);
    m.field(kD100, pu::Field(0x06), 0);
    m.field(kD100, pu::kZ, 0);
    m.ram(kD100 + 0x14, {0x00, 0x01});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kEnabled), 0);
    EXPECT_EQ(m.byte(kRequest), 1);
    EXPECT_EQ(m.byte(kFreeze), 0);
    EXPECT_EQ(m.wram(1, 0xCC3D, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
}

// Walking away: nothing while the character is in the air; then it is held
// in state 8 facing the companion, which waits its count and walks off.
TEST(PlayerHoppingScenes, WalksAway) {
    struct Case {
        uint8_t x, d000_x, facing;
    } cases[] = {{0x50, 0x40, 1}, {0x50, 0x60, 3}, {0x80, 0x40, 3}};
    for (const Case& c : cases) {
        Machine m(0x0A, 0x0C);
        m.field(kD100, pu::kX, c.x);
        m.field(kD000, pu::kX, c.d000_x);
        m.field(kD100, pu::Field(0x07), 2);
        m.ram(0xCC77, {1});
        m.frame();
        EXPECT_EQ(m.byte(kRequest), 0);
        m.ram(0xCC77, {0});
        m.frame();
        EXPECT_EQ(m.byte(kRequest), 8);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.facing) << int(c.x) << " " << int(c.d000_x);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 1);
    }
    // Off the screen once the count has run out, it lets the scene go and
    // deletes itself.
    Machine m(0x0A, 0x0C);
    m.field(kD100, pu::kX, 0xC8);
    m.field(kD100, pu::Field(0x07), 0);
    m.ram(0xCC40, {0x0E, 0x02, 0x31});
    m.ram(kFreeze, {0x03});
    m.ram(kCutscene, {0x01});
    m.frame();
    EXPECT_EQ(m.byte(0xCC40), 0);
    EXPECT_EQ(m.wram(1, 0xCC41, 2), (std::vector<uint8_t>{0x02, 0x31})) << "only the id";
    EXPECT_EQ(m.byte(kFreeze), 0);
    EXPECT_EQ(m.byte(kCutscene), 0);
    EXPECT_EQ(m.wram(1, kD100, 0x40), pu::zeros(0x40));
}

// The first meeting: the character cannot walk through the companion.
TEST(PlayerHoppingScenes, FirstMeetingObstacle) {
    Machine m(0x0A, 0);
    m.field(kD100, pu::kRadiusY, 6);
    m.field(kD100, pu::kRadiusX, 6);
    m.field(kD000, pu::kRadiusY, 6);
    m.field(kD000, pu::kRadiusX, 6);
    m.field(kD000, pu::kY, 0x5A);
    m.field(kD000, pu::kX, 0x50);
    m.frame();
    EXPECT_EQ(m.field(kD000, pu::kX), 0x58 - 12) << "pushed out along x";
}

// Step 2 starts the hops toward (0x30, 0x58); step 3 hops on until y is
// below 0x38 and then marks the arrival; step 0x0A walks to x 0x38 and
// opens the text; step 0x0B puts the rider off and sends it left.
TEST(PlayerHoppingScenes, RideToThePoint) {
    Machine m(0x0A, 2);
    m.field(kD100, pu::kY, 0x60);
    m.field(kD100, pu::kX, 0x58);
    m.field(kD100, pu::kDirection, 2);
    m.frame();
    EXPECT_EQ(m.byte(kFreeze), 1);
    EXPECT_EQ(m.field(kD100, pu::kDirection), 0);
    EXPECT_EQ(m.byte(kD100 + 0x3F), 5);
    EXPECT_EQ(m.field(kD100, pu::kParam), 3);
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x00) << "straight up to the point";
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFE80);
    for (uint8_t y : {0x40, 0x30}) {
        Machine s(0x0A, 3);
        s.field(kD100, pu::kY, y);
        s.field(kD100, pu::Field(0x06), 1);
        s.frame();
        EXPECT_EQ(s.byte(kD100 + 0x3E) & 1, y < 0x38 ? 1 : 0) << int(y);
        EXPECT_EQ(s.field(kD100, pu::kSubState), y < 0x38 ? 0 : 1) << int(y);
    }
    Machine w(0x0A, 0x0A);
    w.field(kD100, pu::kX, 0x37);
    w.field(kD100, pu::kSpeed, 0x28);
    w.field(kD100, pu::kAngle, 0x08);
    w.watch("func_184b");
    w.frame();
    EXPECT_EQ(w.field(kD100, pu::kParam), 0x0B);
    ASSERT_EQ(w.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(w.calls_of("func_184b")[0].b, 0x20);
    EXPECT_EQ(w.calls_of("func_184b")[0].c, 0x04);
    Machine b(0x0A, 0x0B);
    b.ram(kControlled, {0xD1});
    b.ram(kD100 + 0x3C, {0xFF});
    b.field(kD000, pu::kId, 9);
    b.frame();
    EXPECT_EQ(b.field(kD000, pu::kAngle), 0x18);
    EXPECT_EQ(b.byte(0xCC47), 0x18);
    EXPECT_EQ(b.field(kD000, pu::kSpeed), 0x32);
    EXPECT_EQ(b.field(kD100, pu::kAngle), 0x18);
    EXPECT_EQ(b.field(kD100, pu::kDirection), 3);
    EXPECT_EQ(b.field(kD100, pu::Field(0x07)), 0x1E);
    EXPECT_EQ(b.field(kD100, pu::kLocal30), 0x24);
    EXPECT_EQ(b.field(kD100, pu::kParam), 0x0C);
}

// Step 9 sets off facing right whatever it faced, with that facing's walk
// (0x20 + 1), toward (0x40, 0x70).
TEST(PlayerHoppingScenes, OffTowardThePointFacingRight) {
    Machine m(0x0A, 9);
    m.field(kD100, pu::kDirection, 3);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kDirection), 1);
    EXPECT_EQ(m.field(kD100, pu::kParam), 0x0A);
    EXPECT_EQ(m.byte(kCutscene), 0x80);
    const std::vector<gbx::Call> walks = m.calls_of("func_2a51");
    ASSERT_FALSE(walks.empty());
    EXPECT_EQ(walks[0].a, 0x21);
}

// The hop values: speed_z 0xFE80, sub_state 1, counter 8, speed 0x50, on
// the record of page D; DE is left as found.
TEST(PlayerHoppingScenes, HopValues) {
    Machine m(0x0A, 3);
    m.ram(kD100 + 0x14, {0x11, 0x22});
    m.set([](GBContext* x) { x->e = 0x77; });
    m.run("func_05_707a", 0xD1);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFE80);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.byte(kD100 + 0x06), 8);
    EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x50);
    EXPECT_EQ(m.t()->d, 0xD1);
    EXPECT_EQ(m.t()->e, 0x77);
}

// Aimed hops take the angle toward (0x30, 0x58), right from level with it
// (not the angle routine's B, 0), in place of the one the record had.
TEST(PlayerHoppingScenes, AimedHopTakesItsAngle) {
    Machine m(0x0A, 3);
    m.field(kD100, pu::kY, 0x30);
    m.field(kD100, pu::kX, 0x20);
    m.field(kD100, pu::kAngle, 0x13);
    m.run("func_05_706e", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x08);
    EXPECT_EQ(m.word16(kD100 + 0x14), 0xFE80);
}

} // namespace
