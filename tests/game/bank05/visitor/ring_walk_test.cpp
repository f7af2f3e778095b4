// The controlled character's ring-walk mode: the set-up, a step per Right
// or Left along the ring of cells, the action on A, the controller's end.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "visitor_character_image.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kD000 = 0xD000;
constexpr uint16_t kPressed = 0xCC46, kEnd = 0xCFD0, kSpeed = 0xCFD3, kFirstInput = 0xCFD8;
enum : uint8_t {
    kEnabled = 0x00, kState = 0x04, kDirection = 0x08, kAngle = 0x09, kYFraction = 0x0A, kY = 0x0B,
    kXFraction = 0x0C, kX = 0x0D, kSpeedField = 0x10, kDrawFlags = 0x1A, kAttributes = 0x1C, kTileBase = 0x1D,
    kAnimCounter = 0x20, kAnimParam = 0x21, kLocal30 = 0x30, kLocal37 = 0x37,
};

class Machine : public gbx::Machine {
public:
    Machine() : gbx::Machine(gbx_test_image()) {
        sp(0xFFF0);
        put_wram(1, 0xD000, Bytes(0x1000, 0));
        put_wram(0, 0xC000, Bytes(0x1000, 0));
        map_game_bank(5);
        put_wram(1, kD000, {0x01, 0x01});
        ram(kSpeed, {0x50});
        ram(kFirstInput, {0xFF});
        // Animations of id 1: n is two entries of two frames, the second
        // with the end marker.
        Bytes list, entries;
        for (int n = 0; n < 4; n++) {
            uint16_t at = uint16_t(0x7E80 + 8 * n);
            list.insert(list.end(), {uint8_t(at), uint8_t(at >> 8)});
            entries.insert(entries.end(), {0x02, uint8_t(n), 0x00, 0x02, uint8_t(0x80 | n), 0xFF, 0xFF, 0xF9});
        }
        put_rom(0x06, 0x446F + 2 * 1, {0x00, 0x7E});
        put_rom(0x06, 0x7E00, list);
        put_rom(0x06, 0x7E80, entries);
        watch("func_2b57");
    }
    uint8_t byte(uint16_t address) const { return wram(address < 0xD000 ? 0 : 1, address, 1)[0]; }
    void ram(uint16_t address, const Bytes& bytes) { put_wram(address < 0xD000 ? 0 : 1, address, bytes); }
    uint8_t field(uint8_t f) const { return byte(uint16_t(kD000 + f)); }
    void field(uint8_t f, uint8_t value) { ram(uint16_t(kD000 + f), {value}); }

    bool frame(uint8_t pressed = 0) {
        ram(kPressed, {pressed});
        write(0xFFAC, {0x00, 0xD0});
        set([](GBContext* x) { x->d = 0xD0; });
        gbx::Result r = call(address("func_05_7cda"));
        EXPECT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(shadow_bank(), 5);
        return r.ok;
    }
    // At rest in state 1 on the centre of cell (y, x).
    void standing_at(uint8_t y, uint8_t x) {
        field(kState, 1);
        field(kY, y);
        field(kX, x);
    }
    bool frames_ok(int n) {
        for (int i = 0; i < n; i++)
            if (!frame()) return false;
        return true;
    }
    // Frames of state 2 until the step ends (at most 40).
    int step() {
        int n = 0;
        while (field(kState) == 2 && n < 40) {
            if (!frame()) return -1;
            n++;
        }
        return n;
    }
};

TEST(RingWalk, SetUp) {
    for (uint8_t enabled : {0x04, 0x05}) {
    Machine m;
    m.field(kEnabled, enabled);
    m.field(kLocal30, 0x55);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.calls_of("func_2b57").size(), 1u) << "the item records go";
    EXPECT_EQ(m.field(kEnabled), 0x07);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kDirection), 2);
    EXPECT_EQ(m.field(kY), 0x38);
    EXPECT_EQ(m.field(kX), 0x68);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kTileBase), 0x70);
    EXPECT_EQ(m.field(kAttributes), 0x08);
    EXPECT_EQ(m.field(kLocal30), 0);
    }
}

