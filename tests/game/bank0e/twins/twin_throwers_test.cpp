// Id 0x70, the twin throwers: the partner made on the first frame (the
// lower page always sub_id 0, the other mirrored), the wait for the
// controlled character with the text and music, the approach beside it, the
// attack timer, wandering and circling with their speeds, keeping distance,
// the throw and its end, and the defeat of both, which lets go of a thrown
// object in flight.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x45A2, kApproach = 0x4646, kCircle = 0x46AF, kMiddle = 0x4797, kCentre = 0x47C0,
                   kDistance = 0x47D0, kAngleToPlayer = 0x1E52;
constexpr uint8_t kA = 0xD2, kB = 0xD4;  // sub_id 0 and sub_id 1 of a linked pair

struct Twins : RecordMachine {
    Twins() : RecordMachine(gbx_test_image(), 0x70, 0, kA) {
        write(kEnemyCount, {0});
        controller(0x90, 0x80);
        player(0x90, 0x80);
    }
    // The two parts linked, both in `state` (sub_state 0), sub_id 0 holding
    // the turn.
    void pair(uint8_t state, uint8_t x_a = 0x50, uint8_t x_b = 0xB0) {
        write(hittable(kB), {1, 0x70, 1});
        for (uint8_t p : {kA, kB}) {
            set(kState, state, p);
            set(kSpeed, 0x32, p);
            set(kDrawFlags, 0xC2, p);
            set(kCollisionFlags, 0xF0, p);
            set(kHealth, 16, p);
            set(kAnimCounter, 0x7F, p);
            write(uint16_t(hittable(p) + kRelated), {0x80, p == kA ? kB : kA});
        }
        at(0x60, x_a, kA);
        at(0x60, x_b, kB);
        set(kLocal30, 1, kA);
    }
    gbx::Result run(uint16_t entry, uint8_t b, uint8_t c, uint8_t page = kA) {
        sp(kStack);
        map_game_bank(0x0E);
        write(0xFFAD, {page});
        regs(0, b, c, page, 0, 0, 0);
        gbx::Result r = call(entry);
        if (!r.ok) ADD_FAILURE() << r.failure;
        return r;
    }
    uint16_t y16(uint8_t page = kA) const { return word(hittable(page) + kYFraction); }
    uint16_t x16(uint8_t page = kA) const { return word(hittable(page) + kXFraction); }
};

// The angle the home bank gives from (y, x) to the player copy.
uint8_t angle_to_player(uint8_t y, uint8_t x, uint8_t py, uint8_t px) {
    Twins m;
    m.at(y, x, kA);
    m.player(py, px);
    m.run(kAngleToPlayer, 0, 0);
    return m.translated()->a;
}

// The angle the home bank gives from (y, x) to (ty, tx).
uint8_t angle_to(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Twins m;
    m.at(y, x, kA);
    m.run(0x1E62, ty, tx);
    return m.translated()->a;
}

// The placed record makes its partner (counted as an enemy). A partner on a
// lower page takes sub_id 0 and starts the fight; the creator takes sub_id 1
// and goes on from the link a frame later. Either way sub_id 0 keeps the
// placed x and sub_id 1 stands at 256 - x.
TEST(TwinThrowers, FirstFrameMakesThePartner) {
    struct Case { bool partner_below; uint8_t x, mirrored; };
    for (const Case& c : {Case{true, 0x50, 0xB0}, Case{false, 0x50, 0xB0}, Case{false, 0x80, 0x80},
                          Case{true, 0x00, 0x00}}) {
        SCOPED_TRACE(testing::Message() << "below " << c.partner_below << " x " << int(c.x));
        Twins m;
        if (!c.partner_below) {
            m.write(0xD080, {1});
            m.write(0xD180, {1});
        }
        const uint8_t partner = c.partner_below ? 0xD0 : 0xD3;
        m.watch("func_04e7");
        m.write(hittable(kA) + kY, {0x60, 0, c.x, 0, 0xF8});
        ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
        EXPECT_EQ(m.read(kEnemyCount), 1);
        EXPECT_EQ(m.bytes(hittable(partner), 3), (std::vector<uint8_t>{1, 0x70, uint8_t(c.partner_below ? 0 : 1)}));
        EXPECT_EQ(m.word(hittable(partner) + kRelated), hittable(kA));
        EXPECT_EQ(m.word(hittable(kA) + kRelated), hittable(partner));
        EXPECT_EQ(m.bytes(hittable(partner) + kY, 5), (std::vector<uint8_t>{0x60, 0, c.x, 0, 0xF8}));
        EXPECT_EQ(m.field(kSubId, kA), c.partner_below ? 1 : 0);
        EXPECT_EQ(m.field(kState, kA), c.partner_below ? 0 : 8);
        EXPECT_EQ(m.sounds(), c.partner_below ? std::vector<uint8_t>{} : std::vector<uint8_t>{0xF0});
        EXPECT_TRUE(m.calls_of("func_04e7").empty());  // no palette header
        // The next frame: the lower page runs first.
        const uint8_t first = c.partner_below ? partner : kA, second = c.partner_below ? kA : partner;
        if (c.partner_below) {
            ASSERT_TRUE(m.frame(kHandler, kRun, first).ok);
        }
        ASSERT_TRUE(m.frame(kHandler, kRun, second).ok);
        for (uint8_t p : {first, second}) {
            EXPECT_EQ(m.field(kState, p), 8);
            EXPECT_EQ(m.field(kSpeed, p), 0x32);
            EXPECT_EQ(m.field(kDrawFlags, p), 0xC2);
        }
        EXPECT_EQ(m.field(kSubId, first), 0);
        EXPECT_EQ(m.field(kSubId, second), 1);
        EXPECT_EQ(m.field(kX, first), c.x);
        EXPECT_EQ(m.field(kX, second), c.mirrored);
        EXPECT_EQ(m.field(kLocal30, first), 1);
        EXPECT_EQ(m.field(kLocal30, second), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.read(kEnemyCount), 1);
        EXPECT_TRUE(m.calls_of("func_04e7").empty());  // no palette header
    }
}

