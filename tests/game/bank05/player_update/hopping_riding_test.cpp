// The hopping companion ridden (D100 the controlled object): the choices of
// the controlled sub-state (stand, walk, hop, crouch before a hazard, get
// off, attack), the hop's landing pause and stomp, the hazard and half-wall
// tests ahead, and the attack's charge and release.
#include "player_update.h"
#include "tests/game/fixture/game_rng.h"

#include <algorithm>

namespace {

using pu::kD000;
using pu::kD100;

constexpr uint16_t kInputAngle = 0xCC47, kPressed = 0xCC46, kHeld = 0xCC45, kControlled = 0xCC48;
constexpr uint16_t kAirborne = 0xCC77, kExitLock = 0xCCAB, kButtonLock = 0xCCB1;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state = 5, uint8_t sub_state = 0) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {3, 0x0B, 0, 0, state, sub_state});
        field(kD100, pu::kY, 0x58);
        field(kD100, pu::kX, 0x58);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD100 + 0x3C, {0xFF});
        ram(kD100 + 0x39, {0x10});
        ram(kD000, {1, 9, 0, 0, 1, 0});
        ram(kControlled, {0xD1});
        ram(kInputAngle, {0xFF});
        ram(0xCC4F, {0});
        allow_fallback(6, 0x4713, 0x4723);
        watch("func_2b3d");
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
    void frame() { run("func_05_6c6a", 0xD1); }
    void tile(uint8_t cell, uint8_t value) { ram(uint16_t(0xCF00 + cell), {value}); }
    size_t ticks() const { return calls_of("func_2a36").size(); }
    uint16_t speed_z() const { return word16(kD100 + 0x14); }
    uint16_t y16() const { return word16(kD100 + 0x0A); }
    uint16_t x16() const { return word16(kD100 + 0x0C); }
    uint16_t z16() const { return word16(kD100 + 0x0E); }
    // In the air at z 0xF0 with speed_z: one frame adds it to z and 0x40 to it.
    void airborne(uint16_t vz) {
        ram(kD100 + 0x0E, {0x00, 0xF0});
        ram(kD100 + 0x14, {uint8_t(vz), uint8_t(vz >> 8)});
    }
    uint8_t random() const {
        pu::Machine r;
        r.run("func_041a");
        return r.t()->a;
    }
};

// The controlled sub-state's choices, by input and walk countdown.
TEST(PlayerHoppingRiding, ControlChoices) {
    enum What { kStands, kWalks, kHops, kCrouches, kGetsOff, kAttacks };
    struct Case {
        const char* what;
        uint8_t input, pressed, lock, countdown, ahead;
        What result;
    } cases[] = {
        {"no input", 0xFF, 0, 0, 3, 0x00, kStands},
        {"walk phase", 0x08, 0, 0, 3, 0x00, kWalks},
        {"hop phase", 0x08, 0, 0, 0, 0x00, kHops},
        {"diagonal hop", 0x0C, 0, 0, 0, 0xF3, kHops},
        {"hazard in the walk", 0x08, 0, 0, 3, 0xF3, kCrouches},
        {"hazard in the hops", 0x08, 0, 0, 0, 0xFD, kCrouches},
        {"B", 0x08, 0x02, 0, 3, 0x00, kGetsOff},
        {"button lock", 0xFF, 0, 1, 3, 0x00, kGetsOff},
        {"button lock, another bit", 0xFF, 0, 0x80, 3, 0x00, kGetsOff},
        {"walk phase, two left", 0x08, 0, 0, 2, 0x00, kWalks},
        {"A", 0x08, 0x01, 0, 3, 0x00, kAttacks},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(kInputAngle, {c.input});
        m.ram(kPressed, {c.pressed});
        m.ram(kButtonLock, {c.lock});
        m.ram(kD100 + 0x39, {c.countdown});
        // One step right of (0x58, 0x58) is (0x5D, 0x60): cell 0x56.
        m.ram(0xCF56, {c.ahead});
        uint8_t random = m.random();
        m.frame();
        uint8_t state = m.field(kD100, pu::kState), sub = m.field(kD100, pu::kSubState);
        switch (c.result) {
        case kStands:
            EXPECT_EQ(state, 5);
            EXPECT_EQ(m.byte(kD100 + 0x39), 0x10);
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x21);
            break;
        case kWalks:
            EXPECT_EQ(sub, 0);
            EXPECT_EQ(m.byte(kD100 + 0x39), c.countdown - 1);
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x1E);
            EXPECT_GT(m.word16(kD100 + 0x0C), 0x5800);
            break;
        case kHops: {
            EXPECT_EQ(sub, 1);
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x50);
            EXPECT_EQ(m.word16(kD100 + 0x14), 0xFE80);
            EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 8);
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x19 + m.field(kD100, pu::kDirection));
            EXPECT_EQ(m.byte(kExitLock), 1);
            auto sounds = m.sounds();
            EXPECT_EQ(sounds, (std::vector<uint8_t>{uint8_t((random & 0x0F) ? 0x53 : 0xC3)}));
            break;
        }
        case kCrouches:
            EXPECT_EQ(state, 5);
            EXPECT_EQ(sub, c.countdown ? 0 : 2);
            EXPECT_EQ(m.byte(kAirborne), 1);
            EXPECT_EQ(m.byte(kExitLock), 1);
            EXPECT_EQ(m.word16(kD100 + 0x14), 0xFD00);
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x32);
            EXPECT_EQ(m.field(kD100, pu::Field(0x06)), 8);
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x0F + 1);
            EXPECT_EQ(m.word16(kD100 + 0x0C), 0x5800) << "it does not walk into it";
            break;
        case kGetsOff:
            EXPECT_EQ(state, 6);
            EXPECT_EQ(sub, 0);
            break;
        case kAttacks:
            EXPECT_EQ(state, 8);
            EXPECT_EQ(m.byte(kD100 + 0x35), 1);
            EXPECT_EQ(m.wram(1, 0xD600, 3), (std::vector<uint8_t>{1, 0x28, 0}));
            EXPECT_EQ(m.byte(0xD628), 0xF9);
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x09 + 1);
            EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x74}));
            break;
        }
    }
}

