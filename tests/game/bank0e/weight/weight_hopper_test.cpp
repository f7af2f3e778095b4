// Id 0x7C, the hopping boss and the weight that the pull item drags: the
// status rules and both defeats, the spawner waiting for two free records,
// the weight's release, drop, pulls, glides, steering and strikes, and the
// body's hops, leap, aim from above the view, drop, recoil, split into
// pieces and re-forming.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <cmath>
#include <cstdlib>
#include <set>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x732C;
constexpr uint8_t kBody = kPage, kWeight = 0xD4;
constexpr uint16_t kPull = 0xCC79, kCameraY = 0xFFA8, kCollisionMap = 0xCE00;
constexpr Field kSpeedZ = Field(0x14), kSpeedZHigh = Field(0x15), kRadiusY = Field(0x26), kRadiusX = Field(0x27),
                kDamage = Field(0x28), kInvincible = Field(0x2B), kL32 = Field(0x32), kL33 = Field(0x33),
                kL34 = Field(0x34), kL35 = Field(0x35), kL36 = Field(0x36), kL3e = Field(0x3E);

// A body on kBody and a weight on kWeight, linked both ways, as the
// spawner leaves them, with the body's fight under way.
struct Boss : RecordMachine {
    Boss() : RecordMachine(gbx_test_image(), 0x7C, 2, kBody) {
        allow_fallback(0x0E, 0x7499, 0x749C); // the body's state dispatch is interpreted
        write(hittable(kWeight), {1, 0x7C, 1});
        set(kAnimCounter, 0x7F, kWeight);
        for (uint8_t p : {kBody, kWeight}) set(kCollisionFlags, 0xFC, p);
        set(kRadiusY, 10);
        set(kRadiusX, 10);
        set(kHealth, 4);
        set(kLocal30, 4);
        set(kLocal31, 6);
        set(kState, 9);
        set(kCounter, 0x50);
        set(kRadiusY, 8, kWeight);
        set(kRadiusX, 8, kWeight);
        set(kHealth, 0x7F, kWeight);
        set(kL3e, 8, kWeight);
        set(kState, 0x0A, kWeight);
        set(kZ, 0xFF, kWeight);
        link(kBody, kWeight);
        link(kWeight, kBody);
        at(0x28, 0xD8, kWeight);
        controller(0x90, 0x20);
        player(0x90, 0x20);
        watch("func_0e_450f");
    }
    void link(uint8_t from, uint8_t to) { write(uint16_t(hittable(from) + kRelated), {0x80, to}); }
    gbx::Result step(uint8_t page, uint8_t status = kRun) { return frame(kHandler, status, page); }
    gbx::Result body(uint8_t status = kRun) { return step(kBody, status); }
    gbx::Result weight(uint8_t status = kRun) { return step(kWeight, status); }
    uint16_t speed_z(uint8_t page = kBody) const { return word(uint16_t(hittable(page) + kSpeedZ)); }
    void speed_z(uint16_t v, uint8_t page = kBody) { write(uint16_t(hittable(page) + kSpeedZ), {uint8_t(v), uint8_t(v >> 8)}); }
    // Pages whose record of class `cls` is enabled with `id`.
    std::vector<uint8_t> records(uint8_t cls, uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | cls)) && read(uint16_t(p << 8 | cls | 1)) == id) out.push_back(uint8_t(p));
        return out;
    }
};

// The home bank's angle from (y, x) to (ty, tx).
uint8_t angle_between(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Boss m;
    m.at(y, x);
    m.sp(kStack);
    m.regs(0, ty, tx, kBody, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1E62).ok);
    return m.translated()->a;
}

// The body's state dispatch (7499) has no translation, as in the game: the
// interpreter runs it once per frame and the state it picks runs translated.
TEST(WeightHopper, BodyDispatchInterpreted) {
    Boss m;
    const gbx::Result r = m.body();
    ASSERT_TRUE(r.ok);
    std::vector<uint16_t> sites;
    for (const auto& f : r.fallbacks)
        if (f.bank == 0x0E) sites.push_back(f.address);
    if (std::getenv("QUENVALE_TEST_IMAGE")) return; // a replaced image runs all interpreted
    EXPECT_EQ(sites, (std::vector<uint16_t>{0x7499, 0x749A, 0x749C})) << "its three instructions alone";
}

// Frozen skips the frame, a hit runs it, a knock-back only animates and
// slides back along knockback_angle.
TEST(WeightHopper, Statuses) {
    for (uint8_t status : {kRun, kHit, kFrozen}) {
        SCOPED_TRACE(int(status));
        Boss m;
        ASSERT_TRUE(m.body(status).ok);
        EXPECT_EQ(m.field(kCounter), status == kFrozen ? 0x50 : 0x4F);
        EXPECT_EQ(m.ticks(), status == kFrozen ? 0 : 1);
    }
    // States 2-7 of every variant do nothing.
    for (uint8_t state = 2; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Boss m;
        m.set(kSubId, uint8_t(state % 3));
        m.set(kState, state);
        m.set(kDrawFlags, 0x01);
        const std::vector<uint8_t> before = m.bytes(hittable(kBody), 0x40);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.bytes(hittable(kBody), 0x40), before);
    }
    Boss m;
    m.set(kKnockbackAngle, 8);
    m.set(kKnockbackCounter, 5);
    ASSERT_TRUE(m.body(kKnockedBack).ok);
    EXPECT_EQ(m.field(kCounter), 0x50);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.field(kX), 0x52);
    EXPECT_EQ(m.field(kY), 0x60);
}

