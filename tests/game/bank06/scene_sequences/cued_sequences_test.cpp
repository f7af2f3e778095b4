// The id-8 sequences 2-10: the cued hop, the scene-ending hops, the poses
// with a shown record, the reveal, the walk to a point, the leap with the
// screen shake and the slow descent.
#include "scene_sequences.h"

namespace {

using namespace seq;

// Sequence 2: the pose stands until the cue, ends, then one hop of 34
// updates peaking 19 px up; 30 frames later step 2, on step 3 the normal
// id is asked for.
TEST(HopOnCue, WholeSequence) {
    Machine m(2);
    ASSERT_TRUE(m.frames(3));
    EXPECT_EQ(m.animation(), 9);
    EXPECT_EQ(m.field(kAnimCounter), 2) << "no tick before the cue";
    m.ram(kSceneStep, {1});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 0);
    ASSERT_TRUE(m.frame());
    // The cue frame: the pose's end, the hop's first update at once.
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kDirection), 2);
    EXPECT_EQ(m.animation(), 0x0A);
    EXPECT_EQ(m.field(kAnimCounter), 1) << "the new animation ticked once";
    EXPECT_EQ(m.field(kZ), 0xFD);
    EXPECT_EQ(m.field(kZFraction), 0xF0);
    EXPECT_EQ(m.word_at(kD000 + kSpeedZ), 0xFE10);
    EXPECT_EQ(m.sounds(), Bytes{0x53});
    int top = 0, n = 0;
    while (m.field(kSubState) == 1 && n < 100) {
        ASSERT_TRUE(m.frame());
        top = std::min(top, int(int8_t(m.field(kZ))));
        n++;
    }
    EXPECT_EQ(n, 33) << "34 updates with the cue frame";
    EXPECT_EQ(top, -19);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kCounter), 0x1E);
    EXPECT_EQ(m.animation(), 0);
    EXPECT_EQ(m.frames_while(2, 100), 30);
    EXPECT_EQ(m.byte(kSceneStep), 2);
    EXPECT_EQ(m.field(kDirection), 3);
    ASSERT_TRUE(m.frames(3));
    EXPECT_EQ(m.byte(kIdRequest), 0x00);
    m.field(kParam, 0x44);
    m.ram(kSceneStep, {3});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kIdRequest), 0x80);
    EXPECT_EQ(m.wram(1, kD000 + kSubId, 4), (Bytes{0, 0, 0, 0}));
}

// The airborne step: NZ in the air with the fall held at 3 px a frame, Z
// on landing with animation 0.
TEST(HopOnCue, AirborneStep) {
    struct Case {
        uint8_t z;
        uint16_t speed_z, speed_z_after;
        bool landed;
    } cases[] = {
        {0xD8, 0x0280, 0x02A0, false}, {0xD8, 0x02F0, 0x0300, false}, {0xD8, 0x0400, 0x0300, false},
        {0xD8, 0xFE00, 0xFE20, false}, {0xD8, 0x02E0, 0x0300, false}, {0xFF, 0x0200, 0x0200, true},
        {0x80, 0x4000, 0x0300, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "speed_z " << std::hex << c.speed_z);
        Machine m(2);
        m.map_game_bank(6);
        m.write(0xFFAC, {0x00, 0xD0});
        m.field(kZ, c.z);
        m.ram(kD000 + kSpeedZ, {uint8_t(c.speed_z), uint8_t(c.speed_z >> 8)});
        m.field(kAnimCounter, 5);
        m.regs(0, 0, 0, 0xD0, 0, 0, 0);
        gbx::Result r = m.call(m.address("func_06_7178"));
        ASSERT_TRUE(r.ok) << r.failure;
        EXPECT_EQ(m.translated()->f_z != 0, c.landed);
        EXPECT_EQ(m.word_at(kD000 + kSpeedZ), c.speed_z_after);
        EXPECT_EQ(m.field(kAnimCounter), c.landed ? 2 : 4);
        if (c.landed) {
            EXPECT_EQ(m.animation(), 0);
            EXPECT_EQ(m.field(kZ), 0);
        }
    }
}