// Through the $80 runner's dispatch: a creator that took sub_id 1 is still
// in state 0 on its second frame, so the runner's first-frame set-up (which
// picks the palette by sub_id) runs for it again, now as sub_id 1.
TEST(TwinThrowers, RunnerSetsUpASwappedCreatorAgain) {
    Twins m;
    m.watch("func_3f_4368");
    ASSERT_TRUE(m.run(0x2EE8, 0, 0, kA).ok);
    EXPECT_EQ(m.calls_of("func_3f_4368").size(), 1u);
    EXPECT_EQ(m.field(kSubId, kA), 1);
    ASSERT_TRUE(m.run(0x2EE8, 0, 0, 0xD0).ok);  // the partner below, sub_id 0
    ASSERT_TRUE(m.run(0x2EE8, 0, 0, kA).ok);
    EXPECT_EQ(m.calls_of("func_3f_4368").size(), 1u);
    EXPECT_EQ(m.field(kState, kA), 8);
    EXPECT_EQ(m.field(kX, kA), 0xB0);
    ASSERT_TRUE(m.run(0x2EE8, 0, 0, kA).ok);
    EXPECT_TRUE(m.calls_of("func_3f_4368").empty());
}

// No free hittable record: nothing happens and the next frame tries again.
TEST(TwinThrowers, WaitsForAFreeRecord) {
    Twins m;
    m.fill(0x80, kA);
    for (int i = 0; i < 2; i++) ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
    EXPECT_EQ(m.field(kState, kA), 0);
    EXPECT_EQ(m.field(kRelatedPage, kA), 0);
    EXPECT_EQ(m.read(kEnemyCount), 0);
    m.write(0xD980, {0});
    ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
    EXPECT_EQ(m.field(kRelatedPage, kA), 0xD9);
    EXPECT_EQ(m.field(kState, kA), 8);
}

// Both parts stand still with collisions off while the controlled character
// is at y 0x78 or below; then both collide, sub_id 0 opens text 0x2F00 and
// on its next run starts music 0x2D and walks at once.
TEST(TwinThrowers, EntranceWaitsForTheCharacter) {
    for (uint8_t y : {0x78, 0xA0, 0x77, 0x30}) {
        SCOPED_TRACE(int(y));
        const bool in = y < 0x78;
        Twins m;
        m.pair(8);
        for (uint8_t p : {kA, kB}) m.set(kCollisionFlags, 0x70, p);
        m.controller(y, 0x80);
        m.watch("func_184b");
        ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
        const auto text = m.calls_of("func_184b");
        ASSERT_EQ(text.size(), in ? 1u : 0u);
        if (in) {
            EXPECT_EQ(text[0].bc(), 0x2F00);
        }
        ASSERT_TRUE(m.frame(kHandler, kRun, kB).ok);
        EXPECT_TRUE(m.calls_of("func_184b").empty());
        for (uint8_t p : {kA, kB}) {
            EXPECT_EQ(m.field(kSubState, p), in ? 1 : 0);
            EXPECT_EQ(m.field(kCollisionFlags, p), in ? 0xF0 : 0x70);
            EXPECT_EQ(m.x16(p), p == kA ? 0x5000 : 0xB000);
        }
        EXPECT_TRUE(m.sounds().empty());
        if (!in) continue;
        ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
        EXPECT_EQ(m.field(kSubState, kA), 2);
        EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2D});
        EXPECT_NE(m.y16(kA), 0x6000);
        EXPECT_EQ(m.ticks(kA), 1);
    }
}