// The first frame of each record: the spawner starts the fight; the weight
// takes 8 for the collision reactions and the animation start's bank as
// its speed; the body speed 1.
TEST(WeightHopper, FirstFrame) {
    for (uint8_t sub_id : {0, 1, 2}) {
        SCOPED_TRACE(int(sub_id));
        Boss m;
        m.set(kSubId, sub_id);
        m.set(kState, 0);
        m.set(kDrawFlags, 0);
        m.set(kL3e, 1);
        m.watch("func_04e7");
        // Palette header 0x84: one background palette from 10:4000.
        m.put_rom(0x01, uint16_t(0x6290 + 2 * 0x84), {0x00, 0x7F});
        m.put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        ASSERT_TRUE(m.body().ok);
        const auto palette = m.calls_of("func_04e7");
        ASSERT_EQ(palette.size(), sub_id ? 0u : 1u);
        if (!sub_id) {
            EXPECT_EQ(palette[0].a, 0x84);
        }
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kState), sub_id ? 8 : 1);
        EXPECT_EQ(m.field(kL3e), sub_id == 1 ? 8 : 1);
        EXPECT_EQ(m.animations(), sub_id == 1 ? std::vector<uint8_t>{8} : std::vector<uint8_t>{});
        if (sub_id) {
            EXPECT_EQ(m.field(kSpeed), sub_id == 1 ? 0x0E : 1);
        }
        EXPECT_EQ(m.read(kGfxRequest), sub_id ? 0 : 0x7C);
        EXPECT_EQ(m.read(kHoldCounter) & 0x80, sub_id ? 0 : 0x80);
        EXPECT_EQ(m.sounds(), sub_id ? std::vector<uint8_t>{} : std::vector<uint8_t>{0xF0});
    }
}

// The spawner waits for two free records (the fight has started already),
// then makes the weight on the lower page and the body with its own place
// and enabled byte, linked both ways, and goes on the next frame.
TEST(WeightHopper, Spawner) {
    Boss m;
    for (uint8_t p : {kBody, kWeight}) m.write(hittable(p), std::vector<uint8_t>(0x40, 0));
    m.write(hittable(kBody), {0x31, 0x7C, 0, 0, 1});
    m.at(0x58, 0x78);
    m.set(kZ, 0xFE);
    m.fill(0x80, 0xDF);
    // One free record, on the last page: the count stops there and does not
    // read on into the echo of work RAM, where 0xE080 would count as free.
    m.write(0xC080, {0});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.records(0x80, 0x7C), std::vector<uint8_t>{kBody});
    m.write(hittable(0xD3), {0});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.bytes(hittable(0xD3), 3), (std::vector<uint8_t>{1, 0x7C, 1}));
    EXPECT_EQ(m.bytes(hittable(0xDF), 3), (std::vector<uint8_t>{0x31, 0x7C, 2}));
    EXPECT_EQ(m.field(kY, 0xD3), 0x28);
    EXPECT_EQ(m.field(kX, 0xD3), 0xD8);
    EXPECT_EQ(m.field(kZ, 0xD3), 0xE8);
    EXPECT_EQ(m.field(kY, 0xDF), 0x58);
    EXPECT_EQ(m.field(kX, 0xDF), 0x78);
    EXPECT_EQ(m.field(kZ, 0xDF), 0xFE);
    EXPECT_EQ(m.field(kLocal30, 0xDF), 4);
    EXPECT_EQ(m.field(kLocal30, 0xD3), 0);
    EXPECT_EQ(m.word(hittable(0xD3) + kRelated), 0xDF80);
    EXPECT_EQ(m.word(hittable(0xDF) + kRelated), 0xD380);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.bytes(hittable(kBody), 0x40), std::vector<uint8_t>(0x40, 0));
    // Any count ends it, not only the 1 it leaves.
    Boss any;
    any.write(hittable(kBody), {0x31, 0x7C, 0, 0, 1, 0, 0x40});
    ASSERT_TRUE(any.body().ok);
    EXPECT_EQ(any.bytes(hittable(kBody), 0x40), std::vector<uint8_t>(0x40, 0));
}

// The weight hangs until the item pulls (bit 1) after the body stands;
// with no free secondary record for its shadow it keeps waiting. It is
// drawn in front of the body while above it.
TEST(WeightHopper, WeightRelease) {
    struct Case { uint8_t body_state, pull; bool secondary_free, released; };
    for (const Case& c : {Case{8, 2, true, false}, Case{9, 0, true, false}, Case{9, 1, true, false},
                          Case{9, 2, false, false}, Case{9, 2, true, true}, Case{0x13, 3, true, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.body_state) << " " << int(c.pull) << " " << c.secondary_free);
        Boss m;
        m.set(kState, 8, kWeight);
        m.set(kZ, 0xE8, kWeight);
        m.set(kState, c.body_state);
        m.write(kPull, {c.pull});
        if (!c.secondary_free) m.fill(0xC0);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kDrawFlags, kWeight), 0x83);
        EXPECT_EQ(m.field(kState, kWeight), c.released ? 9 : 8);
        if (!c.released) continue;
        EXPECT_EQ(m.field(kSpeed, kWeight), 0x28);
        EXPECT_EQ(m.field(kAngle, kWeight), angle_between(0x28, 0xD8, 0x90, 0x20));
        ASSERT_EQ(m.records(0xC0, 7), std::vector<uint8_t>{0xD0});
        EXPECT_EQ(m.bytes(0xD0C1, 3), (std::vector<uint8_t>{7, 0, 8}));
        EXPECT_EQ(m.word(0xD0C0 + kRelated), hittable(kWeight));
    }
    struct Priority { uint8_t y; uint8_t flags; };
    for (const Priority& p : {Priority{0x5F, 0x83}, Priority{0x60, 0x82}, Priority{0x61, 0x82}}) {
        Boss m;
        m.set(kY, p.y, kWeight);
        m.write(kPull, {0});
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kDrawFlags, kWeight), p.flags);
    }
}

