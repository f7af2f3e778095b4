// Id 0x74, the three-pattern boss: the split into body and side part, the
// hits the side part passes on (and the unlinked spawner not), the intro, the
// rest and its end, the three attack patterns and the choice of the next,
// the side part beside the resting body, and the defeat of both.
#include <algorithm>

#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x5150, kNextPattern = 0x54C9, kSteerMiddle = 0x5523, kWobble = 0x557B;
constexpr uint8_t kBody = 0xD2, kSide = 0xD4;
constexpr uint8_t kSubState = 0x05, kSpeedZ = 0x14, kRadiusY = 0x26, kRadiusX = 0x27, kInvincible = 0x2B,
                  kReaction = 0x25, kAnimParam = 0x21;
constexpr uint16_t kAimFreeze = 0xCCF0, kAim = 0xFFB0;

struct Boss : RecordMachine {
    explicit Boss(uint8_t sub_id = 1) : RecordMachine(gbx_test_image(), 0x74, sub_id, kBody) {
        allow_fallback(0x0E, 0x52BC, 0x52BE); // the pattern 0 and 2 step dispatches are interpreted
        allow_fallback(0x0E, 0x5374, 0x5376);
        player(0x60, 0x50);
        write(kFrameTick, {1});
    }
    // The body in `state` on kBody and the side part on kSide, linked.
    void pair(uint8_t state, uint8_t side_state = 9) {
        write(hittable(kSide), {1, 0x74, 2});
        set(kState, state, kBody);
        set(kState, side_state, kSide);
        for (uint8_t p : {kBody, kSide}) {
            set(kHealth, 16, p);
            set(kCollisionFlags, 0xF4, p);
            set(kAnimCounter, 0x7F, p);
        }
        write(uint16_t(hittable(kBody) + kRelated2), {0x80, kSide});
        write(uint16_t(hittable(kSide) + kRelated), {0x80, kBody});
    }
    void body(uint8_t f, uint8_t v) { write(uint16_t(hittable(kBody) + f), {v}); }
    uint8_t of(uint8_t f, uint8_t page = kBody) const { return read(uint16_t(hittable(page) + f)); }
    void put(uint8_t f, std::initializer_list<uint8_t> v, uint8_t page = kBody) {
        write(uint16_t(hittable(page) + f), v);
    }
    void step(uint8_t status = kRun, uint8_t page = kBody) { ASSERT_TRUE(frame(kHandler, status, page).ok); }
    void quiet() { write(kSoundIndex, {0xA0}); }
    // The body at the start of an attack with pattern `p`, at its true
    // position (y, x).
    void attack(uint8_t p, uint8_t y = 0x60, uint8_t x = 0x70) {
        pair(11);
        put(obj(0x33), {y, x, p});
        at(y, x, kBody);
        body(kSpeed, 0x14);
    }
    static uint8_t obj(int f) { return uint8_t(f); }
    // Animation 0 started on the body, `left` frames of its entry to go.
    void animate(uint8_t left) {
        sp(kStack);
        map_game_bank(0x0E);
        regs(0, 0, 0, kBody, 0, 0, 0);
        ASSERT_TRUE(call(0x2772).ok);
        body(kAnimCounter, left);
    }
};

// The first frame: the spawner starts the fight (graphics request 0x74, no
// palette) and waits in state 1; body and side part go to state 8 with
// their sub_id as speed.
TEST(ThreePatternBoss, FirstFrameBySubId) {
    for (uint8_t sub_id : {0, 1, 2}) {
        SCOPED_TRACE(int(sub_id));
        Boss m(sub_id);
        m.write(kGfxRequest, {0});
        m.step();
        EXPECT_EQ(m.field(kState, kBody), sub_id ? 8 : 1);
        EXPECT_EQ(m.read(kGfxRequest), sub_id ? 0 : 0x74);
        if (sub_id) { EXPECT_EQ(m.field(kSpeed, kBody), sub_id); }
    }
}

// The spawner waits for two free records, then leaves an uncounted body
// (sub_id 1) and side part (sub_id 2), linked both ways, the body in its
// place.
TEST(ThreePatternBoss, SplitsIntoBodyAndSidePart) {
    Boss m(0);
    m.body(kState, 1);
    m.put(kY, {0x50, 0, 0x64, 0, 0xF8});
    m.write(kEnemyCount, {3});
    m.fill(0x80, kBody);
    m.write(hittable(0xDE), {0});
    m.step();
    EXPECT_EQ(m.field(kId, kBody), 0x74);
    EXPECT_EQ(m.read(hittable(0xDE)), 0);
    m.write(hittable(0xD7), {0});
    m.step();
    EXPECT_EQ(m.bytes(hittable(0xD7), 3), (std::vector<uint8_t>{1, 0x74, 1}));
    EXPECT_EQ(m.bytes(hittable(0xDE), 3), (std::vector<uint8_t>{1, 0x74, 2}));
    EXPECT_EQ(m.word(hittable(0xDE) + kRelated), 0xD780);
    EXPECT_EQ(m.word(hittable(0xD7) + kRelated2), 0xDE80);
    EXPECT_EQ(m.bytes(hittable(0xD7) + kY, 5), (std::vector<uint8_t>{0x50, 0, 0x64, 0, 0xF8}));
    EXPECT_EQ(m.read(kEnemyCount), 3);
    EXPECT_EQ(m.bytes(hittable(kBody), 0x40), std::vector<uint8_t>(0x40, 0));
}

