// Hittable object 0x10, the charger along rows and columns: wander, charge
// and cool-down; the four entrances; the lure; the ground check that waits
// until the record stands in play.
#include "chargers.h"
#include "tests/game/fixture/game_rng.h"

namespace {

using namespace hc;

struct Charger : Machine {
    explicit Charger(uint8_t sub_id, uint8_t y = 0x58, uint8_t x = 0x38) {
        allow_fallback(0x0C, 0x4F68, 0x4F6B);
        allow_fallback(0x0C, 0x4F9B, 0x4F9E);
        spawn(0x10, sub_id, y, x);
    }
    // The entrances that start without collisions: the id's row says so.
    void collisions_off() {
        set(kCollisionFlags, {0x10});
        put_rom(0x3F, 0x5D71 + 4 * 0x10, {0x00, 0x00, 0x02, 0x00});
    }
};

// In line within 10 pixels: a charge toward the character at 0x32, facing
// right; a wall ends it with 64 frames of cool-down, during which the
// character in line starts no charge.
TEST(LineCharger, ChargesUntilAWallThenCoolsDown) {
    Charger m(0);
    m.cell(0x58, 0x88, 0x0F);
    m.player(0x5E, 0xB0);
    m.frames(2);
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.field(kDirection), 1);
    EXPECT_EQ(m.field(kAnimParam), 1);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kLocal30) & 0x80, 0x80);
    // Three counts of the animation entry a frame while charging.
    m.set(kAnimCounter, {0x10});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x0D);
    m.set(kAnimCounter, {0x02});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x20);  // ran out: the next entry
    int frames = 0;
    while (m.field(kState) == 0x0A && frames < 100) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field(kCounter2), 0x40);
    EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
    EXPECT_EQ((m.field(kCounter) - 0x70) & ~0x70, 0);
    EXPECT_LT(m.field(kX), 0x80);
    EXPECT_GT(m.field(kX), 0x70);
    // The cool-down: the line is still there, but no charge for 64 frames.
    m.set(kY, {0x58});
    m.set(kAngle, {0x00});
    m.set(kCounter, {0xF0});
    for (int i = 0; i < 0x40; i++) {
        m.set(kY, {0x58});
        m.set(kX, {0x60});
        m.frame();
        ASSERT_EQ(m.field(kState), 9) << i;
    }
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0A);
}

// Facing: moving up or down keeps the animation; left is 0, right is 1.
TEST(LineCharger, FacingFollowsSidewaysMoves) {
    Charger m(0);
    m.frame();
    ASSERT_EQ(m.field(kDirection), 0xFF);
    struct Step { uint8_t angle, direction; };
    const Step steps[] = {{0x00, 0xFF}, {0x10, 0xFF}, {0x18, 0}, {0x10, 0}, {0x08, 1}, {0x00, 1}, {0x18, 0}, {0x18, 0}};
    m.watch("func_2772");
    for (const Step& s : steps) {
        SCOPED_TRACE(int(s.angle));
        m.set(kAngle, {s.angle});
        m.map_game_bank(0x0C);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        const uint8_t before = m.field(kDirection);
        ASSERT_TRUE(m.call(m.address("func_0c_4ff6")).ok);
        EXPECT_EQ(m.field(kDirection), s.direction);
        EXPECT_EQ(m.calls_of("func_2772").size(), before == s.direction ? 0u : 1u);
        if (s.direction != 0xFF) {
            EXPECT_EQ(m.field(kAnimParam), s.direction);
        }
    }
}

