// Id 0x77, the two-mode flying boss: the first frame with its shadow, the
// introduction (sixteen mirrored pairs, the effect, the showing), the hover,
// both modes' flights, jitter, shots and drops, the hits by type and mode,
// the rest after four attacks and the daze that changes the mode, and the
// statuses that skip the run code.
#include "hittables_0e_image.h"
#include "tests/game/fixture/bank0e_record.h"

#include <cmath>

namespace {

using namespace gbx::bank0e;
constexpr uint16_t kHandler = 0x6084, kFreeze = 0xCCA4;
constexpr Field kAnimParam = Field(0x21), kAttrBase = Field(0x1B), kAttr = Field(0x1C), kInvincible = Field(0x2B),
                kL32 = Field(0x32), kL33 = Field(0x33), kL34 = Field(0x34), kL35 = Field(0x35);
constexpr uint8_t kShadowPage = 0xD0;

struct Flier : RecordMachine {
    explicit Flier(uint8_t sub_id = 0) : RecordMachine(gbx_test_image(), 0x77, sub_id) {
        write(kEnemyCount, {1});
        controller(0x80, 0x80);
        player(0x80, 0x80);
        watch("func_0e_450f");
        watch("func_04e7");
            }
    gbx::Result step(uint8_t status = kRun) { return frame(kHandler, status); }
    // Shown and attacking: state, counter, health 15, collisions on, the
    // palette of the mode, the shadow on page 0xD0.
    void attacking(uint8_t state, uint8_t counter) {
        set(kState, state);
        set(kCounter, counter);
        set(kHealth, 15);
        set(kCollisionFlags, 0xF7);
        set(kDrawFlags, 0x83);
        set(kAttrBase, uint8_t(2 - field(kSubId)));
        set(kAttr, uint8_t(2 - field(kSubId)));
        set(kLocal31, 0x38);  // far from a height change
        set(kSpeed, sub_id_speed());  // so that a stray move shows
        write(secondary(kShadowPage), {1, 0x07});
    }
    uint8_t sub_id_speed() const { return field(kSubId) ? 0x6E : 0x55; }
    // Pages (0xD1 on) whose secondary record has id `id`.
    std::vector<uint8_t> secondaries(uint8_t id) const {
        std::vector<uint8_t> out;
        for (int p = kShadowPage + 1; p < 0xE0; p++)
            if (read(uint16_t(p << 8 | 0xC0)) && read(uint16_t(p << 8 | 0xC1)) == id) out.push_back(uint8_t(p));
        return out;
    }
    void free_secondaries() {
        for (int p = kShadowPage + 1; p < 0xE0; p++) write(uint16_t(p << 8 | 0xC0), std::vector<uint8_t>(0x40, 0));
    }
};

// The angle the home bank gives from (y, x) to the player copy.
uint8_t angle_to_player(uint8_t y, uint8_t x, uint8_t py, uint8_t px) {
    Flier m;
    m.at(y, x);
    m.player(py, px);
    m.sp(kStack);
    m.regs(0, 0, 0, kPage, 0, 0, 0);
    EXPECT_TRUE(m.call(0x1E52).ok);
    return m.translated()->a;
}

// The first frame: the shadow (secondary 7, sub_id 1, param 0x0C, linked
// here), speed 0, state 8, local_3f bit 5 and the fight start with the
// graphics request 0x77 and no palette. Without a free secondary record it
// waits, with nothing changed. Its bytes at 0x60FA are the ones the 0x7E's
// guard reads past its arcs.
TEST(TwoModeFlier, FirstFrame) {
    Flier m;
    m.set(kSpeed, 9);
    m.write(kHoldCounter, {1});  // a shutter still counts
    m.fill(0xC0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.field(kSpeed), 9);
    EXPECT_EQ(m.read(kGfxRequest), 0);
    m.write(secondary(0xD5), {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(secondary(0xD5), 4), (std::vector<uint8_t>{1, 0x07, 0x01, 0x0C}));
    EXPECT_EQ(m.word(secondary(0xD5) + kRelated), hittable(kPage));
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0);
    EXPECT_EQ(m.field(kLocal3f), 0x20);
    EXPECT_EQ(m.read(kGfxRequest), 0x77);
    EXPECT_EQ(m.read(kHoldCounter) & 0x80, 0x80);
    EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
    EXPECT_EQ(m.field(kDrawFlags), 0);
    EXPECT_TRUE(m.calls_of("func_04e7").empty());
    EXPECT_EQ(m.bytes(0x60FA, 4), (std::vector<uint8_t>{0xBF, 0xCB, 0xEE, 0x06}));
}

// The fight's start after first frames tried again for want of a free
// record: once the room's last shutter has ended the hold (0, or a bit 7
// that no shutter counts), it leaves the hold at 0, and the introduction
// goes on in the next frame with its freeze, which the showing ends. While
// a shutter counts it holds as ever, and so does a first frame that found
// its record at once. The rest of the start is as ever.
TEST(TwoModeFlier, StartAfterARetry) {
    struct Case { int tries; uint8_t hold, after; };
    for (const Case& c : {Case{0, 0x00, 0x80}, Case{0, 0x01, 0x81}, Case{1, 0x00, 0x00}, Case{3, 0x00, 0x00},
                          Case{1, 0x80, 0x00}, Case{1, 0x01, 0x81}, Case{2, 0x82, 0x82}}) {
        SCOPED_TRACE(testing::Message() << c.tries << " tries, hold " << int(c.hold));
        Flier m;
        m.fill(0xC0);
        for (int i = 0; i < c.tries; i++) {
            ASSERT_TRUE(m.step().ok);
            ASSERT_EQ(m.field(kState), 0);
        }
        m.write(secondary(0xD5), {0});
        m.write(kHoldCounter, {c.hold});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.read(kHoldCounter), c.after);
        EXPECT_EQ(m.read(kGfxRequest), 0x77);
        EXPECT_EQ(m.read(kMusicPlaying), 0xFF);
        EXPECT_EQ(m.read(kStateRequest), 0x0B);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xF0});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kSubState), c.after ? 0 : 1);
        EXPECT_EQ(m.read(kFreeze), c.after ? 0 : 1);
    }
}

