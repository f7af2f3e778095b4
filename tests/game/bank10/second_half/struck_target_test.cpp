// The struck target: its stand (the character pushed out, drawn by rows),
// the strike in and out of the scene's room state, the wait and the fuse
// with its blinking, the scene's hold at 2 and its end at 0xFF.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "runtime/gb_context.h"
#include "tests/game/fixture/bank10_record.h"
#include "secondary_objects_b_image.h"

namespace {

using namespace gbx::bank10;

constexpr uint8_t kPage = 0xD3;
constexpr uint16_t kTarget = 0xD3C0, kHandler = 0x6457, kCharacter = 0xD000;
constexpr uint16_t kRoomFlags = 0xC710, kRoomIndex = 0xCC4C, kTransition = 0xCD00, kDefeated = 0xCC34,
                   kStruckFlag = 0xCC36, kVar0 = 0xCFC0, kVar16 = 0xCFD0, kExitLock = 0xCCAB,
                   kFreeze = 0xCCA4, kInteraction = 0xCBCA, kControlled = 0xCC48;

struct Scene {
    uint8_t room_flags = 0x80, transition = 1, defeated = 0;
};

class Machine : public SecondaryMachine {
public:
    explicit Machine(Scene s = {}) : SecondaryMachine(gbx_test_image(), kPage) {
        write(kRoomIndex, {0x10});
        write(kRoomFlags, {s.room_flags});
        write(kTransition, {s.transition});
        write(kDefeated, {s.defeated});
        write(kControlled, {0xD0});
        // The character far below, out of reach.
        write(kCharacter, {1});
        write(uint16_t(kCharacter + kY), {0xA0});
        write(uint16_t(kCharacter + kX), {0x20});
        write(uint16_t(kCharacter + kRadiusY), {6});
        write(uint16_t(kCharacter + kRadiusX), {6});
        write(uint16_t(kCharacter + kKnockback), {0x05});
        // What the first-frame set-up gives the target.
        field(kEnabled, 1);
        field(kId, 0x16);
        field(kY, 0x68);
        field(kX, 0x80);
        field(kRadiusY, 12);
        field(kRadiusX, 10);
        field(kAttributes, 1);
        field(kCollisionFlags, 0x96);
    }
    uint8_t character(Field f) const { return read(uint16_t(kCharacter + f)); }
    void run(uint8_t status = 0) { run_at(kHandler, status); }
    void strike() {
        field(kCollisionResult, 0x97);
        run(1);
        field(kCollisionResult, 0x17);
    }
    std::vector<uint8_t> locks() const {
        return {read(kExitLock), read(kFreeze), read(kInteraction), character(kInvincible), character(kKnockback)};
    }
};

const std::vector<uint8_t> kHeld{1, 1, 1, 0x80, 0}, kFree{0, 0, 0, 0, 5};

// From its first frame the target pushes the character out and is drawn
// with ground effects, priority by the rows.
TEST(StruckTarget, StandsFromTheFirstFrame) {
    Machine m;
    m.write(uint16_t(kCharacter + kY), {0x74});
    m.write(uint16_t(kCharacter + kX), {0x80});
    m.write(kStruckFlag, {0x5A});  // not the target's to write unstruck
    m.run();
    EXPECT_EQ(m.read(kStruckFlag), 0x5A);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.character(kY), 0x68 + 12 + 6);
    EXPECT_EQ(m.character(kX), 0x80);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);  // above the character's row + 0x0B
    m.write(uint16_t(kCharacter + kY), {0x5C});
    m.run();
    EXPECT_EQ(m.character(kY), 0x68 - 12 - 6);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
}

// The strike: in the scene's room state with the transition bit up the
// character is held and the scene told; otherwise only the struck flag;
// a defeated character gets neither. The target can be struck once.
TEST(StruckTarget, Strike) {
    struct Case {
        Scene scene;
        bool held, flagged;
    } cases[] = {
        {{0x80, 1, 0}, true, true},   {{0x9F, 0xFF, 0}, true, true}, {{0xC0, 1, 0}, false, true},
        {{0x40, 1, 0}, false, true},  {{0x80, 0, 0}, false, true},   {{0x80, 0xFE, 0}, false, true},
        {{0x80, 1, 1}, false, false}, {{0x00, 0, 1}, false, true},
    };
    for (const Case& k : cases) {
        Machine m(k.scene);
        m.run();
        m.strike();
        const auto what = ::testing::Message() << std::hex << int(k.scene.room_flags) << " "
                                               << int(k.scene.transition) << " " << int(k.scene.defeated);
        EXPECT_EQ(m.field(kState), 2) << what;
        EXPECT_EQ(m.field(kCollisionFlags), 0) << what;
        EXPECT_EQ(m.locks(), k.held ? kHeld : kFree) << what;
        EXPECT_EQ(m.read(kVar16), k.held ? 2 : 0) << what;
        EXPECT_EQ(m.read(kVar0), k.held ? 8 : 0) << what;
        EXPECT_EQ(m.read(kStruckFlag), k.flagged ? 1 : 0) << what;
        // Byte 16 at 2 stops the clock in the strike's frame already.
        EXPECT_EQ(m.field(kCounter), k.held ? 0x14 : 0x13) << what;
        EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0) << what;
    }
}

