// The screen for hardware without colour support, on colour hardware: it
// returns at once and changes nothing. (Without colour support it never
// returns, so no scenario runs it there.)
#include "menu_screens.h"

namespace {

using ms::Bytes;
using ms::Machine;

TEST(NoColourScreen, ColourHardwareReturnsAtOnce) {
    for (uint8_t type : {0x01, 0xFF}) {
        SCOPED_TRACE(int(type));
        Machine m;
        m.watch("func_02c1");
        m.watch("func_0c61");
        m.write(0xFF96, {type});
        m.write(0xFFBB, {0x01, 0x02, 0x03});
        m.ram(0xC485, {0x91, 1, 2, 3, 4, 5});
        m.ram(0xC497, {0x81, 6, 7, 8, 9, 10});
        const uint8_t lcdc = m.io(0xFF40);
        m.run("func_02_4000");
        EXPECT_EQ(m.call_names(), std::vector<std::string>{});
        EXPECT_EQ(m.io(0xFF40), lcdc);
        EXPECT_EQ(m.bytes(0xC497, 6), Bytes({0x81, 6, 7, 8, 9, 10}));
        EXPECT_EQ(m.bytes(0xFFBB, 3), Bytes({0x01, 0x02, 0x03}));
    }
}

} // namespace