// A hop lands, pauses its counter's frames, then the landing stomps four
// points with tile action 0x10 and control comes back.
TEST(PlayerHoppingRiding, HopLandingAndStomp) {
    Machine m(5, 1);
    m.field(kD100, pu::Field(0x06), 3);
    m.field(kD100, pu::kLocal30, 0x1A);
    int frames = 0;
    while (m.field(kD100, pu::kSubState) == 1 && frames < 10) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 3);
    EXPECT_EQ(m.byte(kAirborne), 0);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 0);
    auto stomps = m.calls_of("func_2b3d");
    ASSERT_EQ(stomps.size(), 4u);
    const uint8_t points[4][2] = {{0x5C, 0x58}, {0x5C, 0x5E}, {0x56, 0x58}, {0x5C, 0x52}};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(stomps[i].a, 0x10);
        EXPECT_EQ(stomps[i].b, points[i][0]);
        EXPECT_EQ(stomps[i].c, points[i][1]);
    }
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x21);
}

// In the air a hop not steered straight stops short of a hazard tile (0xF3
// or 0xFD); the ridden companion steered diagonally moves on, and so does
// the arrival's hop with a rider's input.
TEST(PlayerHoppingRiding, HopOverHazards) {
    struct Case {
        uint8_t page, input;
        bool moves;
        uint8_t tile = 0xF3, state = 5;
    } cases[] = {{0xD1, 0x08, false},      {0xD1, 0x0C, true},       {0xD1, 0xFF, true},       {0xD0, 0xFF, false},
                 {0xD1, 0x08, true, 0x00}, {0xD1, 0x08, false, 0xFD}, {0xD1, 0x08, true, 0xFC}, {0xD1, 0x08, true, 0xFE},
                 {0xD1, 0x0C, true, 0xF3, 0x0C}, {0xD1, 0x08, false, 0xF3, 0x0C}};
    for (const Case& c : cases) {
        Machine m(c.state, 1);
        if (c.state == 0x0C) {
            m.field(kD100, pu::kParam, 1); // hopping in
            m.allow_fallback(5, 0x71B9, 0x71BC);
        }
        m.ram(kControlled, {c.page});
        m.ram(kInputAngle, {c.input});
        m.field(kD100, pu::kAngle, c.input == 0x0C ? 0x0C : 0x08);
        m.field(kD100, pu::kSpeed, 0x50);
        m.field(kD100, pu::kZ, 0xF0);
        m.ram(kD100 + 0x14, {0x00, 0xFF});
        m.ram(0xCF56, {c.tile});
        m.frame();
        EXPECT_EQ(m.word16(kD100 + 0x0C) != 0x5800, c.moves)
            << std::hex << int(c.page) << " " << int(c.input) << " " << int(c.tile) << " " << int(c.state);
    }
}

// A half-height wall: both top probes blocked, straight up, and both
// points 8 (or else 24) pixels up high (collision byte 3 or tile 0xDD).
TEST(PlayerHoppingRiding, HalfHeightWall) {
    struct Case {
        uint8_t probes, input;
        uint16_t cell_a, cell_b;
        uint8_t tile_a, coll_a, tile_b, coll_b;
        bool leaps;
    } cases[] = {
        {0xC0, 0x00, 0x55, 0x54, 0xDD, 0, 0xDD, 0, true},  // 8 up: (0x50, 0x56) and (0x50, 0x4A)
        {0xC0, 0x00, 0x55, 0x54, 0x00, 3, 0x00, 3, true},
        {0xC0, 0x00, 0x55, 0x54, 0xDD, 0, 0x00, 0, false},
        {0xC0, 0x00, 0x55, 0x54, 0x00, 0, 0x00, 0, false},
        {0x80, 0x00, 0x55, 0x54, 0xDD, 0, 0xDD, 0, false},
        {0xC0, 0x08, 0x55, 0x54, 0xDD, 0, 0xDD, 0, false},
    };
    for (const Case& c : cases) {
        Machine m(5, 0);
        m.field(kD100, pu::kX, 0x50);
        m.field(kD100, pu::kLocal33, c.probes);
        m.ram(kInputAngle, {c.input});
        m.ram(uint16_t(0xCF00 + c.cell_a), {c.tile_a});
        m.ram(uint16_t(0xCE00 + c.cell_a), {c.coll_a});
        m.ram(uint16_t(0xCF00 + c.cell_b), {c.tile_b});
        m.ram(uint16_t(0xCE00 + c.cell_b), {c.coll_b});
        m.field(kD100, pu::Field(0x07), 5);
        m.run("func_05_7204", 0xD1);
        SCOPED_TRACE(testing::Message() << std::hex << int(c.probes) << " " << int(c.tile_a) << int(c.coll_a));
        EXPECT_EQ(m.t()->f_z, c.leaps);
        EXPECT_EQ(m.field(kD100, pu::kState), c.leaps ? 2 : 5);
        EXPECT_EQ(m.field(kD100, pu::Field(0x07)), c.leaps ? 0 : 5);
    }
    // 24 pixels up when 8 up is clear.
    Machine m(5, 0);
    m.field(kD100, pu::kX, 0x50);
    m.field(kD100, pu::kLocal33, 0xC0);
    m.ram(kInputAngle, {0x00});
    m.ram(0xCF44, {0xDD, 0xDD});
    m.run("func_05_7204", 0xD1);
    EXPECT_TRUE(m.t()->f_z);
    // The leap's wait ends with sound 0xC3.
    Machine l(5, 0);
    l.field(kD100, pu::Field(0x06), 1);
    l.run("func_05_6ced", 0xD1);
    EXPECT_EQ(l.sounds(), std::vector<uint8_t>{0xC3});
}