// The drop falls with gravity 0x10 and moves along its angle through
// walls; it lands 1 pixel up, at rest, without a move on that frame.
TEST(WeightHopper, WeightDrop) {
    Boss m;
    m.write(kCollisionMap, std::vector<uint8_t>(0xB0, 0xFF));
    m.set(kState, 9, kWeight);
    m.set(kZ, 0xE8, kWeight);
    m.set(kAngle, 16, kWeight);
    m.set(kSpeed, 0x28, kWeight);
    m.write(kPull, {1});  // the landing frame starts no pull
    int frames = 0;
    while (m.field(kState, kWeight) == 9 && frames < 100) {
        ASSERT_TRUE(m.weight().ok);
        frames++;
    }
    // 24 pixels at 1/16 pixel per frame more each frame: n (n - 1) / 32 >= 24.
    EXPECT_EQ(frames, 29);
    EXPECT_EQ(m.field(kState, kWeight), 0x0A);
    EXPECT_EQ(m.field(kZ, kWeight), 0xFF);
    EXPECT_EQ(m.field(kY, kWeight), 0x28 + frames - 1);
    EXPECT_EQ(m.field(kX, kWeight), 0xD8);
}

// At rest a pull starts whenever the item acts on a weight with health,
// but not in bit-1 mode with the player record closer than 12 (|dy| +
// |dx|). Bit 1 clear pushes it straight away from the character.
TEST(WeightHopper, PullStart) {
    struct Case { uint8_t pull, health; int8_t dy, dx; bool starts; uint8_t py = 0x30; };
    for (const Case& c : {Case{0, 0x7F, 40, 40, false}, Case{2, 0, 40, 40, false}, Case{2, 0x7F, 40, 40, true},
                          Case{1, 0x7F, 40, 40, true}, Case{2, 0x7F, 5, 6, false}, Case{2, 0x7F, -6, -6, true},
                          Case{1, 0x7F, 5, 6, true}, Case{3, 0x7F, 0, -11, false}, Case{1, 0x7F, 40, 40, true, 0xB0},
                          Case{2, 0x7F, 40, 40, true, 0xB0}, Case{2, 0x01, 40, 40, true}, Case{2, 0x20, 40, 40, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.pull) << " " << int(c.health) << " " << int(c.dy) << "," << int(c.dx));
        Boss m;
        m.at(0x70, 0x70, kWeight);
        m.set(kCounter, 9, kWeight);
        m.set(kSpeed, 0, kWeight);
        m.set(kHealth, c.health, kWeight);
        m.write(kPull, {c.pull});
        m.controller(uint8_t(0x70 + c.dy), uint8_t(0x70 + c.dx));
        m.player(c.py, 0x70);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kState, kWeight), c.starts ? 0x0B : 0x0A);
        if (!c.starts) continue;
        EXPECT_EQ(m.field(kCounter, kWeight), 0);
        EXPECT_EQ(m.field(kSpeed, kWeight), 0x50);
        EXPECT_EQ(m.field(kAngle, kWeight), (c.pull & 2 ? 0 : 16) ^ (c.py == 0xB0 ? 16 : 0));
        EXPECT_EQ(m.field(kY, kWeight), 0x70);  // no move on the frame it starts
    }
}

// Pulled: the step count climbs to 0x28 and the speed follows it by rows
// of 8; the move is probed against walls.
TEST(WeightHopper, PullSpeedsUp) {
    constexpr uint8_t speeds[6] = {0x0A, 0x14, 0x28, 0x3C, 0x46, 0x50};
    Boss m;
    m.at(0x80, 0x30, kWeight);
    m.set(kState, 0x0B, kWeight);
    m.set(kCounter, 0, kWeight);
    m.set(kAngle, 0, kWeight);
    m.write(kPull, {2});
    m.player(0x00, 0x30);
    for (int i = 1; i <= 0x30; i++) {
        ASSERT_TRUE(m.weight().ok);
        const int n = i < 0x28 ? i : 0x28;
        ASSERT_EQ(m.field(kCounter, kWeight), n) << i;
        ASSERT_EQ(m.field(kSpeed, kWeight), speeds[n >> 3]) << i;
    }
    EXPECT_EQ(m.field(kState, kWeight), 0x0B);
    EXPECT_EQ(m.field(kY, kWeight), 0x46);  // 57.75 pixels up
    Boss w;
    w.write(kCollisionMap, std::vector<uint8_t>(0xB0, 0xFF));
    w.at(0x80, 0x30, kWeight);
    w.set(kState, 0x0B, kWeight);
    w.set(kAngle, 0, kWeight);
    w.write(kPull, {2});
    for (int i = 0; i < 10; i++) ASSERT_TRUE(w.weight().ok);
    EXPECT_EQ(w.field(kY, kWeight), 0x80);
}

// Steering on every fourth frame only: a snap within two steps either way,
// one step otherwise; pushing steers away from the character.
TEST(WeightHopper, Steering) {
    struct Case { uint8_t pull, angle, tick, after; uint8_t px = 0xA0; };
    for (const Case& c : {Case{2, 8, 0, 8}, Case{2, 6, 0, 8}, Case{2, 10, 0, 8}, Case{2, 5, 4, 6},
                          Case{2, 11, 0, 10}, Case{2, 5, 1, 5}, Case{1, 20, 0, 21}, Case{1, 26, 8, 24},
                          Case{1, 8, 0, 9}, Case{1, 20, 0, 19, 0x00}, Case{2, 20, 0, 21, 0x00}}) {
        SCOPED_TRACE(testing::Message() << int(c.pull) << " " << int(c.angle) << " tick " << int(c.tick));
        Boss m;
        m.at(0x80, 0x40, kWeight);
        m.set(kState, 0x0B, kWeight);
        m.set(kAngle, c.angle, kWeight);
        m.write(kPull, {c.pull});
        m.write(kFrameTick, {c.tick});
        m.player(0x80, c.px);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kAngle, kWeight), c.after);
    }
}

