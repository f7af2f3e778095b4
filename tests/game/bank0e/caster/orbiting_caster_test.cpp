// Id 0x7F, the orbiting caster: the hit reactions, the starter and its four
// images, the spiral into the middle and the pause with its shadow; then
// the fight cycle: the chase and the circling (distance, walls, volleys,
// the hit flag), the choice of dash or ring, the dash across the top with
// its trail, and the ring of sixteen shots.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <cstdlib>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x7B41, kCollisionMap = 0xCE00, kGfxRequestId = 0xCC1C;
constexpr Field kAnimParam = Field(0x21), kFreezeCounter = Field(0x2E), kL32 = Field(0x32), kL34 = Field(0x34),
                kL36 = Field(0x36);

struct Caster : RecordMachine {
    explicit Caster(uint8_t sub_id, uint8_t page = kPage)
        : RecordMachine(gbx_test_image(), 0x7F, sub_id, page), page_(page) {
        allow_fallback(0x0E, 0x7C7A, 0x7C7C); // the circling steps' dispatch is interpreted
        watch("func_0e_450f");
        player(0x80, 0x80);
        controller(0x80, 0x80);
    }
    // One run of the behaviour, frame_tick counting up from 1.
    gbx::Result step(uint8_t status = kRun) {
        write(kFrameTick, {++tick_});
        return frame(kHandler, status, page_);
    }
    void fighting(uint8_t state, uint8_t sub_state, uint8_t counter) {
        set(kState, state);
        set(kSubState, sub_state);
        set(kCounter, counter);
        set(kCollisionFlags, 0xFF);
        set(kDrawFlags, 0x83);
        set(kHealth, 0x30);
        set(kZ, 0xFE);
        set(kSpeed, 0x46);
    }
    // Pages whose secondary record has id `id`.
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(secondary(uint8_t(p))) && sec(Field(kId), uint8_t(p)) == id) out.push_back(uint8_t(p));
        return out;
    }
    // Page 0xC0 holds nothing but the sounds queued: no stray write there.
    bool quiet_page_c0() const {
        for (int i = 0; i < 0x100; i++) {
            const bool queued = i >= 0xA0 && i < read(kSoundIndex);
            if (!queued && read(uint16_t(0xC000 + i))) return false;
        }
        return true;
    }
    uint8_t page_;
    uint8_t tick_ = 0;
};

// The 8.8 step of a speed along an angle, as the speed table has it.
std::pair<int16_t, int16_t> velocity(Caster& m, uint8_t speed, uint8_t angle) {
    m.map_game_bank(3);
    const uint16_t at = uint16_t(0x404B + 16 * speed + 2 * angle);
    const std::pair<int16_t, int16_t> s{int16_t(m.word(at)), int16_t(m.word(uint16_t(at + 16)))};
    m.map_game_bank(0x0E);
    return s;
}

// The angle the home bank gives from (y, x) to (ty, tx).
uint8_t angle_between(uint8_t y, uint8_t x, uint8_t ty, uint8_t tx) {
    Caster m(1);
    m.at(y, x);
    m.sp(kStack);
    m.regs(0, ty, tx, kPage, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1E62).ok);
    return m.translated()->a;
}

// The status and hit rules, with the state's work (a pause counting down)
// as the witness of whether the state ran.
TEST(OrbitingCaster, StatusesAndHits) {
    struct Case { uint8_t status, result, freeze; bool runs; uint8_t local_30, freeze_after, knockback; };
    for (const Case& c : {Case{kRun, 0x00, 0, true, 0, 0, 0}, Case{kHit, 0x82, 0, true, 0, 0, 0},
                          Case{kHit, 0x84, 7, false, 1, 0, 0}, Case{kHit, 0x09, 7, false, 1, 0, 0},
                          Case{kHit, 0x83, 0, true, 0, 0, 0}, Case{kHit, 0x8A, 0, true, 0, 0, 0},
                          Case{kHit, 0x8A, 1, false, 0, 1, 0}, Case{kHit, 0xFF, 1, false, 0, 1, 0},
                          Case{kHit, 0x9D, 0, false, 0, 0x2D, 0x0D}}) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << int(c.result) << " " << int(c.freeze));
        Caster m(1);
        m.fighting(9, 0, 5);
        m.at(0x60, 0x50);
        m.player(0xA0, 0x50);  // straight below: away is up
        m.set(kKnockbackAngle, 0x55);
        m.set(kCollisionResult, c.result);
        m.set(kFreezeCounter, c.freeze);
        ASSERT_TRUE(m.step(c.status).ok);
        EXPECT_EQ(m.field(kCounter), c.runs ? 4 : 5);
        EXPECT_EQ(m.field(kLocal30), c.local_30);
        EXPECT_EQ(m.field(kFreezeCounter), c.freeze_after);
        EXPECT_EQ(m.field(kKnockbackCounter), c.knockback);
        EXPECT_EQ(m.field(kKnockbackAngle), c.knockback ? 0x00 : 0x55);
        EXPECT_EQ(m.sounds(), c.knockback ? std::vector<uint8_t>{0x4E} : std::vector<uint8_t>{});
    }
    // Defeated: the shared defeat sequence, nothing of the state.
    Caster m(1);
    m.fighting(9, 0, 5);
    ASSERT_TRUE(m.step(kDefeated).ok);
    EXPECT_EQ(m.calls_of("func_0e_450f").size(), 1u);
    EXPECT_EQ(m.field(kCollisionFlags), 0);
    EXPECT_EQ(m.field(kCounter), 0x77);
}

