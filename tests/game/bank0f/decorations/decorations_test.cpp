// Ids 0xD2-0xD4: the scroll-bound drifting sprite and its drift step, the
// scroll-screen flyer (its state step interpreted) and the bobbing
// decoration, each frame checked against a model of the record.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "bank0f_image.h"
#include "tests/game/fixture/bank0f_scripted.h"

namespace {

using namespace gbx::bank0f;

constexpr uint16_t kScy = 0xC486, kDeltas = 0xCEC0;

class Machine : public ScriptedMachine {
public:
    Machine(uint8_t id, uint8_t sub_id) : ScriptedMachine(gbx_test_image()) {
        set_field(kEnabled, {0x01, id, sub_id});
        animations(id, 2);
        // The flyer's state step has no translation.
        allow_fallback(0x0F, 0x77B2, 0x77C1);
    }
    void scy(uint8_t v) { ram(kScy, {v}); }

    // The 8.8 (y, x) step of a speed along an angle, from the speed table.
    std::pair<uint16_t, uint16_t> step(uint8_t speed, uint8_t angle) {
        map_game_bank(3);
        const uint16_t at = uint16_t(0x404B + 16 * speed + 2 * angle);
        std::pair<uint16_t, uint16_t> s{word(at), word(uint16_t(at + 16))};
        map_game_bank(0x0F);
        return s;
    }
};

// --- Id 0xD2 ---------------------------------------------------------------

TEST(DriftSprite, SetUpByVariant) {
    const uint8_t starts[4][2] = {{0xBF, 0x7C}, {0xBF, 0x2A}, {0x9F, 0x94}, {0xA3, 0x10}};
    for (uint8_t sub = 0; sub < 4; sub++) {
        SCOPED_TRACE(int(sub));
        Machine m(0xD2, sub);
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kLocal37), starts[sub][0]);
        EXPECT_EQ(m.field(kY), starts[sub][0]);
        EXPECT_EQ(m.field(kX), starts[sub][1]);
        EXPECT_EQ(m.field(kAngle), 0x10);
        EXPECT_EQ(m.field(kSpeed), 5);
        EXPECT_EQ(m.field(kDrawFlags), 0) << "hidden until the scroll reaches 0xE0";
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kEnabled) & 0x80, 0);
    }
}

// The screen lowers SCY a step a frame; the sprite shows itself at 0xE0 and
// drifts from that frame on, standing still at 0x88. A scroll that skips
// 0xE0 leaves it hidden and still.
TEST(DriftSprite, FollowsTheScrollAndDrifts) {
    struct Case {
        const char* name;
        std::vector<uint8_t> scroll;
    };
    std::vector<uint8_t> down, skipping, stopping;
    for (int v = 0x10; v != 0x60; v = (v - 1) & 0xFF) down.push_back(uint8_t(v));
    for (uint8_t v : down)
        if (v != 0xE0) skipping.push_back(v);
    for (int v = 0xE4; v >= 0x88; v -= 4) stopping.push_back(uint8_t(v));
    for (int i = 0; i < 20; i++) stopping.push_back(0x88);
    stopping.push_back(0x87);
    const Case cases[] = {{"down", down}, {"skipping", skipping}, {"stopping", stopping}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Machine m(0xD2, 1);
        m.frame();
        uint16_t base = uint16_t(0xBF << 8);
        bool shown = false;
        for (size_t i = 0; i < k.scroll.size(); i++) {
            SCOPED_TRACE(i);
            const uint8_t s = k.scroll[i];
            m.scy(s);
            m.frame();
            const uint8_t y = uint8_t((base >> 8) - s);
            if (!shown && s == 0xE0) shown = true;
            if (shown && s != 0x88) base = uint16_t(base + 0x20);
            ASSERT_EQ(m.field(kY), y) << "from the place before the move";
            ASSERT_EQ(m.word_field(kLocal36), base);
            ASSERT_EQ(m.field(kSubState), shown ? 1 : 0);
            ASSERT_EQ(m.field(kDrawFlags), shown ? 0x82 : 0x00);
            ASSERT_EQ(m.field(kX), 0x2A);
            ASSERT_EQ(m.field(kXFraction), 0);
        }
        EXPECT_EQ(shown, k.scroll != skipping);
    }
    // Shown once: hidden by someone else, it stays hidden.
    Machine m(0xD2, 0);
    m.frame();
    m.scy(0xE0);
    m.frame();
    m.set_field(kDrawFlags, {0x02});
    m.scy(0xDF);
    m.frame();
    EXPECT_EQ(m.field(kDrawFlags), 0x02);
}