// The introduction: held by object_hold_counter, then the character
// frozen and sixteen pairs 15 frames apart, a 3D (sub_id 3, param 1) at
// each point and a 3E (param 1, tied to the boss) mirrored through (0x58,
// 0x78), each pair waiting for two free records; 16 frames later the effect
// (scripted 5, sub_id 2) at the boss; when its animation ends the boss is
// shown, 60 frames, then the attacks.
TEST(TwoModeFlier, Introduction) {
    constexpr uint8_t points[16][2] = {{0x20, 0x78}, {0x28, 0x50}, {0x3C, 0x30}, {0x58, 0x20}, {0x70, 0x34},
                                       {0x7C, 0x58}, {0x80, 0x78}, {0x70, 0xA0}, {0x58, 0xB8}, {0x40, 0xA0},
                                       {0x38, 0x78}, {0x40, 0x60}, {0x58, 0x48}, {0x64, 0x5C}, {0x68, 0x70},
                                       {0x5C, 0x84}};
    Flier m;
    m.set(kState, 8);
    m.write(secondary(kShadowPage), {1, 0x07});
    m.write(kHoldCounter, {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.read(kFreeze), 0);
    m.write(kHoldCounter, {0});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.read(kFreeze), 1);
    // One free record only: the pair waits, frame by frame; two will do.
    m.fill(0xC0, 0xD7);
    for (int i = 0; i < 3; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 0);
    EXPECT_EQ(m.read(secondary(0xD7)), 0);
    m.write(secondary(0xD9), {0});
    m.write(0xD240, {1});  // the effect goes to page 0xD3
    int frames = 0;
    for (int pair = 0; pair < 16; pair++) {
        SCOPED_TRACE(pair);
        do {
            ASSERT_TRUE(m.step().ok);
            frames++;
        } while (m.secondaries(0x3D).empty());
        const uint8_t y = points[pair][0], x = points[pair][1];
        const uint8_t a = pair ? 0xD1 : 0xD7, b = pair ? 0xD3 : 0xD9;
        ASSERT_EQ(m.read(secondary(a) + 1), 0x3D);
        ASSERT_EQ(m.read(secondary(b) + 1), 0x3E);
        EXPECT_EQ(m.bytes(secondary(a) + kSubId, 2), (std::vector<uint8_t>{3, 1}));
        EXPECT_EQ(m.sec(kY, a), y);
        EXPECT_EQ(m.sec(kX, a), x);
        EXPECT_EQ(m.bytes(secondary(b) + kSubId, 2), (std::vector<uint8_t>{0, 1}));
        EXPECT_EQ(m.sec(kY, b), uint8_t(0xB0 - y));
        EXPECT_EQ(m.sec(kX, b), uint8_t(0xF0 - x));
        EXPECT_EQ(m.word(secondary(b) + kRelated), hittable(kPage));
        EXPECT_EQ(m.word(secondary(a) + kRelated), 0);
        EXPECT_EQ(m.field(kCounter2), 15);
        EXPECT_EQ(m.field(kSubState), pair == 15 ? 2 : 1);
        m.free_secondaries();
        m.write(secondary(0xD2), {1});  // the pairs' second records go to page 0xD3
    }
    EXPECT_EQ(frames, 1 + 15 * 15);
    EXPECT_EQ(m.field(kCounter), 16);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    for (int i = 0; i < 15; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.read(0xD340), 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.bytes(0xD340, 3), (std::vector<uint8_t>{1, 0x05, 0x02}));
    EXPECT_EQ(m.read(0xD34B), 0x60);
    EXPECT_EQ(m.word(hittable(kPage) + kRelated2), 0xD340);
    EXPECT_EQ(m.field(kSubState), 3);
    // Shown once the effect's anim_param has bit 7 set.
    m.write(0xD361, {0x7F});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});
    m.write(0xD361, {0x80});
    m.set(kZ, 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags) & 0x80, 0x80);
    EXPECT_EQ(m.field(kCounter), 60);
    EXPECT_EQ(m.field(kY), 0x56);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kZ), 0xFE);
    EXPECT_EQ(m.field(kDrawFlags), 0x83);
    EXPECT_EQ(m.read(kFreeze), 0);
    EXPECT_EQ(m.read(kMusicPlaying), 0x2D);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x2D});
    for (int i = 0; i < 59; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.ticks(), 59);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.ticks(), 59);
}