// Sequence 2's steps by themselves: the cue takes the pose's end entry
// whether or not its tick just ran out, and the count's end starts
// animation 0 whatever was shown.
TEST(HopOnCue, StepEdges) {
    {
        SCOPED_TRACE("the end entry up, the tick still counting");
        Machine m(2);
        m.at(0);
        m.ram(kSceneStep, {1});
        m.field(kAnimParam, 0xFF);
        m.field(kAnimCounter, 5);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 1);
        EXPECT_EQ(m.sounds(), Bytes{0x53});
    }
    {
        SCOPED_TRACE("the count's end");
        Machine m(2);
        m.at(2);
        m.field(kCounter, 1);
        m.field(kLocal30, 0x33);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.byte(kSceneStep), 2);
        EXPECT_EQ(m.animation(), 0);
    }
}

// Sequence 3: 168 animated frames, byte 0 = 0x80 and a hop of 17 updates
// without ticks, 10 frames, the pose again and 120 frames to "done".
TEST(CuedHops, Sequence3) {
    Machine m(3);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kCounter), 0xA8);
    EXPECT_EQ(m.animation(), 0x0C);
    EXPECT_EQ(m.frames_while(0, 300), 168);
    EXPECT_EQ(m.byte(kSceneByte0), 0x80);
    EXPECT_EQ(m.word_at(kD000 + kSpeedZ), 0xFF00);
    const uint8_t anim = m.field(kAnimCounter);
    EXPECT_EQ(m.frames_while(1, 100), 17);
    EXPECT_EQ(m.field(kAnimCounter), anim) << "no ticks in the hop";
    EXPECT_EQ(m.field(kCounter), 0x0A);
    EXPECT_EQ(m.frames_while(2, 100), 10);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.animation(), 0x0C);
    ASSERT_TRUE(m.frames(119));
    EXPECT_EQ(m.byte(kSceneDone), 0);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kSceneDone), 1);
    EXPECT_EQ(m.field(kSubState), 3) << "never leaves its last step";
    EXPECT_EQ(m.field(kAnimCounter), 2) << "the pose's first entry stays";
    EXPECT_EQ(m.byte(kSceneByte0), 0x80);
}

// Sequence 4: nothing at all while a fade runs; 128 px up, a pose, byte
// 0 = 1, exactly 2 as the answer, a hop 17 px down, "done" 120 frames on.
TEST(CuedHops, Sequence4) {
    Machine m(4);
    m.field(kY, 0xA0);
    m.field(kAngle, 0x55);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kAngle), 0);
    m.ram(kFadeKind, {1});
    ASSERT_TRUE(m.frames(5));
    EXPECT_EQ(m.field(kY), 0xA0);
    EXPECT_EQ(m.field(kCounter), 0x80);
    EXPECT_EQ(m.field(kAnimCounter), 2);
    m.ram(kFadeKind, {0});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kAnimCounter), 1) << "it animates as it walks";
    EXPECT_EQ(m.frames_while(0, 300), 127);
    EXPECT_EQ(m.field(kY), 0x20);
    EXPECT_EQ(m.frames_while(1, 100), 6);
    EXPECT_EQ(m.animation(), 3);
    EXPECT_EQ(m.frames_while(2, 200), 120);
    EXPECT_EQ(m.byte(kSceneByte0), 1);
    for (uint8_t answer : {1, 3, 0x82}) {
        m.ram(kSceneByte0, {answer});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 3) << int(answer);
    }
    m.ram(kSceneByte0, {2});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.word_at(kD000 + kSpeedZ), 0xFF00);
    EXPECT_EQ(m.animation(), 0x0D);
    EXPECT_EQ(m.frames_while(4, 100), 17);
    EXPECT_EQ(m.field(kY), 0x20 + 17);
    EXPECT_EQ(m.field(kCounter), 0x78);
    EXPECT_EQ(m.field(kAnimCounter), 1);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kLocal31), kEndFrame | 0x0D) << "the next entry at once";
    ASSERT_TRUE(m.frames(118));
    EXPECT_EQ(m.byte(kSceneDone), 0);
    const uint8_t anim = m.field(kAnimCounter);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kSceneDone), 1);
    EXPECT_EQ(m.field(kAnimCounter), anim) << "no tick on that frame";
}