// The drift step on its own: the place and x move with carries out of the
// fractions; y, z and the speed fields stay; no movement returns A = 0.
TEST(DriftStep, MovesThePlaceAndX) {
    struct Case {
        uint8_t angle, speed;
        uint16_t place, x;
    } cases[] = {
        {0x10, 5, 0x12F0, 0x40F0}, {0x1A, 0x32, 0x0010, 0x0010}, {0x06, 0x32, 0xFFF0, 0xFFF0},
        {0x08, 0x50, 0x2000, 0x3000}, {0x90, 5, 0x1234, 0x5678}, {0x10, 0, 0x1234, 0x5678},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.angle) << " " << int(k.speed));
        Machine m(0xD2, 0);
        const auto [dy, dx] = m.step(k.speed, k.angle & 0x1F);
        m.set_field(kAngle, {k.angle});
        m.set_field(kY, {0x66});
        m.set_field(kZ, {0x77, k.speed});
        m.set_field(kLocal36, {uint8_t(k.place), uint8_t(k.place >> 8)});
        m.set_field(kXFraction, {uint8_t(k.x), uint8_t(k.x >> 8)});
        m.run("func_0f_774b");
        const bool moves = !(k.angle & 0x80) && k.speed;
        const uint16_t x = moves ? uint16_t(k.x + dx) : k.x;
        EXPECT_EQ(m.word_field(kLocal36), moves ? uint16_t(k.place + dy) : k.place);
        EXPECT_EQ(m.word_field(kXFraction), x);
        EXPECT_EQ(m.translated()->a, moves ? uint8_t(x >> 8) : 0);
        EXPECT_EQ(m.field(kY), 0x66);
        EXPECT_EQ(m.field(kZ), 0x77);
        EXPECT_EQ(m.field(kSpeed), k.speed);
        if (!moves) { EXPECT_EQ(m.word(kDeltas) | m.word(kDeltas + 2), 0); }
    }
    Machine m(0xD2, 0);
    EXPECT_EQ(m.step(5, 0x10), (std::pair<uint16_t, uint16_t>{0x0020, 0x0000})) << "1/8 pixel down";
}

// --- Id 0xD3 ---------------------------------------------------------------

const uint8_t kFlyerStarts[8][3] = {
    {0x4C, 0x18, 0x01}, {0x58, 0x20, 0x10}, {0x5A, 0x30, 0x14}, {0x50, 0x28, 0x16},
    {0x50, 0x74, 0x04}, {0x4C, 0x84, 0x0A}, {0x5C, 0x8C, 0x12}, {0x58, 0x7C, 0x17},
};

TEST(Flyer, SetUpByVariant) {
    for (uint8_t sub = 0; sub < 8; sub++) {
        SCOPED_TRACE(int(sub));
        Machine m(0xD3, sub);
        m.set_field(kYFraction, {0x11});
        m.set_field(kLocal36, {0x22});
        m.watch("func_25cb");
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kCounter2), 0x2D);
        EXPECT_EQ(m.field(kAngle), sub < 4 ? 0x1A : 0x06);
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").size(), 2u) << "the default animation, then the flyer's own";
        EXPECT_EQ(m.calls_of("func_25cb").back().a, sub < 4 ? 0 : 1);
        EXPECT_EQ(m.field(kSpeed), 0x32);
        EXPECT_EQ(m.field(kLocal37), kFlyerStarts[sub][0]);
        EXPECT_EQ(m.field(kY), kFlyerStarts[sub][0]);
        EXPECT_EQ(m.field(kX), kFlyerStarts[sub][1]);
        EXPECT_EQ(m.field(kCounter), kFlyerStarts[sub][2]);
        EXPECT_EQ(m.field(kLocal36), 0x22) << "the fractions stay";
        EXPECT_EQ(m.field(kYFraction), 0x11);
        EXPECT_EQ(m.field(kDrawFlags), 0);
    }
}

