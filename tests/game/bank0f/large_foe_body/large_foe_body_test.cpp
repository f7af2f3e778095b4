// Id 0x05's body: the flashing gate and the pose it restores, the sprite's
// place on the drawn pose, the pose and lower-body timers, the set-up, the
// roam, the choices by health, the three attacks (the lunge's dispatch and
// the volley's rise interpreted) and the sinking defeat.
#include "bank0f_image.h"
#include "tests/game/fixture/bank0e_record.h"

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x5C9B;
constexpr uint16_t kModeState = 0xCFC8, kPoseRequest = 0xCFC9, kPose = 0xCFCA, kCycle = 0xCFCB, kGiantY = 0xCFCC,
                   kGiantX = 0xCFCD, kPartPages = 0xCFD8, kVariant = 0xCC01, kBgOrigin = 0xCD08;
constexpr uint8_t kLeft = 0xD4, kRight = 0xD5;
constexpr Field kInvincible = Field(0x2B), kL32 = Field(0x32), kL33 = Field(0x33), kL34 = Field(0x34),
                kL35 = Field(0x35), kL36 = Field(0x36), kL37 = Field(0x37);

// The body on kPage in a fight under way, its limb ends on kLeft and
// kRight; the foe at home, pose 0 drawn.
struct Body : RecordMachine {
    Body() : RecordMachine(gbx_test_image(), 0x05, 1, kPage, 0x0F) {
        write(kModeState, std::vector<uint8_t>(0x18, 0));
        write(kPartPages, {0xD3, 0xD3, kLeft, kRight, 0xD3, 0xD3, 0xD3, 0xD3});
        for (uint8_t p : {kLeft, kRight}) {
            write(hittable(p), {1, 0x05, uint8_t(p == kLeft ? 4 : 5)});
            set(kCollisionFlags, 0x85, p);
        }
        set(kCollisionFlags, 0x85);
        set(kHealth, 0x30);
        set(kLocal31, 0x50);
        set(kL32, 0x50);
        write(kFrameTick, {1}); // no hum
        allow_fallback(0x0F, 0x5F9A, 0x5F9C);
        allow_fallback(0x0F, 0x60A2, 0x60A7);
        watch("func_0f_66c3");
        watch("func_1847");
        watch("func_184b");
    }
    gbx::Result step(uint8_t status = kRun) { return frame(kHandler, status); }
    void state(uint8_t s, uint8_t sub = 0) {
        set(kState, s);
        set(kSubState, sub);
    }
    void giant(uint8_t y, uint8_t x) { write(kGiantY, {y, x}); }
    std::vector<uint8_t> giant() const { return bytes(kGiantY, 2); }
    // Pages of the enabled secondary records with `id`.
    std::vector<uint8_t> shots(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = 0xD0; p < 0xE0; p++)
            if (read(secondary(uint8_t(p))) && read(uint16_t(secondary(uint8_t(p)) + 1)) == id) out.push_back(uint8_t(p));
        return out;
    }
    std::vector<uint8_t> poses() const {
        std::vector<uint8_t> out;
        for (const auto& c : calls_of("func_0f_66c3")) out.push_back(c.a);
        return out;
    }
};

// While the foe flashes the state waits; on its last frame the pose comes
// back: 8 or 9 by the heading during a lunge's wait or dash, else the rest
// pose of the phase. The defeat never waits.
TEST(LargeFoeBody, FlashingGate) {
    struct Case { uint8_t state, sub, angle, invincible, local30; bool runs; int pose; };
    for (const Case& c : {Case{13, 0, 0, 0, 3, true, -1}, Case{13, 0, 0, 2, 3, false, -1}, Case{13, 0, 0, 1, 3, false, 1},
                          Case{8, 2, 0x18, 1, 4, false, 8}, Case{8, 3, 0x08, 1, 4, false, 9},
                          Case{8, 4, 0x18, 1, 5, false, 1}, Case{8, 1, 0x18, 1, 4, false, 0},
                          Case{8, 2, 0x07, 1, 4, false, 9}, Case{5, 2, 0x18, 1, 4, false, 0},
                          Case{14, 1, 0, 5, 4, true, -1}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.sub) << " " << int(c.invincible));
        Body m;
        m.state(c.state, c.sub);
        m.set(kAngle, c.angle);
        m.set(kInvincible, c.invincible);
        m.set(kLocal30, c.local30);
        ASSERT_TRUE(m.step().ok);
        if (c.state == 13) {
            EXPECT_EQ(m.field(kState), c.runs ? 2 : 13);
        }
        if (c.state == 14) {
            EXPECT_EQ(m.field(kSubState), 2);
        }
        if (c.pose < 0) {
            EXPECT_TRUE(m.poses().empty());
        } else {
            EXPECT_EQ(m.poses(), std::vector<uint8_t>{uint8_t(c.pose)});
            EXPECT_EQ(m.read(kPoseRequest), c.pose | 0x80);
        }
    }
}

// The sprite rides on the drawn pose's row (not the requested one), the
// animation restarts only when the row's differs.
TEST(LargeFoeBody, Placement) {
    struct Case { uint8_t pose, dy, dx, anim; };
    for (const Case& c : {Case{0x01, 0x48, 0x50, 0}, Case{0x82, 0x41, 0x50, 1}, Case{0x05, 0x41, 0x50, 1},
                          Case{0x07, 0x41, 0x47, 2}, Case{0x08, 0x48, 0x50, 0}}) {
        SCOPED_TRACE(int(c.pose));
        Body m;
        m.state(13);
        m.set(kInvincible, 2);
        m.write(kPose, {c.pose});
        m.giant(0xF0, 0xC0);
        m.set(kDirection, 1);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kY), uint8_t(0xF0 + c.dy));
        EXPECT_EQ(m.field(kX), uint8_t(0xC0 + c.dx));
        EXPECT_EQ(m.field(kDirection), c.anim);
        EXPECT_EQ(m.animations(), c.anim == 1 ? std::vector<uint8_t>{} : std::vector<uint8_t>{c.anim});
    }
}

