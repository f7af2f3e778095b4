// Id 0xE3, the rising speaker: its rise, its speech with the bob, the fly
// up that ends the freeze, and what it leaves behind.
#include "tests/game/bank15/scene_figures/scene_figures.h"

namespace {

using namespace scene_figures;

struct Speaker : Machine {
    explicit Speaker(uint8_t script_frames = 30) {
        animations(0xE3, std::vector<uint8_t>{0x20, 0x21});
        script(0x7F29, script_frames);
        place(0xE3, 0x00, 0x58, 0x78);
        ram(kRoomMusic, {0x0C});
        ram(kCutsceneActive, {0x80});
        ram(kFreezeFlags, {0x81});
    }
    int8_t z() const { return int8_t(field(kZ)); }
};

TEST(RisingSpeaker, SetUpRisesWithItsSound) {
    Speaker m;
    m.watch("func_15e9");
    m.frame();
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics";
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kEnabled), 0x81) << "runs on while the loop is restricted";
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFE00);
    EXPECT_EQ(m.word_field(kPointer), 0x7F29);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0xBB});
    EXPECT_EQ(m.field(kAnimParam), 0x20);
    EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0) << "the per-frame service ran";
    EXPECT_EQ(m.field(kZ), 0x00) << "no rise in the set-up frame";

    // The sound in the ring's last cell: the index wraps, animation 0 all
    // the same.
    Speaker w;
    w.write(0xFFB3, {0xAF});
    w.frame();
    EXPECT_EQ(w.read(0xFFB3), 0xA0);
    EXPECT_EQ(w.field(kAnimParam), 0x20);
}

// Seventeen frames of two pixels from the ground; then its music.
TEST(RisingSpeaker, RisesAbove32PixelsThenStartsItsMusic) {
    Speaker m;
    m.frame();
    for (int i = 1; i <= 16; i++) {
        m.frame();
        EXPECT_EQ(m.field(kZ), uint8_t(-2 * i)) << i;
        EXPECT_EQ(m.field(kSubState), 0) << i;
    }
    m.frame();
    EXPECT_EQ(m.field(kZ), 0xDE);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.byte(kMusicPlaying), 0x39);
    EXPECT_EQ(m.sounds(), (std::vector<uint8_t>{0xBB, 0x39}));
    EXPECT_EQ(m.field(kAnimParam), 0x21);

    // From an odd height the test's edge shows: 0xDF is above 32 pixels.
    Speaker odd;
    odd.set_field(kState, {0x01, 0x00});
    odd.set_field(kZ, {0xE1});
    odd.set_field(kSpeedZ, {0x00, 0xFE});
    odd.frame();
    EXPECT_EQ(odd.field(kZ), 0xDF);
    EXPECT_EQ(odd.field(kSubState), 1);
}

// While its script runs the bob moves it relatively; when the script ends it
// flies up four pixels a frame from where the bob left it, in that frame.
TEST(RisingSpeaker, SpeaksWithTheBobThenFliesUp) {
    Speaker m(20);
    m.set_field(kState, {0x01, 0x01});
    m.set_field(kZ, {0xDE});
    m.set_field(kSpeedZ, {0x00, 0xFE});
    m.set_field(kPointer, {0x29, 0x7F});
    m.ram(kFrameTick, {0x08});  // the bob's second step: -2
    m.frame();
    EXPECT_EQ(m.field(kZ), 0xDC);
    EXPECT_EQ(m.field(kCounter), 20) << "its script runs";
    const int8_t before = m.z();
    m.frames(7);
    EXPECT_EQ(m.z(), before) << "the bob moves only every 8th frame";
    m.frames(12);
    ASSERT_EQ(m.field(kSubState), 1) << "the script's last frame of waiting";
    const int8_t bobbed = m.z();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.word_field(kSpeedZ), 0xFC00);
    EXPECT_EQ(m.z(), bobbed - 4) << "the fly up in the same frame";
    EXPECT_EQ(m.sounds().back(), 0x74);
}

