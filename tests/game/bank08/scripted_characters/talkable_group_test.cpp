// The talkable group of id 0x4E: the group's set-up by variant 11, the
// figures' shake and flight by their flee masks, variant 5's turn, the
// leader's way through the scene, the driver's scripts and sound, and
// the late talker's gate.
#include "scripted_characters.h"
#include "tests/game/fixture/game_rng.h"

#include <set>

namespace {

using namespace sch;

constexpr uint8_t kGroup = 0x4E;
// The three bytes from kPhase on are 0xCFD0 to 0xCFD2, so the three-byte writes and checks at
// kPhase cover the phase and the flee byte but stop short of kMarks at 0xCFD3.
constexpr uint16_t kPhase = 0xCFD0, kFlee = 0xCFD1, kMarks = 0xCFD3, kGfxRequest = 0xCC1D, kFade = 0xC4AB,
                   kCutscene = 0xCC04, kFlags = 0xC6CA;
// Indexed by variant. The entry for 5 only fills its place: that variant runs no script and its
// pointer is expected to stay 0.
const uint16_t kScripts[11] = {0x60C7, 0x60D4, 0x60E8, 0x60F5, 0x6102, 0x611B, 0x611B, 0x6142, 0x611B, 0x611B, 0x614A};

void scripts(Machine& m) {
    // 0xD7 loads the script's wait counter with the byte after it, and 0x00 ends the script. After
    // one script frame the pointer therefore stands at the start plus 2, which the pointer checks
    // rely on.
    for (uint16_t at : kScripts) m.script(at, {0xD7, 0x40, 0x00});
    // These two addresses are the second scripts of variant 6 (0x612D) and variant 7 (0x6146),
    // which the table above does not list.
    m.script(0x612D, {0xD7, 0x40, 0x00});
    m.script(0x6146, {0xD7, 0x40, 0x00});
}

// Writes the default scripts first, so a test that wants another script at one of these addresses
// must write it after this call. The three bytes from kY on are y 0x40, the x fraction 0x00 and x
// 0x50; later checks measure from that x.
void place(Machine& m, uint8_t sub_id) {
    scripts(m);
    m.record(kGroup, sub_id);
    m.set_field(kY, {0x40, 0x00, 0x50});
    m.character(0xA0, 0xA0);
}

TEST(TalkableGroup, GroupSetUp) {
    for (uint8_t bits : {0x00, 0x40}) {
        SCOPED_TRACE(int(bits));
        Machine m;
        m.watch("func_3048");
        m.watch("func_0c89");
        place(m, 11);
        // With bit 6 set the group has been dealt with: the record still goes, but nothing is
        // placed and the phase bytes keep their values.
        m.ram(m.room_flag_address(), {bits});
        m.ram(kPhase, {0x05, 0x06, 0x07});
        m.frame();
        EXPECT_TRUE(m.record_free(kPage));
        EXPECT_EQ(m.calls_of("func_3048").size(), bits ? 0u : 1u);
        if (bits) {
            EXPECT_EQ(m.wram(1, kPhase, 3), (std::vector<uint8_t>{0x05, 0x06, 0x07}));
            continue;
        }
        // The shift binds tighter than the bitwise or, so this joins H and L into the list's
        // address, the same one that is overwritten in bank 0x11 below.
        EXPECT_EQ(m.calls_of("func_3048")[0].h << 8 | m.calls_of("func_3048")[0].l, 0x7E4E);
        EXPECT_EQ(m.wram(1, kGfxRequest, 2), (std::vector<uint8_t>{0x4E, 0x06}));
        EXPECT_EQ(m.wram(1, kPhase, 3), (std::vector<uint8_t>{0, 0, 0}));
        ASSERT_EQ(m.calls_of("func_0c89").size(), 1u);
        EXPECT_EQ(m.calls_of("func_0c89")[0].a, 3);
    }
    // Whatever the placement list leaves in the registers, the phase bytes
    // are cleared: here one that only passes an area gate.
    Machine m;
    place(m, 11);
    m.put_rom(0x11, 0x7E4E, {0x00, 0xFF, 0xFF});
    m.ram(kPhase, {0x05, 0x06, 0x07});
    m.frame();
    EXPECT_EQ(m.wram(1, kPhase, 3), (std::vector<uint8_t>{0, 0, 0}));
}

// Every other variant: graphics, script, draw flags; all but 7 run their
// first frame at once.
TEST(TalkableGroup, SetUpOfTheOthers) {
    for (uint8_t sub_id = 0; sub_id <= 10; sub_id++) {
        SCOPED_TRACE(int(sub_id));
        Machine m;
        m.watch("func_250c");
        m.watch("func_25b8");
        place(m, sub_id);
        // Variant 10 deletes itself in its first frame without this flag, so the checks below
        // would fail for it. Flag 0x28 is byte 5, bit 0, since 5 * 8 + 0 = 0x28.
        m.ram(kFlags + 5, {0x01}); // flag 0x28
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        if (sub_id == 5) {
            EXPECT_EQ(m.field(kRadiusY), 6);
            EXPECT_EQ(m.field(kRadiusX), 6);
            EXPECT_EQ(m.word_field(kPointer), 0);
        } else {
            // Variant 7 leaves set-up without running its script, so its pointer is still at the
            // start; the others have already read the two bytes of the wait.
            EXPECT_EQ(m.word_field(kPointer), kScripts[sub_id] + (sub_id == 7 ? 0 : 2));
        }
        EXPECT_EQ(m.field(kEnabled) & 0x80, sub_id == 7 ? 0x80 : 0);
        EXPECT_EQ(m.calls_of("func_25b8").size(), sub_id == 7 ? 0u : 1u);
        EXPECT_EQ(m.calls_of("func_250c").size(), sub_id == 7 || sub_id == 5 ? 0u : 1u);
        if (sub_id == 7) EXPECT_EQ(m.field(kDrawFlags), 0x80);
        else EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0) << "then the draw priority";
    }
}