// The pose timer toggles the phase below pose 8 and posts the pose every
// 20 frames (6 while flashing); the cycle timer steps the lower body every
// 12 frames (4), through 0-5, a frame not yet drawn starting again at 0.
TEST(LargeFoeBody, Timers) {
    struct Case { uint8_t invincible, local30, cycle; uint8_t reload31, reload32, pose, next; };
    for (const Case& c : {Case{0, 2, 0x04, 0x14, 0x0C, 0x83, 0x85}, Case{3, 3, 0x05, 6, 4, 0x82, 0x80},
                          Case{0, 9, 0x02, 0x14, 0x0C, 0x89, 0x83}, Case{0, 4, 0x81, 0x14, 0x0C, 0x85, 0x80},
                          Case{4, 3, 0x05, 6, 4, 0x82, 0x80}, Case{0, 7, 0x02, 0x14, 0x0C, 0x86, 0x83},
                          Case{0, 8, 0x02, 0x14, 0x0C, 0x88, 0x83}}) {
        SCOPED_TRACE(testing::Message() << int(c.invincible) << " " << int(c.local30) << " " << int(c.cycle));
        Body m;
        m.state(13);
        m.set(kInvincible, c.invincible);
        m.set(kLocal30, c.local30);
        m.set(kLocal31, 1);
        m.set(kL32, 1);
        m.write(kCycle, {c.cycle});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kLocal31), c.reload31);
        EXPECT_EQ(m.field(kL32), c.reload32);
        EXPECT_EQ(m.read(kPoseRequest), c.pose);
        EXPECT_EQ(m.field(kLocal30), c.pose & 0x7F);
        EXPECT_EQ(m.read(kCycle), c.next);
    }
    // Between reloads each timer counts one a frame.
    Body m;
    m.state(13);
    m.set(kLocal31, 5);
    m.set(kL32, 5);
    m.write(kPoseRequest, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal31), 4);
    EXPECT_EQ(m.field(kL32), 4);
    EXPECT_EQ(m.read(kPoseRequest), 0);
}

// The hum every 64 frames in the fighting states only.
TEST(LargeFoeBody, Hum) {
    for (uint8_t state : {1, 2, 13, 14}) {
        for (uint8_t tick : {0x40, 0x41}) {
            SCOPED_TRACE(testing::Message() << int(state) << " " << int(tick));
            Body m;
            m.state(state, state == 1 ? 0 : state == 14 ? 2 : 3);
            m.set(kCounter, 9);
            m.set(kInvincible, 2);
            m.write(kFrameTick, {tick});
            ASSERT_TRUE(m.step().ok);
            const bool hum = tick == 0x40 && state >= 2 && state <= 13;
            std::vector<uint8_t> want;
            if (hum) want.push_back(0x7C);
            if (state == 14 && tick == 0x40) want.push_back(0xB3); // the sinking's own rumble
            EXPECT_EQ(m.sounds(), want);
        }
    }
}

// The set-up: the weaker variant's health, the hit box on, the fade; then
// the roar at 60 frames left, the words at 0, and the fight once they close.
TEST(LargeFoeBody, SetUpAndIntroduction) {
    for (uint8_t variant : {0, 1, 0x40}) {
        SCOPED_TRACE(int(variant));
        Body m;
        m.write(kVariant, {variant});
        m.state(0);
        m.set(kCollisionFlags, 0x05);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kCounter), 0x5A);
        EXPECT_EQ(m.field(kSpeed), 0x14);
        EXPECT_EQ(m.field(kCollisionFlags), 0x85);
        EXPECT_EQ(m.field(kHealth), variant ? 0x30 : 0x22);
        EXPECT_EQ(m.field(kDrawFlags), 0x83);
        EXPECT_EQ(m.bytes(hittable(kPage) + 0x1B, 2), (std::vector<uint8_t>{5, 5}));
        EXPECT_EQ(m.read(0xC4AB), 0x0A);
        EXPECT_EQ(m.read(0xC4B0), 4);
        // The pose timers, one frame on.
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.field(kLocal31), 0x13);
        EXPECT_EQ(m.field(kL32), 0x0B);
    }
    Body m;
    m.state(1);
    m.set(kCounter, 0x3D);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x7C});
    m.set(kCounter, 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    ASSERT_EQ(m.calls_of("func_184b").size(), 1u);
    EXPECT_EQ(m.calls_of("func_184b")[0].b, 0x50);
    EXPECT_EQ(m.calls_of("func_184b")[0].c, 0x1E);
    EXPECT_EQ(m.bytes(0xCBAC, 3), (std::vector<uint8_t>{6, m.read(0xCBAD), 8}));
    m.write(0xCBCA, {1});
    m.write(0xCCA4, {1});
    m.write(0xCC02, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.read(0xCBCA) | m.read(0xCCA4) | m.read(0xCC02), 0);
    EXPECT_EQ(m.read(kMusicPlaying), 0x32);
}

// Choices: above the threshold (0x18, or 0x11 for the weaker variant) A
// when the random byte is below 0xA0 else B, then B, then roaming; below
// it even odds of A and B, then always C.
TEST(LargeFoeBody, Choices) {
    struct Case { uint8_t state, variant, health; uint16_t seed; };
    for (const Case& c : {Case{4, 1, 0x18, 0x0000}, Case{4, 1, 0x18, 0x4000}, Case{4, 1, 0x17, 0x1234}, Case{4, 0, 0x11, 0x7777},
                          Case{4, 0, 0x10, 0x0102}, Case{7, 1, 0x18, 0}, Case{7, 1, 0x17, 0}, Case{10, 0, 0x11, 0},
                          Case{10, 0, 0x10, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.health) << " " << c.seed);
        Body m;
        m.write(kVariant, {c.variant});
        m.state(c.state, 3);
        m.set(kHealth, c.health);
        m.set(kL37, 1);
        m.rng(c.seed);
        Rng r{c.seed};
        const uint8_t roll = r.next();
        const bool healthy = c.health >= (c.variant ? 0x18 : 0x11);
        uint8_t want = 0;
        if (c.state == 4) want = healthy ? (roll < 0xA0 ? 5 : 8) : ((roll & 1) ? 5 : 8);
        if (c.state == 7) want = healthy ? 8 : 11;
        if (c.state == 10) want = healthy ? 2 : 11;
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), want);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kL37), 0);
    }
}