// A hit on the side part passes its invincibility and health to the body;
// a resting body's count drops to 0x1C; at health 0 the body leaves the
// collision pass.
TEST(ThreePatternBoss, SidePartPassesHitsToTheBody) {
    struct Case { uint8_t body_state, health, counter, collision; };
    for (const Case& c : {Case{9, 12, 0x1C, 0xF4}, Case{11, 12, 0x80, 0xF4}, Case{10, 0, 0x80, 0x74},
                          Case{9, 0, 0x1C, 0x74}, Case{11, 0x10, 0x80, 0xF4},
                          Case{11, 0x85, 0x80, 0xF4}}) {
        SCOPED_TRACE(testing::Message() << int(c.body_state) << " " << int(c.health));
        Boss m;
        m.pair(c.body_state);
        m.set(kCounter, 0x80, kBody);
        m.set(kHealth, c.health, kSide);
        m.put(kInvincible, {0x14}, kSide);
        m.step(kHit, kSide);
        EXPECT_EQ(m.of(kInvincible), 0x14);
        EXPECT_EQ(m.field(kHealth, kBody), c.health);
        EXPECT_EQ(m.field(kCounter, kBody), c.counter);
        EXPECT_EQ(m.field(kCollisionFlags, kBody), c.collision);
    }
    // The link's page is all that tells a side part from the spawner: a body
    // on page 0xD0 or 0xD1 takes the hit too.
    for (uint8_t page : {0xD0, 0xD1}) {
        SCOPED_TRACE(int(page));
        Boss m;
        m.pair(9);
        m.write(hittable(page), m.bytes(hittable(kBody), 0x40));
        m.write(uint16_t(hittable(kSide) + kRelated), {0x80, page});
        m.set(kHealth, 7, kSide);
        m.put(kInvincible, {0x14}, kSide);
        m.step(kHit, kSide);
        EXPECT_EQ(m.field(kHealth, page), 7);
        EXPECT_EQ(m.of(kInvincible, page), 0x14);
    }
    // Hits on the body itself and knock-back run the states unchanged.
    Boss m;
    m.pair(9);
    m.set(kCounter, 0xA0, kBody);
    m.step(kHit);
    m.step(kKnockedBack);
    EXPECT_EQ(m.field(kCounter, kBody), 0x9E);
    EXPECT_EQ(m.field(kHealth, kSide), 16);
}

// A side part hit leaves a body out of its rest in its state, with its
// count.
TEST(ThreePatternBoss, SidePartHitLeavesOtherBodyStates) {
    for (uint8_t state : {8, 10, 11}) {
        SCOPED_TRACE(int(state));
        Boss m;
        m.pair(state);
        m.set(kCounter, 0x80, kBody);
        m.put(kInvincible, {0x14}, kSide);
        m.step(kHit, kSide);
        EXPECT_EQ(m.field(kState, kBody), state);
        EXPECT_EQ(m.field(kCounter, kBody), 0x80);
    }
}

// The spawner has no link: a hit on it passes nothing on (through the zero
// link it would write 0x002B, 0x00A9 and 0x00A4, the mapper's RAM switch)
// and its state runs as in any frame.
TEST(ThreePatternBoss, SpawnerHitPassesNothingOn) {
    struct Case { uint8_t invincible, health; bool enabled; };
    for (const Case& c : {Case{0x0A, 0x0A, true}, Case{0x0A, 0x05, false}, Case{0x00, 0x0A, true},
                          Case{0x0A, 0x00, true}, Case{0x05, 0x00, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.invincible) << " " << int(c.health) << " " << c.enabled);
        Boss m(0);
        m.body(kState, 2);
        m.write(0x0000, {uint8_t(c.enabled ? 0x0A : 0x00)});
        m.put(kInvincible, {c.invincible});
        m.body(kHealth, c.health);
        const auto before = m.bytes(hittable(kBody), 0x40);
        m.step(kHit);
        EXPECT_EQ(bool(m.translated()->ram_enabled), c.enabled);
        EXPECT_EQ(bool(m.interpreted()->ram_enabled), c.enabled);
        EXPECT_EQ(m.bytes(hittable(kBody), 0x40), before);
    }
    // The spawner's first frame runs on its hit.
    Boss m(0);
    m.write(kGfxRequest, {0});
    m.step(kHit);
    EXPECT_EQ(m.field(kState, kBody), 1);
    EXPECT_EQ(m.read(kGfxRequest), 0x74);
}

// The intro: the marker (retried while no secondary record is free), the
// start above the view, the bounces, music 0x2D at rest, sound 0xD1 20
// frames on, the first attack (pattern 0) after 90 frames.
TEST(ThreePatternBoss, IntroDropsBouncesAndWaits) {
    Boss m;
    m.pair(8);
    m.at(0x50, 0x60, kBody);
    m.fill(0xC0);
    m.step();
    EXPECT_EQ(m.of(kSubState), 0);
    m.write(secondary(0xD5), {0});
    m.step();
    EXPECT_EQ(m.bytes(secondary(0xD5), 4), (std::vector<uint8_t>{1, 7, 1, 8}));
    EXPECT_EQ(m.word(secondary(0xD5) + kRelated), 0xD280);
    EXPECT_EQ(m.of(kSubState), 1);
    EXPECT_EQ(m.of(kReaction), 0x5B);
    EXPECT_EQ(m.field(kLocal30, kBody), 2);
    EXPECT_EQ(m.field(kDrawFlags, kBody), 0x81);
    EXPECT_EQ(m.animations(), std::vector<uint8_t>{2});
    EXPECT_GE(m.field(kZ, kBody), 0x80);
    m.quiet();
    m.body(kCounter, 0x47);  // the fall leaves the count alone
    int frames = 0;
    while (m.of(kSubState) == 1 && frames < 400) {
        m.step();
        frames++;
        if (m.of(kSubState) == 1) { ASSERT_EQ(m.field(kCounter, kBody), 0x47) << frames; }
    }
    ASSERT_EQ(m.of(kSubState), 2);
    EXPECT_EQ(m.field(kZ, kBody), 0);
    EXPECT_EQ(m.field(kCounter, kBody), 0x5A);
    EXPECT_EQ(m.field(kLocal30, kBody), 0);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
    std::vector<uint8_t> s = m.sounds();
    ASSERT_GE(s.size(), 3u);
    EXPECT_EQ(s[s.size() - 2], 0x2D);
    EXPECT_EQ(s.back(), 0x8F);
    for (size_t i = 0; i + 2 < s.size(); i++) EXPECT_EQ(s[i], 0x8F);
    m.quiet();
    for (int i = 0; i < 19; i++) m.step();
    EXPECT_TRUE(m.sounds().empty());
    m.step();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xD1});
    m.put(0x33, {0x11, 0x22});
    m.step();
    EXPECT_EQ(m.bytes(hittable(kBody) + 0x33, 2), (std::vector<uint8_t>{0x11, 0x22}));  // kept until the end
    m.at(0x44, 0x66, kBody);
    for (int i = 0; i < 69; i++) m.step();
    EXPECT_EQ(m.field(kState, kBody), 11);
    EXPECT_EQ(m.of(kSubState), 0);
    EXPECT_EQ(m.of(0x35), 0);
    EXPECT_EQ(m.bytes(hittable(kBody) + 0x33, 2), (std::vector<uint8_t>{0x44, 0x66}));
}

