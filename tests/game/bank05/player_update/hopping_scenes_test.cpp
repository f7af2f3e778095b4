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
    size_t ticks() const { return calls_of("func_2a36").size(); }
    uint16_t speed_z() const { return word16(kD100 + 0x14); }
    uint16_t x16() const { return word16(kD100 + 0x0C); }
    uint16_t z16() const { return word16(kD100 + 0x0E); }
    // In the air at z 0xF0 with speed_z.
    void airborne(uint16_t vz) {
        ram(kD100 + 0x0E, {0x00, 0xF0});
        ram(kD100 + 0x14, {uint8_t(vz), uint8_t(vz >> 8)});
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
    // The angle the routine gives from here toward (y, x).
    static uint8_t toward(uint8_t from_y, uint8_t from_x, uint8_t y, uint8_t x) {
        pu::Machine a;
        a.write(0xFFAC, {0x00, 0xD1});
        a.field(kD100, pu::kY, from_y);
        a.field(kD100, pu::kX, from_x);
        a.set([y, x](GBContext* c) {
            c->b = y;
            c->c = x;
        });
        a.run("func_1e62", 0xD1);
        return a.t()->a;
    }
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

// Walked off the left of the screen, it lets the scene go and deletes itself.
TEST(PlayerHoppingScenes, WalksOffTheScreen) {
    Machine m(0x0A, 0x0C);
    m.write(0xFFA8, {0x00, 0x00, 0x40, 0x00});
    m.field(kD100, pu::kY, 0x40);
    m.field(kD100, pu::kX, 0x30);
    m.field(kD100, pu::kAngle, 0x18);
    m.field(kD100, pu::kSpeed, 0x28);
    m.field(kD100, pu::Field(0x07), 0);
    m.field(kD000, pu::kX, 0x20);
    m.ram(0xCC40, {0x0E, 0x02, 0x31});
    m.ram(kFreeze, {0x03});
    m.ram(kCutscene, {0x01});
    m.frame();
    EXPECT_EQ(m.ticks(), 1u) << "it walked";
    EXPECT_EQ(m.byte(0xCC40), 0);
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
    b.watch("func_184b");
    b.frame();
    EXPECT_EQ(b.byte(kControlled), 0xD0) << "control back to the character";
    EXPECT_TRUE(b.calls_of("func_184b").empty());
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

// The first meeting's bounce: the animation's bit 7 starts a hop
// (speed_z 0xFF00), else gravity 0x40; drawn one level in front.
TEST(PlayerHoppingScenes, FirstMeetingBounce) {
    for (uint8_t cue : {0x80, 0x00, 0x7F}) {
        SCOPED_TRACE(int(cue));
        Machine m(0x0A, 0);
        m.field(kD100, pu::kAnimParam, cue);
        m.field(kD100, pu::Field(0x20), 5);
        m.field(kD100, pu::Field(0x22), uint8_t(cue ^ 0x80));
        m.field(kD100, pu::kDrawFlags, 0x00);
        m.airborne(0xFE00);
        m.frame();
        bool hop = cue & 0x80;
        EXPECT_EQ(m.speed_z(), hop ? 0xFF00 : 0xFE40);
        EXPECT_EQ(m.z16(), hop ? 0xF000 : 0xEE00);
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.field(kD100, pu::kDrawFlags), 0xC0);
    }
}

// Step 1 frees the companion's pairs of the block list and mounts the
// character wherever it is.
TEST(PlayerHoppingScenes, FirstMeetingMount) {
    Machine m(0x0A, 1);
    m.ram(0xCCCA, {0xD1, 0x3D, 0xD2, 0x3D});
    m.field(kD000, pu::kCollisionFlags, 0x80);
    m.frame();
    EXPECT_EQ(m.wram(1, 0xCCCA, 4), (std::vector<uint8_t>{0, 0, 0xD2, 0x3D}));
    EXPECT_EQ(m.field(kD100, pu::kState), 3);
}

// Step 7: a zero cue sounds 0xC3 every frame, bit 7 starts a hop straight
// down where it stands; a new scripted animation starts first.
TEST(PlayerHoppingScenes, HopDownOnTheCue) {
    struct Case {
        uint8_t cue, wanted;
        std::vector<uint8_t> sounds;
        bool hops;
    } cases[] = {{0x00, 0x30, {0xC3}, false}, {0x40, 0x30, {}, false}, {0x80, 0x30, {}, true}, {0x80, 0x07, {0xC3}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.cue) << " " << int(c.wanted));
        Machine m(0x0A, 7);
        m.field(kD100, pu::kAnimParam, c.cue);
        m.field(kD100, pu::Field(0x20), 5);
        m.field(kD100, pu::kLocal30, 0x30);
        m.ram(kD100 + 0x3F, {c.wanted});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.wanted);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.field(kD100, pu::kSubState), c.hops ? 1 : 0);
        EXPECT_EQ(m.speed_z(), c.hops ? 0xFE80 : 0);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.hops ? 0x10 : 0);
        EXPECT_EQ(m.x16(), 0x5800);
        EXPECT_EQ(m.word16(kD100 + 0x0A), 0x5800);
    }
}