// The roam starts up (step +1) or down (step -1) by one random bit; a
// waypoint within 6 pixels gives the next one in the same frame, sub-state 2
// kept; after 16 legs the phase ends toward a random point for a random
// time, speed 0x14.
TEST(LargeFoeBody, Roam) {
    for (uint16_t seed : {0x0001, 0x0002}) {
        SCOPED_TRACE(seed);
        Body m;
        m.state(2);
        m.set(kSpeed, 0x5A); // left by the phase before
        m.rng(seed);
        Rng r{seed};
        const bool up = r.next() & 1;
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kCounter2), 0x10);
        EXPECT_EQ(m.field(kL34), up ? 1 : 0xFF);
        EXPECT_EQ(m.field(kAngle), up ? 0 : 0x10);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kL33), up ? 1 : 7);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL35, 2), up ? (std::vector<uint8_t>{0xF8, 0x10}) : (std::vector<uint8_t>{0x08, 0xF0}));
    }
    // Within 6 on both axes of waypoint 3 (0x08, 0x10): on to 4 at once.
    struct Near { uint8_t y, x; bool next; };
    for (const Near& c : {Near{0x02, 0x16, true}, Near{0x0E, 0x0A, true}, Near{0x01, 0x10, false}, Near{0x08, 0x17, false},
                           Near{0x0F, 0x10, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.y) << " " << int(c.x));
        Body m;
        m.state(2, 2);
        m.set(kCounter, 9);
        m.set(kCounter2, 5);
        m.set(kL33, 3);
        m.set(kL34, 1);
        m.write(uint16_t(hittable(kPage) + kL35), {0x08, 0x10});
        m.giant(c.y, c.x);
        m.set(kSpeed, 0x1E);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL33), c.next ? 4 : 3);
        EXPECT_EQ(m.field(kCounter2), c.next ? 4 : 5);
        EXPECT_EQ(m.field(kCounter), c.next ? 7 : 8);
        EXPECT_EQ(m.field(kSubState), 2) << "still roaming, not the end-piece wait";
        EXPECT_NE(m.giant(), (std::vector<uint8_t>{c.y, c.x})); // it moved
    }
    // On even counts the heading turns one step toward the waypoint.
    for (uint8_t count : {3, 4}) {
        SCOPED_TRACE(int(count));
        Body m;
        m.state(2, 2);
        m.set(kCounter, count);
        m.set(kCounter2, 5);
        m.write(uint16_t(hittable(kPage) + kL35), {0x00, 0x20});
        m.giant(0x00, 0x00);
        m.set(kAngle, 0);
        m.set(kSpeed, 0x1E);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), count == 3 ? 1 : 0);
    }
    // The last leg: on to state 3.
    Body m;
    m.state(2, 1);
    m.set(kCounter2, 1);
    m.set(kL33, 2);
    m.rng(0x1357);
    Rng r{0x1357};
    uint8_t point;
    do point = r.next() & 7; while (false);
    const uint8_t time = r.next() & 7;
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.field(kSpeed), 0x14);
    EXPECT_EQ(m.field(kL33), point);
    const uint8_t points[8][2] = {{0xF8, 0xF0}, {0x08, 0xF0}, {0xF8, 0xFC}, {0x08, 0xFC}, {0xF8, 0x04}, {0x08, 0x04}, {0xF8, 0x10}, {0x08, 0x10}};
    EXPECT_EQ(m.bytes(hittable(kPage) + kL35, 2), (std::vector<uint8_t>{points[point][0], points[point][1]}));
    const uint8_t durations[8] = {0x1E, 0x3C, 0x3C, 0x5A, 0x5A, 0x5A, 0x78, 0x78};
    EXPECT_EQ(m.field(kCounter), durations[time]);
}

// A hit while roaming ends it at the next waypoint; a pause low on the
// screen sends the limb end on the controlled character's side (left when it
// is left of the body), which reports back through the counter.
TEST(LargeFoeBody, RoamStrike) {
    struct Case { uint8_t player_x; uint8_t limb; };
    for (const Case& c : {Case{0x4F, kLeft}, Case{0x50, kRight}, Case{0x51, kRight}}) {
        SCOPED_TRACE(int(c.player_x));
        Body m;
        m.state(2, 3);
        m.set(kCounter, 1);
        m.set(kCounter2, 5);
        m.set(kL37, 1);
        m.at(0x48, 0x50);
        m.controller(0x80, c.player_x);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kCounter2), 0);
        EXPECT_EQ(m.field(kL37), 0);
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.field(kLocal30, c.limb), 1);
        EXPECT_EQ(m.field(kLocal30, c.limb == kLeft ? kRight : kLeft), 0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 4);
        m.set(kCounter, 1); // the limb end's report
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x96);
    }
    // Counting a leg out low on the screen, a roll below 0xA0 pauses.
    for (uint16_t seed : {0x0000, 0x4000}) {
        Body m;
        m.state(2, 2);
        m.set(kCounter, 1);
        m.set(kCounter2, 5);
        m.giant(0x00, 0x00);
        m.write(uint16_t(hittable(kPage) + kL35), {0x40, 0x40});
        m.rng(seed);
        Rng r{seed};
        const bool pause = r.next() < 0xA0;
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), pause ? 3 : 2);
        EXPECT_EQ(m.field(kCounter), 0x1E);
    }
}