// The flee masks: one bit for 0-4, 0x87 and 0xE1 for 8 and 9; the shake
// ends on the 16th frame with the script running; the flight by row.
TEST(TalkableGroup, FiguresFlee) {
    // The cases that must not shake set bits outside the variant's own mask: 0xEF, 0x78 and 0x1E
    // are the exact complements of 0x10, 0x87 and 0xE1. A mask that is too wide fails there, one
    // that is too narrow fails in the shaking cases.
    struct Case {
        uint8_t sub_id, flee;
        bool shakes;
        uint8_t angle, speed;
    } cases[] = {
        {0, 0x01, true, 0x04, 0x78},  {1, 0x01, false, 0, 0},     {1, 0x02, true, 0x1D, 0x78},
        {2, 0x04, true, 0x1E, 0x78},  {3, 0x08, true, 0x05, 0x78}, {4, 0x10, true, 0x15, 0x78},
        {4, 0xEF, false, 0, 0},       {8, 0x80, true, 0x4F, 0x76}, {8, 0x78, false, 0, 0},
        {9, 0x20, true, 0x5E, 0x76},  {9, 0x1E, false, 0, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.sub_id) << "/" << int(k.flee));
        Machine m;
        m.watch("func_250c");
        m.watch("func_25b8");
        place(m, k.sub_id);
        // Places the record directly in state 1, sub-state 1, so the frame below is not the set-up
        // frame and the script pointer set next is kept.
        m.set_field(kParam, {0x00, 0x01, 0x01});
        m.set_field(kPointer, {0x00, 0x70});
        m.script(0x7000, {0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01,
                          0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01,
                          0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01, 0xD7, 0x01});
        m.ram(kFlee, {k.flee});
        // A fixed seed, low byte first (0x1234), makes the draws the same on every run.
        m.write(0xFF94, {0x34, 0x12});
        m.frame();
        EXPECT_EQ(m.field(kSubState), k.shakes ? 2 : 1);
        EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "its script runs either way";
        EXPECT_TRUE(m.calls_of("func_25b8").empty()) << "no animation once the scene has begun";
        if (!k.shakes) continue;
        // During the shake the fraction byte holds the base x. Each new x is the base plus a fresh
        // offset, so the offsets never add up to a drift.
        EXPECT_EQ(m.field(kXFraction), 0x50);
        EXPECT_EQ(m.field(kCounter), 0x1F) << "0x20, less the script's count in the same frame";
        int f = 0;
        std::set<int> offsets;
        // The shake and the script both count down the same counter, two a frame. From 0x1F, 15
        // frames leave 1 and the shake's count in the 16th reaches 0. The limit of 40 keeps a
        // shake that never ends from hanging the test.
        while (m.field(kSubState) == 2 && f < 40) {
            // The seed must be read before the frame runs, because the frame's own draw changes
            // it. The copy then predicts that draw.
            gbx::Rng rng{uint16_t(m.hram(0xFF94) | m.hram(0xFF95) << 8)};
            m.frame();
            f++;
            if (m.field(kSubState) == 2) {
                // The cast to a signed byte turns a wrapped difference into a negative one: x 0x48
                // gives 0xF8, which is -8, the offset for a low nibble of 0.
                const int dx = int(int8_t(uint8_t(m.field(kX) - 0x50)));
                EXPECT_EQ(dx, (rng.next() & 0x0F) - 8) << "the draw's low nibble less 8";
                EXPECT_GE(dx, -8);
                EXPECT_LE(dx, 7);
                EXPECT_EQ(m.field(kXFraction), 0x50) << "the base x stays";
                offsets.insert(dx);
            }
        }
        EXPECT_EQ(f, 16);
        EXPECT_GE(offsets.size(), 4u);
        bool odd = false, even = false;
        // The conditional picks which variable is assigned. Seeing both parities rules out an
        // offset that moves only in steps of two.
        for (int d : offsets) (d & 1 ? odd : even) = true;
        EXPECT_TRUE(odd && even);
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kSpeed), k.speed);
        EXPECT_TRUE(m.record_free(0xD2)) << "no other record touched";
    }
}

