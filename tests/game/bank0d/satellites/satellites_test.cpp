// The two satellites of hittable id 0x01: the bouncing one (id 0x5D) with
// its wait, flight, bounces, hit step and vanishing with its creator; the
// aimed one (id 0x5E) with its hover, blinking, aim, flight out of the
// room area and its creator check.
#include "satellites.h"

namespace {

using namespace sat;

constexpr uint16_t kBouncing = 0x691D, kMirror = 0x6980, kAimed = 0x69E7;
constexpr uint16_t kCharacterDirection = 0xD008;
constexpr uint8_t kCreator = 0xD3;

// A bouncing satellite after its set-up, its creator alive in state 8.
void bouncing(Machine& m, uint8_t state = 2) {
    m.creator(kCreator, {1, 0x01, 0, 0, 8});
    m.write(slot(kCreator, 0x80) + kHealth, {2});
    m.field(kState, state);
    m.field(kSpeed, 0x46);
    m.field(kCounter, 0x78);
    m.field(kAngle, 0x08);
}

TEST(BouncingSatellite, SetUpThenWaitsInPlaceAnimated) {
    Machine m(0x5D);
    bouncing(m, 0);
    m.field(kSpeed, 0);
    m.field(kCounter, 0);
    ASSERT_TRUE(m.frame(kBouncing).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x46);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kLocal3e), 8);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x98});
    m.field(kAnimCounter, 0xFF);
    // 119 frames in place with the animation ticking, the 120th flies.
    for (int i = 0; i < 119; i++) ASSERT_TRUE(m.frame(kBouncing).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 1);
    EXPECT_EQ(m.field(kAnimCounter), 0xFF - 119);
    EXPECT_EQ(m.field(kX), 0x50);
    ASSERT_TRUE(m.frame(kBouncing).ok);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kX), 0x51);   // moved in that frame, no tick
    EXPECT_EQ(m.field(kAnimCounter), 0xFF - 119);
}

TEST(BouncingSatellite, StatusesOneAndTwoWait) {
    for (uint8_t status : {1, 2}) {
        Machine m(0x5D);
    bouncing(m, 0);
        m.field(kCollisionResult, 0x82);
        const auto before = m.record();
        ASSERT_TRUE(m.frame(kBouncing, status).ok);
        EXPECT_EQ(m.record(), before) << int(status);
        EXPECT_TRUE(m.sounds().empty());
    }
}

// Flight at 0x46: 1.75 pixels a frame, bounced by a wall in front with
// sound 0x50; no animation tick.
TEST(BouncingSatellite, FliesAndBouncesOffWalls) {
    Machine m(0x5D);
    bouncing(m);
    m.field(kAnimCounter, 9);
    ASSERT_TRUE(m.frame(kBouncing).ok);
    EXPECT_EQ(m.field(kX), 0x51);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.field(kAnimCounter), 9);
    m.wall(0x66);
    m.at(0x68, 0x58);
    ASSERT_TRUE(m.frame(kBouncing).ok);
    EXPECT_EQ(m.field(kAngle), 0x18);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x50});
}

// Health 0 or state 0x0A of the creator's slot: effect 0x05 where the
// satellite was, which is gone. A cleared slot reads health 0; a new
// record of another kind there is not noticed.
TEST(BouncingSatellite, VanishesWithItsCreator) {
    const struct {
        std::vector<uint8_t> creator;  // id .. state, health
        bool vanishes;
    } cases[] = {
        {{1, 0x01, 0, 0, 0x08, 0}, true},     {{1, 0x01, 0, 0, 0x0A, 2}, true},
        {{0, 0x00, 0, 0, 0x00, 0}, true},     {{1, 0x01, 0, 0, 0x09, 1}, false},
        {{1, 0x01, 0, 0, 0x0B, 1}, false},    {{1, 0x33, 0, 0, 0x08, 4}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.creator[4]) << " health " << int(c.creator[5]));
        Machine m(0x5D);
    bouncing(m);
        m.write(slot(kCreator, 0x80), std::vector<uint8_t>(c.creator.begin(), c.creator.begin() + 5));
        m.write(slot(kCreator, 0x80) + kHealth, {c.creator[5]});
        m.at(0x44, 0x66);
        ASSERT_TRUE(m.frame(kBouncing).ok);
        EXPECT_EQ(m.deleted(), c.vanishes);
        const uint16_t effect = slot(0xD2, 0x40);   // the first free one
        if (c.vanishes) {
            EXPECT_EQ(m.bytes(effect, 3), (std::vector<uint8_t>{1, 0x05, 0x00}));
            EXPECT_EQ(m.read(effect + kY), 0x44);
            EXPECT_EQ(m.read(effect + kX), 0x66);
        } else {
            EXPECT_EQ(m.read(effect), 0);
            EXPECT_EQ(m.field(kX), 0x67);
        }
    }
}