// The next pattern is one of the two others, by the draw's bit; the rest
// before pattern 1 is 120 frames with two jumps to come, otherwise 180 with
// none. The true position is left as it is (the drawn one is not copied
// into it).
TEST(ThreePatternBoss, NextPatternAndItsRest) {
    struct Case { uint8_t current, bit, next; };
    for (const Case& c : {Case{0, 0, 1}, Case{0, 1, 2}, Case{1, 0, 0}, Case{1, 1, 2}, Case{2, 0, 0}, Case{2, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << int(c.current) << " bit " << int(c.bit));
        Boss m;
        m.attack(c.current, 0x58, 0x68);
        m.at(0x5C, 0x6C, kBody);
        m.body(kSubState, 3);
        m.body(kLocal30, 3);
        m.body(kSpeed, 0x46);
        const uint16_t seed = Rng::find([&](Rng& r) { r.next(); return (r.last_t & 1) == c.bit; }, 0x1234);
        Rng r{seed};
        r.next();
        m.rng(seed);
        ASSERT_TRUE(m.frame(kNextPattern).ok);
        EXPECT_EQ(m.of(0x35), c.next);
        EXPECT_EQ(m.field(kAngle, kBody), (r.last_t >> 8) & 0x1F);
        EXPECT_EQ(m.field(kSpeed, kBody), 0x14);
        EXPECT_EQ(m.field(kState, kBody), 9);
        EXPECT_EQ(m.of(kSubState), 0);
        EXPECT_EQ(m.field(kLocal30, kBody), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{0});
        EXPECT_EQ(m.bytes(hittable(kBody) + 0x33, 2), (std::vector<uint8_t>{0x58, 0x68}));
        if (c.next == 1) {
            EXPECT_EQ(m.bytes(hittable(kBody) + kCounter, 2), (std::vector<uint8_t>{120, 240}));
            EXPECT_EQ(m.word(hittable(kBody) + kSpeedZ), 0xFE20);
        } else {
            EXPECT_EQ(m.bytes(hittable(kBody) + kCounter, 2), (std::vector<uint8_t>{180, 1}));
            EXPECT_EQ(m.word(hittable(kBody) + kSpeedZ), 0);
        }
    }
}

// The rest: only the animation while the count is 150 or more; below, a
// new random heading on every 64th frame and a move; under an aim freeze
// the count holds and the heading turns to the aim on every 16th call. At
// the end: the jumps' set-up unless counter2 was 1.
TEST(ThreePatternBoss, RestWandersAndEnds) {
    {
        Boss m;
        m.pair(9);
        m.body(kCounter, 0x97);
        m.body(kAngle, 8);
        m.body(kSpeed, 0x14);
        m.at(0x60, 0x70, kBody);
        m.step();
        EXPECT_EQ(m.field(kCounter, kBody), 0x96);
        EXPECT_EQ(m.bytes(hittable(kBody) + kYFraction, 4), (std::vector<uint8_t>{0, 0x60, 0, 0x70}));
        EXPECT_EQ(m.ticks(kBody), 1);
        m.body(kCounter, 0x96);  // 0x95 wanders
        m.write(kFrameTick, {0x41});
        m.step();
        EXPECT_NE(m.bytes(hittable(kBody) + kYFraction, 4), (std::vector<uint8_t>{0, 0x60, 0, 0x70}));
        m.at(0x60, 0x70, kBody);
        m.write(uint16_t(hittable(kBody) + kYFraction), {0});
        m.write(uint16_t(hittable(kBody) + kXFraction), {0});
        m.body(kCounter, 0x96);
        m.write(kFrameTick, {0x41});
        m.step();
        EXPECT_EQ(m.field(kAngle, kBody), 8);
        m.write(kFrameTick, {0x40});
        m.rng(0x2345);
        Rng r{0x2345};
        m.step();
        EXPECT_EQ(m.field(kAngle, kBody), r.next() & 0x1F);
        EXPECT_NE(m.bytes(hittable(kBody) + kY, 3), (std::vector<uint8_t>{0x60, 0, 0x70}));
    }
    {
        Boss m;
        m.pair(9);
        m.body(kCounter, 0x30);
        m.body(kAngle, 8);
        m.body(kSpeed, 0x14);
        m.at(0x60, 0x70, kBody);
        m.write(kAimFreeze, {1});
        m.write(kAim, {0x60, 0xB0});
        m.put(0x3D, {0x11});
        m.write(kFrameTick, {0x40});
        m.step();
        EXPECT_EQ(m.field(kCounter, kBody), 0x30);
        EXPECT_EQ(m.field(kAngle, kBody), 8);
        m.step();
        EXPECT_EQ(m.field(kCounter, kBody), 0x30);
        EXPECT_EQ(m.field(kAngle, kBody), 8);  // straight right
        m.body(kAngle, 0x10);
        m.step();
        EXPECT_EQ(m.field(kAngle, kBody), 0x10);
    }
    for (uint8_t counter2 : {1, 240}) {
        SCOPED_TRACE(int(counter2));
        Boss m;
        m.pair(9);
        m.put(kCounter, {1, counter2});
        m.body(kSpeed, 0x14);
        m.at(0x60, 0x50, kBody);
        m.step();
        EXPECT_EQ(m.field(kState, kBody), 10);
        EXPECT_EQ(m.field(kCounter, kBody), counter2);
        EXPECT_EQ(m.field(kSpeed, kBody), counter2 == 1 ? 0x14 : 0x78);
        EXPECT_EQ(m.field(kCounter2, kBody), counter2 == 1 ? 1 : 2);
        EXPECT_EQ(m.field(kLocal30, kBody), counter2 == 1 ? 0 : 2);
        EXPECT_EQ(m.animations(), counter2 == 1 ? std::vector<uint8_t>{} : std::vector<uint8_t>{2});
        EXPECT_EQ(m.ticks(kBody), counter2 == 1 ? 1 : 0);
        EXPECT_EQ(m.bytes(hittable(kBody) + kYFraction, 4), (std::vector<uint8_t>{0, 0x60, 0, 0x50}));
    }
}

// The end of a rest: at once before patterns 0 and 2; before pattern 1 two
// jumps toward the middle, snapping onto it within 2 pixels, sound 0x8F at
// each landing, then the attack from where it stands.
TEST(ThreePatternBoss, RestEndJumpsToTheMiddle) {
    {
        Boss m;
        m.pair(10);
        m.put(kCounter, {1, 2});
        m.at(0x44, 0x55, kBody);
        m.body(kZ, 0xF0);  // the count ends it in the air
        m.step();
        EXPECT_EQ(m.field(kState, kBody), 11);
        EXPECT_EQ(m.bytes(hittable(kBody) + 0x33, 2), (std::vector<uint8_t>{0x44, 0x55}));
        EXPECT_EQ(m.ticks(kBody), 0);
    }
    Boss m;
    m.pair(10);
    m.put(kCounter, {240, 2});
    m.put(kSpeedZ, {0x20, 0xFE});
    m.body(kSpeed, 0x78);
    m.at(0x80, 0x30, kBody);
    m.quiet();
    int frames = 0, landings = 0;
    while (m.field(kState, kBody) == 10 && frames < 600) {
        const std::vector<uint8_t> before = m.bytes(hittable(kBody) + kYFraction, 4);
        m.step();
        frames++;
        if (m.field(kCounter2, kBody) == 1 && !landings++) {
            EXPECT_EQ(m.field(kCounter, kBody), 240);
            EXPECT_EQ(m.word(hittable(kBody) + kSpeedZ), 0xFE40);
            EXPECT_EQ(m.bytes(hittable(kBody) + kYFraction, 4), before);  // no step in the landing frame
        }
    }
    ASSERT_EQ(m.field(kState, kBody), 11);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x8F, 0x8F}));
    EXPECT_EQ(m.field(kY, kBody), 0x38);
    EXPECT_EQ(m.field(kX, kBody), 0x78);
    EXPECT_EQ(m.bytes(hittable(kBody) + 0x33, 2), (std::vector<uint8_t>{0x38, 0x78}));
    EXPECT_EQ(m.field(kCounter2, kBody), 0);
}

