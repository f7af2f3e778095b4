// Id 0xE0, the area banner: its picture by the room's area, and its 87
// frames in, still and out.
#include "tests/game/bank15/scene_triggers/scene_objects.h"

namespace {

using namespace scene_objects;

constexpr uint16_t kAreaVariant = 0xCC4E, kRoomAreaByte = 0xCC61;

// The Machine constructor has already run, so the 0x00 written to 0xCC49 replaces its map group 5.
// The last write fills three fields in a row: enabled, id 0xE0 and sub_id 0, the sub_id being what
// the first frame may then change.
struct Banner : Machine {
    Banner(uint8_t area_byte, uint8_t variant) {
        ram(0xCC49, {0x00});
        ram(kRoomAreaByte, {area_byte});
        ram(kAreaVariant, {variant});
        animations(0xE0, std::vector<uint8_t>{0x5A});
        set_field(kEnabled, {0x01, 0xE0, 0x00});
    }
};

TEST(AreaBanner, PicturesTheAreaVariantUnlessTheRoomHasNoArea) {
    struct Case {
        // An area byte of 0xFF gives sub_id 0 even with variant 3 in place, while 0x00 and 0xFE,
        // the values next to it on either side, still take the variant.
        uint8_t area_byte, variant, sub_id;
    } cases[] = {{0xFF, 0x03, 0}, {0xFF, 0x00, 0}, {0x05, 0x03, 3}, {0x00, 0x01, 1}, {0xFE, 0x02, 2}};
    for (const Case& c : cases) {
        Banner m(c.area_byte, c.variant);
        m.frame();
        EXPECT_EQ(m.field(kSubId), c.sub_id) << int(c.area_byte) << " " << int(c.variant);
        EXPECT_EQ(m.field(kState), 1) << int(c.area_byte) << " " << int(c.variant);
    }
}

TEST(AreaBanner, SlidesInHoldsFortyFramesAndSlidesOutInEightySevenFrames) {
    for (uint8_t variant : {0x01, 0x00}) {
        SCOPED_TRACE(int(variant));
        Banner m(0x02, variant);
        // A nonzero seed, so that a set-up which cleared the counter would be told apart from one
        // that never wrote it.
        m.set_field(kCounter, {0x11});
        m.frame();
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 0x81) << "it keeps running in a restricted loop";
        EXPECT_EQ(m.field(kY), 0x0A);
        EXPECT_EQ(m.field(kX), 0xB0);
        EXPECT_EQ(m.field(kDrawFlags), 0x80);
        EXPECT_EQ(m.field(kAnimParam), 0x5A) << "its default animation started";
        EXPECT_EQ(m.field(kCounter), 0x11) << "the set-up leaves the counter";

        // The slide covers 0xB0 - 0x10 = 160 pixels at 4 a frame, which is 40 frames. The state
        // moves on in the same frame that reaches x 0x10, not in the one after.
        for (int i = 1; i <= 40; i++) {
            m.frame();
            ASSERT_EQ(m.field(kX), 0xB0 - 4 * i) << i;
            ASSERT_EQ(m.field(kState), i < 40 ? 1 : 2) << i;
        }
        EXPECT_EQ(m.field(kCounter), 0x28);
        for (int i = 1; i <= 40; i++) {
            m.frame();
            ASSERT_EQ(m.field(kX), 0x10) << i;
            ASSERT_EQ(m.field(kState), i < 40 ? 2 : 3) << i;
            // The hold counts 0x28 down to 1 over 39 frames; the 40th ends it, and loads 6 for the
            // slide out along with state 3.
            ASSERT_EQ(m.field(kCounter), i < 40 ? 0x28 - i : 6) << i;
        }
        // Steps of 6 from 0x10, wrapping below zero: 0x10 - 6 = 0x0A, then 0x04, then 0xFE for -2.
        // The counter falls from 6 to 1 over these five, and the sixth step deletes the record.
        // With the set-up that makes 1 + 40 + 40 + 5 + 1 = 87 frames.
        const uint8_t out[] = {0x0A, 0x04, 0xFE, 0xF8, 0xF2};
        for (uint8_t x : out) {
            m.frame();
            ASSERT_FALSE(m.deleted()) << int(x);
            EXPECT_EQ(m.field(kX), x);
            EXPECT_EQ(m.field(kState), 3);
            EXPECT_EQ(m.field(kY), 0x0A);
        }
        EXPECT_EQ(m.field(kCounter), 1);
        m.frame();
        EXPECT_TRUE(m.deleted()) << "gone in its 87th frame, at x 0xEC";
    }
}

} // namespace
