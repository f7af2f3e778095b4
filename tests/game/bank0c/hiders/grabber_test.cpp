// Id 0x28: the spawner of dropping grabbers, and the grabber.
#include "hiders.h"

namespace {

using namespace h0c;

constexpr uint16_t kGrabber = 0x6139;

struct Spawner : Machine {
    Spawner() {
        animations(0x28);
        field(kY, 0xFF);
        field(kCollisionFlags, 0x28);
        write(kCharacter + kY, {0x58, 0, 0x68});
        write(kEnemyCount, {3});
    }
};

// The first grabber 180 frames after the first frame, only while the
// character stands on a free cell; none while one lives; the spawner ends
// when its y count reaches 0.
TEST(DroppingGrabber, Spawner) {
    Spawner m;
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kCounter), 0xB4);
    EXPECT_EQ(m.field(kRelated2), 0x80);
    m.write(kCollisionMap + 0x56, {0x01});  // under the character
    uint8_t last = m.field(kCounter);
    const int first = m.frames_until(kGrabber, [&] {
        const bool reset = m.field(kCounter) > last;
        last = m.field(kCounter);
        return reset;
    }, 300);
    EXPECT_EQ(first, 0xB4);
    EXPECT_EQ(m.at(0xD0, kId), 0) << "not on a free cell";
    m.write(kCollisionMap + 0x56, {0x00});
    const int next = m.frames_until(kGrabber, [&] { return m.at(0xD0, kId) == 0x28; }, 300);
    EXPECT_EQ(next, 0x78);
    EXPECT_EQ(m.at(0xD0, kSubId), 1);
    EXPECT_EQ(m.at(0xD0, kRelated), 0x80);
    EXPECT_EQ(m.at(0xD0, kRelated + 1), kPage);
    EXPECT_EQ(m.field16(kRelated2), 0xD080);
    EXPECT_EQ(m.read(kEnemyCount), 3) << "grabbers are not counted";
    for (int i = 0; i < 200; i++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kCounter), 0x78) << "the count pauses while one lives";

    Spawner done;
    done.field(kY, 0);
    ASSERT_TRUE(done.frame(kGrabber).ok);
    ASSERT_TRUE(done.frame(kGrabber).ok);
    EXPECT_EQ(done.field(kEnabled), 0);
    EXPECT_EQ(done.read(kEnemyCount), 2);
}

struct Grabber : Machine {
    Grabber() {
        animations(0x28);
        field(kSubId, 1);
        field(kRelated, {0x80, 0xD6});
        at(0xD6, kY, {3});
        at(0xD6, kRelated2, {0x80, kPage});
        write(kCharacter + kY, {0x58, 0, 0x68});
    }
};

// The drop: shown 96 pixels over the character, falling with gravity 0x0E;
// flickering high up, visible from 72 down; 30 frames on the ground with
// animation 1 from the 20th-last; rising two pixels a frame; 120 hidden.
TEST(DroppingGrabber, DropCycle) {
    Grabber m;
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 1);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 9);
    EXPECT_EQ(m.field(kCollisionFlags), 0xB5);
    EXPECT_EQ(m.field(kZ), 0xA0);
    EXPECT_EQ(m.field(kY), 0x58);
    EXPECT_EQ(m.field(kX), 0x68);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    bool flickered = false;
    int falling = 0;
    while (m.field(kState) == 9 && falling < 100) {
        const uint8_t before = m.field(kDrawFlags);
        ASSERT_TRUE(m.frame(kGrabber).ok);
        falling++;
        const uint8_t z = m.field(kZ);
        if (z >= 0x01 && z <= 0xB7 && m.field(kState) == 9) {
            EXPECT_EQ(m.field(kDrawFlags), before ^ 0x80);
            flickered = true;
        }
        if (z >= 0xB8 && z <= 0xBB) { EXPECT_EQ(m.field(kDrawFlags), 0xC1); }
    }
    EXPECT_TRUE(flickered);
    EXPECT_EQ(m.field(kState), 10);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    for (int f = 0; f < 0x0A; f++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kAnimParam), 0x41) << "at counter 0x14";
    for (int f = 0; f < 0x13; f++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kCollisionFlags), 0xA8) << "type 0x28 from the last ground frame";
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kState), 11);
    const int rise = m.frames_until(kGrabber, [&] { return m.field(kState) != 11; }, 100);
    EXPECT_EQ(rise, 49) << "hidden once past 96 pixels";
    EXPECT_EQ(m.field(kState), 12);
    EXPECT_EQ(m.field(kCollisionFlags), 0x28);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0);
    EXPECT_EQ(m.field(kCounter), 0x78);
    m.field(kSpeedZ, {0x33, 0x02});
    const int wait = m.frames_until(kGrabber, [&] { return m.field(kState) == 8; }, 200);
    EXPECT_EQ(wait, 0x78);
    EXPECT_EQ(m.field16(kSpeedZ), 0);
    EXPECT_EQ(m.field(kAnimParam), 0x40);
}

