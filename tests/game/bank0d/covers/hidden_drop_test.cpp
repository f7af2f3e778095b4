// The hidden drop (id 0x59): the tile it finds, the drop when that tile
// changes, the end without one for a kind that is not available, the retry
// while no secondary record is free, and the statuses it ignores.
#include "covers.h"

namespace {

using namespace covers;

constexpr uint16_t kEntry = 0x6866;
constexpr uint16_t kTileMap = 0xCF00, kDrop = 0xD0C0;
constexpr uint8_t kCell = 0x65;   // under (0x63, 0x5A)

struct Watcher : Machine {
    explicit Watcher(uint8_t kind) : Machine(0x59, kind) {
        at(0x63, 0x5A);
        field(kZ, 0xFD);
        write(uint16_t(kTileMap + kCell), {0x31});
        watch("func_30e3");
        watch("func_16d2");
        allow_fallback(0x10, 0x5FBC, 0x5FC1);   // the room-object service is interpreted
    }
    void tile(uint8_t t) { write(uint16_t(kTileMap + kCell), {t}); }
};

// It remembers the tile in its first frame and waits while it stays; a
// change and change back between two frames goes unseen.
TEST(HiddenDrop, WaitsForItsTile) {
    Watcher m(4);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(kLocal30), 0x31);
    EXPECT_EQ(m.field(kDrawFlags), 0);
    m.tile(0x32);
    m.tile(0x31);
    for (int n = 0; n < 3; n++) ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.read(kRecord + 1), 0x59);
    EXPECT_EQ(m.read(kDrop), 0);
    EXPECT_TRUE(m.calls_of("func_30e3").empty());
}

// Any state but 0 is the watch: the tile is not taken again.
TEST(HiddenDrop, EveryOtherStateWatches) {
    for (uint8_t state : {2, 6}) {
        Watcher m(4);
        m.field(kState, state);
        m.field(kLocal30, 0x31);
        m.tile(0x32);
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kRecord + 1), 0) << int(state);  // the change seen: kind 4 ends it
    }
}

// A changed tile: drop id 0x01 of its kind at its own position and height,
// the room mark, and it goes; a status does not change that. Kind 5 is
// available with item 0x20 owned.
TEST(HiddenDrop, DropsWhenTheTileChanges) {
    for (uint8_t status : {0, 2, 3}) {
        Watcher m(0x05);
        gbx::own_item(m, 0x20);
        ASSERT_TRUE(m.frame(kEntry).ok);
        m.tile(0x08);
        ASSERT_TRUE(m.frame(kEntry, status).ok);
        EXPECT_EQ(m.bytes(kDrop, 3), (std::vector<uint8_t>{1, 0x01, 0x05})) << int(status);
        ASSERT_EQ(m.calls_of("func_16d2").size(), 1u);
        EXPECT_EQ(m.calls_of("func_16d2")[0].a, 0x05);
        EXPECT_EQ(m.read(kDrop + kY), 0x63);
        EXPECT_EQ(m.read(kDrop + kX), 0x5A);
        EXPECT_EQ(m.read(kDrop + kZ), 0xFD);
        ASSERT_EQ(m.calls_of("func_30e3").size(), 1u);
        EXPECT_EQ(m.calls_of("func_30e3")[0].d, kPage);
        EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
    }
}

// A kind that is not available (kind 5 without item 0x20): gone without a
// drop and without the mark, so the room makes it again.
TEST(HiddenDrop, UnavailableKindEndsWithoutMark) {
    Watcher m(0x05);
    ASSERT_TRUE(m.frame(kEntry).ok);
    m.tile(0x00);
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.read(kDrop), 0);
    EXPECT_TRUE(m.calls_of("func_30e3").empty());
    EXPECT_EQ(m.bytes(kRecord, 0x40), std::vector<uint8_t>(0x40, 0));
}

// No free secondary record: it stays and tries again each frame.
TEST(HiddenDrop, RetriesWhileTheSecondaryRecordsAreFull) {
    Watcher m(0x02);
    m.write(0xC608, {0x01}); // kinds 0-3 are available once item 0x02's variable is not 0
    ASSERT_TRUE(m.frame(kEntry).ok);
    m.tile(0x77);
    for (int page = 0xD0; page <= 0xDF; page++) m.write(uint16_t(page << 8 | 0xC0), {1, 0x30});
    for (int n = 0; n < 2; n++) {
        ASSERT_TRUE(m.frame(kEntry).ok);
        EXPECT_EQ(m.read(kRecord + 1), 0x59);
        EXPECT_EQ(m.field(kLocal30), 0x31);
        EXPECT_TRUE(m.calls_of("func_30e3").empty());
    }
    m.write(0xD7C0, {0, 0});
    ASSERT_TRUE(m.frame(kEntry).ok);
    EXPECT_EQ(m.bytes(0xD7C0, 3), (std::vector<uint8_t>{1, 0x01, 0x02}));
    EXPECT_EQ(m.read(kRecord), 0);
}

} // namespace