// The approach ends within 8 pixels of the target on both axes, or at once
// when the part stands left of x 0x18 or from 0xD8 on, without the frame's
// step or animation; the timers then start (0x60 + random AND 0x30).
TEST(TwinThrowers, ApproachEnds) {
    struct Case { uint8_t y, x, ty, tx; bool ends; };
    const Case cases[] = {
        {0x60, 0x50, 0x68, 0x58, true},  {0x60, 0x50, 0x58, 0x48, true},  {0x60, 0x50, 0x60, 0x47, false},
        {0x60, 0x50, 0x60, 0x59, false}, {0x60, 0x50, 0x69, 0x50, false}, {0x60, 0x50, 0x57, 0x50, false},
        {0x60, 0x17, 0x20, 0x80, true},  {0x60, 0x18, 0x20, 0x80, false}, {0x60, 0xD7, 0x20, 0x80, false},
        {0x60, 0xD8, 0x20, 0x80, true},  {0x60, 0xFF, 0x60, 0xFF, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x) << " to " << int(c.ty) << "," << int(c.tx));
        Twins m;
        m.pair(8);
        m.at(c.y, c.x, kA);
        m.controller(c.ty, 0x00);
        const uint16_t seed = Rng::find([](Rng& r) { return (r.next() & 0x31) == 0x31; });
        m.rng(seed);
        Rng r{seed};
        const uint8_t draw = r.next();
        ASSERT_TRUE(m.run(kApproach, 0, c.tx).ok);
        EXPECT_EQ(m.field(kState, kA), c.ends ? 9 : 8);
        EXPECT_EQ(m.ticks(kA), c.ends ? 0 : 1);
        EXPECT_EQ(m.y16(kA) == uint16_t(c.y << 8) && m.x16(kA) == uint16_t(c.x << 8), c.ends);
        if (c.ends) {
            EXPECT_EQ(m.field(kLocal31, kA), 8);
            EXPECT_EQ(m.field(kCounter, kA), 0x60 + (draw & 0x30));
            EXPECT_EQ(m.field(kCounter2, kA), 0x3C);
        }
    }
}

// Sub_id 0 walks to 40 pixels left of the character, sub_id 1 to 40 right
// (the ends of the 8-pixel window show the target), facing its way.
TEST(TwinThrowers, ApproachTargetsBesideTheCharacter) {
    struct Case { uint8_t page, cx, x; bool ends; uint8_t angle; };
    const Case cases[] = {
        {kA, 0x80, 0x30, false, 0x08}, {kA, 0x80, 0x60, true, 0}, {kA, 0x80, 0x61, false, 0x18},
        {kA, 0x80, 0x50, true, 0},     {kA, 0x80, 0x4F, false, 0x08},
        {kB, 0x80, 0xD0, false, 0x18}, {kB, 0x80, 0xB0, true, 0}, {kB, 0x80, 0x9F, false, 0x08},
        {kB, 0x80, 0xA0, true, 0},     {kB, 0x80, 0xB1, false, 0x18},
        {kA, 0x10, 0x18, false, 0x08},  // target 0xE8: x 0x18 is no side wall
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.page) << " character x " << int(c.cx) << " x " << int(c.x));
        Twins m;
        m.pair(8);
        m.set(kSubState, 2, kA);
        m.set(kSubState, 1, kB);
        m.set(kDirection, 2, c.page);
        m.controller(0x60, c.cx);
        m.at(0x60, c.x, c.page);
        ASSERT_TRUE(m.frame(kHandler, kRun, c.page).ok);
        EXPECT_EQ(m.field(kState, c.page), c.ends ? 9 : 8);
        if (!c.ends) {
            EXPECT_EQ(m.field(kAngle, c.page), c.angle);
            EXPECT_EQ(m.field(kDirection, c.page), c.angle / 8);
        }
    }
}

