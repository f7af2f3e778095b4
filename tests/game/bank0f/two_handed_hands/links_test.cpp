// The two-handed foe's chain links: taking their hand on the second frame,
// standing at their fraction of the way from the anchor point, hiding while
// the hand is loose and showing again at its return, and going with a hand
// whose record is gone.
#include "two_handed_foe.h"

namespace {

using namespace two_handed;

uint8_t hand_of(uint8_t sub) { return sub & 1 ? kRight : kLeft; }
uint8_t anchor_x(uint8_t sub) { return sub & 1 ? kRightAnchorX : kLeftAnchorX; }
int fraction(uint8_t sub) { return 3 - (sub - 4) / 2; }

// State 8 takes the hand from the body and places the link at once; the
// offsets are quartered, rounded down, before the multiplication.
TEST(TwoHandedLinks, FollowTheHand) {
    // The last has the hand at the room's left edge (x 2 for the right
    // hand), where the subtraction of the anchor x borrows on the way.
    struct Offset {
        int dy, dx;
    } offsets[] = {{0, 0}, {0x40, 0}, {0, -3}, {3, -1}, {-1, 3}, {0x41, 0x13}, {-4, 5}, {0x60, -0x20}, {0, -0x78}};
    for (uint8_t sub = 4; sub <= 9; sub++) {
        for (const Offset& o : offsets) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub) << " hand at " << o.dy << "," << o.dx);
            Foe m;
            const uint8_t link = link_page(sub), hand = hand_of(sub);
            m.set(kState, 8, link);
            m.at(0x50, 0x50, link);
            m.at(uint8_t(kAnchorY + o.dy), uint8_t(anchor_x(sub) + o.dx), hand);
            ASSERT_TRUE(m.run(link).ok);
            EXPECT_EQ(m.field(kState, link), 9);
            EXPECT_EQ(m.field(kReactionRow, link), 0x04);
            EXPECT_EQ(m.field(kRelated2, link), 0x80);
            EXPECT_EQ(m.field(kRelated2Page, link), hand);
            const int qy = o.dy >> 2, qx = o.dx >> 2, k = fraction(sub);
            EXPECT_EQ(m.field(kY, link), uint8_t(kAnchorY + k * qy));
            EXPECT_EQ(m.field(kX, link), uint8_t(anchor_x(sub) + k * qx));
            EXPECT_EQ(m.field(kDrawFlags, link), 0xC2);
            // And in state 9 every frame after.
            m.at(uint8_t(kAnchorY + 0x20), uint8_t(anchor_x(sub) - 8), hand);
            ASSERT_TRUE(m.run(link).ok);
            EXPECT_EQ(m.field(kY, link), uint8_t(kAnchorY + k * 8));
            EXPECT_EQ(m.field(kX, link), uint8_t(anchor_x(sub) - k * 2));
        }
    }
}

// The hand knocked loose (state 0x0E only): the link leaves the collision
// pass and hides, a visible one leaving a puff; it stays hidden until the
// hand's loose bit is cleared, then stands on the anchor point.
TEST(TwoHandedLinks, HideAndShow) {
    for (uint8_t sub = 4; sub <= 9; sub++) {
        for (uint8_t draw : {0xC2, 0x42}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub) << " draw " << int(draw));
            Foe m;
            const uint8_t link = link_page(sub), hand = hand_of(sub);
            const uint8_t bit = sub & 1 ? 4 : 2;
            m.set(kState, 9, link);
            m.write(uint16_t(hittable(link) + kRelated2), {0x80, hand});
            m.set(kDrawFlags, draw, link);
            m.at(0x40, 0x70, link);
            m.set(kState, 0x0E, hand);
            m.at(0x70, 0x20, hand);
            m.set(kL38, bit, kBody);
            ASSERT_TRUE(m.run(link).ok);
            EXPECT_EQ(m.field(kState, link), 0x0A);
            EXPECT_EQ(m.field(kCollisionFlags, link), 0x06);
            EXPECT_EQ(m.field(kDrawFlags, link), draw & 0x7F);
            EXPECT_EQ(m.field(kY, link), 0x40) << "not moved";
            EXPECT_EQ(m.field(kX, link), 0x70);
            const auto puffs = m.records(0x40, 0x08);
            if (draw & 0x80) {
                ASSERT_EQ(puffs.size(), 1u);
                EXPECT_EQ(m.read(uint16_t(puffs[0] << 8 | 0x40 | kY)), 0x40);
                EXPECT_EQ(m.read(uint16_t(puffs[0] << 8 | 0x40 | kX)), 0x70);
                EXPECT_EQ(m.read(uint16_t(puffs[0] << 8 | 0x40 | kSubId)), 0);
            } else {
                EXPECT_TRUE(puffs.empty());
            }
            // Hidden through the rest of the flight and the return, and
            // while the other hand's bit alone is clear.
            for (uint8_t hs : {0x0E, 0x0F, 0x0A}) {
                m.set(kState, hs, hand);
                m.set(kL38, uint8_t(bit | 1), kBody);
                ASSERT_TRUE(m.run(link).ok);
                EXPECT_EQ(m.field(kState, link), 0x0A);
                EXPECT_EQ(m.field(kY, link), 0x40);
            }
            // The other hand's bit and the token do not hold it back.
            m.set(kL38, uint8_t((6 ^ bit) | 1), kBody);
            ASSERT_TRUE(m.run(link).ok);
            EXPECT_EQ(m.field(kState, link), 9);
            EXPECT_EQ(m.field(kCollisionFlags, link), 0x86);
            EXPECT_EQ(m.field(kDrawFlags, link), 0x82);
            EXPECT_EQ(m.field(kY, link), kAnchorY);
            EXPECT_EQ(m.field(kX, link), anchor_x(sub));
            EXPECT_EQ(m.records(0x40, 0x08).size(), draw & 0x80 ? 1u : 0u);
        }
    }
    // A full table makes no puff and still hides.
    Foe m;
    const uint8_t link = link_page(5);
    m.set(kState, 9, link);
    m.write(uint16_t(hittable(link) + kRelated2), {0x80, kRight});
    m.set(kState, 0x0E, kRight);
    m.fill(0x40);
    ASSERT_TRUE(m.run(link).ok);
    EXPECT_EQ(m.field(kState, link), 0x0A);
    EXPECT_EQ(m.field(kDrawFlags, link), 0x42);
}

// A hand's record gone, or its page taken by a record of another id: the
// link deletes itself in its next frame, shown or hidden, and does no more.
TEST(TwoHandedLinks, HandGone) {
    for (uint8_t sub = 4; sub <= 9; sub++) {
        for (uint8_t state : {9, 0x0A}) {
            for (uint8_t other_id : {0x00, 0x05, 0x07}) {
                SCOPED_TRACE(testing::Message() << "sub_id " << int(sub) << " state " << int(state) << " id "
                                                << int(other_id));
                Foe m;
                const uint8_t link = link_page(sub), hand = hand_of(sub);
                m.set(kState, state, link);
                m.write(uint16_t(hittable(link) + kRelated2), {0x80, hand});
                m.set(kL38, 0x00, kBody);
                m.set(kId, other_id, hand);
                ASSERT_TRUE(m.run(link).ok);
                EXPECT_EQ(m.bytes(hittable(link), 0x40), std::vector<uint8_t>(0x40, 0)) << "nothing after the deletion";
                EXPECT_EQ(m.calls_of("func_2e28").size(), 1u);
                EXPECT_TRUE(m.records(0x40, 0x08).empty());
            }
        }
    }
}

}  // namespace