// The steering: a move toward the point while either axis is more than 2
// pixels off, else a snap onto it.
TEST(ThreePatternBoss, SteeringSnapsWithinTwoPixels) {
    struct Case { uint8_t y, x; bool snap, advance; };
    for (const Case& c : {Case{0x36, 0x76, true, false}, Case{0x3A, 0x7A, true, false}, Case{0x35, 0x78, false, false},
                          Case{0x38, 0x7B, false, false}, Case{0x38, 0x75, false, false}, Case{0x3B, 0x78, false, false},
                          Case{0x3A, 0x7A, true, true}, Case{0x35, 0x78, false, true}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.x) << " " << c.advance);
        Boss m;
        m.pair(10);
        m.body(kSpeed, 0x14);  // half a pixel: a move cannot reach the point
        m.at(c.y, c.x, kBody);
        m.body(kCounter, 0x55);
        m.body(kAngle, 0x10);
        m.put(0x38, {4});
        if (c.advance) m.animate(1);  // the animation's next entry in this frame
        ASSERT_TRUE(m.frame(kSteerMiddle).ok);
        const bool on = m.field(kY, kBody) == 0x38 && m.field(kX, kBody) == 0x78;
        EXPECT_EQ(on, c.snap);
        EXPECT_EQ(m.field(kCounter, kBody), 0x55);
        if (c.snap) { EXPECT_EQ(m.field(kAngle, kBody), 0x10); }
        if (!c.snap) { EXPECT_NE(m.bytes(hittable(kBody) + kYFraction, 4), (std::vector<uint8_t>{0, c.y, 0, c.x})); }
    }
}

