// Id 0x6B's room items (sub-ids 0x05, 0x0A, 0x0D) and the item-taken
// message (0x0C), entered through the sub-id table.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

uint16_t pointer(const Machine& m) {
    return uint16_t(m.field(kPointer) | m.field(Field(kPointer + 1)) << 8);
}

// A visit after the item was taken: every one of them goes on its first
// frame and nothing is made.
TEST(RoomItems, ItemTakenBeforeTheVisit) {
    for (uint8_t sub : {0x05, 0x0A, 0x0C, 0x0D}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        m.room_flag_byte(0x20);
        m.ram(0xCCBA, {0x01});
        m.set_field(kId, {0x6B, sub});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_TRUE(m.empty(0xD240));
    }
}

// The item of each, at the record's place, on the first frame.
TEST(RoomItems, ItemsPutDown) {
    struct Case {
        uint8_t sub;
        std::vector<uint8_t> made; // enabled, id, sub_id, param
        uint8_t local_38;
    } cases[] = {
        {0x05, {0x01, 0x60, 0x44, 0x00}, 0x00},
        {0x0A, {0x01, 0x60, 0x2B, 0x00}, 0x00},
        {0x0D, {0x01, 0x60, 0x2D, 0x01}, 0x67},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub));
        Machine m;
        m.room_flag_byte(0xDF);
        m.ram(0xCCBA, {0x80});
        m.set_field(kId, {0x6B, k.sub});
        m.set_field(kY, {0x48, 0x00, 0x88, 0x00, 0x00});
        m.frame("func_09_60ee");
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.wram(1, 0xD240, 4), k.made);
        EXPECT_EQ(m.field_of(0xD240, kLocal38), k.local_38);
        EXPECT_EQ(m.field_of(0xD240, kY), 0x48);
        EXPECT_EQ(m.field_of(0xD240, kX), 0x88);
    }
}

// Sub-id 0x0D waits for the room's event, and for a free record.
TEST(RoomItems, EventItemWaits) {
    Machine m;
    m.room_flag_byte(0x00);
    m.ram(0xCCBA, {0x00});
    m.set_field(kId, {0x6B, 0x0D});
    m.frame("func_09_60ee");
    EXPECT_FALSE(m.deleted());
    EXPECT_TRUE(m.empty(0xD240));

    m.ram(0xCCBA, {0x02});
    m.fill_records();
    m.frame("func_09_60ee");
    EXPECT_FALSE(m.deleted());

    m.ram(0xDF40, std::vector<uint8_t>(0x40, 0));
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.field_of(0xDF40, 0x02), 0x2D);
}

// Sub-id 0x0C: waits for the item to be taken, then holds the player and
// runs its script, and goes when that ends.
TEST(RoomItems, MessageOnceTheItemIsTaken) {
    Machine m;
    m.room_flag_byte(0x40);
    m.ram(0xCCA4, {0x80});
    m.ram(0xCC02, {0x00});
    m.set_field(kId, {0x6B, 0x0C});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCCA4), 0x80);
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);

    m.room_flag_byte(0x60);
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.byte(0xCCA4), 0x81);
    EXPECT_EQ(m.byte(0xCC02), 0x01);
    EXPECT_EQ(pointer(m), 0x6710);

    m.put_script(0x6710, {0x00});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
}

} // namespace
