// Id 0x6B's watchers of the tile in their own cell (sub-ids 0x10, 0x16,
// 0x1B, 0x1C), entered through the sub-id table.
#include "tests/game/bank09/scenes/bank09_scenes.h"

namespace {

using namespace b09;

constexpr uint8_t kAngle = 0x09;

// Sub-id 0x10 on cell 0x66: the tile 0xD6 gone sets bit 7 for a handed-over
// angle 0x18 (its bit 7 aside), bit 6 for any other.
TEST(TileWatchers, LeftOrOtherwise) {
    struct Case {
        const char* what;
        uint8_t transition, flags, tile, angle;
        bool deleted;
        uint8_t flags_after;
    } cases[] = {
        {"scroll", 0x02, 0xC0, 0x00, 0x18, false, 0xC0},
        {"bit 7 set", 0x01, 0x80, 0x00, 0x08, true, 0x80},
        {"bit 6 set", 0x01, 0x40, 0x00, 0x18, true, 0x40},
        {"tile still there", 0x01, 0x00, 0xD6, 0x18, false, 0x00},
        {"left", 0x01, 0x01, 0xD5, 0x18, true, 0x81},
        {"left, moving bit", 0x01, 0x00, 0x00, 0x98, true, 0x80},
        {"no angle", 0x01, 0x02, 0x00, 0x00, true, 0x42},
        {"right", 0x01, 0x00, 0x00, 0x08, true, 0x40},
        {"other bits", 0x01, 0x00, 0x00, 0x58, true, 0x40},
        {"odd angle", 0x01, 0x00, 0x00, 0x19, true, 0x40},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.room_flag_byte(k.flags);
        m.ram(0xCD00, {k.transition});
        m.ram(0xCF66, {k.tile});
        m.ram(0xCCC0, {k.angle});
        m.set_field(kId, {0x6B, 0x10});
        m.set_field(kY, {0x68, 0x00, 0x68});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.byte(m.room_flag_address(0, 0x21)), k.flags_after);
    }
}

// Sub-id 0x16 keeps the screen's edge shut until its first tile changes.
TEST(TileWatchers, EdgeLockedUntilTheTileChanges) {
    Machine m;
    m.ram(0xCF42, {0x30});
    m.ram(0xCCAB, {0x00});
    m.set_field(kId, {0x6B, 0x16});
    m.set_field(kY, {0x48, 0x00, 0x28});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(Field(kAngle)), 0x30);
    EXPECT_EQ(m.byte(0xCCAB), 0x01);
    m.ram(0xCCAB, {0x00});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.byte(0xCCAB), 0x01);
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.field(Field(kAngle)), 0x30);
    EXPECT_FALSE(m.deleted());
    m.ram(0xCF42, {0x31});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.byte(0xCCAB), 0x00);
    EXPECT_TRUE(m.deleted());
}

// Sub-id 0x1B: waits for tile 0x04 (in scrolls too), marks the cell, then
// once it goes in play the cell becomes 0xE7 with its warp held and sound
// 0x4D.
TEST(TileWatchers, TileAppearsThenGoes) {
    Machine m;
    m.ram(0xCD00, {0x02});
    m.ram(0xCF14, {0x05});
    m.ram(0xCCC5, {0xFF});
    m.set_field(kId, {0x6B, 0x1B});
    m.set_field(kY, {0x18, 0x00, 0x48});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 0);
    m.ram(0xCF14, {0x04});
    m.frame("func_09_60ee");
    EXPECT_EQ(m.field(kState), 1);
    EXPECT_EQ(m.byte(0xCCC5), 0x14);
    m.ram(0xCF14, {0x09});
    m.frame("func_09_60ee"); // still scrolling
    EXPECT_FALSE(m.deleted());
    m.ram(0xCD00, {0x01});
    m.ram(0xCF14, {0x04});
    m.frame("func_09_60ee");
    EXPECT_FALSE(m.deleted());
    m.ram(0xCF14, {0x09});
    m.frame("func_09_60ee");
    EXPECT_TRUE(m.deleted());
    EXPECT_EQ(m.byte(0xCF14), 0xE7);
    EXPECT_EQ(m.byte(0xCCA8), 0x14);
    EXPECT_EQ(m.sounds_since(0xA0), (std::vector<uint8_t>{0x4D}));
}

// Sub-id 0x1C acts on its first frame in play when the tile is not 0x01;
// a full tile ring loses the change but not the rest.
TEST(TileWatchers, TileOneGone) {
    struct Case {
        const char* what;
        uint8_t transition, tile;
        bool ring_full, deleted;
        uint8_t tile_after;
    } cases[] = {
        {"tile there", 0x01, 0x01, false, false, 0x01},
        {"scroll", 0x04, 0x02, false, false, 0x02},
        {"gone", 0x01, 0x02, false, true, 0xE7},
        {"gone, ring full", 0x01, 0x00, true, true, 0x00},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Machine m;
        m.ram(0xCD00, {k.transition});
        m.ram(0xCF14, {k.tile});
        m.ram(0xCCC5, {0xFF});
        m.ram(0xCCA8, {0xFF});
        if (k.ring_full) m.ram(0xCCF5, {0x05, 0x04});
        m.set_field(kId, {0x6B, 0x1C});
        m.set_field(kY, {0x18, 0x00, 0x48});
        m.frame("func_09_60ee");
        EXPECT_EQ(m.deleted(), k.deleted);
        EXPECT_EQ(m.byte(0xCF14), k.tile_after);
        EXPECT_EQ(m.byte(0xCCC5), k.deleted ? 0x14 : 0xFF);
        EXPECT_EQ(m.byte(0xCCA8), k.deleted ? 0x14 : 0xFF);
        EXPECT_EQ(m.sounds_since(0xA0), k.deleted ? std::vector<uint8_t>{0x4D} : std::vector<uint8_t>{});
    }
}

} // namespace