// The wobble: the body drawn 4 pixels off its true position on both axes,
// by the animation's parameter.
TEST(ThreePatternBoss, WobbleOffsets) {
    struct Case { uint8_t param; int dy, dx; };
    for (const Case& c : {Case{0, 4, 4}, Case{2, 4, -4}, Case{4, -4, -4}, Case{6, -4, 4}}) {
        SCOPED_TRACE(int(c.param));
        Boss m;
        m.attack(0, 0x60, 0x70);
        m.at(0x10, 0x10, kBody);
        m.put(kAnimParam, {c.param});
        ASSERT_TRUE(m.frame(kWobble).ok);
        EXPECT_EQ(m.ticks(kBody), 1);
        EXPECT_EQ(m.field(kY, kBody), uint8_t(0x60 + c.dy));
        EXPECT_EQ(m.field(kX, kBody), uint8_t(0x70 + c.dx));
    }
    // In a charge to the left (the move carries out of x) the param alone
    // still picks the offsets.
    Boss m;
    m.attack(0, 0x60, 0x70);
    m.put(kSubState, {2, 100});
    m.body(kAngle, 24);
    m.body(kSpeed, 0x46);
    m.put(kAnimParam, {2});
    m.step();
    EXPECT_EQ(m.of(0x33), 0x60);
    EXPECT_LT(m.of(0x34), 0x70);
    EXPECT_EQ(m.field(kY, kBody), 0x64);
    EXPECT_EQ(m.field(kX, kBody), uint8_t(m.of(0x34) - 4));
}

// The side part: set up with its radii and animation 4; hidden while the
// body shows anything but its rest; on showing again a side drawn anew
// (row 0 right, row 1 left, 10 above), placed on the body and collidable.
// Shown before it was ever hidden, it sits on the body itself.
TEST(ThreePatternBoss, SidePartRidesTheRestingBody) {
    {
        Boss m;
        m.pair(9, 8);
        m.step(kRun, kSide);
        EXPECT_EQ(m.field(kState, kSide), 9);
        EXPECT_EQ(m.bytes(hittable(kSide) + kRadiusY, 2), (std::vector<uint8_t>{3, 8}));
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{4});
    }
    {
        Boss m;
        m.pair(9);
        m.put(kY, {0x60, 0, 0x70, 0, 0xFE});
        m.step(kRun, kSide);
        EXPECT_EQ(m.bytes(hittable(kSide) + kY, 5), (std::vector<uint8_t>{0x60, 0, 0x70, 0, 0xFE}));
        EXPECT_TRUE(m.animations().empty());
        EXPECT_EQ(m.field(kDrawFlags, kSide), 0x82);
        EXPECT_EQ(m.field(kCollisionFlags, kSide), 0xF4);
    }
    for (uint8_t bit : {0, 1}) {
        SCOPED_TRACE(int(bit));
        Boss m;
        m.pair(11);
        m.body(kLocal30, bit ? 1 : 2);
        m.set(kDrawFlags, 0x82, kSide);
        m.step(kRun, kSide);
        EXPECT_EQ(m.field(kLocal30, kSide), 1);
        EXPECT_EQ(m.ticks(kSide), 1);
        EXPECT_EQ(m.field(kCollisionFlags, kSide), 0x74);
        EXPECT_EQ(m.field(kDrawFlags, kSide) & 0x80, 0);
        m.body(kLocal30, 0);
        m.put(kY, {0x60, 0, 0x70, 0, 0xFE});
        const uint16_t seed = Rng::find([&](Rng& r) { return (r.next() & 1) == bit; }, 0x0777);
        m.rng(seed);
        m.step(kRun, kSide);
        EXPECT_EQ(m.field(kLocal30, kSide), 0);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{uint8_t(4 + bit)});
        EXPECT_EQ(m.bytes(hittable(kSide) + kY, 5),
                  (std::vector<uint8_t>{0x56, 0, uint8_t(bit ? 0x60 : 0x80), 0, 0xFE}));
        EXPECT_EQ(m.field(kCollisionFlags, kSide), 0xF4);
        EXPECT_EQ(m.field(kDrawFlags, kSide), 0x82);
    }
}

// The defeat with the side part shown: sound 0xD1 once, the side part out
// of the collision pass, flickering with the body and gone with it.
TEST(ThreePatternBoss, DefeatWithTheSidePartShown) {
    Boss m;
    m.pair(9);
    m.body(kHealth, 0);
    m.set(kDrawFlags, 0x82, kSide);
    m.set(kDrawFlags, 0x81, kBody);
    m.step(kDefeated);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xD1, 0x67}));
    EXPECT_EQ(m.field(kState, kSide), 10);
    m.quiet();
    m.step(kDefeated);  // the side part not yet on: state 10 is set and sounded again
    const std::vector<uint8_t> again = m.sounds();
    EXPECT_EQ(std::count(again.begin(), again.end(), 0xD1), 1);
    EXPECT_EQ(m.field(kState, kSide), 10);
    m.step(kDefeated, kSide);
    EXPECT_EQ(m.field(kState, kSide), 11);
    EXPECT_EQ(m.field(kCollisionFlags, kSide), 0x74);
    EXPECT_EQ(m.field(kDrawFlags, kSide), m.field(kDrawFlags, kBody));
    m.quiet();
    m.write(kFrameTick, {8});  // a hum frame for a body, not for the side part
    for (int i = 0; i < 5; i++) {
        m.step(kDefeated);
        m.step(kDefeated, kSide);
        EXPECT_EQ(m.field(kDrawFlags, kSide), m.field(kDrawFlags, kBody));
    }
    EXPECT_TRUE(m.sounds().empty());
    m.body(kCounter, 1);
    m.step(kDefeated);
    EXPECT_EQ(m.read(hittable(kBody)), 0);
    m.step(kDefeated, kSide);
    EXPECT_EQ(m.bytes(hittable(kSide), 0x40), std::vector<uint8_t>(0x40, 0));
}