// No scripted record free for the effect: counter is left at 0, so the next
// try comes 256 frames later.
TEST(TwoModeFlier, EffectRetriedAfter256Frames) {
    Flier m;
    m.set(kState, 8);
    m.set(kSubState, 2);
    m.set(kCounter, 1);
    for (int p = 0xD2; p < 0xE0; p++) m.write(uint16_t(p << 8 | 0x40), {1});
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.field(kCounter), 0);
    m.write(0xD940, {0});
    for (int i = 0; i < 255; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.read(0xD940), 0);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.word(hittable(kPage) + kRelated2), 0xD940);
}

// The hover from state 10 on: local_31 - 1 each frame, and on every 16th
// the height of (local_31 AND 0x30) / 16: -1, -2, -3, -2. Not below state
// 10.
TEST(TwoModeFlier, HoverHeights) {
    struct Case { uint8_t state, l31, z; };
    for (const Case& c : {Case{13, 0x01, 0xFF}, Case{13, 0x11, 0xFE}, Case{13, 0x21, 0xFD}, Case{13, 0x31, 0xFE},
                          Case{13, 0x41, 0xFF}, Case{13, 0xE1, 0xFD},
                          Case{13, 0x12, 0x00}, Case{13, 0x00, 0x00}, Case{9, 0x11, 0x00}}) {
        SCOPED_TRACE(testing::Message() << int(c.state) << " " << int(c.l31));
        Flier m;
        m.attacking(c.state, 50);
        m.set(kLocal31, c.l31);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kLocal31), c.state >= 10 ? uint8_t(c.l31 - 1) : c.l31);
        EXPECT_EQ(m.field(kZ), c.z);
    }
}

