// Id 0x77: the sprites pinned to next frame's scroll or window.
#include "tests/game/bank09/scenes/bank09_scenes.h"
#include "tests/game/fixture/appearance_row.h"

namespace {

using namespace b09;

// One frame as the $40 loop enters it: B = the bank, A = L = the handler's
// low byte.
void loop_frame(Machine& m) {
    m.regs(0x98, 0x09, 0x00, kPage, 0x40, 0xD3, 0x98);
    gbx::Result r = m.call(m.address("func_09_7498"));
    EXPECT_TRUE(r.ok) << r.failure;
}

// Any sub-id but 0 is drawn as 1, also 0x80, which the animation start
// doubles to 0.
TEST(PinnedSprites, SetUp) {
    for (uint8_t sub : {0x00, 0x01, 0x02, 0x80}) {
        SCOPED_TRACE(int(sub));
        Machine m;
        put_marked_row(m, 0x77);
        m.set_field(kId, {0x77, sub});
        m.watch("func_25cb");
        m.frame("func_09_7498");
        EXPECT_EQ(m.field(kState), 0x01);
        EXPECT_EQ(appearance_fields(m, kRecord), gbx::kMarkedFields);
        EXPECT_EQ(m.field(Field(0x1A)), sub ? 0x83 : 0x82);
        ASSERT_FALSE(m.calls_of("func_25cb").empty());
        EXPECT_EQ(m.calls_of("func_25cb").back().a, sub);
    }
}

// Placed from the registers every frame; hidden and kept in place while
// bit 7 of the screen's count is set.
TEST(PinnedSprites, FollowTheRegisters) {
    struct Case {
        uint8_t sub, scy, scx, wy, wx, y, x;
    } cases[] = {
        {0, 0x7D, 0x54, 0x00, 0x00, 0x00, 0x00}, {0, 0x80, 0x50, 0x10, 0x10, 0xFD, 0x04},
        {1, 0x7D, 0x54, 0x10, 0xE7, 0xF9, 0x00}, {2, 0x00, 0x00, 0x30, 0x07, 0x19, 0x20},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(int(k.sub) * 256 + k.wy);
        Machine m;
        m.set_field(kEnabled, {0x01, 0x77, k.sub, 0x00, 0x01});
        m.set_field(Field(0x1A), {0x02});
        m.ram(0xC486, {k.scy, k.scx, k.wy, k.wx});
        loop_frame(m); // sub_id 2 has no bit of B
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(Field(0x1A)), 0x82);
        m.ram(0xCFD3, {0x81});
        m.ram(0xC486, {0x11, 0x22, 0x33, 0x44});
        m.frame("func_09_7498");
        EXPECT_EQ(m.field(kY), k.y);
        EXPECT_EQ(m.field(kX), k.x);
        EXPECT_EQ(m.field(Field(0x1A)), 0x02);
        m.ram(0xCFD3, {0x01});
        m.frame("func_09_7498");
        EXPECT_NE(m.field(kY), k.y);
        EXPECT_EQ(m.field(Field(0x1A)), 0x82);
    }
}

} // namespace