// Sequences 5 and 7: the record id 0x9F (the first free one from D240)
// stands 8 px above and 4 px right of the character with counter 0xFF and
// sub_id 1; with no record free nothing is written, and the pose starts all
// the same.
TEST(ShownObject, Sequences5And7) {
    for (int free_page : {0xD2, 0xD7, 0}) {
        const bool room = free_page != 0;
        const uint16_t made = uint16_t(free_page << 8 | 0x40);
        SCOPED_TRACE(room ? testing::Message() << "record " << std::hex << made << " free"
                          : testing::Message() << "no free record");
        Machine m(5);
        m.field(kZ, 0xFC);
        if (free_page != 0xD2) m.fill_scripted_records();
        if (room) m.ram(made, {0x00, 0x00});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.animation(), 3);
        m.ram(kFadeKind, {1});
        ASSERT_TRUE(m.frames(4));
        EXPECT_EQ(m.field(kCounter), 0xF0) << "no count during a fade";
        m.ram(kFadeKind, {0});
        EXPECT_EQ(m.frames_while(0, 300), 240);
        EXPECT_EQ(m.byte(kSceneByte0), 1);
        EXPECT_EQ(m.field(kCounter), 0x3C);
        EXPECT_EQ(m.animation(), 0x0E);
        ASSERT_EQ(m.seen_of("func_2727").size(), 1u);
        EXPECT_EQ(m.seen_of("func_2727")[0].a, 0xFF);
        EXPECT_EQ(m.seen_of("func_2727")[0].bc(), 0xF804);
        if (room) {
            EXPECT_EQ(m.wram(1, made, 3), (Bytes{0x01, 0x9F, 0x01}));
            EXPECT_EQ(m.byte(uint16_t(made + kCounter)), 0xFF);
            EXPECT_EQ(m.byte(uint16_t(made + kY)), 0x70 - 8);
            EXPECT_EQ(m.byte(uint16_t(made + kX)), 0x60 + 4);
            EXPECT_EQ(m.byte(uint16_t(made + kZ)), 0xFC);
            EXPECT_EQ(m.sounds(), Bytes{0x50});
        }
        for (int page = 0xD2; page <= 0xDF; page++) {
            if (page == free_page) continue;
            EXPECT_EQ(m.byte(uint16_t(page << 8 | 0x42)), 0) << "sub_id in the new record only, not " << std::hex << page;
        }
        if (!room) {
            EXPECT_EQ(m.byte(0xC042), 0) << "nothing through 0xE040";
            EXPECT_EQ(m.sounds(), Bytes{}) << "no sound without a record";
        }
        ASSERT_TRUE(m.frames(59));
        EXPECT_EQ(m.byte(kSceneDone), 0);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.byte(kSceneDone), 1);
        EXPECT_EQ(m.field(kAnimCounter), 2) << "the pose is never ticked";
    }
    // Sequence 7 makes its record on the first frame and then idles, also
    // on the scene byte that starts the next sequence's steps.
    Machine m(7);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.wram(1, 0xD240, 3), (Bytes{0x01, 0x9F, 0x01}));
    EXPECT_EQ(m.animation(), 0x0E);
    const uint8_t flags = m.field(kDrawFlags);
    m.ram(kSceneByte0, {1});
    ASSERT_TRUE(m.frames(20));
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kDrawFlags), flags);
    EXPECT_EQ(m.seen_of("func_2727").size(), 1u);
    EXPECT_EQ(m.byte(0xD340), 0);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kAnimCounter), 2);
}