// Step 3's hops toward the point, after the scripted animation: nothing
// more once arrived; in the air it moves; on the ground the pause, then
// the next hop while y is 0x38 or more, else arrived.
TEST(PlayerHoppingScenes, HopsToThePoint) {
    struct Case {
        const char* what;
        uint8_t flags, y, counter;
        bool air;
        uint8_t flags_after, counter_after;
        bool next_hop;
    } cases[] = {
        {"arrived", 0x01, 0x40, 0, true, 0x01, 0, false},
        {"in the air", 0x84, 0x40, 0, true, 0x84, 0, false},
        {"the ground pause", 0x84, 0x40, 3, false, 0x84, 2, false},
        {"at y 0x38", 0x84, 0x38, 0, false, 0x84, 8, true},
        {"at y 0x37", 0x84, 0x37, 0, false, 0x85, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(0x0A, 3);
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::kDirection, 2);
        m.field(kD100, pu::kAngle, 0x10);
        m.field(kD100, pu::kSpeed, 0x28);
        m.field(kD100, pu::kSubState, 1);
        m.field(kD100, pu::kLocal30, 0x30);
        m.ram(kD100 + 0x3D, {uint8_t(c.flags == 0x01 ? 0x00 : 0x01), c.flags, 0x31});
        m.field(kD100, pu::Field(0x06), c.counter);
        if (c.air) m.airborne(0xFE00);
        m.frame();
        EXPECT_EQ(m.byte(kD100 + 0x3E), c.flags_after);
        EXPECT_EQ(m.byte(kD100 + 0x06), c.counter_after);
        EXPECT_TRUE(m.calls_of("func_05_45f5").empty());
        if (c.next_hop) {
            EXPECT_EQ(m.speed_z(), 0xFE80);
            EXPECT_EQ(m.field(kD100, pu::kAngle), Machine::toward(c.y, 0x58, 0x30, 0x58) & 0x1C);
        } else if (c.air) {
            bool arrived = c.flags & 1;
            EXPECT_EQ(m.speed_z(), arrived ? 0xFE00 : 0xFE40);
            EXPECT_EQ(m.word16(kD100 + 0x0A) != uint16_t(c.y << 8), !arrived);
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x31);
        } else {
            EXPECT_EQ(m.speed_z(), 0);
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x05 + 2) << "started on every ground frame";
        }
    }
}

// Step 4 with a new scripted animation: started, and the rider put off.
TEST(PlayerHoppingScenes, RiderPutOffWithANewAnimation) {
    Machine m(0x0A, 4);
    m.ram(kControlled, {0xD1});
    m.ram(kD100 + 0x3C, {0xFF, 0x00, 0x00, 0x07});
    m.field(kD100, pu::kLocal30, 0x30);
    m.field(kD000, pu::kId, 9);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x07);
    EXPECT_EQ(m.calls_of("func_05_45f5").size(), 1u);
    EXPECT_EQ(m.byte(kD100 + 0x3E), 0x02);
}