// Sub-state 0 ends with the scene's start (any phase but 0); its last
// animation tick is that frame; then the flight leaves the screen and
// deletes it.
TEST(TalkableGroup, FigureStopsAnimatingAndFliesOff) {
  for (uint8_t phase : {0x01, 0x02, 0x08}) {
    SCOPED_TRACE(int(phase));
    Machine m;
    m.watch("func_25b8");
    place(m, 1);
    m.frame();
    m.ram(kPhase, {phase});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    // The list of calls covers the last frame only: the set-up frame animated too, yet one call is
    // counted.
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    m.frame();
    EXPECT_TRUE(m.calls_of("func_25b8").empty());
    // Jumps straight to the flight with a known course, so no shake has to run first. Angle 0x08
    // moves right.
    m.set_field(kSubState, {3});
    m.set_field(kAngle, {0x08});
    m.set_field(kSpeed, {0x78});
    m.frame();
    EXPECT_FALSE(m.record_free()) << "on screen it flies on";
    // The speed counts fortieths of a pixel: 0x78 is 120, or 3 pixels a step. The leader's 0x0A
    // below is 10, a quarter pixel.
    EXPECT_EQ(m.field(kX), 0x50 + 6) << "two steps of 3 pixels a frame";
    int f = 0;
    while (!m.record_free() && f < 100) {
        m.frame();
        f++;
    }
    EXPECT_LT(f, 100);
  }
}

TEST(TalkableGroup, Variant5Turns) {
  for (uint8_t phase : {0x02, 0x08}) {
    for (bool full : {false, true}) {
        SCOPED_TRACE(testing::Message() << int(phase) << (full ? " full" : ""));
        Machine m;
        place(m, 5);
        m.frame();
        // With no free record the replacement cannot be made, but variant 5 must still delete
        // itself.
        if (full) m.fill_records();
        m.ram(kPhase, {phase});
        m.frame();
        EXPECT_TRUE(m.record_free());
        if (!full) { EXPECT_EQ(m.field(kId, 0xD2), 0x05); }
    }
  }
}

// The leader: the second script once all six marks are in, the fade on
// mark 6, then the scene with the character's change, and its walk off.
TEST(TalkableGroup, Leader) {
    Machine m;
    m.watch("func_313b");
    place(m, 6);
    m.frame();
    // Marks 1 to 5 without mark 0: five of six are not enough.
    m.ram(kMarks, {0x3E});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    m.ram(kMarks, {0x3F});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.word_field(kPointer), 0x612D + 2) << "and its first frame ran";
    m.ram(kMarks, {0x7F});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.calls_of("func_313b").size(), 1u);
    m.ram(kFade, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    m.ram(kFade, {0x00});
    // Non-zero filler, so that the check of 0xD002 to 0xD005 proves the scene's start wrote those
    // bytes, zeros included.
    m.ram(0xD000, {0x01, 0x01, 0x07, 0x08, 0x09, 0x0A});
    m.watch("func_250c");
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_TRUE(m.calls_of("func_250c").empty()) << "no script in the scene's first frame";
    EXPECT_EQ(m.byte(kMarks), 0x80);
    EXPECT_EQ(m.byte(kCutscene), 6);
    EXPECT_EQ(m.byte(0xCC72), 0x88);
    EXPECT_EQ(m.wram(1, 0xD002, 4), (std::vector<uint8_t>{0x01, 0x00, 0x00, 0x00}));
    EXPECT_EQ(m.byte(0xD019), kPage);
    m.ram(kPhase, {0x01});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    // Here the leader waits for the phase to return to 0, while its next two waits are for 4 and
    // 7.
    m.ram(kPhase, {0x00});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 4);
    EXPECT_EQ(m.calls_of("func_250c").size(), 1u) << "one more script frame";
    m.watch("func_25cb");
    m.ram(kPhase, {0x03});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 4) << "waits for phase 4";
    EXPECT_TRUE(m.calls_of("func_25cb").empty());
    m.ram(kPhase, {0x04});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 5);
    EXPECT_EQ(m.calls_of("func_25cb")[0].a, 0x0D);
    m.ram(kPhase, {0x06});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 5) << "waits for phase 7";
    m.ram(kPhase, {0x07});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 6);
    EXPECT_EQ(m.field(kSpeed), 0x0A);
    EXPECT_EQ(m.field(kAngle), 0x08);
    EXPECT_EQ(m.field(kXFraction), 0x00) << "the walk starts in the next frame";
    m.frames(8);
    EXPECT_EQ(m.field(kX), 0x52) << "a quarter pixel a frame";
    // 0x7F sets every bit except the one that counts.
    for (uint8_t flee : {0x40, 0x7F}) {
        m.ram(kFlee, {flee});
        m.frame();
        EXPECT_FALSE(m.record_free()) << "only bit 7 ends it: " << int(flee);
    }
    m.ram(kFlee, {0x80});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kPhase), 8);
}

