// The hopping companion ridden (D100 the controlled object): the choices of
// the controlled sub-state (stand, walk, hop, crouch before a hazard, get
// off, attack), the hop's landing pause and stomp, the hazard and half-wall
// tests ahead, and the attack's charge and release.
#include "player_update.h"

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

// In the air a hop not steered straight stops short of a hazard tile; the
// ridden companion steered diagonally moves on.
TEST(PlayerHoppingRiding, HopOverHazards) {
    struct Case {
        uint8_t page, input;
        bool moves;
    } cases[] = {{0xD1, 0x08, false}, {0xD1, 0x0C, true}, {0xD1, 0xFF, true}, {0xD0, 0xFF, false}};
    for (const Case& c : cases) {
        Machine m(5, 1);
        m.ram(kControlled, {c.page});
        m.ram(kInputAngle, {c.input});
        m.field(kD100, pu::kAngle, c.input == 0x0C ? 0x0C : 0x08);
        m.field(kD100, pu::kSpeed, 0x50);
        m.field(kD100, pu::kZ, 0xF0);
        m.ram(kD100 + 0x14, {0x00, 0xFF});
        m.ram(0xCF56, {0xF3});
        m.frame();
        EXPECT_EQ(m.word16(kD100 + 0x0C) != 0x5800, c.moves) << std::hex << int(c.page) << " " << int(c.input);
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

} // namespace
