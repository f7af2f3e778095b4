// The one-time sparkle burst and blink of id 0xB5.
#include "bank0a_scenes.h"

namespace {

using namespace b0s;

constexpr uint16_t kMapGroup = 0xCC49, kRoomIndex = 0xCC4C, kRoomFlag = 0xC721, kRespawn = 0xC62B,
                   kProgressStage = 0xC6DF, kScreenState = 0xCBB3, kBlinkPhase = 0xCBBA, kFadeKind = 0xC4AB,
                   kFreeze = 0xCCA4, kCutscene = 0xCC02;

void room(Machine& m, uint8_t flags) {
    m.ram(kMapGroup, {0x00});
    m.ram(kRoomIndex, {0x21});
    m.ram(kRoomFlag, {flags});
    m.ram(kRespawn, {0xEE});
}

TEST(SparkleEvent, OncePerRoom) {
    Machine m;
    room(m, 0x40);
    m.ram(kTextBoxOpen, {0x01});
    m.record(0xB5, 0);
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kRespawn), 0xEE);
    EXPECT_EQ(m.byte(kProgressStage), 0x00);
    EXPECT_EQ(m.byte(kTextBoxOpen), 0x01);
    EXPECT_TRUE(m.calls_of("func_10_5e5a").empty());
}

// Set-up, 120 frames of waiting, 17 of blinking with the stand request in
// the 9th, then the fade; the freeze and cutscene flags go at the end.
TEST(SparkleEvent, WholeEvent) {
    Machine m;
    room(m, 0x01);
    m.ram(kTextBoxOpen, {0x01});
    m.ram(kFreeze, {0x80});
    m.ram(kCutscene, {0x80});
    m.record(0xB5, 0);
    m.frame();
    EXPECT_EQ(m.byte(kRoomFlag), 0x41);
    EXPECT_EQ(m.byte(kRespawn), 0x00) << "the respawn point saved";
    EXPECT_EQ(m.byte(kProgressStage), 9);
    EXPECT_EQ(m.byte(kTextBoxOpen), 0);
    auto burst = m.calls_of("func_10_5e5a");
    ASSERT_EQ(burst.size(), 1u);
    EXPECT_EQ(burst[0].l, 0x78) << "lifetime";
    EXPECT_EQ(burst[0].b, 0x58);
    EXPECT_EQ(burst[0].c, 0x78);
    m.frames(119);
    EXPECT_EQ(m.field(kSubState), 0);
    // A counter left over from another blink, and its neighbours.
    m.ram(uint16_t(kScreenState - 1), {0x5A, 0x30, 0xA5});
    m.frame();
    EXPECT_EQ(m.field(kSubState), 1);
    EXPECT_EQ(m.field(kCounter), 8);
    EXPECT_EQ(m.byte(kScreenState), 0);
    EXPECT_EQ(m.byte(kBlinkPhase), 0xFF);
    for (int n = 1; n <= 16; n++) {
        m.ram(kStateRequest, {0x00});
        m.frame();
        ASSERT_EQ(m.field(kSubState), 1) << "blink frame " << n;
        EXPECT_EQ(m.byte(kStateRequest), n == 9 ? 8 : 0) << "blink frame " << n;
        EXPECT_EQ(m.character(kDrawFlags) & 0x80, n >= 9 ? 0x80 : 0x00) << "blink frame " << n;
        EXPECT_EQ(m.byte(kBlinkPhase), (n >= 3 && n <= 4) || (n >= 7 && n <= 8) || (n >= 13 && n <= 14) ? 1 : 0)
            << "white but in frames 3-4, 7-8 and 13-14";
    }
    m.frame();
    EXPECT_EQ(m.field(kSubState), 2);
    EXPECT_EQ(m.wram(0, uint16_t(kScreenState - 1), 3), (std::vector<uint8_t>{0x5A, 17, 0xA5})) << "counted in its own byte";
    EXPECT_EQ(m.byte(kFadeKind), 0x0A);
    EXPECT_EQ(m.byte(0xC4B0), 3) << "the fade's period";
    m.frames(3);
    EXPECT_FALSE(m.record_free());
    m.ram(kFadeKind, {0x05}); // no bit in common with the bank number the loop leaves in B
    m.frame();
    EXPECT_FALSE(m.record_free());
    EXPECT_EQ(m.byte(kFreeze), 0x80);
    m.ram(kFadeKind, {0x00});
    m.frame();
    EXPECT_TRUE(m.record_free());
    EXPECT_EQ(m.byte(kFreeze), 0x00);
    EXPECT_EQ(m.byte(kCutscene), 0x00);
}

} // namespace