// Right goes clockwise round the ring, Left anticlockwise; at 2 px a frame
// a step is 8 frames and ends on the next cell's centre.
TEST(RingWalk, StepsAlongTheRing) {
    struct Case {
        const char* why;
        uint8_t y, x, pressed;
        uint8_t direction, y_after, x_after;
    } cases[] = {
        {"start cell, Right: down", 0x38, 0x68, 0x10, 2, 0x48, 0x68},
        {"start cell, Left: up", 0x38, 0x68, 0x20, 0, 0x28, 0x68},
        {"corner 0x11, Left: down", 0x18, 0x18, 0x20, 2, 0x28, 0x18},
        {"corner 0x11, Right: right", 0x18, 0x18, 0x10, 1, 0x18, 0x28},
        {"corner 0x66, Left: up", 0x68, 0x68, 0x20, 0, 0x58, 0x68},
        {"corner 0x66, Right: left", 0x68, 0x68, 0x10, 3, 0x68, 0x58},
        {"corner 0x61, Right: up", 0x68, 0x18, 0x10, 0, 0x58, 0x18},
        {"corner 0x16, Left: left", 0x18, 0x68, 0x20, 3, 0x18, 0x58},
        {"cell 0x13, Left: left", 0x18, 0x38, 0x20, 3, 0x18, 0x28},
        {"Right and Left: Right", 0x38, 0x68, 0x30, 2, 0x48, 0x68},
        {"Left and A: the step", 0x38, 0x68, 0x21, 0, 0x28, 0x68},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m;
        m.standing_at(c.y, c.x);
        m.field(kLocal37, 0x33);
        m.field(kLocal30, 0x03);
        ASSERT_TRUE(m.frame(c.pressed));
        EXPECT_EQ(m.field(kState), 2);
        EXPECT_EQ(m.field(kDirection), c.direction);
        EXPECT_EQ(m.field(kAngle), c.direction * 8);
        EXPECT_EQ(m.field(kLocal37), 0);
        EXPECT_EQ(m.field(kLocal30), 0);
        uint8_t counter = m.field(kAnimCounter);
        ASSERT_TRUE(m.frame());
        EXPECT_NE(m.field(kAnimCounter), counter) << "the walk animates";
        EXPECT_EQ(m.step(), 7);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kY), c.y_after);
        EXPECT_EQ(m.field(kX), c.x_after);
        EXPECT_EQ(m.field(kSpeedField), 0x50);
    }
}

// Twenty Right steps from the start come back to it; so do twenty Left.
TEST(RingWalk, RoundTheRing) {
    for (uint8_t button : {0x10, 0x20}) {
        Machine m;
        m.standing_at(0x38, 0x68);
        for (int i = 0; i < 20; i++) {
            ASSERT_TRUE(m.frame(button));
            ASSERT_EQ(m.step(), 8) << i;
            uint8_t y = m.field(kY), x = m.field(kX);
            EXPECT_TRUE(y == 0x18 || y == 0x68 || x == 0x18 || x == 0x68) << "on the ring";
        }
        EXPECT_EQ(m.field(kY), 0x38);
        EXPECT_EQ(m.field(kX), 0x68);
    }
}

// A speed that does not divide 16 px overshoots on the last frame; the snap
// puts the character on the centre of the cell it is in, fractions cleared.
TEST(RingWalk, OvershootIsSnapped) {
    Machine m;
    m.ram(kSpeed, {0x46});              // 1.75 px a frame
    m.standing_at(0x38, 0x68);
    ASSERT_TRUE(m.frame(0x10));
    const int n = m.step();
    EXPECT_GE(n, 9);
    EXPECT_LE(n, 11);
    EXPECT_EQ(m.field(kY), 0x48);
    EXPECT_EQ(m.field(kYFraction), 0);
    EXPECT_EQ(m.field(kXFraction), 0);
    EXPECT_GE(m.field(kLocal37), 0x10);
}

// A step the clamp blocks at once ends without moving; the clamp keeps
// each axis within 0x18-0x68.
TEST(RingWalk, Clamp) {
    Machine m;
    m.field(kState, 2);
    m.field(kY, 0x18);
    m.field(kX, 0x40);
    m.field(kAngle, 0x00);
    m.field(kAnimCounter, 5);
    m.ram(kSpeed, {0x50});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kY), 0x18);
    EXPECT_EQ(m.field(kAnimCounter), 4) << "one tick in the frame the step ends";
    EXPECT_EQ(m.field(kXFraction), 0);
    EXPECT_EQ(m.field(0x0E), 0);
    // The same on x, at the left edge.
    Machine left;
    left.field(kState, 2);
    left.field(kY, 0x40);
    left.field(kX, 0x18);
    left.field(kAngle, 0x18);
    ASSERT_TRUE(left.frame());
    EXPECT_EQ(left.field(kState), 1);
    EXPECT_EQ(left.field(kX), 0x18);
    EXPECT_EQ(left.field(kY), 0x40);
    for (auto [in, out] : {std::pair{0x00, 0x18}, {0x17, 0x18}, {0x18, 0x18}, {0x40, 0x40}, {0x68, 0x68},
                           {0x69, 0x68}, {0xF0, 0x68}}) {
        Machine n;
        n.regs(uint8_t(in), 0, 0, 0xD0, 0, 0, 0);
        ASSERT_TRUE(n.call(n.address("func_05_7dc2")).ok);
        EXPECT_EQ(n.translated()->a, out) << in;
    }
}