// Mode 0: speed 0x55 and the character's place as the target; the flight
// with sound 0xAE on every 16th tick and arrival within 2 pixels on both
// axes (8-bit differences).
TEST(TwoModeFlier, FlightToTheCharacter) {
    Flier m;
    m.attacking(10, 0);
    m.player(0x30, 0x90);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kState), 11);
    EXPECT_EQ(m.field(kSpeed), 0x55);
    EXPECT_EQ(m.field(kL34), 0x30);
    EXPECT_EQ(m.field(kL35), 0x90);
    EXPECT_EQ(m.ticks(), 1);
    EXPECT_EQ(m.field(kY), 0x60);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kCounter), 0);
    struct Near { uint8_t y, x, ty, tx; bool arrives; };
    for (const Near& n : {Near{0x40, 0x60, 0x42, 0x5E, true}, Near{0x40, 0x60, 0x3E, 0x62, true},
                          Near{0x40, 0x60, 0x43, 0x60, false}, Near{0x40, 0x60, 0x3D, 0x60, false},
                          Near{0x40, 0x60, 0x40, 0x5D, false}, Near{0x40, 0x60, 0x40, 0x63, false},
                          Near{0x01, 0xFF, 0xFF, 0x01, true}, Near{0x80, 0x80, 0x40, 0x80, false}}) {
        SCOPED_TRACE(testing::Message() << int(n.ty) << "," << int(n.tx));
        for (int k = 0; k < 4; k++) {
            const uint8_t tick = uint8_t(0x20 + (k & 1));
            Flier f(uint8_t(k >> 1));  // both modes fly alike
            f.attacking(11, 7);
            f.set(kSpeed, 0x55);
            f.at(n.y, n.x);
            f.set(kL34, n.ty);
            f.set(kL35, n.tx);
            f.write(kFrameTick, {tick});
            ASSERT_TRUE(f.step().ok);
            EXPECT_EQ(f.field(kState), n.arrives ? 12 : 11);
            EXPECT_EQ(f.field(kCounter), n.arrives ? 40 : 7);
            EXPECT_EQ(f.field(kY) == n.y && f.field(kX) == n.x, n.arrives);
            EXPECT_EQ(f.sounds(), tick == 0x20 ? std::vector<uint8_t>{0xAE} : std::vector<uint8_t>{});
            EXPECT_EQ(f.ticks(), 1);
        }
    }
    // Straight up: the angle 0 and y - 2.125.
    Flier f;
    f.attacking(11, 0);
    f.set(kSpeed, 0x55);
    f.at(0x80, 0x80);
    f.write(hittable(kPage) + kL34, {0x20, 0x80});
    ASSERT_TRUE(f.step().ok);
    EXPECT_EQ(f.field(kAngle), 0);
    EXPECT_EQ(f.field(kY), 0x7D);
    EXPECT_EQ(f.field(kX), 0x80);
}