// Only a frame with SCY exactly 0x10 starts the delay; y follows the scroll
// all the while.
TEST(Flyer, WaitsForTheExactScroll) {
    Machine m(0xD3, 2);
    m.frame();
    for (uint8_t s : {0x20, 0x13, 0x0D, 0x0A, 0xF0, 0x11}) {
        SCOPED_TRACE(int(s));
        m.scy(s);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(m.field(kY), uint8_t(0x5A - s));
        EXPECT_EQ(m.field(kCounter), 0x14);
    }
    m.scy(0x10);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0x14) << "the delay starts in the next frame";
    EXPECT_EQ(m.field(kDrawFlags), 0);
}

// The delay counts down before the test: 1 shows the flyer in the first
// frame, 0 only after 256.
TEST(Flyer, DelayBeforeShowing) {
    struct Case {
        uint8_t counter;
        int frames;
    } cases[] = {{1, 1}, {0x14, 0x14}, {0, 256}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.counter));
        Machine m(0xD3, 0);
        m.frame();
        m.set_field(kSubState, {1, k.counter});
        m.scy(0x30);
        for (int i = 1; i < k.frames; i++) m.frame();
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.field(kDrawFlags), 0);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.word_field(kXFraction), 0x1800) << "it flies from the next frame";
    }
}

// Flights until the 45 frames are spent: each exit off the screen puts the
// flyer back, hidden, with a random delay; the exit after the last flight
// frame deletes it, however long that flight still takes.
TEST(Flyer, FliesOffAgainUntilSpent) {
    for (uint8_t sub : {0, 5}) {
        SCOPED_TRACE(int(sub));
        Machine m(0xD3, sub);
        m.watch("func_25b8");
        m.write(0xFF94, {0x34, 0x12});
        m.frame();
        const uint8_t angle = sub < 4 ? 0x1A : 0x06;
        const auto [dy, dx] = m.step(0x32, angle);
        m.scy(0x10);
        m.frame();
        m.scy(0x00);
        m.set_field(kCounter, {1});
        m.frame();
        ASSERT_EQ(m.field(kSubState), 2);
        m.set_field(kLocal36, {0x00});
        uint16_t place = uint16_t(kFlyerStarts[sub][0] << 8), x = uint16_t(kFlyerStarts[sub][1] << 8);
        int left = 0x2D, exits = 0, frame = 0;
        bool flew_spent = false;
        for (; frame < 2000 && !m.deleted(); frame++) {
            SCOPED_TRACE(frame);
            if (m.field(kSubState) != 2) {
                m.frame();
                continue;
            }
            const gbx::Rng before{m.word(0xFF94)};
            m.frame();
            ASSERT_EQ(m.calls_of("func_25b8").size(), 1u) << "one animation tick a flight frame";
            if (left) left--;
            place = uint16_t(place + dy);
            x = uint16_t(x + dx);
            if ((x >> 8) < 0xB0) {
                ASSERT_EQ(m.word_field(kLocal36), place);
                ASSERT_EQ(m.word_field(kXFraction), x);
                ASSERT_EQ(m.field(kCounter2), left);
                ASSERT_EQ(m.field(kDrawFlags), 0x82);
                flew_spent |= left == 0;
                continue;
            }
            exits++;
            if (left == 0) break;
            gbx::Rng r = before;
            ASSERT_EQ(m.field(kSubState), 1);
            ASSERT_EQ(m.field(kCounter), r.next() & 0x0F);
            ASSERT_EQ(m.field(kDrawFlags) & 0x80, 0);
            ASSERT_EQ(m.field(kLocal37), kFlyerStarts[sub][0]);
            ASSERT_EQ(m.field(kX), kFlyerStarts[sub][1]);
            place = uint16_t(kFlyerStarts[sub][0] << 8 | m.field(kLocal36));
            x = uint16_t(kFlyerStarts[sub][1] << 8 | m.field(kXFraction));
        }
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(left, 0);
        EXPECT_GE(exits, 2);
        EXPECT_TRUE(flew_spent) << "the last flight goes on past its time";
    }
}

