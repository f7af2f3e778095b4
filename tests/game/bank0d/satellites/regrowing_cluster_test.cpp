// The keeper of a regrowing cluster (id 0x5A): the checks of its first
// frame by sub_id, the three collectables, a full secondary list, the wait
// for a collection and the refresh bit it clears.
#include "satellites.h"

namespace {

using namespace sat;

constexpr uint16_t kEntry = 0x689A;
constexpr uint16_t kAreaVariant = 0xCC4E, kRefresh = 0xCC69;

struct Row {
    uint8_t kind, variant, mask;
};
constexpr Row kRows[6] = {{0x00, 3, 0x80}, {0x04, 1, 0x40}, {0x01, 0, 0x20},
                          {0x02, 2, 0x10}, {0x03, 1, 0x08}, {0x03, 1, 0x04}};

std::vector<uint8_t> collectable(uint8_t kind, uint8_t y, uint8_t x) {
    std::vector<uint8_t> want(0x40, 0);
    want[0x00] = 1;
    want[0x01] = 0x10;
    want[0x02] = kind;
    want[kY] = y;
    want[kX] = x;
    want[0x18] = 0x80;
    want[0x19] = kPage;
    return want;
}

TEST(RegrowingCluster, PlacesThreeInItsAreaWhileTheBitIsSet) {
    for (uint8_t sub_id = 0; sub_id < 6; sub_id++) {
        SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id));
        const Row r = kRows[sub_id];
        Machine m(0x5A, sub_id);
        m.at(0x04, 0xF9);   // the sums wrap
        m.write(kAreaVariant, {r.variant});
        m.write(kRefresh, {uint8_t(r.mask | 0x01)});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kDirection), uint8_t(~r.mask));
        EXPECT_EQ(m.field(kDrawFlags), 0);
        EXPECT_EQ(m.bytes(slot(0xD0, 0xC0), 0x40), collectable(r.kind, 0xFC, 0xF9));
        EXPECT_EQ(m.bytes(slot(0xD1, 0xC0), 0x40), collectable(r.kind, 0x04, 0xF1));
        EXPECT_EQ(m.bytes(slot(0xD2, 0xC0), 0x40), collectable(r.kind, 0x04, 0x01));
        EXPECT_EQ(m.read(slot(0xD3, 0xC0)), 0);
        // Waiting: nothing changes until param is set.
        const auto before = m.record();
        for (int i = 0; i < 3; i++) ASSERT_TRUE(m.frame(kEntry, kHit).ok);
        EXPECT_EQ(m.record(), before);
        EXPECT_EQ(m.read(kRefresh), uint8_t(r.mask | 0x01));
        m.field(kParam, 1);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_TRUE(m.deleted());
        EXPECT_EQ(m.read(kRefresh), 0x01);
        EXPECT_EQ(m.read(slot(0xD1, 0xC0) + 1), 0x10);   // the others stay
    }
}

// Away from the wrap: the offsets' sums do not carry from y into x; any
// state but 0 is the wait.
TEST(RegrowingCluster, OffsetsAndTheWaitingStates) {
    Machine m(0x5A, 0);
    m.at(0x40, 0x50);
    m.write(kAreaVariant, {3});
    m.write(kRefresh, {0x80});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.bytes(slot(0xD0, 0xC0), 0x40), collectable(0, 0x38, 0x50));
    EXPECT_EQ(m.bytes(slot(0xD1, 0xC0), 0x40), collectable(0, 0x40, 0x48));
    EXPECT_EQ(m.bytes(slot(0xD2, 0xC0), 0x40), collectable(0, 0x40, 0x58));
    for (uint8_t state : {2, 6}) {
        Machine w(0x5A, 0);
        w.field(kState, state);
        w.write(kAreaVariant, {3});
        w.write(kRefresh, {0x80});
        const auto before = w.record();
        ASSERT_TRUE(w.frame(kEntry).ok);
        EXPECT_EQ(w.record(), before) << int(state);
        EXPECT_EQ(w.read(slot(0xD0, 0xC0)), 0);
    }
}

// The wrong area variant, or the bit clear (with all others set): gone
// after the first frame, nothing placed, the flags untouched.
TEST(RegrowingCluster, WrongVariantOrClearBitPlacesNothing) {
    for (uint8_t sub_id = 0; sub_id < 6; sub_id++) {
        const Row r = kRows[sub_id];
        for (const bool wrong_variant : {true, false}) {
            SCOPED_TRACE(testing::Message() << "sub_id " << int(sub_id) << " wrong variant " << wrong_variant);
            Machine m(0x5A, sub_id);
            const uint8_t flags = wrong_variant ? 0xFF : uint8_t(~r.mask);
            m.write(kAreaVariant, {uint8_t(wrong_variant ? r.variant ^ 1 : r.variant)});
            m.write(kRefresh, {flags});
            ASSERT_TRUE(m.frame(kEntry).ok);
            EXPECT_TRUE(m.deleted());
            EXPECT_EQ(m.read(kRefresh), flags);
            EXPECT_EQ(m.read(slot(0xD0, 0xC0)), 0);
        }
    }
}

// Sub_ids 4 and 5 make the same collectables but hang on bits 3 and 2.
TEST(RegrowingCluster, SubIdsFourAndFiveHangOnTheirOwnBits) {
    for (uint8_t sub_id : {4, 5}) {
        Machine m(0x5A, sub_id);
        m.write(kAreaVariant, {1});
        m.write(kRefresh, {uint8_t(sub_id == 4 ? 0x04 : 0x08)});
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_TRUE(m.deleted()) << int(sub_id);
    }
    Machine m(0x5A, 5);
    m.write(kAreaVariant, {1});
    m.write(kRefresh, {0x0C});
    ASSERT_TRUE(m.frame(kEntry).ok);
    m.field(kParam, 1);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.read(kRefresh), 0x08);
}

// With fewer than three secondary records free the collectables that find
// none are skipped, nothing written for them (the echo of work RAM at
// 0xE0C0 above all); the keeper waits as with all three.
TEST(RegrowingCluster, FullSecondaryListSkipsTheRest) {
    for (int free : {0, 2}) {
        SCOPED_TRACE(free);
        Machine m(0x5A, 1);
        m.fill(0xC0);
        if (free) m.write(slot(0xD9, 0xC0), {0, 0});
        if (free) m.write(slot(0xDC, 0xC0), {0, 0});
        m.at(0x40, 0x30);
        m.write(kAreaVariant, {1});
        m.write(kRefresh, {0x40});
        const auto bank0 = m.bytes(0xC000, 0x1000);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.bytes(0xC000, 0x1000), bank0);
        EXPECT_EQ(m.de() >> 8, kPage);
        EXPECT_EQ(m.field(kState), 1);
        EXPECT_EQ(m.field(kEnabled), 1);
        if (free) {
            EXPECT_EQ(m.bytes(slot(0xD9, 0xC0), 0x40), collectable(0x04, 0x38, 0x30));
            EXPECT_EQ(m.bytes(slot(0xDC, 0xC0), 0x40), collectable(0x04, 0x40, 0x28));
        }
        for (int p = 0xD0; p <= 0xDF; p++)
            if (p != kPage && p != 0xD9 && p != 0xDC) {
                EXPECT_EQ(m.bytes(slot(p, 0xC0), 2), (std::vector<uint8_t>{1, 0x7E}));
            }
    }
}

} // namespace
