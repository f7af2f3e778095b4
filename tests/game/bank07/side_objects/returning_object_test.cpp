// Id 6, the object that flies out and comes back to the controlled
// character.
#include "side_objects.h"

#include <cstdlib>

namespace {

using namespace so;

constexpr uint8_t kPage = 0xD8, kSubId = 0x02, kCounter = 0x06, kAngle = 0x09, kSpeed = 0x10,
                  kDrawFlags = 0x1A, kAnimParam = 0x21, kLocal34 = 0x34;
using Bytes = std::vector<uint8_t>;

// Animation 0 of id 6: entries of 2 frames, the parameter given.
void animation(Machine& m, uint8_t param = 0) {
    m.put_rom(7, 0x6401 + 2 * 6, {0x00, 0x65});
    m.put_rom(7, 0x6500, {0x10, 0x65});
    m.put_rom(7, 0x6510, {0x02, 0x00, param, 0xFF, 0xFC});
    m.put_rom(7, 0x6461 + 2 * 6, {0x00, 0x66});
}

// The controlled character at (0x80, 0x80); the object at (y, x) heading
// angle in state s; the room's bounds 0xA0 x 0xF8; no walls.
void place(Machine& m, uint8_t state, uint8_t y, uint8_t x, uint8_t angle, uint8_t sub_id = 0) {
    animation(m);
    m.field(kPage, 0x00, Bytes(0x40, 0x00));
    m.record(kPage, 0x06, state);
    m.field(kPage, kSubId, {sub_id});
    m.field(kPage, kCounter, {0x10});
    m.field(kPage, kAngle, {angle});
    m.field(kPage, kY, {y, 0, x});
    m.field(kPage, kSpeed, {0x28});
    m.field(kPage, 0x20, {0x05});
    m.field(0xD0, kY, {0x80, 0, 0x80, 0, 0x00});
    m.put_wram(0, 0xCCA0, {0xA0, 0xF8});
    m.put_wram(0, 0xCE00, Bytes(0x100, 0x00));
    m.put_wram(0, 0xCC48, {0xD0});
    m.write(0xFFAC, {0x00, kPage});
}

bool step(Machine& m) {
    m.regs(0, 0, 0, kPage, 0x01, 0, 0);
    return m.run("func_07_553a");
}

TEST(ReturningObject, SetUpBySubIdAndItem) {
    struct Case {
        uint8_t sub_id, item;
        uint8_t speed, counter, flags, attributes, damage;
    } cases[] = {
        {0, 0xFF, 0x41, 0x28, 0x95, 0x00, 0xFE}, {1, 0xFF, 0x5F, 0x78, 0x96, 0x0C, 0xFE},
        {0, 0x0D, 0x41, 0x28, 0x95, 0x00, 0xFD}, {1, 0x29, 0x5F, 0x78, 0x96, 0x0C, 0xFC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sub_id) * 256 + c.item);
        Machine m;
        place(m, 0, 0x60, 0x80, 0x00, c.sub_id);
        m.put_wram(0, 0xC6C5, {c.item});
        m.watch("func_165b");
        ASSERT_TRUE(step(m));
        ASSERT_EQ(m.calls_of("func_165b").size(), 1u);
        EXPECT_EQ(m.calls_of("func_165b")[0].a, 0x18 + c.sub_id) << "the extra graphics group";
        EXPECT_EQ(m.field(kPage, 0x20), 0x02) << "animation 0 started";
        EXPECT_EQ(m.field(kPage, kState), 1);
        EXPECT_EQ(m.field(kPage, kSpeed), c.speed);
        EXPECT_EQ(m.field(kPage, kCounter), c.counter);
        EXPECT_EQ(m.field(kPage, kCollisionFlags), c.flags);
        if (c.attributes) {
            EXPECT_EQ(m.field(kPage, kAttributesBase), c.attributes);
            EXPECT_EQ(m.field(kPage, kAttributes), c.attributes);
        }
        EXPECT_EQ(m.field(kPage, kDamage), c.damage);
        EXPECT_EQ(m.field(kPage, kLocal3A), 0xFE) << "the row's damage kept";
        EXPECT_EQ(m.field(kPage, kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kPage, kY), 0x60) << "no move in the set-up frame";
    }
}