// Steps 6 and 8: a new scripted animation, the hop in the air, the ground
// pause with animation 0x05 + direction, then on the screen the next hop
// straight down, marking y 0x60 or more.
TEST(PlayerHoppingScenes, HopsAwayOnTheScreen) {
    struct Case {
        const char* what;
        uint8_t y, counter;
        bool air;
        uint8_t flags_after, anim;
        bool next_hop;
    } cases[] = {
        {"in the air", 0x40, 0, true, 0x00, 0x07, false},
        {"the ground pause", 0x40, 3, false, 0x00, 0x05 + 2, false},
        {"at y 0x60", 0x60, 0, false, 0x04, 0x05 + 2, true},
        {"at y 0x5F", 0x5F, 0, false, 0x00, 0x05 + 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(0x0A, 6);
        m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::kDirection, 2);
        m.field(kD100, pu::kAngle, 0x10);
        m.field(kD100, pu::kSpeed, 0x28);
        m.field(kD100, pu::kLocal30, 0x30);
        m.ram(kD100 + 0x3F, {0x07});
        m.field(kD100, pu::Field(0x06), c.counter);
        if (c.air) m.airborne(0xFE00);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
        EXPECT_EQ(m.byte(kD100 + 0x3E), c.flags_after);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.field(kD100, pu::kAngle), 0x10);
        EXPECT_EQ(m.speed_z(), c.next_hop ? 0xFE80 : c.air ? 0xFE40 : 0);
        EXPECT_EQ(m.byte(kD100 + 0x06), c.next_hop ? 8 : c.counter ? c.counter - 1 : 0);
        EXPECT_EQ(m.word16(kD100 + 0x0A) != uint16_t(c.y << 8), c.air) << "moves only in the air";
        if (c.air) { EXPECT_TRUE(m.calls_of("func_2b3d").empty()) << "no tile action in the air"; }
    }
    // Nor at a height of 0xF0 after the step, whose low bits are clear.
    Machine m(0x0A, 6);
    m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
    m.field(kD100, pu::kY, 0x40);
    m.field(kD100, pu::kDirection, 2);
    m.field(kD100, pu::kAngle, 0x10);
    m.field(kD100, pu::kSpeed, 0x28);
    m.airborne(0xFE00);
    m.ram(kD100 + 0x0E, {0x00, 0xF2});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kZ), 0xF0);
    EXPECT_TRUE(m.calls_of("func_2b3d").empty());
}

// Step 9 aims at (0x40, 0x70): from one pixel below it, straight up.
TEST(PlayerHoppingScenes, AimsAtTheTextPoint) {
    Machine m(0x0A, 9);
    m.field(kD100, pu::kY, 0x41);
    m.field(kD100, pu::kX, 0x70);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kAngle), 0x00);
}

// Step 0x0A: walking on while x is below 0x38 it aims again at (0x40,
// 0x70) with its walk going on; at 0x38 the text opens.
TEST(PlayerHoppingScenes, WalksToTheText) {
    for (uint8_t x : {0x36, 0x37}) {
        SCOPED_TRACE(int(x));
        Machine m(0x0A, 0x0A);
        m.field(kD100, pu::kX, x);
        m.field(kD100, pu::kSpeed, 0x28);
        m.field(kD100, pu::kAngle, 0x08);
        m.field(kD100, pu::kLocal30, 0x30);
        m.field(kD100, pu::Field(0x20), 5);
        m.watch("func_184b");
        m.frame();
        uint8_t now = m.field(kD100, pu::kX);
        EXPECT_EQ(now, x + 1);
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x30);
        bool text = now >= 0x38;
        EXPECT_EQ(m.field(kD100, pu::kParam), text ? 0x0B : 0x0A);
        EXPECT_EQ(m.calls_of("func_184b").size(), text ? 1u : 0u);
        EXPECT_EQ(m.field(kD100, pu::kAngle), text ? 0x08 : Machine::toward(0x58, now, 0x40, 0x70) & 0x1C);
    }
}

// Step 0x0B waits while a text box is open.
TEST(PlayerHoppingScenes, SendsLeftAfterTheText) {
    Machine m(0x0A, 0x0B);
    m.ram(0xCBA0, {1});
    m.ram(kControlled, {0xD1});
    m.run("func_05_701e", 0xD1);
    EXPECT_EQ(m.field(kD100, pu::kParam), 0x0B);
    EXPECT_EQ(m.byte(kControlled), 0xD1);
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0);
}

// Step 0x0C: nothing while the character is in the air (a ledge jump's
// 0x80 too); facing left from x 0x80 on; the count first, without moving;
// then the walk with its animation, kept while on the screen.
TEST(PlayerHoppingScenes, WalksAwayStepByStep) {
    struct Case {
        const char* what;
        uint8_t airborne, x, count;
        uint8_t request, facing, count_after;
        bool walks;
    } cases[] = {
        {"a ledge jump", 0x80, 0x50, 2, 0, 0, 2, false},
        {"x 0x7F", 0, 0x7F, 2, 8, 1, 1, false},
        {"x 0x80", 0, 0x80, 2, 8, 3, 1, false},
        {"a count of 8", 0, 0x50, 8, 8, 1, 7, false},
        {"walking", 0, 0x50, 0, 8, 1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(0x0A, 0x0C);
        m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kAngle, 0x18);
        m.field(kD100, pu::kSpeed, 0x28);
        m.field(kD100, pu::Field(0x07), c.count);
        m.field(kD100, pu::Field(0x20), 5);
        m.field(kD000, pu::kX, 0x40);
        m.ram(0xCC77, {c.airborne});
        m.ram(0xCC40, {0x0B});
        m.frame();
        EXPECT_EQ(m.byte(kRequest), c.request);
        EXPECT_EQ(m.field(kD000, pu::kDirection), c.facing);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), c.count_after);
        EXPECT_EQ(m.x16() != uint16_t(c.x << 8), c.walks);
        EXPECT_EQ(m.ticks(), c.walks ? 1u : 0u);
        EXPECT_EQ(m.calls_of("func_2b3d").size(), c.walks ? 1u : 0u) << "the tile action under the feet";
        EXPECT_EQ(m.field(kD100, pu::kEnabled), 1);
        EXPECT_EQ(m.byte(0xCC40), 0x0B);
    }
}

