// The flying companion (id 0x0D on D100): which set-up runs the event
// state, waiting and the mount, falling into hazards of kind 1 and others,
// the ride (A starts the flight next frame, a new angle only turns), the
// rider getting off, and the arrival.
#include "player_update.h"

#include <algorithm>

namespace {

using pu::kD000;
using pu::kD100;

class Machine : public pu::Machine {
public:
    explicit Machine(uint8_t state = 1) {
        write(0xFFAC, {0x00, 0xD1});
        write(0xFFB3, {0xA0});
        ram(kD100, {1, 0x0D, 0, 0, state, 0});
        field(kD100, pu::kY, 0x57);
        field(kD100, pu::kX, 0x67);
        field(kD100, pu::kDirection, 1);
        field(kD100, pu::kAngle, 0x08);
        ram(kD000, {1, 0, 0, 0, 1, 0});
        field(kD000, pu::kY, 0x20);
        field(kD000, pu::kX, 0x20);
        field(kD000, pu::kCollisionFlags, 0x80);
        ram(0xCC48, {0xD0});
        ram(0xCC47, {0xFF});
        ram(0xCC4F, {0});
        ram(0xC610, {0x0D});
        ram(0xC645, {0x80});
        allow_fallback(6, 0x4713, 0x4723);
        watch("func_05_4552");
    }
    void frame() { run("func_05_772b", 0xD1); }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t a = 0xC0A0; a < 0xC0A0 + (hram(0xFFB3) - 0xA0); a++) out.push_back(read(a));
        return out;
    }
};

TEST(PlayerFlyingCompanion, SetUpChoosesTheEvent) {
    struct Case {
        uint8_t events, companion, room;
        bool event;
    } cases[] = {
        {0x80, 0x0B, 0x90, false}, {0x00, 0x0B, 0x10, true},  {0x00, 0x0D, 0x10, false},
        {0x20, 0x0D, 0x2F, true},  {0x20, 0x0D, 0x90, false}, {0x00, 0x0D, 0x90, true},
        {0x00, 0x0D, 0x2F, false},
    };
    for (const Case& c : cases) {
        Machine m(0);
        m.ram(0xC645, {c.events});
        m.ram(0xC610, {c.companion});
        m.ram(0xCC4C, {c.room});
        m.watch("func_05_7a44");
        m.frame();
        SCOPED_TRACE(testing::Message() << std::hex << int(c.events) << " " << int(c.companion) << " " << int(c.room));
        EXPECT_EQ(m.field(kD100, pu::kState), c.event ? 0x0A : 1);
        EXPECT_EQ(m.calls_of("func_05_7a44").size(), c.event ? 1u : 0u);
        EXPECT_EQ(m.field(kD100, pu::kRadiusY), 6);
        EXPECT_EQ(m.field(kD100, pu::kDirection), 2);
        if (!c.event) {
            EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x01 + 2);
            EXPECT_EQ(m.field(kD100, pu::kDrawFlags) & 0xBF, 0x81);
        }
    }
}

// Kind 1 falls at once with animation 0x0D; other kinds slide to the
// centre, then 0x0E with sound 0x65.
TEST(PlayerFlyingCompanion, Hazards) {
    struct Case {
        uint8_t tile, anim;
        int frames;
    } cases[] = {{0xFD, 0x0D, 1}, {0xF3, 0x0E, 5}, {0x7B, 0x0E, 5}};
    for (const Case& c : cases) {
        Machine m(1);
        m.ram(0xCF56, {c.tile});
        m.frame();
        ASSERT_EQ(m.field(kD100, pu::kState), 4) << int(c.tile);
        int frames = 0;
        while (m.field(kD100, pu::kLocal30) != c.anim && frames < 10) {
            m.frame();
            frames++;
        }
        EXPECT_EQ(frames, c.frames) << int(c.tile);
        EXPECT_EQ(m.field(kD100, pu::kCollisionFlags) & 0x80, 0x80);
        auto sounds = m.sounds();
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x65), c.anim == 0x0E ? 1 : 0);
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), 0x87), 1);
    }
}

// Waiting: within 9 pixels the mount, else the hazard test.
TEST(PlayerFlyingCompanion, Waiting) {
    for (uint8_t dy : {4, 9}) {
        Machine m(1);
        m.field(kD000, pu::kY, uint8_t(0x57 + dy));
        m.field(kD000, pu::kX, 0x67);
        m.frame();
        EXPECT_EQ(m.field(kD100, pu::kState), dy < 9 ? 3 : 1);
    }
}

// Ridden: A sets the flight for the next frame with sound 0x53; B gets
// off; a new angle only turns; a held one walks at 0x28.
TEST(PlayerFlyingCompanion, Ridden) {
    struct Case {
        uint8_t pressed, input;
        uint8_t state;
        bool moved;
    } cases[] = {{0x01, 0x08, 8, false}, {0x02, 0x08, 6, false}, {0x00, 0x10, 5, false}, {0x00, 0x08, 5, true},
                 {0x00, 0xFF, 5, false}};
    for (const Case& c : cases) {
        Machine m(5);
        m.ram(kD100, {3});
        m.ram(kD100 + 0x3C, {0xFF});
        m.ram(0xCC48, {0xD1});
        m.field(kD000, pu::kId, 9);
        m.ram(0xCC46, {c.pressed});
        m.ram(0xCC47, {c.input});
        m.frame();
        SCOPED_TRACE(testing::Message() << int(c.pressed) << " " << std::hex << int(c.input));
        EXPECT_EQ(m.field(kD100, pu::kState), c.state);
        EXPECT_EQ(m.word16(kD100 + 0x0C) != 0x6700, c.moved);
        if (c.state == 8) {
            EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x53}));
        }
        if (c.moved) {
            EXPECT_EQ(m.field(kD100, pu::kSpeed), 0x28);
        }
    }
    // Light gravity: 0x10 a frame.
    Machine m(5);
    m.field(kD100, pu::kZ, 0xF0);
    m.frame();
    EXPECT_EQ(m.word16(kD100 + 0x14), 0x0010);
}

// The rider gets off: the companion waits for the landing and 9 pixels.
TEST(PlayerFlyingCompanion, RiderGetsOff) {
    Machine m(6);
    m.ram(kD100, {3});
    m.ram(kD100 + 0x3C, {0xFF});
    m.ram(0xCC48, {0xD1});
    m.field(kD000, pu::kId, 9);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 1);
    EXPECT_EQ(m.byte(0xCC48), 0xD0);
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x01 + 1);
    m.ram(0xCC77, {0});
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kSubState), 2);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 6) << "the character is on it";
    m.field(kD000, pu::kY, 0x20);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
}

// The arrival: sound 0xC5, then walking in until blocked; then the set-up.
TEST(PlayerFlyingCompanion, Arrival) {
    Machine m(0x0C);
    m.frame();
    EXPECT_EQ(m.field(kD100, pu::Field(0x07)), 0x3C);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xC5}));
    EXPECT_EQ(m.field(kD100, pu::kLocal30), 0x0F + 1);
    m.ram(0xCE57, {0x0C});
    int frames = 0;
    while (m.field(kD100, pu::kState) == 0x0C && frames < 80) {
        m.frame();
        frames++;
    }
    EXPECT_LT(frames, 0x3C);
    EXPECT_EQ(m.field(kD100, pu::kState), 1);
}

} // namespace
