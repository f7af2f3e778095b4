// The rising sway effect of id 0xA0: its aim by param, its 70 frames, and
// a sway that follows the frame counter rather than the record's age.
#include "bank0a_objects.h"

namespace {

using namespace b0a;

constexpr Field kAngle = Field(0x09), kSpeed = Field(0x10), kLocal30 = Field(0x30);

TEST(RisingSway, AimByParamAndLifetime) {
    struct Case { uint8_t sub_id, param, angle; };
    for (const Case& k : std::vector<Case>{{0, 0x00, 0x1D}, {1, 0x00, 0x1D}, {0, 0x01, 0x03}, {1, 0x80, 0x03}}) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(k.sub_id) << " param " << int(k.param));
        Machine m;
        m.default_animation(1);
        m.animations(0xA0, {{0x10, 0x00, 0x00}, {0x2A, 0x00, 0x00}});
        m.record(0xA0, k.sub_id);
        m.set_field(kParam, {k.param});
        m.set_field(kY, {0x80, 0x00, 0x50});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81);
        EXPECT_EQ(m.field(kAnimCounter), 0x2A) << "default animation started";
        EXPECT_EQ(m.field(kAngle), k.angle);
        EXPECT_EQ(m.field(kSpeed), 0x0F);
        EXPECT_EQ(m.field(kCounter), 0x46);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        m.frames(69);
        ASSERT_FALSE(m.record_free()) << "moved 69 times";
        EXPECT_LT(m.field(kY), 0x80) << "rising";
        if (k.angle == 0x03) EXPECT_GT(m.field(kLocal30), 0x50);
        else EXPECT_LT(m.field(kLocal30), 0x50);
        m.frame();
        EXPECT_TRUE(m.record_free()) << "gone in its 70th frame";
    }
}

// Every 8th frame x = the moved x + the offset of phase (tick >> 3) & 7;
// a record made in another phase takes the offset of the counter's phase.
// Ticks 0x09 and 0x31 would sway by -2 and +1 in their phases, but do not.
TEST(RisingSway, SwayFollowsTheFrameCounter) {
    const int8_t offsets[8] = {-1, -2, -1, 0, 1, 2, 1, 0};
    for (uint8_t tick : {0x00, 0x08, 0x28, 0x3F, 0x70, 0x09, 0x31}) {
        SCOPED_TRACE(int(tick));
        Machine m;
        m.animations(0xA0, {{0x10, 0x00, 0x00}});
        m.record(0xA0, 0);
        m.set_field(kY, {0x80, 0x00, 0x50});
        m.ram(kFrameTick, {uint8_t(tick - 1)});
        m.frame();
        m.frame();
        uint8_t moved = m.field(kLocal30);
        if ((tick & 7) == 0)
            EXPECT_EQ(m.field(kX), uint8_t(moved + offsets[(tick >> 3) & 7]));
        else
            EXPECT_EQ(m.field(kX), moved) << "no sway off the 8th frame";
    }
}

TEST(RisingSway, OffsetTable) {
    Machine m;
    uint16_t at = m.address("drift_sway_offsets");
    EXPECT_EQ(m.bytes(at, 8), (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x00, 0x01, 0x02, 0x01, 0x00}));
}

} // namespace