// The hit step of statuses 3-5, before the state's step: every result but
// 0x80 turns the satellite straight away from the character (the player
// copy above it: angle 0x10); types 2 and 3 add sound 0x50.
TEST(BouncingSatellite, HitsTurnItAwayFromTheCharacter) {
    const struct {
        uint8_t result;
        bool turns, sound;
    } cases[] = {
        {0x80, false, false}, {0x81, true, false}, {0x82, true, true}, {0x83, true, true},
        {0x84, true, false},  {0x00, true, false}, {0x02, true, true}, {0x86, true, false},
    };
    for (const uint8_t status : {kDefeated, kHit, kKnockedBack}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "status " << int(status) << " result " << int(c.result));
            Machine m(0x5D);
    bouncing(m);
            m.player(0x20, 0x50);
            m.write(kCharacterDirection, {1});
            m.field(kCollisionResult, c.result);
            ASSERT_TRUE(m.frame(kBouncing, status).ok);
            EXPECT_EQ(m.field(kAngle), c.turns ? 0x10 : 0x08);
            if (c.turns) {
                EXPECT_EQ(m.field(kY), 0x61);   // already flying away
                EXPECT_EQ(m.field(kX), 0x50);
            } else {
                EXPECT_EQ(m.field(kX), 0x51);
            }
            EXPECT_EQ(m.sounds(), c.sound ? std::vector<uint8_t>{0x50} : std::vector<uint8_t>{});
        }
    }
}

// Status 3 is no defeat: at health 0 the satellite stays, the type-2 touch
// still held sounds every frame, and it still waits out its first phase.
TEST(BouncingSatellite, HealthZeroKeepsItAndTheTouchSounds) {
    Machine m(0x5D);
    bouncing(m, 1);
    m.field(kHealth, 0);
    m.field(kCollisionResult, 0x82);
    m.field(kCounter, 5);
    for (int i = 0; i < 3; i++) {
        ASSERT_TRUE(m.frame(kBouncing, kDefeated).ok);
        EXPECT_EQ(m.sounds().size(), size_t(i + 1));
    }
    EXPECT_EQ(m.field(kEnabled), 1);
    EXPECT_EQ(m.field(kCounter), 2);
    EXPECT_EQ(m.field(kState), 1);
}

// The mirror itself, every facing and angle: entry 16 x facing + angle
// of (0x10 - i) AND 0x1F.
TEST(BouncingSatellite, MirrorByTheCharactersFacing) {
    Machine m(0x5D);
    for (uint8_t direction = 0; direction < 4; direction++) {
        for (uint8_t angle = 0; angle < 32; angle++) {
            m.write(kCharacterDirection, {direction});
            m.field(kAngle, angle);
            m.write(kSoundIndex, {0xA0});
            ASSERT_TRUE(m.frame(kMirror).ok);
            ASSERT_EQ(m.sounds(), std::vector<uint8_t>{0x50});
            ASSERT_EQ(m.field(kAngle), uint8_t((0x10 - (16 * direction + angle)) & 0x1F))
                << int(direction) << " " << int(angle);
        }
    }
}

// ---- the aimed satellite ----

void aimed(Machine& m, uint8_t state = 1) {
    m.creator(kCreator, {1, 0x01, 0, 0, 8});
    m.field(kState, state);
    m.field(kSpeed, 0x50);
    m.field(kCounter2, 0x50);
    m.field(kCounter, 0x40);
}

TEST(AimedSatellite, SetUpDrawsTheCounterAtRandom) {
    Machine m(0x5E);
    aimed(m, 0);
    m.field(kCounter2, 0);
    m.field(kSpeed, 0);
    m.rng(0x1234);
    Rng r{0x1234};
    const uint8_t counter = r.next();
    ASSERT_TRUE(m.frame(kAimed).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kSpeed), 0x50);
    EXPECT_EQ(m.field(kCounter2), 0x50);
    EXPECT_EQ(m.field(kCounter), counter);
    EXPECT_EQ(m.rng(), r.s);
    EXPECT_EQ(m.field(kDrawFlags), 0x82);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA8});
}

