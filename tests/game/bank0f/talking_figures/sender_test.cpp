// Ids 0xC8 and 0xC9: the sender's timing, its runner's run out and back,
// the return test's wrap-around, the runner's sound, and a sender that
// finds no free record.
#include "tests/game/bank0f/trials/trials.h"

namespace {

using namespace trials;

constexpr Field kSpeed = Field(0x10), kRelated = Field(0x16), kAnimCounter = Field(0x20),
                kAnimParam = Field(0x21);

struct Sender : Machine {
    Sender() {
        set_field(kEnabled, {0x01, 0xC8, 0x00});
        set_field(kY, {0x38, 0x00, 0x68});
        animations(0xC8, 1);
        animations(0xC9, 1);
        script(0x7B03, 0x7F);
        rng(0x1234);
    }
    // The page of the first record of id 0xC9, 0 when there is none.
    uint8_t runner() const {
        for (int p = 0xD0; p <= 0xDF; p++)
            if (field(kId, uint8_t(p)) == 0xC9) return uint8_t(p);
        return 0;
    }
    std::vector<uint8_t> sounds() const {
        std::vector<uint8_t> out;
        for (uint16_t at = 0xC0A0; at < 0xC000 + read(0xFFB3); at++) out.push_back(byte(at));
        return out;
    }
};

TEST(TalkingSender, SendsTheFirstRunnerInItsFortiethFrameAndWaitsForItsReturn) {
    Sender m;
    // Two entries in its animation, so that a step shows in the pointer.
    m.put_rom(0x14, 0x7902, {0x7F, 0x00, 0x00, 0x7F, 0x02, 0x00, 0xFF, 0xF9});
    m.ram(0xCF36, {0x5A});
    m.frame();
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.word_field(Field(0x22)), 0x7908) << "a step in the set-up frame";
    EXPECT_TRUE(m.sounds().empty());
    EXPECT_EQ(m.field(kDrawFlags) & 0xC0, 0xC0) << "its priority set with ground effects";
    EXPECT_EQ(m.field(kLocal38), 0x27) << "the set-up frame counts";
    EXPECT_EQ(m.field(Field(kPointer + 1)), 0x7B);
    EXPECT_EQ(m.byte(0xCF36), 0x00) << "the cell under it";
    m.set_field(kAnimCounter, {0x50});
    for (int i = 2; i < 40; i++) m.frame();
    EXPECT_EQ(m.runner(), 0);
    EXPECT_EQ(m.field(kAnimCounter), 0x50) << "the animation stands still while waiting";
    EXPECT_EQ(m.field(kCounter), 0x7F - 38) << "its script runs every frame";
    m.frame();
    uint8_t r = m.runner();
    ASSERT_NE(r, 0);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal37), 1);
    EXPECT_EQ(m.field(kRelated, r), 0x4F);
    EXPECT_EQ(m.field(Field(kRelated + 1), r), kPage);
    EXPECT_EQ(m.field(kY, r), 0x38);
    EXPECT_EQ(m.field(kX, r), 0x68);
    EXPECT_EQ(m.field(kAnimCounter), 0x7F) << "a step as the runner leaves";
    m.set_field(kAnimCounter, {0x50});

    // The runner: 39 frames to the left, the turn in the 40th, then back.
    m.watch("func_15e9");
    m.frame(r);
    EXPECT_EQ(m.calls_of("func_15e9").size(), 1u) << "its graphics set up";
    EXPECT_EQ(m.field(kState, r), 1);
    EXPECT_EQ(m.field(kSpeed, r), 0x41);
    EXPECT_EQ(m.field(kCounter, r), 0x28);
    EXPECT_EQ(m.field(kAngle, r), 0x18);
    EXPECT_EQ(m.field(kDrawFlags, r), 0x82);
    uint8_t x = m.field(kX, r);
    for (int i = 1; i <= 39; i++) {
        m.frame(r);
        ASSERT_EQ(m.field(kSubState, r), 0) << i;
        ASSERT_LT(m.field(kX, r), x) << i;
        x = m.field(kX, r);
    }
    m.frame(r);
    EXPECT_EQ(m.field(kSubState, r), 1);
    EXPECT_EQ(m.field(kAngle, r), 0x08);
    EXPECT_GT(m.field(kX, r), x) << "it moves back in the frame it turns";
    int frames = 0;
    while (!m.deleted(r) && frames < 100) {
        ASSERT_LT(uint8_t(m.field(kX, r) + 8), 0x68);
        m.frame();
        EXPECT_EQ(m.field(kSubState), 1) << "the sender waits while it is out";
        m.frame(r);
        frames++;
    }
    ASSERT_TRUE(m.deleted(r));
    EXPECT_GT(frames, 30);
    EXPECT_EQ(m.field(kLocal37), 0);

    EXPECT_EQ(m.field(kAnimCounter), 0x50);
    uint16_t s = 0x00E1;
    m.rng(s);
    m.frame();
    EXPECT_EQ(m.field(kSubState), 0);
    EXPECT_EQ(m.field(kAnimCounter), 0x7F) << "a step as it comes back";
    m.set_field(kAnimCounter, {0x50});
    uint16_t t = uint16_t(3 * s);
    uint8_t random = uint8_t((t >> 8) + (s & 0xFF));
    EXPECT_EQ(m.field(kLocal38), 0x3C + (random & 0x3F));
    m.frame();
    EXPECT_EQ(m.field(kLocal38), 0x3B + (random & 0x3F));
    EXPECT_EQ(m.field(kAnimCounter), 0x50);
}