// With the side part hidden it deletes itself at once; the body's defeat
// step then writes no state byte 10 into the freed block but still tests
// that byte as the game does, so sound 0xD1 comes on every frame of the
// sequence, which goes on to its end. A block that another record took in
// the meantime is left alone too, with the sound while its state is 10 or
// less.
TEST(ThreePatternBoss, DefeatWithTheSidePartHidden) {
    struct Case { uint8_t taker, state; bool sound; };
    for (const Case& c : {Case{0x00, 0, true}, Case{0x51, 9, true}, Case{0x51, 10, true}, Case{0x51, 11, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.taker) << " state " << int(c.state));
        Boss m;
        m.pair(11);
        m.body(kHealth, 0);
        m.set(kDrawFlags, 0x02, kSide);
        m.step(kDefeated);
        m.step(kRun, kSide);
        EXPECT_EQ(m.bytes(hittable(kSide), 0x40), std::vector<uint8_t>(0x40, 0));
        if (c.taker) m.write(hittable(kSide), {1, c.taker, 0, 0, c.state});
        const auto side = m.bytes(hittable(kSide), 0x40);
        const uint8_t counter = m.field(kCounter, kBody);
        m.quiet();
        for (int i = 0; i < 3; i++) m.step(kDefeated);
        EXPECT_EQ(m.bytes(hittable(kSide), 0x40), side);
        EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>(3, 0xD1) : std::vector<uint8_t>{});
        EXPECT_EQ(m.field(kCounter, kBody), counter - 3);  // one step of the sequence a frame
        m.body(kCounter, 1);
        m.step(kDefeated);
        EXPECT_EQ(m.read(hittable(kBody)), 0);  // the sequence's end
    }
}

// Status 1 and 2 return at once for every sub_id, and states 2-7 do
// nothing.
TEST(ThreePatternBoss, FrozenDoesNothing) {
    for (uint8_t state = 2; state < 8; state++) {
        Boss m(1);
        m.body(kState, state);
        m.body(kCounter, 0x80);
        m.step();
        EXPECT_EQ(m.bytes(hittable(kBody), 8), (std::vector<uint8_t>{1, 0x74, 1, 0, state, 0, 0x80, 0}));
        EXPECT_EQ(m.ticks(kBody), 0);
    }
    for (uint8_t status : {1, 2})
        for (uint8_t page : {kBody, kSide}) {
            Boss m;
            m.pair(9);
            m.body(kCounter, 0x80);
            m.step(status, page);
            EXPECT_EQ(m.field(kCounter, kBody), 0x80);
            EXPECT_EQ(m.ticks(page), 0);
        }
}

// Pattern 0: 30 frames of wobble drawn off the true position, then two
// charges at the player (120 and 45 frames), the hum on every 8th frame,
// and the rest from the true position with pattern 1 or 2 next.
TEST(ThreePatternBoss, PatternZeroWobblesAndCharges) {
    Boss m;
    m.attack(0, 0x60, 0x70);
    m.player(0x60, 0xB0);
    int frames = 0, hums = 0, off = 0;
    while (m.field(kState, kBody) == 11 && frames < 400) {
        m.write(kFrameTick, {uint8_t(frames)});
        m.quiet();
        m.step();
        frames++;
        for (uint8_t s : m.sounds()) hums += s == 0x6D;
        if (m.of(kSubState) == 1) {
            off += m.field(kY, kBody) != m.of(0x33);
            EXPECT_EQ(m.bytes(hittable(kBody) + kRadiusY, 2), (std::vector<uint8_t>{9, 9}));
        }
        if (frames == 1) {
            EXPECT_EQ(m.field(kLocal30, kBody), 3);
            EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        }
        if (frames == 31) {
            EXPECT_EQ(m.field(kAngle, kBody), 8);  // toward the player
            EXPECT_EQ(m.field(kSpeed, kBody), 0x46);
        }
    }
    EXPECT_EQ(frames, 195);
    EXPECT_EQ(off, 29);
    EXPECT_EQ(hums, 25);
    EXPECT_EQ(m.field(kState, kBody), 9);
    EXPECT_NE(m.of(0x35), 0);
    EXPECT_EQ(m.field(kY, kBody), m.of(0x33));
    EXPECT_EQ(m.field(kX, kBody), m.of(0x34));
    EXPECT_GT(m.of(0x34), 0x70);
}

// Pattern 1: 15 frames of wobble, then the path the draw picks, each leg
// turning the heading by the path's step, 342 or 363 frames in all.
TEST(ThreePatternBoss, PatternOneRunsAPath) {
    struct Case { uint8_t bit, angle, step; uint16_t next; int frames; uint8_t second; };
    for (const Case& c : {Case{0, 0x10, 0xF8, 0x55B2, 342, 0x08}, Case{1, 0x0C, 0x02, 0x55C2, 363, 0x0E}}) {
        SCOPED_TRACE(int(c.bit));
        Boss m;
        m.attack(1, 0x60, 0x70);
        m.step();
        EXPECT_EQ(m.field(kLocal30, kBody), 3);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{3});
        EXPECT_EQ(m.ticks(kBody), 1);
        EXPECT_EQ(m.field(kY, kBody), 0x64);  // drawn off the true position from the first frame
        for (int i = 0; i < 13; i++) m.step();
        EXPECT_EQ(m.field(kSpeed, kBody), 0x78);
        EXPECT_EQ(m.of(kSubState), 1);
        m.rng(Rng::find([&](Rng& r) { return (r.next() & 1) == c.bit; }, 0x0333));
        m.step();
        ASSERT_EQ(m.of(kSubState), 2);
        EXPECT_EQ(m.field(kAngle, kBody), c.angle);
        EXPECT_EQ(m.of(0x38), c.step);
        EXPECT_EQ(m.word(hittable(kBody) + 0x31), c.next);
        EXPECT_EQ(m.field(kCounter, kBody), c.bit ? 0x40 : 0x0A);
        int frames = 0;
        while (m.field(kState, kBody) == 11 && frames < 500) {
            const uint8_t y = m.of(0x33);
            m.step();
            frames++;
            EXPECT_LT(m.field(kAngle, kBody), 0x20);
            if (!c.bit && frames < 0x0A) { EXPECT_EQ(m.of(0x34), 0x70) << frames; }  // heading down
            if (frames == (c.bit ? 0x40 : 0x0A)) {
                EXPECT_EQ(m.field(kAngle, kBody), c.second);
                if (!c.bit) { EXPECT_EQ(m.of(0x33), y); }  // heading right: the true y stays
            }
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(m.field(kState, kBody), 9);
    }
}