// Sequence 6: the poses by item 1 on a button; every wait is for an exact
// step; two records id 0xB7 at step 8; 9 after 360 frames, written again
// every frame.
TEST(Reveal, Sequence6) {
    struct Case {
        const char* why;
        Bytes items;
        uint8_t hidden_pose, step7_pose;
    } cases[] = {
        {"item 1 on B", {0x01, 0x00, 0x00}, 0x0F, 0x11},
        {"item 1 on A", {0x00, 0x01, 0x00}, 0x0F, 0x11},
        {"item 1 further down", {0x05, 0x07, 0x01}, 0x0B, 0x10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        Machine m(6);
        m.ram(kItemList, c.items);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.animation(), c.hidden_pose);
        EXPECT_EQ(m.field(kDrawFlags), 0x41);
        ASSERT_TRUE(m.frames(2));
        m.ram(kSceneByte0, {1});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kDrawFlags), 0xC1);
        m.ram(kSceneByte0, {8});
        ASSERT_TRUE(m.frames(2));
        EXPECT_EQ(m.field(kSubState), 1) << "8 before 7 is not seen";
        m.ram(kSceneByte0, {7});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.animation(), c.step7_pose);
        m.ram(kSceneByte0, {8});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 3);
        EXPECT_EQ(m.word_at(kD000 + kCounter), 0x0168);
        EXPECT_EQ(m.animation(), 0x12);
        EXPECT_EQ(m.wram(1, 0xD240, 3), (Bytes{0x01, 0xB7, 0x01}));
        EXPECT_EQ(m.wram(1, 0xD340, 3), (Bytes{0x01, 0xB7, 0x00}));
        EXPECT_EQ(m.byte(0xD34B), 0x70);
        EXPECT_EQ(m.byte(0xD34D), 0x60);
        EXPECT_EQ(m.byte(0xD440), 0);
        ASSERT_TRUE(m.frames(359));
        EXPECT_EQ(m.byte(kSceneByte0), 8);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.byte(kSceneByte0), 9);
        m.ram(kSceneByte0, {5});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.byte(kSceneByte0), 9);
    }
    // One record free: only the first (sub_id 1) is made.
    Machine m(6);
    m.fill_scripted_records();
    m.ram(0xD940, {0x00, 0x00});
    m.at(2);
    m.ram(kSceneByte0, {8});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.wram(1, 0xD940, 3), (Bytes{0x01, 0xB7, 0x01}));
    EXPECT_EQ(m.byte(0xD241), 0x55);
    EXPECT_EQ(m.wram(0, 0xC040, 2), (Bytes{0x00, 0x00})) << "nothing through 0xE040";
    EXPECT_EQ(m.animation(), 0x12);
    EXPECT_EQ(m.word_at(kD000 + kCounter), 0x0168);
}

// Sequence 8: from anywhere to (0x48, 0x50) at 1 px a frame, ending within
// 1 px with the normal id asked for; a start beside the point still steps.
TEST(WalkToPoint, Sequence8) {
    struct Case {
        uint8_t y, x;
        int frames;
        uint8_t direction;
    } cases[] = {
        {0x48, 0x51, 1, 3}, {0x48 + 20, 0x50, 19, 0}, {0x48, 0x50 - 30, 29, 1}, {0x48 - 12, 0x50, 11, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << std::hex << int(c.y) << "," << int(c.x));
        Machine m(8);
        m.watch("func_2a51");
        m.field(kY, c.y);
        m.field(kX, c.x);
        m.field(kDirection, 0x77);
        int n = 0;
        while (m.byte(kIdRequest) == 0 && n < 100) {
            ASSERT_TRUE(m.frame());
            n++;
        }
        EXPECT_EQ(n, c.frames);
        EXPECT_EQ(m.byte(kIdRequest), 0x80);
        EXPECT_LE(std::abs(int(m.field(kY)) - 0x48), 1);
        EXPECT_LE(std::abs(int(m.field(kX)) - 0x50), 1);
        EXPECT_EQ(m.field(kDirection), c.direction);
        EXPECT_EQ(m.animation(), 0);
        EXPECT_EQ(m.seen_of("func_2a51").size(), 1u) << "the walk is set up on the first frame alone";
        EXPECT_EQ(m.wram(1, kD000 + kSubId, 4), (Bytes{0, 0, 0, 0}));
    }
}

