// States 0 and 10 of the opening sequence of play: what they leave beside
// the scene, the waits and the failures the sequence allows.
#include "flow.h"

namespace {

using gf::Machine;
using gf::V;
using gf::operator+;

constexpr uint16_t kState = 0xCC03, kFade = 0xC4AB, kVariant = 0xCC01, kTransition = 0xCD00;
constexpr uint16_t kCameraY = 0xFFA8, kCameraX = 0xFFAA, kSvbk = 0xFF70;

Machine& prepared(Machine& m) {
    m.small_graphics();
    m.write(0xFFB2, {0xA0, 0xA0});
    for (const char* name : {"func_02c1", "func_3525", "func_047b", "func_03_63d2", "func_03_5504", "func_0c74"})
        m.watch(name);
    m.map_game_bank(3);
    return m;
}

// State 10 whatever the caller left in the camera, the WRAM bank and the
// bytes beside screen_transition.
TEST(OpeningSequence, StateTenLeavesABlankScreenAndTheCharacter) {
    Machine m;
    prepared(m);
    m.write(kState, {0});
    m.write(kVariant, {0});
    m.write(kCameraY, {0x55, 0x66, 0x77});
    m.write(0xCCFF, {0x5A});
    m.write(kSvbk, {3});
    ASSERT_TRUE(m.run(0x7AFC));
    EXPECT_EQ(m.read(kState), 0x0B);
    EXPECT_EQ((V{uint8_t(m.calls_of("func_02c1").size()), uint8_t(m.calls_of("func_3525").size()),
                 uint8_t(m.calls_of("func_047b").size()), uint8_t(m.calls_of("func_3110").size())}),
              (V{1, 1, 1, 1}))
        << "LCD off, records and shadow OAM cleared, palette fading reset";
    EXPECT_EQ(m.hram(kCameraY), 0);
    EXPECT_EQ(m.hram(kCameraX), 0);
    EXPECT_EQ(m.hram(0xFFA9), 0x66) << "nothing beside the cameras";
    EXPECT_EQ(m.read(kTransition), 0);
    EXPECT_EQ(m.read(0xCCFF), 0x5A);
    EXPECT_EQ(m.t()->sp, 0xC0F0) << "the stack as it was";
}

// The tail of state 0: the camera at the preset's split SCX, the screen
// transition stopped, the black-out.
TEST(OpeningSequence, TheRevealsCameraAndBlackOut) {
    Machine m;
    prepared(m);
    m.write(0xC48D, {0x28});
    m.write(kCameraY, {0x55});
    m.write(0xCCFF, {0x5A});
    m.write(kTransition, {0x01, 0x5B});
    m.regs(0x13, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77);
    ASSERT_TRUE(m.run(m.address("opening_camera")));
    EXPECT_EQ(m.hram(kCameraX), 0x28);
    EXPECT_EQ(m.hram(kCameraY), 0);
    EXPECT_EQ(m.bytes(0xCCFF, 3), (V{0x5A, 0x00, 0x5B}));
    EXPECT_EQ(m.calls_of("func_03_5504").size(), 1u);
}

// With fewer free records than figures, only those allocated before the
// first failure are made, and nothing is written past them. The room load
// clears every record, so the figures' loop is entered after it.
TEST(OpeningSequence, TheFiguresStopAtTheFirstFullRecord) {
    Machine m;
    prepared(m);
    for (int page = 0xD4; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {0x01, 0x77, 0x66});
    const V echo = m.bytes(0xC040, 4);
    m.regs(0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00);
    ASSERT_TRUE(m.run(m.address("func_03_7afc.figure")));
    EXPECT_EQ(m.wram(1, 0xD240, 3), (V{0x01, 0xB0, 3}));
    EXPECT_EQ(m.wram(1, 0xD340, 3), (V{0x01, 0xB0, 2}));
    for (int page = 0xD4; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 3), (V{0x01, 0x77, 0x66}));
    EXPECT_EQ(m.bytes(0xC040, 4), echo);
    EXPECT_EQ(m.calls_of("func_03_5504").size(), 1u) << "the state goes on";
    ASSERT_EQ(m.calls_of("func_0c74").size(), 1u);
    EXPECT_EQ(m.calls_of("func_0c74")[0].a, 0x1B);
}

// Any fade kind holds state 0.
TEST(OpeningSequence, AnyFadeHoldsStateZero) {
    for (int bit = 0; bit < 8; bit++) {
        SCOPED_TRACE(1 << bit);
        Machine m;
        prepared(m);
        m.write(kState, {0});
        m.write(kVariant, {1});
        m.write(kFade, {uint8_t(1 << bit)});
        m.regs(0, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(0x7AFC));
        EXPECT_EQ(m.read(kState), 0);
        EXPECT_TRUE(m.calls().empty());
    }
}

} // namespace