// A seizure: only the character's touch (exactly 0x80) without knock-back;
// the character is carried, hidden on the ground, and held in sub_state 2.
TEST(DroppingGrabber, Seizure) {
    struct Case {
        uint8_t result, knockback;
        bool seized;
    };
    for (const Case& k : {Case{0x80, 0, true}, Case{0x83, 0, false}, Case{0x80, 3, false}}) {
        Grabber m;
        m.field(kState, 9);
        m.field(kCollisionFlags, 0xB5);
        m.place(0x40, 0x50, 0xE0);
        m.field(kCollisionResult, k.result);
        m.field(kKnockbackCounter, k.knockback);
        ASSERT_TRUE(m.frame(kGrabber, 4).ok);
        EXPECT_EQ(m.field(kLocal30), k.seized ? 1 : 0);
        EXPECT_EQ(m.read(kCharacter + kY), k.seized ? 0x40 : 0x58);
        EXPECT_EQ(m.read(kCharacter + kX), k.seized ? 0x50 : 0x68);
        EXPECT_EQ(m.field(kCollisionFlags), k.seized ? 0x35 : 0xB5);
    }
    Grabber m;
    m.field(kState, 9);
    m.field(kLocal30, 1);
    m.place(0x40, 0x50, 0xF8);
    m.write(kCharacter + kZ, {0x00});
    m.write(kCharacter + kDrawFlags, {0xC2});
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kZ), m.field(kZ)) << "carried in the air";
    uint8_t carried = 0;
    m.frames_until(kGrabber, [&] {
        if (m.field(kState) == 10) return true;
        carried = m.read(kCharacter + kZ);
        return false;
    }, 50);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_NE(carried, 0);
    EXPECT_EQ(m.read(kCharacter + kZ), carried) << "not written on the landing frame";
    for (int f = 0; f < 9; f++) ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0xC2) << "left alone down to counter 0x14";
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.field(kCounter), 0x14);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0xC2);
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kDrawFlags), 0x00);
    m.frames_until(kGrabber, [&] { return m.field(kState) == 13; }, 100);
    EXPECT_EQ(m.field(kState), 13);
    m.write(kCharacter + kSubState, {1});
    ASSERT_TRUE(m.frame(kGrabber).ok);
    EXPECT_EQ(m.read(kCharacter + kSubState), 2);
}

// States 2-4, 6 and 7 do nothing.
TEST(DroppingGrabber, IdleStates) {
    for (uint8_t state : {2, 3, 4, 6, 7}) {
        Grabber m;
        m.field(kState, state);
        m.field(kCounter, 5);
        const auto before = m.bytes(kRecord, 0x40);
        ASSERT_TRUE(m.frame(kGrabber).ok);
        EXPECT_EQ(m.bytes(kRecord, 0x40), before) << int(state);
    }
}

// Defeat counts the spawner down and frees it; the knocked-away fall frees
// it without counting.
TEST(DroppingGrabber, Ends) {
    Grabber m;
    m.field(kState, 10);
    m.write(kEnemyCount, {2});
    ASSERT_TRUE(m.frame(kGrabber, 3).ok);
    EXPECT_EQ(m.field(kEnabled), 0);
    EXPECT_EQ(m.at(0xD6, kY), 2);
    EXPECT_EQ(m.at(0xD6, kRelated2 + 1), 0);
    EXPECT_EQ(m.read(kEnemyCount), 2) << "an uncounted defeat";

    Grabber f;
    f.field(kState, 5);
    f.field(kSpeedZ, {0x00, 0x01});
    ASSERT_TRUE(f.frame(kGrabber).ok);
    EXPECT_EQ(f.field(kEnabled), 0);
    EXPECT_EQ(f.at(0xD6, kY), 3);
    EXPECT_EQ(f.at(0xD6, kRelated2 + 1), 0);
}

} // namespace