// Attack A: over the controlled character, two poses, the drop ten frames
// into the second (none without a free record), and the round count; a hit
// makes the round under way the last.
TEST(LargeFoeBody, HoverAttack) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Body m;
        m.state(5, 3);
        m.set(kCounter, 0x15);
        m.set(kCounter2, 3);
        m.at(0x48, 0x60);
        if (full) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        const auto drops = m.shots(0x33);
        if (full) {
            EXPECT_TRUE(drops.empty());
            EXPECT_TRUE(m.sounds().empty());
        } else {
            ASSERT_EQ(drops.size(), 1u);
            EXPECT_EQ(m.sec(kY, drops[0]), 0x60);
            EXPECT_EQ(m.sec(kX, drops[0]), 0x60);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x7F});
        }
    }
    struct Case { uint8_t rounds, hit; uint8_t state, sub, rounds_after; };
    for (const Case& c : {Case{3, 0, 5, 1, 2}, Case{1, 0, 6, 3, 0}, Case{3, 1, 6, 3, 0}}) {
        SCOPED_TRACE(testing::Message() << int(c.rounds) << " " << int(c.hit));
        Body m;
        m.state(5, 3);
        m.set(kCounter, 1);
        m.set(kCounter2, c.rounds);
        m.set(kL37, c.hit);
        m.set(kLocal30, 5);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), c.state);
        EXPECT_EQ(m.field(kCounter2), c.rounds_after);
        EXPECT_EQ(m.field(kL37), 0);
        EXPECT_EQ(m.poses().front(), 1);
        if (c.state == 5) {
            EXPECT_EQ(m.field(kCounter), 0x2D);
        }
        if (c.state == 5) {
            EXPECT_EQ(m.field(kSubState), 1);
            EXPECT_TRUE(m.shots(0x33).empty());
            EXPECT_TRUE(m.sounds().empty());
        }
    }
    // Following: toward (0, x - 0x50), then the first attack pair.
    Body m;
    m.state(5, 1);
    m.set(kCounter, 2);
    m.set(kSpeed, 0x19);
    m.set(kLocal30, 1);
    m.controller(0x80, 0x90);
    m.giant(0x00, 0x00);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kAngle), 8);
    EXPECT_EQ(m.giant()[0], 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.poses(), std::vector<uint8_t>{3});
}

// Attack B: the side by the body's x (0x50 is right), the lunge's pose and
// heading, the limb end ahead of the dash, and the settle to home height.
TEST(LargeFoeBody, Lunge) {
    for (uint8_t x : {0x4F, 0x50}) {
        SCOPED_TRACE(int(x));
        Body m;
        m.state(8, 0);
        m.at(0x48, x);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        const uint8_t tx = x < 0x50 ? 0xC0 : 0x40;
        EXPECT_EQ(m.bytes(hittable(kPage) + kL35, 2), (std::vector<uint8_t>{0x20, tx}));
        m.giant(0x20, tx);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.poses(), std::vector<uint8_t>{uint8_t(x < 0x50 ? 9 : 8)});
        EXPECT_EQ(m.field(kL36), x < 0x50 ? 0x48 : 0xB8);
        EXPECT_EQ(m.field(kAngle), x < 0x50 ? 0x08 : 0x18);
        m.set(kCounter, 1);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.field(kSpeed), 0x5A);
        EXPECT_EQ(m.field(kLocal30, x < 0x50 ? kLeft : kRight), 2);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x7F});
        // A hit changes nothing; within 2 pixels either side the dash ends, at 3 not.
        m.set(kL37, 1);
        m.giant(0x20, uint8_t(m.field(kL36) - 3));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 3);
        m.giant(0x20, uint8_t(m.field(kL36) + (x < 0x50 ? 2 : -2)));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 4);
        EXPECT_EQ(m.field(kSpeed), 0x1E);
        EXPECT_EQ(m.poses(), std::vector<uint8_t>{0}) << "the rest pose for the rise";
        EXPECT_EQ(m.field(kLocal30), 0);
    }
    Body m;
    m.state(8, 6);
    m.giant(0xFE, 0x00);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.giant()[0], 0xFF);
    EXPECT_EQ(m.field(kState), 8);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.giant()[0], 0x00);
    EXPECT_EQ(m.field(kState), 9);
    // Rising ends exactly at 0xD0; returning ends when centred.
    Body r;
    r.state(8, 5);
    r.giant(0xC0, 0x00);
    ASSERT_TRUE(r.step().ok);
    EXPECT_EQ(r.field(kSubState), 6);
    EXPECT_EQ(r.giant(), (std::vector<uint8_t>{0xC0, 0x00}));
    // Off centre it curves toward (0xB0, 0) every fourth count.
    for (uint8_t count : {1, 2}) {
        Body b;
        b.state(8, 5);
        b.giant(0xC0, 0x20);
        b.set(kCounter, count);
        b.set(kAngle, 0x10);
        b.set(kSpeed, 0x5A);
        ASSERT_TRUE(b.step().ok);
        EXPECT_EQ(b.field(kSubState), 5);
        EXPECT_EQ(b.field(kAngle), count == 1 ? 0x11 : 0x10);
        EXPECT_NE(b.giant(), (std::vector<uint8_t>{0xC0, 0x20}));
    }
}

// Attack C: a hit ends it at once; each shot takes the next aim, wrapping
// at 32; without a free record the shot waits 20 frames uncounted; the
// last goes to state 12 with the rest pose.
TEST(LargeFoeBody, Volley) {
    {
        Body m;
        m.state(11, 3);
        m.set(kL37, 1);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kL37), 1);
    }
    const uint8_t aims[32] = {0x08, 0xA0, 0x18, 0x90, 0x28, 0x80, 0x38, 0x70, 0x48, 0x60, 0x58, 0x50, 0x68, 0x40, 0x78, 0x30,
                              0x88, 0x20, 0x98, 0x10, 0x00, 0x50, 0x30, 0x70, 0x10, 0x90, 0x40, 0x60, 0x20, 0x80, 0x08, 0x98};
    struct Case { uint8_t index, left; bool full; uint8_t local30 = 3; };
    for (const Case& c : {Case{0x1F, 5, false}, Case{0x07, 1, false}, Case{0x10, 5, true}, Case{0x08, 1, false, 4}}) {
        SCOPED_TRACE(testing::Message() << int(c.index) << " " << int(c.left) << " " << c.full);
        Body m;
        m.state(11, 3);
        m.set(kCounter, 1);
        m.set(kCounter2, c.left);
        m.set(kL33, c.index);
        m.set(kLocal30, c.local30);
        m.at(0x48, 0x50);
        if (c.full) m.fill(0xC0);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kCounter), 0x14);
        const auto shots = m.shots(0x4A);
        if (c.full) {
            EXPECT_TRUE(shots.empty());
            EXPECT_EQ(m.field(kL33), c.index);
            EXPECT_EQ(m.field(kCounter2), c.left);
            continue;
        }
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(m.sec(kLocal31, shots[0]), aims[c.index]);
        EXPECT_EQ(m.sec(kY, shots[0]), 0x60);
        EXPECT_EQ(m.sec(kX, shots[0]), 0x50);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA4});
        EXPECT_EQ(m.field(kL33), (c.index + 1) & 0x1F);
        EXPECT_EQ(m.field(kState), c.left == 1 ? 12 : 11);
        EXPECT_EQ(m.poses(), c.left == 1 ? std::vector<uint8_t>{uint8_t(c.local30 & 1)} : std::vector<uint8_t>{});
    }
    // The rise (interpreted) to (0xF8, 0), then the aim with a random start.
    for (uint8_t phase : {6, 5}) {
        SCOPED_TRACE(int(phase));
        Body m;
        m.state(11, 1);
        m.giant(0xF8, 0x00);
        m.set(kLocal30, phase);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.poses(), std::vector<uint8_t>{uint8_t(2 + (phase & 1))});
        m.set(kCounter, 0x1F);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.poses(), std::vector<uint8_t>{uint8_t(4 + (phase & 1))});
    }
    Body m;
    m.state(11, 2);
    m.set(kCounter, 1);
    m.rng(0x2468);
    Rng r{0x2468};
    const uint8_t start = r.next() & 0x18;
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kCounter2), 0x18);
    EXPECT_EQ(m.field(kL33), start);
}

