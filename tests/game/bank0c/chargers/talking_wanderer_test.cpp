// Hittable object 0x18: the eight-way walk, the pose after result 0xA0,
// the talk mode after result 0x9A and the text it opens, and the lure.
#include <set>

#include "chargers.h"

namespace {

using namespace hc;

// The first frames: speed 0x0A, bits 4 and 5 of local_3f; a direction of
// the eight and 0x30-0x60 frames, without a move in that frame.
TEST(TalkingWanderer, ChoicesVary) {
    std::set<int> counters, angles;
    for (int seed = 0; seed < 8; seed++) {
        Machine m;
        m.write(kRng, {uint8_t(seed * 71), uint8_t(seed * 13 + 5)});
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        EXPECT_EQ(m.field(kDirection), 0);
        counters.insert(m.field(kCounter));
        angles.insert(m.field(kAngle));
    }
    EXPECT_GT(counters.size(), 1u);
    EXPECT_GT(angles.size(), 1u);
}

TEST(TalkingWanderer, ChoosesAndWalks) {
    Machine m;
    m.spawn(0x18, 0, 0x58, 0x58);
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kLocal3f), 0x30);
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kAngle) & ~0x1C, 0);
    EXPECT_EQ((m.field(kCounter) - 0x30) & ~0x30, 0x00);
    EXPECT_EQ(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
    // The bounce comes before the move: a wall to the right turns an
    // up-right walk up-left at once.
    m.set(kAngle, {0x04});
    m.set(kY, {0x58});
    m.set(kX, {0x5A});
    m.set(kCounter, {0x20});
    m.cell(0x58, 0x60, 0x0F);
    const uint8_t x0 = m.field(kX);
    m.frame();
    EXPECT_EQ(m.field(kAngle), 0x1C);
    EXPECT_LE(m.field(kX), x0);
    m.set(kCounter, {0x01});
    m.set(kCollisionFlags, {0x18});
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kCollisionFlags), 0x98);
}

// Result 0xA0: 60 frames in animation 1, deaf to the lure; then the walking
// animation, state 8, and the lure again.
TEST(TalkingWanderer, PoseAfterHurtingTheCharacter) {
    for (uint8_t walking : {0, 2}) {
        SCOPED_TRACE(int(walking));
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kLocal30, {walking});
        m.set(kCollisionResult, {0xA0});
        m.set(kCollisionFlags, {0x18});
        m.set(kFreezeCounter, {0x09});
        m.frame();
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field(kLocal3f) & 0x10, 0);
        EXPECT_EQ(m.field(kFreezeCounter), 0);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.field(kAnimParam), 1);
        m.write(kAimFreeze, {0xFF});
        const uint16_t x = m.field16(kXFraction);
        m.frames(0x3B);
        EXPECT_EQ(m.field(kState), 0x0A);
        EXPECT_EQ(m.field16(kXFraction), x);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kAnimParam), walking);
        EXPECT_EQ(m.field(kLocal3f) & 0x10, 0x10);
        EXPECT_EQ(m.field(kCollisionFlags), 0x98);
        m.frame();
        EXPECT_EQ(m.field(kState), 4);
    }
}

// Result 0x9A: animation 2 and a place in the interaction list, once; with
// the list full it never talks.
TEST(TalkingWanderer, TalkModeAfterTheTouch) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        if (full)
            for (int i = 0; i < 16; i++) m.write(uint16_t(kBlockList + 2 * i), {0xDE, 0x40});
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kCollisionResult, {0x9A});
        m.set(kLocal31, {0x55});
        m.frame();
        EXPECT_EQ(m.field(kLocal30), 2);
        EXPECT_EQ(m.field(kAnimParam), 2);
        EXPECT_EQ(m.field(kLocal31), 0);
        if (full) {
            EXPECT_EQ(m.read(kBlockList + 0x1E), 0xDE);
        } else {
            EXPECT_EQ(m.bytes(kBlockList, 2), (std::vector<uint8_t>{kPage, 0xB1}));
            EXPECT_EQ(m.read(kBlockList + 2), 0);
        }
        // A second touch does nothing more.
        m.set(kCollisionResult, {0x9A});
        m.frame();
        if (!full) {
            EXPECT_EQ(m.read(kBlockList + 2), 0);
        }
        EXPECT_EQ(m.read(kTextBoxOpen), 0);
    }
}

// Spoken to (bit 0 of local_31 set by the character): a text of group 0x2F,
// entries 0x1E-0x25, in a running and in a frozen frame alike.
TEST(TalkingWanderer, OpensATextWhenSpokenTo) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Machine m;
        m.watch("func_184b");
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        if (frozen) m.set(kFreezeCounter, {0x10});
        m.set(kLocal31, {0x01});
        m.frame();
        const auto calls = m.calls_of("func_184b");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].b, 0x2F);
        EXPECT_GE(calls[0].c, 0x1E);
        EXPECT_LE(calls[0].c, 0x25);
        EXPECT_EQ(m.field(kLocal31), 0);
        EXPECT_EQ(m.read(kTextBoxOpen), 1);
        m.write(kTextBoxOpen, {0});
        m.frame();
        EXPECT_TRUE(m.calls_of("func_184b").empty());
    }
}

