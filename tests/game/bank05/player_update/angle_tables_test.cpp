// The home bank's two tables by angle (0-31, 0 up, clockwise): the class
// the wall test reads and the octant the objects turn by.
#include "player_update.h"

namespace {

TEST(AngleTables, OctantOfEveryAngle) {
    pu::Machine m;
    // The five angles around a cardinal direction and the three around a
    // diagonal share its octant; angle 30 wraps to up.
    const uint8_t first_of_octant[9] = {0, 3, 6, 11, 14, 19, 22, 27, 30};
    for (int octant = 0; octant < 8; octant++)
        for (int angle = first_of_octant[octant]; angle < first_of_octant[octant + 1]; angle++)
            EXPECT_EQ(m.read(uint16_t(0x246D + angle)), octant) << "angle " << angle;
    EXPECT_EQ(m.read(0x246D + 30), 0);
    EXPECT_EQ(m.read(0x246D + 31), 0);
}

TEST(AngleTables, ClassMarksTheAnglesNextToACardinal) {
    pu::Machine m;
    for (int angle = 0; angle < 32; angle++) {
        const int near = (angle + 1) & 31; // 0, 1, 2 for the angles around up
        const uint8_t cardinal[4] = {0x80, 0x24, 0x48, 0x1C};
        const uint8_t value = m.read(uint16_t(0x244D + angle));
        if (near % 8 <= 2)
            EXPECT_EQ(value, cardinal[near / 8]) << "angle " << angle;
        else
            EXPECT_NE(value & 3, 0) << "angle " << angle;
    }
    // The table byte for byte: the values between the cardinals count up.
    const std::vector<uint8_t> table = {0x80, 0x80, 0x01, 0x02, 0x02, 0x02, 0x03, 0x24, 0x24, 0x24, 0x05,
                                        0x06, 0x06, 0x06, 0x07, 0x48, 0x48, 0x48, 0x09, 0x0A, 0x0A, 0x0A,
                                        0x0B, 0x1C, 0x1C, 0x1C, 0x0D, 0x0E, 0x0E, 0x0E, 0x0F, 0x80};
    std::vector<uint8_t> read;
    for (int angle = 0; angle < 32; angle++) read.push_back(m.read(uint16_t(0x244D + angle)));
    EXPECT_EQ(read, table);
}

} // namespace