// The defeat: hit boxes off, the mode told, the background where the foe
// was, the words; then the rumble, and the sinking that shakes back to the
// same x every four frames.
TEST(LargeFoeBody, Defeat) {
    Body m;
    m.state(14, 0);
    m.giant(0x10, 0xF0);
    m.set(kCounter, 7);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    for (uint8_t p : {kPage, kLeft, kRight}) EXPECT_EQ(m.field(kCollisionFlags, p), 0x05);
    EXPECT_EQ(m.read(kModeState), 4);
    EXPECT_EQ(m.bytes(kBgOrigin, 2), (std::vector<uint8_t>{0xF0, 0x10}));
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
    ASSERT_EQ(m.calls_of("func_1847").size(), 1u);
    EXPECT_EQ(m.calls_of("func_1847")[0].b, 0x50);
    EXPECT_EQ(m.calls_of("func_1847")[0].c, 0x1F);
    EXPECT_EQ(m.read(0xCBAC), 4);
    EXPECT_EQ(m.read(0xCBAE) & ~2, 8);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xF0, 0xBC}));
    m.write(kSoundIndex, {0xA0});
    m.write(kFrameTick, {0x0D});
    std::vector<uint8_t> xs, ys;
    for (int f = 0; f < 8; f++) {
        ASSERT_TRUE(m.step().ok);
        xs.push_back(m.giant()[1]);
        ys.push_back(m.giant()[0]);
        m.write(kFrameTick, {uint8_t(m.read(kFrameTick) + 1)});
    }
    // counter 0 -> FF, FE, ...: shake bytes 3, 2, 1, 0 = +1, -4, +6, -3.
    EXPECT_EQ(xs, (std::vector<uint8_t>{0xF1, 0xED, 0xF3, 0xF0, 0xF1, 0xED, 0xF3, 0xF0}));
    EXPECT_GT(ys.back(), 0x10);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xB3});
}

// The record's 0x40 bytes, and the offsets a frame sets whatever the state
// runs: the sprite's place, its animation and the two pose timers.
std::vector<uint8_t> record(const Body& m) { return m.bytes(hittable(kPage), 0x40); }
bool per_frame(int offset) {
    return offset == kDirection || offset == kY || offset == kX || (offset >= 0x18 && offset <= 0x23) ||
           offset == kLocal31 || offset == kL32;
}
void expect_only(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                 std::vector<std::pair<int, uint8_t>> changes) {
    std::vector<uint8_t> want = before;
    for (auto [offset, value] : changes) want[size_t(offset)] = value;
    for (int i = 0; i < 0x40; i++)
        if (!per_frame(i)) { EXPECT_EQ(after[size_t(i)], want[size_t(i)]) << "offset " << i; }
}

// The drawing's offset with the sub-pixels the record keeps for it: a
// frame's move is often below a pixel.
std::vector<uint8_t> offset(const Body& m) {
    return {m.read(kGiantY), m.field(kYFraction), m.read(kGiantX), m.field(kXFraction)};
}