// The facing by the angle, from its table, only on every eighth frame; the
// arrival window of 1 px on both axes.
TEST(WalkToPoint, FacingAndArrival) {
    for (int angle = 0; angle < 32; angle++) {
        for (uint8_t tick : {0x00, 0x08, 0x03}) {
            Machine m(8);
            m.map_game_bank(6);
            m.field(kAngle, uint8_t(angle));
            m.field(kDirection, 0x77);
            m.ram(kFrameTick, {tick});
            m.regs(0, 0, 0, 0xD0, 0, 0, 0);
            ASSERT_TRUE(m.call(m.address("func_06_7520")).ok);
            uint8_t facing = angle <= 1 || angle == 31 ? 0 : angle <= 14 ? 1 : angle <= 17 ? 2 : 3;
            EXPECT_EQ(m.field(kDirection), (tick & 7) ? 0x77 : facing) << angle << " tick " << int(tick);
        }
    }
    struct Case {
        int dy, dx;
        bool arrived;
    } cases[] = {{0, 0, true}, {1, -1, true}, {-1, 1, true}, {2, 0, false}, {0, -2, false}, {-2, 2, false}, {1, 2, false}};
    for (const Case& c : cases) {
        Machine m(8);
        m.map_game_bank(6);
        m.field(kY, uint8_t(0x48 + c.dy));
        m.field(kX, uint8_t(0x50 + c.dx));
        m.regs(0, 0, 0, 0xD0, 0, 0, 0);
        ASSERT_TRUE(m.call(m.address("func_06_7501")).ok);
        EXPECT_EQ(m.translated()->f_c != 0, c.arrived) << c.dy << "," << c.dx;
    }
}

// Sequence 9, whose state-1 dispatch runs in the interpreter: the D6-DF
// character records cleared; 39 moves of 0.125 px down, 25 frames, the leap
// to above y 0x10, 30 frames of shaking, the hop from z - 6 with the old
// fraction; the pose steps on at the leap, the top and the landing.
TEST(CreepAndLeap, Sequence9) {
    Machine m(9);
    m.allow_fallback(0x06, 0x73CA, 0x73CD);
    m.field(kY, 0x64);
    m.field(kZFraction, 0x80);
    m.ram(0xD600, {0x01, 0x05, 0x07});
    m.ram(0xD640, {0x01, 0x33});
    m.ram(0xDF3F, {0x44});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.wram(1, 0xD600, 3), (Bytes{0, 0, 0}));
    EXPECT_EQ(m.byte(0xDF3F), 0);
    EXPECT_EQ(m.wram(1, 0xD640, 2), (Bytes{0x01, 0x33})) << "the scripted record stays";
    EXPECT_EQ(m.animation(), 0x13);
    ASSERT_TRUE(m.frames(3));
    EXPECT_EQ(m.field(kSubState), 0);
    m.ram(kSceneSignal, {0x20});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kSpeed), 5);
    EXPECT_EQ(m.field(kAngle), 0x10);
    EXPECT_EQ(m.frames_while(1, 100), 40);
    EXPECT_EQ(m.field(kY), 0x68);
    EXPECT_EQ(m.field(kYFraction), 0xE0);
    EXPECT_EQ(m.frames_while(2, 100), 25);
    EXPECT_EQ(m.field(kSpeed), 0x78);
    EXPECT_EQ(m.field(kAngle), 0);
    EXPECT_EQ(m.field(kZ), 0xFA);
    EXPECT_EQ(m.field(kZFraction), 0x80);
    EXPECT_EQ(m.field(kLocal31), kEndFrame | 0x13) << "the second entry";
    EXPECT_EQ(m.frames_while(3, 100), 30);
    EXPECT_EQ(m.field(kY), 0x0E);
    EXPECT_EQ(m.sounds(), Bytes{0x82});
    EXPECT_EQ(m.field(kLocal31), 0x13) << "the next entry: back to the first";
    // The shake: renewed on frames with frame_tick AND 3 = 0, never on the
    // frame the count ends.
    for (int i = 0; i < 30; i++) {
        m.ram(kFrameTick, {uint8_t(i + 1)});
        m.ram(0xCD18, {0});
        ASSERT_TRUE(m.frame());
        const bool last = i == 29;
        EXPECT_EQ(m.byte(0xCD18), !last && ((i + 1) & 3) == 0 ? 4 : 0) << i;
    }
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.word_at(kD000 + kSpeedZ), 0xFF40);
    EXPECT_EQ(m.frames_while(5, 100), 31) << "from z -5.5: the fraction was kept";
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.field(kLocal31), kEndFrame | 0x13);
    const Bytes before = m.wram(1, kD000, 0x40);
    ASSERT_TRUE(m.frames(5));
    EXPECT_EQ(m.wram(1, kD000, 0x40), before) << "the last step does nothing";
}