// The charge: A held through sub-state 1 counts local_35 to 0x1E (sound
// 0x4F), then the rider flashes; released charged, object 0x2A and a new
// attack; released early, back to the ride with animation 5 + direction.
TEST(PlayerHoppingRiding, Charge) {
    Machine m(8, 1);
    m.ram(kD100 + 0x35, {1});
    m.ram(kHeld, {0x01});
    m.ram(kD000 + pu::kAttributesBase, {0x08, 0x08});
    for (int i = 0; i < 29; i++) m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x35), 0x1E);
    auto sounds = m.sounds();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x4F), 1);
    m.frame();
    EXPECT_EQ(m.byte(kD100 + 0x35), 0x1E);
    m.ram(kHeld, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 8);
    EXPECT_EQ(m.field(kD100, pu::kSubState), 0);
    EXPECT_EQ(m.byte(kD100 + 0x35), 1);
    EXPECT_EQ(m.wram(1, 0xD700, 2), (std::vector<uint8_t>{1, 0x2A}));
    EXPECT_EQ(m.field(kD000, pu::kAttributes), 0x08);
    sounds = m.sounds();
    EXPECT_EQ(std::vector<uint8_t>(sounds.end() - 3, sounds.end()), (std::vector<uint8_t>{0xF1, 0x6B, 0x74}));

    Machine e(8, 1);
    e.ram(kD100 + 0x35, {0x10});
    e.field(kD100, pu::kDirection, 2);
    e.frame();
    EXPECT_EQ(e.field(kD100, pu::kState), 5);
    EXPECT_EQ(e.field(kD100, pu::kSubState), 0);
    EXPECT_EQ(e.field(kD100, pu::kLocal30), 0x05 + 2);
    EXPECT_EQ(e.byte(0xD700), 0);
}

// The long jump over a hazard: the crouch's last frames, sound 0xC3, the
// flight at speed 0x32 over the tile, the landing with the exits free.
TEST(PlayerHoppingRiding, LongJump) {
    Machine m(5, 2);
    m.field(kD100, pu::Field(0x06), 2);
    m.field(kD100, pu::kSpeed, 0x32);
    m.ram(kD100 + 0x14, {0x00, 0xFD});
    m.ram(kAirborne, {1});
    m.ram(kExitLock, {1});
    m.ram(0xCF56, {0xF3});
    m.frame();
    EXPECT_EQ(m.word16(kD100 + 0x0C), 0x5800) << "still crouching";
    m.frame();
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xC3}));
    EXPECT_NE(m.word16(kD100 + 0x0C), 0x5800);
    int frames = 0;
    while (m.field(kD100, pu::kSubState) == 2 && frames < 60) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kD100, pu::kSubState), 3);
    EXPECT_GT(m.field(kD100, pu::kX), 0x60) << "past the tile";
    EXPECT_EQ(m.byte(kAirborne), 0);
    EXPECT_EQ(m.byte(kExitLock), 0);
}

