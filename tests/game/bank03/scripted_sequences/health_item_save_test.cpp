// The pair that puts the player's health and first two items aside: what
// the give-back writes whatever the registers held when it was called.
#include "sequences.h"

namespace {

using namespace ss;

constexpr uint16_t kHealth = 0xC6A2, kItems = 0xC680, kSaved = 0xCC3B;

TEST(HealthItemSave, GivenBackWhateverTheRegistersHeld) {
    Machine m;
    m.write(kHealth, {0x03, 0x0C, 0x77});
    m.write(kItems, {0x31, 0x32, 0x33});
    m.write(kSaved, {0x21, 0x22, 0x23});
    m.regs(0x99, 0x98, 0x97, 0x96, 0x95, 0x94, 0x93);
    ASSERT_TRUE(m.frame(0x66ED));
    EXPECT_EQ(m.bytes(kHealth, 3), (V{0x0C, 0x0C, 0x77}));
    EXPECT_EQ(m.bytes(kItems, 3), (V{0x21, 0x22, 0x33}));
}

} // namespace