// The one-frame steps: what each sets, and that nothing else of the record
// moves; a step that only starts a phase does not move the foe either.
TEST(LargeFoeBody, StepsLeaveTheRest) {
    struct Case {
        uint8_t state, sub, l37;
        std::vector<std::pair<int, uint8_t>> changes;
    };
    const Case cases[] = {
        {5, 0, 0, {{kSubState, 1}, {kCounter, 0x2D}, {kCounter2, 4}, {kSpeed, 0x19}}},
        {11, 0, 0, {{kSubState, 1}, {kSpeed, 0x1E}}},
        {13, 5, 1, {{kState, 2}, {kSubState, 0}, {kL37, 0}}},
        {3, 5, 0, {{kState, 4}, {kCounter, 0}}},
        {9, 2, 0, {{kState, 10}, {kCounter, 0}}},
        {6, 2, 0, {{kState, 7}, {kCounter, 0}}},
        {12, 2, 0, {{kState, 13}, {kCounter, 0}}},
        {7, 3, 1, {{kState, 8}, {kSubState, 0}, {kL37, 0}}},
        {10, 3, 1, {{kState, 2}, {kSubState, 0}, {kL37, 0}}},
        {11, 3, 1, {{kState, 12}}},
        // The roar's wait, the strike's wait, the lunge's wait, the drop's
        // wait: only the count.
        {1, 0, 0, {{kCounter, 0x1F}}},
        {2, 3, 0, {{kCounter, 0x1F}}},
        {8, 2, 0, {{kCounter, 0x1F}}},
        {5, 3, 0, {{kCounter, 0x10}}},
        {5, 2, 0, {{kCounter, 0x1F}}},
        // A hit in the hover's raise makes it the last round; the volley's
        // aim and shot between their counts.
        {5, 2, 1, {{kL37, 0}, {kCounter2, 0}, {kCounter, 0x1F}}},
        {11, 2, 0, {{kCounter, 0x2F}}},
        {11, 3, 0, {{kCounter, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.sub));
        Body m;
        m.state(c.state, c.sub);
        m.set(kCounter, c.changes.back().first == kCounter ? uint8_t(c.changes.back().second + 1) : 1);
        m.set(kCounter2, 9);
        m.set(kSpeed, 0x44);
        m.set(kL37, c.l37);
        m.write(uint16_t(hittable(kPage) + kL33), {3, 1, 0x30, 0x30});
        m.giant(0x12, 0x34);
        const auto before = record(m);
        ASSERT_TRUE(m.step().ok);
        expect_only(before, record(m), c.changes);
        EXPECT_EQ(m.giant(), (std::vector<uint8_t>{0x12, 0x34}));
        EXPECT_TRUE(m.poses().empty());
        EXPECT_TRUE(m.sounds().empty());
    }
}

// Wandering: toward the point while the time lasts (the angle from the
// point's y and x), a fresh point once there, never the one just left.
TEST(LargeFoeBody, Wander) {
    // Offsets are lifted clear of the wrap: a carry out of a lift must not
    // shift the other axis.
    struct Case { uint8_t ty, tx, angle; uint8_t gy = 0x10, gx = 0x08; };
    for (const Case& c : {Case{0x10, 0x30, 0x08}, Case{0x30, 0x08, 0x10}, Case{0x10, 0x00, 0x18},
                          Case{0xF4, 0x00, 0x10, 0xF0, 0x00}, Case{0x00, 0xB4, 0x08, 0x00, 0xB0}}) {
        SCOPED_TRACE(testing::Message() << int(c.ty) << " " << int(c.tx));
        Body m;
        m.state(3, 0);
        m.set(kCounter, 5);
        m.set(kSpeed, 0x1E);
        m.set(kAngle, 0x04);
        m.write(uint16_t(hittable(kPage) + kL33), {3, 1, c.ty, c.tx});
        m.giant(c.gy, c.gx);
        const auto at = offset(m);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.angle);
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_NE(offset(m), at);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL33, 4), (std::vector<uint8_t>{3, 1, c.ty, c.tx}));
    }
    // At the point: every point of the table by a draw, the draw equal to
    // the point just left thrown away.
    const uint8_t points[8][2] = {{0xF8, 0xF0}, {0x08, 0xF0}, {0xF8, 0xFC}, {0x08, 0xFC},
                                  {0xF8, 0x04}, {0x08, 0x04}, {0xF8, 0x10}, {0x08, 0x10}};
    for (uint8_t p = 0; p < 8; p++) {
        SCOPED_TRACE(int(p));
        const uint8_t left = uint8_t((p + 3) & 7);
        const uint16_t seed = Rng::find([&](Rng& r) { return (r.next() & 7) == left && (r.next() & 7) == p; });
        ASSERT_NE(seed, 0);
        Body m;
        m.state(3, 0);
        m.set(kCounter, 5);
        m.set(kAngle, 0x04);
        m.write(uint16_t(hittable(kPage) + kL33), {left, 1, 0x22, 0x44});
        m.giant(0x22, 0x44);
        m.rng(seed);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL33, 4), (std::vector<uint8_t>{p, 1, points[p][0], points[p][1]}));
        EXPECT_EQ(m.giant(), (std::vector<uint8_t>{0x22, 0x44}));
        EXPECT_EQ(m.field(kAngle), 0x04);
        EXPECT_EQ(m.field(kCounter), 4);
        EXPECT_EQ(m.field(kState), 3);
    }
}

// The roam's pause: only when the count runs out with the drawing at least
// 0x40 below 0x10 (so 0x50 on, or above 0x10), and a roll below 0xA0; the
// pause frame does not move.
TEST(LargeFoeBody, RoamPauseBounds) {
    struct Case { uint8_t gy, roll; bool rolls, pause; };
    for (const Case& c : {Case{0x50, 0x9F, true, true}, Case{0x4F, 0x00, false, false}, Case{0x0F, 0x9F, true, true},
                          Case{0x10, 0x00, false, false}, Case{0x60, 0xA0, true, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.gy) << " " << int(c.roll));
        const uint16_t seed = c.roll == 0 ? 0 : Rng::find([&](Rng& r) { return r.next() == c.roll; });
        Body m;
        m.state(2, 2);
        m.set(kCounter, 1);
        m.set(kCounter2, 5);
        m.set(kSpeed, 0x1E);
        m.set(kAngle, 0x10);
        m.giant(c.gy, 0x00);
        m.write(uint16_t(hittable(kPage) + kL35), {uint8_t(c.gy + 0x20), 0x00});
        m.rng(seed);
        Rng r{seed};
        if (c.rolls) r.next();
        const auto at = offset(m);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.rng(), r.s);
        EXPECT_EQ(m.field(kSubState), c.pause ? 3 : 2);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kAngle), 0x10);
        if (c.pause) {
            EXPECT_EQ(offset(m), at);
        } else {
            EXPECT_NE(offset(m), at);
        }
    }
}

// Steering on an even count turns one step toward the waypoint, the angle
// taken from the drawing's y and x to the waypoint's; an odd count only
// moves. 7 below the waypoint is not near it.
TEST(LargeFoeBody, RoamSteer) {
    // The last row's drawing y, x and the bytes around them all differ.
    struct Case { uint8_t count, ty, tx, from, to; uint8_t gy = 0x10, gx = 0x08; };
    for (const Case& c : {Case{3, 0x10, 0x30, 0x09, 0x08}, Case{3, 0x10, 0x30, 0x07, 0x08}, Case{3, 0x30, 0x08, 0x11, 0x10},
                          Case{2, 0x10, 0x30, 0x09, 0x09}, Case{3, 0x17, 0x08, 0x11, 0x10},
                          Case{3, 0x00, 0x60, 0x07, 0x08, 0x00, 0x20}}) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << int(c.ty) << " " << int(c.tx) << " " << int(c.from));
        Body m;
        m.state(2, 2);
        m.set(kCounter, c.count);
        m.set(kCounter2, 5);
        m.set(kL33, 3);
        m.set(kL34, 1);
        m.set(kSpeed, 0x1E);
        m.set(kAngle, c.from);
        m.write(uint16_t(hittable(kPage) + kL35), {c.ty, c.tx});
        m.giant(c.gy, c.gx);
        m.write(kCycle, {0x70});
        const auto at = offset(m);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.to);
        EXPECT_EQ(m.field(kL33), 3);
        EXPECT_EQ(m.field(kCounter2), 5);
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_NE(offset(m), at);
    }
}