// Frozen or knocked back: nothing without a knock-back count; with one, a
// second decrement (0x80 becomes 0x7F, a plain 2-pixel push), the push along
// knockback_angle, and with anim_param bit 0 the next animation entry at once.
TEST(OrbitingCaster, FrozenAndKnockedBack) {
    struct Case { uint8_t status, knockback, anim_param; uint8_t knockback_after; int moved; bool next_entry; };
    for (const Case& c : {Case{kFrozen, 0, 1, 0, 0, false}, Case{kKnockedBack, 3, 0, 2, 2, false},
                          Case{kFrozen, 0x80, 0, 0x7F, 2, false}, Case{kKnockedBack, 3, 3, 2, 2, true},
                          Case{kFrozen, 1, 2, 0, 2, false}, Case{kKnockedBack, 2, 0, 1, 2, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.status) << " " << int(c.knockback) << " " << int(c.anim_param));
        Caster m(1);
        m.fighting(9, 0, 5);
        m.at(0x60, 0x50);
        m.set(kKnockbackCounter, c.knockback);
        m.set(kKnockbackAngle, 8);
        m.set(kAnimParam, c.anim_param);
        m.set(kAnimCounter, 5);
        m.write(hittable(kPage) + 0x22, {0x20, 0x7F});  // anim_pointer: the id's one entry
        ASSERT_TRUE(m.step(c.status).ok);
        EXPECT_EQ(m.field(kCounter), 5);
        EXPECT_EQ(m.field(kKnockbackCounter), c.knockback_after);
        EXPECT_EQ(m.field(kX), 0x50 + c.moved);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kAnimCounter), c.next_entry ? 0x7F : 5);
        if (c.next_entry) {
            EXPECT_EQ(m.field(kAnimParam), 0);
        }
    }
}

// The first frame: an image flies at 0x3C in the spiral state; the starter
// opens the fight with graphics 0x7F and palette header 0x88.
TEST(OrbitingCaster, FirstFrame) {
    for (uint8_t sub_id : {uint8_t(0), uint8_t(1), uint8_t(3)}) {
        SCOPED_TRACE(int(sub_id));
        Caster m(sub_id);
        m.watch("func_04e7");
        m.put_rom(0x01, uint16_t(0x6290 + 2 * 0x88), {0x00, 0x7F});
        m.put_rom(0x01, 0x7F00, {0x00, 0x00, 0x40});
        ASSERT_TRUE(m.step().ok);
        if (sub_id) {
            EXPECT_EQ(m.field(kState), 8);
            EXPECT_EQ(m.field(kSpeed), 0x3C);
            EXPECT_TRUE(m.sounds().empty());
            EXPECT_TRUE(m.calls_of("func_04e7").empty());
            continue;
        }
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSpeed), 0);
        EXPECT_EQ(m.read(kGfxRequestId), 0x7F);
        ASSERT_EQ(m.calls_of("func_04e7").size(), 1u);
        EXPECT_EQ(m.calls_of("func_04e7")[0].a, 0x88);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
    }
}