// The lure: along the nearest straight line toward it, back to state 8 the
// first frame it is gone.
TEST(TalkingWanderer, DrawnToALure) {
    Machine m;
    m.spawn(0x18, 0, 0x58, 0x58);
    m.frames(2);
    m.write(kAimFreeze, {0xFF});
    m.write(kAimY, {0x30, 0x44});  // up and a little left: rounded to up
    m.set(kLocal3d, {0x01});
    m.set(kAngle, {0x04});
    const uint16_t y = m.field16(kYFraction), x = m.field16(kXFraction);
    m.frame();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kAngle), 0x00);
    EXPECT_LT(m.field16(kYFraction), y);
    EXPECT_EQ(m.field16(kXFraction), x);
    m.frame();  // no re-aim: the angle stays
    EXPECT_EQ(m.field(kAngle), 0x00);
    m.write(kAimFreeze, {0x00});
    const uint16_t y2 = m.field16(kYFraction);
    m.set(kAnimCounter, {0x10});
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field16(kYFraction), y2);
    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
}

// The random step; a draw hands back the new low byte.
uint8_t draw(uint16_t s) {
    const uint8_t high = uint8_t(uint16_t(3 * s) >> 8);
    return uint8_t(high + (s & 0xFF));
}

// Any non-zero local_31 is a word spoken (0x02 shares no bit with what the
// hazard check leaves in B and L); the entry is 0x1E + the draw's low
// three bits.
TEST(TalkingWanderer, TheTextEntryDrawn) {
    for (uint16_t s : {0x0101, 0x1234, 0x8001, 0xBEEF, 0x5A5A, 0x0F0F}) {
        SCOPED_TRACE(s);
        Machine m;
        m.watch("func_184b");
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kLocal31, {0x02});
        m.write(kRng, {uint8_t(s), uint8_t(s >> 8)});
        m.frame();
        const auto calls = m.calls_of("func_184b");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0].c, 0x1E + (draw(s) & 7));
    }
}

// Defeat at health 0, a hazard under it, a hit of another result (no
// pose), the setup keeping local_3f's other bits.
TEST(TalkingWanderer, DefeatHazardHitAndSetup) {
    {
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kHealth, {0});
        m.allow_fallback(0x10, 0x5FBC, 0x5FC1);
        m.frame();
        EXPECT_EQ(m.field(kEnabled), 0);
    }
    {
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kCounter, {0x20});
        m.write(uint16_t(kTileMap + 0x55), {0xF3});  // a sinking tile
        m.frame();
        EXPECT_EQ(m.field(kLocal3f) & 0x07, 0x02);
        EXPECT_EQ(m.field(kCounter), 0x3B);
    }
    {
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kCollisionResult, {0x81});
        m.frame();
        EXPECT_EQ(m.field(kState), 9);
    }
    {
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.set(kLocal3f, {0x20});
        m.frame();
        EXPECT_EQ(m.field(kLocal3f), 0x30);
    }
}

// A walking frame moves along the angle and ticks, staying in the walk
// (the move leaves HL in the collision map);
// the walk's last frame ticks too.
TEST(TalkingWanderer, WalkFrames) {
    Machine m;
    m.spawn(0x18, 0, 0x58, 0x58);
    m.frames(2);
    m.set(kAngle, {0x08});
    m.set(kCounter, {0x02});
    m.set(kAnimCounter, {0x10});
    const uint16_t x = m.field16(kXFraction);
    const std::vector<uint8_t> room = m.bytes(kCollisionMap, 0xB0);
    m.frame();
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_GT(m.field16(kXFraction), x);
    EXPECT_EQ(m.field(kAnimCounter), 0x0F);
    EXPECT_EQ(m.bytes(kCollisionMap, 0xB0), room) << "the room is left alone";
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kAnimCounter), 0x0E);
}

// Drawn by a lure of any non-zero value; between re-aims the way is
// rounded to a main one.
TEST(TalkingWanderer, LureValuesAndRounding) {
    for (uint8_t lure : {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}) {
        SCOPED_TRACE(int(lure));
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.write(kAimFreeze, {lure});
        m.set(kLocal3d, {0x10});
        m.frames(2);
        EXPECT_EQ(m.field(kState), 4);
    }
    struct Case { uint8_t angle, rounded; };
    for (const Case& k : {Case{0x03, 0x00}, Case{0x04, 0x08}, Case{0x0B, 0x08}, Case{0x0C, 0x10}, Case{0x1C, 0x00}}) {
        SCOPED_TRACE(int(k.angle));
        Machine m;
        m.spawn(0x18, 0, 0x58, 0x58);
        m.frames(2);
        m.set(kState, {4});
        m.set(kLocal3d, {0x10});
        m.set(kAngle, {k.angle});
        m.write(kAimFreeze, {0xFF});
        m.frame();
        EXPECT_EQ(m.field(kAngle), k.rounded);
    }
}

} // namespace