// A phase and mark 6 in one frame take the leader past its sub-state 2.
TEST(TalkableGroup, LeaderSkipsTheSceneStart) {
    Machine m;
    place(m, 6);
    m.frame();
    m.set_field(kSubState, {1});
    m.ram(kPhase, {0x01});
    m.ram(kMarks, {0x40});
    m.frame();
    // Both conditions hold at once, so the sub-state rises twice, from 1 to 3. The work of
    // sub-state 2 is never done, which is why the cutscene byte stays 0 and the marks are not
    // replaced by 0x80.
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.byte(kCutscene), 0);
    EXPECT_EQ(m.byte(kMarks), 0x40);
}

// The driver: its first script's end sets phase 4, phase 6 starts the
// second, whose end deletes it; sound 0xD3 every 64 frames.
TEST(TalkableGroup, Driver) {
    {
        SCOPED_TRACE("its first script running");
        Machine m;
        m.watch("func_25b8");
        place(m, 7);
        m.frame();
        for (int f = 0; f < 3; f++) {
            m.frame();
            EXPECT_EQ(m.field(kSubState), 0);
            EXPECT_EQ(m.byte(kPhase), 0);
            EXPECT_EQ(m.calls_of("func_25b8").size(), 1u) << "animated";
        }
    }
    Machine m;
    m.watch("func_25b8");
    place(m, 7);
    // Ends at once. The set-up frame does not run this variant's script, so the end is only seen
    // in the frame after it.
    m.script(0x6142, {0x00});
    m.frame();
    // The three frames from here run on ticks 0x3F, 0x40 and 0x41, and only 0x40 has its low six
    // bits clear. Unlike the calls, the sounds add up over frames, so the last check still finds
    // the one sound.
    m.ram(kFrameTick, {0x3F});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(kPhase), 4);
    EXPECT_EQ(m.calls_of("func_25b8").size(), 1u);
    EXPECT_TRUE(m.sounds().empty());
    m.frame();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xD3});
    m.ram(kPhase, {0x06});
    m.frame();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xD3}) << "not on frame 0x41";
    EXPECT_EQ(m.field(kSubState), 2);
    // The pointer is at the start, not 2 past it: the second script has not run yet, so it can
    // still be replaced below.
    EXPECT_EQ(m.word_field(kPointer), 0x6146);
    m.script(0x6146, {0x00});
    m.frame();
    EXPECT_TRUE(m.record_free());
}

TEST(TalkableGroup, LateTalker) {
    for (uint8_t flags : {0x00, 0x01}) {
        Machine m;
        m.watch("func_15e9");
        place(m, 10);
        m.ram(kFlags + 5, {flags});
        m.frame();
        EXPECT_EQ(m.record_free(), flags == 0);
        EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "deleted after its graphics";
        if (!flags) continue;
        // Clearing the flag after set-up shows that the gate is not tested again.
        m.ram(kFlags + 5, {0x00});
        m.frame();
        EXPECT_FALSE(m.record_free()) << "the flag counts at its first frame only";
        EXPECT_EQ(m.field(kSubState), 1);
    }
}

} // namespace