// The starter waits for the hold and for four free records (counted only
// on the record pages: three free ones, the last on page 0xDF, are too few
// also with a 0 in the echo of work RAM at 0xE080); then images 4, 3, 2, 1
// on the first free pages, each at its edge, and image 1 takes the
// starter's enabled byte before the starter goes.
TEST(OrbitingCaster, StarterMakesTheImages) {
    struct Wait { uint8_t hold; std::vector<uint8_t> free; };
    for (const Wait& w : {Wait{1, {0xD0, 0xD1, 0xD3, 0xD4}}, Wait{0, {0xD0, 0xD1, 0xDF}}}) {
        SCOPED_TRACE(int(w.hold));
        Caster m(0);
        m.set(kState, 1);
        m.set(kEnabled, 0x51);
        m.fill(0x80);
        for (uint8_t p : w.free) m.write(hittable(p), {0});
        m.write(kHoldCounter, {w.hold});
        for (int i = 0; i < 2; i++) ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kEnabled), 0x51);
        EXPECT_EQ(m.field(kId), 0x7F);
        for (uint8_t p : w.free) EXPECT_EQ(m.read(hittable(p)), 0) << int(p);
        EXPECT_EQ(m.bytes(0xC080, 0x0E), std::vector<uint8_t>(0x0E, 0));
    }
    Caster m(0);
    m.set(kState, 1);
    m.set(kEnabled, 0x51);
    m.at(0x30, 0x40);
    m.fill(0x80);
    const uint8_t pages[4] = {0xD0, 0xD1, 0xD3, 0xD4};  // images 4, 3, 2, 1
    for (uint8_t p : pages) m.write(hittable(p), {0});
    m.write(kEnemyCount, {2});
    ASSERT_TRUE(m.step().ok);
    const uint8_t rows[4][3] = {{0x08, 0x78, 0x00}, {0x58, 0xD8, 0x08}, {0xA8, 0x78, 0x10}, {0x58, 0x18, 0x18}};
    for (int i = 0; i < 4; i++) {
        const uint8_t p = pages[i], sub_id = uint8_t(4 - i);
        SCOPED_TRACE(sub_id);
        EXPECT_EQ(m.field(kEnabled, p), sub_id == 1 ? 0x51 : 1);
        EXPECT_EQ(m.field(kId, p), 0x7F);
        EXPECT_EQ(m.field(kSubId, p), sub_id);
        EXPECT_EQ(m.field(kState, p), 0);
        EXPECT_EQ(m.field(kY, p), rows[sub_id - 1][0]);
        EXPECT_EQ(m.field(kX, p), rows[sub_id - 1][1]);
        EXPECT_EQ(m.field(kAngle, p), rows[sub_id - 1][2]);
        EXPECT_EQ(m.field(kZ, p), 0);
    }
    EXPECT_EQ(m.bytes(hittable(kPage), 0x40), std::vector<uint8_t>(0x40, 0));
    EXPECT_EQ(m.read(kEnemyCount), 2);
}

// The spiral: every frame a flicker; every even one the counter falls and
// the image is put counter pixels from the middle along its angle, which
// then turns one step. At the 112th step images 2-4 go, image 1 stays shown
// with its sound and music, 30 frames from the fight.
TEST(OrbitingCaster, Spiral) {
    const uint8_t rows[4][3] = {{0x08, 0x78, 0x00}, {0x58, 0xD8, 0x08}, {0xA8, 0x78, 0x10}, {0x58, 0x18, 0x18}};
    for (uint8_t sub_id : {uint8_t(1), uint8_t(2), uint8_t(4)}) {
        SCOPED_TRACE(int(sub_id));
        Caster m(sub_id);
        m.set(kState, 8);
        m.set(kSpeed, 0x3C);
        m.at(rows[sub_id - 1][0], rows[sub_id - 1][1]);
        m.set(kAngle, rows[sub_id - 1][2]);
        m.tick_ = 0xFF;  // the first frame is even
        uint8_t angle = rows[sub_id - 1][2], flags = 0;
        for (int f = 0; f < 224; f++) {
            SCOPED_TRACE(f);
            ASSERT_TRUE(m.step().ok);
            if (f == 0) {
                EXPECT_EQ(m.field(kZ), 0xFE);
                EXPECT_EQ(m.field(kSubState), 1);
                EXPECT_EQ(m.sounds(), sub_id == 1 ? std::vector<uint8_t>{0x8D} : std::vector<uint8_t>{});
            }
            if (f == 222) break;
            flags ^= 0x80;
            ASSERT_EQ(m.field(kDrawFlags), flags);
            const int counter = 0x70 - (f / 2 + 1);
            ASSERT_EQ(m.field(kCounter), counter);
            if (f % 2) continue;
            const auto [sy, sx] = velocity(m, 0x28, angle);
            ASSERT_EQ(m.field(kY), uint8_t(0x58 + (uint16_t(sy * counter) >> 8)));
            ASSERT_EQ(m.field(kX), uint8_t(0x78 + (uint16_t(sx * counter) >> 8)));
            angle = uint8_t((angle + 1) & 0x1F);
            ASSERT_EQ(m.field(kAngle), angle);
        }
        if (sub_id != 1) {
            EXPECT_EQ(m.field(kEnabled), 0);
            continue;
        }
        EXPECT_EQ(m.field(kState), 9);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.field(kAngle), angle);
        EXPECT_EQ(m.read(kMusicPlaying), 0x2E);
        EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x8D, 0x73, 0x2E}));
        EXPECT_EQ(m.field(kCollisionFlags), 0);
    }
}