// A companion walled in on the screen leaves where it is, as off the
// screen: walking away (step 12) at once, hopping away (step 6) in its
// first frame in the air; so the scene is let go.
TEST(PlayerHoppingScenes, LeavesWhereItCannotMove) {
    for (uint8_t param : {0x0C, 0x06}) {
        SCOPED_TRACE(int(param));
        Machine m(0x0A, param);
        m.write(0xFFA8, {0x00, 0x00, 0x00, 0x00});
        m.ram(0xCF00, std::vector<uint8_t>(0x100, 0xDE));
        m.field(kD100, pu::kY, 0x40);
        m.field(kD100, pu::kX, 0x50);
        m.field(kD100, pu::kAngle, param == 0x0C ? 0x18 : 0x10);
        m.field(kD100, pu::kSpeed, 0x28);
        m.field(kD100, pu::Field(0x07), 0);
        m.field(kD000, pu::kX, 0x40);
        if (param == 0x06) m.airborne(0xFE00);
        m.ram(0xCC40, {0x0B});
        m.ram(kFreeze, {0x01});
        m.ram(kCutscene, {0x01});
        m.watch("func_2142");
        m.frame();
        EXPECT_TRUE(m.calls_of("func_2142").empty()) << "no screen test";
        EXPECT_EQ(m.bc() & 0xFF, param == 0x0C ? 0x50 : 0x00) << "C as the walk left it";
        EXPECT_EQ(m.wram(1, kD100, 0x40), pu::zeros(0x40));
        EXPECT_EQ(m.byte(kFreeze), 0);
        EXPECT_EQ(m.byte(0xCC40), 0);
        EXPECT_EQ(m.byte(kRequest), param == 0x06 ? 1 : 8);
        EXPECT_EQ(m.byte(kCutscene), param == 0x0C ? 0 : 1);
    }
}

// The arrival: sound 0xC3 with the first hop; after the first landing the
// second hop starts with animation 0x01 + direction; a landing on a hazard
// leaves it sinking; any collision byte ahead ends it.
TEST(PlayerHoppingScenes, ArrivalHops) {
    Machine m(0x0C, 0);
    m.field(kD100, pu::kDirection, 1);
    m.field(kD100, pu::kAngle, 0x08);
    m.frame();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xC3});
    int frames = 0;
    while (m.field(kD100, pu::Field(0x07)) == 2 && frames < 40) {
        m.field(kD100, pu::kLocal30, 0x30);
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 1);
    EXPECT_EQ(m.field(kD100, pu::kState), 0x0C);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.speed_z(), 0xFE80);
    EXPECT_EQ(m.byte(kD100 + 0x06), 8);
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x01 + 1);

    for (uint8_t hazard : {0xFE, 0x7B}) { // values 1 and 4
        Machine h(0x0C, 0);
        h.field(kD100, pu::kDirection, 1);
        h.field(kD100, pu::kAngle, 0x08);
        h.ram(0xCF56, std::vector<uint8_t>(10, hazard));
        EXPECT_LT(h.arrive(40), 40);
        EXPECT_EQ(h.field(kD100, pu::kState), 4) << int(hazard);
    }

    Machine w(0x0C, 0);
    w.field(kD100, pu::kDirection, 1);
    w.field(kD100, pu::kAngle, 0x08);
    w.ram(0xCE56, std::vector<uint8_t>(10, 0x20));
    w.arrive();
    EXPECT_EQ(w.field(kD100, pu::kState), 1);
    EXPECT_EQ(w.field(kD100, pu::Field(0x07)), 2) << "hops left";
}

} // namespace