// A: the action, facing up, back to waiting at the animation's end; the
// trial's first input only is kept; nothing is read while busy.
TEST(RingWalk, ActionAndFirstInput) {
    Machine m;
    m.standing_at(0x38, 0x68);
    m.field(kDirection, 2);
    ASSERT_TRUE(m.frame(0x01));
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kDirection), 0);
    EXPECT_EQ(m.field(kLocal30), 1);
    EXPECT_EQ(m.byte(kFirstInput), 2);
    ASSERT_TRUE(m.frame(0x10));
    EXPECT_EQ(m.field(kState), 3) << "Right ignored during the action";
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kAnimParam), 0xFF);
    EXPECT_EQ(m.field(kState), 1) << "in the frame the end entry shows";
    ASSERT_TRUE(m.frame(0x20));
    EXPECT_EQ(m.byte(kFirstInput), 2) << "kept";
    for (auto [pressed, first] : {std::pair{0x10, 0}, {0x20, 1}, {0x01, 2}}) {
        Machine n;
        n.standing_at(0x38, 0x68);
        ASSERT_TRUE(n.frame(uint8_t(pressed)));
        EXPECT_EQ(n.byte(kFirstInput), first);
    }
    // Only the end marker ends it, not each new entry of the animation.
    Machine three;
    three.put_rom(0x06, 0x7E88, {0x02, 0x01, 0x00, 0x02, 0x01, 0x00, 0x02, 0x81, 0xFF});
    three.standing_at(0x38, 0x68);
    ASSERT_TRUE(three.frame(0x01));
    ASSERT_TRUE(three.frames_ok(2));
    EXPECT_EQ(three.field(kState), 3) << "on the second entry";
    ASSERT_TRUE(three.frames_ok(2));
    EXPECT_EQ(three.field(kState), 1);
    Machine idle;
    idle.standing_at(0x38, 0x68);
    ASSERT_TRUE(idle.frame(0xCE));     // no Right, Left or A
    EXPECT_EQ(idle.field(kState), 1);
    EXPECT_EQ(idle.byte(kFirstInput), 0xFF);
}

// The controller's end: 0xFF stops in state 5 on animation 2, any other
// value in state 4 on animation 1, which keeps running; a step stops where
// it is.
TEST(RingWalk, End) {
    struct Case {
        uint8_t end, state, animation;
    } cases[] = {{0xFF, 5, 2}, {0x01, 4, 1}, {0x80, 4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.end));
        Machine m;
        m.standing_at(0x38, 0x68);
        ASSERT_TRUE(m.frame(0x10));
        ASSERT_TRUE(m.frame());
        ASSERT_TRUE(m.frame());
        const uint8_t y = m.field(kY);
        m.ram(kEnd, {c.end});
        ASSERT_TRUE(m.frame(0x10));
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kLocal30), c.animation);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kY), y) << "stopped where it was";
        const uint8_t counter = m.field(kAnimCounter);
        if (c.state == 5) {
            // Stopped: a frame changes nothing, in work RAM or in high RAM
            // below the stack.
            Bytes before = m.wram(1, 0xD000, 0x1000), hram = m.bytes(0xFF80, 0x50);
            ASSERT_TRUE(m.frame());
            EXPECT_EQ(m.wram(1, 0xD000, 0x1000), before);
            EXPECT_EQ(m.bytes(0xFF80, 0x50), hram);
        }
        ASSERT_TRUE(m.frames_ok(3));
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kAnimCounter) == counter, c.state == 5) << "state 4 animates, state 5 does not";
    }
    for (uint8_t state : {1, 3}) {
        Machine m;
        m.standing_at(0x38, 0x68);
        m.field(kState, state);
        m.ram(kEnd, {0xFF});
        ASSERT_TRUE(m.frame(0x10));
        EXPECT_EQ(m.field(kState), 5) << int(state);
    }
}

} // namespace