// States 2-7 do nothing at all.
TEST(OrbitingCaster, IdleStates) {
    for (uint8_t state = 2; state < 8; state++) {
        SCOPED_TRACE(int(state));
        Caster m(1);
        m.fighting(state, 0, 5);
        const std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(hittable(kPage), 0x40), before);
        EXPECT_TRUE(m.sounds().empty());
    }
}

// The pause: after 30 frames the shadow (size 2, offset 0x0B, linked) and
// the fight with collisions on; without a free secondary record it stays,
// out of the collision pass, and tries again on every frame.
TEST(OrbitingCaster, PauseAndShadow) {
    Caster m(1);
    m.set(kState, 9);
    m.set(kCounter, 0x1E);
    m.set(kSubState, 1);
    m.set(kCollisionFlags, 0x7F);
    m.fill(0xC0);
    for (int i = 0; i < 0x1E; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCounter), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0x7F);
    m.write(secondary(0xD6), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kCollisionFlags), 0xFF);
    EXPECT_EQ(m.bytes(secondary(0xD6), 4), (std::vector<uint8_t>{1, 7, 2, 0x0B}));
    EXPECT_EQ(m.word(secondary(0xD6) + kRelated), hittable(kPage));
}

// A circling phase begins: its counters and speed, the hit flag cleared,
// and a volley at once (animation 1) when a ring shot was lost, whether or
// not a record is free for it.
TEST(OrbitingCaster, CirclingPhaseStart) {
    struct Case { uint8_t lost; bool full; };
    for (const Case& c : {Case{0, false}, Case{2, false}, Case{1, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.lost) << " " << c.full);
        Caster m(1);
        m.fighting(10, 0, 0);
        m.set(kSpeed, 0x5A);
        m.set(kLocal30, 1);
        m.set(kL34, 0xF8);
        m.set(kL36, c.lost);
        if (c.full) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(hittable(kPage) + kSubState, 3), (std::vector<uint8_t>{1, 0xB4, 0x5A}));
        EXPECT_EQ(m.field(kSpeed), 0x46);
        EXPECT_EQ(m.field(kL34), 0x08);
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.field(kL36), 0);
        const bool volley = c.lost && !c.full;
        EXPECT_EQ(m.secondaries(0x46), volley ? std::vector<uint8_t>{0xD0} : std::vector<uint8_t>{});
        EXPECT_EQ(m.animations(), c.lost ? std::vector<uint8_t>{1} : std::vector<uint8_t>{});
        EXPECT_EQ(m.ticks(), c.lost ? 0 : 1);
        if (volley) {
            EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(0xD0));
        }
    }
}

// The chase flies at the character through walls until the sum of the
// distances to its record is below 0x40.
TEST(OrbitingCaster, Chase) {
    struct Case { uint8_t cx; bool near; };
    for (const Case& c : {Case{0x90, false}, Case{0x80, false}, Case{0x7F, true}}) {
        SCOPED_TRACE(int(c.cx));
        Caster m(1);
        m.fighting(10, 1, 0x50);
        m.at(0x60, 0x40);
        m.controller(0x60, c.cx);
        m.player(0x60, 0x90);
        for (int i = 0; i < 0xB0; i++) m.write(uint16_t(kCollisionMap + i), {0xFF});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.near ? 2 : 1);
        EXPECT_EQ(m.field(kAngle), c.near ? 0 : 8);
        EXPECT_EQ(m.field(kX), c.near ? 0x40 : 0x41);
        EXPECT_EQ(m.word(hittable(kPage) + kYFraction), 0x6000);
        EXPECT_EQ(m.ticks(), 1);
    }
}