// The wait and the fuse after a strike outside the scene's state: 20
// frames, then a blink every 8 frames up to count 90 and every 4 after
// the period under way; burnt down, the hold and byte 16 = 1 on every
// frame from then on.
TEST(StruckTarget, WaitAndFuse) {
    Machine m({0x00, 1, 0});
    m.run();
    m.strike();  // wait frame 1
    for (int i = 2; i <= 20; i++) m.run();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    EXPECT_EQ(m.field(kCounter2), 8);
    EXPECT_EQ(m.field(kLocal30), 8);
    m.write(kRoomFlags, {0x80});  // the room state no longer matters
    std::vector<int> blinks;
    uint8_t attributes = m.field(kAttributes);
    for (int k = 1; k <= 190; k++) {
        m.run();
        if (m.field(kAttributes) != attributes) {
            blinks.push_back(k);
            EXPECT_EQ(m.field(kAttributes), attributes == 1 ? 2 : 1);
            attributes = m.field(kAttributes);
        }
        EXPECT_EQ(m.locks(), k >= 180 ? kHeld : kFree) << k;
        EXPECT_EQ(m.read(kVar16), k >= 180 ? 1 : 0) << k;
        EXPECT_EQ(m.field(kLocal30), k >= 90 ? 4 : 8) << k;
        if (k == 180) {
            // The scene takes the lock off; the next frame puts it back.
            m.write(kExitLock, {0});
            m.write(kVar16, {0});
            m.write(uint16_t(kCharacter + kInvincible), {0});
            m.run();
            k++;
            EXPECT_EQ(m.locks(), kHeld);
        }
    }
    EXPECT_EQ(m.field(kCounter), 0);
    std::vector<int> want;
    for (int k = 8; k <= 96; k += 8) want.push_back(k);
    for (int k = 100; k <= 190; k += 4) want.push_back(k);
    EXPECT_EQ(blinks, want);
    EXPECT_EQ(m.field(kState), 2);
}

// Burnt down with the transition bit down or the character defeated: no
// hold, no signal; the blinking goes on.
TEST(StruckTarget, FuseEndWithoutHold) {
    for (Scene s : {Scene{0x00, 0x02, 0}, Scene{0x00, 1, 1}}) {
        Machine m(s);
        m.run();
        m.strike();
        for (int i = 0; i < 19 + 185; i++) m.run();
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.locks(), kFree);
        EXPECT_EQ(m.read(kVar16), 0);
    }
}

// Byte 16 at 2 holds the clock and the blinking, the target still solid
// and drawn; 0xFF ends it in any state.
TEST(StruckTarget, SceneHoldsAndEnds) {
    Machine m({0x00, 1, 0});
    m.run();
    m.strike();
    for (int i = 0; i < 19 + 30; i++) m.run();
    const uint8_t counter = m.field(kCounter), counter2 = m.field(kCounter2), attributes = m.field(kAttributes);
    m.write(kVar16, {2});
    m.write(uint16_t(kCharacter + kY), {0x74});
    m.write(uint16_t(kCharacter + kX), {0x80});
    for (int i = 0; i < 20; i++) m.run();
    EXPECT_EQ(m.field(kCounter), counter);
    EXPECT_EQ(m.field(kCounter2), counter2);
    EXPECT_EQ(m.field(kAttributes), attributes);
    EXPECT_EQ(m.character(kY), 0x68 + 12 + 6);
    m.write(kVar16, {0});
    m.run();
    EXPECT_EQ(m.field(kCounter), counter - 1);
    for (int state : {0, 1, 2}) {
        Machine n;
        for (int i = 0; i < state; i++) state == 2 && i == 1 ? n.strike() : n.run();
        n.write(kVar16, {0xFF});
        n.run();
        EXPECT_TRUE(n.gone()) << state;
    }
}

// Byte 16 at 0xFF ends the target even in the frame of a strike on a
// defeated character; the fuse's end looks at the count alone for the
// blink period, whatever the transition byte holds.
TEST(StruckTarget, EndMarkAndFuseEnd) {
    {
        Machine m(Scene{0x80, 1, 1});
        m.run();
        m.write(kVar16, {0xFF});
        m.field(kCollisionResult, 0x97);
        m.run(1);
        EXPECT_TRUE(m.gone());
    }
    Machine m(Scene{0x00, 0xB4, 0});
    m.run();
    m.field(kState, 2);
    m.field(kSubState, 1);
    m.field(kCounter, 1);
    m.field(kCounter2, 5);
    m.field(kLocal30, 8);
    m.run();
    EXPECT_EQ(m.field(kLocal30), 8);
}

}  // namespace