// 80 frames of hovering with the palette following bit 2 of the counter
// after its decrement; the last one aims, flies and blinks a second time.
TEST(AimedSatellite, HoversBlinkingThenAimsOnce) {
    Machine m(0x5E);
    aimed(m);
    m.player(0x60, 0x90);   // to the right: angle 8
    m.field(kAngle, 0x1F);
    m.field(kAnimCounter, 0xFF);
    for (int i = 1; i < 80; i++) {
        ASSERT_TRUE(m.frame(kAimed).ok);
        const uint8_t counter = uint8_t(0x40 - i);
        ASSERT_EQ(m.field(kCounter), counter);
        const uint8_t palette = (counter & 4) ? 3 : 2;
        ASSERT_EQ(m.field(kAttributesBase), palette) << i;
        ASSERT_EQ(m.field(kAttributes), palette) << i;
    }
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter2), 1);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.field(kAnimCounter), 0xFF - 79);
    ASSERT_TRUE(m.frame(kAimed).ok);
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kCounter), uint8_t(0x40 - 81));   // twice in that frame
    EXPECT_EQ(m.field(kX), 0x52);
    EXPECT_EQ(m.field(kAnimCounter), 0xFF - 80);
    // The aim is not taken again.
    m.player(0x10, 0x50);
    ASSERT_TRUE(m.frame(kAimed).ok);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kX), 0x54);
}

// Sound 0x78 when the counter at the start of the frame is 0x1F, 0x3F ...
TEST(AimedSatellite, HumsEveryThirtyTwoFrames) {
    for (const uint8_t counter : {0x1F, 0x3F, 0xFF, 0x20, 0x1E, 0x00}) {
        Machine m(0x5E);
    aimed(m);
        m.field(kCounter, counter);
        ASSERT_TRUE(m.frame(kAimed).ok);
        EXPECT_EQ(m.sounds(), ((counter + 1) & 0x1F) ? std::vector<uint8_t>{} : std::vector<uint8_t>{0x78})
            << int(counter);
    }
}

// Positions of 0xB0 and up in y or 0xF0 and up in x are outside: the
// satellite goes before it would move.
TEST(AimedSatellite, LeavesTheRoomArea) {
    const struct {
        uint8_t y, x;
        bool gone;
    } cases[] = {
        {0xAF, 0xEF, false}, {0x00, 0x00, false}, {0xB0, 0x10, true},
        {0x10, 0xF0, true},  {0xFF, 0x40, true},  {0x40, 0xFE, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "y " << int(c.y) << " x " << int(c.x));
        Machine m(0x5E);
    aimed(m, 2);
        m.field(kAngle, 0x10);
        m.at(c.y, c.x);
        ASSERT_TRUE(m.frame(kAimed).ok);
        EXPECT_EQ(m.deleted(), c.gone);
        if (!c.gone) {
            EXPECT_EQ(m.field(kY), uint8_t(c.y + 2));
            EXPECT_EQ(m.field(kCounter), 0x3F);
        }
    }
}

// Statuses 1 and 2 wait; 3 is the defeat; 4 and 5 run as 0.
TEST(AimedSatellite, Statuses) {
    for (const uint8_t status : {1, 2}) {
        Machine m(0x5E);
    aimed(m);
        const auto before = m.record();
        ASSERT_TRUE(m.frame(kAimed, status).ok);
        EXPECT_EQ(m.record(), before);
    }
    for (const uint8_t status : {kHit, kKnockedBack}) {
        Machine m(0x5E);
    aimed(m);
        ASSERT_TRUE(m.frame(kAimed, status).ok);
        EXPECT_EQ(m.field(kCounter), 0x3F) << int(status);
    }
    Machine m(0x5E);
    aimed(m);
    m.watch("func_27ca");
    m.at(0x30, 0x40);
    ASSERT_TRUE(m.frame(kAimed, kDefeated).ok);
    EXPECT_EQ(m.calls_of("func_27ca").size(), 1u);
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.bytes(slot(0xD0, 0xC0), 3), (std::vector<uint8_t>{1, 0x02, 0x5E}));
}

// A creator slot without an id 0x01 deletes the satellite. The rest of the
// frame is the cleared record's first frame without its writes: the freed
// slot stays all zero, but the counter's random draw and sound 0xA8 come as
// in any first frame (the cleared counter gives no sound 0x78).
TEST(AimedSatellite, CreatorGoneEndsTheFrame) {
    for (const uint8_t id : {0x00, 0x02, 0x81}) {
        for (const uint8_t state : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "creator id " << int(id) << " state " << int(state));
            Machine m(0x5E);
            aimed(m, state);
            m.write(slot(kCreator, 0x80) + 1, {id});
            m.rng(0x0777);
            Rng r{0x0777};
            r.next();
            ASSERT_TRUE(m.frame(kAimed).ok);
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA8});
            EXPECT_EQ(m.rng(), r.s);
        }
    }
}

} // namespace