// Pattern 2, step by step: the start keeps counter; each jump's target y
// by the jumps left and x from the player clamped to 0x18-0xD8; the last
// count goes to the jump in place.
TEST(ThreePatternBoss, PatternTwoJumpTargets) {
    {
        Boss m;
        m.attack(2);
        m.body(kCounter, 0x77);
        m.step();
        EXPECT_EQ(m.of(kSubState), 1);
        EXPECT_EQ(m.bytes(hittable(kBody) + kCounter, 2), (std::vector<uint8_t>{0x77, 4}));
        EXPECT_EQ(m.bytes(hittable(kBody) + kRadiusY, 2), (std::vector<uint8_t>{9, 9}));
    }
    struct Case { uint8_t counter2, player_x, y, x, anim; };
    for (const Case& c : {Case{4, 0x10, 0x1C, 0x18, 2}, Case{3, 0x18, 0x94, 0x18, 1}, Case{2, 0xD7, 0x1C, 0xD7, 2}, Case{4, 0x17, 0x1C, 0x18, 2},
                          Case{4, 0xD8, 0x1C, 0xD8, 2}, Case{4, 0xF0, 0x1C, 0xD8, 2}, Case{1, 0x80, 0, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.counter2) << " " << int(c.player_x));
        Boss m;
        m.attack(2);
        m.body(kSubState, 1);
        m.body(kCounter2, c.counter2);
        m.player(0x60, c.player_x);
        m.step();
        EXPECT_EQ(m.word(hittable(kBody) + kSpeedZ), 0xFE80);
        EXPECT_EQ(m.field(kCounter2, kBody), c.counter2 - 1);
        if (c.counter2 == 1) {
            EXPECT_EQ(m.of(kSubState), 5);
            continue;
        }
        EXPECT_EQ(m.of(kSubState), 2);
        EXPECT_EQ(m.field(kSpeed, kBody), 0x64);
        EXPECT_EQ(m.bytes(hittable(kBody) + 0x36, 2), (std::vector<uint8_t>{c.y, c.x}));
        EXPECT_EQ(m.field(kLocal30, kBody), c.anim);
        EXPECT_EQ(m.animations(), std::vector<uint8_t>{c.anim});
    }
}

// Pattern 2 after a jump: the landing heads down on an odd count, up on an
// even one; the 30-frame wait runs the animation twice for its last 19
// frames with sound 0x6B on every 8th, then sound 0xBB; the charge makes
// two steps a frame; the jump in place lands into the rest without the
// true position restored.
TEST(ThreePatternBoss, PatternTwoLandWaitChargeEnd) {
    for (uint8_t counter2 : {1, 2}) {
        Boss m;
        m.attack(2);
        m.put(kSubState, {2, 0x05, counter2});
        m.put(kSpeedZ, {0x00, 0x02});
        m.body(kZ, 0xFF);
        m.quiet();
        m.step();
        EXPECT_EQ(m.of(kSubState), 3);
        EXPECT_EQ(m.field(kCounter, kBody), 30);
        EXPECT_EQ(m.field(kAngle, kBody), counter2 == 1 ? 0x10 : 0);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
    }
    {
        Boss m;
        m.attack(2);
        m.put(kSubState, {3, 30});
        std::vector<uint8_t> s, expected;
        std::vector<int> at, expected_at;
        int frames = 0;
        while (m.of(kSubState) == 3 && frames < 40) {
            m.write(kFrameTick, {uint8_t(frames)});
            m.quiet();
            m.step();
            frames++;
            for (uint8_t v : m.sounds()) {
                s.push_back(v);
                at.push_back(frames);
            }
            if (frames >= 11 && frames < 30 && frames % 8 == 1) {
                expected.push_back(0x6B);
                expected_at.push_back(frames);
            }
        }
        expected.push_back(0xBB);
        expected_at.push_back(30);
        EXPECT_EQ(frames, 30);
        EXPECT_EQ(m.of(kSubState), 4);
        EXPECT_EQ(at, expected_at);
        EXPECT_EQ(m.bytes(hittable(kBody) + kYFraction, 4), (std::vector<uint8_t>{0, 0x60, 0, 0x70}));
        EXPECT_EQ(m.ticks(kBody), 10 + 2 * 19 + 1);
        EXPECT_EQ(s, expected);
    }
    {
        Boss m;
        m.attack(2, 0x50, 0x70);
        m.put(kSubState, {4});
        m.body(kAngle, 0x10);
        m.body(kSpeed, 0x64);
        m.step();
        EXPECT_EQ(m.of(kSubState), 4);
        EXPECT_EQ(m.ticks(kBody), 1);
        EXPECT_EQ(m.field(kY, kBody), 0x55);
        EXPECT_EQ(m.field(kX, kBody), 0x70);
    }
    {
        Boss m;
        m.attack(2, 0x50, 0x70);
        m.at(0x80, 0x40, kBody);
        m.put(kSubState, {5});
        m.put(kSpeedZ, {0x00, 0x02});
        m.body(kZ, 0xFF);
        m.quiet();
        m.step();
        EXPECT_EQ(m.field(kState, kBody), 9);
        EXPECT_NE(m.of(0x35), 2);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x8F});
        EXPECT_EQ(m.bytes(hittable(kBody) + kY, 3), (std::vector<uint8_t>{0x80, 0, 0x40}));
    }
}