// Out: steered toward local_34, counting down its range; a hit, the room's
// edge or the last frame of the range turn it back, keeping its heading
// when the character lies within 8 steps of it, else pointing home; the
// frames that turn back do not count.
TEST(ReturningObject, OutThenTurnsBack) {
    struct Case {
        const char* what;
        uint8_t y, x, angle, local_34, counter, hit;
        uint8_t state, angle_after, counter_after;
    } cases[] = {
        {"steers one step", 0x60, 0x80, 0x00, 0x08, 0x10, 0, 1, 0x01, 0x0F},
        {"the last frame turns back, home within 8 steps", 0x60, 0x80, 0x10, 0x10, 0x01, 0, 2, 0x10, 0x00},
        {"a hit: home 16 steps off, pointed home", 0x60, 0x80, 0x00, 0x00, 0x10, 1, 2, 0x10, 0x10},
        {"a hit: home 8 steps off kept", 0x80, 0x60, 0x00, 0x00, 0x10, 1, 2, 0x00, 0x10},
        {"a hit: home 7 steps the other way kept", 0x80, 0x60, 0x0F, 0x0F, 0x10, 1, 2, 0x0F, 0x10},
        {"a hit at y 0xF1: home at once", 0xF1, 0x80, 0x04, 0x04, 0x10, 1, 2, 0x00, 0x10},
        {"a hit at y 0xF0: within 4 steps kept", 0xF0, 0x80, 0x04, 0x04, 0x10, 1, 2, 0x04, 0x10},
        {"a hit at x 0xF1: home at once", 0x80, 0xF1, 0x14, 0x14, 0x10, 1, 2, 0x18, 0x10},
        {"a hit at x 0xF0: within 4 steps kept", 0x80, 0xF0, 0x14, 0x14, 0x10, 1, 2, 0x14, 0x10},
        {"a hit: home 8 steps back kept", 0x80, 0x60, 0x10, 0x10, 0x10, 1, 2, 0x10, 0x10},
        {"a hit: home 9 steps back pointed home", 0x80, 0x60, 0x11, 0x11, 0x10, 1, 2, 0x08, 0x10},
        {"a hit: home 9 steps ahead pointed home", 0x60, 0x80, 0x07, 0x07, 0x10, 1, 2, 0x10, 0x10},
        {"past the room's far edge: home at once", 0xF5, 0x80, 0x04, 0x04, 0x10, 0, 2, 0x00, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        // sub-id 1 works one tile a frame; the hits keep sub-id 0
        const uint8_t sub_id = c.hit ? 0 : 1;
        place(m, 1, c.y, c.x, c.angle, sub_id);
        m.allow_fallback(6, 0x4713, 0x4720);
        m.field(kPage, kLocal34, {c.local_34});
        m.field(kPage, kCounter, {c.counter});
        m.field(kPage, kCollisionResult, {c.hit});
        m.field(kPage, kRelated, {0x40, 0xD3, 0x55});
        if (c.y >= 0xF0) m.field(0xD0, kY, {0xE0}); // home straight up, 4 steps off the heading
        if (c.x >= 0xF0) m.field(0xD0, kX, {0xE0}); // home straight left, 4 steps off
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kState), c.state);
        EXPECT_EQ(m.field(kPage, kAngle), c.angle_after);
        EXPECT_EQ(m.field(kPage, kCounter), c.counter_after);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kRelated), 3),
                  c.state == 2 ? (Bytes{0x00, 0x00, 0x55}) : (Bytes{0x40, 0xD3, 0x55}))
            << "the maker's link ends on the turn";
        EXPECT_EQ(m.calls_of("apply_tile_action").size(), sub_id);
        EXPECT_LE(std::abs(m.field(kPage, kY) - c.y), 1) << "a frame's move at most";
        EXPECT_LE(std::abs(m.field(kPage, kX) - c.x), 1) << "a frame's move at most";
        EXPECT_NE(m.wram(1, uint16_t(kPage << 8 | kYFraction), 4), (Bytes{0x00, c.y, 0x00, c.x}))
            << "it moves in the same frame";
    }
}

// A wall tile that stops it: an effect record id 7 there and straight back;
// a solid tile it may pass leaves it flying on.
TEST(ReturningObject, WallTileReversesIt) {
    struct Case {
        bool stops;
        uint8_t angle;
    } cases[] = {{true, 0x05}, {false, 0x05}, {true, 0x15}};
    for (const auto& [stops, angle] : cases) {
        SCOPED_TRACE(stops * 256 + angle);
        Machine m;
        place(m, 1, 0x60, 0x80, angle);
        m.field(kPage, kLocal34, {angle});
        m.field(kPage, kRelated, {0x40, 0xD3, 0x55});
        m.put_wram(0, 0xCC4F, {0x00});
        m.put_wram(0, 0xCF00, Bytes(0x100, 0x00));
        m.put_wram(0, 0xCF68, {uint8_t(stops ? 0x30 : 0xFD)});  // 0xFD passes freely in room type 0
        if (angle == 0x15) m.put_wram(0, 0xCF00, Bytes(0x100, 0x30));  // a wall whichever way
        // The home bank's octant of each angle, brought: angle 5 is up-right.
        m.put_rom(0, 0x246D, {0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4,
                              4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 0, 0});
        m.put_wram(0, 0xCE68, {0x0F});
        if (angle == 0x15) m.put_wram(0, 0xCE00, Bytes(0x100, 0x0F));
        m.field(kPage, kLocal3C, {0xFF});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kState), stops ? 2 : 1);
        EXPECT_EQ(m.field(kPage, kAngle), stops ? angle ^ 0x10 : angle);
        EXPECT_EQ(m.field(0xD2, 0x41), stops ? 0x07 : 0x00);
        EXPECT_EQ(m.wram(1, uint16_t(kPage << 8 | kRelated), 3),
                  stops ? (Bytes{0x00, 0x00, 0x55}) : (Bytes{0x40, 0xD3, 0x55}));
    }
}