// The leap up a half wall (state 2) and the jump down a ledge (state 7):
// the crouch counts down without moving, then the flight falls with
// gravity 0x40 and moves through walls; the probe bits at the sides (the
// leap) or against the motion (the ledge) go to counter2 while set, and
// the jump ends once they have come clear.
TEST(PlayerHoppingRiding, LeapAndLedgeFlights) {
    struct Case {
        const char* what;
        uint8_t state, counter, counter2;
        bool wall;
        uint8_t counter_after, counter2_after, state_after;
        std::vector<uint8_t> sounds;
        bool flies;
    } cases[] = {
        {"leap: crouch", 2, 2, 0, true, 1, 0, 2, {}, false},
        {"leap: last crouch frame", 2, 1, 0, true, 0, 0x03, 2, {0xC3}, true},
        {"leap: at the wall", 2, 0, 0, true, 0, 0x03, 2, {}, true},
        {"leap: past the wall", 2, 0, 0x04, false, 0, 0x04, 5, {}, true},
        {"leap: never at the wall", 2, 0, 0, false, 0, 0, 2, {}, true},
        {"ledge: crouch", 7, 2, 0, true, 1, 0, 7, {}, false},
        {"ledge: last crouch frame", 7, 1, 0, true, 0, 0, 7, {0x53}, false},
        {"ledge: below the edge", 7, 0, 0, true, 0, 0xC0, 7, {}, true},
        {"ledge: clear of it", 7, 0, 0xC0, false, 0, 0xC0, 5, {}, true},
        {"ledge: never at it", 7, 0, 0, false, 0, 0, 7, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bool leap = c.state == 2;
        Machine m(c.state, 0);
        // The leap goes up past a wall on the right; the ledge jump goes
        // down from under a wall above.
        m.field(kD100, pu::kY, leap ? 0x54 : 0x52);
        m.field(kD100, pu::kX, 0x5A);
        m.field(kD100, pu::kAngle, leap ? 0x00 : 0x10);
        m.field(kD100, pu::kSpeed, 0x1E);
        m.field(kD100, pu::kDirection, 2);
        m.field(kD100, pu::kLocal33, 0x55);
        m.ram(kD100 + 0x06, {c.counter, c.counter2});
        m.airborne(0xFE00);
        m.ram(kAirborne, {1});
        m.ram(kExitLock, {1});
        if (c.wall) {
            m.tile(0x45, 0xDE);
            if (leap) m.tile(0x56, 0xDE);
        }
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state_after);
        EXPECT_EQ(m.field(kD100, pu::kSubState), c.state_after == 5 ? 3 : 0);
        EXPECT_EQ(m.byte(kD100 + 0x06), c.counter_after);
        EXPECT_EQ(m.byte(kD100 + 0x07), c.counter2_after);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        EXPECT_EQ(m.field(kD100, pu::kAngle), leap ? 0x00 : 0x10);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.ticks(), c.flies ? 1u : 0u);
        if (!c.flies) {
            EXPECT_EQ(m.y16(), leap ? 0x5400 : 0x5200);
            EXPECT_EQ(m.z16(), 0xF000);
            EXPECT_EQ(m.speed_z(), 0xFE00);
            EXPECT_EQ(m.field(kD100, pu::kLocal33), 0x55);
            continue;
        }
        EXPECT_EQ(m.y16(), leap ? 0x5340 : 0x52C0);
        EXPECT_EQ(m.z16(), 0xEE00);
        EXPECT_EQ(m.speed_z(), 0xFE40);
        EXPECT_EQ(m.field(kD100, pu::kLocal33), c.wall ? (leap ? 0xC3 : 0xC8) : 0x00);
        EXPECT_EQ(m.byte(kAirborne), c.state_after == 5 ? 0 : 1);
        EXPECT_EQ(m.byte(kExitLock), c.state_after == 5 ? 0 : 1);
        if (c.state_after == 5) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x22) << "standing";
        }
    }
}

// The jumps the controlled sub-state starts, in the walk phase and in the
// hop phase: each one's state, speeds, crouch counter, animation and the
// flags it leaves. The ledge drops down (tile 0xDD under the bottom
// probes), the half wall stands 8 pixels up, the hazard one step ahead.
TEST(PlayerHoppingRiding, JumpStarts) {
    enum Ahead { kNothing, kLedge, kLedgeRight, kHalfWall, kHazard, kHazardUnderWall };
    struct Case {
        const char* what;
        uint8_t input, countdown;
        Ahead ahead;
        uint8_t state, sub, direction;
        uint16_t speed_z;
        uint8_t speed, counter, anim, airborne, exit_lock;
    } cases[] = {
        {"walk: ledge", 0x10, 3, kLedge, 7, 0, 2, 0xFD00, 0x32, 8, 0x0F + 2, 0x80, 0},
        {"walk: half wall", 0x00, 3, kHalfWall, 2, 0, 0, 0xFD00, 0x32, 8, 0x0F + 0, 0, 1},
        {"hops: ledge", 0x10, 0, kLedge, 7, 0, 2, 0xFD40, 0x50, 0x14, 0x0F + 2, 0x80, 0},
        {"hops: ledge right", 0x08, 0, kLedgeRight, 7, 0, 1, 0xFD40, 0x50, 0x14, 0x0F + 1, 0x80, 0},
        {"hops: half wall", 0x00, 0, kHalfWall, 2, 0, 0, 0xFD00, 0x32, 8, 0x0F + 0, 0, 1},
        {"hops: hazard under a wall", 0x00, 0, kHazardUnderWall, 5, 2, 0, 0xFD00, 0x32, 8, 0x0F + 0, 1, 1},
        {"hops: hazard left", 0x18, 0, kHazard, 5, 2, 3, 0xFD00, 0x32, 8, 0x0F + 3, 1, 1},
        {"hops: down", 0x10, 0, kNothing, 5, 1, 2, 0xFE80, 0x50, 8, 0x19 + 2, 0, 1},
        {"hops: diagonal", 0x0C, 0, kNothing, 5, 1, 1, 0xFE80, 0x50, 8, 0x19 + 1, 0, 1},
        {"hops: diagonal at a ledge", 0x14, 0, kLedge, 5, 1, 2, 0xFE80, 0x50, 8, 0x19 + 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        m.ram(kD100 + 0x0A, {0x04, 0x62}); // y, a fraction with bit 2 set
        // The hop phase takes its facing from the input; the walk keeps it.
        m.field(kD100, pu::kDirection, uint8_t(c.countdown ? c.direction : c.direction ^ 2));
        m.field(kD100, pu::kAngle, 0x14);
        m.ram(kD100 + 0x06, {0x33, 0x44});
        m.ram(kD100 + 0x39, {c.countdown});
        m.ram(kInputAngle, {c.input});
        switch (c.ahead) {
        case kNothing:
            break;
        case kLedge:
            m.field(kD100, pu::kLocal33, 0x30);
            m.tile(0x65, 0xDD); // (y + 8, x)
            break;
        case kLedgeRight:
            m.field(kD100, pu::kLocal33, 0x03);
            m.tile(0x65, 0x26); // (y, x + 4), a ledge tile dropping right
            break;
        case kHalfWall:
            m.field(kD100, pu::kLocal33, 0xC0);
            m.tile(0x55, 0xDD); // (y - 8, x - 6) and (y - 8, x + 6)
            break;
        case kHazardUnderWall:
            m.field(kD100, pu::kLocal33, 0xC0);
            m.tile(0x55, 0xF3);
            break;
        case kHazard:
            m.tile(0x65, 0xFD); // (y + 5, x - 8)
            break;
        }
        // The crouch animation's first entry at 06:5884, frame 0: starting it
        // leaves HL = 0x5887 and BC = 0x0000, both with bit 2 set where the
        // hop phase reads its angle, and H a mapper page.
        for (uint8_t a = 0x0F; a < 0x13; a++) m.put_rom(6, uint16_t(0x7E00 + 2 * a), {0x84, 0x58});
        m.put_rom(6, 0x5884, {0x10, 0x00, 0x00});
        uint8_t ram_bank = m.t()->ram_bank;
        m.frame();
        EXPECT_EQ(m.t()->ram_bank, ram_bank) << "no store into the mapper";
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.field(kD100, pu::kSubState), c.sub);
        EXPECT_EQ(m.field(kD100, pu::kDirection), c.direction);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.input);
        EXPECT_EQ(m.speed_z(), c.speed_z);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), c.speed);
        EXPECT_EQ(m.byte(kD100 + 0x06), c.counter);
        EXPECT_EQ(m.byte(kD100 + 0x07), c.state == 5 ? 0x44 : 0) << "counter2";
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.byte(kAirborne), c.airborne);
        EXPECT_EQ(m.byte(kExitLock), c.exit_lock);
        EXPECT_EQ(m.x16(), 0x5800) << "no step on the ground";
        EXPECT_EQ(m.byte(kD100 + 0x39), c.countdown ? c.countdown - 1 : 0);
        EXPECT_EQ(m.byte(0xCC88), 0xFF) << "the frame's tail on the record";
    }
}