// A runner on its way back, standing still, with the sender at x 0x68.
TEST(TalkingRunner, ReturnTestWrapsAroundTheLeftEdge) {
    struct Case {
        uint8_t x;
        bool back;
    } cases[] = {{0x60, true}, {0x5F, false}, {0xF7, true}, {0x90, true}, {0xF8, false}, {0xFF, false},
                 {0x00, false}};
    constexpr uint8_t kRunner = 0xD5;
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << int(k.x));
        Sender m;
        m.set_field(kLocal37, {1});
        m.set_field(kEnabled, {0x01, 0xC9, 0x00, 0x00, 0x01, 0x01}, kRunner);
        m.set_field(kAngle, {0x08}, kRunner);
        m.set_field(kX, {k.x}, kRunner);
        m.set_field(kRelated, {0x4F, kPage}, kRunner);
        m.set_field(kAnimCounter, {0x10, 0x05}, kRunner);
        m.frame(kRunner);
        EXPECT_EQ(m.deleted(kRunner), k.back);
        EXPECT_EQ(m.field(kLocal37), k.back ? 0 : 1);
        if (k.back) {
            EXPECT_TRUE(m.sounds().empty()) << "no animation in the frame it goes";
        } else {
            EXPECT_EQ(m.field(kX, kRunner), k.x) << "speed 0";
            EXPECT_EQ(m.field(kAnimParam, kRunner), 0);
            EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x78});
            EXPECT_EQ(m.field(kAnimCounter, kRunner), 0x0F);
        }
    }
}

TEST(TalkingRunner, QueuesItsSoundOnlyWhenTheAnimationAsks) {
    for (uint8_t param : {0x00, 0x01, 0x80}) {
        SCOPED_TRACE(int(param));
        Sender m;
        constexpr uint8_t kRunner = 0xD5;
        m.set_field(kEnabled, {0x01, 0xC9, 0x00, 0x00, 0x01, 0x00, 0x10}, kRunner);
        m.set_field(kAngle, {0x18}, kRunner);
        m.set_field(kAnimCounter, {0x10, param}, kRunner);
        m.frame(kRunner);
        EXPECT_EQ(m.field(kCounter, kRunner), 0x0F);
        EXPECT_EQ(m.field(kAnimParam, kRunner), 0);
        EXPECT_EQ(m.sounds(), param ? std::vector<uint8_t>{0x78} : std::vector<uint8_t>{});
    }
}

// The step that carries the runner over x 0xFF to 0x00 is not added to
// the return test: with the sender at x 9, x 0 + 8 is short of it.
TEST(TalkingRunner, ReturnTestAfterAStepThroughTheRightEdge) {
    constexpr uint8_t kRunner = 0xD5;
    for (uint8_t sender_x : {0x08, 0x09}) {
        SCOPED_TRACE(int(sender_x));
        Sender m;
        m.set_field(kX, {sender_x});
        m.set_field(kLocal37, {1});
        m.set_field(kEnabled, {0x01, 0xC9, 0x00, 0x00, 0x01, 0x01}, kRunner);
        m.set_field(Field(0x0C), {0x00, 0xFF}, kRunner); // x 0xFF.00, one step of 1.A0 on
        m.set_field(kSpeed, {0x41}, kRunner);
        m.set_field(kAngle, {0x08}, kRunner);
        m.set_field(kRelated, {0x4F, kPage}, kRunner);
        m.set_field(kAnimCounter, {0x10, 0x05}, kRunner);
        m.frame(kRunner);
        const bool back = sender_x == 0x08;
        EXPECT_EQ(m.deleted(kRunner), back);
        if (!back) { EXPECT_EQ(m.field(kX, kRunner), 0x00); }
    }
}

// Without a free record the runner is lost, and so is every later one.
TEST(TalkingSender, NoFreeRecordStopsTheRunsForGood) {
    Sender m;
    for (int p = 0xD0; p <= 0xDF; p++)
        if (p != kPage) m.ram(uint16_t(p << 8 | 0x40), {0x01, 0x01});
    // The full search hands back HL in echo RAM: nothing may be written there.
    const std::vector<uint8_t> beside(0x40, 0xA5);
    m.ram(0xC040, beside);
    for (int i = 0; i < 39; i++) m.frame();
    m.set_field(kAnimCounter, {0x50});
    m.frame();
    EXPECT_EQ(m.field(kAnimCounter), 0x7F) << "the step all the same";
    EXPECT_EQ(m.wram(1, 0xC040, 0x40), beside);
    EXPECT_EQ(m.runner(), 0);
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal37), 1);
    for (int p = 0xD0; p <= 0xDF; p++)
        if (p != kPage) m.ram(uint16_t(p << 8 | 0x40), {0x00, 0x00});
    for (int i = 0; i < 200; i++) m.frame();
    EXPECT_EQ(m.runner(), 0) << "records free again, yet none is sent";
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kLocal37), 1);
}

} // namespace
