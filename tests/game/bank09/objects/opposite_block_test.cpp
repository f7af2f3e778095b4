// Id 0x63, the block that answers a block slide with one the other way:
// direction by angle, a blocked or taken target, and its own announcement.
#include "bank09_objects.h"

namespace {

using namespace b09;

// Plants an announced slide in 0xCCC0 and checks that the block makes a slide object for the
// opposite direction, moves its own record to the target cell and clears the byte. State 1 then
// means that the next announcement is the block's own, which is consumed without a slide and
// returns it to state 0. A blocked target consumes the announcement too, while a full record table
// leaves it standing for another attempt.
struct Block : Machine {
    Block() {
        set_field(kId, {0x63, 0x00});
        set_field(kY, {0x48, 0x00, 0x58, 0x00, 0xF3}); // cell 0x45, z -13
    }
    void step() { frame("func_09_5081"); }
};

TEST(OppositeBlock, SlidesTheOtherWay) {
    struct Case {
        // Bit 7 marks an announcement and the low five bits are its angle, which is turned by
        // 0x10: 0x88 gives 0x08, then 0x18. The target cell uses the angle rounded to a quarter
        // turn, so 0x13 still goes down to 0x55 but 0x14 goes left to 0x44.
        uint8_t announced, angle, cell;
    } cases[] = {
        {0x88, 0x18, 0x44}, {0x80, 0x10, 0x55}, {0x83, 0x13, 0x55},
        {0x84, 0x14, 0x44}, {0x8C, 0x1C, 0x35}, {0x94, 0x04, 0x46},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.announced));
        Block m;
        m.ram(0xCCC0, {k.announced});
        m.step();
        EXPECT_EQ(m.wram(1, 0xD240, 2), (std::vector<uint8_t>{0x01, 0x14}));
        EXPECT_EQ(m.byte(0xD249), k.angle);
        // The slide starts two pixels above the block's y of 0x48, while x and z are copied as
        // they are.
        EXPECT_EQ(m.byte(0xD24B), 0x46);
        EXPECT_EQ(m.byte(0xD24D), 0x58);
        EXPECT_EQ(m.byte(0xD24F), 0xF3);
        EXPECT_EQ(m.byte(0xD270), 0x45) << "the slide takes the block from the old cell";
        EXPECT_EQ(m.field(kY), (k.cell & 0xF0) | 8);
        // The cast drops the row digit: cell 0x44 shifted is 0x440, which leaves 0x40 and, with
        // the centre offset, 0x48.
        EXPECT_EQ(m.field(kX), uint8_t(k.cell << 4) | 8);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.byte(0xCCC0), 0);
    }
}

TEST(OppositeBlock, NothingAnnouncedWaits) {
    Block m;
    m.step();
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.byte(0xD240), 0);
    EXPECT_EQ(m.field(kX), 0x58);
}

TEST(OppositeBlock, OwnAnnouncementIsSwallowed) {
    Block m;
    m.ram(0xCCC0, {0x88});
    m.step();
    m.step();
    EXPECT_EQ(m.field(kState), 1) << "nothing announced: it waits";
    m.ram(0xCCC0, {0x98});
    m.step();
    EXPECT_EQ(m.field(kState), 0);
    EXPECT_EQ(m.byte(0xCCC0), 0);
    EXPECT_EQ(m.byte(0xD280), 0) << "no second slide";
    EXPECT_EQ(m.field(kX), 0x48);

    // Angle 0 has no bit the object loop's B (the bank, 0x09) has.
    Block up;
    up.set_field(kState, {0x01});
    up.ram(0xCCC0, {0x80});
    up.regs(0xDE, 0x09, 0x5C, kPage, 0x44, 0x5D, 0xDE);
    gbx::Result r = up.call(up.address("func_09_5081"));
    EXPECT_TRUE(r.ok) << r.failure;
    EXPECT_EQ(up.field(kState), 0);
    EXPECT_EQ(up.byte(0xCCC0), 0);
}

TEST(OppositeBlock, BlockedOrNoRecord) {
    for (uint8_t y : {0x48, 0x28}) {
        SCOPED_TRACE(int(y));
        Block blocked;
        blocked.set_field(kParam, {0x07, 0x00, 0x05}); // param and sub_state are left alone
        blocked.set_field(kY, {y});
        // The cell to the left of the block in the collision map: 0xCE44 for y 0x48 and 0xCE24 for
        // y 0x28.
        blocked.ram(uint16_t(0xCE04 + (y & 0xF0)), {0x20});
        blocked.ram(0xCCC0, {0x88});
        blocked.step();
        EXPECT_EQ(blocked.byte(0xCCC0), 0) << "the announcement is consumed";
        EXPECT_EQ(blocked.wram(1, uint16_t(kRecord + kParam), 3), (std::vector<uint8_t>{0x07, 0x00, 0x05}));
        EXPECT_EQ(blocked.field(kX), 0x58);
        EXPECT_EQ(blocked.byte(0xD240), 0);
        EXPECT_EQ(blocked.mapped_bank(), 0x09);
        EXPECT_EQ(blocked.translated()->ram_bank, 0);
    }

    Block full;
    // Every page from 0xD2 to 0xDF has its record marked as taken, so the search for a slide
    // record fails.
    for (uint16_t at = 0xD240; at <= 0xDF40; at += 0x100) full.ram(at, {0x01});
    full.ram(0xCCC0, {0x88});
    full.step();
    EXPECT_EQ(full.byte(0xCCC0), 0x88) << "tried again next frame";
    EXPECT_EQ(full.field(kState), 0);
    EXPECT_EQ(full.field(kX), 0x58);
}

} // namespace