// The hop's sound is 0xC3 when the random number's low four bits are all
// clear, else 0x53; the walk turns the rider and restarts the walking
// animation for a new facing; a diagonal walk passes a hazard.
TEST(PlayerHoppingRiding, HopSoundAndWalkTurn) {
    for (uint8_t draw : {0x01, 0x10}) {
        uint16_t state = gbx::Rng::find([draw](gbx::Rng& r) { return (r.next() & 0x1F) == draw; });
        Machine m;
        m.write(0xFF94, {uint8_t(state), uint8_t(state >> 8)});
        m.ram(kInputAngle, {0x08});
        m.ram(kD100 + 0x39, {0});
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{uint8_t(draw == 0x01 ? 0x53 : 0xC3)}) << int(draw);
    }
    Machine t;
    t.ram(kInputAngle, {0x10});
    t.ram(kD100 + 0x39, {3});
    t.frame();
    EXPECT_EQ(t.field(kD100, pu::kDirection), 2);
    EXPECT_EQ(t.field(kD100, pu::kLocal30), 0x20 + 2);
    EXPECT_GT(t.y16(), 0x5800);

    Machine d;
    d.ram(kInputAngle, {0x0C});
    d.ram(kD100 + 0x39, {3});
    d.tile(0x56, 0xF3); // one step right
    d.frame();
    EXPECT_EQ(d.field(kD100, pu::kSubState), 0);
    EXPECT_EQ(d.byte(kAirborne), 0);
    EXPECT_GT(d.x16(), 0x5800);
}

// One step ahead by direction is (y - 8, x), (y + 5, x + 8), (y + 8, x),
// (y + 5, x - 8): each point just short of a cell's edge, so that one
// pixel further is the next cell. Two steps ahead go to local_36.
TEST(PlayerHoppingRiding, HazardOneStepAhead) {
    struct Case {
        uint8_t direction, input, y, x, tile;
        bool hazard;
        uint8_t two_ahead;
    } cases[] = {
        {0, 0x00, 0x57, 0x5F, 0xF3, true, 0x45}, {1, 0x08, 0x5A, 0x57, 0xFD, true, 0x66},
        {2, 0x10, 0x57, 0x5F, 0xF3, true, 0x65}, {3, 0x18, 0x5A, 0x67, 0xFD, true, 0x65},
        {1, 0x08, 0x5A, 0x57, 0xF4, false, 0x66}, {1, 0x08, 0x5A, 0x57, 0xFC, false, 0x66},
        {1, 0x08, 0x5A, 0x57, 0xFE, false, 0x66}, {1, 0x0C, 0x5A, 0x57, 0xF3, false, 0x99},
        {1, 0xFF, 0x5A, 0x57, 0xF3, false, 0x99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.direction) << " " << std::hex << int(c.input) << " " << int(c.tile));
        Machine m;
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kDirection, c.direction);
        m.ram(kInputAngle, {c.input});
        m.ram(kD100 + 0x35, {0x99, 0x99, 0x99});
        m.tile(c.direction == 0 ? 0x45 : 0x55, c.tile);
        m.run("func_05_6e20", 0xD1);
        EXPECT_EQ(m.t()->f_z, c.hazard);
        EXPECT_EQ(m.byte(kD100 + 0x36), c.two_ahead);
        EXPECT_EQ(m.byte(kD100 + 0x35), 0x99);
        EXPECT_EQ(m.byte(kD100 + 0x37), 0x99);
    }
}