// --- Id 0xD4 ---------------------------------------------------------------

const int8_t kBob[8] = {0, -1, -1, 0, 0, 1, 1, 0};

TEST(Bob, SetUpSplitsTheSubId) {
    for (uint8_t sub : {0x00, 0x31, 0x71, 0x02, 0xF3}) {
        SCOPED_TRACE(int(sub));
        Machine m(0xD4, sub);
        m.watch("func_15e9");
        m.frame();
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kSubId), sub & 0x0F);
        EXPECT_EQ(m.field(kCounter), (sub >> 4) * 4);
        EXPECT_EQ(m.field(kDrawFlags), 0x82);
        EXPECT_EQ(m.field(kZ), 0);
    }
}

// Variant 1 and the others but 0 and 2 step on their own counter, from
// step 7 down, one step every eight frames; variant 2 never changes.
TEST(Bob, OwnCounterVariants) {
    for (uint8_t sub : {0x01, 0x31, 0x71, 0x03, 0x0F, 0x02}) {
        SCOPED_TRACE(int(sub));
        Machine m(0xD4, sub);
        m.ram(kFrameTick, {0x00});
        m.frame();
        uint8_t counter = uint8_t((sub >> 4) * 4);
        int8_t z = 0;
        for (int i = 1; i <= 72; i++) {
            SCOPED_TRACE(i);
            m.frame();
            if ((sub & 0x0F) != 2) {
                counter--;
                if ((counter & 7) == 0) z = kBob[(counter >> 3) & 7];
            }
            ASSERT_EQ(m.field(kCounter), counter);
            ASSERT_EQ(int8_t(m.field(kZ)), z);
        }
    }
    Machine m(0xD4, 0x01);
    m.frame();
    for (int i = 0; i < 7; i++) m.frame();
    m.set_field(kZ, {0x55});
    m.frame();
    EXPECT_EQ(m.field(kZ), 0) << "frame 8 takes step 7";
    for (int i = 0; i < 8; i++) m.frame();
    EXPECT_EQ(m.field(kZ), 1) << "frame 16 takes step 6";
}

// Variant 0 keeps time with frame_tick whatever its phase nibble.
TEST(Bob, FrameTickVariant) {
    for (uint8_t sub : {0x00, 0x50}) {
        SCOPED_TRACE(int(sub));
        Machine m(0xD4, sub);
        m.ram(kFrameTick, {0xF0});
        m.frame();
        uint8_t counter = uint8_t((sub >> 4) * 4);
        int8_t z = 0;
        for (int i = 0; i < 300; i++) {
            const uint8_t tick = m.byte(kFrameTick);
            SCOPED_TRACE(int(tick));
            m.frame();
            counter--;
            if ((tick & 0x1F) == 0) z = kBob[tick >> 5];
            ASSERT_EQ(m.field(kCounter), counter);
            ASSERT_EQ(int8_t(m.field(kZ)), z);
        }
    }
}

// The frame-tick bob changes height only on a multiple of 32 frames: one
// set up just after such a frame keeps 0 until the next.
TEST(Bob, FrameTickOnlyOnTheBeat) {
    struct Case { uint8_t tick; int8_t z; };
    for (const Case& c : {Case{0x21, 0}, Case{0x25, 0}, Case{0x40, -1}, Case{0xA0, 1}}) {
        SCOPED_TRACE(int(c.tick));
        Machine m(0xD4, 0x00);
        m.ram(kFrameTick, {0x20});
        m.frame();
        m.ram(kFrameTick, {c.tick});
        m.frame();
        EXPECT_EQ(int8_t(m.field(kZ)), c.z);
    }
}

// A flight that leaves with one frame of its time left flies again.
TEST(Flyer, LastButOneFlightFliesAgain) {
    Machine m(0xD3, 5);
    m.frame();
    m.set_field(kSubState, {2});
    m.set_field(kCounter2, {2});
    m.set_field(kXFraction, {0x00, 0xAF});
    m.set_field(kLocal36, {0x00, 0x40});
    m.frame();
    EXPECT_FALSE(m.deleted());
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter2), 1);
}

} // namespace