// The item letting go, the health gone or the player record close while
// pulling turn a pull into a glide that keeps the step count; the glide
// slows a row every 8 frames and stops at 0.
TEST(WeightHopper, Glide) {
    struct Case { uint8_t pull, health; bool near; };
    for (const Case& c : {Case{0, 0x7F, false}, Case{2, 0, false}, Case{2, 0x7F, true}}) {
        Boss m;
        m.at(0x80, 0x40, kWeight);
        m.set(kState, 0x0B, kWeight);
        m.set(kCounter, 0x1A, kWeight);
        m.set(kSpeed, 0x3C, kWeight);
        m.write(kPull, {c.pull});
        m.set(kHealth, c.health, kWeight);
        if (c.near) m.controller(0x84, 0x44);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kState, kWeight), 0x0C);
        EXPECT_EQ(m.field(kCounter, kWeight), 0x1A);
        EXPECT_EQ(m.field(kSpeed, kWeight), 0x3C);
    }
    // Any health left keeps the pull going.
    for (uint8_t health : {0x02, 0x20}) {
        Boss m;
        m.at(0x80, 0x40, kWeight);
        m.set(kState, 0x0B, kWeight);
        m.set(kCounter, 0x1A, kWeight);
        m.write(kPull, {1});
        m.set(kHealth, health, kWeight);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kState, kWeight), 0x0B) << int(health);
        EXPECT_EQ(m.field(kCounter, kWeight), 0x1B) << int(health);
    }
    constexpr uint8_t speeds[4] = {0x0A, 0x14, 0x28, 0x3C};
    Boss m;
    m.at(0x80, 0x40, kWeight);
    m.set(kState, 0x0C, kWeight);
    m.set(kCounter, 0x1A, kWeight);
    m.set(kAngle, 8, kWeight);
    m.write(kPull, {0});
    for (int n = 0x19; n > 0; n--) {
        ASSERT_TRUE(m.weight().ok);
        ASSERT_EQ(m.field(kSpeed, kWeight), speeds[n >> 3]) << n;
    }
    EXPECT_EQ(m.field(kX, kWeight), 0x50);  // 16.75 pixels on
    const uint8_t x = m.field(kX, kWeight);
    ASSERT_TRUE(m.weight().ok);
    EXPECT_EQ(m.field(kState, kWeight), 0x0A);
    EXPECT_EQ(m.field(kSpeed, kWeight), 0);
    EXPECT_EQ(m.field(kX, kWeight), x);
}

// A new pull cuts a glide short without the near test; the next frame's
// near test turns it back into a glide with count 0, which stops at once.
// A weight without health glides on.
TEST(WeightHopper, GlideCutShort) {
    for (uint8_t health : {uint8_t(0x7F), uint8_t(0)}) {
        SCOPED_TRACE(int(health));
        Boss m;
        m.at(0x80, 0x40, kWeight);
        m.set(kState, 0x0C, kWeight);
        m.set(kCounter, 0x1A, kWeight);
        m.set(kHealth, health, kWeight);
        m.write(kPull, {2});
        m.controller(0x84, 0x44);
        m.player(0x80, 0xA0);
        ASSERT_TRUE(m.weight().ok);
        if (!health) {
            EXPECT_EQ(m.field(kState, kWeight), 0x0C);
            EXPECT_EQ(m.field(kCounter, kWeight), 0x19);
            continue;
        }
        EXPECT_EQ(m.field(kState, kWeight), 0x0B);
        EXPECT_EQ(m.field(kCounter, kWeight), 0);
        EXPECT_EQ(m.field(kAngle, kWeight), 8);
        EXPECT_EQ(m.field(kSpeed, kWeight), 0x50);
        EXPECT_EQ(m.field(kX, kWeight), 0x40);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kState, kWeight), 0x0C);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kState, kWeight), 0x0A);
    }
}

// A strike needs speed 0x3C or more, a body not flashing, in the collision
// pass, on the ground or at most 10 pixels up, and an overlap (radius sums
// 18: from 18 to the left up to 17 to the right).
TEST(WeightHopper, Strike) {
    struct Case { uint8_t counter, invincible, collision, z; int8_t dx; bool strikes; };
    for (const Case& c : {Case{0x19, 0, 0xFC, 0, 0, true}, Case{0x18, 0, 0xFC, 0, 0, false},
                          Case{0x19, 1, 0xFC, 0, 0, false}, Case{0x19, 4, 0xFC, 0, 0, false}, Case{0x19, 0, 0x7C, 0, 0, false},
                          Case{0x19, 0, 0xFC, 0xF6, 0, true}, Case{0x19, 0, 0xFC, 0xF5, 0, false},
                          Case{0x19, 0, 0xFC, 1, 0, false}, Case{0x19, 0, 0xFC, 0, 17, true},
                          Case{0x19, 0, 0xFC, 0, 18, false}, Case{0x19, 0, 0xFC, 0, -18, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.counter) << " " << int(c.invincible) << " " << int(c.collision)
                                        << " z " << int(c.z) << " dx " << int(c.dx));
        Boss m;
        m.at(0x60, uint8_t(0x50 - c.dx), kWeight);
        m.set(kState, 0x0C, kWeight);
        m.set(kCounter, c.counter, kWeight);
        m.set(kAngle, 0, kWeight);
        m.write(kPull, {0});
        m.set(kInvincible, c.invincible);
        m.set(kCollisionFlags, c.collision);
        m.set(kZ, c.z);
        ASSERT_TRUE(m.weight().ok);
        EXPECT_EQ(m.field(kLocal30), c.strikes ? 3 : 4);
        EXPECT_EQ(m.field(kState), c.strikes ? 0x10 : 9);
        EXPECT_EQ(m.sounds(), c.strikes ? std::vector<uint8_t>{0x63} : std::vector<uint8_t>{});
        if (c.strikes) {
            EXPECT_EQ(m.field(kKnockbackAngle),
                      angle_between(m.field(kY, kWeight), m.field(kX, kWeight), 0x60, 0x50));
        }
    }
}