// The half wall's points are 8 and 24 up, 6 to each side: each row puts a
// point of the table one pixel short of a cell edge, with high cells that
// tell it from one pixel further.
TEST(PlayerHoppingRiding, HalfWallPoints) {
    struct Case {
        uint8_t y, x, probes, input;
        std::vector<uint8_t> high;
        bool leaps;
    } cases[] = {
        {0x57, 0x5A, 0xC0, 0x00, {0x45, 0x56}, false}, {0x57, 0x5A, 0xC0, 0x00, {0x46, 0x55}, false},
        {0x57, 0x5A, 0xC0, 0x00, {0x35, 0x46}, false}, {0x57, 0x5A, 0xC0, 0x00, {0x36, 0x45}, false},
        {0x58, 0x59, 0xC0, 0x00, {0x55}, true},        {0x58, 0x59, 0xC0, 0x00, {0x45}, true},
        {0x58, 0x55, 0xC0, 0x00, {0x55}, false},       {0x58, 0x55, 0xC0, 0x00, {0x45}, false},
        {0x58, 0x59, 0xF3, 0x00, {0x55}, true},        {0x58, 0x59, 0xC0, 0x10, {0x55}, false},
        {0x58, 0x59, 0xC0, 0x18, {0x55}, false},       {0x58, 0x59, 0xC0, 0x04, {0x55}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.y) << " " << int(c.x) << " " << int(c.high[0]) << " "
                                        << int(c.probes) << " " << int(c.input));
        Machine m(5, 9);
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::kX, c.x);
        m.field(kD100, pu::kParam, 7);
        m.field(kD100, pu::kLocal33, c.probes);
        m.ram(kD100 + 0x06, {0x33, 0x44});
        m.ram(kInputAngle, {c.input});
        for (uint8_t cell : c.high) m.tile(cell, 0xDD);
        m.run("func_05_7204", 0xD1);
        EXPECT_EQ(m.t()->f_z, c.leaps);
        EXPECT_EQ(m.field(kD100, pu::kState), c.leaps ? 2 : 5);
        EXPECT_EQ(m.field(kD100, pu::kSubState), c.leaps ? 0 : 9);
        EXPECT_EQ(m.field(kD100, pu::kParam), 7);
        EXPECT_EQ(m.wram(1, kD100 + 0x06, 2), (std::vector<uint8_t>{0x33, uint8_t(c.leaps ? 0 : 0x44)}));
    }
}

// The next hop aimed at (0x30, 0x58): the angle toward it to the nearest
// eighth below, then the hop's values.
TEST(PlayerHoppingRiding, AimedHop) {
    struct Case {
        uint8_t y, x;
    } cases[] = {{0x31, 0x58}, {0x40, 0x40}, {0x48, 0x50}, {0x38, 0x70}}; // toward 0x00, 0x06, 0x01, 0x19
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.y) << " " << int(c.x));
        Machine a;
        a.field(kD100, pu::kY, c.y);
        a.field(kD100, pu::kX, c.x);
        a.set([](GBContext* x) {
            x->b = 0x30;
            x->c = 0x58;
        });
        a.run("func_1e62", 0xD1);
        uint8_t toward = a.t()->a;
        Machine m(0x0A, 0);
        m.field(kD100, pu::kY, c.y);
        m.field(kD100, pu::kX, c.x);
        m.run("func_05_706e", 0xD1);
        EXPECT_EQ(m.field(kD100, pu::kAngle), toward & 0x1C) << int(toward);
        EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
        EXPECT_EQ(m.speed_z(), 0xFE80);
        EXPECT_EQ(m.byte(kD100 + 0x06), 8);
        EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x50);
    }
}

// In a hop the rider steers while the state is 5: A attacks, a direction
// turns the companion, a new angle restarts the hop animation; the
// arrival's hop reads no buttons. In the air gravity is 0x40.
TEST(PlayerHoppingRiding, HopSteering) {
    struct Case {
        const char* what;
        uint8_t state, input, pressed, held;
        uint8_t state_after, direction, angle, anim;
    } cases[] = {
        {"A", 5, 0xFF, 0x01, 0x01, 8, 1, 0x08, 0x09 + 1},
        {"A held only", 5, 0xFF, 0x00, 0x01, 5, 1, 0x08, 0x30},
        {"down", 5, 0x10, 0x00, 0x00, 5, 2, 0x10, 0x19 + 2},
        {"down-left", 5, 0x14, 0x00, 0x00, 5, 2, 0x14, 0x19 + 2},
        {"up-right", 5, 0x04, 0x00, 0x00, 5, 0, 0x04, 0x19 + 0},
        {"the same way", 5, 0x08, 0x00, 0x00, 5, 1, 0x08, 0x30},
        {"none", 5, 0xFF, 0x00, 0x00, 5, 1, 0x08, 0x30},
        {"arrival", 0x0C, 0x10, 0x01, 0x01, 0x0C, 1, 0x08, 0x30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(c.state, 1);
        m.ram(kInputAngle, {c.input});
        m.ram(kPressed, {c.pressed});
        m.ram(kHeld, {c.held});
        m.field(kD100, pu::kSpeed, 0x50);
        m.field(kD100, pu::kLocal30, 0x30);
        m.field(kD100, pu::Field(0x20), 5); // the animation entry does not change
        m.ram(kD100 + 0x06, {0x33, 0x44});
        m.airborne(0xFF00);
        if (c.state == 0x0C) {
            m.field(kD100, pu::kParam, 1); // hopping in
            m.allow_fallback(5, 0x71B9, 0x71BC);
        }
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state_after);
        EXPECT_EQ(m.field(kD100, pu::kDirection), c.direction);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.angle);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.byte(kD100 + 0x07), 0x44);
        if (c.state_after == 8) {
            EXPECT_EQ(m.byte(0xD600), 1);
            continue;
        }
        EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
        EXPECT_EQ(m.speed_z(), 0xFF40);
        EXPECT_EQ(m.z16(), 0xEF00);
    }
}