// The jitter: 40 frames with x moved by -1, +1, +1, -1 on counts 3, 2, 1, 0
// (mod 4), back where it started every four; then the end of the attack:
// counter 120, state 13, one more attack counted, counter2 untouched. Both
// modes alike; in mode 1 the 0x3E dropped at the boss, linked both ways.
TEST(TwoModeFlier, JitterThenAttack) {
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        Flier m(mode);
        m.attacking(12, 40);
        m.set(kCounter2, 0x33);
        m.set(kLocal30, 2);
        m.set(kAngle, 0x0B);
        m.at(0x60, 0x70);
        m.set(kZ, 0xFE);
        m.rng(Rng::find([](Rng& r) { return r.next() < 0x55; }));
        constexpr int8_t steps[4] = {-1, 1, 1, -1};
        int x = 0x70;
        for (int count = 39; count >= 1; count--) {
            ASSERT_TRUE(m.step().ok);
            x += steps[count & 3];
            ASSERT_EQ(m.field(kX), uint8_t(x)) << count;
        }
        EXPECT_EQ(m.field(kX), 0x71);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_TRUE(m.secondaries(0x3D).empty() && m.secondaries(0x3E).empty());
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kX), 0x71);
        EXPECT_EQ(m.field(kY), 0x60);
        EXPECT_EQ(m.field(kCounter), 120);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kLocal30), 3);
        EXPECT_EQ(m.field(kCounter2), 0x33);
        EXPECT_EQ(m.ticks(), 40);
        const std::vector<uint8_t> made = m.secondaries(mode ? 0x3E : 0x3D);
        ASSERT_EQ(made, std::vector<uint8_t>{0xD1});
        EXPECT_EQ(m.secondaries(mode ? 0x3D : 0x3E), std::vector<uint8_t>{});
        EXPECT_EQ(m.bytes(secondary(0xD1) + kY, 5), (std::vector<uint8_t>{0x60, 0, 0x71, 0, 0xFE}));
        EXPECT_EQ(m.word(secondary(0xD1) + kRelated), hittable(kPage));
        EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(0xD1));
        if (mode) {
            EXPECT_EQ(m.sec(kAngle, 0xD1), 0x0B);
        }
    }
    // No free record: the attack still counts, and nothing is written.
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        Flier m(mode);
        m.attacking(12, 1);
        m.fill(0xC0);
        m.write(0xC0BF, {0x5A});
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 13);
        EXPECT_EQ(m.field(kLocal30), 1);
        EXPECT_EQ(m.read(0xC0BF), 0x5A);
    }
}

// The shots of mode 0: one at the character when the draw is below 0x55,
// else two at (a - 2) AND 0x1F and that + 4, unmasked (0x20-0x23 near 0).
TEST(TwoModeFlier, ShotsAtTheCharacter) {
    struct Case { uint8_t a; bool one; std::vector<uint8_t> angles; };
    for (const Case& c : {Case{8, true, {8}}, Case{31, false, {29, 0x21}}, Case{1, false, {31, 0x23}},
                          Case{2, false, {0, 4}}, Case{16, false, {14, 18}}}) {
        SCOPED_TRACE(int(c.a));
        // The character 0x30 away, somewhere in the angle's sector.
        uint8_t py = 0, px = 0;
        for (double f = -0.4; f < 0.5 && !py; f += 0.1) {
            const double t = (c.a + f) * 6.283185307179586 / 32;
            const uint8_t y = uint8_t(std::lround(0x80 - 0x30 * std::cos(t)));
            const uint8_t x = uint8_t(std::lround(0x80 + 0x30 * std::sin(t)));
            if (angle_to_player(0x80, 0x80, y, x) == c.a) py = y, px = x;
        }
        ASSERT_NE(py, 0);
        Flier m;
        m.attacking(12, 1);
        m.at(0x80, 0x80);
        m.player(py, px);
        m.rng(Rng::find([&](Rng& r) { return c.one ? r.next() == 0x54 : r.next() == 0x55; }));
        ASSERT_TRUE(m.step().ok);
        std::vector<uint8_t> angles;
        for (uint8_t p : m.secondaries(0x3D)) angles.push_back(m.sec(kAngle, p));
        EXPECT_EQ(angles, c.angles);
        EXPECT_EQ(m.word(hittable(kPage) + kRelated2), secondary(uint8_t(0xD0 + c.angles.size())));
    }
}