// Sub_id 1: hidden and out of the collision pass until the drop; then
// 8 pixels above the view, falling, collisions on; on landing it wanders.
TEST(LineCharger, DropsFromAboveTheView) {
    Charger m(1, 0x60, 0x50);
    m.collisions_off();
    m.write(kCameraY, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_EQ(m.field(kLocal3f) & 0x10, 0);
    m.frame();
    ASSERT_EQ(m.field(kState), 9);
    const int wait = m.field(kCounter);
    EXPECT_GE(wait, 1);
    EXPECT_LE(wait, 0x39);
    EXPECT_EQ((wait - 1) & ~0x38, 0);
    m.frames(wait - 1);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x10);
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    EXPECT_EQ(m.field(kZ), 0x98);         // -(0x60 + 8)
    EXPECT_EQ(m.field16(kSpeedZ), 0x0100);
    EXPECT_EQ(m.field(kCollisionFlags), 0x90);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x59});
    m.frame();
    EXPECT_EQ(m.field16(kSpeedZ), 0x010E);  // gravity 0x0E
    EXPECT_EQ(m.field(kZ), 0x99);
    m.watch("func_275f");
    int frames = 0;
    while (m.field(kState) == 0x0A && frames < 200) {
        m.frame();
        frames++;
    }
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field16(kSpeedZ), 0);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kLocal3f) & 0x10, 0x10);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x59, 0x52}));
    // Landed: a new stint at once, and the animation runs.
    EXPECT_EQ(m.field(kAngle) & ~0x18, 0);
    EXPECT_GE(m.field(kCounter), 0x70);
    EXPECT_EQ((m.field(kCounter) - 0x70) & ~0x70, 0);
    EXPECT_FALSE(m.calls_of("func_275f").empty());
}

// Sub_id 2 runs in for 8 frames with collisions off, then charges; its
// dispatch is interpreted.
TEST(LineCharger, RunsInThenCharges) {
    Charger m(2, 0x58, 0x38);
    m.collisions_off();
    m.player(0x30, 0xA0);               // right of it, not in line
    m.frames(2);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    const uint16_t x = m.field16(kXFraction);
    m.frames(7);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x10);
    EXPECT_GT(m.field16(kXFraction), x + 0x600);
    m.frame();
    EXPECT_EQ(m.field(kState), 0x0B);
    EXPECT_EQ(m.field(kCollisionFlags), 0x90);
    EXPECT_EQ(m.field(kLocal30) & 0x80, 0x80);
}

// Sub_id 3 leaps where the character faces and bounces to rest; collisions
// come on from the top of the arc.
TEST(LineCharger, LeapsWhereTheCharacterFaces) {
    for (uint8_t facing : {1, 2}) {
        SCOPED_TRACE(int(facing));
        Charger m(3, 0x58, 0x58);
        m.collisions_off();
        m.player(0x20, 0x20, facing);
        m.frames(2);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kAngle), 8 * facing);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field16(kSpeedZ), 0xFEFE);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kDirection), facing == 1 ? 1 : 0xFF);  // faced on the start frame, not moved yet
        EXPECT_EQ(m.field(kX), 0x58);
        EXPECT_EQ(m.field(kY), 0x58);
        m.frame();
        EXPECT_EQ(m.field16(kSpeedZ), 0xFF0C);  // gravity 0x0E
        EXPECT_EQ(m.field(kCollisionFlags), 0x10);  // still rising
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.field(kSpeed), 0x1E) << "the charge's speed only with a lure";
        int frames = 0;
        bool on_in_the_air = false;
        while (m.field(kState) == 9 && frames < 300) {
            m.frame();
            frames++;
            if (m.field(kZ) & 0x80) {
                const bool falling = (m.field16(kSpeedZ) >> 8) == 0;
                const bool on = m.field(kCollisionFlags) & 0x80;
                if (falling) on_in_the_air = on_in_the_air || on;
            }
        }
        EXPECT_TRUE(on_in_the_air);
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kCollisionFlags), 0x90);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_FALSE(m.sounds().empty());
        EXPECT_LT(m.sounds().size(), 5u);  // one a bounce
        for (uint8_t s : m.sounds()) EXPECT_EQ(s, 0x52);
        if (facing == 1) EXPECT_GT(m.field(kX), 0x58);
        else EXPECT_GT(m.field(kY), 0x58);
    }
}