// The leap ends on the first frame that leaves y below 0x10.
TEST(CreepAndLeap, LeapStopsBelowTheLine) {
    for (auto [y, frames, y_after] : {std::tuple{0x13, 2, 0x0D}, {0x12, 1, 0x0F}, {0x0C, 1, 0x09}}) {
        Machine m(9);
        m.allow_fallback(0x06, 0x73CA, 0x73CD);
        m.at(3);
        m.field(kY, uint8_t(y));
        m.field(kSpeed, 0x78);
        m.field(kAngle, 0);
        EXPECT_EQ(m.frames_while(3, 10), frames) << y;
        EXPECT_EQ(m.field(kY), y_after) << y;
    }
}

// Sequence 10: placed and glowing on the first frame, 300 + 60 frames of
// sinking (45 table steps: 79 px with frame_tick from 0), the message, the
// hand-over to 6 with the second glow, then 7 at the end entry.
TEST(SlowDescent, Sequence10) {
    Machine m(10);
    m.advance_frame_tick = true;
    m.ram(kScreenCue, {5});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kY), 0xD0);
    EXPECT_EQ(m.field(kX), 0x50);
    EXPECT_EQ(m.byte(kScreenCue), 0);
    EXPECT_EQ(m.word_at(kD000 + kCounter), 0x012B) << "the first count in the first frame";
    EXPECT_EQ(m.field(kZ), 2) << "and the first sink step";
    EXPECT_EQ(m.animation(), 8);
    EXPECT_EQ(m.wram(1, 0xD240, 3), (Bytes{0x01, 0x84, 0x09}));
    EXPECT_EQ(m.wram(1, 0xD256, 2), (Bytes{0x00, 0xD0}));
    EXPECT_EQ(m.byte(0xD24B), 0xD0);
    EXPECT_EQ(m.frames_while(0, 400), 299);
    EXPECT_EQ(m.field(kCounter), 0x3C);
    EXPECT_EQ(m.frames_while(1, 100), 60);
    EXPECT_EQ(m.field(kZ), 79);
    ASSERT_EQ(m.seen_of("func_184b").size(), 1u);
    EXPECT_EQ(m.seen_of("func_184b")[0].bc(), 0x0C16);
    int low = 0xFF, high = 0;
    for (int f = 0; f < 64; f++) {
        ASSERT_TRUE(m.frame());
        low = std::min<int>(low, m.field(kZ));
        high = std::max<int>(high, m.field(kZ));
    }
    EXPECT_EQ(high - low, 3) << "the drift's swing over its cycle";
    EXPECT_EQ(m.field(kSubState), 2) << "while the box is open";
    EXPECT_EQ(m.field(kZ), 79) << "drifting and back";
    EXPECT_EQ(m.byte(kScreenFrameCounter), uint8_t(m.byte(kFrameTick) - 1));
    m.ram(kTextBoxOpen, {0});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kScreenCue), 6);
    EXPECT_EQ(m.sounds(), Bytes{0x91});
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.animation(), 5);
    EXPECT_EQ(m.wram(1, 0xD340, 3), (Bytes{0x01, 0x84, 0x06}));
    EXPECT_EQ(m.wram(1, 0xD356, 2), (Bytes{0x00, 0xD0}));
    // Blinking on frame_tick bit 0 until the end entry, then 7 each frame.
    m.advance_frame_tick = false;
    m.ram(kFrameTick, {0x20});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x00);
    m.ram(kFrameTick, {0x21});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
    EXPECT_EQ(m.byte(kScreenCue), 6);
    m.ram(kFrameTick, {0x22});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kScreenCue), 7);
    EXPECT_EQ(m.field(kDrawFlags) & 0x80, 0x80);
    m.ram(kScreenCue, {0});
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kScreenCue), 7);

    // Without a free record the glow is not made and the link not written.
    Machine n(10);
    n.fill_scripted_records();
    ASSERT_TRUE(n.frame());
    EXPECT_EQ(n.byte(0xD241), 0x55);
    EXPECT_EQ(n.byte(0xD257), 0x00);
    EXPECT_EQ(n.field(kSubState), 0);
    EXPECT_EQ(n.word_at(kD000 + kCounter), 0x012B);
}