// The waits of state 13: mode 0 goes back to state 10, mode 1 to state 11
// with a new point; the animation ticks each frame.
TEST(TwoModeFlier, WaitAfterAnAttack) {
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        Flier m(mode);
        m.attacking(13, 3);
        m.set(kSpeed, 0x11);
        m.set(kL33, 4);
        m.rng(Rng::find([](Rng& r) { return (r.next() & 0x0E) == 8; }));
        ASSERT_TRUE(m.step().ok);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), 13);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kState), mode ? 11 : 10);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kSpeed), 0x11);
        EXPECT_EQ(m.word(hittable(kPage) + kYFraction), 0x6000);  // no move, not even a fraction
        EXPECT_EQ(m.word(hittable(kPage) + kXFraction), 0x5000);
        EXPECT_EQ(m.ticks(), 3);
        EXPECT_EQ(m.field(kL33), mode ? 8 : 4);
        if (mode) {
            EXPECT_EQ(m.bytes(hittable(kPage) + kL34, 2), (std::vector<uint8_t>{0x78, 0x98}));
        }
    }
}

// Mode 1 state 10: speed 0x6E, state 11 and a fixed point other than the
// last (drawn again while equal), without an animation tick.
TEST(TwoModeFlier, FixedPoints) {
    constexpr uint8_t points[16] = {0x20, 0x78, 0x40, 0x38, 0x78, 0x58, 0x58, 0x78,
                                    0x78, 0x98, 0x40, 0xB8, 0x68, 0x38, 0x68, 0xB8};
    for (int i = 0; i < 16; i += 2) {
        for (uint8_t last : {uint8_t(i ? 0 : 4), uint8_t(i)}) {
            SCOPED_TRACE(testing::Message() << i << " last " << int(last));
            Flier m(1);
            m.attacking(10, 5);
            m.set(kL33, last);
            const uint16_t s = Rng::find([&](Rng& r) {
                const int first = r.next() & 0x0E;
                return last == i ? first == i && (r.next() & 0x0E) == ((i + 2) & 0x0E) : first == i;
            });
            m.rng(s);
            ASSERT_TRUE(m.step().ok);
            const int want = last == i ? (i + 2) & 0x0E : i;
            EXPECT_EQ(m.field(kState), 11);
            EXPECT_EQ(m.field(kSpeed), 0x6E);
            EXPECT_EQ(m.field(kL33), want);
            EXPECT_EQ(m.field(kL34), points[want]);
            EXPECT_EQ(m.field(kL35), points[want + 1]);
            EXPECT_EQ(m.field(kCounter), 5);  // nothing runs on past the point
            EXPECT_EQ(m.ticks(), 0);
        }
    }
}

// Hits, read only while not dazed: 0x9A dazes in either mode; 0x9B in mode
// 1 also takes 1 health with 60 frames of invincibility (and collisions off
// at 0); 0x9B in mode 0 and any other type get nothing. The run code
// follows in the same frame: the daze counts unless invincible.
TEST(TwoModeFlier, Hits) {
    struct Case { uint8_t mode, result, l32, health; uint8_t health_after, inv, l32_after; std::vector<uint8_t> sounds; };
    const Case cases[] = {
        {0, 0x9A, 0, 15, 15, 0, 29, {0x83}},
        {1, 0x9A, 0, 15, 15, 0, 29, {0x83}},
        {0, 0x9B, 0, 15, 15, 0, 0, {}},
        {1, 0x9B, 0, 15, 14, 60, 30, {0x63, 0x83}},
        {1, 0x9B, 0, 1, 0, 60, 30, {0x63, 0x83}},
        {1, 0x9B, 0, 0x90, 0x8F, 60, 30, {0x63, 0x83}},
        {1, 0x9C, 0, 15, 15, 0, 0, {}},
        {0, 0x9A, 10, 15, 15, 0, 9, {}},
        {1, 0x9B, 10, 15, 15, 0, 9, {}},
        {0, 0x9A, 0x40, 15, 15, 0, 0x3F, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.mode) << " " << int(c.result) << " " << int(c.l32));
        Flier m(c.mode);
        m.attacking(13, 50);
        m.set(kHealth, c.health);
        m.set(kL32, c.l32);
        m.set(kCollisionResult, c.result);
        ASSERT_TRUE(m.step(kHit).ok);
        EXPECT_EQ(m.field(kHealth), c.health_after);
        EXPECT_EQ(m.field(kInvincible), c.inv);
        EXPECT_EQ(m.field(kL32), c.l32_after);
        EXPECT_EQ(m.sounds(), c.sounds);
        EXPECT_EQ(m.field(kCollisionFlags), c.health_after ? 0xF7 : 0x77);
        // Undazed, the frame ran as usual: the wait counted and the hover.
        EXPECT_EQ(m.field(kCounter), c.l32_after ? 50 : 49);
        EXPECT_EQ(m.field(kLocal31), c.l32_after ? 0x38 : 0x37);
        EXPECT_EQ(m.ticks(), c.inv ? 0 : 1);
    }
}

