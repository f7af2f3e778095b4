// The five-sequence cutscene's shared routines: what the clears and the
// picture scene leave beside their results.
#include "sequences.h"

namespace {

using namespace ss;

TEST(SequenceHelpers, AnEvenAttributeStillFillsVramBankOne) {
    Machine m;
    m.write(0xFF40, {0x11}); // LCD off, as the callers leave it
    m.put_vram(0, 0x9800, repeat(0x400, 0x77));
    m.put_vram(1, 0x9800, repeat(0x400, 0x77));
    m.regs(0x06, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7A6B));
    EXPECT_EQ(m.vram(1, 0x9800, 0x400), repeat(0x400, 0x06));
    EXPECT_EQ(m.vram(0, 0x9800, 0x400), repeat(0x400, 0x00));
    EXPECT_EQ(m.io(0xFF4F) & 1, 0);
}

TEST(SequenceHelpers, TheBankFourMapImageClearGivesBackTheBankMappedBefore) {
    Machine m;
    m.put_wram(4, 0xD000, repeat(0x800, 0x77));
    m.map_wram_bank(6);
    m.regs(0x05, 0, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7A88));
    EXPECT_EQ(m.wram(4, 0xD400, 0x240), repeat(0x240, 0x05));
    EXPECT_EQ(m.wram_bank(), 6) << "not the attribute";
}

TEST(SequenceHelpers, ThePictureSceneWritesNothingWhenNoRecordIsFree) {
    Machine m;
    for (int page = 0xD2; page <= 0xDF; page++) m.put_wram(1, uint16_t(page << 8 | 0x40), {1});
    m.write(0xC040, repeat(16, 0x3D)); // the allocator's HL then, E040, is its echo
    m.regs(0x09, 0x02, 0, 0, 0, 0, 0);
    ASSERT_TRUE(m.frame(0x7AA9));
    EXPECT_EQ(m.bytes(0xC040, 16), repeat(16, 0x3D));
    for (int page = 0xD2; page <= 0xDF; page++) EXPECT_EQ(m.wram(1, uint16_t(page << 8 | 0x40), 3), (V{1, 0, 0}));
    EXPECT_EQ(m.args("func_02ea"), V{0x09});
}

} // namespace
