// Bit 7 of room_properties after a room load, from the map group's set.
#include "menu_screens.h"

namespace {

using ms::Machine;

// Every group and room pair runs on a fresh machine, and the routine's result is compared with a
// plain table lookup.
TEST(RoomPropertyMark, RoomsOfEachGroupsSet) {
    const uint8_t sets[3][17] = {
        {0x8A, 0x8B, 0x8E, 0x8F, 0x95, 0x96, 0x97, 0x9E, 0xA0, 0xA1, 0xA9, 0xAC, 0xAD, 0xB1, 0xB2, 0xBC, 0xBD},
        {0xEF, 0xF0, 0xF1, 0xF2, 0xF9},
        {0xC6, 0xCF, 0xE2, 0xE3, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB},
    };
    // Shorter rows are zero-filled to 17, so without these lengths room 0x00 would count as marked
    // in rows 1 and 2.
    const size_t sizes[3] = {17, 5, 16};
    // Row of sets per group, -1 for none: group 6 shares row 1 with group 4.
    const int set_of[8] = {-1, 0, 0, 0, 1, 2, 1, 2};
    for (uint8_t group = 0; group < 8; group++)
        for (int room = 0; room < 256; room++) {
            bool marked = false;
            if (set_of[group] >= 0)
                for (size_t i = 0; i < sizes[set_of[group]]; i++) marked |= sets[set_of[group]][i] == room;
            SCOPED_TRACE(int(group) * 256 + room);
            Machine m;
            m.ram(0xCC49, {group});
            m.ram(0xCC4C, {uint8_t(room)});
            // Bits 6 and 0 start set to show that marking keeps them: 0x41 | 0x80 = 0xC1.
            m.ram(0xCC50, {0x41});
            m.set([](GBContext* x) { x->d = 0x12, x->e = 0x34; });
            m.run("func_02_403e");
            EXPECT_EQ(m.byte(0xCC50), marked ? 0xC1 : 0x41);
            EXPECT_EQ(m.de(), 0x1234);
        }
}

} // namespace
