// State 6, thrown upward: 8 frames straight up, on up while inside a wall
// or while a screen transition runs, then a short hop back to state 1.
#include "player_update.h"

namespace {

using pu::kD000;
using pu::Machine;
// Frames left in the running animation step. The checks below have it at 0x0F after a start and
// first tick in the same frame, and one lower after the next tick.
constexpr pu::Field kAnimCounter = pu::Field(0x20);

// One call of func_05_527b is one frame, and all progress stays in the machine's memory between
// calls, so each block starts from what the block before it left behind.
TEST(PlayerScriptedMoves, ThrownUpward) {
    Machine m;
    m.write(0xFFAC, {0x00});
    // Low byte of the next free slot in the sound queue at 0xC000. Starting at 0xA0 puts the first
    // sound at 0xC0A0, where it is read back below.
    m.write(0xFFB3, {0xA0});
    m.ram(kD000, {1, 0, 0, 0, 6, 0});
    // Fraction and whole pixel of y, then the same for x: the character starts at y 0x80, x 0x48,
    // which is row 8, column 4 of the collision cells at 0xCE00.
    m.ram(kD000 + pu::kYFraction, {0x00, 0x80, 0x00, 0x48});
    m.field(kD000, pu::kDirection, 2);
    m.field(kD000, pu::kAngle, 0x18);
    m.ram(0xCC88, {1});                  // mount_state
    m.ram(0xCD00, {0x00});               // a screen transition runs
    // 0x77 here and 0x55 below differ from the values expected later, so a write that fails to
    // happen is noticed. The nonzero direction and angle above serve the same end.
    m.field(kD000, pu::kLocal30, 0x77);
    m.field(kD000, pu::kLocal33, 0x55);
    for (int frame = 1; frame <= 8; frame++) {
        m.run("func_05_527b");
        EXPECT_EQ(m.field(kD000, pu::kY), 0x80 - 2 * frame) << frame;
    }
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 0);
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0);
    EXPECT_EQ(m.byte(0xCC77), 0x81);
    EXPECT_EQ(m.read(0xC0A0), 0x53);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 4);
    EXPECT_EQ(m.field(kD000, kAnimCounter), 0x0F) << "started, and its first tick in the same frame";
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, kAnimCounter), 0x0E);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2) << "held while the transition runs";
    EXPECT_EQ(m.field(kD000, pu::kY), 0x70);
    // Inside a wall it goes on up.
    m.ram(0xCD00, {0x01});
    // A cell's low byte is the high digit of y, then that of x. At y 0x70, x 0x48 the character is
    // in cell 0x74, so this wall keeps it rising.
    m.ram(0xCE74, {0x0F});
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kY), 0x6E);
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    // The last step left y at 0x6E, which is row 6, so the wall has to be set there as well or the
    // rise would end one frame early.
    m.ram(0xCE64, {0x0F});
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kY), 0x6C);
    m.ram(0xCE64, {0x00});
    m.ram(0xCE74, {0x00});
    m.run("func_05_527b");
    EXPECT_EQ(m.field(kD000, pu::kSubState), 3);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x0A);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x18);
    EXPECT_EQ(m.field(kD000, kAnimCounter), 0x0F);
    EXPECT_EQ(m.field(kD000, pu::kLocal33), 0) << "probed at its place";
    // 0xFE00 up, moved once, then the first gravity step.
    EXPECT_EQ(m.word16(kD000 + 0x0E), 0xFE00);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE18);
    m.field(kD000, pu::kLocal33, 0x55);
    m.run("func_05_527b");
    // Height changes by the speed held before gravity is added: 0xFE00 + 0xFE18 = 0xFC18, and only
    // then does the speed become 0xFE18 + 0x18 = 0xFE30.
    EXPECT_EQ(m.word16(kD000 + 0x0E), 0xFC18);
    EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE30);
    EXPECT_EQ(m.field(kD000, kAnimCounter), 0x0E);
    EXPECT_EQ(m.field(kD000, pu::kLocal33), 0);
    ASSERT_LT(int8_t(m.field(kD000, pu::Field(0x0F))), 0) << "off the ground";
    int frames = 0;
    // The limit of 200 makes a hop that never lands fail the state check below instead of hanging
    // the test.
    while (m.field(kD000, pu::kState) == 6 && frames < 200) {
        m.run("func_05_527b");
        frames++;
    }
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.byte(0xCC77), 0);
    EXPECT_EQ(m.byte(0xCC88), 0);
    EXPECT_EQ(m.field(kD000, pu::Field(0x0F)), 0);
    EXPECT_LT(m.field(kD000, pu::kY), 0x6C) << "the hop goes on up";
    // A loose lower bound. At 0x18 a frame, a speed of -0x200 takes 22 steps just to turn
    // downward, two of them done before the loop, and the way down comes on top.
    EXPECT_GT(frames, 20);
}

} // namespace