// Above 80 pixels: the room's music, the freeze ended, an id 0x90 sub_id 7
// and an id 5 left behind, the speaker gone; all in one frame.
TEST(RisingSpeaker, LeavesWhenHighEnough) {
    Speaker m;
    m.set_field(kState, {0x01, 0x02});
    m.set_field(kZ, {0xB3});
    m.set_field(kSpeedZ, {0x00, 0xFC});
    m.frame();
    EXPECT_EQ(m.byte(kMusicPlaying), 0x0C);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x0C});
    EXPECT_EQ(m.byte(kCutsceneActive), 0x00);
    EXPECT_EQ(m.byte(kFreezeFlags), 0x00);
    EXPECT_TRUE(m.deleted());
    ASSERT_EQ(m.pages_of(0x90).size(), 1u);
    ASSERT_EQ(m.pages_of(0x05).size(), 1u);
    const uint8_t a = m.pages_of(0x90)[0], b = m.pages_of(0x05)[0];
    EXPECT_EQ(m.field(kSubId, a), 7);
    EXPECT_EQ(m.field(kY, a), 0x7C);
    EXPECT_EQ(m.field(kX, a), 0x78);
    EXPECT_EQ(m.field(kSubId, b), 0);
    EXPECT_EQ(m.field(kY, b), 0x78);
    EXPECT_EQ(m.field(kX, b), 0x78);
    EXPECT_EQ(m.field(kZ, a), 0x00);

    // The music's request in the ring's last cell: the freeze ends all the
    // same.
    Speaker w;
    w.set_field(kState, {0x01, 0x02});
    w.set_field(kZ, {0xB3});
    w.set_field(kSpeedZ, {0x00, 0xFC});
    w.write(0xFFB3, {0xAF});
    w.frame();
    EXPECT_EQ(w.read(0xFFB3), 0xA0);
    EXPECT_EQ(w.byte(kCutsceneActive), 0x00);
    EXPECT_EQ(w.byte(kFreezeFlags), 0x00);
}

// At 0xB0 it is not yet above 80 pixels.
TEST(RisingSpeaker, FliesOnAtExactly80Pixels) {
    Speaker m;
    m.set_field(kState, {0x01, 0x02});
    m.set_field(kZ, {0xB4});
    m.set_field(kSpeedZ, {0x00, 0xFC});
    m.frame();
    EXPECT_EQ(m.field(kZ), 0xB0);
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_TRUE(m.sounds().empty());
}

// Above 80 pixels with no record free: the music and the unfreeze once, and
// it waits in step 3 at that height.
TEST(RisingSpeaker, FlyUpEndsOnceWithoutAFreeRecord) {
    Speaker m;
    m.set_field(kState, {0x01, 0x02});
    m.set_field(kZ, {0xB3});
    m.set_field(kSpeedZ, {0x00, 0xFC});
    m.fill_records();
    m.frame();
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kZ), 0xAF);
    m.frames(2);
    EXPECT_EQ(m.field(kSubState), 3);
    EXPECT_EQ(m.field(kZ), 0xAF);
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x0C}) << "the room's music once";
}

// No record: it waits at its height without the per-frame service. One
// record: only the id 0x90, and it goes all the same.
TEST(RisingSpeaker, WaitsForAFreeRecordToLeave) {
    Speaker m;
    m.set_field(kState, {0x01, 0x03});
    m.set_field(kZ, {0xA8});
    m.fill_records();
    for (int i = 0; i < 3; i++) {
        m.set_field(kDrawFlags, {0x00});
        m.frame();
        EXPECT_FALSE(m.deleted());
        EXPECT_EQ(m.field(kZ), 0xA8);
        EXPECT_EQ(m.field(kDrawFlags), 0x00);
    }
    m.set_field(kEnabled, {0x00}, 0xD9);
    m.ram(0xC040, std::vector<uint8_t>(16, 0x5A));  // where a failed allocation leaves HL, echoed
    m.frame();
    EXPECT_EQ(m.wram(0, 0xC040, 16), std::vector<uint8_t>(16, 0x5A)) << "nothing placed without a record";
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.field(kId, 0xD9), 0x90);
    EXPECT_EQ(m.field(kSubId, 0xD9), 7);
    EXPECT_TRUE(m.pages_of(0x05).empty());
}

} // namespace