// A lure draws it at charging speed along the nearest straight line, the
// angle kept until the re-aim, the animation three times as fast; when it
// ends, back to the wander state without a move.
TEST(LineCharger, DrawnToALure) {
    Charger m(0, 0x58, 0x58);
    m.frames(2);
    m.set(kYFraction, {0x00, 0x58, 0x00, 0x58});
    m.set(kAngle, {0x10});
    m.set(kCounter, {0x80});
    m.set(kLocal3d, {0x03});
    m.set(kAnimCounter, {0x10});
    m.write(kAimFreeze, {0xFF});
    m.write(kAimY, {0x70, 0x20});   // left and a little down: rounded to left
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.field(kAngle), 0x10);  // re-aimed only when local_3d's low bits reach 0
    EXPECT_GT(m.field16(kYFraction), 0x5800);
    EXPECT_EQ(m.field(kAnimCounter), 0x0D);
    m.frames(2);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.field(kDirection), 0);
    m.write(kAimFreeze, {0x00});
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kSpeed), 0x0F);
    EXPECT_EQ(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
}

// The ground check waits for local_30 bit 7: a hazard tile under a
// record that is not yet in play does nothing.
TEST(LineCharger, GroundCheckOnlyInPlay) {
    for (bool in_play : {false, true}) {
        SCOPED_TRACE(in_play);
        Charger m(1, 0x53, 0x64);
        m.write(kEnemyCount, {2});
        m.write(uint16_t(kTileMap + 0x56), {0xFD});  // a kind-1 hazard under the feet
        m.frame();
        if (in_play) m.set(kLocal30, {0x80});
        m.frame();
        EXPECT_EQ(m.gone(), in_play);
        EXPECT_EQ(m.read(kEnemyCount), in_play ? 1 : 2);
    }
}

// Held: sub-state 0 steps to 1, 1 and 2 wait, 3 falls to the wander state
// of the sub_id.
TEST(LineCharger, HeldThenLetGo) {
    for (uint8_t sub_id : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        Charger m(sub_id);
        m.frame();
        m.set(kState, {3, 0});
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        for (uint8_t sub_state : {1, 2}) {
            m.set(kSubState, {sub_state});
            m.set(kCollisionFlags, {0x10});
            m.set(kLocal30, {0x00});
            const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
            m.frame();
            EXPECT_EQ(m.field(kSubState), sub_state);
            EXPECT_EQ(m.field(kCollisionFlags), 0x10);
            EXPECT_EQ(m.field(kLocal30), 0x00);
            EXPECT_EQ(m.field16(kYFraction), y);
            EXPECT_EQ(m.field16(kXFraction), x);
        }
        m.set(kSubState, {3});
        m.set(kZ, {0xF8});
        m.set(kCollisionFlags, {0x10});
        int frames = 0;
        while (m.field(kState) == 3 && frames < 60) {
            m.frame();
            frames++;
        }
        const uint8_t wander[] = {9, 0x0B, 0x0A, 0x0A};
        EXPECT_EQ(m.field(kState), wander[sub_id]);
        EXPECT_EQ(m.field(kCollisionFlags), 0x90);
    }
}

// The status comes before the ground check's wait: a defeat counts even
// before the record stands in play, and 1 and 2 end the frame at once.
TEST(LineCharger, StatusBeforeItStandsInPlay) {
    for (uint8_t status : {1, 3}) {
        SCOPED_TRACE(int(status));
        Charger m(0);
        m.frame();
        m.set(kLocal30, {0x00});
        m.watch("func_27ce");
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);  // the defeat's room-object dispatch is interpreted
        const std::vector<uint8_t> before = m.bytes(record(kPage), 0x40);
        m.map_game_bank(0x0C);
        m.regs(status, 0, 0, kPage, 0, 0, 0);
        const gbx::Result r = m.call(m.address("func_0c_4e2a"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.calls_of("func_27ce").size(), status == 3 ? 1u : 0u);
        if (status == 1) { EXPECT_EQ(m.bytes(record(kPage), 0x40), before); }
    }
}

// The set-up of each entrance: speed 0x0F, no facing; all but the dropping
// one visible and frozen by an aim.
TEST(LineCharger, SetUpOfEachEntrance) {
    for (uint8_t sub_id : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        Charger m(sub_id);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kDirection), 0xFF);
        EXPECT_EQ(m.field(kLocal3f) & 0x10, sub_id == 1 ? 0 : 0x10);
        EXPECT_EQ(m.field(kDrawFlags), sub_id == 1 ? 0 : 0xC2);
    }
}