// The falls in the air: gravity 0x18 in the intro, 0x12 elsewhere; the
// pattern 2 jump heads for its target, the jump in place only animates.
TEST(ThreePatternBoss, AirborneSteps) {
    struct Case { uint8_t state, sub_state, pattern; uint16_t gravity; bool toward; };
    for (const Case& c : {Case{8, 1, 0, 0x18, false}, Case{10, 0, 0, 0x12, true}, Case{11, 2, 2, 0x12, true},
                          Case{11, 5, 2, 0x12, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << "." << int(c.sub_state));
        Boss m;
        m.attack(c.pattern, 0x60, 0x70);
        m.body(kState, c.state);
        m.put(kSubState, {c.sub_state, 100, 2});
        m.put(0x36, {0x1C, 0xA0});
        m.body(kSpeed, 0x64);
        m.body(kZ, 0xE0);
        m.put(kSpeedZ, {0x00, 0xFE});
        m.quiet();
        m.step();
        EXPECT_EQ(m.word(hittable(kBody) + kSpeedZ), 0xFE00 + c.gravity);
        EXPECT_TRUE(m.sounds().empty());
        EXPECT_EQ(m.ticks(kBody), 1);
        EXPECT_EQ(m.of(kSubState), c.sub_state);
        const bool moved = m.bytes(hittable(kBody) + kYFraction, 4) != std::vector<uint8_t>{0, 0x60, 0, 0x70};
        EXPECT_EQ(moved, c.toward);
        if (c.toward && c.state == 11) {
            EXPECT_LT(m.word(hittable(kBody) + kYFraction), 0x6000);
            EXPECT_GT(m.word(hittable(kBody) + kXFraction), 0x7000);
        }
    }
    // The jump's heading toward (0x1C, 0xA0) from (0x60, 0x70), also in a
    // frame whose animation moves to its next entry.
    for (bool advance : {false, true}) {
        SCOPED_TRACE(advance);
        Boss m;
        m.attack(2, 0x60, 0x70);
        m.put(kSubState, {2, 100, 2});
        m.put(0x36, {0x1C, 0xA0});
        m.body(kSpeed, 0x64);
        m.body(kZ, 0xE0);
        m.put(kSpeedZ, {0x00, 0xFE});
        if (advance) m.animate(1);
        m.step();
        EXPECT_EQ(m.field(kAngle, kBody), 2);
    }
}

// Every frame leaves the cartridge RAM bank at 0; a side part passes on
// hits alone, not a defeat or a knock-back.
TEST(ThreePatternBoss, FramesKeepTheRamBankAndOnlyHitsPass) {
    for (uint8_t status : {kRun, kDefeated, kHit, kKnockedBack})
        for (uint8_t page : {kBody, kSide}) {
            SCOPED_TRACE(testing::Message() << int(status) << " " << int(page));
            Boss m;
            m.pair(9);
            m.body(kCounter, 0x80);
            m.set(kHealth, 5, kSide);
            m.put(kInvincible, {0x14}, kSide);
            m.step(status, page);
            EXPECT_EQ(m.translated()->ram_bank, 0);
            EXPECT_EQ(m.interpreted()->ram_bank, 0);
            if (page == kSide) {
                EXPECT_EQ(m.field(kHealth, kBody), status == kHit ? 5 : 16);
                EXPECT_EQ(m.of(kInvincible), status == kHit ? 0x14 : 0);
            }
        }
}

// Walls: a blocked charge of pattern 2 goes to the next jump; the rest's
// wandering and the pattern 0 charge turn away from them first.
TEST(ThreePatternBoss, WallsStopAndTurn) {
    {
        Boss m;
        m.attack(2, 0x50, 0x70);
        m.put(kSubState, {4});
        m.body(kAngle, 0x10);
        m.body(kSpeed, 0x64);
        m.write(0xCE00, std::vector<uint8_t>(0xB0, 0xFF));
        m.step();
        EXPECT_EQ(m.of(kSubState), 1);
        EXPECT_EQ(m.bytes(hittable(kBody) + kYFraction, 4), (std::vector<uint8_t>{0, 0x50, 0, 0x70}));
    }
    struct Case { uint8_t state, sub_state, pattern; };
    for (const Case& c : {Case{9, 0, 0}, Case{11, 2, 0}}) {
        SCOPED_TRACE(int(c.state));
        uint8_t angle[2];
        for (bool wall : {false, true}) {
            Boss m;
            m.attack(c.pattern, 0x50, 0x70);
            m.body(kState, c.state);
            m.put(kSubState, {c.sub_state, 0x50, 2});
            m.body(kAngle, 0x08);
            m.write(kFrameTick, {0x41});
            if (wall) m.write(0xCE00, std::vector<uint8_t>(0xB0, 0xFF));
            m.step();
            angle[wall] = m.field(kAngle, kBody);
        }
        EXPECT_EQ(angle[0], 0x08);
        EXPECT_NE(angle[1], 0x08);
    }
}

} // namespace