// Each frame with the conditions met counts a strike, with no lower bound:
// a body at 1 goes to 0xFF and recovers from that recoil instead of
// splitting.
TEST(WeightHopper, StrikesCountedTwice) {
    Boss m;
    m.at(0x62, 0x50, kWeight);
    m.set(kState, 0x0B, kWeight);
    m.set(kCounter, 0x20, kWeight);
    m.set(kAngle, 0, kWeight);
    m.write(kPull, {2});
    m.player(0x00, 0x50);
    m.set(kLocal30, 1);
    ASSERT_TRUE(m.weight().ok);
    ASSERT_TRUE(m.weight().ok);
    EXPECT_EQ(m.field(kLocal30), 0xFF);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x63, 0x63}));
    m.set(kZ, 0xF8);
    m.set(kZFraction, 0x55);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kZFraction), 0);
    EXPECT_EQ(m.field(kState), 0x11);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kCollisionFlags), 0x7C);
    EXPECT_EQ(m.field(kInvincible), 0x2D);
    EXPECT_EQ(m.field(kKnockbackCounter), 0x12);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{5});
    m.set(kAnimCounter, 0x7F);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x11);
    EXPECT_EQ(m.field(kCounter), 0x1D);
    EXPECT_EQ(m.ticks(), 1);
    m.set(kCounter, 1);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 0x69);
    EXPECT_EQ(m.field(kCollisionFlags), 0xFC);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
}

// A recoil with strikes left, any number of them, ends on its feet.
TEST(WeightHopper, RecoilEndsWithStrikesLeft) {
    for (uint8_t left : {1, 2, 3, 4}) {
        SCOPED_TRACE(int(left));
        Boss m;
        m.set(kState, 0x11);
        m.set(kCounter, 1);
        m.set(kLocal30, left);
        m.set(kCollisionFlags, 0x7C);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0x69);
        EXPECT_EQ(m.field(kCollisionFlags), 0xFC);
        EXPECT_TRUE(m.records(0x80, 0x55).empty());
    }
}

// The weight turns into scripted id 5 only at rest; moving, it goes on as
// usual; with no scripted record free it just goes.
TEST(WeightHopper, WeightDefeat) {
    struct Case { uint8_t state; bool scripted_free; };
    for (const Case& c : {Case{0x0A, true}, Case{0x0A, false}, Case{0x0C, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << c.scripted_free);
        Boss m;
        m.set(kHealth, 0, kWeight);
        m.set(kState, c.state, kWeight);
        m.set(kCounter, 5, kWeight);
        m.write(kPull, {0});
        if (!c.scripted_free) m.fill(0x40);
        ASSERT_TRUE(m.weight(kDefeated).ok);
        if (c.state != 0x0A) {
            EXPECT_EQ(m.field(kCounter, kWeight), 4);
            EXPECT_EQ(m.field(kEnabled, kWeight), 1);
            continue;
        }
        EXPECT_EQ(m.bytes(hittable(kWeight), 0x40), std::vector<uint8_t>(0x40, 0));
        if (!c.scripted_free) continue;
        ASSERT_EQ(m.records(0x40, 5), std::vector<uint8_t>{0xD2});
        EXPECT_EQ(m.bytes(0xD242, 1), std::vector<uint8_t>{0});
        EXPECT_EQ(m.read(0xD240 + kY), 0x28);
        EXPECT_EQ(m.read(0xD240 + kX), 0xD8);
        EXPECT_EQ(m.read(0xD240 + kZ), 0xFF);
    }
}

// The body's first defeated frame ends the weight (health 0, out of the
// collision pass) and starts animation 9; every frame runs the defeat
// sequence, whose first step clears the collision flags, so the weight is
// ended once.
TEST(WeightHopper, BodyDefeat) {
    Boss m;
    m.set(kHealth, 0);
    ASSERT_TRUE(m.body(kDefeated).ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{9});
    EXPECT_EQ(m.field(kHealth, kWeight), 0);
    EXPECT_EQ(m.field(kCollisionFlags, kWeight), 0x7C);
    EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.field(kCounter), 0x77);
    EXPECT_EQ(m.read(kInteractionDisable), 1);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x67});
    m.set(kHealth, 5, kWeight);
    ASSERT_TRUE(m.body(kDefeated).ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{});
    EXPECT_EQ(m.field(kHealth, kWeight), 5);
    EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
    EXPECT_EQ(m.field(kCounter), 0x76);
    // Any collision bit left marks the first frame.
    Boss other;
    other.set(kHealth, 0);
    other.set(kCollisionFlags, 0x40);
    ASSERT_TRUE(other.body(kDefeated).ok);
    EXPECT_EQ(other.animations(), std::vector<uint8_t>{9});
    EXPECT_EQ(other.field(kHealth, kWeight), 0);
}

// The body waits out the scene hold and a free secondary record for its
// shadow, then starts the music and stands one frame.
TEST(WeightHopper, BodyStart) {
    Boss m;
    m.set(kState, 8);
    m.set(kCounter, 0);
    m.set(kLocal31, 0);
    for (uint8_t hold : {0x01, 0x0A, 0x80}) {
        m.write(kHoldCounter, {hold});
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 8) << int(hold);
    }
    m.write(kHoldCounter, {0});
    m.fill(0xC0);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 8);
    m.write(0xD5C0, {0});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kLocal31), 6);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2E});
    EXPECT_EQ(m.bytes(0xD5C1, 3), (std::vector<uint8_t>{7, 2, 8}));
    EXPECT_EQ(m.word(0xD5C0 + kRelated), hittable(kBody));
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x0A);
}