// The attack's own record D600 taken: A does nothing, on the ground or in
// a hop.
TEST(PlayerHoppingRiding, AttackNeedsItsRecord) {
    for (uint8_t sub : {0, 1}) {
        Machine m(5, sub);
        m.ram(0xD600, {1, 0x33, 0x44});
        m.ram(kPressed, {0x01});
        if (sub) m.airborne(0xFF00);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), 5);
        EXPECT_EQ(m.field(kD100, pu::kSubState), sub);
        EXPECT_EQ(m.wram(1, 0xD600, 3), (std::vector<uint8_t>{1, 0x33, 0x44}));
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});
    }
}

// Falls with gravity 0x40: the long jump ends on meeting a wall ahead, the
// landing waits for the ground before the stomp.
TEST(PlayerHoppingRiding, LongJumpWallAndLandingInTheAir) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall);
        Machine m(5, 2);
        m.field(kD100, pu::kSpeed, 0x32);
        m.field(kD100, pu::kX, 0x5A);
        m.airborne(0xFE00);
        if (wall) m.tile(0x56, 0xDE);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kSubState), wall ? 3 : 2);
        EXPECT_EQ(m.speed_z(), 0xFE40);
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.x16() > 0x5A00, !wall) << "the walk step stops at the wall";
    }
    // The hop's ground pause: one animation tick a frame.
    Machine g(5, 1);
    g.field(kD100, pu::Field(0x06), 3);
    g.frame();
    EXPECT_EQ(g.byte(kD100 + 0x06), 2);
    EXPECT_EQ(g.ticks(), 1u);
    Machine l(5, 3);
    l.airborne(0xFE00);
    l.frame();
    EXPECT_EQ(l.field(kD100, pu::kSubState), 3);
    EXPECT_EQ(l.speed_z(), 0xFE40);
    EXPECT_TRUE(l.calls_of("func_2b3d").empty());
}

// The attack's frame: in the air it moves, on the ground the tile action
// 0x13 and the hazard check; then the cue of the animation: bit 6 sound
// 0x75, bit 7 on the ground A held starts the charge, else the attack ends.
TEST(PlayerHoppingRiding, AttackFrame) {
    enum Where { kAir, kHigh, kGround, kHazard };
    struct Case {
        const char* what;
        Where where;
        uint8_t cue, held;
        uint8_t state, sub, anim;
        std::vector<uint8_t> sounds;
    } cases[] = {
        {"in the air", kAir, 0x00, 0, 8, 0, 0x30, {}},
        {"on the ground", kGround, 0x00, 0, 8, 0, 0x30, {}},
        {"cue 6", kGround, 0x40, 0, 8, 0, 0x30, {0x75}},
        {"other cue bits", kGround, 0x3F, 0, 8, 0, 0x30, {}},
        {"cue 7 with A held", kGround, 0x80, 1, 8, 1, 0x13 + 1, {}},
        {"cues 6 and 7 with A held", kGround, 0xC0, 1, 8, 1, 0x13 + 1, {}},
        {"cue 7, A let go", kGround, 0x80, 0, 5, 3, 0x20 + 1, {}},
        {"cue 7 in the air", kAir, 0x80, 1, 8, 0, 0x30, {}},
        {"cue 7 high in the air", kHigh, 0x80, 1, 8, 0, 0x30, {}},
        {"cue 7 with A held on a hazard", kHazard, 0x80, 1, 4, 0, 0x13 + 1, {0x87, 0x87}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(8, 0);
        m.field(kD100, pu::kSpeed, 0x1E);
        m.field(kD100, pu::kAnimParam, c.cue);
        m.field(kD100, pu::kLocal30, 0x30);
        m.field(kD100, pu::Field(0x20), 5);
        m.ram(kD100 + 0x06, {0x33, 0x44});
        m.ram(kD100 + 0x37, {0x55});
        m.ram(kHeld, {c.held});
        m.ram(kPressed, {uint8_t(c.held ^ 1)});
        m.ram(0xCC44, {uint8_t(c.held ^ 1)});
        if (c.where == kAir || c.where == kHigh) m.airborne(0xFF00);
        if (c.where == kHigh) m.ram(kD100 + 0x0F, {0xD1});
        if (c.where == kHazard) {
            m.field(kD100, pu::kY, 0x57);
            m.field(kD100, pu::kX, 0x67);
            m.tile(0x56, 0xF3);
        }
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.field(kD100, pu::kSubState), c.sub);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.byte(kD100 + 0x37), c.where == kHazard ? 0x0D : 0x55);
        EXPECT_EQ(m.byte(kD100 + 0x06), c.where == kHazard ? 0 : 0x33);
        auto actions = m.calls_of("func_2b3d");
        if (c.where == kAir || c.where == kHigh) {
            EXPECT_TRUE(actions.empty());
            EXPECT_GT(m.x16(), 0x5800);
            EXPECT_EQ(m.speed_z(), 0xFF40);
            EXPECT_EQ(m.z16(), c.where == kHigh ? 0xD000 : 0xEF00);
        } else {
            ASSERT_EQ(actions.size(), 1u);
            EXPECT_EQ(actions[0].a, 0x13);
            EXPECT_EQ(m.x16(), c.where == kHazard ? 0x6700 : 0x5800);
        }
    }
}