// The daze: standing still while invincible (no tick, no palette change),
// then counting down with the palette alternating 1, 2 on the counts that
// are multiples of 4; at 0 the other mode with palette 2 - sub_id, state 10
// whatever the state was, collisions on and no attacks counted, and the new
// mode's state 10 in the same frame.
TEST(TwoModeFlier, DazeChangesTheMode) {
    for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
        SCOPED_TRACE(int(mode));
        Flier m(mode);
        m.attacking(12, 17);
        m.set(kCollisionFlags, 0x77);
        m.set(kLocal30, 3);
        m.set(kL32, 30);
        m.set(kL33, 6);
        m.set(kInvincible, 1);
        m.player(0x44, 0x55);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.field(kL32), 30);
        EXPECT_EQ(m.ticks(), 0);
        EXPECT_EQ(m.translated()->d, kPage);  // the runner goes on with D
        m.set(kInvincible, 0);
        uint8_t palette = uint8_t(2 - mode);
        for (int count = 29; count >= 1; count--) {
            ASSERT_TRUE(m.step().ok);
            if (count % 4 == 0) palette = uint8_t((palette & 1) + 1);
            ASSERT_EQ(m.field(kAttrBase), palette) << count;
            ASSERT_EQ(m.field(kAttr), palette) << count;
        }
        EXPECT_EQ(m.ticks(), 29);
        EXPECT_EQ(m.field(kState), 12);
        EXPECT_EQ(m.field(kCounter), 17);
        EXPECT_EQ(m.field(kLocal31), 0x38);
        m.rng(Rng::find([](Rng& r) { return (r.next() & 0x0E) == 2; }));
        m.write(hittable(kPage) + kAttrBase, {7, 7, 0x44});
        ASSERT_TRUE(m.step().ok);
        const uint8_t now = uint8_t(mode ^ 1);
        EXPECT_EQ(m.read(hittable(kPage) + 0x1D), 0x44);
        EXPECT_EQ(m.field(kSubId), now);
        EXPECT_EQ(m.field(kAttrBase), 2 - now);
        EXPECT_EQ(m.field(kAttr), 2 - now);
        EXPECT_EQ(m.field(kCollisionFlags), 0xF7);
        EXPECT_EQ(m.field(kLocal30), 0);
        EXPECT_EQ(m.field(kL32), 0);
        EXPECT_EQ(m.field(kLocal31), 0x37);
        EXPECT_EQ(m.field(kState), 11);
        EXPECT_EQ(m.field(kSpeed), now ? 0x6E : 0x55);
        EXPECT_EQ(m.bytes(hittable(kPage) + kL34, 2),
                  now ? (std::vector<uint8_t>{0x40, 0x38}) : (std::vector<uint8_t>{0x44, 0x55}));
    }
}