// A sub_id past the four entrances is set up as any, and from state 8 on
// does nothing, in the air too, instead of jumping through the words after
// the table by sub_id.
TEST(LineCharger, SubIdPastTheEntrances) {
    for (uint8_t sub_id : {0x04, 0x05, 0x07, 0xFF}) {
        SCOPED_TRACE(int(sub_id));
        Charger m(sub_id);
        m.player(0x58, 0x90);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        m.set(kZ, {0xF0});
        const std::vector<uint8_t> before = m.bytes(record(kPage), 0x40);
        m.regs(0, 0, 0, 0, 0, 0, 0);
        gbx::Result r = m.call(0x2E86);
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(r.cycles, 2196u) << "the runner's time with it";
        m.frames(2);
        EXPECT_EQ(m.bytes(record(kPage), 0x40), before);
    }
    // RST 00 drops bit 7: 0x80 and 0x81 run the first two entrances' states.
    for (const auto& [sub_id, row] : {std::pair{0x80, "line_charger_in_place"}, std::pair{0x81, "line_charger_dropping"}}) {
        SCOPED_TRACE(sub_id);
        Charger m(static_cast<uint8_t>(sub_id));
        m.player(0x58, 0x90);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        m.watch(row);
        m.frame();
        EXPECT_EQ(m.calls_of(row).size(), 1u);
    }
    // The last entrance still runs its own states, in the same time.
    Charger m(3);
    m.player(0x58, 0x90);
    m.frame();
    m.regs(0, 0, 0, 0, 0, 0, 0);
    gbx::Result r = m.call(0x2E86);
    ASSERT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(r.cycles, 2588u) << "the runner's time with it";
}

// The wander and charge states of every entrance: a stint counts down both
// counters and walks; its end, or a wall, starts a new one without a move;
// the charge runs until a wall, then back to the wander state.
TEST(LineCharger, WanderAndChargeOfEachEntrance) {
    const uint8_t wander[] = {9, 0x0B, 0x0A, 0x0A};
    for (uint8_t sub_id : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(sub_id));
        struct Case { const char* what; uint8_t state_offset, counter; bool wall, inside; };
        for (const Case& c : {Case{"stint", 0, 5, false, false}, Case{"stint ends", 0, 1, false, false},
                              Case{"stint at a wall", 0, 5, true, false}, Case{"charge", 1, 5, false, false},
                              Case{"charge at a wall", 1, 5, true, false}, Case{"charge inside a wall", 1, 5, true, true}}) {
            SCOPED_TRACE(c.what);
            Charger m(sub_id, 0x58, 0x38);
            m.frame();
            if (c.wall) m.cell(0x58, 0x48, 0x0F);
            if (c.inside) { m.cell(0x58, 0x38, 0x0F); m.cell(0x48, 0x38, 0x0F); m.cell(0x68, 0x38, 0x0F); }
            const uint8_t state = uint8_t(wander[sub_id] + c.state_offset);
            m.set(kState, {state});
            m.set(kCounter, {c.counter, 3});
            m.set(kAngle, {0x08});
            m.set(kSpeed, {uint8_t(c.state_offset ? 0x32 : 0x0F)});
            m.set(kYFraction, {0x00, 0x58, 0x00, 0x3A});  // the box's right points at x + 6: the next cell
            m.set(kAnimCounter, {0x10});
            m.frame();
            const bool moved = !c.wall && c.counter != 1;
            EXPECT_EQ(m.field16(kXFraction) > 0x3A00, moved);
            EXPECT_EQ(m.field16(kYFraction), 0x5800);
            if (c.state_offset == 0) {
                EXPECT_EQ(m.field(kState), state);
                EXPECT_EQ(m.field(kCounter2), 2);
                if (moved) {
                    EXPECT_EQ(m.field(kCounter), c.counter - 1);
                    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
                } else {
                    EXPECT_GE(m.field(kCounter), 0x70);
                }
            } else if (moved) {
                EXPECT_EQ(m.field(kState), state);
                EXPECT_EQ(m.field(kAnimCounter), 0x0D);
            } else {
                EXPECT_EQ(m.field(kState), wander[sub_id]);
                EXPECT_EQ(m.field(kSpeed), 0x0F);
                EXPECT_EQ(m.field(kCounter2), 0x40);
            }
        }
    }
}