// Circling: the heading a quarter turn off the line to the character, the
// distance kept by the sum of the distances in 8 bits and steps of 16
// (toward from 0x60, away below 0x40, a wrapped sum counting as small), a
// wall reversing the way round with sound 0xC9.
TEST(OrbitingCaster, Circling) {
    struct Case { uint8_t py, px, offset; int keep; bool walls; };  // keep: 1 toward, -1 away, 0 none
    for (const Case& c : {Case{0x60, 0x90, 0x08, 0, false}, Case{0x60, 0x90, 0xF8, 0, false},
                          Case{0x60, 0x70, 0x08, -1, false}, Case{0x60, 0x7F, 0x08, -1, false},
                          Case{0x60, 0x80, 0x08, 0, false}, Case{0x60, 0x9F, 0x08, 0, false},
                          Case{0x60, 0xA0, 0x08, 1, false}, Case{0x00, 0x40, 0x08, 1, false},
                          Case{0xE0, 0xC0, 0x08, -1, false}, Case{0x60, 0x00, 0x08, 0, false},
                          Case{0x60, 0x01, 0x08, -1, false}, Case{0x20, 0x40, 0x08, 0, false},
                          Case{0x30, 0x70, 0x08, 1, false}, Case{0x90, 0x40, 0x08, -1, false},
                          Case{0x60, 0x90, 0x08, 0, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.py) << "," << int(c.px) << " " << int(c.offset) << " " << c.walls);
        const uint8_t toward = angle_between(0x60, 0x40, c.py, c.px), heading = uint8_t((toward + c.offset) & 0x1F);
        Caster m(1);
        m.fighting(10, 2, 0x50);
        m.set(kCounter2, 0x40);
        m.set(kL34, c.offset);
        m.at(0x60, 0x40);
        m.player(c.py, c.px);
        if (c.walls)
            for (int i = 0; i < 0xB0; i++) m.write(uint16_t(kCollisionMap + i), {0xFF});
        // In the open both moves add their steps: the distance one first.
        uint16_t y = 0x6000, x = 0x4000;
        if (c.keep && !c.walls) {
            const auto [vy, vx] = velocity(m, 0x1E, c.keep > 0 ? toward : uint8_t(toward ^ 0x10));
            y = uint16_t(y + vy);
            x = uint16_t(x + vx);
        }
        if (!c.walls) {
            const auto [vy, vx] = velocity(m, 0x46, heading);
            y = uint16_t(y + vy);
            x = uint16_t(x + vx);
        }
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), heading);
        EXPECT_EQ(m.word(hittable(kPage) + kYFraction), y);
        EXPECT_EQ(m.word(hittable(kPage) + kXFraction), x);
        EXPECT_EQ(m.field(kL34), c.walls ? uint8_t(-c.offset) : c.offset);
        EXPECT_EQ(m.sounds(), c.walls ? std::vector<uint8_t>{0xC9} : std::vector<uint8_t>{});
        EXPECT_TRUE(m.quiet_page_c0());
        EXPECT_EQ(m.field(kCounter), 0x4F);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.ticks(), 1);
    }
}

// How circling ends: the slow count (every 8th frame) running out, or the
// hit flag, which waits while an entry with parameter 1 is shown.
TEST(OrbitingCaster, CirclingEnds) {
    struct Case { uint8_t tick, counter2, local_30, anim_param; bool ends; uint8_t counter2_after, local_30_after; };
    for (const Case& c : {Case{8, 1, 0, 0, true, 0, 0}, Case{8, 0, 0, 0, true, 0, 0}, Case{9, 1, 0, 0, false, 1, 0},
                          Case{9, 0, 0, 0, false, 0, 0}, Case{8, 2, 0, 0, false, 1, 0}, Case{9, 5, 1, 0, true, 5, 0},
                          Case{9, 5, 1, 1, false, 5, 1}, Case{9, 5, 3, 2, true, 5, 0}, Case{9, 5, 2, 0, false, 5, 2}}) {
        SCOPED_TRACE(testing::Message() << int(c.tick) << " " << int(c.counter2) << " " << int(c.local_30) << " "
                                        << int(c.anim_param));
        Caster m(1);
        m.fighting(10, 2, 0x50);
        m.set(kCounter2, c.counter2);
        m.set(kLocal30, c.local_30);
        m.set(kAnimParam, c.anim_param);
        m.set(kL34, 8);
        m.at(0x60, 0x40);
        m.player(0x60, 0x90);
        m.tick_ = uint8_t(c.tick - 1);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.ends ? 3 : 2);
        EXPECT_EQ(m.field(kCounter2), c.counter2_after);
        EXPECT_EQ(m.field(kLocal30), c.local_30_after);
        EXPECT_EQ(m.field(kCounter), c.ends ? 0x50 : 0x4F);  // no circling step once it ends
        EXPECT_EQ(m.field(kAngle), c.ends ? 0 : 0x10);
        EXPECT_EQ(m.ticks(), 1);
    }
}