// Rising after the dash: every fourth count the heading turns toward
// straight up; the rise ends at 0xD0 exactly, the counter cleared.
TEST(LargeFoeBody, LungeRise) {
    struct Case { uint8_t count, angle, gy, speed; uint8_t angle_after, sub_after; };
    for (const Case& c : {Case{5, 0x08, 0xD0, 0, 0x07, 5}, Case{6, 0x08, 0xD1, 0, 0x08, 4}, Case{5, 0x38, 0xCF, 0, 0x39, 4},
                          Case{9, 0x00, 0x40, 0x1E, 0x00, 4}}) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << int(c.gy));
        Body m;
        m.state(8, 4);
        m.set(kCounter, c.count);
        m.set(kCounter2, 7);
        m.set(kAngle, c.angle);
        m.set(kSpeed, c.speed);
        m.giant(c.gy, 0x00);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.angle_after & 0x1F);
        EXPECT_EQ(m.field(kSubState), c.sub_after);
        EXPECT_EQ(m.field(kCounter), c.sub_after == 5 ? 0 : c.count - 1);
        EXPECT_EQ(m.field(kCounter2), 7);
        EXPECT_EQ(m.field(kState), 8);
        if (c.speed) {
            EXPECT_LT(m.giant()[0], c.gy);
        } else {
            EXPECT_EQ(m.giant(), (std::vector<uint8_t>{c.gy, 0x00}));
        }
    }
}

// The way back aims at (0xB0, 0): one pixel right of it on its row the aim
// is straight left, so the turn goes toward 0x18 from either side.
// Left of it the aim is straight right, one row below and one right of it
// up and left.
TEST(LargeFoeBody, LungeReturnAim) {
    struct Case { uint8_t gy, gx, from, to; };
    for (const Case& c : {Case{0xB0, 0x01, 0x17, 0x18}, Case{0xB0, 0x01, 0x19, 0x18}, Case{0xB0, 0xF8, 0x07, 0x08},
                          Case{0xAF, 0x01, 0x12, 0x13}}) {
        SCOPED_TRACE(testing::Message() << int(c.gy) << " " << int(c.gx) << " " << int(c.from));
        Body m;
        m.state(8, 5);
        m.set(kCounter, 5);
        m.set(kAngle, c.from);
        m.set(kSpeed, 0);
        m.giant(c.gy, c.gx);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), c.to);
        EXPECT_EQ(m.field(kSubState), 5);
        EXPECT_EQ(m.field(kCounter), 4);
    }
    // Centred, the return ends without a move.
    Body m;
    m.state(8, 5);
    m.set(kCounter, 5);
    m.set(kAngle, 0x10);
    m.set(kSpeed, 0x1E);
    m.giant(0xB8, 0x00);
    const auto at = offset(m);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(offset(m), at);
}

// The hover's legs: toward 0x50 left of the character on the top row (the
// angle says which point), then each pose pair by the phase, with the
// counts they set.
TEST(LargeFoeBody, HoverLegs) {
    for (uint8_t gx : {0x3F, 0x41}) {
        SCOPED_TRACE(int(gx));
        Body m;
        m.state(5, 1);
        m.set(kCounter, 5);
        m.set(kSpeed, 0x19);
        m.set(kAngle, 0x04);
        m.controller(0x80, 0x90);
        m.giant(0x00, gx);
        const auto at = offset(m);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kAngle), gx < 0x40 ? 0x08 : 0x18);
        EXPECT_NE(offset(m), at);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 4);
    }
    struct Case { uint8_t sub, phase; uint8_t sub_after, pose; };
    for (const Case& c : {Case{1, 2, 2, 2}, Case{1, 3, 2, 3}, Case{2, 2, 3, 4}, Case{2, 3, 3, 5}}) {
        SCOPED_TRACE(testing::Message() << int(c.sub) << " " << int(c.phase));
        Body m;
        m.state(5, c.sub);
        m.set(kCounter, 1);
        m.set(kCounter2, 3);
        m.set(kLocal30, c.phase);
        m.set(kLocal31, 0x51);
        m.giant(0x00, 0x40);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.sub_after);
        EXPECT_EQ(m.field(kCounter), 0x1E);
        EXPECT_EQ(m.field(kCounter2), 3);
        EXPECT_EQ(m.poses(), std::vector<uint8_t>{c.pose});
    }
    // The round's end takes the rest pose of the phase.
    Body m;
    m.state(5, 3);
    m.set(kCounter, 1);
    m.set(kCounter2, 3);
    m.set(kLocal30, 4);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.poses(), std::vector<uint8_t>{0});
    EXPECT_EQ(m.field(kSubState), 1);
}

// Waits that end only where they are: the roar plays alone, the volley's
// rise goes on while away from its point, the lunge's descent too, and the
// dash ends within 2 pixels but not at 3 past.
TEST(LargeFoeBody, WaitsHoldTheirState) {
    {
        Body m;
        m.state(1, 0);
        m.set(kCounter, 0x3D);
        m.write(kMusicPlaying, {0x11});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x7C});
        EXPECT_EQ(m.read(kMusicPlaying), 0x11);
        EXPECT_EQ(m.field(kState), 1);
    }
    for (uint8_t state : {11, 8}) {
        SCOPED_TRACE(int(state));
        Body m;
        m.state(state, 1);
        m.set(kSpeed, 0x1E);
        m.set(kCounter, 9);
        m.write(uint16_t(hittable(kPage) + kL35), {0x20, 0xC0});
        m.giant(0x40, 0x40);
        const auto at = offset(m);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kCounter), 9);
        EXPECT_NE(offset(m), at);
        EXPECT_TRUE(m.poses().empty());
    }
    for (int past : {2, 3}) {
        SCOPED_TRACE(past);
        Body m;
        m.state(8, 3);
        m.set(kSpeed, 0x5A);
        m.set(kAngle, 0x08);
        m.set(kL36, 0x48);
        m.giant(0x20, uint8_t(0x48 + past));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), past == 2 ? 4 : 3);
        if (past == 3) {
            EXPECT_EQ(m.giant(), (std::vector<uint8_t>{0x20, 0x4D}));
            EXPECT_EQ(m.read(kCycle), 0);
        }
    }
    // The roam's start clears the waypoint index.
    Body m;
    m.state(2, 0);
    m.set(kL33, 5);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kL33), 0);
}

