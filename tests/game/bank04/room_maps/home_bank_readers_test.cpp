// Tables of bank 0x04 as the image holds them, through the home-bank
// routines that read them: group 0's area bytes of rooms 0x00-0x0F, the
// words of area graphics lists 0 and 1, and the destination of the warp
// record that no list names.
#include "room_maps.h"

namespace {

using rm::Machine;

TEST(HomeBankReaders, AreaBytesOfGroupZeroRowZero) {
    const uint8_t areas[16] = {0x18, 0x18, 0x18, 0x1D, 0x1C, 0x1C, 0x1C, 0x1C,
                               0x16, 0x16, 0x16, 0x15, 0x15, 0x15, 0x15, 0x15};
    for (uint8_t room = 0; room < 16; room++) {
        Machine m;
        m.ram(0xCC49, {0});
        m.ram(0xCC4C, {room});
        ASSERT_TRUE(m.run(m.address("func_328a")));
        EXPECT_EQ(m.ram_byte(0xCC61), areas[room]) << "room_area_byte of room " << int(room);
    }
}

TEST(HomeBankReaders, AreaGraphicsListsZeroAndOne) {
    for (uint8_t list : {0x00, 0x01, 0x81}) {
        Machine m;
        m.map_game_bank(6);
        m.regs(list, 0, 0, 0, 0, 0, 0);
        ASSERT_TRUE(m.run(m.address("func_3716")));
        EXPECT_EQ(m.ram_bytes(0xCD10, 2), (std::vector<uint8_t>{0x28, 0x58})) << int(list);
        EXPECT_EQ(m.mapped_bank(), 6);
    }
}

TEST(HomeBankReaders, DetachedWarpRecordDestination) {
    Machine m;
    ASSERT_TRUE(m.run(m.address("func_3e8f")));
    EXPECT_EQ(m.ram_byte(0xCC64), 0x52) << "warp_dest_room";
    EXPECT_EQ(m.hl(), 0x7655);
}

} // namespace