// The volley chance when the counter runs out: none while counter2 is below
// 0x0F (no random number taken), else one in 0x60 of 256, with a longer wait
// and animation 1.
TEST(OrbitingCaster, VolleyChance) {
    struct Case { uint8_t counter2; bool low_draw; bool volley; };  // draws 0x5F and 0x60
    for (const Case& c : {Case{0x0E, true, false}, Case{0x0F, false, false}, Case{0x0F, true, true},
                          Case{0x40, true, true}, Case{0x40, false, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.counter2) << " " << c.low_draw);
        Caster m(1);
        m.fighting(10, 2, 1);
        m.set(kCounter2, c.counter2);
        m.set(kL34, 8);
        m.set(kAngle, 5);
        m.at(0x60, 0x40);
        m.player(0x60, 0x90);
        const uint16_t s = Rng::find([&](Rng& r) { return r.next() == (c.low_draw ? 0x5F : 0x60); });
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        Rng r{s};
        if (c.counter2 >= 0x0F) r.next();
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kCounter), c.volley ? 0x5A : 0x3C);
        EXPECT_EQ(m.secondaries(0x46), c.volley ? std::vector<uint8_t>{0xD0} : std::vector<uint8_t>{});
        EXPECT_EQ(m.animations(), c.volley ? std::vector<uint8_t>{1} : std::vector<uint8_t>{});
        if (c.volley) {
            EXPECT_EQ(m.sec(kAngle, 0xD0), 5);  // made before the turn
        }
    }
}

// The end of circling picks the ring (12) with a draw below 0x60, else the
// dash (11).
TEST(OrbitingCaster, DashOrRing) {
    for (bool low : {true, false}) {
        SCOPED_TRACE(low);
        Caster m(1);
        m.fighting(10, 3, 0x03);
        std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
        const uint16_t s = Rng::find([&](Rng& r) { const uint8_t v = r.next(); return low ? v == 0x5F : v == 0x60; });
        m.rng(s);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), low ? 12 : 11);
        EXPECT_EQ(m.field(kSubState), 0);
        before[kState] = low ? 12 : 11;
        before[kSubState] = 0;
        EXPECT_EQ(m.bytes(hittable(kPage), 0x40), before);
    }
}