// Standing ticks the animation; then six hops at the speed of the pieces
// left, the first on the next frame.
TEST(WeightHopper, StandAndHopSpeed) {
    constexpr uint8_t speeds[6] = {0x46, 0x3C, 0x32, 0x28, 0x1E, 0x1E};
    for (uint8_t left = 1; left <= 6; left++) {
        SCOPED_TRACE(int(left));
        Boss m;
        m.set(kCounter, 3);
        m.set(kLocal31, left);
        ASSERT_TRUE(m.body().ok);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.ticks(), 2);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.ticks(), 2);
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.field(kCounter2), 6);
        EXPECT_EQ(m.field(kSpeed), speeds[left - 1]);
    }
}

// A hop heads for the character rounded to one of eight directions, then
// turned an eighth either way or sent back, by a random number AND 3.
TEST(WeightHopper, HopStart) {
    constexpr uint8_t turns[4] = {0xFC, 0x00, 0x04, 0x10};
    struct Case { uint8_t py, px; int r; };
    std::vector<Case> cases;
    for (int i = 0; i < 32; i++) {  // a ring of targets, every angle once
        const double a = i * 3.14159265 / 16;
        cases.push_back(Case{uint8_t(0x60 - 0x38 * std::cos(a)), uint8_t(0x50 + 0x38 * std::sin(a)), i & 3});
    }
    cases.push_back(Case{0x20, 0x78, 1});  // angle 2, on a rounding edge
    cases.push_back(Case{0xA0, 0x28, 2});  // angle 18
    {
        Boss m;
        m.set(kState, 0x0A);
        m.set(kCounter, 2);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_TRUE(m.sounds().empty());
    }
    std::set<uint8_t> seen;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.py) << "," << int(c.px) << " r " << c.r);
        Boss m;
        m.set(kState, 0x0A);
        m.set(kCounter, 1);
        m.player(c.py, c.px);
        m.rng(Rng::find([&](Rng& r) { return (r.next() & 3) == c.r; }));
        const uint8_t toward = angle_between(0x60, 0x50, c.py, c.px);
        seen.insert(toward);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kAngle), uint8_t((((toward + 2) & 0x1C) + turns[c.r]) & 0x1F));
        EXPECT_EQ(m.field(kState), 0x0B);
        EXPECT_EQ(m.speed_z(), 0xFE80);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x98});
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
    }
    // Angles on and either side of a rounding edge came up.
    int edges = 0;
    for (uint8_t a : seen) edges |= 1 << (a & 3);
    EXPECT_EQ(edges, 0xF);
}

// A hop moves while in the air; its landing counts it off: the next hop 16
// frames on, or after the sixth the crouch; the crouch's animation 0 at 4,
// then the leap.
TEST(WeightHopper, HopsAndCrouch) {
    for (uint8_t left : {uint8_t(2), uint8_t(1)}) {
        SCOPED_TRACE(int(left));
        Boss m;
        m.set(kState, 0x0B);
        m.set(kCounter2, left);
        m.set(kAngle, 8);
        m.set(kSpeed, 0x28);
        m.speed_z(0xFE80);
        int frames = 0;
        while (m.field(kState) == 0x0B && frames < 100) {
            ASSERT_TRUE(m.body().ok);
            frames++;
        }
        EXPECT_EQ(frames, 65);
        EXPECT_EQ(m.field(kX), 0x50 + frames - 1);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x85});
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kCounter2), left - 1);
        EXPECT_EQ(m.field(kState), left == 2 ? 0x0A : 0x0C);
        EXPECT_EQ(m.field(kCounter), left == 2 ? 0x10 : 0x0C);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(left == 2 ? 1 : 2)});
    }
    Boss m;
    m.set(kState, 0x0C);
    m.set(kCounter, 5);
    m.player(0x60, 0x90);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(m.body().ok);
        EXPECT_TRUE(m.animations().empty());
    }
    EXPECT_EQ(m.field(kState), 0x0C);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.field(kSpeed), 0x32);
    EXPECT_EQ(m.speed_z(), 0xFC00);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x81);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x98});
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
}

// The leap ends once the body is drawn 0x50 or more above the view's top:
// hidden and out of the collision pass, with the drop's speed and the aim's
// count for the pieces left.
TEST(WeightHopper, LeapOutOfTheView) {
    constexpr uint8_t drops[6][2] = {{2, 0x0A}, {2, 0x12}, {2, 0x14}, {1, 0x1C}, {1, 0x1E}, {1, 0x26}};
    for (uint8_t left = 1; left <= 6; left++) {
        SCOPED_TRACE(int(left));
        Boss m;
        m.set(kState, 0x0D);
        m.set(kLocal31, left);
        m.set(kDrawFlags, 0x81);
        m.write(kCameraY, {0x20});
        const bool wraps = left & 1;  // y + z past 0xFF
        m.at(wraps ? 0xF0 : 0x30, 0x50);
        m.set(kZ, wraps ? 0xE0 : 0xA0);
        m.speed_z(0x0000);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 0x0E);
        EXPECT_EQ(m.field(kCollisionFlags), 0x7C);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kZ), 0);
        EXPECT_EQ(m.field(kDrawFlags), 0x01);
        EXPECT_EQ(m.speed_z(), drops[left - 1][0] << 8);
        EXPECT_EQ(m.field(kCounter2), drops[left - 1][1]);
        EXPECT_EQ(m.field(kX), 0x50);
    }
    // One pixel lower it stays in the leap and moves.
    Boss m;
    m.set(kState, 0x0D);
    m.write(kCameraY, {0x20});
    m.at(0x30, 0x50);
    m.set(kZ, 0x9F);
    m.set(kAngle, 8);
    m.write(kFrameTick, {1});
    m.set(kSpeed, 0x28);
    m.speed_z(0x0000);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.field(kX), 0x51);
}