// The attack timer counts down; run out (or found at 0) it is set to 0x20 +
// C for both parts and, when B is 0, the part turns to the character and
// enters the throw state: that frame only ticks the animation.
TEST(TwinThrowers, AttackTimer) {
    struct Case { uint8_t counter; int b, low = 1; };
    for (const Case& c : {Case{5, -1}, Case{1, 1}, Case{1, 0}, Case{0, 0}, Case{0, 1}, Case{1, 1, 0}, Case{1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "counter " << int(c.counter) << " b " << c.b << " low " << c.low);
        Twins m;
        m.pair(9);
        m.set(kCounter, c.counter, kA);
        m.set(kCounter, 0x44, kB);
        m.set(kCounter2, 9, kA);
        m.set(kSpeed, 0x50, kA);
        m.set(kDirection, 1, kA);
        m.player(0x20, 0x20);  // outside the middle
        const uint16_t seed = c.b < 0 ? 0x1234 : Rng::find([&](Rng& r) {
            r.next();
            return int(r.last_t >> 8 & 1) == c.b && (r.last_t & 0x31) == (0x30 | c.low);
        });
        m.rng(seed);
        Rng r{seed};
        r.next();
        ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
        const bool throws = c.b == 0;
        if (c.b < 0) {
            EXPECT_EQ(m.field(kCounter, kA), c.counter - 1);
        } else {
            EXPECT_EQ(m.field(kCounter, kA), 0x20 + (r.last_t & 0x30));
        }
        EXPECT_EQ(m.field(kCounter, kB), throws ? 0x20 + (r.last_t & 0x30) : 0x44);
        EXPECT_EQ(m.field(kState, kA), throws ? 10 : 9);
        EXPECT_EQ(m.field(kSpeed, kA), throws ? 0x50 : 0x23);
        EXPECT_EQ(m.x16(kA) == 0x5000 && m.y16(kA) == 0x6000, throws);
        EXPECT_EQ(m.ticks(kA), 1);
        if (throws) {
            EXPECT_EQ(m.field(kAngle, kA), angle_to_player(0x60, 0x50, 0x20, 0x20));
            EXPECT_NE(m.field(kDirection, kA), 1);  // turned from facing right
            EXPECT_EQ(m.field(kCounter2, kA), 9);
        }
    }
}

// The middle of the room for the player copy: y 0x40-0x6F, x 0x40-0xAF.
TEST(TwinThrowers, MiddleArea) {
    struct Case { uint8_t y, x; bool in; };
    for (const Case& c : {Case{0x40, 0x40, true}, Case{0x6F, 0xAF, true}, Case{0x3F, 0x80, false},
                          Case{0x70, 0x80, false}, Case{0x50, 0x3F, false}, Case{0x50, 0xB0, false}}) {
        Twins m;
        m.player(c.y, c.x);
        ASSERT_TRUE(m.run(kMiddle, 0, 0).ok);
        EXPECT_EQ(m.translated()->f_c != 0, c.in) << int(c.y) << "," << int(c.x);
    }
}

// The circling centre by the player copy's x, at y 0x58.
TEST(TwinThrowers, CirclingCentre) {
    struct Case { uint8_t px, cx; };
    for (const Case& c : {Case{0x00, 0x58}, Case{0x5F, 0x58}, Case{0x60, 0x78}, Case{0x8F, 0x78},
                          Case{0x90, 0x98}, Case{0xFF, 0x98}}) {
        Twins m;
        m.player(0x50, c.px);
        ASSERT_TRUE(m.run(kCentre, 0, 0).ok);
        EXPECT_EQ(m.bc(), 0x5800 | c.cx) << int(c.px);
    }
}

// Away from the middle the parts wander at 0x23 (sub_id 0) and 0x28
// (sub_id 1) on straight headings renewed every 60 frames; a part a wall
// stops takes a new heading at once and skips its animation step.
TEST(TwinThrowers, Wandering) {
    for (uint8_t p : {kA, kB}) {
        for (bool wall : {false, true}) {
            SCOPED_TRACE(testing::Message() << "page " << int(p) << " wall " << wall);
            Twins m;
            m.pair(9);
            m.at(0x58, 0x78, p);
            m.set(kCounter, 0x40, p);
            m.set(kCounter2, 1, p);
            m.set(kAngle, 0x08, p);
            m.player(0x20, 0x20);
            if (wall) m.write(0xCE00, std::vector<uint8_t>(0xB0, 0xFF));
            Rng r{0x2468};
            m.rng(0x2468);
            const uint8_t first = r.next() & 0x18;
            const uint16_t after_first = r.s;
            const uint8_t second = r.next() & 0x18;
            ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
            EXPECT_EQ(m.field(kSpeed, p), p == kA ? 0x23 : 0x28);
            EXPECT_EQ(m.field(kCounter2, p), 0x3C);
            EXPECT_EQ(m.field(kAngle, p), wall ? second : first);
            EXPECT_EQ(m.field(kDirection, p), (wall ? second : first) / 8);
            EXPECT_EQ(m.ticks(p), wall ? 0 : 1);
            EXPECT_EQ(m.rng(), wall ? r.s : after_first);
            EXPECT_EQ(m.field(kCounter, p), 0x3F);
        }
    }
    // Before counter2 runs out the heading stays.
    Twins m;
    m.pair(9);
    m.at(0x58, 0x78, kA);
    m.set(kCounter, 0x40, kA);
    m.set(kCounter2, 5, kA);
    m.set(kAngle, 0x08, kA);
    m.set(kDirection, 1, kA);
    m.player(0x20, 0x20);
    m.rng(0x1357);
    ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
    EXPECT_EQ(m.field(kCounter2, kA), 4);
    EXPECT_EQ(m.field(kAngle, kA), 0x08);
    EXPECT_EQ(m.rng(), 0x1357);
    EXPECT_GT(m.x16(kA), 0x7800);
    // A heading the facing does not show (left by the distance step) is
    // walked without a turn of the facing.
    Twins n;
    n.pair(9);
    n.at(0x58, 0x78, kA);
    n.set(kCounter, 0x40, kA);
    n.set(kCounter2, 5, kA);
    n.set(kAngle, 0x10, kA);
    n.set(kDirection, 1, kA);
    n.player(0x20, 0x20);
    ASSERT_TRUE(n.frame(kHandler, kRun, kA).ok);
    EXPECT_GT(n.y16(kA), 0x5800);
    EXPECT_EQ(n.field(kDirection, kA), 1);
    EXPECT_TRUE(n.animations().empty());
}

// With the player copy in the middle both parts circle, from the state's
// own step, and come out of it when it leaves.
TEST(TwinThrowers, MiddleSwitchesToCircling) {
    for (uint8_t p : {kA, kB}) {
        for (bool middle : {true, false}) {
            SCOPED_TRACE(testing::Message() << "page " << int(p) << " middle " << middle);
            Twins m;
            m.pair(9);
            m.at(0x58, 0x38, p);
            m.set(kCounter, 0x40, p);
            m.set(kCounter2, 5, p);
            m.set(kAngle, 0x00, p);
            m.set(kAngle, 0x00, p == kA ? kB : kA);
            m.set(kLocal31, 8, p);
            // 0x3F away from the record: no distance step.
            middle ? m.player(0x40, 0x5F) : m.player(0x30, 0x5F);
            ASSERT_TRUE(m.frame(kHandler, kRun, p).ok);
            // Circling: d = 16 gives 0x1E, and the heading turns down.
            EXPECT_EQ(m.field(kSpeed, p), middle ? 0x1E : (p == kA ? 0x23 : 0x28));
            EXPECT_EQ(m.field(kAngle, p), middle ? 0x10 : 0x00);
            EXPECT_EQ(m.field(kCounter2, p), middle ? 5 : 4);
        }
    }
}

// Circling: the speed follows how far the part's angle is from opposite
// its partner's, and the heading is a quarter turn off the centre.
TEST(TwinThrowers, CirclingSpeed) {
    struct Case { uint8_t own, other, speed; };
    for (const Case& c : {Case{0, 16, 0x28}, Case{0, 15, 0x32}, Case{0, 1, 0x32}, Case{0, 0, 0x1E},
                          Case{0, 17, 0x1E}, Case{20, 4, 0x28}, Case{31, 14, 0x32}, Case{16, 31, 0x32}}) {
        SCOPED_TRACE(testing::Message() << int(c.own) << " vs " << int(c.other));
        Twins m;
        m.pair(9);
        m.at(0x58, 0x38, kA);  // left of the centre (0x58, 0x58)
        m.set(kAngle, c.own, kA);
        m.set(kAngle, c.other, kB);
        m.set(kLocal31, 8, kA);
        m.set(kSpeed, 0x50, kA);
        m.set(kDirection, 0, kA);
        m.player(0x58, 0x00);  // 0x38-0x39 away: no distance step
        ASSERT_TRUE(m.run(kCircle, 0, 0).ok);
        EXPECT_EQ(m.field(kSpeed, kA), c.speed);
        EXPECT_EQ(m.field(kAngle, kA), 0x10);  // right toward the centre, turned down
        EXPECT_EQ(m.field(kDirection, kA), 2);
        EXPECT_EQ(m.y16(kA), 0x5800 + (c.speed == 0x28 ? 0x100 : c.speed == 0x32 ? 0x140 : 0xC0));
        EXPECT_EQ(m.ticks(kA), 1);
    }
}

// An odd angle to the centre gives an odd heading.
TEST(TwinThrowers, CirclingHeadingKeepsOddAngles) {
    int dy = 1;
    while (dy < 0x30 && !(angle_to(uint8_t(0x58 + dy), 0x38, 0x58, 0x58) & 1)) dy++;
    ASSERT_LT(dy, 0x30);
    const uint8_t y = uint8_t(0x58 + dy), a = angle_to(y, 0x38, 0x58, 0x58);
    Twins m;
    m.pair(9);
    m.at(y, 0x38, kA);
    m.set(kLocal31, 8, kA);
    m.player(uint8_t(y + 0x40), 0x38);  // centre (0x58, 0x58); 0x40 away: no distance step
    ASSERT_TRUE(m.run(kCircle, 0, 0).ok);
    EXPECT_EQ(m.field(kAngle, kA), (a + 8) & 0x1F);
}

// Right of the centre the heading wraps round to straight up.
TEST(TwinThrowers, CirclingHeadingWraps) {
    Twins m;
    m.pair(9);
    m.at(0x58, 0x78, kA);
    m.set(kLocal31, 8, kA);
    m.set(kDirection, 2, kA);
    m.player(0x58, 0x00);  // centre (0x58, 0x58); 0x78 away: a step toward
    ASSERT_TRUE(m.run(kCircle, 0, 0).ok);
    EXPECT_EQ(m.field(kDirection, kA), 0);
    EXPECT_LT(m.y16(kA), 0x5800);
}

// Keeping distance: by the sum of the axis distances (8 bits, so it wraps)
// a step at 0x14 away below 0x30, at 0x0A toward from 0x60, none between;
// the facing stays.
TEST(TwinThrowers, KeepingDistance) {
    struct Case { uint8_t y, x, py, px; int way; };  // -1 away, 1 toward, 0 none
    const Case cases[] = {
        {0x60, 0x60, 0x60, 0x8F, -1}, {0x60, 0x60, 0x60, 0x90, 0}, {0x60, 0x60, 0x38, 0x29, 0},
        {0x60, 0x60, 0x30, 0x30, 1},  {0x60, 0x60, 0xC0, 0x60, 1}, {0xF0, 0xA0, 0x40, 0x40, -1},
        {0x60, 0x60, 0x70, 0x60, -1}, {0x60, 0x60, 0x60, 0x58, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x) << " from " << int(c.py) << "," << int(c.px));
        Twins m;
        m.pair(9);
        m.at(c.y, c.x, kA);
        m.set(kAngle, 0x05, kA);
        m.set(kDirection, 1, kA);
        m.set(kSpeed, 0x32, kA);
        m.player(c.py, c.px);
        const uint8_t a = angle_to_player(c.y, c.x, c.py, c.px);
        ASSERT_TRUE(m.run(kDistance, 0, 0).ok);
        EXPECT_EQ(m.field(kSpeed, kA), c.way < 0 ? 0x14 : c.way > 0 ? 0x0A : 0x32);
        EXPECT_EQ(m.field(kAngle, kA), c.way < 0 ? (a ^ 0x10) : c.way > 0 ? a : 0x05);
        EXPECT_EQ(m.field(kDirection, kA), 1);
        EXPECT_EQ(m.y16(kA) == uint16_t(c.y << 8) && m.x16(kA) == uint16_t(c.x << 8), c.way == 0);
        EXPECT_EQ(m.ticks(kA), 1);
    }
}