// A new stint from one masked draw: a straight angle, 0x70 + (0-7) x 0x10.
TEST(LineCharger, NewStintFromTheDraw) {
    for (uint16_t seed : {uint16_t(0x5A3C), uint16_t(0x1234), uint16_t(0xBEEF), uint16_t(0x0F0F)}) {
        SCOPED_TRACE(seed);
        Charger m(0);
        m.frame();
        gbx::Rng rng{seed};
        rng.next();
        const uint8_t angle = uint8_t(rng.s >> 8) & 0x18, counter = uint8_t(0x70 + (uint8_t(rng.last_t) & 0x70));
        m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
        m.set(kDirection, {0x44, 0x55, 0x66});
        m.map_game_bank(0x0C);
        m.regs(0, 0, 0, kPage, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_0c_4fe6")).ok);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.field(kCounter), counter);
        EXPECT_EQ(m.field(kYFraction), 0x66);
    }
}

// In line means within 10 pixels across, either way.
TEST(LineCharger, InLineWithinTenPixels) {
    const uint8_t wander[] = {9, 0x0B, 0x0A, 0x0A};
    for (uint8_t sub_id : {0, 1, 2, 3})
    for (int dy : {10, -10, 11, -11, 0}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " dy " << dy);
        Charger m(sub_id, 0x58, 0x38);
        m.frame();
        m.set(kState, {wander[sub_id]});
        m.set(kCounter, {0x50, 0x00});
        m.player(uint8_t(0x58 + dy), 0xB0);
        m.frame();
        EXPECT_EQ(m.field(kState), std::abs(dy) <= 10 ? wander[sub_id] + 1 : wander[sub_id]);
    }
}

// Drawn by a lure, the angle is rounded to the nearest straight one every
// frame, the re-aim aside; inside a wall the animation still runs fast.
TEST(LineCharger, DrawnRoundsTheAngle) {
    struct Case { uint8_t angle, rounded; bool inside; };
    for (const Case& c : {Case{0x03, 0x00, false}, Case{0x04, 0x08, false}, Case{0x0C, 0x10, false},
                          Case{0x1B, 0x18, false}, Case{0x1C, 0x00, false}, Case{0x08, 0x08, true}}) {
        SCOPED_TRACE(int(c.angle));
        Charger m(0, 0x58, 0x58);
        m.frame();
        if (c.inside) { m.cell(0x58, 0x58, 0x0F); m.cell(0x58, 0x68, 0x0F); m.cell(0x48, 0x58, 0x0F); m.cell(0x68, 0x58, 0x0F); }
        m.set(kState, {9});
        m.set(kAngle, {c.angle});
        m.set(kDirection, {uint8_t(c.rounded == 0x08 ? 1 : c.rounded == 0x18 ? 0 : 0xFF)});  // no new animation
        m.set(kLocal3d, {0x05});
        m.set(kAnimCounter, {0x10});
        m.write(kAimFreeze, {0xFF});
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
        EXPECT_EQ(m.field(kAngle), c.rounded);
        EXPECT_EQ(m.field(kAnimCounter), 0x0D);
    }
}

// The dropping one's wait: one draw, masked to 0-0x38 in steps of 8, plus 1.
TEST(LineCharger, DropWaitFromTheDraw) {
    const uint16_t seed = gbx::Rng::find([](gbx::Rng& r) {
        const uint8_t v = r.next();
        return (v & 1) && (v & 0x38) != 0x10 && (v & 0x38) != 0x28 && (v & 0x38) != 0;
    });
    ASSERT_NE(seed, 0);
    Charger m(1, 0x60, 0x50);
    m.collisions_off();
    m.frame();
    m.write(kRng, {uint8_t(seed), uint8_t(seed >> 8)});
    m.frame();
    gbx::Rng rng{seed};
    EXPECT_EQ(m.field(kCounter), (rng.next() & 0x38) + 1);
    EXPECT_EQ(m.field(kState), 9);
}

} // namespace