// Every aim of the volley in turn, from the first, each shot from its own
// free record.
TEST(LargeFoeBody, VolleyAimsWhole) {
    const uint8_t aims[32] = {0x08, 0xA0, 0x18, 0x90, 0x28, 0x80, 0x38, 0x70, 0x48, 0x60, 0x58, 0x50, 0x68, 0x40, 0x78, 0x30,
                              0x88, 0x20, 0x98, 0x10, 0x00, 0x50, 0x30, 0x70, 0x10, 0x90, 0x40, 0x60, 0x20, 0x80, 0x08, 0x98};
    Body m;
    m.state(11, 3);
    m.set(kCounter2, 0x30);
    m.set(kL33, 0);
    for (int i = 0; i < 33; i++) {
        SCOPED_TRACE(i);
        m.set(kCounter, 1);
        ASSERT_TRUE(m.step().ok);
        const auto shots = m.shots(0x4A);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(m.sec(kLocal31, shots[0]), aims[i & 31]);
        m.write(secondary(shots[0]), std::vector<uint8_t>(0x40, 0));
    }
    EXPECT_EQ(m.field(kL33), 1);
    EXPECT_EQ(m.field(kCounter2), 0x30 - 33);
}

// Healthy, the roll's bound is 0xA0; hurt, its bit 0 whatever the
// threshold's. The choice sets nothing else.
TEST(LargeFoeBody, ChoiceBounds) {
    struct Case { uint8_t variant, health, roll, want; };
    for (const Case& c : {Case{1, 0x30, 0x9F, 5}, Case{1, 0x30, 0xA0, 8}, Case{0, 0x10, 0x02, 8}, Case{1, 0x17, 0x03, 5}}) {
        SCOPED_TRACE(testing::Message() << int(c.variant) << " " << int(c.roll));
        const uint16_t seed = Rng::find([&](Rng& r) { return r.next() == c.roll; });
        ASSERT_NE(seed, 0);
        Body m;
        m.write(kVariant, {c.variant});
        m.state(4, 3);
        m.set(kHealth, c.health);
        m.set(kL37, 1);
        m.set(kSpeed, 0x44);
        m.rng(seed);
        const auto before = record(m);
        ASSERT_TRUE(m.step().ok);
        expect_only(before, record(m), {{kState, c.want}, {kSubState, 0}, {kL37, 0}});
    }
}

// Reaching the waypoint when the leg's count runs out: the pause's test
// goes first, then the same nearness by x and y.
TEST(LargeFoeBody, RoamNearAtCount) {
    struct Case { uint8_t count, gy, gx, ty, tx; int roll; bool next; };
    for (const Case& c : {Case{1, 0x20, 0x00, 0x20, 0x00, -1, true}, Case{1, 0x60, 0x00, 0x60, 0x00, 0xA0, true},
                          Case{1, 0x20, 0x00, 0x20, 0x06, -1, true}, Case{5, 0x20, 0x00, 0x20, 0x07, -1, false}}) {
        SCOPED_TRACE(testing::Message() << int(c.count) << " " << int(c.gy) << " " << int(c.tx));
        Body m;
        m.state(2, 2);
        m.set(kCounter, c.count);
        m.set(kCounter2, 5);
        m.set(kL33, 3);
        m.set(kL34, 1);
        m.set(kSpeed, 0x1E);
        m.write(uint16_t(hittable(kPage) + kL35), {c.ty, c.tx});
        m.giant(c.gy, c.gx);
        if (c.roll >= 0) m.rng(Rng::find([&](Rng& r) { return r.next() == c.roll; }));
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL33), c.next ? 4 : 3);
        EXPECT_EQ(m.field(kCounter2), c.next ? 4 : 5);
    }
}

// Every waypoint of the figure of eight, each reached from the one before.
TEST(LargeFoeBody, Waypoints) {
    const uint8_t points[8][2] = {{0x00, 0x00}, {0xF8, 0x10}, {0x00, 0x20}, {0x08, 0x10},
                                  {0x00, 0x00}, {0xF8, 0xF0}, {0x00, 0xE0}, {0x08, 0xF0}};
    for (uint8_t i = 0; i < 8; i++) {
        SCOPED_TRACE(int(i));
        Body m;
        m.state(2, 1);
        m.set(kCounter, 9);
        m.set(kCounter2, 5);
        m.set(kL33, uint8_t((i + 7) & 7));
        m.set(kL34, 1);
        m.giant(0x40, 0x40);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL33, 4), (std::vector<uint8_t>{i, 1, points[i][0], points[i][1]}));
    }
}

// A phase's time: every row of the duration table by its draw.
TEST(LargeFoeBody, PhaseDurations) {
    const uint8_t durations[8] = {0x1E, 0x3C, 0x3C, 0x5A, 0x5A, 0x5A, 0x78, 0x78};
    for (uint8_t i = 0; i < 8; i++) {
        SCOPED_TRACE(int(i));
        const uint16_t seed = Rng::find([&](Rng& r) {
            r.next();
            return (r.next() & 7) == i && (r.s & 8) == 0;
        });
        ASSERT_NE(seed, 0);
        Body m;
        m.state(2, 1);
        m.set(kCounter2, 1);
        m.rng(seed);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 3);
        EXPECT_EQ(m.field(kCounter), durations[i]);
    }
}

// A move that ends on a y of 0xCF still counts as one: the point is kept.
TEST(LargeFoeBody, ApproachReportsTheMove) {
    Body m;
    m.state(3, 0);
    m.set(kCounter, 5);
    m.set(kSpeed, 0x28);
    m.write(uint16_t(hittable(kPage) + kL33), {3, 1, 0xD8, 0x00});
    m.giant(0xCE, 0x00);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.giant(), (std::vector<uint8_t>{0xCF, 0x00}));
    EXPECT_EQ(m.bytes(hittable(kPage) + kL33, 4), (std::vector<uint8_t>{3, 1, 0xD8, 0x00}));
}

} // namespace
