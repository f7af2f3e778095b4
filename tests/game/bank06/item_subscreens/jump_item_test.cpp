// Item-use id 0x17: the take-off, its refusals and the second push of
// level 2.
#include "item_subscreens.h"

namespace {

using is::Bytes;

constexpr uint16_t kAirborne = 0xCC77, kSpeedZ = 0xD014, kLevel17 = 0xC6B4, kMapGroup = 0xCC49, kControlled = 0xCC48;

class Machine : public is::Machine {
public:
    Machine() {
        Bytes words;
        for (int i = 0; i < 0x38; i++) words.insert(words.end(), {0x00, 0x70});
        put_rom(0x06, 0x5A21, words);
        put_rom(0x06, 0x7000, {0x08, 0x30, 0x06});
        ram(0xD000, {0x01, 0x00});
        ram(kSpeedZ, {0x34, 0x12});
        // sub_state unlike state: the handler dispatches on state.
        ram(0xD200, {0x01, 0x17, 0, 0x02, 0, 0x01});
        ram(kControlled, {0xD0});
        ram(is::kInputHeld, {0x02});
        watch("func_2a51");
    }
    uint16_t speed() const { return uint16_t(byte(kSpeedZ) | byte(kSpeedZ + 1) << 8); }
    void frame() { run("func_06_5134"); }
};

TEST(JumpItem, TakeOff) {
    struct Case {
        uint8_t group, level;
        uint16_t speed;
        uint8_t airborne;
        bool stays;
    } cases[] = {{5, 1, 0xFE20, 0x01, false}, {6, 1, 0xFDD0, 0x01, false}, {7, 2, 0xFDD0, 0x41, true},
                 {0, 2, 0xFE20, 0x41, true}, {0, 3, 0xFE20, 0x01, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.group) << " " << int(c.level));
        Machine m;
        m.ram(kMapGroup, {c.group});
        m.ram(kLevel17, {c.level});
        m.frame();
        EXPECT_EQ(m.speed(), c.speed);
        EXPECT_EQ(m.byte(kAirborne), c.airborne);
        EXPECT_EQ(m.field(0xD2, is::kId), c.stays ? 0x17 : 0x00);
        EXPECT_EQ(m.field(0xD2, is::kState), c.stays ? 1 : 0);
    }
}

TEST(JumpItem, NoTakeOff) {
    struct Case {
        uint16_t address;
        uint8_t value;
    } cases[] = {{0xCC48, 0xD1}, {0xCC75, 0x01}, {0xCCB6, 0x01}, {0xCCB6, 0x02}, {0xCC78, 0x01},
                 {0xCC79, 0x03}, {kAirborne, 0x80}, {kAirborne, 0x01}, {kAirborne, 0x20}, {0xD00F, 0xFC},
                 {kAirborne, 0xC0}, {kAirborne, 0x61}, {0xD00F, 0x02}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.address << " " << int(c.value));
        Machine m;
        m.ram(kLevel17, {2});
        m.ram(c.address, {c.value});
        m.frame();
        EXPECT_EQ(m.speed(), 0x1234);
        EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
    }
}

TEST(JumpItem, NoTakeOffWithAGroundEffectAndAPull) {
    Machine m;
    m.ram(kLevel17, {2});
    m.ram(0xCC78, {0x01, 0x01});
    m.frame();
    EXPECT_EQ(m.speed(), 0x1234);
    EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
}

// The second push by the sign of the speed alone, and any high byte from 1 up.
TEST(JumpItem, SecondPushBySpeed) {
    struct Case {
        uint16_t speed;
        bool push;
    } cases[] = {{0x8000, false}, {0x4000, true}, {0x0400, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Machine m;
        m.ram(kLevel17, {2});
        m.frame();
        m.ram(kSpeedZ, {uint8_t(c.speed), uint8_t(c.speed >> 8)});
        m.frame();
        EXPECT_EQ(m.speed(), c.push ? 0xFF80 : c.speed);
        EXPECT_EQ(m.field(0xD2, is::kId), c.push ? 0x00 : 0x17);
    }
}

TEST(JumpItem, SecondPush) {
    // Rising, or falling slower than a pixel a frame: nothing; the first
    // frame at 0x0100 or more pushes once, with the character's own
    // animation 0x19 and sound 0x51.
    Machine m;
    m.ram(kLevel17, {2});
    m.frame();
    for (uint16_t speed : {0xFE80, 0xFFF0, 0x0000, 0x00C0}) {
        SCOPED_TRACE(speed);
        m.ram(kSpeedZ, {uint8_t(speed), uint8_t(speed >> 8)});
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kId), 0x17);
        EXPECT_EQ(m.speed(), speed);
    }
    m.ram(kSpeedZ, {0x10, 0x01});
    m.frame();
    EXPECT_EQ(m.speed(), 0xFF80);
    EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
    EXPECT_EQ(m.byte(kAirborne), 0x61);
    ASSERT_EQ(m.calls_of("func_2a51").size(), 1u);
    EXPECT_EQ(m.calls_of("func_2a51")[0].a, 0x19);
    EXPECT_EQ(m.calls_of("func_2a51")[0].d, 0xD0);
    EXPECT_EQ(m.sounds(), Bytes{0x51});
}

TEST(JumpItem, NoSecondPush) {
    // The button let go, or the push used: the record ends, the speed stays.
    for (int how = 0; how < 3; how++) {
        SCOPED_TRACE(how);
        Machine m;
        m.ram(kLevel17, {2});
        m.frame();
        m.ram(kSpeedZ, {0x00, 0x02});
        if (how == 0) m.ram(is::kInputHeld, {0x01});
        if (how == 1) m.ram(kAirborne, {0x61});
        if (how == 2) {
            // A jump under way at level 2: the first run goes to the push at once.
            Machine n;
            n.ram(kAirborne, {0x41});
            n.ram(kSpeedZ, {0x00, 0x02});
            n.frame();
            EXPECT_EQ(n.speed(), 0xFF80);
            EXPECT_EQ(n.field(0xD2, is::kId), 0x00);
            continue;
        }
        m.frame();
        EXPECT_EQ(m.field(0xD2, is::kId), 0x00);
        EXPECT_EQ(m.speed(), 0x0200);
        EXPECT_EQ(m.sounds(), Bytes{});
    }
}

} // namespace
