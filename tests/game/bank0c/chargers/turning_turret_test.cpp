// Hittable object 0x16: its solid cell, the turn and its facings, the aim
// test that does not wrap, and the burst of ten shots.
#include "chargers.h"

namespace {

using namespace hc;

TEST(TurningTurret, SetUpAndTurning) {
    Machine m;
    m.spawn(0x16, 0, 0x58, 0x48);
    m.set(kCounter2, {0xFF});  // no aim for the whole test
    m.frame();
    EXPECT_EQ(m.field(kState), 8);
    EXPECT_EQ(m.field(kSpeed), 0xD7);
    EXPECT_EQ(m.field(kCounter), 5);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.read(uint16_t(kCollisionMap + 0x54)), 0x0F);
    const uint8_t facing[32] = {0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4,
                                4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 7, 0};
    for (int step = 1; step <= 33; step++) {
        m.frames(4);
        ASSERT_EQ(m.field(kAngle), (step - 1) & 0x1F) << step;
        m.frame();
        ASSERT_EQ(m.field(kAngle), step & 0x1F) << step;
        ASSERT_EQ(m.field(kAnimParam), facing[step & 0x1F]) << step;
    }
}

// Frozen it neither turns nor counts; states 1-7 do nothing.
TEST(TurningTurret, FrozenAndIdleStates) {
    Machine m;
    m.spawn(0x16, 0, 0x58, 0x58);
    m.set(kCounter2, {0xFF});
    m.frame();
    m.set(kFreezeCounter, {0x08});
    m.frames(3);
    EXPECT_EQ(m.field(kCounter), 5);
    EXPECT_EQ(m.field(kCounter2), 0xFF);
    m.set(kFreezeCounter, {0x00});
    for (uint8_t state = 1; state < 8; state++) {
        m.set(kState, {state, 0x00, 0x01});
        m.frame();
        EXPECT_EQ(m.field(kCounter), 1) << int(state);
        EXPECT_EQ(m.field(kAngle), 0) << int(state);
    }
}

// The character at the turret's angle or one step before fires; the
// comparison does not wrap at 0.
TEST(TurningTurret, AimTest) {
    struct Case { uint8_t angle, py, px; bool fires; };
    const Case cases[] = {
        {0x00, 0x18, 0x58, true},  {0x01, 0x18, 0x58, true},  {0x02, 0x18, 0x58, false},
        {0x1F, 0x18, 0x58, false}, {0x08, 0x58, 0xA0, true},  {0x09, 0x58, 0xA0, true},
        {0x07, 0x58, 0xA0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.angle) << " " << int(c.py) << "," << int(c.px));
        Machine m;
        m.spawn(0x16, 0, 0x58, 0x58);
        m.set(kCounter2, {0x7F});
        m.frame();
        m.player(c.py, c.px);
        m.set(kAngle, {c.angle});
        m.set(kCounter, {0x05, 0x00});
        std::vector<uint8_t> want = m.bytes(record(kPage), 0x40);
        m.frame();
        EXPECT_EQ(m.field(kState), c.fires ? 9 : 8);
        if (c.fires) {  // nothing else in the aim's frame
            want[kState] = 9;
            want[kCounter] = 0x14;
            want[kInvincible] = 0x13;
            const std::vector<uint8_t> got = m.bytes(record(kPage), 0x40);
            for (int i = 0; i < 0x40; i++)
                if (i != 0x1B && i != 0x1C) { EXPECT_EQ(got[i], want[i]) << "byte " << i; }
        }
        EXPECT_EQ(m.field(kInvincible), c.fires ? 0x13 : 0);
        EXPECT_EQ(m.field(kCounter), c.fires ? 0x14 : 4);
    }
}

// Twenty frames: eight quiet, the sound, ten shots with sub_ids 0, 1, ...
// along the turret's angle, then turning with 40 frames of cool-down. With
// no free record the burst is the same but for the shots.
TEST(TurningTurret, BurstOfTenShots) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(full);
        Machine m;
        m.spawn(0x16, 0, 0x58, 0x58);
        m.set(kCounter2, {0x7F});
        m.frame();
        if (full)
            for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {0x01});
        m.write(0xC0C2, {0x55});  // under the echo of the search's end
        m.set(kAngle, {0x0A});
        m.set(kState, {0x09, 0x00, 0x14});
        m.frames(8);
        EXPECT_TRUE(m.sounds().empty());
        m.frame();
        EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xA4});
        for (int shot = 0; shot < 10; shot++) {
            m.frame();
            if (full) continue;
            const uint16_t rec = uint16_t((0xD0 + shot) << 8 | 0xC0);
            EXPECT_EQ(m.bytes(rec, 3), (std::vector<uint8_t>{0x01, 0x29, uint8_t(shot & 1)})) << shot;
            EXPECT_EQ(m.read(uint16_t(rec + kAngle)), 0x0A);
            EXPECT_EQ(m.field16(kRelated2), rec);
        }
        EXPECT_EQ(m.field(kState), 9);
        m.frame();
        EXPECT_EQ(m.field(kState), 8);
        EXPECT_EQ(m.field(kCounter), 5);
        EXPECT_EQ(m.field(kCounter2), 0x28);
        EXPECT_EQ(m.field(kAngle), 0x0A);
        if (full) {
            for (int page = 0xD0; page <= 0xDF; page++) EXPECT_EQ(m.read(uint16_t(page << 8 | 0xC1)), 0x00);
        }
        EXPECT_EQ(m.read(0xC0C2), 0x55);
    }
}

// At health 0 (the defeated status) it is not defeated: it turns on.
TEST(TurningTurret, DefeatedStatusRunsOn) {
    Machine m;
    m.spawn(0x16, 0, 0x58, 0x58);
    m.set(kCounter2, {0x7F});
    m.frame();
    m.set(kHealth, {0});
    m.set(kCounter, {0x01});
    const uint8_t angle = m.field(kAngle);
    m.frame();
    EXPECT_EQ(m.field(kEnabled), 1);
    EXPECT_EQ(m.field(kAngle), uint8_t((angle + 1) & 0x1F));
    EXPECT_EQ(m.field(kCounter), 5);
}

} // namespace