// The dash from either half: 30 frames fading out (out of the collision
// pass), 20 hidden at the top corner of the other half, 30 fading in, 15
// shown, the trail made with animation 2 and 5 more frames, then across the
// top at one of the four speeds until within 2 pixels of the far corner,
// 8 frames still, and the ring, the trail ended. Sound 0xA8 on every 8th
// frame from the trail on.
TEST(OrbitingCaster, Dash) {
    struct Case { uint8_t x; int speed_index; uint8_t from_x, to_x; };
    const uint8_t speeds[4] = {0x5A, 0x64, 0x6E, 0x78};
    for (const Case& c : {Case{0x77, 3, 0x20, 0xD4}, Case{0x78, 0, 0xD4, 0x1C}, Case{0x10, 1, 0x20, 0xD4},
                          Case{0xF0, 2, 0xD4, 0x1C}}) {
        SCOPED_TRACE(int(c.x));
        Caster m(1);
        m.fighting(11, 0, 0);
        m.at(0x90, c.x);
        const uint16_t s = Rng::find([&](Rng& r) { return (r.next() & 3) == c.speed_index; });
        m.rng(s);
        std::vector<std::pair<int, uint8_t>> steps;  // (frame, sub_state) at each change
        int sounds_expected = 0;
        uint8_t last = 0xFF;
        int f = 0;
        for (; f < 400 && m.field(kState) == 11; f++) {
            SCOPED_TRACE(f);
            const uint8_t before = m.field(kSubState);
            const std::vector<uint8_t> place = m.bytes(hittable(kPage) + kYFraction, 4);
            ASSERT_TRUE(m.step().ok);
            const uint8_t sub = m.field(kSubState);
            if (sub != last) steps.push_back({f, sub});
            last = sub;
            if ((before == 5 && sub == 5) || before == 7) {
                EXPECT_EQ(m.bytes(hittable(kPage) + kYFraction, 4), place);  // still before and after
            }
            if (before == 7 && m.field(kState) == 12) {
                EXPECT_EQ(m.field(kCounter), 0);
                EXPECT_EQ(m.field(kDrawFlags), 0x83);
            }
            const bool ends = (before == 7 && m.field(kState) == 12) || (before == 6 && sub == 7);
            if (before >= 5 && (m.tick_ & 7) == 0 && !ends) sounds_expected++;
            if (f == 0) {
                EXPECT_EQ(m.field(kCollisionFlags), 0x7F);
            }
            if (sub == 2 && before == 1) {
                EXPECT_EQ(m.field(kX), c.from_x);
                EXPECT_EQ(m.field(kY), 0x20);
                EXPECT_EQ(m.field(kL32), c.to_x);
                EXPECT_EQ(m.field(kLocal31), 0x20);
                EXPECT_EQ(m.field(kZ), 0);
                EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
            }
            if (sub == 3 && before == 2) {
                EXPECT_EQ(m.field(kZ), 0xFE);
            }
            if (sub == 4 && before == 3) {
                EXPECT_EQ(m.field(kCollisionFlags), 0xFF);
                EXPECT_EQ(m.field(kDrawFlags), 0x83);
            }
            if (sub == 5 && before == 4) {
                EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
                EXPECT_EQ(m.secondaries(0x45), std::vector<uint8_t>{0xD0});
                EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(0xD0));
            }
            if (sub == 6 && before == 5) {
                EXPECT_EQ(m.field(kSpeed), speeds[c.speed_index]);
            }
            if (sub == 7 && before == 6) {
                EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
                EXPECT_LE(std::abs(int(m.field(kX)) - c.to_x), 2);
                EXPECT_LE(std::abs(int(m.field(kY)) - 0x20), 2);
            }
        }
        const int travel = steps[6].first - steps[5].first;
        const int distance = std::abs(int(c.to_x) - int(c.from_x));
        EXPECT_NEAR(travel, distance * 40 / speeds[c.speed_index], 2);
        EXPECT_EQ(steps.front(), (std::pair<int, uint8_t>{0, 1}));
        const std::vector<int> at = {0, 29, 49, 79, 94, 99};
        for (size_t i = 0; i < at.size(); i++) EXPECT_EQ(steps[i].first, at[i]) << i;
        EXPECT_EQ(steps.back().second, 0);
        EXPECT_EQ(f - 1 - steps[6].first, 8);  // still for 8 frames
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.sec(kHealth, 0xD0), 0);
        EXPECT_EQ(m.sec(kCollisionFlags, 0xD0) & 0x80, 0);
        int sounds = 0;
        for (uint8_t id : m.sounds()) sounds += id == 0xA8;
        EXPECT_EQ(sounds, sounds_expected);
        EXPECT_GT(sounds, 5);
    }
}

// The dash arrives only when both coordinates are within 2 pixels of the
// target: x alone is not enough.
TEST(OrbitingCaster, DashArrival) {
    struct Case { uint8_t y, x; bool arrives; };
    for (const Case& c : {Case{0x22, 0xD2, true}, Case{0x1E, 0xD6, true}, Case{0x30, 0xD4, false},
                          Case{0x23, 0xD4, false}, Case{0x20, 0xD7, false}, Case{0x20, 0xD1, false},
                          Case{0x1D, 0xD4, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << "," << int(c.x));
        Caster m(1);
        m.fighting(11, 6, 0);
        m.set(kSpeed, 0x28);
        m.at(c.y, c.x);
        m.write(hittable(kPage) + kLocal31, {0x20, 0xD4});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.arrives ? 7 : 6);
        EXPECT_EQ(m.field(kCounter), c.arrives ? 8 : 0);
        const bool moved = m.field(kY) != c.y || m.field(kX) != c.x || m.field(kYFraction) || m.field(kXFraction);
        EXPECT_EQ(moved, !c.arrives);
    }
}