// Charging: a new direction turns the companion with the charging
// animation; the count reaches 0x1E with sound 0x4F; full, the tile action
// and the rider's flash every other 4 frames; let go, the rider's palette
// comes back and a full charge throws object 0x2A.
TEST(PlayerHoppingRiding, ChargeFrame) {
    struct Case {
        const char* what;
        uint8_t input, count, held, tick;
        uint8_t angle, direction, anim, count_after, attributes, state;
        std::vector<uint8_t> sounds;
        uint8_t frames_left = 5;
    } cases[] = {
        {"no direction", 0xFF, 5, 1, 0, 0x08, 1, 0x30, 6, 0x0E, 8, {}},
        {"no direction, the next animation entry", 0xFF, 5, 1, 0, 0x08, 1, 0x30, 6, 0x0E, 8, {}, 1},
        {"the same direction", 0x08, 5, 1, 0, 0x08, 1, 0x30, 6, 0x0E, 8, {}},
        {"up", 0x00, 5, 1, 0, 0x00, 0, 0x13 + 0, 6, 0x0E, 8, {}},
        {"down", 0x10, 5, 1, 0, 0x10, 2, 0x13 + 2, 6, 0x0E, 8, {}},
        {"one short", 0xFF, 0x1C, 1, 0, 0x08, 1, 0x30, 0x1D, 0x0E, 8, {}},
        {"full", 0xFF, 0x1D, 1, 0, 0x08, 1, 0x30, 0x1E, 0x0E, 8, {0x4F}},
        {"flash on", 0xFF, 0x1E, 1, 0, 0x08, 1, 0x30, 0x1E, 0x0C, 8, {}},
        {"flash off", 0xFF, 0x1E, 1, 4, 0x08, 1, 0x30, 0x1E, 0x0B, 8, {}},
        {"let go early", 0xFF, 0x10, 0, 0, 0x08, 1, 0x05 + 1, 0x10, 0x0B, 5, {}},
        {"let go full", 0xFF, 0x1E, 0, 0, 0x08, 1, 0x09 + 1, 1, 0x0B, 8, {0xF1, 0x6B, 0x74}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(8, 1);
        m.ram(kInputAngle, {c.input});
        m.ram(kHeld, {c.held});
        m.ram(0xCC00, {c.tick});
        m.ram(kD100 + 0x35, {c.count});
        m.field(kD100, pu::kLocal30, 0x30);
        m.field(kD100, pu::Field(0x20), c.frames_left);
        m.ram(kD000 + pu::kAttributesBase, {0x0B, 0x0E, 0x77});
        m.frame();
        EXPECT_EQ(m.ticks(), 1u);
        EXPECT_EQ(m.field(kD100, pu::kAngle), c.angle);
        EXPECT_EQ(m.field(kD100, pu::kDirection), c.direction);
        EXPECT_EQ(m.field(kD100, pu::kLocal30), c.anim);
        EXPECT_EQ(m.byte(kD100 + 0x35), c.count_after);
        EXPECT_EQ(m.field(kD000, pu::kAttributes), c.attributes);
        EXPECT_EQ(m.field(kD000, pu::kTileBase), 0x77);
        EXPECT_EQ(m.field(kD000, pu::kAttributesBase), 0x0B);
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.field(kD100, pu::kSubState), c.state == 8 && c.count_after != 1 ? 1 : 0);
        EXPECT_EQ(m.sounds(), c.sounds);
        bool thrown = c.count_after == 1;
        EXPECT_EQ(m.wram(1, 0xD700, 3), thrown ? (std::vector<uint8_t>{1, 0x2A, 0}) : pu::zeros(3));
        EXPECT_EQ(m.byte(0xD728), thrown ? 0xF9 : 0x00);
        auto actions = m.calls_of("func_2b3d");
        EXPECT_EQ(actions.size(), c.count == 0x1E && c.held ? 1u : 0u);
        if (!actions.empty()) {
            EXPECT_EQ(actions[0].a, 0x13);
        }
    }
    // Full on a hazard: the check runs before the flash.
    Machine h(8, 1);
    h.ram(kHeld, {1});
    h.ram(kD100 + 0x35, {0x1E});
    h.field(kD100, pu::kY, 0x57);
    h.field(kD100, pu::kX, 0x67);
    h.tile(0x56, 0xF3);
    h.frame();
    EXPECT_EQ(h.field(kD100, pu::kState), 4);
    EXPECT_EQ(h.byte(kD100 + 0x37), 0x0D);
}

} // namespace
