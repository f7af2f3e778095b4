// Id 0x64, the flag-triggered falling object: the start with and without
// the room's flag, the fall after 30 frames and the hand-over in DD00.
#include "bank09_objects.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// A record of id 0x64 in a room whose flag byte has bit 7 clear. That bit is the trigger: the
// tests set it with 0x81 or 0x80, and the 0x01 here must not count.
struct Drop : Machine {
    Drop() {
        set_field(kId, {0x64, 0x00});
        set_field(kY, {0x48, 0x00, 0x58});
        set_field(Field(0x16), {0x40, 0xD7});   // related_object
        room_flag_byte(0x01);
        write(0xFFA8, {0x00});                  // camera_y
    }
    void step() { frame("func_09_50eb"); }
};

TEST(FlagDrop, FlagAlreadySet) {
    Drop m;
    put_marked_row(m, 0x64);
    m.room_flag_byte(0x81);
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.field(kDrawFlags), 0xC2);
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields) << "graphics set up";
    // A nonzero 0xDD00 means the slot is in use, so the object stays in state 4 and tries again
    // each frame.
    m.ram(0xDD00, {0x01});
    m.step();
    EXPECT_EQ(m.field(kState), 4) << "DD00 taken: it waits";
    // 0x82 and 0x09 share no bits, so masking 0xDD00 with B would wrongly find the slot free; the
    // whole byte has to be compared with zero.
    m.ram(0xDD00, {0x82}); // taken, with no bit of B (0x09) as the $40 loop leaves it
    m.regs(0xEB, 0x09, 0x00, kPage, 0x40, 0xD3, 0xEB);
    ASSERT_TRUE(m.call(m.address("func_09_50eb")).ok);
    EXPECT_EQ(m.field(kState), 4);
    EXPECT_EQ(m.wram(1, 0xDD00, 2), (std::vector<uint8_t>{0x82, 0x00}));
    // Once the slot is free, the object writes the new id, its position and its related_object
    // there, then deletes itself a frame later.
    m.ram(0xDD00, {0x00});
    m.step();
    EXPECT_EQ(m.wram(1, 0xDD00, 2), (std::vector<uint8_t>{0x01, 0x29}));
    EXPECT_EQ(m.byte(0xDD0B), 0x48);
    EXPECT_EQ(m.byte(0xDD0D), 0x58);
    EXPECT_EQ(m.wram(1, 0xDD16, 2), (std::vector<uint8_t>{0x40, 0xD7}));
    EXPECT_EQ(m.field(kState), 5);
    m.step();
    EXPECT_TRUE(m.deleted());
    EXPECT_TRUE(m.sounds().empty());
}

TEST(FlagDrop, StartHeight) {
    struct Case {
        uint8_t camera_y, z;
    } cases[] = {{0x00, 0xB0}, {0x30, 0xE0}, {0x70, 0x80}};
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.camera_y));
        Drop m;
        m.write(0xFFA8, {k.camera_y});
        m.step();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kZ), k.z);
    }
}

TEST(FlagDrop, FallsWhenTheFlagIsSet) {
    Drop m;
    m.step();
    m.step();
    EXPECT_EQ(m.field(kState), 1);
    m.room_flag_byte(0x80);
    m.watch("func_0c74");
    m.step();
    EXPECT_EQ(m.sounds(), std::vector<uint8_t>{0x4D});
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kDrawFlags), 0xC1);
    // The height must hold for 29 frames after the trigger; the 30th starts the fall.
    for (int i = 0; i < 29; i++) m.step();
    EXPECT_EQ(m.field(kState), 2);
    EXPECT_EQ(m.field(kZ), 0xB0);
    m.step();
    EXPECT_EQ(m.field(kState), 3);
    EXPECT_EQ(m.wram(1, kRecord + kSpeedZ, 2), (std::vector<uint8_t>{0x10, 0x00}))
        << "the last count already starts the fall";
    int frames = 0;
    while (m.field(kState) == 3 && frames < 400) {
        m.step();
        frames++;
    }
    // With 0xDD00 free there is no waiting in state 4, so the loop finds state 5 directly.
    EXPECT_EQ(m.field(kState), 5) << "handed over on the frame the bounce ends";
    EXPECT_EQ(m.field(kZ), 0);
    EXPECT_EQ(m.wram(1, 0xDD00, 2), (std::vector<uint8_t>{0x01, 0x29}));
    EXPECT_EQ(m.byte(0xDD0F), 0);
}

} // namespace