// Single steps of sequences 3-10 and what each leaves beside its fields:
// speeds and gravity, the animation ticks, the waits on the scene's byte 0,
// the ends that do no more, and the writes of a record search that fails.
TEST(SequenceSteps, BesideTheirFields) {
    auto speed_z = [](Machine& m) { return m.word_at(kD000 + kSpeedZ); };
    auto set_speed_z = [](Machine& m, uint16_t v) { m.ram(kD000 + kSpeedZ, {uint8_t(v), uint8_t(v >> 8)}); };
    {
        SCOPED_TRACE("3: the pose counting leaves speed_z");
        Machine m(3);
        m.at(0);
        m.field(kCounter, 5);
        set_speed_z(m, 0x1234);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 0);
        EXPECT_EQ(speed_z(m), 0x1234);
    }
    for (auto [sequence, step] : {std::pair<uint8_t, uint8_t>{3, 1}, {4, 4}}) {
        SCOPED_TRACE(testing::Message() << int(sequence) << ": gravity 0x20 in the air");
        Machine m(sequence);
        m.at(step);
        m.field(kZ, 0xE0);
        set_speed_z(m, 0xFE00);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), step);
        EXPECT_EQ(speed_z(m), 0xFE20);
    }
    for (auto [sequence, step] : {std::pair<uint8_t, uint8_t>{3, 3}, {4, 5}}) {
        SCOPED_TRACE(testing::Message() << int(sequence) << ": done, and nothing more whatever byte 0 holds");
        Machine m(sequence);
        m.at(step);
        m.field(kCounter, 1);
        m.field(kAngle, 0x66);
        m.field(kLocal30, 0x33);
        m.ram(kSceneByte0, {2});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.byte(kSceneDone), 1);
        EXPECT_EQ(m.field(kSubState), step);
        EXPECT_EQ(m.field(kCounter), 0);
        EXPECT_EQ(m.field(kAngle), 0x66);
        EXPECT_EQ(m.animation(), 0x33);
    }
    {
        SCOPED_TRACE("5: no count during fade 4");
        Machine m(5);
        m.at(0);
        m.field(kCounter, 1);
        m.ram(kFadeKind, {4});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kCounter), 1);
        EXPECT_EQ(m.field(kSubState), 0);
    }
    {
        SCOPED_TRACE("5: no record free, nothing written through 0xE0xx");
        Machine m(5);
        m.at(0);
        m.field(kCounter, 1);
        m.fill_scripted_records();
        m.ram(0xC040, Bytes(0x20, 0x55));
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.animation(), 0x0E);
        EXPECT_EQ(m.bytes(0xC040, 0x20), Bytes(0x20, 0x55));
    }
    {
        SCOPED_TRACE("6: item 1 is not on A, though 1 - B's item is A's");
        Machine m(6);
        m.ram(kItemList, {0x03, 0xFE});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.animation(), 0x0B);
    }
    for (uint8_t byte0 : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "6: shown at byte 0 = 1; " << int(byte0));
        Machine m(6);
        m.at(0);
        m.field(kDrawFlags, 0x41);
        m.ram(kSceneByte0, {byte0});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), byte0);
        EXPECT_EQ(m.field(kDrawFlags), byte0 ? 0xC1 : 0x41);
    }
    {
        SCOPED_TRACE("6: the companions wait for byte 0 = 8");
        Machine m(6);
        m.at(2);
        m.field(kCounter, 0x33);
        m.ram(kSceneByte0, {7});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kSubState), 2);
        EXPECT_EQ(m.field(kCounter), 0x33);
        EXPECT_EQ(m.byte(0xD241), 0x00);
    }
    for (auto [sequence, step] : {std::pair<uint8_t, uint8_t>{6, 3}, {8, 1}}) {
        SCOPED_TRACE(testing::Message() << int(sequence) << ": the animation ticks");
        Machine m(sequence);
        m.at(step);
        m.field(kCounter, 0x10);
        m.field(kCounter2, 0x00);
        m.field(kAnimCounter, 5);
        m.field(kY, 0x20);
        m.field(kX, 0x20);
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kAnimCounter), 4);
    }
    {
        SCOPED_TRACE("8: on the point it arrives, and on an odd frame the facing stays");
        Machine m(8);
        m.at(1);
        m.field(kY, 0x48);
        m.field(kX, 0x50);
        m.field(kDirection, 0x77);
        m.ram(kFrameTick, {0x01});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.byte(kIdRequest), 0x80);
        EXPECT_EQ(m.field(kDirection), 0x77);
    }
    for (bool room : {true, false}) {
        SCOPED_TRACE(room ? "10: the glow record's link" : "10: no record free");
        Machine m(10);
        m.ram(kFrameTick, {0x5A});
        if (room) m.ram(0xD256, {0x77});
        else m.fill_scripted_records();
        m.ram(0xC040, Bytes(0x20, 0x55));
        ASSERT_TRUE(m.frame());
        if (room) { EXPECT_EQ(m.wram(1, 0xD256, 2), (Bytes{0x00, 0xD0})); }
        EXPECT_EQ(m.bytes(0xC040, 0x20), Bytes(0x20, 0x55));
        EXPECT_EQ(m.byte(kScreenFrameCounter), 0x5A) << "frame_tick as the screen's counter";
    }
    {
        SCOPED_TRACE("10: the message's wait drifts");
        Machine m(10);
        m.at(2);
        m.field(kZ, 0x10);
        m.ram(kTextBoxOpen, {1});
        m.ram(kFrameTick, {0x18});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kZ), 0x10);
        m.ram(kFrameTick, {0x10});
        ASSERT_TRUE(m.frame());
        EXPECT_EQ(m.field(kZ), 0x0F);
    }
}