// The end of the dash takes the trail's health and collisions. A trail
// that could not be made leaves related_object2 on the record made before
// (a trail no more), or on nothing (0x0000, the cartridge's RAM switch): the
// end leaves that alone, and the ring follows all the same.
TEST(OrbitingCaster, DashEndTakesTheTrailAlone) {
    struct Case { uint8_t page, id; bool taken; };
    for (const Case& c : {Case{0xD5, 0x45, true}, Case{0xD5, 0x46, false}, Case{0x00, 0x00, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.page) << " " << int(c.id));
        Caster m(1);
        m.fighting(11, 7, 1);
        m.write(hittable(kPage) + kRelated2, {uint8_t(c.page ? 0xC0 : 0), c.page});
        m.write(secondary(0xD5), {1, uint8_t(c.id ? c.id : 0x46)});
        m.write(uint16_t(secondary(0xD5) + kCollisionFlags), {0xC6});
        m.write(uint16_t(secondary(0xD5) + kHealth), {3});
        m.gbx::Machine::set([](GBContext* x) { x->ram_enabled = 1; });
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.sec(kHealth, 0xD5), c.taken ? 0 : 3);
        EXPECT_EQ(m.sec(kCollisionFlags, 0xD5), c.taken ? 0x46 : 0xC6);
        EXPECT_EQ(m.translated()->ram_enabled, 1) << "no write reaches the cartridge's registers";
    }
    // With the secondary records used up no trail is made: related_object2
    // stays as it was.
    Caster m(1);
    m.fighting(11, 4, 1);
    m.write(hittable(kPage) + kRelated2, {0xC0, 0xD5});
    m.write(secondary(0xD5), {1, 0x46});
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(0xD5));
}

// The ring: 30 frames fading out, 20 hidden, back at the middle fading in
// for 30 (the last of them with an animation tick), 20 shown, 20 in the
// ring pose, sound 0xD2, sixteen shots on the odd counts 31 to 1 with
// directions 15 down to 0, 12 frames, animation 3 for 15, then circling.
TEST(OrbitingCaster, Ring) {
    Caster m(1);
    m.fighting(12, 0, 0);
    m.set(kDrawFlags, 0xC1);  // 0x83 only from the showing
    m.at(0x30, 0xA0);
    std::vector<std::pair<int, uint8_t>> steps;
    std::vector<uint8_t> animations;
    uint8_t last = 0;
    int f = 0;
    for (; f < 300 && m.field(kState) == 12; f++) {
        SCOPED_TRACE(f);
        const uint8_t before = m.field(kSubState);
        const int ticks = m.ticks();
        ASSERT_TRUE(m.step().ok);
        const uint8_t sub = m.field(kSubState);
        for (uint8_t a : m.animations()) animations.push_back(a);
        if (sub != last) steps.push_back({f, sub});
        last = sub;
        if (f == 0) {
            EXPECT_EQ(m.field(kCollisionFlags), 0x7F);
            EXPECT_EQ(m.ticks(), 1);
        }
        if (before == 1 && sub == 2) {
            EXPECT_EQ(m.field(kZ), 0);
            EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
        }
        if (before == 2 && sub == 3) {
            EXPECT_EQ(m.field(kY), 0x58);
            EXPECT_EQ(m.field(kX), 0x78);
            EXPECT_EQ(m.field(kZ), 0xFE);
            EXPECT_EQ(m.field(kCounter), 0x1D);  // step 3 ran at once
        }
        if (before == 3 && sub == 4) {
            EXPECT_EQ(m.field(kCollisionFlags), 0xFF);
            EXPECT_EQ(m.field(kDrawFlags), 0x83);
            EXPECT_EQ(m.ticks(), ticks + 1);
        }
        if (before == 5 && sub == 6) {
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xD2});
        }
    }
    const std::vector<std::pair<int, uint8_t>> expected = {{0, 1}, {30, 2}, {50, 3}, {79, 4}, {99, 5},
                                                           {119, 6}, {151, 7}, {163, 8}, {178, 0}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(animations, (std::vector<uint8_t>{4, 3, 0}));
    const auto shots = m.secondaries(0x44);
    ASSERT_EQ(shots.size(), 16u);
    for (size_t i = 0; i < shots.size(); i++) {
        EXPECT_EQ(m.sec(kSubId, shots[i]), 15 - i) << i;
        EXPECT_EQ(m.sec(kY, shots[i]), 0x58);
        EXPECT_EQ(m.sec(kX, shots[i]), 0x78);
    }
    EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(shots.back()));
    EXPECT_TRUE(m.quiet_page_c0());
}

// A shot without a free record is skipped, and nothing is written through
// the failed search.
TEST(OrbitingCaster, RingShotWithoutRecord) {
    Caster m(1);
    m.fighting(12, 6, 0x1F);
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 0x1D);
    EXPECT_EQ(m.bytes(0xC0C0, 0x10), std::vector<uint8_t>(0x10, 0));
    m.write(secondary(0xD9), {0});
    ASSERT_TRUE(m.step().ok);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.secondaries(0x44), std::vector<uint8_t>{0xD9});
    EXPECT_EQ(m.sec(kSubId, 0xD9), 13);
    EXPECT_EQ(m.ticks(), 4);
}

}  // namespace