// After the fourth attack the wait of state 13 is a rest: 119 frames of
// animation alone, then sound 0x83 and a 90-frame daze that starts in the
// same frame. A hit during the rest is taken, but its 30-frame daze gives
// way to the rest's.
TEST(TwoModeFlier, RestAfterFourAttacks) {
    // Hits without a reaction leave the rest counting.
    struct Quiet { uint8_t mode, result, l32; };
    for (const Quiet& q : {Quiet{0, 0x9B, 0}, Quiet{1, 0x9C, 0}, Quiet{1, 0x9B, 10}}) {
        SCOPED_TRACE(testing::Message() << int(q.mode) << " " << int(q.result) << " " << int(q.l32));
        Flier m(q.mode);
        m.attacking(13, 50);
        m.set(kLocal30, 4);
        m.set(kL32, q.l32);
        m.set(kCollisionResult, q.result);
        ASSERT_TRUE(m.step(kHit).ok);
        EXPECT_EQ(m.field(kCounter), 49);
        EXPECT_EQ(m.field(kLocal31), 0x38);  // the rest, not the wait of state 13
        EXPECT_EQ(m.field(kL32), q.l32);
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{});
    }
    Flier m(1);
    m.attacking(13, 120);
    m.set(kLocal30, 4);
    for (int i = 0; i < 60; i++) ASSERT_TRUE(m.step().ok);
    m.set(kCollisionResult, 0x9B);
    ASSERT_TRUE(m.step(kHit).ok);
    EXPECT_EQ(m.field(kHealth), 14);
    EXPECT_EQ(m.field(kL32), 30);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x63, 0x83}));
    m.set(kInvincible, 0);
    for (int i = 0; i < 58; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kState), 13);
    EXPECT_EQ(m.field(kLocal31), 0x38);
    EXPECT_EQ(m.field(kL32), 30);
    EXPECT_EQ(m.ticks(), 119);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kLocal30), 0);
    EXPECT_EQ(m.field(kL32), 89);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0x63, 0x83, 0x83}));
    EXPECT_EQ(m.ticks(), 120);
    for (int i = 0; i < 88; i++) ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubId), 1);
    EXPECT_EQ(m.field(kL32), 1);
    ASSERT_TRUE(m.step().ok);
    EXPECT_EQ(m.field(kSubId), 0);
    EXPECT_EQ(m.field(kState), 11);
}

// States 1-7 are left to other code: the handler does nothing in them.
TEST(TwoModeFlier, StatesOneToSevenDoNothing) {
    for (uint8_t state = 1; state <= 7; state++) {
        SCOPED_TRACE(int(state));
        Flier m;
        m.set(kState, state);
        m.set(kCounter, 5);
        const std::vector<uint8_t> before = m.bytes(hittable(kPage), 0x40);
        ASSERT_TRUE(m.step().ok);
        EXPECT_EQ(m.bytes(hittable(kPage), 0x40), before);
        EXPECT_EQ(m.read(kFreeze), 0);
    }
}

// Frozen: nothing. Defeated: the shared defeat sequence. Knocked back: the
// knock-back step alone, no daze count, no state routine.
TEST(TwoModeFlier, OtherStatuses) {
    for (uint8_t status : {uint8_t(1), uint8_t(kFrozen), uint8_t(kDefeated), uint8_t(kKnockedBack)}) {
        SCOPED_TRACE(int(status));
        Flier m(1);
        m.attacking(13, 50);
        m.set(kL32, 10);
        m.set(kKnockbackAngle, 8);
        m.set(kKnockbackCounter, 4);
        ASSERT_TRUE(m.step(status).ok);
        EXPECT_EQ(m.field(kL32), 10);
        EXPECT_EQ(m.field(kCounter), status == kDefeated ? 119 : 50);
        EXPECT_EQ(m.field(kLocal31), 0x38);
        EXPECT_EQ(m.ticks(), 0);
        EXPECT_EQ(m.calls_of("func_0e_450f").size(), status == kDefeated ? 1u : 0u);
        EXPECT_EQ(m.field(kX), status == kKnockedBack ? 0x52 : 0x50);
        if (status == kDefeated) {
            EXPECT_EQ(m.field(kCollisionFlags), 0);
        }
    }
}

} // namespace