// The state and step tables of sequences 6 and 8, word by word.
TEST(SequenceSteps, Tables) {
    Machine m(6);
    m.map_game_bank(6);
    const std::pair<uint16_t, std::vector<const char*>> tables[] = {
        {0x7313, {"func_06_731b", "func_06_7327", "func_06_733b", "func_06_7363"}},
        {0x7393, {"func_06_7397", "func_06_73a3"}},
    };
    for (const auto& [at, entries] : tables) {
        for (size_t i = 0; i < entries.size(); i++) EXPECT_EQ(m.word(uint16_t(at + 2 * i)), m.address(entries[i])) << entries[i];
    }
}

// Nothing bounds param: 1 takes the code after the one point as a point,
// (0xFA, 0x00).
TEST(WalkToPoint, ParamPastTheTable) {
    Machine m(8);
    m.at(1);
    m.field(kParam, 1);
    m.field(kY, 0xFA);
    m.field(kX, 0x00);
    m.field(kSpeed, 0x28);
    ASSERT_TRUE(m.frame());
    EXPECT_EQ(m.byte(kIdRequest), 0x80) << "arrived";
}

// The aim takes the point of param too: from one place params 0 and 1 aim
// differently.
TEST(WalkToPoint, AimByParam) {
    uint8_t angle[2];
    for (uint8_t param : {0, 1}) {
        Machine m(8);
        m.at(1);
        m.field(kParam, param);
        m.field(kY, 0xF0);
        m.field(kX, 0x00);
        m.field(kSpeed, 0x28);
        ASSERT_TRUE(m.frame());
        angle[param] = m.field(kAngle);
    }
    EXPECT_NE(angle[0], angle[1]);
}

} // namespace