// A leap that tops out inside the view falls back and slides after the
// character on the ground, turning a step every fourth frame.
TEST(WeightHopper, LeapToppingOutInsideTheView) {
    Boss m;
    m.set(kState, 0x0D);
    m.set(kZ, 0xF0);
    m.set(kAngle, 0);
    m.set(kSpeed, 0x32);
    m.speed_z(0xFFF0);
    m.player(0x60, 0xA0);
    m.write(kFrameTick, {1});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.speed_z(), 0x0200);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    EXPECT_EQ(m.field(kAngle), 0);
    for (int i = 0; i < 40; i++) {
        m.write(kFrameTick, {uint8_t(i)});
        ASSERT_TRUE(m.body().ok);
        ASSERT_TRUE(m.animations().empty()) << i;
    }
    EXPECT_EQ(m.field(kState), 0x0D);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_GT(m.field(kX), 0x52);
    // Only a speed_z of 0 counts as topping out, not two equal bytes.
    Boss up;
    up.set(kState, 0x0D);
    up.set(kZ, 0xF0);
    up.set(kSpeed, 0x32);
    up.speed_z(0xFEEE);
    ASSERT_TRUE(up.body().ok);
    EXPECT_EQ(up.speed_z(), 0xFEFE);
    EXPECT_EQ(up.field(kSpeed), 0x32);
    EXPECT_TRUE(up.animations().empty());
}

// Above the view the body waits, takes its aim at the centre of the player
// record's 16-pixel cell when the count meets counter2, then keeps 16
// pixels above the view's top; where that is more than 128 pixels up the
// height falls back to 0x80 and the aim is taken again on every frame.
// (The aim is not taken once only.) At 0 the drop begins.
TEST(WeightHopper, AimFromAboveTheView) {
    struct Case { uint8_t cy, cx, moved_y, moved_x; bool follows; };
    for (const Case& c : {Case{0x44, 0x33, 0x54, 0x65, false}, Case{0xB4, 0x33, 0xA4, 0x65, true}}) {
        SCOPED_TRACE(int(c.cy));
        Boss m;
        m.set(kState, 0x0E);
        m.set(kCounter, 0x3C);
        m.set(kCounter2, 0x3A);
        m.set(kCollisionFlags, 0x7C);
        m.set(kDrawFlags, 0x01);
        m.set(kZ, 0);
        m.controller(c.cy, c.cx);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kZ), 0);
        ASSERT_TRUE(m.body().ok);
        const uint8_t y = uint8_t((c.cy & 0xF0) + 8), x = uint8_t((c.cx & 0xF0) + 8);
        EXPECT_EQ(m.field(kY), y);
        EXPECT_EQ(m.field(kX), x);
        EXPECT_EQ(m.field(kZ), 0);
        m.controller(c.moved_y, c.moved_x);
        ASSERT_TRUE(m.body().ok);
        const uint8_t my = uint8_t((c.moved_y & 0xF0) + 8), mx = uint8_t((c.moved_x & 0xF0) + 8);
        EXPECT_EQ(m.field(kY), c.follows ? my : y);
        EXPECT_EQ(m.field(kX), c.follows ? mx : x);
        if (c.follows)
            EXPECT_EQ(m.field(kZ), 0x80);
        else
            EXPECT_EQ(uint8_t(m.field(kY) + m.field(kZ)), 0xF0);
        m.set(kCounter, 1);
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 0x0F);
        EXPECT_EQ(m.field(kCollisionFlags), 0xFC);
        EXPECT_EQ(m.field(kDamage), 0xF8);
        EXPECT_EQ(m.field(kDrawFlags), 0x81);
    }
}

// The drop lands straight down and the body stands again, with its usual
// damage.
TEST(WeightHopper, DropLands) {
    Boss m;
    m.set(kState, 0x0F);
    m.set(kZ, 0xF8);
    m.set(kDamage, 0xF8);
    m.set(kAngle, 8);
    m.set(kSpeed, 0x28);
    m.speed_z(0x0200);
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x0F);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.speed_z(), 0x0260);  // gravity 0x20 on three frames in the air
    EXPECT_EQ(m.field(kCounter), 0x77);
    EXPECT_EQ(m.field(kDamage), 0xFC);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x85});
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
}

// With no strike left the recoil splits the body into the pieces it has
// left once that many records are free: the piece made with count n goes
// to offset 0x32 + n, the pages past the count keep older ones.
TEST(WeightHopper, Split) {
    Boss m;
    m.set(kState, 0x11);
    m.set(kCounter, 1);
    m.set(kLocal30, 0);
    m.set(kLocal31, 3);
    m.set(kCollisionFlags, 0x7C);
    m.set(kDrawFlags, 0x82);
    m.set(kZ, 0xFD);
    m.write(hittable(kBody) + kL36, {0xDA, 0xDB, 0xDC});
    m.fill(0x80);
    for (uint8_t p : {0xD9, 0xDE}) m.write(hittable(p), {0});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x11);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_TRUE(m.records(0x80, 0x55).empty());
    m.write(hittable(0xD7), {0});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.records(0x80, 0x55), (std::vector<uint8_t>{0xD7, 0xD9, 0xDE}));
    EXPECT_EQ(m.bytes(hittable(kBody) + kL33, 6), (std::vector<uint8_t>{0xDE, 0xD9, 0xD7, 0xDA, 0xDB, 0xDC}));
    for (uint8_t p : {0xD7, 0xD9, 0xDE}) {
        EXPECT_EQ(m.field(kSubId, p), 1);
        EXPECT_EQ(m.field(kY, p), 0x60);
        EXPECT_EQ(m.field(kX, p), 0x50);
        EXPECT_EQ(m.field(kZ, p), 0xFD);
        EXPECT_EQ(m.word(uint16_t(hittable(p) + kRelated)), hittable(kBody));
        EXPECT_EQ(m.field(kLocal31, p), kWeight);
    }
    EXPECT_EQ(m.field(kState), 0x12);
    EXPECT_EQ(m.field(kCounter), 0xA0);
    EXPECT_EQ(m.field(kL32), 3);
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
    EXPECT_EQ(m.field(kCollisionFlags), 0x7C);
}

