/*
 * Starts a four-byte sequence at index 0, ticks once and checks the resulting volume, wait and
 * period.
 */
#include "tests/bank39_sound_channels/channel_fixture.h"

namespace channels {
namespace {

TEST(SoundSequences, Smoke) {
    Driver m;
    m.start(0, 0x5000, {0xDF, 0x30, 0x04, 0xFF});
    m.tick();
    EXPECT_EQ(m.at(kVolume, 0), 0x0F);
    EXPECT_EQ(m.at(kWait, 0), 3);
    EXPECT_EQ(m.period(0), 0x416);
}

} // namespace
} // namespace channels