// Home: turning one step a frame until within -10 ... +9, then straight at
// the character until within -2 ... +1, hidden, out of the pass; three
// frames at the controlled object, deleted on the fourth.
TEST(ReturningObject, HomesInHidesAndGoes) {
    struct Case {
        const char* what;
        uint8_t state, y, x, angle;
        uint8_t state_after, angle_after;
        uint8_t cy = 0x80, cx = 0x80;  // the controlled character
    } cases[] = {
        {"turning, far", 2, 0x40, 0x80, 0x00, 2, 0x01},
        {"turning, at -10", 2, 0x76, 0x80, 0x00, 3, 0x01},
        {"turning, at +10 not yet", 2, 0x8A, 0x80, 0x08, 2, 0x07},
        {"homing snaps at once", 3, 0x40, 0x80, 0x05, 3, 0x10},
        {"homing, at +1", 3, 0x81, 0x81, 0x05, 4, 0x1C},
        {"homing, at -2", 3, 0x7E, 0x7E, 0x05, 4, 0x0C},
        {"homing, at +2 not yet", 3, 0x82, 0x80, 0x05, 3, 0x00},
        {"homing, at -3 not yet", 3, 0x7D, 0x80, 0x05, 3, 0x10},
        {"turning, at +9", 2, 0x89, 0x80, 0x08, 3, 0x07},
        {"turning, x at -11 not yet", 2, 0x80, 0x75, 0x08, 2, 0x08},
        {"homing, x at +3 not yet", 3, 0x80, 0x83, 0x05, 3, 0x18},
        {"homing, at +1 of the character elsewhere", 3, 0x71, 0x91, 0x05, 4, 0x1C, 0x70, 0x90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m;
        place(m, c.state, c.y, c.x, c.angle);
        m.field(0xD0, kY, {c.cy, 0, c.cx});
        m.field(kPage, kCollisionFlags, {0x95, 0x33});
        ASSERT_TRUE(step(m));
        EXPECT_EQ(m.field(kPage, kState), c.state_after);
        EXPECT_EQ(m.field(kPage, kAngle), c.angle_after);
        if (c.state_after == 4) {
            EXPECT_EQ(m.field(kPage, kCounter), 4);
            EXPECT_EQ(m.field(kPage, kCollisionFlags), 0);
            EXPECT_EQ(m.field(kPage, kDamageTaken), 0x33);
            EXPECT_EQ(m.field(kPage, kDrawFlags) & 0x80, 0);
            m.put_wram(0, 0xCC48, {0xD1});
            m.field(0xD1, kY, {0x31, 0, 0x32, 0, 0x33});
            for (int frame = 1; frame <= 3; frame++) {
                ASSERT_TRUE(step(m));
                EXPECT_EQ(m.field(kPage, kY), 0x31);
                EXPECT_EQ(m.field(kPage, kX), 0x32);
                EXPECT_EQ(m.field(kPage, kZ), 0x33);
            }
            ASSERT_TRUE(step(m));
            EXPECT_EQ(m.wram(1, kPage << 8, 0x40), Bytes(0x40, 0));
        }
    }
}

// No sound while the animation's parameter is 0.
TEST(ReturningObject, QuietWithoutTheParameter) {
    Machine m;
    place(m, 2, 0x40, 0x80, 0x10);
    m.watch("func_0c74");
    ASSERT_TRUE(step(m));
    EXPECT_TRUE(m.calls_of("func_0c74").empty());
}

// Each frame it moves it clears the animation's parameter, with sound 0x78
// when it was set; sub-id 1 works the tile under it in every moving state.
TEST(ReturningObject, SoundAndTileActions) {
    for (uint8_t sub_id : {uint8_t(0), uint8_t(1)}) {
        for (uint8_t state : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
            SCOPED_TRACE(int(sub_id) * 16 + state);
            Machine m;
            place(m, state, 0x40, 0x80, 0x10, sub_id);
            m.field(kPage, kLocal34, {0x10});
            m.field(kPage, kAnimParam, {uint8_t(sub_id ? 0x02 : 0x01)});
            m.allow_fallback(6, 0x4713, 0x4720);
            m.watch("func_0c74");
            ASSERT_TRUE(step(m));
            EXPECT_EQ(m.field(kPage, kAnimParam), 0x00);
            ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
            EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x78);
            EXPECT_EQ(m.calls_of("apply_tile_action").size(), sub_id ? 1u : 0u);
            if (sub_id) {
                EXPECT_EQ(m.calls_of("apply_tile_action")[0].high(0xFF8F), 0x07);
            }
            EXPECT_EQ(m.field(kPage, kY), 0x41) << "moved down a pixel";
        }
    }
}

} // namespace