// The throw: the part holding the turn makes object 0x38 aimed at the
// player copy and bound for the partner; the turn passes, both wait, the
// partner flagged to receive. Without the turn the part goes back to 9;
// without a free secondary record it tries again.
TEST(TwinThrowers, Throw) {
    for (uint8_t thrower : {kA, kB}) {
        SCOPED_TRACE(int(thrower));
        const uint8_t other = thrower == kA ? kB : kA;
        Twins m;
        m.pair(10);
        m.set(kLocal30, 0, kA);
        m.set(kLocal30, 1, thrower);
        m.set(kAngle, 0x0C, thrower);
        m.player(0x70, 0x90);
        ASSERT_TRUE(m.frame(kHandler, kRun, thrower).ok);
        const uint16_t object = secondary(0xD0);
        EXPECT_EQ(m.bytes(object, 2), (std::vector<uint8_t>{1, 0x38}));
        EXPECT_EQ(m.read(object + kAngle), 0x0C);
        EXPECT_EQ(m.read(object + kY), 0x60);
        EXPECT_EQ(m.read(object + kX), m.field(kX, thrower));
        EXPECT_EQ(m.bytes(object + kLocal30, 2), (std::vector<uint8_t>{0x70, 0x90}));
        EXPECT_EQ(m.word(object + kRelated), hittable(thrower));
        EXPECT_EQ(m.word(object + kRelated2), hittable(other));
        EXPECT_EQ(m.word(hittable(thrower) + kRelated2), object);
        EXPECT_EQ(m.field(kRelated2Page, other), 1);
        EXPECT_EQ(m.field(kState, thrower), 11);
        EXPECT_EQ(m.field(kState, other), 11);
        EXPECT_EQ(m.field(kLocal30, thrower), 0);
        EXPECT_EQ(m.field(kLocal30, other), 1);
        EXPECT_EQ(m.ticks(thrower), 1);
    }

    for (uint8_t waiting : {kA, kB}) {
        Twins n;
        n.pair(10);
        n.set(kLocal30, 0, kA);
        ASSERT_TRUE(n.frame(kHandler, kRun, waiting).ok);
        EXPECT_EQ(n.field(kState, waiting), 9);
        EXPECT_EQ(n.field(kState, waiting == kA ? kB : kA), 10);
        EXPECT_EQ(n.ticks(waiting), 1);
        EXPECT_EQ(n.read(secondary(0xD0)), 0);
    }

    Twins full;
    full.pair(10);
    full.fill(0xC0);
    const auto work_ram = full.bytes(0xC000, 0x1000);
    ASSERT_TRUE(full.frame(kHandler, kRun, kA).ok);
    EXPECT_EQ(full.bytes(0xC000, 0x1000), work_ram);
    EXPECT_EQ(full.field(kState, kA), 10);
    EXPECT_EQ(full.field(kLocal30, kA), 1);
    EXPECT_EQ(full.field(kRelated2Page, kB), 0);
    EXPECT_EQ(full.ticks(kA), 1);
}

