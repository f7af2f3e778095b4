// Speed profiles and the steering step of the controlled character.
#include "player_update.h"

namespace {

using pu::kD000;

constexpr uint8_t kTop = 0x11, kTimer = 0x12, kPeriod = 0x13, kProfile = 0x36;

class Machine : public pu::Machine {
public:
    uint8_t f(uint8_t offset) const { return byte(uint16_t(kD000 + offset)); }
    void f(uint8_t offset, uint8_t v) { ram(uint16_t(kD000 + offset), {v}); }
};

// The top speed by ground class and boost; the walking profile walks at it.
TEST(PlayerSteering, SpeedProfiles) {
    struct Case {
        uint8_t profile, before, ground;
        bool boost;
        uint8_t speed, top, period, timer;
    } cases[] = {
        {0x00, 0x88, 0x00, false, 0x28, 0x28, 0x00, 0x00}, {0x00, 0x00, 0x00, true, 0x3C, 0x3C, 0x07, 0x03},
        {0x00, 0x00, 0x01, true, 0x1E, 0x1E, 0x07, 0x03},  {0x00, 0x00, 0x02, false, 0x1E, 0x1E, 0x07, 0x03},
        {0x00, 0x00, 0x05, true, 0x2D, 0x2D, 0x07, 0x03},  {0x00, 0x00, 0x04, false, 0x14, 0x14, 0x07, 0x03},
        {0x00, 0x00, 0x06, true, 0x1E, 0x1E, 0x07, 0x03},  {0x00, 0x00, 0x0D, false, 0x28, 0x28, 0x07, 0x03},
        {0x88, 0x00, 0x00, false, 0x28, 0x28, 0x06, 0x00}, // newly sliding: the speed kept
        {0x88, 0x00, 0x00, true, 0x28, 0x3C, 0x06, 0x00},  {0x88, 0x88, 0x04, false, 0x28, 0x28, 0x07, 0x03},
        {0x00, 0x00, 0x03, false, 0x28, 0x28, 0x07, 0x03}, // type 3 is class 4
    };
    for (const Case& c : cases) {
        Machine m;
        // The record's other bytes set, to show a stray store.
        for (uint8_t i = 0x20; i < 0x40; i++) m.f(i, uint8_t(0x80 | i));
        m.f(pu::kSpeed, 0x28);
        m.f(kTimer, 0x03);
        m.f(kPeriod, 0x07);
        m.f(kProfile, c.before);
        m.f(0x35, 0x5A);
        m.ram(0xCCB6, {c.ground});
        m.ram(0xCC86, {0x00, uint8_t(c.boost ? 0x01 : 0x00)});
        m.set([&](GBContext* x) { x->c = c.profile; });
        std::vector<uint8_t> record = m.wram(1, kD000, 0x40);
        m.run("func_05_5be1");
        EXPECT_EQ(m.f(pu::kSpeed), c.speed) << std::hex << int(c.profile) << " " << int(c.before) << " "
                                              << int(c.ground) << " " << c.boost;
        EXPECT_EQ(m.f(kTop), c.top);
        EXPECT_EQ(m.f(kPeriod), c.period);
        EXPECT_EQ(m.f(kTimer), c.timer);
        EXPECT_EQ(m.f(kProfile), c.profile);
        EXPECT_EQ(m.f(0x35), 0x5A);
        record[pu::kSpeed] = c.speed, record[kTop] = c.top, record[kPeriod] = c.period, record[kTimer] = c.timer;
        record[kProfile] = c.profile;
        EXPECT_EQ(m.wram(1, kD000, 0x40), record) << "nothing else of the record";
    }
}

// The profile rows as the game defines them: speed on selection, steer
// period, top speeds of ground classes 2-4 without and with the boost.
TEST(PlayerSteering, ProfileTable) {
    Machine m;
    const std::vector<uint8_t> want = {0x28, 0x00, 0x1E, 0x14, 0x28, 0x2D, 0x1E, 0x3C,
                                       0x00, 0x06, 0x28, 0x28, 0x28, 0x3C, 0x3C, 0x3C};
    std::vector<uint8_t> got;
    for (int i = 0; i < 16; i++) got.push_back(m.rom(5, uint16_t(m.label("speed_profile_table").address + i)));
    EXPECT_EQ(got, want);
}

TEST(PlayerSteering, SteeringStep) {
    struct Case {
        uint8_t angle, target, speed, timer, period, airborne;
        uint8_t angle_after, speed_after, timer_after;
    } cases[] = {
        {0xFF, 0x0C, 0x14, 0, 0, 0, 0x0C, 0x14, 0},    // not moving: the target taken
        {0xFF, 0xFF, 0x14, 0, 0, 0, 0xFF, 0x14, 0},
        {0x08, 0x08, 0x14, 0, 0, 0, 0x08, 0x19, 0},    // ahead: faster
        {0x08, 0x08, 0x26, 0, 0, 0, 0x08, 0x28, 0},    // up to the top speed
        {0x08, 0x0A, 0x14, 0, 0, 0, 0x09, 0x19, 0},    // turned clockwise
        {0x08, 0x06, 0x14, 0, 0, 0, 0x07, 0x19, 0},
        {0x1F, 0x01, 0x14, 0, 0, 0, 0x00, 0x19, 0},    // across 0
        {0x08, 0x09, 0x14, 0, 0, 0, 0x09, 0x19, 0},    // within a step: at once
        {0x08, 0x18, 0x14, 0, 0, 0, 0x08, 0x0F, 0},    // opposite: brakes, kept
        {0x08, 0x16, 0x14, 0, 0, 0, 0x09, 0x0F, 0},    // behind, to the left: turns right
        {0x08, 0x1A, 0x14, 0, 0, 0, 0x07, 0x0F, 0},
        {0x08, 0x10, 0x14, 0, 0, 0, 0x09, 0x14, 0},    // to the side
        {0x08, 0x00, 0x14, 0, 0, 0, 0x07, 0x14, 0},
        {0x08, 0xFF, 0x14, 0, 0, 0, 0x08, 0x0F, 0},    // no input on the ground: brakes
        {0x08, 0xFF, 0x14, 0, 0, 2, 0x08, 0x14, 0},    // in the air: kept
        {0x08, 0xFF, 0x05, 0, 0, 0, 0xFF, 0x00, 0x12}, // braked to 0: stops
        {0x08, 0x10, 0x00, 0, 0, 0, 0xFF, 0x00, 0x12}, // no speed, no change: stops
        {0x08, 0x0A, 0x14, 0, 6, 0, 0x08, 0x14, 1},    // within the steer period: no step
        {0x08, 0x09, 0x14, 2, 6, 0, 0x09, 0x14, 3},    // but the snap
        {0x08, 0x0A, 0x14, 5, 6, 0, 0x09, 0x19, 0},
        {0x84, 0x0C, 0x14, 0, 0, 0, 0x0C, 0x14, 0},    // any bit-7 angle is not moving
        {0x08, 0xAF, 0x14, 0, 0, 0, 0x08, 0x0F, 0},    // and any bit-7 target no input (all four d-pad directions)
        {0x08, 0xFF, 0x14, 0, 0, 1, 0x08, 0x14, 0},    // take-off asked: no brake either
        // The edges of ahead, behind and to the side.
        {0x08, 0x0C, 0x14, 0, 0, 0, 0x09, 0x19, 0},    // 4 steps clockwise: ahead
        {0x08, 0x0D, 0x14, 0, 0, 0, 0x09, 0x14, 0},    // 5: to the side
        {0x08, 0x13, 0x14, 0, 0, 0, 0x09, 0x14, 0},    // 11: to the side
        {0x08, 0x1C, 0x14, 0, 0, 0, 0x07, 0x0F, 0},    // 20: behind
        {0x08, 0x1D, 0x14, 0, 0, 0, 0x07, 0x14, 0},    // 21: to the side again
        {0x08, 0x17, 0x14, 0, 0, 0, 0x07, 0x0F, 0},    // one step off the opposite: snapped opposite
        {0x08, 0x07, 0x14, 0, 6, 0, 0x07, 0x14, 1},    // one step off: snapped within the period
        {0x08, 0x08, 0x3C, 0, 0, 0, 0x08, 0x28, 0},    // over the top speed: held to it
        {0x08, 0xFF, 0x00, 0, 0, 0, 0xFF, 0x00, 0x12}, // braked below 0: stops
        {0x08, 0xFF, 0x03, 0, 0, 0, 0xFF, 0x00, 0x12},
    };
    for (const Case& c : cases) {
        Machine m;
        m.f(pu::kAngle, c.angle);
        m.f(pu::kSpeed, c.speed);
        m.f(kTop, 0x28);
        m.f(kTimer, c.timer);
        m.f(kPeriod, c.period);
        m.ram(0xCC77, {c.airborne});
        // B: no turn of the caller's; the carry: no borrow of the caller's.
        m.set([&](GBContext* x) { x->a = c.target, x->b = 0x03, x->f_c = 1; });
        m.run("func_05_582b");
        EXPECT_EQ(m.f(pu::kAngle), c.angle_after) << std::hex << int(c.angle) << " -> " << int(c.target) << " at "
                                                   << int(c.speed) << " timer " << int(c.timer);
        EXPECT_EQ(m.f(pu::kSpeed), c.speed_after);
        EXPECT_EQ(m.f(kTimer), c.timer_after);
    }
    // Toward the d-pad.
    Machine m;
    m.ram(0xCC47, {0x10});
    m.f(pu::kAngle, 0xFF);
    m.run("func_05_5828");
    EXPECT_EQ(m.f(pu::kAngle), 0x10);
}

} // namespace