// Split: a step every fourth frame; at 0 the first page that still holds a
// piece (enabled, id 0x55) leads, and every piece on the split's six pages
// is sent to it; the body shows at the leader. A deleted record counts as
// gone whatever its other bytes hold; so does another object that has
// since taken a page of an earlier, larger split: it is neither led nor
// linked. The count of pieces out beside the pages is not taken for one (it
// would write to the cartridge's RAM switch).
TEST(WeightHopper, Rejoin) {
    const uint8_t pages[7] = {0xD5, 0xD7, 0xD8, 0xD9, 0xDA, 0xDB, 0xDC};
    struct Case { int gone; bool first_taken; };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << "gone " << c.gone << " first taken " << c.first_taken);
        const uint8_t leader = pages[c.gone];
        Boss m;
        m.gbx::Machine::set([](GBContext* c) { c->ram_enabled = 1; });
        m.set(kState, 0x12);
        m.set(kCounter, 2);
        m.set(kDrawFlags, 0x02);
        m.set(kL32, 2);
        m.write(hittable(kBody) + kL33, std::vector<uint8_t>(pages, pages + 7));
        for (uint8_t p : {0xD5, 0xD8, 0xDB, 0xDC}) m.write(hittable(p), {1, 0x55, 1});
        m.write(hittable(0xD7), {0x20, 0x55, 1});  // any enabled byte but 0
        for (int i = 0; i < c.gone; i++) m.write(hittable(pages[i]), {0});
        if (c.first_taken) m.write(hittable(0xD5), {0x28, 0x30, 0});
        m.write(hittable(0xDA), {0x28, 0x30, 0});
        const auto freed = m.bytes(hittable(0xD9), 0x40), taken = m.bytes(hittable(0xDA), 0x40);
        m.at(0x44, 0x66, leader);
        m.set(kZ, 0xFA, leader);
        for (uint8_t tick : {1, 2, 3}) {
            m.write(kFrameTick, {tick});
            ASSERT_TRUE(m.body().ok);
        }
        EXPECT_EQ(m.field(kCounter), 2);
        m.write(kFrameTick, {4});
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.field(kState), 0x12);
        m.write(kFrameTick, {8});
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kState), 0x13);
        EXPECT_EQ(m.field(kCounter), 0x19);
        std::vector<uint8_t> linked;
        for (uint8_t p : pages) {
            const uint16_t link = m.word(uint16_t(hittable(p) + kRelated2));
            if (link) {
                EXPECT_EQ(link, uint16_t(leader << 8 | 0x80)) << int(p);
                linked.push_back(p);
            }
        }
        const std::vector<uint8_t> all = {0xD5, 0xD7, 0xD8, 0xDB};
        EXPECT_EQ(linked, std::vector<uint8_t>(all.begin() + c.gone, all.end()));
        EXPECT_EQ(m.bytes(hittable(0xD9), 0x40), freed);
        EXPECT_EQ(m.bytes(hittable(0xDA), 0x40), taken);
        EXPECT_EQ(m.field(kState, leader), 0x0C);
        EXPECT_EQ(m.field(kState, 0xDB), 0);
        EXPECT_EQ(m.field(kState, 0xD5), c.gone ? 0 : 0x0C);
        EXPECT_EQ(m.field(kY), 0x44);
        EXPECT_EQ(m.field(kX), 0x66);
        EXPECT_EQ(m.field(kZ), 0xFA);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{6});
        EXPECT_NE(m.translated()->ram_enabled, 0);
        EXPECT_NE(m.interpreted()->ram_enabled, 0);
    }
}

// Re-forming: animation 7 when the count runs out; once no piece is out,
// whether or not the count has run out, sound 0xC0, four strikes again and
// back on its feet.
TEST(WeightHopper, ReForm) {
    Boss m;
    m.set(kState, 0x13);
    m.set(kCounter, 2);
    m.set(kL32, 1);
    m.set(kLocal30, 0);
    m.set(kCollisionFlags, 0x7C);
    ASSERT_TRUE(m.body().ok);
    EXPECT_TRUE(m.animations().empty());
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{7});
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.field(kState), 0x13);
    EXPECT_EQ(m.field(kCounter), 0);
    m.set(kL32, 0);
    ASSERT_TRUE(m.body().ok);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xC0});
    EXPECT_EQ(m.field(kLocal30), 4);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 0x69);
    EXPECT_EQ(m.field(kCollisionFlags), 0xFC);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
    Boss early;
    early.set(kState, 0x13);
    early.set(kCounter, 5);
    early.set(kL32, 0);
    ASSERT_TRUE(early.body().ok);
    EXPECT_EQ(early.field(kState), 9);
    EXPECT_EQ(early.sounds(), std::vector<uint8_t>{0xC0});
}

// A strike in the air: a hop (and the slide after a low leap) turns back
// off a wall ahead.
TEST(WeightHopper, HopBouncesOffWalls) {
    for (uint8_t state : {uint8_t(0x0B), uint8_t(0x0D)}) {
        SCOPED_TRACE(int(state));
        Boss m;
        m.write(kCollisionMap, std::vector<uint8_t>(0xB0, 0xFF));
        m.set(kState, state);
        m.set(kZ, 0xF0);
        m.set(kAngle, 8);
        m.set(kSpeed, 0x28);
        m.speed_z(0xFF00);
        m.write(kFrameTick, {1});
        ASSERT_TRUE(m.body().ok);
        EXPECT_EQ(m.field(kAngle), 24);
        EXPECT_EQ(m.field(kX), 0x4F);
    }
}

} // namespace