// While it flies the receiver turns to the object every eighth frame; the
// thrower only animates; once the object has cleared the thrower's link
// both parts move about again and the receiver's flag drops.
TEST(TwinThrowers, WaitingForTheThrow) {
    struct Case { uint8_t tick, y, x; };
    for (const Case& c : {Case{0x00, 0x50, 0x70}, Case{0x08, 0x50, 0x70}, Case{0x01, 0x50, 0x70},
                          Case{0x07, 0x50, 0x70}, Case{0x00, 0x20, 0xA0}}) {
        SCOPED_TRACE(testing::Message() << "tick " << int(c.tick) << " object " << int(c.y) << "," << int(c.x));
        Twins m;
        m.pair(11);
        m.write(hittable(kA) + kRelated2, {0xC0, 0xD7});
        m.write(hittable(kB) + kRelated2, {0x45, 0x01});
        m.write(secondary(0xD7) + kY, {c.y, 0, c.x});
        m.set(kAngle, 0x10, kB);
        m.set(kDirection, 2, kB);
        m.write(kFrameTick, {c.tick});
        ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
        ASSERT_TRUE(m.frame(kHandler, kRun, kB).ok);
        const bool turns = (c.tick & 7) == 0;
        const uint8_t angle = angle_to(0x60, 0xB0, c.y, c.x);
        EXPECT_EQ(m.field(kAngle, kB), turns ? angle : 0x10);
        if (!turns || c.x == 0x70) {
            EXPECT_EQ(m.field(kDirection, kB), turns ? 3 : 2);
        }
        EXPECT_EQ(m.field(kAngle, kA), 0);
        for (uint8_t p : {kA, kB}) {
            EXPECT_EQ(m.field(kState, p), 11);
            EXPECT_EQ(m.ticks(p), 1);
        }
        EXPECT_EQ(m.word(hittable(kB) + kRelated2), 0x0145);
    }
    Twins m;
    m.pair(11);
    m.write(hittable(kB) + kRelated2, {0x45, 0x01});
    ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
    EXPECT_EQ(m.field(kState, kA), 9);
    EXPECT_EQ(m.field(kState, kB), 9);
    EXPECT_EQ(m.word(hittable(kB) + kRelated2), 0x0045);
    EXPECT_EQ(m.ticks(kA), 1);
}