namespace {

// State 0x10: slower every 8 frames down to 5; at the scene's step 2 back to
// state 1, or for its kind 1 a run down of 32 frames and the fade.
TEST(PlayerScriptedMoves, SlowingWalk) {
    // Both kinds share the slowing walk and part only when the scene reaches step 2, so each gets
    // a fresh machine.
    for (uint8_t kind : {0, 1}) {
        pu::Machine m;
        m.write(0xFFAC, {0x00});
        m.allow_fallback(5, 0x53A9, 0x53AC);
        m.ram(pu::kD000, {1, 0, 0, 0, 0x10, 0});
        m.ram(pu::kD000 + pu::kYFraction, {0x00, 0x80, 0x00, 0x48});
        m.field(pu::kD000, pu::kDirection, 2);
        m.field(pu::kD000, pu::kAngle, 0x18);
        m.ram(0xCBB3, {1});               // screen_state
        m.ram(0xCC03, {kind});            // cutscene_state
        m.ram(0xCC75, {0x03, 0x01});      // carrying
        m.field(pu::kD000, pu::kCollisionFlags, 0x80);
        m.field(pu::kD000, pu::kKnockbackCounter, 0x07);
        // A recognisable value in B: if a field meant to be cleared received B instead of zero,
        // the checks below would show it.
        m.set([](GBContext* x) { x->b = 0x5A; });
        m.run("func_05_53a9");
        EXPECT_EQ(m.field(pu::kD000, pu::kSubState), 1);
        EXPECT_EQ(m.bytes(0xCC75, 2), (std::vector<uint8_t>{0, 0})) << "let go";
        EXPECT_EQ(m.field(pu::kD000, pu::kCollisionFlags), 0);
        EXPECT_EQ(m.field(pu::kD000, pu::kKnockbackCounter), 0);
        EXPECT_EQ(m.field(pu::kD000, pu::kSpeed), 0x14);
        EXPECT_EQ(m.field(pu::kD000, pu::kDirection), 0);
        EXPECT_EQ(m.field(pu::kD000, pu::kAngle), 0);
        // Only a tick divisible by 8 slows the walk: 0x08 takes 0x14 to 0x0F, 0x01 and 0x02 change
        // nothing, 0x10 and 0x18 give 0x0A and 0x05, and 0x20 shows that 5 is the floor.
        const uint8_t ticks[] = {0x08, 0x01, 0x02, 0x10, 0x18, 0x20};
        const uint8_t speeds[] = {0x0F, 0x0F, 0x0F, 0x0A, 0x05, 0x05};
        for (int i = 0; i < 6; i++) {
            m.ram(0xCC00, {ticks[i]});
            uint8_t anim = m.field(pu::kD000, pu::Field(0x20));
            m.run("func_05_53a9");
            EXPECT_EQ(m.field(pu::kD000, pu::kState), 0x10) << i;
            EXPECT_EQ(m.field(pu::kD000, pu::kSpeed), speeds[i]) << i;
            EXPECT_EQ(m.calls_of("func_2a36").size(), 1u) << "the animation runs";
            EXPECT_EQ(m.field(pu::kD000, pu::Field(0x20)), uint8_t(anim - 1)) << i;
        }
        // The y fraction starts at 0, so even the first partial step up borrows from the whole
        // pixel and brings y to 0x7F.
        EXPECT_LT(m.field(pu::kD000, pu::kY), 0x80) << "walked up";
        m.ram(0xCBB3, {2});
        m.run("func_05_53a9");
        if (kind == 0) {
            EXPECT_EQ(m.field(pu::kD000, pu::kState), 1);
            continue;
        }
        EXPECT_EQ(m.field(pu::kD000, pu::kSubState), 2);
        EXPECT_EQ(m.field(pu::kD000, pu::kAngle), 0x10);
        uint8_t y = m.field(pu::kD000, pu::kY);
        // Starts at 1 because the run that entered sub-state 2 is the first of the 32 frames.
        int frames = 1;
        while (m.field(pu::kD000, pu::kState) == 0x10 && frames < 100) {
            uint8_t anim = m.field(pu::kD000, pu::Field(0x20));
            m.run("func_05_53a9");
            EXPECT_NE(m.field(pu::kD000, pu::Field(0x20)), anim) << "ticked, " << frames;
            frames++;
        }
        EXPECT_EQ(frames, 32);
        // y was taken after that first frame, so 31 runs follow, yet the distance is 30 steps of 2
        // pixels: one of the runs makes no step.
        EXPECT_EQ(m.field(pu::kD000, pu::kY), uint8_t(y + 2 * 30));
        EXPECT_EQ(m.byte(0xCBB3), 3);
        EXPECT_EQ(m.byte(0xC4AB), 9) << "the fade";
        EXPECT_EQ(m.byte(0xC4B0), 2);
    }
}

// State 0x0F: 16 frames up at the old speed, 90 standing, up at 0.5 px a
// frame to y < 0x74, the look right-left-right-left, the marker 24 frames
// before the hop (its sound twice), the hop down and 480 frames standing.
TEST(PlayerScriptedMoves, WalkInAndLookAround) {
    Machine m;
    m.write(0xFFAC, {0x00});
    m.write(0xFFB3, {0xA0});
    m.ram(kD000, {1, 0, 0, 0, 0x0F, 0});
    m.ram(kD000 + pu::kYFraction, {0x00, 0x90, 0x00, 0x48});
    m.field(kD000, pu::kDirection, 2);
    m.field(kD000, pu::kAngle, 0x18);
    m.field(kD000, pu::kSpeed, 0x28);
    m.field(kD000, pu::kLocal33, 0x5A);
    m.watch("func_2727");
    uint8_t tick = 0;
    // Runs one frame with the frame counter at 0xCC00 moving on by one, as the stand at the end
    // depends on whether it is odd.
    auto frame = [&] {
        m.ram(0xCC00, {tick++});
        // B shares no bit with the counters: a counter tested against it would
        // look spent, and B stored anywhere shows.
        m.set([](GBContext* x) { x->b = 0x80; });
        m.run("func_05_52ee");
    };
    frame();
    EXPECT_EQ(m.byte(0xCBCA), 1);
    EXPECT_EQ(m.field(kD000, pu::kLocal33), 0);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x10);
    EXPECT_EQ(m.field(kD000, pu::kDirection), 0);
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0) << "up";
    for (int i = 0; i < 15; i++) frame();
    EXPECT_EQ(m.field(kD000, kAnimCounter), 1) << "ticked in every walking frame";
    frame();
    // The fraction checked further down is 0x80, so the exact position is 0x80.80: 15 whole pixels
    // from 0x90.00 to 0x81.00, then half a pixel more.
    EXPECT_EQ(m.field(kD000, pu::kY), 0x90 - 16) << "at the speed it had";
    EXPECT_EQ(m.field(kD000, pu::kSubState), 2);
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x14);
    uint8_t anim = m.field(kD000, kAnimCounter);
    for (int i = 0; i < 90; i++) frame();
    EXPECT_EQ(m.field(kD000, pu::kY), 0x80);
    EXPECT_EQ(m.field(kD000, pu::kYFraction), 0x80) << "no step while it stands";
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 0);
    EXPECT_EQ(m.field(kD000, kAnimCounter), anim) << "nor a tick";
    frame();
    // The first half-pixel step after the stand: 0x80.80 - 0x00.80 = 0x80.00.
    EXPECT_EQ(m.field(kD000, pu::kYFraction), 0x00);
    EXPECT_EQ(m.field(kD000, kAnimCounter), uint8_t(anim - 1));
    int frames = 0;
    while (m.field(kD000, pu::kSubState) == 2 && frames++ < 100) frame();
    // From 0x80.00 it takes 25 half-pixel steps to reach 0x73.80, the first position whose whole
    // part is below 0x74.
    EXPECT_EQ(m.field(kD000, pu::kY), 0x73);
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 0x5F) << "sub-state 3 counted in the same frame";
    EXPECT_EQ(m.field(kD000, pu::kSpeed), 0x28);
    // The direction changes by the counter left after each frame: right at
    // 0x49, left at 0x39, right at 0x29, left at 0x19, up at the marker.
    std::vector<std::pair<int, int>> changes;
    // With neither event seen, both stay -1 and their difference of 0 fails the check for 0x18
    // below.
    int marker_frame = -1, hop_frame = -1;
    for (int i = 0; i < 0x60 && m.field(kD000, pu::kSubState) == 3; i++) {
        uint8_t before = m.field(kD000, pu::kDirection);
        // Taken before the frame, since queuing a sound moves the position on; the new sounds then
        // lie from this old position upward.
        uint8_t queue = m.read(0xFFB3);
        frame();
        if (m.field(kD000, pu::kDirection) != before)
            changes.push_back({m.field(kD000, pu::Field(0x06)), m.field(kD000, pu::kDirection)});
        if (!m.calls_of("func_2727").empty()) {
            marker_frame = i;
            EXPECT_EQ(m.calls_of("func_2727")[0].a, 0x18);
            EXPECT_EQ(m.calls_of("func_2727")[0].bc(), 0xF4F8);
            EXPECT_EQ(m.read(0xFFB3), queue + 2) << "the marker's sound and the walker's";
            EXPECT_EQ(m.bytes(0xC000 + queue, 2), (std::vector<uint8_t>{0x50, 0x50}));
        }
        if (m.field(kD000, pu::kSubState) == 4) {
            hop_frame = i;
            EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x18);
            EXPECT_EQ(m.word16(kD000 + 0x14), 0xFE98) << "0xFE80, then its first gravity step";
            EXPECT_EQ(m.read(0xFFB3), queue + 1);
            EXPECT_EQ(m.read(0xC000 + queue), 0x53);
        }
    }
    // The counter reads 0x5E - i after pass i, so the marker at 0x18 falls on pass 0x46 and the
    // hop at 0 on pass 0x5E, just inside the loop's 0x60 passes.
    EXPECT_EQ(changes, (std::vector<std::pair<int, int>>{{0x49, 1}, {0x39, 3}, {0x29, 1}, {0x19, 3}, {0x18, 0}}));
    EXPECT_EQ(hop_frame - marker_frame, 0x18);
    // The movement is down while the direction stays 0 from the marker on, so the character hops
    // backward, still facing up.
    EXPECT_EQ(m.field(kD000, pu::kAngle), 0x10);
    frames = 0;
    while (m.field(kD000, pu::kSubState) == 4 && frames++ < 100) {
        uint8_t before = m.field(kD000, kAnimCounter);
        frame();
        // The landing frame is left out because it switches to animation 0x10, so its counter says
        // nothing about the hop's ticking.
        if (m.field(kD000, pu::kSubState) == 4) {
            EXPECT_NE(m.field(kD000, kAnimCounter), before) << "ticked, " << frames;
        }
    }
    EXPECT_GT(m.field(kD000, pu::kY), 0x73) << "hopped back down";
    EXPECT_EQ(m.field(kD000, pu::kSubState), 5);
    EXPECT_EQ(m.field(kD000, pu::kLocal30), 0x10);
    // The stand counts on odd frames alone.
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 0xF0);
    // An even tick first, then tick 3: the first frame must leave the counter alone and the second
    // take one off.
    tick = 2;
    frame();
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 0xF0);
    frame();
    EXPECT_EQ(m.field(kD000, pu::Field(0x06)), 0xEF);
    frames = 0;
    while (m.field(kD000, pu::kState) == 0x0F && frames++ < 600) frame();
    // 0xEF leaves 239 counts, one in every second frame, and the next tick is the even 4, so the
    // last count falls on frame 2 * 239 = 478.
    EXPECT_EQ(frames, 478);
    EXPECT_EQ(m.field(kD000, pu::kState), 1);
    EXPECT_EQ(m.byte(0xCBCA), 0);
}

} // namespace