// Defeated: the partner's health goes to 0 with its collisions off and the
// link is dropped; an object still in flight is let go of and flies on, and
// nothing is written two pages below it (on D0 and D1 that would be the
// placed-cells ring and the room variables); then the defeat sequence
// starts. A receiver's flag stays.
TEST(TwinThrowers, DefeatTakesBothDown) {
    struct Case { uint8_t related2_page; bool linked; uint8_t partner = kB; };
    for (const Case& c : {Case{0xD7, true}, Case{0xD7, false}, Case{0xD0, true}, Case{0xD1, true},
                          Case{0x01, true}, Case{0x00, true}, Case{0x00, true, 0xD0}, Case{0x00, true, 0xD1}}) {
        SCOPED_TRACE(testing::Message() << "page " << int(c.related2_page) << " linked " << c.linked << " partner "
                                        << int(c.partner));
        Twins m;
        m.pair(9);
        if (c.partner != kB) {  // the partner's record on another page
            m.write(hittable(c.partner), m.bytes(hittable(kB), 0x40));
            m.write(hittable(kB), std::vector<uint8_t>(0x40, 0));
            m.set(kRelatedPage, c.partner, kA);
        }
        m.write(hittable(kA) + kRelated2, {0xC0, c.related2_page});
        if (!c.linked) m.set(kRelatedPage, 0, kA);
        m.write(secondary(0xD5) + kRelated, {0x80, kA});
        m.write(secondary(0xD7) + kRelated, {0x80, kA});
        m.write(0xCED7, {0x5A});
        m.write(0xCFD7, {0xA5});
        m.write(0x0000, {0x0A});  // cartridge RAM on
        const uint8_t ram = m.translated()->ram_enabled;
        ASSERT_TRUE(m.frame(kHandler, kDefeated, kA).ok);
        EXPECT_EQ(m.field(kHealth, c.partner), c.linked ? 0 : 16);
        EXPECT_EQ(m.field(kCollisionFlags, c.partner), c.linked ? 0x70 : 0xF0);
        EXPECT_EQ(m.field(kRelatedPage, kA), 0);
        const bool flying = c.related2_page >= 2;
        EXPECT_EQ(m.field(kRelated2Page, kA), flying ? 0 : c.related2_page);
        EXPECT_EQ(m.read(secondary(0xD5) + kRelatedPage), kA);
        EXPECT_EQ(m.read(secondary(0xD7) + kRelatedPage), kA);
        EXPECT_EQ(m.read(0xCED7), 0x5A);
        EXPECT_EQ(m.read(0xCFD7), 0xA5);
        EXPECT_EQ(m.field(kCollisionFlags, kA), 0);
        EXPECT_EQ(m.field(kCounter, kA), 0x77);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
        EXPECT_EQ(m.translated()->ram_enabled, ram);  // nothing written through a zero link
    }
}

// States 1-7 belong to code outside: the handler leaves the parts alone.
TEST(TwinThrowers, ImposedStatesDoNothing) {
    for (uint8_t state = 1; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Twins m;
        m.pair(state);
        for (uint8_t p : {kA, kB}) m.write(uint16_t(hittable(p) + 0x1B), {0x05, 0x00});  // attributes base, shown
        const auto before = m.bytes(0xC000, 0x2000), high = m.bytes(0xFF80, 0x2D);
        ASSERT_TRUE(m.frame(kHandler, kRun, kA).ok);
        ASSERT_TRUE(m.frame(kHandler, kRun, kB).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x2000), before);
        EXPECT_EQ(m.bytes(0xFF80, 0x2D), high);  // the scratch bytes too (0xFFAD is the frame's page)
        EXPECT_TRUE(m.sounds().empty());
    }
}

// Status 2 does nothing, 4 runs the states as 0 does, 5 only the knock-back.
TEST(TwinThrowers, StatusDispatch) {
    for (uint8_t status : {kFrozen, kHit, kKnockedBack}) {
        SCOPED_TRACE(int(status));
        Twins m;
        m.pair(9);
        m.set(kCounter, 5, kA);
        m.set(kKnockbackAngle, 0x08, kA);
        m.set(kKnockbackCounter, 0x04, kA);
        m.player(0x20, 0x20);
        const auto before = m.bytes(hittable(kA), 0x40);
        ASSERT_TRUE(m.frame(kHandler, status, kA).ok);
        if (status == kFrozen) {
            EXPECT_EQ(m.bytes(hittable(kA), 0x40), before);
            continue;
        }
        EXPECT_EQ(m.field(kCounter, kA), status == kHit ? 4 : 5);
        EXPECT_EQ(m.field(kSpeed, kA), status == kHit ? 0x23 : 0x32);
        EXPECT_FALSE(m.x16(kA) == 0x5000 && m.y16(kA) == 0x6000);
    }
}

} // namespace
